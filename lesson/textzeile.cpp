#include "lesson/textzeile.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

#include <algorithm>

namespace vorfuehrung {

Textzeile::Textzeile(QWidget* parent)
    : QLabel(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // For the moments QLabel paints: with the focus and with a selection.
    setWordWrap(true);
}

bool Textzeile::Selbst_Malen() const
{
    // The caret and a selection made with the keyboard or the mouse are
    // QLabel's to show.
    return !hasFocus() && !hasSelectedText();
}

void Textzeile::setText(const QString& text)
{
    if (text == QLabel::text())
        return;
    if (!Selbst_Malen() || testAttribute(Qt::WA_UpdatesDisabled)) {
        QLabel::setText(text);
        Legen();
        return;
    }
    const QRect vorher = Umriss();
    // QLabel repaints all of itself on every new text; at a fast play that
    // is most of what the window paints, so the repaint is ours to make.
    setAttribute(Qt::WA_UpdatesDisabled, true);
    QLabel::setText(text);
    setAttribute(Qt::WA_UpdatesDisabled, false);
    Legen();
    const QRect nachher = Umriss();
    if (!(vorher | nachher).isEmpty())
        update(vorher | nachher);
}

void Textzeile::Zeilen_Setzen(int zeilen)
{
    zeilen = std::max(1, zeilen);
    if (zeilen == zeilen_)
        return;
    zeilen_ = zeilen;
    Legen();
    updateGeometry();
    update();
}

void Textzeile::Platz_Fuer(const QString& muster)
{
    if (muster == muster_)
        return;
    muster_ = muster;
    updateGeometry();
}

QSize Textzeile::sizeHint() const
{
    const QMargins m = contentsMargins();
    // Without a width reserved, as wide as its text, like any label.
    const int breite = fontMetrics().horizontalAdvance(muster_.isEmpty() ? text() : muster_) + 2;
    return {breite + m.left() + m.right(), zeilen_ * fontMetrics().lineSpacing() + m.top() + m.bottom()};
}

QSize Textzeile::minimumSizeHint() const
{
    return {0, sizeHint().height()};
}

void Textzeile::Legen()
{
    gelegtFuer_ = text();
    gelegt_ = Zeilen_Von(gelegtFuer_);
    // The mouse shows the whole of an elided text; the screen reader has it
    // anyway.
    const QString tipp = Gekuerzt() ? text() : QString();
    if (toolTip() != tipp)
        setToolTip(tipp);
}

std::vector<Textzeile::Zeile> Textzeile::Zeilen_Von(const QString& text) const
{
    std::vector<Zeile> zeilen;
    const QRect platz = contentsRect();
    if (text.isEmpty() || platz.width() <= 0)
        return zeilen;
    const QFontMetrics metrik = fontMetrics();
    QTextLayout satz(text, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    satz.setTextOption(option);
    satz.beginLayout();
    int anfang = 0;
    while (static_cast<int>(zeilen.size()) < zeilen_) {
        QTextLine zeile = satz.createLine();
        if (!zeile.isValid())
            break;
        zeile.setLineWidth(platz.width());
        const bool letzte = static_cast<int>(zeilen.size()) + 1 == zeilen_;
        QString stueck = letzte ? text.mid(anfang) : text.mid(zeile.textStart(), zeile.textLength());
        anfang = zeile.textStart() + zeile.textLength();
        stueck = stueck.trimmed();
        bool gekuerzt = false;
        if (letzte) {
            const QString ganz = stueck;
            stueck = metrik.elidedText(ganz, Qt::ElideRight, platz.width());
            gekuerzt = stueck != ganz;
        }
        const int breite = std::min(platz.width(), metrik.horizontalAdvance(stueck) + 2);
        const int y = platz.top() + static_cast<int>(zeilen.size()) * metrik.lineSpacing();
        const int x =
            QStyle::alignedRect(layoutDirection(), alignment() & Qt::AlignHorizontal_Mask, QSize(breite, 1), platz)
                .left();
        zeilen.push_back({stueck, QRect(x, y, breite, metrik.lineSpacing()), gekuerzt});
    }
    satz.endLayout();
    return zeilen;
}

QRect Textzeile::Umriss() const
{
    QRect r;
    for (const Zeile& z : gelegt_)
        r |= z.rechteck;
    return r;
}

QStringList Textzeile::Gezeigt() const
{
    QStringList zeilen;
    for (const Zeile& z : gelegt_)
        zeilen << z.text;
    return zeilen;
}

bool Textzeile::Gekuerzt() const
{
    return std::any_of(gelegt_.begin(), gelegt_.end(), [](const Zeile& z) { return z.gekuerzt; });
}

void Textzeile::paintEvent(QPaintEvent* event)
{
    if (!Selbst_Malen()) {
        QLabel::paintEvent(event);
        return;
    }
    // A text set through QLabel itself, which repaints the whole label.
    if (gelegtFuer_ != text())
        Legen();
    QPainter maler(this);
    maler.setPen(palette().color(foregroundRole()));
    for (const Zeile& z : gelegt_)
        if (z.rechteck.intersects(event->rect()))
            maler.drawText(z.rechteck, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, z.text);
}

void Textzeile::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        Legen();
        updateGeometry();
    }
}

void Textzeile::focusInEvent(QFocusEvent* event)
{
    QLabel::focusInEvent(event);
    update();
}

void Textzeile::focusOutEvent(QFocusEvent* event)
{
    QLabel::focusOutEvent(event);
    update();
}

void Textzeile::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    Legen();
}

} // namespace vorfuehrung
