#pragma once

#include <QString>

#include <array>

class QSlider;

namespace vorfuehrung {

// The stops of the tempo sliders of the lesson window and the race, in
// events or ticks a second: about a doubling each, so the slow range a class
// follows by eye has as many stops as the fast one, and each stop is a
// number a teacher can name. Slider position i stands for Tempostufen[i].
inline constexpr std::array<int, 10> Tempostufen = {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000};

// The tempo at a slider position; positions beyond the stops take the
// nearest one.
int Tempo_Bei(int stufe);

// "20 Ereignisse/s", "1 Ereignis/s", "1.000 Takte/s": the tempo as its label
// and the slider's description say it.
QString Tempotext(int tempo, const QString& einzahl, const QString& mehrzahl);

// One stop faster (richtung > 0) or slower, as + and − do; the slider keeps
// its end where there is no further stop.
void Tempo_Stufen(QSlider& regler, int richtung);

} // namespace vorfuehrung
