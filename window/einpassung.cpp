#include "window/einpassung.h"

#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace fenster {

void Einpassen(QWidget& fenster)
{
    const QSize client = fenster.size();
    const QScreen* bildschirm = fenster.screen();
    const QRect frei = bildschirm ? bildschirm->availableGeometry() : QRect(QPoint(), client);

    if (frei.width() >= client.width() && frei.height() >= client.height()) {
        // X11 window managers offer maximise only to a window that can grow,
        // so it can be dragged larger as well; the controls stay where they
        // are and the rest of the client area shows the window's background.
        fenster.setMinimumSize(client);
        fenster.move(frei.center() - fenster.rect().center());
        return;
    }

    // The controls move, unchanged, onto a client area of the layout's size
    // that scrolls. Within the same window the focus chain stays as it is.
    // Dialogs and menus the window owns stay windows of their own.
    auto* clientbereich = new QWidget(&fenster);
    clientbereich->setObjectName(u"Clientbereich"_s);
    for (QWidget* kind : fenster.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (kind != clientbereich && !kind->isWindow())
            kind->setParent(clientbereich);
    clientbereich->setFixedSize(client);

    auto* bildlauf = new QScrollArea(&fenster);
    bildlauf->setObjectName(u"Bildlauf"_s);
    bildlauf->setFrameShape(QFrame::NoFrame);
    bildlauf->setFocusPolicy(Qt::NoFocus);
    bildlauf->setWidget(clientbereich);
    auto* rahmen = new QVBoxLayout(&fenster);
    rahmen->setContentsMargins(0, 0, 0, 0);
    rahmen->addWidget(bildlauf);

    fenster.resize(client.boundedTo(frei.size()));
    fenster.move(frei.topLeft());
    fenster.setWindowState(Qt::WindowMaximized);
}

} // namespace fenster
