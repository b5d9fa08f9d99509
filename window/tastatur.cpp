#include "window/tastatur.h"

#include <QAbstractButton>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QRadioButton>
#include <QWidget>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace fenster {

bool Fokushalter::Weitergeben(QWidget& fenster, bool next)
{
    QWidget* fokus = fenster.focusWidget();
    if (fokus && fokus != &fenster && !fokus->isEnabled()) {
        verloren_ = fokus;
        fenster.setFocus(Qt::OtherFocusReason);
        return true;
    }
    if ((fokus && fokus != &fenster) || !verloren_)
        return false;
    QWidget* ausgang = verloren_;
    verloren_.clear();
    const Qt::FocusPolicy tab = Qt::TabFocus;
    for (QWidget* w = next ? ausgang->nextInFocusChain() : ausgang->previousInFocusChain(); w && w != ausgang;
         w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if (w != &fenster && fenster.isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(&fenster)
            && (w->focusPolicy() & tab) && !w->focusProxy()) {
            // Tab enters a radio group at its chosen item.
            if (const auto* radio = qobject_cast<QRadioButton*>(w); radio && !radio->isChecked())
                continue;
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

bool Kuerzel_Ohne_Alt(QWidget& fenster, const QKeyEvent& taste)
{
    const QString text = taste.text();
    if (!qobject_cast<QAbstractButton*>(QApplication::focusWidget()) || text.size() != 1 || !text[0].isLetter()
        || (taste.modifiers() & ~Qt::ShiftModifier) != Qt::NoModifier)
        return false;
    const QString zeichen = u'&' + text.toLower();
    for (QAbstractButton* knopf : fenster.findChildren<QAbstractButton*>()) {
        if (knopf->isEnabled() && knopf->isVisible() && knopf->text().toLower().contains(zeichen)) {
            knopf->click();
            return true;
        }
    }
    return false;
}

bool Nur_Ziffern(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

namespace {

bool Verworfen(const QKeyEvent& taste)
{
    // The shortcuts for copy, paste, cut, undo and select all type control
    // characters, which the number fields do not take.
    const int code = taste.key();
    if ((taste.modifiers() & Qt::ControlModifier) && code >= Qt::Key_A && code <= Qt::Key_Z)
        return true;
    switch (code) {
    case Qt::Key_Backspace:
        // Ctrl+Backspace would delete a whole word; Backspace passes only
        // without Ctrl, Alt or Meta.
        return (taste.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) != Qt::NoModifier;
    case Qt::Key_Escape:
        // Escape types a control character, but it is the window's key to
        // cancel a run, whatever has the focus.
    case Qt::Key_Delete:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Insert:
        return false;
    default:
        break;
    }
    const QString text = taste.text();
    if (text.isEmpty())
        return false; // not a typed character: arrows, Home, End and the like
    return !Nur_Ziffern(text);
}

} // namespace

bool Zahlfeldtaste(const QKeyEvent& taste)
{
    return !Verworfen(taste);
}

void Eingabemethode_Filtern(QInputMethodEvent& eingabe)
{
    if (!Nur_Ziffern(eingabe.commitString()))
        eingabe.setCommitString(QString());
}

} // namespace fenster
