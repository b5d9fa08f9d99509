// The measurement series from the main window: how it opens, what it shows
// while it runs, cancelling, saving, and that its counts are the window's.

#include "ablauf/ablauf.h"
#include "ablauf/beispiele.h"
#include "platform/dialoge.h"
#include "series/messreihe.h"
#include "series/messreihendialog.h"
#include "series/tabelle.h"
#include "tests/dialogbeantworter.h"
#include "tests/fenstersteuerung.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;
using messreihe::MessreiheDialog;

namespace {

class Messreihe : public FensterTest {
protected:
    // Null until the window has created its dialog. A closed dialog is still found, because
    // findChild ignores visibility, so tests must ask isVisible() as well.
    MessreiheDialog* Dialog() const { return form->findChild<MessreiheDialog*>(u"DlgMessreihe"_s); }

    // Opens the series the way a user does: the context menu of the widget,
    // then its only entry.
    void Aus_Dem_Kontextmenue(QWidget* w)
    {
        // The answer is armed before the event goes out, and it has to run before this method
        // returns: the lambda writes to a local variable, and the check at the end expects the
        // menu to be done by then.
        bool gewaehlt = false;
        Beantworte<QMenu>(
            [&gewaehlt](QMenu* menue) {
                // The first entry; "Feld wiederherstellen" follows it.
                EXPECT_EQ(menue->actions().value(0)->text(), u"Messreihe…"_s);
                // Down moves the highlight to the first entry and Return triggers it, so the
                // keyboard path through the menu is covered too.
                QTest::keyClick(menue, Qt::Key_Down);
                QTest::keyClick(menue, Qt::Key_Return);
                gewaehlt = true;
            },
            &QApplication::activePopupWidget);
        // The event carries the same point twice, in widget and in screen coordinates. sendEvent
        // delivers it synchronously, which is why gewaehlt can be checked on the next line.
        QContextMenuEvent ereignis(QContextMenuEvent::Mouse, QPoint(4, 4), w->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(w, &ereignis);
        EXPECT_TRUE(gewaehlt);
    }

    // Opens the dialog through the group box and returns it. ASSERT macros need a void function,
    // so a failure here is only recorded and the result may be null; callers assert on the pointer
    // before they use it.
    MessreiheDialog* Geoeffnet()
    {
        Aus_Dem_Kontextmenue(c<QGroupBox>(u"GrpBoxVerarbeitung"_s));
        MessreiheDialog* dialog = Dialog();
        EXPECT_TRUE(dialog && dialog->isVisible());
        return dialog;
    }

    template <typename T>
    T* In(MessreiheDialog* d, const QString& name)
    {
        // A control that is missing ends the test, which would otherwise go
        // on to use it.
        T* w = d->findChild<T*>(name);
        if (!w)
            throw std::runtime_error("no " + name.toStdString());
        return w;
    }

    // Every column is as wide as its heading and its cells need.
    static void Spalten_Passen(const QTableView* tabelle)
    {
        for (int spalte = 0; spalte < tabelle->model()->columnCount(); ++spalte) {
            SCOPED_TRACE(tabelle->model()->headerData(spalte, Qt::Horizontal).toString().toStdString());
            EXPECT_GE(tabelle->columnWidth(spalte), tabelle->horizontalHeader()->sectionSizeHint(spalte));
            for (int zeile = 0; zeile < tabelle->model()->rowCount(); ++zeile) {
                const QString text = tabelle->model()->index(zeile, spalte).data().toString();
                // horizontalAdvance measures the bare text, so six more pixels are demanded to
                // keep the cell from being filled edge to edge.
                EXPECT_GE(tabelle->columnWidth(spalte), tabelle->fontMetrics().horizontalAdvance(text) + 6)
                    << text.toStdString();
            }
        }
    }

    // Leaves exactly the named boxes checked and clears the rest, whatever an earlier run left
    // behind. Boxes are matched by their visible label, so a label that exists nowhere simply
    // checks nothing.
    void Nur(MessreiheDialog* d, const QStringList& algorithmen, const QStringList& felder)
    {
        for (QCheckBox* box : d->findChildren<QCheckBox*>())
            box->setChecked(algorithmen.contains(box->text()) || felder.contains(box->text()));
    }

    // Starts a series whose second size takes minutes, and the budget lets
    // it, and waits for the first size's row. Its estimate grows the first
    // size's time by (400000 / n)²: from ten elements, timer noise of 54 µs
    // would already pass the budget and skip the size.
    void Lange_Reihe_Starten(MessreiheDialog* d)
    {
        // From 1000 elements the estimate grows by 400² = 160000, so the first size may take up to
        // 86400 / 160000 = 0.54 s before the second one would be skipped.
        In<QLineEdit>(d, u"EdtGroessen"_s)->setText(u"1000, 400000"_s);
        In<QDoubleSpinBox>(d, u"SpnBudget"_s)->setValue(86'400);
        Nur(d, {u"MinSort"_s}, {u"Aufsteigend"_s});
        auto* tabelle = In<QTableView>(d, u"TblMessreihe"_s);
        QTest::mouseClick(In<QPushButton>(d, u"BtnStarten"_s), Qt::LeftButton);
        // On return the first row is in and the second size is being sorted. A failed ASSERT
        // leaves only this helper, not the test, so callers check HasFatalFailure() afterwards.
        ASSERT_TRUE(QTest::qWaitFor([tabelle] { return tabelle->model()->rowCount() == 1; }, 10'000));
    }
};

TEST_F(Messreihe, OeffnetSichAusDemKontextmenueUndMitStrgM)
{
    // The group, a disabled button (its menu is the group's) and an enabled one.
    Aus_Dem_Kontextmenue(c<QGroupBox>(u"GrpBoxVerarbeitung"_s));
    ASSERT_TRUE(Dialog());
    EXPECT_TRUE(Dialog()->isVisible());
    EXPECT_FALSE(Dialog()->isModal());
    // Closed before each next attempt, so that a visible dialog afterwards can only come from the
    // way of opening under test.
    Dialog()->close();

    ASSERT_FALSE(Aktiv(u"BtnMinSort"_s));
    // A disabled widget does not handle the context menu event, and QApplication then offers it to
    // the parent widget. That is how the group's menu appears over this button.
    Aus_Dem_Kontextmenue(c<QPushButton>(u"BtnMinSort"_s));
    EXPECT_TRUE(Dialog()->isVisible());
    Dialog()->close();

    // Generating five numbers enables the sort buttons, which gives the enabled button needed
    // next.
    Text(u"LblEdtAnzahl"_s, u"5"_s);
    Schritte(false);
    Klick(u"BitBtnZahlenErzeugen"_s);
    ASSERT_TRUE(Aktiv(u"BtnQuickSort"_s));
    Aus_Dem_Kontextmenue(c<QPushButton>(u"BtnQuickSort"_s));
    EXPECT_TRUE(Dialog()->isVisible());
    // Still one dialog, opened again.
    EXPECT_EQ(form->findChildren<MessreiheDialog*>().size(), 1);
    Dialog()->close();

    // Shortcuts work only in the active window, so activation is awaited. The focus is put into a
    // line edit on purpose: Ctrl+M has to work even where keys would otherwise be typed.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    c<QLineEdit>(u"LblEdtAnzahl"_s)->setFocus();
    QTest::keyClick(c<QLineEdit>(u"LblEdtAnzahl"_s), Qt::Key_M, Qt::ControlModifier);
    EXPECT_TRUE(Dialog()->isVisible());
    // The shortcut typed nothing.
    EXPECT_EQ(Text(u"LblEdtAnzahl"_s), u"5"_s);
}

TEST_F(Messreihe, FuelltDieTabelleUndSpeichertBeideDateien)
{
    MessreiheDialog* d = Geoeffnet();
    ASSERT_TRUE(d);
    // The default list, whole and from its start.
    auto* groessen = In<QLineEdit>(d, u"EdtGroessen"_s);
    EXPECT_EQ(groessen->text(), u"10, 100, 1000, 10000, 100000, 1000000"_s);
    // QLineEdit moves its cursor to the end when text is set and scrolls there. A cursor at 0
    // keeps the first sizes in view.
    EXPECT_EQ(groessen->cursorPosition(), 0);
    EXPECT_GT(groessen->width(), groessen->fontMetrics().horizontalAdvance(groessen->text()));
    groessen->setText(u"10, 100"_s);
    // Two algorithms, two kinds of field and two sizes make the 2 · 2 · 2 = 8 rows expected below.
    Nur(d, {u"MinSort"_s, u"QuickSort"_s}, {u"Zufällig"_s, u"Absteigend"_s});
    auto* tabelle = In<QTableView>(d, u"TblMessreihe"_s);
    auto* fortschritt = In<QProgressBar>(d, u"PrgMessreihe"_s);
    // Collects the row count after each insertion. Rows arriving in a batch would leave a gap, for
    // example 1, 3 instead of 1, 2, 3. The connection is made before the start so that the first
    // row is not missed.
    std::vector<int> zeilenBeimEinfuegen;
    QObject::connect(tabelle->model(), &QAbstractItemModel::rowsInserted, tabelle,
                     [&](const QModelIndex&, int, int letzte) { zeilenBeimEinfuegen.push_back(letzte + 1); });

    QTest::mouseClick(In<QPushButton>(d, u"BtnStarten"_s), Qt::LeftButton);
    // The run is already reported when the click returns, and it goes on while qWaitFor handles
    // events.
    EXPECT_TRUE(d->Laeuft());
    EXPECT_TRUE(QTest::qWaitFor([d] { return !d->Laeuft(); }, 20'000));
    // Row by row, eight in all, and the bar full.
    EXPECT_EQ(zeilenBeimEinfuegen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(fortschritt->value(), fortschritt->maximum());
    const QString status = In<QLabel>(d, u"LblStatus"_s)->text();
    // The blank after the 8 is the no-break space U+00A0. The pattern below looks for a digit
    // followed by an ordinary blank and so does not match it.
    EXPECT_TRUE(status.startsWith(u"Messreihe beendet: 8\u00a0Zeilen"_s)) << status.toStdString();
    // A wrapped line breaks nowhere between a number and its unit.
    EXPECT_FALSE(status.contains(QRegularExpression(u"\\d "_s))) << status.toStdString();
    const QAbstractItemModel* m = tabelle->model();
    EXPECT_EQ(m->headerData(5, Qt::Horizontal).toString(), u"Vergleiche"_s);
    // Kinds vary within an algorithm and sizes within a kind: rows 0 and 1 are MinSort on random
    // fields of 10 and 100, rows 2 and 3 on descending ones. Row 3 is therefore the descending
    // field of 100.
    EXPECT_EQ(m->index(3, 0).data().toString(), u"MinSort"_s);
    EXPECT_EQ(m->index(3, 1).data().toString(), u"Absteigend"_s);
    // 100 to 1: MinSort counts 7945 assignments and 4950 comparisons.
    EXPECT_EQ(m->index(3, 3).data().toString(), u"7.945"_s);
    // 4950 is 100 · 99 / 2. The table groups the digits with a dot, while the file checked further
    // down holds the plain 4950.
    EXPECT_EQ(m->index(3, 5).data().toString(), u"4.950"_s);
    Spalten_Passen(tabelle);

    QTemporaryDir ordner;
    // Armed before the click on the save button, because the files are read right after that click
    // and the file dialog must have been answered by then.
    Beantworte<QFileDialog>([&ordner](QFileDialog* wahl) {
        // Typed as a user would: from Qt 6.8 on, selectFile() while the
        // dialog is open leaves its name edit as it was.
        wahl->setDirectory(ordner.path());
        auto* name = wahl->findChild<QLineEdit*>(u"fileNameEdit"_s);
        ASSERT_NE(name, nullptr);
        name->setText(u"reihe.csv"_s);
        // QFileDialog declares accept() as protected, while it is public in QDialog. The call
        // through the base class is virtual and still runs the file dialog's own version.
        static_cast<QDialog*>(wahl)->accept();
    });
    QTest::mouseClick(In<QPushButton>(d, u"BtnSpeichern"_s), Qt::LeftButton);
    QFile csv(ordner.filePath(u"reihe.csv"_s));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QStringList zeilen = QString::fromUtf8(csv.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(zeilen.size(), 9);
    EXPECT_TRUE(zeilen[4].startsWith(u"MinSort;Absteigend;100;7945;99;4950;"_s)) << zeilen[4].toStdString();
    const QImage bild(ordner.filePath(u"reihe.png"_s));
    // The picture is 960 by 600 in logical pixels and is scaled by the screen's ratio, so a ratio
    // of 2 gives 1920 by 1200. A missing or unreadable file gives a null image of size 0 by 0 and
    // fails here as well.
    EXPECT_EQ(bild.size(), QSize(960, 600) * d->devicePixelRatio());
    EXPECT_TRUE(Meldungstexte().empty());
}

// The shipped examples have check boxes after the six, off at first; their
// rows run in the interpreter and say so.
TEST_F(Messreihe, BeispieleLaufenInterpretiert)
{
    MessreiheDialog* d = Geoeffnet();
    ASSERT_TRUE(d);
    QStringList namen;
    for (QCheckBox* box : In<QGroupBox>(d, u"GrpAlgorithmen"_s)->findChildren<QCheckBox*>())
        namen << box->text();
    EXPECT_EQ(
        namen,
        (QStringList{u"MinSort"_s, u"MaxSort"_s, u"RippleSort"_s, u"BubbleSort"_s, u"InsertionSort"_s, u"QuickSort"_s,
                     u"MergeSort"_s, u"ShellSort"_s, u"HeapSort"_s, u"BubbleSort mit frühem Ende"_s}));
    auto* heap = In<QCheckBox>(d, u"ChkHeapSort"_s);
    ASSERT_TRUE(heap);
    EXPECT_FALSE(heap->isChecked());
    EXPECT_FALSE(In<QCheckBox>(d, u"ChkBubbleSortMitFruehemEnde"_s)->isChecked());
    EXPECT_TRUE(In<QCheckBox>(d, u"ChkQuickSort"_s)->isChecked());

    In<QLineEdit>(d, u"EdtGroessen"_s)->setText(u"10, 100"_s);
    Nur(d, {u"InsertionSort"_s, u"HeapSort"_s}, {u"Absteigend"_s});
    auto* tabelle = In<QTableView>(d, u"TblMessreihe"_s);
    QTest::mouseClick(In<QPushButton>(d, u"BtnStarten"_s), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([d] { return !d->Laeuft(); }, 20'000));
    const QAbstractItemModel* m = tabelle->model();
    ASSERT_EQ(m->rowCount(), 4);
    const int hinweis = static_cast<int>(messreihe::Spalte::Hinweis);
    EXPECT_EQ(m->headerData(hinweis, Qt::Horizontal).toString(), u"Hinweis"_s);
    EXPECT_EQ(m->index(1, hinweis).data().toString(), QString());
    EXPECT_EQ(m->index(2, 0).data().toString(), u"HeapSort"_s);
    EXPECT_EQ(m->index(2, hinweis).data().toString(), u"interpretiert"_s);
    // The interpreter's counts on 10 to 1, as the notation counts them.
    ablauf::Lauf lauf(ablauf::Uebersetzen(ablauf::Beispiel_Namens("HeapSort")->Text), {10, 9, 8, 7, 6, 5, 4, 3, 2, 1});
    lauf.Ganz();
    EXPECT_EQ(m->index(2, 3).data().toString(), QString::number(lauf.Zaehlerstand().Zuweisungen));
    Spalten_Passen(tabelle);
    EXPECT_TRUE(Meldungstexte().empty());
}

TEST_F(Messreihe, AbbrechenBehaeltDieZeilenUndDasFensterBleibtBedienbar)
{
    MessreiheDialog* d = Geoeffnet();
    ASSERT_TRUE(d);
    Lange_Reihe_Starten(d);
    ASSERT_FALSE(HasFatalFailure());
    auto* tabelle = In<QTableView>(d, u"TblMessreihe"_s);
    // Pending events are handled first, so that the widths are checked after any layout work still
    // queued.
    QApplication::processEvents();
    Spalten_Passen(tabelle);

    // The main window works meanwhile.
    Text(u"LblEdtAnzahl"_s, u"20"_s);
    Schritte(false);
    Klick(u"BitBtnZahlenErzeugen"_s);
    EXPECT_EQ(Zeilen(u"LstBoxOriginal"_s).size(), 20);
    // Checked after the main window has produced its numbers, which shows that the series was
    // running all the while and did not block it.
    ASSERT_TRUE(d->Laeuft());

    QElapsedTimer uhr;
    uhr.start();
    QTest::mouseClick(In<QPushButton>(d, u"BtnAbbrechen"_s), Qt::LeftButton);
    // The wait is longer than the second allowed below, so a slow cancel is reported with its
    // duration. Sorting 400000 elements takes minutes, hence an end within a second means the run
    // was stopped in the middle.
    EXPECT_TRUE(QTest::qWaitFor([d] { return !d->Laeuft(); }, 5'000));
    EXPECT_LT(uhr.elapsed(), 1000);
    // The interrupted size leaves no row; only the finished 1000 remains.
    EXPECT_EQ(tabelle->model()->rowCount(), 1);
    EXPECT_TRUE(In<QLabel>(d, u"LblStatus"_s)->text().startsWith(u"Messreihe abgebrochen"_s));
    QApplication::processEvents();
    Spalten_Passen(tabelle);
    EXPECT_TRUE(In<QPushButton>(d, u"BtnStarten"_s)->isEnabled());
}

// What a screen reader reads of the series, asked through the interfaces an
// assistive technology uses: the rows of the table, the progress and the
// outcome, on the table that takes the focus at the end.
TEST_F(Messreihe, VorgelesenWerdenTabelleFortschrittUndEnde)
{
    MessreiheDialog* d = Geoeffnet();
    ASSERT_TRUE(d);
    // QApplication::focusWidget() is null while no window of the application is active, so the
    // focus check at the end depends on this.
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));
    In<QLineEdit>(d, u"EdtGroessen"_s)->setText(u"10, 1000000"_s);
    // From 10 to 1000000 elements a quadratic estimate grows by 100000² = 10¹⁰, so ten elements
    // would need to be sorted within 0.01 ns for the large size to fit into 0.1 s.
    In<QDoubleSpinBox>(d, u"SpnBudget"_s)->setValue(0.1);
    Nur(d, {u"BubbleSort"_s}, {u"Absteigend"_s});
    auto* tabelle = In<QTableView>(d, u"TblMessreihe"_s);
    QTest::mouseClick(In<QPushButton>(d, u"BtnStarten"_s), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([d] { return !d->Laeuft(); }, 10'000));

    // The interface is requested directly, so the test needs no running screen reader.
    QAccessibleInterface* tafel = QAccessible::queryAccessibleInterface(tabelle);
    ASSERT_TRUE(tafel && tafel->tableInterface());
    EXPECT_EQ(tafel->text(QAccessible::Name), u"Messwerte"_s);
    ASSERT_EQ(tafel->tableInterface()->rowCount(), 2);
    QStringList zeile;
    for (int spalte = 0; spalte < 7; ++spalte)
        zeile << tafel->tableInterface()->cellAt(1, spalte)->text(QAccessible::Name);
    // A size not run reads as skipped in every figure, not as silence.
    EXPECT_EQ(zeile,
              (QStringList{u"BubbleSort"_s, u"Absteigend"_s, u"1.000.000"_s, u"übersprungen"_s, u"übersprungen"_s,
                           u"übersprungen"_s, u"übersprungen"_s}));
    EXPECT_EQ(tafel->tableInterface()->columnDescription(5), u"Vergleiche"_s);

    QAccessibleInterface* balken = QAccessible::queryAccessibleInterface(In<QProgressBar>(d, u"PrgMessreihe"_s));
    ASSERT_TRUE(balken && balken->valueInterface());
    // The bar is full although the second size was not run: what is skipped counts towards the
    // progress as done.
    EXPECT_EQ(balken->valueInterface()->currentValue(), balken->valueInterface()->maximumValue());
    EXPECT_EQ(balken->text(QAccessible::Name), u"Fortschritt der Messreihe"_s);

    const QString ende = In<QLabel>(d, u"LblStatus"_s)->text();
    EXPECT_TRUE(ende.startsWith(u"Messreihe beendet: 2\u00a0Zeilen"_s)) << ende.toStdString();
    // The focus moves to the table, and the table's description repeats the status text. A screen
    // reader that follows the focus thus gets the outcome along with the table.
    EXPECT_EQ(QApplication::focusWidget(), tabelle);
    EXPECT_EQ(tafel->text(QAccessible::Description), ende);
}

TEST_F(Messreihe, SchliessenDesFenstersBeendetEineLaufendeReihe)
{
    MessreiheDialog* d = Geoeffnet();
    ASSERT_TRUE(d);
    // A single size has no smaller one to be estimated from, so it starts in any case, and the
    // budget of a day does not end it during the test.
    In<QLineEdit>(d, u"EdtGroessen"_s)->setText(u"400000"_s);
    In<QDoubleSpinBox>(d, u"SpnBudget"_s)->setValue(86'400);
    Nur(d, {u"MinSort"_s}, {u"Aufsteigend"_s});
    QTest::mouseClick(In<QPushButton>(d, u"BtnStarten"_s), Qt::LeftButton);
    ASSERT_TRUE(d->Laeuft());
    QElapsedTimer uhr;
    uhr.start();
    // Destroys the window and with it the dialog, so d must not be used from here on. Waiting for
    // the sort to finish would take minutes; the limit of one second shows that the run is ended
    // instead.
    form.reset();
    EXPECT_LT(uhr.elapsed(), 1000);
}

TEST_F(Messreihe, UngueltigeGroessenMeldetDerDialog)
{
    MessreiheDialog* d = Geoeffnet();
    ASSERT_TRUE(d);
    // One unreadable entry rejects the whole list. The valid 10 is not measured, and exactly one
    // message appears.
    In<QLineEdit>(d, u"EdtGroessen"_s)->setText(u"10, zehn"_s);
    QTest::mouseClick(In<QPushButton>(d, u"BtnStarten"_s), Qt::LeftButton);
    EXPECT_FALSE(d->Laeuft());
    EXPECT_EQ(Meldungstexte(), (std::vector<QString>{u"Die Größen sind ganze Zahlen, durch Kommas getrennt."_s}));
}

// The series sorts the same fields as the window would and counts alike: the
// ascending and descending series through their modes, a random field of
// the series through own entry.
TEST_F(Messreihe, ZaehltWieDasFensterAufDemselbenFeld)
{
    struct Knopf {
        messreihe::Algorithmus algorithmus;
        QString name;
    };
    std::vector<Knopf> knoepfe;
    // The name of a button is "Btn" followed by the algorithm's name, so a new algorithm is
    // included here without further changes as long as its button follows that pattern.
    for (const messreihe::Algorithmus a : messreihe::AlleAlgorithmen)
        knoepfe.push_back({a, u"Btn"_s + QString::fromUtf8(messreihe::Name(a))});
    struct Feld {
        messreihe::Feldart art;
        std::int32_t n;
    };
    const sortierung::Abbruchmarke nie;
    Schritte(false);
    for (const Feld& feld : {Feld{messreihe::Feldart::Aufsteigend, 10}, Feld{messreihe::Feldart::Absteigend, 7},
                             Feld{messreihe::Feldart::Zufaellig, 9}, Feld{messreihe::Feldart::FastSortiert, 12},
                             Feld{messreihe::Feldart::WenigeWerte, 9}, Feld{messreihe::Feldart::Orgelpfeife, 10},
                             Feld{messreihe::Feldart::Saegezahn, 13}, Feld{messreihe::Feldart::AlleGleich, 6}}) {
        // The algorithms are left at their default, which must be all of them in the order of
        // AlleAlgorithmen. The size check below and the comparison of each algorithm in the loop
        // depend on it.
        messreihe::Einstellungen e;
        e.Groessen = {feld.n};
        e.Feldarten = {feld.art};
        // Random kinds report the median over their repetitions. With a single one, the counts
        // belong to repetition 0, the very field that Feld_Fuellen rebuilds below from the same
        // start value.
        e.Wiederholungen = 1;
        e.Startwert = 16;
        const std::vector<messreihe::Zeile> zeilen = messreihe::Messen(e, nullptr, nie);
        ASSERT_EQ(zeilen.size(), knoepfe.size());
        std::vector<std::int32_t> werte(static_cast<std::size_t>(feld.n));
        messreihe::Feld_Fuellen(werte, feld.art, e.Startwert, 0);
        for (std::size_t k = 0; k < knoepfe.size(); ++k) {
            SCOPED_TRACE(knoepfe[k].name.toStdString() + " " + std::to_string(static_cast<int>(feld.art)));
            ASSERT_EQ(zeilen[k].algorithmus, knoepfe[k].algorithmus);
            // Each algorithm starts from a reset window and gets the field anew, since the click
            // before has sorted it.
            Klick(u"BitBtnReset"_s);
            if (feld.art != messreihe::Feldart::Aufsteigend && feld.art != messreihe::Feldart::Absteigend) {
                QStringList text;
                for (const std::int32_t x : werte)
                    text << QString::number(x);
                Eigenes_Feld(text);
            } else {
                Feld_Erzeugen(
                    feld.art == messreihe::Feldart::Aufsteigend ? Testfeld::Aufsteigend : Testfeld::Absteigend, feld.n);
            }
            QStringList original;
            for (const std::int32_t x : werte)
                original << QString::number(x);
            // Makes sure that the window holds the same field before it sorts; without that, equal
            // or different counts would prove nothing.
            ASSERT_EQ(Zeilen(u"LstBoxOriginal"_s), original);
            Klick(knoepfe[k].name);
            EXPECT_EQ(Text(u"LblEdtZuweisungen"_s), QString::number(zeilen[k].Zaehlungen.Zuweisungen));
            EXPECT_EQ(Text(u"LblEdtVertauschungen"_s), QString::number(zeilen[k].Zaehlungen.Vertauschungen));
        }
    }
}

// Saving never loses a file: a name that makes both files one is refused,
// and either file that exists is named in the question before it is replaced.
TEST_F(Messreihe, SpeichernErsetztKeineDateiUngefragt)
{
    // One save attempt: the files that exist before it, the name chosen, the answer given, and
    // what must be on disk and on screen afterwards. An empty meldung means that nothing may be
    // shown.
    struct Fall {
        const char* bezeichnung;
        QStringList vorhanden;
        QString name;
        std::optional<bool> antwort; // none: no question expected
        QStringList danach; // files holding what the series wrote
        QString meldung;
    };
    const QString frageBeide = u"„reihe.csv“ und „reihe.png“ gibt es schon. Beide ersetzen?"_s;
    // The picture takes the name of the CSV file with the ending png: reihe.csv goes with
    // reihe.png. The name x.png would lead to itself, which is the refused case.
    const Fall faelle[] = {
        {"DerNameIstDasBild",
         {},
         u"x.png"_s,
         std::nullopt,
         {},
         u"Die Messreihe konnte nicht gespeichert werden:\nCSV und Diagramm können nicht in dieselbe Datei gehen."_s},
        {"NurDasBildGibtEs", {u"reihe.png"_s}, u"reihe.csv"_s, false, {}, u"„reihe.png“ gibt es schon. Ersetzen?"_s},
        {"BeideGibtEsNein", {u"reihe.csv"_s, u"reihe.png"_s}, u"reihe.csv"_s, false, {}, frageBeide},
        {"BeideGibtEsJa",
         {u"reihe.csv"_s, u"reihe.png"_s},
         u"reihe.csv"_s,
         true,
         {u"reihe.csv"_s, u"reihe.png"_s},
         frageBeide},
        {"KeineGibtEs", {}, u"reihe.csv"_s, std::nullopt, {u"reihe.csv"_s, u"reihe.png"_s}, {}},
    };
    MessreiheDialog* d = Geoeffnet();
    ASSERT_TRUE(d);
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.bezeichnung);
        // Messages are collected across the cases, and each case compares the complete list, so
        // the earlier ones are cleared first.
        plattform::Dialogantworten::Meldungen_Loeschen();
        QTemporaryDir ordner;
        for (const QString& name : fall.vorhanden) {
            QFile datei(ordner.filePath(name));
            ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
            // Serves as a mark: a file that still holds this text afterwards was not replaced.
            datei.write("vorher");
        }
        if (fall.antwort)
            plattform::Dialogantworten::Frage_Vormerken(*fall.antwort);
        EXPECT_EQ(d->Speichern_Unter(ordner.filePath(fall.name)), !fall.danach.isEmpty());
        EXPECT_EQ(Meldungstexte(),
                  fall.meldung.isEmpty() ? std::vector<QString>{} : std::vector<QString>{fall.meldung});
        QStringList alle = QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden);
        // Files that existed stay, replaced or not, and written ones join them. Where both lists
        // name a file, as in BeideGibtEsJa, it is expected once. The listing includes hidden
        // files, so leftovers of the saving would show up too.
        QStringList erwartet = fall.vorhanden + fall.danach;
        erwartet.removeDuplicates();
        alle.sort();
        erwartet.sort();
        EXPECT_EQ(alle, erwartet);
        for (const QString& name : erwartet) {
            QFile datei(ordner.filePath(name));
            ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
            // Works in both directions: a file listed in danach must have new content, and one not
            // listed must still hold the old.
            EXPECT_EQ(datei.readAll() == "vorher", !fall.danach.contains(name)) << name.toStdString();
        }
    }
}

// "Schließen" during a run ends the series and closes the window at once,
// keeping the rows done; Escape only cancels.
TEST_F(Messreihe, SchliessenWaehrendDerReiheSchliesstSofort)
{
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Schließen");
        MessreiheDialog* d = Geoeffnet();
        ASSERT_TRUE(d);
        Lange_Reihe_Starten(d);
        ASSERT_FALSE(HasFatalFailure());
        auto* tabelle = In<QTableView>(d, u"TblMessreihe"_s);
        ASSERT_TRUE(d->Laeuft());
        if (escape)
            QTest::keyClick(d, Qt::Key_Escape);
        else
            QTest::mouseClick(In<QPushButton>(d, u"BtnSchliessen"_s), Qt::LeftButton);
        // Only the Escape pass expects a visible dialog. The same check follows after the run has
        // ended, so closing does not wait for that end, nor does the end close or reopen the
        // dialog.
        EXPECT_EQ(d->isVisible(), escape);
        EXPECT_TRUE(QTest::qWaitFor([d] { return !d->Laeuft(); }, 5'000));
        EXPECT_EQ(d->isVisible(), escape);
        EXPECT_EQ(tabelle->model()->rowCount(), 1);
        d->close();
        EXPECT_FALSE(d->isVisible());
    }
}

// A guess per algorithm, before the series; after it the table "Wachstum"
// says for the figure shown whether the measurement bears it out, and reads
// so to a screen reader. The guesses stay when the window closes and opens.
TEST_F(Messreihe, VermutungWirdBestaetigtOderNicht)
{
    MessreiheDialog* d = Geoeffnet();
    ASSERT_TRUE(d);
    In<QLineEdit>(d, u"EdtGroessen"_s)->setText(u"10, 100, 1000"_s);
    Nur(d, {u"MinSort"_s, u"QuickSort"_s}, {u"Zufällig"_s});
    In<QComboBox>(d, u"CmbVermutungMinSort"_s)->setCurrentText(u"n²"_s);
    In<QComboBox>(d, u"CmbVermutungQuickSort"_s)->setCurrentText(u"n²"_s);
    In<QComboBox>(d, u"CmbWert"_s)->setCurrentText(u"Vergleiche"_s);
    QTest::mouseClick(In<QPushButton>(d, u"BtnStarten"_s), Qt::LeftButton);
    EXPECT_FALSE(In<QComboBox>(d, u"CmbVermutungMinSort"_s)->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([d] { return !d->Laeuft(); }, 20'000));
    EXPECT_TRUE(In<QComboBox>(d, u"CmbVermutungMinSort"_s)->isEnabled());

    auto* wachstum = In<QTableView>(d, u"TblWachstum"_s);
    QAccessibleInterface* tafel = QAccessible::queryAccessibleInterface(wachstum);
    ASSERT_TRUE(tafel && tafel->tableInterface());
    EXPECT_EQ(tafel->text(QAccessible::Name), u"Wachstum"_s);
    ASSERT_EQ(tafel->tableInterface()->rowCount(), 2);
    const auto zeile = [&](int r) {
        QStringList zellen;
        for (int spalte = 0; spalte < tafel->tableInterface()->columnCount(); ++spalte)
            zellen << tafel->tableInterface()->cellAt(r, spalte)->text(QAccessible::Name);
        return zellen;
    };
    // MinSort compares n · (n − 1) / 2 times: from ten elements on a slope
    // a little above 2.
    EXPECT_EQ(zeile(0),
              (QStringList{u"MinSort"_s, u"zufällig"_s, u"Exponent 2,02"_s, u"wächst wie n²"_s, u"bestätigt"_s}));
    const QStringList quick = zeile(1);
    ASSERT_EQ(quick.size(), 5);
    EXPECT_EQ(quick.mid(0, 2), (QStringList{u"QuickSort"_s, u"zufällig"_s}));
    EXPECT_EQ(quick[3], u"wächst wie n · log n"_s);
    EXPECT_TRUE(QRegularExpression(u"^nicht bestätigt: gemessen wächst wie n · log n \\(Exponent 1,[0-9]{2}\\)$"_s)
                    .match(quick[4])
                    .hasMatch())
        << quick[4].toStdString();
    EXPECT_EQ(tafel->tableInterface()->columnDescription(4), u"Vermutung"_s);
    // What each guess and the plot's new choices are for reaches a screen
    // reader: a check box by its caption, a combo box, named by its choice
    // on Linux, by its description.
    for (const auto& [name, text, art] :
         {std::tuple{u"CmbVermutungQuickSort"_s, u"Vermutung für QuickSort, wie der gezeigte Wert wächst"_s,
                     QAccessible::Description},
          std::tuple{u"CmbFall"_s, u"Algorithmus, dessen Felder „Fälle vergleichen“ als eigene Linien zeigt"_s,
                     QAccessible::Description},
          std::tuple{u"ChkFormeln"_s, u"Formeln zeigen"_s, QAccessible::Name},
          std::tuple{u"ChkFaelle"_s, u"Fälle vergleichen"_s, QAccessible::Name}}) {
        QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(In<QWidget>(d, name));
        ASSERT_TRUE(zugang);
        EXPECT_EQ(zugang->text(art), text) << name.toStdString();
    }

    // The guess changed after the run is judged at once; "–" asks nothing.
    In<QComboBox>(d, u"CmbVermutungQuickSort"_s)->setCurrentText(u"n · log n"_s);
    EXPECT_EQ(zeile(1)[4], u"bestätigt"_s);
    In<QComboBox>(d, u"CmbVermutungQuickSort"_s)->setCurrentIndex(0);
    EXPECT_EQ(zeile(1)[4], QString());
    // For another figure the table fits that one: MinSort's swaps, n − 1.
    In<QComboBox>(d, u"CmbWert"_s)->setCurrentText(u"Vertauschungen"_s);
    EXPECT_EQ(zeile(0)[3], u"wächst wie n"_s);
    EXPECT_EQ(zeile(0)[4], u"nicht bestätigt: gemessen wächst wie n (Exponent 1,02)"_s);

    d->close();
    QTest::keySequence(form.get(), QKeySequence(Qt::CTRL | Qt::Key_M));
    EXPECT_EQ(In<QComboBox>(d, u"CmbVermutungMinSort"_s)->currentText(), u"n²"_s);
}

// The formulas and the compared cases, as the plot's description tells them
// and as the saved plot shows them.
TEST_F(Messreihe, FormelnUndFaelleImDiagramm)
{
    MessreiheDialog* d = Geoeffnet();
    ASSERT_TRUE(d);
    In<QLineEdit>(d, u"EdtGroessen"_s)->setText(u"10, 100"_s);
    Nur(d, {u"MinSort"_s, u"InsertionSort"_s}, {u"Zufällig"_s, u"Aufsteigend"_s, u"Absteigend"_s});
    In<QComboBox>(d, u"CmbWert"_s)->setCurrentText(u"Vertauschungen"_s);
    QTest::mouseClick(In<QPushButton>(d, u"BtnStarten"_s), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([d] { return !d->Laeuft(); }, 20'000));
    auto* diagramm = d->findChild<QWidget*>(u"Diagramm"_s);
    ASSERT_TRUE(diagramm);
    EXPECT_FALSE(diagramm->accessibleDescription().contains(u"Formeln"_s));

    In<QCheckBox>(d, u"ChkFormeln"_s)->click();
    EXPECT_TRUE(diagramm->accessibleDescription().contains(
        u"Formeln, gestrichelt: MinSort n − 1; InsertionSort Erwartung (zufällig) n · (n − 1) / 4."_s))
        << diagramm->accessibleDescription().toStdString();

    In<QComboBox>(d, u"CmbFall"_s)->setCurrentText(u"InsertionSort"_s);
    In<QCheckBox>(d, u"ChkFaelle"_s)->click();
    EXPECT_FALSE(In<QComboBox>(d, u"CmbFeld"_s)->isEnabled());
    const QString beschreibung = diagramm->accessibleDescription();
    EXPECT_TRUE(beschreibung.contains(u"jedes Feld von InsertionSort"_s)) << beschreibung.toStdString();
    EXPECT_FALSE(beschreibung.contains(u"MinSort"_s)) << beschreibung.toStdString();
    EXPECT_TRUE(beschreibung.contains(u"Bei n = 100 günstigster gemessener Fall: Aufsteigend, ungünstigster "
                                      u"gemessener Fall: Absteigend."_s))
        << beschreibung.toStdString();

    // The plot saved is the plot shown: the cases differ from the plain one.
    QTemporaryDir ordner;
    ASSERT_TRUE(d->Speichern_Unter(ordner.filePath(u"faelle.csv"_s)));
    In<QCheckBox>(d, u"ChkFaelle"_s)->click();
    EXPECT_TRUE(In<QComboBox>(d, u"CmbFeld"_s)->isEnabled());
    ASSERT_TRUE(d->Speichern_Unter(ordner.filePath(u"schlicht.csv"_s)));
    EXPECT_NE(QImage(ordner.filePath(u"faelle.png"_s)), QImage(ordner.filePath(u"schlicht.png"_s)));
    EXPECT_TRUE(Meldungstexte().empty());
}

// Under a locale with digits of its own, the window's numbers stay 0 to 9.
TEST_F(Messreihe, ZiffernAuchUnterArabischemGebietsschema)
{
    // A default-constructed QLocale is a copy of the current default, kept here to be restored at
    // the end.
    const QLocale vorher;
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    {
        // Created after the default has changed, because widgets take their locale at
        // construction. The inner block destroys the dialog before the old locale returns.
        MessreiheDialog d;
        auto* fortschritt = d.findChild<QProgressBar*>(u"PrgMessreihe"_s);
        ASSERT_TRUE(fortschritt);
        // 500 must read as 50 %, so the bar counts in thousandths.
        fortschritt->setValue(500);
        const QString texte[] = {d.findChild<QSpinBox*>(u"SpnWiederholungen"_s)->text(),
                                 d.findChild<QSpinBox*>(u"SpnStartwert"_s)->text(),
                                 d.findChild<QDoubleSpinBox*>(u"SpnBudget"_s)->text(), fortschritt->text()};
        EXPECT_EQ(texte[0], u"3"_s);
        EXPECT_EQ(texte[1], u"1"_s);
        EXPECT_EQ(texte[2], u"5,0 s"_s);
        EXPECT_EQ(texte[3], u"50 %"_s);
    }
    QLocale::setDefault(vorher);
}

} // namespace
