#pragma once

// The race's processor load is measured in a process of its own on the real
// X display, so that the figure is the whole process's and nothing else's.
namespace wettlaufmessung {

inline constexpr const char* Schalter = "--wettlauf-last";

// The child: both windows by turns, then one line "Rennen … Schlicht …
// Takte …" on stdout.
int Messen(int argc, char* argv[]);

} // namespace wettlaufmessung
