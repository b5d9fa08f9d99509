/*
 * Drives the lesson window, its chart, the race window and the placement beside the main window
 * through real, shown widgets. Controls are found by object name, worked by simulated mouse and
 * keys, and judged by their exact German texts, their accessible names and the event count. Each
 * fixture adds to what is on screen: a lesson alone, a lesson watching a trial with its race, or a
 * lesson opened from the main form. A field comes first, then a wait until the window has a
 * record; stepping, playing and asking mean nothing before that. Some chart tests skip the window
 * and feed a record straight to the chart.
 */
#include "lesson/bahnzaehler.h"
#include "lesson/vorfuehrung.h"
#include "lesson/vorfuehrungsbild.h"
#include "lesson/wettlauffenster.h"

#include "ablauf/texte.h"

#include "fenstersteuerung.h"
#include "platform/ansage.h"
#include "platform/nebenfenster.h"
#include "sorting/wettlauf.h"
#include "tests/bildvergleich.h"
#include "tests/stilles_feld.h"
#include "trial/versuch.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <memory>
#include <numeric>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using vorfuehrung::Vorfuehrung;

// Holds one shown lesson window per test and the helpers to reach into it. Rennen builds on it, so
// a change in SetUp or in the lookups reaches the race tests too.
class Lektion : public ::testing::Test {
protected:
    // The window must be really exposed before a test starts, since the tests ask isVisible(),
    // focus and geometry. A failed ASSERT in SetUp keeps googletest from running the test body.
    void SetUp() override
    {
        fenster = std::make_unique<Vorfuehrung>();
        fenster->resize(900, 600);
        fenster->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster.get()));
    }

    // Finds a control by object name anywhere below the window. T may be a base class: the tests
    // ask for the chart as a plain QWidget. A missing or differently typed control throws, which
    // googletest reports as a failure of this test, so callers use the result without a null
    // check.
    template <typename T>
    T* c(const QString& name) const
    {
        T* w = fenster->findChild<T*>(name);
        if (!w)
            throw std::runtime_error("no " + name.toStdString());
        return w;
    }

    QString Text(const QString& label) const { return c<QLabel>(label)->text(); }

    // Chooses an algorithm by the text of its entry, which must match exactly. findText gives -1
    // for an unknown name, and setCurrentIndex(-1) then clears the choice instead of reporting
    // anything.
    void Verfahren(const QString& name)
    {
        auto* cmb = c<QComboBox>(u"CmbVerfahren"_s);
        cmb->setCurrentIndex(cmb->findText(name));
    }

    // Sets a field and lets the event loop run until the window has its record. It suits fields of
    // 1 to 1000 elements only: an empty or larger one gets no record, so the wait would end in a
    // timeout. Tests of refused fields therefore call Feld_Setzen themselves.
    void Feld(std::vector<std::int32_t> werte)
    {
        fenster->Feld_Setzen(werte);
        ASSERT_TRUE(QTest::qWaitFor([&] { return fenster->Aufzeichnung() != nullptr; }));
    }

    // Reads bar i as a screen reader would, by the accessible name of the chart's child i: value
    // first, then marks, then index names. It gives an empty string where the chart has no
    // interface or no such child, so a missing bar shows up as a failed comparison and not as a
    // crash.
    QString Balken(int i) const
    {
        QAccessibleInterface* bild = QAccessible::queryAccessibleInterface(c<QWidget>(u"ImgVorfuehrung"_s));
        return bild && bild->child(i) ? bild->child(i)->text(QAccessible::Name) : QString();
    }

    // Made anew in SetUp for each test. Rennen destroys it early, in its TearDown.
    std::unique_ptr<Vorfuehrung> fenster;
};

// The controls that need a record: disabled together without one, enabled together with one. A
// control added to the lesson that works on the record belongs in this list, or the tests won't
// notice when it stays enabled.
const QStringList Bedienelemente = {u"BtnAbspielen"_s,      u"BtnVor"_s,        u"BtnZurueck"_s,    u"BtnSchrittVor"_s,
                                    u"BtnSchrittZurueck"_s, u"BtnAnfang"_s,     u"BtnEnde"_s,       u"SldPosition"_s,
                                    u"SldTempo"_s,          u"LstPseudocode"_s, u"ImgVorfuehrung"_s};

// Checks both sides of the size limit: 1001 elements are refused with a hint, 1000 are shown. The
// refusals are checked without waiting, so the old record has to be gone as soon as Feld_Setzen
// returns.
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
        // Each refusal starts from a field that is shown, so the test sees the controls go from
        // enabled to disabled and the old record dropped.
        Feld({3, 1, 2});
        fenster->Feld_Setzen(fall.werte);
        EXPECT_TRUE(c<QLabel>(u"LblHinweis"_s)->isVisible());
        EXPECT_EQ(Text(u"LblHinweis"_s), fall.hinweis);
        EXPECT_EQ(fenster->Aufzeichnung(), nullptr);
        for (const QString& name : Bedienelemente)
            EXPECT_FALSE(c<QWidget>(name)->isEnabled()) << name.toStdString();
        // The text of an event from the previous field must not remain beside the hint.
        EXPECT_EQ(Text(u"LblEreignistext"_s), QString());
    }
    // A thousand elements are shown.
    Feld(std::vector<std::int32_t>(1000, 3));
    EXPECT_FALSE(c<QLabel>(u"LblHinweis"_s)->isVisible());
    for (const QString& name : Bedienelemente)
        EXPECT_TRUE(c<QWidget>(name)->isEnabled()) << name.toStdString();
}

// Follows {3, 1, 2} through BubbleSort event by event. Counters, event text, pseudocode line and
// bar marks have to describe the same moment after each move, whichever control made it.
TEST_F(Lektion, ZeigtJedesEreignisMitZaehlernZeileUndMarken)
{
    Verfahren(u"BubbleSort"_s);
    EXPECT_EQ(fenster->windowTitle(), u"Vorführung – BubbleSort"_s);
    Feld({3, 1, 2});
    // The playing keys work at once: the chart has the focus, not the
    // combo box, which would take them for itself.
    EXPECT_EQ(fenster->focusWidget(), c<QWidget>(u"ImgVorfuehrung"_s));
    // Eight events: three comparisons, two exchanges and three step reports. The step count is one
    // higher than the reports, 4, because the untouched field already counts as step 1.
    EXPECT_EQ(Text(u"LblStand"_s), u"Ereignis 0 von 8 · Schritt 1 von 4"_s);
    EXPECT_EQ(Text(u"LblEreignistext"_s), QString());
    EXPECT_EQ(Balken(0), u"Feld[0] = 3"_s);

    QTest::mouseClick(c<QPushButton>(u"BtnVor"_s), Qt::LeftButton);
    EXPECT_EQ(Text(u"LblEreignistext"_s), u"Vergleich Feld[1] = 1 mit Feld[0] = 3"_s);
    EXPECT_EQ(Text(u"LblStand"_s), u"Ereignis 1 von 8 · Schritt 1 von 4"_s);
    // The loop variables i and j have been set by now, i to 2 and j to 0, as the marks on the bars
    // below show. The exchange that follows raises the count from 2 to 5, so one exchange costs
    // three assignments.
    EXPECT_EQ(Text(u"LblZuweisungen"_s), u"Zuweisungen: 2"_s);
    EXPECT_EQ(Text(u"LblVertauschungen"_s), u"Vertauschungen: 0"_s);
    EXPECT_EQ(Text(u"LblVergleiche"_s), u"Vergleiche: 1"_s);
    auto* code = c<QListWidget>(u"LstPseudocode"_s);
    EXPECT_EQ(code->currentItem()->text(), u"        wenn Feld[j + 1] < Feld[j]:"_s);
    EXPECT_EQ(Balken(0), u"Feld[0] = 3, verglichen, j"_s);
    EXPECT_EQ(Balken(1), u"Feld[1] = 1, verglichen"_s);
    EXPECT_EQ(Balken(2), u"Feld[2] = 2, i"_s);
    // The chart's accessible description repeats the event text, so a screen reader on the chart
    // learns what the label says.
    EXPECT_EQ(c<QWidget>(u"ImgVorfuehrung"_s)->accessibleDescription(), Text(u"LblEreignistext"_s));

    QTest::mouseClick(c<QPushButton>(u"BtnVor"_s), Qt::LeftButton);
    EXPECT_EQ(Text(u"LblEreignistext"_s), u"Tausch Feld[0] = 3 mit Feld[1] = 1"_s);
    EXPECT_EQ(code->currentItem()->text(), u"            tausche Feld[j] mit Feld[j + 1]"_s);
    EXPECT_EQ(Balken(0), u"Feld[0] = 1, getauscht, j"_s);

    // From event 2 this passes the comparison and exchange of Feld[1] = 3 and Feld[2] = 2 and
    // stops on event 5, the end of the first pass. The 3 has then reached the last place, hence
    // the mark as final.
    QTest::mouseClick(c<QPushButton>(u"BtnSchrittVor"_s), Qt::LeftButton);
    EXPECT_EQ(Text(u"LblEreignistext"_s), u"Schritt 2 von 4"_s);
    EXPECT_EQ(code->currentItem()->text(), u"    melde Schritt"_s);
    EXPECT_EQ(Balken(2), u"Feld[2] = 3, endgültig, i"_s);

    QTest::mouseClick(c<QPushButton>(u"BtnEnde"_s), Qt::LeftButton);
    EXPECT_EQ(Text(u"LblStand"_s), u"Ereignis 8 von 8 · Schritt 4 von 4"_s);
    EXPECT_EQ(Text(u"LblZuweisungen"_s), u"Zuweisungen: 12"_s);
    // The slider follows moves made by the buttons; its value is the number of events made.
    EXPECT_EQ(c<QSlider>(u"SldPosition"_s)->value(), 8);

    // The slider jumps, and back is exact.
    c<QSlider>(u"SldPosition"_s)->setValue(2);
    EXPECT_EQ(Text(u"LblEreignistext"_s), u"Tausch Feld[0] = 3 mit Feld[1] = 1"_s);
    EXPECT_EQ(Text(u"LblZuweisungen"_s), u"Zuweisungen: 5"_s);
    QTest::mouseClick(c<QPushButton>(u"BtnAnfang"_s), Qt::LeftButton);
    EXPECT_EQ(Text(u"LblStand"_s), u"Ereignis 0 von 8 · Schritt 1 von 4"_s);
    EXPECT_EQ(Balken(0), u"Feld[0] = 3"_s);
    // No event has been made at the start, so no pseudocode line may stay selected from the
    // position left behind.
    EXPECT_EQ(code->currentRow(), -1);
}

// The playing keys are shared out by focus. The chart and the pseudocode list leave them to the
// lesson, a button keeps Space for itself, and the tempo slider keeps its arrows and End.
TEST_F(Lektion, TastenWirkenNurWoDasFeldSieNichtSelbstBraucht)
{
    Verfahren(u"QuickSort"_s);
    Feld({4, 1, 3, 1, 2});
    auto* bild = c<QWidget>(u"ImgVorfuehrung"_s);
    auto* code = c<QWidget>(u"LstPseudocode"_s);
    // The number of events made so far, read afresh on each call.
    const auto ereignis = [&] { return fenster->Aktueller_Stand().Ereignisse; };
    const auto schluss = fenster->Aufzeichnung()->Anzahl();

    // The list is tried as well as the chart because a list widget would by itself use Home, End
    // and the arrows to move its selection.
    for (QWidget* ziel : {bild, code}) {
        SCOPED_TRACE(ziel->objectName().toStdString());
        QTest::keyClick(ziel, Qt::Key_Home);
        QTest::keyClick(ziel, Qt::Key_Right);
        QTest::keyClick(ziel, Qt::Key_Right);
        EXPECT_EQ(ereignis(), 2);
        QTest::keyClick(ziel, Qt::Key_Left);
        EXPECT_EQ(ereignis(), 1);
        QTest::keyClick(ziel, Qt::Key_Right, Qt::ControlModifier);
        // After n events the last one made has index n - 1, hence the subtraction.
        EXPECT_EQ(fenster->Aufzeichnung()->Art(ereignis() - 1), ablauf::Ereignisart::Schritt);
        // One step forward and one back must return to this same count, so both directions stop on
        // the same step events.
        const auto ersterSchritt = ereignis();
        QTest::keyClick(ziel, Qt::Key_Right, Qt::ControlModifier);
        QTest::keyClick(ziel, Qt::Key_Left, Qt::ControlModifier);
        EXPECT_EQ(ereignis(), ersterSchritt);
        QTest::keyClick(ziel, Qt::Key_End);
        EXPECT_EQ(ereignis(), schluss);
        // The lesson stands at the end here, and Space still has to start playing: it begins again
        // from the start instead of stopping at once.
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
    // Space presses BtnVor, which makes one event. Had it reached the lesson as well, playing
    // would have started, which the check after the count rules out.
    QTest::keyClick(vor, Qt::Key_Space);
    EXPECT_EQ(ereignis(), 2);
    EXPECT_FALSE(fenster->Spielt());

    // The tempo slider keeps its keys, one stop an arrow.
    auto* tempo = c<QSlider>(u"SldTempo"_s);
    const int vorher = tempo->value();
    QTest::keyClick(tempo, Qt::Key_Right);
    EXPECT_EQ(tempo->value(), vorher + 1);
    QTest::keyClick(tempo, Qt::Key_End);
    EXPECT_EQ(c<QLabel>(u"LblTempoWert"_s)->text(), u"1.000 Ereignisse/s"_s);
    // Neither the arrow nor End on the tempo slider has moved the lesson, which still stands on
    // event 2.
    EXPECT_EQ(ereignis(), 2);
}

// Plays a whole run by the clock and checks the state it comes to rest in, then that playing can
// start again from there.
TEST_F(Lektion, SpieltBisZumEndeUndSagtDannDasLetzteEreignis)
{
    Verfahren(u"InsertionSort"_s);
    std::vector<std::int32_t> werte(30);
    // Filling from the back gives 30, 29, ... 1, the worst case for InsertionSort: 30 * 29 / 2 =
    // 435 comparisons and as many shifts. That is long enough to be seen playing, yet takes about
    // a second at 1.000 events a second, far below the ten second limit.
    std::iota(werte.rbegin(), werte.rend(), 1);
    Feld(werte);
    QSlider* tempo = c<QSlider>(u"SldTempo"_s);
    tempo->setValue(tempo->maximum());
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
    // Only less than the end is asked, since the first events may already have been played when
    // the click returns.
    EXPECT_LT(fenster->Aktueller_Stand().Ereignisse, schluss);
    QTest::mouseClick(c<QPushButton>(u"BtnAbspielen"_s), Qt::LeftButton);
}

// With 1000 bars the chart is wider than the window, so the scroll area has to follow the event
// shown.
TEST_F(Lektion, DasBildRolltSeitwaertsZumAktuellenEreignis)
{
    fenster->resize(640, 480);
    std::vector<std::int32_t> werte(1000);
    // Already in order, so RippleSort makes its 1000 * 999 / 2 = 499,500 comparisons without an
    // exchange, and End has to jump over all of them at once.
    std::iota(werte.begin(), werte.end(), 1);
    Verfahren(u"RippleSort"_s);
    Feld(werte);
    auto* flaeche = c<QScrollArea>(u"ScrVorfuehrung"_s);
    // The scroll range exists only after the chart has been laid out at its new width; read too
    // early, the maximum would be 0 and the last check would hold without any scrolling.
    ASSERT_TRUE(QTest::qWaitFor([&] { return flaeche->horizontalScrollBar()->maximum() > 0; }));
    EXPECT_EQ(flaeche->horizontalScrollBar()->value(), 0);
    QTest::keyClick(c<QWidget>(u"ImgVorfuehrung"_s), Qt::Key_End);
    // The last comparison is of Feld[998] with Feld[999], at the right end.
    EXPECT_EQ(flaeche->horizontalScrollBar()->value(), flaeche->horizontalScrollBar()->maximum());
}

// Prediction with yes or no questions. Each way forward halts just before a comparison that has
// not been answered in this pass, so the event count stays at the event before it until an answer
// or Escape.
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
    // While the question is open, going forward by key is held just like going forward by button.
    QTest::keyClick(bild, Qt::Key_Right);
    EXPECT_EQ(ereignis(), 0);
    // J on the chart answers Ja: 3 is greater than 1, so the two are exchanged and the answer
    // counts.
    QTest::keyClick(bild, Qt::Key_J);
    EXPECT_EQ(Text(u"LblRueckmeldung"_s), u"Richtig."_s);
    // Answered, the question stays with its feedback until the next event.
    EXPECT_EQ(Text(u"LblFrage"_s), u"Wird Feld[0] = 3 mit Feld[1] = 1 getauscht?"_s);
    EXPECT_EQ(Text(u"LblPunktestand"_s), u"1 von 1 richtig"_s);
    // One answer per question: the buttons are disabled, so a second click cannot change the
    // score.
    EXPECT_FALSE(c<QPushButton>(u"BtnJa"_s)->isEnabled());

    // Ende stops at the next comparison; a wrong Ja is told what happens.
    QTest::mouseClick(c<QPushButton>(u"BtnEnde"_s), Qt::LeftButton);
    // Events 1 and 2 are the comparison and exchange already asked about. The next comparison,
    // Feld[0] with Feld[2], would be event 4, so the lesson halts after event 3.
    EXPECT_EQ(ereignis(), 3);
    EXPECT_EQ(Text(u"LblFrage"_s), u"Wird Feld[0] = 1 mit Feld[2] = 2 getauscht?"_s);
    QTest::mouseClick(c<QPushButton>(u"BtnJa"_s), Qt::LeftButton);
    EXPECT_EQ(Text(u"LblRueckmeldung"_s), u"Nicht ganz: kein Tausch."_s);
    EXPECT_EQ(Text(u"LblPunktestand"_s), u"1 von 2 richtig"_s);

    // Back to the start by the slider, which asks nothing: the questions
    // answered are not asked again in this pass.
    c<QSlider>(u"SldPosition"_s)->setValue(0);
    QTest::mouseClick(c<QPushButton>(u"BtnEnde"_s), Qt::LeftButton);
    // The questions before events 1 and 4 are passed over because they have been answered. The
    // open one concerns Feld[1] = 3 and Feld[2] = 2, as the field reads 1, 3, 2 by now.
    EXPECT_EQ(ereignis(), 5);
    EXPECT_EQ(Text(u"LblFrage"_s), u"Wird Feld[1] = 3 mit Feld[2] = 2 getauscht?"_s);
    // A position typed where Ja or Nein is asked is no answer; J and N in the
    // answer edit answer only while it is empty.
    antwort->setFocus();
    QTest::keyClicks(antwort, u"1 2"_s);
    QTest::keyClick(antwort, Qt::Key_Return);
    EXPECT_EQ(Text(u"LblRueckmeldung"_s), u"Bitte mit Ja oder Nein antworten."_s);
    EXPECT_EQ(Text(u"LblPunktestand"_s), u"1 von 2 richtig"_s);
    // With text in the edit, N is an ordinary letter and is appended. In the empty edit further
    // down the same key answers Nein, and the edit stays empty.
    QTest::keyClick(antwort, Qt::Key_N);
    EXPECT_EQ(antwort->text(), u"1 2n"_s);
    // Escape skips it, uncounted.
    QTest::keyClick(antwort, Qt::Key_Escape);
    EXPECT_EQ(Text(u"LblFrage"_s), QString());
    EXPECT_EQ(Text(u"LblPunktestand"_s), u"1 von 2 richtig"_s);
    // The skipped question does not come back either, so nothing holds the lesson before the last
    // event.
    QTest::mouseClick(c<QPushButton>(u"BtnEnde"_s), Qt::LeftButton);
    EXPECT_EQ(ereignis(), 8);

    // Anfang starts a new pass.
    QTest::mouseClick(c<QPushButton>(u"BtnAnfang"_s), Qt::LeftButton);
    EXPECT_EQ(Text(u"LblPunktestand"_s), u"0 von 0 richtig"_s);
    EXPECT_EQ(Text(u"LblRueckmeldung"_s), QString());
    // Moving by whole steps halts at questions too: the count stays 0 although the next step lies
    // further on.
    QTest::mouseClick(c<QPushButton>(u"BtnSchrittVor"_s), Qt::LeftButton);
    EXPECT_EQ(ereignis(), 0);
    EXPECT_EQ(Text(u"LblFrage"_s), u"Wird Feld[0] = 3 mit Feld[1] = 1 getauscht?"_s);
    antwort->setFocus();
    QTest::keyClick(antwort, Qt::Key_N);
    EXPECT_EQ(Text(u"LblRueckmeldung"_s), u"Nicht ganz: getauscht werden Feld[0] und Feld[1]."_s);
    EXPECT_EQ(antwort->text(), QString());
    EXPECT_EQ(Text(u"LblPunktestand"_s), u"0 von 1 richtig"_s);
}

// Prediction with positions as answers. A click on a bar and a number typed in the edit feed the
// same answer, which is judged once it holds as many positions as the question wants: two for
// MinSort's exchange, one for InsertionSort's place.
TEST_F(Lektion, VorhersageNimmtGeklickteBalkenUndGetippteStellen)
{
    Verfahren(u"MinSort"_s);
    Feld({5, 2, 9, 2});
    c<QCheckBox>(u"ChkVorhersage"_s)->setChecked(true);
    auto* bild = c<QWidget>(u"ImgVorfuehrung"_s);
    // The chart is fetched a second time under its own class because Balkenrechteck is needed to
    // aim a click at the middle of a bar.
    auto* bildwidget = fenster->findChild<vorfuehrung::Vorfuehrungsbild*>(u"ImgVorfuehrung"_s);
    const auto klick = [&](int stelle) {
        QTest::mouseClick(bild, Qt::LeftButton, {},
                          bildwidget->Balkenrechteck(static_cast<std::size_t>(stelle)).center());
    };
    // MinSort is asked about before its first comparison, so the whole search for the minimum
    // still lies ahead.
    QTest::mouseClick(c<QPushButton>(u"BtnVor"_s), Qt::LeftButton);
    EXPECT_EQ(Text(u"LblFrage"_s), u"Welche zwei Elemente werden als Nächstes getauscht?"_s);
    // The first click only puts its position into the edit; the pair is incomplete, so there is no
    // feedback yet.
    klick(3);
    EXPECT_EQ(c<QLineEdit>(u"EdtAntwort"_s)->text(), u"3"_s);
    EXPECT_EQ(Text(u"LblRueckmeldung"_s), QString());
    // This completes the pair 3 and 0. The value 2 stands at positions 1 and 3, and MinSort takes
    // the first of them, so the right pair is 0 and 1. Choosing the equal value is what brings the
    // extra sentence about the smallest index.
    klick(0);
    EXPECT_EQ(Text(u"LblRueckmeldung"_s),
              u"Nicht ganz: getauscht werden Feld[0] und Feld[1]. Unter gleichen Werten nimmt MinSort den kleinsten "
              u"Index."_s);
    EXPECT_EQ(Text(u"LblPunktestand"_s), u"0 von 1 richtig"_s);

    // Playing stops at the next pass's question, which the edit answers.
    QSlider* tempo = c<QSlider>(u"SldTempo"_s);
    tempo->setValue(tempo->maximum());
    QTest::mouseClick(c<QPushButton>(u"BtnAbspielen"_s), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fenster->Spielt(); }, 10000));
    // The first pass over four elements takes three comparisons, one exchange and one step report,
    // which makes five events.
    EXPECT_EQ(fenster->Aktueller_Stand().Ereignisse, 5);
    EXPECT_FALSE(Text(u"LblFrage"_s).isEmpty());
    // Going back leaves the question open and unasked until the way forward.
    QTest::keyClick(bild, Qt::Key_Left);
    EXPECT_EQ(Text(u"LblFrage"_s), QString());
    QTest::keyClick(bild, Qt::Key_Right);
    EXPECT_EQ(Text(u"LblFrage"_s), u"Welche zwei Elemente werden als Nächstes getauscht?"_s);
    QTest::mouseClick(c<QPushButton>(u"BtnAbspielen"_s), Qt::LeftButton);
    // Play cannot start over an open question.
    EXPECT_FALSE(fenster->Spielt());
    auto* antwort = c<QLineEdit>(u"EdtAntwort"_s);
    antwort->setFocus();
    // The field is 2, 5, 9, 2 now and the smallest of the rest stands at 3, so 1 and 3 are
    // exchanged. Typed as 3, 1 it counts as well: the order of the two does not matter.
    QTest::keyClicks(antwort, u"3, 1"_s);
    QTest::keyClick(antwort, Qt::Key_Return);
    EXPECT_EQ(Text(u"LblRueckmeldung"_s), u"Richtig."_s);
    EXPECT_EQ(Text(u"LblPunktestand"_s), u"1 von 2 richtig"_s);

    // Another algorithm starts a new pass; InsertionSort takes one bar.
    Verfahren(u"InsertionSort"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fenster->Aufzeichnung() != nullptr; }));
    EXPECT_EQ(Text(u"LblPunktestand"_s), u"0 von 0 richtig"_s);
    QTest::mouseClick(c<QPushButton>(u"BtnVor"_s), Qt::LeftButton);
    // The first click makes the event that takes x = 2 out of Feld[1]; the second runs into the
    // question about where x goes.
    QTest::mouseClick(c<QPushButton>(u"BtnVor"_s), Qt::LeftButton);
    EXPECT_EQ(Text(u"LblFrage"_s), u"An welche Stelle wird x = 2 eingefügt?"_s);
    // Since 2 is less than 5, x goes to the front. A single click is a whole answer here.
    klick(0);
    EXPECT_EQ(Text(u"LblRueckmeldung"_s), u"Richtig."_s);
    EXPECT_EQ(Text(u"LblPunktestand"_s), u"1 von 1 richtig"_s);
}

// Guards the layout from both ends: nothing cut off in a small window, larger text in a large one.
// New controls are covered only if their object name starts with one of the prefixes tested below.
TEST_F(Lektion, PasstAufKleineBildschirmeUndWaechstMitDemFenster)
{
    Feld({5, 3, 8, 1});
    // One event is made first so that the layout is measured with an event text in place.
    QTest::keyClick(c<QWidget>(u"ImgVorfuehrung"_s), Qt::Key_Right);
    // Within 800 x 600 with room for a frame and a panel, every named
    // control stands whole inside the window, also with the answer's row.
    for (const bool vorhersage : {false, true}) {
        SCOPED_TRACE(vorhersage ? "Vorhersage" : "ohne Vorhersage");
        c<QCheckBox>(u"ChkVorhersage"_s)->setChecked(vorhersage);
        fenster->resize(780, 540);
        // Lets the pending layout run; the sizes and positions read below would otherwise be the
        // old ones.
        QCoreApplication::processEvents();
        EXPECT_LE(fenster->minimumSizeHint().width(), 780);
        EXPECT_LE(fenster->minimumSizeHint().height(), 540);
        // A window cannot be made smaller than its layout's minimum. If some control needed more
        // room, the size would differ from the one asked for.
        EXPECT_EQ(fenster->size(), QSize(780, 540));
        for (QWidget* w : fenster->findChildren<QWidget*>()) {
            const QString name = w->objectName();
            if (!w->isVisible()
                || !(name.startsWith(u"Btn"_s) || name.startsWith(u"Sld"_s) || name.startsWith(u"Cmb"_s)
                     || name.startsWith(u"Lst"_s) || name.startsWith(u"Scr"_s) || name.startsWith(u"Edt"_s)
                     || name.startsWith(u"Chk"_s)))
                continue;
            // The control's rectangle in window coordinates, since its own position is relative to
            // its parent only.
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

// Compares a chart repainted piece by piece with the same chart painted whole, at about three
// pixels a bar.
TEST(Vorfuehrungsbild, SchmaleBalkenLassenKeineResteVonMarkenUndNamen)
{
    // Narrow bars: the marks and index names are wider than a bar, and a
    // repaint of only the bars that changed must clear what they left in
    // the columns beside them.
    std::vector<ablauf::Wert> werte(60);
    std::iota(werte.rbegin(), werte.rend(), 1);
    ablauf::Aufzeichnung lauf(ablauf::Uebersetzen(ablauf::Text_Zu(sortierung::Algorithmus::MinSort)), werte);
    // The run is recorded to its end first; the states below are then taken from the finished
    // record.
    lauf.Ganz();
    QWidget fenster;
    // The parent owns the chart and deletes it when the window on the stack goes.
    auto* bild = new vorfuehrung::Vorfuehrungsbild(&fenster);
    bild->Ohne_Legende();
    bild->setGeometry(0, 0, 200, 160);
    fenster.resize(200, 160);
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    ablauf::Stand stand = lauf.Stand_Nach(0);
    bild->Zeigen(&lauf, &stand);
    // With 60 elements the first pass takes 59 comparisons, an exchange and a step report, 61
    // events, and the second 60. So 150 events cover two exchanges at far ends of the chart and
    // run into the third pass.
    for (int k = 0; k < 150; ++k) {
        lauf.Vor(stand);
        bild->Zeigen(&lauf, &stand);
        // Each state has to be painted by itself. Without this Qt would merge the updates of the
        // loop into one repaint, and leftovers between two states could not arise.
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(Abweichung_Vom_Ganzen(fenster, *bild).isEmpty())
        << "the chart on screen differs from the chart painted whole";
}

// A text's chart, drawn from the text alone: bars of the accessible tree by
// their names at one state of the record.
QStringList Kinder(vorfuehrung::Vorfuehrungsbild& bild)
{
    // The names come in the order of the chart's children. Without an interface the list stays
    // empty and the caller's comparison fails with both lists printed.
    QStringList namen;
    QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(&bild);
    for (int k = 0; zugang && k < zugang->childCount(); ++k)
        namen << zugang->child(k)->text(QAccessible::Name);
    return namen;
}

// Reads a sample text from the directory built in as ORDNARIUM_BEISPIELE. A file that does not
// open is noted with EXPECT because ASSERT cannot be used in a function that returns a value; the
// caller then gets an empty text.
std::string Beispiel(const char* datei)
{
    QFile f(QStringLiteral(ORDNARIUM_BEISPIELE "/") + QString::fromLatin1(datei));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << datei;
    return f.readAll().toStdString();
}

// MergeSort's text writes Hilf: a second row of bars from the start, named
// "Hilf[k] = v", marked where an event writes it, with the index names of
// the innermost call under the field; the legend shows no exchange.
TEST(Vorfuehrungsbild, MergeSortZeigtHilfAlsZweiteReihe)
{
    ablauf::Aufzeichnung lauf(ablauf::Uebersetzen(Beispiel("MergeSort.ablauf")), {4, 1, 3, 1, 2});
    lauf.Ganz();
    ASSERT_TRUE(lauf.Schreibt_Hilf());
    // MergeSort moves values through Hilf and exchanges none, so the record must not claim an
    // exchange.
    EXPECT_FALSE(lauf.Hat(ablauf::Ereignisart::Tausch));
    QWidget fenster;
    auto* bild = new vorfuehrung::Vorfuehrungsbild(&fenster);
    bild->setGeometry(0, 0, 640, 400);
    fenster.resize(640, 400);
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    ablauf::Stand stand = lauf.Stand_Nach(0);
    bild->Zeigen(&lauf, &stand);
    EXPECT_EQ(Kinder(*bild),
              (QStringList{u"Feld[0] = 4"_s, u"Feld[1] = 1"_s, u"Feld[2] = 3"_s, u"Feld[3] = 1"_s, u"Feld[4] = 2"_s,
                           u"Hilf[0] = 0"_s, u"Hilf[1] = 0"_s, u"Hilf[2] = 0"_s, u"Hilf[3] = 0"_s, u"Hilf[4] = 0"_s}));
    // The first merge, of Feld[0] to Feld[1] in the call MergeSort(0, 1):
    // "Teil", the comparison, and Feld[1] = 1 written into Hilf[0]. The
    // index names are the variables in its indices, i, j and k: L, R and m
    // stand in none.
    while (lauf.Text(stand).rfind("Verschiebung", 0) != 0)
        lauf.Vor(stand);
    EXPECT_EQ(lauf.Text(stand), "Verschiebung Feld[1] = 1 nach Hilf[0]");
    bild->Zeigen(&lauf, &stand);
    // The field's bars come first, then those of Hilf: with five elements child 5 is Hilf[0].
    const QStringList namen = Kinder(*bild);
    // The left half starts at 0 and the right at 1, and writing starts at 0, so i and k share bar
    // 0 and j stands on bar 1. As 1 is less than 4, the right value is the one moved.
    EXPECT_EQ(namen[0], u"Feld[0] = 4, i,k"_s);
    EXPECT_EQ(namen[1], u"Feld[1] = 1, verschoben, j"_s);
    EXPECT_EQ(namen[5], u"Hilf[0] = 1, verschoben"_s);
    // To the end: Hilf holds the last merge, the field is sorted and final.
    stand = lauf.Stand_Nach(lauf.Anzahl());
    bild->Zeigen(&lauf, &stand);
    EXPECT_EQ(Kinder(*bild).mid(5),
              (QStringList{u"Hilf[0] = 1"_s, u"Hilf[1] = 1"_s, u"Hilf[2] = 2"_s, u"Hilf[3] = 3"_s, u"Hilf[4] = 4"_s}));
    EXPECT_EQ(Kinder(*bild)[0], u"Feld[0] = 1, endgültig"_s);
    // A row repainted in parts shows what the whole chart shows.
    for (std::int64_t k = 0; k <= lauf.Anzahl(); ++k) {
        stand = lauf.Stand_Nach(k);
        bild->Zeigen(&lauf, &stand);
        QCoreApplication::processEvents();
    }
    // The loop has gone through the states from 0 to the last one, both included, painting each as
    // a change from the one before.
    EXPECT_TRUE(Abweichung_Vom_Ganzen(fenster, *bild).isEmpty())
        << "the chart on screen differs from the chart painted whole";
}

// Held values: InsertionSort's x from "Merke" until "Einfügen", QuickSort's
// pivot from one "Merke" to the next; with L and R, i and j named.
TEST(Vorfuehrungsbild, GehalteneWerteUndIndexnamen)
{
    ablauf::Aufzeichnung insertion(ablauf::Uebersetzen(ablauf::Text_Zu(sortierung::Algorithmus::InsertionSort)),
                                   {3, 1, 2});
    insertion.Ganz();
    EXPECT_EQ(insertion.Haltende(), (std::vector<std::string>{"x"}));
    // "Feld[j + 1] := x" inserts what "Merke" took: the legend's mark.
    EXPECT_TRUE(insertion.Hat(ablauf::Ereignisart::Einfuegen));
    EXPECT_FALSE(insertion.Hat(ablauf::Ereignisart::Zuweisung));
    EXPECT_EQ(insertion.Stand_Nach(0).Gehaltene.size(), 0u);
    // With {3, 1, 2}, event 1 takes x = 1, event 2 compares it with 3, event 3 shifts the 3 to the
    // right and event 4 inserts x. The value is therefore held after events 1 to 3 and gone after
    // event 4.
    EXPECT_EQ(insertion.Stand_Nach(1).Gehaltene, (std::vector<ablauf::Gehalten>{{"x", 1}}));
    EXPECT_EQ(insertion.Stand_Nach(3).Gehaltene, (std::vector<ablauf::Gehalten>{{"x", 1}}));
    EXPECT_TRUE(insertion.Stand_Nach(4).Gehaltene.empty()) << "Einfügen x ends it";
    ablauf::Aufzeichnung quick(ablauf::Uebersetzen(ablauf::Text_Zu(sortierung::Algorithmus::QuickSort)), {3, 1, 2});
    quick.Ganz();
    EXPECT_EQ(quick.Stand_Nach(2).Gehaltene, (std::vector<ablauf::Gehalten>{{"Pivot", 1}}));
    // The first pivot is 1, the middle element. Exchanging it with 3 gives 1, 3, 2, and in the
    // part from 1 to 2 the middle element is 3, which event 9 takes as the new pivot.
    EXPECT_EQ(quick.Stand_Nach(9).Gehaltene, (std::vector<ablauf::Gehalten>{{"Pivot", 3}}));
    // Back over the second "Merke" gives the first pivot again.
    ablauf::Stand s = quick.Stand_Nach(9);
    // Going back has to restore the value that was replaced, not merely remove the new one.
    quick.Zurueck(s);
    EXPECT_EQ(s.Gehaltene, (std::vector<ablauf::Gehalten>{{"Pivot", 1}}));

    QWidget fenster;
    auto* bild = new vorfuehrung::Vorfuehrungsbild(&fenster);
    bild->setGeometry(0, 0, 640, 400);
    fenster.resize(640, 400);
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    s = quick.Stand_Nach(3);
    bild->Zeigen(&quick, &s);
    // Event 3 is the first comparison after the pivot was taken. L and i both stand at 0, R and j
    // at 2, so each outer bar carries two names, joined by a comma without a space.
    EXPECT_EQ(quick.Text(s), "Vergleich Feld[0] = 3 mit Pivot = 1");
    EXPECT_EQ(Kinder(*bild), (QStringList{u"Feld[0] = 3, verglichen, L,i"_s, u"Feld[1] = 1"_s, u"Feld[2] = 2, R,j"_s}));
}

// ---------------------------------------------------------------- the race

// The race watches the trial, as the lesson window does in the program:
// its fields are generated there.
class Rennen : public Lektion {
protected:
    void SetUp() override
    {
        // The base makes the window first; only then is there something that can watch the trial.
        Lektion::SetUp();
        fenster->Beobachten(versuch);
    }
    // The windows leave the trial before it goes.
    void TearDown() override { fenster.reset(); }

    // A field of these values, generated in the trial as one read from a
    // file; a new one begins from the empty trial, as the main window's does.
    void Feld(const std::vector<std::int32_t>& werte)
    {
        ASSERT_TRUE(Stilles_Feld(versuch, werte));
        // A field above the lesson's limit gets no record, so waiting for one would only run into
        // the timeout. This lets the race tests generate oversized fields with the same helper.
        if (werte.size() <= Vorfuehrung::Hoechstens) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return fenster->Aufzeichnung() != nullptr; }));
        }
    }

    // Opens the race by its button and finds it as a child of the lesson window. It gives null if
    // there is none, so callers assert the pointer; a race that does not appear is noted as a
    // failure without ending the test.
    vorfuehrung::Wettlauffenster* Oeffnen()
    {
        QTest::mouseClick(c<QPushButton>(u"BtnWettlauf"_s), Qt::LeftButton);
        auto* wettlauf = fenster->findChild<vorfuehrung::Wettlauffenster*>(u"Wettlauf"_s);
        if (wettlauf && !QTest::qWaitForWindowExposed(wettlauf))
            ADD_FAILURE() << "the race is not shown";
        return wettlauf;
    }

    // A control that is missing ends the test, which would otherwise go on
    // to use it.
    template <typename T>
    static T* In(QWidget* w, const QString& name)
    {
        // Works below any widget, not just the lesson, and counts a null one as a missing control.
        T* kind = w ? w->findChild<T*>(name) : nullptr;
        if (!kind)
            throw std::runtime_error("no " + name.toStdString());
        return kind;
    }

    // A member of the derived class is destroyed before those of its base. Without the reset in
    // TearDown the window in the base would still be watching this trial when it goes.
    versuch::Versuch versuch;
};

// Runs the race of all six over {5, 1, 4, 2, 3} and checks clock, places, table, copied text and
// replay against each other.
TEST_F(Rennen, AlleSechsBisZumErgebnis)
{
    Feld({5, 1, 4, 2, 3});
    auto* wettlauf = Oeffnen();
    ASSERT_TRUE(wettlauf);
    EXPECT_TRUE(wettlauf->isWindow());
    EXPECT_EQ(wettlauf->windowTitle(), u"Wettlauf"_s);
    for (const auto& [name, an] : {std::pair{u"ChkMinSort"_s, true}, std::pair{u"ChkMaxSort"_s, false},
                                   std::pair{u"ChkRippleSort"_s, false}, std::pair{u"ChkBubbleSort"_s, true},
                                   std::pair{u"ChkInsertionSort"_s, true}, std::pair{u"ChkQuickSort"_s, true}})
        EXPECT_EQ(In<QCheckBox>(wettlauf, name)->isChecked(), an) << name.toStdString();
    // Four algorithms are ticked when the race opens, and a lane exists for each. Ticking the
    // other two builds the race anew with six.
    ASSERT_EQ(wettlauf->Lauf()->Bahnen().size(), 4U);
    EXPECT_EQ(wettlauf->focusWidget(), In<QPushButton>(wettlauf, u"BtnAbspielen"_s));
    In<QCheckBox>(wettlauf, u"ChkMaxSort"_s)->setChecked(true);
    In<QCheckBox>(wettlauf, u"ChkRippleSort"_s)->setChecked(true);
    ASSERT_EQ(wettlauf->Lauf()->Bahnen().size(), 6U);

    // Before the first tick a lane's chart tells its counts.
    EXPECT_EQ(In<QWidget>(wettlauf, u"ImgBahnMinSort"_s)->accessibleDescription(),
              In<vorfuehrung::Bahnzaehler>(wettlauf, u"LblZaehlerMinSort"_s)->Text());
    // One tick: every lane makes its first comparison, and its chart, named
    // by its algorithm, says so.
    QTest::mouseClick(In<QPushButton>(wettlauf, u"BtnVor"_s), Qt::LeftButton);
    EXPECT_EQ(In<QLabel>(wettlauf, u"LblUhr"_s)->text(), u"Takt 1"_s);
    auto* minsort = In<QWidget>(wettlauf, u"ImgBahnMinSort"_s);
    EXPECT_EQ(minsort->accessibleName(), u"MinSort"_s);
    EXPECT_EQ(minsort->accessibleDescription(), u"Vergleich Feld[1] = 1 mit Feld[0] = 5"_s);
    EXPECT_EQ(In<QWidget>(wettlauf, u"ImgBahnInsertionSort"_s)->accessibleDescription(),
              u"Vergleich Feld[0] = 5 mit x = 1"_s);
    // Ticks do not count assignments: three have been made although one tick has passed. Likewise
    // InsertionSort above already holds x = 1 when its first comparison is shown.
    EXPECT_EQ(In<vorfuehrung::Bahnzaehler>(wettlauf, u"LblZaehlerQuickSort"_s)->Text(),
              u"Takte: 1 · Vergleiche: 1 · Vertauschungen: 0 · Zuweisungen: 3"_s);
    auto* tabelle = In<QTableWidget>(wettlauf, u"TblErgebnis"_s);
    EXPECT_EQ(tabelle->rowCount(), 0);

    QTest::mouseClick(In<QPushButton>(wettlauf, u"BtnEnde"_s), Qt::LeftButton);
    // The clock stops with the slowest lane, InsertionSort at 19.
    EXPECT_EQ(In<QLabel>(wettlauf, u"LblUhr"_s)->text(), u"Takt 19"_s);
    EXPECT_EQ(In<QLabel>(wettlauf, u"LblBahnMaxSort"_s)->text(), u"1. MaxSort"_s);
    EXPECT_EQ(In<QLabel>(wettlauf, u"LblBahnInsertionSort"_s)->text(), u"6. InsertionSort"_s);
    QStringList kopf;
    for (int s = 0; s < tabelle->columnCount(); ++s)
        kopf << tabelle->horizontalHeaderItem(s)->text();
    EXPECT_EQ(
        kopf,
        (QStringList{u"Platz"_s, u"Verfahren"_s, u"Takte"_s, u"Vergleiche"_s, u"Vertauschungen"_s, u"Zuweisungen"_s}));
    QStringList zeilen;
    for (int z = 0; z < tabelle->rowCount(); ++z) {
        QStringList zellen;
        for (int s = 0; s < tabelle->columnCount(); ++s)
            zellen << tabelle->item(z, s)->text();
        zeilen << zellen.join(u' ');
    }
    // For the algorithms that exchange, ticks are comparisons plus exchanges: 10 + 4 = 14 for
    // MinSort, 13 + 5 = 18 for QuickSort. InsertionSort's 19 are 4 more than 9 + 6, and 4 elements
    // are inserted. Equal ticks share a place and the next place is skipped, so two firsts are
    // followed by a third.
    EXPECT_EQ(
        zeilen,
        (QStringList{u"1. MinSort 14 10 4 35"_s, u"1. MaxSort 14 10 4 35"_s, u"3. RippleSort 16 10 6 32"_s,
                     u"3. BubbleSort 16 10 6 33"_s, u"5. QuickSort 18 13 5 40"_s, u"6. InsertionSort 19 9 6 28"_s}));
    EXPECT_EQ(
        tabelle->accessibleDescription(),
        u"Wettlauf beendet: 1. MinSort, 1. MaxSort, 3. RippleSort, 3. BubbleSort, 5. QuickSort, 6. InsertionSort"_s);
    EXPECT_EQ(minsort->accessibleDescription(), u"Schritt 5 von 5"_s);

    // A known text goes in first, so a copy that does nothing is noticed even if the clipboard
    // still holds the table of an earlier run.
    QApplication::clipboard()->setText(u"vorher"_s);
    QTest::mouseClick(In<QPushButton>(wettlauf, u"BtnKopieren"_s), Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(),
              u"Platz\tVerfahren\tTakte\tVergleiche\tVertauschungen\tZuweisungen\n"
              u"1.\tMinSort\t14\t10\t4\t35\n"
              u"1.\tMaxSort\t14\t10\t4\t35\n"
              u"3.\tRippleSort\t16\t10\t6\t32\n"
              u"3.\tBubbleSort\t16\t10\t6\t33\n"
              u"5.\tQuickSort\t18\t13\t5\t40\n"
              u"6.\tInsertionSort\t19\t9\t6\t28\n"_s);

    // Anfang takes the result away; playing fast runs to it again.
    QTest::mouseClick(In<QPushButton>(wettlauf, u"BtnAnfang"_s), Qt::LeftButton);
    // The table has rows only while the race is finished; going back empties it and takes the
    // places out of the lane titles.
    EXPECT_EQ(tabelle->rowCount(), 0);
    EXPECT_EQ(In<QLabel>(wettlauf, u"LblBahnMaxSort"_s)->text(), u"MaxSort"_s);
    QSlider* tempo = In<QSlider>(wettlauf, u"SldTempo"_s);
    tempo->setValue(tempo->maximum());
    QTest::mouseClick(In<QPushButton>(wettlauf, u"BtnAbspielen"_s), Qt::LeftButton);
    EXPECT_TRUE(wettlauf->Spielt());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !wettlauf->Spielt(); }, 10000));
    EXPECT_EQ(tabelle->rowCount(), 6);
    EXPECT_EQ(In<QPushButton>(wettlauf, u"BtnAbspielen"_s)->text(), u"Abspielen"_s);
}

// Checks the accessible tree of the race: window, lanes, bars and the result table, each before
// and after it changes.
TEST_F(Rennen, BildschirmleserHoerenBahnenBalkenUndPlaetze)
{
    Feld({5, 1, 4, 2, 3});
    auto* wettlauf = Oeffnen();
    ASSERT_TRUE(wettlauf);
    QAccessibleInterface* fenster_ = QAccessible::queryAccessibleInterface(wettlauf);
    ASSERT_TRUE(fenster_);
    EXPECT_EQ(fenster_->role(), QAccessible::Window);
    EXPECT_EQ(fenster_->text(QAccessible::Name), u"Wettlauf"_s);
    EXPECT_EQ(
        QAccessible::queryAccessibleInterface(In<QWidget>(wettlauf, u"WgtBahnQuickSort"_s))->text(QAccessible::Name),
        u"Bahn QuickSort"_s);
    QAccessibleInterface* bild = QAccessible::queryAccessibleInterface(In<QWidget>(wettlauf, u"ImgBahnQuickSort"_s));
    ASSERT_TRUE(bild);
    EXPECT_EQ(bild->text(QAccessible::Name), u"QuickSort"_s);
    // One child a bar; the calls to child(0) below depend on it.
    ASSERT_EQ(bild->childCount(), 5);
    EXPECT_EQ(bild->child(0)->text(QAccessible::Name), u"Feld[0] = 5"_s);
    QTest::mouseClick(In<QPushButton>(wettlauf, u"BtnVor"_s), Qt::LeftButton);
    // Only the beginning is compared, because the names of the indices standing on that bar follow
    // it.
    EXPECT_TRUE(bild->child(0)->text(QAccessible::Name).startsWith(u"Feld[0] = 5, verglichen"_s));
    EXPECT_EQ(bild->text(QAccessible::Description), u"Vergleich Feld[0] = 5 mit Pivot = 4"_s);

    QTest::mouseClick(In<QPushButton>(wettlauf, u"BtnEnde"_s), Qt::LeftButton);
    QAccessibleInterface* tabelle = QAccessible::queryAccessibleInterface(In<QWidget>(wettlauf, u"TblErgebnis"_s));
    // The table interface is used without further checks below, so its absence has to end the test
    // here.
    ASSERT_TRUE(tabelle && tabelle->tableInterface());
    EXPECT_EQ(tabelle->tableInterface()->rowCount(), 4);
    EXPECT_EQ(tabelle->tableInterface()->columnCount(), 6);
    // Row 0, column 1: the winner's name in the column headed Verfahren.
    EXPECT_EQ(tabelle->tableInterface()->cellAt(0, 1)->text(QAccessible::Name), u"MinSort"_s);
    EXPECT_EQ(tabelle->text(QAccessible::Description),
              u"Wettlauf beendet: 1. MinSort, 2. BubbleSort, 3. QuickSort, 4. InsertionSort"_s);
}

// The race exists only with a field of fitting size and at least two algorithms. Otherwise Lauf()
// is null and the hint names the reason; as soon as the conditions hold again the race comes back
// by itself.
TEST_F(Rennen, FolgtDemFeldUndBrauchtZweiVerfahren)
{
    Feld({3, 1, 2});
    auto* wettlauf = Oeffnen();
    ASSERT_TRUE(wettlauf);
    auto* hinweis = In<QLabel>(wettlauf, u"LblHinweis"_s);
    EXPECT_FALSE(hinweis->isVisible());
    for (const QString& name : {u"ChkBubbleSort"_s, u"ChkInsertionSort"_s, u"ChkQuickSort"_s})
        In<QCheckBox>(wettlauf, name)->setChecked(false);
    // MinSort alone is left ticked, one short of the two a race needs.
    EXPECT_FALSE(wettlauf->Lauf());
    EXPECT_EQ(hinweis->text(), u"Wählen Sie mindestens zwei Verfahren für den Wettlauf."_s);
    EXPECT_FALSE(In<QPushButton>(wettlauf, u"BtnAbspielen"_s)->isEnabled());
    In<QCheckBox>(wettlauf, u"ChkQuickSort"_s)->setChecked(true);
    ASSERT_TRUE(wettlauf->Lauf());
    EXPECT_EQ(wettlauf->Lauf()->Bahnen()[0].Jetzt.Feld, (std::vector<ablauf::Wert>{3, 1, 2}));

    // The keys act on all lanes where the focused control has no use for
    // them: a lane's chart has none.
    auto* bild = In<QWidget>(wettlauf, u"ImgBahnMinSort"_s);
    QTest::keyClick(bild, Qt::Key_Right);
    EXPECT_EQ(wettlauf->Lauf()->Uhr(), 1);
    QTest::keyClick(bild, Qt::Key_End);
    EXPECT_TRUE(wettlauf->Lauf()->Fertig());
    QTest::keyClick(bild, Qt::Key_Home);
    EXPECT_EQ(wettlauf->Lauf()->Uhr(), 0);
    QTest::keyClick(bild, Qt::Key_Space);
    EXPECT_TRUE(wettlauf->Spielt());
    QTest::keyClick(bild, Qt::Key_Space);
    EXPECT_FALSE(wettlauf->Spielt());
    // The tempo slider keeps its own.
    auto* tempo = In<QSlider>(wettlauf, u"SldTempo"_s);
    QTest::keyClick(tempo, Qt::Key_End);
    EXPECT_EQ(In<QLabel>(wettlauf, u"LblTempoWert"_s)->text(), u"1.000 Takte/s"_s);
    // End went to the tempo slider and set the fastest tempo; the race itself has not moved.
    EXPECT_EQ(wettlauf->Lauf()->Uhr(), 0);

    // A new field in the trial is raced at once; one too large, or none, is
    // named.
    Feld({9, 8, 7, 6});
    ASSERT_TRUE(wettlauf->Lauf());
    // The second lane is looked at this time: each lane sorts its own copy, and all begin from the
    // new field.
    EXPECT_EQ(wettlauf->Lauf()->Bahnen()[1].Jetzt.Feld, (std::vector<ablauf::Wert>{9, 8, 7, 6}));
    std::vector<std::int32_t> gross(201);
    std::iota(gross.begin(), gross.end(), 1);
    Feld(gross);
    EXPECT_FALSE(wettlauf->Lauf());
    EXPECT_EQ(hinweis->text(), u"Der Wettlauf zeigt höchstens 200 Elemente."_s);
    // This field is too large for the lesson as well, but the race still names its own limit of
    // 200, not the lesson's 1.000.
    std::vector<std::int32_t> riesig(1001, 1);
    Feld(riesig);
    EXPECT_EQ(hinweis->text(), u"Der Wettlauf zeigt höchstens 200 Elemente."_s);
    // Taking away the last of the 201 leaves exactly 200, the largest field that is raced.
    gross.pop_back();
    Feld(gross);
    EXPECT_TRUE(wettlauf->Lauf());
    versuch.Zuruecksetzen();
    EXPECT_FALSE(wettlauf->Lauf());
    EXPECT_EQ(hinweis->text(), u"Kein Feld: erzeugen Sie im Hauptfenster ein Feld."_s);
    EXPECT_FALSE(In<QCheckBox>(wettlauf, u"ChkMinSort"_s)->isEnabled());
}

// Six lanes have to fit whole into small windows, with the number of columns chosen by the
// window's shape.
TEST_F(Rennen, SechsBahnenPassenNachDerFormDesFensters)
{
    std::vector<std::int32_t> werte(200);
    std::iota(werte.rbegin(), werte.rend(), 1);
    // 200 elements is the most the race takes, so the charts need their greatest width here.
    Feld(werte);
    auto* wettlauf = Oeffnen();
    ASSERT_TRUE(wettlauf);
    for (const QString& name : {u"ChkMaxSort"_s, u"ChkRippleSort"_s})
        In<QCheckBox>(wettlauf, name)->setChecked(true);
    struct Form {
        QSize groesse;
        int spalten;
    };
    // Within 1024 x 768 and 800 x 600, with room for a frame and a panel;
    // a tall window puts them in more rows of fewer columns.
    for (const Form& form : {Form{{1000, 700}, 3}, Form{{780, 540}, 3}, Form{{700, 1000}, 2}}) {
        SCOPED_TRACE(std::to_string(form.groesse.width()) + "x" + std::to_string(form.groesse.height()));
        wettlauf->resize(form.groesse);
        QCoreApplication::processEvents();
        EXPECT_LE(wettlauf->minimumSizeHint().height(), form.groesse.height());
        EXPECT_LE(wettlauf->minimumSizeHint().width(), form.groesse.width());
        std::set<int> spalten;
        for (const auto& verfahren : sortierung::Algorithmen) {
            auto* bild = In<QWidget>(wettlauf, u"ImgBahn"_s + QString::fromUtf8(verfahren.Name.data()));
            const QRect r(bild->mapTo(wettlauf, QPoint(0, 0)), bild->size());
            EXPECT_TRUE(wettlauf->rect().contains(r)) << verfahren.Name;
            // Each of the 200 bars needs at least one pixel. With three columns that is 600 of the
            // 780 pixels of the narrower wide window, which leaves 180 for margins and gaps.
            EXPECT_GE(bild->width(), 200) << verfahren.Name << ": a pixel a bar";
            // Charts in the same column share their left edge, so the number of different edges is
            // the number of columns.
            spalten.insert(r.left());
        }
        EXPECT_EQ(static_cast<int>(spalten.size()), form.spalten);
    }
}

// ---------------------------------------------------------------- beside the main window

class MitHauptfenster : public FensterTest {
protected:
    // Opens the lesson through the main form's action, as the program does, and gives null if no
    // lesson window came of it. Called with the lesson open, it triggers the action again and
    // returns the window found by name.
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

        // The generated comparison takes in each member, the focused widget by its address, so a
        // member added here is compared without further work.
        bool operator==(const Hauptzustand&) const = default;
    };

    // Takes a snapshot of the main window; the order of the values has to match the order of the
    // members in Hauptzustand.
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

    // Uses the lesson in many ways in a row: jumps, a step, another algorithm, the fastest tempo
    // and the play key. It checks nothing itself; the callers compare the main window before and
    // after.
    static void Durchspielen(Vorfuehrung& v)
    {
        auto* bild = v.findChild<QWidget*>(u"ImgVorfuehrung"_s);
        QTest::keyClick(bild, Qt::Key_End);
        QTest::keyClick(bild, Qt::Key_Home);
        QTest::keyClick(bild, Qt::Key_Right, Qt::ControlModifier);
        // Position 5 is the sixth entry of the list, chosen by index, so the list must keep at
        // least six.
        v.findChild<QComboBox*>(u"CmbVerfahren"_s)->setCurrentIndex(5);
        QTest::keyClick(bild, Qt::Key_End);
        QSlider* tempo = v.findChild<QSlider*>(u"SldTempo"_s);
        tempo->setValue(tempo->maximum());
        QTest::keyClick(bild, Qt::Key_Space);
    }
};

// Follows the lesson from the main window: offered by menu action and F5, and tied to the
// generated field, not to what sorting makes of it.
TEST_F(MitHauptfenster, WirdAngebotenUndNimmtDasFeldWieErzeugt)
{
    auto* aktion = form->findChild<QAction*>(u"ActVorfuehrung"_s);
    ASSERT_NE(aktion, nullptr);
    EXPECT_EQ(aktion->text(), u"Vorführung…"_s);
    EXPECT_EQ(aktion->shortcut(), QKeySequence(Qt::Key_F5));
    EXPECT_TRUE(c<QGroupBox>(u"GrpBoxVerarbeitung"_s)->actions().contains(aktion));
    // The action hangs on each sort button as well as on the group box around them.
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
    EXPECT_EQ(v->Aktueller_Stand().Feld, (std::vector<ablauf::Wert>{3, 1, 2}));

    // After a sort it still shows the field as generated.
    Klick(u"BtnQuickSort"_s);
    Oeffnen();
    // To the end and back to the start, so the field compared is the one before the first event,
    // wherever the lesson stood.
    QTest::keyClick(v->findChild<QWidget*>(u"ImgVorfuehrung"_s), Qt::Key_End);
    QTest::keyClick(v->findChild<QWidget*>(u"ImgVorfuehrung"_s), Qt::Key_Home);
    EXPECT_EQ(v->Aktueller_Stand().Feld, (std::vector<ablauf::Wert>{3, 1, 2}));

    // "Feld wiederherstellen" keeps it, Reset empties it, a new generation
    // brings the new field.
    form->findChild<QAction*>(u"ActFeldWiederherstellen"_s)->trigger();
    EXPECT_EQ(v->Aktueller_Stand().Feld, (std::vector<ablauf::Wert>{3, 1, 2}));
    Klick(u"BitBtnReset"_s);
    EXPECT_EQ(v->Aufzeichnung(), nullptr);
    EXPECT_EQ(v->findChild<QLabel*>(u"LblHinweis"_s)->text(), u"Kein Feld: erzeugen Sie im Hauptfenster ein Feld."_s);
    Feld_Erzeugen(Testfeld::Absteigend, 4);
    ASSERT_TRUE(QTest::qWaitFor([&] { return v->Aufzeichnung() != nullptr; }));
    EXPECT_EQ(v->Aktueller_Stand().Feld, (std::vector<ablauf::Wert>{4, 3, 2, 1}));
}

// Without a field, the hint is what the window opens on, so that a screen
// reader says it with the window; once a field comes, the chart has the
// focus.
TEST_F(MitHauptfenster, OhneFeldHatDerHinweisDenFokus)
{
    Vorfuehrung* v = Oeffnen();
    ASSERT_NE(v, nullptr);
    // QApplication::focusWidget() only knows the active window, so activation has to be awaited
    // before the focus is asked for.
    ASSERT_TRUE(QTest::qWaitFor([v] { return QApplication::activeWindow() == v; }));
    auto* hinweis = v->findChild<QLabel*>(u"LblHinweis"_s);
    ASSERT_NE(hinweis, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), hinweis);
    QAccessibleInterface* gelesen = QAccessible::queryAccessibleInterface(hinweis);
    ASSERT_NE(gelesen, nullptr);
    EXPECT_EQ(gelesen->text(QAccessible::Name), u"Kein Feld: erzeugen Sie im Hauptfenster ein Feld."_s);

    Eigenes_Feld({u"3"_s, u"1"_s, u"2"_s});
    ASSERT_TRUE(QTest::qWaitFor([&] { return v->Aufzeichnung() != nullptr; }));
    // Entering the field went through the main window; the lesson is brought to the front again
    // before its focus is checked.
    v->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([v] { return QApplication::activeWindow() == v; }));
    EXPECT_FALSE(hinweis->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), v->findChild<QWidget*>(u"ImgVorfuehrung"_s));
}

// First nothing in the main window may change through use of the lesson while it is idle, then a
// sorting run disturbed by the lesson must end like an undisturbed one.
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
    // The random field cannot be generated a second time, so its values are taken from the first
    // snapshot and entered by hand. They are trimmed because the list's lines may carry padding.
    Eigenes_Feld([&] {
        QStringList werte;
        for (const QString& w : erzeugt.original)
            werte << w.trimmed();
        return werte;
    }());
    ASSERT_TRUE(QTest::qWaitFor([&] { return v->Aufzeichnung() != nullptr; }));
    int eingriffe = 0;
    QTimer takt;
    // The lesson is the context object of the connection, so Qt drops the connection should that
    // window go while the timer still runs.
    QObject::connect(&takt, &QTimer::timeout, v, [&] {
        ++eingriffe;
        Durchspielen(*v);
    });
    takt.start(15);
    // Klick returns when the sorting run is over, so the timer fires inside this call and can be
    // stopped right after it.
    Klick(u"BtnMinSort"_s);
    takt.stop();
    // Without this the test could pass although the lesson was never touched during the run.
    EXPECT_GT(eingriffe, 3) << "the lesson was used during the run";
    nachher = Zustand();
    // Compared member by member because the sorting time need not repeat from run to run; title
    // and focus are left out too.
    EXPECT_EQ(nachher.original, allein.original);
    EXPECT_EQ(nachher.sortiert, allein.sortiert);
    EXPECT_EQ(nachher.schritte, allein.schritte);
    EXPECT_EQ(nachher.zuw, allein.zuw);
    EXPECT_EQ(nachher.vert, allein.vert);
    EXPECT_EQ(nachher.geometrie, allein.geometrie);
}

} // namespace

namespace {

// Tries each way the lesson can be placed, with main windows whose size and position force that
// way. Sizes are derived from the screen found, so the cases hold on any screen with enough room.
TEST(Platzierung, RechtsWoPlatzIstSonstLinksSonstWoEsAmWenigstenVerdeckt)
{
    QWidget probe;
    probe.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&probe));
    const QRect frei = probe.screen()->availableGeometry();
    // The width of both frame sides together. Window sizes are set without the frame, but the
    // placement has to reckon with it.
    const int r = probe.frameGeometry().width() - probe.width();
    probe.hide();
    const int schmal = 100;
    // A little more than the narrowest the lesson can be, so it can be placed at this width
    // without being squeezed.
    const int b = Vorfuehrung().minimumSizeHint().width() + 10;
    ASSERT_LE(schmal + b + 2 * r, frei.width()) << "the screen leaves room on one side";
    // Where neither side has room for the window's size, it goes where it
    // covers nothing of the main window, at the largest size that does,
    // else over it.
    enum class Ort { Rechts, Links, Frei, Darueber };
    struct Fall {
        const char* name;
        int hauptX;
        int hauptBreite;
        int hauptHoehe;
        int breite;
        Ort ort;
    };
    // QRect::right() is the last pixel inside, hence the + 1. On a screen from 0 to 1279 with r =
    // 2 this gives 1280 - 100 - 2 = 1178, and the main window's frame ends exactly at the right
    // edge.
    const int rechtsAussen = frei.right() + 1 - schmal - r;
    const int breit = frei.width() - 2 * r;
    // Leaves 100 pixels, less the frame, below the main window: too little for the lesson, so
    // covering it is the only way left.
    const int hoch = frei.height() - 100;
    for (const Fall& fall : {Fall{"right", frei.left(), schmal, 200, b, Ort::Rechts},
                             Fall{"left", rechtsAussen, schmal, 200, b, Ort::Links},
                             Fall{"too large, beside or below", frei.left(), schmal, 200, frei.width() * 2, Ort::Frei},
                             Fall{"no room beside, below", frei.left(), breit, 200, b, Ort::Frei},
                             Fall{"no room anywhere, over", frei.left(), breit, hoch, b, Ort::Darueber}}) {
        SCOPED_TRACE(fall.name);
        QWidget hauptfenster;
        hauptfenster.resize(fall.hauptBreite, fall.hauptHoehe);
        hauptfenster.move(fall.hauptX, frei.top());
        hauptfenster.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&hauptfenster));
        Vorfuehrung v;
        v.resize(fall.breite, 300);
        // Placed before it is shown; the frames are compared only once both windows are exposed
        // and their real frames known.
        plattform::Beiseite_Platzieren(v, hauptfenster);
        v.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
        const QRect haupt = hauptfenster.frameGeometry();
        const QRect lektion = v.frameGeometry();
        EXPECT_TRUE(frei.contains(lektion));
        switch (fall.ort) {
        case Ort::Rechts:
            // The frames touch without gap or overlap: the lesson begins one pixel after the main
            // window's last one.
            EXPECT_EQ(lektion.left(), haupt.right() + 1);
            EXPECT_EQ(lektion.top(), haupt.top());
            break;
        case Ort::Links:
            EXPECT_EQ(lektion.right() + 1, haupt.left());
            EXPECT_EQ(lektion.top(), haupt.top());
            break;
        case Ort::Frei:
            EXPECT_FALSE(lektion.intersects(haupt));
            // The lesson may be made smaller to fit into the free room, but not below the width it
            // can be used at.
            EXPECT_GE(v.width(), b);
            break;
        case Ort::Darueber:
            EXPECT_TRUE(lektion.intersects(haupt));
            break;
        }
    }
}

// Listens to what is announced while a race is played and compares it, in order, with what the
// finished race says about itself.
TEST_F(Rennen, StartZieleUndEndeWerdenGehoertOhneDenFokusZuBewegen)
{
    // What a screen reader reads as a control's name.
    const auto Name = [](QWidget* w) {
        QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(w);
        return zugang ? zugang->text(QAccessible::Name) : QString();
    };
    QStringList gehoert;
    plattform::Ansagen_Mithoeren([&](const QWidget&, const QString& text) { gehoert.push_back(text); });
    // The listener writes into a local list, so it has to be taken out on every way out of the
    // test, also after a failed ASSERT. Declared after the list, the guard runs before the list is
    // destroyed.
    const auto weghoeren = qScopeGuard([] { plattform::Ansagen_Mithoeren({}); });
    Feld({5, 1, 4, 2, 3});
    auto* wettlauf = Oeffnen();
    ASSERT_TRUE(wettlauf);
    auto* knopf = In<QPushButton>(wettlauf, u"BtnAbspielen"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return wettlauf->Lauf() != nullptr; }));
    EXPECT_EQ(wettlauf->focusWidget(), knopf);
    QSlider* tempo = In<QSlider>(wettlauf, u"SldTempo"_s);
    tempo->setValue(tempo->maximum());
    // Drops what was announced while the window opened, so the list begins with the start of the
    // race.
    gehoert.clear();

    QTest::keyClick(knopf, Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !wettlauf->Spielt(); }, 10000));
    const sortierung::Wettlauf& lauf = *wettlauf->Lauf();
    // The button's new text comes first, then the start, the finishes by place, the result and at
    // last the button's text again.
    QStringList erwartet = {u"Anhalten"_s, u"Wettlauf läuft: MinSort, BubbleSort, InsertionSort, QuickSort"_s};
    for (const std::size_t i : lauf.Nach_Platz())
        erwartet << QString::fromStdString(sortierung::Zieltext(lauf.Bahnen()[i]));
    erwartet << u"Wettlauf beendet: "_s + QString::fromStdString(lauf.Platzierung()) << u"Abspielen"_s;
    // Lanes that finish at the same tick are told in the lanes' order, which
    // is the order of their places.
    QStringList ohneZwischenstaende;
    // Announcements in between depend on timing and are ignored. The order of the expected ones is
    // kept, and one heard twice would stay in twice and fail the comparison.
    for (const QString& t : gehoert)
        if (erwartet.contains(t))
            ohneZwischenstaende << t;
    EXPECT_EQ(ohneZwischenstaende, erwartet);
    EXPECT_EQ(wettlauf->focusWidget(), knopf);

    // Named with their places, the clock by its text, the table at its first
    // row for Tab.
    for (const auto& bahn : lauf.Bahnen())
        EXPECT_EQ(Name(In<QWidget>(wettlauf, u"ImgBahn"_s + QString::fromStdString(bahn.Name))),
                  QString::fromStdString(bahn.Name + ", Platz " + std::to_string(*bahn.Platz)));
    auto* uhr = In<QLabel>(wettlauf, u"LblUhr"_s);
    EXPECT_EQ(Name(uhr), uhr->text());
    EXPECT_TRUE(uhr->text().startsWith(u"Takt "_s));
    auto* tabelle = In<QTableWidget>(wettlauf, u"TblErgebnis"_s);
    // The first cell is current, so the keyboard has a place to start from, yet nothing is
    // selected.
    EXPECT_EQ(tabelle->currentIndex(), tabelle->model()->index(0, 0));
    EXPECT_TRUE(tabelle->selectedItems().isEmpty());

    // Back at the start the places are gone from the names.
    QTest::keyClick(knopf, Qt::Key_Home);
    EXPECT_EQ(Name(In<QWidget>(wettlauf, u"ImgBahnQuickSort"_s)), u"QuickSort"_s);
}

} // namespace
