#include "trial/versuch.h"

#include "platform/speicher.h"
#include "platform/zahlen.h"
#include "platform/zeit.h"
#include "testfield/testfeld.h"

#include <algorithm>

namespace versuch {

namespace {

using Z = Zustand;
using E = Ereignis;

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
};

// Values are copied in slices of this many, with a heartbeat after each, so
// that copying a huge field keeps its windows alive.
constexpr std::size_t Stueck = std::size_t{1} << 20;

} // namespace

std::span<const Uebergang> Uebergaenge()
{
    return Tabelle;
}

std::optional<Zustand> Folgezustand(Zustand von, Ereignis bei)
{
    for (const Uebergang& u : Tabelle)
        if (u.Von == von && u.Bei == bei)
            return u.Nach;
    return std::nullopt;
}

Versuch::Versuch()
{
    Aktivieren(false);
    QObject::connect(&steuerung_, &Laufsteuerung::Haltzustand_Geaendert, &steuerung_,
                     [this](bool angehalten) { Halt_Geaendert(angehalten); });
}

Versuch::~Versuch() = default;

template <typename Mitteilung>
void Versuch::Allen(Mitteilung&& mitteilung)
{
    // By index: a view may register another during a notification.
    const std::vector<Ansicht*>& ansichten = steuerung_.Ansichten();
    for (std::size_t i = 0; i < ansichten.size(); ++i)
        mitteilung(*ansichten[i]);
}

void Versuch::Ansicht_Anmelden(Ansicht& ansicht)
{
    steuerung_.Ansicht_Anmelden(ansicht);
}

void Versuch::Ansicht_Abmelden(Ansicht& ansicht)
{
    steuerung_.Ansicht_Abmelden(ansicht);
}

void Versuch::Ereignis_Melden(Ereignis ereignis)
{
    const std::optional<Zustand> nach = Folgezustand(stand_, ereignis);
    if (!nach)
        return;
    const Zustand von = stand_;
    stand_ = *nach;
    Allen([&](Ansicht& a) { a.Zustand_Geaendert(von, stand_); });
}

void Versuch::Halt_Geaendert(bool angehalten)
{
    Ereignis_Melden(angehalten ? Ereignis::Anhalten : Ereignis::Fortsetzen);
    Allen([&](Ansicht& a) { a.Haltzustand_Geaendert(angehalten); });
}

void Versuch::Zwischenschritte_Setzen(bool an)
{
    zwischenschritte_ = an;
    // A run in progress reports from its next step on, or stops.
    Aktivieren(an);
}

// ---------------------------------------------------------------- Vorgang

Versuch::Vorgang::Vorgang(Versuch& versuch, std::unique_ptr<Laufsteuerung::Lauf> lauf, bool sortierlauf)
    : versuch_(versuch)
    , lauf_(std::move(lauf))
    , sortierlauf_(sortierlauf)
{
    versuch_.Ereignis_Melden(sortierlauf_ ? Ereignis::Sortieren : Ereignis::Erzeugen);
}

Versuch::Vorgang::~Vorgang()
{
    const Laufsteuerung::Ende grund = lauf_->Grund();
    if (!abgeschlossen_ && grund == Laufsteuerung::Ende::Abgebrochen) {
        // An error here would meet the cancel on its way out and end the
        // program; the trial then keeps what the run left.
        try {
            if (sortierlauf_) {
                versuch_.Beginn_Herstellen();
                versuch_.Allen([](Ansicht& a) { a.Lauf_Abgebrochen(); });
            } else {
                versuch_.Allen([](Ansicht& a) { a.Erzeugung_Abgebrochen(); });
            }
        } catch (...) {
        }
    }
    // Ends the progress and a hold before the state that follows.
    lauf_.reset();
    if (abgeschlossen_)
        return;
    switch (grund) {
    case Laufsteuerung::Ende::Keines:
        // A generation refused before its field was held as generated gives
        // the field's memory back; kept, it would refuse the next, smaller
        // one as well.
        if (!sortierlauf_ && versuch_.stand_ == Zustand::Erzeugung && !versuch_.feldWieOriginal_)
            versuch_.Feld_Freigeben();
        versuch_.Ereignis_Melden(Ereignis::Fehler);
        break;
    case Laufsteuerung::Ende::Abgebrochen:
        if (!sortierlauf_ && versuch_.stand_ == Zustand::Erzeugung)
            versuch_.Feld_Freigeben();
        versuch_.Ereignis_Melden(Ereignis::Abbrechen);
        break;
    case Laufsteuerung::Ende::Zurueckgesetzt:
        // The reset has emptied the trial already.
        break;
    case Laufsteuerung::Ende::Geschlossen:
        versuch_.Ereignis_Melden(Ereignis::Schliessen);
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
    versuch_.Ereignis_Melden(sortierlauf_ ? Ereignis::Sortiert : Ereignis::Erzeugt);
}

std::unique_ptr<Versuch::Vorgang> Versuch::Beginnen(bool sortierlauf)
{
    if (stand_ != (sortierlauf ? Zustand::Erzeugt : Zustand::Leer))
        return nullptr;
    auto lauf = steuerung_.Beginnen();
    if (!lauf)
        return nullptr;
    // A generation starts afresh: no earlier run can be put back.
    if (!sortierlauf)
        beginn_.reset();
    return std::unique_ptr<Vorgang>(new Vorgang(*this, std::move(lauf), sortierlauf));
}

std::unique_ptr<Versuch::Vorgang> Versuch::Erzeugung_Beginnen()
{
    return Beginnen(false);
}

std::unique_ptr<Versuch::Vorgang> Versuch::Lauf_Beginnen()
{
    return Beginnen(true);
}

// ---------------------------------------------------------------- generation

void Versuch::Feld_Dimensionieren(std::int32_t anzahl)
{
    Allen([](Ansicht& a) { a.Feld_Aendert_Sich(); });
    feldWieOriginal_ = false;
    vorbereitet_.reset();
    testfeld::Feld_Dimensionieren(feld_, anzahl, [this](std::size_t) { steuerung_.Pruefen(); });
}

void Versuch::Zufaellig_Fuellen(std::int32_t minimum, std::int32_t maximum)
{
    const auto anzahl = static_cast<double>(feld_.size());
    testfeld::Zufaellig_Fuellen(feld_, minimum, maximum, [this, anzahl](std::size_t fertig) {
        steuerung_.Puls(static_cast<double>(fertig) / anzahl);
    });
}

void Versuch::Werte_Uebernehmen(std::vector<std::int32_t> werte,
                                std::shared_ptr<const std::vector<std::int32_t>> original)
{
    Allen([](Ansicht& a) { a.Feld_Aendert_Sich(); });
    feldWieOriginal_ = false;
    feld_ = std::move(werte);
    vorbereitet_ = std::move(original);
}

void Versuch::Form_Fuellen(testfeld::Form form, std::int32_t wert)
{
    const auto anzahl = static_cast<double>(feld_.size());
    testfeld::Form_Fuellen(feld_, form, wert, testfeld::Programmzufall(), [this, anzahl](std::size_t fertig) {
        steuerung_.Puls(static_cast<double>(fertig) / anzahl);
    });
}

void Versuch::Aufsteigend_Fuellen()
{
    const auto anzahl = static_cast<double>(feld_.size());
    testfeld::Aufsteigend_Fuellen(
        feld_, [this, anzahl](std::size_t fertig) { steuerung_.Puls(static_cast<double>(fertig) / anzahl); });
}

void Versuch::Absteigend_Fuellen()
{
    const auto anzahl = static_cast<double>(feld_.size());
    testfeld::Absteigend_Fuellen(
        feld_, [this, anzahl](std::size_t fertig) { steuerung_.Puls(static_cast<double>(fertig) / anzahl); });
}

void Versuch::Wert_Setzen(std::size_t index, std::int32_t wert)
{
    feld_[index] = wert;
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
    std::int32_t d = plattform::StrToInt(verzoegerung_);
    if (d < 0) {
        Allen([](Ansicht& a) { a.Verzoegerung_Ungueltig(); });
        d = plattform::StrToInt(verzoegerung_);
    }
    // Throws when the run was ended during the wait: a reset may have
    // released the field it works on.
    steuerung_.Verzoegerung_Abwarten(d);
    Allen([](Ansicht& a) { a.Schritt_Abgewartet(); });
    // A held run stops here, with the views showing the step just drawn.
    steuerung_.Haltepunkt();
}

void Versuch::Anhalten()
{
    // Only a run that waits at its steps stops at them.
    if ((stand_ == Zustand::Lauf) && zwischenschritte_ && grafikAktiv_)
        steuerung_.Anhalten();
}

void Versuch::Fortsetzen()
{
    steuerung_.Fortsetzen();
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
    Feld_Freigeben();
    grafikAktiv_ = true;
    // A generation or run in progress ends as soon as control returns to its
    // wait or heartbeat, without touching the field again.
    steuerung_.Zuruecksetzen();
    Ereignis_Melden(Ereignis::Zuruecksetzen);
    Allen([](Ansicht& a) { a.Zaehler_Geaendert(); });
}

bool Versuch::Schliessen()
{
    if (!steuerung_.Schliessen())
        return false;
    Ereignis_Melden(Ereignis::Schliessen);
    return true;
}

bool Versuch::Wiederherstellbar() const
{
    return stand_ == Zustand::Sortiert && beginn_;
}

bool Versuch::Wiederherstellen()
{
    if (steuerung_.Aktiv() || !Wiederherstellbar())
        return false;
    Allen([](Ansicht& a) { a.Feld_Aendert_Sich(); });
    Beginn_Herstellen();
    Ereignis_Melden(Ereignis::Wiederherstellen);
    Allen([](Ansicht& a) { a.Feld_Wiederhergestellt(); });
    return true;
}

} // namespace versuch
