#pragma once

// Worksheets read back from their PDF with poppler's tools, and the key a
// sheet must have, taken from the lesson window's recording.

#include "sorting/sortierung.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>
#include <vector>

namespace pdftest {

// pdftotext, pdffonts and pdfinfo, from poppler-utils.
bool Werkzeuge_Da();
std::string Werkzeuge_Fehlen();

struct Gelesen {
    // In the order the pages were drawn.
    QString text;
    // Every "Feld: …" line, in order.
    std::vector<std::vector<std::int32_t>> felder;
};

Gelesen Lesen(const QString& pdf);
// The lines under "Lösung Blatt blatt", up to its "Verfahren: …".
std::vector<std::string> Schluessel(const Gelesen& pdf, int blatt);
// The fonts the file names but does not carry; "keine Schrift" when it names
// none.
QStringList Fonts_Nicht_Eingebettet(const QString& pdf);
// As pdfinfo says it: "595 x 842 pts (A4)".
QString Seitengroesse(const QString& pdf);

// The lines of the key for this field: "Schritt k: …" at every step report of
// the recording, the counts at its end and the algorithm's name.
std::vector<std::string> Aus_Der_Aufzeichnung(sortierung::Algorithmus algorithmus,
                                              const std::vector<std::int32_t>& feld);

} // namespace pdftest
