#pragma once

// What the window offers for prepared examples, beside its controls rather
// than among them: loading and saving a field, pasting a list and the
// prepared shapes, in the context menus of "Testfeld" and "Originale Liste",
// by keys, and a file dropped on the window.

#include "trial/ansichtsliste.h"

#include <QObject>

class QAction;
class QMenu;
class TForm1;

namespace fenster {

class Feldaktionen final : public QObject, private versuch::Ansicht {
public:
    explicit Feldaktionen(TForm1& fenster);
    ~Feldaktionen() override;

    // Enabled while no run is in progress; saving only while there is a field.
    void Aktualisieren();
    // Reading or saving a file, which the trial's state does not show.
    void Seitenlauf_Setzen(bool laeuft);

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void Zustand_Geaendert(versuch::Zustand von, versuch::Zustand nach) override;
    bool Frei() const;

    TForm1& fenster_;
    bool seitenlauf_ = false;
    versuch::Anmeldung anmeldung_;
    QAction* laden_ = nullptr;
    QAction* speichern_ = nullptr;
    QAction* einfuegen_ = nullptr;
    QAction* vorlage_ = nullptr;
    QMenu* vorlagen_ = nullptr;
};

} // namespace fenster
