/*
 * Draws the indicator and the wrapped caption separately, with both painting and the size hint
 * measuring the caption against the same text area. The height asked for therefore depends on the
 * current width.
 */
#include "window/umbruchcheckbox.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace fenster {

QRect UmbruchCheckBox::Textbereich() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect indikator = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    const int abstand = style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, this);
    QRect bereich = rect();
    // QRect::right() is the last pixel inside, hence the 1: an indicator at 0 and 13 wide ends at
    // 12, and with a spacing of 6 the text starts at 19.
    bereich.setLeft(indikator.right() + 1 + abstand);
    return bereich;
}

QSize UmbruchCheckBox::sizeHint() const
{
    const QRect text = fontMetrics().boundingRect(Textbereich(), Qt::TextWordWrap | Qt::AlignLeft, this->text());
    // Never lower than the stock hint, so a short caption still leaves room for the indicator.
    return {width(), std::max(text.height(), QCheckBox::sizeHint().height())};
}

void UmbruchCheckBox::paintEvent(QPaintEvent*)
{
    QStylePainter maler(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    // The indicator centred on the box's height, as for a one-line caption.
    const QRect indikator = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    // At height 40, an indicator 13 high starts at y = 13.
    option.rect = QRect(indikator.left(), (height() - indikator.height()) / 2, indikator.width(), indikator.height());
    maler.drawPrimitive(QStyle::PE_IndicatorCheckBox, option);

    maler.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    maler.drawText(Textbereich(), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignVCenter, text());
    if (hasFocus()) {
        QStyleOptionFocusRect fokus;
        fokus.initFrom(this);
        fokus.rect =
            fontMetrics().boundingRect(Textbereich(), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignVCenter, text());
        // Moves the frame vertically only, onto the middle of the caption's area.
        fokus.rect.moveCenter({fokus.rect.center().x(), Textbereich().center().y()});
        maler.drawPrimitive(QStyle::PE_FrameFocusRect, fokus);
    }
}

bool UmbruchCheckBox::hitButton(const QPoint& pos) const
{
    return rect().contains(pos);
}

} // namespace fenster
