/*
 * Holds one text step for the whole program and signals each change of it. The shortcuts reach
 * Setzen through Groesser or Kleiner, which compare the step before and after to tell whether it
 * moved. Fensterfaktor is independent of the step and looks at the window's size alone.
 */
#include "lesson/schriftstufe.h"

#include <QShortcut>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace vorfuehrung {

Schriftstufe& Schriftstufe::Programmweit()
{
    static Schriftstufe stufe;
    return stufe;
}

double Schriftstufe::Faktor() const
{
    return std::pow(1.2, stufe_);
}

bool Schriftstufe::Groesser()
{
    const int vorher = stufe_;
    Setzen(stufe_ + 1);
    return stufe_ != vorher;
}

bool Schriftstufe::Kleiner()
{
    const int vorher = stufe_;
    Setzen(stufe_ - 1);
    return stufe_ != vorher;
}

void Schriftstufe::Setzen(int stufe)
{
    stufe = std::clamp(stufe, Kleinste, Groesste);
    if (stufe == stufe_)
        return;
    // Stored before the signal, so a slot that asks for Faktor gets the new size.
    stufe_ = stufe;
    Q_EMIT Geaendert();
}

void Schrifttasten_Einrichten(QWidget& fenster)
{
    auto* groesser = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Plus), &fenster);
    QObject::connect(groesser, &QShortcut::activated, &fenster, [] { Schriftstufe::Programmweit().Groesser(); });
    auto* kleiner = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus), &fenster);
    QObject::connect(kleiner, &QShortcut::activated, &fenster, [] { Schriftstufe::Programmweit().Kleiner(); });
}

double Fensterfaktor(QSize fenster)
{
    // The tighter side decides: 1920 x 1020 gives min(2.0, 1.5) = 1.5.
    return std::clamp(std::min(fenster.width() / 960.0, fenster.height() / 680.0), 1.0, 3.0);
}

} // namespace vorfuehrung
