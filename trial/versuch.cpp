#include "trial/versuch.h"

#include "platform/fehler.h"
#include "platform/speicher.h"
#include "platform/zahlen.h"
#include "platform/zeit.h"
#include "platform/zufall.h"
#include "testfield/testfeld.h"

#include <algorithm>
#include <utility>

namespace versuch {

namespace {

using Z = Zustand;
using E = Anlass;

constexpr Uebergang Tabelle[] = {
    {Z::Leer, E::Erzeugen, Z::Erzeugung},
    {Z::Leer, E::Zuruecksetzen, Z::Leer},

    {Z::Erzeugung, E::Erzeugt, Z::Erzeugt},
    {Z::Erzeugung, E::Abbrechen, Z::Leer},
    {Z::Erzeugung, E::Fehler, Z::Leer},
    {Z::Erzeugung, E::Zuruecksetzen, Z::Leer},
    {Z::Erzeugung, E::Schliessen, Z::Geschlossen},

    {Z::Erzeugt, E::Sortieren, Z::Lauf},
    {Z::Erzeugt, E::Zuruecksetzen, Z::Leer},

    {Z::Lauf, E::Sortiert, Z::Sortiert},
    {Z::Lauf, E::Anhalten, Z::Angehalten},
    {Z::Lauf, E::Abbrechen, Z::Erzeugt},
    {Z::Lauf, E::Fehler, Z::Erzeugt},
    {Z::Lauf, E::Zuruecksetzen, Z::Leer},
    {Z::Lauf, E::Schliessen, Z::Geschlossen},

    // A held run that is let through its last step ends as a run does.
    {Z::Angehalten, E::Fortsetzen, Z::Lauf},
    {Z::Angehalten, E::Sortiert, Z::Sortiert},
    {Z::Angehalten, E::Abbrechen, Z::Erzeugt},
    {Z::Angehalten, E::Fehler, Z::Erzeugt},
    {Z::Angehalten, E::Zuruecksetzen, Z::Leer},
    {Z::Angehalten, E::Schliessen, Z::Geschlossen},

    {Z::Sortiert, E::Wiederherstellen, Z::Erzeugt},
    {Z::Sortiert, E::Zuruecksetzen, Z::Leer},

    // A reset that comes while the window closes still empties it.
    {Z::Geschlossen, E::Zuruecksetzen, Z::Leer},

    // Reading a field leaves the trial as it was; its values are generated
    // after a reset.
    {Z::Leer, E::Lesen, Z::Lesen},
    {Z::Erzeugt, E::Lesen, Z::Lesen},
    {Z::Sortiert, E::Lesen, Z::Lesen},
    {Z::Lesen, E::Fertig, std::nullopt},
    {Z::Lesen, E::Abbrechen, std::nullopt},
    {Z::Lesen, E::Fehler, std::nullopt},
    {Z::Lesen, E::Zuruecksetzen, Z::Leer},
    {Z::Lesen, E::Schliessen, Z::Geschlossen},

    {Z::Erzeugt, E::Speichern, Z::Speichern},
    {Z::Sortiert, E::Speichern, Z::Speichern},
    {Z::Speichern, E::Fertig, std::nullopt},
    {Z::Speichern, E::Abbrechen, std::nullopt},
    {Z::Speichern, E::Fehler, std::nullopt},
    {Z::Speichern, E::Zuruecksetzen, Z::Leer},
    {Z::Speichern, E::Schliessen, Z::Geschlossen},
};

const QString Erzeugungsname = QStringLiteral("Zahlen erzeugen");

// Values are copied in slices of this many, with a heartbeat after each, so
// that copying a huge field keeps its windows alive.
constexpr std::size_t Stueck = std::size_t{1} << 20;

} // namespace

std::span<const Uebergang> Uebergaenge()
{
    return Tabelle;
}

std::optional<Zustand> Folgezustand(Zustand von, Anlass bei, Zustand herkunft)
{
    for (const Uebergang& u : Tabelle)
        if (u.Von == von && u.Bei == bei)
            return u.Nach.value_or(herkunft);
    return std::nullopt;
}

Versuch::Versuch()
{
    Aktivieren(false);
}

Versuch::~Versuch() = default;

template <typename Mitteilung>
void Versuch::Allen(Mitteilung&& mitteilung) const
{
    steuerung_.Ansichten().Allen(std::forward<Mitteilung>(mitteilung));
}

Anmeldung Versuch::Ansicht_Anmelden(Ansicht& ansicht)
{
    return steuerung_.Ansicht_Anmelden(ansicht);
}

void Versuch::Anlass_Melden(Anlass anlass)
{
    const std::optional<Zustand> nach = Folgezustand(zustand_, anlass, herkunft_);
    if (!nach)
        return;
    const Zustand von = zustand_;
    if (*nach == Zustand::Lesen || *nach == Zustand::Speichern)
        herkunft_ = von;
    zustand_ = *nach;
    Allen([&](Ansicht& a) { a.Zustand_Geaendert(von, zustand_); });
    // The hold is the state: it begins and ends with Angehalten, whichever
    // way the run leaves it.
    const bool vorher = von == Zustand::Angehalten;
    const bool jetzt = zustand_ == Zustand::Angehalten;
    if (vorher != jetzt)
        Allen([&](Ansicht& a) { a.Haltzustand_Geaendert(jetzt); });
}

void Versuch::Verzoegerung_Setzen(std::int32_t millisekunden)
{
    verzoegerung_ = millisekunden;
}

void Versuch::Verzoegerung_Ungueltig(const QString& text)
{
    verzoegerung_.reset();
    ungueltigeVerzoegerung_ = text;
}

std::int32_t Versuch::Verzoegerung() const
{
    // The text that is no number raises the platform's conversion error
    // with its own wording.
    return verzoegerung_ ? *verzoegerung_ : plattform::StrToInt(ungueltigeVerzoegerung_);
}

void Versuch::Zwischenschritte_Setzen(bool an)
{
    zwischenschritte_ = an;
    // A run in progress reports from its next step on, or stops.
    Aktivieren(an);
}

// ---------------------------------------------------------------- Vorgang

namespace {

struct Vorgangsereignisse {
    Anlass beginn;
    Anlass ende;
};

Vorgangsereignisse Ereignisse_Von(Versuch::Vorgang::Art art)
{
    switch (art) {
    case Versuch::Vorgang::Art::Erzeugung:
        return {Anlass::Erzeugen, Anlass::Erzeugt};
    case Versuch::Vorgang::Art::Sortierlauf:
        return {Anlass::Sortieren, Anlass::Sortiert};
    case Versuch::Vorgang::Art::Lesen:
        return {Anlass::Lesen, Anlass::Fertig};
    case Versuch::Vorgang::Art::Speichern:
        return {Anlass::Speichern, Anlass::Fertig};
    }
    return {Anlass::Erzeugen, Anlass::Erzeugt};
}

} // namespace

Versuch::Vorgang::Vorgang(Versuch& versuch, std::unique_ptr<Laufsteuerung::Lauf> lauf, Art art)
    : versuch_(versuch)
    , lauf_(std::move(lauf))
    , art_(art)
{
    versuch_.Anlass_Melden(Ereignisse_Von(art_).beginn);
}

void Versuch::Vorgang::Abgebrochen_Melden()
{
    // An error here would meet the cancel on its way out and end the
    // program; the trial then keeps what the run left.
    try {
        if (art_ == Art::Sortierlauf) {
            versuch_.Beginn_Herstellen();
            versuch_.Allen([](Ansicht& a) { a.Lauf_Abgebrochen(); });
        } else if (art_ == Art::Erzeugung) {
            versuch_.Allen([](Ansicht& a) { a.Erzeugung_Abgebrochen(); });
        }
    } catch (...) {
    }
}

Versuch::Vorgang::~Vorgang()
{
    const Laufsteuerung::Ende grund = lauf_->Grund();
    if (!abgeschlossen_ && grund == Laufsteuerung::Ende::Abgebrochen)
        Abgebrochen_Melden();
    // Ends the progress and a hold before the state that follows.
    lauf_.reset();
    if (abgeschlossen_)
        return;
    const bool erzeugung = art_ == Art::Erzeugung && versuch_.zustand_ == Zustand::Erzeugung;
    switch (grund) {
    case Laufsteuerung::Ende::Keines:
        // A generation refused before its field was held as generated gives
        // the field's memory back; kept, it would refuse the next, smaller
        // one as well.
        if (erzeugung && !versuch_.feldWieOriginal_)
            versuch_.Feld_Freigeben();
        versuch_.Anlass_Melden(Anlass::Fehler);
        break;
    case Laufsteuerung::Ende::Abgebrochen:
        if (erzeugung)
            versuch_.Feld_Freigeben();
        versuch_.Anlass_Melden(Anlass::Abbrechen);
        break;
    case Laufsteuerung::Ende::Zurueckgesetzt:
        // The reset has emptied the trial already.
        break;
    case Laufsteuerung::Ende::Geschlossen:
        versuch_.Anlass_Melden(Anlass::Schliessen);
        break;
    }
}

void Versuch::Vorgang::Fortschritt_Zeigen(const QString& name, std::int64_t anzahl)
{
    lauf_->Fortschritt_Zeigen(name, anzahl);
}

void Versuch::Vorgang::Fortschritt_Beenden()
{
    lauf_->Fortschritt_Beenden();
}

void Versuch::Vorgang::Abschliessen()
{
    abgeschlossen_ = true;
    versuch_.Anlass_Melden(Ereignisse_Von(art_).ende);
}

std::unique_ptr<Versuch::Vorgang> Versuch::Beginnen(Vorgang::Art art)
{
    if (!Folgezustand(zustand_, Ereignisse_Von(art).beginn))
        return nullptr;
    auto lauf = steuerung_.Beginnen();
    if (!lauf)
        return nullptr;
    // A generation starts afresh: no earlier run can be put back.
    if (art == Vorgang::Art::Erzeugung)
        beginn_.reset();
    auto vorgang = std::unique_ptr<Vorgang>(new Vorgang(*this, std::move(lauf), art));
    // A run that cannot remember its start does not start: the state goes
    // back to Erzeugt as after an error.
    if (art == Vorgang::Art::Sortierlauf)
        Laufbeginn_Merken();
    return vorgang;
}

std::unique_ptr<Versuch::Vorgang> Versuch::Lauf_Beginnen()
{
    return Beginnen(Vorgang::Art::Sortierlauf);
}

// ---------------------------------------------------------------- files

std::optional<testfeld::Neues_Feld> Versuch::Feld_Lesen(const QString& name, const Feldquelle& lesen)
{
    testfeld::Neues_Feld werte;
    {
        // The file dialog or the drop before took time of the first beat.
        steuerung_.Takt_Ab_Ruhe();
        const auto lesung = Beginnen(Vorgang::Art::Lesen);
        if (!lesung)
            return std::nullopt;
        lesung->Fortschritt_Zeigen(name, -1);
        werte = lesen([this](double anteil) { steuerung_.Puls(anteil); });
        lesung->Abschliessen();
    }
    steuerung_.Takt_Fortsetzen();
    return werte;
}

bool Versuch::Speicherbar() const
{
    return Folgezustand(zustand_, Anlass::Speichern) && original_ && !original_->empty();
}

bool Versuch::Feld_Speichern(const QString& name, const Feldziel& schreiben)
{
    if (!Speicherbar())
        return false;
    // The field as generated, whatever a sort has made of the field since;
    // holding it keeps it while the file is written.
    const auto original = original_;
    const auto speicherung = Beginnen(Vorgang::Art::Speichern);
    if (!speicherung)
        return false;
    speicherung->Fortschritt_Zeigen(name, static_cast<std::int64_t>(original->size()));
    schreiben(*original, [this](double anteil) { steuerung_.Puls(anteil); });
    speicherung->Abschliessen();
    return true;
}

// ---------------------------------------------------------------- generation

bool Versuch::Erzeugen(Vorgabe vorgabe, Erzeugungsfragen& fragen)
{
    const auto erzeugung = Beginnen(Vorgang::Art::Erzeugung);
    if (!erzeugung)
        return false;
    fragen.Begonnen();

    anzahl_ = plattform::StrToInt(vorgabe.Anzahl);
    if (const auto korrektur = testfeld::Anzahl_Pruefen(anzahl_))
        anzahl_ = plattform::StrToInt(fragen.Anzahl_Korrigieren(*korrektur));

    erzeugung->Fortschritt_Zeigen(Erzeugungsname, anzahl_);
    // Values read from a file or the clipboard are the field already.
    if (vorgabe.Werte)
        Werte_Uebernehmen(std::move(vorgabe.Werte->werte), std::move(vorgabe.Werte->original));
    else
        Feld_Dimensionieren(anzahl_);
    const bool vorgegeben = vorgabe.Werte || vorgabe.Form;
    if (vorgegeben) {
        maximum_ = Vorgabe_Fuellen(vorgabe);
    } else if (vorgabe.Modus == testfeld::Modus::EigeneEingabe) {
        erzeugung->Fortschritt_Beenden();
        if (!Eigene_Eingabe(fragen))
            return false;
    } else {
        Nach_Modus_Fuellen(vorgabe, *erzeugung, fragen);
    }

    Original_Festhalten();
    fragen.Feld_Erzeugt();
    erzeugung->Fortschritt_Beenden();
    Grafik_Entscheiden(vorgegeben ? testfeld::Modus::EigeneEingabe : vorgabe.Modus, fragen);
    if (zwischenschritte_)
        Zwischenschritt();
    erzeugung->Abschliessen();
    return true;
}

template <typename Fuellen>
void Versuch::Fuellen_Mit_Fortschritt(Fuellen&& fuellen)
{
    const auto anzahl = static_cast<double>(feld_.size());
    fuellen([this, anzahl](std::size_t fertig) { steuerung_.Puls(static_cast<double>(fertig) / anzahl); });
}

void Versuch::Nach_Modus_Fuellen(const Vorgabe& vorgabe, Vorgang& erzeugung, Erzeugungsfragen& fragen)
{
    switch (vorgabe.Modus) {
    case testfeld::Modus::Zufaellig:
        minimum_ = plattform::StrToInt(vorgabe.Minimum);
        maximum_ = plattform::StrToInt(vorgabe.Maximum);
        if (const auto korrektur = testfeld::Grenzen_Pruefen(minimum_, maximum_)) {
            erzeugung.Fortschritt_Beenden();
            const auto [minimum, maximum] = fragen.Grenzen_Korrigieren(*korrektur);
            minimum_ = plattform::StrToInt(minimum);
            maximum_ = plattform::StrToInt(maximum);
            erzeugung.Fortschritt_Zeigen(Erzeugungsname, anzahl_);
        }
        Fuellen_Mit_Fortschritt(
            [this](const testfeld::Weiter& w) { testfeld::Zufaellig_Fuellen(feld_, minimum_, maximum_, w); });
        break;
    case testfeld::Modus::Aufsteigend:
        Fuellen_Mit_Fortschritt([this](const testfeld::Weiter& w) { testfeld::Aufsteigend_Fuellen(feld_, w); });
        maximum_ = anzahl_;
        break;
    case testfeld::Modus::Absteigend:
        Fuellen_Mit_Fortschritt([this](const testfeld::Weiter& w) { testfeld::Absteigend_Fuellen(feld_, w); });
        maximum_ = anzahl_;
        break;
    case testfeld::Modus::EigeneEingabe:
        break;
    }
}

bool Versuch::Eigene_Eingabe(Erzeugungsfragen& fragen)
{
    maximum_ = 0;
    for (std::int32_t i = 0; i < anzahl_; ++i) {
        const std::optional<QString> wert = fragen.Wert_Erfragen(i + 1, anzahl_);
        if (!wert) {
            fragen.Eingabe_Abgebrochen(testfeld::Meldung_EingabeAbgebrochen());
            if (zustand_ == Zustand::Erzeugung)
                Zuruecksetzen();
            return false;
        }
        const std::int32_t zahl = plattform::StrToInt(*wert);
        feld_[static_cast<std::size_t>(i)] = zahl;
        maximum_ = std::max(maximum_, zahl);
    }
    return true;
}

std::int32_t Versuch::Vorgabe_Fuellen(const Vorgabe& vorgabe)
{
    const auto form = vorgabe.Form;
    if (!form)
        return vorgabe.Werte ? vorgabe.Werte->maximum : 0;
    const std::int32_t wert = *form == testfeld::Form::AlleGleich ? plattform::StrToInt(vorgabe.Minimum) : 0;
    Fuellen_Mit_Fortschritt([this, form, wert](const testfeld::Weiter& w) {
        testfeld::Form_Fuellen(feld_, *form, wert, testfeld::Programmzufall(), w);
    });
    const std::span<const std::int32_t> feld = feld_;
    std::int32_t maximum = 0;
    testfeld::In_Stuecken(
        feld.size(), [this](std::size_t) { steuerung_.Pruefen(); },
        [&](std::size_t von, std::size_t bis) {
            maximum = std::max(maximum,
                               *std::max_element(feld.begin() + static_cast<std::ptrdiff_t>(von),
                                                 feld.begin() + static_cast<std::ptrdiff_t>(bis)));
        });
    return maximum;
}

void Versuch::Vorlage_Pruefen(const Vorgabe& vorgabe) const
{
    const std::int32_t anzahl = plattform::StrToInt(vorgabe.Anzahl);
    if (vorgabe.Form == testfeld::Form::AlleGleich)
        plattform::StrToInt(vorgabe.Minimum);
    if (anzahl >= testfeld::Groessengrenze)
        throw plattform::Bereichsfehler();
    if (anzahl <= 0)
        return;
    const std::uint64_t frei = (feld_.size() + (original_ ? original_->size() : 0)) * sizeof(std::int32_t);
    if (std::uint64_t{2} * static_cast<std::uint64_t>(anzahl) * sizeof(std::int32_t)
        > plattform::Verfuegbarer_Speicher() + frei)
        throw std::bad_alloc();
}

void Versuch::Grafik_Entscheiden(testfeld::Modus modus, Erzeugungsfragen& fragen)
{
    const testfeld::Grafikentscheidung grafik =
        testfeld::Grafik_Entscheiden(modus, anzahl_, maximum_, fragen.Skaliert());
    switch (grafik.grafik) {
    case testfeld::Grafik::Aus:
        grafikAktiv_ = false;
        fragen.Grafik_Aus(grafik.Meldung);
        break;
    case testfeld::Grafik::Skalierung_Einschalten:
        fragen.Skalierung_Einschalten(grafik.Meldung);
        fragen.Grafik_Zeichnen();
        break;
    case testfeld::Grafik::Zeichnen:
        fragen.Grafik_Zeichnen();
        break;
    }
}

void Versuch::Feld_Dimensionieren(std::int32_t anzahl)
{
    Allen([](Ansicht& a) { a.Feld_Aendert_Sich(); });
    feldWieOriginal_ = false;
    vorbereitet_.reset();
    testfeld::Feld_Dimensionieren(feld_, anzahl, [this](std::size_t) { steuerung_.Pruefen(); });
}

void Versuch::Werte_Uebernehmen(std::vector<std::int32_t> werte,
                                std::shared_ptr<const std::vector<std::int32_t>> original)
{
    Allen([](Ansicht& a) { a.Feld_Aendert_Sich(); });
    feldWieOriginal_ = false;
    feld_ = std::move(werte);
    vorbereitet_ = std::move(original);
}

void Versuch::Original_Festhalten()
{
    // Nothing fills a field that came with its copy.
    if (vorbereitet_ && vorbereitet_->size() == feld_.size()) {
        original_ = std::move(vorbereitet_);
        feldWieOriginal_ = true;
        return;
    }
    vorbereitet_.reset();
    plattform::Speicher_Pruefen(feld_.size() * sizeof(std::int32_t));
    auto kopie = std::make_shared<std::vector<std::int32_t>>();
    kopie->reserve(feld_.size());
    const std::span<const std::int32_t> feld(feld_);
    for (std::size_t i = 0; i < feld.size(); i += Stueck) {
        const std::span<const std::int32_t> stueck = feld.subspan(i, std::min(Stueck, feld.size() - i));
        kopie->insert(kopie->end(), stueck.begin(), stueck.end());
        steuerung_.Pruefen();
    }
    original_ = std::move(kopie);
    feldWieOriginal_ = true;
}

// ---------------------------------------------------------------- run

void Versuch::Laufbeginn_Merken()
{
    Laufbeginn beginn;
    beginn.ausOriginal = feldWieOriginal_;
    if (!beginn.ausOriginal) {
        plattform::Speicher_Pruefen(feld_.size() * sizeof(std::int32_t));
        beginn.kopie = feld_;
    }
    // From here on the run changes the field.
    feldWieOriginal_ = false;
    beginn.zuweisungen = zuweisungen_;
    beginn.vertauschungen = vertauschungen_;
    beginn_ = std::move(beginn);
}

void Versuch::Beginn_Herstellen()
{
    if (!beginn_)
        return;
    Allen([](Ansicht& a) { a.Feld_Aendert_Sich(); });
    if (beginn_->ausOriginal)
        std::copy(original_->begin(), original_->end(), feld_.begin());
    else
        feld_ = std::move(beginn_->kopie);
    feldWieOriginal_ = beginn_->ausOriginal;
    zuweisungen_ = beginn_->zuweisungen;
    vertauschungen_ = beginn_->vertauschungen;
    beginn_.reset();
    Allen([](Ansicht& a) { a.Zaehler_Geaendert(); });
}

void Versuch::Sortieren(sortierung::Algorithmus algorithmus)
{
    // Whether steps are reported is read anew at every step; the box may be
    // ticked or unticked in the middle of the run.
    Aktivieren(zwischenschritte_);
    const double ereignisse = steuerung_.Ereignissekunden();
    startzeit_ = plattform::Time();
    sortierung::Zu(algorithmus).Sortieren({feld_, zuweisungen_, vertauschungen_, this, &steuerung_});
    endzeit_ = plattform::Time();
    // The sort time is the algorithm's own: what the windows did in between
    // (painting, a box the user opened) is not part of it. The clock has
    // whole milliseconds, so the difference never goes below zero.
    const double dauer = plattform::Sekunden_Zwischen(startzeit_, endzeit_);
    const double abzug = std::min(dauer, steuerung_.Ereignissekunden() - ereignisse);
    endzeit_ -= abzug / (24.0 * 60 * 60);
    Allen([](Ansicht& a) { a.Zaehler_Geaendert(); });
}

void Versuch::Schritt()
{
    if (zwischenschritte_)
        Zwischenschritt();
}

void Versuch::Zwischenschritt()
{
    Allen([](Ansicht& a) { a.Schritt_Gemeldet(); });
    // Unpaced steps come as fast as their lines are built; the windows still
    // answer in between.
    steuerung_.Pruefen();
    if (!grafikAktiv_)
        return;
    std::int32_t d = Verzoegerung();
    if (d < 0) {
        Allen([](Ansicht& a) { a.Verzoegerung_Ungueltig(); });
        d = Verzoegerung();
    }
    // Throws when the run was ended during the wait: a reset may have
    // released the field it works on.
    steuerung_.Verzoegerung_Abwarten(d);
    Allen([](Ansicht& a) { a.Schritt_Abgewartet(); });
    // A held run stops here, with the views showing the step just drawn.
    steuerung_.Haltepunkt([this] { return zustand_ == Zustand::Angehalten; });
}

void Versuch::Anhalten()
{
    // Only a run that waits at its steps stops at them.
    if (steuerung_.Aktiv() && Folgezustand(zustand_, Anlass::Anhalten) && zwischenschritte_ && grafikAktiv_)
        Anlass_Melden(Anlass::Anhalten);
}

void Versuch::Fortsetzen()
{
    if (!Folgezustand(zustand_, Anlass::Fortsetzen))
        return;
    Anlass_Melden(Anlass::Fortsetzen);
    steuerung_.Loslassen();
}

void Versuch::Einzelschritt()
{
    steuerung_.Einzelschritt();
}

void Versuch::Abbrechen()
{
    steuerung_.Abbrechen();
}

void Versuch::Feld_Freigeben()
{
    Allen([](Ansicht& a) { a.Feld_Aendert_Sich(); });
    feld_ = std::vector<std::int32_t>();
    original_.reset();
    vorbereitet_.reset();
    feldWieOriginal_ = false;
    beginn_.reset();
    zuweisungen_ = 0;
    vertauschungen_ = 0;
}

void Versuch::Zuruecksetzen()
{
    // Every reset seeds the random source anew.
    plattform::Randomize();
    Feld_Freigeben();
    grafikAktiv_ = true;
    // A generation or run in progress ends as soon as control returns to its
    // wait or heartbeat, without touching the field again.
    steuerung_.Zuruecksetzen();
    Anlass_Melden(Anlass::Zuruecksetzen);
    Allen([](Ansicht& a) { a.Zaehler_Geaendert(); });
    Allen([](Ansicht& a) { a.Zurueckgesetzt(); });
}

bool Versuch::Schliessen()
{
    if (!steuerung_.Schliessen())
        return false;
    Anlass_Melden(Anlass::Schliessen);
    return true;
}

std::shared_ptr<const std::vector<std::int32_t>> Versuch::Gezeigtes_Original() const
{
    if (zustand_ == Zustand::Leer || zustand_ == Zustand::Erzeugung)
        return nullptr;
    return original_;
}

bool Versuch::Original_Wechselt(Zustand nach)
{
    return nach == Zustand::Erzeugt || nach == Zustand::Leer;
}

bool Versuch::Wiederherstellbar() const
{
    // Every run remembers its start as it begins, so Sortiert has one.
    return Folgezustand(zustand_, Anlass::Wiederherstellen).has_value();
}

bool Versuch::Wiederherstellen()
{
    if (steuerung_.Aktiv() || !Wiederherstellbar())
        return false;
    Beginn_Herstellen();
    Anlass_Melden(Anlass::Wiederherstellen);
    Allen([](Ansicht& a) { a.Feld_Wiederhergestellt(); });
    return true;
}

const ablauf::Listeneintrag& Versuch::Eigenes_Setzen(std::string name, std::string text)
{
    const ablauf::Listeneintrag& eintrag = verfahren_.Eigenes_Setzen(std::move(name), std::move(text));
    Allen([](Ansicht& a) { a.Verfahren_Geaendert(); });
    return eintrag;
}

bool Versuch::Eigenes_Entfernen(std::string_view name)
{
    if (!verfahren_.Eigenes_Entfernen(name))
        return false;
    Allen([](Ansicht& a) { a.Verfahren_Geaendert(); });
    return true;
}

} // namespace versuch
