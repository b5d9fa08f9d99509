#include "presentation/zugaenglichkeit.h"

#include <QAccessible>
#include <QTimer>
#include <QWidget>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace darstellung {

QString Diagrammbeschreibung(const Diagramminhalt& inhalt)
{
    QString text;
    if (inhalt.angehalten)
        text = u"Lauf angehalten: "_s;
    if (inhalt.schritt > 0)
        text += u"Schritt %1 von %2: "_s.arg(inhalt.schritt).arg(inhalt.schritte);
    if (inhalt.feld.empty())
        return text + u"Balkendiagramm, leer"_s;

    const auto anzahl = static_cast<qulonglong>(inhalt.feld.size());
    text += u"Balkendiagramm von "_s + QString::number(anzahl) + (anzahl == 1 ? u" Wert"_s : u" Werten"_s);
    if (std::is_sorted(inhalt.feld.begin(), inhalt.feld.end())) {
        text += u", aufsteigend sortiert"_s;
        if (!inhalt.sortiertMit.isEmpty())
            text += u" mit "_s + inhalt.sortiertMit;
    } else {
        text += u", unsortiert"_s;
    }
    text += u", größter Wert "_s + QString::number(*std::max_element(inhalt.feld.begin(), inhalt.feld.end()));
    text += inhalt.skaliert ? u", skaliert"_s : u", unskaliert"_s;
    return text;
}

namespace {

void Jetzt_Ansagen(QWidget* liste)
{
    QAccessibleInterface* ansicht = QAccessible::queryAccessibleInterface(liste);
    if (!ansicht || ansicht->state().invisible)
        return;
    const int anzahl = ansicht->childCount();
    const QRect sicht = ansicht->rect();
    // Rows stand top to bottom in the order of the children, so the first in
    // view is found by halving, asking for a few dozen rows of any length. A
    // view that lays its rows out in batches has no place yet for those
    // below the batches done, so a row without one counts as below the view.
    int erste = 0;
    for (int bis = anzahl; erste < bis;) {
        const int mitte = erste + (bis - erste) / 2;
        const QAccessibleInterface* zeile = ansicht->child(mitte);
        if (zeile && !zeile->rect().isEmpty() && zeile->rect().bottom() < sicht.top())
            erste = mitte + 1;
        else
            bis = mitte;
    }
    for (int i = erste; i < anzahl && i < erste + AngesagteZeilenHoechstens; ++i) {
        QAccessibleInterface* zeile = ansicht->child(i);
        if (!zeile || zeile->rect().isEmpty() || zeile->rect().top() > sicht.bottom())
            break;
        QAccessibleEvent neu(zeile, QAccessible::ObjectCreated);
        QAccessible::updateAccessibility(&neu);
    }
}

} // namespace

bool Schnittstelle_Einrichten(QAccessible::InterfaceFactory fabrik)
{
    QAccessible::installFactory(fabrik);
    return true;
}

void Sichtbare_Zeilen_Ansagen(QWidget* liste)
{
    if (!liste || !QAccessible::isActive())
        return;
    // A timer of 1 ms rather than a queued call: it runs after the 0 ms
    // timers by which a view follows its newest row.
    QTimer::singleShot(1, liste, [liste] { Jetzt_Ansagen(liste); });
}

} // namespace darstellung
