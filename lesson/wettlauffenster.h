#pragma once

#include "sorting/wettlauf.h"
#include "trial/ansichtsliste.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Ui {
class Wettlauffenster;
}

class QCheckBox;
class QGridLayout;
class QLabel;

namespace versuch {
class Versuch;
}

namespace vorfuehrung {

class Bahnzaehler;
class Vorfuehrungsbild;
class Wettlaufwahl;

// The race: the chosen algorithms side by side on the field as generated,
// one lane each, driven by one clock of work done, with places as the lanes
// finish and a table of the result at the end. A view of the trial.
class Wettlauffenster final : public QWidget, private versuch::Ansicht {
    Q_OBJECT

public:
    explicit Wettlauffenster(QWidget* parent = nullptr);
    ~Wettlauffenster() override;

    // Watches the trial from now on: its field as generated, whenever a
    // generation, "Feld wiederherstellen" or Reset changes it. The trial
    // outlives the window or is left before it goes.
    void Beobachten(versuch::Versuch& versuch);

    // The field to race on; more than Wettlauf::Hoechstens elements it names
    // as too large.
    void Feld_Setzen(std::span<const std::int32_t> feld);
    void Feld_Leeren();

    // The race being shown, or nullptr while fewer than two algorithms are
    // chosen, there is no field or its lanes are still being recorded.
    const sortierung::Wettlauf* Lauf() const { return lauf_ && lauf_->Bereit() ? lauf_.get() : nullptr; }
    bool Spielt() const { return takt_.isActive(); }

    // While a Schreibtischtest runs on the same trial, the controls and keys
    // that play the race are locked and the lanes go back to their start, so
    // the answer is not on screen.
    void Sperren(bool gesperrt);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* objekt, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Zustand_Geaendert(versuch::Zustand von, versuch::Zustand nach) override;
    void Verfahren_Geaendert() override;
    void Abgleichen();

    struct Bahnbild {
        QWidget* rahmen;
        QLabel* name;
        Vorfuehrungsbild* bild;
        Bahnzaehler* zaehler;
        // The place last shown, so that each finish is told once.
        std::optional<int> platz = {};
    };

    template <typename Handler>
    void Abgesichert(Handler&& handler);
    template <typename Sender, typename Signal>
    void Verbinden(const Sender* sender, Signal signal, void (Wettlauffenster::*handler)());
    void Ohne_Lauf(const QString& hinweis);
    void Aufstellen();
    void Aufnahme_Fortsetzen();
    void Bahnen_Bilden();
    void Spielknoepfe_Freigeben();
    void Bahnen_Anordnen(bool immer);
    // The lanes' names and counts and the clock grow with the window as the
    // lesson window's counters do; the text step scales all of the window.
    void Schriften_Anpassen(bool immer);
    // Room for every lane's row of the result, reserved while the race runs
    // so the lanes keep their size when it comes.
    void Tabelle_Bemessen();
    void Anzeigen(bool ansagen);
    void Bahnen_Ansagen();
    void Ziele_Ansagen();
    void Ergebnis_Zeigen();
    void Abspielen_Anhalten();
    void Anhalten();
    void Spieltakt();
    // Stops playing and moves every lane by schritt.
    void Stellen(void (sortierung::Wettlauf::*schritt)());
    void Vor();
    void Anfang();
    void Ende();
    void Kopieren();
    void Kopiert_Loeschen();
    void Tempo_Geaendert(int stufe);
    bool Taste(QKeyEvent* taste);

    std::unique_ptr<Ui::Wettlauffenster> ui;
    versuch::Versuch* versuch_ = nullptr;
    std::unique_ptr<Wettlaufwahl> wahl_;
    // The lanes' names for their controls, as their check boxes have them.
    std::vector<QString> kennungen_;
    std::vector<std::int32_t> feld_;
    bool hatFeld_ = false;
    bool gesperrt_ = false;
    std::unique_ptr<sortierung::Wettlauf> lauf_;
    std::vector<Bahnbild> bahnen_;
    QGridLayout* raster_ = nullptr;
    int spalten_ = 0;
    QTimer takt_;
    // Records the lanes in slices between the window's own events.
    QTimer aufnahmetakt_;
    QElapsedTimer uhr_;
    std::int64_t beginn_ = 0;
    // While playing fast, the lanes' descriptions are told at most twice a
    // second.
    QElapsedTimer letzteAnsage_;
    double schriftfaktor_ = 0;
    // "kopiert" stands for a while after the result was copied.
    QTimer kopiert_;
    // Finishes of a playing race are told together a moment after the
    // first, so that the next does not cut it off as the screen reader
    // speaks it.
    QStringList ziele_;
    QTimer zieltakt_;
    // Last, so the window leaves the trial before anything it hears with.
    versuch::Anmeldung anmeldung_;
};

} // namespace vorfuehrung
