#pragma once

#include "ablauf/ablauf.h"

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

// The four properties a class asks of an algorithm, checked after a complete
// run: sorted, complete, stable and in place. Stability follows each element
// of the field as given through the run's events, so it speaks of this
// field only: "ja" means that equal values kept their order here.
namespace ablauf {

class Eigenschaftspruefer final : public Beobachter {
public:
    // The field as the run gets it.
    explicit Eigenschaftspruefer(std::span<const Wert> feld);

    void Ereignis(const Vorgang& v, const Zaehlung& z) override;

    // The lines for the field as the run left it, in the order "sortiert",
    // "vollständig", "stabil", "an Ort und Stelle"; only the first where it
    // is not sorted.
    std::vector<std::string> Zeilen(std::span<const Wert> ende) const;

private:
    // Where an element's value came from: an index of the field as given,
    // or none, for a value computed or never set.
    static constexpr std::int64_t Berechnet = -1;

    struct Gemerkt {
        Wert Inhalt;
        std::int64_t Herkunft;
    };

    std::int64_t& Herkunft(const Seite& s);

    std::vector<Wert> anfang_;
    std::vector<std::int64_t> feld_;
    std::vector<std::int64_t> hilf_;
    // The variables that hold an element value, by name. A name can stand
    // for one variable in several calls; where the value read back is not
    // the one noted, its origin counts as unknown.
    std::unordered_map<std::string, Gemerkt> variablen_;
    bool hilf_benutzt_ = false;
};

// Runs the text on the field with events and checks it. Throws what the run
// throws.
std::vector<std::string> Eigenschaften(const Programm& programm, std::vector<Wert> feld, Grenzen grenzen = {});

} // namespace ablauf
