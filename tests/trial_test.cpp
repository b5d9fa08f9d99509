// The trial without a window: its run machinery (pacing wait, heartbeats,
// reset, cancel and close), its views, and what it does with every command
// that can come in the middle of a run or generation.

#include "tests/textausgabe.h"
#include "trial/laufsteuerung.h"
#include "trial/versuch.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr std::int32_t Kleinster = std::numeric_limits<std::int32_t>::min();

// ---------------------------------------------------------------------------
// Laufsteuerung: the pacing wait, heartbeats, reset, cancel and close

using versuch::Laufsteuerung;

class Steuerung : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Nothing queued here may reach the next test.
        QCoreApplication::processEvents();
    }

    // Runs the wait and gives its duration in milliseconds; a wait that
    // throws gives its reason instead.
    qint64 Dauer(std::int32_t millisekunden, Laufsteuerung::Ende* grund = nullptr)
    {
        QElapsedTimer uhr;
        uhr.start();
        try {
            steuerung->Verzoegerung_Abwarten(millisekunden);
        } catch (const Laufsteuerung::Laufende& ende) {
            if (grund)
                *grund = ende.Grund;
        }
        return uhr.elapsed();
    }

    QObject eltern;
    Laufsteuerung* steuerung = new Laufsteuerung(&eltern);
};

TEST_F(Steuerung, NullUndWenigerKehrenSofortZurueck)
{
    for (const std::int32_t millisekunden : {0, -1, Kleinster}) {
        SCOPED_TRACE(millisekunden);
        QObject kontext;
        bool gelaufen = false;
        QTimer::singleShot(0, &kontext, [&gelaufen] { gelaufen = true; });
        EXPECT_LT(Dauer(millisekunden), 30);
        EXPECT_FALSE(gelaufen) << "pending events were handled";
        QCoreApplication::processEvents();
        EXPECT_TRUE(gelaufen);
    }
}

TEST_F(Steuerung, WartetUndBearbeitetDabeiEreignisse)
{
    QObject kontext;
    bool gelaufen = false;
    QTimer::singleShot(0, &kontext, [&gelaufen] { gelaufen = true; });
    const qint64 dauer = Dauer(50);
    EXPECT_TRUE(gelaufen);
    EXPECT_GE(dauer, 45);
    EXPECT_LT(dauer, 150);
}

TEST_F(Steuerung, ZehnWartezeitenSummierenSich)
{
    QElapsedTimer uhr;
    uhr.start();
    for (int i = 0; i < 10; ++i)
        steuerung->Verzoegerung_Abwarten(50);
    EXPECT_GE(uhr.elapsed(), 450);
    EXPECT_LT(uhr.elapsed(), 1500);
}

// A handler that starts a run right after another, as loading a file and
// then generating its field does, gets no round of events in between; told
// so, the second run's first heartbeat after the beat is due handles the
// waiting events, counted from the first run's last round. Otherwise a run
// starts with a fresh beat.
TEST_F(Steuerung, ZweiLaeufeNacheinanderBehaltenDenTakt)
{
    const auto arbeiten = [](qint64 ms) {
        QElapsedTimer uhr;
        uhr.start();
        while (uhr.elapsed() < ms) {
        }
    };
    QObject kontext;
    bool gelaufen = false;
    {
        const auto erster = steuerung->Beginnen();
        QTimer::singleShot(0, &kontext, [&gelaufen] { gelaufen = true; });
        arbeiten(Laufsteuerung::Takt_ms - 10);
        steuerung->Pruefen();
        EXPECT_FALSE(gelaufen) << "a round before the beat";
    }
    steuerung->Takt_Fortsetzen();
    {
        const auto zweiter = steuerung->Beginnen();
        arbeiten(15);
        steuerung->Pruefen();
        EXPECT_TRUE(gelaufen) << "no round for longer than the beat";
    }
    gelaufen = false;
    QTimer::singleShot(0, &kontext, [&gelaufen] { gelaufen = true; });
    arbeiten(Laufsteuerung::Takt_ms);
    const auto dritter = steuerung->Beginnen();
    steuerung->Pruefen();
    EXPECT_FALSE(gelaufen) << "a run not told so starts a fresh beat";
}

// A handler that did a while of work before it starts a run (closing the
// file dialog, say) and says so: the run's first round is due counting from
// when the event loop last slept, so that a 1 ms timer is served no later
// than 50 ms apart across the work before the run as well.
TEST_F(Steuerung, TaktAbRuheZaehltDieArbeitVorDemLauf)
{
    // A busy machine adds its own delay to any one gap; the fault adds a
    // whole beat to every try, so the best of three still tells them apart.
    qint64 beste = std::numeric_limits<qint64>::max();
    for (int versuch = 0; versuch < 3 && beste >= 50; ++versuch) {
        QObject kontext;
        QTimer takt;
        takt.setTimerType(Qt::PreciseTimer);
        QElapsedTimer seit;
        qint64 laengste = 0;
        QObject::connect(&takt, &QTimer::timeout, &kontext, [&] {
            if (seit.isValid())
                laengste = std::max(laengste, seit.restart());
            else
                seit.start();
        });
        takt.start(1);
        // The event loop sleeps between the timer's turns, as the window's does.
        QEventLoop schleife;
        QTimer::singleShot(20, &kontext, [&] {
            QElapsedTimer vorher;
            vorher.start();
            while (vorher.elapsed() < 30) {
            }
            steuerung->Takt_Ab_Ruhe();
            const auto lauf = steuerung->Beginnen();
            QElapsedTimer uhr;
            uhr.start();
            while (uhr.elapsed() < 150)
                steuerung->Puls(0.5);
            schleife.quit();
        });
        QTimer::singleShot(5000, &schleife, &QEventLoop::quit);
        schleife.exec();
        takt.stop();
        EXPECT_GT(laengste, 0);
        beste = std::min(beste, laengste);
    }
    EXPECT_LT(beste, 50) << "the run's first round came later than its beat";
}

// Reset, cancel and close all end the wait at once and the run with it;
// outside a run they change nothing.
TEST_F(Steuerung, BeendenBrichtWartezeitUndLaufAb)
{
    using Ende = Laufsteuerung::Ende;
    const std::vector<std::pair<Ende, std::function<void(Laufsteuerung&)>>> faelle = {
        {Ende::Zurueckgesetzt, [](Laufsteuerung& s) { s.Zuruecksetzen(); }},
        {Ende::Abgebrochen, [](Laufsteuerung& s) { s.Abbrechen(); }},
        {Ende::Geschlossen, [](Laufsteuerung& s) { s.Schliessen(); }},
    };
    for (const auto& [erwartet, beenden] : faelle) {
        SCOPED_TRACE(static_cast<int>(erwartet));
        Laufsteuerung neu(&eltern);
        steuerung = &neu;
        beenden(*steuerung);
        EXPECT_GE(Dauer(50), 45) << "an end outside a run must not carry over";

        auto lauf = steuerung->Beginnen();
        ASSERT_TRUE(lauf);
        QObject kontext;
        QTimer::singleShot(50, &kontext, [&] { beenden(*steuerung); });
        Ende grund = Ende::Keines;
        const qint64 dauer = Dauer(5000, &grund);
        EXPECT_EQ(grund, erwartet);
        EXPECT_GE(dauer, 40);
        EXPECT_LT(dauer, 1000);
        EXPECT_THROW(steuerung->Pruefen(), Laufsteuerung::Laufende);
        lauf.reset();
        EXPECT_FALSE(steuerung->Aktiv());
        EXPECT_EQ(steuerung->Schliessen_Faellig(), erwartet == Ende::Geschlossen);
        EXPECT_FALSE(steuerung->Schliessen_Faellig());
        if (erwartet == Ende::Geschlossen) {
            EXPECT_LT(Dauer(5000), 100) << "waits after a close return at once";
        }
    }
}

TEST_F(Steuerung, BeendenBrichtAuchVerschachtelteWartezeitenAb)
{
    const auto lauf = steuerung->Beginnen();
    QObject kontext;
    std::optional<qint64> innen;
    QTimer::singleShot(20, &kontext, [&] { innen = Dauer(5000); });
    QTimer::singleShot(80, &kontext, [&] { steuerung->Zuruecksetzen(); });
    const qint64 aussen = Dauer(5000);
    ASSERT_TRUE(innen.has_value());
    EXPECT_LT(*innen, 1000);
    EXPECT_LT(aussen, 1000);
}

// Work that beats often handles events only once 50 ms have passed, and
// counts the time it spent on them apart.
TEST_F(Steuerung, HerzschlagBearbeitetEreignisseAlle50ms)
{
    const auto lauf = steuerung->Beginnen();
    QObject kontext;
    int gelaufen = 0;
    QTimer::singleShot(0, &kontext, [&] {
        ++gelaufen;
        QTest::qSleep(30);
    });
    steuerung->Puls(0.1);
    EXPECT_EQ(gelaufen, 0) << "handled before 50 ms of work";
    const double vorher = steuerung->Ereignissekunden();
    QElapsedTimer uhr;
    uhr.start();
    while (gelaufen == 0 && uhr.elapsed() < 1000)
        steuerung->Puls(0.2);
    EXPECT_EQ(gelaufen, 1);
    EXPECT_GE(uhr.elapsed(), 45);
    EXPECT_LT(uhr.elapsed(), 200);
    EXPECT_GE(steuerung->Ereignissekunden() - vorher, 0.025);
}

// ---------------------------------------------------------------------------
// Versuch: the model and its views

using sortierung::Algorithmus;
using versuch::Ereignis;
using versuch::Versuch;
using versuch::Zustand;
using Ende = Laufsteuerung::Ende;

// Writes down what a view hears; a hook may answer a notification through
// the model's commands, as a window would.
class Mitschrift final : public versuch::Ansicht {
public:
    explicit Mitschrift(Versuch& versuch)
        : versuch_(versuch)
    {
        versuch_.Ansicht_Anmelden(*this);
    }
    ~Mitschrift() { versuch_.Ansicht_Abmelden(*this); }
    Mitschrift(const Mitschrift&) = delete;
    Mitschrift& operator=(const Mitschrift&) = delete;

    void Zustand_Geaendert(Zustand, Zustand nach) override
    {
        zustaende.push_back(nach);
        Schreiben("Zustand");
    }
    void Feld_Aendert_Sich() override
    {
        feldVorDerAenderung = versuch_.Feld();
        Schreiben("Feld_Aendert_Sich");
    }
    void Schritt_Gemeldet() override
    {
        schritte.push_back(versuch_.Feld());
        Schreiben("Schritt_Gemeldet");
        if (beimSchritt)
            beimSchritt();
    }
    void Schritt_Abgewartet() override { Schreiben("Schritt_Abgewartet"); }
    void Zaehler_Geaendert() override { Schreiben("Zaehler_Geaendert"); }
    void Haltzustand_Geaendert(bool angehalten) override { Schreiben(angehalten ? "Angehalten" : "Weiter"); }
    void Verzoegerung_Ungueltig() override
    {
        Schreiben("Verzoegerung_Ungueltig");
        versuch_.Verzoegerung_Setzen(u"0"_s);
    }
    void Lauf_Abgebrochen() override { Schreiben("Lauf_Abgebrochen"); }
    void Feld_Wiederhergestellt() override { Schreiben("Feld_Wiederhergestellt"); }
    void Erzeugung_Abgebrochen() override { Schreiben("Erzeugung_Abgebrochen"); }
    void Fortschritt_Begonnen(const versuch::Fortschritt& stand) override
    {
        fortschritt.push_back(stand);
        Schreiben("Fortschritt_Begonnen");
    }
    void Fortschritt_Gemeldet(const versuch::Fortschritt& stand) override { fortschritt.push_back(stand); }
    void Fortschritt_Beendet() override { Schreiben("Fortschritt_Beendet"); }

    std::vector<std::string> ereignisse;
    std::vector<Zustand> zustaende;
    std::vector<std::vector<std::int32_t>> schritte;
    std::vector<versuch::Fortschritt> fortschritt;
    std::optional<std::vector<std::int32_t>> feldVorDerAenderung;
    std::function<void()> beimSchritt;

private:
    void Schreiben(const char* was) { ereignisse.emplace_back(was); }
    Versuch& versuch_;
};

// A generation of the given values, as the window makes one of own entry.
void Erzeugen(Versuch& v, const std::vector<std::int32_t>& werte)
{
    const auto erzeugung = v.Erzeugung_Beginnen();
    ASSERT_TRUE(erzeugung);
    v.Feld_Dimensionieren(static_cast<std::int32_t>(werte.size()));
    for (std::size_t i = 0; i < werte.size(); ++i)
        v.Wert_Setzen(i, werte[i]);
    v.Original_Festhalten();
    erzeugung->Abschliessen();
}

// A sort run as the window makes one; the reason it ended, if it did not go
// through.
std::optional<Ende> Sortieren(Versuch& v, Algorithmus algorithmus, bool fortschritt = false)
{
    try {
        const auto lauf = v.Lauf_Beginnen();
        if (!lauf)
            return std::nullopt;
        v.Laufbeginn_Merken();
        if (fortschritt)
            lauf->Fortschritt_Zeigen(u"MinSort"_s, static_cast<std::int64_t>(v.Feld().size()));
        v.Sortieren(algorithmus);
        lauf->Abschliessen();
    } catch (const Laufsteuerung::Laufende& ende) {
        return ende.Grund;
    }
    return std::nullopt;
}

class Modell : public ::testing::Test {
protected:
    void TearDown() override { QCoreApplication::processEvents(); }

    Versuch v;
};

// One run at a time, and the state that follows from how it ends: the state
// gives the controls back (Erzeugt) after an error or a cancel, keeps them
// locked after a normal end (Sortiert), and a reset empties the trial.
TEST_F(Modell, EinLaufZurZeitUndDerZustandDanach)
{
    const std::vector<std::pair<std::function<void()>, Zustand>> faelle = {
        {[] {}, Zustand::Sortiert},
        {[] { throw std::runtime_error("Fehler"); }, Zustand::Erzeugt},
        {[&] {
             v.Abbrechen();
             v.Steuerung().Pruefen();
         },
         Zustand::Erzeugt},
        {[&] {
             v.Zuruecksetzen();
             v.Steuerung().Pruefen();
         },
         Zustand::Leer},
    };
    for (std::size_t k = 0; k < faelle.size(); ++k) {
        SCOPED_TRACE(k);
        v.Zuruecksetzen();
        Erzeugen(v, {3, 1, 2});
        try {
            const auto lauf = v.Lauf_Beginnen();
            ASSERT_TRUE(lauf);
            EXPECT_FALSE(v.Lauf_Beginnen()) << "a second run while one is in progress";
            EXPECT_FALSE(v.Erzeugung_Beginnen()) << "a generation while a run is in progress";
            EXPECT_EQ(v.Stand(), Zustand::Lauf);
            faelle[k].first();
            lauf->Abschliessen();
        } catch (...) {
        }
        EXPECT_EQ(v.Stand(), faelle[k].second);
        EXPECT_FALSE(v.Aktiv());
        EXPECT_EQ(v.Steuerung().Beendet(), Ende::Keines);
    }
}

// The progress a long unpaced run reports: named at once, then at every
// round of event handling with a share that grows, and a cancel from a view.
TEST_F(Modell, FortschrittWirdDenAnsichtenGemeldet)
{
    Mitschrift m(v);
    const auto lauf = v.Steuerung().Beginnen();
    ASSERT_TRUE(lauf);
    lauf->Fortschritt_Zeigen(u"MinSort"_s, 200'000);
    ASSERT_EQ(m.fortschritt.size(), 1u);
    EXPECT_EQ(m.fortschritt[0].Name, u"MinSort"_s);
    EXPECT_EQ(m.fortschritt[0].Anzahl, 200'000);
    QElapsedTimer uhr;
    uhr.start();
    double anteil = 0;
    while (m.fortschritt.size() < 3 && uhr.elapsed() < 2000)
        v.Steuerung().Puls(anteil += 1e-6);
    ASSERT_GE(m.fortschritt.size(), 3u);
    EXPECT_GT(m.fortschritt.back().Anteil, m.fortschritt[1].Anteil);
    EXPECT_GE(m.fortschritt.back().Sekunden, 0.035);
    EXPECT_FALSE(m.fortschritt[0].Restsekunden) << "estimated before any share";
    // A quarter done: three times as long again.
    const std::size_t bisher = m.fortschritt.size();
    while (m.fortschritt.size() == bisher && uhr.elapsed() < 2000)
        v.Steuerung().Puls(0.25);
    ASSERT_GT(m.fortschritt.size(), bisher);
    ASSERT_TRUE(m.fortschritt.back().Restsekunden);
    EXPECT_DOUBLE_EQ(*m.fortschritt.back().Restsekunden, 3 * m.fortschritt.back().Sekunden);
    v.Abbrechen();
    EXPECT_THROW(v.Steuerung().Pruefen(), Laufsteuerung::Laufende);
    EXPECT_EQ(v.Steuerung().Beendet(), Ende::Abgebrochen);
    lauf->Fortschritt_Beenden();
    EXPECT_EQ(m.ereignisse.back(), "Fortschritt_Beendet");
}

// Every view hears the same, in the order the views came, and a paced
// step reaches them twice: listed, then drawn after its wait. No view is
// called from the algorithm but through the model.
TEST_F(Modell, MehrereAnsichtenHoerenDasselbe)
{
    Mitschrift erste(v);
    Mitschrift zweite(v);
    std::vector<const Mitschrift*> reihenfolge;
    erste.beimSchritt = [&] { reihenfolge.push_back(&erste); };
    zweite.beimSchritt = [&] { reihenfolge.push_back(&zweite); };
    Erzeugen(v, {2, 1, 3});
    v.Zwischenschritte_Setzen(true);
    v.Verzoegerung_Setzen(u"-1"_s);
    EXPECT_EQ(Sortieren(v, Algorithmus::BubbleSort), std::nullopt);
    EXPECT_EQ(erste.ereignisse, zweite.ereignisse);
    EXPECT_EQ(erste.schritte, zweite.schritte);
    ASSERT_FALSE(erste.schritte.empty());
    EXPECT_EQ(erste.schritte.back(), (std::vector<std::int32_t>{1, 2, 3}));
    ASSERT_GE(reihenfolge.size(), 2u);
    EXPECT_EQ(reihenfolge[0], &erste);
    EXPECT_EQ(reihenfolge[1], &zweite);
    const auto zahl = [&](const char* was) {
        return std::count(erste.ereignisse.begin(), erste.ereignisse.end(), was);
    };
    EXPECT_EQ(zahl("Schritt_Gemeldet"), zahl("Schritt_Abgewartet"));
    // The negative delay is heard once: the views mend it at once.
    EXPECT_EQ(zahl("Verzoegerung_Ungueltig"), 1);
    EXPECT_EQ(erste.zustaende.back(), Zustand::Sortiert);
    EXPECT_EQ(v.Stand(), Zustand::Sortiert);
}

// Without charts a step is only listed, and with steps off not even that.
TEST_F(Modell, UngetakteteSchritteWartenNicht)
{
    Mitschrift m(v);
    Erzeugen(v, {3, 2, 1});
    v.GrafikAktiv_Setzen(false);
    v.Zwischenschritte_Setzen(true);
    v.Verzoegerung_Setzen(u"5000"_s);
    QElapsedTimer uhr;
    uhr.start();
    EXPECT_EQ(Sortieren(v, Algorithmus::InsertionSort), std::nullopt);
    EXPECT_LT(uhr.elapsed(), 1000);
    const std::int64_t zuweisungen = v.Zuweisungen();
    EXPECT_FALSE(m.schritte.empty());
    EXPECT_EQ(std::count(m.ereignisse.begin(), m.ereignisse.end(), "Schritt_Abgewartet"), 0);

    v.Zuruecksetzen();
    Erzeugen(v, {3, 2, 1});
    v.Zwischenschritte_Setzen(false);
    m.schritte.clear();
    EXPECT_EQ(Sortieren(v, Algorithmus::InsertionSort), std::nullopt);
    EXPECT_TRUE(m.schritte.empty());
    EXPECT_EQ(v.Zuweisungen(), zuweisungen) << "the counts do not depend on the steps";
}

// The field never changes under a view that shows it: every change outside a
// run is announced while the field is still as it was.
TEST_F(Modell, FeldAenderungWirdVorherAngekuendigt)
{
    Mitschrift m(v);
    Erzeugen(v, {3, 1, 2});
    const std::shared_ptr<const std::vector<std::int32_t>> original = v.Original();
    ASSERT_TRUE(original);
    EXPECT_EQ(*original, (std::vector<std::int32_t>{3, 1, 2}));
    ASSERT_EQ(Sortieren(v, Algorithmus::QuickSort), std::nullopt);
    const std::vector<std::int32_t> sortiert = v.Feld();
    const struct {
        const char* befehl;
        std::function<void()> ausfuehren;
    } faelle[] = {
        {"Wiederherstellen", [&] { EXPECT_TRUE(v.Wiederherstellen()); }},
        {"Zuruecksetzen", [&] { v.Zuruecksetzen(); }},
        {"Erzeugen", [&] { Erzeugen(v, {7}); }},
    };
    std::vector<std::int32_t> vorher = sortiert;
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.befehl);
        m.feldVorDerAenderung.reset();
        fall.ausfuehren();
        ASSERT_TRUE(m.feldVorDerAenderung);
        EXPECT_EQ(*m.feldVorDerAenderung, vorher);
        vorher = v.Feld();
    }
    // The field as generated outlives the trial's reset for whoever holds it.
    EXPECT_EQ(*original, (std::vector<std::int32_t>{3, 1, 2}));
    EXPECT_EQ(v.Feld(), (std::vector<std::int32_t>{7}));
}

// A cancel puts back the field and counters the run started from, whether
// the field still held the values as generated or came from a run before;
// "Feld wiederherstellen" after a run does the same.
TEST_F(Modell, AbbruchUndWiederherstellenStellenDenBeginnHer)
{
    Mitschrift m(v);
    Erzeugen(v, {5, 4, 3, 2, 1});
    v.Zwischenschritte_Setzen(true);
    v.Verzoegerung_Setzen(u"0"_s);
    int schritte = 0;
    m.beimSchritt = [&] {
        if (++schritte == 2)
            v.Abbrechen();
    };
    EXPECT_EQ(Sortieren(v, Algorithmus::BubbleSort), Ende::Abgebrochen);
    EXPECT_EQ(v.Feld(), (std::vector<std::int32_t>{5, 4, 3, 2, 1}));
    EXPECT_EQ(v.Zuweisungen(), 0);
    EXPECT_EQ(v.Vertauschungen(), 0);
    EXPECT_EQ(v.Stand(), Zustand::Erzeugt);
    EXPECT_NE(std::find(m.ereignisse.begin(), m.ereignisse.end(), "Lauf_Abgebrochen"), m.ereignisse.end());

    // An error leaves the partial run; the next run starts from there.
    schritte = 0;
    m.beimSchritt = [&] {
        if (++schritte == 2)
            throw std::runtime_error("Fehler");
    };
    EXPECT_THROW(Sortieren(v, Algorithmus::BubbleSort), std::runtime_error);
    EXPECT_EQ(v.Stand(), Zustand::Erzeugt);
    const std::vector<std::int32_t> teilweise = v.Feld();
    const std::int64_t zuweisungen = v.Zuweisungen();
    EXPECT_NE(teilweise, (std::vector<std::int32_t>{5, 4, 3, 2, 1}));
    m.beimSchritt = nullptr;
    EXPECT_FALSE(v.Wiederherstellbar());
    EXPECT_EQ(Sortieren(v, Algorithmus::InsertionSort), std::nullopt);
    EXPECT_EQ(v.Feld(), (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(v.Wiederherstellbar());
    EXPECT_TRUE(v.Wiederherstellen());
    EXPECT_EQ(v.Feld(), teilweise);
    EXPECT_EQ(v.Zuweisungen(), zuweisungen);
    EXPECT_EQ(v.Stand(), Zustand::Erzeugt);
    EXPECT_FALSE(v.Wiederherstellen()) << "once only";
}

// What happens to a command that comes in the middle of a run or generation:
// during a paced step's wait, while a paced run is held, during an unpaced
// run that shows its progress, and during a generation's paced first step.
enum class Lage { Wartezeit, Angehalten, Fortschritt, Erzeugung };
enum class Taste { Reset, Abbrechen, Schliessen, Information, Messreihe, Wiederherstellen, Erzeugen, Sortieren };

struct Wiedereintritt {
    Lage lage;
    Taste taste;
    // The window has the control disabled then, and the model refuses the
    // command as well.
    bool gesperrt;
    // How the run or generation ends, none where it goes through.
    std::optional<Ende> ende;
    Zustand danach;
};

void PrintTo(const Wiedereintritt& f, std::ostream* aus)
{
    *aus << "Lage " << static_cast<int>(f.lage) << ", Taste " << static_cast<int>(f.taste);
}

std::vector<Wiedereintritt> Wiedereintritte()
{
    std::vector<Wiedereintritt> faelle;
    for (const Lage lage : {Lage::Wartezeit, Lage::Angehalten, Lage::Fortschritt, Lage::Erzeugung}) {
        const bool lauf = lage != Lage::Erzeugung;
        const Zustand fertig = lauf ? Zustand::Sortiert : Zustand::Erzeugt;
        faelle.push_back({lage, Taste::Reset, false, Ende::Zurueckgesetzt, Zustand::Leer});
        // A cancelled run goes back to the field it started from, a
        // cancelled generation to the empty trial.
        faelle.push_back({lage, Taste::Abbrechen, false, Ende::Abgebrochen, lauf ? Zustand::Erzeugt : Zustand::Leer});
        faelle.push_back({lage, Taste::Schliessen, false, Ende::Geschlossen, Zustand::Geschlossen});
        // The information box and the series open windows of their own; the
        // run waits in the box's loop and goes on.
        faelle.push_back({lage, Taste::Information, false, std::nullopt, fertig});
        faelle.push_back({lage, Taste::Messreihe, false, std::nullopt, fertig});
        faelle.push_back({lage, Taste::Wiederherstellen, true, std::nullopt, fertig});
        faelle.push_back({lage, Taste::Erzeugen, true, std::nullopt, fertig});
        faelle.push_back({lage, Taste::Sortieren, true, std::nullopt, fertig});
    }
    return faelle;
}

class Wiedereintrittstabelle : public ::testing::TestWithParam<Wiedereintritt> {};

TEST_P(Wiedereintrittstabelle, ModellUndZustand)
{
    const Wiedereintritt& fall = GetParam();
    Versuch v;
    Mitschrift m(v);
    const bool gross = fall.lage == Lage::Fortschritt;
    std::vector<std::int32_t> werte = {5, 4, 3, 2, 1};
    if (gross) {
        // Long enough for several rounds of event handling.
        werte.resize(40'000);
        for (std::size_t i = 0; i < werte.size(); ++i)
            werte[i] = static_cast<std::int32_t>(werte.size() - i);
    }
    if (fall.lage != Lage::Erzeugung)
        Erzeugen(v, werte);
    v.Zwischenschritte_Setzen(!gross);
    v.Verzoegerung_Setzen(fall.lage == Lage::Angehalten ? u"1"_s : u"300"_s);
    if (fall.lage == Lage::Angehalten)
        m.beimSchritt = [&] { v.Anhalten(); };

    const Zustand waehrend = [&] {
        switch (fall.lage) {
        case Lage::Angehalten:
            return Zustand::Angehalten;
        case Lage::Erzeugung:
            return Zustand::Erzeugung;
        default:
            return Zustand::Lauf;
        }
    }();
    bool gedrueckt = false;
    bool abgelehnt = false;
    QObject kontext;
    QTimer::singleShot(gross ? 0 : 40, &kontext, [&] {
        gedrueckt = true;
        EXPECT_EQ(v.Stand(), waehrend);
        switch (fall.taste) {
        case Taste::Reset:
            v.Zuruecksetzen();
            break;
        case Taste::Abbrechen:
            v.Abbrechen();
            break;
        case Taste::Schliessen:
            EXPECT_TRUE(v.Schliessen());
            break;
        case Taste::Information: {
            QEventLoop box;
            QTimer::singleShot(10, &box, &QEventLoop::quit);
            box.exec();
            break;
        }
        case Taste::Messreihe:
            break;
        case Taste::Wiederherstellen:
            abgelehnt = !v.Wiederherstellen();
            break;
        case Taste::Erzeugen:
            abgelehnt = !v.Erzeugung_Beginnen();
            break;
        case Taste::Sortieren:
            abgelehnt = !v.Lauf_Beginnen();
            break;
        }
        // What goes on goes on quickly.
        v.Verzoegerung_Setzen(u"0"_s);
        m.beimSchritt = nullptr;
        v.Fortsetzen();
    });

    std::optional<Ende> ende;
    if (fall.lage == Lage::Erzeugung) {
        try {
            const auto erzeugung = v.Erzeugung_Beginnen();
            ASSERT_TRUE(erzeugung);
            v.Feld_Dimensionieren(static_cast<std::int32_t>(werte.size()));
            v.Absteigend_Fuellen();
            v.Original_Festhalten();
            v.Zwischenschritt();
            erzeugung->Abschliessen();
        } catch (const Laufsteuerung::Laufende& e) {
            ende = e.Grund;
        }
    } else {
        ende = Sortieren(v, gross ? Algorithmus::MinSort : Algorithmus::BubbleSort, gross);
    }

    EXPECT_TRUE(gedrueckt);
    EXPECT_EQ(abgelehnt, fall.gesperrt);
    EXPECT_EQ(ende, fall.ende);
    EXPECT_EQ(v.Stand(), fall.danach);
    EXPECT_FALSE(v.Aktiv());
    EXPECT_EQ(v.Schliessen_Faellig(), fall.taste == Taste::Schliessen);
    switch (fall.danach) {
    case Zustand::Leer:
        EXPECT_TRUE(v.Feld().empty());
        break;
    case Zustand::Erzeugt:
        EXPECT_EQ(v.Feld(), werte);
        break;
    case Zustand::Sortiert:
        EXPECT_TRUE(std::is_sorted(v.Feld().begin(), v.Feld().end()));
        break;
    default:
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Versuch, Wiedereintrittstabelle, ::testing::ValuesIn(Wiedereintritte()));

} // namespace

int main(int argc, char** argv)
{
    // A core application: the trial needs an event loop, and no widget.
    QCoreApplication anwendung(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
