// The growth of a line: the fitted exponent and class, their texts, and the
// CSV of the fits.

#include "series/messreihe.h"
#include "series/tabelle.h"
#include "series/wachstum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace messreihe {

// A class in a failure reads as its name.
void PrintTo(Klasse klasse, std::ostream* os)
{
    *os << Name(klasse);
}

} // namespace messreihe

namespace {

using messreihe::Anpassung;
using messreihe::Klasse;
using messreihe::Messpunkt;

std::vector<Messpunkt> Punkte(const std::vector<double>& groessen, const std::function<double(double)>& f)
{
    std::vector<Messpunkt> punkte;
    for (const double n : groessen)
        punkte.push_back({n, f(n)});
    return punkte;
}

// A factor between 0.85 and 1.15 that is the same in every run.
double Rauschen(double n)
{
    return 1 + 0.15 * std::sin(n * 12.9898);
}

const std::vector<double> Dekaden{10, 100, 1'000, 10'000, 100'000, 1'000'000};

struct Fall {
    const char* bezeichnung;
    std::vector<Messpunkt> punkte;
    std::optional<Klasse> klasse; // none: no fit
    double exponent = 0;
    double toleranz = 0.005;
};

void PrintTo(const Fall& fall, std::ostream* os)
{
    *os << fall.bezeichnung;
}

class Anpassen : public testing::TestWithParam<Fall> {};

TEST_P(Anpassen, ExponentUndKlasse)
{
    const Fall& fall = GetParam();
    const std::optional<Anpassung> a = messreihe::Anpassen(fall.punkte);
    ASSERT_EQ(a.has_value(), fall.klasse.has_value());
    if (!a)
        return;
    EXPECT_EQ(a->klasse, *fall.klasse);
    EXPECT_NEAR(a->Exponent, fall.exponent, fall.toleranz);
}

INSTANTIATE_TEST_SUITE_P(
    Tabelle, Anpassen,
    testing::Values(
        Fall{"Linear", Punkte(Dekaden, [](double n) { return 4 * n; }), Klasse::N, 1},
        Fall{"Quadratisch", Punkte(Dekaden, [](double n) { return n * n / 2; }), Klasse::NQuadrat, 2},
        // Far from every class, the nearest wins.
        Fall{"Kubisch", Punkte(Dekaden, [](double n) { return n * n * n; }), Klasse::NQuadrat, 3},
        Fall{"Konstant", Punkte(Dekaden, [](double) { return 7.0; }), Klasse::N, 0},
        // n · log₂ n climbs a little more than one decade per decade.
        Fall{"NLogN", Punkte(Dekaden, [](double n) { return 1.5 * n * std::log2(n); }), Klasse::NLogN, 1.13, 0.02},
        Fall{"NLogNMitRauschen", Punkte(Dekaden, [](double n) { return n * std::log2(n) * Rauschen(n); }),
             Klasse::NLogN, 1.13, 0.05},
        Fall{"QuadratischMitRauschen", Punkte(Dekaden, [](double n) { return 0.3 * n * n * Rauschen(n); }),
             Klasse::NQuadrat, 2, 0.05},
        Fall{"LinearMitRauschen", Punkte(Dekaden, [](double n) { return n * Rauschen(n); }), Klasse::N, 1, 0.05},
        // n · √(log₂ n) lies as far from n as from n · log₂ n, in log space
        // exactly half way: the tie goes to the simpler class, whichever way
        // rounding leans.
        Fall{"GleichstandGehtAnDieEinfachere", Punkte(Dekaden, [](double n) { return n * std::sqrt(std::log2(n)); }),
             Klasse::N, 1.07, 0.01},
        Fall{"DreiGroessenGenuegen", Punkte({10, 100, 1000}, [](double n) { return n * n; }), Klasse::NQuadrat, 2},
        Fall{"ZweiGroessen", Punkte({10, 100}, [](double n) { return n * n; }), std::nullopt},
        Fall{"Keine", {}, std::nullopt},
        // n = 1 has no logarithm worth fitting (log₂ 1 is 0), so it does not count.
        Fall{"EinsZaehltNicht", Punkte({1, 10, 100}, [](double n) { return n; }), std::nullopt},
        Fall{"NullenZaehlenNicht", Punkte({10, 100, 1000, 10000}, [](double n) { return n < 500 ? 0 : n; }),
             std::nullopt},
        Fall{"EineNullFaelltHeraus", {{10, 0}, {100, 100}, {1000, 1000}, {10000, 10000}}, Klasse::N, 1},
        Fall{"DieselbeGroesseZaehltEinmal", {{10, 10}, {10, 11}, {100, 100}}, std::nullopt},
        Fall{"NegativUndNaNFallenHeraus",
             {{10, -1}, {100, std::nan("")}, {1000, 1e6}, {10000, 1e8}, {100000, 1e10}},
             Klasse::NQuadrat,
             2}),
    [](const testing::TestParamInfo<Fall>& p) { return std::string(p.param.bezeichnung); });

TEST(Wachstum, TexteDerKlassenExponentenUndUrteile)
{
    EXPECT_EQ(messreihe::Name(Klasse::N), "n");
    EXPECT_EQ(messreihe::Name(Klasse::NLogN), "n · log n");
    EXPECT_EQ(messreihe::Name(Klasse::NQuadrat), "n²");
    EXPECT_EQ(messreihe::Kennung(Klasse::NLogN), "n log n");
    EXPECT_EQ(messreihe::Exponent_Text(1.994), "1,99");
    EXPECT_EQ(messreihe::Exponent_Text(1.996), "2,00");
    EXPECT_EQ(messreihe::Exponent_Text(-0.001), "0,00");
    EXPECT_EQ(messreihe::Exponent_Text(-0.25), "-0,25");

    EXPECT_EQ(messreihe::Urteil(Klasse::NQuadrat, Anpassung{1.99, Klasse::NQuadrat}), "bestätigt");
    EXPECT_EQ(messreihe::Urteil(Klasse::NQuadrat, Anpassung{1.14, Klasse::NLogN}),
              "nicht bestätigt: gemessen wächst wie n · log n (Exponent 1,14)");
    EXPECT_EQ(messreihe::Urteil(Klasse::N, std::nullopt), "nicht prüfbar: zu wenige Größen");
}

// The fit of real series: what the counts of the six say about them.
TEST(Wachstum, PasstZuDenGezaehltenReihen)
{
    messreihe::Einstellungen e;
    e.Groessen = {10, 100, 1000, 4000};
    e.Feldarten = {messreihe::Feldart::Zufaellig, messreihe::Feldart::Aufsteigend};
    e.Wiederholungen = 1;
    e.BudgetSekunden = 60;
    const sortierung::Abbruchmarke nie;
    const auto zeilen = messreihe::Messen(e, nullptr, nie);
    using messreihe::Algorithmus;
    using messreihe::Feldart;
    using messreihe::Messgroesse;
    struct Erwartung {
        Algorithmus a;
        Feldart art;
        Messgroesse g;
        Klasse klasse;
    };
    for (const Erwartung& x : {
             Erwartung{Algorithmus::MinSort, Feldart::Zufaellig, Messgroesse::Vergleiche, Klasse::NQuadrat},
             Erwartung{Algorithmus::MinSort, Feldart::Zufaellig, Messgroesse::Vertauschungen, Klasse::N},
             Erwartung{Algorithmus::InsertionSort, Feldart::Zufaellig, Messgroesse::Zuweisungen, Klasse::NQuadrat},
             Erwartung{Algorithmus::InsertionSort, Feldart::Aufsteigend, Messgroesse::Zuweisungen, Klasse::N},
             Erwartung{Algorithmus::QuickSort, Feldart::Zufaellig, Messgroesse::Vergleiche, Klasse::NLogN},
             Erwartung{Algorithmus::QuickSort, Feldart::Aufsteigend, Messgroesse::Zuweisungen, Klasse::NLogN},
         }) {
        SCOPED_TRACE(std::string(messreihe::Name(x.a)) + " " + std::string(messreihe::Name(x.art)) + " "
                     + std::string(messreihe::Name(x.g)));
        const auto a = messreihe::Anpassen(zeilen, x.a, x.art, x.g);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->klasse, x.klasse);
    }
    // InsertionSort shifts nothing on an ascending field: no line to fit.
    EXPECT_FALSE(
        messreihe::Anpassen(zeilen, Algorithmus::InsertionSort, Feldart::Aufsteigend, Messgroesse::Vertauschungen));
}

TEST(Wachstum, CsvJeAlgorithmusFeldUndWert)
{
    using messreihe::Zeile;
    std::vector<Zeile> zeilen;
    for (const std::int32_t n : {10, 100, 1000}) {
        Zeile z{messreihe::Algorithmus::InsertionSort, messreihe::Feldart::Aufsteigend, n, true, {}, 0, {}};
        z.Zaehlungen = {4 * (n - 1), 0, n - 1};
        z.Millisekunden = 0.001 * n;
        zeilen.push_back(z);
    }
    // A size not run adds nothing to the fit; n − 1 climbs a little faster
    // than n from ten elements on.
    zeilen.push_back(
        Zeile{messreihe::Algorithmus::InsertionSort, messreihe::Feldart::Aufsteigend, 10000, false, {}, 0, {}});
    EXPECT_EQ(messreihe::Wachstum_Csv(zeilen),
              "Verfahren;Feld;Wert;Exponent;Klasse\n"
              "InsertionSort;Aufsteigend;Zuweisungen;1,02;n\n"
              "InsertionSort;Aufsteigend;Vertauschungen;;\n"
              "InsertionSort;Aufsteigend;Vergleiche;1,02;n\n"
              "InsertionSort;Aufsteigend;Zeit;1,00;n\n");
    EXPECT_EQ(messreihe::Wachstum_Csv({}), "Verfahren;Feld;Wert;Exponent;Klasse\n");
}

// InsertionSort's cases: ascending is the best, descending the worst, at
// the largest size all three ran; a size that one kind skipped does not count.
TEST(Wachstum, FaelleBeiDerGroesstenGemeinsamenGroesse)
{
    using messreihe::Algorithmus;
    using messreihe::Feldart;
    using messreihe::Messgroesse;
    using messreihe::Zeile;
    const auto zeile = [](Feldart art, std::int32_t n, bool gemessen, std::int64_t v) {
        Zeile z{Algorithmus::InsertionSort, art, n, gemessen, {}, 0, {}};
        z.Zaehlungen.Vertauschungen = v;
        return z;
    };
    const std::vector<Zeile> zeilen{
        zeile(Feldart::Zufaellig, 100, true, 2500),  zeile(Feldart::Zufaellig, 1000, true, 250000),
        zeile(Feldart::Aufsteigend, 100, true, 0),   zeile(Feldart::Aufsteigend, 1000, true, 0),
        zeile(Feldart::Absteigend, 100, true, 4950), zeile(Feldart::Absteigend, 1000, false, 0),
        zeile(Feldart::Zufaellig, 10000, true, 9e7),
    };
    const auto faelle = messreihe::Faelle_Vergleichen(zeilen, Algorithmus::InsertionSort, Messgroesse::Vertauschungen);
    ASSERT_TRUE(faelle);
    EXPECT_EQ(faelle->Groesse, 100);
    EXPECT_EQ(faelle->guenstigster, Feldart::Aufsteigend);
    EXPECT_EQ(faelle->guenstigsterWert, 0);
    EXPECT_EQ(faelle->unguenstigster, Feldart::Absteigend);
    EXPECT_EQ(faelle->unguenstigsterWert, 4950);

    // One kind alone, another algorithm, or all alike: no case to name.
    EXPECT_FALSE(messreihe::Faelle_Vergleichen(std::span(zeilen).first(2), Algorithmus::InsertionSort,
                                               Messgroesse::Vertauschungen));
    EXPECT_FALSE(messreihe::Faelle_Vergleichen(zeilen, Algorithmus::MinSort, Messgroesse::Vertauschungen));
    EXPECT_FALSE(messreihe::Faelle_Vergleichen(zeilen, Algorithmus::InsertionSort, Messgroesse::Zuweisungen));
}

TEST(Wachstum, FeldnamenImSatz)
{
    EXPECT_EQ(messreihe::Name_Im_Satz(messreihe::Feldart::Zufaellig), "zufällig");
    EXPECT_EQ(messreihe::Name_Im_Satz(messreihe::Feldart::WenigeWerte), "wenige verschiedene Werte");
    EXPECT_EQ(messreihe::Name_Im_Satz(messreihe::Feldart::Orgelpfeife), "Orgelpfeife");
    EXPECT_EQ(messreihe::Name_Im_Satz(messreihe::Feldart::Saegezahn), "Sägezahn");
}

} // namespace
