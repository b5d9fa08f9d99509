#include "app/ausgabe.h"

#include <cstdio>
#include <string>

using namespace Qt::StringLiterals;

void Fehler_Ausgeben(const QString& meldung)
{
    std::fputs(QString(u"ordnarium: "_s + meldung + u'\n').toStdString().c_str(), stderr);
}

bool Ausgeben(std::string_view text)
{
    if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0)
        return true;
    Fehler_Ausgeben(u"Die Standardausgabe konnte nicht geschrieben werden."_s);
    return false;
}
