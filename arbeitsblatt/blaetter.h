#pragma once

// Worksheets for the hand trace ("Schreibtischtest"): a field of its own for
// every sheet, the tasks in German and the key from the algorithm's run. No
// Qt, so the sheets are tested as data; blattdruck.h lays them out on paper.

#include "series/messreihe.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace arbeitsblatt {

inline constexpr int Wenigste_Werte = 3;
inline constexpr int Meiste_Werte = 12;
inline constexpr int Meiste_Blaetter = 40;
// Step reports whose rows still fit on one sheet, large enough to write in.
inline constexpr int Meiste_Schritte = 30;
// Values of up to three characters fit a cell of twelve on A4.
inline constexpr std::int32_t Kleinster_Wert = -99;
inline constexpr std::int32_t Groesster_Wert = 999;
// What "gemischt" is called in the dialog and on the command line.
inline constexpr std::string_view Gemischt = "gemischt";

// An algorithm's run on a field as a sheet and its key need it.
struct Ablauf {
    // Schritt 1 is the field as given, then the field at each step report.
    std::vector<std::vector<std::int32_t>> Schritte;
    std::int64_t Zuweisungen = 0;
    std::int64_t Vertauschungen = 0;
    std::int64_t Vergleiche = 0;
};

// One algorithm a sheet can set: its name, the lines a student follows, and
// its run.
struct Verfahren {
    std::string Name;
    std::vector<std::string> Zeilen;
    std::function<Ablauf(std::span<const std::int32_t> feld)> Ablaufen;
    // Among those that "gemischt" takes in turn and that "Welches Verfahren
    // war es?" names.
    bool Im_Gemisch = true;
};

// The algorithms the sheets offer: the six of the algorithm table, in its
// order, each with its lesson's lines and its counted run, then the shipped
// examples, outside the mix. The one place that further algorithms join.
const std::vector<Verfahren>& Verfahrensliste();
const Verfahren* Verfahren_Zu(std::string_view name);

// A text in the notation as an algorithm of the sheets, its lines those of
// the text after its idea sentence. Throws ablauf::Textfehler; its run
// throws ablauf::Laufzeitfehler, also for a value at a step that does not
// fit a cell.
Verfahren Aus_Text(std::string name, std::string_view text);

enum class Aufgabe { Tabelle, Zaehlen, Erkennen };

struct Aufgabeneintrag {
    Aufgabe aufgabe;
    // As the dialog's check box and the messages say it.
    std::string_view Name;
    // As the command line takes it.
    std::string_view Kennung;
};

inline constexpr Aufgabeneintrag Aufgaben[] = {
    {Aufgabe::Tabelle, "Schreibtischtest", "tabelle"},
    {Aufgabe::Zaehlen, "Vertauschungen und Vergleiche", "zaehlen"},
    {Aufgabe::Erkennen, "Welches Verfahren war es?", "erkennen"},
};

// Which part of the value range a kind of field reads.
enum class Bereichsnutzung { Keine, Minimum, Ganz };
Bereichsnutzung Bereich_Fuer(messreihe::Feldart art);

struct Einstellungen {
    // A name of Verfahrensliste(), or Gemischt.
    std::string Verfahren = std::string(Gemischt);
    // An own text for every sheet, in place of Verfahren.
    std::shared_ptr<const arbeitsblatt::Verfahren> Eigenes;
    int Werte = 6;
    std::int32_t Minimum = 1;
    std::int32_t Maximum = 99;
    messreihe::Feldart Art = messreihe::Feldart::Zufaellig;
    int Blaetter = 1;
    std::uint64_t Startwert = 1;
    std::array<bool, std::size(Aufgaben)> Gestellt{true, true, false};

    bool Stellt(Aufgabe a) const { return Gestellt[static_cast<std::size_t>(a)]; }
};

// What keeps the settings from making sheets, as a German sentence; the
// sheets' steps are not looked at here.
std::optional<std::string> Fehler(const Einstellungen& e);

// The field of sheet blatt (counted from 0): the same for the same start
// value, count, kind and range, whatever the number of sheets or the
// algorithm.
std::vector<std::int32_t> Feld(const Einstellungen& e, int blatt);
// The algorithm of sheet blatt: the one chosen, or the mix in turn.
const Verfahren& Verfahren_Von(const Einstellungen& e, int blatt);

// A table of the hand trace: a row per step, a cell per element; empty cells
// are to be written in.
struct Tabelle {
    std::vector<std::string> Kopf;
    std::vector<std::vector<std::string>> Zeilen;
};

struct Blatt {
    // "Blatt 3 von 30 · Startwert 42 · InsertionSort".
    std::string Kopf;
    std::string Titel;
    // The tasks, one paragraph each.
    std::vector<std::string> Aufgaben;
    // The algorithm's lines; none when its name is asked.
    std::vector<std::string> Ablauf;
    // "Feld: 7 3 9 1 4 6".
    std::string Feld;
    std::optional<arbeitsblatt::Tabelle> Tabelle;
    // Lines to write the answers on, each a caption.
    std::vector<std::string> Antworten;
};

struct Loesung {
    // "Lösung Blatt 3".
    std::string Kopf;
    // "Schritt 1: 7 3 9 1 4 6", one per row of the table.
    std::vector<std::string> Schritte;
    // "Vertauschungen: 5 · Vergleiche: 9 · Zuweisungen: 23".
    std::string Zaehlung;
    // "Verfahren: InsertionSort".
    std::string Verfahren;
};

struct Satz {
    std::vector<Blatt> Blaetter;
    // "Lösungen · Startwert 42", over each page of the key, which may be a
    // file of its own.
    std::string Loesungskopf;
    std::vector<Loesung> Loesungen;
};

// The sheets and their keys, or why there are none: the settings' fault, or
// a sheet with more than Meiste_Schritte step reports ("RippleSort meldet bei
// 12 Werten bis zu 66 Schritte; höchstens 30 passen auf ein Blatt."). An own
// text's run may throw ablauf::Laufzeitfehler.
std::variant<Satz, std::string> Erstellen(const Einstellungen& e);

// Why the sheets and their key cannot go to the two paths given.
std::string Meldung_Dieselbe_Datei();

// "7 3 9 1 4 6".
std::string Zahlen(std::span<const std::int32_t> werte);
// The hint of the dialog for kinds without chance.
std::optional<std::string> Hinweis_Ohne_Zufall(const Einstellungen& e);

} // namespace arbeitsblatt
