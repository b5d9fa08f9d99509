#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// What a step line has changed against the line before it. Step lines are
// whole numbers in canonical decimal, each followed by one blank, so two
// values are equal exactly when their texts are.
namespace darstellung {

// The characters of one value of a step line, without the blank after it.
struct Wertstelle {
    std::size_t von = 0;
    std::size_t bis = 0;

    bool operator==(const Wertstelle&) const = default;
};

// The values of zeile that differ from the value at the same element number
// in vorher. Both begin at the start of the same element; zeile holds whole
// values, and vorher may end sooner or later than it. A value of zeile that
// vorher no longer has counts as changed. Places count from zeile's start.
std::vector<Wertstelle> Geaenderte_Werte(std::string_view zeile, std::string_view vorher);

// The start of the first value of zeile that differs from the line before,
// or npos when none does: the same as the first of Geaenderte_Werte over
// whole lines, at the speed of a byte comparison.
std::size_t Erste_Aenderung(std::string_view zeile, std::string_view vorher);

// The values a step line lists; anything that is not a number ends it.
std::vector<std::int32_t> Zeilenwerte(std::string_view zeile);

} // namespace darstellung
