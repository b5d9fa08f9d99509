#pragma once

#include "arbeitsblatt/blaetter.h"

#include <QDialog>

#include <memory>
#include <optional>
#include <string_view>

namespace Ui {
class Arbeitsblattdialog;
}

namespace arbeitsblatt {

// "Arbeitsblätter": the choices of a set of worksheets, and the set written
// as a PDF or sent to a printer. Every choice is checked as it changes, so
// the dialog says at once what a set would hold or why it is refused.
class Arbeitsblattdialog final : public QDialog {
    Q_OBJECT

public:
    explicit Arbeitsblattdialog(QWidget* parent = nullptr);
    ~Arbeitsblattdialog() override;

    // Chooses the algorithm by name, as the lesson window has it.
    void Verfahren_Waehlen(std::string_view name);
    // The choices as they stand; nothing while the start value is no number.
    std::optional<Einstellungen> Gewaehlt() const;

    // Writes the sheets, and the key after them or beside them, to the path;
    // false when it was refused or failed, which a box then says.
    bool Speichern_Unter(const QString& pfad);

private:
    void Pruefen();
    void Neuer_Startwert();
    void Speichern();
    void Drucken();
    // The set for the choices, or the reason for none as an error.
    Satz Erstellt() const;

    std::unique_ptr<Ui::Arbeitsblattdialog> ui;
};

} // namespace arbeitsblatt
