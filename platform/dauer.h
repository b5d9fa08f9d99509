#pragma once

// Whole seconds as hours, minutes and seconds, for the texts that show a
// duration: the progress dialog's "1:15" and the series' "etwa 1 min 15 s".
// Free of Qt and header-only, so the series' core can use it without linking.

namespace plattform {

struct Dauerteile {
    long long Stunden;
    long long Minuten;
    long long Sekunden;
};

constexpr Dauerteile Zerlegen(long long sekunden)
{
    return {sekunden / 3600, sekunden / 60 % 60, sekunden % 60};
}

} // namespace plattform
