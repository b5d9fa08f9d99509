#pragma once

#include <functional>

class QComboBox;
class QString;
class QWidget;

namespace plattform {

// Has the screen reader speak text once, now, without moving the focus or
// changing what the user reads: the new event of a step, a judged answer,
// a lane's finish. bei is the control the text is about; its window carries
// the announcement. Nothing happens while the window is hidden or no
// assistive technology listens.
//
// Orca speaks neither a name nor a description change on Qt before 6.8 (the
// event carries the object, not the text), and it has no announcements
// there; what it does speak at once is a notification object that becomes
// visible, and inside a status bar without its role's name. So before Qt 6.8
// each window keeps one such object, hidden, and shows it again with the
// text as its name. From Qt 6.8 on the announcement event says it directly;
// one about a control without the focus goes at the end of the event loop's
// turn, together with the others of that turn, as Orca 48 keeps only the
// first of several that come close together.
void Ansagen(QWidget* bei, const QString& text);

// Sets bei's accessible description and has it heard once: Qt 6.8 sends
// the new text with the change, and Orca speaks it on the focused control,
// so there only a control without the focus is announced; before 6.8 the
// change is silent and the text is always announced.
void Beschreibung_Ansagen(QWidget* bei, const QString& text);

// A combo box that says its value: when it gains the focus, the focus event
// carries the value as the description, and a change is announced. Qt 6.8
// gives the box its selection, and Orca reads the value from it, so there
// the box is left as it is.
void Auswahl_Hoerbar(QComboBox& box);

// Hears every text told, whether a screen reader listens or not, as it is
// told: for the program's tests, which run where none does. An empty
// function stops listening.
using Ansagehoerer = std::function<void(const QWidget& bei, const QString& text)>;
void Ansagen_Mithoeren(Ansagehoerer hoerer);

} // namespace plattform
