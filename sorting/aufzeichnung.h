#pragma once

#include "sorting/sortierung.h"

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A recording of one algorithm's run, event by event, for the lesson window:
// every comparison, exchange, shift and step report with its counts, replayed
// forward and back from keyframes. The algorithms here are a separate instance
// written for recording, so the counted runs in sortierung.cpp stay untouched.
namespace sortierung {

enum class Ereignisart : std::uint8_t {
    Vergleich, // Feld[A] with Feld[B]
    Vergleich_X, // Feld[A] with the saved x
    Vergleich_Pivot_I, // Feld[A] with the pivot, in the scan of i
    Vergleich_Pivot_J, // Feld[A] with the pivot, in the scan of j
    Tausch, // Feld[A] and Feld[B]
    Merken, // x := Feld[A]
    Verschieben, // Feld[B] := Feld[A]
    Einfuegen, // Feld[A] := x
    Teil, // QuickSort's part Feld[A] to Feld[B]
    Schritt, // a step report
};

// Where an index variable has no value at an event.
inline constexpr std::int16_t Kein_Index = INT16_MIN;

// 14 bytes: the positions an event names and the index variables as the
// algorithm holds them at that point. Values are not stored: they follow from
// the field, which the replay carries.
struct Ereignis {
    Ereignisart Art;
    // The assignments this event adds, with those the algorithm made since
    // the event before it.
    std::uint8_t Zuweisungen;
    std::int16_t A;
    std::int16_t B;
    std::int16_t I;
    std::int16_t J;
    // MinSort's and MaxSort's m, QuickSort's L.
    std::int16_t M;
    // QuickSort's R.
    std::int16_t R;
};

// How a position is shaded: its value final, or sorted among the front part.
enum class Schattierung : std::uint8_t { Keine, Endgueltig, Untereinander_Sortiert };

// The state after a number of events.
struct Stand {
    std::vector<std::int32_t> Feld;
    std::vector<Schattierung> Schatten;
    std::int64_t Zuweisungen = 0;
    std::int64_t Vertauschungen = 0;
    std::int64_t Vergleiche = 0;
    // Events passed, 0 at the start.
    std::int64_t Ereignisse = 0;
    // As the main window numbers its step lines: the field as given is 1.
    std::int32_t Schritt = 1;
    // InsertionSort's x while it is held.
    std::optional<std::int32_t> X;
    // QuickSort's parts begun so far, and the pivot of the current one.
    std::int32_t Teile = 0;
    std::optional<std::int32_t> Pivot;
};

// What the lesson window needs of each algorithm beyond its table row: its
// idea, its lines, the line of each event and the rule of its shading.
struct Lektion {
    Algorithmus Kennung;
    std::string_view Idee;
    std::span<const std::string_view> Zeilen;
    // Line of each Ereignisart, -1 where the algorithm has no such event.
    std::int8_t Zeile[10];
    // What the shading means, as the legend says it.
    std::string_view Schattenregel;
};

const Lektion& Lektion_Zu(Algorithmus algorithmus);

// The word a bar's name gets for its part in an event ("verglichen"), empty
// where the event names no element.
std::string_view Markierung(Ereignisart art);

class Aufzeichnung final {
public:
    // The largest field that is recorded; positions must fit an int16.
    static constexpr std::size_t Hoechstens = 1000;

    Aufzeichnung(Algorithmus algorithmus, std::vector<std::int32_t> feld);
    ~Aufzeichnung();
    Aufzeichnung(const Aufzeichnung&) = delete;
    Aufzeichnung& operator=(const Aufzeichnung&) = delete;

    // Records up to about ereignisse more events; true once the run is done.
    // The record can be replayed only when done.
    bool Weiter(std::int64_t ereignisse);
    // Records to the end.
    void Ganz();
    bool Fertig() const { return fertig_; }

    Algorithmus Kennung() const { return algorithmus_; }
    std::int64_t Anzahl() const { return anzahl_; }
    // Step reports plus one: the number of the last step.
    std::int32_t Schritte() const { return schritte_; }
    const Ereignis& Bei(std::int64_t nummer) const;

    // The state after the first k events, 0 <= k <= Anzahl().
    Stand Zu(std::int64_t k) const;
    // The state after one event more, or one less, than s: an event is
    // undone from the state after it, so going back costs no replay.
    void Vor(Stand& s) const;
    void Zurueck(Stand& s) const;
    // The event count of the next or the previous step report from s, or s's
    // own count when there is none.
    std::int64_t Naechster_Schritt(const Stand& s) const;
    std::int64_t Voriger_Schritt(const Stand& s) const;

    // The text of the event that led to s; empty at the start.
    std::string Text(const Stand& s) const;

    // All memory the record holds.
    std::size_t Bytes() const;

    struct Faden;
    struct Aufnahme;

private:
    // From the event Nach on, positions Von to Bis are shaded Art; before
    // it they were all Vorher.
    struct Schattenwechsel {
        std::int64_t Nach;
        std::int16_t Von;
        std::int16_t Bis;
        Schattierung Art;
        Schattierung Vorher;
    };

    void Anwenden(Stand& s) const;
    void Rueckwirkung(Stand& s, const Ereignis& e) const;

    Algorithmus algorithmus_;
    std::unique_ptr<Aufnahme> aufnahme_;
    std::vector<std::unique_ptr<Ereignis[]>> bloecke_;
    std::vector<Stand> schluessel_;
    std::vector<Schattenwechsel> schatten_;
    // The pivot of each of QuickSort's parts, in order.
    std::vector<std::int32_t> pivots_;
    std::int64_t anzahl_ = 0;
    std::int32_t schritte_ = 1;
    bool fertig_ = false;
};

// Text of a whole number as the program writes it.
std::string Zahl(std::int64_t wert);

} // namespace sortierung
