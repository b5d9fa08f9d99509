#include "ablauf/texte.h"
#include "sorting/sortierung.h"
#include "sorting/wettlauf.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace {

using sortierung::Algorithmus;
using sortierung::Wettlauf;
using Feld = std::vector<std::int32_t>;
using Werte = std::vector<ablauf::Wert>;

const Algorithmus Alle[] = {Algorithmus::MinSort,    Algorithmus::MaxSort,       Algorithmus::RippleSort,
                            Algorithmus::BubbleSort, Algorithmus::InsertionSort, Algorithmus::QuickSort};

Wettlauf::Teilnehmer Teilnehmer(Algorithmus a)
{
    return {std::string(sortierung::Name(a)), ablauf::Uebersetzen(ablauf::Text_Zu(a))};
}

// Recorded in small slices, as the race window records.
Wettlauf Rennen(std::vector<Wettlauf::Teilnehmer> teilnehmer, const Feld& feld)
{
    Wettlauf lauf(std::move(teilnehmer), feld);
    int scheiben = 0;
    while (!lauf.Aufnehmen(50))
        ++scheiben;
    EXPECT_TRUE(lauf.Bereit());
    return lauf;
}

Wettlauf Rennen(std::span<const Algorithmus> verfahren, const Feld& feld)
{
    std::vector<Wettlauf::Teilnehmer> teilnehmer;
    for (const Algorithmus a : verfahren)
        teilnehmer.push_back(Teilnehmer(a));
    return Rennen(std::move(teilnehmer), feld);
}

Werte Als_Werte(const Feld& feld)
{
    return {feld.begin(), feld.end()};
}

// Worked by hand on 5 1 4 2 3: a tick is a comparison, an exchange, a
// shift or a placement. The selection sorts make 10 comparisons and 4
// exchanges, RippleSort and BubbleSort 10 and 6, InsertionSort 9
// comparisons, 6 shifts and 4 placements, QuickSort 13 comparisons and 5
// exchanges (the last of Feld[3] with itself) over 4 parts.
TEST(wettlauf, AlleSechsAufFuenfElementen)
{
    Wettlauf lauf = Rennen(Alle, {5, 1, 4, 2, 3});
    EXPECT_EQ(lauf.Uhr(), 0);
    for (const auto& bahn : lauf.Bahnen())
        EXPECT_FALSE(bahn.Platz);

    // The selection sorts finish together at tick 14 and share the first
    // place; the next two share the third.
    for (int t = 0; t < 14; ++t)
        lauf.Takt();
    EXPECT_EQ(lauf.Bahnen()[0].Platz, 1);
    EXPECT_EQ(lauf.Bahnen()[1].Platz, 1);
    EXPECT_FALSE(lauf.Bahnen()[2].Platz);
    EXPECT_EQ(lauf.Bahnen()[0].Jetzt.Feld, (Werte{1, 2, 3, 4, 5}));
    // As a screen reader names and tells them: the place once there is one.
    EXPECT_EQ(sortierung::Bahnname(lauf.Bahnen()[1]), "MaxSort, Platz 1");
    EXPECT_EQ(sortierung::Zieltext(lauf.Bahnen()[1]), "MaxSort fertig, Platz 1");
    EXPECT_EQ(sortierung::Bahnname(lauf.Bahnen()[2]), "RippleSort");
    EXPECT_EQ(sortierung::Zieltext(lauf.Bahnen()[2]), "");
    // A finished lane shows its last step report and works no more.
    EXPECT_EQ(lauf.Bahnen()[0].Jetzt.Ereignisse, lauf.Bahnen()[0].Lauf->Anzahl());
    lauf.Takt();
    EXPECT_EQ(lauf.Bahnen()[0].Takte, 14);
    EXPECT_EQ(lauf.Bahnen()[2].Takte, 15);

    lauf.Ende();
    EXPECT_TRUE(lauf.Fertig());
    EXPECT_EQ(lauf.Uhr(), 19);
    EXPECT_EQ(lauf.Ergebnis(),
              "Platz\tVerfahren\tTakte\tVergleiche\tVertauschungen\tZuweisungen\n"
              "1.\tMinSort\t14\t10\t4\t35\n"
              "1.\tMaxSort\t14\t10\t4\t35\n"
              "3.\tRippleSort\t16\t10\t6\t32\n"
              "3.\tBubbleSort\t16\t10\t6\t33\n"
              "5.\tQuickSort\t18\t13\t5\t40\n"
              "6.\tInsertionSort\t19\t9\t6\t28\n");
    EXPECT_EQ(lauf.Platzierung(),
              "1. MinSort, 1. MaxSort, 3. RippleSort, 3. BubbleSort, 5. QuickSort, 6. InsertionSort");

    // Each lane ends with the counts of the instrumented run.
    for (const auto& bahn : lauf.Bahnen()) {
        Feld feld{5, 1, 4, 2, 3};
        std::int64_t zuweisungen = 0;
        std::int64_t vertauschungen = 0;
        std::int64_t vergleiche = 0;
        const auto kennung = ablauf::Verfahren_Namens(bahn.Name);
        ASSERT_TRUE(kennung);
        sortierung::Zu(*kennung).Sortieren({feld, zuweisungen, vertauschungen, nullptr, nullptr, &vergleiche});
        SCOPED_TRACE(bahn.Name);
        EXPECT_EQ(bahn.Jetzt.Zaehlerstand.Zuweisungen, zuweisungen);
        EXPECT_EQ(bahn.Jetzt.Zaehlerstand.Vertauschungen, vertauschungen);
        EXPECT_EQ(bahn.Jetzt.Zaehlerstand.Vergleiche, vergleiche);
        EXPECT_EQ(bahn.Jetzt.Feld, Als_Werte(feld));
    }

    // Anfang puts every lane back, and the race runs the same again.
    lauf.Anfang();
    EXPECT_EQ(lauf.Uhr(), 0);
    EXPECT_EQ(lauf.Bahnen()[4].Jetzt.Feld, (Werte{5, 1, 4, 2, 3}));
    EXPECT_FALSE(lauf.Bahnen()[4].Platz);
    lauf.Ende();
    EXPECT_EQ(lauf.Bahnen()[4].Platz, 6);
}

TEST(wettlauf, TakteSindArbeitNichtSchritteOderMerken)
{
    // InsertionSort on 2 1: taking x is free, then the comparison, the shift
    // and the placement cost a tick each; the step report after it is free.
    const Algorithmus zwei[] = {Algorithmus::InsertionSort, Algorithmus::QuickSort};
    Wettlauf lauf = Rennen(zwei, {2, 1});
    lauf.Takt();
    const auto& insertion = lauf.Bahnen()[0];
    EXPECT_EQ(insertion.Lauf->Text(insertion.Jetzt), "Vergleich Feld[0] = 2 mit x = 1");
    // QuickSort's start of a part and taking its pivot are free: its first
    // tick is a comparison.
    const auto& quick = lauf.Bahnen()[1];
    EXPECT_EQ(quick.Lauf->Text(quick.Jetzt), "Vergleich Feld[0] = 2 mit Pivot = 2");
    lauf.Ende();
    EXPECT_EQ(insertion.Takte, 3);
    EXPECT_EQ(insertion.Gesamt, 3);
}

TEST(wettlauf, EinElementIstSofortImZiel)
{
    Wettlauf lauf = Rennen(Alle, {7});
    EXPECT_TRUE(lauf.Fertig());
    for (const auto& bahn : lauf.Bahnen())
        EXPECT_EQ(bahn.Platz, 1);
    lauf.Takt();
    EXPECT_EQ(lauf.Uhr(), 0);
}

// A write into Hilf costs a tick like one into the field: MergeSort on 2 1
// compares once, writes both into Hilf and both back.
TEST(wettlauf, SchreibenInHilfKostetEinenTakt)
{
    std::vector<Wettlauf::Teilnehmer> teilnehmer;
    teilnehmer.push_back(Teilnehmer(Algorithmus::InsertionSort));
    teilnehmer.push_back({"Mischen", ablauf::Uebersetzen(R"(wenn Feld[1] < Feld[0]:
    Hilf[0] := Feld[1]; Hilf[1] := Feld[0]
    Feld[0] := Hilf[0]; Feld[1] := Hilf[1]
melde Schritt
)")});
    Wettlauf lauf = Rennen(std::move(teilnehmer), {2, 1});
    lauf.Ende();
    EXPECT_EQ(lauf.Bahnen()[1].Gesamt, 5);
    EXPECT_EQ(lauf.Bahnen()[1].Jetzt.Feld, (Werte{1, 2}));
    EXPECT_EQ(lauf.Platzierung(), "1. InsertionSort, 2. Mischen");
}

// A lane whose text fails while it runs stops at its fault, after the
// work before it, and takes no place; the places of the others count only
// the lanes placed before them. On 3 1 2, "Fehlerhaft" compares and
// exchanges once (2 ticks), then reads past the field.
TEST(wettlauf, EinFehlerHaeltNurSeineBahn)
{
    std::vector<Wettlauf::Teilnehmer> teilnehmer;
    teilnehmer.push_back({"Fehlerhaft", ablauf::Uebersetzen(R"(wenn Feld[1] < Feld[0]:
    tausche Feld[0] mit Feld[1]
x := Feld[3]
)")});
    teilnehmer.push_back(Teilnehmer(Algorithmus::InsertionSort));
    teilnehmer.push_back(Teilnehmer(Algorithmus::MinSort));
    Wettlauf lauf = Rennen(std::move(teilnehmer), {3, 1, 2});
    const auto& fehlerhaft = lauf.Bahnen()[0];
    EXPECT_EQ(fehlerhaft.Fehler, "Zeile 3: Feld[3] liegt außerhalb von Feld[0] bis Feld[2].");
    EXPECT_EQ(fehlerhaft.Gesamt, 2);
    EXPECT_FALSE(fehlerhaft.Ausgeschieden);

    lauf.Takt();
    lauf.Takt();
    EXPECT_TRUE(fehlerhaft.Ausgeschieden);
    EXPECT_FALSE(fehlerhaft.Platz);
    EXPECT_EQ(fehlerhaft.Jetzt.Feld, (Werte{1, 3, 2}));
    EXPECT_FALSE(lauf.Fertig());
    lauf.Ende();
    EXPECT_TRUE(lauf.Fertig());
    EXPECT_EQ(fehlerhaft.Takte, 2);
    // MinSort: 3 comparisons and 2 exchanges; InsertionSort: 3
    // comparisons, 2 shifts and 2 placements.
    EXPECT_EQ(lauf.Bahnen()[2].Platz, 1);
    EXPECT_EQ(lauf.Bahnen()[1].Platz, 2);
    EXPECT_EQ(lauf.Ergebnis(),
              "Platz\tVerfahren\tTakte\tVergleiche\tVertauschungen\tZuweisungen\n"
              "1.\tMinSort\t5\t3\t2\t15\n"
              "2.\tInsertionSort\t7\t3\t2\t12\n"
              "Fehler\tFehlerhaft\t2\t1\t1\t3\n");
    EXPECT_EQ(lauf.Platzierung(), "1. MinSort, 2. InsertionSort, Fehler: Fehlerhaft");

    // Back at the start the lane runs to its fault again.
    lauf.Anfang();
    EXPECT_FALSE(fehlerhaft.Ausgeschieden);
    EXPECT_EQ(fehlerhaft.Jetzt.Feld, (Werte{3, 1, 2}));
}

// A text that cannot be translated races as a lane that stops at once.
TEST(wettlauf, EinTextfehlerHaeltDieBahnAmStart)
{
    std::vector<Wettlauf::Teilnehmer> teilnehmer;
    teilnehmer.push_back(Teilnehmer(Algorithmus::MinSort));
    teilnehmer.push_back({"Kaputt", ablauf::Uebersetzen(""), "Zeile 1, Spalte 3: unverständlich"});
    Wettlauf lauf = Rennen(std::move(teilnehmer), {2, 1});
    EXPECT_TRUE(lauf.Bahnen()[1].Ausgeschieden);
    EXPECT_EQ(lauf.Bahnen()[1].Takte, 0);
    lauf.Ende();
    EXPECT_EQ(lauf.Platzierung(), "1. MinSort, Fehler: Kaputt");
}

// Recording waits for the slices: before, the race neither ticks nor ends.
TEST(wettlauf, VorDerAufnahmeLaeuftNichts)
{
    Wettlauf lauf(
        std::vector<Wettlauf::Teilnehmer>{Teilnehmer(Algorithmus::RippleSort), Teilnehmer(Algorithmus::BubbleSort)},
        Feld(100, 1));
    EXPECT_FALSE(lauf.Bereit());
    lauf.Takt();
    lauf.Ende();
    EXPECT_EQ(lauf.Uhr(), 0);
    EXPECT_FALSE(lauf.Aufnehmen(10));
    while (!lauf.Aufnehmen(10)) {
    }
    EXPECT_TRUE(lauf.Bereit());
    lauf.Ende();
    EXPECT_TRUE(lauf.Fertig());
}

} // namespace
