#pragma once

// What the files of the plot share: its styles, its axes and its lines. Not
// for use beyond the plot.

#include "series/diagramm.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <cmath>
#include <cstddef>
#include <span>
#include <vector>

namespace messreihe::zeichnung {

// The colour and marker of a line's style: an algorithm's by its place in the
// table of algorithms, a kind of field's by its place among the kinds.
QColor Farbe(std::size_t stil);
void Marker(QPainter& maler, QPointF p, std::size_t stil);
QFont Schrift(int pixel, bool fett = false);
QString Feldname(Feldart art);

// A logarithmic axis over whole decades.
struct Achse {
    int von = 0;
    int bis = 1;

    static Achse Ueber(double kleinster, double groesster);

    // The share of the way from the first decade to the last.
    double Anteil(double wert) const { return (std::log10(wert) - von) / (bis - von); }
};

struct Punkt {
    double n;
    double wert;
};

// A line of the plot: an algorithm on the kind of field shown, or, where the
// cases are compared, a kind of field of the one algorithm.
struct Linie {
    Reihenverfahren algorithmus;
    Feldart art;
    std::size_t stil;
    QString name;
    std::vector<Punkt> punkte;
    // The swaps measured at each point, for the formulas in V.
    std::vector<double> vertauschungen;
    // Comparing cases: the best or the worst measured, if it is this one.
    QString fall;
};

struct Spannen {
    double nMin = 0;
    double nMax = 0;
    double wMin = 0;
    double wMax = 0;
};

struct Abbildung {
    QRectF flaeche;
    Achse x;
    Achse y;

    QPointF operator()(double n, double w) const
    {
        return {flaeche.left() + x.Anteil(n) * flaeche.width(), flaeche.bottom() - y.Anteil(w) * flaeche.height()};
    }
};

QString Titel(Messgroesse groesse, Feldart art, const Diagrammzusatz& zusatz);
// Every algorithm of the series has a line, also one without a point yet,
// so that its entry in the legend does not jump in later.
std::vector<Linie> Linien_Sammeln(std::span<const Zeile> zeilen, Messgroesse groesse, Feldart art,
                                  const Diagrammzusatz& zusatz);
// The sizes of every row shown, run or not, and the figures of the points;
// without them a decade range that shows the grid.
Spannen Spannen_Von(std::span<const Zeile> zeilen, const std::vector<Linie>& linien, Feldart art,
                    const Diagrammzusatz& zusatz);
bool Mit_Formeln(const std::vector<Linie>& linien, Messgroesse groesse, const Diagrammzusatz& zusatz);
qreal Legendenbreite(bool mitFormeln);

void Linien_Zeichnen(QPainter& maler, const std::vector<Linie>& linien, const Abbildung& ab);
void Marker_Zeichnen(QPainter& maler, const std::vector<Linie>& linien, const Abbildung& ab);
void Formeln_Zeichnen(QPainter& maler, const std::vector<Linie>& linien, Messgroesse groesse, const Abbildung& ab);
void Faelle_Beschriften(QPainter& maler, std::span<const Zeile> zeilen, Messgroesse groesse,
                        const Diagrammzusatz& zusatz, const Abbildung& ab);

// The legend's entries from start on; Legende_Linien returns the next baseline.
// Breite is the room from start to the right edge.
qreal Legende_Linien(QPainter& maler, const std::vector<Linie>& linien, QPointF start, qreal zeile, qreal breite);
void Legende_Formeln(QPainter& maler, const std::vector<Linie>& linien, Messgroesse groesse,
                     const Diagrammzusatz& zusatz, QPointF start, qreal zeile);

// "Exponent 1,99", or "zu wenige Größen".
QString Exponent_Zeile(const Linie& l);
QString Zusatz_Beschreibung(std::span<const Zeile> zeilen, const std::vector<Linie>& linien, Messgroesse groesse,
                            const Diagrammzusatz& zusatz);

} // namespace messreihe::zeichnung
