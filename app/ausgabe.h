#pragma once

// What the command line writes to the terminal, shared by its modes.

#include <QString>
#include <QStringList>

#include <filesystem>
#include <string_view>

// "ordnarium: " and the message on standard error.
void Fehler_Ausgeben(const QString& meldung);
// The name of a file as a message quotes it: „…“.
QString Dateiname(const std::filesystem::path& pfad);
// The hint that follows every refused command line.
inline constexpr auto Hilfehinweis = u"\nMehr mit „ordnarium --help“.";

// A write to standard output that fails (a full disk, a reader that has gone
// away) is an error, not something to pass over: false, with the message out.
bool Ausgeben(std::string_view text);

// An option whose values are the words of a table, wrapped within 80 columns
// under the column of the descriptions, then nachsatz.
QString Listenoption(const QString& option, const QStringList& woerter, const QString& nachsatz);
