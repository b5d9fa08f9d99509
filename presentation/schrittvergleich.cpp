/*
 * Compares two step lines as text and reads a line back into numbers. Geaenderte_Werte walks both
 * lines value by value, while Erste_Aenderung compares bytes and then steps back to the start of
 * the value. Nothing is kept between calls.
 */
#include "presentation/schrittvergleich.h"

#include <algorithm>
#include <charconv>

namespace darstellung {

std::vector<Wertstelle> Geaenderte_Werte(std::string_view zeile, std::string_view vorher)
{
    std::vector<Wertstelle> geaendert;
    std::size_t z = 0;
    std::size_t v = 0;
    while (z < zeile.size()) {
        const std::size_t zEnde = std::min(zeile.find(' ', z), zeile.size());
        const std::string_view wert = zeile.substr(z, zEnde - z);
        std::string_view alt;
        if (v < vorher.size()) {
            const std::size_t vEnde = std::min(vorher.find(' ', v), vorher.size());
            alt = vorher.substr(v, vEnde - v);
            // Past the last value this exceeds the size, so the check above must come before
            // substr, which would throw.
            v = vEnde + 1;
        }
        // A value that the line before lacks is new, even where it is empty.
        if (alt.empty() || wert != alt)
            geaendert.push_back({z, zEnde});
        z = zEnde + 1;
    }
    return geaendert;
}

std::size_t Erste_Aenderung(std::string_view zeile, std::string_view vorher)
{
    const std::size_t gemeinsam = std::min(zeile.size(), vorher.size());
    const auto [abweichung, _] =
        std::mismatch(zeile.begin(), zeile.begin() + static_cast<std::ptrdiff_t>(gemeinsam), vorher.begin());
    const auto stelle = static_cast<std::size_t>(abweichung - zeile.begin());
    // Also true of an empty line and of one that the line before merely continues.
    if (stelle == zeile.size())
        return std::string_view::npos;
    // The texts agree up to here, so the value that differs starts after the
    // last blank they share.
    if (stelle == 0)
        return 0;
    // "12 75 " against "12 79 " differs at 4; the search from 3 finds the blank at 2, giving 3.
    const std::size_t blank = zeile.rfind(' ', stelle - 1);
    return blank == std::string_view::npos ? 0 : blank + 1;
}

std::vector<std::int32_t> Zeilenwerte(std::string_view zeile)
{
    std::vector<std::int32_t> werte;
    werte.reserve(static_cast<std::size_t>(std::count(zeile.begin(), zeile.end(), ' ')));
    const char* stelle = zeile.data();
    const char* const ende = zeile.data() + zeile.size();
    while (stelle < ende) {
        std::int32_t wert = 0;
        const auto [weiter, fehler] = std::from_chars(stelle, ende, wert);
        // A number too large for 32 bits ends the list too; the values before it are kept.
        if (fehler != std::errc())
            break;
        werte.push_back(wert);
        stelle = weiter;
        if (stelle < ende && *stelle == ' ')
            ++stelle;
    }
    return werte;
}

} // namespace darstellung
