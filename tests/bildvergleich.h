#pragma once

// A chart that repaints only what changed must look on screen as it would
// painted whole: a mark left behind or a piece not repainted shows here.

#include <QRect>

class QWidget;

// Where the window on screen differs from bild, at the window's top left,
// painted whole; empty where they are the same. Of another size, the whole
// of both differs.
QRect Abweichung_Vom_Ganzen(QWidget& fenster, QWidget& bild);
