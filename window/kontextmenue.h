#pragma once

class QAction;
class QWidget;

namespace fenster {

// Offers the action in the context menus of the widget and of its children.
// Qt gives a disabled widget no context menu; these offer it all the same,
// since the action does not depend on them.
void Im_Kontextmenue_Anbieten(QWidget* gruppe, QAction* aktion);

} // namespace fenster
