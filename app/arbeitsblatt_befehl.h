#pragma once

// `ordnarium --arbeitsblatt`: worksheets and their key as PDF files, without
// a window and without a display.

#include "arbeitsblatt/blaetter.h"

#include <QString>

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct Arbeitsblattauftrag {
    arbeitsblatt::Einstellungen einstellungen;
    std::filesystem::path pdf;
    // Empty: the key follows in the same file.
    std::filesystem::path loesungen;
    // A text in the notation for every sheet, in place of --verfahren.
    std::optional<std::string> ablauf;
    bool hilfe = false;
};

// The options after the program name, as the system passed them (file names
// keep their bytes); a German message for the first one that is invalid.
// Without --startwert a fresh one is drawn; every sheet's header shows it.
std::variant<Arbeitsblattauftrag, QString> Arbeitsblatt_Lesen(const std::vector<std::string>& argumente);

// What the help says of the worksheets and their options, after the usage.
QString Arbeitsblatt_Hilfe();

// Makes the sheets and writes their files. The status is 0 when done, 1 when
// a file could not be written at the end, 2 for a choice, a text or an
// output path refused, 3 for an error while the text runs (nothing is
// written then).
int Arbeitsblatt_Ausfuehren(const Arbeitsblattauftrag& auftrag);
