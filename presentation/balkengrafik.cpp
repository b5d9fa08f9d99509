#include "presentation/balkengrafik.h"

#include <QPainter>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>
#include <limits>

namespace darstellung {

std::int32_t Aufrunden(double x)
{
    constexpr double unten = std::numeric_limits<std::int32_t>::min();
    constexpr double oben = std::numeric_limits<std::int32_t>::max();
    if (std::isnan(x))
        return 0;
    const double t = std::trunc(x);
    const double ergebnis = x - t != 0 ? t + 1 : t;
    return static_cast<std::int32_t>(std::clamp(ergebnis, unten, oben));
}

std::int32_t Maximalwert_Ermitteln(std::span<const std::int32_t> feld)
{
    if (feld.empty())
        return 1;
    const std::int32_t m = *std::max_element(feld.begin(), feld.end());
    return m == 0 ? 1 : m;
}

void Grafik_Leeren(QImage& bild)
{
    QPainter maler(&bild);
    maler.fillRect(bild.rect(), Qt::white);
    maler.setPen(QPen(Qt::black, 1));
    maler.setBrush(Qt::NoBrush);
    maler.drawRect(0, 0, bild.width() - 1, bild.height() - 1);
}

void Balken_Zeichnen(QImage& bild, std::span<const std::int32_t> feld, bool skaliert)
{
    Grafik_Leeren(bild);
    const int w = bild.width();
    const int h = bild.height();
    const double f = skaliert ? (h - 3) / static_cast<double>(Maximalwert_Ermitteln(feld)) : 1.0;

    QPainter maler(&bild);
    // Value minus one in real arithmetic: near the ends of the 32-bit range
    // the integer subtraction would overflow.
    for (std::size_t i = 0; i < feld.size(); ++i) {
        const std::int64_t x = 6 + 3 * static_cast<std::int64_t>(i);
        if (x > w)
            break;
        const std::int32_t ende = Aufrunden(h - (static_cast<double>(feld[i]) - 1.0) * f);
        // The bar covers the rows from its end down to the bottom edge; ends
        // outside the image are clipped to it.
        const int oberkante = std::clamp(ende, 0, h);
        if (oberkante < h)
            maler.fillRect(QRect(static_cast<int>(x) - 1, oberkante, 2, h - oberkante), Qt::blue);
    }
}

Bildflaeche::Bildflaeche(QWidget* parent)
    : QWidget(parent)
    , bild_(size(), QImage::Format_RGB32)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    Grafik_Leeren(bild_);
}

void Bildflaeche::paintEvent(QPaintEvent* event)
{
    QPainter maler(this);
    maler.drawImage(event->rect(), bild_, event->rect());
}

void Bildflaeche::resizeEvent(QResizeEvent* event)
{
    if (event->size() != bild_.size()) {
        bild_ = QImage(event->size(), QImage::Format_RGB32);
        Grafik_Leeren(bild_);
    }
    QWidget::resizeEvent(event);
}

} // namespace darstellung
