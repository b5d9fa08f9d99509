/*
 * Compares the window as the screen shows it, pixel by pixel, with a fresh render of the widget
 * and unites every differing pixel into one bounding rectangle.
 */
#include "tests/bildvergleich.h"

#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

QRect Abweichung_Vom_Ganzen(QWidget& fenster, QWidget& bild)
{
    const QImage gezeigt =
        fenster.screen()->grabWindow(fenster.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage ganz = bild.grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (gezeigt.size() != ganz.size())
        return gezeigt.rect() | ganz.rect();
    // Starts null; uniting a null rectangle with another gives the other.
    QRect anders;
    for (int y = 0; y < ganz.height(); ++y)
        for (int x = 0; x < ganz.width(); ++x)
            if (gezeigt.pixel(x, y) != ganz.pixel(x, y))
                anders |= QRect(x, y, 1, 1);
    return anders;
}
