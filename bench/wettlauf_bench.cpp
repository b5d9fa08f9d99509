// The race playing six lanes of 200 values at 1,000 ticks a second: the
// processor time of the whole process, on the real X display, against a
// plain window that repaints six charts of 200 bars at 62.5 Hz, measured by
// turns in the same process.

#include "bench/wettlauf_bench.h"

#include "bench/messen.h"
#include "bench/zeigen.h"
#include "bench/zusammenfassung.h"
#include "lesson/wettlauffenster.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGridLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using messen::Prozessorsekunden;
using messen::Uhr;

constexpr int Messdauer = 2000;

// A chart as plain as it gets: bars filled on white, all of it at every
// repaint.
class Schlichtes_Bild final : public QWidget {
public:
    // The chart keeps its own copy of the values. With Qt::WA_OpaquePaintEvent Qt doesn't clear
    // the background first, so paintEvent has to cover the whole exposed rectangle itself.
    explicit Schlichtes_Bild(std::vector<int> werte)
        : werte_(std::move(werte))
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    // Both positions are drawn independently and may coincide; the values then stay as they are,
    // but the full repaint is requested all the same. The list must not be empty, or size() - 1
    // wraps around.
    void Tauschen(std::mt19937& quelle)
    {
        std::uniform_int_distribution<std::size_t> stelle(0, werte_.size() - 1);
        std::swap(werte_[stelle(quelle)], werte_[stelle(quelle)]);
        update();
    }

protected:
    void paintEvent(QPaintEvent* ereignis) override
    {
        QPainter maler(this);
        maler.fillRect(ereignis->rect(), Qt::white);
        const double teilung = static_cast<double>(width()) / static_cast<double>(werte_.size());
        // The largest value fills the full height. Werte draws from 1 upwards, so the division
        // below never has zero as its divisor.
        const int groesster = *std::max_element(werte_.begin(), werte_.end());
        for (std::size_t i = 0; i < werte_.size(); ++i) {
            // Multiplying before dividing keeps the integer result useful: 500 of 999 at height
            // 300 gives 150000 / 999 = 150, whereas 500 / 999 first would give 0.
            const int hoehe = werte_[i] * height() / groesster;
            // One pixel of the pitch is left as a gap, but a bar never gets narrower than one
            // pixel: 300 pixels for 200 bars give a pitch of 1.5 and a width of 1, not 0.5.
            maler.fillRect(
                QRectF(static_cast<double>(i) * teilung, height() - hoehe, std::max(1.0, teilung - 1), hoehe),
                QColor(0, 114, 178));
        }
    }

private:
    std::vector<int> werte_;
};

std::vector<int> Werte(std::mt19937& quelle)
{
    std::vector<int> werte(200);
    for (int& w : werte)
        w = std::uniform_int_distribution<int>(1, 999)(quelle);
    return werte;
}

// Waits in an event loop of its own, so timers, clicks and repaints go on meanwhile; a plain sleep
// would stop the very work being measured.
void Warten(int ms)
{
    QEventLoop schleife;
    QTimer::singleShot(ms, Qt::PreciseTimer, &schleife, &QEventLoop::quit);
    schleife.exec();
}

// The share of one processor the process used while fn ran its course.
template <typename Fn>
double Prozessorlast(Fn&& fn)
{
    const double cpuStart = Prozessorsekunden();
    const auto start = Uhr::now();
    fn();
    // Processor seconds become milliseconds before the division: 0.5 s used in 2000 ms gives 25 %.
    // Several busy threads can take the figure above 100.
    return (Prozessorsekunden() - cpuStart) * 1e3 / messen::Ms_Seit(start) * 100;
}

// The loads start at 1e300 so that the first measurement always wins the std::min. takte stays 0
// until a race has been played, which the benchmark takes as a failed run.
struct Last {
    double rennen = 1e300;
    double schlicht = 1e300;
    std::int64_t takte = 0;
};

constexpr int Runden = 3;

// Builds both windows once, then measures each of them in every round and keeps its lowest load,
// since other activity on the machine can only disturb single rounds. Needs a QApplication. The
// fixed seed gives the same values on every run.
Last Last_Messen()
{
    std::mt19937 quelle(5);
    QWidget schlicht;
    schlicht.resize(1024, 768);
    auto* raster = new QGridLayout(&schlicht);
    std::vector<Schlichtes_Bild*> bilder;
    for (int i = 0; i < 6; ++i) {
        bilder.push_back(new Schlichtes_Bild(Werte(quelle)));
        // The layout makes the chart a child of schlicht, which deletes it; bilder only points to
        // the charts. i / 3 and i % 3 place them in two rows of three.
        raster->addWidget(bilder.back(), i / 3, i % 3);
    }
    QTimer bildtakt;
    bildtakt.setTimerType(Qt::PreciseTimer);
    // 16 ms between ticks are the 62.5 Hz of the reference. The timer runs only inside the
    // measured stretch.
    bildtakt.setInterval(16);
    QObject::connect(&bildtakt, &QTimer::timeout, &schlicht, [&] {
        for (Schlichtes_Bild* b : bilder)
            b->Tauschen(quelle);
    });

    vorfuehrung::Wettlauffenster wettlauf;
    wettlauf.resize(1024, 768);
    for (QCheckBox* wahl : wettlauf.findChildren<QCheckBox*>())
        if (wahl->objectName() == QStringLiteral("ChkMaxSort") || wahl->objectName() == QStringLiteral("ChkRippleSort"))
            wahl->setChecked(true);
    std::vector<std::int32_t> feld(200);
    for (auto& w : feld)
        w = std::uniform_int_distribution<std::int32_t>(1, 999)(quelle);
    wettlauf.Feld_Setzen(feld);
    // Lauf() gives null until the race is there, and handling events is what lets the window get
    // that far.
    while (!wettlauf.Lauf())
        QCoreApplication::processEvents();
    // With any other number of lanes the comparison with six charts would not hold. The default
    // result carries 0 ticks, so the benchmark reports an error.
    if (wettlauf.Lauf()->Bahnen().size() != 6)
        return {};
    QSlider* tempo = wettlauf.findChild<QSlider*>(QStringLiteral("SldTempo"));
    tempo->setValue(tempo->maximum());
    auto* abspielen = wettlauf.findChild<QPushButton*>(QStringLiteral("BtnAbspielen"));

    Last last;
    bool zuerst = true;
    for (int runde = 0; runde < Runden; ++runde) {
        // The order flips each round: race first, then the plain window first, then the race
        // again. Neither profits from always running second.
        for (const bool istRennen : {zuerst, !zuerst}) {
            if (istRennen) {
                Zeigen(wettlauf);
                wettlauf.findChild<QPushButton*>(QStringLiteral("BtnAnfang"))->click();
                // Showing the window and its first paints are left to settle here, outside the
                // measured stretch.
                Warten(200);
                // The same button starts and stops the play, so the two clicks enclose exactly the
                // waiting time.
                last.rennen = std::min(last.rennen, Prozessorlast([&] {
                                           abspielen->click();
                                           Warten(Messdauer);
                                           abspielen->click();
                                       }));
                // Taken from the latest race, while the load is the lowest of all rounds.
                last.takte = wettlauf.Lauf()->Uhr();
                // Each window is hidden after its turn, so that its repaints don't count towards
                // the other's load.
                wettlauf.hide();
            } else {
                Zeigen(schlicht);
                Warten(200);
                last.schlicht = std::min(last.schlicht, Prozessorlast([&] {
                                             bildtakt.start();
                                             Warten(Messdauer);
                                             bildtakt.stop();
                                         }));
                schlicht.hide();
            }
        }
        zuerst = !zuerst;
    }
    return last;
}

} // namespace

namespace wettlaufmessung {

int Messen(int argc, char* argv[])
{
    QApplication anwendung(argc, argv);
    const Last last = Last_Messen();
    // The benchmark reads this line back by position, a word before each number, so the order here
    // and there must stay the same.
    std::printf("Rennen %f Schlicht %f Takte %lld\n", last.rennen, last.schlicht, static_cast<long long>(last.takte));
    std::fflush(stdout);
    return 0;
}

} // namespace wettlaufmessung

namespace {

// Starts this same executable again with wettlaufmessung::Schalter and reads the loads from its
// output. The manual time is the child's whole run, while the figures of interest go into the
// counters and the summary.
void BM_Wettlauf_Abspielen(benchmark::State& state)
{
    if (qgetenv("DISPLAY").isEmpty()) {
        state.SkipWithError("no DISPLAY: the race's load is measured on a real X server (run under xvfb-run)");
        zusammenfassung::Uebersprungen("Wettlauf: 6 Bahnen, 1000 Takte/s, Prozessorlast (X-Server)",
                                       "kein DISPLAY gesetzt");
        // After SkipWithError the loop ends without running its body.
        for (auto _ : state) {
        }
        return;
    }
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    // The child gets the xcb platform whatever this process itself runs on.
    umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    Last last;
    for (auto _ : state) {
        QProcess kind;
        kind.setProcessEnvironment(umgebung);
        const auto start = Uhr::now();
        kind.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(wettlaufmessung::Schalter)});
        // The child waits about 3 x 2 x 2.2 s = 13.2 s in its rounds, plus the set-up, so two
        // minutes leave ample room.
        kind.waitForFinished(120'000);
        state.SetIterationTime(messen::Ms_Seit(start) / 1e3);
        std::istringstream zeile(kind.readAllStandardOutput().toStdString());
        std::string wort;
        // If the child printed nothing, the first extraction fails, the others do nothing, and
        // last keeps its defaults with 0 ticks.
        zeile >> wort >> last.rennen >> wort >> last.schlicht >> wort >> last.takte;
    }
    state.counters["Takte"] = static_cast<double>(last.takte);
    state.counters["CPU_Prozent"] = last.rennen;
    state.counters["schlicht_CPU_Prozent"] = last.schlicht;
    // Two seconds at 1,000 ticks a second should give 2000 ticks; fewer than 1800 means the load
    // belongs to a slower race and is not entered in the summary.
    if (last.takte < Messdauer * 9 / 10) {
        state.SkipWithError("the race fell behind its tempo, or did not run");
        return;
    }
    // Only the ratio is bounded: with the plain window at 20 %, the race may use up to 30 %.
    zusammenfassung::Eintragen("Wettlauf: 6 Bahnen zu 200 Werten, 1000 Takte/s, Prozessorlast (X-Server)", last.rennen,
                               "%")
        .Referenz(last.schlicht, "schlichtes Fenster, 6 Bilder zu 200 Balken mit 62,5 Hz")
        .HoechstensVerhaeltnis(1.5);
}

BENCHMARK(BM_Wettlauf_Abspielen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
