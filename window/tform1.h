#pragma once

// The main window: one view of the trial (versuch::Versuch), which owns the
// field, its state and its run. The window keeps the handlers the program is
// known by and the order of their steps, which ask the model at each step;
// the outputs are its own and answer the model's notifications. testfeld
// checks the inputs, darstellung lists and draws, plattform converts numbers
// and shows dialogs. Each handler is a boundary that turns an error into the
// error box. Other handlers of the window run inside a run's waits and
// heartbeats; versuch::Laufsteuerung states the rules for them.

#include "sorting/sortierung.h"
#include "testfield/felddatei.h"
#include "testfield/fuellen.h"
#include "trial/ansicht.h"

#include <QAction>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace Ui {
class TForm1;
}

namespace messreihe {
class MessreiheDialog;
}

namespace vorfuehrung {
class Vorfuehrung;
}
class QPushButton;

namespace fenster {
class Feldaktionen;
class Hilfefenster;
class Laufanzeige;
} // namespace fenster

namespace darstellung {
class ZahlenListe;
class ZeilenListe;
} // namespace darstellung

namespace fenster {
class Fortschrittsdialog;
}

namespace versuch {
class Versuch;
}

class TForm1 final : public QWidget, private versuch::Ansicht {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    void BitBtnResetClick();
    void BitBtnZahlenErzeugenClick();
    void BtnMinSortClick();
    void BtnMaxSortClick();
    void BtnRippleSortClick();
    void BtnInsertionSortClick();
    void BtnBubbleSortClick();
    void BtnQuickSortClick();
    void BitBtnInfoClick();
    void BitBtnSchliessenClick();
    void RadGrpTestfeldClick();
    void ChkBoxZwischenschritteClick();
    void ChkBoxSkalierungClick();
    // Opens the measurement series beside the window, from the context menu
    // of "Verarbeitung" and its buttons or by Ctrl+M.
    void Messreihe_Oeffnen();
    // Opens the help beside the window, by F1 from any of the program's
    // windows or from a context menu.
    void Hilfe_Oeffnen();
    // The lesson window beside this one, watching the same trial.
    void Vorfuehrung_Oeffnen();

    // Prepared examples (window/feldaktionen.cpp). Loading, pasting and the
    // shapes reset the window and then leave it as typing the same values
    // under "Eigene Eingabe" would; a bad file or text leaves it as it was.
    void Feld_Laden(const std::filesystem::path& pfad);
    void Feld_Laden_Waehlen();
    void Feld_Speichern();
    void Feld_Einfuegen();
    void Vorlage_Erzeugen(testfeld::Form form);

    // The sort buttons in the order in which they are locked and enabled,
    // each with its handler and the algorithm it runs. A button is named
    // "Btn" and its algorithm's name.
    struct Sortierknopf {
        sortierung::Algorithmus Algorithmus;
        void (TForm1::*Klick)();
    };
    static std::span<const Sortierknopf> Sortierknoepfe();

    // The trial this window shows; other windows may watch it as views.
    versuch::Versuch& Modell() { return *versuch_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* taste) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    bool focusNextPrevChild(bool next) override;

private:
    friend class fenster::Feldaktionen;
    using Feldquelle = std::function<std::vector<std::int32_t>(const std::function<void(double anteil)>& weiter)>;
    // Reads the values in slices, with the progress dialog and its cancel,
    // and then generates them.
    void Feld_Uebernehmen(const QString& name, const Feldquelle& lesen);
    // "Zahlen erzeugen" with the values in Feld, or with the shape.
    void Vorgegeben_Erzeugen(std::optional<testfeld::Form> form);
    // Fills the field as the generation's own entry would have and returns
    // the largest value, from 0 up.
    std::int32_t Vorgabe_Fuellen();
    bool Feld_Vorhanden() const;
    // Set while a generation takes its values from a file, the clipboard or
    // a shape instead of the radio group.
    struct Vorgabe {
        std::optional<testfeld::Form> form;
        testfeld::Neues_Feld feld;
    };
    // Reading or saving a file is a run beside the trial's states: it locks
    // what starts a generation or run while it lasts.
    class Seitenlauf;
    std::optional<Vorgabe> vorgabe_;
    fenster::Feldaktionen* feldaktionen_ = nullptr;

    void Schriften_Setzen();
    void Tastatur_Einrichten();
    void Zugaengliche_Namen_Setzen();
    // The key filter of the number fields: true discards the keystroke.
    bool NichtnummerischeZeichen_Abfangen(const QKeyEvent& taste) const;

    void Sperrung_SortierButtons();
    // The controls that the state decides on, as the state table has them.
    void Steuerung_Abgleichen(versuch::Zustand zustand);
    void Ausgabe_OriginaleListe();
    void Ausgabe_SortierteListe();
    void Ausgabe_ErgaenzendeDaten();
    // Lists the field as a step. A paced step then waits in the model, which
    // may ask for a valid delay and draws the chart through
    // Ausgabe_GrafischeDarstellung once the wait is over.
    void Ausgabe_Zwischenschritt();
    void Ausgabe_GrafischeDarstellung();
    void Grafik_Leeren();
    // Draws the state of the step line the user has made current, while no
    // run is in progress; shows the field again once no line is selected.
    void Rueckblick_Zeigen();
    void Rueckblick_Beenden();
    // Tells assistive technologies what a generation or run has just shown.
    void Aenderungen_Ansagen(QWidget* liste, QStringView sortiertMit);

    // What the window showed when a sort run started. A cancelled run puts
    // it back, and so does "Feld wiederherstellen" after the run has ended;
    // the model does the same for the field and counters.
    struct Laufbeginn {
        int zeilen = 0;
        QString auswahl;
        QString sortierzeit;
        QString zuweisungenText;
        QString vertauschungenText;
    };
    void Laufbeginn_Merken();
    void Laufbeginn_Herstellen();
    // Back to Generated with the field as it was before the last sort.
    void Feld_Wiederherstellen();

    // Pausing a paced sort run and stepping it while it is held.
    void Aktionen_Einrichten();
    void Aktionen_Aktualisieren();
    void Anhalten_Fortsetzen();
    void Einzelschritt();

    // The sequence behind every sort button.
    void Sortiervorgang(sortierung::Algorithmus algorithmus);
    void Auswahl_Anzeigen(const QString& name);

    // What the model tells its views.
    void Zustand_Geaendert(versuch::Zustand von, versuch::Zustand nach) override;
    void Feld_Aendert_Sich() override;
    void Schritt_Gemeldet() override;
    void Schritt_Abgewartet() override;
    void Verzoegerung_Ungueltig() override;
    void Haltzustand_Geaendert(bool angehalten) override;
    void Lauf_Abgebrochen() override;
    void Feld_Wiederhergestellt() override;
    void Erzeugung_Abgebrochen() override;

    // The boundary of every handler: an error ends the handler and shows the
    // error box, and a close that came during a run takes effect.
    template <typename Handler>
    void Fehlergrenze(Handler&& handler);
    // The same for handlers written outside tform1.cpp.
    void Fehlergrenze_Aufrufen(const std::function<void()>& handler);

    // The controls keep the names the program is known by, some of whose
    // prefixes name other kinds than Qt's:
    // RchEdtZwischenschritte is a list view of the step lines, not a text edit;
    // PnlUeberschrift is a label, LstBox* are list views, LblEdt* line edits
    // with a caption label as buddy, BitBtn* push buttons with an icon,
    // RadGrpTestfeld a group box of four radio buttons.
    std::unique_ptr<Ui::TForm1> ui;
    // Sortierknoepfe(), as found in the layout.
    std::vector<QPushButton*> sortierknoepfe_;
    QButtonGroup radGrpTestfeld_;
    darstellung::ZahlenListe* originale_ = nullptr;
    darstellung::ZahlenListe* sortierte_ = nullptr;
    darstellung::ZeilenListe* zwischenschritte_ = nullptr;
    // The control that last lost the focus by being disabled; Tab goes on
    // from there.
    QPointer<QWidget> fokusVerloren_;
    QPointer<messreihe::MessreiheDialog> messreihe_;
    QPointer<fenster::Hilfefenster> hilfe_;
    QPointer<vorfuehrung::Vorfuehrung> vorfuehrung_;

    std::unique_ptr<fenster::Laufanzeige> laufanzeige_;

    // The step line whose state the chart shows, or -1 while it shows the
    // field.
    int rueckblick_ = -1;
    // The algorithm of the run that has ended, and the first step line it
    // listed; empty and unused before a run.
    QString sortiertMit_;
    int laufErsteZeile_ = 0;
    // Kept from the start of a sort run until Reset, a generation or the
    // restoration that uses it.
    std::optional<Laufbeginn> laufbeginn_;
    QAction* feldWiederherstellen_ = nullptr;
    QAction* anhalten_ = nullptr;
    QAction* einzelschritt_ = nullptr;

    // Declared before the model, which it watches, so that it goes after it.
    std::unique_ptr<fenster::Fortschrittsdialog> fortschritt_;
    // The trial: the field, the field as generated, the counters and times,
    // GrafikAktiv, the state and the run.
    std::unique_ptr<versuch::Versuch> versuch_;

    // The inputs of the last generation.
    std::int32_t Anzahl = 0;
    std::int32_t Minimum = 0;
    std::int32_t Maximum = 0;
};
