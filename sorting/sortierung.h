#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace sortierung {

// Called at every point where an algorithm reports an intermediate step. The
// field and both counters are exact whenever it is called; it may throw to end
// the run, and the algorithm then leaves the field as it is.
//
// Whether steps are reported is read anew at every step point, so switching
// it from a step or a heartbeat takes effect from the next step on; the
// counts come out the same either way.
class Schrittmelder {
public:
    virtual void Schritt() = 0;

    bool Aktiv() const { return aktiv_; }
    void Aktivieren(bool an) { aktiv_ = an; }

protected:
    ~Schrittmelder() = default;

private:
    bool aktiv_ = true;
};

// Element operations (comparisons, scan steps, shifts) between two
// heartbeats.
inline constexpr std::int64_t Takt = 65'536;

// Keeps a long run in touch with the world outside it: called once Takt
// element operations have passed since the last call, at the end of a pass or
// partition and inside longer scans alike, so it costs nothing measurable and
// still comes every few tens of microseconds. Anteil is the share of the
// run's work done so far, from 0 to 1 and never falling: for the quadratic
// sorts computed from the pass, for QuickSort the share of the field that lies
// in finished partitions.
//
// It may throw to end the run (a cancel); the algorithm then leaves the field
// as it is, which may hold one value twice in the middle of a shift, and the
// counters without the work since the last step.
class Herzschlag {
public:
    virtual void Puls(double Anteil) = 0;

protected:
    ~Herzschlag() = default;
};

// One run of an algorithm over a field. The counters are added to, never
// cleared, so a run ended by an error leaves its partial counts for the next.
// Without a Schrittmelder no step is reported, without a Herzschlag the run
// goes through on its own.
//
// Vergleiche, where given, counts every comparison of two elements, or of an
// element and the saved value or pivot, including the one that ends a loop
// (InsertionSort's failing Feld[j] > x, the last step of each QuickSort
// scan); tests of indexes are not comparisons. It is exact at every step
// report, like the other two.
struct Sortierlauf {
    std::span<std::int32_t> Feld;
    std::int64_t& Zuweisungen;
    std::int64_t& Vertauschungen;
    Schrittmelder* Melder = nullptr;
    Herzschlag* Puls = nullptr;
    std::int64_t* Vergleiche = nullptr;
};

void MinSort(const Sortierlauf& lauf);
void MaxSort(const Sortierlauf& lauf);
void RippleSort(const Sortierlauf& lauf);
void BubbleSort(const Sortierlauf& lauf);
void InsertionSort(const Sortierlauf& lauf);
// Sorts the indexes L to R, both included. The pending parts wait on a stack
// of their own, not on the call stack, so no field's shape can overflow it.
void QuickSort(const Sortierlauf& lauf, std::int32_t L, std::int32_t R);
// QuickSort over the whole field, indexes 0 to High.
void QuickSort_Ganz(const Sortierlauf& lauf);

// The algorithms in the order the series and its chart show them; the window
// locks and enables its buttons in an order of its own.
enum class Algorithmus { MinSort, MaxSort, RippleSort, BubbleSort, InsertionSort, QuickSort };

// One row per algorithm: the window, the series, the tests and the benchmarks
// all take the algorithms from here.
struct Verfahren {
    Algorithmus Kennung;
    // As the window's selection label, the series and its files show it.
    std::string_view Name;
    void (*Sortieren)(const Sortierlauf& lauf);
    // Work that grows with the square of the field: tests and benchmarks give
    // it thousands of elements where the others get millions.
    bool Quadratisch;
};

inline constexpr Verfahren Algorithmen[] = {
    {Algorithmus::MinSort, "MinSort", MinSort, true},
    {Algorithmus::MaxSort, "MaxSort", MaxSort, true},
    {Algorithmus::RippleSort, "RippleSort", RippleSort, true},
    {Algorithmus::BubbleSort, "BubbleSort", BubbleSort, true},
    {Algorithmus::InsertionSort, "InsertionSort", InsertionSort, true},
    {Algorithmus::QuickSort, "QuickSort", QuickSort_Ganz, false},
};

constexpr const Verfahren& Zu(Algorithmus algorithmus)
{
    return Algorithmen[static_cast<std::size_t>(algorithmus)];
}

constexpr std::string_view Name(Algorithmus algorithmus)
{
    return Zu(algorithmus).Name;
}

} // namespace sortierung
