#pragma once

// How the modes of the command line read their options, and what they say
// when an argument does not fit.

#include <QString>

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

QString Unbekannte_Option(const QString& name);
QString Unerwartetes_Argument(const QString& argument);
QString Fehlender_Wert(const QString& name);

} // namespace optionen
