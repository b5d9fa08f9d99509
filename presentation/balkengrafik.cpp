#include "presentation/balkengrafik.h"

#include "platform/fokusrahmen.h"

#include "presentation/zugaenglichkeit.h"

#include <QAccessible>
#include <QAccessibleWidget>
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

namespace {

void Leeren_Mit(QPainter& maler, const QImage& bild)
{
    maler.fillRect(bild.rect(), Qt::white);
    maler.setPen(QPen(Qt::black, 1));
    maler.setBrush(Qt::NoBrush);
    maler.drawRect(0, 0, bild.width() - 1, bild.height() - 1);
}

// Bars whose x = 6 + 3 i lies within the width.
std::size_t Sichtbare_Balken(const QImage& bild, std::size_t anzahl)
{
    return bild.width() < 6 ? 0 : std::min(anzahl, static_cast<std::size_t>(bild.width() - 6) / 3 + 1);
}

// The two columns of bar i, as far as they lie in the image.
QRect Spalten(const QImage& bild, std::size_t i)
{
    return QRect(5 + 3 * static_cast<int>(i), 0, 2, bild.height()) & bild.rect();
}

// The end row is h - (v - 1) * (h - 3) / m, taken over the common
// denominator m: with the factor (h - 3) / m rounded first, an end that is a
// whole row (445 - 23 * 442 / 46 = 224) comes out a hair past it and
// Aufrunden makes the bar one row short. Everything in double, as v - 1 and
// the products leave the 32-bit range at its ends; below 2^53 they are exact.
struct Massstab {
    double zaehler = 1;
    double nenner = 1;
};

Massstab Massstab_Fuer(const QImage& bild, std::int32_t groesster, bool skaliert)
{
    if (!skaliert)
        return {};
    return {static_cast<double>(bild.height() - 3), static_cast<double>(groesster)};
}

// A bar ending at row e is h - e long, measured from the bottom edge: it
// covers the rows e to h - 1, so an end at h paints nothing. Ends outside
// the image are clipped to it.
int Oberkante(const QImage& bild, Massstab massstab, std::int32_t wert)
{
    const int h = bild.height();
    const double v = wert;
    return std::clamp(Aufrunden((h * massstab.nenner - (v - 1) * massstab.zaehler) / massstab.nenner), 0, h);
}

void Balken_Mit(QPainter& maler, const QImage& bild, Massstab massstab, std::size_t i, std::int32_t wert)
{
    // The two-pixel pen at x covers the columns x - 1 and x.
    const int oberkante = Oberkante(bild, massstab, wert);
    if (oberkante < bild.height())
        maler.fillRect(QRect(5 + 3 * static_cast<int>(i), oberkante, 2, bild.height() - oberkante), Qt::blue);
}

// A row of bar i's columns is blue from its top edge down and blank above,
// so between two values only the rows from the higher top edge to the lower
// one differ.
struct Zeilen {
    int von = 0;
    int bis = 0;
};

Zeilen Geaenderte_Zeilen(const QImage& bild, Massstab massstab, std::int32_t alt, std::int32_t neu)
{
    const int vorher = Oberkante(bild, massstab, alt);
    const int nachher = Oberkante(bild, massstab, neu);
    return {std::min(vorher, nachher), std::max(vorher, nachher)};
}

QRect Geaendert(const QImage& bild, std::size_t i, Zeilen zeilen)
{
    const QRect spalten = Spalten(bild, i);
    return QRect(spalten.left(), zeilen.von, spalten.width(), zeilen.bis - zeilen.von) & spalten;
}

// The rows von to bis - 1 of bar i's two columns as Leeren_Mit and
// Balken_Mit leave them, written straight into the pixels of an RGB32
// image: setting up a painter costs more than the few hundred pixels, and a
// paced step touches only the rows that change, each a cache line apart.
void Spalten_Schreiben(QImage& bild, std::size_t i, int oberkante, Zeilen zeilen)
{
    const QRect spalten = Geaendert(bild, i, zeilen);
    if (spalten.isEmpty())
        return;
    const int w = bild.width();
    const int h = bild.height();
    const qsizetype zeilenlaenge = bild.bytesPerLine();
    uchar* anfang = bild.bits();
    const QRgb schwarz = qRgb(0, 0, 0);
    const QRgb weiss = qRgb(255, 255, 255);
    const QRgb blau = qRgb(0, 0, 255);
    const int ende = std::clamp(oberkante, 0, h);
    for (int y = spalten.top(); y <= spalten.bottom(); ++y) {
        auto* zeile = reinterpret_cast<QRgb*>(anfang + static_cast<qsizetype>(y) * zeilenlaenge);
        if (y >= ende) {
            std::fill(zeile + spalten.left(), zeile + spalten.right() + 1, blau);
            continue;
        }
        const QRgb innen = y == 0 || y == h - 1 ? schwarz : weiss;
        for (int x = spalten.left(); x <= spalten.right(); ++x)
            zeile[x] = x == 0 || x == w - 1 ? schwarz : innen;
    }
}

} // namespace

void Grafik_Leeren(QImage& bild)
{
    // A painter on a null image (a widget laid out to nothing) only warns.
    if (bild.isNull())
        return;
    QPainter maler(&bild);
    Leeren_Mit(maler, bild);
}

void Balken_Zeichnen(QImage& bild, std::span<const std::int32_t> feld, bool skaliert)
{
    if (bild.isNull())
        return;
    QPainter maler(&bild);
    Leeren_Mit(maler, bild);
    const Massstab massstab = Massstab_Fuer(bild, skaliert ? Maximalwert_Ermitteln(feld) : 1, skaliert);
    for (std::size_t i = 0; i < Sichtbare_Balken(bild, feld.size()); ++i)
        Balken_Mit(maler, bild, massstab, i, feld[i]);
}

namespace {

QAccessibleInterface* Bildschnittstelle(const QString& klasse, QObject* objekt)
{
    if (klasse == QLatin1StringView(Bildflaeche::staticMetaObject.className()) && objekt && objekt->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(objekt), QAccessible::Graphic);
    return nullptr;
}

[[maybe_unused]] const bool bildschnittstelleEingerichtet = Schnittstelle_Einrichten(&Bildschnittstelle);

} // namespace

Bildflaeche::Bildflaeche(QWidget* parent)
    : QWidget(parent)
    , bild_(size(), QImage::Format_RGB32)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    Grafik_Leeren(bild_);
    beschreibungsTakt_.setSingleShot(true);
    connect(&beschreibungsTakt_, &QTimer::timeout, this, [this] { Beschreiben({}); });
    Beschreiben({});
}

const QImage& Bildflaeche::Bild()
{
    Vorgemerktes_Zeichnen();
    return bild_;
}

void Bildflaeche::Leeren()
{
    offen_ = false;
    schritt_ = 0;
    angehalten_ = false;
    vorgemerkt_.clear();
    gezeichnet_.gueltig = false;
    Grafik_Leeren(bild_);
    update();
    Beschreiben({});
}

void Bildflaeche::Balken_Vormerken(std::span<const std::int32_t> feld, bool skaliert)
{
    vorgemerkt_.assign(feld.begin(), feld.end());
    skaliert_ = skaliert;
    offen_ = true;
    schritt_ = 0;
    // One rectangle around the bars that change: painting through a clip of
    // several makes the toolkit hand the fills of such tall regions to its
    // threads, which costs more than the pixels between them.
    update(Zu_Zeichnen());
    if (!beschreibungsTakt_.isActive()) {
        const qint64 vergangen = zuletztBeschrieben_.isValid() ? zuletztBeschrieben_.elapsed() : Beschreibungsabstand;
        beschreibungsTakt_.start(static_cast<int>(std::max<qint64>(0, Beschreibungsabstand - vergangen)));
    }
}

void Bildflaeche::Beschreibung_Abschliessen(QStringView sortiertMit)
{
    Beschreiben(sortiertMit);
}

void Bildflaeche::Schritt_Zeigen(std::span<const std::int32_t> feld, bool skaliert, int schritt, int schritte,
                                 QStringView sortiertMit)
{
    vorgemerkt_.assign(feld.begin(), feld.end());
    skaliert_ = skaliert;
    offen_ = true;
    schritt_ = schritt;
    schritte_ = schritte;
    update();
    // The user chose this step, so it is told at once.
    Beschreiben(sortiertMit);
}

void Bildflaeche::Angehalten_Zeigen(bool angehalten)
{
    angehalten_ = angehalten;
    Beschreiben({});
}

void Bildflaeche::Beschreiben(QStringView sortiertMit)
{
    beschreibungsTakt_.stop();
    const QString text = Diagrammbeschreibung({vorgemerkt_, skaliert_, sortiertMit, schritt_, schritte_, angehalten_});
    if (text == accessibleDescription())
        return;
    setAccessibleDescription(text);
    zuletztBeschrieben_.start();
}

QRect Bildflaeche::Zu_Zeichnen() const
{
    const std::size_t sichtbar = Sichtbare_Balken(bild_, vorgemerkt_.size());
    if (!gezeichnet_.gueltig || gezeichnet_.skaliert != skaliert_ || gezeichnet_.werte.size() != sichtbar
        || (skaliert_ && gezeichnet_.groesster != Maximalwert_Ermitteln(vorgemerkt_)))
        return bild_.rect();
    const Massstab massstab = Massstab_Fuer(bild_, gezeichnet_.groesster, skaliert_);
    QRect region;
    for (std::size_t i = 0; i < sichtbar; ++i)
        if (gezeichnet_.werte[i] != vorgemerkt_[i])
            region |= Geaendert(bild_, i, Geaenderte_Zeilen(bild_, massstab, gezeichnet_.werte[i], vorgemerkt_[i]));
    return region;
}

void Bildflaeche::Vorgemerktes_Zeichnen()
{
    if (!offen_)
        return;
    offen_ = false;
    const QRect region = Zu_Zeichnen();
    const std::int32_t groesster = skaliert_ ? Maximalwert_Ermitteln(vorgemerkt_) : 1;
    if (region == bild_.rect()) {
        Balken_Zeichnen(bild_, vorgemerkt_, skaliert_);
    } else if (!region.isEmpty()) {
        // Each bar owns its two columns, so its changed rows drawn anew
        // from the blank image up give the pixels that drawing the whole
        // would.
        const Massstab massstab = Massstab_Fuer(bild_, groesster, skaliert_);
        for (std::size_t i = 0; i < gezeichnet_.werte.size(); ++i)
            if (gezeichnet_.werte[i] != vorgemerkt_[i])
                Spalten_Schreiben(bild_, i, Oberkante(bild_, massstab, vorgemerkt_[i]),
                                  Geaenderte_Zeilen(bild_, massstab, gezeichnet_.werte[i], vorgemerkt_[i]));
    }
    const std::size_t sichtbar = Sichtbare_Balken(bild_, vorgemerkt_.size());
    gezeichnet_.gueltig = !bild_.isNull();
    gezeichnet_.werte.assign(vorgemerkt_.begin(), vorgemerkt_.begin() + static_cast<std::ptrdiff_t>(sichtbar));
    gezeichnet_.skaliert = skaliert_;
    gezeichnet_.groesster = groesster;
}

void Bildflaeche::paintEvent(QPaintEvent* event)
{
    const plattform::Fokusrahmen rahmen(*this);
    Vorgemerktes_Zeichnen();
    QPainter maler(this);
    maler.drawImage(event->rect(), bild_, event->rect());
}

void Bildflaeche::resizeEvent(QResizeEvent* event)
{
    if (event->size() != bild_.size()) {
        bild_ = QImage(event->size(), QImage::Format_RGB32);
        gezeichnet_.gueltig = false;
        Grafik_Leeren(bild_);
        // Whatever was asked for is drawn anew at the new size.
    }
    QWidget::resizeEvent(event);
}

} // namespace darstellung
