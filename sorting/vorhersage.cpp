/*
 * Turns a finished record into questions, judges typed answers and keeps the score of one pass.
 * Fragen scans the events once and stores with each question its position and its right answer, so
 * judging needs no new search. Fragetext and Bewerten read values from the Stand they are given,
 * which must be the state at frage.Bei. Vorhersagedurchgang takes the questions in order of Bei;
 * Halt finds the next open one, and Beantwortet or Uebersprungen closes it.
 */
#include "sorting/vorhersage.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace sortierung {

namespace {

using Index = std::int64_t;

std::string Stelle(Index stelle)
{
    return "Feld[" + Zahl(stelle) + "]";
}

// The first event from von on that is one of the two kinds, or the count of
// events when there is none.
Index Naechstes(const Aufzeichnung& a, Index von, Ereignisart gesucht, Ereignisart ende)
{
    for (Index n = von; n < a.Anzahl(); ++n) {
        const Ereignisart art = a.Bei(n).Art;
        // Either kind ends the search, so a caller passing two different kinds must check which
        // one was found.
        if (art == gesucht || art == ende)
            return n;
    }
    return a.Anzahl();
}

// Adds a question only if an exchange comes before the next event of kind ende. A pass or part
// without one adds nothing, because the search stops at its end instead of finding an exchange
// that belongs to a later one.
void Tauschfrage(const Aufzeichnung& a, Index bei, Ereignisart ende, std::vector<Frage>& fragen)
{
    const Index tausch = Naechstes(a, bei, Ereignisart::Tausch, ende);
    if (tausch < a.Anzahl() && a.Bei(tausch).Art == Ereignisart::Tausch) {
        const Ereignis& e = a.Bei(tausch);
        fragen.push_back({Fragenart::Tauschpaar, bei, e.A, e.B, true});
    }
}

std::string Paartext(Index a, Index b)
{
    return "getauscht werden " + Stelle(std::min(a, b)) + " und " + Stelle(std::max(a, b)) + ".";
}

bool Auswahl(Algorithmus a)
{
    return a == Algorithmus::MinSort || a == Algorithmus::MaxSort;
}

// MinSort and MaxSort take, among equal values, the first they meet: the
// lowest index from the front, the highest from the back. The answer lost
// only by that rule names i and another element of the chosen value.
bool Gleichstand_Entscheidet(const Aufzeichnung& a, const Frage& f, const Stand& s, Index x, Index y)
{
    // QuickSort asks for pairs too, but the rule for equal values does not apply to it.
    if (!Auswahl(a.Kennung()))
        return false;
    const Index m = f.A;
    const Index i = f.B;
    // k is the partner named together with i, or -1 if the answer lacks i. With f.A = 4 and f.B =
    // 2, the answer "7 2" gives k = 7, and the rule decided if Feld[7] equals Feld[4].
    const Index k = x == i ? y : (y == i ? x : -1);
    if (k < 0 || k == m)
        return false;
    // The choice is made from i upwards in MinSort and from i downwards in MaxSort; an equal value
    // on the other side of i was no candidate.
    const bool imRest = a.Kennung() == Algorithmus::MinSort ? k >= i : k <= i;
    return imRest && s.Feld[static_cast<std::size_t>(k)] == s.Feld[static_cast<std::size_t>(m)];
}

} // namespace

std::vector<Frage> Fragen(const Aufzeichnung& a)
{
    // In an unfinished record, "no exchange follows" could not be told from "not recorded yet".
    assert(a.Fertig());
    std::vector<Frage> fragen;
    const Index anzahl = a.Anzahl();
    switch (a.Kennung()) {
    case Algorithmus::MinSort:
    case Algorithmus::MaxSort:
        // Each pass begins at the start or after the step report of the
        // pass before it.
        for (Index n = 0; n < anzahl; ++n)
            if (n == 0 || a.Bei(n - 1).Art == Ereignisart::Schritt)
                Tauschfrage(a, n, Ereignisart::Schritt, fragen);
        break;
    case Algorithmus::QuickSort:
        // After a part begins, and after the step report of an exchange,
        // when another exchange follows in the same part.
        for (Index n = 1; n < anzahl; ++n) {
            // If event n is itself a Teil, the search from n ends at once, so a part's first
            // exchange is not asked about before that part begins.
            const Ereignisart vorher = a.Bei(n - 1).Art;
            if (vorher == Ereignisart::Teil || vorher == Ereignisart::Schritt)
                Tauschfrage(a, n, Ereignisart::Teil, fragen);
        }
        break;
    case Algorithmus::RippleSort:
    case Algorithmus::BubbleSort:
        for (Index n = 0; n < anzahl; ++n) {
            const Ereignis& e = a.Bei(n);
            if (e.Art != Ereignisart::Vergleich)
                continue;
            // Only the event directly after the comparison counts; the bound covers a comparison
            // that ends the record.
            const bool ja = n + 1 < anzahl && a.Bei(n + 1).Art == Ereignisart::Tausch;
            fragen.push_back({Fragenart::Ja_Nein, n, std::min(e.A, e.B), std::max(e.A, e.B), ja});
        }
        break;
    case Algorithmus::InsertionSort:
        for (Index n = 0; n < anzahl; ++n) {
            if (a.Bei(n).Art != Ereignisart::Merken)
                continue;
            // Passing the same kind twice leaves the insertion as the only thing that stops the
            // search.
            const Index einfuegen = Naechstes(a, n, Ereignisart::Einfuegen, Ereignisart::Einfuegen);
            assert(einfuegen < anzahl);
            // The question stands at n + 1, after the Merken event, because Fragetext shows x from
            // the state. A Merken at event 0 gives Bei = 1.
            fragen.push_back({Fragenart::Einfuegestelle, n + 1, a.Bei(einfuegen).A, Kein_Index, true});
        }
        break;
    }
    return fragen;
}

std::string Fragetext(const Frage& frage, const Stand& s)
{
    switch (frage.Art) {
    case Fragenart::Tauschpaar:
        return "Welche zwei Elemente werden als Nächstes getauscht?";
    case Fragenart::Ja_Nein:
        return "Wird " + Stelle(frage.A) + " = " + Zahl(s.Feld[static_cast<std::size_t>(frage.A)]) + " mit "
            + Stelle(frage.B) + " = " + Zahl(s.Feld[static_cast<std::size_t>(frage.B)]) + " getauscht?";
    case Fragenart::Einfuegestelle:
        break;
    }
    return "An welche Stelle wird x = " + Zahl(s.X.value_or(0)) + " eingefügt?";
}

std::optional<Antwort> Antwort_Lesen(std::string_view text)
{
    const auto leer = [](char c) { return c == ' ' || c == '\t' || c == ',' || c == ';'; };
    while (!text.empty() && leer(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && leer(text.back()))
        text.remove_suffix(1);
    std::string klein(text);
    // Only ASCII letters are lowered, so the bytes of a UTF-8 character stay as they are and the
    // result does not depend on the locale.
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
            // With at most nine digits the value stays below 1,000,000,000 and cannot overflow.
            // Leading zeros count towards the nine.
            wert = wert * 10 + (text[p] - '0');
            ++p;
        }
        // No digit at all refuses input such as "-3" or "x"; a digit run not followed by a
        // separator refuses "3x".
        if (ziffern == 0 || (p < text.size() && !leer(text[p])))
            return std::nullopt;
        antwort.Stellen.push_back(wert);
    }
    if (antwort.Stellen.empty())
        return std::nullopt;
    return antwort;
}

std::optional<Bewertung> Bewerten(const Aufzeichnung& a, const Frage& frage, const Stand& s, const Antwort& antwort)
{
    const auto groesse = static_cast<Index>(s.Feld.size());
    // This is true for an empty list as well, so the cases below check the number of positions
    // too. It must hold before a position is used as an index into s.Feld.
    const bool imFeld =
        std::all_of(antwort.Stellen.begin(), antwort.Stellen.end(), [&](Index i) { return i >= 0 && i < groesse; });
    switch (frage.Art) {
    case Fragenart::Tauschpaar: {
        if (antwort.Ja || antwort.Stellen.size() != 2 || !imFeld)
            return std::nullopt;
        const Index x = antwort.Stellen[0];
        const Index y = antwort.Stellen[1];
        // Order does not matter: "7 3" matches the pair 3 and 7, and an element exchanged with
        // itself needs its position twice. std::minmax returns references, here partly to
        // converted temporaries, so the pairs are compared within this one expression and not
        // stored.
        if (std::minmax(x, y) == std::minmax<Index>(frage.A, frage.B))
            return Bewertung{true, "Richtig."};
        std::string text = "Nicht ganz: " + Paartext(frage.A, frage.B);
        if (Gleichstand_Entscheidet(a, frage, s, x, y))
            text += a.Kennung() == Algorithmus::MinSort ? " Unter gleichen Werten nimmt MinSort den kleinsten Index."
                                                        : " Unter gleichen Werten nimmt MaxSort den größten Index.";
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
    // The insertion question is judged after the switch, so each kind of question reaches a
    // return.
    if (antwort.Ja || antwort.Stellen.size() != 1 || !imFeld)
        return std::nullopt;
    if (antwort.Stellen[0] == frage.A)
        return Bewertung{true, "Richtig."};
    return Bewertung{false, "Nicht ganz: x wird in " + Stelle(frage.A) + " eingefügt."};
}

std::string Antworthinweis(const Frage& frage, std::size_t feldgroesse)
{
    // The size becomes signed before 1 is taken off; an empty field gives -1 instead of wrapping
    // round to a huge number.
    const std::string bereich = "von 0 bis " + Zahl(static_cast<Index>(feldgroesse) - 1);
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

// stand_ takes its size from fragen_, not from the moved parameter. This relies on fragen_ being
// declared before stand_.
Vorhersagedurchgang::Vorhersagedurchgang(std::vector<Frage> fragen)
    : fragen_(std::move(fragen))
    , stand_(fragen_.size(), Status::Offen)
{
    // Halt searches by bisection and would miss questions in an unsorted list. Several questions
    // may share one Bei.
    assert(
        std::is_sorted(fragen_.begin(), fragen_.end(), [](const Frage& x, const Frage& y) { return x.Bei < y.Bei; }));
}

std::optional<std::size_t> Vorhersagedurchgang::Halt(std::int64_t von, std::int64_t bis) const
{
    // With questions at 0, 4 and 9, Halt(1, 9) starts at the one at 4; if that is closed, it
    // returns index 2. Both bounds are included, so a second call with the same von moves on only
    // once the question has been closed.
    auto it =
        std::lower_bound(fragen_.begin(), fragen_.end(), von, [](const Frage& f, std::int64_t n) { return f.Bei < n; });
    for (; it != fragen_.end() && it->Bei <= bis; ++it) {
        const auto nummer = static_cast<std::size_t>(it - fragen_.begin());
        if (Offen(nummer))
            return nummer;
    }
    return std::nullopt;
}

void Vorhersagedurchgang::Beantwortet(std::size_t frage, bool richtig)
{
    // The first answer counts; a repeated call, or one after a skip, changes neither counter.
    if (!Offen(frage))
        return;
    stand_[frage] = Status::Beantwortet;
    ++beantwortete_;
    if (richtig)
        ++richtige_;
}

void Vorhersagedurchgang::Uebersprungen(std::size_t frage)
{
    if (Offen(frage))
        stand_[frage] = Status::Uebersprungen;
}

std::string Vorhersagedurchgang::Punktestand() const
{
    // Skipped questions are not in the total, so skipping does not lower the score.
    return Zahl(richtige_) + " von " + Zahl(beantwortete_) + " richtig";
}

} // namespace sortierung
