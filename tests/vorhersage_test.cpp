#include "sorting/aufzeichnung.h"
#include "sorting/vorhersage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using sortierung::Algorithmus;
using sortierung::Aufzeichnung;
using sortierung::Frage;
using Feld = std::vector<std::int32_t>;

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
         {{1, paar}, {7, paar}},
         {{0, "1 0", "Richtig."},
          {0, "0 2", "Nicht ganz: getauscht werden Feld[0] und Feld[1]."},
          {1, "1 2", "Richtig."}}},
        // The second exchange of the part follows the first, and is of
        // Feld[1] with itself.
        {"QuickSortMitSichSelbst",
         Algorithmus::QuickSort,
         {2, 2, 2},
         {{1, paar}, {5, paar}},
         {{0, "0 2", "Richtig."},
          {1, "1 1", "Richtig."},
          {1, "1 2", "Nicht ganz: getauscht werden Feld[1] und Feld[1]."}}},
    };
}

class Vorhersage : public testing::TestWithParam<Fragefall> {};

TEST_P(Vorhersage, FragenUndAntworten)
{
    const Fragefall& fall = GetParam();
    Aufzeichnung a(fall.Verfahren, fall.Werte);
    a.Ganz();
    const std::vector<Frage> fragen = sortierung::Fragen(a);
    ASSERT_EQ(fragen.size(), fall.Fragen.size());
    for (std::size_t f = 0; f < fragen.size(); ++f) {
        EXPECT_EQ(fragen[f].Bei, fall.Fragen[f].Bei) << "Frage " << f;
        EXPECT_EQ(sortierung::Fragetext(fragen[f], a.Zu(fragen[f].Bei)), fall.Fragen[f].Text) << "Frage " << f;
    }
    for (const Beantwortet& b : fall.Antworten) {
        const Frage& frage = fragen.at(b.Frage);
        const auto antwort = sortierung::Antwort_Lesen(b.Eingabe);
        ASSERT_TRUE(antwort) << b.Eingabe;
        const auto bewertung = sortierung::Bewerten(a, frage, a.Zu(frage.Bei), *antwort);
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
    Aufzeichnung a(Algorithmus::RippleSort, {3, 1, 2});
    a.Ganz();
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
}

TEST(vorhersage, EinElementFragtNichts)
{
    for (const auto& verfahren : sortierung::Algorithmen) {
        Aufzeichnung a(verfahren.Kennung, {7});
        a.Ganz();
        EXPECT_TRUE(sortierung::Fragen(a).empty()) << verfahren.Name;
    }
}

} // namespace
