#pragma once

// Ctrl+C in the modes without a window: what has run so far is written, not
// lost with the process.

#include "sorting/abbruch.h"

// From this call on, SIGINT and SIGTERM set the mark below instead of ending
// the process.
void Unterbrechung_Abfangen();
const sortierung::Abbruchmarke& Unterbrechung();
