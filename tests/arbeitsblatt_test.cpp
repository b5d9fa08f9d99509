// The worksheets as data: their fields, their tasks, and their key checked
// against the lesson window's recording of the same run.

#include "ablauf/ablauf.h"
#include "ablauf/beispiele.h"
#include "ablauf/texte.h"
#include "arbeitsblatt/blaetter.h"
#include "arbeitsblatt_pdf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

using arbeitsblatt::Aufgabe;
using arbeitsblatt::Einstellungen;
using arbeitsblatt::Satz;
using messreihe::Feldart;

// Erstellen answers with either a Satz or a message. A message fails the test with its text, and
// an empty Satz comes back because ADD_FAILURE does not stop the test.
Satz Erstellt(const Einstellungen& e)
{
    auto erstellt = arbeitsblatt::Erstellen(e);
    if (const auto* fehler = std::get_if<std::string>(&erstellt)) {
        ADD_FAILURE() << *fehler;
        return {};
    }
    return std::get<Satz>(std::move(erstellt));
}

// An empty string stands for "accepted", which lets the tables below list allowed and refused
// settings side by side, with "" as the expected message of the allowed ones.
std::string Abgelehnt(const Einstellungen& e)
{
    const auto erstellt = arbeitsblatt::Erstellen(e);
    const auto* fehler = std::get_if<std::string>(&erstellt);
    return fehler ? *fehler : std::string();
}

// Sets four members and leaves the others at the defaults of Einstellungen. Tests below rest on
// those defaults, among them values from 1 to 99 and a sheet that asks for the table and the
// counts.
Einstellungen Mit(std::string verfahren, int werte, int blaetter = 1, std::uint64_t startwert = 42)
{
    Einstellungen e;
    e.Verfahren = std::move(verfahren);
    e.Werte = werte;
    e.Blaetter = blaetter;
    e.Startwert = startwert;
    return e;
}

// Puts the key in the order steps, counts, name. Aus_Der_Aufzeichnung and Aus_Dem_Text return
// their lines in that same order, so one comparison of vectors covers the whole key.
std::vector<std::string> Schluesselzeilen(const arbeitsblatt::Loesung& l)
{
    std::vector<std::string> zeilen = l.Schritte;
    zeilen.push_back(l.Zaehlung);
    zeilen.push_back(l.Verfahren);
    return zeilen;
}

TEST(Arbeitsblatt, DerSchluesselJedesBlattsIstDieAufzeichnungSeinesLaufs)
{
    // Every algorithm on every kind of field, at the smallest and the largest
    // count that the step limit lets it have.
    for (const Feldart art : messreihe::AlleFeldarten) {
        for (const int werte : {3, 7}) {
            // Twelve mixed sheets go twice through the six algorithms, so each runs on two sheets
            // per kind of field and count.
            Einstellungen e = Mit("gemischt", werte, 12, 7);
            e.Art = art;
            const Satz satz = Erstellt(e);
            // Fatal on purpose: the loop below indexes the keys, and an empty Satz from Erstellt
            // must not reach it.
            ASSERT_EQ(satz.Loesungen.size(), 12u);
            for (int b = 0; b < e.Blaetter; ++b) {
                SCOPED_TRACE(std::string(messreihe::Name(art)) + ", " + std::to_string(werte) + " Werte, Blatt "
                             + std::to_string(b + 1));
                // The mix repeats after six sheets: b = 0 and b = 6 both take the first entry of
                // the table.
                const auto algorithmus = sortierung::Algorithmen[static_cast<std::size_t>(b) % 6].Kennung;
                const std::vector<std::int32_t> feld = arbeitsblatt::Feld(e, b);
                EXPECT_EQ(Schluesselzeilen(satz.Loesungen[static_cast<std::size_t>(b)]),
                          pdftest::Aus_Der_Aufzeichnung(algorithmus, feld));
                EXPECT_EQ(satz.Loesungen[static_cast<std::size_t>(b)].Kopf, "Lösung Blatt " + std::to_string(b + 1));
                EXPECT_EQ(satz.Blaetter[static_cast<std::size_t>(b)].Feld, "Feld: " + arbeitsblatt::Zahlen(feld));
            }
        }
    }
}

TEST(Arbeitsblatt, GemischtNimmtDieSechsInDerReihenfolgeDerTafel)
{
    // Thirteen sheets are one more than two full rounds, so the last one shows the wrap: index 12
    // % 6 = 0 is MinSort again, while index 2 is RippleSort.
    const Einstellungen e = Mit("gemischt", 5, 13);
    for (int b = 0; b < e.Blaetter; ++b)
        EXPECT_EQ(arbeitsblatt::Verfahren_Von(e, b).Name,
                  sortierung::Algorithmen[static_cast<std::size_t>(b) % 6].Name);
    const Satz satz = Erstellt(e);
    EXPECT_EQ(satz.Blaetter[2].Kopf, "Blatt 3 von 13 · Startwert 42 · RippleSort");
    EXPECT_EQ(satz.Blaetter[12].Kopf, "Blatt 13 von 13 · Startwert 42 · MinSort");
    EXPECT_EQ(satz.Loesungskopf, "Lösungen · Startwert 42");
}

// The notation's run on the field: the field at each step report and the
// counts, as the key writes them.
std::vector<std::string> Aus_Dem_Text(std::string_view text, const std::string& name,
                                      std::span<const std::int32_t> feld)
{
    // Collects the key while the run is going on: Lauf calls Schritt at a step report, and the
    // finished line is stored at once. It is declared before the run that holds its address and so
    // outlives it.
    struct Sammler final : ablauf::Beobachter {
        void Schritt(std::span<const ablauf::Wert> f, const ablauf::Zaehlung&) override
        {
            // Row 1 is the untouched field, written before the run, so nummer starts at 1 and is
            // raised first: the first report becomes "Schritt 2:", followed by a blank and a
            // number for each cell.
            std::string zeile = "Schritt " + std::to_string(++nummer) + ":";
            for (const ablauf::Wert w : f)
                zeile += ' ' + std::to_string(w);
            zeilen.push_back(zeile);
        }
        int nummer = 1;
        std::vector<std::string> zeilen;
    } sammler;
    sammler.zeilen.push_back("Schritt 1: " + arbeitsblatt::Zahlen(feld));
    ablauf::Lauf lauf(ablauf::Uebersetzen(text), {feld.begin(), feld.end()}, &sammler);
    lauf.Ganz();
    // Read only after Ganz, when the counts cover the complete run.
    const ablauf::Zaehlung& z = lauf.Zaehlerstand();
    sammler.zeilen.push_back("Vertauschungen: " + std::to_string(z.Vertauschungen) + " · Vergleiche: "
                             + std::to_string(z.Vergleiche) + " · Zuweisungen: " + std::to_string(z.Zuweisungen));
    sammler.zeilen.push_back("Verfahren: " + name);
    return sammler.zeilen;
}

TEST(Arbeitsblatt, DieBeispieleFolgenDenSechsAusserhalbDesGemischs)
{
    const auto& liste = arbeitsblatt::Verfahrensliste();
    // The list holds the table's six and the examples, with nothing else and nothing dropped.
    ASSERT_EQ(liste.size(), std::size(sortierung::Algorithmen) + ablauf::Beispiele().size());
    for (const ablauf::Beispiel& b : ablauf::Beispiele()) {
        SCOPED_TRACE(std::string(b.Name));
        const arbeitsblatt::Verfahren* v = arbeitsblatt::Verfahren_Zu(b.Name);
        ASSERT_NE(v, nullptr);
        EXPECT_FALSE(v->Im_Gemisch);
        // The box holds the algorithm, not the idea sentence above it.
        ASSERT_FALSE(v->Zeilen.empty());
        EXPECT_FALSE(v->Zeilen.front().starts_with('#'));
        // Whole lines are compared, indentation included, so the report must stand one or two
        // levels deep, at four or eight blanks.
        EXPECT_TRUE(std::ranges::find(v->Zeilen, "    melde Schritt") != v->Zeilen.end()
                    || std::ranges::find(v->Zeilen, "        melde Schritt") != v->Zeilen.end());
        const Einstellungen e = Mit(std::string(b.Name), 8, 3, 11);
        const Satz satz = Erstellt(e);
        ASSERT_EQ(satz.Loesungen.size(), 3u);
        // Aus_Der_Aufzeichnung needs a sortierung::Algorithmus, so the expected key of an example
        // comes from running its text instead.
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(Schluesselzeilen(satz.Loesungen[static_cast<std::size_t>(k)]),
                      Aus_Dem_Text(b.Text, std::string(b.Name), arbeitsblatt::Feld(e, k)));
        EXPECT_EQ(satz.Blaetter[0].Titel, "Schreibtischtest mit " + std::string(b.Name));
    }
}

TEST(Arbeitsblatt, EinEigenerTextAufJedemBlatt)
{
    // The remark, the blank line after it and the one at the end are there to be dropped from the
    // printed lines. The run below gets the text with them still in it.
    const std::string text =
        "# Tauscht nur die ersten beiden.\n\nwenn Feld[1] < Feld[0]: tausche Feld[0] mit Feld[1]\nmelde "
        "Schritt\n\n";
    Einstellungen e = Mit("gemischt", 4, 2, 3);
    // Eigenes wins over the name in Verfahren: the settings still say "gemischt", yet both sheets
    // must carry "zwei".
    e.Eigenes = std::make_shared<const arbeitsblatt::Verfahren>(arbeitsblatt::Aus_Text("zwei", text));
    EXPECT_EQ(e.Eigenes->Zeilen,
              (std::vector<std::string>{"wenn Feld[1] < Feld[0]: tausche Feld[0] mit Feld[1]", "melde Schritt"}));
    const Satz satz = Erstellt(e);
    ASSERT_EQ(satz.Blaetter.size(), 2u);
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(satz.Blaetter[static_cast<std::size_t>(k)].Kopf,
                  "Blatt " + std::to_string(k + 1) + " von 2 · Startwert 3 · zwei");
        EXPECT_EQ(Schluesselzeilen(satz.Loesungen[static_cast<std::size_t>(k)]),
                  Aus_Dem_Text(text, "zwei", arbeitsblatt::Feld(e, k)));
    }

    // A text that cannot be translated already throws in Aus_Text, before any settings or sheets
    // are involved.
    EXPECT_THROW(arbeitsblatt::Aus_Text("kaputt", "wenn x\n"), ablauf::Textfehler);
    // A run that fails, or writes a value no cell holds, ends with its line.
    for (const auto& [fehlertext, zeile, meldung] :
         {std::tuple{"melde Schritt\nFeld[9] := 1\n", 2, "Feld[9] liegt außerhalb von Feld[0] bis Feld[3]."},
          std::tuple{"Feld[0] := 1000\nmelde Schritt\n", 2,
                     "Der Wert 1000 passt in keine Zelle des Blatts; dort stehen Werte von -99 bis 999."}}) {
        e.Eigenes = std::make_shared<const arbeitsblatt::Verfahren>(arbeitsblatt::Aus_Text("f", fehlertext));
        // Caught by hand because the line and the message are checked too, which EXPECT_THROW
        // cannot do. ADD_FAILURE is reached only when nothing was thrown.
        try {
            arbeitsblatt::Erstellen(e);
            ADD_FAILURE() << fehlertext;
        } catch (const ablauf::Laufzeitfehler& f) {
            EXPECT_EQ(f.Zeile(), zeile);
            EXPECT_EQ(f.Meldung(), meldung);
        }
    }
}

TEST(Arbeitsblatt, DerselbeStartwertGibtDieselbenFelderUndJedesBlattEinEigenes)
{
    const Einstellungen e = Mit("InsertionSort", 6, 30);
    // A set drops equal fields, so 30 entries at the end prove that no two of the 30 sheets share
    // one.
    std::set<std::vector<std::int32_t>> verschieden;
    for (int b = 0; b < e.Blaetter; ++b) {
        const auto feld = arbeitsblatt::Feld(e, b);
        EXPECT_EQ(feld, arbeitsblatt::Feld(e, b));
        EXPECT_TRUE(std::all_of(feld.begin(), feld.end(), [](std::int32_t w) { return w >= 1 && w <= 99; }));
        verschieden.insert(feld);
    }
    EXPECT_EQ(verschieden.size(), 30u);
    // A sheet keeps its field when fewer or more sheets are made, or another
    // algorithm is set.
    Einstellungen andere = e;
    andere.Blaetter = 3;
    andere.Verfahren = "QuickSort";
    // Index 2 is the last sheet of three here and an early one of thirty in e. Neither the number
    // of sheets nor the algorithm may enter the drawing of the field.
    EXPECT_EQ(arbeitsblatt::Feld(andere, 2), arbeitsblatt::Feld(e, 2));
    // Only the start value changes now, so a different field can come from nothing else.
    andere.Startwert = 43;
    EXPECT_NE(arbeitsblatt::Feld(andere, 2), arbeitsblatt::Feld(e, 2));

    // Checks a range that lies wholly below zero, with both ends allowed: six values out of the
    // ten numbers from -99 to -90.
    Einstellungen bereich = e;
    bereich.Minimum = -99;
    bereich.Maximum = -90;
    const auto feld = arbeitsblatt::Feld(bereich, 0);
    EXPECT_TRUE(std::all_of(feld.begin(), feld.end(), [](std::int32_t w) { return w >= -99 && w <= -90; }));
}

TEST(Arbeitsblatt, EineFormOhneZufallGibtJedemBlattDasselbeFeldUndSagtEs)
{
    struct Fall {
        Feldart art;
        std::vector<std::int32_t> feld;
    };
    for (const Fall& f : {Fall{Feldart::Orgelpfeife, {1, 2, 3, 3, 2, 1}}, Fall{Feldart::Absteigend, {6, 5, 4, 3, 2, 1}},
                          Fall{Feldart::AlleGleich, {4, 4, 4, 4, 4, 4}}}) {
        Einstellungen e = Mit("MinSort", 6, 3);
        e.Art = f.art;
        // Shows which form reads the minimum: the equal field becomes all 4, while the other two
        // still count from 1 and ignore it.
        e.Minimum = 4;
        for (int b = 0; b < 3; ++b)
            EXPECT_EQ(arbeitsblatt::Feld(e, b), f.feld) << messreihe::Name(f.art);
        EXPECT_EQ(arbeitsblatt::Hinweis_Ohne_Zufall(e),
                  "„" + std::string(messreihe::Name(f.art))
                      + "“ hat keinen Zufall: jedes Blatt bekommt dasselbe Feld.");
    }
    // The default kind of field is random, so there is no hint at all.
    EXPECT_FALSE(arbeitsblatt::Hinweis_Ohne_Zufall(Mit("MinSort", 6)));
}

TEST(Arbeitsblatt, MehrAlsDreissigSchritteWerdenAbgelehnt)
{
    struct Fall {
        const char* verfahren;
        int werte;
        const char* meldung;
    };
    // RippleSort's bound is one report per pair of values: 12 · 11 / 2 = 66, 9 · 8 / 2 = 36, 8 · 7
    // / 2 = 28. The starting field takes a row of its own, which makes 29 for 8 values and still
    // fits within 30. In the mix a single algorithm that does not fit refuses the whole set: with
    // six sheets the third is RippleSort, so 9 values fail with its message.
    const Fall faelle[] = {
        {"RippleSort", 12, "RippleSort meldet bei 12 Werten bis zu 66 Schritte; höchstens 30 passen auf ein Blatt."},
        {"RippleSort", 9, "RippleSort meldet bei 9 Werten bis zu 36 Schritte; höchstens 30 passen auf ein Blatt."},
        // 28 step reports, 29 rows.
        {"RippleSort", 8, ""},
        {"BubbleSort", 12, ""},
        {"QuickSort", 12, ""},
        {"gemischt", 9, "RippleSort meldet bei 9 Werten bis zu 36 Schritte; höchstens 30 passen auf ein Blatt."},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Abgelehnt(Mit(f.verfahren, f.werte, 6)), f.meldung) << f.verfahren << " " << f.werte;
    // Mixed, the first two sheets are MinSort and MaxSort only.
    EXPECT_EQ(Abgelehnt(Mit("gemischt", 12, 2)), "");
}

TEST(Arbeitsblatt, UngueltigeWahlNenntIhrenGrund)
{
    struct Fall {
        const char* name;
        void (*aendern)(Einstellungen&);
        const char* meldung;
    };
    // Each entry spoils otherwise valid settings in one respect, so the message can only come from
    // that. The counts sit just outside their limits: 2 and 13 around 3 to 12, 0 and 41 around 1
    // to 40. The lambdas capture nothing, which lets them convert to the plain function pointer in
    // Fall.
    const Fall faelle[] = {
        {"Verfahren", [](Einstellungen& e) { e.Verfahren = "StoogeSort"; }, "Unbekanntes Verfahren „StoogeSort“."},
        {"zwei Werte", [](Einstellungen& e) { e.Werte = 2; }, "Ein Blatt hat 3 bis 12 Werte."},
        {"13 Werte", [](Einstellungen& e) { e.Werte = 13; }, "Ein Blatt hat 3 bis 12 Werte."},
        {"keine Blätter", [](Einstellungen& e) { e.Blaetter = 0; }, "Es gibt 1 bis 40 Blätter."},
        {"41 Blätter", [](Einstellungen& e) { e.Blaetter = 41; }, "Es gibt 1 bis 40 Blätter."},
        {"Bereich zu groß", [](Einstellungen& e) { e.Maximum = 1000; }, "Die Werte liegen zwischen -99 und 999."},
        {"Bereich zu klein", [](Einstellungen& e) { e.Minimum = -100; }, "Die Werte liegen zwischen -99 und 999."},
        {"Bereich verkehrt",
         [](Einstellungen& e) {
             // Both numbers lie within -99 to 999, so only their order is wrong.
             e.Minimum = 50;
             e.Maximum = 10;
         },
         "Im Bereich ist das Minimum größer als das Maximum."},
        {"keine Aufgabe",
         [](Einstellungen& e) {
             // The flags stand in the order table, counting, recognising.
             e.Gestellt = {false, false, false};
         },
         "Es ist keine Aufgabe gewählt."},
        {"Tabelle und Erkennen",
         [](Einstellungen& e) {
             e.Gestellt = {true, false, true};
         },
         "„Schreibtischtest“ und „Welches Verfahren war es?“ gehen nicht auf ein Blatt: der eine lässt die Tabelle "
         "leer, der andere zeigt sie ausgefüllt."},
    };
    for (const Fall& f : faelle) {
        // Built anew for each case, so that no change carries over to the next.
        Einstellungen e = Mit("InsertionSort", 6);
        f.aendern(e);
        EXPECT_EQ(Abgelehnt(e), f.meldung) << f.name;
    }
    // A kind of field is refused only for the part of the range it reads.
    Einstellungen gleich = Mit("InsertionSort", 6);
    // These checks build on one another. Equal values read only the minimum, so 500 passes
    // although the maximum of 1000 is out of range.
    gleich.Art = Feldart::AlleGleich;
    gleich.Minimum = 500;
    gleich.Maximum = 1000;
    EXPECT_EQ(Abgelehnt(gleich), "");
    // Now the value that is read is out of range, and the same kind is refused.
    gleich.Minimum = 1000;
    EXPECT_EQ(Abgelehnt(gleich), "Die Werte liegen zwischen -99 und 999.");
    // The organ pipe form reads neither end, so it passes with both still at 1000.
    gleich.Art = Feldart::Orgelpfeife;
    EXPECT_EQ(Abgelehnt(gleich), "");
    // Names are taken regardless of case, as the series takes them.
    EXPECT_EQ(Abgelehnt(Mit("insertionsort", 6)), "");
    EXPECT_EQ(Abgelehnt(Mit("Gemischt", 6)), "");
}

TEST(Arbeitsblatt, DieTabelleHatEineZeileJeSchrittUndEineSpalteJeWert)
{
    const Einstellungen e = Mit("InsertionSort", 6, 30);
    const Satz satz = Erstellt(e);
    // Index 2 is sheet 3, and the field is fetched below with the same index.
    const arbeitsblatt::Blatt& blatt = satz.Blaetter[2];
    EXPECT_EQ(blatt.Kopf, "Blatt 3 von 30 · Startwert 42 · InsertionSort");
    EXPECT_EQ(blatt.Titel, "Schreibtischtest mit InsertionSort");
    // The printed algorithm must have as many lines as the translated program, so that no line is
    // lost on the way to the sheet.
    const ablauf::Programm insertion = ablauf::Uebersetzen(ablauf::Text_Zu(sortierung::Algorithmus::InsertionSort));
    EXPECT_EQ(blatt.Ablauf.size(), insertion.Zeilen().size());
    ASSERT_TRUE(blatt.Tabelle);
    const auto& t = *blatt.Tabelle;
    EXPECT_EQ(t.Kopf, (std::vector<std::string>{"Schritt", "0", "1", "2", "3", "4", "5"}));
    // InsertionSort reports once for each element from the second on.
    ASSERT_EQ(t.Zeilen.size(), 6u);
    const auto feld = arbeitsblatt::Feld(e, 2);
    for (std::size_t r = 0; r < t.Zeilen.size(); ++r) {
        // One cell for the step number and six for the values.
        ASSERT_EQ(t.Zeilen[r].size(), 7u);
        EXPECT_EQ(t.Zeilen[r][0], std::to_string(r + 1));
        // Only the first row is filled, with the starting field; the others stay blank for the
        // pupil. Column 0 holds the step number, so value i - 1 stands in column i.
        for (std::size_t i = 1; i < 7; ++i)
            EXPECT_EQ(t.Zeilen[r][i], r == 0 ? std::to_string(feld[i - 1]) : "") << r << " " << i;
    }
    // The default tasks are the table and the counting, which gives two tasks and the two counts
    // as answer lines.
    EXPECT_EQ(blatt.Antworten, (std::vector<std::string>{"Vertauschungen:", "Vergleiche:"}));
    EXPECT_EQ(blatt.Aufgaben.size(), 2u);
    EXPECT_TRUE(blatt.Aufgaben[0].starts_with("1. Sortiere das Feld mit InsertionSort")) << blatt.Aufgaben[0];
}

TEST(Arbeitsblatt, WelchesVerfahrenZeigtDieTabelleGefuelltUndVerschweigtDenNamen)
{
    Einstellungen e = Mit("gemischt", 6, 6);
    // The table task has to go before recognising is set, since Erstellen refuses the two
    // together. Counting stays at its default.
    e.Gestellt[static_cast<std::size_t>(Aufgabe::Tabelle)] = false;
    e.Gestellt[static_cast<std::size_t>(Aufgabe::Erkennen)] = true;
    const Satz satz = Erstellt(e);
    for (std::size_t b = 0; b < satz.Blaetter.size(); ++b) {
        const arbeitsblatt::Blatt& blatt = satz.Blaetter[b];
        // Six sheets are exactly one round of the mix, so b serves as index without a modulo.
        const std::string name(sortierung::Algorithmen[b].Name);
        EXPECT_EQ(blatt.Kopf, "Blatt " + std::to_string(b + 1) + " von 6 · Startwert 42");
        EXPECT_EQ(blatt.Titel.find(name), std::string::npos);
        // The printed algorithm would give the answer away, so it is left out just like the name
        // in head and title.
        EXPECT_TRUE(blatt.Ablauf.empty());
        ASSERT_TRUE(blatt.Tabelle);
        const auto& schritte = satz.Loesungen[b].Schritte;
        ASSERT_EQ(blatt.Tabelle->Zeilen.size(), schritte.size());
        for (std::size_t r = 0; r < schritte.size(); ++r) {
            // Puts a table row back into the wording of the key: the cells "2", "1", "3" become
            // "Schritt 2: 1 3". The filled table and the key must therefore agree in every cell.
            std::string zeile = "Schritt " + blatt.Tabelle->Zeilen[r][0] + ":";
            for (std::size_t i = 1; i < blatt.Tabelle->Zeilen[r].size(); ++i)
                zeile += " " + blatt.Tabelle->Zeilen[r][i];
            EXPECT_EQ(zeile, schritte[r]);
        }
        // The pupil is asked for the name first, and only the key tells it.
        EXPECT_EQ(blatt.Antworten.front(), "Verfahren:");
        EXPECT_EQ(satz.Loesungen[b].Verfahren, "Verfahren: " + name);
    }
}

TEST(Arbeitsblatt, NurZaehlenZeigtKeineTabelle)
{
    Einstellungen e = Mit("QuickSort", 8);
    // Counting alone: the table goes and the title changes, but the algorithm stays printed,
    // because here its name is no secret.
    e.Gestellt = {false, true, false};
    const Satz satz = Erstellt(e);
    EXPECT_FALSE(satz.Blaetter[0].Tabelle);
    EXPECT_EQ(satz.Blaetter[0].Titel, "Zählen mit QuickSort");
    EXPECT_FALSE(satz.Blaetter[0].Ablauf.empty());
}

} // namespace
