/*
 * Runs an algorithm text on a field of numbers without a window and prints the counters and the
 * resulting field, on request with events and properties. The arguments become an Auftrag, the
 * field is parsed, the text is taken from the built-in table or a file, and then it is translated
 * and run. Each of the reading steps returns either its result or a message, and the first message
 * ends the command before anything runs. Translation errors, runtime errors, interruption and
 * failed writes arrive as exceptions and are turned into exit codes in one place.
 */
#include "app/ablauf_befehl.h"

#include "ablauf/ablauf.h"
#include "ablauf/eigenschaften.h"
#include "ablauf/verfahrensliste.h"
#include "app/ausgabe.h"
#include "app/optionen.h"
#include "app/unterbrechung.h"
#include "platform/text.h"
#include "sorting/abbruch.h"
#include "sorting/sortierung.h"

#include <charconv>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>
#include <variant>

using namespace Qt::StringLiterals;
using plattform::Text;

namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t Hoechste_Textgroesse = 1024 * 1024;

// An empty optional means the option was not given, which differs from an option given with an
// empty value: a missing field is refused, while an empty one is a valid field.
struct Auftrag {
    std::optional<std::string> datei;
    std::optional<std::string> verfahren;
    std::optional<std::string> feld;
    bool ereignisse = false;
    bool eigenschaften = false;
    bool hilfe = false;
};

// The options with a value, and where it goes.
struct Wertoption {
    std::string_view name;
    std::optional<std::string> Auftrag::*ziel;
};

// Each option points at the member it fills, so one code path in Lesen serves them all, including
// the check for repeats. A further option with a text value needs only a member and a row here.
constexpr Wertoption Wertoptionen[] = {
    {"--ablauf", &Auftrag::datei},
    {"--verfahren", &Auftrag::verfahren},
    {"--feld", &Auftrag::feld},
};

// Returns the order or the message for the first mistake, going from left to right. The rules on
// combinations come after the loop, since they need all the arguments.
std::variant<Auftrag, QString> Lesen(const std::vector<std::string>& argumente)
{
    Auftrag auftrag;
    for (std::size_t i = 0; i < argumente.size(); ++i) {
        const std::string& argument = argumente[i];
        if (argument == "--ereignisse") {
            auftrag.ereignisse = true;
            continue;
        }
        if (argument == "--eigenschaften") {
            auftrag.eigenschaften = true;
            continue;
        }
        if (argument == "--help" || argument == "-h") {
            auftrag.hilfe = true;
            continue;
        }
        const std::string_view name = argument;
        const Wertoption* option = nullptr;
        for (const Wertoption& o : Wertoptionen)
            if (o.name == name)
                option = &o;
        if (!option) {
            // A lone "-", "--" and the empty string are reported as unexpected arguments, not as
            // unknown options.
            if (argument.size() > 1 && argument.front() == '-' && argument != "--")
                return optionen::Unbekannte_Option(Text(argument));
            return optionen::Unerwartetes_Argument(Text(argument));
        }
        std::optional<std::string>& ziel = auftrag.*(option->ziel);
        if (ziel)
            return u"Die Option „"_s + Text(name) + u"“ steht zweimal."_s;
        const auto wert = optionen::Wert_Nehmen(argumente, i, std::nullopt);
        if (!wert)
            return optionen::Fehlender_Wert(Text(name));
        ziel = std::string(*wert);
    }
    // Help needs no other option, so it leaves before the completeness checks. Mistakes found in
    // the loop still win: "--help --foo" is an error.
    if (auftrag.hilfe)
        return auftrag;
    if (auftrag.datei && auftrag.verfahren)
        return u"„--ablauf“ und „--verfahren“ schließen einander aus."_s;
    if (!auftrag.datei && !auftrag.verfahren)
        return u"Es fehlt „--ablauf DATEI“ oder „--verfahren NAME“."_s;
    if (!auftrag.feld)
        return u"Es fehlt „--feld“."_s;
    return auftrag;
}

// Joins the names of the same table that Eingebaut searches, so messages and help list exactly
// what is accepted.
QString Verfahrensnamen()
{
    QString namen;
    for (const auto& v : ablauf::Eingebaute())
        namen += (namen.isEmpty() ? u""_s : u", "_s) + Text(v.Name);
    return namen;
}

// The name must be spelt as in the table, case included. The view refers to the table's text and
// is not a copy.
std::variant<std::string_view, QString> Eingebaut(std::string_view name)
{
    if (const auto* eingebaut = ablauf::Eingebautes_Namens(name))
        return eingebaut->Text;
    return u"Unbekanntes Verfahren „"_s + Text(name) + u"“; es gibt "_s + Verfahrensnamen() + u"."_s;
}

// Decimal whole numbers in the field's 32-bit range, with an optional sign,
// separated by blanks, tabs, commas, semicolons or line breaks.
std::variant<std::vector<ablauf::Wert>, QString> Feld_Lesen(std::string_view text)
{
    std::vector<ablauf::Wert> feld;
    constexpr std::string_view Trenner = " \t,;\r\n";
    std::size_t i = 0;
    // Runs of separators count as one, so "1,,2" gives 1 and 2, and a text of separators only
    // gives the empty field.
    while (i < text.size()) {
        if (Trenner.find(text[i]) != std::string_view::npos) {
            ++i;
            continue;
        }
        std::size_t ende = i;
        while (ende < text.size() && Trenner.find(text[ende]) == std::string_view::npos)
            ++ende;
        std::string_view zahl = text.substr(i, ende - i);
        const std::string_view ganz = zahl;
        // std::from_chars takes a minus sign but no plus, so one leading plus is dropped: "+5" is
        // read as 5.
        if (zahl.starts_with('+'))
            zahl.remove_prefix(1);
        std::int32_t wert = 0;
        const auto [rest, fehler] = std::from_chars(zahl.data(), zahl.data() + zahl.size(), wert);
        // Once the plus is gone, "+" is empty and "+-5" would read as -5, hence the look at ganz.
        // The comparison with the end refuses "3x", where reading stops at the x, and fehler
        // covers 2147483648, which does not fit.
        if (zahl.empty() || zahl.starts_with("-+") || zahl.starts_with("--") || ganz.starts_with("+-")
            || fehler != std::errc{} || rest != zahl.data() + zahl.size())
            return u"„--feld“: „"_s + Text(ganz.substr(0, 40))
                + u"“ ist keine ganze Zahl von -2147483648 bis 2147483647."_s;
        feld.push_back(wert);
        i = ende;
    }
    return feld;
}

// Returns the exit code for invalid input, so that callers can report and leave in one statement.
int Verweigern(const QString& meldung)
{
    Fehler_Ausgeben(meldung + Hilfehinweis);
    return 2;
}

// Carries a failed write out of the observer's callback, through the run, to the handler in
// Ablauf_Ausfuehren.
struct Schreibfehler {};

// The events one a line, "line<TAB>text", written in pieces as they come.
class Ereignisschreiber final : public ablauf::Beobachter {
public:
    explicit Ereignisschreiber(std::int64_t letzter_schritt)
        : letzter_schritt_(letzter_schritt)
    {
    }

    // Collects lines until at least 65536 bytes are waiting, which spares a write for each event.
    // What is left after the run stays in the buffer until the caller calls Leeren; there is no
    // destructor that does it.
    void Ereignis(const ablauf::Vorgang& v, const ablauf::Zaehlung&) override
    {
        puffer_ += std::to_string(v.Zeile);
        puffer_ += '\t';
        puffer_ += ablauf::Text(v, letzter_schritt_);
        puffer_ += '\n';
        if (puffer_.size() >= 1 << 16)
            Leeren();
    }

    void Leeren()
    {
        if (!Ausgeben(puffer_))
            throw Schreibfehler{};
        puffer_.clear();
    }

private:
    std::int64_t letzter_schritt_;
    std::string puffer_;
};

// Every value brings its own leading blank, so the field 1, 3 ends as "Feld: 1 3" and an empty one
// as "Feld:" with nothing after it.
std::string Zaehlerzeilen(const ablauf::Zaehlung& z, std::span<const ablauf::Wert> feld)
{
    std::string s = "Zuweisungen: " + std::to_string(z.Zuweisungen)
        + "\nVertauschungen: " + std::to_string(z.Vertauschungen) + "\nVergleiche: " + std::to_string(z.Vergleiche)
        + "\nSchritte: " + std::to_string(z.Schritte) + "\nFeld:";
    for (const ablauf::Wert w : feld)
        s += ' ' + ablauf::Zahl(w);
    return s + '\n';
}

} // namespace

std::variant<std::string, QString> Ablaufdatei_Lesen(const std::string& name)
{
    const fs::path pfad(name);
    std::error_code fehler;
    const auto status = fs::status(pfad, fehler);
    if (fehler)
        return u"Die Datei „"_s + QString::fromLocal8Bit(name) + u"“ kann nicht gelesen werden: "_s
            + QString::fromLocal8Bit(fehler.message()) + u"."_s;
    // Checked before opening, because opening a named pipe could wait for a writer without end.
    // The status follows symbolic links, so a link to a regular file passes.
    if (!fs::is_regular_file(status))
        return u"Die Datei „"_s + QString::fromLocal8Bit(name) + u"“ ist keine gewöhnliche Datei."_s;
    std::ifstream datei(pfad, std::ios::binary);
    // One byte more than allowed is requested, so an oversized file shows itself without being
    // read whole: 1048576 bytes pass, 1048577 do not.
    std::string text(Hoechste_Textgroesse + 1, '\0');
    datei.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets both the fail and the end-of-file state, which is the
    // normal case. Only a failure without end of file counts as an error.
    if (datei.bad() || (!datei && !datei.eof()) || !datei.is_open())
        return u"Die Datei „"_s + QString::fromLocal8Bit(name) + u"“ kann nicht gelesen werden."_s;
    text.resize(static_cast<std::size_t>(datei.gcount()));
    if (text.size() > Hoechste_Textgroesse)
        return u"Die Datei „"_s + QString::fromLocal8Bit(name) + u"“ ist größer als 1 MiB."_s;
    return text;
}

// "a/b.ablauf" becomes "b", while a name with another ending keeps it. A file called just
// ".ablauf" gives an empty name.
std::string Ablaufname(const std::string& pfad)
{
    std::string name = fs::path(pfad).filename().string();
    if (name.ends_with(".ablauf"))
        name.resize(name.size() - std::string_view(".ablauf").size());
    return name;
}

// Writes path:line:column: message to standard error. For a built-in text its name stands where
// the path would.
void Textfehler_Ausgeben(const std::string& pfad, const ablauf::Textfehler& f)
{
    std::fputs(
        (pfad + ':' + std::to_string(f.Zeile()) + ':' + std::to_string(f.Spalte()) + ": " + f.Meldung() + '\n').c_str(),
        stderr);
}

void Laufzeitfehler_Ausgeben(const std::string& pfad, const ablauf::Laufzeitfehler& f)
{
    std::fputs((pfad + ':' + std::to_string(f.Zeile()) + ": " + f.Meldung() + '\n').c_str(), stderr);
}

int Ablauf_Ausfuehren(const std::vector<std::string>& argumente)
{
    const auto gelesen = Lesen(argumente);
    if (const auto* fehler = std::get_if<QString>(&gelesen))
        return Verweigern(*fehler);
    const Auftrag& auftrag = std::get<Auftrag>(gelesen);
    if (auftrag.hilfe)
        return Ausgeben(Ablauf_Hilfe().toStdString()) ? 0 : 1;
    // The field has a value here, since Lesen refuses an order without one unless help was asked
    // for. It is parsed before any file is read, so a bad field is reported first.
    const auto feld = Feld_Lesen(*auftrag.feld);
    if (const auto* fehler = std::get_if<QString>(&feld))
        return Verweigern(*fehler);
    std::string text;
    std::string name;
    if (auftrag.verfahren) {
        const auto eingebaut = Eingebaut(*auftrag.verfahren);
        if (const auto* fehler = std::get_if<QString>(&eingebaut))
            return Verweigern(*fehler);
        text = std::get<std::string_view>(eingebaut);
        name = *auftrag.verfahren;
    } else {
        auto inhalt = Ablaufdatei_Lesen(*auftrag.datei);
        if (const auto* fehler = std::get_if<QString>(&inhalt)) {
            // Ends with the same code as Verweigern, but without the hint at the help.
            Fehler_Ausgeben(*fehler);
            return 2;
        }
        text = std::move(std::get<std::string>(inhalt));
        name = *auftrag.datei;
    }
    // Declared outside the try block because the runs below need it; it is filled inside, so that
    // only translation errors are handled here.
    std::optional<ablauf::Programm> programm;
    try {
        programm.emplace(ablauf::Uebersetzen(text));
    } catch (const ablauf::Textfehler& f) {
        Textfehler_Ausgeben(name, f);
        return 2;
    }
    // A reader that goes away (`| head`) makes writes fail with EPIPE
    // instead of ending the program.
    std::signal(SIGPIPE, SIG_IGN);
    // Has to come before the first run, so that Ctrl+C reaches the run through grenzen.Abbruch and
    // ends in the exit code 130 below.
    Unterbrechung_Abfangen();
    ablauf::Grenzen grenzen;
    grenzen.Abbruch = &Unterbrechung();
    const std::vector<ablauf::Wert>& werte = std::get<std::vector<ablauf::Wert>>(feld);
    try {
        // The counting run first: an error then leaves standard output
        // empty, and the events know the number of the last step.
        ablauf::Lauf lauf(*programm, werte, nullptr, false, grenzen);
        lauf.Ganz();
        std::string eigenschaften;
        // Worked out before anything is written, so an error in here leaves standard output empty
        // too.
        if (auftrag.eigenschaften)
            for (const std::string& zeile : ablauf::Eigenschaften(*programm, werte, grenzen))
                eigenschaften += zeile + '\n';
        // A second run over the same program and field, this time with the observer. Its events
        // are written while it runs, so an interruption can leave part of them on standard output.
        if (auftrag.ereignisse) {
            Ereignisschreiber schreiber(lauf.Zaehlerstand().Schritte + 1);
            ablauf::Lauf mit_ereignissen(*programm, werte, &schreiber, true, grenzen);
            mit_ereignissen.Ganz();
            // Writes the remaining events; without it they would be lost, and they have to precede
            // the counters.
            schreiber.Leeren();
        }
        return Ausgeben(Zaehlerzeilen(lauf.Zaehlerstand(), lauf.Feld()) + eigenschaften) ? 0 : 1;
    } catch (const ablauf::Laufzeitfehler& f) {
        Laufzeitfehler_Ausgeben(name, f);
        return 3;
    } catch (const ablauf::Abgebrochen&) {
        return 130;
    } catch (const Schreibfehler&) {
        return 1;
    }
}

// Expects the whole argument list, the option itself included, and accepts nothing beside it. The
// text is passed on unchanged.
int Ablauf_Zeigen(const std::vector<std::string>& argumente)
{
    if (argumente.size() != 2 || argumente[0] != "--ablauf-zeigen")
        return Verweigern(u"„--ablauf-zeigen“ nimmt genau einen Namen: "_s + Verfahrensnamen() + u"."_s);
    const auto eingebaut = Eingebaut(argumente[1]);
    if (const auto* fehler = std::get_if<QString>(&eingebaut))
        return Verweigern(*fehler);
    return Ausgeben(std::get<std::string_view>(eingebaut)) ? 0 : 1;
}

// The names come from the table, but limits, separators and exit codes are written out. A change
// to Hoechste_Textgroesse, Feld_Lesen or the return values above has to be repeated here.
QString Ablauf_Hilfe()
{
    return u"Ablauf (ohne Fenster): ein Text in der Notation der Vorführung auf einem Feld\n"
           u"  --ablauf DATEI         der Text aus DATEI (UTF-8, höchstens 1 MiB)\n"
           u"  --verfahren NAME       statt einer Datei der eingebaute Text von\n"
           u"                         "_s
        + Verfahrensnamen()
        + u"\n"
          u"  --feld \"ZAHLEN\"        das Feld: ganze Zahlen von -2147483648 bis 2147483647,\n"
          u"                         getrennt durch Leerzeichen, Tabulatoren, Kommas,\n"
          u"                         Semikolons oder Zeilenumbrüche; \"\" ist das leere Feld\n"
          u"  --ereignisse           vorher jedes Ereignis mit seiner Zeile, getrennt durch\n"
          u"                         einen Tabulator\n"
          u"  --eigenschaften        danach, je eine Zeile: sortiert, vollständig, stabil und\n"
          u"                         an Ort und Stelle (ist das Feld nicht sortiert, nur die\n"
          u"                         erste)\n"
          u"  --ablauf-zeigen NAME   gibt den eingebauten Text aus\n"
          u"\n"
          u"Ausgabe: Zuweisungen, Vertauschungen, Vergleiche, Schritte und Feld, je eine Zeile.\n"
          u"Fehler erscheinen als „DATEI:Zeile:Spalte: …“ im Text und „DATEI:Zeile: …“ während\n"
          u"des Laufs auf der Standardfehlerausgabe; die Standardausgabe bleibt dann leer.\n"
          u"\n"
          u"Rückgabewerte: 0 fertig, 1 Schreibfehler der Standardausgabe, 2 ungültige Optionen,\n"
          u"Datei oder Fehler im Text, 3 Fehler während des Laufs, 130 mit Strg+C abgebrochen.\n\n"_s;
}
