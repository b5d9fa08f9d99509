/*
 * Handles times of day as fractions of a day.
 */
#include "platform/zeit.h"

#include <QTime>

namespace plattform {

namespace {
constexpr double MillisekundenProTag = 24.0 * 60 * 60 * 1000;
constexpr double SekundenProTag = 24.0 * 60 * 60;
} // namespace

double Time()
{
    return QTime::currentTime().msecsSinceStartOfDay() / MillisekundenProTag;
}

double Sekunden_Zwischen(double startzeit, double endzeit)
{
    double tage = endzeit - startzeit;
    // From 0.75 to 0.25 gives -0.5; adding a day makes 0.5, or 43200 seconds.
    if (tage < 0)
        tage += 1.0;
    return tage * SekundenProTag;
}

} // namespace plattform
