// The progress dialog: the window's view of a long generation or unpaced
// run, which appears after half a second and cancels the run.

#include "tests/textausgabe.h"
#include "trial/laufsteuerung.h"
#include "window/fortschrittsdialog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using versuch::Laufsteuerung;

namespace {

class Steuerung : public ::testing::Test {
protected:
    Steuerung() { anmeldung = steuerung->Ansicht_Anmelden(anzeige); }
    void TearDown() override { QCoreApplication::processEvents(); }

    QWidget fenster;
    Laufsteuerung* steuerung = new Laufsteuerung(&fenster);
    fenster::Fortschrittsdialog anzeige{fenster, [this] { steuerung->Abbrechen(); }};
    versuch::Anmeldung anmeldung;
};

TEST_F(Steuerung, FortschrittErscheintNachEinerHalbenSekundeUndBrichtAb)
{
    fenster.show();
    const auto lauf = steuerung->Beginnen();
    lauf->Fortschritt_Zeigen(u"MinSort"_s, 200'000);
    auto* dialog = fenster.findChild<QProgressDialog*>(u"FortschrittDialog"_s);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->minimumDuration(), 500);
    EXPECT_FALSE(dialog->isModal());
    QElapsedTimer uhr;
    uhr.start();
    double anteil = 0;
    // The two-second cap ends the loop if the dialog stays hidden, and the upper bound below then
    // reports it.
    while (!dialog->isVisible() && uhr.elapsed() < 2000)
        steuerung->Puls(anteil += 1e-6);
    // The clock starts a little after the dialog's own wait has begun, hence 450 and not 500.
    EXPECT_GE(uhr.elapsed(), 450);
    EXPECT_LT(uhr.elapsed(), 1000);
    EXPECT_TRUE(dialog->labelText().startsWith(u"MinSort – 200.000 Elemente\nVergangen: 0:00, verbleibend: "_s))
        << dialog->labelText().toStdString();
    EXPECT_GT(dialog->value(), 0);
    auto* abbrechen = dialog->findChild<QPushButton*>();
    ASSERT_TRUE(abbrechen);
    EXPECT_EQ(abbrechen->text(), u"Abbrechen"_s);
    abbrechen->click();
    // The click itself does not throw. The cancellation surfaces at the next Pruefen, and Beendet
    // tells afterwards how the run ended.
    EXPECT_THROW(steuerung->Pruefen(), Laufsteuerung::Laufende);
    EXPECT_EQ(steuerung->Beendet(), Laufsteuerung::Ende::Abgebrochen);
}

// The dialog goes when the run ends, and with it its window.
TEST_F(Steuerung, DialogGehtMitDemLauf)
{
    {
        // The inner block exists for this handle: its destruction at the closing brace ends the
        // run.
        const auto lauf = steuerung->Beginnen();
        lauf->Fortschritt_Zeigen(u"Zahlen erzeugen"_s, 1);
        ASSERT_TRUE(fenster.findChild<QProgressDialog*>(u"FortschrittDialog"_s));
        EXPECT_TRUE(fenster.findChild<QProgressDialog*>()->labelText().startsWith(u"Zahlen erzeugen – 1 Element\n"_s));
    }
    EXPECT_FALSE(fenster.findChild<QProgressDialog*>(u"FortschrittDialog"_s));
}

// Under a locale with digits of its own, the bar counts in 0 to 9 as the
// label does.
TEST_F(Steuerung, FortschrittZaehltInZiffernNullBisNeun)
{
    const QLocale vorher;
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    const auto lauf = steuerung->Beginnen();
    lauf->Fortschritt_Zeigen(u"MinSort"_s, 200'000);
    // Restored before the first ASSERT, which could leave the test early and let the Arabic
    // default leak into later ones. Only the creation of the dialog sees it.
    QLocale::setDefault(vorher);
    auto* dialog = fenster.findChild<QProgressDialog*>(u"FortschrittDialog"_s);
    ASSERT_TRUE(dialog);
    dialog->setValue(500);
    auto* balken = dialog->findChild<QProgressBar*>();
    ASSERT_TRUE(balken);
    // 500 reads as 50%, so the dialog counts in thousandths.
    EXPECT_EQ(balken->text(), u"50%"_s);
    lauf->Fortschritt_Beenden();
}

// The dialog comes to the front when it shows; once the run has ended, the
// window is active again with the focus where it was, or a screen reader
// would find nothing to read.
TEST_F(Steuerung, FensterHatDenFokusWiederWennDerDialogGeht)
{
    auto* erstes = new QLineEdit(&fenster);
    auto* zweites = new QLineEdit(&fenster);
    zweites->move(0, 40);
    (void)erstes;
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
    zweites->setFocus(Qt::TabFocusReason);
    {
        const auto lauf = steuerung->Beginnen();
        lauf->Fortschritt_Zeigen(u"Feld laden"_s, 200'000);
        auto* dialog = fenster.findChild<QProgressDialog*>(u"FortschrittDialog"_s);
        ASSERT_TRUE(dialog);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    }
    EXPECT_FALSE(fenster.findChild<QProgressDialog*>(u"FortschrittDialog"_s));
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &fenster);
    EXPECT_EQ(QApplication::focusWidget(), zweites);
}

} // namespace
