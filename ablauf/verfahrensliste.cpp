/*
 * Keeps the list of named algorithm texts and decides which names an own one may take. A table
 * built once from the fixed algorithms and the shipped examples fills each new list, and own
 * entries are appended behind it. Names are compared as code points with case folded; lookup, name
 * check and removal share that comparison, so an own entry cannot differ from another in case
 * alone. Adding runs the name check first and relies on what it has excluded.
 */
#include "ablauf/verfahrensliste.h"

#include "ablauf/beispiele.h"
#include "ablauf/texte.h"

#include <algorithm>
#include <stdexcept>

namespace ablauf {

namespace {

// The code points of a UTF-8 text, or nothing where it is not UTF-8.
std::optional<std::u32string> Zeichen(std::string_view s)
{
    std::u32string zeichen;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t laenge = 0;
        char32_t z = 0;
        if (b < 0x80) {
            laenge = 1;
            z = b;
        } else if ((b & 0xE0) == 0xC0 && b >= 0xC2) {
            laenge = 2;
            z = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            laenge = 3;
            z = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0 && b <= 0xF4) {
            laenge = 4;
            z = b & 0x07;
        } else {
            return std::nullopt;
        }
        // A sequence cut off at the end has to be caught here, before the loop below reads past
        // the text.
        if (i + laenge > s.size())
            return std::nullopt;
        for (std::size_t k = 1; k < laenge; ++k) {
            const auto f = static_cast<unsigned char>(s[i + k]);
            if ((f & 0xC0) != 0x80)
                return std::nullopt;
            z = (z << 6) | (f & 0x3F);
        }
        // The least value each length may carry, which rejects overlong forms: E0 80 80 decodes to
        // 0, below 0x800.
        constexpr char32_t Kleinste[] = {0, 0, 0x80, 0x800, 0x10000};
        if (z < Kleinste[laenge] || z > 0x10FFFF || (z >= 0xD800 && z <= 0xDFFF))
            return std::nullopt;
        zeichen += z;
        i += laenge;
    }
    return zeichen;
}

// Lower case for the letters names are written in: ASCII, the Latin-1
// letters with umlauts and accents, and the capital ß.
char32_t Klein(char32_t z)
{
    // Capitals lie 0x20 below their small letters: Ä is 0xC4, ä is 0xE4. 0xD7 is the
    // multiplication sign and would otherwise become the division sign.
    if ((z >= U'A' && z <= U'Z') || (z >= 0xC0 && z <= 0xDE && z != 0xD7))
        return z + 0x20;
    if (z == 0x1E9E)
        return U'ß';
    return z;
}

} // namespace

bool Gleicher_Name(std::string_view a, std::string_view b)
{
    const auto za = Zeichen(a);
    const auto zb = Zeichen(b);
    // Without code points on both sides the bytes decide, and case counts.
    if (!za || !zb)
        return a == b;
    return std::ranges::equal(*za, *zb, [](char32_t x, char32_t y) { return Klein(x) == Klein(y); });
}

std::span<const Eingebautes> Eingebaute()
{
    static const std::vector<Eingebautes> liste = [] {
        std::vector<Eingebautes> l;
        for (const auto& v : sortierung::Algorithmen)
            l.push_back({v.Name, Herkunft::Eingebaut, v.Kennung, Text_Zu(v.Kennung)});
        for (const Beispiel& b : Beispiele())
            l.push_back({b.Name, Herkunft::Beispiel, std::nullopt, b.Text});
        return l;
    }();
    return liste;
}

const Eingebautes* Eingebautes_Namens(std::string_view name)
{
    for (const Eingebautes& e : Eingebaute())
        if (e.Name == name)
            return &e;
    return nullptr;
}

Verfahrensliste::Verfahrensliste()
{
    for (const Eingebautes& e : Eingebaute())
        eintraege_.push_back({std::string(e.Name), e.Art, e.Kennung, std::string(e.Text)});
}

// The pointer leads into eintraege_, so adding or removing an entry can invalidate it.
const Listeneintrag* Verfahrensliste::Finden(std::string_view name) const
{
    for (const Listeneintrag& e : eintraege_)
        if (Gleicher_Name(e.Name, name))
            return &e;
    return nullptr;
}

std::size_t Verfahrensliste::Eigene() const
{
    return static_cast<std::size_t>(
        std::ranges::count_if(eintraege_, [](const Listeneintrag& e) { return e.Art == Herkunft::Eigen; }));
}

std::optional<std::string> Verfahrensliste::Namensfehler(std::string_view name, bool ersetzen) const
{
    const auto zeichen = Zeichen(name);
    if (!zeichen)
        return "Der Name ist kein gültiges UTF-8.";
    // Holds for the empty name as well as for one of blanks only.
    if (name.find_first_not_of(' ') == std::string_view::npos)
        return "Das Verfahren braucht einen Namen.";
    if (name.find(';') != std::string_view::npos)
        return "Der Name darf kein „;“ enthalten.";
    if (name.find('\t') != std::string_view::npos)
        return "Der Name darf keinen Tabulator enthalten.";
    if (name.find_first_of("\r\n") != std::string_view::npos)
        return "Der Name darf keinen Zeilenumbruch enthalten.";
    // Counts code points: 40 times ä is 80 bytes and still passes.
    if (zeichen->size() > Hoechste_Namenslaenge)
        return "Der Name ist länger als 40 Zeichen.";
    // Fixed entries and examples block the name even with ersetzen.
    if (const Listeneintrag* da = Finden(name); da && !(ersetzen && da->Art == Herkunft::Eigen))
        return "Der Name „" + da->Name + "“ ist schon vergeben.";
    return std::nullopt;
}

const Listeneintrag& Verfahrensliste::Eigenes_Setzen(std::string name, std::string text)
{
    if (const auto fehler = Namensfehler(name, true))
        throw std::invalid_argument(*fehler);
    // Namensfehler has let only an own entry through as a match, so this never overwrites a fixed
    // one. The new spelling replaces the old.
    for (Listeneintrag& e : eintraege_)
        if (Gleicher_Name(e.Name, name)) {
            e.Name = std::move(name);
            e.Text = std::move(text);
            return e;
        }
    // Checked after the replacement, which therefore still works when the list is full.
    if (Eigene() >= Hoechste_Eigene)
        throw std::invalid_argument("Es sind schon 12 eigene Verfahren offen; schließe zuerst eines.");
    return eintraege_.emplace_back(std::move(name), Herkunft::Eigen, std::nullopt, std::move(text));
}

bool Verfahrensliste::Eigenes_Entfernen(std::string_view name)
{
    return std::erase_if(
               eintraege_,
               [&](const Listeneintrag& e) { return e.Art == Herkunft::Eigen && Gleicher_Name(e.Name, name); })
        > 0;
}

} // namespace ablauf
