#include "platform/nebenfenster.h"

#include "platform/dialoge.h"
#include "platform/fokusrahmen.h"
#include "platform/tastenfilter.h"

#include <QAction>
#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QKeySequence>
#include <QLayout>
#include <QMargins>
#include <QScreen>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <optional>
#include <tuple>
#include <vector>

using namespace Qt::StringLiterals;

namespace plattform {

namespace {

// Every window reads in a font the program installs with it, whatever else
// the machine has: the default sans face differs from machine to machine (a
// bare one falls back to a monospaced or a PostScript face), and the windows
// are laid out for these. DejaVu Sans first: Liberation Sans, which the main
// window's own fonts stand on, costs the race twice the processor time to
// draw. The main window sets its own.
void Programmschrift_Einrichten()
{
    static bool eingerichtet = false;
    if (eingerichtet || !qApp)
        return;
    eingerichtet = true;
    QString familie;
    for (const QString& kandidat : {u"DejaVu Sans"_s, u"Liberation Sans"_s})
        if (QFontDatabase::hasFamily(kandidat)) {
            familie = kandidat;
            break;
        }
    if (familie.isEmpty())
        return;
    QFont schrift = QApplication::font();
    schrift.setFamilies({familie});
    QApplication::setFont(schrift);
}

constexpr char Freizuhalten[] = "ordnariumFreizuhalten";
// How far the window may shrink, as it was placed, for the tiling.
constexpr char Verkleinerbar[] = "ordnariumVerkleinern";

// The window manager's frame around a window; before a window is shown it
// has none yet, and the main window's stands in for it.
QMargins Rahmen(const QWidget& fenster)
{
    const QRect aussen = fenster.frameGeometry();
    const QRect innen = fenster.geometry();
    return {innen.left() - aussen.left(), innen.top() - aussen.top(), aussen.right() - innen.right(),
            aussen.bottom() - innen.bottom()};
}

// The main window: the window at the root of the windows that opened it.
const QWidget& Stamm(const QWidget& fenster)
{
    const QWidget* stamm = fenster.window();
    while (stamm->parentWidget())
        stamm = stamm->parentWidget()->window();
    return *stamm;
}

QRect Auf_Dem_Bildschirm(const QWidget& teil)
{
    return {teil.mapToGlobal(QPoint(0, 0)), teil.size()};
}

qint64 Flaeche(const QRect& ort)
{
    return ort.isEmpty() ? 0 : static_cast<qint64>(ort.width()) * ort.height();
}

qint64 Bedeckt(const QRect& ort, const std::vector<QRect>& teile)
{
    qint64 summe = 0;
    for (const QRect& teil : teile)
        summe += Flaeche(ort.intersected(teil));
    return summe;
}

// The program's other windows on the screen, the main window included.
std::vector<const QWidget*> Offene_Fenster(const QWidget& ausser)
{
    std::vector<const QWidget*> fenster;
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != &ausser && w->isVisible() && !w->isMinimized()
            && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog) && !w->isModal())
            fenster.push_back(w);
    return fenster;
}

// The controls of a window, as the user sees them: the widgets without
// visible widgets of their own inside.
std::vector<QRect> Steuerelemente(const QWidget& fenster)
{
    std::vector<QRect> orte;
    const QRect sichtbar = fenster.geometry();
    for (const QWidget* w : fenster.findChildren<QWidget*>()) {
        if (w->window() != &fenster || !w->isVisible())
            continue;
        const QList<QWidget*> innen = w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        if (std::any_of(innen.cbegin(), innen.cend(),
                        [](const QWidget* k) { return k->isVisible() && !k->isWindow(); }))
            continue;
        orte.push_back(Auf_Dem_Bildschirm(*w).intersected(sichtbar));
    }
    return orte;
}

void Freizuhaltende_Teile(const QWidget& fenster, std::vector<QRect>& teile)
{
    if (const auto* teil = qobject_cast<const QWidget*>(fenster.property(Freizuhalten).value<QObject*>());
        teil && teil->isVisible())
        teile.push_back(Auf_Dem_Bildschirm(*teil));
}

// What a place on the screen would cover.
struct Lage {
    std::vector<QRect> freizuhalten;
    // The main window's controls, then the other windows, which the window
    // rather covers than those (the race over the lesson's pseudocode).
    std::vector<QRect> bedeckt;
    std::vector<QRect> fenster;
    // Where nothing is to be seen, as the empty parts of the main window,
    // which a window still leaves alone where it can.
    std::vector<QRect> leer;
    // The windows beside which a window may stand.
    std::vector<QRect> kanten;
};

// The place, with the frame, of a window beside neben that covers the least
// of the situation, from its wish down to its minimum size.
QRect Platz_In_Groessen(const QRect& frei, const QSize& wunsch, const QSize& mindestens, Verkleinern verkleinern,
                        const QRect& neben, const Lage& lage)
{
    std::vector<QRect> kanten = lage.kanten;
    kanten.insert(kanten.end(), lage.freizuhalten.cbegin(), lage.freizuhalten.cend());
    kanten.push_back(neben);
    // A window whose content needs its width where it is narrower goes
    // narrowed only to stand beside; one that serves at its minimum size
    // takes any room there is, down to it.
    std::vector<int> breiten{wunsch.width()};
    std::vector<int> hoehen{wunsch.height()};
    const auto raum = [&](const QRect& k) {
        breiten.push_back(frei.x() + frei.width() - (k.x() + k.width()));
        breiten.push_back(k.x() - frei.x());
        hoehen.push_back(frei.y() + frei.height() - (k.y() + k.height()));
        hoehen.push_back(k.y() - frei.y());
    };
    if (verkleinern == Verkleinern::Ganz) {
        breiten.push_back(mindestens.width());
        hoehen.push_back(mindestens.height());
        for (const QRect& k : kanten)
            raum(k);
    } else {
        raum(neben);
        hoehen.resize(1);
    }
    const auto behalten = [](std::vector<int>& werte, int von, int bis) {
        std::erase_if(werte, [&](int w) { return w < von || w > bis; });
        std::sort(werte.begin(), werte.end());
        werte.erase(std::unique(werte.begin(), werte.end()), werte.end());
    };
    behalten(breiten, mindestens.width(), wunsch.width());
    behalten(hoehen, mindestens.height(), wunsch.height());

    const int obenWunsch = neben.y();
    using Guete = std::tuple<qint64, qint64, qint64, qint64, qint64, int, int, int>;
    std::optional<std::pair<Guete, QRect>> beste;
    for (const int breite : breiten) {
        for (const int hoehe : hoehen) {
            const int xBis = frei.x() + frei.width() - breite;
            const int yBis = frei.y() + frei.height() - hoehe;
            const int rechts = neben.x() + neben.width();
            const int links = neben.x() - breite;
            std::vector<int> xs{frei.x(), xBis, rechts, links};
            std::vector<int> ys{frei.y(), yBis, obenWunsch};
            for (const QRect& k : kanten) {
                xs.push_back(k.x() + k.width());
                xs.push_back(k.x() - breite);
                ys.push_back(k.y() + k.height());
                ys.push_back(k.y() - hoehe);
            }
            for (int& x : xs)
                x = std::clamp(x, frei.x(), xBis);
            for (int& y : ys)
                y = std::clamp(y, frei.y(), yBis);
            const int oben = std::clamp(obenWunsch, frei.y(), yBis);
            for (const int x : xs) {
                for (const int y : ys) {
                    const QRect ort(x, y, breite, hoehe);
                    // Beside it, and not only pushed to the screen's edge.
                    const int seite = x == rechts ? 0 : x == links ? 1 : 2;
                    const Guete guete{Bedeckt(ort, lage.freizuhalten),
                                      Bedeckt(ort, lage.bedeckt),
                                      Bedeckt(ort, lage.fenster),
                                      Bedeckt(ort, lage.leer),
                                      -Flaeche(ort),
                                      seite,
                                      std::abs(y - oben),
                                      std::abs(x - rechts)};
                    if (!beste || guete < beste->first)
                        beste = {guete, ort};
                }
            }
        }
    }
    return beste ? beste->second : QRect(frei.topLeft(), wunsch);
}

// A part that is to be kept free outweighs the content of a window that
// would need its width: where no place of that size leaves it free, the
// window shrinks further, down to its minimum size.
QRect Platz_Suchen(const QRect& frei, const QSize& wunsch, const QSize& mindestens, Verkleinern verkleinern,
                   const QRect& neben, const Lage& lage)
{
    const QRect ort = Platz_In_Groessen(frei, wunsch, mindestens, verkleinern, neben, lage);
    if (verkleinern == Verkleinern::Ganz || Bedeckt(ort, lage.freizuhalten) == 0)
        return ort;
    const QRect kleiner = Platz_In_Groessen(frei, wunsch, mindestens, Verkleinern::Ganz, neben, lage);
    return Bedeckt(kleiner, lage.freizuhalten) < Bedeckt(ort, lage.freizuhalten) ? kleiner : ort;
}

QSize Mindestgroesse(QWidget& fenster)
{
    // Before it is first shown, a window knows its minimum only once its
    // style and layout have been applied.
    fenster.ensurePolished();
    if (QLayout* layout = fenster.layout())
        layout->activate();
    return {std::max(fenster.minimumWidth(), fenster.minimumSizeHint().width()),
            std::max(fenster.minimumHeight(), fenster.minimumSizeHint().height())};
}

void Setzen(QWidget& fenster, const QRect& ort, const QMargins& rand, const QRect& frei)
{
    fenster.resize(ort.size().shrunkBy(rand));
    // A window that cannot be as small as asked stays on the screen.
    const QSize groesse = fenster.size().grownBy(rand);
    fenster.move(std::clamp(ort.x(), frei.x(), std::max(frei.x(), frei.x() + frei.width() - groesse.width())),
                 std::clamp(ort.y(), frei.y(), std::max(frei.y(), frei.y() + frei.height() - groesse.height())));
}

// A window grows when its content asks for more room than it had at its
// placement (a record's first event, a longer caption); one placed at the
// screen's edge would then leave the screen. It moves back onto it.
class Im_Bildschirm final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override
    {
        if (ereignis->type() == QEvent::Resize)
            if (auto* fenster = qobject_cast<QWidget*>(objekt); fenster && fenster->isVisible() && fenster->screen()
                && !fenster->isMaximized() && !fenster->isFullScreen()) {
                const QRect frei = fenster->screen()->availableGeometry();
                const QRect ort = fenster->frameGeometry();
                if (frei.contains(ort.topLeft()) && !frei.contains(ort))
                    fenster->move(std::clamp(ort.x(), frei.x(), std::max(frei.x(), frei.right() + 1 - ort.width())),
                                  std::clamp(ort.y(), frei.y(), std::max(frei.y(), frei.bottom() + 1 - ort.height())));
            }
        return QObject::eventFilter(objekt, ereignis);
    }
};

void Im_Bildschirm_Halten(QWidget& fenster)
{
    const QString name = u"ImBildschirm"_s;
    if (fenster.findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
        return;
    auto* halter = new Im_Bildschirm(&fenster);
    halter->setObjectName(name);
    fenster.installEventFilter(halter);
}

} // namespace

void Beiseite_Platzieren(QWidget& fenster, const QWidget& hauptfenster, Verkleinern verkleinern)
{
    const QScreen* bildschirm = hauptfenster.screen();
    if (!bildschirm)
        return;
    const QRect frei = bildschirm->availableGeometry();
    const QMargins rand = fenster.isVisible() ? Rahmen(fenster) : Rahmen(hauptfenster);

    // Sizes with the frame, as the screen sees them.
    const QSize wunsch = fenster.size().grownBy(rand).boundedTo(frei.size());
    fenster.setProperty(Verkleinerbar, static_cast<int>(verkleinern));
    const QSize mindestens = Mindestgroesse(fenster).grownBy(rand).boundedTo(wunsch);

    Lage lage;
    const QWidget& stamm = Stamm(hauptfenster);
    for (const QWidget* offen : Offene_Fenster(fenster)) {
        Freizuhaltende_Teile(*offen, lage.freizuhalten);
        lage.kanten.push_back(offen->frameGeometry());
        if (offen == &stamm) {
            const std::vector<QRect> steuerelemente = Steuerelemente(stamm);
            lage.bedeckt.insert(lage.bedeckt.end(), steuerelemente.cbegin(), steuerelemente.cend());
            lage.leer.push_back(stamm.frameGeometry());
        } else {
            lage.fenster.push_back(offen->frameGeometry());
        }
    }
    Setzen(fenster, Platz_Suchen(frei, wunsch, mindestens, verkleinern, hauptfenster.frameGeometry(), lage), rand,
           frei);
    Im_Bildschirm_Halten(fenster);
}

void Beiseite_Zeigen(QWidget& fenster, const QWidget& hauptfenster, Verkleinern verkleinern)
{
    if (!fenster.isVisible())
        Beiseite_Platzieren(fenster, hauptfenster, verkleinern);
    fenster.show();
    fenster.raise();
    fenster.activateWindow();
}

void Freihalten(QWidget& fenster, const QWidget& teil)
{
    fenster.setProperty(Freizuhalten, QVariant::fromValue(static_cast<QObject*>(const_cast<QWidget*>(&teil))));
}

void Nebeneinander(const QWidget& von)
{
    const QWidget& stamm = Stamm(von);
    const QScreen* bildschirm = stamm.screen();
    if (!bildschirm)
        return;
    const QRect frei = bildschirm->availableGeometry();
    std::vector<QWidget*> weitere;
    for (const QWidget* offen : Offene_Fenster(stamm))
        weitere.push_back(const_cast<QWidget*>(offen));
    // A window with a part to keep free first, so that the others keep off
    // it; then the largest first, each where it covers least of those
    // before it.
    const auto freihaltend = [](const QWidget* w) { return w->property(Freizuhalten).isValid(); };
    std::stable_sort(weitere.begin(), weitere.end(), [&](const QWidget* a, const QWidget* b) {
        if (freihaltend(a) != freihaltend(b))
            return freihaltend(a);
        return Flaeche(a->frameGeometry()) > Flaeche(b->frameGeometry());
    });

    Lage lage;
    QRect neben = stamm.frameGeometry();
    if (stamm.isVisible() && !stamm.isMaximized() && !stamm.isFullScreen()) {
        auto& haupt = const_cast<QWidget&>(stamm);
        haupt.move(frei.topLeft());
        neben.moveTopLeft(frei.topLeft());
    }
    lage.bedeckt.push_back(neben);
    lage.kanten.push_back(neben);
    Freizuhaltende_Teile(stamm, lage.freizuhalten);
    for (QWidget* fenster : weitere) {
        if (fenster->isMaximized() || fenster->isFullScreen())
            continue;
        const QMargins rand = Rahmen(*fenster);
        const QSize wunsch = fenster->frameGeometry().size().boundedTo(frei.size());
        const QSize mindestens = Mindestgroesse(*fenster).grownBy(rand).boundedTo(wunsch);
        const auto verkleinern = fenster->property(Verkleinerbar).toInt() == static_cast<int>(Verkleinern::Ganz)
            ? Verkleinern::Ganz
            : Verkleinern::Breite;
        const QRect ort = Platz_Suchen(frei, wunsch, mindestens, verkleinern, neben, lage);
        // The part it keeps free moves with it.
        std::vector<QRect> teil;
        Freizuhaltende_Teile(*fenster, teil);
        const QPoint versatz = ort.topLeft() - fenster->frameGeometry().topLeft();
        Setzen(*fenster, ort, rand, frei);
        Im_Bildschirm_Halten(*fenster);
        lage.bedeckt.push_back(ort);
        lage.kanten.push_back(ort);
        for (const QRect& t : teil)
            lage.freizuhalten.push_back(t.translated(versatz));
    }
}

void Programmfenster_Einrichten(QWidget& fenster)
{
    auto* aktion = new QAction(u"Nebeneinander"_s, &fenster);
    aktion->setObjectName(u"ActNebeneinander"_s);
    aktion->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    aktion->setShortcutContext(Qt::WindowShortcut);
    fenster.addAction(aktion);
    QObject::connect(aktion, &QAction::triggered, &fenster,
                     [&fenster] { Fehlergrenze([&fenster] { Nebeneinander(fenster); }); });
    Handlungen_Verfolgen();
    Tastenfilter_Einrichten();
    Fokusstil_Einrichten();
    Programmschrift_Einrichten();
}

} // namespace plattform
