#pragma once

#include "series/messreihe.h"
#include "series/tabelle.h"

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <span>

// The log-log plot of a series: one figure of one kind of field against the
// size, a line and a marker per algorithm, and the guides n² and n·log₂ n.
// Sizes are in logical pixels, so the same drawing is sharp at any scaling.
namespace messreihe {

// The plot in the rectangle; rows of other field kinds and rows not run are
// left out, as are figures of 0, which a logarithmic axis cannot show.
void Diagramm_Zeichnen(QPainter& maler, const QRectF& bereich, std::span<const Zeile> zeilen, Messgroesse groesse,
                       Feldart art);

// Why a table and its plot cannot be saved under those names.
QString Meldung_Dieselbe_Datei();

// The plot as an image of logisch times skalierung pixels; throws
// std::bad_alloc when memory cannot hold that image.
QImage Diagramm_Bild(std::span<const Zeile> zeilen, Messgroesse groesse, Feldart art, QSize logisch,
                     qreal skalierung = 1);

// What the plot shows, in words, for a screen reader: each algorithm's range
// of sizes and the growth its last two points show.
QString Diagramm_Beschreibung(std::span<const Zeile> zeilen, Messgroesse groesse, Feldart art);

} // namespace messreihe
