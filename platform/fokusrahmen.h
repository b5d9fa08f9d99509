#pragma once

#include <QColor>

class QPainter;
class QPalette;
class QRect;
class QWidget;

namespace plattform {

// The contrast of two colours as WCAG 2 defines it, from 1 to 21: the
// relative luminances, each plus 0.05, the lighter over the darker.
double Kontrast(const QColor& a, const QColor& b);

// What every focus ring has to reach against the colour behind it, as WCAG
// asks of the parts of a control one needs to see.
inline constexpr double Fokuskontrast = 3.0;
inline constexpr int Fokusbreite = 2;

// The colour of a focus ring on that background: the palette's highlight
// where it stands out enough, else its text colour, else black or white,
// whichever stands out more (one of them always does).
QColor Fokusfarbe(const QPalette& palette, const QColor& hintergrund);

// A ring Fokusbreite wide just inside the rectangle.
void Fokusring_Zeichnen(QPainter& maler, const QRect& rechteck, const QColor& farbe);

// For a widget that paints itself, such as a chart: made at the top of its
// paintEvent, it draws the widget's focus ring over what was painted on
// every way out, when the widget has the focus from the keyboard. The
// background is what the widget paints at its edges.
class Fokusrahmen final {
public:
    explicit Fokusrahmen(QWidget& widget, const QColor& hintergrund = Qt::white);
    ~Fokusrahmen();
    Fokusrahmen(const Fokusrahmen&) = delete;
    Fokusrahmen& operator=(const Fokusrahmen&) = delete;

private:
    QWidget& widget_;
    QColor hintergrund_;
};

// Every control of the program draws its focus as such a ring, whatever
// style Qt uses: installed once for the whole program; later calls do
// nothing.
void Fokusstil_Einrichten();

} // namespace plattform
