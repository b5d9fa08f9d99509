#pragma once

#include <QRect>
#include <QString>

class QLabel;
class QWidget;

namespace fenster {

// What the window says of a sort run beyond its outputs, so that a held run
// does not look like a frozen one and a cancel is not silent: while a run is
// held, the window's title and the chart's caption say so and name the keys
// that go on, and so does the chart's tooltip; after a cancel the title says
// so until the next action. The chart itself is not drawn over.
class Laufanzeige final {
public:
    Laufanzeige(QWidget& fenster, QLabel& beschriftung, QWidget& grafik);

    void Angehalten(bool angehalten);
    void Abgebrochen();
    // A generation, run, reset or restoration begins.
    void Naechste_Aktion();

private:
    void Titel_Zeigen();

    QWidget& fenster_;
    QLabel& beschriftung_;
    QWidget& grafik_;
    // What the title, the caption and the tooltip say without a run held
    // or cancelled.
    QString titel_;
    QString beschriftungText_;
    QRect beschriftungOrt_;
    QString tipp_;
    bool angehalten_ = false;
    bool abgebrochen_ = false;
};

} // namespace fenster
