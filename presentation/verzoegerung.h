#pragma once

#include <cstdint>

// Waits the given number of milliseconds while the window keeps handling its
// input; sleeps between events. Returns at once for 0 or less, when the
// application is shutting down, or when the waits are ended.
void Verzoegerung_Abwarten(std::int32_t Millisekunden);

namespace darstellung {

// Ends every wait in progress as soon as control returns to it, as for a run
// that was reset or a window that is closing.
void Wartezeiten_Beenden();

} // namespace darstellung
