#pragma once

// What tests hold fixed in the platform layer. The program itself never
// includes this header.

#include <cstdint>
#include <optional>

namespace plattform {

// Seeds the pseudo-random source with a fixed value, for reproducible fields.
void RandSeed(std::uint64_t startwert);

// Lets tests pretend that only so much memory is left; nullopt asks the
// system again.
void Verfuegbaren_Speicher_Vorgeben(std::optional<std::uint64_t> bytes);

} // namespace plattform
