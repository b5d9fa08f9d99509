#pragma once

// How a line of a series grows: the exponent of the least-squares line
// through (log n, log value), and which of n, n · log₂ n and n² fits it best.
// The dialog's table "Wachstum", its verdicts on the guesses and the
// command line's CSV of the fits all read them from here.

#include "series/messreihe.h"
#include "series/tabelle.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace messreihe {

// Simplest first: a tie goes to the earlier.
enum class Klasse { N, NLogN, NQuadrat };
inline constexpr Klasse AlleKlassen[] = {Klasse::N, Klasse::NLogN, Klasse::NQuadrat};

struct Messpunkt {
    double n = 0;
    double wert = 0;
};

struct Anpassung {
    double Exponent = 0;
    Klasse klasse = Klasse::N;
};

// Over the points of n of at least 2 with a value above 0; nothing where
// fewer than three such sizes remain. Each class is fitted by its best
// multiple, the one with the least sum of squared differences of the
// logarithms, and the class with the least sum wins.
std::optional<Anpassung> Anpassen(std::span<const Messpunkt> punkte);
// The line of one algorithm, kind of field and figure among the rows.
std::optional<Anpassung> Anpassen(std::span<const Zeile> zeilen, const Reihenverfahren& algorithmus, Feldart art,
                                  Messgroesse groesse);

// "n", "n · log n", "n²", as the dialog shows them.
std::string_view Name(Klasse klasse);
// "n", "n log n", "n²", as the CSV holds them.
std::string_view Kennung(Klasse klasse);
// Two decimals after a comma: "1,99".
std::string Exponent_Text(double exponent);

inline constexpr std::string_view Zu_Wenige_Groessen = "zu wenige Größen";

// "bestätigt" where the fitted class is the guess, else what was measured:
// "nicht bestätigt: gemessen wächst wie n · log n (Exponent 1,14)".
std::string Urteil(Klasse vermutung, const std::optional<Anpassung>& anpassung);

// The kinds of field of one algorithm compared at the largest size that every
// kind of the rows ran: the one with the lowest figure and the one with the
// highest, the first of equals. Nothing where fewer than two kinds ran at a
// common size or all came out the same.
struct Faelle {
    std::int32_t Groesse = 0;
    Feldart guenstigster = Feldart::Zufaellig;
    double guenstigsterWert = 0;
    Feldart unguenstigster = Feldart::Zufaellig;
    double unguenstigsterWert = 0;
};
std::optional<Faelle> Faelle_Vergleichen(std::span<const Zeile> zeilen, const Reihenverfahren& algorithmus,
                                         Messgroesse groesse);

inline constexpr std::string_view Guenstigster_Fall = "günstigster gemessener Fall";
inline constexpr std::string_view Unguenstigster_Fall = "ungünstigster gemessener Fall";

// One line per algorithm, kind of field and figure, in the order of the
// rows: "Verfahren;Feld;Wert;Exponent;Klasse", with an empty exponent and
// class where a line has no fit.
std::string Wachstum_Csv(std::span<const Zeile> zeilen);

} // namespace messreihe
