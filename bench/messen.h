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
// The processor time of the whole process so far, user and system, in
// seconds.
double Prozessorsekunden();

// The same n values over the whole range of int32 in every run.
std::vector<std::int32_t> Zufallsfeld(std::size_t n);
// n, n-1, …, 1.
std::vector<std::int32_t> Absteigend(std::size_t n);

// A recording made in slices of events, as a window records between its own
// events: its best time in ms, its longest slice and its memory per event.
struct Aufnahme {
    double beste = 1e300;
    double laengsteScheibe = 0;
    double bytesJeEreignis = 0;

    // Times what neu makes and records in slices of je, as the iteration's
    // time; danach sees the finished recording, outside the time.
    template <typename Neu, typename Danach>
    void Aufnehmen(benchmark::State& state, std::size_t je, Neu&& neu, Danach&& danach)
    {
        const auto start = Uhr::now();
        auto a = neu();
        for (;;) {
            const auto scheibe = Uhr::now();
            const bool fertig = a.Weiter(je);
            laengsteScheibe = std::max(laengsteScheibe, Ms_Seit(scheibe));
            if (fertig)
                break;
        }
        const double ms = Ms_Seit(start);
        state.SetIterationTime(ms / 1e3);
        beste = std::min(beste, ms);
        bytesJeEreignis = static_cast<double>(a.Bytes()) / static_cast<double>(a.Anzahl());
        state.counters["Ereignisse"] = static_cast<double>(a.Anzahl());
        danach(a);
    }

    void Zaehler_Setzen(benchmark::State& state) const;
};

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
