#pragma once

#include <QObject>
#include <QRegion>

class QWidget;

namespace flaeche {

// Counts how much of one window each frame repaints: the union of what its
// widgets paint between two updates of the window, against the window's
// area.
class Zaehler final : public QObject {
public:
    explicit Zaehler(QWidget& fenster);
    ~Zaehler() override;

    // The mean share of the window a frame repainted, 0 to 1.
    double Anteil();
    // The same with every widget's paint counted on its own, so that a
    // label and the window behind it count twice.
    double Gemalt();
    int Bilder() const { return bilder_; }

protected:
    bool eventFilter(QObject* objekt, QEvent* event) override;

private:
    void Abschliessen();

    QWidget& fenster_;
    QRegion bild_;
    double gemalt_ = 0;
    double summe_ = 0;
    double gemaltSumme_ = 0;
    int bilder_ = 0;
};

// The plain reference of a playing chart: a window of six bar charts of 200
// bars each, where every frame, at 62.5 a second, exchanges a few bars in
// every chart and repaints only those bars.
class Sechs_Balkenbilder final {
public:
    explicit Sechs_Balkenbilder(int breite, int hoehe);
    ~Sechs_Balkenbilder();

    QWidget& Fenster();
    // Plays for ms milliseconds.
    void Spielen(int ms);

private:
    struct Innen;
    Innen* innen_;
};

} // namespace flaeche
