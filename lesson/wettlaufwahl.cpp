/*
 * Keeps one check box per entry of the algorithm list and reports which are ticked. Abgleichen is
 * the centre: it matches the list against the boxes it already holds, reuses or creates boxes,
 * deletes the leftovers and lays out the rest again. Wahlkennung supplies the suffix of the object
 * names, by which boxes already in the window are found. Gewaehlt reads the ticks straight from
 * the boxes, so no second copy of that state can drift.
 */
#include "lesson/wettlaufwahl.h"

#include "ablauf/beispiele.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QWidget>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace vorfuehrung {

namespace {

// Examples and own algorithms stand this many to a row.
constexpr int Spalten = 4;

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

QString Wahlkennung(const ablauf::Verfahrensliste& liste, std::size_t eintrag)
{
    const auto& e = liste.Eintraege()[eintrag];
    switch (e.Art) {
    case ablauf::Herkunft::Eingebaut:
        return Text(e.Name);
    case ablauf::Herkunft::Beispiel:
        if (const ablauf::Beispiel* b = ablauf::Beispiel_Namens(e.Name)) {
            std::string_view datei = b->Datei;
            if (datei.ends_with(".ablauf"))
                datei.remove_suffix(std::string_view(".ablauf").size());
            return QString::fromUtf8(datei.data(), static_cast<qsizetype>(datei.size()));
        }
        break;
    case ablauf::Herkunft::Eigen:
        break;
    }
    // Counts the own entries before this one, so with two of them earlier in the list the result
    // is "Eigenes3".
    const auto eigene = std::count_if(liste.Eintraege().begin(), liste.Eintraege().begin() + static_cast<long>(eintrag),
                                      [](const auto& vorher) { return vorher.Art == ablauf::Herkunft::Eigen; });
    return u"Eigenes"_s + QString::number(eigene + 1);
}

Wettlaufwahl::Wettlaufwahl(QWidget& fenster, QGridLayout& weitere, std::function<void(QCheckBox&)> neu)
    : fenster_(fenster)
    , weitere_(weitere)
    , neu_(std::move(neu))
{
}

bool Wettlaufwahl::Abgleichen(const ablauf::Verfahrensliste& liste)
{
    // Copies the strings, since pointers from Gewaehlt would dangle once wahl_ is replaced below.
    const auto gewaehlt = [this] {
        std::vector<std::pair<std::string, std::string>> paare;
        for (const Wahl* w : Gewaehlt())
            paare.emplace_back(w->Name, w->Text);
        return paare;
    };
    const auto vorher = gewaehlt();

    std::vector<Wahl> neu;
    for (std::size_t i = 0; i < liste.Eintraege().size(); ++i) {
        const auto& e = liste.Eintraege()[i];
        const QString kennung = Wahlkennung(liste, i);
        const auto alt = std::find_if(wahl_.begin(), wahl_.end(),
                                      [&](const Wahl& w) { return w.Box && ablauf::Gleicher_Name(w.Name, e.Name); });
        // Taking the box out of the old entry keeps it from being matched twice and from being
        // deleted with the leftovers.
        QCheckBox* box = alt != wahl_.end() ? std::exchange(alt->Box, nullptr) : nullptr;
        if (!box) {
            // The six stand in the layout already.
            if (e.Art == ablauf::Herkunft::Eingebaut)
                box = fenster_.findChild<QCheckBox*>(u"Chk"_s + kennung);
            if (!box)
                box = new QCheckBox(&fenster_);
            // Runs once per box, also for one found in the layout; a reused box is not passed
            // again.
            neu_(*box);
        }
        // An own algorithm's number moves up when one before it closes.
        box->setObjectName(u"Chk"_s + kennung);
        // An own name is text, not a key: "Rot & Blau" keeps its "&".
        box->setText(Text(e.Name).replace(u'&', u"&&"_s));
        neu.push_back({box, kennung, e.Name, e.Text});
    }
    for (Wahl& w : wahl_)
        delete w.Box;
    wahl_ = std::move(neu);

    int weitere = 0;
    QWidget* davor = nullptr;
    for (const Wahl& w : wahl_) {
        if (davor)
            QWidget::setTabOrder(davor, w.Box);
        davor = w.Box;
    }
    for (const Wahl& w : wahl_) {
        const auto* e = liste.Finden(w.Name);
        if (e && e->Art == ablauf::Herkunft::Eingebaut)
            continue;
        // Boxes close up after a removal: the sixth one, with weitere at 5, goes to row 1, column
        // 1.
        weitere_.removeWidget(w.Box);
        weitere_.addWidget(w.Box, weitere / Spalten, weitere % Spalten);
        ++weitere;
    }
    // The pairs are compared in list order, so ticked entries that swap places count as a change
    // too.
    return gewaehlt() != vorher;
}

// The pointers lead into wahl_ and hold until the next Abgleichen.
std::vector<const Wettlaufwahl::Wahl*> Wettlaufwahl::Gewaehlt() const
{
    std::vector<const Wahl*> gewaehlt;
    for (const Wahl& w : wahl_)
        if (w.Box && w.Box->isChecked())
            gewaehlt.push_back(&w);
    return gewaehlt;
}

// Reaches just the present boxes; ticks stay and still count in Gewaehlt while disabled.
void Wettlaufwahl::Freigeben(bool frei)
{
    for (const Wahl& w : wahl_)
        w.Box->setEnabled(frei);
}

} // namespace vorfuehrung
