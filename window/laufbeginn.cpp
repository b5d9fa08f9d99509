/*
 * Takes a snapshot of the list's row count and four output texts and later writes it back; the
 * lines themselves are kept only as a count.
 */
#include "window/laufbeginn.h"

#include "ui_tform1.h"

#include "presentation/zwischenschritte.h"
#include "window/aussehen.h"

namespace fenster {

Laufbeginn Laufbeginn::Merken(const Ui::TForm1& ui, const darstellung::ZeilenListe& liste)
{
    // Four of the five members are QString, so values swapped here would still compile and return
    // to the wrong outputs.
    return {liste.rowCount(), ui.LblAuswahlAusgabe->text(), ui.LblEdtSortierzeit->text(), ui.LblEdtZuweisungen->text(),
            ui.LblEdtVertauschungen->text()};
}

void Laufbeginn::Herstellen(Ui::TForm1& ui, darstellung::ZeilenListe& liste) const
{
    liste.Kuerzen(zeilen);
    Auswahl_Anzeigen(*ui.LblAuswahlAusgabe, auswahl);
    ui.LblEdtSortierzeit->setText(sortierzeit);
    ui.LblEdtZuweisungen->setText(zuweisungen);
    ui.LblEdtVertauschungen->setText(vertauschungen);
}

} // namespace fenster
