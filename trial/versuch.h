#pragma once

// The trial: one field, its state and its run, which any number of windows
// may watch. The model knows no widget; a window is one of its views.
//
// Who owns the field: the model, alone. A view may show it in two ways:
// - the field as generated (Original()) through the shared pointer, which
//   keeps its values alive and unchanged for as long as the view holds it;
// - the field itself (Feld()) by reference, for as long as no notification
//   Feld_Aendert_Sich() has come: the model sends it to every view before
//   the field changes size or values outside a run, or goes, and a view that
//   holds a reference lets go of it there. During a run the field changes at
//   every step; a view reads it only from a notification.

#include "sorting/sortierung.h"
#include "testfield/fuellen.h"
#include "trial/ansicht.h"
#include "trial/laufsteuerung.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace versuch {

// What may happen to the trial. A command that finds no row for the state
// it meets changes nothing.
enum class Ereignis {
    Erzeugen, // "Zahlen erzeugen" starts a generation
    Erzeugt, // the generation went through
    Sortieren, // a sort button starts a run
    Sortiert, // the run went through
    Anhalten, // F8 holds a paced run
    Fortsetzen, // F8 again, or the run ends held
    Abbrechen, // "Abbrechen" or Escape
    Fehler, // an error ended the generation or run
    Zuruecksetzen, // "Reset"
    Schliessen, // the window closes during a run
    Wiederherstellen // "Feld wiederherstellen"
};

struct Uebergang {
    Zustand Von;
    Ereignis Bei;
    Zustand Nach;
};

// The transitions, one row each.
std::span<const Uebergang> Uebergaenge();
// The state that the event leads to, or none where the table has no row.
std::optional<Zustand> Folgezustand(Zustand von, Ereignis bei);

class Versuch final : private sortierung::Schrittmelder {
public:
    // A generation or a run in progress, from its command to its end. A
    // command that ends it normally calls Abschliessen; without that, the end
    // is a cancel, reset, close or error, which its destruction carries out:
    // a cancelled run puts the field and counters back and tells the views
    // (Lauf_Abgebrochen), a cancelled generation empties the trial, and an
    // error goes back to the state before.
    class Vorgang final {
    public:
        ~Vorgang();
        Vorgang(const Vorgang&) = delete;
        Vorgang& operator=(const Vorgang&) = delete;

        void Fortschritt_Zeigen(const QString& name, std::int64_t anzahl);
        void Fortschritt_Beenden();
        // The generation or run went through: Erzeugt or Sortiert.
        void Abschliessen();

    private:
        friend class Versuch;
        Vorgang(Versuch& versuch, std::unique_ptr<Laufsteuerung::Lauf> lauf, bool sortierlauf);

        Versuch& versuch_;
        std::unique_ptr<Laufsteuerung::Lauf> lauf_;
        bool sortierlauf_;
        bool abgeschlossen_ = false;
    };

    Versuch();
    ~Versuch();
    Versuch(const Versuch&) = delete;
    Versuch& operator=(const Versuch&) = delete;

    // Views hear every notification in the order they registered.
    void Ansicht_Anmelden(Ansicht& ansicht);
    void Ansicht_Abmelden(Ansicht& ansicht);

    Zustand Stand() const { return stand_; }
    const std::vector<std::int32_t>& Feld() const { return feld_; }
    // The field as generated, or none before a generation has gone through.
    std::shared_ptr<const std::vector<std::int32_t>> Original() const { return original_; }
    std::int64_t Zuweisungen() const { return zuweisungen_; }
    std::int64_t Vertauschungen() const { return vertauschungen_; }
    // The algorithm's own time of the last run: the clock's times of day
    // around it, less the time its windows spent handling events meanwhile.
    double Startzeit() const { return startzeit_; }
    double Endzeit() const { return endzeit_; }
    // Whether the field is drawn, which a paced run then waits for.
    bool GrafikAktiv() const { return grafikAktiv_; }
    void GrafikAktiv_Setzen(bool an) { grafikAktiv_ = an; }

    // The settings a run reads at every step: whether steps are reported,
    // and the delay of a paced step as the user typed it.
    void Zwischenschritte_Setzen(bool an);
    bool Zwischenschritte() const { return zwischenschritte_; }
    void Verzoegerung_Setzen(const QString& text) { verzoegerung_ = text; }

    // The run machinery: heartbeat, pacing wait, holding and the reasons to
    // end. Long work outside the model (a view copying rows) beats it too.
    Laufsteuerung& Steuerung() { return steuerung_; }
    bool Aktiv() const { return steuerung_.Aktiv(); }

    // --- Commands ---

    // Starts a generation from Leer or a run from Erzeugt; none in another
    // state or while another is in progress.
    std::unique_ptr<Vorgang> Erzeugung_Beginnen();
    std::unique_ptr<Vorgang> Lauf_Beginnen();

    // The steps of a generation. Each beats the heartbeat as it goes, so a
    // cancel or reset may end it by throwing Laufsteuerung::Laufende.
    void Feld_Dimensionieren(std::int32_t anzahl);
    void Zufaellig_Fuellen(std::int32_t minimum, std::int32_t maximum);
    void Aufsteigend_Fuellen();
    void Absteigend_Fuellen();
    void Wert_Setzen(std::size_t index, std::int32_t wert);
    // In place of Feld_Dimensionieren: the values read from a file or the
    // clipboard become the field; original, if given, is a copy of them
    // made beforehand, which Original_Festhalten then keeps without copying.
    void Werte_Uebernehmen(std::vector<std::int32_t> werte,
                           std::shared_ptr<const std::vector<std::int32_t>> original = {});
    // Fills the sized field with a prepared shape from the program's random
    // source; wert is every element of Form::AlleGleich.
    void Form_Fuellen(testfeld::Form form, std::int32_t wert);
    // Keeps the field as it is now as the field as generated.
    void Original_Festhalten();

    // Remembers what the coming run starts from, for a cancel and for
    // Wiederherstellen; throws std::bad_alloc when memory cannot hold a copy.
    void Laufbeginn_Merken();
    // Runs the algorithm over the whole field and measures it.
    void Sortieren(sortierung::Algorithmus algorithmus);
    // The step reported at the end of a generation, paced like a run's.
    void Zwischenschritt();

    void Anhalten();
    void Fortsetzen();
    void Einzelschritt();
    void Abbrechen();
    // Empties the trial and ends what is in progress.
    void Zuruecksetzen();
    // True when a run is in progress, which the close then waits for.
    bool Schliessen();
    // True once, when a close waited for a run that has now ended.
    bool Schliessen_Faellig() { return steuerung_.Schliessen_Faellig(); }
    // Sortiert, with the start of the last run kept.
    bool Wiederherstellbar() const;
    // Back from Sortiert to Erzeugt with the field and counters as the last
    // run started from them; false in any other state and while the run
    // that sorted is still on its way out.
    bool Wiederherstellen();

private:
    std::unique_ptr<Vorgang> Beginnen(bool sortierlauf);
    void Schritt() override;
    void Ereignis_Melden(Ereignis ereignis);
    void Halt_Geaendert(bool angehalten);
    void Beginn_Herstellen();
    void Feld_Freigeben();
    template <typename Mitteilung>
    void Allen(Mitteilung&& mitteilung);

    // What a run started from: the field from the field as generated where
    // it still held the same values, and from a copy otherwise.
    struct Laufbeginn {
        bool ausOriginal = false;
        std::vector<std::int32_t> kopie;
        std::int64_t zuweisungen = 0;
        std::int64_t vertauschungen = 0;
    };

    Laufsteuerung steuerung_;
    Zustand stand_ = Zustand::Leer;
    std::vector<std::int32_t> feld_;
    std::shared_ptr<const std::vector<std::int32_t>> original_;
    // The copy that Werte_Uebernehmen was given, until it is held.
    std::shared_ptr<const std::vector<std::int32_t>> vorbereitet_;
    // The field holds the values of the field as generated.
    bool feldWieOriginal_ = false;
    std::optional<Laufbeginn> beginn_;
    std::int64_t zuweisungen_ = 0;
    std::int64_t vertauschungen_ = 0;
    double startzeit_ = 0;
    double endzeit_ = 0;
    bool grafikAktiv_ = true;
    bool zwischenschritte_ = false;
    QString verzoegerung_;
};

} // namespace versuch
