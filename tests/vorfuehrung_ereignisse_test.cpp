// The events a screen reader receives from the lesson window while it plays
// fast and when it holds, recorded while accessibility is active; like the
// window's event suite, this runs on X with an accessibility bus of its own.
#include "lesson/vorfuehrung.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QSlider>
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
    fenster.findChild<QSlider*>(u"SldTempo"_s)->setValue(200);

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

} // namespace
