#pragma once

#include <cstdint>
#include <optional>

namespace plattform {

// Throws std::bad_alloc when the system cannot hand out that many more bytes.
// Linux grants large allocations it cannot back and kills the process when
// they are touched, so the program asks before it sizes anything large.
void Speicher_Pruefen(std::uint64_t bytes);

// The bytes the system could still hand out: available memory and free swap.
std::uint64_t Verfuegbarer_Speicher();

// Lets tests pretend that only so much memory is left; nullopt asks the
// system again.
void Verfuegbaren_Speicher_Vorgeben(std::optional<std::uint64_t> bytes);

} // namespace plattform
