/*
 * Calls show() and processes events until the native window exists and reports itself exposed.
 */
#include "bench/zeigen.h"

#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

void Zeigen(QWidget& fenster)
{
    fenster.show();
    while (!fenster.windowHandle() || !fenster.windowHandle()->isExposed())
        QCoreApplication::processEvents();
}
