/*
 * Gives items one fixed height, while their width still comes from the standard delegate's hint.
 */
#include "window/zeilenhoehe.h"

FesteZeilenhoehe::FesteZeilenhoehe(int hoehe, QObject* parent)
    : QStyledItemDelegate(parent)
    , hoehe_(hoehe)
{
}

QSize FesteZeilenhoehe::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return {QStyledItemDelegate::sizeHint(option, index).width(), hoehe_};
}
