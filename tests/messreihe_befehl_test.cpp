// `ordnarium --messreihe` as a user runs it: the real program in a process of
// its own, without a display.

#include "ablauf/beispiele.h"
#include "app/befehlszeile.h"
#include "ordnarium/version.h"
#include "series/messreihe.h"
#include "tests/befehlsprozess.h"
#include "tests/textausgabe.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

QProcess* Prozess(const QStringList& argumente, QObject* eltern)
{
    auto* prozess = new QProcess(eltern);
    prozess->setProcessEnvironment(Ohne_Bildschirm());
    prozess->start(QStringLiteral(ORDNARIUM_PROGRAMM), QStringList{u"--messreihe"_s} + argumente);
    return prozess;
}

Ergebnis Ausfuehren(const QStringList& argumente)
{
    return Programm_Ausfuehren(QStringList{u"--messreihe"_s} + argumente);
}

using Schluessel = std::tuple<QString, QString, std::int32_t>;

// The CSV read back: counts by algorithm, kind and size.
std::map<Schluessel, messreihe::Zaehlung> Csv_Lesen(const QString& csv, QStringList* kopf = nullptr)
{
    std::map<Schluessel, messreihe::Zaehlung> zeilen;
    QStringList linien = csv.split(u'\n', Qt::SkipEmptyParts);
    if (linien.isEmpty()) {
        ADD_FAILURE() << "no header";
        return zeilen;
    }
    if (kopf)
        *kopf = linien.takeFirst().split(u';');
    else
        linien.removeFirst();
    for (const QString& linie : linien) {
        const QStringList zellen = linie.split(u';');
        EXPECT_EQ(zellen.size(), 8) << linie.toStdString();
        if (zellen.size() != 8)
            continue;
        bool ok = true;
        // A time is a number with a decimal comma, or the mark of a size not
        // run or of a text that failed.
        if (zellen[6] != u"übersprungen"_s && zellen[6] != u"Fehler"_s) {
            EXPECT_TRUE(QString(zellen[6]).replace(u',', u'.').toDouble(&ok) >= 0 && ok) << linie.toStdString();
            EXPECT_TRUE(zellen[6].contains(u',')) << linie.toStdString();
        }
        zeilen[{zellen[0], zellen[1], zellen[2].toInt()}] = {zellen[3].toLongLong(), zellen[4].toLongLong(),
                                                             zellen[5].toLongLong()};
    }
    return zeilen;
}

TEST(Messreihenbefehl, CsvLiestSichZuDenZeilenZurueck)
{
    const Ergebnis e = Ausfuehren({u"--groessen"_s, u"10,100"_s, u"--algorithmen=MinSort,quicksort"_s, u"--startwert"_s,
                                   u"3"_s, u"--wiederholungen"_s, u"2"_s});
    ASSERT_EQ(e.status, 0) << e.fehler.toStdString();
    // Standard error is no terminal here, so it carries no progress.
    EXPECT_FALSE(e.fehler.contains(u"Läufe"_s)) << e.fehler.toStdString();

    QStringList kopf;
    const auto gelesen = Csv_Lesen(e.ausgabe, &kopf);
    EXPECT_EQ(kopf,
              (QStringList{u"Algorithmus"_s, u"Feld"_s, u"Größe"_s, u"Zuweisungen"_s, u"Vertauschungen"_s,
                           u"Vergleiche"_s, u"Zeit in ms"_s, u"Hinweis"_s}));

    messreihe::Einstellungen einstellungen;
    einstellungen.Groessen = {10, 100};
    einstellungen.Algorithmen = {messreihe::Algorithmus::MinSort, messreihe::Algorithmus::QuickSort};
    einstellungen.Startwert = 3;
    einstellungen.Wiederholungen = 2;
    const sortierung::Abbruchmarke nie;
    std::map<Schluessel, messreihe::Zaehlung> erwartet;
    for (const messreihe::Zeile& z : messreihe::Messen(einstellungen, nullptr, nie)) {
        const std::string_view a = messreihe::Name(z.algorithmus);
        const std::string_view f = messreihe::Name(z.art);
        erwartet[{QString::fromUtf8(a.data(), static_cast<qsizetype>(a.size())),
                  QString::fromUtf8(f.data(), static_cast<qsizetype>(f.size())), z.Groesse}] = z.Zaehlungen;
    }
    EXPECT_EQ(gelesen.size(), 12u);
    EXPECT_EQ(gelesen, erwartet);
}

TEST(Messreihenbefehl, UngueltigeOptionenSchreibenNichts)
{
    const std::vector<QStringList> faelle = {
        {u"--unbekannt"_s},
        {u"überzählig"_s},
        {u"--groessen"_s, u"10,abc"_s},
        {u"--groessen"_s, u"0"_s},
        {u"--wiederholungen"_s, u"0"_s},
        // No algorithm's name has a blank: it is part of its button's name.
        {u"--algorithmen"_s, u"Kein Sort"_s},
        {u"--felder"_s, u"gemischt"_s},
        {u"--budget"_s, u"-1"_s},
        {u"--bildgroesse"_s, u"10x10"_s},
        {u"--felder"_s, u"zufaellig"_s, u"--bildfeld"_s, u"absteigend"_s},
        {u"--startwert"_s},
    };
    for (const QStringList& fall : faelle) {
        SCOPED_TRACE(fall.join(u' ').toStdString());
        QTemporaryDir ordner;
        const Ergebnis e = Ausfuehren(
            fall + QStringList{u"--csv"_s, ordner.filePath(u"a.csv"_s), u"--bild"_s, ordner.filePath(u"a.png"_s)});
        EXPECT_EQ(e.status, 2);
        EXPECT_TRUE(e.fehler.startsWith(u"ordnarium: "_s)) << e.fehler.toStdString();
        EXPECT_TRUE(e.fehler.contains(u"--help"_s));
        EXPECT_TRUE(e.ausgabe.isEmpty());
        EXPECT_TRUE(QDir(ordner.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    }

    // A picture that is no PNG, and a file that cannot be written.
    QTemporaryDir ordner;
    EXPECT_EQ(Ausfuehren({u"--bild"_s, ordner.filePath(u"a.jpg"_s)}).status, 2);
    const Ergebnis e = Ausfuehren({u"--csv"_s, ordner.filePath(u"fehlt/a.csv"_s)});
    EXPECT_EQ(e.status, 2);
    EXPECT_TRUE(e.fehler.contains(u"kann nicht geschrieben werden"_s)) << e.fehler.toStdString();
    EXPECT_TRUE(QDir(ordner.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

TEST(Messreihenbefehl, HilfeAufDeutsch)
{
    const Ergebnis e = Ausfuehren({u"--help"_s});
    EXPECT_EQ(e.status, 0);
    EXPECT_TRUE(e.ausgabe.startsWith(u"Aufruf: ordnarium --messreihe [Optionen]"_s));
    EXPECT_TRUE(e.ausgabe.contains(u"Feldgrößen"_s));
    for (const messreihe::Algorithmus a : messreihe::AlleAlgorithmen)
        EXPECT_TRUE(e.ausgabe.contains(QString::fromUtf8(messreihe::Name(a)))) << messreihe::Name(a);
}

TEST(Messreihenbefehl, BildInDerErwartetenGroesse)
{
    struct Fall {
        QStringList optionen;
        QSize pixel;
    };
    for (const Fall& fall : {Fall{{}, QSize(960, 600)},
                             Fall{{u"--bildgroesse"_s, u"640x400"_s, u"--skalierung"_s, u"2"_s}, QSize(1280, 800)}}) {
        QTemporaryDir ordner;
        const QString csv = ordner.filePath(u"reihe.csv"_s);
        const QString png = ordner.filePath(u"reihe.png"_s);
        const Ergebnis e = Ausfuehren(QStringList{u"--groessen"_s, u"10,100,1000"_s, u"--wert"_s, u"vergleiche"_s,
                                                  u"--csv"_s, csv, u"--bild"_s, png}
                                      + fall.optionen);
        ASSERT_EQ(e.status, 0) << e.fehler.toStdString();
        EXPECT_TRUE(e.ausgabe.isEmpty());
        QImage bild(png);
        ASSERT_FALSE(bild.isNull());
        EXPECT_EQ(bild.size(), fall.pixel);
        // Lines in their colours, not an empty canvas.
        QSet<QRgb> farben;
        for (int y = 0; y < bild.height(); y += 2)
            for (int x = 0; x < bild.width(); x += 2)
                farben.insert(bild.pixel(x, y));
        EXPECT_GT(farben.size(), 20);
        QFile datei(csv);
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
        // A row for every algorithm, kind of field and one of the three sizes.
        EXPECT_EQ(Csv_Lesen(QString::fromUtf8(datei.readAll())).size(),
                  std::size(messreihe::AlleAlgorithmen) * std::size(messreihe::StandardFeldarten) * 3);
    }
}

TEST(Messreihenbefehl, StrgCSchreibtDieFertigenZeilen)
{
    QTemporaryDir ordner;
    const QString csv = ordner.filePath(u"a.csv"_s);
    QObject eltern;
    // The third size takes about a minute; the first two are done at once.
    QProcess* prozess = Prozess({u"--groessen"_s, u"10,100,400000"_s, u"--algorithmen"_s, u"MinSort"_s, u"--felder"_s,
                                 u"aufsteigend"_s, u"--budget"_s, u"86400"_s, u"--csv"_s, csv},
                                &eltern);
    ASSERT_TRUE(prozess->waitForStarted());
    // Ctrl+C before the program has installed its handler would kill it;
    // it is ready long before this.
    QThread::msleep(700);
    ASSERT_EQ(prozess->state(), QProcess::Running);
    ::kill(static_cast<pid_t>(prozess->processId()), SIGINT);
    ASSERT_TRUE(prozess->waitForFinished(10'000));
    EXPECT_EQ(prozess->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(prozess->exitCode(), 130);
    EXPECT_TRUE(QString::fromUtf8(prozess->readAllStandardError()).contains(u"abgebrochen"_s));
    QFile datei(csv);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    const auto zeilen = Csv_Lesen(QString::fromUtf8(datei.readAll()));
    EXPECT_EQ(zeilen.size(), 2u);
    EXPECT_TRUE(zeilen.count({u"MinSort"_s, u"Aufsteigend"_s, 100}));
}

// ---------------------------------------------------------------- outputs and statuses

namespace fs = std::filesystem;

// What a folder holds before a run and must still hold after it, unless the
// run replaces it with its output.
enum class Art { Datei, Fifo, Geraet, Ordner, Verweis, Harter_Verweis };

struct Eintrag {
    Art art;
    std::string name;
    std::string ziel = {}; // of a link
};

struct Befehlsfall {
    const char* bezeichnung;
    std::vector<Eintrag> vorher;
    QStringList argumente; // without --messreihe: the program's whole command line
    // Shell text after the arguments: a redirection, or a name in bytes that
    // are not UTF-8, which a QStringList cannot carry; or the whole command
    // with BEFEHL standing for the program and its arguments.
    QString shell;
    int status;
    // The regular files the folder holds afterwards with content the run
    // wrote, besides what it held before.
    std::set<std::string> geschrieben;
    QString ausgabe = {}; // all of standard output, where it matters
    QString fehler = {}; // all of standard error, where it matters
};

void Anlegen(const fs::path& ordner, const Eintrag& e)
{
    const fs::path pfad = ordner / e.name;
    switch (e.art) {
    case Art::Datei:
        std::ofstream(pfad) << "vorher";
        break;
    case Art::Fifo:
        ASSERT_EQ(::mkfifo(pfad.c_str(), 0666), 0);
        break;
    case Art::Geraet:
        // The null device's numbers; only root may make one.
        ASSERT_EQ(::mknod(pfad.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
        break;
    case Art::Ordner:
        fs::create_directory(pfad);
        break;
    case Art::Verweis:
        fs::create_symlink(e.ziel, pfad);
        break;
    case Art::Harter_Verweis:
        fs::create_hard_link(ordner / e.ziel, pfad);
        break;
    }
}

// The kind of what lies under the name, a link not followed.
std::optional<Art> Vorgefunden(const fs::path& pfad)
{
    struct stat info {};
    if (::lstat(pfad.c_str(), &info) != 0)
        return std::nullopt;
    if (S_ISLNK(info.st_mode))
        return Art::Verweis;
    if (S_ISFIFO(info.st_mode))
        return Art::Fifo;
    if (S_ISCHR(info.st_mode))
        return Art::Geraet;
    if (S_ISDIR(info.st_mode))
        return Art::Ordner;
    return Art::Datei;
}

std::string Inhalt(const fs::path& pfad)
{
    std::ifstream datei(pfad, std::ios::binary);
    return {std::istreambuf_iterator<char>(datei), {}};
}

void PrintTo(const Befehlsfall& fall, std::ostream* os)
{
    *os << fall.bezeichnung;
}

// The reader is gone before the program starts.
const auto Pipe = u"{ sleep 0.2; BEFEHL; } | true; exit ${PIPESTATUS[0]}"_s;

class Befehlszeile : public ::testing::TestWithParam<Befehlsfall> {};

TEST_P(Befehlszeile, StatusUndDateien)
{
    const Befehlsfall& fall = GetParam();
    const bool geraet =
        std::any_of(fall.vorher.begin(), fall.vorher.end(), [](const Eintrag& e) { return e.art == Art::Geraet; });
    if (geraet && ::geteuid() != 0)
        GTEST_SKIP() << "only root can make a device node";
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const fs::path wurzel = ordner.path().toStdString();
    for (const Eintrag& e : fall.vorher)
        Anlegen(wurzel, e);

    QProcess prozess;
    prozess.setProcessEnvironment(Ohne_Bildschirm());
    prozess.setWorkingDirectory(ordner.path());
    const QString befehl = u"\"$0\" \"$@\""_s;
    const QString skript = fall.shell.contains(u"BEFEHL"_s) ? QString(fall.shell).replace(u"BEFEHL"_s, befehl)
                                                            : befehl + u' ' + fall.shell;
    prozess.start(u"bash"_s, QStringList{u"-c"_s, skript, QStringLiteral(ORDNARIUM_PROGRAMM)} + fall.argumente);
    ASSERT_TRUE(prozess.waitForFinished(60'000));
    const QString fehler = QString::fromUtf8(prozess.readAllStandardError());
    ASSERT_EQ(prozess.exitStatus(), QProcess::NormalExit) << fehler.toStdString();
    EXPECT_EQ(prozess.exitCode(), fall.status) << fehler.toStdString();
    EXPECT_FALSE(fehler.contains(u"Unknown error"_s)) << fehler.toStdString();
    EXPECT_FALSE(fehler.contains(u"QPainter"_s)) << fehler.toStdString();
    const QString ausgabe = QString::fromUtf8(prozess.readAllStandardOutput());
    if (!fall.ausgabe.isEmpty()) {
        EXPECT_EQ(ausgabe, fall.ausgabe);
    }
    if (!fall.fehler.isEmpty()) {
        EXPECT_EQ(fehler, fall.fehler);
    }

    // Everything that was there is still there as it was, but for the
    // files the run wrote; nothing else appeared, not even a hidden file.
    std::set<std::string> gefunden;
    for (const fs::directory_entry& e : fs::directory_iterator(wurzel))
        gefunden.insert(e.path().filename().string());
    std::set<std::string> erwartet = fall.geschrieben;
    for (const Eintrag& e : fall.vorher) {
        erwartet.insert(e.name);
        SCOPED_TRACE(e.name);
        EXPECT_EQ(Vorgefunden(wurzel / e.name), e.art == Art::Harter_Verweis ? Art::Datei : e.art);
        if (e.art == Art::Datei && !fall.geschrieben.count(e.name)) {
            EXPECT_EQ(Inhalt(wurzel / e.name), "vorher");
        }
    }
    EXPECT_EQ(gefunden, erwartet);
    for (const std::string& name : fall.geschrieben) {
        SCOPED_TRACE(name);
        const std::string inhalt = Inhalt(wurzel / name);
        if (name.ends_with(".png"))
            EXPECT_TRUE(inhalt.starts_with("\x89PNG"));
        else
            EXPECT_TRUE(inhalt.starts_with("Algorithmus;") || inhalt.starts_with("Verfahren;Feld;Wert;"));
    }
}

QString Verweigert(const QString& meldung)
{
    return u"ordnarium: "_s + meldung + u"\nMehr mit „ordnarium --help“.\n"_s;
}

const QString ZweiDateien = Verweigert(u"Es kann nur eine Datei geladen werden."_s);

const QStringList Kurz = {u"--messreihe"_s, u"--groessen"_s, u"10"_s, u"--algorithmen"_s, u"MinSort"_s};

QStringList Kurz_Und(const QStringList& weitere)
{
    return Kurz + weitere;
}

INSTANTIATE_TEST_SUITE_P(
    Ausgaben, Befehlszeile,
    ::testing::Values(
        // Paths that exist and are not regular files are refused, whatever
        // the name leads to.
        Befehlsfall{"Fifo", {{Art::Fifo, "x"}}, Kurz_Und({u"--csv"_s, u"x"_s}), {}, 2, {}},
        Befehlsfall{"Geraet", {{Art::Geraet, "x"}}, Kurz_Und({u"--csv"_s, u"x"_s}), {}, 2, {}},
        Befehlsfall{"Ordner", {{Art::Ordner, "x.png"}}, Kurz_Und({u"--bild"_s, u"x.png"_s}), {}, 2, {}},
        Befehlsfall{"VerweisAufFifo",
                    {{Art::Fifo, "f"}, {Art::Verweis, "x.csv", "f"}},
                    Kurz_Und({u"--csv"_s, u"x.csv"_s, u"--bild"_s, u"a.png"_s}),
                    {},
                    2,
                    {}},
        // A regular file is replaced, through a link its target, which the
        // link may name before it exists.
        Befehlsfall{"VorhandeneDatei", {{Art::Datei, "x.csv"}}, Kurz_Und({u"--csv"_s, u"x.csv"_s}), {}, 0, {"x.csv"}},
        Befehlsfall{"VerweisOhneZiel",
                    {{Art::Verweis, "l.csv", "x.csv"}},
                    Kurz_Und({u"--csv"_s, u"l.csv"_s}),
                    {},
                    0,
                    {"x.csv"}},
        // Two outputs that are one file.
        Befehlsfall{
            "GleicheDateiRelativ", {}, Kurz_Und({u"--csv"_s, u"./x.png"_s, u"--bild"_s, u"x.png"_s}), {}, 2, {}},
        Befehlsfall{
            "GleicheDateiAbsolut", {}, Kurz_Und({u"--csv"_s, u"x.png"_s, u"--bild"_s}), u"\"$PWD/x.png\""_s, 2, {}},
        Befehlsfall{"GleicheDateiUeberVerweis",
                    {{Art::Verweis, "l.png", "x.png"}},
                    Kurz_Und({u"--csv"_s, u"l.png"_s, u"--bild"_s, u"x.png"_s}),
                    {},
                    2,
                    {}},
        Befehlsfall{"GleicheDateiUeberHartenVerweis",
                    {{Art::Datei, "x.png"}, {Art::Harter_Verweis, "h.png", "x.png"}},
                    Kurz_Und({u"--csv"_s, u"h.png"_s, u"--bild"_s, u"x.png"_s}),
                    {},
                    2,
                    {}},
        Befehlsfall{"VerschiedeneDateien",
                    {},
                    Kurz_Und({u"--csv"_s, u"x.csv"_s, u"--bild"_s, u"x.png"_s}),
                    {},
                    0,
                    {"x.csv", "x.png"}},
        // The fits go into a file of their own, checked with the others.
        Befehlsfall{"WachstumUndFormeln",
                    {},
                    Kurz_Und({u"--wachstum"_s, u"w.csv"_s, u"--formeln"_s, u"--bild"_s, u"f.png"_s}),
                    {},
                    0,
                    {"w.csv", "f.png"},
                    {}},
        Befehlsfall{"FormelnOhneBild",
                    {},
                    Kurz_Und({u"--formeln"_s, u"--csv"_s, u"x.csv"_s}),
                    {},
                    2,
                    {},
                    {},
                    Verweigert(u"„--formeln“ zeichnet in das Diagramm und braucht „--bild“."_s)},
        Befehlsfall{"WachstumInDieCsv",
                    {},
                    Kurz_Und({u"--csv"_s, u"x.csv"_s, u"--wachstum"_s, u"./x.csv"_s}),
                    {},
                    2,
                    {},
                    {},
                    u"ordnarium: „--wachstum“ und „--csv“ können nicht in dieselbe Datei gehen.\n"_s},
        Befehlsfall{"WachstumInsBild",
                    {{Art::Verweis, "l.png", "x.png"}},
                    Kurz_Und({u"--bild"_s, u"x.png"_s, u"--wachstum"_s, u"l.png"_s}),
                    {},
                    2,
                    {}},
        Befehlsfall{"WachstumAufFifo",
                    {{Art::Fifo, "w"}},
                    Kurz_Und({u"--wachstum"_s, u"w"_s, u"--csv"_s, u"x.csv"_s}),
                    {},
                    2,
                    {}},
        Befehlsfall{"WachstumInEinenOrdner", {{Art::Ordner, "w"}}, Kurz_Und({u"--wachstum"_s, u"w"_s}), {}, 2, {}},
        // Numbers that no range check catches by comparing.
        Befehlsfall{"SkalierungNan", {}, Kurz_Und({u"--skalierung"_s, u"nan"_s, u"--bild"_s, u"n.png"_s}), {}, 2, {}},
        Befehlsfall{"SkalierungInf", {}, Kurz_Und({u"--skalierung"_s, u"inf"_s, u"--bild"_s, u"n.png"_s}), {}, 2, {}},
        Befehlsfall{"SkalierungMinusNan", {}, Kurz_Und({u"--skalierung=-nan"_s, u"--bild"_s, u"n.png"_s}), {}, 2, {}},
        Befehlsfall{"BudgetNan", {}, Kurz_Und({u"--budget"_s, u"nan"_s, u"--csv"_s, u"n.csv"_s}), {}, 2, {}},
        Befehlsfall{"BudgetInf", {}, Kurz_Und({u"--budget"_s, u"inf"_s, u"--csv"_s, u"n.csv"_s}), {}, 2, {}},
        // Standard output that cannot be written: the status says so and the
        // files are still written.
        Befehlsfall{"GeschlossenePipe",
                    {},
                    {u"--messreihe"_s, u"--groessen"_s, u"10,100,1000"_s, u"--bild"_s, u"p.png"_s},
                    Pipe,
                    1,
                    {"p.png"}},
        Befehlsfall{"HilfeAufVollePlatte", {}, {u"--help"_s}, u"> /dev/full"_s, 1, {}},
        Befehlsfall{"VersionAufVollePlatte", {}, {u"--version"_s}, u"> /dev/full"_s, 1, {}},
        // Without a display, as every case here runs.
        Befehlsfall{"Version", {}, {u"--version"_s}, {}, 0, {}, u"Ordnarium " ORDNARIUM_VERSION "\n"_s},
        // A name whose bytes are no UTF-8 is written as given.
        Befehlsfall{"NameOhneUtf8", {}, Kurz, u"--csv $'a\\xff.csv'"_s, 0, {"a\xff.csv"}},
        // Help wins over the version, wherever either stands.
        Befehlsfall{"HilfeUndVersion", {}, {u"--version"_s, u"-h"_s}, {}, 0, {}, Hilfe()},
        Befehlsfall{"VersionUndHilfe", {}, {u"--help"_s, u"--version"_s}, {}, 0, {}, Hilfe()},
        Befehlsfall{"HilfeMitDatei", {}, {u"a.txt"_s, u"--help"_s}, {}, 0, {}, Hilfe()},
        // The window's arguments are refused before anything needs a display.
        Befehlsfall{
            "UnbekannteOption", {}, {u"--bogus"_s}, {}, 2, {}, {}, Verweigert(u"Unbekannte Option „--bogus“."_s)},
        Befehlsfall{"ZweiDateien", {}, {u"a"_s, u"b"_s}, {}, 2, {}, {}, ZweiDateien},
        Befehlsfall{"QtOptionOhneWert",
                    {},
                    {u"-platform"_s},
                    {},
                    2,
                    {},
                    {},
                    Verweigert(u"Der Option „-platform“ fehlt ihr Wert."_s)},
        Befehlsfall{"FalscheOptionNachQtOption",
                    {},
                    {u"-platform"_s, u"offscreen"_s, u"-qwindowtitle"_s, u"--help"_s, u"--bogus"_s},
                    {},
                    2,
                    {},
                    {},
                    Verweigert(u"Unbekannte Option „--bogus“."_s)},
        Befehlsfall{"QtSchalterMitWert",
                    {},
                    {u"-reverse=1"_s},
                    {},
                    2,
                    {},
                    {},
                    Verweigert(u"Unbekannte Option „-reverse=1“."_s)},
        // After "--" every argument is a name, even one Qt or a mode would
        // take: here they are two names for the one file.
        Befehlsfall{"NachStrichStrichKeinQt", {}, {u"--"_s, u"-reverse"_s, u"a"_s}, {}, 2, {}, {}, ZweiDateien},
        Befehlsfall{"NachStrichStrichKeinTitel", {}, {u"--"_s, u"-qwindowtitle"_s, u"a"_s}, {}, 2, {}, {}, ZweiDateien},
        Befehlsfall{
            "NachStrichStrichKeineMessreihe", {}, {u"--"_s, u"--messreihe"_s, u"a"_s}, {}, 2, {}, {}, ZweiDateien},
        Befehlsfall{"NachStrichStrichKeineHilfe", {}, {u"--"_s, u"--help"_s, u"a"_s}, {}, 2, {}, {}, ZweiDateien},
        // The series takes no name, not even after "--"; and Qt never reads
        // the series' values as its options.
        Befehlsfall{"MessreiheNachStrichStrich",
                    {},
                    Kurz_Und({u"--"_s, u"x.csv"_s}),
                    {},
                    2,
                    {},
                    {},
                    Verweigert(u"Unerwartetes Argument „x.csv“."_s)},
        Befehlsfall{"MessreiheMitQtsOptionAlsWert",
                    {},
                    Kurz_Und({u"--csv"_s, u"-platform"_s, u"--bild"_s, u"x.png"_s}),
                    {},
                    0,
                    {"-platform", "x.png"}}),
    [](const auto& fall) { return std::string(fall.param.bezeichnung); });

// The fits as CSV: one line per algorithm, kind and figure; the counts of
// these fields are the same in every run, the times are not.
TEST(Messreihenbefehl, WachstumAlsCsvUndFormelnImBild)
{
    QTemporaryDir ordner;
    const QString wachstum = ordner.filePath(u"wachstum.csv"_s);
    const QStringList reihe{u"--groessen"_s, u"10,100,1000"_s, u"--algorithmen"_s, u"MinSort,InsertionSort"_s,
                            u"--felder"_s,   u"aufsteigend"_s, u"--wert"_s,        u"vergleiche"_s,
                            u"--wachstum"_s, wachstum};
    const Ergebnis e = Ausfuehren(reihe + QStringList{u"--bild"_s, ordner.filePath(u"formeln.png"_s), u"--formeln"_s});
    ASSERT_EQ(e.status, 0) << e.fehler.toStdString();
    QFile datei(wachstum);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    const QStringList zeilen = QString::fromUtf8(datei.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(zeilen.size(), 9);
    EXPECT_EQ(zeilen[0], u"Verfahren;Feld;Wert;Exponent;Klasse"_s);
    // MinSort compares n · (n − 1) / 2 times, InsertionSort n − 1 times and
    // shifts nothing: a line of zeros has no fit.
    EXPECT_EQ(zeilen[3], u"MinSort;Aufsteigend;Vergleiche;2,02;n²"_s);
    EXPECT_EQ(zeilen[5], u"InsertionSort;Aufsteigend;Zuweisungen;1,02;n"_s);
    EXPECT_EQ(zeilen[6], u"InsertionSort;Aufsteigend;Vertauschungen;;"_s);
    EXPECT_EQ(zeilen[7], u"InsertionSort;Aufsteigend;Vergleiche;1,02;n"_s);
    EXPECT_TRUE(zeilen[8].startsWith(u"InsertionSort;Aufsteigend;Zeit;"_s)) << zeilen[8].toStdString();

    // The formulas add their dashed lines to the same plot.
    ASSERT_EQ(Ausfuehren(reihe + QStringList{u"--bild"_s, ordner.filePath(u"ohne.png"_s)}).status, 0);
    const QImage mit(ordner.filePath(u"formeln.png"_s));
    const QImage ohne(ordner.filePath(u"ohne.png"_s));
    ASSERT_FALSE(mit.isNull());
    EXPECT_EQ(mit.size(), ohne.size());
    EXPECT_NE(mit, ohne);
}

TEST(Messreihenbefehl, HilfeNenntVersionUndAusgabepfade)
{
    const Ergebnis e = Ausfuehren({u"--help"_s});
    EXPECT_EQ(e.status, 0);
    EXPECT_TRUE(e.ausgabe.contains(u"--version"_s));
    EXPECT_TRUE(e.ausgabe.contains(u"FIFO"_s));
    EXPECT_TRUE(e.ausgabe.contains(u"2 ungültige Optionen, Ausgabedatei oder Fehler in einem Text"_s));
    EXPECT_TRUE(e.ausgabe.contains(u"--ablauf DATEI"_s));
    EXPECT_TRUE(e.ausgabe.contains(u"HeapSort"_s));
}

// Texts in the notation beside the six: named by their files, counted as
// the notation counts, marked as interpreted; a text that fails ends its own
// rows only, one that does not translate stops the series before it runs.
TEST(Messreihenbefehl, TexteUndBeispieleInDerReihe)
{
    QTemporaryDir ordner;
    const auto schreiben = [&](const QString& name, const QByteArray& inhalt) {
        QFile datei(ordner.filePath(name));
        EXPECT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write(inhalt);
        return ordner.filePath(name);
    };
    const QString einfuegen = schreiben(u"einfuegen.ablauf"_s,
                                        "für i von 1 bis High:\n"
                                        "    x := Feld[i]; j := i − 1\n"
                                        "    solange j ≥ 0 und Feld[j] > x:\n"
                                        "        Feld[j + 1] := Feld[j]; j := j − 1\n"
                                        "    Feld[j + 1] := x\n");
    // Fails once the field has more than 50 elements.
    const QString kaputt = schreiben(u"kaputt.ablauf"_s, "wenn n > 50: Feld[n] := 1\n");
    const Ergebnis e =
        Ausfuehren({u"--groessen"_s, u"10,100"_s, u"--felder"_s, u"absteigend,zufaellig"_s, u"--algorithmen"_s,
                    u"InsertionSort,heapsort"_s, u"--ablauf"_s, einfuegen, u"--ablauf"_s, kaputt});
    EXPECT_EQ(e.status, 3) << e.fehler.toStdString();
    EXPECT_EQ(e.fehler,
              u"ordnarium: "_s + kaputt
                  + u": Zeile 1: Feld[100] liegt außerhalb von Feld[0] bis Feld[99]. (Größe 100, "
                    u"Feld „Absteigend“)\n"_s);
    const QStringList linien = e.ausgabe.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(linien.size(), 1 + 4 + 4 + 4 + 2);
    const auto gelesen = Csv_Lesen(e.ausgabe);
    // The own text is InsertionSort written out: the same counts on the same
    // fields, but in the interpreter.
    for (const QString& feld : {u"Absteigend"_s, u"Zufällig"_s})
        for (const int n : {10, 100}) {
            SCOPED_TRACE(feld.toStdString() + " " + std::to_string(n));
            EXPECT_EQ(gelesen.at({u"einfuegen"_s, feld, n}), gelesen.at({u"InsertionSort"_s, feld, n}));
        }
    EXPECT_TRUE(linien[1].startsWith(u"InsertionSort;Absteigend;10;"_s) && linien[1].endsWith(u';'));
    EXPECT_TRUE(linien[5].startsWith(u"HeapSort;Absteigend;10;"_s) && linien[5].endsWith(u";interpretiert"_s));
    EXPECT_TRUE(linien[9].startsWith(u"einfuegen;Absteigend;10;"_s) && linien[9].endsWith(u";interpretiert"_s));
    EXPECT_TRUE(linien[13].startsWith(u"kaputt;Absteigend;10;0;0;0;"_s)) << linien[13].toStdString();
    EXPECT_EQ(linien[14], u"kaputt;Absteigend;100;;;;Fehler;interpretiert"_s);

    // A name of 40 characters breaks between its words in the plot's legend
    // and stays inside the picture.
    const QString lang = schreiben(u"Sortieren durch Einfügen von hinten her.ablauf"_s,
                                   QByteArray("für i von 1 bis High: tausche Feld[0] mit Feld[i]\n"));
    const Ergebnis bild =
        Ausfuehren({u"--groessen"_s, u"10,100"_s, u"--algorithmen"_s, u"MinSort"_s, u"--ablauf"_s, lang, u"--csv"_s,
                    ordner.filePath(u"lang.csv"_s), u"--bild"_s, ordner.filePath(u"lang.png"_s)});
    ASSERT_EQ(bild.status, 0) << bild.fehler.toStdString();
    const QImage png(ordner.filePath(u"lang.png"_s));
    ASSERT_FALSE(png.isNull());
    for (int y = 0; y < png.height(); ++y)
        ASSERT_EQ(png.pixelColor(png.width() - 2, y), QColor(Qt::white)) << "Zeile " << y;

    // A text error, a name taken and a missing file stop it before it runs.
    const QString falsch = schreiben(u"falsch.ablauf"_s, "wenn x\n");
    const QString vergeben = schreiben(u"MergeSort.ablauf"_s, "x := 1\n");
    const std::pair<QStringList, QString> faelle[] = {
        {{u"--ablauf"_s, falsch}, falsch + u":1:6: Hier wird eine Bedingung erwartet.\n"_s},
        {{u"--ablauf"_s, vergeben}, u"ordnarium: "_s + vergeben + u": Der Name „MergeSort“ ist schon vergeben.\n"_s},
        {{u"--ablauf"_s, einfuegen, u"--ablauf"_s, einfuegen},
         u"ordnarium: "_s + einfuegen + u": Der Name „einfuegen“ ist schon vergeben.\n"_s},
    };
    for (const auto& [argumente, meldung] : faelle) {
        const Ergebnis abgelehnt =
            Ausfuehren(QStringList{u"--groessen"_s, u"10"_s, u"--csv"_s, ordner.filePath(u"nie.csv"_s)} + argumente);
        EXPECT_EQ(abgelehnt.status, 2);
        EXPECT_EQ(abgelehnt.fehler, meldung);
        EXPECT_FALSE(QFile::exists(ordner.filePath(u"nie.csv"_s)));
    }
}

// The README's example: the shipped MergeSort saved as merge.ablauf gives
// rows "merge" that count as the example "MergeSort" in the same series.
TEST(Messreihenbefehl, MergeAusDerDateiZaehltWieDasBeispiel)
{
    QTemporaryDir ordner;
    const QString merge = ordner.filePath(u"merge.ablauf"_s);
    {
        QFile datei(merge);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        const std::string_view text = ablauf::Beispiel_Namens("MergeSort")->Text;
        datei.write(text.data(), static_cast<qint64>(text.size()));
    }
    const Ergebnis e = Ausfuehren({u"--groessen"_s, u"10,100"_s, u"--felder"_s, u"zufaellig,absteigend"_s,
                                   u"--algorithmen"_s, u"MergeSort"_s, u"--ablauf"_s, merge});
    ASSERT_EQ(e.status, 0) << e.fehler.toStdString();
    const auto gelesen = Csv_Lesen(e.ausgabe);
    ASSERT_EQ(gelesen.size(), 8u);
    for (const QString& feld : {u"Zufällig"_s, u"Absteigend"_s})
        for (const int n : {10, 100}) {
            SCOPED_TRACE(feld.toStdString() + " " + std::to_string(n));
            EXPECT_EQ(gelesen.at({u"merge"_s, feld, n}), gelesen.at({u"MergeSort"_s, feld, n}));
            EXPECT_GT(gelesen.at({u"merge"_s, feld, n}).Zuweisungen, 0);
        }
    for (const QString& linie : e.ausgabe.split(u'\n', Qt::SkipEmptyParts).mid(1))
        EXPECT_TRUE(linie.endsWith(u";interpretiert"_s)) << linie.toStdString();
}

// Both options that take a kind of field name every kind in their error.
TEST(Messreihenbefehl, FeldartfehlerNenntJedeArt)
{
    for (const QStringList& optionen :
         {QStringList{u"--felder"_s, u"zufaellig,keine"_s}, QStringList{u"--bildfeld"_s, u"keine"_s}}) {
        SCOPED_TRACE(optionen.join(u' ').toStdString());
        const Ergebnis e = Ausfuehren(optionen);
        EXPECT_EQ(e.status, 2);
        for (const messreihe::Feldart art : messreihe::AlleFeldarten)
            EXPECT_TRUE(e.fehler.contains(QString::fromUtf8(messreihe::Kennung(art)))) << e.fehler.toStdString();
    }
}

// What the command line hands on: the mode chosen, or what Qt and the window
// each get of it.
TEST(Befehlszeilenwahl, ModusQtUndDatei)
{
    struct Fall {
        std::vector<std::string> argumente;
        std::optional<std::string> modus;
        std::vector<std::string> qt = {};
        std::optional<std::string> datei = {};
    };
    const std::vector<Fall> faelle = {
        {{}, std::nullopt},
        {{"--groessen", "10", "--messreihe"}, "--messreihe"},
        {{"--messreihe", "--csv", "--help"}, "--messreihe"},
        {{"-h", "--messreihe"}, "--messreihe"},
        {{"--pdf", "b.pdf", "--arbeitsblatt", "--help"}, "--arbeitsblatt"},
        {{"--", "--arbeitsblatt"}, std::nullopt, {}, "--arbeitsblatt"},
        {{"a.txt", "--version", "-h"}, "--help"},
        {{"--", "--help"}, std::nullopt, {}, "--help"},
        {{"--", "-reverse"}, std::nullopt, {}, "-reverse"},
        {{"-qwindowtitle", "--version"}, std::nullopt, {"-qwindowtitle", "--version"}},
        {{"-reverse", "a.txt", "--platform", "offscreen"},
         std::nullopt,
         {"-reverse", "--platform", "offscreen"},
         "a.txt"},
        // Qt reads a value only as the next argument.
        {{"-style=fusion", "--", "-style"}, std::nullopt, {"-style", "fusion"}, "-style"},
        {{"-"}, std::nullopt, {}, "-"},
        // The notation's modes; the worksheets keep their own --verfahren.
        {{"--feld", "1", "--verfahren", "MinSort"}, "--ablauf"},
        {{"--ablauf", "x.txt"}, "--ablauf"},
        {{"--ablauf-zeigen", "MinSort"}, "--ablauf-zeigen"},
        {{"--arbeitsblatt", "--verfahren", "MinSort"}, "--arbeitsblatt"},
        {{"--", "--ablauf"}, std::nullopt, {}, "--ablauf"},
    };
    for (const Fall& fall : faelle) {
        std::string text;
        for (const std::string& a : fall.argumente)
            text += a + ' ';
        SCOPED_TRACE(text);
        EXPECT_EQ(Modus_Waehlen(fall.argumente), fall.modus);
        if (fall.modus)
            continue;
        const auto gelesen = Fenster_Lesen(fall.argumente);
        ASSERT_TRUE(std::holds_alternative<Fensterauftrag>(gelesen));
        const Fensterauftrag& auftrag = std::get<Fensterauftrag>(gelesen);
        EXPECT_EQ(auftrag.qt, fall.qt);
        EXPECT_EQ(auftrag.datei, fall.datei ? std::optional<fs::path>(*fall.datei) : std::nullopt);
    }
}

} // namespace

namespace {

// The window's command line, with Qt's own option for the platform in front.
Ergebnis Fenster_Starten(const QStringList& argumente, int bisMs)
{
    QProcess prozess;
    prozess.setProcessEnvironment(Ohne_Bildschirm());
    prozess.start(QStringLiteral(ORDNARIUM_PROGRAMM), QStringList{u"-platform"_s, u"offscreen"_s} + argumente);
    EXPECT_TRUE(prozess.waitForStarted(10'000));
    const bool beendet = prozess.waitForFinished(bisMs);
    if (!beendet) {
        prozess.terminate();
        prozess.waitForFinished(10'000);
    }
    return {beendet && prozess.exitStatus() == QProcess::NormalExit ? prozess.exitCode() : -1,
            QString::fromUtf8(prozess.readAllStandardOutput()), QString::fromUtf8(prozess.readAllStandardError())};
}

// Qt takes its options; of the rest the window takes one file, and refuses
// an unknown option or a second file before it opens.
TEST(Fensterbefehl, EineDateiUndQtsOptionen)
{
    struct Fall {
        QStringList argumente;
        QString meldung;
    };
    const std::vector<Fall> faelle = {
        {{u"--felder"_s}, u"ordnarium: Unbekannte Option „--felder“.\nMehr mit „ordnarium --help“.\n"_s},
        {{u"a.txt"_s, u"b.txt"_s},
         u"ordnarium: Es kann nur eine Datei geladen werden.\nMehr mit „ordnarium --help“.\n"_s},
        {{u"a.txt"_s, u"--"_s, u"-b.txt"_s},
         u"ordnarium: Es kann nur eine Datei geladen werden.\nMehr mit „ordnarium --help“.\n"_s},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.argumente.join(u' ').toStdString());
        const Ergebnis e = Fenster_Starten(fall.argumente, 30'000);
        EXPECT_EQ(e.status, 2);
        EXPECT_TRUE(e.fehler.endsWith(fall.meldung)) << e.fehler.toStdString();
    }
    // A file, also one whose name begins with "-" after "--", opens the window,
    // which stays until it is closed.
    QTemporaryDir ordner;
    QFile datei(ordner.filePath(u"-feld.txt"_s));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write("3\n1\n2\n");
    datei.close();
    EXPECT_EQ(Fenster_Starten({u"--"_s, datei.fileName()}, 1500).status, -1);
    EXPECT_TRUE(Ausfuehren({u"--help"_s}).ausgabe.contains(u"ordnarium [DATEI]"_s));
}

} // namespace
