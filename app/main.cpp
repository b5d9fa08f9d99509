#include "app/arbeitsblatt_befehl.h"
#include "app/messreihe_befehl.h"
#include "app/uebersetzung.h"
#include "ordnarium/version.h"
#include "window/tform1.h"

#include <QApplication>
#include <QTimer>

using namespace Qt::StringLiterals;

int main(int argc, char* argv[])
{
    if (const std::optional<int> status = Arbeitsblatt_Ausfuehren(argc, argv))
        return *status;
    if (const std::optional<int> status = Befehlszeile_Ausfuehren(argc, argv))
        return *status;
    QApplication anwendung(argc, argv);
    QApplication::setApplicationName(u"Ordnarium"_s);
    QApplication::setApplicationVersion(u"" ORDNARIUM_VERSION ""_s);
    // Wayland compositors and task bars match the window to its .desktop
    // entry, and so to its icon, by this name.
    QGuiApplication::setDesktopFileName(u"" ORDNARIUM_ID ""_s);
    if (!Qt_Uebersetzung_Laden(anwendung))
        qWarning("Qt's German translation (qtbase_de) was not found; its standard texts stay English.");
    const auto start = Fensterstart(argc, argv);
    if (const int* status = std::get_if<int>(&start))
        return *status;
    TForm1 Form1;
    Form1.show();
    // Once the window is on screen, so that the progress of a large file and
    // any error box appear over it.
    if (const auto& datei = std::get<std::optional<std::filesystem::path>>(start))
        QTimer::singleShot(0, &Form1, [&Form1, pfad = *datei] { Form1.Feld_Laden(pfad); });
    return QApplication::exec();
}
