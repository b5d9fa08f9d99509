/*
 * Holds the texts of the sorting algorithms as constants and looks them up by algorithm, and
 * algorithms by name. A table pairs each text with its identifier, and a compile-time check keeps
 * it in the same order as the table of algorithms. The lookup by algorithm is therefore a plain
 * index, while the lookup by name walks the other table.
 */
#include "ablauf/texte.h"

#include <iterator>

namespace ablauf {

namespace {

constexpr std::string_view MinSort =
    R"(# Sucht im unsortierten Rest das kleinste Element und tauscht es an den Anfang des Rests.
für i von 0 bis High − 1:
    m := i
    für j von i + 1 bis High:
        wenn Feld[j] < Feld[m]: m := j
    tausche Feld[m] mit Feld[i]
    melde Schritt
    zeige endgültig i bis i
zeige endgültig 0 bis High
)";

constexpr std::string_view MaxSort =
    R"(# Sucht im unsortierten Rest das größte Element und tauscht es an das Ende des Rests.
für i von High abwärts bis 1:
    m := i
    für j von i − 1 abwärts bis 0:
        wenn Feld[j] > Feld[m]: m := j
    tausche Feld[m] mit Feld[i]
    melde Schritt
    zeige endgültig i bis i
zeige endgültig 0 bis High
)";

constexpr std::string_view RippleSort =
    R"(# Vergleicht jede Stelle nacheinander mit allen späteren und tauscht, sobald dort ein
# kleineres Element steht.
für i von 0 bis High − 1:
    für j von i + 1 bis High:
        wenn Feld[i] > Feld[j]:
            tausche Feld[i] mit Feld[j]
        melde Schritt
    zeige endgültig i bis i
zeige endgültig 0 bis High
)";

// With i = 0 the inner range is 0 to −1 and compares nothing, but the round still marks position
// 0, so no closing line for the whole field is needed.
constexpr std::string_view BubbleSort =
    R"(# Vergleicht benachbarte Elemente und tauscht sie, wenn sie falsch herum stehen; so wandert
# in jedem Durchlauf das größte des Rests nach hinten.
für i von High abwärts bis 0:
    für j von 0 bis i − 1:
        wenn Feld[j + 1] < Feld[j]:
            tausche Feld[j] mit Feld[j + 1]
    melde Schritt
    zeige endgültig i bis i
)";

// The test j ≥ 0 has to stand first: when x is smaller than the whole sorted part, j reaches −1
// and "und" then skips Feld[j].
constexpr std::string_view InsertionSort =
    R"(# Nimmt jedes Element ab dem zweiten heraus und fügt es an seiner Stelle in den schon
# sortierten vorderen Teil ein.
für i von 1 bis High:
    x := Feld[i]; j := i − 1
    solange j ≥ 0 und Feld[j] > x:
        Feld[j + 1] := Feld[j]; j := j − 1
    Feld[j + 1] := x
    melde Schritt
    zeige sortiert 0 bis i
zeige endgültig 0 bis High
)";

// Field 2, 1, 3 with L = 0, R = 2: the pivot is 1, one exchange gives 1, 2, 3 and leaves i = 1, j
// = 0. Position 0 is final and QuickSort(1, 2) does the rest.
constexpr std::string_view QuickSort =
    R"(# Teilt den Bereich um den Wert seines mittleren Elements (Pivot) in kleinere und größere
# Elemente und sortiert beide Teile ebenso.
QuickSort(L, R):
    wenn L ≥ R: fertig
    zeige Teil L bis R
    Pivot := Feld[(L + R) div 2]
    i := L; j := R
    wiederhole:
        solange Feld[i] < Pivot: i := i + 1
        solange Feld[j] > Pivot: j := j − 1
        wenn i ≤ j:
            tausche Feld[i] mit Feld[j]
            i := i + 1; j := j − 1
            melde Schritt
    bis i > j
    # Teile aus einem Element sind endgültig, wie sie stehen, ebenso ein
    # Element zwischen j und i, das zu keinem der Teile gehört.
    zeige endgültig j + 1 bis i − 1
    wenn j = L: zeige endgültig L bis L
    wenn i = R: zeige endgültig R bis R
    QuickSort(L, j); QuickSort(i, R)
QuickSort(0, High)
)";

struct Eintrag {
    sortierung::Algorithmus Kennung;
    std::string_view Text;
};

constexpr Eintrag Texte[] = {
    {sortierung::Algorithmus::MinSort, MinSort},
    {sortierung::Algorithmus::MaxSort, MaxSort},
    {sortierung::Algorithmus::RippleSort, RippleSort},
    {sortierung::Algorithmus::BubbleSort, BubbleSort},
    {sortierung::Algorithmus::InsertionSort, InsertionSort},
    {sortierung::Algorithmus::QuickSort, QuickSort},
};

constexpr bool Texte_Geordnet()
{
    // Equal sizes first, so that the loop below stays inside both tables.
    if (std::size(Texte) != std::size(sortierung::Algorithmen))
        return false;
    for (std::size_t i = 0; i < std::size(Texte); ++i)
        if (Texte[i].Kennung != sortierung::Algorithmen[i].Kennung)
            return false;
    return true;
}
static_assert(Texte_Geordnet(), "a text for every algorithm, in the table's order");

} // namespace

// The enum's value is the index, so it must be one of the table's, and a new algorithm needs its
// text at the matching place in Texte.
std::string_view Text_Zu(sortierung::Algorithmus algorithmus)
{
    return Texte[static_cast<std::size_t>(algorithmus)].Text;
}

// The comparison is exact, upper and lower case included; a name outside the table gives nullopt.
std::optional<sortierung::Algorithmus> Verfahren_Namens(std::string_view name)
{
    for (const auto& v : sortierung::Algorithmen)
        if (v.Name == name)
            return v.Kennung;
    return std::nullopt;
}

} // namespace ablauf
