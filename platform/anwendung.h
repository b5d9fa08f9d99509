#pragma once

#include <QString>

namespace plattform {

// The application's title: the program file's name up to its first full stop,
// with every letter after the first in lower case ("Ordnarium").
QString Anwendungstitel();
QString Anwendungstitel_Aus(const QString& dateiname);

} // namespace plattform
