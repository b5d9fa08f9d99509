#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QAbstractItemView;
class QCheckBox;

namespace darstellung {
class Bildflaeche;
class ZeilenListe;
} // namespace darstellung

namespace versuch {
class Versuch;
}

namespace fenster {

// The review of the listed steps: while no run is in progress, the chart
// draws the state of the step line the user has made current, named by the
// algorithm that listed it, and shows the field again once no line is
// selected.
class Rueckblick final {
public:
    using Grenze = std::function<void(const std::function<void()>& handler)>;
    // zeichnen draws the field itself; grenze is the window's error boundary.
    Rueckblick(versuch::Versuch& versuch, QAbstractItemView& liste, darstellung::ZeilenListe& zeilen,
               darstellung::Bildflaeche& grafik, QCheckBox& skalierung, Grenze grenze, std::function<void()> zeichnen);
    ~Rueckblick();
    Rueckblick(const Rueckblick&) = delete;
    Rueckblick& operator=(const Rueckblick&) = delete;

    // A generation, reset or restoration: no line shown, no run named.
    void Vergessen();
    // A run starts from the field, whatever step the chart showed; the lines
    // from here on are its own.
    void Lauf_Beginnt();
    void Sortiert(const QString& algorithmus);
    // The line is no longer current, without drawing the field anew.
    void Auswahl_Aufheben();

private:
    void Zeigen();
    void Beenden();

    versuch::Versuch& versuch_;
    QAbstractItemView& liste_;
    darstellung::ZeilenListe& zeilen_;
    darstellung::Bildflaeche& grafik_;
    QCheckBox& skalierung_;
    Grenze grenze_;
    std::function<void()> zeichnen_;
    // The step line whose state the chart shows, or -1 while it shows the
    // field.
    int zeile_ = -1;
    // The algorithm of the run that has ended, and the first step line it
    // listed; empty and unused before a run.
    QString sortiertMit_;
    int laufErsteZeile_ = 0;
    // The list may outlive this object while the window goes.
    QMetaObject::Connection aktuell_;
    QMetaObject::Connection ausgewaehlt_;
};

} // namespace fenster
