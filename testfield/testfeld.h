#pragma once

#include "testfield/fuellen.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace testfeld {

// The modes of "Testfeld", by item index.
enum class Modus { Zufaellig = 0, EigeneEingabe = 1, Aufsteigend = 2, Absteigend = 3 };

inline constexpr std::int32_t Grafikgrenze = 100; // elements the chart can show
inline constexpr std::int32_t Hoehengrenze = 440; // largest value drawn unscaled
// What "Anzahl", "Minimum" and "Maximum" fall back to after an error box.
inline constexpr std::int32_t Standardanzahl = 100;
inline constexpr std::int32_t Standardminimum = 0;
inline constexpr std::int32_t Standardmaximum = Hoehengrenze;
inline constexpr std::int32_t Groessengrenze = 536'870'912; // 2^31 bytes of elements

// Sizes the field to anzahl elements, keeping those it already has, as the
// field of a failed generation is reused. Throws Bereichsfehler for sizes
// whose byte count leaves the 32-bit signed range and std::bad_alloc when
// memory cannot hold the field; the field is unchanged then.
void Feld_Dimensionieren(std::vector<std::int32_t>& feld, std::int32_t anzahl, const Weiter& weiter = {});

// The program's random source, which "Reset" seeds from the clock.
Zufallsquelle& Programmzufall();
// Uniform values from minimum to maximum from the program's random source.
void Zufaellig_Fuellen(std::span<std::int32_t> feld, std::int32_t minimum, std::int32_t maximum,
                       const Weiter& weiter = {});

// The rules of a generation, each with the box it shows. A correction is
// shown as an error box; the edits then get the default texts and are read
// again.
struct Anzahlkorrektur {
    QString Meldung;
    QString Anzahl;
};
// Nothing for a count of at least 1.
std::optional<Anzahlkorrektur> Anzahl_Pruefen(std::int32_t anzahl);

struct Grenzenkorrektur {
    QString Meldung;
    QString Minimum;
    QString Maximum;
};
// Nothing for bounds in order; equal bounds give a constant field.
std::optional<Grenzenkorrektur> Grenzen_Pruefen(std::int32_t minimum, std::int32_t maximum);

// What the chart does with a new field, decided after it has been listed.
enum class Grafik {
    Zeichnen,
    // "Skalierung" was off and the field reaches above the chart: it is
    // ticked, and the chart drawn scaled.
    Skalierung_Einschalten,
    // Too many elements: no chart and no paced steps until the next reset.
    Aus,
};
struct Grafikentscheidung {
    Grafik grafik;
    // The warning to show, empty for none.
    QString Meldung;
};
// maximum is the upper bound in mode "Zufällig" and the largest value
// otherwise, not the largest value drawn.
Grafikentscheidung Grafik_Entscheiden(Modus modus, std::int32_t anzahl, std::int32_t maximum, bool skaliert);

QString Meldung_AnzahlZuKlein();
QString Meldung_MinimumGroesserMaximum();
QString Meldung_EingabeAbgebrochen();
QString Meldung_GrafikDeaktiviert();
QString Meldung_SkalierungAktiviert(Modus modus);
// The prompt for value nummer (counted from 1) of anzahl.
QString Eingabeaufforderung(std::int32_t nummer, std::int32_t anzahl);

} // namespace testfeld
