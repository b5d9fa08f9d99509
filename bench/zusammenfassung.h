#pragma once

#include <optional>
#include <string>

// Collects one line per goal while the benchmarks run and prints them as one
// table at the end, so that every ratio comes from the same run.
namespace zusammenfassung {

struct Ergebnis {
    std::string ziel;
    double wert = 0;
    std::string einheit;
    // What the goal is compared with in the same run, if anything.
    std::optional<double> referenz;
    std::string referenzname;
    // The goal: an upper bound on the value, on the ratio to the reference,
    // or a lower bound on the value.
    std::optional<double> hoechstens;
    std::optional<double> hoechstensVerhaeltnis;
    std::optional<double> mindestens;

    Ergebnis& Referenz(double r, std::string name)
    {
        referenz = r;
        referenzname = std::move(name);
        return *this;
    }
    Ergebnis& Hoechstens(double g)
    {
        hoechstens = g;
        return *this;
    }
    Ergebnis& HoechstensVerhaeltnis(double g)
    {
        hoechstensVerhaeltnis = g;
        return *this;
    }
    Ergebnis& Mindestens(double g)
    {
        mindestens = g;
        return *this;
    }
};

// A goal that runs again replaces its earlier line; the bounds are set on the
// line returned.
Ergebnis& Eintragen(std::string ziel, double wert, std::string einheit);
// Also records a goal that could not be measured here, with the reason.
void Uebersprungen(const std::string& ziel, const std::string& grund);
void Ausgeben();

} // namespace zusammenfassung
