#include "platform/fokusrahmen.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace plattform {

namespace {

double Linear(double kanal)
{
    return kanal <= 0.04045 ? kanal / 12.92 : std::pow((kanal + 0.055) / 1.055, 2.4);
}

double Leuchtdichte(const QColor& farbe)
{
    const QColor f = farbe.toRgb();
    return 0.2126 * Linear(f.redF()) + 0.7152 * Linear(f.greenF()) + 0.0722 * Linear(f.blueF());
}

// The background behind a control's ring when the style names none.
QColor Grund(const QStyleOption& option, const QWidget* widget, QPalette::ColorRole vorgabe)
{
    if (const auto* fokus = qstyleoption_cast<const QStyleOptionFocusRect*>(&option);
        fokus && fokus->backgroundColor.isValid())
        return fokus->backgroundColor;
    return option.palette.color(widget ? widget->backgroundRole() : vorgabe);
}

bool Tastaturfokus(const QStyleOption& option)
{
    return (option.state & QStyle::State_HasFocus) && (option.state & QStyle::State_KeyboardFocusChange);
}

// The styles' own focus marks are faint, a dotted line or a tint: this
// draws each as a ring that stands out from what is behind it.
class Fokusstil final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* maler,
                       const QWidget* widget) const override
    {
        switch (element) {
        case PE_FrameFocusRect:
            // As the styles do: the focus shows once the keyboard has moved it.
            if (option->state & State_KeyboardFocusChange) {
                const QColor grund = Grund(*option, widget, QPalette::Window);
                Fokusring_Zeichnen(*maler, option->rect, Fokusfarbe(option->palette, grund));
            }
            return;
        case PE_PanelLineEdit:
            QProxyStyle::drawPrimitive(element, option, maler, widget);
            if (Tastaturfokus(*option))
                Fokusring_Zeichnen(*maler, option->rect,
                                   Fokusfarbe(option->palette, option->palette.color(QPalette::Base)));
            return;
        default:
            QProxyStyle::drawPrimitive(element, option, maler, widget);
            return;
        }
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* maler,
                     const QWidget* widget) const override
    {
        QProxyStyle::drawControl(element, option, maler, widget);
        // Fusion marks a focused button only by a tint of its outline.
        if (element == CE_PushButton && Tastaturfokus(*option))
            Fokusring_Zeichnen(*maler, option->rect,
                               Fokusfarbe(option->palette, option->palette.color(QPalette::Button)));
    }

    void drawComplexControl(ComplexControl steuerung, const QStyleOptionComplex* option, QPainter* maler,
                            const QWidget* widget) const override
    {
        QProxyStyle::drawComplexControl(steuerung, option, maler, widget);
        if ((steuerung == CC_ComboBox || steuerung == CC_SpinBox || steuerung == CC_Slider) && Tastaturfokus(*option))
            Fokusring_Zeichnen(*maler, option->rect,
                               Fokusfarbe(option->palette, Grund(*option, widget, QPalette::Window)));
    }
};

} // namespace

double Kontrast(const QColor& a, const QColor& b)
{
    const double la = Leuchtdichte(a) + 0.05;
    const double lb = Leuchtdichte(b) + 0.05;
    return std::max(la, lb) / std::min(la, lb);
}

QColor Fokusfarbe(const QPalette& palette, const QColor& hintergrund)
{
    for (const QColor& farbe :
         {palette.color(QPalette::Highlight), palette.color(QPalette::WindowText), palette.color(QPalette::Text)})
        if (Kontrast(farbe, hintergrund) >= Fokuskontrast)
            return farbe;
    const QColor schwarz(Qt::black);
    const QColor weiss(Qt::white);
    return Kontrast(schwarz, hintergrund) >= Kontrast(weiss, hintergrund) ? schwarz : weiss;
}

void Fokusring_Zeichnen(QPainter& maler, const QRect& rechteck, const QColor& farbe)
{
    if (rechteck.width() <= 2 * Fokusbreite || rechteck.height() <= 2 * Fokusbreite)
        return;
    maler.save();
    maler.setRenderHint(QPainter::Antialiasing, false);
    maler.setPen(Qt::NoPen);
    maler.setBrush(farbe);
    const QRect innen = rechteck.adjusted(Fokusbreite, Fokusbreite, -Fokusbreite, -Fokusbreite);
    maler.drawRect(QRect(rechteck.left(), rechteck.top(), rechteck.width(), Fokusbreite));
    maler.drawRect(QRect(rechteck.left(), innen.bottom() + 1, rechteck.width(), Fokusbreite));
    maler.drawRect(QRect(rechteck.left(), innen.top(), Fokusbreite, innen.height()));
    maler.drawRect(QRect(innen.right() + 1, innen.top(), Fokusbreite, innen.height()));
    maler.restore();
}

Fokusrahmen::Fokusrahmen(QWidget& widget, const QColor& hintergrund)
    : widget_(widget)
    , hintergrund_(hintergrund)
{
}

Fokusrahmen::~Fokusrahmen()
{
    if (!widget_.hasFocus())
        return;
    // After the widget's own painter has ended: a second one on the same
    // widget may paint within the same paint event.
    QPainter maler(&widget_);
    QStyleOptionFocusRect option;
    option.initFrom(&widget_);
    option.rect = widget_.rect();
    option.backgroundColor = hintergrund_;
    widget_.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &maler, &widget_);
}

void Fokusstil_Einrichten()
{
    static QPointer<QStyle> stil;
    if (stil || !qApp)
        return;
    // A style of the same kind for the proxy to own; the application's own
    // goes when the proxy takes its place.
    stil = new Fokusstil(QApplication::style()->name());
    QApplication::setStyle(stil);
}

} // namespace plattform
