// The notation: a count-only run of its InsertionSort against the plain loop,
// and recording its RippleSort and InsertionSort on 1,000 descending values
// in slices, as the lesson window will, against the recorder of the fixed
// algorithms.

#include "ablauf/ablauf.h"
#include "ablauf/aufzeichnung.h"
#include "ablauf/texte.h"
#include "bench/referenz.h"
#include "bench/zusammenfassung.h"
#include "sorting/sortierung.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

using Uhr = std::chrono::steady_clock;
using sortierung::Algorithmus;

double Ms_Seit(Uhr::time_point start)
{
    return std::chrono::duration<double, std::milli>(Uhr::now() - start).count();
}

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

// The whole path of a count-only run: translating the text, running it on a
// copy of the field, against the plain loop of the reference on the same
// values, in alternating order; the best of the iterations counts.
void BM_Ablauf_InsertionSort_Zaehlen(benchmark::State& state)
{
    constexpr std::size_t N = 20'000;
    const auto vorlage = Zufallsfeld(N);
    const std::string_view text = ablauf::Text_Zu(Algorithmus::InsertionSort);
    double besteAblauf = 1e300;
    double besteReferenz = 1e300;
    bool ablaufZuerst = true;
    for (auto _ : state) {
        for (const bool ablauf : {ablaufZuerst, !ablaufZuerst}) {
            if (ablauf) {
                const auto start = Uhr::now();
                ablauf::Lauf lauf(ablauf::Uebersetzen(text), {vorlage.begin(), vorlage.end()});
                lauf.Ganz();
                const double ms = Ms_Seit(start);
                state.SetIterationTime(ms / 1e3);
                besteAblauf = std::min(besteAblauf, ms);
                if (!std::is_sorted(lauf.Feld().begin(), lauf.Feld().end()))
                    state.SkipWithError("the text left the field unsorted");
                state.counters["Zuweisungen"] = static_cast<double>(lauf.Zaehlerstand().Zuweisungen);
            } else {
                std::vector<std::int32_t> feld = vorlage;
                const auto start = Uhr::now();
                referenz::InsertionSort(feld);
                besteReferenz = std::min(besteReferenz, Ms_Seit(start));
                benchmark::DoNotOptimize(feld.data());
            }
        }
        ablaufZuerst = !ablaufZuerst;
    }
    state.counters["Referenz_ms"] = besteReferenz;
    state.counters["Verhaeltnis"] = besteAblauf / besteReferenz;
    zusammenfassung::Eintragen("Ablauf: InsertionSort n=20000 nur zaehlen", besteAblauf, "ms")
        .Referenz(besteReferenz, "schlichte Schleife")
        .HoechstensVerhaeltnis(25);
}

std::vector<ablauf::Wert> Absteigend(std::size_t n)
{
    std::vector<ablauf::Wert> feld(n);
    std::iota(feld.rbegin(), feld.rend(), 1);
    return feld;
}

// Recording in slices of statements, as a window records between its own
// events; the reference is the recorder of the fixed algorithm.
void Aufzeichnen(benchmark::State& state, Algorithmus algorithmus)
{
    const auto vorlage = Absteigend(1000);
    const std::vector<std::int32_t> vorlage32(vorlage.begin(), vorlage.end());
    const auto programm = ablauf::Uebersetzen(ablauf::Text_Zu(algorithmus));
    double besteAufnahme = 1e300;
    double besteReferenz = 1e300;
    double laengsteScheibe = 0;
    double bytesJeEreignis = 0;
    for (auto _ : state) {
        auto start = Uhr::now();
        ablauf::Aufzeichnung a(programm, vorlage);
        for (;;) {
            const auto scheibe = Uhr::now();
            const bool fertig = a.Weiter(50'000);
            laengsteScheibe = std::max(laengsteScheibe, Ms_Seit(scheibe));
            if (fertig)
                break;
        }
        const double aufnahme = Ms_Seit(start);
        state.SetIterationTime(aufnahme / 1e3);
        besteAufnahme = std::min(besteAufnahme, aufnahme);
        bytesJeEreignis = static_cast<double>(a.Bytes()) / static_cast<double>(a.Anzahl());
        state.counters["Ereignisse"] = static_cast<double>(a.Anzahl());
        benchmark::DoNotOptimize(a.Stand_Nach(a.Anzahl() / 2).Feld.data());

        std::vector<std::int32_t> feld = vorlage32;
        std::int64_t z = 0;
        std::int64_t t = 0;
        std::int64_t v = 0;
        start = Uhr::now();
        sortierung::Zu(algorithmus).Sortieren({feld, z, t, nullptr, nullptr, &v});
        besteReferenz = std::min(besteReferenz, Ms_Seit(start));
        benchmark::DoNotOptimize(feld.data());
    }
    const std::string name = "Ablauf: " + std::string(sortierung::Name(algorithmus)) + " 1000 absteigend aufzeichnen";
    state.counters["Bytes_je_Ereignis"] = bytesJeEreignis;
    state.counters["laengste_Scheibe_ms"] = laengsteScheibe;
    zusammenfassung::Eintragen(name, besteAufnahme, "ms")
        .Referenz(besteReferenz, "gezaehlter Lauf des festen Verfahrens")
        .Hoechstens(150);
    const std::string dto = "  dto. " + std::string(sortierung::Name(algorithmus)) + ", ";
    zusammenfassung::Eintragen(dto + "Speicher je Ereignis", bytesJeEreignis, "B").Hoechstens(16);
    zusammenfassung::Eintragen(dto + "laengste Scheibe", laengsteScheibe, "ms").Hoechstens(10);
}

[[maybe_unused]] const bool angemeldet = [] {
    benchmark::RegisterBenchmark("BM_Ablauf_InsertionSort_Zaehlen", BM_Ablauf_InsertionSort_Zaehlen)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(4);
    for (const Algorithmus a : {Algorithmus::RippleSort, Algorithmus::InsertionSort})
        benchmark::RegisterBenchmark(("BM_Ablauf_" + std::string(sortierung::Name(a)) + "_Aufzeichnen").c_str(),
                                     [a](benchmark::State& s) { Aufzeichnen(s, a); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(4);
    return true;
}();

} // namespace
