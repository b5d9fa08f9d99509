/*
 * Runs the algorithms of the table sortierung::Algorithmen and checks the sorted field, the two
 * counters, the step reports and the heartbeat. A run normally goes through Ausfuehren with a
 * Sortierlauf that names the field, both counters and optionally a step reporter and a heartbeat;
 * a few tests call sortierung::QuickSort directly. The helper Sortieren bundles such a run with a
 * recorder and returns everything it left behind as an Ergebnis. Expected figures come from three
 * sources: worked tables, closed formulas over random fields, and a plain recursive QuickSort kept
 * here as a reference. Recorders and beat callbacks read the field and counters by reference while
 * the sort is still running, so those variables have to outlive the run.
 */
#include "sorting/sortierung.h"

#include <gtest/gtest.h>

#include <QThread>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <numeric>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using sortierung::Sortierlauf;
using Feld = std::vector<std::int32_t>;

// One snapshot of a run. The field is a full copy, so later exchanges do not alter states already
// recorded, and the defaulted comparison demands equal fields as well as equal counters.
struct Zustand {
    Feld Werte;
    std::int64_t Zuweisungen;
    std::int64_t Vertauschungen;

    bool operator==(const Zustand&) const = default;
};

// Keeps a copy of the field and both counters at every step report; with
// abbruchBei set it throws on that report (counted from 1) instead.
class Aufzeichner final : public sortierung::Schrittmelder {
public:
    // Field and counters are taken by reference and must be the very variables the run works on;
    // copies would freeze every snapshot at the start values. The default 0 for abbruchBei means
    // no abort, because aufrufe_ is already 1 at the first comparison.
    Aufzeichner(const Feld& feld, const std::int64_t& zuweisungen, const std::int64_t& vertauschungen,
                std::size_t abbruchBei = 0)
        : feld_(feld)
        , zuweisungen_(zuweisungen)
        , vertauschungen_(vertauschungen)
        , abbruchBei_(abbruchBei)
    {
    }

    void Schritt() override
    {
        // Counting comes before the comparison and the throw comes before the snapshot. With
        // abbruchBei 3 the recorder therefore ends up with two states, and the third report leaves
        // only the exception.
        ++aufrufe_;
        if (aufrufe_ == abbruchBei_)
            throw std::runtime_error("Abbruch");
        Zustaende.push_back({feld_, zuweisungen_, vertauschungen_});
    }

    std::vector<Zustand> Zustaende;

private:
    const Feld& feld_;
    const std::int64_t& zuweisungen_;
    const std::int64_t& vertauschungen_;
    std::size_t abbruchBei_;
    std::size_t aufrufe_ = 0;
};

using sortierung::Algorithmus;

// Gives the name as a std::string so that callers can join it with + into test names and trace
// messages.
std::string Text(Algorithmus a)
{
    return std::string(sortierung::Name(a));
}

// Goes through the table entry that Zu finds, so the tests exercise the same function pointer or
// callable that the table offers for this algorithm.
void Ausfuehren(Algorithmus a, const Sortierlauf& lauf)
{
    sortierung::Zu(a).Sortieren(lauf);
}

// The order of the members matters: Sortieren fills them by position in a braced list.
struct Ergebnis {
    Feld Werte;
    std::int64_t Zuweisungen = 0;
    std::int64_t Vertauschungen = 0;
    std::vector<Zustand> Schritte;
};

// Takes the field by value, so the caller's input stays unsorted and can be used again for the
// next algorithm or as a reference. The optional start values let a test continue counters that
// are not zero.
Ergebnis Sortieren(Algorithmus v, Feld feld, std::int64_t zuweisungen = 0, std::int64_t vertauschungen = 0)
{
    Ergebnis e{std::move(feld), zuweisungen, vertauschungen, {}};
    // The recorder refers to the members of e, and the run below gets the same members. That is
    // why e has to be filled before the recorder is built, and why the states are moved out only
    // once the run has returned.
    Aufzeichner melder(e.Werte, e.Zuweisungen, e.Vertauschungen);
    Ausfuehren(v, {e.Werte, e.Zuweisungen, e.Vertauschungen, &melder});
    e.Schritte = std::move(melder.Zustaende);
    return e;
}

// Distinct values 1 to n in order, so n = 5 gives 1 2 3 4 5. That the values equal position plus
// one is used by the long-pass cases further down.
Feld Aufsteigend(std::int32_t n)
{
    Feld f(static_cast<std::size_t>(n));
    std::iota(f.begin(), f.end(), 1);
    return f;
}

Feld Absteigend(std::int32_t n)
{
    Feld f = Aufsteigend(n);
    std::reverse(f.begin(), f.end());
    return f;
}

// Counts the pairs that stand in the wrong order; equal values do not count. For 4 1 3 1 2 the 4
// precedes four smaller values and the 3 two, which gives 6. That is the number of exchanges
// expected of BubbleSort and InsertionSort on this field.
std::int64_t Inversionen(const Feld& f)
{
    std::int64_t anzahl = 0;
    for (std::size_t a = 0; a < f.size(); ++a)
        for (std::size_t b = a + 1; b < f.size(); ++b)
            if (f[a] > f[b])
                ++anzahl;
    return anzahl;
}

// How often a selection pass takes a new index as its running minimum (or
// maximum), played through on a copy by plain selection.
std::int64_t NeueExtremstellen(Feld f, bool maximum)
{
    // For 4 1 3 1 2 and the minimum, the passes find 1, 2, 1 and 1 new indexes, 5 in all. Put into
    // the MinSort formula used below, that gives 5 * 4 + 10 + 5 = 35 assignments, the figure in
    // the worked table.
    std::int64_t anzahl = 0;
    // Signed, so that an empty field gives pass + 1 < 0 and no pass at all, and so that the
    // downward index for the maximum can be computed without wrapping.
    const auto n = static_cast<std::ptrdiff_t>(f.size());
    // Strict comparison: a value equal to the current best is not taken as a new index. With >= or
    // <= fields with duplicates would be counted too high.
    auto besser = [maximum](std::int32_t a, std::int32_t b) { return maximum ? a > b : a < b; };
    for (std::ptrdiff_t pass = 0; pass + 1 < n; ++pass) {
        // The minimum is collected at the front and the scan runs upwards from there; the maximum
        // is collected at the back and the scan runs downwards to index 0. The direction decides
        // which of several candidates are met first, and so the count.
        const std::ptrdiff_t ziel = maximum ? n - 1 - pass : pass;
        std::ptrdiff_t bester = ziel;
        for (std::ptrdiff_t k = 1; k < n - pass; ++k) {
            const std::ptrdiff_t j = maximum ? ziel - k : ziel + k;
            if (besser(f[static_cast<std::size_t>(j)], f[static_cast<std::size_t>(bester)])) {
                bester = j;
                ++anzahl;
            }
        }
        // The exchange has to be played through as well, since the next pass counts on the field
        // this one leaves behind.
        std::swap(f[static_cast<std::size_t>(bester)], f[static_cast<std::size_t>(ziel)]);
    }
    return anzahl;
}

// --- worked values ---------------------------------------------------------

struct Fall {
    Algorithmus V;
    // Becomes part of the generated test name, so it may hold only letters, digits and underscores
    // and must be unique within one algorithm.
    std::string Eingabe;
    Feld Werte;
    std::int64_t Zuweisungen;
    std::int64_t Vertauschungen;
    std::size_t Schritte;
};

// GoogleTest finds this overload through the namespace of Fall and prints the short form in its
// messages instead of the raw bytes of the parameter.
void PrintTo(const Fall& f, std::ostream* os)
{
    *os << Text(f.V) << '(' << f.Eingabe << ')';
}

class Rechenwerte : public testing::TestWithParam<Fall> {};

TEST_P(Rechenwerte, ZaehlerUndSchritte)
{
    const Fall& fall = GetParam();
    Feld erwartet = fall.Werte;
    std::sort(erwartet.begin(), erwartet.end());

    const Ergebnis e = Sortieren(fall.V, fall.Werte);
    EXPECT_EQ(e.Werte, erwartet);
    EXPECT_EQ(e.Zuweisungen, fall.Zuweisungen);
    EXPECT_EQ(e.Vertauschungen, fall.Vertauschungen);
    EXPECT_EQ(e.Schritte.size(), fall.Schritte);
    // The last report has to come after the last counted operation, so its snapshot equals the
    // final state. Runs without steps, such as the one on an empty field, have no last state to
    // compare.
    if (!e.Schritte.empty()) {
        EXPECT_EQ(e.Schritte.back(), (Zustand{e.Werte, e.Zuweisungen, e.Vertauschungen}));
    }

    // Without a Schrittmelder the counts must not change.
    Feld ohne = fall.Werte;
    std::int64_t z = 0;
    std::int64_t t = 0;
    Ausfuehren(fall.V, {ohne, z, t, nullptr});
    EXPECT_EQ(ohne, erwartet);
    EXPECT_EQ(z, fall.Zuweisungen);
    EXPECT_EQ(t, fall.Vertauschungen);
}

// Joins the inputs with their expected figures into one flat list. It is used for creating the
// parameterized tests and once more by the test that compares the covered algorithms with the
// table.
std::vector<Fall> Rechenwerttabelle()
{
    struct Eingabe {
        std::string Name;
        Feld Werte;
    };
    // Position is the only link between these inputs and the rows below. An input added or moved
    // here needs its row added or moved for each algorithm in the table.
    const std::vector<Eingabe> eingaben = {
        {"leer", {}},
        {"7", {7}},
        {"2_1", {2, 1}},
        {"3_1_2", {3, 1, 2}},
        {"2_2_1", {2, 2, 1}},
        {"1_bis_5", Aufsteigend(5)},
        {"5_bis_1", Absteigend(5)},
        {"4_1_3_1_2", {4, 1, 3, 1, 2}},
        {"1_bis_100", Aufsteigend(100)},
        {"100_bis_1", Absteigend(100)},
    };
    // Expected assignments, exchanges and step reports. For the input 2_1, for example, RippleSort
    // has 5, 1, 1: one assignment for the outer position, one for the comparison and three for the
    // exchange.
    struct Werte {
        std::int64_t Z, V;
        std::size_t S;
    };
    // Rows follow the order of eingaben.
    const std::vector<std::pair<Algorithmus, std::vector<Werte>>> tabelle = {
        {Algorithmus::MinSort,
         {{0, 0, 0},
          {0, 0, 0},
          {7, 1, 1},
          {15, 2, 2},
          {14, 2, 2},
          {30, 4, 4},
          {36, 4, 4},
          {35, 4, 4},
          {5445, 99, 99},
          {7945, 99, 99}}},
        {Algorithmus::MaxSort,
         {{0, 0, 0},
          {0, 0, 0},
          {7, 1, 1},
          {15, 2, 2},
          {15, 2, 2},
          {30, 4, 4},
          {36, 4, 4},
          {34, 4, 4},
          {5445, 99, 99},
          {7945, 99, 99}}},
        {Algorithmus::RippleSort,
         {{0, 0, 0},
          {0, 0, 0},
          {5, 1, 1},
          {11, 2, 3},
          {8, 1, 3},
          {14, 0, 10},
          {44, 10, 10},
          {32, 6, 10},
          {5049, 0, 4950},
          {19899, 4950, 4950}}},
        {Algorithmus::BubbleSort,
         {{0, 0, 0},
          {1, 0, 1},
          {6, 1, 2},
          {12, 2, 3},
          {12, 2, 3},
          {15, 0, 5},
          {45, 10, 5},
          {33, 6, 5},
          {5050, 0, 100},
          {19900, 4950, 100}}},
        {Algorithmus::InsertionSort,
         {{0, 0, 0},
          {0, 0, 0},
          {6, 1, 1},
          {12, 2, 2},
          {12, 2, 2},
          {16, 0, 4},
          {36, 10, 4},
          {28, 6, 4},
          {396, 0, 99},
          {10296, 4950, 99}}},
    };
    std::vector<Fall> faelle;
    // The rows are read with the index of eingaben, so each algorithm needs at least as many rows
    // as there are inputs.
    for (const auto& [verfahren, zeilen] : tabelle)
        for (std::size_t k = 0; k < eingaben.size(); ++k)
            faelle.push_back({verfahren, eingaben[k].Name, eingaben[k].Werte, zeilen[k].Z, zeilen[k].V, zeilen[k].S});

    // QuickSort has further inputs of its own.
    const std::vector<std::pair<Eingabe, Werte>> quick = {
        {{"leer", {}}, {0, 0, 0}},
        {{"7", {7}}, {0, 0, 0}},
        {{"1_2", {1, 2}}, {9, 1, 1}},
        {{"2_1", {2, 1}}, {8, 1, 1}},
        {{"3_1_2", {3, 1, 2}}, {17, 2, 2}},
        {{"2_2_1", {2, 2, 1}}, {13, 2, 2}},
        {{"1_1_1", {1, 1, 1}}, {13, 2, 2}},
        {{"1_bis_5", Aufsteigend(5)}, {30, 3, 3}},
        {{"5_bis_1", Absteigend(5)}, {36, 5, 5}},
        {{"4_1_3_1_2", {4, 1, 3, 1, 2}}, {36, 5, 5}},
        {{"1_bis_10", Aufsteigend(10)}, {67, 6, 6}},
        {{"10_bis_1", Absteigend(10)}, {88, 11, 11}},
        {{"1_bis_100", Aufsteigend(100)}, {984, 63, 63}},
        {{"100_bis_1", Absteigend(100)}, {1135, 112, 112}},
    };
    // Here input and figures stand side by side in one entry, so entries can be added or reordered
    // freely.
    for (const auto& [eingabe, w] : quick)
        faelle.push_back({Algorithmus::QuickSort, eingabe.Name, eingabe.Werte, w.Z, w.V, w.S});
    return faelle;
}

INSTANTIATE_TEST_SUITE_P(sorting, Rechenwerte, testing::ValuesIn(Rechenwerttabelle()),
                         [](const testing::TestParamInfo<Fall>& p) { return Text(p.param.V) + "_" + p.param.Eingabe; });

// The worked values name the six algorithms the program has: one dropped from
// the table, or one added without worked values, fails here.
TEST(sorting, RechenwerteFuerJedesVerfahrenDerTafel)
{
    // Names are collected in the order of their first appearance and compared as a list. The
    // worked values must therefore also follow the order of the table, with QuickSort last because
    // its cases are appended last.
    std::vector<std::string> mitRechenwerten;
    for (const Fall& fall : Rechenwerttabelle())
        if (std::find(mitRechenwerten.begin(), mitRechenwerten.end(), Text(fall.V)) == mitRechenwerten.end())
            mitRechenwerten.push_back(Text(fall.V));
    std::vector<std::string> inDerTafel;
    for (const sortierung::Verfahren& v : sortierung::Algorithmen)
        inDerTafel.emplace_back(v.Name);
    EXPECT_EQ(mitRechenwerten, inDerTafel);
}

// --- field states at step reports ---------------------------------------------

TEST(sorting, SchrittzustaendeDreielementig)
{
    // The number of states shows when each algorithm reports. On 3 1 2 RippleSort reports after
    // each comparison: 3 and 1 are exchanged, 1 and 2 stay, 3 and 2 are exchanged, so the state 1
    // 3 2 appears twice. BubbleSort reports once per pass and is sorted after the first of its
    // three.
    const std::vector<std::pair<Algorithmus, std::vector<Feld>>> tabelle = {
        {Algorithmus::MinSort, {{1, 3, 2}, {1, 2, 3}}},
        {Algorithmus::MaxSort, {{2, 1, 3}, {1, 2, 3}}},
        {Algorithmus::RippleSort, {{1, 3, 2}, {1, 3, 2}, {1, 2, 3}}},
        {Algorithmus::BubbleSort, {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}}},
        {Algorithmus::InsertionSort, {{1, 3, 2}, {1, 2, 3}}},
        {Algorithmus::QuickSort, {{1, 3, 2}, {1, 2, 3}}},
    };
    for (const auto& [verfahren, zustaende] : tabelle) {
        SCOPED_TRACE(Text(verfahren));
        const Ergebnis e = Sortieren(verfahren, {3, 1, 2});
        std::vector<Feld> felder;
        for (const Zustand& z : e.Schritte)
            felder.push_back(z.Werte);
        EXPECT_EQ(felder, zustaende);
    }
}

TEST(sorting, SchrittzustaendeQuickSortMitDoppelten)
{
    // The first pivot is the middle value 3. It brings the exchanges 4 with 2 and 3 with 1,
    // leaving 2 1 1 and 3 4. In the left part 2 and 1 change places, then the middle 1 is
    // exchanged with itself; in the right part the 3 is exchanged with itself. These
    // self-exchanges are reported too, hence three equal states at the end.
    const Ergebnis e = Sortieren(Algorithmus::QuickSort, {4, 1, 3, 1, 2});
    std::vector<Feld> felder;
    for (const Zustand& z : e.Schritte)
        felder.push_back(z.Werte);
    const std::vector<Feld> erwartet = {
        {2, 1, 3, 1, 4}, {2, 1, 1, 3, 4}, {1, 1, 2, 3, 4}, {1, 1, 2, 3, 4}, {1, 1, 2, 3, 4}};
    EXPECT_EQ(felder, erwartet);
}

// --- counters ----------------------------------------------------------------

// The start values sit at and beyond the 32-bit range, so a tally narrowed
// to 32 bits on the way would show.
TEST(sorting, ZaehlerWerdenAufaddiert)
{
    // Starts at 2147483644. The smallest count for this input is 28, by InsertionSort, so each
    // algorithm crosses the 32-bit limit during the run. The exchanges start at 2 to the power of
    // 32, which would become 0 if cut to 32 bits.
    constexpr std::int64_t startZuweisungen = std::numeric_limits<std::int32_t>::max() - 3;
    constexpr std::int64_t startVertauschungen = std::int64_t{1} << 32;
    const Feld eingabe = {4, 1, 3, 1, 2};
    for (const sortierung::Verfahren& verfahren : sortierung::Algorithmen) {
        const Algorithmus v = verfahren.Kennung;
        SCOPED_TRACE(Text(v));
        const Ergebnis frisch = Sortieren(v, eingabe);
        const Ergebnis fortgesetzt = Sortieren(v, eingabe, startZuweisungen, startVertauschungen);
        EXPECT_EQ(fortgesetzt.Zuweisungen, startZuweisungen + frisch.Zuweisungen);
        EXPECT_EQ(fortgesetzt.Vertauschungen, startVertauschungen + frisch.Vertauschungen);
        // Must be an ASSERT, because the loop below indexes both lists with the length of one of
        // them.
        ASSERT_EQ(fortgesetzt.Schritte.size(), frisch.Schritte.size());
        for (std::size_t k = 0; k < frisch.Schritte.size(); ++k) {
            EXPECT_EQ(fortgesetzt.Schritte[k].Zuweisungen, startZuweisungen + frisch.Schritte[k].Zuweisungen);
            EXPECT_EQ(fortgesetzt.Schritte[k].Vertauschungen, startVertauschungen + frisch.Schritte[k].Vertauschungen);
        }
    }
}

// --- random fields -------------------------------------------------------------

Feld Zufallsfeld(std::mt19937& quelle, std::size_t n)
{
    // Of ten draws of art, one gives the smallest value, one the largest, four a value from -5 to
    // 5 and four a value from the whole range. The narrow range has only 11 values, so longer
    // fields hold many duplicates; the extremes turn up often enough to meet each other.
    constexpr std::int32_t kleinster = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t groesster = std::numeric_limits<std::int32_t>::max();
    std::uniform_int_distribution<int> art(0, 9);
    std::uniform_int_distribution<std::int32_t> klein(-5, 5);
    std::uniform_int_distribution<std::int32_t> gross(kleinster, groesster);
    Feld f(n);
    for (std::int32_t& x : f) {
        const int a = art(quelle);
        x = a == 0 ? kleinster : a == 1 ? groesster : a < 6 ? klein(quelle) : gross(quelle);
    }
    return f;
}

TEST(sorting, ZufallsfelderSortiertMitFormelgerechtenZaehlern)
{
    // The fixed seed repeats the same engine sequence on each run. How the distributions turn it
    // into values is up to the standard library, so the fields may differ between platforms; the
    // checks below therefore use formulas and no stored figures.
    std::mt19937 quelle(20240611);
    for (std::size_t n : {2u, 3u, 8u, 17u, 64u, 150u}) {
        for (int runde = 0; runde < 5; ++runde) {
            const Feld eingabe = Zufallsfeld(quelle, n);
            Feld erwartet = eingabe;
            std::sort(erwartet.begin(), erwartet.end());
            const auto nn = static_cast<std::int64_t>(n);
            const std::int64_t paare = nn * (nn - 1) / 2;
            const std::int64_t inversionen = Inversionen(eingabe);

            for (const sortierung::Verfahren& verfahren : sortierung::Algorithmen) {
                const Algorithmus v = verfahren.Kennung;
                SCOPED_TRACE(Text(v) + " n=" + std::to_string(n) + " Runde " + std::to_string(runde));
                const Ergebnis e = Sortieren(v, eingabe);
                ASSERT_EQ(e.Werte, erwartet);
                const auto schritte = static_cast<std::int64_t>(e.Schritte.size());
                // The formulas rebuild the counts from n, the number of pairs and properties of
                // the input. A change to where an algorithm counts or reports has to be matched
                // here, in the worked tables and, for QuickSort, in the recursion below.
                switch (v) {
                case Algorithmus::MinSort:
                case Algorithmus::MaxSort:
                    // Five assignments per pass, one per comparison and one for each new index of
                    // the running extreme. The exchange is counted in each pass, even if the
                    // extreme already stands in its place, which is why a sorted field still has n
                    // - 1 exchanges.
                    EXPECT_EQ(e.Zuweisungen,
                              5 * (nn - 1) + paare + NeueExtremstellen(eingabe, v == Algorithmus::MaxSort));
                    EXPECT_EQ(e.Vertauschungen, nn - 1);
                    EXPECT_EQ(schritte, nn - 1);
                    break;
                case Algorithmus::RippleSort:
                    // Uses the exchanges the run reported and not the inversions, because
                    // exchanging distant elements can settle several inversions at once. On 2 2 1
                    // a single exchange is enough for two inversions, which gives 2 + 3 + 3 = 8
                    // assignments.
                    EXPECT_EQ(e.Zuweisungen, (nn - 1) + paare + 3 * e.Vertauschungen);
                    EXPECT_EQ(schritte, paare);
                    break;
                case Algorithmus::BubbleSort:
                    EXPECT_EQ(e.Vertauschungen, inversionen);
                    // For 4 1 3 1 2 this is 5 + 10 + 3 * 6 = 33. There are n passes and a report
                    // for each, so even a sorted field gives n steps.
                    EXPECT_EQ(e.Zuweisungen, nn + paare + 3 * inversionen);
                    EXPECT_EQ(schritte, nn);
                    break;
                case Algorithmus::InsertionSort:
                    EXPECT_EQ(e.Vertauschungen, inversionen);
                    // For 4 1 3 1 2 this is 4 * 4 + 2 * 6 = 28. The first element needs no
                    // insertion, hence n - 1 steps.
                    EXPECT_EQ(e.Zuweisungen, 4 * (nn - 1) + 2 * inversionen);
                    EXPECT_EQ(schritte, nn - 1);
                    break;
                case Algorithmus::QuickSort:
                    // Only the link between steps and exchanges is checked here, since the counts
                    // depend on how the partitions fall. The exact figures are compared with the
                    // recursion further down.
                    EXPECT_EQ(schritte, e.Vertauschungen);
                    break;
                }
            }
        }
    }
}

// Extreme values next to each other must compare, never subtract.
TEST(sorting, ZufallsfelderGrenzwerteDes32BitBereichs)
{
    constexpr std::int32_t kleinster = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t groesster = std::numeric_limits<std::int32_t>::max();
    // The largest and smallest value stand side by side in both orders. Their difference is
    // 4294967295, which no 32-bit integer with a sign can hold, so a comparison by subtraction
    // would give undefined behaviour. Both extremes occur twice to cover equal values at the
    // limits.
    const Feld eingabe = {groesster, kleinster, 0, groesster, -1, kleinster, 1};
    const Feld erwartet = {kleinster, kleinster, -1, 0, 1, groesster, groesster};
    for (const sortierung::Verfahren& verfahren : sortierung::Algorithmen) {
        const Algorithmus v = verfahren.Kennung;
        SCOPED_TRACE(Text(v));
        EXPECT_EQ(Sortieren(v, eingabe).Werte, erwartet);
    }
}

// --- a step report that throws ---------------------------------------------------

TEST(sorting, AbbruchHinterlaesstFeldUndZaehlerDesSchritts)
{
    const Feld eingabe = {5, -3, 9, 9, 0, 12, -7, 4, 1, 8};
    for (const sortierung::Verfahren& verfahren : sortierung::Algorithmen) {
        const Algorithmus v = verfahren.Kennung;
        const Ergebnis voll = Sortieren(v, eingabe);
        // At least three steps guarantee that half the number is not 0; otherwise k - 1 below
        // would wrap around.
        ASSERT_GE(voll.Schritte.size(), 3u) << Text(v);
        for (std::size_t k : {std::size_t{1}, voll.Schritte.size() / 2, voll.Schritte.size()}) {
            SCOPED_TRACE(Text(v) + " Abbruch bei Schritt " + std::to_string(k));
            Feld feld = eingabe;
            std::int64_t z = 0;
            std::int64_t t = 0;
            Aufzeichner melder(feld, z, t, k);
            // The exception has to pass through the algorithm unchanged, and nothing may be
            // written or counted after the report that threw. The state left behind is then the
            // one the full run recorded at the same step, which the last check compares.
            EXPECT_THROW(Ausfuehren(v, {feld, z, t, &melder}), std::runtime_error);
            EXPECT_EQ(melder.Zustaende.size(), k - 1);
            EXPECT_EQ((Zustand{feld, z, t}), voll.Schritte[k - 1]);
        }
    }
}

// --- QuickSort on part of a field -------------------------------------------------

TEST(sorting, QuickSortTeilbereichLaesstDenRestUnberuehrt)
{
    // Both bounds are inclusive: indexes 1 to 4 hold 8 5 3 4. The 9 before them is larger and the
    // 1 and 0 after them are smaller than all of these, so a run that reached past either end
    // would move them visibly.
    Feld feld = {9, 8, 5, 3, 4, 1, 0};
    std::int64_t z = 0;
    std::int64_t t = 0;
    sortierung::QuickSort({feld, z, t, nullptr}, 1, 4);
    EXPECT_EQ(feld, (Feld{9, 3, 4, 5, 8, 1, 0}));
    EXPECT_GT(t, 0);
}

TEST(sorting, QuickSortTeilbereichLeererOderEinelementigerBereichZaehltNichts)
{
    // One element, a reversed range, and 0..-1, which is what 0 to n - 1 yields for an empty
    // field. The bounds therefore have to be signed. The counters start at 11 and 22 so that
    // resetting them would show as well as adding to them.
    for (auto [L, R] : {std::pair{3, 3}, std::pair{4, 2}, std::pair{0, -1}}) {
        SCOPED_TRACE(std::to_string(L) + ".." + std::to_string(R));
        Feld feld = {5, 4, 3, 2, 1};
        std::int64_t z = 11;
        std::int64_t t = 22;
        Aufzeichner melder(feld, z, t);
        sortierung::QuickSort({feld, z, t, &melder}, L, R);
        EXPECT_EQ(feld, (Feld{5, 4, 3, 2, 1}));
        EXPECT_EQ(z, 11);
        EXPECT_EQ(t, 22);
        EXPECT_TRUE(melder.Zustaende.empty());
    }
}

// --- QuickSort against the recursion it replaces ----------------------------------

// The partitioning written down as plain recursion, counting as it goes: +3
// per call with L < R, +1 per scan step, +5 per exchange, a step per exchange.
struct RekursiverQuickSort {
    Feld Werte;
    std::int64_t Zuweisungen = 0;
    std::int64_t Vertauschungen = 0;
    std::vector<Zustand> Schritte;

    // Sorts the inclusive range L to R. The indexes are signed because j can end one below L:
    // sorting 1 2 leaves j at -1.
    void Sortieren(std::int64_t L, std::int64_t R)
    {
        if (L >= R)
            return;
        // The pivot is kept as a value. Its element may be moved by an exchange during the loop,
        // so reading it again by index would change the limit halfway through.
        const std::int32_t p = Werte[static_cast<std::size_t>((L + R) / 2)];
        std::int64_t i = L;
        std::int64_t j = R;
        Zuweisungen += 3;
        do {
            // Neither scan checks the bounds. In the first round the pivot itself stops them,
            // later the elements already exchanged do. Both comparisons must stay strict for this:
            // with <= or >= a field of equal values would have nothing to stop at.
            while (Werte[static_cast<std::size_t>(i)] < p) {
                ++i;
                Zuweisungen += 1;
            }
            while (Werte[static_cast<std::size_t>(j)] > p) {
                --j;
                Zuweisungen += 1;
            }
            // Equal indexes count as an exchange too. On 1 2 the pivot is 1, j moves down once,
            // and element 0 is exchanged with itself: 3 + 1 + 5 = 9 assignments and one exchange
            // on a field that was already sorted. With < the indexes would not move on and the
            // loop would never end.
            if (i <= j) {
                std::swap(Werte[static_cast<std::size_t>(i)], Werte[static_cast<std::size_t>(j)]);
                ++i;
                --j;
                Zuweisungen += 5;
                Vertauschungen += 1;
                // Recorded after both counters were raised, so the state includes its own
                // exchange.
                Schritte.push_back({Werte, Zuweisungen, Vertauschungen});
            }
        } while (i <= j);
        // Left part first, then right. The end result would be the same the other way round, but
        // the test compares the recorded states in order, so this order is part of what it
        // demands.
        Sortieren(L, j);
        Sortieren(i, R);
    }
};

// Rises to the middle and falls again: n = 6 gives 1 2 3 3 2 1, n = 5 gives 1 2 3 2 1.
Feld Orgelpfeife(std::int32_t n)
{
    Feld f(static_cast<std::size_t>(n));
    for (std::int32_t k = 0; k < n; ++k)
        f[static_cast<std::size_t>(k)] = k < n / 2 ? k + 1 : n - k;
    return f;
}

TEST(sorting, QuickSortGleichtDerRekursionAufKleinenFeldern)
{
    std::mt19937 quelle(99);
    const std::vector<std::pair<std::string, std::function<Feld(std::int32_t)>>> formen = {
        {"aufsteigend", Aufsteigend},
        {"absteigend", Absteigend},
        {"gleich", [](std::int32_t n) { return Feld(static_cast<std::size_t>(n), 4); }},
        {"orgelpfeife", Orgelpfeife},
        {"saegezahn",
         [](std::int32_t n) {
             Feld f(static_cast<std::size_t>(n));
             for (std::int32_t k = 0; k < n; ++k)
                 f[static_cast<std::size_t>(k)] = k % 5;
             return f;
         }},
        {"zufaellig_mit_doppelten",
         [&](std::int32_t n) {
             Feld f(static_cast<std::size_t>(n));
             for (std::int32_t& x : f)
                 x = std::uniform_int_distribution<std::int32_t>(-3, 6)(quelle);
             return f;
         }},
    };
    for (const auto& [form, erzeugen] : formen) {
        for (std::int32_t n : {2, 3, 4, 5, 8, 13, 31, 64, 101}) {
            SCOPED_TRACE(form + " n=" + std::to_string(n));
            RekursiverQuickSort referenz{erzeugen(n), 0, 0, {}};
            // Copied before the reference sorts its field in place. Calling erzeugen a second time
            // is no substitute, since the random form draws from the shared generator and would
            // return a different field.
            const Feld eingabe = referenz.Werte;
            referenz.Sortieren(0, n - 1);
            const Ergebnis e = Sortieren(Algorithmus::QuickSort, eingabe);
            EXPECT_EQ(e.Werte, referenz.Werte);
            EXPECT_EQ(e.Zuweisungen, referenz.Zuweisungen);
            EXPECT_EQ(e.Vertauschungen, referenz.Vertauschungen);
            EXPECT_EQ(e.Schritte, referenz.Schritte);
        }
    }
}

// An organ pipe nests its partitions about as deep as the field is long; the
// recursion overflowed a stack of this size thousands of levels down.
TEST(sorting, QuickSortOrgelpfeifeAufKleinemStapel)
{
    constexpr std::int32_t n = 50'000;
    Feld feld = Orgelpfeife(n);
    std::int64_t z = 0;
    std::int64_t t = 0;
    std::exception_ptr fehler;
    // The caller owns the thread object that QThread::create returns, so the unique_ptr deletes it
    // at the end of the test.
    std::unique_ptr<QThread> faden(QThread::create([&] {
        // An exception that left the thread function would end the whole program. It is stored and
        // checked after the thread has finished.
        try {
            sortierung::QuickSort({feld, z, t, nullptr}, 0, n - 1);
        } catch (...) {
            fehler = std::current_exception();
        }
    }));
    // The stack size takes effect only if it is set before start.
    faden->setStackSize(256 * 1024);
    faden->start();
    // Waiting for the end of the thread is what makes it valid to read feld, t and fehler below
    // without a lock.
    ASSERT_TRUE(faden->wait());
    ASSERT_FALSE(fehler);
    EXPECT_TRUE(std::is_sorted(feld.begin(), feld.end()));
    Feld erwartet = Orgelpfeife(n);
    std::sort(erwartet.begin(), erwartet.end());
    EXPECT_EQ(feld, erwartet);
    EXPECT_GT(t, n / 2);
}

// --- the heartbeat ------------------------------------------------------------------

// Records the share at every beat and, with aufBeat set, calls it with the
// field as the beat sees it; stopAfter ends the run at that beat.
class Pulsmesser final : public sortierung::Herzschlag {
public:
    // The share is stored first, then the callback runs, then the end is checked. The beat that
    // stops the run is therefore among the recorded ones and its callback has still seen the
    // field. With stopAfter at 0 the run is never stopped, since the list holds at least one share
    // by then.
    void Puls(double anteil) override
    {
        Anteile.push_back(anteil);
        if (aufBeat)
            aufBeat();
        if (Anteile.size() == stopAfter)
            throw std::runtime_error("Abbruch");
    }

    std::vector<double> Anteile;
    std::function<void()> aufBeat;
    std::size_t stopAfter = 0;
};

TEST(sorting, HerzschlagAendertNichtsUndSchreitetFort)
{
    std::mt19937 quelle(5);
    for (const sortierung::Verfahren& verfahren : sortierung::Algorithmen) {
        const Algorithmus v = verfahren.Kennung;
        // Long enough for several beats of a quadratic or a fast run.
        const std::size_t n = verfahren.Quadratisch ? 1500 : 100'000;
        SCOPED_TRACE(Text(v));
        const Feld eingabe = Zufallsfeld(quelle, n);
        // Steps are recorded as counters only; the fields would fill memory.
        const auto laufen = [&](Pulsmesser* puls, Feld& feld, std::int64_t& z, std::int64_t& t) {
            // An empty field given to the recorder makes each snapshot hold the counters alone.
            // RippleSort on 1500 elements reports 1124250 steps; with 6000 bytes of field in each,
            // the recording would take about 6.7 GB.
            Feld leer;
            Aufzeichner melder(leer, z, t);
            Ausfuehren(v, {feld, z, t, &melder, puls});
            return melder.Zustaende;
        };
        Feld ohneFeld = eingabe;
        std::int64_t ohneZ = 0;
        std::int64_t ohneT = 0;
        const std::vector<Zustand> ohneSchritte = laufen(nullptr, ohneFeld, ohneZ, ohneT);

        Pulsmesser puls;
        Feld mitFeld = eingabe;
        std::int64_t mitZ = 0;
        std::int64_t mitT = 0;
        const std::vector<Zustand> mitSchritte = laufen(&puls, mitFeld, mitZ, mitT);

        EXPECT_EQ(mitFeld, ohneFeld);
        EXPECT_EQ(mitZ, ohneZ);
        EXPECT_EQ(mitT, ohneT);
        EXPECT_EQ(mitSchritte, ohneSchritte);
        ASSERT_GE(puls.Anteile.size(), 3u);
        // Equal neighbouring shares are allowed, a falling one is not.
        EXPECT_TRUE(std::is_sorted(puls.Anteile.begin(), puls.Anteile.end()));
        EXPECT_GE(puls.Anteile.front(), 0.0);
        EXPECT_LE(puls.Anteile.back(), 1.0);
        // The beats spread over the run, not only over its start.
        EXPECT_GT(puls.Anteile.back(), 0.5);
    }
}

// One pass or partition far longer than the beat: the beats must come from
// inside it, which the field shows while that pass is still under way.
TEST(sorting, HerzschlagInnerhalbLangerDurchlaeufe)
{
    // Tied to Takt so that the fields grow along with the beat. It has to stay constexpr: the
    // lambdas in the table below read n without capturing it.
    constexpr auto n = static_cast<std::int32_t>(4 * sortierung::Takt);
    struct Langer_Durchlauf {
        Algorithmus V;
        Feld Eingabe;
        // True while the long pass is under way, false before and after it.
        std::function<bool(const Feld&)> mittendrin;
    };
    // 2, 3, ..., n, 1: the last pass shifts all others, and in the middle of
    // it one value stands twice.
    Feld einschieben = Aufsteigend(n);
    // Moves the 1 from the front to the end. All values are distinct, so two equal neighbours can
    // appear only while the last insertion is shifting.
    std::rotate(einschieben.begin(), einschieben.begin() + 1, einschieben.end());
    // Each condition uses a position that changes only as the long pass begins or ends. For
    // QuickSort with n = 8, the field 8 7 6 5 4 3 2 1 has 5 at index 3, which is n / 2 + 1. The
    // outermost exchange puts 1 at the front, and the innermost, the last of this partition,
    // replaces the 5. In between both conditions hold.
    const std::vector<Langer_Durchlauf> faelle = {
        // The first pass moves the minimum 1 from the end to the front.
        {Algorithmus::MinSort, Absteigend(n), [](const Feld& f) { return f.front() == n; }},
        // The first pass moves the maximum n from the front to the end.
        {Algorithmus::MaxSort, Absteigend(n), [](const Feld& f) { return f.back() == 1; }},
        {Algorithmus::BubbleSort, Absteigend(n), [](const Feld& f) { return f.back() == 1; }},
        // Position 0 meets every later element before it holds 1.
        {Algorithmus::RippleSort, Absteigend(n), [](const Feld& f) { return f.front() != 1 && f.front() != n; }},
        {Algorithmus::InsertionSort, einschieben,
         [](const Feld& f) { return std::adjacent_find(f.begin(), f.end()) != f.end(); }},
        // The first partition exchanges the mirrored pairs from the outside in.
        {Algorithmus::QuickSort, Absteigend(n),
         [](const Feld& f) { return f.front() == 1 && f[n / 2 - 1] == n / 2 + 1; }},
    };
    // Every algorithm of the table, each with the long pass its own way of
    // working has.
    for (const sortierung::Verfahren& verfahren : sortierung::Algorithmen) {
        SCOPED_TRACE(Text(verfahren.Kennung));
        // Looked up by algorithm, so the order of faelle does not matter, and an algorithm without
        // an entry stops the test before the iterator is used.
        const auto zeile = std::find_if(faelle.begin(), faelle.end(),
                                        [&](const Langer_Durchlauf& f) { return f.V == verfahren.Kennung; });
        ASSERT_NE(zeile, faelle.end()) << "no long pass written down for this algorithm";
        const Langer_Durchlauf& fall = *zeile;
        Feld feld = fall.Eingabe;
        std::int64_t z = 0;
        std::int64_t t = 0;
        Pulsmesser puls;
        int mitten = 0;
        // Runs inside the sort, on the same thread, and so sees the field exactly as it stands at
        // that beat.
        puls.aufBeat = [&] { mitten += fall.mittendrin(feld) ? 1 : 0; };
        puls.stopAfter = 6;
        // A beat that throws ends the run: that is how a cancel reaches it.
        EXPECT_THROW(Ausfuehren(fall.V, {feld, z, t, nullptr, &puls}), std::runtime_error);
        EXPECT_EQ(puls.Anteile.size(), 6u);
        // Two of the six beats are enough: one could fall at the edge of the pass, two with the
        // condition met show that beats come from inside it.
        EXPECT_GE(mitten, 2);
    }
}

// Switching the reports off and on during a run, from a step and from a beat,
// reports exactly the steps of the switched-on stretches and counts the same.
TEST(sorting, SchritteEinUndAusWaehrendDesLaufs)
{
    std::mt19937 quelle(17);
    for (const sortierung::Verfahren& verfahren : sortierung::Algorithmen) {
        const Algorithmus v = verfahren.Kennung;
        SCOPED_TRACE(Text(v));
        const Feld eingabe = Zufallsfeld(quelle, verfahren.Quadratisch ? 800 : 100'000);
        Feld leer;

        Feld vollFeld = eingabe;
        std::int64_t vollZ = 0;
        std::int64_t vollT = 0;
        Aufzeichner voll(leer, vollZ, vollT);
        Ausfuehren(v, {vollFeld, vollZ, vollT, &voll});
        // The reporter below switches itself off after ten steps, so the full run needs clearly
        // more than that for a gap to arise.
        ASSERT_GE(voll.Zustaende.size(), 20u);

        // Records counters only, with an empty field, in the same form as the full recording
        // above, so that the states of both can be compared directly.
        class Umschalter final : public sortierung::Schrittmelder {
        public:
            Umschalter(const std::int64_t& z, const std::int64_t& t)
                : z_(z)
                , t_(t)
            {
            }
            void Schritt() override
            {
                Zustaende.push_back({{}, z_, t_});
                // Off after every tenth step, until the next beat.
                if (Zustaende.size() % 10 == 0)
                    Aktivieren(false);
            }
            std::vector<Zustand> Zustaende;

        private:
            const std::int64_t& z_;
            const std::int64_t& t_;
        };
        Feld feld = eingabe;
        std::int64_t z = 0;
        std::int64_t t = 0;
        Umschalter melder(z, t);
        Pulsmesser puls;
        int eingeschaltet = 0;
        // Counts only the beats that find the reports switched off. The check for at least one
        // such beat proves that the run really went through a stretch without reports and came
        // back from it.
        puls.aufBeat = [&] {
            if (!melder.Aktiv())
                ++eingeschaltet;
            melder.Aktivieren(true);
        };
        Ausfuehren(v, {feld, z, t, &melder, &puls});

        EXPECT_EQ(feld, vollFeld);
        EXPECT_EQ(z, vollZ);
        EXPECT_EQ(t, vollT);
        EXPECT_GE(eingeschaltet, 1);
        // Fewer steps than in the full run show that switching off had an effect; final field and
        // counters must be the same all the same.
        EXPECT_LT(melder.Zustaende.size(), voll.Zustaende.size());
        // Every reported step is one of the full run's, in order.
        auto weiter = voll.Zustaende.begin();
        // The search goes on from the last match and steps past it, so one step of the full run
        // cannot serve twice and a wrong order is found. The check for the end must come before
        // the increment, as an end iterator may not be advanced.
        for (const Zustand& zustand : melder.Zustaende) {
            weiter = std::find(weiter, voll.Zustaende.end(), zustand);
            ASSERT_NE(weiter, voll.Zustaende.end());
            ++weiter;
        }
    }
}

} // namespace
