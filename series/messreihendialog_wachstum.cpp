// The series' dialog where theory meets the measurement: a guess of the
// growth beside each algorithm, the exact formulas and the compared cases in
// the plot, and the table "Wachstum" with the fits and the verdicts.

#include "platform/text.h"
#include "series/formeln.h"
#include "series/messreihendialog.h"
#include "series/messreihenmodell.h"
#include "series/wachstum.h"
#include "series/wachstumsmodell.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using plattform::Text;

namespace messreihe {

namespace {

// Asks for three rows, where a table view would ask for seven: the splitter
// gives the plot above, whose legend must not be cut off, the larger share.
class Wachstumstabelle final : public QTableView {
public:
    using QTableView::QTableView;

    QSize sizeHint() const override
    {
        return {QTableView::sizeHint().width(),
                horizontalHeader()->sizeHint().height() + 3 * verticalHeader()->defaultSectionSize()
                    + 2 * frameWidth()};
    }
};

} // namespace

QLayout* MessreiheDialog::Algorithmuszeile(const Reihenverfahren& a, QCheckBox* box, QWidget* gruppe,
                                           const QString& kennung)
{
    auto* vermutung = new QComboBox(gruppe);
    vermutung->setObjectName(u"CmbVermutung"_s + kennung);
    vermutung->addItem(u"\u2013"_s, -1);
    for (const Klasse k : AlleKlassen)
        vermutung->addItem(Text(Name(k)), static_cast<int>(k));
    vermutung->setAccessibleName(u"Vermutung für "_s + Text(Name(a)));
    // On Linux a combo box's name is its current choice; what it is for
    // reaches a screen reader as its description.
    vermutung->setAccessibleDescription(u"Vermutung für "_s + Text(Name(a)) + u", wie der gezeigte Wert wächst"_s);
    vermutung->setToolTip(u"Wie wächst der gezeigte Wert? Nach der Messung steht das Urteil in der Tabelle "
                          u"\u201EWachstum\u201C."_s);
    connect(vermutung, &QComboBox::currentIndexChanged, this, &MessreiheDialog::Wachstum_Aktualisieren);
    vermutungen_.emplace_back(a, vermutung);
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(box);
    zeile->addStretch(1);
    zeile->addWidget(vermutung);
    if (vermutungen_.size() > 1)
        return zeile;
    // The first row carries the heading of the column of guesses.
    auto* kopf = new QLabel(u"Vermutung"_s, gruppe);
    kopf->setObjectName(u"LblVermutung"_s);
    auto* mitKopf = new QVBoxLayout;
    mitKopf->addWidget(kopf, 0, Qt::AlignRight);
    mitKopf->addLayout(zeile);
    return mitKopf;
}

void MessreiheDialog::Diagrammwahl_Anlegen(QGridLayout* wahl)
{
    formeln_ = new QCheckBox(u"&Formeln zeigen"_s, this);
    formeln_->setObjectName(u"ChkFormeln"_s);
    formeln_->setToolTip(u"Die genauen Zählungen gestrichelt neben den Messpunkten, wo die Regeln des "
                         u"Programms sie festlegen"_s);
    faelle_ = new QCheckBox(u"Fälle &vergleichen"_s, this);
    faelle_->setObjectName(u"ChkFaelle"_s);
    faelle_->setToolTip(u"Jedes gemessene Feld des Algorithmus als eigene Linie, mit dem günstigsten und "
                        u"dem ungünstigsten gemessenen Fall"_s);
    fall_ = new QComboBox(this);
    fall_->setObjectName(u"CmbFall"_s);
    for (const Algorithmus a : AlleAlgorithmen)
        fall_->addItem(Text(Name(a)), static_cast<int>(a));
    fall_->setAccessibleName(u"Algorithmus der Fälle"_s);
    fall_->setAccessibleDescription(u"Algorithmus, dessen Felder \u201EFälle vergleichen\u201C als eigene Linien "
                                    u"zeigt"_s);
    fall_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Beside "Fälle vergleichen", across both columns, a longer name elides
    // rather than widen the window past the room beside the main window.
    fall_->setMinimumContentsLength(5);
    // In the columns of the two choices above, so that the window stays as
    // narrow as it was beside the main window.
    const int zeile = wahl->rowCount();
    wahl->addWidget(formeln_, zeile, 0, 1, 2);
    auto* faelle = new QHBoxLayout;
    faelle->addWidget(faelle_);
    faelle->addWidget(fall_, 1);
    wahl->addLayout(faelle, zeile + 1, 0, 1, 2);
    connect(formeln_, &QCheckBox::toggled, this, &MessreiheDialog::Diagramm_Aktualisieren);
    connect(faelle_, &QCheckBox::toggled, this, &MessreiheDialog::Diagramm_Aktualisieren);
    connect(fall_, &QComboBox::currentIndexChanged, this, &MessreiheDialog::Diagramm_Aktualisieren);
}

void MessreiheDialog::Wachstum_Anlegen(QSplitter* rechts)
{
    wachstumsModell_ = new WachstumsModell(this);
    auto* flaeche = new QWidget(this);
    // The caption beside the table, where it costs no height at 800 x 600.
    auto* layout = new QHBoxLayout(flaeche);
    layout->setContentsMargins(0, 0, 0, 0);
    wachstum_ = new Wachstumstabelle(flaeche);
    wachstum_->setObjectName(u"TblWachstum"_s);
    wachstum_->setModel(wachstumsModell_);
    wachstum_->setSelectionBehavior(QAbstractItemView::SelectRows);
    wachstum_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    wachstum_->setTabKeyNavigation(false);
    wachstum_->verticalHeader()->setVisible(false);
    wachstum_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    wachstum_->horizontalHeader()->setStretchLastSection(true);
    wachstum_->setToolTip(u"Für den Wert im Diagramm: der Exponent der Ausgleichsgeraden und die am besten "
                          u"passende Klasse"_s);
    // On the smallest screens only its heading, with the rows a scroll or
    // a drag of the splitter away: the plot above needs the height more.
    wachstum_->setMinimumHeight(wachstum_->horizontalHeader()->sizeHint().height() + 4);
    auto* titel = new QLabel(u"Wac&hstum:"_s, flaeche);
    titel->setBuddy(wachstum_);
    layout->addWidget(titel, 0, Qt::AlignTop);
    layout->addWidget(wachstum_, 1);
    rechts->addWidget(flaeche);
    rechts->setStretchFactor(rechts->indexOf(flaeche), 2);
}

Diagrammzusatz MessreiheDialog::Zusatz() const
{
    Diagrammzusatz zusatz;
    zusatz.Formeln = formeln_->isChecked();
    if (faelle_->isChecked())
        zusatz.Faelle = static_cast<Algorithmus>(fall_->currentData().toInt());
    return zusatz;
}

void MessreiheDialog::Wachstum_Aktualisieren()
{
    WachstumsModell::Vermutungen vermutungen;
    for (const auto& [a, auswahl] : vermutungen_) {
        const int k = auswahl->currentData().toInt();
        vermutungen.emplace_back(a, k < 0 ? std::nullopt : std::optional(static_cast<Klasse>(k)));
    }
    wachstumsModell_->Zeigen(modell_->Zeilen(), static_cast<Messgroesse>(wert_->currentData().toInt()), vermutungen,
                             !laeuft_);
    wachstum_->resizeColumnsToContents();
}

void MessreiheDialog::Theorie_Sperren(bool laeuft)
{
    // A guess is made before the series, not while its lines come in.
    for (const auto& [a, auswahl] : vermutungen_)
        auswahl->setEnabled(!laeuft);
    // The cases leave the kind of field chosen out of the plot.
    bildfeld_->setEnabled(!faelle_->isChecked());
    Wachstum_Aktualisieren();
}

} // namespace messreihe
