#pragma once

// How the modes of the command line read their options, and what they say
// when an argument does not fit.

#include <QString>

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace optionen {

// "--name=value" apart into name and value; any other argument whole.
struct Wort {
    std::string_view name;
    std::optional<std::string_view> wert;
};
Wort Zerlegen(std::string_view argument);

// The value given after "=", else the next argument (i then points at it);
// nothing at the end of the line.
std::optional<std::string_view> Wert_Nehmen(const std::vector<std::string>& argumente, std::size_t& i,
                                            std::optional<std::string_view> wert);

// A whole number of type T that is all of s, or nothing.
template <typename T>
std::optional<T> Ganzzahl(std::string_view s)
{
    T wert{};
    const auto [ende, fehler] = std::from_chars(s.data(), s.data() + s.size(), wert);
    if (fehler != std::errc() || ende != s.data() + s.size() || s.empty())
        return std::nullopt;
    return wert;
}

QString Unbekannte_Option(const QString& name);
QString Unerwartetes_Argument(const QString& argument);
QString Fehlender_Wert(const QString& name);

} // namespace optionen
