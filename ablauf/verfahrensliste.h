#pragma once

#include "sorting/sortierung.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The algorithms at run time: the six (fixed), the shipped examples, and the
// class's own texts, each by a name that no other shares, ignoring case.
namespace ablauf {

enum class Herkunft : std::uint8_t { Eingebaut, Beispiel, Eigen };

struct Listeneintrag {
    std::string Name;
    Herkunft Art = Herkunft::Eigen;
    // For the six, which one; the others run as texts only.
    std::optional<sortierung::Algorithmus> Kennung;
    std::string Text;
};

// One of the six or a shipped example, as spelt in its table.
struct Eingebautes {
    std::string_view Name;
    Herkunft Art;
    std::optional<sortierung::Algorithmus> Kennung;
    std::string_view Text;
};

// The six, then the examples: what every list starts with.
std::span<const Eingebautes> Eingebaute();
// Spelt exactly as in the table, or nullptr.
const Eingebautes* Eingebautes_Namens(std::string_view name);

class Verfahrensliste final {
public:
    static constexpr std::size_t Hoechste_Eigene = 12;
    // In characters, not bytes.
    static constexpr std::size_t Hoechste_Namenslaenge = 40;

    // The six and the examples.
    Verfahrensliste();

    const std::vector<Listeneintrag>& Eintraege() const { return eintraege_; }
    // The entry of that name, ignoring case, or nullptr.
    const Listeneintrag* Finden(std::string_view name) const;
    std::size_t Eigene() const;

    // Why a name cannot be an own algorithm's, or nothing where it can. With
    // ersetzen, an own algorithm of that name may be replaced.
    std::optional<std::string> Namensfehler(std::string_view name, bool ersetzen = false) const;

    // Adds an own algorithm, or replaces the own one of that name (ignoring
    // case). Throws std::invalid_argument with the message where the name
    // breaks a rule or a 13th would be added.
    const Listeneintrag& Eigenes_Setzen(std::string name, std::string text);
    bool Eigenes_Entfernen(std::string_view name);

private:
    std::vector<Listeneintrag> eintraege_;
};

// Whether two names are the same when case is ignored, umlauts included.
bool Gleicher_Name(std::string_view a, std::string_view b);

} // namespace ablauf
