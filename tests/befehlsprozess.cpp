/*
 * Runs the built program as a child process without display variables and hands back its exit
 * status and decoded output.
 */
#include "tests/befehlsprozess.h"

#include <QProcess>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

QProcessEnvironment Ohne_Bildschirm()
{
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.remove(u"DISPLAY"_s);
    umgebung.remove(u"WAYLAND_DISPLAY"_s);
    // An inherited offscreen platform would hide that a mode needs a display.
    umgebung.remove(u"QT_QPA_PLATFORM"_s);
    return umgebung;
}

Ergebnis Programm_Ausfuehren(const QStringList& argumente)
{
    QProcess prozess;
    prozess.setProcessEnvironment(Ohne_Bildschirm());
    prozess.start(QStringLiteral(ORDNARIUM_PROGRAMM), argumente);
    // A timeout fails the calling test, yet the output so far is still returned.
    EXPECT_TRUE(prozess.waitForFinished(60'000));
    return {prozess.exitStatus() == QProcess::NormalExit ? prozess.exitCode() : -1,
            QString::fromUtf8(prozess.readAllStandardOutput()), QString::fromUtf8(prozess.readAllStandardError())};
}
