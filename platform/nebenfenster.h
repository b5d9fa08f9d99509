#pragma once

class QWidget;

namespace plattform {

// Places a further window of the program beside the main window, so that a
// class sees both: to the right of it where the screen has room for the
// window's size, else to its left; where neither side has that room, on the
// side with more room, narrowed to it, while the window's minimum width
// still fits there; else over the main window. The window never grows
// beyond the screen's available area, and its top edge is the main
// window's where the screen lets it be.
void Beiseite_Platzieren(QWidget& fenster, const QWidget& hauptfenster);

// Shows such a window and brings it to the front: placed beside the main
// window when it opens, where the user left it while it stays open.
void Beiseite_Zeigen(QWidget& fenster, const QWidget& hauptfenster);

} // namespace plattform
