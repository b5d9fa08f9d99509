#pragma once

// The rows of a series as a table: the column names and cell texts that the
// dialog's table and the CSV file share.

#include "series/messreihe.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace messreihe {

enum class Spalte { Algorithmus, Feld, Groesse, Zuweisungen, Vertauschungen, Vergleiche, Zeit, Hinweis };
inline constexpr int Spaltenzahl = 8;

std::string_view Spaltenname(Spalte spalte);
// What a row shows in place of its time when it was not run, or when its
// text failed.
inline constexpr std::string_view Uebersprungen = "übersprungen";
inline constexpr std::string_view Fehlgeschlagen = "Fehler";
// The note on a text's rows, whose times are an interpreter's.
inline constexpr std::string_view Interpretiert = "interpretiert";

// The cell as the CSV holds it: numbers in the digits 0 to 9 without
// grouping, the time in milliseconds to four decimals after a comma; a row
// not run has empty counts and "übersprungen" as its time, one whose text
// failed "Fehler"; a text's rows have the note "interpretiert".
std::string Zelle(const Zeile& zeile, Spalte spalte);

// One header line, then one line per row; cells separated by semicolons and
// a comma as the decimal mark, as spreadsheets under a German locale read them.
std::string Csv(std::span<const Zeile> zeilen);

// A span of seconds as the progress shows it: "etwa 1 min 05 s".
std::string Dauer(double sekunden);

// What a plot shows of the rows.
enum class Messgroesse { Zuweisungen, Vertauschungen, Vergleiche, Zeit };
inline constexpr Messgroesse AlleMessgroessen[] = {Messgroesse::Zuweisungen, Messgroesse::Vertauschungen,
                                                   Messgroesse::Vergleiche, Messgroesse::Zeit};
// Its column's name.
std::string_view Name(Messgroesse groesse);
// Ignoring case; the time also as "zeit".
std::optional<Messgroesse> Messgroesse_Lesen(std::string_view name);
// The figure of a row that was run; the time in milliseconds.
double Wert(const Zeile& zeile, Messgroesse groesse);

} // namespace messreihe
