/*
 * Keeps the table of closed formulas for operation counts and picks the rows that fit a line of
 * the plot. Each row joins a group of algorithms, one figure and the field kinds it covers to a
 * text and a function of n and V. Gilt() matches a row, Gezeichnet() narrows that to what can be
 * drawn, and Gezeichnete_Formeln() collects the matches.
 */
#include "series/formeln.h"

#include <algorithm>
#include <cmath>

namespace messreihe {

namespace {

using A = Algorithmus;

// The rows of the table view these arrays through spans, so the arrays must live as long as the
// table does.
constexpr Algorithmus Auswahl[] = {A::MinSort, A::MaxSort};
constexpr Algorithmus Austausch[] = {A::RippleSort, A::BubbleSort};
constexpr Algorithmus Nachbarn[] = {A::BubbleSort, A::InsertionSort};
constexpr Algorithmus Ripple[] = {A::RippleSort};
constexpr Algorithmus Bubble[] = {A::BubbleSort};
constexpr Algorithmus Insertion[] = {A::InsertionSort};

constexpr Feldart Aufsteigend[] = {Feldart::Aufsteigend};
constexpr Feldart Absteigend[] = {Feldart::Absteigend};
// The underscore keeps the name apart from the function Zufaellig(), which Gezeichnet() calls.
constexpr Feldart Zufaellig_[] = {Feldart::Zufaellig};
constexpr std::span<const Feldart> Jedes{};

double Paare(double n)
{
    // n = 5 gives 10. One of two neighbouring numbers is even, so the half is whole.
    return n * (n - 1) / 2;
}

// The text and the function of a row state the same formula and must change together. For n = 10
// the selection sorts make 9 · 20 / 2 = 90 assignments on an ascending field and 90 + 25 = 115 on
// a descending one. With n = 4 and V = 2, RippleSort comes to 3 + 6 + 6 = 15 and BubbleSort to 4 +
// 6 + 6 = 16.
const Formel Tafel[] = {
    {Auswahl, Messgroesse::Vergleiche, Jedes, Formelart::Genau, "n · (n − 1) / 2",
     [](double n, double) { return Paare(n); }},
    {Auswahl, Messgroesse::Vertauschungen, Jedes, Formelart::Genau, "n − 1",
     [](double n, double) { return std::max(0.0, n - 1); }},
    {Auswahl, Messgroesse::Zuweisungen, Aufsteigend, Formelart::Genau, "(n − 1) · (n + 10) / 2",
     [](double n, double) { return (n - 1) * (n + 10) / 2; }},
    {Auswahl, Messgroesse::Zuweisungen, Absteigend, Formelart::Genau, "(n − 1) · (n + 10) / 2 + ⌊n² / 4⌋",
     [](double n, double) { return (n - 1) * (n + 10) / 2 + std::floor(n * n / 4); }},
    {Austausch, Messgroesse::Vergleiche, Jedes, Formelart::Genau, "n · (n − 1) / 2",
     [](double n, double) { return Paare(n); }},
    {Nachbarn, Messgroesse::Vertauschungen, Aufsteigend, Formelart::Genau, "0", [](double, double) { return 0.0; }},
    {Nachbarn, Messgroesse::Vertauschungen, Absteigend, Formelart::Genau, "n · (n − 1) / 2",
     [](double n, double) { return Paare(n); }},
    {Ripple, Messgroesse::Zuweisungen, Jedes, Formelart::MitVertauschungen, "(n − 1) + n · (n − 1) / 2 + 3 · V",
     [](double n, double v) { return std::max(0.0, n - 1) + Paare(n) + 3 * v; }},
    {Bubble, Messgroesse::Zuweisungen, Jedes, Formelart::MitVertauschungen, "n + n · (n − 1) / 2 + 3 · V",
     [](double n, double v) { return n + Paare(n) + 3 * v; }},
    {Insertion, Messgroesse::Zuweisungen, Jedes, Formelart::MitVertauschungen, "4 · (n − 1) + 2 · V",
     [](double n, double v) { return 4 * std::max(0.0, n - 1) + 2 * v; }},
    // The number of pairs out of order, which both make one swap for each.
    {Nachbarn, Messgroesse::Vertauschungen, Zufaellig_, Formelart::Erwartung, "n · (n − 1) / 4",
     [](double n, double) { return n * (n - 1) / 4; }},
};

} // namespace

std::span<const Formel> Formeln()
{
    return Tafel;
}

bool Gilt(const Formel& formel, Algorithmus algorithmus, Messgroesse groesse, Feldart art)
{
    // An empty list of kinds matches every kind, whereas an empty list of algorithms would match
    // none.
    return formel.groesse == groesse && std::ranges::find(formel.algorithmen, algorithmus) != formel.algorithmen.end()
        && (formel.arten.empty() || std::ranges::find(formel.arten, art) != formel.arten.end());
}

bool Gezeichnet(const Formel& formel, Algorithmus algorithmus, Messgroesse groesse, Feldart art)
{
    return Gilt(formel, algorithmus, groesse, art) && (formel.art != Formelart::MitVertauschungen || !Zufaellig(art));
}

std::vector<const Formel*> Gezeichnete_Formeln(Algorithmus algorithmus, Messgroesse groesse, Feldart art)
{
    // The pointers lead into the constant table, so they stay valid and the caller does not own
    // them. InsertionSort's comparisons, for one, have no row and give an empty list.
    std::vector<const Formel*> formeln;
    for (const Formel& f : Tafel)
        if (Gezeichnet(f, algorithmus, groesse, art))
            formeln.push_back(&f);
    return formeln;
}

std::vector<const Formel*> Gezeichnete_Formeln(const Reihenverfahren& verfahren, Messgroesse groesse, Feldart art)
{
    if (const auto eingebaut = verfahren.Eingebaut())
        return Gezeichnete_Formeln(*eingebaut, groesse, art);
    return {};
}

} // namespace messreihe
