// What a user who works by keyboard alone, a screen reader's user among
// them, needs of every window: the context menus by Shift+F10, a way out of
// every control by Tab and Ctrl+Tab, and a focus that can be seen.

#include "tests/dialogbeantworter.h"
#include "tests/fenstersteuerung.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Qt::StringLiterals;

namespace {

class Bedienung : public FensterTest {
protected:
    // The texts of the menu that opens while tun() runs, closed again; empty
    // when none opens.
    static QStringList Menue_Bei(const std::function<void()>& tun)
    {
        QStringList texte;
        Dialogbeantworter beantworter(
            [&texte](QWidget* w) {
                for (const QAction* aktion : static_cast<QMenu*>(w)->actions())
                    if (!aktion->isSeparator())
                        texte << aktion->text().remove(u'&');
                w->close();
            },
            QMenu::staticMetaObject, &QApplication::activePopupWidget);
        tun();
        // A menu may open once the event loop comes round to it.
        (void)QTest::qWaitFor([&beantworter] { return beantworter.Beantwortet(); }, 500);
        return texte;
    }
};

// The Menu key reaches a window as a context-menu event from the keyboard,
// which the window hands to its focused control; Shift+F10 opens that same
// menu, for every control of the main window that has one.
TEST_F(Bedienung, UmschaltF10OeffnetDasMenueDerMenuetaste)
{
    Feld_Erzeugen(Testfeld::Zufaellig, 5);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    for (const QString& name : {u"RadGrpTestfeld0"_s, u"RadGrpTestfeld3"_s, u"BtnMinSort"_s, u"LstBoxOriginal"_s,
                                u"ImgGrafik"_s, u"LblEdtVerzoegerung"_s}) {
        SCOPED_TRACE(name.toStdString());
        auto* ort = c<QWidget>(name);
        ort->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), ort);
        const QStringList menuetaste = Menue_Bei([ort] {
            QContextMenuEvent taste(QContextMenuEvent::Keyboard, QPoint(), QCursor::pos());
            QCoreApplication::sendEvent(ort->window()->windowHandle(), &taste);
        });
        EXPECT_FALSE(menuetaste.isEmpty());
        EXPECT_EQ(Menue_Bei([ort] { QTest::keyClick(ort, Qt::Key_F10, Qt::ShiftModifier); }), menuetaste);
        EXPECT_EQ(QApplication::focusWidget(), ort);
    }
}

// The arrow keys move within a table; Tab, Shift+Tab and Ctrl+Tab go on to
// the controls beside it, in the series window's two tables as anywhere.
TEST_F(Bedienung, TabVerlaesstDieTabellen)
{
    QTest::keySequence(form.get(), QKeySequence(Qt::CTRL | Qt::Key_M));
    auto* messreihe = form->findChild<QWidget*>(u"DlgMessreihe"_s);
    ASSERT_NE(messreihe, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(messreihe));
    // Opened, it comes to the front a moment later.
    ASSERT_TRUE(QTest::qWaitFor([messreihe] { return QApplication::activeWindow() == messreihe; }));
    // A small series, so that both tables have rows to move between.
    messreihe->findChild<QLineEdit*>(u"EdtGroessen"_s)->setText(u"10, 20, 40"_s);
    for (QCheckBox* box : messreihe->findChildren<QCheckBox*>())
        box->setChecked(box->text() == u"MinSort"_s || box->text() == u"Zufällig"_s);
    QTest::mouseClick(messreihe->findChild<QPushButton*>(u"BtnStarten"_s), Qt::LeftButton);
    const auto* wachstum = messreihe->findChild<QAbstractItemView*>(u"TblWachstum"_s);
    ASSERT_NE(wachstum, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([wachstum] { return wachstum->model()->rowCount() > 0; }, 20'000));
    struct Taste {
        const char* name;
        Qt::Key taste;
        Qt::KeyboardModifiers mit;
    };
    const Taste tasten[] = {{"Tab", Qt::Key_Tab, Qt::NoModifier},
                            {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier},
                            {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier},
                            {"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier}};
    for (const QString& name : {u"TblMessreihe"_s, u"TblWachstum"_s}) {
        auto* tabelle = messreihe->findChild<QAbstractItemView*>(name);
        ASSERT_NE(tabelle, nullptr) << name.toStdString();
        for (const Taste& t : tasten) {
            SCOPED_TRACE(name.toStdString() + " " + t.name);
            ASSERT_GT(tabelle->model()->rowCount(), 0);
            tabelle->setCurrentIndex(tabelle->model()->index(0, 0));
            tabelle->setFocus(Qt::TabFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), tabelle);
            QTest::keyClick(tabelle, t.taste, t.mit);
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            EXPECT_NE(QApplication::focusWidget(), tabelle);
            EXPECT_EQ(QApplication::focusWidget()->window(), messreihe);
        }
    }
}

// Ctrl+Tab moves on as Tab does between controls, and back with Shift, from
// an edit as well: the main window's tab order after a generation.
TEST_F(Bedienung, StrgTabGehtWieTab)
{
    Feld_Erzeugen(Testfeld::Zufaellig, 5);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    const QStringList folge = Tabfolge_Nach_Dem_Erzeugen();
    c<QWidget>(folge.front())->setFocus(Qt::TabFocusReason);
    for (qsizetype i = 1; i < folge.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), folge[i]);
    }
    for (qsizetype i = folge.size() - 2; i >= 0; --i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), folge[i]);
    }
}

} // namespace
