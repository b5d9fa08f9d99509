#pragma once

#include <QObject>
#include <QSize>

class QWidget;

namespace vorfuehrung {

// The text size the teacher sets with Ctrl+Plus and Ctrl+Minus: one for the
// lesson window and the race alike, kept while the program runs and not
// between starts. Each window multiplies its own sizes, which already grow
// with the window, by the factor.
class Schriftstufe final : public QObject {
    Q_OBJECT

public:
    static constexpr int Kleinste = -3;
    static constexpr int Groesste = 6;

    static Schriftstufe& Programmweit();

    int Stufe() const { return stufe_; }
    // 1.2 to the power of the step.
    double Faktor() const;
    // False where the step is already at its end.
    bool Groesser();
    bool Kleiner();
    void Setzen(int stufe);

Q_SIGNALS:
    void Geaendert();

private:
    Schriftstufe() = default;
    int stufe_ = 0;
};

// Ctrl+Plus and Ctrl+Minus in fenster, wherever its focus is, change the
// step for every window that follows it.
void Schrifttasten_Einrichten(QWidget& fenster);

// How much the lesson window's and the race's large texts grow with their
// window: from 1 at 960 x 680 up to 3 on a maximised window at a projector.
// The text step multiplies it.
double Fensterfaktor(QSize fenster);

} // namespace vorfuehrung
