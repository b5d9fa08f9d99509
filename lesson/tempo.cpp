/*
 * Turns slider positions into tempos, words a tempo for display and moves a slider by one stop.
 */
#include "lesson/tempo.h"

#include <QLocale>
#include <QSlider>

#include <algorithm>

namespace vorfuehrung {

int Tempo_Bei(int stufe)
{
    const int letzte = static_cast<int>(Tempostufen.size()) - 1;
    return Tempostufen[static_cast<std::size_t>(std::clamp(stufe, 0, letzte))];
}

QString Tempotext(int tempo, const QString& einzahl, const QString& mehrzahl)
{
    static const QLocale deutsch(QLocale::German, QLocale::Germany);
    return deutsch.toString(tempo) + u' ' + (tempo == 1 ? einzahl : mehrzahl);
}

void Tempo_Stufen(QSlider& regler, int richtung)
{
    // A disabled slider stays put; setValue itself keeps the value within the slider's range.
    if (regler.isEnabled())
        regler.setValue(regler.value() + (richtung > 0 ? 1 : -1));
}

} // namespace vorfuehrung
