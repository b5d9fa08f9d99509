#pragma once

#include <cstdint>
#include <span>

namespace plattform {

// Seeds the pseudo-random source from the clock.
void Randomize();

// Sets every element to basis + a uniform pseudo-random number from 0 to
// bereich - 1, taken modulo 2^32. A range of 0 stands for the full 2^32,
// which is what a span of all 32-bit values wraps to. The sequence goes on
// from call to call: two calls give what one call over both parts gives.
void Random_Fuellen(std::span<std::int32_t> ziel, std::uint32_t basis, std::uint32_t bereich);

} // namespace plattform
