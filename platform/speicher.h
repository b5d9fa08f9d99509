#pragma once

#include <cstdint>
#include <optional>

namespace plattform {

// Throws std::bad_alloc when the system cannot hand out that many more bytes.
// Linux grants large allocations it cannot back and kills the process when
// they are touched, and under an address-space limit an allocation deep in
// the toolkit fails where nothing can catch it, so the program asks before
// it sizes anything large.
void Speicher_Pruefen(std::uint64_t bytes);

// The bytes the process could still take: the lower of what the system has
// free (available memory and free swap) and what the address-space limit
// leaves, less a reserve that keeps the window itself working.
std::uint64_t Verfuegbarer_Speicher();

// The room under the address-space limit (RLIMIT_AS) and the data limit
// (RLIMIT_DATA), the smaller where both are set, or nullopt when the process
// has neither.
std::optional<std::uint64_t> Adressraum_Frei();

} // namespace plattform
