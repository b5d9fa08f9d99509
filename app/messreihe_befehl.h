#pragma once

// `ordnarium --messreihe`: the measurement series without a window, CSV to
// standard output or a file and the plot as a PNG.

#include "series/messreihe.h"
#include "series/tabelle.h"

#include <QSize>
#include <QString>

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct Messreihenauftrag {
    messreihe::Einstellungen einstellungen;
    std::filesystem::path csv; // empty: standard output
    std::filesystem::path bild; // empty: no plot
    messreihe::Messgroesse wert = messreihe::Messgroesse::Zuweisungen;
    messreihe::Feldart bildfeld = messreihe::Feldart::Zufaellig;
    QSize bildgroesse{960, 600};
    qreal skalierung = 1;
    bool hilfe = false;
    bool version = false;
};

// The options after the program name, as the system passed them (file names
// keep their bytes); a German message for the first one that is invalid.
std::variant<Messreihenauftrag, QString> Messreihe_Lesen(const std::vector<std::string>& argumente);

QString Messreihe_Hilfe();
// "Ordnarium 1.6".
QString Versionstext();

// What the command line asks for, decided before anything of Qt is started:
// the exit status of the help, the version or the series, which need no
// display, or nothing when the window is to start. The status is 0 when done,
// 1 when a file or standard output could not be written at the end, 2 for
// invalid options or an output path refused (nothing is written then), 130
// after Ctrl+C, once the rows done so far are written.
std::optional<int> Befehlszeile_Ausfuehren(int argc, char* argv[]);

// The window's command line, once QApplication has taken Qt's own options
// (-platform, -style, -geometry and the like) out of it: nothing, or one
// file to start with, its name as the system passed it ("--" before a name
// that begins with "-"). Anything else is an error on standard error and the
// exit status 2.
std::variant<std::optional<std::filesystem::path>, int> Fensterstart(int argc, char* argv[]);
