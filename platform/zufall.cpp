#include "platform/zufall.h"

#include "platform/pruefstand.h"

#include <chrono>
#include <random>

namespace plattform {

namespace {

std::mt19937& Quelle()
{
    static std::mt19937 quelle;
    return quelle;
}

} // namespace

void Randomize()
{
    const auto jetzt = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    RandSeed(static_cast<std::uint64_t>(jetzt));
}

void RandSeed(std::uint64_t startwert)
{
    std::seed_seq saat{static_cast<std::uint32_t>(startwert), static_cast<std::uint32_t>(startwert >> 32)};
    Quelle().seed(saat);
}

void Random_Fuellen(std::span<std::int32_t> ziel, std::uint32_t basis, std::uint32_t bereich)
{
    // A local copy of the generator stays in registers and cache and lets
    // the loop inline; its state goes back afterwards, so the sequence goes
    // on as if each element had been drawn on its own. bereich - 1 wraps to
    // the largest value for 0, so the full range needs no case of its own.
    std::mt19937 quelle = Quelle();
    std::uniform_int_distribution<std::uint32_t> verteilung(0, bereich - 1);
    for (std::int32_t& element : ziel)
        element = static_cast<std::int32_t>(basis + verteilung(quelle));
    Quelle() = quelle;
}

} // namespace plattform
