/*
 * Measures what share of a window each frame repaints and supplies a window of six charts to
 * measure it on. The counter filters the whole application's events, gathers the paint regions of
 * one window's widgets and closes a frame when that window's next update request arrives, ahead of
 * the paints the request brings. Both means first close the frame still open, so they can be read
 * right after playing. The chart window plays by a timer inside a local event loop; each tick
 * swaps bars and marks only their columns for repainting.
 */
#include "bench/flaeche.h"

#include <QApplication>
#include <QEventLoop>
#include <QGridLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace flaeche {

// The filter sits on the application because paint events go to each widget separately; a filter
// on the window alone would miss its children's.
Zaehler::Zaehler(QWidget& fenster)
    : fenster_(fenster)
{
    qApp->installEventFilter(this);
}

Zaehler::~Zaehler()
{
    qApp->removeEventFilter(this);
}

bool Zaehler::eventFilter(QObject* objekt, QEvent* event)
{
    if (event->type() == QEvent::UpdateRequest && objekt == &fenster_) {
        // Every paint of a frame runs inside the window's update request.
        Abschliessen();
    } else if (event->type() == QEvent::Paint && objekt->isWidgetType()) {
        auto* w = static_cast<QWidget*>(objekt);
        if (w->window() == &fenster_) {
            const QRegion region = static_cast<QPaintEvent*>(event)->region();
            // Paint regions come in the widget's own coordinates. Moved to the window's,
            // overlapping paints merge in the union, while gemalt_ adds up each widget's pixels
            // separately.
            bild_ += region.translated(w->mapTo(&fenster_, QPoint(0, 0)));
            for (const QRect& r : region)
                gemalt_ += static_cast<double>(r.width()) * r.height();
        }
    }
    return QObject::eventFilter(objekt, event);
}

void Zaehler::Abschliessen()
{
    // An update request with no paint since the last one is no frame and must not lower the mean.
    if (bild_.isEmpty())
        return;
    double pixel = 0;
    // Clipped to the window, so a frame's share cannot exceed 1; gemalt_ is not clipped and can.
    for (const QRect& r : bild_.intersected(fenster_.rect()))
        pixel += static_cast<double>(r.width()) * r.height();
    const double ganz = static_cast<double>(fenster_.width()) * fenster_.height();
    summe_ += pixel / ganz;
    gemaltSumme_ += gemalt_ / ganz;
    ++bilder_;
    bild_ = {};
    gemalt_ = 0;
}

double Zaehler::Anteil()
{
    Abschliessen();
    return bilder_ ? summe_ / bilder_ : 0;
}

double Zaehler::Gemalt()
{
    Abschliessen();
    return bilder_ ? gemaltSumme_ / bilder_ : 0;
}

namespace {

class Balkenbild final : public QWidget {
public:
    explicit Balkenbild(unsigned startwert)
        : werte_(200)
        , quelle_(startwert)
    {
        // Qt no longer clears the background, so paintEvent has to fill the exposed area itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
        for (auto& w : werte_)
            w = std::uniform_int_distribution<int>(1, 440)(quelle_);
    }

    void Tauschen(int paare)
    {
        // The distribution includes both bounds, hence size() - 1. The two places may coincide;
        // the swap then changes nothing.
        std::uniform_int_distribution<std::size_t> stelle(0, werte_.size() - 1);
        for (int k = 0; k < paare; ++k) {
            const std::size_t a = stelle(quelle_);
            const std::size_t b = stelle(quelle_);
            std::swap(werte_[a], werte_[b]);
            update(Saeule(a));
            update(Saeule(b));
        }
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter maler(this);
        maler.fillRect(event->rect(), Qt::white);
        for (std::size_t i = 0; i < werte_.size(); ++i) {
            const QRect s = Saeule(i);
            if (!s.intersects(event->rect()))
                continue;
            const int h = werte_[i] * height() / 440;
            maler.fillRect(s.left(), height() - h, std::max(1, s.width() - 1), h, QColor(0, 114, 178));
        }
    }

private:
    QRect Saeule(std::size_t i) const
    {
        // Both edges are cut from the same product, so neighbours share a border: at a width of
        // 500 the pitch is 2.5, and bar 0 spans 0 to 2, bar 1 2 to 5.
        const double teilung = static_cast<double>(width()) / static_cast<double>(werte_.size());
        const int links = static_cast<int>(static_cast<double>(i) * teilung);
        const int rechts = static_cast<int>(static_cast<double>(i + 1) * teilung);
        return {links, 0, std::max(1, rechts - links), height()};
    }

    std::vector<int> werte_;
    std::mt19937 quelle_;
};

} // namespace

struct Sechs_Balkenbilder::Innen {
    QWidget fenster;
    std::vector<Balkenbild*> bilder;
    QTimer takt;
};

Sechs_Balkenbilder::Sechs_Balkenbilder(int breite, int hoehe)
    : innen_(new Innen)
{
    auto* raster = new QGridLayout(&innen_->fenster);
    for (int k = 0; k < 6; ++k) {
        // Fixed seeds 1 to 6 repeat the same bars in every run. The layout makes the chart a child
        // of the window, which deletes it; bilder only points to it.
        auto* bild = new Balkenbild(static_cast<unsigned>(k + 1));
        raster->addWidget(bild, k / 2, k % 2);
        innen_->bilder.push_back(bild);
    }
    innen_->fenster.resize(breite, hoehe);
    // 1,000 events a second in 62.5 frames: 16 events, about 8 exchanges.
    innen_->takt.setInterval(16);
    innen_->takt.setTimerType(Qt::PreciseTimer);
    QObject::connect(&innen_->takt, &QTimer::timeout, &innen_->fenster, [this] {
        for (Balkenbild* b : innen_->bilder)
            b->Tauschen(8);
    });
}

Sechs_Balkenbilder::~Sechs_Balkenbilder()
{
    delete innen_;
}

QWidget& Sechs_Balkenbilder::Fenster()
{
    return innen_->fenster;
}

void Sechs_Balkenbilder::Spielen(int ms)
{
    innen_->takt.start();
    QEventLoop schleife;
    QTimer::singleShot(ms, &schleife, &QEventLoop::quit);
    schleife.exec();
    innen_->takt.stop();
}

} // namespace flaeche
