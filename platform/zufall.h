#pragma once

#include <cstdint>

namespace plattform {

// Seeds the pseudo-random source from the clock.
void Randomize();

// Seeds the pseudo-random source with a fixed value, for reproducible runs.
void RandSeed(std::uint64_t startwert);

// A uniform pseudo-random number from 0 to bereich - 1. A range of 0 stands
// for the full 2^32, which is what a span of all 32-bit values wraps to.
std::uint32_t Random(std::uint32_t bereich);

} // namespace plattform
