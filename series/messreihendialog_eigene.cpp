// The class's own algorithms in the series' dialog: a check box for each,
// after the six and the shipped examples, kept in step with the trial's list
// while the dialog is open.

#include "ablauf/ablauf.h"
#include "ablauf/verfahrensliste.h"
#include "platform/text.h"
#include "series/messreihendialog.h"
#include "trial/versuch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;
using plattform::Text;

namespace messreihe {

namespace {

constexpr auto Interpretiert_Tipp = u"Läuft im Interpreter der Notation: nur gezählt, die Zeiten sind die des "
                                    u"Interpreters";

// A check box shows "&" as written, not as the mark of an Alt key.
QString Ohne_Kuerzel(QString text)
{
    return text.replace(u'&', u"&&"_s);
}

} // namespace

void MessreiheDialog::Verfahren_Geaendert()
{
    if (versuch_)
        Eigene_Zeigen(versuch_->Verfahren());
}

MessreiheDialog::Eigenes MessreiheDialog::Eigenes_Anlegen(const std::string& name, const std::string& text,
                                                          std::size_t nummer, const std::vector<Eigenes>& bisher)
{
    Eigenes e{name, text, std::nullopt, {}, nullptr, nullptr, nullptr};
    // The same text under the same name stays the same algorithm, so that the
    // rows of the last series still meet their guess in the table "Wachstum".
    const auto gleich = std::ranges::find_if(bisher, [&](const Eigenes& alt) {
        return alt.name == name && alt.text == text && alt.verfahren
            && alt.verfahren->Stelle() == std::size(sortierung::Algorithmen) + nummer;
    });
    if (gleich != bisher.end()) {
        e.verfahren = gleich->verfahren;
    } else {
        try {
            e.verfahren.emplace(name, ablauf::Uebersetzen(text), nummer);
        } catch (const ablauf::Textfehler& f) {
            e.fehler = u"Der Text von „"_s + Text(name) + u"“ hat einen Fehler in Zeile "_s + QString::number(f.Zeile())
                + u", Spalte "_s + QString::number(f.Spalte()) + u": "_s + Text(f.Meldung());
        }
    }
    return e;
}

void MessreiheDialog::Eigene_Zeigen(const ablauf::Verfahrensliste& liste)
{
    std::vector<Eigenes> bisher = std::move(eigene_);
    eigene_.clear();
    // What the user set for a name that remains, replaced or not.
    struct Wahl {
        std::string name;
        bool angekreuzt;
        int vermutung;
    };
    std::vector<Wahl> wahlen;
    for (const Eigenes& e : bisher)
        wahlen.push_back({e.name, e.box->isChecked(), e.vermutung ? e.vermutung->currentIndex() : 0});
    // The focus stays on the row of its name; where that goes, on the row
    // that takes its place, else before the own algorithms.
    std::optional<std::size_t> fokusZeile;
    std::string fokusName;
    bool fokusAufVermutung = false;
    for (std::size_t i = 0; i < bisher.size(); ++i)
        if (QWidget* f = focusWidget(); f && bisher[i].zeile->isAncestorOf(f)) {
            fokusZeile = i;
            fokusName = bisher[i].name;
            fokusAufVermutung = f == bisher[i].vermutung;
        }
    for (const Eigenes& e : bisher) {
        if (e.vermutung)
            std::erase_if(vermutungen_, [&](const auto& v) { return v.second == e.vermutung; });
        delete e.zeile;
    }

    // As wide as the widest of the built-in names; a longer name is cut
    // short with an ellipsis and stands whole in the tooltip.
    int breite = 0;
    for (const auto& [a, box] : algorithmen_)
        breite = std::max(breite, box->fontMetrics().horizontalAdvance(box->text()));

    QWidget* vorher = vorEigenen_;
    std::size_t nummer = Beispielverfahren().size();
    std::size_t eigene = 0;
    for (const ablauf::Listeneintrag& eintrag : liste.Eintraege()) {
        if (eintrag.Art != ablauf::Herkunft::Eigen)
            continue;
        ++eigene;
        Eigenes e = Eigenes_Anlegen(eintrag.Name, eintrag.Text, nummer++, bisher);
        const QString name = Text(e.name);
        const QString kennung = u"Eigenes"_s + QString::number(eigene);
        e.zeile = new QWidget(eigeneFlaeche_);
        e.box = new QCheckBox(e.zeile);
        e.box->setObjectName(u"ChkReihe"_s + kennung);
        const QString gezeigt = e.box->fontMetrics().elidedText(name, Qt::ElideRight, breite);
        e.box->setText(Ohne_Kuerzel(gezeigt));
        e.box->setAccessibleName(name);
        QString tipp = gezeigt == name ? QString() : name + u'\n';
        if (e.verfahren) {
            tipp += QString::fromUtf16(Interpretiert_Tipp);
            e.zeile->setLayout(Algorithmuszeile(*e.verfahren, e.box, e.zeile, kennung));
            e.vermutung = vermutungen_.back().second;
        } else {
            tipp += e.fehler;
            e.box->setAccessibleDescription(e.fehler);
            auto* zeile = new QHBoxLayout(e.zeile);
            zeile->addWidget(e.box);
            zeile->addStretch(1);
        }
        e.box->setToolTip(tipp);
        e.zeile->layout()->setContentsMargins(0, 0, 0, 0);
        const auto wahl =
            std::ranges::find_if(wahlen, [&](const Wahl& w) { return ablauf::Gleicher_Name(w.name, e.name); });
        if (wahl != wahlen.end()) {
            e.box->setChecked(wahl->angekreuzt);
            if (e.vermutung)
                e.vermutung->setCurrentIndex(wahl->vermutung);
        }
        e.box->setEnabled(!laeuft_);
        eigeneFlaeche_->layout()->addWidget(e.zeile);
        // The layout would show it only once the events have been handled.
        e.zeile->show();
        // Tab reaches them where they stand, not after the dialog's buttons.
        QWidget::setTabOrder(vorher, e.box);
        vorher = e.box;
        if (e.vermutung) {
            QWidget::setTabOrder(vorher, e.vermutung);
            vorher = e.vermutung;
        }
        eigene_.push_back(std::move(e));
    }
    eigeneFlaeche_->setVisible(!eigene_.empty());
    Theorie_Sperren(laeuft_);
    if (fokusZeile) {
        auto ziel =
            std::ranges::find_if(eigene_, [&](const Eigenes& e) { return ablauf::Gleicher_Name(e.name, fokusName); });
        if (ziel == eigene_.end() && *fokusZeile < eigene_.size())
            ziel = eigene_.begin() + static_cast<std::ptrdiff_t>(*fokusZeile);
        if (ziel == eigene_.end())
            vorEigenen_->setFocus(Qt::OtherFocusReason);
        else if (fokusAufVermutung && ziel->vermutung)
            ziel->vermutung->setFocus(Qt::OtherFocusReason);
        else
            ziel->box->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace messreihe
