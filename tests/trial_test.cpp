// The trial without a window: its run machinery (pacing wait, heartbeats,
// reset, cancel and close), its views, and what it does with every command
// that can come in the middle of a run or generation.

#include "platform/fehler.h"
#include "tests/textausgabe.h"
#include "trial/ansichtsliste.h"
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
#include <span>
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
// Ansichtsliste: views registered by a token

class Zaehlansicht final : public versuch::Ansicht {
public:
    void Zaehler_Geaendert() override
    {
        ++gehoert;
        if (dabei)
            dabei();
    }
    int gehoert = 0;
    std::function<void()> dabei;
};

// A view that leaves during a notification, its own or another's, skips no
// other view, and one that comes during it hears the rest of it.
TEST(Ansichtsliste, AbmeldenWaehrendEinerMitteilungUebergehtNiemanden)
{
    versuch::Ansichtsliste liste;
    Zaehlansicht erste, zweite, dritte, spaete;
    versuch::Anmeldung a = liste.Anmelden(erste);
    versuch::Anmeldung b = liste.Anmelden(zweite);
    versuch::Anmeldung c = liste.Anmelden(dritte);
    versuch::Anmeldung d;
    erste.dabei = [&] { a.Aufheben(); };
    zweite.dabei = [&] {
        c = versuch::Anmeldung();
        d = liste.Anmelden(spaete);
    };
    const auto melden = [&] { liste.Allen([](versuch::Ansicht& v) { v.Zaehler_Geaendert(); }); };
    melden();
    EXPECT_EQ(erste.gehoert, 1);
    EXPECT_EQ(zweite.gehoert, 1);
    EXPECT_EQ(dritte.gehoert, 0) << "left before its turn";
    EXPECT_EQ(spaete.gehoert, 1) << "came during the notification";
    EXPECT_EQ(liste.Anzahl(), 2u);
    zweite.dabei = nullptr;
    melden();
    EXPECT_EQ(erste.gehoert, 1);
    EXPECT_EQ(zweite.gehoert, 2);
    EXPECT_EQ(spaete.gehoert, 2);
}

// A token takes its view out when it goes, and outlives the list it came
// from harmlessly.
TEST(Ansichtsliste, DasTokenBestimmtDieDauer)
{
    Zaehlansicht ansicht;
    versuch::Anmeldung behalten;
    {
        versuch::Ansichtsliste liste;
        {
            const versuch::Anmeldung kurz = liste.Anmelden(ansicht);
            EXPECT_EQ(liste.Anzahl(), 1u);
        }
        EXPECT_EQ(liste.Anzahl(), 0u);
        behalten = liste.Anmelden(ansicht);
        EXPECT_TRUE(behalten);
        liste.Allen([](versuch::Ansicht& v) { v.Zaehler_Geaendert(); });
        EXPECT_EQ(ansicht.gehoert, 1);
        EXPECT_EQ(liste.Anzahl(), 1u);
    }
    behalten.Aufheben();
    EXPECT_FALSE(behalten);
}

// ---------------------------------------------------------------------------
// Versuch: the model and its views

using sortierung::Algorithmus;
using versuch::Anlass;
using versuch::Versuch;
using versuch::Zustand;
using Ende = Laufsteuerung::Ende;

// Writes down what a view hears; a hook may answer a notification through
// the model's commands, as a window would.
class Mitschrift final : public versuch::Ansicht {
public:
    explicit Mitschrift(Versuch& versuch)
        : versuch_(versuch)
        , anmeldung_(versuch.Ansicht_Anmelden(*this))
    {
    }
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
        versuch_.Verzoegerung_Setzen(0);
    }
    void Lauf_Abgebrochen() override { Schreiben("Lauf_Abgebrochen"); }
    void Feld_Wiederhergestellt() override { Schreiben("Feld_Wiederhergestellt"); }
    void Erzeugung_Abgebrochen() override { Schreiben("Erzeugung_Abgebrochen"); }
    void Fortschritt_Begonnen(const versuch::Fortschritt& stand) override
    {
        fortschritt.push_back(stand);
        Schreiben("Fortschritt_Begonnen");
    }
    void Fortschritt_Gemeldet(const versuch::Fortschritt& stand) override
    {
        fortschritt.push_back(stand);
        Schreiben("Fortschritt_Gemeldet");
    }
    void Zurueckgesetzt() override { Schreiben("Zurueckgesetzt"); }
    void Fortschritt_Beendet() override { Schreiben("Fortschritt_Beendet"); }
    void Verfahren_Geaendert() override { Schreiben("Verfahren_Geaendert"); }

    std::vector<std::string> ereignisse;
    std::vector<Zustand> zustaende;
    std::vector<std::vector<std::int32_t>> schritte;
    std::vector<versuch::Fortschritt> fortschritt;
    std::optional<std::vector<std::int32_t>> feldVorDerAenderung;
    std::function<void()> beimSchritt;
    QObject kontext;

private:
    void Schreiben(const char* was) { ereignisse.emplace_back(was); }
    Versuch& versuch_;
    versuch::Anmeldung anmeldung_;
};

// An own algorithm outlives a reset of the field, every view hears it come
// and go, and a name the list refuses reaches no view.
TEST(Versuch, EigeneVerfahrenGehoerenDemProgrammlaufNichtDemFeld)
{
    Versuch versuch;
    Mitschrift mitschrift(versuch);
    const std::size_t vorher = versuch.Verfahren().Eintraege().size();
    versuch.Eigenes_Setzen("Meins", "prozedur Sortiere:\n  zeige Feld\n");
    EXPECT_THROW(versuch.Eigenes_Setzen("minsort", ""), std::invalid_argument);
    versuch.Zuruecksetzen();
    ASSERT_NE(versuch.Verfahren().Finden("meins"), nullptr);
    EXPECT_EQ(versuch.Verfahren().Eintraege().size(), vorher + 1);
    EXPECT_TRUE(versuch.Eigenes_Entfernen("MEINS"));
    EXPECT_FALSE(versuch.Eigenes_Entfernen("MinSort")) << "the six are fixed";
    EXPECT_EQ(std::ranges::count(mitschrift.ereignisse, std::string("Verfahren_Geaendert")), 2);
}

// Answers a generation's questions as a window would, and writes down what it
// was asked, in order.
class Tafel final : public versuch::Erzeugungsfragen {
public:
    void Begonnen() override { Schreiben(u"Begonnen"_s); }
    QString Anzahl_Korrigieren(const testfeld::Anzahlkorrektur& k) override
    {
        Schreiben(u"Fehler: "_s + k.Meldung);
        return k.Anzahl;
    }
    std::pair<QString, QString> Grenzen_Korrigieren(const testfeld::Grenzenkorrektur& k) override
    {
        Schreiben(u"Fehler: "_s + k.Meldung);
        return {k.Minimum, k.Maximum};
    }
    std::optional<QString> Wert_Erfragen(std::int32_t nummer, std::int32_t anzahl) override
    {
        Schreiben(testfeld::Eingabeaufforderung(nummer, anzahl));
        if (werte.empty())
            return std::nullopt;
        QString wert = werte.front();
        werte.erase(werte.begin());
        return wert;
    }
    void Eingabe_Abgebrochen(const QString& meldung) override { Schreiben(u"Warnung: "_s + meldung); }
    void Feld_Erzeugt() override { Schreiben(u"Feld_Erzeugt"_s); }
    bool Skaliert() override { return skaliert; }
    void Grafik_Aus(const QString& meldung) override { Schreiben(u"Warnung: "_s + meldung); }
    void Skalierung_Einschalten(const QString& meldung) override
    {
        skaliert = true;
        Schreiben(u"Warnung: "_s + meldung);
    }
    void Grafik_Zeichnen() override { Schreiben(u"Grafik_Zeichnen"_s); }

    // The texts typed into the input dialog; it is cancelled once they run out.
    QStringList werte;
    bool skaliert = true;
    QStringList gefragt;

private:
    void Schreiben(const QString& was) { gefragt << was; }
};

// A generation of the given values, as loading them does.
void Erzeugen(Versuch& v, const std::vector<std::int32_t>& werte)
{
    Tafel tafel;
    versuch::Vorgabe vorgabe;
    vorgabe.Anzahl = QString::number(werte.size());
    vorgabe.Werte = testfeld::Feld_Vorbereiten(werte);
    ASSERT_TRUE(v.Erzeugen(std::move(vorgabe), tafel));
}

// A sort run as the window makes one; the reason it ended, if it did not go
// through.
std::optional<Ende> Sortieren(Versuch& v, Algorithmus algorithmus, bool fortschritt = false)
{
    try {
        const auto lauf = v.Lauf_Beginnen();
        if (!lauf)
            return std::nullopt;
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
             v.Pruefen();
         },
         Zustand::Erzeugt},
        {[&] {
             v.Zuruecksetzen();
             v.Pruefen();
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
            Tafel tafel;
            EXPECT_FALSE(v.Erzeugen({}, tafel)) << "a generation while a run is in progress";
            EXPECT_EQ(v.Aktueller_Zustand(), Zustand::Lauf);
            faelle[k].first();
            lauf->Abschliessen();
        } catch (...) {
        }
        EXPECT_EQ(v.Aktueller_Zustand(), faelle[k].second);
        EXPECT_FALSE(v.Aktiv());
        EXPECT_EQ(v.Beendet(), Ende::Keines);
    }
}

// The progress a long unpaced run reports: named at once, then at every
// round of event handling with a share that grows, and a cancel from a view.
TEST_F(Modell, FortschrittWirdDenAnsichtenGemeldet)
{
    Erzeugen(v, {3, 1, 2});
    Mitschrift m(v);
    const auto lauf = v.Lauf_Beginnen();
    ASSERT_TRUE(lauf);
    lauf->Fortschritt_Zeigen(u"MinSort"_s, 200'000);
    ASSERT_EQ(m.fortschritt.size(), 1u);
    EXPECT_EQ(m.fortschritt[0].Name, u"MinSort"_s);
    EXPECT_EQ(m.fortschritt[0].Anzahl, 200'000);
    QElapsedTimer uhr;
    uhr.start();
    double anteil = 0;
    while (m.fortschritt.size() < 3 && uhr.elapsed() < 2000)
        v.Puls(anteil += 1e-6);
    ASSERT_GE(m.fortschritt.size(), 3u);
    EXPECT_GT(m.fortschritt.back().Anteil, m.fortschritt[1].Anteil);
    EXPECT_GE(m.fortschritt.back().Sekunden, 0.035);
    EXPECT_FALSE(m.fortschritt[0].Restsekunden) << "estimated before any share";
    // A quarter done: three times as long again.
    const std::size_t bisher = m.fortschritt.size();
    while (m.fortschritt.size() == bisher && uhr.elapsed() < 2000)
        v.Puls(0.25);
    ASSERT_GT(m.fortschritt.size(), bisher);
    ASSERT_TRUE(m.fortschritt.back().Restsekunden);
    EXPECT_DOUBLE_EQ(*m.fortschritt.back().Restsekunden, 3 * m.fortschritt.back().Sekunden);
    v.Abbrechen();
    EXPECT_THROW(v.Pruefen(), Laufsteuerung::Laufende);
    EXPECT_EQ(v.Beendet(), Ende::Abgebrochen);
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
    v.Verzoegerung_Setzen(-1);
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
    EXPECT_EQ(v.Aktueller_Zustand(), Zustand::Sortiert);
}

// A delay that is no whole number reaches the model as its text; the paced
// step that reads it stops with the conversion error, and the run with it.
TEST_F(Modell, UngueltigeVerzoegerungEndetBeimSchritt)
{
    Erzeugen(v, {3, 2, 1});
    v.Zwischenschritte_Setzen(true);
    v.Verzoegerung_Ungueltig(u"12a"_s);
    try {
        Sortieren(v, Algorithmus::BubbleSort);
        ADD_FAILURE() << "no conversion error";
    } catch (const plattform::Konvertierungsfehler& fehler) {
        EXPECT_EQ(fehler.Meldung(), u"'12a' ist kein gültiger Integerwert"_s);
    }
    EXPECT_EQ(v.Aktueller_Zustand(), Zustand::Erzeugt);
    v.Verzoegerung_Setzen(0);
    EXPECT_EQ(Sortieren(v, Algorithmus::BubbleSort), std::nullopt);
}

// Without charts a step is only listed, and with steps off not even that.
TEST_F(Modell, UngetakteteSchritteWartenNicht)
{
    Mitschrift m(v);
    // More elements than the chart shows: it is given up for this field.
    std::vector<std::int32_t> werte(testfeld::Grafikgrenze + 1);
    for (std::size_t i = 0; i < werte.size(); ++i)
        werte[i] = static_cast<std::int32_t>(werte.size() - i);
    Erzeugen(v, werte);
    ASSERT_FALSE(v.GrafikAktiv());
    v.Zwischenschritte_Setzen(true);
    v.Verzoegerung_Setzen(5000);
    QElapsedTimer uhr;
    uhr.start();
    EXPECT_EQ(Sortieren(v, Algorithmus::InsertionSort), std::nullopt);
    EXPECT_LT(uhr.elapsed(), 1000);
    const std::int64_t zuweisungen = v.Zuweisungen();
    EXPECT_FALSE(m.schritte.empty());
    EXPECT_EQ(std::count(m.ereignisse.begin(), m.ereignisse.end(), "Schritt_Abgewartet"), 0);

    v.Zuruecksetzen();
    v.Zwischenschritte_Setzen(false);
    Erzeugen(v, werte);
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
    v.Verzoegerung_Setzen(0);
    int schritte = 0;
    m.beimSchritt = [&] {
        if (++schritte == 2)
            v.Abbrechen();
    };
    EXPECT_EQ(Sortieren(v, Algorithmus::BubbleSort), Ende::Abgebrochen);
    EXPECT_EQ(v.Feld(), (std::vector<std::int32_t>{5, 4, 3, 2, 1}));
    EXPECT_EQ(v.Zuweisungen(), 0);
    EXPECT_EQ(v.Vertauschungen(), 0);
    EXPECT_EQ(v.Aktueller_Zustand(), Zustand::Erzeugt);
    EXPECT_NE(std::find(m.ereignisse.begin(), m.ereignisse.end(), "Lauf_Abgebrochen"), m.ereignisse.end());

    // An error leaves the partial run; the next run starts from there.
    schritte = 0;
    m.beimSchritt = [&] {
        if (++schritte == 2)
            throw std::runtime_error("Fehler");
    };
    EXPECT_THROW(Sortieren(v, Algorithmus::BubbleSort), std::runtime_error);
    EXPECT_EQ(v.Aktueller_Zustand(), Zustand::Erzeugt);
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
    EXPECT_EQ(v.Aktueller_Zustand(), Zustand::Erzeugt);
    EXPECT_FALSE(v.Wiederherstellen()) << "once only";
}

// A generation through the model, without a window: each mode, each
// correction and warning at its step, and the own entry cancelled.
struct Erzeugungsfall {
    const char* name;
    testfeld::Modus modus;
    const char* anzahl;
    const char* minimum;
    const char* maximum;
    QStringList eingaben;
    bool skaliert;
    // What the window is asked, in order, where "Wert" stands for each
    // prompt of the input dialog.
    QStringList gefragt;
    // The field, or its size and range for random values; none for a
    // cancelled entry.
    std::optional<std::vector<std::int32_t>> feld;
    std::int32_t anzahl_danach;
    std::int32_t minimum_danach;
    std::int32_t maximum_danach;
    bool grafik;
};

void PrintTo(const Erzeugungsfall& f, std::ostream* aus)
{
    *aus << f.name;
}

std::vector<Erzeugungsfall> Erzeugungsfaelle()
{
    using testfeld::Modus;
    const QString fehlerAnzahl = u"Fehler: "_s + testfeld::Meldung_AnzahlZuKlein();
    const QString fehlerGrenzen = u"Fehler: "_s + testfeld::Meldung_MinimumGroesserMaximum();
    const QString grafikAus = u"Warnung: "_s + testfeld::Meldung_GrafikDeaktiviert();
    const QString skalierungZufall = u"Warnung: "_s + testfeld::Meldung_SkalierungAktiviert(Modus::Zufaellig);
    const QString skalierungEigene = u"Warnung: "_s + testfeld::Meldung_SkalierungAktiviert(Modus::EigeneEingabe);
    const QString abgebrochen = u"Warnung: "_s + testfeld::Meldung_EingabeAbgebrochen();
    const QStringList zeichnen = {u"Begonnen"_s, u"Feld_Erzeugt"_s, u"Grafik_Zeichnen"_s};
    std::vector<std::int32_t> hunderteins(101);
    for (std::size_t i = 0; i < hunderteins.size(); ++i)
        hunderteins[i] = static_cast<std::int32_t>(i + 1);
    return {
        {"GleicheGrenzen",
         Modus::Zufaellig,
         "5",
         "7",
         "7",
         {},
         true,
         zeichnen,
         std::vector<std::int32_t>(5, 7),
         5,
         7,
         7,
         true},
        {"AnzahlNull",
         Modus::Aufsteigend,
         "0",
         "",
         "",
         {},
         true,
         {u"Begonnen"_s, fehlerAnzahl, u"Feld_Erzeugt"_s, u"Grafik_Zeichnen"_s},
         std::nullopt,
         100,
         0,
         100,
         true},
        {"GrenzenVertauscht",
         Modus::Zufaellig,
         "3",
         "10",
         "5",
         {},
         true,
         {u"Begonnen"_s, fehlerGrenzen, u"Feld_Erzeugt"_s, u"Grafik_Zeichnen"_s},
         std::nullopt,
         3,
         0,
         440,
         true},
        {"Aufsteigend",
         Modus::Aufsteigend,
         "5",
         "1",
         "s. Anzahl",
         {},
         false,
         zeichnen,
         std::vector<std::int32_t>{1, 2, 3, 4, 5},
         5,
         0,
         5,
         true},
        {"Absteigend",
         Modus::Absteigend,
         "5",
         "1",
         "s. Anzahl",
         {},
         false,
         zeichnen,
         std::vector<std::int32_t>{5, 4, 3, 2, 1},
         5,
         0,
         5,
         true},
        {"UeberHundert",
         Modus::Aufsteigend,
         "101",
         "1",
         "s. Anzahl",
         {},
         false,
         {u"Begonnen"_s, u"Feld_Erzeugt"_s, grafikAus},
         hunderteins,
         101,
         0,
         101,
         false},
        {"MaximumUeber440",
         Modus::Zufaellig,
         "4",
         "0",
         "500",
         {},
         false,
         {u"Begonnen"_s, u"Feld_Erzeugt"_s, skalierungZufall, u"Grafik_Zeichnen"_s},
         std::nullopt,
         4,
         0,
         500,
         true},
        {"MaximumUeber440Skaliert",
         Modus::Zufaellig,
         "4",
         "0",
         "500",
         {},
         true,
         zeichnen,
         std::nullopt,
         4,
         0,
         500,
         true},
        {"EigeneNegativ",
         Modus::EigeneEingabe,
         "2",
         "variabel",
         "variabel",
         {u"-5"_s, u" -3"_s},
         true,
         {u"Begonnen"_s, u"Wert"_s, u"Wert"_s, u"Feld_Erzeugt"_s, u"Grafik_Zeichnen"_s},
         std::vector<std::int32_t>{-5, -3},
         2,
         0,
         0,
         true},
        {"EigeneUeber440",
         Modus::EigeneEingabe,
         "2",
         "variabel",
         "variabel",
         {u"3"_s, u"600"_s},
         false,
         {u"Begonnen"_s, u"Wert"_s, u"Wert"_s, u"Feld_Erzeugt"_s, skalierungEigene, u"Grafik_Zeichnen"_s},
         std::vector<std::int32_t>{3, 600},
         2,
         0,
         600,
         true},
        {"EigeneAbgebrochen",
         Modus::EigeneEingabe,
         "5",
         "variabel",
         "variabel",
         {u"1"_s, u"$10"_s},
         true,
         {u"Begonnen"_s, u"Wert"_s, u"Wert"_s, u"Wert"_s, abgebrochen},
         std::nullopt,
         5,
         0,
         16,
         true},
    };
}

class Erzeugungstabelle : public ::testing::TestWithParam<Erzeugungsfall> {};

TEST_P(Erzeugungstabelle, FragtDasFensterBeiJedemSchritt)
{
    const Erzeugungsfall& fall = GetParam();
    Versuch v;
    Mitschrift m(v);
    Tafel tafel;
    tafel.werte = fall.eingaben;
    tafel.skaliert = fall.skaliert;
    versuch::Vorgabe vorgabe;
    vorgabe.Modus = fall.modus;
    vorgabe.Anzahl = QString::fromUtf8(fall.anzahl);
    vorgabe.Minimum = QString::fromUtf8(fall.minimum);
    vorgabe.Maximum = QString::fromUtf8(fall.maximum);
    const bool abgebrochen = fall.modus == testfeld::Modus::EigeneEingabe && !fall.feld;
    EXPECT_EQ(v.Erzeugen(vorgabe, tafel), !abgebrochen);

    QStringList gefragt = tafel.gefragt;
    for (QString& frage : gefragt)
        if (frage.startsWith(u"Bitte geben Sie Wert Nr. "_s))
            frage = u"Wert"_s;
    EXPECT_EQ(gefragt, fall.gefragt);
    EXPECT_EQ(v.Anzahl(), fall.anzahl_danach);
    EXPECT_EQ(v.Minimum(), fall.minimum_danach);
    EXPECT_EQ(v.Maximum(), fall.maximum_danach);
    if (abgebrochen) {
        EXPECT_EQ(tafel.gefragt[3], testfeld::Eingabeaufforderung(3, 5));
        EXPECT_EQ(v.Aktueller_Zustand(), Zustand::Leer) << "the model empties the trial the window did not";
        EXPECT_TRUE(v.Feld().empty());
        EXPECT_FALSE(v.Original());
        return;
    }
    EXPECT_EQ(v.Aktueller_Zustand(), Zustand::Erzeugt);
    EXPECT_EQ(v.GrafikAktiv(), fall.grafik);
    ASSERT_EQ(v.Feld().size(), static_cast<std::size_t>(fall.anzahl_danach));
    ASSERT_TRUE(v.Original());
    EXPECT_EQ(*v.Original(), v.Feld());
    if (fall.feld) {
        EXPECT_EQ(v.Feld(), *fall.feld);
    } else {
        for (const std::int32_t wert : v.Feld()) {
            EXPECT_GE(wert, fall.minimum_danach);
            EXPECT_LE(wert, fall.maximum_danach);
        }
    }
    EXPECT_EQ(m.zustaende, (std::vector<Zustand>{Zustand::Erzeugung, Zustand::Erzeugt}));
}

INSTANTIATE_TEST_SUITE_P(Versuch, Erzeugungstabelle, ::testing::ValuesIn(Erzeugungsfaelle()),
                         [](const auto& fall) { return std::string(fall.param.name); });

// Vorgegebene values and shapes are generated as an own entry of them: the
// largest value from 0 up, and the warnings of mode "Eigene Eingabe".
TEST_F(Modell, VorgegebeneWerteUndFormen)
{
    Tafel tafel;
    tafel.skaliert = false;
    versuch::Vorgabe werte;
    werte.Modus = testfeld::Modus::Zufaellig;
    werte.Anzahl = u"3"_s;
    werte.Werte = testfeld::Feld_Vorbereiten({-4, 700, 2});
    ASSERT_TRUE(v.Erzeugen(werte, tafel));
    EXPECT_EQ(v.Feld(), (std::vector<std::int32_t>{-4, 700, 2}));
    EXPECT_EQ(v.Maximum(), 700);
    EXPECT_TRUE(
        tafel.gefragt.contains(u"Warnung: "_s + testfeld::Meldung_SkalierungAktiviert(testfeld::Modus::EigeneEingabe)));

    v.Zuruecksetzen();
    versuch::Vorgabe form;
    form.Anzahl = u"4"_s;
    form.Minimum = u"9"_s;
    form.Form = testfeld::Form::AlleGleich;
    ASSERT_TRUE(v.Erzeugen(form, tafel));
    EXPECT_EQ(v.Feld(), std::vector<std::int32_t>(4, 9));
    EXPECT_EQ(v.Maximum(), 9);

    // A text that is no number ends the generation where it is read, and the
    // trial is empty again.
    v.Zuruecksetzen();
    versuch::Vorgabe leer;
    EXPECT_THROW(v.Erzeugen(leer, tafel), plattform::Konvertierungsfehler);
    EXPECT_EQ(v.Aktueller_Zustand(), Zustand::Leer);
    EXPECT_FALSE(v.Aktiv());
}

// A shape the generation would refuse is refused while the trial still has
// its field; values read come with their copy, which becomes the field as
// generated as it is.
TEST_F(Modell, VorlagenWerdenVorDemLeerenGeprueft)
{
    Erzeugen(v, {3, 1, 2});
    const auto pruefen = [&](const char* anzahl, const char* minimum, testfeld::Form form) {
        versuch::Vorgabe vorgabe;
        vorgabe.Anzahl = QString::fromUtf8(anzahl);
        vorgabe.Minimum = QString::fromUtf8(minimum);
        vorgabe.Form = form;
        v.Vorlage_Pruefen(vorgabe);
    };
    EXPECT_THROW(pruefen("", "0", testfeld::Form::Saegezahn), plattform::Konvertierungsfehler);
    EXPECT_THROW(pruefen("5", "x", testfeld::Form::AlleGleich), plattform::Konvertierungsfehler);
    EXPECT_NO_THROW(pruefen("5", "x", testfeld::Form::Saegezahn)) << "only AlleGleich reads Minimum";
    EXPECT_THROW(pruefen("536870912", "0", testfeld::Form::Saegezahn), plattform::Bereichsfehler);
    EXPECT_NO_THROW(pruefen("0", "0", testfeld::Form::Saegezahn)) << "the count's own box comes later";
    EXPECT_EQ(v.Aktueller_Zustand(), Zustand::Erzeugt);
    EXPECT_EQ(v.Feld(), (std::vector<std::int32_t>{3, 1, 2}));

    v.Zuruecksetzen();
    Tafel tafel;
    versuch::Vorgabe gelesen;
    gelesen.Anzahl = u"3"_s;
    gelesen.Werte = testfeld::Feld_Vorbereiten({4, 5, 6});
    const auto kopie = gelesen.Werte->original;
    ASSERT_TRUE(v.Erzeugen(std::move(gelesen), tafel));
    EXPECT_EQ(v.Original(), kopie) << "the prepared copy is kept, not copied again";
    EXPECT_EQ(v.Maximum(), 6);
}

// A view registered now hears every kind of notification the model sends,
// and once its token has gone the model runs on without it and holds nothing
// of it.
TEST_F(Modell, EineNeueAnsichtHoertAllesUndLaesstNichtsZurueck)
{
    std::vector<std::string> gehoert;
    {
        Mitschrift m(v);
        EXPECT_EQ(v.Ansichten(), 1u);
        Erzeugen(v, {3, 1, 2});
        {
            // Progress comes at a round of event handling.
            const auto lauf = v.Lauf_Beginnen();
            ASSERT_TRUE(lauf);
            lauf->Fortschritt_Zeigen(u"MinSort"_s, 3);
            QElapsedTimer uhr;
            uhr.start();
            while (std::find(m.ereignisse.begin(), m.ereignisse.end(), "Fortschritt_Gemeldet") == m.ereignisse.end()
                   && uhr.elapsed() < 2000)
                v.Puls(0.5);
        }
        v.Zwischenschritte_Setzen(true);
        v.Verzoegerung_Setzen(-1);
        // A held run, cancelled while it is held.
        m.beimSchritt = [&] {
            v.Anhalten();
            QTimer::singleShot(0, &m.kontext, [&] { v.Abbrechen(); });
        };
        EXPECT_EQ(Sortieren(v, Algorithmus::BubbleSort, true), Ende::Abgebrochen);
        m.beimSchritt = nullptr;
        EXPECT_EQ(Sortieren(v, Algorithmus::BubbleSort), std::nullopt);
        EXPECT_TRUE(v.Wiederherstellen());
        // A generation cancelled at its first step.
        v.Zuruecksetzen();
        m.beimSchritt = [&] { v.Abbrechen(); };
        Tafel tafel;
        versuch::Vorgabe vorgabe;
        vorgabe.Modus = testfeld::Modus::Aufsteigend;
        vorgabe.Anzahl = u"3"_s;
        EXPECT_THROW(v.Erzeugen(vorgabe, tafel), Laufsteuerung::Laufende);
        gehoert = m.ereignisse;
    }
    std::sort(gehoert.begin(), gehoert.end());
    gehoert.erase(std::unique(gehoert.begin(), gehoert.end()), gehoert.end());
    const std::vector<std::string> alle = {
        "Angehalten",
        "Erzeugung_Abgebrochen",
        "Feld_Aendert_Sich",
        "Feld_Wiederhergestellt",
        "Fortschritt_Begonnen",
        "Fortschritt_Beendet",
        "Fortschritt_Gemeldet",
        "Lauf_Abgebrochen",
        "Schritt_Abgewartet",
        "Schritt_Gemeldet",
        "Verzoegerung_Ungueltig",
        "Weiter",
        "Zaehler_Geaendert",
        "Zurueckgesetzt",
        "Zustand",
    };
    for (const std::string& was : alle)
        EXPECT_TRUE(std::binary_search(gehoert.begin(), gehoert.end(), was)) << was << " not heard";
    EXPECT_EQ(v.Ansichten(), 0u);
    Erzeugen(v, {2, 1});
    EXPECT_EQ(Sortieren(v, Algorithmus::MinSort), std::nullopt);
    EXPECT_EQ(v.Feld(), (std::vector<std::int32_t>{1, 2}));
}

// What happens to a command that comes in the middle of a run or generation:
// during a paced step's wait, while a paced run is held, during an unpaced
// run that shows its progress, during a generation's paced first step, and
// while a field is read or saved.
enum class Lage { Wartezeit, Angehalten, Fortschritt, Erzeugung, Lesen, Speichern };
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
    for (const Lage lage :
         {Lage::Wartezeit, Lage::Angehalten, Lage::Fortschritt, Lage::Erzeugung, Lage::Lesen, Lage::Speichern}) {
        const bool lauf = lage == Lage::Wartezeit || lage == Lage::Angehalten || lage == Lage::Fortschritt;
        // Reading and saving go back to the generated field they began at.
        const Zustand fertig = lauf ? Zustand::Sortiert : Zustand::Erzeugt;
        faelle.push_back({lage, Taste::Reset, false, Ende::Zurueckgesetzt, Zustand::Leer});
        // A cancelled run goes back to the field it started from, a
        // cancelled generation to the empty trial, a cancelled reading or
        // saving to where it began.
        faelle.push_back({lage, Taste::Abbrechen, false, Ende::Abgebrochen,
                          lage == Lage::Erzeugung ? Zustand::Leer : Zustand::Erzeugt});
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
    Tafel tafel;
    v.Zwischenschritte_Setzen(!gross);
    v.Verzoegerung_Setzen(fall.lage == Lage::Angehalten ? 1 : 300);
    if (fall.lage == Lage::Angehalten)
        m.beimSchritt = [&] { v.Anhalten(); };

    const Zustand waehrend = [&] {
        switch (fall.lage) {
        case Lage::Angehalten:
            return Zustand::Angehalten;
        case Lage::Erzeugung:
            return Zustand::Erzeugung;
        case Lage::Lesen:
            return Zustand::Lesen;
        case Lage::Speichern:
            return Zustand::Speichern;
        default:
            return Zustand::Lauf;
        }
    }();
    bool gedrueckt = false;
    bool abgelehnt = false;
    QObject kontext;
    QTimer::singleShot(gross ? 0 : 40, &kontext, [&] {
        gedrueckt = true;
        EXPECT_EQ(v.Aktueller_Zustand(), waehrend);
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
            abgelehnt = !v.Erzeugen({}, tafel);
            break;
        case Taste::Sortieren:
            abgelehnt = !v.Lauf_Beginnen();
            break;
        }
        // What goes on goes on quickly.
        v.Verzoegerung_Setzen(0);
        m.beimSchritt = nullptr;
        v.Fortsetzen();
    });

    // Reading and writing beat until the key has come, and a little after.
    const auto arbeiten = [&](const std::function<void(double)>& weiter) {
        QElapsedTimer uhr;
        uhr.start();
        while (!gedrueckt && uhr.elapsed() < 5000)
            weiter(0.5);
        const qint64 danach = uhr.elapsed();
        while (uhr.elapsed() < danach + 2 * Laufsteuerung::Takt_ms)
            weiter(0.9);
    };
    std::optional<Ende> ende;
    if (fall.lage == Lage::Erzeugung || fall.lage == Lage::Lesen || fall.lage == Lage::Speichern) {
        try {
            if (fall.lage == Lage::Erzeugung) {
                versuch::Vorgabe vorgabe;
                vorgabe.Modus = testfeld::Modus::Absteigend;
                vorgabe.Anzahl = QString::number(werte.size());
                ASSERT_TRUE(v.Erzeugen(vorgabe, tafel));
            } else if (fall.lage == Lage::Lesen) {
                const auto gelesen = v.Feld_Lesen(u"Feld laden"_s, [&](const std::function<void(double)>& weiter) {
                    arbeiten(weiter);
                    return testfeld::Feld_Vorbereiten({9, 8});
                });
                ASSERT_TRUE(gelesen);
                EXPECT_EQ(gelesen->werte, (std::vector<std::int32_t>{9, 8}));
            } else {
                ASSERT_TRUE(v.Feld_Speichern(
                    u"Feld speichern"_s,
                    [&](std::span<const std::int32_t> original, const std::function<void(double)>& weiter) {
                        EXPECT_EQ(std::vector<std::int32_t>(original.begin(), original.end()), werte);
                        arbeiten(weiter);
                    }));
            }
        } catch (const Laufsteuerung::Laufende& e) {
            ende = e.Grund;
        }
    } else {
        ende = Sortieren(v, gross ? Algorithmus::MinSort : Algorithmus::BubbleSort, gross);
    }

    EXPECT_TRUE(gedrueckt);
    EXPECT_EQ(abgelehnt, fall.gesperrt);
    // Every hold ends with its run, whichever way the run ends.
    const auto gehoert = [&](const char* was) { return std::count(m.ereignisse.begin(), m.ereignisse.end(), was); };
    EXPECT_EQ(gehoert("Angehalten"), fall.lage == Lage::Angehalten ? 1 : 0);
    EXPECT_EQ(gehoert("Weiter"), gehoert("Angehalten"));
    EXPECT_EQ(ende, fall.ende);
    EXPECT_EQ(v.Aktueller_Zustand(), fall.danach);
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
