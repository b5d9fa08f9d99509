#pragma once

#include "sorting/abbruch.h"
#include "sorting/sortierung.h"
#include "trial/ansicht.h"
#include "trial/ansichtsliste.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QEventLoop;

namespace versuch {

// The generation or sort run in progress, and everything that may happen to
// it while it lets its windows handle input: the pacing waits, the heartbeats
// of the algorithms, the progress a long unpaced run reports to its views,
// and the reset, cancel or close that ends it. Everything runs on the GUI
// thread; the windows' handlers run inside a run's waits and heartbeats. No
// widget is known here: the progress dialog and the locked controls are the
// views' own.
//
// The rules:
// - One run or generation at a time: Beginnen() refuses a second one while
//   one is on the stack; the views disable the controls that start one.
// - Reset ends the run at once and silently (Zuruecksetzen): the wait in
//   progress returns, and the run's next wait, heartbeat or step throws
//   Laufende without touching the field again. The state the reset left
//   stands.
// - Cancel ("Abbrechen" in the progress dialog, or Escape) ends the run in
//   the same way (Abbrechen); the window then puts back what the run started
//   from, and the views give the controls back the states they had.
// - Closing the window ends the run in the same way (Schliessen); the window
//   closes as soon as the run's handler has returned (Schliessen_Faellig),
//   and every wait from then on returns at once.
// - An error that ends the run gives the controls back their states too.
// - The reason a run is to end is one sortierung::Abbruchmarke, the same
//   kind of token the series' worker thread stops at.
// - A run can be held: whether it is, is the trial's state; the run stops at
//   its next Haltepunkt, where it waits for input only, until it is no longer
//   held (Loslassen) or lets one more step through to the Haltepunkt after it
//   (Einzelschritt). Reset, cancel and close end a held run as they end a
//   wait.
// - Events are handled at least every 50 ms of work (Takt_ms). The time spent on them,
//   and on the waits, is kept apart (Ereignissekunden), so that a sort time
//   can leave it out.
class Laufsteuerung final : public QObject, public sortierung::Herzschlag {
    Q_OBJECT

public:
    using Ende = sortierung::Ende;

    // Thrown from a wait, heartbeat or step of a run that has been ended.
    struct Laufende {
        Ende Grund;
    };

    // The longest stretch of work between two rounds of event handling.
    // A slice of work that starts just before it runs over, and the round
    // itself may paint the progress dialog; 15 ms of room for both keep any
    // input from waiting longer than 50 ms.
    static constexpr qint64 Takt_ms = 35;

    // What a run holds while it lasts.
    class Lauf final {
    public:
        ~Lauf();
        Lauf(const Lauf&) = delete;
        Lauf& operator=(const Lauf&) = delete;

        // Names the run to the views' progress dialogs, which appear once
        // the run has taken longer than 0.5 s; a negative count, not yet
        // known, is left out.
        void Fortschritt_Zeigen(const QString& name, std::int64_t anzahl);
        // Closes the dialogs, as before a message box or a paced step.
        void Fortschritt_Beenden();
        // Why the run is to end, read once it has: Keines for a run that
        // went through or ended by an error.
        Ende Grund() const { return steuerung_.Beendet(); }

    private:
        friend class Laufsteuerung;
        explicit Lauf(Laufsteuerung& steuerung);

        Laufsteuerung& steuerung_;
    };

    explicit Laufsteuerung(QObject* parent = nullptr);
    ~Laufsteuerung() override;

    // The views that hear of the progress, in the order they came, for as
    // long as the token lives.
    Anmeldung Ansicht_Anmelden(Ansicht& ansicht);
    const Ansichtsliste& Ansichten() const { return ansichten_; }

    // A run, or none while another run is in progress.
    std::unique_ptr<Lauf> Beginnen();
    bool Aktiv() const { return aktiv_; }
    // Why the current run is to end; Keines while it goes on.
    Ende Beendet() const { return ende_.Grund(); }

    // The heartbeat of the algorithms: records the progress and, once Takt_ms
    // have passed since the last time, handles the waiting events.
    void Puls(double Anteil) override;
    // The same at a step, which carries no progress of its own.
    void Pruefen();
    // The pacing wait: the given milliseconds while the window handles its
    // input, sleeping between events. Returns at once for 0 or less and while
    // the window is closing.
    void Verzoegerung_Abwarten(std::int32_t Millisekunden);

    // For a handler that starts a run right after another has ended, with no
    // round of events in between: the next run keeps the beat from the last
    // round instead of starting a fresh one, so input waits no longer than
    // within one run.
    void Takt_Fortsetzen();
    // For a handler that has done a while of work before it starts a run,
    // such as closing the file dialog: the next run counts its beat from
    // when the event loop last slept, the start of the user's action,
    // instead of from the run's start, so that its first round comes in
    // time.
    void Takt_Ab_Ruhe();

    // Where the run may be held: while gehalten() says so, it waits for
    // input only; it returns once it is no longer held or has been let
    // through, and throws Laufende when the run was ended.
    void Haltepunkt(const std::function<bool()>& gehalten);
    // The run held at its Haltepunkt looks again whether it is still held.
    void Loslassen();
    // The run held at its Haltepunkt takes one more step.
    void Einzelschritt();

    void Zuruecksetzen();
    void Abbrechen();
    // True when a run is in progress, which the close then waits for.
    bool Schliessen();
    // True once, when a close waited for a run that has now ended.
    bool Schliessen_Faellig();

    // Seconds spent handling events and waiting, over the window's life.
    double Ereignissekunden() const { return static_cast<double>(ereignisNs_) / 1e9; }

private:
    void Ereignisse_Bearbeiten();
    void Beenden(Ende grund);
    void Fortschritt_Messen();
    void Fortschritt_Anzeigen();
    void Fortschritt_Schliessen();
    void Weiter_Oder_Ende() const;

    Ansichtsliste ansichten_;
    bool aktiv_ = false;
    sortierung::Abbruchmarke ende_;
    // The window is closing: from now on every wait returns at once.
    bool schliessen_ = false;
    // The close still to be done once the run has ended.
    bool schliessenFaellig_ = false;
    // Waits nest when a handler that runs during one wait starts another.
    std::vector<QEventLoop*> wartend_;
    // The loop of the run held at its Haltepunkt, and whether it may go on.
    QEventLoop* haltend_ = nullptr;
    bool durchlassen_ = false;

    QElapsedTimer uhr_;
    qint64 letzteRundeNs_ = 0;
    // The next run goes on from the last round (Takt_Fortsetzen) or from
    // the loop's last sleep (Takt_Ab_Ruhe).
    bool taktFortsetzen_ = false;
    bool taktAbRuhe_ = false;
    // When the event loop last went to sleep, or -1 before it has.
    qint64 schlafNs_ = -1;
    qint64 ereignisNs_ = 0;

    // Whether the views show the progress, and what they show.
    bool fortschrittGezeigt_ = false;
    Fortschritt fortschritt_;
    qint64 beginnNs_ = 0;
};

} // namespace versuch
