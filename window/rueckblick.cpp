/*
 * Shows the list row the user selects as a picture in the chart, and has the chart redrawn through
 * the callback when the selection goes. Selection signals lead to Zeigen, which keeps the shown
 * row in zeile_, -1 meaning none; Beenden redraws only if a row was shown. Lauf_Beginnt and
 * Sortiert supply the first row and the algorithm by which Zeigen names a state.
 */
#include "window/rueckblick.h"

#include "presentation/balkengrafik.h"
#include "presentation/schrittvergleich.h"
#include "presentation/zwischenschritte.h"
#include "trial/versuch.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QItemSelectionModel>

#include <utility>

namespace fenster {

Rueckblick::Rueckblick(versuch::Versuch& versuch, QAbstractItemView& liste, darstellung::ZeilenListe& zeilen,
                       darstellung::Bildflaeche& grafik, QCheckBox& skalierung, Grenze grenze,
                       std::function<void()> zeichnen)
    : versuch_(versuch)
    , liste_(liste)
    , zeilen_(zeilen)
    , grafik_(grafik)
    , skalierung_(skalierung)
    , grenze_(std::move(grenze))
    , zeichnen_(std::move(zeichnen))
{
    const QItemSelectionModel* auswahl = liste_.selectionModel();
    // Current row and selection can change separately, so both signals are needed; a second call
    // for the same row ends at the comparison with zeile_.
    aktuell_ = QObject::connect(auswahl, &QItemSelectionModel::currentChanged, &liste_, [this] { Zeigen(); });
    ausgewaehlt_ = QObject::connect(auswahl, &QItemSelectionModel::selectionChanged, &liste_, [this] { Zeigen(); });
}

// The connections hang on the list, which may live longer than this object, while their lambdas
// capture this.
Rueckblick::~Rueckblick()
{
    QObject::disconnect(aktuell_);
    QObject::disconnect(ausgewaehlt_);
}

void Rueckblick::Vergessen()
{
    zeile_ = -1;
    sortiertMit_.clear();
}

void Rueckblick::Lauf_Beginnt()
{
    Beenden();
    liste_.selectionModel()->clear();
    // With 10 rows already listed this is 10: index 9 is shown without an algorithm, index 10 with
    // it.
    laufErsteZeile_ = zeilen_.rowCount();
}

void Rueckblick::Sortiert(const QString& algorithmus)
{
    sortiertMit_ = algorithmus;
}

void Rueckblick::Auswahl_Aufheben()
{
    // Reset before clearing, so that the signals from clear find no shown row and Beenden does not
    // redraw.
    zeile_ = -1;
    liste_.selectionModel()->clear();
}

void Rueckblick::Zeigen()
{
    grenze_([this] {
        if (versuch_.Aktiv() || !versuch_.GrafikAktiv())
            return;
        const QModelIndex aktuell = liste_.currentIndex();
        if (!aktuell.isValid() || !liste_.selectionModel()->hasSelection()) {
            Beenden();
            return;
        }
        const int reihe = aktuell.row();
        if (reihe == zeile_)
            return;
        zeile_ = reihe;
        const std::vector<std::int32_t> werte = darstellung::Zeilenwerte(zeilen_.Zeile(reihe));
        // A state the run listed is named by it; the one it started from is not.
        const QStringView algorithmus = reihe >= laufErsteZeile_ ? QStringView(sortiertMit_) : QStringView();
        grafik_.Schritt_Zeigen(werte, skalierung_.isChecked(), reihe + 1, zeilen_.rowCount(), algorithmus);
    });
}

void Rueckblick::Beenden()
{
    if (zeile_ < 0)
        return;
    zeile_ = -1;
    zeichnen_();
    grafik_.Beschreibung_Abschliessen(sortiertMit_);
}

} // namespace fenster
