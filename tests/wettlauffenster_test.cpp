#include "lesson/bahnzaehler.h"
#include "lesson/schriftstufe.h"
#include "lesson/vorfuehrung.h"
#include "lesson/vorfuehrungsbild.h"
#include "lesson/wettlauffenster.h"

#include "ablauf/aufzeichnung.h"
#include "ablauf/texte.h"
#include "tests/bildvergleich.h"
#include "tests/stilles_feld.h"
#include "trial/versuch.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <functional>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using vorfuehrung::Wettlauffenster;

// The race on its own, watching a trial, at the size of a small classroom
// screen.
class Wettlauf : public ::testing::Test {
protected:
    void SetUp() override
    {
        fenster = std::make_unique<Wettlauffenster>();
        fenster->resize(1024, 768);
        fenster->Beobachten(versuch);
        fenster->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster.get()));
    }
    void TearDown() override
    {
        fenster.reset();
        vorfuehrung::Schriftstufe::Programmweit().Setzen(0);
    }

    void Feld(const std::vector<std::int32_t>& werte)
    {
        ASSERT_TRUE(Stilles_Feld(versuch, werte));
        ASSERT_TRUE(QTest::qWaitFor([&] { return fenster->Lauf() != nullptr; }));
    }

    template <typename T>
    T* c(const QString& name) const
    {
        T* w = fenster->findChild<T*>(name);
        if (!w)
            throw std::runtime_error("no " + name.toStdString());
        return w;
    }

    void Alle_Sechs()
    {
        for (const QString& name : {u"ChkMaxSort"_s, u"ChkRippleSort"_s})
            c<QCheckBox>(name)->setChecked(true);
        ASSERT_TRUE(fenster->Lauf());
        ASSERT_EQ(fenster->Lauf()->Bahnen().size(), 6U);
        QCoreApplication::processEvents();
    }

    versuch::Versuch versuch;
    std::unique_ptr<Wettlauffenster> fenster;
};

std::vector<std::int32_t> Gemischt(int n, int groesster)
{
    std::vector<std::int32_t> werte(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        werte[static_cast<std::size_t>(i)] = 1 + (i * 7919 + 11) % groesster;
    return werte;
}

// The lanes' names and counts and the clock stand as large as the lesson
// window's counters at the same size, which grow with the window as its
// event line does; Ctrl+Plus and Ctrl+Minus scale all of the race's text.
TEST_F(Wettlauf, SchriftenWieDieZaehlerDerVorfuehrung)
{
    Feld(Gemischt(12, 99));
    vorfuehrung::Vorfuehrung lektion;
    lektion.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lektion));
    const auto punkte = [](QWidget* w) { return w->font().pointSizeF(); };
    const QStringList gross = {u"LblBahnMinSort"_s, u"LblZaehlerMinSort"_s, u"LblBahnQuickSort"_s,
                               u"LblZaehlerQuickSort"_s, u"LblUhr"_s};
    double vorher = 0;
    for (const QSize groesse : {QSize(1024, 768), QSize(1280, 800), QSize(1920, 1080)}) {
        SCOPED_TRACE(std::to_string(groesse.width()) + "x" + std::to_string(groesse.height()));
        lektion.resize(groesse);
        fenster->resize(groesse);
        QCoreApplication::processEvents();
        const double zaehler = punkte(lektion.findChild<QLabel*>(u"LblZuweisungen"_s));
        const double ereignis = punkte(lektion.findChild<QLabel*>(u"LblEreignistext"_s));
        // The lesson window's own rule: its counters at 1.2, its event line
        // at 1.5 times the text, both grown with the window.
        EXPECT_NEAR(zaehler / ereignis, 1.2 / 1.5, 0.01);
        for (const QString& name : gross)
            EXPECT_NEAR(punkte(c<QWidget>(name)), zaehler, 0.05) << name.toStdString();
        EXPECT_GT(zaehler, vorher);
        vorher = zaehler;
    }

    fenster->resize(1024, 768);
    fenster->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
    const double uhr = punkte(c<QWidget>(u"LblUhr"_s));
    const double wahl = punkte(c<QWidget>(u"ChkMinSort"_s));
    const double tabelle = punkte(c<QWidget>(u"TblErgebnis"_s));
    auto* bahn = c<vorfuehrung::Vorfuehrungsbild>(u"ImgBahnMinSort"_s);
    const int bild = bahn->Schriftgroesse();
    QTest::keyClick(fenster.get(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(vorfuehrung::Schriftstufe::Programmweit().Stufe(), 1);
    for (const auto& [name, groesse] :
         {std::pair{u"LblUhr"_s, uhr}, std::pair{u"ChkMinSort"_s, wahl}, std::pair{u"TblErgebnis"_s, tabelle}})
        EXPECT_NEAR(punkte(c<QWidget>(name)), groesse * 1.2, 0.05) << name.toStdString();
    for (const QString& name : gross)
        EXPECT_NEAR(punkte(c<QWidget>(name)), uhr * 1.2, 0.05) << name.toStdString();
    // The counts are painted, and a screen reader reads them as their text.
    auto* zaehler = c<vorfuehrung::Bahnzaehler>(u"LblZaehlerMinSort"_s);
    QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(zaehler);
    ASSERT_TRUE(zugang);
    EXPECT_EQ(zugang->role(), QAccessible::StaticText);
    EXPECT_EQ(zugang->text(QAccessible::Name), zaehler->Text());
    EXPECT_TRUE(zaehler->Text().startsWith(u"Takte: 0 · Vergleiche: 0"_s)) << zaehler->Text().toStdString();
    // The lanes' charts too, at their same size.
    EXPECT_NEAR(bahn->Schriftgroesse(), bild * 1.2, 1.0);
    // The step is the program's: set elsewhere, the race follows it.
    vorfuehrung::Schriftstufe::Programmweit().Kleiner();
    EXPECT_NEAR(punkte(c<QWidget>(u"LblZaehlerMinSort"_s)), uhr, 0.05);
    QTest::keyClick(fenster.get(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(vorfuehrung::Schriftstufe::Programmweit().Stufe(), -1);
    EXPECT_NEAR(punkte(c<QWidget>(u"ChkMinSort"_s)), wahl / 1.2, 0.05);
}

// At the end the result shows every lane without scrolling, its columns as
// wide as their contents; a header sorts by its column, numbers as numbers.
TEST_F(Wettlauf, ErgebnisZeigtAlleBahnenUndSortiertNachDemKopf)
{
    // Nearly sorted: InsertionSort needs fewer than 100 ticks, the
    // selection sorts more, so text order would differ from number order.
    std::vector<std::int32_t> werte(16);
    std::iota(werte.begin(), werte.end(), 1);
    std::swap(werte[3], werte[4]);
    Feld(werte);
    Alle_Sechs();
    QTest::mouseClick(c<QPushButton>(u"BtnEnde"_s), Qt::LeftButton);
    QCoreApplication::processEvents();
    auto* tabelle = c<QTableWidget>(u"TblErgebnis"_s);
    ASSERT_EQ(tabelle->rowCount(), 6);
    EXPECT_FALSE(tabelle->verticalScrollBar()->isVisible());
    EXPECT_FALSE(tabelle->horizontalScrollBar()->isVisible());
    for (int z = 0; z < tabelle->rowCount(); ++z)
        EXPECT_LE(tabelle->visualItemRect(tabelle->item(z, 0)).bottom(), tabelle->viewport()->height()) << z;
    // No column takes more than its header or its widest cell needs, with
    // the cell's margins: "Zuweisungen" does not stretch to the edge.
    QHeaderView* kopf = tabelle->horizontalHeader();
    for (int s = 0; s < tabelle->columnCount(); ++s) {
        int breitester = 0;
        for (int z = 0; z < tabelle->rowCount(); ++z)
            breitester = std::max(breitester, tabelle->fontMetrics().horizontalAdvance(tabelle->item(z, s)->text()));
        EXPECT_LE(kopf->sectionSize(s), std::max(kopf->sectionSizeHint(s), breitester + 24))
            << kopf->model()->headerData(s, Qt::Horizontal).toString().toStdString();
    }
    EXPECT_LT(kopf->length(), tabelle->viewport()->width());

    const auto spalte = [&](int s) {
        QStringList zellen;
        for (int z = 0; z < tabelle->rowCount(); ++z)
            zellen << tabelle->item(z, s)->text();
        return zellen;
    };
    const auto klick = [&](int s) {
        QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {},
                          QPoint(kopf->sectionViewportPosition(s) + kopf->sectionSize(s) / 2, kopf->height() / 2));
    };
    EXPECT_EQ(spalte(0).first(), u"1."_s);
    klick(2);
    const QStringList takte = spalte(2);
    std::vector<int> zahlen;
    for (const QString& t : takte)
        zahlen.push_back(t.toInt());
    EXPECT_TRUE(std::ranges::is_sorted(zahlen)) << takte.join(u' ').toStdString();
    ASSERT_LT(zahlen.front(), 100);
    ASSERT_GE(zahlen.back(), 100) << "the field shows text order apart from number order";
    EXPECT_EQ(spalte(1).first(), u"InsertionSort"_s);
    klick(2);
    std::vector<int> absteigend;
    for (const QString& t : spalte(2))
        absteigend.push_back(t.toInt());
    EXPECT_TRUE(std::ranges::is_sorted(absteigend, std::greater<>())) << spalte(2).join(u' ').toStdString();
    klick(1);
    const QStringList namen = spalte(1);
    EXPECT_TRUE(std::ranges::is_sorted(namen)) << namen.join(u' ').toStdString();
    klick(0);
    EXPECT_EQ(spalte(0).first(), u"1."_s);
}

// Every lane shows its values while a digit fits its bar, InsertionSort's
// and six lanes at 1024 x 768 included; with bars narrower than a digit
// there are none.
TEST_F(Wettlauf, JedeBahnZeigtIhreWerte)
{
    struct Fall {
        int anzahl;
        bool werte;
    };
    for (const Fall fall : {Fall{24, true}, Fall{30, true}, Fall{200, false}}) {
        SCOPED_TRACE(fall.anzahl);
        Feld(Gemischt(fall.anzahl, 999));
        Alle_Sechs();
        for (const auto& bahn : fenster->Lauf()->Bahnen()) {
            auto* bild = c<vorfuehrung::Vorfuehrungsbild>(u"ImgBahn"_s + QString::fromStdString(bahn.Name));
            EXPECT_EQ(bild->Zeigt_Werte(), fall.werte) << bahn.Name << " bars " << bild->Balkenrechteck(0).width();
        }
    }
}

// "Ergebnis kopieren" says "kopiert" for two seconds, where a screen reader
// reads it too.
TEST_F(Wettlauf, KopierenSagtKopiert)
{
    Feld({5, 1, 4, 2, 3});
    QTest::mouseClick(c<QPushButton>(u"BtnEnde"_s), Qt::LeftButton);
    auto* kopiert = c<QLabel>(u"LblKopiert"_s);
    EXPECT_EQ(kopiert->text(), QString());
    QElapsedTimer uhr;
    uhr.start();
    QTest::mouseClick(c<QPushButton>(u"BtnKopieren"_s), Qt::LeftButton);
    EXPECT_EQ(kopiert->text(), u"kopiert"_s);
    EXPECT_TRUE(kopiert->isVisible());
    QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(kopiert);
    ASSERT_TRUE(zugang);
    EXPECT_EQ(zugang->text(QAccessible::Name), u"kopiert"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return kopiert->text().isEmpty(); }, 4000));
    EXPECT_GE(uhr.elapsed(), 1900);
}

const char* const Fehlerhaft = R"(# Liest hinter das Feld.
wenn Feld[1] < Feld[0]:
    tausche Feld[0] mit Feld[1]
x := Feld[High + 1]
)";

// Shipped examples and own algorithms are offered after the six; an own one
// races through its text, and one that fails stops its lane with "Fehler".
TEST_F(Wettlauf, EigeneVerfahrenLaufenMit)
{
    Feld({5, 1, 4, 2, 3});
    QStringList namen;
    for (QCheckBox* box : fenster->findChildren<QCheckBox*>())
        namen << box->objectName();
    for (const QString& name :
         {u"ChkMergeSort"_s, u"ChkShellSort"_s, u"ChkHeapSort"_s, u"ChkBubbleSort_mit_fruehem_Ende"_s})
        EXPECT_TRUE(namen.contains(name)) << name.toStdString();
    EXPECT_EQ(c<QCheckBox>(u"ChkBubbleSort_mit_fruehem_Ende"_s)->text(), u"BubbleSort mit frühem Ende"_s);
    EXPECT_FALSE(namen.contains(u"ChkEigenes1"_s));

    versuch.Eigenes_Setzen("Meine Blasen", std::string(ablauf::Text_Zu(sortierung::Algorithmus::BubbleSort)));
    versuch.Eigenes_Setzen("Kaputt", Fehlerhaft);
    auto* eigenes = c<QCheckBox>(u"ChkEigenes1"_s);
    EXPECT_EQ(eigenes->text(), u"Meine Blasen"_s);
    EXPECT_FALSE(eigenes->isChecked());
    EXPECT_EQ(c<QCheckBox>(u"ChkEigenes2"_s)->text(), u"Kaputt"_s);
    // In the order of the list, after the examples.
    EXPECT_EQ(c<QCheckBox>(u"ChkHeapSort"_s)->nextInFocusChain()->objectName(), u"ChkBubbleSort_mit_fruehem_Ende"_s);
    EXPECT_EQ(c<QCheckBox>(u"ChkBubbleSort_mit_fruehem_Ende"_s)->nextInFocusChain(), eigenes);
    // A box that came later takes the focus by Tab only, as the six do.
    EXPECT_EQ(eigenes->focusPolicy(), Qt::TabFocus);

    eigenes->setChecked(true);
    c<QCheckBox>(u"ChkEigenes2"_s)->setChecked(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fenster->Lauf() != nullptr; }));
    ASSERT_EQ(fenster->Lauf()->Bahnen().size(), 6U);
    c<QWidget>(u"ImgBahnEigenes1"_s);
    QTest::mouseClick(c<QPushButton>(u"BtnEnde"_s), Qt::LeftButton);

    // The same text as BubbleSort: the same counts and the same place.
    auto* tabelle = c<QTableWidget>(u"TblErgebnis"_s);
    ASSERT_EQ(tabelle->rowCount(), 6);
    QStringList zeilen;
    for (int z = 0; z < tabelle->rowCount(); ++z) {
        QStringList zellen;
        for (int s = 0; s < tabelle->columnCount(); ++s)
            zellen << tabelle->item(z, s)->text();
        zeilen << zellen.join(u' ');
    }
    EXPECT_EQ(zeilen,
              (QStringList{u"1. MinSort 14 10 4 35"_s, u"2. BubbleSort 16 10 6 33"_s, u"2. Meine Blasen 16 10 6 33"_s,
                           u"4. QuickSort 18 13 5 40"_s, u"5. InsertionSort 19 9 6 28"_s, u"Fehler Kaputt 2 1 1 3"_s}));
    const QString meldung = u"Zeile 4: Feld[5] liegt außerhalb von Feld[0] bis Feld[4]."_s;
    EXPECT_EQ(tabelle->item(5, 0)->toolTip(), meldung);
    auto* titel = c<QLabel>(u"LblBahnEigenes2"_s);
    EXPECT_EQ(titel->text(), u"Fehler: Kaputt"_s);
    EXPECT_EQ(titel->toolTip(), meldung);
    EXPECT_EQ(c<QWidget>(u"ImgBahnEigenes2"_s)->accessibleDescription(), u"Fehler: "_s + meldung);
    // The faulty lane stands where it failed: after one exchange.
    EXPECT_EQ(fenster->Lauf()->Bahnen()[5].Jetzt.Feld, (std::vector<ablauf::Wert>{1, 5, 4, 2, 3}));
    EXPECT_EQ(tabelle->accessibleDescription(),
              u"Wettlauf beendet: 1. MinSort, 2. BubbleSort, 2. Meine Blasen, 4. QuickSort, 5. InsertionSort, "
              u"Fehler: Kaputt"_s);

    // The first closes: the other moves up to ChkEigenes1, keeps its tick,
    // and the race runs without the one that closed.
    versuch.Eigenes_Entfernen("Meine Blasen");
    EXPECT_EQ(c<QCheckBox>(u"ChkEigenes1"_s)->text(), u"Kaputt"_s);
    EXPECT_TRUE(c<QCheckBox>(u"ChkEigenes1"_s)->isChecked());
    EXPECT_EQ(fenster->findChild<QCheckBox*>(u"ChkEigenes2"_s), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fenster->Lauf() != nullptr; }));
    EXPECT_EQ(fenster->Lauf()->Bahnen().size(), 5U);
    c<QWidget>(u"ImgBahnEigenes1"_s);

    // An own name is shown as written, an "&" and markup included.
    versuch.Eigenes_Setzen("<b>Rot</b> & Blau", std::string(ablauf::Text_Zu(sortierung::Algorithmus::MaxSort)));
    auto* rotblau = c<QCheckBox>(u"ChkEigenes2"_s);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(rotblau)->text(QAccessible::Name), u"<b>Rot</b> & Blau"_s);
    rotblau->setChecked(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fenster->Lauf() != nullptr; }));
    EXPECT_EQ(c<QLabel>(u"LblBahnEigenes2"_s)->textFormat(), Qt::PlainText);
    rotblau->setChecked(false);

    // A text mended under the same name races at once.
    versuch.Eigenes_Setzen("Kaputt", std::string(ablauf::Text_Zu(sortierung::Algorithmus::MinSort)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return fenster->Lauf() != nullptr; }));
    QTest::mouseClick(c<QPushButton>(u"BtnEnde"_s), Qt::LeftButton);
    EXPECT_EQ(c<QLabel>(u"LblBahnEigenes1"_s)->text(), u"1. Kaputt"_s);
}

// A lane's chart repainted in parts, event after event, shows what the
// whole chart shows: no tick of a held value's line stays at the edge, the
// held pivot's name beside the field is whole, and the stacked digits follow
// their bars.
TEST(Bahnbild, StueckweiseGemaltWieGanz)
{
    for (const auto verfahren : {sortierung::Algorithmus::QuickSort, sortierung::Algorithmus::InsertionSort}) {
        SCOPED_TRACE(std::string(sortierung::Name(verfahren)));
        ablauf::Aufzeichnung lauf(ablauf::Uebersetzen(ablauf::Text_Zu(verfahren)),
                                  {412, 7, 938, 55, 160, 23, 871, 301, 6, 640, 99, 517, 88, 702, 35, 250});
        lauf.Ganz();
        QWidget fenster;
        auto* bild = new vorfuehrung::Vorfuehrungsbild(&fenster);
        bild->Ohne_Legende();
        bild->Werte_Stapeln();
        bild->setGeometry(0, 0, 200, 200);
        fenster.resize(200, 200);
        fenster.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
        ablauf::Stand stand = lauf.Stand_Nach(0);
        bild->Zeigen(&lauf, &stand);
        QCoreApplication::processEvents();
        EXPECT_TRUE(bild->Zeigt_Werte());
        while (stand.Ereignisse < lauf.Anzahl()) {
            lauf.Vor(stand);
            bild->Zeigen(&lauf, &stand);
            QCoreApplication::processEvents();
        }
        const QRect anders = Abweichung_Vom_Ganzen(fenster, *bild);
        EXPECT_TRUE(anders.isEmpty()) << "the chart on screen differs from the chart painted whole at " << anders.x()
                                      << "," << anders.y() << ", " << anders.width() << " x " << anders.height();
    }
}

} // namespace
