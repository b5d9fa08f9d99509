#include "window/fortschrittsdialog.h"

#include "platform/dauer.h"
#include "platform/dialoge.h"

#include <QApplication>
#include <QLocale>
#include <QProgressDialog>
#include <QWidget>

#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

namespace fenster {

namespace {

// 75 seconds as "1:15", an hour and more as "1:02:03".
QString Dauer(qint64 sekunden)
{
    const auto [h, m, s] = plattform::Zerlegen(sekunden);
    if (h > 0)
        return u"%1:%2:%3"_s.arg(h).arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
    return u"%1:%2"_s.arg(m).arg(s, 2, 10, QLatin1Char('0'));
}

} // namespace

Fortschrittsdialog::Fortschrittsdialog(QWidget& fenster, std::function<void()> abbrechen)
    : fenster_(fenster)
    , abbrechen_(std::move(abbrechen))
{
}

Fortschrittsdialog::~Fortschrittsdialog()
{
    delete dialog_.data();
}

void Fortschrittsdialog::Fortschritt_Begonnen(const versuch::Fortschritt& stand)
{
    delete dialog_.data();
    auto* dialog = new QProgressDialog(&fenster_);
    dialog->setObjectName(u"FortschrittDialog"_s);
    dialog->setWindowTitle(fenster_.windowTitle());
    dialog->setWindowModality(Qt::NonModal);
    dialog->setCancelButtonText(u"Abbrechen"_s);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    dialog->setRange(0, 1000);
    // Its bar's percentage in the digits 0 to 9, as the label's figures.
    dialog->setLocale(QLocale(QLocale::German, QLocale::Germany));
    QObject::connect(dialog, &QProgressDialog::canceled, dialog, [this] { abbrechen_(); });
    dialog_ = dialog;
    Fortschritt_Gemeldet(stand);
    // Qt's default is four seconds; the value at the minimum starts the
    // clock after which the dialog shows itself.
    dialog->setMinimumDuration(500);
    dialog->setValue(0);
}

void Fortschrittsdialog::Fortschritt_Gemeldet(const versuch::Fortschritt& stand)
{
    if (!dialog_)
        return;
    QString rest = u"wird geschätzt"_s;
    if (stand.Restsekunden)
        rest = u"etwa "_s + Dauer(std::llround(*stand.Restsekunden));
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    // A count not yet known (a file still being read) is left out.
    const QString umfang = stand.Anzahl < 0 ? QString()
                                            : u" – "_s + deutsch.toString(static_cast<qlonglong>(stand.Anzahl))
            + (stand.Anzahl == 1 ? u" Element"_s : u" Elemente"_s);
    dialog_->setLabelText(stand.Name + umfang + u"\nVergangen: "_s + Dauer(static_cast<qint64>(stand.Sekunden))
                          + u", verbleibend: "_s + rest);
    dialog_->setValue(static_cast<int>(stand.Anteil * dialog_->maximum()));
}

void Fortschrittsdialog::Fortschritt_Beendet()
{
    // Once the dialog has shown, the window it stood before takes the focus
    // back, unless the user has gone to another window meanwhile.
    std::optional<plattform::Fokus_Zurueck> zurueck;
    if (const QWidget* aktiv = QApplication::activeWindow();
        dialog_ && dialog_->isVisible() && (!aktiv || aktiv == dialog_ || aktiv == fenster_.window()))
        zurueck.emplace(&fenster_);
    // Deleted at once: a run never ends inside the dialog's own events, and
    // a later deletion would pile up dialogs for as long as no event loop
    // comes round to them.
    delete dialog_.data();
    dialog_.clear();
}

} // namespace fenster
