/*
 * Turns the arguments of a measuring series into a checked order, then carries that order out
 * without a window. Reading goes through a table of options that fill one shared state, and the
 * checks that compare options with each other follow once all arguments are read. Carrying out has
 * a fixed order: translate the user's texts, open the output files, measure, report failed texts,
 * then write and commit the results. Whatever is refused before measuring ends with status 2, so
 * that a long series does not start with output that cannot be written. Later failures are
 * remembered while the remaining outputs are still written, and decide the status at the end.
 */
#include "app/messreihe_befehl.h"

#include "ablauf/verfahrensliste.h"
#include "app/ablauf_befehl.h"
#include "app/ausgabe.h"
#include "app/optionen.h"
#include "app/unterbrechung.h"
#include "platform/ausgabedatei.h"
#include "platform/speicher.h"
#include "platform/text.h"
#include "series/diagramm.h"
#include "series/wachstum.h"
#include "sorting/abbruch.h"
#include "sorting/sortierung.h"

#include <QBuffer>
#include <QGuiApplication>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <iterator>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>

#include <unistd.h>

using namespace Qt::StringLiterals;
using messreihe::Einstellungen;
using plattform::Text;

namespace {

std::string Utf8(const QString& text)
{
    return text.toStdString();
}

template <typename T>
std::optional<T> Ganzzahl(const QString& text)
{
    return optionen::Ganzzahl<T>(Utf8(text));
}

// Reads a decimal number with a comma or a point: "2,5" becomes "2.5" and gives 2.5. The text is
// taken by value because the replacement changes it.
std::optional<double> Kommazahl(QString text)
{
    text.replace(u',', u'.');
    const std::string s = Utf8(text);
    double wert = 0;
    // from_chars stops at the first character it cannot use, so the end is compared below: "2.5x"
    // would otherwise pass as 2.5. It ignores the locale, which is why the comma has to be
    // replaced first.
    const auto [ende, fehler] = std::from_chars(s.data(), s.data() + s.size(), wert);
    // from_chars also reads "nan" and "inf", which no range check below
    // would catch by comparing.
    if (fehler != std::errc() || ende != s.data() + s.size() || s.empty() || !std::isfinite(wert))
        return std::nullopt;
    return wert;
}

// Splits at commas and reads each part with the given function; one part it refuses makes the
// whole list invalid. Empty parts are skipped and repeats dropped, so "a,,b,a" gives a and b.
template <typename T, typename Lesen>
std::optional<std::vector<T>> Liste(const QString& text, Lesen lesen)
{
    std::vector<T> liste;
    for (const QString& teil : text.split(u',', Qt::SkipEmptyParts)) {
        const auto wert = lesen(Utf8(teil.trimmed()));
        if (!wert)
            return std::nullopt;
        // The first occurrence keeps its place. The order matters to the caller: the first kind of
        // field is the plot's default in Auftrag_Pruefen.
        if (std::find(liste.begin(), liste.end(), *wert) == liste.end())
            liste.push_back(*wert);
    }
    // A text such as "," has no parts left after the split. Refusing it here means that a list
    // that was read has at least one element.
    if (liste.empty())
        return std::nullopt;
    return liste;
}

// Progress on one line of the terminal, rewritten after every run.
class Terminalfortschritt final : public messreihe::Rueckmeldung {
public:
    // Only remembers the row; it shows up with the next call of Fortschritt_Melden.
    void Zeile_Fertig(const messreihe::Zeile& zeile) override
    {
        letzte_ = std::string(messreihe::Name(zeile.algorithmus)) + ", " + std::string(messreihe::Name(zeile.art))
            + ", n = " + std::to_string(zeile.Groesse);
        ++zeilen_;
    }

    void Fortschritt_Melden(const messreihe::Fortschritt& f) override
    {
        // The carriage return and the erase sequence clear the line first, so that a shorter text
        // leaves no remains of a longer one.
        std::string text =
            "\r\033[KMessreihe: " + std::to_string(f.LaeufeFertig) + " Läufe, " + std::to_string(zeilen_) + " Zeilen";
        // The share and the remaining time appear only once there is an estimate. The percentage
        // is cut off, not rounded: 0.999 shows as 99 %.
        if (f.RestSekunden)
            text += ", " + std::to_string(static_cast<int>(f.Anteil * 100)) + " %, Rest "
                + messreihe::Dauer(*f.RestSekunden);
        if (!letzte_.empty())
            text += " \xE2\x80\x93 zuletzt " + letzte_;
        std::fputs(text.c_str(), stderr);
        std::fflush(stderr);
        // Tells Abschliessen that there is a line to clear. Without it the escape sequence would
        // also go to a standard error that is no terminal, because Reihe_Messen calls Abschliessen
        // in either case.
        geschrieben_ = true;
    }

    // Has to run before any other message on standard error, which would otherwise be appended to
    // the progress line.
    void Abschliessen()
    {
        if (geschrieben_)
            std::fputs("\r\033[K", stderr);
    }

private:
    std::string letzte_;
    std::size_t zeilen_ = 0;
    bool geschrieben_ = false;
};

QString Algorithmenoption()
{
    // The names come from the tables of algorithms and examples, so an entry added there appears
    // in the help by itself; the "six" in the text below is fixed.
    QStringList namen;
    for (const sortierung::Verfahren& v : sortierung::Algorithmen)
        namen << Text(v.Name);
    for (const messreihe::Reihenverfahren& v : messreihe::Beispielverfahren())
        namen << Text(v.Name());
    return Listenoption(u"  --algorithmen LISTE"_s, namen, u" (Vorgabe: die sechs)\n"_s)
        + u"  --ablauf DATEI         ein eigener Text in der Notation dazu, benannt nach DATEI\n"
          u"                         ohne .ablauf; mehrfach möglich. Texte und Beispiele laufen\n"
          u"                         im Interpreter, nur gezählt, ihre Zeilen tragen den\n"
          u"                         Hinweis „interpretiert“\n"_s;
}

QString Felderoption()
{
    QStringList namen;
    for (const messreihe::Feldart art : messreihe::AlleFeldarten)
        namen << Text(messreihe::Kennung(art));
    return Listenoption({}, namen, u"\n"_s)
        + u"                         (Vorgabe: zufaellig, aufsteigend, absteigend);\n"
          u"                         zufaellig heißt Werte 1 bis n, wenige-werte 1 bis 5,\n"
          u"                         alle-gleich den Wert 1; die Wiederholungen gelten für\n"
          u"                         zufaellig, fast-sortiert und wenige-werte\n"_s;
}

// "zufaellig, aufsteigend, … oder alle-gleich".
QString Feldarten_Aufgezaehlt()
{
    QStringList namen;
    for (const messreihe::Feldart art : messreihe::AlleFeldarten)
        namen << Text(messreihe::Kennung(art));
    // Taken out before the join, so that the last name follows "oder" and not a comma. The list
    // must not be empty here.
    const QString letzte = namen.takeLast();
    return namen.join(u", "_s) + u" oder "_s + letzte;
}

// The flags of the series; false for any other name.
bool Schalter_Lesen(Messreihenauftrag& auftrag, const QString& name)
{
    // Accepted without setting anything, since the mode is already chosen when these arguments are
    // read.
    if (name == u"--messreihe"_s)
        return true;
    // The assignment is intended: it sets the flag and its value, true, reports the name as known.
    // The two flags below work the same way.
    if (name == u"--help"_s || name == u"-h"_s)
        return auftrag.hilfe = true;
    if (name == u"--version"_s)
        return auftrag.version = true;
    if (name == u"--formeln"_s)
        return auftrag.formeln = true;
    return false;
}

// The order as it is read; the plot's kind is checked against the series'
// kinds once all are read.
struct Lesestand {
    Messreihenauftrag auftrag;
    // Stays empty unless --bildfeld is given; Auftrag_Pruefen then puts in the first kind of the
    // series.
    std::optional<messreihe::Feldart> bildfeld;
};

// An option with a value: it takes the value, false when the value is
// invalid, and says what it expects.
struct Wertoption {
    QStringView name;
    // Gets the value twice: wert is the decoded text for checking, roh the bytes as passed. File
    // names are stored from roh, because decoding could change a name that is not valid text.
    bool (*lesen)(Lesestand& stand, const QString& wert, std::string_view roh);
    // The end of the sentence "erwartet ..." in the error message of Messreihe_Lesen, hence
    // without a full stop. A function, because some of these texts are built from the list of
    // field kinds.
    QString (*erwartet)();
};

// Leaves the target as it was when there is no value, and passes on whether there was one, so that
// a reader can store and report in one expression.
template <typename T>
bool Setzen(T& ziel, const std::optional<T>& wert)
{
    if (wert)
        ziel = *wert;
    return wert.has_value();
}

// The options that take a value, searched by name in Messreihe_Lesen. The lambdas capture nothing,
// since they have to convert to plain function pointers; what they change is reached through the
// Lesestand. A repeated option replaces its earlier value, except --ablauf, which adds one text
// each time.
const Wertoption Wertoptionen[] = {
    {u"--groessen",
     [](Lesestand& s, const QString& w, std::string_view) {
         return Setzen(s.auftrag.einstellungen.Groessen, messreihe::Groessen_Lesen(Utf8(w)));
     },
     [] { return u"ganze Zahlen, durch Kommas getrennt"_s; }},
    {u"--felder",
     [](Lesestand& s, const QString& w, std::string_view) {
         return Setzen(s.auftrag.einstellungen.Feldarten, Liste<messreihe::Feldart>(w, messreihe::Feldart_Lesen));
     },
     []() -> QString { return Feldarten_Aufgezaehlt() + u", durch Kommas getrennt"_s; }},
    {u"--wiederholungen",
     [](Lesestand& s, const QString& w, std::string_view) {
         const auto n = Ganzzahl<int>(w);
         // The order of the tests matters: the first guards the dereference, and Setzen comes last
         // so that a number out of range is not stored.
         return n && *n >= 1 && *n <= 99 && Setzen(s.auftrag.einstellungen.Wiederholungen, n);
     },
     [] { return u"eine ganze Zahl von 1 bis 99"_s; }},
    {u"--algorithmen",
     [](Lesestand& s, const QString& w, std::string_view) {
         return Setzen(s.auftrag.einstellungen.Algorithmen,
                       Liste<messreihe::Reihenverfahren>(w, messreihe::Verfahren_Lesen));
     },
     [] { return u"Namen der Algorithmen, durch Kommas getrennt"_s; }},
    {u"--ablauf",
     [](Lesestand& s, const QString& w, std::string_view roh) {
         // Stored before the check, as with the other file names. That does no harm: on false
         // Messreihe_Lesen returns a message and drops the whole state.
         s.auftrag.ablauf.emplace_back(roh);
         return !w.isEmpty();
     },
     [] { return u"einen Dateinamen"_s; }},
    {u"--startwert",
     [](Lesestand& s, const QString& w, std::string_view) {
         // The range needs no test of its own: the largest value named below is 2 to the power of
         // 64 minus 1, the limit of the type.
         return Setzen(s.auftrag.einstellungen.Startwert, Ganzzahl<std::uint64_t>(w));
     },
     [] { return u"eine ganze Zahl von 0 bis 18446744073709551615"_s; }},
    {u"--budget",
     [](Lesestand& s, const QString& w, std::string_view) {
         const auto sekunden = Kommazahl(w);
         // Zero is refused but fractions are allowed: "0,5" gives each run half a second.
         return sekunden && *sekunden > 0 && *sekunden <= 86'400
             && Setzen(s.auftrag.einstellungen.BudgetSekunden, sekunden);
     },
     [] { return u"Sekunden über 0 bis 86400"_s; }},
    {u"--csv",
     [](Lesestand& s, const QString& w, std::string_view roh) {
         s.auftrag.csv = std::string(roh);
         // An empty name has to be refused, because an empty string in the order means that this
         // output was not asked for.
         return !w.isEmpty();
     },
     [] { return u"einen Dateinamen"_s; }},
    {u"--bild",
     [](Lesestand& s, const QString& w, std::string_view roh) {
         s.auftrag.bild = std::string(roh);
         // At least five characters, so that something stands before the suffix: "a.png" passes,
         // ".png" with its four does not.
         return w.endsWith(u".png"_s, Qt::CaseInsensitive) && w.size() >= 5;
     },
     [] { return u"einen Dateinamen auf .png"_s; }},
    {u"--wachstum",
     [](Lesestand& s, const QString& w, std::string_view roh) {
         s.auftrag.wachstum = std::string(roh);
         return !w.isEmpty();
     },
     [] { return u"einen Dateinamen"_s; }},
    {u"--wert",
     [](Lesestand& s, const QString& w, std::string_view) {
         return Setzen(s.auftrag.wert, messreihe::Messgroesse_Lesen(Utf8(w)));
     },
     [] { return u"zuweisungen, vertauschungen, vergleiche oder zeit"_s; }},
    {u"--bildfeld",
     [](Lesestand& s, const QString& w, std::string_view) {
         s.bildfeld = messreihe::Feldart_Lesen(Utf8(w));
         return s.bildfeld.has_value();
     },
     Feldarten_Aufgezaehlt},
    {u"--bildgroesse",
     [](Lesestand& s, const QString& w, std::string_view) {
         const QStringList teile = w.split(u'x');
         // Everything that is not two numbers round a small x ends as 0 and fails the lower bounds
         // below. "960x600" gives 960 and 600; "960" and "1x2x3" give 0 and 0.
         const int b = teile.size() == 2 ? Ganzzahl<int>(teile[0]).value_or(0) : 0;
         const int h = teile.size() == 2 ? Ganzzahl<int>(teile[1]).value_or(0) : 0;
         s.auftrag.bildgroesse = QSize(b, h);
         return b >= 320 && h >= 240 && b <= 8000 && h <= 8000;
     },
     [] { return u"BREITExHÖHE von 320x240 bis 8000x8000"_s; }},
    {u"--skalierung",
     [](Lesestand& s, const QString& w, std::string_view) {
         const auto faktor = Kommazahl(w);
         return faktor && *faktor >= 1 && *faktor <= 4 && Setzen(s.auftrag.skalierung, faktor);
     },
     [] { return u"einen Faktor von 1 bis 4"_s; }},
};

// The checks that need every option read.
std::variant<Messreihenauftrag, QString> Auftrag_Pruefen(Lesestand stand)
{
    const Einstellungen& e = stand.auftrag.einstellungen;
    if (const auto fehler = messreihe::Fehler(e))
        return Text(*fehler);
    // Checked only now because --bildfeld may stand before --felder on the command line.
    if (stand.bildfeld && std::find(e.Feldarten.begin(), e.Feldarten.end(), *stand.bildfeld) == e.Feldarten.end())
        return u"Die Feldart des Diagramms ist nicht Teil der Messreihe."_s;
    if (stand.auftrag.formeln && stand.auftrag.bild.empty())
        return u"„--formeln“ zeichnet in das Diagramm und braucht „--bild“."_s;
    // The first kind of the series stands in when none was chosen. This has to happen before the
    // move below, since e refers into the order that is moved away.
    stand.auftrag.bildfeld = stand.bildfeld.value_or(e.Feldarten.front());
    return std::move(stand.auftrag);
}

} // namespace

// Puts the fixed paragraphs round the two parts built from the lists. Ranges and defaults are
// plain text here, so a change to the limits in Wertoptionen has to be repeated in these lines.
QString Messreihe_Hilfe()
{
    const QString vorher = u"Misst die Sortieralgorithmen auf Feldern wachsender Größe, ohne Fenster, und\n"
                           u"schreibt je Algorithmus, Feldart und Größe die Zuweisungen, Vertauschungen,\n"
                           u"Vergleiche und die Zeit (Median der Wiederholungen) als CSV.\n"
                           u"Ohne --messreihe startet ordnarium sein Fenster, mit DATEI mit dem Feld\n"
                           u"aus dieser Datei: ganze Zahlen, getrennt durch Zeilenumbrüche, Leerzeichen,\n"
                           u"Tabulatoren, Kommas oder Semikolons; Zeilen mit „#“ am Anfang zählen nicht.\n"
                           u"\n"
                           u"Optionen:\n"
                           u"  --groessen LISTE       Feldgrößen, durch Kommas getrennt\n"
                           u"                         (Vorgabe: 10,100,1000,10000,100000,1000000)\n"
                           u"  --felder LISTE         Feldarten, durch Kommas getrennt:\n"_s;
    const QString danach = u"  --wiederholungen N     Läufe je Größe auf zufälligen Feldern, je mit neuem\n"
                           u"                         Feld, 1 bis 99 (Vorgabe: 3)\n"_s;
    const QString nachher = u"  --startwert N          Startwert der Zufallsfelder, 0 bis 18446744073709551615;\n"
                            u"                         derselbe Startwert ergibt dieselben Zählungen (Vorgabe: 1)\n"
                            u"  --budget SEKUNDEN      Zeitbudget je Lauf (Vorgabe: 5); eine Größe, deren\n"
                            u"                         geschätzte oder gemessene Zeit es übersteigt, wird mit\n"
                            u"                         allen größeren als „übersprungen“ vermerkt\n"
                            u"  --csv DATEI            CSV in DATEI statt auf die Standardausgabe\n"
                            u"  --bild DATEI.png       das Diagramm als PNG; nicht dieselbe Datei wie --csv\n"
                            u"  --wachstum DATEI       je Algorithmus, Feldart und Wert Exponent und Klasse\n"
                            u"                         (n, n log n, n²) der Messpunkte als CSV\n"
                            u"  --wert WERT            Wert im Diagramm: zuweisungen, vertauschungen,\n"
                            u"                         vergleiche, zeit (Vorgabe: zuweisungen)\n"
                            u"  --bildfeld ART         Feldart im Diagramm (Vorgabe: die erste der Messreihe)\n"
                            u"  --formeln              die genauen Zählungen gestrichelt ins Diagramm, wo die\n"
                            u"                         Regeln des Programms sie festlegen; nur mit --bild\n"
                            u"  --bildgroesse BxH      Größe des Diagramms in Punkten (Vorgabe: 960x600)\n"
                            u"  --skalierung FAKTOR    Pixel je Punkt, 1 bis 4 (Vorgabe: 1)\n"
                            u"  -h, --help             diese Hilfe\n"
                            u"  --version              die Version\n"
                            u"\n"
                            u"Die CSV trennt die Spalten mit Semikolons und schreibt Dezimalzahlen mit Komma.\n"
                            u"Dateien erscheinen erst vollständig; eine vorhandene Datei wird ersetzt, ein\n"
                            u"Gerät, eine FIFO, ein Socket oder ein Ordner unter dem Namen nicht.\n"
                            u"Strg+C beendet die Messreihe und schreibt die fertigen Zeilen.\n"
                            u"Fortschritt erscheint auf der Standardfehlerausgabe, wenn sie ein Terminal ist.\n"
                            u"\n"
                            u"Rückgabewerte: 0 fertig, 1 Schreibfehler am Ende (auch der Standardausgabe),\n"
                            u"2 ungültige Optionen, Ausgabedatei oder Fehler in einem Text (nichts\n"
                            u"geschrieben), 3 Fehler während eines Texts (seine Zeilen enden dort, mit\n"
                            u"„Fehler“ als Zeit; die übrigen sind geschrieben), 130 mit Strg+C abgebrochen\n"
                            u"(die fertigen Zeilen geschrieben).\n"_s;
    return vorher + Felderoption() + danach + Algorithmenoption() + nachher;
}

// Goes through the arguments from left to right and returns the message for the first one that is
// invalid. A flag is tried first, then the table of options with a value; conflicts between
// options are left to Auftrag_Pruefen at the end.
std::variant<Messreihenauftrag, QString> Messreihe_Lesen(const std::vector<std::string>& argumente)
{
    Lesestand stand;
    bool nurArgumente = false;
    for (std::size_t i = 0; i < argumente.size(); ++i) {
        auto [roh, rohwert] = optionen::Zerlegen(argumente[i]);
        const QString name = Text(roh);
        // The series takes no arguments besides options, so whatever follows "--" is refused, even
        // if it looks like an option.
        if (nurArgumente)
            return optionen::Unerwartetes_Argument(Text(argumente[i]));
        if (!rohwert && name == u"--"_s) {
            nurArgumente = true;
            continue;
        }
        // A flag counts only without a value attached. With one it falls through to the table, is
        // not found there and is reported as an unknown option.
        if (!rohwert && Schalter_Lesen(stand.auftrag, name))
            continue;
        const auto option = std::ranges::find_if(Wertoptionen, [&](const Wertoption& o) { return name == o.name; });
        if (option == std::end(Wertoptionen)) {
            if (name.startsWith(u'-'))
                return optionen::Unbekannte_Option(name);
            return optionen::Unerwartetes_Argument(name);
        }
        // The index goes along because the value may be the next argument, which the loop must
        // then not read as an option.
        rohwert = optionen::Wert_Nehmen(argumente, i, rohwert);
        if (!rohwert)
            return optionen::Fehlender_Wert(name);
        const QString w = Text(*rohwert);
        // For --wiederholungen with the value 0 the message reads: Ungültiger Wert „0“ für
        // „--wiederholungen“: erwartet eine ganze Zahl von 1 bis 99.
        if (!option->lesen(stand, w, *rohwert))
            return u"Ungültiger Wert „"_s + w + u"“ für „"_s + name + u"“: erwartet "_s + option->erwartet() + u'.';
    }
    return Auftrag_Pruefen(std::move(stand));
}

namespace {

using Ausgabe = std::optional<plattform::Ausgabedatei>;

// The files are opened before the series runs, so that a path that cannot be
// written stops it at once; they appear only complete, when committed.
bool Ausgaben_Oeffnen(const Messreihenauftrag& auftrag, Ausgabe& csv, Ausgabe& bild, Ausgabe& wachstum)
{
    // All pairs of outputs are compared before the first is opened: two outputs under one name
    // would replace each other when committed.
    if (!auftrag.csv.empty() && !auftrag.bild.empty() && plattform::Dieselbe_Datei(auftrag.csv, auftrag.bild)) {
        Fehler_Ausgeben(messreihe::Meldung_Dieselbe_Datei());
        return false;
    }
    for (const auto& [pfad, option] : {std::pair{&auftrag.csv, u"--csv"_s}, std::pair{&auftrag.bild, u"--bild"_s}})
        if (!pfad->empty() && !auftrag.wachstum.empty() && plattform::Dieselbe_Datei(*pfad, auftrag.wachstum)) {
            Fehler_Ausgeben(u"„--wachstum“ und „"_s + option + u"“ können nicht in dieselbe Datei gehen."_s);
            return false;
        }
    for (const auto& [pfad, datei] :
         {std::pair{&auftrag.csv, &csv}, std::pair{&auftrag.bild, &bild}, std::pair{&auftrag.wachstum, &wachstum}}) {
        // The optional stays empty for an output not asked for; Messreihe_Ausfuehren tests just
        // that when it writes.
        if (pfad->empty())
            continue;
        try {
            // When a later file fails, those already opened stay with the caller, which returns 2
            // and destroys them uncommitted.
            datei->emplace(*pfad);
        } catch (const plattform::Ausgabefehler& f) {
            Fehler_Ausgeben(Dateiname(*pfad) + u" kann nicht geschrieben werden: "_s + f.Meldung());
            return false;
        }
    }
    return true;
}

// The rows, also those done before Ctrl+C; nothing when memory cannot hold
// the largest field.
std::optional<std::vector<messreihe::Zeile>> Reihe_Messen(const Einstellungen& einstellungen)
{
    Terminalfortschritt fortschritt;
    std::vector<messreihe::Zeile> zeilen;
    // Covers the check and the series alike. The size is widened to 64 bits before the
    // multiplication, so the product does not overflow a smaller type; a largest size of 1000000
    // asks for 4000000 bytes.
    try {
        // The series sorts every size in one field of the largest; the
        // system would promise it and fail only once it is filled.
        plattform::Speicher_Pruefen(static_cast<std::uint64_t>(std::ranges::max(einstellungen.Groessen))
                                    * sizeof(std::int32_t));
        // Progress is passed only when standard error is a terminal, so that a log file gets no
        // escape sequences. The interruption lets the series end early and still return its rows.
        zeilen = messreihe::Messen(einstellungen, isatty(STDERR_FILENO) ? &fortschritt : nullptr, Unterbrechung());
    } catch (const std::bad_alloc&) {
        fortschritt.Abschliessen();
        Fehler_Ausgeben(u"Der Speicher reicht für das größte Feld nicht aus."_s);
        return std::nullopt;
    }
    fortschritt.Abschliessen();
    return zeilen;
}

// Writes and commits in one step, so that a failure of either gives the same message and false. It
// does not end the program: the caller goes on with the other outputs.
bool Festschreiben(plattform::Ausgabedatei& datei, const std::filesystem::path& pfad, std::string_view daten)
{
    try {
        datei.Schreiben(daten);
        datei.Festschreiben();
        return true;
    } catch (const plattform::Ausgabefehler& f) {
        Fehler_Ausgeben(Dateiname(pfad) + u" konnte nicht geschrieben werden: "_s + f.Meldung());
        return false;
    }
}

bool Diagramm_Schreiben(const std::vector<messreihe::Zeile>& zeilen, const Messreihenauftrag& auftrag,
                        plattform::Ausgabedatei& bild)
{
    // The picture is encoded in memory first, so that the output file gets its bytes only when the
    // whole PNG exists.
    QByteArray png;
    QBuffer puffer(&png);
    puffer.open(QIODevice::WriteOnly);
    // Stays null when drawing runs out of memory. The empty handler below relies on that: the test
    // for null after it reports both cases with one message.
    QImage diagramm;
    try {
        messreihe::Diagrammzusatz zusatz;
        zusatz.Formeln = auftrag.formeln;
        diagramm = messreihe::Diagramm_Bild(zeilen, auftrag.wert, auftrag.bildfeld, auftrag.bildgroesse,
                                            auftrag.skalierung, zusatz);
    } catch (const std::bad_alloc&) {
    }
    if (diagramm.isNull() || !diagramm.save(&puffer, "PNG")) {
        // The message names pixels, not points: 960x600 at a scale of 2 is given as 1920 × 1200.
        Fehler_Ausgeben(Dateiname(auftrag.bild) + u" konnte nicht geschrieben werden: Das Diagramm von "_s
                        + QString::number(auftrag.bildgroesse.width() * auftrag.skalierung) + u" × "_s
                        + QString::number(auftrag.bildgroesse.height() * auftrag.skalierung)
                        + u" Pixeln passt nicht in den Arbeitsspeicher."_s);
        return false;
    }
    return Festschreiben(bild, auftrag.bild, std::string_view(png.constData(), static_cast<std::size_t>(png.size())));
}

} // namespace

namespace {

// The texts of --ablauf after the algorithms chosen, each translated before
// anything runs; false, with the error on standard error, for a file, a name
// or a text refused.
bool Texte_Hinzufuegen(const Messreihenauftrag& auftrag, Einstellungen& e, std::vector<std::string>& pfade)
{
    // Serves only to check names and texts. It lives across the loop, so that each name is checked
    // with the earlier texts already set.
    ablauf::Verfahrensliste liste;
    for (const std::string& pfad : auftrag.ablauf) {
        const auto text = Ablaufdatei_Lesen(pfad);
        if (const auto* fehler = std::get_if<QString>(&text)) {
            Fehler_Ausgeben(*fehler);
            return false;
        }
        const std::string name = Ablaufname(pfad);
        // Collects the refusal of the name or, if the name is accepted, that of the text, so that
        // both are reported in one place.
        std::optional<std::string> fehler = liste.Namensfehler(name);
        if (!fehler)
            try {
                liste.Eigenes_Setzen(name, std::get<std::string>(text));
            } catch (const std::invalid_argument& f) {
                fehler = f.what();
            }
        if (fehler) {
            Fehler_Ausgeben(QString::fromLocal8Bit(pfad) + u": "_s + Text(*fehler));
            return false;
        }
        try {
            // The number passed last counts on from the examples: if there were 5 of them, the
            // first text would get 5 and the second 6. It relies on pfade growing only after this
            // call.
            e.Algorithmen.emplace_back(name, ablauf::Uebersetzen(std::get<std::string>(text)),
                                       messreihe::Beispielverfahren().size() + pfade.size());
        } catch (const ablauf::Textfehler& f) {
            Textfehler_Ausgeben(pfad, f);
            return false;
        }
        // Keeps pfade in step with the algorithms appended to e; Messreihe_Ausfuehren finds the
        // file of a failed text by that order.
        pfade.push_back(pfad);
    }
    return true;
}

} // namespace

int Messreihe_Ausfuehren(const Messreihenauftrag& auftrag)
{
    // A reader that goes away (`| head`) makes writes fail with EPIPE
    // instead of ending the program before its files are written.
    std::signal(SIGPIPE, SIG_IGN);
    // A copy, because the order is const and the texts are appended to its algorithms.
    Einstellungen einstellungen = auftrag.einstellungen;
    std::vector<std::string> pfade;
    if (!Texte_Hinzufuegen(auftrag, einstellungen, pfade))
        return 2;
    Ausgabe csv;
    Ausgabe bild;
    Ausgabe wachstum;
    if (!Ausgaben_Oeffnen(auftrag, csv, bild, wachstum))
        return 2;

    // Drawing the plot needs fonts, not a screen; without a plot Qt is not
    // started at all. Qt gets none of the series' arguments: it would take
    // values of the series' options for its own (`--csv -platform`).
    int qtArgc = 1;
    // An array and not a literal, since argv needs writable characters. It is declared before the
    // application, as are the count and the pointers, so that they outlive it.
    char programm[] = "ordnarium";
    char* qtArgv[] = {programm, nullptr};
    std::optional<QGuiApplication> anwendung;
    if (bild) {
        // Has to be set before the application is constructed, which is when Qt chooses its
        // platform.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        anwendung.emplace(qtArgc, qtArgv);
    }

    // Set up before the series starts, so that Ctrl+C asks Messen to stop instead of ending the
    // program with the finished rows lost.
    Unterbrechung_Abfangen();
    const std::optional<std::vector<messreihe::Zeile>> zeilen = Reihe_Messen(einstellungen);
    // The message is already out; the opened files are dropped without being committed.
    if (!zeilen)
        return 1;
    // Read once, right after measuring: Ctrl+C during the writing below no longer makes the series
    // count as interrupted.
    const bool abgebrochen = Unterbrechung().Gesetzt();
    bool fehlgeschlagen = false;
    for (const messreihe::Zeile& z : *zeilen) {
        if (!z.Fehler)
            continue;
        fehlgeschlagen = true;
        // The texts stand after the others in the order of their files.
        const auto stelle =
            std::ranges::find_if(einstellungen.Algorithmen,
                                 [&](const messreihe::Reihenverfahren& v) { return v == z.algorithmus; })
            - einstellungen.Algorithmen.begin();
        // The place among the texts, counted from the first of them. With six algorithms and two
        // texts, place 7 gives 7 - (8 - 2) = 1, the second file. For place 2 the unsigned
        // subtraction wraps round to a huge number, so the comparison below fails and the
        // algorithm's name is used instead.
        const std::size_t text = static_cast<std::size_t>(stelle) - (einstellungen.Algorithmen.size() - pfade.size());
        const QString ort = text < pfade.size() ? QString::fromLocal8Bit(pfade[text]) : Text(z.algorithmus.Name());
        Fehler_Ausgeben(ort + u": "_s + Text(*z.Fehler) + u" (Größe "_s + QString::number(z.Groesse) + u", Feld „"_s
                        + Text(messreihe::Name(z.art)) + u"“)"_s);
    }

    // Becomes false with the first output that fails and stays so, while the others are still
    // tried.
    bool geschrieben = true;
    const std::string text = messreihe::Csv(*zeilen);
    if (csv)
        geschrieben = Festschreiben(*csv, auftrag.csv, text);
    else
        geschrieben = Ausgeben(text);
    if (wachstum)
        geschrieben = Festschreiben(*wachstum, auftrag.wachstum, messreihe::Wachstum_Csv(*zeilen)) && geschrieben;
    if (bild)
        geschrieben = Diagramm_Schreiben(*zeilen, auftrag, *bild) && geschrieben;
    if (abgebrochen)
        Fehler_Ausgeben(u"Messreihe abgebrochen; "_s + QString::number(zeilen->size())
                        + u" fertige Zeilen geschrieben."_s);
    // A file not written says more than the interruption.
    if (!geschrieben)
        return 1;
    // 130 is the shell's usual status for a program ended by Ctrl+C: 128 plus the signal's number,
    // 2.
    if (abgebrochen)
        return 130;
    // A failed text changes only the status, since its rows up to the error are already written;
    // an unwritten output or an interruption takes precedence over it.
    return fehlgeschlagen ? 3 : 0;
}
