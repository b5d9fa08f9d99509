#include "app/befehlszeile.h"
#include "app/uebersetzung.h"
#include "lesson/ablaufdatei.h"
#include "ordnarium/version.h"
#include "window/tform1.h"

#include <QApplication>
#include <QFile>
#include <QTimer>

using namespace Qt::StringLiterals;

int main(int argc, char* argv[])
{
    auto start = Befehlszeile_Ausfuehren(argc, argv);
    if (const int* status = std::get_if<int>(&start))
        return *status;
    Fensterauftrag& fenster = std::get<Fensterauftrag>(start);
    // Qt sees only its own options, which the command line has checked; it
    // keeps a reference to the count.
    std::vector<char*> qtArgv = fenster.Qt_Argumente();
    int qtArgc = static_cast<int>(qtArgv.size()) - 1;
    QApplication anwendung(qtArgc, qtArgv.data());
    QApplication::setApplicationName(u"Ordnarium"_s);
    QApplication::setApplicationVersion(u"" ORDNARIUM_VERSION ""_s);
    // Wayland compositors and task bars match the window to its .desktop
    // entry, and so to its icon, by this name.
    QGuiApplication::setDesktopFileName(u"" ORDNARIUM_ID ""_s);
    if (!Qt_Uebersetzung_Laden(anwendung))
        qWarning("Qt's German translation (qtbase_de) was not found; its standard texts stay English.");
    TForm1 Form1;
    Form1.show();
    // Once the window is on screen, so that the progress of a large file and
    // any error box appear over it.
    if (fenster.datei)
        QTimer::singleShot(0, &Form1, [&Form1, pfad = *fenster.datei] {
            // An algorithm's file opens in the editor; anything else is a field.
            const QString name = QFile::decodeName(QByteArray::fromStdString(pfad.native()));
            if (vorfuehrung::Ist_Ablaufdatei(name))
                Form1.Ablauf_Oeffnen(name);
            else
                Form1.Feld_Laden(pfad);
        });
    return QApplication::exec();
}
