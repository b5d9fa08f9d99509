// The events a screen reader receives from the lesson window while it plays
// fast and when it holds, recorded while accessibility is active; like the
// window's event suite, this runs on X with an accessibility bus of its own.
#include "lesson/schreibtischtest.h"
#include "lesson/vorfuehrung.h"
#include "platform/ansage.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

int beschreibungswechsel = 0;
QObject* beschriebenes = nullptr;

void Mitzaehlen(QAccessibleEvent* ereignis)
{
    if (ereignis->type() == QAccessible::DescriptionChanged && ereignis->object() == beschriebenes)
        ++beschreibungswechsel;
}

TEST(Vorfuehrungsereignisse, SchnellesSpielenSagtHoechstensZweimalJeSekundeAn)
{
    vorfuehrung::Vorfuehrung fenster;
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    auto* cmb = fenster.findChild<QComboBox*>(u"CmbVerfahren"_s);
    cmb->setCurrentIndex(cmb->findText(u"RippleSort"_s));
    std::vector<std::int32_t> werte(60);
    std::iota(werte.rbegin(), werte.rend(), 1);
    fenster.Feld_Setzen(werte);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fenster.Aufzeichnung() != nullptr; }));
    auto* bild = fenster.findChild<QWidget*>(u"ImgVorfuehrung"_s);
    auto* text = fenster.findChild<QLabel*>(u"LblEreignistext"_s);
    // 200 events a second, the stop below the fastest.
    fenster.findChild<QSlider*>(u"SldTempo"_s)->setValue(7);

    beschriebenes = bild;
    QAccessible::installUpdateHandler(&Mitzaehlen);
    for (int i = 0; i < 250 && !QAccessible::isActive(); ++i)
        QTest::qWait(20);
    ASSERT_TRUE(QAccessible::isActive());
    beschreibungswechsel = 0;
    QTest::keyClick(bild, Qt::Key_Space);
    QTest::qWait(2100);
    const int waehrend = beschreibungswechsel;
    QTest::keyClick(bild, Qt::Key_Space);
    const int gehalten = beschreibungswechsel;
    QTest::keyClick(bild, Qt::Key_Right);
    const int geschritten = beschreibungswechsel;
    QAccessible::installUpdateHandler(nullptr);

    // About 400 events in two seconds; the description told of at most five
    // of them, the first at once.
    EXPECT_GT(fenster.Aktueller_Stand().Ereignisse, 200);
    EXPECT_GE(waehrend, 3);
    EXPECT_LE(waehrend, 5);
    // Current once it holds, and after a single step.
    EXPECT_LE(gehalten, waehrend + 1);
    EXPECT_EQ(geschritten, gehalten + 1);
    EXPECT_EQ(bild->accessibleDescription(), text->text());
}

std::vector<QString> angesagt;
int zeilenfokus = 0;
QObject* ablauf = nullptr;
QWidget* bild = nullptr;

// What a screen reader hears told, on the channel of this Qt, and any focus
// or selection the pseudocode's rows send.
void Ansagen_Mitschreiben(QAccessibleEvent* ereignis)
{
    const auto art = ereignis->type();
    if (ereignis->object() == ablauf
        && (art == QAccessible::Focus || art == QAccessible::Selection || art == QAccessible::SelectionAdd))
        ++zeilenfokus;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (const auto* ansage = dynamic_cast<const QAccessibleAnnouncementEvent*>(ereignis))
        angesagt.push_back(ansage->message());
    if (art == QAccessible::DescriptionChanged && ereignis->object() == bild && bild->hasFocus())
        angesagt.push_back(bild->accessibleDescription());
#else
    if (art == QAccessible::ObjectShow) {
        QAccessibleInterface* zugang = ereignis->accessibleInterface();
        if (zugang && zugang->role() == QAccessible::Notification)
            angesagt.push_back(zugang->text(QAccessible::Name));
    }
#endif
}

// Stepping with the chart focused tells each event once, and the running
// line of "Ablauf" follows without a focus of its own; focused, the list
// tells its rows.
TEST(Vorfuehrungsereignisse, SchritteWerdenAngesagtUndDerAblaufNimmtKeinenFokus)
{
    vorfuehrung::Vorfuehrung fenster;
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    fenster.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
    auto* cmb = fenster.findChild<QComboBox*>(u"CmbVerfahren"_s);
    cmb->setCurrentIndex(cmb->findText(u"MinSort"_s));
    fenster.Feld_Setzen(std::vector<std::int32_t>{3, 1, 2});
    ASSERT_TRUE(QTest::qWaitFor([&] { return fenster.Aufzeichnung() != nullptr; }));
    bild = fenster.findChild<QWidget*>(u"ImgVorfuehrung"_s);
    auto* liste = fenster.findChild<QWidget*>(u"LstPseudocode"_s);
    ablauf = liste;
    bild->setFocus();
    for (int i = 0; i < 250 && !QAccessible::isActive(); ++i)
        QTest::qWait(20);
    ASSERT_TRUE(QAccessible::isActive());
    QTest::qWait(50);

    QAccessible::installUpdateHandler(&Ansagen_Mitschreiben);
    angesagt.clear();
    zeilenfokus = 0;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(bild, Qt::Key_Right);
        QTest::qWait(50);
    }
    const int zeilenfokusBeimBild = zeilenfokus;
    const std::vector<QString> beimBild = angesagt;
    liste->setFocus();
    QTest::keyClick(liste, Qt::Key_Right);
    QTest::qWait(50);
    QAccessible::installUpdateHandler(nullptr);

    EXPECT_EQ(
        beimBild,
        (std::vector<QString>{u"Vergleich Feld[1] = 1 mit Feld[0] = 3"_s, u"Vergleich Feld[2] = 2 mit Feld[1] = 1"_s,
                              u"Tausch Feld[1] = 1 mit Feld[0] = 3"_s}));
    EXPECT_EQ(zeilenfokusBeimBild, 0);
    EXPECT_GT(zeilenfokus, 0);
    EXPECT_EQ(QApplication::focusWidget(), liste);
}

// Orca 48 keeps only the first of several announcements that come close
// together, unless it is about the focus: a race's finishes and its result,
// told in one turn, were lost but the first. They go out as one, in their
// order, the next no sooner than a tenth of a second later; what waited for
// a window that closed is not heard in the next one.
TEST(Vorfuehrungsereignisse, AnsagenEinerRundeGehenZusammen)
{
    QWidget fenster;
    auto* fokus = new QPushButton(u"Abspielen"_s, &fenster);
    auto* bahnen = new QPushButton(u"Bahnen"_s, &fenster);
    bahnen->move(0, 40);
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    fenster.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
    fokus->setFocus();
    for (int i = 0; i < 250 && !QAccessible::isActive(); ++i)
        QTest::qWait(20);
    ASSERT_TRUE(QAccessible::isActive());
    ablauf = nullptr;
    bild = nullptr;
    QTest::qWait(200);

    QAccessible::installUpdateHandler(&Ansagen_Mitschreiben);
    angesagt.clear();
    {
        QWidget geschlossen;
        auto* knopf = new QPushButton(u"Weg"_s, &geschlossen);
        geschlossen.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&geschlossen));
        plattform::Ansagen(knopf, u"Ungehört"_s);
    }
    plattform::Ansagen(bahnen, u"MinSort fertig, Platz 1"_s);
    plattform::Ansagen(bahnen, u"BubbleSort fertig, Platz 2"_s);
    plattform::Ansagen(fokus, u"Abspielen"_s);
    QTest::qWait(400);
    const std::vector<QString> zusammen = angesagt;

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    angesagt.clear();
    plattform::Ansagen(bahnen, u"Eins"_s);
    ASSERT_TRUE(QTest::qWaitFor([] { return angesagt.size() == 1; }, 1000));
    QElapsedTimer seit;
    seit.start();
    plattform::Ansagen(bahnen, u"Zwei"_s);
    ASSERT_TRUE(QTest::qWaitFor([] { return angesagt.size() == 2; }, 1000));
    EXPECT_GE(seit.elapsed(), 100);
    EXPECT_EQ(angesagt, (std::vector<QString>{u"Eins"_s, u"Zwei"_s}));
#endif
    QAccessible::installUpdateHandler(nullptr);

    EXPECT_EQ(zusammen, (std::vector<QString>{u"MinSort fertig, Platz 1. BubbleSort fertig, Platz 2. Abspielen"_s}));
}

std::vector<QString> diagnosen;
QObject* diagnose = nullptr;

void Diagnosen_Mitschreiben(QAccessibleEvent* ereignis)
{
    if (ereignis->type() == QAccessible::NameChanged && ereignis->object() == diagnose)
        diagnosen.push_back(ereignis->accessibleInterface()->text(QAccessible::Name));
}

// Each diagnosis of the Schreibtischtest reaches a screen reader as it
// appears, once, and again at a second check that finds the same.
TEST(Vorfuehrungsereignisse, JedeDiagnoseDesSchreibtischtestsWirdAngesagt)
{
    vorfuehrung::Vorfuehrung fenster;
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    auto* cmb = fenster.findChild<QComboBox*>(u"CmbVerfahren"_s);
    cmb->setCurrentIndex(cmb->findText(u"MinSort"_s));
    fenster.Feld_Setzen(std::vector<std::int32_t>{3, 1, 2});
    ASSERT_TRUE(QTest::qWaitFor([&] { return fenster.Aufzeichnung() != nullptr; }));
    QTest::keyClick(fenster.findChild<QWidget*>(u"ImgVorfuehrung"_s), Qt::Key_T, Qt::ControlModifier);
    vorfuehrung::Schreibtischtest* test = fenster.Schreibtisch();
    ASSERT_TRUE(test);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(test));
    auto* tabelle = test->findChild<QTableWidget*>(u"TblSchreibtisch"_s);
    auto* pruefen = test->findChild<QPushButton*>(u"BtnTabellePruefen"_s);
    diagnose = test->findChild<QObject*>(u"LblDiagnose"_s);

    QAccessible::installUpdateHandler(&Diagnosen_Mitschreiben);
    for (int i = 0; i < 250 && !QAccessible::isActive(); ++i)
        QTest::qWait(20);
    ASSERT_TRUE(QAccessible::isActive());
    diagnosen.clear();
    // "Schritt 2" is 1 3 2; typed as the field was given.
    for (int i = 0; i < 3; ++i)
        tabelle->item(1, i)->setText(tabelle->item(0, i)->text());
    pruefen->click();
    pruefen->click();
    for (int i = 0; i < 3; ++i)
        tabelle->item(1, i)->setText(QString::number(std::vector{1, 3, 2}[static_cast<std::size_t>(i)]));
    pruefen->click();
    QAccessible::installUpdateHandler(nullptr);

    const QString unveraendert = u"In Schritt 2 ändert sich das Feld. In diesem Schritt vergleicht das Verfahren "
                                 u"2-mal und tauscht Feld[1] = 1 mit Feld[0] = 3."_s;
    EXPECT_EQ(diagnosen, (std::vector<QString>{unveraendert, unveraendert, u"Weiter mit Zeile „Schritt 3“."_s}));
}

// What a screen reader reads of the table: every cell with its row and its
// column, asked over the AT-SPI bus by a client of its own while this
// process serves it.
TEST(Vorfuehrungsereignisse, DieTabelleDesSchreibtischtestsLiestSichMitZeileUndSpalte)
{
    vorfuehrung::Vorfuehrung fenster;
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    auto* cmb = fenster.findChild<QComboBox*>(u"CmbVerfahren"_s);
    cmb->setCurrentIndex(cmb->findText(u"InsertionSort"_s));
    fenster.Feld_Setzen(std::vector<std::int32_t>{4, 1, 3, 1, 2});
    ASSERT_TRUE(QTest::qWaitFor([&] { return fenster.Aufzeichnung() != nullptr; }));
    for (int i = 0; i < 250 && !QAccessible::isActive(); ++i)
        QTest::qWait(20);
    ASSERT_TRUE(QAccessible::isActive());
    QTest::keyClick(fenster.findChild<QWidget*>(u"ImgVorfuehrung"_s), Qt::Key_T, Qt::ControlModifier);
    vorfuehrung::Schreibtischtest* test = fenster.Schreibtisch();
    ASSERT_TRUE(test);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(test));
    auto* tabelle = test->findChild<QTableWidget*>(u"TblSchreibtisch"_s);
    for (int i = 0; i < 5; ++i)
        tabelle->item(1, i)->setText(QString::number(std::vector{1, 4, 3, 1, 2}[static_cast<std::size_t>(i)]));
    test->findChild<QPushButton*>(u"BtnTabellePruefen"_s)->click();

    QProcess leser;
    leser.setProcessChannelMode(QProcess::MergedChannels);
    const QString python = QFile::exists(u"/usr/bin/python3"_s) ? u"/usr/bin/python3"_s : u"python3"_s;
    leser.start(python,
                {QStringLiteral(ORDNARIUM_SCHREIBTISCH_ATSPI), test->windowTitle(), u"5"_s, u"5"_s,
                 u"0,0=Schritt 1 | Feld[0] | 4"_s, u"1,1=Schritt 2 ✓ | Feld[1] | 4"_s,
                 u"2,4=Schritt 3 | Feld[4] | "_s});
    ASSERT_TRUE(leser.waitForStarted(10'000)) << "python3 did not start";
    // The events of this process answer the reader's questions meanwhile.
    ASSERT_TRUE(QTest::qWaitFor([&] { return leser.state() == QProcess::NotRunning; }, 60'000));
    const QString ausgabe = QString::fromUtf8(leser.readAll());
    if (leser.exitCode() == 77)
        GTEST_SKIP() << ausgabe.toStdString();
    EXPECT_EQ(leser.exitCode(), 0) << ausgabe.toStdString();
    EXPECT_TRUE(ausgabe.contains(u"Schritt 5 | Feld[4] | "_s)) << ausgabe.toStdString();
}

} // namespace
