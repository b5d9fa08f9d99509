// Feeds arbitrary text to StrToInt and compares it with a second, deliberately
// different reading of the same grammar: the digits are compared as text
// against the limits instead of being accumulated, so an overflow or an
// off-by-one at a limit in either shows up as a disagreement.

#include "platform/fehler.h"
#include "platform/zahlen.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

using namespace Qt::StringLiterals;

namespace {

// Accepts the ASCII digits only; digits of other scripts are rejected.
bool Dezimalziffer(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool Hexziffer(char16_t c)
{
    return Dezimalziffer(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Expects hex digits only, and no more than eight, which fill the 32 bits exactly. Setting bit
// 0x20 folds upper case into lower, so 'B' (0x42) becomes 'b' and gives 11; "FF" gives 15 * 16 +
// 15 = 255.
std::uint32_t Hexwert(std::u16string_view ziffern)
{
    std::uint32_t wert = 0;
    for (const char16_t c : ziffern) {
        const unsigned z = Dezimalziffer(c) ? unsigned(c - u'0') : unsigned((c | 0x20) - u'a' + 10);
        wert = wert * 16 + z;
    }
    return wert;
}

// The caller has already held the text to at most 2147483648, which fits the unsigned type.
std::uint32_t Dezimalwert(std::u16string_view ziffern)
{
    std::uint32_t wert = 0;
    for (const char16_t c : ziffern)
        wert = wert * 10 + unsigned(c - u'0');
    return wert;
}

// Optional blanks, optional sign, then "$", "x", "X", "0x" or "0X" and up to
// eight significant hex digits, or decimal digits up to the signed limit.
std::optional<std::int32_t> Referenz(std::u16string_view text)
{
    // Only leading spaces are dropped; a trailing one fails the digit check further down.
    const std::size_t anfang = text.find_first_not_of(u' ');
    if (anfang == std::u16string_view::npos)
        return std::nullopt;
    text.remove_prefix(anfang);

    bool negativ = false;
    if (text.starts_with(u'+') || text.starts_with(u'-')) {
        negativ = text.front() == u'-';
        text.remove_prefix(1);
    }

    bool hex = true;
    // The prefix is read after the sign, so "-$10" is -16.
    if (text.starts_with(u"0x") || text.starts_with(u"0X"))
        text.remove_prefix(2);
    else if (text.starts_with(u'$') || text.starts_with(u'x') || text.starts_with(u'X'))
        text.remove_prefix(1);
    else
        hex = false;

    // Catches a sign or a prefix with nothing behind it, such as "-" or "0x".
    if (text.empty())
        return std::nullopt;
    for (const char16_t c : text)
        if (hex ? !Hexziffer(c) : !Dezimalziffer(c))
            return std::nullopt;

    // Leading zeros must not count towards the length limits. A text of zeros only leaves an empty
    // view, which both conversions turn into 0.
    const std::size_t erste = text.find_first_not_of(u'0');
    const std::u16string_view signifikant =
        erste == std::u16string_view::npos ? std::u16string_view() : text.substr(erste);

    std::uint32_t betrag = 0;
    if (hex) {
        if (signifikant.size() > 8)
            return std::nullopt;
        betrag = Hexwert(signifikant);
    } else {
        // The negative range reaches one further. At equal length, comparing digits as text gives
        // the same order as comparing numbers, so the limit is tested before anything is
        // accumulated.
        const std::u16string_view grenze = negativ ? u"2147483648" : u"2147483647";
        if (signifikant.size() > grenze.size() || (signifikant.size() == grenze.size() && signifikant > grenze))
            return std::nullopt;
        betrag = Dezimalwert(signifikant);
    }
    // Negating in unsigned arithmetic wraps instead of overflowing: 2147483648 keeps its bit
    // pattern and becomes the smallest int32. Hex digits are taken as a pattern too, so
    // "$FFFFFFFF" is -1.
    const std::uint32_t muster = negativ ? 0u - betrag : betrag;
    return static_cast<std::int32_t>(muster);
}

// abort() ends the process, which the fuzzer records as a failure for the current input.
[[noreturn]] void Abweichung(const QString& text, const char* was)
{
    std::fprintf(stderr, "StrToInt(\"%s\"): %s\n", text.toUtf8().constData(), was);
    std::abort();
}

void Pruefe_Grammatik(const QString& text)
{
    // The size is passed along because the text may contain zero characters. The view is valid
    // only as long as text is.
    const std::u16string_view einheiten(reinterpret_cast<const char16_t*>(text.utf16()),
                                        static_cast<std::size_t>(text.size()));
    const std::optional<std::int32_t> erwartet = Referenz(einheiten);
    // Both readings must agree: the same value, or a rejection with exactly the expected message.
    // Abweichung does not return, so erwartet holds a value wherever it is dereferenced.
    try {
        const std::int32_t wert = plattform::StrToInt(text);
        if (!erwartet)
            Abweichung(text, "accepted a text the grammar rejects");
        if (wert != *erwartet) {
            std::fprintf(stderr, "got %d, expected %d\n", wert, *erwartet);
            Abweichung(text, "wrong value");
        }
    } catch (const plattform::Konvertierungsfehler& e) {
        if (erwartet)
            Abweichung(text, "rejected a whole number");
        if (e.Meldung() != u"'"_s + text + u"' ist kein gültiger Integerwert"_s)
            Abweichung(text, "message does not quote the text");
    }
}

void Pruefe_Rundreise(const std::uint8_t* daten, std::size_t groesse)
{
    std::int64_t lang = 0;
    // Takes at most eight bytes; shorter input leaves the rest of the number zero.
    std::memcpy(&lang, daten, std::min(groesse, sizeof lang));
    const QString text = plattform::IntToStr(lang);
    if (text.toStdString() != std::to_string(lang))
        Abweichung(text, "IntToStr differs from the decimal form");

    // Keeps the low 32 bits, so negative values turn up as well: 4294967295 becomes -1.
    const auto kurz = static_cast<std::int32_t>(lang);
    if (plattform::StrToInt(plattform::IntToStr(kurz)) != kurz)
        Abweichung(plattform::IntToStr(kurz), "round trip through IntToStr lost the value");
}

} // namespace

// Runs both checks on the same bytes, once as UTF-8 text and once as a number. A disagreement
// aborts, so returning means that none was found.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    Pruefe_Grammatik(QString::fromUtf8(reinterpret_cast<const char*>(daten), static_cast<qsizetype>(groesse)));
    Pruefe_Rundreise(daten, groesse);
    return 0;
}
