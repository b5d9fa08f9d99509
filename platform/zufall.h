#pragma once

#include <cstdint>
#include <span>

namespace plattform {

// Seeds the pseudo-random source from the clock.
void Randomize();

// Seeds the pseudo-random source with a fixed value, for reproducible runs.
void RandSeed(std::uint64_t startwert);

// A uniform pseudo-random number from 0 to bereich - 1. A range of 0 stands
// for the full 2^32, which is what a span of all 32-bit values wraps to.
std::uint32_t Random(std::uint32_t bereich);

// Sets every element to basis + Random(bereich), taken modulo 2^32: the same
// sequence as that many calls of Random, drawn in one go.
void Random_Fuellen(std::span<std::int32_t> ziel, std::uint32_t basis, std::uint32_t bereich);

} // namespace plattform
