#include "app/messreihe_befehl.h"

#include "ordnarium/version.h"
#include "platform/ausgabedatei.h"
#include "platform/speicher.h"
#include "platform/text.h"
#include "series/diagramm.h"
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
    const std::string s = Utf8(text);
    T wert{};
    const auto [ende, fehler] = std::from_chars(s.data(), s.data() + s.size(), wert);
    if (fehler != std::errc() || ende != s.data() + s.size() || s.empty())
        return std::nullopt;
    return wert;
}

std::optional<double> Kommazahl(QString text)
{
    text.replace(u',', u'.');
    const std::string s = Utf8(text);
    double wert = 0;
    const auto [ende, fehler] = std::from_chars(s.data(), s.data() + s.size(), wert);
    // from_chars also reads "nan" and "inf", which no range check below
    // would catch by comparing.
    if (fehler != std::errc() || ende != s.data() + s.size() || s.empty() || !std::isfinite(wert))
        return std::nullopt;
    return wert;
}

template <typename T, typename Lesen>
std::optional<std::vector<T>> Liste(const QString& text, Lesen lesen)
{
    std::vector<T> liste;
    for (const QString& teil : text.split(u',', Qt::SkipEmptyParts)) {
        const auto wert = lesen(Utf8(teil.trimmed()));
        if (!wert)
            return std::nullopt;
        if (std::find(liste.begin(), liste.end(), *wert) == liste.end())
            liste.push_back(*wert);
    }
    if (liste.empty())
        return std::nullopt;
    return liste;
}

sortierung::Abbruchmarke unterbrochen;

extern "C" void Unterbrechen(int)
{
    unterbrochen.Setzen();
}

// Progress on one line of the terminal, rewritten after every run.
class Terminalfortschritt final : public messreihe::Rueckmeldung {
public:
    void Zeile_Fertig(const messreihe::Zeile& zeile) override
    {
        letzte_ = std::string(messreihe::Name(zeile.algorithmus)) + ", " + std::string(messreihe::Name(zeile.art))
            + ", n = " + std::to_string(zeile.Groesse);
        ++zeilen_;
    }

    void Fortschritt_Melden(const messreihe::Fortschritt& f) override
    {
        std::string text =
            "\r\033[KMessreihe: " + std::to_string(f.LaeufeFertig) + " Läufe, " + std::to_string(zeilen_) + " Zeilen";
        if (f.RestSekunden)
            text += ", " + std::to_string(static_cast<int>(f.Anteil * 100)) + " %, Rest "
                + messreihe::Dauer(*f.RestSekunden);
        if (!letzte_.empty())
            text += " \xE2\x80\x93 zuletzt " + letzte_;
        std::fputs(text.c_str(), stderr);
        std::fflush(stderr);
        geschrieben_ = true;
    }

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

void Fehler_Ausgeben(const QString& meldung)
{
    std::fputs(Utf8(u"ordnarium: "_s + meldung + u'\n').c_str(), stderr);
}

// A write to standard output that fails (a full disk, a reader that has gone
// away) is an error, not something to pass over.
bool Ausgeben(std::string_view text)
{
    if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0)
        return true;
    Fehler_Ausgeben(u"Die Standardausgabe konnte nicht geschrieben werden."_s);
    return false;
}

QString Dateiname(const std::filesystem::path& pfad)
{
    return u"„"_s + plattform::Anzeigename(pfad) + u"“"_s;
}

// The options that need no display when they stand alone.
bool Ohne_Fenster(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--messreihe")
            return true;
    if (argc != 2)
        return false;
    const std::string_view option = argv[1];
    return option == "--help" || option == "-h" || option == "--version";
}

// An option whose values are the words of a table, wrapped within 80
// columns under the column of the descriptions.
QString Listenoption(const QString& option, const QStringList& woerter, const QString& nachsatz)
{
    constexpr qsizetype Spalte = 25;
    constexpr qsizetype Breite = 80;
    QString text = option.leftJustified(Spalte);
    qsizetype zeile = text.size();
    for (qsizetype i = 0; i < woerter.size(); ++i) {
        const QString wort = woerter[i] + (i + 1 < woerter.size() ? u","_s : u""_s);
        if (i > 0 && zeile + 1 + wort.size() > Breite) {
            text += u'\n' + QString(Spalte, u' ');
            zeile = Spalte;
        } else if (i > 0) {
            text += u' ';
            ++zeile;
        }
        text += wort;
        zeile += wort.size();
    }
    return text + nachsatz;
}

QString Algorithmenoption()
{
    QStringList namen;
    for (const sortierung::Verfahren& v : sortierung::Algorithmen)
        namen << Text(v.Name);
    return Listenoption(u"  --algorithmen LISTE"_s, namen, u" (Vorgabe: alle)\n"_s);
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

} // namespace

QString Versionstext()
{
    return u"Ordnarium " ORDNARIUM_VERSION ""_s;
}

QString Messreihe_Hilfe()
{
    const QString vorher = u"Aufruf: ordnarium --messreihe [Optionen]\n"
                           u"       ordnarium [DATEI]\n"
                           u"       ordnarium --arbeitsblatt --pdf DATEI [Optionen]  (mehr mit --arbeitsblatt --help)\n"
                           u"       ordnarium --help | --version\n"
                           u"\n"
                           u"Misst die Sortieralgorithmen auf Feldern wachsender Größe, ohne Fenster, und\n"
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
                            u"  --wert WERT            Wert im Diagramm: zuweisungen, vertauschungen,\n"
                            u"                         vergleiche, zeit (Vorgabe: zuweisungen)\n"
                            u"  --bildfeld ART         Feldart im Diagramm (Vorgabe: die erste der Messreihe)\n"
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
                            u"2 ungültige Optionen oder Ausgabedatei (nichts geschrieben), 130 mit Strg+C\n"
                            u"abgebrochen (die fertigen Zeilen geschrieben).\n"_s;
    return vorher + Felderoption() + danach + Algorithmenoption() + nachher;
}

std::variant<Messreihenauftrag, QString> Messreihe_Lesen(const std::vector<std::string>& argumente)
{
    Messreihenauftrag auftrag;
    Einstellungen& e = auftrag.einstellungen;
    std::optional<messreihe::Feldart> bildfeld;
    for (std::size_t i = 0; i < argumente.size(); ++i) {
        std::string_view roh = argumente[i];
        std::optional<std::string_view> rohwert;
        if (const std::size_t gleich = roh.find('='); roh.starts_with("--") && gleich != std::string_view::npos) {
            rohwert = roh.substr(gleich + 1);
            roh = roh.substr(0, gleich);
        }
        const QString name = Text(roh);
        if (name == u"--messreihe"_s && !rohwert)
            continue;
        if ((name == u"--help"_s || name == u"-h"_s) && !rohwert) {
            auftrag.hilfe = true;
            continue;
        }
        if (name == u"--version"_s && !rohwert) {
            auftrag.version = true;
            continue;
        }
        static const QStringList mitWert = {u"--groessen"_s,    u"--felder"_s,      u"--wiederholungen"_s,
                                            u"--algorithmen"_s, u"--startwert"_s,   u"--budget"_s,
                                            u"--csv"_s,         u"--bild"_s,        u"--wert"_s,
                                            u"--bildfeld"_s,    u"--bildgroesse"_s, u"--skalierung"_s};
        if (!mitWert.contains(name)) {
            if (name.startsWith(u'-'))
                return u"Unbekannte Option „"_s + name + u"“."_s;
            return u"Unerwartetes Argument „"_s + name + u"“."_s;
        }
        if (!rohwert) {
            if (i + 1 >= argumente.size())
                return u"Der Option „"_s + name + u"“ fehlt ihr Wert."_s;
            rohwert = argumente[++i];
        }
        const QString w = Text(*rohwert);
        const auto ungueltig = [&](const QString& erwartet) -> QString {
            return u"Ungültiger Wert „"_s + w + u"“ für „"_s + name + u"“: erwartet "_s + erwartet + u'.';
        };
        if (name == u"--groessen"_s) {
            const auto groessen = messreihe::Groessen_Lesen(Utf8(w));
            if (!groessen)
                return ungueltig(u"ganze Zahlen, durch Kommas getrennt"_s);
            e.Groessen = *groessen;
        } else if (name == u"--felder"_s) {
            const auto arten = Liste<messreihe::Feldart>(w, messreihe::Feldart_Lesen);
            if (!arten)
                return ungueltig(u"zufaellig, aufsteigend oder absteigend, durch Kommas getrennt"_s);
            e.Feldarten = *arten;
        } else if (name == u"--wiederholungen"_s) {
            const auto n = Ganzzahl<int>(w);
            if (!n || *n < 1 || *n > 99)
                return ungueltig(u"eine ganze Zahl von 1 bis 99"_s);
            e.Wiederholungen = *n;
        } else if (name == u"--algorithmen"_s) {
            const auto algorithmen = Liste<messreihe::Algorithmus>(w, messreihe::Algorithmus_Lesen);
            if (!algorithmen)
                return ungueltig(u"Namen der Algorithmen, durch Kommas getrennt"_s);
            e.Algorithmen = *algorithmen;
        } else if (name == u"--startwert"_s) {
            const auto n = Ganzzahl<std::uint64_t>(w);
            if (!n)
                return ungueltig(u"eine ganze Zahl von 0 bis 18446744073709551615"_s);
            e.Startwert = *n;
        } else if (name == u"--budget"_s) {
            const auto s = Kommazahl(w);
            if (!s || !(*s > 0) || *s > 86'400)
                return ungueltig(u"Sekunden über 0 bis 86400"_s);
            e.BudgetSekunden = *s;
        } else if (name == u"--csv"_s) {
            if (w.isEmpty())
                return ungueltig(u"einen Dateinamen"_s);
            auftrag.csv = std::string(*rohwert);
        } else if (name == u"--bild"_s) {
            if (!w.endsWith(u".png"_s, Qt::CaseInsensitive) || w.size() < 5)
                return ungueltig(u"einen Dateinamen auf .png"_s);
            auftrag.bild = std::string(*rohwert);
        } else if (name == u"--wert"_s) {
            const auto g = messreihe::Messgroesse_Lesen(Utf8(w));
            if (!g)
                return ungueltig(u"zuweisungen, vertauschungen, vergleiche oder zeit"_s);
            auftrag.wert = *g;
        } else if (name == u"--bildfeld"_s) {
            bildfeld = messreihe::Feldart_Lesen(Utf8(w));
            if (!bildfeld)
                return ungueltig(u"zufaellig, aufsteigend oder absteigend"_s);
        } else if (name == u"--bildgroesse"_s) {
            const QStringList teile = w.split(u'x');
            const int b = teile.size() == 2 ? Ganzzahl<int>(teile[0]).value_or(0) : 0;
            const int h = teile.size() == 2 ? Ganzzahl<int>(teile[1]).value_or(0) : 0;
            if (b < 320 || h < 240 || b > 8000 || h > 8000)
                return ungueltig(u"BREITExHÖHE von 320x240 bis 8000x8000"_s);
            auftrag.bildgroesse = QSize(b, h);
        } else if (name == u"--skalierung"_s) {
            const auto s = Kommazahl(w);
            if (!s || !(*s >= 1 && *s <= 4))
                return ungueltig(u"einen Faktor von 1 bis 4"_s);
            auftrag.skalierung = *s;
        }
    }
    if (const auto fehler = messreihe::Fehler(e))
        return Text(*fehler);
    if (bildfeld) {
        if (std::find(e.Feldarten.begin(), e.Feldarten.end(), *bildfeld) == e.Feldarten.end())
            return u"Die Feldart des Diagramms ist nicht Teil der Messreihe."_s;
        auftrag.bildfeld = *bildfeld;
    } else {
        auftrag.bildfeld = e.Feldarten.front();
    }
    return auftrag;
}

std::variant<std::optional<std::filesystem::path>, int> Fensterstart(int argc, char* argv[])
{
    std::optional<std::filesystem::path> datei;
    bool nurNamen = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (!nurNamen && argument == "--") {
            nurNamen = true;
            continue;
        }
        QString fehler;
        if (!nurNamen && argument.size() > 1 && argument.front() == '-')
            fehler = u"Unbekannte Option „"_s + QString::fromLocal8Bit(argument) + u"“."_s;
        else if (datei)
            fehler = u"Es kann nur eine Datei geladen werden."_s;
        if (!fehler.isEmpty()) {
            Fehler_Ausgeben(fehler + u"\nMehr mit „ordnarium --help“."_s);
            return 2;
        }
        datei = std::filesystem::path(argument);
    }
    return datei;
}

std::optional<int> Befehlszeile_Ausfuehren(int argc, char* argv[])
{
    if (!Ohne_Fenster(argc, argv))
        return std::nullopt;
    // A reader that goes away (`| head`) makes writes fail with EPIPE
    // instead of ending the program before its files are written.
    std::signal(SIGPIPE, SIG_IGN);

    const auto gelesen = Messreihe_Lesen(std::vector<std::string>(argv + 1, argv + argc));
    if (const auto* fehler = std::get_if<QString>(&gelesen)) {
        Fehler_Ausgeben(*fehler + u"\nMehr mit „ordnarium --help“."_s);
        return 2;
    }
    const Messreihenauftrag& auftrag = std::get<Messreihenauftrag>(gelesen);
    if (auftrag.hilfe)
        return Ausgeben(Utf8(Messreihe_Hilfe())) ? 0 : 1;
    if (auftrag.version)
        return Ausgeben(Utf8(Versionstext() + u'\n')) ? 0 : 1;

    if (!auftrag.csv.empty() && !auftrag.bild.empty() && plattform::Dieselbe_Datei(auftrag.csv, auftrag.bild)) {
        Fehler_Ausgeben(messreihe::Meldung_Dieselbe_Datei());
        return 2;
    }
    // The files are opened before the series runs, so that a path that cannot
    // be written stops it at once; they appear only complete, when committed.
    std::optional<plattform::Ausgabedatei> csv;
    std::optional<plattform::Ausgabedatei> bild;
    for (const auto& [pfad, datei] : {std::pair{&auftrag.csv, &csv}, std::pair{&auftrag.bild, &bild}}) {
        if (pfad->empty())
            continue;
        try {
            datei->emplace(*pfad);
        } catch (const plattform::Ausgabefehler& f) {
            Fehler_Ausgeben(Dateiname(*pfad) + u" kann nicht geschrieben werden: "_s + f.Meldung());
            return 2;
        }
    }

    // Drawing the plot needs fonts, not a screen; without a plot Qt is not
    // started at all.
    std::optional<QGuiApplication> anwendung;
    if (bild) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        anwendung.emplace(argc, argv);
    }

    struct sigaction aktion = {};
    aktion.sa_handler = Unterbrechen;
    sigemptyset(&aktion.sa_mask);
    sigaction(SIGINT, &aktion, nullptr);
    sigaction(SIGTERM, &aktion, nullptr);

    Terminalfortschritt fortschritt;
    std::vector<messreihe::Zeile> zeilen;
    try {
        // The series sorts every size in one field of the largest; the
        // system would promise it and fail only once it is filled.
        plattform::Speicher_Pruefen(static_cast<std::uint64_t>(std::ranges::max(auftrag.einstellungen.Groessen))
                                    * sizeof(std::int32_t));
        zeilen = messreihe::Messen(auftrag.einstellungen, isatty(STDERR_FILENO) ? &fortschritt : nullptr, unterbrochen);
    } catch (const std::bad_alloc&) {
        fortschritt.Abschliessen();
        Fehler_Ausgeben(u"Der Speicher reicht für das größte Feld nicht aus."_s);
        return 1;
    }
    fortschritt.Abschliessen();
    const bool abgebrochen = unterbrochen.Gesetzt();

    int status = abgebrochen ? 130 : 0;
    const auto schreiben = [&status](plattform::Ausgabedatei& datei, const std::filesystem::path& pfad,
                                     std::string_view daten) {
        try {
            datei.Schreiben(daten);
            datei.Festschreiben();
        } catch (const plattform::Ausgabefehler& f) {
            Fehler_Ausgeben(Dateiname(pfad) + u" konnte nicht geschrieben werden: "_s + f.Meldung());
            status = 1;
        }
    };
    const std::string text = messreihe::Csv(zeilen);
    if (csv)
        schreiben(*csv, auftrag.csv, text);
    else if (!Ausgeben(text))
        status = 1;
    if (bild) {
        QByteArray png;
        QBuffer puffer(&png);
        puffer.open(QIODevice::WriteOnly);
        QImage diagramm;
        try {
            diagramm = messreihe::Diagramm_Bild(zeilen, auftrag.wert, auftrag.bildfeld, auftrag.bildgroesse,
                                                auftrag.skalierung);
        } catch (const std::bad_alloc&) {
        }
        if (diagramm.isNull() || !diagramm.save(&puffer, "PNG")) {
            Fehler_Ausgeben(Dateiname(auftrag.bild) + u" konnte nicht geschrieben werden: Das Diagramm von "_s
                            + QString::number(auftrag.bildgroesse.width() * auftrag.skalierung) + u" × "_s
                            + QString::number(auftrag.bildgroesse.height() * auftrag.skalierung)
                            + u" Pixeln passt nicht in den Arbeitsspeicher."_s);
            status = 1;
        } else {
            schreiben(*bild, auftrag.bild, std::string_view(png.constData(), static_cast<std::size_t>(png.size())));
        }
    }
    if (abgebrochen)
        Fehler_Ausgeben(u"Messreihe abgebrochen; "_s + QString::number(zeilen.size())
                        + u" fertige Zeilen geschrieben."_s);
    return status;
}
