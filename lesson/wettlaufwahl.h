#pragma once

#include "ablauf/verfahrensliste.h"

#include <QString>

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QGridLayout;
class QWidget;

namespace vorfuehrung {

// The name a race's controls for this entry carry after their kind: the
// six by their names ("MinSort"), a shipped example by its file's name
// ("BubbleSort_mit_fruehem_Ende"), an own algorithm by its number among the
// own ones in the order they came ("Eigenes1").
QString Wahlkennung(const ablauf::Verfahrensliste& liste, std::size_t eintrag);

// The race's choice of algorithms: a check box for each entry of the list,
// the six as the layout has them, the examples and own ones in a grid
// below. A tick stays with its algorithm's name while the list changes.
class Wettlaufwahl final {
public:
    struct Wahl {
        QCheckBox* Box;
        QString Kennung;
        std::string Name;
        std::string Text;
    };

    // neu hears of every box made here, so the window can listen to it.
    Wettlaufwahl(QWidget& fenster, QGridLayout& weitere, std::function<void(QCheckBox&)> neu);

    // Boxes for the list as it is now; true where what is ticked changed,
    // in name or in text.
    bool Abgleichen(const ablauf::Verfahrensliste& liste);
    const std::vector<Wahl>& Alle() const { return wahl_; }
    std::vector<const Wahl*> Gewaehlt() const;
    void Freigeben(bool frei);

private:
    QWidget& fenster_;
    QGridLayout& weitere_;
    std::function<void(QCheckBox&)> neu_;
    std::vector<Wahl> wahl_;
};

} // namespace vorfuehrung
