#pragma once

namespace plattform {

// Keys that work in every window of the program, whatever control has the
// focus:
// - Shift+F10 opens the context menu of the focused control, the one the
//   Menu key opens, as on other desktops; keyboards without a Menu key
//   have no other way to it.
// - Ctrl+Tab and Ctrl+Shift+Tab go on to the next or previous control,
//   also out of a control that takes Tab itself.
// Installed once for the whole program; later calls do nothing.
void Tastenfilter_Einrichten();

} // namespace plattform
