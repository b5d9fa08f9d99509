// The comparison count of the instrumented algorithms against a plain
// transcription of each algorithm that counts every comparison as it
// evaluates it, step by step; and the proof that counting them changes
// neither the other counts nor the steps.

#include "sorting/sortierung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <numeric>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using Feld = std::vector<std::int32_t>;

// The transcriptions: cmp counts and evaluates one comparison, schritt marks
// a step report.
struct Zaehlwerk {
    // Runs on across the whole sort and is never reset, so the entries copied into beiSchritten
    // are cumulative totals, not counts per step.
    std::int64_t vergleiche = 0;
    std::vector<std::int64_t> beiSchritten;

    // Strictly less, so equal values give false. A caller that needs "greater" swaps the
    // arguments, so every comparison still passes through this one counter.
    bool Kleiner(std::int32_t a, std::int32_t b)
    {
        ++vergleiche;
        return a < b;
    }
    void Schritt() { beiSchritten.push_back(vergleiche); }
};

using Index = std::ptrdiff_t;

// A step follows each pass, even when m == i and the swap changes nothing. {3, 1, 2}: two
// comparisons find the 1, giving {1, 3, 2} and a step at 2; one more gives {1, 2, 3} and a step at
// 3.
void MinSort(Feld& f, Zaehlwerk& z)
{
    // The index is signed so that an empty field gives -1 and the loop does not run; an unsigned
    // size() - 1 would wrap around.
    const Index high = static_cast<Index>(f.size()) - 1;
    for (Index i = 0; i <= high - 1; ++i) {
        Index m = i;
        for (Index j = i + 1; j <= high; ++j)
            if (z.Kleiner(f[j], f[m]))
                m = j;
        std::swap(f[m], f[i]);
        z.Schritt();
    }
}

void MaxSort(Feld& f, Zaehlwerk& z)
{
    const Index high = static_cast<Index>(f.size()) - 1;
    // The scan runs leftwards from i, and the strict comparison keeps the rightmost of several
    // equal maxima.
    for (Index i = high; i >= 1; --i) {
        Index m = i;
        for (Index j = i - 1; j >= 0; --j)
            if (z.Kleiner(f[m], f[j]))
                m = j;
        std::swap(f[m], f[i]);
        z.Schritt();
    }
}

void RippleSort(Feld& f, Zaehlwerk& z)
{
    const Index high = static_cast<Index>(f.size()) - 1;
    for (Index i = 0; i <= high - 1; ++i)
        for (Index j = i + 1; j <= high; ++j) {
            if (z.Kleiner(f[j], f[i]))
                std::swap(f[i], f[j]);
            // Reported for each pair whether or not it was swapped, so the recorded counts are
            // simply 1, 2, 3 and so on.
            z.Schritt();
        }
}

void BubbleSort(Feld& f, Zaehlwerk& z)
{
    const Index high = static_cast<Index>(f.size()) - 1;
    // Runs down to 0, although that last pass compares nothing. It still reports a step, so n
    // elements give n steps here against n - 1 in MinSort, and a single element gives one step at
    // count 0.
    for (Index i = high; i >= 0; --i) {
        for (Index j = 0; j <= i - 1; ++j)
            if (z.Kleiner(f[j + 1], f[j]))
                std::swap(f[j], f[j + 1]);
        z.Schritt();
    }
}

void InsertionSort(Feld& f, Zaehlwerk& z)
{
    const Index high = static_cast<Index>(f.size()) - 1;
    for (Index i = 1; i <= high; ++i) {
        const std::int32_t x = f[i];
        Index j = i - 1;
        // The bounds test must come first: at j == -1 it ends the loop without reading f[-1] and
        // without counting a comparison. {2, 1} therefore costs one comparison, not two. An equal
        // element stops the shift after its comparison has been counted.
        while (j >= 0 && z.Kleiner(x, f[j])) {
            f[j + 1] = f[j];
            --j;
        }
        f[j + 1] = x;
        z.Schritt();
    }
}

void QuickSort(Feld& f, Zaehlwerk& z, Index L, Index R)
{
    if (L >= R)
        return;
    // Copied by value because the swaps below may move the pivot element while the scans still
    // compare against it.
    const std::int32_t p = f[(L + R) / 2];
    Index i = L;
    Index j = R;
    do {
        // The comparison that ends a scan counts too. {3, 1, 2} with pivot 1: 3 < 1 fails, 1 < 2
        // holds, 1 < 1 fails, so the first step comes at 3. The right part {3, 2} needs two more
        // and steps at 5.
        while (z.Kleiner(f[i], p))
            ++i;
        while (z.Kleiner(p, f[j]))
            --j;
        // Equality is included: when both scans meet on one element it is swapped with itself,
        // reported as a step, and both indices move past it, which ends the loop.
        if (i <= j) {
            std::swap(f[i], f[j]);
            ++i;
            --j;
            z.Schritt();
        }
    } while (i <= j);
    // Left before right: the order of the calls fixes the order of the entries in beiSchritten.
    QuickSort(f, z, L, j);
    QuickSort(f, z, i, R);
}

using sortierung::Algorithmus;

// The instrumented run from the table, beside the count played through here.
struct Verfahren {
    std::string name;
    void (*instrumentiert)(const sortierung::Sortierlauf&);
    std::function<void(Feld&, Zaehlwerk&)> nachgezaehlt;
    bool quadratisch;
};

const std::vector<Verfahren>& Alle()
{
    // Built on the first call and kept until the program ends, so references into it stay valid.
    static const std::vector<Verfahren> alle = [] {
        const std::vector<std::pair<Algorithmus, std::function<void(Feld&, Zaehlwerk&)>>> modelle = {
            {Algorithmus::MinSort, MinSort},
            {Algorithmus::MaxSort, MaxSort},
            {Algorithmus::RippleSort, RippleSort},
            {Algorithmus::BubbleSort, BubbleSort},
            {Algorithmus::InsertionSort, InsertionSort},
            {Algorithmus::QuickSort,
             [](Feld& f, Zaehlwerk& z) { QuickSort(f, z, 0, static_cast<Index>(f.size()) - 1); }},
        };
        std::vector<Verfahren> v;
        for (const auto& [kennung, modell] : modelle)
            v.push_back({std::string(sortierung::Name(kennung)), sortierung::Zu(kennung).Sortieren, modell,
                         sortierung::Zu(kennung).Quadratisch});
        return v;
    }();
    return alle;
}

// Every algorithm of the table has its count played through here.
TEST(sorting, VergleicheJedesVerfahrensDerTafelNachgezaehlt)
{
    std::vector<std::string> nachgezaehlt;
    for (const Verfahren& v : Alle())
        nachgezaehlt.push_back(v.name);
    std::vector<std::string> inDerTafel;
    for (const sortierung::Verfahren& v : sortierung::Algorithmen)
        inDerTafel.emplace_back(v.Name);
    // Compares order as well as content, so the list in Alle() must follow the order of the table.
    EXPECT_EQ(nachgezaehlt, inDerTafel);
}

// What a run looks like from outside: the field and the three counters at
// every step, and at the end.
struct Protokoll {
    std::vector<Feld> felder;
    std::vector<std::int64_t> zuweisungen, vertauschungen, vergleiche;
    // The live counters the run writes to; the vectors above hold their values as copied at each
    // step.
    std::int64_t z = 0, t = 0, v = 0;
};

class Beobachter final : public sortierung::Schrittmelder {
public:
    Beobachter(const Feld& feld, Protokoll& p)
        : feld_(feld)
        , p_(p)
    {
    }
    void Schritt() override
    {
        // Copies the whole field, so memory grows with steps times length.
        p_.felder.push_back(feld_);
        p_.zuweisungen.push_back(p_.z);
        p_.vertauschungen.push_back(p_.t);
        p_.vergleiche.push_back(p_.v);
    }

private:
    const Feld& feld_;
    Protokoll& p_;
};

class Pulszaehler final : public sortierung::Herzschlag {
public:
    void Puls(double) override { ++pulse; }
    int pulse = 0;
};

// Takes the field by value, so the caller's stays unsorted. The sorted result is visible only
// through the last entry of felder, and only when steps are on.
Protokoll Laufen(const Verfahren& verfahren, Feld feld, bool mitVergleichen, bool mitSchritten,
                 sortierung::Herzschlag* puls = nullptr)
{
    Protokoll p;
    Beobachter beobachter(feld, p);
    // The observer refers to the same field and counters that are handed to the run. A null
    // pointer leaves out the steps, the heartbeat or the comparison count.
    verfahren.instrumentiert(
        {feld, p.z, p.t, mitSchritten ? &beobachter : nullptr, puls, mitVergleichen ? &p.v : nullptr});
    return p;
}

struct Eingabe {
    std::string name;
    Feld werte;
};

// The seed is fixed, so every call yields the same list and an index means the same input in each
// call. The names become part of test names and may hold only letters, digits and underscores.
std::vector<Eingabe> Eingaben()
{
    std::vector<Eingabe> e = {
        {"leer", {}},         {"7", {7}},           {"1_2", {1, 2}},      {"2_1", {2, 1}},
        {"3_1_2", {3, 1, 2}}, {"2_2_1", {2, 2, 1}}, {"1_1_1", {1, 1, 1}}, {"4_1_3_1_2", {4, 1, 3, 1, 2}},
    };
    Feld auf(60);
    std::iota(auf.begin(), auf.end(), 1);
    e.push_back({"aufsteigend_60", auf});
    e.push_back({"absteigend_60", Feld(auf.rbegin(), auf.rend())});
    Feld orgel(61);
    // Rises from 0 to 30 at the middle and falls back to 0, so every value but the peak occurs
    // twice.
    for (std::size_t k = 0; k < orgel.size(); ++k)
        orgel[k] = static_cast<std::int32_t>(std::min(k, orgel.size() - 1 - k));
    e.push_back({"orgelpfeife_61", orgel});
    e.push_back({"gleich_40", Feld(40, 5)});
    // Few distinct values make many equal comparisons, which decide where
    // the scans and the insertions stop.
    std::mt19937 quelle(16);
    for (const auto& [n, bereich] : {std::pair{17, 3}, {50, 1000}, {97, 10}}) {
        Feld f(static_cast<std::size_t>(n));
        std::uniform_int_distribution<std::int32_t> v(-bereich, bereich);
        for (std::int32_t& x : f)
            x = v(quelle);
        e.push_back({"zufaellig_" + std::to_string(n) + "_bis_" + std::to_string(bereich), f});
    }
    return e;
}

class Vergleiche : public testing::TestWithParam<std::pair<std::size_t, std::size_t>> {};

TEST_P(Vergleiche, GleichenDerNachzaehlungAuchBeiJedemSchritt)
{
    const Verfahren& verfahren = Alle()[GetParam().first];
    // A copy, because the list returned by Eingaben() is gone after this statement; a reference to
    // its element would dangle.
    const Eingabe eingabe = Eingaben()[GetParam().second];

    Feld nachgezaehlt = eingabe.werte;
    Zaehlwerk zaehlwerk;
    verfahren.nachgezaehlt(nachgezaehlt, zaehlwerk);

    const Protokoll mit = Laufen(verfahren, eingabe.werte, true, true);
    EXPECT_EQ(mit.v, zaehlwerk.vergleiche);
    EXPECT_EQ(mit.vergleiche, zaehlwerk.beiSchritten);
    // Without any step, as with an empty field, no field was recorded and the input itself must
    // already be the result.
    EXPECT_EQ(mit.felder.empty() ? eingabe.werte : mit.felder.back(), nachgezaehlt);

    // Counting them leaves the other counts and the steps as they were, and
    // so does a run without steps.
    const Protokoll ohne = Laufen(verfahren, eingabe.werte, false, true);
    EXPECT_EQ(mit.felder, ohne.felder);
    EXPECT_EQ(mit.zuweisungen, ohne.zuweisungen);
    EXPECT_EQ(mit.vertauschungen, ohne.vertauschungen);
    EXPECT_EQ(std::pair(mit.z, mit.t), std::pair(ohne.z, ohne.t));
    const Protokoll still = Laufen(verfahren, eingabe.werte, true, false);
    EXPECT_EQ(std::tuple(still.z, still.t, still.v), std::tuple(mit.z, mit.t, mit.v));
}

std::vector<std::pair<std::size_t, std::size_t>> Faelle()
{
    std::vector<std::pair<std::size_t, std::size_t>> f;
    for (std::size_t a = 0; a < Alle().size(); ++a)
        for (std::size_t e = 0; e < Eingaben().size(); ++e)
            f.emplace_back(a, e);
    return f;
}

INSTANTIATE_TEST_SUITE_P(sorting, Vergleiche, testing::ValuesIn(Faelle()),
                         [](const testing::TestParamInfo<std::pair<std::size_t, std::size_t>>& p) {
                             // Test names must be unique within the suite; the pair of algorithm
                             // and input name ensures that.
                             return Alle()[p.param.first].name + "_" + Eingaben()[p.param.second].name;
                         });

// The heartbeat splits long loops into slices; the count must not see the
// seams.
TEST(sorting, VergleicheUeberDieHerzschlaegeHinweg)
{
    std::mt19937 quelle(1616);
    std::uniform_int_distribution<std::int32_t> v(1, 500);
    for (const Verfahren& verfahren : Alle()) {
        SCOPED_TRACE(verfahren.name);
        // Enough work for several heartbeats.
        Feld feld(verfahren.quadratisch ? 3000 : 200'000);
        for (std::int32_t& x : feld)
            x = v(quelle);
        // The transcription sorts in place, so it works on a copy and the instrumented run still
        // gets the unsorted field.
        Feld kopie = feld;
        Zaehlwerk zaehlwerk;
        verfahren.nachgezaehlt(kopie, zaehlwerk);
        Pulszaehler puls;
        // Steps stay off, since recording them would copy the long field each time.
        const Protokoll p = Laufen(verfahren, feld, true, false, &puls);
        EXPECT_EQ(p.v, zaehlwerk.vergleiche);
        // Without a single pulse the equality above would say nothing about the seams.
        EXPECT_GT(puls.pulse, 0);
    }
}

} // namespace
