/*
 * Presents a Listenansicht to screen readers as a list whose rows are list items made on demand.
 * Fabrik supplies a Listenzugang for the view; when that is asked for a child, it goes to the
 * view, which looks in its own cache and calls back into Zeilenzugang_Erzeugen for a row it does
 * not hold yet. Neither kind of interface stores text, selection or geometry: answers are read
 * from the view, its model and its selection model at the time of the call. A row interface knows
 * just its number, so the view discards its cached ones on a reset, a model change or a removal of
 * rows.
 */
#include "presentation/listenzugang.h"

#include "presentation/listenansicht.h"
#include "presentation/zugaenglichkeit.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPointer>
#include <QWindow>

#include <cstdint>

namespace darstellung {

namespace {

bool Mehrfachauswahl(const Listenansicht& ansicht)
{
    return ansicht.selectionMode() == QAbstractItemView::MultiSelection
        || ansicht.selectionMode() == QAbstractItemView::ExtendedSelection
        || ansicht.selectionMode() == QAbstractItemView::ContiguousSelection;
}

// A row stands for its number only: it holds no copy of the text, which the
// model formats when a screen reader asks.
class Zeilenzugang final : public QAccessibleInterface {
public:
    Zeilenzugang(Listenansicht* ansicht, int reihe)
        : ansicht_(ansicht)
        , reihe_(reihe)
    {
    }

    Listenansicht* Ansicht() const { return ansicht_; }
    int Reihe() const { return reihe_; }

    // The view pointer is tested first because the other tests go through it. A row number past
    // the end of a shortened list makes the interface invalid.
    bool isValid() const override { return ansicht_ && ansicht_->model() && reihe_ < ansicht_->Zeilen(); }
    // A row has no QObject whose destruction could end its interface, so the view deletes row
    // interfaces by their registered id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return ansicht_ ? ansicht_->window()->windowHandle() : nullptr; }

    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override
    {
        return ansicht_ ? QAccessible::queryAccessibleInterface(ansicht_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text art) const override
    {
        if (art != QAccessible::Name || !isValid())
            return {};
        return Index().data(Qt::DisplayRole).toString();
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        if (!isValid())
            return {};
        // visualRect answers in viewport coordinates, so the viewport does the mapping to the
        // screen; the view's own origin can differ by its frame.
        const QRect zeile = ansicht_->visualRect(Index());
        return {ansicht_->viewport()->mapToGlobal(zeile.topLeft()), zeile.size()};
    }

    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QAccessible::State state() const override
    {
        QAccessible::State zustand;
        // Returns before Index(), which dereferences the view and its model unchecked.
        if (!isValid()) {
            zustand.invalid = true;
            return zustand;
        }
        const QModelIndex index = Index();
        zustand.selectable = ansicht_->selectionMode() != QAbstractItemView::NoSelection;
        zustand.selected = ansicht_->selectionModel() && ansicht_->selectionModel()->isSelected(index);
        zustand.focusable = true;
        // The current row counts as focused only while the view itself has the keyboard focus.
        zustand.focused = ansicht_->hasFocus() && ansicht_->currentIndex() == index;
        zustand.multiSelectable = Mehrfachauswahl(*ansicht_);
        zustand.extSelectable = ansicht_->selectionMode() == QAbstractItemView::ExtendedSelection;
        // Rows scrolled out of view still have a computed rectangle. With row 100 at the top and
        // rows 14 pixels high, row 97 lies at y = (97 - 100) * 14 = -42 and ends above the
        // viewport, so it is offscreen.
        if (!ansicht_->viewport()->rect().intersects(ansicht_->visualRect(index)))
            zustand.offscreen = true;
        if (!ansicht_->isVisible())
            zustand.invisible = true;
        return zustand;
    }

private:
    // Requires a living view with a model; callers check isValid() first.
    QModelIndex Index() const { return ansicht_->model()->index(reihe_, 0, ansicht_->rootIndex()); }

    // Becomes null when the view is destroyed, which isValid() then reports.
    QPointer<Listenansicht> ansicht_;
    int reihe_;
};

#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
using Auswahlschnittstelle = QAccessibleSelectionInterface;
#else
// Qt 6.4 has no selection interface; selection reaches screen readers
// through the rows' states and events alone.
struct Auswahlschnittstelle {};
#endif

class Listenzugang final : public QAccessibleWidget, public Auswahlschnittstelle {
public:
    explicit Listenzugang(Listenansicht* ansicht)
        : QAccessibleWidget(ansicht, QAccessible::List)
    {
    }

    // The cast holds because the constructor accepts nothing but a Listenansicht.
    Listenansicht* Ansicht() const { return static_cast<Listenansicht*>(widget()); }

    int childCount() const override { return Ansicht()->Zeilen(); }
    // The view returns null for a row out of range and otherwise reuses the interface it has
    // registered.
    QAccessibleInterface* child(int index) const override { return Ansicht()->Zeilenzugang(index); }

    int indexOfChild(const QAccessibleInterface* kind) const override
    {
        // The cast gives null for a null pointer and for an interface of another kind; a row of a
        // different list fails the next test. The selection methods rely on the -1 to refuse such
        // arguments.
        const auto* zeile = dynamic_cast<const Zeilenzugang*>(kind);
        if (!zeile || zeile->Ansicht() != Ansicht() || !zeile->isValid())
            return -1;
        return zeile->Reihe();
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        // indexAt takes viewport coordinates and accounts for scrolling itself. A point below the
        // last row gives an invalid index and so no child.
        const QModelIndex index = Ansicht()->indexAt(Ansicht()->viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? child(index.row()) : nullptr;
    }

    QAccessibleInterface* focusChild() const override
    {
        const QModelIndex aktuell = Ansicht()->currentIndex();
        if (Ansicht()->hasFocus() && aktuell.isValid())
            return child(aktuell.row());
        return nullptr;
    }

    QAccessible::State state() const override
    {
        QAccessible::State zustand = QAccessibleWidget::state();
        zustand.multiSelectable = Mehrfachauswahl(*Ansicht());
        zustand.extSelectable = Ansicht()->selectionMode() == QAbstractItemView::ExtendedSelection;
        return zustand;
    }

    // Labelled by the caption whose buddy the list is. The widget's own
    // answer would also name the surrounding group box.
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation art) const override
    {
        QAccessible::Relation uebrige = art;
        // Label is taken out before the base class is asked, so its label answer never enters the
        // result. If Label was the sole relation requested, nothing remains and the base class is
        // not called.
        uebrige.setFlag(QAccessible::Label, false);
        QList<QPair<QAccessibleInterface*, QAccessible::Relation>> ergebnis;
        if (uebrige)
            ergebnis = QAccessibleWidget::relations(uebrige);
        if (art.testFlag(QAccessible::Label) && Ansicht()->parentWidget()) {
            for (QLabel* beschriftung : Ansicht()->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
                if (beschriftung->buddy() == Ansicht())
                    if (QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(beschriftung))
                        ergebnis.append({zugang, QAccessible::Label});
        }
        return ergebnis;
    }

    void* interface_cast(QAccessible::InterfaceType art) override
    {
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
        // The cast is needed because the selection interface is a second base class: its address
        // differs from that of the object's first base, and a void pointer carries no type to
        // correct it later.
        if (art == QAccessible::SelectionInterface)
            return static_cast<QAccessibleSelectionInterface*>(this);
#endif
        return QAccessibleWidget::interface_cast(art);
    }

#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    int selectedItemCount() const override
    {
        // Adds up range heights, so the work grows with the number of ranges and not with the rows
        // selected.
        std::int64_t anzahl = 0;
        if (const QItemSelectionModel* auswahl = Ansicht()->selectionModel())
            for (const QItemSelectionRange& bereich : auswahl->selection())
                anzahl += bereich.height();
        return static_cast<int>(anzahl);
    }

    QList<QAccessibleInterface*> selectedItems() const override
    {
        QList<QAccessibleInterface*> zeilen;
        if (const QItemSelectionModel* auswahl = Ansicht()->selectionModel())
            for (const QItemSelectionRange& bereich : auswahl->selection())
                for (int reihe = bereich.top(); reihe <= bereich.bottom(); ++reihe)
                    zeilen.append(child(reihe));
        return zeilen;
    }

    QAccessibleInterface* selectedItem(int nummer) const override
    {
        if (const QItemSelectionModel* auswahl = Ansicht()->selectionModel())
            for (const QItemSelectionRange& bereich : auswahl->selection()) {
                // Skips whole ranges until the number falls inside one. With rows 3 to 5 and 10 to
                // 11 selected, number 4 is not below 3, becomes 1, and then gives row 10 + 1 = 11.
                if (nummer < bereich.height())
                    return child(bereich.top() + nummer);
                nummer -= bereich.height();
            }
        return nullptr;
    }

    bool isSelected(QAccessibleInterface* kind) const override
    {
        const int reihe = indexOfChild(kind);
        return reihe >= 0 && Ansicht()->selectionModel()
            && Ansicht()->selectionModel()->isSelected(Ansicht()->model()->index(reihe, 0, Ansicht()->rootIndex()));
    }

    bool select(QAccessibleInterface* kind) override
    {
        // The selection model does not know the view's selection mode, so single selection must
        // clear the old row here; the other modes add to what is selected.
        return Waehlen(kind,
                       Ansicht()->selectionMode() == QAbstractItemView::SingleSelection
                           ? QItemSelectionModel::ClearAndSelect
                           : QItemSelectionModel::Select);
    }

    bool unselect(QAccessibleInterface* kind) override
    {
        const auto abwaehlen = QItemSelectionModel::Deselect;
        return Waehlen(kind, abwaehlen);
    }

    bool selectAll() override
    {
        if (!Mehrfachauswahl(*Ansicht()))
            return false;
        Ansicht()->selectAll();
        return true;
    }

    bool clear() override
    {
        // Clears the selection but leaves the current row, and with it the focused child, in
        // place.
        if (QItemSelectionModel* auswahl = Ansicht()->selectionModel())
            auswahl->clearSelection();
        return true;
    }

private:
    // Acts on the selection model directly; its change signal reaches the view's selectionChanged,
    // which repaints and sends the accessibility events. True means the command was given, even if
    // the row already had the wanted state.
    bool Waehlen(QAccessibleInterface* kind, QItemSelectionModel::SelectionFlags befehl)
    {
        const int reihe = indexOfChild(kind);
        QItemSelectionModel* auswahl = Ansicht()->selectionModel();
        if (reihe < 0 || !auswahl || Ansicht()->selectionMode() == QAbstractItemView::NoSelection)
            return false;
        auswahl->select(Ansicht()->model()->index(reihe, 0, Ansicht()->rootIndex()), befehl);
        return true;
    }
#endif
};

// Goes by the object's type and ignores the class name, so classes derived from Listenansicht are
// matched as well.
QAccessibleInterface* Fabrik(const QString&, QObject* objekt)
{
    if (auto* ansicht = qobject_cast<Listenansicht*>(objekt))
        return new Listenzugang(ansicht);
    return nullptr;
}

// The toolkit's own factory knows only its own item views and would leave
// a Listenansicht an unnamed filler without rows.
[[maybe_unused]] const bool listenzugangEingerichtet = Schnittstelle_Einrichten(&Fabrik);

} // namespace

// Does not check the row; Listenansicht::Zeilenzugang does so before calling and registers the
// result, which it later deletes by id.
QAccessibleInterface* Zeilenzugang_Erzeugen(Listenansicht* ansicht, int reihe)
{
    return new Zeilenzugang(ansicht, reihe);
}

} // namespace darstellung
