/*
 * These tests check that text becomes a field of 32-bit numbers, and a field becomes a file again,
 * with the exact error text when either fails. One table of cases feeds three routes: a file on
 * disk, a string as from the clipboard, and a reader fed piece by piece, which must all agree.
 * Small helpers turn a thrown error into its message, so that success and failure are compared as
 * plain values. Further tests change a file from inside the progress callback, lower the memory
 * available, or throw from the callback to end the work. The address-space test needs a process of
 * its own, so one test starts another as a child and marks it with an environment variable.
 */
#include "testfield/felddatei.h"

#include "platform/ausgabedatei.h"
#include "platform/fehler.h"
#include "platform/pruefstand.h"
#include "platform/zufall.h"

#include "tests/adresspruefung.h"
#include "tests/kindprozess.h"
#include "tests/textausgabe.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using Feld = std::vector<std::int32_t>;

// The negative end reaches one further than the positive end, so -2147483648 must load while
// 2147483648 must not. The table uses both ends to catch a reader that parses the digits first and
// negates them afterwards.
constexpr std::int32_t Kleinster = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Groesster = std::numeric_limits<std::int32_t>::max();

// What reading a text gives: the values, or the message of the error box
// (without its final full stop, which the box adds).
struct Fall {
    const char* name;
    std::string text;
    // Looked at only when fehler is empty. Failing cases leave it empty, since a text with one bad
    // word gives no values at all.
    Feld werte;
    // Empty means the text must load. Two capital words are placeholders that Erwartet fills in:
    // LEER stands for the whole message about a text without numbers, and QUELLE for the name of
    // the source inside a message.
    QString fehler;
};

const std::vector<Fall>& Faelle()
{
    static const std::vector<Fall> faelle = {
        {"Zeilen", "1\n2\n3\n", {1, 2, 3}, {}},
        {"ohne Zeilenende am Schluss", "1\n2\n3", {1, 2, 3}, {}},
        {"jeder Trenner", "1 2\t3,4;5\n6", {1, 2, 3, 4, 5, 6}, {}},
        {"Trenner hintereinander", "1,,2;; 3 \t\t,4\n\n\n5", {1, 2, 3, 4, 5}, {}},
        {"Kommentare und leere Zeilen", "# Ordnarium-Feld, 2 Elemente\n\n5\n\n#7 8\n# 9\n6\n#", {5, 6}, {}},
        {"CRLF", "1\r\n2\r\n\r\n3\r\n", {1, 2, 3}, {}},
        {"Byte order mark",
         "\xEF\xBB\xBF"
         "7\n8",
         {7, 8},
         {}},
        {"Byte order mark vor Kommentar", "\xEF\xBB\xBF# Kopf\n3", {3}, {}},
        {"hexadezimal", "$FF\n0x10 x1F 0XA $ffffffff -$80000000", {255, 16, 31, 10, -1, Kleinster}, {}},
        {"Bereichsenden", "-2147483648\n2147483647\n+5\n-0", {Kleinster, Groesster, 5, 0}, {}},
        {"führende Nullen", "0000000000000000000000042", {42}, {}},
        {"neun und zehn Ziffern",
         "999999999 0999999999 1000000000 0000000007 00",
         {999999999, 999999999, 1000000000, 7, 0},
         {}},
        {"Ziffern mit Zeichen dahinter", "123456789a", {}, u"Zeile 1: „123456789a“ ist keine ganze Zahl"_s},
        {"über dem Bereich", "1\n2147483648", {}, u"Zeile 2: „2147483648“ ist keine ganze Zahl"_s},
        {"unter dem Bereich", "-2147483649", {}, u"Zeile 1: „-2147483649“ ist keine ganze Zahl"_s},
        {"Hex über dem Bereich", "$100000000", {}, u"Zeile 1: „$100000000“ ist keine ganze Zahl"_s},
        {"falsches Wort in Zeile 7", "1\n2\n3\n# vier\n\n6\n12a\n8", {}, u"Zeile 7: „12a“ ist keine ganze Zahl"_s},
        {"Zeilen nach CRLF gezählt", "1\r\n2\r\n3 x\r\n", {}, u"Zeile 3: „x“ ist keine ganze Zahl"_s},
        {"Dezimalkomma trennt", "1,5", {1, 5}, {}},
        {"Dezimalpunkt", "1.5", {}, u"Zeile 1: „1.5“ ist keine ganze Zahl"_s},
        {"Umlaut", "1\n2ä", {}, u"Zeile 2: „2ä“ ist keine ganze Zahl"_s},
        {"# mitten in der Zeile", "1 #2", {}, u"Zeile 1: „#2“ ist keine ganze Zahl"_s},
        {"# nach Leerzeichen", " # 2", {}, u"Zeile 1: „#“ ist keine ganze Zahl"_s},
        {"geschütztes Leerzeichen", "1\u00A02", {}, u"Zeile 1: „1\u00A02“ ist keine ganze Zahl"_s},
        {"Byte order mark mitten im Text",
         "1\n\xEF\xBB\xBF"
         "2",
         {},
         u"Zeile 2: „\uFEFF2“ ist keine ganze Zahl"_s},
        {"langes Wort gekürzt",
         "1 " + std::string(100, '7') + "x",
         {},
         u"Zeile 1: „"_s + QString(40, u'7') + u"…“ ist keine ganze Zahl"_s},
        {"nur CR als Zeilenende", "# Kopf\r1\r2", {1, 2}, {}},
        {"Zeilen nach CR gezählt", "1\r2\r3 x", {}, u"Zeile 3: „x“ ist keine ganze Zahl"_s},
        {"CR und CRLF gemischt", "1\r\r\n2\n\r3 x", {}, u"Zeile 5: „x“ ist keine ganze Zahl"_s},
        {"Kommentar bis CR", "1\r# zwei\r3", {1, 3}, {}},
        {"Nullzeichen sichtbar",
         std::string("1\n\0\0\x01\x7F", 6),
         {},
         u"Zeile 2: „\u2400\u2400\u2401\u2421“ ist keine ganze Zahl"_s},
        {"Kopfzeile stimmt", "# Ordnarium-Feld, 2 Elemente\r\n5\r\n6\r\n", {5, 6}, {}},
        {"Kopfzeile nennt mehr",
         "# Ordnarium-Feld, 3 Elemente\n1\n2\n",
         {},
         u"Die Kopfzeile nennt 3 Elemente, QUELLE enthält aber 2"_s},
        {"Kopfzeile nennt weniger",
         "\xEF\xBB\xBF# Ordnarium-Feld, 1 Elemente\n1\n2",
         {},
         u"Die Kopfzeile nennt 1 Elemente, QUELLE enthält aber 2"_s},
        {"Kopfzeile erst in Zeile 2", "1\n# Ordnarium-Feld, 5 Elemente\n2", {1, 2}, {}},
        {"Kopfzeile mit Zusatz ist Kommentar", "# Ordnarium-Feld, 5 Elemente (alt)\n2", {2}, {}},
        {"Kopfzeile mit Vorzeichen ist Kommentar", "# Ordnarium-Feld, +1 Elemente\n2\n3", {2, 3}, {}},
        {"leer", "", {}, u"LEER"_s},
        {"nur Kommentare und Trenner", "# a\n\n  \r\n,;\n# b", {}, u"LEER"_s},
        {"nur Byte order mark", "\xEF\xBB\xBF", {}, u"LEER"_s},
    };
    return faelle;
}

// Reads the text in pieces of the given lengths, cycling through them.
Feld In_Stuecken_Lesen(const std::string& text, std::size_t stueck)
{
    // The reader is told the full length in bytes up front, although the text then arrives in
    // pieces.
    testfeld::Feldleser leser(text.size());
    // The length must be at least 1, or the loop would not advance. substr shortens the last
    // piece, so five bytes in pieces of 2 arrive as 2, 2 and 1. An empty text skips the loop and
    // goes straight to Ende.
    for (std::size_t von = 0; von < text.size(); von += stueck)
        leser.Lesen(std::string_view(text).substr(von, stueck));
    // Only here does the reader learn that no more text follows, so a last number without a line
    // end, as in "1\n2\n3", is complete only now. The source given is the file, so callers must
    // expect the wording for files.
    return leser.Ende(testfeld::Herkunft::Datei);
}

Feld Lesen(const QString& pfad)
{
    return testfeld::Datei_Lesen(plattform::Pfad_Aus(pfad));
}

// Only plattform::Fehler becomes a text. Any other exception passes through and fails the calling
// test, so a crash of another kind is not mistaken for a wrong message.
QString Fehlertext(const std::function<void()>& lesen)
{
    try {
        lesen();
    } catch (const plattform::Fehler& fehler) {
        return fehler.Meldung();
    }
    // A readable marker rather than an empty string, so a failed comparison shows that nothing was
    // thrown.
    return u"(kein Fehler)"_s;
}

QString Erwartet(const Fall& fall, testfeld::Herkunft herkunft)
{
    const bool datei = herkunft == testfeld::Herkunft::Datei;
    // LEER has to be the whole text, because the two sources have separate messages and not just a
    // different noun.
    if (fall.fehler == u"LEER"_s)
        return datei ? testfeld::Meldung_DateiOhneZahl() : testfeld::Meldung_TextOhneZahl();
    // Works on a copy, since replace changes the string in place and the table is shared. For a
    // file, "nennt 3 Elemente, QUELLE enthält aber 2" becomes "nennt 3 Elemente, die Datei enthält
    // aber 2"; messages without the placeholder come out unchanged.
    return QString(fall.fehler).replace(u"QUELLE"_s, datei ? u"die Datei"_s : u"die Zwischenablage"_s);
}

// Every case from a file, from the clipboard and in pieces split anywhere,
// down to single bytes, so that no token, line end or byte order mark
// depends on where a piece ends.
TEST(Felddatei, TexteAusDateiZwischenablageUndStuecken)
{
    QTemporaryDir ordner;
    for (const Fall& fall : Faelle()) {
        SCOPED_TRACE(fall.name);
        // Each case reuses this name, so the file must be truncated on opening or the tail of a
        // longer earlier case would remain.
        const QString pfad = ordner.filePath(u"feld.txt"_s);
        QFile datei(pfad);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The length is passed explicitly because one case contains NUL bytes, at which a write of
        // a C string would stop.
        datei.write(fall.text.data(), static_cast<qint64>(fall.text.size()));
        // Closing flushes the buffer; the reader opens the file by its path and would otherwise
        // find it short.
        datei.close();
        const QString text = QString::fromUtf8(fall.text.data(), static_cast<qsizetype>(fall.text.size()));

        if (fall.fehler.isEmpty()) {
            EXPECT_EQ(Lesen(pfad), fall.werte);
            EXPECT_EQ(testfeld::Text_Lesen(text), fall.werte);
            // The last length is the whole text in one piece. The empty text has no piece length
            // to try, so the file and the clipboard alone cover it. The number of pieces grows
            // with the square of the text length, which is fine for texts this short.
            for (std::size_t stueck = 1; stueck <= fall.text.size(); ++stueck)
                EXPECT_EQ(In_Stuecken_Lesen(fall.text, stueck), fall.werte) << "pieces of " << stueck;
        } else {
            EXPECT_EQ(Fehlertext([&] { Lesen(pfad); }), Erwartet(fall, testfeld::Herkunft::Datei));
            EXPECT_EQ(Fehlertext([&] { testfeld::Text_Lesen(text); }),
                      Erwartet(fall, testfeld::Herkunft::Zwischenablage));
            // The expected text is that of a file, because In_Stuecken_Lesen ends its reader with
            // that source.
            for (std::size_t stueck = 1; stueck <= fall.text.size(); ++stueck)
                EXPECT_EQ(Fehlertext([&] { In_Stuecken_Lesen(fall.text, stueck); }),
                          Erwartet(fall, testfeld::Herkunft::Datei))
                    << "pieces of " << stueck;
        }
    }
    // Erwartet takes this message from the function under test, so the loop would accept any
    // wording. This line fixes the words themselves.
    EXPECT_EQ(testfeld::Meldung_DateiOhneZahl(), u"Die Datei enthält keine Zahl"_s);
}

// Files that cannot be read say which and why, and a FIFO, which would wait
// for a writer, is refused at once.
TEST(Felddatei, NichtLesbareDateien)
{
    QTemporaryDir ordner;
    const QString fehlt = ordner.filePath(u"fehlt.txt"_s);
    // The reason after the colon is the system's own error text here, while a file of the wrong
    // kind gets a German reason from the program.
    EXPECT_EQ(Fehlertext([&] { Lesen(fehlt); }),
              u"Die Datei „"_s + fehlt + u"“ kann nicht gelesen werden: No such file or directory"_s);
    EXPECT_EQ(Fehlertext([&] { Lesen(ordner.path()); }),
              u"Die Datei „"_s + ordner.path() + u"“ kann nicht gelesen werden: Is a directory"_s);
    const QString fifo = ordner.filePath(u"fifo"_s);
    // If the refusal were lost, opening the FIFO would block and the test would hang instead of
    // failing.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(Fehlertext([&] { Lesen(fifo); }),
              u"Die Datei „"_s + fifo + u"“ kann nicht gelesen werden: keine gewöhnliche Datei"_s);

    const QString gesperrt = ordner.filePath(u"gesperrt.txt"_s);
    QFile datei(gesperrt);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write("1\n");
    datei.close();
    // An empty set of permissions takes reading away from the owner too, which is what makes the
    // next read fail.
    ASSERT_TRUE(datei.setPermissions(QFileDevice::Permissions()));
    // Root is not held back by file permissions. This check comes last so that a run as root has
    // already done the others.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads a file without read permission";
    EXPECT_EQ(Fehlertext([&] { Lesen(gesperrt); }),
              u"Die Datei „"_s + gesperrt + u"“ kann nicht gelesen werden: Permission denied"_s);
}

// One value short of the largest field is taken, the next is the range
// error; values that memory cannot hold are refused as such.
TEST(Felddatei, ZuVieleWerte)
{
    // The second argument lowers the limit to 5, so the edge can be tested without half a billion
    // numbers. The count must stay below the limit: four values pass, five do not.
    testfeld::Feldleser knapp(0, 5);
    knapp.Lesen("1 2 3 4");
    EXPECT_EQ(knapp.Ende(testfeld::Herkunft::Datei), (Feld{1, 2, 3, 4}));
    testfeld::Feldleser zuviel(0, 5);
    zuviel.Lesen("1 2 3 4 5");
    // Only Ende stands inside the check. The call to Lesen before it must take the fifth value
    // without throwing.
    EXPECT_THROW(zuviel.Ende(testfeld::Herkunft::Datei), plattform::Bereichsfehler);
    // This is 2 to the power of 29; at four bytes a value, a field of that many would take 2 GiB.
    EXPECT_EQ(testfeld::Groessengrenze, 536'870'912);

    std::string viele;
    for (int i = 0; i < 5000; ++i)
        viele += std::to_string(i) + '\n';
    // The 5,000 values need 20,000 bytes, far more than the 1,000 allowed here. The setting
    // outlasts the call, so it must be taken back below. The check between uses EXPECT and not
    // ASSERT, which would leave the test before the reset.
    plattform::Verfuegbaren_Speicher_Vorgeben(1000);
    EXPECT_THROW(testfeld::Text_Lesen(QString::fromStdString(viele)), std::bad_alloc);
    plattform::Verfuegbaren_Speicher_Vorgeben(std::nullopt);
    EXPECT_EQ(testfeld::Text_Lesen(QString::fromStdString(viele)).size(), 5000u);
}

// A token of more than a mebibyte is refused as a whole, from a file, the
// clipboard or pieces of any length, and the box shows its start.
TEST(Felddatei, LangesWortUeberallGleich)
{
    // Two mebibytes, or 2,097,152 characters, so the word is clearly past the length that is still
    // accepted.
    const std::size_t lang = std::size_t{2} << 20;
    const struct {
        const char* name;
        std::string text;
        QString gezeigt;
    } faelle[] = {
        {"Nullen vor einer Zahl", std::string(lang, '0') + "1 2", QString(40, u'0') + u'…'},
        {"Siebenen", "5\n" + std::string(lang, '7'), QString(40, u'7') + u'…'},
    };
    QTemporaryDir ordner;
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const int zeile = fall.text.starts_with("5\n") ? 2 : 1;
        const QString erwartet = u"Zeile %1: „%2“ ist keine ganze Zahl"_s.arg(zeile).arg(fall.gezeigt);
        const QString pfad = ordner.filePath(u"lang.txt"_s);
        QFile datei(pfad);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
        datei.write(fall.text.data(), static_cast<qint64>(fall.text.size()));
        datei.close();
        EXPECT_EQ(Fehlertext([&] { Lesen(pfad); }), erwartet);
        EXPECT_EQ(Fehlertext([&] { testfeld::Text_Lesen(QString::fromStdString(fall.text)); }), erwartet);
        // Three lengths stand for all, since trying each one as the table test does would mean two
        // million passes over two mebibytes.
        for (const std::size_t stueck : {std::size_t{1000}, std::size_t{3}, fall.text.size()})
            EXPECT_EQ(Fehlertext([&] { In_Stuecken_Lesen(fall.text, stueck); }), erwartet) << "pieces of " << stueck;
    }
}

// Pasted text goes in slices that the window can answer between, each
// heard with the share read so far; a throw from the progress ends it.
TEST(Felddatei, ZwischenablageInScheiben)
{
    // The 200,000 lines make 1,288,890 UTF-16 units, enough for several slices.
    QString text;
    for (int i = 0; i < 200'000; ++i)
        text += QString::number(i) + u'\n';
    // A pair of surrogates that a slice may cut stays one character.
    text += u"\U0001F600"_s;
    std::vector<double> anteile;
    EXPECT_EQ(Fehlertext([&] { testfeld::Text_Lesen(text, [&](double a) { anteile.push_back(a); }); }),
              u"Zeile 200001: „\U0001F600“ ist keine ganze Zahl"_s);
    // The emoji takes two UTF-16 units, so chopping two removes it whole and leaves a text that
    // ends in a line end and loads.
    text.chop(2);
    anteile.clear();
    const Feld werte = testfeld::Text_Lesen(text, [&](double a) { anteile.push_back(a); });
    ASSERT_EQ(werte.size(), 200'000u);
    EXPECT_EQ(werte.back(), 199'999);
    EXPECT_GT(anteile.size(), 4u);
    // Equal neighbours are allowed, but the share must not go back. The last one must be exactly
    // 1.0, not merely close to it.
    EXPECT_TRUE(std::is_sorted(anteile.begin(), anteile.end()));
    EXPECT_EQ(anteile.back(), 1.0);

    // Not related to plattform::Fehler, so the test shows that a foreign exception gets through
    // the reader unchanged.
    struct Abbruch {};
    int gehoert = 0;
    EXPECT_THROW(testfeld::Text_Lesen(text,
                                      [&](double) {
                                          if (++gehoert == 2)
                                              throw Abbruch{};
                                      }),
                 Abbruch);
    // A third call would mean that reading went on after the throw.
    EXPECT_EQ(gehoert, 2);
}

// Each call overwrites the same file in the folder, so only the content of the latest call exists.
// The file is flushed and closed when the local object goes, before the caller can read it.
QString Datei_Mit(const QTemporaryDir& ordner, const std::string& inhalt)
{
    const QString pfad = ordner.filePath(u"feld.txt"_s);
    QFile datei(pfad);
    // EXPECT, because ASSERT contains a bare return and cannot be used in a function that returns
    // a value.
    EXPECT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
    datei.write(inhalt.data(), static_cast<qint64>(inhalt.size()));
    return pfad;
}

// A file cut, grown or rewritten between two of its slices is refused, and a
// saved field cut at a line end is told by its header.
TEST(Felddatei, GeaenderteDateiWirdAbgelehnt)
{
    QTemporaryDir ordner;
    std::string werte;
    // The lines add up to 1,988,890 bytes, so that the change can be made while part of the file
    // is still unread.
    for (int i = 0; i < 300'000; ++i)
        werte += std::to_string(i) + '\n';
    const struct {
        const char* name;
        // Returns nothing, which lets the functions below use ASSERT; a failure there leaves only
        // the function, not the test.
        std::function<void(const QString& pfad)> aendern;
    } faelle[] = {
        {"gekürzt", [](const QString& pfad) { ASSERT_TRUE(QFile::resize(pfad, 1000)); }},
        {"verlängert",
         [](const QString& pfad) {
             QFile datei(pfad);
             ASSERT_TRUE(datei.open(QIODevice::Append));
             // The added line is a valid number, so the content gives no error of its own and only
             // the check for a change can refuse it.
             datei.write("7\n");
         }},
        {"überschrieben",
         [](const QString& pfad) {
             QFile datei(pfad);
             // ReadWrite keeps the content, where WriteOnly would empty the file. Two of the last
             // three bytes are replaced, so "299999\n" becomes "29999\n\n": the size is the same
             // and the numbers still parse, leaving the size no way to tell.
             ASSERT_TRUE(datei.open(QIODevice::ReadWrite));
             datei.seek(datei.size() - 3);
             datei.write("9\n");
             datei.close();
             // Later than the first time of change on any file system.
             const QDateTime spaeter = QFileInfo(pfad).lastModified().addSecs(5);
             // Setting the time needs an open file. It is opened again after the write was
             // flushed, so that no later write puts the current time back.
             ASSERT_TRUE(datei.open(QIODevice::ReadWrite));
             ASSERT_TRUE(datei.setFileTime(spaeter, QFileDevice::FileModificationTime));
         }},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const QString pfad = Datei_Mit(ordner, werte);
        int scheiben = 0;
        EXPECT_EQ(Fehlertext([&] {
                      testfeld::Datei_Lesen(plattform::Pfad_Aus(pfad), [&](double) {
                          // Only the first call changes the file; further calls would otherwise
                          // append or rewrite again.
                          if (++scheiben == 1)
                              fall.aendern(pfad);
                      });
                  }),
                  testfeld::Meldung_DateiGeaendert());
        // Confirms that the progress was heard, as the change is made nowhere else.
        EXPECT_GT(scheiben, 0);
    }
    // The loop compares with the function's own result, so the wording is fixed separately here.
    EXPECT_EQ(testfeld::Meldung_DateiGeaendert(), u"Die Datei hat sich beim Lesen geändert"_s);

    // Unchanged, it loads.
    EXPECT_EQ(Lesen(Datei_Mit(ordner, werte)).size(), 300'000u);

    const QString pfad = ordner.filePath(u"gespeichert.txt"_s);
    testfeld::Datei_Schreiben(pfad, Feld(100, 7));
    // Each value is written as "7\n", two bytes, so cutting ten bytes removes exactly five lines
    // and leaves 95 of 100. What remains is well formed, and only the count in the header gives
    // the loss away.
    ASSERT_TRUE(QFile::resize(pfad, QFileInfo(pfad).size() - 10));
    EXPECT_EQ(Fehlertext([&] { Lesen(pfad); }), u"Die Kopfzeile nennt 100 Elemente, die Datei enthält aber 95"_s);
}

// A few values before a long comment: the guess from the first values'
// bytes would take the whole file for values. Memory that cannot hold the
// guess refuses nothing, and the field keeps no more than it needs.
QString Datei_Mit_Langem_Kommentar(const QTemporaryDir& ordner, qint64 kommentar)
{
    // These lines take 23,893 bytes, a little under five bytes a value. Spread over 100 MiB that
    // would suggest about 22 million values, or some 88 MB of memory, for a field of 5,000.
    std::string anfang;
    for (int i = 1; i <= 5000; ++i)
        anfang += std::to_string(i) + '\n';
    anfang += "# ";
    const QString pfad = Datei_Mit(ordner, anfang);
    // A hole reads as NUL bytes: one comment line, without taking the disk.
    EXPECT_TRUE(QFile::resize(pfad, static_cast<qint64>(anfang.size()) + kommentar));
    return pfad;
}

TEST(Felddatei, SchaetzungHaeltKeinenSpeicher)
{
    QTemporaryDir ordner;
    const Feld werte = Lesen(Datei_Mit_Langem_Kommentar(ordner, qint64{100} << 20));
    ASSERT_EQ(werte.size(), 5000u);
    EXPECT_EQ(werte.back(), 5000);
    // That allows 9,408 values, about 38 kB: the field itself, a sixteenth more and a fixed
    // margin. Capacity is checked because the size would be right even if the memory for the guess
    // were kept.
    EXPECT_LT(werte.capacity(), std::size_t{5000} + 5000 / 16 + 4096);
}

constexpr const char* KindVariable = "ORDNARIUM_FELDDATEI_CHILD";

TEST(Felddatei, KindLiestUnterAdressraumgrenze)
{
    // The limit set below holds for the whole process and would also hit the tests that run after
    // it, so without the variable the test does nothing.
    if (!qEnvironmentVariableIsSet(KindVariable))
        GTEST_SKIP() << "runs as the child of SchaetzungLehntUnterAdressraumgrenzeNichtsAb";
    QTemporaryDir ordner;
    const QString pfad = Datei_Mit_Langem_Kommentar(ordner, qint64{100} << 20);
    // Room for the program's reserve and 40 MB: far more than 5,000 values
    // need, half of what the guess would take.
    const std::uint64_t vorher = Statm_Bytes(0);
    const rlimit begrenzt{vorher + (std::uint64_t{64} << 20) + (std::uint64_t{40} << 20), RLIM_INFINITY};
    ASSERT_EQ(setrlimit(RLIMIT_AS, &begrenzt), 0);
    const Feld werte = Lesen(pfad);
    EXPECT_EQ(werte.size(), 5000u);
    // The field is still alive here, so a large reservation kept behind its 20,000 bytes would
    // show up in this figure.
    EXPECT_LT(Statm_Bytes(0), vorher + (std::uint64_t{8} << 20));
}

TEST(Felddatei, SchaetzungLehntUnterAdressraumgrenzeNichtsAb)
{
    if (MitAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer reserves terabytes of shadow memory and cannot run under a lowered "
                        "address-space limit";
    // The child only checks that the variable is set, not its value. The last argument must match
    // the suite and test name above, so renaming that test means changing it here as well.
    Im_Kindprozess(KindVariable, u"1"_s, u"Felddatei.KindLiestUnterAdressraumgrenze"_s);
}

// A saved field reads back as it was, across the slices of the writer and
// the pieces of the reader too.
TEST(Felddatei, SpeichernUndLadenErgibtDasFeld)
{
    QTemporaryDir ordner;
    // A fixed seed gives the same values on each run, so a failure can be repeated.
    plattform::RandSeed(3);
    // The last size goes five values past one slice of the writer, which forces a second, short
    // slice.
    for (const std::size_t n : {std::size_t{1}, std::size_t{2}, std::size_t{1000}, testfeld::Stueck + 5}) {
        SCOPED_TRACE(n);
        Feld feld(n);
        plattform::Random_Fuellen(feld, 0, 0);
        // With one value, front and back are the same element and the larger end wins; from two
        // values on, both ends of the range are in the file.
        feld.front() = Kleinster;
        feld.back() = Groesster;
        const QString pfad = ordner.filePath(u"feld.txt"_s);
        std::vector<double> anteile;
        testfeld::Datei_Schreiben(pfad, feld, [&](double a) { anteile.push_back(a); });
        // Must stop the test when empty, since back() on an empty vector is undefined.
        ASSERT_FALSE(anteile.empty());
        EXPECT_EQ(anteile.back(), 1.0);
        EXPECT_EQ(Lesen(pfad), feld);

        QFile datei(pfad);
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
        // The reader compares this count with the values it finds, so the exact form matters: a
        // header with anything added is taken as an ordinary comment.
        EXPECT_EQ(datei.readLine().toStdString(), "# Ordnarium-Feld, " + std::to_string(n) + " Elemente\n");
        EXPECT_EQ(datei.readLine().toStdString(), std::to_string(feld[0]) + '\n');
    }
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{u"feld.txt"_s});
}

// Hidden and system entries are included so that a leftover temporary file shows even with a
// leading dot. QDir sorts by name by default, which lets callers compare with a fixed list.
QStringList Inhalt(const QString& ordner)
{
    return QDir(ordner).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

// A save that cannot be done says which file and why and leaves nothing
// behind; one ended halfway leaves the old file as it was.
TEST(Felddatei, SpeichernScheitertOhneSpuren)
{
    QTemporaryDir ordner;
    const Feld feld = {3, 1, 2};
    const QString datei = ordner.filePath(u"datei"_s);
    {
        // The block closes the file, so its content is on disk before anything below reads it.
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("# alt\n9\n");
    }
    ASSERT_TRUE(QDir(ordner.path()).mkdir(u"unter"_s));
    const QString unter = ordner.filePath(u"unter"_s);
    struct Ziel {
        QString pfad;
        QString grund;
    };
    // Four different obstacles: a folder that does not exist, a folder in place of the file, a
    // file in place of a folder, and a device. The device can be opened for writing, so it has to
    // be refused for its kind.
    const std::vector<Ziel> ziele = {
        {ordner.filePath(u"fehlt/feld.txt"_s), u"No such file or directory"_s},
        {unter, u"keine gewöhnliche Datei"_s},
        {datei + u"/feld.txt"_s, u"Not a directory"_s},
        {u"/dev/null"_s, u"keine gewöhnliche Datei"_s},
    };
    for (const Ziel& ziel : ziele) {
        SCOPED_TRACE(ziel.pfad.toStdString());
        const QString meldung = Fehlertext([&] { testfeld::Datei_Schreiben(ziel.pfad, feld); });
        EXPECT_TRUE(meldung.startsWith(u"Die Datei „"_s + ziel.pfad + u"“ kann nicht gespeichert werden: "_s))
            << meldung.toStdString();
        EXPECT_TRUE(meldung.contains(ziel.grund)) << meldung.toStdString();
        // Checked after each target, so a leftover is reported with the path that caused it.
        EXPECT_EQ(Inhalt(ordner.path()), (QStringList{u"datei"_s, u"unter"_s}));
        EXPECT_TRUE(Inhalt(unter).isEmpty());
    }

    // Ended from its progress, as "Abbrechen" does: the old file stays.
    struct Abbruch {};
    // Three slices long, so that the progress can pass 0.4 while part of the field is still
    // unwritten.
    Feld gross(3 * testfeld::Stueck, 5);
    EXPECT_THROW(testfeld::Datei_Schreiben(datei, gross,
                                           [](double anteil) {
                                               if (anteil > 0.4)
                                                   throw Abbruch{};
                                           }),
                 Abbruch);
    // The old text "# alt\n9\n" loads as the single value 9, which shows that no part of the new
    // field reached the file.
    EXPECT_EQ(Lesen(datei), (Feld{9}));
    EXPECT_EQ(Inhalt(ordner.path()), (QStringList{u"datei"_s, u"unter"_s}));

    // The folder can still be listed but takes no new entries, so the last check can look inside
    // it.
    ASSERT_TRUE(QFile::setPermissions(unter, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into a folder without write permission";
    const QString gesperrt = unter + u"/feld.txt"_s;
    const QString meldung = Fehlertext([&] { testfeld::Datei_Schreiben(gesperrt, feld); });
    EXPECT_TRUE(meldung.contains(u"Permission denied"_s)) << meldung.toStdString();
    EXPECT_TRUE(Inhalt(unter).isEmpty());
}

} // namespace
