#pragma once

// `ordnarium --messreihe`: the measurement series without a window, CSV to
// standard output or a file and the plot as a PNG.

#include "series/messreihe.h"
#include "series/tabelle.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <variant>

struct Messreihenauftrag {
    messreihe::Einstellungen einstellungen;
    QString csv; // empty: standard output
    QString bild; // empty: no plot
    messreihe::Messgroesse wert = messreihe::Messgroesse::Zuweisungen;
    messreihe::Feldart bildfeld = messreihe::Feldart::Zufaellig;
    QSize bildgroesse{960, 600};
    qreal skalierung = 1;
    bool hilfe = false;
};

// True when the command line asks for the series or for help rather than for
// the window.
bool Messreihe_Verlangt(int argc, char* argv[]);

// The options after the program name; a German message for the first one
// that is invalid.
std::variant<Messreihenauftrag, QString> Messreihe_Lesen(const QStringList& argumente);

QString Messreihe_Hilfe();

// Runs the series as the command line asks and returns the exit status:
// 0 when done, 2 for invalid options (nothing is written then), 1 when a
// file cannot be written at the end, 130 after Ctrl+C, once the rows done so
// far are written.
int Messreihe_Ausfuehren(int argc, char* argv[]);
