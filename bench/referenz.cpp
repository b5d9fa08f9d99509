/*
 * Sorts a span of 32-bit integers in place, ascending, in six ways, and maps an algorithm to its
 * function through Zu. The sorts share no state: each takes the raw pointer and the last index
 * from the span. Indices are signed, so an empty span gives a last index of -1 and no element is
 * touched.
 */
#include "bench/referenz.h"

#include <utility>

namespace referenz {

namespace {

using Index = std::int64_t;

void QuickSortTeil(std::int32_t* feld, Index L, Index R)
{
    // Ends the recursion for one element or none, including 0 to -1 for an empty field, before the
    // pivot is read.
    if (L >= R)
        return;
    // A copy, because the swaps may move the pivot element.
    const std::int32_t p = feld[(L + R) / 2];
    Index i = L;
    Index j = R;
    do {
        // Both scans stop at values equal to the pivot, so they need no index check. With 3 1 2
        // the pivot is 1: i stops at 0, j at 1, and the swap gives 1 3 2.
        while (feld[i] < p)
            ++i;
        while (feld[j] > p)
            --j;
        // Also taken when i equals j, so that the two indices pass each other and the loop ends.
        if (i <= j) {
            std::swap(feld[i], feld[j]);
            ++i;
            --j;
        }
    } while (i <= j);
    QuickSortTeil(feld, L, j);
    QuickSortTeil(feld, i, R);
}

} // namespace

void MinSort(std::span<std::int32_t> f)
{
    std::int32_t* const feld = f.data();
    const Index high = static_cast<Index>(f.size()) - 1;
    for (Index i = 0; i <= high - 1; ++i) {
        Index m = i;
        for (Index j = i + 1; j <= high; ++j)
            if (feld[j] < feld[m])
                m = j;
        std::swap(feld[m], feld[i]);
    }
}

void MaxSort(std::span<std::int32_t> f)
{
    std::int32_t* const feld = f.data();
    const Index high = static_cast<Index>(f.size()) - 1;
    for (Index i = high; i >= 1; --i) {
        Index m = i;
        for (Index j = i - 1; j >= 0; --j)
            if (feld[j] > feld[m])
                m = j;
        std::swap(feld[m], feld[i]);
    }
}

void RippleSort(std::span<std::int32_t> f)
{
    std::int32_t* const feld = f.data();
    const Index high = static_cast<Index>(f.size()) - 1;
    for (Index i = 0; i <= high - 1; ++i)
        for (Index j = i + 1; j <= high; ++j)
            if (feld[i] > feld[j])
                std::swap(feld[i], feld[j]);
}

void BubbleSort(std::span<std::int32_t> f)
{
    std::int32_t* const feld = f.data();
    const Index high = static_cast<Index>(f.size()) - 1;
    for (Index i = high; i >= 0; --i)
        for (Index j = 0; j <= i - 1; ++j)
            if (feld[j + 1] < feld[j])
                std::swap(feld[j], feld[j + 1]);
}

void InsertionSort(std::span<std::int32_t> f)
{
    std::int32_t* const feld = f.data();
    const Index high = static_cast<Index>(f.size()) - 1;
    for (Index i = 1; i <= high; ++i) {
        const std::int32_t x = feld[i];
        Index j = i - 1;
        // The index is tested first, since j reaches -1 when x is the smallest so far. Equal
        // values keep their order.
        while (j >= 0 && feld[j] > x) {
            feld[j + 1] = feld[j];
            --j;
        }
        feld[j + 1] = x;
    }
}

void QuickSort(std::span<std::int32_t> feld)
{
    QuickSortTeil(feld.data(), 0, static_cast<Index>(feld.size()) - 1);
}

Ohne Zu(sortierung::Algorithmus algorithmus)
{
    using sortierung::Algorithmus;
    static constexpr std::pair<Algorithmus, Ohne> Referenzen[] = {
        {Algorithmus::MinSort, MinSort},
        {Algorithmus::MaxSort, MaxSort},
        {Algorithmus::RippleSort, RippleSort},
        {Algorithmus::BubbleSort, BubbleSort},
        {Algorithmus::InsertionSort, InsertionSort},
        {Algorithmus::QuickSort, QuickSort},
    };
    for (const auto& [kennung, ohne] : Referenzen)
        if (kennung == algorithmus)
            return ohne;
    return nullptr;
}

} // namespace referenz
