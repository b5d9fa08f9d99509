/*
 * Puts three actions on the main window and creates the window behind each of them on demand. A
 * triggered action runs its private handler inside Fehlergrenze; the handler builds its window on
 * first use, keeps it in a member and shows it through Beiseite_Zeigen. A lesson file takes the
 * same path and is then handed to the lesson window. Schliessen_Erlaubt passes the question of
 * closing on to the lesson's editor.
 */
#include "window/beifenster.h"

#include "lesson/ablaufablage.h"
#include "lesson/verfahrenseditor.h"
#include "lesson/vorfuehrung.h"
#include "platform/nebenfenster.h"
#include "series/messreihendialog.h"
#include "trial/versuch.h"
#include "window/fehlergrenze.h"
#include "window/hilfefenster.h"

#include <QAction>
#include <QKeySequence>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace fenster {

namespace {

QAction* Aktion(QWidget& haupt, const QString& text, const QString& name, const QKeySequence& taste)
{
    auto* aktion = new QAction(text, &haupt);
    aktion->setObjectName(name);
    aktion->setShortcut(taste);
    // Being the action's parent is not enough for a widget: the shortcut works only once the
    // action has been added to it.
    haupt.addAction(aktion);
    return aktion;
}

} // namespace

Beifenster::Beifenster(QWidget& haupt, versuch::Versuch& versuch)
    : haupt_(haupt)
    , versuch_(versuch)
    , messreiheAktion_(Aktion(haupt, u"Messreihe…"_s, u"ActMessreihe"_s, QKeySequence(Qt::CTRL | Qt::Key_M)))
    , vorfuehrungAktion_(Aktion(haupt, u"Vorführung…"_s, u"ActVorfuehrung"_s, QKeySequence(Qt::Key_F5)))
    , hilfeAktion_(Aktion(haupt, u"&Hilfe"_s, u"ActHilfe"_s, QKeySequence(Qt::Key_F1)))
{
    // With the default context the key would work only while the main window is the active one.
    hilfeAktion_->setShortcutContext(Qt::ApplicationShortcut);
    QObject::connect(messreiheAktion_, &QAction::triggered, &haupt, [this] { Messreihe_Oeffnen(); });
    QObject::connect(vorfuehrungAktion_, &QAction::triggered, &haupt, [this] { Vorfuehrung_Oeffnen(); });
    QObject::connect(hilfeAktion_, &QAction::triggered, &haupt, [this] { Hilfe_Oeffnen(); });
    vorfuehrung::Ablaufdateien_Annehmen(haupt, [this](const QString& pfad) { Ablauf_Oeffnen(pfad); });
}

Beifenster::~Beifenster() = default;

void Beifenster::Messreihe_Oeffnen()
{
    Fehlergrenze(haupt_, versuch_, [this] {
        // The QPointer turns null when the dialog is deleted, so a later request builds a new one.
        if (!messreihe_)
            messreihe_ = new messreihe::MessreiheDialog(versuch_, &haupt_);
        plattform::Beiseite_Zeigen(*messreihe_, haupt_);
    });
}

void Beifenster::Hilfe_Oeffnen()
{
    Fehlergrenze(haupt_, versuch_, [this] {
        if (!hilfe_)
            hilfe_ = new Hilfefenster(&haupt_);
        plattform::Beiseite_Zeigen(*hilfe_, haupt_);
    });
}

void Beifenster::Vorfuehrung_Oeffnen()
{
    Fehlergrenze(haupt_, versuch_, [this] {
        if (!vorfuehrung_) {
            vorfuehrung_ = std::make_unique<vorfuehrung::Vorfuehrung>(&haupt_);
            vorfuehrung_->Beobachten(versuch_);
        }
        // Its chart, legend and controls still serve at its minimum size,
        // where it may stand beside the main window instead of over it.
        plattform::Beiseite_Zeigen(*vorfuehrung_, haupt_, plattform::Verkleinern::Ganz);
    });
}

void Beifenster::Ablauf_Oeffnen(const QString& pfad)
{
    Vorfuehrung_Oeffnen();
    Fehlergrenze(haupt_, versuch_, [&] {
        // The call above has its own error boundary and returns even when creating the window
        // failed, so the pointer can still be null here.
        if (vorfuehrung_)
            vorfuehrung_->Bearbeiten(pfad);
    });
}

bool Beifenster::Schliessen_Erlaubt()
{
    // Without a lesson window or an editor there is nothing to ask, and closing is allowed.
    vorfuehrung::Verfahrenseditor* editor = vorfuehrung_ ? vorfuehrung_->Editor() : nullptr;
    return !editor || editor->Schliessen_Erlaubt();
}

} // namespace fenster
