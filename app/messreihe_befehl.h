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
    std::filesystem::path wachstum; // empty: no fits
    bool formeln = false; // the exact counts drawn into the plot
    // Texts in the notation, measured after the algorithms of --algorithmen.
    std::vector<std::string> ablauf;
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

// What the help says of the series and its options, after the usage.
QString Messreihe_Hilfe();

// Runs the series and writes its files. The status is 0 when done, 1 when a
// file or standard output could not be written at the end, 2 for an output
// path or a text refused (nothing is written then), 3 when a text failed
// while it ran (its rows end there, the others are written), 130 after
// Ctrl+C, once the rows done so far are written.
int Messreihe_Ausfuehren(const Messreihenauftrag& auftrag);
