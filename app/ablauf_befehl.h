#pragma once

// `ordnarium --ablauf DATEI --feld "…"` and `--verfahren NAME`: a text in the
// notation run on a field without a window, its counts on standard output;
// `--ablauf-zeigen NAME` prints a built-in text.

#include <QString>

#include <string>
#include <vector>

// The exit status: 0 when done, 1 when standard output could not be
// written, 2 for invalid options, a file refused or a text error, 3 for an
// error while the text runs, 130 after Ctrl+C. On an error nothing is
// written to standard output.
int Ablauf_Ausfuehren(const std::vector<std::string>& argumente);
int Ablauf_Zeigen(const std::vector<std::string>& argumente);

QString Ablauf_Hilfe();
