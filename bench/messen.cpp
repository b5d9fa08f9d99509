/*
 * Supplies the benchmarks with clock readings and input fields. The fields are the same on every
 * call for a given n, so times from separate runs compare.
 */
#include "bench/messen.h"

#include <sys/resource.h>

#include <limits>
#include <numeric>
#include <random>

namespace messen {

double Ms_Seit(Uhr::time_point start)
{
    return std::chrono::duration<double, std::milli>(Uhr::now() - start).count();
}

double Prozessorsekunden()
{
    rusage nutzung{};
    getrusage(RUSAGE_SELF, &nutzung);
    // A timeval splits the time into whole seconds and microseconds: 2 s and 500,000 µs give 2.5.
    const auto s = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return s(nutzung.ru_utime) + s(nutzung.ru_stime);
}

std::vector<std::int32_t> Zufallsfeld(std::size_t n)
{
    // The fixed seed makes the field repeatable.
    std::mt19937 quelle(20240607);
    std::uniform_int_distribution<std::int32_t> verteilung(std::numeric_limits<std::int32_t>::min(),
                                                           std::numeric_limits<std::int32_t>::max());
    std::vector<std::int32_t> feld(n);
    for (std::int32_t& x : feld)
        x = verteilung(quelle);
    return feld;
}

std::vector<std::int32_t> Absteigend(std::size_t n)
{
    std::vector<std::int32_t> feld(n);
    // Filled from the back, counting up from 1, so that n ends up in front.
    std::iota(feld.rbegin(), feld.rend(), 1);
    return feld;
}

void Aufnahme::Zaehler_Setzen(benchmark::State& state) const
{
    state.counters["Bytes_je_Ereignis"] = bytesJeEreignis;
    state.counters["laengste_Scheibe_ms"] = laengsteScheibe;
}

} // namespace messen
