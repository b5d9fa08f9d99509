#include "platform/speicher.h"

#include <fstream>
#include <limits>
#include <new>
#include <string>

namespace plattform {

namespace {

std::optional<std::uint64_t> vorgabe;

} // namespace

std::uint64_t Verfuegbarer_Speicher()
{
    if (vorgabe)
        return *vorgabe;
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
    // Without the figures there is nothing to go by but the allocator.
    return gefunden ? verfuegbar : std::numeric_limits<std::uint64_t>::max();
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
