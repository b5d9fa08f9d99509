#include "platform/tastenfilter.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <optional>

namespace plattform {

namespace {

bool Kontextmenuetaste(const QKeyEvent& taste)
{
    return taste.key() == Qt::Key_F10 && (taste.modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier;
}

// Tab with Ctrl, forwards; Shift, Backtab or both turn it back.
std::optional<bool> Strg_Tab(const QKeyEvent& taste)
{
    const Qt::KeyboardModifiers mod = taste.modifiers() & ~Qt::KeypadModifier;
    if (taste.key() == Qt::Key_Tab && mod == Qt::ControlModifier)
        return true;
    if ((taste.key() == Qt::Key_Tab || taste.key() == Qt::Key_Backtab)
        && mod == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    if (taste.key() == Qt::Key_Backtab && mod == Qt::ControlModifier)
        return false;
    return std::nullopt;
}

class Tastenfilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override
    {
        if (ereignis->type() != QEvent::ShortcutOverride && ereignis->type() != QEvent::KeyPress)
            return false;
        auto* widget = qobject_cast<QWidget*>(objekt);
        // Menus and lists that popped up handle their keys themselves.
        if (!widget || widget != QApplication::focusWidget() || QApplication::activePopupWidget())
            return false;
        auto* taste = static_cast<QKeyEvent*>(ereignis);
        const bool menue = Kontextmenuetaste(*taste);
        const std::optional<bool> weiter = Strg_Tab(*taste);
        if (!menue && !weiter)
            return false;
        // Claimed before any shortcut of the window can take the key.
        if (ereignis->type() == QEvent::ShortcutOverride) {
            ereignis->accept();
            return true;
        }
        if (menue) {
            // The way the Menu key comes from the window system: to the
            // window, which hands the menu to its focused control at the
            // text cursor, or the control's middle. Posted, so that the menu
            // does not wait for the user inside the key's delivery, where
            // the accessibility bridge would hold back the keys that follow.
            if (QWindow* fenster = widget->window()->windowHandle())
                QCoreApplication::postEvent(
                    fenster,
                    new QContextMenuEvent(QContextMenuEvent::Keyboard, QPoint(), QCursor::pos(), taste->modifiers()));
        } else {
            // Tab without Ctrl, given to the window, moves on from the
            // focused control as Tab does between controls.
            QKeyEvent tab(QEvent::KeyPress, *weiter ? Qt::Key_Tab : Qt::Key_Backtab,
                          *weiter ? Qt::NoModifier : Qt::ShiftModifier);
            QPointer<QWidget> fenster = widget->window();
            QCoreApplication::sendEvent(fenster, &tab);
        }
        return true;
    }
};

} // namespace

void Tastenfilter_Einrichten()
{
    static QPointer<Tastenfilter> filter;
    if (filter || !qApp)
        return;
    filter = new Tastenfilter(qApp);
    qApp->installEventFilter(filter);
}

} // namespace plattform
