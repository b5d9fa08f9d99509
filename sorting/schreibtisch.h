#pragma once

#include "ablauf/aufzeichnung.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The Schreibtischtest: a student writes down the field after every step
// report, and each row is checked and the mistake named. What it knows of a
// run is a Spur: the field at each step report and the events between the
// reports, with their kinds, positions and values. Spur_Aus fills it from a
// record; nothing else here reads the record or asks which algorithm ran.
namespace sortierung {

// The kinds of event the hint summarises; other events are left out.
enum class Spurart : std::uint8_t {
    Vergleich,
    Tausch, // Feld[A] = WertA with Feld[B] = WertB
    Verschiebung, // Feld[A] = WertA to Feld[B]
    Einfuegen, // Variable = WertA into Feld[A]
};

struct Spurereignis {
    Spurart Art;
    std::int32_t A = -1;
    std::int32_t B = -1;
    // Values as they stood before the event.
    std::int32_t WertA = 0;
    std::int32_t WertB = 0;
    // The variable an Einfuegen writes, "x".
    std::string Variable{};
};

struct Spurschritt {
    // The field at the step report.
    std::vector<std::int32_t> Feld;
    // The events since the report before it.
    std::vector<Spurereignis> Ereignisse;
};

struct Spur {
    std::string Verfahren;
    // The field as given: "Schritt 1".
    std::vector<std::int32_t> Anfang;
    // "Schritt 2" and on.
    std::vector<Spurschritt> Schritte;
    // The counts of the whole run, as the lesson window shows them at its end.
    std::int64_t Vertauschungen = 0;
    std::int64_t Vergleiche = 0;
};

inline constexpr std::size_t Schreibtisch_Mindestens = 2;
inline constexpr std::size_t Schreibtisch_Hoechstens = 12;
inline constexpr std::int64_t Schreibtisch_Hoechstens_Schritte = 30;

// Why a run of this many elements and step reports cannot be traced by
// hand, or nothing when it can. Asked before a Spur is made, since a large
// record would make a huge one.
std::optional<std::string> Nicht_Pruefbar(std::string_view verfahren, std::size_t elemente,
                                          std::int64_t schrittmeldungen);
// The same for a record of the text named verfahren, with its own numbers.
std::optional<std::string> Nicht_Pruefbar(const ablauf::Aufzeichnung& aufzeichnung, std::string_view verfahren);

// The Spur of a finished record of the text named verfahren.
Spur Spur_Aus(const ablauf::Aufzeichnung& aufzeichnung, std::string_view verfahren);

// What is wrong with a typed row, the first rule that fits: the values do
// not rearrange the previous row, the row is a later step's, nothing was
// changed, one exchange too many or too few, or the positions that differ.
// schritt is the index into spur.Schritte; the row is judged against the
// right row before it, as the rows above it are right.
std::string Diagnose(const Spur& spur, std::size_t schritt, std::span<const std::int32_t> zeile);
// What the algorithm did in the step, from its events.
std::string Schritthinweis(const Spur& spur, std::size_t schritt);

// "Schritt 4": the row of spur.Schritte[schritt], as the main window numbers
// its step lines.
std::string Schrittname(std::size_t schritt);

enum class Zaehlfrage : std::uint8_t { Vertauschungen, Vergleiche };

// One Schreibtischtest on a Spur: the rows as judged, and the two counts
// asked at the end.
class Schreibtisch final {
public:
    explicit Schreibtisch(Spur spur);

    const Spur& Lauf() const { return spur_; }
    std::size_t Zeilen() const { return spur_.Schritte.size(); }

    // A row as typed: a value or nothing for each position.
    using Eingabe = std::vector<std::optional<std::int32_t>>;

    enum class Halt : std::uint8_t {
        // All rows right.
        Fertig,
        // At a row with a wrong value.
        Falsch,
        // At a row with some positions empty, which is not judged yet.
        Unvollstaendig,
        // At an empty row.
        Leer,
    };
    struct Pruefung {
        Halt Grund;
        // Rows right from the top; the row where the check stopped.
        std::size_t Richtige;
        // The positions that differ, or that are empty.
        std::vector<std::size_t> Stellen;
        std::string Text;
    };
    // Checks the rows from the top and stops at the first that is not right.
    Pruefung Pruefen(std::span<const Eingabe> zeilen);

    // "7 von 9 Zeilen richtig beim ersten Prüfen": a row counts when the
    // first check that judged it found it right.
    std::string Ergebnis() const;
    std::size_t Beim_Ersten_Richtig() const;

    struct Antwort {
        bool Richtig;
        std::string Text;
        // Right, or told the right count: asking again tells nothing new.
        bool Abgeschlossen;
    };
    // Judges a count; a wrong one is told the right count from the second
    // wrong try on.
    Antwort Antworten(Zaehlfrage frage, std::int64_t wert);
    std::int64_t Richtige_Zahl(Zaehlfrage frage) const;
    // "Es sind 4 Vertauschungen."
    std::string Loesung(Zaehlfrage frage) const;

private:
    Spur spur_;
    // The first judgement of each row, while it has none nothing.
    std::vector<std::optional<bool>> erstes_;
    int fehlversuche_[2] = {0, 0};
};

} // namespace sortierung
