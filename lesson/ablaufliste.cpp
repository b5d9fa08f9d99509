#include "lesson/ablaufliste.h"

using namespace Qt::StringLiterals;

namespace vorfuehrung {

// QListView's own versions add only the accessibility events to these.
void Ablaufliste::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    if (hasFocus())
        QListWidget::currentChanged(current, previous);
    else
        QAbstractItemView::currentChanged(current, previous);
}

void Ablaufliste::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    if (hasFocus())
        QListWidget::selectionChanged(selected, deselected);
    else
        QAbstractItemView::selectionChanged(selected, deselected);
}

void Ablaufliste::focusInEvent(QFocusEvent* event)
{
    // The focus event carries the description, so the list is heard with
    // the line that runs.
    const QListWidgetItem* zeile = currentItem();
    setAccessibleDescription(zeile ? u"Zeile "_s + QString::number(currentRow() + 1) + u": "_s + zeile->text().trimmed()
                                   : QString());
    QListWidget::focusInEvent(event);
}

} // namespace vorfuehrung
