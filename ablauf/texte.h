#pragma once

#include "sorting/sortierung.h"

#include <optional>
#include <string_view>

// The six algorithms as texts in the notation: what the lesson window shows
// is what runs.
namespace ablauf {

// The text of an algorithm of the table.
std::string_view Text_Zu(sortierung::Algorithmus algorithmus);

// The algorithm of that name ("MinSort"), as the table spells it.
std::optional<sortierung::Algorithmus> Verfahren_Namens(std::string_view name);

} // namespace ablauf
