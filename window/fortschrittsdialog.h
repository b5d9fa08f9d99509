#pragma once

#include "trial/ansicht.h"

#include <QPointer>

#include <functional>

class QProgressDialog;
class QWidget;

namespace fenster {

// The progress dialog of a long generation or unpaced run: a view of the
// trial's progress, shown beside its window once the work has taken longer
// than 0.5 s; "Abbrechen" in it cancels the work.
class Fortschrittsdialog final : public versuch::Ansicht {
public:
    Fortschrittsdialog(QWidget& fenster, std::function<void()> abbrechen);
    ~Fortschrittsdialog();
    Fortschrittsdialog(const Fortschrittsdialog&) = delete;
    Fortschrittsdialog& operator=(const Fortschrittsdialog&) = delete;

    void Fortschritt_Begonnen(const versuch::Fortschritt& stand) override;
    void Fortschritt_Gemeldet(const versuch::Fortschritt& stand) override;
    void Fortschritt_Beendet() override;

private:
    QWidget& fenster_;
    std::function<void()> abbrechen_;
    QPointer<QProgressDialog> dialog_;
};

} // namespace fenster
