/*
 * Turns the state of the input panel into a Vorgabe and answers the trial's questions while it
 * generates a field from it. Erzeugen passes this object to the trial, which calls back through
 * the overridden methods; these show boxes, write corrected texts into the edits and return what
 * the trial goes on with. The busy cursor in warten_ spans these calls: Begonnen sets it,
 * Feld_Erzeugt lifts it, and Erzeugen clears it at the latest on its way out.
 */
#include "window/eingabetafel.h"

#include "ui_tform1.h"

#include "platform/dialoge.h"
#include "platform/zahlen.h"
#include "testfield/testfeld.h"
#include "window/aussehen.h"
#include "window/tastatur.h"

#include <QApplication>
#include <QScopeGuard>

using namespace Qt::StringLiterals;
using plattform::Meldungsart;
using plattform::MessageDlg;

namespace fenster {

Eingabetafel::Eingabetafel(Ui::TForm1& ui, std::function<void()> feldZeigen, std::function<void()> grafikZeichnen)
    : ui_(ui)
    , feldZeigen_(std::move(feldZeigen))
    , grafikZeichnen_(std::move(grafikZeichnen))
{
}

// Defined here, where Wartecursor is a complete type, as the unique_ptr needs to delete it.
Eingabetafel::~Eingabetafel() = default;

versuch::Vorgabe Eingabetafel::Vorgabe() const
{
    versuch::Vorgabe vorgabe;
    const QRadioButton* const modi[] = {ui_.RadGrpTestfeld0, ui_.RadGrpTestfeld1, ui_.RadGrpTestfeld2,
                                        ui_.RadGrpTestfeld3};
    // The index becomes the mode, so the buttons above must stand in the order of the Modus
    // values: with RadGrpTestfeld2 checked, i is 2 and the mode is the one of value 2. With none
    // checked, the mode keeps its default.
    for (std::size_t i = 0; i < std::size(modi); ++i)
        if (modi[i]->isChecked())
            vorgabe.Modus = static_cast<testfeld::Modus>(i);
    vorgabe.Anzahl = ui_.LblEdtAnzahl->text();
    vorgabe.Minimum = ui_.LblEdtMinimum->text();
    vorgabe.Maximum = ui_.LblEdtMaximum->text();
    return vorgabe;
}

versuch::Vorgabe Eingabetafel::Werte_Vorgeben(testfeld::Neues_Feld werte)
{
    ui_.LblEdtAnzahl->setText(plattform::IntToStr(static_cast<std::int64_t>(werte.werte.size())));
    // Read only after the edit has its new text, so that the count in the Vorgabe matches the
    // values: 250 values give "250" in both. The size is also taken before the values are moved
    // away below.
    versuch::Vorgabe vorgabe = Vorgabe();
    vorgabe.Werte = std::move(werte);
    return vorgabe;
}

versuch::Vorgabe Eingabetafel::Form_Vorgeben(testfeld::Form form) const
{
    versuch::Vorgabe vorgabe = Vorgabe();
    vorgabe.Form = form;
    return vorgabe;
}

void Eingabetafel::Testfeld_Gewaehlt(testfeld::Modus modus)
{
    struct Grenzen {
        bool bearbeitbar;
        QString minimum;
        QString maximum;
    };
    const auto grenzen = [modus]() -> Grenzen {
        switch (modus) {
        case testfeld::Modus::Zufaellig:
            return {true, plattform::IntToStr(testfeld::Standardminimum),
                    plattform::IntToStr(testfeld::Standardmaximum)};
        case testfeld::Modus::EigeneEingabe:
            return {false, u"variabel"_s, u"variabel"_s};
        case testfeld::Modus::Aufsteigend:
        case testfeld::Modus::Absteigend:
            break;
        }
        // Shared by the ascending and the descending mode, which leave the switch by break.
        return {false, u"1"_s, u"s. Anzahl"_s};
    }();
    Bearbeitbar(ui_.LblEdtMinimum, grenzen.bearbeitbar);
    Bearbeitbar(ui_.LblEdtMaximum, grenzen.bearbeitbar);
    // In the modes without editable bounds these are words, not numbers, and Vorgabe() hands them
    // on as Minimum and Maximum all the same.
    ui_.LblEdtMinimum->setText(grenzen.minimum);
    ui_.LblEdtMaximum->setText(grenzen.maximum);
}

bool Eingabetafel::Zwischenschritte_Gewaehlt()
{
    const bool an = ui_.ChkBoxZwischenschritte->isChecked();
    Bearbeitbar(ui_.LblEdtVerzoegerung, an);
    // Bearbeitbar reaches only labels whose buddy is the edit, so the unit beside it is switched
    // separately.
    ui_.LblMillisekunden->setEnabled(an);
    return an;
}

void Eingabetafel::Skalierung_Gewaehlt()
{
    ui_.LblGrafischeDarstellung->setText(ui_.ChkBoxSkalierung->isChecked()
                                             ? u"Grafische Darstellung des Feldes (skaliert)"_s
                                             : u"Grafische Darstellung des Feldes"_s);
}

bool Eingabetafel::Erzeugen(versuch::Versuch& versuch, versuch::Vorgabe vorgabe)
{
    // Also runs when the generation fails or throws before Feld_Erzeugt, so the busy cursor cannot
    // outlast the call. After a normal end the pointer is already empty and the reset does
    // nothing.
    const auto ende = qScopeGuard([this] { warten_.reset(); });
    return versuch.Erzeugen(std::move(vorgabe), *this);
}

void Eingabetafel::Begonnen()
{
    // The boxes and the input dialog lift the cursor while they wait.
    warten_.reset();
    // Assigning over a live cursor would construct the new one before destroying the old; with the
    // reset above there is at most one at a time.
    if (!ui_.ChkBoxZwischenschritte->isChecked())
        warten_ = std::make_unique<Wartecursor>();
}

QString Eingabetafel::Anzahl_Korrigieren(const testfeld::Anzahlkorrektur& korrektur)
{
    MessageDlg(korrektur.Meldung, Meldungsart::Fehler);
    ui_.LblEdtAnzahl->setText(korrektur.Anzahl);
    // The trial goes on with the text the edit really holds, so panel and model cannot differ.
    return ui_.LblEdtAnzahl->text();
}

std::pair<QString, QString> Eingabetafel::Grenzen_Korrigieren(const testfeld::Grenzenkorrektur& korrektur)
{
    MessageDlg(korrektur.Meldung, Meldungsart::Fehler);
    ui_.LblEdtMinimum->setText(korrektur.Minimum);
    ui_.LblEdtMaximum->setText(korrektur.Maximum);
    return {ui_.LblEdtMinimum->text(), ui_.LblEdtMaximum->text()};
}

std::optional<QString> Eingabetafel::Wert_Erfragen(std::int32_t nummer, std::int32_t anzahl)
{
    QString wert = u"0"_s;
    // A cancelled dialog gives no value at all, which the caller can tell apart from any text
    // entered, even an empty one. The text goes back unparsed.
    if (!plattform::InputQuery(u"Zahleingabe"_s, testfeld::Eingabeaufforderung(nummer, anzahl), wert))
        return std::nullopt;
    return wert;
}

void Eingabetafel::Eingabe_Abgebrochen(const QString& meldung)
{
    MessageDlg(meldung, Meldungsart::Warnung);
}

void Eingabetafel::Feld_Erzeugt()
{
    feldZeigen_();
    warten_.reset();
}

bool Eingabetafel::Skaliert()
{
    return ui_.ChkBoxSkalierung->isChecked();
}

void Eingabetafel::Grafik_Aus(const QString& meldung)
{
    MessageDlg(meldung, Meldungsart::Warnung);
}

void Eingabetafel::Skalierung_Einschalten(const QString& meldung)
{
    ui_.ChkBoxSkalierung->setChecked(true);
    // Set directly, because setChecked emits toggled but not clicked. Both changes precede the
    // message, so the panel already shows the new scaling while the box is open.
    ui_.LblGrafischeDarstellung->setText(u"Grafische Darstellung des Feldes (skaliert)"_s);
    MessageDlg(meldung, Meldungsart::Warnung);
}

void Eingabetafel::Grafik_Zeichnen()
{
    grafikZeichnen_();
}

} // namespace fenster
