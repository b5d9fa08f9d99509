#pragma once

namespace plattform {

// The local time of day as a fraction of a day, to the millisecond.
double Time();

// Seconds from one time of day to a later one; a span that crosses midnight
// counts on into the next day instead of turning negative.
double Sekunden_Zwischen(double startzeit, double endzeit);

} // namespace plattform
