/*
 * Keeps one row per goal in a list that lives as long as the program and prints the rows as a
 * table. Eintragen and Uebersprungen both build a row and pass it to Setzen, which replaces the
 * row of the same goal or appends one. Callers add the reference and the bounds to the returned
 * row, and Ausgeben judges the rows only while printing, so it has to run last.
 */
#include "bench/zusammenfassung.h"

#include <cstdio>
#include <deque>

namespace zusammenfassung {

namespace {

struct Eintrag {
    Ergebnis ergebnis;
    std::string uebersprungen;
};

// A deque, because appending leaves references to earlier rows valid, and Eintragen hands such
// references out.
std::deque<Eintrag>& Eintraege()
{
    static std::deque<Eintrag> eintraege;
    return eintraege;
}

Ergebnis& Setzen(Eintrag eintrag)
{
    for (Eintrag& e : Eintraege()) {
        if (e.ergebnis.ziel == eintrag.ergebnis.ziel) {
            // Replaces the whole row, so earlier bounds, reference and skip reason are gone, while
            // its place in the table stays.
            e = std::move(eintrag);
            return e.ergebnis;
        }
    }
    return Eintraege().emplace_back(std::move(eintrag)).ergebnis;
}

} // namespace

Ergebnis& Eintragen(std::string ziel, double wert, std::string einheit)
{
    Ergebnis e;
    e.ziel = std::move(ziel);
    e.wert = wert;
    e.einheit = std::move(einheit);
    return Setzen({std::move(e), {}});
}

void Uebersprungen(const std::string& ziel, const std::string& grund)
{
    Ergebnis e;
    e.ziel = ziel;
    Setzen({std::move(e), grund});
}

void Ausgeben()
{
    int verfehlt = 0;
    std::printf("\n%-44s %12s %-6s %12s  %-28s %9s  %-12s %s\n", "Ziel", "gemessen", "", "Referenz", "(Referenz)",
                "Verh.", "Grenze", "");
    for (const Eintrag& e : Eintraege()) {
        const Ergebnis& r = e.ergebnis;
        if (!e.uebersprungen.empty()) {
            std::printf("%-44s übersprungen: %s\n", r.ziel.c_str(), e.uebersprungen.c_str());
            continue;
        }
        char referenz[32] = "";
        char verhaeltnis[32] = "";
        if (r.referenz) {
            std::snprintf(referenz, sizeof referenz, "%.4g", *r.referenz);
            std::snprintf(verhaeltnis, sizeof verhaeltnis, "%.3fx", r.wert / *r.referenz);
        }
        char grenze[48] = "";
        bool erreicht = true;
        if (r.hoechstensVerhaeltnis) {
            std::snprintf(grenze, sizeof grenze, "<= %.2fx", *r.hoechstensVerhaeltnis);
            // A ratio bound without a reference counts as missed. A bound of 1.5 with a reference
            // of 10 allows values up to 15.
            erreicht = erreicht && r.referenz && r.wert <= *r.hoechstensVerhaeltnis * *r.referenz;
        }
        if (r.hoechstens) {
            // Appends to what is already there: after "<= 1.50x" n is 8, and the next bound
            // follows behind a comma.
            const std::size_t n = std::char_traits<char>::length(grenze);
            std::snprintf(grenze + n, sizeof grenze - n, "%s<= %.4g", n ? ", " : "", *r.hoechstens);
            erreicht = erreicht && r.wert <= *r.hoechstens;
        }
        if (r.mindestens) {
            const std::size_t n = std::char_traits<char>::length(grenze);
            std::snprintf(grenze + n, sizeof grenze - n, "%s>= %.4g", n ? ", " : "", *r.mindestens);
            erreicht = erreicht && r.wert >= *r.mindestens;
        }
        // An upper bound alone is also quoted as the share of it used.
        if (!r.referenz && r.hoechstens && *r.hoechstens > 0)
            std::snprintf(verhaeltnis, sizeof verhaeltnis, "%.2f/Gr.", r.wert / *r.hoechstens);
        if (!erreicht)
            ++verfehlt;
        std::printf("%-44s %12.4g %-6s %12s  %-28s %9s  %-12s %s\n", r.ziel.c_str(), r.wert, r.einheit.c_str(),
                    referenz, r.referenzname.c_str(), verhaeltnis, grenze, erreicht ? "erreicht" : "VERFEHLT");
    }
    // The total includes skipped rows, which do not count as missed.
    std::printf("\n%d von %zu Zielen verfehlt\n", verfehlt, Eintraege().size());
}

} // namespace zusammenfassung
