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

std::optional<std::uint64_t> Adressraum_Frei()
{
    rlimit grenze{};
    if (getrlimit(RLIMIT_AS, &grenze) != 0 || grenze.rlim_cur == RLIM_INFINITY)
        return std::nullopt;
    // The first figure of statm is the whole mapped size in pages, the one
    // that the limit applies to.
    std::ifstream statm("/proc/self/statm");
    std::uint64_t seiten = 0;
    if (!(statm >> seiten))
        return std::nullopt;
    const std::uint64_t belegt = seiten * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
    const auto limit = static_cast<std::uint64_t>(grenze.rlim_cur);
    return limit > belegt ? limit - belegt : 0;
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
