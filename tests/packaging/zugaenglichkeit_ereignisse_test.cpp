// The events a screen reader receives when a generation or a run ends,
// recorded by an update handler while accessibility is active. Qt turns
// accessibility on only where a platform bridge reports an assistive
// technology, so this suite runs on X with an accessibility bus of its own
// (zugaenglichkeit_bus.sh).

#include "presentation/balkengrafik.h"
#include "tests/fenstersteuerung.h"
#include "window/tform1.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

struct Ereignis {
    QAccessible::Event art;
    // The list a row came to, or the object whose description changed.
    QObject* quelle = nullptr;
    int zeile = -1;
    QString beschreibung;
};

std::vector<Ereignis> aufgezeichnet;

void Aufzeichnen(QAccessibleEvent* ereignis)
{
    QAccessibleInterface* schnittstelle = ereignis->accessibleInterface();
    if (!schnittstelle)
        return;
    if (ereignis->type() == QAccessible::ObjectCreated && schnittstelle->role() == QAccessible::ListItem) {
        QAccessibleInterface* liste = schnittstelle->parent();
        aufgezeichnet.push_back({ereignis->type(), liste->object(), liste->indexOfChild(schnittstelle), {}});
    } else if (ereignis->type() == QAccessible::DescriptionChanged) {
        aufgezeichnet.push_back(
            {ereignis->type(), ereignis->object(), -1, schnittstelle->text(QAccessible::Description)});
    }
}

void Aufzeichnung_Beginnen()
{
    aufgezeichnet.clear();
    QAccessible::installUpdateHandler(&Aufzeichnen);
    for (int i = 0; i < 250 && !QAccessible::isActive(); ++i)
        QTest::qWait(20);
}

void Aufzeichnung_Beenden()
{
    QAccessible::installUpdateHandler(nullptr);
}

std::vector<int> Angesagte_Zeilen(const QObject* liste)
{
    std::vector<int> zeilen;
    for (const Ereignis& e : aufgezeichnet)
        if (e.art == QAccessible::ObjectCreated && e.quelle == liste)
            zeilen.push_back(e.zeile);
    return zeilen;
}

std::vector<QString> Beschreibungen(const QObject* diagramm)
{
    std::vector<QString> texte;
    for (const Ereignis& e : aufgezeichnet)
        if (e.art == QAccessible::DescriptionChanged && e.quelle == diagramm)
            texte.push_back(e.beschreibung);
    return texte;
}

// The row announcements go out at the next turn of the event loop.
void Ansagen_Abwarten()
{
    QTest::qWait(50);
}

class Ansagen : public FensterTest {
protected:
    void SetUp() override
    {
        FensterTest::SetUp();
        Aufzeichnung_Beginnen();
        ASSERT_TRUE(QAccessible::isActive()) << "no accessibility bus: run this through zugaenglichkeit_bus.sh";
    }
    void TearDown() override
    {
        Aufzeichnung_Beenden();
        FensterTest::TearDown();
    }

    // The rows a number list shows at once, the last one perhaps in part.
    int Zeilen_Im_Blick(const QString& liste) const
    {
        return static_cast<int>(std::ceil(c<QAbstractItemView>(liste)->viewport()->height() / 14.0));
    }
};

TEST_F(Ansagen, ErzeugungUndLaufMeldenDieZeilenImBlick)
{
    // However long the list, only what is in view is announced, from the top.
    for (const int anzahl : {1, 100, 1'000'000}) {
        SCOPED_TRACE(anzahl);
        const bool gezeichnet = anzahl <= 100;
        Klick(u"BitBtnReset"_s);
        Schritte(false);
        Modus(Testfeld::Absteigend);
        Text(u"LblEdtAnzahl"_s, QString::number(anzahl));
        aufgezeichnet.clear();
        Klick(u"BitBtnZahlenErzeugen"_s);
        Ansagen_Abwarten();

        std::vector<int> erwartet(static_cast<std::size_t>(std::min(anzahl, Zeilen_Im_Blick(u"LstBoxOriginal"_s))));
        std::iota(erwartet.begin(), erwartet.end(), 0);
        EXPECT_EQ(Angesagte_Zeilen(c<QObject>(u"LstBoxOriginal"_s)), erwartet);
        EXPECT_TRUE(Angesagte_Zeilen(c<QObject>(u"LstBoxSortiert"_s)).empty());
        const std::vector<QString> nachErzeugung = Beschreibungen(c<QObject>(u"ImgGrafik"_s));
        if (gezeichnet)
            EXPECT_EQ(nachErzeugung,
                      std::vector<QString>{u"Balkendiagramm von "_s + QString::number(anzahl)
                                           + (anzahl == 1 ? u" Wert, aufsteigend sortiert, größter Wert 1"_s
                                                          : u" Werten, unsortiert, größter Wert 100"_s)
                                           + u", skaliert"_s});
        else
            EXPECT_TRUE(nachErzeugung.empty()) << "the chart stays blank";

        aufgezeichnet.clear();
        Klick(u"BtnQuickSort"_s);
        Ansagen_Abwarten();
        EXPECT_EQ(Angesagte_Zeilen(c<QObject>(u"LstBoxSortiert"_s)), erwartet);
        EXPECT_TRUE(Angesagte_Zeilen(c<QObject>(u"LstBoxOriginal"_s)).empty());
        const std::vector<QString> nachLauf = Beschreibungen(c<QObject>(u"ImgGrafik"_s));
        if (gezeichnet)
            EXPECT_EQ(nachLauf,
                      std::vector<QString>{u"Balkendiagramm von "_s + QString::number(anzahl)
                                           + (anzahl == 1 ? u" Wert"_s : u" Werten"_s)
                                           + u", aufsteigend sortiert mit QuickSort, größter Wert "_s
                                           + (anzahl == 1 ? u"1"_s : u"100"_s) + u", skaliert"_s});
        else
            EXPECT_TRUE(nachLauf.empty());
    }
}

TEST_F(Ansagen, DieSchrittlisteMeldetIhreNeuestenZeilen)
{
    // The listing follows its newest line; the rows announced are the ones
    // it shows once it has followed, the newest among them.
    Schritte(true);
    Text(u"LblEdtVerzoegerung"_s, u"0"_s);
    Modus(Testfeld::Absteigend);
    Text(u"LblEdtAnzahl"_s, u"60"_s);
    Klick(u"BitBtnZahlenErzeugen"_s);
    Ansagen_Abwarten();
    aufgezeichnet.clear();
    Klick(u"BtnBubbleSort"_s);
    Ansagen_Abwarten();

    const auto* listung = c<QAbstractItemView>(u"RchEdtZwischenschritte"_s);
    const int zeilen = listung->model()->rowCount();
    const std::vector<int> angesagt = Angesagte_Zeilen(listung);
    ASSERT_FALSE(angesagt.empty());
    EXPECT_GT(angesagt.front(), 0) << "the top rows, not the newest";
    EXPECT_LE(angesagt.size(), 64u);
    EXPECT_EQ(angesagt.back(), zeilen - 1);
    EXPECT_EQ(std::set<int>(angesagt.begin(), angesagt.end()).size(), angesagt.size()) << "a row announced twice";
}

TEST_F(Ansagen, DerGezeichneteLaufSprichtHoechstensZweimalJeSekunde)
{
    // A run that redraws every 10 ms for 1.5 s, its largest value changing
    // at every step, so that every redraw would give a new text.
    darstellung::Bildflaeche flaeche;
    flaeche.resize(308, 445);
    flaeche.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&flaeche));
    aufgezeichnet.clear();
    QElapsedTimer uhr;
    uhr.start();
    std::int32_t groesster = 1;
    while (uhr.elapsed() < 1500) {
        const std::vector<std::int32_t> feld{2, 1, ++groesster};
        flaeche.Balken_Vormerken(feld, true);
        QTest::qWait(10);
    }
    const auto waehrenddessen = Beschreibungen(&flaeche).size();
    EXPECT_GE(waehrenddessen, 1u);
    EXPECT_LE(waehrenddessen, 1500 / darstellung::Bildflaeche::Beschreibungsabstand + 1);

    // The end of the run is told at once, by the algorithm that sorted.
    const std::vector<std::int32_t> sortiert{1, 2, groesster};
    flaeche.Balken_Vormerken(sortiert, true);
    flaeche.Beschreibung_Abschliessen(u"BubbleSort");
    ASSERT_EQ(Beschreibungen(&flaeche).size(), waehrenddessen + 1);
    EXPECT_EQ(Beschreibungen(&flaeche).back(),
              u"Balkendiagramm von 3 Werten, aufsteigend sortiert mit BubbleSort, größter Wert "_s
                  + QString::number(groesster) + u", skaliert"_s);
    // Nothing of the run is left to follow it, and blanking speaks at once.
    QTest::qWait(darstellung::Bildflaeche::Beschreibungsabstand + 100);
    EXPECT_EQ(Beschreibungen(&flaeche).size(), waehrenddessen + 1);
    flaeche.Leeren();
    EXPECT_EQ(Beschreibungen(&flaeche).back(), u"Balkendiagramm, leer"_s);
}

} // namespace
