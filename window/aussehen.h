#pragma once

// How the main window looks and what a screen reader hears of it: its
// captions, glyphs and fonts, and the accessible names of its controls.

#include <QString>

#include <span>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace Ui {
class TForm1;
}

namespace fenster {

// "Ordnarium (V1.6)" and the letter-spaced heading with "(V 1 . 6)".
QString Fenstertitel();
QString Ueberschrift();
// The text of the information box.
QString Infotext();

void Glyphen_Setzen(QWidget& fenster, Ui::TForm1& ui);
// Fonts by pixel height, which a Designer file cannot express.
void Schriften_Setzen(QWidget& fenster, Ui::TForm1& ui, std::span<QPushButton* const> sortierknoepfe);
void Zugaengliche_Namen_Setzen(QWidget& fenster, Ui::TForm1& ui);
// Enables or disables a labelled edit; its caption greys along with it.
void Bearbeitbar(QLineEdit* feld, bool an);
// The name of the algorithm in "Auswahl", growing to the left of its right
// edge.
void Auswahl_Anzeigen(QLabel& auswahl, const QString& name);

} // namespace fenster
