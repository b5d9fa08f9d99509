#pragma once

// The further windows of the program, beside the main window: the
// measurement series (Ctrl+M), the lesson window (F5), which watches the
// trial, and the help (F1, from any of the program's windows). Each opens
// once and comes to the front when asked again.

#include <QPointer>
#include <QString>

#include <memory>

class QAction;
class QWidget;

namespace messreihe {
class MessreiheDialog;
}
namespace versuch {
class Versuch;
}
namespace vorfuehrung {
class Vorfuehrung;
}

namespace fenster {

class Hilfefenster;

class Beifenster final {
public:
    // The trial outlives this object, which the window holds before it.
    Beifenster(QWidget& haupt, versuch::Versuch& versuch);
    ~Beifenster();
    Beifenster(const Beifenster&) = delete;
    Beifenster& operator=(const Beifenster&) = delete;

    QAction& Messreihe() const { return *messreiheAktion_; }
    QAction& Vorfuehrung() const { return *vorfuehrungAktion_; }
    QAction& Hilfe() const { return *hilfeAktion_; }

    // Opens the lesson window and its editor with the algorithm of that
    // file, without running it.
    void Ablauf_Oeffnen(const QString& pfad);
    // Asks about an own algorithm's unsaved changes: true where the program
    // may close.
    bool Schliessen_Erlaubt();

private:
    void Messreihe_Oeffnen();
    void Vorfuehrung_Oeffnen();
    void Hilfe_Oeffnen();

    QWidget& haupt_;
    versuch::Versuch& versuch_;
    QAction* messreiheAktion_;
    QAction* vorfuehrungAktion_;
    QAction* hilfeAktion_;
    // The series and the help are the window's children; the lesson window
    // watches the trial and so goes with this object, before the trial.
    QPointer<messreihe::MessreiheDialog> messreihe_;
    QPointer<Hilfefenster> hilfe_;
    std::unique_ptr<vorfuehrung::Vorfuehrung> vorfuehrung_;
};

} // namespace fenster
