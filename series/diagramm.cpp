#include "series/diagramm.h"

#include "platform/speicher.h"
#include "platform/text.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <new>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;
using plattform::Text;

namespace messreihe {

namespace {

enum class Form { Kreis, Quadrat, Dreieck, Raute, OffenesDreieck, Kreuz };

struct Stil {
    QRgb farbe;
    // Where lines coincide, as MinSort's, MaxSort's and InsertionSort's
    // assignments nearly do, the earlier algorithms' larger markers stay
    // visible around the later ones.
    qreal radius;
    Form form;
};

// One style for each algorithm, in the order of the table of algorithms:
// colours that stay apart for the common colour blindnesses, and on paper in
// grey, where the markers tell the lines apart as well. An algorithm beyond
// the last style takes the styles again from the first.
constexpr Stil Stile[] = {
    {0x0072B2, 6.5, Form::Kreis}, {0xD55E00, 5.5, Form::Quadrat},        {0x009E73, 5, Form::Dreieck},
    {0xCC79A7, 4.5, Form::Raute}, {0xE69F00, 4.5, Form::OffenesDreieck}, {0x000000, 4.5, Form::Kreuz},
};

const Stil& Stil_Von(Algorithmus a)
{
    return Stile[static_cast<std::size_t>(a) % std::size(Stile)];
}

QColor Farbe(Algorithmus a)
{
    return QColor::fromRgb(Stil_Von(a).farbe);
}

void Marker(QPainter& maler, QPointF p, Algorithmus a)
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
        maler.setBrush(Qt::white);
        maler.drawPolygon(QPolygonF({p + QPointF(0, r * 1.1), p + QPointF(r, -r * 0.8), p + QPointF(-r, -r * 0.8)}));
        break;
    case Form::Kreuz:
        maler.setPen(QPen(farbe, 2));
        maler.drawLine(p + QPointF(-r, -r), p + QPointF(r, r));
        maler.drawLine(p + QPointF(-r, r), p + QPointF(r, -r));
        break;
    }
    maler.restore();
}

// A line of text with raised or lowered parts, for powers of ten and log₂,
// whose Unicode forms not every font has.
struct Teil {
    QString text;
    int lage = 0; // -1 raised, 1 lowered
};

QFont Klein(const QFont& schrift)
{
    QFont klein = schrift;
    klein.setPixelSize(std::max(8, schrift.pixelSize() * 3 / 4));
    return klein;
}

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
    const QFont schrift = maler.font();
    const qreal hoehe = QFontMetricsF(schrift).ascent();
    qreal x = links.x();
    for (const Teil& t : teile) {
        const QFont f = t.lage == 0 ? schrift : Klein(schrift);
        maler.setFont(f);
        const qreal y = links.y() + (t.lage < 0 ? -hoehe * 0.45 : t.lage > 0 ? hoehe * 0.25 : 0);
        maler.drawText(QPointF(x, y), t.text);
        x += QFontMetricsF(f).horizontalAdvance(t.text);
    }
    maler.setFont(schrift);
}

QFont Schrift(int pixel, bool fett = false)
{
    QFont f(u"Liberation Sans"_s);
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixel);
    f.setBold(fett);
    return f;
}

// A logarithmic axis over whole decades.
struct Achse {
    int von = 0;
    int bis = 1;

    static Achse Ueber(double kleinster, double groesster)
    {
        Achse a{static_cast<int>(std::floor(std::log10(kleinster) + 1e-9)),
                static_cast<int>(std::ceil(std::log10(groesster) - 1e-9))};
        if (a.bis <= a.von)
            a.bis = a.von + 1;
        return a;
    }

    // The share of the way from the first decade to the last.
    double Anteil(double wert) const { return (std::log10(wert) - von) / (bis - von); }
};

struct Punkt {
    double n;
    double wert;
};

QString Feldname(Feldart art)
{
    return Text(Name(art));
}

using Linien = std::map<Algorithmus, std::vector<Punkt>>;

// The measured points of the kind of field, by algorithm, and the axes over
// all its sizes and values; decades of their own where there are none yet.
struct Messpunkte {
    Linien linien;
    Achse x;
    Achse y;
};

Messpunkte Messpunkte_Sammeln(std::span<const Zeile> zeilen, Messgroesse groesse, Feldart art)
{
    Messpunkte m;
    double nMin = 0;
    double nMax = 0;
    double wMin = 0;
    double wMax = 0;
    for (const Zeile& z : zeilen) {
        if (z.art != art)
            continue;
        const double n = z.Groesse;
        nMin = nMin == 0 ? n : std::min(nMin, n);
        nMax = std::max(nMax, n);
        const double w = Wert(z, groesse);
        if (!z.Gemessen || !(w > 0))
            continue;
        m.linien[z.algorithmus].push_back({n, w});
        wMin = wMin == 0 ? w : std::min(wMin, w);
        wMax = std::max(wMax, w);
    }
    if (nMin == 0) {
        nMin = 10;
        nMax = 1e6;
    }
    if (wMin == 0) {
        wMin = 1;
        wMax = 1e6;
    }
    m.x = Achse::Ueber(nMin, nMax);
    m.y = Achse::Ueber(wMin, wMax);
    return m;
}

// The plot's frame inside the picture, and where a size and a value go.
struct Flaeche {
    QRectF bereich;
    QRectF rahmen;
    Achse x;
    Achse y;
    qreal zeile;
    QFont normal;

    double Px(double n) const { return rahmen.left() + x.Anteil(n) * rahmen.width(); }
    double Py(double w) const { return rahmen.bottom() - y.Anteil(w) * rahmen.height(); }
};

// Grid: a line per decade, ticks at 2 to 9 times each, and the frame.
void Gitter_Zeichnen(QPainter& maler, const Flaeche& f)
{
    const QRectF& flaeche = f.rahmen;
    const qreal zeile = f.zeile;
    maler.setFont(f.normal);
    const QPen gitter(QColor(0xDD, 0xDD, 0xDD), 1);
    const QPen strich(Qt::black, 1);
    for (int e = f.x.von; e <= f.x.bis; ++e) {
        const double lage = f.Px(std::pow(10.0, e));
        maler.setPen(gitter);
        maler.drawLine(QPointF(lage, flaeche.top()), QPointF(lage, flaeche.bottom()));
        maler.setPen(strich);
        maler.drawLine(QPointF(lage, flaeche.bottom()), QPointF(lage, flaeche.bottom() + 6));
        const QString hoch = QString::number(e).replace(u'-', u'\u2212');
        const qreal b = Breite(f.normal, {{u"10"_s}, {hoch, -1}});
        Schreiben(maler, QPointF(lage - b / 2, flaeche.bottom() + 8 + zeile), {{u"10"_s}, {hoch, -1}});
        for (int m = 2; e < f.x.bis && m <= 9; ++m) {
            const double l = f.Px(m * std::pow(10.0, e));
            maler.drawLine(QPointF(l, flaeche.bottom()), QPointF(l, flaeche.bottom() + 3));
        }
    }
    for (int e = f.y.von; e <= f.y.bis; ++e) {
        const double lage = f.Py(std::pow(10.0, e));
        maler.setPen(gitter);
        maler.drawLine(QPointF(flaeche.left(), lage), QPointF(flaeche.right(), lage));
        maler.setPen(strich);
        maler.drawLine(QPointF(flaeche.left() - 6, lage), QPointF(flaeche.left(), lage));
        const QString hoch = QString::number(e).replace(u'-', u'\u2212');
        const qreal b = Breite(f.normal, {{u"10"_s}, {hoch, -1}});
        Schreiben(maler, QPointF(flaeche.left() - 10 - b, lage + zeile * 0.3), {{u"10"_s}, {hoch, -1}});
        for (int m = 2; e < f.y.bis && m <= 9; ++m) {
            const double l = f.Py(m * std::pow(10.0, e));
            maler.drawLine(QPointF(flaeche.left() - 3, l), QPointF(flaeche.left(), l));
        }
    }
    maler.setPen(strich);
    maler.setBrush(Qt::NoBrush);
    maler.drawRect(flaeche);
}

void Achsen_Beschriften(QPainter& maler, const Flaeche& f, Messgroesse groesse)
{
    const QRectF& flaeche = f.rahmen;
    const qreal zeile = f.zeile;
    maler.drawText(QRectF(flaeche.left(), flaeche.bottom() + 10 + zeile, flaeche.width(), zeile + 4),
                   Qt::AlignHCenter | Qt::AlignBottom, u"Feldgröße n"_s);
    maler.save();
    maler.translate(f.bereich.left() + 4 + zeile * 0.2, flaeche.center().y());
    maler.rotate(-90);
    maler.drawText(QRectF(-flaeche.height() / 2, -zeile * 0.2, flaeche.height(), zeile + 2), Qt::AlignCenter,
                   Text(Name(groesse)));
    maler.restore();
}

// The guides: for the counts n² and n·log₂ n themselves, for the time
// through the figures of the smallest size, since only their slope says
// anything there.
struct Fuehrung {
    bool da = true;
    double quadrat = 1;
    double log = 1;
};

Fuehrung Fuehrung_Bestimmen(const Linien& linien, Messgroesse groesse)
{
    Fuehrung f;
    if (groesse != Messgroesse::Zeit)
        return f;
    std::optional<double> n0;
    for (const auto& [a, punkte] : linien)
        for (const Punkt& p : punkte)
            if (p.n >= 2 && (!n0 || p.n < *n0))
                n0 = p.n;
    f.da = n0.has_value();
    if (!f.da)
        return f;
    double summe = 0;
    int anzahl = 0;
    for (const auto& [a, punkte] : linien)
        for (const Punkt& p : punkte)
            if (p.n == *n0) {
                summe += std::log(p.wert);
                ++anzahl;
            }
    const double w0 = std::exp(summe / anzahl);
    f.quadrat = w0 / (*n0 * *n0);
    f.log = w0 / (*n0 * std::log2(*n0));
    return f;
}

const QPen& Quadratlinie()
{
    static const QPen stift(QColor(0x55, 0x55, 0x55), 1.5, Qt::DashLine);
    return stift;
}

const QPen& NLogNLinie()
{
    static const QPen stift(QColor(0x55, 0x55, 0x55), 1.5, Qt::DotLine);
    return stift;
}

void Fuehrung_Zeichnen(QPainter& maler, const Flaeche& f, const Fuehrung& fuehrung)
{
    for (const bool istQuadrat : {true, false}) {
        QPainterPath pfad;
        const int schritte = 96;
        for (int s = 0; s <= schritte; ++s) {
            const double n = std::pow(10.0, f.x.von + (f.x.bis - f.x.von) * static_cast<double>(s) / schritte);
            const double w = istQuadrat ? fuehrung.quadrat * n * n : fuehrung.log * n * std::log2(n);
            if (!(w > 0))
                continue;
            // Far outside the plot a point would only overflow the path.
            const QPointF p(f.Px(n), std::clamp(f.Py(w), f.rahmen.top() - 1e4, f.rahmen.bottom() + 1e4));
            if (pfad.elementCount() == 0)
                pfad.moveTo(p);
            else
                pfad.lineTo(p);
        }
        maler.setPen(istQuadrat ? Quadratlinie() : NLogNLinie());
        maler.drawPath(pfad);
    }
}

void Linien_Zeichnen(QPainter& maler, const Flaeche& f, const Linien& linien)
{
    for (const auto& [a, punkte] : linien) {
        maler.setPen(QPen(Farbe(a), 2));
        for (std::size_t i = 1; i < punkte.size(); ++i)
            maler.drawLine(QPointF(f.Px(punkte[i - 1].n), f.Py(punkte[i - 1].wert)),
                           QPointF(f.Px(punkte[i].n), f.Py(punkte[i].wert)));
    }
    // Markers on the frame stay whole.
    maler.setClipping(false);
    for (const auto& [a, punkte] : linien)
        for (const Punkt& p : punkte)
            Marker(maler, QPointF(f.Px(p.n), f.Py(p.wert)), a);

    if (linien.empty()) {
        maler.setPen(QColor(0x55, 0x55, 0x55));
        maler.drawText(f.rahmen, Qt::AlignCenter, u"Noch keine Messwerte"_s);
    }
}

// The legend, right of the plot: every algorithm of the series, also one
// without a point yet, so that its entry does not jump in later.
void Legende_Zeichnen(QPainter& maler, const Flaeche& f, std::span<const Zeile> zeilen, const Fuehrung& fuehrung,
                      Messgroesse groesse)
{
    const qreal zeile = f.zeile;
    std::vector<Algorithmus> algorithmen;
    for (const Zeile& z : zeilen)
        if (std::find(algorithmen.begin(), algorithmen.end(), z.algorithmus) == algorithmen.end())
            algorithmen.push_back(z.algorithmus);
    std::sort(algorithmen.begin(), algorithmen.end());
    qreal ly = f.rahmen.top() + zeile * 0.8;
    const qreal lx = f.rahmen.right() + 14;
    maler.setPen(Qt::black);
    for (const Algorithmus a : algorithmen) {
        maler.setPen(QPen(Farbe(a), 2));
        maler.drawLine(QPointF(lx, ly - zeile * 0.3), QPointF(lx + 30, ly - zeile * 0.3));
        Marker(maler, QPointF(lx + 15, ly - zeile * 0.3), a);
        maler.setPen(Qt::black);
        maler.drawText(QPointF(lx + 38, ly), Text(Name(a)));
        ly += zeile * 1.4;
    }
    if (!fuehrung.da)
        return;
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
        maler.drawText(QRectF(lx, ly - zeile * 0.8, f.bereich.right() - lx - 4, 3 * zeile),
                       Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                       u"Führungslinien durch die kleinste Größe verschoben"_s);
    }
}

} // namespace

void Diagramm_Zeichnen(QPainter& maler, const QRectF& bereich, std::span<const Zeile> zeilen, Messgroesse groesse,
                       Feldart art)
{
    maler.save();
    maler.setRenderHint(QPainter::Antialiasing);
    maler.fillRect(bereich, Qt::white);

    const Messpunkte punkte = Messpunkte_Sammeln(zeilen, groesse, art);
    const QFont normal = Schrift(13);
    const QFont titel = Schrift(15, true);
    const qreal zeile = QFontMetricsF(normal).height();
    const Flaeche f{
        bereich, bereich.adjusted(74, 12 + 1.6 * zeile, -170, -(18 + 2.2 * zeile)), punkte.x, punkte.y, zeile, normal};

    maler.setPen(Qt::black);
    maler.setFont(titel);
    maler.drawText(QRectF(bereich.left(), bereich.top() + 4, bereich.width(), 1.6 * zeile), Qt::AlignCenter,
                   Text(Name(groesse)) + u" \u2013 Feld \u201E"_s + Feldname(art) + u"\u201C, doppelt logarithmisch"_s);

    Gitter_Zeichnen(maler, f);
    Achsen_Beschriften(maler, f, groesse);
    const Fuehrung fuehrung = Fuehrung_Bestimmen(punkte.linien, groesse);
    maler.setClipRect(f.rahmen);
    if (fuehrung.da)
        Fuehrung_Zeichnen(maler, f, fuehrung);
    Linien_Zeichnen(maler, f, punkte.linien);
    Legende_Zeichnen(maler, f, zeilen, fuehrung, groesse);
    maler.restore();
}

QString Meldung_Dieselbe_Datei()
{
    return u"CSV und Diagramm können nicht in dieselbe Datei gehen."_s;
}

QImage Diagramm_Bild(std::span<const Zeile> zeilen, Messgroesse groesse, Feldart art, QSize logisch, qreal skalierung)
{
    const QSize pixel = logisch * skalierung;
    // Up to 32000 × 32000 pixels can be asked for: 4 GB, which the system
    // may promise and then not hold once painted.
    plattform::Speicher_Pruefen(static_cast<std::uint64_t>(pixel.width()) * static_cast<std::uint64_t>(pixel.height())
                                * 4);
    QImage bild(pixel, QImage::Format_RGB32);
    if (bild.isNull())
        throw std::bad_alloc();
    bild.setDevicePixelRatio(skalierung);
    bild.fill(Qt::white);
    QPainter maler(&bild);
    Diagramm_Zeichnen(maler, QRectF(QPointF(0, 0), QSizeF(logisch)), zeilen, groesse, art);
    return bild;
}

QString Diagramm_Beschreibung(std::span<const Zeile> zeilen, Messgroesse groesse, Feldart art)
{
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    QString text = u"Doppelt logarithmisches Diagramm: "_s + Text(Name(groesse)) + u" über der Feldgröße, Feld "_s
        + Feldname(art) + u'.';
    std::map<Algorithmus, std::vector<Punkt>> linien;
    for (const Zeile& z : zeilen)
        if (z.art == art && z.Gemessen && Wert(z, groesse) > 0)
            linien[z.algorithmus].push_back({static_cast<double>(z.Groesse), Wert(z, groesse)});
    if (linien.empty())
        return text + u" Noch keine Messwerte."_s;
    for (const auto& [a, punkte] : linien) {
        text += u' ' + Text(Name(a)) + u": n von "_s + deutsch.toString(punkte.front().n, 'f', 0) + u" bis "_s
            + deutsch.toString(punkte.back().n, 'f', 0);
        if (punkte.size() >= 2) {
            const Punkt& p = punkte[punkte.size() - 2];
            const Punkt& q = punkte.back();
            const double steigung = std::log(q.wert / p.wert) / std::log(q.n / p.n);
            text += u", zuletzt wachsend wie n hoch "_s + deutsch.toString(steigung, 'f', 1);
        }
        text += u'.';
    }
    return text;
}

} // namespace messreihe
