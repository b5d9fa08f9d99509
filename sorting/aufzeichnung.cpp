/*
 * Records a sorting run as a list of small events and lets a reader move through it in both
 * directions. Each algorithm is a coroutine that decides what happens next and reports it to
 * Aufnahme, which stores the event and applies it to the working field. Weiter resumes the
 * coroutine slice by slice until the run is complete. Zu rebuilds any recorded state from the
 * nearest usable keyframe, and Vor and Zurueck move a state by one event. Replay and recording
 * share Wirkung, and Rueckwirkung has to remain its exact inverse.
 */
#include "sorting/aufzeichnung.h"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <utility>

namespace sortierung {

namespace {

using Index = std::int64_t;

// A keyframe every so many events: a jump replays fewer than this many.
constexpr Index Schluesselabstand = 8192;
// Events are kept in blocks of this many, so the record grows without
// copying and wastes at most one block.
constexpr Index Blockgroesse = 65'536;

// The lesson table refers to these lines by index, counted from 0: its 3 for a MinSort comparison
// means the "wenn" line. Inserting or moving a line in any of these listings means adjusting the
// numbers there.
constexpr std::string_view MinSort_Zeilen[] = {
    "für i von 0 bis High − 1:",       "    m := i",
    "    für j von i + 1 bis High:",   "        wenn Feld[j] < Feld[m]: m := j",
    "    tausche Feld[m] mit Feld[i]", "    melde Schritt",
};
constexpr std::string_view MaxSort_Zeilen[] = {
    "für i von High abwärts bis 1:",      "    m := i",
    "    für j von i − 1 abwärts bis 0:", "        wenn Feld[j] > Feld[m]: m := j",
    "    tausche Feld[m] mit Feld[i]",    "    melde Schritt",
};
constexpr std::string_view RippleSort_Zeilen[] = {
    "für i von 0 bis High − 1:",       "    für j von i + 1 bis High:",
    "        wenn Feld[i] > Feld[j]:", "            tausche Feld[i] mit Feld[j]",
    "        melde Schritt",
};
constexpr std::string_view BubbleSort_Zeilen[] = {
    "für i von High abwärts bis 0:",
    "    für j von 0 bis i − 1:",
    "        wenn Feld[j + 1] < Feld[j]:",
    "            tausche Feld[j] mit Feld[j + 1]",
    "    melde Schritt",
};
constexpr std::string_view InsertionSort_Zeilen[] = {
    "für i von 1 bis High:",
    "    x := Feld[i]; j := i − 1",
    "    solange j ≥ 0 und Feld[j] > x:",
    "        Feld[j + 1] := Feld[j]; j := j − 1",
    "    Feld[j + 1] := x",
    "    melde Schritt",
};
constexpr std::string_view QuickSort_Zeilen[] = {
    "QuickSort(L, R):",
    "    wenn L ≥ R: fertig",
    "    p := Feld[(L + R) div 2]",
    "    i := L; j := R",
    "    wiederhole:",
    "        solange Feld[i] < p: i := i + 1",
    "        solange Feld[j] > p: j := j − 1",
    "        wenn i ≤ j:",
    "            tausche Feld[i] mit Feld[j]",
    "            i := i + 1; j := j − 1",
    "            melde Schritt",
    "    bis i > j",
    "    QuickSort(L, j); QuickSort(i, R)",
};

// Lines by Ereignisart: Vergleich, Vergleich_X, Vergleich_Pivot_I,
// Vergleich_Pivot_J, Tausch, Merken, Verschieben, Einfuegen, Teil, Schritt.
constexpr Lektion Lektionen[] = {
    {Algorithmus::MinSort,
     "Sucht im unsortierten Rest das kleinste Element und tauscht es an den Anfang des Rests.",
     MinSort_Zeilen,
     {3, -1, -1, -1, 4, -1, -1, -1, -1, 5},
     "endgültig: schon ausgewählt"},
    {Algorithmus::MaxSort,
     "Sucht im unsortierten Rest das größte Element und tauscht es an das Ende des Rests.",
     MaxSort_Zeilen,
     {3, -1, -1, -1, 4, -1, -1, -1, -1, 5},
     "endgültig: schon ausgewählt"},
    {Algorithmus::RippleSort,
     "Vergleicht jede Stelle nacheinander mit allen späteren und tauscht, sobald dort ein kleineres Element steht.",
     RippleSort_Zeilen,
     {2, -1, -1, -1, 3, -1, -1, -1, -1, 4},
     "endgültig: schon besetzte Stellen"},
    {Algorithmus::BubbleSort,
     "Vergleicht benachbarte Elemente und tauscht sie, wenn sie falsch herum stehen; so wandert in jedem "
     "Durchlauf das größte des Rests nach hinten.",
     BubbleSort_Zeilen,
     {2, -1, -1, -1, 3, -1, -1, -1, -1, 4},
     "endgültig: hinterer Teil nach jedem Durchlauf"},
    {Algorithmus::InsertionSort,
     "Nimmt jedes Element ab dem zweiten heraus und fügt es an seiner Stelle in den schon sortierten vorderen "
     "Teil ein.",
     InsertionSort_Zeilen,
     {-1, 2, -1, -1, -1, 1, 3, 4, -1, 5},
     "untereinander sortiert: vorderer Teil"},
    {Algorithmus::QuickSort,
     "Teilt den Bereich um den Wert seines mittleren Elements (Pivot) in kleinere und größere Elemente und "
     "sortiert beide Teile ebenso.",
     QuickSort_Zeilen,
     {-1, -1, 5, 6, 8, -1, -1, -1, 2, 10},
     "endgültig: Teile aus einem Element"},
};

// Lektion_Zu uses the enum value directly as an index, so an entry out of place would return the
// wrong lesson. This check turns that into a compile error.
constexpr bool Lektionen_Geordnet()
{
    if (std::size(Lektionen) != std::size(Algorithmen))
        return false;
    for (std::size_t i = 0; i < std::size(Lektionen); ++i)
        if (static_cast<std::size_t>(Lektionen[i].Kennung) != i)
            return false;
    return true;
}
static_assert(Lektionen_Geordnet(), "a lesson for every algorithm, in the table's order");
// Two single bytes and six 16-bit positions. Long runs hold one of these per event, so a million
// events take 14 MB, and a wider member would show at once.
static_assert(sizeof(Ereignis) == 14);

// Narrows a position to the 16 bits an event stores. Nothing is checked here, so positions must
// not exceed 32767.
std::int16_t Kurz(Index wert)
{
    return static_cast<std::int16_t>(wert);
}

// The effect of one event on the field and the counts, without its shading.
void Wirkung(Stand& s, const Ereignis& e)
{
    s.Zuweisungen += e.Zuweisungen;
    auto* const feld = s.Feld.data();
    switch (e.Art) {
    case Ereignisart::Vergleich:
    case Ereignisart::Vergleich_X:
    case Ereignisart::Vergleich_Pivot_I:
    case Ereignisart::Vergleich_Pivot_J:
        ++s.Vergleiche;
        break;
    case Ereignisart::Tausch:
        std::swap(feld[e.A], feld[e.B]);
        ++s.Vertauschungen;
        break;
    case Ereignisart::Merken:
        s.X = feld[e.A];
        break;
    case Ereignisart::Verschieben:
        // The source keeps its value until the next shift or the insertion overwrites it. A shift
        // counts as an exchange although it copies in one direction only.
        feld[e.B] = feld[e.A];
        ++s.Vertauschungen;
        break;
    case Ereignisart::Einfuegen:
        // x is dropped once it is back in the field, so a state holds an x only between Merken and
        // Einfuegen.
        feld[e.A] = s.X.value_or(feld[e.A]);
        s.X.reset();
        break;
    case Ereignisart::Teil:
        ++s.Teile;
        // Read before any exchange of the part, at the same middle index QuickSort_Aufnehmen uses,
        // so replay finds the same pivot without the event storing it.
        s.Pivot = feld[(Index{e.A} + Index{e.B}) / 2];
        break;
    case Ereignisart::Schritt:
        ++s.Schritt;
        break;
    }
}

template <typename Wechsel>
void Schatten_Setzen(Stand& s, const Wechsel& w, Schattierung art)
{
    // Bis is inclusive, hence the + 1 for the end iterator.
    std::fill(s.Schatten.begin() + w.Von, s.Schatten.begin() + w.Bis + 1, art);
}

} // namespace

const Lektion& Lektion_Zu(Algorithmus algorithmus)
{
    return Lektionen[static_cast<std::size_t>(algorithmus)];
}

std::string_view Markierung(Ereignisart art)
{
    switch (art) {
    case Ereignisart::Vergleich:
    case Ereignisart::Vergleich_X:
    case Ereignisart::Vergleich_Pivot_I:
    case Ereignisart::Vergleich_Pivot_J:
        return "verglichen";
    case Ereignisart::Tausch:
        return "getauscht";
    case Ereignisart::Merken:
        return "gemerkt";
    case Ereignisart::Verschieben:
        return "verschoben";
    case Ereignisart::Einfuegen:
        return "eingefügt";
    // Starting a part and finishing a step mark no single element, so both give an empty text.
    case Ereignisart::Teil:
    case Ereignisart::Schritt:
        break;
    }
    return {};
}

std::string Zahl(std::int64_t wert)
{
    return std::to_string(wert);
}

// The recording runs as a coroutine that hands control back after a slice
// of events, so a window records a long run between its own events.
struct Aufzeichnung::Faden {
    struct promise_type {
        std::exception_ptr fehler;

        Faden get_return_object() { return Faden{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        // Creating the coroutine runs none of the algorithm; the first resume in Weiter does.
        std::suspend_always initial_suspend() noexcept { return {}; }
        // Staying suspended at the end keeps the frame alive, so Weiter can still ask done() and
        // read the stored exception. The frame is then released by ~Faden.
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(int) noexcept { return {}; }
        void return_void() noexcept {}
        // The exception is kept here and thrown again by Weiter, in the caller's context.
        void unhandled_exception() { fehler = std::current_exception(); }
    };

    explicit Faden(std::coroutine_handle<promise_type> g)
        : griff(g)
    {
    }
    // Emptying the source leaves one owner, so the frame is destroyed only once.
    Faden(Faden&& anderer) noexcept
        : griff(std::exchange(anderer.griff, {}))
    {
    }
    Faden(const Faden&) = delete;
    Faden& operator=(const Faden&) = delete;
    Faden& operator=(Faden&&) = delete;
    ~Faden()
    {
        if (griff)
            griff.destroy();
    }

    std::coroutine_handle<promise_type> griff;
};

// The working side of a recording, needed only until the run ends. The algorithms read its field
// through a raw pointer but leave every write to Melden, so the field and the event list cannot
// drift apart.
struct Aufzeichnung::Aufnahme {
    explicit Aufnahme(Aufzeichnung& fuer, std::vector<std::int32_t> feld)
        : ziel(fuer)
    {
        // Has to come before the move, which takes the elements and with them the size.
        laufend.Schatten.assign(feld.size(), Schattierung::Keine);
        laufend.Feld = std::move(feld);
    }

    // Adds the event with its own assignments and those made since the
    // last one, and applies it to the field the algorithm works on.
    void Melden(Ereignis e, int eigene)
    {
        // Taken before the event is applied, so keyframe n is the state after exactly n * 8192
        // events, which is what Zu relies on when it divides.
        if (laufend.Ereignisse % Schluesselabstand == 0)
            ziel.schluessel_.push_back(laufend);
        // In MinSort the assignments to i and m wait in offen as 2, and the first comparison adds
        // 1 for j, so its event carries 3. The sum has to fit the event's single byte.
        const int zuweisungen = offen + eigene;
        assert(zuweisungen >= 0 && zuweisungen <= 255);
        e.Zuweisungen = static_cast<std::uint8_t>(zuweisungen);
        offen = 0;
        const Index platz = ziel.anzahl_ % Blockgroesse;
        if (platz == 0)
            ziel.bloecke_.push_back(std::make_unique_for_overwrite<Ereignis[]>(Blockgroesse));
        ziel.bloecke_.back()[static_cast<std::size_t>(platz)] = e;
        ++ziel.anzahl_;
        if (e.Art == Ereignisart::Schritt)
            ++ziel.schritte_;
        // The field changes here: after reporting a Tausch or Verschieben the algorithm already
        // sees the new values and must not move them again.
        Wirkung(laufend, e);
        // Wirkung has just set the pivot, so it is present. The list gives Rueckwirkung the
        // earlier pivot when a part is undone.
        if (e.Art == Ereignisart::Teil)
            ziel.pivots_.push_back(*laufend.Pivot);
        ++laufend.Ereignisse;
        ++seit;
    }

    // Shades positions von to bis from the last event on, one change for
    // each run of positions that were shaded alike, so it can be undone.
    void Schattieren(Index von, Index bis, Schattierung art)
    {
        // A change is tied to the index of the event before it, so without an event there is
        // nothing to attach it to.
        if (ziel.anzahl_ == 0)
            return;
        const auto& schatten = laufend.Schatten;
        // A change stores one previous shading, so the range is split where that differs. If 0 to
        // 2 are already sorted among themselves and 3 is unshaded, shading 0 to 3 records two
        // changes, 0 to 2 and 3 to 3. An empty range, von above bis, records none.
        while (von <= bis) {
            Index ende = von;
            while (ende < bis
                   && schatten[static_cast<std::size_t>(ende + 1)] == schatten[static_cast<std::size_t>(von)])
                ++ende;
            const Schattenwechsel w{ziel.anzahl_ - 1, Kurz(von), Kurz(ende), art,
                                    schatten[static_cast<std::size_t>(von)]};
            ziel.schatten_.push_back(w);
            Schatten_Setzen(laufend, w, art);
            von = ende + 1;
        }
    }

    // The algorithms ask this only where they can pause, so a slice may run a few events past its
    // budget.
    bool Voll() const { return seit >= budget; }

    std::int32_t* Feld() { return laufend.Feld.data(); }
    Index High() const { return static_cast<Index>(laufend.Feld.size()) - 1; }

    // Refers to the record being filled, which must therefore stay at its address while the
    // recording runs.
    Aufzeichnung& ziel;
    // The coroutines hold a pointer into its field, so the field must not be resized during a run.
    Stand laufend;
    // Assignments made since the last event, counted with the next one.
    int offen = 0;
    // Events since the last resume; Weiter sets it to 0 and sets the budget beside it.
    Index seit = 0;
    Index budget = 0;
    std::optional<Faden> faden;
};

namespace {

using Aufnahme = Aufzeichnung::Aufnahme;
using Faden = Aufzeichnung::Faden;

constexpr std::int16_t K = Kein_Index;

// The assignments start at 0 because Melden fills them in. Positions that do not apply stay at K.
Ereignis Bei(Ereignisart art, Index a, Index b, Index i, Index j, Index m = K, Index r = K)
{
    return {art, 0, Kurz(a), Kurz(b), Kurz(i), Kurz(j), Kurz(m), Kurz(r)};
}

Faden MinSort_Aufnehmen(Aufnahme& a)
{
    std::int32_t* const feld = a.Feld();
    const Index high = a.High();
    for (Index i = 0; i <= high - 1; ++i) {
        // One assignment each for i and m; they are counted with the first comparison of the pass.
        a.offen += 2;
        Index m = i;
        for (Index j = i + 1; j <= high; ++j) {
            a.Melden(Bei(Ereignisart::Vergleich, j, m, i, j, m), 1);
            if (feld[j] < feld[m]) {
                m = j;
                // Carried by the next event, be it another comparison or the exchange that ends
                // the pass.
                a.offen += 1;
            }
            if (a.Voll())
                co_yield 0;
        }
        // Reported even when m equals i. The field then stays as it is, but the exchange and its
        // three assignments still count.
        a.Melden(Bei(Ereignisart::Tausch, m, i, i, K, m), 3);
        a.Melden(Bei(Ereignisart::Schritt, K, K, i, K, m), 0);
        // After the last pass the one element left over is final too: with four elements, i = 2
        // shades positions 2 and 3.
        a.Schattieren(i, i == high - 1 ? high : i, Schattierung::Endgueltig);
        if (a.Voll())
            co_yield 0;
    }
}

Faden MaxSort_Aufnehmen(Aufnahme& a)
{
    std::int32_t* const feld = a.Feld();
    const Index high = a.High();
    // The mirror image of MinSort: the largest element of the rest goes to its end, and the final
    // part grows from the back.
    for (Index i = high; i >= 1; --i) {
        a.offen += 2;
        Index m = i;
        for (Index j = i - 1; j >= 0; --j) {
            a.Melden(Bei(Ereignisart::Vergleich, j, m, i, j, m), 1);
            if (feld[j] > feld[m]) {
                m = j;
                a.offen += 1;
            }
            if (a.Voll())
                co_yield 0;
        }
        a.Melden(Bei(Ereignisart::Tausch, m, i, i, K, m), 3);
        a.Melden(Bei(Ereignisart::Schritt, K, K, i, K, m), 0);
        // The last pass, i = 1, settles position 0 along with position 1.
        a.Schattieren(i == 1 ? 0 : i, i, Schattierung::Endgueltig);
        if (a.Voll())
            co_yield 0;
    }
}

Faden RippleSort_Aufnehmen(Aufnahme& a)
{
    std::int32_t* const feld = a.Feld();
    const Index high = a.High();
    for (Index i = 0; i <= high - 1; ++i) {
        a.offen += 1;
        for (Index j = i + 1; j <= high; ++j) {
            a.Melden(Bei(Ereignisart::Vergleich, i, j, i, j), 1);
            // Read anew for each j, since an exchange earlier in the pass has already put a
            // smaller value at i.
            if (feld[i] > feld[j])
                a.Melden(Bei(Ereignisart::Tausch, i, j, i, j), 3);
            // One step for each comparison, exchange or not, so four elements give six steps.
            a.Melden(Bei(Ereignisart::Schritt, K, K, i, j), 0);
            if (a.Voll())
                co_yield 0;
        }
        a.Schattieren(i, i == high - 1 ? high : i, Schattierung::Endgueltig);
    }
}

Faden BubbleSort_Aufnehmen(Aufnahme& a)
{
    std::int32_t* const feld = a.Feld();
    const Index high = a.High();
    // The pass with i = 0 compares nothing but still reports a step and makes position 0 final, so
    // four elements take four steps.
    for (Index i = high; i >= 0; --i) {
        a.offen += 1;
        for (Index j = 0; j <= i - 1; ++j) {
            a.Melden(Bei(Ereignisart::Vergleich, j + 1, j, i, j), 1);
            if (feld[j + 1] < feld[j])
                a.Melden(Bei(Ereignisart::Tausch, j, j + 1, i, j), 3);
            if (a.Voll())
                co_yield 0;
        }
        a.Melden(Bei(Ereignisart::Schritt, K, K, i, K), 0);
        a.Schattieren(i, i, Schattierung::Endgueltig);
        if (a.Voll())
            co_yield 0;
    }
}

Faden InsertionSort_Aufnehmen(Aufnahme& a)
{
    std::int32_t* const feld = a.Feld();
    const Index high = a.High();
    for (Index i = 1; i <= high; ++i) {
        a.offen += 1;
        a.Melden(Bei(Ereignisart::Merken, i, K, i, i - 1), 2);
        // x is a copy, because the first shift overwrites position i.
        const std::int32_t x = feld[i];
        Index j = i - 1;
        // The index is tested first and is no comparison of values.
        while (j >= 0) {
            // The comparison that ends the loop is recorded as well; only running off the front, j
            // = -1, ends it without one.
            a.Melden(Bei(Ereignisart::Vergleich_X, j, K, i, j), 0);
            if (!(feld[j] > x))
                break;
            a.Melden(Bei(Ereignisart::Verschieben, j, j + 1, i, j), 2);
            --j;
            if (a.Voll())
                co_yield 0;
        }
        // The gap is at j + 1, which is 0 when x is smaller than everything before it and i when
        // nothing was shifted. The event is reported in each case, since it also clears x.
        a.Melden(Bei(Ereignisart::Einfuegen, j + 1, K, i, j), 1);
        a.Melden(Bei(Ereignisart::Schritt, K, K, i, j), 0);
        // Sorted among themselves until the last insertion makes them final.
        a.Schattieren(0, i, i == high ? Schattierung::Endgueltig : Schattierung::Untereinander_Sortiert);
        if (a.Voll())
            co_yield 0;
    }
}

Faden QuickSort_Aufnehmen(Aufnahme& a)
{
    std::int32_t* const feld = a.Feld();
    // The parts waiting: the left part of a partition is taken before the
    // right one, as the recursive calls take them.
    std::vector<std::pair<Index, Index>> wartend{{0, a.High()}};
    // A stack of bounds stands in for the recursion, so the coroutine can pause at any depth from
    // a single frame.
    while (!wartend.empty()) {
        const auto [l, r] = wartend.back();
        wartend.pop_back();
        // Empty parts and single elements end here without an event; their shading was set when
        // the part above them was split.
        if (l >= r)
            continue;
        Index i = l;
        Index j = r;
        // The part begins with its pivot; i := L; j := R comes after it.
        a.Melden(Bei(Ereignisart::Teil, l, r, i, j, l, r), 0);
        a.offen += 3;
        // The value is copied, so it stays valid when the pivot element itself is exchanged.
        const std::int32_t p = feld[(l + r) / 2];
        do {
            // Needs no bounds check: on the first round the pivot element stops the scan at the
            // latest, and later an element already exchanged to the other side does. The same
            // holds for the scan of j.
            for (;;) {
                a.Melden(Bei(Ereignisart::Vergleich_Pivot_I, i, K, i, j, l, r), 0);
                if (!(feld[i] < p))
                    break;
                ++i;
                a.offen += 1;
                if (a.Voll())
                    co_yield 0;
            }
            for (;;) {
                a.Melden(Bei(Ereignisart::Vergleich_Pivot_J, j, K, i, j, l, r), 0);
                if (!(feld[j] > p))
                    break;
                --j;
                a.offen += 1;
                if (a.Voll())
                    co_yield 0;
            }
            if (i <= j) {
                // Three assignments for the exchange and two for the moves of i and j below. The
                // event keeps i and j as they were before moving, and i = j counts as an exchange
                // too.
                a.Melden(Bei(Ereignisart::Tausch, i, j, i, j, l, r), 5);
                ++i;
                --j;
                a.Melden(Bei(Ereignisart::Schritt, K, K, i, j, l, r), 0);
            }
            if (a.Voll())
                co_yield 0;
        } while (i <= j);
        // Parts of one element are final as they stand, and so is the
        // element between j and i that belongs to neither part.
        if (j == l)
            a.Schattieren(l, l, Schattierung::Endgueltig);
        if (i == r)
            a.Schattieren(r, r, Schattierung::Endgueltig);
        // Field 3 2 1 has pivot 2. Exchanging the ends gives 1 2 3 with i = j = 1, then 2 is
        // exchanged with itself, leaving i = 2 and j = 0. Both ends are shaded above and position
        // 1 here. When i and j cross with nothing between them the range is empty.
        a.Schattieren(j + 1, i - 1, Schattierung::Endgueltig);
        wartend.emplace_back(i, r);
        wartend.emplace_back(l, j);
    }
}

Faden Aufnehmen(Algorithmus algorithmus, Aufnahme& a)
{
    switch (algorithmus) {
    case Algorithmus::MinSort:
        return MinSort_Aufnehmen(a);
    case Algorithmus::MaxSort:
        return MaxSort_Aufnehmen(a);
    case Algorithmus::RippleSort:
        return RippleSort_Aufnehmen(a);
    case Algorithmus::BubbleSort:
        return BubbleSort_Aufnehmen(a);
    case Algorithmus::InsertionSort:
        return InsertionSort_Aufnehmen(a);
    case Algorithmus::QuickSort:
        break;
    }
    return QuickSort_Aufnehmen(a);
}

} // namespace

Aufzeichnung::Aufzeichnung(Algorithmus algorithmus, std::vector<std::int32_t> feld)
    : algorithmus_(algorithmus)
{
    assert(feld.size() <= Hoechstens);
    // Allocated on its own because the coroutine frame keeps a reference to it, so its address
    // must hold until the recording ends.
    aufnahme_ = std::make_unique<Aufnahme>(*this, std::move(feld));
    aufnahme_->faden.emplace(Aufnehmen(algorithmus, *aufnahme_));
}

// Defined here, where Aufnahme is a complete type that can be destroyed.
Aufzeichnung::~Aufzeichnung() = default;

// Records roughly the given number of further events and returns true once the run is complete;
// calls after that change nothing.
bool Aufzeichnung::Weiter(std::int64_t ereignisse)
{
    if (fertig_)
        return true;
    // At least 1, so that a request for zero or fewer events still makes progress.
    aufnahme_->budget = std::max<Index>(1, ereignisse);
    aufnahme_->seit = 0;
    auto& griff = aufnahme_->faden->griff;
    griff.resume();
    if (griff.promise().fehler)
        std::rethrow_exception(griff.promise().fehler);
    if (!griff.done())
        return false;
    // Keyframes are taken before an event; without events the start is
    // taken here.
    if (schluessel_.empty())
        schluessel_.push_back(aufnahme_->laufend);
    // Frees the coroutine and the working field. griff refers into them and must not be used after
    // this.
    aufnahme_.reset();
    fertig_ = true;
    return true;
}

void Aufzeichnung::Ganz()
{
    while (!Weiter(Index{1} << 40)) {
    }
}

const Ereignis& Aufzeichnung::Bei(std::int64_t nummer) const
{
    // Event 70000 is entry 4464 of block 1. The number has to lie from 0 to below anzahl_.
    return bloecke_[static_cast<std::size_t>(nummer / Blockgroesse)][static_cast<std::size_t>(nummer % Blockgroesse)];
}

void Aufzeichnung::Anwenden(Stand& s) const
{
    const Index nummer = s.Ereignisse;
    Wirkung(s, Bei(nummer));
    // Changes are appended as events are recorded, so they are sorted by Nach and a binary search
    // finds the first one for this event. It may have several or none.
    auto wechsel = std::lower_bound(schatten_.begin(), schatten_.end(), nummer,
                                    [](const Schattenwechsel& w, Index n) { return w.Nach < n; });
    for (; wechsel != schatten_.end() && wechsel->Nach == nummer; ++wechsel)
        Schatten_Setzen(s, *wechsel, wechsel->Art);
    ++s.Ereignisse;
}

// Takes back what Wirkung did, given the state directly after the event. The shading is left to
// Zurueck.
void Aufzeichnung::Rueckwirkung(Stand& s, const Ereignis& e) const
{
    s.Zuweisungen -= e.Zuweisungen;
    auto* const feld = s.Feld.data();
    switch (e.Art) {
    case Ereignisart::Vergleich:
    case Ereignisart::Vergleich_X:
    case Ereignisart::Vergleich_Pivot_I:
    case Ereignisart::Vergleich_Pivot_J:
        --s.Vergleiche;
        break;
    case Ereignisart::Tausch:
        std::swap(feld[e.A], feld[e.B]);
        --s.Vertauschungen;
        break;
    case Ereignisart::Merken:
        // No x existed before this event, as the insertion of the pass before had cleared it.
        s.X.reset();
        break;
    case Ereignisart::Verschieben:
        // The first shift of a pass overwrote x's own place; every later one
        // a copy that the shift before it left one place further up.
        feld[e.B] = e.B == e.I ? s.X.value_or(feld[e.B]) : feld[e.B + 1];
        --s.Vertauschungen;
        break;
    case Ereignisart::Einfuegen:
        s.X = feld[e.A];
        feld[e.A] = e.A == e.I ? *s.X : feld[e.A + 1];
        break;
    case Ereignisart::Teil:
        // Lowered first, so that Teile - 1 is the index of the part before: going from 3 parts to
        // 2 restores pivots_[1].
        --s.Teile;
        if (s.Teile > 0)
            s.Pivot = pivots_[static_cast<std::size_t>(s.Teile - 1)];
        else
            s.Pivot.reset();
        break;
    case Ereignisart::Schritt:
        --s.Schritt;
        break;
    }
}

Stand Aufzeichnung::Zu(std::int64_t k) const
{
    k = std::clamp<Index>(k, 0, anzahl_);
    // For k = 20000 this picks keyframe 2, the state after 16384 events, and 3616 are replayed. If
    // the run ends exactly on a multiple of 8192, no keyframe exists for its end, and the limit
    // falls back to the last one there is.
    const auto schluessel =
        std::min<std::size_t>(static_cast<std::size_t>(k / Schluesselabstand), schluessel_.size() - 1);
    Stand s = schluessel_[schluessel];
    while (s.Ereignisse < k)
        Anwenden(s);
    return s;
}

void Aufzeichnung::Vor(Stand& s) const
{
    if (s.Ereignisse < anzahl_)
        Anwenden(s);
}

void Aufzeichnung::Zurueck(Stand& s) const
{
    if (s.Ereignisse == 0)
        return;
    const Index nummer = s.Ereignisse - 1;
    auto wechsel = std::upper_bound(schatten_.begin(), schatten_.end(), nummer,
                                    [](Index n, const Schattenwechsel& w) { return n < w.Nach; });
    // Mirrors Anwenden: the shading came after the event's effect, so it is taken back before it,
    // last change first.
    while (wechsel != schatten_.begin() && std::prev(wechsel)->Nach == nummer) {
        --wechsel;
        Schatten_Setzen(s, *wechsel, wechsel->Vorher);
    }
    Rueckwirkung(s, Bei(nummer));
    s.Ereignisse = nummer;
}

std::int64_t Aufzeichnung::Naechster_Schritt(const Stand& s) const
{
    // Starts at the first event not yet applied. The result is a state number for Zu, one past the
    // step's event so that the step is included.
    for (Index n = s.Ereignisse; n < anzahl_; ++n)
        if (Bei(n).Art == Ereignisart::Schritt)
            return n + 1;
    return anzahl_;
}

std::int64_t Aufzeichnung::Voriger_Schritt(const Stand& s) const
{
    // The last applied event is number Ereignisse - 1; skipping it keeps a state that stands on a
    // step from finding that same step. With steps at events 4 and 9, state 10 goes back to state
    // 5.
    for (Index n = s.Ereignisse - 2; n >= 0; --n)
        if (Bei(n).Art == Ereignisart::Schritt)
            return n + 1;
    return 0;
}

// Describes the last event applied. s has to be the state directly after it, since the values are
// read from its field.
std::string Aufzeichnung::Text(const Stand& s) const
{
    if (s.Ereignisse == 0)
        return {};
    const Ereignis& e = Bei(s.Ereignisse - 1);
    const auto feld = [&](Index stelle) { return "Feld[" + Zahl(stelle) + "]"; };
    const auto wert = [&](Index stelle) { return Zahl(s.Feld[static_cast<std::size_t>(stelle)]); };
    switch (e.Art) {
    case Ereignisart::Vergleich:
        return "Vergleich " + feld(e.A) + " = " + wert(e.A) + " mit " + feld(e.B) + " = " + wert(e.B);
    case Ereignisart::Vergleich_X:
        return "Vergleich " + feld(e.A) + " = " + wert(e.A) + " mit x = " + Zahl(s.X.value_or(0));
    case Ereignisart::Vergleich_Pivot_I:
    case Ereignisart::Vergleich_Pivot_J:
        return "Vergleich " + feld(e.A) + " = " + wert(e.A) + " mit Pivot = " + Zahl(s.Pivot.value_or(0));
    case Ereignisart::Tausch:
        // The values before the exchange stand swapped in the field after it.
        return "Tausch " + feld(e.A) + " = " + wert(e.B) + " mit " + feld(e.B) + " = " + wert(e.A);
    case Ereignisart::Merken:
        return "Merke x = " + feld(e.A) + " = " + wert(e.A);
    case Ereignisart::Verschieben:
        return "Verschiebung " + feld(e.A) + " = " + wert(e.A) + " nach " + feld(e.B);
    case Ereignisart::Einfuegen:
        // x has already been cleared from the state, so its value is read from the place it went
        // to.
        return "Einfügen x = " + wert(e.A) + " in " + feld(e.A);
    case Ereignisart::Teil:
        return "Teil " + feld(e.A) + " bis " + feld(e.B) + ", Pivot = " + Zahl(s.Pivot.value_or(0));
    case Ereignisart::Schritt:
        break;
    }
    // During a recording the total is the number of steps recorded so far and still grows.
    return "Schritt " + Zahl(s.Schritt) + " von " + Zahl(schritte_);
}

std::size_t Aufzeichnung::Bytes() const
{
    // Vectors count with their capacity and blocks at full size, however few events the last one
    // holds.
    std::size_t bytes = sizeof(*this) + bloecke_.capacity() * sizeof(bloecke_[0])
        + bloecke_.size() * static_cast<std::size_t>(Blockgroesse) * sizeof(Ereignis)
        + schatten_.capacity() * sizeof(Schattenwechsel) + pivots_.capacity() * sizeof(std::int32_t)
        + schluessel_.capacity() * sizeof(Stand);
    // sizeof(Stand) leaves out the arrays its two vectors own, so they are added for each
    // keyframe.
    for (const Stand& s : schluessel_)
        bytes += s.Feld.capacity() * sizeof(std::int32_t) + s.Schatten.capacity() * sizeof(Schattierung);
    return bytes;
}

} // namespace sortierung
