// The algorithms with steps off against the same loops without counters, and
// QuickSort against std::sort, each pair timed alternately on the same data.

#include "bench/messen.h"
#include "bench/referenz.h"
#include "bench/zusammenfassung.h"
#include "sorting/sortierung.h"
#include "trial/laufsteuerung.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using messen::Uhr;

using messen::Zufallsfeld;

template <typename F>
double Sekunden(F&& f)
{
    const auto start = Uhr::now();
    f();
    return std::chrono::duration<double>(Uhr::now() - start).count();
}

using Instrumentiert = void (*)(const sortierung::Sortierlauf&);
using referenz::Ohne;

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
void Vergleich(benchmark::State& state, std::string_view name, Instrumentiert algorithmus, Ohne ohne, std::size_t n,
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
    zusammenfassung::Eintragen(std::string(name) + " n=" + std::to_string(n)
                                   + (mitVergleichen ? " mit Vergleichen" : " ohne Schritte"),
                               besteMit * 1e3, "ms")
        .Referenz(besteOhne * 1e3, "ohne Zaehler")
        .HoechstensVerhaeltnis(1.25);
}

constexpr std::size_t Quadratisch = 20'000;
constexpr std::size_t Gross = 10'000'000;

void BM_QuickSort_gegen_std_sort(benchmark::State& state)
{
    const auto [besteQuick, besteStd] = Abwechselnd(
        state, Zufallsfeld(Gross),
        [](std::vector<std::int32_t>& feld) {
            std::int64_t z = 0;
            std::int64_t t = 0;
            sortierung::QuickSort_Ganz({feld, z, t, nullptr});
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
void Herzschlag(benchmark::State& state, std::string_view name, Instrumentiert algorithmus, std::size_t n)
{
    versuch::Laufsteuerung steuerung;
    std::int64_t z = 0;
    std::int64_t t = 0;
    const auto mit = [&](std::vector<std::int32_t>& feld) { algorithmus({feld, z, t, nullptr, &steuerung}); };
    const auto ohne = [&](std::span<std::int32_t> feld) { algorithmus({feld, z, t, nullptr, nullptr}); };
    const auto [besteMit, besteOhne] = Abwechselnd(state, Zufallsfeld(n), mit, ohne);
    state.counters["Ereignisse_ms"] = steuerung.Ereignissekunden() * 1e3;
    state.counters["ohne_Herzschlag_ms"] = besteOhne * 1e3;
    state.counters["Verhaeltnis"] = besteMit / besteOhne;
    zusammenfassung::Eintragen(std::string(name) + " n=" + std::to_string(n) + " mit Herzschlag", besteMit * 1e3, "ms")
        .Referenz(besteOhne * 1e3, "ohne Herzschlag")
        .HoechstensVerhaeltnis(1.05);
}

// Each algorithm of the table, by name: against its bare loops with steps off
// and with comparisons counted, then with the window's heartbeat.
std::size_t Groesse(const sortierung::Verfahren& v)
{
    return v.Quadratisch ? Quadratisch : Gross;
}

[[maybe_unused]] const bool angemeldet = [] {
    const auto anmelden = [](const std::string& name, auto&& lauf) {
        benchmark::RegisterBenchmark(name.c_str(), lauf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
    };
    for (const bool mitVergleichen : {false, true})
        for (const sortierung::Verfahren& v : sortierung::Algorithmen)
            if (const Ohne ohne = referenz::Zu(v.Kennung))
                anmelden("BM_" + std::string(v.Name) + (mitVergleichen ? "_Vergleiche" : ""),
                         [&v, ohne, mitVergleichen](benchmark::State& s) {
                             Vergleich(s, v.Name, v.Sortieren, ohne, Groesse(v), mitVergleichen);
                         });
    anmelden("BM_QuickSort_gegen_std_sort", BM_QuickSort_gegen_std_sort);
    for (const sortierung::Verfahren& v : sortierung::Algorithmen)
        anmelden("BM_Herzschlag_" + std::string(v.Name),
                 [&v](benchmark::State& s) { Herzschlag(s, v.Name, v.Sortieren, Groesse(v)); });
    return true;
}();

} // namespace
