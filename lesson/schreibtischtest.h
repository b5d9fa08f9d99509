#pragma once

#include "sorting/schreibtisch.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

namespace Ui {
class Schreibtischtest;
}

class QLabel;
class QLineEdit;
class QTableWidgetItem;

namespace vorfuehrung {

// The Schreibtischtest: the student writes the field after every step report
// into a table, row by row, and "Prüfen" names the first mistake; at the end
// it asks the counts. While it runs, the lesson window keeps the answer off
// the screen; the window says when the test ends.
class Schreibtischtest final : public QWidget {
    Q_OBJECT

public:
    explicit Schreibtischtest(QWidget* parent = nullptr);
    ~Schreibtischtest() override;

    // Begins a test on the run of a finished record, or names why a hand
    // trace does not fit it.
    void Beginnen(const ablauf::Aufzeichnung& aufzeichnung, const QString& verfahren);
    // True from Beginnen until the solution is shown, both counts are
    // settled or the window is closed.
    bool Laeuft() const { return laeuft_; }

Q_SIGNALS:
    void Beendet();

protected:
    bool eventFilter(QObject* objekt, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    enum class Marke : std::uint8_t { Keine, Richtig, Falsch, Loesung };

    template <typename Handler>
    void Abgesichert(Handler&& handler);
    void Beenden();
    void Tabelle_Fuellen();
    std::vector<sortierung::Schreibtisch::Eingabe> Eingaben() const;
    void Pruefen();
    void Loesung_Zeigen();
    void Zaehlen(sortierung::Zaehlfrage frage);
    void Zeile_Markieren(int zeile, Marke marke);
    void Zelle_Markieren(QTableWidgetItem& zelle, Marke marke);
    void Zelle_Geaendert(QTableWidgetItem* zelle);
    // Moves to the next open cell, or out of the table past the last one.
    void Weiter(bool vor);
    // Takes the clipboard's numbers into the open cells from the current
    // one on; false when it holds one number or none, which an edit takes
    // itself.
    bool Einfuegen(bool auchEinzeln);
    void Melden(QLabel& label, const QString& text);
    QLineEdit& Antwortfeld(sortierung::Zaehlfrage frage) const;
    QLabel& Rueckmeldung(sortierung::Zaehlfrage frage) const;

    std::unique_ptr<Ui::Schreibtischtest> ui;
    std::optional<sortierung::Schreibtisch> test_;
    bool laeuft_ = false;
    // While the window writes cells itself, no change is the student's.
    bool fuellend_ = false;
    // The count questions settled so far.
    bool erledigt_[2] = {false, false};
};

} // namespace vorfuehrung
