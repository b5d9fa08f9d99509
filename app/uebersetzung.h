#pragma once

class QCoreApplication;

// Installs Qt's own German texts (context menus of the edits, buttons of the
// standard dialogs) whatever the system locale, since the whole interface is
// German. The locale itself is left alone, so numbers keep the user's
// decimal separator. False when the translation is not installed; Qt's texts
// then stay English and the program works as before.
bool Qt_Uebersetzung_Laden(QCoreApplication& anwendung);
