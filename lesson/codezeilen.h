#pragma once

#include <QStyledItemDelegate>

class QListView;

namespace vorfuehrung {

// The pseudocode's lines wrapped to the list's width, each further line of
// one statement indented beneath it, so that no line is cut off at the
// right and none needs a scroll sideways that would leave the current one
// out of view.
class Codezeilen final : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit Codezeilen(QListView& liste);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* maler, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The lines one row of text takes at breite pixels in schrift.
    static QStringList Umbrechen(const QString& text, const QFont& schrift, int breite);

private:
    QListView& liste_;
};

} // namespace vorfuehrung
