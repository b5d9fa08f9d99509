#pragma once

#include "ablauf/aufzeichnung.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

// A race of algorithms on one field: one clock, and at each tick every lane
// still running performs its next piece of work, so the lanes advance by
// work done, not by the machine's speed.
namespace sortierung {

// Work that costs a tick: a counted comparison and every write of an
// element, in Feld or Hilf. Step reports, taking a value ("Merke") and
// starting a part cost none.
bool Kostet_Takt(ablauf::Ereignisart art);

class Wettlauf final {
public:
    // The largest field raced.
    static constexpr std::size_t Hoechstens = 200;

    // A lane's name and the text it runs; a text that could not be
    // translated comes with its fault, and the lane stops at its start.
    struct Teilnehmer {
        std::string Name;
        ablauf::Programm Text;
        std::optional<std::string> Fehler = std::nullopt;
    };

    struct Bahn {
        std::string Name;
        std::unique_ptr<ablauf::Aufzeichnung> Lauf;
        ablauf::Stand Jetzt;
        // Ticks worked so far, and in all.
        std::int64_t Takte = 0;
        std::int64_t Gesamt = 0;
        // 1 for the first to finish; lanes finishing at the same tick share
        // it, and the next place counts the lanes placed before it.
        std::optional<int> Platz;
        // The fault that stops this lane, "Zeile 4: …", and whether the lane
        // has reached it: it then takes no place and the others go on.
        std::optional<std::string> Fehler;
        bool Ausgeschieden = false;
        bool Im_Ziel() const { return Platz || Ausgeschieden; }
    };

    // The lanes are recorded by Aufnehmen, not here, so a window stays
    // responsive while they are.
    Wettlauf(std::vector<Teilnehmer> teilnehmer, std::span<const std::int32_t> feld);

    // Records up to about anweisungen more statements; true once every lane
    // is recorded and the race stands at its start. Throws what a recording
    // throws.
    bool Aufnehmen(std::int64_t anweisungen);
    bool Bereit() const { return bereit_; }

    const std::vector<Bahn>& Bahnen() const { return bahnen_; }
    std::int64_t Uhr() const { return uhr_; }
    bool Fertig() const { return imZiel_ == bahnen_.size(); }

    // One tick; nothing once every lane is done or before the lanes are
    // recorded.
    void Takt();
    // Back to the field as given.
    void Anfang();
    // Ticks until every lane is done.
    void Ende();

    // The result as a table: a header, then one line per lane by place,
    // tab-separated, each line ending in a line feed; a lane stopped by its
    // fault reads "Fehler" for its place, after the places.
    std::string Ergebnis() const;
    // The places as a screen reader hears them: "1. QuickSort, 2. MinSort",
    // then ", Fehler: Name" for each lane its fault stopped.
    std::string Platzierung() const;
    // The lanes in the order of their places, equal places in the table's
    // order.
    std::vector<std::size_t> Nach_Platz() const;

private:
    void Ziel_Pruefen(Bahn& bahn, int platz);

    std::vector<Bahn> bahnen_;
    std::size_t aufgenommen_ = 0;
    bool bereit_ = false;
    std::int64_t uhr_ = 0;
    std::size_t imZiel_ = 0;
    std::size_t platziert_ = 0;
};

// "1."
std::string Platztext(int platz);
// A lane's place as the result shows it: "1.", "Fehler", or empty while it
// runs.
std::string Platzspalte(const Wettlauf::Bahn& bahn);
// A lane as a screen reader names it: "QuickSort", once it has its place
// "QuickSort, Platz 1".
std::string Bahnname(const Wettlauf::Bahn& bahn);
// What is told as a lane finishes: "QuickSort fertig, Platz 1".
std::string Zieltext(const Wettlauf::Bahn& bahn);

} // namespace sortierung
