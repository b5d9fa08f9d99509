#pragma once

#include "sorting/sortierung.h"

#include <cstdint>
#include <span>

// The six algorithms with the same loops and comparisons as the program's,
// but without counters or step reports: what the instrumentation is measured
// against.
namespace referenz {

void MinSort(std::span<std::int32_t> feld);
void MaxSort(std::span<std::int32_t> feld);
void RippleSort(std::span<std::int32_t> feld);
void BubbleSort(std::span<std::int32_t> feld);
void InsertionSort(std::span<std::int32_t> feld);
void QuickSort(std::span<std::int32_t> feld);

using Ohne = void (*)(std::span<std::int32_t>);

// The bare loops of an algorithm, or nullptr for one that has none here; its
// counters are then not measured against anything.
Ohne Zu(sortierung::Algorithmus algorithmus);

} // namespace referenz
