#pragma once

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <span>
#include <vector>

namespace darstellung {

// Rounds up: the value truncated toward zero, plus one when a fraction was cut
// off (so -1.5 gives 0). Values beyond the 32-bit range saturate at its ends.
std::int32_t Aufrunden(double x);

// The largest element, with 0 read as 1 so that it can divide the height (an
// empty field gives 1 too); a negative largest element stays as it is.
std::int32_t Maximalwert_Ermitteln(std::span<const std::int32_t> feld);

// White with a black one-pixel border over the whole image.
void Grafik_Leeren(QImage& bild);

// One blue bar of two pixels per element at x = 6 + 3 i, rising from the
// bottom edge to the height its value gives: scaled so the largest value
// nearly fills the image, or one pixel per unit. A negative largest value
// turns the scale over: bars of negative values then reach the top.
void Balken_Zeichnen(QImage& bild, std::span<const std::int32_t> feld, bool skaliert);

// An image with a drawing surface of its own size; what is drawn into it
// stays until it is drawn over, and the widget repaints it as needed.
class Bildflaeche final : public QWidget {
    Q_OBJECT

public:
    explicit Bildflaeche(QWidget* parent = nullptr);

    // The image as last drawn, with bars asked for since then drawn in.
    const QImage& Bild();

    void Leeren();
    // Draws the field's bars into the image before its next paint: a run
    // that does not wait redraws at every step, and only the last picture
    // before a paint is ever seen. The values are copied.
    void Balken_Vormerken(std::span<const std::int32_t> feld, bool skaliert);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Vorgemerktes_Zeichnen();

    QImage bild_;
    std::vector<std::int32_t> vorgemerkt_;
    bool skaliert_ = false;
    bool offen_ = false;
};

} // namespace darstellung
