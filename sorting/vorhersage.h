#pragma once

#include "ablauf/aufzeichnung.h"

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
    // Which two elements the next "tausche" exchanges.
    Tauschpaar,
    // Does the comparison that decides a "tausche" lead to it.
    Ja_Nein,
    // Where a held value is inserted.
    Einfuegestelle,
};

// 8 bytes, so a record's questions stay small beside its events.
struct Frage {
    constexpr Frage(std::uint32_t bei, Fragenart art, bool ja, std::uint16_t a, std::uint16_t b)
        : Bei(bei)
        , Art(art)
        , Ja(ja)
        , A(a)
        , B(b)
    {
    }

    // Asked at the state after this many events, before the ones that
    // decide the answer; a record holds fewer than 2^27.
    std::uint32_t Bei : 28;
    Fragenart Art : 2;
    bool Ja : 1;
    // The right answer: the pair exchanged (A, B as the text names them,
    // A == B for an element with itself), the pair compared for a Ja/Nein
    // question, or the place of the held value in A.
    std::uint16_t A;
    std::uint16_t B;
};
static_assert(sizeof(Frage) == 8);

// The questions of a record, found as it grows: at a state where
//  - a comparison follows that alone decides a "tausche": Ja/Nein;
//  - the start, a step report or "zeige Teil" lies behind and a "tausche"
//    that no such comparison decides follows before the next of them: the
//    pair;
//  - "Merke v" lies behind and "Einfügen v" follows: its place.
// Each question is found once the events that decide it are recorded.
class Fragensammler final {
public:
    // Takes the events recorded since the last call; with fertig, also the
    // questions that wait for events that never come.
    void Weiter(const ablauf::Aufzeichnung& aufzeichnung);
    // The questions found, without the room kept for more.
    std::vector<Frage> Nehmen();
    const std::vector<Frage>& Fragen() const { return fragen_; }

private:
    std::vector<Frage> fragen_;
    std::int64_t gelesen_ = 0;
    // Where the open pair question and the open place question were asked.
    std::int64_t paar_ = 0;
    bool paar_offen_ = true;
    std::int64_t stelle_ = -1;
    std::string_view variable_;
};

// Every question of a finished record, in the order of their events.
std::vector<Frage> Fragen(const ablauf::Aufzeichnung& aufzeichnung);

// The question as the window asks it; s is the state at frage.Bei.
std::string Fragetext(const ablauf::Aufzeichnung& aufzeichnung, const Frage& frage, const ablauf::Stand& s);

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
// position outside the field), so the class may try again. verfahren names
// the text in the hint on equal values.
std::optional<Bewertung> Bewerten(const ablauf::Aufzeichnung& aufzeichnung, const Frage& frage, const ablauf::Stand& s,
                                  const Antwort& antwort, std::string_view verfahren);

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
    // Every question open again and the score at nothing, for a new pass
    // over the same record.
    void Neu_Beginnen();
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
