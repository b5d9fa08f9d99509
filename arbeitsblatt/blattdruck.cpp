#include "arbeitsblatt/blattdruck.h"

#include "ordnarium/version.h"
#include "platform/fehler.h"
#include "platform/text.h"

#include <QBuffer>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

using namespace Qt::StringLiterals;
using plattform::Text;

namespace arbeitsblatt {

namespace {

// The page in millimetres.
constexpr double Breite = 210;
constexpr double Hoehe = 297;
constexpr double Rand_Seite = 18;
constexpr double Rand_Oben = 14;
constexpr double Rand_Unten = 14;
constexpr double Nutzbreite = Breite - 2 * Rand_Seite;

// Rows of the hand trace: no higher than a line of a school exercise book,
// and never so low that a hand cannot write in them.
constexpr double Zeile_Hoechstens = 10;
constexpr double Schrittspalte = 16;
constexpr double Zelle_Hoechstens = 15;
constexpr double Antwortzeile = 10;

// The keys in two columns, laid out by fixed pitches, so the pages they take
// are known without a device.
constexpr double Schluessel_Spalte = (Nutzbreite - 8) / 2;
constexpr double Schluessel_Zeile = 4.6;
constexpr double Schluessel_Kopf = 7;
constexpr double Schluessel_Abstand = 6;
constexpr double Schluessel_Titel = 12;

QFont Schrift(double punkte, bool fett = false)
{
    QFont f(u"Liberation Sans"_s);
    f.setPointSizeF(punkte);
    f.setBold(fett);
    return f;
}

// The smallest type of the algorithm's box.
constexpr double Kleinster_Code = 6;

QFont Code(double punkte)
{
    QFont f(u"Liberation Mono"_s);
    f.setStyleHint(QFont::Monospace);
    f.setPointSizeF(punkte);
    return f;
}

double Blockhoehe(const Loesung& l)
{
    return Schluessel_Kopf + Schluessel_Zeile * static_cast<double>(l.Schritte.size() + 2) + Schluessel_Abstand;
}

// Where each key goes: its page (from 0), its column and its top.
struct Platz {
    int seite;
    int spalte;
    double oben;
};

std::vector<Platz> Schluessel_Plaetze(const Satz& satz)
{
    std::vector<Platz> plaetze;
    int seite = 0;
    int spalte = 0;
    const double anfang = Rand_Oben + Schluessel_Titel;
    double y = anfang;
    for (const Loesung& l : satz.Loesungen) {
        const double h = Blockhoehe(l);
        if (y + h > Hoehe - Rand_Unten && y > anfang) {
            if (++spalte == 2) {
                spalte = 0;
                ++seite;
            }
            y = anfang;
        }
        plaetze.push_back({seite, spalte, y});
        y += h;
    }
    return plaetze;
}

int Schluessel_Seiten(const Satz& satz)
{
    const auto plaetze = Schluessel_Plaetze(satz);
    return plaetze.empty() ? 0 : plaetze.back().seite + 1;
}

class Maler final {
public:
    Maler(QPagedPaintDevice& geraet, int von, int bis)
        : geraet_(geraet)
        , mm_(geraet.logicalDpiY() / 25.4)
        , von_(von)
        , bis_(bis)
    {
        if (!maler_.begin(&geraet_))
            throw plattform::Fehler(u"Die Seiten können nicht gezeichnet werden"_s);
        maler_.setRenderHint(QPainter::Antialiasing);
    }

    ~Maler() { maler_.end(); }
    Maler(const Maler&) = delete;
    Maler& operator=(const Maler&) = delete;

    // Starts the next page of the layout; false when it lies outside the
    // range and is not painted.
    bool Neue_Seite()
    {
        ++logisch_;
        if ((von_ > 0 && logisch_ < von_) || (bis_ > 0 && logisch_ > bis_))
            return false;
        if (seiten_ > 0 && !geraet_.newPage())
            throw plattform::Fehler(u"Die nächste Seite kann nicht angelegt werden"_s);
        ++seiten_;
        return true;
    }

    int Seiten() const { return seiten_; }

    void Blatt_Zeichnen(const Blatt& blatt);
    void Schluessel_Zeichnen(const Satz& satz);

private:
    QPointF P(double x, double y) const { return {x * mm_, y * mm_}; }
    QRectF R(double x, double y, double b, double h) const { return {x * mm_, y * mm_, b * mm_, h * mm_}; }

    // Draws text wrapped into the width from (x, y); returns its height in
    // millimetres.
    double Absatz(const QString& text, const QFont& schrift, double x, double y, double breite)
    {
        maler_.setFont(schrift);
        const QRectF rahmen = R(x, y, breite, Hoehe);
        const QRectF noetig = maler_.boundingRect(rahmen, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
        maler_.drawText(rahmen, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
        return noetig.height() / mm_;
    }

    // The width of a line of text, in millimetres.
    double Textbreite(const QString& text, const QFont& schrift)
    {
        maler_.setFont(schrift);
        return maler_.fontMetrics().horizontalAdvance(text) / mm_;
    }

    double Zeilenhoehe(const QFont& schrift)
    {
        maler_.setFont(schrift);
        return maler_.fontMetrics().lineSpacing() / mm_;
    }

    void Linie(double x1, double y1, double x2, double y2, double staerke = 0.25, QColor farbe = Qt::black)
    {
        maler_.setPen(QPen(farbe, staerke * mm_));
        maler_.drawLine(P(x1, y1), P(x2, y2));
    }

    void Tabelle_Zeichnen(const Tabelle& t, double y, double zeilenhoehe);

    QPagedPaintDevice& geraet_;
    QPainter maler_;
    double mm_;
    int von_;
    int bis_;
    int logisch_ = 0;
    int seiten_ = 0;
};

void Maler::Blatt_Zeichnen(const Blatt& blatt)
{
    if (!Neue_Seite())
        return;
    const double links = Rand_Seite;
    const double rechts = Breite - Rand_Seite;
    double y = Rand_Oben;

    maler_.setPen(QColor(80, 80, 80));
    y += Absatz(Text(blatt.Kopf), Schrift(9), links, y, Nutzbreite) + 1;
    Linie(links, y, rechts, y, 0.2, QColor(120, 120, 120));
    y += 3;

    maler_.setPen(Qt::black);
    y += Absatz(Text(blatt.Titel), Schrift(15, true), links, y, Nutzbreite) + 3;

    // The name line, and beside it the date.
    const QFont text = Schrift(11);
    const double zeile = Zeilenhoehe(text);
    maler_.setPen(Qt::black);
    Absatz(u"Name:"_s, text, links, y, 20);
    Absatz(u"Datum:"_s, text, links + 120, y, 20);
    y += zeile;
    Linie(links + 14, y, links + 112, y);
    Linie(links + 135, y, rechts, y);
    y += 5;

    // The tasks, and beside them the algorithm's lines in a box.
    const QFont aufgabe = Schrift(10.5);
    const bool mitAblauf = !blatt.Ablauf.empty();
    const double textbreite = mitAblauf ? Nutzbreite * 0.5 : Nutzbreite;
    double links_h = 0;
    for (const std::string& a : blatt.Aufgaben)
        links_h += Absatz(Text(a), aufgabe, links, y + links_h, textbreite) + 2;
    double rechts_h = 0;
    if (mitAblauf) {
        const double x = links + textbreite + 4;
        const double b = rechts - x;
        // An own text's or an example's long line makes the type smaller,
        // down to what still reads on paper; beyond that a line ends in "…".
        QFont code = Code(8.5);
        double breiteste = 0;
        for (const std::string& ablaufzeile : blatt.Ablauf)
            breiteste = std::max(breiteste, Textbreite(Text(ablaufzeile), code));
        if (breiteste > b - 4)
            code = Code(std::max(Kleinster_Code, 8.5 * (b - 4) / breiteste));
        // The heading keeps its height whatever the size of the lines.
        const double kopf = Zeilenhoehe(Code(8.5));
        const double z = Zeilenhoehe(code);
        rechts_h = kopf + z * static_cast<double>(blatt.Ablauf.size()) + 3;
        maler_.setPen(QPen(QColor(120, 120, 120), 0.2 * mm_));
        maler_.setBrush(QColor(245, 245, 245));
        maler_.drawRect(R(x, y, b, rechts_h));
        maler_.setBrush(Qt::NoBrush);
        maler_.setPen(Qt::black);
        Absatz(u"Ablauf"_s, Schrift(8.5, true), x + 2, y + 1.5, b - 4);
        for (std::size_t i = 0; i < blatt.Ablauf.size(); ++i) {
            maler_.setFont(code);
            const QRectF platz = R(x + 2, y + 1.5 + kopf + z * static_cast<double>(i), b - 4, z);
            maler_.drawText(platz, Qt::AlignLeft | Qt::AlignVCenter,
                            maler_.fontMetrics().elidedText(Text(blatt.Ablauf[i]), Qt::ElideRight,
                                                            static_cast<int>(platz.width())));
        }
    }
    y += std::max(links_h, rechts_h) + 3;

    y += Absatz(Text(blatt.Feld), Schrift(13, true), links, y, Nutzbreite) + 3;

    const double antworten = Antwortzeile * static_cast<double>(blatt.Antworten.size());
    if (blatt.Tabelle) {
        const double kopf = 6;
        const double frei = Hoehe - Rand_Unten - antworten - 3 - y - kopf;
        const double h = std::min(Zeile_Hoechstens, frei / static_cast<double>(blatt.Tabelle->Zeilen.size()));
        Tabelle_Zeichnen(*blatt.Tabelle, y, h);
        y += kopf + h * static_cast<double>(blatt.Tabelle->Zeilen.size()) + 3;
    }

    // Answers at the foot of the page, or under the table.
    y = std::max(y, Hoehe - Rand_Unten - antworten);
    for (const std::string& a : blatt.Antworten) {
        const QString beschriftung = Text(a);
        maler_.setPen(Qt::black);
        Absatz(beschriftung, text, links, y + Antwortzeile - zeile - 1.5, 40);
        maler_.setFont(text);
        const double anfang =
            beschriftung.isEmpty() ? links : links + maler_.fontMetrics().horizontalAdvance(beschriftung) / mm_ + 3;
        Linie(anfang, y + Antwortzeile - 1.5, rechts, y + Antwortzeile - 1.5);
        y += Antwortzeile;
    }
}

void Maler::Tabelle_Zeichnen(const Tabelle& t, double y, double zeilenhoehe)
{
    const double links = Rand_Seite;
    const double zellen = static_cast<double>(t.Kopf.size() - 1);
    const double zelle = std::min(Zelle_Hoechstens, (Nutzbreite - Schrittspalte) / zellen);
    const double breite = Schrittspalte + zelle * zellen;
    const double kopf = 6;
    const auto spalte = [&](std::size_t i) {
        return i == 0 ? links : links + Schrittspalte + zelle * static_cast<double>(i - 1);
    };
    const auto spaltenbreite = [&](std::size_t i) { return i == 0 ? Schrittspalte : zelle; };

    maler_.setPen(Qt::NoPen);
    maler_.setBrush(QColor(230, 230, 230));
    maler_.drawRect(R(links, y, breite, kopf));
    maler_.setBrush(Qt::NoBrush);
    maler_.setPen(Qt::black);
    maler_.setFont(Schrift(8.5, true));
    for (std::size_t i = 0; i < t.Kopf.size(); ++i)
        maler_.drawText(R(spalte(i), y, spaltenbreite(i), kopf), Qt::AlignCenter, Text(t.Kopf[i]));

    const QFont wert = Schrift(std::min(11.0, zeilenhoehe * 1.6));
    const QFont nummer = Schrift(std::min(9.0, zeilenhoehe * 1.4));
    for (std::size_t r = 0; r < t.Zeilen.size(); ++r) {
        const double oben = y + kopf + zeilenhoehe * static_cast<double>(r);
        for (std::size_t i = 0; i < t.Zeilen[r].size(); ++i) {
            maler_.setFont(i == 0 ? nummer : wert);
            maler_.drawText(R(spalte(i), oben, spaltenbreite(i), zeilenhoehe), Qt::AlignCenter, Text(t.Zeilen[r][i]));
        }
    }
    const double unten = y + kopf + zeilenhoehe * static_cast<double>(t.Zeilen.size());
    for (std::size_t r = 0; r <= t.Zeilen.size(); ++r) {
        const double h = y + kopf + zeilenhoehe * static_cast<double>(r);
        Linie(links, h, links + breite, h, r == 0 ? 0.4 : 0.2);
    }
    Linie(links, y, links + breite, y, 0.4);
    Linie(links, unten, links + breite, unten, 0.4);
    for (std::size_t i = 0; i <= t.Kopf.size(); ++i) {
        const double x = i == t.Kopf.size() ? links + breite : spalte(i);
        Linie(x, y, x, unten, i == 0 || i == 1 || i == t.Kopf.size() ? 0.4 : 0.2);
    }
}

void Maler::Schluessel_Zeichnen(const Satz& satz)
{
    const std::vector<Platz> plaetze = Schluessel_Plaetze(satz);
    int seite = -1;
    bool sichtbar = false;
    for (std::size_t k = 0; k < satz.Loesungen.size(); ++k) {
        const Loesung& l = satz.Loesungen[k];
        const Platz& p = plaetze[k];
        if (p.seite != seite) {
            sichtbar = Neue_Seite();
            seite = p.seite;
            maler_.setPen(Qt::black);
            if (sichtbar)
                Absatz(Text(satz.Loesungskopf), Schrift(15, true), Rand_Seite, Rand_Oben, Nutzbreite);
        }
        if (!sichtbar)
            continue;
        const double x = Rand_Seite + static_cast<double>(p.spalte) * (Schluessel_Spalte + 8);
        double y = p.oben;
        maler_.setPen(Qt::black);
        maler_.setFont(Schrift(11, true));
        maler_.drawText(R(x, y, Schluessel_Spalte, Schluessel_Kopf), Qt::AlignLeft | Qt::AlignVCenter, Text(l.Kopf));
        y += Schluessel_Kopf;
        maler_.setFont(Schrift(9.5));
        const auto zeile = [&](const std::string& text) {
            maler_.drawText(R(x, y, Schluessel_Spalte, Schluessel_Zeile), Qt::AlignLeft | Qt::AlignVCenter, Text(text));
            y += Schluessel_Zeile;
        };
        for (const std::string& s : l.Schritte)
            zeile(s);
        zeile(l.Zaehlung);
        zeile(l.Verfahren);
    }
}

} // namespace

void Seite_Einrichten(QPagedPaintDevice& geraet)
{
    geraet.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
}

int Zeichnen(QPagedPaintDevice& geraet, const Satz& satz, Teil teil, int von, int bis)
{
    Maler maler(geraet, von, bis);
    if (teil != Teil::Loesungen)
        for (const Blatt& b : satz.Blaetter)
            maler.Blatt_Zeichnen(b);
    if (teil != Teil::Blaetter)
        maler.Schluessel_Zeichnen(satz);
    return maler.Seiten();
}

QByteArray Pdf(const Satz& satz, Teil teil)
{
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&puffer);
        pdf.setResolution(600);
        Seite_Einrichten(pdf);
        pdf.setTitle(teil == Teil::Loesungen ? u"Lösungen"_s : u"Arbeitsblätter"_s);
        pdf.setCreator(u"Ordnarium " ORDNARIUM_VERSION ""_s);
        Zeichnen(pdf, satz, teil);
    }
    return daten;
}

int Seiten(const Satz& satz, Teil teil)
{
    const int blaetter = teil == Teil::Loesungen ? 0 : static_cast<int>(satz.Blaetter.size());
    return blaetter + (teil == Teil::Blaetter ? 0 : Schluessel_Seiten(satz));
}

} // namespace arbeitsblatt
