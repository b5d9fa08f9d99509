#pragma once

class QWidget;

namespace fenster {

// Fits the window, laid out at its current size, to the screen it opens on.
// Where the screen holds it, it is centred, can grow but never shrink below
// its layout, and so can be maximised with its controls in place. On a
// screen too small for it, its client area scrolls inside a window that
// opens maximised, its title bar on the screen; a control added later
// belongs on its container, the parent of the layout's controls.
void Einpassen(QWidget& fenster);

} // namespace fenster
