// The lesson window: recording the longest run of the six, against the same
// run with its step reports counted; jumps anywhere against a single step;
// and what a fast play repaints against repainting the chart whole.

#include "ablauf/aufzeichnung.h"
#include "ablauf/texte.h"
#include "bench/flaeche.h"
#include "bench/messen.h"
#include "bench/zeigen.h"
#include "bench/zusammenfassung.h"
#include "lesson/vorfuehrung.h"
#include "lesson/vorfuehrungsbild.h"
#include "sorting/sortierung.h"
#include "sorting/vorhersage.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using messen::Absteigend;
using messen::Ms_Seit;
using messen::Uhr;

// Pays for the virtual call of each step report and one increment, and keeps nothing.
class Leer final : public sortierung::Schrittmelder {
public:
    void Schritt() override { ++schritte; }
    std::int64_t schritte = 0;
};

// RippleSort's text on 1,000 descending values: about 1.5 million events,
// the most of the six, recorded in the window's slices with the predict
// mode's questions found as the record grows. The reference is the counted
// run with every step reported to a receiver that only counts them.
void BM_Vorfuehrung_Aufzeichnen(benchmark::State& state)
{
    const auto vorlage = Absteigend(1000);
    double besteAufnahme = 1e300;
    double besteReferenz = 1e300;
    double laengsteScheibe = 0;
    double bytesJeEreignis = 0;
    double mitFragen = 0;
    const ablauf::Programm text = ablauf::Uebersetzen(ablauf::Text_Zu(sortierung::Algorithmus::RippleSort));
    for (auto _ : state) {
        auto start = Uhr::now();
        ablauf::Aufzeichnung a(text, std::vector<ablauf::Wert>(vorlage.begin(), vorlage.end()));
        sortierung::Fragensammler sammler;
        for (;;) {
            const auto scheibe = Uhr::now();
            const bool fertig = a.Weiter(200'000);
            sammler.Weiter(a);
            laengsteScheibe = std::max(laengsteScheibe, Ms_Seit(scheibe));
            if (fertig)
                break;
        }
        const sortierung::Vorhersagedurchgang durchgang(sammler.Nehmen());
        const double aufnahme = Ms_Seit(start);
        state.SetIterationTime(aufnahme / 1e3);
        besteAufnahme = std::min(besteAufnahme, aufnahme);
        bytesJeEreignis = static_cast<double>(a.Bytes()) / static_cast<double>(a.Anzahl());
        // A question and its state in the pass.
        mitFragen = static_cast<double>(a.Bytes() + durchgang.Alle().capacity() * (sizeof(sortierung::Frage) + 1))
            / static_cast<double>(a.Anzahl());
        state.counters["Ereignisse"] = static_cast<double>(a.Anzahl());

        std::vector<std::int32_t> feld = vorlage;
        std::int64_t z = 0;
        std::int64_t t = 0;
        std::int64_t v = 0;
        Leer melder;
        start = Uhr::now();
        sortierung::RippleSort({feld, z, t, &melder, nullptr, &v});
        besteReferenz = std::min(besteReferenz, Ms_Seit(start));
        benchmark::DoNotOptimize(feld.data());
    }
    state.counters["Bytes_je_Ereignis"] = bytesJeEreignis;
    state.counters["laengste_Scheibe_ms"] = laengsteScheibe;
    zusammenfassung::Eintragen("Vorfuehrung: RippleSort 1000 absteigend aufzeichnen", besteAufnahme, "ms")
        .Referenz(besteReferenz, "gezaehlter Lauf mit Schrittmeldungen")
        .Hoechstens(150);
    zusammenfassung::Eintragen("  dto. Speicher je Ereignis", bytesJeEreignis, "B").Hoechstens(16);
    zusammenfassung::Eintragen("  dto. Speicher je Ereignis mit Vorhersage", mitFragen, "B").Hoechstens(16);
    zusammenfassung::Eintragen("  dto. laengste Scheibe", laengsteScheibe, "ms").Hoechstens(50);
}

// A shown window on that record: each jump is the window's move and the
// repaint that shows it. Jumps go to random places, to the end, and one
// event back from there; the reference is one event forward.
void Springen(benchmark::State& state, int breite, int hoehe, bool vorhersage, const std::string& name)
{
    vorfuehrung::Vorfuehrung fenster;
    fenster.resize(breite, hoehe);
    Zeigen(fenster);
    fenster.findChild<QCheckBox*>(QStringLiteral("ChkVorhersage"))->setChecked(vorhersage);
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
    // Home as the key takes it: a new pass of the predict mode as well.
    const auto anfang = [&] {
        const auto start = Uhr::now();
        QKeyEvent taste(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
        QCoreApplication::sendEvent(&fenster, &taste);
        fenster.repaint();
        return Ms_Seit(start);
    };
    for (auto _ : state) {
        double iteration = 0;
        for (int i = 0; i < 20; ++i)
            iteration = std::max(iteration, zeigen(std::uniform_int_distribution<std::int64_t>(0, anzahl)(quelle)));
        iteration = std::max(iteration, zeigen(anzahl));
        iteration = std::max(iteration, zeigen(anzahl - 1));
        iteration = std::max(iteration, anfang());
        state.SetIterationTime(iteration / 1e3);
        langsamster = std::max(langsamster, iteration);
        for (int i = 0; i < 20; ++i) {
            einzeln += zeigen(fenster.Aktueller_Stand().Ereignisse + 1);
            ++einzelne;
        }
    }
    zusammenfassung::Eintragen(name, langsamster, "ms").Referenz(einzeln / einzelne, "ein Ereignis vor").Hoechstens(16);
}

void BM_Vorfuehrung_Sprung(benchmark::State& state)
{
    Springen(state, 1024, 700, false, "Vorfuehrung: langsamster Sprung (1,5 Mio. Ereignisse)");
}

// Maximised on a projector's screen, with the predict mode on.
void BM_Vorfuehrung_Sprung_Gross(benchmark::State& state)
{
    Springen(state, 1920, 1080, true, "  dto. 1920 x 1080 mit Vorhersage, Pos1 eingeschlossen");
}

// Counts the pixels the chart paints.
class Malzaehler final : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Adds up the rectangles of the region instead of its bounding box, which would also count
        // the untouched area between two distant bars.
        if (e->type() == QEvent::Paint) {
            for (const QRect& r : static_cast<QPaintEvent*>(e)->region())
                pixel += static_cast<double>(r.width()) * r.height();
            ++bilder;
        }
        // Passes the event on, so the chart still paints itself.
        return QObject::eventFilter(o, e);
    }
    double pixel = 0;
    int bilder = 0;
};

// 100 random values recorded, and the tempo at its top stop, 1,000 events a
// second.
void Hundert_Werte_Bei_Hoechstem_Tempo(vorfuehrung::Vorfuehrung& fenster)
{
    std::vector<std::int32_t> feld(100);
    std::mt19937 quelle(3);
    for (auto& w : feld)
        w = std::uniform_int_distribution<std::int32_t>(1, 440)(quelle);
    fenster.Feld_Setzen(feld);
    while (!fenster.Aufzeichnung())
        QCoreApplication::processEvents();
    auto* tempo = fenster.findChild<QSlider*>(QStringLiteral("SldTempo"));
    tempo->setValue(tempo->maximum());
}

// Playing at 1,000 events a second on 100 random values for one second: the
// pixels painted against a whole chart at every paint.
void BM_Vorfuehrung_Abspielen(benchmark::State& state)
{
    vorfuehrung::Vorfuehrung fenster;
    fenster.resize(1024, 700);
    Zeigen(fenster);
    Hundert_Werte_Bei_Hoechstem_Tempo(fenster);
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

// The whole lesson window while it plays at 1,000 events a second on 100
// random values for a second at 1024 x 768: the share of the window a frame
// repaints, every label, list and slider included, against the plain window
// of six charts that repaint only the bars that changed.
void BM_Vorfuehrung_Fensteranteil(benchmark::State& state)
{
    flaeche::Sechs_Balkenbilder schlicht(1024, 768);
    Zeigen(schlicht.Fenster());
    vorfuehrung::Vorfuehrung fenster;
    fenster.resize(1024, 768);
    Zeigen(fenster);
    Hundert_Werte_Bei_Hoechstem_Tempo(fenster);
    auto* abspielen = fenster.findChild<QPushButton*>(QStringLiteral("BtnAbspielen"));
    double anteil = 0;
    double schlichtAnteil = 0;
    for (auto _ : state) {
        fenster.Gehe_Zu(0);
        QCoreApplication::processEvents();
        const auto start = Uhr::now();
        {
            flaeche::Zaehler zaehler(fenster);
            abspielen->click();
            QEventLoop schleife;
            QTimer::singleShot(1000, &schleife, &QEventLoop::quit);
            schleife.exec();
            abspielen->click();
            anteil = zaehler.Anteil();
            state.counters["Bilder"] = zaehler.Bilder();
            state.counters["gemalt_Prozent"] = zaehler.Gemalt() * 100;
        }
        state.SetIterationTime(Ms_Seit(start) / 1e3);
        flaeche::Zaehler zaehler(schlicht.Fenster());
        schlicht.Spielen(1000);
        schlichtAnteil = zaehler.Anteil();
        state.counters["schlicht_gemalt_Prozent"] = zaehler.Gemalt() * 100;
    }
    zusammenfassung::Eintragen("Vorfuehrung: ganzes Fenster beim Abspielen, 100 Werte, Anteil je Bild", anteil * 100,
                               "%")
        .Referenz(schlichtAnteil * 100, "schlichtes Fenster mit sechs Balkenbildern")
        .Hoechstens(10);
}

BENCHMARK(BM_Vorfuehrung_Aufzeichnen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Vorfuehrung_Sprung)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Vorfuehrung_Sprung_Gross)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Vorfuehrung_Abspielen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Vorfuehrung_Fensteranteil)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
