#pragma once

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

} // namespace referenz
