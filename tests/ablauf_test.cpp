// The notation: its grammar and errors, its counting and event rules, its
// runtime errors and limits, and the record that goes back exactly.

#include "ablauf/ablauf.h"
#include "ablauf/aufzeichnung.h"
#include "ablauf/texte.h"
#include "sorting/abbruch.h"
#include "sorting/sortierung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using ablauf::Wert;
using Feld = std::vector<Wert>;

// ---- the grammar and its errors

struct Textfehlerfall {
    // Becomes the name of the test, so it has to be unique in the table and made of letters and
    // digits.
    std::string Name;
    std::string Text;
    // Line and column count from 1. A column is a character, not a byte: in "größe := 1 $" the
    // last sign stands in column 12, though ö and ß take two bytes each. A tab at the start of a
    // line advances to column 5.
    std::int32_t Zeile;
    std::int32_t Spalte;
    // The bare message; the position in front of it is checked separately through what().
    std::string Meldung;
};

// Keeps a failure report to the name of the case instead of a dump of the whole struct.
void PrintTo(const Textfehlerfall& f, std::ostream* os)
{
    *os << f.Name;
}

// Each text has one expected error with its exact place. Something that fails to appear is
// reported where it should have stood, so at the end of a line the column is one past the last
// character: "wenn wahr:" has ten characters, and its absent block is reported in column 11. A
// text with two errors shows which of them wins.
std::vector<Textfehlerfall> Textfehlerfaelle()
{
    // In the case with the byte order mark, the mark takes no column and a carriage return before
    // the line feed is no character of the line: "wenn x = 1" ends in column 10, and the colon is
    // expected in column 11.
    return {
        {"DoppelpunktNachDerBedingung",
         "x := 0\nfür i von 1 bis High:\n    wenn Feld[i] < Feld[i - 1]\n        x := i\n", 3, 31,
         "Nach der Bedingung fehlt „:“."},
        {"DoppelpunktNachFuer", "für i von 1 bis 3\n    x := i", 1, 18, "Nach „für … bis …“ fehlt „:“."},
        {"DoppelpunktNachSonst", "wenn wahr: x := 1\nsonst x := 2", 2, 6, "Nach „sonst“ fehlt „:“."},
        {"UnerwarteteEinrueckung", "x := 1\n  y := 2", 2, 3, "Unerwartete Einrückung."},
        {"EinrueckungOhneBlock", "wenn wahr:\n    x := 1\n  y := 2", 3, 3,
         "Die Einrückung passt zu keinem umgebenden Block."},
        {"BlockFehlt", "wenn wahr:\nx := 1", 1, 11, "Nach „:“ fehlt der eingerückte Block."},
        {"BlockFehltAmEnde", "solange wahr:", 1, 14, "Nach „:“ fehlt der eingerückte Block."},
        {"EinrueckungNachEinzeiler", "wenn wahr: x := 1\n    y := 2", 2, 5, "Unerwartete Einrückung."},
        {"VerketteterVergleich", "wenn 1 < 2 < 3: x := 1", 1, 12,
         "Vergleiche lassen sich nicht verketten; verbinde sie mit „und“."},
        {"ZahlUeber64Bit", "x := 9223372036854775808", 1, 6, "Die Zahl 9223372036854775808 passt nicht in 64 Bit."},
        {"UnerwartetesZeichen", "x := 1 $", 1, 8, "Unerwartetes Zeichen „$“."},
        {"EinzelnerSchraegstrich", "x := 4 / 2", 1, 8, "Unerwartetes Zeichen „/“."},
        {"UnterstrichAmAnfang", "_x := 1", 1, 1, "Unerwartetes Zeichen „_“."},
        {"UmlauteSindEineSpalte", "größe := 1 $", 1, 12, "Unerwartetes Zeichen „$“."},
        {"TabulatorIstVierSpalten", "wenn wahr:\n\tx := 1 +", 2, 13, "Hier fehlt ein Wert."},
        {"ByteOrderMarkUndCrLf", "\xEF\xBB\xBFx := 1\r\nwenn x = 1\r\n    y := 2\r\n", 2, 11,
         "Nach der Bedingung fehlt „:“."},
        {"KeinUtf8", "x := 1 \xff", 1, 8, "Der Text ist hier kein gültiges UTF-8."},
        {"MitFehlt", "tausche Feld[1] Feld[2]", 1, 17, "Hier fehlt „mit“."},
        {"TauscheNurElemente", "tausche x mit Feld[2]", 1, 9, "Hier wird ein Element erwartet: Feld[i] oder Hilf[i]."},
        {"SonstOhneWenn", "sonst: x := 1", 1, 1, "„sonst“ ohne vorangehendes „wenn“ in derselben Einrückung."},
        {"SonstTieferAlsWenn", "wenn wahr:\n    x := 1\n    sonst: x := 2", 3, 5,
         "„sonst“ ohne vorangehendes „wenn“ in derselben Einrückung."},
        {"BisOhneWiederhole", "bis x > 1", 1, 1, "„bis“ ohne vorangehendes „wiederhole“ in derselben Einrückung."},
        {"WiederholeOhneBis", "wiederhole:\n    x := 1", 1, 1,
         "Zu „wiederhole“ fehlt die Zeile „bis …“ in derselben Einrückung."},
        {"BisMitDoppelpunkt", "wiederhole: x := 1\nbis x > 0:", 2, 10, "Nach der Bedingung von „bis“ endet die Zeile."},
        {"KlammerZuFehlt", "x := (1 + 2", 1, 12, "Hier fehlt „)“."},
        {"EckigeKlammerFehlt", "x := Feld[1", 1, 12, "Hier fehlt „]“."},
        {"KlammernVertauscht", "x := Feld[(1]", 1, 13, "Hier fehlt „)“."},
        {"BedingungErwartet", "wenn x: y := 1", 1, 6, "Hier wird eine Bedingung erwartet."},
        {"WertErwartet", "x := 1 < 2", 1, 6, "Hier wird ein Wert erwartet, keine Bedingung."},
        {"UndNurZwischenBedingungen", "wenn 1 und 2 < 3: x := 1", 1, 6, "Hier wird eine Bedingung erwartet."},
        {"NurEinfacheNachDoppelpunkt", "wenn wahr: für i von 1 bis 2: x := 1", 1, 12,
         "„für“ beginnt eine Zeile; nach „:“ und „;“ stehen nur einfache Anweisungen."},
        {"NurEinfacheNachSemikolon", "x := 1; wenn wahr: y := 1", 1, 9,
         "„wenn“ beginnt eine Zeile; nach „:“ und „;“ stehen nur einfache Anweisungen."},
        {"FeldOhneIndex", "x := Feld", 1, 10, "„Feld“ steht nur mit einem Index: Feld[i]."},
        {"ProzedurNurOben", "P(a):\n    wenn wahr:\n        Q(b):\n            x := 1\nP(1)", 3, 9,
         "Prozeduren stehen nur auf der obersten Ebene."},
        {"ProzedurZweimal", "P(a):\n    x := 1\nP(a):\n    y := 1", 3, 1, "Die Prozedur „P“ ist schon definiert."},
        {"ParameterZweimal", "P(a, a):\n    x := 1", 1, 6, "Der Parameter „a“ steht zweimal."},
        {"ParameterVorgegeben", "P(High):\n    x := 1", 1, 3, "„High“ ist vorgegeben und kann kein Parameter sein."},
        {"ProzedurGibtNichtsZurueck", "P(a):\n    x := a\ny := P(1)", 3, 6,
         "Eine Prozedur gibt keinen Wert zurück; „P“ steht nur als Anweisung."},
        {"WertFehlt", "x := 1 +", 1, 9, "Hier fehlt ein Wert."},
        {"ZuweisungFehlt", "x 1", 1, 3, "Hier fehlt „:=“."},
        {"MeldeSchritt", "melde x", 1, 7, "Nach „melde“ steht „Schritt“."},
        {"ZeigeWas", "zeige alles 1 bis 2", 1, 7, "Nach „zeige“ steht „Teil“, „endgültig“ oder „sortiert“."},
        {"ZeigeBis", "zeige Teil 1 2", 1, 14, "Hier fehlt „bis“."},
        {"SemikolonAmEnde", "x := 1;", 1, 8, "Hier fehlt eine Anweisung."},
        {"ZweiAnweisungenOhneSemikolon", "x := 1 y := 2", 1, 8, "Hier wird „;“ oder das Ende der Zeile erwartet."},
        {"ReserviertesWortAlsName", "von := 1", 1, 1, "Hier beginnt keine Anweisung."},
        // Past the syntax: calls and assignments to the fixed names.
        {"UnbekannteProzedur", "x := 1\nP(1)", 2, 1, "Die Prozedur „P“ gibt es nicht."},
        {"FalscheArgumentzahl", "P(a, b):\n    x := a\nP(1)", 3, 1, "„P“ erwartet 2 Argumente, nicht 1."},
        {"EinArgument", "P(a):\n    x := a\nP()", 3, 1, "„P“ erwartet 1 Argument, nicht 0."},
        {"AuchDerNieGerufeneTeil", "P():\n    Q(1)\nx := 1", 2, 5, "Die Prozedur „Q“ gibt es nicht."},
        {"NZuweisen", "n := 5", 1, 1, "„n“ kann nicht zugewiesen werden."},
        {"HighZuweisen", "x := 1\nHigh := 2", 2, 1, "„High“ kann nicht zugewiesen werden."},
        {"HighAlsLaufvariable", "für High von 1 bis 2: x := 1", 1, 5, "„High“ kann nicht zugewiesen werden."},
        {"DerFruehereSpaetereFehler", "n := 1\nP(1)", 1, 1, "„n“ kann nicht zugewiesen werden."},
        // Syntax errors come first, wherever they stand.
        {"SyntaxVorAufruf", "P(1)\nx := (", 2, 7, "Hier fehlt ein Wert."},
    };
}

// Carries no state of its own. It has the same short name as the exception, which is why the test
// below catches ablauf::Textfehler with its namespace.
class Textfehler : public testing::TestWithParam<Textfehlerfall> {};

TEST_P(Textfehler, MitZeileSpalteUndMeldung)
{
    const auto& fall = GetParam();
    // FAIL leaves the test when the text is accepted. An exception of another type is not caught
    // here and reaches GoogleTest, which counts it as a failure.
    try {
        ablauf::Uebersetzen(fall.Text);
        FAIL() << "kein Fehler";
    } catch (const ablauf::Textfehler& f) {
        EXPECT_EQ(f.Zeile(), fall.Zeile);
        EXPECT_EQ(f.Spalte(), fall.Spalte);
        EXPECT_EQ(f.Meldung(), fall.Meldung);
        // what() puts the place before the message, as in "Zeile 2, Spalte 6: Nach „sonst“ fehlt
        // „:“."
        EXPECT_EQ(std::string(f.what()),
                  "Zeile " + std::to_string(fall.Zeile) + ", Spalte " + std::to_string(fall.Spalte) + ": "
                      + fall.Meldung);
    }
}

INSTANTIATE_TEST_SUITE_P(ablauf, Textfehler, testing::ValuesIn(Textfehlerfaelle()),
                         [](const auto& fall) { return fall.param.Name; });

// Puts tiefe openings before the core and as many closings after it: depth 2 with parentheses
// around 1 gives ((1)). An empty zu serves prefix operators, which have nothing to close.
std::string Verschachtelt(int tiefe, const std::string& auf, const std::string& innen, const std::string& zu)
{
    std::string s;
    for (int k = 0; k < tiefe; ++k)
        s += auf;
    s += innen;
    for (int k = 0; k < tiefe; ++k)
        s += zu;
    return s;
}

// Nests tiefe conditions, each indented by one space more than the one around it, with an
// assignment innermost. Depth 2 gives three lines indented by 0, 1 and 2 spaces, so the condition
// of level k stands on line k.
std::string Bloecke(int tiefe)
{
    std::string s;
    for (int k = 0; k < tiefe; ++k)
        s += std::string(static_cast<std::size_t>(k), ' ') + "wenn wahr:\n";
    return s + std::string(static_cast<std::size_t>(tiefe), ' ') + "Feld[0] := 1\n";
}

// Translates and runs a text to its end and returns a copy of the field, as the run itself ends
// here. Errors of translation and of running pass through to the caller. The default field gives a
// text three zeros to write its results into.
Feld Ausfuehren(const std::string& text, Feld feld = {0, 0, 0})
{
    ablauf::Lauf lauf(ablauf::Uebersetzen(text), std::move(feld));
    lauf.Ganz();
    return {lauf.Feld().begin(), lauf.Feld().end()};
}

// A thousand levels are allowed, one more is an error; nothing of it lands
// on the C++ stack per level of an expression.
TEST(ablauf, TausendEbenenUndEineMehr)
{
    // Three ways to nest: parentheses close again, while minus and nicht only stand in front. Each
    // kind is built at the limit, where it must still run, and one level above, where translation
    // must refuse it.
    const struct {
        std::string Auf, Innen, Zu;
    } arten[] = {{"(", "1", ")"}, {"-", "1", ""}, {"nicht ", "1 = 1", ""}};
    for (const auto& art : arten) {
        // nicht needs a condition and yields one, so it is tested inside wenn, while the other two
        // yield values and stand on the right of an assignment. A thousand negations are an even
        // number, so the condition is true again and Feld[0] becomes 1.
        if (art.Auf == "nicht ") {
            EXPECT_EQ(Ausfuehren("wenn " + Verschachtelt(1000, art.Auf, art.Innen, art.Zu) + ": Feld[0] := 1")[0], 1);
            EXPECT_THROW(ablauf::Uebersetzen("wenn " + Verschachtelt(1001, art.Auf, art.Innen, art.Zu) + ": x := 1"),
                         ablauf::Textfehler);
        } else {
            // Minus a thousand times over is plus.
            EXPECT_EQ(Ausfuehren("Feld[0] := " + Verschachtelt(1000, art.Auf, art.Innen, art.Zu))[0], 1);
            EXPECT_THROW(ablauf::Uebersetzen("x := " + Verschachtelt(1001, art.Auf, art.Innen, art.Zu)),
                         ablauf::Textfehler);
        }
    }
    EXPECT_EQ(Ausfuehren(Bloecke(1000))[0], 1);
    try {
        ablauf::Uebersetzen(Bloecke(1001));
        FAIL() << "kein Fehler";
    } catch (const ablauf::Textfehler& f) {
        EXPECT_EQ(f.Meldung(), "Mehr als 1000 Ebenen ineinander.");
        EXPECT_EQ(f.Zeile(), 1001);
    }
}

// A chain of equal operators is no nesting: 100,000 terms pass although only 1000 levels are
// allowed. The chain must therefore be handled without a level for each operator.
TEST(ablauf, HunderttausendGliederFlach)
{
    std::string summe = "Feld[0] := 1";
    std::string bedingung = "wenn 1 = 1";
    // Starts at 1 because the first term is already in both strings; 99,999 more make 100,000,
    // which is also the sum expected below.
    for (int k = 1; k < 100'000; ++k) {
        summe += " + 1";
        bedingung += " und 1 = 1";
    }
    EXPECT_EQ(Ausfuehren(summe)[0], 100'000);
    EXPECT_EQ(Ausfuehren(bedingung + ": Feld[1] := 2")[1], 2);
}

// ---- counting and the values

struct Zaehlfall {
    std::string Name;
    std::string Text;
    // Its length also fixes n, High and the size of Hilf: three elements give n = 3 and High = 2.
    // An empty one suits texts that touch no element.
    Feld Vorher;
    Feld Nachher;
    // The exact totals at the end of the run. A parameter taking its argument is not among them,
    // but each value a loop variable takes is.
    std::int64_t Zuweisungen;
    std::int64_t Vertauschungen;
    std::int64_t Vergleiche;
    // Has a default so that only the cases about melde Schritt need to give it.
    std::int64_t Schritte = 0;
};

void PrintTo(const Zaehlfall& f, std::ostream* os)
{
    *os << f.Name;
}

// Assignments add up like this: "für i von 1 bis 3: x := i" gives i three values and x three, so
// 6. With b := 3 before a loop up to b, whose body sets b to 1, the count is 1 + 3 + 3 + 1 = 8
// with the last line, because the bound is read once. A swap is 3 assignments and 1 Vertauschung,
// even of an element with itself. Feld[1] := Feld[0] is 1 and 1, but the same position on both
// sides counts only the assignment.
std::vector<Zaehlfall> Zaehlfaelle()
{
    // A comparison counts when a side is an element of Feld or a variable whose latest assignment
    // took an element directly. A copy of that variable, a sum with 0 or a parameter loses this
    // property, so comparing them with a number counts nothing. und and oder stop as soon as the
    // result is fixed, and what they skip is not counted. Division rounds down: -7 div 2 is -4
    // with remainder 1, and 7 mod -2 is -1, the remainder taking the sign of the divisor.
    return {
        {"Zuweisung", "x := 1", {}, {}, 1, 0, 0},
        {"JederWertDerLaufvariablen", "für i von 1 bis 3: x := i", {}, {}, 6, 0, 0},
        {"LeereSchleifeLaesstVariable", "i := 5\nfür i von 3 bis 1: Feld[0] := 9\nFeld[0] := i", {0}, {5}, 2, 0, 0},
        {"SchleifeIgnoriertZuweisungAnVariable",
         "für i von 1 bis 3:\n    Feld[0] := Feld[0] + i\n    i := 10",
         {0},
         {6},
         9,
         0,
         0},
        {"LaufvariableBehaeltLetztenWert", "für i von 1 bis 3: x := 0\nFeld[0] := i", {0}, {3}, 7, 0, 0},
        {"GrenzenEinmalAusgewertet", "b := 3\nfür i von 1 bis b: b := 1\nFeld[0] := i", {0}, {3}, 8, 0, 0},
        {"Abwaerts", "für i von 3 abwärts bis 1: Feld[0] := Feld[0] * 10 + i", {0}, {321}, 6, 0, 0},
        {"TauschMitSichSelbst", "tausche Feld[0] mit Feld[0]", {5}, {5}, 3, 1, 0},
        {"TauschMitHilf", "tausche Feld[0] mit Hilf[0]", {5}, {0}, 3, 1, 0},
        {"Verschiebung", "Feld[1] := Feld[0]", {1, 2}, {1, 1}, 1, 1, 0},
        {"SelbeStelleIstKeineVerschiebung", "Feld[0] := Feld[0]", {1, 2}, {1, 2}, 1, 0, 0},
        {"IndexZaehltNachWert", "i := 0\nFeld[i] := Feld[i + 0]", {1, 2}, {1, 2}, 2, 0, 0},
        {"VariableIstKeineVerschiebung", "x := Feld[0]\nFeld[1] := x", {1, 2}, {1, 1}, 2, 0, 0},
        {"HilfIstKeineVerschiebung", "Hilf[0] := Feld[1]; Feld[0] := Hilf[0]", {1, 2}, {2, 2}, 2, 0, 0},
        {"ElementMitElement", "wenn Feld[0] < Feld[1]: x := 1", {1, 2}, {1, 2}, 1, 0, 1},
        {"ElementMitZahl", "wenn Feld[0] < 5: x := 1", {1, 2}, {1, 2}, 1, 0, 1},
        {"GemerkterElementwert", "x := Feld[0]\nwenn x < 5: y := 1", {1}, {1}, 2, 0, 1},
        {"KopieIstKeinElementwert", "x := Feld[0]\ny := x\nwenn y < 5: z := 1", {1}, {1}, 3, 0, 0},
        {"RechnungIstKeinElementwert", "x := Feld[0] + 0\nwenn x < 5: y := 1", {1}, {1}, 2, 0, 0},
        {"UeberschriebenerElementwert", "x := Feld[0]\nx := 3\nwenn x < 5: y := 1", {1}, {1}, 3, 0, 0},
        {"ParameterIstKeinElementwert", "P(a):\n    wenn a < 5: x := 1\nP(Feld[0])", {1}, {1}, 1, 0, 0},
        {"IndexIstKeinElementwert", "i := 0\nwenn i < Feld[i]: x := 1", {1}, {1}, 2, 0, 1},
        {"ZweiIndexeKeinVergleich", "i := 0; j := 1\nwenn i < j: x := 1", {1}, {1}, 3, 0, 0},
        {"OderHoertAuf", "wenn 1 < 2 oder Feld[0] < 1: x := 1", {5}, {5}, 1, 0, 0},
        {"UndHoertAuf", "wenn Feld[0] < 1 und Feld[0] < 2: x := 1", {5}, {5}, 0, 0, 1},
        {"UndGehtWeiter", "wenn Feld[0] > 1 und Feld[0] > 2: x := 1", {5}, {5}, 1, 0, 2},
        {"NichtBindetStaerkerAlsUnd", "wenn nicht 1 = 1 oder 1 = 1 und 2 = 2: Feld[0] := 1", {0}, {1}, 1, 0, 0},
        {"Klammern", "wenn nicht (1 = 1 oder 1 = 1): Feld[0] := 1\nsonst: Feld[0] := 2", {0}, {2}, 1, 0, 0},
        {"SonstWenn",
         "x := 2\nwenn x = 1: Feld[0] := 1\nsonst wenn x = 2: Feld[0] := 2\nsonst: Feld[0] := 3",
         {0},
         {2},
         2,
         0,
         0},
        {"Wiederhole", "x := 0\nwiederhole:\n    x := x + 1\nbis x ≥ 3\nFeld[0] := x", {0}, {3}, 5, 0, 0},
        {"SolangeMitBlock", "x := 5\nsolange x > 0:\n    Feld[0] := Feld[0] + x\n    x := x - 2", {0}, {9}, 7, 0, 0},
        {"Rechnen", "Feld[0] := 2 + 3 * 4 - -1; Feld[1] := (2 + 3) · 4 − 1", {0, 0}, {15, 19}, 2, 0, 0},
        {"DivRundetAb",
         "x := -7\nFeld[0] := x div 2; Feld[1] := x mod 2; Feld[2] := 7 mod -2; Feld[3] := -7 div -2",
         {0, 0, 0, 0},
         {-4, 1, -1, 3},
         5,
         0,
         0},
        {"VergleichsZeichen",
         "wenn 1 <> 2 und 1 != 2 und 1 ≠ 2 und 1 <= 1 und 1 ≤ 1 und 2 >= 1 und 2 ≥ 1 und 2 > 1 und 1 < 2: Feld[0] := 5",
         {0},
         {5},
         1,
         0,
         0},
        {"Vorgegeben", "Feld[0] := n; Feld[1] := High; Feld[2] := Hilf[2]", {7, 7, 7}, {3, 2, 0}, 3, 0, 0},
        {"Kommentare", "x := 1 # eins\n// nichts\n\n   # eingerückt\nFeld[0] := x // auch", {0}, {1}, 2, 0, 0},
        {"FertigOben", "Feld[0] := 1\nfertig\nFeld[0] := 2", {0}, {1}, 1, 0, 0},
        {"FertigInProzedur",
         "P():\n    Feld[0] := 1\n    fertig\n    Feld[0] := 2\nP()\nFeld[1] := 3",
         {0, 0},
         {1, 3},
         2,
         0,
         0},
        {"ZugewieseneNamenSindLokal",
         "x := 1\nP():\n    x := 2\n    Feld[1] := x\nP()\nFeld[0] := x",
         {0, 0},
         {1, 2},
         4,
         0,
         0},
        {"AndereNamenSindOben", "x := 1\nP():\n    Feld[0] := x\nP()", {0}, {1}, 2, 0, 0},
        {"ParameterAlsKopie", "P(a):\n    a := 5\nx := 1\nP(x)\nFeld[0] := x", {0}, {1}, 3, 0, 0},
        {"Rekursion",
         "F(k):\n    wenn k > 0:\n        Feld[0] := Feld[0] + k\n        F(k - 1)\nF(4)",
         {0},
         {10},
         4,
         0,
         0},
        {"Schritte", "melde Schritt\nmelde Schritt", {}, {}, 0, 0, 0, 2},
        {"Einzeiler", "wenn 1 = 2: Feld[0] := 1; Feld[1] := 1", {0, 0}, {0, 0}, 0, 0, 0},
        {"LeererText", "", {4}, {4}, 0, 0, 0},
        {"ZeigenKostetNichts",
         "zeige Teil 0 bis 1; zeige endgültig 0 bis 0; zeige sortiert 0 bis 1; zeige Teil 5 bis 2",
         {1, 2},
         {1, 2},
         0,
         0,
         0},
        {"UnveraendertesOriginal", "Feld[0] := 9", {1}, {9}, 1, 0, 0},
    };
}

class Zaehlen : public testing::TestWithParam<Zaehlfall> {};

// Runs without an observer, so the counts have to come out right when nobody listens. Field and
// counts are checked with EXPECT, which shows all differences of a case at once.
TEST_P(Zaehlen, NachDenRegelnDesProgramms)
{
    const auto& fall = GetParam();
    ablauf::Lauf lauf(ablauf::Uebersetzen(fall.Text), fall.Vorher);
    lauf.Ganz();
    // The run hands out a view of its field; it is copied into a vector to be compared and printed
    // as one.
    EXPECT_EQ(Feld(lauf.Feld().begin(), lauf.Feld().end()), fall.Nachher);
    const auto& z = lauf.Zaehlerstand();
    EXPECT_EQ(z.Zuweisungen, fall.Zuweisungen);
    EXPECT_EQ(z.Vertauschungen, fall.Vertauschungen);
    EXPECT_EQ(z.Vergleiche, fall.Vergleiche);
    EXPECT_EQ(z.Schritte, fall.Schritte);
}

INSTANTIATE_TEST_SUITE_P(ablauf, Zaehlen, testing::ValuesIn(Zaehlfaelle()),
                         [](const auto& fall) { return fall.param.Name; });

// ---- events

// Hears every event as "line<TAB>text".
struct Mitschrift final : ablauf::Beobachter {
    // Keeps a copy of each event, because the texts are made only after the run. The counts passed
    // along are not needed for them.
    void Ereignis(const ablauf::Vorgang& v, const ablauf::Zaehlung&) override { vorgaenge.push_back(v); }
    std::vector<ablauf::Vorgang> vorgaenge;
};

// Runs the text with the observer attached and turns what it heard into lines, in the order of the
// run.
std::vector<std::string> Ereignistexte(const std::string& text, Feld feld)
{
    Mitschrift m;
    // The last argument is true wherever Ereignis is to be heard; the runs that only count leave
    // it out or pass false.
    ablauf::Lauf lauf(ablauf::Uebersetzen(text), std::move(feld), &m, true);
    lauf.Ganz();
    std::vector<std::string> zeilen;
    // A step's text names the total, which is known only at the end, so no text can be made during
    // the run. The total is one more than the reports: two times melde Schritt give "Schritt 2 von
    // 3" and "Schritt 3 von 3".
    for (const auto& v : m.vorgaenge)
        zeilen.push_back(std::to_string(v.Zeile) + "\t" + ablauf::Text(v, lauf.Zaehlerstand().Schritte + 1));
    return zeilen;
}

// The list of events is complete and ordered: an event too many, too few or in another place fails
// the case just as a wrong text does.
struct Ereignisfall {
    std::string Name;
    std::string Text;
    Feld Werte;
    std::vector<std::string> Ereignisse;
};

void PrintTo(const Ereignisfall& f, std::ostream* os)
{
    *os << f.Name;
}

// Values in an event are those before it takes effect, as in "Tausch Feld[3] = 17 mit Feld[4] =
// 9". A variable keeps its name in the text while it holds an element's value and otherwise
// appears as a plain number: after y := 3 the text says "Vergleich 3 mit Feld[2] = 12". Writing
// such a remembered variable into an element is an Einfügen, writing any other value a Zuweisung.
std::vector<Ereignisfall> Ereignisfaelle()
{
    // Five elements whose last three differ, so that a mixed up index shows in the value. The two
    // zeros in front serve as targets for writing.
    const Feld f = {0, 0, 12, 17, 9};
    // Events and counts follow different rules: Feld[1] := Hilf[0] is told as a Verschiebung
    // although it adds nothing to the Vertauschungen. Assignments between variables, calls and
    // loop variables make no event, nor does a Teil whose end lies before its start. The sorts at
    // the end also fix the line numbers of their texts, so inserting a line there changes the
    // expectations here.
    return {
        {"ZweiElemente", "wenn Feld[4] < Feld[3]: x := 1", f, {"1\tVergleich Feld[4] = 9 mit Feld[3] = 17"}},
        {"GemerkteVariable",
         "x := Feld[4]\nwenn Feld[2] > x: y := 1",
         f,
         {"1\tMerke x = Feld[4] = 9", "2\tVergleich Feld[2] = 12 mit x = 9"}},
        {"AndererWert", "wenn Feld[2] > 0: y := 1", f, {"1\tVergleich Feld[2] = 12 mit 0"}},
        {"InDerGeschriebenenFolge", "y := 3\nwenn y < Feld[2]: y := 1", f, {"2\tVergleich 3 mit Feld[2] = 12"}},
        {"Negativ",
         "Feld[0] := -3\nwenn Feld[0] = -3: y := 1",
         f,
         {"1\tZuweisung Feld[0] := -3", "2\tVergleich Feld[0] = -3 mit -3"}},
        {"Tausch", "tausche Feld[3] mit Feld[4]", f, {"1\tTausch Feld[3] = 17 mit Feld[4] = 9"}},
        {"Verschiebung", "Feld[4] := Feld[3]", f, {"1\tVerschiebung Feld[3] = 17 nach Feld[4]"}},
        {"VerschiebungNachHilf",
         "Hilf[0] := Feld[3]\nFeld[1] := Hilf[0]",
         f,
         {"1\tVerschiebung Feld[3] = 17 nach Hilf[0]", "2\tVerschiebung Hilf[0] = 17 nach Feld[1]"}},
        {"Einfuegen", "x := Feld[4]\nFeld[2] := x", f, {"1\tMerke x = Feld[4] = 9", "2\tEinfügen x = 9 in Feld[2]"}},
        {"ZuweisungEinerVariablen", "x := 5\nFeld[2] := x", f, {"2\tZuweisung Feld[2] := 5"}},
        {"HilfVergleich",
         "Hilf[1] := 4\nwenn Hilf[1] > Feld[0]: x := 1",
         f,
         {"1\tZuweisung Hilf[1] := 4", "2\tVergleich Hilf[1] = 4 mit Feld[0] = 0"}},
        {"Teil", "zeige Teil 0 bis 4\nzeige Teil 3 bis 1\nzeige endgültig 0 bis 4", f, {"1\tTeil Feld[0] bis Feld[4]"}},
        {"Schritte", "melde Schritt\nx := 1\nmelde Schritt", f, {"1\tSchritt 2 von 3", "3\tSchritt 3 von 3"}},
        {"KeineEreignisse", "x := 1; y := x + 1\nP(a):\n    z := a\nP(Feld[0])\nfür i von 1 bis 2: x := i", f, {}},
        // The six on 3 1 2, as the lesson window will play them.
        {"InsertionSort",
         std::string(ablauf::Text_Zu(sortierung::Algorithmus::InsertionSort)),
         {3, 1, 2},
         {"4\tMerke x = Feld[1] = 1", "5\tVergleich Feld[0] = 3 mit x = 1", "6\tVerschiebung Feld[0] = 3 nach Feld[1]",
          "7\tEinfügen x = 1 in Feld[0]", "8\tSchritt 2 von 3", "4\tMerke x = Feld[2] = 2",
          "5\tVergleich Feld[1] = 3 mit x = 2", "6\tVerschiebung Feld[1] = 3 nach Feld[2]",
          "5\tVergleich Feld[0] = 1 mit x = 2", "7\tEinfügen x = 2 in Feld[1]", "8\tSchritt 3 von 3"}},
        {"QuickSort",
         std::string(ablauf::Text_Zu(sortierung::Algorithmus::QuickSort)),
         {3, 1, 2},
         {"5\tTeil Feld[0] bis Feld[2]", "6\tMerke Pivot = Feld[1] = 1", "9\tVergleich Feld[0] = 3 mit Pivot = 1",
          "10\tVergleich Feld[2] = 2 mit Pivot = 1", "10\tVergleich Feld[1] = 1 mit Pivot = 1",
          "12\tTausch Feld[0] = 3 mit Feld[1] = 1", "14\tSchritt 2 von 3", "5\tTeil Feld[1] bis Feld[2]",
          "6\tMerke Pivot = Feld[1] = 3", "9\tVergleich Feld[1] = 3 mit Pivot = 3",
          "10\tVergleich Feld[2] = 2 mit Pivot = 3", "12\tTausch Feld[1] = 3 mit Feld[2] = 2", "14\tSchritt 3 von 3"}},
        {"BubbleSort",
         std::string(ablauf::Text_Zu(sortierung::Algorithmus::BubbleSort)),
         {3, 1, 2},
         {"5\tVergleich Feld[1] = 1 mit Feld[0] = 3", "6\tTausch Feld[0] = 3 mit Feld[1] = 1",
          "5\tVergleich Feld[2] = 2 mit Feld[1] = 3", "6\tTausch Feld[1] = 3 mit Feld[2] = 2", "7\tSchritt 2 von 4",
          "5\tVergleich Feld[1] = 2 mit Feld[0] = 1", "7\tSchritt 3 von 4", "7\tSchritt 4 von 4"}},
    };
}

class Ereignisse : public testing::TestWithParam<Ereignisfall> {};

// The whole list is compared at once, so a failure prints both sequences and the place where they
// part can be read off.
TEST_P(Ereignisse, MitZeileUndText)
{
    const auto& fall = GetParam();
    EXPECT_EQ(Ereignistexte(fall.Text, fall.Werte), fall.Ereignisse);
}

INSTANTIATE_TEST_SUITE_P(ablauf, Ereignisse, testing::ValuesIn(Ereignisfaelle()),
                         [](const auto& fall) { return fall.param.Name; });

// ---- errors while it runs

struct Laufzeitfehlerfall {
    std::string Name;
    std::string Text;
    Feld Werte;
    // The line of the statement that fails, not of the call that led to it. There is no column,
    // unlike for errors found in translation.
    std::int32_t Zeile;
    std::string Meldung;
    // Left at its default except in the cases about the limits themselves.
    ablauf::Grenzen Grenzen = {};
};

void PrintTo(const Laufzeitfehlerfall& f, std::ostream* os)
{
    *os << f.Name;
}

// Errors that appear only while a text runs. That includes constant ones: x := 1 div 0 is
// translated and fails on its line when it is reached. Reading a name before its first assignment
// is an error too, and inside a procedure that assigns the name, it is the local one that has no
// value, even if the outer one does.
std::vector<Laufzeitfehlerfall> Laufzeitfehlerfaelle()
{
    // Seven elements make the bounds in the messages Feld[0] to Feld[6]; index 7 is the first one
    // past the end.
    const Feld sieben(7, 1);
    // Two separate limits on the number of statements, each with a message of its own. Only one is
    // lowered in each object, so the case shows which of them ended the run.
    ablauf::Grenzen tausend;
    tausend.Anweisungen = 1000;
    ablauf::Grenzen budget;
    budget.Budget = 10;
    // The overflow cases sit right at the edge of 64 bits: 3037000500 squared is
    // 9223372037000250000, just above the largest value 9223372036854775807. The smallest value
    // has no positive counterpart, so both its negation and its division by -1 have to be caught
    // before C++ computes them, where signed overflow is undefined.
    return {
        {"IndexZuGross", "x := 1\ny := 2\nz := 3\nFeld[7] := 1", sieben, 4,
         "Feld[7] liegt außerhalb von Feld[0] bis Feld[6]."},
        {"IndexNegativ", "x := Feld[-1]", sieben, 1, "Feld[-1] liegt außerhalb von Feld[0] bis Feld[6]."},
        {"HilfIndex", "tausche Feld[0] mit Hilf[7]", sieben, 1, "Hilf[7] liegt außerhalb von Hilf[0] bis Hilf[6]."},
        {"LeeresFeld", "wenn Feld[0] < 1: x := 1", {}, 1, "Feld[0] liegt außerhalb von Feld, das leer ist."},
        {"ZeigeAusserhalb", "zeige Teil 0 bis 7", sieben, 1, "Feld[7] liegt außerhalb von Feld[0] bis Feld[6]."},
        {"OhneWert", "x := y", sieben, 1, "y hat noch keinen Wert."},
        {"ObenOhneWert", "P():\n    x := y\nP()\ny := 1", sieben, 2, "y hat noch keinen Wert."},
        {"LokalOhneWert", "y := 1\nP():\n    Feld[0] := y\n    y := 2\nP()", sieben, 3, "y hat noch keinen Wert."},
        {"DivisionDurchNull", "x := 0\ny := 5 mod x", sieben, 2, "Division durch null."},
        {"KonstanteDurchNull", "x := 1 div 0", sieben, 1, "Division durch null."},
        {"Ueberlauf", "x := 9223372036854775807\nx := x + 1", sieben, 2, "Der Wert passt nicht in 64 Bit."},
        {"UeberlaufKonstant", "x := 3037000500 * 3037000500", sieben, 1, "Der Wert passt nicht in 64 Bit."},
        {"UeberlaufNegation", "x := -9223372036854775807 - 1\ny := -x", sieben, 2, "Der Wert passt nicht in 64 Bit."},
        {"UeberlaufDiv", "x := -9223372036854775807 - 1\ny := x div -1", sieben, 2, "Der Wert passt nicht in 64 Bit."},
        {"ZuTiefeAufrufe", "P(k):\n    P(k + 1)\nP(1)", sieben, 2, "Mehr als 100000 Aufrufe ineinander."},
        {"EndloseSchleife", "solange wahr: x := 1", sieben, 1, "Mehr als 1000 ausgeführte Anweisungen.", tausend},
        {"Budget", "für i von 1 bis 100: x := i", sieben, 1,
         "Der Lauf braucht mehr als die 10 Anweisungen, die ihm zustehen.", budget},
    };
}

class Laufzeitfehler : public testing::TestWithParam<Laufzeitfehlerfall> {};

TEST_P(Laufzeitfehler, HaeltMitZeileUndMeldung)
{
    const auto& fall = GetParam();
    // Stands outside the try on purpose of the check: if translation refused the text, the
    // Textfehler would escape and fail the test, so each case also shows that its text is
    // accepted.
    ablauf::Lauf lauf(ablauf::Uebersetzen(fall.Text), fall.Werte, nullptr, false, fall.Grenzen);
    try {
        lauf.Ganz();
        FAIL() << "kein Fehler";
    } catch (const ablauf::Laufzeitfehler& f) {
        EXPECT_EQ(f.Zeile(), fall.Zeile);
        EXPECT_EQ(f.Meldung(), fall.Meldung);
        // Like the text of a translation error, but with the line alone in front.
        EXPECT_EQ(std::string(f.what()), "Zeile " + std::to_string(fall.Zeile) + ": " + fall.Meldung);
    }
}

INSTANTIATE_TEST_SUITE_P(ablauf, Laufzeitfehler, testing::ValuesIn(Laufzeitfehlerfaelle()),
                         [](const auto& fall) { return fall.param.Name; });

TEST(ablauf, HunderttausendAufrufeTief)
{
    // Ends with an open call so that the depth can be appended. P(k) calls itself down to k = 1,
    // which makes exactly k calls inside one another.
    const std::string text = "P(k):\n    wenn k > 1: P(k - 1)\n    sonst: Feld[0] := 1\nP(";
    // 100,000 nested calls are the last depth allowed and must reach the innermost assignment; one
    // more must end as a Laufzeitfehler, not as an overflow of the C++ stack.
    EXPECT_EQ(Ausfuehren(text + "100000)")[0], 1);
    EXPECT_THROW(Ausfuehren(text + "100001)"), ablauf::Laufzeitfehler);
}

// Fixes the default, on which all runs that set no limit of their own depend.
TEST(ablauf, MilliardeAnweisungenIstDieVorgabe)
{
    EXPECT_EQ(ablauf::Grenzen{}.Anweisungen, 1'000'000'000);
}

TEST(ablauf, AbbruchmarkeBeendetJedenLauf)
{
    sortierung::Abbruchmarke marke;
    ablauf::Grenzen grenzen;
    // Only the address is handed over, so the mark has to live longer than the runs that look at
    // it.
    grenzen.Abbruch = &marke;
    // One text that loops and one that calls itself without end, since the mark has to be noticed
    // on both paths.
    for (const std::string text : {"solange wahr: x := 1", "P():\n    P()\nP()"}) {
        // The mark is shared by both rounds and still set from the first one; without clearing it,
        // the second run would break off in the Weiter that is expected to return false.
        marke.Loeschen();
        ablauf::Lauf lauf(ablauf::Uebersetzen(text), {}, nullptr, false, grenzen);
        // False means that the run is not finished. This leaves it in the middle of its work, and
        // the mark is set only then.
        EXPECT_FALSE(lauf.Weiter(1000));
        marke.Setzen(sortierung::Ende::Geschlossen);
        try {
            // The mark has to be seen well within this slice. The recursive text would otherwise
            // pass 100,000 nested calls and throw a Laufzeitfehler, which is not caught here; the
            // loop would come back from Weiter and meet FAIL.
            lauf.Weiter(1'000'000);
            FAIL() << "nicht abgebrochen";
        } catch (const ablauf::Abgebrochen& a) {
            EXPECT_EQ(a.Grund(), sortierung::Ende::Geschlossen);
        }
    }
}

// A run cut into pieces must carry its whole state from one call of Weiter to the next: place,
// variables, open calls and counts. QuickSort serves as the text, and the comparison is with one
// uninterrupted run on the same field.
TEST(ablauf, ScheibenGebenDasselbeWieEinLauf)
{
    const std::string text(ablauf::Text_Zu(sortierung::Algorithmus::QuickSort));
    Feld feld(300);
    std::mt19937 quelle(3);
    // 300 elements share at most 100 values, so duplicates are certain.
    for (auto& w : feld)
        w = static_cast<Wert>(quelle() % 100);
    ablauf::Lauf ganz(ablauf::Uebersetzen(text), feld);
    ganz.Ganz();
    ablauf::Lauf stueckweise(ablauf::Uebersetzen(text), feld);
    int scheiben = 0;
    // Weiter returns true once the text has ended, so the counter holds the calls that stopped
    // short of it.
    while (!stueckweise.Weiter(7))
        ++scheiben;
    // Makes sure that the run really was interrupted many times; with a few slices the equality
    // below would say little.
    EXPECT_GT(scheiben, 100);
    EXPECT_EQ(stueckweise.Zaehlerstand(), ganz.Zaehlerstand());
    // The three iterator form takes the length from the first range, which fits because both runs
    // began with 300 elements.
    EXPECT_TRUE(std::equal(stueckweise.Feld().begin(), stueckweise.Feld().end(), ganz.Feld().begin()));
}

// ---- the record

// Every event's text as the run said it, against the record's replay, and
// every state reached forward, backward and by a jump alike.
TEST(ablauf, AufzeichnungVorUndZurueckGenau)
{
    // Moves values through Hilf and writes them back partly doubled, with shading and step reports
    // in between, so the record has to restore more than the sorts ask of it. The bounds of four
    // thousand million lie outside 32 bits, so values must be kept at full width.
    const std::string mergesort_artig = "für i von 0 bis High: Hilf[i] := Feld[High - i]\n"
                                        "für i von 0 bis High:\n"
                                        "    x := Hilf[i]\n"
                                        "    wenn x > 4000000000 oder Feld[i] < -4000000000: Feld[i] := x * 2\n"
                                        "    sonst: Feld[i] := x\n"
                                        "    zeige Teil 0 bis i; zeige endgültig i bis i\n"
                                        "    melde Schritt\n";
    std::vector<std::string> texte = {mergesort_artig};
    for (const auto& v : sortierung::Algorithmen)
        texte.emplace_back(ablauf::Text_Zu(v.Kennung));
    Feld feld(40);
    std::mt19937 quelle(11);
    // Gives the seven multiples of 3,000,000,000 from -9,000,000,000 to 9,000,000,000. The cast to
    // Wert comes first because the generator is unsigned and the subtraction has to reach below
    // zero. Forty elements of seven values contain duplicates.
    for (auto& w : feld)
        w = static_cast<Wert>(quelle() % 7) * 3'000'000'000LL - 9'000'000'000LL;
    for (const std::string& text : texte) {
        SCOPED_TRACE(text.substr(0, 30));
        const auto programm = ablauf::Uebersetzen(text);
        Mitschrift m;
        // The reference: a plain run whose events are all written down. The record is made from
        // the same program and field and must hold the same number of events.
        ablauf::Lauf lauf(programm, feld, &m, true);
        lauf.Ganz();
        ablauf::Aufzeichnung a(programm, feld);
        a.Ganz();
        ASSERT_EQ(a.Anzahl(), static_cast<std::int64_t>(m.vorgaenge.size()));
        // Entry k is the state after k events, so there is one entry more than there are events
        // and the first one is the start.
        std::vector<ablauf::Stand> staende = {a.Stand_Nach(0)};
        ablauf::Stand s = a.Stand_Nach(0);
        for (std::int64_t k = 0; k < a.Anzahl(); ++k) {
            a.Vor(s);
            // After Vor, Text(s) describes the event just applied, which is number k of the run.
            // Zeile takes that number directly.
            ASSERT_EQ(a.Text(s),
                      ablauf::Text(m.vorgaenge[static_cast<std::size_t>(k)], lauf.Zaehlerstand().Schritte + 1));
            ASSERT_EQ(a.Zeile(k), m.vorgaenge[static_cast<std::size_t>(k)].Zeile);
            staende.push_back(s);
        }
        EXPECT_EQ(s.Feld, Feld(lauf.Feld().begin(), lauf.Feld().end()));
        // A text whose events name no element of Hilf keeps none, and its
        // Hilf stays as it began.
        if (s.Hilf.empty())
            EXPECT_TRUE(std::all_of(lauf.Hilf().begin(), lauf.Hilf().end(), [](ablauf::Wert w) { return w == 0; }));
        else
            EXPECT_EQ(s.Hilf, Feld(lauf.Hilf().begin(), lauf.Hilf().end()));
        // Walks back from the end. At the top of each round s stands after k events, reached by
        // single steps, and gesprungen is the same state reached by a jump; both must match what
        // the way forward saved. The index is signed so that the loop can end below zero.
        for (std::int64_t k = a.Anzahl(); k >= 0; --k) {
            const ablauf::Stand& erwartet = staende[static_cast<std::size_t>(k)];
            const ablauf::Stand gesprungen = a.Stand_Nach(k);
            // The cast gives both pointers one type, which the braced list needs because s itself
            // is not const.
            for (const ablauf::Stand* t : {static_cast<const ablauf::Stand*>(&s), &gesprungen}) {
                ASSERT_EQ(t->Feld, erwartet.Feld) << k;
                ASSERT_EQ(t->Hilf, erwartet.Hilf) << k;
                ASSERT_EQ(t->Schatten, erwartet.Schatten) << k;
                ASSERT_EQ(t->Zaehlerstand, erwartet.Zaehlerstand) << k;
                ASSERT_EQ(t->Schritt, erwartet.Schritt) << k;
                ASSERT_EQ(t->Teil, erwartet.Teil) << k;
                ASSERT_EQ(t->Werte, erwartet.Werte) << k;
            }
            // Prepares the next round. In the last one s already is the start state, so Zurueck
            // has to accept that too.
            a.Zurueck(s);
        }
    }
}

TEST(ablauf, AufzeichnungSchattiertWieDerText)
{
    ablauf::Aufzeichnung a(ablauf::Uebersetzen(ablauf::Text_Zu(sortierung::Algorithmus::InsertionSort)), {3, 1, 2});
    a.Ganz();
    using S = ablauf::Schattierung;
    // Naechster_Schritt gives a position that Stand_Nach accepts. At the first step report 3 1 2
    // has become 1 3 2: the first two elements are sorted among themselves, and the third has not
    // been looked at.
    const ablauf::Stand erster = a.Stand_Nach(a.Naechster_Schritt(a.Stand_Nach(0)));
    EXPECT_EQ(erster.Schatten, (std::vector<S>{S::Untereinander_Sortiert, S::Untereinander_Sortiert, S::Keine}));
    EXPECT_EQ(a.Stand_Nach(a.Anzahl()).Schatten, (std::vector<S>{S::Endgueltig, S::Endgueltig, S::Endgueltig}));
    // On this field InsertionSort has 11 events, with its step reports in fifth and eleventh
    // place. The end therefore stands on the second report, and the one before it is also the
    // first one after the start.
    EXPECT_EQ(a.Voriger_Schritt(a.Stand_Nach(a.Anzahl())), a.Naechster_Schritt(a.Stand_Nach(0)));
}

TEST(ablauf, AufzeichnungGrenzen)
{
    // Never ends by itself and makes an event in each round, so the record grows until something
    // stops it.
    const auto programm = ablauf::Uebersetzen("solange wahr: melde Schritt");
    // The function is told a number of bytes and can object by throwing. Refusing more than 1000
    // imitates a full memory without filling it.
    ablauf::Aufzeichnung knapp(programm, {}, [](std::uint64_t bytes) {
        if (bytes > 1000)
            throw std::bad_alloc();
    });
    // The bad_alloc must not come out as such: the record turns it into a Laufzeitfehler with the
    // line that was running.
    try {
        knapp.Ganz();
        FAIL() << "kein Fehler";
    } catch (const ablauf::Laufzeitfehler& f) {
        EXPECT_EQ(f.Meldung(), "Die Aufzeichnung passt nicht mehr in den Arbeitsspeicher.");
        EXPECT_EQ(f.Zeile(), 1);
    }
    // A field that is too long is refused by the constructor already, before anything runs, and
    // with a different type of exception.
    EXPECT_THROW(ablauf::Aufzeichnung(programm, Feld(ablauf::Aufzeichnung::Hoechstens + 1)), std::length_error);
}

TEST(ablauf, EreignisseHoechstens)
{
    EXPECT_EQ(ablauf::Aufzeichnung::Hoechste_Ereignisse, 100'000'000);
    // The record ends with an error once it passes its limit, not by
    // exhausting memory; here a smaller one than the hundred million.
    const auto programm = ablauf::Uebersetzen("solange wahr:\n    für i von 1 bis 65536: melde Schritt");
    ablauf::Aufzeichnung a(programm, {});
    a.Ereignisse_Begrenzen(200'000);
    try {
        a.Ganz();
        FAIL() << "kein Fehler";
    } catch (const ablauf::Laufzeitfehler& f) {
        EXPECT_EQ(f.Meldung(), "Mehr als 200000 Ereignisse in der Aufzeichnung.");
        EXPECT_EQ(f.Zeile(), 2);
    }
}

} // namespace

namespace {

// Texts built from the notation's statements with random parts, half of
// them with a piece cut out or put in: each is refused with a Textfehler or
// runs to its end or to a Laufzeitfehler, and nothing else happens (under
// the sanitizers: no fault either).
TEST(ablauf, ZufallstexteEndenGeordnet)
{
    // The fixed start value repeats the texts for one build. C++ leaves open which operand of + is
    // evaluated first, so another compiler may draw the parts in another order and get other
    // texts.
    std::mt19937 quelle(20270104);
    // Picks one entry; the list must not be empty, as the remainder is taken by its size.
    const auto eins = [&](const std::vector<std::string>& aus) { return aus[quelle() % aus.size()]; };
    // Harmless values are mixed with ones that can fail while running: x before it has a value,
    // indexes out of range, a remainder by zero and a sum that can leave 64 bits.
    const std::vector<std::string> werte = {"0",
                                            "1",
                                            "-1",
                                            "i",
                                            "x",
                                            "n",
                                            "High",
                                            "x + 1",
                                            "i - 1",
                                            "Feld[0]",
                                            "Feld[i]",
                                            "Hilf[x]",
                                            "(i + 1) div 2",
                                            "x mod 0",
                                            "7 * x",
                                            "9223372036854775807 + x"};
    const auto wert = [&] { return eins(werte); };
    const auto bedingung = [&] {
        // All five alternatives are built before one is chosen, so each call draws ten values and
        // then the choice. A change to this list shifts every text that follows.
        return eins({wert() + " < " + wert(), wert() + " = " + wert() + " und " + wert() + " ≠ " + wert(),
                     "nicht " + wert() + " ≥ " + wert(), "wahr", "falsch oder " + wert() + " > " + wert()});
    };
    // Only simple statements, since these are allowed after a colon and a semicolon as well as on
    // a line of their own.
    const auto einfach = [&] {
        return eins({"x := " + wert(), "i := " + wert(), "Feld[" + wert() + "] := " + wert(),
                     "Hilf[" + wert() + "] := Feld[" + wert() + "]",
                     "tausche Feld[" + wert() + "] mit Hilf[" + wert() + "]", "melde Schritt",
                     "zeige Teil " + wert() + " bis " + wert(), "zeige endgültig " + wert() + " bis " + wert(),
                     "P(" + wert() + ")", "fertig"});
    };
    // Fragments of the grammar to be put in at a random place, where most of them disturb
    // brackets, blocks or the end of a statement.
    const std::vector<std::string> stuecke = {":", ";", "(", ")", "]", "wenn", "bis", ":=", "-", "    "};
    int uebersetzt = 0;
    for (int fall = 0; fall < 2000; ++fall) {
        // Each text begins with this procedure so that the calls P(...) among the simple
        // statements find a definition with one parameter.
        std::string text = "P(i):\n    wenn i > 0: x := i\n";
        // Counts down to 0 inclusive, so a text gets between one and five statements.
        for (int z = static_cast<int>(quelle() % 5); z >= 0; --z) {
            switch (quelle() % 5) {
            case 0:
                text += "wenn " + bedingung() + ": " + einfach() + "\nsonst: " + einfach() + "\n";
                break;
            case 1:
                text += "für i von " + wert() + (quelle() % 2 ? " abwärts" : "") + " bis " + wert() + ":\n    "
                    + einfach() + "\n";
                break;
            case 2:
                // With wahr as its condition this loop may have no end of its own; the limit on
                // statements set below stops it.
                text += "solange " + bedingung() + ": " + einfach() + "; " + einfach() + "\n";
                break;
            case 3:
                text += "wiederhole:\n    " + einfach() + "\nbis " + bedingung() + "\n";
                break;
            default:
                text += einfach() + "\n";
                break;
            }
        }
        // Half of the texts are damaged. The place counts bytes, so a cut or an insertion can
        // split a character such as ü and leave invalid UTF-8, which translation has to report as
        // well. The place lies inside the text, and erase stops at its end if fewer bytes are
        // left.
        if (quelle() % 2) {
            const std::size_t stelle = quelle() % text.size();
            if (quelle() % 2)
                text.erase(stelle, 1 + quelle() % 3);
            else
                text.insert(stelle, eins(stuecke));
        }
        SCOPED_TRACE(text);
        try {
            // Inside the outer try, so that a refused text goes to the handler for Textfehler and
            // is not counted as translated.
            const auto programm = ablauf::Uebersetzen(text);
            ++uebersetzt;
            ablauf::Grenzen grenzen;
            // Keeps endless loops short: they end as a Laufzeitfehler after 10,000 statements
            // instead of a thousand million.
            grenzen.Anweisungen = 10'000;
            Mitschrift m;
            // The observer is attached with events on, so reporting is exercised along with the
            // running itself, on three elements that leave many indexes out of range.
            ablauf::Lauf lauf(programm, {3, 1, 2}, &m, true, grenzen);
            // Reaching the end and a Laufzeitfehler are both accepted. Any other exception passes
            // both handlers and fails the test, with the text shown by SCOPED_TRACE.
            try {
                lauf.Ganz();
            } catch (const ablauf::Laufzeitfehler& f) {
                EXPECT_GE(f.Zeile(), 1);
            }
        } catch (const ablauf::Textfehler& f) {
            EXPECT_GE(f.Zeile(), 1);
            EXPECT_GE(f.Spalte(), 1);
            EXPECT_FALSE(f.Meldung().empty());
        }
    }
    // Many of them are texts that run, or the test would check only errors.
    EXPECT_GT(uebersetzt, 500);
}

} // namespace
