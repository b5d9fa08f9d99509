#pragma once

class QWidget;

namespace plattform {

// How far a window placed beside another may shrink: narrower down to its
// minimum width, or, for a window whose minimum size still shows what it is
// for (the lesson window), down to its minimum size.
enum class Verkleinern { Breite, Ganz };

// Places a further window of the program beside the window it opens from,
// so that a class sees both, where it covers the least of what is on the
// screen: first of the parts that windows keep free (Freihalten), then of
// the main window's controls and the other open windows together. Among the
// places that cover equally little it takes the largest size, from the one
// the window asks for down to its minimum (Verkleinern), and then the place nearest
// to the right of that window, then to its left, with the same top edge;
// among the least covering ones, also of the main window's empty parts.
// So a window goes to the right where the screen has room for it, else to
// the left, else narrowed to the side with more room, and where the screen
// has room on neither side, it shrinks and moves to where it covers least.
// The window never grows beyond the screen's available area.
void Beiseite_Platzieren(QWidget& fenster, const QWidget& hauptfenster, Verkleinern verkleinern = Verkleinern::Breite);

// Shows such a window and brings it to the front: placed beside the window
// it opens from when it opens, where the user left it while it stays open.
void Beiseite_Zeigen(QWidget& fenster, const QWidget& hauptfenster, Verkleinern verkleinern = Verkleinern::Breite);

// A part of the window that no window placed later covers while it can go
// elsewhere, such as the lesson window's chart.
void Freihalten(QWidget& fenster, const QWidget& teil);

// "Nebeneinander": the program's open windows tiled on the screen of the
// given one, the main window at the top left as it is, each further one
// where it covers least of those already placed, shrunk as far as it may
// (Verkleinern): first the windows with a part to keep free, then the
// largest first.
void Nebeneinander(const QWidget& fenster);

// Sets up a window of the program: Ctrl+Shift+N tiles the open windows
// from it ("Nebeneinander"), the boxes its actions cause belong to it
// (Handlungen_Verfolgen), the program's keys of every window work in it
// (Tastenfilter_Einrichten), and its focus rings stand out
// (Fokusstil_Einrichten).
void Programmfenster_Einrichten(QWidget& fenster);

} // namespace plattform
