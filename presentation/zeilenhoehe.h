#pragma once

#include <QStyledItemDelegate>

namespace darstellung {

// Rows of a fixed height, as the list boxes are laid out, whatever the
// font's own line spacing.
class FesteZeilenhoehe final : public QStyledItemDelegate {
    Q_OBJECT

public:
    FesteZeilenhoehe(int hoehe, QObject* parent);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int hoehe_;
};

} // namespace darstellung
