#pragma once

// What the window offers for prepared examples, beside its controls rather
// than among them: loading and saving a field, pasting a list and the
// prepared shapes, in the context menus of "Testfeld" and "Originale Liste",
// by keys, and a file dropped on the window. Loading, pasting and the shapes
// reset the trial and then generate as typing the same values under "Eigene
// Eingabe" would; a bad file or text leaves everything as it was.

#include "testfield/fuellen.h"
#include "trial/ansichtsliste.h"

#include <QObject>

#include <filesystem>
#include <functional>
#include <vector>

class QAction;
class QLineEdit;
class QMenu;
class QWidget;

namespace darstellung {
class ZeilenListe;
}
namespace versuch {
class Versuch;
}

namespace fenster {

class Eingabetafel;

class Feldaktionen final : public QObject, private versuch::Ansicht {
public:
    // Where the actions are offered: the context menus of the group and of
    // the list, and the number fields, which keep Ctrl+Shift+V for their key
    // filter.
    struct Orte {
        QWidget* testfeld;
        QWidget* liste;
        std::vector<QLineEdit*> zahlfelder;
        // The step listing, whose room a field read is checked against
        // before the trial lets go of its own.
        darstellung::ZeilenListe* schritte;
    };
    Feldaktionen(QWidget& fenster, versuch::Versuch& versuch, Eingabetafel& eingabe, const Orte& orte);
    ~Feldaktionen() override;
    Feldaktionen(const Feldaktionen&) = delete;
    Feldaktionen& operator=(const Feldaktionen&) = delete;

    void Laden(const std::filesystem::path& pfad);
    void Laden_Waehlen();
    void Speichern();
    void Einfuegen();
    void Vorlage_Erzeugen(testfeld::Form form);

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void Zustand_Geaendert(versuch::Zustand von, versuch::Zustand nach) override;
    // Enabled while the table lets a field be read; saving only while it
    // lets one be saved.
    void Aktualisieren();
    bool Frei() const;
    using Werteleser = std::function<std::vector<std::int32_t>(const std::function<void(double anteil)>& weiter)>;
    void Uebernehmen(const QString& name, const Werteleser& lesen);
    void Grenze(const std::function<void()>& handler);

    QWidget& fenster_;
    versuch::Versuch& versuch_;
    Eingabetafel& eingabe_;
    darstellung::ZeilenListe& schritte_;
    QAction* laden_ = nullptr;
    QAction* speichern_ = nullptr;
    QAction* einfuegen_ = nullptr;
    QAction* vorlage_ = nullptr;
    QMenu* vorlagen_ = nullptr;
    versuch::Anmeldung anmeldung_;
};

} // namespace fenster
