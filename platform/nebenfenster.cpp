/*
 * Fits a window next to the main window within the screen's available area. The arithmetic runs on
 * sizes including the frame, which is taken off again only for the final resize.
 */
#include "platform/nebenfenster.h"

#include <QMargins>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace plattform {

namespace {

// The window manager's frame around a window; before a window is shown it
// has none yet, and the main window's stands in for it.
QMargins Rahmen(const QWidget& fenster)
{
    const QRect aussen = fenster.frameGeometry();
    const QRect innen = fenster.geometry();
    return {innen.left() - aussen.left(), innen.top() - aussen.top(), aussen.right() - innen.right(),
            aussen.bottom() - innen.bottom()};
}

} // namespace

void Beiseite_Platzieren(QWidget& fenster, const QWidget& hauptfenster)
{
    const QScreen* bildschirm = hauptfenster.screen();
    if (!bildschirm)
        return;
    const QRect frei = bildschirm->availableGeometry();
    const QRect haupt = hauptfenster.frameGeometry();
    const QMargins rand = fenster.isVisible() ? Rahmen(fenster) : Rahmen(hauptfenster);
    const int randBreite = rand.left() + rand.right();
    const int randHoehe = rand.top() + rand.bottom();

    // Sizes with the frame, as the screen sees them.
    const QSize gewuenscht = fenster.size().grownBy(rand).boundedTo(frei.size());
    // Capped at the available width, like the wanted size, so the minimum never exceeds the
    // screen.
    const int mindestens =
        std::min(std::max(fenster.minimumWidth(), fenster.minimumSizeHint().width()) + randBreite, frei.width());
    const int rechts = frei.x() + frei.width() - (haupt.x() + haupt.width());
    const int links = haupt.x() - frei.x();

    int breite = gewuenscht.width();
    int x = 0;
    // With 1920 pixels available from 0 and the main window at 300, 1000 wide, 620 remain right
    // and 300 left: a window wanting 700 with a minimum of 400 becomes 620 wide at x = 1300.
    if (rechts >= breite) {
        x = haupt.x() + haupt.width();
    } else if (links >= breite) {
        x = haupt.x() - breite;
    } else if (std::max(rechts, links) >= mindestens) {
        breite = std::max(rechts, links);
        x = rechts >= links ? haupt.x() + haupt.width() : haupt.x() - breite;
    } else {
        // breite is at most the available width, so the upper bound cannot fall below the lower,
        // as std::clamp requires.
        x = std::clamp(haupt.center().x() - breite / 2, frei.x(), frei.x() + frei.width() - breite);
    }
    const int hoehe = gewuenscht.height();
    const int y = std::clamp(haupt.y(), frei.y(), frei.y() + frei.height() - hoehe);

    // resize takes the size without the frame, while move positions the frame's corner.
    fenster.resize(breite - randBreite, hoehe - randHoehe);
    fenster.move(x, y);
}

void Beiseite_Zeigen(QWidget& fenster, const QWidget& hauptfenster)
{
    // Must be asked before show(), which makes the window visible.
    if (!fenster.isVisible())
        Beiseite_Platzieren(fenster, hauptfenster);
    fenster.show();
    fenster.raise();
    fenster.activateWindow();
}

} // namespace plattform
