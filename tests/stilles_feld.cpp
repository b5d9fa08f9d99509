/*
 * Turns a list of numbers into a trial's field by handing them over as ready values, with a stub
 * answering the generation's questions.
 */
#include "tests/stilles_feld.h"

#include "testfield/felddatei.h"
#include "trial/versuch.h"

#include <utility>

namespace {

// The answers of a window that asks nothing: the values come as read.
struct Stumm final : versuch::Erzeugungsfragen {
    void Begonnen() override {}
    QString Anzahl_Korrigieren(const testfeld::Anzahlkorrektur& k) override { return k.Anzahl; }
    std::pair<QString, QString> Grenzen_Korrigieren(const testfeld::Grenzenkorrektur& k) override
    {
        return {k.Minimum, k.Maximum};
    }
    std::optional<QString> Wert_Erfragen(std::int32_t, std::int32_t) override { return std::nullopt; }
    void Eingabe_Abgebrochen(const QString&) override {}
    void Feld_Erzeugt() override {}
    // For values above 440, false leads to a Skalierung_Einschalten call, which does nothing here.
    bool Skaliert() override { return false; }
    void Grafik_Aus(const QString&) override {}
    void Skalierung_Einschalten(const QString&) override {}
    void Grafik_Zeichnen() override {}
};

} // namespace

bool Stilles_Feld(versuch::Versuch& versuch, const std::vector<std::int32_t>& werte)
{
    versuch.Zuruecksetzen();
    Stumm fragen;
    versuch::Vorgabe vorgabe;
    // The count travels as text, so {3, 1, 2} gives "3".
    vorgabe.Anzahl = QString::number(werte.size());
    vorgabe.Werte = testfeld::Feld_Vorbereiten(werte);
    // A reset, cancel or close during generation reaches the caller as a Laufende exception, not
    // as false.
    return versuch.Erzeugen(std::move(vorgabe), fragen);
}
