#pragma once

#include <QAbstractItemView>
#include <QAccessible>

#include <unordered_map>

namespace darstellung {

// A list of rows of one height, for lists of up to half a billion rows. Row
// positions are computed, not laid out, so the view keeps nothing per row and
// knows its whole scroll range as soon as the rows arrive. The vertical
// scroll bar counts rows, since 14 pixels times 153 million rows already
// pass an int; the horizontal one counts pixels.
//
// Every row is as high and as wide as the item delegate sizes the first one,
// as a list view with uniform item sizes lays them out. Screen readers get a
// list whose rows are list items, made only when they ask for one, labelled
// by the QLabel whose buddy the view is.
class Listenansicht : public QAbstractItemView {
    Q_OBJECT

public:
    explicit Listenansicht(QWidget* parent = nullptr);
    ~Listenansicht() override;

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    void setModel(QAbstractItemModel* model) override;
    void doItemsLayout() override;

    int Zeilen() const;
    int Zeilenhoehe() const;
    // The width of every row; rows never end short of the viewport.
    int Zeilenbreite() const;
    // The first row shown, which is what the vertical scroll bar holds.
    int Oberste_Zeile() const;
    // Rows that fit whole into the viewport, at least one.
    int Ganze_Zeilen() const;

    // The accessible interface of a row, made on first request and kept
    // until the rows change.
    QAccessibleInterface* Zeilenzugang(int reihe) const;

protected:
    QModelIndex moveCursor(CursorAction aktion, Qt::KeyboardModifiers modifikatoren) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags befehl) override;
    QRegion visualRegionForSelection(const QItemSelection& auswahl) const override;

    void paintEvent(QPaintEvent* event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void verticalScrollbarValueChanged(int value) override;
    void horizontalScrollbarValueChanged(int value) override;
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

    void reset() override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

    // Forgets the row size, for a model or delegate that sizes rows anew.
    void Masse_Verwerfen();

private:
    void Masse_Ermitteln() const;
    // The viewport's y of a row's top, held within what the toolkit can add
    // to without overflowing.
    int Zeilenoberkante(int reihe) const;
    void Zugaenge_Verwerfen();
    void Fokus_Melden(const QModelIndex& index);

    mutable bool masseGueltig_ = false;
    mutable int zeilenhoehe_ = 1;
    mutable int breite_ = 0;
    mutable std::unordered_map<int, QAccessible::Id> zugaenge_;
};

} // namespace darstellung
