// The program's windows side by side: "Nebeneinander" in every one of them,
// and the boxes that belong to the window whose action caused them.

#include "tests/dialogbeantworter.h"
#include "tests/fenstersteuerung.h"

#include "platform/dialoge.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using plattform::Dialogantworten;

namespace {

class Fensterreihe : public FensterTest {
protected:
    // Qt counts a window with an active dialog of its own as active too;
    // the window itself is meant here.
    static bool Aktiv(const QWidget* fenster)
    {
        return QTest::qWaitFor([&] { return QApplication::activeWindow() == fenster; });
    }

    void Aktivieren(QWidget* fenster)
    {
        fenster->activateWindow();
        ASSERT_TRUE(Aktiv(fenster));
    }

    QWidget* Fenster(const QString& name) const
    {
        // Opened, it comes to the front a moment later.
        auto* fenster = form->findChild<QWidget*>(name);
        if (fenster && !(QTest::qWaitForWindowExposed(fenster) && Aktiv(fenster)))
            return nullptr;
        return fenster;
    }

    QWidget* Lektion()
    {
        Text(u"LblEdtAnzahl"_s, u"8"_s);
        Klick(u"BitBtnZahlenErzeugen"_s);
        Aktivieren(form.get());
        QTest::keyClick(form.get(), Qt::Key_F5);
        return Fenster(u"Vorfuehrung"_s);
    }

    QWidget* Rennen(QWidget& lektion)
    {
        auto* knopf = lektion.findChild<QPushButton*>(u"BtnWettlauf"_s);
        EXPECT_TRUE(QTest::qWaitFor([&] { return knopf->isEnabled(); }));
        QTest::mouseClick(lektion.findChild<QPushButton*>(u"BtnWettlauf"_s), Qt::LeftButton);
        return Fenster(u"Wettlauf"_s);
    }

    // Every window of the program, each opened as a user opens it.
    QList<QWidget*> Alle_Oeffnen()
    {
        QList<QWidget*> fenster{form.get()};
        Aktivieren(form.get());
        QTest::keyClick(form.get(), Qt::Key_F1);
        fenster << Fenster(u"Hilfe"_s);
        Aktivieren(form.get());
        QTest::keySequence(form.get(), QKeySequence(Qt::CTRL | Qt::Key_M));
        fenster << Fenster(u"DlgMessreihe"_s);
        QWidget* lektion = Lektion();
        fenster << lektion;
        if (!lektion)
            return fenster;
        fenster << Rennen(*lektion);
        auto* bild = lektion->findChild<QWidget*>(u"ImgVorfuehrung"_s);
        Aktivieren(lektion);
        QTest::keyClick(bild, Qt::Key_T, Qt::ControlModifier);
        fenster << Fenster(u"Schreibtischtest"_s);
        Aktivieren(lektion);
        QTest::keyClick(bild, Qt::Key_P, Qt::ControlModifier);
        fenster << Fenster(u"Arbeitsblatt"_s);
        return fenster;
    }

    // A field file that cannot be read, dropped on the main window as a file
    // manager drops it.
    void Schlechte_Datei_Ablegen()
    {
        const QString pfad = verzeichnis.filePath(u"fehlt.txt"_s);
        QMimeData daten;
        daten.setUrls({QUrl::fromLocalFile(pfad)});
        QDragEnterEvent eintritt(QPoint(20, 20), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &eintritt);
        QDropEvent ablegen(QPointF(20, 20), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &ablegen);
    }

    QTemporaryDir verzeichnis;
};

// Ctrl+Shift+N is the same command in every window, and it tiles them: the
// main window at the top left, the lesson window's chart left free, every
// window on the screen and less of them covered than before.
TEST_F(Fensterreihe, NebeneinanderInJedemFenster)
{
    const QList<QWidget*> fenster = Alle_Oeffnen();
    ASSERT_EQ(fenster.size(), 7);
    for (QWidget* f : fenster) {
        ASSERT_NE(f, nullptr);
        SCOPED_TRACE(f->objectName().toStdString());
        int gefunden = 0;
        for (const QAction* aktion : f->actions()) {
            if (aktion->objectName() != u"ActNebeneinander"_s)
                continue;
            ++gefunden;
            EXPECT_EQ(aktion->text(), u"Nebeneinander"_s);
            EXPECT_EQ(aktion->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
            EXPECT_EQ(aktion->shortcutContext(), Qt::WindowShortcut);
        }
        EXPECT_EQ(gefunden, 1);
    }

    const auto verdeckt = [&] {
        qint64 summe = 0;
        for (qsizetype i = 0; i < fenster.size(); ++i)
            for (qsizetype k = i + 1; k < fenster.size(); ++k) {
                const QRect schnitt = fenster[i]->frameGeometry().intersected(fenster[k]->frameGeometry());
                summe += schnitt.isEmpty() ? 0 : static_cast<qint64>(schnitt.width()) * schnitt.height();
            }
        return summe;
    };
    const qint64 vorher = verdeckt();
    // From the race, a window that opens last.
    QWidget* rennen = fenster[4];
    Aktivieren(rennen);
    QTest::keyClick(rennen, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    QApplication::processEvents();

    const QRect frei = form->screen()->availableGeometry();
    EXPECT_EQ(form->frameGeometry().topLeft(), frei.topLeft());
    for (const QWidget* f : fenster) {
        SCOPED_TRACE(f->objectName().toStdString());
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(frei.contains(f->frameGeometry()));
    }
    EXPECT_LT(verdeckt(), vorher);

    // The main window, the lesson window and the race: the lesson's chart
    // stays in view.
    for (QWidget* f : {fenster[1], fenster[2], fenster[5], fenster[6]})
        f->close();
    QApplication::processEvents();
    QWidget* lektion = fenster[3];
    QTest::keyClick(lektion, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    QApplication::processEvents();
    EXPECT_EQ(form->frameGeometry().topLeft(), frei.topLeft());
    const QWidget* bild = lektion->findChild<QWidget*>(u"ImgVorfuehrung"_s);
    const QRect chart(bild->mapToGlobal(QPoint()), bild->size());
    EXPECT_FALSE(form->frameGeometry().intersects(chart));
    EXPECT_FALSE(rennen->frameGeometry().intersects(chart));
    for (const QWidget* f : {static_cast<const QWidget*>(form.get()), static_cast<const QWidget*>(lektion),
                             static_cast<const QWidget*>(rennen)})
        EXPECT_TRUE(frei.contains(f->frameGeometry())) << f->objectName().toStdString();
}

// A bad field file dropped on the main window while the race has the focus:
// the box belongs to the main window, which has the focus again afterwards.
TEST_F(Fensterreihe, DieBoxGehoertDemFensterDerHandlung)
{
    ASSERT_TRUE(verzeichnis.isValid());
    QWidget* lektion = Lektion();
    ASSERT_NE(lektion, nullptr);
    QWidget* rennen = Rennen(*lektion);
    ASSERT_NE(rennen, nullptr);
    Aktivieren(rennen);

    Schlechte_Datei_Ablegen();
    ASSERT_EQ(Dialogantworten::Meldungen().size(), 1u);
    EXPECT_EQ(Dialogantworten::Meldungen().back().art, plattform::Meldungsart::Fehler);
    EXPECT_EQ(Dialogantworten::Meldungen().back().fenster, form.get());
    EXPECT_TRUE(Aktiv(form.get()));

    // A failing action of a side window, clicked while the main window is
    // the active one: its box belongs to that side window.
    Aktivieren(form.get());
    QTest::keySequence(form.get(), QKeySequence(Qt::CTRL | Qt::Key_M));
    QWidget* messreihe = Fenster(u"DlgMessreihe"_s);
    ASSERT_NE(messreihe, nullptr);
    Aktivieren(form.get());
    messreihe->findChild<QLineEdit*>(u"EdtGroessen"_s)->setText(u"10, zehn"_s);
    QTest::mouseClick(messreihe->findChild<QPushButton*>(u"BtnStarten"_s), Qt::LeftButton);
    ASSERT_EQ(Dialogantworten::Meldungen().size(), 2u);
    EXPECT_EQ(Dialogantworten::Meldungen().back().fenster, messreihe);
    EXPECT_TRUE(Aktiv(messreihe));
}

// The box as it is shown: stacked above its window, in the middle of the
// screen, and the focus back where it was once "OK" has closed it.
TEST_F(Fensterreihe, DieBoxStehtUeberIhremFensterInDerMitteDesBildschirms)
{
    ASSERT_TRUE(verzeichnis.isValid());
    QWidget* lektion = Lektion();
    ASSERT_NE(lektion, nullptr);
    // The lesson window stands beside or over the main window, not where
    // the main window is centred.
    auto* anzahl = c<QWidget>(u"LblEdtAnzahl"_s);
    Aktivieren(form.get());
    anzahl->setFocus();
    Aktivieren(lektion);

    Dialogantworten::Ausschalten();
    QPointer<QWidget> eigentuemer;
    QPoint mitte;
    bool gezeigt = false;
    Beantworte<QMessageBox>([&](QMessageBox* box) {
        gezeigt = true;
        eigentuemer = box->parentWidget();
        mitte = box->frameGeometry().center();
        QTest::mouseClick(box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok) : box->buttons().constFirst(),
                          Qt::LeftButton);
    });
    Schlechte_Datei_Ablegen();
    Dialogantworten::Einschalten();
    ASSERT_TRUE(gezeigt);
    EXPECT_EQ(eigentuemer, form.get());
    const QPoint bildschirmMitte = form->screen()->availableGeometry().center();
    EXPECT_LE((mitte - bildschirmMitte).manhattanLength(), 4) << mitte.x() << "," << mitte.y();
    EXPECT_TRUE(Aktiv(form.get()));
    EXPECT_EQ(QApplication::focusWidget(), anzahl);
}

} // namespace
