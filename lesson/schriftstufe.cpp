#include "lesson/schriftstufe.h"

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
    stufe_ = stufe;
    Q_EMIT Geaendert();
}

double Fensterfaktor(QSize fenster)
{
    return std::clamp(std::min(fenster.width() / 960.0, fenster.height() / 680.0), 1.0, 3.0);
}

} // namespace vorfuehrung
