#pragma once

// The counts that the program's conventions fix exactly, as formulas in n
// and, where the swaps decide them, in the measured swaps V. The plot draws
// them beside the measured points; a count that varies has no row here.

#include "series/messreihe.h"
#include "series/tabelle.h"

#include <span>
#include <string_view>
#include <vector>

namespace messreihe {

enum class Formelart {
    // The count itself, from n alone.
    Genau,
    // The count from n and the measured swaps V of the same run.
    MitVertauschungen,
    // The mean over random fields, not the count of any one of them.
    Erwartung,
};

struct Formel {
    std::span<const Algorithmus> algorithmen;
    Messgroesse groesse;
    // The kinds of field it holds for; empty: every kind.
    std::span<const Feldart> arten;
    Formelart art;
    // In UTF-8, with the minus sign and the middle dot: "n · (n − 1) / 2".
    std::string_view text;
    // Exact for every count below 2⁵³.
    double (*Wert)(double n, double v);
};

// Every formula, in the order the legend lists them.
std::span<const Formel> Formeln();

// Whether the formula holds for the runs of that algorithm, figure and kind.
bool Gilt(const Formel& formel, Algorithmus algorithmus, Messgroesse groesse, Feldart art);
// Whether the plot draws it for a line of the series. One with V only where
// every repetition sorts the same field: the median of the counts is not the
// formula at the median of V.
bool Gezeichnet(const Formel& formel, Algorithmus algorithmus, Messgroesse groesse, Feldart art);
// The formulas drawn for that line, in the table's order.
std::vector<const Formel*> Gezeichnete_Formeln(Algorithmus algorithmus, Messgroesse groesse, Feldart art);
// None for a text in the notation, whose counts no formula here knows.
std::vector<const Formel*> Gezeichnete_Formeln(const Reihenverfahren& verfahren, Messgroesse groesse, Feldart art);

// What the legend writes of an expectation before its formula.
inline constexpr std::string_view Erwartung_Zufaellig = "Erwartung (zufällig)";

} // namespace messreihe
