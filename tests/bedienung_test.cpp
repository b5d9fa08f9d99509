// The keys and sliders of the lesson window and the race as a teacher uses
// them at a projector of 1024 x 768: the playing keys wherever the focus
// stands, but in an edit; sliders and check boxes that a click leaves
// without the focus; the tempo in its stops; the lines that keep the running
// one; and a new algorithm at its start.

#include "lesson/tempo.h"
#include "lesson/vorfuehrung.h"
#include "lesson/wettlauffenster.h"

#include "sorting/sortierung.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include <memory>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using vorfuehrung::Vorfuehrung;
using vorfuehrung::Wettlauffenster;

template <typename T>
T* In(const QWidget& w, const QString& name)
{
    T* kind = w.findChild<T*>(name);
    if (!kind)
        throw std::runtime_error("no " + name.toStdString());
    return kind;
}

// Both windows as large as the projector shows them.
void Zeigen(QWidget& fenster)
{
    fenster.resize(fenster.screen()->availableGeometry().size().boundedTo(QSize(1024, 768)));
    fenster.show();
    fenster.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
}

std::vector<std::int32_t> Absteigend(int n)
{
    std::vector<std::int32_t> werte(static_cast<std::size_t>(n));
    std::iota(werte.rbegin(), werte.rend(), 1);
    return werte;
}

// Where a value of the slider stands on its groove, as its style draws it.
QPoint Ort_Von(const QSlider& regler, int wert)
{
    QStyleOptionSlider form;
    form.initFrom(&regler);
    form.orientation = regler.orientation();
    form.minimum = regler.minimum();
    form.maximum = regler.maximum();
    form.sliderPosition = regler.sliderPosition();
    form.sliderValue = regler.value();
    form.state |= QStyle::State_Horizontal;
    const QRect rille = regler.style()->subControlRect(QStyle::CC_Slider, &form, QStyle::SC_SliderGroove, &regler);
    const QRect griff = regler.style()->subControlRect(QStyle::CC_Slider, &form, QStyle::SC_SliderHandle, &regler);
    const int x =
        QStyle::sliderPositionFromValue(regler.minimum(), regler.maximum(), wert, rille.width() - griff.width());
    return {rille.x() + x + griff.width() / 2, rille.center().y()};
}

class Lektion : public ::testing::Test {
protected:
    void SetUp() override
    {
        fenster = std::make_unique<Vorfuehrung>();
        Zeigen(*fenster);
    }

    template <typename T>
    T* c(const QString& name) const
    {
        return In<T>(*fenster, name);
    }

    void Verfahren(const QString& name)
    {
        auto* cmb = c<QComboBox>(u"CmbVerfahren"_s);
        cmb->setCurrentIndex(cmb->findText(name));
        if (mitFeld) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return fenster->Aufzeichnung() != nullptr; }));
        }
    }

    void Feld(const std::vector<std::int32_t>& werte)
    {
        mitFeld = true;
        fenster->Feld_Setzen(werte);
        ASSERT_TRUE(QTest::qWaitFor([&] { return fenster->Aufzeichnung() != nullptr; }));
    }

    // A key as the window gets it: at the control that has its focus.
    void Taste(Qt::Key taste, Qt::KeyboardModifiers zusatz = Qt::NoModifier) const
    {
        QWidget* fokus = fenster->focusWidget();
        QTest::keyClick(fokus ? fokus : fenster.get(), taste, zusatz);
    }

    std::int64_t Ereignis() const { return fenster->Aktueller_Stand().Ereignisse; }

    std::unique_ptr<Vorfuehrung> fenster;
    bool mitFeld = false;
};

class Rennen : public ::testing::Test {
protected:
    void SetUp() override
    {
        fenster = std::make_unique<Wettlauffenster>();
        Zeigen(*fenster);
        fenster->Feld_Setzen(std::vector<std::int32_t>{5, 1, 4, 2, 3});
        ASSERT_TRUE(QTest::qWaitFor([&] { return fenster->Lauf() != nullptr; }));
    }

    void Taste(Qt::Key taste, Qt::KeyboardModifiers zusatz = Qt::NoModifier) const
    {
        QWidget* fokus = fenster->focusWidget();
        QTest::keyClick(fokus ? fokus : fenster.get(), taste, zusatz);
    }

    std::unique_ptr<Wettlauffenster> fenster;
};

// The tempo of both windows: ten stops from 1 to 1,000 a second, + and −
// from the chart, the arrows and End of the slider reached by Tab, and the
// ends where there is no further stop.
TEST(Tempo, StufenUndTastenInBeidenFenstern)
{
    const struct Fall {
        const char* name;
        std::vector<Qt::Key> tasten;
        bool imRegler;
        int tempo;
    } faelle[] = {
        {"as it opens", {}, false, 0},
        {"+", {Qt::Key_Plus}, false, 1},
        {"+ + +", {Qt::Key_Plus, Qt::Key_Plus, Qt::Key_Plus}, false, 3},
        {"+ −", {Qt::Key_Plus, Qt::Key_Minus}, false, 0},
        {"− − − −, not below 1", {Qt::Key_Minus, Qt::Key_Minus, Qt::Key_Minus, Qt::Key_Minus}, false, -4},
        {"Right in the slider", {Qt::Key_Right, Qt::Key_Right}, true, 2},
        {"End in the slider, then +", {Qt::Key_End, Qt::Key_Plus}, true, 9},
        {"Home in the slider, then −", {Qt::Key_Home, Qt::Key_Minus}, true, -9},
    };
    // The stop each window opens at, its unit and what the labels read at
    // every stop.
    const struct Fenster {
        const char* name;
        int anfang;
        QStringList texte;
    } fensterfaelle[] = {
        {"Vorführung",
         1,
         {u"1 Ereignis/s"_s, u"2 Ereignisse/s"_s, u"5 Ereignisse/s"_s, u"10 Ereignisse/s"_s, u"20 Ereignisse/s"_s,
          u"50 Ereignisse/s"_s, u"100 Ereignisse/s"_s, u"200 Ereignisse/s"_s, u"500 Ereignisse/s"_s,
          u"1.000 Ereignisse/s"_s}},
        {"Wettlauf",
         3,
         {u"1 Takt/s"_s, u"2 Takte/s"_s, u"5 Takte/s"_s, u"10 Takte/s"_s, u"20 Takte/s"_s, u"50 Takte/s"_s,
          u"100 Takte/s"_s, u"200 Takte/s"_s, u"500 Takte/s"_s, u"1.000 Takte/s"_s}},
    };
    for (const Fenster& art : fensterfaelle) {
        SCOPED_TRACE(art.name);
        for (const Fall& fall : faelle) {
            SCOPED_TRACE(fall.name);
            std::unique_ptr<QWidget> fenster;
            QWidget* grafik = nullptr;
            if (art.anfang == 1) {
                auto lektion = std::make_unique<Vorfuehrung>();
                lektion->Feld_Setzen(std::vector<std::int32_t>{3, 1, 2});
                grafik = In<QWidget>(*lektion, u"ImgVorfuehrung"_s);
                fenster = std::move(lektion);
            } else {
                auto rennen = std::make_unique<Wettlauffenster>();
                rennen->Feld_Setzen(std::vector<std::int32_t>{3, 1, 2});
                fenster = std::move(rennen);
            }
            Zeigen(*fenster);
            auto* regler = In<QSlider>(*fenster, u"SldTempo"_s);
            ASSERT_TRUE(QTest::qWaitFor([&] { return regler->isEnabled(); }));
            EXPECT_EQ(regler->minimum(), 0);
            EXPECT_EQ(regler->maximum(), static_cast<int>(vorfuehrung::Tempostufen.size()) - 1);
            if (!grafik)
                grafik = In<QWidget>(*fenster, u"ImgBahnMinSort"_s);
            QWidget* ziel = grafik;
            if (fall.imRegler) {
                regler->setFocus(Qt::TabFocusReason);
                ziel = regler;
            }
            for (const Qt::Key taste : fall.tasten)
                QTest::keyClick(ziel, taste);
            const int stufe = std::clamp(art.anfang + fall.tempo, 0, 9);
            EXPECT_EQ(regler->value(), stufe);
            EXPECT_EQ(vorfuehrung::Tempo_Bei(regler->value()),
                      vorfuehrung::Tempostufen[static_cast<std::size_t>(stufe)]);
            const QString text = art.texte[stufe];
            EXPECT_EQ(In<QLabel>(*fenster, u"LblTempoWert"_s)->text(), text);
            EXPECT_EQ(regler->accessibleDescription(), text);
        }
    }
}

// + and − set the tempo, Ctrl with them is no tempo key, and in the answer
// edit they are typed.
TEST_F(Lektion, PlusUndMinusNurAusserhalbDerAntwort)
{
    Feld({3, 1, 2});
    auto* regler = c<QSlider>(u"SldTempo"_s);
    auto* bild = c<QWidget>(u"ImgVorfuehrung"_s);
    QTest::keyClick(bild, Qt::Key_Plus, Qt::ControlModifier);
    QTest::keyClick(bild, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(regler->value(), 1);
    // From the position slider, too.
    c<QSlider>(u"SldPosition"_s)->setFocus(Qt::TabFocusReason);
    Taste(Qt::Key_Plus);
    EXPECT_EQ(regler->value(), 2);
    c<QCheckBox>(u"ChkVorhersage"_s)->setChecked(true);
    auto* antwort = c<QLineEdit>(u"EdtAntwort"_s);
    QTest::keyClick(bild, Qt::Key_Right);
    ASSERT_TRUE(fenster->Gestellte_Frage());
    antwort->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(antwort, u"1"_s);
    QTest::keyClick(antwort, Qt::Key_Minus);
    QTest::keyClick(antwort, Qt::Key_Plus);
    EXPECT_EQ(antwort->text(), u"1-+"_s);
    EXPECT_EQ(regler->value(), 2);
}

// Sliders and check boxes take the focus by Tab only, so a click on them
// leaves the keys with the play; the playing buttons and the chart as
// before.
TEST_F(Lektion, SchiebereglerUndKaestchenNehmenDenFokusNurMitTab)
{
    Feld(Absteigend(8));
    for (const char* name : {"SldTempo", "SldPosition", "ChkVorhersage"}) {
        SCOPED_TRACE(name);
        auto* w = c<QWidget>(QString::fromLatin1(name));
        EXPECT_EQ(w->focusPolicy(), Qt::TabFocus);
        c<QWidget>(u"ImgVorfuehrung"_s)->setFocus(Qt::MouseFocusReason);
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() - 4, w->height() / 2));
        EXPECT_EQ(fenster->focusWidget(), c<QWidget>(u"ImgVorfuehrung"_s));
    }
    c<QCheckBox>(u"ChkVorhersage"_s)->setChecked(false);
    QTest::keyClick(c<QWidget>(u"ImgVorfuehrung"_s), Qt::Key_Home);
    Taste(Qt::Key_Right);
    EXPECT_EQ(Ereignis(), 1);
    EXPECT_EQ(c<QWidget>(u"ImgVorfuehrung"_s)->focusPolicy(), Qt::StrongFocus);
}

// Where the focus stands decides which keys it keeps: the playing keys go
// to the play from every control but an edit, and a control keeps only the
// keys it has a use for.
TEST_F(Lektion, DieSpieltastenWirkenWoDerFokusAuchSteht)
{
    Verfahren(u"BubbleSort"_s);
    Feld(Absteigend(6));
    const std::int64_t schluss = fenster->Aufzeichnung()->Anzahl();
    const struct Fall {
        const char* fokus;
        Qt::FocusReason wie;
        Qt::Key taste;
        // The event after Home and the key; -1 for the end.
        std::int64_t ereignis;
        // Whether the key started the play.
        bool spielt;
    } faelle[] = {
        // The box reached by Tab: Right moves the event, not the focus.
        {"ChkVorhersage", Qt::TabFocusReason, Qt::Key_Right, 1, false},
        {"ChkVorhersage", Qt::TabFocusReason, Qt::Key_End, -1, false},
        // A closed combo box, as after choosing with the mouse.
        {"CmbVerfahren", Qt::MouseFocusReason, Qt::Key_Right, 1, false},
        {"CmbVerfahren", Qt::MouseFocusReason, Qt::Key_End, -1, false},
        {"CmbVerfahren", Qt::MouseFocusReason, Qt::Key_Space, 0, true},
        {"BtnWettlauf", Qt::MouseFocusReason, Qt::Key_Right, 1, false},
        {"BtnAnfang", Qt::TabFocusReason, Qt::Key_Right, 1, false},
        // Sliders reached by Tab or Alt+T keep their arrows, Home and End;
        // Space, which they have no use for, plays.
        {"SldTempo", Qt::ShortcutFocusReason, Qt::Key_Right, 0, false},
        {"SldTempo", Qt::ShortcutFocusReason, Qt::Key_End, 0, false},
        {"SldTempo", Qt::TabFocusReason, Qt::Key_Space, 0, true},
        {"SldPosition", Qt::TabFocusReason, Qt::Key_Space, 0, true},
        {"LstPseudocode", Qt::MouseFocusReason, Qt::Key_Right, 1, false},
        {"ImgVorfuehrung", Qt::MouseFocusReason, Qt::Key_End, -1, false},
    };
    auto* tempo = c<QSlider>(u"SldTempo"_s);
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(std::string(fall.fokus) + " " + QKeySequence(fall.taste).toString().toStdString());
        c<QCheckBox>(u"ChkVorhersage"_s)->setChecked(false);
        QTest::keyClick(c<QWidget>(u"ImgVorfuehrung"_s), Qt::Key_Home);
        tempo->setValue(1);
        c<QWidget>(QString::fromLatin1(fall.fokus))->setFocus(fall.wie);
        Taste(fall.taste);
        EXPECT_EQ(Ereignis(), fall.ereignis < 0 ? schluss : fall.ereignis);
        EXPECT_EQ(fenster->Spielt(), fall.spielt);
        EXPECT_EQ(c<QComboBox>(u"CmbVerfahren"_s)->currentText(), u"BubbleSort"_s);
        EXPECT_EQ(c<QCheckBox>(u"ChkVorhersage"_s)->isChecked(), false);
        if (fenster->Spielt())
            Taste(Qt::Key_Space);
        EXPECT_FALSE(fenster->Spielt());
    }
    // What the controls keep: the slider its arrows and End, the check box
    // its Space, the closed combo box Up and Down.
    c<QWidget>(u"ImgVorfuehrung"_s)->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(c<QWidget>(u"ImgVorfuehrung"_s), Qt::Key_Home);
    tempo->setFocus(Qt::TabFocusReason);
    Taste(Qt::Key_Right);
    EXPECT_EQ(tempo->value(), 2);
    Taste(Qt::Key_End);
    EXPECT_EQ(tempo->value(), 9);
    c<QCheckBox>(u"ChkVorhersage"_s)->setFocus(Qt::TabFocusReason);
    Taste(Qt::Key_Space);
    EXPECT_TRUE(c<QCheckBox>(u"ChkVorhersage"_s)->isChecked());
    c<QCheckBox>(u"ChkVorhersage"_s)->setChecked(false);
    c<QComboBox>(u"CmbVerfahren"_s)->setFocus(Qt::MouseFocusReason);
    Taste(Qt::Key_Down);
    EXPECT_EQ(c<QComboBox>(u"CmbVerfahren"_s)->currentText(), u"InsertionSort"_s);
    EXPECT_EQ(Ereignis(), 0);
}

// Alt+H as pressed ticks "Vorhersage", and the first Right goes to the
// play, which asks its first question, instead of moving the focus on;
// so it does from the box reached by Tab.
TEST_F(Lektion, NachAltHGehtPfeilRechtsZumSpiel)
{
    Feld(Absteigend(5));
    fenster->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
    auto* vorhersage = c<QCheckBox>(u"ChkVorhersage"_s);
    for (const bool mitTab : {false, true}) {
        SCOPED_TRACE(mitTab ? "by Tab" : "Alt+H");
        vorhersage->setChecked(false);
        QTest::keyClick(c<QWidget>(u"ImgVorfuehrung"_s), Qt::Key_Home);
        if (mitTab) {
            vorhersage->setFocus(Qt::TabFocusReason);
            QTest::keyClick(vorhersage, Qt::Key_Space);
        } else {
            QTest::keyClick(fenster.get(), Qt::Key_H, Qt::AltModifier);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return vorhersage->isChecked(); }));
        QWidget* fokus = QApplication::focusWidget();
        ASSERT_NE(fokus, nullptr);
        ASSERT_FALSE(fenster->Gestellte_Frage());
        QTest::keyClick(fokus, Qt::Key_Right);
        EXPECT_EQ(QApplication::focusWidget(), fokus);
        EXPECT_TRUE(fenster->Gestellte_Frage());
    }
}

// A click in the position slider's groove jumps to where it was clicked,
// not a page towards it, and the tempo's to its stop.
TEST_F(Lektion, EinKlickInDieRilleSpringtDorthin)
{
    Feld(Absteigend(60));
    auto* position = c<QSlider>(u"SldPosition"_s);
    const int schluss = position->maximum();
    ASSERT_GT(schluss, 1000);
    for (const int ziel : {schluss * 3 / 4, schluss / 5, schluss}) {
        SCOPED_TRACE(ziel);
        QTest::mouseClick(position, Qt::LeftButton, {}, Ort_Von(*position, ziel));
        // Within one pixel's worth of events.
        const int pixel = schluss / std::max(1, position->width() - 40) + 1;
        EXPECT_NEAR(position->value(), ziel, 2 * pixel);
        EXPECT_EQ(Ereignis(), position->value());
        EXPECT_EQ(c<QLabel>(u"LblStand"_s)->text().section(u' ', 1, 1).toInt(), position->value());
    }
    auto* tempo = c<QSlider>(u"SldTempo"_s);
    for (const int stufe : {7, 0, 9, 4}) {
        QTest::mouseClick(tempo, Qt::LeftButton, {}, Ort_Von(*tempo, stufe));
        EXPECT_EQ(tempo->value(), stufe);
    }
    EXPECT_EQ(c<QLabel>(u"LblTempoWert"_s)->text(), u"20 Ereignisse/s"_s);
    // The handle still drags.
    const QPoint griff = Ort_Von(*tempo, 4);
    QTest::mousePress(tempo, Qt::LeftButton, {}, griff);
    QTest::mouseMove(tempo, Ort_Von(*tempo, 6));
    QTest::mouseRelease(tempo, Qt::LeftButton, {}, Ort_Von(*tempo, 6));
    EXPECT_EQ(tempo->value(), 6);
}

// A jump of the position while the record plays goes on playing from
// there, at the tempo set, instead of the play pulling it back to where its
// clock had got to, or waiting there till its clock catches up.
TEST_F(Lektion, EinSprungWaehrendDesSpielensSpieltVonDortWeiter)
{
    Feld(Absteigend(40));
    auto* position = c<QSlider>(u"SldPosition"_s);
    c<QSlider>(u"SldTempo"_s)->setValue(4);
    QTest::keyClick(c<QWidget>(u"ImgVorfuehrung"_s), Qt::Key_Space);
    ASSERT_TRUE(fenster->Spielt());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Ereignis() >= 3; }));
    for (const int ziel : {position->maximum() / 2, 1}) {
        SCOPED_TRACE(ziel);
        QTest::mouseClick(position, Qt::LeftButton, {}, Ort_Von(*position, ziel));
        const std::int64_t sprung = Ereignis();
        ASSERT_NEAR(sprung, ziel, position->maximum() / 50 + 2);
        // Four ticks at 20 a second, one event each.
        QTest::qWait(200);
        EXPECT_TRUE(fenster->Spielt());
        EXPECT_GT(Ereignis(), sprung);
        EXPECT_LT(Ereignis(), sprung + 12);
    }
    QTest::keyClick(c<QWidget>(u"ImgVorfuehrung"_s), Qt::Key_Space);
}

// Whatever algorithm the window shows, at whatever event, another one opens
// at its start: a shorter record than the last one opened at its end.
TEST_F(Lektion, EinNeuesVerfahrenBeginntBeiEreignisNull)
{
    Feld({5, 1, 4, 2, 3, 9, 0});
    for (const auto& von : sortierung::Algorithmen) {
        for (const auto& nach : sortierung::Algorithmen) {
            if (von.Name == nach.Name)
                continue;
            const QString name = QString::fromUtf8(nach.Name.data(), static_cast<qsizetype>(nach.Name.size()));
            SCOPED_TRACE(std::string(von.Name) + " → " + std::string(nach.Name));
            Verfahren(QString::fromUtf8(von.Name.data(), static_cast<qsizetype>(von.Name.size())));
            QTest::keyClick(c<QWidget>(u"ImgVorfuehrung"_s), Qt::Key_End);
            Verfahren(name);
            EXPECT_EQ(Ereignis(), 0);
            EXPECT_EQ(c<QSlider>(u"SldPosition"_s)->value(), 0);
            EXPECT_TRUE(c<QLabel>(u"LblStand"_s)->text().startsWith(u"Ereignis 0 von "_s));
            EXPECT_EQ(c<QListWidget>(u"LstPseudocode"_s)->currentRow(), -1);
        }
    }
}

// The lines show where the program runs: a click on another line, below the
// lines, Up, Down or a letter leave the running line highlighted.
TEST_F(Lektion, EinKlickInDenAblaufBehaeltDieLaufendeZeile)
{
    Verfahren(u"BubbleSort"_s);
    Feld({3, 1, 2});
    auto* bild = c<QWidget>(u"ImgVorfuehrung"_s);
    QTest::keyClick(bild, Qt::Key_Right);
    QTest::keyClick(bild, Qt::Key_Right);
    auto* code = c<QListWidget>(u"LstPseudocode"_s);
    const int laufend = code->currentRow();
    ASSERT_GE(laufend, 0);
    ASSERT_EQ(code->item(laufend)->text(), u"            tausche Feld[j] mit Feld[j + 1]"_s);
    const auto markiert = [&] {
        QList<int> zeilen;
        for (const QListWidgetItem* zeile : code->selectedItems())
            zeilen << code->row(zeile);
        return zeilen;
    };
    ASSERT_EQ(markiert(), QList<int>{laufend});
    QWidget* flaeche = code->viewport();
    const QPoint ersteZeile = code->visualItemRect(code->item(0)).center();
    const QPoint darunter(flaeche->width() / 2, flaeche->height() - 2);
    ASSERT_FALSE(code->itemAt(darunter));
    const struct Fall {
        const char* name;
        std::function<void()> tun;
    } faelle[] = {
        {"a click on the first line", [&] { QTest::mouseClick(flaeche, Qt::LeftButton, {}, ersteZeile); }},
        {"a double click", [&] { QTest::mouseDClick(flaeche, Qt::LeftButton, {}, ersteZeile); }},
        {"Ctrl and a click", [&] { QTest::mouseClick(flaeche, Qt::LeftButton, Qt::ControlModifier, ersteZeile); }},
        {"a click below the lines", [&] { QTest::mouseClick(flaeche, Qt::LeftButton, {}, darunter); }},
        {"Up", [&] { QTest::keyClick(code, Qt::Key_Up); }},
        {"Down", [&] { QTest::keyClick(code, Qt::Key_Down); }},
        {"Page Up", [&] { QTest::keyClick(code, Qt::Key_PageUp); }},
        {"Ctrl+Space", [&] { QTest::keyClick(code, Qt::Key_Space, Qt::ControlModifier); }},
        {"a letter", [&] { QTest::keyClicks(code, u"w"_s); }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        fall.tun();
        EXPECT_EQ(code->currentRow(), laufend);
        EXPECT_EQ(markiert(), QList<int>{laufend});
        EXPECT_EQ(Ereignis(), 2);
    }
    // The keys of the play still work in the lines, and the highlight
    // follows the program.
    QTest::keyClick(code, Qt::Key_Left);
    EXPECT_EQ(Ereignis(), 1);
    EXPECT_EQ(code->currentItem()->text(), u"        wenn Feld[j + 1] < Feld[j]:"_s);
}

// Up and Down scroll long lines instead of moving the running one.
TEST_F(Lektion, HochUndRunterRollenDenAblauf)
{
    fenster->resize(fenster->minimumSize());
    Verfahren(u"QuickSort"_s);
    Feld(Absteigend(10));
    auto* code = c<QListWidget>(u"LstPseudocode"_s);
    QScrollBar* leiste = code->verticalScrollBar();
    ASSERT_TRUE(QTest::qWaitFor([&] { return leiste->maximum() > 0; }));
    leiste->setValue(0);
    QTest::keyClick(code, Qt::Key_Down);
    EXPECT_EQ(leiste->value(), leiste->singleStep());
    QTest::keyClick(code, Qt::Key_PageDown);
    EXPECT_GT(leiste->value(), leiste->singleStep());
    QTest::keyClick(code, Qt::Key_Up);
    QTest::keyClick(code, Qt::Key_PageUp);
    EXPECT_EQ(leiste->value(), 0);
    EXPECT_EQ(code->currentRow(), -1);
}

// After a click on a lane's check box, which rebuilds the lanes, Space
// starts the race: the box took no focus, nor did it get the play button's
// when that was disabled for the new lanes.
TEST_F(Rennen, LeertasteNachKlickAufEinKaestchenStartetDenLauf)
{
    auto* abspielen = In<QPushButton>(*fenster, u"BtnAbspielen"_s);
    ASSERT_EQ(fenster->focusWidget(), abspielen);
    for (const char* name : {"ChkMaxSort", "ChkMinSort"}) {
        SCOPED_TRACE(name);
        auto* kaestchen = In<QCheckBox>(*fenster, QString::fromLatin1(name));
        EXPECT_EQ(kaestchen->focusPolicy(), Qt::TabFocus);
        const bool vorher = kaestchen->isChecked();
        QTest::mouseClick(kaestchen, Qt::LeftButton);
        ASSERT_NE(kaestchen->isChecked(), vorher);
        ASSERT_TRUE(QTest::qWaitFor([&] { return fenster->Lauf() != nullptr; }));
        EXPECT_NE(fenster->focusWidget(), kaestchen);
        Taste(Qt::Key_Space);
        EXPECT_EQ(kaestchen->isChecked(), !vorher);
        EXPECT_TRUE(fenster->Spielt());
        Taste(Qt::Key_Space);
        EXPECT_FALSE(fenster->Spielt());
    }
    // By Tab the box keeps its Space, and Right goes on with the race.
    auto* kaestchen = In<QCheckBox>(*fenster, u"ChkQuickSort"_s);
    kaestchen->setFocus(Qt::TabFocusReason);
    const auto uhr = fenster->Lauf()->Uhr();
    Taste(Qt::Key_Right);
    EXPECT_EQ(fenster->Lauf()->Uhr(), uhr + 1);
    Taste(Qt::Key_Space);
    EXPECT_FALSE(kaestchen->isChecked());
    EXPECT_FALSE(fenster->Spielt());
}

// The race's sliders and buttons: a click takes no focus, so Space goes on
// playing after "Vor" or the tempo was clicked.
TEST_F(Rennen, KlicksLassenDenFokusBeimAbspielen)
{
    auto* abspielen = In<QPushButton>(*fenster, u"BtnAbspielen"_s);
    for (const char* name : {"SldTempo", "BtnVor", "BtnAnfang"}) {
        SCOPED_TRACE(name);
        auto* w = In<QWidget>(*fenster, QString::fromLatin1(name));
        EXPECT_EQ(w->focusPolicy(), Qt::TabFocus);
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
        EXPECT_EQ(fenster->focusWidget(), abspielen);
    }
}

} // namespace
