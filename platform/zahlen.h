#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <string_view>

namespace plattform {

// Reads a whole number: optional leading blanks, an optional sign, then
// decimal digits within the 32-bit signed range or hexadecimal digits after
// "$", "x", "X", "0x" or "0X" up to FFFFFFFF, taken as a 32-bit pattern.
// Nothing may follow. Anything else throws Konvertierungsfehler.
std::int32_t StrToInt(const QString& text);
// The same grammar on UTF-8 text, without an exception: nothing for a text
// that StrToInt would refuse.
std::optional<std::int32_t> Zahl_Lesen(std::string_view utf8);

// Decimal text with a leading "-" for negative numbers.
QString IntToStr(std::int64_t wert);

// Fixed-point text with the given number of decimals, the decimal separator
// of the user's locale, the digits 0 to 9 and no digit grouping ("0,02" under
// German settings).
QString FloatToStrF(double wert, int nachkommastellen);

} // namespace plattform
