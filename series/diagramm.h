#pragma once

#include "series/messreihe.h"
#include "series/tabelle.h"

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <optional>
#include <span>

// The log-log plot of a series: one figure of one kind of field against the
// size, a line and a marker per algorithm, and the guides n² and n·log₂ n.
// Sizes are in logical pixels, so the same drawing is sharp at any scaling.
namespace messreihe {

// What the plot shows beside the measured lines.
struct Diagrammzusatz {
    // The exact formulas, dashed in the colour of their line.
    bool Formeln = false;
    // Every kind of field of this algorithm as a line of its own, with the
    // best and the worst case measured named; the other algorithms and the
    // kind chosen are left out meanwhile.
    std::optional<Algorithmus> Faelle;
};

// The plot in the rectangle; rows of other field kinds and rows not run are
// left out, as are figures of 0, which a logarithmic axis cannot show. The
// legend gives each line's fitted exponent.
void Diagramm_Zeichnen(QPainter& maler, const QRectF& bereich, std::span<const Zeile> zeilen, Messgroesse groesse,
                       Feldart art, const Diagrammzusatz& zusatz = {});

// Why a table and its plot cannot be saved under those names.
QString Meldung_Dieselbe_Datei();

// The plot as an image of logisch times skalierung pixels; throws
// std::bad_alloc when memory cannot hold that image.
QImage Diagramm_Bild(std::span<const Zeile> zeilen, Messgroesse groesse, Feldart art, QSize logisch,
                     qreal skalierung = 1, const Diagrammzusatz& zusatz = {});

// What the plot shows, in words, for a screen reader: each algorithm's range
// of sizes and the growth its last two points show.
QString Diagramm_Beschreibung(std::span<const Zeile> zeilen, Messgroesse groesse, Feldart art,
                              const Diagrammzusatz& zusatz = {});

} // namespace messreihe
