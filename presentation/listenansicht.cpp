#include "presentation/listenansicht.h"

#include "presentation/listenzugang.h"

#include <QFocusEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace darstellung {

namespace {

// Far enough from the int limits that the toolkit's own sums of a rectangle
// and an offset stay inside them.
constexpr std::int64_t Randgrenze = std::int64_t{1} << 29;

int Begrenzt(std::int64_t wert)
{
    return static_cast<int>(std::clamp(wert, -Randgrenze, Randgrenze));
}

// Rows of a pixel range of the viewport, rounded towards the top.
int Zeile_Bei(int y, int oberste, int hoehe)
{
    const std::int64_t versatz = y >= 0 ? y / hoehe : -((-static_cast<std::int64_t>(y) + hoehe - 1) / hoehe);
    return static_cast<int>(std::clamp<std::int64_t>(oberste + versatz, -1, std::numeric_limits<int>::max()));
}

} // namespace

Listenansicht::Listenansicht(QWidget* parent)
    : QAbstractItemView(parent)
{
    Listenzugang_Anmelden();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}

Listenansicht::~Listenansicht()
{
    Zugaenge_Verwerfen();
}

void Listenansicht::setModel(QAbstractItemModel* model)
{
    if (QAbstractItemModel* alt = this->model()) {
        disconnect(alt, &QAbstractItemModel::layoutChanged, this, nullptr);
        disconnect(alt, &QAbstractItemModel::rowsMoved, this, nullptr);
        disconnect(alt, &QAbstractItemModel::rowsRemoved, this, nullptr);
    }
    Zugaenge_Verwerfen();
    QAbstractItemView::setModel(model);
    Masse_Verwerfen();
    if (!model)
        return;
    // Rows that moved are painted anew; the layout that follows sets only
    // the ranges.
    connect(model, &QAbstractItemModel::layoutChanged, this, [this] { viewport()->update(); });
    connect(model, &QAbstractItemModel::rowsMoved, this, [this] { viewport()->update(); });
    // The rows that remain may be narrower, or none: the width is measured
    // again once they are gone, which the toolkit does not announce to a
    // view in any other way.
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this] {
        masseGueltig_ = false;
        scheduleDelayedItemsLayout();
    });
}

int Listenansicht::Zeilen() const
{
    return model() ? model()->rowCount(rootIndex()) : 0;
}

void Listenansicht::Masse_Verwerfen()
{
    masseGueltig_ = false;
    updateGeometries();
    viewport()->update();
}

void Listenansicht::Masse_Ermitteln() const
{
    if (masseGueltig_)
        return;
    zeilenhoehe_ = std::max(1, fontMetrics().height());
    breite_ = 0;
    if (Zeilen() > 0) {
        const QModelIndex erste = model()->index(0, 0, rootIndex());
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        const QSize groesse = itemDelegateForIndex(erste)->sizeHint(option, erste);
        zeilenhoehe_ = std::max(1, groesse.height());
        breite_ = std::max(0, groesse.width());
    }
    masseGueltig_ = true;
}

int Listenansicht::Zeilenhoehe() const
{
    Masse_Ermitteln();
    return zeilenhoehe_;
}

int Listenansicht::Zeilenbreite() const
{
    Masse_Ermitteln();
    return std::max(breite_, viewport()->width());
}

int Listenansicht::Oberste_Zeile() const
{
    return verticalScrollBar()->value();
}

int Listenansicht::Ganze_Zeilen() const
{
    return std::max(1, viewport()->height() / Zeilenhoehe());
}

int Listenansicht::Zeilenoberkante(int reihe) const
{
    return Begrenzt((static_cast<std::int64_t>(reihe) - Oberste_Zeile()) * Zeilenhoehe());
}

QRect Listenansicht::visualRect(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != model() || index.parent() != rootIndex() || index.row() >= Zeilen())
        return {};
    return {-horizontalOffset(), Zeilenoberkante(index.row()), Zeilenbreite(), Zeilenhoehe()};
}

QModelIndex Listenansicht::indexAt(const QPoint& point) const
{
    const int reihe = Zeile_Bei(point.y(), Oberste_Zeile(), Zeilenhoehe());
    const int x = point.x() + horizontalOffset();
    if (reihe < 0 || reihe >= Zeilen() || x < 0 || x >= Zeilenbreite())
        return {};
    return model()->index(reihe, 0, rootIndex());
}

void Listenansicht::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!index.isValid() || index.model() != model() || index.row() >= Zeilen())
        return;
    const int reihe = index.row();
    const int ganze = Ganze_Zeilen();
    const int oberste = Oberste_Zeile();
    int ziel = oberste;
    switch (hint) {
    case EnsureVisible:
        if (reihe < oberste)
            ziel = reihe;
        else if (reihe >= oberste + ganze)
            ziel = reihe - ganze + 1;
        break;
    case PositionAtTop:
        ziel = reihe;
        break;
    case PositionAtBottom:
        ziel = reihe - ganze + 1;
        break;
    case PositionAtCenter:
        ziel = reihe - ganze / 2;
        break;
    }
    verticalScrollBar()->setValue(ziel);
}

QModelIndex Listenansicht::moveCursor(CursorAction aktion, Qt::KeyboardModifiers)
{
    const int zeilen = Zeilen();
    if (zeilen == 0)
        return {};
    const QModelIndex aktuell = currentIndex();
    if (!aktuell.isValid())
        return model()->index(0, 0, rootIndex());
    const std::int64_t reihe = aktuell.row();
    std::int64_t ziel = reihe;
    switch (aktion) {
    case MoveUp:
    case MovePrevious:
        ziel = reihe - 1;
        break;
    case MoveDown:
    case MoveNext:
        ziel = reihe + 1;
        break;
    case MovePageUp:
        ziel = reihe - Ganze_Zeilen();
        break;
    case MovePageDown:
        ziel = reihe + Ganze_Zeilen();
        break;
    case MoveHome:
        ziel = 0;
        break;
    case MoveEnd:
        ziel = zeilen - 1;
        break;
    case MoveLeft:
    case MoveRight:
        // Rows have no neighbours to the side: the arrows scroll the text.
        horizontalScrollBar()->triggerAction(aktion == MoveLeft ? QAbstractSlider::SliderSingleStepSub
                                                                : QAbstractSlider::SliderSingleStepAdd);
        return aktuell;
    }
    return model()->index(static_cast<int>(std::clamp<std::int64_t>(ziel, 0, zeilen - 1)), 0, rootIndex());
}

int Listenansicht::horizontalOffset() const
{
    return horizontalScrollBar()->value();
}

int Listenansicht::verticalOffset() const
{
    return Begrenzt(static_cast<std::int64_t>(Oberste_Zeile()) * Zeilenhoehe());
}

bool Listenansicht::isIndexHidden(const QModelIndex&) const
{
    return false;
}

void Listenansicht::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags befehl)
{
    const int zeilen = Zeilen();
    if (zeilen == 0)
        return;
    const QRect r = rect.normalized();
    const int hoehe = Zeilenhoehe();
    const int oben = std::max(0, Zeile_Bei(r.top(), Oberste_Zeile(), hoehe));
    const int unten = std::min(zeilen - 1, Zeile_Bei(r.bottom(), Oberste_Zeile(), hoehe));
    QItemSelection auswahl;
    if (oben <= unten)
        auswahl.select(model()->index(oben, 0, rootIndex()), model()->index(unten, 0, rootIndex()));
    selectionModel()->select(auswahl, befehl);
}

QRegion Listenansicht::visualRegionForSelection(const QItemSelection& auswahl) const
{
    const int oberste = Oberste_Zeile();
    const int letzte = oberste + Ganze_Zeilen();
    QRegion region;
    for (const QItemSelectionRange& bereich : auswahl) {
        if (bereich.parent() != rootIndex())
            continue;
        const int von = std::max(bereich.top(), oberste);
        const int bis = std::min(bereich.bottom(), letzte);
        if (von <= bis)
            region += QRect(0, Zeilenoberkante(von), viewport()->width(), (bis - von + 1) * Zeilenhoehe());
    }
    return region;
}

void Listenansicht::paintEvent(QPaintEvent* event)
{
    executeDelayedItemsLayout();
    const int zeilen = Zeilen();
    if (zeilen == 0)
        return;
    QPainter maler(viewport());
    QStyleOptionViewItem grund;
    initViewItemOption(&grund);
    const int hoehe = Zeilenhoehe();
    const int oberste = Oberste_Zeile();
    const QRect bereich = event->rect();
    const int von = std::max(0, Zeile_Bei(bereich.top(), oberste, hoehe));
    const int bis = std::min(zeilen - 1, Zeile_Bei(bereich.bottom(), oberste, hoehe));
    const QModelIndex aktuell = currentIndex();
    const QItemSelectionModel* auswahl = selectionModel();
    for (int reihe = von; reihe <= bis; ++reihe) {
        const QModelIndex index = model()->index(reihe, 0, rootIndex());
        QStyleOptionViewItem option = grund;
        option.rect = visualRect(index);
        if (!(model()->flags(index) & Qt::ItemIsEnabled))
            option.state &= ~QStyle::State_Enabled;
        if (auswahl && auswahl->isSelected(index))
            option.state |= QStyle::State_Selected;
        if (index == aktuell && hasFocus())
            option.state |= QStyle::State_HasFocus;
        itemDelegateForIndex(index)->paint(&maler, option, index);
    }
}

void Listenansicht::updateGeometries()
{
    const int zeilen = Zeilen();
    const int ganze = Ganze_Zeilen();
    verticalScrollBar()->setRange(0, std::max(0, zeilen - ganze));
    verticalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setPageStep(ganze);
    Masse_Ermitteln();
    horizontalScrollBar()->setRange(0, std::max(0, breite_ - viewport()->width()));
    horizontalScrollBar()->setSingleStep(std::max(1, fontMetrics().averageCharWidth() * 2));
    horizontalScrollBar()->setPageStep(viewport()->width());
    QAbstractItemView::updateGeometries();
}

void Listenansicht::doItemsLayout()
{
    // Rows have computed places, so a layout only sets the scroll ranges.
    // Whatever changed has asked for its own repaint: appended rows their
    // rectangles, a reset or a model whose rows moved the whole viewport.
    updateGeometries();
}

void Listenansicht::scrollContentsBy(int dx, int dy)
{
    // A listing that follows its newest line moves by a row or a few: the
    // rows shown already move as pixels, and only the new ones are painted.
    // A row offset may be far more pixels than a scroll could move, and a
    // whole viewport of rows paints in well under a millisecond.
    if (dx == 0 && dy != 0 && std::abs(dy) < Ganze_Zeilen())
        viewport()->scroll(0, dy * Zeilenhoehe());
    else
        viewport()->update();
}

// Rows show no hover and have no tooltips, so the rows that move under the
// pointer need no repaint; the toolkit would repaint the one beneath it at
// every step a run follows its end with.
void Listenansicht::verticalScrollbarValueChanged(int value)
{
    if (model() && value == verticalScrollBar()->maximum() && model()->canFetchMore(rootIndex()))
        model()->fetchMore(rootIndex());
}

void Listenansicht::horizontalScrollbarValueChanged(int value)
{
    if (model() && value == horizontalScrollBar()->maximum() && model()->canFetchMore(rootIndex()))
        model()->fetchMore(rootIndex());
}

bool Listenansicht::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
        masseGueltig_ = false;
        break;
    default:
        break;
    }
    return QAbstractItemView::event(event);
}

void Listenansicht::focusInEvent(QFocusEvent* event)
{
    QAbstractItemView::focusInEvent(event);
    Fokus_Melden(currentIndex());
}

void Listenansicht::reset()
{
    Zugaenge_Verwerfen();
    QAbstractItemView::reset();
    Masse_Verwerfen();
}

void Listenansicht::rowsInserted(const QModelIndex& parent, int start, int end)
{
    QAbstractItemView::rowsInserted(parent, start, end);
    if (parent != rootIndex())
        return;
    // The first rows size the list at once; a run that appends line after
    // line has its ranges set once when the event loop next runs, or by the
    // paint that comes first.
    if (start == 0) {
        masseGueltig_ = false;
        updateGeometries();
        viewport()->update();
        return;
    }
    // Every row is as high as the first, so the rows before the new ones
    // keep their places and pixels: with the sizes known, only the new rows
    // that show are painted. New rows may widen every row, not change its
    // height.
    if (masseGueltig_) {
        const int oberste = Oberste_Zeile();
        const int von = std::max(start, oberste);
        const int bis = std::min(end, oberste + Ganze_Zeilen());
        if (von <= bis)
            viewport()->update(QRect(0, Zeilenoberkante(von), viewport()->width(), (bis - von + 1) * zeilenhoehe_));
    } else {
        viewport()->update();
    }
    masseGueltig_ = false;
    scheduleDelayedItemsLayout();
}

void Listenansicht::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end)
{
    // Row numbers after the removed ones change; the interfaces are made
    // anew when next asked for. The toolkit leaves the ranges and the
    // removed rows' pixels as they were.
    if (parent == rootIndex()) {
        Zugaenge_Verwerfen();
        scheduleDelayedItemsLayout();
        viewport()->update();
    }
    QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
}

void Listenansicht::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles)
{
    QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
    if (topLeft.isValid() && topLeft.row() == 0)
        Masse_Verwerfen();
    else
        viewport()->update();
}

void Listenansicht::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QAbstractItemView::currentChanged(current, previous);
    viewport()->update();
    if (hasFocus())
        Fokus_Melden(current);
}

void Listenansicht::Fokus_Melden(const QModelIndex& index)
{
    if (!QAccessible::isActive() || !index.isValid() || index.row() >= Zeilen())
        return;
    QAccessibleEvent ereignis(this, QAccessible::Focus);
    ereignis.setChild(index.row());
    QAccessible::updateAccessibility(&ereignis);
}

void Listenansicht::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QAbstractItemView::selectionChanged(selected, deselected);
    viewport()->update();
    if (!QAccessible::isActive())
        return;
    // Row by row for what a user selects by hand, as one event for a range
    // as large as the list.
    constexpr int Einzeln = 64;
    const auto zeilen = [](const QItemSelection& s) {
        std::int64_t n = 0;
        for (const QItemSelectionRange& r : s)
            n += r.height();
        return n;
    };
    if (zeilen(selected) + zeilen(deselected) > Einzeln) {
        QAccessibleEvent ereignis(this, QAccessible::SelectionWithin);
        QAccessible::updateAccessibility(&ereignis);
        return;
    }
    const auto melden = [this](const QItemSelection& auswahl, QAccessible::Event art) {
        for (const QItemSelectionRange& bereich : auswahl)
            for (int reihe = bereich.top(); reihe <= bereich.bottom(); ++reihe) {
                QAccessibleEvent ereignis(this, art);
                ereignis.setChild(reihe);
                QAccessible::updateAccessibility(&ereignis);
            }
    };
    // A single selection moves: one event names the newly selected row.
    if (selectionMode() == SingleSelection) {
        melden(selected, QAccessible::Selection);
        return;
    }
    melden(deselected, QAccessible::SelectionRemove);
    melden(selected, QAccessible::SelectionAdd);
}

QAccessibleInterface* Listenansicht::Zeilenzugang(int reihe) const
{
    if (reihe < 0 || reihe >= Zeilen())
        return nullptr;
    if (const auto gefunden = zugaenge_.find(reihe); gefunden != zugaenge_.end())
        if (QAccessibleInterface* zugang = QAccessible::accessibleInterface(gefunden->second))
            return zugang;
    QAccessibleInterface* zugang = Zeilenzugang_Erzeugen(const_cast<Listenansicht*>(this), reihe);
    zugaenge_[reihe] = QAccessible::registerAccessibleInterface(zugang);
    return zugang;
}

void Listenansicht::Zugaenge_Verwerfen()
{
    for (const auto& [reihe, kennung] : zugaenge_)
        QAccessible::deleteAccessibleInterface(kennung);
    zugaenge_.clear();
}

} // namespace darstellung
