#pragma once

#include "sorting/aufzeichnung.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The predict mode of the lesson window: the questions the class answers
// before the events that decide them, taken from a finished record, their
// right answers and the feedback, and the score of one pass.
namespace sortierung {

enum class Fragenart : std::uint8_t {
    // Which two elements are exchanged next (MinSort, MaxSort, QuickSort).
    Tauschpaar,
    // Is this comparison followed by an exchange (RippleSort, BubbleSort).
    Ja_Nein,
    // Where is x inserted (InsertionSort).
    Einfuegestelle,
};

struct Frage {
    Fragenart Art;
    // Asked at the state after this many events, before the ones that
    // decide the answer.
    std::int64_t Bei;
    // The right answer: the pair exchanged (A, B as the algorithm names
    // them, A == B for an element with itself), the pair compared for a
    // Ja/Nein question, or the place of x in A.
    std::int16_t A;
    std::int16_t B;
    bool Ja;
};

// Every question of a finished record, in the order of their events.
std::vector<Frage> Fragen(const Aufzeichnung& aufzeichnung);

// The question as the window asks it; s is the state at frage.Bei.
std::string Fragetext(const Frage& frage, const Stand& s);

// An answer as typed or clicked: positions, or Ja/Nein.
struct Antwort {
    std::vector<std::int64_t> Stellen;
    std::optional<bool> Ja;
};

// Reads "3 7", "3, 7", "3;7", one position, or "Ja"/"Nein" (also "j"/"n");
// nothing else. Positions are 0-based and not negative.
std::optional<Antwort> Antwort_Lesen(std::string_view text);

struct Bewertung {
    bool Richtig;
    std::string Text;
};

// Judges an answer; nullopt when it is no answer to this kind of question
// (a position where Ja or Nein is asked, one position where two are, or a
// position outside the field), so the class may try again.
std::optional<Bewertung> Bewerten(const Aufzeichnung& aufzeichnung, const Frage& frage, const Stand& s,
                                  const Antwort& antwort);

// What the window says when an answer cannot be judged.
std::string Antworthinweis(const Frage& frage, std::size_t feldgroesse);

// One pass through a record: which questions are answered, and the score.
// A question answered or skipped once is not asked again within the pass.
class Vorhersagedurchgang final {
public:
    Vorhersagedurchgang() = default;
    explicit Vorhersagedurchgang(std::vector<Frage> fragen);

    const std::vector<Frage>& Alle() const { return fragen_; }
    // The first open question with von <= Bei <= bis, where a move forward
    // from von to bis stops.
    std::optional<std::size_t> Halt(std::int64_t von, std::int64_t bis) const;
    bool Offen(std::size_t frage) const { return stand_[frage] == Status::Offen; }
    void Beantwortet(std::size_t frage, bool richtig);
    void Uebersprungen(std::size_t frage);

    int Richtige() const { return richtige_; }
    int Beantwortete() const { return beantwortete_; }
    // "3 von 5 richtig"
    std::string Punktestand() const;

private:
    enum class Status : std::uint8_t { Offen, Beantwortet, Uebersprungen };
    std::vector<Frage> fragen_;
    std::vector<Status> stand_;
    int richtige_ = 0;
    int beantwortete_ = 0;
};

} // namespace sortierung
