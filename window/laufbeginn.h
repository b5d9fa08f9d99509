#pragma once

#include <QString>

namespace Ui {
class TForm1;
}
namespace darstellung {
class ZeilenListe;
}

namespace fenster {

// What the window showed when a sort run started: the step lines it had,
// the selection and the statistics. A cancelled run puts it back, and so
// does "Feld wiederherstellen" after the run has ended; the model does the
// same for the field and counters.
struct Laufbeginn {
    int zeilen = 0;
    QString auswahl;
    QString sortierzeit;
    QString zuweisungen;
    QString vertauschungen;

    static Laufbeginn Merken(const Ui::TForm1& ui, const darstellung::ZeilenListe& liste);
    void Herstellen(Ui::TForm1& ui, darstellung::ZeilenListe& liste) const;
};

} // namespace fenster
