#include "series/messreihendialog.h"

#include "ablauf/verfahrensliste.h"
#include "platform/ansage.h"
#include "platform/ausgabedatei.h"
#include "platform/dialoge.h"
#include "platform/fokusrahmen.h"
#include "platform/nebenfenster.h"
#include "platform/speicher.h"
#include "platform/text.h"
#include "series/diagramm.h"
#include "series/messreihenmodell.h"
#include "series/tabelle.h"
#include "trial/versuch.h"

#include <QAccessible>
#include <QBuffer>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <new>
#include <stdexcept>

using namespace Qt::StringLiterals;
using plattform::Text;

namespace messreihe {

namespace {

// The saved picture has this size however large the plot is on screen; the screen's scaling is
// passed on separately.
constexpr QSize Bildgroesse(960, 600);

// Below this width the inputs go above the table and the plot: beside them
// the plot would be too narrow to read.
constexpr int Nebeneinander_Ab = 720;

// A number and the word after it stay on one line of a wrapped label.
QString Zusammengehalten(QString text)
{
    // The bounds keep text[i - 1] valid and leave a blank at the very end alone; an empty text
    // skips the loop. In "Restzeit: 5 s" the blank after the colon may still break, the one after
    // the 5 may not.
    for (qsizetype i = 1; i + 1 < text.size(); ++i)
        if (text[i] == u' ' && text[i - 1].isDigit())
            text[i] = QChar::Nbsp;
    return text;
}

// Asks for the room of its vertical scroll bar as well: inputs taller than
// the window, as a dozen own algorithms make them, then scroll up and down
// only, instead of sideways by the bar's width.
class Eingabebereich final : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

    QSize sizeHint() const override
    {
        return QScrollArea::sizeHint() + QSize(verticalScrollBar()->sizeHint().width(), 0);
    }
};

// " „kaputt“ endete mit einem Fehler.", for the texts whose run failed; the
// message is in the row.
QString Fehler_Im_Lauf(std::span<const messreihe::Zeile> zeilen)
{
    QStringList namen;
    for (const messreihe::Zeile& z : zeilen)
        if (const QString name = u"„"_s + Text(messreihe::Name(z.algorithmus)) + u"“"_s;
            z.Fehler && !namen.contains(name))
            namen << name;
    if (namen.isEmpty())
        return {};
    const QString letzter = namen.takeLast();
    if (namen.isEmpty())
        return u" "_s + letzter + u" endete mit einem Fehler."_s;
    return u" "_s + namen.join(u", "_s) + u" und "_s + letzter + u" endeten mit einem Fehler."_s;
}

} // namespace

// "Wenige verschiedene Werte" becomes "WenigeVerschiedeneWerte", "Sägezahn"
// "Saegezahn", "BubbleSort mit frühem Ende" "BubbleSortMitFruehemEnde".
QString Objektname(std::string_view name)
{
    QString ergebnis;
    for (const QString& wort : Text(name).split(u' ', Qt::SkipEmptyParts))
        ergebnis += wort.left(1).toUpper() + wort.mid(1);
    return ergebnis.replace(u"ä"_s, u"ae"_s).replace(u"ö"_s, u"oe"_s).replace(u"ü"_s, u"ue"_s).replace(u"ß"_s, u"ss"_s);
}

// Paints the plot of the model's rows at the widget's own size and scaling.
class Diagrammansicht final : public QWidget {
public:
    explicit Diagrammansicht(const MessreihenModell& modell, QWidget* parent)
        : QWidget(parent)
        , modell_(modell)
    {
        // Small enough for the window to fit beside the main window, or a
        // screen of 800 x 600.
        setMinimumSize(200, 140);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // Reached by Tab, a screen reader reads what it shows.
        setFocusPolicy(Qt::StrongFocus);
    }

    void Zeigen(messreihe::Messgroesse groesse, messreihe::Feldart art, const messreihe::Diagrammzusatz& zusatz)
    {
        groesse_ = groesse;
        art_ = art;
        zusatz_ = zusatz;
        setAccessibleDescription(messreihe::Diagramm_Beschreibung(modell_.Zeilen(), groesse_, art_, zusatz_));
        update();
    }

    messreihe::Messgroesse Groesse() const { return groesse_; }
    messreihe::Feldart Art() const { return art_; }
    const messreihe::Diagrammzusatz& Zusatz() const { return zusatz_; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const plattform::Fokusrahmen rahmen(*this);
        QPainter maler(this);
        messreihe::Diagramm_Zeichnen(maler, rect(), modell_.Zeilen(), groesse_, art_, zusatz_);
    }

private:
    const MessreihenModell& modell_;
    messreihe::Messgroesse groesse_ = messreihe::Messgroesse::Zuweisungen;
    messreihe::Feldart art_ = messreihe::Feldart::Zufaellig;
    messreihe::Diagrammzusatz zusatz_;
};

// Hands what the worker reports to the dialog's thread; the dialog outlives
// the worker, so the calls always find it.
class MessreiheDialog::Bote final : public messreihe::Rueckmeldung {
public:
    // Created on the worker's own stack, so there is one for each run and it is gone when the run
    // ends.
    explicit Bote(MessreiheDialog* dialog)
        : dialog_(dialog)
    {
    }

    void Zeile_Fertig(const messreihe::Zeile& zeile) override
    {
        // The row is copied into the call: it runs later, when the reference handed in may no
        // longer be valid.
        const auto ankommen = [d = dialog_, zeile] { d->Zeile_Angekommen(zeile); };
        // With the dialog as context, Qt runs the call in the dialog's event loop and drops it if
        // the dialog is destroyed first. Calls queued by the one worker keep their order.
        QMetaObject::invokeMethod(dialog_, ankommen, Qt::QueuedConnection);
    }

    void Fortschritt_Melden(const messreihe::Fortschritt& f) override
    {
        const auto ankommen = [d = dialog_, f] { d->Fortschritt_Angekommen(f); };
        QMetaObject::invokeMethod(dialog_, ankommen, Qt::QueuedConnection);
    }

private:
    MessreiheDialog* dialog_;
};

MessreiheDialog::MessreiheDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(u"DlgMessreihe"_s);
    plattform::Programmfenster_Einrichten(*this);
    setWindowTitle(u"Messreihe"_s);
    setModal(false);
    setSizeGripEnabled(true);

    modell_ = new MessreihenModell(this);
    const messreihe::Einstellungen vorgabe;
    auto* eingaben = new QFormLayout;
    Groessen_Anlegen(*eingaben, vorgabe);
    Auswahlen_Anlegen(*eingaben, vorgabe);
    Zahlen_Anlegen(*eingaben, vorgabe);
    QPushButton* schliessen = nullptr;
    QVBoxLayout* links = Links_Anlegen(eingaben, schliessen);
    QSplitter* rechts = Rechts_Anlegen();
    anordnung_ = new QBoxLayout(QBoxLayout::LeftToRight, this);
    anordnung_->addLayout(links, 0);
    anordnung_->addWidget(rechts, 1);
    resize(1180, 820);

    // Screen readers announce an input by its caption, without the
    // accelerator marker and the colon.
    for (QLabel* beschriftung : findChildren<QLabel*>())
        if (QWidget* feld = beschriftung->buddy())
            feld->setAccessibleName(QString(beschriftung->text()).remove(u'&').remove(u':'));

    // Its numbers read as the table's and the CSV's do, with the digits 0 to 9
    // and the decimal comma, whatever the user's locale would write.
    setLocale(QLocale(QLocale::German, QLocale::Germany));

    connect(starten_, &QPushButton::clicked, this, &MessreiheDialog::Starten);
    connect(abbrechen_, &QPushButton::clicked, this, &MessreiheDialog::Abbrechen);
    connect(speichern_, &QPushButton::clicked, this, &MessreiheDialog::Speichern);
    connect(schliessen, &QPushButton::clicked, this, &QDialog::close);
    connect(wert_, &QComboBox::currentIndexChanged, this, &MessreiheDialog::Diagramm_Aktualisieren);
    connect(bildfeld_, &QComboBox::currentIndexChanged, this, &MessreiheDialog::Diagramm_Aktualisieren);
    restzeitUhr_.setInterval(1000);
    connect(&restzeitUhr_, &QTimer::timeout, this, &MessreiheDialog::Restzeit_Zeigen);

    Zustand_Setzen(false);
    Diagramm_Aktualisieren();
}

MessreiheDialog::MessreiheDialog(versuch::Versuch& versuch, QWidget* parent)
    : MessreiheDialog(parent)
{
    versuch_ = &versuch;
    anmeldung_ = versuch.Ansicht_Anmelden(*this);
    Eigene_Zeigen(versuch.Verfahren());
}

// The sizes, on a row of their own.
void MessreiheDialog::Groessen_Anlegen(QFormLayout& eingaben, const messreihe::Einstellungen& vorgabe)
{
    groessen_ = new QLineEdit(this);
    groessen_->setObjectName(u"EdtGroessen"_s);
    QStringList groessen;
    for (const std::int32_t n : vorgabe.Groessen)
        groessen << QString::number(n);
    groessen_->setText(groessen.join(u", "_s));
    groessen_->setToolTip(u"Ganze Zahlen von 1 bis 100000000, durch Kommas getrennt"_s);
    // On a row of its own and as wide as the default list, so that the list
    // reads from its start.
    const QMargins innen = groessen_->textMargins();
    groessen_->setMinimumWidth(groessen_->fontMetrics().horizontalAdvance(groessen_->text() + u"  "_s) + innen.left()
                               + innen.right() + groessen_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) * 2 + 8);
    groessen_->setCursorPosition(0);
    auto* groessenLabel = new QLabel(u"&Größen:"_s, this);
    groessenLabel->setBuddy(groessen_);
    eingaben.addRow(groessenLabel);
    eingaben.addRow(groessen_);
}

// The kinds of field, the repetitions and the algorithms.
void MessreiheDialog::Auswahlen_Anlegen(QFormLayout& eingaben, const messreihe::Einstellungen& vorgabe)
{
    auto* felder = new QGroupBox(u"Felder"_s, this);
    // Two columns, so that the eight kinds leave the window within 800 x 600.
    auto* felderLayout = new QGridLayout(felder);
    for (const messreihe::Feldart art : messreihe::AlleFeldarten) {
        auto* box = new QCheckBox(Text(messreihe::Name(art)), felder);
        box->setObjectName(u"Chk"_s + Objektname(messreihe::Name(art)));
        box->setChecked(std::ranges::find(vorgabe.Feldarten, art) != vorgabe.Feldarten.end());
        const auto platz = static_cast<int>(feldarten_.size());
        felderLayout->addWidget(box, platz / 2, platz % 2);
        feldarten_.emplace_back(art, box);
    }
    felder->setAccessibleName(felder->title());
    eingaben.addRow(felder);

    wiederholungen_ = new QSpinBox(this);
    wiederholungen_->setObjectName(u"SpnWiederholungen"_s);
    wiederholungen_->setRange(1, 99);
    wiederholungen_->setValue(vorgabe.Wiederholungen);
    wiederholungen_->setToolTip(u"Läufe je Größe auf zufälligen Feldern, jeder mit einem neuen Feld; "
                                u"die Tabelle zeigt den Median"_s);
    eingaben.addRow(u"&Wiederholungen:"_s, wiederholungen_);

    auto* algorithmen = new QGroupBox(u"Algorithmen"_s, this);
    algorithmen->setObjectName(u"GrpAlgorithmen"_s);
    auto* algorithmenLayout = new QVBoxLayout(algorithmen);
    // The six, then the shipped examples, which the interpreter runs and which
    // a series takes only when asked.
    std::vector<messreihe::Reihenverfahren> verfahren(std::begin(messreihe::AlleAlgorithmen),
                                                      std::end(messreihe::AlleAlgorithmen));
    verfahren.insert(verfahren.end(), messreihe::Beispielverfahren().begin(), messreihe::Beispielverfahren().end());
    for (const messreihe::Reihenverfahren& a : verfahren) {
        auto* box = new QCheckBox(Text(messreihe::Name(a)), algorithmen);
        box->setObjectName(u"Chk"_s + Objektname(messreihe::Name(a)));
        box->setChecked(!a.Interpretiert());
        if (a.Interpretiert())
            box->setToolTip(u"Läuft im Interpreter der Notation: nur gezählt, die Zeiten sind die des Interpreters"_s);
        algorithmenLayout->addLayout(Algorithmuszeile(a, box, algorithmen, Objektname(messreihe::Name(a))));
        algorithmen_.emplace_back(a, box);
    }
    vorEigenen_ = vermutungen_.back().second;
    // The own algorithms after them, in the order they were made; their rows
    // come and go while the dialog is open.
    eigeneFlaeche_ = new QWidget(algorithmen);
    eigeneFlaeche_->setObjectName(u"BerEigene"_s);
    auto* eigeneLayout = new QVBoxLayout(eigeneFlaeche_);
    eigeneLayout->setContentsMargins(0, 0, 0, 0);
    algorithmenLayout->addWidget(eigeneFlaeche_);
    algorithmen->setAccessibleName(algorithmen->title());
    eingaben.addRow(algorithmen);
}

void MessreiheDialog::Zahlen_Anlegen(QFormLayout& eingaben, const messreihe::Einstellungen& vorgabe)
{
    startwert_ = new QSpinBox(this);
    startwert_->setObjectName(u"SpnStartwert"_s);
    startwert_->setRange(0, std::numeric_limits<int>::max());
    startwert_->setValue(static_cast<int>(vorgabe.Startwert));
    startwert_->setToolTip(u"Derselbe Startwert ergibt dieselben Felder und damit dieselben Zählungen"_s);
    eingaben.addRow(u"S&tartwert:"_s, startwert_);

    budget_ = new QDoubleSpinBox(this);
    budget_->setObjectName(u"SpnBudget"_s);
    budget_->setRange(0.1, 86'400);
    budget_->setDecimals(1);
    budget_->setSuffix(u" s"_s);
    budget_->setValue(vorgabe.BudgetSekunden);
    budget_->setToolTip(u"Eine Größe, deren geschätzte oder gemessene Zeit je Lauf dies übersteigt, "
                        u"wird mit allen größeren übersprungen"_s);
    eingaben.addRow(u"Zeit&budget je Lauf:"_s, budget_);
}

// The inputs with the buttons, the progress and the status, left.
QVBoxLayout* MessreiheDialog::Links_Anlegen(QFormLayout* eingaben, QPushButton*& schliessen)
{
    starten_ = new QPushButton(u"&Starten"_s, this);
    starten_->setObjectName(u"BtnStarten"_s);
    abbrechen_ = new QPushButton(u"Abbrechen"_s, this);
    abbrechen_->setObjectName(u"BtnAbbrechen"_s);
    speichern_ = new QPushButton(u"S&peichern…"_s, this);
    speichern_->setObjectName(u"BtnSpeichern"_s);
    schliessen = new QPushButton(u"Schließen"_s, this);
    schliessen->setObjectName(u"BtnSchliessen"_s);
    for (QPushButton* knopf : {starten_, abbrechen_, speichern_, schliessen})
        knopf->setAutoDefault(false);
    starten_->setDefault(true);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(starten_);
    knoepfe->addWidget(abbrechen_);
    auto* knoepfe2 = new QHBoxLayout;
    knoepfe2->addWidget(speichern_);
    knoepfe2->addWidget(schliessen);

    fortschritt_ = new QProgressBar(this);
    fortschritt_->setObjectName(u"PrgMessreihe"_s);
    fortschritt_->setRange(0, 1000);
    fortschritt_->setValue(0);
    fortschritt_->setFormat(u"%p %"_s);
    fortschritt_->setAccessibleName(u"Fortschritt der Messreihe"_s);
    restzeit_ = new QLabel(this);
    restzeit_->setObjectName(u"LblRestzeit"_s);
    status_ = new QLabel(u"Bereit."_s, this);
    status_->setObjectName(u"LblStatus"_s);
    status_->setWordWrap(true);

    // The inputs scroll where the window is too low for them; the buttons,
    // the progress and the status below them stay in view.
    auto* eingabeflaeche = new QWidget;
    auto* eingabeLayout = new QVBoxLayout(eingabeflaeche);
    eingabeLayout->setContentsMargins(0, 0, 0, 0);
    eingabeLayout->addLayout(eingaben);
    eingabeLayout->addStretch(1);
    auto* eingabebereich = new Eingabebereich(this);
    eingabebereich->setObjectName(u"BerEingaben"_s);
    eingabebereich->setFrameShape(QFrame::NoFrame);
    eingabebereich->setWidgetResizable(true);
    eingabebereich->setWidget(eingabeflaeche);
    eingabebereich->setMinimumWidth(160);
    // One above the other, the inputs take their share of the height, not
    // all they would like.
    eingabebereich->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);

    auto* links = new QVBoxLayout;
    links->addWidget(eingabebereich, 1);
    links->addLayout(knoepfe);
    links->addWidget(fortschritt_);
    links->addWidget(restzeit_);
    links->addWidget(status_);
    links->addLayout(knoepfe2);

    return links;
}

// The table and the plot, right, one above the other.
QSplitter* MessreiheDialog::Rechts_Anlegen()
{
    tabelle_ = new QTableView(this);
    tabelle_->setObjectName(u"TblMessreihe"_s);
    tabelle_->setModel(modell_);
    tabelle_->setAccessibleName(u"Messwerte"_s);
    tabelle_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabelle_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The arrow keys move between the cells; Tab goes on to the next control,
    // where a table would keep it.
    tabelle_->setTabKeyNavigation(false);
    tabelle_->verticalHeader()->setVisible(false);
    tabelle_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    wert_ = new QComboBox(this);
    wert_->setObjectName(u"CmbWert"_s);
    for (const messreihe::Messgroesse g : messreihe::AlleMessgroessen)
        wert_->addItem(Text(messreihe::Name(g)), static_cast<int>(g));
    bildfeld_ = new QComboBox(this);
    bildfeld_->setObjectName(u"CmbFeld"_s);
    for (const messreihe::Feldart art : messreihe::AlleFeldarten)
        bildfeld_->addItem(Text(messreihe::Name(art)), static_cast<int>(art));
    // The longest kind's name would set the window's least width; the list
    // that opens shows it whole.
    for (QComboBox* auswahl : {wert_, bildfeld_}) {
        auswahl->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        auswahl->setMinimumContentsLength(8);
        plattform::Auswahl_Hoerbar(*auswahl);
    }
    // Side by side where the window is wide, one above the other where not.
    auto* wahl = new QGridLayout;
    auto* wertLabel = new QLabel(u"We&rt im Diagramm:"_s, this);
    wertLabel->setBuddy(wert_);
    auto* feldLabel = new QLabel(u"F&eld im Diagramm:"_s, this);
    feldLabel->setBuddy(bildfeld_);
    wahl->addWidget(wertLabel, 0, 0);
    wahl->addWidget(wert_, 0, 1);
    wahl->addWidget(feldLabel, 1, 0);
    wahl->addWidget(bildfeld_, 1, 1);
    wahl->setColumnStretch(2, 1);
    Diagrammwahl_Anlegen(wahl);
    wert_->setAccessibleName(u"Wert im Diagramm"_s);
    bildfeld_->setAccessibleName(u"Feld im Diagramm"_s);

    diagramm_ = new Diagrammansicht(*modell_, this);
    diagramm_->setObjectName(u"Diagramm"_s);
    diagramm_->setAccessibleName(u"Diagramm"_s);
    auto* unten = new QWidget(this);
    auto* untenLayout = new QVBoxLayout(unten);
    untenLayout->setContentsMargins(0, 0, 0, 0);
    untenLayout->addLayout(wahl);
    untenLayout->addWidget(diagramm_, 1);

    auto* rechts = new QSplitter(Qt::Vertical, this);
    rechts->addWidget(tabelle_);
    rechts->addWidget(unten);
    Wachstum_Anlegen(rechts);
    rechts->setStretchFactor(0, 2);
    rechts->setStretchFactor(1, 3);

    return rechts;
}

// The worker reads abbruch_ and posts to this object, so it has to be finished before any member
// goes away. The mark comes before the join; otherwise closing would wait for the whole series.
MessreiheDialog::~MessreiheDialog()
{
    abbruch_.Setzen();
    if (arbeiter_.joinable())
        arbeiter_.join();
}

std::optional<messreihe::Einstellungen> MessreiheDialog::Einstellungen_Lesen()
{
    messreihe::Einstellungen e;
    const auto groessen = messreihe::Groessen_Lesen(groessen_->text().toStdString());
    if (!groessen) {
        plattform::MessageDlg(u"Die Größen sind ganze Zahlen, durch Kommas getrennt."_s,
                              plattform::Meldungsart::Fehler);
        groessen_->setFocus();
        return std::nullopt;
    }
    e.Groessen = *groessen;
    e.Feldarten.clear();
    for (const auto& [art, box] : feldarten_)
        if (box->isChecked())
            e.Feldarten.push_back(art);
    e.Algorithmen.clear();
    for (const auto& [a, box] : algorithmen_)
        if (box->isChecked())
            e.Algorithmen.push_back(a);
    for (const Eigenes& eigenes : eigene_) {
        if (!eigenes.box->isChecked())
            continue;
        // As on the command line: a text that does not translate stops the
        // series before anything runs.
        if (!eigenes.verfahren) {
            plattform::MessageDlg(eigenes.fehler, plattform::Meldungsart::Fehler);
            eigenes.box->setFocus();
            return std::nullopt;
        }
        e.Algorithmen.push_back(*eigenes.verfahren);
    }
    e.Wiederholungen = wiederholungen_->value();
    e.Startwert = static_cast<std::uint64_t>(startwert_->value());
    e.BudgetSekunden = budget_->value();
    if (const auto fehler = messreihe::Fehler(e)) {
        plattform::MessageDlg(Text(*fehler), plattform::Meldungsart::Fehler);
        return std::nullopt;
    }
    return e;
}

// Everything that can refuse the start comes before the table is emptied, so a refused start
// leaves the last results in place.
void MessreiheDialog::Starten()
{
    plattform::Fehlergrenze([this] {
        if (laeuft_)
            return;
        // Groessen_Lesen gives nothing for a text without a number, so the list holds at least one
        // size when the maximum is taken below. A largest size of 1,000,000 asks for 4,000,000
        // bytes.
        const auto einstellungen = Einstellungen_Lesen();
        if (!einstellungen)
            return;
        // The series sorts in one field of the largest size; asked here, a
        // field that memory cannot hold is refused before the table empties.
        plattform::Speicher_Pruefen(static_cast<std::uint64_t>(std::ranges::max(einstellungen->Groessen))
                                    * sizeof(std::int32_t));
        // An earlier thread must be gone before the mark it reads is cleared and the rows are
        // reset.
        if (arbeiter_.joinable())
            arbeiter_.join();
        modell_->Leeren();
        // Without an estimate Restzeit_Zeigen says that it is still being worked out, instead of
        // counting down the one from the last run.
        rest_.reset();
        // A cancelled run leaves the mark set. It must be cleared before the thread starts, or the
        // new series would end at once.
        abbruch_.Loeschen();
        // Has to precede Restzeit_Zeigen, which shows nothing while laeuft_ is false.
        Zustand_Setzen(true);
        fortschritt_->setValue(0);
        Status_Setzen(u"Messreihe läuft …"_s);
        Restzeit_Zeigen();
        dauer_.start();
        Diagramm_Aktualisieren();
        // The settings are captured by value, so the worker never reads a widget.
        arbeiter_ = std::jthread([this, e = *einstellungen] {
            Bote bote(this);
            QString fehler;
            // An exception that leaves a thread's function ends the program, so failures become
            // text for Beendet. std::bad_alloc derives from std::exception and must be caught
            // first to get its own sentence.
            try {
                messreihe::Messen(e, &bote, abbruch_);
            } catch (const std::bad_alloc&) {
                fehler = u"Der Arbeitsspeicher reicht für das größte Feld nicht aus."_s;
            } catch (const std::exception& ex) {
                fehler = QString::fromUtf8(ex.what());
            }
            // Read as soon as the series has returned: a cancel pressed after this point no longer
            // changes what Beendet reports.
            const bool abgebrochen = abbruch_.Gesetzt();
            // Queued behind all rows and reports of this thread, so the table is complete when
            // Beendet runs.
            QMetaObject::invokeMethod(
                this, [this, abgebrochen, fehler] { Beendet(abgebrochen, fehler); }, Qt::QueuedConnection);
        });
    });
}

// Only asks the worker to stop and returns at once; laeuft_ stays true until Beendet arrives. When
// nothing runs it does nothing, so closeEvent can call it in either state.
void MessreiheDialog::Abbrechen()
{
    if (!laeuft_)
        return;
    abbruch_.Setzen();
    // One press is enough. Zustand_Setzen enables the button again at the next start.
    abbrechen_->setEnabled(false);
    Status_Setzen(u"Messreihe wird abgebrochen …"_s);
}

// Rows are taken even after a cancel, because those finished before the worker noticed it still
// belong to the result.
void MessreiheDialog::Zeile_Angekommen(const messreihe::Zeile& zeile)
{
    modell_->Anhaengen(zeile);
    // The header sizes its sections to their contents only at its next
    // layout, which no row that arrives brings about.
    tabelle_->resizeColumnsToContents();
    // Keeps the newest row in view while the series grows.
    tabelle_->scrollToBottom();
    Diagramm_Aktualisieren();
}

// The estimate and the clock started with it belong together: Restzeit_Zeigen subtracts the time
// since this report from rest_.
void MessreiheDialog::Fortschritt_Angekommen(const messreihe::Fortschritt& f)
{
    if (!laeuft_)
        return;
    fortschritt_->setValue(static_cast<int>(f.Anteil * 1000));
    rest_ = f.RestSekunden;
    seitFortschritt_.start();
    Restzeit_Zeigen();
}

// Called for each report and once a second by the timer, so the figure keeps falling between
// reports.
void MessreiheDialog::Restzeit_Zeigen()
{
    if (!laeuft_) {
        restzeit_->clear();
        return;
    }
    if (!rest_) {
        restzeit_->setText(u"Restzeit: wird geschätzt"_s);
        return;
    }
    // An estimate of 12 s that is 5,000 ms old shows as 7 s. Once it is older than 12 s the
    // difference turns negative and is held at 0.
    const double bisher = static_cast<double>(seitFortschritt_.elapsed()) / 1000;
    restzeit_->setText(Zusammengehalten(u"Restzeit: "_s + Text(messreihe::Dauer(std::max(0.0, *rest_ - bisher)))));
}

void MessreiheDialog::Beendet(bool abgebrochen, const QString& fehler)
{
    if (arbeiter_.joinable())
        arbeiter_.join();
    Zustand_Setzen(false);
    tabelle_->resizeColumnsToContents();
    const auto zeilen = modell_->rowCount();
    const QString anzahl = zeilen == 1 ? u"1 Zeile"_s : QString::number(zeilen) + u" Zeilen"_s;
    if (!fehler.isEmpty()) {
        Status_Setzen(u"Messreihe mit Fehler beendet: "_s + fehler);
        plattform::MessageDlg(fehler, plattform::Meldungsart::Fehler);
    } else if (abgebrochen) {
        Status_Setzen(u"Messreihe abgebrochen; "_s + anzahl + u" bleiben."_s);
    } else {
        fortschritt_->setValue(fortschritt_->maximum());
        Status_Setzen(u"Messreihe beendet: "_s + anzahl + u" in "_s
                      + Text(messreihe::Dauer(static_cast<double>(dauer_.elapsed()) / 1000)).remove(u"etwa "_s) + u'.'
                      + Fehler_Im_Lauf(modell_->Zeilen()));
    }
    Restzeit_Zeigen();
    // Focus on the table tells a screen reader the outcome, which the table
    // carries as its description, and lets it read the rows at once.
    tabelle_->setAccessibleDescription(status_->text());
    if (isActiveWindow())
        tabelle_->setFocus(Qt::OtherFocusReason);
}

void MessreiheDialog::Zustand_Setzen(bool laeuft)
{
    laeuft_ = laeuft;
    starten_->setEnabled(!laeuft);
    abbrechen_->setEnabled(laeuft);
    speichern_->setEnabled(!laeuft && modell_->rowCount() > 0);
    for (QWidget* eingabe : std::initializer_list<QWidget*>{groessen_, wiederholungen_, startwert_, budget_})
        eingabe->setEnabled(!laeuft);
    for (const auto& [art, box] : feldarten_)
        box->setEnabled(!laeuft);
    for (const auto& [a, box] : algorithmen_)
        box->setEnabled(!laeuft);
    for (const Eigenes& eigenes : eigene_)
        eigenes.box->setEnabled(!laeuft);
    Theorie_Sperren(laeuft);
    if (laeuft) {
        restzeitUhr_.start();
        abbrechen_->setFocus(Qt::OtherFocusReason);
    } else {
        restzeitUhr_.stop();
    }
}

void MessreiheDialog::Status_Setzen(const QString& text)
{
    status_->setText(Zusammengehalten(text));
    // The focus is elsewhere when the status changes, so screen readers are told of the new text
    // explicitly.
    QAccessibleEvent ereignis(status_, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&ereignis);
}

void MessreiheDialog::Diagramm_Aktualisieren()
{
    diagramm_->Zeigen(static_cast<messreihe::Messgroesse>(wert_->currentData().toInt()),
                      static_cast<messreihe::Feldart>(bildfeld_->currentData().toInt()), Zusatz());
    Theorie_Sperren(laeuft_);
}

void MessreiheDialog::Speichern()
{
    plattform::Fehlergrenze([this] {
        QFileDialog dateiwahl(this, u"Messreihe speichern"_s);
        dateiwahl.setObjectName(u"DlgSpeichern"_s);
        dateiwahl.setOption(QFileDialog::DontUseNativeDialog);
        // Saving writes two files; the question that names both comes after.
        dateiwahl.setOption(QFileDialog::DontConfirmOverwrite);
        dateiwahl.setAcceptMode(QFileDialog::AcceptSave);
        dateiwahl.setNameFilter(u"CSV-Dateien (*.csv)"_s);
        dateiwahl.setDefaultSuffix(u"csv"_s);
        dateiwahl.selectFile(u"messreihe.csv"_s);
        dateiwahl.setLabelText(QFileDialog::Accept, u"Speichern"_s);
        if (plattform::Dialog_Ausfuehren(dateiwahl) != QDialog::Accepted || dateiwahl.selectedFiles().isEmpty())
            return;
        Speichern_Unter(dateiwahl.selectedFiles().constFirst());
    });
}

bool MessreiheDialog::Speichern_Unter(const QString& csvPfad)
{
    const QFileInfo info(csvPfad);
    const QString pngPfad = info.dir().filePath(info.completeBaseName() + u".png"_s);
    const std::filesystem::path csvZiel = plattform::Pfad_Aus(csvPfad);
    const std::filesystem::path pngZiel = plattform::Pfad_Aus(pngPfad);
    const auto fehler = [](const QString& grund) {
        plattform::MessageDlg(u"Die Messreihe konnte nicht gespeichert werden:\n"_s + grund,
                              plattform::Meldungsart::Fehler);
        return false;
    };
    // A name that already ends in ".png" would put both into one file.
    if (plattform::Dieselbe_Datei(csvZiel, pngZiel))
        return fehler(messreihe::Meldung_Dieselbe_Datei());
    QStringList vorhanden;
    for (const auto& [pfad, ziel] : {std::pair{&csvPfad, &csvZiel}, std::pair{&pngPfad, &pngZiel}})
        if (plattform::Vorhanden(*ziel))
            vorhanden << u"„"_s + QFileInfo(*pfad).fileName() + u"“"_s;
    if (!vorhanden.isEmpty()
        && !plattform::Frage(
            vorhanden.join(u" und "_s)
            + (vorhanden.size() == 1 ? u" gibt es schon. Ersetzen?"_s : u" gibt es schon. Beide ersetzen?"_s)))
        return false;

    const std::string csv = messreihe::Csv(modell_->Zeilen());
    const QImage bild = messreihe::Diagramm_Bild(modell_->Zeilen(), diagramm_->Groesse(), diagramm_->Art(), Bildgroesse,
                                                 std::max<qreal>(1, devicePixelRatioF()), diagramm_->Zusatz());
    QByteArray png;
    QBuffer puffer(&png);
    if (!puffer.open(QIODevice::WriteOnly) || !bild.save(&puffer, "PNG"))
        throw std::bad_alloc();
    try {
        // Both are written in full before either appears.
        plattform::Ausgabedatei csvDatei(csvZiel);
        plattform::Ausgabedatei pngDatei(pngZiel);
        csvDatei.Schreiben(csv);
        pngDatei.Schreiben(std::string_view(png.constData(), static_cast<std::size_t>(png.size())));
        csvDatei.Festschreiben();
        pngDatei.Festschreiben();
    } catch (const plattform::Ausgabefehler& f) {
        return fehler(f.Meldung());
    }
    Status_Setzen(u"Gespeichert: "_s + info.fileName() + u" und "_s + QFileInfo(pngPfad).fileName() + u'.');
    return true;
}

void MessreiheDialog::resizeEvent(QResizeEvent* ereignis)
{
    const auto richtung =
        ereignis->size().width() < Nebeneinander_Ab ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
    // Acts only when the width crosses the limit: 719 puts the inputs on top, 720 beside the
    // table. Other resizes leave the layout alone.
    if (anordnung_->direction() != richtung) {
        anordnung_->setDirection(richtung);
        // Stacked, the inputs and the results share the height 2 to 3. Side by side, the inputs
        // keep their own width and the results take the rest.
        anordnung_->setStretch(0, richtung == QBoxLayout::TopToBottom ? 2 : 0);
        anordnung_->setStretch(1, richtung == QBoxLayout::TopToBottom ? 3 : 1);
    }
    QDialog::resizeEvent(ereignis);
}

void MessreiheDialog::closeEvent(QCloseEvent* ereignis)
{
    // Closing ends the series and the window at once; the rows done are
    // there when it opens again. Escape, through reject(), only cancels.
    Abbrechen();
    // Calls the base class directly, because this class's reject() would return without hiding the
    // window while the series is still stopping.
    QDialog::reject();
    ereignis->accept();
}

// During a run Escape only cancels, and pressing it again before Beendet has arrived changes
// nothing more. Once the dialog is idle, it closes the window.
void MessreiheDialog::reject()
{
    if (laeuft_) {
        Abbrechen();
        return;
    }
    QDialog::reject();
}

} // namespace messreihe
