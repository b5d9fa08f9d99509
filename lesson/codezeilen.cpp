/*
 * Draws the rows of a list as wrapped text with further lines indented. The size hint and the
 * painting split the text with the same function and count the same line height, so a row is as
 * tall as what is drawn in it. A change to the margins or the font in one of them has to be made
 * in the other too.
 */
#include "lesson/codezeilen.h"

#include <QApplication>
#include <QListView>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace vorfuehrung {

namespace {

// Pixels kept free on either side of the text; a row's height gets them once, half above and half
// below.
constexpr int Abstand = 2;

qsizetype Einzug(const QString& text)
{
    qsizetype n = 0;
    while (n < text.size() && text.at(n) == u' ')
        ++n;
    return n;
}

} // namespace

Codezeilen::Codezeilen(QListView& liste)
    : QStyledItemDelegate(&liste)
    , liste_(liste)
{
}

QStringList Codezeilen::Umbrechen(const QString& text, const QFont& schrift, int breite)
{
    const QFontMetrics metrik(schrift);
    // A further line starts two characters right of its statement.
    const QString einzug = QString(Einzug(text) + 2, u' ');
    const int eingerueckt = metrik.horizontalAdvance(einzug);
    QStringList zeilen;
    QTextLayout satz(text, schrift);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    satz.setTextOption(option);
    satz.beginLayout();
    for (QTextLine zeile = satz.createLine(); zeile.isValid(); zeile = satz.createLine()) {
        const bool erste = zeilen.isEmpty();
        // Further lines get less width by the indentation put in front of them later. The minimum
        // of 1 keeps the width positive when the indentation is wider than the list.
        zeile.setLineWidth(std::max(1, erste ? breite : breite - eingerueckt));
        const QString stueck = text.mid(zeile.textStart(), zeile.textLength());
        // The blank a line breaks at stands beyond its width.
        qsizetype ende = stueck.size();
        while (ende > 0 && stueck.at(ende - 1).isSpace())
            --ende;
        zeilen << (erste ? stueck.left(ende) : einzug + stueck.left(ende).trimmed());
    }
    satz.endLayout();
    // At least one line is returned, so a row never loses its height.
    if (zeilen.isEmpty())
        zeilen << QString();
    return zeilen;
}

QSize Codezeilen::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The hint depends on the viewport's width and holds only until the list is resized.
    const int breite = std::max(1, liste_.viewport()->width() - 2 * Abstand);
    const QStringList zeilen = Umbrechen(index.data(Qt::DisplayRole).toString(), option.font, breite);
    return {breite, static_cast<int>(zeilen.size()) * QFontMetrics(option.font).lineSpacing() + Abstand};
}

void Codezeilen::paint(QPainter* maler, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem o = option;
    initStyleOption(&o, index);
    const QString text = o.text;
    // Without text the style draws only the background, the selection and whatever else belongs to
    // the row; the wrapped lines follow on top.
    o.text.clear();
    const QWidget* ansicht = o.widget;
    QStyle* stil = ansicht ? ansicht->style() : QApplication::style();
    stil->drawControl(QStyle::CE_ItemViewItem, &o, maler, ansicht);
    // Takes off the same margins as sizeHint, so the breaks agree while the row is as wide as the
    // viewport.
    const QStringList zeilen = Umbrechen(text, o.font, o.rect.width() - 2 * Abstand);
    const bool gewaehlt = o.state & QStyle::State_Selected;
    // The view goes on with this painter for other rows, so font and pen are put back at the end.
    maler->save();
    maler->setFont(o.font);
    maler->setPen(o.palette.color(gewaehlt ? QPalette::HighlightedText : QPalette::Text));
    const int hoehe = QFontMetrics(o.font).lineSpacing();
    int y = o.rect.top() + Abstand / 2;
    for (const QString& zeile : zeilen) {
        maler->drawText(QRect(o.rect.left() + Abstand, y, o.rect.width() - Abstand, hoehe),
                        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, zeile);
        y += hoehe;
    }
    maler->restore();
}

} // namespace vorfuehrung
