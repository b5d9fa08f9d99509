#include "platform/zahlen.h"

#include "platform/fehler.h"

#include <QLocale>

#include <limits>
#include <string_view>

using namespace Qt::StringLiterals;

namespace plattform {

namespace {

template <typename Zeichen>
int Hexziffer(Zeichen c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The grammar on UTF-16 units and on UTF-8 bytes alike: no unit or byte
// outside ASCII is a digit, a sign or a blank in either.
template <typename Zeichen>
std::optional<std::int32_t> Lesen(std::basic_string_view<Zeichen> text)
{
    const std::size_t laenge = text.size();
    std::size_t pos = 0;
    while (pos < laenge && text[pos] == ' ')
        ++pos;

    bool negativ = false;
    if (pos < laenge && (text[pos] == '+' || text[pos] == '-')) {
        negativ = text[pos] == '-';
        ++pos;
    }

    bool hex = false;
    if (pos < laenge && (text[pos] == '$' || text[pos] == 'x' || text[pos] == 'X')) {
        hex = true;
        ++pos;
    } else if (pos + 1 < laenge && text[pos] == '0' && (text[pos + 1] == 'x' || text[pos + 1] == 'X')) {
        hex = true;
        pos += 2;
    }

    if (pos == laenge)
        return std::nullopt;

    // The magnitude is gathered in 64 bits and checked after every digit, so
    // arbitrarily long texts of digits cannot overflow it.
    const std::uint64_t grenze = hex ? 0xFFFFFFFFull : (negativ ? 2147483648ull : 2147483647ull);
    const unsigned basis = hex ? 16 : 10;
    std::uint64_t betrag = 0;
    for (; pos < laenge; ++pos) {
        const Zeichen c = text[pos];
        const int ziffer = hex ? Hexziffer(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
        if (ziffer < 0)
            return std::nullopt;
        betrag = betrag * basis + static_cast<unsigned>(ziffer);
        if (betrag > grenze)
            return std::nullopt;
    }

    // Two's complement on the 32-bit pattern: "-$80000000" and "-2147483648"
    // both give the smallest value, "$FFFFFFFF" gives -1.
    std::uint32_t muster = static_cast<std::uint32_t>(betrag);
    if (negativ)
        muster = 0u - muster;
    return static_cast<std::int32_t>(muster);
}

} // namespace

std::int32_t StrToInt(const QString& text)
{
    const std::optional<std::int32_t> wert = Lesen(
        std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())));
    if (!wert)
        throw Konvertierungsfehler(text);
    return *wert;
}

std::optional<std::int32_t> Zahl_Lesen(std::string_view utf8)
{
    return Lesen(utf8);
}

QString IntToStr(std::int64_t wert)
{
    return QString::number(wert);
}

QString FloatToStrF(double wert, int nachkommastellen)
{
    // Digits 0 to 9 and a plain minus in every locale, as IntToStr writes
    // them; only the decimal separator is the user's.
    QString text = QString::number(wert, 'f', nachkommastellen);
    const qsizetype punkt = text.indexOf(u'.');
    if (punkt >= 0)
        text.replace(punkt, 1, QLocale().decimalPoint());
    return text;
}

} // namespace plattform
