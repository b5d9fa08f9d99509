#pragma once

// The pictures on the window's buttons and the program's icon. They are drawn
// here rather than taken from the platform or an icon theme, so the program
// looks the same everywhere.

#include <QIcon>

namespace fenster::glyphen {

// Button glyphs of 18 x 18, each also at twice the resolution.
QIcon Haken();
QIcon Kreispfeile();
QIcon Fragezeichen();
QIcon OffeneTuer();

// A small bar chart in a frame: 32 x 32 in the sixteen VGA colours, and the
// same picture at the larger sizes desktops ask for.
QIcon Programmsymbol();

} // namespace fenster::glyphen
