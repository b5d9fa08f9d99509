#pragma once

// `ordnarium --ablauf DATEI --feld "…"` and `--verfahren NAME`: a text in the
// notation run on a field without a window, its counts on standard output;
// `--ablauf-zeigen NAME` prints a built-in text.

#include "ablauf/ablauf.h"

#include <QString>

#include <string>
#include <variant>
#include <vector>

// The exit status: 0 when done, 1 when standard output could not be
// written, 2 for invalid options, a file refused or a text error, 3 for an
// error while the text runs, 130 after Ctrl+C. On an error nothing is
// written to standard output.
int Ablauf_Ausfuehren(const std::vector<std::string>& argumente);
int Ablauf_Zeigen(const std::vector<std::string>& argumente);

QString Ablauf_Hilfe();

// What the modes that take a text from a file share: the file as the
// notation takes it (UTF-8, at most 1 MiB) or why not, the name it gives an
// algorithm (the file's name without .ablauf), and its errors on standard
// error as "DATEI:3:12: …" in the text and "DATEI:4: …" while it runs.
std::variant<std::string, QString> Ablaufdatei_Lesen(const std::string& pfad);
std::string Ablaufname(const std::string& pfad);
void Textfehler_Ausgeben(const std::string& pfad, const ablauf::Textfehler& f);
void Laufzeitfehler_Ausgeben(const std::string& pfad, const ablauf::Laufzeitfehler& f);
