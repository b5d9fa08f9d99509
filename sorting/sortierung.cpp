#include "sorting/sortierung.h"

#include <utility>

namespace sortierung {

namespace {

// Indexes are 64-bit so that the loops stay well-defined for fields right up
// to the largest size the program accepts.
using Index = std::int64_t;

// Counts in locals, which the compiler keeps in registers, and hands them to
// the run's counters before every step report, so that they are exact
// whenever a report can see them or end the run. Where a count follows from
// the loop bounds and no report falls inside the loop, it is added once per
// pass.
class Zaehler final {
public:
    explicit Zaehler(const Sortierlauf& lauf)
        : lauf_(lauf)
    {
    }

    void Abgeben()
    {
        lauf_.Zuweisungen += zuweisungen;
        lauf_.Vertauschungen += vertauschungen;
        zuweisungen = 0;
        vertauschungen = 0;
    }

    void Melden()
    {
        if (!lauf_.Melder)
            return;
        Abgeben();
        lauf_.Melder->Schritt();
    }

    bool Meldet() const { return lauf_.Melder != nullptr; }

    std::int64_t zuweisungen = 0;
    std::int64_t vertauschungen = 0;

private:
    const Sortierlauf& lauf_;
};

void QuickSortTeil(std::int32_t* const feld, Zaehler& zaehler, Index L, Index R)
{
    if (L >= R)
        return;
    // L + R cannot overflow in 64 bits; both are non-negative, so the
    // division rounds down.
    const std::int32_t p = feld[(L + R) / 2];
    Index i = L;
    Index j = R;
    // Every step of i or j counts one assignment, and a swap five, two of
    // which are its own steps of i and j: so the partition so far has cost
    // 3 + (i - L) + (R - j) + 3 * swaps, without counting in the loops.
    Index tausche = 0;
    std::int64_t gemeldet = 0;
    const auto stand = [&] { return 3 + (i - L) + (R - j) + 3 * tausche; };
    do {
        while (feld[i] < p)
            ++i;
        while (feld[j] > p)
            --j;
        if (i <= j) {
            std::swap(feld[i], feld[j]);
            ++i;
            --j;
            ++tausche;
            if (zaehler.Meldet()) {
                zaehler.zuweisungen += stand() - gemeldet;
                gemeldet = stand();
                zaehler.vertauschungen += 1;
                zaehler.Melden();
            }
        }
    } while (i <= j);
    zaehler.zuweisungen += stand() - gemeldet;
    if (!zaehler.Meldet())
        zaehler.vertauschungen += tausche;
    QuickSortTeil(feld, zaehler, L, j);
    QuickSortTeil(feld, zaehler, i, R);
}

// RippleSort reports after every comparison; without reports its passes need
// no count inside the loop.
template <bool Schritte>
void RippleSortLauf(const Sortierlauf& lauf)
{
    Zaehler zaehler(lauf);
    std::int32_t* const feld = lauf.Feld.data();
    const Index high = static_cast<Index>(lauf.Feld.size()) - 1;
    for (Index i = 0; i <= high - 1; ++i) {
        zaehler.zuweisungen += 1;
        if constexpr (!Schritte)
            zaehler.zuweisungen += high - i;
        for (Index j = i + 1; j <= high; ++j) {
            if constexpr (Schritte)
                zaehler.zuweisungen += 1;
            if (feld[i] > feld[j]) {
                std::swap(feld[i], feld[j]);
                zaehler.zuweisungen += 3;
                zaehler.vertauschungen += 1;
            }
            if constexpr (Schritte)
                zaehler.Melden();
        }
    }
    zaehler.Abgeben();
}

} // namespace

void MinSort(const Sortierlauf& lauf)
{
    Zaehler zaehler(lauf);
    std::int32_t* const feld = lauf.Feld.data();
    const Index high = static_cast<Index>(lauf.Feld.size()) - 1;
    for (Index i = 0; i <= high - 1; ++i) {
        // Two for the pass, one for each comparison.
        zaehler.zuweisungen += 2 + (high - i);
        Index m = i;
        std::int64_t neueMinima = 0;
        // A new minimum is rare on most fields, so the branch predicts
        // well; a branch-free select would chain every comparison to the
        // load before it.
        for (Index j = i + 1; j <= high; ++j) {
            if (feld[j] < feld[m]) {
                m = j;
                ++neueMinima;
            }
        }
        std::swap(feld[m], feld[i]);
        zaehler.zuweisungen += neueMinima + 3;
        zaehler.vertauschungen += 1;
        zaehler.Melden();
    }
    zaehler.Abgeben();
}

void MaxSort(const Sortierlauf& lauf)
{
    Zaehler zaehler(lauf);
    std::int32_t* const feld = lauf.Feld.data();
    const Index high = static_cast<Index>(lauf.Feld.size()) - 1;
    for (Index i = high; i >= 1; --i) {
        zaehler.zuweisungen += 2 + i;
        Index m = i;
        std::int64_t neueMaxima = 0;
        for (Index j = i - 1; j >= 0; --j) {
            if (feld[j] > feld[m]) {
                m = j;
                ++neueMaxima;
            }
        }
        std::swap(feld[m], feld[i]);
        zaehler.zuweisungen += neueMaxima + 3;
        zaehler.vertauschungen += 1;
        zaehler.Melden();
    }
    zaehler.Abgeben();
}

void RippleSort(const Sortierlauf& lauf)
{
    if (lauf.Melder)
        RippleSortLauf<true>(lauf);
    else
        RippleSortLauf<false>(lauf);
}

void BubbleSort(const Sortierlauf& lauf)
{
    Zaehler zaehler(lauf);
    std::int32_t* const feld = lauf.Feld.data();
    const Index high = static_cast<Index>(lauf.Feld.size()) - 1;
    for (Index i = high; i >= 0; --i) {
        // One for the pass and one for each of its i comparisons.
        zaehler.zuweisungen += 1 + i;
        std::int64_t tausche = 0;
        for (Index j = 0; j <= i - 1; ++j) {
            if (feld[j + 1] < feld[j]) {
                std::swap(feld[j], feld[j + 1]);
                ++tausche;
            }
        }
        zaehler.zuweisungen += 3 * tausche;
        zaehler.vertauschungen += tausche;
        zaehler.Melden();
    }
    zaehler.Abgeben();
}

void InsertionSort(const Sortierlauf& lauf)
{
    Zaehler zaehler(lauf);
    std::int32_t* const feld = lauf.Feld.data();
    const Index high = static_cast<Index>(lauf.Feld.size()) - 1;
    for (Index i = 1; i <= high; ++i) {
        const std::int32_t x = feld[i];
        Index j = i - 1;
        while (j >= 0 && feld[j] > x) {
            feld[j + 1] = feld[j];
            --j;
        }
        feld[j + 1] = x;
        // Each element moved up counts two assignments and one swap; the
        // pass itself four.
        const Index verschoben = (i - 1) - j;
        zaehler.zuweisungen += 4 + 2 * verschoben;
        zaehler.vertauschungen += verschoben;
        zaehler.Melden();
    }
    zaehler.Abgeben();
}

void QuickSort(const Sortierlauf& lauf, std::int32_t L, std::int32_t R)
{
    Zaehler zaehler(lauf);
    QuickSortTeil(lauf.Feld.data(), zaehler, L, R);
    zaehler.Abgeben();
}

} // namespace sortierung
