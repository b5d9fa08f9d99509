/*
 * Adds an action to a group and its descendants; Qt opens the menu on enabled widgets, an event
 * filter on disabled ones.
 */
#include "window/kontextmenue.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QWidget>

namespace fenster {

namespace {

class Kontextmenue final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override
    {
        auto* w = qobject_cast<QWidget*>(objekt);
        if (ereignis->type() != QEvent::ContextMenu || !w || w->isEnabled())
            return false;
        QMenu menue(w);
        menue.addActions(w->actions());
        menue.exec(static_cast<QContextMenuEvent*>(ereignis)->globalPos());
        // Consumed, so that filters from further calls on the same group do not open the menu
        // again.
        return true;
    }
};

} // namespace

void Im_Kontextmenue_Anbieten(QWidget* gruppe, QAction* aktion)
{
    auto* filter = new Kontextmenue(gruppe);
    // Recursive, but widgets created after this call are not covered.
    QList<QWidget*> alle = gruppe->findChildren<QWidget*>();
    alle << gruppe;
    for (QWidget* w : alle) {
        w->addAction(aktion);
        w->setContextMenuPolicy(Qt::ActionsContextMenu);
        w->installEventFilter(filter);
    }
}

} // namespace fenster
