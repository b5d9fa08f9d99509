// The window on the screen this process was started with: each run of this
// suite sees one screen size, set through the offscreen platform's screen
// configuration (and QT_SCALE_FACTOR), so that the window is built for it.

#include "tests/fenstersteuerung.h"
#include "trial/versuch.h"
#include "window/tform1.h"

#include "ui_tform1.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QSize Layout(1010, 590);

// The screens the suite runs on, in device-independent pixels, and whether
// the window fits on them as laid out.
struct Bildschirmfall {
    QSize verfuegbar;
    bool passt;
};

const Bildschirmfall Bildschirme[] = {
    {{1920, 1080}, true}, {{1280, 1024}, true}, {{1280, 800}, true}, // a notebook
    {{1024, 768}, true}, // a classroom projector
    {{800, 600}, false},  {{640, 512}, false}, // 1280 x 1024 at twice the scale
};

class Bildschirm : public FensterTest {
protected:
    void SetUp() override
    {
        FensterTest::SetUp();
        for (const Bildschirmfall& b : Bildschirme)
            if (b.verfuegbar == form->screen()->availableGeometry().size())
                fall = b;
        ASSERT_TRUE(fall) << "no case for a screen of " << form->screen()->availableGeometry().width() << " x "
                          << form->screen()->availableGeometry().height();
        // A window that opens maximised has its final size a moment later.
        if (!fall->passt) {
            ASSERT_TRUE(QTest::qWaitFor([this] { return form->isMaximized(); }));
        }
        QApplication::processEvents();
    }

    // Where the controls stand: the window itself or, on a small screen, the
    // client area that scrolls inside it.
    QWidget* Clientbereich() const
    {
        if (auto* bereich = form->findChild<QWidget*>(u"Clientbereich"_s))
            return bereich;
        return form.get();
    }

    std::optional<Bildschirmfall> fall;
};

TEST_F(Bildschirm, ZeigtTitelleisteUndFensterAufDemBildschirm)
{
    const QRect frei = form->screen()->availableGeometry();
    const QRect rahmen = form->frameGeometry();
    EXPECT_TRUE(form->isWindow());
    EXPECT_EQ(form->objectName(), u"Form1"_s);
    EXPECT_TRUE(frei.contains(rahmen)) << rahmen.x() << "," << rahmen.y() << " " << rahmen.width() << " x "
                                       << rahmen.height();
    if (fall->passt) {
        // Centred, laid out as ever, nothing scrolls.
        EXPECT_EQ(form->size(), Layout);
        EXPECT_EQ(form->findChild<QScrollArea*>(u"Bildlauf"_s), nullptr);
        EXPECT_EQ(c<QWidget>(u"GrpBoxAusgabe"_s)->parentWidget(), form.get());
        EXPECT_LE(std::abs(form->geometry().center().x() - frei.center().x()), 3);
        EXPECT_LE(std::abs(form->geometry().center().y() - frei.center().y()), 3);
    } else {
        EXPECT_TRUE(form->isMaximized());
        EXPECT_NE(Clientbereich(), form.get());
        EXPECT_EQ(Clientbereich()->size(), Layout);
        EXPECT_EQ(Clientbereich()->window(), form.get());
    }
}

TEST_F(Bildschirm, JedesSteuerelementStehtWieImEntwurf)
{
    // The design itself, unchanged by the program, as the measure.
    QWidget entwurf;
    Ui::TForm1 ui;
    ui.setupUi(&entwurf);
    int verglichen = 0;
    for (const QWidget* soll : entwurf.findChildren<QWidget*>()) {
        const QString name = soll->objectName();
        if (name.isEmpty() || name.startsWith(u"qt_"_s))
            continue;
        SCOPED_TRACE(name.toStdString());
        const QWidget* ist = form->findChild<QWidget*>(name);
        ASSERT_NE(ist, nullptr);
        EXPECT_EQ(ist->mapTo(Clientbereich(), QPoint()), soll->mapTo(&entwurf, QPoint()));
        EXPECT_EQ(ist->height(), soll->height());
        // Labels grow to the right to show their whole caption, and the
        // chosen algorithm's name grows to the left.
        if (name != u"LblAuswahlAusgabe"_s) {
            if (qobject_cast<const QLabel*>(ist)) {
                EXPECT_GE(ist->width(), soll->width());
            } else {
                EXPECT_EQ(ist->width(), soll->width());
            }
        }
        ++verglichen;
    }
    EXPECT_GE(verglichen, 39);
}

TEST_F(Bildschirm, TabErreichtJedesSteuerelementSichtbar)
{
    Klick(u"BitBtnZahlenErzeugen"_s);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    c<QWidget>(u"RadGrpTestfeld0"_s)->setFocus();
    const QStringList erwartet = Tabfolge_Nach_Dem_Erzeugen();
    QStringList besucht;
    for (int i = 0; i < erwartet.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* fokus = QApplication::focusWidget();
        besucht << fokus->objectName();
        EXPECT_EQ(fokus->visibleRegion().boundingRect(), fokus->rect()) << fokus->objectName().toStdString();
    }
    EXPECT_EQ(besucht, erwartet);
}

TEST_F(Bildschirm, DerBildlaufZeigtAuchDieGrafik)
{
    auto* bildlauf = form->findChild<QScrollArea*>(u"Bildlauf"_s);
    if (fall->passt) {
        EXPECT_EQ(bildlauf, nullptr);
        EXPECT_EQ(c<QWidget>(u"ImgGrafik"_s)->visibleRegion().boundingRect(), c<QWidget>(u"ImgGrafik"_s)->rect());
        return;
    }
    ASSERT_NE(bildlauf, nullptr);
    auto* grafik = c<QWidget>(u"ImgGrafik"_s);
    // The chart's right part lies beyond the screen's edge until one scrolls.
    EXPECT_NE(grafik->visibleRegion().boundingRect(), grafik->rect());
    bildlauf->horizontalScrollBar()->setValue(bildlauf->horizontalScrollBar()->maximum());
    bildlauf->verticalScrollBar()->setValue(bildlauf->verticalScrollBar()->maximum());
    EXPECT_EQ(grafik->visibleRegion().boundingRect(), grafik->rect());
    const QWidget* schliessen = c<QWidget>(u"BitBtnSchliessen"_s);
    EXPECT_EQ(schliessen->mapTo(Clientbereich(), QPoint()), QPoint(188, 549));
}

// The windows that open beside the main window, each with its controls
// in view and within the screen.
class Nebenfenster : public Bildschirm {
protected:
    QWidget* Oeffnen(const QString& name, const QKeySequence& taste)
    {
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QTest::keySequence(form.get(), taste);
        auto* fenster = form->findChild<QWidget*>(name);
        if (!fenster) {
            ADD_FAILURE() << "no window " << name.toStdString();
            return nullptr;
        }
        EXPECT_TRUE(QTest::qWaitForWindowExposed(fenster));
        QApplication::processEvents();
        return fenster;
    }

    void Alles_Im_Blick(const QWidget& fenster) const
    {
        const QRect frei = form->screen()->availableGeometry();
        EXPECT_TRUE(frei.contains(fenster.frameGeometry()))
            << fenster.frameGeometry().x() << "," << fenster.frameGeometry().y() << " "
            << fenster.frameGeometry().width() << " x " << fenster.frameGeometry().height();
        const QList<QPushButton*> knoepfe = fenster.findChildren<QPushButton*>();
        EXPECT_FALSE(knoepfe.isEmpty());
        for (const QPushButton* knopf : knoepfe) {
            SCOPED_TRACE(knopf->text().toStdString());
            EXPECT_TRUE(knopf->isVisible());
            EXPECT_EQ(knopf->visibleRegion().boundingRect(), knopf->rect());
            EXPECT_TRUE(frei.contains(QRect(knopf->mapToGlobal(QPoint()), knopf->size())));
        }
    }

    void Beiseite(const QWidget& fenster) const
    {
        // Where the screen has room beside the main window, nothing of it
        // is covered.
        if (fall->verfuegbar.width() >= 1920) {
            EXPECT_FALSE(fenster.frameGeometry().intersects(form->frameGeometry()));
        }
    }
};

// How much of the main window's controls the lesson window and then the
// race cover, as F5 and "Wettlauf" open them: the lesson window stands where
// it covers least, and the race never over the lesson's chart.
TEST_F(Nebenfenster, VorfuehrungUndWettlaufVerdeckenWenig)
{
    if (!fall->passt)
        GTEST_SKIP() << "the main window fills the screen";
    Text(u"LblEdtAnzahl"_s, u"20"_s);
    Klick(u"BitBtnZahlenErzeugen"_s);
    QWidget* lektion = Oeffnen(u"Vorfuehrung"_s, QKeySequence(Qt::Key_F5));
    ASSERT_NE(lektion, nullptr);
    auto* wettlauf = lektion->findChild<QPushButton*>(u"BtnWettlauf"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return wettlauf->isEnabled(); }));
    QTest::mouseClick(wettlauf, Qt::LeftButton);
    auto* rennen = lektion->findChild<QWidget*>(u"Wettlauf"_s);
    ASSERT_NE(rennen, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(rennen));
    QApplication::processEvents();

    std::vector<QRect> steuerelemente;
    for (const QWidget* w : form->findChildren<QWidget*>()) {
        if (w->window() != form.get() || !w->isVisible())
            continue;
        const QList<QWidget*> innen = w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        if (std::none_of(innen.cbegin(), innen.cend(), [](const QWidget* k) { return k->isVisible(); }))
            steuerelemente.emplace_back(w->mapToGlobal(QPoint()), w->size());
    }
    const auto flaeche = [](const QRect& r) { return r.isEmpty() ? 0.0 : double(r.width()) * r.height(); };
    double gesamt = 0;
    for (const QRect& r : steuerelemente)
        gesamt += flaeche(r);
    const auto anteil = [&](const QRect& ort) {
        double bedeckt = 0;
        for (const QRect& r : steuerelemente)
            bedeckt += flaeche(r.intersected(ort));
        return 100 * bedeckt / gesamt;
    };
    const QWidget* bild = lektion->findChild<QWidget*>(u"ImgVorfuehrung"_s);
    const QRect chart(bild->mapToGlobal(QPoint()), bild->size());
    const double vorfuehrung = anteil(lektion->frameGeometry());
    const double wettlaufAnteil = anteil(rennen->frameGeometry());
    // As a window manager places a new window without being told: centred
    // over the window it opens from, within the screen.
    const auto zentriert = [&](const QWidget& fenster, const QWidget& ueber) {
        QRect ort(QPoint(), fenster.frameGeometry().size());
        ort.moveCenter(ueber.frameGeometry().center());
        const QRect frei = form->screen()->availableGeometry();
        ort.moveLeft(std::clamp(ort.left(), frei.left(), std::max(frei.left(), frei.right() + 1 - ort.width())));
        ort.moveTop(std::clamp(ort.top(), frei.top(), std::max(frei.top(), frei.bottom() + 1 - ort.height())));
        return ort;
    };
    const double vorfuehrungVorher = anteil(zentriert(*lektion, *form));
    const double wettlaufVorher = anteil(zentriert(*rennen, *lektion));
    std::printf("%d x %d: Vorführung verdeckt %.1f %% (zentriert %.1f %%), Wettlauf %.1f %% (zentriert %.1f %%) der "
                "Steuerelemente, Wettlauf über der Grafik %.0f px² (zentriert %.0f px²)\n",
                fall->verfuegbar.width(), fall->verfuegbar.height(), vorfuehrung, vorfuehrungVorher, wettlaufAnteil,
                wettlaufVorher, flaeche(rennen->frameGeometry().intersected(chart)),
                flaeche(zentriert(*rennen, *lektion).intersected(chart)));
    RecordProperty("vorfuehrung_verdeckt_prozent", QString::number(vorfuehrung, 'f', 1).toStdString());
    RecordProperty("wettlauf_verdeckt_prozent", QString::number(wettlaufAnteil, 'f', 1).toStdString());
    RecordProperty("vorfuehrung_zentriert_verdeckt_prozent", QString::number(vorfuehrungVorher, 'f', 1).toStdString());
    RecordProperty("wettlauf_zentriert_verdeckt_prozent", QString::number(wettlaufVorher, 'f', 1).toStdString());
    // Placed, the lesson window covers less than where it would open
    // unplaced; the race, which would then cover the lesson's chart, may
    // cover a little more of the main window for it.
    EXPECT_LE(vorfuehrung, vorfuehrungVorher);
    EXPECT_FALSE(rennen->frameGeometry().intersects(chart));
    // Over the main window, as they opened once, they covered all of it.
    EXPECT_LT(vorfuehrung, 30);
    EXPECT_LT(wettlaufAnteil, 30);
    const QRect frei = form->screen()->availableGeometry();
    EXPECT_TRUE(frei.contains(lektion->frameGeometry()));
    EXPECT_TRUE(frei.contains(rennen->frameGeometry()));
}

TEST_F(Nebenfenster, DieMessreiheZeigtJedenKnopf)
{
    QWidget* messreihe = Oeffnen(u"DlgMessreihe"_s, QKeySequence(Qt::CTRL | Qt::Key_M));
    ASSERT_NE(messreihe, nullptr);
    Alles_Im_Blick(*messreihe);
    Beiseite(*messreihe);
}

// Under the plot's choices the formulas and the cases, under the plot the
// table "Wachstum" with its heading, and from 800 x 600 on a row at the
// least, all in view.
TEST_F(Nebenfenster, DieMessreiheZeigtDieWahlDerTheorieUndDasWachstum)
{
    QWidget* messreihe = Oeffnen(u"DlgMessreihe"_s, QKeySequence(Qt::CTRL | Qt::Key_M));
    ASSERT_NE(messreihe, nullptr);
    for (const QString& name : {u"ChkFormeln"_s, u"ChkFaelle"_s, u"CmbFall"_s, u"TblWachstum"_s}) {
        SCOPED_TRACE(name.toStdString());
        const auto* w = messreihe->findChild<QWidget*>(name);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->visibleRegion().boundingRect(), w->rect());
    }
    const auto* tabelle = messreihe->findChild<QTableView*>(u"TblWachstum"_s);
    if (fall->verfuegbar.height() >= 600) {
        EXPECT_GE(tabelle->viewport()->height(), tabelle->verticalHeader()->defaultSectionSize());
    }
    // The guesses stand in the inputs, which scroll: each is as wide as its
    // longest choice.
    for (const auto* vermutung : messreihe->findChildren<QComboBox*>()) {
        if (!vermutung->objectName().startsWith(u"CmbVermutung"_s))
            continue;
        SCOPED_TRACE(vermutung->objectName().toStdString());
        EXPECT_GE(vermutung->width(), vermutung->minimumSizeHint().width());
    }
}

TEST_F(Nebenfenster, DieArbeitsblaetterZeigenJedenKnopf)
{
    // They open from the lesson window, beside it as the race does.
    QWidget* vorfuehrung = Oeffnen(u"Vorfuehrung"_s, QKeySequence(Qt::Key_F5));
    ASSERT_NE(vorfuehrung, nullptr);
    vorfuehrung->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(vorfuehrung));
    QTest::keySequence(vorfuehrung, QKeySequence(Qt::CTRL | Qt::Key_P));
    auto* blaetter = form->findChild<QWidget*>(u"Arbeitsblatt"_s);
    ASSERT_NE(blaetter, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(blaetter));
    QApplication::processEvents();
    Alles_Im_Blick(*blaetter);
}

TEST_F(Nebenfenster, DieHilfeZeigtJedenKnopf)
{
    QWidget* hilfe = Oeffnen(u"Hilfe"_s, QKeySequence(Qt::Key_F1));
    ASSERT_NE(hilfe, nullptr);
    Alles_Im_Blick(*hilfe);
    Beiseite(*hilfe);
}

} // namespace

// Twelve own algorithms, as many as the program keeps, shown while the
// series is open: from 800 x 600 on the inputs scroll to each box and its
// guess, whole, and only up and down; the window stays where it was, on the
// screen, with every button in view.
TEST_F(Nebenfenster, DieMessreiheFasstZwoelfEigene)
{
    QWidget* messreihe = Oeffnen(u"DlgMessreihe"_s, QKeySequence(Qt::CTRL | Qt::Key_M));
    ASSERT_NE(messreihe, nullptr);
    const QRect vorher = messreihe->frameGeometry();
    std::vector<QString> namen;
    for (int i = 1; i <= 12; ++i) {
        // Every third of the longest length allowed, 40 characters.
        namen.push_back(i % 3 == 0 ? u"Sortieren durch Einfügen von hinten "_s + QString::number(100 + i)
                                   : u"eigenes "_s + QString::number(i));
        form->Modell().Eigenes_Setzen(namen.back().toStdString(),
                                      "für i von 1 bis High: tausche Feld[0] mit Feld[i]\n");
    }
    QApplication::processEvents();
    EXPECT_EQ(messreihe->frameGeometry(), vorher);
    Alles_Im_Blick(*messreihe);
    auto* eingaben = messreihe->findChild<QScrollArea*>(u"BerEingaben"_s);
    ASSERT_NE(eingaben, nullptr);
    for (int i = 1; i <= 12; ++i) {
        SCOPED_TRACE(i);
        const auto* box = messreihe->findChild<QWidget*>(u"ChkReiheEigenes"_s + QString::number(i));
        ASSERT_NE(box, nullptr);
        // A long name is cut short on the screen, not for a screen reader.
        EXPECT_EQ(box->accessibleName(), namen[static_cast<std::size_t>(i - 1)]);
        if (fall->verfuegbar.width() < 800)
            continue;
        for (const QString& name : {u"ChkReiheEigenes"_s, u"CmbVermutungEigenes"_s}) {
            auto* w = messreihe->findChild<QWidget*>(name + QString::number(i));
            ASSERT_NE(w, nullptr) << name.toStdString();
            eingaben->ensureWidgetVisible(w);
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(w->visibleRegion().boundingRect(), w->rect()) << name.toStdString();
            EXPECT_GE(w->width(), w->minimumSizeHint().width()) << name.toStdString();
        }
    }
    if (fall->verfuegbar.width() >= 800) {
        EXPECT_EQ(eingaben->horizontalScrollBar()->maximum(), 0);
    }
}
