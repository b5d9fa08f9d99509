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
#include "testfield/fuellen.h"
#include "trial/ansichtsliste.h"
#include "window/laufbeginn.h"
#include "window/tastatur.h"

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
class Beifenster;
class Eingabetafel;
class Laufaktionen;
class Rueckblick;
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

    // Loads a field as "Feld laden…" does (window/feldaktionen.h).
    void Feld_Laden(const std::filesystem::path& pfad);
    // The lesson window and the editor with the algorithm of that ".ablauf"
    // file, which does not run.
    void Ablauf_Oeffnen(const QString& pfad);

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
    // The parts of the constructor, in their order.
    void Ausgaben_Einrichten();
    void Verbinden();
    void Tastatur_Einrichten();
    void Modell_Einrichten();
    void Aktionen_Einrichten();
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
    // Tells assistive technologies what a generation or run has just shown.
    void Aenderungen_Ansagen(QWidget* liste, QStringView sortiertMit);

    // Puts back what the window showed when the run started, as a
    // cancelled run and "Feld wiederherstellen" do.
    void Laufbeginn_Herstellen();
    // Back to Generated with the field as it was before the last sort.
    void Feld_Wiederherstellen();

    // The sequence behind every sort button.
    void Sortiervorgang(sortierung::Algorithmus algorithmus);

    // What the model tells its views.
    void Zustand_Geaendert(versuch::Zustand von, versuch::Zustand nach) override;
    void Feld_Aendert_Sich() override;
    void Schritt_Gemeldet() override;
    void Schritt_Abgewartet() override;
    void Verzoegerung_Ungueltig() override;
    // The delay as the model takes it: a number, or the text that is none.
    void Verzoegerung_Melden(const QString& text);
    void Haltzustand_Geaendert(bool angehalten) override;
    void Lauf_Abgebrochen() override;
    void Feld_Wiederhergestellt() override;
    void Erzeugung_Abgebrochen() override;
    void Zurueckgesetzt() override;

    // The boundary of every handler (fenster::Fehlergrenze).
    void Fehlergrenze(const std::function<void()>& handler);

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
    fenster::Fokushalter fokus_;

    std::unique_ptr<fenster::Laufanzeige> laufanzeige_;

    std::unique_ptr<fenster::Rueckblick> rueckblick_;
    // Kept from the start of a sort run until Reset, a generation or the
    // restoration that uses it.
    std::optional<fenster::Laufbeginn> laufbeginn_;

    // Declared before the model, which it watches, so that it goes after it.
    std::unique_ptr<fenster::Fortschrittsdialog> fortschritt_;
    // The trial: the field, the field as generated, the counters and times,
    // GrafikAktiv, the state and the run.
    std::unique_ptr<versuch::Versuch> versuch_;
    // The views of the model go before it.
    std::unique_ptr<fenster::Eingabetafel> eingabe_;
    versuch::Anmeldung anmeldung_;
    versuch::Anmeldung fortschrittAnmeldung_;
    std::unique_ptr<fenster::Feldaktionen> feldaktionen_;
    std::unique_ptr<fenster::Laufaktionen> laufaktionen_;
    std::unique_ptr<fenster::Beifenster> beifenster_;
};
