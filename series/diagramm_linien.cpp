// The lines of the plot and what stands beside them: the formulas, the
// exponents in the legend and the cases compared.

#include "series/diagramm_intern.h"

#include "platform/text.h"
#include "series/formeln.h"
#include "series/wachstum.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;
using plattform::Text;

namespace messreihe::zeichnung {

QString Titel(Messgroesse groesse, Feldart art, const Diagrammzusatz& zusatz)
{
    if (zusatz.Faelle)
        return Text(Name(groesse)) + u" \u2013 Fälle von "_s + Text(Name(*zusatz.Faelle));
    return Text(Name(groesse)) + u" \u2013 Feld \u201E"_s + Feldname(art) + u"\u201C, doppelt logarithmisch"_s;
}

namespace {

bool Gezeigt(const Zeile& z, Feldart art, const Diagrammzusatz& zusatz)
{
    return zusatz.Faelle ? z.algorithmus == *zusatz.Faelle : z.art == art;
}

} // namespace

std::vector<Linie> Linien_Sammeln(std::span<const Zeile> zeilen, Messgroesse groesse, Feldart art,
                                  const Diagrammzusatz& zusatz)
{
    std::vector<Linie> linien;
    for (const Zeile& z : zeilen) {
        if (zusatz.Faelle && z.algorithmus != *zusatz.Faelle)
            continue;
        const Feldart f = zusatz.Faelle ? z.art : art;
        auto linie =
            std::ranges::find_if(linien, [&](const Linie& l) { return l.algorithmus == z.algorithmus && l.art == f; });
        if (linie == linien.end()) {
            const std::size_t stil = zusatz.Faelle ? static_cast<std::size_t>(f) : z.algorithmus.Stelle();
            linien.push_back(
                {z.algorithmus, f, stil, zusatz.Faelle ? Feldname(f) : Text(Name(z.algorithmus)), {}, {}, {}});
            linie = linien.end() - 1;
        }
        const double w = Wert(z, groesse);
        if (z.art != f || !z.Gemessen || !(w > 0))
            continue;
        linie->punkte.push_back({static_cast<double>(z.Groesse), w});
        linie->vertauschungen.push_back(static_cast<double>(z.Zaehlungen.Vertauschungen));
    }
    std::ranges::sort(linien, {}, &Linie::stil);
    if (zusatz.Faelle)
        if (const auto faelle = Faelle_Vergleichen(zeilen, *zusatz.Faelle, groesse))
            for (Linie& l : linien) {
                if (l.art == faelle->guenstigster)
                    l.fall = Text(Guenstigster_Fall);
                if (l.art == faelle->unguenstigster)
                    l.fall = Text(Unguenstigster_Fall);
            }
    return linien;
}

Spannen Spannen_Von(std::span<const Zeile> zeilen, const std::vector<Linie>& linien, Feldart art,
                    const Diagrammzusatz& zusatz)
{
    Spannen s;
    for (const Zeile& z : zeilen) {
        if (!Gezeigt(z, art, zusatz))
            continue;
        const double n = z.Groesse;
        s.nMin = s.nMin == 0 ? n : std::min(s.nMin, n);
        s.nMax = std::max(s.nMax, n);
    }
    for (const Linie& l : linien)
        for (const Punkt& p : l.punkte) {
            s.wMin = s.wMin == 0 ? p.wert : std::min(s.wMin, p.wert);
            s.wMax = std::max(s.wMax, p.wert);
        }
    if (s.nMin == 0) {
        s.nMin = 10;
        s.nMax = 1e6;
    }
    if (s.wMin == 0) {
        s.wMin = 1;
        s.wMax = 1e6;
    }
    return s;
}

bool Mit_Formeln(const std::vector<Linie>& linien, Messgroesse groesse, const Diagrammzusatz& zusatz)
{
    return zusatz.Formeln && std::ranges::any_of(linien, [groesse](const Linie& l) {
               return !l.punkte.empty() && !Gezeichnete_Formeln(l.algorithmus, groesse, l.art).empty();
           });
}

// Wider where formulas stand in it, the longest of which needs 200 pixels.
qreal Legendenbreite(bool mitFormeln)
{
    return mitFormeln ? 250 : 170;
}

void Linien_Zeichnen(QPainter& maler, const std::vector<Linie>& linien, const Abbildung& ab)
{
    for (const Linie& l : linien) {
        maler.setPen(QPen(Farbe(l.stil), 2));
        for (std::size_t i = 1; i < l.punkte.size(); ++i)
            maler.drawLine(ab(l.punkte[i - 1].n, l.punkte[i - 1].wert), ab(l.punkte[i].n, l.punkte[i].wert));
    }
}

void Marker_Zeichnen(QPainter& maler, const std::vector<Linie>& linien, const Abbildung& ab)
{
    for (const Linie& l : linien)
        for (const Punkt& p : l.punkte)
            Marker(maler, ab(p.n, p.wert), l.stil);
}

namespace {

// A formula in n alone runs over the whole axis, beyond the sizes the budget
// let run; one in V only where V was measured. A value of 0 has no place on
// the axis.
std::vector<Punkt> Formelpunkte(const Formel& f, const Linie& l, const Achse& x)
{
    std::vector<Punkt> punkte;
    if (f.art == Formelart::MitVertauschungen) {
        for (std::size_t i = 0; i < l.punkte.size(); ++i)
            punkte.push_back({l.punkte[i].n, f.Wert(l.punkte[i].n, l.vertauschungen[i])});
    } else {
        constexpr int schritte = 96;
        for (int s = 0; s <= schritte; ++s) {
            const double n = std::pow(10.0, x.von + (x.bis - x.von) * static_cast<double>(s) / schritte);
            punkte.push_back({n, f.Wert(n, 0)});
        }
    }
    std::erase_if(punkte, [](const Punkt& p) { return !(p.wert > 0); });
    return punkte;
}

} // namespace

void Formeln_Zeichnen(QPainter& maler, const std::vector<Linie>& linien, Messgroesse groesse, const Abbildung& ab)
{
    for (const Linie& l : linien) {
        if (l.punkte.empty())
            continue;
        for (const Formel* f : Gezeichnete_Formeln(l.algorithmus, groesse, l.art)) {
            QPainterPath pfad;
            for (const Punkt& p : Formelpunkte(*f, l, ab.x)) {
                // Far outside the plot a point would only overflow the path.
                QPointF q = ab(p.n, p.wert);
                q.setY(std::clamp(q.y(), ab.flaeche.top() - 1e4, ab.flaeche.bottom() + 1e4));
                if (pfad.elementCount() == 0)
                    pfad.moveTo(q);
                else
                    pfad.lineTo(q);
            }
            // Over a white stroke, so that where formula and measurement
            // agree the measured line shows the dashes within it.
            maler.setPen(QPen(Qt::white, 1.2));
            maler.drawPath(pfad);
            maler.setPen(QPen(Farbe(l.stil), 1.2, Qt::DashLine));
            maler.drawPath(pfad);
        }
    }
}

namespace {

// Writes on the baseline at links and returns the width. The floor
// brackets, which Liberation Sans lacks, are drawn as strokes.
qreal Formel_Schreiben(QPainter& maler, QPointF links, const QString& text)
{
    const QFontMetricsF m(maler.font());
    qreal x = links.x();
    QString stueck;
    const auto ausgeben = [&] {
        maler.drawText(QPointF(x, links.y()), stueck);
        x += m.horizontalAdvance(stueck);
        stueck.clear();
    };
    for (const QChar c : text) {
        if (c != u'\u230A' && c != u'\u230B') {
            stueck += c;
            continue;
        }
        ausgeben();
        const qreal b = m.horizontalAdvance(u'[');
        const bool links_ = c == u'\u230A';
        const qreal senkrecht = x + b * (links_ ? 0.35 : 0.65);
        const qreal unten = links.y() + m.descent() * 0.4;
        maler.drawLine(QPointF(senkrecht, links.y() - m.ascent() * 0.8), QPointF(senkrecht, unten));
        maler.drawLine(QPointF(senkrecht, unten), QPointF(senkrecht + (links_ ? 0.4 : -0.4) * b, unten));
        x += b;
    }
    ausgeben();
    return x - links.x();
}

} // namespace

QString Exponent_Zeile(const Linie& l)
{
    std::vector<Messpunkt> punkte;
    for (const Punkt& p : l.punkte)
        punkte.push_back({p.n, p.wert});
    const auto anpassung = Anpassen(punkte);
    return anpassung ? u"Exponent "_s + Text(Exponent_Text(anpassung->Exponent)) : Text(Zu_Wenige_Groessen);
}

// What the formulas and the cases add to the plot, in words.
QString Zusatz_Beschreibung(std::span<const Zeile> zeilen, const std::vector<Linie>& linien, Messgroesse groesse,
                            const Diagrammzusatz& zusatz)
{
    QString text;
    if (Mit_Formeln(linien, groesse, zusatz)) {
        QStringList formeln;
        for (const Linie& l : linien)
            for (const Formel* f :
                 l.punkte.empty() ? std::vector<const Formel*>{} : Gezeichnete_Formeln(l.algorithmus, groesse, l.art))
                formeln << l.name + (f->art == Formelart::Erwartung ? u" " + Text(Erwartung_Zufaellig) : QString())
                        + u" "_s + Text(f->text);
        text += u" Formeln, gestrichelt: "_s + formeln.join(u"; "_s) + u'.';
    }
    if (zusatz.Faelle)
        if (const auto faelle = Faelle_Vergleichen(zeilen, *zusatz.Faelle, groesse))
            text += u" Bei n = "_s + QLocale(QLocale::German, QLocale::Germany).toString(faelle->Groesse) + u' '
                + Text(Guenstigster_Fall) + u": "_s + Feldname(faelle->guenstigster) + u", "_s
                + Text(Unguenstigster_Fall) + u": "_s + Feldname(faelle->unguenstigster) + u'.';
    return text;
}

namespace {

// A name in lines of at most breite, broken between words; a word wider than
// that alone is cut with "…".
QStringList Umbrochen(const QString& name, const QFontMetricsF& masse, qreal breite)
{
    QStringList zeilen;
    for (const QString& wort : name.split(u' ', Qt::SkipEmptyParts)) {
        if (!zeilen.isEmpty() && masse.horizontalAdvance(zeilen.back() + u' ' + wort) <= breite)
            zeilen.back() += u' ' + wort;
        else
            zeilen.push_back(masse.elidedText(wort, Qt::ElideRight, breite));
    }
    return zeilen;
}

} // namespace

// Each line's entry with its exponent beneath; returns the next baseline.
qreal Legende_Linien(QPainter& maler, const std::vector<Linie>& linien, QPointF start, qreal zeile, qreal breite)
{
    qreal ly = start.y();
    const qreal lx = start.x();
    const QFont normal = maler.font();
    for (const Linie& l : linien) {
        maler.setPen(QPen(Farbe(l.stil), 2));
        maler.drawLine(QPointF(lx, ly - zeile * 0.3), QPointF(lx + 30, ly - zeile * 0.3));
        Marker(maler, QPointF(lx + 15, ly - zeile * 0.3), l.stil);
        maler.setPen(Qt::black);
        // A text's own name may be longer than the legend is wide.
        const QStringList namenszeilen = Umbrochen(l.name, QFontMetricsF(normal), breite - 38);
        for (qsizetype k = 0; k < namenszeilen.size(); ++k) {
            if (k > 0)
                ly += zeile * 0.85;
            maler.drawText(QPointF(lx + 38, ly), namenszeilen[k]);
        }
        maler.setFont(Schrift(11));
        maler.drawText(QPointF(lx + 38, ly + zeile * 0.85), Exponent_Zeile(l));
        if (!l.fall.isEmpty()) {
            maler.setFont(Schrift(11, true));
            maler.drawText(QPointF(lx + 38, ly + zeile * 1.7), l.fall);
            ly += zeile * 0.85;
        }
        maler.setFont(normal);
        ly += zeile * 2;
    }
    return ly;
}

// The formulas drawn, each under the name of its line.
void Legende_Formeln(QPainter& maler, const std::vector<Linie>& linien, Messgroesse groesse,
                     const Diagrammzusatz& zusatz, QPointF start, qreal zeile)
{
    qreal ly = start.y() + zeile * 0.4;
    // What the floor brackets leave of the width, drawn as strokes.
    const auto breite = [&maler](const QString& text) {
        const QFontMetricsF m(maler.font());
        const auto klammern = text.count(u'\u230A') + text.count(u'\u230B');
        return m.horizontalAdvance(QString(text).remove(u'\u230A').remove(u'\u230B'))
            + static_cast<qreal>(klammern) * m.horizontalAdvance(u'[');
    };
    const qreal lx = start.x();
    const QFont normal = maler.font();
    maler.setFont(Schrift(11));
    for (const Linie& l : linien) {
        if (l.punkte.empty())
            continue;
        for (const Formel* f : Gezeichnete_Formeln(l.algorithmus, groesse, l.art)) {
            maler.setPen(QPen(Farbe(l.stil), 1.2, Qt::DashLine));
            maler.drawLine(QPointF(lx, ly - zeile * 0.3), QPointF(lx + 30, ly - zeile * 0.3));
            maler.setPen(Qt::black);
            QString name = l.name;
            // Comparing cases, the line's name is the kind already.
            if (f->art == Formelart::Erwartung)
                name = zusatz.Faelle ? Text(Erwartung_Zufaellig) : name + u", "_s + Text(Erwartung_Zufaellig);
            // On one line where it fits the legend, else the formula under
            // its name.
            const QString formel = Text(f->text);
            const QString kopf = name + u": "_s;
            if (breite(kopf + formel) <= Legendenbreite(true) - 56) {
                maler.drawText(QPointF(lx + 38, ly), kopf);
                Formel_Schreiben(maler, QPointF(lx + 38 + breite(kopf), ly), formel);
                ly += zeile * 1.2;
            } else {
                maler.drawText(QPointF(lx + 38, ly), kopf);
                Formel_Schreiben(maler, QPointF(lx + 38, ly + zeile * 0.9), formel);
                ly += zeile * 2;
            }
        }
    }
    maler.setFont(normal);
}

// At the largest size every kind ran, the lowest and the highest line are
// named beside their points; a figure of 0, off the axis, at the plot's foot.
void Faelle_Beschriften(QPainter& maler, std::span<const Zeile> zeilen, Messgroesse groesse,
                        const Diagrammzusatz& zusatz, const Abbildung& ab)
{
    if (!zusatz.Faelle)
        return;
    const auto faelle = Faelle_Vergleichen(zeilen, *zusatz.Faelle, groesse);
    if (!faelle)
        return;
    maler.save();
    maler.setFont(Schrift(11, true));
    const QFontMetricsF m(maler.font());
    for (const bool guenstig : {true, false}) {
        const double w = guenstig ? faelle->guenstigsterWert : faelle->unguenstigsterWert;
        QString text = Text(guenstig ? Guenstigster_Fall : Unguenstigster_Fall);
        QPointF p = ab(faelle->Groesse, w > 0 ? w : 1);
        if (w > 0) {
            p.ry() += guenstig ? m.ascent() + 6 : -8;
        } else {
            text += u": "_s + Feldname(guenstig ? faelle->guenstigster : faelle->unguenstigster) + u", 0"_s;
            p.setY(ab.flaeche.bottom() - 6);
        }
        const qreal breite = m.horizontalAdvance(text);
        // The legend names them as well; a plot too narrow leaves them there.
        if (breite + 8 > ab.flaeche.width())
            continue;
        p.setX(std::clamp(p.x() - breite - 8, ab.flaeche.left() + 4, ab.flaeche.right() - breite - 4));
        p.setY(std::clamp(p.y(), ab.flaeche.top() + m.ascent() + 2, ab.flaeche.bottom() - 4));
        maler.fillRect(QRectF(p.x() - 2, p.y() - m.ascent() - 1, breite + 4, m.height() + 2),
                       QColor(255, 255, 255, 220));
        maler.setPen(Qt::black);
        maler.drawText(p, text);
    }
    maler.restore();
}

} // namespace messreihe::zeichnung
