/*
 * Takes command-line words apart into option names and values and words the German messages for
 * arguments that do not fit.
 */
#include "app/optionen.h"

using namespace Qt::StringLiterals;

namespace optionen {

Wort Zerlegen(std::string_view argument)
{
    // Only the first "=" splits: "--a=b=c" gives "--a" and "b=c". "--a=" gives an empty value,
    // which Wert_Nehmen still takes as given.
    if (const std::size_t gleich = argument.find('='); argument.starts_with("--") && gleich != std::string_view::npos)
        return {argument.substr(0, gleich), argument.substr(gleich + 1)};
    return {argument, std::nullopt};
}

std::optional<std::string_view> Wert_Nehmen(const std::vector<std::string>& argumente, std::size_t& i,
                                            std::optional<std::string_view> wert)
{
    if (wert)
        return wert;
    if (i + 1 >= argumente.size())
        return std::nullopt;
    return argumente[++i];
}

QString Unbekannte_Option(const QString& name)
{
    return u"Unbekannte Option „"_s + name + u"“."_s;
}

QString Unerwartetes_Argument(const QString& argument)
{
    return u"Unerwartetes Argument „"_s + argument + u"“."_s;
}

QString Fehlender_Wert(const QString& name)
{
    return u"Der Option „"_s + name + u"“ fehlt ihr Wert."_s;
}

} // namespace optionen
