#pragma once

#include "ablauf/ablauf.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A run of a text recorded event by event, for the lesson window to play:
// each event with its line, kind, positions and values and the counts after
// it, and any event reached from keyframes, going back by undoing events.
namespace ablauf {

enum class Schattierung : std::uint8_t { Keine, Endgueltig, Untereinander_Sortiert };

// A variable holding an element value, from the event that takes it until it
// is written into the field or taken anew.
struct Gehalten {
    std::string_view Name;
    Wert Inhalt = 0;

    bool operator==(const Gehalten&) const = default;
};

// An index variable without a position to draw: no value, outside 0 to
// High, or not of the innermost running call.
inline constexpr std::uint16_t Kein_Index = 0xffff;

// The state after a number of events.
struct Stand {
    std::vector<Wert> Feld;
    // Empty where the text's events name no element of Hilf.
    std::vector<Wert> Hilf;
    std::vector<Schattierung> Schatten;
    Zaehlung Zaehlerstand;
    // Events passed, 0 at the start.
    std::int64_t Ereignisse = 0;
    // As the main window numbers its step lines: the field as given is 1.
    std::int64_t Schritt = 1;
    // The part the last "zeige Teil" showed.
    std::optional<std::pair<Wert, Wert>> Teil;
    // The index variables by Aufzeichnung::Indexnamen(), at the last event.
    std::vector<std::uint16_t> Indizes;
    std::vector<Gehalten> Gehaltene;
    // Where the record's values for the next event begin.
    std::size_t Werte = 0;
    std::size_t Grosse = 0;
    std::size_t Wechsel = 0;
};

// What an event names without its values: enough to ask questions of a
// record or to mark its elements, for any event, without a state.
struct Ereignisdaten {
    Ereignisart Art = Ereignisart::Schritt;
    std::int32_t Zeile = 0;
    // Which sides are elements, where, and their positions.
    bool A_Element = false;
    bool B_Element = false;
    Bereich OrtA = Bereich::Feld;
    Bereich OrtB = Bereich::Feld;
    std::uint16_t A = 0;
    std::uint16_t B = 0;
    // A comparison that alone decides whether the "tausche" after it runs.
    bool Vor_Tausch = false;
    // The variable a Merken takes or an Einfuegen writes.
    std::string_view Variable;
};

class Aufzeichnung final : private Beobachter {
public:
    // Positions are kept in 16 bits.
    static constexpr std::size_t Hoechstens = 65'535;
    static constexpr std::int64_t Hoechste_Ereignisse = 100'000'000;

    // Asked before the record takes more memory, with the bytes it is about
    // to take; throws std::bad_alloc where they cannot be had, which ends the
    // recording with a Laufzeitfehler.
    using Speicherpruefung = std::function<void(std::uint64_t bytes)>;

    // Throws std::length_error for a field longer than Hoechstens or a text
    // with more event sites than 16 bits hold.
    Aufzeichnung(Programm programm, std::vector<Wert> feld, Speicherpruefung pruefung = {},
                 const sortierung::Abbruchmarke* abbruch = nullptr);
    ~Aufzeichnung();
    Aufzeichnung(const Aufzeichnung&) = delete;
    Aufzeichnung& operator=(const Aufzeichnung&) = delete;

    // Records up to about anweisungen more statements; true once the run is
    // done. Throws what the run throws; the record is replayed only when
    // done. A Laufzeitfehler closes it at the fault first: the events up to
    // it replay, and Fehler() names it.
    bool Weiter(std::int64_t anweisungen);
    void Ganz();
    bool Fertig() const { return fertig_; }
    const std::optional<Laufzeitfehler>& Fehler() const { return fehler_; }
    // Fewer events than Hoechste_Ereignisse, before the recording begins.
    void Ereignisse_Begrenzen(std::int64_t hoechstens) { hoechste_ereignisse_ = hoechstens; }

    const Programm& Text() const { return programm_; }
    std::int64_t Anzahl() const { return anzahl_; }
    // The number of the last step: step reports plus one.
    std::int64_t Schritte() const { return gesamt_.Schritte + 1; }
    // The counts at the end of the run, with what it did after its last
    // event.
    const Zaehlung& Gesamt() const { return gesamt_; }

    Ereignisart Art(std::int64_t nummer) const;
    std::int32_t Zeile(std::int64_t nummer) const;
    Ereignisdaten Daten(std::int64_t nummer) const;

    // The state after the first k events, 0 <= k <= Anzahl().
    Stand Stand_Nach(std::int64_t k) const;
    // One event on from s, or one back.
    void Vor(Stand& s) const;
    void Zurueck(Stand& s) const;
    // The event that led to s, with its values; s must follow one.
    Vorgang Bei(const Stand& s) const;
    // Its text; empty at the start.
    std::string Text(const Stand& s) const;

    // The event count after the next or the previous step report from s, or
    // s's own count (0) when there is none.
    std::int64_t Naechster_Schritt(const Stand& s) const;
    std::int64_t Voriger_Schritt(const Stand& s) const;

    // All memory the record holds.
    std::size_t Bytes() const;

    // The loop variables and the variables read in an index, of every
    // procedure; a state holds their positions in this order.
    const std::vector<std::string>& Indexnamen() const { return indexnamen_; }
    // Whether the text writes to Hilf anywhere.
    bool Schreibt_Hilf() const { return schreibt_hilf_; }
    // Whether the text has events of that kind, or display statements of
    // that kind, anywhere: what a legend names.
    bool Hat(Ereignisart art) const { return (arten_ & (1u << static_cast<unsigned>(art))) != 0; }
    bool Zeigt(Anzeige art) const { return (anzeigen_ & (1u << static_cast<unsigned>(art))) != 0; }
    // The variables the text takes element values into ("Merke"), in the
    // order of the text.
    const std::vector<std::string>& Haltende() const { return haltende_; }
    // The smallest and largest value the record holds, with 0: the start's
    // field and every value written or taken. Complete once Fertig().
    std::pair<Wert, Wert> Wertebereich() const { return wertebereich_; }

    struct Eintrag;

private:
    void Ereignis(const Vorgang& v, const Zaehlung& z) override;
    void Zeigen(Anzeige art, Wert von, Wert bis) override;

    void Abschliessen();
    void Pruefen(std::uint64_t bytes, std::int32_t zeile);
    void Wert_Ablegen(Wert w, std::int32_t zeile);
    const Eintrag& Eintrag_Bei(std::int64_t nummer) const;
    std::uint32_t Zuweisungen_Bei(std::int64_t nummer) const;
    void Anwenden(Stand& s) const;
    void Indizes_Ablegen(std::int32_t zeile);
    void Gehalten_Setzen(Stand& s, std::string_view name, Wert inhalt) const;

    struct Schattenwechsel {
        std::int64_t Nach;
        std::uint16_t Von;
        std::uint16_t Bis;
        Schattierung Art;
        Schattierung Vorher;
    };

    Programm programm_;
    Speicherpruefung pruefung_;
    std::unique_ptr<Lauf> lauf_;
    Stand laufend_;
    std::vector<std::unique_ptr<Eintrag[]>> bloecke_;
    std::vector<std::int32_t> werte_;
    std::vector<Wert> grosse_;
    // Assignments between two events that do not fit an entry's byte.
    std::vector<std::pair<std::int64_t, std::int64_t>> viele_zuweisungen_;
    std::vector<Stand> schluessel_;
    std::vector<Schattenwechsel> schatten_;
    struct Indexvariable {
        std::uint32_t Prozedur;
        std::uint32_t Slot;
    };
    std::vector<Indexvariable> indexvariablen_;
    std::vector<std::string> indexnamen_;
    // The changed positions of index variables, for each event that changes
    // any, in 16-bit units.
    std::vector<std::uint16_t> wechsel_;
    bool schreibt_hilf_ = false;
    std::uint32_t arten_ = 0;
    std::uint32_t anzeigen_ = 0;
    std::vector<std::string> haltende_;
    std::pair<Wert, Wert> wertebereich_{0, 0};
    Zaehlung gesamt_;
    std::int64_t zuweisungen_bisher_ = 0;
    std::int64_t anzahl_ = 0;
    std::int64_t hoechste_ereignisse_ = Hoechste_Ereignisse;
    bool fertig_ = false;
    std::optional<Laufzeitfehler> fehler_;
};

} // namespace ablauf
