/*
 * Runs a desk check: the learner fills in the field after each step of a sorting run, and the
 * entries are compared with the recorded run. Spur_Aus condenses the record into a Spur with the
 * starting field, the field after each step, the events that led to it and the final counts.
 * Schreibtisch owns that Spur, checks the rows from the top and halts at the first that is empty,
 * incomplete or wrong. For a wrong row, Diagnose says what is off in the entries and
 * Schritthinweis what the algorithm did in that step. Nicht_Pruefbar tells beforehand whether a
 * run suits the exercise.
 */
#include "sorting/schreibtisch.h"

#include <algorithm>
#include <cassert>
#include <map>
#include <utility>

namespace sortierung {

namespace {

using ablauf::Wie_Oft;
using ablauf::Zahl;

std::string Stelle(std::size_t stelle)
{
    return "Feld[" + Zahl(static_cast<std::int64_t>(stelle)) + "]";
}

// "a", "a und b", "a, b und c".
std::string Liste(const std::vector<std::string>& teile)
{
    std::string text;
    for (std::size_t i = 0; i < teile.size(); ++i) {
        if (i > 0)
            text += i + 1 == teile.size() ? " und " : ", ";
        text += teile[i];
    }
    return text;
}

// How often an event came: "einmal", "5-mal".
std::string Mal(std::int64_t anzahl)
{
    return anzahl == 1 ? "einmal" : Zahl(anzahl) + "-mal";
}

// Up to three, then how many more: a step of many exchanges stays one line.
std::string Aufzaehlung(const std::vector<std::string>& teile)
{
    // Four entries give "a, b, c und eine weitere", five "a, b, c und 2 weitere"; the remainder is
    // appended as a fourth item so that Liste places the "und".
    constexpr std::size_t Gezeigt = 3;
    if (teile.size() <= Gezeigt)
        return Liste(teile);
    std::vector<std::string> kurz(teile.begin(), teile.begin() + Gezeigt);
    const std::size_t weitere = teile.size() - Gezeigt;
    kurz.push_back(weitere == 1 ? "eine weitere" : Zahl(static_cast<std::int64_t>(weitere)) + " weitere");
    return Liste(kurz);
}

// Step indices start at 0, and the row before step 0 is the field as given.
const std::vector<std::int32_t>& Vorige_Zeile(const Spur& spur, std::size_t schritt)
{
    return schritt == 0 ? spur.Anfang : spur.Schritte[schritt - 1].Feld;
}

// Whether both hold the same values equally often, in whatever order.
bool Umordnung(std::span<const std::int32_t> a, std::span<const std::int32_t> b)
{
    return a.size() == b.size() && std::is_permutation(a.begin(), a.end(), b.begin(), b.end());
}

// With both ends given, std::equal also reports ranges of different length as unequal.
bool Gleich(std::span<const std::int32_t> a, std::span<const std::int32_t> b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

// "In Schritt 4 fehlt 7, und 3 steht zweimal.": the values the row lost, and
// those it has too often, in the order they stand.
std::string Fehlende_Werte(std::string_view name, std::span<const std::int32_t> vorher,
                           std::span<const std::int32_t> zeile)
{
    // Compares how often each value stands before and now. For 7, 3, 5 before and 3, 3, 5 now, 7
    // has 1 against 0 and is missing, while 3 has 1 against 2 and is surplus. Looking up an absent
    // value yields 0, which both tests rely on.
    std::map<std::int32_t, int> soll;
    std::map<std::int32_t, int> ist;
    for (const std::int32_t w : vorher)
        ++soll[w];
    for (const std::int32_t w : zeile)
        ++ist[w];
    std::vector<std::string> fehlend;
    for (const std::int32_t w : vorher)
        if (ist[w] < soll[w] && std::find(fehlend.begin(), fehlend.end(), Zahl(w)) == fehlend.end())
            fehlend.push_back(Zahl(w));
    // Values too many, grouped by how often they stand; 0 for those that
    // are not in the field at all.
    std::vector<std::pair<int, std::vector<std::string>>> gruppen;
    std::vector<std::int32_t> gesehen;
    for (const std::int32_t w : zeile) {
        if (ist[w] <= soll[w] || std::find(gesehen.begin(), gesehen.end(), w) != gesehen.end())
            continue;
        gesehen.push_back(w);
        // A value foreign to the field goes into group 0 however often it was entered, because its
        // not belonging there says more than its count. The others are grouped by count so that
        // they share a verb, as in "3 und 5 stehen zweimal".
        const int art = soll[w] == 0 ? 0 : ist[w];
        auto gruppe = std::find_if(gruppen.begin(), gruppen.end(), [&](const auto& g) { return g.first == art; });
        if (gruppe == gruppen.end())
            gruppen.push_back({art, {Zahl(w)}});
        else
            gruppe->second.push_back(Zahl(w));
    }
    std::vector<std::string> zuviel;
    for (const auto& [art, werte] : gruppen) {
        const bool einer = werte.size() == 1;
        zuviel.push_back(Liste(werte)
                         + (art == 0 ? (einer ? " gehört nicht ins Feld" : " gehören nicht ins Feld")
                                     : (einer ? " steht " : " stehen ") + Wie_Oft(art)));
    }
    std::string text = "In " + std::string(name) + (fehlend.size() == 1 ? " fehlt " : " fehlen ") + Liste(fehlend);
    if (!zuviel.empty()) {
        text += ", und ";
        for (std::size_t i = 0; i < zuviel.size(); ++i)
            text += (i > 0 ? ", " : "") + zuviel[i];
    }
    return text + ".";
}

std::string Anzahl_Von(std::int64_t anzahl, std::string_view einzahl, std::string_view mehrzahl)
{
    return anzahl == 1 ? "Es ist 1 " + std::string(einzahl) + "."
                       : "Es sind " + Zahl(anzahl) + " " + std::string(mehrzahl) + ".";
}

} // namespace

// Returns the reason why the run cannot be used, or nothing if it can. Both limits on the size and
// the limit on the steps are themselves still accepted.
std::optional<std::string> Nicht_Pruefbar(std::string_view verfahren, std::size_t elemente,
                                          std::int64_t schrittmeldungen)
{
    if (elemente < Schreibtisch_Mindestens || elemente > Schreibtisch_Hoechstens)
        return "Der Schreibtischtest nimmt Felder von " + Zahl(static_cast<std::int64_t>(Schreibtisch_Mindestens))
            + " bis " + Zahl(static_cast<std::int64_t>(Schreibtisch_Hoechstens)) + " Elementen.";
    if (schrittmeldungen <= 0)
        return std::string("Das Verfahren meldet keinen Schritt.");
    if (schrittmeldungen > Schreibtisch_Hoechstens_Schritte)
        return std::string(verfahren) + " meldet auf diesem Feld " + Zahl(schrittmeldungen)
            + " Schritte; der Schreibtischtest nimmt höchstens " + Zahl(Schreibtisch_Hoechstens_Schritte) + ".";
    return std::nullopt;
}

std::optional<std::string> Nicht_Pruefbar(const ablauf::Aufzeichnung& aufzeichnung, std::string_view verfahren)
{
    assert(aufzeichnung.Fertig());
    // The other overload expects the number of step reports, hence one less than Schritte().
    return Nicht_Pruefbar(verfahren, aufzeichnung.Stand_Nach(0).Feld.size(), aufzeichnung.Schritte() - 1);
}

// The one place that reads the record: every other function here sees only
// the Spur. The field's values came from the main window's 32-bit field and
// a text only moves them.
Spur Spur_Aus(const ablauf::Aufzeichnung& aufzeichnung, std::string_view verfahren)
{
    using ablauf::Ereignisart;
    assert(aufzeichnung.Fertig());
    Spur spur;
    spur.Verfahren = std::string(verfahren);
    ablauf::Stand s = aufzeichnung.Stand_Nach(0);
    // Copies the field as it is at the time of the call, since s moves on through the record.
    const auto feld = [&] { return std::vector<std::int32_t>(s.Feld.begin(), s.Feld.end()); };
    spur.Anfang = feld();
    const auto wert = [&](std::int32_t stelle) {
        return static_cast<std::int32_t>(s.Feld[static_cast<std::size_t>(stelle)]);
    };
    Spurschritt schritt;
    // At the top of the loop s is the state before event number s.Ereignisse, so values read in
    // the switch are those before the event. Each pass must advance s by exactly one event.
    while (s.Ereignisse < aufzeichnung.Anzahl()) {
        const ablauf::Ereignisdaten e = aufzeichnung.Daten(s.Ereignisse);
        // Exchanges and shifts that touch a place outside Feld are left out of the step's events,
        // but they still advance the state and enter the final counts.
        const bool im_feld = e.OrtA == ablauf::Bereich::Feld && e.OrtB == ablauf::Bereich::Feld;
        const std::int32_t a = e.A_Element ? e.A : -1;
        const std::int32_t b = e.B_Element ? e.B : -1;
        switch (e.Art) {
        case Ereignisart::Vergleich:
            schritt.Ereignisse.push_back({Spurart::Vergleich, a, b, 0, 0});
            break;
        case Ereignisart::Tausch:
            if (im_feld)
                schritt.Ereignisse.push_back({Spurart::Tausch, a, b, wert(a), wert(b)});
            break;
        case Ereignisart::Verschiebung:
            if (im_feld)
                schritt.Ereignisse.push_back({Spurart::Verschiebung, a, b, wert(a), 0});
            break;
        case Ereignisart::Einfuegen: {
            // The target place holds the inserted value only after the event, so the state goes
            // one event forward for the reading and back again. Without the way back, the common
            // Vor below would skip an event.
            aufzeichnung.Vor(s);
            schritt.Ereignisse.push_back({Spurart::Einfuegen, b, -1, wert(b), 0, std::string(e.Variable)});
            aufzeichnung.Zurueck(s);
            break;
        }
        case Ereignisart::Merken:
        case Ereignisart::Zuweisung:
        case Ereignisart::Teil:
        case Ereignisart::Schritt:
            break;
        }
        // The event is applied before the field is copied, so a step's row shows the state at its
        // report. The step's events are those since the previous report; any after the last report
        // belong to no row.
        aufzeichnung.Vor(s);
        if (e.Art == Ereignisart::Schritt) {
            schritt.Feld = feld();
            spur.Schritte.push_back(std::move(schritt));
            schritt = {};
        }
    }
    // s now stands at the end of the run, so these totals cover all events, including those after
    // the last step report.
    spur.Vertauschungen = s.Zaehlerstand.Vertauschungen;
    spur.Vergleiche = s.Zaehlerstand.Vergleiche;
    return spur;
}

// Index 0 is "Schritt 2", because the field as given counts as step 1.
std::string Schrittname(std::size_t schritt)
{
    return "Schritt " + Zahl(static_cast<std::int64_t>(schritt) + 2);
}

// Explains a row already known to be wrong, trying the most telling cause first: lost values, a
// later step's state, an unchanged row, two swapped places and finally the list of wrong places.
// The order matters, as a row matching several causes gets the first one's text.
std::string Diagnose(const Spur& spur, std::size_t schritt, std::span<const std::int32_t> zeile)
{
    assert(schritt < spur.Schritte.size());
    const std::string name = Schrittname(schritt);
    const auto& vorher = Vorige_Zeile(spur, schritt);
    const auto& richtig = spur.Schritte[schritt].Feld;
    // Lost values are a mistake only if the right row itself keeps all values of the row before.
    // While elements are being shifted, a right row may hold one value twice and lack another.
    if (Umordnung(richtig, vorher) && !Umordnung(zeile, vorher))
        return Fehlende_Werte(name, vorher, zeile);
    for (std::size_t spaeter = schritt + 1; spaeter < spur.Schritte.size(); ++spaeter) {
        if (!Gleich(zeile, spur.Schritte[spaeter].Feld))
            continue;
        // A row for index 0 that already matches index 2 is reported as "Schritt 2" holding the
        // state of "Schritt 4", with a distance of 2 steps.
        const std::int64_t abstand = static_cast<std::int64_t>(spaeter - schritt);
        return "In Zeile „" + name + "“ steht schon der Stand von „" + Schrittname(spaeter) + "“: dazwischen "
            + (abstand == 1 ? "liegt 1 Schritt." : "liegen " + Zahl(abstand) + " Schritte.");
    }
    if (Gleich(zeile, vorher) && !Gleich(richtig, vorher))
        return "In " + name + " ändert sich das Feld.";
    std::vector<std::size_t> anders;
    for (std::size_t i = 0; i < richtig.size(); ++i)
        if (i >= zeile.size() || zeile[i] != richtig[i])
            anders.push_back(i);
    // With 2, 5, 7, 9 expected and 2, 7, 5, 9 entered, places 1 and 2 differ and each holds the
    // other's value, so the text names Feld[1] and Feld[2] as swapped.
    if (anders.size() == 2 && zeile.size() == richtig.size() && zeile[anders[0]] == richtig[anders[1]]
        && zeile[anders[1]] == richtig[anders[0]])
        return Stelle(anders[0]) + " und " + Stelle(anders[1]) + " stehen vertauscht.";
    std::vector<std::string> stellen;
    for (const std::size_t i : anders)
        stellen.push_back(Stelle(i));
    return Liste(stellen) + (stellen.size() == 1 ? " stimmt nicht." : " stimmen nicht.");
}

// Sums up the recorded events of one step in a sentence. Comparisons and shifts are merely
// counted, while exchanges and insertions are listed with places and values.
std::string Schritthinweis(const Spur& spur, std::size_t schritt)
{
    assert(schritt < spur.Schritte.size());
    std::int64_t vergleiche = 0;
    std::int64_t verschiebungen = 0;
    std::vector<std::string> tausche;
    std::vector<std::string> einfuegungen;
    for (const Spurereignis& e : spur.Schritte[schritt].Ereignisse) {
        switch (e.Art) {
        case Spurart::Vergleich:
            ++vergleiche;
            break;
        case Spurart::Tausch:
            tausche.push_back(Stelle(static_cast<std::size_t>(e.A)) + " = " + Zahl(e.WertA) + " mit "
                              + Stelle(static_cast<std::size_t>(e.B)) + " = " + Zahl(e.WertB));
            break;
        case Spurart::Verschiebung:
            ++verschiebungen;
            break;
        case Spurart::Einfuegen:
            einfuegungen.push_back(e.Variable + " = " + Zahl(e.WertA) + " in " + Stelle(static_cast<std::size_t>(e.A)));
            break;
        }
    }
    // Verb and the rest of each clause; the first takes the subject.
    std::vector<std::pair<std::string, std::string>> saetze;
    if (vergleiche > 0)
        saetze.emplace_back("vergleicht", Mal(vergleiche));
    if (!tausche.empty())
        saetze.emplace_back("tauscht", Aufzaehlung(tausche));
    if (verschiebungen > 0)
        saetze.emplace_back("verschiebt", Mal(verschiebungen));
    if (!einfuegungen.empty())
        saetze.emplace_back("fügt", Aufzaehlung(einfuegungen) + " ein");
    // Comparisons alone leave the field as it was, which is said outright: five of them give "In
    // diesem Schritt vergleicht das Verfahren 5-mal und ändert nichts."
    if (tausche.empty() && verschiebungen == 0 && einfuegungen.empty())
        saetze.emplace_back("ändert", "nichts");
    std::vector<std::string> teile;
    for (const auto& [verb, rest] : saetze)
        teile.push_back(teile.empty() ? verb + " das Verfahren " + rest : verb + " " + rest);
    return "In diesem Schritt " + Liste(teile) + ".";
}

// The size is read from spur_, as the parameter has been moved from by then. Members are
// initialised in the order of their declaration, so spur_ must be declared before erstes_.
Schreibtisch::Schreibtisch(Spur spur)
    : spur_(std::move(spur))
    , erstes_(spur_.Schritte.size())
{
}

// Starts again from the first row on each call and returns at the first row that is not right, so
// later rows are neither judged nor mentioned.
Schreibtisch::Pruefung Schreibtisch::Pruefen(std::span<const Eingabe> zeilen)
{
    const std::size_t breite = spur_.Anfang.size();
    for (std::size_t k = 0; k < spur_.Schritte.size(); ++k) {
        const std::string zeilenname = "Zeile „" + Schrittname(k) + "“";
        std::vector<std::size_t> leer;
        std::vector<std::int32_t> werte;
        for (std::size_t i = 0; i < breite; ++i) {
            // Rows or cells not passed in at all count as empty, so zeilen may be shorter than the
            // run.
            const auto wert = k < zeilen.size() && i < zeilen[k].size() ? zeilen[k][i] : std::nullopt;
            if (wert)
                werte.push_back(*wert);
            else
                leer.push_back(i);
        }
        // A wholly empty row is simply where to go on; a partly filled one is reported with its
        // gaps. Neither is judged, so neither uses up the first check of that row.
        if (leer.size() == breite)
            return {Halt::Leer, k, {}, "Weiter mit " + zeilenname + "."};
        if (!leer.empty()) {
            std::vector<std::string> stellen;
            for (const std::size_t i : leer)
                stellen.push_back(Stelle(i));
            return {Halt::Unvollstaendig, k, leer,
                    "In " + zeilenname + (leer.size() == 1 ? " fehlt noch " : " fehlen noch ") + Liste(stellen) + "."};
        }
        const auto& richtig = spur_.Schritte[k].Feld;
        const bool stimmt = werte == richtig;
        // This asks whether a verdict is stored, not whether it was good. A row that was wrong at
        // its first full check therefore stays false after it has been corrected.
        if (!erstes_[k])
            erstes_[k] = stimmt;
        if (stimmt)
            continue;
        std::vector<std::size_t> anders;
        for (std::size_t i = 0; i < breite; ++i)
            if (werte[i] != richtig[i])
                anders.push_back(i);
        return {Halt::Falsch, k, std::move(anders), Diagnose(spur_, k, werte) + " " + Schritthinweis(spur_, k)};
    }
    const std::size_t n = spur_.Schritte.size();
    // The index returned with Fertig is the number of rows, one past the last.
    return {Halt::Fertig,
            n,
            {},
            n == 1 ? std::string("Die Zeile stimmt.")
                   : "Alle " + Zahl(static_cast<std::int64_t>(n)) + " Zeilen stimmen."};
}

std::size_t Schreibtisch::Beim_Ersten_Richtig() const
{
    // Rows not yet judged hold no value and compare unequal to true, so they are not counted, just
    // like those wrong at first.
    return static_cast<std::size_t>(std::count(erstes_.begin(), erstes_.end(), std::optional<bool>(true)));
}

std::string Schreibtisch::Ergebnis() const
{
    const auto n = static_cast<std::int64_t>(Zeilen());
    return Zahl(static_cast<std::int64_t>(Beim_Ersten_Richtig())) + " von " + Zahl(n) + (n == 1 ? " Zeile" : " Zeilen")
        + " richtig beim ersten Prüfen";
}

std::int64_t Schreibtisch::Richtige_Zahl(Zaehlfrage frage) const
{
    return frage == Zaehlfrage::Vertauschungen ? spur_.Vertauschungen : spur_.Vergleiche;
}

std::string Schreibtisch::Loesung(Zaehlfrage frage) const
{
    const std::int64_t zahl = Richtige_Zahl(frage);
    return frage == Zaehlfrage::Vertauschungen ? Anzahl_Von(zahl, "Vertauschung", "Vertauschungen")
                                               : Anzahl_Von(zahl, "Vergleich", "Vergleiche");
}

// Misses are counted separately for each question, with frage as the index into fehlversuche_. The
// first miss asks for another try; from the second on the solution is given. The last value of the
// result is false only after that first miss.
Schreibtisch::Antwort Schreibtisch::Antworten(Zaehlfrage frage, std::int64_t wert)
{
    if (wert == Richtige_Zahl(frage))
        return {true, "Richtig.", true};
    int& fehlversuche = fehlversuche_[static_cast<std::size_t>(frage)];
    ++fehlversuche;
    if (fehlversuche == 1)
        return {false, "Nicht ganz; versuchen Sie es noch einmal.", false};
    return {false, "Nicht ganz. " + Loesung(frage), true};
}

} // namespace sortierung
