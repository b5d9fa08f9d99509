// The notation: a count-only run of its InsertionSort against the plain loop,
// and recording its RippleSort and InsertionSort on 1,000 descending values
// in slices, as the lesson window will, against the recorder of the fixed
// algorithms.

#include "ablauf/ablauf.h"
#include "ablauf/aufzeichnung.h"
#include "ablauf/texte.h"
#include "bench/messen.h"
#include "bench/referenz.h"
#include "bench/zusammenfassung.h"
#include "sorting/sortierung.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using messen::Ms_Seit;
using messen::Uhr;
using messen::Zufallsfeld;
using sortierung::Algorithmus;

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

// Recording in slices of statements, as a window records between its own
// events; the reference is the recorder of the fixed algorithm.
void Aufzeichnen(benchmark::State& state, Algorithmus algorithmus)
{
    const std::vector<std::int32_t> vorlage32 = messen::Absteigend(1000);
    const std::vector<ablauf::Wert> vorlage(vorlage32.begin(), vorlage32.end());
    const auto programm = ablauf::Uebersetzen(ablauf::Text_Zu(algorithmus));
    messen::Aufnahme aufnahme;
    double besteReferenz = 1e300;
    for (auto _ : state) {
        aufnahme.Aufnehmen(
            state, 50'000, [&] { return ablauf::Aufzeichnung(programm, vorlage); },
            [](const ablauf::Aufzeichnung& a) { benchmark::DoNotOptimize(a.Stand_Nach(a.Anzahl() / 2).Feld.data()); });

        std::vector<std::int32_t> feld = vorlage32;
        std::int64_t z = 0;
        std::int64_t t = 0;
        std::int64_t v = 0;
        const auto start = Uhr::now();
        sortierung::Zu(algorithmus).Sortieren({feld, z, t, nullptr, nullptr, &v});
        besteReferenz = std::min(besteReferenz, Ms_Seit(start));
        benchmark::DoNotOptimize(feld.data());
    }
    const std::string name = "Ablauf: " + std::string(sortierung::Name(algorithmus)) + " 1000 absteigend aufzeichnen";
    aufnahme.Zaehler_Setzen(state);
    zusammenfassung::Eintragen(name, aufnahme.beste, "ms")
        .Referenz(besteReferenz, "gezaehlter Lauf des festen Verfahrens")
        .Hoechstens(150);
    const std::string dto = "  dto. " + std::string(sortierung::Name(algorithmus)) + ", ";
    zusammenfassung::Eintragen(dto + "Speicher je Ereignis", aufnahme.bytesJeEreignis, "B").Hoechstens(16);
    zusammenfassung::Eintragen(dto + "laengste Scheibe", aufnahme.laengsteScheibe, "ms").Hoechstens(10);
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
