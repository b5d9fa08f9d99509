#pragma once

#include <QString>

namespace plattform {

// The application is shutting down: its main window was asked to close while
// a paced run was still working, and the run is to finish without pacing.
bool Terminated();
void Terminate();
// Tests share one application object across many windows.
void Terminierung_Zuruecksetzen();

// The application's title: the program file's name up to its first full stop,
// with every letter after the first in lower case ("Ordnarium").
QString Anwendungstitel();
QString Anwendungstitel_Aus(const QString& dateiname);

} // namespace plattform
