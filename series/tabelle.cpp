/*
 * Turns measured rows into text and figures. One function gives the plain text of a cell, and the
 * CSV is built by running it over the columns in enumeration order below a header of column names.
 * The plotted quantities borrow those same column names, so a choice of figure and its column read
 * alike. Nothing here keeps state between calls.
 */
#include "series/tabelle.h"

#include "platform/dauer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace messreihe {

std::string_view Spaltenname(Spalte spalte)
{
    switch (spalte) {
    case Spalte::Algorithmus:
        return "Algorithmus";
    case Spalte::Feld:
        return "Feld";
    case Spalte::Groesse:
        return "Größe";
    case Spalte::Zuweisungen:
        return "Zuweisungen";
    case Spalte::Vertauschungen:
        return "Vertauschungen";
    case Spalte::Vergleiche:
        return "Vergleiche";
    case Spalte::Zeit:
        return "Zeit in ms";
    case Spalte::Hinweis:
        return "Hinweis";
    }
    return {};
}

std::string Zelle(const Zeile& zeile, Spalte spalte)
{
    switch (spalte) {
    case Spalte::Algorithmus:
        return std::string(Name(zeile.algorithmus));
    case Spalte::Feld:
        return std::string(Name(zeile.art));
    case Spalte::Groesse:
        return std::to_string(zeile.Groesse);
    case Spalte::Zuweisungen:
        // Empty rather than 0, so that a row not run differs from one that was run and counted
        // nothing.
        return zeile.Gemessen ? std::to_string(zeile.Zaehlungen.Zuweisungen) : std::string();
    case Spalte::Vertauschungen:
        return zeile.Gemessen ? std::to_string(zeile.Zaehlungen.Vertauschungen) : std::string();
    case Spalte::Vergleiche:
        return zeile.Gemessen ? std::to_string(zeile.Zaehlungen.Vergleiche) : std::string();
    case Spalte::Hinweis:
        // Depends on the algorithm alone, so skipped and failed rows carry the note too.
        return zeile.algorithmus.Interpretiert() ? std::string(Interpretiert) : std::string();
    case Spalte::Zeit: {
        if (zeile.Fehler)
            return std::string(Fehlgeschlagen);
        if (!zeile.Gemessen)
            return std::string(Uebersprungen);
        // to_chars ignores the locale, so the text is the same everywhere.
        char puffer[64];
        const auto ende =
            std::to_chars(puffer, puffer + sizeof puffer, zeile.Millisekunden, std::chars_format::fixed, 4);
        // to_chars writes no terminating zero, so the end pointer sets the length. 12.5 is written
        // as 12.5000 and becomes 12,5000 below.
        std::string text(puffer, ende.ptr);
        if (const auto punkt = text.find('.'); punkt != std::string::npos)
            text[punkt] = ',';
        return text;
    }
    }
    return {};
}

std::string Csv(std::span<const Zeile> zeilen)
{
    std::string csv;
    // Header and data rows share this loop, which keeps their columns aligned. Empty cells keep
    // their separators: a skipped row of size 100 has four semicolons between 100 and its time
    // text.
    const auto zeile = [&](auto&& zelle) {
        for (int s = 0; s < Spaltenzahl; ++s) {
            if (s > 0)
                csv += ';';
            csv += zelle(static_cast<Spalte>(s));
        }
        csv += '\n';
    };
    zeile([](Spalte s) { return std::string(Spaltenname(s)); });
    for (const Zeile& z : zeilen)
        zeile([&](Spalte s) { return Zelle(z, s); });
    return csv;
}

std::string Dauer(double sekunden)
{
    // Negated so that NaN, for which every comparison is false, also ends here along with negative
    // spans.
    if (!(sekunden >= 1))
        return "unter 1 s";
    // The cap keeps llround within range even for infinity. Rounding comes before the split, so
    // 59.6 counts as 60 seconds and carries into the minutes.
    const auto [h, m, s] = plattform::Zerlegen(static_cast<long long>(std::llround(std::min(sekunden, 1e9))));
    char text[64];
    if (h > 0)
        std::snprintf(text, sizeof text, "etwa %lld h %02lld min %02lld s", h, m, s);
    else if (m > 0)
        std::snprintf(text, sizeof text, "etwa %lld min %02lld s", m, s);
    else
        std::snprintf(text, sizeof text, "etwa %lld s", s);
    return text;
}

std::string_view Name(Messgroesse groesse)
{
    switch (groesse) {
    case Messgroesse::Zuweisungen:
        return Spaltenname(Spalte::Zuweisungen);
    case Messgroesse::Vertauschungen:
        return Spaltenname(Spalte::Vertauschungen);
    case Messgroesse::Vergleiche:
        return Spaltenname(Spalte::Vergleiche);
    case Messgroesse::Zeit:
        return Spaltenname(Spalte::Zeit);
    }
    return {};
}

std::optional<Messgroesse> Messgroesse_Lesen(std::string_view name)
{
    // The column is called "Zeit in ms", so the short form needs its own test; the loop below
    // still accepts the full name.
    if (Namensgleich(name, "zeit"))
        return Messgroesse::Zeit;
    for (const Messgroesse g : AlleMessgroessen)
        if (Namensgleich(name, Name(g)))
            return g;
    return std::nullopt;
}

// Does not look at whether the row was run; callers must leave out the others themselves, or their
// stored figures pass for measurements.
double Wert(const Zeile& zeile, Messgroesse groesse)
{
    switch (groesse) {
    case Messgroesse::Zuweisungen:
        return static_cast<double>(zeile.Zaehlungen.Zuweisungen);
    case Messgroesse::Vertauschungen:
        return static_cast<double>(zeile.Zaehlungen.Vertauschungen);
    case Messgroesse::Vergleiche:
        return static_cast<double>(zeile.Zaehlungen.Vergleiche);
    case Messgroesse::Zeit:
        return zeile.Millisekunden;
    }
    return 0;
}

} // namespace messreihe
