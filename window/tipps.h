#pragma once

#include <span>

class QAction;
class QPushButton;
class QWidget;

namespace fenster {

// Tooltips on the controls that have keys or context menus. A sort button
// names its Alt letter; while "Feld wiederherstellen" is offered, which is
// after a sort, the locked buttons say how to go on instead. The group
// "Verarbeitung" names the entries of its context menu with their keys, and
// the step listing what its red values mean and how to copy.
void Tipps_Setzen(std::span<QPushButton* const> sortierknoepfe, const QAction& wiederherstellen, QWidget& verarbeitung,
                  QWidget& zwischenschritte);

} // namespace fenster
