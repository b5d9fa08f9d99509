#include "platform/zwischenablage.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace plattform {

QString Zwischenablage_Text()
{
    const QMimeData* daten = QGuiApplication::clipboard()->mimeData();
    if (!daten || !daten->hasText())
        return {};
    return daten->text();
}

} // namespace plattform
