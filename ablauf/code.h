#pragma once

// The translated form that the machine runs: register code over resolved
// slots, shared by the translator and the machine only.

#include "ablauf/ablauf.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ablauf {

enum class Op : std::uint8_t {
    Kopie, // r[a] := r[b]
    Plus, // r[a] := r[b] + r[c]
    Minus,
    Mal,
    Div,
    Mod,
    Neg, // r[a] := -r[b]
    Lesen, // r[a] := Bereich B[r[b]]; with Merken a statement x := Feld[i]
    Schreiben, // Bereich A[r[a]] := r[b]
    Umsetzen, // Bereich A[r[a]] := Bereich B[r[b]]
    Tauschen, // Bereich A[r[a]] with Bereich B[r[b]]
    Gleich, // r[a] = r[b]: on to c if true, d if false
    Ungleich,
    Kleiner,
    Kleiner_Gleich,
    Groesser,
    Groesser_Gleich,
    Element_Gleich, // Bereich A[r[a] + Versatz] = r[b]
    Element_Ungleich,
    Element_Kleiner,
    Element_Kleiner_Gleich,
    Element_Groesser,
    Element_Groesser_Gleich,
    Sprung, // on to c
    Fuer_Auf, // slots a (current) and a + 1 (end), variable b; past the end on to c
    Fuer_Auf_Weiter, // next value, back to c
    Fuer_Ab,
    Fuer_Ab_Weiter,
    Aufruf, // procedure a with the c arguments at Argumente[b]
    Rueckkehr,
    Ende,
    Melden,
    Zeige_Teil, // r[a] to r[b]
    Zeige_Endgueltig,
    Zeige_Sortiert,
};

// Operands: a slot of the current call's frame, or with Global one of the
// top level's (its variables, the constants, n and High).
inline constexpr std::uint32_t Global = 0x8000'0000u;
inline constexpr std::uint32_t Kein = 0xffff'ffffu;

// Bits of Befehl::Bits.
inline constexpr std::uint8_t A_In_Hilf = 1;
inline constexpr std::uint8_t B_In_Hilf = 2;
inline constexpr std::uint8_t Merken = 4;
// A comparison whose operands stand swapped against the text, so that the
// element comes first.
inline constexpr std::uint8_t Vertauscht = 8;

struct Befehl {
    Op Art;
    std::uint8_t Bits = 0;
    // Assignments it adds each time it runs.
    std::uint8_t Zuweisungen = 0;
    // Statements it completes each time it runs.
    std::uint8_t Anweisungen = 0;
    std::int32_t Zeile = 0;
    std::uint32_t A = 0;
    std::uint32_t B = 0;
    std::uint32_t C = 0;
    std::uint32_t D = 0;
    // The event site, Kein where it makes none.
    std::uint32_t Stelle = Kein;
    // Added to the index of the element on the A side and on the B side:
    // Feld[j + 1] is j's slot with 1.
    std::int32_t Versatz = 0;
    std::int32_t Versatz_B = 0;
};

// What an event-making instruction names, fixed by the text.
struct Stelle {
    Ereignisart Art;
    std::int32_t Zeile;
    // Per side: its kind as written (Element, Variable or Wert), where it lies
    // and the slot of its index, and a variable's name.
    Operandenart ArtA = Operandenart::Keine;
    Operandenart ArtB = Operandenart::Keine;
    Bereich OrtA = Bereich::Feld;
    Bereich OrtB = Bereich::Feld;
    std::uint32_t IndexA = Kein;
    std::uint32_t IndexB = Kein;
    std::string NameA{};
    std::string NameB{};
    std::int32_t VersatzA = 0;
    std::int32_t VersatzB = 0;
    // The value's slot of a side that is no element.
    std::uint32_t SlotA = Kein;
    std::uint32_t SlotB = Kein;
    // A comparison that is the whole condition of a "wenn" whose block
    // begins with "tausche".
    bool Vor_Tausch = false;
};

struct Prozedur {
    std::string Name;
    std::uint32_t Parameter = 0;
    std::uint32_t Einstieg = 0;
    // Slots of one call's frame: parameters, locals, loop bounds, temporaries.
    std::uint32_t Rahmen = 0;
    // Names of the frame's named slots, for errors.
    std::vector<std::string> Namen;
    // The loop variables and the variables read in an index, in the order
    // the text first names them: what a chart draws under the bars.
    std::vector<std::uint32_t> Indexslots;
};

struct Code {
    std::vector<Befehl> Befehle;
    std::vector<Stelle> Stellen;
    std::vector<std::uint32_t> Argumente;
    // The top level is procedure 0.
    std::vector<Prozedur> Prozeduren;
    // The top level's slots: n, High, the constants and its variables.
    std::vector<Wert> Globale_Werte;
    // Whether a global slot holds a value from the start (n, High, constants).
    std::vector<bool> Globale_Fest;
    std::vector<std::string> Globale_Namen;
    std::vector<std::string> Zeilen;
};

// The first global slots.
inline constexpr std::uint32_t Slot_n = Global | 0;
inline constexpr std::uint32_t Slot_High = Global | 1;

} // namespace ablauf
