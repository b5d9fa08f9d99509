#pragma once

#include "sorting/abbruch.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The notation: German school pseudocode as the lesson window writes it,
// translated as a whole before anything runs and then run on a field with the
// program's counting rules, event by event where asked.
namespace ablauf {

using Wert = std::int64_t;

// A fault in the text, found before anything runs.
class Textfehler final : public std::runtime_error {
public:
    Textfehler(std::int32_t zeile, std::int32_t spalte, std::string meldung);
    std::int32_t Zeile() const { return zeile_; }
    std::int32_t Spalte() const { return spalte_; }
    const std::string& Meldung() const { return meldung_; }

private:
    std::int32_t zeile_;
    std::int32_t spalte_;
    std::string meldung_;
};

// A fault while the text runs; the run stops at that line.
class Laufzeitfehler final : public std::runtime_error {
public:
    Laufzeitfehler(std::int32_t zeile, std::string meldung);
    std::int32_t Zeile() const { return zeile_; }
    const std::string& Meldung() const { return meldung_; }

private:
    std::int32_t zeile_;
    std::string meldung_;
};

// The run was cancelled through its token; Grund says why.
class Abgebrochen final : public std::exception {
public:
    explicit Abgebrochen(sortierung::Ende grund)
        : grund_(grund)
    {
    }
    sortierung::Ende Grund() const { return grund_; }
    const char* what() const noexcept override { return "abgebrochen"; }

private:
    sortierung::Ende grund_;
};

struct Code;

// A translated text. Copies share the code.
class Programm final {
public:
    explicit Programm(std::shared_ptr<const Code> code)
        : code_(std::move(code))
    {
    }
    const Code& Inhalt() const { return *code_; }
    // The text's lines as given, without line ends, for a window to show.
    std::span<const std::string> Zeilen() const;

private:
    std::shared_ptr<const Code> code_;
};

// Checks the whole text, also the parts that never run, and throws the first
// Textfehler.
Programm Uebersetzen(std::string_view text);

struct Zaehlung {
    std::int64_t Zuweisungen = 0;
    std::int64_t Vertauschungen = 0;
    std::int64_t Vergleiche = 0;
    // The step reports so far.
    std::int64_t Schritte = 0;

    bool operator==(const Zaehlung&) const = default;
};

enum class Ereignisart : std::uint8_t { Vergleich, Tausch, Merken, Verschiebung, Einfuegen, Zuweisung, Teil, Schritt };
inline constexpr int Ereignisarten = 8;

enum class Bereich : std::uint8_t { Feld, Hilf };

// What a side of an event is: an element, a variable holding an element
// value, or any other value.
enum class Operandenart : std::uint8_t { Keine, Element, Variable, Andere };

struct Seite {
    Operandenart Art = Operandenart::Keine;
    Bereich Ort = Bereich::Feld;
    // The element's index, for Element.
    Wert Stelle = 0;
    Wert Inhalt = 0;
    // The variable's name, for Variable (and Merken's target).
    std::string_view Name;
};

// One event as the text makes it. What the sides hold, by kind:
// - Vergleich: the operands in the order written;
// - Tausch: the two elements with their values before the exchange;
// - Merken: A the element read, B the variable;
// - Verschiebung: A the element read, B the element written with its value
//   before;
// - Einfuegen: A the variable, B the element with its value before;
// - Zuweisung: A the value, B the element with its value before;
// - Teil: A and B the bounds in Feld;
// - Schritt: none; Schritt is its number as the main window numbers its
//   step lines (the field as given is step 1).
struct Vorgang {
    Ereignisart Art = Ereignisart::Schritt;
    std::int32_t Zeile = 0;
    Seite A;
    Seite B;
    std::int64_t Schritt = 0;
    // The place in the text that made it, one of the program's event sites.
    std::uint32_t Stelle = 0;
};

// The event's text, "Vergleich Feld[4] = 9 mit Feld[3] = 17"; a step needs
// the number of the last step to say "Schritt 5 von 20".
std::string Text(const Vorgang& v, std::int64_t letzter_schritt);

enum class Anzeige : std::uint8_t { Teil, Endgueltig, Sortiert };

// Told of what a run does. The counts are those after the event.
class Beobachter {
public:
    // Only in runs made with events.
    virtual void Ereignis(const Vorgang& /*v*/, const Zaehlung& /*z*/) {}
    // At each step report, with the field as it stands.
    virtual void Schritt(std::span<const Wert> /*feld*/, const Zaehlung& /*z*/) {}
    // At each display statement that shows something (von <= bis).
    virtual void Zeigen(Anzeige /*art*/, Wert /*von*/, Wert /*bis*/) {}

protected:
    ~Beobachter() = default;
};

struct Grenzen {
    const sortierung::Abbruchmarke* Abbruch = nullptr;
    // Executed statements beyond which the run stops with an error.
    std::int64_t Anweisungen = 1'000'000'000;
    // The caller's own limit in executed statements, for count-only runs.
    std::optional<std::int64_t> Budget;
};

class Maschine;

// One run of a text on a field. It keeps all its state on the heap, so it can
// stop after any number of statements and go on later, and no text's
// recursion reaches the C++ stack.
class Lauf final {
public:
    // With ereignisse, the Beobachter hears every event; without, the run
    // only counts.
    Lauf(Programm programm, std::vector<Wert> feld, Beobachter* beobachter = nullptr, bool ereignisse = false,
         Grenzen grenzen = {});
    ~Lauf();
    Lauf(const Lauf&) = delete;
    Lauf& operator=(const Lauf&) = delete;

    // Runs up to about anweisungen more statements; true once the text has
    // ended. Throws Laufzeitfehler or Abgebrochen, after which it stays
    // where it stopped.
    bool Weiter(std::int64_t anweisungen);
    void Ganz();
    bool Fertig() const;

    const Zaehlung& Zaehlerstand() const;
    std::span<const Wert> Feld() const;
    std::span<const Wert> Hilf() const;
    std::int64_t Anweisungen() const;
    // The procedure of the innermost running call, 0 for the top level, and
    // a slot's value in that call (or the top level's), while it has one:
    // for a recording that draws the variables of the call it is in.
    std::uint32_t Prozedur() const;
    std::optional<Wert> Slotwert(std::uint32_t slot) const;

private:
    std::unique_ptr<Maschine> maschine_;
};

// Whole numbers as the program writes them.
std::string Zahl(Wert wert);
// How often: "einmal", "zweimal", "dreimal", "4-mal".
std::string Wie_Oft(Wert anzahl);

// The notation's reserved words ("für", "solange", …), for an editor to
// colour them.
std::span<const std::string_view> Schluesselwoerter();

} // namespace ablauf
