#include "presentation/balkengrafik.h"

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

void Grafik_Leeren(QImage& bild)
{
    // A painter on a null image (a widget laid out to nothing) only warns.
    if (bild.isNull())
        return;
    QPainter maler(&bild);
    maler.fillRect(bild.rect(), Qt::white);
    maler.setPen(QPen(Qt::black, 1));
    maler.setBrush(Qt::NoBrush);
    maler.drawRect(0, 0, bild.width() - 1, bild.height() - 1);
}

void Balken_Zeichnen(QImage& bild, std::span<const std::int32_t> feld, bool skaliert)
{
    Grafik_Leeren(bild);
    if (bild.isNull())
        return;
    const int w = bild.width();
    const int h = bild.height();
    // The end row is h - (v - 1) * (h - 3) / m, taken over the common
    // denominator m: with the factor (h - 3) / m rounded first, an end that
    // is a whole row (445 - 23 * 442 / 46 = 224) comes out a hair past it and
    // Aufrunden makes the bar one row short. Everything in double, as
    // v - 1 and the products leave the 32-bit range at its ends; below 2^53
    // they are exact.
    const double zaehler = skaliert ? h - 3 : 1;
    const double nenner = skaliert ? Maximalwert_Ermitteln(feld) : 1;

    QPainter maler(&bild);
    for (std::size_t i = 0; i < feld.size(); ++i) {
        const std::int64_t x = 6 + 3 * static_cast<std::int64_t>(i);
        if (x > w)
            break;
        const double v = feld[i];
        const std::int32_t ende = Aufrunden((h * nenner - (v - 1) * zaehler) / nenner);
        // The two-pixel pen at x covers the columns x - 1 and x. A bar ending
        // at row e is h - e long, measured from the bottom edge: it covers the
        // rows e to h - 1, so an end at h paints nothing. Ends outside the
        // image are clipped to it.
        const int oberkante = std::clamp(ende, 0, h);
        if (oberkante < h)
            maler.fillRect(QRect(static_cast<int>(x) - 1, oberkante, 2, h - oberkante), Qt::blue);
    }
}

namespace {

QAccessibleInterface* Bildschnittstelle(const QString& klasse, QObject* objekt)
{
    if (klasse == QLatin1StringView(Bildflaeche::staticMetaObject.className()) && objekt && objekt->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(objekt), QAccessible::Graphic);
    return nullptr;
}

// Before any widget exists: Qt keeps the first interface it made for one.
[[maybe_unused]] const bool bildschnittstelleEingerichtet = (QAccessible::installFactory(&Bildschnittstelle), true);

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
    vorgemerkt_.clear();
    Grafik_Leeren(bild_);
    update();
    Beschreiben({});
}

void Bildflaeche::Balken_Vormerken(std::span<const std::int32_t> feld, bool skaliert)
{
    vorgemerkt_.assign(feld.begin(), feld.end());
    skaliert_ = skaliert;
    offen_ = true;
    update();
    if (!beschreibungsTakt_.isActive()) {
        const qint64 vergangen = zuletztBeschrieben_.isValid() ? zuletztBeschrieben_.elapsed() : Beschreibungsabstand;
        beschreibungsTakt_.start(static_cast<int>(std::max<qint64>(0, Beschreibungsabstand - vergangen)));
    }
}

void Bildflaeche::Beschreibung_Abschliessen(QStringView sortiertMit)
{
    Beschreiben(sortiertMit);
}

void Bildflaeche::Beschreiben(QStringView sortiertMit)
{
    beschreibungsTakt_.stop();
    const QString text = Diagrammbeschreibung({vorgemerkt_, skaliert_, sortiertMit});
    if (text == accessibleDescription())
        return;
    setAccessibleDescription(text);
    zuletztBeschrieben_.start();
}

void Bildflaeche::Vorgemerktes_Zeichnen()
{
    if (!offen_)
        return;
    offen_ = false;
    Balken_Zeichnen(bild_, vorgemerkt_, skaliert_);
}

void Bildflaeche::paintEvent(QPaintEvent* event)
{
    Vorgemerktes_Zeichnen();
    QPainter maler(this);
    maler.drawImage(event->rect(), bild_, event->rect());
}

void Bildflaeche::resizeEvent(QResizeEvent* event)
{
    if (event->size() != bild_.size()) {
        bild_ = QImage(event->size(), QImage::Format_RGB32);
        Grafik_Leeren(bild_);
        // Whatever was asked for is drawn anew at the new size.
    }
    QWidget::resizeEvent(event);
}

} // namespace darstellung
