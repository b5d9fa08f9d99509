#pragma once

// The command line, read before anything of Qt is started: the modes that
// need no display run and end here, and the window gets only what is its own.
// Qt never sees an argument the program has not checked, so "--" protects a
// name from it too.

#include <QString>

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct Fensterauftrag {
    // The program's name, then Qt's own options (-platform, -style, -reverse
    // and the like) as QApplication reads them.
    std::vector<std::string> qt;
    // The file to start with, its name as the system passed it.
    std::optional<std::filesystem::path> datei;

    // QApplication's argv: pointers into qt, ended by a null pointer; valid
    // as long as this object is.
    std::vector<char*> Qt_Argumente();
};

// The window's command line, the arguments after the program's name: Qt's
// options anywhere before "--", at most one file name, also after "--".
// A German message for the first argument that is invalid.
std::variant<Fensterauftrag, QString> Fenster_Lesen(const std::vector<std::string>& argumente);

// The name of the mode that the arguments choose ("--messreihe", "--help",
// "--version"), or nothing for the window.
std::optional<std::string> Modus_Waehlen(const std::vector<std::string>& argumente);

// Every mode's line of usage, then what each says of itself.
QString Hilfe();
// "Ordnarium 1.6".
QString Versionstext();

// What the command line asks for: the exit status of a mode that needs no
// display, which has run, or of arguments refused (2, with the message on
// standard error); otherwise what the window is to start with.
std::variant<int, Fensterauftrag> Befehlszeile_Ausfuehren(int argc, char* argv[]);
