/*
 * Takes an item's width from the standard delegate and replaces only the height with the one given
 * at construction.
 */
#include "presentation/zeilenhoehe.h"

namespace darstellung {

FesteZeilenhoehe::FesteZeilenhoehe(int hoehe, QObject* parent)
    : QStyledItemDelegate(parent)
    , hoehe_(hoehe)
{
}

QSize FesteZeilenhoehe::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return {QStyledItemDelegate::sizeHint(option, index).width(), hoehe_};
}

} // namespace darstellung
