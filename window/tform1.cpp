#include "window/tform1.h"

#include "ui_tform1.h"

#include "lesson/vorfuehrung.h"
#include "ordnarium/version.h"
#include "platform/anwendung.h"
#include "platform/dialoge.h"
#include "platform/nebenfenster.h"
#include "platform/text.h"
#include "platform/zahlen.h"
#include "platform/zeit.h"
#include "platform/zufall.h"
#include "presentation/balkengrafik.h"
#include "presentation/schrittvergleich.h"
#include "presentation/zahlenliste.h"
#include "presentation/zeilenhoehe.h"
#include "presentation/zugaenglichkeit.h"
#include "presentation/zwischenschritte.h"
#include "series/messreihendialog.h"
#include "testfield/testfeld.h"
#include "trial/laufsteuerung.h"
#include "trial/versuch.h"
#include "window/einpassung.h"
#include "window/feldaktionen.h"
#include "window/fortschrittsdialog.h"
#include "window/glyphen.h"
#include "window/hilfefenster.h"
#include "window/kontextmenue.h"
#include "window/laufanzeige.h"
#include "window/tipps.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QRadioButton>
#include <QScopeGuard>

#include <algorithm>
#include <optional>
#include <span>
#include <utility>

using namespace Qt::StringLiterals;
using plattform::IntToStr;
using plattform::Meldungsart;
using plattform::MessageDlg;
using plattform::StrToInt;
using plattform::Text;

namespace {

constexpr QStringView Version = u"" ORDNARIUM_VERSION;

using versuch::Laufsteuerung;
using versuch::Zustand;

// A run or generation without steps works flat out while the window still
// answers; the busy cursor says both.
class Wartecursor final {
public:
    Wartecursor() { QApplication::setOverrideCursor(Qt::BusyCursor); }
    ~Wartecursor() { QApplication::restoreOverrideCursor(); }
    Wartecursor(const Wartecursor&) = delete;
    Wartecursor& operator=(const Wartecursor&) = delete;
};

// Letter-spacing, as the heading has it: "Ordnarium" becomes
// "O  r  d  n  a  r  i  u  m".
QString Mit_Zeichenabstand(QStringView text, QStringView abstand)
{
    QString ergebnis;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i > 0)
            ergebnis += abstand;
        ergebnis += text[i];
    }
    return ergebnis;
}

QString Infotext()
{
    return u"Ordnarium (V"_s + Version
        + u")\n"_s
          u"Demonstrations- und Analyseprogramm zu diversen Sortieralgorithmen.\n"
          u"\n"
          u"Geschrieben von den Entwicklern des Ordnarium-Projekts, frei nutzbar unter der MIT-Lizenz.\n"
          u"\n"
          u"Wählen Sie unter \u201ETestfeld\u201C die Art des Feldes und erzeugen Sie die Zahlen.\n"
          u"Sortieren Sie das Feld dann mit einem der sechs Algorithmen und vergleichen Sie\n"
          u"Zuweisungen, Vertauschungen und Zeit; \u201EReset\u201C bereitet den nächsten Versuch vor.\n"
          u"\n"
          u"Hinweise und Fehlerberichte nimmt das Ordnarium-Projekt gern entgegen."_s;
}

// Fonts by pixel height, which a Designer file cannot express. Controls not
// named here take their container's font.
struct Schrift {
    const char* steuerelement;
    int pixel;
    bool fett;
};

constexpr Schrift ArialSchriften[] = {
    {"PnlUeberschrift", 20, true},
    {"GrpBoxEingabe", 11, true},
    {"RadGrpTestfeld", 11, false},
    {"GrpBoxZwischenschritte", 11, false},
    {"ChkBoxZwischenschritte", 9, false},
    {"GrpBoxSkalierung", 11, false},
    {"BitBtnZahlenErzeugen", 11, false},
    {"GrpBoxVerarbeitung", 11, true},
    {"BtnShellSort", 11, false},
    {"GrpBoxAusgabe", 11, true},
    {"LblOriginaleListe", 11, false},
    {"LstBoxOriginal", 11, false},
    {"LblSortierteListe", 11, false},
    {"LstBoxSortiert", 11, false},
    {"LblZwischenschrittListe", 11, false},
    {"RchEdtZwischenschritte", 11, false},
    {"LblGrafischeDarstellung", 11, false},
    {"LblAuswahl", 11, false},
    {"LblAuswahlAusgabe", 15, true},
};

QFont Arial(int pixel, bool fett)
{
    QFont schrift(u"Arial"_s);
    schrift.setPixelSize(pixel);
    schrift.setBold(fett);
    return schrift;
}

// The window is announced as the program's window with its title, where Qt
// would make a plain top-level widget a filler.
QAccessibleInterface* Fensterschnittstelle(const QString& klasse, QObject* objekt)
{
    if (klasse == QLatin1StringView(TForm1::staticMetaObject.className()) && objekt && objekt->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(objekt), QAccessible::Window);
    return nullptr;
}

[[maybe_unused]] const bool fensterschnittstelleEingerichtet =
    darstellung::Schnittstelle_Einrichten(&Fensterschnittstelle);

bool Nur_Ziffern(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

void Bearbeitbar(QLineEdit* feld, bool an)
{
    feld->setEnabled(an);
    // A labelled edit greys its caption along with itself.
    for (QLabel* beschriftung : feld->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (beschriftung->buddy() == feld)
            beschriftung->setEnabled(an);
}

} // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TForm1>())
{
    ui->setupUi(this);
    ui->BitBtnZahlenErzeugen->setIcon(fenster::glyphen::Haken());
    ui->BitBtnReset->setIcon(fenster::glyphen::Kreispfeile());
    ui->BitBtnInfo->setIcon(fenster::glyphen::Fragezeichen());
    ui->BitBtnSchliessen->setIcon(fenster::glyphen::OffeneTuer());
    for (QPushButton* knopf : {ui->BitBtnZahlenErzeugen, ui->BitBtnReset, ui->BitBtnInfo, ui->BitBtnSchliessen})
        knopf->setIconSize(QSize(18, 18));
    setWindowIcon(fenster::glyphen::Programmsymbol());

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
    const QItemSelectionModel* schrittauswahl = ui->RchEdtZwischenschritte->selectionModel();
    connect(schrittauswahl, &QItemSelectionModel::currentChanged, this, &TForm1::Rueckblick_Zeigen);
    connect(schrittauswahl, &QItemSelectionModel::selectionChanged, this, &TForm1::Rueckblick_Zeigen);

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

    // The series adds no control to the window: the group and its buttons
    // offer it in their context menus.
    auto* messreihe = new QAction(u"Messreihe…"_s, this);
    messreihe->setObjectName(u"ActMessreihe"_s);
    messreihe->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    addAction(messreihe);
    fenster::Im_Kontextmenue_Anbieten(ui->GrpBoxVerarbeitung, messreihe);
    connect(messreihe, &QAction::triggered, this, &TForm1::Messreihe_Oeffnen);
    auto* vorfuehrung = new QAction(u"Vorführung…"_s, this);
    vorfuehrung->setObjectName(u"ActVorfuehrung"_s);
    vorfuehrung->setShortcut(QKeySequence(Qt::Key_F5));
    addAction(vorfuehrung);
    fenster::Im_Kontextmenue_Anbieten(ui->GrpBoxVerarbeitung, vorfuehrung);
    connect(vorfuehrung, &QAction::triggered, this, &TForm1::Vorfuehrung_Oeffnen);

    Schriften_Setzen();
    Tastatur_Einrichten();
    versuch_ = std::make_unique<versuch::Versuch>();
    fortschritt_ = std::make_unique<fenster::Fortschrittsdialog>(*this, [this] { versuch_->Abbrechen(); });
    versuch_->Ansicht_Anmelden(*this);
    versuch_->Ansicht_Anmelden(*fortschritt_);
    // The model reads the settings at every step; the controls tell it of
    // every change.
    versuch_->Zwischenschritte_Setzen(ui->ChkBoxZwischenschritte->isChecked());
    versuch_->Verzoegerung_Setzen(ui->LblEdtVerzoegerung->text());
    connect(ui->LblEdtVerzoegerung, &QLineEdit::textChanged, this,
            [this](const QString& text) { versuch_->Verzoegerung_Setzen(text); });
    laufanzeige_ = std::make_unique<fenster::Laufanzeige>(*this, *ui->LblGrafischeDarstellung, *ui->ImgGrafik);
    Aktionen_Einrichten();
    feldaktionen_ = new fenster::Feldaktionen(*this);

    auto* hilfe = new QAction(u"&Hilfe"_s, this);
    hilfe->setObjectName(u"ActHilfe"_s);
    hilfe->setShortcut(QKeySequence(Qt::Key_F1));
    hilfe->setShortcutContext(Qt::ApplicationShortcut);
    addAction(hilfe);
    fenster::Im_Kontextmenue_Anbieten(ui->GrpBoxVerarbeitung, hilfe);
    fenster::Im_Kontextmenue_Anbieten(ui->RadGrpTestfeld, hilfe);
    ui->LstBoxOriginal->addAction(hilfe);
    ui->ImgGrafik->addAction(hilfe);
    connect(hilfe, &QAction::triggered, this, &TForm1::Hilfe_Oeffnen);
    fenster::Tipps_Setzen(sortierknoepfe_, *feldWiederherstellen_, *ui->GrpBoxVerarbeitung,
                          *ui->RchEdtZwischenschritte);

    // The window's OnCreate.
    BitBtnResetClick();

    fenster::Einpassen(*this);
    ui->RadGrpTestfeld0->setFocus();
    Zugaengliche_Namen_Setzen();
}

TForm1::~TForm1()
{
    // The lesson window and the field actions watch the model, which goes
    // before the window's children do.
    delete vorfuehrung_;
    delete feldaktionen_;
    // The sorted list shows the model's field, which goes before the lists do.
    sortierte_->Leeren();
}

void TForm1::Zugaengliche_Namen_Setzen()
{
    // Screen readers announce a control by its caption, without the
    // accelerator marker.
    for (QAbstractButton* knopf : findChildren<QAbstractButton*>())
        knopf->setAccessibleName(QString(knopf->text()).remove(u'&'));
    for (QGroupBox* gruppe : findChildren<QGroupBox*>())
        gruppe->setAccessibleName(gruppe->title());
    // Without a caption, Qt would name a group box after the one around it.
    ui->GrpBoxZahleingaben->setAccessibleName(u"Zahleingaben"_s);
    ui->GrpBoxZwischenschritte->setAccessibleName(u"Zwischenschritte"_s);
    ui->GrpBoxSkalierung->setAccessibleName(u"Grafik"_s);
    // The captions above the outputs label them, as the edits' captions do;
    // the buddy link is what gives a control its labelled-by relation.
    for (const auto& [beschriftung, feld] : {std::pair<QLabel*, QWidget*>{ui->LblOriginaleListe, ui->LstBoxOriginal},
                                             {ui->LblSortierteListe, ui->LstBoxSortiert},
                                             {ui->LblZwischenschrittListe, ui->RchEdtZwischenschritte},
                                             {ui->LblGrafischeDarstellung, ui->ImgGrafik},
                                             {ui->LblAuswahl, ui->LblAuswahlAusgabe}})
        beschriftung->setBuddy(feld);
    for (const QLabel* beschriftung : findChildren<QLabel*>())
        if (QWidget* feld = beschriftung->buddy())
            feld->setAccessibleName(beschriftung->text());
    // The selection label is named by what it shows (Auswahl_Anzeigen).
    Auswahl_Anzeigen(ui->LblAuswahlAusgabe->text());
    // The chart's caption changes with the scaling, which its description tells.
    ui->ImgGrafik->setAccessibleName(u"Grafische Darstellung des Feldes"_s);
    // The unit stands beside the edit, not in its caption.
    ui->LblEdtVerzoegerung->setAccessibleName(u"Verzögerung in ms"_s);
    // The letter-spaced heading would be read out letter by letter.
    ui->PnlUeberschrift->setAccessibleName(windowTitle());
}

void TForm1::Schriften_Setzen()
{
    // Where a font is missing, fontconfig picks a metric-compatible one for
    // Arial; the old bitmap face has none, so the closest sans face stands in.
    QFont::insertSubstitution(u"MS Sans Serif"_s, u"Liberation Sans"_s);
    QFont fensterschrift(u"MS Sans Serif"_s);
    fensterschrift.setPixelSize(10);
    setFont(fensterschrift);

    for (const Schrift& s : ArialSchriften)
        findChild<QWidget*>(QLatin1StringView(s.steuerelement))->setFont(Arial(s.pixel, s.fett));
    for (QPushButton* knopf : sortierknoepfe_)
        knopf->setFont(Arial(11, false));
    // Labelled edits and their captions.
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        edit->setFont(Arial(11, false));
        for (QLabel* label : edit->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (label->buddy() == edit)
                label->setFont(Arial(11, false));
    }

    // Labels size themselves to their caption, keeping their left edge, so
    // that no caption is cut off where the substitute font runs wider.
    for (QLabel* label : findChildren<QLabel*>()) {
        if (label == ui->PnlUeberschrift || label == ui->LblAuswahlAusgabe)
            continue;
        if (label->sizeHint().width() > label->width())
            label->resize(label->sizeHint().width(), label->height());
    }

    QPalette ueberschrift = ui->PnlUeberschrift->palette();
    ueberschrift.setColor(QPalette::WindowText, QColor(0, 0, 128));
    ui->PnlUeberschrift->setPalette(ueberschrift);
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
    // Text from an input method or a dead-key sequence is typed text too. Its
    // commit is dropped, while the preedit it clears still reaches the edit.
    if (ereignis->type() == QEvent::InputMethod) {
        auto* eingabe = static_cast<QInputMethodEvent*>(ereignis);
        if (!Nur_Ziffern(eingabe->commitString()))
            eingabe->setCommitString(QString());
    }
    return QWidget::eventFilter(objekt, ereignis);
}

bool TForm1::NichtnummerischeZeichen_Abfangen(const QKeyEvent& taste) const
{
    // The shortcuts for copy, paste, cut, undo and select all type control
    // characters, which the number fields do not take.
    const int code = taste.key();
    if ((taste.modifiers() & Qt::ControlModifier) && code >= Qt::Key_A && code <= Qt::Key_Z)
        return true;
    switch (code) {
    case Qt::Key_Backspace:
        // Ctrl+Backspace would delete a whole word; Backspace passes only
        // without Ctrl, Alt or Meta.
        return (taste.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) != Qt::NoModifier;
    case Qt::Key_Delete:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Insert:
        return false;
    default:
        break;
    }
    const QString text = taste.text();
    if (text.isEmpty())
        return false; // not a typed character: arrows, Home, End and the like
    return !Nur_Ziffern(text);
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
    // While a button, radio item or check box has the focus, an accelerator
    // letter works without Alt as well.
    const QString text = taste->text();
    if (qobject_cast<QAbstractButton*>(QApplication::focusWidget()) && text.size() == 1 && text[0].isLetter()
        && (taste->modifiers() & ~Qt::ShiftModifier) == Qt::NoModifier) {
        const QString zeichen = u'&' + text.toLower();
        for (QAbstractButton* knopf : findChildren<QAbstractButton*>()) {
            if (knopf->isEnabled() && knopf->isVisible() && knopf->text().toLower().contains(zeichen)) {
                knopf->click();
                taste->accept();
                return;
            }
        }
    }
    QWidget::keyPressEvent(taste);
}

bool TForm1::focusNextPrevChild(bool next)
{
    // Qt hands the focus of a control that is being disabled on to the next
    // control in the tab chain, so one Enter or Space after "Zahlen erzeugen"
    // or a sort would start the next action. The window keeps the focus
    // instead, and the next Tab goes on from where the disabled control stood.
    QWidget* fokus = focusWidget();
    if (fokus && fokus != this && !fokus->isEnabled()) {
        fokusVerloren_ = fokus;
        setFocus(Qt::OtherFocusReason);
        return true;
    }
    if ((!fokus || fokus == this) && fokusVerloren_) {
        QWidget* ausgang = fokusVerloren_;
        fokusVerloren_.clear();
        const Qt::FocusPolicy tab = Qt::TabFocus;
        for (QWidget* w = next ? ausgang->nextInFocusChain() : ausgang->previousInFocusChain(); w && w != ausgang;
             w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
            if (w != this && isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(this) && (w->focusPolicy() & tab)
                && !w->focusProxy()) {
                // Tab enters a radio group at its chosen item.
                if (const auto* radio = qobject_cast<QRadioButton*>(w); radio && !radio->isChecked())
                    continue;
                w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                return true;
            }
        }
    }
    return QWidget::focusNextPrevChild(next);
}

template <typename Handler>
void TForm1::Fehlergrenze(Handler&& handler)
{
    plattform::Fehlergrenze([&] {
        try {
            handler();
        } catch (const Laufsteuerung::Laufende&) {
            // A run that was ended has nothing to show.
        }
    });
    // A close that came during a run takes effect once the run has ended.
    if (versuch_->Schliessen_Faellig())
        close();
}

void TForm1::Fehlergrenze_Aufrufen(const std::function<void()>& handler)
{
    Fehlergrenze(handler);
}

void TForm1::BitBtnResetClick()
{
    Fehlergrenze([this] {
        laufanzeige_->Naechste_Aktion();
        rueckblick_ = -1;
        sortiertMit_.clear();
        laufbeginn_.reset();
        setWindowTitle(u"Ordnarium (V"_s + Version + u')');
        ui->PnlUeberschrift->setText(Mit_Zeichenabstand(u"Ordnarium", u"  ") + u"   (V "_s
                                     + Mit_Zeichenabstand(Version, u" ") + u')');
        plattform::Randomize();
        originale_->Leeren();
        sortierte_->Leeren();
        zwischenschritte_->Leeren();
        // Releases the field, zeroes the counters, sets GrafikAktiv and ends
        // what is in progress; the state Leer locks the sort buttons and
        // enables "Zahlen erzeugen" and "Skalierung".
        versuch_->Zuruecksetzen();
        ui->LblEdtSortierzeit->clear();
        ui->LblEdtZuweisungen->clear();
        ui->LblEdtVertauschungen->clear();
        Auswahl_Anzeigen({});
        Grafik_Leeren();
    });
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
        Sperrung_SortierButtons();
        ui->BitBtnZahlenErzeugen->setEnabled(false);
        break;
    case Zustand::Geschlossen:
        return;
    }
    Aktionen_Aktualisieren();
}

void TForm1::BitBtnZahlenErzeugenClick()
{
    Fehlergrenze([this] {
        const auto lauf = versuch_->Erzeugung_Beginnen();
        if (!lauf)
            return;
        laufanzeige_->Naechste_Aktion();
        rueckblick_ = -1;
        sortiertMit_.clear();
        laufbeginn_.reset();

        // The boxes and the input dialog lift it while they wait.
        std::optional<Wartecursor> warten;
        if (!ui->ChkBoxZwischenschritte->isChecked())
            warten.emplace();

        Anzahl = StrToInt(ui->LblEdtAnzahl->text());
        if (const auto korrektur = testfeld::Anzahl_Pruefen(Anzahl)) {
            MessageDlg(korrektur->Meldung, Meldungsart::Fehler);
            ui->LblEdtAnzahl->setText(korrektur->Anzahl);
            Anzahl = StrToInt(ui->LblEdtAnzahl->text());
        }

        lauf->Fortschritt_Zeigen(u"Zahlen erzeugen"_s, Anzahl);
        // Values read from a file or the clipboard are the field already.
        if (vorgabe_ && !vorgabe_->form)
            versuch_->Werte_Uebernehmen(std::move(vorgabe_->feld.werte), std::move(vorgabe_->feld.original));
        else
            versuch_->Feld_Dimensionieren(Anzahl);

        const auto modus =
            vorgabe_ ? testfeld::Modus::EigeneEingabe : static_cast<testfeld::Modus>(radGrpTestfeld_.checkedId());
        switch (modus) {
        case testfeld::Modus::Zufaellig:
            Minimum = StrToInt(ui->LblEdtMinimum->text());
            Maximum = StrToInt(ui->LblEdtMaximum->text());
            if (const auto korrektur = testfeld::Grenzen_Pruefen(Minimum, Maximum)) {
                lauf->Fortschritt_Beenden();
                MessageDlg(korrektur->Meldung, Meldungsart::Fehler);
                ui->LblEdtMinimum->setText(korrektur->Minimum);
                ui->LblEdtMaximum->setText(korrektur->Maximum);
                Minimum = StrToInt(ui->LblEdtMinimum->text());
                Maximum = StrToInt(ui->LblEdtMaximum->text());
                lauf->Fortschritt_Zeigen(u"Zahlen erzeugen"_s, Anzahl);
            }
            versuch_->Zufaellig_Fuellen(Minimum, Maximum);
            break;
        case testfeld::Modus::EigeneEingabe:
            if (vorgabe_) {
                Maximum = Vorgabe_Fuellen();
                break;
            }
            lauf->Fortschritt_Beenden();
            Maximum = 0;
            for (std::int32_t i = 0; i < Anzahl; ++i) {
                QString wert = u"0"_s;
                if (!plattform::InputQuery(u"Zahleingabe"_s, testfeld::Eingabeaufforderung(i + 1, Anzahl), wert)) {
                    MessageDlg(testfeld::Meldung_EingabeAbgebrochen(), Meldungsart::Warnung);
                    BitBtnResetClick();
                    return;
                }
                const auto index = static_cast<std::size_t>(i);
                versuch_->Wert_Setzen(index, StrToInt(wert));
                if (versuch_->Feld()[index] > Maximum)
                    Maximum = versuch_->Feld()[index];
            }
            break;
        case testfeld::Modus::Aufsteigend:
            versuch_->Aufsteigend_Fuellen();
            Maximum = Anzahl;
            break;
        case testfeld::Modus::Absteigend:
            versuch_->Absteigend_Fuellen();
            Maximum = Anzahl;
            break;
        }

        versuch_->Original_Festhalten();
        Ausgabe_OriginaleListe();
        warten.reset();
        lauf->Fortschritt_Beenden();

        const testfeld::Grafikentscheidung grafik =
            testfeld::Grafik_Entscheiden(modus, Anzahl, Maximum, ui->ChkBoxSkalierung->isChecked());
        switch (grafik.grafik) {
        case testfeld::Grafik::Aus:
            versuch_->GrafikAktiv_Setzen(false);
            MessageDlg(grafik.Meldung, Meldungsart::Warnung);
            break;
        case testfeld::Grafik::Skalierung_Einschalten:
            ui->ChkBoxSkalierung->setChecked(true);
            ui->LblGrafischeDarstellung->setText(u"Grafische Darstellung des Feldes (skaliert)"_s);
            MessageDlg(grafik.Meldung, Meldungsart::Warnung);
            Ausgabe_GrafischeDarstellung();
            break;
        case testfeld::Grafik::Zeichnen:
            Ausgabe_GrafischeDarstellung();
            break;
        }

        if (ui->ChkBoxZwischenschritte->isChecked())
            versuch_->Zwischenschritt();

        // Generated: the sort buttons are enabled, "Zahlen erzeugen" and
        // "Skalierung" disabled.
        lauf->Abschliessen();
        Aenderungen_Ansagen(ui->LstBoxOriginal, {});
    });
}

void TForm1::RadGrpTestfeldClick()
{
    Fehlergrenze([this] {
        switch (static_cast<testfeld::Modus>(radGrpTestfeld_.checkedId())) {
        case testfeld::Modus::Zufaellig:
            Bearbeitbar(ui->LblEdtMinimum, true);
            Bearbeitbar(ui->LblEdtMaximum, true);
            ui->LblEdtMinimum->setText(IntToStr(testfeld::Standardminimum));
            ui->LblEdtMaximum->setText(IntToStr(testfeld::Standardmaximum));
            break;
        case testfeld::Modus::EigeneEingabe:
            Bearbeitbar(ui->LblEdtMinimum, false);
            Bearbeitbar(ui->LblEdtMaximum, false);
            ui->LblEdtMinimum->setText(u"variabel"_s);
            ui->LblEdtMaximum->setText(u"variabel"_s);
            break;
        case testfeld::Modus::Aufsteigend:
        case testfeld::Modus::Absteigend:
            Bearbeitbar(ui->LblEdtMinimum, false);
            Bearbeitbar(ui->LblEdtMaximum, false);
            ui->LblEdtMinimum->setText(u"1"_s);
            ui->LblEdtMaximum->setText(u"s. Anzahl"_s);
            break;
        }
    });
}

void TForm1::ChkBoxZwischenschritteClick()
{
    Fehlergrenze([this] {
        const bool an = ui->ChkBoxZwischenschritte->isChecked();
        // A run in progress reports from its next step on, or stops.
        versuch_->Zwischenschritte_Setzen(an);
        Bearbeitbar(ui->LblEdtVerzoegerung, an);
        ui->LblMillisekunden->setEnabled(an);
    });
}

void TForm1::ChkBoxSkalierungClick()
{
    Fehlergrenze([this] {
        ui->LblGrafischeDarstellung->setText(ui->ChkBoxSkalierung->isChecked()
                                                 ? u"Grafische Darstellung des Feldes (skaliert)"_s
                                                 : u"Grafische Darstellung des Feldes"_s);
    });
}

void TForm1::Sortiervorgang(sortierung::Algorithmus algorithmus)
{
    const QString name = Text(sortierung::Name(algorithmus));
    Fehlergrenze([&] {
        const auto lauf = versuch_->Lauf_Beginnen();
        if (!lauf)
            return;
        laufanzeige_->Naechste_Aktion();
        // The run starts from the field, whatever step the chart showed.
        Rueckblick_Beenden();
        ui->RchEdtZwischenschritte->selectionModel()->clear();
        laufErsteZeile_ = zwischenschritte_->rowCount();
        // A cancelled run leaves no trace: the field, the counters, the
        // listing and the caption go back to what they were at its start.
        Laufbeginn_Merken();

        Auswahl_Anzeigen(name);
        std::optional<Wartecursor> warten;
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
        sortiertMit_ = name;
        Aenderungen_Ansagen(ui->LstBoxSortiert, name);
    });
}

void TForm1::Laufbeginn_Merken()
{
    versuch_->Laufbeginn_Merken();
    Laufbeginn beginn;
    beginn.zeilen = zwischenschritte_->rowCount();
    beginn.auswahl = ui->LblAuswahlAusgabe->text();
    beginn.sortierzeit = ui->LblEdtSortierzeit->text();
    beginn.zuweisungenText = ui->LblEdtZuweisungen->text();
    beginn.vertauschungenText = ui->LblEdtVertauschungen->text();
    laufbeginn_ = std::move(beginn);
}

void TForm1::Laufbeginn_Herstellen()
{
    if (!laufbeginn_)
        return;
    const Laufbeginn beginn = std::move(*laufbeginn_);
    laufbeginn_.reset();
    zwischenschritte_->Kuerzen(beginn.zeilen);
    Auswahl_Anzeigen(beginn.auswahl);
    ui->LblEdtSortierzeit->setText(beginn.sortierzeit);
    ui->LblEdtZuweisungen->setText(beginn.zuweisungenText);
    ui->LblEdtVertauschungen->setText(beginn.vertauschungenText);
    if (versuch_->GrafikAktiv())
        Ausgabe_GrafischeDarstellung();
}

void TForm1::Feld_Wiederherstellen()
{
    Fehlergrenze([this] {
        if (versuch_->Aktiv() || !versuch_->Wiederherstellbar())
            return;
        laufanzeige_->Naechste_Aktion();
        rueckblick_ = -1;
        ui->RchEdtZwischenschritte->selectionModel()->clear();
        // The field, the counters and the sort buttons as a cancelled run
        // gives them back: as they were when the run started, in Generated;
        // the outputs follow in Feld_Wiederhergestellt.
        versuch_->Wiederherstellen();
        sortiertMit_.clear();
        Aenderungen_Ansagen(ui->LstBoxOriginal, {});
    });
}

void TForm1::Aktionen_Einrichten()
{
    feldWiederherstellen_ = new QAction(u"Feld &wiederherstellen"_s, this);
    feldWiederherstellen_->setObjectName(u"ActFeldWiederherstellen"_s);
    feldWiederherstellen_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    connect(feldWiederherstellen_, &QAction::triggered, this, &TForm1::Feld_Wiederherstellen);
    fenster::Im_Kontextmenue_Anbieten(ui->GrpBoxVerarbeitung, feldWiederherstellen_);

    anhalten_ = new QAction(u"&Anhalten"_s, this);
    anhalten_->setObjectName(u"ActAnhalten"_s);
    anhalten_->setShortcut(QKeySequence(Qt::Key_F8));
    connect(anhalten_, &QAction::triggered, this, &TForm1::Anhalten_Fortsetzen);
    einzelschritt_ = new QAction(u"&Einzelschritt"_s, this);
    einzelschritt_->setObjectName(u"ActEinzelschritt"_s);
    einzelschritt_->setShortcut(QKeySequence(Qt::Key_F10));
    connect(einzelschritt_, &QAction::triggered, this, &TForm1::Einzelschritt);
    ui->ImgGrafik->setContextMenuPolicy(Qt::ActionsContextMenu);
    ui->ImgGrafik->addAction(anhalten_);
    ui->ImgGrafik->addAction(einzelschritt_);
    ui->ImgGrafik->setToolTip(u"Während eines Laufs mit Verzögerung hält F8 ihn an und setzt ihn fort;\n"
                              u"F10 führt im angehaltenen Lauf einen Schritt aus."_s);
    Aktionen_Aktualisieren();
}

void TForm1::Haltzustand_Geaendert(bool angehalten)
{
    anhalten_->setText(angehalten ? u"&Fortsetzen"_s : u"&Anhalten"_s);
    ui->ImgGrafik->Angehalten_Zeigen(angehalten);
    laufanzeige_->Angehalten(angehalten);
    Aktionen_Aktualisieren();
}

void TForm1::Aktionen_Aktualisieren()
{
    const Zustand zustand = versuch_->Stand();
    feldWiederherstellen_->setEnabled(versuch_->Wiederherstellbar());
    anhalten_->setEnabled(zustand == Zustand::Lauf || zustand == Zustand::Angehalten);
    einzelschritt_->setEnabled(zustand == Zustand::Angehalten);
}

void TForm1::Anhalten_Fortsetzen()
{
    Fehlergrenze([this] {
        // The model holds only a run that waits at its steps.
        if (versuch_->Stand() == Zustand::Angehalten)
            versuch_->Fortsetzen();
        else
            versuch_->Anhalten();
    });
}

void TForm1::Einzelschritt()
{
    Fehlergrenze([this] { versuch_->Einzelschritt(); });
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
    originale_->Teilen(versuch_->Original(), [this](std::size_t) { versuch_->Steuerung().Pruefen(); });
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
    zwischenschritte_->Feld_Anhaengen(versuch_->Feld(), [this] { versuch_->Steuerung().Pruefen(); });
}

void TForm1::Ausgabe_GrafischeDarstellung()
{
    ui->ImgGrafik->Balken_Vormerken(versuch_->Feld(), ui->ChkBoxSkalierung->isChecked());
}

void TForm1::Zustand_Geaendert(Zustand von, Zustand nach)
{
    Steuerung_Abgleichen(nach);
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
    if (versuch_->Stand() == Zustand::Angehalten)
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

void TForm1::Grafik_Leeren()
{
    ui->ImgGrafik->Leeren();
}

void TForm1::Rueckblick_Zeigen()
{
    Fehlergrenze([this] {
        if (versuch_->Aktiv() || !versuch_->GrafikAktiv())
            return;
        const QAbstractItemView* liste = ui->RchEdtZwischenschritte;
        const QModelIndex aktuell = liste->currentIndex();
        if (!aktuell.isValid() || !liste->selectionModel()->hasSelection()) {
            Rueckblick_Beenden();
            return;
        }
        const int reihe = aktuell.row();
        if (reihe == rueckblick_)
            return;
        rueckblick_ = reihe;
        const std::vector<std::int32_t> werte = darstellung::Zeilenwerte(zwischenschritte_->Zeile(reihe));
        // A state the run listed is named by it; the one it started from is not.
        const QStringView algorithmus = reihe >= laufErsteZeile_ ? QStringView(sortiertMit_) : QStringView();
        ui->ImgGrafik->Schritt_Zeigen(werte, ui->ChkBoxSkalierung->isChecked(), reihe + 1,
                                      zwischenschritte_->rowCount(), algorithmus);
    });
}

void TForm1::Rueckblick_Beenden()
{
    if (rueckblick_ < 0)
        return;
    rueckblick_ = -1;
    Ausgabe_GrafischeDarstellung();
    ui->ImgGrafik->Beschreibung_Abschliessen(sortiertMit_);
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

void TForm1::Auswahl_Anzeigen(const QString& name)
{
    // The label is right-aligned and sized to its text, so a longer name
    // grows to the left of its fixed right edge.
    QLabel* auswahl = ui->LblAuswahlAusgabe;
    const int rechts = auswahl->geometry().right();
    auswahl->setText(name);
    // Empty, the label would be announced by the name of its group box.
    auswahl->setAccessibleName(name.isEmpty() ? u"Noch kein Sortierlauf"_s : name);
    const int breite = name.isEmpty() ? 4 : std::max(4, auswahl->sizeHint().width());
    auswahl->setGeometry(rechts - breite + 1, auswahl->y(), breite, auswahl->height());
}

void TForm1::Messreihe_Oeffnen()
{
    Fehlergrenze([this] {
        if (!messreihe_)
            messreihe_ = new messreihe::MessreiheDialog(this);
        plattform::Beiseite_Zeigen(*messreihe_, *this);
    });
}

void TForm1::Hilfe_Oeffnen()
{
    Fehlergrenze([this] {
        if (!hilfe_)
            hilfe_ = new fenster::Hilfefenster(this);
        plattform::Beiseite_Zeigen(*hilfe_, *this);
    });
}

void TForm1::Vorfuehrung_Oeffnen()
{
    Fehlergrenze([this] {
        if (!vorfuehrung_) {
            vorfuehrung_ = new vorfuehrung::Vorfuehrung(this);
            vorfuehrung_->Beobachten(*versuch_);
        }
        plattform::Beiseite_Zeigen(*vorfuehrung_, *this);
    });
}

void TForm1::BitBtnInfoClick()
{
    Fehlergrenze([] { MessageDlg(Infotext(), Meldungsart::Information); });
}

void TForm1::BitBtnSchliessenClick()
{
    close();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // A run in progress ends at its next heartbeat or wait; the window
    // closes as soon as its handler has returned.
    if (versuch_->Schliessen()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
