#pragma once

#include <cstdint>
#include <span>

namespace sortierung {

// Called at every point where an algorithm reports an intermediate step. The
// field and both counters are exact whenever it is called; it may throw to end
// the run, and the algorithm then leaves the field as it is.
class Schrittmelder {
public:
    virtual void Schritt() = 0;

protected:
    ~Schrittmelder() = default;
};

// One run of an algorithm over a field. The counters are added to, never
// cleared, so a run ended by an error leaves its partial counts for the next.
// Without a Schrittmelder no step is reported.
struct Sortierlauf {
    std::span<std::int32_t> Feld;
    std::int64_t& Zuweisungen;
    std::int64_t& Vertauschungen;
    Schrittmelder* Melder = nullptr;
};

void MinSort(const Sortierlauf& lauf);
void MaxSort(const Sortierlauf& lauf);
void RippleSort(const Sortierlauf& lauf);
void BubbleSort(const Sortierlauf& lauf);
void InsertionSort(const Sortierlauf& lauf);
// Sorts the indexes L to R, both included.
void QuickSort(const Sortierlauf& lauf, std::int32_t L, std::int32_t R);

} // namespace sortierung
