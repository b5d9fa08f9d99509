// The list view of computed rows: where rows lie, which row a point hits,
// how the keys move, and what a screen reader gets from it. Lists of half a
// billion rows come from a model that computes its texts, as the field's
// largest size would give.

#include "presentation/listenansicht.h"
#include "presentation/zahlenliste.h"
#include "tests/textausgabe.h"

#include <QAccessible>
#include <QLabel>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Checks a list view whose rows all have one height, so that a row's place follows from its
// number, even where the pixel offset no longer fits an int. The Liste fixture puts a label and
// the view into a window. Each case hands a model to Zeigen first, which shows the window and
// confirms the 27 whole rows that the expected numbers count on. After that the cases scroll,
// click, press keys or query the accessibility interface, and compare rows, rectangles and
// selection. Rechenliste serves the huge lists, ZahlenListe the cases with stored numbers.
constexpr int Zeilenhoehe = 14;
// The most elements a field may have.
constexpr int Riesig = 536'870'911;
// 381 pixels less the frame hold 27 rows of 14.
constexpr int GanzeZeilen = 27;

// Pins the row height, so that the expected pixel positions do not vary with the font of the
// machine running the tests.
class Vierzehn final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Only the height is fixed; the width still comes from the base class and so follows the text.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), Zeilenhoehe};
    }
};

// Row r shows the text "r", without holding anything per row.
class Rechenliste final : public QAbstractListModel {
public:
    explicit Rechenliste(int zeilen)
        : zeilen_(zeilen)
    {
    }
    // A flat list: a valid parent is a row, and rows have no children.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : zeilen_; }
    // The text is made on request from the row number, so a list of Riesig rows costs no more
    // memory than one of three. Other roles get an empty QVariant.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        return QString::number(index.row());
    }

private:
    int zeilen_;
};

// A list box of the window's size and caption.
class Liste : public ::testing::Test {
protected:
    // The model stays the caller's, as setModel takes no ownership. The method returns void
    // because the ASSERT macros require it; a failed one leaves this method only, not the calling
    // test.
    void Zeigen(QAbstractItemModel& modell)
    {
        rahmen.resize(200, 450);
        // The accessibility cases rely on this tie: the view's accessible name and its label
        // relation are expected to come from the caption.
        beschriftung.setBuddy(&ansicht);
        beschriftung.setGeometry(13, 4, 100, 14);
        ansicht.setItemDelegate(&vierzehn);
        ansicht.setGeometry(13, 24, 72, 381);
        ansicht.setModel(&modell);
        rahmen.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&rahmen));
        // Positions such as 364, which is 26 * 14, are right only with 27 whole rows, so another
        // frame width is reported here rather than as many wrong pixels.
        ASSERT_EQ(ansicht.Ganze_Zeilen(), GanzeZeilen) << "the style's frame is not the one the cases count with";
    }

    // For Rechenliste a row past the end gives an invalid index, which the case "Fehlt" uses.
    QModelIndex Index(int reihe) const { return ansicht.model()->index(reihe, 0); }
    // Gives -1 while no row is current, since that is the row of an invalid index.
    int Aktuell() const { return ansicht.currentIndex().row(); }

    // Declared before its child widgets so that it is destroyed after them. In the other order the
    // window would try to delete children that are members here.
    QWidget rahmen;
    QLabel beschriftung{u"Originale Liste"_s, &rahmen};
    darstellung::Listenansicht ansicht{&rahmen};
    Vierzehn vierzehn;
};

// ---------------------------------------------------------------------------
// Geometry and hit-testing

struct Lagefall {
    const char* name;
    int zeilen;
    // The first row shown; -1 scrolls to the end.
    int oberste;
    // The row asked about, which need not be on screen and may lie past the end.
    int reihe;
    // The row's top in the viewport, or nullopt for an index the list lacks.
    std::optional<int> oben;
};

class Zeilenlage : public Liste, public ::testing::WithParamInterface<Lagefall> {};

TEST_P(Zeilenlage, RechnetDieZeileAusIhrerNummer)
{
    const Lagefall& fall = GetParam();
    Rechenliste modell(fall.zeilen);
    Zeigen(modell);
    const int ganze = ansicht.Ganze_Zeilen();
    // The whole range at once, in rows.
    EXPECT_EQ(ansicht.verticalScrollBar()->maximum(), std::max(0, fall.zeilen - ganze));
    // The scroll bar counts in rows, so its value is the number of the first row shown.
    ansicht.verticalScrollBar()->setValue(fall.oberste < 0 ? ansicht.verticalScrollBar()->maximum() : fall.oberste);

    const QRect rechteck = ansicht.visualRect(Index(fall.reihe));
    if (!fall.oben) {
        EXPECT_FALSE(rechteck.isValid());
        return;
    }
    EXPECT_EQ(rechteck.top(), *fall.oben);
    EXPECT_EQ(rechteck.height(), Zeilenhoehe);
    EXPECT_EQ(rechteck.left(), 0);
    // A row reaches at least across the viewport, so a point to the right of a short text still
    // hits it.
    EXPECT_GE(rechteck.width(), ansicht.viewport()->width());
    // Every pixel row of a row that is shown hits it, and nothing else.
    if (*fall.oben >= 0 && *fall.oben < ansicht.viewport()->height()) {
        EXPECT_EQ(ansicht.indexAt({5, *fall.oben}).row(), fall.reihe);
        // The last pixel of the row: with its top at 70, row 5 covers 70 to 83.
        EXPECT_EQ(ansicht.indexAt({5, *fall.oben + Zeilenhoehe - 1}).row(), fall.reihe);
        // Also above the viewport, where the row before lies.
        const QModelIndex darueber = ansicht.indexAt({5, *fall.oben - 1});
        // With row 100 at the top the point has y = -1 and must give row 99; a division rounding
        // toward zero would give 100 again. Above row 0 there is nothing to hit.
        if (fall.reihe > 0)
            EXPECT_EQ(darueber.row(), fall.reihe - 1);
        else
            EXPECT_FALSE(darueber.isValid());
        EXPECT_EQ(ansicht.model()->data(ansicht.indexAt({5, *fall.oben})).toString(), QString::number(fall.reihe));
    }
}

// The expected top is (row - first row) * 14. For "Letzte" the end of the range is 1000 - 27 =
// 973, so row 999 lies at 26 * 14 = 364. For "RiesigFern" the product is -7,516,192,376, which no
// int holds, and the view is expected to report -(1 << 29) instead.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Zeilenlage,
    ::testing::Values(Lagefall{"Erste", 1000, 0, 0, 0}, Lagefall{"Fuenfte", 1000, 0, 5, 70},
                      Lagefall{"Ueber", 1000, 100, 99, -14}, Lagefall{"Oberste", 1000, 100, 100, 0},
                      Lagefall{"Unterste", 1000, 100, 126, 364}, Lagefall{"Letzte", 1000, -1, 999, 364},
                      Lagefall{"Fehlt", 1000, 0, 1000, std::nullopt}, Lagefall{"Kurz", 3, 0, 2, 28},
                      // 14 pixels times these rows pass an int.
                      Lagefall{"RiesigMitte", Riesig, 300'000'000, 300'000'010, 140},
                      Lagefall{"RiesigLetzte", Riesig, -1, Riesig - 1, 364},
                      Lagefall{"RiesigFern", Riesig, -1, 0, -(1 << 29)}),
    [](const auto& fall) { return std::string(fall.param.name); });

// Three rows end at 3 * 14 = 42, so y = 41 is the last pixel that hits and 42 the first that does
// not. In the same way Zeilenbreite is the first x outside a row.
TEST_F(Liste, TrifftUnterDerLetztenZeileUndNebenDenZeilenNichts)
{
    Rechenliste modell(3);
    Zeigen(modell);
    EXPECT_EQ(ansicht.indexAt({5, 41}).row(), 2);
    EXPECT_FALSE(ansicht.indexAt({5, 42}).isValid());
    EXPECT_FALSE(ansicht.indexAt({5, -1}).isValid());
    EXPECT_FALSE(ansicht.indexAt({-1, 5}).isValid());
    EXPECT_FALSE(ansicht.indexAt({ansicht.Zeilenbreite(), 5}).isValid());
    // Nothing to scroll in a list that fits.
    EXPECT_EQ(ansicht.verticalScrollBar()->maximum(), 0);
}

TEST_F(Liste, KlickWaehltDieGetroffeneZeile)
{
    Rechenliste modell(Riesig);
    Zeigen(modell);
    ansicht.verticalScrollBar()->setValue(ansicht.verticalScrollBar()->maximum());
    // Scrolled to the end, the last whole row starts at 26 * 14 = 364, so y = 367 lies inside it.
    // Mouse events go to the viewport, whose coordinates these are.
    QTest::mouseClick(ansicht.viewport(), Qt::LeftButton, {}, {10, (GanzeZeilen - 1) * Zeilenhoehe + 3});
    EXPECT_EQ(Aktuell(), Riesig - 1);
    EXPECT_TRUE(ansicht.selectionModel()->isSelected(Index(Riesig - 1)));
    EXPECT_EQ(ansicht.selectionModel()->selectedIndexes().size(), 1);
}

// ---------------------------------------------------------------------------
// Keyboard

struct Tastenfall {
    const char* name;
    int zeilen;
    int von;
    Qt::Key taste;
    int nach;
};

class Tastatur : public Liste, public ::testing::WithParamInterface<Tastenfall> {};

// After the key the new row must be current, selected and wholly visible, also when the key could
// not move it.
TEST_P(Tastatur, BewegtDieAktuelleZeileUndZeigtSie)
{
    const Tastenfall& fall = GetParam();
    Rechenliste modell(fall.zeilen);
    Zeigen(modell);
    ansicht.setFocus();
    ansicht.setCurrentIndex(Index(fall.von));
    QTest::keyClick(&ansicht, fall.taste);
    EXPECT_EQ(Aktuell(), fall.nach);
    EXPECT_TRUE(ansicht.selectionModel()->isSelected(Index(fall.nach)));
    const QRect zeile = ansicht.visualRect(Index(fall.nach));
    EXPECT_GE(zeile.top(), 0);
    // QRect::bottom() is the last pixel inside the rectangle, hence the height less one.
    EXPECT_LE(zeile.bottom(), ansicht.viewport()->height() - 1);
}

// A page is GanzeZeilen rows and stops at the ends: from 0 down to 27, from 990 to 999 rather than
// 1017, from 5 up to 0.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Tastatur,
    ::testing::Values(Tastenfall{"Ab", 1000, 0, Qt::Key_Down, 1}, Tastenfall{"AufAmAnfang", 1000, 0, Qt::Key_Up, 0},
                      Tastenfall{"Auf", 1000, 7, Qt::Key_Up, 6}, Tastenfall{"AbAmEnde", 1000, 999, Qt::Key_Down, 999},
                      Tastenfall{"SeiteAb", 1000, 0, Qt::Key_PageDown, GanzeZeilen},
                      Tastenfall{"SeiteAbAmEnde", 1000, 990, Qt::Key_PageDown, 999},
                      Tastenfall{"SeiteAuf", 1000, 5, Qt::Key_PageUp, 0}, Tastenfall{"Ende", 1000, 3, Qt::Key_End, 999},
                      Tastenfall{"Anfang", 1000, 500, Qt::Key_Home, 0},
                      Tastenfall{"Seitlich", 1000, 4, Qt::Key_Right, 4},
                      Tastenfall{"RiesigEnde", Riesig, 0, Qt::Key_End, Riesig - 1},
                      Tastenfall{"RiesigSeiteAuf", Riesig, Riesig - 1, Qt::Key_PageUp, Riesig - 1 - GanzeZeilen}),
    [](const auto& fall) { return std::string(fall.param.name); });

// ---------------------------------------------------------------------------
// The scroll range of a field's size

TEST_F(Liste, ZehnMillionenZeilenScrollenVomErstenBildAnBisZurLetzten)
{
    darstellung::ZahlenListe modell;
    std::vector<std::int32_t> werte(10'000'000);
    // Values start at 1, so row r shows r + 1 and the last row, 9,999,999, shows 10000000.
    std::iota(werte.begin(), werte.end(), 1);
    modell.Anhaengen(werte);
    Zeigen(modell);
    // Lets pending events run once before the scroll range is read.
    QTest::qWait(0);
    QScrollBar* leiste = ansicht.verticalScrollBar();
    EXPECT_EQ(leiste->maximum(), 10'000'000 - ansicht.Ganze_Zeilen());
    leiste->setValue(leiste->maximum());
    // The last whole row covers pixels 364 to 377. A point slightly above the lower edge avoids
    // the leftover strip beneath it.
    EXPECT_EQ(ansicht.indexAt({5, ansicht.viewport()->height() - 3}).data().toString(), u"10000000"_s);
}

// ---------------------------------------------------------------------------
// Accessibility

TEST_F(Liste, IstFuerBildschirmleserEineListeMitIhrenZeilen)
{
    Rechenliste modell(Riesig);
    Zeigen(modell);
    QAccessibleInterface* liste = QAccessible::queryAccessibleInterface(&ansicht);
    ASSERT_NE(liste, nullptr);
    EXPECT_EQ(liste->role(), QAccessible::List);
    EXPECT_EQ(liste->text(QAccessible::Name), u"Originale Liste"_s);
    EXPECT_EQ(liste->childCount(), Riesig);

    QAccessibleInterface* zeile = liste->child(123'456'789);
    ASSERT_NE(zeile, nullptr);
    EXPECT_EQ(zeile->role(), QAccessible::ListItem);
    EXPECT_EQ(zeile->text(QAccessible::Name), u"123456789"_s);
    EXPECT_EQ(liste->indexOfChild(zeile), 123'456'789);
    EXPECT_EQ(zeile->parent(), liste);
    // The list is still scrolled to its top, far from this row, yet the row can be queried.
    EXPECT_TRUE(zeile->state().offscreen);
    // Asked again, the same row.
    EXPECT_EQ(liste->child(123'456'789), zeile);
    // Riesig is one past the last row.
    EXPECT_EQ(liste->child(Riesig), nullptr);

    // A shown row is found at its place on the screen.
    const QRect erste = liste->child(0)->rect();
    EXPECT_EQ(liste->childAt(erste.center().x(), erste.center().y()), liste->child(0));

    // Labelled by its caption.
    const auto beschriftungen = liste->relations(QAccessible::Label);
    ASSERT_EQ(beschriftungen.size(), 1);
    EXPECT_EQ(beschriftungen[0].first->object(), &beschriftung);
    EXPECT_EQ(beschriftungen[0].first->text(QAccessible::Name), u"Originale Liste"_s);
}

TEST_F(Liste, MeldetFokusUndAuswahlDerZeilen)
{
    Rechenliste modell(100);
    Zeigen(modell);
    QAccessibleInterface* liste = QAccessible::queryAccessibleInterface(&ansicht);
    ASSERT_NE(liste, nullptr);
    EXPECT_FALSE(liste->state().multiSelectable);
    ansicht.setFocus();
    ansicht.setCurrentIndex(Index(4));
    // A row can report focus only while the view has it, so the states below would mean nothing
    // without this.
    ASSERT_TRUE(ansicht.hasFocus());

    QAccessibleInterface* vier = liste->child(4);
    EXPECT_TRUE(vier->state().focused);
    EXPECT_TRUE(vier->state().selected);
    EXPECT_TRUE(vier->state().selectable);
    EXPECT_FALSE(vier->state().offscreen);
    EXPECT_FALSE(liste->child(5)->state().selected);
    EXPECT_EQ(liste->focusChild(), vier);

    QTest::keyClick(&ansicht, Qt::Key_Down);
    // The same interface is asked again: its state must follow the view and not keep what held
    // when it was fetched.
    EXPECT_FALSE(vier->state().focused);
    EXPECT_FALSE(vier->state().selected);
    EXPECT_TRUE(liste->child(5)->state().focused);

#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    QAccessibleSelectionInterface* auswahl = liste->selectionInterface();
    ASSERT_NE(auswahl, nullptr);
    EXPECT_EQ(auswahl->selectedItemCount(), 1);
    EXPECT_EQ(auswahl->selectedItem(0), liste->child(5));
    // Selecting through the interface replaces the selection with row 9 but leaves the current row
    // at 5.
    EXPECT_TRUE(auswahl->select(liste->child(9)));
    EXPECT_EQ(Aktuell(), 5);
    EXPECT_EQ(auswahl->selectedItems(), QList<QAccessibleInterface*>{liste->child(9)});
    EXPECT_TRUE(auswahl->clear());
    EXPECT_EQ(auswahl->selectedItemCount(), 0);
#endif
}

TEST_F(Liste, NeueZeilenNachDemLeerenSindNeueSchnittstellen)
{
    darstellung::ZahlenListe modell;
    const std::int32_t werte[] = {7, 8, 9};
    modell.Anhaengen(werte);
    Zeigen(modell);
    QAccessibleInterface* liste = QAccessible::queryAccessibleInterface(&ansicht);
    ASSERT_NE(liste, nullptr);
    ASSERT_EQ(liste->child(2)->text(QAccessible::Name), u"9"_s);
    // Only the id is kept across Leeren, because the interface pointer may not be used once its
    // row is gone. Looking up the id can then show that it was dropped.
    const QAccessible::Id alt = QAccessible::uniqueId(liste->child(2));

    modell.Leeren();
    EXPECT_EQ(liste->childCount(), 0);
    EXPECT_EQ(QAccessible::accessibleInterface(alt), nullptr);
    EXPECT_EQ(liste->child(0), nullptr);
    const std::int32_t neu[] = {1};
    modell.Anhaengen(neu);
    // Row 0 held 7 before; an interface left over from then could not be taken for the new row.
    EXPECT_EQ(liste->child(0)->text(QAccessible::Name), u"1"_s);
}

} // namespace
