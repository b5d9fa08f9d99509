#include "window/tform1.h"

#include "ui_tform1.h"

#include "platform/dialoge.h"
#include "platform/nebenfenster.h"
#include "platform/text.h"
#include "platform/zahlen.h"
#include "platform/zeit.h"
#include "presentation/balkengrafik.h"
#include "presentation/zahlenliste.h"
#include "presentation/zeilenhoehe.h"
#include "presentation/zugaenglichkeit.h"
#include "presentation/zwischenschritte.h"
#include "testfield/testfeld.h"
#include "trial/versuch.h"
#include "window/aussehen.h"
#include "window/beifenster.h"
#include "window/eingabetafel.h"
#include "window/einpassung.h"
#include "window/fehlergrenze.h"
#include "window/feldaktionen.h"
#include "window/fortschrittsdialog.h"
#include "window/kontextmenue.h"
#include "window/laufaktionen.h"
#include "window/laufanzeige.h"
#include "window/laufbeginn.h"
#include "window/rueckblick.h"
#include "window/tastatur.h"
#include "window/tipps.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>

#include <optional>
#include <utility>

using namespace Qt::StringLiterals;
using plattform::IntToStr;
using plattform::Meldungsart;
using plattform::MessageDlg;
using plattform::Text;

using versuch::Zustand;

TForm1::TForm1(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TForm1>())
{
    ui->setupUi(this);
    plattform::Programmfenster_Einrichten(*this);
    fenster::Glyphen_Setzen(*this, *ui);
    Ausgaben_Einrichten();
    Verbinden();
    fenster::Schriften_Setzen(*this, *ui, sortierknoepfe_);
    Tastatur_Einrichten();
    Modell_Einrichten();
    Aktionen_Einrichten();

    // The window's OnCreate.
    BitBtnResetClick();

    fenster::Einpassen(*this);
    ui->RadGrpTestfeld0->setFocus();
    fenster::Zugaengliche_Namen_Setzen(*this, *ui);
}

void TForm1::Ausgaben_Einrichten()
{
    radGrpTestfeld_.addButton(ui->RadGrpTestfeld0, static_cast<int>(testfeld::Modus::Zufaellig));
    radGrpTestfeld_.addButton(ui->RadGrpTestfeld1, static_cast<int>(testfeld::Modus::EigeneEingabe));
    radGrpTestfeld_.addButton(ui->RadGrpTestfeld2, static_cast<int>(testfeld::Modus::Aufsteigend));
    radGrpTestfeld_.addButton(ui->RadGrpTestfeld3, static_cast<int>(testfeld::Modus::Absteigend));

    originale_ = new darstellung::ZahlenListe(this);
    sortierte_ = new darstellung::ZahlenListe(this);
    zwischenschritte_ = new darstellung::ZeilenListe(this);
    ui->LstBoxOriginal->setModel(originale_);
    ui->LstBoxSortiert->setModel(sortierte_);
    ui->LstBoxOriginal->setItemDelegate(new darstellung::FesteZeilenhoehe(14, this));
    ui->LstBoxSortiert->setItemDelegate(new darstellung::FesteZeilenhoehe(14, this));
    ui->RchEdtZwischenschritte->setModel(zwischenschritte_);
    eingabe_ = std::make_unique<fenster::Eingabetafel>(
        *ui, [this] { Ausgabe_OriginaleListe(); }, [this] { Ausgabe_GrafischeDarstellung(); });
}

void TForm1::Verbinden()
{
    connect(ui->BitBtnZahlenErzeugen, &QPushButton::clicked, this, &TForm1::BitBtnZahlenErzeugenClick);
    for (const Sortierknopf& k : Sortierknoepfe()) {
        auto* knopf = findChild<QPushButton*>(u"Btn"_s + Text(sortierung::Name(k.Algorithmus)));
        Q_ASSERT(knopf);
        sortierknoepfe_.push_back(knopf);
        connect(knopf, &QPushButton::clicked, this, k.Klick);
    }
    connect(ui->BitBtnReset, &QPushButton::clicked, this, &TForm1::BitBtnResetClick);
    connect(ui->BitBtnInfo, &QPushButton::clicked, this, &TForm1::BitBtnInfoClick);
    connect(ui->BitBtnSchliessen, &QPushButton::clicked, this, &TForm1::BitBtnSchliessenClick);
    connect(&radGrpTestfeld_, &QButtonGroup::idToggled, this, [this](int, bool gewaehlt) {
        if (gewaehlt)
            RadGrpTestfeldClick();
    });
    connect(ui->ChkBoxZwischenschritte, &QCheckBox::toggled, this, &TForm1::ChkBoxZwischenschritteClick);
    connect(ui->ChkBoxSkalierung, &QCheckBox::toggled, this, &TForm1::ChkBoxSkalierungClick);
}

void TForm1::Modell_Einrichten()
{
    versuch_ = std::make_unique<versuch::Versuch>();
    fortschritt_ = std::make_unique<fenster::Fortschrittsdialog>(*this, [this] { versuch_->Abbrechen(); });
    anmeldung_ = versuch_->Ansicht_Anmelden(*this);
    fortschrittAnmeldung_ = versuch_->Ansicht_Anmelden(*fortschritt_);
    // The model reads the settings at every step; the controls tell it of
    // every change.
    versuch_->Zwischenschritte_Setzen(ui->ChkBoxZwischenschritte->isChecked());
    Verzoegerung_Melden(ui->LblEdtVerzoegerung->text());
    connect(ui->LblEdtVerzoegerung, &QLineEdit::textChanged, this, &TForm1::Verzoegerung_Melden);
    laufanzeige_ = std::make_unique<fenster::Laufanzeige>(*this, *ui->LblGrafischeDarstellung, *ui->ImgGrafik);
    rueckblick_ = std::make_unique<fenster::Rueckblick>(
        *versuch_, *ui->RchEdtZwischenschritte, *zwischenschritte_, *ui->ImgGrafik, *ui->ChkBoxSkalierung,
        [this](const std::function<void()>& handler) { Fehlergrenze(handler); },
        [this] { Ausgabe_GrafischeDarstellung(); });
}

void TForm1::Aktionen_Einrichten()
{
    // The series, the lesson window and the help add no control to the
    // window: the groups, the lists and the chart offer them in their
    // context menus, in this order.
    beifenster_ = std::make_unique<fenster::Beifenster>(*this, *versuch_);
    fenster::Im_Kontextmenue_Anbieten(ui->GrpBoxVerarbeitung, &beifenster_->Messreihe());
    fenster::Im_Kontextmenue_Anbieten(ui->GrpBoxVerarbeitung, &beifenster_->Vorfuehrung());
    laufaktionen_ =
        std::make_unique<fenster::Laufaktionen>(*this, *ui->ImgGrafik, *versuch_, [this] { Feld_Wiederherstellen(); });
    fenster::Im_Kontextmenue_Anbieten(ui->GrpBoxVerarbeitung, &laufaktionen_->Wiederherstellen());
    feldaktionen_ = std::make_unique<fenster::Feldaktionen>(
        *this, *versuch_, *eingabe_,
        fenster::Feldaktionen::Orte{ui->RadGrpTestfeld,
                                    ui->LstBoxOriginal,
                                    {ui->LblEdtAnzahl, ui->LblEdtMinimum, ui->LblEdtMaximum, ui->LblEdtVerzoegerung},
                                    zwischenschritte_});
    QAction* hilfe = &beifenster_->Hilfe();
    fenster::Im_Kontextmenue_Anbieten(ui->GrpBoxVerarbeitung, hilfe);
    fenster::Im_Kontextmenue_Anbieten(ui->RadGrpTestfeld, hilfe);
    ui->LstBoxOriginal->addAction(hilfe);
    ui->ImgGrafik->addAction(hilfe);
    fenster::Tipps_Setzen(sortierknoepfe_, laufaktionen_->Wiederherstellen(), *ui->GrpBoxVerarbeitung,
                          *ui->RchEdtZwischenschritte);
}

TForm1::~TForm1()
{
    // The sorted list shows the model's field, which goes before the lists do.
    sortierte_->Leeren();
}

void TForm1::Tastatur_Einrichten()
{
    for (QLineEdit* edit : {ui->LblEdtAnzahl, ui->LblEdtMinimum, ui->LblEdtMaximum, ui->LblEdtVerzoegerung})
        edit->installEventFilter(this);
    // Enter on a focused button clicks that button; anywhere else it reaches
    // the window, which clicks the default button.
    for (QPushButton* knopf : findChildren<QPushButton*>())
        knopf->setAutoDefault(true);
    ui->BitBtnZahlenErzeugen->setDefault(true);
}

bool TForm1::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (ereignis->type() == QEvent::KeyPress && NichtnummerischeZeichen_Abfangen(*static_cast<QKeyEvent*>(ereignis)))
        return true;
    if (ereignis->type() == QEvent::InputMethod)
        fenster::Eingabemethode_Filtern(*static_cast<QInputMethodEvent*>(ereignis));
    return QWidget::eventFilter(objekt, ereignis);
}

bool TForm1::NichtnummerischeZeichen_Abfangen(const QKeyEvent& taste) const
{
    return !fenster::Zahlfeldtaste(taste);
}

void TForm1::keyPressEvent(QKeyEvent* taste)
{
    // Escape cancels a run, paced or not, as "Abbrechen" in its progress
    // dialog does.
    if (taste->key() == Qt::Key_Escape && versuch_->Aktiv()) {
        versuch_->Abbrechen();
        taste->accept();
        return;
    }
    const bool enter = taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter;
    if (enter && (taste->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (ui->BitBtnZahlenErzeugen->isEnabled())
            ui->BitBtnZahlenErzeugen->click();
        taste->accept();
        return;
    }
    if (fenster::Kuerzel_Ohne_Alt(*this, *taste)) {
        taste->accept();
        return;
    }
    QWidget::keyPressEvent(taste);
}

bool TForm1::focusNextPrevChild(bool next)
{
    return fokus_.Weitergeben(*this, next) || QWidget::focusNextPrevChild(next);
}

void TForm1::Fehlergrenze(const std::function<void()>& handler)
{
    fenster::Fehlergrenze(*this, *versuch_, handler);
}

void TForm1::BitBtnResetClick()
{
    // Seeds the random source, releases the field, zeroes the counters, sets
    // GrafikAktiv and ends what is in progress; the state Leer locks the sort
    // buttons and enables "Zahlen erzeugen" and "Skalierung", and the window
    // empties its outputs as it hears of it (Zurueckgesetzt).
    Fehlergrenze([this] { versuch_->Zuruecksetzen(); });
}

void TForm1::Zurueckgesetzt()
{
    laufanzeige_->Naechste_Aktion();
    rueckblick_->Vergessen();
    laufbeginn_.reset();
    setWindowTitle(fenster::Fenstertitel());
    ui->PnlUeberschrift->setText(fenster::Ueberschrift());
    originale_->Leeren();
    sortierte_->Leeren();
    zwischenschritte_->Leeren();
    ui->LblEdtSortierzeit->clear();
    ui->LblEdtZuweisungen->clear();
    ui->LblEdtVertauschungen->clear();
    fenster::Auswahl_Anzeigen(*ui->LblAuswahlAusgabe, {});
    ui->ImgGrafik->Leeren();
}

std::span<const TForm1::Sortierknopf> TForm1::Sortierknoepfe()
{
    using sortierung::Algorithmus;
    static constexpr Sortierknopf Knoepfe[] = {
        {Algorithmus::MinSort, &TForm1::BtnMinSortClick},
        {Algorithmus::MaxSort, &TForm1::BtnMaxSortClick},
        {Algorithmus::RippleSort, &TForm1::BtnRippleSortClick},
        {Algorithmus::InsertionSort, &TForm1::BtnInsertionSortClick},
        {Algorithmus::BubbleSort, &TForm1::BtnBubbleSortClick},
        {Algorithmus::QuickSort, &TForm1::BtnQuickSortClick},
    };
    static_assert(std::size(Knoepfe) == std::size(sortierung::Algorithmen), "a sort button for every algorithm");
    return Knoepfe;
}

void TForm1::Sperrung_SortierButtons()
{
    for (QPushButton* knopf : sortierknoepfe_)
        knopf->setEnabled(false);
}

void TForm1::Steuerung_Abgleichen(Zustand zustand)
{
    // A run or generation keeps "Skalierung" as it found it; the window that
    // closes during one keeps everything.
    switch (zustand) {
    case Zustand::Leer:
        Sperrung_SortierButtons();
        ui->BitBtnZahlenErzeugen->setEnabled(true);
        ui->ChkBoxSkalierung->setEnabled(true);
        break;
    case Zustand::Erzeugt:
        for (QPushButton* knopf : sortierknoepfe_)
            knopf->setEnabled(true);
        ui->BitBtnZahlenErzeugen->setEnabled(false);
        ui->ChkBoxSkalierung->setEnabled(false);
        break;
    case Zustand::Erzeugung:
    case Zustand::Lauf:
    case Zustand::Angehalten:
    case Zustand::Sortiert:
    case Zustand::Lesen:
    case Zustand::Speichern:
        Sperrung_SortierButtons();
        ui->BitBtnZahlenErzeugen->setEnabled(false);
        break;
    case Zustand::Geschlossen:
        break;
    }
}

void TForm1::BitBtnZahlenErzeugenClick()
{
    // The model takes the steps in their order and asks the panel at each.
    Fehlergrenze([this] { eingabe_->Erzeugen(*versuch_, eingabe_->Vorgabe()); });
}

void TForm1::Ablauf_Oeffnen(const QString& pfad)
{
    beifenster_->Ablauf_Oeffnen(pfad);
}

void TForm1::Feld_Laden(const std::filesystem::path& pfad)
{
    feldaktionen_->Laden(pfad);
}

void TForm1::RadGrpTestfeldClick()
{
    Fehlergrenze([this] { eingabe_->Testfeld_Gewaehlt(static_cast<testfeld::Modus>(radGrpTestfeld_.checkedId())); });
}

void TForm1::ChkBoxZwischenschritteClick()
{
    Fehlergrenze([this] {
        // A run in progress reports from its next step on, or stops.
        versuch_->Zwischenschritte_Setzen(eingabe_->Zwischenschritte_Gewaehlt());
    });
}

void TForm1::ChkBoxSkalierungClick()
{
    Fehlergrenze([this] { eingabe_->Skalierung_Gewaehlt(); });
}

void TForm1::Sortiervorgang(sortierung::Algorithmus algorithmus)
{
    const QString name = Text(sortierung::Name(algorithmus));
    Fehlergrenze([&] {
        const auto lauf = versuch_->Lauf_Beginnen();
        if (!lauf)
            return;
        laufanzeige_->Naechste_Aktion();
        rueckblick_->Lauf_Beginnt();
        // A cancelled run leaves no trace: the model puts back the field and
        // the counters, the window the listing and the caption.
        laufbeginn_ = fenster::Laufbeginn::Merken(*ui, *zwischenschritte_);

        fenster::Auswahl_Anzeigen(*ui->LblAuswahlAusgabe, name);
        std::optional<fenster::Wartecursor> warten;
        if (!ui->ChkBoxZwischenschritte->isChecked())
            warten.emplace();
        // A paced run is watched step by step and needs no progress dialog.
        if (!(ui->ChkBoxZwischenschritte->isChecked() && versuch_->GrafikAktiv()))
            lauf->Fortschritt_Zeigen(name, static_cast<std::int64_t>(versuch_->Feld().size()));
        versuch_->Sortieren(algorithmus);
        lauf->Fortschritt_Beenden();
        Ausgabe_SortierteListe();
        if (versuch_->GrafikAktiv())
            Ausgabe_GrafischeDarstellung();
        Ausgabe_ErgaenzendeDaten();
        // Sorted: Sperrung_SortierButtons.
        lauf->Abschliessen();
        rueckblick_->Sortiert(name);
        Aenderungen_Ansagen(ui->LstBoxSortiert, name);
    });
}

void TForm1::Laufbeginn_Herstellen()
{
    if (!laufbeginn_)
        return;
    const fenster::Laufbeginn beginn = std::move(*laufbeginn_);
    laufbeginn_.reset();
    beginn.Herstellen(*ui, *zwischenschritte_);
    if (versuch_->GrafikAktiv())
        Ausgabe_GrafischeDarstellung();
}

void TForm1::Feld_Wiederherstellen()
{
    Fehlergrenze([this] {
        if (versuch_->Aktiv() || !versuch_->Wiederherstellbar())
            return;
        laufanzeige_->Naechste_Aktion();
        rueckblick_->Auswahl_Aufheben();
        // The field, the counters and the sort buttons as a cancelled run
        // gives them back: as they were when the run started, in Generated;
        // the outputs follow in Feld_Wiederhergestellt.
        versuch_->Wiederherstellen();
        rueckblick_->Vergessen();
        Aenderungen_Ansagen(ui->LstBoxOriginal, {});
    });
}

void TForm1::Haltzustand_Geaendert(bool angehalten)
{
    ui->ImgGrafik->Angehalten_Zeigen(angehalten);
    laufanzeige_->Angehalten(angehalten);
}

void TForm1::BtnMinSortClick()
{
    Sortiervorgang(sortierung::Algorithmus::MinSort);
}

void TForm1::BtnMaxSortClick()
{
    Sortiervorgang(sortierung::Algorithmus::MaxSort);
}

void TForm1::BtnRippleSortClick()
{
    Sortiervorgang(sortierung::Algorithmus::RippleSort);
}

void TForm1::BtnInsertionSortClick()
{
    Sortiervorgang(sortierung::Algorithmus::InsertionSort);
}

void TForm1::BtnBubbleSortClick()
{
    Sortiervorgang(sortierung::Algorithmus::BubbleSort);
}

void TForm1::BtnQuickSortClick()
{
    Sortiervorgang(sortierung::Algorithmus::QuickSort);
}

void TForm1::Ausgabe_OriginaleListe()
{
    // The list shows the field as generated, which the model keeps unchanged
    // for as long as the list holds it.
    originale_->Teilen(versuch_->Original(), [this](std::size_t) { versuch_->Pruefen(); });
}

void TForm1::Ausgabe_SortierteListe()
{
    // The sorted field stays as it is until the model says it is about to
    // change, so the list shows it without a copy.
    sortierte_->Feld_Zeigen(versuch_->Feld());
}

void TForm1::Ausgabe_ErgaenzendeDaten()
{
    if (ui->ChkBoxZwischenschritte->isChecked())
        ui->LblEdtSortierzeit->setText(u"---"_s);
    else
        ui->LblEdtSortierzeit->setText(
            plattform::FloatToStrF(plattform::Sekunden_Zwischen(versuch_->Startzeit(), versuch_->Endzeit()), 2));
    ui->LblEdtZuweisungen->setText(IntToStr(versuch_->Zuweisungen()));
    ui->LblEdtVertauschungen->setText(IntToStr(versuch_->Vertauschungen()));
}

void TForm1::Ausgabe_Zwischenschritt()
{
    zwischenschritte_->Feld_Anhaengen(versuch_->Feld(), [this] { versuch_->Pruefen(); });
}

void TForm1::Ausgabe_GrafischeDarstellung()
{
    ui->ImgGrafik->Balken_Vormerken(versuch_->Feld(), ui->ChkBoxSkalierung->isChecked());
}

void TForm1::Zustand_Geaendert(Zustand von, Zustand nach)
{
    if (nach == Zustand::Erzeugung) {
        laufanzeige_->Naechste_Aktion();
        rueckblick_->Vergessen();
        laufbeginn_.reset();
    }
    Steuerung_Abgleichen(nach);
    if (von == Zustand::Erzeugung && nach == Zustand::Erzeugt)
        Aenderungen_Ansagen(ui->LstBoxOriginal, {});
    const auto laufend = [](Zustand z) { return z == Zustand::Lauf || z == Zustand::Angehalten; };
    if (laufend(von) && !laufend(nach))
        ui->RchEdtZwischenschritte->Lauf_Beendet();
}

void TForm1::Feld_Aendert_Sich()
{
    // The sorted list holds the field itself.
    if (sortierte_->rowCount() > 0)
        sortierte_->Leeren();
}

void TForm1::Schritt_Gemeldet()
{
    Ausgabe_Zwischenschritt();
}

void TForm1::Verzoegerung_Melden(const QString& text)
{
    if (const auto millisekunden = plattform::Zahl_Lesen(text.toStdString()))
        versuch_->Verzoegerung_Setzen(*millisekunden);
    else
        versuch_->Verzoegerung_Ungueltig(text);
}

void TForm1::Verzoegerung_Ungueltig()
{
    MessageDlg(u"Der Wert von Verzögerung ist kleiner als 0.\n"
               u"Aus diesem Grund wird Verzögerung mit dem Standardwert reinitialisiert."_s,
               Meldungsart::Fehler);
    ui->LblEdtVerzoegerung->setText(u"50"_s);
}

void TForm1::Schritt_Abgewartet()
{
    Ausgabe_GrafischeDarstellung();
    // A held run stops after this, with the chart showing the line just
    // listed.
    if (versuch_->Aktueller_Zustand() == Zustand::Angehalten)
        ui->ImgGrafik->Angehalten_Zeigen(true);
}

void TForm1::Lauf_Abgebrochen()
{
    Laufbeginn_Herstellen();
    laufanzeige_->Abgebrochen();
}

void TForm1::Feld_Wiederhergestellt()
{
    Laufbeginn_Herstellen();
}

void TForm1::Erzeugung_Abgebrochen()
{
    // A cancelled generation leaves the window as a reset does.
    BitBtnResetClick();
    laufanzeige_->Abgebrochen();
}

void TForm1::Aenderungen_Ansagen(QWidget* liste, QStringView sortiertMit)
{
    // Steps are listed while the box is ticked; at the end it decides, as it
    // does for the sort time.
    darstellung::Sichtbare_Zeilen_Ansagen(liste);
    if (ui->ChkBoxZwischenschritte->isChecked())
        darstellung::Sichtbare_Zeilen_Ansagen(ui->RchEdtZwischenschritte);
    ui->ImgGrafik->Beschreibung_Abschliessen(sortiertMit);
}

void TForm1::BitBtnInfoClick()
{
    Fehlergrenze([] { MessageDlg(fenster::Infotext(), Meldungsart::Information); });
}

void TForm1::BitBtnSchliessenClick()
{
    close();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    if (!beifenster_->Schliessen_Erlaubt()) {
        event->ignore();
        return;
    }
    // A run in progress ends at its next heartbeat or wait; the window
    // closes as soon as its handler has returned.
    if (versuch_->Schliessen()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
