#pragma once

#include "sorting/sortierung.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

// The six algorithms as texts in the notation: what the lesson window shows
// is what runs.
namespace ablauf {

// The text of an algorithm of the table.
std::string_view Text_Zu(sortierung::Algorithmus algorithmus);

// A text's idea: its first comment lines, as one sentence; empty where it
// begins with no comment.
std::string Idee_Von(std::span<const std::string> zeilen);

// The algorithm of that name ("MinSort"), as the table spells it.
std::optional<sortierung::Algorithmus> Verfahren_Namens(std::string_view name);

} // namespace ablauf
