#pragma once

#include "trial/ansichtsliste.h"

#include <functional>

class QAction;
class QWidget;

namespace versuch {
class Versuch;
}

namespace fenster {

// Holding a paced run (F8), stepping it while it is held (F10), in the
// chart's context menu, and "Feld wiederherstellen" (Ctrl+R): actions whose
// enabled states and captions follow the trial's state.
class Laufaktionen final : private versuch::Ansicht {
public:
    // wiederherstellen is the window's restoration, which puts back its
    // outputs as well.
    Laufaktionen(QWidget& fenster, QWidget& grafik, versuch::Versuch& versuch, std::function<void()> wiederherstellen);
    ~Laufaktionen();
    Laufaktionen(const Laufaktionen&) = delete;
    Laufaktionen& operator=(const Laufaktionen&) = delete;

    QAction& Wiederherstellen() const { return *wiederherstellen_; }

private:
    void Zustand_Geaendert(versuch::Zustand von, versuch::Zustand nach) override;
    void Haltzustand_Geaendert(bool angehalten) override;
    void Aktualisieren();
    void Anhalten_Fortsetzen();
    void Einzelschritt();

    QWidget& fenster_;
    versuch::Versuch& versuch_;
    QAction* wiederherstellen_;
    QAction* anhalten_;
    QAction* einzelschritt_;
    versuch::Anmeldung anmeldung_;
};

} // namespace fenster
