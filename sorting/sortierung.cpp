#include "sorting/sortierung.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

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
        if (lauf_.Vergleiche)
            *lauf_.Vergleiche += vergleiche;
        zuweisungen = 0;
        vertauschungen = 0;
        vergleiche = 0;
    }

    void Melden()
    {
        if (!Meldet())
            return;
        Abgeben();
        lauf_.Melder->Schritt();
    }

    bool Meldet() const { return lauf_.Melder != nullptr && lauf_.Melder->Aktiv(); }

    std::int64_t zuweisungen = 0;
    std::int64_t vertauschungen = 0;
    // Counted always, in a register, and handed over only where asked for.
    std::int64_t vergleiche = 0;

private:
    const Sortierlauf& lauf_;
};

// Counts element operations down to the next heartbeat. A loop that can run
// long takes at most Rest() operations in one go and then accounts for them,
// so the heartbeat comes on time however the work falls into passes. Without
// a heartbeat the countdown never runs out and no loop is split.
class Taktgeber final {
public:
    explicit Taktgeber(Herzschlag* herz)
        : herz_(herz)
        , rest_(herz ? Takt : Nie)
    {
    }

    Index Rest() const { return rest_; }

    template <typename Anteil>
    void Nach(Index operationen, const Anteil& anteil)
    {
        rest_ -= operationen;
        if (rest_ <= 0) [[unlikely]] {
            rest_ = Takt;
            if (herz_)
                herz_->Puls(anteil());
        }
    }

private:
    // Far beyond any run, and far enough from the top of the range that
    // index + Rest() cannot overflow.
    static constexpr Index Nie = Index{1} << 60;

    Herzschlag* herz_;
    Index rest_;
};

// The share of a quadratic sort's work done while offen of its n elements
// are still to be placed: the passes left make up offen * (offen - 1) of
// n * (n - 1).
double Quadratanteil(Index offen, Index n)
{
    const auto r = static_cast<double>(offen);
    const auto g = static_cast<double>(n);
    return 1.0 - (r * (r - 1)) / (g * (g - 1));
}

// Hands the indexes von to bis, both included, to scheibe(anfang, ende) in
// slices that end where a heartbeat is due.
template <typename Scheibe, typename Anteil>
void Aufwaerts(Taktgeber& takt, Index von, Index bis, const Anteil& anteil, Scheibe&& scheibe)
{
    while (von <= bis) {
        const Index ende = std::min(bis, von + takt.Rest() - 1);
        scheibe(von, ende);
        takt.Nach(ende - von + 1, anteil);
        von = ende + 1;
    }
}

// RippleSort reports after every comparison; without reports its passes need
// no count inside the loop. Whether steps are reported can change only in a
// step report or at a heartbeat, so a slice that starts without reports runs
// through without looking.
void RippleSortLauf(const Sortierlauf& lauf)
{
    Zaehler zaehler(lauf);
    Taktgeber takt(lauf.Puls);
    std::int32_t* const feld = lauf.Feld.data();
    const Index n = static_cast<Index>(lauf.Feld.size());
    const Index high = n - 1;
    for (Index i = 0; i <= high - 1; ++i) {
        zaehler.zuweisungen += 1;
        // Comparisons of this pass already added to the count.
        Index gezaehlt = 0;
        Aufwaerts(
            takt, i + 1, high, [&] { return Quadratanteil(n - i, n); },
            [&](Index von, Index bis) {
                if (!zaehler.Meldet()) {
                    for (Index j = von; j <= bis; ++j) {
                        if (feld[i] > feld[j]) {
                            std::swap(feld[i], feld[j]);
                            zaehler.zuweisungen += 3;
                            zaehler.vertauschungen += 1;
                        }
                    }
                    return;
                }
                for (Index j = von; j <= bis; ++j) {
                    if (feld[i] > feld[j]) {
                        std::swap(feld[i], feld[j]);
                        zaehler.zuweisungen += 3;
                        zaehler.vertauschungen += 1;
                    }
                    if (zaehler.Meldet()) {
                        zaehler.zuweisungen += (j - i) - gezaehlt;
                        zaehler.vergleiche += (j - i) - gezaehlt;
                        gezaehlt = j - i;
                        zaehler.Melden();
                    }
                }
            });
        zaehler.zuweisungen += (high - i) - gezaehlt;
        zaehler.vergleiche += (high - i) - gezaehlt;
    }
    zaehler.Abgeben();
}

// A row's place in the table is its Kennung, which Zu() relies on.
constexpr bool Tafel_Geordnet()
{
    for (std::size_t i = 0; i < std::size(Algorithmen); ++i)
        if (static_cast<std::size_t>(Algorithmen[i].Kennung) != i)
            return false;
    return true;
}
static_assert(Tafel_Geordnet());

} // namespace

void MinSort(const Sortierlauf& lauf)
{
    Zaehler zaehler(lauf);
    Taktgeber takt(lauf.Puls);
    std::int32_t* const feld = lauf.Feld.data();
    const Index n = static_cast<Index>(lauf.Feld.size());
    const Index high = n - 1;
    for (Index i = 0; i <= high - 1; ++i) {
        // Two for the pass, one for each comparison.
        zaehler.zuweisungen += 2 + (high - i);
        zaehler.vergleiche += high - i;
        Index m = i;
        std::int64_t neueMinima = 0;
        // A new minimum is rare on most fields, so the branch predicts
        // well; a branch-free select would chain every comparison to the
        // load before it. Marked unlikely, the common case falls through and
        // each comparison costs one taken branch, not two.
        const auto anteil = [&] { return Quadratanteil(n - i, n); };
        for (Index von = i + 1; von <= high;) {
            const Index ende = std::min(high, von + takt.Rest() - 1);
            std::int32_t kleinstes = feld[m];
            // Rolled, this two-branch loop ran at one or two cycles per
            // element depending on where its slices had last started; four
            // comparisons per turn run at full speed either way.
#pragma GCC unroll 4
            for (Index j = von; j <= ende; ++j) {
                if (feld[j] < kleinstes) [[unlikely]] {
                    m = j;
                    kleinstes = feld[j];
                    ++neueMinima;
                }
            }
            takt.Nach(ende - von + 1, anteil);
            von = ende + 1;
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
    Taktgeber takt(lauf.Puls);
    std::int32_t* const feld = lauf.Feld.data();
    const Index n = static_cast<Index>(lauf.Feld.size());
    const Index high = n - 1;
    for (Index i = high; i >= 1; --i) {
        zaehler.zuweisungen += 2 + i;
        zaehler.vergleiche += i;
        Index m = i;
        std::int64_t neueMaxima = 0;
        const auto anteil = [&] { return Quadratanteil(i + 1, n); };
        // Downwards, in slices that end at the heartbeats.
        for (Index von = i - 1; von >= 0;) {
            const Index ende = std::max(Index{0}, von - takt.Rest() + 1);
            // As in MinSort: the largest so far in a register, and a new one
            // marked as the rare case.
            std::int32_t groesstes = feld[m];
#pragma GCC unroll 4
            for (Index j = von; j >= ende; --j) {
                if (feld[j] > groesstes) [[unlikely]] {
                    m = j;
                    groesstes = feld[j];
                    ++neueMaxima;
                }
            }
            takt.Nach(von - ende + 1, anteil);
            von = ende - 1;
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
    RippleSortLauf(lauf);
}

void BubbleSort(const Sortierlauf& lauf)
{
    Zaehler zaehler(lauf);
    Taktgeber takt(lauf.Puls);
    std::int32_t* const feld = lauf.Feld.data();
    const Index n = static_cast<Index>(lauf.Feld.size());
    const Index high = n - 1;
    for (Index i = high; i >= 0; --i) {
        // One for the pass and one for each of its i comparisons.
        zaehler.zuweisungen += 1 + i;
        zaehler.vergleiche += i;
        std::int64_t tausche = 0;
        Aufwaerts(
            takt, 0, i - 1, [&] { return Quadratanteil(i + 1, n); },
            [&](Index von, Index bis) {
                for (Index j = von; j <= bis; ++j) {
                    if (feld[j + 1] < feld[j]) {
                        std::swap(feld[j], feld[j + 1]);
                        ++tausche;
                    }
                }
            });
        zaehler.zuweisungen += 3 * tausche;
        zaehler.vertauschungen += tausche;
        zaehler.Melden();
    }
    zaehler.Abgeben();
}

void InsertionSort(const Sortierlauf& lauf)
{
    Zaehler zaehler(lauf);
    Taktgeber takt(lauf.Puls);
    std::int32_t* const feld = lauf.Feld.data();
    const Index n = static_cast<Index>(lauf.Feld.size());
    const Index high = n - 1;
    for (Index i = 1; i <= high; ++i) {
        // The shifts of pass i take up to i of the n * (n - 1) / 2 in all.
        const auto anteil = [&] {
            return static_cast<double>(i) * static_cast<double>(i - 1)
                / (static_cast<double>(n) * static_cast<double>(n - 1));
        };
        const std::int32_t x = feld[i];
        Index j = i - 1;
        // The shifts go in slices that end at the heartbeats; the index test
        // of a slice takes the place of the test against index 0.
        Index abgerechnet = j;
        for (;;) {
            const Index grenze = std::max(Index{-1}, j - takt.Rest());
            while (j > grenze && feld[j] > x) {
                feld[j + 1] = feld[j];
                --j;
            }
            if (j > grenze || grenze < 0)
                break;
            takt.Nach(abgerechnet - j, anteil);
            abgerechnet = j;
        }
        feld[j + 1] = x;
        // Each element moved up counts two assignments and one swap; the
        // pass itself four.
        const Index verschoben = (i - 1) - j;
        zaehler.zuweisungen += 4 + 2 * verschoben;
        zaehler.vertauschungen += verschoben;
        // A comparison for each shift, and the one that stopped them unless
        // the index ran out first.
        zaehler.vergleiche += verschoben + (j >= 0 ? 1 : 0);
        takt.Nach(1 + (abgerechnet - j), anteil);
        zaehler.Melden();
    }
    zaehler.Abgeben();
}

void QuickSort(const Sortierlauf& lauf, std::int32_t L, std::int32_t R)
{
    if (L >= R)
        return;
    Zaehler zaehler(lauf);
    Taktgeber takt(lauf.Puls);
    std::int32_t* const feld = lauf.Feld.data();
    const auto gesamt = static_cast<double>(Index{R} - Index{L} + 1);
    // Elements in parts that need no further partition.
    Index fertig = 0;
    const auto anteil = [&] { return static_cast<double>(fertig) / gesamt; };
    // The recursive form sorts the left part before the right one. Here the
    // right part waits on this stack while the left one is taken at once, so
    // the partitions come in the same order and every count and step stays
    // the same; the stack lives on the heap and holds only parts of two or
    // more elements.
    std::vector<std::pair<std::int32_t, std::int32_t>> wartend;
    Index l = L;
    Index r = R;
    for (;;) {
        // l + r cannot overflow in 64 bits; both are non-negative, so the
        // division rounds down.
        const std::int32_t p = feld[(l + r) / 2];
        Index i = l;
        Index j = r;
        // Every step of i or j counts one assignment, and a swap five, two of
        // which are its own steps of i and j: so the partition so far has cost
        // 3 + (i - l) + (r - j) + 3 * swaps, without counting in the loops.
        Index tausche = 0;
        std::int64_t gemeldet = 0;
        Index gemeldeteTausche = 0;
        const auto stand = [&] { return 3 + (i - l) + (r - j) + 3 * tausche; };
        // Each round ends both scans with a failing comparison; the scan
        // steps are the moves of i and j that no swap made.
        Index runden = 0;
        std::int64_t gemeldeteVergleiche = 0;
        const auto vergleiche = [&] { return (i - l) + (r - j) - 2 * tausche + 2 * runden; };
        // The scan steps so far are (i - j) + (r - l); the heartbeat is due
        // when i - j reaches faellig.
        const Index basis = r - l;
        Index verbucht = 0;
        Index faellig = takt.Rest() - basis;
        do {
            ++runden;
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
                    zaehler.vertauschungen += tausche - gemeldeteTausche;
                    gemeldeteTausche = tausche;
                    zaehler.vergleiche += vergleiche() - gemeldeteVergleiche;
                    gemeldeteVergleiche = vergleiche();
                    zaehler.Melden();
                }
                if (i - j >= faellig) [[unlikely]] {
                    takt.Nach((i - j) + basis - verbucht, anteil);
                    verbucht = (i - j) + basis;
                    faellig = (i - j) + takt.Rest();
                }
            }
        } while (i <= j);
        zaehler.zuweisungen += stand() - gemeldet;
        zaehler.vertauschungen += tausche - gemeldeteTausche;
        zaehler.vergleiche += vergleiche() - gemeldeteVergleiche;

        // Between j and i lies at most one element, already in place, and a
        // part of one element is finished as it stands.
        fertig += (i - j - 1) + (j == l ? 1 : 0) + (i == r ? 1 : 0);
        takt.Nach((i - j) + basis - verbucht, anteil);

        const bool links = l < j;
        const bool rechts = i < r;
        if (links) {
            if (rechts)
                wartend.emplace_back(static_cast<std::int32_t>(i), static_cast<std::int32_t>(r));
            r = j;
        } else if (rechts) {
            l = i;
        } else if (!wartend.empty()) {
            l = wartend.back().first;
            r = wartend.back().second;
            wartend.pop_back();
        } else {
            break;
        }
    }
    zaehler.Abgeben();
}

void QuickSort_Ganz(const Sortierlauf& lauf)
{
    QuickSort(lauf, 0, static_cast<std::int32_t>(lauf.Feld.size()) - 1);
}

} // namespace sortierung
