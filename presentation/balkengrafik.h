#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QStringView>
#include <QTimer>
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
// stays until it is drawn over, and the widget repaints it as needed. To
// assistive technologies it is an image whose description tells what it
// shows.
class Bildflaeche final : public QWidget {
    Q_OBJECT

public:
    explicit Bildflaeche(QWidget* parent = nullptr);

    // The image as last drawn, with bars asked for since then drawn in.
    const QImage& Bild();

    // Blanks the image and says so in its description at once.
    void Leeren();
    // Draws the field's bars into the image before its next paint: a run
    // that does not wait redraws at every step, and only the last picture
    // before a paint is ever seen. Where the scale stays, only the bars
    // whose values changed are drawn and repainted. The values are copied.
    // The description follows at most every Beschreibungsabstand
    // milliseconds, so that a paced run does not talk over itself.
    void Balken_Vormerken(std::span<const std::int32_t> feld, bool skaliert);
    // Describes the picture now, as the end of a generation or of the run
    // of the named algorithm.
    void Beschreibung_Abschliessen(QStringView sortiertMit = {});
    // Draws the state of step schritt of schritte, a line of the step
    // listing, as the steps drew it, and describes it as that step at once.
    // The next Balken_Vormerken or Leeren shows the field again.
    void Schritt_Zeigen(std::span<const std::int32_t> feld, bool skaliert, int schritt, int schritte,
                        QStringView sortiertMit);
    // Says at once that the run drawing the picture is held, or goes on.
    void Angehalten_Zeigen(bool angehalten);

    static constexpr int Beschreibungsabstand = 500;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Vorgemerktes_Zeichnen();
    // Where drawing the bars asked for changes the image as it is.
    QRect Zu_Zeichnen() const;
    void Beschreiben(QStringView sortiertMit);

    QImage bild_;
    std::vector<std::int32_t> vorgemerkt_;
    bool skaliert_ = false;
    bool offen_ = false;
    // The step shown, counted from 1; 0 while the picture is the field.
    int schritt_ = 0;
    int schritte_ = 0;
    bool angehalten_ = false;
    // The bars the image shows, while it shows bars drawn at its size.
    struct {
        bool gueltig = false;
        std::vector<std::int32_t> werte;
        bool skaliert = false;
        std::int32_t groesster = 1;
    } gezeichnet_;
    QTimer beschreibungsTakt_;
    QElapsedTimer zuletztBeschrieben_;
};

} // namespace darstellung
