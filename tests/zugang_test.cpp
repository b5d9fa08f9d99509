// What a user who works by keyboard alone, a screen reader's user among
// them, needs of every window: the context menus by Shift+F10, a way out of
// every control by Tab and Ctrl+Tab, and a focus that can be seen.

#include "platform/fokusrahmen.h"
#include "tests/dialogbeantworter.h"
#include "tests/fenstersteuerung.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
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

    // Brings the window to the front and waits until it is there.
    static bool Vorn(QWidget* fenster)
    {
        fenster->activateWindow();
        return QTest::qWaitFor([fenster] { return QApplication::activeWindow() == fenster; });
    }

    // How many pixels the focus changes into a colour that stands out by
    // 3 : 1 from what they showed without it: the widget is grabbed without
    // the focus and with it, as a key gives it (the styles show no focus
    // that a click gave).
    static int Abgehobene_Pixel(QWidget* widget)
    {
        widget->clearFocus();
        const QImage ohne = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
        widget->setFocus(Qt::ShortcutFocusReason);
        EXPECT_TRUE(widget->hasFocus());
        const QImage mit = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(ohne.size(), mit.size());
        int abgehoben = 0;
        for (int y = 0; y < std::min(ohne.height(), mit.height()); ++y)
            for (int x = 0; x < std::min(ohne.width(), mit.width()); ++x)
                if (plattform::Kontrast(QColor(ohne.pixel(x, y)), QColor(mit.pixel(x, y))) >= plattform::Fokuskontrast)
                    ++abgehoben;
        return abgehoben;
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

// Each control of the main window and each chart shows where the focus is
// by a ring around it, at least a line of pixels all round that stand out
// from what they showed before; the charts draw one too.
TEST_F(Bedienung, FokusIstZuSehen)
{
    Feld_Erzeugen(Testfeld::Zufaellig, 8);
    ASSERT_TRUE(Vorn(form.get()));
    // The ring of a control: of its focus frame, a rectangle round its
    // caption or inside its edge, at least its width twice over.
    for (const QString& name : {u"RadGrpTestfeld0"_s, u"LblEdtAnzahl"_s, u"ChkBoxZwischenschritte"_s, u"BtnMinSort"_s,
                                u"BitBtnReset"_s, u"ImgGrafik"_s}) {
        SCOPED_TRACE(name.toStdString());
        auto* widget = c<QWidget>(name);
        EXPECT_GE(Abgehobene_Pixel(widget), 2 * plattform::Fokusbreite * 20);
    }
    // A chart's ring: along its edge, where the bottom edge may hold bars.
    const auto rundum = [](const QWidget* w) { return plattform::Fokusbreite * (w->width() + 2 * w->height()); };
    EXPECT_GE(Abgehobene_Pixel(c<QWidget>(u"ImgGrafik"_s)), rundum(c<QWidget>(u"ImgGrafik"_s)));

    QTest::keyClick(form.get(), Qt::Key_F5);
    auto* lektion = form->findChild<QWidget*>(u"Vorfuehrung"_s);
    ASSERT_NE(lektion, nullptr);
    ASSERT_TRUE(Vorn(lektion));
    auto* bild = lektion->findChild<QWidget*>(u"ImgVorfuehrung"_s);
    ASSERT_NE(bild, nullptr);
    EXPECT_GE(Abgehobene_Pixel(bild), rundum(bild));

    auto* wettlauf = lektion->findChild<QPushButton*>(u"BtnWettlauf"_s);
    ASSERT_TRUE(QTest::qWaitFor([wettlauf] { return wettlauf->isEnabled(); }));
    QTest::mouseClick(wettlauf, Qt::LeftButton);
    auto* rennen = form->findChild<QWidget*>(u"Wettlauf"_s);
    ASSERT_NE(rennen, nullptr);
    ASSERT_TRUE(Vorn(rennen));
    const QList<QWidget*> bahnen = rennen->findChildren<QWidget*>(QRegularExpression(u"^ImgBahn"_s));
    ASSERT_FALSE(bahnen.isEmpty());
    for (QWidget* bahn : bahnen) {
        SCOPED_TRACE(bahn->objectName().toStdString());
        EXPECT_GE(Abgehobene_Pixel(bahn), rundum(bahn));
    }

    ASSERT_TRUE(Vorn(form.get()));
    QTest::keySequence(form.get(), QKeySequence(Qt::CTRL | Qt::Key_M));
    auto* messreihe = form->findChild<QWidget*>(u"DlgMessreihe"_s);
    ASSERT_NE(messreihe, nullptr);
    ASSERT_TRUE(Vorn(messreihe));
    auto* diagramm = messreihe->findChild<QWidget*>(u"Diagramm"_s);
    ASSERT_NE(diagramm, nullptr);
    EXPECT_NE(diagramm->focusPolicy() & Qt::TabFocus, 0);
    EXPECT_GE(Abgehobene_Pixel(diagramm), rundum(diagramm));
}

// The contrast as WCAG defines it, on its own worked values.
TEST(Kontrast, NachWcag)
{
    struct Fall {
        QColor a;
        QColor b;
        double kontrast;
    };
    const Fall faelle[] = {
        {Qt::black, Qt::white, 21.0},
        {Qt::white, Qt::black, 21.0},
        {QColor(0x77, 0x77, 0x77), QColor(0x77, 0x77, 0x77), 1.0},
        // The lightest grey that reads on white, and the one just short.
        {QColor(0x76, 0x76, 0x76), Qt::white, 4.54},
        {QColor(0x77, 0x77, 0x77), Qt::white, 4.48},
        {QColor(0x00, 0x00, 0xff), Qt::white, 8.59},
        {QColor(0xff, 0x00, 0x00), Qt::white, 4.00},
    };
    for (const Fall& f : faelle)
        EXPECT_NEAR(plattform::Kontrast(f.a, f.b), f.kontrast, 0.01)
            << f.a.name().toStdString() << " on " << f.b.name().toStdString();
}

// A ring stands out by 3 : 1 from every background it is drawn on, with
// the program's palette and with palettes whose highlight does not.
TEST_F(Bedienung, FokusringHebtSichVonJedemGrundAb)
{
    QPalette hell = QApplication::palette();
    hell.setColor(QPalette::Highlight, hell.color(QPalette::Window));
    hell.setColor(QPalette::WindowText, QColor(0xaa, 0xaa, 0xaa));
    hell.setColor(QPalette::Text, QColor(0xbb, 0xbb, 0xbb));
    QPalette dunkel;
    dunkel.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    dunkel.setColor(QPalette::Button, QColor(0x30, 0x30, 0x30));
    dunkel.setColor(QPalette::Base, QColor(0x18, 0x18, 0x18));
    dunkel.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    dunkel.setColor(QPalette::WindowText, Qt::white);
    dunkel.setColor(QPalette::Text, Qt::white);
    const std::pair<const char*, QPalette> paletten[] = {
        {"the program's", QApplication::palette()}, {"highlight as the window", hell}, {"dark", dunkel}};
    for (const auto& [name, palette] : paletten) {
        for (const QPalette::ColorRole grund :
             {QPalette::Window, QPalette::Button, QPalette::Base, QPalette::Highlight}) {
            const QColor hinten = palette.color(grund);
            SCOPED_TRACE(std::string(name) + " palette on " + hinten.name().toStdString());
            EXPECT_GE(plattform::Kontrast(plattform::Fokusfarbe(palette, hinten), hinten), plattform::Fokuskontrast);
        }
        // The charts paint white.
        EXPECT_GE(plattform::Kontrast(plattform::Fokusfarbe(palette, Qt::white), Qt::white), plattform::Fokuskontrast);
    }
}

} // namespace
