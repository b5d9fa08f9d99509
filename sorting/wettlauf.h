#pragma once

#include "sorting/aufzeichnung.h"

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

// Work that costs a tick: a comparison, an exchange, a shift or a placement.
// Step reports, taking x and starting a part cost none.
bool Kostet_Takt(Ereignisart art);

class Wettlauf final {
public:
    // The largest field raced.
    static constexpr std::size_t Hoechstens = 200;

    struct Bahn {
        Algorithmus Kennung;
        std::unique_ptr<Aufzeichnung> Lauf;
        Stand Jetzt;
        // Ticks worked so far, and in all.
        std::int64_t Takte = 0;
        std::int64_t Gesamt = 0;
        // 1 for the first to finish; lanes finishing at the same tick share
        // it, and the next place counts the lanes before it.
        std::optional<int> Platz;
    };

    Wettlauf(std::span<const Algorithmus> verfahren, std::vector<std::int32_t> feld);

    const std::vector<Bahn>& Bahnen() const { return bahnen_; }
    std::int64_t Uhr() const { return uhr_; }
    bool Fertig() const { return imZiel_ == bahnen_.size(); }

    // One tick; nothing once every lane is done.
    void Takt();
    // Back to the field as given.
    void Anfang();
    // Ticks until every lane is done.
    void Ende();

    // The result as a table: a header, then one line per lane by place,
    // tab-separated, each line ending in a line feed.
    std::string Ergebnis() const;
    // The places as a screen reader hears them: "1. QuickSort, 2. MinSort".
    std::string Platzierung() const;
    // The lanes in the order of their places, equal places in the table's
    // order.
    std::vector<std::size_t> Nach_Platz() const;

private:
    void Ziel_Pruefen(Bahn& bahn, int platz);

    std::vector<Bahn> bahnen_;
    std::int64_t uhr_ = 0;
    std::size_t imZiel_ = 0;
};

// "1."
std::string Platztext(int platz);

} // namespace sortierung
