// The lesson window's record of the six texts: every event with its text
// and its counts, the end as the worked values say, and the walk back and the
// jumps through the same states as the walk forward.

#include "ablauf/aufzeichnung.h"
#include "ablauf/texte.h"
#include "sorting/sortierung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

using ablauf::Aufzeichnung;
using ablauf::Stand;
using sortierung::Algorithmus;
using Feld = std::vector<ablauf::Wert>;

// What a state shows right after one event. The counts are running totals since the start, not the
// cost of that event.
struct Zeile {
    std::string Text;
    std::int64_t Zuweisungen;
    std::int64_t Vertauschungen;
    std::int64_t Vergleiche;

    // Comparing whole vectors of lines with EXPECT_EQ rests on this.
    bool operator==(const Zeile&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Zeile.
// Without it a failed comparison would print raw bytes instead of the text and the three counts.
void PrintTo(const Zeile& z, std::ostream* os)
{
    *os << '"' << z.Text << "\" " << z.Zuweisungen << '/' << z.Vertauschungen << '/' << z.Vergleiche;
}

// Recorded at once; the record keeps its address while it records.
std::unique_ptr<Aufzeichnung> Aufnehmen(Algorithmus a, Feld feld)
{
    auto aufzeichnung = std::make_unique<Aufzeichnung>(ablauf::Uebersetzen(ablauf::Text_Zu(a)), std::move(feld));
    aufzeichnung->Ganz();
    return aufzeichnung;
}

std::vector<Zeile> Vorwaerts(const Aufzeichnung& aufzeichnung)
{
    std::vector<Zeile> zeilen;
    Stand s = aufzeichnung.Stand_Nach(0);
    while (s.Ereignisse < aufzeichnung.Anzahl()) {
        aufzeichnung.Vor(s);
        const auto& z = s.Zaehlerstand;
        zeilen.push_back({aufzeichnung.Text(s), z.Zuweisungen, z.Vertauschungen, z.Vergleiche});
    }
    return zeilen;
}

// One algorithm on one field, with every event expected in order. An empty list means that the run
// must record nothing at all.
struct Handfall {
    Algorithmus Verfahren;
    Feld Werte;
    std::vector<Zeile> Ereignisse;
};

// Worked through by hand from the algorithms as the program runs them.
std::vector<Handfall> Handfaelle()
{
    return {
        {Algorithmus::MinSort,
         {3, 1, 2},
         {
             {"Vergleich Feld[1] = 1 mit Feld[0] = 3", 3, 0, 1},
             {"Vergleich Feld[2] = 2 mit Feld[1] = 1", 5, 0, 2},
             {"Tausch Feld[1] = 1 mit Feld[0] = 3", 8, 1, 2},
             {"Schritt 2 von 3", 8, 1, 2},
             {"Vergleich Feld[2] = 2 mit Feld[1] = 3", 11, 1, 3},
             {"Tausch Feld[2] = 2 mit Feld[1] = 3", 15, 2, 3},
             {"Schritt 3 von 3", 15, 2, 3},
         }},
        {Algorithmus::MaxSort,
         {3, 1, 2},
         {
             {"Vergleich Feld[1] = 1 mit Feld[2] = 2", 3, 0, 1},
             {"Vergleich Feld[0] = 3 mit Feld[2] = 2", 4, 0, 2},
             {"Tausch Feld[0] = 3 mit Feld[2] = 2", 8, 1, 2},
             {"Schritt 2 von 3", 8, 1, 2},
             {"Vergleich Feld[0] = 2 mit Feld[1] = 1", 11, 1, 3},
             {"Tausch Feld[0] = 2 mit Feld[1] = 1", 15, 2, 3},
             {"Schritt 3 von 3", 15, 2, 3},
         }},
        {Algorithmus::RippleSort,
         {3, 1, 2},
         {
             {"Vergleich Feld[0] = 3 mit Feld[1] = 1", 2, 0, 1},
             {"Tausch Feld[0] = 3 mit Feld[1] = 1", 5, 1, 1},
             {"Schritt 2 von 4", 5, 1, 1},
             {"Vergleich Feld[0] = 1 mit Feld[2] = 2", 6, 1, 2},
             {"Schritt 3 von 4", 6, 1, 2},
             {"Vergleich Feld[1] = 3 mit Feld[2] = 2", 8, 1, 3},
             {"Tausch Feld[1] = 3 mit Feld[2] = 2", 11, 2, 3},
             {"Schritt 4 von 4", 11, 2, 3},
         }},
        {Algorithmus::BubbleSort,
         {3, 1, 2},
         {
             {"Vergleich Feld[1] = 1 mit Feld[0] = 3", 2, 0, 1},
             {"Tausch Feld[0] = 3 mit Feld[1] = 1", 5, 1, 1},
             {"Vergleich Feld[2] = 2 mit Feld[1] = 3", 6, 1, 2},
             {"Tausch Feld[1] = 3 mit Feld[2] = 2", 9, 2, 2},
             {"Schritt 2 von 4", 9, 2, 2},
             {"Vergleich Feld[1] = 2 mit Feld[0] = 1", 11, 2, 3},
             {"Schritt 3 von 4", 11, 2, 3},
             {"Schritt 4 von 4", 12, 2, 3},
         }},
        {Algorithmus::InsertionSort,
         {3, 1, 2},
         {
             {"Merke x = Feld[1] = 1", 2, 0, 0},
             {"Vergleich Feld[0] = 3 mit x = 1", 3, 0, 1},
             {"Verschiebung Feld[0] = 3 nach Feld[1]", 4, 1, 1},
             {"Einfügen x = 1 in Feld[0]", 6, 1, 1},
             {"Schritt 2 von 3", 6, 1, 1},
             {"Merke x = Feld[2] = 2", 8, 1, 1},
             {"Vergleich Feld[1] = 3 mit x = 2", 9, 1, 2},
             {"Verschiebung Feld[1] = 3 nach Feld[2]", 10, 2, 2},
             {"Vergleich Feld[0] = 1 mit x = 2", 11, 2, 3},
             {"Einfügen x = 2 in Feld[1]", 12, 2, 3},
             {"Schritt 3 von 3", 12, 2, 3},
         }},
        {Algorithmus::QuickSort,
         {3, 1, 2},
         {
             {"Teil Feld[0] bis Feld[2]", 0, 0, 0},
             {"Merke Pivot = Feld[1] = 1", 1, 0, 0},
             {"Vergleich Feld[0] = 3 mit Pivot = 1", 3, 0, 1},
             {"Vergleich Feld[2] = 2 mit Pivot = 1", 3, 0, 2},
             {"Vergleich Feld[1] = 1 mit Pivot = 1", 4, 0, 3},
             {"Tausch Feld[0] = 3 mit Feld[1] = 1", 7, 1, 3},
             {"Schritt 2 von 3", 9, 1, 3},
             {"Teil Feld[1] bis Feld[2]", 9, 1, 3},
             {"Merke Pivot = Feld[1] = 3", 10, 1, 3},
             {"Vergleich Feld[1] = 3 mit Pivot = 3", 12, 1, 4},
             {"Vergleich Feld[2] = 2 mit Pivot = 3", 12, 1, 5},
             {"Tausch Feld[1] = 3 mit Feld[2] = 2", 15, 2, 5},
             {"Schritt 3 von 3", 17, 2, 5},
         }},
        // The exchange of an element with itself, and the scans that go on
        // after the last step report.
        {Algorithmus::QuickSort,
         {2, 1},
         {
             {"Teil Feld[0] bis Feld[1]", 0, 0, 0},
             {"Merke Pivot = Feld[0] = 2", 1, 0, 0},
             {"Vergleich Feld[0] = 2 mit Pivot = 2", 3, 0, 1},
             {"Vergleich Feld[1] = 1 mit Pivot = 2", 3, 0, 2},
             {"Tausch Feld[0] = 2 mit Feld[1] = 1", 6, 1, 2},
             {"Schritt 2 von 2", 8, 1, 2},
         }},
        {Algorithmus::QuickSort,
         {1, 1, 1},
         {
             {"Teil Feld[0] bis Feld[2]", 0, 0, 0},
             {"Merke Pivot = Feld[1] = 1", 1, 0, 0},
             {"Vergleich Feld[0] = 1 mit Pivot = 1", 3, 0, 1},
             {"Vergleich Feld[2] = 1 mit Pivot = 1", 3, 0, 2},
             {"Tausch Feld[0] = 1 mit Feld[2] = 1", 6, 1, 2},
             {"Schritt 2 von 3", 8, 1, 2},
             {"Vergleich Feld[1] = 1 mit Pivot = 1", 8, 1, 3},
             {"Vergleich Feld[1] = 1 mit Pivot = 1", 8, 1, 4},
             {"Tausch Feld[1] = 1 mit Feld[1] = 1", 11, 2, 4},
             {"Schritt 3 von 3", 13, 2, 4},
         }},
        // A pass without a shift inserts x where it was taken.
        {Algorithmus::InsertionSort,
         {2, 2, 1},
         {
             {"Merke x = Feld[1] = 2", 2, 0, 0},
             {"Vergleich Feld[0] = 2 mit x = 2", 3, 0, 1},
             {"Einfügen x = 2 in Feld[1]", 4, 0, 1},
             {"Schritt 2 von 3", 4, 0, 1},
             {"Merke x = Feld[2] = 1", 6, 0, 1},
             {"Vergleich Feld[1] = 2 mit x = 1", 7, 0, 2},
             {"Verschiebung Feld[1] = 2 nach Feld[2]", 8, 1, 2},
             {"Vergleich Feld[0] = 2 mit x = 1", 9, 1, 3},
             {"Verschiebung Feld[0] = 2 nach Feld[1]", 10, 2, 3},
             {"Einfügen x = 1 in Feld[0]", 12, 2, 3},
             {"Schritt 3 von 3", 12, 2, 3},
         }},
        // One element: BubbleSort's single empty pass still reports.
        {Algorithmus::BubbleSort, {7}, {{"Schritt 2 von 2", 1, 0, 0}}},
        {Algorithmus::MinSort, {7}, {}},
        {Algorithmus::MaxSort, {7}, {}},
        {Algorithmus::RippleSort, {7}, {}},
        {Algorithmus::InsertionSort, {7}, {}},
        {Algorithmus::QuickSort, {7}, {}},
    };
}

// Empty fixture; the case comes in through GetParam.
class VonHand : public testing::TestWithParam<Handfall> {};

TEST_P(VonHand, JedesEreignisMitTextUndZaehlern)
{
    const Handfall& fall = GetParam();
    // The record is a temporary that lives until the end of this expression. That is enough,
    // because the returned lines hold their own strings.
    EXPECT_EQ(Vorwaerts(*Aufnehmen(fall.Verfahren, fall.Werte)), fall.Ereignisse);
}

INSTANTIATE_TEST_SUITE_P(aufzeichnung, VonHand, testing::ValuesIn(Handfaelle()), [](const auto& fall) {
    std::string name(sortierung::Name(fall.param.Verfahren));
    for (const auto w : fall.param.Werte)
        name += "_" + std::to_string(w);
    return name;
});

// The worked values: Zuweisungen / Vertauschungen / step reports at the end.
struct Endwert {
    Feld Werte;
    Algorithmus Verfahren;
    std::int64_t Zuweisungen;
    std::int64_t Vertauschungen;
    // Step reports made during the run; the step number at the end is one higher.
    std::int32_t Meldungen;
};

std::vector<Endwert> Endwerte()
{
    using enum Algorithmus;
    std::vector<Endwert> werte;
    const std::vector<Feld> felder = {
        {7}, {2, 1}, {3, 1, 2}, {2, 2, 1}, {1, 2, 3, 4, 5}, {5, 4, 3, 2, 1}, {4, 1, 3, 1, 2}};
    // Per field, in the order MinSort, MaxSort, RippleSort, BubbleSort,
    // InsertionSort, QuickSort: {Zuweisungen, Vertauschungen, reports}. Sized
    // by the table, so that an algorithm without its worked values here
    // meets zeros and fails rather than reading beyond a row.
    const std::int64_t tafel[7][std::size(sortierung::Algorithmen)][3] = {
        {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 0, 1}, {0, 0, 0}, {0, 0, 0}},
        {{7, 1, 1}, {7, 1, 1}, {5, 1, 1}, {6, 1, 2}, {6, 1, 1}, {8, 1, 1}},
        {{15, 2, 2}, {15, 2, 2}, {11, 2, 3}, {12, 2, 3}, {12, 2, 2}, {17, 2, 2}},
        {{14, 2, 2}, {15, 2, 2}, {8, 1, 3}, {12, 2, 3}, {12, 2, 2}, {13, 2, 2}},
        {{30, 4, 4}, {30, 4, 4}, {14, 0, 10}, {15, 0, 5}, {16, 0, 4}, {30, 3, 3}},
        {{36, 4, 4}, {36, 4, 4}, {44, 10, 10}, {45, 10, 5}, {36, 10, 4}, {36, 5, 5}},
        {{35, 4, 4}, {34, 4, 4}, {32, 6, 10}, {33, 6, 5}, {28, 6, 4}, {36, 5, 5}},
    };
    static_assert(std::size(tafel) == 7);
    for (std::size_t f = 0; f < felder.size(); ++f)
        for (const auto& verfahren : sortierung::Algorithmen) {
            const auto& z = tafel[f][static_cast<std::size_t>(verfahren.Kennung)];
            werte.push_back({felder[f], verfahren.Kennung, z[0], z[1], static_cast<std::int32_t>(z[2])});
        }
    return werte;
}

class Endstand : public testing::TestWithParam<Endwert> {};

TEST_P(Endstand, GleichtDenDurchgerechnetenWerten)
{
    const Endwert& w = GetParam();
    const auto aufnahme = Aufnehmen(w.Verfahren, w.Werte);
    const Aufzeichnung& aufzeichnung = *aufnahme;
    const Stand ende = aufzeichnung.Stand_Nach(aufzeichnung.Anzahl());
    EXPECT_EQ(ende.Zaehlerstand.Zuweisungen, w.Zuweisungen);
    EXPECT_EQ(ende.Zaehlerstand.Vertauschungen, w.Vertauschungen);
    EXPECT_EQ(aufzeichnung.Schritte(), w.Meldungen + 1);
    EXPECT_EQ(ende.Schritt, w.Meldungen + 1);
    Feld sortiert = w.Werte;
    std::sort(sortiert.begin(), sortiert.end());
    EXPECT_EQ(ende.Feld, sortiert);
    // Every position is final at the end, once the algorithm has made any
    // step at all.
    if (ende.Schritt > 1) {
        EXPECT_TRUE(std::all_of(ende.Schatten.begin(), ende.Schatten.end(),
                                [](auto s) { return s == ablauf::Schattierung::Endgueltig; }));
    }
}

INSTANTIATE_TEST_SUITE_P(aufzeichnung, Endstand, testing::ValuesIn(Endwerte()), [](const auto& fall) {
    std::string name(sortierung::Name(fall.param.Verfahren));
    for (const auto w : fall.param.Werte)
        name += "_" + std::to_string(w);
    return name;
});

// Fields of a thousand elements at half a million step reports are compared
// by a digest.
template <typename Werte>
std::uint64_t Pruefsumme(const Werte& feld)
{
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (const auto w : feld)
        h = (h ^ static_cast<std::uint32_t>(w)) * 0x100000001b3ULL;
    return h;
}

// The counted run as the main window and the series make it: the field and
// all three counts at every step report, and the counts at the end.
struct Gezaehlt {
    // A snapshot at one step report, with the field reduced to its digest.
    struct Schritt {
        std::uint64_t Werte;
        std::int64_t Zuweisungen;
        std::int64_t Vertauschungen;
        std::int64_t Vergleiche;
    };
    std::vector<Schritt> Schritte;
    // These are the live counters of the run: the algorithm raises them while it sorts, and
    // Mitschrift copies them at each report.
    std::int64_t Zuweisungen = 0;
    std::int64_t Vertauschungen = 0;
    std::int64_t Vergleiche = 0;
};

class Mitschrift final : public sortierung::Schrittmelder {
public:
    explicit Mitschrift(const std::vector<std::int32_t>& feld, Gezaehlt& ziel)
        : feld_(feld)
        , ziel_(ziel)
    {
    }
    void Schritt() override
    {
        ziel_.Schritte.push_back({Pruefsumme(feld_), ziel_.Zuweisungen, ziel_.Vertauschungen, ziel_.Vergleiche});
    }

private:
    const std::vector<std::int32_t>& feld_;
    Gezaehlt& ziel_;
};

Gezaehlt Zaehlen(Algorithmus a, const Feld& werte)
{
    std::vector<std::int32_t> feld(werte.begin(), werte.end());
    Gezaehlt g;
    Mitschrift melder(feld, g);
    sortierung::Zu(a).Sortieren({feld, g.Zuweisungen, g.Vertauschungen, &melder, nullptr, &g.Vergleiche});
    return g;
}

// Name becomes the last part of the test name, so it must be unique and made of letters, digits or
// underscores.
struct Feldfall {
    std::string Name;
    Feld Werte;
};

std::vector<Feldfall> Feldfaelle()
{
    std::mt19937 zufall(20261225);
    Feld zufaellig(1000);
    std::uniform_int_distribution<ablauf::Wert> verteilung(-500, 500);
    for (auto& w : zufaellig)
        w = verteilung(zufall);
    Feld absteigend(1000);
    std::iota(absteigend.rbegin(), absteigend.rend(), 1);
    return {
        {"Gleiche", Feld(37, 4)},       {"EinElement", {7}}, {"Leer", {}}, {"Zufaellig1000", zufaellig},
        {"Absteigend1000", absteigend},
    };
}

struct Vergleichsfall {
    Algorithmus Verfahren;
    Feldfall Feld;
};

// Pairs every field with every listed algorithm, so a new algorithm or field is covered without
// further changes here.
std::vector<Vergleichsfall> Vergleichsfaelle()
{
    std::vector<Vergleichsfall> faelle;
    for (const auto& f : Feldfaelle())
        for (const auto& v : sortierung::Algorithmen)
            faelle.push_back({v.Kennung, f});
    return faelle;
}

// Text, counts, held values and index positions of a state; with ganz, its
// field and shading too, which cost a thousand times more on the large fields.
std::uint64_t Fingerabdruck(const Aufzeichnung& a, const Stand& s, bool ganz)
{
    std::uint64_t h = std::hash<std::string>{}(a.Text(s));
    const auto mischen = [&](std::uint64_t w) { h = (h ^ w) * 0x100000001b3ULL; };
    mischen(static_cast<std::uint64_t>(s.Zaehlerstand.Zuweisungen));
    mischen(static_cast<std::uint64_t>(s.Zaehlerstand.Vertauschungen));
    mischen(static_cast<std::uint64_t>(s.Zaehlerstand.Vergleiche));
    mischen(static_cast<std::uint64_t>(s.Schritt));
    for (const auto& g : s.Gehaltene) {
        mischen(std::hash<std::string_view>{}(g.Name));
        mischen(static_cast<std::uint64_t>(g.Inhalt));
    }
    for (const auto i : s.Indizes)
        mischen(i);
    if (!ganz)
        return h;
    for (const auto w : s.Feld)
        mischen(static_cast<std::uint64_t>(w));
    for (const auto w : s.Schatten)
        mischen(static_cast<std::uint64_t>(w));
    return h;
}

class GegenDenGezaehltenLauf : public testing::TestWithParam<Vergleichsfall> {};

TEST_P(GegenDenGezaehltenLauf, SchritteZaehlerUndRueckweg)
{
    const auto& [verfahren, fall] = GetParam();
    const Gezaehlt lauf = Zaehlen(verfahren, fall.Werte);
    Aufzeichnung aufzeichnung(ablauf::Uebersetzen(ablauf::Text_Zu(verfahren)), fall.Werte);
    // In slices, as the window records.
    while (!aufzeichnung.Weiter(1000)) {
    }
    ASSERT_EQ(aufzeichnung.Schritte(), static_cast<std::int64_t>(lauf.Schritte.size()) + 1);

    const auto ganz = [&](std::int64_t k) { return aufzeichnung.Anzahl() < 5000 || k % 997 == 0; };
    std::vector<std::uint64_t> vorwaerts;
    Stand s = aufzeichnung.Stand_Nach(0);
    EXPECT_EQ(s.Feld, fall.Werte);
    EXPECT_EQ(aufzeichnung.Text(s), "");
    vorwaerts.push_back(Fingerabdruck(aufzeichnung, s, true));
    std::size_t meldung = 0;
    while (s.Ereignisse < aufzeichnung.Anzahl()) {
        aufzeichnung.Vor(s);
        vorwaerts.push_back(Fingerabdruck(aufzeichnung, s, ganz(s.Ereignisse)));
        if (aufzeichnung.Art(s.Ereignisse - 1) != ablauf::Ereignisart::Schritt)
            continue;
        const auto& soll = lauf.Schritte[meldung++];
        const auto& z = s.Zaehlerstand;
        ASSERT_EQ(s.Schritt, static_cast<std::int64_t>(meldung) + 1);
        ASSERT_EQ(Pruefsumme(s.Feld), soll.Werte) << "at step report " << meldung;
        ASSERT_EQ(z.Zuweisungen, soll.Zuweisungen) << "at step report " << meldung;
        ASSERT_EQ(z.Vertauschungen, soll.Vertauschungen) << "at step report " << meldung;
        ASSERT_EQ(z.Vergleiche, soll.Vergleiche) << "at step report " << meldung;
    }
    EXPECT_EQ(meldung, lauf.Schritte.size());
    EXPECT_EQ(aufzeichnung.Gesamt().Zuweisungen, lauf.Zuweisungen);
    EXPECT_EQ(s.Zaehlerstand.Zuweisungen, lauf.Zuweisungen);
    EXPECT_EQ(s.Zaehlerstand.Vertauschungen, lauf.Vertauschungen);
    EXPECT_EQ(s.Zaehlerstand.Vergleiche, lauf.Vergleiche);

    // Back from the end, one event at a time, through the same states; and
    // a jump lands on the same state as the walk.
    for (auto k = aufzeichnung.Anzahl(); k >= 0; --k) {
        const auto soll = vorwaerts[static_cast<std::size_t>(k)];
        ASSERT_EQ(Fingerabdruck(aufzeichnung, s, ganz(k)), soll) << "at event " << k;
        if (k % 4099 == 0 || aufzeichnung.Anzahl() < 200) {
            ASSERT_EQ(Fingerabdruck(aufzeichnung, aufzeichnung.Stand_Nach(k), ganz(k)), soll);
        }
        aufzeichnung.Zurueck(s);
    }
    EXPECT_EQ(s.Feld, fall.Werte);
}

INSTANTIATE_TEST_SUITE_P(aufzeichnung, GegenDenGezaehltenLauf, testing::ValuesIn(Vergleichsfaelle()),
                         [](const auto& fall) {
                             // The name joins algorithm and field, a pair that occurs once in the
                             // list.
                             return std::string(sortierung::Name(fall.param.Verfahren)) + "_" + fall.param.Feld.Name;
                         });

TEST(aufzeichnung, SchrittsprungeTreffenDieMeldungen)
{
    const auto a = Aufnehmen(Algorithmus::BubbleSort, {3, 1, 2});
    Stand s = a->Stand_Nach(0);
    std::vector<std::int64_t> ziele;
    for (;;) {
        const auto n = a->Naechster_Schritt(s);
        if (n == s.Ereignisse)
            break;
        ziele.push_back(n);
        s = a->Stand_Nach(n);
    }
    // The three reports of BubbleSort on 3, 1, 2 follow the 5th, 7th and 8th
    // event.
    EXPECT_EQ(ziele, (std::vector<std::int64_t>{5, 7, 8}));
    EXPECT_EQ(a->Voriger_Schritt(a->Stand_Nach(8)), 7);
    EXPECT_EQ(a->Voriger_Schritt(a->Stand_Nach(6)), 5);
    EXPECT_EQ(a->Voriger_Schritt(a->Stand_Nach(5)), 0);
    EXPECT_EQ(a->Voriger_Schritt(a->Stand_Nach(0)), 0);
}

TEST(aufzeichnung, ShadingFollowsEachAlgorithmsRule)
{
    using enum ablauf::Schattierung;
    using S = std::vector<ablauf::Schattierung>;
    // After MinSort's first step on 3, 1, 2 the front position is final.
    const auto min = Aufnehmen(Algorithmus::MinSort, {3, 1, 2});
    EXPECT_EQ(min->Stand_Nach(4).Schatten, (S{Endgueltig, Keine, Keine}));
    // BubbleSort's first pass settles the back.
    const auto bubble = Aufnehmen(Algorithmus::BubbleSort, {3, 1, 2});
    EXPECT_EQ(bubble->Stand_Nach(5).Schatten, (S{Keine, Keine, Endgueltig}));
    // InsertionSort's front part is sorted among itself until the end.
    const auto insertion = Aufnehmen(Algorithmus::InsertionSort, {3, 1, 2});
    EXPECT_EQ(insertion->Stand_Nach(5).Schatten, (S{Untereinander_Sortiert, Untereinander_Sortiert, Keine}));
    EXPECT_EQ(insertion->Stand_Nach(11).Schatten, (S{Endgueltig, Endgueltig, Endgueltig}));
    // QuickSort's first partition of 3, 1, 2 leaves a part of one element.
    const auto quick = Aufnehmen(Algorithmus::QuickSort, {3, 1, 2});
    EXPECT_EQ(quick->Stand_Nach(7).Schatten, (S{Endgueltig, Keine, Keine}));
}

TEST(aufzeichnung, EachEventHasItsOwnLine)
{
    for (const auto& v : sortierung::Algorithmen) {
        const auto a = Aufnehmen(v.Kennung, {4, 1, 3, 1, 2});
        const auto zeilen = a->Text().Zeilen();
        // A comparison, an exchange and a step report stand on lines of
        // their own.
        std::int32_t zeile[ablauf::Ereignisarten] = {};
        for (std::int64_t k = 0; k < a->Anzahl(); ++k) {
            const auto z = a->Zeile(k);
            ASSERT_GE(z, 1) << sortierung::Name(v.Kennung) << " event " << k;
            ASSERT_LE(static_cast<std::size_t>(z), zeilen.size());
            zeile[static_cast<int>(a->Art(k))] = z;
        }
        using enum ablauf::Ereignisart;
        const auto vergleich = zeile[static_cast<int>(Vergleich)];
        const auto tausch = zeile[static_cast<int>(zeile[static_cast<int>(Tausch)] ? Tausch : Verschiebung)];
        EXPECT_NE(vergleich, tausch);
        EXPECT_NE(tausch, zeile[static_cast<int>(Schritt)]);
        EXPECT_NE(vergleich, zeile[static_cast<int>(Schritt)]);
    }
}

} // namespace

namespace {

// A fault while the text runs ends the record with the events before it,
// each state the same as in a record of the whole run, whether the text
// failed, the memory check refused, or the record reached its limit of
// events; the state at the fault is the last one.
TEST(aufzeichnung, EinFehlerBehaeltDieEreignisseDavor)
{
    Feld absteigend(300);
    std::iota(absteigend.rbegin(), absteigend.rend(), 1);
    const std::string insertion(ablauf::Text_Zu(Algorithmus::InsertionSort));
    struct Fall {
        const char* name;
        std::string text;
        // Bytes the memory check grants in all, or none.
        std::uint64_t speicher = 0;
        std::int64_t ereignisse = 0;
        std::string meldung;
    };
    const Fall faelle[] = {
        {"Textfehler", insertion + "x := Feld[n]\n", 0, 0, "Feld[300] liegt außerhalb von Feld[0] bis Feld[299]."},
        // Refused while the values grow, and at the second block of events.
        {"Speicher", insertion, 1'000'000, 0, "Die Aufzeichnung passt nicht mehr in den Arbeitsspeicher."},
        {"Speicherblock", insertion, 1'500'000, 0, "Die Aufzeichnung passt nicht mehr in den Arbeitsspeicher."},
        {"Ereignisse", insertion, 0, 20'001, "Mehr als 20001 Ereignisse in der Aufzeichnung."},
    };
    Aufzeichnung ganz(ablauf::Uebersetzen(insertion), absteigend);
    ganz.Ganz();
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        std::uint64_t vergeben = 0;
        Aufzeichnung::Speicherpruefung pruefung;
        if (fall.speicher > 0)
            pruefung = [&](std::uint64_t bytes) {
                vergeben += bytes;
                if (vergeben > fall.speicher)
                    throw std::bad_alloc();
            };
        Aufzeichnung a(ablauf::Uebersetzen(fall.text), absteigend, pruefung);
        if (fall.ereignisse > 0)
            a.Ereignisse_Begrenzen(fall.ereignisse);
        EXPECT_FALSE(a.Fehler().has_value());
        EXPECT_THROW(a.Ganz(), ablauf::Laufzeitfehler);
        ASSERT_TRUE(a.Fertig());
        ASSERT_TRUE(a.Fehler().has_value());
        EXPECT_EQ(a.Fehler()->Meldung(), fall.meldung);
        // Done is done: going on neither throws nor records more.
        EXPECT_TRUE(a.Weiter(1000));
        ASSERT_GT(a.Anzahl(), 0);
        ASSERT_LE(a.Anzahl(), ganz.Anzahl());
        if (fall.ereignisse > 0) {
            EXPECT_EQ(a.Anzahl(), fall.ereignisse);
        }

        const auto gleich = [&](const Stand& s, std::int64_t k) {
            const Stand soll = ganz.Stand_Nach(k);
            EXPECT_EQ(s.Ereignisse, k);
            EXPECT_EQ(s.Feld, soll.Feld) << k;
            EXPECT_EQ(s.Schatten, soll.Schatten) << k;
            EXPECT_EQ(s.Zaehlerstand, soll.Zaehlerstand) << k;
            EXPECT_EQ(s.Schritt, soll.Schritt) << k;
            EXPECT_EQ(s.Indizes, soll.Indizes) << k;
            EXPECT_EQ(s.Gehaltene, soll.Gehaltene) << k;
        };
        // Each keyframe's neighbours, the end, and the way back from it.
        for (std::int64_t k = 0; k < a.Anzahl(); k += 8192)
            for (const std::int64_t d : {0, 1, 8191})
                if (k + d <= a.Anzahl())
                    gleich(a.Stand_Nach(k + d), k + d);
        Stand s = a.Stand_Nach(a.Anzahl());
        gleich(s, a.Anzahl());
        for (int schritt = 0; schritt < 300 && s.Ereignisse > 0; ++schritt) {
            a.Zurueck(s);
            gleich(s, s.Ereignisse);
        }
        // Replaying forward stops at the fault.
        a.Vor(s);
        Stand ende = a.Stand_Nach(a.Anzahl());
        a.Vor(ende);
        EXPECT_EQ(ende.Ereignisse, a.Anzahl());
    }
}

} // namespace
