#pragma once

#include "testfield/fuellen.h"
#include "testfield/testfeld.h"
#include "trial/versuch.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Ui {
class TForm1;
}

namespace fenster {

class Wartecursor;

// The panel "Eingabe" as a generation sees it: what it reads from the panel,
// and the boxes, edits and input dialog with which it answers the model's
// questions at their steps. Listing and drawing the new field are the
// window's; it is told through the two functions.
class Eingabetafel final : public versuch::Erzeugungsfragen {
public:
    Eingabetafel(Ui::TForm1& ui, std::function<void()> feldZeigen, std::function<void()> grafikZeichnen);
    ~Eingabetafel();
    Eingabetafel(const Eingabetafel&) = delete;
    Eingabetafel& operator=(const Eingabetafel&) = delete;

    // The mode and the texts of "Testfeld", "Anzahl", "Minimum" and "Maximum".
    versuch::Vorgabe Vorgabe() const;
    // Values read from a file or the clipboard, whose count "Anzahl" then
    // shows, or a shape of as many elements as "Anzahl" says.
    versuch::Vorgabe Werte_Vorgeben(testfeld::Neues_Feld werte);
    versuch::Vorgabe Form_Vorgeben(testfeld::Form form) const;
    // The panel's own reactions: the bounds as the mode has them, the delay
    // enabled with the steps (which it returns), the chart's caption with
    // the scaling.
    void Testfeld_Gewaehlt(testfeld::Modus modus);
    bool Zwischenschritte_Gewaehlt();
    void Skalierung_Gewaehlt();

    // "Zahlen erzeugen" in the model, answered here; true when it went through.
    bool Erzeugen(versuch::Versuch& versuch, versuch::Vorgabe vorgabe);

    void Begonnen() override;
    QString Anzahl_Korrigieren(const testfeld::Anzahlkorrektur& korrektur) override;
    std::pair<QString, QString> Grenzen_Korrigieren(const testfeld::Grenzenkorrektur& korrektur) override;
    std::optional<QString> Wert_Erfragen(std::int32_t nummer, std::int32_t anzahl) override;
    void Eingabe_Abgebrochen(const QString& meldung) override;
    void Feld_Erzeugt() override;
    bool Skaliert() override;
    void Grafik_Aus(const QString& meldung) override;
    void Skalierung_Einschalten(const QString& meldung) override;
    void Grafik_Zeichnen() override;

private:
    Ui::TForm1& ui_;
    std::function<void()> feldZeigen_;
    std::function<void()> grafikZeichnen_;
    // A generation without steps works flat out while the window still
    // answers; the busy cursor says both until the field is listed.
    std::unique_ptr<Wartecursor> warten_;
};

} // namespace fenster
