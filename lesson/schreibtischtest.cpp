/*
 * Has a table filled with the state of an array after each step of a recorded run, and judges it.
 * Beginnen clears the last run and builds the table, with the given array in row 0. Pruefen marks
 * the rows from the top and, once they are done, opens two counting questions; Loesung_Zeigen
 * fills in what differs instead. Both ways end in Beenden, which locks the table and emits
 * Beendet. laeuft_ tells whether a run is open, and fuellend_ keeps the program's own changes to
 * cells from being taken for the user's.
 */
#include "lesson/schreibtischtest.h"

#include "ui_schreibtischtest.h"

#include "platform/dialoge.h"
#include "platform/fehler.h"
#include "platform/nebenfenster.h"
#include "platform/zahlen.h"
#include "platform/zwischenablage.h"
#include "testfield/felddatei.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QValidator>

#include <functional>
#include <utility>

using namespace Qt::StringLiterals;

namespace vorfuehrung {

namespace {

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

// Marks that a colour alone would not carry: the row header and the cell's
// description say them too.
const QColor Gruen(0xd4, 0xee, 0xd4);
const QColor Rot(0xf6, 0xc8, 0xc8);
const QColor Gelb(0xf6, 0xec, 0xc0);

// A cell takes a whole number in the 32-bit range, typed in decimal.
class Ganzzahlpruefer final : public QValidator {
public:
    using QValidator::QValidator;

    // Invalid refuses the keystroke, while Intermediate lets a lone sign or an emptied cell stand
    // during typing. Digits that Zahl_Lesen turns down are refused as they are typed.
    State validate(QString& text, int&) const override
    {
        static const QRegularExpression muster(u"^[+-]?[0-9]*$"_s);
        if (!muster.match(text).hasMatch())
            return Invalid;
        if (text.isEmpty() || text == u"-"_s || text == u"+"_s)
            return Intermediate;
        return plattform::Zahl_Lesen(text.toStdString()) ? Acceptable : Invalid;
    }
};

bool Ist_Eingabetaste(const QKeyEvent& taste)
{
    return (taste.key() == Qt::Key_Return || taste.key() == Qt::Key_Enter)
        && (taste.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// The editor of a cell: Enter and Tab move on to the next cell, as a sheet
// of paper is filled, and a pasted row fills the row.
class Zellendelegat final : public QStyledItemDelegate {
public:
    // weiter gets true for forward and false for back. einfuegen returns whether it took the
    // clipboard; if not, the paste stays with the open edit.
    Zellendelegat(QObject* parent, std::function<void(bool vor)> weiter, std::function<bool()> einfuegen)
        : QStyledItemDelegate(parent)
        , weiter_(std::move(weiter))
        , einfuegen_(std::move(einfuegen))
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* edit = new QLineEdit(parent);
        // The edit owns its validator, so both go when the view deletes the editor.
        edit->setValidator(new Ganzzahlpruefer(edit));
        edit->setFrame(false);
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return edit;
    }

    // A number is kept as the program writes it; what is no number yet
    // ("-") leaves the cell empty.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        // The cast relies on createEditor, which makes nothing but a QLineEdit.
        const auto* edit = static_cast<QLineEdit*>(editor);
        const auto wert = plattform::Zahl_Lesen(edit->text().toStdString());
        model->setData(index, wert ? plattform::IntToStr(*wert) : QString(), Qt::EditRole);
    }

protected:
    bool eventFilter(QObject* objekt, QEvent* event) override
    {
        auto* edit = qobject_cast<QLineEdit*>(objekt);
        if (!edit || event->type() != QEvent::KeyPress)
            return QStyledItemDelegate::eventFilter(objekt, event);
        const auto* taste = static_cast<QKeyEvent*>(event);
        const bool tab = taste->key() == Qt::Key_Tab && taste->modifiers() == Qt::NoModifier;
        // Shift and Tab arrive as a key of their own, so no modifier is asked for.
        const bool zurueck = taste->key() == Qt::Key_Backtab;
        if (Ist_Eingabetaste(*taste) || tab || zurueck) {
            // The number is stored and the editor closed before weiter_ changes the current cell.
            // NoHint keeps the view from moving on as well, which would skip a cell.
            Q_EMIT commitData(edit);
            Q_EMIT closeEditor(edit, NoHint);
            weiter_(!zurueck);
            return true;
        }
        if (taste->matches(QKeySequence::Paste) && einfuegen_()) {
            // The pasted numbers are in the table already. Closing without a commit keeps the
            // edit's old text from being written over them.
            Q_EMIT closeEditor(edit, RevertModelCache);
            return true;
        }
        return QStyledItemDelegate::eventFilter(objekt, event);
    }

private:
    std::function<void(bool)> weiter_;
    std::function<bool()> einfuegen_;
};

constexpr int Frageindex(sortierung::Zaehlfrage frage)
{
    return static_cast<int>(frage);
}

} // namespace

// An error, such as a clipboard that holds no numbers, ends the handler and
// shows the program's error box; nothing crosses Qt's event dispatch.
template <typename Handler>
void Schreibtischtest::Abgesichert(Handler&& handler)
{
    // An empty optional means the handler ran to its end; otherwise it holds the text to show.
    if (const std::optional<QString> fehler = plattform::Fehler_Von(std::forward<Handler>(handler)))
        plattform::Fehlerbox(*fehler);
}

Schreibtischtest::Schreibtischtest(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , ui(std::make_unique<Ui::Schreibtischtest>())
{
    ui->setupUi(this);
    plattform::Programmfenster_Einrichten(*this);
    QTableWidget* tabelle = ui->TblSchreibtisch;
    // The view does not own its delegate, so the window is given as the parent.
    tabelle->setItemDelegate(new Zellendelegat(
        this, [this](bool vor) { Weiter(vor); },
        [this] {
            // Stays false if Einfuegen throws; after the error box the paste then goes to the
            // edit.
            bool genommen = false;
            Abgesichert([&] { genommen = Einfuegen(false); });
            return genommen;
        }));
    tabelle->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                             | QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    tabelle->setSelectionMode(QAbstractItemView::SingleSelection);
    tabelle->setSelectionBehavior(QAbstractItemView::SelectItems);
    tabelle->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Columns share the table's width but do not shrink below half the width of the longest 32-bit
    // value.
    tabelle->horizontalHeader()->setMinimumSectionSize(fontMetrics().horizontalAdvance(u"-2147483648"_s) / 2);
    tabelle->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    // Catches the keys while no cell is open; an open cell's edit is watched by the delegate.
    tabelle->installEventFilter(this);
    tabelle->setAccessibleName(u"Zeilen"_s);

    // Nine digits at most, so 999999999 is the largest answer. Empty text passes too and reaches
    // the handler on Return, which is why Zaehlen checks for it.
    for (auto* edit : {ui->EdtAntwortVertauschungen, ui->EdtAntwortVergleiche})
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]{0,9}"_s), edit));
    // The & only marks the Alt letter and has no place in a name that is read out.
    for (QPushButton* knopf : {ui->BtnTabellePruefen, ui->BtnLoesungZeigen})
        knopf->setAccessibleName(QString(knopf->text()).remove(u'&'));

    connect(ui->BtnTabellePruefen, &QPushButton::clicked, this, [this] { Abgesichert([this] { Pruefen(); }); });
    connect(ui->BtnLoesungZeigen, &QPushButton::clicked, this, [this] { Abgesichert([this] { Loesung_Zeigen(); }); });
    connect(ui->EdtAntwortVertauschungen, &QLineEdit::returnPressed, this,
            [this] { Abgesichert([this] { Zaehlen(sortierung::Zaehlfrage::Vertauschungen); }); });
    connect(ui->EdtAntwortVergleiche, &QLineEdit::returnPressed, this,
            [this] { Abgesichert([this] { Zaehlen(sortierung::Zaehlfrage::Vergleiche); }); });
    // Comes for changes by the program too, which is what fuellend_ is for.
    connect(tabelle, &QTableWidget::itemChanged, this, &Schreibtischtest::Zelle_Geaendert);

    ui->WgtZaehlfragen->hide();
    ui->BtnTabellePruefen->setEnabled(false);
    ui->BtnLoesungZeigen->setEnabled(false);
}

Schreibtischtest::~Schreibtischtest() = default;

void Schreibtischtest::Beginnen(const ablauf::Aufzeichnung& aufzeichnung, const QString& verfahren)
{
    setWindowTitle(u"Schreibtischtest – "_s + verfahren);
    // The old run goes before the new one is examined. If that cannot be checked, test_ stays
    // empty and laeuft_ false, so Pruefen, Loesung_Zeigen and Zaehlen return at once.
    test_.reset();
    laeuft_ = false;
    erledigt_[0] = erledigt_[1] = false;
    ui->LblErgebnis->clear();
    ui->WgtZaehlfragen->hide();
    for (const auto frage : {sortierung::Zaehlfrage::Vertauschungen, sortierung::Zaehlfrage::Vergleiche}) {
        Antwortfeld(frage).clear();
        Antwortfeld(frage).setReadOnly(false);
        Rueckmeldung(frage).clear();
    }
    // A value here is the reason why the run cannot be checked. It is shown in place of a task,
    // with the table emptied so that nothing of the last run stays.
    if (const auto grund = sortierung::Nicht_Pruefbar(aufzeichnung, verfahren.toStdString())) {
        ui->LblAufgabe->clear();
        ui->TblSchreibtisch->clear();
        ui->TblSchreibtisch->setRowCount(0);
        ui->TblSchreibtisch->setColumnCount(0);
        ui->TblSchreibtisch->setEnabled(false);
        ui->BtnTabellePruefen->setEnabled(false);
        ui->BtnLoesungZeigen->setEnabled(false);
        Melden(*ui->LblDiagnose, Text(*grund));
        return;
    }
    // Must come before Tabelle_Fuellen, which reads the run from test_.
    test_.emplace(sortierung::Spur_Aus(aufzeichnung, verfahren.toStdString()));
    laeuft_ = true;
    ui->LblAufgabe->setText(u"Tragen Sie ein, wie das Feld nach jeder Schrittmeldung von "_s + verfahren
                            + u" aussieht, eine Zeile je Schritt. „Prüfen“ sieht die Zeilen von oben durch."_s);
    ui->TblSchreibtisch->setEnabled(true);
    ui->BtnTabellePruefen->setEnabled(true);
    ui->BtnLoesungZeigen->setEnabled(true);
    Tabelle_Fuellen();
    ui->LblDiagnose->clear();
    // Row 0 is given, so the first cell to fill in is in row 1.
    ui->TblSchreibtisch->setCurrentCell(1, 0);
    ui->TblSchreibtisch->setFocus(Qt::OtherFocusReason);
}

void Schreibtischtest::Tabelle_Fuellen()
{
    const sortierung::Spur& spur = test_->Lauf();
    QTableWidget* tabelle = ui->TblSchreibtisch;
    const int spalten = static_cast<int>(spur.Anfang.size());
    // One row more than there are steps, for the given array. Five values and eight steps make
    // five columns and nine rows, and row z holds Schritte[z - 1].
    const int zeilen = static_cast<int>(spur.Schritte.size()) + 1;
    fuellend_ = true;
    tabelle->clear();
    tabelle->setColumnCount(spalten);
    tabelle->setRowCount(zeilen);
    QStringList kopf;
    for (int i = 0; i < spalten; ++i)
        kopf << u"Feld["_s + QString::number(i) + u']';
    tabelle->setHorizontalHeaderLabels(kopf);
    QStringList schritte;
    for (int z = 0; z < zeilen; ++z)
        schritte << u"Schritt "_s + QString::number(z + 1);
    tabelle->setVerticalHeaderLabels(schritte);
    for (int z = 0; z < zeilen; ++z) {
        for (int i = 0; i < spalten; ++i) {
            auto* zelle = new QTableWidgetItem(z == 0 ? plattform::IntToStr(spur.Anfang[static_cast<std::size_t>(i)])
                                                      : QString());
            zelle->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The field as given is no task: read-only, and set apart.
            if (z == 0) {
                zelle->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                zelle->setBackground(palette().brush(QPalette::Window));
            }
            // The table takes ownership of the item.
            tabelle->setItem(z, i, zelle);
        }
    }
    fuellend_ = false;
}

// The result leaves out row 0, so its entry 0 is table row 1. A cell that is empty or holds no
// number becomes an empty optional and keeps its place in the row.
std::vector<sortierung::Schreibtisch::Eingabe> Schreibtischtest::Eingaben() const
{
    const QTableWidget* tabelle = ui->TblSchreibtisch;
    std::vector<sortierung::Schreibtisch::Eingabe> zeilen;
    for (int z = 1; z < tabelle->rowCount(); ++z) {
        auto& zeile = zeilen.emplace_back();
        for (int i = 0; i < tabelle->columnCount(); ++i) {
            const QTableWidgetItem* zelle = tabelle->item(z, i);
            zeile.push_back(zelle ? plattform::Zahl_Lesen(zelle->text().toStdString()) : std::nullopt);
        }
    }
    return zeilen;
}

void Schreibtischtest::Pruefen()
{
    if (!laeuft_)
        return;
    using Halt = sortierung::Schreibtisch::Halt;
    // Richtige counts the right rows from the top. With 3, rows 1 to 3 are marked and row 4 is
    // where the check stopped.
    const auto pruefung = test_->Pruefen(Eingaben());
    for (std::size_t k = 0; k < pruefung.Richtige; ++k)
        Zeile_Markieren(static_cast<int>(k) + 1, Marke::Richtig);
    const int zeile = static_cast<int>(pruefung.Richtige) + 1;
    QTableWidget* tabelle = ui->TblSchreibtisch;
    if (pruefung.Grund == Halt::Falsch) {
        // Clears the marks of an earlier check first, so that only the places named now turn red.
        // It also rewrites the row header, so the ✗ has to be set after it.
        Zeile_Markieren(zeile, Marke::Keine);
        tabelle->verticalHeaderItem(zeile)->setText(Text(sortierung::Schrittname(pruefung.Richtige)) + u" ✗"_s);
        for (const std::size_t i : pruefung.Stellen)
            Zelle_Markieren(*tabelle->item(zeile, static_cast<int>(i)), Marke::Falsch);
    }
    ui->LblErgebnis->setText(Text(test_->Ergebnis()));
    Melden(*ui->LblDiagnose, Text(pruefung.Text));
    // With all rows right, zeile lies past the last row, so this returns before a cell is chosen.
    // laeuft_ stays true: the run ends only with the counts, the solution or the window's closing.
    if (pruefung.Grund == Halt::Fertig) {
        ui->BtnTabellePruefen->setEnabled(false);
        ui->WgtZaehlfragen->show();
        ui->EdtAntwortVertauschungen->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The cursor goes to the first wrong cell, or to the row's start if no place is named.
    const int spalte = pruefung.Stellen.empty() ? 0 : static_cast<int>(pruefung.Stellen.front());
    tabelle->setCurrentCell(zeile, spalte);
    tabelle->setFocus(Qt::OtherFocusReason);
}

// zeile is the table row and must be at least 1, because zeile - 1 is the index of the step. The
// function leaves fuellend_ false whatever it was before, so call it outside a stretch that still
// needs the flag.
void Schreibtischtest::Zeile_Markieren(int zeile, Marke marke)
{
    QTableWidget* tabelle = ui->TblSchreibtisch;
    fuellend_ = true;
    for (int i = 0; i < tabelle->columnCount(); ++i)
        Zelle_Markieren(*tabelle->item(zeile, i), marke);
    QString kopf = Text(sortierung::Schrittname(static_cast<std::size_t>(zeile - 1)));
    if (marke == Marke::Richtig)
        kopf += u" ✓"_s;
    tabelle->verticalHeaderItem(zeile)->setText(kopf);
    fuellend_ = false;
}

void Schreibtischtest::Zelle_Markieren(QTableWidgetItem& zelle, Marke marke)
{
    // Saved and put back, not simply cleared, so that marking one cell does not end the protection
    // of a caller that is filling a whole row.
    const bool vorher = std::exchange(fuellend_, true);
    // Begins with the table's plain font each time, so bold, underline or italics of an earlier
    // mark do not stay.
    QFont schrift = ui->TblSchreibtisch->font();
    switch (marke) {
    case Marke::Keine:
        // An empty value removes the role, and the cell takes the table's own colours again.
        zelle.setData(Qt::BackgroundRole, {});
        zelle.setData(Qt::ForegroundRole, {});
        zelle.setData(Qt::AccessibleDescriptionRole, {});
        break;
    case Marke::Richtig:
        zelle.setBackground(Gruen);
        zelle.setForeground(Qt::black);
        zelle.setData(Qt::AccessibleDescriptionRole, u"richtig"_s);
        // Without the editable flag the cell is locked. Weiter and Einfuegen skip it, and
        // Loesung_Zeigen knows a finished row by it.
        zelle.setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        break;
    case Marke::Falsch:
        zelle.setBackground(Rot);
        zelle.setForeground(Qt::black);
        schrift.setBold(true);
        schrift.setUnderline(true);
        zelle.setData(Qt::AccessibleDescriptionRole, u"stimmt nicht"_s);
        break;
    case Marke::Loesung:
        zelle.setBackground(Gelb);
        zelle.setForeground(Qt::black);
        schrift.setItalic(true);
        zelle.setData(Qt::AccessibleDescriptionRole, u"Lösung"_s);
        zelle.setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        break;
    }
    zelle.setFont(schrift);
    fuellend_ = vorher;
}

// A changed cell is no longer the one that was judged wrong.
void Schreibtischtest::Zelle_Geaendert(QTableWidgetItem* zelle)
{
    // The description doubles as the memory of a mark: it is empty on a cell that carries none,
    // and then there is nothing to clear. The mark's own removal changes the cell again, but under
    // fuellend_, so it does not come back here.
    if (fuellend_ || !zelle || !laeuft_ || zelle->data(Qt::AccessibleDescriptionRole).toString().isEmpty())
        return;
    Zelle_Markieren(*zelle, Marke::Keine);
}

void Schreibtischtest::Loesung_Zeigen()
{
    if (!laeuft_)
        return;
    const sortierung::Spur& spur = test_->Lauf();
    QTableWidget* tabelle = ui->TblSchreibtisch;
    // Read before the loop writes the solution into the cells, so the comparison is with what was
    // entered.
    const auto eingaben = Eingaben();
    for (int z = 1; z < tabelle->rowCount(); ++z) {
        const auto& richtig = spur.Schritte[static_cast<std::size_t>(z - 1)].Feld;
        // A row checked right stays as it is.
        if (!(tabelle->item(z, 0)->flags() & Qt::ItemIsEditable))
            continue;
        const auto& eingabe = eingaben[static_cast<std::size_t>(z - 1)];
        bool stimmt = true;
        fuellend_ = true;
        for (int i = 0; i < tabelle->columnCount(); ++i) {
            const std::int32_t wert = richtig[static_cast<std::size_t>(i)];
            QTableWidgetItem& zelle = *tabelle->item(z, i);
            // An empty entry equals no number and so gets the solution. Entered 3, nothing, 5
            // against 3, 4, 5, the outer cells turn green and the middle one yellow.
            if (eingabe[static_cast<std::size_t>(i)] == wert) {
                Zelle_Markieren(zelle, Marke::Richtig);
                continue;
            }
            stimmt = false;
            zelle.setText(plattform::IntToStr(wert));
            Zelle_Markieren(zelle, Marke::Loesung);
        }
        // Cleared before the row is finished, since Zeile_Markieren sets and clears the flag
        // itself.
        fuellend_ = false;
        // A row that is right throughout gets its ✓. Any other gets its plain name back, which
        // removes the ✗ of an earlier check.
        if (stimmt)
            Zeile_Markieren(z, Marke::Richtig);
        else
            tabelle->verticalHeaderItem(z)->setText(Text(sortierung::Schrittname(static_cast<std::size_t>(z - 1))));
    }
    ui->WgtZaehlfragen->show();
    for (const auto frage : {sortierung::Zaehlfrage::Vertauschungen, sortierung::Zaehlfrage::Vergleiche}) {
        // A question already settled keeps the user's own answer.
        if (erledigt_[Frageindex(frage)])
            continue;
        Antwortfeld(frage).setText(QString::number(test_->Richtige_Zahl(frage)));
        Antwortfeld(frage).setReadOnly(true);
        Rueckmeldung(frage).setText(Text(test_->Loesung(frage)));
    }
    Melden(*ui->LblDiagnose, u"Die Lösung steht in der Tabelle, gelb, wo sie von Ihren Zeilen abweicht."_s);
    // Comes last, because it locks the cells and tells the listeners that the run is over.
    Beenden();
}

void Schreibtischtest::Zaehlen(sortierung::Zaehlfrage frage)
{
    QLineEdit& feld = Antwortfeld(frage);
    // Asks for test_ and not laeuft_: an answer needs the run's data.
    if (!test_ || erledigt_[Frageindex(frage)] || feld.text().isEmpty())
        return;
    const auto antwort = test_->Antworten(frage, feld.text().toLongLong());
    Melden(Rueckmeldung(frage), Text(antwort.Text));
    if (!antwort.Abgeschlossen) {
        // The question stays open, and with the text selected the next digit typed replaces the
        // old answer.
        feld.selectAll();
        return;
    }
    erledigt_[Frageindex(frage)] = true;
    feld.setReadOnly(true);
    // Moves to the question still open, so the two can be answered in either order. Index 0 stands
    // for Vertauschungen here and 1 for Vergleiche, which the values that Frageindex casts have to
    // match.
    if (!erledigt_[0]) {
        ui->EdtAntwortVertauschungen->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!erledigt_[1]) {
        ui->EdtAntwortVergleiche->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Rows and counts are done: the lesson window may show the run again.
    Beenden();
}

void Schreibtischtest::Beenden()
{
    // The solution, the last count and hiding the window all lead here, and the check lets Beendet
    // out once for a run. laeuft_ falls before the signal, so a listener that hides the window
    // does not start this again.
    if (!laeuft_)
        return;
    laeuft_ = false;
    ui->BtnTabellePruefen->setEnabled(false);
    ui->BtnLoesungZeigen->setEnabled(false);
    QTableWidget* tabelle = ui->TblSchreibtisch;
    // Changed flags are reported as changed cells too.
    fuellend_ = true;
    for (int z = 1; z < tabelle->rowCount(); ++z)
        for (int i = 0; i < tabelle->columnCount(); ++i)
            tabelle->item(z, i)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    fuellend_ = false;
    Q_EMIT Beendet();
}

void Schreibtischtest::Weiter(bool vor)
{
    QTableWidget* tabelle = ui->TblSchreibtisch;
    const int spalten = tabelle->columnCount();
    const int zellen = tabelle->rowCount() * spalten;
    // Cells are numbered row by row: with five columns, row 1 column 4 is 9, and the next, 10, is
    // row 2 column 0. Without a current cell -1 lets a forward search begin at 0 and ends a
    // backward one at once.
    const int jetzt = tabelle->currentRow() < 0 ? -1 : tabelle->currentRow() * spalten + tabelle->currentColumn();
    for (int n = jetzt + (vor ? 1 : -1); n >= 0 && n < zellen; n += vor ? 1 : -1) {
        if (tabelle->item(n / spalten, n % spalten)->flags() & Qt::ItemIsEditable) {
            tabelle->setCurrentCell(n / spalten, n % spalten);
            tabelle->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    // No cell to fill in is left in this direction. The table takes the focus first, as the closed
    // editor may have had it, and from there it passes to the next or previous control.
    tabelle->setFocus(Qt::OtherFocusReason);
    focusNextPrevChild(vor);
}

bool Schreibtischtest::Einfuegen(bool auchEinzeln)
{
    QTableWidget* tabelle = ui->TblSchreibtisch;
    if (!laeuft_ || tabelle->currentRow() < 0)
        return false;
    const QString text = plattform::Zwischenablage_Text();
    std::vector<std::int32_t> werte;
    if (auchEinzeln) {
        // With no cell open a single number is welcome, and an error is left to travel up to
        // Abgesichert, which shows it.
        werte = testfeld::Text_Lesen(text);
    } else {
        // In an open edit, one number, or text that is none, is the edit's.
        const bool fehler = plattform::Fehler_Von([&] { werte = testfeld::Text_Lesen(text); }).has_value();
        if (fehler || werte.size() < 2)
            return false;
    }
    const int spalten = tabelle->columnCount();
    // A whole row goes to the row's start, wherever in it the cursor is.
    const int start = static_cast<int>(werte.size()) == spalten ? 0 : tabelle->currentColumn();
    // With four columns and the cursor in row 2 column 3, four values start at 8, the row's
    // beginning. Two values start at 11, and the second goes on into row 3.
    int n = tabelle->currentRow() * spalten + start;
    const int zellen = tabelle->rowCount() * spalten;
    for (const std::int32_t wert : werte) {
        // Locked cells are passed over without using up a value, so the given row and rows already
        // marked right stay as they are.
        while (n < zellen && !(tabelle->item(n / spalten, n % spalten)->flags() & Qt::ItemIsEditable))
            ++n;
        // Values beyond the last cell are dropped.
        if (n >= zellen)
            break;
        // fuellend_ is not set here, so a number pasted over a red cell clears its mark just as a
        // typed one does.
        tabelle->item(n / spalten, n % spalten)->setText(plattform::IntToStr(wert));
        ++n;
    }
    return true;
}

void Schreibtischtest::Melden(QLabel& label, const QString& text)
{
    // A label without a name of its own tells a new text as a change of its
    // name; the same text again, as a second check of the same row gives,
    // is told here, so that every check is heard.
    if (label.text() != text) {
        label.setText(text);
        return;
    }
    QAccessibleEvent ereignis(&label, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&ereignis);
}

QLineEdit& Schreibtischtest::Antwortfeld(sortierung::Zaehlfrage frage) const
{
    return frage == sortierung::Zaehlfrage::Vertauschungen ? *ui->EdtAntwortVertauschungen : *ui->EdtAntwortVergleiche;
}

QLabel& Schreibtischtest::Rueckmeldung(sortierung::Zaehlfrage frage) const
{
    return frage == sortierung::Zaehlfrage::Vertauschungen ? *ui->LblRueckmeldungVertauschungen
                                                           : *ui->LblRueckmeldungVergleiche;
}

bool Schreibtischtest::eventFilter(QObject* objekt, QEvent* event)
{
    // An open cell's keys go to its edit, and the delegate takes them.
    if (objekt == ui->TblSchreibtisch && event->type() == QEvent::KeyPress) {
        const auto* taste = static_cast<QKeyEvent*>(event);
        // Taken from the table, whose own handling would also stop at locked cells; Weiter stops
        // only where something can be entered.
        if (Ist_Eingabetaste(*taste) || (taste->key() == Qt::Key_Tab && taste->modifiers() == Qt::NoModifier)
            || taste->key() == Qt::Key_Backtab) {
            Weiter(taste->key() != Qt::Key_Backtab);
            return true;
        }
        if (taste->matches(QKeySequence::Paste)) {
            Abgesichert([this] { Einfuegen(true); });
            return true;
        }
    }
    return QWidget::eventFilter(objekt, event);
}

void Schreibtischtest::hideEvent(QHideEvent* event)
{
    // Closed, or gone with the lesson window, the test ends and the lesson
    // window plays again; minimised, it goes on.
    if (!event->spontaneous())
        Beenden();
    QWidget::hideEvent(event);
}

} // namespace vorfuehrung
