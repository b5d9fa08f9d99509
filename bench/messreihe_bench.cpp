// The measurement series against the same runs made bare: the same fields,
// filled the same way and sorted by the instrumented algorithms called
// directly, without the heartbeat, the comparison count, the estimates and the
// medians. The two alternate, as in the algorithm benchmarks.

#include "ablauf/ablauf.h"
#include "ablauf/texte.h"
#include "bench/messen.h"
#include "bench/zusammenfassung.h"
#include "series/messreihe.h"
#include "sorting/sortierung.h"

#include <benchmark/benchmark.h>

#include <span>
#include <vector>

namespace {

void BM_Messreihe(benchmark::State& state)
{
    messreihe::Einstellungen e;
    e.Groessen = {100, 1'000, 5'000};
    // Nothing is skipped, so both sides do the same work.
    e.BudgetSekunden = 3'600;
    const sortierung::Abbruchmarke nie;
    std::vector<std::int32_t> feld(static_cast<std::size_t>(e.Groessen.back()));

    const auto reihe = [&] { benchmark::DoNotOptimize(messreihe::Messen(e, nullptr, nie)); };
    const auto nackt = [&] {
        for (const messreihe::Algorithmus a : messreihe::AlleAlgorithmen)
            for (const messreihe::Feldart art : e.Feldarten)
                for (const std::int32_t n : e.Groessen)
                    for (int w = 0; w < (art == messreihe::Feldart::Zufaellig ? e.Wiederholungen : 1); ++w) {
                        const std::span<std::int32_t> teil(feld.data(), static_cast<std::size_t>(n));
                        messreihe::Feld_Fuellen(teil, art, e.Startwert, w);
                        std::int64_t z = 0;
                        std::int64_t t = 0;
                        sortierung::Zu(a).Sortieren({teil, z, t});
                        benchmark::DoNotOptimize(z);
                    }
    };

    const auto [besteReihe, besteNackt] = messen::Abwechselnd(state, reihe, nackt);
    state.counters["nackt_ms"] = besteNackt * 1e3;
    state.counters["Verhaeltnis"] = besteReihe / besteNackt;
    zusammenfassung::Eintragen("Messreihe 100/1000/5000, alle Felder, 3 Wdh.", besteReihe * 1e3, "ms")
        .Referenz(besteNackt * 1e3, "dieselben Laeufe nackt")
        .HoechstensVerhaeltnis(1.05);
}

// A text in the series: the notation's InsertionSort, run in slices between
// which the series looks at its clock and cancel token, against the same
// text run whole on the same fields.
void BM_Messreihe_Text(benchmark::State& state)
{
    const ablauf::Programm programm = ablauf::Uebersetzen(ablauf::Text_Zu(sortierung::Algorithmus::InsertionSort));
    messreihe::Einstellungen e;
    e.Groessen = {100, 1'000, 3'000};
    e.Feldarten = {messreihe::Feldart::Zufaellig, messreihe::Feldart::Absteigend};
    e.Algorithmen = {messreihe::Reihenverfahren("InsertionSort als Text", programm, 0)};
    e.BudgetSekunden = 3'600;
    const sortierung::Abbruchmarke nie;
    std::vector<std::int32_t> feld(static_cast<std::size_t>(e.Groessen.back()));

    const auto reihe = [&] { benchmark::DoNotOptimize(messreihe::Messen(e, nullptr, nie)); };
    const auto nackt = [&] {
        for (const messreihe::Feldart art : e.Feldarten)
            for (const std::int32_t n : e.Groessen)
                for (int w = 0; w < (art == messreihe::Feldart::Zufaellig ? e.Wiederholungen : 1); ++w) {
                    const std::span<std::int32_t> teil(feld.data(), static_cast<std::size_t>(n));
                    messreihe::Feld_Fuellen(teil, art, e.Startwert, w);
                    ablauf::Lauf lauf(programm, {teil.begin(), teil.end()});
                    lauf.Ganz();
                    benchmark::DoNotOptimize(lauf.Zaehlerstand());
                }
    };

    const auto [besteReihe, besteNackt] = messen::Abwechselnd(state, reihe, nackt);
    state.counters["nackt_ms"] = besteNackt * 1e3;
    state.counters["Verhaeltnis"] = besteReihe / besteNackt;
    zusammenfassung::Eintragen("Messreihe mit Text 100/1000/3000, 2 Felder", besteReihe * 1e3, "ms")
        .Referenz(besteNackt * 1e3, "derselbe Text am Stueck")
        .HoechstensVerhaeltnis(1.05);
}

} // namespace

BENCHMARK(BM_Messreihe)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_Messreihe_Text)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
