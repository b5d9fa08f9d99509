// The lesson window's algorithms: the list it offers, kept as the trial's
// list changes, the editor it opens, and the properties of a complete run.

#include "lesson/verfahrenseditor.h"
#include "lesson/vorfuehrung.h"

#include "ui_vorfuehrung.h"

#include "ablauf/beispiele.h"
#include "ablauf/eigenschaften.h"
#include "platform/fehler.h"
#include "platform/nebenfenster.h"
#include "trial/versuch.h"

#include <QSignalBlocker>

using namespace Qt::StringLiterals;

namespace vorfuehrung {

namespace {

QString Als_Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Without a trial to watch, the window offers what every list starts with.
const ablauf::Verfahrensliste& Grundliste()
{
    static const ablauf::Verfahrensliste liste;
    return liste;
}

} // namespace

QString Fehlertext(const ablauf::Laufzeitfehler& fehler)
{
    return u"Fehler in Zeile "_s + QString::number(fehler.Zeile()) + u": "_s + QString::fromStdString(fehler.Meldung());
}

void Vorfuehrung::Liste_Fuellen()
{
    const ablauf::Verfahrensliste& liste = versuch_ ? versuch_->Verfahren() : Grundliste();
    const bool hatteListe = !texte_.empty();
    const QString vorher = hatteListe ? Gewaehlt().Name : QString();
    const std::string vorherText = hatteListe ? Gewaehlt().Quelle : std::string();

    std::vector<Lektionstext> neu;
    for (const ablauf::Listeneintrag& eintrag : liste.Eintraege()) {
        // The editor checks every text before it joins the list; one that
        // still fails is left out rather than offered broken.
        try {
            ablauf::Programm programm = ablauf::Uebersetzen(eintrag.Text);
            neu.push_back({Als_Text(eintrag.Name), std::move(programm),
                           QString::fromStdString(ablauf::Idee(eintrag.Text)), eintrag.Text, eintrag.Art});
        } catch (const ablauf::Textfehler&) {
        }
    }
    texte_ = std::move(neu);

    int gewaehlt = 0;
    {
        const QSignalBlocker sperre(ui->CmbVerfahren);
        ui->CmbVerfahren->clear();
        for (std::size_t i = 0; i < texte_.size(); ++i) {
            // A separator before the first example and before the first own one.
            if (i > 0 && texte_[i].Art != texte_[i - 1].Art)
                ui->CmbVerfahren->insertSeparator(ui->CmbVerfahren->count());
            if (texte_[i].Name.compare(vorher, Qt::CaseInsensitive) == 0)
                gewaehlt = ui->CmbVerfahren->count();
            ui->CmbVerfahren->addItem(texte_[i].Name, static_cast<int>(i));
        }
        ui->CmbVerfahren->setCurrentIndex(gewaehlt);
    }
    // The first filling comes before the window has anything to show.
    if (hatteListe && (Gewaehlt().Name != vorher || Gewaehlt().Quelle != vorherText))
        Verfahren_Gewaehlt();
}

bool Vorfuehrung::Verfahren_Zeigen(const QString& name)
{
    for (int i = 0; i < ui->CmbVerfahren->count(); ++i) {
        if (ui->CmbVerfahren->itemData(i).isValid()
            && ui->CmbVerfahren->itemText(i).compare(name, Qt::CaseInsensitive) == 0) {
            if (ui->CmbVerfahren->currentIndex() == i)
                Verfahren_Gewaehlt();
            else
                ui->CmbVerfahren->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

void Vorfuehrung::Bearbeiten_Geklickt()
{
    Bearbeiten();
}

QString Vorfuehrung::Gewaehlter_Name() const
{
    return Gewaehlt().Name;
}

Verfahrenseditor* Vorfuehrung::Bearbeiten(const std::optional<QString>& datei)
{
    if (!versuch_)
        return nullptr;
    if (!editor_)
        editor_ = new Verfahrenseditor(*this, *versuch_);
    if (datei) {
        if (!editor_->Datei_Oeffnen(*datei) && !editor_->isVisible())
            return editor_;
    } else if (!editor_->isVisible()) {
        // An open editor keeps its text; a closed one starts with the
        // algorithm chosen here, a copy of any that the class cannot change.
        const Lektionstext& text = Gewaehlt();
        const bool eigen = text.Art == ablauf::Herkunft::Eigen;
        editor_->Beginnen(eigen ? text.Name : text.Name + u" (geändert)"_s, Als_Text(text.Quelle), eigen);
    }
    plattform::Beiseite_Zeigen(*editor_, *this);
    return editor_;
}

void Vorfuehrung::Eigenschaften_Pruefen()
{
    eigenschaften_.clear();
    const ablauf::Aufzeichnung* a = Aufzeichnung();
    if (!a || a->Fehler()) {
        ui->LblEigenschaften->clear();
        ui->LblEigenschaften->hide();
        return;
    }
    try {
        eigenschaften_ = ablauf::Eigenschaften(a->Text(), std::vector<ablauf::Wert>(feld_.begin(), feld_.end()));
    } catch (const ablauf::Laufzeitfehler&) {
        // The record ran the same text on the same field to its end.
    }
    QStringList zeilen;
    for (const std::string& zeile : eigenschaften_)
        zeilen << QString::fromStdString(zeile);
    ui->LblEigenschaften->setText(zeilen.join(u"\n"_s));
    // Shown only with properties, under the text, so that the chart keeps
    // its place and the window its small minimum.
    ui->LblEigenschaften->setVisible(!zeilen.isEmpty());
}

} // namespace vorfuehrung
