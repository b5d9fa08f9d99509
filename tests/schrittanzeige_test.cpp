// The step listing in the real window: a selected line draws its state in
// the chart, and during a paced run the listing follows the newest change
// sideways.

#include "tests/fenstersteuerung.h"

#include "platform/text.h"
#include "presentation/balkengrafik.h"
#include "presentation/schrittvergleich.h"
#include "presentation/zwischenschritte.h"
#include "sorting/sortierung.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

class Rueckblick : public FensterTest, public ::testing::WithParamInterface<sortierung::Algorithmus> {};

// After a paced run on 4 1 3 1 2, each line drawn as the chart drew it during
// the run, told as that step, with the label and the figures left alone;
// without a selection the chart shows the sorted field again.
TEST_P(Rueckblick, AusgewaehlteZeileZeigtIhrenStandWieImLauf)
{
    const QString knopf = u"Btn"_s + plattform::Text(sortierung::Name(GetParam()));
    const QString name = knopf.mid(3);
    Schritte(true);
    Text(u"LblEdtVerzoegerung"_s, u"1"_s);
    Eigenes_Feld({u"4"_s, u"1"_s, u"3"_s, u"1"_s, u"2"_s});
    auto* grafik = c<darstellung::Bildflaeche>(u"ImgGrafik"_s);
    auto* ansicht = c<QAbstractItemView>(u"RchEdtZwischenschritte"_s);
    ASSERT_TRUE(grafik && ansicht);

    // Just before a line comes, the chart still shows the step before it.
    std::vector<QImage> bilder;
    QObject::connect(ansicht->model(), &QAbstractItemModel::rowsAboutToBeInserted, form.get(),
                     [&] { bilder.push_back(grafik->Bild()); });
    Klick(knopf);
    bilder.push_back(grafik->Bild());
    const int n = ansicht->model()->rowCount();
    ASSERT_EQ(static_cast<int>(bilder.size()), n);
    ASSERT_GE(n, 2);
    ASSERT_FALSE(bilder.front() == bilder.back());
    const QString nachher = grafik->accessibleDescription();
    const QStringList figuren = {Text(u"LblEdtZuweisungen"_s), Text(u"LblEdtVertauschungen"_s),
                                 Text(u"LblEdtSortierzeit"_s), c<QLabel>(u"LblAuswahlAusgabe"_s)->text()};

    // The first line by mouse, the others by the arrow key.
    const QModelIndex erste = ansicht->model()->index(0, 0);
    QTest::mouseClick(ansicht->viewport(), Qt::LeftButton, {}, ansicht->visualRect(erste).center());
    for (int k = 0; k < n; ++k) {
        SCOPED_TRACE(k);
        if (k > 0)
            QTest::keyClick(ansicht, Qt::Key_Down);
        ASSERT_EQ(ansicht->currentIndex().row(), k);
        EXPECT_TRUE(grafik->Bild() == bilder[static_cast<std::size_t>(k)]);
        EXPECT_TRUE(grafik->accessibleDescription().startsWith(
            u"Schritt %1 von %2: Balkendiagramm von 5 Werten, "_s.arg(k + 1).arg(n)))
            << grafik->accessibleDescription().toStdString();
    }
    EXPECT_EQ(grafik->accessibleDescription(),
              u"Schritt %1 von %1: Balkendiagramm von 5 Werten, aufsteigend sortiert mit %2, größter Wert 4, skaliert"_s
                  .arg(n)
                  .arg(name));
    QTest::keyClick(ansicht, Qt::Key_Home);
    EXPECT_EQ(grafik->accessibleDescription(),
              u"Schritt 1 von %1: Balkendiagramm von 5 Werten, unsortiert, größter Wert 4, skaliert"_s.arg(n));
    EXPECT_EQ((QStringList{Text(u"LblEdtZuweisungen"_s), Text(u"LblEdtVertauschungen"_s), Text(u"LblEdtSortierzeit"_s),
                           c<QLabel>(u"LblAuswahlAusgabe"_s)->text()}),
              figuren);

    // With several lines selected for copying, the current one is drawn.
    QTest::keyClick(ansicht, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(ansicht->selectionModel()->selectedRows().size(), 2);
    EXPECT_TRUE(grafik->Bild() == bilder[1]);

    ansicht->clearSelection();
    EXPECT_TRUE(grafik->Bild() == bilder.back());
    EXPECT_EQ(grafik->accessibleDescription(), nachher);

    ansicht->setCurrentIndex(erste);
    ASSERT_TRUE(grafik->Bild() == bilder.front());
    Klick(u"BitBtnReset"_s);
    EXPECT_EQ(grafik->accessibleDescription(), u"Balkendiagramm, leer"_s);
}

std::vector<sortierung::Algorithmus> Alle_Algorithmen()
{
    std::vector<sortierung::Algorithmus> alle;
    for (const sortierung::Verfahren& verfahren : sortierung::Algorithmen)
        alle.push_back(verfahren.Kennung);
    return alle;
}

INSTANTIATE_TEST_SUITE_P(JederAlgorithmus, Rueckblick, ::testing::ValuesIn(Alle_Algorithmen()),
                         [](const auto& fall) { return std::string(sortierung::Name(fall.param)); });

using Zwischenschritte = FensterTest;

// Selecting a line while a run is in progress, or of a field the chart does
// not draw, leaves the chart alone.
TEST_F(Zwischenschritte, KeinRueckblickWaehrendDesLaufsOderOhneGrafik)
{
    Schritte(true);
    Text(u"LblEdtVerzoegerung"_s, u"30"_s);
    Eigenes_Feld({u"4"_s, u"1"_s, u"3"_s, u"1"_s, u"2"_s});
    auto* grafik = c<darstellung::Bildflaeche>(u"ImgGrafik"_s);
    auto* ansicht = c<QAbstractItemView>(u"RchEdtZwischenschritte"_s);
    QImage erstes;
    bool verglichen = false;
    QTimer::singleShot(45, form.get(), [&] {
        erstes = grafik->Bild();
        ansicht->setCurrentIndex(ansicht->model()->index(0, 0));
        EXPECT_FALSE(grafik->accessibleDescription().startsWith(u"Schritt"_s));
        verglichen = true;
    });
    Klick(u"BtnMinSort"_s);
    ASSERT_TRUE(verglichen);
    EXPECT_FALSE(grafik->accessibleDescription().startsWith(u"Schritt"_s));

    // 101 elements: listed, never drawn.
    Klick(u"BitBtnReset"_s);
    Modus(Testfeld::Aufsteigend);
    Text(u"LblEdtAnzahl"_s, u"101"_s);
    Klick(u"BitBtnZahlenErzeugen"_s);
    Klick(u"BtnMaxSort"_s);
    const QImage leer = grafik->Bild();
    ansicht->setCurrentIndex(ansicht->model()->index(0, 0));
    EXPECT_TRUE(grafik->Bild() == leer);
}

// A paced MinSort on 20 five-digit values whose changes lie beyond the
// listing's visible part: the listing scrolls sideways to each newest line's
// first changed value, stops once the user scrolls sideways, and follows
// again once they scroll back to where it was.
TEST_F(Zwischenschritte, FolgtDerErstenAenderungSeitwaerts)
{
    QStringList werte;
    for (int v = 10001; v <= 10010; ++v)
        werte << QString::number(v);
    for (int v = 10020; v >= 10011; --v)
        werte << QString::number(v);
    Schritte(true);
    Text(u"LblEdtVerzoegerung"_s, u"40"_s);
    Eigenes_Feld(werte);
    auto* ansicht = c<darstellung::ZeilenAnsicht>(u"RchEdtZwischenschritte"_s);
    const auto* liste = qobject_cast<const darstellung::ZeilenListe*>(ansicht->model());
    ASSERT_NE(liste, nullptr);
    QScrollBar* leiste = ansicht->horizontalScrollBar();
    const QFontMetricsF masse(ansicht->font());
    const int rand = ansicht->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, ansicht) + 1;

    // Each new line is checked once it has stood for a while.
    QElapsedTimer alter;
    QObject::connect(liste, &QAbstractItemModel::rowsInserted, form.get(), [&] { alter.start(); });
    int geprueft = 1;
    int gefolgt = 0;
    int stehenGeblieben = 0;
    int gefolgtBei = -1;
    bool nutzer = false;
    QTimer pruefer;
    pruefer.setInterval(5);
    QObject::connect(&pruefer, &QTimer::timeout, form.get(), [&] {
        const int reihe = liste->rowCount() - 1;
        if (reihe < geprueft || alter.elapsed() < 15)
            return;
        geprueft = reihe + 1;
        const std::string_view zeile = liste->Zeile(reihe);
        const std::size_t anfang = darstellung::Erste_Aenderung(zeile, liste->Zeile(reihe - 1));
        if (anfang == std::string_view::npos)
            return;
        const std::size_t ende = zeile.find(' ', anfang);
        const auto x = [&](std::size_t zeichen) {
            return rand + masse.horizontalAdvance(QString::fromLatin1(zeile.substr(0, zeichen)));
        };
        const bool sichtbar = x(anfang) >= leiste->value() && x(ende) <= leiste->value() + ansicht->viewport()->width();
        SCOPED_TRACE(reihe);
        if (!nutzer) {
            EXPECT_TRUE(sichtbar) << "value at " << x(anfang) << ", view from " << leiste->value();
            ++gefolgt;
            // After the first change followed, the user looks at the start.
            if (gefolgt == 1) {
                EXPECT_GT(leiste->value(), 0);
                gefolgtBei = leiste->value();
                leiste->setValue(0);
                nutzer = true;
            }
        } else {
            EXPECT_EQ(leiste->value(), 0);
            if (!sichtbar)
                ++stehenGeblieben;
            // Two lines later, back to where the listing had put it.
            if (stehenGeblieben == 2) {
                leiste->setValue(gefolgtBei);
                nutzer = false;
            }
        }
    });
    pruefer.start();
    Klick(u"BtnMinSort"_s);
    pruefer.stop();
    EXPECT_EQ(stehenGeblieben, 2) << "no change out of view while the user held the scroll bar";
    EXPECT_GE(gefolgt, 3) << "the listing did not follow again";
}

// Once a run has ended, the listing shows its lines from their start again,
// unless the user scrolled sideways during the run.
TEST_F(Zwischenschritte, NachDemLaufWiederAmZeilenanfang)
{
    const struct {
        const char* name;
        bool nutzerScrollt;
    } faelle[] = {{"von selbst gefolgt", false}, {"vom Nutzer verschoben", true}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Klick(u"BitBtnReset"_s);
        QStringList werte;
        for (int v = 10020; v >= 10001; --v)
            werte << QString::number(v);
        Schritte(true);
        Text(u"LblEdtVerzoegerung"_s, u"10"_s);
        Eigenes_Feld(werte);
        QScrollBar* leiste = c<darstellung::ZeilenAnsicht>(u"RchEdtZwischenschritte"_s)->horizontalScrollBar();
        int weitesteStelle = 0;
        int gesetzt = -1;
        QTimer pruefer;
        pruefer.setInterval(5);
        QObject::connect(&pruefer, &QTimer::timeout, form.get(), [&] {
            weitesteStelle = std::max(weitesteStelle, leiste->value());
            if (fall.nutzerScrollt && gesetzt < 0 && leiste->value() > 0) {
                gesetzt = leiste->value() + 7;
                leiste->setValue(gesetzt);
            }
        });
        pruefer.start();
        Klick(u"BtnQuickSort"_s);
        pruefer.stop();
        QApplication::processEvents();
        ASSERT_GT(weitesteStelle, 0) << "the listing never scrolled sideways";
        EXPECT_EQ(leiste->value(), fall.nutzerScrollt ? gesetzt : 0);
    }
}

} // namespace
