#pragma once

// The keyboard of the main window beyond Qt's own: the focus kept where a
// control was disabled, accelerator letters without Alt, and the digits-only
// rule of the number fields for text that is not typed key by key.

#include <QApplication>
#include <QPointer>
#include <QString>

class QInputMethodEvent;
class QKeyEvent;
class QWidget;

namespace fenster {

// Qt hands the focus of a control that is being disabled on to the next
// control in the tab chain, so one Enter or Space after "Zahlen erzeugen" or
// a sort would start the next action. The window keeps the focus instead,
// and the next Tab goes on from where the disabled control stood.
class Fokushalter final {
public:
    // True where it has moved the focus itself, for focusNextPrevChild.
    bool Weitergeben(QWidget& fenster, bool next);

private:
    QPointer<QWidget> verloren_;
};

// While a button, radio item or check box has the focus, an accelerator
// letter works without Alt as well: true where it clicked a control.
bool Kuerzel_Ohne_Alt(QWidget& fenster, const QKeyEvent& taste);

bool Nur_Ziffern(const QString& text);
// Whether a number field takes the key: digits, backspace and the keys
// that move or leave, Escape included, which the window cancels a run with;
// not the control characters of copy, paste, cut, undo
// and select all.
bool Zahlfeldtaste(const QKeyEvent& taste);
// Text from an input method or a dead-key sequence is typed text too. Its
// commit is dropped, while the preedit it clears still reaches the edit.
void Eingabemethode_Filtern(QInputMethodEvent& eingabe);

// A run or generation without steps works flat out while the window still
// answers; the busy cursor says both.
class Wartecursor final {
public:
    Wartecursor() { QApplication::setOverrideCursor(Qt::BusyCursor); }
    ~Wartecursor() { QApplication::restoreOverrideCursor(); }
    Wartecursor(const Wartecursor&) = delete;
    Wartecursor& operator=(const Wartecursor&) = delete;
};

} // namespace fenster
