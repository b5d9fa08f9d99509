/*
 * Records a run of a translated text as a log of events and lets a viewer move through it forwards
 * and backwards. During the run, Ereignis packs what it is told into an 8-byte entry plus side
 * streams of values and index moves, then applies it to a running state with Anwenden, the same
 * function that later replays it. Stand_Nach copies a keyframe and replays from there, while Vor
 * and Zurueck move a given state by one event. A Stand carries its own read positions in the side
 * streams, so writing, replaying and undoing must agree exactly on how much an event takes.
 * Abschliessen ends the recording and drops the run; Stand_Nach relies on that having happened.
 */
#include "ablauf/aufzeichnung.h"
#include "ablauf/code.h"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <limits>
#include <new>
#include <stdexcept>

namespace ablauf {

namespace {

// A keyframe every so many events: a jump replays fewer than this many.
constexpr std::int64_t Schluesselabstand = 8192;
// Entries are kept in blocks of this many, so the record grows without
// copying and wastes at most one block.
constexpr std::int64_t Blockgroesse = 65'536;
// An entry's assignments that stand in the side table.
constexpr std::uint8_t Viele = 255;
// A value of the record that needs more than 32 bits, kept on the side.
constexpr std::int32_t Gross = std::numeric_limits<std::int32_t>::min();

// An element's side of a Vergleich stands in the entry, a variable's or a
// value's in the record's values.
constexpr std::uint8_t A_Ist_Elementwert = 0x10;
constexpr std::uint8_t B_Ist_Elementwert = 0x20;
// A Merken whose variable held a value before; that value stands in the
// record's values, for going back.
constexpr std::uint8_t Ersetzt = 0x10;
// The event changes the positions of index variables.
constexpr std::uint8_t Mit_Wechsel = 0x40;
// Index variables beyond this many are not drawn.
constexpr std::size_t Hoechste_Indexvariablen = 255;

// A change of an index variable's position, in 16-bit units. Most move by a
// little, a loop's step: one unit, Kurz, with the variable (below 32) and the
// signed move, undone by moving back. Any other is four: a head with the
// variable, the position before, the position after and the head again, so
// that the changes read backwards as well as forwards. The first and the last
// change of an event are marked in their heads.
constexpr std::uint16_t Kurz = 0x8000;
constexpr std::uint16_t Letzter = 0x4000;
constexpr std::uint16_t Erster = 0x2000;
// Five bits lie between the marks and the move byte of a short head, hence 32 variables; a
// variable with a higher number takes the long form even for a move of one.
constexpr std::size_t Kurze_Variablen = 32;
constexpr std::size_t Lang = 4;

// In a short head the variable stands in bits 8 to 12, in a long one in the low byte. The mask
// 0x1f drops the three marks: 0xa3ff (Kurz, Erster) gives variable 3.
std::size_t Variable_Von(std::uint16_t kopf)
{
    return (kopf & Kurz) != 0 ? (kopf >> 8) & 0x1f : kopf & 0xff;
}

// Reads the low byte as signed, so 0xff is -1 and 0x05 is 5. Meaningful just for a short head, as
// a long one keeps its variable there.
int Schritt_Von(std::uint16_t kopf)
{
    return static_cast<std::int8_t>(kopf & 0xff);
}

} // namespace

// 8 bytes: the kind, the assignments since the event before, the event site
// and two positions. Values that the field does not hold stand in the
// record's values, in the order the events need them.
struct Aufzeichnung::Eintrag {
    // The low four bits hold the Ereignisart, the upper ones the flags. 0x10 means
    // A_Ist_Elementwert for a Vergleich but Ersetzt for a Merken, so the kind has to be known
    // before the flag is read.
    std::uint8_t Art;
    // Up to 254 the count stands here; 255 (Viele) sends the reader to viele_zuweisungen_.
    std::uint8_t Zuweisungen;
    std::uint16_t Stelle;
    // Stays 0 where the event has no position for this side, which looks like position 0; ask the
    // event site or the kind before using it. The same holds for B.
    std::uint16_t A;
    std::uint16_t B;
};
// One, one and three times two bytes leave no padding. A block of 65,536 entries takes 512 KiB,
// and another field here would enlarge the whole record.
static_assert(sizeof(Aufzeichnung::Eintrag) == 8);

namespace {

Ereignisart Art_Von(std::uint8_t art)
{
    return static_cast<Ereignisart>(art & 0x0f);
}

// How many values of the record an event takes.
int Werte_Von(const Aufzeichnung::Eintrag& e, const Stelle& s)
{
    // These counts must match what Ereignis stores and Anwenden reads; one value too many or too
    // few would shift the values of the events after it. Comparing an element with a variable
    // takes one value, comparing two elements none.
    switch (Art_Von(e.Art)) {
    case Ereignisart::Vergleich:
        return (s.ArtA != Operandenart::Element ? 1 : 0) + (s.ArtB != Operandenart::Element ? 1 : 0);
    case Ereignisart::Verschiebung:
        return 1;
    case Ereignisart::Einfuegen:
    case Ereignisart::Zuweisung:
    case Ereignisart::Teil:
        // The overwritten and the written value, or for a Teil the two bounds that were in force
        // before it.
        return 2;
    case Ereignisart::Merken:
        return (e.Art & Ersetzt) != 0 ? 1 : 0;
    case Ereignisart::Tausch:
    case Ereignisart::Schritt:
        break;
    }
    return 0;
}

// Hilf stays empty for a text whose events name no element of it, so the pointer may be indexed
// just for a site that names that area.
Wert* Bereich_Von(Stand& s, Bereich ort)
{
    return ort == Bereich::Hilf ? s.Hilf.data() : s.Feld.data();
}

const Wert* Bereich_Von(const Stand& s, Bereich ort)
{
    return ort == Bereich::Hilf ? s.Hilf.data() : s.Feld.data();
}

} // namespace

Aufzeichnung::Aufzeichnung(Programm programm, std::vector<Wert> feld, Speicherpruefung pruefung,
                           const sortierung::Abbruchmarke* abbruch)
    : programm_(std::move(programm))
    , pruefung_(std::move(pruefung))
{
    // Positions are stored in 16 bits, so the length has to be bounded before anything is
    // recorded.
    if (feld.size() > Hoechstens)
        throw std::length_error("Die Aufzeichnung nimmt höchstens " + Zahl(static_cast<Wert>(Hoechstens))
                                + " Elemente auf.");
    // An entry keeps its event site in 16 bits; a larger site number would be cut to that of
    // another site.
    if (programm_.Inhalt().Stellen.size() > std::numeric_limits<std::uint16_t>::max())
        throw std::length_error("Der Text ist für eine Aufzeichnung zu lang.");
    const Code& code = programm_.Inhalt();
    // The order built here gives the variables their numbers: the changes in wechsel_ and the
    // Indizes of a Stand refer to places in this list.
    for (std::uint32_t p = 0; p < code.Prozeduren.size(); ++p)
        for (const std::uint32_t slot : code.Prozeduren[p].Indexslots) {
            // This leaves just the inner loop; later procedures with index slots stop here at
            // once, since the list does not shrink.
            if (indexvariablen_.size() == Hoechste_Indexvariablen)
                break;
            indexvariablen_.push_back({p, slot});
            // A slot with the Global bit set is a top-level variable, and the bit must be masked
            // off before it can index the global names.
            indexnamen_.push_back((slot & Global) != 0 ? code.Globale_Namen[slot & ~Global]
                                                       : code.Prozeduren[p].Namen[slot]);
        }
    // Collects as bits which display statements the text contains, whether or not they run:
    // Sortiert is the third kind and so sets bit 2, value 4.
    for (const Befehl& b : code.Befehle) {
        if (b.Art == Op::Zeige_Teil)
            anzeigen_ |= 1u << static_cast<unsigned>(Anzeige::Teil);
        else if (b.Art == Op::Zeige_Endgueltig)
            anzeigen_ |= 1u << static_cast<unsigned>(Anzeige::Endgueltig);
        else if (b.Art == Op::Zeige_Sortiert)
            anzeigen_ |= 1u << static_cast<unsigned>(Anzeige::Sortiert);
    }
    for (const Wert w : feld)
        wertebereich_ = {std::min(wertebereich_.first, w), std::max(wertebereich_.second, w)};
    // Gathers the names that some Merken fills, each once. This needs a loop of its own before the
    // next one, because such a Merken may stand later in the text than the assignment that uses
    // the name.
    for (const Stelle& st : code.Stellen)
        if (st.Art == Ereignisart::Merken && std::find(haltende_.begin(), haltende_.end(), st.NameB) == haltende_.end())
            haltende_.push_back(st.NameB);
    for (const Stelle& st : code.Stellen) {
        // A variable written into the field inserts where it holds an
        // element value, which only a "Merke" gives it.
        const bool einfuegen = st.Art == Ereignisart::Zuweisung && st.ArtA == Operandenart::Variable
            && std::find(haltende_.begin(), haltende_.end(), st.NameA) != haltende_.end();
        arten_ |= 1u << static_cast<unsigned>(einfuegen ? Ereignisart::Einfuegen : st.Art);
        // Side B is the target of these kinds; a Tausch writes both sides, so for it side A counts
        // as well.
        const bool schreibt = st.Art == Ereignisart::Tausch || st.Art == Ereignisart::Verschiebung
            || st.Art == Ereignisart::Einfuegen || st.Art == Ereignisart::Zuweisung;
        if (schreibt && (st.OrtB == Bereich::Hilf || (st.Art == Ereignisart::Tausch && st.OrtA == Bereich::Hilf)))
            schreibt_hilf_ = true;
    }
    laufend_.Feld = feld;
    // A text that names no element of Hilf in an event has no Hilf to keep:
    // its keyframes would double in size for zeros.
    const bool mit_hilf = std::any_of(code.Stellen.begin(), code.Stellen.end(), [](const Stelle& st) {
        return st.OrtA == Bereich::Hilf || st.OrtB == Bereich::Hilf;
    });
    if (mit_hilf)
        laufend_.Hilf.assign(feld.size(), 0);
    laufend_.Schatten.assign(feld.size(), Schattierung::Keine);
    // No variable has a position at the start, so the first event records those that have one by
    // then as changes from Kein_Index.
    laufend_.Indizes.assign(indexvariablen_.size(), Kein_Index);
    Grenzen grenzen;
    grenzen.Abbruch = abbruch;
    // Comes last because feld is moved away here, after its values and length have been used
    // above. The run reports to this object by pointer, so the object must stay at its address
    // while recording.
    lauf_ = std::make_unique<Lauf>(programm_, std::move(feld), static_cast<Beobachter*>(this), true, grenzen);
}

Aufzeichnung::~Aufzeichnung() = default;

// Asks the caller's check before memory grows. Its bad_alloc becomes a Laufzeitfehler with the
// line being run, so Weiter closes the recording as for a fault in the text and what was recorded
// stays usable.
void Aufzeichnung::Pruefen(std::uint64_t bytes, std::int32_t zeile)
{
    if (!pruefung_)
        return;
    try {
        pruefung_(bytes);
    } catch (const std::bad_alloc&) {
        throw Laufzeitfehler(zeile, "Die Aufzeichnung passt nicht mehr in den Arbeitsspeicher.");
    }
}

// Appends one value to the stream: 17 takes one 32-bit unit, while 3,000,000,000 puts the mark
// Gross there and the number itself into grosse_. Readers advance in grosse_ just when they meet
// the mark.
void Aufzeichnung::Wert_Ablegen(Wert w, std::int32_t zeile)
{
    // Growth is announced as about the memory already held, and as at least 1024 units, so the
    // check is asked seldom.
    if (werte_.size() == werte_.capacity())
        Pruefen(std::max<std::size_t>(werte_.capacity(), 1024) * sizeof(std::int32_t), zeile);
    // The lower bound is strict because the smallest 32-bit number is the mark itself; that value
    // has to go to the side as well.
    if (w > std::numeric_limits<std::int32_t>::min() && w <= std::numeric_limits<std::int32_t>::max()) {
        werte_.push_back(static_cast<std::int32_t>(w));
        return;
    }
    werte_.push_back(Gross);
    grosse_.push_back(w);
}

// Compares the index variables' present positions with those in the running state and writes the
// differences. It leaves the running state alone, since Anwenden makes the change when it reads
// these units back.
void Aufzeichnung::Indizes_Ablegen(std::int32_t zeile)
{
    const std::uint32_t prozedur = lauf_->Prozedur();
    const auto laenge = static_cast<Wert>(laufend_.Feld.size());
    std::size_t letzter = wechsel_.size();
    bool erster = true;
    for (std::size_t k = 0; k < indexvariablen_.size(); ++k) {
        std::uint16_t stelle = Kein_Index;
        // A variable listed for a procedure other than the innermost running one gets no position,
        // so entering a call hides the caller's variables and returning shows them again. A value
        // outside the field, such as a counter that has run past the end, counts as no position
        // too.
        if (indexvariablen_[k].Prozedur == prozedur)
            if (const auto w = lauf_->Slotwert(indexvariablen_[k].Slot); w && *w >= 0 && *w < laenge)
                stelle = static_cast<std::uint16_t>(*w);
        const std::uint16_t vorher = laufend_.Indizes[k];
        if (stelle == vorher)
            continue;
        if (wechsel_.size() + Lang > wechsel_.capacity())
            Pruefen(std::max<std::size_t>(wechsel_.capacity(), 1024) * sizeof(std::uint16_t), zeile);
        const int schritt = int{stelle} - int{vorher};
        const auto marke = static_cast<std::uint16_t>(erster ? Erster : 0);
        letzter = wechsel_.size();
        // The short form needs two real positions, since a move cannot express appearing or
        // vanishing. Variable 3 going from 7 to 6 is 0x83ff before marks; going from 7 to 300 is a
        // move of 293 and takes four units.
        if (k < Kurze_Variablen && stelle != Kein_Index && vorher != Kein_Index && schritt >= -128 && schritt <= 127) {
            wechsel_.push_back(static_cast<std::uint16_t>(Kurz | marke | k << 8 | (schritt & 0xff)));
        } else {
            const auto kopf = static_cast<std::uint16_t>(marke | k);
            wechsel_.insert(wechsel_.end(), {kopf, vorher, stelle, kopf});
        }
        erster = false;
    }
    // Without a change nothing may be marked: the last unit belongs to an earlier event, and
    // Ereignis leaves Mit_Wechsel unset.
    if (erster)
        return;
    // The last change's head, and its copy at the end of a long one.
    wechsel_[letzter] |= Letzter;
    // Forward reading meets the front head and backward reading the rear one, so both copies must
    // be equal.
    if ((wechsel_[letzter] & Kurz) == 0)
        wechsel_.back() |= Letzter;
}

// Keeps one entry per name. The name is stored as a view; the callers here pass names of the code
// that programm_ keeps alive.
void Aufzeichnung::Gehalten_Setzen(Stand& s, std::string_view name, Wert inhalt) const
{
    for (Gehalten& g : s.Gehaltene)
        if (g.Name == name) {
            g.Inhalt = inhalt;
            return;
        }
    s.Gehaltene.push_back({name, inhalt});
}

// The order matters: the keyframe is copied before the event changes the state, the index moves
// and old values are taken while laufend_ still shows the time before, and Anwenden comes last.
void Aufzeichnung::Ereignis(const Vorgang& v, const Zaehlung& z)
{
    if (anzahl_ >= hoechste_ereignisse_)
        throw Laufzeitfehler(v.Zeile, "Mehr als " + Zahl(hoechste_ereignisse_) + " Ereignisse in der Aufzeichnung.");
    // Keyframes fall before events 0, 8192, 16,384 and so on, so keyframe i is the state after i
    // times 8192 events, including its places in the side streams.
    if (anzahl_ % Schluesselabstand == 0) {
        Pruefen(laufend_.Feld.size() * (sizeof(Wert) + sizeof(Schattierung)) + laufend_.Hilf.size() * sizeof(Wert)
                    + sizeof(Stand) + laufend_.Indizes.size() * sizeof(std::uint16_t),
                v.Zeile);
        schluessel_.push_back(laufend_);
    }
    const std::int64_t platz = anzahl_ % Blockgroesse;
    if (platz == 0) {
        Pruefen(static_cast<std::uint64_t>(Blockgroesse) * sizeof(Eintrag), v.Zeile);
        // The entries start uninitialised; those from anzahl_ on must not be read.
        bloecke_.push_back(std::make_unique_for_overwrite<Eintrag[]>(static_cast<std::size_t>(Blockgroesse)));
    }
    Eintrag e{static_cast<std::uint8_t>(v.Art), 0, static_cast<std::uint16_t>(v.Stelle), 0, 0};
    // The counts passed in are those after the event, so the difference includes assignments the
    // event itself made.
    const std::int64_t zuweisungen = z.Zuweisungen - zuweisungen_bisher_;
    zuweisungen_bisher_ = z.Zuweisungen;
    if (zuweisungen < Viele) {
        e.Zuweisungen = static_cast<std::uint8_t>(zuweisungen);
    } else {
        e.Zuweisungen = Viele;
        // Event numbers rise, which keeps this table sorted for the binary search in
        // Zuweisungen_Bei.
        viele_zuweisungen_.emplace_back(anzahl_, zuweisungen);
    }
    const auto stelle = [](const Seite& s) { return static_cast<std::uint16_t>(s.Stelle); };
    const std::size_t wechsel_vorher = wechsel_.size();
    Indizes_Ablegen(v.Zeile);
    if (wechsel_.size() > wechsel_vorher)
        e.Art |= Mit_Wechsel;
    switch (v.Art) {
    case Ereignisart::Vergleich:
        if (v.A.Art == Operandenart::Element)
            e.A = stelle(v.A);
        else
            Wert_Ablegen(v.A.Inhalt, v.Zeile);
        if (v.B.Art == Operandenart::Element)
            e.B = stelle(v.B);
        else
            Wert_Ablegen(v.B.Inhalt, v.Zeile);
        // Bei tells Variable from Andere by this flag and not by the site, so what the event
        // reported has to be kept here.
        if (v.A.Art == Operandenart::Variable)
            e.Art |= A_Ist_Elementwert;
        if (v.B.Art == Operandenart::Variable)
            e.Art |= B_Ist_Elementwert;
        break;
    case Ereignisart::Tausch:
        e.A = stelle(v.A);
        e.B = stelle(v.B);
        break;
    case Ereignisart::Merken:
        e.A = stelle(v.A);
        // The value about to be replaced can be found nowhere else once the state moves on;
        // Zurueck needs it to restore the variable.
        for (const Gehalten& g : laufend_.Gehaltene)
            if (g.Name == v.B.Name) {
                e.Art |= Ersetzt;
                Wert_Ablegen(g.Inhalt, v.Zeile);
            }
        break;
    case Ereignisart::Verschiebung:
        e.A = stelle(v.A);
        e.B = stelle(v.B);
        // Just the overwritten value is stored; the moved one is read from the source element on
        // replay.
        Wert_Ablegen(v.B.Inhalt, v.Zeile);
        break;
    case Ereignisart::Einfuegen:
    case Ereignisart::Zuweisung:
        e.B = stelle(v.B);
        // The value before goes first, the new one second. Anwenden and Zurueck depend on this
        // order.
        Wert_Ablegen(v.B.Inhalt, v.Zeile);
        Wert_Ablegen(v.A.Inhalt, v.Zeile);
        // Insertions and assignments can bring values the starting field did not have; exchanges
        // and shifts within the field merely move what is there.
        wertebereich_ = {std::min(wertebereich_.first, v.A.Inhalt), std::max(wertebereich_.second, v.A.Inhalt)};
        break;
    case Ereignisart::Teil:
        e.A = stelle(v.A);
        e.B = stelle(v.B);
        // Bounds are stored as unsigned positions, so -1 can stand for no part before this one,
        // and Zurueck tests for it.
        Wert_Ablegen(laufend_.Teil ? laufend_.Teil->first : -1, v.Zeile);
        Wert_Ablegen(laufend_.Teil ? laufend_.Teil->second : -1, v.Zeile);
        break;
    case Ereignisart::Schritt:
        break;
    }
    // The entry must be in its block before Anwenden runs, which fetches it by number.
    bloecke_.back()[static_cast<std::size_t>(platz)] = e;
    ++anzahl_;
    // The running state goes on exactly as a replay would, so that the
    // keyframes are what replaying gives.
    Anwenden(laufend_);
}

// Shades a range in the running state at once and notes the change under the number of the last
// event. A replay of that event therefore also brings the displays that followed it, up to the
// next event.
void Aufzeichnung::Zeigen(Anzeige art, Wert von, Wert bis)
{
    if (art == Anzeige::Teil)
        return;
    const Schattierung neu =
        art == Anzeige::Endgueltig ? Schattierung::Endgueltig : Schattierung::Untereinander_Sortiert;
    auto& schatten = laufend_.Schatten;
    // Before the first event the start itself is shaded; afterwards one
    // change for each run of positions shaded alike, so it can be undone.
    while (von <= bis) {
        // Stretches the run while the old shade stays the same. If 0 and 1 are unshaded and 2 to 4
        // are sorted among themselves, shading 0 to 4 as final gives two changes, 0 to 1 and 2 to
        // 4.
        Wert ende = von;
        const auto vorher = schatten[static_cast<std::size_t>(von)];
        while (ende < bis && schatten[static_cast<std::size_t>(ende + 1)] == vorher)
            ++ende;
        // Positions already in the new shade need no change. The number stored is that of the last
        // recorded event, hence anzahl_ - 1.
        if (vorher != neu && anzahl_ > 0)
            schatten_.push_back(
                {anzahl_ - 1, static_cast<std::uint16_t>(von), static_cast<std::uint16_t>(ende), neu, vorher});
        std::fill(schatten.begin() + von, schatten.begin() + ende + 1, neu);
        von = ende + 1;
    }
}

// A Laufzeitfehler closes the recording and is passed on; later calls then return true. An
// Abgebrochen is not caught here, so the recording stays unfinished.
bool Aufzeichnung::Weiter(std::int64_t anweisungen)
{
    if (fertig_)
        return true;
    bool fertig = false;
    try {
        fertig = lauf_->Weiter(anweisungen);
    } catch (const Laufzeitfehler& f) {
        fehler_ = f;
        Abschliessen();
        throw;
    }
    if (!fertig)
        return false;
    Abschliessen();
    return true;
}

void Aufzeichnung::Abschliessen()
{
    // Must be read before the run is dropped. It also holds assignments made after the last event,
    // which the state after that event does not count.
    gesamt_ = lauf_->Zaehlerstand();
    // Keyframes are taken before an event; without events the start is
    // taken here.
    if (schluessel_.empty())
        schluessel_.push_back(laufend_);
    lauf_.reset();
    // The keyframes are copies, so the running state can go; at least one keyframe exists from
    // here on.
    laufend_ = {};
    fertig_ = true;
}

// One slice of 2 to the 40th statements far exceeds the default limit of 1,000,000,000 in Grenzen,
// which applies here, so the run ends or fails before a slice is used up.
void Aufzeichnung::Ganz()
{
    while (!Weiter(std::int64_t{1} << 40)) {
    }
}

// Numbers count from 0: event 70,000 is place 4,464 of block 1. There is no range check, so the
// caller must keep below anzahl_.
const Aufzeichnung::Eintrag& Aufzeichnung::Eintrag_Bei(std::int64_t nummer) const
{
    return bloecke_[static_cast<std::size_t>(nummer / Blockgroesse)][static_cast<std::size_t>(nummer % Blockgroesse)];
}

std::uint32_t Aufzeichnung::Zuweisungen_Bei(std::int64_t nummer) const
{
    const Eintrag& e = Eintrag_Bei(nummer);
    if (e.Zuweisungen != Viele)
        return e.Zuweisungen;
    // Ereignis adds a pair whenever it writes Viele, so the search finds exactly this number.
    const auto gefunden = std::lower_bound(viele_zuweisungen_.begin(), viele_zuweisungen_.end(), nummer,
                                           [](const auto& p, std::int64_t n) { return p.first < n; });
    return static_cast<std::uint32_t>(gefunden->second);
}

Ereignisart Aufzeichnung::Art(std::int64_t nummer) const
{
    return Art_Von(Eintrag_Bei(nummer).Art);
}

std::int32_t Aufzeichnung::Zeile(std::int64_t nummer) const
{
    return programm_.Inhalt().Stellen[Eintrag_Bei(nummer).Stelle].Zeile;
}

// Answers from the entry and its site alone, without a state or a replay, and so gives positions
// and names but no values. For a Teil, A and B are its bounds although neither element flag is
// set.
Ereignisdaten Aufzeichnung::Daten(std::int64_t nummer) const
{
    const Eintrag& e = Eintrag_Bei(nummer);
    const Stelle& st = programm_.Inhalt().Stellen[e.Stelle];
    Ereignisdaten d;
    d.Art = Art_Von(e.Art);
    d.Zeile = st.Zeile;
    d.A = e.A;
    d.B = e.B;
    d.OrtA = st.OrtA;
    d.OrtB = st.OrtB;
    d.Vor_Tausch = st.Vor_Tausch;
    switch (d.Art) {
    case Ereignisart::Vergleich:
        d.A_Element = st.ArtA == Operandenart::Element;
        d.B_Element = st.ArtB == Operandenart::Element;
        break;
    case Ereignisart::Tausch:
    case Ereignisart::Verschiebung:
        d.A_Element = d.B_Element = true;
        break;
    case Ereignisart::Merken:
        d.A_Element = true;
        d.Variable = st.NameB;
        break;
    case Ereignisart::Einfuegen:
        d.B_Element = true;
        d.Variable = st.NameA;
        break;
    case Ereignisart::Zuweisung:
        d.B_Element = true;
        break;
    case Ereignisart::Teil:
        d.OrtA = d.OrtB = Bereich::Feld;
        break;
    case Ereignisart::Schritt:
        break;
    }
    return d;
}

namespace {

// Reads the record's values forward from the state's place.
struct Leser {
    const std::vector<std::int32_t>& werte;
    const std::vector<Wert>& grosse;
    Stand& s;

    // Moves the state's place in werte_ by one, and in grosse_ just at the mark, which keeps both
    // streams in step.
    Wert Naechster()
    {
        const std::int32_t w = werte[s.Werte++];
        return w == Gross ? grosse[s.Grosse++] : w;
    }
};

} // namespace

// Turns the state after n events into the state after n + 1. Values an event does not need for
// going forward must still be read past, or the next event would get the wrong ones.
void Aufzeichnung::Anwenden(Stand& s) const
{
    const std::int64_t nummer = s.Ereignisse;
    const Eintrag& e = Eintrag_Bei(nummer);
    const Stelle& st = programm_.Inhalt().Stellen[e.Stelle];
    Leser leser{werte_, grosse_, s};
    s.Zaehlerstand.Zuweisungen += Zuweisungen_Bei(nummer);
    switch (Art_Von(e.Art)) {
    case Ereignisart::Vergleich:
        ++s.Zaehlerstand.Vergleiche;
        for (int k = Werte_Von(e, st); k > 0; --k)
            leser.Naechster();
        break;
    case Ereignisart::Tausch:
        std::swap(Bereich_Von(s, st.OrtA)[e.A], Bereich_Von(s, st.OrtB)[e.B]);
        ++s.Zaehlerstand.Vertauschungen;
        break;
    case Ereignisart::Merken:
        if ((e.Art & Ersetzt) != 0)
            leser.Naechster();
        // The remembered value is not in the record: a Merken leaves the field unchanged, so the
        // element still holds it.
        Gehalten_Setzen(s, st.NameB, Bereich_Von(s, st.OrtA)[e.A]);
        break;
    case Ereignisart::Verschiebung:
        leser.Naechster();
        Bereich_Von(s, st.OrtB)[e.B] = Bereich_Von(s, st.OrtA)[e.A];
        // A shift counts as an exchange just between two different places of Feld, not when Hilf
        // is involved or an element is written onto itself. Zurueck must use the same condition.
        if (st.OrtA == Bereich::Feld && st.OrtB == Bereich::Feld && e.A != e.B)
            ++s.Zaehlerstand.Vertauschungen;
        break;
    case Ereignisart::Einfuegen:
    case Ereignisart::Zuweisung:
        // Skips the value before, which is there for going back; the next one read is the value
        // written.
        leser.Naechster();
        Bereich_Von(s, st.OrtB)[e.B] = leser.Naechster();
        // Once inserted, the variable no longer counts as holding a value, so a later Merken into
        // it has nothing to replace.
        if (Art_Von(e.Art) == Ereignisart::Einfuegen)
            std::erase_if(s.Gehaltene, [&](const Gehalten& g) { return g.Name == st.NameA; });
        break;
    case Ereignisart::Teil:
        leser.Naechster();
        leser.Naechster();
        s.Teil = std::pair<Wert, Wert>(e.A, e.B);
        break;
    case Ereignisart::Schritt:
        ++s.Schritt;
        ++s.Zaehlerstand.Schritte;
        break;
    }
    if ((e.Art & Mit_Wechsel) != 0)
        for (;;) {
            const std::uint16_t kopf = wechsel_[s.Wechsel];
            std::uint16_t& stelle = s.Indizes[Variable_Von(kopf)];
            if ((kopf & Kurz) != 0) {
                stelle = static_cast<std::uint16_t>(stelle + Schritt_Von(kopf));
                s.Wechsel += 1;
            } else {
                // A long change is head, before, after, head; going forward takes the third unit.
                stelle = wechsel_[s.Wechsel + 2];
                s.Wechsel += Lang;
            }
            if ((kopf & Letzter) != 0)
                break;
        }
    if (!schatten_.empty()) {
        // The changes are sorted by event number, and several may share one, so the search finds
        // the first and the loop applies them in the order made.
        auto wechsel = std::lower_bound(schatten_.begin(), schatten_.end(), nummer,
                                        [](const Schattenwechsel& w, std::int64_t n) { return w.Nach < n; });
        for (; wechsel != schatten_.end() && wechsel->Nach == nummer; ++wechsel)
            std::fill(s.Schatten.begin() + wechsel->Von, s.Schatten.begin() + wechsel->Bis + 1, wechsel->Art);
    }
    ++s.Ereignisse;
}

Stand Aufzeichnung::Stand_Nach(std::int64_t k) const
{
    assert(fertig_);
    k = std::clamp<std::int64_t>(k, 0, anzahl_);
    // For k = 20,000 this takes keyframe 2, at 16,384, and replays 3,616 events. If the record
    // ends at exactly 16,384 events there is no keyframe 2; the limit then picks keyframe 1 and
    // replays 8192.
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

// Undoes the last applied event by reading the side streams backwards from the state's places. At
// the start it does nothing.
void Aufzeichnung::Zurueck(Stand& s) const
{
    if (s.Ereignisse == 0)
        return;
    const std::int64_t nummer = s.Ereignisse - 1;
    auto wechsel = std::upper_bound(schatten_.begin(), schatten_.end(), nummer,
                                    [](std::int64_t n, const Schattenwechsel& w) { return n < w.Nach; });
    // Shadings of one event may overlap, so they are undone last to first.
    while (wechsel != schatten_.begin() && std::prev(wechsel)->Nach == nummer) {
        --wechsel;
        std::fill(s.Schatten.begin() + wechsel->Von, s.Schatten.begin() + wechsel->Bis + 1, wechsel->Vorher);
    }
    const Eintrag& e = Eintrag_Bei(nummer);
    const Stelle& st = programm_.Inhalt().Stellen[e.Stelle];
    // The event's values, read back from the state's place.
    const int anzahl = Werte_Von(e, st);
    Wert werte[2] = {0, 0};
    // The value written last is met first, so filling from the top gives werte[0] the first one
    // stored.
    for (int k = anzahl - 1; k >= 0; --k) {
        const std::int32_t w = werte_[--s.Werte];
        werte[k] = w == Gross ? grosse_[--s.Grosse] : w;
    }
    if ((e.Art & Mit_Wechsel) != 0)
        for (;;) {
            const std::uint16_t kopf = wechsel_[s.Wechsel - 1];
            std::uint16_t& stelle = s.Indizes[Variable_Von(kopf)];
            if ((kopf & Kurz) != 0) {
                stelle = static_cast<std::uint16_t>(stelle - Schritt_Von(kopf));
                s.Wechsel -= 1;
            } else {
                // Seen from behind the change, the position before stands three units back, after
                // the rear head and the position after.
                stelle = wechsel_[s.Wechsel - 3];
                s.Wechsel -= Lang;
            }
            if ((kopf & Erster) != 0)
                break;
        }
    s.Zaehlerstand.Zuweisungen -= Zuweisungen_Bei(nummer);
    switch (Art_Von(e.Art)) {
    case Ereignisart::Vergleich:
        --s.Zaehlerstand.Vergleiche;
        break;
    case Ereignisart::Tausch:
        std::swap(Bereich_Von(s, st.OrtA)[e.A], Bereich_Von(s, st.OrtB)[e.B]);
        --s.Zaehlerstand.Vertauschungen;
        break;
    case Ereignisart::Merken:
        if ((e.Art & Ersetzt) != 0)
            Gehalten_Setzen(s, st.NameB, werte[0]);
        else
            std::erase_if(s.Gehaltene, [&](const Gehalten& g) { return g.Name == st.NameB; });
        break;
    case Ereignisart::Verschiebung:
        Bereich_Von(s, st.OrtB)[e.B] = werte[0];
        if (st.OrtA == Bereich::Feld && st.OrtB == Bereich::Feld && e.A != e.B)
            --s.Zaehlerstand.Vertauschungen;
        break;
    case Ereignisart::Einfuegen:
    case Ereignisart::Zuweisung:
        Bereich_Von(s, st.OrtB)[e.B] = werte[0];
        // The inserted value is what the variable held, so it is given back to it.
        if (Art_Von(e.Art) == Ereignisart::Einfuegen)
            Gehalten_Setzen(s, st.NameA, werte[1]);
        break;
    case Ereignisart::Teil:
        if (werte[0] < 0)
            s.Teil.reset();
        else
            s.Teil = std::pair<Wert, Wert>(werte[0], werte[1]);
        break;
    case Ereignisart::Schritt:
        --s.Schritt;
        --s.Zaehlerstand.Schritte;
        break;
    }
    s.Ereignisse = nummer;
}

// Rebuilds the event just applied from the state after it, without changing that state. What the
// event overwrote comes from the record, the rest from the field.
Vorgang Aufzeichnung::Bei(const Stand& s) const
{
    assert(s.Ereignisse > 0);
    const std::int64_t nummer = s.Ereignisse - 1;
    const Eintrag& e = Eintrag_Bei(nummer);
    const Stelle& st = programm_.Inhalt().Stellen[e.Stelle];
    const int anzahl = Werte_Von(e, st);
    Wert werte[2] = {0, 0};
    // A copy, since the places in the given state must stay where they are.
    std::size_t grosse = s.Grosse;
    for (int k = anzahl - 1; k >= 0; --k) {
        const std::int32_t w = werte_[s.Werte - static_cast<std::size_t>(anzahl - k)];
        werte[k] = w == Gross ? grosse_[--grosse] : w;
    }
    Vorgang v;
    v.Art = Art_Von(e.Art);
    v.Zeile = st.Zeile;
    v.Stelle = e.Stelle;
    const auto element = [&](Bereich ort, std::uint16_t stelle) {
        return Seite{Operandenart::Element, ort, stelle, Bereich_Von(s, ort)[stelle], {}};
    };
    switch (v.Art) {
    case Ereignisart::Vergleich: {
        int k = 0;
        const auto seite = [&](Operandenart art, Bereich ort, std::uint16_t stelle, const std::string& name,
                               bool elementwert) {
            if (art == Operandenart::Element)
                return element(ort, stelle);
            Seite x;
            // Takes the stored values in turn, so side A has to be built before side B.
            x.Inhalt = werte[k++];
            x.Art = elementwert ? Operandenart::Variable : Operandenart::Andere;
            if (elementwert)
                x.Name = name;
            return x;
        };
        v.A = seite(st.ArtA, st.OrtA, e.A, st.NameA, (e.Art & A_Ist_Elementwert) != 0);
        v.B = seite(st.ArtB, st.OrtB, e.B, st.NameB, (e.Art & B_Ist_Elementwert) != 0);
        break;
    }
    case Ereignisart::Tausch:
        // The values before the exchange stand swapped in the field after it.
        v.A = element(st.OrtA, e.A);
        v.B = element(st.OrtB, e.B);
        std::swap(v.A.Inhalt, v.B.Inhalt);
        break;
    case Ereignisart::Merken:
        v.A = element(st.OrtA, e.A);
        v.B.Art = Operandenart::Variable;
        v.B.Name = st.NameB;
        v.B.Inhalt = v.A.Inhalt;
        break;
    case Ereignisart::Verschiebung:
        v.A = element(st.OrtA, e.A);
        v.B = element(st.OrtB, e.B);
        v.A.Inhalt = v.B.Inhalt;
        // The target already holds the moved value, so its value before comes from the record.
        v.B.Inhalt = werte[0];
        break;
    case Ereignisart::Einfuegen:
    case Ereignisart::Zuweisung:
        v.B = element(st.OrtB, e.B);
        v.A.Inhalt = v.B.Inhalt;
        v.B.Inhalt = werte[0];
        v.A.Art = v.Art == Ereignisart::Einfuegen ? Operandenart::Variable : Operandenart::Andere;
        if (v.Art == Ereignisart::Einfuegen)
            v.A.Name = st.NameA;
        break;
    case Ereignisart::Teil:
        v.A = element(Bereich::Feld, e.A);
        v.B = element(Bereich::Feld, e.B);
        break;
    case Ereignisart::Schritt:
        // Anwenden has already counted this step, so the state's number is the event's own.
        v.Schritt = s.Schritt;
        break;
    }
    return v;
}

std::string Aufzeichnung::Text(const Stand& s) const
{
    if (s.Ereignisse == 0)
        return {};
    return ablauf::Text(Bei(s), Schritte());
}

// Gives a count of events for Stand_Nach, with the Schritt as the last one applied: if it is event
// 8, the answer is 9. With no further Schritt it gives the end.
std::int64_t Aufzeichnung::Naechster_Schritt(const Stand& s) const
{
    for (std::int64_t n = s.Ereignisse; n < anzahl_; ++n)
        if (Art(n) == Ereignisart::Schritt)
            return n + 1;
    return anzahl_;
}

std::int64_t Aufzeichnung::Voriger_Schritt(const Stand& s) const
{
    // Starts one before the event last applied; if that one is a Schritt, it would otherwise be
    // found again and the viewer would not move. With fewer than two events applied the answer is
    // the start.
    for (std::int64_t n = s.Ereignisse - 2; n >= 0; --n)
        if (Art(n) == Ereignisart::Schritt)
            return n + 1;
    return 0;
}

std::size_t Aufzeichnung::Bytes() const
{
    // Counts reserved capacity rather than use, and blocks at full size even if the last is partly
    // filled.
    std::size_t bytes = sizeof(*this) + bloecke_.capacity() * sizeof(bloecke_[0])
        + bloecke_.size() * static_cast<std::size_t>(Blockgroesse) * sizeof(Eintrag)
        + werte_.capacity() * sizeof(std::int32_t) + grosse_.capacity() * sizeof(Wert)
        + viele_zuweisungen_.capacity() * sizeof(viele_zuweisungen_[0]) + schatten_.capacity() * sizeof(Schattenwechsel)
        + wechsel_.capacity() * sizeof(std::uint16_t) + schluessel_.capacity() * sizeof(Stand);
    for (const Stand& s : schluessel_)
        bytes += s.Feld.capacity() * sizeof(Wert) + s.Hilf.capacity() * sizeof(Wert)
            + s.Schatten.capacity() * sizeof(Schattierung) + s.Indizes.capacity() * sizeof(std::uint16_t)
            + s.Gehaltene.capacity() * sizeof(Gehalten);
    return bytes;
}

} // namespace ablauf
