/*
 * Lets a window accept dropped algorithm files through an event filter, without the window's class
 * having to handle drag events. The same check of the dragged data decides both whether a drag is
 * accepted while it hovers and whether the drop is opened. Whatever fails that check travels on to
 * the window's own handlers.
 */
#include "lesson/ablaufablage.h"

#include "lesson/ablaufdatei.h"

#include "platform/zwischenablage.h"

#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

namespace vorfuehrung {

namespace {

// A child of the window, which therefore deletes it; this keeps the reference fenster_ valid for
// as long as the filter gets events.
class Ablage final : public QObject {
public:
    Ablage(QWidget& fenster, std::function<void(const QString&)> oeffnen)
        : QObject(&fenster)
        , fenster_(fenster)
        , oeffnen_(std::move(oeffnen))
    {
    }

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override
    {
        if (objekt != &fenster_)
            return QObject::eventFilter(objekt, ereignis);
        switch (ereignis->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // Enter and move events both derive from QDropEvent, so one cast serves them. Qt
            // delivers a drop only where the drag was accepted before.
            auto* ziehen = static_cast<QDropEvent*>(ereignis);
            if (Gezogenes_Verfahren(ziehen->mimeData()).isEmpty())
                break;
            ziehen->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* ablegen = static_cast<QDropEvent*>(ereignis);
            const QString pfad = Gezogenes_Verfahren(ablegen->mimeData());
            if (pfad.isEmpty())
                break;
            ablegen->acceptProposedAction();
            oeffnen_(pfad);
            return true;
        }
        default:
            break;
        }
        // The base class returns false, so the event goes on to the window.
        return QObject::eventFilter(objekt, ereignis);
    }

private:
    QWidget& fenster_;
    std::function<void(const QString&)> oeffnen_;
};

} // namespace

QString Gezogenes_Verfahren(const QMimeData* daten)
{
    // Without a suitable file the path is empty, fails the extension check and stays empty.
    const QString pfad = plattform::Gezogene_Datei(daten);
    return Ist_Ablaufdatei(pfad) ? pfad : QString();
}

void Ablaufdateien_Annehmen(QWidget& fenster, std::function<void(const QString& pfad)> oeffnen)
{
    // Without this the window gets no drag events and the filter would have nothing to see.
    fenster.setAcceptDrops(true);
    fenster.installEventFilter(new Ablage(fenster, std::move(oeffnen)));
}

} // namespace vorfuehrung
