// The algorithms with steps off against the same loops without counters, and
// QuickSort against std::sort, each pair timed alternately on the same data.

#include "bench/referenz.h"
#include "bench/zusammenfassung.h"
#include "presentation/laufsteuerung.h"
#include "sorting/sortierung.h"

#include <benchmark/benchmark.h>

#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using Uhr = std::chrono::steady_clock;

std::vector<std::int32_t> Zufallsfeld(std::size_t n)
{
    std::mt19937 quelle(20240607);
    std::uniform_int_distribution<std::int32_t> verteilung(std::numeric_limits<std::int32_t>::min(),
                                                           std::numeric_limits<std::int32_t>::max());
    std::vector<std::int32_t> feld(n);
    for (std::int32_t& x : feld)
        x = verteilung(quelle);
    return feld;
}

template <typename F>
double Sekunden(F&& f)
{
    const auto start = Uhr::now();
    f();
    return std::chrono::duration<double>(Uhr::now() - start).count();
}

using Instrumentiert = void (*)(const sortierung::Sortierlauf&);
using Ohne = void (*)(std::span<std::int32_t>);

void QuickSortGanz(const sortierung::Sortierlauf& lauf)
{
    sortierung::QuickSort(lauf, 0, static_cast<std::int32_t>(lauf.Feld.size()) - 1);
}

// Times the instrumented run as the benchmark and the reference next to it,
// both on the same buffer and in alternating order, since which of two runs
// goes first measurably changes its time; the best of the iterations counts
// for both, which keeps scheduling noise out of the ratio.
template <typename Mit, typename Ohne>
std::pair<double, double> Abwechselnd(benchmark::State& state, const std::vector<std::int32_t>& vorlage, Mit mit,
                                      Ohne ohne)
{
    std::vector<std::int32_t> arbeit(vorlage.size());
    std::vector<std::int32_t> ergebnis;
    double besteMit = 1e300;
    double besteOhne = 1e300;
    bool mitZuerst = true;
    for (auto _ : state) {
        for (const bool instrumentiert : {mitZuerst, !mitZuerst}) {
            std::copy(vorlage.begin(), vorlage.end(), arbeit.begin());
            if (instrumentiert) {
                const double s = Sekunden([&] { mit(arbeit); });
                state.SetIterationTime(s);
                besteMit = std::min(besteMit, s);
                ergebnis = arbeit;
            } else {
                besteOhne = std::min(besteOhne, Sekunden([&] { ohne(arbeit); }));
            }
            benchmark::DoNotOptimize(arbeit.data());
        }
        if (!std::is_sorted(ergebnis.begin(), ergebnis.end()) || !std::is_sorted(arbeit.begin(), arbeit.end()))
            state.SkipWithError("a run left the field unsorted");
        mitZuerst = !mitZuerst;
    }
    return {besteMit, besteOhne};
}

// With mitVergleichen the run counts comparisons too, as the measurement
// series has it do.
void Vergleich(benchmark::State& state, const std::string& name, Instrumentiert algorithmus, Ohne ohne, std::size_t n,
               bool mitVergleichen = false)
{
    std::int64_t z = 0;
    std::int64_t t = 0;
    std::int64_t v = 0;
    const auto [besteMit, besteOhne] = Abwechselnd(
        state, Zufallsfeld(n),
        [&](std::vector<std::int32_t>& feld) {
            z = 0;
            t = 0;
            v = 0;
            algorithmus({feld, z, t, nullptr, nullptr, mitVergleichen ? &v : nullptr});
        },
        ohne);
    state.counters["ohne_Zaehler_ms"] = besteOhne * 1e3;
    state.counters["Verhaeltnis"] = besteMit / besteOhne;
    state.counters["Zuweisungen"] = static_cast<double>(z);
    if (mitVergleichen)
        state.counters["Vergleiche"] = static_cast<double>(v);
    zusammenfassung::Eintragen(name + " n=" + std::to_string(n)
                                   + (mitVergleichen ? " mit Vergleichen" : " ohne Schritte"),
                               besteMit * 1e3, "ms")
        .Referenz(besteOhne * 1e3, "ohne Zaehler")
        .HoechstensVerhaeltnis(1.25);
}

constexpr std::size_t Quadratisch = 20'000;
constexpr std::size_t Gross = 10'000'000;

void BM_MinSort(benchmark::State& s)
{
    Vergleich(s, "MinSort", sortierung::MinSort, referenz::MinSort, Quadratisch);
}
void BM_MaxSort(benchmark::State& s)
{
    Vergleich(s, "MaxSort", sortierung::MaxSort, referenz::MaxSort, Quadratisch);
}
void BM_RippleSort(benchmark::State& s)
{
    Vergleich(s, "RippleSort", sortierung::RippleSort, referenz::RippleSort, Quadratisch);
}
void BM_BubbleSort(benchmark::State& s)
{
    Vergleich(s, "BubbleSort", sortierung::BubbleSort, referenz::BubbleSort, Quadratisch);
}
void BM_InsertionSort(benchmark::State& s)
{
    Vergleich(s, "InsertionSort", sortierung::InsertionSort, referenz::InsertionSort, Quadratisch);
}
void BM_QuickSort(benchmark::State& s)
{
    Vergleich(s, "QuickSort", QuickSortGanz, referenz::QuickSort, Gross);
}

void BM_MinSort_Vergleiche(benchmark::State& s)
{
    Vergleich(s, "MinSort", sortierung::MinSort, referenz::MinSort, Quadratisch, true);
}
void BM_MaxSort_Vergleiche(benchmark::State& s)
{
    Vergleich(s, "MaxSort", sortierung::MaxSort, referenz::MaxSort, Quadratisch, true);
}
void BM_RippleSort_Vergleiche(benchmark::State& s)
{
    Vergleich(s, "RippleSort", sortierung::RippleSort, referenz::RippleSort, Quadratisch, true);
}
void BM_BubbleSort_Vergleiche(benchmark::State& s)
{
    Vergleich(s, "BubbleSort", sortierung::BubbleSort, referenz::BubbleSort, Quadratisch, true);
}
void BM_InsertionSort_Vergleiche(benchmark::State& s)
{
    Vergleich(s, "InsertionSort", sortierung::InsertionSort, referenz::InsertionSort, Quadratisch, true);
}
void BM_QuickSort_Vergleiche(benchmark::State& s)
{
    Vergleich(s, "QuickSort", QuickSortGanz, referenz::QuickSort, Gross, true);
}

void BM_QuickSort_gegen_std_sort(benchmark::State& state)
{
    const auto [besteQuick, besteStd] = Abwechselnd(
        state, Zufallsfeld(Gross),
        [](std::vector<std::int32_t>& feld) {
            std::int64_t z = 0;
            std::int64_t t = 0;
            QuickSortGanz({feld, z, t, nullptr});
        },
        [](std::vector<std::int32_t>& feld) { std::sort(feld.begin(), feld.end()); });
    state.counters["std_sort_ms"] = besteStd * 1e3;
    state.counters["Verhaeltnis"] = besteQuick / besteStd;
    zusammenfassung::Eintragen("QuickSort n=10000000 gegen std::sort", besteQuick * 1e3, "ms")
        .Referenz(besteStd * 1e3, "std::sort")
        .HoechstensVerhaeltnis(1.5);
}

// The same instrumented run with the window's heartbeat, which reads the
// clock at every beat and handles events every 50 ms, against none.
void Herzschlag(benchmark::State& state, const std::string& name, Instrumentiert algorithmus, std::size_t n)
{
    QWidget fenster;
    darstellung::Laufsteuerung steuerung(&fenster);
    std::int64_t z = 0;
    std::int64_t t = 0;
    const auto [besteMit, besteOhne] = Abwechselnd(
        state, Zufallsfeld(n),
        [&](std::vector<std::int32_t>& feld) {
            algorithmus({feld, z, t, nullptr, &steuerung});
        },
        [&](std::span<std::int32_t> feld) {
            algorithmus({feld, z, t, nullptr, nullptr});
        });
    state.counters["Ereignisse_ms"] = steuerung.Ereignissekunden() * 1e3;
    state.counters["ohne_Herzschlag_ms"] = besteOhne * 1e3;
    state.counters["Verhaeltnis"] = besteMit / besteOhne;
    zusammenfassung::Eintragen(name + " n=" + std::to_string(n) + " mit Herzschlag", besteMit * 1e3, "ms")
        .Referenz(besteOhne * 1e3, "ohne Herzschlag")
        .HoechstensVerhaeltnis(1.05);
}

void BM_Herzschlag_MinSort(benchmark::State& s)
{
    Herzschlag(s, "MinSort", sortierung::MinSort, Quadratisch);
}
void BM_Herzschlag_MaxSort(benchmark::State& s)
{
    Herzschlag(s, "MaxSort", sortierung::MaxSort, Quadratisch);
}
void BM_Herzschlag_RippleSort(benchmark::State& s)
{
    Herzschlag(s, "RippleSort", sortierung::RippleSort, Quadratisch);
}
void BM_Herzschlag_BubbleSort(benchmark::State& s)
{
    Herzschlag(s, "BubbleSort", sortierung::BubbleSort, Quadratisch);
}
void BM_Herzschlag_InsertionSort(benchmark::State& s)
{
    Herzschlag(s, "InsertionSort", sortierung::InsertionSort, Quadratisch);
}
void BM_Herzschlag_QuickSort(benchmark::State& s)
{
    Herzschlag(s, "QuickSort", QuickSortGanz, Gross);
}

} // namespace

BENCHMARK(BM_MinSort)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_MaxSort)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_RippleSort)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_BubbleSort)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_InsertionSort)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_QuickSort)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_MinSort_Vergleiche)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_MaxSort_Vergleiche)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_RippleSort_Vergleiche)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_BubbleSort_Vergleiche)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_InsertionSort_Vergleiche)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_QuickSort_Vergleiche)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_QuickSort_gegen_std_sort)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_Herzschlag_MinSort)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_Herzschlag_MaxSort)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_Herzschlag_RippleSort)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_Herzschlag_BubbleSort)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_Herzschlag_InsertionSort)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_Herzschlag_QuickSort)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
