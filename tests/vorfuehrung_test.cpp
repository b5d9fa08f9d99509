#include "lesson/vorfuehrung.h"
#include "lesson/vorfuehrungsbild.h"

#include "fenstersteuerung.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <memory>
#include <numeric>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using vorfuehrung::Vorfuehrung;

class Lektion : public ::testing::Test {
protected:
    void SetUp() override
    {
        fenster = std::make_unique<Vorfuehrung>();
        fenster->resize(900, 600);
        fenster->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster.get()));
    }

    template <typename T>
    T* c(const QString& name) const
    {
        T* w = fenster->findChild<T*>(name);
        if (!w)
            ADD_FAILURE() << "no " << name.toStdString();
        return w;
    }

    QString Text(const QString& label) const { return c<QLabel>(label)->text(); }

    void Verfahren(const QString& name)
    {
        auto* cmb = c<QComboBox>(u"CmbVerfahren"_s);
        cmb->setCurrentIndex(cmb->findText(name));
    }

    void Feld(std::vector<std::int32_t> werte)
    {
        fenster->Feld_Setzen(werte);
        ASSERT_TRUE(QTest::qWaitFor([&] { return fenster->Aufzeichnung() != nullptr; }));
    }

    QString Balken(int i) const
    {
        QAccessibleInterface* bild = QAccessible::queryAccessibleInterface(c<QWidget>(u"ImgVorfuehrung"_s));
        return bild && bild->child(i) ? bild->child(i)->text(QAccessible::Name) : QString();
    }

    std::unique_ptr<Vorfuehrung> fenster;
};

const QStringList Bedienelemente = {u"BtnAbspielen"_s,      u"BtnVor"_s,        u"BtnZurueck"_s,    u"BtnSchrittVor"_s,
                                    u"BtnSchrittZurueck"_s, u"BtnAnfang"_s,     u"BtnEnde"_s,       u"SldPosition"_s,
                                    u"SldTempo"_s,          u"LstPseudocode"_s, u"ImgVorfuehrung"_s};

TEST_F(Lektion, OhneFeldOderMitZuGrossemSagtSieEsUndSperrt)
{
    EXPECT_EQ(fenster->objectName(), u"Vorfuehrung"_s);
    EXPECT_EQ(fenster->windowTitle(), u"Vorführung – MinSort"_s);
    struct Fall {
        std::vector<std::int32_t> werte;
        QString hinweis;
    };
    for (const Fall& fall :
         {Fall{{}, u"Kein Feld: erzeugen Sie im Hauptfenster ein Feld."_s},
          Fall{std::vector<std::int32_t>(1001, 3), u"Die Vorführung zeigt höchstens 1.000 Elemente."_s}}) {
        Feld({3, 1, 2});
        fenster->Feld_Setzen(fall.werte);
        EXPECT_TRUE(c<QLabel>(u"LblHinweis"_s)->isVisible());
        EXPECT_EQ(Text(u"LblHinweis"_s), fall.hinweis);
        EXPECT_EQ(fenster->Aufzeichnung(), nullptr);
        for (const QString& name : Bedienelemente)
            EXPECT_FALSE(c<QWidget>(name)->isEnabled()) << name.toStdString();
        EXPECT_EQ(Text(u"LblEreignistext"_s), QString());
    }
    // A thousand elements are shown.
    Feld(std::vector<std::int32_t>(1000, 3));
    EXPECT_FALSE(c<QLabel>(u"LblHinweis"_s)->isVisible());
    for (const QString& name : Bedienelemente)
        EXPECT_TRUE(c<QWidget>(name)->isEnabled()) << name.toStdString();
}

TEST_F(Lektion, ZeigtJedesEreignisMitZaehlernZeileUndMarken)
{
    Verfahren(u"BubbleSort"_s);
    EXPECT_EQ(fenster->windowTitle(), u"Vorführung – BubbleSort"_s);
    Feld({3, 1, 2});
    // The playing keys work at once: the chart has the focus, not the
    // combo box, which would take them for itself.
    EXPECT_EQ(fenster->focusWidget(), c<QWidget>(u"ImgVorfuehrung"_s));
    EXPECT_EQ(Text(u"LblStand"_s), u"Ereignis 0 von 8 · Schritt 1 von 4"_s);
    EXPECT_EQ(Text(u"LblEreignistext"_s), QString());
    EXPECT_EQ(Balken(0), u"Feld[0] = 3"_s);

    QTest::mouseClick(c<QPushButton>(u"BtnVor"_s), Qt::LeftButton);
    EXPECT_EQ(Text(u"LblEreignistext"_s), u"Vergleich Feld[1] = 1 mit Feld[0] = 3"_s);
    EXPECT_EQ(Text(u"LblStand"_s), u"Ereignis 1 von 8 · Schritt 1 von 4"_s);
    EXPECT_EQ(Text(u"LblZuweisungen"_s), u"Zuweisungen: 2"_s);
    EXPECT_EQ(Text(u"LblVertauschungen"_s), u"Vertauschungen: 0"_s);
    EXPECT_EQ(Text(u"LblVergleiche"_s), u"Vergleiche: 1"_s);
    auto* code = c<QListWidget>(u"LstPseudocode"_s);
    EXPECT_EQ(code->currentItem()->text(), u"        wenn Feld[j + 1] < Feld[j]:"_s);
    EXPECT_EQ(Balken(0), u"Feld[0] = 3, verglichen, j"_s);
    EXPECT_EQ(Balken(1), u"Feld[1] = 1, verglichen"_s);
    EXPECT_EQ(Balken(2), u"Feld[2] = 2, i"_s);
    EXPECT_EQ(c<QWidget>(u"ImgVorfuehrung"_s)->accessibleDescription(), Text(u"LblEreignistext"_s));

    QTest::mouseClick(c<QPushButton>(u"BtnVor"_s), Qt::LeftButton);
    EXPECT_EQ(Text(u"LblEreignistext"_s), u"Tausch Feld[0] = 3 mit Feld[1] = 1"_s);
    EXPECT_EQ(code->currentItem()->text(), u"            tausche Feld[j] mit Feld[j + 1]"_s);
    EXPECT_EQ(Balken(0), u"Feld[0] = 1, getauscht, j"_s);

    QTest::mouseClick(c<QPushButton>(u"BtnSchrittVor"_s), Qt::LeftButton);
    EXPECT_EQ(Text(u"LblEreignistext"_s), u"Schritt 2 von 4"_s);
    EXPECT_EQ(code->currentItem()->text(), u"    melde Schritt"_s);
    EXPECT_EQ(Balken(2), u"Feld[2] = 3, endgültig, i"_s);

    QTest::mouseClick(c<QPushButton>(u"BtnEnde"_s), Qt::LeftButton);
    EXPECT_EQ(Text(u"LblStand"_s), u"Ereignis 8 von 8 · Schritt 4 von 4"_s);
    EXPECT_EQ(Text(u"LblZuweisungen"_s), u"Zuweisungen: 12"_s);
    EXPECT_EQ(c<QSlider>(u"SldPosition"_s)->value(), 8);

    // The slider jumps, and back is exact.
    c<QSlider>(u"SldPosition"_s)->setValue(2);
    EXPECT_EQ(Text(u"LblEreignistext"_s), u"Tausch Feld[0] = 3 mit Feld[1] = 1"_s);
    EXPECT_EQ(Text(u"LblZuweisungen"_s), u"Zuweisungen: 5"_s);
    QTest::mouseClick(c<QPushButton>(u"BtnAnfang"_s), Qt::LeftButton);
    EXPECT_EQ(Text(u"LblStand"_s), u"Ereignis 0 von 8 · Schritt 1 von 4"_s);
    EXPECT_EQ(Balken(0), u"Feld[0] = 3"_s);
    EXPECT_EQ(code->currentRow(), -1);
}

TEST_F(Lektion, TastenWirkenNurWoDasFeldSieNichtSelbstBraucht)
{
    Verfahren(u"QuickSort"_s);
    Feld({4, 1, 3, 1, 2});
    auto* bild = c<QWidget>(u"ImgVorfuehrung"_s);
    auto* code = c<QWidget>(u"LstPseudocode"_s);
    const auto ereignis = [&] { return fenster->Aktueller_Stand().Ereignisse; };
    const auto schluss = fenster->Aufzeichnung()->Anzahl();

    for (QWidget* ziel : {bild, code}) {
        SCOPED_TRACE(ziel->objectName().toStdString());
        QTest::keyClick(ziel, Qt::Key_Home);
        QTest::keyClick(ziel, Qt::Key_Right);
        QTest::keyClick(ziel, Qt::Key_Right);
        EXPECT_EQ(ereignis(), 2);
        QTest::keyClick(ziel, Qt::Key_Left);
        EXPECT_EQ(ereignis(), 1);
        QTest::keyClick(ziel, Qt::Key_Right, Qt::ControlModifier);
        EXPECT_EQ(fenster->Aufzeichnung()->Bei(ereignis() - 1).Art, sortierung::Ereignisart::Schritt);
        const auto ersterSchritt = ereignis();
        QTest::keyClick(ziel, Qt::Key_Right, Qt::ControlModifier);
        QTest::keyClick(ziel, Qt::Key_Left, Qt::ControlModifier);
        EXPECT_EQ(ereignis(), ersterSchritt);
        QTest::keyClick(ziel, Qt::Key_End);
        EXPECT_EQ(ereignis(), schluss);
        QTest::keyClick(ziel, Qt::Key_Space);
        EXPECT_TRUE(fenster->Spielt());
        EXPECT_EQ(c<QPushButton>(u"BtnAbspielen"_s)->text(), u"Anhalten"_s);
        QTest::keyClick(ziel, Qt::Key_Space);
        EXPECT_FALSE(fenster->Spielt());
        EXPECT_EQ(c<QPushButton>(u"BtnAbspielen"_s)->text(), u"Abspielen"_s);
    }

    // A focused button: the arrows step, Space presses the button itself.
    auto* vor = c<QPushButton>(u"BtnVor"_s);
    QTest::keyClick(bild, Qt::Key_Home);
    QTest::keyClick(vor, Qt::Key_Right);
    EXPECT_EQ(ereignis(), 1);
    QTest::keyClick(vor, Qt::Key_Space);
    EXPECT_EQ(ereignis(), 2);
    EXPECT_FALSE(fenster->Spielt());

    // The tempo slider keeps its keys.
    auto* tempo = c<QSlider>(u"SldTempo"_s);
    const int vorher = tempo->value();
    QTest::keyClick(tempo, Qt::Key_Right);
    EXPECT_EQ(tempo->value(), vorher + 1);
    QTest::keyClick(tempo, Qt::Key_End);
    EXPECT_EQ(tempo->value(), 1000);
    EXPECT_EQ(ereignis(), 2);
}

TEST_F(Lektion, SpieltBisZumEndeUndSagtDannDasLetzteEreignis)
{
    Verfahren(u"InsertionSort"_s);
    std::vector<std::int32_t> werte(30);
    std::iota(werte.rbegin(), werte.rend(), 1);
    Feld(werte);
    c<QSlider>(u"SldTempo"_s)->setValue(1000);
    const auto schluss = fenster->Aufzeichnung()->Anzahl();
    QTest::mouseClick(c<QPushButton>(u"BtnAbspielen"_s), Qt::LeftButton);
    EXPECT_TRUE(fenster->Spielt());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fenster->Spielt(); }, 10000));
    EXPECT_EQ(fenster->Aktueller_Stand().Ereignisse, schluss);
    EXPECT_EQ(c<QWidget>(u"ImgVorfuehrung"_s)->accessibleDescription(), Text(u"LblEreignistext"_s));
    EXPECT_EQ(Text(u"LblStand"_s),
              u"Ereignis "_s + QString::number(schluss) + u" von "_s + QString::number(schluss)
                  + u" · Schritt 30 von 30"_s);
    // Played again from the end, it starts at the beginning.
    QTest::mouseClick(c<QPushButton>(u"BtnAbspielen"_s), Qt::LeftButton);
    EXPECT_LT(fenster->Aktueller_Stand().Ereignisse, schluss);
    QTest::mouseClick(c<QPushButton>(u"BtnAbspielen"_s), Qt::LeftButton);
}

TEST_F(Lektion, DasBildRolltSeitwaertsZumAktuellenEreignis)
{
    fenster->resize(640, 480);
    std::vector<std::int32_t> werte(1000);
    std::iota(werte.begin(), werte.end(), 1);
    Verfahren(u"RippleSort"_s);
    Feld(werte);
    auto* flaeche = c<QScrollArea>(u"ScrVorfuehrung"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return flaeche->horizontalScrollBar()->maximum() > 0; }));
    EXPECT_EQ(flaeche->horizontalScrollBar()->value(), 0);
    QTest::keyClick(c<QWidget>(u"ImgVorfuehrung"_s), Qt::Key_End);
    // The last comparison is of Feld[998] with Feld[999], at the right end.
    EXPECT_EQ(flaeche->horizontalScrollBar()->value(), flaeche->horizontalScrollBar()->maximum());
}

TEST_F(Lektion, VorhersageHaeltVorJederOffenenFrage)
{
    Verfahren(u"RippleSort"_s);
    Feld({3, 1, 2});
    auto* bild = c<QWidget>(u"ImgVorfuehrung"_s);
    auto* antwort = c<QLineEdit>(u"EdtAntwort"_s);
    const auto ereignis = [&] { return fenster->Aktueller_Stand().Ereignisse; };
    EXPECT_FALSE(antwort->isVisible());
    c<QCheckBox>(u"ChkVorhersage"_s)->setChecked(true);
    EXPECT_TRUE(antwort->isVisible());
    EXPECT_EQ(Text(u"LblPunktestand"_s), u"0 von 0 richtig"_s);
    EXPECT_EQ(Text(u"LblFrage"_s), QString());

    // The first comparison is asked before it is shown, and Vor holds there
    // until it is answered.
    QTest::mouseClick(c<QPushButton>(u"BtnVor"_s), Qt::LeftButton);
    EXPECT_EQ(ereignis(), 0);
    EXPECT_EQ(Text(u"LblFrage"_s), u"Wird Feld[0] = 3 mit Feld[1] = 1 getauscht?"_s);
    EXPECT_EQ(antwort->accessibleDescription(), Text(u"LblFrage"_s));
    QTest::keyClick(bild, Qt::Key_Right);
    EXPECT_EQ(ereignis(), 0);
    QTest::keyClick(bild, Qt::Key_J);
    EXPECT_EQ(Text(u"LblRueckmeldung"_s), u"Richtig."_s);
    EXPECT_EQ(Text(u"LblFrage"_s), QString());
    EXPECT_EQ(Text(u"LblPunktestand"_s), u"1 von 1 richtig"_s);
    EXPECT_FALSE(c<QPushButton>(u"BtnJa"_s)->isEnabled());

    // Ende stops at the next comparison; a wrong Ja is told what happens.
    QTest::mouseClick(c<QPushButton>(u"BtnEnde"_s), Qt::LeftButton);
    EXPECT_EQ(ereignis(), 3);
    EXPECT_EQ(Text(u"LblFrage"_s), u"Wird Feld[0] = 1 mit Feld[2] = 2 getauscht?"_s);
    QTest::mouseClick(c<QPushButton>(u"BtnJa"_s), Qt::LeftButton);
    EXPECT_EQ(Text(u"LblRueckmeldung"_s), u"Nicht ganz: kein Tausch."_s);
    EXPECT_EQ(Text(u"LblPunktestand"_s), u"1 von 2 richtig"_s);

    // Back to the start by the slider, which asks nothing: the questions
    // answered are not asked again in this pass.
    c<QSlider>(u"SldPosition"_s)->setValue(0);
    QTest::mouseClick(c<QPushButton>(u"BtnEnde"_s), Qt::LeftButton);
    EXPECT_EQ(ereignis(), 5);
    EXPECT_EQ(Text(u"LblFrage"_s), u"Wird Feld[1] = 3 mit Feld[2] = 2 getauscht?"_s);
    // A position typed where Ja or Nein is asked is no answer; J and N in the
    // answer edit answer only while it is empty.
    antwort->setFocus();
    QTest::keyClicks(antwort, u"1 2"_s);
    QTest::keyClick(antwort, Qt::Key_Return);
    EXPECT_EQ(Text(u"LblRueckmeldung"_s), u"Bitte mit Ja oder Nein antworten."_s);
    EXPECT_EQ(Text(u"LblPunktestand"_s), u"1 von 2 richtig"_s);
    QTest::keyClick(antwort, Qt::Key_N);
    EXPECT_EQ(antwort->text(), u"1 2n"_s);
    // Escape skips it, uncounted.
    QTest::keyClick(antwort, Qt::Key_Escape);
    EXPECT_EQ(Text(u"LblFrage"_s), QString());
    EXPECT_EQ(Text(u"LblPunktestand"_s), u"1 von 2 richtig"_s);
    QTest::mouseClick(c<QPushButton>(u"BtnEnde"_s), Qt::LeftButton);
    EXPECT_EQ(ereignis(), 8);

    // Anfang starts a new pass.
    QTest::mouseClick(c<QPushButton>(u"BtnAnfang"_s), Qt::LeftButton);
    EXPECT_EQ(Text(u"LblPunktestand"_s), u"0 von 0 richtig"_s);
    EXPECT_EQ(Text(u"LblRueckmeldung"_s), QString());
    QTest::mouseClick(c<QPushButton>(u"BtnSchrittVor"_s), Qt::LeftButton);
    EXPECT_EQ(ereignis(), 0);
    EXPECT_EQ(Text(u"LblFrage"_s), u"Wird Feld[0] = 3 mit Feld[1] = 1 getauscht?"_s);
    antwort->setFocus();
    QTest::keyClick(antwort, Qt::Key_N);
    EXPECT_EQ(Text(u"LblRueckmeldung"_s), u"Nicht ganz: getauscht werden Feld[0] und Feld[1]."_s);
    EXPECT_EQ(antwort->text(), QString());
    EXPECT_EQ(Text(u"LblPunktestand"_s), u"0 von 1 richtig"_s);
}

TEST_F(Lektion, VorhersageNimmtGeklickteBalkenUndGetippteStellen)
{
    Verfahren(u"MinSort"_s);
    Feld({5, 2, 9, 2});
    c<QCheckBox>(u"ChkVorhersage"_s)->setChecked(true);
    auto* bild = c<QWidget>(u"ImgVorfuehrung"_s);
    auto* bildwidget = fenster->findChild<vorfuehrung::Vorfuehrungsbild*>(u"ImgVorfuehrung"_s);
    const auto klick = [&](int stelle) {
        QTest::mouseClick(bild, Qt::LeftButton, {},
                          bildwidget->Balkenrechteck(static_cast<std::size_t>(stelle)).center());
    };
    QTest::mouseClick(c<QPushButton>(u"BtnVor"_s), Qt::LeftButton);
    EXPECT_EQ(Text(u"LblFrage"_s), u"Welche zwei Elemente werden als Nächstes getauscht?"_s);
    klick(3);
    EXPECT_EQ(c<QLineEdit>(u"EdtAntwort"_s)->text(), u"3"_s);
    EXPECT_EQ(Text(u"LblRueckmeldung"_s), QString());
    klick(0);
    EXPECT_EQ(Text(u"LblRueckmeldung"_s),
              u"Nicht ganz: getauscht werden Feld[0] und Feld[1]. Unter gleichen Werten nimmt MinSort den kleinsten "
              u"Index."_s);
    EXPECT_EQ(Text(u"LblPunktestand"_s), u"0 von 1 richtig"_s);

    // Playing stops at the next pass's question, which the edit answers.
    c<QSlider>(u"SldTempo"_s)->setValue(1000);
    QTest::mouseClick(c<QPushButton>(u"BtnAbspielen"_s), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fenster->Spielt(); }, 10000));
    EXPECT_EQ(fenster->Aktueller_Stand().Ereignisse, 5);
    EXPECT_FALSE(Text(u"LblFrage"_s).isEmpty());
    // Going back leaves the question open and unasked until the way forward.
    QTest::keyClick(bild, Qt::Key_Left);
    EXPECT_EQ(Text(u"LblFrage"_s), QString());
    QTest::keyClick(bild, Qt::Key_Right);
    EXPECT_EQ(Text(u"LblFrage"_s), u"Welche zwei Elemente werden als Nächstes getauscht?"_s);
    QTest::mouseClick(c<QPushButton>(u"BtnAbspielen"_s), Qt::LeftButton);
    EXPECT_FALSE(fenster->Spielt());
    auto* antwort = c<QLineEdit>(u"EdtAntwort"_s);
    antwort->setFocus();
    QTest::keyClicks(antwort, u"3, 1"_s);
    QTest::keyClick(antwort, Qt::Key_Return);
    EXPECT_EQ(Text(u"LblRueckmeldung"_s), u"Richtig."_s);
    EXPECT_EQ(Text(u"LblPunktestand"_s), u"1 von 2 richtig"_s);

    // Another algorithm starts a new pass; InsertionSort takes one bar.
    Verfahren(u"InsertionSort"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fenster->Aufzeichnung() != nullptr; }));
    EXPECT_EQ(Text(u"LblPunktestand"_s), u"0 von 0 richtig"_s);
    QTest::mouseClick(c<QPushButton>(u"BtnVor"_s), Qt::LeftButton);
    QTest::mouseClick(c<QPushButton>(u"BtnVor"_s), Qt::LeftButton);
    EXPECT_EQ(Text(u"LblFrage"_s), u"An welche Stelle wird x = 2 eingefügt?"_s);
    klick(0);
    EXPECT_EQ(Text(u"LblRueckmeldung"_s), u"Richtig."_s);
    EXPECT_EQ(Text(u"LblPunktestand"_s), u"1 von 1 richtig"_s);
}

TEST_F(Lektion, PasstAufKleineBildschirmeUndWaechstMitDemFenster)
{
    Feld({5, 3, 8, 1});
    QTest::keyClick(c<QWidget>(u"ImgVorfuehrung"_s), Qt::Key_Right);
    // Within 800 x 600 with room for a frame and a panel, every named
    // control stands whole inside the window, also with the answer's row.
    for (const bool vorhersage : {false, true}) {
        SCOPED_TRACE(vorhersage ? "Vorhersage" : "ohne Vorhersage");
        c<QCheckBox>(u"ChkVorhersage"_s)->setChecked(vorhersage);
        fenster->resize(780, 540);
        QCoreApplication::processEvents();
        EXPECT_LE(fenster->minimumSizeHint().width(), 780);
        EXPECT_LE(fenster->minimumSizeHint().height(), 540);
        EXPECT_EQ(fenster->size(), QSize(780, 540));
        for (QWidget* w : fenster->findChildren<QWidget*>()) {
            const QString name = w->objectName();
            if (!w->isVisible()
                || !(name.startsWith(u"Btn"_s) || name.startsWith(u"Sld"_s) || name.startsWith(u"Cmb"_s)
                     || name.startsWith(u"Lst"_s) || name.startsWith(u"Scr"_s) || name.startsWith(u"Edt"_s)
                     || name.startsWith(u"Chk"_s)))
                continue;
            const QRect r(w->mapTo(fenster.get(), QPoint(0, 0)), w->size());
            EXPECT_TRUE(fenster->rect().contains(r)) << name.toStdString();
            EXPECT_GE(w->width(), w->minimumSizeHint().width()) << name.toStdString();
        }
    }
    const double klein = c<QLabel>(u"LblEreignistext"_s)->font().pointSizeF();
    fenster->resize(1900, 1000);
    QCoreApplication::processEvents();
    EXPECT_GT(c<QLabel>(u"LblEreignistext"_s)->font().pointSizeF(), klein * 1.3);
}

// ---------------------------------------------------------------- beside the main window

class MitHauptfenster : public FensterTest {
protected:
    Vorfuehrung* Oeffnen()
    {
        form->findChild<QAction*>(u"ActVorfuehrung"_s)->trigger();
        auto* v = form->findChild<Vorfuehrung*>(u"Vorfuehrung"_s);
        if (v) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(v));
        }
        return v;
    }

    // Everything of the main window that the lesson must not touch.
    struct Hauptzustand {
        QStringList original, sortiert, schritte;
        QString zuw, vert, zeit, titel;
        QRect geometrie;
        QWidget* fokus;

        bool operator==(const Hauptzustand&) const = default;
    };

    Hauptzustand Zustand() const
    {
        return {Zeilen(u"LstBoxOriginal"_s),
                Zeilen(u"LstBoxSortiert"_s),
                Zeilen(u"RchEdtZwischenschritte"_s),
                Text(u"LblEdtZuweisungen"_s),
                Text(u"LblEdtVertauschungen"_s),
                Text(u"LblEdtSortierzeit"_s),
                form->windowTitle(),
                form->geometry(),
                form->focusWidget()};
    }

    static void Durchspielen(Vorfuehrung& v)
    {
        auto* bild = v.findChild<QWidget*>(u"ImgVorfuehrung"_s);
        QTest::keyClick(bild, Qt::Key_End);
        QTest::keyClick(bild, Qt::Key_Home);
        QTest::keyClick(bild, Qt::Key_Right, Qt::ControlModifier);
        v.findChild<QComboBox*>(u"CmbVerfahren"_s)->setCurrentIndex(5);
        QTest::keyClick(bild, Qt::Key_End);
        v.findChild<QSlider*>(u"SldTempo"_s)->setValue(1000);
        QTest::keyClick(bild, Qt::Key_Space);
    }
};

TEST_F(MitHauptfenster, WirdAngebotenUndNimmtDasFeldWieErzeugt)
{
    auto* aktion = form->findChild<QAction*>(u"ActVorfuehrung"_s);
    ASSERT_NE(aktion, nullptr);
    EXPECT_EQ(aktion->text(), u"Vorführung…"_s);
    EXPECT_EQ(aktion->shortcut(), QKeySequence(Qt::Key_F5));
    EXPECT_TRUE(c<QGroupBox>(u"GrpBoxVerarbeitung"_s)->actions().contains(aktion));
    for (const QString& knopf : Sortierknoepfe())
        EXPECT_TRUE(c<QWidget>(knopf)->actions().contains(aktion)) << knopf.toStdString();

    QTest::keyClick(form.get(), Qt::Key_F5);
    auto* v = form->findChild<Vorfuehrung*>(u"Vorfuehrung"_s);
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->isVisible());
    EXPECT_TRUE(v->isWindow());
    EXPECT_EQ(v->Aufzeichnung(), nullptr) << "no field yet";
    const QRect frei = v->screen()->availableGeometry();
    EXPECT_TRUE(frei.contains(v->frameGeometry())) << "within the available area";

    Eigenes_Feld({u"3"_s, u"1"_s, u"2"_s});
    ASSERT_TRUE(QTest::qWaitFor([&] { return v->Aufzeichnung() != nullptr; }));
    EXPECT_EQ(v->Aktueller_Stand().Feld, (std::vector<std::int32_t>{3, 1, 2}));

    // After a sort it still shows the field as generated.
    Klick(u"BtnQuickSort"_s);
    Oeffnen();
    QTest::keyClick(v->findChild<QWidget*>(u"ImgVorfuehrung"_s), Qt::Key_End);
    QTest::keyClick(v->findChild<QWidget*>(u"ImgVorfuehrung"_s), Qt::Key_Home);
    EXPECT_EQ(v->Aktueller_Stand().Feld, (std::vector<std::int32_t>{3, 1, 2}));

    // "Feld wiederherstellen" keeps it, Reset empties it, a new generation
    // brings the new field.
    form->findChild<QAction*>(u"ActFeldWiederherstellen"_s)->trigger();
    EXPECT_EQ(v->Aktueller_Stand().Feld, (std::vector<std::int32_t>{3, 1, 2}));
    Klick(u"BitBtnReset"_s);
    EXPECT_EQ(v->Aufzeichnung(), nullptr);
    EXPECT_EQ(v->findChild<QLabel*>(u"LblHinweis"_s)->text(), u"Kein Feld: erzeugen Sie im Hauptfenster ein Feld."_s);
    Feld_Erzeugen(Testfeld::Absteigend, 4);
    ASSERT_TRUE(QTest::qWaitFor([&] { return v->Aufzeichnung() != nullptr; }));
    EXPECT_EQ(v->Aktueller_Stand().Feld, (std::vector<std::int32_t>{4, 3, 2, 1}));
}

TEST_F(MitHauptfenster, LaesstDasHauptfensterWieEsIst)
{
    Feld_Erzeugen(Testfeld::Zufaellig, 12, u"1"_s, u"99"_s);
    const Hauptzustand erzeugt = Zustand();
    Vorfuehrung* v = Oeffnen();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return v->Aufzeichnung() != nullptr; }));
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->isActiveWindow(); }));
    Durchspielen(*v);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->isActiveWindow(); }));
    Hauptzustand nachher = Zustand();
    EXPECT_TRUE(nachher == erzeugt);

    // The same run with the lesson playing and stepping during its waits
    // ends as one without it.
    Text(u"LblEdtVerzoegerung"_s, u"20"_s);
    Klick(u"BtnMinSort"_s);
    const Hauptzustand allein = Zustand();
    Klick(u"BitBtnReset"_s);
    Eigenes_Feld([&] {
        QStringList werte;
        for (const QString& w : erzeugt.original)
            werte << w.trimmed();
        return werte;
    }());
    ASSERT_TRUE(QTest::qWaitFor([&] { return v->Aufzeichnung() != nullptr; }));
    int eingriffe = 0;
    QTimer takt;
    QObject::connect(&takt, &QTimer::timeout, v, [&] {
        ++eingriffe;
        Durchspielen(*v);
    });
    takt.start(15);
    Klick(u"BtnMinSort"_s);
    takt.stop();
    EXPECT_GT(eingriffe, 3) << "the lesson was used during the run";
    nachher = Zustand();
    EXPECT_EQ(nachher.original, allein.original);
    EXPECT_EQ(nachher.sortiert, allein.sortiert);
    EXPECT_EQ(nachher.schritte, allein.schritte);
    EXPECT_EQ(nachher.zuw, allein.zuw);
    EXPECT_EQ(nachher.vert, allein.vert);
    EXPECT_EQ(nachher.geometrie, allein.geometrie);
}

} // namespace

namespace {

TEST(Platzierung, RechtsWoPlatzIstSonstLinksSonstDarueber)
{
    QWidget probe;
    probe.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&probe));
    const QRect frei = probe.screen()->availableGeometry();
    const int r = probe.frameGeometry().width() - probe.width();
    probe.hide();
    const int haupt = 100;
    const int b = Vorfuehrung().minimumSizeHint().width() + 10;
    ASSERT_LE(haupt + b + 2 * r, frei.width()) << "the screen leaves room on one side";
    struct Fall {
        const char* name;
        int hauptX;
        int breite;
        int erwartetX;
    };
    const int rechtsAussen = frei.right() + 1 - haupt - r;
    const int mittig = frei.left() + (frei.width() - haupt - r) / 2;
    for (const Fall& fall :
         {Fall{"right", frei.left(), b, frei.left() + haupt + r}, Fall{"left", rechtsAussen, b, rechtsAussen - b - r},
          Fall{"over", mittig, frei.width() - haupt, std::min(mittig, frei.right() + 1 - (frei.width() - haupt) - r)},
          Fall{"too large", frei.left(), frei.width() * 2, frei.left()}}) {
        SCOPED_TRACE(fall.name);
        QWidget hauptfenster;
        hauptfenster.resize(haupt, 200);
        hauptfenster.move(fall.hauptX, frei.top());
        hauptfenster.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&hauptfenster));
        Vorfuehrung v;
        v.resize(fall.breite, 300);
        vorfuehrung::Neben_Platzieren(v, hauptfenster);
        v.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
        EXPECT_EQ(v.frameGeometry().x(), fall.erwartetX);
        EXPECT_TRUE(frei.contains(v.frameGeometry()));
    }
}

} // namespace
