#pragma once

#include <span>
#include <string>
#include <string_view>

// The examples that come with the program, texts in the notation beside the
// six: each a file data/ablauf/NAME.ablauf, built into the program and
// installed, so that a class can open, change and save it as its own.
namespace ablauf {

struct Beispiel {
    // As lists, the series and its files show it.
    std::string_view Name;
    // The file's name, with .ablauf.
    std::string_view Datei;
    std::string_view Text;
};

// In the order the lists show them, after the six.
std::span<const Beispiel> Beispiele();

// The example of that name as spelt in the table, or nullptr.
const Beispiel* Beispiel_Namens(std::string_view name);

// A text's idea sentence: its comment lines before the first statement, joined
// into one line without the comment marks; empty where it has none.
std::string Idee(std::string_view text);

} // namespace ablauf
