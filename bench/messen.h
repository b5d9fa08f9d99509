#pragma once

// What the benchmarks share to make their fields and read their clocks.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace messen {

using Uhr = std::chrono::steady_clock;

double Ms_Seit(Uhr::time_point start);

// The same n values over the whole range of int32 in every run.
std::vector<std::int32_t> Zufallsfeld(std::size_t n);
// n, n-1, …, 1.
std::vector<std::int32_t> Absteigend(std::size_t n);

// Records in slices of je events, as a window does between its own events;
// the longest slice so far in laengste.
template <typename Aufzeichnung>
void In_Scheiben(Aufzeichnung& a, std::size_t je, double& laengste)
{
    for (;;) {
        const auto scheibe = Uhr::now();
        const bool fertig = a.Weiter(je);
        laengste = std::max(laengste, Ms_Seit(scheibe));
        if (fertig)
            return;
    }
}

struct Bestzeiten {
    double lauf = 1e300;
    double referenz = 1e300;
};

// Times a run and its reference in every iteration, in alternating order,
// since which of two goes first measurably changes its time; the best of the
// iterations counts for both, in seconds. The iteration's time is the run's.
template <typename Lauf, typename Referenz>
Bestzeiten Abwechselnd(benchmark::State& state, Lauf&& lauf, Referenz&& referenz)
{
    Bestzeiten beste;
    bool laufZuerst = true;
    for (auto _ : state) {
        for (const bool istLauf : {laufZuerst, !laufZuerst}) {
            const auto start = Uhr::now();
            istLauf ? lauf() : referenz();
            const double s = std::chrono::duration<double>(Uhr::now() - start).count();
            if (istLauf) {
                state.SetIterationTime(s);
                beste.lauf = std::min(beste.lauf, s);
            } else {
                beste.referenz = std::min(beste.referenz, s);
            }
        }
        laufZuerst = !laufZuerst;
    }
    return beste;
}

} // namespace messen
