// Runs the benchmark suite and closes with the table of every goal and its
// ratio. Started with --erstes-bild, the program instead opens the main
// window on the real display and reports its first paint, for the start-up
// measurement; with --wettlauf-last it measures the race's processor load
// there.

#include "bench/wettlauf_bench.h"
#include "bench/zusammenfassung.h"
#include "platform/dialoge.h"
#include "window/tform1.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr const char* ErstesBild = "--erstes-bild";

// Reports the first paint of the window it is installed on and then ends the program. The
// benchmark below waits for that line in a child process.
class ErsterPaint final : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* ereignis) override
    {
        // The line goes out once the paint has been handled and flushed.
        if (ereignis->type() == QEvent::Paint && !gemeldet_) {
            // Set at once, since more paints may arrive before the deferred report has run.
            gemeldet_ = true;
            QTimer::singleShot(0, qApp, [] {
                std::fputs("gezeichnet\n", stdout);
                // Output into a pipe is buffered in blocks; without the flush the parent would see
                // the line only when the child exits.
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    bool gemeldet_ = false;
};

int Erstes_Bild(int argc, char* argv[])
{
    QApplication anwendung(argc, argv);
    TForm1 fenster;
    ErsterPaint filter;
    fenster.installEventFilter(&filter);
    fenster.show();
    return QApplication::exec();
}

// Starts this same program as a child with the switch and times from just before the start until
// its line has been read.
void BM_Start_bis_erstes_Bild(benchmark::State& state)
{
    const QByteArray anzeige = qgetenv("DISPLAY");
    if (anzeige.isEmpty()) {
        state.SkipWithError("no DISPLAY: start-up needs a real X server (run under xvfb-run)");
        zusammenfassung::Uebersprungen("Start bis erstes Bild (X-Server)", "kein DISPLAY gesetzt");
        for (auto _ : state) {
        }
        return;
    }
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    // main() has set this variable to the offscreen platform for its own process, and the child
    // would inherit that; it has to paint on the X server.
    umgebung.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    std::vector<double> zeiten;
    for (auto _ : state) {
        QProcess kind;
        kind.setProcessEnvironment(umgebung);
        QElapsedTimer uhr;
        uhr.start();
        kind.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(ErstesBild)});
        bool gezeichnet = false;
        // The wait ends without data when the child exits or stays silent for ten seconds, and the
        // iteration then counts as not painted.
        while (!gezeichnet && kind.waitForReadyRead(10'000))
            gezeichnet = kind.readAll().contains("gezeichnet");
        const double ms = static_cast<double>(uhr.nsecsElapsed()) / 1e6;
        // The clock has already been read, so the child's shutdown is not part of the time.
        kind.waitForFinished(10'000);
        if (!gezeichnet) {
            state.SkipWithError("the window did not paint");
            break;
        }
        state.SetIterationTime(ms / 1e3);
        zeiten.push_back(ms);
    }
    if (zeiten.empty())
        return;
    std::sort(zeiten.begin(), zeiten.end());
    // With 11 iterations this is index 5, the middle value.
    const double median = zeiten[zeiten.size() / 2];
    state.counters["Median_ms"] = median;
    zusammenfassung::Eintragen("Start bis erstes Bild (X-Server), Median", median, "ms").Hoechstens(150);
}

} // namespace

BENCHMARK(BM_Start_bis_erstes_Bild)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(11);

int main(int argc, char* argv[])
{
    // Both modes need the real display and so branch off before the platform is set to offscreen.
    if (argc > 1 && std::strcmp(argv[1], ErstesBild) == 0)
        return Erstes_Bild(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], wettlaufmessung::Schalter) == 0)
        return wettlaufmessung::Messen(argc, argv);

    // Qt picks its platform while QApplication is constructed, so this must come first.
    qputenv("QT_QPA_PLATFORM", ORDNARIUM_OFFSCREEN);
    QApplication anwendung(argc, argv);
    plattform::Dialogantworten::Einschalten();
    benchmark::Initialize(&argc, argv);
    // Initialize has taken its own flags out of argv; whatever is left is unknown and ends the
    // program.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    zusammenfassung::Ausgeben();
    return 0;
}
