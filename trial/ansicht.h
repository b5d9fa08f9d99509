#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace versuch {

// The state of the trial as one value. A run is held only while it is paced;
// Geschlossen is the window closing during a run, which leaves everything as
// the run had it until the window has gone. Lesen and Speichern are a field
// being read from a file or the clipboard, or written to a file; they go
// back to the state they came from.
enum class Zustand { Leer, Erzeugung, Erzeugt, Lauf, Angehalten, Sortiert, Geschlossen, Lesen, Speichern };

// The progress of a generation or an unpaced run, for a dialog that shows it.
struct Fortschritt {
    QString Name;
    std::int64_t Anzahl = 0;
    // The share of the work done, from 0 to 1, and the seconds since the start.
    double Anteil = 0;
    double Sekunden = 0;
    // The seconds still to go, estimated from the share so far; none before
    // the first share.
    std::optional<double> Restsekunden;
};

// What a view of the trial hears. Every notification comes from the model,
// never from an algorithm; a view answers only through the model's commands.
// Several views may watch one model, each in the order it was registered.
class Ansicht {
public:
    // A transition of the state table was taken; von is the state before,
    // which a reset of the empty trial leaves as it was.
    virtual void Zustand_Geaendert(Zustand von, Zustand nach)
    {
        (void)von;
        (void)nach;
    }
    // The field is about to change or go: a view that holds a reference to
    // it lets go of it here.
    virtual void Feld_Aendert_Sich() {}
    // An algorithm or the end of a generation reported a step.
    virtual void Schritt_Gemeldet() {}
    // A paced step has waited its delay: the view draws the field.
    virtual void Schritt_Abgewartet() {}
    // The counters or the sort time have changed outside a step: a run has
    // been measured, or the trial was put back or emptied.
    virtual void Zaehler_Geaendert() {}
    // A run has been held or goes on again, by the user or because it ended.
    virtual void Haltzustand_Geaendert(bool angehalten) { (void)angehalten; }
    // The pacing delay at a step was below zero; the view sets it anew
    // through Verzoegerung_Setzen before the step waits.
    virtual void Verzoegerung_Ungueltig() {}
    // A run was cancelled and the field and counters are back to what they
    // were at its start; a view puts back what it showed then.
    virtual void Lauf_Abgebrochen() {}
    // The same after a run that ended: "Feld wiederherstellen".
    virtual void Feld_Wiederhergestellt() {}
    // A generation was cancelled; unless a view empties the trial itself
    // (Zuruecksetzen), the model does so after this.
    virtual void Erzeugung_Abgebrochen() {}
    // The trial was emptied by Zuruecksetzen ("Reset"): a view empties what
    // it shows.
    virtual void Zurueckgesetzt() {}
    // The progress dialog: a generation or unpaced run has named itself, has
    // come further (at every round of event handling), or no longer shows
    // its progress.
    virtual void Fortschritt_Begonnen(const Fortschritt& stand) { (void)stand; }
    virtual void Fortschritt_Gemeldet(const Fortschritt& stand) { (void)stand; }
    virtual void Fortschritt_Beendet() {}
    // An own algorithm was shown, replaced or closed: a view that lists the
    // algorithms lists them anew from Versuch::Verfahren().
    virtual void Verfahren_Geaendert() {}

protected:
    ~Ansicht() = default;
};

} // namespace versuch
