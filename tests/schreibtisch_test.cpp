/*
 * Runs the sorting algorithms on small fields, turns the recorded runs into a Spur and checks what
 * the desk-check logic says about them, without a window. Aufgenommen and Spur_Von carry the data
 * from algorithm through Aufzeichnung to Spur, and tables of cases then compare whole German
 * sentences, so a change of wording has to be made here as well. Step indices start at 0 for the
 * row called "Schritt 2", since "Schritt 1" is the given field. Two tests build their Spur by hand
 * to reach unusual event sequences. The last two drive a Schreibtisch object, which remembers
 * earlier checks and answers between calls.
 */
#include "ablauf/aufzeichnung.h"
#include "ablauf/texte.h"
#include "sorting/schreibtisch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <numeric>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using sortierung::Algorithmus;
using sortierung::Schreibtisch;
using sortierung::Spur;
using sortierung::Spurart;
using Feld = std::vector<std::int32_t>;

std::unique_ptr<ablauf::Aufzeichnung> Aufgenommen(Algorithmus verfahren, const Feld& werte)
{
    // The algorithm goes through its program text, which Uebersetzen translates, so the tests
    // cover the same path as a text run by the interpreter. The values are widened or converted to
    // Wert by the iterator pair.
    auto a = std::make_unique<ablauf::Aufzeichnung>(ablauf::Uebersetzen(ablauf::Text_Zu(verfahren)),
                                                    std::vector<ablauf::Wert>(werte.begin(), werte.end()));
    // The run has to be recorded to its end here: the callers read the step count, the final
    // counters and the last state straight away.
    a->Ganz();
    return a;
}

Spur Spur_Von(Algorithmus verfahren, Feld werte)
{
    // The temporary record is destroyed when this statement ends. A test that needs the record
    // beside its Spur has to hold it itself, as the test over all the algorithms does.
    return sortierung::Spur_Aus(*Aufgenommen(verfahren, werte), sortierung::Name(verfahren));
}

Feld Als_Feld(const std::vector<ablauf::Wert>& werte)
{
    // The braces still pick the range constructor, because iterators do not convert to the element
    // type of an initializer list.
    return {werte.begin(), werte.end()};
}

// Worked by hand: InsertionSort on 4 1 3 1 2 reports
// 1 4 3 1 2 | 1 3 4 1 2 | 1 1 3 4 2 | 1 1 2 3 4 as "Schritt 2" to "Schritt 5".
const Feld Beispiel = {4, 1, 3, 1, 2};

// One typed row and the sentence expected for it. Schritt indexes Spur::Schritte, so 1 with
// Beispiel means "Schritt 3", whose right row is 1 3 4 1 2.
struct Diagnosefall {
    // Also the suffix of the generated test name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    std::string Regel;
    Algorithmus Verfahren;
    Feld Werte;
    std::size_t Schritt;
    Feld Zeile;
    std::string Diagnose;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Diagnosefall. Without it a failure would print the parameter as raw bytes.
void PrintTo(const Diagnosefall& fall, std::ostream* os)
{
    *os << fall.Regel;
}

class Diagnosen : public ::testing::TestWithParam<Diagnosefall> {};

TEST_P(Diagnosen, NenntDenFehlerMitDerErstenPassendenRegel)
{
    const Diagnosefall& fall = GetParam();
    const Spur spur = Spur_Von(fall.Verfahren, fall.Werte);
    // Diagnose gives only the sentence about the row. The hint on what the step does is added by
    // Pruefen and is tested apart from this.
    EXPECT_EQ(sortierung::Diagnose(spur, fall.Schritt, fall.Zeile), fall.Diagnose);
}

// The order of the rules matters, as some rows fit more than one. "Unveraendert" types 1 4 3 1 2
// where 1 3 4 1 2 is right: that is also one exchange of Feld[1] and Feld[2], yet the third rule
// must answer. "SpaeterNachStillstand" types 1 2 3 for 1 3 2, again a single exchange, but the
// second rule comes first. "Stellen" differs in three positions, so no exchange can explain it.
INSTANTIATE_TEST_SUITE_P(
    Regeln, Diagnosen,
    ::testing::Values(
        // 1. The right row rearranges "Schritt 2"; this one loses the 4.
        Diagnosefall{"Werte",
                     Algorithmus::InsertionSort,
                     Beispiel,
                     1,
                     {1, 3, 3, 1, 2},
                     "In Schritt 3 fehlt 4, und 3 steht zweimal."},
        Diagnosefall{"WerteFremd",
                     Algorithmus::InsertionSort,
                     Beispiel,
                     0,
                     {1, 9, 3, 1, 2},
                     "In Schritt 2 fehlt 4, und 9 gehört nicht ins Feld."},
        Diagnosefall{"WerteMehrere",
                     Algorithmus::InsertionSort,
                     Beispiel,
                     0,
                     {1, 1, 1, 1, 2},
                     "In Schritt 2 fehlen 4 und 3, und 1 steht 4-mal."},
        // 2. A later step's state.
        Diagnosefall{"Spaeter",
                     Algorithmus::InsertionSort,
                     Beispiel,
                     1,
                     {1, 1, 3, 4, 2},
                     "In Zeile „Schritt 3“ steht schon der Stand von „Schritt 4“: dazwischen liegt 1 Schritt."},
        Diagnosefall{"VielSpaeter",
                     Algorithmus::InsertionSort,
                     Beispiel,
                     1,
                     {1, 1, 2, 3, 4},
                     "In Zeile „Schritt 3“ steht schon der Stand von „Schritt 5“: dazwischen liegen 2 Schritte."},
        // RippleSort on 3 1 2 leaves "Schritt 3" as "Schritt 2" was; the
        // sorted row is "Schritt 4".
        Diagnosefall{"SpaeterNachStillstand",
                     Algorithmus::RippleSort,
                     {3, 1, 2},
                     1,
                     {1, 2, 3},
                     "In Zeile „Schritt 3“ steht schon der Stand von „Schritt 4“: dazwischen liegt 1 Schritt."},
        // 3. The row of the step before, where the algorithm changed it.
        Diagnosefall{"Unveraendert",
                     Algorithmus::InsertionSort,
                     Beispiel,
                     1,
                     {1, 4, 3, 1, 2},
                     "In Schritt 3 ändert sich das Feld."},
        Diagnosefall{"UnveraendertAmAnfang",
                     Algorithmus::BubbleSort,
                     {3, 1, 2},
                     0,
                     {3, 1, 2},
                     "In Schritt 2 ändert sich das Feld."},
        // 4. One exchange away from the right row.
        Diagnosefall{"Vertauscht",
                     Algorithmus::InsertionSort,
                     Beispiel,
                     1,
                     {3, 1, 4, 1, 2},
                     "Feld[0] und Feld[1] stehen vertauscht."},
        Diagnosefall{"VertauschtWeit",
                     Algorithmus::QuickSort,
                     {5, 2, 8, 1, 9, 3},
                     0,
                     {9, 2, 3, 1, 5, 8},
                     "Feld[0] und Feld[4] stehen vertauscht."},
        // 5. Otherwise the positions that differ.
        Diagnosefall{"Stellen",
                     Algorithmus::InsertionSort,
                     Beispiel,
                     1,
                     {1, 4, 1, 3, 2},
                     "Feld[1], Feld[2] und Feld[3] stimmen nicht."}),
    [](const auto& fall) { return fall.param.Regel; });

// One step and the hint expected for it; Schritt counts from 0 as in Diagnosefall, and Name again
// becomes part of the test name.
struct Hinweisfall {
    std::string Name;
    Algorithmus Verfahren;
    Feld Werte;
    std::size_t Schritt;
    std::string Hinweis;
};

void PrintTo(const Hinweisfall& fall, std::ostream* os)
{
    *os << fall.Name;
}

class Hinweise : public ::testing::TestWithParam<Hinweisfall> {};

TEST_P(Hinweise, FassenDieEreignisseDesSchrittsZusammen)
{
    const Hinweisfall& fall = GetParam();
    // The hint depends on the Spur and the step alone, not on what was typed, so no row is passed.
    EXPECT_EQ(sortierung::Schritthinweis(Spur_Von(fall.Verfahren, fall.Werte), fall.Schritt), fall.Hinweis);
}

// Values in an exchange are those held just before it, not at the start of the step. BubbleSort on
// 3 1 2 first swaps 3 and 1, so the second exchange names Feld[1] = 3 although the step began with
// 1 there. In "InsertionSortZweimal" x = 1 meets 4, 3 and 1 in the row 1 3 4 1 2: three
// comparisons, two shifts, and x lands in Feld[1].
INSTANTIATE_TEST_SUITE_P(
    Verfahren, Hinweise,
    ::testing::Values(
        Hinweisfall{"MinSort",
                    Algorithmus::MinSort,
                    {3, 1, 2},
                    0,
                    "In diesem Schritt vergleicht das Verfahren 2-mal und tauscht Feld[1] = 1 mit Feld[0] = 3."},
        Hinweisfall{"InsertionSort", Algorithmus::InsertionSort, Beispiel, 1,
                    "In diesem Schritt vergleicht das Verfahren 2-mal, verschiebt einmal und fügt x = 3 in Feld[1] "
                    "ein."},
        Hinweisfall{"InsertionSortZweimal", Algorithmus::InsertionSort, Beispiel, 2,
                    "In diesem Schritt vergleicht das Verfahren 3-mal, verschiebt 2-mal und fügt x = 1 in Feld[1] "
                    "ein."},
        Hinweisfall{"RippleSortOhneTausch",
                    Algorithmus::RippleSort,
                    {1, 2, 3},
                    0,
                    "In diesem Schritt vergleicht das Verfahren einmal und ändert nichts."},
        Hinweisfall{"BubbleSort",
                    Algorithmus::BubbleSort,
                    {3, 1, 2},
                    0,
                    "In diesem Schritt vergleicht das Verfahren 2-mal und tauscht Feld[0] = 3 mit Feld[1] = 1 und "
                    "Feld[1] = 3 mit Feld[2] = 2."}),
    [](const auto& fall) { return fall.param.Name; });

// An algorithm of its own may report in the middle of a shift, where the
// right row is no rearrangement of the one before: the first rule passes it
// by, and a single position can be wrong.
TEST(Diagnose, EineSchrittmeldungMittenImVerschiebenNenntDieStelle)
{
    Spur spur;
    spur.Anfang = {2, 1};
    // The shift copies the 2 from Feld[0] to Feld[1]. The 1 is then only in x, so the reported row
    // 2 2 is not a rearrangement of 2 1.
    spur.Schritte.push_back({{2, 2}, {{Spurart::Verschiebung, 0, 1, 2, 0}}});
    spur.Schritte.push_back({{1, 2}, {{Spurart::Einfuegen, 0, -1, 1, 0, "x"}}});
    EXPECT_EQ(sortierung::Diagnose(spur, 0, Feld{1, 2}),
              "In Zeile „Schritt 2“ steht schon der Stand von „Schritt 3“: "
              "dazwischen liegt 1 Schritt.");
    // Both cells differ from 2 2, but exchanging them would change nothing, so the rule for
    // exchanges must not match.
    EXPECT_EQ(sortierung::Diagnose(spur, 0, Feld{1, 1}), "Feld[0] und Feld[1] stimmen nicht.");
    // The 3 does not belong to the field at all. Were the first rule applied here, it would speak
    // of missing and foreign values instead of the position.
    EXPECT_EQ(sortierung::Diagnose(spur, 0, Feld{3, 2}), "Feld[0] stimmt nicht.");
    // With no comparison recorded the sentence has to start with the next verb, and must not
    // mention zero comparisons.
    EXPECT_EQ(sortierung::Schritthinweis(spur, 0), "In diesem Schritt verschiebt das Verfahren einmal.");
    EXPECT_EQ(sortierung::Schritthinweis(spur, 1), "In diesem Schritt fügt das Verfahren x = 1 in Feld[0] ein.");
}

// An algorithm of its own may exchange often before it reports: the hint
// lists three exchanges and counts the rest.
TEST(Schritthinweis, NenntHoechstensDreiTauscheUndZaehltDieUebrigen)
{
    // Each pair holds the number of exchanges and the end of the sentence after the second one.
    // Three are listed in full, four leave "eine weitere", and seven leave 7 - 3 = 4.
    for (const auto& [tausche, rest] :
         std::vector<std::pair<int, std::string>>{{3, " und Feld[2] = 2 mit Feld[3] = 3."},
                                                  {4, ", Feld[2] = 2 mit Feld[3] = 3 und eine weitere."},
                                                  {7, ", Feld[2] = 2 mit Feld[3] = 3 und 4 weitere."}}) {
        Spur spur;
        // Eight cells are enough for the longest case, whose seventh exchange touches Feld[6] and
        // Feld[7]. They stay 0 while the events carry the values 0 to 7, so the text must come
        // from the events.
        spur.Anfang = Feld(8, 0);
        spur.Schritte.push_back({Feld(8, 0), {}});
        for (int i = 0; i < tausche; ++i)
            spur.Schritte[0].Ereignisse.push_back({Spurart::Tausch, i, i + 1, i, i + 1});
        EXPECT_EQ(sortierung::Schritthinweis(spur, 0),
                  "In diesem Schritt tauscht das Verfahren Feld[0] = 0 mit Feld[1] = 1, Feld[1] = 1 mit Feld[2] = 2"
                      + rest)
            << tausche;
    }
}

TEST(Schreibtischgrenzen, NennenDieGrenzeDieEinFeldOderLaufUeberschreitet)
{
    struct Fall {
        std::size_t elemente;
        std::int64_t schritte;
        std::optional<std::string> meldung;
    };
    // The case with 0 elements and 0 steps breaks both rules and expects this message, so the size
    // is tested before the steps. The pairs 2, 1 and 12, 30 sit exactly on the limits and must
    // pass.
    const std::string felder = "Der Schreibtischtest nimmt Felder von 2 bis 12 Elementen.";
    for (const Fall& fall : {Fall{1, 1, felder}, Fall{13, 12, felder}, Fall{0, 0, felder},
                             Fall{2, 0, "Das Verfahren meldet keinen Schritt."},
                             Fall{12, 31,
                                  "Eigen meldet auf diesem Feld 31 Schritte; der Schreibtischtest nimmt "
                                  "höchstens 30."},
                             Fall{2, 1, std::nullopt}, Fall{12, 30, std::nullopt}})
        EXPECT_EQ(sortierung::Nicht_Pruefbar("Eigen", fall.elemente, fall.schritte), fall.meldung)
            << fall.elemente << " " << fall.schritte;

    // RippleSort reports after every comparison: 66 on twelve elements.
    Feld zwoelf(12);
    // Counting up through reverse iterators fills the field with 12, 11, ... 1.
    std::iota(zwoelf.rbegin(), zwoelf.rend(), 1);
    // This overload takes the step count from the record. Every pair is compared once, which gives
    // 12 * 11 / 2 = 66.
    EXPECT_EQ(sortierung::Nicht_Pruefbar(*Aufgenommen(Algorithmus::RippleSort, zwoelf), "RippleSort"),
              "RippleSort meldet auf diesem Feld 66 Schritte; der Schreibtischtest nimmt höchstens 30.");
}

// The Spur of every algorithm holds the field at each step report, as the
// record replays it there, and the counts of the whole run.
TEST(Spur, HatJedeSchrittmeldungMitDemFeldUndDieZaehlerDesLaufs)
{
    // Walks the list of algorithms itself, so one that is added there is tested without a change
    // here.
    for (const auto& verfahren : sortierung::Algorithmen) {
        const auto aufnahme = Aufgenommen(verfahren.Kennung, {5, 2, 9, 2, 7, 1});
        const ablauf::Aufzeichnung& a = *aufnahme;
        const Spur spur = sortierung::Spur_Aus(a, verfahren.Name);
        EXPECT_EQ(spur.Verfahren, verfahren.Name);
        EXPECT_EQ(spur.Anfang, (Feld{5, 2, 9, 2, 7, 1}));
        // The record counts one step more than the Spur holds, because the start is kept in Anfang
        // and not in Schritte. The loop below relies on both walking in step, so a mismatch ends
        // the test.
        ASSERT_EQ(static_cast<std::int64_t>(spur.Schritte.size()), a.Schritte() - 1) << verfahren.Name;
        ablauf::Stand s = a.Stand_Nach(0);
        for (const auto& schritt : spur.Schritte) {
            // Each position is sought from the state reached before, so s has to be carried
            // through the loop; starting again from 0 would find the first report each time.
            s = a.Stand_Nach(a.Naechster_Schritt(s));
            EXPECT_EQ(schritt.Feld, Als_Feld(s.Feld)) << verfahren.Name;
        }
        // The counters are read after the last event of the run, not at a step report.
        const ablauf::Stand ende = a.Stand_Nach(a.Anzahl());
        EXPECT_EQ(spur.Vertauschungen, ende.Zaehlerstand.Vertauschungen) << verfahren.Name;
        EXPECT_EQ(spur.Vergleiche, ende.Zaehlerstand.Vergleiche) << verfahren.Name;
        EXPECT_TRUE(std::is_sorted(spur.Schritte.back().Feld.begin(), spur.Schritte.back().Feld.end()));
    }
}

// Lets a row be written as a braced list in which nullopt stands for an empty cell.
Schreibtisch::Eingabe Zeile(std::initializer_list<std::optional<std::int32_t>> werte)
{
    return werte;
}

TEST(Schreibtisch, PrueftVonObenUndZaehltNurDasErsteUrteilJederZeile)
{
    Schreibtisch test(Spur_Von(Algorithmus::InsertionSort, Beispiel));
    // Five states, but only four rows to fill in: the start is given and is not part of the input.
    ASSERT_EQ(test.Zeilen(), 4U);
    const auto n = std::nullopt;
    std::vector<Schreibtisch::Eingabe> zeilen(4, Zeile({n, n, n, n, n}));

    // Pruefen takes the whole table each time and goes down from the first row. What it remembers
    // between calls is the first verdict on each row, so the order of the calls below matters.
    auto p = test.Pruefen(zeilen);
    EXPECT_EQ(p.Grund, Schreibtisch::Halt::Leer);
    EXPECT_EQ(p.Text, "Weiter mit Zeile „Schritt 2“.");
    EXPECT_EQ(test.Ergebnis(), "0 von 4 Zeilen richtig beim ersten Prüfen");

    zeilen[0] = Zeile({1, 4, 3, 1, 2});
    zeilen[1] = Zeile({1, n, 4, n, 2});
    p = test.Pruefen(zeilen);
    EXPECT_EQ(p.Grund, Schreibtisch::Halt::Unvollstaendig);
    EXPECT_EQ(p.Richtige, 1U);
    // For an incomplete row Stellen lists the empty cells; for a wrong one, further down, it lists
    // the cells that differ.
    EXPECT_EQ(p.Stellen, (std::vector<std::size_t>{1, 3}));
    EXPECT_EQ(p.Text, "In Zeile „Schritt 3“ fehlen noch Feld[1] und Feld[3].");
    // An incomplete row is not judged yet.
    EXPECT_EQ(test.Ergebnis(), "1 von 4 Zeilen richtig beim ersten Prüfen");

    zeilen[1] = Zeile({3, 1, 4, 1, 2});
    p = test.Pruefen(zeilen);
    EXPECT_EQ(p.Grund, Schreibtisch::Halt::Falsch);
    EXPECT_EQ(p.Richtige, 1U);
    EXPECT_EQ(p.Stellen, (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(p.Text,
              "Feld[0] und Feld[1] stehen vertauscht. In diesem Schritt vergleicht das Verfahren 2-mal, "
              "verschiebt einmal und fügt x = 3 in Feld[1] ein.");

    zeilen[1] = Zeile({1, 3, 4, 1, 2});
    zeilen[2] = Zeile({1, 1, 3, 4, 2});
    zeilen[3] = Zeile({1, 1, 2, 3, 4});
    p = test.Pruefen(zeilen);
    EXPECT_EQ(p.Grund, Schreibtisch::Halt::Fertig);
    EXPECT_EQ(p.Richtige, 4U);
    EXPECT_EQ(p.Text, "Alle 4 Zeilen stimmen.");
    // "Schritt 3" was wrong when it was first judged.
    EXPECT_EQ(test.Ergebnis(), "3 von 4 Zeilen richtig beim ersten Prüfen");
}

TEST(Schreibtisch, NenntDieRichtigeZahlErstNachDemZweitenFehlversuch)
{
    // Six shifts, nine comparisons of values.
    Schreibtisch test(Spur_Von(Algorithmus::InsertionSort, Beispiel));
    using sortierung::Zaehlfrage;
    // A try and the reply expected for it, given the tries before it in the list.
    struct Versuch {
        Zaehlfrage frage;
        std::int64_t wert;
        bool richtig;
        std::string text;
    };
    // The tries run in this order on one object, and failures are counted for each question
    // separately. The right 9 is no failure, so the 8 after it still gets the first, milder reply
    // and only the 10 brings out the number.
    for (const Versuch& v : {Versuch{Zaehlfrage::Vertauschungen, 4, false, "Nicht ganz; versuchen Sie es noch einmal."},
                             Versuch{Zaehlfrage::Vertauschungen, 5, false, "Nicht ganz. Es sind 6 Vertauschungen."},
                             Versuch{Zaehlfrage::Vertauschungen, 6, true, "Richtig."},
                             Versuch{Zaehlfrage::Vergleiche, 9, true, "Richtig."},
                             Versuch{Zaehlfrage::Vergleiche, 8, false, "Nicht ganz; versuchen Sie es noch einmal."},
                             Versuch{Zaehlfrage::Vergleiche, 10, false, "Nicht ganz. Es sind 9 Vergleiche."}}) {
        const auto antwort = test.Antworten(v.frage, v.wert);
        EXPECT_EQ(antwort.Richtig, v.richtig) << v.wert;
        EXPECT_EQ(antwort.Text, v.text) << v.wert;
        // A question stays open only after the first wrong try; a right answer or a named solution
        // settles it.
        EXPECT_EQ(antwort.Abgeschlossen, v.text != "Nicht ganz; versuchen Sie es noch einmal.") << v.wert;
    }
    // One of each reads in the singular.
    Schreibtisch klein(Spur_Von(Algorithmus::InsertionSort, {2, 1}));
    // InsertionSort on 2 1 compares once and shifts once, and the shift is counted among the
    // Vertauschungen.
    EXPECT_EQ(klein.Loesung(Zaehlfrage::Vertauschungen), "Es ist 1 Vertauschung.");
    EXPECT_EQ(klein.Loesung(Zaehlfrage::Vergleiche), "Es ist 1 Vergleich.");
    EXPECT_EQ(klein.Ergebnis(), "0 von 1 Zeile richtig beim ersten Prüfen");
}

} // namespace
