// The events a screen reader receives while a measurement series runs and
// when it ends, recorded while accessibility is active; like the window's
// event suite, this runs on X with an accessibility bus of its own.

#include "series/messreihendialog.h"
#include "tests/fenstersteuerung.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

std::vector<std::pair<QAccessible::Event, QObject*>> gehoert;

void Hoeren(QAccessibleEvent* ereignis)
{
    gehoert.emplace_back(ereignis->type(), ereignis->object());
}

class Messreihenereignisse : public FensterTest {};

TEST_F(Messreihenereignisse, TabelleFortschrittUndEndeWerdenAngesagt)
{
    form->findChild<QAction*>(u"ActMessreihe"_s)->trigger();
    auto* d = form->findChild<messreihe::MessreiheDialog*>(u"DlgMessreihe"_s);
    ASSERT_TRUE(d);
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));
    d->findChild<QLineEdit*>(u"EdtGroessen"_s)->setText(u"10, 100, 1000"_s);
    for (QCheckBox* box : d->findChildren<QCheckBox*>())
        box->setChecked(box->text() == u"QuickSort"_s || box->text() == u"Zufällig"_s);
    auto* tabelle = d->findChild<QTableView*>(u"TblMessreihe"_s);
    auto* balken = d->findChild<QProgressBar*>(u"PrgMessreihe"_s);
    auto* status = d->findChild<QLabel*>(u"LblStatus"_s);

    gehoert.clear();
    QAccessible::installUpdateHandler(&Hoeren);
    for (int i = 0; i < 250 && !QAccessible::isActive(); ++i)
        QTest::qWait(20);
    ASSERT_TRUE(QAccessible::isActive());
    QTest::mouseClick(d->findChild<QPushButton*>(u"BtnStarten"_s), Qt::LeftButton);
    const bool fertig = QTest::qWaitFor([d] { return !d->Laeuft(); }, 10'000);
    QAccessible::installUpdateHandler(nullptr);
    ASSERT_TRUE(fertig);

    const auto zahl = [](QAccessible::Event art, QObject* von) {
        return std::count(gehoert.begin(), gehoert.end(), std::pair{art, von});
    };
    // A change of the table as it is emptied and one for each row, the bar
    // after the runs, the status at the start and the end, and the focus on
    // the table with the outcome.
    EXPECT_EQ(zahl(QAccessible::TableModelChanged, tabelle), 1 + 3);
    EXPECT_GE(zahl(QAccessible::ValueChanged, balken), 3);
    EXPECT_GE(zahl(QAccessible::NameChanged, status), 2);
    EXPECT_GE(zahl(QAccessible::Focus, tabelle), 1);
    EXPECT_TRUE(status->text().startsWith(u"Messreihe beendet: 3\u00a0Zeilen"_s));
}

} // namespace
