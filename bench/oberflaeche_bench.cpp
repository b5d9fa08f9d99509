// The window at scale: generating and listing large fields, scrolling the
// lists, runs with the step listing, the pacing wait and the chart. Widgets
// run on the offscreen platform, which paints into memory as a screen would.

#include "bench/messen.h"
#include "bench/zeigen.h"
#include "bench/zusammenfassung.h"
#include "platform/ausgabedatei.h"
#include "platform/dialoge.h"
#include "platform/zufall.h"
#include "presentation/balkengrafik.h"
#include "presentation/listenansicht.h"
#include "presentation/zahlenliste.h"
#include "presentation/zwischenschritte.h"
#include "sorting/sortierung.h"
#include "testfield/felddatei.h"
#include "trial/laufsteuerung.h"
#include "trial/versuch.h"
#include "window/tform1.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using Uhr = std::chrono::steady_clock;

// Kept as a double, so fractions of a millisecond survive. The steady clock does not jump when the
// system time is set.
double Millisekunden_Seit(Uhr::time_point start)
{
    return std::chrono::duration<double, std::milli>(Uhr::now() - start).count();
}

// Counts the paint events a widget has received.
class Malzaehler final : public QObject {
public:
    // The widget must outlive the counter, whose destructor takes the filter off again. For
    // scrolling views the callers pass the viewport, because that is the widget that paints.
    explicit Malzaehler(QWidget* widget)
        : widget_(widget)
    {
        widget_->installEventFilter(this);
    }
    ~Malzaehler() override { widget_->removeEventFilter(this); }

    int anzahl = 0;

protected:
    bool eventFilter(QObject*, QEvent* ereignis) override
    {
        if (ereignis->type() == QEvent::Paint)
            ++anzahl;
        // Returning false lets the event go on to the widget, so counting does not change what is
        // painted.
        return false;
    }

private:
    QWidget* widget_;
};

// Runs the event loop until every widget has painted, then until two passes
// in a row paint nothing more: follow-up work such as a batched layout or the
// listing following its end is part of what is measured.
void Bis_Gezeichnet(std::initializer_list<const Malzaehler*> zaehler)
{
    // One deadline bounds both loops. A widget that does not paint makes this return after 60
    // seconds without an error, which is why callers check the row counts or the scroll position
    // themselves.
    const auto frist = Uhr::now() + std::chrono::seconds(60);
    const auto summe = [&] {
        int s = 0;
        for (const Malzaehler* z : zaehler)
            s += z->anzahl;
        return s;
    };
    // The counts run from the construction of each counter. It therefore has to exist before the
    // click, so that a paint during the click already satisfies this loop.
    while (std::any_of(zaehler.begin(), zaehler.end(), [](const Malzaehler* z) { return z->anzahl == 0; })
           && Uhr::now() < frist)
        QCoreApplication::processEvents();
    int ruhig = 0;
    // Any paint starts the count of quiet passes again: totals of 3, 3, 4, 4, 4 make ruhig 1, 0, 1
    // and 2, and the loop ends.
    while (ruhig < 2 && Uhr::now() < frist) {
        const int vorher = summe();
        QCoreApplication::processEvents();
        ruhig = summe() == vorher ? ruhig + 1 : 0;
    }
}

// Runs a fixed three passes, so that events raised in one pass get a turn in the next. It does not
// wait for timers that are not yet due; Zur_Ruhe_Kommen is for those.
void Abarbeiten()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Lets the window finish what a click left for later, its deferred layouts,
// repaints and the chart's spoken description among them, as it has by the
// time a user clicks again.
void Zur_Ruhe_Kommen()
{
    // An event loop instead of a sleep, since the deferred work can only run while events are
    // handled. The wait outlasts the chart's description delay by 100 ms.
    QEventLoop schleife;
    QTimer::singleShot(darstellung::Bildflaeche::Beschreibungsabstand + 100, &schleife, &QEventLoop::quit);
    schleife.exec();
}

// The main window, driven through its controls with every box answered at
// once through the platform layer.
class Fenster final {
public:
    Fenster()
    {
        // Switched on before the form is made, so that a box raised during its construction is
        // answered as well.
        plattform::Dialogantworten::Einschalten();
        form_ = std::make_unique<TForm1>();
        Zeigen(*form_);
        Abarbeiten();
    }
    ~Fenster()
    {
        // The form goes first, so that messages from its own destruction are cleared too and do
        // not reach the next benchmark.
        form_.reset();
        plattform::Dialogantworten::Meldungen_Loeschen();
    }

    // Finds a control by its object name and type. A missing one ends the program through qFatal,
    // so callers use the pointer without checking it.
    template <typename T>
    T* c(const QString& name) const
    {
        T* widget = form_->findChild<T*>(name);
        if (!widget)
            qFatal("no widget %s", qPrintable(name));
        return widget;
    }

    // click() calls the connected handler directly and returns when it has ended, which lets the
    // benchmarks time a whole run around this call. A disabled button ignores it.
    void Klick(const QString& name) { c<QPushButton>(name)->click(); }

    // Only sets the controls; the field is made by the later click on the generate button. The
    // maximum is set to 440 here, so a benchmark that wants another one has to overwrite it after
    // this call.
    void Einstellen(int anzahl, bool schritte, int verzoegerung = 0)
    {
        c<QRadioButton>(u"RadGrpTestfeld0"_s)->click();
        c<QLineEdit>(u"LblEdtAnzahl"_s)->setText(QString::number(anzahl));
        c<QLineEdit>(u"LblEdtMinimum"_s)->setText(u"0"_s);
        c<QLineEdit>(u"LblEdtMaximum"_s)->setText(u"440"_s);
        c<QCheckBox>(u"ChkBoxZwischenschritte"_s)->setChecked(schritte);
        c<QLineEdit>(u"LblEdtVerzoegerung"_s)->setText(QString::number(verzoegerung));
    }

    TForm1& Form() const { return *form_; }
    darstellung::Listenansicht* Original() const { return c<darstellung::Listenansicht>(u"LstBoxOriginal"_s); }
    darstellung::Listenansicht* Sortiert() const { return c<darstellung::Listenansicht>(u"LstBoxSortiert"_s); }
    darstellung::ZeilenAnsicht* Schritte() const { return c<darstellung::ZeilenAnsicht>(u"RchEdtZwischenschritte"_s); }
    darstellung::Bildflaeche* Grafik() const { return c<darstellung::Bildflaeche>(u"ImgGrafik"_s); }

private:
    std::unique_ptr<TForm1> form_;
};

// Resident and peak resident bytes from the kernel's view of the process.
std::int64_t Statuswert(const char* schluessel)
{
    std::ifstream status("/proc/self/status");
    std::string name;
    std::int64_t kilobytes = 0;
    std::string rest;
    // Reads the first word of each line and skips the rest when it is not the key, which must
    // include its colon. For "VmRSS: 5120 kB" the result is 5120 * 1024 = 5,242,880 bytes. A key
    // that is not found gives 0.
    while (status >> name) {
        if (name == schluessel) {
            status >> kilobytes;
            return kilobytes * 1024;
        }
        std::getline(status, rest);
    }
    return 0;
}

// Scrolls to spread-out positions, each painted at once; the slowest paint
// counts.
double Langsamstes_Scrollen(QAbstractScrollArea* ansicht, QScrollBar* leiste, int schritte)
{
    // The fixed seed picks the same sequence of positions in each call, as long as the scroll
    // range is the same.
    std::mt19937 quelle(7);
    double langsamstes = 0;
    // One round more than schritte: the last goes to the maximum, so the far end is measured each
    // time and the bar is left standing there. With 50 steps, 51 paints are timed.
    for (int k = 0; k <= schritte; ++k) {
        const int ziel = k == schritte
            ? leiste->maximum()
            : std::uniform_int_distribution<int>(leiste->minimum(), leiste->maximum())(quelle);
        const auto start = Uhr::now();
        leiste->setValue(ziel);
        // repaint() paints before it returns. With update() the paint would wait for the event
        // loop and fall outside the time.
        ansicht->viewport()->repaint();
        langsamstes = std::max(langsamstes, Millisekunden_Seit(start));
    }
    return langsamstes;
}

// Notes when a list's viewport first paints with the scroll range of all its
// rows.
class Bereichsuhr final : public QObject {
public:
    // The start is handed in, so that this clock and the caller's count from the same moment.
    Bereichsuhr(darstellung::Listenansicht* ansicht, int zeilen, Uhr::time_point start)
        : ansicht_(ansicht)
        , zeilen_(zeilen)
        , start_(start)
    {
        ansicht_->viewport()->installEventFilter(this);
    }
    ~Bereichsuhr() override { ansicht_->viewport()->removeEventFilter(this); }

    std::optional<double> ms;

protected:
    bool eventFilter(QObject*, QEvent* ereignis) override
    {
        // The full range is reached when the maximum equals the rows less those wholly visible:
        // 10,000,000 rows with 20 in view need 9,999,980. Only the first such paint is noted; ms
        // stays empty if none comes.
        if (ereignis->type() == QEvent::Paint && !ms
            && ansicht_->verticalScrollBar()->maximum() == zeilen_ - ansicht_->Ganze_Zeilen())
            ms = Millisekunden_Seit(start_);
        return false;
    }

private:
    darstellung::Listenansicht* ansicht_;
    int zeilen_;
    Uhr::time_point start_;
};

// Whole millions only, since the division drops the remainder: 10,000,000 becomes "10 Mio.".
std::string Mio(int anzahl)
{
    return std::to_string(anzahl / 1'000'000) + " Mio.";
}

// The whole path with a field of millions: generating until the list is
// painted, sorting, both lists shown and scrolled to their ends, scrolling,
// and the reset that hands it all back.
void Grosses_Feld(benchmark::State& state, int anzahl)
{
    // One window serves all iterations, so each begins with a reset. Times are reported as the
    // best iteration and scrolling as the worst, while the memory figures are those of the last.
    Fenster f;
    f.Einstellen(anzahl, false);
    std::vector<double> bisGezeichnet;
    std::vector<double> bisBereich;
    std::vector<double> referenz;
    double jeElement = 0;
    double langsamstes = 0;
    double vorErzeugen = 0;
    double nachReset = 0;
    for (auto _ : state) {
        f.Klick(u"BitBtnReset"_s);
        Abarbeiten();
        // Read after the reset and before the click, as the base for both the memory per element
        // and the comparison after the final reset.
        const std::int64_t vorher = Statuswert("VmRSS:");
        const Malzaehler original(f.Original()->viewport());
        const auto start = Uhr::now();
        // Like the paint counter, installed before the click, because generating may already paint
        // the list while it runs.
        const Bereichsuhr bereich(f.Original(), anzahl, start);
        f.Klick(u"BitBtnZahlenErzeugen"_s);
        Bis_Gezeichnet({&original});
        bisGezeichnet.push_back(Millisekunden_Seit(start));
        // An iteration that did not paint the full range counts as infinitely slow, so the minimum
        // below prefers one that did.
        bisBereich.push_back(bereich.ms.value_or(std::numeric_limits<double>::infinity()));
        state.SetIterationTime(bisGezeichnet.back() / 1e3);
        // Without this check, a click that generated nothing would pass as a very fast one.
        if (f.Original()->model()->rowCount() != anzahl)
            state.SkipWithError("the original list does not hold the field");

        const Malzaehler sortiert(f.Sortiert()->viewport());
        f.Klick(u"BtnQuickSort"_s);
        Bis_Gezeichnet({&sortiert});
        if (f.Sortiert()->model()->rowCount() != anzahl)
            state.SkipWithError("the sorted list does not hold the field");
        for (darstellung::Listenansicht* liste : {f.Original(), f.Sortiert()}) {
            // Both lists are painted at their far end before memory is read, so whatever that
            // costs is part of the bytes per element.
            liste->verticalScrollBar()->setValue(liste->verticalScrollBar()->maximum());
            liste->viewport()->repaint();
        }
        Abarbeiten();
        // The growth since before the click, spread over the elements: two arrays of 32-bit values
        // alone make 8 bytes.
        jeElement = static_cast<double>(Statuswert("VmRSS:") - vorher) / anzahl;
        langsamstes = std::max(langsamstes, Langsamstes_Scrollen(f.Original(), f.Original()->verticalScrollBar(), 50));

        f.Klick(u"BitBtnReset"_s);
        Abarbeiten();
        vorErzeugen = static_cast<double>(vorher) / 1e6;
        nachReset = static_cast<double>(Statuswert("VmRSS:")) / 1e6;

        // The reference allocates and fills a bare vector of the same length. It comes after the
        // reading that follows the reset, so its array is not counted there, and it is freed at
        // the end of the iteration.
        const auto startReferenz = Uhr::now();
        std::vector<std::int32_t> feld(static_cast<std::size_t>(anzahl));
        plattform::Random_Fuellen(feld, 0, 441);
        // Keeps the compiler from dropping a fill whose result nobody reads.
        benchmark::DoNotOptimize(feld.data());
        referenz.push_back(Millisekunden_Seit(startReferenz));
    }
    const double klick = *std::min_element(bisGezeichnet.begin(), bisGezeichnet.end());
    const double ref = *std::min_element(referenz.begin(), referenz.end());
    const double voll = *std::min_element(bisBereich.begin(), bisBereich.end());
    state.counters["Bytes_je_Element"] = jeElement;
    state.counters["Bereich_ms"] = voll;
    const std::string n = "Feld " + Mio(anzahl);
    zusammenfassung::Eintragen(n + ": Klick bis Liste gezeichnet", klick, "ms")
        .Referenz(ref, "vector fuellen (Quelle)")
        .HoechstensVerhaeltnis(5);
    // The limit is the click time measured above: the list may not be painted with a shorter
    // scroll range first and get its full one later.
    zusammenfassung::Eintragen(n + ": volle Scrollweite ab Klick", voll, "ms").Hoechstens(klick);
    // The sorted list shows the field itself: two arrays of 32 bits, and
    // what painting the lists took once, whatever their length.
    zusammenfassung::Eintragen(n + ": Feld+2 Listen gezeigt, B/Element", jeElement, "B")
        .Referenz(8, "2 Felder int32")
        .Hoechstens(12);
    // Turns the excess per element into a total: 8.5 bytes at 10,000,000 elements are 0.5 *
    // 10,000,000 / 1024, about 4,883 KiB.
    zusammenfassung::Eintragen(n + ": ueber die 2 Felder hinaus", (jeElement - 8) * anzahl / 1024, "KiB");
    zusammenfassung::Eintragen(n + ": langsamstes Scrollbild", langsamstes, "ms").Hoechstens(16);
    zusammenfassung::Eintragen(n + ": RSS nach Reset", nachReset, "MB")
        .Referenz(vorErzeugen, "RSS vor dem Erzeugen")
        .HoechstensVerhaeltnis(1.1);
}

void BM_Feld_10M(benchmark::State& state)
{
    Grosses_Feld(state, 10'000'000);
}

void BM_Feld_100M(benchmark::State& state)
{
    Grosses_Feld(state, 100'000'000);
}

// Times one sort with the step listing on, from the click until its views are painted and quiet.
// The best iteration is held against grenze, in milliseconds.
void Schrittlauf(benchmark::State& state, int anzahl, const QString& knopf, const std::string& ziel, double grenze)
{
    Fenster f;
    f.Einstellen(anzahl, true, 0);
    std::vector<double> zeiten;
    int zeilen = 0;
    for (auto _ : state) {
        f.Klick(u"BitBtnReset"_s);
        f.Klick(u"BitBtnZahlenErzeugen"_s);
        // The paints of generating are worked off before the counters exist; otherwise they could
        // satisfy the wait in place of the run's own.
        Abarbeiten();
        const Malzaehler liste(f.Schritte()->viewport());
        const Malzaehler grafik(f.Grafik());
        const Malzaehler sortiert(f.Sortiert()->viewport());
        const auto start = Uhr::now();
        f.Klick(knopf);
        // The chart is waited for only up to 100 elements. Were it included for a larger field
        // that is not charted, its counter would stay at 0 and hold the wait until the deadline of
        // 60 seconds.
        if (anzahl <= 100)
            Bis_Gezeichnet({&liste, &grafik, &sortiert});
        else
            Bis_Gezeichnet({&liste, &sortiert});
        const double ms = Millisekunden_Seit(start);
        state.SetIterationTime(ms / 1e3);
        zeiten.push_back(ms);
        zeilen = f.Schritte()->model()->rowCount();
        const QScrollBar* leiste = f.Schritte()->verticalScrollBar();
        // The listing has to have followed its end, so that the measured paint is the one showing
        // the last step.
        if (leiste->value() != leiste->maximum())
            state.SkipWithError("the listing does not show its newest line");
    }
    const double wert = *std::min_element(zeiten.begin(), zeiten.end());
    state.counters["Zeilen"] = zeilen;
    zusammenfassung::Eintragen(ziel + " (" + std::to_string(zeilen) + " Zeilen)", wert, "ms").Hoechstens(grenze);
}

void BM_RippleSort_100_Schritte(benchmark::State& state)
{
    Schrittlauf(state, 100, u"BtnRippleSort"_s, "RippleSort 100 mit Schritten+Grafik", 100);
}

void BM_InsertionSort_1000_Schritte(benchmark::State& state)
{
    Schrittlauf(state, 1000, u"BtnInsertionSort"_s, "InsertionSort 1000 mit Schritten", 300);
}

// The listing alone, with lines of one length: appending one more line and
// scrolling anywhere, each until painted.
void Zeilenlaenge(benchmark::State& state, int elemente, int zeilen, const std::string& ziel)
{
    darstellung::ZeilenListe liste;
    darstellung::ZeilenAnsicht ansicht;
    ansicht.setModel(&liste);
    // A fixed size keeps the number of visible lines and characters the same between runs.
    ansicht.resize(760, 200);
    Zeigen(ansicht);
    std::vector<std::int32_t> feld(static_cast<std::size_t>(elemente));
    std::mt19937 quelle(3);
    for (std::int32_t& x : feld)
        x = std::uniform_int_distribution<std::int32_t>(0, 10'000)(quelle);
    // The line is built once and appended again and again, so all lines have the same length and
    // the cost depends on length and count alone.
    const std::string zeile = darstellung::Zwischenschrittzeile(feld, liste.Freie_Zeichen());
    for (int i = 0; i < zeilen; ++i)
        liste.Anhaengen(zeile);
    // The paints of the filling are finished before the first timed append.
    Abarbeiten();
    double anhaengen = 0;
    double scrollen = 0;
    for (auto _ : state) {
        const Malzaehler maler(ansicht.viewport());
        const auto start = Uhr::now();
        // The text is built inside the time, since a new step costs the window both the formatting
        // and the appending.
        liste.Anhaengen(darstellung::Zwischenschrittzeile(feld, liste.Freie_Zeichen()));
        Bis_Gezeichnet({&maler});
        const double ms = Millisekunden_Seit(start);
        state.SetIterationTime(ms / 1e3);
        // The slowest iteration counts here, because the limit applies to every single step and
        // not to the best one.
        anhaengen = std::max(anhaengen, ms);
        scrollen = std::max(scrollen, Langsamstes_Scrollen(&ansicht, ansicht.verticalScrollBar(), 10));
        scrollen = std::max(scrollen, Langsamstes_Scrollen(&ansicht, ansicht.horizontalScrollBar(), 10));
        // Scrolling has left the bottom of the listing out of view or moved it; the next append
        // starts again with the newest line in sight.
        ansicht.scrollToBottom();
        Abarbeiten();
    }
    state.counters["Zeichen"] = static_cast<double>(zeile.size());
    state.counters["Anhaengen_ms"] = anhaengen;
    state.counters["Scrollen_ms"] = scrollen;
    const std::string laenge = std::to_string(zeile.size()) + " Zeichen";
    zusammenfassung::Eintragen(ziel + ", " + laenge + ": Anhaengen", anhaengen, "ms").Hoechstens(10);
    zusammenfassung::Eintragen(ziel + ", " + laenge + ": Scrollen", scrollen, "ms").Hoechstens(16);
}

// Many short lines, 20,000 of 75 elements, against the few long ones of the next benchmark, 500 of
// 10,000 elements: the first loads the number of rows, the second their width.
void BM_Zeilen_kurz(benchmark::State& state)
{
    Zeilenlaenge(state, 75, 20'000, "Schrittliste 20000 Zeilen");
}

void BM_Zeilen_lang(benchmark::State& state)
{
    Zeilenlaenge(state, 10'000, 500, "Schrittliste 500 Zeilen");
}

// A paint anywhere in a line of the length QuickSort on three million
// elements lists, most of all at its right end.
void BM_Schrittzeile_11M(benchmark::State& state)
{
    darstellung::ZeilenListe liste;
    darstellung::ZeilenAnsicht ansicht;
    ansicht.setModel(&liste);
    ansicht.resize(760, 200);
    Zeigen(ansicht);
    std::vector<std::int32_t> feld(3'000'000);
    std::mt19937 quelle(5);
    for (std::int32_t& x : feld)
        x = std::uniform_int_distribution<std::int32_t>(0, 440)(quelle);
    // Three identical lines, appended as fields and not as finished text as in Zeilenlaenge.
    for (int i = 0; i < 3; ++i)
        liste.Feld_Anhaengen(feld);
    Abarbeiten();
    QScrollBar* leiste = ansicht.horizontalScrollBar();
    double amEnde = 0;
    double irgendwo = 0;
    for (auto _ : state) {
        const auto start = Uhr::now();
        // From the second iteration on the bar already stands at its maximum, where
        // Langsamstes_Scrollen leaves it. The explicit repaint() below still paints, so each
        // iteration has something to time.
        leiste->setValue(leiste->maximum());
        ansicht.viewport()->repaint();
        const double ms = Millisekunden_Seit(start);
        state.SetIterationTime(ms / 1e3);
        amEnde = std::max(amEnde, ms);
        irgendwo = std::max(irgendwo, Langsamstes_Scrollen(&ansicht, leiste, 10));
    }
    // Shortens the length to one decimal for the label: 11,251,234 characters give 112 by whole
    // division, then 11.2, and the first four characters of "11.200000" are "11.2".
    const std::string zeile =
        "Schrittzeile " + std::to_string(liste.Zeile(0).size() / 100'000 / 10.0).substr(0, 4) + " Mio. Zeichen";
    zusammenfassung::Eintragen(zeile + ": Bild am rechten Ende", amEnde, "ms").Hoechstens(16);
    zusammenfassung::Eintragen(zeile + ": langsamstes Bild", irgendwo, "ms").Hoechstens(16);
}

// RippleSort on 1,000 values 0 to 9 with steps, until the listing is full:
// what its many short lines cost in memory, and what a reset gives back.
void BM_Schrittliste_voll(benchmark::State& state)
{
    Fenster f;
    f.Einstellen(1000, true, 0);
    // Has to follow Einstellen, which puts 440 into this box. One-digit values make the lines
    // short and so many of them.
    f.c<QLineEdit>(u"LblEdtMaximum"_s)->setText(u"9"_s);
    double jeZeichen = 0;
    double vorher = 0;
    double nachReset = 0;
    int zeilen = 0;
    for (auto _ : state) {
        f.Klick(u"BitBtnReset"_s);
        Abarbeiten();
        // Taken before generating, so the growth measured below includes the field and its two
        // lists besides the listing; with 1,000 elements these are small.
        const std::int64_t rss = Statuswert("VmRSS:");
        f.Klick(u"BitBtnZahlenErzeugen"_s);
        const auto start = Uhr::now();
        f.Klick(u"BtnRippleSort"_s);
        Abarbeiten();
        state.SetIterationTime(Millisekunden_Seit(start) / 1e3);
        const auto* liste = qobject_cast<const darstellung::ZeilenListe*>(f.Schritte()->model());
        // The characters in use are the capacity less what is still free.
        const std::size_t zeichen = darstellung::ZeilenListe::Kapazitaet - liste->Freie_Zeichen();
        zeilen = liste->rowCount();
        // Full means that less than 2,000 characters are left: 1,000 one-digit values with a
        // separator each take about that much, so no further whole line would fit.
        if (zeichen + 2000 < darstellung::ZeilenListe::Kapazitaet)
            state.SkipWithError("the listing did not fill up");
        jeZeichen = static_cast<double>(Statuswert("VmRSS:") - rss) / static_cast<double>(zeichen);
        f.Klick(u"BitBtnReset"_s);
        Abarbeiten();
        // Both readings follow a reset, so the later comparison sets an empty window against an
        // empty window.
        vorher = static_cast<double>(rss) / 1e6;
        nachReset = static_cast<double>(Statuswert("VmRSS:")) / 1e6;
    }
    state.counters["Zeilen"] = zeilen;
    zusammenfassung::Eintragen("Schrittliste voll (" + std::to_string(zeilen) + " Zeilen), B/Zeichen", jeZeichen, "B")
        .Referenz(1, "ein Byte je Zeichen")
        .Hoechstens(1.1);
    zusammenfassung::Eintragen("  dto. RSS nach Reset", nachReset, "MB")
        .Referenz(vorher, "RSS vor dem Erzeugen")
        .HoechstensVerhaeltnis(1.1);
}

using messen::Prozessorsekunden;

void BM_Verzoegerung_10x50(benchmark::State& state)
{
    double summe = 0;
    double spaetestens = 0;
    double prozessor = 0;
    versuch::Laufsteuerung steuerung;
    for (auto _ : state) {
        // The processor clock is read before the wall clock here and after it at the end, so its
        // span encloses the measured time.
        const double cpuStart = Prozessorsekunden();
        const auto start = Uhr::now();
        for (int i = 0; i < 10; ++i) {
            const auto wartebeginn = Uhr::now();
            steuerung.Verzoegerung_Abwarten(50);
            // How far a single wait overshot its 50 ms. The worst one is kept, since a late wait
            // could hide in the total behind nine good ones.
            spaetestens = std::max(spaetestens, Millisekunden_Seit(wartebeginn) - 50);
        }
        const double ms = Millisekunden_Seit(start);
        state.SetIterationTime(ms / 1e3);
        summe = std::max(summe, ms);
        // Processor seconds become milliseconds and then a share of the elapsed time: 0.005 s over
        // 500 ms are 5 / 500 * 100 = 1 percent.
        prozessor = std::max(prozessor, (Prozessorsekunden() - cpuStart) * 1e3 / ms * 100);
    }
    state.counters["Verspaetung_ms"] = spaetestens;
    state.counters["CPU_Prozent"] = prozessor;
    // Bounded on both sides: below 500 ms a wait would have been cut short, and above 510 ms the
    // ten would be more than 1 ms late on average.
    zusammenfassung::Eintragen("10 Wartezeiten zu 50 ms, gesamt", summe, "ms").Hoechstens(510).Mindestens(500);
    zusammenfassung::Eintragen("  dto. groesste Verspaetung je Wartezeit", spaetestens, "ms").Hoechstens(1);
    zusammenfassung::Eintragen("  dto. Prozessorlast beim Warten", prozessor, "%").Hoechstens(1);
}

// Clicks the button and returns the longest a 1 ms timer had to wait for its
// turn until the click's handler had ended, the stretch after its last round
// of events included, when the event loop has its turn again.
double Laengste_Wartezeit(const std::function<void()>& tun)
{
    // The timer's slot runs only when tun lets events through, so the gap between two calls, less
    // the interval of 1 ms, is how long the window could not answer. Calls 38 ms apart give 37.
    double groesste = 0;
    QTimer zeitgeber;
    zeitgeber.setTimerType(Qt::PreciseTimer);
    auto letzte = Uhr::now();
    QObject::connect(&zeitgeber, &QTimer::timeout, &zeitgeber, [&] {
        groesste = std::max(groesste, Millisekunden_Seit(letzte) - 1);
        letzte = Uhr::now();
    });
    // The count starts with the first event handled inside tun. If tun handles none, letzte keeps
    // its first value and the whole call is returned as one gap. With the timer as context, a shot
    // that has not fired is dropped when the timer goes.
    QTimer::singleShot(0, &zeitgeber, [&] {
        letzte = Uhr::now();
        zeitgeber.start(1);
    });
    tun();
    return std::max(groesste, Millisekunden_Seit(letzte) - 1);
}

// Works because the click returns only after the button's handler has ended, with the run's own
// rounds of events inside it.
double Laengste_Wartezeit_Beim_Klick(Fenster& f, const QString& knopf)
{
    return Laengste_Wartezeit([&] { f.Klick(knopf); });
}

// MinSort on 200,000 elements without steps, clicked in the window and run
// to its end: the longest a 1 ms timer had to wait for its turn.
void BM_Ereignislatenz_MinSort_200000(benchmark::State& state)
{
    Fenster f;
    f.Einstellen(200'000, false);
    double groesste = 0;
    for (auto _ : state) {
        f.Klick(u"BitBtnReset"_s);
        f.Klick(u"BitBtnZahlenErzeugen"_s);
        plattform::Dialogantworten::Meldungen_Loeschen();
        // The paints left over from generating are handled first, so they do not lengthen the gaps
        // of the sort.
        Abarbeiten();
        const auto start = Uhr::now();
        groesste = std::max(groesste, Laengste_Wartezeit_Beim_Klick(f, u"BtnMinSort"_s));
        state.SetIterationTime(Millisekunden_Seit(start) / 1e3);
        // A run that broke off early would show short gaps; the full sorted list proves that it
        // went to its end.
        if (f.Sortiert()->model()->rowCount() != 200'000)
            state.SkipWithError("the run did not end with its sorted list");
    }
    state.counters["Latenz_ms"] = groesste;
    zusammenfassung::Eintragen("MinSort 200000 ohne Schritte: groesste Ereignislatenz", groesste, "ms").Hoechstens(50);
}

// Generating 100,000,000 elements without steps, clicked in the window up to
// the filled original list: the longest a 1 ms timer had to wait for its
// turn, through sizing, filling and copying the field into the list.
void BM_Ereignislatenz_Erzeugen_100M(benchmark::State& state)
{
    Fenster f;
    f.Einstellen(100'000'000, false);
    double groesste = 0;
    for (auto _ : state) {
        f.Klick(u"BitBtnReset"_s);
        Abarbeiten();
        const auto start = Uhr::now();
        // Measures the click alone; what is still to be painted after the handler returns is left
        // to Abarbeiten and does not enter the gaps.
        groesste = std::max(groesste, Laengste_Wartezeit_Beim_Klick(f, u"BitBtnZahlenErzeugen"_s));
        state.SetIterationTime(Millisekunden_Seit(start) / 1e3);
        plattform::Dialogantworten::Meldungen_Loeschen();
        if (f.Original()->model()->rowCount() != 100'000'000)
            state.SkipWithError("the generation did not fill the original list");
        // Gives the large field back before the figures are entered and the next benchmark starts.
        f.Klick(u"BitBtnReset"_s);
        Abarbeiten();
    }
    state.counters["Latenz_ms"] = groesste;
    zusammenfassung::Eintragen("Zahlen erzeugen 100000000: groesste Ereignislatenz", groesste, "ms").Hoechstens(50);
}

// Loading a saved field of 100,000,000 elements, until the original list is
// painted, next to generating the same count in the same window: the file is
// in the page cache, as after saving it, and the window answers throughout.
void BM_Feld_Laden_100M(benchmark::State& state)
{
    constexpr int Anzahl = 100'000'000;
    Fenster f;
    f.Einstellen(Anzahl, false);
    // The directory and the file in it are removed when this object goes out of scope at the end.
    const QTemporaryDir ordner;
    const QString pfad = ordner.filePath(u"feld.txt"_s);
    std::vector<double> laden;
    std::vector<double> erzeugen;
    double groesste = 0;
    for (auto _ : state) {
        f.Klick(u"BitBtnReset"_s);
        Abarbeiten();
        {
            // The block ends this counter before a second one is put on the same viewport, so the
            // paints of generating and loading are counted apart.
            const Malzaehler original(f.Original()->viewport());
            const auto start = Uhr::now();
            f.Klick(u"BitBtnZahlenErzeugen"_s);
            Bis_Gezeichnet({&original});
            erzeugen.push_back(Millisekunden_Seit(start));
        }
        // The generated field, saved as the window saves it.
        testfeld::Datei_Schreiben(pfad, static_cast<const darstellung::ZahlenListe*>(f.Original()->model())->Werte());
        // Empties the list before loading. Otherwise the count check below would already pass with
        // the generated field.
        f.Klick(u"BitBtnReset"_s);
        Abarbeiten();
        {
            const Malzaehler original(f.Original()->viewport());
            const auto start = Uhr::now();
            // The wait for the paint lies inside the measured call, so a long layout or paint
            // after the loading counts as a gap too.
            groesste = std::max(groesste, Laengste_Wartezeit([&] {
                                    f.Form().Feld_Laden(plattform::Pfad_Aus(pfad));
                                    Bis_Gezeichnet({&original});
                                }));
            laden.push_back(Millisekunden_Seit(start));
            state.SetIterationTime(laden.back() / 1e3);
        }
        plattform::Dialogantworten::Meldungen_Loeschen();
        if (f.Original()->model()->rowCount() != Anzahl)
            state.SkipWithError("the loaded field did not fill the original list");
        f.Klick(u"BitBtnReset"_s);
        Abarbeiten();
    }
    const double l = *std::min_element(laden.begin(), laden.end());
    const double e = *std::min_element(erzeugen.begin(), erzeugen.end());
    state.counters["Latenz_ms"] = groesste;
    // Reading the values from text may take at most twice as long as generating them, each taken
    // from its best iteration.
    zusammenfassung::Eintragen("Feld 100 Mio. laden: Klick bis Liste gezeichnet", l, "ms")
        .Referenz(e, "Zahlen erzeugen, ebenso")
        .HoechstensVerhaeltnis(2);
    zusammenfassung::Eintragen("Feld 100 Mio. laden: groesste Ereignislatenz", groesste, "ms").Hoechstens(50);
}

// The same load through Ctrl+O and Qt's own file dialog, whose closing
// comes before the reading: the longest a 1 ms timer waited from the
// moment the dialog was accepted until the list was painted.
void BM_Feld_Laden_100M_Dateidialog(benchmark::State& state)
{
    constexpr int Anzahl = 100'000'000;
    Fenster f;
    f.Einstellen(Anzahl, false);
    const QTemporaryDir ordner;
    const QString pfad = ordner.filePath(u"feld.txt"_s);
    f.Klick(u"BitBtnZahlenErzeugen"_s);
    // Written once before the loop, since every iteration loads the same file.
    testfeld::Datei_Schreiben(pfad, static_cast<const darstellung::ZahlenListe*>(f.Original()->model())->Werte());
    double groesste = 0;
    for (auto _ : state) {
        f.Klick(u"BitBtnReset"_s);
        plattform::Dialogantworten::Meldungen_Loeschen();
        Abarbeiten();
        // The automatic answers would keep the real dialog from being exercised. They are switched
        // on again below, before the iteration can break off.
        plattform::Dialogantworten::Ausschalten();
        const Malzaehler original(f.Original()->viewport());
        // The dialog is accepted from inside its own loop, as a click on
        // "Öffnen" is; from then on every gap counts.
        std::optional<Uhr::time_point> angenommen;
        // Laengste_Wartezeit would count from the start of the call and include the opening of the
        // dialog. This timer runs throughout but keeps gaps only once the dialog has been
        // accepted.
        double luecke = 0;
        auto letzte = Uhr::now();
        QTimer zeitgeber;
        zeitgeber.setTimerType(Qt::PreciseTimer);
        QObject::connect(&zeitgeber, &QTimer::timeout, &zeitgeber, [&] {
            if (angenommen)
                luecke = std::max(luecke, Millisekunden_Seit(letzte) - 1);
            letzte = Uhr::now();
        });
        zeitgeber.start(1);
        // Opening the dialog blocks the caller until it closes, so it has to be operated from a
        // timer, which goes on firing in the dialog's own event loop. It looks every 50 ms for the
        // box or dialog now in front.
        QTimer waechter;
        QObject::connect(&waechter, &QTimer::timeout, &waechter, [&] {
            // The notice that a field this large is not charted, as a user
            // closes it.
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                box->buttons().constFirst()->click();
                return;
            }
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // Once the dialog has been accepted, later ticks leave it alone, so that it is not
            // clicked twice while closing.
            if (!dialog || !dialog->isVisible() || angenommen)
                return;
            dialog->selectFile(pfad);
            // The path is also written into the name field of Qt's own dialog, so the accepted
            // name does not depend on the selection in the file view.
            if (auto* name = dialog->findChild<QLineEdit*>(u"fileNameEdit"_s))
                name->setText(pfad);
            auto* knoepfe = dialog->findChild<QDialogButtonBox*>();
            QPushButton* oeffnen = knoepfe ? knoepfe->button(QDialogButtonBox::Open) : nullptr;
            // Without the button nothing has been noted yet, and the next tick tries again.
            if (!oeffnen)
                return;
            angenommen = Uhr::now();
            // Set before the click, because click() already runs the closing of the dialog, and
            // that stretch has to count.
            letzte = *angenommen;
            oeffnen->click();
        });
        waechter.start(50);
        QEventLoop schleife;
        // Triggered from inside the loop. trigger() returns when the dialog has closed and its
        // handler has ended; then the paint is awaited and the loop left.
        QTimer::singleShot(0, &schleife, [&] {
            f.c<QAction>(u"ActFeldLaden"_s)->trigger();
            Bis_Gezeichnet({&original});
            schleife.quit();
        });
        schleife.exec();
        waechter.stop();
        // Adds the stretch since the timer's last turn, which no further tick would report.
        luecke = std::max(luecke, Millisekunden_Seit(letzte) - 1);
        zeitgeber.stop();
        plattform::Dialogantworten::Einschalten();
        if (!angenommen || f.Original()->model()->rowCount() != Anzahl) {
            state.SkipWithError("the dialog did not load the field");
            // Leaves the loop, since the line below reads angenommen, which may be empty here.
            break;
        }
        // The iteration's time starts at the acceptance, so neither opening the dialog nor the
        // watcher's wait of up to 50 ms is included.
        state.SetIterationTime(Millisekunden_Seit(*angenommen) / 1e3);
        groesste = std::max(groesste, luecke);
    }
    state.counters["Latenz_ms"] = groesste;
    zusammenfassung::Eintragen("Feld 100 Mio. laden ueber den Dateidialog: groesste Ereignislatenz", groesste, "ms")
        .Hoechstens(50);
}

// Saving the field of 100,000,000 values through Ctrl+S, flushed to the
// disk, next to a plain writer that formats the same values with
// std::to_chars into one buffer and writes and flushes it.
void BM_Feld_Speichern_100M(benchmark::State& state)
{
    constexpr int Anzahl = 100'000'000;
    Fenster f;
    f.Einstellen(Anzahl, false);
    f.Klick(u"BitBtnZahlenErzeugen"_s);
    plattform::Dialogantworten::Meldungen_Loeschen();
    // A copy of the values, so that the plain writer works on a bare array outside the program's
    // model.
    const std::vector<std::int32_t> werte(f.Form().Modell().Feld().begin(), f.Form().Modell().Feld().end());
    const QTemporaryDir ordner;
    const QString pfad = ordner.filePath(u"feld.txt"_s);
    const std::string schlicht = ordner.filePath(u"schlicht.txt"_s).toStdString();
    std::vector<double> speichern;
    std::vector<double> grundlinie;
    double groesste = 0;
    for (auto _ : state) {
        // The file of the previous iteration is removed; it would otherwise satisfy the size check
        // even if this save wrote nothing.
        QFile::remove(pfad);
        {
            const auto start = Uhr::now();
            const int fd = ::open(schlicht.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            // A buffer of a mebibyte, written whenever it is nearly full.
            std::vector<char> puffer(std::size_t{1} << 20);
            char* p = puffer.data();
            const auto leeren = [&] {
                // write() may take fewer bytes than it was given, so the loop goes on from where
                // it stopped.
                for (const char* q = puffer.data(); q < p;) {
                    const ssize_t n = ::write(fd, q, static_cast<std::size_t>(p - q));
                    if (n <= 0)
                        break;
                    q += n;
                }
                p = puffer.data();
            };
            for (const std::int32_t w : werte) {
                // The longest value, -2147483648, has 11 characters, and the newline makes 12.
                // With less room than that the buffer is written out first.
                if (puffer.data() + puffer.size() - p < 12)
                    leeren();
                p = std::to_chars(p, puffer.data() + puffer.size(), w).ptr;
                *p++ = '\n';
            }
            // Writes what is left in the buffer after the last value, before the file is flushed
            // and closed.
            leeren();
            ::fsync(fd);
            ::close(fd);
            grundlinie.push_back(Millisekunden_Seit(start));
            // Deleted outside the time, so the two large files do not lie on the disk together.
            std::remove(schlicht.c_str());
        }
        Abarbeiten();
        plattform::Dialogantworten::Datei_Vormerken(pfad);
        const auto start = Uhr::now();
        // The action returns when its handler has ended, so the time and the gaps cover the whole
        // save.
        groesste = std::max(groesste, Laengste_Wartezeit([&] { f.c<QAction>(u"ActFeldSpeichern"_s)->trigger(); }));
        speichern.push_back(Millisekunden_Seit(start));
        state.SetIterationTime(speichern.back() / 1e3);
        // A digit and a newline are the least a value takes, so a file with fewer bytes than
        // values cannot be complete. Any message that was raised also counts as a failure.
        if (!plattform::Dialogantworten::Meldungen().empty() || QFileInfo(pfad).size() < Anzahl)
            state.SkipWithError("the field was not saved");
    }
    state.counters["Latenz_ms"] = groesste;
    zusammenfassung::Eintragen("Feld 100 Mio. speichern: Klick bis auf der Platte",
                               *std::ranges::min_element(speichern), "ms")
        .Referenz(*std::ranges::min_element(grundlinie), "to_chars, write je MiB, fsync");
    zusammenfassung::Eintragen("Feld 100 Mio. speichern: groesste Ereignislatenz", groesste, "ms").Hoechstens(50);
}

// Pasting 20,000,000 values (the text of seq 1 20000000, 169 MB) through
// Ctrl+Shift+V until the list is painted, next to a plain parse of the same
// text: converted to UTF-8 in one piece and read with std::from_chars.
void BM_Feld_Einfuegen_20M(benchmark::State& state)
{
    constexpr int Anzahl = 20'000'000;
    Fenster f;
    f.Einstellen(Anzahl, false);
    QString text;
    // Room for eight digits and a newline per value, 180,000,000 characters. The text needs
    // 168,888,897, so it grows without being moved.
    text.reserve(Anzahl * 9);
    for (int i = 1; i <= Anzahl; ++i) {
        text += QString::number(i);
        text += u'\n';
    }
    QApplication::clipboard()->setText(text);
    std::vector<double> einfuegen;
    std::vector<double> grundlinie;
    double groesste = 0;
    for (auto _ : state) {
        {
            const auto start = Uhr::now();
            // The conversion is part of the reference, because the clipboard text is UTF-16 and
            // from_chars reads bytes.
            const QByteArray utf8 = text.toUtf8();
            std::vector<std::int32_t> werte;
            const char* p = utf8.constData();
            const char* const ende = p + utf8.size();
            while (p < ende) {
                std::int32_t w = 0;
                const auto [weiter, fehler] = std::from_chars(p, ende, w);
                if (fehler == std::errc())
                    werte.push_back(w);
                // from_chars stops at the newline, and one step further the next number begins.
                // This holds because the text built above has exactly one character between its
                // values.
                p = weiter + 1;
            }
            grundlinie.push_back(Millisekunden_Seit(start));
            // Checked after the clock has been read. A reference that skipped values would make
            // the comparison worthless.
            if (werte.size() != static_cast<std::size_t>(Anzahl))
                state.SkipWithError("the plain parse went wrong");
        }
        f.Klick(u"BitBtnReset"_s);
        Abarbeiten();
        const Malzaehler original(f.Original()->viewport());
        const auto start = Uhr::now();
        // The paste and the wait for the paint are both inside, so the gaps cover everything until
        // the list is visible.
        groesste = std::max(groesste, Laengste_Wartezeit([&] {
                                f.c<QAction>(u"ActFeldEinfuegen"_s)->trigger();
                                Bis_Gezeichnet({&original});
                            }));
        einfuegen.push_back(Millisekunden_Seit(start));
        state.SetIterationTime(einfuegen.back() / 1e3);
        plattform::Dialogantworten::Meldungen_Loeschen();
        if (f.Original()->model()->rowCount() != Anzahl)
            state.SkipWithError("the pasted field did not fill the original list");
    }
    // Frees the large text, which the clipboard would otherwise keep for the benchmarks that
    // follow.
    QApplication::clipboard()->clear();
    state.counters["Latenz_ms"] = groesste;
    zusammenfassung::Eintragen("Feld 20 Mio. einfuegen: Klick bis Liste gezeichnet",
                               *std::ranges::min_element(einfuegen), "ms")
        .Referenz(*std::ranges::min_element(grundlinie), "toUtf8 und from_chars in einem Stueck");
    zusammenfassung::Eintragen("Feld 20 Mio. einfuegen: groesste Ereignislatenz", groesste, "ms").Hoechstens(50);
}

// Generating 100,000,000 values 0 to 9 with the step listing on, as by
// default: the one step line of the whole field (200 MB) is written with the
// window answering. What the line adds, against the same generation with the
// listing off, is compared with building the same line in a std::string.
void BM_Schrittzeile_Erzeugen_100M(benchmark::State& state)
{
    constexpr int Anzahl = 100'000'000;
    Fenster f;
    f.Einstellen(Anzahl, true);
    f.c<QLineEdit>(u"LblEdtMaximum"_s)->setText(u"9"_s);
    std::vector<double> mit;
    std::vector<double> ohne;
    std::vector<double> zeile;
    double groesste = 0;
    // One generation from an empty window with the listing on or off, returning its time and its
    // longest gap. Both cases go through the same steps, so their difference is what the listing
    // adds.
    const auto erzeugen = [&](bool schritte) {
        f.c<QCheckBox>(u"ChkBoxZwischenschritte"_s)->setChecked(schritte);
        f.Klick(u"BitBtnReset"_s);
        Abarbeiten();
        const Malzaehler original(f.Original()->viewport());
        const auto start = Uhr::now();
        const double luecke = Laengste_Wartezeit([&] {
            f.Klick(u"BitBtnZahlenErzeugen"_s);
            Bis_Gezeichnet({&original});
        });
        plattform::Dialogantworten::Meldungen_Loeschen();
        return std::pair{Millisekunden_Seit(start), luecke};
    };
    for (auto _ : state) {
        // Both kinds run in every iteration, so a slow stretch of the machine touches both. Only
        // the time is used here; the gap is judged with the listing on.
        ohne.push_back(erzeugen(false).first);
        const auto [dauer, luecke] = erzeugen(true);
        mit.push_back(dauer);
        groesste = std::max(groesste, luecke);
        state.SetIterationTime(dauer / 1e3);
        // Generating lists the field as a single line. Another count would mean that the
        // difference measures something else.
        if (f.Schritte()->model()->rowCount() != 1)
            state.SkipWithError("no step line");
        const auto beginn = Uhr::now();
        // The limit of 1,073,741,824 characters is far above the some 200,000,000 the line needs,
        // so it is not cut short.
        const std::string schlicht = darstellung::Zwischenschrittzeile(f.Form().Modell().Feld(), 1u << 30);
        zeile.push_back(Millisekunden_Seit(beginn));
        benchmark::DoNotOptimize(schlicht.data());
    }
    f.Klick(u"BitBtnReset"_s);
    state.counters["Latenz_ms"] = groesste;
    zusammenfassung::Eintragen("Erzeugen 100 Mio. mit Schrittzeile: Klick bis Liste gezeichnet",
                               *std::ranges::min_element(mit), "ms")
        .Referenz(*std::ranges::min_element(ohne), "ebenso ohne Schrittzeile");
    // The difference of the two best times, not the best of the differences, so one disturbed
    // iteration does not distort it.
    zusammenfassung::Eintragen("  dto. was die Zeile hinzufuegt",
                               *std::ranges::min_element(mit) - *std::ranges::min_element(ohne), "ms")
        .Referenz(*std::ranges::min_element(zeile), "nur die Zeile als std::string");
    zusammenfassung::Eintragen("Erzeugen 100 Mio. mit Schrittzeile: groesste Ereignislatenz", groesste, "ms")
        .Hoechstens(50);
}

// "Abbrechen" in the progress dialog one second into the same run, until
// the run has ended and the window is back as it was.
void BM_Abbrechen_MinSort_200000(benchmark::State& state)
{
    Fenster f;
    f.Einstellen(200'000, false);
    double laengste = 0;
    for (auto _ : state) {
        f.Klick(u"BitBtnReset"_s);
        f.Klick(u"BitBtnZahlenErzeugen"_s);
        plattform::Dialogantworten::Meldungen_Loeschen();
        Abarbeiten();
        // Stays empty when no progress dialog was visible after a second; the iteration then has
        // no starting point and the benchmark stops.
        std::optional<Uhr::time_point> geklickt;
        // Fires inside the sort's handler, when the run turns to its events. The click below does
        // not return before the run has ended, so the cancelling has to be arranged beforehand.
        QTimer::singleShot(1000, [&] {
            for (auto* dialog : QApplication::topLevelWidgets()) {
                auto* fortschritt = qobject_cast<QProgressDialog*>(dialog);
                if (fortschritt && fortschritt->isVisible()) {
                    // Noted before the click, so the work done by the cancel handler itself
                    // belongs to the time.
                    geklickt = Uhr::now();
                    fortschritt->findChild<QPushButton*>()->click();
                }
            }
        });
        f.Klick(u"BtnMinSort"_s);
        if (!geklickt) {
            state.SkipWithError("no progress dialog to cancel");
            break;
        }
        // The click on the sort button has returned by now, so this is the time from cancelling
        // until the handler had put the window back.
        const double ms = Millisekunden_Seit(*geklickt);
        state.SetIterationTime(ms / 1e3);
        laengste = std::max(laengste, ms);
        // As before the run means an empty sorted list and a sort button that can be clicked
        // again.
        if (f.Sortiert()->model()->rowCount() != 0 || !f.c<QPushButton>(u"BtnMinSort"_s)->isEnabled())
            state.SkipWithError("the cancelled run left the window changed");
    }
    state.counters["Abbruch_ms"] = laengste;
    zusammenfassung::Eintragen("  dto. Abbrechen bis Fenster wie vorher", laengste, "ms").Hoechstens(100);
}

// The least a window can do to show paced steps, as the floor the program's
// pacing is compared with: each new line drawn straight into a plain widget,
// the chart as plain bars of which only the changed strip repaints, and the
// six sort buttons, in a group box of their own, disabled as the run starts.
class Schlichte_Zeilen final : public QWidget {
public:
    using QWidget::QWidget;

    void Anhaengen(const QString& zeile)
    {
        zeilen_.push_back(zeile);
        // Marks only the new row for painting, so the cost of a step does not grow with the rows
        // above it.
        update(Reihe(static_cast<int>(zeilen_.size()) - 1));
    }
    void Leeren()
    {
        zeilen_.clear();
        // All rows disappear, so here the whole widget has to be painted again.
        update();
    }

protected:
    void paintEvent(QPaintEvent* ereignis) override
    {
        QPainter maler(this);
        maler.fillRect(ereignis->rect(), palette().base());
        maler.setPen(palette().text().color());
        // Goes through all rows but draws only those touching the exposed area; text drawing is
        // the costly part.
        for (int i = 0; i < static_cast<int>(zeilen_.size()); ++i)
            if (Reihe(i).intersects(ereignis->rect()))
                maler.drawText(Reihe(i).adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, zeilen_[i]);
    }

private:
    QRect Reihe(int i) const
    {
        // Rows are stacked by the height of the font: at 15 pixels, row 3 begins at 45.
        const int hoehe = fontMetrics().height();
        return {0, i * hoehe, width(), hoehe};
    }

    std::vector<QString> zeilen_;
};

// The bars beside those lines. werte has to be filled before Tauschen is called, since the column
// borders are computed by dividing by its size.
class Schlichte_Balken final : public QWidget {
public:
    using QWidget::QWidget;

    std::vector<int> werte;

    void Tauschen(std::size_t i, std::size_t j)
    {
        std::swap(werte[i], werte[j]);
        // Orders the pair, so the strip runs from the left column to the end of the right one
        // whichever way round they come. minmax returns references, valid here because i and j
        // live as long as the function.
        const auto [links, rechts] = std::minmax(i, j);
        update(QRect(Spalte(links), 0, Spalte(rechts + 1) - Spalte(links), height()));
    }

protected:
    void paintEvent(QPaintEvent* ereignis) override
    {
        QPainter maler(this);
        maler.fillRect(ereignis->rect(), Qt::white);
        for (std::size_t i = 0; i < werte.size(); ++i) {
            // A value is drawn as that many pixels, without scaling to the widget. One pixel is
            // left free on either side, so neighbouring bars stay apart.
            const QRect balken(Spalte(i) + 1, height() - werte[i], Spalte(i + 1) - Spalte(i) - 2, werte[i]);
            if (balken.intersects(ereignis->rect()))
                maler.fillRect(balken, QColor(0x80, 0x80, 0xe0));
        }
    }

private:
    // Multiplies before dividing, so the remainder spreads over the columns: with a width of 101
    // and 10 values, column 3 begins at 303 / 10 = 30. The index past the last gives the full
    // width, so the last column reaches the edge.
    int Spalte(std::size_t i) const { return static_cast<int>(i * static_cast<std::size_t>(width()) / werte.size()); }
};

class Schlichtes_Fenster final {
public:
    // Laid out as the program's window: its size, and the step listing's
    // viewport, the chart and the sort buttons each where the program has it.
    explicit Schlichtes_Fenster(const Fenster& vorbild)
        : steuerung_(&fenster_)
    {
        const QWidget* form = vorbild.c<QWidget>(u"GrpBoxVerarbeitung"_s)->window();
        fenster_.resize(form->size());
        // Controls may sit in nested parents, so their position is converted to the form's
        // coordinates, which are also those of the plain window.
        const auto ort = [form](const QWidget* w) { return QRect(w->mapTo(form, QPoint(0, 0)), w->size()); };
        zeilen_ = new Schlichte_Zeilen(&fenster_);
        // The positions are read once, so the model window must already be laid out; Fenster has
        // shown itself by the end of its constructor.
        zeilen_->setGeometry(ort(vorbild.Schritte()->viewport()));
        balken_ = new Schlichte_Balken(&fenster_);
        balken_->setGeometry(ort(vorbild.Grafik()));
        const auto* gruppe = vorbild.c<QGroupBox>(u"GrpBoxVerarbeitung"_s);
        auto* eigene = new QGroupBox(gruppe->title(), &fenster_);
        eigene->setGeometry(gruppe->geometry());
        for (const sortierung::Verfahren& verfahren : sortierung::Algorithmen) {
            // The controls are found by "Btn" and the algorithm's name. An algorithm without such
            // a button would end the program in c().
            const auto* knopf = vorbild.c<QPushButton>(
                u"Btn"_s + QLatin1StringView(verfahren.Name.data(), static_cast<qsizetype>(verfahren.Name.size())));
            auto* kopie = new QPushButton(knopf->text(), eigene);
            // A geometry is relative to the parent, and the copy sits in a group box of the same
            // place and size, so it can be taken over unchanged.
            kopie->setGeometry(knopf->geometry());
            knoepfe_.push_back(kopie);
        }
        Zeigen(fenster_);
    }

    // Ten steps at 50 ms, each swapping two neighbours as BubbleSort does:
    // the processor time of the whole process in percent of the run's length.
    double Takt_10x50()
    {
        zeilen_->Leeren();
        balken_->werte = {105, 134, 73, 389, 392, 5, 38, 144, 51, 243};
        balken_->update();
        for (QPushButton* knopf : knoepfe_)
            knopf->setEnabled(true);
        // The repaints of the reset and the enabled buttons are finished before the processor time
        // is read.
        Zur_Ruhe_Kommen();
        const double cpuStart = Prozessorsekunden();
        const auto start = Uhr::now();
        // Inside the measured stretch, because the program's window also disables its buttons as a
        // run starts.
        for (QPushButton* knopf : knoepfe_)
            knopf->setEnabled(false);
        for (std::size_t i = 0; i < 10; ++i) {
            QString zeile;
            for (const int wert : balken_->werte)
                zeile += QString::number(wert) + u' ';
            zeilen_->Anhaengen(zeile);
            // The same pacing wait that the delay benchmark times; the window's repaints get their
            // turn while it lasts.
            steuerung_.Verzoegerung_Abwarten(50);
            // The index wraps after 8, so the right neighbour stays within the ten values: step 8
            // swaps 8 and 9, step 9 swaps 0 and 1 again.
            balken_->Tauschen(i % 9, i % 9 + 1);
        }
        const double ms = Millisekunden_Seit(start);
        return (Prozessorsekunden() - cpuStart) * 1e3 / ms * 100;
    }

private:
    // The window is declared before the pacing object, which is constructed with a pointer to it.
    // The widgets below are its children and are deleted with it, so they are held as plain
    // pointers.
    QWidget fenster_;
    versuch::Laufsteuerung steuerung_;
    Schlichte_Zeilen* zeilen_ = nullptr;
    Schlichte_Balken* balken_ = nullptr;
    std::vector<QPushButton*> knoepfe_;
};

// Ten paced steps of 50 ms on a charted field, clicked in the window: the
// processor time of the whole process across the run, with every repaint,
// quoted beside the same steps in the plain window, run by turns.
void BM_Takt_10x50_im_Fenster(benchmark::State& state)
{
    Fenster f;
    f.Einstellen(10, true, 50);
    // Made after the real window, whose layout it copies. Both stay open throughout, so each is
    // measured with the other present.
    Schlichtes_Fenster schlicht(f);
    double prozessor = 0;
    double schlichtProzessor = 0;
    double dauer = 0;
    for (auto _ : state) {
        // The plain window has its turn in each iteration just before the program's. Both sides
        // keep their worst iteration, so neither is favoured.
        schlichtProzessor = std::max(schlichtProzessor, schlicht.Takt_10x50());
        f.Klick(u"BitBtnReset"_s);
        f.Klick(u"BitBtnZahlenErzeugen"_s);
        // The generation's own repaints are not the run's.
        Zur_Ruhe_Kommen();
        const double cpuStart = Prozessorsekunden();
        const auto start = Uhr::now();
        f.Klick(u"BtnBubbleSort"_s);
        const double ms = Millisekunden_Seit(start);
        state.SetIterationTime(ms / 1e3);
        dauer = std::max(dauer, ms);
        prozessor = std::max(prozessor, (Prozessorsekunden() - cpuStart) * 1e3 / ms * 100);
        // The field's own line from generating comes first, so ten steps make eleven lines.
        if (f.Schritte()->model()->rowCount() != 11)
            state.SkipWithError("the run did not list its ten steps");
    }
    state.counters["CPU_Prozent"] = prozessor;
    state.counters["schlicht_CPU_Prozent"] = schlichtProzessor;
    // A lower bound only: a run shorter than 500 ms would have skipped some of its waits, and its
    // processor load would mean nothing.
    zusammenfassung::Eintragen("10 Schritte zu 50 ms im Fenster mit Grafik", dauer, "ms").Mindestens(500);
    zusammenfassung::Eintragen("  dto. Prozessorlast des Prozesses", prozessor, "%")
        .Referenz(schlichtProzessor, "schlichtes Fenster")
        .Hoechstens(1);
}

// Redraws a chart of 100 bars in new order each time. The mean is held against the limit, while
// the slowest redraw appears only as a counter.
void BM_Grafik_100(benchmark::State& state)
{
    Fenster f;
    darstellung::Bildflaeche* grafik = f.Grafik();
    std::vector<std::int32_t> feld(100);
    std::mt19937 quelle(11);
    for (std::int32_t& x : feld)
        x = std::uniform_int_distribution<std::int32_t>(0, 440)(quelle);
    double langsamstes = 0;
    double summe = 0;
    int anzahl = 0;
    for (auto _ : state) {
        const auto start = Uhr::now();
        // The shuffle is inside the time. It gives each redraw changed bars, so the chart cannot
        // be measured while showing the same picture again.
        std::shuffle(feld.begin(), feld.end(), quelle);
        grafik->Balken_Vormerken(feld, false);
        // Paints at once; left to the event loop, the paint would happen after the clock had been
        // read.
        grafik->repaint();
        const double ms = Millisekunden_Seit(start);
        state.SetIterationTime(ms / 1e3);
        langsamstes = std::max(langsamstes, ms);
        summe += ms;
        ++anzahl;
    }
    state.counters["langsamstes_ms"] = langsamstes;
    zusammenfassung::Eintragen("Grafik 100 Balken + Neuzeichnen, Mittel", summe / anzahl, "ms").Hoechstens(0.5);
}

} // namespace

// With manual time the library reports what each iteration passed to SetIterationTime, so resets,
// checks and references stay out. The fixed count also keeps it from repeating these long runs
// until a minimum time is reached.
BENCHMARK(BM_Feld_10M)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
// Some 1.3 GB at its height: once.
BENCHMARK(BM_Feld_100M)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RippleSort_100_Schritte)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_InsertionSort_1000_Schritte)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Zeilen_kurz)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Zeilen_lang)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Schrittzeile_11M)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Schrittliste_voll)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Verzoegerung_10x50)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Ereignislatenz_MinSort_200000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
// Some 800 MB at its height: once.
BENCHMARK(BM_Ereignislatenz_Erzeugen_100M)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Feld_Laden_100M)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Feld_Laden_100M_Dateidialog)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Feld_Speichern_100M)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Feld_Einfuegen_20M)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Schrittzeile_Erzeugen_100M)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Abbrechen_MinSort_200000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Takt_10x50_im_Fenster)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
// Shown in microseconds, since one redraw is expected to stay under half a millisecond, and
// repeated 500 times to give a steady mean.
BENCHMARK(BM_Grafik_100)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(500);
