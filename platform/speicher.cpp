#include "platform/speicher.h"

#include "platform/pruefstand.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <new>
#include <string>

namespace plattform {

namespace {

std::optional<std::uint64_t> vorgabe;

// What painting, fonts and dialogs may still need after the last large
// allocation; without it a full field would leave the window unable to show
// the box that reports the next one.
constexpr std::uint64_t Reserve = std::uint64_t{64} * 1024 * 1024;

std::optional<std::uint64_t> Systemspeicher_Frei()
{
    std::ifstream meminfo("/proc/meminfo");
    std::uint64_t verfuegbar = 0;
    bool gefunden = false;
    std::string schluessel;
    std::uint64_t kilobytes = 0;
    std::string einheit;
    while (meminfo >> schluessel >> kilobytes >> einheit) {
        if (schluessel == "MemAvailable:" || schluessel == "SwapFree:") {
            verfuegbar += kilobytes * 1024;
            gefunden = true;
        }
    }
    if (!gefunden)
        return std::nullopt;
    return verfuegbar;
}

} // namespace

namespace {

// The room under a limit: what statm's figure at that place (counted from
// 0, in pages) leaves of it.
std::optional<std::uint64_t> Grenze_Frei(int ressource, int feld)
{
    rlimit grenze{};
    if (getrlimit(ressource, &grenze) != 0 || grenze.rlim_cur == RLIM_INFINITY)
        return std::nullopt;
    std::ifstream statm("/proc/self/statm");
    std::uint64_t seiten = 0;
    for (int i = 0; i <= feld; ++i)
        if (!(statm >> seiten))
            return std::nullopt;
    const std::uint64_t belegt = seiten * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
    const auto limit = static_cast<std::uint64_t>(grenze.rlim_cur);
    return limit > belegt ? limit - belegt : 0;
}

} // namespace

std::optional<std::uint64_t> Adressraum_Frei()
{
    // The first figure of statm is the whole mapped size, the one that the
    // limit applies to.
    const std::optional<std::uint64_t> adressraum = Grenze_Frei(RLIMIT_AS, 0);
    // The sixth, data and stack, is what Linux counts against RLIMIT_DATA
    // (its stack part a little more than the kernel counts).
    const std::optional<std::uint64_t> daten = Grenze_Frei(RLIMIT_DATA, 5);
    if (!adressraum || !daten)
        return adressraum ? adressraum : daten;
    return std::min(*adressraum, *daten);
}

std::uint64_t Verfuegbarer_Speicher()
{
    if (vorgabe)
        return *vorgabe;
    const std::optional<std::uint64_t> system = Systemspeicher_Frei();
    const std::optional<std::uint64_t> adressraum = Adressraum_Frei();
    // Without any figure there is nothing to go by but the allocator.
    if (!system && !adressraum)
        return std::numeric_limits<std::uint64_t>::max();
    const std::uint64_t frei = std::min(system.value_or(std::numeric_limits<std::uint64_t>::max()),
                                        adressraum.value_or(std::numeric_limits<std::uint64_t>::max()));
    return frei > Reserve ? frei - Reserve : 0;
}

void Speicher_Pruefen(std::uint64_t bytes)
{
    if (bytes > Verfuegbarer_Speicher())
        throw std::bad_alloc();
}

void Verfuegbaren_Speicher_Vorgeben(std::optional<std::uint64_t> bytes)
{
    vorgabe = bytes;
}

} // namespace plattform
