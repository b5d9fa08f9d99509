#include "window/fehlergrenze.h"

#include "platform/dialoge.h"
#include "trial/laufsteuerung.h"
#include "trial/versuch.h"

#include <QWidget>

namespace fenster {

void Fehlergrenze(QWidget& fenster, versuch::Versuch& versuch, const std::function<void()>& handler)
{
    plattform::Fehlergrenze([&] {
        try {
            handler();
        } catch (const versuch::Laufsteuerung::Laufende&) {
            // A run that was ended has nothing to show.
        }
    });
    if (versuch.Schliessen_Faellig())
        fenster.close();
}

} // namespace fenster
