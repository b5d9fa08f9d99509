#include "window/glyphen.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <array>
#include <cmath>
#include <numbers>

namespace fenster::glyphen {

namespace {

constexpr int Glyphkante = 18;

using Zeichnung = void (*)(QPainter&);

// The painter works in units of the 18-pixel glyph at every resolution.
QIcon Glyphe(Zeichnung zeichnung)
{
    QIcon symbol;
    for (const int faktor : {1, 2}) {
        QPixmap bild(Glyphkante * faktor, Glyphkante * faktor);
        bild.setDevicePixelRatio(faktor);
        bild.fill(Qt::transparent);
        QPainter maler(&bild);
        maler.setRenderHint(QPainter::Antialiasing);
        zeichnung(maler);
        maler.end();
        symbol.addPixmap(bild);
    }
    return symbol;
}

QPen Strich(const QColor& farbe, qreal breite)
{
    return QPen(farbe, breite, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void ZeichneHaken(QPainter& maler)
{
    QPainterPath haken;
    haken.moveTo(3.2, 9.6);
    haken.lineTo(7.2, 13.6);
    haken.lineTo(15.0, 4.4);
    maler.strokePath(haken, Strich(QColor(0, 100, 0), 3.8));
    maler.strokePath(haken, Strich(QColor(40, 180, 40), 1.8));
}

// An arc around the glyph's centre, angles in degrees counterclockwise from
// three o'clock, with an arrowhead at its end.
void Pfeilbogen(QPainter& maler, qreal anfang, qreal bogen, const QColor& farbe)
{
    const QPointF mitte(9, 9);
    constexpr qreal radius = 5.6;
    const auto punkt = [&](qreal grad) {
        const qreal rad = grad * std::numbers::pi / 180;
        return mitte + QPointF(radius * std::cos(rad), -radius * std::sin(rad));
    };
    // The arc stops short so that the stroke's round cap stays under the head.
    const qreal richtung = bogen < 0 ? -1 : 1;
    const qreal ende = anfang + bogen;
    QPainterPath pfad;
    pfad.arcMoveTo(QRectF(mitte.x() - radius, mitte.y() - radius, 2 * radius, 2 * radius), anfang);
    pfad.arcTo(QRectF(mitte.x() - radius, mitte.y() - radius, 2 * radius, 2 * radius), anfang, bogen - richtung * 12);
    maler.strokePath(pfad, QPen(farbe, 2.2, Qt::SolidLine, Qt::FlatCap));

    const QPointF spitzenfuss = punkt(ende - richtung * 14);
    const QPointF tangente = punkt(ende) - punkt(ende - richtung * 2);
    const QPointF vor = tangente / std::hypot(tangente.x(), tangente.y());
    const QPointF quer(-vor.y(), vor.x());
    const QPolygonF spitze{spitzenfuss + vor * 4.2, spitzenfuss + quer * 3.0, spitzenfuss - quer * 3.0};
    maler.setPen(Strich(farbe, 0.8));
    maler.setBrush(farbe);
    maler.drawPolygon(spitze);
}

void ZeichneKreispfeile(QPainter& maler)
{
    Pfeilbogen(maler, 160, -135, QColor(0, 150, 0));
    Pfeilbogen(maler, 340, -135, QColor(0, 110, 0));
}

void ZeichneFragezeichen(QPainter& maler)
{
    QPainterPath bogen;
    bogen.moveTo(5.4, 6.6);
    bogen.arcTo(QRectF(5.4, 2.4, 7.2, 7.2), 180, -220);
    bogen.quadTo(9.0, 10.0, 9.0, 11.6);
    const QColor marine(0, 0, 128);
    maler.strokePath(bogen, Strich(marine, 2.8));
    maler.setPen(Qt::NoPen);
    maler.setBrush(marine);
    maler.drawEllipse(QPointF(9.0, 15.0), 1.7, 1.7);
}

void ZeichneOffeneTuer(QPainter& maler)
{
    // The dark opening behind the door, in its grey frame with a threshold.
    const QRectF oeffnung(2.5, 2.5, 8.5, 13.5);
    maler.setPen(Strich(QColor(96, 96, 96), 1.4));
    maler.setBrush(QColor(45, 40, 40));
    maler.drawRect(oeffnung);
    maler.setPen(Strich(QColor(128, 128, 128), 1.4));
    maler.drawLine(QPointF(1.0, 16.3), QPointF(12.4, 16.3));

    // The leaf swung out towards the viewer on hinges at the frame's right:
    // its near, free edge looks taller than the hinged one.
    const QPolygonF blatt{{11.0, 2.5}, {16.6, 0.9}, {16.6, 17.3}, {11.0, 16.0}};
    maler.setPen(Strich(QColor(92, 52, 22), 1.0));
    maler.setBrush(QColor(160, 98, 44));
    maler.drawPolygon(blatt);
    maler.setPen(Qt::NoPen);
    maler.setBrush(QColor(230, 190, 60));
    maler.drawEllipse(QPointF(15.2, 9.4), 0.9, 0.9);
}

// The sixteen colours of the VGA text palette that the program icon uses.
namespace vga {
const QColor Schwarz(0, 0, 0);
const QColor Marine(0, 0, 128);
const QColor Gruen(0, 128, 0);
const QColor Petrol(0, 128, 128);
const QColor Kastanie(128, 0, 0);
const QColor Oliv(128, 128, 0);
const QColor Grau(128, 128, 128);
const QColor Silber(192, 192, 192);
const QColor Blau(0, 0, 255);
const QColor Hellgruen(0, 255, 0);
const QColor Tuerkis(0, 255, 255);
const QColor Rot(255, 0, 0);
const QColor Gelb(255, 255, 0);
const QColor Weiss(255, 255, 255);
} // namespace vga

// Drawn in units of the 32-pixel icon and only in whole rectangles without
// antialiasing, so every size keeps to the palette.
void ZeichneProgrammsymbol(QPainter& maler)
{
    maler.fillRect(QRectF(1, 1, 30, 30), vga::Schwarz);
    maler.fillRect(QRectF(2, 2, 28, 28), vga::Silber);
    maler.fillRect(QRectF(2, 2, 27, 1), vga::Weiss);
    maler.fillRect(QRectF(2, 2, 1, 27), vga::Weiss);
    maler.fillRect(QRectF(3, 29, 27, 1), vga::Grau);
    maler.fillRect(QRectF(29, 3, 1, 27), vga::Grau);
    // A sunken chart area.
    maler.fillRect(QRectF(5, 5, 22, 22), vga::Grau);
    maler.fillRect(QRectF(6, 6, 21, 21), vga::Weiss);

    struct Balken {
        int hoehe;
        QColor hell;
        QColor dunkel;
    };
    const std::array<Balken, 5> balken{{{4, vga::Rot, vga::Kastanie},
                                        {8, vga::Gelb, vga::Oliv},
                                        {12, vga::Hellgruen, vga::Gruen},
                                        {16, vga::Tuerkis, vga::Petrol},
                                        {19, vga::Blau, vga::Marine}}};
    constexpr int grundlinie = 26;
    int x = 7;
    for (const Balken& b : balken) {
        maler.fillRect(QRectF(x, grundlinie - b.hoehe, 3, b.hoehe), b.hell);
        maler.fillRect(QRectF(x + 2, grundlinie - b.hoehe, 1, b.hoehe), b.dunkel);
        x += 4;
    }
}

} // namespace

QIcon Haken()
{
    return Glyphe(ZeichneHaken);
}

QIcon Kreispfeile()
{
    return Glyphe(ZeichneKreispfeile);
}

QIcon Fragezeichen()
{
    return Glyphe(ZeichneFragezeichen);
}

QIcon OffeneTuer()
{
    return Glyphe(ZeichneOffeneTuer);
}

QIcon Programmsymbol()
{
    QIcon symbol;
    for (const int kante : {32, 48, 64, 128, 256}) {
        QPixmap bild(kante, kante);
        bild.fill(Qt::transparent);
        QPainter maler(&bild);
        maler.scale(kante / 32.0, kante / 32.0);
        ZeichneProgrammsymbol(maler);
        maler.end();
        symbol.addPixmap(bild);
    }
    return symbol;
}

} // namespace fenster::glyphen
