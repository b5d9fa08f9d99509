#pragma once

#include <functional>

class QWidget;

namespace versuch {
class Versuch;
}

namespace fenster {

// The boundary of a handler of the main window: an error ends the handler
// and shows the error box, a run that was ended has nothing to show, and a
// close that came during a run takes effect once the run has ended.
void Fehlergrenze(QWidget& fenster, versuch::Versuch& versuch, const std::function<void()>& handler);

} // namespace fenster
