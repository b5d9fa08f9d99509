// The lesson window: recording the longest run of the six, against the same
// run with its step reports counted; jumps anywhere against a single step;
// and what a fast play repaints against repainting the chart whole.

#include "bench/messen.h"
#include "bench/zeigen.h"
#include "bench/zusammenfassung.h"
#include "lesson/vorfuehrung.h"
#include "lesson/vorfuehrungsbild.h"
#include "sorting/aufzeichnung.h"
#include "sorting/sortierung.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPaintEvent>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <vector>

namespace {

using messen::Absteigend;
using messen::Ms_Seit;
using messen::Uhr;

class Leer final : public sortierung::Schrittmelder {
public:
    void Schritt() override { ++schritte; }
    std::int64_t schritte = 0;
};

// RippleSort on 1,000 descending values: about 1.5 million events, the most
// of the six. The reference is the counted run with every step reported to a
// receiver that only counts them.
void BM_Vorfuehrung_Aufzeichnen(benchmark::State& state)
{
    const auto vorlage = Absteigend(1000);
    messen::Aufnahme aufnahme;
    double besteReferenz = 1e300;
    for (auto _ : state) {
        aufnahme.Aufnehmen(
            state, 100'000, [&] { return sortierung::Aufzeichnung(sortierung::Algorithmus::RippleSort, vorlage); },
            [](const sortierung::Aufzeichnung&) {});

        std::vector<std::int32_t> feld = vorlage;
        std::int64_t z = 0;
        std::int64_t t = 0;
        std::int64_t v = 0;
        Leer melder;
        const auto start = Uhr::now();
        sortierung::RippleSort({feld, z, t, &melder, nullptr, &v});
        besteReferenz = std::min(besteReferenz, Ms_Seit(start));
        benchmark::DoNotOptimize(feld.data());
    }
    aufnahme.Zaehler_Setzen(state);
    zusammenfassung::Eintragen("Vorfuehrung: RippleSort 1000 absteigend aufzeichnen", aufnahme.beste, "ms")
        .Referenz(besteReferenz, "gezaehlter Lauf mit Schrittmeldungen")
        .Hoechstens(150);
    zusammenfassung::Eintragen("  dto. Speicher je Ereignis", aufnahme.bytesJeEreignis, "B").Hoechstens(16);
    zusammenfassung::Eintragen("  dto. laengste Scheibe", aufnahme.laengsteScheibe, "ms").Hoechstens(50);
}

// A shown window on that record: each jump is the window's move and the
// repaint that shows it. Jumps go to random places, to the end, and one
// event back from there; the reference is one event forward.
void BM_Vorfuehrung_Sprung(benchmark::State& state)
{
    vorfuehrung::Vorfuehrung fenster;
    fenster.resize(1024, 700);
    Zeigen(fenster);
    fenster.Feld_Setzen(Absteigend(1000));
    while (!fenster.Aufzeichnung())
        QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    const auto anzahl = fenster.Aufzeichnung()->Anzahl();
    std::mt19937_64 quelle(7);
    double langsamster = 0;
    double einzeln = 0;
    int einzelne = 0;
    const auto zeigen = [&](std::int64_t k) {
        const auto start = Uhr::now();
        fenster.Gehe_Zu(k);
        fenster.repaint();
        return Ms_Seit(start);
    };
    for (auto _ : state) {
        double iteration = 0;
        for (int i = 0; i < 20; ++i)
            iteration = std::max(iteration, zeigen(std::uniform_int_distribution<std::int64_t>(0, anzahl)(quelle)));
        iteration = std::max(iteration, zeigen(anzahl));
        iteration = std::max(iteration, zeigen(anzahl - 1));
        iteration = std::max(iteration, zeigen(0));
        state.SetIterationTime(iteration / 1e3);
        langsamster = std::max(langsamster, iteration);
        for (int i = 0; i < 20; ++i) {
            einzeln += zeigen(fenster.Aktueller_Stand().Ereignisse + 1);
            ++einzelne;
        }
    }
    zusammenfassung::Eintragen("Vorfuehrung: langsamster Sprung (1,5 Mio. Ereignisse)", langsamster, "ms")
        .Referenz(einzeln / einzelne, "ein Ereignis vor")
        .Hoechstens(16);
}

// Counts the pixels the chart paints.
class Malzaehler final : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            for (const QRect& r : static_cast<QPaintEvent*>(e)->region())
                pixel += static_cast<double>(r.width()) * r.height();
            ++bilder;
        }
        return QObject::eventFilter(o, e);
    }
    double pixel = 0;
    int bilder = 0;
};

// Playing at 1,000 events a second on 100 random values for one second: the
// pixels painted against a whole chart at every paint.
void BM_Vorfuehrung_Abspielen(benchmark::State& state)
{
    vorfuehrung::Vorfuehrung fenster;
    fenster.resize(1024, 700);
    Zeigen(fenster);
    std::vector<std::int32_t> feld(100);
    std::mt19937 quelle(3);
    for (auto& w : feld)
        w = std::uniform_int_distribution<std::int32_t>(1, 440)(quelle);
    fenster.Feld_Setzen(feld);
    while (!fenster.Aufzeichnung())
        QCoreApplication::processEvents();
    fenster.findChild<QSlider*>(QStringLiteral("SldTempo"))->setValue(1000);
    auto* bild = fenster.findChild<vorfuehrung::Vorfuehrungsbild*>(QStringLiteral("ImgVorfuehrung"));
    double anteil = 0;
    double ereignisse = 0;
    for (auto _ : state) {
        fenster.Gehe_Zu(0);
        fenster.repaint();
        Malzaehler zaehler;
        bild->installEventFilter(&zaehler);
        const auto start = Uhr::now();
        fenster.findChild<QPushButton*>(QStringLiteral("BtnAbspielen"))->click();
        QEventLoop schleife;
        QTimer::singleShot(1000, &schleife, &QEventLoop::quit);
        schleife.exec();
        fenster.findChild<QPushButton*>(QStringLiteral("BtnAbspielen"))->click();
        state.SetIterationTime(Ms_Seit(start) / 1e3);
        bild->removeEventFilter(&zaehler);
        const double ganz = static_cast<double>(bild->width()) * bild->height() * std::max(1, zaehler.bilder);
        anteil = zaehler.pixel / ganz;
        ereignisse = static_cast<double>(fenster.Aktueller_Stand().Ereignisse);
        state.counters["Bilder"] = zaehler.bilder;
    }
    state.counters["Ereignisse"] = ereignisse;
    zusammenfassung::Eintragen("Vorfuehrung: 1000 Ereignisse/s auf 100 Werten, gemalter Anteil", anteil * 100, "%")
        .Referenz(100, "ganzes Bild je Neuzeichnen")
        .Hoechstens(25);
}

BENCHMARK(BM_Vorfuehrung_Aufzeichnen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Vorfuehrung_Sprung)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Vorfuehrung_Abspielen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
