/*
 * Fills in the tooltips once and keeps only those of the sort buttons current, switching them
 * whenever the restore action is enabled or disabled. The context menu's entries are read at call
 * time, so the group's actions, texts and shortcuts must be set beforehand.
 */
#include "window/tipps.h"

#include <QAction>
#include <QPushButton>
#include <QStringList>

#include <vector>

using namespace Qt::StringLiterals;

namespace fenster {

namespace {

// A key as a German keyboard names it.
QString Deutsch(const QKeySequence& taste)
{
    // PortableText spells the modifier "Ctrl+" in every locale, so the replacement finds it.
    return taste.toString(QKeySequence::PortableText).replace(u"Ctrl+"_s, u"Strg+"_s);
}

QString Ohne_Marke(QString text)
{
    return text.remove(u'&');
}

QString Knopftipp(const QPushButton& knopf)
{
    const QString text = knopf.text();
    // The mark is located before it is stripped: "&Quick" gives "Quick sortieren (Alt+Q)". A
    // trailing mark has no letter after it and adds no key.
    const qsizetype marke = text.indexOf(u'&');
    QString tipp = Ohne_Marke(text) + u" sortieren"_s;
    if (marke >= 0 && marke + 1 < text.size())
        tipp += u" (Alt+"_s + text[marke + 1].toUpper() + u')';
    return tipp;
}

} // namespace

void Tipps_Setzen(std::span<QPushButton* const> sortierknoepfe, const QAction& wiederherstellen, QWidget& verarbeitung,
                  QWidget& zwischenschritte)
{
    // Copied because the connected lambda outlives the caller's span; the buttons themselves must
    // outlive the connection.
    const std::vector<QPushButton*> knoepfe(sortierknoepfe.begin(), sortierknoepfe.end());
    const auto sortierknopftipps = [knoepfe](bool gesperrt) {
        for (QPushButton* knopf : knoepfe)
            knopf->setToolTip(
                gesperrt ? u"Gesperrt nach dem Sortierlauf – Strg+R stellt das Feld wieder her, Reset beginnt neu"_s
                         : Knopftipp(*knopf));
    };
    // The signal reports changes only, so the initial state is applied by hand.
    sortierknopftipps(wiederherstellen.isEnabled());
    QObject::connect(&wiederherstellen, &QAction::enabledChanged, &verarbeitung, sortierknopftipps);

    QStringList menue;
    for (const QAction* aktion : verarbeitung.actions())
        menue << (aktion->shortcut().isEmpty()
                      ? Ohne_Marke(aktion->text())
                      : Ohne_Marke(aktion->text()) + u" ("_s + Deutsch(aktion->shortcut()) + u')');
    verarbeitung.setToolTip(u"Rechtsklick, auch auf einen gesperrten Knopf: "_s + menue.join(u", "_s));

    zwischenschritte.setToolTip(u"Rot: Werte, die sich gegenüber der Zeile davor an derselben Stelle geändert haben.\n"
                                u"Strg+C kopiert die ausgewählten Zeilen."_s);
}

} // namespace fenster
