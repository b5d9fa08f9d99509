// What the lesson window, its predict mode and the race tell a screen reader
// without moving the focus, heard through the platform's announcement as the
// windows make it.
#include "lesson/vorfuehrung.h"

#include "platform/ansage.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <memory>
#include <stdexcept>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using vorfuehrung::Vorfuehrung;

class Ansagen : public ::testing::Test {
protected:
    void SetUp() override
    {
        plattform::Ansagen_Mithoeren([this](const QWidget&, const QString& text) { gehoert.push_back(text); });
        fenster = std::make_unique<Vorfuehrung>();
        fenster->resize(900, 600);
        fenster->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster.get()));
        fenster->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
    }

    void TearDown() override { plattform::Ansagen_Mithoeren({}); }

    template <typename T>
    static T* In(QWidget* w, const QString& name)
    {
        T* kind = w ? w->findChild<T*>(name) : nullptr;
        if (!kind)
            throw std::runtime_error("no " + name.toStdString());
        return kind;
    }

    template <typename T>
    T* c(const QString& name) const
    {
        return In<T>(fenster.get(), name);
    }

    void Feld(const QString& verfahren, std::vector<std::int32_t> werte)
    {
        auto* cmb = c<QComboBox>(u"CmbVerfahren"_s);
        cmb->setCurrentIndex(cmb->findText(verfahren));
        fenster->Feld_Setzen(werte);
        ASSERT_TRUE(QTest::qWaitFor([&] { return fenster->Aufzeichnung() != nullptr; }));
        gehoert.clear();
    }

    // What a screen reader reads as the name of w.
    static QString Name(QWidget* w)
    {
        QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(w);
        return zugang ? zugang->text(QAccessible::Name) : QString();
    }

    QStringList gehoert;
    std::unique_ptr<Vorfuehrung> fenster;
};

TEST_F(Ansagen, JederSchrittWirdEinmalGesagtUndDerFokusBleibt)
{
    Feld(u"MinSort"_s, {3, 1, 2});
    auto* bild = c<QWidget>(u"ImgVorfuehrung"_s);
    bild->setFocus();
    // Before the first event the chart tells where the run stands, under a
    // name of its own beside the window's title.
    EXPECT_EQ(bild->accessibleDescription(), c<QLabel>(u"LblStand"_s)->text());
    EXPECT_EQ(Name(bild), u"Balken"_s);

    const QStringList erwartet = {u"Vergleich Feld[1] = 1 mit Feld[0] = 3"_s,
                                  u"Vergleich Feld[2] = 2 mit Feld[1] = 1"_s, u"Tausch Feld[1] = 1 mit Feld[0] = 3"_s};
    for (const QString& text : erwartet) {
        gehoert.clear();
        QTest::keyClick(bild, Qt::Key_Right);
        EXPECT_EQ(gehoert, QStringList{text});
        EXPECT_EQ(QApplication::focusWidget(), bild);
    }
    // Back and forward again is heard again; a key that changes nothing says
    // nothing.
    gehoert.clear();
    QTest::keyClick(bild, Qt::Key_Left);
    QTest::keyClick(bild, Qt::Key_Home);
    QTest::keyClick(bild, Qt::Key_Home);
    EXPECT_EQ(gehoert, (QStringList{erwartet[1], u"Ereignis 0 von 7 · Schritt 1 von 3"_s}));
}

TEST_F(Ansagen, SpielenUndAnhaltenWerdenGehoert)
{
    Feld(u"RippleSort"_s, {5, 4, 3, 2, 1});
    auto* bild = c<QWidget>(u"ImgVorfuehrung"_s);
    bild->setFocus();
    c<QSlider>(u"SldTempo"_s)->setValue(1);
    QTest::keyClick(bild, Qt::Key_Space);
    EXPECT_EQ(gehoert, QStringList{u"Anhalten"_s});
    ASSERT_TRUE(QTest::qWaitFor([&] { return fenster->Aktueller_Stand().Ereignisse >= 1; }, 3000));
    QTest::keyClick(bild, Qt::Key_Space);
    // The event it holds at was told as it came, and is not told again.
    ASSERT_GE(gehoert.size(), 3);
    EXPECT_EQ(gehoert.back(), u"Abspielen"_s);
    EXPECT_EQ(gehoert[gehoert.size() - 2], c<QLabel>(u"LblEreignistext"_s)->text());
    EXPECT_EQ(gehoert.count(c<QLabel>(u"LblEreignistext"_s)->text()), 1);
    EXPECT_EQ(QApplication::focusWidget(), bild);
}

TEST_F(Ansagen, DieVorhersageWirdGehoertUndDieAntwortLaesstDenFokusBeimBild)
{
    Feld(u"MinSort"_s, {3, 1, 2});
    auto* bild = c<QWidget>(u"ImgVorfuehrung"_s);
    auto* antwort = c<QLineEdit>(u"EdtAntwort"_s);
    auto* frage = c<QLabel>(u"LblFrage"_s);
    c<QCheckBox>(u"ChkVorhersage"_s)->setChecked(true);
    bild->setFocus();
    gehoert.clear();

    QTest::keyClick(bild, Qt::Key_End);
    const QString gestellt = u"Welche zwei Elemente werden als Nächstes getauscht?"_s;
    EXPECT_EQ(frage->text(), gestellt);
    EXPECT_TRUE(gehoert.contains(gestellt));
    // The labels are read by their text.
    EXPECT_EQ(Name(frage), gestellt);
    EXPECT_EQ(Name(c<QLabel>(u"LblPunktestand"_s)), u"0 von 0 richtig"_s);
    EXPECT_EQ(antwort->placeholderText(), u"z. B. 3 7"_s);

    // No answer to this question: the hint is heard, the question stays.
    antwort->setFocus();
    QTest::keyClicks(antwort, u"1"_s);
    gehoert.clear();
    QTest::keyClick(antwort, Qt::Key_Return);
    ASSERT_EQ(gehoert.size(), 1);
    EXPECT_EQ(gehoert[0], c<QLabel>(u"LblRueckmeldung"_s)->text());
    EXPECT_FALSE(gehoert[0].isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), antwort);

    // Judged: the feedback with the score, and the focus back on the chart,
    // so Space plays on instead of pressing "Anfang".
    antwort->clear();
    QTest::keyClicks(antwort, u"1 0"_s);
    gehoert.clear();
    QTest::keyClick(antwort, Qt::Key_Return);
    EXPECT_EQ(gehoert, QStringList{u"Richtig. 1 von 1 richtig"_s});
    EXPECT_EQ(QApplication::focusWidget(), bild);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(c<QLabel>(u"LblPunktestand"_s)->text(), u"1 von 1 richtig"_s);

    // The edit's description is sent once per question, not at every step.
    EXPECT_TRUE(antwort->accessibleDescription().isEmpty());
}

TEST_F(Ansagen, EineStelleAlsAntwortHatKeinBeispielZweierStellen)
{
    Feld(u"InsertionSort"_s, {3, 1, 2});
    c<QCheckBox>(u"ChkVorhersage"_s)->setChecked(true);
    QTest::keyClick(c<QWidget>(u"ImgVorfuehrung"_s), Qt::Key_End);
    const auto frage = fenster->Gestellte_Frage();
    ASSERT_TRUE(frage);
    ASSERT_EQ(frage->Art, sortierung::Fragenart::Einfuegestelle);
    EXPECT_TRUE(c<QLineEdit>(u"EdtAntwort"_s)->placeholderText().isEmpty());
}

TEST_F(Ansagen, DasAblaufsFokusSagtDieLaufendeZeile)
{
    Feld(u"MinSort"_s, {3, 1, 2});
    auto* bild = c<QWidget>(u"ImgVorfuehrung"_s);
    auto* liste = c<QListWidget>(u"LstPseudocode"_s);
    bild->setFocus();
    QTest::keyClick(bild, Qt::Key_Right);
    liste->setFocus();
    EXPECT_EQ(liste->accessibleDescription(),
              u"Zeile "_s + QString::number(liste->currentRow() + 1) + u": "_s
                  + liste->currentItem()->text().trimmed());
}

TEST_F(Ansagen, DasVerfahrenSagtSeinenWert)
{
    Feld(u"MinSort"_s, {3, 1, 2});
    auto* cmb = c<QComboBox>(u"CmbVerfahren"_s);
    cmb->setFocus();
    QTest::keyClick(cmb, Qt::Key_Down);
    EXPECT_EQ(cmb->currentText(), u"MaxSort"_s);
    ASSERT_FALSE(gehoert.isEmpty());
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // Qt 6.4 gives the box no selection to read: its value comes with the
    // focus as its description, and a change is told.
    EXPECT_EQ(cmb->accessibleDescription(), u"MaxSort"_s);
    EXPECT_EQ(gehoert.front(), u"MaxSort"_s);
#endif
    // Then where the new run stands, as the chart's description.
    EXPECT_EQ(gehoert.back(), u"Ereignis 0 von 7 · Schritt 1 von 3"_s);
    EXPECT_EQ(QApplication::focusWidget(), cmb);
}

} // namespace
