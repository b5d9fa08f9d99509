#pragma once

#include "series/diagramm.h"
#include "series/messreihe.h"
#include "trial/ansicht.h"
#include "trial/ansichtsliste.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>

#include <optional>
#include <thread>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QGridLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QSplitter;
class QTableView;
class QVBoxLayout;

namespace ablauf {
class Verfahrensliste;
}
namespace versuch {
class Versuch;
}

namespace messreihe {

class MessreihenModell;

// A name as the dialog's controls carry it: "ChkWenigeVerschiedeneWerte".
QString Objektname(std::string_view name);
class Diagrammansicht;
class WachstumsModell;

// The measurement series in a window of its own, beside the main window,
// which stays usable: the series runs on a worker thread that touches nothing
// but its own fields, and its rows arrive here through queued calls.
class MessreiheDialog final : public QDialog, private versuch::Ansicht {
    Q_OBJECT

public:
    // The six and the shipped examples only.
    explicit MessreiheDialog(QWidget* parent = nullptr);
    // Also the trial's own algorithms, listed anew whenever they change.
    // The trial may go first: the dialog reads it only while it tells of a
    // change.
    MessreiheDialog(versuch::Versuch& versuch, QWidget* parent);
    // Ends a running series first, which takes at most 100 ms.
    ~MessreiheDialog() override;

    bool Laeuft() const { return laeuft_; }

    // The buttons' handlers.
    void Starten();
    void Abbrechen();
    void Speichern();

    // Writes the table as CSV to the path and the plot as PNG beside it, under
    // the same name with ".png"; false, after an error box, when that fails.
    bool Speichern_Unter(const QString& csvPfad);

protected:
    void closeEvent(QCloseEvent* ereignis) override;
    // Narrow, as beside the main window on a wide screen, the inputs stand
    // above the table and the plot, which then keep the window's width.
    void resizeEvent(QResizeEvent* ereignis) override;
    // Escape cancels a running series before it closes the window.
    void reject() override;

private:
    class Bote;
    // An own algorithm's row: its text translated, or why it does not
    // translate, which a start with it ticked then reports.
    struct Eigenes {
        std::string name;
        std::string text;
        std::optional<messreihe::Reihenverfahren> verfahren;
        QString fehler;
        QWidget* zeile = nullptr;
        QCheckBox* box = nullptr;
        QComboBox* vermutung = nullptr;
    };

    void Verfahren_Geaendert() override;
    // Builds the own algorithms' rows anew from the list; ticks and guesses
    // stay with the names that remain.
    void Eigene_Zeigen(const ablauf::Verfahrensliste& liste);
    Eigenes Eigenes_Anlegen(const std::string& name, const std::string& text, std::size_t nummer,
                            const std::vector<Eigenes>& bisher);

    void Zeile_Angekommen(const messreihe::Zeile& zeile);
    void Fortschritt_Angekommen(const messreihe::Fortschritt& fortschritt);
    void Beendet(bool abgebrochen, const QString& fehler);
    void Restzeit_Zeigen();
    void Diagramm_Aktualisieren();
    void Zustand_Setzen(bool laeuft);
    // The parts of the dialog, built in this order.
    void Groessen_Anlegen(QFormLayout& eingaben, const messreihe::Einstellungen& vorgabe);
    void Auswahlen_Anlegen(QFormLayout& eingaben, const messreihe::Einstellungen& vorgabe);
    void Zahlen_Anlegen(QFormLayout& eingaben, const messreihe::Einstellungen& vorgabe);
    QVBoxLayout* Links_Anlegen(QFormLayout* eingaben, QPushButton*& schliessen);
    QSplitter* Rechts_Anlegen();
    void Status_Setzen(const QString& text);
    std::optional<messreihe::Einstellungen> Einstellungen_Lesen();

    // Theory beside the measurement: the guess beside each algorithm, the
    // formulas and the cases in the plot, the table "Wachstum" under it.
    // kennung ends the guess's object name: "CmbVermutung" + kennung.
    QLayout* Algorithmuszeile(const messreihe::Reihenverfahren& a, QCheckBox* box, QWidget* gruppe,
                              const QString& kennung);
    void Diagrammwahl_Anlegen(QGridLayout* wahl);
    void Wachstum_Anlegen(QSplitter* rechts);
    messreihe::Diagrammzusatz Zusatz() const;
    void Wachstum_Aktualisieren();
    void Theorie_Sperren(bool laeuft);

    QLineEdit* groessen_ = nullptr;
    std::vector<std::pair<messreihe::Feldart, QCheckBox*>> feldarten_;
    std::vector<std::pair<messreihe::Reihenverfahren, QCheckBox*>> algorithmen_;
    QWidget* eigeneFlaeche_ = nullptr;
    std::vector<Eigenes> eigene_;
    // The widget Tab reaches before the first own algorithm.
    QWidget* vorEigenen_ = nullptr;
    QSpinBox* wiederholungen_ = nullptr;
    QSpinBox* startwert_ = nullptr;
    QDoubleSpinBox* budget_ = nullptr;
    QPushButton* starten_ = nullptr;
    QPushButton* abbrechen_ = nullptr;
    QPushButton* speichern_ = nullptr;
    QProgressBar* fortschritt_ = nullptr;
    QLabel* restzeit_ = nullptr;
    QLabel* status_ = nullptr;
    QTableView* tabelle_ = nullptr;
    QComboBox* wert_ = nullptr;
    QComboBox* bildfeld_ = nullptr;
    std::vector<std::pair<messreihe::Reihenverfahren, QComboBox*>> vermutungen_;
    QCheckBox* formeln_ = nullptr;
    QCheckBox* faelle_ = nullptr;
    QComboBox* fall_ = nullptr;
    QTableView* wachstum_ = nullptr;
    WachstumsModell* wachstumsModell_ = nullptr;
    Diagrammansicht* diagramm_ = nullptr;
    MessreihenModell* modell_ = nullptr;
    QBoxLayout* anordnung_ = nullptr;
    versuch::Versuch* versuch_ = nullptr;
    versuch::Anmeldung anmeldung_;

    bool laeuft_ = false;
    std::optional<double> rest_;
    QElapsedTimer seitFortschritt_;
    QElapsedTimer dauer_;
    QTimer restzeitUhr_;
    sortierung::Abbruchmarke abbruch_;
    // Declared last, so that it is joined before anything it reports to goes.
    std::jthread arbeiter_;
};

} // namespace messreihe
