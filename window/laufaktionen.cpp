/*
 * Builds three window actions and keeps them in step with the trial. A trigger goes to the trial,
 * or for restoring to the callback passed in; the trial then reports state and hold changes back
 * through the view interface, and these end in Aktualisieren. No state is kept here, so the
 * enabled states come from asking the trial again each time.
 */
#include "window/laufaktionen.h"

#include "trial/versuch.h"
#include "window/fehlergrenze.h"

#include <QAction>
#include <QKeySequence>
#include <QWidget>

using namespace Qt::StringLiterals;
using versuch::Zustand;

namespace fenster {

namespace {

QAction* Aktion(QWidget& fenster, const QString& text, const QString& name, const QKeySequence& taste)
{
    auto* aktion = new QAction(text, &fenster);
    aktion->setObjectName(name);
    aktion->setShortcut(taste);
    return aktion;
}

} // namespace

// The window is parent of the actions and deletes them, hence the empty destructor. Registration
// with the trial comes last, when the action pointers are already set, because the notifications
// use them. The restore action is added to no widget here, and a QAction's shortcut works only
// once a widget holds it.
Laufaktionen::Laufaktionen(QWidget& fenster, QWidget& grafik, versuch::Versuch& versuch,
                           std::function<void()> wiederherstellen)
    : fenster_(fenster)
    , versuch_(versuch)
    , wiederherstellen_(Aktion(fenster, u"Feld &wiederherstellen"_s, u"ActFeldWiederherstellen"_s,
                               QKeySequence(Qt::CTRL | Qt::Key_R)))
    , anhalten_(Aktion(fenster, u"&Anhalten"_s, u"ActAnhalten"_s, QKeySequence(Qt::Key_F8)))
    , einzelschritt_(Aktion(fenster, u"&Einzelschritt"_s, u"ActEinzelschritt"_s, QKeySequence(Qt::Key_F10)))
    , anmeldung_(versuch.Ansicht_Anmelden(*this))
{
    QObject::connect(wiederherstellen_, &QAction::triggered, &fenster, std::move(wiederherstellen));
    QObject::connect(anhalten_, &QAction::triggered, &fenster, [this] { Anhalten_Fortsetzen(); });
    QObject::connect(einzelschritt_, &QAction::triggered, &fenster, [this] { Einzelschritt(); });
    grafik.setContextMenuPolicy(Qt::ActionsContextMenu);
    grafik.addAction(anhalten_);
    grafik.addAction(einzelschritt_);
    grafik.setToolTip(u"Während eines Laufs mit Verzögerung hält F8 ihn an und setzt ihn fort;\n"
                      u"F10 führt im angehaltenen Lauf einen Schritt aus."_s);
    // Sets the first enabled states without waiting for a notification.
    Aktualisieren();
}

Laufaktionen::~Laufaktionen() = default;

void Laufaktionen::Zustand_Geaendert(Zustand, Zustand nach)
{
    // The window that closes during a run keeps everything.
    if (nach != Zustand::Geschlossen)
        Aktualisieren();
}

void Laufaktionen::Haltzustand_Geaendert(bool angehalten)
{
    anhalten_->setText(angehalten ? u"&Fortsetzen"_s : u"&Anhalten"_s);
    Aktualisieren();
}

// In Lauf F8 is enabled and F10 is not, in Angehalten both are, in other states neither. Restoring
// depends on the trial's own answer instead.
void Laufaktionen::Aktualisieren()
{
    const Zustand zustand = versuch_.Aktueller_Zustand();
    wiederherstellen_->setEnabled(versuch_.Wiederherstellbar());
    anhalten_->setEnabled(zustand == Zustand::Lauf || zustand == Zustand::Angehalten);
    einzelschritt_->setEnabled(zustand == Zustand::Angehalten);
}

// Decides by the trial's state at the moment of the trigger, not by the caption.
void Laufaktionen::Anhalten_Fortsetzen()
{
    Fehlergrenze(fenster_, versuch_, [this] {
        // The model holds only a run that waits at its steps.
        if (versuch_.Aktueller_Zustand() == Zustand::Angehalten)
            versuch_.Fortsetzen();
        else
            versuch_.Anhalten();
    });
}

void Laufaktionen::Einzelschritt()
{
    Fehlergrenze(fenster_, versuch_, [this] { versuch_.Einzelschritt(); });
}

} // namespace fenster
