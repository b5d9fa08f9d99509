#pragma once

class QWidget;

// Shows a window and returns once it is exposed and can paint.
void Zeigen(QWidget& fenster);
