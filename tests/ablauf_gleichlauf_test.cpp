// The six texts against the counted instances: on every field, the same
// counts and the same field at every step report, for every algorithm of the
// table.

#include "ablauf/ablauf.h"
#include "ablauf/aufzeichnung.h"
#include "ablauf/texte.h"
#include "sorting/sortierung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

using sortierung::Algorithmus;

// The field at a step as a checksum: RippleSort on 1,000 elements reports
// half a million steps, whose fields in full would take gigabytes.
std::uint64_t Pruefsumme(auto&& feld)
{
    // Folds the values in one after another, so the result depends on their order as well as on
    // the values: 1 2 and 2 1 give different sums. An empty field gives this start value.
    std::uint64_t h = 14695981039346656037ULL;
    for (const auto w : feld) {
        // Both runs must feed in the same 64 bit pattern although one field holds 32 bit elements:
        // -5 becomes 2^64 - 5 from either width, which is what makes the two sums comparable.
        h ^= static_cast<std::uint64_t>(static_cast<std::int64_t>(w));
        h *= 1099511628211ULL;
    }
    return h;
}

// What one step report is reduced to: the checksum of the field and the three counts at that
// moment. Two of them are equal when all four members are.
struct Schrittbild {
    std::uint64_t Feld;
    std::int64_t Zuweisungen;
    std::int64_t Vertauschungen;
    std::int64_t Vergleiche;

    bool operator==(const Schrittbild&) const = default;
};

// GoogleTest finds this by its name and uses it when an assertion fails. The checksum is written
// in hexadecimal, and std::dec puts the stream back for whatever is printed next.
void PrintTo(const Schrittbild& s, std::ostream* os)
{
    *os << s.Zuweisungen << '/' << s.Vertauschungen << '/' << s.Vergleiche << " Feld #" << std::hex << s.Feld
        << std::dec;
}

// Listener and counter store in one: the sort counts into these members through the references and
// the pointer it is given, so Schritt reads the current counts without being passed any.
struct Gezaehlt final : sortierung::Schrittmelder {
    void Schritt() override { bilder.push_back({Pruefsumme(*feld), zuweisungen, vertauschungen, vergleiche}); }
    // Has to point to the very vector being sorted before the sort starts, since Schritt
    // dereferences it unchecked. The vector belongs to the caller.
    std::vector<std::int32_t>* feld = nullptr;
    std::int64_t zuweisungen = 0;
    std::int64_t vertauschungen = 0;
    std::int64_t vergleiche = 0;
    std::vector<Schrittbild> bilder;
};

// The counterpart for a text: field and counts arrive as arguments here, and are reduced to
// numbers at once, so nothing refers to the span after the call.
struct Gelaufen final : ablauf::Beobachter {
    void Schritt(std::span<const ablauf::Wert> feld, const ablauf::Zaehlung& z) override
    {
        bilder.push_back({Pruefsumme(feld), z.Zuweisungen, z.Vertauschungen, z.Vergleiche});
    }
    std::vector<Schrittbild> bilder;
};

struct Ergebnis {
    std::vector<Schrittbild> Schritte;
    Schrittbild Ende;
};

// The field comes by value because it is sorted in place; the caller's copy stays as input for the
// other run.
Ergebnis Gezaehlter_Lauf(Algorithmus a, std::vector<std::int32_t> feld)
{
    Gezaehlt melder;
    melder.feld = &feld;
    sortierung::Zu(a).Sortieren(
        {feld, melder.zuweisungen, melder.vertauschungen, &melder, nullptr, &melder.vergleiche});
    return {melder.bilder, {Pruefsumme(feld), melder.zuweisungen, melder.vertauschungen, melder.vergleiche}};
}

Ergebnis Text_Lauf(Algorithmus a, const std::vector<std::int32_t>& feld)
{
    Gelaufen beobachter;
    // The iterator pair widens the 32 bit elements to Wert.
    ablauf::Lauf lauf(ablauf::Uebersetzen(ablauf::Text_Zu(a)), {feld.begin(), feld.end()}, &beobachter);
    lauf.Ganz();
    const auto& z = lauf.Zaehlerstand();
    return {beobachter.bilder, {Pruefsumme(lauf.Feld()), z.Zuweisungen, z.Vertauschungen, z.Vergleiche}};
}

// The recorded run: the state at each step report as the replay gives it.
Ergebnis Aufgezeichnet(Algorithmus a, const std::vector<std::int32_t>& feld)
{
    ablauf::Aufzeichnung aufzeichnung(ablauf::Uebersetzen(ablauf::Text_Zu(a)), {feld.begin(), feld.end()});
    aufzeichnung.Ganz();
    Ergebnis e;
    ablauf::Stand s = aufzeichnung.Stand_Nach(0);
    while (s.Ereignisse < aufzeichnung.Anzahl()) {
        aufzeichnung.Vor(s);
        // Vor has already counted the event it applied, so that event's index is one less: after
        // the first call Ereignisse is 1 and the event is number 0.
        if (aufzeichnung.Art(s.Ereignisse - 1) == ablauf::Ereignisart::Schritt)
            e.Schritte.push_back({Pruefsumme(s.Feld), s.Zaehlerstand.Zuweisungen, s.Zaehlerstand.Vertauschungen,
                                  s.Zaehlerstand.Vergleiche});
    }
    // The totals come from Gesamt, because a statement such as x := 1 counts without being an
    // event, and one after the last event need not show in s.
    const auto& z = aufzeichnung.Gesamt();
    e.Ende = {Pruefsumme(s.Feld), z.Zuweisungen, z.Vertauschungen, z.Vergleiche};
    return e;
}

// Both ends are included and the direction follows from their order: Folge(5, 1) gives 5 4 3 2 1,
// and equal ends give one value. The counter steps once past bis, so bis must not be the last
// value of the type in that direction.
std::vector<std::int32_t> Folge(std::int32_t von, std::int32_t bis)
{
    std::vector<std::int32_t> f;
    for (std::int32_t w = von; von <= bis ? w <= bis : w >= bis; w += von <= bis ? 1 : -1)
        f.push_back(w);
    return f;
}

// A fixed start value repeats the same field on each call. The values lie between -bis and bis, so
// bis must not be negative; a bis of 3 leaves seven different values, hence many duplicates.
std::vector<std::int32_t> Zufall(std::size_t n, std::uint32_t start, std::int32_t bis)
{
    std::mt19937 quelle(start);
    std::uniform_int_distribution<std::int32_t> verteilung(-bis, bis);
    std::vector<std::int32_t> f(n);
    for (auto& w : f)
        w = verteilung(quelle);
    return f;
}

struct Feldfall {
    std::string Name;
    std::vector<std::int32_t> Werte;
};

// The worked fields of the counting tables, and random ones.
std::vector<Feldfall> Felder()
{
    return {
        {"Leer", {}},
        {"Eins", {7}},
        {"ZweiEins", {2, 1}},
        {"EinsZwei", {1, 2}},
        {"DreiEinsZwei", {3, 1, 2}},
        {"ZweiZweiEins", {2, 2, 1}},
        {"EinsEinsEins", {1, 1, 1}},
        {"Aufsteigend5", Folge(1, 5)},
        {"Absteigend5", Folge(5, 1)},
        {"VierEinsDreiEinsZwei", {4, 1, 3, 1, 2}},
        {"Aufsteigend10", Folge(1, 10)},
        {"Absteigend10", Folge(10, 1)},
        {"Aufsteigend100", Folge(1, 100)},
        {"Absteigend100", Folge(100, 1)},
        {"AlleGleich", std::vector<std::int32_t>(200, -5)},
        {"Grenzwerte", {2147483647, -2147483647 - 1, 0, 2147483647, -2147483647 - 1}},
        {"Zufall1000", Zufall(1000, 20270104, 1'000'000'000)},
        {"Zufall1000WenigeWerte", Zufall(1000, 7, 3)},
    };
}

struct Gleichlauffall {
    Algorithmus Verfahren;
    Feldfall Feld;
};

// Every algorithm of the table is paired with every field. Felder is built anew for each
// algorithm, with equal contents.
std::vector<Gleichlauffall> Faelle()
{
    std::vector<Gleichlauffall> faelle;
    for (const auto& v : sortierung::Algorithmen)
        for (auto& f : Felder())
            faelle.push_back({v.Kennung, f});
    return faelle;
}

class Gleichlauf : public testing::TestWithParam<Gleichlauffall> {};

TEST_P(Gleichlauf, ZaehlerUndFeldBeiJederSchrittmeldung)
{
    const auto& fall = GetParam();
    const Ergebnis gezaehlt = Gezaehlter_Lauf(fall.Verfahren, fall.Feld.Werte);
    const Ergebnis gelaufen = Text_Lauf(fall.Verfahren, fall.Feld.Werte);
    // The lengths have to agree first, since the loop indexes both lists by the length of one. The
    // loop then stops at the first report that differs.
    ASSERT_EQ(gelaufen.Schritte.size(), gezaehlt.Schritte.size());
    for (std::size_t k = 0; k < gezaehlt.Schritte.size(); ++k)
        ASSERT_EQ(gelaufen.Schritte[k], gezaehlt.Schritte[k]) << "Schrittmeldung " << k + 1;
    // Covers what is counted or moved after the last step report, and fields that produce no
    // report at all.
    EXPECT_EQ(gelaufen.Ende, gezaehlt.Ende);
}

TEST_P(Gleichlauf, AufzeichnungGibtDieselbenSchritte)
{
    const auto& fall = GetParam();
    const Ergebnis gezaehlt = Gezaehlter_Lauf(fall.Verfahren, fall.Feld.Werte);
    const Ergebnis aufgezeichnet = Aufgezeichnet(fall.Verfahren, fall.Feld.Werte);
    ASSERT_EQ(aufgezeichnet.Schritte.size(), gezaehlt.Schritte.size());
    for (std::size_t k = 0; k < gezaehlt.Schritte.size(); ++k)
        ASSERT_EQ(aufgezeichnet.Schritte[k], gezaehlt.Schritte[k]) << "Schrittmeldung " << k + 1;
    EXPECT_EQ(aufgezeichnet.Ende, gezaehlt.Ende);
}

// The name joins algorithm and field. GoogleTest accepts only letters, digits and underscores
// there and wants each name once, which holds for new entries in Felder too.
INSTANTIATE_TEST_SUITE_P(ablauf, Gleichlauf, testing::ValuesIn(Faelle()), [](const auto& fall) {
    return std::string(sortierung::Name(fall.param.Verfahren)) + "_" + fall.param.Feld.Name;
});

} // namespace
