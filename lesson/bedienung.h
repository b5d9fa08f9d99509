#pragma once

// What the keys and the mouse do in the lesson window and the race, beyond
// Qt's own: the playing keys reach the window from every control that has
// no use for them, and a click on a slider or a check box leaves the focus
// where it was.

#include <initializer_list>

class QKeyEvent;
class QObject;
class QSlider;
class QWidget;

namespace vorfuehrung {

// Sliders and check boxes take the focus by Tab (or their Alt letter) only,
// not by a click, so that a teacher who drags the tempo or ticks a box
// still has the arrows and Space for the play. The window's filter sees the
// keys of its buttons, sliders, check boxes and combo boxes before they do.
void Bedienelemente_Einrichten(QWidget& fenster, QObject& tastenfilter);

// Whether the focused control keeps a key for itself rather than the play:
// an edit every key; a slider, reached by Tab or its Alt letter, its arrows,
// page keys, Home and End; a button or check box its Space; a closed combo
// box its Up, Down and page keys. Everything else goes to the play.
bool Behaelt_Taste(const QWidget& fokus, const QKeyEvent& taste);

// +1 for the tempo's + key, −1 for its − key (the main keyboard's or the
// keypad's; on a layout where + needs Shift, with Shift), 0 for any other
// key. Ctrl with them is the text size, not the tempo.
int Tempotaste(const QKeyEvent& taste);

// A left click in the slider's groove puts the handle there, where a click
// would otherwise page towards it; pressed on the handle, it drags as ever.
void Rillenklick_Einrichten(QSlider& regler);

// Before the controls in gesperrt are disabled: where one of them has the
// focus, or none has, the window takes it, so that Qt does not hand it on
// to the next control in the chain as it disables one or shows the window,
// a check box, say, which would then take Space for itself once the
// controls come back.
void Fokus_Halten(QWidget& fenster, std::initializer_list<QWidget*> gesperrt);

} // namespace vorfuehrung
