#pragma once

class QAccessibleInterface;

namespace darstellung {

class Listenansicht;

// Teaches the accessibility framework to give every Listenansicht its list
// interface; the toolkit's own factory knows only its own item views and
// leaves ours an unnamed filler without rows. Safe to call more than once.
void Listenzugang_Anmelden();

// The interface of one row, not yet registered.
QAccessibleInterface* Zeilenzugang_Erzeugen(Listenansicht* ansicht, int reihe);

} // namespace darstellung
