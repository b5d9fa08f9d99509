#include "sorting/sortierung.h"

#include <utility>

namespace sortierung {

namespace {

// Indexes are 64-bit so that the loops stay well-defined for fields right up
// to the largest size the program accepts.
using Index = std::int64_t;

void Melden(const Sortierlauf& lauf)
{
    if (lauf.Melder)
        lauf.Melder->Schritt();
}

void QuickSortTeil(const Sortierlauf& lauf, Index L, Index R)
{
    if (L >= R)
        return;
    std::int32_t* const feld = lauf.Feld.data();
    // L + R cannot overflow in 64 bits; both are non-negative, so the
    // division rounds down.
    const std::int32_t p = feld[(L + R) / 2];
    Index i = L;
    Index j = R;
    lauf.Zuweisungen += 3;
    do {
        while (feld[i] < p) {
            ++i;
            lauf.Zuweisungen += 1;
        }
        while (feld[j] > p) {
            --j;
            lauf.Zuweisungen += 1;
        }
        if (i <= j) {
            std::swap(feld[i], feld[j]);
            ++i;
            --j;
            lauf.Zuweisungen += 5;
            lauf.Vertauschungen += 1;
            Melden(lauf);
        }
    } while (i <= j);
    QuickSortTeil(lauf, L, j);
    QuickSortTeil(lauf, i, R);
}

} // namespace

void MinSort(const Sortierlauf& lauf)
{
    std::int32_t* const feld = lauf.Feld.data();
    const Index high = static_cast<Index>(lauf.Feld.size()) - 1;
    for (Index i = 0; i <= high - 1; ++i) {
        lauf.Zuweisungen += 2;
        Index m = i;
        for (Index j = i + 1; j <= high; ++j) {
            lauf.Zuweisungen += 1;
            if (feld[j] < feld[m]) {
                m = j;
                lauf.Zuweisungen += 1;
            }
        }
        std::swap(feld[m], feld[i]);
        lauf.Zuweisungen += 3;
        lauf.Vertauschungen += 1;
        Melden(lauf);
    }
}

void MaxSort(const Sortierlauf& lauf)
{
    std::int32_t* const feld = lauf.Feld.data();
    const Index high = static_cast<Index>(lauf.Feld.size()) - 1;
    for (Index i = high; i >= 1; --i) {
        lauf.Zuweisungen += 2;
        Index m = i;
        for (Index j = i - 1; j >= 0; --j) {
            lauf.Zuweisungen += 1;
            if (feld[j] > feld[m]) {
                m = j;
                lauf.Zuweisungen += 1;
            }
        }
        std::swap(feld[m], feld[i]);
        lauf.Zuweisungen += 3;
        lauf.Vertauschungen += 1;
        Melden(lauf);
    }
}

void RippleSort(const Sortierlauf& lauf)
{
    std::int32_t* const feld = lauf.Feld.data();
    const Index high = static_cast<Index>(lauf.Feld.size()) - 1;
    for (Index i = 0; i <= high - 1; ++i) {
        lauf.Zuweisungen += 1;
        for (Index j = i + 1; j <= high; ++j) {
            lauf.Zuweisungen += 1;
            if (feld[i] > feld[j]) {
                std::swap(feld[i], feld[j]);
                lauf.Zuweisungen += 3;
                lauf.Vertauschungen += 1;
            }
            Melden(lauf);
        }
    }
}

void BubbleSort(const Sortierlauf& lauf)
{
    std::int32_t* const feld = lauf.Feld.data();
    const Index high = static_cast<Index>(lauf.Feld.size()) - 1;
    for (Index i = high; i >= 0; --i) {
        lauf.Zuweisungen += 1;
        for (Index j = 0; j <= i - 1; ++j) {
            lauf.Zuweisungen += 1;
            if (feld[j + 1] < feld[j]) {
                std::swap(feld[j], feld[j + 1]);
                lauf.Zuweisungen += 3;
                lauf.Vertauschungen += 1;
            }
        }
        Melden(lauf);
    }
}

void InsertionSort(const Sortierlauf& lauf)
{
    std::int32_t* const feld = lauf.Feld.data();
    const Index high = static_cast<Index>(lauf.Feld.size()) - 1;
    for (Index i = 1; i <= high; ++i) {
        lauf.Zuweisungen += 1;
        const std::int32_t x = feld[i];
        Index j = i - 1;
        lauf.Zuweisungen += 2;
        while (j >= 0 && feld[j] > x) {
            feld[j + 1] = feld[j];
            --j;
            lauf.Zuweisungen += 2;
            lauf.Vertauschungen += 1;
        }
        feld[j + 1] = x;
        lauf.Zuweisungen += 1;
        Melden(lauf);
    }
}

void QuickSort(const Sortierlauf& lauf, std::int32_t L, std::int32_t R)
{
    QuickSortTeil(lauf, L, R);
}

} // namespace sortierung
