// The shipped examples and the algorithm list at run time: each example sorts,
// counts as worked out by hand and shades its field; the names an own
// algorithm may take; and the four properties over every algorithm.

#include "ablauf/ablauf.h"
#include "ablauf/aufzeichnung.h"
#include "ablauf/beispiele.h"
#include "ablauf/eigenschaften.h"
#include "ablauf/verfahrensliste.h"
#include "sorting/sortierung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using ablauf::Wert;
using Feld = std::vector<Wert>;

ablauf::Programm Beispielprogramm(std::string_view name)
{
    const ablauf::Beispiel* b = ablauf::Beispiel_Namens(name);
    if (!b)
        throw std::invalid_argument("kein Beispiel " + std::string(name));
    return ablauf::Uebersetzen(b->Text);
}

// ---- each example sorts

TEST(beispiele, SortierenZufallsfelderMitWiederholungen)
{
    std::mt19937 zufall(35);
    for (const ablauf::Beispiel& b : ablauf::Beispiele()) {
        SCOPED_TRACE(std::string(b.Name));
        const ablauf::Programm programm = ablauf::Uebersetzen(b.Text);
        for (const std::size_t n : {0, 1, 2, 3, 4, 5, 8, 17, 64, 333, 1000}) {
            // Few distinct values, so that every field of some length repeats.
            std::uniform_int_distribution<int> wert(-5, static_cast<int>(n / 3));
            Feld feld(n);
            for (Wert& w : feld)
                w = wert(zufall);
            ablauf::Lauf lauf(programm, feld);
            lauf.Ganz();
            std::ranges::sort(feld);
            EXPECT_TRUE(std::ranges::equal(lauf.Feld(), feld)) << "n = " << n;
        }
    }
}

TEST(beispiele, HabenIdeeUndSchattierenAmEndeAlles)
{
    for (const ablauf::Beispiel& b : ablauf::Beispiele()) {
        SCOPED_TRACE(std::string(b.Name));
        EXPECT_FALSE(ablauf::Idee(b.Text).empty());
        EXPECT_TRUE(b.Datei.ends_with(".ablauf"));
        ablauf::Aufzeichnung a(ablauf::Uebersetzen(b.Text), {5, 2, 7, 2, 9, 1, 4});
        a.Ganz();
        EXPECT_GT(a.Schritte(), 1);
        EXPECT_EQ(a.Stand_Nach(a.Anzahl()).Schatten,
                  std::vector<ablauf::Schattierung>(7, ablauf::Schattierung::Endgueltig));
    }
}

TEST(beispiele, IdeeAusDenErstenKommentarzeilen)
{
    EXPECT_EQ(ablauf::Idee("\xEF\xBB\xBF\n# Erst dies,\n//   dann das.\n#\nx := 1\n# nicht mehr\n"),
              "Erst dies, dann das.");
    EXPECT_EQ(ablauf::Idee("x := 1 # kein Kommentar am Anfang\n"), "");
    EXPECT_EQ(ablauf::Idee(""), "");
}

// ---- counts on 4 1 3 1 2, worked out by hand

struct Zaehlfall {
    std::string Name;
    ablauf::Zaehlung Erwartet;
};

void PrintTo(const Zaehlfall& f, std::ostream* os)
{
    *os << f.Name;
}

class Beispielzaehlung : public testing::TestWithParam<Zaehlfall> {};

TEST_P(Beispielzaehlung, Auf41312)
{
    ablauf::Lauf lauf(Beispielprogramm(GetParam().Name), {4, 1, 3, 1, 2});
    lauf.Ganz();
    EXPECT_EQ(lauf.Zaehlerstand(), GetParam().Erwartet);
    EXPECT_TRUE(std::ranges::equal(lauf.Feld(), Feld{1, 1, 2, 3, 4}));
}

INSTANTIATE_TEST_SUITE_P(beispiele, Beispielzaehlung,
                         testing::Values(
                             // Merges of 2, 3, 2 and 5 elements (4 steps); a merge of s costs
                             // m, i, j, k (4), per element Hilf[k], i or j, k (3s), and the copy
                             // back with its loop (2s): 4·4 + 5·12 = 76. The merge loops compare
                             // 1 + 2 + 1 + 3 = 7 times; nothing moves within Feld.
                             Zaehlfall{"MergeSort", {76, 0, 7, 4}},
                             // h := 2: i = 2, 3, 4 insert 3 (one shift), 1 (none) and 2 (two
                             // shifts): 1 + 3 loop values + 5 + 3 + 7, 4 comparisons; h := 1:
                             // i = 1..4 insert 1 (one shift), 3, 1 (two shifts), 4: 1 + 4 + 5 + 3
                             // + 7 + 3, 6 comparisons; h := 0 once more: 43, 6 shifts, 10, 7 steps.
                             Zaehlfall{"ShellSort", {43, 6, 10, 7}},
                             // Building (i = 1, 0): Versickern(1, 4) takes c := 3, c := 4, one
                             // exchange, k := 4 (6 with 2 comparisons), Versickern(0, 4) stops after
                             // c := 1, c := 2 (2, 2 comparisons); with the loop 10. Taking off
                             // (e = 4..1): 4 loop values, 4 exchanges at the top (12), then sifting
                             // down with 6 + 5 + 1 + 0 assignments, 2 + 2 + 1 + 0 comparisons and
                             // 1 + 1 + 0 + 0 exchanges: 38, 7 exchanges, 9 comparisons, 6 steps.
                             Zaehlfall{"HeapSort", {38, 7, 9, 6}},
                             // i, getauscht (2); pass i = 4: 4 comparisons, 4 exchanges (1 + 4 +
                             // 4·4 + 1 = 22); i = 3: 3 comparisons, 2 exchanges (1 + 3 + 2·4 + 1
                             // = 13); i = 2: 2 comparisons, none (1 + 2 + 1 = 4), and it stops:
                             // 41, 6, 9, 3 steps where BubbleSort takes 5.
                             Zaehlfall{"BubbleSort mit frühem Ende", {41, 6, 9, 3}}),
                         [](const auto& fall) {
                             std::string name;
                             for (const char c : fall.param.Name)
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     name += c;
                             return name;
                         });

// ---- the list at run time and its names

TEST(verfahrensliste, DieSechsDannDieBeispiele)
{
    const ablauf::Verfahrensliste liste;
    const auto& e = liste.Eintraege();
    ASSERT_EQ(e.size(), std::size(sortierung::Algorithmen) + ablauf::Beispiele().size());
    for (std::size_t i = 0; i < std::size(sortierung::Algorithmen); ++i) {
        EXPECT_EQ(e[i].Name, sortierung::Algorithmen[i].Name);
        EXPECT_EQ(e[i].Kennung, sortierung::Algorithmen[i].Kennung);
        EXPECT_EQ(e[i].Art, ablauf::Herkunft::Eingebaut);
    }
    for (std::size_t i = 0; i < ablauf::Beispiele().size(); ++i) {
        const auto& eintrag = e[std::size(sortierung::Algorithmen) + i];
        EXPECT_EQ(eintrag.Name, ablauf::Beispiele()[i].Name);
        EXPECT_EQ(eintrag.Art, ablauf::Herkunft::Beispiel);
        EXPECT_FALSE(eintrag.Kennung);
    }
    EXPECT_EQ(ablauf::Beispiele()[0].Name, "MergeSort");
    EXPECT_EQ(liste.Finden("heapsort"), &e[std::size(sortierung::Algorithmen) + 2]);
    EXPECT_EQ(liste.Finden("BUBBLESORT MIT FRÜHEM ENDE")->Name, "BubbleSort mit frühem Ende");
    EXPECT_EQ(ablauf::Eingebautes_Namens("quicksort"), nullptr);
    EXPECT_EQ(ablauf::Eingebautes_Namens("QuickSort")->Kennung, sortierung::Algorithmus::QuickSort);
}

struct Namensfall {
    std::string Name;
    std::string Meldung;
};

TEST(verfahrensliste, Namensregeln)
{
    ablauf::Verfahrensliste liste;
    liste.Eigenes_Setzen("Mein Sort", "melde Schritt");
    const Namensfall faelle[] = {
        {"Sortieren durch Auswahl", ""},
        {std::string(40, 'x'), ""},
        {"Ä" + std::string(39, 'x'), ""},
        {std::string(41, 'x'), "Der Name ist länger als 40 Zeichen."},
        {"", "Das Verfahren braucht einen Namen."},
        {"   ", "Das Verfahren braucht einen Namen."},
        {"a;b", "Der Name darf kein „;“ enthalten."},
        {"a\tb", "Der Name darf keinen Tabulator enthalten."},
        {"a\nb", "Der Name darf keinen Zeilenumbruch enthalten."},
        {"a\rb", "Der Name darf keinen Zeilenumbruch enthalten."},
        {"a\xff", "Der Name ist kein gültiges UTF-8."},
        {"quicksort", "Der Name „QuickSort“ ist schon vergeben."},
        {"MERGESORT", "Der Name „MergeSort“ ist schon vergeben."},
        {"bubblesort MIT FRÜHEM ende", "Der Name „BubbleSort mit frühem Ende“ ist schon vergeben."},
        {"mein sort", "Der Name „Mein Sort“ ist schon vergeben."},
    };
    for (const Namensfall& f : faelle) {
        SCOPED_TRACE(f.Name);
        EXPECT_EQ(liste.Namensfehler(f.Name).value_or(""), f.Meldung);
    }
    // Only an own algorithm may be replaced under its name.
    EXPECT_FALSE(liste.Namensfehler("MEIN SORT", true));
    EXPECT_TRUE(liste.Namensfehler("MinSort", true));
}

TEST(verfahrensliste, EigeneErsetzenUndHoechstensZwoelf)
{
    ablauf::Verfahrensliste liste;
    const std::size_t eingebaut = liste.Eintraege().size();
    liste.Eigenes_Setzen("Eins", "x := 1");
    liste.Eigenes_Setzen("EINS", "x := 2");
    ASSERT_EQ(liste.Eigene(), 1u);
    EXPECT_EQ(liste.Eintraege().back().Name, "EINS");
    EXPECT_EQ(liste.Eintraege().back().Text, "x := 2");
    for (int i = 2; i <= 12; ++i)
        liste.Eigenes_Setzen("Nr. " + std::to_string(i), "x := 1");
    EXPECT_EQ(liste.Eigene(), 12u);
    try {
        liste.Eigenes_Setzen("Nr. 13", "x := 1");
        ADD_FAILURE() << "a 13th own algorithm";
    } catch (const std::invalid_argument& f) {
        EXPECT_STREQ(f.what(), "Es sind schon 12 eigene Verfahren offen; schließe zuerst eines.");
    }
    EXPECT_THROW(liste.Eigenes_Setzen("HeapSort", "x := 1"), std::invalid_argument);
    EXPECT_FALSE(liste.Eigenes_Entfernen("MinSort"));
    EXPECT_TRUE(liste.Eigenes_Entfernen("nr. 7"));
    liste.Eigenes_Setzen("Nr. 13", "x := 1");
    EXPECT_EQ(liste.Eintraege().size(), eingebaut + 12);
    EXPECT_EQ(liste.Eintraege()[std::size(sortierung::Algorithmen)].Name, "MergeSort");
}

// ---- the four properties

struct Eigenschaftsfall {
    std::string Verfahren;
    Feld Werte;
    std::vector<std::string> Zeilen;
};

void PrintTo(const Eigenschaftsfall& f, std::ostream* os)
{
    *os << f.Verfahren;
}

std::string Text_Des_Verfahrens(const std::string& name)
{
    if (const auto* e = ablauf::Eingebautes_Namens(name))
        return std::string(e->Text);
    return name;
}

class Eigenschaften : public testing::TestWithParam<Eigenschaftsfall> {};

TEST_P(Eigenschaften, NachDemLauf)
{
    EXPECT_EQ(ablauf::Eigenschaften(ablauf::Uebersetzen(Text_Des_Verfahrens(GetParam().Verfahren)), GetParam().Werte),
              GetParam().Zeilen);
}

const std::string Sortiert = "sortiert: ja";
const std::string Vollstaendig = "vollständig: ja";
const std::string Stabil = "stabil: ja";
const std::string Am_Ort = "an Ort und Stelle: ja";

std::string Getauscht(int wert, int a, int b)
{
    return "stabil: nein (die beiden " + std::to_string(wert) + " aus Feld[" + std::to_string(a) + "] und Feld["
        + std::to_string(b) + "] haben ihre Reihenfolge getauscht)";
}

// On random fields with repeats, the stable algorithms always keep equal
// values in order, and each of the others is caught at least once.
TEST(beispiele, StabilAufJedemFeldOderMindestensEinmalNicht)
{
    const std::set<std::string> stabil = {"MergeSort", "BubbleSort", "BubbleSort mit frühem Ende", "InsertionSort"};
    std::mt19937 zufall(3);
    for (const ablauf::Eingebautes& e : ablauf::Eingebaute()) {
        SCOPED_TRACE(std::string(e.Name));
        const ablauf::Programm programm = ablauf::Uebersetzen(e.Text);
        int nein = 0;
        for (int k = 0; k < 40; ++k) {
            Feld feld(static_cast<std::size_t>(2 + k % 9));
            for (Wert& w : feld)
                w = std::uniform_int_distribution<int>(0, 3)(zufall);
            const auto zeilen = ablauf::Eigenschaften(programm, feld);
            ASSERT_EQ(zeilen.size(), 4u);
            ASSERT_EQ(zeilen[1], "vollständig: ja");
            if (zeilen[2].starts_with("stabil: nein")) {
                ++nein;
            } else if (zeilen[2] != "stabil: ja") {
                EXPECT_EQ(zeilen[2], "stabil: nicht prüfbar (keine gleichen Werte)");
            }
        }
        if (stabil.contains(std::string(e.Name)))
            EXPECT_EQ(nein, 0);
        else
            EXPECT_GT(nein, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    beispiele, Eigenschaften,
    testing::Values(
        // Each algorithm as it is, on a field that shows it where it is not
        // stable.
        Eigenschaftsfall{"MergeSort",
                         {4, 1, 3, 1, 2, 3, 3, 0},
                         {Sortiert, Vollstaendig, Stabil, "an Ort und Stelle: nein (benutzt Hilf)"}},
        Eigenschaftsfall{"HeapSort", {4, 1, 3, 1, 2}, {Sortiert, Vollstaendig, Getauscht(1, 1, 3), Am_Ort}},
        Eigenschaftsfall{"ShellSort", {2, 1, 1, 0}, {Sortiert, Vollstaendig, Getauscht(1, 1, 2), Am_Ort}},
        Eigenschaftsfall{
            "BubbleSort mit frühem Ende", {4, 1, 3, 1, 2, 3, 3, 0}, {Sortiert, Vollstaendig, Stabil, Am_Ort}},
        Eigenschaftsfall{"MinSort", {2, 2, 1}, {Sortiert, Vollstaendig, Getauscht(2, 0, 1), Am_Ort}},
        Eigenschaftsfall{"MaxSort", {4, 1, 3, 1, 2}, {Sortiert, Vollstaendig, Getauscht(1, 1, 3), Am_Ort}},
        Eigenschaftsfall{"RippleSort", {2, 2, 1}, {Sortiert, Vollstaendig, Getauscht(2, 0, 1), Am_Ort}},
        Eigenschaftsfall{"BubbleSort", {4, 1, 3, 1, 2, 3, 3, 0}, {Sortiert, Vollstaendig, Stabil, Am_Ort}},
        Eigenschaftsfall{"InsertionSort", {4, 1, 3, 1, 2, 3, 3, 0}, {Sortiert, Vollstaendig, Stabil, Am_Ort}},
        Eigenschaftsfall{"QuickSort", {4, 1, 3, 1, 2}, {Sortiert, Vollstaendig, Getauscht(1, 1, 3), Am_Ort}},
        // The field as given, and texts that break one property each.
        Eigenschaftsfall{"InsertionSort",
                         {3, 1, 2},
                         {Sortiert, Vollstaendig, "stabil: nicht prüfbar (keine gleichen Werte)", Am_Ort}},
        Eigenschaftsfall{
            "QuickSort", {}, {Sortiert, Vollstaendig, "stabil: nicht prüfbar (keine gleichen Werte)", Am_Ort}},
        Eigenschaftsfall{"x := 0", {1, 2, 9, 3}, {"sortiert: nein (Feld[2] = 9 vor Feld[3] = 3)"}},
        Eigenschaftsfall{"Feld[0] := 1; Feld[3] := 8",
                         {3, 1, 3, 3},
                         {Sortiert,
                          "vollständig: nein (1 kommt einmal zu oft vor, 8 kommt einmal zu oft vor, 3 fehlt zweimal)",
                          "stabil: nicht prüfbar (Werte berechnet)", Am_Ort}},
        Eigenschaftsfall{"für i von 0 bis High: Feld[i] := i",
                         {9, 8, 7, 6, 5, 4, 3},
                         {Sortiert,
                          "vollständig: nein (0 kommt einmal zu oft vor, 1 kommt einmal zu oft vor, 2 kommt einmal "
                          "zu oft vor, 7 fehlt, 8 fehlt, …)",
                          "stabil: nicht prüfbar (keine gleichen Werte)", Am_Ort}},
        // Computed back to what it was: the values are all there, their
        // origin is not.
        Eigenschaftsfall{"x := Feld[0] + 0; Feld[0] := Feld[1]; Feld[1] := x",
                         {1, 1},
                         {Sortiert, Vollstaendig, "stabil: nicht prüfbar (Werte berechnet)", Am_Ort}},
        // Through a variable that holds an element value, and through Hilf.
        Eigenschaftsfall{"x := Feld[1]; Feld[1] := Feld[0]; Feld[0] := x",
                         {1, 1},
                         {Sortiert, Vollstaendig, Getauscht(1, 0, 1), Am_Ort}},
        Eigenschaftsfall{"Hilf[0] := Feld[0]; Feld[0] := Feld[1]; Feld[1] := Hilf[0]",
                         {1, 1},
                         {Sortiert, Vollstaendig, Getauscht(1, 0, 1), "an Ort und Stelle: nein (benutzt Hilf)"}},
        // One value copied over its equal: no origin is lost to the values,
        // but one element is gone.
        Eigenschaftsfall{
            "Feld[1] := Feld[0]", {1, 1}, {Sortiert, Vollstaendig, "stabil: nicht prüfbar (Werte berechnet)", Am_Ort}},
        // The same name in nested calls holds another element each time.
        Eigenschaftsfall{"P(t):\n    x := Feld[t]\n    wenn t = 0: P(1)\n    Feld[1 − t] := x\nP(0)",
                         {1, 1},
                         {Sortiert, Vollstaendig, "stabil: nicht prüfbar (Werte berechnet)", Am_Ort}}));

} // namespace
