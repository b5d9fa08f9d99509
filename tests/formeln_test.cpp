// The formulas the plot draws, checked against what the algorithms count.

#include "series/formeln.h"
#include "series/messreihe.h"
#include "series/tabelle.h"
#include "sorting/sortierung.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

using messreihe::Feldart;
using messreihe::Formel;
using messreihe::Formelart;
using messreihe::Messgroesse;

// Checks the closed formulas against counted runs from three sides. Exact formulas must equal the
// count of each single run, expected values must come near a mean over many random fields, and a
// table of cases fixes which formula texts are drawn for an algorithm, quantity and kind of field.
// The first two tests share one path: fill a field, count a run on it, and read the wanted
// quantity out of the counts through a table row, as the helper here does.
double Gezaehlt(const messreihe::Zaehlung& z, Messgroesse g)
{
    // Only the counts are filled in, so the row serves just for quantities that Wert derives from
    // them.
    messreihe::Zeile zeile;
    zeile.Zaehlungen = z;
    return messreihe::Wert(zeile, g);
}

// Every exact formula, on every kind of field it holds for, against single
// runs of every algorithm of the table that it names, small sizes included.
TEST(Formeln, StimmenMitDenGezaehltenLaeufenUeberein)
{
    // Holds addresses, so a formula is known by its identity in the list and not by its text.
    std::set<const Formel*> geprueft;
    for (const sortierung::Verfahren& v : sortierung::Algorithmen)
        for (const Feldart art : messreihe::AlleFeldarten)
            for (const std::int32_t n : {1, 2, 3, 10, 57, 200})
                for (int wiederholung = 0; wiederholung < (messreihe::Zufaellig(art) ? 3 : 1); ++wiederholung) {
                    std::vector<std::int32_t> feld(static_cast<std::size_t>(n));
                    // The repetition number goes into the filling; kinds that are not random get
                    // by with one round, random ones take three.
                    messreihe::Feld_Fuellen(feld, art, 5, wiederholung);
                    const messreihe::Zaehlung z = messreihe::Zaehlen(v.Kennung, feld);
                    for (const Messgroesse g : messreihe::AlleMessgroessen)
                        for (const Formel& f : messreihe::Formeln()) {
                            // An expected value need not match any single run, so it is left to
                            // the next test.
                            if (f.art == Formelart::Erwartung || !messreihe::Gilt(f, v.Kennung, g, art))
                                continue;
                            SCOPED_TRACE(std::string(v.Name) + " " + std::string(messreihe::Name(art))
                                         + " n = " + std::to_string(n) + " " + std::string(f.text));
                            // V comes from the very run being compared. Equality without tolerance
                            // works because the counts are small whole numbers, which a double
                            // holds exactly: MaxSort on a descending field of 10 gives 9 · 20 / 2
                            // + 25 = 115.
                            EXPECT_EQ(f.Wert(n, static_cast<double>(z.Vertauschungen)), Gezaehlt(z, g));
                            geprueft.insert(&f);
                        }
                }
    // A formula whose conditions fit no algorithm or field would otherwise be skipped above
    // without a failure.
    for (const Formel& f : messreihe::Formeln())
        EXPECT_TRUE(f.art == Formelart::Erwartung || geprueft.contains(&f)) << f.text;
}

// An expectation is no count of one field: the mean over many random fields
// lies within four standard errors of it, the spread of the inversions being
// n · (n − 1) · (2n + 5) / 72.
TEST(Formeln, ErwartungTrifftDenMittelwertZufaelligerFelder)
{
    constexpr std::int32_t n = 300;
    constexpr int felder = 40;
    // Dividing by the number of fields under the root turns the spread of one field into that of
    // the mean: √(300 · 299 · 605 / 72 / 40) is about 137.
    const double streuung = std::sqrt(n * (n - 1.0) * (2.0 * n + 5) / 72 / felder);
    int geprueft = 0;
    for (const sortierung::Verfahren& v : sortierung::Algorithmen)
        for (const Formel& f : messreihe::Formeln()) {
            if (f.art != Formelart::Erwartung || !messreihe::Gilt(f, v.Kennung, f.groesse, Feldart::Zufaellig))
                continue;
            SCOPED_TRACE(std::string(v.Name) + " " + std::string(f.text));
            double summe = 0;
            for (int w = 0; w < felder; ++w) {
                std::vector<std::int32_t> feld(n);
                messreihe::Feld_Fuellen(feld, Feldart::Zufaellig, 11, w);
                summe += Gezaehlt(messreihe::Zaehlen(v.Kennung, feld), f.groesse);
            }
            // No single run stands behind the mean, so V is passed as 0. The tolerance is about
            // 549, against an expectation of 22425 for n · (n − 1) / 4.
            EXPECT_NEAR(summe / felder, f.Wert(n, 0), 4 * streuung);
            ++geprueft;
        }
    // Fails the test if the filter let no formula through, when the loop would have compared
    // nothing.
    EXPECT_GT(geprueft, 0);
}

// Formulas with V are drawn only where the repetitions sort one field, and
// the expectation only on random fields.
TEST(Formeln, GezeichnetWoDerMedianDieFormelErfuellt)
{
    using messreihe::Algorithmus;
    struct Fall {
        Algorithmus a;
        Messgroesse g;
        Feldart art;
        // An empty list means that no formula may be drawn for the case.
        std::vector<std::string_view> texte;
    };
    for (const Fall& fall : {
             Fall{Algorithmus::InsertionSort, Messgroesse::Zuweisungen, Feldart::Orgelpfeife, {"4 · (n − 1) + 2 · V"}},
             Fall{Algorithmus::InsertionSort, Messgroesse::Zuweisungen, Feldart::Zufaellig, {}},
             Fall{Algorithmus::InsertionSort, Messgroesse::Zuweisungen, Feldart::FastSortiert, {}},
             Fall{Algorithmus::BubbleSort, Messgroesse::Vertauschungen, Feldart::Zufaellig, {"n · (n − 1) / 4"}},
             Fall{Algorithmus::BubbleSort, Messgroesse::Vertauschungen, Feldart::Absteigend, {"n · (n − 1) / 2"}},
             Fall{Algorithmus::MaxSort,
                  Messgroesse::Zuweisungen,
                  Feldart::Absteigend,
                  {"(n − 1) · (n + 10) / 2 + ⌊n² / 4⌋"}},
             Fall{Algorithmus::QuickSort, Messgroesse::Vergleiche, Feldart::Aufsteigend, {}},
             Fall{Algorithmus::MinSort, Messgroesse::Zeit, Feldart::Aufsteigend, {}},
         }) {
        SCOPED_TRACE(std::string(messreihe::Name(fall.a)) + " " + std::string(messreihe::Name(fall.art)));
        std::vector<std::string_view> texte;
        for (const Formel* f : messreihe::Gezeichnete_Formeln(fall.a, fall.g, fall.art))
            texte.push_back(f->text);
        // Compares number, order and wording, so an additional formula fails the case as well as a
        // missing one.
        EXPECT_EQ(texte, fall.texte);
    }
}

} // namespace
