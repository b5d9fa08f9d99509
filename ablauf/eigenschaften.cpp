/*
 * Judges a finished run by comparing the field before and after it and by following where each
 * element came from. The checker is an observer: it keeps, for every place in Feld and Hilf, the
 * index in the given field that its value started from, and moves these origins along with each
 * event. Once the run is over, Zeilen turns the final field and the origins into lines of text. It
 * needs every event of the run, from the first on, or the origins no longer match the values.
 */
#include "ablauf/eigenschaften.h"

#include <algorithm>
#include <map>
#include <utility>

namespace ablauf {

namespace {

std::string Ort(Wert stelle)
{
    return "Feld[" + Zahl(stelle) + "]";
}

// Beyond this many, the differences end in "…": the line stays readable.
constexpr std::size_t Hoechste_Unterschiede = 5;

// Counts each value up for the end and down for the start, so what remains is the surplus. From 3,
// 1, 2 to 1, 2, 2 the balance is +1 for 2 and -1 for 3, which gives "2 kommt einmal zu oft vor, 3
// fehlt".
std::string Vollstaendig(std::span<const Wert> anfang, std::span<const Wert> ende)
{
    std::map<Wert, std::int64_t> bilanz;
    for (const Wert w : ende)
        ++bilanz[w];
    for (const Wert w : anfang)
        --bilanz[w];
    std::vector<std::string> teile;
    for (const auto& [wert, mehr] : bilanz)
        if (mehr > 0)
            teile.push_back(Zahl(wert) + " kommt " + Wie_Oft(mehr) + " zu oft vor");
    for (const auto& [wert, mehr] : bilanz)
        if (mehr < 0)
            teile.push_back(Zahl(wert) + " fehlt" + (mehr == -1 ? std::string() : ' ' + Wie_Oft(-mehr)));
    if (teile.empty())
        return "vollständig: ja";
    std::string zeile = "vollständig: nein (";
    for (std::size_t i = 0; i < teile.size() && i < Hoechste_Unterschiede; ++i)
        zeile += (i ? ", " : "") + teile[i];
    if (teile.size() > Hoechste_Unterschiede)
        zeile += ", …";
    return zeile + ')';
}

} // namespace

Eigenschaftspruefer::Eigenschaftspruefer(std::span<const Wert> feld)
    : anfang_(feld.begin(), feld.end())
    , feld_(feld.size())
    , hilf_(feld.size(), Berechnet)
{
    for (std::size_t i = 0; i < feld_.size(); ++i)
        feld_[i] = static_cast<std::int64_t>(i);
}

// Gives access to the origin of an element's place and notes any use of Hilf on the way. The side
// must be an element, since its position is used as the index.
std::int64_t& Eigenschaftspruefer::Herkunft(const Seite& s)
{
    if (s.Ort == Bereich::Hilf) {
        hilf_benutzt_ = true;
        return hilf_[static_cast<std::size_t>(s.Stelle)];
    }
    return feld_[static_cast<std::size_t>(s.Stelle)];
}

void Eigenschaftspruefer::Ereignis(const Vorgang& v, const Zaehlung&)
{
    switch (v.Art) {
    case Ereignisart::Tausch:
        std::swap(Herkunft(v.A), Herkunft(v.B));
        break;
    // A shift leaves the same origin in two places until a later event overwrites one of them.
    case Ereignisart::Verschiebung: {
        const std::int64_t von = Herkunft(v.A);
        Herkunft(v.B) = von;
        break;
    }
    case Ereignisart::Merken:
        variablen_[std::string(v.B.Name)] = {v.A.Inhalt, Herkunft(v.A)};
        break;
    case Ereignisart::Einfuegen: {
        const auto gemerkt = variablen_.find(std::string(v.A.Name));
        Herkunft(v.B) =
            gemerkt != variablen_.end() && gemerkt->second.Inhalt == v.A.Inhalt ? gemerkt->second.Herkunft : Berechnet;
        break;
    }
    case Ereignisart::Zuweisung:
        Herkunft(v.B) = Berechnet;
        break;
    // A comparison moves no origin, but reading from Hilf is use of it as well.
    case Ereignisart::Vergleich:
        if ((v.A.Art == Operandenart::Element && v.A.Ort == Bereich::Hilf)
            || (v.B.Art == Operandenart::Element && v.B.Ort == Bereich::Hilf))
            hilf_benutzt_ = true;
        break;
    case Ereignisart::Teil:
    case Ereignisart::Schritt:
        break;
    }
}

std::vector<std::string> Eigenschaftspruefer::Zeilen(std::span<const Wert> ende) const
{
    // The checks further down rely on the order established here: equal values stand side by side
    // in ende.
    for (std::size_t i = 1; i < ende.size(); ++i)
        if (ende[i] < ende[i - 1])
            return {"sortiert: nein (" + Ort(static_cast<Wert>(i - 1)) + " = " + Zahl(ende[i - 1]) + " vor "
                    + Ort(static_cast<Wert>(i)) + " = " + Zahl(ende[i]) + ")"};
    std::vector<std::string> zeilen{"sortiert: ja", Vollstaendig(anfang_, ende)};

    std::string stabil = "stabil: ja";
    std::vector<Wert> geordnet = anfang_;
    std::ranges::sort(geordnet);
    if (std::ranges::adjacent_find(geordnet) == geordnet.end()) {
        stabil = "stabil: nicht prüfbar (keine gleichen Werte)";
    } else {
        // Each element of the field as given must stand at the end once, with
        // its own value; a value written or copied twice has no one origin.
        std::vector<bool> gesehen(anfang_.size());
        // With equal lengths, a valid origin for each place and none seen twice, the origins form
        // a permutation of the given field.
        bool verfolgt = ende.size() == anfang_.size();
        for (std::size_t i = 0; verfolgt && i < ende.size(); ++i) {
            const std::int64_t h = feld_[i];
            verfolgt = h != Berechnet && !gesehen[static_cast<std::size_t>(h)]
                && anfang_[static_cast<std::size_t>(h)] == ende[i];
            if (verfolgt)
                gesehen[static_cast<std::size_t>(h)] = true;
        }
        if (!verfolgt) {
            stabil = "stabil: nicht prüfbar (Werte berechnet)";
        } else {
            // Comparing neighbours is enough as ende is sorted. From 2, 2, 1 a swap of the outer
            // two gives 1, 2, 2 with origins 2, 1, 0; the last two places hold equal values with 0
            // after 1, so the order was lost.
            for (std::size_t i = 1; i < ende.size(); ++i)
                if (ende[i] == ende[i - 1] && feld_[i] < feld_[i - 1]) {
                    stabil = "stabil: nein (die beiden " + Zahl(ende[i]) + " aus " + Ort(feld_[i]) + " und "
                        + Ort(feld_[i - 1]) + " haben ihre Reihenfolge getauscht)";
                    break;
                }
        }
    }
    zeilen.push_back(std::move(stabil));
    zeilen.push_back(hilf_benutzt_ ? "an Ort und Stelle: nein (benutzt Hilf)" : "an Ort und Stelle: ja");
    return zeilen;
}

std::vector<std::string> Eigenschaften(const Programm& programm, std::vector<Wert> feld, Grenzen grenzen)
{
    // The checker copies the field before the next line moves it into the run.
    Eigenschaftspruefer pruefer(feld);
    Lauf lauf(programm, std::move(feld), &pruefer, true, grenzen);
    lauf.Ganz();
    return pruefer.Zeilen(lauf.Feld());
}

} // namespace ablauf
