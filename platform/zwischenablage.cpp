/*
 * Turns clipboard and drag data into plain strings, keeping no state between calls; an empty
 * result means nothing usable was found.
 */
#include "platform/zwischenablage.h"

#include "platform/fehler.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

namespace plattform {

QString Zwischenablage_Text()
{
    const QMimeData* daten = QGuiApplication::clipboard()->mimeData();
    if (!daten || !daten->hasText())
        return {};
    return daten->text();
}

QString Gezogene_Datei(const QMimeData* daten)
{
    // Lives outside the lambda, so leaving that early still returns an empty path.
    QString pfad;
    Fehler_Von([&] {
        if (!daten || !daten->hasUrls())
            return;
        const QList<QUrl> adressen = daten->urls();
        // Two files, or a single web address, leave pfad empty.
        if (adressen.size() == 1 && adressen.constFirst().isLocalFile())
            pfad = adressen.constFirst().toLocalFile();
    });
    return pfad;
}

} // namespace plattform
