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

void Eingabemethode_Filtern(QInputMethodEvent& eingabe)
{
    if (!Nur_Ziffern(eingabe.commitString()))
        eingabe.setCommitString(QString());
}

} // namespace fenster
