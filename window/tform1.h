#pragma once

// The one window of the program. It holds the test state and the controls and
// runs every event handler; the handlers keep the order of steps the program
// is known by and delegate the work: testfeld sizes and fills the field,
// sortierung runs the instrumented algorithms, darstellung lists, paces and
// draws, plattform converts numbers and shows dialogs. Each handler is a
// boundary that turns an error into the error box. A generation or run in
// progress belongs to darstellung::Laufsteuerung, which keeps the window
// answering while it works and states the rules for handlers that run in
// the middle of one.

#include "sorting/sortierung.h"
#include "testfield/fuellen.h"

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

class MessreiheDialog;
class QPushButton;

namespace fenster {
class Feldaktionen;
}

namespace darstellung {
class Laufsteuerung;
class ZahlenListe;
class ZeilenListe;
} // namespace darstellung

class TForm1 final : public QWidget, private sortierung::Schrittmelder {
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
    // Fills Feld as the generation's own entry would have and returns the
    // largest value, from 0 up.
    std::int32_t Vorgabe_Fuellen(const testfeld::Weiter& gefuellt);
    bool Feld_Vorhanden() const;
    // Set while a generation takes its values from a file, the clipboard or
    // a shape instead of the radio group.
    struct Vorgabe {
        std::optional<testfeld::Form> form;
    };
    std::optional<Vorgabe> vorgabe_;
    fenster::Feldaktionen* feldaktionen_ = nullptr;

    void Schriften_Setzen();
    void Tastatur_Einrichten();
    void Zugaengliche_Namen_Setzen();
    // The key filter of the number fields: true discards the keystroke.
    bool NichtnummerischeZeichen_Abfangen(const QKeyEvent& taste) const;

    void Sperrung_SortierButtons();
    // The buttons that start a generation or a run, disabled while one is in
    // progress.
    std::vector<QWidget*> Startknoepfe() const;
    void Ausgabe_OriginaleListe();
    void Ausgabe_SortierteListe();
    void Ausgabe_ErgaenzendeDaten();
    // Lists Feld as a step. With GrafikAktiv it then waits the delay, handling
    // input meanwhile, and redraws the chart; it may show the error box for a
    // negative delay, and it ends the run by throwing when the delay is no
    // number or a reset, close or cancel came during the wait.
    void Ausgabe_Zwischenschritt();
    void Ausgabe_GrafischeDarstellung();
    void Grafik_Leeren();
    // Draws the state of the step line the user has made current, while no
    // run is in progress; shows the field again once no line is selected.
    void Rueckblick_Zeigen();
    void Rueckblick_Beenden();
    // Tells assistive technologies what a generation or run has just shown.
    void Aenderungen_Ansagen(QWidget* liste, QStringView sortiertMit);

    // Runs the algorithm over all of Feld and stores the times of day around
    // the whole run.
    void Gemessen(void (*algorithmus)(const sortierung::Sortierlauf&));

    // What a sort run started from. A cancelled run goes back to it, and so
    // does "Feld wiederherstellen" after the run has ended.
    struct Laufbeginn {
        bool ausOriginal = false;
        std::vector<std::int32_t> kopie;
        std::int64_t zuweisungen = 0;
        std::int64_t vertauschungen = 0;
        int zeilen = 0;
        QString auswahl;
        QString sortierzeit;
        QString zuweisungenText;
        QString vertauschungenText;
    };
    Laufbeginn Laufbeginn_Merken();
    void Laufbeginn_Herstellen(Laufbeginn& beginn);
    // Back to Generated with the field as it was before the last sort.
    void Feld_Wiederherstellen();

    // Pausing a paced sort run and stepping it while it is held.
    void Aktionen_Einrichten();
    void Aktionen_Aktualisieren();
    void Anhalten_Fortsetzen();
    void Einzelschritt();

    // The sequence behind every sort button.
    void Sortiervorgang(sortierung::Algorithmus algorithmus);
    // Leaves the sort time without the time the run spent handling events.
    void Ereigniszeit_Abziehen(double ereignissekunden);
    sortierung::Sortierlauf Lauf();
    void Schritt() override;
    void Auswahl_Anzeigen(const QString& name);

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
    QPointer<MessreiheDialog> messreihe_;

    darstellung::Laufsteuerung* steuerung_ = nullptr;
    // Feld holds the values of the original list, so a cancelled run can
    // take them back from there instead of keeping a copy.
    bool feldWieOriginal_ = false;

    // The step line whose state the chart shows, or -1 while it shows Feld.
    int rueckblick_ = -1;
    // The algorithm of the run that has ended, and the first step line it
    // listed; empty and unused before a run.
    QString sortiertMit_;
    int laufErsteZeile_ = 0;
    // Kept from the end of a sort run until Reset, a generation or the
    // restoration that uses it.
    std::optional<Laufbeginn> vorDemLauf_;
    bool sortlaufAktiv_ = false;
    QAction* feldWiederherstellen_ = nullptr;
    QAction* anhalten_ = nullptr;
    QAction* einzelschritt_ = nullptr;

    // The test state.
    std::vector<std::int32_t> Feld;
    std::int32_t Anzahl = 0;
    std::int32_t Minimum = 0;
    std::int32_t Maximum = 0;
    double Startzeit = 0;
    double Endzeit = 0;
    bool GrafikAktiv = false;
    std::int64_t Zuweisungen = 0;
    std::int64_t Vertauschungen = 0;
};
