#pragma once

class QAccessibleInterface;

namespace darstellung {

class Listenansicht;

// The interface of one row, not yet registered.
QAccessibleInterface* Zeilenzugang_Erzeugen(Listenansicht* ansicht, int reihe);

} // namespace darstellung
