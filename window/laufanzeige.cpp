/*
 * Switches title, caption and tooltip to the wording of a held run and back, and marks a cancel in
 * the title. The plain texts are saved before the change, and Titel_Zeigen rebuilds the title from
 * titel_ and the two flags.
 */
#include "window/laufanzeige.h"

#include <QLabel>
#include <QWidget>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace fenster {

Laufanzeige::Laufanzeige(QWidget& fenster, QLabel& beschriftung, QWidget& grafik)
    : fenster_(fenster)
    , beschriftung_(beschriftung)
    , grafik_(grafik)
{
}

void Laufanzeige::Angehalten(bool angehalten)
{
    // A repeated hold would save the extended caption as the plain one.
    if (angehalten == angehalten_)
        return;
    if (angehalten) {
        // After a cancel the window's title carries a suffix, while titel_ still holds the plain
        // one.
        if (!abgebrochen_)
            titel_ = fenster_.windowTitle();
        beschriftungText_ = beschriftung_.text();
        beschriftungOrt_ = beschriftung_.geometry();
        tipp_ = grafik_.toolTip();
        beschriftung_.setText(beschriftungText_ + u" – angehalten (F8, F10)"_s);
        // The caption grows to the right up to its group's frame, and beyond
        // that to the left, over the gap beside the chart.
        const int rechts = beschriftung_.parentWidget()->width() - 2;
        const int breite = std::max(beschriftung_.sizeHint().width(), beschriftungOrt_.width());
        // With the caption at x 300, rechts 598 and breite 320, links becomes 278.
        const int links = std::min(beschriftungOrt_.x(), rechts - breite);
        beschriftung_.setGeometry(links, beschriftungOrt_.y(), breite, beschriftungOrt_.height());
        grafik_.setToolTip(u"F8 setzt fort, F10 nächster Schritt"_s);
    } else {
        beschriftung_.setText(beschriftungText_);
        beschriftung_.setGeometry(beschriftungOrt_);
        grafik_.setToolTip(tipp_);
    }
    angehalten_ = angehalten;
    Titel_Zeigen();
}

void Laufanzeige::Abgebrochen()
{
    if (!abgebrochen_ && !angehalten_)
        titel_ = fenster_.windowTitle();
    abgebrochen_ = true;
    Titel_Zeigen();
}

void Laufanzeige::Naechste_Aktion()
{
    // Without a cancel titel_ may be empty or outdated, and showing it would overwrite the
    // window's title.
    if (!abgebrochen_)
        return;
    abgebrochen_ = false;
    Titel_Zeigen();
}

void Laufanzeige::Titel_Zeigen()
{
    if (angehalten_)
        fenster_.setWindowTitle(titel_ + u" – angehalten"_s);
    else if (abgebrochen_)
        fenster_.setWindowTitle(titel_ + u" – abgebrochen"_s);
    else
        fenster_.setWindowTitle(titel_);
}

} // namespace fenster
