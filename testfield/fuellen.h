#pragma once

// Filling a field: the kinds the window generates and the measurement series
// measures, one implementation for both. No Qt, so the series' core can use
// it on its worker thread and from the command line.

#include <cstdint>
#include <functional>
#include <random>
#include <span>
#include <string_view>

namespace testfeld {

// Sizing and filling go in slices of this many elements and call weiter,
// if given, after each with the number of elements done so far, so that a
// generation of a huge field can keep its window alive or be ended by an
// exception from weiter. The values are the same as in one go.
inline constexpr std::size_t Stueck = std::size_t{1} << 20;
using Weiter = std::function<void(std::size_t fertig)>;
// Hands fuellen(von, bis) the slices of 0 to n and reports each to weiter.
void In_Stuecken(std::size_t n, const Weiter& weiter,
                 const std::function<void(std::size_t von, std::size_t bis)>& fuellen);

// Where random fields draw from: the window from the program's source, the
// series from one seeded per field, so that a start value repeats a series.
class Zufallsquelle {
public:
    // Sets every element to basis + a uniform number from 0 to bereich - 1,
    // taken modulo 2^32; a range of 0 stands for the full 2^32.
    virtual void Ziehen(std::span<std::int32_t> ziel, std::uint32_t basis, std::uint32_t bereich) = 0;

protected:
    ~Zufallsquelle() = default;
};

// A source seeded by the caller that draws the same values wherever the
// program runs: std's distributions differ between libraries, so the draws
// are made here from 64 random bits. A start value repeats a series or a set
// of worksheets.
class Saatquelle final : public Zufallsquelle {
public:
    explicit Saatquelle(std::seed_seq& saat);
    void Ziehen(std::span<std::int32_t> ziel, std::uint32_t basis, std::uint32_t bereich) override;

private:
    std::mt19937_64 quelle_;
};

// Uniform values from minimum to maximum, both included (minimum <= maximum).
void Zufaellig_Fuellen(std::span<std::int32_t> feld, std::int32_t minimum, std::int32_t maximum, Zufallsquelle& quelle,
                       const Weiter& weiter = {});
// 1, 2, ..., n.
void Aufsteigend_Fuellen(std::span<std::int32_t> feld, const Weiter& weiter = {});
// n, n - 1, ..., 1.
void Absteigend_Fuellen(std::span<std::int32_t> feld, const Weiter& weiter = {});

// The prepared shapes that show an algorithm's best, worst or typical case.
enum class Form { FastSortiert, WenigeWerte, Orgelpfeife, Saegezahn, AlleGleich };

struct Formeintrag {
    Form form;
    // As menus and tables show it, in UTF-8.
    std::string_view Name;
    // As the command line takes it, in ASCII.
    std::string_view Kennung;
    // The end of the names of the controls that offer it.
    std::string_view Bezeichner;
    // Drawn from the random source, so a series repeats it.
    bool Zufaellig;
};

inline constexpr Formeintrag Formen[] = {
    // 1 ... n with ceil(n / 10) disjoint pairs of neighbours exchanged.
    {Form::FastSortiert, "Fast sortiert", "fast-sortiert", "FastSortiert", true},
    // Random values 1 to 5.
    {Form::WenigeWerte, "Wenige verschiedene Werte", "wenige-werte", "WenigeWerte", true},
    // min(i + 1, n - i): 1 2 3 4 5 5 4 3 2 1, the middle-element pivot's
    // worst case.
    {Form::Orgelpfeife, "Orgelpfeife", "orgelpfeife", "Orgelpfeife", false},
    // i mod 10 + 1.
    {Form::Saegezahn, "Sägezahn", "saegezahn", "Saegezahn", false},
    // Every element the same value.
    {Form::AlleGleich, "Alle gleich", "alle-gleich", "AlleGleich", false},
};

const Formeintrag& Zu(Form form);

// Fills the field with the shape; wert is the value of every element of
// Form::AlleGleich and unused otherwise.
void Form_Fuellen(std::span<std::int32_t> feld, Form form, std::int32_t wert, Zufallsquelle& quelle,
                  const Weiter& weiter = {});

// The pairs "Fast sortiert" exchanges: ceil(n / 10), none for n = 1.
std::size_t Vertauschte_Paare(std::size_t n);

} // namespace testfeld
