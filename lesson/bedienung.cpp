/*
 * Settles which keys and clicks a control keeps and which are left to its window. One function
 * limits sliders and check boxes to focus by Tab and puts the window's key filter on its controls.
 * Two others only answer questions about a key: whether the focused control keeps it, and whether
 * it changes the tempo. A second filter, owned by the slider, makes a click in the groove move the
 * handle there. Fokus_Halten takes the focus to the window before controls are disabled.
 */
#include "lesson/bedienung.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTextEdit>

#include <algorithm>

namespace vorfuehrung {

namespace {

Qt::KeyboardModifiers Zusatz(const QKeyEvent& taste)
{
    // The keypad's flag goes with the arrows and is no modifier of its own.
    return taste.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

// QSlider builds this option for itself only, in a protected function.
QStyleOptionSlider Sliderform(const QSlider& regler)
{
    QStyleOptionSlider form;
    form.initFrom(&regler);
    form.subControls = QStyle::SC_None;
    form.activeSubControls = QStyle::SC_None;
    form.orientation = regler.orientation();
    form.maximum = regler.maximum();
    form.minimum = regler.minimum();
    form.tickPosition = regler.tickPosition();
    form.tickInterval = regler.tickInterval();
    // True where the minimum lies at the right or at the bottom: horizontally when exactly one of
    // inversion and right-to-left layout applies, vertically unless the slider is inverted.
    form.upsideDown = regler.orientation() == Qt::Horizontal
        ? regler.invertedAppearance() != (form.direction == Qt::RightToLeft)
        : !regler.invertedAppearance();
    form.sliderPosition = regler.sliderPosition();
    form.sliderValue = regler.value();
    form.singleStep = regler.singleStep();
    form.pageStep = regler.pageStep();
    if (regler.orientation() == Qt::Horizontal)
        form.state |= QStyle::State_Horizontal;
    return form;
}

class Rillenklick final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objekt, QEvent* event) override
    {
        // The second press of two quick clicks arrives as a double click, and without it here the
        // slider would page.
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
            return false;
        auto* regler = qobject_cast<QSlider*>(objekt);
        const auto* maus = static_cast<QMouseEvent*>(event);
        // With equal ends there is no value to choose, so the slider handles the press itself.
        if (!regler || !regler->isEnabled() || maus->button() != Qt::LeftButton
            || regler->maximum() == regler->minimum())
            return false;
        const QPoint ort = maus->position().toPoint();
        // A function and not a value, because the handle's rectangle is asked for again after the
        // move.
        const auto griff = [&] {
            const QStyleOptionSlider form = Sliderform(*regler);
            return regler->style()->subControlRect(QStyle::CC_Slider, &form, QStyle::SC_SliderHandle, regler);
        };
        if (griff().contains(ort))
            return false;
        const QStyleOptionSlider form = Sliderform(*regler);
        const QRect rille = regler->style()->subControlRect(QStyle::CC_Slider, &form, QStyle::SC_SliderGroove, regler);
        const QRect g = griff();
        const bool waagerecht = regler->orientation() == Qt::Horizontal;
        const int laenge = waagerecht ? g.width() : g.height();
        const int anfang = waagerecht ? rille.x() : rille.y();
        const int ende = (waagerecht ? rille.right() : rille.bottom()) - laenge + 1;
        // Half the handle is taken off so that its middle lands under the pointer. With a groove
        // from 0 to 99 and a handle of 10, the handle's start can range from 0 to 90. A click at
        // 50 gives 45 of 90, which is 5 on a slider from 0 to 10.
        const int stelle = (waagerecht ? ort.x() : ort.y()) - laenge / 2 - anfang;
        const int wert = QStyle::sliderValueFromPosition(regler->minimum(), regler->maximum(), stelle,
                                                         std::max(1, ende - anfang), form.upsideDown);
        regler->setSliderPosition(wert);
        // Without tracking, setSliderPosition leaves the value as it was; this action takes the
        // position over as the value.
        regler->triggerAction(QAbstractSlider::SliderMove);
        // Under the pointer now, the handle drags from here; between two
        // stops of a short slider it may not be, and the click is done.
        return !griff().contains(ort);
    }
};

} // namespace

void Bedienelemente_Einrichten(QWidget& fenster, QObject& tastenfilter)
{
    // Only the window's own sliders: the scroll bars of its views are
    // sliders too, and take no focus at all.
    for (QSlider* regler : fenster.findChildren<QSlider*>())
        regler->setFocusPolicy(Qt::TabFocus);
    for (QCheckBox* kaestchen : fenster.findChildren<QCheckBox*>())
        kaestchen->setFocusPolicy(Qt::TabFocus);
    // Runs over the controls that exist now, so call it once they are all created. Check boxes are
    // covered as buttons.
    for (QWidget* w : fenster.findChildren<QWidget*>())
        if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QSlider*>(w) || qobject_cast<QComboBox*>(w))
            w->installEventFilter(&tastenfilter);
}

bool Behaelt_Taste(const QWidget& fokus, const QKeyEvent& taste)
{
    const int k = taste.key();
    const bool ohne = Zusatz(taste) == Qt::NoModifier;
    // Text fields come first and keep every key, also with Ctrl or Alt.
    if (qobject_cast<const QLineEdit*>(&fokus) || qobject_cast<const QAbstractSpinBox*>(&fokus)
        || qobject_cast<const QTextEdit*>(&fokus) || qobject_cast<const QPlainTextEdit*>(&fokus))
        return true;
    // With a modifier the slider gives up even its own keys: Left moves the handle, Ctrl and Left
    // does not stay here.
    if (qobject_cast<const QAbstractSlider*>(&fokus))
        return ohne
            && (k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_PageUp
                || k == Qt::Key_PageDown || k == Qt::Key_Home || k == Qt::Key_End);
    if (qobject_cast<const QAbstractButton*>(&fokus))
        return k == Qt::Key_Space || k == Qt::Key_Select;
    if (const auto* auswahl = qobject_cast<const QComboBox*>(&fokus))
        return auswahl->isEditable() || k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_PageUp
            || k == Qt::Key_PageDown || k == Qt::Key_F4;
    return false;
}

int Tempotaste(const QKeyEvent& taste)
{
    const Qt::KeyboardModifiers zusatz = Zusatz(taste);
    // Shift is masked out for plus only: Shift with + gives 1, Shift with - gives 0, and so does
    // Ctrl with Shift and +.
    if (taste.key() == Qt::Key_Plus && (zusatz & ~Qt::ShiftModifier) == Qt::NoModifier)
        return 1;
    if (taste.key() == Qt::Key_Minus && zusatz == Qt::NoModifier)
        return -1;
    return 0;
}

void Rillenklick_Einrichten(QSlider& regler)
{
    // The slider owns the filter and deletes it. A second call would install a second one, so one
    // call for a slider is enough.
    regler.installEventFilter(new Rillenklick(&regler));
}

void Fokus_Halten(QWidget& fenster, std::initializer_list<QWidget*> gesperrt)
{
    // This is the window's own focus widget, also while another window is active. The list is
    // compared by pointer, so a container in it does not stand for its children.
    QWidget* fokus = fenster.focusWidget();
    if (!fokus || (fokus != &fenster && std::find(gesperrt.begin(), gesperrt.end(), fokus) != gesperrt.end()))
        fenster.setFocus(Qt::OtherFocusReason);
}

} // namespace vorfuehrung
