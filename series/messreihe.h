#pragma once

// A measurement series: every chosen algorithm on fields of growing size, with
// the counts the window would show and the median time. No Qt and no state of
// the window, so it runs on a worker thread, from the command line and in tests
// alike.

#include "ablauf/ablauf.h"
#include "sorting/abbruch.h"
#include "sorting/sortierung.h"
#include "testfield/fuellen.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace messreihe {

using sortierung::Algorithmus;
// The fields of a series: random values 1 to n, 1 to n, n to 1, then the
// window's prepared shapes ("Alle gleich" with the value 1).
enum class Feldart {
    Zufaellig,
    Aufsteigend,
    Absteigend,
    FastSortiert,
    WenigeWerte,
    Orgelpfeife,
    Saegezahn,
    AlleGleich,
};

inline constexpr auto AlleAlgorithmen = [] {
    std::array<Algorithmus, std::size(sortierung::Algorithmen)> alle{};
    for (std::size_t i = 0; i < alle.size(); ++i)
        alle[i] = sortierung::Algorithmen[i].Kennung;
    return alle;
}();
inline constexpr Feldart AlleFeldarten[] = {Feldart::Zufaellig,    Feldart::Aufsteigend, Feldart::Absteigend,
                                            Feldart::FastSortiert, Feldart::WenigeWerte, Feldart::Orgelpfeife,
                                            Feldart::Saegezahn,    Feldart::AlleGleich};
// What a series measures unless told otherwise.
inline constexpr Feldart StandardFeldarten[] = {Feldart::Zufaellig, Feldart::Aufsteigend, Feldart::Absteigend};

// Equal but for the case of ASCII letters; an umlaut must match as written.
bool Namensgleich(std::string_view a, std::string_view b);
// Names as the window and the table show them, in UTF-8.
using sortierung::Name;
std::string_view Name(Feldart art);
// The name within a sentence, as "InsertionSort · zufällig": "Orgelpfeife"
// stays, "Zufällig" and "Alle gleich" begin in lower case.
std::string Name_Im_Satz(Feldart art);
// Reads a name back, ignoring case; a field kind also by its ASCII spelling
// ("zufaellig").
std::optional<Algorithmus> Algorithmus_Lesen(std::string_view name);
std::optional<Feldart> Feldart_Lesen(std::string_view name);
// The ASCII spelling the command line lists.
std::string_view Kennung(Feldart art);
// Drawn at random: measured Wiederholungen times, each on a new field.
bool Zufaellig(Feldart art);

// An algorithm of a series: one of the six, counted and timed as compiled,
// or a text in the notation, which the interpreter runs count-only and whose
// times are therefore an interpreter's. Implicit from Algorithmus, since the
// six are what most series measure; copies of a text are the same algorithm.
class Reihenverfahren final {
public:
    Reihenverfahren(Algorithmus algorithmus)
        : eingebaut_(algorithmus)
    {
    }
    // Nummer orders the texts of a series after the six, for the plot's
    // styles.
    Reihenverfahren(std::string name, ablauf::Programm programm, std::size_t nummer);

    std::optional<Algorithmus> Eingebaut() const;
    // The text, for one that is not of the six.
    const ablauf::Programm* Programm() const;
    bool Interpretiert() const { return text_ != nullptr; }
    std::string_view Name() const;
    // The six by their place in the table, the texts after them.
    std::size_t Stelle() const;

    bool operator==(const Reihenverfahren& anderes) const;

private:
    struct Text;
    Algorithmus eingebaut_ = Algorithmus::MinSort;
    std::shared_ptr<const Text> text_;
};

std::string_view Name(const Reihenverfahren& verfahren);

// The shipped examples as algorithms of a series, after the six.
const std::vector<Reihenverfahren>& Beispielverfahren();
// One of the six or a shipped example by its name, ignoring case.
std::optional<Reihenverfahren> Verfahren_Lesen(std::string_view name);

inline constexpr std::int32_t Groessengrenze = 100'000'000;

struct Einstellungen {
    std::vector<std::int32_t> Groessen{10, 100, 1'000, 10'000, 100'000, 1'000'000};
    std::vector<Feldart> Feldarten{std::begin(StandardFeldarten), std::end(StandardFeldarten)};
    // Random fields are measured this often, each time on a new field.
    int Wiederholungen = 3;
    std::vector<Reihenverfahren> Algorithmen{std::begin(AlleAlgorithmen), std::end(AlleAlgorithmen)};
    std::uint64_t Startwert = 1;
    double BudgetSekunden = 5;
};

// What is wrong with the settings, as a German sentence, or nothing.
std::optional<std::string> Fehler(const Einstellungen& einstellungen);
// Sizes as the user writes them: whole numbers separated by commas, semicolons
// or blanks. Nothing when the text holds anything else or no number.
std::optional<std::vector<std::int32_t>> Groessen_Lesen(std::string_view text);

struct Zaehlung {
    std::int64_t Zuweisungen = 0;
    std::int64_t Vertauschungen = 0;
    std::int64_t Vergleiche = 0;

    bool operator==(const Zaehlung&) const = default;
};

struct Zeile {
    Reihenverfahren algorithmus = Algorithmus::MinSort;
    Feldart art = Feldart::Zufaellig;
    std::int32_t Groesse = 0;
    // False for a size that was not run, or stopped, because it would pass the
    // time budget; its figures are then 0.
    bool Gemessen = false;
    // Each figure is the median over the repetitions on its own.
    Zaehlung Zaehlungen;
    double Millisekunden = 0;
    // A text's error while it ran at this size, "Zeile 4: …"; its
    // algorithm has no rows after this one.
    std::optional<std::string> Fehler;
};

struct Fortschritt {
    std::size_t LaeufeFertig = 0;
    // The share of the series done, 0 to 1, by the time it is expected to take.
    double Anteil = 0;
    // Estimated seconds until the series ends; nothing before anything is known.
    std::optional<double> RestSekunden;
};

// Called on the thread the series runs on.
class Rueckmeldung {
public:
    virtual void Zeile_Fertig(const Zeile& zeile) = 0;
    virtual void Fortschritt_Melden(const Fortschritt& fortschritt) = 0;

protected:
    ~Rueckmeldung() = default;
};

// Runs the series and returns its rows: for each algorithm, each field kind
// and each size in ascending order; a text's error ends its algorithm's rows
// with a row that names it, and the series goes on with the others. Once
// abbruch is set, the series ends within 100 ms and returns the rows
// completed so far. Throws std::invalid_argument
// with the German text of Fehler() for invalid settings, and std::bad_alloc
// when the largest field does not fit into memory.
std::vector<Zeile> Messen(const Einstellungen& einstellungen, Rueckmeldung* rueckmeldung,
                          const sortierung::Abbruchmarke& abbruch);

// The field a series sorts for that size and repetition (counted from 0): the
// same for every algorithm, and for the same start value in every series.
// False when abbruch was set before the field was full.
bool Feld_Fuellen(std::span<std::int32_t> feld, Feldart art, std::uint64_t startwert, int wiederholung,
                  const std::atomic<bool>* abbruch = nullptr);

// Fills the field as the kind says: random values from minimum to maximum,
// both included, "Alle gleich" with minimum; the other kinds take neither.
void Art_Fuellen(std::span<std::int32_t> feld, Feldart art, std::int32_t minimum, std::int32_t maximum,
                 testfeld::Zufallsquelle& quelle, const testfeld::Weiter& weiter = {});

// One unpaced run of the algorithm over the whole field, counted as in the window.
Zaehlung Zaehlen(Algorithmus algorithmus, std::span<std::int32_t> feld);

// The lower of the two middle values for an even count, so that every median
// is a value that was measured. values must not be empty.
template <typename T>
T Median(std::vector<T> werte);

} // namespace messreihe
