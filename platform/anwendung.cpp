/*
 * Builds a title from the executable's file name; only the variant without a parameter needs a
 * QCoreApplication to exist first.
 */
#include "platform/anwendung.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace plattform {

QString Anwendungstitel()
{
    return Anwendungstitel_Aus(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
}

QString Anwendungstitel_Aus(const QString& dateiname)
{
    // "oRDNER.alt.bin" yields "oRDNER" and finally "Ordner"; a name starting with a full stop
    // yields an empty title.
    QString name = dateiname.section(QLatin1Char('.'), 0, 0);
    if (name.isEmpty())
        return name;
    return name.left(1).toUpper() + name.mid(1).toLower();
}

} // namespace plattform
