#include "presentation/laufsteuerung.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLocale>
#include <QProgressDialog>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <exception>

using namespace Qt::StringLiterals;

namespace darstellung {

namespace {

constexpr qint64 NsJeMs = 1'000'000;

class Anmeldung final {
public:
    Anmeldung(std::vector<QEventLoop*>& liste, QEventLoop& schleife)
        : liste_(liste)
    {
        liste_.push_back(&schleife);
    }
    ~Anmeldung() { liste_.pop_back(); }
    Anmeldung(const Anmeldung&) = delete;
    Anmeldung& operator=(const Anmeldung&) = delete;

private:
    std::vector<QEventLoop*>& liste_;
};

// 75 seconds as "1:15", an hour and more as "1:02:03".
QString Dauer(qint64 sekunden)
{
    const qint64 h = sekunden / 3600;
    const qint64 m = sekunden / 60 % 60;
    const qint64 s = sekunden % 60;
    if (h > 0)
        return u"%1:%2:%3"_s.arg(h).arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
    return u"%1:%2"_s.arg(m).arg(s, 2, 10, QLatin1Char('0'));
}

} // namespace

Laufsteuerung::Laufsteuerung(QWidget* fenster)
    : QObject(fenster)
    , fenster_(fenster)
{
    uhr_.start();
}

Laufsteuerung::~Laufsteuerung()
{
    delete dialog_.data();
}

Laufsteuerung::Lauf::Lauf(Laufsteuerung& steuerung, const std::vector<QWidget*>& sperren)
    : steuerung_(steuerung)
    , ausnahmen_(std::uncaught_exceptions())
{
    steuerung_.aktiv_ = true;
    steuerung_.ende_ = Ende::Keines;
    const qint64 jetzt = steuerung_.uhr_.nsecsElapsed();
    if (!steuerung_.taktFortsetzen_)
        steuerung_.letzteRundeNs_ = jetzt;
    steuerung_.taktFortsetzen_ = false;
    steuerung_.beginnNs_ = jetzt;
    steuerung_.anteil_ = 0;
    for (QWidget* w : sperren) {
        gesperrt_.emplace_back(w, w->isEnabled());
        w->setEnabled(false);
    }
    Q_EMIT steuerung_.Aktiv_Geaendert(true);
}

Laufsteuerung::Lauf::~Lauf()
{
    Fortschritt_Beenden();
    // A run that ends normally sets the controls itself, and a reset has set
    // them for the empty window; an error or a cancel gives them back.
    if (std::uncaught_exceptions() > ausnahmen_ && steuerung_.ende_ != Ende::Zurueckgesetzt
        && steuerung_.ende_ != Ende::Geschlossen) {
        for (const auto& [w, an] : gesperrt_)
            if (w)
                w->setEnabled(an);
    }
    steuerung_.aktiv_ = false;
    steuerung_.ende_ = Ende::Keines;
    if (steuerung_.angehalten_) {
        steuerung_.angehalten_ = false;
        Q_EMIT steuerung_.Haltzustand_Geaendert(false);
    }
    Q_EMIT steuerung_.Aktiv_Geaendert(false);
}

void Laufsteuerung::Lauf::Fortschritt_Zeigen(const QString& name, std::int64_t anzahl)
{
    steuerung_.name_ = name;
    steuerung_.anzahl_ = anzahl;
    auto* dialog = new QProgressDialog(steuerung_.fenster_);
    dialog->setObjectName(u"FortschrittDialog"_s);
    dialog->setWindowTitle(steuerung_.fenster_->windowTitle());
    dialog->setWindowModality(Qt::NonModal);
    dialog->setCancelButtonText(u"Abbrechen"_s);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    dialog->setRange(0, 1000);
    // Its bar's percentage in the digits 0 to 9, as the label's figures.
    dialog->setLocale(QLocale(QLocale::German, QLocale::Germany));
    QObject::connect(dialog, &QProgressDialog::canceled, &steuerung_, &Laufsteuerung::Abbrechen);
    steuerung_.dialog_ = dialog;
    steuerung_.Fortschritt_Anzeigen();
    // Qt's default is four seconds; the value at the minimum starts the
    // clock after which the dialog shows itself.
    dialog->setMinimumDuration(500);
    dialog->setValue(0);
}

void Laufsteuerung::Lauf::Fortschritt_Beenden()
{
    // Deleted at once: a run never ends inside the dialog's own events, and
    // a later deletion would pile up dialogs for as long as no event loop
    // comes round to them.
    delete steuerung_.dialog_.data();
    steuerung_.dialog_.clear();
}

std::unique_ptr<Laufsteuerung::Lauf> Laufsteuerung::Beginnen(const std::vector<QWidget*>& sperren)
{
    if (aktiv_)
        return nullptr;
    return std::unique_ptr<Lauf>(new Lauf(*this, sperren));
}

void Laufsteuerung::Weiter_Oder_Ende() const
{
    if (aktiv_ && ende_ != Ende::Keines)
        throw Laufende{ende_};
}

void Laufsteuerung::Takt_Fortsetzen()
{
    taktFortsetzen_ = true;
}

void Laufsteuerung::Puls(double Anteil)
{
    anteil_ = std::clamp(Anteil, 0.0, 1.0);
    Pruefen();
}

void Laufsteuerung::Pruefen()
{
    if (uhr_.nsecsElapsed() - letzteRundeNs_ >= Takt_ms * NsJeMs)
        Ereignisse_Bearbeiten();
    Weiter_Oder_Ende();
}

void Laufsteuerung::Ereignisse_Bearbeiten()
{
    const qint64 beginn = uhr_.nsecsElapsed();
    Fortschritt_Anzeigen();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    letzteRundeNs_ = uhr_.nsecsElapsed();
    ereignisNs_ += letzteRundeNs_ - beginn;
}

void Laufsteuerung::Fortschritt_Anzeigen()
{
    if (!dialog_)
        return;
    const double sekunden = static_cast<double>(uhr_.nsecsElapsed() - beginnNs_) / 1e9;
    QString rest = u"wird geschätzt"_s;
    if (anteil_ > 0)
        rest = u"etwa "_s + Dauer(std::llround(sekunden * (1 - anteil_) / anteil_));
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    const QString umfang = anzahl_ < 0 ? QString()
                                       : u" – "_s + deutsch.toString(static_cast<qlonglong>(anzahl_))
            + (anzahl_ == 1 ? u" Element"_s : u" Elemente"_s);
    dialog_->setLabelText(name_ + umfang + u"\nVergangen: "_s + Dauer(static_cast<qint64>(sekunden))
                          + u", verbleibend: "_s + rest);
    dialog_->setValue(static_cast<int>(anteil_ * dialog_->maximum()));
}

void Laufsteuerung::Verzoegerung_Abwarten(std::int32_t Millisekunden)
{
    Weiter_Oder_Ende();
    if (Millisekunden <= 0 || schliessen_)
        return;
    // The user watches a paced run step by step; no dialog stands before it.
    delete dialog_.data();
    dialog_.clear();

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
        const Anmeldung anmeldung(wartend_, schleife);
        schleife.exec();
    }
    letzteRundeNs_ = uhr_.nsecsElapsed();
    ereignisNs_ += letzteRundeNs_ - beginn;
    Weiter_Oder_Ende();
}

void Laufsteuerung::Anhalten()
{
    if (!aktiv_ || angehalten_)
        return;
    angehalten_ = true;
    Q_EMIT Haltzustand_Geaendert(true);
}

void Laufsteuerung::Fortsetzen()
{
    if (!angehalten_)
        return;
    angehalten_ = false;
    if (haltend_)
        haltend_->quit();
    Q_EMIT Haltzustand_Geaendert(false);
}

void Laufsteuerung::Einzelschritt()
{
    // Only a run that stands at its Haltepunkt takes a step; one pressed
    // while the step before is still under way would be lost in it anyway.
    if (!angehalten_ || !haltend_)
        return;
    durchlassen_ = true;
    haltend_->quit();
}

void Laufsteuerung::Haltepunkt()
{
    Weiter_Oder_Ende();
    if (!angehalten_ || schliessen_ || haltend_)
        return;
    delete dialog_.data();
    dialog_.clear();
    const qint64 beginn = uhr_.nsecsElapsed();
    durchlassen_ = false;
    while (angehalten_ && !durchlassen_ && ende_ == Ende::Keines && !schliessen_) {
        // No timer: the loop sleeps until input comes.
        QEventLoop schleife;
        const Anmeldung anmeldung(wartend_, schleife);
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
    // A close outweighs a reset, and a reset a cancel: the later state the
    // user asked for wins over the earlier one only where it goes further.
    if (static_cast<int>(grund) > static_cast<int>(ende_))
        ende_ = grund;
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

} // namespace darstellung
