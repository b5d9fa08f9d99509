/*
 * Writes the command line's messages to standard error and its results to standard output, and
 * wraps word lists for the help.
 */
#include "app/ausgabe.h"

#include "platform/ausgabedatei.h"

#include <QStringList>

#include <cstdio>
#include <string>

using namespace Qt::StringLiterals;

void Fehler_Ausgeben(const QString& meldung)
{
    std::fputs(QString(u"ordnarium: "_s + meldung + u'\n').toStdString().c_str(), stderr);
}

QString Dateiname(const std::filesystem::path& pfad)
{
    return u"„"_s + plattform::Anzeigename(pfad) + u"“"_s;
}

bool Ausgeben(std::string_view text)
{
    // fwrite may only fill the buffer; the flush brings a failing write to light while it can
    // still change the result.
    if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0)
        return true;
    Fehler_Ausgeben(u"Die Standardausgabe konnte nicht geschrieben werden."_s);
    return false;
}

// An option whose values are the words of a table, wrapped within 80
// columns under the column of the descriptions.
QString Listenoption(const QString& option, const QStringList& woerter, const QString& nachsatz)
{
    constexpr qsizetype Spalte = 25;
    constexpr qsizetype Breite = 80;
    QString text = option.leftJustified(Spalte);
    qsizetype zeile = text.size();
    for (qsizetype i = 0; i < woerter.size(); ++i) {
        const QString wort = woerter[i] + (i + 1 < woerter.size() ? u","_s : u""_s);
        // Counts the blank and the comma too: at column 70 "tabelle," reaches 79 and stays, at
        // column 72 it would reach 81 and moves down.
        if (i > 0 && zeile + 1 + wort.size() > Breite) {
            text += u'\n' + QString(Spalte, u' ');
            zeile = Spalte;
        } else if (i > 0) {
            text += u' ';
            ++zeile;
        }
        text += wort;
        zeile += wort.size();
    }
    return text + nachsatz;
}
