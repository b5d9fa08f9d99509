#include "app/uebersetzung.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

using namespace Qt::StringLiterals;

bool Qt_Uebersetzung_Laden(QCoreApplication& anwendung)
{
    // Owned by the application, which must keep it for as long as it runs.
    auto* uebersetzer = new QTranslator(&anwendung);
    if (!uebersetzer->load(u"qtbase_de"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete uebersetzer;
        return false;
    }
    return QCoreApplication::installTranslator(uebersetzer);
}
