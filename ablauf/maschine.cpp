/*
 * Executes the register code of a translated text on a field of values, in slices, counting what
 * it does and telling an observer about it. Lauf is a thin shell over Maschine, which owns the
 * field, the auxiliary field, the globals and the stack of frames. Weiter picks Laufen with or
 * without events; it loads position and counters into locals, goes from instruction to instruction
 * and stores them back before an observer is called, an error is thrown or the slice ends. Limits
 * and cancellation are looked at on calls and jumps back, and the limits once more at the end.
 */
#include "ablauf/ablauf.h"
#include "ablauf/code.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <new>
#include <span>
#include <utility>

namespace ablauf {

Laufzeitfehler::Laufzeitfehler(std::int32_t zeile, std::string meldung)
    : std::runtime_error("Zeile " + std::to_string(zeile) + ": " + meldung)
    , zeile_(zeile)
    , meldung_(std::move(meldung))
{
}

std::string Zahl(Wert wert)
{
    return std::to_string(wert);
}

std::string Wie_Oft(Wert anzahl)
{
    switch (anzahl) {
    case 1:
        return "einmal";
    case 2:
        return "zweimal";
    case 3:
        return "dreimal";
    default:
        return Zahl(anzahl) + "-mal";
    }
}

namespace {

std::string Ort(Bereich ort, Wert stelle)
{
    return (ort == Bereich::Hilf ? "Hilf[" : "Feld[") + Zahl(stelle) + "]";
}

// A side with neither a place nor a name is shown as its bare value: position 3 holding 7 gives
// "Feld[3] = 7", a constant just "7".
std::string Seitentext(const Seite& s)
{
    switch (s.Art) {
    case Operandenart::Element:
        return Ort(s.Ort, s.Stelle) + " = " + Zahl(s.Inhalt);
    case Operandenart::Variable:
        return std::string(s.Name) + " = " + Zahl(s.Inhalt);
    case Operandenart::Keine:
    case Operandenart::Andere:
        break;
    }
    return Zahl(s.Inhalt);
}

} // namespace

// letzter_schritt matters for a step event alone. A swap shows the values from before it, and a
// shift or insertion names its target without the value overwritten there, though the event
// carries it.
std::string Text(const Vorgang& v, std::int64_t letzter_schritt)
{
    switch (v.Art) {
    case Ereignisart::Vergleich:
        return "Vergleich " + Seitentext(v.A) + " mit " + Seitentext(v.B);
    case Ereignisart::Tausch:
        return "Tausch " + Seitentext(v.A) + " mit " + Seitentext(v.B);
    case Ereignisart::Merken:
        return "Merke " + std::string(v.B.Name) + " = " + Seitentext(v.A);
    case Ereignisart::Verschiebung:
        return "Verschiebung " + Seitentext(v.A) + " nach " + Ort(v.B.Ort, v.B.Stelle);
    case Ereignisart::Einfuegen:
        return "Einfügen " + Seitentext(v.A) + " in " + Ort(v.B.Ort, v.B.Stelle);
    case Ereignisart::Zuweisung:
        return "Zuweisung " + Ort(v.B.Ort, v.B.Stelle) + " := " + Zahl(v.A.Inhalt);
    case Ereignisart::Teil:
        return "Teil " + Ort(Bereich::Feld, v.A.Stelle) + " bis " + Ort(Bereich::Feld, v.B.Stelle);
    case Ereignisart::Schritt:
        break;
    }
    return "Schritt " + Zahl(v.Schritt) + " von " + Zahl(letzter_schritt);
}

namespace {

constexpr std::uint8_t Hat_Wert = 1;
// The value was read from an element directly: comparisons with it count.
constexpr std::uint8_t Elementwert = 2;

// A slot's value with its flags. F = 0 means that nothing was assigned yet and W must not be used.
// Elementwert is lost by a copy or a calculation, even one that leaves the number the same.
struct Zelle {
    Wert W;
    std::uint8_t F;
};

// The loop's helpers must not become calls: a call puts its counters in
// memory.
#define ABLAUF_INLINE __attribute__((always_inline))

// Bounds the list of calls, which the limit on cells cannot do for procedures whose frames are
// small or empty.
constexpr std::int64_t Hoechste_Aufruftiefe = 100'000;
// Cells of all frames together: a GiB.
constexpr std::size_t Hoechste_Zellen = std::size_t{1} << 26;
// Statements between two looks at the cancel token.
constexpr std::int64_t Abbruchtakt = std::int64_t{1} << 16;

} // namespace

// The state of one run, which Laufen leaves and enters again between slices. Lauf reads the fields
// directly; position and counts may lag behind while Laufen works and are exact once its sichern
// has run.
class Maschine final {
public:
    // The initialisers run in the order the members are declared: the length is read before the
    // field is moved into speicher_, and programm_ is built before code_ refers to its contents.
    Maschine(Programm programm, std::vector<Wert> feld, Beobachter* beobachter, bool ereignisse, Grenzen grenzen)
        : programm_(std::move(programm))
        , code_(programm_.Inhalt())
        , laenge_(feld.size())
        , speicher_(Mit_Hilf(std::move(feld)))
        , beobachter_(beobachter)
        , ereignisse_(ereignisse)
        , grenzen_(grenzen)
    {
        globale_.reserve(code_.Globale_Werte.size());
        for (std::size_t k = 0; k < code_.Globale_Werte.size(); ++k)
            globale_.push_back({code_.Globale_Werte[k], code_.Globale_Fest[k] ? Hat_Wert : std::uint8_t{0}});
        // n and High depend on the field and not on the text, so their slots are filled here. An
        // empty field gives n = 0 and High = -1, and a loop from 0 up to High then does not run.
        globale_[Slot_n & ~Global].W = static_cast<Wert>(laenge_);
        globale_[Slot_High & ~Global].W = static_cast<Wert>(laenge_) - 1;
        stapel_.assign(std::max<std::size_t>(1, code_.Prozeduren[0].Rahmen), Zelle{0, 0});
    }

    bool Weiter(std::int64_t anweisungen)
    {
        if (fertig_)
            return true;
        // The target is absolute, as anweisungen_ counts over the whole run. At least one
        // statement is added, so that a count of zero or less still moves the run on.
        const std::int64_t ziel = anweisungen_ + std::max<std::int64_t>(1, anweisungen);
        return ereignisse_ ? Laufen<true>(ziel) : Laufen<false>(ziel);
    }

    Programm programm_;
    const Code& code_;
    // Feld, then Hilf of the same length in one block: an element of either
    // is the block's start plus an offset, not a pointer to look up.
    std::size_t laenge_;
    std::vector<Wert> speicher_;
    std::span<const Wert> Feld() const { return {speicher_.data(), laenge_}; }
    std::span<const Wert> Hilf() const { return {speicher_.data() + laenge_, laenge_}; }

    // Hilf starts as zeros, and its elements have no flag for a missing value: one read before it
    // is written gives 0. A field of 4 makes a block of 8, with Hilf[1] at offset 5.
    static std::vector<Wert> Mit_Hilf(std::vector<Wert> feld)
    {
        feld.resize(feld.size() * 2, 0);
        return feld;
    }
    Beobachter* beobachter_;
    bool ereignisse_;
    Grenzen grenzen_;
    std::vector<Zelle> globale_;
    std::vector<Zelle> stapel_;
    // What a return restores: the instruction after the call, and the caller's procedure and first
    // cell in stapel_.
    struct Rahmen {
        std::uint32_t Rueckkehr;
        std::uint32_t Prozedur;
        std::size_t Basis;
    };
    std::vector<Rahmen> aufrufe_;
    std::size_t basis_ = 0;
    std::uint32_t prozedur_ = 0;
    std::uint32_t pc_ = 0;
    Zaehlung zaehlung_;
    std::int64_t anweisungen_ = 0;
    std::int64_t naechster_abbruchblick_ = Abbruchtakt;
    bool fertig_ = false;

private:
    // Looks among the names of the running procedure, so prozedur_ must still be the one whose
    // instruction failed. Slots past the named ones share one general name.
    const std::string& Name(std::uint32_t o) const
    {
        static const std::string Ohne = "Ein Zwischenwert";
        if (o & Global)
            return code_.Globale_Namen[o & ~Global];
        const auto& namen = code_.Prozeduren[prozedur_].Namen;
        return o < namen.size() ? namen[o] : Ohne;
    }

    [[noreturn]] void Fehler(const Befehl& b, std::string meldung) const
    {
        throw Laufzeitfehler(b.Zeile, std::move(meldung));
    }

    [[noreturn, gnu::noinline, gnu::cold]] void Ohne_Wert(const Befehl& b, std::uint32_t o) const
    {
        Fehler(b, Name(o) + " hat noch keinen Wert.");
    }

    [[noreturn, gnu::noinline, gnu::cold]] void Ueberlauf(const Befehl& b) const
    {
        Fehler(b, "Der Wert passt nicht in 64 Bit.");
    }

    [[noreturn, gnu::noinline, gnu::cold]] void Ausserhalb(const Befehl& b, Bereich ort, Wert stelle) const
    {
        const std::string name = ort == Bereich::Hilf ? "Hilf" : "Feld";
        // Without this case the message would give a range from 0 to -1.
        if (laenge_ == 0)
            Fehler(b, Ort(ort, stelle) + " liegt außerhalb von " + name + ", das leer ist.");
        Fehler(b,
               Ort(ort, stelle) + " liegt außerhalb von " + Ort(ort, 0) + " bis "
                   + Ort(ort, static_cast<Wert>(laenge_) - 1) + ".");
    }

    // The next count of statements at which a loop or a call must stop to
    // look: at the slice's end, the limits and the next look at the token.
    std::int64_t Grenze(std::int64_t ziel) const
    {
        // The limits allow their full number, so the look is due one past it: a limit of 1000
        // gives 1001. Taking the smallest of the counts lets the loop test them all with a single
        // comparison.
        std::int64_t g = std::min({ziel, grenzen_.Anweisungen + 1, naechster_abbruchblick_});
        if (grenzen_.Budget)
            g = std::min(g, *grenzen_.Budget + 1);
        return g;
    }

    // True where the slice ends here.
    bool Pruefen(const Befehl& b, std::int64_t anweisungen, std::int64_t ziel)
    {
        // The limits come before the token and the slice's end, so a run past its limit fails
        // rather than pauses. The count may be some statements past the limit by then, as straight
        // code is not tested on the way.
        if (anweisungen > grenzen_.Anweisungen)
            Fehler(b, "Mehr als " + Zahl(grenzen_.Anweisungen) + " ausgeführte Anweisungen.");
        if (grenzen_.Budget && anweisungen > *grenzen_.Budget)
            Fehler(b, "Der Lauf braucht mehr als die " + Zahl(*grenzen_.Budget) + " Anweisungen, die ihm zustehen.");
        if (anweisungen >= naechster_abbruchblick_) {
            // Counted from here and not from the look that was due, since the count may already
            // have gone well past it.
            naechster_abbruchblick_ = anweisungen + Abbruchtakt;
            if (grenzen_.Abbruch && grenzen_.Abbruch->Gesetzt())
                throw Abgebrochen(grenzen_.Abbruch->Grund());
        }
        return anweisungen >= ziel;
    }

    template <bool Ereignisse>
    bool Laufen(std::int64_t ziel);
};

// Runs from pc_ to the end of the text, giving true, or to the first look at or past ziel, giving
// false. Without Ereignisse the code for events is left out at compile time, but step reports and
// display statements still reach an observer. With it beobachter_ must not be null, as melden uses
// it untested; the constructor of Lauf sees to that.
template <bool Ereignisse>
bool Maschine::Laufen(std::int64_t ziel)
{
    const Befehl* const befehle = code_.Befehle.data();
    // The start of the running frame, to be set anew whenever basis_ changes or stapel_ moves its
    // cells.
    Zelle* rahmen_zellen = stapel_.data() + basis_;
    Zelle* const globale_zellen = globale_.data();
    Wert* const daten = speicher_.data();
    const auto laenge = static_cast<std::uint64_t>(laenge_);
    const auto bereich = [&](Bereich ort) ABLAUF_INLINE { return daten + (ort == Bereich::Hilf ? laenge : 0); };
    // Local copies that can stay in registers. Schritte is not among them: it is raised in
    // zaehlung_ directly, and sichern leaves it alone.
    std::uint32_t pc = pc_;
    std::int64_t zuw = zaehlung_.Zuweisungen;
    std::int64_t vert = zaehlung_.Vertauschungen;
    std::int64_t vgl = zaehlung_.Vergleiche;
    std::int64_t anw = anweisungen_;
    std::int64_t grenze = Grenze(ziel);

    // A reference from here ends when stapel_ grows, so none may be kept across the resize in a
    // call.
    const auto R = [&](std::uint32_t o)
                       ABLAUF_INLINE -> Zelle& { return ((o & Global) ? globale_zellen : rahmen_zellen)[o & ~Global]; };
    // Everything the loop keeps in registers back into the object, before
    // anything outside it can look.
    const auto sichern = [&]() ABLAUF_INLINE {
        pc_ = pc;
        zaehlung_.Zuweisungen = zuw;
        zaehlung_.Vertauschungen = vert;
        zaehlung_.Vergleiche = vgl;
        anweisungen_ = anw;
    };
    const auto lesen = [&](const Befehl& b, std::uint32_t o) ABLAUF_INLINE -> Wert {
        const Zelle& z = R(o);
        // The instructions read their operands before they move pc, so the position saved here is
        // that of the failing instruction.
        if (!(z.F & Hat_Wert)) [[unlikely]] {
            sichern();
            Ohne_Wert(b, o);
        }
        return z.W;
    };
    // The index of an element: a slot's value with an offset, in the field.
    const auto index = [&](const Befehl& b, Bereich ort, std::uint32_t o, std::int32_t versatz) ABLAUF_INLINE -> Wert {
        Wert i;
        // An overflowing sum becomes the largest value, which no field is long enough to reach, so
        // the test below rejects it.
        if (__builtin_add_overflow(lesen(b, o), Wert{versatz}, &i)) [[unlikely]]
            i = std::numeric_limits<Wert>::max();
        // As an unsigned number a negative index is huge, so one comparison covers both ends: -1
        // fails just as the length itself does.
        if (static_cast<std::uint64_t>(i) >= laenge) [[unlikely]] {
            sichern();
            Ausserhalb(b, ort, i);
        }
        return i;
    };
    const auto ueberlauf = [&](const Befehl& b) ABLAUF_INLINE {
        sichern();
        Ueberlauf(b);
    };
    const auto melden = [&](const Vorgang& v) {
        sichern();
        beobachter_->Ereignis(v, zaehlung_);
    };
    // A side of a comparison as the text wrote it, from its site.
    const auto seite = [&](Operandenart art, Bereich ort, std::uint32_t index_slot, std::int32_t versatz,
                           std::uint32_t slot, const std::string& name) {
        Seite s;
        s.Ort = ort;
        if (art == Operandenart::Element) {
            s.Art = Operandenart::Element;
            // Neither the range nor a missing value is tested here: the slots a site names must be
            // ones the code has already read for this comparison.
            s.Stelle = R(index_slot).W + versatz;
            s.Inhalt = bereich(ort)[s.Stelle];
            return s;
        }
        const Zelle& z = R(slot);
        s.Inhalt = z.W;
        // A variable is named only while it holds an unchanged element value. After x := Feld[i] a
        // comparison shows "x = 5"; after x := x + 1 the flag is gone and the value stands alone.
        s.Art = art == Operandenart::Variable && (z.F & Elementwert) ? Operandenart::Variable : Operandenart::Andere;
        if (s.Art == Operandenart::Variable)
            s.Name = name;
        return s;
    };
    const auto vergleich_melden = [&](const Befehl& b) {
        // The sides come from the site and not from the instruction's own operands, which may be
        // swapped against the text or be temporaries.
        const Stelle& s = code_.Stellen[b.Stelle];
        melden({Ereignisart::Vergleich, b.Zeile, seite(s.ArtA, s.OrtA, s.IndexA, s.VersatzA, s.SlotA, s.NameA),
                seite(s.ArtB, s.OrtB, s.IndexB, s.VersatzB, s.SlotB, s.NameB), 0, b.Stelle});
    };
    const auto element = [&](Bereich ort, Wert stelle_, Wert inhalt) {
        Seite s;
        s.Art = Operandenart::Element;
        s.Ort = ort;
        s.Stelle = stelle_;
        s.Inhalt = inhalt;
        return s;
    };

// Costs one comparison until a look is due. pc must already be the next instruction, since a slice
// that ends here resumes there; b is the instruction just run and gives the line of an error.
#define ABLAUF_PRUEFEN(b)                                                                                              \
    if (anw >= grenze) [[unlikely]] {                                                                                  \
        sichern();                                                                                                     \
        if (Pruefen(b, anw, ziel))                                                                                     \
            return false;                                                                                              \
        grenze = Grenze(ziel);                                                                                         \
    }

    // Each instruction jumps to the next one's code on its own, which the
    // processor predicts far better than one shared jump.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
    static constexpr void* Ziele[] = {
        &&Op_Kopie,
        &&Op_Plus,
        &&Op_Minus,
        &&Op_Mal,
        &&Op_Div,
        &&Op_Mod,
        &&Op_Neg,
        &&Op_Lesen,
        &&Op_Schreiben,
        &&Op_Umsetzen,
        &&Op_Tauschen,
        &&Op_Gleich,
        &&Op_Ungleich,
        &&Op_Kleiner,
        &&Op_Kleiner_Gleich,
        &&Op_Groesser,
        &&Op_Groesser_Gleich,
        &&Op_Element_Gleich,
        &&Op_Element_Ungleich,
        &&Op_Element_Kleiner,
        &&Op_Element_Kleiner_Gleich,
        &&Op_Element_Groesser,
        &&Op_Element_Groesser_Gleich,
        &&Op_Sprung,
        &&Op_Fuer_Auf,
        &&Op_Fuer_Auf_Weiter,
        &&Op_Fuer_Ab,
        &&Op_Fuer_Ab_Weiter,
        &&Op_Aufruf,
        &&Op_Rueckkehr,
        &&Op_Ende,
        &&Op_Melden,
        &&Op_Zeige_Teil,
        &&Op_Zeige_Endgueltig,
        &&Op_Zeige_Sortiert,
    };
    // Op's number is the index into the table, so both must keep the same order. The assertion
    // notices a missing or extra entry, but not two that are exchanged.
    static_assert(std::size(Ziele) == static_cast<std::size_t>(Op::Zeige_Sortiert) + 1);
    const Befehl* bp = nullptr;
// The instruction's own counts are added before it runs, so they are already included when it
// fails or reports an event. bp stays on it after its code has moved pc, which keeps the line in
// messages right.
#define ABLAUF_WEITER                                                                                                  \
    do {                                                                                                               \
        bp = &befehle[pc];                                                                                             \
        anw += bp->Anweisungen;                                                                                        \
        zuw += bp->Zuweisungen;                                                                                        \
        goto* Ziele[static_cast<std::size_t>(bp->Art)];                                                                \
    } while (false)

    ABLAUF_WEITER;

// Copies and results of arithmetic get Hat_Wert alone, so a later comparison between two such
// values does not count.
Op_Kopie:
    R(bp->A) = {lesen(*bp, bp->B), Hat_Wert};
    ++pc;
    ABLAUF_WEITER;
Op_Plus : {
    Wert r;
    // The builtin returns true where the exact sum does not fit, and ueberlauf throws, so a
    // wrapped result is never stored.
    if (__builtin_add_overflow(lesen(*bp, bp->B), lesen(*bp, bp->C), &r)) [[unlikely]]
        ueberlauf(*bp);
    R(bp->A) = {r, Hat_Wert};
    ++pc;
    ABLAUF_WEITER;
}
Op_Minus : {
    Wert r;
    if (__builtin_sub_overflow(lesen(*bp, bp->B), lesen(*bp, bp->C), &r)) [[unlikely]]
        ueberlauf(*bp);
    R(bp->A) = {r, Hat_Wert};
    ++pc;
    ABLAUF_WEITER;
}
Op_Mal : {
    Wert r;
    if (__builtin_mul_overflow(lesen(*bp, bp->B), lesen(*bp, bp->C), &r)) [[unlikely]]
        ueberlauf(*bp);
    R(bp->A) = {r, Hat_Wert};
    ++pc;
    ABLAUF_WEITER;
}
Op_Div:
Op_Mod : {
    const Wert x = lesen(*bp, bp->B);
    const Wert y = lesen(*bp, bp->C);
    if (y == 0) [[unlikely]] {
        sichern();
        Fehler(*bp, "Division durch null.");
    }
    // The quotient of this pair does not fit, and C++ leaves both / and % undefined for it. Div
    // reports the overflow, while the remainder is simply 0.
    if (x == std::numeric_limits<Wert>::min() && y == -1) [[unlikely]] {
        if (bp->Art == Op::Div)
            ueberlauf(*bp);
        R(bp->A) = {0, Hat_Wert};
        ++pc;
        ABLAUF_WEITER;
    }
    // Rounded down, and the remainder with the divisor's sign.
    Wert q = x / y;
    Wert m = x % y;
    // C++ rounds towards zero: -7 and 2 give q = -3 and m = -1, corrected to -4 and 1; 7 and -2
    // give -3 and 1, corrected to -4 and -1. In both cases q * y + m is still x.
    if (m != 0 && ((m < 0) != (y < 0))) {
        --q;
        m += y;
    }
    R(bp->A) = {bp->Art == Op::Div ? q : m, Hat_Wert};
    ++pc;
    ABLAUF_WEITER;
}
Op_Neg : {
    const Wert x = lesen(*bp, bp->B);
    // The smallest value has no positive counterpart in 64 bits.
    if (x == std::numeric_limits<Wert>::min()) [[unlikely]]
        ueberlauf(*bp);
    R(bp->A) = {-x, Hat_Wert};
    ++pc;
    ABLAUF_WEITER;
}
Op_Lesen : {
    const Bereich ort = (bp->Bits & B_In_Hilf) ? Bereich::Hilf : Bereich::Feld;
    const Wert i = index(*bp, ort, bp->B, bp->Versatz_B);
    const Wert w = bereich(ort)[i];
    // The one place that sets Elementwert; it is what makes a later comparison of this slot count.
    R(bp->A) = {w, static_cast<std::uint8_t>(Hat_Wert | Elementwert)};
    if constexpr (Ereignisse) {
        if (bp->Bits & Merken) {
            const Stelle& s = code_.Stellen[bp->Stelle];
            Vorgang v{Ereignisart::Merken, bp->Zeile, element(ort, i, w), {}, 0, bp->Stelle};
            v.B.Art = Operandenart::Variable;
            v.B.Name = s.NameB;
            v.B.Inhalt = w;
            // pc moves on before melden saves it, so the observer finds a run that has finished
            // this instruction and would resume after it.
            ++pc;
            melden(v);
            ABLAUF_WEITER;
        }
    }
    ++pc;
    ABLAUF_WEITER;
}
Op_Schreiben : {
    const Bereich ort = (bp->Bits & A_In_Hilf) ? Bereich::Hilf : Bereich::Feld;
    const Zelle& q = R(bp->B);
    const Wert w = lesen(*bp, bp->B);
    const Wert i = index(*bp, ort, bp->A, bp->Versatz);
    Wert& ziel_ = bereich(ort)[i];
    // Kept for the event's B side: the element no longer holds it, and a listener needs it to take
    // the write back.
    const Wert vorher = ziel_;
    ziel_ = w;
    ++pc;
    if constexpr (Ereignisse) {
        const Stelle& s = code_.Stellen[bp->Stelle];
        Vorgang v{Ereignisart::Zuweisung, bp->Zeile, {}, element(ort, i, vorher), 0, bp->Stelle};
        v.A.Inhalt = w;
        v.A.Art = Operandenart::Andere;
        // Writing a variable that still holds an element value is an insertion. The flag decides
        // this at run time, because the same statement may write a calculated value on another
        // pass.
        if (s.ArtA == Operandenart::Variable && (q.F & Elementwert)) {
            v.Art = Ereignisart::Einfuegen;
            v.A.Art = Operandenart::Variable;
            v.A.Name = s.NameA;
        }
        melden(v);
    }
    ABLAUF_WEITER;
}
Op_Umsetzen : {
    const Bereich nach = (bp->Bits & A_In_Hilf) ? Bereich::Hilf : Bereich::Feld;
    const Bereich von = (bp->Bits & B_In_Hilf) ? Bereich::Hilf : Bereich::Feld;
    const Wert i_von = index(*bp, von, bp->B, bp->Versatz_B);
    const Wert i_nach = index(*bp, nach, bp->A, bp->Versatz);
    const Wert w = bereich(von)[i_von];
    Wert& ziel_ = bereich(nach)[i_nach];
    const Wert vorher = ziel_;
    ziel_ = w;
    // A shift: within Feld, to another place.
    if (bp->Bits == 0 && i_nach != i_von)
        ++vert;
    // A move to or from Hilf, or of an element onto itself, is left out of vert but still makes an
    // event.
    ++pc;
    if constexpr (Ereignisse)
        melden({Ereignisart::Verschiebung, bp->Zeile, element(von, i_von, w), element(nach, i_nach, vorher), 0,
                bp->Stelle});
    ABLAUF_WEITER;
}
Op_Tauschen : {
    const Bereich ort_a = (bp->Bits & A_In_Hilf) ? Bereich::Hilf : Bereich::Feld;
    const Bereich ort_b = (bp->Bits & B_In_Hilf) ? Bereich::Hilf : Bereich::Feld;
    const Wert ia = index(*bp, ort_a, bp->A, bp->Versatz);
    const Wert ib = index(*bp, ort_b, bp->B, bp->Versatz_B);
    Wert& x = bereich(ort_a)[ia];
    Wert& y = bereich(ort_b)[ib];
    // Both values are read before either is written, so swapping an element with itself leaves it
    // unchanged; vert rises all the same.
    const Wert wx = x;
    const Wert wy = y;
    x = wy;
    y = wx;
    ++vert;
    ++pc;
    if constexpr (Ereignisse)
        melden({Ereignisart::Tausch, bp->Zeile, element(ort_a, ia, wx), element(ort_b, ib, wy), 0, bp->Stelle});
    ABLAUF_WEITER;
}
// Where the test leads: a branch of its own for each outcome, so that the
// processor runs ahead along the one it predicts instead of waiting for the
// values; a jump back looks at the limits.
#define ABLAUF_VERZWEIGEN(wahr)                                                                                        \
    if (wahr) {                                                                                                        \
        pc = bp->C;                                                                                                    \
        if (pc <= hier) {                                                                                              \
            ABLAUF_PRUEFEN(*bp)                                                                                        \
        }                                                                                                              \
        ABLAUF_WEITER;                                                                                                 \
    }                                                                                                                  \
    pc = bp->D;                                                                                                        \
    if (pc <= hier) {                                                                                                  \
        ABLAUF_PRUEFEN(*bp)                                                                                            \
    }                                                                                                                  \
    ABLAUF_WEITER;

// Makes two handlers for each relation. Between two slots a comparison counts if at least one
// holds an element value, so i < n does not; the Element form loads its first side itself and
// counts without a test. The calls of lesen in the unlikely branch are there to throw for the slot
// that has no value. hier keeps the instruction's place, because pc is set to the branch taken
// before an event is reported, and a target at or before hier is a jump back.
#define ABLAUF_VERGLEICH(art, op)                                                                                      \
    Op_##art:                                                                                                          \
    {                                                                                                                  \
        const std::uint32_t hier = pc;                                                                                 \
        const Zelle& x = R(bp->A);                                                                                     \
        const Zelle& y = R(bp->B);                                                                                     \
        if (!(x.F & y.F & Hat_Wert)) [[unlikely]] {                                                                    \
            lesen(*bp, bp->A);                                                                                         \
            lesen(*bp, bp->B);                                                                                         \
        }                                                                                                              \
        const bool wahr = x.W op y.W;                                                                                  \
        if ((x.F | y.F) & Elementwert) {                                                                               \
            ++vgl;                                                                                                     \
            if constexpr (Ereignisse) {                                                                                \
                pc = wahr ? bp->C : bp->D;                                                                             \
                vergleich_melden(*bp);                                                                                 \
            }                                                                                                          \
        }                                                                                                              \
        ABLAUF_VERZWEIGEN(wahr)                                                                                        \
    }                                                                                                                  \
    Op_Element_##art:                                                                                                  \
    {                                                                                                                  \
        const std::uint32_t hier = pc;                                                                                 \
        const Bereich ort = (bp->Bits & A_In_Hilf) ? Bereich::Hilf : Bereich::Feld;                                    \
        const Wert x = bereich(ort)[index(*bp, ort, bp->A, bp->Versatz)];                                              \
        const Wert y = lesen(*bp, bp->B);                                                                              \
        const bool wahr = x op y;                                                                                      \
        ++vgl;                                                                                                         \
        if constexpr (Ereignisse) {                                                                                    \
            pc = wahr ? bp->C : bp->D;                                                                                 \
            vergleich_melden(*bp);                                                                                     \
        }                                                                                                              \
        ABLAUF_VERZWEIGEN(wahr)                                                                                        \
    }
    ABLAUF_VERGLEICH(Gleich, ==)
    ABLAUF_VERGLEICH(Ungleich, !=)
    ABLAUF_VERGLEICH(Kleiner, <)
    ABLAUF_VERGLEICH(Kleiner_Gleich, <=)
    ABLAUF_VERGLEICH(Groesser, >)
    ABLAUF_VERGLEICH(Groesser_Gleich, >=)
#undef ABLAUF_VERGLEICH
#undef ABLAUF_VERZWEIGEN
Op_Sprung:
    pc = bp->C;
    // Unlike the branches, this looks at the limits whichever way the jump goes.
    ABLAUF_PRUEFEN(*bp)
    ABLAUF_WEITER;
Op_Fuer_Auf:
Op_Fuer_Ab : {
    // The loop counts in its own two cells, current value and end, so a write to the variable in
    // the body does not change how often it runs. An empty range, such as 3 up to 2, leaves at
    // once and the variable keeps what it had.
    Zelle* const l = &R(bp->A);
    if (bp->Art == Op::Fuer_Auf ? l[0].W > l[1].W : l[0].W < l[1].W) {
        pc = bp->C;
        ABLAUF_WEITER;
    }
    R(bp->B) = {l[0].W, Hat_Wert};
    ++zuw;
    ++pc;
    ABLAUF_WEITER;
}
Op_Fuer_Auf_Weiter:
Op_Fuer_Ab_Weiter : {
    Zelle* const l = &R(bp->A);
    // The end is tested before the step, so a loop up to the largest value does not overflow. From
    // 1 to 3 the variable gets 1 on entry and 2 and 3 here, three assignments in all.
    if (l[0].W == l[1].W) {
        ++pc;
        ABLAUF_WEITER;
    }
    l[0].W += bp->Art == Op::Fuer_Auf_Weiter ? 1 : -1;
    R(bp->B) = {l[0].W, Hat_Wert};
    ++zuw;
    pc = bp->C;
    ABLAUF_PRUEFEN(*bp)
    ABLAUF_WEITER;
}
Op_Aufruf : {
    if (static_cast<std::int64_t>(aufrufe_.size()) >= Hoechste_Aufruftiefe) [[unlikely]] {
        sichern();
        Fehler(*bp, "Mehr als " + Zahl(Hoechste_Aufruftiefe) + " Aufrufe ineinander.");
    }
    const Prozedur& p = code_.Prozeduren[bp->A];
    // The new frame begins right after the caller's: with the caller at cell 10 and a frame of 6
    // it starts at 16.
    const std::size_t neu = basis_ + code_.Prozeduren[prozedur_].Rahmen;
    if (stapel_.size() < neu + p.Rahmen) {
        if (neu + p.Rahmen > Hoechste_Zellen) [[unlikely]] {
            sichern();
            Fehler(*bp, "Die Aufrufe brauchen mehr Speicher, als einem Lauf zusteht.");
        }
        // Doubling keeps the copying rare, min holds it at the limit, and max covers a frame for
        // which doubling is not enough.
        stapel_.resize(std::max(neu + p.Rahmen, std::min(Hoechste_Zellen, stapel_.size() * 2)));
        // The cells may have moved, and the arguments are still to be read from the caller's
        // frame.
        rahmen_zellen = stapel_.data() + basis_;
    }
    Zelle* const rahmen = stapel_.data() + neu;
    // basis_, prozedur_ and rahmen_zellen stay the caller's until the arguments are copied, so one
    // without a value is reported by its name there. Parameters get Hat_Wert alone: an element
    // value handed over no longer counts as one.
    for (std::uint32_t k = 0; k < p.Parameter; ++k)
        rahmen[k] = {lesen(*bp, code_.Argumente[bp->B + k]), Hat_Wert};
    // These cells may hold leftovers of calls that have returned; unless wiped, a local that was
    // never set would seem to have a value.
    std::fill(rahmen + p.Parameter, rahmen + p.Rahmen, Zelle{0, 0});
    aufrufe_.push_back({pc + 1, prozedur_, basis_});
    basis_ = neu;
    prozedur_ = bp->A;
    rahmen_zellen = rahmen;
    pc = p.Einstieg;
    ABLAUF_PRUEFEN(*bp)
    ABLAUF_WEITER;
}
Op_Rueckkehr : {
    // The top level has no caller to go back to, so the run goes on with the next instruction.
    if (aufrufe_.empty()) {
        ++pc;
        ABLAUF_WEITER;
    }
    const Rahmen r = aufrufe_.back();
    aufrufe_.pop_back();
    pc = r.Rueckkehr;
    prozedur_ = r.Prozedur;
    basis_ = r.Basis;
    rahmen_zellen = stapel_.data() + basis_;
    // No look at the limits is needed here, as the call this return belongs to has made one.
    ABLAUF_WEITER;
}
Op_Ende:
    sichern();
    // Statements since the last look may have passed a limit unnoticed. Under this condition
    // Pruefen throws, so a run over its limit does not end as finished.
    if (anw > grenzen_.Anweisungen || (grenzen_.Budget && anw > *grenzen_.Budget))
        Pruefen(*bp, anw, ziel);
    fertig_ = true;
    return true;
Op_Melden : {
    ++zaehlung_.Schritte;
    ++pc;
    if (beobachter_) {
        sichern();
        beobachter_->Schritt(Feld(), zaehlung_);
        if constexpr (Ereignisse) {
            // The field as given is step 1, so the first report, with Schritte at 1, is step 2.
            Vorgang v{Ereignisart::Schritt, bp->Zeile, {}, {}, zaehlung_.Schritte + 1, bp->Stelle};
            beobachter_->Ereignis(v, zaehlung_);
        }
    }
    ABLAUF_WEITER;
}
Op_Zeige_Teil:
Op_Zeige_Endgueltig:
Op_Zeige_Sortiert : {
    const Wert von = lesen(*bp, bp->A);
    const Wert bis = lesen(*bp, bp->B);
    ++pc;
    // An empty part shows nothing, and its ends are not checked: 0 to -1 passes even on an empty
    // field.
    if (von > bis)
        ABLAUF_WEITER;
    for (const Wert w : {von, bis})
        if (static_cast<std::uint64_t>(w) >= laenge) [[unlikely]] {
            sichern();
            Ausserhalb(*bp, Bereich::Feld, w);
        }
    if (beobachter_) {
        sichern();
        const Anzeige art = bp->Art == Op::Zeige_Teil ? Anzeige::Teil
            : bp->Art == Op::Zeige_Endgueltig         ? Anzeige::Endgueltig
                                                      : Anzeige::Sortiert;
        beobachter_->Zeigen(art, von, bis);
        if constexpr (Ereignisse) {
            if (art == Anzeige::Teil) {
                // The zeros stand in place of contents that are not read here; the event's text
                // uses the positions alone.
                Vorgang v{
                    Ereignisart::Teil, bp->Zeile, element(Bereich::Feld, von, 0), element(Bereich::Feld, bis, 0), 0,
                    bp->Stelle};
                beobachter_->Ereignis(v, zaehlung_);
            }
        }
    }
    ABLAUF_WEITER;
}
#undef ABLAUF_WEITER
#pragma GCC diagnostic pop
#undef ABLAUF_PRUEFEN
}

// Without an observer the wish for events is dropped, which selects the version of Laufen that
// makes none.
Lauf::Lauf(Programm programm, std::vector<Wert> feld, Beobachter* beobachter, bool ereignisse, Grenzen grenzen)
    : maschine_(std::make_unique<Maschine>(std::move(programm), std::move(feld), beobachter,
                                           ereignisse && beobachter != nullptr, grenzen))
{
}

// Defined here, where Maschine is a complete type, as the unique_ptr must be able to delete it.
Lauf::~Lauf() = default;

bool Lauf::Weiter(std::int64_t anweisungen)
{
    return maschine_->Weiter(anweisungen);
}

void Lauf::Ganz()
{
    // A quarter of the range leaves room for the statements already counted when Weiter adds the
    // two, so the target does not overflow.
    while (!Weiter(std::numeric_limits<std::int64_t>::max() / 4)) {
    }
}

bool Lauf::Fertig() const
{
    return maschine_->fertig_;
}

// An observer may ask this during its call, as the loop stores its counters before calling.
const Zaehlung& Lauf::Zaehlerstand() const
{
    return maschine_->zaehlung_;
}

// The view points into the machine's own block, whose size stays fixed during the run: it shows
// later changes and ends with the Lauf.
std::span<const Wert> Lauf::Feld() const
{
    return maschine_->Feld();
}

std::span<const Wert> Lauf::Hilf() const
{
    return maschine_->Hilf();
}

std::int64_t Lauf::Anweisungen() const
{
    return maschine_->anweisungen_;
}

std::uint32_t Lauf::Prozedur() const
{
    return maschine_->prozedur_;
}

// A slot without Global lies in the running call's frame, so after a call or a return the same
// number means another variable; Prozedur tells whose frame it is, and the slot must belong to it.
// The result is empty while the slot has no value.
std::optional<Wert> Lauf::Slotwert(std::uint32_t slot) const
{
    const Maschine& m = *maschine_;
    const Zelle& z = (slot & Global) ? m.globale_[slot & ~Global] : m.stapel_[m.basis_ + slot];
    if (!(z.F & Hat_Wert))
        return std::nullopt;
    return z.W;
}

} // namespace ablauf
