#include "window/tform1.h"

#include "ui_tform1.h"

#include "ordnarium/version.h"
#include "platform/anwendung.h"
#include "platform/dialoge.h"
#include "platform/fehler.h"
#include "platform/speicher.h"
#include "platform/zahlen.h"
#include "platform/zeit.h"
#include "platform/zufall.h"
#include "presentation/balkengrafik.h"
#include "presentation/laufsteuerung.h"
#include "presentation/schrittvergleich.h"
#include "presentation/zahlenliste.h"
#include "presentation/zeilenhoehe.h"
#include "presentation/zugaenglichkeit.h"
#include "presentation/zwischenschritte.h"
#include "series/messreihendialog.h"
#include "testfield/testfeld.h"
#include "window/einpassung.h"
#include "window/feldaktionen.h"
#include "window/glyphen.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QRadioButton>
#include <QScopeGuard>

#include <algorithm>
#include <exception>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

using namespace Qt::StringLiterals;
using plattform::IntToStr;
using plattform::Meldungsart;
using plattform::MessageDlg;
using plattform::StrToInt;

namespace {

constexpr QStringView Version = u"" ORDNARIUM_VERSION;

using darstellung::Laufsteuerung;

// A run or generation without steps works flat out while the window still
// answers; the busy cursor says both.
class Wartecursor final {
public:
    Wartecursor() { QApplication::setOverrideCursor(Qt::BusyCursor); }
    ~Wartecursor() { QApplication::restoreOverrideCursor(); }
    Wartecursor(const Wartecursor&) = delete;
    Wartecursor& operator=(const Wartecursor&) = delete;
};

// Runs its function on every way out of a scope.
class Beim_Verlassen final {
public:
    explicit Beim_Verlassen(std::function<void()> folge)
        : folge_(std::move(folge))
    {
    }
    ~Beim_Verlassen() { folge_(); }
    Beim_Verlassen(const Beim_Verlassen&) = delete;
    Beim_Verlassen& operator=(const Beim_Verlassen&) = delete;

private:
    std::function<void()> folge_;
};

// Runs the given restoration when a cancel ends the run that the enclosing
// handler holds, on the way out of it.
class Abbruchfolge final {
public:
    Abbruchfolge(const Laufsteuerung& steuerung, std::function<void()> folge)
        : steuerung_(steuerung)
        , folge_(std::move(folge))
        , ausnahmen_(std::uncaught_exceptions())
    {
    }
    ~Abbruchfolge()
    {
        // An error here would meet the cancel on its way out and end the
        // program; the window then keeps what the run left.
        if (std::uncaught_exceptions() > ausnahmen_ && steuerung_.Beendet() == Laufsteuerung::Ende::Abgebrochen) {
            try {
                folge_();
            } catch (...) {
            }
        }
    }
    Abbruchfolge(const Abbruchfolge&) = delete;
    Abbruchfolge& operator=(const Abbruchfolge&) = delete;

private:
    const Laufsteuerung& steuerung_;
    std::function<void()> folge_;
    int ausnahmen_;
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
// would make a plain top-level widget a filler. Installed before any widget
// exists, since Qt keeps the first interface it made for one.
QAccessibleInterface* Fensterschnittstelle(const QString& klasse, QObject* objekt)
{
    if (klasse == QLatin1StringView(TForm1::staticMetaObject.className()) && objekt && objekt->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(objekt), QAccessible::Window);
    return nullptr;
}

[[maybe_unused]] const bool fensterschnittstelleEingerichtet =
    (QAccessible::installFactory(&Fensterschnittstelle), true);

QString Text(std::string_view utf8)
{
    return QString::fromUtf8(utf8);
}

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
    Im_Kontextmenue_Anbieten(ui->GrpBoxVerarbeitung, messreihe);
    connect(messreihe, &QAction::triggered, this, &TForm1::Messreihe_Oeffnen);

    Schriften_Setzen();
    Tastatur_Einrichten();
    steuerung_ = new darstellung::Laufsteuerung(this);
    Aktionen_Einrichten();
    feldaktionen_ = new fenster::Feldaktionen(*this);

    // The window's OnCreate.
    BitBtnResetClick();

    fenster::Einpassen(*this);
    ui->RadGrpTestfeld0->setFocus();
    Zugaengliche_Namen_Setzen();
}

TForm1::~TForm1()
{
    // The sorted list shows Feld, which goes before the lists do.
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
    if (taste->key() == Qt::Key_Escape && steuerung_->Aktiv()) {
        steuerung_->Abbrechen();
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
    std::optional<QString> fehler;
    try {
        handler();
    } catch (const Laufsteuerung::Laufende&) {
    } catch (const plattform::Fehler& e) {
        fehler = e.Meldung();
    } catch (const std::bad_alloc&) {
        fehler = plattform::Speichermangel_Meldung();
    } catch (const std::exception& e) {
        fehler = QString::fromLocal8Bit(e.what());
    } catch (...) {
        fehler = u"Unbekannter Fehler"_s;
    }
    if (fehler)
        plattform::Fehlerbox(*fehler);
    // A close that came during a run takes effect once the run has ended.
    if (steuerung_->Schliessen_Faellig())
        close();
}

void TForm1::Fehlergrenze_Aufrufen(const std::function<void()>& handler)
{
    Fehlergrenze(handler);
}

void TForm1::BitBtnResetClick()
{
    Fehlergrenze([this] {
        rueckblick_ = -1;
        sortiertMit_.clear();
        vorDemLauf_.reset();
        Aktionen_Aktualisieren();
        setWindowTitle(u"Ordnarium (V"_s + Version + u')');
        ui->PnlUeberschrift->setText(Mit_Zeichenabstand(u"Ordnarium", u"  ") + u"   (V "_s
                                     + Mit_Zeichenabstand(Version, u" ") + u')');
        plattform::Randomize();
        originale_->Leeren();
        sortierte_->Leeren();
        zwischenschritte_->Leeren();
        Sperrung_SortierButtons();
        ui->BitBtnZahlenErzeugen->setEnabled(true);
        ui->ChkBoxSkalierung->setEnabled(true);
        ui->LblEdtSortierzeit->clear();
        ui->LblEdtZuweisungen->clear();
        ui->LblEdtVertauschungen->clear();
        Auswahl_Anzeigen({});
        Feld = std::vector<std::int32_t>();
        Zuweisungen = 0;
        Vertauschungen = 0;
        GrafikAktiv = true;
        Grafik_Leeren();

        // A generation or run in progress ends as soon as control returns
        // to its wait or heartbeat, without touching the field again.
        steuerung_->Zuruecksetzen();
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

std::vector<QWidget*> TForm1::Startknoepfe() const
{
    std::vector<QWidget*> knoepfe(sortierknoepfe_.begin(), sortierknoepfe_.end());
    knoepfe.push_back(ui->BitBtnZahlenErzeugen);
    return knoepfe;
}

void TForm1::Sperrung_SortierButtons()
{
    for (QPushButton* knopf : sortierknoepfe_)
        knopf->setEnabled(false);
}

void TForm1::BitBtnZahlenErzeugenClick()
{
    Fehlergrenze([this] {
        const auto lauf = steuerung_->Beginnen(Startknoepfe());
        if (!lauf)
            return;
        // A cancelled generation leaves the window as a reset does.
        const Abbruchfolge abbruch(*steuerung_, [this] { BitBtnResetClick(); });
        // A generation refused or stopped before the field is listed gives
        // the field's memory back; kept, it would refuse the next, smaller
        // one as well.
        auto freigeben = qScopeGuard([this] { Feld = std::vector<std::int32_t>(); });
        rueckblick_ = -1;
        sortiertMit_.clear();
        vorDemLauf_.reset();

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

        const auto pruefen = [this](std::size_t) { steuerung_->Pruefen(); };
        const auto gefuellt = [this](std::size_t fertig) {
            steuerung_->Puls(static_cast<double>(fertig) / static_cast<double>(Anzahl));
        };
        lauf->Fortschritt_Zeigen(u"Zahlen erzeugen"_s, Anzahl);
        testfeld::Feld_Dimensionieren(Feld, Anzahl, pruefen);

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
            testfeld::Zufaellig_Fuellen(Feld, Minimum, Maximum, gefuellt);
            break;
        case testfeld::Modus::EigeneEingabe:
            if (vorgabe_) {
                Maximum = Vorgabe_Fuellen(gefuellt);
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
                Feld[static_cast<std::size_t>(i)] = StrToInt(wert);
                if (Feld[static_cast<std::size_t>(i)] > Maximum)
                    Maximum = Feld[static_cast<std::size_t>(i)];
            }
            break;
        case testfeld::Modus::Aufsteigend:
            testfeld::Aufsteigend_Fuellen(Feld, gefuellt);
            Maximum = Anzahl;
            break;
        case testfeld::Modus::Absteigend:
            testfeld::Absteigend_Fuellen(Feld, gefuellt);
            Maximum = Anzahl;
            break;
        }

        Ausgabe_OriginaleListe();
        freigeben.dismiss();
        feldWieOriginal_ = true;
        warten.reset();
        lauf->Fortschritt_Beenden();

        const testfeld::Grafikentscheidung grafik =
            testfeld::Grafik_Entscheiden(modus, Anzahl, Maximum, ui->ChkBoxSkalierung->isChecked());
        switch (grafik.grafik) {
        case testfeld::Grafik::Aus:
            GrafikAktiv = false;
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
            Ausgabe_Zwischenschritt();

        for (QPushButton* knopf : sortierknoepfe_)
            knopf->setEnabled(true);
        ui->BitBtnZahlenErzeugen->setEnabled(false);
        ui->ChkBoxSkalierung->setEnabled(false);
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
        Aktivieren(an);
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
        const auto lauf = steuerung_->Beginnen(Startknoepfe());
        if (!lauf)
            return;
        // The run starts from the field, whatever step the chart showed.
        Rueckblick_Beenden();
        ui->RchEdtZwischenschritte->selectionModel()->clear();
        laufErsteZeile_ = zwischenschritte_->rowCount();
        // A cancelled run leaves no trace: the field, the counters, the
        // listing and the caption go back to what they were at its start.
        Laufbeginn beginn = Laufbeginn_Merken();
        const Abbruchfolge abbruch(*steuerung_, [this, &beginn] { Laufbeginn_Herstellen(beginn); });
        sortlaufAktiv_ = true;
        const Beim_Verlassen laufende([this] {
            sortlaufAktiv_ = false;
            Aktionen_Aktualisieren();
        });
        Aktionen_Aktualisieren();

        Auswahl_Anzeigen(name);
        std::optional<Wartecursor> warten;
        if (!ui->ChkBoxZwischenschritte->isChecked())
            warten.emplace();
        // A paced run is watched step by step and needs no progress dialog.
        if (!(ui->ChkBoxZwischenschritte->isChecked() && GrafikAktiv))
            lauf->Fortschritt_Zeigen(name, static_cast<std::int64_t>(Feld.size()));
        Gemessen(sortierung::Zu(algorithmus).Sortieren);
        lauf->Fortschritt_Beenden();
        Ausgabe_SortierteListe();
        if (GrafikAktiv)
            Ausgabe_GrafischeDarstellung();
        Ausgabe_ErgaenzendeDaten();
        Sperrung_SortierButtons();
        sortiertMit_ = name;
        vorDemLauf_ = std::move(beginn);
        Aenderungen_Ansagen(ui->LstBoxSortiert, name);
    });
}

TForm1::Laufbeginn TForm1::Laufbeginn_Merken()
{
    // The field comes back from the original list where it still holds the
    // same values, and from a copy otherwise.
    Laufbeginn beginn;
    beginn.ausOriginal = feldWieOriginal_;
    if (!beginn.ausOriginal) {
        plattform::Speicher_Pruefen(Feld.size() * sizeof(std::int32_t));
        beginn.kopie = Feld;
    }
    feldWieOriginal_ = false;
    beginn.zuweisungen = Zuweisungen;
    beginn.vertauschungen = Vertauschungen;
    beginn.zeilen = zwischenschritte_->rowCount();
    beginn.auswahl = ui->LblAuswahlAusgabe->text();
    beginn.sortierzeit = ui->LblEdtSortierzeit->text();
    beginn.zuweisungenText = ui->LblEdtZuweisungen->text();
    beginn.vertauschungenText = ui->LblEdtVertauschungen->text();
    return beginn;
}

void TForm1::Laufbeginn_Herstellen(Laufbeginn& beginn)
{
    if (beginn.ausOriginal) {
        const std::span<const std::int32_t> werte = originale_->Werte().last(Feld.size());
        std::copy(werte.begin(), werte.end(), Feld.begin());
    } else {
        Feld = std::move(beginn.kopie);
    }
    feldWieOriginal_ = beginn.ausOriginal;
    Zuweisungen = beginn.zuweisungen;
    Vertauschungen = beginn.vertauschungen;
    zwischenschritte_->Kuerzen(beginn.zeilen);
    Auswahl_Anzeigen(beginn.auswahl);
    ui->LblEdtSortierzeit->setText(beginn.sortierzeit);
    ui->LblEdtZuweisungen->setText(beginn.zuweisungenText);
    ui->LblEdtVertauschungen->setText(beginn.vertauschungenText);
    if (GrafikAktiv)
        Ausgabe_GrafischeDarstellung();
}

void TForm1::Feld_Wiederherstellen()
{
    Fehlergrenze([this] {
        if (steuerung_->Aktiv() || !vorDemLauf_)
            return;
        Laufbeginn beginn = std::move(*vorDemLauf_);
        vorDemLauf_.reset();
        rueckblick_ = -1;
        ui->RchEdtZwischenschritte->selectionModel()->clear();
        // The sorted list shows Feld itself, which is about to change.
        sortierte_->Leeren();
        Laufbeginn_Herstellen(beginn);
        sortiertMit_.clear();
        // The sort buttons as a cancelled run gives them back: as they were
        // when the run started, in Generated.
        for (QPushButton* knopf : sortierknoepfe_)
            knopf->setEnabled(true);
        Aktionen_Aktualisieren();
        Aenderungen_Ansagen(ui->LstBoxOriginal, {});
    });
}

void TForm1::Aktionen_Einrichten()
{
    feldWiederherstellen_ = new QAction(u"Feld &wiederherstellen"_s, this);
    feldWiederherstellen_->setObjectName(u"ActFeldWiederherstellen"_s);
    feldWiederherstellen_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    connect(feldWiederherstellen_, &QAction::triggered, this, &TForm1::Feld_Wiederherstellen);
    Im_Kontextmenue_Anbieten(ui->GrpBoxVerarbeitung, feldWiederherstellen_);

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
    connect(steuerung_, &darstellung::Laufsteuerung::Haltzustand_Geaendert, this, [this](bool angehalten) {
        anhalten_->setText(angehalten ? u"&Fortsetzen"_s : u"&Anhalten"_s);
        ui->ImgGrafik->Angehalten_Zeigen(angehalten);
        Aktionen_Aktualisieren();
    });
    Aktionen_Aktualisieren();
}

void TForm1::Aktionen_Aktualisieren()
{
    feldWiederherstellen_->setEnabled(vorDemLauf_ && !sortlaufAktiv_);
    anhalten_->setEnabled(sortlaufAktiv_);
    einzelschritt_->setEnabled(sortlaufAktiv_ && steuerung_->Angehalten());
}

void TForm1::Anhalten_Fortsetzen()
{
    Fehlergrenze([this] {
        if (!sortlaufAktiv_)
            return;
        if (steuerung_->Angehalten())
            steuerung_->Fortsetzen();
        // Only a run that waits at its steps stops at them.
        else if (ui->ChkBoxZwischenschritte->isChecked() && GrafikAktiv)
            steuerung_->Anhalten();
    });
}

void TForm1::Einzelschritt()
{
    Fehlergrenze([this] { steuerung_->Einzelschritt(); });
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

sortierung::Sortierlauf TForm1::Lauf()
{
    // The box is read at every step, and input is handled during every run,
    // so every run has its step reporter: ticked or unticked in the middle
    // of a run, the box starts or stops the reporting from the next step.
    Aktivieren(ui->ChkBoxZwischenschritte->isChecked());
    return {Feld, Zuweisungen, Vertauschungen, this, steuerung_};
}

void TForm1::Schritt()
{
    if (ui->ChkBoxZwischenschritte->isChecked())
        Ausgabe_Zwischenschritt();
}

void TForm1::Gemessen(void (*algorithmus)(const sortierung::Sortierlauf&))
{
    const double ereignisse = steuerung_->Ereignissekunden();
    Startzeit = plattform::Time();
    algorithmus(Lauf());
    Endzeit = plattform::Time();
    Ereigniszeit_Abziehen(steuerung_->Ereignissekunden() - ereignisse);
}

void TForm1::Ereigniszeit_Abziehen(double ereignissekunden)
{
    // The sort time is the algorithm's own: what the window did in between
    // (painting, a box the user opened) is not part of it. The clock has
    // whole milliseconds, so the difference never goes below zero.
    const double dauer = plattform::Sekunden_Zwischen(Startzeit, Endzeit);
    const double abzug = std::min(dauer, ereignissekunden);
    Endzeit -= abzug / (24.0 * 60 * 60);
}

void TForm1::Ausgabe_OriginaleListe()
{
    // A huge field takes a quarter of a second to copy; the window answers
    // in between.
    originale_->Anhaengen(Feld, [this](std::size_t) { steuerung_->Pruefen(); });
}

void TForm1::Ausgabe_SortierteListe()
{
    // The sorted field stays as it is until the reset that empties the list
    // first, so the list shows it without a copy.
    sortierte_->Feld_Zeigen(Feld);
}

void TForm1::Ausgabe_ErgaenzendeDaten()
{
    if (ui->ChkBoxZwischenschritte->isChecked())
        ui->LblEdtSortierzeit->setText(u"---"_s);
    else
        ui->LblEdtSortierzeit->setText(plattform::FloatToStrF(plattform::Sekunden_Zwischen(Startzeit, Endzeit), 2));
    ui->LblEdtZuweisungen->setText(IntToStr(Zuweisungen));
    ui->LblEdtVertauschungen->setText(IntToStr(Vertauschungen));
}

void TForm1::Ausgabe_Zwischenschritt()
{
    zwischenschritte_->Feld_Anhaengen(Feld);
    // Unpaced steps come as fast as their lines are built; the window still
    // answers in between.
    steuerung_->Pruefen();
    if (!GrafikAktiv)
        return;

    std::int32_t d = StrToInt(ui->LblEdtVerzoegerung->text());
    if (d < 0) {
        MessageDlg(u"Der Wert von Verzögerung ist kleiner als 0.\n"
                   u"Aus diesem Grund wird Verzögerung mit dem Standardwert reinitialisiert."_s,
                   Meldungsart::Fehler);
        ui->LblEdtVerzoegerung->setText(u"50"_s);
        d = StrToInt(ui->LblEdtVerzoegerung->text());
    }
    // Throws when the run was ended during the wait: a reset may have
    // released the field it works on.
    steuerung_->Verzoegerung_Abwarten(d);
    Ausgabe_GrafischeDarstellung();
    // A held run stops here, with the chart showing the line just listed.
    if (steuerung_->Angehalten())
        ui->ImgGrafik->Angehalten_Zeigen(true);
    steuerung_->Haltepunkt();
}

void TForm1::Ausgabe_GrafischeDarstellung()
{
    ui->ImgGrafik->Balken_Vormerken(Feld, ui->ChkBoxSkalierung->isChecked());
}

void TForm1::Grafik_Leeren()
{
    ui->ImgGrafik->Leeren();
}

void TForm1::Rueckblick_Zeigen()
{
    Fehlergrenze([this] {
        if (steuerung_->Aktiv() || !GrafikAktiv)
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
            messreihe_ = new MessreiheDialog(this);
        messreihe_->show();
        messreihe_->raise();
        messreihe_->activateWindow();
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
    if (steuerung_->Schliessen()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
