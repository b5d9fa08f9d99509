/*
 * Fits growth curves to measured rows and puts the result into words. The rows are narrowed to one
 * algorithm, kind of field and figure, turned into points of size and value, and fitted on their
 * logarithms, where a power of n is a straight line and a constant factor a mere offset. The slope
 * and the class are found independently from the same points, so a slope of 1,14 can stand beside
 * n · log n. The verdict and the CSV only format that result, while Faelle_Vergleichen compares
 * the figures directly, without a fit.
 */
#include "series/wachstum.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace messreihe {

namespace {

// Natural logarithm of the class's function at n: for n · log n, n = 8 gives ln 8 + ln 3 = ln 24.
// That class needs n above 1, since at n = 1 the inner log₂ is 0 and its logarithm minus infinity;
// Anpassen drops sizes below 2 before it calls this.
double Logarithmus(Klasse klasse, double n)
{
    switch (klasse) {
    case Klasse::N:
        return std::log(n);
    case Klasse::NLogN:
        return std::log(n) + std::log(std::log2(n));
    case Klasse::NQuadrat:
        return 2 * std::log(n);
    }
    return 0;
}

// The figure as the fits' CSV names it: the time without its unit, which
// the exponent does not depend on.
std::string_view Wertname(Messgroesse groesse)
{
    return groesse == Messgroesse::Zeit ? std::string_view("Zeit") : Name(groesse);
}

} // namespace

std::optional<Anpassung> Anpassen(std::span<const Messpunkt> punkte)
{
    std::vector<Messpunkt> gueltig;
    for (const Messpunkt& p : punkte)
        if (p.n >= 2 && p.wert > 0 && std::isfinite(p.n) && std::isfinite(p.wert))
            gueltig.push_back(p);
    std::vector<double> groessen;
    for (const Messpunkt& p : gueltig)
        groessen.push_back(p.n);
    // std::ranges::unique merges only neighbours, so the sizes must be sorted first. Different
    // sizes count, not points: 100, 100 and 200 are two and give no fit. Differing sizes also keep
    // sxx above zero for the division below.
    std::ranges::sort(groessen);
    if (std::ranges::unique(groessen).begin() - groessen.begin() < 3)
        return std::nullopt;

    const auto anzahl = static_cast<double>(gueltig.size());
    double mx = 0;
    double my = 0;
    for (const Messpunkt& p : gueltig) {
        mx += std::log(p.n) / anzahl;
        my += std::log(p.wert) / anzahl;
    }
    double sxy = 0;
    double sxx = 0;
    for (const Messpunkt& p : gueltig) {
        sxy += (std::log(p.n) - mx) * (std::log(p.wert) - my);
        sxx += (std::log(p.n) - mx) * (std::log(p.n) - mx);
    }
    Anpassung anpassung{sxy / sxx, Klasse::N};

    // The best multiple of a class is the mean of the differences of the
    // logarithms; what remains is their spread about it.
    std::optional<double> bester;
    // A factor c shifts the logarithm by ln c, so values of exactly 3n² give mitte = ln 3 and a
    // rest of about 0 for NQuadrat. The order of AlleKlassen matters, as a later class must beat
    // the best so far by a margin.
    for (const Klasse klasse : AlleKlassen) {
        double mitte = 0;
        for (const Messpunkt& p : gueltig)
            mitte += (std::log(p.wert) - Logarithmus(klasse, p.n)) / anzahl;
        double rest = 0;
        for (const Messpunkt& p : gueltig) {
            const double d = std::log(p.wert) - Logarithmus(klasse, p.n) - mitte;
            rest += d * d;
        }
        // Rounding alone must not part a tie, which goes to the simpler class.
        if (!bester || rest < *bester - 1e-9 * std::max(1.0, *bester)) {
            bester = rest;
            anpassung.klasse = klasse;
        }
    }
    return anpassung;
}

// Only selects the rows; the overload for points then drops unusable sizes and values, so a
// measured figure of 0 is left out there.
std::optional<Anpassung> Anpassen(std::span<const Zeile> zeilen, const Reihenverfahren& algorithmus, Feldart art,
                                  Messgroesse groesse)
{
    std::vector<Messpunkt> punkte;
    for (const Zeile& z : zeilen)
        if (z.algorithmus == algorithmus && z.art == art && z.Gemessen)
            punkte.push_back({static_cast<double>(z.Groesse), Wert(z, groesse)});
    return Anpassen(punkte);
}

std::optional<Faelle> Faelle_Vergleichen(std::span<const Zeile> zeilen, const Reihenverfahren& algorithmus,
                                         Messgroesse groesse)
{
    // The figures of the algorithm by size and kind, for the sizes run.
    std::map<std::int32_t, std::map<Feldart, double>> gemessen;
    std::set<Feldart> arten;
    for (const Zeile& z : zeilen) {
        if (z.algorithmus != algorithmus)
            continue;
        // The kind is noted even if this row was not measured, so a size qualifies below only when
        // each kind among the rows has a figure for it.
        arten.insert(z.art);
        if (z.Gemessen)
            gemessen[z.Groesse][z.art] = Wert(z, groesse);
    }
    if (arten.size() < 2)
        return std::nullopt;
    // The map is sorted by size, so the search from the back meets the largest first: three kinds
    // at 1000 but only two at 2000 yields 1000.
    const auto groesste = std::ranges::find_if(gemessen.rbegin(), gemessen.rend(),
                                               [&](const auto& g) { return g.second.size() == arten.size(); });
    if (groesste == gemessen.rend())
        return std::nullopt;
    Faelle faelle;
    faelle.Groesse = groesste->first;
    bool erste = true;
    // In the order of the kinds, so that the first of equals is named.
    for (const auto& [art, w] : groesste->second) {
        // The first kind is taken unconditionally, otherwise the initial 0 would pass for the
        // lowest figure.
        if (erste || w < faelle.guenstigsterWert) {
            faelle.guenstigster = art;
            faelle.guenstigsterWert = w;
        }
        if (erste || w > faelle.unguenstigsterWert) {
            faelle.unguenstigster = art;
            faelle.unguenstigsterWert = w;
        }
        erste = false;
    }
    if (faelle.guenstigsterWert == faelle.unguenstigsterWert)
        return std::nullopt;
    return faelle;
}

std::string_view Name(Klasse klasse)
{
    switch (klasse) {
    case Klasse::N:
        return "n";
    case Klasse::NLogN:
        return "n · log n";
    case Klasse::NQuadrat:
        return "n²";
    }
    return {};
}

std::string_view Kennung(Klasse klasse)
{
    switch (klasse) {
    case Klasse::N:
        return "n";
    case Klasse::NLogN:
        return "n log n";
    case Klasse::NQuadrat:
        return "n²";
    }
    return {};
}

std::string Exponent_Text(double exponent)
{
    // A slope that rounds to zero shows no sign.
    double gerundet = std::round(exponent * 100) / 100;
    // Minus zero equals zero, so -0.004, rounded to -0.0, is replaced here and prints as "0,00"
    // rather than "-0,00".
    if (gerundet == 0)
        gerundet = 0;
    // to_chars ignores the locale, so the text is the same everywhere.
    char puffer[64];
    const auto ende = std::to_chars(puffer, puffer + sizeof puffer, gerundet, std::chars_format::fixed, 2);
    std::string text(puffer, ende.ptr);
    std::ranges::replace(text, '.', ',');
    return text;
}

std::string Urteil(Klasse vermutung, const std::optional<Anpassung>& anpassung)
{
    if (!anpassung)
        return "nicht prüfbar: " + std::string(Zu_Wenige_Groessen);
    if (anpassung->klasse == vermutung)
        return "bestätigt";
    return "nicht bestätigt: gemessen wächst wie " + std::string(Name(anpassung->klasse)) + " (Exponent "
        + Exponent_Text(anpassung->Exponent) + ")";
}

std::string Wachstum_Csv(std::span<const Zeile> zeilen)
{
    std::vector<std::pair<Reihenverfahren, Feldart>> linien;
    for (const Zeile& z : zeilen)
        if (std::ranges::find(linien, std::pair{z.algorithmus, z.art}) == linien.end())
            linien.emplace_back(z.algorithmus, z.art);
    std::string csv = "Verfahren;Feld;Wert;Exponent;Klasse\n";
    for (const auto& [a, art] : linien)
        for (const Messgroesse g : AlleMessgroessen) {
            csv += std::string(Name(a)) + ';' + std::string(Name(art)) + ';' + std::string(Wertname(g)) + ';';
            // Either branch writes one more semicolon, so a row without a fit still has five
            // fields. Semicolons separate them because the exponent contains a comma.
            if (const auto anpassung = Anpassen(zeilen, a, art, g))
                csv += Exponent_Text(anpassung->Exponent) + ';' + std::string(Kennung(anpassung->klasse));
            else
                csv += ';';
            csv += '\n';
        }
    return csv;
}

} // namespace messreihe
