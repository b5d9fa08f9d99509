#pragma once

#include "ablauf/aufzeichnung.h"
#include "ablauf/verfahrensliste.h"
#include "sorting/vorhersage.h"
#include "trial/ansichtsliste.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace Ui {
class Vorfuehrung;
}

class QKeyEvent;
class QPushButton;

namespace versuch {
class Versuch;
}

namespace arbeitsblatt {
class Arbeitsblattdialog;
}

namespace vorfuehrung {

class Schreibtischtest;
class Verfahrenseditor;
class Wettlauffenster;

// The lesson window: it runs the chosen algorithm's text once on a copy of
// the field it is given, records every event, and plays the record forward
// and back with the text's lines, the counts and a chart made for a
// projector. It changes nothing outside itself.
class Vorfuehrung final : public QWidget, private versuch::Ansicht {
    Q_OBJECT

public:
    // The largest field the window records.
    static constexpr std::size_t Hoechstens = 1000;

    explicit Vorfuehrung(QWidget* parent = nullptr);
    ~Vorfuehrung() override;

    // The field as generated. The window copies what it shows; a field of
    // more than Hoechstens elements it only names as too large.
    void Feld_Setzen(std::span<const std::int32_t> original);
    void Feld_Leeren();
    // Watches the trial of the main window from now on: its field as
    // generated, whenever a generation, "Feld wiederherstellen" or Reset
    // changes it. The trial outlives the window or is left before it goes.
    void Beobachten(versuch::Versuch& versuch);

    // The record being shown, or nullptr while there is none or it is still
    // being made.
    const ablauf::Aufzeichnung* Aufzeichnung() const;
    const ablauf::Stand& Aktueller_Stand() const { return stand_; }
    bool Spielt() const { return spieltakt_.isActive(); }

    // Moves to the state after k events.
    void Gehe_Zu(std::int64_t k);

    // The predict mode's pass, and the question being asked, if any.
    const sortierung::Vorhersagedurchgang& Durchgang() const { return durchgang_; }
    std::optional<sortierung::Frage> Gestellte_Frage() const;
    // The race on the window's field, once "Wettlauf…" opened it.
    Wettlauffenster* Wettlauf() const { return wettlauf_; }
    // The Schreibtischtest, once "Schreibtischtest…" opened it.
    Schreibtischtest* Schreibtisch() const { return schreibtisch_; }
    // The worksheets' dialog, once "Arbeitsblätter…" opened it.
    arbeitsblatt::Arbeitsblattdialog* Arbeitsblaetter() const { return arbeitsblaetter_; }
    // The editor of own algorithms, once "Bearbeiten…" opened it.
    Verfahrenseditor* Editor() const { return editor_; }

    // Chooses the algorithm of that name, ignoring case, and records it on
    // the field; false where the list has none of that name.
    bool Verfahren_Zeigen(const QString& name);
    // The name chosen in CmbVerfahren.
    QString Gewaehlter_Name() const;
    // Whether the window has a field it can show and record.
    bool Hat_Feld() const { return hatFeld_; }
    // The editor with the algorithm chosen here, or with the algorithm of
    // that ".ablauf" file, which it does not run. Needs the trial: own
    // algorithms live there.
    Verfahrenseditor* Bearbeiten(const std::optional<QString>& datei = std::nullopt);
    // The four properties of the last complete run, as LblEigenschaften
    // shows them; empty while there is none or the run stopped at a fault.
    const std::vector<std::string>& Eigenschaften() const { return eigenschaften_; }

Q_SIGNALS:
    // A record is done, complete or up to a fault.
    void Aufgezeichnet();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* objekt, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Zustand_Geaendert(versuch::Zustand von, versuch::Zustand nach) override;
    void Verfahren_Geaendert() override;
    // Lists the algorithms anew, keeping the one chosen where it still is.
    void Liste_Fuellen();
    void Bearbeiten_Geklickt();
    void Eigenschaften_Pruefen();
    void Abgleichen();

    // The keys of the window; true when taste was one of them.
    bool Taste(QKeyEvent* taste);
    // Shows the hint why there is nothing to show, and disables the controls.
    void Ohne_Feld(const QString& hinweis);
    void Verfahren_Gewaehlt();
    // The text chosen in CmbVerfahren.
    struct Lektionstext {
        QString Name;
        ablauf::Programm Programm;
        QString Idee;
        std::string Quelle;
        ablauf::Herkunft Art;
    };
    const Lektionstext& Gewaehlt() const;
    void Aufnehmen();
    void Aufnahme_Fortsetzen();
    void Bereit(bool bereit);
    void Anzeigen(bool sofortAnsagen);
    void Beschreibung_Ansagen();
    void Abspielen_Anhalten();
    void Anhalten();
    void Spieltakt();
    template <typename Handler>
    void Abgesichert(Handler&& handler);
    template <typename Sender, typename Signal>
    void Verbinden(const Sender* sender, Signal signal, void (Vorfuehrung::*handler)());
    void Zum_Anfang();
    void Zum_Ende();
    void Vor();
    void Zurueck();
    void Schritt_Vor();
    void Schritt_Zurueck();
    void Tempo_Geaendert(int stufe);
    int Ereignisse_Je_Sekunde() const;
    // Keys in the lines that the play did not take; true where eaten.
    bool Ablauftaste(const QKeyEvent& taste);
    void Schriften_Anpassen();
    void Schriften_Setzen(double faktor);
    void Bildraum_Sichern();
    void Titel_Setzen();

    // Moves forward to ziel, or, in the predict mode, to the first open
    // question on the way, and asks it.
    void Vorwaerts(std::int64_t ziel);
    void Neuer_Durchgang();
    void Vorhersage_Umgeschaltet();
    void Fragen_Zeigen();
    void Antworten(const sortierung::Antwort& antwort);
    void Antwort_Eingegeben();
    // Why an answer cannot be judged, shown and told.
    void Hinweis_Zeigen(const sortierung::Frage& frage);
    void Ueberspringen();
    void Balken_Geklickt(int stelle);
    void Wettlauf_Oeffnen();
    void Schreibtisch_Oeffnen();
    // While a Schreibtischtest runs, the controls and keys that move through
    // the record are locked, so the answer is not on screen.
    void Sperren(bool gesperrt);
    void Arbeitsblaetter_Oeffnen();

    std::unique_ptr<Ui::Vorfuehrung> ui;
    versuch::Versuch* versuch_ = nullptr;
    versuch::Anmeldung anmeldung_;
    std::vector<std::int32_t> feld_;
    bool hatFeld_ = false;
    // The texts CmbVerfahren lists, in its order.
    std::vector<Lektionstext> texte_;
    std::unique_ptr<ablauf::Aufzeichnung> aufzeichnung_;
    ablauf::Stand stand_;
    // The predict mode's questions, found as the record grows.
    sortierung::Fragensammler sammler_;
    // Records in slices between the window's own events.
    QTimer aufnahmetakt_;
    // The program's own timer for playing, and the time since playing began.
    QTimer spieltakt_;
    QElapsedTimer spieluhr_;
    std::int64_t spielbeginn_ = 0;
    // The chart's description is told at most twice a second while playing
    // fast.
    QTimer ansagetakt_;
    QElapsedTimer letzteAnsage_;
    // The event last told, so that none is told twice.
    std::optional<std::int64_t> angesagt_;
    double schriftfaktor_ = 0;
    sortierung::Vorhersagedurchgang durchgang_;
    // The question asked at the current event, until it is answered.
    std::optional<std::size_t> frage_;
    // The question shown, asked or answered, until the next question or the
    // next event.
    std::optional<std::size_t> gezeigt_;
    // Bars clicked towards an answer of two positions, and then the
    // positions answered.
    std::vector<int> geklickt_;
    Wettlauffenster* wettlauf_ = nullptr;
    Schreibtischtest* schreibtisch_ = nullptr;
    bool gesperrt_ = false;
    arbeitsblatt::Arbeitsblattdialog* arbeitsblaetter_ = nullptr;
    Verfahrenseditor* editor_ = nullptr;
    std::vector<std::string> eigenschaften_;
};

// "Abspielen" or, while playing, "Anhalten": the play button of the lesson
// window and of the race, for the eye and the screen reader alike.
void Abspielknopf_Setzen(QPushButton& knopf, bool spielt);

// "Fehler in Zeile 5: …": a fault while a text runs, as the lesson window and
// the editor show it.
QString Fehlertext(const ablauf::Laufzeitfehler& fehler);

} // namespace vorfuehrung
