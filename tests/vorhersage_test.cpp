#include "ablauf/aufzeichnung.h"
#include "ablauf/texte.h"
#include "sorting/sortierung.h"
#include "sorting/vorhersage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using ablauf::Aufzeichnung;
using ablauf::Ereignisart;
using sortierung::Algorithmus;
using sortierung::Frage;
using Feld = std::vector<ablauf::Wert>;

std::unique_ptr<Aufzeichnung> Aufnehmen(std::string_view text, Feld feld)
{
    auto a = std::make_unique<Aufzeichnung>(ablauf::Uebersetzen(text), std::move(feld));
    a->Ganz();
    return a;
}

std::unique_ptr<Aufzeichnung> Aufnehmen(Algorithmus verfahren, Feld feld)
{
    return Aufnehmen(ablauf::Text_Zu(verfahren), std::move(feld));
}

struct Gefragt {
    std::int64_t Bei;
    std::string Text;
};

// An answer typed to question Frage, and what the window says to it; empty
// where the answer is no answer to that question.
struct Beantwortet {
    std::size_t Frage;
    std::string Eingabe;
    std::string Rueckmeldung;
};

struct Fragefall {
    std::string Name;
    Algorithmus Verfahren;
    Feld Werte;
    std::vector<Gefragt> Fragen;
    std::vector<Beantwortet> Antworten;
};

// Each field worked by hand through the recorded events.
std::vector<Fragefall> Fragefaelle()
{
    const std::string paar = "Welche zwei Elemente werden als Nächstes getauscht?";
    return {
        // Passes at events 0, 5 and 9; the 2 at Feld[3] ties with Feld[1].
        {"MinSort",
         Algorithmus::MinSort,
         {5, 2, 9, 2},
         {{0, paar}, {5, paar}, {9, paar}},
         {{0, "0 1", "Richtig."},
          {0, "1, 0", "Richtig."},
          {0, "0 2", "Nicht ganz: getauscht werden Feld[0] und Feld[1]."},
          {0, "0 3",
           "Nicht ganz: getauscht werden Feld[0] und Feld[1]. Unter gleichen Werten nimmt MinSort den kleinsten "
           "Index."},
          {1, "1 3", "Richtig."},
          {1, "3", ""},
          {1, "1 4", ""},
          {1, "Ja", ""},
          {2, "2 3", "Richtig."}}},
        {"MinSortMitSichSelbst",
         Algorithmus::MinSort,
         {1, 3, 2},
         {{0, paar}, {4, paar}},
         {{0, "0 0", "Richtig."},
          {0, "0 1", "Nicht ganz: getauscht werden Feld[0] und Feld[0]."},
          {1, "2,1", "Richtig."}}},
        // Pass i = 2 meets the 3 at Feld[0] equal to its own and keeps the
        // higher index: Feld[2] with itself.
        {"MaxSort",
         Algorithmus::MaxSort,
         {3, 1, 3},
         {{0, paar}, {4, paar}},
         {{0, "2 2", "Richtig."},
          {0, "0 2",
           "Nicht ganz: getauscht werden Feld[2] und Feld[2]. Unter gleichen Werten nimmt MaxSort den größten Index."},
          {0, "1 2", "Nicht ganz: getauscht werden Feld[2] und Feld[2]."},
          {1, "1 0", "Richtig."}}},
        {"RippleSort",
         Algorithmus::RippleSort,
         {3, 1, 2},
         {{0, "Wird Feld[0] = 3 mit Feld[1] = 1 getauscht?"},
          {3, "Wird Feld[0] = 1 mit Feld[2] = 2 getauscht?"},
          {5, "Wird Feld[1] = 3 mit Feld[2] = 2 getauscht?"}},
         {{0, "Ja", "Richtig."},
          {0, "n", "Nicht ganz: getauscht werden Feld[0] und Feld[1]."},
          {1, "nein", "Richtig."},
          {1, "J", "Nicht ganz: kein Tausch."},
          {1, "0 2", ""},
          {2, "ja", "Richtig."}}},
        // Comparisons name Feld[j + 1] first; the question names the pair
        // in the order of the exchange.
        {"BubbleSort",
         Algorithmus::BubbleSort,
         {2, 3, 1},
         {{0, "Wird Feld[0] = 2 mit Feld[1] = 3 getauscht?"},
          {1, "Wird Feld[1] = 3 mit Feld[2] = 1 getauscht?"},
          {4, "Wird Feld[0] = 2 mit Feld[1] = 1 getauscht?"}},
         {{0, "Nein", "Richtig."},
          {0, "Ja", "Nicht ganz: kein Tausch."},
          {1, "Nein", "Nicht ganz: getauscht werden Feld[1] und Feld[2]."},
          {2, "JA", "Richtig."}}},
        // Asked once x is taken, before its first comparison.
        {"InsertionSort",
         Algorithmus::InsertionSort,
         {3, 1, 2},
         {{1, "An welche Stelle wird x = 1 eingefügt?"}, {6, "An welche Stelle wird x = 2 eingefügt?"}},
         {{0, "0", "Richtig."},
          {0, "1", "Nicht ganz: x wird in Feld[0] eingefügt."},
          {0, "0 1", ""},
          {0, "3", ""},
          {1, " 1 ", "Richtig."},
          {1, "2", "Nicht ganz: x wird in Feld[1] eingefügt."}}},
        // After the first part's exchange none follows in that part, so the
        // next question waits for the part Feld[1] bis Feld[2].
        {"QuickSort",
         Algorithmus::QuickSort,
         {3, 1, 2},
         {{1, paar}, {8, paar}},
         {{0, "1 0", "Richtig."},
          {0, "0 2", "Nicht ganz: getauscht werden Feld[0] und Feld[1]."},
          {1, "1 2", "Richtig."}}},
        // The second exchange of the part follows the first, and is of
        // Feld[1] with itself.
        {"QuickSortMitSichSelbst",
         Algorithmus::QuickSort,
         {2, 2, 2},
         {{1, paar}, {6, paar}},
         {{0, "0 2", "Richtig."},
          {1, "1 1", "Richtig."},
          {1, "1 2", "Nicht ganz: getauscht werden Feld[1] und Feld[1]."}}},
    };
}

class Vorhersage : public testing::TestWithParam<Fragefall> {};

TEST_P(Vorhersage, FragenUndAntworten)
{
    const Fragefall& fall = GetParam();
    const auto aufnahme = Aufnehmen(fall.Verfahren, fall.Werte);
    const Aufzeichnung& a = *aufnahme;
    const std::string name(sortierung::Name(fall.Verfahren));
    const std::vector<Frage> fragen = sortierung::Fragen(a);
    ASSERT_EQ(fragen.size(), fall.Fragen.size());
    for (std::size_t f = 0; f < fragen.size(); ++f) {
        EXPECT_EQ(fragen[f].Bei, fall.Fragen[f].Bei) << "Frage " << f;
        EXPECT_EQ(sortierung::Fragetext(a, fragen[f], a.Stand_Nach(fragen[f].Bei)), fall.Fragen[f].Text)
            << "Frage " << f;
    }
    for (const Beantwortet& b : fall.Antworten) {
        const Frage& frage = fragen.at(b.Frage);
        const auto antwort = sortierung::Antwort_Lesen(b.Eingabe);
        ASSERT_TRUE(antwort) << b.Eingabe;
        const auto bewertung = sortierung::Bewerten(a, frage, a.Stand_Nach(frage.Bei), *antwort, name);
        if (b.Rueckmeldung.empty()) {
            EXPECT_FALSE(bewertung) << b.Eingabe;
            continue;
        }
        ASSERT_TRUE(bewertung) << b.Eingabe;
        EXPECT_EQ(bewertung->Text, b.Rueckmeldung) << "Frage " << b.Frage << ": " << b.Eingabe;
        EXPECT_EQ(bewertung->Richtig, b.Rueckmeldung == "Richtig.") << b.Eingabe;
    }
}

INSTANTIATE_TEST_SUITE_P(vorhersage, Vorhersage, testing::ValuesIn(Fragefaelle()),
                         [](const auto& fall) { return fall.param.Name; });

TEST(vorhersage, AntwortenWerdenGelesen)
{
    struct Fall {
        std::string Text;
        std::optional<std::vector<std::int64_t>> Stellen;
    };
    const Fall faelle[] = {
        {"3 7", std::vector<std::int64_t>{3, 7}},
        {"3, 7", std::vector<std::int64_t>{3, 7}},
        {"3,7", std::vector<std::int64_t>{3, 7}},
        {"  3 ;\t7 ", std::vector<std::int64_t>{3, 7}},
        {"12", std::vector<std::int64_t>{12}},
        {"", std::nullopt},
        {" , ", std::nullopt},
        {"-1 2", std::nullopt},
        {"3a 7", std::nullopt},
        {"3.7", std::nullopt},
        {"9999999999 1", std::nullopt},
        {"jein", std::nullopt},
    };
    for (const Fall& f : faelle) {
        const auto antwort = sortierung::Antwort_Lesen(f.Text);
        ASSERT_EQ(antwort.has_value(), f.Stellen.has_value()) << '"' << f.Text << '"';
        if (antwort) {
            EXPECT_EQ(antwort->Stellen, *f.Stellen) << f.Text;
            EXPECT_FALSE(antwort->Ja) << f.Text;
        }
    }
    EXPECT_EQ(sortierung::Antwort_Lesen(" Ja ")->Ja, true);
    EXPECT_EQ(sortierung::Antwort_Lesen("n")->Ja, false);
}

TEST(vorhersage, EinDurchgangZaehltJedeFrageEinmal)
{
    const auto aufnahme = Aufnehmen(Algorithmus::RippleSort, {3, 1, 2});
    const Aufzeichnung& a = *aufnahme;
    sortierung::Vorhersagedurchgang gang(sortierung::Fragen(a));
    EXPECT_EQ(gang.Punktestand(), "0 von 0 richtig");
    // From the start to the end, a move stops at the first question: the
    // comparison at event 0 itself.
    ASSERT_EQ(gang.Halt(0, a.Anzahl()), std::optional<std::size_t>(0));
    gang.Beantwortet(0, true);
    ASSERT_EQ(gang.Halt(0, a.Anzahl()), std::optional<std::size_t>(1));
    EXPECT_EQ(gang.Halt(1, 2), std::nullopt);
    gang.Beantwortet(1, false);
    EXPECT_EQ(gang.Punktestand(), "1 von 2 richtig");
    // Going back and forward again asks neither again, nor counts them twice.
    gang.Beantwortet(1, true);
    EXPECT_EQ(gang.Halt(0, 4), std::nullopt);
    EXPECT_EQ(gang.Punktestand(), "1 von 2 richtig");
    // A skipped question is not counted and not asked again.
    ASSERT_EQ(gang.Halt(4, a.Anzahl()), std::optional<std::size_t>(2));
    gang.Uebersprungen(2);
    EXPECT_EQ(gang.Halt(0, a.Anzahl()), std::nullopt);
    EXPECT_EQ(gang.Punktestand(), "1 von 2 richtig");
    EXPECT_EQ(sortierung::Antworthinweis(gang.Alle()[0], 3), "Bitte mit Ja oder Nein antworten.");
    // A new pass opens every question again and starts the score afresh.
    gang.Neu_Beginnen();
    EXPECT_EQ(gang.Halt(0, a.Anzahl()), std::optional<std::size_t>(0));
    EXPECT_EQ(gang.Punktestand(), "0 von 0 richtig");
}

TEST(vorhersage, EinElementFragtNichts)
{
    for (const auto& verfahren : sortierung::Algorithmen) {
        EXPECT_TRUE(sortierung::Fragen(*Aufnehmen(verfahren.Kennung, {7})).empty()) << verfahren.Name;
    }
}

// The questions as each algorithm was asked them before the rules read its
// text: pairs per pass of the selection sorts and per part of QuickSort,
// Ja/Nein at RippleSort's and BubbleSort's comparisons, InsertionSort's
// place of x.
std::vector<Frage> Wie_Bisher(const Aufzeichnung& a, Algorithmus verfahren)
{
    std::vector<Frage> fragen;
    const std::int64_t anzahl = a.Anzahl();
    const auto naechstes = [&](std::int64_t von, Ereignisart gesucht, Ereignisart ende) {
        for (std::int64_t n = von; n < anzahl; ++n)
            if (a.Art(n) == gesucht || a.Art(n) == ende)
                return n;
        return anzahl;
    };
    const auto tauschfrage = [&](std::int64_t bei, Ereignisart ende) {
        const std::int64_t t = naechstes(bei, Ereignisart::Tausch, ende);
        if (t < anzahl && a.Art(t) == Ereignisart::Tausch) {
            const auto d = a.Daten(t);
            fragen.push_back({static_cast<std::uint32_t>(bei), sortierung::Fragenart::Tauschpaar, true, d.A, d.B});
        }
    };
    switch (verfahren) {
    case Algorithmus::MinSort:
    case Algorithmus::MaxSort:
        for (std::int64_t n = 0; n < anzahl; ++n)
            if (n == 0 || a.Art(n - 1) == Ereignisart::Schritt)
                tauschfrage(n, Ereignisart::Schritt);
        break;
    case Algorithmus::QuickSort:
        for (std::int64_t n = 1; n < anzahl; ++n)
            if (a.Art(n - 1) == Ereignisart::Teil || a.Art(n - 1) == Ereignisart::Schritt)
                tauschfrage(n, Ereignisart::Teil);
        break;
    case Algorithmus::RippleSort:
    case Algorithmus::BubbleSort:
        for (std::int64_t n = 0; n < anzahl; ++n) {
            if (a.Art(n) != Ereignisart::Vergleich)
                continue;
            const auto d = a.Daten(n);
            const bool ja = n + 1 < anzahl && a.Art(n + 1) == Ereignisart::Tausch;
            fragen.push_back({static_cast<std::uint32_t>(n), sortierung::Fragenart::Ja_Nein, ja, std::min(d.A, d.B),
                              std::max(d.A, d.B)});
        }
        break;
    case Algorithmus::InsertionSort:
        for (std::int64_t n = 0; n < anzahl; ++n)
            if (a.Art(n) == Ereignisart::Merken) {
                const std::int64_t e = naechstes(n, Ereignisart::Einfuegen, Ereignisart::Einfuegen);
                fragen.push_back(
                    {static_cast<std::uint32_t>(n + 1), sortierung::Fragenart::Einfuegestelle, true, a.Daten(e).B, 0});
            }
        break;
    }
    return fragen;
}

bool Gleich(const Frage& x, const Frage& y)
{
    return x.Bei == y.Bei && x.A == y.A && x.B == y.B && x.Art == y.Art && x.Ja == y.Ja;
}

// The rules read from the text ask the six exactly what they were asked
// before, on fields with and without equal values; and the questions found
// as the record grows in slices are those of the finished record.
TEST(vorhersage, DieRegelnFragenDieSechsWieBisher)
{
    std::mt19937 zufall(32);
    std::vector<Feld> felder = {{3, 1, 2}, {2, 2, 2}, {5, 2, 9, 2}, {1, 2, 3, 4, 5}, {5, 4, 3, 2, 1}};
    for (const std::size_t n : {7u, 20u, 60u}) {
        for (const int bis : {3, 1000}) {
            Feld f(n);
            std::uniform_int_distribution<ablauf::Wert> verteilung(0, bis);
            for (auto& w : f)
                w = verteilung(zufall);
            felder.push_back(f);
        }
    }
    for (const auto& v : sortierung::Algorithmen)
        for (const Feld& feld : felder) {
            SCOPED_TRACE(std::string(v.Name) + " auf " + std::to_string(feld.size()) + " Elementen");
            Aufzeichnung a(ablauf::Uebersetzen(ablauf::Text_Zu(v.Kennung)), feld);
            sortierung::Fragensammler sammler;
            while (!a.Weiter(7))
                sammler.Weiter(a);
            sammler.Weiter(a);
            const auto gesammelt = sammler.Nehmen();
            const auto bisher = Wie_Bisher(a, v.Kennung);
            const auto fragen = sortierung::Fragen(a);
            ASSERT_EQ(fragen.size(), bisher.size());
            for (std::size_t k = 0; k < fragen.size(); ++k)
                ASSERT_TRUE(Gleich(fragen[k], bisher[k])) << "Frage " << k << " bei " << fragen[k].Bei;
            ASSERT_EQ(gesammelt.size(), fragen.size());
            for (std::size_t k = 0; k < fragen.size(); ++k)
                ASSERT_TRUE(Gleich(gesammelt[k], fragen[k])) << "Frage " << k;
        }
}

// A text of the class's own: its exchange decided by a comparison on one
// line asks Ja/Nein, its own name for the held value asks its place, and
// MergeSort, which neither exchanges nor holds a value, asks nothing.
TEST(vorhersage, FremdeTexteFragenNachDenRegeln)
{
    const auto eigen = Aufnehmen(R"(für i von 1 bis High:
    v := Feld[i]; j := i − 1
    solange j ≥ 0 und Feld[j] > v:
        Feld[j + 1] := Feld[j]; j := j − 1
    Feld[j + 1] := v
    melde Schritt
wenn Feld[0] > Feld[1]: tausche Feld[0] mit Feld[1]
)",
                                 {3, 1, 2});
    const auto fragen = sortierung::Fragen(*eigen);
    ASSERT_EQ(fragen.size(), 3u);
    EXPECT_EQ(fragen[0].Art, sortierung::Fragenart::Einfuegestelle);
    EXPECT_EQ(sortierung::Fragetext(*eigen, fragen[0], eigen->Stand_Nach(fragen[0].Bei)),
              "An welche Stelle wird v = 1 eingefügt?");
    const auto falsch = sortierung::Bewerten(*eigen, fragen[0], eigen->Stand_Nach(fragen[0].Bei),
                                             *sortierung::Antwort_Lesen("2"), "Eigen");
    ASSERT_TRUE(falsch);
    EXPECT_EQ(falsch->Text, "Nicht ganz: v wird in Feld[0] eingefügt.");
    EXPECT_EQ(fragen[1].Art, sortierung::Fragenart::Einfuegestelle);
    EXPECT_EQ(fragen[2].Art, sortierung::Fragenart::Ja_Nein);
    EXPECT_FALSE(fragen[2].Ja);

    const std::string mergesort = R"(MergeSort(L, R):
    wenn L ≥ R: fertig
    m := (L + R) div 2
    MergeSort(L, m); MergeSort(m + 1, R)
    i := L; j := m + 1; k := L
    solange i ≤ m und j ≤ R:
        wenn Feld[j] < Feld[i]:
            Hilf[k] := Feld[j]; j := j + 1
        sonst:
            Hilf[k] := Feld[i]; i := i + 1
        k := k + 1
    solange i ≤ m:
        Hilf[k] := Feld[i]; i := i + 1; k := k + 1
    solange j ≤ R:
        Hilf[k] := Feld[j]; j := j + 1; k := k + 1
    für k von L bis R: Feld[k] := Hilf[k]
    melde Schritt
MergeSort(0, High)
)";
    EXPECT_TRUE(sortierung::Fragen(*Aufnehmen(mergesort, {4, 1, 3, 1, 2})).empty());
}

} // namespace
