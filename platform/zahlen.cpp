#include "platform/zahlen.h"

#include "platform/fehler.h"

#include <QLocale>

#include <limits>

using namespace Qt::StringLiterals;

namespace plattform {

namespace {

int Hexziffer(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

} // namespace

std::int32_t StrToInt(const QString& text)
{
    const qsizetype laenge = text.size();
    qsizetype pos = 0;
    while (pos < laenge && text[pos] == u' ')
        ++pos;

    bool negativ = false;
    if (pos < laenge && (text[pos] == u'+' || text[pos] == u'-')) {
        negativ = text[pos] == u'-';
        ++pos;
    }

    bool hex = false;
    if (pos < laenge && (text[pos] == u'$' || text[pos] == u'x' || text[pos] == u'X')) {
        hex = true;
        ++pos;
    } else if (pos + 1 < laenge && text[pos] == u'0' && (text[pos + 1] == u'x' || text[pos + 1] == u'X')) {
        hex = true;
        pos += 2;
    }

    if (pos == laenge)
        throw Konvertierungsfehler(text);

    // The magnitude is gathered in 64 bits and checked after every digit, so
    // arbitrarily long texts of digits cannot overflow it.
    const std::uint64_t grenze = hex ? 0xFFFFFFFFull : (negativ ? 2147483648ull : 2147483647ull);
    const unsigned basis = hex ? 16 : 10;
    std::uint64_t betrag = 0;
    for (; pos < laenge; ++pos) {
        const int ziffer = hex ? Hexziffer(text[pos].unicode())
                               : (text[pos] >= u'0' && text[pos] <= u'9' ? text[pos].unicode() - u'0' : -1);
        if (ziffer < 0)
            throw Konvertierungsfehler(text);
        betrag = betrag * basis + static_cast<unsigned>(ziffer);
        if (betrag > grenze)
            throw Konvertierungsfehler(text);
    }

    // Two's complement on the 32-bit pattern: "-$80000000" and "-2147483648"
    // both give the smallest value, "$FFFFFFFF" gives -1.
    std::uint32_t muster = static_cast<std::uint32_t>(betrag);
    if (negativ)
        muster = 0u - muster;
    return static_cast<std::int32_t>(muster);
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
