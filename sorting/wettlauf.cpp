/*
 * Runs several recorded algorithms against each other on copies of one field and turns the outcome
 * into text. Aufnehmen must be called until it returns true; until then Takt, Anfang and Ende do
 * nothing. It fills each lane's record and counts its costly events into Gesamt. Takt then replays
 * the records by moving Jetzt, and Ziel_Pruefen settles a lane once its Takte reach Gesamt. The
 * text functions only read that state, so they also work in mid-race.
 */
#include "sorting/wettlauf.h"

#include <algorithm>
#include <cassert>
#include <numeric>

namespace sortierung {

using ablauf::Ereignisart;
using ablauf::Zahl;

bool Kostet_Takt(Ereignisart art)
{
    // A kind without a case here would count as free, both in Gesamt and in Takt, which must
    // agree.
    switch (art) {
    case Ereignisart::Vergleich:
    case Ereignisart::Tausch:
    case Ereignisart::Verschiebung:
    case Ereignisart::Einfuegen:
    case Ereignisart::Zuweisung:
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

std::string Platzspalte(const Wettlauf::Bahn& bahn)
{
    if (bahn.Platz)
        return Platztext(*bahn.Platz);
    return bahn.Ausgeschieden ? "Fehler" : std::string();
}

std::string Bahnname(const Wettlauf::Bahn& bahn)
{
    return bahn.Platz ? bahn.Name + ", Platz " + Zahl(*bahn.Platz) : bahn.Name;
}

std::string Zieltext(const Wettlauf::Bahn& bahn)
{
    return bahn.Platz ? bahn.Name + " fertig, Platz " + Zahl(*bahn.Platz) : std::string();
}

Wettlauf::Wettlauf(std::vector<Teilnehmer> teilnehmer, std::span<const std::int32_t> feld)
{
    assert(feld.size() <= Hoechstens);
    bahnen_.reserve(teilnehmer.size());
    // The values follow the member order of Bahn. Each lane gets its own copy of the field.
    for (Teilnehmer& t : teilnehmer)
        bahnen_.push_back({std::move(t.Name),
                           std::make_unique<ablauf::Aufzeichnung>(std::move(t.Text),
                                                                  std::vector<ablauf::Wert>(feld.begin(), feld.end())),
                           {},
                           0,
                           0,
                           std::nullopt,
                           std::move(t.Fehler),
                           false});
}

bool Wettlauf::Aufnehmen(std::int64_t anweisungen)
{
    // aufgenommen_ outlasts the call, so the next one resumes at the unfinished lane, and a lane's
    // events are counted into Gesamt just once.
    for (; aufgenommen_ < bahnen_.size(); ++aufgenommen_) {
        Bahn& bahn = bahnen_[aufgenommen_];
        try {
            // A lane whose text has a fault runs an empty one.
            if (bahn.Fehler)
                bahn.Lauf->Ganz();
            else if (!bahn.Lauf->Weiter(anweisungen))
                return false;
        } catch (const ablauf::Laufzeitfehler& f) {
            // The record stops at the fault; the lane runs up to it.
            bahn.Fehler = "Zeile " + Zahl(f.Zeile()) + ": " + f.Meldung();
        }
        for (std::int64_t n = 0; n < bahn.Lauf->Anzahl(); ++n)
            bahn.Gesamt += Kostet_Takt(bahn.Lauf->Art(n)) ? 1 : 0;
    }
    if (!bereit_) {
        // Set first, because Anfang returns at once while bereit_ is false.
        bereit_ = true;
        Anfang();
    }
    return true;
}

void Wettlauf::Ziel_Pruefen(Bahn& bahn, int platz)
{
    // Takt passes every lane, so one already settled must not be counted into imZiel_ again.
    if (bahn.Im_Ziel() || bahn.Takte < bahn.Gesamt)
        return;
    // What follows the last piece of work, the last step report, costs no
    // tick and is shown with it.
    while (bahn.Jetzt.Ereignisse < bahn.Lauf->Anzahl())
        bahn.Lauf->Vor(bahn.Jetzt);
    // A faulted lane leaves platziert_ alone and so uses up no place.
    if (bahn.Fehler) {
        bahn.Ausgeschieden = true;
    } else {
        bahn.Platz = platz;
        ++platziert_;
    }
    ++imZiel_;
}

void Wettlauf::Anfang()
{
    if (!bereit_)
        return;
    uhr_ = 0;
    imZiel_ = 0;
    platziert_ = 0;
    for (Bahn& bahn : bahnen_) {
        bahn.Jetzt = bahn.Lauf->Stand_Nach(0);
        bahn.Takte = 0;
        bahn.Platz.reset();
        bahn.Ausgeschieden = false;
        // A lane without costly events is done before the first tick; all such lanes share place
        // 1.
        Ziel_Pruefen(bahn, 1);
    }
}

void Wettlauf::Takt()
{
    if (!bereit_ || Fertig())
        return;
    ++uhr_;
    // Fixed before any lane is checked: if two lanes finish first together, both get 1, platziert_
    // becomes 2 and the next gets 3.
    const int platz = static_cast<int>(platziert_) + 1;
    for (Bahn& bahn : bahnen_) {
        // A lane past this test has Takte below Gesamt, so a costly event still lies ahead and the
        // search below ends within the record.
        if (bahn.Im_Ziel())
            continue;
        // Free work first, then the one that costs this tick.
        while (!Kostet_Takt(bahn.Lauf->Art(bahn.Jetzt.Ereignisse)))
            bahn.Lauf->Vor(bahn.Jetzt);
        bahn.Lauf->Vor(bahn.Jetzt);
        ++bahn.Takte;
    }
    for (Bahn& bahn : bahnen_)
        Ziel_Pruefen(bahn, platz);
}

void Wettlauf::Ende()
{
    // Without the test of bereit_ this would loop forever, as Takt would change nothing.
    while (bereit_ && !Fertig())
        Takt();
}

std::vector<std::size_t> Wettlauf::Nach_Platz() const
{
    std::vector<std::size_t> reihe(bahnen_.size());
    std::iota(reihe.begin(), reihe.end(), std::size_t{0});
    // Lanes without a place sort last, and stability keeps ties in lane order: places 2, none, 1
    // give the indices 2, 0, 1.
    std::stable_sort(reihe.begin(), reihe.end(), [&](std::size_t x, std::size_t y) {
        return bahnen_[x].Platz.value_or(INT32_MAX) < bahnen_[y].Platz.value_or(INT32_MAX);
    });
    return reihe;
}

std::string Wettlauf::Ergebnis() const
{
    std::string text = "Platz\tVerfahren\tTakte\tVergleiche\tVertauschungen\tZuweisungen\n";
    for (const std::size_t b : Nach_Platz()) {
        const Bahn& bahn = bahnen_[b];
        text += Platzspalte(bahn) + '\t' + bahn.Name + '\t' + Zahl(bahn.Takte) + '\t'
            + Zahl(bahn.Jetzt.Zaehlerstand.Vergleiche) + '\t' + Zahl(bahn.Jetzt.Zaehlerstand.Vertauschungen) + '\t'
            + Zahl(bahn.Jetzt.Zaehlerstand.Zuweisungen) + '\n';
    }
    return text;
}

std::string Wettlauf::Platzierung() const
{
    std::string text;
    for (const std::size_t b : Nach_Platz()) {
        const Bahn& bahn = bahnen_[b];
        if (!bahn.Im_Ziel())
            continue;
        if (!text.empty())
            text += ", ";
        text += bahn.Platz ? Platztext(*bahn.Platz) + ' ' + bahn.Name : "Fehler: " + bahn.Name;
    }
    return text;
}

} // namespace sortierung
