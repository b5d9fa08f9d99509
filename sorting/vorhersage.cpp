/*
 * Turns a recorded sorting run into questions about what comes next, words them, judges typed
 * answers and keeps the score. Fragensammler walks the events once and yields the questions
 * ordered by Bei, the index of the event at which each is asked. Fragetext and Bewerten need the
 * Stand that belongs to that index, since they take values and the field size from it. An answer
 * passes through Antwort_Lesen, which knows no question, and then Bewerten, which checks that it
 * fits one. Vorhersagedurchgang sees neither record nor answers: it finds the next open question
 * in a range of events and counts results.
 */
#include "sorting/vorhersage.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace sortierung {

namespace {

using Index = std::int64_t;
using ablauf::Aufzeichnung;
using ablauf::Ereignisart;
using ablauf::Stand;

std::string Stelle(Index stelle)
{
    return "Feld[" + ablauf::Zahl(stelle) + "]";
}

// The smaller index comes first whatever the order of the exchange: 7 and 3 give "Feld[3] und
// Feld[7]". The text starts in lower case because it follows "Nicht ganz: ".
std::string Paartext(Index a, Index b)
{
    return "getauscht werden " + Stelle(std::min(a, b)) + " und " + Stelle(std::max(a, b)) + ".";
}

// A pair or insertion question is known only when its event is read, but belongs further back,
// before questions already appended. With upper_bound, questions of equal Bei keep the order in
// which they were found.
void Einordnen(std::vector<Frage>& fragen, const Frage& f)
{
    const auto platz = std::upper_bound(fragen.begin(), fragen.end(), f.Bei,
                                        [](std::uint32_t bei, const Frage& g) { return bei < g.Bei; });
    fragen.insert(platz, f);
}

// A selection that compares elements with each other takes, among equal
// values, the first it meets. The answer lost only by that rule names one
// element of the pair and, instead of the other, one it compared on the way
// that holds the same value.
std::optional<std::string> Gleichstand(const Aufzeichnung& a, const Frage& f, const Stand& s, Index x, Index y,
                                       std::string_view verfahren)
{
    const auto feld = [&](Index k) { return s.Feld[static_cast<std::size_t>(k)]; };
    // Tries each element of the pair as the one the answer got right; k is then the other index
    // answered, or -1 if the answer lacks that element. For the pair 2 and 7 and the answer "2 5",
    // bleibt is 2, anders is 7 and k is 5, so Feld[5] must equal Feld[7].
    for (const auto& [bleibt, anders] : {std::pair<Index, Index>{f.A, f.B}, {f.B, f.A}}) {
        const Index k = x == bleibt ? y : (y == bleibt ? x : -1);
        if (k < 0 || k == anders || feld(k) != feld(anders))
            continue;
        bool verglichen = false;
        for (Index n = f.Bei; n < a.Anzahl(); ++n) {
            const ablauf::Ereignisdaten d = a.Daten(n);
            if (d.Art == Ereignisart::Tausch)
                break;
            if (d.Art != Ereignisart::Vergleich)
                continue;
            // A comparison with something other than an element means the tie rule does not apply,
            // so no hint is given at all.
            if (!d.A_Element || !d.B_Element)
                return std::nullopt;
            verglichen = verglichen || d.A == k || d.B == k;
        }
        if (!verglichen)
            continue;
        return " Unter gleichen Werten nimmt " + std::string(verfahren)
            + (anders < k ? " den kleinsten Index." : " den größten Index.");
    }
    return std::nullopt;
}

} // namespace

// Can be called again as the record grows: gelesen_ keeps the place, and the last event of an
// unfinished record waits for the next call. Only a call on the finished record reads the final
// event.
void Fragensammler::Weiter(const Aufzeichnung& a)
{
    // A comparison's question needs the event after it.
    const Index bis = a.Fertig() ? a.Anzahl() : a.Anzahl() - 1;
    for (; gelesen_ < bis; ++gelesen_) {
        const Index n = gelesen_;
        const ablauf::Ereignisdaten d = a.Daten(n);
        switch (d.Art) {
        case Ereignisart::Vergleich:
            if (d.Vor_Tausch && d.A_Element && d.B_Element) {
                // A comparison that ends the record has no event after it and counts as no
                // exchange.
                const bool ja = n + 1 < a.Anzahl() && a.Art(n + 1) == Ereignisart::Tausch;
                fragen_.push_back(
                    {static_cast<std::uint32_t>(n), Fragenart::Ja_Nein, ja, std::min(d.A, d.B), std::max(d.A, d.B)});
            }
            break;
        case Ereignisart::Tausch:
            // An exchange right after a comparison marked Vor_Tausch gets no pair question.
            // Otherwise the first exchange since the last report or part takes the question, and
            // clearing paar_offen_ keeps later ones from asking again.
            if (paar_offen_ && (n == 0 || !a.Daten(n - 1).Vor_Tausch)) {
                Einordnen(fragen_, {static_cast<std::uint32_t>(paar_), Fragenart::Tauschpaar, true, d.A, d.B});
                paar_offen_ = false;
            }
            break;
        case Ereignisart::Teil:
        case Ereignisart::Schritt:
            // The question is put at the event after the report or part, before anything of the
            // new step has happened.
            paar_ = n + 1;
            paar_offen_ = true;
            break;
        case Ereignisart::Merken:
            // One past the Merken event, so that Fragetext and Bewerten find the variable's name
            // at Bei - 1. Changing this offset means changing both of them.
            stelle_ = n + 1;
            variable_ = d.Variable;
            break;
        case Ereignisart::Einfuegen:
            if (stelle_ >= 0 && d.Variable == variable_) {
                Einordnen(fragen_, {static_cast<std::uint32_t>(stelle_), Fragenart::Einfuegestelle, true, d.B, 0});
                stelle_ = -1;
            }
            break;
        case Ereignisart::Verschiebung:
        case Ereignisart::Zuweisung:
            break;
        }
    }
}

// Hands the list over by move, so this is the last call on a collector; gelesen_ is not set back.
std::vector<Frage> Fragensammler::Nehmen()
{
    fragen_.shrink_to_fit();
    return std::move(fragen_);
}

std::vector<Frage> Fragen(const Aufzeichnung& a)
{
    assert(a.Fertig());
    Fragensammler sammler;
    sammler.Weiter(a);
    return sammler.Nehmen();
}

std::string Fragetext(const Aufzeichnung& a, const Frage& frage, const Stand& s)
{
    switch (frage.Art) {
    case Fragenart::Tauschpaar:
        return "Welche zwei Elemente werden als Nächstes getauscht?";
    case Fragenart::Ja_Nein:
        return "Wird " + Stelle(frage.A) + " = " + ablauf::Zahl(s.Feld[frage.A]) + " mit " + Stelle(frage.B) + " = "
            + ablauf::Zahl(s.Feld[frage.B]) + " getauscht?";
    case Fragenart::Einfuegestelle:
        break;
    }
    const std::string_view name = a.Daten(frage.Bei - 1).Variable;
    ablauf::Wert wert = 0;
    // The value comes from the Stand, not from the event; it stays 0 if no held variable has the
    // name.
    for (const auto& g : s.Gehaltene)
        if (g.Name == name)
            wert = g.Inhalt;
    return "An welche Stelle wird " + std::string(name) + " = " + ablauf::Zahl(wert) + " eingefügt?";
}

// Accepts yes, no or a list of indexes: "3, 7" gives the positions 3 and 7, while "3 7x", "-1" and
// blank text give nothing. How many positions are needed and whether they lie in the field is left
// to Bewerten.
std::optional<Antwort> Antwort_Lesen(std::string_view text)
{
    const auto leer = [](char c) { return c == ' ' || c == '\t' || c == ',' || c == ';'; };
    while (!text.empty() && leer(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && leer(text.back()))
        text.remove_suffix(1);
    std::string klein(text);
    std::transform(klein.begin(), klein.end(), klein.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    if (klein == "ja" || klein == "j")
        return Antwort{{}, true};
    if (klein == "nein" || klein == "n")
        return Antwort{{}, false};
    Antwort antwort;
    std::size_t p = 0;
    while (p < text.size()) {
        if (leer(text[p])) {
            ++p;
            continue;
        }
        Index wert = 0;
        std::size_t ziffern = 0;
        while (p < text.size() && text[p] >= '0' && text[p] <= '9') {
            // Longer than any field's positions: no answer.
            if (++ziffern > 9)
                return std::nullopt;
            wert = wert * 10 + (text[p] - '0');
            ++p;
        }
        // Either no digit stands here or a number runs into another character; both reject the
        // whole text.
        if (ziffern == 0 || (p < text.size() && !leer(text[p])))
            return std::nullopt;
        antwort.Stellen.push_back(wert);
    }
    if (antwort.Stellen.empty())
        return std::nullopt;
    return antwort;
}

// Nothing means that the answer has the wrong form for the question, which is different from a
// wrong answer: a Bewertung with false.
std::optional<Bewertung> Bewerten(const Aufzeichnung& a, const Frage& frage, const Stand& s, const Antwort& antwort,
                                  std::string_view verfahren)
{
    const auto groesse = static_cast<Index>(s.Feld.size());
    // Also true for an empty list, so each use tests the number of positions as well.
    const bool imFeld =
        std::all_of(antwort.Stellen.begin(), antwort.Stellen.end(), [&](Index i) { return i >= 0 && i < groesse; });
    switch (frage.Art) {
    case Fragenart::Tauschpaar: {
        if (antwort.Ja || antwort.Stellen.size() != 2 || !imFeld)
            return std::nullopt;
        const Index x = antwort.Stellen[0];
        const Index y = antwort.Stellen[1];
        // Compares without regard to order, so "7 3" is as good as "3 7". std::minmax returns
        // references, possibly to converted temporaries, so the results must not outlive this
        // expression.
        if (std::minmax(x, y) == std::minmax<Index>(frage.A, frage.B))
            return Bewertung{true, "Richtig."};
        std::string text = "Nicht ganz: " + Paartext(frage.A, frage.B);
        if (const auto hinweis = Gleichstand(a, frage, s, x, y, verfahren))
            text += *hinweis;
        return Bewertung{false, std::move(text)};
    }
    case Fragenart::Ja_Nein:
        if (!antwort.Ja)
            return std::nullopt;
        if (*antwort.Ja == frage.Ja)
            return Bewertung{true, "Richtig."};
        return Bewertung{false, frage.Ja ? "Nicht ganz: " + Paartext(frage.A, frage.B) : "Nicht ganz: kein Tausch."};
    case Fragenart::Einfuegestelle:
        break;
    }
    if (antwort.Ja || antwort.Stellen.size() != 1 || !imFeld)
        return std::nullopt;
    if (antwort.Stellen[0] == frage.A)
        return Bewertung{true, "Richtig."};
    return Bewertung{false,
                     "Nicht ganz: " + std::string(a.Daten(frage.Bei - 1).Variable) + " wird in " + Stelle(frage.A)
                         + " eingefügt."};
}

// The upper bound is the last index, not the size: 12 elements give "von 0 bis 11".
std::string Antworthinweis(const Frage& frage, std::size_t feldgroesse)
{
    const std::string bereich = "von 0 bis " + ablauf::Zahl(static_cast<Index>(feldgroesse) - 1);
    switch (frage.Art) {
    case Fragenart::Tauschpaar:
        return "Bitte zwei Stellen " + bereich + " angeben, etwa „3 7“.";
    case Fragenart::Ja_Nein:
        return "Bitte mit Ja oder Nein antworten.";
    case Fragenart::Einfuegestelle:
        break;
    }
    return "Bitte eine Stelle " + bereich + " angeben.";
}

// The questions must ascend by Bei, because Halt searches them by halving. stand_ runs parallel to
// fragen_, one status per question.
Vorhersagedurchgang::Vorhersagedurchgang(std::vector<Frage> fragen)
    : fragen_(std::move(fragen))
    , stand_(fragen_.size(), Status::Offen)
{
    assert(
        std::is_sorted(fragen_.begin(), fragen_.end(), [](const Frage& x, const Frage& y) { return x.Bei < y.Bei; }));
}

// Both ends are included. With questions at 4, 9 and 9, Halt(5, 9) gives number 1, then number 2
// once that is dealt with, then nothing.
std::optional<std::size_t> Vorhersagedurchgang::Halt(std::int64_t von, std::int64_t bis) const
{
    auto it =
        std::lower_bound(fragen_.begin(), fragen_.end(), von, [](const Frage& f, std::int64_t n) { return f.Bei < n; });
    for (; it != fragen_.end() && it->Bei <= bis; ++it) {
        const auto nummer = static_cast<std::size_t>(it - fragen_.begin());
        if (Offen(nummer))
            return nummer;
    }
    return std::nullopt;
}

void Vorhersagedurchgang::Neu_Beginnen()
{
    std::fill(stand_.begin(), stand_.end(), Status::Offen);
    richtige_ = 0;
    beantwortete_ = 0;
}

// Only the first answer to an open question counts; a later one, or one after skipping, changes
// neither status nor score.
void Vorhersagedurchgang::Beantwortet(std::size_t frage, bool richtig)
{
    if (!Offen(frage))
        return;
    stand_[frage] = Status::Beantwortet;
    ++beantwortete_;
    if (richtig)
        ++richtige_;
}

// Closes the question without touching the counts, so with five right, two wrong and three skipped
// the score reads "5 von 7 richtig".
void Vorhersagedurchgang::Uebersprungen(std::size_t frage)
{
    if (Offen(frage))
        stand_[frage] = Status::Uebersprungen;
}

std::string Vorhersagedurchgang::Punktestand() const
{
    return ablauf::Zahl(richtige_) + " von " + ablauf::Zahl(beantwortete_) + " richtig";
}

} // namespace sortierung
