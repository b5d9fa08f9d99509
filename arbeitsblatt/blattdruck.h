#pragma once

// The worksheets on A4: painted on any paged device, a PDF writer or a
// printer, as real text in the Liberation fonts, which a PDF embeds.

#include "arbeitsblatt/blaetter.h"

#include <QByteArray>
#include <QString>

class QPagedPaintDevice;

namespace arbeitsblatt {

enum class Teil { Alles, Blaetter, Loesungen };

// The page layout the device gets before painting: A4, portrait, without
// margins of its own, since the sheets keep theirs.
void Seite_Einrichten(QPagedPaintDevice& geraet);

// Paints the sheets, one a page, then the keys on pages of their own, or
// only one of the two; of these pages only those from von to bis (counted
// from 1; 0 for either end leaves it open), as a print dialog's range asks.
// Returns the pages painted; throws plattform::Fehler when the device cannot
// be painted on.
int Zeichnen(QPagedPaintDevice& geraet, const Satz& satz, Teil teil, int von = 0, int bis = 0);

// The same as a PDF file's bytes.
QByteArray Pdf(const Satz& satz, Teil teil);

// The pages a part takes, as Zeichnen() lays them out.
int Seiten(const Satz& satz, Teil teil);

} // namespace arbeitsblatt
