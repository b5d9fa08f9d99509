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

#include "ablauf/verfahrensliste.h"
#include "sorting/sortierung.h"
#include "testfield/felddatei.h"
#include "testfield/fuellen.h"
#include "testfield/testfeld.h"
#include "trial/ansicht.h"
#include "trial/laufsteuerung.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace versuch {

// What may happen to the trial. A command that finds no row for the state
// it meets changes nothing.
enum class Anlass {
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
    Wiederherstellen, // "Feld wiederherstellen"
    Lesen, // a field is read from a file or the clipboard
    Speichern, // the field as generated is written to a file
    Fertig // the reading or writing went through
};

struct Uebergang {
    Zustand Von;
    Anlass Bei;
    // None: back to the state the reading or writing began in.
    std::optional<Zustand> Nach;
};

// The transitions, one row each.
std::span<const Uebergang> Uebergaenge();
// The state that the event leads to, or none where the table has no row;
// herkunft is the state a reading or writing began in.
std::optional<Zustand> Folgezustand(Zustand von, Anlass bei, Zustand herkunft = Zustand::Leer);

// What "Zahlen erzeugen" makes a field from: the mode and the inputs as they
// were typed, read at the steps that need them; or the values read from a
// file or the clipboard, or a prepared shape of Anzahl elements, either of
// which is generated as an own entry of those values would be.
struct Vorgabe {
    testfeld::Modus Modus = testfeld::Modus::Zufaellig;
    QString Anzahl;
    QString Minimum;
    QString Maximum;
    // Read values come prepared: with their copy and their largest value.
    std::optional<testfeld::Neues_Feld> Werte;
    // Form::AlleGleich takes its value from Minimum.
    std::optional<testfeld::Form> Form;
};

// What a generation asks of the window that started it, each at its step, in
// the order of the steps; the window answers with its boxes, its edits and
// its input dialog.
class Erzeugungsfragen {
public:
    // The model has taken the generation on.
    virtual void Begonnen() = 0;
    // A correction: the window shows its box and puts the default texts into
    // the edits, which the model then reads again.
    virtual QString Anzahl_Korrigieren(const testfeld::Anzahlkorrektur& korrektur) = 0;
    virtual std::pair<QString, QString> Grenzen_Korrigieren(const testfeld::Grenzenkorrektur& korrektur) = 0;
    // The text typed for value nummer of anzahl, or none when the entry was
    // cancelled.
    virtual std::optional<QString> Wert_Erfragen(std::int32_t nummer, std::int32_t anzahl) = 0;
    // The entry was cancelled: the window shows the warning and resets; where
    // it does not, the model empties the trial after this.
    virtual void Eingabe_Abgebrochen(const QString& meldung) = 0;
    // The field is held as generated: the window lists it.
    virtual void Feld_Erzeugt() = 0;
    // Whether "Skalierung" is ticked now.
    virtual bool Skaliert() = 0;
    // The chart is given up for this field, with the warning to show.
    virtual void Grafik_Aus(const QString& meldung) = 0;
    // The window ticks "Skalierung" and shows the warning; the chart follows.
    virtual void Skalierung_Einschalten(const QString& meldung) = 0;
    virtual void Grafik_Zeichnen() = 0;

protected:
    ~Erzeugungsfragen() = default;
};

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
        enum class Art { Erzeugung, Sortierlauf, Lesen, Speichern };

        ~Vorgang();
        Vorgang(const Vorgang&) = delete;
        Vorgang& operator=(const Vorgang&) = delete;

        void Fortschritt_Zeigen(const QString& name, std::int64_t anzahl);
        void Fortschritt_Beenden();
        // The generation or run went through: Erzeugt or Sortiert.
        void Abschliessen();

    private:
        friend class Versuch;
        Vorgang(Versuch& versuch, std::unique_ptr<Laufsteuerung::Lauf> lauf, Art art);
        void Abgebrochen_Melden();

        Versuch& versuch_;
        std::unique_ptr<Laufsteuerung::Lauf> lauf_;
        Art art_;
        bool abgeschlossen_ = false;
    };

    Versuch();
    ~Versuch();
    Versuch(const Versuch&) = delete;
    Versuch& operator=(const Versuch&) = delete;

    // Views hear every notification in the order they registered, for as
    // long as they keep the token.
    Anmeldung Ansicht_Anmelden(Ansicht& ansicht);
    std::size_t Ansichten() const { return steuerung_.Ansichten().Anzahl(); }

    Zustand Aktueller_Zustand() const { return zustand_; }
    const std::vector<std::int32_t>& Feld() const { return feld_; }
    // The field as generated, or none before a generation has gone through.
    std::shared_ptr<const std::vector<std::int32_t>> Original() const { return original_; }
    // What the windows that replay the field as generated show: it, or none
    // while the trial is empty or generating.
    std::shared_ptr<const std::vector<std::int32_t>> Gezeigtes_Original() const;
    // Whether a change into nach can give those windows another field to
    // show: a generation, "Feld wiederherstellen" and a cancelled run end in
    // Erzeugt, Reset and a cancelled generation in Leer; a run changes only
    // the field itself, never the field as generated.
    static bool Original_Wechselt(Zustand nach);
    std::int64_t Zuweisungen() const { return zuweisungen_; }
    std::int64_t Vertauschungen() const { return vertauschungen_; }
    // The algorithm's own time of the last run: the clock's times of day
    // around it, less the time its windows spent handling events meanwhile.
    double Startzeit() const { return startzeit_; }
    double Endzeit() const { return endzeit_; }
    // Whether the field is drawn, which a paced run then waits for; a
    // generation of more elements than the chart shows turns it off until
    // the next reset.
    bool GrafikAktiv() const { return grafikAktiv_; }

    // The settings a run reads at every step: whether steps are reported,
    // and the delay of a paced step in milliseconds, or the text typed where
    // it is no whole number, which a paced step then refuses with the
    // conversion error.
    void Zwischenschritte_Setzen(bool an);
    bool Zwischenschritte() const { return zwischenschritte_; }
    void Verzoegerung_Setzen(std::int32_t millisekunden);
    void Verzoegerung_Ungueltig(const QString& text);

    // A generation, run, reading or writing is in progress.
    bool Aktiv() const { return steuerung_.Aktiv(); }
    // The heartbeat: long work outside the model (a view copying rows) beats
    // it too, and may be ended there by Laufsteuerung::Laufende.
    void Pruefen() { steuerung_.Pruefen(); }
    // The same with the share of the work done, for the progress dialog.
    void Puls(double anteil) { steuerung_.Puls(anteil); }
    // Why the work in progress is to end; Keines while it goes on.
    Laufsteuerung::Ende Beendet() const { return steuerung_.Beendet(); }

    // --- Commands ---

    // "Zahlen erzeugen" from Leer: reads and checks the count, sizes and
    // fills the field by the mode, holds it as generated, decides on the
    // chart and reports the first step, asking the window at each step.
    // False when it was refused (another state, or something in progress)
    // or the own entry was cancelled. It beats the heartbeat as it goes, so
    // a cancel or reset may end it by throwing Laufsteuerung::Laufende; a
    // conversion error ends it where it happens, as the state then stands.
    bool Erzeugen(Vorgabe vorgabe, Erzeugungsfragen& fragen);
    // The inputs of the last generation: the count, the bounds of "Zufällig"
    // (which the other modes leave), and the largest value, from 0 up, of
    // an own entry or the count of a series.
    std::int32_t Anzahl() const { return anzahl_; }
    std::int32_t Minimum() const { return minimum_; }
    std::int32_t Maximum() const { return maximum_; }

    // Starts a run from Erzeugt; none in another state or while another is
    // in progress. It remembers what the run starts from, for a cancel and
    // for Wiederherstellen, and throws std::bad_alloc when memory cannot
    // hold a copy.
    std::unique_ptr<Vorgang> Lauf_Beginnen();

    // Reading a field: the values the source gives, read in the state
    // Lesen with the progress under name and its cancel, or none where the
    // table refuses it. The trial stays as it was, also when the source
    // throws; the generation of the values is to follow at once, with no
    // round of events between.
    // The source reads and prepares the field, so that what memory refuses
    // is refused before the trial lets go of its own.
    using Feldquelle = std::function<testfeld::Neues_Feld(const std::function<void(double anteil)>& weiter)>;
    std::optional<testfeld::Neues_Feld> Feld_Lesen(const QString& name, const Feldquelle& lesen);
    // What a generation of the shape would refuse, refused before the trial
    // lets go of the field it has: a count or "Minimum" that is no number, a
    // count no field can hold, and one that memory cannot hold with its copy
    // once the field there is has gone.
    void Vorlage_Pruefen(const Vorgabe& vorgabe) const;
    // Writing the field as generated in the state Speichern; false where
    // the table refuses it or there is no field.
    using Feldziel =
        std::function<void(std::span<const std::int32_t> original, const std::function<void(double anteil)>& weiter)>;
    bool Feld_Speichern(const QString& name, const Feldziel& schreiben);
    // There is a field as generated to save, and the table lets it be saved.
    bool Speicherbar() const;

    // Runs the algorithm over the whole field and measures it.
    void Sortieren(sortierung::Algorithmus algorithmus);
    // The step reported at the end of a generation, paced like a run's.
    void Zwischenschritt();

    void Anhalten();
    void Fortsetzen();
    void Einzelschritt();
    void Abbrechen();
    // Empties the trial and ends what is in progress. The own algorithms
    // stay: they belong to the program's run, not to the field.
    void Zuruecksetzen();

    // The algorithms every window offers: the six, the shipped examples and
    // the own ones shown while the program runs.
    const ablauf::Verfahrensliste& Verfahren() const { return verfahren_; }
    // Adds or replaces an own algorithm, as Verfahrensliste does, and tells
    // the views; a name that breaks a rule throws std::invalid_argument and
    // changes nothing. The entry returned holds until the list changes again.
    const ablauf::Listeneintrag& Eigenes_Setzen(std::string name, std::string text);
    bool Eigenes_Entfernen(std::string_view name);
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
    std::unique_ptr<Vorgang> Beginnen(Vorgang::Art art);
    // The steps of a generation. Each beats the heartbeat as it goes.
    void Feld_Dimensionieren(std::int32_t anzahl);
    void Laufbeginn_Merken();
    // The values read become the field; their prepared copy is then kept as
    // the field as generated without copying.
    void Werte_Uebernehmen(std::vector<std::int32_t> werte, std::shared_ptr<const std::vector<std::int32_t>> original);
    void Nach_Modus_Fuellen(const Vorgabe& vorgabe, Vorgang& erzeugung, Erzeugungsfragen& fragen);
    // False when the entry was cancelled.
    bool Eigene_Eingabe(Erzeugungsfragen& fragen);
    // The largest value, from 0 up, of values read or of a shape.
    std::int32_t Vorgabe_Fuellen(const Vorgabe& vorgabe);
    void Grafik_Entscheiden(testfeld::Modus modus, Erzeugungsfragen& fragen);
    void Original_Festhalten();
    template <typename Fuellen>
    void Fuellen_Mit_Fortschritt(Fuellen&& fuellen);
    void Schritt() override;
    std::int32_t Verzoegerung() const;
    void Anlass_Melden(Anlass anlass);
    void Beginn_Herstellen();
    void Feld_Freigeben();
    template <typename Mitteilung>
    void Allen(Mitteilung&& mitteilung) const;

    // What a run started from: the field from the field as generated where
    // it still held the same values, and from a copy otherwise.
    struct Laufbeginn {
        bool ausOriginal = false;
        std::vector<std::int32_t> kopie;
        std::int64_t zuweisungen = 0;
        std::int64_t vertauschungen = 0;
    };

    Laufsteuerung steuerung_;
    ablauf::Verfahrensliste verfahren_;
    Zustand zustand_ = Zustand::Leer;
    // The state a reading or writing began in, to go back to.
    Zustand herkunft_ = Zustand::Leer;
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
    std::int32_t anzahl_ = 0;
    std::int32_t minimum_ = 0;
    std::int32_t maximum_ = 0;
    std::optional<std::int32_t> verzoegerung_ = 0;
    QString ungueltigeVerzoegerung_;
};

} // namespace versuch
