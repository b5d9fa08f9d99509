/*
 * Translates a text of the notation into a list of instructions in one pass over its lines. The
 * constructor of the translator cuts the text into lines and tokens; its result method then
 * descends through blocks, lines and statements, which emit instructions while they are read.
 * Expressions go through an operator stack, and conditions become jumps whose targets are chained
 * in lists until the target is known. Calls are resolved after the last line, so a procedure may
 * be called above its definition. Most errors are thrown where they are found; a few are collected
 * and the earliest of them is thrown at the end. A translator serves one text, since its code is
 * moved out with the result.
 */
#include "ablauf/ablauf.h"
#include "ablauf/code.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace ablauf {

// The base class is initialised before the members, so the full message is built while meldung is
// still whole; only afterwards is it moved into meldung_.
Textfehler::Textfehler(std::int32_t zeile, std::int32_t spalte, std::string meldung)
    : std::runtime_error("Zeile " + std::to_string(zeile) + ", Spalte " + std::to_string(spalte) + ": " + meldung)
    , zeile_(zeile)
    , spalte_(spalte)
    , meldung_(std::move(meldung))
{
}

// The span looks into the Code's own strings, so it must not outlive that Code. Blank lines and
// comment lines are included, which keeps line k at index k − 1.
std::span<const std::string> Programm::Zeilen() const
{
    return code_->Zeilen;
}

namespace {

// Deeper nesting than this is refused: blocks, parentheses, unary minus and
// "nicht" each add one.
constexpr int Hoechste_Tiefe = 1000;

// Kinds of token. The reserved words share the kind Wort and are told apart by W; two spellings of
// one sign, such as "≤" and "<=", give the same kind.
enum class T : std::uint8_t {
    Name,
    Zahl,
    Wort,
    Zuweisung,
    Doppelpunkt,
    Semikolon,
    Komma,
    Klammer_Auf,
    Klammer_Zu,
    Eckig_Auf,
    Eckig_Zu,
    Plus,
    Minus,
    Mal,
    Gleich,
    Ungleich,
    Kleiner,
    Kleiner_Gleich,
    Groesser,
    Groesser_Gleich,
};

// The reserved words. Keins stands in tokens of every other kind, so a test for a word has to look
// at the kind as well.
enum class W : std::uint8_t {
    Keins,
    Fuer,
    Von,
    Bis,
    Abwaerts,
    Wenn,
    Sonst,
    Solange,
    Wiederhole,
    Und,
    Oder,
    Nicht,
    Tausche,
    Mit,
    Melde,
    Zeige,
    Endgueltig,
    Sortiert,
    Fertig,
    Div,
    Mod,
    Wahr,
    Falsch,
};

// The spelling is compared byte by byte with the UTF-8 text of a token, case included. A word
// listed here can no longer be the name of a variable or procedure.
constexpr std::pair<std::string_view, W> Woerter[] = {
    {"für", W::Fuer},          {"von", W::Von},       {"bis", W::Bis},         {"abwärts", W::Abwaerts},
    {"wenn", W::Wenn},         {"sonst", W::Sonst},   {"solange", W::Solange}, {"wiederhole", W::Wiederhole},
    {"und", W::Und},           {"oder", W::Oder},     {"nicht", W::Nicht},     {"tausche", W::Tausche},
    {"mit", W::Mit},           {"melde", W::Melde},   {"zeige", W::Zeige},     {"endgültig", W::Endgueltig},
    {"sortiert", W::Sortiert}, {"fertig", W::Fertig}, {"div", W::Div},         {"mod", W::Mod},
    {"wahr", W::Wahr},         {"falsch", W::Falsch},
};

// One token with its place in the line. Text is filled for names, words and numbers and stays
// empty for signs; Zahl counts only with the kind Zahl.
struct Token {
    T Art;
    W Wort = W::Keins;
    // First and last column of the token.
    std::int32_t Spalte;
    std::int32_t Ende;
    std::string Text;
    Wert Zahl = 0;
};

// A line cut into tokens. Lines without tokens are not kept by Lesen, so later steps may read
// Teile[0] without a test.
struct Quellzeile {
    std::int32_t Nummer;
    // Columns before the first token.
    std::int32_t Einrueckung;
    std::vector<Token> Teile;
};

// Letters are those of ASCII plus the German umlauts and ß. Another letter, such as é, is refused
// by Zerlegen as an unexpected character.
bool Ist_Buchstabe(char32_t c)
{
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || c == U'ä' || c == U'ö' || c == U'ü' || c == U'Ä'
        || c == U'Ö' || c == U'Ü' || c == U'ß';
}

bool Ist_Ziffer(char32_t c)
{
    return c >= U'0' && c <= U'9';
}

// The reverse of Dekodieren for one code point. For ü, 0xFC: the upper bits 0xFC >> 6 = 3 give
// 0xC3, the lower six 0x3C give 0xBC, so the bytes are C3 BC. Values above 0x10FFFF must not
// arrive here; Dekodieren lets none through.
std::string Als_Utf8(char32_t c)
{
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xc0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xe0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        s += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        s += static_cast<char>(0xf0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        s += static_cast<char>(0x80 | (c & 0x3f));
    }
    return s;
}

// Decodes one line into code points; a byte sequence that is no UTF-8 is a
// text error at its column.
std::u32string Dekodieren(std::string_view zeile, std::int32_t nummer)
{
    std::u32string aus;
    aus.reserve(zeile.size());
    std::size_t i = 0;
    while (i < zeile.size()) {
        const auto b = static_cast<unsigned char>(zeile[i]);
        char32_t c = 0;
        // Stays 0 for a byte that cannot begin a sequence, for instance a continuation byte; gut
        // is then false from the start.
        std::size_t laenge = 0;
        if (b < 0x80) {
            c = b;
            laenge = 1;
        } else if ((b & 0xe0) == 0xc0) {
            c = b & 0x1f;
            laenge = 2;
        } else if ((b & 0xf0) == 0xe0) {
            c = b & 0x0f;
            laenge = 3;
        } else if ((b & 0xf8) == 0xf0) {
            c = b & 0x07;
            laenge = 4;
        }
        // The length is tested before the following bytes are read, so a sequence cut off by the
        // end of the line is refused without reading past it.
        bool gut = laenge > 0 && i + laenge <= zeile.size();
        for (std::size_t k = 1; gut && k < laenge; ++k) {
            const auto f = static_cast<unsigned char>(zeile[i + k]);
            gut = (f & 0xc0) == 0x80;
            c = (c << 6) | (f & 0x3f);
        }
        // The smallest value that a sequence of each length may carry. The bytes C0 80 decode to 0
        // with length 2, which is below 0x80 and so refused: each character has one spelling only.
        // The range from 0xD800 to 0xDFFF belongs to UTF-16 surrogates and is no character.
        constexpr char32_t Kleinste[] = {0, 0, 0x80, 0x800, 0x10000};
        if (!gut || c < Kleinste[laenge] || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff))
            throw Textfehler(nummer, static_cast<std::int32_t>(aus.size()) + 1,
                             "Der Text ist hier kein gültiges UTF-8.");
        aus += c;
        i += laenge;
    }
    return aus;
}

// Walks the line once; each branch either takes characters and continues or falls through to the
// error at the bottom. Blank and comment lines come back without tokens. Where a sign can be
// longer, the longer form wins: ":=" is one token, not ":" and "=".
Quellzeile Zerlegen(std::string_view roh, std::int32_t nummer)
{
    const std::u32string z = Dekodieren(roh, nummer);
    Quellzeile q{nummer, 0, {}};
    std::int32_t spalte = 1;
    std::size_t i = 0;
    // Position and column advance together, and they differ once a tab has passed: a tab is worth
    // four columns wherever it stands. A line of one tab and "x" has x in column 5 and an
    // indentation of 4.
    const auto weiter = [&] {
        spalte += z[i] == U'\t' ? 4 : 1;
        ++i;
    };
    // The token is built before the advance, because spalte must still be its first column. A ":="
    // at column 3 covers columns 3 to 4.
    const auto symbol = [&](T art, std::size_t laenge) {
        Token t{art, W::Keins, spalte, spalte + static_cast<std::int32_t>(laenge) - 1, {}, 0};
        for (std::size_t k = 0; k < laenge; ++k)
            weiter();
        q.Teile.push_back(std::move(t));
    };
    bool einrueckung = true;
    while (i < z.size()) {
        const char32_t c = z[i];
        const char32_t danach = i + 1 < z.size() ? z[i + 1] : 0;
        if (c == U' ' || c == U'\t') {
            weiter();
            continue;
        }
        // The first character that is no blank fixes the indentation, also when it only opens a
        // comment; such a line has no tokens and drops out later.
        if (einrueckung) {
            q.Einrueckung = spalte - 1;
            einrueckung = false;
        }
        // A comment runs to the end of the line. A single "/" is no sign of the notation and ends
        // in the error below; division is written "div".
        if (c == U'#' || (c == U'/' && danach == U'/'))
            break;
        if (Ist_Buchstabe(c)) {
            Token t{T::Name, W::Keins, spalte, spalte, {}, 0};
            while (i < z.size() && (Ist_Buchstabe(z[i]) || Ist_Ziffer(z[i]) || z[i] == U'_')) {
                t.Text += Als_Utf8(z[i]);
                t.Ende = spalte;
                weiter();
            }
            // Looked up only when the name is complete, so "bisher" is a name although it begins
            // with "bis".
            for (const auto& [wort, art] : Woerter)
                if (t.Text == wort) {
                    t.Art = T::Wort;
                    t.Wort = art;
                }
            q.Teile.push_back(std::move(t));
            continue;
        }
        // A sign is not part of the number: "-5" is a minus and a 5. The digits alone therefore
        // have to fit, and 9223372036854775808 is refused even behind a minus.
        if (Ist_Ziffer(c)) {
            Token t{T::Zahl, W::Keins, spalte, spalte, {}, 0};
            while (i < z.size() && Ist_Ziffer(z[i])) {
                t.Text += static_cast<char>(z[i]);
                t.Ende = spalte;
                weiter();
            }
            const auto [ende, fehler] = std::from_chars(t.Text.data(), t.Text.data() + t.Text.size(), t.Zahl);
            if (fehler != std::errc{} || ende != t.Text.data() + t.Text.size())
                throw Textfehler(nummer, t.Spalte, "Die Zahl " + t.Text + " passt nicht in 64 Bit.");
            q.Teile.push_back(std::move(t));
            continue;
        }
        switch (c) {
        case U':':
            symbol(danach == U'=' ? T::Zuweisung : T::Doppelpunkt, danach == U'=' ? 2 : 1);
            continue;
        case U';':
            symbol(T::Semikolon, 1);
            continue;
        case U',':
            symbol(T::Komma, 1);
            continue;
        case U'(':
            symbol(T::Klammer_Auf, 1);
            continue;
        case U')':
            symbol(T::Klammer_Zu, 1);
            continue;
        case U'[':
            symbol(T::Eckig_Auf, 1);
            continue;
        case U']':
            symbol(T::Eckig_Zu, 1);
            continue;
        case U'+':
            symbol(T::Plus, 1);
            continue;
        // The hyphen and the true minus sign mean the same, so that texts may be typed on a
        // keyboard or set properly.
        case U'-':
        case U'−':
            symbol(T::Minus, 1);
            continue;
        case U'*':
        case U'·':
            symbol(T::Mal, 1);
            continue;
        case U'=':
            symbol(T::Gleich, 1);
            continue;
        case U'≠':
            symbol(T::Ungleich, 1);
            continue;
        case U'≤':
            symbol(T::Kleiner_Gleich, 1);
            continue;
        case U'≥':
            symbol(T::Groesser_Gleich, 1);
            continue;
        case U'!':
            if (danach == U'=') {
                symbol(T::Ungleich, 2);
                continue;
            }
            // A "!" without "=" has no meaning of its own and leaves the switch for the error.
            break;
        case U'<':
            if (danach == U'>')
                symbol(T::Ungleich, 2);
            else if (danach == U'=')
                symbol(T::Kleiner_Gleich, 2);
            else
                symbol(T::Kleiner, 1);
            continue;
        case U'>':
            if (danach == U'=')
                symbol(T::Groesser_Gleich, 2);
            else
                symbol(T::Groesser, 1);
            continue;
        default:
            break;
        }
        const std::string zeichen =
            c < 0x20 || c == 0x7f ? "U+" + std::to_string(static_cast<std::uint32_t>(c)) : Als_Utf8(c);
        throw Textfehler(nummer, spalte, "Unerwartetes Zeichen „" + zeichen + "“.");
    }
    return q;
}

std::string Woertlich(const Token& t)
{
    return "„" + t.Text + "“";
}

// A list of jump targets still to be set: each entry is an instruction's C
// (even) or D (odd) field, and the fields themselves link the list.
struct Liste {
    // An entry is pc * 2 for field C or pc * 2 + 1 for field D, so 15 is field D of instruction 7.
    // Keeping both ends lets two lists be joined without a walk.
    std::uint32_t Kopf = Kein;
    std::uint32_t Schwanz = Kein;
    bool Leer() const { return Kopf == Kein; }
};

// What is known of a part of an expression. A value or variable has a slot. An element has its
// index but no slot until it must be read, so that an instruction can take it in place. A
// condition has no slot at all, only the two lists of jumps leaving it when it holds and when it
// fails.
struct Operand {
    enum class K : std::uint8_t { Wert, Variable, Element, Bedingung } Art = K::Wert;
    // The value's slot; for an element Kein until it is read.
    std::uint32_t Slot = Kein;
    // Ort, Index and Versatz describe an element: the array, the slot of the index, and a number
    // added to it.
    Bereich Ort = Bereich::Feld;
    std::uint32_t Index = Kein;
    std::int32_t Versatz = 0;
    // Kept for the Stelle of a comparison or assignment; numbers and computed values have none.
    std::string Name;
    // The lowest temporary this operand holds, Kein where none.
    std::uint32_t Tiefste = Kein;
    // Set for numbers and for what is folded from them. "n" and "High" are not constant in this
    // sense, since their values are not known while translating.
    bool Konstant = false;
    Wert Konstante = 0;
    Liste Wahr;
    Liste Falsch;
    std::int32_t Spalte = 0;
    std::int32_t Ende = 0;
};

// The order matters: Anwenden subtracts Gleich or Plus from a value to index its tables, so the
// comparisons and the five calculations must each stay together and in this order.
enum class Opk : std::uint8_t {
    Klammer,
    Index,
    Neg,
    Nicht,
    Plus,
    Minus,
    Mal,
    Div,
    Mod,
    Gleich,
    Ungleich,
    Kleiner,
    Kleiner_Gleich,
    Groesser,
    Groesser_Gleich,
    Und,
    Oder,
};

// How tightly an operator binds; the higher rank is applied first. "nicht" lies below the
// comparisons, so "nicht a < b" denies the comparison, and the unary minus lies above Mal, so "-a
// * b" is (-a) * b. Open brackets get 0, but herab stops at them before asking.
int Rang(Opk k)
{
    switch (k) {
    case Opk::Oder:
        return 1;
    case Opk::Und:
        return 2;
    case Opk::Nicht:
        return 3;
    case Opk::Gleich:
    case Opk::Ungleich:
    case Opk::Kleiner:
    case Opk::Kleiner_Gleich:
    case Opk::Groesser:
    case Opk::Groesser_Gleich:
        return 4;
    case Opk::Plus:
    case Opk::Minus:
        return 5;
    case Opk::Mal:
    case Opk::Div:
    case Opk::Mod:
        return 6;
    case Opk::Neg:
        return 7;
    case Opk::Klammer:
    case Opk::Index:
        break;
    }
    return 0;
}

bool Ist_Vergleich(Opk k)
{
    return Rang(k) == 4;
}

// The tokens that join two operands: the signs, and four of the words.
struct Binaerzeichen {
    T Art;
    W Wort;
    Opk Op;
};

// Minus here is the one between two operands; Ausdruck takes a minus where an operand is due as a
// negation, before this table is asked.
constexpr Binaerzeichen Binaerzeichen_[] = {
    {T::Plus, W::Keins, Opk::Plus},
    {T::Minus, W::Keins, Opk::Minus},
    {T::Mal, W::Keins, Opk::Mal},
    {T::Gleich, W::Keins, Opk::Gleich},
    {T::Ungleich, W::Keins, Opk::Ungleich},
    {T::Kleiner, W::Keins, Opk::Kleiner},
    {T::Kleiner_Gleich, W::Keins, Opk::Kleiner_Gleich},
    {T::Groesser, W::Keins, Opk::Groesser},
    {T::Groesser_Gleich, W::Keins, Opk::Groesser_Gleich},
    {T::Wort, W::Div, Opk::Div},
    {T::Wort, W::Mod, Opk::Mod},
    {T::Wort, W::Und, Opk::Und},
    {T::Wort, W::Oder, Opk::Oder},
};

// Without a match the token cannot join operands: it closes a bracket or ends the expression.
std::optional<Opk> Binaer(const Token& t)
{
    for (const Binaerzeichen& z : Binaerzeichen_)
        if (z.Art == t.Art && (t.Art != T::Wort || z.Wort == t.Wort))
            return z.Op;
    return std::nullopt;
}

// An operator or open bracket waiting on the stack of Ausdruck. Ort matters only for an Index and
// says which array the brackets belong to.
struct Opeintrag {
    Opk Art;
    std::int32_t Spalte;
    std::int32_t Ende;
    Bereich Ort = Bereich::Feld;
    // Where a Klammer or Index began, for its operand's columns.
    std::int32_t Beginn = 0;
};

// A call already emitted whose procedure is not looked up yet. Befehl is the instruction whose
// field A Aufrufe_Aufloesen fills in; the rest serves the check and its message.
struct Aufrufstelle {
    std::uint32_t Befehl;
    std::string Name;
    std::uint32_t Argumente;
    std::int32_t Zeile;
    std::int32_t Spalte;
};

// An error that does not stop the translation. Ergebnis throws the first of them by position, but
// a syntax error met anywhere in the text is thrown before that.
struct Spaeterer_Fehler {
    std::int32_t Zeile;
    std::int32_t Spalte;
    std::string Meldung;
};

// The procedure being translated: where its names live and which slots of
// its frame are in use.
struct Kontext {
    // Index into code_.Prozeduren; 0 is the code outside the procedures.
    std::uint32_t Prozedur = 0;
    bool Oben = true;
    // Names and slots of the parameters and locals; stays empty at the top level, where names are
    // global.
    std::unordered_map<std::string, std::uint32_t> Lokal;
    // The next free slot. Slots are taken and given back like a stack, and Hoechster keeps the
    // highest level ever reached, which becomes the size of the frame.
    std::uint32_t Naechster = 0;
    std::uint32_t Hoechster = 0;
    // Parameters and locals, the slots below the loop bounds and temporaries.
    std::uint32_t Benannte = 0;
};

// Calculates with two numbers while translating. An overflow or a division by zero gives nullopt,
// and Anwenden then emits the ordinary instruction, so such an expression is not refused here. The
// result has to agree with that instruction, or numbers and variables would calculate differently.
std::optional<Wert> Falten(Opk k, Wert a, Wert b)
{
    Wert r = 0;
    switch (k) {
    case Opk::Plus:
        if (__builtin_add_overflow(a, b, &r))
            return std::nullopt;
        return r;
    case Opk::Minus:
        if (__builtin_sub_overflow(a, b, &r))
            return std::nullopt;
        return r;
    case Opk::Mal:
        if (__builtin_mul_overflow(a, b, &r))
            return std::nullopt;
        return r;
    case Opk::Div:
    case Opk::Mod: {
        // The smallest value divided by −1 does not fit either, and in C++ both cases are
        // undefined, so they must be sorted out before the division.
        if (b == 0 || (a == std::numeric_limits<Wert>::min() && b == -1))
            return std::nullopt;
        Wert q = a / b;
        Wert m = a % b;
        // C++ rounds towards zero; this turns it into rounding down, with the remainder taking the
        // sign of the divisor. −7 div 2 starts as −3 remainder −1 and becomes −4 remainder 1; 7
        // mod −2 becomes −1.
        if (m != 0 && ((m < 0) != (b < 0))) {
            --q;
            m += b;
        }
        return k == Opk::Div ? q : m;
    }
    default:
        break;
    }
    return std::nullopt;
}

// Holds the whole state of one translation. The reading methods take a token position p and move
// it past what they have read; the block methods do the same with the line index i.
class Uebersetzer final {
public:
    // Cuts up the whole text at once, so an invalid character in the last line is reported before
    // a missing colon in the first. The text is not used after the constructor.
    explicit Uebersetzer(std::string_view text) { Lesen(text); }

    // To be called once, as it moves the code out. A text without statements gives a program that
    // consists of the closing Ende alone.
    std::shared_ptr<Code> Ergebnis()
    {
        // Must come before the first statement: "n" and "High" need the first two places among the
        // globals, and the entry for procedure 0 must exist before an index variable is recorded
        // for it.
        Globalen_Anlegen();
        code_.Prozeduren.push_back({"", 0, 0, 0, {}, {}});
        std::size_t i = 0;
        if (!zeilen_.empty()) {
            // The first line sets the outermost indentation, which need not be 0; the following
            // top-level lines have to match it.
            einrueckungen_.push_back(zeilen_[0].Einrueckung);
            Block(i, zeilen_[0].Einrueckung, 0);
        }
        if (i < zeilen_.size())
            throw Textfehler(zeilen_[i].Nummer, zeilen_[i].Einrueckung + 1,
                             "Die Einrückung passt zu keinem umgebenden Block.");
        // Jumps out of a last "wenn" or loop are set to the position behind the code emitted so
        // far. This instruction gives that position something to run.
        Ausgeben({Op::Ende, 0, 0, 0, letzte_zeile_});
        // Only now is the high-water mark of the top level final.
        code_.Prozeduren[0].Rahmen = kontext_.Hoechster;
        Aufrufe_Aufloesen();
        if (!spaetere_.empty()) {
            // Calls are checked after all lines, so the collected errors are not in the order of
            // the text; line and then column decide which one is reported.
            const auto erster = std::min_element(spaetere_.begin(), spaetere_.end(), [](const auto& a, const auto& b) {
                return std::pair(a.Zeile, a.Spalte) < std::pair(b.Zeile, b.Spalte);
            });
            throw Textfehler(erster->Zeile, erster->Spalte, erster->Meldung);
        }
        return std::make_shared<Code>(std::move(code_));
    }

private:
    // Fills code_.Zeilen with every line and zeilen_ with those that have tokens. From here on
    // zeilen_ must not change, because zeile_ and several references point into it.
    void Lesen(std::string_view text)
    {
        // A byte order mark would otherwise be an unexpected character in column 1.
        if (text.starts_with("\xEF\xBB\xBF"))
            text.remove_prefix(3);
        std::int32_t nummer = 0;
        // The test for 0 gives an empty text one empty line. A line end at the very end opens no
        // further line: "a" and "a" with a line end both count one.
        while (!text.empty() || nummer == 0) {
            ++nummer;
            const std::size_t ende = text.find('\n');
            std::string_view roh = text.substr(0, ende);
            text = ende == std::string_view::npos ? std::string_view{} : text.substr(ende + 1);
            if (roh.ends_with('\r'))
                roh.remove_suffix(1);
            code_.Zeilen.emplace_back(roh);
            Quellzeile q = Zerlegen(roh, nummer);
            if (!q.Teile.empty())
                zeilen_.push_back(std::move(q));
            if (ende == std::string_view::npos)
                break;
        }
        letzte_zeile_ = nummer;
    }

    void Globalen_Anlegen()
    {
        // The values are placeholders. The places are what counts: "n" is first and "High" second,
        // as Slot_n and Slot_High expect them, and both are marked as fixed.
        code_.Globale_Werte = {0, 0};
        code_.Globale_Fest = {true, true};
        code_.Globale_Namen = {"n", "High"};
    }

    // ---- slots

    std::uint32_t Global_Anlegen(std::string name, bool fest, Wert wert)
    {
        // The three lists run in parallel, so each needs its entry on every call. The returned
        // number carries the bit Global, which keeps it apart from a slot in a frame: the third
        // entry is Global | 2.
        code_.Globale_Werte.push_back(wert);
        code_.Globale_Fest.push_back(fest);
        code_.Globale_Namen.push_back(std::move(name));
        return Global | static_cast<std::uint32_t>(code_.Globale_Werte.size() - 1);
    }

    // Equal numbers share one slot. The slot is global, so it serves in every procedure, and the
    // reverse map lets Index_Falten recognise a constant by its slot.
    std::uint32_t Konstante(Wert wert)
    {
        const auto [platz, neu] = konstanten_.try_emplace(wert, 0);
        if (neu) {
            platz->second = Global_Anlegen(Zahl(wert), true, wert);
            konstante_slots_.emplace(platz->second, wert);
        }
        return platz->second;
    }

    // A name is created at its first mention, with the value 0, even if it is only read. There is
    // hence no error for an unknown variable.
    std::uint32_t Globale_Variable(const std::string& name)
    {
        if (name == "n")
            return Slot_n;
        if (name == "High")
            return Slot_High;
        const auto [platz, neu] = globale_.try_emplace(name, 0);
        if (neu)
            platz->second = Global_Anlegen(name, false, 0);
        return platz->second;
    }

    // In a procedure its own names come first and hide a global of the same name. What Definition
    // has not recorded as a parameter or local is global.
    std::uint32_t Variable(const std::string& name)
    {
        if (!kontext_.Oben) {
            if (const auto gefunden = kontext_.Lokal.find(name); gefunden != kontext_.Lokal.end())
                return gefunden->second;
        }
        return Globale_Variable(name);
    }

    // Records a slot once for the current procedure. The callers pass loop variables and the
    // variables found inside the brackets of an element in an expression.
    void Index_Vormerken(std::uint32_t slot)
    {
        auto& slots = code_.Prozeduren[kontext_.Prozedur].Indexslots;
        if (std::find(slots.begin(), slots.end(), slot) == slots.end())
            slots.push_back(slot);
    }

    // Takes the next slot and raises the high-water mark, so that the frame is large enough for
    // the deepest expression.
    std::uint32_t Belegen()
    {
        const std::uint32_t slot = kontext_.Naechster++;
        kontext_.Hoechster = std::max(kontext_.Hoechster, kontext_.Naechster);
        return slot;
    }

    // Gives back everything from the operand's lowest temporary upwards. Because of the minimum,
    // two operands can be released in either order. Variables and constants hold no temporary and
    // change nothing.
    void Freigeben(const Operand& o)
    {
        if (o.Tiefste != Kein)
            kontext_.Naechster = std::min(kontext_.Naechster, o.Tiefste);
    }

    // ---- code

    std::uint32_t Pc() const { return static_cast<std::uint32_t>(code_.Befehle.size()); }

    std::uint32_t Ausgeben(Befehl b)
    {
        code_.Befehle.push_back(b);
        return Pc() - 1;
    }

    std::uint32_t Stelle_Anlegen(Stelle s)
    {
        code_.Stellen.push_back(std::move(s));
        return static_cast<std::uint32_t>(code_.Stellen.size() - 1);
    }

    // Leads from a list entry to the field it stands for. The reference lasts only until the next
    // instruction is emitted, since the vector may then move.
    std::uint32_t& Ziel(std::uint32_t verweis)
    {
        Befehl& b = code_.Befehle[verweis / 2];
        return verweis % 2 == 0 ? b.C : b.D;
    }

    // Hangs b behind a by writing b's head into a's last field. With a = {9, 9} and b = {11, 11},
    // field D of instruction 4 becomes 11 and the result is {9, 11}. Both lists must still be
    // unset and have no entry in common.
    Liste Verbinden(Liste a, Liste b)
    {
        if (a.Leer())
            return b;
        if (b.Leer())
            return a;
        Ziel(a.Schwanz) = b.Kopf;
        return {a.Kopf, b.Schwanz};
    }

    // Walks the list and gives each jump its target. The link has to be read first, since the
    // target overwrites it; for the same reason a list is spent afterwards and must not be set or
    // joined again.
    void Setzen(Liste l, std::uint32_t ziel)
    {
        for (std::uint32_t v = l.Kopf; v != Kein;) {
            const std::uint32_t naechster = Ziel(v);
            Ziel(v) = ziel;
            v = naechster;
        }
    }

    // ---- expressions

    [[noreturn]] void Fehler(std::int32_t spalte, std::string meldung) const
    {
        // Takes the line number from zeile_, so that pointer has to stand on the line being read
        // before anything here can fail.
        throw Textfehler(zeile_->Nummer, spalte, std::move(meldung));
    }

    const Token* Bei(std::size_t p) const { return p < zeile_->Teile.size() ? &zeile_->Teile[p] : nullptr; }

    // Behind the last token this is the column just after it, the place where something missing
    // ought to stand.
    std::int32_t Spalte_Bei(std::size_t p) const
    {
        if (const Token* t = Bei(p))
            return t->Spalte;
        return zeile_->Teile.empty() ? 1 : zeile_->Teile.back().Ende + 1;
    }

    bool Ist(std::size_t p, T art) const { return Bei(p) && Bei(p)->Art == art; }
    bool Ist(std::size_t p, W wort) const { return Bei(p) && Bei(p)->Art == T::Wort && Bei(p)->Wort == wort; }
    bool Ist_Name(std::size_t p, std::string_view name) const
    {
        return Bei(p) && Bei(p)->Art == T::Name && Bei(p)->Text == name;
    }

    // Steps past a required sign; zeichen is only its spelling for the message.
    void Erwarten(std::size_t& p, T art, std::string_view zeichen)
    {
        if (!Ist(p, art))
            Fehler(Spalte_Bei(p), "Hier fehlt „" + std::string(zeichen) + "“.");
        ++p;
    }

    // Reads an element into a temporary, where it is not read yet.
    void Lesen_Element(Operand& o, std::int32_t zeile)
    {
        // An element whose slot is set is already read and must not be read twice. Waiting this
        // long is possible because no expression changes a variable or an element, so a later read
        // finds the same value.
        if (o.Art != Operand::K::Element || o.Slot != Kein)
            return;
        o.Slot = Belegen();
        // If the index holds a temporary, that one lies lower and stays the mark, so releasing the
        // operand frees index and value together.
        if (o.Tiefste == Kein)
            o.Tiefste = o.Slot;
        Befehl b{Op::Lesen, static_cast<std::uint8_t>(o.Ort == Bereich::Hilf ? B_In_Hilf : 0), 0, 0, zeile};
        b.A = o.Slot;
        b.B = o.Index;
        b.Versatz_B = o.Versatz;
        Ausgeben(b);
    }

    void Wert_Verlangen(const Operand& o, std::int32_t spalte) const
    {
        if (o.Art == Operand::K::Bedingung)
            Fehler(spalte, "Hier wird ein Wert erwartet, keine Bedingung.");
    }

    void Bedingung_Verlangen(const Operand& o, std::int32_t spalte) const
    {
        if (o.Art != Operand::K::Bedingung)
            Fehler(spalte, "Hier wird eine Bedingung erwartet.");
    }

    // Applies one operator to the topmost operands and leaves the result in their place. The code
    // of the operands is already emitted, so the new instruction belongs directly behind it.
    void Anwenden(std::vector<Operand>& werte, const Opeintrag& op)
    {
        const std::int32_t zeile = zeile_->Nummer;
        if (op.Art == Opk::Neg || op.Art == Opk::Nicht) {
            Operand& o = werte.back();
            o.Spalte = op.Spalte;
            if (op.Art == Opk::Nicht) {
                Bedingung_Verlangen(o, o.Spalte);
                // "nicht" needs no instruction: the jumps taken when the condition holds become
                // those taken when it fails, and the reverse.
                std::swap(o.Wahr, o.Falsch);
                return;
            }
            Wert_Verlangen(o, op.Spalte);
            // A negated number becomes another constant without an instruction. The smallest value
            // is left out because its negation does not fit.
            if (o.Konstant && o.Konstante != std::numeric_limits<Wert>::min()) {
                o.Konstante = -o.Konstante;
                o.Slot = Konstante(o.Konstante);
                o.Art = Operand::K::Wert;
                return;
            }
            Lesen_Element(o, zeile);
            // Released after the operand is read and before the result's slot is taken, so the
            // result may reuse the operand's slot.
            Freigeben(o);
            Operand r;
            r.Slot = Belegen();
            r.Tiefste = r.Slot;
            r.Spalte = o.Spalte;
            r.Ende = o.Ende;
            Befehl b{Op::Neg, 0, 0, 0, zeile};
            b.A = r.Slot;
            b.B = o.Slot;
            Ausgeben(b);
            o = std::move(r);
            return;
        }
        Operand rechts = std::move(werte.back());
        werte.pop_back();
        Operand& links = werte.back();
        if (op.Art == Opk::Und || op.Art == Opk::Oder) {
            Bedingung_Verlangen(links, links.Spalte);
            Bedingung_Verlangen(rechts, rechts.Spalte);
            if (op.Art == Opk::Und) {
                // Ausdruck has already led the left side's success to the start of the right side,
                // so only the right side's remains. Failure on either side is the failure of the
                // whole, hence the joined list. "oder" is the mirror image.
                links.Wahr = rechts.Wahr;
                links.Falsch = Verbinden(links.Falsch, rechts.Falsch);
            } else {
                links.Falsch = rechts.Falsch;
                links.Wahr = Verbinden(links.Wahr, rechts.Wahr);
            }
            links.Ende = rechts.Ende;
            return;
        }
        Wert_Verlangen(links, links.Spalte);
        Wert_Verlangen(rechts, rechts.Spalte);
        if (Ist_Vergleich(op.Art)) {
            // An element not yet read is compared where it stands: on the A
            // side, the operands swapped where only the right one is such.
            const auto ungelesen = [](const Operand& o) { return o.Art == Operand::K::Element && o.Slot == Kein; };
            // In "x < Feld[j]" only the right side is an unread element, so it moves to the front.
            // With "Feld[j] < Feld[m]" nothing is swapped: Feld[j] is compared in place and
            // Feld[m] is read into a temporary.
            const bool vertauscht = !ungelesen(links) && ungelesen(rechts);
            Operand& vorn = vertauscht ? rechts : links;
            Operand& hinten = vertauscht ? links : rechts;
            Lesen_Element(hinten, zeile);
            const bool element = ungelesen(vorn);
            if (!element)
                Lesen_Element(vorn, zeile);
            Stelle s{Ereignisart::Vergleich, zeile};
            const auto seite = [](const Operand& o, Operandenart& art, Bereich& ort, std::uint32_t& index,
                                  std::int32_t& versatz, std::uint32_t& slot, std::string& name) {
                art = o.Art == Operand::K::Element  ? Operandenart::Element
                    : o.Art == Operand::K::Variable ? Operandenart::Variable
                                                    : Operandenart::Andere;
                ort = o.Ort;
                index = o.Index;
                versatz = o.Versatz;
                slot = o.Slot;
                name = o.Name;
            };
            // Recorded as written in the text, left as A and right as B, even when the instruction
            // has them swapped. It comes after the reading above, so that the slot of an element
            // that was read is known.
            seite(links, s.ArtA, s.OrtA, s.IndexA, s.VersatzA, s.SlotA, s.NameA);
            seite(rechts, s.ArtB, s.OrtB, s.IndexB, s.VersatzB, s.SlotB, s.NameB);
            // The distance from Gleich indexes the tables below. "x < Feld[j]" gives 2, mirrored
            // 4, and so Element_Groesser: Feld[j] > x.
            int vergleich = static_cast<int>(op.Art) - static_cast<int>(Opk::Gleich);
            // a < b is b > a.
            static constexpr int Gespiegelt[] = {0, 1, 4, 5, 2, 3};
            if (vertauscht)
                vergleich = Gespiegelt[vergleich];
            static constexpr Op Vergleiche[] = {Op::Gleich,         Op::Ungleich, Op::Kleiner,
                                                Op::Kleiner_Gleich, Op::Groesser, Op::Groesser_Gleich};
            static constexpr Op Elementvergleiche[] = {Op::Element_Gleich,   Op::Element_Ungleich,
                                                       Op::Element_Kleiner,  Op::Element_Kleiner_Gleich,
                                                       Op::Element_Groesser, Op::Element_Groesser_Gleich};
            Befehl b{element ? Elementvergleiche[vergleich] : Vergleiche[vergleich], 0, 0, 0, zeile};
            b.Bits = static_cast<std::uint8_t>((vertauscht ? Vertauscht : 0)
                                               | (element && vorn.Ort == Bereich::Hilf ? A_In_Hilf : 0));
            b.A = element ? vorn.Index : vorn.Slot;
            b.Versatz = element ? vorn.Versatz : 0;
            b.B = hinten.Slot;
            // Kein in both fields ends the lists of one entry made below; Setzen would run on into
            // a wrong field otherwise.
            b.C = Kein;
            b.D = Kein;
            b.Stelle = Stelle_Anlegen(std::move(s));
            const std::uint32_t pc = Ausgeben(b);
            // The outcome is a jump and occupies no slot, so both sides are released without a new
            // slot being taken.
            Freigeben(links);
            Freigeben(rechts);
            Operand r;
            r.Art = Operand::K::Bedingung;
            // Field C is the way on when the comparison holds, field D when it fails. For
            // instruction 4 the lists begin as {8, 8} and {9, 9}.
            r.Wahr = {pc * 2, pc * 2};
            r.Falsch = {pc * 2 + 1, pc * 2 + 1};
            r.Spalte = links.Spalte;
            r.Ende = rechts.Ende;
            links = std::move(r);
            return;
        }
        // "2 + 3" becomes the slot of the constant 5 and emits nothing. If Falten declines, the
        // calculation below is emitted as for variables.
        if (links.Konstant && rechts.Konstant) {
            if (const auto wert = Falten(op.Art, links.Konstante, rechts.Konstante)) {
                links.Konstante = *wert;
                links.Slot = Konstante(*wert);
                links.Ende = rechts.Ende;
                return;
            }
        }
        Lesen_Element(links, zeile);
        Lesen_Element(rechts, zeile);
        // Both sides are released before the result is placed. With the operands in slots 5 and 6
        // the result goes to 5, so a long sum does not need a slot for each term.
        Freigeben(links);
        Freigeben(rechts);
        static constexpr Op Rechnungen[] = {Op::Plus, Op::Minus, Op::Mal, Op::Div, Op::Mod};
        Operand r;
        r.Slot = Belegen();
        r.Tiefste = r.Slot;
        r.Spalte = links.Spalte;
        r.Ende = rechts.Ende;
        // Relies on Plus to Mod having the same order in Opk and in Rechnungen.
        Befehl b{Rechnungen[static_cast<int>(op.Art) - static_cast<int>(Opk::Plus)], 0, 0, 0, zeile};
        b.A = r.Slot;
        b.B = links.Slot;
        b.C = rechts.Slot;
        Ausgeben(b);
        links = std::move(r);
    }

    // An expression or a condition from p on, up to the first token that
    // cannot continue it. Parentheses and operators wait on stacks of their
    // own, so neither a long expression nor a deep one uses the C++ stack.
    Operand Ausdruck(std::size_t& p, int tiefe)
    {
        // Two stacks: operands already translated, and operators whose right side is not finished.
        // operand_erwartet says which kind of token may come next, and it also tells a negation
        // from a subtraction.
        std::vector<Operand> werte;
        std::vector<Opeintrag> ops;
        // Counts open parentheses and waiting prefix operators. Together with the depth of the
        // blocks it is held to Hoechste_Tiefe; each goes off the count when it is closed or
        // applied.
        int offen = 0;
        const auto verschachteln = [&](std::int32_t spalte) {
            if (tiefe + ++offen > Hoechste_Tiefe)
                Fehler(spalte, "Mehr als " + std::to_string(Hoechste_Tiefe) + " Ebenen ineinander.");
        };
        // Applies the waiting operators that bind at least as tightly as the given rank, back to
        // the nearest open bracket. Equal rank is included, which groups from the left: in "8 - 3
        // - 2" the second minus first completes 8 - 3, and the result is 3.
        const auto herab = [&](int rang) {
            while (!ops.empty() && ops.back().Art != Opk::Klammer && ops.back().Art != Opk::Index
                   && Rang(ops.back().Art) >= rang) {
                const Opeintrag op = ops.back();
                ops.pop_back();
                if (op.Art == Opk::Neg || op.Art == Opk::Nicht)
                    --offen;
                Anwenden(werte, op);
            }
        };
        bool operand_erwartet = true;
        for (;;) {
            const Token* t = Bei(p);
            if (operand_erwartet) {
                if (!t)
                    Fehler(Spalte_Bei(p), "Hier fehlt ein Wert.");
                // A prefix operator only waits; nothing is applied yet, because the operators
                // before it still lack their right side. In "a * -b" the negation lies on top and
                // is applied first.
                if (t->Art == T::Minus) {
                    verschachteln(t->Spalte);
                    ops.push_back({Opk::Neg, t->Spalte, t->Ende});
                    ++p;
                    continue;
                }
                if (t->Art == T::Wort && t->Wort == W::Nicht) {
                    verschachteln(t->Spalte);
                    ops.push_back({Opk::Nicht, t->Spalte, t->Ende});
                    ++p;
                    continue;
                }
                if (t->Art == T::Klammer_Auf) {
                    verschachteln(t->Spalte);
                    ops.push_back({Opk::Klammer, t->Spalte, t->Ende, Bereich::Feld, t->Spalte});
                    ++p;
                    continue;
                }
                Operand o;
                o.Spalte = t->Spalte;
                o.Ende = t->Ende;
                if (t->Art == T::Zahl) {
                    o.Konstant = true;
                    o.Konstante = t->Zahl;
                    o.Slot = Konstante(t->Zahl);
                } else if (t->Art == T::Wort && (t->Wort == W::Wahr || t->Wort == W::Falsch)) {
                    // "wahr" and "falsch" become a jump whose target goes on the one list that can
                    // occur. The other list stays empty, and setting an empty list does nothing.
                    Befehl b{Op::Sprung, 0, 0, 0, zeile_->Nummer};
                    b.C = Kein;
                    const std::uint32_t pc = Ausgeben(b);
                    o.Art = Operand::K::Bedingung;
                    (t->Wort == W::Wahr ? o.Wahr : o.Falsch) = {pc * 2, pc * 2};
                } else if (t->Art == T::Name) {
                    if (t->Text == "Feld" || t->Text == "Hilf") {
                        if (!Ist(p + 1, T::Eckig_Auf))
                            Fehler(t->Ende + 1, Woertlich(*t) + " steht nur mit einem Index: " + t->Text + "[i].");
                        // The brackets wait like a parenthesis; the element itself arises when "]"
                        // is met. Both the name and "[" are skipped here.
                        ops.push_back({Opk::Index, t->Spalte, t->Ende,
                                       t->Text == "Hilf" ? Bereich::Hilf : Bereich::Feld, t->Spalte});
                        p += 2;
                        continue;
                    }
                    if (Ist(p + 1, T::Klammer_Auf))
                        Fehler(t->Spalte,
                               "Eine Prozedur gibt keinen Wert zurück; " + Woertlich(*t) + " steht nur als Anweisung.");
                    o.Art = Operand::K::Variable;
                    o.Name = t->Text;
                    o.Slot = Variable(t->Text);
                    // "n" and "High" count as plain values, not as variables, and are therefore
                    // not recorded as an index either. Other variables are recorded when brackets
                    // of an element are open around them, at whatever depth.
                    if (o.Slot == Slot_n || o.Slot == Slot_High)
                        o.Art = Operand::K::Wert;
                    else if (std::any_of(ops.begin(), ops.end(), [](const auto& op) { return op.Art == Opk::Index; }))
                        Index_Vormerken(o.Slot);
                } else {
                    Fehler(t->Spalte, "Hier fehlt ein Wert.");
                }
                werte.push_back(std::move(o));
                ++p;
                operand_erwartet = false;
                continue;
            }
            // An operand stands; what follows continues it or ends it.
            const std::optional<Opk> binaer = t ? Binaer(*t) : std::nullopt;
            if (binaer) {
                // For a comparison only the arithmetic is completed. A comparison still waiting is
                // left on the stack so that the next line can see it: in "a < b < c" the first "<"
                // is found there and the chain is refused with a message of its own.
                herab(Ist_Vergleich(*binaer) ? Rang(Opk::Plus) : Rang(*binaer));
                if (Ist_Vergleich(*binaer) && !ops.empty() && Ist_Vergleich(ops.back().Art))
                    Fehler(t->Spalte, "Vergleiche lassen sich nicht verketten; verbinde sie mit „und“.");
                // The left side of "und" and "oder" is complete: where it
                // decides nothing, the right side's code follows here.
                if (*binaer == Opk::Und || *binaer == Opk::Oder) {
                    Operand& links = werte.back();
                    Bedingung_Verlangen(links, links.Spalte);
                    if (*binaer == Opk::Und) {
                        // In "a > 0 und b > 0" the success of the first test leads to the
                        // instruction emitted next, which begins the second. Its failure stays
                        // open until the whole condition has a target. The list is cleared because
                        // it is spent.
                        Setzen(links.Wahr, Pc());
                        links.Wahr = {};
                    } else {
                        Setzen(links.Falsch, Pc());
                        links.Falsch = {};
                    }
                }
                ops.push_back({*binaer, t->Spalte, t->Ende});
                ++p;
                operand_erwartet = true;
                continue;
            }
            const bool schliesst_klammer = t && t->Art == T::Klammer_Zu;
            const bool schliesst_index = t && t->Art == T::Eckig_Zu;
            if (schliesst_klammer || schliesst_index) {
                // Everything since the last open bracket is completed. What then lies on top is
                // the bracket to close, if it was opened in this expression.
                herab(0);
                const Opk gesucht = schliesst_klammer ? Opk::Klammer : Opk::Index;
                if (!ops.empty() && ops.back().Art == gesucht) {
                    const Opeintrag auf = ops.back();
                    ops.pop_back();
                    Operand& o = werte.back();
                    if (gesucht == Opk::Klammer) {
                        --offen;
                    } else {
                        Wert_Verlangen(o, o.Spalte);
                        // The index has to be a value in a slot: in "Feld[Hilf[i]]" the inner
                        // element is read now, the outer one stays unread. Parentheses alone read
                        // nothing, so "(Feld[i])" remains an element.
                        Lesen_Element(o, zeile_->Nummer);
                        Operand e;
                        e.Art = Operand::K::Element;
                        e.Ort = auf.Ort;
                        Index_Falten(o, e);
                        e.Name = auf.Ort == Bereich::Hilf ? "Hilf" : "Feld";
                        o = std::move(e);
                    }
                    o.Spalte = auf.Beginn;
                    o.Ende = t->Ende;
                    ++p;
                    continue;
                }
                // A bracket of the other kind is still open, as in "(a]". If none is open, the
                // closing sign belongs to the caller, such as a call's argument list, and is left
                // unread.
                if (!ops.empty() && (ops.back().Art == Opk::Klammer || ops.back().Art == Opk::Index))
                    Fehler(t->Spalte, ops.back().Art == Opk::Klammer ? "Hier fehlt „)“." : "Hier fehlt „]“.");
            }
            break;
        }
        herab(0);
        // Only open brackets can be left on the stack here. With none left, exactly one operand
        // remains.
        if (!ops.empty())
            Fehler(Spalte_Bei(p), ops.back().Art == Opk::Klammer ? "Hier fehlt „)“." : "Hier fehlt „]“.");
        return std::move(werte.back());
    }

    // The index of e: where it is a variable plus or minus a constant just
    // computed, the variable with that constant as its offset, and the
    // computation goes.
    void Index_Falten(const Operand& index, Operand& e)
    {
        e.Index = index.Slot;
        e.Tiefste = index.Tiefste;
        e.Versatz = 0;
        // Only a fresh result can be folded: it then holds a single temporary, which is its own
        // slot. A plain variable, a constant or an element that was read as the index through
        // another temporary stays as it is.
        if (index.Tiefste == Kein || index.Tiefste != index.Slot || code_.Befehle.empty())
            return;
        const Befehl& letzter = code_.Befehle.back();
        // The last instruction must be the one that made this index; otherwise taking it away
        // would remove other work.
        if (letzter.A != index.Slot || (letzter.Art != Op::Plus && letzter.Art != Op::Minus))
            return;
        const auto konstant = [&](std::uint32_t slot) -> std::optional<Wert> {
            if (const auto k = konstante_slots_.find(slot); k != konstante_slots_.end())
                return k->second;
            return std::nullopt;
        };
        // Only a named slot as the base: a temporary below would be freed.
        const auto benannt = [&](std::uint32_t slot) { return (slot & Global) || slot < kontext_.Benannte; };
        std::optional<Wert> versatz;
        std::uint32_t basis = Kein;
        // Feld[j + 1] arrives as t := j + 1 and becomes the index j with offset 1; j - 1 gets
        // offset −1. 1 + j is folded as well, but 1 - j is not, since the variable would be
        // subtracted.
        if (const auto c = konstant(letzter.C); c && benannt(letzter.B)) {
            versatz = letzter.Art == Op::Plus ? *c : -*c;
            basis = letzter.B;
            if (letzter.Art == Op::Minus && *c == std::numeric_limits<Wert>::min())
                return;
        } else if (const auto b = konstant(letzter.B); b && letzter.Art == Op::Plus && benannt(letzter.C)) {
            versatz = *b;
            basis = letzter.C;
        }
        // The offset has 32 bits; a larger constant stays a calculated index.
        if (!versatz || *versatz < std::numeric_limits<std::int32_t>::min()
            || *versatz > std::numeric_limits<std::int32_t>::max())
            return;
        // A jump already set to the removed instruction remains right, because the next one
        // emitted takes the same place. The temporary is free again at once.
        code_.Befehle.pop_back();
        kontext_.Naechster = index.Slot;
        e.Index = basis;
        e.Tiefste = Kein;
        e.Versatz = static_cast<std::int32_t>(*versatz);
    }

    Operand Wert_Ausdruck(std::size_t& p, int tiefe)
    {
        const std::int32_t spalte = Spalte_Bei(p);
        Operand o = Ausdruck(p, tiefe);
        Wert_Verlangen(o, spalte);
        return o;
    }

    // A value in a slot of its own kind: elements read.
    Operand Wert_Gelesen(std::size_t& p, int tiefe)
    {
        // For places where an instruction needs a slot: bounds, arguments and indices.
        Operand o = Wert_Ausdruck(p, tiefe);
        Lesen_Element(o, zeile_->Nummer);
        return o;
    }

    Operand Bedingung(std::size_t& p, int tiefe)
    {
        const std::int32_t spalte = Spalte_Bei(p);
        Operand o = Ausdruck(p, tiefe);
        Bedingung_Verlangen(o, spalte);
        return o;
    }

    // "Feld[…]" or "Hilf[…]" as the place of an assignment or exchange.
    Operand Element(std::size_t& p, int tiefe)
    {
        const Token* t = Bei(p);
        if (!t || t->Art != T::Name || (t->Text != "Feld" && t->Text != "Hilf"))
            Fehler(Spalte_Bei(p), "Hier wird ein Element erwartet: Feld[i] oder Hilf[i].");
        if (!Ist(p + 1, T::Eckig_Auf))
            Fehler(t->Ende + 1, Woertlich(*t) + " steht nur mit einem Index: " + t->Text + "[i].");
        p += 2;
        // The expression ends at the "]" because its opening bracket was not on its own stack; the
        // closing sign is checked here.
        Operand index = Wert_Gelesen(p, tiefe);
        if (!Ist(p, T::Eckig_Zu))
            Fehler(Spalte_Bei(p), "Hier fehlt „]“.");
        Operand e;
        e.Art = Operand::K::Element;
        e.Ort = t->Text == "Hilf" ? Bereich::Hilf : Bereich::Feld;
        Index_Falten(index, e);
        e.Spalte = t->Spalte;
        e.Ende = Bei(p)->Ende;
        ++p;
        return e;
    }

    // ---- statements

    void Unveraenderlich(const Token& t)
    {
        // Collected instead of thrown, so the translation goes on and an earlier error that is
        // only found at the end, such as a wrong call, can still come first.
        if (t.Text == "High" || t.Text == "n")
            spaetere_.push_back({zeile_->Nummer, t.Spalte, Woertlich(t) + " kann nicht zugewiesen werden."});
    }

    // Translates one statement without a block. A token must stand at p; afterwards p is behind
    // the statement.
    void Einfach(std::size_t& p, int tiefe)
    {
        const Token* t = Bei(p);
        const std::int32_t zeile = zeile_->Nummer;
        // Temporaries live no longer than a statement. Resetting to this level at the end frees
        // whatever the branches have not released themselves.
        const std::uint32_t vorher = kontext_.Naechster;
        if (t->Art == T::Wort && t->Wort == W::Tausche) {
            ++p;
            Operand a = Element(p, tiefe);
            if (!Ist(p, W::Mit))
                Fehler(Spalte_Bei(p), "Hier fehlt „mit“.");
            ++p;
            Operand b = Element(p, tiefe);
            Stelle s{Ereignisart::Tausch,
                     zeile,
                     Operandenart::Element,
                     Operandenart::Element,
                     a.Ort,
                     b.Ort,
                     a.Index,
                     b.Index};
            // Three assignments and one statement: an exchange counts like the three copies it
            // would take by hand.
            Befehl bf{Op::Tauschen, 0, 3, 1, zeile};
            bf.Bits = static_cast<std::uint8_t>((a.Ort == Bereich::Hilf ? A_In_Hilf : 0)
                                                | (b.Ort == Bereich::Hilf ? B_In_Hilf : 0));
            bf.A = a.Index;
            bf.B = b.Index;
            bf.Versatz = a.Versatz;
            bf.Versatz_B = b.Versatz;
            bf.Stelle = Stelle_Anlegen(std::move(s));
            Ausgeben(bf);
        } else if (t->Art == T::Wort && t->Wort == W::Melde) {
            ++p;
            // "Schritt" and "Teil" are ordinary names that mean something only at these places, so
            // variables may be called that.
            if (!Ist_Name(p, "Schritt"))
                Fehler(Spalte_Bei(p), "Nach „melde“ steht „Schritt“.");
            ++p;
            Befehl bf{Op::Melden, 0, 0, 1, zeile};
            bf.Stelle = Stelle_Anlegen({Ereignisart::Schritt, zeile});
            Ausgeben(bf);
        } else if (t->Art == T::Wort && t->Wort == W::Zeige) {
            ++p;
            Op art;
            if (Ist_Name(p, "Teil"))
                art = Op::Zeige_Teil;
            else if (Ist(p, W::Endgueltig))
                art = Op::Zeige_Endgueltig;
            else if (Ist(p, W::Sortiert))
                art = Op::Zeige_Sortiert;
            else
                Fehler(Spalte_Bei(p), "Nach „zeige“ steht „Teil“, „endgültig“ oder „sortiert“.");
            ++p;
            Operand von = Wert_Gelesen(p, tiefe);
            if (!Ist(p, W::Bis))
                Fehler(Spalte_Bei(p), "Hier fehlt „bis“.");
            ++p;
            Operand bis = Wert_Gelesen(p, tiefe);
            Befehl bf{art, 0, 0, 1, zeile};
            // The bounds are taken as they are. An empty range such as "j + 1 bis i − 1" with i =
            // j + 1 is valid in the text, and its treatment is left to the run.
            bf.A = von.Slot;
            bf.B = bis.Slot;
            if (art == Op::Zeige_Teil)
                bf.Stelle = Stelle_Anlegen({Ereignisart::Teil, zeile});
            Ausgeben(bf);
        } else if (t->Art == T::Wort && t->Wort == W::Fertig) {
            ++p;
            // Outside a procedure this ends the program, inside one only the current call.
            Ausgeben({kontext_.Oben ? Op::Ende : Op::Rueckkehr, 0, 0, 1, zeile});
        } else if (t->Art == T::Name && (t->Text == "Feld" || t->Text == "Hilf") && Ist(p + 1, T::Eckig_Auf)) {
            // The index of the target is worked out before the right side, and its temporary stays
            // in use until the instruction that writes.
            Operand ziel = Element(p, tiefe);
            Erwarten(p, T::Zuweisung, ":=");
            Operand quelle = Wert_Ausdruck(p, tiefe);
            Stelle s{Ereignisart::Zuweisung, zeile};
            // Side B is the target, side A the source, as in the Stelle of the assignment to a
            // variable below.
            s.ArtB = Operandenart::Element;
            s.OrtB = ziel.Ort;
            s.IndexB = ziel.Index;
            s.VersatzB = ziel.Versatz;
            Befehl bf{Op::Schreiben, 0, 1, 1, zeile};
            bf.A = ziel.Index;
            bf.Versatz = ziel.Versatz;
            // "Feld[j + 1] := Feld[j]" moves the element in one instruction, without a temporary,
            // and is recorded as a Verschiebung. "Feld[j] := x" and calculated values take the
            // other branch.
            if (quelle.Art == Operand::K::Element && quelle.Slot == Kein) {
                s.Art = Ereignisart::Verschiebung;
                s.ArtA = Operandenart::Element;
                s.OrtA = quelle.Ort;
                s.IndexA = quelle.Index;
                s.VersatzA = quelle.Versatz;
                bf.Art = Op::Umsetzen;
                bf.B = quelle.Index;
                bf.Versatz_B = quelle.Versatz;
                bf.Bits = static_cast<std::uint8_t>((ziel.Ort == Bereich::Hilf ? A_In_Hilf : 0)
                                                    | (quelle.Ort == Bereich::Hilf ? B_In_Hilf : 0));
            } else {
                Lesen_Element(quelle, zeile);
                s.ArtA = quelle.Art == Operand::K::Variable ? Operandenart::Variable : Operandenart::Andere;
                s.NameA = quelle.Name;
                s.SlotA = quelle.Slot;
                bf.B = quelle.Slot;
                bf.Bits = ziel.Ort == Bereich::Hilf ? A_In_Hilf : 0;
            }
            bf.Stelle = Stelle_Anlegen(std::move(s));
            Ausgeben(bf);
        } else if (t->Art == T::Name && Ist(p + 1, T::Zuweisung)) {
            if (t->Text == "Feld" || t->Text == "Hilf")
                Fehler(t->Ende + 1, Woertlich(*t) + " steht nur mit einem Index: " + t->Text + "[i].");
            Unveraenderlich(*t);
            const std::uint32_t ziel = Variable(t->Text);
            const std::string name = t->Text;
            p += 2;
            Operand quelle = Wert_Ausdruck(p, tiefe);
            // "x := Feld[i]" reads straight into the variable. The bit Merken tells this from a
            // read into a temporary, and the counts make it an assignment and a statement.
            if (quelle.Art == Operand::K::Element && quelle.Slot == Kein) {
                Stelle s{Ereignisart::Merken, zeile,         Operandenart::Element, Operandenart::Variable,
                         quelle.Ort,          Bereich::Feld, quelle.Index};
                s.NameB = name;
                s.VersatzA = quelle.Versatz;
                Befehl bf{Op::Lesen, static_cast<std::uint8_t>(Merken | (quelle.Ort == Bereich::Hilf ? B_In_Hilf : 0)),
                          1, 1, zeile};
                bf.A = ziel;
                bf.B = quelle.Index;
                bf.Versatz_B = quelle.Versatz;
                bf.Stelle = Stelle_Anlegen(std::move(s));
                Ausgeben(bf);
            } else {
                Lesen_Element(quelle, zeile);
                Befehl* letzter = code_.Befehle.empty() ? nullptr : &code_.Befehle.back();
                // The result of the last operation goes straight into the
                // variable.
                if (quelle.Tiefste != Kein && letzter && letzter->A == quelle.Slot && letzter->Art >= Op::Plus
                    && letzter->Art <= Op::Neg) {
                    letzter->A = ziel;
                    // The calculation now stands for the whole statement, so it carries the counts
                    // that a separate copy would have had.
                    letzter->Zuweisungen = 1;
                    letzter->Anweisungen = 1;
                } else {
                    Befehl bf{Op::Kopie, 0, 1, 1, zeile};
                    bf.A = ziel;
                    bf.B = quelle.Slot;
                    Ausgeben(bf);
                }
            }
        } else if (t->Art == T::Name && Ist(p + 1, T::Klammer_Auf)) {
            const Token name = *t;
            p += 2;
            std::vector<std::uint32_t> argumente;
            if (!Ist(p, T::Klammer_Zu)) {
                for (;;) {
                    // The temporaries are not released between the arguments, so in "f(a + 1, b +
                    // 1)" the second value does not overwrite the first.
                    argumente.push_back(Wert_Gelesen(p, tiefe).Slot);
                    if (Ist(p, T::Komma)) {
                        ++p;
                        continue;
                    }
                    if (!Ist(p, T::Klammer_Zu))
                        Fehler(Spalte_Bei(p), "Hier fehlt „)“.");
                    break;
                }
            }
            ++p;
            Befehl bf{Op::Aufruf, 0, 0, 1, zeile};
            // B and C name a stretch of code_.Argumente. It is appended only after the arguments
            // are translated, so it is in one piece. Field A, the procedure, follows in
            // Aufrufe_Aufloesen.
            bf.B = static_cast<std::uint32_t>(code_.Argumente.size());
            bf.C = static_cast<std::uint32_t>(argumente.size());
            code_.Argumente.insert(code_.Argumente.end(), argumente.begin(), argumente.end());
            const std::uint32_t pc = Ausgeben(bf);
            aufrufe_.push_back({pc, name.Text, bf.C, zeile, name.Spalte});
        } else if (t->Art == T::Name) {
            Fehler(Spalte_Bei(p + 1), "Hier fehlt „:=“.");
        } else if (t->Art == T::Wort
                   && (t->Wort == W::Wenn || t->Wort == W::Sonst || t->Wort == W::Solange || t->Wort == W::Fuer
                       || t->Wort == W::Wiederhole || t->Wort == W::Bis)) {
            Fehler(t->Spalte, Woertlich(*t) + " beginnt eine Zeile; nach „:“ und „;“ stehen nur einfache Anweisungen.");
        } else {
            Fehler(t->Spalte, "Hier beginnt keine Anweisung.");
        }
        kontext_.Naechster = vorher;
    }

    // Statements separated by ";" up to the end of the line. A ";" must be followed by another
    // statement, so "a := 1;" is an error.
    void Einfache(std::size_t p, int tiefe)
    {
        for (;;) {
            if (!Bei(p))
                Fehler(Spalte_Bei(p), "Hier fehlt eine Anweisung.");
            Einfach(p, tiefe);
            if (!Bei(p))
                return;
            if (!Ist(p, T::Semikolon))
                Fehler(Spalte_Bei(p), "Hier wird „;“ oder das Ende der Zeile erwartet.");
            ++p;
        }
    }

    void Tiefe_Pruefen(int tiefe) const
    {
        if (tiefe > Hoechste_Tiefe)
            Fehler(zeile_->Einrueckung + 1, "Mehr als " + std::to_string(Hoechste_Tiefe) + " Ebenen ineinander.");
    }

    // The block after a ":" at p: the rest of the line, or the lines below
    // it that are indented deeper.
    void Rumpf(std::size_t& i, std::size_t p, int tiefe)
    {
        // Kept as a reference, because zeile_ moves on with the lines of the block while the head
        // is still needed for the comparison and the message.
        const Quellzeile& kopf = *zeile_;
        Tiefe_Pruefen(tiefe);
        if (Bei(p)) {
            // Behind the colon only simple statements may follow; a nested block needs lines of
            // its own.
            Einfache(p, tiefe);
            ++i;
            return;
        }
        ++i;
        if (i >= zeilen_.size() || zeilen_[i].Einrueckung <= kopf.Einrueckung)
            throw Textfehler(kopf.Nummer, kopf.Teile.back().Ende + 1, "Nach „:“ fehlt der eingerückte Block.");
        // The list holds the indentations of the open blocks. It lets Block tell a return to an
        // outer block from a line that fits none: after 0 and 4, a line at 2 is an error.
        einrueckungen_.push_back(zeilen_[i].Einrueckung);
        Block(i, zeilen_[i].Einrueckung, tiefe);
        einrueckungen_.pop_back();
    }

    // A condition that is one comparison of an element, of a "wenn" whose
    // block begins with "tausche": it alone decides that exchange.
    void Vor_Tausch_Vormerken(std::size_t stellen, std::size_t i, std::size_t p)
    {
        // stellen is the count from before the condition. Exactly one new entry means a single
        // comparison, so "a und b" is left out; the test has to run before the body adds entries
        // of its own.
        if (code_.Stellen.size() != stellen + 1 || code_.Stellen[stellen].Art != Ereignisart::Vergleich
            || (code_.Stellen[stellen].ArtA != Operandenart::Element
                && code_.Stellen[stellen].ArtB != Operandenart::Element))
            return;
        // The body begins on the same line or on the next one that is indented deeper. If there is
        // no body, nothing is marked and Rumpf reports the error.
        const Token* erstes = Bei(p);
        if (!erstes && i + 1 < zeilen_.size() && zeilen_[i + 1].Einrueckung > zeile_->Einrueckung)
            erstes = &zeilen_[i + 1].Teile[0];
        if (erstes && erstes->Art == T::Wort && erstes->Wort == W::Tausche)
            code_.Stellen[stellen].Vor_Tausch = true;
    }

    // A missing colon is reported right behind davor. Callers without an expression pass an
    // operand in which only Ende is set.
    void Doppelpunkt(std::size_t& p, const Operand& davor, std::string_view nach)
    {
        if (!Ist(p, T::Doppelpunkt))
            Fehler(davor.Ende + 1, "Nach " + std::string(nach) + " fehlt „:“.");
        ++p;
    }

    // Translates the lines of exactly this indentation. A line further left ends the block and
    // stays unread for the caller, provided that its indentation belongs to an open block; Zeile
    // moves i on past each statement.
    void Block(std::size_t& i, std::int32_t einrueckung, int tiefe)
    {
        while (i < zeilen_.size()) {
            const Quellzeile& z = zeilen_[i];
            if (z.Einrueckung < einrueckung) {
                if (std::find(einrueckungen_.begin(), einrueckungen_.end(), z.Einrueckung) == einrueckungen_.end())
                    throw Textfehler(z.Nummer, z.Einrueckung + 1, "Die Einrückung passt zu keinem umgebenden Block.");
                return;
            }
            if (z.Einrueckung > einrueckung)
                throw Textfehler(z.Nummer, z.Einrueckung + 1, "Unerwartete Einrückung.");
            Zeile(i, tiefe);
        }
    }

    // Translates the statement that begins at line i, with its block, and leaves i on the first
    // line after it. zeile_ is set first because the reading methods work on it.
    void Zeile(std::size_t& i, int tiefe)
    {
        zeile_ = &zeilen_[i];
        const Token& t = zeile_->Teile[0];
        std::size_t p = 1;
        // Saved now, since zeile_ stands on a line of the body by the time a "sonst" is looked
        // for.
        const std::int32_t eigene = zeile_->Einrueckung;
        if (t.Art == T::Wort && t.Wort == W::Wenn) {
            Liste ende;
            const std::size_t stellen = code_.Stellen.size();
            Operand b = Bedingung(p, tiefe);
            Doppelpunkt(p, b, "der Bedingung");
            Vor_Tausch_Vormerken(stellen, i, p);
            Setzen(b.Wahr, Pc());
            Rumpf(i, p, tiefe + 1);
            Liste falsch = b.Falsch;
            // "sonst" belongs to the "wenn" of the same indentation. The body has returned without
            // taking that line.
            while (i < zeilen_.size() && zeilen_[i].Einrueckung == eigene && zeilen_[i].Teile[0].Art == T::Wort
                   && zeilen_[i].Teile[0].Wort == W::Sonst) {
                // Leads a finished branch past the others and is emitted only when another branch
                // follows. "wenn A: X" with "sonst: Y" becomes A, X, jump to the end, Y. The
                // failure of A is set after this jump, so that it lands on Y.
                const std::uint32_t sprung = Ausgeben({Op::Sprung, 0, 0, 0, zeilen_[i].Nummer, 0, 0, Kein});
                ende = Verbinden(ende, {sprung * 2, sprung * 2});
                Setzen(falsch, Pc());
                // Cleared because the list is spent. If a plain "sonst" follows, it stays empty
                // and the final Setzen does nothing.
                falsch = {};
                zeile_ = &zeilen_[i];
                p = 1;
                if (Ist(p, W::Wenn)) {
                    ++p;
                    Operand c = Bedingung(p, tiefe);
                    Doppelpunkt(p, c, "der Bedingung");
                    Setzen(c.Wahr, Pc());
                    falsch = c.Falsch;
                    Rumpf(i, p, tiefe + 1);
                    continue;
                }
                Operand sonst;
                sonst.Ende = zeile_->Teile[0].Ende;
                Doppelpunkt(p, sonst, "„sonst“");
                Rumpf(i, p, tiefe + 1);
                // A plain "sonst" closes the chain; a further one reaches Zeile as a statement and
                // is refused there.
                break;
            }
            Setzen(falsch, Pc());
            Setzen(ende, Pc());
            return;
        }
        if (t.Art == T::Wort && t.Wort == W::Solange) {
            // The test stands after the body, so that a round costs one jump
            // less. It is read here first, so that its errors come before the
            // body's, and its code is made again after the body.
            const Quellzeile* kopf = zeile_;
            const std::size_t bedingung = p;
            const std::size_t befehle = code_.Befehle.size();
            const std::size_t stellen = code_.Stellen.size();
            Operand b = Bedingung(p, tiefe);
            Doppelpunkt(p, b, "der Bedingung");
            // Discards the code of the first reading together with its entries in Stellen. The
            // lists in b now point to removed instructions, so b must not be used before it is
            // read anew. Names and constants that were created remain and are found again.
            code_.Befehle.resize(befehle);
            code_.Stellen.resize(stellen);
            // Enters the loop at the test, so the body does not run when the condition fails at
            // first. The order is: jump to the test, body, test, which leads back to the body or
            // falls out behind.
            const std::uint32_t zum_test = Ausgeben({Op::Sprung, 0, 0, 0, kopf->Nummer, 0, 0, Kein});
            const std::uint32_t rumpf = Pc();
            Rumpf(i, p, tiefe + 1);
            code_.Befehle[zum_test].C = Pc();
            // The body has moved zeile_ on; the condition must be read from the head line, also
            // for the line numbers of its instructions.
            zeile_ = kopf;
            p = bedingung;
            b = Bedingung(p, tiefe);
            Setzen(b.Wahr, rumpf);
            Setzen(b.Falsch, Pc());
            return;
        }
        if (t.Art == T::Wort && t.Wort == W::Wiederhole) {
            const Quellzeile& kopf = *zeile_;
            Operand wort;
            wort.Ende = t.Ende;
            Doppelpunkt(p, wort, "„wiederhole“");
            // The body stands before the test and so runs at least once.
            const std::uint32_t anfang = Pc();
            Rumpf(i, p, tiefe + 1);
            // The body's block ends at a line of the head's indentation, and that line has to be
            // the "bis".
            if (i >= zeilen_.size() || zeilen_[i].Einrueckung != kopf.Einrueckung || zeilen_[i].Teile[0].Art != T::Wort
                || zeilen_[i].Teile[0].Wort != W::Bis)
                throw Textfehler(kopf.Nummer, t.Spalte,
                                 "Zu „wiederhole“ fehlt die Zeile „bis …“ in derselben Einrückung.");
            zeile_ = &zeilen_[i];
            p = 1;
            Operand b = Bedingung(p, tiefe + 1);
            if (Bei(p))
                Fehler(Bei(p)->Spalte, "Nach der Bedingung von „bis“ endet die Zeile.");
            // Failure falls onto the jump back to the start, success goes past it. Each target
            // therefore has to be set at its own side of that instruction.
            Setzen(b.Falsch, Pc());
            Ausgeben({Op::Sprung, 0, 0, 0, zeile_->Nummer, 0, 0, anfang});
            Setzen(b.Wahr, Pc());
            ++i;
            return;
        }
        if (t.Art == T::Wort && t.Wort == W::Fuer) {
            const Token* v = Bei(p);
            if (!v || v->Art != T::Name || v->Text == "Feld" || v->Text == "Hilf")
                Fehler(Spalte_Bei(p), "Nach „für“ steht der Name der Laufvariablen.");
            Unveraenderlich(*v);
            const std::uint32_t variable = Variable(v->Text);
            Index_Vormerken(variable);
            ++p;
            if (!Ist(p, W::Von))
                Fehler(Spalte_Bei(p), "Hier fehlt „von“.");
            ++p;
            // Two neighbouring slots for the running value and the upper or lower bound. They are
            // taken before the bounds are calculated, so that temporaries lie above them, and no
            // name leads to them, so the body cannot assign to them.
            const std::uint32_t laeufer = Belegen();
            Belegen();
            const std::int32_t nummer = zeile_->Nummer;
            Operand von = Wert_Gelesen(p, tiefe);
            Befehl kopie{Op::Kopie, 0, 0, 0, nummer};
            kopie.A = laeufer;
            kopie.B = von.Slot;
            Ausgeben(kopie);
            // Frees the temporaries of the starting value but keeps the pair.
            kontext_.Naechster = laeufer + 2;
            const bool abwaerts = Ist(p, W::Abwaerts);
            if (abwaerts)
                ++p;
            if (!Ist(p, W::Bis))
                Fehler(Spalte_Bei(p), abwaerts ? "Hier fehlt „bis“." : "Hier fehlt „bis“ oder „abwärts bis“.");
            ++p;
            Operand bis = Wert_Gelesen(p, tiefe);
            // The bound is copied once, ahead of the loop. In "für i von 0 bis m" a change of m in
            // the body does not move the end.
            kopie.A = laeufer + 1;
            kopie.B = bis.Slot;
            Ausgeben(kopie);
            kontext_.Naechster = laeufer + 2;
            Doppelpunkt(p, bis, "„für … bis …“");
            Befehl start{abwaerts ? Op::Fuer_Ab : Op::Fuer_Auf, 0, 0, 1, nummer};
            start.A = laeufer;
            start.B = variable;
            const std::uint32_t anfang = Ausgeben(start);
            Rumpf(i, p, tiefe + 1);
            Befehl weiter{abwaerts ? Op::Fuer_Ab_Weiter : Op::Fuer_Auf_Weiter, 0, 0, 1, nummer};
            weiter.A = laeufer;
            weiter.B = variable;
            // Goes back to the first instruction of the body, past the start, which runs once per
            // loop.
            weiter.C = anfang + 1;
            Ausgeben(weiter);
            // The way out for a range without a round, known only now that the body and the step
            // are emitted.
            code_.Befehle[anfang].C = Pc();
            kontext_.Naechster = laeufer;
            return;
        }
        // A "sonst" that fits its "wenn" is consumed there, so one that arrives here has none; the
        // same holds for "bis" below.
        if (t.Art == T::Wort && t.Wort == W::Sonst)
            Fehler(t.Spalte, "„sonst“ ohne vorangehendes „wenn“ in derselben Einrückung.");
        if (t.Art == T::Wort && t.Wort == W::Bis)
            Fehler(t.Spalte, "„bis“ ohne vorangehendes „wiederhole“ in derselben Einrückung.");
        // "f(a)" is a call and "f(a):" a definition; only the colon tells them apart.
        if (t.Art == T::Name && Ist(1, T::Klammer_Auf) && Definition_Folgt()) {
            Definition(i, tiefe);
            return;
        }
        Einfache(0, tiefe);
        ++i;
    }

    // Whether the line is "Name(…):", a procedure's head.
    bool Definition_Folgt() const
    {
        // The first ")" decides. Parameters are plain names, so a head has no parentheses inside;
        // in "f((a))" another ")" follows and the line is a call.
        for (std::size_t p = 2; p < zeile_->Teile.size(); ++p)
            if (zeile_->Teile[p].Art == T::Klammer_Zu)
                return Ist(p + 1, T::Doppelpunkt);
        return false;
    }

    void Definition(std::size_t& i, int tiefe)
    {
        const Token& name = zeile_->Teile[0];
        // Both tests are needed: the first refuses a definition inside a procedure, the second one
        // inside a block at the top level.
        if (!kontext_.Oben || tiefe != 0)
            Fehler(name.Spalte, "Prozeduren stehen nur auf der obersten Ebene.");
        for (const Prozedur& pr : code_.Prozeduren)
            if (!pr.Name.empty() && pr.Name == name.Text)
                Fehler(name.Spalte, "Die Prozedur " + Woertlich(name) + " ist schon definiert.");
        Kontext neu;
        neu.Oben = false;
        neu.Prozedur = static_cast<std::uint32_t>(code_.Prozeduren.size());
        Prozedur pr{name.Text, 0, 0, 0, {}, {}};
        std::size_t p = 2;
        if (!Ist(p, T::Klammer_Zu)) {
            for (;;) {
                const Token* par = Bei(p);
                if (!par || par->Art != T::Name)
                    Fehler(Spalte_Bei(p), "Hier steht der Name eines Parameters.");
                if (par->Text == "Feld" || par->Text == "Hilf" || par->Text == "High" || par->Text == "n")
                    Fehler(par->Spalte, Woertlich(*par) + " ist vorgegeben und kann kein Parameter sein.");
                // Parameters take the slots from 0 in the order written, which is the order in
                // which a call lists its arguments.
                if (!neu.Lokal.try_emplace(par->Text, neu.Naechster).second)
                    Fehler(par->Spalte, "Der Parameter " + Woertlich(*par) + " steht zweimal.");
                pr.Namen.push_back(par->Text);
                ++neu.Naechster;
                ++p;
                if (Ist(p, T::Komma)) {
                    ++p;
                    continue;
                }
                if (!Ist(p, T::Klammer_Zu))
                    Fehler(Spalte_Bei(p), "Hier fehlt „)“.");
                break;
            }
        }
        ++p;
        // Read before the locals are added below, as it is the number of arguments that a call
        // must pass.
        pr.Parameter = neu.Naechster;
        // Every name assigned anywhere in the procedure is its own in each
        // call, also where it is read before the assignment.
        const std::int32_t einrueckung = zeile_->Einrueckung;
        // Looks ahead for "name :=" and "für name" without translating. In "f(a): x := a + y" a
        // gets slot 0 and x slot 1, while y is only read and stays global. "Feld[i] :=" does not
        // match, since "]" stands before the sign.
        const auto vormerken = [&](const Quellzeile& z, std::size_t ab) {
            for (std::size_t k = ab; k + 1 < z.Teile.size(); ++k) {
                const Token& a = z.Teile[k];
                const Token& b = z.Teile[k + 1];
                const bool ziel = a.Art == T::Name && b.Art == T::Zuweisung;
                const bool laeufer = a.Art == T::Wort && a.Wort == W::Fuer && b.Art == T::Name;
                const Token& v = laeufer ? b : a;
                if ((ziel || laeufer) && v.Text != "High" && v.Text != "n" && v.Text != "Feld" && v.Text != "Hilf"
                    && neu.Lokal.try_emplace(v.Text, neu.Naechster).second) {
                    pr.Namen.push_back(v.Text);
                    ++neu.Naechster;
                }
            }
        };
        vormerken(*zeile_, p);
        // The body is the run of deeper lines. It has to be searched before translation, because
        // the named slots must all lie below the first loop bound or temporary.
        for (std::size_t k = i + 1; k < zeilen_.size() && zeilen_[k].Einrueckung > einrueckung; ++k)
            vormerken(zeilen_[k], 0);
        neu.Hoechster = neu.Naechster;
        neu.Benannte = neu.Naechster;
        // The code of the procedure stands in the middle of the code around it; this jump leads
        // the run past it and gets its target at the end.
        Befehl ueber{Op::Sprung, 0, 0, 0, zeile_->Nummer};
        const std::uint32_t sprung = Ausgeben(ueber);
        pr.Einstieg = Pc();
        // Entered before the body is translated, because Index_Vormerken already writes to this
        // entry and its number must match the one in the context.
        code_.Prozeduren.push_back(pr);
        // The body is translated with its own names and slots; the outer context waits here and is
        // put back afterwards.
        Kontext oben = std::exchange(kontext_, std::move(neu));
        Operand kopf;
        kopf.Ende = zeile_->Teile[p - 1].Ende;
        Doppelpunkt(p, kopf, "dem Kopf der Prozedur");
        Rumpf(i, p, tiefe + 1);
        // Returns also when the body ends without "fertig". It bears the number of the body's last
        // line, since i already stands behind it.
        Ausgeben({Op::Rueckkehr, 0, 0, 0, i < zeilen_.size() ? zeilen_[i - 1].Nummer : letzte_zeile_});
        code_.Prozeduren[kontext_.Prozedur].Rahmen = kontext_.Hoechster;
        kontext_ = std::move(oben);
        code_.Befehle[sprung].C = Pc();
    }

    // Gives each call the number of its procedure. It runs after the last line, so calls upwards,
    // downwards and to the procedure itself are treated alike. Problems are collected, so that the
    // earliest in the text can be chosen.
    void Aufrufe_Aufloesen()
    {
        std::unordered_map<std::string, std::uint32_t> namen;
        // Starts at 1: entry 0 is the code outside the procedures and has no name to call.
        for (std::uint32_t k = 1; k < code_.Prozeduren.size(); ++k)
            namen.emplace(code_.Prozeduren[k].Name, k);
        for (const Aufrufstelle& a : aufrufe_) {
            const auto gefunden = namen.find(a.Name);
            if (gefunden == namen.end()) {
                spaetere_.push_back({a.Zeile, a.Spalte, "Die Prozedur „" + a.Name + "“ gibt es nicht."});
                continue;
            }
            const Prozedur& pr = code_.Prozeduren[gefunden->second];
            if (pr.Parameter != a.Argumente) {
                spaetere_.push_back({a.Zeile, a.Spalte,
                                     "„" + a.Name + "“ erwartet " + std::to_string(pr.Parameter)
                                         + (pr.Parameter == 1 ? " Argument" : " Argumente") + ", nicht "
                                         + std::to_string(a.Argumente) + "."});
                continue;
            }
            code_.Befehle[a.Befehl].A = gefunden->second;
        }
    }

    Code code_;
    std::vector<Quellzeile> zeilen_;
    // The line being read. Whoever translates a block must set it back before reading on in the
    // head line.
    const Quellzeile* zeile_ = nullptr;
    // Number of the last line of the text, blank ones included; used for the closing instructions.
    std::int32_t letzte_zeile_ = 1;
    std::vector<std::int32_t> einrueckungen_;
    Kontext kontext_;
    std::unordered_map<Wert, std::uint32_t> konstanten_;
    std::unordered_map<std::uint32_t, Wert> konstante_slots_;
    std::unordered_map<std::string, std::uint32_t> globale_;
    std::vector<Aufrufstelle> aufrufe_;
    std::vector<Spaeterer_Fehler> spaetere_;
};

} // namespace

// The list is built from Woerter at the first call and then kept until the program ends, so the
// span stays valid. Taking it from the same table keeps it in step with what Zerlegen recognises.
std::span<const std::string_view> Schluesselwoerter()
{
    static const auto woerter = [] {
        std::array<std::string_view, std::size(Woerter)> w{};
        std::transform(std::begin(Woerter), std::end(Woerter), w.begin(), [](const auto& p) { return p.first; });
        return w;
    }();
    return woerter;
}

// Uses a fresh translator for each text, so nothing is carried over from one call to the next. A
// faulty text leaves as a Textfehler and no Programm is made.
Programm Uebersetzen(std::string_view text)
{
    return Programm(Uebersetzer(text).Ergebnis());
}

} // namespace ablauf
