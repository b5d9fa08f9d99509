/*
 * Holds the testfeld functions to literal values, computed references or properties, from sizing
 * and filling a field to the message texts and the rules that choose among them. The fillers work
 * in place on a vector the test has sized and usually prefilled with a value that would betray an
 * element left unwritten. Random numbers come from one program-wide source, so tests that need a
 * repeatable sequence call plattform::RandSeed right before drawing. Form_Erfuellt judges the
 * prepared shapes, both for whole fields and for the sliced filling at the end. The rule tests
 * compare against the message functions, whose exact wording is pinned down separately in the
 * message tests.
 */
#include "testfield/testfeld.h"
#include "tests/textausgabe.h"

#include "platform/fehler.h"
#include "platform/pruefstand.h"
#include "platform/speicher.h"
#include "platform/zufall.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <numeric>
#include <set>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using Feld = std::vector<std::int32_t>;

constexpr std::int32_t kleinster = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t groesster = std::numeric_limits<std::int32_t>::max();

// --- sizing -------------------------------------------------------------------

TEST(testfield, FeldDimensionierenBehaeltAlteWerteUndNulltNeue)
{
    Feld feld = {5, 6, 7};
    testfeld::Feld_Dimensionieren(feld, 5);
    EXPECT_EQ(feld, (Feld{5, 6, 7, 0, 0}));
    testfeld::Feld_Dimensionieren(feld, 2);
    EXPECT_EQ(feld, (Feld{5, 6}));
    testfeld::Feld_Dimensionieren(feld, 0);
    EXPECT_TRUE(feld.empty());
    // Growing again from empty must give 0, not the 5 that stood in this place before the field
    // was shrunk.
    testfeld::Feld_Dimensionieren(feld, 1);
    EXPECT_EQ(feld, (Feld{0}));
}

TEST(testfield, FeldDimensionierenBereichsfehlerLaesstFeldUnveraendert)
{
    // Groessengrenze itself is already refused, so the largest permitted count lies below it.
    // Negative counts end in the same exception as counts that are too large.
    for (std::int32_t anzahl : {testfeld::Groessengrenze, 536'870'912, groesster, -1, kleinster}) {
        SCOPED_TRACE(anzahl);
        Feld feld = {3, 1, 2};
        try {
            testfeld::Feld_Dimensionieren(feld, anzahl);
            // Reached only if the call returns normally. The failure is recorded without leaving
            // the loop, so the remaining counts are still tried.
            ADD_FAILURE() << "no Bereichsfehler";
        } catch (const plattform::Bereichsfehler& fehler) {
            EXPECT_EQ(fehler.Meldung(), u"Fehler bei Bereichsprüfung"_s);
        }
        // The range check has to come before any change to the vector, or a refused call would
        // cost the caller the old values.
        EXPECT_EQ(feld, (Feld{3, 1, 2}));
    }
}

TEST(testfield, FeldDimensionierenOhneSpeicherLaesstFeldUnveraendert)
{
    Feld feld = {3, 1, 2};
    // With 1000 prescribed, 1000 elements of four bytes each are refused, while the 200 further
    // down need 800 bytes and go through.
    plattform::Verfuegbaren_Speicher_Vorgeben(1000);
    EXPECT_THROW(testfeld::Feld_Dimensionieren(feld, 1000), std::bad_alloc);
    EXPECT_EQ(feld, (Feld{3, 1, 2}));
    // Shrinking and sizes that fit still work.
    testfeld::Feld_Dimensionieren(feld, 200);
    EXPECT_EQ(feld.size(), 200u);
    // The prescribed value lives outside this test and would otherwise still apply to whatever
    // runs next. Failed EXPECT checks do not leave the function, so they do not skip this line.
    plattform::Verfuegbaren_Speicher_Vorgeben(std::nullopt);
}

// --- random filling -------------------------------------------------------------

struct Grenzen {
    // Both bounds are inclusive: {7, 7} is a valid range that yields nothing but 7.
    std::int32_t Minimum;
    std::int32_t Maximum;
};

// GoogleTest finds this overload through the argument's namespace and prints a parameter as [-3,
// 3] instead of as raw bytes.
void PrintTo(const Grenzen& g, std::ostream* os)
{
    *os << '[' << g.Minimum << ", " << g.Maximum << ']';
}

class ZufaelligFuellen : public testing::TestWithParam<Grenzen> {};

TEST_P(ZufaelligFuellen, BleibtInDenGrenzen)
{
    const auto [minimum, maximum] = GetParam();
    plattform::RandSeed(12345);
    // The prefill, 1515870810 in decimal, lies outside all the ranges below except [-1, groesster]
    // and [kleinster, groesster - 1], so an element left unwritten breaks a bound check.
    Feld feld(4000, 0x5a5a5a5a);
    testfeld::Zufaellig_Fuellen(feld, minimum, maximum);
    const auto [lo, hi] = std::minmax_element(feld.begin(), feld.end());
    EXPECT_GE(*lo, minimum);
    EXPECT_LE(*hi, maximum);

    // Narrow ranges must reach both ends, which an off-by-one would miss.
    const std::int64_t breite = std::int64_t{maximum} - minimum + 1;
    // For [-3, 3] the width is 3 + 3 + 1 = 7. It is computed in 64 bits because [kleinster,
    // groesster - 1] gives 4294967295, which a 32-bit signed value cannot hold. With 4000 draws,
    // missing one of at most 16 values by chance is practically impossible.
    if (breite <= 16) {
        const std::set<std::int32_t> gesehen(feld.begin(), feld.end());
        // The bounds were checked above, so as many distinct values as the range is wide means
        // that each value in it occurred.
        EXPECT_EQ(static_cast<std::int64_t>(gesehen.size()), breite);
    } else {
        EXPECT_NE(*lo, *hi);
    }
}

// The ranges include single values and ten-value spans at both ends of the type, where adding an
// offset to the minimum could overflow. The last one is a single value short of the full range,
// which has its own test below.
INSTANTIATE_TEST_SUITE_P(testfield, ZufaelligFuellen,
                         testing::Values(Grenzen{1, 440}, Grenzen{0, 1}, Grenzen{-3, 3}, Grenzen{7, 7}, Grenzen{-5, -5},
                                         Grenzen{-1000, -990}, Grenzen{kleinster, kleinster},
                                         Grenzen{groesster, groesster}, Grenzen{kleinster, kleinster + 9},
                                         Grenzen{groesster - 9, groesster}, Grenzen{kleinster, 0},
                                         Grenzen{-1, groesster}, Grenzen{kleinster, groesster - 1}));

// The full range holds 2^32 values, a width that becomes 0 in 32 bits, so it cannot be drawn like
// a narrower range by passing its width as a 32-bit number.
TEST(testfield, ZufaelligFuellenVollerBereichZiehtAusAllen32Bit)
{
    plattform::RandSeed(99);
    // Had nothing been written, all 2000 elements would be negative and equal, and both the sign
    // check and the count of distinct values would fail.
    Feld feld(2000, kleinster);
    testfeld::Zufaellig_Fuellen(feld, kleinster, groesster);
    const auto negativ = std::count_if(feld.begin(), feld.end(), [](std::int32_t x) { return x < 0; });
    EXPECT_GT(negativ, 0);
    EXPECT_LT(negativ, static_cast<std::ptrdiff_t>(feld.size()));
    const std::set<std::int32_t> verschieden(feld.begin(), feld.end());
    // At least 1996 of the 2000 values must differ. Four repeats are tolerated because independent
    // draws may coincide, though among 2^32 values even one is rare.
    EXPECT_GT(verschieden.size(), feld.size() - 5);
    // Values beyond 16 bits on both sides show the span is not truncated.
    EXPECT_TRUE(std::any_of(feld.begin(), feld.end(), [](std::int32_t x) { return x > (1 << 30); }));
    EXPECT_TRUE(std::any_of(feld.begin(), feld.end(), [](std::int32_t x) { return x < -(1 << 30); }));
}

TEST(testfield, ZufaelligFuellenStartwertWiederholtSich)
{
    Feld erster(500);
    Feld zweiter(500);
    Feld anderer(500);
    plattform::RandSeed(4711);
    testfeld::Zufaellig_Fuellen(erster, -50, 50);
    // Seeding again rewinds the sequence. Without this the second field would continue where the
    // first one stopped.
    plattform::RandSeed(4711);
    testfeld::Zufaellig_Fuellen(zweiter, -50, 50);
    plattform::RandSeed(4712);
    testfeld::Zufaellig_Fuellen(anderer, -50, 50);
    EXPECT_EQ(erster, zweiter);
    EXPECT_NE(erster, anderer);
}

// --- ordered filling ---------------------------------------------------------------

TEST(testfield, GeordnetFuellenAufUndAbsteigend)
{
    struct Fall {
        std::size_t N;
        Feld Auf;
        Feld Ab;
    };
    const std::vector<Fall> faelle = {
        {0, {}, {}},
        {1, {1}, {1}},
        {5, {1, 2, 3, 4, 5}, {5, 4, 3, 2, 1}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.N);
        // -9 belongs to neither result. The descending fill then runs over the ascending one, so
        // it must overwrite the old values and not rely on a fresh field.
        Feld feld(fall.N, -9);
        testfeld::Aufsteigend_Fuellen(feld);
        EXPECT_EQ(feld, fall.Auf);
        testfeld::Absteigend_Fuellen(feld);
        EXPECT_EQ(feld, fall.Ab);
    }
}

// --- prepared shapes ---------------------------------------------------------------

// What each shape must be for n elements, written from its definition rather
// than from the filler; the random ones are checked for what they must hold.
::testing::AssertionResult Form_Erfuellt(testfeld::Form form, const Feld& feld, std::int32_t wert)
{
    // Indices count from 0 and the values from 1, so element i of a sorted field is i + 1.
    const std::size_t n = feld.size();
    switch (form) {
    case testfeld::Form::FastSortiert: {
        // 1 ... n but for pairs of neighbours exchanged, none overlapping.
        std::size_t paare = 0;
        for (std::size_t i = 0; i < n; ++i) {
            if (feld[i] == static_cast<std::int32_t>(i + 1))
                continue;
            // The test for i + 1 >= n comes first so that feld[i + 1] is not read past the end. In
            // {1, 3, 2, 4}, index 1 holds 3 = i + 2 and index 2 holds 2 = i + 1, which makes one
            // pair.
            if (i + 1 >= n || feld[i] != static_cast<std::int32_t>(i + 2)
                || feld[i + 1] != static_cast<std::int32_t>(i + 1))
                return ::testing::AssertionFailure() << "no exchanged pair at " << i;
            ++paare;
            // Steps over the second half of the pair, which would otherwise be taken for the start
            // of another pair and rejected.
            ++i;
        }
        // One pair for each ten elements begun: 2 to 10 elements have one, 11 have two, 1000 have
        // a hundred. Fewer than two elements have no neighbours to exchange.
        const std::size_t erwartet = n < 2 ? 0 : (n + 9) / 10;
        if (paare != erwartet)
            return ::testing::AssertionFailure() << paare << " pairs, not " << erwartet;
        return ::testing::AssertionSuccess();
    }
    // Only the range is checked, since a short field cannot hold all five values. That they all
    // turn up is left to ZufaelligeFormenStreuen.
    case testfeld::Form::WenigeWerte:
        for (const std::int32_t x : feld)
            if (x < 1 || x > 5)
                return ::testing::AssertionFailure() << x << " outside 1 to 5";
        return ::testing::AssertionSuccess();
    // The smaller distance to either end, counted from 1: five elements give 1, 2, 3, 2, 1, and an
    // even number has its peak twice.
    case testfeld::Form::Orgelpfeife:
        for (std::size_t i = 0; i < n; ++i)
            if (feld[i] != static_cast<std::int32_t>(std::min(i + 1, n - i)))
                return ::testing::AssertionFailure() << "element " << i << " is " << feld[i];
        return ::testing::AssertionSuccess();
    case testfeld::Form::Saegezahn:
        for (std::size_t i = 0; i < n; ++i)
            if (feld[i] != static_cast<std::int32_t>(i % 10 + 1))
                return ::testing::AssertionFailure() << "element " << i << " is " << feld[i];
        return ::testing::AssertionSuccess();
    // This is the one shape that depends on wert; the other cases ignore it.
    case testfeld::Form::AlleGleich:
        for (const std::int32_t x : feld)
            if (x != wert)
                return ::testing::AssertionFailure() << x << " is not " << wert;
        return ::testing::AssertionSuccess();
    }
    // A form without a case above ends here, so a new shape fails the tests until its definition
    // is added to the switch.
    return ::testing::AssertionFailure() << "unknown shape";
}

TEST(testfield, FormenErfuellenIhreDefinition)
{
    plattform::RandSeed(7);
    // Walking the table itself brings a newly entered shape under test without a change here.
    for (const testfeld::Formeintrag& eintrag : testfeld::Formen) {
        // The lengths sit on and beside multiples of ten, where the number of pairs and the
        // sawtooth period change, along with fields too short to hold a pair.
        for (const std::size_t n : {0, 1, 2, 3, 9, 10, 11, 19, 20, 21, 99, 100, 101, 1000}) {
            for (const std::int32_t wert : {kleinster, -3, 0, 440, groesster}) {
                SCOPED_TRACE(std::string(eintrag.Name) + ", n = " + std::to_string(n) + ", wert "
                             + std::to_string(wert));
                // -1 occurs in none of the shapes and is not among the values of wert, so an
                // element left unwritten is noticed.
                Feld feld(n, -1);
                testfeld::Form_Fuellen(feld, eintrag.form, wert, testfeld::Programmzufall());
                EXPECT_TRUE(Form_Erfuellt(eintrag.form, feld, wert));
            }
        }
    }
}

TEST(testfield, FormenWerteNachBeispiel)
{
    struct Fall {
        testfeld::Form form;
        std::int32_t wert;
        Feld erwartet;
    };
    const std::vector<Fall> faelle = {
        {testfeld::Form::Orgelpfeife, 0, {1, 2, 3, 4, 5, 5, 4, 3, 2, 1}},
        {testfeld::Form::Saegezahn, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {testfeld::Form::AlleGleich, 7, {7, 7, 7, 7, 7, 7, 7, 7, 7, 7}},
    };
    for (const Fall& fall : faelle) {
        Feld feld(10);
        testfeld::Form_Fuellen(feld, fall.form, fall.wert, testfeld::Programmzufall());
        EXPECT_EQ(feld, fall.erwartet) << testfeld::Zu(fall.form).Name;
    }
    // Ten elements show just one period, so twelve are needed to see the sawtooth start again at
    // 1.
    Feld saege(12);
    testfeld::Form_Fuellen(saege, testfeld::Form::Saegezahn, 0, testfeld::Programmzufall());
    EXPECT_EQ(saege[10], 1);
    EXPECT_EQ(saege[11], 2);
}

// The random shapes use the whole of what they may draw: every value 1 to 5,
// and exchanged pairs anywhere in the field, the last one included.
TEST(testfield, ZufaelligeFormenStreuen)
{
    plattform::RandSeed(11);
    Feld wenige(1000);
    testfeld::Form_Fuellen(wenige, testfeld::Form::WenigeWerte, 0, testfeld::Programmzufall());
    EXPECT_EQ(std::set<std::int32_t>(wenige.begin(), wenige.end()), (std::set<std::int32_t>{1, 2, 3, 4, 5}));

    std::set<std::size_t> getauscht;
    // Ten elements have exactly one pair, and it can begin at any index from 0 to 8. Over 200 runs
    // each of these nine places should come up.
    for (int lauf = 0; lauf < 200; ++lauf) {
        Feld feld(10);
        testfeld::Form_Fuellen(feld, testfeld::Form::FastSortiert, 0, testfeld::Programmzufall());
        // Only the first half of a pair holds i + 2, the second holds i, so each pair is entered
        // once, under its lower index.
        for (std::size_t i = 0; i < feld.size(); ++i)
            if (feld[i] == static_cast<std::int32_t>(i + 2))
                getauscht.insert(i);
    }
    EXPECT_EQ(getauscht.size(), 9u);
    // Two fields in a row differ: the pairs come from the random source.
    Feld a(1000);
    Feld b(1000);
    // No seeding between the two calls: the second must go on in the random sequence, and starting
    // afresh would make the fields equal.
    testfeld::Form_Fuellen(a, testfeld::Form::FastSortiert, 0, testfeld::Programmzufall());
    testfeld::Form_Fuellen(b, testfeld::Form::FastSortiert, 0, testfeld::Programmzufall());
    EXPECT_NE(a, b);
}

// --- messages ------------------------------------------------------------------------

TEST(testfield, MeldungenWortlaut)
{
    // The texts are spelled out in full, line breaks included, so a single changed character
    // fails. The rule tests below compare with these functions and leave the wording to this test.
    EXPECT_EQ(testfeld::Meldung_AnzahlZuKlein(),
              u"Der Wert von Anzahl ist kleiner als 1.\n"
              u"Aus diesem Grund wird Anzahl mit dem Standardwert reinitialisiert."_s);
    EXPECT_EQ(testfeld::Meldung_MinimumGroesserMaximum(),
              u"Der Wert von Minimum ist größer als der Wert von Maximum.\n"
              u"Aus diesem Grund werden Minimum und Maximum mit den Standardwerten reinitialisiert."_s);
    EXPECT_EQ(testfeld::Meldung_EingabeAbgebrochen(), u"Sie haben die Zahleingabe abgebrochen."_s);
    EXPECT_EQ(testfeld::Meldung_GrafikDeaktiviert(),
              u"Der Wert von Anzahl ist größer als 100. Eine korrekte grafische Darstellung des Feldes "
              u"ist somit nicht möglich.\n"
              u"Aus diesem Grund wird die grafische Darstellung für den aktuellen Sortiervorgang "
              u"deaktivert."_s);
}

TEST(testfield, MeldungenSkalierungJeModus)
{
    const QString rest = u"440. Eine korrekte grafische Darstellung des Feldes ist somit nicht möglich.\n"
                         u"Aus diesem Grund wird die Skalierung für den aktuellen Sortiervorgang aktivert."_s;
    EXPECT_EQ(testfeld::Meldung_SkalierungAktiviert(testfeld::Modus::Zufaellig),
              u"Sie haben die Skalierung deaktiviert, und der Wert von Maximum ist größer als "_s + rest);
    const QString eingegeben =
        u"Sie haben die Skalierung deaktiviert, und wenigstens ein von Ihnen eingegebener Wert ist größer als "_s
        + rest;
    // Only random filling has a maximum to speak of. The other three modes share the sentence
    // about an entered value, even where the field is filled in order.
    for (auto modus : {testfeld::Modus::EigeneEingabe, testfeld::Modus::Aufsteigend, testfeld::Modus::Absteigend}) {
        SCOPED_TRACE(static_cast<int>(modus));
        EXPECT_EQ(testfeld::Meldung_SkalierungAktiviert(modus), eingegeben);
    }
}

TEST(testfield, MeldungenEingabeaufforderung)
{
    EXPECT_EQ(testfeld::Eingabeaufforderung(3, 5), u"Bitte geben Sie Wert Nr. 3 von 5 ein: "_s);
    EXPECT_EQ(testfeld::Eingabeaufforderung(1, 1), u"Bitte geben Sie Wert Nr. 1 von 1 ein: "_s);
    // The position comes before the total, and large numbers appear without digit grouping.
    EXPECT_EQ(testfeld::Eingabeaufforderung(12, 100000), u"Bitte geben Sie Wert Nr. 12 von 100000 ein: "_s);
}

// --- rules ---------------------------------------------------------------------

TEST(testfield, AnzahlPruefen)
{
    // An empty result means the count is accepted. This rule has no upper limit: it lets the
    // largest 32-bit value pass, which Feld_Dimensionieren then refuses with a Bereichsfehler.
    for (const std::int32_t gut : {1, 2, 100, 101, std::numeric_limits<std::int32_t>::max()}) {
        SCOPED_TRACE(gut);
        EXPECT_FALSE(testfeld::Anzahl_Pruefen(gut));
    }
    for (const std::int32_t klein : {0, -1, std::numeric_limits<std::int32_t>::min()}) {
        SCOPED_TRACE(klein);
        const auto korrektur = testfeld::Anzahl_Pruefen(klein);
        // An assertion, not an expectation, because the lines after it dereference the optional.
        ASSERT_TRUE(korrektur);
        EXPECT_EQ(korrektur->Meldung, testfeld::Meldung_AnzahlZuKlein());
        // The replacement is text, not a number.
        EXPECT_EQ(korrektur->Anzahl, u"100"_s);
    }
}

TEST(testfield, GrenzenPruefen)
{
    struct Fall {
        std::int32_t minimum, maximum;
        bool korrigiert;
    };
    constexpr auto kleinste = std::numeric_limits<std::int32_t>::min();
    constexpr auto groesste = std::numeric_limits<std::int32_t>::max();
    // Equal limits are in order; only a minimum above the maximum is corrected. The pair of
    // extremes in reverse order also catches a check by subtraction, which would overflow in 32
    // bits.
    for (const Fall& fall :
         {Fall{0, 440, false}, Fall{7, 7, false}, Fall{-5, -3, false}, Fall{kleinste, groesste, false},
          Fall{10, 5, true}, Fall{1, 0, true}, Fall{groesste, kleinste, true}}) {
        SCOPED_TRACE(std::to_string(fall.minimum) + " " + std::to_string(fall.maximum));
        const auto korrektur = testfeld::Grenzen_Pruefen(fall.minimum, fall.maximum);
        ASSERT_EQ(korrektur.has_value(), fall.korrigiert);
        if (korrektur) {
            EXPECT_EQ(korrektur->Meldung, testfeld::Meldung_MinimumGroesserMaximum());
            // Both limits are replaced together: 10 and 5 become 0 and 440, and neither entered
            // value is kept.
            EXPECT_EQ(korrektur->Minimum, u"0"_s);
            EXPECT_EQ(korrektur->Maximum, u"440"_s);
        }
    }
}

TEST(testfield, GrafikEntscheiden)
{
    using testfeld::Grafik;
    using testfeld::Modus;
    struct Fall {
        Modus modus;
        std::int32_t anzahl, maximum;
        bool skaliert;
        Grafik grafik;
    };
    // The count wins over the height; at the limits themselves the chart
    // still draws as asked.
    for (const Fall& fall : {
             // Unscaled, a maximum of 440 still fits, while 441 is drawn here because scaling is
             // already on. At 500 without scaling, five elements lead to switching it on, but 101
             // elements lead to no chart at all.
             Fall{Modus::Zufaellig, 100, 440, false, Grafik::Zeichnen},
             Fall{Modus::Zufaellig, 100, 441, true, Grafik::Zeichnen},
             Fall{Modus::Zufaellig, 5, 500, false, Grafik::Skalierung_Einschalten},
             Fall{Modus::EigeneEingabe, 2, 600, false, Grafik::Skalierung_Einschalten},
             Fall{Modus::EigeneEingabe, 2, 0, false, Grafik::Zeichnen},
             Fall{Modus::Aufsteigend, 100, 100, false, Grafik::Zeichnen},
             Fall{Modus::Zufaellig, 101, 440, true, Grafik::Aus},
             Fall{Modus::Absteigend, 101, 101, false, Grafik::Aus},
             Fall{Modus::Zufaellig, 101, 500, false, Grafik::Aus},
         }) {
        SCOPED_TRACE(std::to_string(static_cast<int>(fall.modus)) + " " + std::to_string(fall.anzahl) + " "
                     + std::to_string(fall.maximum) + (fall.skaliert ? " skaliert" : ""));
        const testfeld::Grafikentscheidung e =
            testfeld::Grafik_Entscheiden(fall.modus, fall.anzahl, fall.maximum, fall.skaliert);
        EXPECT_EQ(e.grafik, fall.grafik);
        switch (fall.grafik) {
        case Grafik::Zeichnen:
            // A chart drawn as asked has nothing to tell the user, so the message must be empty.
            EXPECT_TRUE(e.Meldung.isEmpty());
            break;
        case Grafik::Skalierung_Einschalten:
            EXPECT_EQ(e.Meldung, testfeld::Meldung_SkalierungAktiviert(fall.modus));
            break;
        case Grafik::Aus:
            EXPECT_EQ(e.Meldung, testfeld::Meldung_GrafikDeaktiviert());
            break;
        }
    }
}

// --- in slices ------------------------------------------------------------------

// A field of two and a bit slices: the values are those of one go, across
// the slice borders too, and each slice reports how far the filling is.
TEST(testfield, InStueckenGefuelltWieInEinemZug)
{
    // Two full slices and a rest of three elements, so that a short last slice is covered as well.
    const std::size_t n = 2 * testfeld::Stueck + 3;
    // The reports are running totals, not slice sizes, and the last one equals n.
    const std::vector<std::size_t> meldungen = {testfeld::Stueck, 2 * testfeld::Stueck, n};
    Feld aufsteigend(n);
    std::iota(aufsteigend.begin(), aufsteigend.end(), 1);
    Feld absteigend(aufsteigend.rbegin(), aufsteigend.rend());
    plattform::RandSeed(42);
    Feld zufaellig(n);
    // The reference is drawn in a single call from the same seed. The range -7 to 12 is passed as
    // its start and its width, 12 + 7 + 1 = 20, with the start converted to unsigned modulo 2^32.
    plattform::Random_Fuellen(zufaellig, static_cast<std::uint32_t>(-7), 20);

    // The order must match that of erwartet below, because both lists are read with the same index
    // k.
    const std::vector<std::pair<std::string, std::function<void(Feld&, const testfeld::Weiter&)>>> faelle = {
        {"aufsteigend", [](Feld& f, const testfeld::Weiter& w) { testfeld::Aufsteigend_Fuellen(f, w); }},
        {"absteigend", [](Feld& f, const testfeld::Weiter& w) { testfeld::Absteigend_Fuellen(f, w); }},
        {"zufaellig",
         [](Feld& f, const testfeld::Weiter& w) {
             // The seed is set inside the case so that its draws start exactly where those of the
             // reference did, whatever ran before it.
             plattform::RandSeed(42);
             testfeld::Zufaellig_Fuellen(f, -7, 12, w);
         }},
        {"dimensionieren",
         [n](Feld& f, const testfeld::Weiter& w) {
             testfeld::Feld_Dimensionieren(f, static_cast<std::int32_t>(n), w);
         }},
        {"fast sortiert",
         [](Feld& f, const testfeld::Weiter& w) {
             plattform::RandSeed(42);
             testfeld::Form_Fuellen(f, testfeld::Form::FastSortiert, 0, testfeld::Programmzufall(), w);
         }},
    };
    // "Fast sortiert" has its pairs across slice borders too, so its field in
    // one go is the reference.
    Feld fast(n);
    plattform::RandSeed(42);
    testfeld::Form_Fuellen(fast, testfeld::Form::FastSortiert, 0, testfeld::Programmzufall());
    // Comparing sliced with unsliced filling would not reveal a mistake common to both, so the
    // reference itself is first held to the definition of the shape.
    EXPECT_TRUE(Form_Erfuellt(testfeld::Form::FastSortiert, fast, 0));
    const std::vector<Feld> erwartet = {aufsteigend, absteigend, zufaellig, Feld(n, 0), fast};
    for (std::size_t k = 0; k < faelle.size(); ++k) {
        SCOPED_TRACE(faelle[k].first);
        // Case 3 is the sizing, which must grow the field from empty to n zeros. The other cases
        // take the length from the field and have to overwrite each -1.
        Feld feld(k == 3 ? 0 : n, -1);
        std::vector<std::size_t> gemeldet;
        faelle[k].second(feld, [&](std::size_t fertig) { gemeldet.push_back(fertig); });
        EXPECT_EQ(feld, erwartet[k]);
        EXPECT_EQ(gemeldet, meldungen);
    }
}

} // namespace
