/*
 * Runs the measurement series without a window and compares what it returns with known fields,
 * counts and rows. Most tests build settings with Reihe, pass them to Messen with a stop mark and
 * check the rows; Mitschrift also records what is reported along the way. The other tests call the
 * helpers directly: filling fields, medians, reading names and sizes, CSV and the remaining time.
 * The budget and cancel tests depend on real elapsed time, so their bounds leave room for a slow
 * machine. A stop mark is shared between Messen and whoever cancels, which is either the recorder
 * inside a callback or a second thread, and it must outlive both.
 */
#include "series/messreihe.h"
#include "series/tabelle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using messreihe::Algorithmus;
using messreihe::Einstellungen;
using messreihe::Feldart;
using messreihe::Zeile;
using Uhr = std::chrono::steady_clock;

// Measured on the steady clock, so a change of the system time during a test can't distort the
// bounds.
double Sekunden(Uhr::time_point seit)
{
    return std::chrono::duration<double>(Uhr::now() - seit).count();
}

// Sets sizes, algorithms and field kinds and leaves repetitions, start value and budget at their
// defaults. A test that depends on one of those has to set it on the result.
Einstellungen Reihe(std::vector<std::int32_t> groessen, std::vector<Algorithmus> algorithmen,
                    std::vector<Feldart> arten = {Feldart::Zufaellig})
{
    Einstellungen e;
    e.Groessen = std::move(groessen);
    // Assigned as a range because the settings hold Reihenverfahren, which can also be a text in
    // the notation; each built-in algorithm is converted on the way.
    e.Algorithmen.assign(algorithmen.begin(), algorithmen.end());
    e.Feldarten = std::move(arten);
    return e;
}

// Records what the series reports; after abbruchNach rows it cancels.
class Mitschrift final : public messreihe::Rueckmeldung {
public:
    // Without a mark it records and never cancels. A mark with abbruchNach left at 0 doesn't
    // cancel either, as the count is at least 1 when it is compared.
    explicit Mitschrift(sortierung::Abbruchmarke* abbruch = nullptr, std::size_t abbruchNach = 0)
        : abbruch_(abbruch)
        , abbruchNach_(abbruchNach)
    {
    }

    void Zeile_Fertig(const Zeile& zeile) override
    {
        // Stored before the comparison, so the current row counts: with abbruchNach 4 the mark is
        // set during the report of the fourth row, which is itself kept.
        zeilen.push_back(zeile);
        if (abbruch_ && zeilen.size() == abbruchNach_)
            abbruch_->Setzen();
    }
    void Fortschritt_Melden(const messreihe::Fortschritt& f) override { fortschritte.push_back(f); }

    std::vector<Zeile> zeilen;
    std::vector<messreihe::Fortschritt> fortschritte;

private:
    // Not owned; the test's mark has to live as long as the recorder.
    sortierung::Abbruchmarke* abbruch_;
    std::size_t abbruchNach_;
};

TEST(Messreihe, ZeilenInDerReihenfolgeDerAlgorithmenArtenUndGroessen)
{
    // The sizes are out of order and hold 50 twice on purpose. The kinds are not in sorted order
    // either, and the result has to keep them as given.
    Einstellungen e = Reihe({50, 10, 50, 20}, {Algorithmus::QuickSort, Algorithmus::MinSort},
                            {Feldart::Absteigend, Feldart::Zufaellig});
    e.Wiederholungen = 2;
    const sortierung::Abbruchmarke nie;
    Mitschrift mitschrift;
    const std::vector<Zeile> zeilen = messreihe::Messen(e, &mitschrift, nie);

    // Sizes come sorted and once each, and every row was reported as it came.
    std::vector<std::tuple<messreihe::Reihenverfahren, Feldart, std::int32_t>> erwartet;
    // The algorithm changes slowest and the size fastest. That gives 2 · 2 · 3 = 12 rows, the
    // first three being QuickSort, descending, at 10, 20 and 50.
    for (const messreihe::Reihenverfahren& a : e.Algorithmen)
        for (const Feldart art : e.Feldarten)
            for (const std::int32_t n : {10, 20, 50})
                erwartet.emplace_back(a, art, n);
    std::vector<std::tuple<messreihe::Reihenverfahren, Feldart, std::int32_t>> gemessen;
    for (const Zeile& z : zeilen) {
        gemessen.emplace_back(z.algorithmus, z.art, z.Groesse);
        EXPECT_TRUE(z.Gemessen);
        EXPECT_GT(z.Zaehlungen.Vergleiche, 0);
    }
    EXPECT_EQ(gemessen, erwartet);
    EXPECT_EQ(mitschrift.zeilen.size(), zeilen.size());

    // Progress after every run: two repetitions of each random size, one of
    // each descending one; it never falls and ends at the whole series.
    ASSERT_FALSE(mitschrift.fortschritte.empty());
    // For each algorithm, three random sizes run twice and three descending ones once: 6 + 3 = 9
    // runs, so 18 for both.
    EXPECT_EQ(mitschrift.fortschritte.back().LaeufeFertig, 2u * (3 * 2 + 3));
    for (std::size_t k = 1; k < mitschrift.fortschritte.size(); ++k)
        EXPECT_GE(mitschrift.fortschritte[k].LaeufeFertig, mitschrift.fortschritte[k - 1].LaeufeFertig);
    EXPECT_TRUE(mitschrift.fortschritte.back().RestSekunden.has_value());
    EXPECT_NEAR(mitschrift.fortschritte.back().Anteil, 1.0, 1e-9);
}

TEST(Messreihe, ZufallsfelderVonEinsBisNUndJedeWiederholungNeu)
{
    // Both fields use start value 5 and differ in the repetition number alone, which must be
    // enough to give other values.
    std::vector<std::int32_t> a(1000);
    std::vector<std::int32_t> b(1000);
    messreihe::Feld_Fuellen(a, Feldart::Zufaellig, 5, 0);
    messreihe::Feld_Fuellen(b, Feldart::Zufaellig, 5, 1);
    EXPECT_NE(a, b);
    // Checks both ends of the range, 1 and n. A thousand independent draws from 1 to 1000 would
    // leave about 632 distinct values, so the limit of 500 below has room for chance.
    for (const std::int32_t x : a) {
        ASSERT_GE(x, 1);
        ASSERT_LE(x, 1000);
    }
    // Most of the range turns up.
    EXPECT_GT(std::set<std::int32_t>(a.begin(), a.end()).size(), 500u);

    std::vector<std::int32_t> c(4);
    messreihe::Feld_Fuellen(c, Feldart::Aufsteigend, 5, 0);
    EXPECT_EQ(c, (std::vector<std::int32_t>{1, 2, 3, 4}));
    messreihe::Feld_Fuellen(c, Feldart::Absteigend, 5, 0);
    EXPECT_EQ(c, (std::vector<std::int32_t>{4, 3, 2, 1}));
}

// The prepared shapes as the series fills them: the window's shapes, "Alle
// gleich" with the value 1, and the random ones new for every repetition.
TEST(Messreihe, FormenAlsFeldarten)
{
    // With ten elements the organ pipe rises to 5 and falls again, holding the peak twice.
    std::vector<std::int32_t> feld(10);
    messreihe::Feld_Fuellen(feld, Feldart::Orgelpfeife, 5, 0);
    EXPECT_EQ(feld, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 5, 4, 3, 2, 1}));
    messreihe::Feld_Fuellen(feld, Feldart::Saegezahn, 5, 0);
    // At this length the sawtooth is a single rise, so the expected values equal those of an
    // ascending field.
    EXPECT_EQ(feld, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    messreihe::Feld_Fuellen(feld, Feldart::AlleGleich, 5, 0);
    EXPECT_EQ(feld, std::vector<std::int32_t>(10, 1));

    for (const Feldart art : {Feldart::FastSortiert, Feldart::WenigeWerte}) {
        SCOPED_TRACE(messreihe::Name(art));
        EXPECT_TRUE(messreihe::Zufaellig(art));
        std::vector<std::int32_t> a(1000);
        std::vector<std::int32_t> b(1000);
        std::vector<std::int32_t> c(1000);
        // The first two fields differ in the repetition and must differ in content; the third
        // repeats the first call exactly and must match it. Together they show that the values
        // depend on the arguments and not on earlier calls.
        messreihe::Feld_Fuellen(a, art, 5, 0);
        messreihe::Feld_Fuellen(b, art, 5, 1);
        messreihe::Feld_Fuellen(c, art, 5, 0);
        EXPECT_NE(a, b);
        EXPECT_EQ(a, c);
    }
    std::vector<std::int32_t> fast(1000);
    messreihe::Feld_Fuellen(fast, Feldart::FastSortiert, 5, 0);
    // Sorting a copy proves a permutation: 1000 values from 1 to 1000 without equal neighbours
    // must be every number once. The unsorted field is still needed for the count below.
    std::vector<std::int32_t> geordnet(fast);
    std::sort(geordnet.begin(), geordnet.end());
    EXPECT_EQ(geordnet.front(), 1);
    EXPECT_EQ(geordnet.back(), 1000);
    EXPECT_EQ(std::adjacent_find(geordnet.begin(), geordnet.end()), geordnet.end());
    // Counts the places whose value is not i + 1, the one an ascending field would have there. A
    // hundred exchanges of separate pairs leave exactly 200 such places.
    std::size_t verschoben = 0;
    for (std::size_t i = 0; i < fast.size(); ++i)
        verschoben += fast[i] != static_cast<std::int32_t>(i + 1);
    EXPECT_EQ(verschoben, 2u * 100);
    for (const Feldart art : {Feldart::Orgelpfeife, Feldart::Saegezahn, Feldart::AlleGleich})
        EXPECT_FALSE(messreihe::Zufaellig(art)) << messreihe::Name(art);
}

// Every row of a new kind holds the instrumented counts of its field, the
// median over the repetitions for the random ones.
TEST(Messreihe, ZeilenDerFormenZaehlenIhrFeld)
{
    // Runs every built-in algorithm on all five prepared shapes; the counts are then worked out
    // again from the filled fields, independently of Messen.
    Einstellungen e = Reihe(
        {10, 37, 200}, {std::begin(messreihe::AlleAlgorithmen), std::end(messreihe::AlleAlgorithmen)},
        {Feldart::FastSortiert, Feldart::WenigeWerte, Feldart::Orgelpfeife, Feldart::Saegezahn, Feldart::AlleGleich});
    e.Wiederholungen = 3;
    e.Startwert = 9;
    const sortierung::Abbruchmarke nie;
    const std::vector<Zeile> zeilen = messreihe::Messen(e, nullptr, nie);
    // The plain product holds because the three sizes are distinct; a repeated size would be
    // measured once and make it too large.
    ASSERT_EQ(zeilen.size(), e.Groessen.size() * e.Feldarten.size() * e.Algorithmen.size());
    for (const Zeile& zeile : zeilen) {
        SCOPED_TRACE(std::string(messreihe::Name(zeile.algorithmus)) + ", " + std::string(messreihe::Name(zeile.art))
                     + ", " + std::to_string(zeile.Groesse));
        ASSERT_TRUE(zeile.Gemessen);
        // Kinds that aren't random give the same field at every repetition, so one run stands for
        // them.
        const int laeufe = messreihe::Zufaellig(zeile.art) ? e.Wiederholungen : 1;
        std::vector<std::int64_t> zuweisungen, vertauschungen, vergleiche;
        for (int w = 0; w < laeufe; ++w) {
            std::vector<std::int32_t> feld(static_cast<std::size_t>(zeile.Groesse));
            // The repetition index counts from 0, and the start value is that of the settings;
            // with either one different, the random fields would not be those the series measured.
            messreihe::Feld_Fuellen(feld, zeile.art, e.Startwert, w);
            // Eingebaut() is dereferenced unchecked, which holds because the settings list
            // built-in algorithms and no texts.
            const messreihe::Zaehlung z = messreihe::Zaehlen(*zeile.algorithmus.Eingebaut(), feld);
            zuweisungen.push_back(z.Zuweisungen);
            vertauschungen.push_back(z.Vertauschungen);
            vergleiche.push_back(z.Vergleiche);
        }
        // Each count has its own median, so the three numbers of a row may come from different
        // repetitions.
        EXPECT_EQ(zeile.Zaehlungen,
                  (messreihe::Zaehlung{messreihe::Median(zuweisungen), messreihe::Median(vertauschungen),
                                       messreihe::Median(vergleiche)}));
    }
}

// QuickSort's middle-element pivot is quadratic on the organ pipe: ten times
// the elements, a hundred times the assignments or so.
TEST(Messreihe, QuickSortAufDerOrgelpfeifeQuadratisch)
{
    std::vector<std::int64_t> vergleiche;
    for (const std::int32_t n : {1000, 10000}) {
        std::vector<std::int32_t> feld(static_cast<std::size_t>(n));
        messreihe::Feld_Fuellen(feld, Feldart::Orgelpfeife, 1, 0);
        vergleiche.push_back(messreihe::Zaehlen(Algorithmus::QuickSort, feld).Vergleiche);
    }
    // Quadratic growth gives (10000 / 1000)² = 100, while n log n would give about 13. The limits
    // of 60 and 140 tell the two apart without fixing exact counts.
    const double wachstum = static_cast<double>(vergleiche[1]) / static_cast<double>(vergleiche[0]);
    EXPECT_GT(wachstum, 60.0);
    EXPECT_LT(wachstum, 140.0);
}

TEST(Messreihe, GleicherStartwertGleicheZaehlungen)
{
    Einstellungen e = Reihe({10, 200}, {std::begin(messreihe::AlleAlgorithmen), std::end(messreihe::AlleAlgorithmen)});
    const sortierung::Abbruchmarke nie;
    // Changes the start value in the shared settings and runs the whole series again. It collects
    // counts and no times, since times vary from run to run.
    const auto zaehlungen = [&](std::uint64_t startwert) {
        e.Startwert = startwert;
        std::vector<messreihe::Zaehlung> z;
        for (const Zeile& zeile : messreihe::Messen(e, nullptr, nie))
            z.push_back(zeile.Zaehlungen);
        return z;
    };
    const auto erste = zaehlungen(7);
    EXPECT_EQ(zaehlungen(7), erste);
    // One differing count in any row is enough here; the start values need not change every row.
    EXPECT_NE(zaehlungen(8), erste);
}

// The even case {4, 1, 3, 2} sorts to 1, 2, 3, 4 and gives 2, not 2.5. In {5, 5, 1} both fives
// count, so the middle is 5.
TEST(Messreihe, MedianJederZahlFuerSich)
{
    struct Fall {
        std::vector<std::int64_t> werte;
        std::int64_t median;
    };
    // Of an even count, the lower middle value: always one that was measured.
    for (const Fall& f : std::vector<Fall>{{{4}, 4}, {{3, 1, 2}, 2}, {{9, 1}, 1}, {{4, 1, 3, 2}, 2}, {{5, 5, 1}, 5}})
        EXPECT_EQ(messreihe::Median(f.werte), f.median);
    // An exact comparison of doubles is fine here because the median is one of the inputs and not
    // a computed mean.
    EXPECT_EQ(messreihe::Median(std::vector<double>{0.3, 0.1, 0.2}), 0.2);
}

TEST(Messreihe, BudgetUeberspringtGroessereGroessen)
{
    // The 10,000-fold size is estimated far past the budget from the two
    // before it; it is not run, and neither is the one after it, which would
    // take minutes.
    Einstellungen e = Reihe({100, 200, 2'000'000, 3'000'000}, {Algorithmus::MinSort, Algorithmus::InsertionSort},
                            {Feldart::Zufaellig, Feldart::Aufsteigend});
    e.Wiederholungen = 1;
    e.BudgetSekunden = 0.5;
    const sortierung::Abbruchmarke nie;
    const auto start = Uhr::now();
    const std::vector<Zeile> zeilen = messreihe::Messen(e, nullptr, nie);
    EXPECT_LT(Sekunden(start), 5.0);
    // Skipped sizes still get their rows: 2 algorithms · 2 kinds · 4 sizes = 16.
    ASSERT_EQ(zeilen.size(), 16u);
    std::vector<bool> gemessen;
    for (const Zeile& z : zeilen)
        gemessen.push_back(z.Gemessen);
    // InsertionSort on an ascending field grows linearly, which its counts
    // show, so even 3,000,000 elements fit.
    const std::vector<bool> erwartet = {true, true, false, false, true, true, false, false,
                                        true, true, false, false, true, true, true,  true};
    // Each group of four is one algorithm on one kind, in the order MinSort random, MinSort
    // ascending, InsertionSort random, InsertionSort ascending. MinSort gains nothing from a
    // sorted field, so its large sizes are skipped there too.
    EXPECT_EQ(gemessen, erwartet);
    // A row that was not run holds zero counts, so readers must look at Gemessen before using
    // them.
    EXPECT_EQ(zeilen[2].Zaehlungen, messreihe::Zaehlung{});
}

TEST(Messreihe, EinLaufUeberDemBudgetWirdGestoppt)
{
    // Nothing before it to estimate from, so the run starts and is stopped
    // at its budget, long before its end.
    Einstellungen e = Reihe({60'000, 70'000}, {Algorithmus::MinSort});
    e.BudgetSekunden = 0.02;
    const sortierung::Abbruchmarke nie;
    const auto start = Uhr::now();
    const std::vector<Zeile> zeilen = messreihe::Messen(e, nullptr, nie);
    EXPECT_LT(Sekunden(start), 0.5);
    ASSERT_EQ(zeilen.size(), 2u);
    // A stopped run still yields its row, marked as not measured, and so does the larger size
    // after it.
    EXPECT_FALSE(zeilen[0].Gemessen);
    EXPECT_FALSE(zeilen[1].Gemessen);
}

// A text in the notation is held to the same budget and the same cancel as
// the six, between two slices of its statements.
TEST(Messreihe, EinTextHaeltBudgetUndAbbruch)
{
    // The loop has no end of its own, so the run ends through the budget or the mark and in no
    // other way.
    const messreihe::Reihenverfahren endlos("endlos", ablauf::Uebersetzen("solange wahr: x := 1"), 0);
    Einstellungen e = Reihe({10, 20}, {Algorithmus::InsertionSort});
    // Appended after InsertionSort, so its rows are at index 2 and 3.
    e.Algorithmen.push_back(endlos);
    e.BudgetSekunden = 0.05;
    const sortierung::Abbruchmarke nie;
    const auto start = Uhr::now();
    const std::vector<Zeile> zeilen = messreihe::Messen(e, nullptr, nie);
    EXPECT_LT(Sekunden(start), 1.0);
    ASSERT_EQ(zeilen.size(), 4u);
    EXPECT_TRUE(zeilen[1].Gemessen);
    EXPECT_EQ(zeilen[2].algorithmus, endlos);
    EXPECT_FALSE(zeilen[2].Gemessen);
    // Running out of budget is not a failure of the text: the row reads as skipped and carries no
    // error.
    EXPECT_FALSE(zeilen[2].Fehler);
    EXPECT_EQ(messreihe::Zelle(zeilen[2], messreihe::Spalte::Zeit), "übersprungen");
    EXPECT_EQ(messreihe::Zelle(zeilen[3], messreihe::Spalte::Hinweis), "interpretiert");

    // A budget of a day takes the time limit out of play, so the second half tests the cancel
    // alone.
    e.BudgetSekunden = 86'400;
    sortierung::Abbruchmarke abbruch;
    // Declared after the mark, so it is destroyed first and joins while the mark still exists.
    std::jthread abbrecher([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        abbruch.Setzen();
    });
    const auto beginn = Uhr::now();
    // The two InsertionSort rows were finished before the cancel. The interrupted text leaves no
    // row, unlike a run stopped by its budget.
    EXPECT_EQ(messreihe::Messen(e, nullptr, abbruch).size(), 2u);
    EXPECT_LT(Sekunden(beginn), 0.5);
}

TEST(Messreihe, AbbruchBehaeltDieFertigenZeilen)
{
    Einstellungen e = Reihe({10, 100, 1000}, {Algorithmus::InsertionSort, Algorithmus::QuickSort});
    sortierung::Abbruchmarke abbruch;
    // Four rows are the three sizes of InsertionSort and the first of QuickSort. The mark is set
    // inside the callback, so the series has to notice it before the next run.
    Mitschrift mitschrift(&abbruch, 4);
    const std::vector<Zeile> zeilen = messreihe::Messen(e, &mitschrift, abbruch);
    ASSERT_EQ(zeilen.size(), 4u);
    EXPECT_EQ(zeilen.back().algorithmus, Algorithmus::QuickSort);
    EXPECT_EQ(zeilen.back().Groesse, 10);
    // No row is reported after the cancel, so the recorder and the returned list agree.
    EXPECT_EQ(mitschrift.zeilen.size(), 4u);
}

TEST(Messreihe, AbbruchMittenImLaufKommtSchnell)
{
    // MinSort on 200,000 elements takes many seconds; the cancel from another
    // thread ends it at the next heartbeat. Its estimate grows the first
    // size's time by (200000 / n)²: from ten elements, 1.5 µs of timer noise
    // would already pass a budget of ten minutes and skip the size.
    Einstellungen e = Reihe({1000, 200'000}, {Algorithmus::MinSort});
    e.BudgetSekunden = 86'400;
    sortierung::Abbruchmarke abbruch;
    Mitschrift mitschrift;
    std::optional<Uhr::time_point> abgebrochen;
    std::jthread abbrecher([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // Taken before the mark is set, so the measured delay covers the whole way from the
        // request to the return.
        abgebrochen = Uhr::now();
        abbruch.Setzen();
    });
    const std::vector<Zeile> zeilen = messreihe::Messen(e, &mitschrift, abbruch);
    // The time is written by the other thread; reading it before the join would be a data race.
    abbrecher.join();
    ASSERT_TRUE(abgebrochen);
    EXPECT_LT(Sekunden(*abgebrochen), 0.3);
    ASSERT_EQ(zeilen.size(), 1u);
    // The large size was under way and is dropped, with no partial row.
    EXPECT_EQ(zeilen[0].Groesse, 1000);
}

TEST(Messreihe, UngueltigeEinstellungen)
{
    // Starts from the default settings and applies a single change, so a reported error can have
    // no other cause.
    const auto mit = [](auto aendern) {
        Einstellungen e;
        aendern(e);
        return messreihe::Fehler(e);
    };
    // The defaults must be valid themselves, or the checks below would prove nothing.
    EXPECT_FALSE(mit([](Einstellungen&) {}));
    EXPECT_TRUE(mit([](Einstellungen& e) { e.Groessen.clear(); }));
    EXPECT_TRUE(mit([](Einstellungen& e) { e.Groessen = {0}; }));
    EXPECT_TRUE(mit([](Einstellungen& e) { e.Groessen = {messreihe::Groessengrenze + 1}; }));
    EXPECT_TRUE(mit([](Einstellungen& e) { e.Feldarten.clear(); }));
    EXPECT_TRUE(mit([](Einstellungen& e) { e.Algorithmen.clear(); }));
    EXPECT_TRUE(mit([](Einstellungen& e) { e.Wiederholungen = 0; }));
    EXPECT_TRUE(mit([](Einstellungen& e) { e.BudgetSekunden = 0; }));
    const sortierung::Abbruchmarke nie;
    Einstellungen leer;
    leer.Algorithmen.clear();
    // Messen checks its settings itself and throws, so a caller that skipped Fehler gets an
    // exception and no empty result.
    EXPECT_THROW(messreihe::Messen(leer, nullptr, nie), std::invalid_argument);
}

TEST(Messreihe, GroessenLesen)
{
    struct Fall {
        std::string text;
        std::optional<std::vector<std::int32_t>> groessen;
    };
    // An empty optional means the text can't be read as sizes, which covers signs, exponents and
    // grouping dots. A number that is merely too large is read as one above the limit, which
    // Fehler then rejects as a size.
    const std::vector<Fall> faelle = {
        {"10, 100, 1000", std::vector<std::int32_t>{10, 100, 1000}},
        {"5;7 9", std::vector<std::int32_t>{5, 7, 9}},
        {" 42 ", std::vector<std::int32_t>{42}},
        {"", std::nullopt},
        {" , ", std::nullopt},
        {"10,-5", std::nullopt},
        {"1e3", std::nullopt},
        {"1.000", std::nullopt},
        // Too large to hold, and reported as out of range, not wrapped.
        {"99999999999999999999", std::vector<std::int32_t>{messreihe::Groessengrenze + 1}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(messreihe::Groessen_Lesen(f.text), f.groessen) << f.text;
}

TEST(Messreihe, NamenLesen)
{
    EXPECT_EQ(messreihe::Algorithmus_Lesen("quicksort"), Algorithmus::QuickSort);
    EXPECT_EQ(messreihe::Algorithmus_Lesen("MINSORT"), Algorithmus::MinSort);
    // An algorithm's name is part of its button's name, so it has no blank.
    EXPECT_EQ(messreihe::Algorithmus_Lesen("Kein Sort"), std::nullopt);
    EXPECT_EQ(messreihe::Feldart_Lesen("Zufällig"), Feldart::Zufaellig);
    // The umlaut may be written as "ae", but dropping it altogether, as in "zufallig", is not
    // accepted.
    EXPECT_EQ(messreihe::Feldart_Lesen("zufaellig"), Feldart::Zufaellig);
    EXPECT_EQ(messreihe::Feldart_Lesen("ABSTEIGEND"), Feldart::Absteigend);
    EXPECT_EQ(messreihe::Feldart_Lesen("zufallig"), std::nullopt);
    // Every kind must be readable from both its displayed name and its Kennung, so a new kind is
    // covered here once it is in AlleFeldarten.
    for (const Feldart art : messreihe::AlleFeldarten) {
        EXPECT_EQ(messreihe::Feldart_Lesen(messreihe::Name(art)), art);
        EXPECT_EQ(messreihe::Feldart_Lesen(messreihe::Kennung(art)), art);
    }
    EXPECT_EQ(messreihe::Feldart_Lesen("Sägezahn"), Feldart::Saegezahn);
    EXPECT_EQ(messreihe::Feldart_Lesen("ORGELPFEIFE"), Feldart::Orgelpfeife);
    EXPECT_EQ(messreihe::Feldart_Lesen("fast-sortiert"), Feldart::FastSortiert);
    EXPECT_EQ(messreihe::Messgroesse_Lesen("zeit"), messreihe::Messgroesse::Zeit);
    EXPECT_EQ(messreihe::Messgroesse_Lesen("Vergleiche"), messreihe::Messgroesse::Vergleiche);
}

TEST(Messreihe, CsvMitSemikolonUndDezimalkomma)
{
    // The time is given with five decimals to show the rounding: 0.50381 becomes 0,5038.
    Zeile gemessen{Algorithmus::InsertionSort, Feldart::Absteigend, 1000, true, {1002996, 499500, 499500}, 0.50381, {}};
    // A row that wasn't measured has empty count cells rather than zeros, and the word for skipped
    // stands in the time column. Every line keeps its eight columns, so the empty note still
    // leaves a closing semicolon.
    Zeile uebersprungen{Algorithmus::BubbleSort, Feldart::Zufaellig, 1000000, false, {}, 0, {}};
    const std::vector<Zeile> zeilen = {gemessen, uebersprungen};
    EXPECT_EQ(messreihe::Csv(zeilen),
              "Algorithmus;Feld;Größe;Zuweisungen;Vertauschungen;Vergleiche;Zeit in ms;Hinweis\n"
              "InsertionSort;Absteigend;1000;1002996;499500;499500;0,5038;\n"
              "BubbleSort;Zufällig;1000000;;;;übersprungen;\n");
}

TEST(Messreihe, DauerFuerDieRestzeit)
{
    // Below one second no number is given. Above that the larger units split off first: 3725 =
    // 3600 + 2 · 60 + 5, and units after the leading one are padded to two digits.
    EXPECT_EQ(messreihe::Dauer(0.4), "unter 1 s");
    EXPECT_EQ(messreihe::Dauer(42), "etwa 42 s");
    EXPECT_EQ(messreihe::Dauer(65), "etwa 1 min 05 s");
    EXPECT_EQ(messreihe::Dauer(3725), "etwa 1 h 02 min 05 s");
}

} // namespace
