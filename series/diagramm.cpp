/*
 * Draws measured series as a chart with two logarithmic axes, and puts the same series into words.
 * Diagramm_Zeichnen gathers the lines from the rows, spans whole decades around their values and
 * builds a single mapping from values to positions, which the grid, guides, lines and markers
 * share so that they agree. Its order of steps is the stacking order, since later steps paint over
 * earlier ones, and some steps lean on the font and brush the grid left set. Diagramm_Bild runs it
 * on a scaled image; Diagramm_Beschreibung starts from the same gathered lines but paints nothing.
 * Line numbers choose colour and marker from one table.
 */
#include "series/diagramm.h"

#include "series/diagramm_intern.h"

#include "ablauf/verfahrensliste.h"
#include "platform/speicher.h"
#include "platform/text.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <new>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;
using plattform::Text;

namespace messreihe {

using namespace zeichnung;

namespace {

// OffenesDreieck stands on its tip and is filled white; Kreuz is two strokes with nothing to fill.
enum class Form { Kreis, Quadrat, Dreieck, Raute, OffenesDreieck, Kreuz };

struct Stil {
    // Red, green and blue as 0xRRGGBB; the alpha byte stays zero, which QColor::fromRgb ignores,
    // so the colour comes out opaque.
    QRgb farbe;
    // Where lines coincide, as MinSort's, MaxSort's and InsertionSort's
    // assignments nearly do, the earlier algorithms' larger markers stay
    // visible around the later ones.
    qreal radius;
    Form form;
};

// One style for each algorithm, in the order of the table of algorithms and
// then of the series' texts, and for each kind of field where the cases of
// one algorithm are compared:
// colours that stay apart for the common colour blindnesses, and on paper in
// grey, where the markers tell the lines apart as well. A line beyond the
// last style takes the styles again from the first.
constexpr Stil Stile[] = {
    {0x0072B2, 6.5, Form::Kreis},
    {0xD55E00, 5.5, Form::Quadrat},
    {0x009E73, 5, Form::Dreieck},
    {0xCC79A7, 4.5, Form::Raute},
    {0xE69F00, 4.5, Form::OffenesDreieck},
    {0x000000, 4.5, Form::Kreuz},
    // Two more, so that the eight kinds of field compared keep apart.
    {0x56B4E9, 4.5, Form::Dreieck},
    {0x999933, 4.5, Form::Raute},
    // And the colours again with markers of their own, so that the shipped
    // examples after the six keep apart from them as well.
    {0x009E73, 4.5, Form::Kreis},
    {0xCC79A7, 4.5, Form::Quadrat},
    {0xE69F00, 4.5, Form::Kreis},
    {0x56B4E9, 4.5, Form::Quadrat},
    // And pairs not taken yet, for the twelve own algorithms that the series'
    // dialog may tick beside them all.
    {0x0072B2, 4.5, Form::Quadrat},
    {0xD55E00, 4.5, Form::Kreis},
    {0x999933, 4.5, Form::Kreis},
    {0x0072B2, 4.5, Form::Raute},
    {0xD55E00, 4.5, Form::Dreieck},
    {0x009E73, 4.5, Form::Raute},
    {0x999933, 4.5, Form::Quadrat},
    {0x000000, 4.5, Form::Kreis},
    {0xE69F00, 4.5, Form::Raute},
    {0x56B4E9, 4.5, Form::Kreis},
};

// Compares each pair once while compiling, so a clashing new style stops the build. The radius
// does not count: two styles that differ in size alone are still alike here.
constexpr bool Paarweise_Verschieden()
{
    for (std::size_t i = 0; i < std::size(Stile); ++i)
        for (std::size_t j = i + 1; j < std::size(Stile); ++j)
            if (Stile[i].farbe == Stile[j].farbe && Stile[i].form == Stile[j].form)
                return false;
    return true;
}
static_assert(Paarweise_Verschieden(), "no two lines alike in colour and marker");
// The six, the four shipped examples and the most own algorithms kept.
static_assert(std::size(Stile) >= std::size(sortierung::Algorithmen) + 4 + ablauf::Verfahrensliste::Hoechste_Eigene);

const Stil& Stil_Von(std::size_t a)
{
    return Stile[a % std::size(Stile)];
}

// A line of text with raised or lowered parts, for powers of ten and log₂,
// whose Unicode forms not every font has.
struct Teil {
    QString text;
    int lage = 0; // -1 raised, 1 lowered
};

// Three quarters of the size in whole pixels, but at least 8: 13 gives 9, and 10 gives 8 rather
// than 7. The font must have been sized in pixels, as Schrift does; one sized in points reports -1
// and would end at 8 whatever its size.
QFont Klein(const QFont& schrift)
{
    QFont klein = schrift;
    klein.setPixelSize(std::max(8, schrift.pixelSize() * 3 / 4));
    return klein;
}

// Has to choose the font of each part just as Schreiben does, or labels centred or right-aligned
// by this width would sit askew.
qreal Breite(const QFont& schrift, std::initializer_list<Teil> teile)
{
    qreal b = 0;
    for (const Teil& t : teile)
        b += QFontMetricsF(t.lage == 0 ? schrift : Klein(schrift)).horizontalAdvance(t.text);
    return b;
}

// Draws on the baseline at links.
void Schreiben(QPainter& maler, QPointF links, std::initializer_list<Teil> teile)
{
    // The painter's current font is the base for all parts. It is kept because the loop changes
    // the painter's font, and put back at the end so that the next text does not inherit the small
    // one.
    const QFont schrift = maler.font();
    const qreal hoehe = QFontMetricsF(schrift).ascent();
    qreal x = links.x();
    for (const Teil& t : teile) {
        const QFont f = t.lage == 0 ? schrift : Klein(schrift);
        maler.setFont(f);
        // Positions grow downwards, so a negative shift raises. With an ascent of 12, an exponent
        // goes up by 5.4 and a log's base down by 3. The ascent is that of the full-size font for
        // small parts too.
        const qreal y = links.y() + (t.lage < 0 ? -hoehe * 0.45 : t.lage > 0 ? hoehe * 0.25 : 0);
        maler.drawText(QPointF(x, y), t.text);
        x += QFontMetricsF(f).horizontalAdvance(t.text);
    }
    maler.setFont(schrift);
}

} // namespace

namespace zeichnung {

QColor Farbe(std::size_t a)
{
    return QColor::fromRgb(Stil_Von(a).farbe);
}

// Draws centred on p and leaves the painter's pen and brush as they were. The factors on r differ
// by shape: a square of side 1.7 r covers 2.89 r², close to the circle's 3.14 r², where a side of
// 2 r would cover 4 r².
void Marker(QPainter& maler, QPointF p, std::size_t a)
{
    const qreal r = Stil_Von(a).radius;
    const QColor farbe = Farbe(a);
    maler.save();
    maler.setPen(QPen(farbe, 1.5));
    maler.setBrush(farbe);
    switch (Stil_Von(a).form) {
    case Form::Kreis:
        maler.drawEllipse(p, r, r);
        break;
    case Form::Quadrat:
        maler.drawRect(QRectF(p.x() - r * 0.85, p.y() - r * 0.85, r * 1.7, r * 1.7));
        break;
    case Form::Dreieck:
        maler.drawPolygon(QPolygonF({p + QPointF(0, -r * 1.1), p + QPointF(r, r * 0.8), p + QPointF(-r, r * 0.8)}));
        break;
    case Form::Raute:
        maler.drawPolygon(
            QPolygonF({p + QPointF(0, -r * 1.2), p + QPointF(r, 0), p + QPointF(0, r * 1.2), p + QPointF(-r, 0)}));
        break;
    case Form::OffenesDreieck:
        // White rather than no brush: the line running through the point is hidden inside the
        // marker, which then reads as hollow on the white chart.
        maler.setBrush(Qt::white);
        maler.drawPolygon(QPolygonF({p + QPointF(0, r * 1.1), p + QPointF(r, -r * 0.8), p + QPointF(-r, -r * 0.8)}));
        break;
    case Form::Kreuz:
        // Replaces the pen of 1.5 with a heavier one, since the strokes are all there is to see of
        // this marker.
        maler.setPen(QPen(farbe, 2));
        maler.drawLine(p + QPointF(-r, -r), p + QPointF(r, r));
        maler.drawLine(p + QPointF(-r, r), p + QPointF(r, -r));
        break;
    }
    maler.restore();
}

// Sized in pixels, not points, so that the layout keeps its proportions on any device and Klein
// can work from the size. The style hint steers the choice of another sans serif where the family
// is not installed.
QFont Schrift(int pixel, bool fett)
{
    QFont f(u"Liberation Sans"_s);
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixel);
    f.setBold(fett);
    return f;
}

// The smallest run of whole decades that holds both values: 20 to 3000 gives exponents 1 to 4. The
// 1e-9 absorbs rounding in the logarithm, so that 1000 as an upper end stays at 3 and does not
// gain an empty decade. Both values must be above zero, as otherwise there is no finite exponent
// to convert to int.
Achse Achse::Ueber(double kleinster, double groesster)
{
    Achse a{static_cast<int>(std::floor(std::log10(kleinster) + 1e-9)),
            static_cast<int>(std::ceil(std::log10(groesster) - 1e-9))};
    // A single value such as 100 gives 2 for both ends. Widening to 2 and 3 keeps the axis from
    // having no length.
    if (a.bis <= a.von)
        a.bis = a.von + 1;
    return a;
}

QString Feldname(Feldart art)
{
    return Text(Name(art));
}

} // namespace zeichnung

namespace {

// Grid: a line per decade, ticks at 2 to 9 times each, and the frame.
void Gitter_Zeichnen(QPainter& maler, const Abbildung& abbildung, const QFont& normal, qreal zeile)
{
    const QRectF& flaeche = abbildung.flaeche;
    const Achse& x = abbildung.x;
    const Achse& y = abbildung.y;
    // Only one coordinate of the mapped point is used in each of these two; 1 fills the other
    // because its logarithm exists.
    const auto px = [&](double n) { return abbildung(n, 1).x(); };
    const auto py = [&](double w) { return abbildung(1, w).y(); };
    maler.setFont(normal);
    const QPen gitter(QColor(0xDD, 0xDD, 0xDD), 1);
    const QPen strich(Qt::black, 1);
    for (int e = x.von; e <= x.bis; ++e) {
        const double lage = px(std::pow(10.0, e));
        maler.setPen(gitter);
        maler.drawLine(QPointF(lage, flaeche.top()), QPointF(lage, flaeche.bottom()));
        maler.setPen(strich);
        maler.drawLine(QPointF(lage, flaeche.bottom()), QPointF(lage, flaeche.bottom() + 6));
        // Exponents below zero get the true minus sign instead of the hyphen.
        const QString hoch = QString::number(e).replace(u'-', u'\u2212');
        const qreal b = Breite(normal, {{u"10"_s}, {hoch, -1}});
        Schreiben(maler, QPointF(lage - b / 2, flaeche.bottom() + 8 + zeile), {{u"10"_s}, {hoch, -1}});
        // The last decade line closes the axis, so no ticks follow it: for exponents 1 to 3 they
        // stand at 20 to 90 and 200 to 900, and none falls beyond 1000. They use the black pen set
        // for the longer tick.
        for (int m = 2; e < x.bis && m <= 9; ++m) {
            const double l = px(m * std::pow(10.0, e));
            maler.drawLine(QPointF(l, flaeche.bottom()), QPointF(l, flaeche.bottom() + 3));
        }
    }
    for (int e = y.von; e <= y.bis; ++e) {
        const double lage = py(std::pow(10.0, e));
        maler.setPen(gitter);
        maler.drawLine(QPointF(flaeche.left(), lage), QPointF(flaeche.right(), lage));
        maler.setPen(strich);
        maler.drawLine(QPointF(flaeche.left() - 6, lage), QPointF(flaeche.left(), lage));
        const QString hoch = QString::number(e).replace(u'-', u'\u2212');
        const qreal b = Breite(normal, {{u"10"_s}, {hoch, -1}});
        // Right-aligned, ending 10 left of the frame and so clear of the tick of 6. Lowering the
        // baseline by 0.3 of a line centres the digits roughly on the grid line.
        Schreiben(maler, QPointF(flaeche.left() - 10 - b, lage + zeile * 0.3), {{u"10"_s}, {hoch, -1}});
        for (int m = 2; e < y.bis && m <= 9; ++m) {
            const double l = py(m * std::pow(10.0, e));
            maler.drawLine(QPointF(flaeche.left() - 3, l), QPointF(flaeche.left(), l));
        }
    }
    maler.setPen(strich);
    // With a brush set, drawRect would fill the plot and cover the grid. Drawing the frame last
    // also puts black over the grey lines that run along its edges.
    maler.setBrush(Qt::NoBrush);
    maler.drawRect(flaeche);
}

// Sets neither font nor pen: it writes with what Gitter_Zeichnen left, so it has to follow that
// call. Before it, the bold title font would still be set.
void Achsen_Beschriften(QPainter& maler, const QRectF& bereich, const QRectF& flaeche, qreal zeile, Messgroesse groesse)
{
    maler.drawText(QRectF(flaeche.left(), flaeche.bottom() + 10 + zeile, flaeche.width(), zeile + 4),
                   Qt::AlignHCenter | Qt::AlignBottom, u"Feldgröße n"_s);
    maler.save();
    // Moves the origin to the left margin at half the plot's height, then turns it so that text
    // runs upwards. The rectangle below is therefore centred on zero along the plot's height.
    maler.translate(bereich.left() + 4 + zeile * 0.2, flaeche.center().y());
    maler.rotate(-90);
    maler.drawText(QRectF(-flaeche.height() / 2, -zeile * 0.2, flaeche.height(), zeile + 2), Qt::AlignCenter,
                   Text(Name(groesse)));
    maler.restore();
}

// The guides: for the counts n² and n·log₂ n themselves, for the time
// through the figures of the smallest size, since only their slope says
// anything there.
struct Fuehrung {
    // False only for the time when no point has n of at least 2; then neither guide nor legend
    // entry is drawn.
    bool da = true;
    // Factors in front of n² and n·log₂ n; both stay 1 for the counts.
    double quadrat = 1;
    double log = 1;
};

// Takes the geometric mean of the times at the smallest size, which is their middle on a
// logarithmic axis, and scales both guides to pass through it. Times 2 and 8 at n = 100 give a
// mean of 4, hence factors of 4 / 10000 = 0.0004 and 4 / (100 · 6.64), about 0.006. It takes the
// times to be above zero.
Fuehrung Fuehrung_Bestimmen(const std::vector<Linie>& linien, Messgroesse groesse)
{
    Fuehrung f;
    if (groesse != Messgroesse::Zeit)
        return f;
    std::optional<double> n0;
    for (const Linie& l : linien)
        for (const Punkt& p : l.punkte)
            if (p.n >= 2 && (!n0 || p.n < *n0))
                n0 = p.n;
    f.da = n0.has_value();
    if (!f.da)
        return f;
    double summe = 0;
    int anzahl = 0;
    for (const Linie& l : linien)
        for (const Punkt& p : l.punkte)
            if (p.n == *n0) {
                summe += std::log(p.wert);
                ++anzahl;
            }
    const double w0 = std::exp(summe / anzahl);
    f.quadrat = w0 / (*n0 * *n0);
    f.log = w0 / (*n0 * std::log2(*n0));
    return f;
}

// The plot and the legend both take their pen from here, so the legend's sample matches the guide.
QPen Quadratlinie()
{
    return QPen(QColor(0x55, 0x55, 0x55), 1.5, Qt::DashLine);
}

QPen NLogNLinie()
{
    return QPen(QColor(0x55, 0x55, 0x55), 1.5, Qt::DotLine);
}

void Fuehrung_Zeichnen(QPainter& maler, const Abbildung& abbildung, const Fuehrung& fuehrung)
{
    const QRectF& flaeche = abbildung.flaeche;
    const Achse& x = abbildung.x;
    for (const bool istQuadrat : {true, false}) {
        QPainterPath pfad;
        const int schritte = 96;
        for (int s = 0; s <= schritte; ++s) {
            // Steps evenly in the exponent, not in n, so the 97 points lie equally far apart on
            // the axis: for exponents 1 to 3, step 48 gives n = 100. The curve of n·log₂ n needs
            // them, while n² is a straight line here.
            const double n = std::pow(10.0, x.von + (x.bis - x.von) * static_cast<double>(s) / schritte);
            const double w = istQuadrat ? fuehrung.quadrat * n * n : fuehrung.log * n * std::log2(n);
            // At n = 1 the value of n·log₂ n is zero and below that negative, which has no place
            // on a logarithmic axis. Written this way round, the test drops a NaN too.
            if (!(w > 0))
                continue;
            // Far outside the plot a point would only overflow the path.
            const QPointF p(abbildung(n, 1).x(),
                            std::clamp(abbildung(1, w).y(), flaeche.top() - 1e4, flaeche.bottom() + 1e4));
            // Asks the path, not the step number, because the first steps may have been skipped.
            if (pfad.elementCount() == 0)
                pfad.moveTo(p);
            else
                pfad.lineTo(p);
        }
        maler.setPen(istQuadrat ? Quadratlinie() : NLogNLinie());
        // drawPath also fills with the current brush; Gitter_Zeichnen has left none set, so only
        // the curve shows.
        maler.drawPath(pfad);
    }
}

// The guides' entries below the lines' in the legend; gives where the next
// entry goes.
qreal Legende_Fuehrung(QPainter& maler, const QRectF& bereich, qreal lx, qreal ly, qreal zeile, Messgroesse groesse)
{
    // ly is the baseline of an entry's text; the sample stroke runs 0.3 of a line above it, near
    // the middle of the letters.
    ly += zeile * 0.4;
    maler.setPen(Quadratlinie());
    maler.drawLine(QPointF(lx, ly - zeile * 0.3), QPointF(lx + 30, ly - zeile * 0.3));
    maler.setPen(Qt::black);
    Schreiben(maler, QPointF(lx + 38, ly), {{u"n"_s}, {u"2"_s, -1}});
    ly += zeile * 1.4;
    maler.setPen(NLogNLinie());
    maler.drawLine(QPointF(lx, ly - zeile * 0.3), QPointF(lx + 30, ly - zeile * 0.3));
    maler.setPen(Qt::black);
    Schreiben(maler, QPointF(lx + 38, ly), {{u"n \u00B7 log"_s}, {u"2"_s, 1}, {u" n"_s}});
    if (groesse == Messgroesse::Zeit) {
        ly += zeile * 1.4;
        maler.setFont(Schrift(11));
        maler.drawText(QRectF(lx, ly - zeile * 0.8, bereich.right() - lx - 4, 3 * zeile),
                       Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                       u"Führungslinien durch die kleinste Größe verschoben"_s);
    }
    return ly;
}

} // namespace

// Draws entirely inside bereich, in the painter's own units, and gives the painter back in the
// state it came in.
void Diagramm_Zeichnen(QPainter& maler, const QRectF& bereich, std::span<const Zeile> zeilen, Messgroesse groesse,
                       Feldart art, const Diagrammzusatz& zusatz)
{
    maler.save();
    maler.setRenderHint(QPainter::Antialiasing);
    maler.fillRect(bereich, Qt::white);

    const std::vector<Linie> linien = Linien_Sammeln(zeilen, groesse, art, zusatz);
    const Spannen spannen = Spannen_Von(zeilen, linien, art, zusatz);
    const bool mitFormeln = Mit_Formeln(linien, groesse, zusatz);
    const Achse x = Achse::Ueber(spannen.nMin, spannen.nMax);
    const Achse y = Achse::Ueber(spannen.wMin, spannen.wMax);

    const QFont normal = Schrift(13);
    const QFont titel = Schrift(15, true);
    const qreal zeile = QFontMetricsF(normal).height();
    // The margins make room for the value labels on the left, the title above, the legend on the
    // right and two rows of text below. With a line height of 15, the bottom margin is 51 and the
    // name of the axis ends 44 below the plot.
    const QRectF flaeche = bereich.adjusted(74, 12 + 1.6 * zeile, -Legendenbreite(mitFormeln), -(18 + 2.2 * zeile));

    maler.setPen(Qt::black);
    maler.setFont(titel);
    maler.drawText(QRectF(bereich.left(), bereich.top() + 4, bereich.width(), 1.6 * zeile), Qt::AlignCenter,
                   Titel(groesse, art, zusatz));

    const Abbildung abbildung{flaeche, x, y};

    Gitter_Zeichnen(maler, abbildung, normal, zeile);
    Achsen_Beschriften(maler, bereich, flaeche, zeile, groesse);
    const Fuehrung fuehrung = Fuehrung_Bestimmen(linien, groesse);
    // Guides cover the whole width whatever their height, so they can leave the plot; the clip
    // cuts them off at the frame instead of letting them run through title and labels.
    maler.setClipRect(flaeche);
    if (fuehrung.da)
        Fuehrung_Zeichnen(maler, abbildung, fuehrung);

    Linien_Zeichnen(maler, linien, abbildung);
    if (mitFormeln)
        Formeln_Zeichnen(maler, linien, groesse, abbildung);
    // Markers on the frame stay whole.
    maler.setClipping(false);
    Marker_Zeichnen(maler, linien, abbildung);
    Faelle_Beschriften(maler, zeilen, groesse, zusatz, abbildung);

    // Holds for no lines at all as well as for lines without points.
    if (std::ranges::all_of(linien, [](const Linie& l) { return l.punkte.empty(); })) {
        maler.setPen(QColor(0x55, 0x55, 0x55));
        maler.drawText(flaeche, Qt::AlignCenter, u"Noch keine Messwerte"_s);
    }

    // The legend, right of the plot.
    const qreal lx = flaeche.right() + 14;
    // ly is handed from one part of the legend to the next, so a part that is left out leaves no
    // gap.
    qreal ly = Legende_Linien(maler, linien, QPointF(lx, flaeche.top() + zeile * 0.8), zeile, bereich.right() - lx - 4);
    if (fuehrung.da)
        ly = Legende_Fuehrung(maler, bereich, lx, ly, zeile, groesse);
    if (mitFormeln)
        Legende_Formeln(maler, linien, groesse, zusatz, QPointF(lx, ly + zeile * 1.4), zeile);
    maler.restore();
}

QString Meldung_Dieselbe_Datei()
{
    return u"CSV und Diagramm können nicht in dieselbe Datei gehen."_s;
}

// logisch is the size the chart is laid out in, skalierung only the pixels per unit: 800 × 600 at
// 2 gives 1600 × 1200 pixels with the same layout, and 7,680,000 bytes to check for.
QImage Diagramm_Bild(std::span<const Zeile> zeilen, Messgroesse groesse, Feldart art, QSize logisch, qreal skalierung,
                     const Diagrammzusatz& zusatz)
{
    const QSize pixel = logisch * skalierung;
    // Up to 32000 × 32000 pixels can be asked for: 4 GB, which the system
    // may promise and then not hold once painted.
    plattform::Speicher_Pruefen(static_cast<std::uint64_t>(pixel.width()) * static_cast<std::uint64_t>(pixel.height())
                                * 4);
    QImage bild(pixel, QImage::Format_RGB32);
    // QImage reports a failed allocation by being null, not by throwing, and a painter could not
    // draw on it.
    if (bild.isNull())
        throw std::bad_alloc();
    // Has to come before the painter is made, which then takes logical units; without it the chart
    // would fill only a corner of a scaled image.
    bild.setDevicePixelRatio(skalierung);
    bild.fill(Qt::white);
    QPainter maler(&bild);
    Diagramm_Zeichnen(maler, QRectF(QPointF(0, 0), QSizeF(logisch)), zeilen, groesse, art, zusatz);
    return bild;
}

QString Diagramm_Beschreibung(std::span<const Zeile> zeilen, Messgroesse groesse, Feldart art,
                              const Diagrammzusatz& zusatz)
{
    // Fixed, so that numbers suit the German sentences whatever the system's language: a decimal
    // comma, and points between thousands.
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    QString text = u"Doppelt logarithmisches Diagramm: "_s + Text(Name(groesse)) + u" über der Feldgröße, "_s
        + (zusatz.Faelle ? u"jedes Feld von "_s + Text(Name(*zusatz.Faelle)) : u"Feld "_s + Feldname(art)) + u'.';
    const std::vector<Linie> linien = Linien_Sammeln(zeilen, groesse, art, zusatz);
    if (std::ranges::all_of(linien, [](const Linie& l) { return l.punkte.empty(); }))
        return text + u" Noch keine Messwerte."_s;
    for (const Linie& l : linien) {
        // Lines without points are left out, and front and back below need at least one.
        if (l.punkte.empty())
            continue;
        const std::vector<Punkt>& punkte = l.punkte;
        // Takes the first and last points for the smallest and largest n, so it relies on points
        // in ascending order.
        text += u' ' + l.name + u": n von "_s + deutsch.toString(punkte.front().n, 'f', 0) + u" bis "_s
            + deutsch.toString(punkte.back().n, 'f', 0);
        if (punkte.size() >= 2) {
            const Punkt& p = punkte[punkte.size() - 2];
            const Punkt& q = punkte.back();
            // The slope between the last two points on logarithmic axes, which is the exponent of
            // a power law through them: n from 1000 to 2000 with values from 1 to 4 million gives
            // log 4 / log 2 = 2. The two sizes must differ, or the divisor is zero.
            const double steigung = std::log(q.wert / p.wert) / std::log(q.n / p.n);
            text += u", zuletzt wachsend wie n hoch "_s + deutsch.toString(steigung, 'f', 1);
        }
        text += u", "_s + Exponent_Zeile(l) + u'.';
    }
    return text + Zusatz_Beschreibung(zeilen, linien, groesse, zusatz);
}

} // namespace messreihe
