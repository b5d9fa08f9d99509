#pragma once

// The real program run from its command line in a process of its own, as a
// user at a terminal runs it, without a display.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct Ergebnis {
    // -1 where the program did not end by itself.
    int status = -1;
    QString ausgabe;
    QString fehler;
};

// The test's environment without a display: whatever the test runs under, the
// modes without a window must not need it.
QProcessEnvironment Ohne_Bildschirm();

// Runs the program with the arguments and waits up to a minute for it.
Ergebnis Programm_Ausfuehren(const QStringList& argumente);
