/*
 * Joins a fixed table of example names with the texts built into the program, at compile time, and
 * hands out the resulting list or one entry by name. The list is constant static data, so the
 * views and pointers into it stay valid for the whole run. Apart from that list, Idee draws one
 * line of description from the comments at the head of any text.
 */
#include "ablauf/beispiele.h"

#include "ablauf/eingebaute_dateien.h"

#include <array>
#include <stdexcept>

namespace ablauf {

namespace {

struct Zeile {
    std::string_view Name;
    std::string_view Datei;
};

constexpr Zeile Tabelle[] = {
    {"MergeSort", "MergeSort.ablauf"},
    {"ShellSort", "ShellSort.ablauf"},
    {"HeapSort", "HeapSort.ablauf"},
    {"BubbleSort mit frühem Ende", "BubbleSort_mit_fruehem_Ende.ablauf"},
};

constexpr std::string_view Text_Der_Datei(std::string_view datei)
{
    for (const Eingebaute_Datei& d : Eingebaute_Dateien)
        if (d.Name == datei)
            return d.Text;
    // Not constant: a row whose file is missing fails to compile.
    throw std::logic_error("no such file in data/ablauf");
}

constexpr auto Liste = [] {
    std::array<Beispiel, std::size(Tabelle)> liste{};
    for (std::size_t i = 0; i < std::size(Tabelle); ++i)
        liste[i] = {Tabelle[i].Name, Tabelle[i].Datei, Text_Der_Datei(Tabelle[i].Datei)};
    return liste;
}();

// The lookup fails for a row without a file; equal counts catch a file without a row, as long as
// no two rows name the same file.
static_assert(std::size(Eingebaute_Dateien) == std::size(Tabelle), "every file in data/ablauf is an example");

std::string_view Ohne_Rand(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    // The carriage return goes too, so that a blank line ended by CR LF becomes empty.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

} // namespace

std::span<const Beispiel> Beispiele()
{
    return Liste;
}

const Beispiel* Beispiel_Namens(std::string_view name)
{
    for (const Beispiel& b : Liste)
        if (b.Name == name)
            return &b;
    return nullptr;
}

std::string Idee(std::string_view text)
{
    // A byte order mark would stand before the first comment mark and end the search at once.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    std::string idee;
    // "# Teilt", "#", "// und mischt", a blank line and "# mehr" give "Teilt und mischt": the bare
    // mark adds nothing, and a blank line after the first words ends the loop.
    while (!text.empty()) {
        const std::size_t ende = text.find('\n');
        const std::string_view zeile = Ohne_Rand(text.substr(0, ende));
        text = ende == std::string_view::npos ? std::string_view{} : text.substr(ende + 1);
        std::string_view kommentar;
        if (zeile.starts_with('#'))
            kommentar = zeile.substr(1);
        else if (zeile.starts_with("//"))
            kommentar = zeile.substr(2);
        else if (zeile.empty() && idee.empty())
            continue;
        else
            break;
        kommentar = Ohne_Rand(kommentar);
        if (kommentar.empty())
            continue;
        if (!idee.empty())
            idee += ' ';
        idee += kommentar;
    }
    return idee;
}

} // namespace ablauf
