#pragma once

#include <QListWidget>

namespace vorfuehrung {

// The lines of the text that runs, the current one marked as the record
// plays. A screen reader follows the list's current row as if it were the
// focus, so a row that becomes current while the keyboard focus is on the
// chart would carry the reader's point of regard away from it. The list
// tells the row only while it has the focus itself, and says the current
// line when it gains it.
class Ablaufliste final : public QListWidget {
    Q_OBJECT

public:
    using QListWidget::QListWidget;

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void focusInEvent(QFocusEvent* event) override;
};

} // namespace vorfuehrung
