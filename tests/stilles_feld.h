#pragma once

// A field generated in a trial as one read from a file would be, by a window
// that asks nothing: for the windows that watch the trial without the main
// window.

#include <cstdint>
#include <vector>

namespace versuch {
class Versuch;
}

// Empties the trial first, as the main window's generation begins from the
// empty trial; false where the trial refused the field.
bool Stilles_Feld(versuch::Versuch& versuch, const std::vector<std::int32_t>& werte);
