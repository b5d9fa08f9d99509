/*
 * Keeps the windows answering while a long computation occupies the GUI thread, and lets their
 * handlers end it. Beginnen hands out a Lauf whose lifetime marks the run as active; the work then
 * calls Puls, Pruefen, Verzoegerung_Abwarten or Haltepunkt, inside which events are handled. A
 * handler called there cannot unwind the run itself: Beenden records the reason in ende_ and quits
 * the sleeping loops, and Laufende is thrown once control is back in the run's own call. All times
 * come from uhr_.
 */
#include "trial/laufsteuerung.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>

namespace versuch {

namespace {

constexpr qint64 NsJeMs = 1'000'000;

// Keeps a loop where Beenden can reach it. The destructor drops the last entry, which is its own
// because nested waits unwind in reverse order; declared after its loop, it leaves the list before
// the loop is destroyed.
class Schleifenanmeldung final {
public:
    Schleifenanmeldung(std::vector<QEventLoop*>& liste, QEventLoop& schleife)
        : liste_(liste)
    {
        liste_.push_back(&schleife);
    }
    ~Schleifenanmeldung() { liste_.pop_back(); }
    Schleifenanmeldung(const Schleifenanmeldung&) = delete;
    Schleifenanmeldung& operator=(const Schleifenanmeldung&) = delete;

private:
    std::vector<QEventLoop*>& liste_;
};

} // namespace

Laufsteuerung::Laufsteuerung(QObject* parent)
    : QObject(parent)
{
    uhr_.start();
    // Without a dispatcher schlafNs_ stays -1, and Takt_Ab_Ruhe then has no effect.
    if (auto* verteiler = QAbstractEventDispatcher::instance(thread()))
        connect(verteiler, &QAbstractEventDispatcher::aboutToBlock, this, [this] { schlafNs_ = uhr_.nsecsElapsed(); });
}

Laufsteuerung::~Laufsteuerung() = default;

Anmeldung Laufsteuerung::Ansicht_Anmelden(Ansicht& ansicht)
{
    return ansichten_.Anmelden(ansicht);
}

Laufsteuerung::Lauf::Lauf(Laufsteuerung& steuerung)
    : steuerung_(steuerung)
{
    steuerung_.aktiv_ = true;
    steuerung_.ende_.Loeschen();
    const qint64 jetzt = steuerung_.uhr_.nsecsElapsed();
    if (!steuerung_.taktFortsetzen_)
        steuerung_.letzteRundeNs_ = jetzt;
    // The earlier time wins. If the loop last slept at 860 ms and the run begins at 900, 40 ms of
    // the 35 allowed are already gone, so the first Pruefen handles events at once.
    if (steuerung_.taktAbRuhe_ && steuerung_.schlafNs_ >= 0)
        steuerung_.letzteRundeNs_ = std::min(steuerung_.letzteRundeNs_, steuerung_.schlafNs_);
    steuerung_.taktFortsetzen_ = false;
    steuerung_.taktAbRuhe_ = false;
    steuerung_.beginnNs_ = jetzt;
    steuerung_.fortschritt_.Anteil = 0;
}

Laufsteuerung::Lauf::~Lauf()
{
    Fortschritt_Beenden();
    steuerung_.aktiv_ = false;
    // This clears the reason, so Grund() has to be read before the Lauf is destroyed.
    steuerung_.ende_.Loeschen();
}

void Laufsteuerung::Lauf::Fortschritt_Zeigen(const QString& name, std::int64_t anzahl)
{
    steuerung_.fortschritt_.Name = name;
    steuerung_.fortschritt_.Anzahl = anzahl;
    steuerung_.Fortschritt_Messen();
    steuerung_.fortschrittGezeigt_ = true;
    steuerung_.ansichten_.Allen([&](Ansicht& a) { a.Fortschritt_Begonnen(steuerung_.fortschritt_); });
}

void Laufsteuerung::Lauf::Fortschritt_Beenden()
{
    steuerung_.Fortschritt_Schliessen();
}

void Laufsteuerung::Fortschritt_Schliessen()
{
    if (!fortschrittGezeigt_)
        return;
    // Cleared before the views are told, so a view that gets back here from its handler finds
    // nothing left to close.
    fortschrittGezeigt_ = false;
    ansichten_.Allen([](Ansicht& a) { a.Fortschritt_Beendet(); });
}

std::unique_ptr<Laufsteuerung::Lauf> Laufsteuerung::Beginnen()
{
    if (aktiv_)
        return nullptr;
    return std::unique_ptr<Lauf>(new Lauf(*this));
}

void Laufsteuerung::Weiter_Oder_Ende() const
{
    if (aktiv_ && ende_.Gesetzt())
        throw Laufende{ende_.Grund()};
}

void Laufsteuerung::Takt_Fortsetzen()
{
    taktFortsetzen_ = true;
}

void Laufsteuerung::Takt_Ab_Ruhe()
{
    taktAbRuhe_ = true;
}

void Laufsteuerung::Puls(double Anteil)
{
    fortschritt_.Anteil = std::clamp(Anteil, 0.0, 1.0);
    Pruefen();
}

void Laufsteuerung::Pruefen()
{
    if (uhr_.nsecsElapsed() - letzteRundeNs_ >= Takt_ms * NsJeMs)
        Ereignisse_Bearbeiten();
    // Tested even when no round was due, since a view's handler may have ended the run during a
    // step's notification.
    Weiter_Oder_Ende();
}

void Laufsteuerung::Ereignisse_Bearbeiten()
{
    const qint64 beginn = uhr_.nsecsElapsed();
    Fortschritt_Anzeigen();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Read after the events, so a slow round does not make the next one due immediately.
    letzteRundeNs_ = uhr_.nsecsElapsed();
    ereignisNs_ += letzteRundeNs_ - beginn;
}

void Laufsteuerung::Fortschritt_Messen()
{
    fortschritt_.Sekunden = static_cast<double>(uhr_.nsecsElapsed() - beginnNs_) / 1e9;
    fortschritt_.Restsekunden.reset();
    // A quarter done after 10 s gives 10 * 0.75 / 0.25 = 30 s to go; a share of 0 would divide by
    // zero.
    if (fortschritt_.Anteil > 0)
        fortschritt_.Restsekunden = fortschritt_.Sekunden * (1 - fortschritt_.Anteil) / fortschritt_.Anteil;
}

void Laufsteuerung::Fortschritt_Anzeigen()
{
    if (!fortschrittGezeigt_)
        return;
    Fortschritt_Messen();
    ansichten_.Allen([this](Ansicht& a) { a.Fortschritt_Gemeldet(fortschritt_); });
}

void Laufsteuerung::Verzoegerung_Abwarten(std::int32_t Millisekunden)
{
    // Stands before the early return so that an ended run throws even with a delay of 0.
    Weiter_Oder_Ende();
    if (Millisekunden <= 0 || schliessen_)
        return;
    // The user watches a paced run step by step; no dialog stands before it.
    Fortschritt_Schliessen();

    const qint64 beginn = uhr_.nsecsElapsed();
    {
        // The timer is the deadline; the loop sleeps in the event dispatcher
        // until input or the deadline arrives, so traffic does not lengthen
        // the wait.
        QEventLoop schleife;
        QTimer frist;
        frist.setSingleShot(true);
        frist.setTimerType(Qt::PreciseTimer);
        QObject::connect(&frist, &QTimer::timeout, &schleife, &QEventLoop::quit);
        frist.start(Millisekunden);
        const Schleifenanmeldung anmeldung(wartend_, schleife);
        schleife.exec();
    }
    letzteRundeNs_ = uhr_.nsecsElapsed();
    ereignisNs_ += letzteRundeNs_ - beginn;
    Weiter_Oder_Ende();
}

void Laufsteuerung::Loslassen()
{
    // This only wakes the loop; Haltepunkt asks gehalten() again, so the state must have changed
    // before the call.
    if (haltend_)
        haltend_->quit();
}

void Laufsteuerung::Einzelschritt()
{
    // Only a run that stands at its Haltepunkt takes a step; one pressed
    // while the step before is still under way would be lost in it anyway.
    if (!haltend_)
        return;
    // Waking alone would let Haltepunkt find the run still held and sleep again.
    durchlassen_ = true;
    haltend_->quit();
}

void Laufsteuerung::Haltepunkt(const std::function<bool()>& gehalten)
{
    Weiter_Oder_Ende();
    // A Haltepunkt reached from a handler of the held loop returns, leaving haltend_ to the outer
    // one.
    if (!gehalten() || schliessen_ || haltend_)
        return;
    Fortschritt_Schliessen();
    const qint64 beginn = uhr_.nsecsElapsed();
    durchlassen_ = false;
    while (gehalten() && !durchlassen_ && !ende_.Gesetzt() && !schliessen_) {
        // No timer: the loop sleeps until input comes.
        QEventLoop schleife;
        const Schleifenanmeldung anmeldung(wartend_, schleife);
        haltend_ = &schleife;
        schleife.exec();
        haltend_ = nullptr;
    }
    durchlassen_ = false;
    letzteRundeNs_ = uhr_.nsecsElapsed();
    ereignisNs_ += letzteRundeNs_ - beginn;
    Weiter_Oder_Ende();
}

void Laufsteuerung::Beenden(Ende grund)
{
    if (!aktiv_)
        return;
    ende_.Setzen(grund);
    // An outer wait cannot return before the inner ones have, so all of them are told to quit.
    for (QEventLoop* schleife : wartend_)
        schleife->quit();
}

void Laufsteuerung::Zuruecksetzen()
{
    Beenden(Ende::Zurueckgesetzt);
}

void Laufsteuerung::Abbrechen()
{
    Beenden(Ende::Abgebrochen);
}

bool Laufsteuerung::Schliessen()
{
    if (!aktiv_)
        return false;
    // Stays set, whereas schliessenFaellig_ is used up by the first Schliessen_Faellig after the
    // run.
    schliessen_ = true;
    schliessenFaellig_ = true;
    Beenden(Ende::Geschlossen);
    return true;
}

bool Laufsteuerung::Schliessen_Faellig()
{
    if (!schliessenFaellig_ || aktiv_)
        return false;
    schliessenFaellig_ = false;
    return true;
}

} // namespace versuch
