/*
 * Sorts the same field with each algorithm in advance, then replays the records side by side under
 * one clock. The constructor completes each record and counts its costing events as Gesamt; Takt
 * moves the unfinished lanes on by one such event, and Ziel_Pruefen gives a place once Takte
 * reaches Gesamt. Anfang only rewinds the states, so a race can be repeated without sorting again.
 */
#include "sorting/wettlauf.h"

#include <algorithm>
#include <cassert>
#include <numeric>

namespace sortierung {

// Gesamt is counted and ticks are spent by this same test. If the two differed, a lane would
// finish early or run past its last event.
bool Kostet_Takt(Ereignisart art)
{
    switch (art) {
    case Ereignisart::Vergleich:
    case Ereignisart::Vergleich_X:
    case Ereignisart::Vergleich_Pivot_I:
    case Ereignisart::Vergleich_Pivot_J:
    case Ereignisart::Tausch:
    case Ereignisart::Verschieben:
    case Ereignisart::Einfuegen:
        return true;
    case Ereignisart::Merken:
    case Ereignisart::Teil:
    case Ereignisart::Schritt:
        break;
    }
    return false;
}

std::string Platztext(int platz)
{
    return Zahl(platz) + ".";
}

Wettlauf::Wettlauf(std::span<const Algorithmus> verfahren, std::vector<std::int32_t> feld)
{
    assert(feld.size() <= Hoechstens);
    bahnen_.reserve(verfahren.size());
    for (const Algorithmus a : verfahren) {
        Bahn bahn{a, std::make_unique<Aufzeichnung>(a, feld), {}, 0, 0, std::nullopt};
        bahn.Lauf->Ganz();
        for (std::int64_t n = 0; n < bahn.Lauf->Anzahl(); ++n)
            bahn.Gesamt += Kostet_Takt(bahn.Lauf->Bei(n).Art) ? 1 : 0;
        bahnen_.push_back(std::move(bahn));
    }
    Anfang();
}

void Wettlauf::Ziel_Pruefen(Bahn& bahn, int platz)
{
    // A placed lane is left alone, so imZiel_ counts it once and Fertig stays exact.
    if (bahn.Platz || bahn.Takte < bahn.Gesamt)
        return;
    // What follows the last piece of work, the last step report, costs no
    // tick and is shown with it.
    while (bahn.Jetzt.Ereignisse < bahn.Lauf->Anzahl())
        bahn.Lauf->Vor(bahn.Jetzt);
    bahn.Platz = platz;
    ++imZiel_;
}

void Wettlauf::Anfang()
{
    uhr_ = 0;
    imZiel_ = 0;
    for (Bahn& bahn : bahnen_) {
        bahn.Jetzt = bahn.Lauf->Zu(0);
        bahn.Takte = 0;
        bahn.Platz.reset();
        // A lane with no costing event is done before the first tick and takes place 1.
        Ziel_Pruefen(bahn, 1);
    }
}

void Wettlauf::Takt()
{
    if (Fertig())
        return;
    ++uhr_;
    // The place is fixed before any lane finishes in this tick, so ties share it. If one lane
    // finishes, then two together, then one more, the places are 1, 2, 2 and 4.
    const int platz = static_cast<int>(imZiel_) + 1;
    for (Bahn& bahn : bahnen_) {
        if (bahn.Platz)
            continue;
        // Free work first, then the one that costs this tick.
        while (!Kostet_Takt(bahn.Lauf->Bei(bahn.Jetzt.Ereignisse).Art))
            bahn.Lauf->Vor(bahn.Jetzt);
        // An unplaced lane has Takte below Gesamt, so a costing event still lies ahead and the
        // loop above needs no check for the end.
        bahn.Lauf->Vor(bahn.Jetzt);
        ++bahn.Takte;
    }
    for (Bahn& bahn : bahnen_)
        Ziel_Pruefen(bahn, platz);
}

void Wettlauf::Ende()
{
    // This ends because each tick brings every unfinished lane one step nearer to its Gesamt.
    while (!Fertig())
        Takt();
}

std::vector<std::size_t> Wettlauf::Nach_Platz() const
{
    std::vector<std::size_t> reihe(bahnen_.size());
    std::iota(reihe.begin(), reihe.end(), std::size_t{0});
    std::stable_sort(reihe.begin(), reihe.end(), [&](std::size_t x, std::size_t y) {
        // Lanes still running sort last.
        return bahnen_[x].Platz.value_or(INT32_MAX) < bahnen_[y].Platz.value_or(INT32_MAX);
    });
    return reihe;
}

std::string Wettlauf::Ergebnis() const
{
    std::string text = "Platz\tVerfahren\tTakte\tVergleiche\tVertauschungen\tZuweisungen\n";
    for (const std::size_t b : Nach_Platz()) {
        const Bahn& bahn = bahnen_[b];
        // During a race, a running lane has an empty place cell and its counts so far.
        text += (bahn.Platz ? Platztext(*bahn.Platz) : std::string()) + '\t' + std::string(Name(bahn.Kennung)) + '\t'
            + Zahl(bahn.Takte) + '\t' + Zahl(bahn.Jetzt.Vergleiche) + '\t' + Zahl(bahn.Jetzt.Vertauschungen) + '\t'
            + Zahl(bahn.Jetzt.Zuweisungen) + '\n';
    }
    return text;
}

std::string Wettlauf::Platzierung() const
{
    std::string text;
    for (const std::size_t b : Nach_Platz()) {
        const Bahn& bahn = bahnen_[b];
        // Running lanes are left out, so the text is empty until one finishes.
        if (!bahn.Platz)
            continue;
        if (!text.empty())
            text += ", ";
        text += Platztext(*bahn.Platz) + ' ' + std::string(Name(bahn.Kennung));
    }
    return text;
}

} // namespace sortierung
