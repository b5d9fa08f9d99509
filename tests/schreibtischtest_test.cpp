// The Schreibtischtest as a student meets it: opened from the lesson window,
// rows typed, pasted and checked, the counts asked, the lesson window locked
// until the test ends.
#include "lesson/schreibtischtest.h"
#include "lesson/vorfuehrung.h"
#include "lesson/wettlauffenster.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using vorfuehrung::Schreibtischtest;
using vorfuehrung::Vorfuehrung;

// Gives each test its own lesson window and the helpers to work it like a user: by keys, clicks
// and object names. The usual order is Aufnehmen, then Oeffnen, then Tippen and Taste, because the
// table is built from the record and the keys need a focused control in an active window.
class Schreibtisch : public ::testing::Test {
protected:
    void SetUp() override
    {
        lektion = std::make_unique<Vorfuehrung>();
        lektion->resize(900, 600);
        lektion->show();
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test goes on
        // with a window that never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(lektion.get()));
    }

    // Chooses the algorithm by its visible name, sets the field and waits in the event loop until
    // a record exists. The ASSERT leaves only this helper, not the calling test.
    void Aufnehmen(const QString& verfahren, std::vector<std::int32_t> werte)
    {
        auto* cmb = lektion->findChild<QComboBox*>(u"CmbVerfahren"_s);
        cmb->setCurrentIndex(cmb->findText(verfahren));
        lektion->Feld_Setzen(werte);
        ASSERT_TRUE(QTest::qWaitFor([&] { return lektion->Aufzeichnung() != nullptr; }));
    }

    // Ctrl+T on the lesson's chart.
    Schreibtischtest* Oeffnen()
    {
        QTest::keyClick(lektion->findChild<QWidget*>(u"ImgVorfuehrung"_s), Qt::Key_T, Qt::ControlModifier);
        Schreibtischtest* test = lektion->Schreibtisch();
        // ASSERT macros need a function that returns void, so the failure is added by hand and the
        // caller has to test for null.
        if (!test) {
            ADD_FAILURE() << "no Schreibtischtest";
            return nullptr;
        }
        EXPECT_TRUE(QTest::qWaitForWindowExposed(test));
        // Keys are later sent to QApplication::focusWidget(), which belongs to the active window.
        // Without this the typing would miss the table.
        test->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(test));
        return test;
    }

    // Searches from the lesson window and still finds the controls of the Schreibtischtest, which
    // is its child in the object tree although it is a window of its own.
    template <typename T>
    T* c(const QString& name) const
    {
        // A control that is missing ends the test, which would otherwise go
        // on to use it.
        T* w = lektion->findChild<T*>(name);
        if (!w)
            throw std::runtime_error("no " + name.toStdString());
        return w;
    }

    QTableWidget* Tabelle() const { return c<QTableWidget>(u"TblSchreibtisch"_s); }
    QString Text(const QString& label) const { return c<QLabel>(label)->text(); }

    // Keys as typed, each to the control that has the focus then.
    static void Tippen(const QString& text)
    {
        // The focus is asked for anew at each character, since the first one typed on a cell can
        // open an editor that then takes the following keys. Only Latin-1 characters can be sent
        // this way.
        for (const QChar zeichen : text)
            QTest::keyClick(QApplication::focusWidget(), zeichen.toLatin1());
    }
    static void Taste(Qt::Key taste, Qt::KeyboardModifiers zusatz = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), taste, zusatz);
    }

    QString Zeile(int zeile) const
    {
        // Joins the cells with single spaces, so an empty row is not an empty string: five columns
        // give four spaces, three columns give two.
        QStringList werte;
        for (int i = 0; i < Tabelle()->columnCount(); ++i)
            werte << Tabelle()->item(zeile, i)->text();
        return werte.join(u' ');
    }
    // The heading carries the verdict as well, as in "Schritt 2 ✓", so comparing it whole also
    // shows that a mark is absent.
    QString Kopf(int zeile) const { return Tabelle()->verticalHeaderItem(zeile)->text(); }
    // The verdict on one cell as a screen reader gets it: "richtig", "stimmt nicht", "Lösung", or
    // empty while the cell has none.
    QString Beschreibung(int zeile, int spalte) const
    {
        return Tabelle()->item(zeile, spalte)->data(Qt::AccessibleDescriptionRole).toString();
    }

    // The lesson window's controls that move through the record.
    bool Gesperrt() const
    {
        // alle survives only if every control is disabled, keine only if every one is enabled. A
        // mixture clears both and fails the test. The backward buttons must therefore be enabled
        // even at the start of the record when nothing is locked.
        bool alle = true;
        bool keine = true;
        for (const QString& name : {u"BtnAbspielen"_s, u"BtnVor"_s, u"BtnZurueck"_s, u"BtnSchrittVor"_s,
                                    u"BtnSchrittZurueck"_s, u"BtnAnfang"_s, u"BtnEnde"_s, u"SldPosition"_s}) {
            const bool an = c<QWidget>(name)->isEnabled();
            alle = alle && !an;
            keine = keine && an;
        }
        EXPECT_TRUE(alle || keine) << "all locked or none";
        return alle;
    }

    // Owns the lesson window and, through Qt's parent and child relation, the windows found below
    // it; pointers from Oeffnen must not outlive it.
    std::unique_ptr<Vorfuehrung> lektion;
};

// A checked row's marks are signs that Liberation Sans lacks: some font the
// set-up installs must draw them, or a row shows an empty box.
TEST(Schreibtischmarken, EineInstallierteSchriftZeichnetSie)
{
    // The two signs that the row headings show after a check. One installed family for each is
    // enough; they need not share it.
    for (const char32_t zeichen : {U'\u2713', U'\u2717'}) {
        const QStringList familien = QFontDatabase::families();
        EXPECT_TRUE(std::ranges::any_of(familien, [&](const QString& familie) {
            return QFontMetrics(QFont(familie)).inFontUcs4(zeichen);
        })) << static_cast<std::uint32_t>(zeichen);
    }
}

// One whole exercise in order: open, fill in, check with a mistake, mend, finish the table, answer
// the counts. Each part relies on the focus and the cursor the part before it left behind.
TEST_F(Schreibtisch, InsertionSortVonHandMitEinemFehlerUndDenZaehlern)
{
    Aufnehmen(u"InsertionSort"_s, {4, 1, 3, 1, 2});
    // Moves the lesson two events on, so that the return to 0 on opening the test can be told from
    // never having moved.
    QTest::keyClick(c<QWidget>(u"ImgVorfuehrung"_s), Qt::Key_Right);
    QTest::keyClick(c<QWidget>(u"ImgVorfuehrung"_s), Qt::Key_Right);
    ASSERT_EQ(lektion->Aktueller_Stand().Ereignisse, 2);

    Schreibtischtest* test = Oeffnen();
    ASSERT_TRUE(test);
    EXPECT_EQ(test->objectName(), u"Schreibtischtest"_s);
    EXPECT_TRUE(test->isWindow());
    EXPECT_EQ(test->windowTitle(), u"Schreibtischtest – InsertionSort"_s);
    // The lesson stands at the start, and its playing controls and keys
    // are locked.
    EXPECT_EQ(lektion->Aktueller_Stand().Ereignisse, 0);
    EXPECT_TRUE(Gesperrt());
    QTest::keyClick(c<QWidget>(u"ImgVorfuehrung"_s), Qt::Key_End);
    QTest::keyClick(c<QWidget>(u"ImgVorfuehrung"_s), Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(lektion->Aktueller_Stand().Ereignisse, 0);

    QTableWidget* tabelle = Tabelle();
    ASSERT_EQ(tabelle->columnCount(), 5);
    // The start and four step reports: the table shows the given row too, so row z is "Schritt z +
    // 1" and the first row to fill in has index 1.
    ASSERT_EQ(tabelle->rowCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(tabelle->horizontalHeaderItem(i)->text(), u"Feld["_s + QString::number(i) + u']');
    for (int z = 0; z < 5; ++z)
        EXPECT_EQ(Kopf(z), u"Schritt "_s + QString::number(z + 1));
    EXPECT_EQ(Zeile(0), u"4 1 3 1 2"_s);
    // The given row is read-only, which is why the cursor starts in the row below it.
    EXPECT_FALSE(tabelle->item(0, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_EQ(QApplication::focusWidget(), tabelle);
    EXPECT_EQ(tabelle->currentRow(), 1);
    EXPECT_EQ(tabelle->currentColumn(), 0);

    // "Schritt 2" with Enter after each value, "Schritt 3" with Tab, and
    // one exchange wrong; "Schritt 4" pasted as a row, "Schritt 5" empty.
    for (const QString& wert : {u"1"_s, u"4"_s, u"3"_s, u"1"_s, u"2"_s}) {
        Tippen(wert);
        Taste(Qt::Key_Return);
    }
    // No key has moved the cursor down explicitly: Enter after the last cell of a row has to go on
    // to the first cell of the next.
    EXPECT_EQ(tabelle->currentRow(), 2);
    for (const QString& wert : {u"3"_s, u"1"_s, u"4"_s, u"1"_s, u"2"_s}) {
        Tippen(wert);
        Taste(Qt::Key_Tab);
    }
    EXPECT_EQ(tabelle->currentRow(), 3);
    QApplication::clipboard()->setText(u"1 1 3 4 2"_s);
    // The cursor stands in the first cell of "Schritt 4", and the pasted values fill the row from
    // there.
    Taste(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Zeile(1), u"1 4 3 1 2"_s);
    EXPECT_EQ(Zeile(2), u"3 1 4 1 2"_s);
    EXPECT_EQ(Zeile(3), u"1 1 3 4 2"_s);
    EXPECT_EQ(Zeile(4), u"    "_s);

    // An Alt letter presses its button as a click shown, a moment later.
    Taste(Qt::Key_P, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Text(u"LblDiagnose"_s).isEmpty(); }));
    EXPECT_EQ(Text(u"LblDiagnose"_s),
              u"Feld[0] und Feld[1] stehen vertauscht. In diesem Schritt vergleicht das "
              u"Verfahren 2-mal, verschiebt einmal und fügt x = 3 in Feld[1] ein."_s);
    EXPECT_EQ(Kopf(1), u"Schritt 2 ✓"_s);
    EXPECT_EQ(Kopf(2), u"Schritt 3 ✗"_s);
    // "Schritt 4" was pasted correctly but gets no mark, as a check ends at the first row that is
    // not right.
    EXPECT_EQ(Kopf(3), u"Schritt 4"_s);
    EXPECT_EQ(Beschreibung(1, 0), u"richtig"_s);
    // A row found right is closed for editing; the wrong one below it has to stay open.
    EXPECT_FALSE(tabelle->item(1, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_EQ(Beschreibung(2, 0), u"stimmt nicht"_s);
    EXPECT_EQ(Beschreibung(2, 1), u"stimmt nicht"_s);
    // The right row is 1 3 4 1 2 and 3 1 4 1 2 was typed, so the 4 in Feld[2] is right and must
    // not be marked with its neighbours.
    EXPECT_EQ(Beschreibung(2, 2), QString());
    EXPECT_EQ(Text(u"LblErgebnis"_s), u"1 von 4 Zeilen richtig beim ersten Prüfen"_s);
    // The cursor waits on the first wrong cell.
    EXPECT_EQ(QApplication::focusWidget(), tabelle);
    EXPECT_EQ(tabelle->currentRow(), 2);
    EXPECT_EQ(tabelle->currentColumn(), 0);

    // Mended, a cell loses its mark; the empty row is where the check stops.
    Tippen(u"1"_s);
    Taste(Qt::Key_Return);
    Tippen(u"3"_s);
    Taste(Qt::Key_Return);
    EXPECT_EQ(Beschreibung(2, 0), QString());
    EXPECT_EQ(Zeile(2), u"1 3 4 1 2"_s);
    // This check passes the mended row and the pasted one together and stops at the empty row,
    // where it also puts the cursor.
    QTest::mouseClick(c<QPushButton>(u"BtnTabellePruefen"_s), Qt::LeftButton);
    EXPECT_EQ(Text(u"LblDiagnose"_s), u"Weiter mit Zeile „Schritt 5“."_s);
    EXPECT_EQ(Kopf(2), u"Schritt 3 ✓"_s);
    EXPECT_EQ(Kopf(3), u"Schritt 4 ✓"_s);
    EXPECT_EQ(tabelle->currentRow(), 4);
    // The questions on the counts stay hidden until the table is finished, or else given up.
    EXPECT_FALSE(c<QWidget>(u"WgtZaehlfragen"_s)->isVisible());

    // The last row, then Enter moves on to "Prüfen" and presses it.
    for (const QString& wert : {u"1"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s}) {
        Tippen(wert);
        Taste(Qt::Key_Return);
    }
    // Past the last cell there is nowhere to go in the table, so the focus moves on and a whole
    // exercise can be done from the keyboard.
    EXPECT_EQ(QApplication::focusWidget(), c<QWidget>(u"BtnTabellePruefen"_s));
    Taste(Qt::Key_Return);
    // No waiting here, unlike after Alt+P: Enter on the focused button acts at once.
    EXPECT_EQ(Text(u"LblDiagnose"_s), u"Alle 4 Zeilen stimmen."_s);
    EXPECT_EQ(Kopf(4), u"Schritt 5 ✓"_s);
    EXPECT_EQ(Text(u"LblErgebnis"_s), u"3 von 4 Zeilen richtig beim ersten Prüfen"_s);
    EXPECT_TRUE(c<QWidget>(u"WgtZaehlfragen"_s)->isVisible());
    EXPECT_FALSE(c<QWidget>(u"BtnTabellePruefen"_s)->isEnabled());
    // A finished table is not the end of the test. The lesson would show the answers to the
    // counts, so it stays locked until those are settled.
    EXPECT_TRUE(Gesperrt());

    // The counts: six shifts, nine comparisons; the right count is named
    // only after a second wrong try.
    EXPECT_EQ(QApplication::focusWidget(), c<QWidget>(u"EdtAntwortVertauschungen"_s));
    Tippen(u"4"_s);
    Taste(Qt::Key_Return);
    EXPECT_EQ(Text(u"LblRueckmeldungVertauschungen"_s), u"Nicht ganz; versuchen Sie es noch einmal."_s);
    Tippen(u"5"_s);
    Taste(Qt::Key_Return);
    EXPECT_EQ(Text(u"LblRueckmeldungVertauschungen"_s), u"Nicht ganz. Es sind 6 Vertauschungen."_s);
    // Once the number has been named, the field takes no more input and the focus goes to the next
    // question.
    EXPECT_TRUE(c<QLineEdit>(u"EdtAntwortVertauschungen"_s)->isReadOnly());
    EXPECT_EQ(QApplication::focusWidget(), c<QWidget>(u"EdtAntwortVergleiche"_s));
    // One settled question is not enough to end the test; the second one does that below.
    EXPECT_TRUE(test->Laeuft());
    Tippen(u"9"_s);
    Taste(Qt::Key_Return);
    EXPECT_EQ(Text(u"LblRueckmeldungVergleiche"_s), u"Richtig."_s);
    EXPECT_EQ(Text(u"LblErgebnis"_s), u"3 von 4 Zeilen richtig beim ersten Prüfen"_s);

    // Both counts settled, the test is over and the lesson plays again.
    EXPECT_FALSE(test->Laeuft());
    EXPECT_FALSE(Gesperrt());
    // The same key that did nothing while the lesson was locked now has to reach the last event.
    QTest::keyClick(c<QWidget>(u"ImgVorfuehrung"_s), Qt::Key_End);
    EXPECT_EQ(lektion->Aktueller_Stand().Ereignisse, lektion->Aufzeichnung()->Anzahl());
}

TEST_F(Schreibtisch, JedeZelleWirdMitZeileUndSpalteVorgelesen)
{
    Aufnehmen(u"MinSort"_s, {3, 1, 2});
    ASSERT_TRUE(Oeffnen());
    Tippen(u"1"_s);
    Taste(Qt::Key_Return);
    // Shift+Tab goes back a cell, and from the first open one out of the
    // table, as Tab goes past the last one to "Prüfen".
    EXPECT_EQ(Tabelle()->currentColumn(), 1);
    // The cursor had moved on to the second cell after Enter, so this first step back stays within
    // the table.
    Taste(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Tabelle()->currentColumn(), 0);
    Taste(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_NE(QApplication::focusWidget(), Tabelle());
    // Qt hands out the interface and keeps it in its cache, so the test does not delete it.
    QAccessibleInterface* tabelle = QAccessible::queryAccessibleInterface(Tabelle());
    ASSERT_TRUE(tabelle && tabelle->tableInterface());
    EXPECT_EQ(tabelle->text(QAccessible::Name), u"Zeilen"_s);
    ASSERT_EQ(tabelle->tableInterface()->rowCount(), 3);
    ASSERT_EQ(tabelle->tableInterface()->columnCount(), 3);
    struct Fall {
        int zeile;
        int spalte;
        QString name;
    };
    // A given cell, a typed cell and an empty one: the name is just the content, and an empty cell
    // has an empty name. Where the cell lies is told by its headers.
    for (const Fall& fall : {Fall{0, 0, u"3"_s}, Fall{1, 0, u"1"_s}, Fall{2, 2, QString()}}) {
        QAccessibleInterface* zelle = tabelle->tableInterface()->cellAt(fall.zeile, fall.spalte);
        ASSERT_TRUE(zelle && zelle->tableCellInterface());
        EXPECT_EQ(zelle->text(QAccessible::Name), fall.name);
        const auto zeilenkopf = zelle->tableCellInterface()->rowHeaderCells();
        const auto spaltenkopf = zelle->tableCellInterface()->columnHeaderCells();
        // Qt makes the header cells anew for each call and leaves them to
        // the caller; the cache frees them at the end.
        for (QAccessibleInterface* kopf : zeilenkopf + spaltenkopf)
            QAccessible::registerAccessibleInterface(kopf);
        // front() is read below, so each list must hold its one header before the test goes on.
        ASSERT_EQ(zeilenkopf.size(), 1);
        ASSERT_EQ(spaltenkopf.size(), 1);
        EXPECT_EQ(zeilenkopf.front()->text(QAccessible::Name), u"Schritt "_s + QString::number(fall.zeile + 1));
        EXPECT_EQ(spaltenkopf.front()->text(QAccessible::Name), u"Feld["_s + QString::number(fall.spalte) + u']');
    }
    // The diagnosis is a label whose name is its text, so that a screen
    // reader hears it as it changes.
    QTest::mouseClick(c<QPushButton>(u"BtnTabellePruefen"_s), Qt::LeftButton);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(c<QLabel>(u"LblDiagnose"_s))->text(QAccessible::Name),
              u"In Zeile „Schritt 2“ fehlen noch Feld[1] und Feld[2]."_s);
}

TEST_F(Schreibtisch, LoesungZeigenBeendetDenTestUndGibtDieVorfuehrungFrei)
{
    Aufnehmen(u"BubbleSort"_s, {3, 1, 2});
    Schreibtischtest* test = Oeffnen();
    ASSERT_TRUE(test);
    EXPECT_TRUE(Gesperrt());
    // "Schritt 2" left as it was given.
    for (const QString& wert : {u"3"_s, u"1"_s, u"2"_s}) {
        // Types the given field 3 1 2 again, although the first pass of BubbleSort already makes
        // it 1 2 3. The check must say that the field changes, followed by the hint for that step.
        Tippen(wert);
        Taste(Qt::Key_Tab);
    }
    QTest::mouseClick(c<QPushButton>(u"BtnTabellePruefen"_s), Qt::LeftButton);
    EXPECT_EQ(Text(u"LblDiagnose"_s),
              u"In Schritt 2 ändert sich das Feld. In diesem Schritt vergleicht das "
              u"Verfahren 2-mal und tauscht Feld[0] = 3 mit Feld[1] = 1 und Feld[1] = 3 mit "
              u"Feld[2] = 2."_s);
    EXPECT_EQ(Text(u"LblErgebnis"_s), u"0 von 3 Zeilen richtig beim ersten Prüfen"_s);
    // "Schritt 3" typed right but not checked yet.
    Tabelle()->setCurrentCell(2, 0);
    // The cursor was set by hand because the failed check had put it back into "Schritt 2", which
    // this test leaves wrong.
    for (const QString& wert : {u"1"_s, u"2"_s, u"3"_s}) {
        Tippen(wert);
        Taste(Qt::Key_Tab);
    }

    QTest::keyClick(test, Qt::Key_L, Qt::AltModifier);
    // The shortcut shows the button being pressed and acts a moment later, so the end of the test
    // has to be waited for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !test->Laeuft(); }));
    EXPECT_FALSE(test->Laeuft());
    EXPECT_FALSE(Gesperrt());
    EXPECT_EQ(Zeile(1), u"1 2 3"_s);
    EXPECT_EQ(Zeile(3), u"1 2 3"_s);
    // The wrong row is overwritten with the solution, and its heading loses the cross: it counts
    // neither as right nor as wrong.
    EXPECT_EQ(Beschreibung(1, 0), u"Lösung"_s);
    EXPECT_EQ(Kopf(1), u"Schritt 2"_s);
    // This row was typed correctly but never checked. Showing the solution judges it on its own,
    // even though the row above it is wrong.
    EXPECT_EQ(Beschreibung(2, 0), u"richtig"_s);
    EXPECT_EQ(Kopf(2), u"Schritt 3 ✓"_s);
    EXPECT_EQ(Beschreibung(3, 0), u"Lösung"_s);
    for (int z = 1; z < 4; ++z)
        EXPECT_FALSE(Tabelle()->item(z, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(c<QWidget>(u"WgtZaehlfragen"_s)->isVisible());
    // The counts are shown without a try. BubbleSort on 3 1 2 exchanges twice in the first pass
    // and compares 2 + 1 = 3 times.
    EXPECT_EQ(Text(u"LblRueckmeldungVertauschungen"_s), u"Es sind 2 Vertauschungen."_s);
    EXPECT_EQ(Text(u"LblRueckmeldungVergleiche"_s), u"Es sind 3 Vergleiche."_s);
    EXPECT_FALSE(c<QWidget>(u"BtnTabellePruefen"_s)->isEnabled());
    EXPECT_FALSE(c<QWidget>(u"BtnLoesungZeigen"_s)->isEnabled());

    // Opened again, it is a new test, and closing it frees the lesson too.
    Oeffnen();
    // The old pointer is still good: opening again starts a new test in the same window object,
    // with an empty table and a fresh lock.
    EXPECT_TRUE(test->Laeuft());
    EXPECT_EQ(Zeile(1), u"  "_s);
    EXPECT_TRUE(Gesperrt());
    test->close();
    // Closing the window ends a running test even though nothing was solved. Otherwise the lesson
    // would stay locked with no way to finish.
    EXPECT_FALSE(test->Laeuft());
    EXPECT_FALSE(Gesperrt());
}

TEST_F(Schreibtisch, SperrtAuchDenOffenenWettlauf)
{
    const std::vector<std::int32_t> werte{4, 1, 3, 1, 2};
    Aufnehmen(u"InsertionSort"_s, werte);
    QTest::mouseClick(c<QPushButton>(u"BtnWettlauf"_s), Qt::LeftButton);
    vorfuehrung::Wettlauffenster* wettlauf = lektion->Wettlauf();
    ASSERT_TRUE(wettlauf);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(wettlauf));
    wettlauf->Feld_Setzen(werte);
    // The race is recorded in the background of the event loop, and Lauf() is null until it is
    // ready.
    ASSERT_TRUE(QTest::qWaitFor([&] { return wettlauf->Lauf() != nullptr; }));
    // Counts how many of the four buttons are enabled, so 0 means locked, 4 means free, and
    // anything between fails the comparison.
    const auto knoepfe = [&] {
        int an = 0;
        for (const QString& name : {u"BtnAnfang"_s, u"BtnVor"_s, u"BtnAbspielen"_s, u"BtnEnde"_s})
            an += wettlauf->findChild<QWidget*>(name)->isEnabled() ? 1 : 0;
        return an;
    };
    // Half played and still playing when the test begins.
    QTest::keyClick(wettlauf, Qt::Key_Right);
    QTest::keyClick(wettlauf, Qt::Key_Right);
    QTest::keyClick(wettlauf, Qt::Key_Space);
    // Both conditions are needed for the checks after opening to mean anything: a race that stood
    // still at 0 would pass them unchanged.
    ASSERT_TRUE(wettlauf->Spielt());
    ASSERT_GT(wettlauf->Lauf()->Uhr(), 0);

    Schreibtischtest* test = Oeffnen();
    ASSERT_TRUE(test);
    // Opening the test both stops the race and sets its clock back, since a half-played race would
    // show steps the student is to work out.
    EXPECT_FALSE(wettlauf->Spielt());
    EXPECT_EQ(wettlauf->Lauf()->Uhr(), 0);
    EXPECT_EQ(knoepfe(), 0);
    for (const Qt::Key taste : {Qt::Key_Space, Qt::Key_Right, Qt::Key_End}) {
        QTest::keyClick(wettlauf, taste);
        EXPECT_FALSE(wettlauf->Spielt());
        EXPECT_EQ(wettlauf->Lauf()->Uhr(), 0) << taste;
    }
    // Choosing other lanes records the race anew, still locked.
    wettlauf->findChild<QAbstractButton*>(u"ChkMaxSort"_s)->toggle();
    // The new recording replaces the race object. The lock therefore has to belong to the window
    // and be applied to the new race too.
    ASSERT_TRUE(QTest::qWaitFor([&] { return wettlauf->Lauf() != nullptr; }));
    EXPECT_EQ(knoepfe(), 0);

    test->close();
    EXPECT_EQ(knoepfe(), 4);
    // Plays to the end with a key that was dead before, which shows that the keys are released as
    // well as the buttons.
    QTest::keyClick(wettlauf, Qt::Key_End);
    EXPECT_TRUE(wettlauf->Lauf()->Fertig());
}

TEST_F(Schreibtisch, NenntDieGrenzenUndSperrtDannNichts)
{
    std::vector<std::int32_t> zwoelf(12);
    std::iota(zwoelf.rbegin(), zwoelf.rend(), 1);
    struct Fall {
        QString verfahren;
        std::vector<std::int32_t> werte;
        QString meldung;
    };
    // One element, thirteen elements, and a field of allowed size on which RippleSort reports too
    // often: each limit is broken on its own.
    for (const Fall& fall :
         {Fall{u"MinSort"_s, {7}, u"Der Schreibtischtest nimmt Felder von 2 bis 12 Elementen."_s},
          Fall{u"MinSort"_s, std::vector<std::int32_t>(13, 1),
               u"Der Schreibtischtest nimmt Felder von 2 bis 12 Elementen."_s},
          Fall{u"RippleSort"_s, zwoelf,
               u"RippleSort meldet auf diesem Feld 66 Schritte; der Schreibtischtest nimmt höchstens 30."_s}}) {
        SCOPED_TRACE(fall.meldung.toStdString());
        Aufnehmen(fall.verfahren, fall.werte);
        Schreibtischtest* test = Oeffnen();
        ASSERT_TRUE(test);
        // The window still opens to show the reason, but no test runs. The table is empty and the
        // lesson must not be locked, for there is nothing to finish.
        EXPECT_FALSE(test->Laeuft());
        EXPECT_EQ(Text(u"LblDiagnose"_s), fall.meldung);
        EXPECT_EQ(Tabelle()->rowCount(), 0);
        EXPECT_FALSE(c<QWidget>(u"BtnTabellePruefen"_s)->isEnabled());
        EXPECT_FALSE(Gesperrt());
        // The same window is opened in the next round, so it is closed first.
        test->close();
    }
    // Twelve elements in at most 30 steps are taken.
    Aufnehmen(u"InsertionSort"_s, zwoelf);
    Schreibtischtest* test = Oeffnen();
    EXPECT_TRUE(test->Laeuft());
    // Here the rows include the start: InsertionSort inserts the second to the twelfth element,
    // which makes 11 reports and 12 rows.
    EXPECT_EQ(Tabelle()->rowCount(), 12);
    EXPECT_EQ(Tabelle()->columnCount(), 12);
}

TEST_F(Schreibtisch, PasstAufKleineBildschirme)
{
    // A wide table: twelve positions, with the counts shown below it.
    std::vector<std::int32_t> zwoelf(12);
    std::iota(zwoelf.rbegin(), zwoelf.rend(), 1);
    Aufnehmen(u"QuickSort"_s, zwoelf);
    Schreibtischtest* test = Oeffnen();
    ASSERT_TRUE(test);
    // Showing the solution brings up the questions on the counts, so the window is measured with
    // all its parts visible.
    QTest::mouseClick(c<QPushButton>(u"BtnLoesungZeigen"_s), Qt::LeftButton);
    for (const QSize groesse : {QSize(1000, 700), QSize(780, 540)}) {
        SCOPED_TRACE(std::to_string(groesse.width()));
        test->resize(groesse);
        // The resize reaches the layout through events; without this the positions below could
        // still be the old ones.
        QCoreApplication::processEvents();
        // A layout that needs more than this would refuse the small size and grow past the screen.
        EXPECT_LE(test->minimumSizeHint().width(), groesse.width());
        EXPECT_LE(test->minimumSizeHint().height(), groesse.height());
        // Hidden controls have no meaningful place, so they are passed over, and only buttons,
        // input fields and tables are measured, told by the start of their names.
        for (QWidget* w : test->findChildren<QWidget*>()) {
            const QString name = w->objectName();
            if (!w->isVisible()
                || !(name.startsWith(u"Btn"_s) || name.startsWith(u"Edt"_s) || name.startsWith(u"Tbl"_s)))
                continue;
            // Positions are relative to each control's own parent, so they are mapped to the
            // window before being compared with its area.
            const QRect r(w->mapTo(test, QPoint(0, 0)), w->size());
            EXPECT_TRUE(test->rect().contains(r)) << name.toStdString();
        }
        // All twelve columns without scrolling sideways.
        EXPECT_FALSE(Tabelle()->horizontalScrollBar()->isVisible());
    }
}

// R and Ctrl+T are the Schreibtischtest's alone in the lesson window, and
// every Alt letter of the test's own window is its only one there.
TEST_F(Schreibtisch, SeineTastenGehoerenIhmAllein)
{
    Aufnehmen(u"MinSort"_s, {3, 1, 2});
    // Maps each Alt letter of a window to the names of the controls that claim it. A label counts
    // only if it has a buddy, since Qt gives it a shortcut only then.
    const auto buchstaben = [](const QWidget& fenster) {
        std::map<QChar, QStringList> belegt;
        for (const QWidget* w : fenster.findChildren<QWidget*>()) {
            QString text;
            if (const auto* knopf = qobject_cast<const QAbstractButton*>(w))
                text = knopf->text();
            else if (const auto* label = qobject_cast<const QLabel*>(w); label && label->buddy())
                text = label->text();
            // indexOf gives -1 for a text without the sign, and a sign at the very end has no
            // letter after it; both are left out.
            const qsizetype und = text.indexOf(u'&');
            if (und >= 0 && und + 1 < text.size())
                belegt[text.at(und + 1).toLower()] << w->objectName();
        }
        return belegt;
    };
    // Collected before the test is opened. Its window is a child of the lesson window, so
    // afterwards its own letters would be counted here too.
    const auto lektionstasten = buchstaben(*lektion);
    // at() would throw for a missing key, so the letter is asserted first.
    ASSERT_TRUE(lektionstasten.contains(u'r'));
    EXPECT_EQ(lektionstasten.at(u'r'), QStringList{u"BtnSchreibtisch"_s});
    EXPECT_EQ(c<QPushButton>(u"BtnSchreibtisch"_s)->text(), u"Sch&reibtischtest…"_s);

    lektion->activateWindow();
    // Alt letters are matched only in the active window, so the key below would be lost without
    // this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(lektion.get()));
    QTest::keyClick(lektion.get(), Qt::Key_R, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return lektion->Schreibtisch() != nullptr; }));
    Schreibtischtest* test = lektion->Schreibtisch();
    ASSERT_TRUE(test);
    EXPECT_TRUE(test->Laeuft());
    // Two names under one letter would make Alt only move between the controls instead of pressing
    // one.
    for (const auto& [buchstabe, namen] : buchstaben(*test))
        EXPECT_EQ(namen.size(), 1) << namen.join(u", "_s).toStdString();
}

} // namespace
