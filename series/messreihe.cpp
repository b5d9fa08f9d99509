/*
 * Runs a measurement series and holds the lookups around it. Messen() checks the settings, then
 * takes each algorithm and field kind as a chain of growing sizes: it fills a field, sorts it
 * under a time budget and reduces the repetitions to medians. Compiled algorithms are stopped by
 * an exception from their heartbeat, texts run in slices. What a chain has measured predicts its
 * next size, which decides both what is skipped and the progress that is reported. One cancel
 * token reaches filling, heartbeat and interpreter, and ends the series with the rows completed so
 * far.
 */
#include "series/messreihe.h"

#include "ablauf/beispiele.h"
#include "sorting/sortierung.h"
#include "testfield/fuellen.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <stdexcept>

namespace messreihe {

namespace {

using Uhr = std::chrono::steady_clock;

using testfeld::Form;

// What the program knows of one field kind: its names, whether it is repeated, and how
// Art_Fuellen() fills it.
struct Art {
    Feldart art;
    std::string_view name;
    std::string_view ascii;
    bool zufaellig;
    // The window's shape it is, if any.
    std::optional<Form> form;
    // Inside a sentence a noun keeps its capital, an adjective does not.
    bool hauptwort = false;
};

// A prepared shape takes its names from the window's table.
constexpr Art Formart(Feldart art, Form form, bool hauptwort = false)
{
    // The shape's value is the index, so the window's table must keep the order of Form.
    const testfeld::Formeintrag& f = testfeld::Formen[static_cast<std::size_t>(form)];
    return {art, f.Name, f.Kennung, f.Zufaellig, form, hauptwort};
}

// The rows stand in the order of Feldart, because Name(), Kennung(), Zufaellig() and Art_Fuellen()
// use the enum's value as the index. The assertion below compares the number of rows, not their
// order.
constexpr Art Arten[] = {
    {Feldart::Zufaellig, "Zufällig", "zufaellig", true, std::nullopt},
    {Feldart::Aufsteigend, "Aufsteigend", "aufsteigend", false, std::nullopt},
    {Feldart::Absteigend, "Absteigend", "absteigend", false, std::nullopt},
    Formart(Feldart::FastSortiert, Form::FastSortiert),
    Formart(Feldart::WenigeWerte, Form::WenigeWerte),
    Formart(Feldart::Orgelpfeife, Form::Orgelpfeife, true),
    Formart(Feldart::Saegezahn, Form::Saegezahn, true),
    Formart(Feldart::AlleGleich, Form::AlleGleich),
};
static_assert(std::size(Arten) == std::size(AlleFeldarten), "a row for every kind of field");

// One series' chain of sizes for one algorithm and one kind of field: what
// it has measured, and from that the time of the next size.
class Kette final {
public:
    // Sizes must come in ascending order: Schaetzung() takes an exponent from two points only when
    // the later one is larger.
    void Eintragen(std::int32_t n, double sekunden, const Zaehlung& z)
    {
        vorletzter_ = letzter_;
        // The work is the sum of assignments and comparisons; swaps are not added to it.
        letzter_ = Punkt{n, sekunden, static_cast<double>(z.Zuweisungen + z.Vergleiche)};
    }

    // Must be true before Schaetzung() is called, which reads the last point without a check.
    bool Bekannt() const { return letzter_.has_value(); }

    // The time of size n, grown from the last size by the exponent that the
    // counts of the last two sizes show: the counts are exact where small
    // times are mostly timer noise, and they tell InsertionSort on an
    // ascending field from one on a descending field. With one size known,
    // the quadratic growth of most of the six stands in.
    double Schaetzung(std::int32_t n) const
    {
        double exponent = 2;
        // Both works must be positive for the logarithms, and the sizes must differ, or the
        // division below would be by log 1 = 0.
        if (vorletzter_ && vorletzter_->arbeit > 0 && letzter_->arbeit > 0 && letzter_->n > vorletzter_->n) {
            // If the work grows from 5,000 at size 100 to 500,000 at size 1,000, the exponent is
            // log 100 / log 10 = 2.
            exponent = std::log(letzter_->arbeit / vorletzter_->arbeit)
                / std::log(static_cast<double>(letzter_->n) / vorletzter_->n);
            // Keeps an odd pair of small counts from throwing the forecast far off. As the
            // exponent is at least 1, the estimate also grows with n, which Offen() relies on when
            // it stops at the first size over budget.
            exponent = std::clamp(exponent, 1.0, 3.0);
        }
        // With exponent 2, a size that took 0.1 s predicts 10 s for one ten times as large.
        return letzter_->sekunden * std::pow(static_cast<double>(n) / letzter_->n, exponent);
    }

private:
    struct Punkt {
        std::int32_t n;
        double sekunden;
        double arbeit;
    };
    std::optional<Punkt> letzter_;
    std::optional<Punkt> vorletzter_;
};

// How a run ended.
enum class Ende { Fertig, Budget, Abgebrochen, Fehler };

// The result of one run. Its counts stand for a whole sort only with Ende::Fertig; Messen() drops
// them otherwise.
struct Lauf {
    Zaehlung zaehlung;
    double sekunden = 0;
    Ende ende = Ende::Fertig;
    // With Ende::Fehler.
    std::string fehler;
};

// Statements of a text between two looks at the clock: a few hundred
// microseconds in the interpreter, as often as the six's heartbeat.
constexpr std::int64_t Textscheibe = std::int64_t{1} << 16;

// Ends a run from its heartbeat, which comes every few tens of
// microseconds: when the series is cancelled or the run passes its budget.
class Waechter final : public sortierung::Herzschlag {
public:
    // Thrown out of the running sort and caught in Sortieren(), which takes over the reason.
    struct Halt {
        Ende grund;
    };

    Waechter(Uhr::time_point frist, const sortierung::Abbruchmarke& abbruch)
        : frist_(frist)
        , abbruch_(abbruch)
    {
    }

    void Puls(double) override
    {
        // The cancel is looked at first, so that a run both cancelled and late ends the series
        // rather than just its chain.
        if (abbruch_.Gesetzt())
            throw Halt{Ende::Abgebrochen};
        if (Uhr::now() > frist_)
            throw Halt{Ende::Budget};
    }

private:
    Uhr::time_point frist_;
    // Held by reference: the token must outlive the run.
    const sortierung::Abbruchmarke& abbruch_;
};

Uhr::time_point Frist(Uhr::time_point start, Uhr::duration budget)
{
    // Compares with the room left on the clock, since start + budget would overflow for the
    // unlimited budget that Zaehlen() passes. The latest time point then stands for no deadline.
    return budget >= Uhr::time_point::max() - start ? Uhr::time_point::max() : start + budget;
}

// A run timed against its budget, unless cancelled before it starts; sortieren
// runs it up to the deadline it is given.
template <typename Sortieren>
Lauf Zeitgenommen(Uhr::duration budget, const sortierung::Abbruchmarke& abbruch, Sortieren&& sortieren)
{
    Lauf lauf;
    // Nothing has run here, so counts and time stay 0.
    if (abbruch.Gesetzt()) {
        lauf.ende = Ende::Abgebrochen;
        return lauf;
    }
    const auto start = Uhr::now();
    const auto frist = Frist(start, budget);
    // The callable reports budget, cancel and errors through lauf.ende. An exception that leaves
    // it would skip the timing below.
    sortieren(lauf, frist);
    const auto ende = Uhr::now();
    lauf.sekunden = std::chrono::duration<double>(ende - start).count();
    // A run that ends between two heartbeats, or two slices, may still have
    // passed its budget.
    if (lauf.ende == Ende::Fertig && ende > frist)
        lauf.ende = Ende::Budget;
    return lauf;
}

// A text in the interpreter, counting only, in slices between which the
// clock and the cancel token are looked at.
Lauf Text_Laufen(const ablauf::Programm& programm, std::span<const std::int32_t> feld, Uhr::duration budget,
                 const sortierung::Abbruchmarke& abbruch)
{
    return Zeitgenommen(budget, abbruch, [&](Lauf& lauf, Uhr::time_point frist) {
        ablauf::Grenzen grenzen;
        // Lets the interpreter notice a cancel itself within a slice; it then throws the
        // Abgebrochen caught below.
        grenzen.Abbruch = &abbruch;
        try {
            ablauf::Lauf text(programm, {feld.begin(), feld.end()}, nullptr, false, grenzen);
            // Weiter() returns false while the program has statements left, so a text that
            // finishes within its first slice never reaches the clock test. Zeitgenommen()
            // compares the end with the deadline for that case.
            while (!text.Weiter(Textscheibe)) {
                if (Uhr::now() > frist) {
                    lauf.ende = Ende::Budget;
                    break;
                }
            }
            // Also reached after the budget ran out; the counts are then those of an unfinished
            // run.
            const ablauf::Zaehlung& z = text.Zaehlerstand();
            lauf.zaehlung = {z.Zuweisungen, z.Vertauschungen, z.Vergleiche};
        } catch (const ablauf::Laufzeitfehler& f) {
            lauf.ende = Ende::Fehler;
            // Copied into the string, as the exception is gone after the handler.
            lauf.fehler = f.what();
        } catch (const ablauf::Abgebrochen&) {
            lauf.ende = Ende::Abgebrochen;
        }
    });
}

// Runs one algorithm once and times it, choosing between compiled code and the interpreter. A
// compiled algorithm sorts feld in place, so the caller must fill the field again before the next
// run.
Lauf Sortieren(const Reihenverfahren& verfahren, std::span<std::int32_t> feld, Uhr::duration budget,
               const sortierung::Abbruchmarke& abbruch)
{
    const auto eingebaut = verfahren.Eingebaut();
    // Programm() is non-null exactly when Eingebaut() is empty, so it can be dereferenced here.
    if (!eingebaut)
        return Text_Laufen(*verfahren.Programm(), feld, budget, abbruch);
    const Algorithmus algorithmus = *eingebaut;
    return Zeitgenommen(budget, abbruch, [&](Lauf& lauf, Uhr::time_point frist) {
        // A new guard for each run, since the deadline counts from that run's start.
        Waechter waechter(frist, abbruch);
        try {
            sortierung::Zu(algorithmus)
                .Sortieren({feld, lauf.zaehlung.Zuweisungen, lauf.zaehlung.Vertauschungen, nullptr, &waechter,
                            &lauf.zaehlung.Vergleiche});
        } catch (const Waechter::Halt& halt) {
            // The sort was left midway: the field may be partly sorted and the counts are
            // incomplete.
            lauf.ende = halt.grund;
        }
    });
}

// Forecasts the time left. The chains lie in one row, algorithm by algorithm, with index k = a ·
// number of kinds + f, and the three vectors share that index. Messen() feeds it after each run
// and each size.
class Plan final {
public:
    explicit Plan(const Einstellungen& e)
        : einstellungen_(e)
        , ketten_(e.Algorithmen.size() * e.Feldarten.size())
        , fertig_(ketten_.size(), 0)
        , gemessen_(ketten_.size(), 0.0)
        , start_(Uhr::now())
    {
    }

    Kette& Zu(std::size_t kette) { return ketten_[kette]; }

    // The number of sizes dealt with, counted from the smallest. Passing the number of all sizes
    // closes the chain, and Offen() then adds nothing for it.
    void Kette_Fortgeschritten(std::size_t kette, std::size_t groessenFertig) { fertig_[kette] = groessenFertig; }

    // Say two begun chains have 4 s and 0 s open and 2 s and 6 s measured: together 12 s, or 6 s
    // each. A third, not begun, adds 6 s, so 10 s remain. After 8 s on the clock the share is 8 /
    // 18, about 0.44.
    Fortschritt Stand(std::size_t laeufe) const
    {
        Fortschritt f;
        f.LaeufeFertig = laeufe;
        const double vergangen = std::chrono::duration<double>(Uhr::now() - start_).count();
        // Each chain's time still to come, from its own estimates; a chain not
        // begun is taken to last as long as those begun do on average.
        double rest = 0;
        double begonnen = 0;
        std::size_t anzahlBegonnen = 0;
        std::size_t unbegonnen = 0;
        for (std::size_t k = 0; k < ketten_.size(); ++k) {
            // A chain becomes known with its first fully measured size; before that there is no
            // point to estimate from.
            if (!ketten_[k].Bekannt()) {
                ++unbegonnen;
                continue;
            }
            const double offen = Offen(k);
            rest += offen;
            begonnen += offen + gemessen_[k];
            ++anzahlBegonnen;
        }
        // Without a known chain the average below would divide by 0. The share stays 0 and the
        // remaining time empty.
        if (anzahlBegonnen == 0)
            return f;
        rest += static_cast<double>(unbegonnen) * begonnen / static_cast<double>(anzahlBegonnen);
        f.RestSekunden = rest;
        // The elapsed time is wall time, so it includes filling the fields. The test avoids 0 / 0.
        f.Anteil = vergangen + rest > 0 ? vergangen / (vergangen + rest) : 1.0;
        return f;
    }

    void Gemessen_Eintragen(std::size_t kette, double sekunden) { gemessen_[kette] += sekunden; }

private:
    // Must follow the same rule as the repetitions in Messen(), or the forecast counts runs that
    // never come.
    int Laeufe(Feldart art) const { return Zufaellig(art) ? einstellungen_.Wiederholungen : 1; }

    // The seconds chain k still needs. The chain must be known.
    double Offen(std::size_t k) const
    {
        // Undoes the chain index: with 3 kinds, chain 7 is algorithm 2 and kind 1.
        const Feldart art = einstellungen_.Feldarten[k % einstellungen_.Feldarten.size()];
        double summe = 0;
        for (std::size_t g = fertig_[k]; g < einstellungen_.Groessen.size(); ++g) {
            // Sizes beyond the next are guessed from the last one measured,
            // which errs on the short side; the estimate improves as they run.
            const double s = ketten_[k].Schaetzung(einstellungen_.Groessen[g]);
            // Messen() skips this size and all larger ones by the same comparison, so they cost no
            // time.
            if (s > einstellungen_.BudgetSekunden)
                break;
            summe += s * Laeufe(art);
        }
        return summe;
    }

    // A reference to the settings, whose sizes must be sorted before and stay unchanged while the
    // plan lives.
    const Einstellungen& einstellungen_;
    std::vector<Kette> ketten_;
    std::vector<std::size_t> fertig_;
    // Seconds of the completed runs alone; a run that was stopped is not entered.
    std::vector<double> gemessen_;
    Uhr::time_point start_;
};

} // namespace

bool Namensgleich(std::string_view a, std::string_view b)
{
    // With both ends given, texts of different length compare unequal instead of being read past
    // their end.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // The bytes of an umlaut in UTF-8 lie outside A to Z and pass unchanged, so "ZUFäLLIG"
        // matches "Zufällig" but "ZUFÄLLIG" does not.
        const auto klein = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return klein(x) == klein(y);
    });
}

// Constant once built and shared by all copies of a Reihenverfahren, so copying one into every row
// does not copy the program.
struct Reihenverfahren::Text {
    std::string Name;
    ablauf::Programm Programm;
    std::size_t Nummer;
};

// A set text_ is what marks a text. eingebaut_ keeps its default here and means nothing, so every
// member asks text_ first.
Reihenverfahren::Reihenverfahren(std::string name, ablauf::Programm programm, std::size_t nummer)
    : text_(std::make_shared<const Text>(Text{std::move(name), std::move(programm), nummer}))
{
}

std::optional<Algorithmus> Reihenverfahren::Eingebaut() const
{
    if (text_)
        return std::nullopt;
    return eingebaut_;
}

const ablauf::Programm* Reihenverfahren::Programm() const
{
    return text_ ? &text_->Programm : nullptr;
}

// For a text the view points into the shared data and holds as long as one copy of this
// Reihenverfahren lives.
std::string_view Reihenverfahren::Name() const
{
    return text_ ? std::string_view(text_->Name) : sortierung::Name(eingebaut_);
}

std::size_t Reihenverfahren::Stelle() const
{
    // With six algorithms in the table, text number 2 gets place 8.
    return text_ ? std::size(sortierung::Algorithmen) + text_->Nummer : static_cast<std::size_t>(eingebaut_);
}

bool Reihenverfahren::operator==(const Reihenverfahren& anderes) const
{
    // Texts are compared by identity: two compiled separately from the same source differ, while
    // copies are equal. The second half decides between two built-in ones, where both pointers are
    // null.
    return text_ == anderes.text_ && (text_ || eingebaut_ == anderes.eingebaut_);
}

std::string_view Name(const Reihenverfahren& verfahren)
{
    return verfahren.Name();
}

const std::vector<Reihenverfahren>& Beispielverfahren()
{
    // Compiled once, on the first call, which the language makes safe across threads. Should
    // compiling throw, the next call tries again.
    static const std::vector<Reihenverfahren> liste = [] {
        std::vector<Reihenverfahren> l;
        for (const ablauf::Beispiel& b : ablauf::Beispiele())
            l.emplace_back(std::string(b.Name), ablauf::Uebersetzen(b.Text), l.size());
        return l;
    }();
    return liste;
}

std::optional<Reihenverfahren> Verfahren_Lesen(std::string_view name)
{
    // The built-in algorithms come first, so an example of the same name would not be found by it.
    if (const auto a = Algorithmus_Lesen(name))
        return *a;
    for (const Reihenverfahren& v : Beispielverfahren())
        if (Namensgleich(name, v.Name()))
            return v;
    return std::nullopt;
}

std::string_view Name(Feldart art)
{
    return Arten[static_cast<std::size_t>(art)].name;
}

std::string Name_Im_Satz(Feldart art)
{
    std::string name(Name(art));
    // Looks at the first byte alone; a name that began with an umlaut would stay as it is.
    if (!Arten[static_cast<std::size_t>(art)].hauptwort && !name.empty() && name[0] >= 'A' && name[0] <= 'Z')
        name[0] = static_cast<char>(name[0] - 'A' + 'a');
    return name;
}

std::string_view Kennung(Feldart art)
{
    return Arten[static_cast<std::size_t>(art)].ascii;
}

bool Zufaellig(Feldart art)
{
    return Arten[static_cast<std::size_t>(art)].zufaellig;
}

std::optional<Algorithmus> Algorithmus_Lesen(std::string_view name)
{
    for (const sortierung::Verfahren& v : sortierung::Algorithmen)
        if (Namensgleich(name, v.Name))
            return v.Kennung;
    return std::nullopt;
}

std::optional<Feldart> Feldart_Lesen(std::string_view name)
{
    for (const Art& a : Arten)
        if (Namensgleich(name, a.name) || Namensgleich(name, a.ascii))
            return a.art;
    return std::nullopt;
}

// Reports the first rule broken, in the order tested. Unsorted or repeated sizes are no error,
// since Messen() puts them in order.
std::optional<std::string> Fehler(const Einstellungen& e)
{
    if (e.Groessen.empty())
        return "Es ist keine Feldgröße angegeben.";
    // The message spells out the value of Groessengrenze and must change with it.
    for (const std::int32_t n : e.Groessen)
        if (n < 1 || n > Groessengrenze)
            return "Eine Feldgröße liegt nicht zwischen 1 und 100000000.";
    if (e.Feldarten.empty())
        return "Es ist keine Feldart gewählt.";
    if (e.Algorithmen.empty())
        return "Es ist kein Algorithmus gewählt.";
    if (e.Wiederholungen < 1 || e.Wiederholungen > 99)
        return "Die Zahl der Wiederholungen liegt nicht zwischen 1 und 99.";
    // Written as a negation so that NaN fails too, since every comparison with it is false. The
    // upper limit also keeps the conversion to clock ticks in Messen() in range.
    if (!(e.BudgetSekunden > 0) || e.BudgetSekunden > 86'400)
        return "Das Zeitbudget liegt nicht zwischen 0 und 86400 Sekunden.";
    return std::nullopt;
}

// "10, 1000;50" gives 10, 1000, 50, in the order written and with repeats kept. "1e3" and "-5"
// give nothing, as one foreign character rejects the whole text.
std::optional<std::vector<std::int32_t>> Groessen_Lesen(std::string_view text)
{
    std::vector<std::int32_t> groessen;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == ',' || c == ';' || c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        if (c < '0' || c > '9')
            return std::nullopt;
        std::int64_t wert = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            // The value is capped after every digit, so it stays near 10⁹ at most before the cap,
            // and a number of any length fits 32 bits afterwards.
            wert = wert * 10 + (text[i] - '0');
            if (wert > Groessengrenze)
                wert = Groessengrenze + 1; // out of range, reported by Fehler()
        }
        groessen.push_back(static_cast<std::int32_t>(wert));
    }
    if (groessen.empty())
        return std::nullopt;
    return groessen;
}

bool Feld_Fuellen(std::span<std::int32_t> feld, Feldart art, std::uint64_t startwert, int wiederholung,
                  const std::atomic<bool>* abbruch)
{
    // Heard after every slice, so that a cancel comes through while the
    // largest fields fill.
    struct Abgebrochen {};
    // The callback ends the filling by throwing, and the handler below turns that into false.
    // Relaxed order is enough, as no other data depends on the flag.
    const testfeld::Weiter weiter = [abbruch](std::size_t) {
        if (abbruch && abbruch->load(std::memory_order_relaxed))
            throw Abgebrochen{};
    };
    if (abbruch && abbruch->load(std::memory_order_relaxed))
        return false;
    // Size and repetition both go into the seed, so that each repetition
    // and each size is a field of its own.
    std::seed_seq saat{static_cast<std::uint32_t>(startwert), static_cast<std::uint32_t>(startwert >> 32),
                       static_cast<std::uint32_t>(feld.size()), static_cast<std::uint32_t>(wiederholung)};
    testfeld::Saatquelle quelle(saat);
    try {
        // Values from 1 to n, so the range of random values grows with the field.
        Art_Fuellen(feld, art, 1, static_cast<std::int32_t>(feld.size()), quelle, weiter);
    } catch (const Abgebrochen&) {
        return false;
    }
    return true;
}

void Art_Fuellen(std::span<std::int32_t> feld, Feldart art, std::int32_t minimum, std::int32_t maximum,
                 testfeld::Zufallsquelle& quelle, const testfeld::Weiter& weiter)
{
    const Art& a = Arten[static_cast<std::size_t>(art)];
    // The prepared shapes go first and take the minimum but no maximum. The last branch stands for
    // Absteigend, so a new kind without a shape needs a branch of its own.
    if (a.form)
        testfeld::Form_Fuellen(feld, *a.form, minimum, quelle, weiter);
    else if (art == Feldart::Zufaellig)
        testfeld::Zufaellig_Fuellen(feld, minimum, maximum, quelle, weiter);
    else if (art == Feldart::Aufsteigend)
        testfeld::Aufsteigend_Fuellen(feld, weiter);
    else
        testfeld::Absteigend_Fuellen(feld, weiter);
}

Zaehlung Zaehlen(Algorithmus algorithmus, std::span<std::int32_t> feld)
{
    const sortierung::Abbruchmarke nie;
    // The token is never set and the budget has no end, so the run is neither cancelled nor cut
    // short, and its counts are complete. The field is left sorted.
    return Sortieren(algorithmus, feld, Uhr::duration::max(), nie).zaehlung;
}

// Takes the values by copy, since nth_element reorders them. The index (size − 1) / 2 is 1 for
// four values, so 7, 1, 5, 3 give 3.
template <typename T>
T Median(std::vector<T> werte)
{
    const auto mitte = werte.begin() + static_cast<std::ptrdiff_t>((werte.size() - 1) / 2);
    std::nth_element(werte.begin(), mitte, werte.end());
    return *mitte;
}

// The body of the template stands in this file, so another value type needs its own line here to
// link.
template std::int64_t Median(std::vector<std::int64_t>);
template double Median(std::vector<double>);

std::vector<Zeile> Messen(const Einstellungen& einstellungen, Rueckmeldung* rueckmeldung,
                          const sortierung::Abbruchmarke& abbruch)
{
    // Everything below relies on this check, such as back() on the sizes and the conversion of the
    // budget.
    if (const auto fehler = Fehler(einstellungen))
        throw std::invalid_argument(*fehler);
    Einstellungen e = einstellungen;
    std::sort(e.Groessen.begin(), e.Groessen.end());
    // The chains need sizes that strictly grow: the estimate builds on smaller ones, and a size
    // over budget rules out all after it.
    e.Groessen.erase(std::unique(e.Groessen.begin(), e.Groessen.end()), e.Groessen.end());

    // One buffer for the whole series, of which each size uses the front. Allocated before the
    // first run, so a lack of memory shows before any row is reported.
    std::vector<std::int32_t> feld(static_cast<std::size_t>(e.Groessen.back()));
    const auto budget = std::chrono::duration_cast<Uhr::duration>(std::chrono::duration<double>(e.BudgetSekunden));
    Plan plan(e);
    std::vector<Zeile> zeilen;
    std::size_t laeufe = 0;

    for (std::size_t a = 0; a < e.Algorithmen.size(); ++a) {
        for (std::size_t f = 0; f < e.Feldarten.size(); ++f) {
            const std::size_t k = a * e.Feldarten.size() + f;
            Kette& kette = plan.Zu(k);
            const Feldart art = e.Feldarten[f];
            const int wiederholungen = Zufaellig(art) ? e.Wiederholungen : 1;
            // Lives as long as the chain: once set, all larger sizes get rows that are not
            // measured.
            bool ueberspringen = false;
            for (std::size_t g = 0; g < e.Groessen.size(); ++g) {
                Zeile zeile{e.Algorithmen[a], art, e.Groessen[g], false, {}, 0, {}};
                // With a budget of 5 s, a last size that took 0.1 s and exponent 2, the next size
                // ten times as large is put at 10 s and is not run.
                if (!ueberspringen && kette.Bekannt() && kette.Schaetzung(zeile.Groesse) > e.BudgetSekunden)
                    ueberspringen = true;
                if (!ueberspringen) {
                    std::vector<std::int64_t> zuweisungen, vertauschungen, vergleiche;
                    std::vector<double> sekunden;
                    const std::span<std::int32_t> teil(feld.data(), static_cast<std::size_t>(zeile.Groesse));
                    for (int w = 0; w < wiederholungen && !ueberspringen; ++w) {
                        // Refilled for every repetition, because the run before may have sorted
                        // the buffer. A cancel returns at once, and the repetitions of the
                        // unfinished size are dropped.
                        if (!Feld_Fuellen(teil, art, e.Startwert, w, &abbruch.Flagge()))
                            return zeilen;
                        const Lauf lauf = Sortieren(zeile.algorithmus, teil, budget, abbruch);
                        if (lauf.ende == Ende::Abgebrochen)
                            return zeilen;
                        if (lauf.ende == Ende::Fehler)
                            zeile.Fehler = lauf.fehler;
                        // One failed repetition voids the size: the row stays unmeasured even if
                        // earlier repetitions succeeded.
                        if (lauf.ende == Ende::Budget || lauf.ende == Ende::Fehler) {
                            ueberspringen = true;
                            break;
                        }
                        zuweisungen.push_back(lauf.zaehlung.Zuweisungen);
                        vertauschungen.push_back(lauf.zaehlung.Vertauschungen);
                        vergleiche.push_back(lauf.zaehlung.Vergleiche);
                        sekunden.push_back(lauf.sekunden);
                        plan.Gemessen_Eintragen(k, lauf.sekunden);
                        ++laeufe;
                        // After the last repetition the report comes with the row below, so it is
                        // not sent twice.
                        if (rueckmeldung && w + 1 < wiederholungen)
                            rueckmeldung->Fortschritt_Melden(plan.Stand(laeufe));
                    }
                    if (!ueberspringen) {
                        zeile.Gemessen = true;
                        zeile.Zaehlungen = {Median(zuweisungen), Median(vertauschungen), Median(vergleiche)};
                        const double s = Median(sekunden);
                        zeile.Millisekunden = s * 1e3;
                        // The chain learns from the medians, so a single slow run does not sway
                        // the estimate.
                        kette.Eintragen(zeile.Groesse, s, zeile.Zaehlungen);
                    }
                }
                // Updated before the report below, so that Stand() no longer counts this size, or
                // the rest of a skipped chain, as open.
                plan.Kette_Fortgeschritten(k, ueberspringen ? e.Groessen.size() : g + 1);
                zeilen.push_back(zeile);
                if (rueckmeldung) {
                    rueckmeldung->Zeile_Fertig(zeile);
                    rueckmeldung->Fortschritt_Melden(plan.Stand(laeufe));
                }
                if (zeile.Fehler)
                    break;
            }
            // The last row belongs to the chain just run, so its error tells why the loop over the
            // sizes ended.
            if (!zeilen.empty() && zeilen.back().Fehler && zeilen.back().algorithmus == e.Algorithmen[a]) {
                // A text that fails at one size would fail again on the
                // same fields: its chains are done.
                for (std::size_t rest = f; rest < e.Feldarten.size(); ++rest)
                    plan.Kette_Fortgeschritten(a * e.Feldarten.size() + rest, e.Groessen.size());
                // Leaves the loop over the field kinds; the series goes on with the next
                // algorithm.
                break;
            }
        }
    }
    return zeilen;
}

} // namespace messreihe
