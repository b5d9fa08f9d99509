/*
 * Checks the platform layer from the outside: number parsing and formatting, times of day, random
 * draws, memory limits, replacing files on disk, and dialogs. Most groups run tables of inputs and
 * expected results through one function. The dialog tests work in two modes: with Dialogantworten
 * switched on, inputs come from a queue and messages are recorded; with it switched off, real
 * dialogs open and a Dialogbeantworter, set up before the blocking call, acts on them while they
 * are open. Several tests change state shared by the whole process, such as the default locale,
 * resource limits, umask and override cursor, and put it back so that later tests are not
 * affected.
 */
#include "platform/anwendung.h"
#include "platform/ausgabedatei.h"
#include "platform/dialoge.h"
#include "platform/fehler.h"
#include "platform/pruefstand.h"
#include "platform/speicher.h"
#include "platform/zahlen.h"
#include "platform/zeit.h"
#include "platform/zufall.h"
#include "tests/adresspruefung.h"
#include "tests/dialogbeantworter.h"
#include "tests/textausgabe.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <linux/magic.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <set>
#include <span>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The range is lopsided: Kleinster has no positive counterpart in 32 bits, so negating it
// overflows, while -Groesster is still a valid value. The tables below probe both ends.
constexpr std::int32_t Kleinster = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Groesster = std::numeric_limits<std::int32_t>::max();

// ---------------------------------------------------------------------------
// StrToInt

// Test names carry the text, so it is written in printable ASCII only.
std::string Lesbar(const QString& text)
{
    std::string aus = "\"";
    for (const QChar zeichen : text) {
        const char16_t c = zeichen.unicode();
        if (c >= 0x20 && c < 0x7F && c != u'\\' && c != u'"' && c != u';') {
            aus += static_cast<char>(c);
        } else {
            // The escape is a backslash, the letter u and four hex digits, six characters plus the
            // terminating zero. A char16_t never needs more than four hex digits, so eight bytes
            // hold it.
            char puffer[8];
            std::snprintf(puffer, sizeof puffer, "\\u%04X", static_cast<unsigned>(c));
            aus += puffer;
        }
    }
    return aus + '"';
}

// A text the parser must accept, paired with the number it must yield.
struct Gueltig {
    QString text;
    std::int32_t wert;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of its
// parameter type. Without it a failing case would be shown as a dump of the bytes of the struct.
void PrintTo(const Gueltig& fall, std::ostream* aus)
{
    *aus << Lesbar(fall.text) << " -> " << fall.wert;
}

// A text the parser must refuse. It is a type of its own so that it gets its own PrintTo, which
// has no value to show.
struct Ungueltig {
    QString text;
};

void PrintTo(const Ungueltig& fall, std::ostream* aus)
{
    *aus << Lesbar(fall.text);
}

class StrToIntGueltig : public ::testing::TestWithParam<Gueltig> {};

TEST_P(StrToIntGueltig, LiefertDenWert)
{
    EXPECT_EQ(plattform::StrToInt(GetParam().text), GetParam().wert);
    // Files and the clipboard read the same grammar from UTF-8.
    const QByteArray utf8 = GetParam().text.toUtf8();
    // Zahl_Lesen reports a refusal as an empty optional instead of throwing. Comparing the
    // optional itself with the number means an empty one simply fails the check and is never
    // dereferenced.
    EXPECT_EQ(plattform::Zahl_Lesen(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size()))),
              GetParam().wert);
}

// Decimal texts must fit the signed range, but hex texts may fill all 32 bits and are read as a
// bit pattern: $FFFFFFFF is -1. A minus is applied to that pattern afterwards, so -$FFFFFFFF is 1,
// and -$80000000 wraps around to Kleinster again. Spaces are accepted in front, and leading zeros
// do not count towards the length.
INSTANTIATE_TEST_SUITE_P(
    Texte, StrToIntGueltig,
    ::testing::Values(Gueltig{u"0"_s, 0}, Gueltig{u"7"_s, 7}, Gueltig{u"-0"_s, 0}, Gueltig{u"+5"_s, 5},
                      Gueltig{u"-5"_s, -5}, Gueltig{u" 1"_s, 1}, Gueltig{u"   -12"_s, -12},
                      Gueltig{u"2147483647"_s, Groesster}, Gueltig{u"+2147483647"_s, Groesster},
                      Gueltig{u"-2147483648"_s, Kleinster}, Gueltig{u"-2147483647"_s, -2147483647},
                      Gueltig{u"000000000000000000012"_s, 12}, Gueltig{u"-0002147483648"_s, Kleinster},
                      Gueltig{u"$0"_s, 0}, Gueltig{u"$1f"_s, 31}, Gueltig{u"$1F"_s, 31}, Gueltig{u"0X1F"_s, 31},
                      Gueltig{u"0x1f"_s, 31}, Gueltig{u"x1f"_s, 31}, Gueltig{u"X1F"_s, 31},
                      Gueltig{u"$aBcDeF"_s, 0xABCDEF}, Gueltig{u"+$10"_s, 16}, Gueltig{u" $10"_s, 16},
                      Gueltig{u"$7FFFFFFF"_s, Groesster}, Gueltig{u"$80000000"_s, Kleinster},
                      Gueltig{u"$FFFFFFFF"_s, -1}, Gueltig{u"0xffffffff"_s, -1}, Gueltig{u"$000000001"_s, 1},
                      Gueltig{u"$0000000000FFFFFFFF"_s, -1}, Gueltig{u"-$1"_s, -1}, Gueltig{u"-$FFFFFFFF"_s, 1},
                      Gueltig{u"-$80000000"_s, Kleinster}, Gueltig{u"-0x7FFFFFFF"_s, -Groesster}));

class StrToIntUngueltig : public ::testing::TestWithParam<Ungueltig> {};

TEST_P(StrToIntUngueltig, MeldetDenOriginaltext)
{
    const QString& text = GetParam().text;
    // The message has to be looked at as well as the type, so the exception is caught by hand. An
    // exception of another type leaves the test body and GoogleTest reports it as a failure.
    try {
        const std::int32_t wert = plattform::StrToInt(text);
        ADD_FAILURE() << "gave " << wert;
    } catch (const plattform::Konvertierungsfehler& fehler) {
        // The text is quoted exactly as given, leading spaces and control characters included, so
        // the user can recognise what was typed.
        EXPECT_EQ(fehler.Meldung(), u"'"_s + text + u"' ist kein gültiger Integerwert"_s);
    }
    const QByteArray utf8 = text.toUtf8();
    EXPECT_EQ(plattform::Zahl_Lesen(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size()))),
              std::nullopt);
}

// The numeric cases sit just outside the limits: 2147483648 is one more than Groesster, and
// $100000000 needs a 33rd bit. 4294967296 is 2 to the power of 32 and would pass as 0 if the value
// were merely cut to 32 bits. Spaces are allowed only in front, and tabs, line breaks and no-break
// spaces not even there.
INSTANTIATE_TEST_SUITE_P(
    Texte, StrToIntUngueltig,
    ::testing::Values(Ungueltig{u""_s}, Ungueltig{u" "_s}, Ungueltig{u"   "_s}, Ungueltig{u"+"_s}, Ungueltig{u"-"_s},
                      Ungueltig{u"$"_s}, Ungueltig{u"-$"_s}, Ungueltig{u"0x"_s}, Ungueltig{u"0X"_s}, Ungueltig{u"x"_s},
                      Ungueltig{u"+x"_s}, Ungueltig{u"1 "_s}, Ungueltig{u"\t1"_s}, Ungueltig{u"\n1"_s},
                      Ungueltig{u"1,5"_s}, Ungueltig{u"1.5"_s}, Ungueltig{u"abc"_s}, Ungueltig{u" abc"_s},
                      Ungueltig{u"2147483648"_s}, Ungueltig{u"-2147483649"_s}, Ungueltig{u"4294967296"_s},
                      Ungueltig{u"99999999999999999999"_s}, Ungueltig{u"$100000000"_s}, Ungueltig{u"-$100000000"_s},
                      Ungueltig{u"0x1g"_s}, Ungueltig{u"$g"_s}, Ungueltig{u"0xx1"_s}, Ungueltig{u"$$1"_s},
                      Ungueltig{u"$-1"_s}, Ungueltig{u"++1"_s}, Ungueltig{u"+-1"_s}, Ungueltig{u"--1"_s},
                      Ungueltig{u"- 1"_s}, Ungueltig{u"1e3"_s}, Ungueltig{u"1-"_s}, Ungueltig{u"0b101"_s},
                      Ungueltig{u"1x1"_s}, Ungueltig{u"\u0661\u0662"_s}, // Arabic-Indic digits
                      Ungueltig{u"\uFF11"_s}, // full-width one
                      Ungueltig{u"1\u00A0"_s}, // no-break space after the number
                      Ungueltig{u"\u00A01"_s}));

TEST(StrToInt, LangeZiffernfolgenWerdenRaschAbgewiesen)
{
    // All the digits count here, so the value has left the range by the eleventh one. The time
    // limit of a second is generous for one pass over the text, and is there to catch effort that
    // grows much faster than the length.
    const QString einsen(100'000, u'1');
    QElapsedTimer uhr;
    uhr.start();
    EXPECT_THROW(plattform::StrToInt(einsen), plattform::Konvertierungsfehler);
    EXPECT_LT(uhr.elapsed(), 1000);
}

TEST(StrToInt, FuehrendeNullenZaehlenNichtZurGroesse)
{
    // The range check must look at the value and not at the number of characters: both texts are
    // more than 100,000 characters long and still name a 32-bit number.
    EXPECT_EQ(plattform::StrToInt(QString(100'000, u'0') + u"2147483647"_s), Groesster);
    EXPECT_EQ(plattform::StrToInt(u"$"_s + QString(100'000, u'0') + u"FFFFFFFF"_s), -1);
}

TEST(StrToInt, LiestZurueckWasIntToStrSchreibt)
{
    // The edges are listed by hand because random draws would hardly ever hit them. The generator
    // has a fixed seed, so a failure comes back on the next run with the same standard library.
    std::vector<std::int32_t> werte{Kleinster, Kleinster + 1, -1, 0, 1, Groesster - 1, Groesster};
    std::mt19937 quelle(4711);
    std::uniform_int_distribution<std::int32_t> verteilung(Kleinster, Groesster);
    for (int i = 0; i < 1000; ++i)
        werte.push_back(verteilung(quelle));
    for (const std::int32_t wert : werte) {
        SCOPED_TRACE(wert);
        EXPECT_EQ(plattform::StrToInt(plattform::IntToStr(wert)), wert);
    }
}

// ---------------------------------------------------------------------------
// IntToStr, FloatToStrF

TEST(IntToStr, SchreibtDezimalMitMinus)
{
    // The parameter is 64 bits wide, so 2147483648 must not turn negative. The smallest 64-bit
    // value has no positive counterpart, which rules out printing a minus and then the negated
    // number.
    const struct {
        std::int64_t wert;
        QString text;
    } faelle[] = {
        {0, u"0"_s},
        {-5, u"-5"_s},
        {2147483648LL, u"2147483648"_s},
        {std::numeric_limits<std::int64_t>::max(), u"9223372036854775807"_s},
        {std::numeric_limits<std::int64_t>::min(), u"-9223372036854775808"_s},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.wert);
        EXPECT_EQ(plattform::IntToStr(fall.wert), fall.text);
    }
}

class FloatToStrFTest : public ::testing::Test {
protected:
    // Runs even when an assertion has ended the test body early, so a changed default locale does
    // not leak into other tests.
    void TearDown() override { QLocale::setDefault(vorher_); }

private:
    // A default-constructed QLocale takes on the default in force at that moment. GoogleTest
    // builds a new fixture object for each test before its body runs, so this holds the locale
    // from before the change.
    QLocale vorher_;
};

TEST_F(FloatToStrFTest, DeutschesKomma)
{
    // German would normally write 1234.5 as 1.234,50. The expected texts have the comma but no
    // grouping, and are padded or rounded to exactly two decimals: 1234567.891 gives 1234567,89.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(plattform::FloatToStrF(0.02, 2), u"0,02"_s);
    EXPECT_EQ(plattform::FloatToStrF(1234.5, 2), u"1234,50"_s);
    EXPECT_EQ(plattform::FloatToStrF(1234567.891, 2), u"1234567,89"_s);
    EXPECT_EQ(plattform::FloatToStrF(-0.5, 2), u"-0,50"_s);
    EXPECT_EQ(plattform::FloatToStrF(0, 2), u"0,00"_s);
}

TEST_F(FloatToStrFTest, PunktOhneTausendertrennung)
{
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(plattform::FloatToStrF(0.02, 2), u"0.02"_s);
    // English groups thousands by default; the figures here never do.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(plattform::FloatToStrF(1234567.5, 2), u"1234567.50"_s);
}

TEST_F(FloatToStrFTest, ZiffernNullBisNeunInJedemGebietsschema)
{
    // Locales with digits of their own still get 0 to 9 and a plain minus;
    // only the decimal separator is theirs.
    const struct {
        const char* gebietsschema;
        QString text;
    } faelle[] = {
        {"ar_EG", u"-1234\u066B50"_s},
        {"fa_IR", u"-1234\u066B50"_s},
        {"bn_BD", u"-1234.50"_s},
        {"de_DE", u"-1234,50"_s},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.gebietsschema);
        QLocale::setDefault(QLocale(QString::fromLatin1(fall.gebietsschema)));
        EXPECT_EQ(plattform::FloatToStrF(-1234.5, 2), fall.text);
    }
}

// ---------------------------------------------------------------------------
// Zeit

TEST(Zeit, SekundenZwischenZweiTageszeiten)
{
    // Times are fractions of a day, so one second is 1/86400. In the midnight case below, end
    // minus start is 2/86400 - 1, a negative number; a whole day has to be added before scaling to
    // get 2 seconds.
    constexpr double Sekunde = 1.0 / 86400;
    EXPECT_NEAR(plattform::Sekunden_Zwischen(0.5, 0.5 + Sekunde), 1.0, 1e-6);
    EXPECT_NEAR(plattform::Sekunden_Zwischen(0.25, 0.25), 0.0, 1e-9);
    // A run that starts just before midnight and ends just after it.
    EXPECT_NEAR(plattform::Sekunden_Zwischen(1 - Sekunde, Sekunde), 2.0, 1e-6);
}

TEST(Zeit, UhrLaeuft)
{
    const double start = plattform::Time();
    QThread::msleep(20);
    const double ende = plattform::Time();
    // The range is half open: midnight is 0, and 1 is never reached.
    for (const double t : {start, ende}) {
        EXPECT_GE(t, 0.0);
        EXPECT_LT(t, 1.0);
    }
    const double sekunden = plattform::Sekunden_Zwischen(start, ende);
    // The lower bound is a little under the 20 ms slept, to leave room for the resolution of the
    // clock, and the upper one allows for a busy machine. Going through Sekunden_Zwischen keeps
    // the test valid when midnight falls between the two readings.
    EXPECT_GE(sekunden, 0.015);
    EXPECT_LT(sekunden, 1.0);
}

// ---------------------------------------------------------------------------
// Zufall

// One draw of 0 to bereich - 1, as generation makes them.
std::uint32_t Ziehen(std::uint32_t bereich)
{
    // The fill function writes signed numbers. Draws above 0x7FFFFFFF therefore arrive negative,
    // and the cast back to unsigned restores them: -2 becomes 0xFFFFFFFE. A bereich of 0 asks for
    // all 32 bits.
    std::int32_t zahl = 0;
    plattform::Random_Fuellen(std::span(&zahl, 1), 0, bereich);
    return static_cast<std::uint32_t>(zahl);
}

TEST(Zufall, BleibtUnterDemBereich)
{
    plattform::RandSeed(1);
    // A range of 1 allows only the value 0. The last two ranges exceed what a signed 32-bit number
    // can hold, so a signed comparison inside the draw would show up here.
    for (const std::uint32_t bereich : {1u, 2u, 3u, 10u, 1000u, 0x80000001u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(bereich);
        std::set<std::uint32_t> gesehen;
        for (int i = 0; i < 2000; ++i) {
            const std::uint32_t zahl = Ziehen(bereich);
            // ASSERT ends the test at the first bad draw instead of reporting up to 2000 of them.
            ASSERT_LT(zahl, bereich);
            gesehen.insert(zahl);
        }
        // With at most 10 values and 2000 draws, a missing value is practically impossible. For a
        // range of 1000 about 135 values would be expected to stay unseen, so there the test asks
        // only that the draws vary.
        if (bereich <= 10)
            EXPECT_EQ(gesehen.size(), bereich); // every value turns up
        else
            EXPECT_GT(gesehen.size(), 1u);
    }
}

TEST(Zufall, NullStehtFuerDenVollenBereich)
{
    plattform::RandSeed(2);
    int oben = 0;
    for (int i = 0; i < 1000; ++i)
        if (Ziehen(0) > 0x80000000u)
            ++oben;
    // About half of all draws; far from none.
    EXPECT_GT(oben, 350);
    // The expected count is 500 with a standard deviation of about 16, so the bounds lie more than
    // nine deviations away on either side. A range of 0 taken as 31 bits would give a count of 0.
    EXPECT_LT(oben, 650);
}

TEST(Zufall, GleicherStartwertGleicheFolge)
{
    // Seeding again on each call restarts the sequence, which makes the calls independent of each
    // other and of earlier tests. Fifty draws out of a million make a chance match between two
    // seeds negligible.
    const auto folge = [](std::uint64_t startwert) {
        plattform::RandSeed(startwert);
        std::vector<std::uint32_t> zahlen;
        for (int i = 0; i < 50; ++i)
            zahlen.push_back(Ziehen(1'000'000));
        return zahlen;
    };
    const auto erste = folge(12345);
    EXPECT_EQ(folge(12345), erste);
    EXPECT_NE(folge(12346), erste);
    // The high half of the seed counts too.
    EXPECT_NE(folge(12345 + (std::uint64_t{1} << 32)), erste);
}

// ---------------------------------------------------------------------------
// Anwendung

// ---------------------------------------------------------------------------
// Speicher

// The address space and the data segment, each with statm's figure that the
// limit applies to.
TEST(Speicher, AdressraumUndDatengrenzeBegrenzenDenVerfuegbarenSpeicher)
{
    if (MitAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer's shadow memory does not take a lowered address-space limit";
    // The second number is the zero-based position in /proc/self/statm: 0 is the total size of the
    // address space, 5 is data plus stack. Each resource needs its matching figure, or the limit
    // set below would not leave the intended room.
    for (const auto& [ressource, feld] : {std::pair{RLIMIT_AS, 0}, std::pair{RLIMIT_DATA, 5}}) {
        SCOPED_TRACE(ressource == RLIMIT_AS ? "RLIMIT_AS" : "RLIMIT_DATA");
        rlimit vorher{};
        ASSERT_EQ(getrlimit(ressource, &vorher), 0);
        // Each pass of the loop overwrites seiten, so what remains is the field at index feld. The
        // kernel gives these figures in pages, hence the multiplication by the page size.
        const auto belegt = [feld = feld] {
            std::ifstream statm("/proc/self/statm");
            std::uint64_t seiten = 0;
            for (int i = 0; i <= feld; ++i)
                statm >> seiten;
            return seiten * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
        };
        constexpr std::uint64_t MiB = std::uint64_t{1} << 20;
        const struct {
            std::uint64_t frei;
            std::uint64_t verfuegbar_hoechstens;
        } faelle[] = {
            // The room less the 64 MiB the window keeps for itself.
            {300 * MiB, 236 * MiB},
            {100 * MiB, 36 * MiB},
            // Less room than the reserve leaves nothing.
            {32 * MiB, 0},
        };
        for (const auto& fall : faelle) {
            SCOPED_TRACE(fall.frei / MiB);
            // The limit is what the process uses now plus the wanted room, measured afresh for
            // each case. Only the soft limit is lowered; an unprivileged process could not raise
            // the hard one again.
            const rlimit grenze{belegt() + fall.frei, vorher.rlim_max};
            ASSERT_EQ(setrlimit(ressource, &grenze), 0);
            // From here to the restoring setrlimit the results are only collected, not judged. A
            // failed check would have to allocate its message under the lowered limit, and an
            // early return would leave that limit in place for the rest of the run.
            const std::optional<std::uint64_t> frei = plattform::Adressraum_Frei();
            const std::uint64_t verfuegbar = plattform::Verfuegbarer_Speicher();
            bool zuViel = false;
            try {
                // Asks for all of the room, which must fail because nothing would remain for the
                // reserve: 300 MiB is requested where at most 236 MiB is on offer.
                plattform::Speicher_Pruefen(fall.frei);
            } catch (const std::bad_alloc&) {
                zuViel = true;
            }
            ASSERT_EQ(setrlimit(ressource, &vorher), 0);
            ASSERT_TRUE(frei.has_value());
            // The process's own mappings grow or shrink by a few pages between
            // reading them here and in the check (the C library's heap, say).
            constexpr std::uint64_t Unschaerfe = 1 * MiB;
            EXPECT_LE(*frei, fall.frei + Unschaerfe);
            EXPECT_GE(*frei, fall.frei - 4 * MiB);
            EXPECT_LE(verfuegbar, fall.verfuegbar_hoechstens + Unschaerfe);
            EXPECT_TRUE(zuViel);
        }
    }
    rlimit as{};
    rlimit daten{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &as), 0);
    ASSERT_EQ(getrlimit(RLIMIT_DATA, &daten), 0);
    // An empty optional means that no limit applies, which differs from 0 bytes free. This can be
    // checked only where the test itself was started without either limit.
    if (as.rlim_cur == RLIM_INFINITY && daten.rlim_cur == RLIM_INFINITY) {
        EXPECT_EQ(plattform::Adressraum_Frei(), std::nullopt);
    }
}

// ---------------------------------------------------------------------------
// Ausgabedatei

namespace {

// Binary mode returns the bytes unchanged. A file that cannot be opened yields an empty string,
// the same as an empty file, so callers compare against known contents.
std::string Dateiinhalt(const std::filesystem::path& pfad)
{
    std::ifstream datei(pfad, std::ios::binary);
    return {std::istreambuf_iterator<char>(datei), {}};
}

mode_t Rechte(const std::filesystem::path& pfad)
{
    // The mask keeps the permission bits along with setuid, setgid and sticky, and drops the file
    // type. A failed stat gives 0, which matches none of the modes expected in these tests.
    struct stat info {};
    return ::stat(pfad.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

} // namespace

TEST(Ausgabedatei, ErscheintErstVollstaendigUndBehaeltDieRechteDerErsetzten)
{
    QTemporaryDir ordner;
    const std::filesystem::path wurzel = ordner.path().toStdString();
    const std::filesystem::path alt = wurzel / "alt.csv";
    // The unnamed stream is destroyed at the end of this statement, so the text has been written
    // and the file closed before anything reads it.
    std::ofstream(alt) << "vorher";
    ::chmod(alt.c_str(), 0640);
    {
        plattform::Ausgabedatei datei(alt);
        datei.Schreiben("neu");
        // Until committed, the old file stands, and nothing is left when it
        // never is.
        EXPECT_EQ(Dateiinhalt(alt), "vorher");
    }
    EXPECT_EQ(Dateiinhalt(alt), "vorher");
    // Exactly one entry means that the abandoned save has also removed whatever it had put beside
    // the target.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(wurzel), {}), 1);

    plattform::Ausgabedatei ersetzt(alt);
    ersetzt.Schreiben("neu");
    ersetzt.Festschreiben();
    EXPECT_EQ(Dateiinhalt(alt), "neu");
    EXPECT_EQ(Rechte(alt), 0640u);
    // Committing ends the use of the object: a later write is refused with an exception and not
    // silently dropped.
    EXPECT_THROW(ersetzt.Schreiben("mehr"), plattform::Ausgabefehler);

    // A file with no predecessor takes its mode from the umask: 0666 without 022 is 0644. The mask
    // belongs to the whole process, so it is fixed for this check and then set back.
    const mode_t maske = ::umask(022);
    plattform::Ausgabedatei neu(wurzel / "neu.csv");
    neu.Festschreiben();
    ::umask(maske);
    EXPECT_EQ(Rechte(wurzel / "neu.csv"), 0644u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(wurzel), {}), 2);

    // A folder under the name is refused before anything is written.
    std::filesystem::create_directory(wurzel / "ordner");
    try {
        plattform::Ausgabedatei ordnerDatei(wurzel / "ordner");
        ADD_FAILURE() << "a folder was taken";
    } catch (const plattform::Ausgabefehler& f) {
        EXPECT_EQ(f.Meldung(), u"keine gewöhnliche Datei"_s);
    }
    // Root may write to a file whatever its permission bits say, so this part makes sense only for
    // other users. The refusal must come from the constructor, before any data is handed over, and
    // leave the contents alone.
    if (::geteuid() != 0) {
        ::chmod(alt.c_str(), 0440);
        EXPECT_THROW(plattform::Ausgabedatei{alt}, plattform::Ausgabefehler);
        EXPECT_EQ(Dateiinhalt(alt), "neu");
    }
}

// The flush to the disk goes on a thread of its own while the caller's
// warten keeps the window answering; a throw from warten ends the save and
// leaves the old file as it was.
TEST(Ausgabedatei, FestschreibenWartetNebenDerSynchronisierung)
{
    QTemporaryDir ordner;
    struct statfs art {};
    ASSERT_EQ(::statfs(QFile::encodeName(ordner.path()).constData(), &art), 0);
    if (art.f_type == TMPFS_MAGIC)
        GTEST_SKIP() << "a file in memory has nothing to flush";
    const std::filesystem::path wurzel = ordner.path().toStdString();
    const std::filesystem::path ziel = wurzel / "feld.txt";
    std::ofstream(ziel) << "vorher";
    // 64 MB, which no disk flushes within the first poll.
    const std::string daten(std::size_t{64} << 20, '7');

    // A type of its own, so that EXPECT_THROW can only be satisfied by the callback's exception
    // passing through and not by a write error.
    struct Abbruch {};
    {
        plattform::Ausgabedatei datei(ziel);
        datei.Schreiben(daten);
        EXPECT_THROW(datei.Festschreiben([] { throw Abbruch{}; }), Abbruch);
    }
    EXPECT_EQ(Dateiinhalt(ziel), "vorher");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(wurzel), {}), 1);

    plattform::Ausgabedatei datei(ziel);
    datei.Schreiben(daten);
    int gewartet = 0;
    QElapsedTimer uhr;
    qint64 laengste = 0;
    uhr.start();
    // restart returns the milliseconds since the previous call and starts counting anew, so
    // laengste ends up as the longest gap between two calls. The first gap runs from just before
    // the save began.
    datei.Festschreiben([&] {
        ++gewartet;
        laengste = std::max(laengste, uhr.restart());
    });
    // Without at least one call laengste would still be 0 and the bound below would hold without
    // showing anything.
    EXPECT_GT(gewartet, 0);
    // The poll comes every 2 ms; a loose bound for a busy machine.
    EXPECT_LT(laengste, 25);
    EXPECT_EQ(std::filesystem::file_size(ziel), daten.size());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(wurzel), {}), 1);
}

TEST(Ausgabedatei, DieselbeDateiNachIdentitaet)
{
    QTemporaryDir ordner;
    const std::filesystem::path w = ordner.path().toStdString();
    std::filesystem::create_directory(w / "unter");
    // Only da.png, its hard link and the two symbolic links are created; a.png, b.png and
    // fehlt.png do not exist. Names without a file must therefore be compared too, through their
    // folder and through a link that leads nowhere yet. The link targets are relative to the
    // folder that holds the link.
    std::ofstream(w / "da.png") << "x";
    std::filesystem::create_hard_link(w / "da.png", w / "hart.png");
    std::filesystem::create_symlink("fehlt.png", w / "verweis.png");
    std::filesystem::create_symlink("unter", w / "zum_ordner");
    const struct {
        std::filesystem::path a;
        std::filesystem::path b;
        bool gleich;
    } faelle[] = {
        {w / "a.png", w / "." / "a.png", true},      {w / "a.png", w / "unter" / ".." / "a.png", true},
        {w / "a.png", w / "b.png", false},           {w / "da.png", w / "hart.png", true},
        {w / "verweis.png", w / "fehlt.png", true},  {w / "zum_ordner" / "a.png", w / "unter" / "a.png", true},
        {w / "a.png", w / "unter" / "a.png", false},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.a.string() + " ~ " + fall.b.string());
        // Asked in both directions, because the answer must not depend on which of the two paths
        // is the existing file or the link.
        EXPECT_EQ(plattform::Dieselbe_Datei(fall.a, fall.b), fall.gleich);
        EXPECT_EQ(plattform::Dieselbe_Datei(fall.b, fall.a), fall.gleich);
    }
}

TEST(Anwendungstitel, AusDemDateinamen)
{
    // The name is cut at the first dot, not the last: my.app.x gives My, not My.app. What is left
    // is put in lower case with a capital in front, as ORDNARIUM.EXE shows.
    const struct {
        QString datei;
        QString titel;
    } faelle[] = {
        {u"ordnarium"_s, u"Ordnarium"_s},
        {u"ORDNARIUM.EXE"_s, u"Ordnarium"_s},
        {u"Ordnarium.exe"_s, u"Ordnarium"_s},
        {u"my.app.x"_s, u"My"_s},
        {u"a"_s, u"A"_s},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.datei.toStdString());
        EXPECT_EQ(plattform::Anwendungstitel_Aus(fall.datei), fall.titel);
    }
}

TEST(Anwendungstitel, DiesesProgramm)
{
    // This is what the rule above makes of platform_test, so the expectation depends on the test
    // program keeping that name.
    EXPECT_EQ(plattform::Anwendungstitel(), u"Platform_test"_s);
}

// ---------------------------------------------------------------------------
// Dialoge, vorbeantwortet

class Vorbeantwortet : public ::testing::Test {
protected:
    // Queue and recorded messages are shared by the whole process. Switching off afterwards
    // empties them, so each of these tests starts with nothing queued and nothing recorded.
    void SetUp() override { plattform::Dialogantworten::Einschalten(); }
    void TearDown() override { plattform::Dialogantworten::Ausschalten(); }
};

TEST_F(Vorbeantwortet, MeldungenWerdenAufgezeichnet)
{
    using plattform::Meldungsart;
    plattform::MessageDlg(u"eins"_s, Meldungsart::Fehler);
    plattform::MessageDlg(u"zwei\ndrei"_s, Meldungsart::Warnung);
    plattform::MessageDlg(u"vier"_s, Meldungsart::Information);

    const auto& meldungen = plattform::Dialogantworten::Meldungen();
    ASSERT_EQ(meldungen.size(), 3u);
    EXPECT_EQ(meldungen[0].titel, u"Fehler"_s);
    EXPECT_EQ(meldungen[0].text, u"eins"_s);
    EXPECT_EQ(meldungen[0].art, plattform::Meldungsart::Fehler);
    EXPECT_EQ(meldungen[1].titel, u"Warnung"_s);
    EXPECT_EQ(meldungen[1].text, u"zwei\ndrei"_s);
    EXPECT_EQ(meldungen[1].art, plattform::Meldungsart::Warnung);
    EXPECT_EQ(meldungen[2].titel, u"Informationen"_s);
    EXPECT_EQ(meldungen[2].text, u"vier"_s);
    EXPECT_EQ(meldungen[2].art, plattform::Meldungsart::Information);

    plattform::Dialogantworten::Meldungen_Loeschen();
    EXPECT_TRUE(plattform::Dialogantworten::Meldungen().empty());
}

TEST_F(Vorbeantwortet, FehlerboxTraegtDenAnwendungstitelUndEinenPunkt)
{
    // The full stop is added by Fehlerbox, so callers pass their text without one.
    plattform::Fehlerbox(u"X"_s);
    const auto& meldungen = plattform::Dialogantworten::Meldungen();
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].titel, plattform::Anwendungstitel());
    EXPECT_EQ(meldungen[0].text, u"X."_s);
    EXPECT_EQ(meldungen[0].art, plattform::Meldungsart::Fehler);
}

TEST_F(Vorbeantwortet, EingabenInDerVorgemerktenReihenfolge)
{
    using plattform::Dialogantworten;
    // The three entries stand for three different outcomes: a text accepted with OK, a cancelled
    // dialog, and an empty text accepted with OK. The last must overwrite the value, while
    // cancelling must not.
    Dialogantworten::Eingabe_Vormerken(u"12"_s);
    Dialogantworten::Eingabe_Vormerken(std::nullopt);
    Dialogantworten::Eingabe_Vormerken(u""_s);
    EXPECT_EQ(Dialogantworten::Offene_Eingaben(), 3u);

    QString wert = u"0"_s;
    EXPECT_TRUE(plattform::InputQuery(u"Titel"_s, u"Erste"_s, wert));
    EXPECT_EQ(wert, u"12"_s);
    EXPECT_EQ(Dialogantworten::Letzte_Aufforderung(), u"Erste"_s);

    EXPECT_FALSE(plattform::InputQuery(u"Titel"_s, u"Zweite"_s, wert));
    EXPECT_EQ(wert, u"12"_s); // cancelling keeps what was there
    EXPECT_EQ(Dialogantworten::Letzte_Aufforderung(), u"Zweite"_s);

    EXPECT_TRUE(plattform::InputQuery(u"Titel"_s, u"Dritte"_s, wert));
    EXPECT_EQ(wert, u""_s);

    // Nothing left to answer with: the dialog is cancelled.
    wert = u"5"_s;
    EXPECT_FALSE(plattform::InputQuery(u"Titel"_s, u"Vierte"_s, wert));
    EXPECT_EQ(wert, u"5"_s);

    EXPECT_EQ(Dialogantworten::Offene_Eingaben(), 0u);
    // Three answers were queued but four dialogs were asked for; the one that found the queue
    // empty counts as well.
    EXPECT_EQ(Dialogantworten::Gestellte_Eingaben(), 4u);
    EXPECT_TRUE(Dialogantworten::Meldungen().empty());
}

TEST_F(Vorbeantwortet, AusschaltenVergisstAlles)
{
    using plattform::Dialogantworten;
    EXPECT_TRUE(Dialogantworten::Eingeschaltet());
    // One unused input and one message are left behind on purpose, so that there is something to
    // forget.
    Dialogantworten::Eingabe_Vormerken(u"1"_s);
    plattform::MessageDlg(u"a"_s, plattform::Meldungsart::Fehler);
    Dialogantworten::Ausschalten();
    EXPECT_FALSE(Dialogantworten::Eingeschaltet());
    EXPECT_EQ(Dialogantworten::Offene_Eingaben(), 0u);
    EXPECT_TRUE(Dialogantworten::Meldungen().empty());
}

// ---------------------------------------------------------------------------
// Dialoge, wirklich gezeigt

QStringList Knopftexte(QWidget* dialog)
{
    // Returns an empty list when the dialog has no button box. The order is the one the box
    // reports, and the caller compares it too.
    QStringList texte;
    if (auto* leiste = dialog->findChild<QDialogButtonBox*>())
        for (QAbstractButton* knopf : leiste->buttons())
            texte.push_back(knopf->text());
    return texte;
}

QAbstractButton* Knopf(QWidget* dialog, const QString& text)
{
    // The text must match exactly, and an accelerator's ampersand would count as part of it.
    // Callers have to check for nullptr before clicking.
    for (auto* knopf : dialog->findChildren<QAbstractButton*>())
        if (knopf->text() == text)
            return knopf;
    return nullptr;
}

class EchteDialoge : public ::testing::Test {
protected:
    // With prepared answers still switched on, the calls would be answered without a dialog, so
    // the mode is set here regardless of what ran before.
    void SetUp() override { plattform::Dialogantworten::Ausschalten(); }
    void TearDown() override { plattform::Dialogantworten::Ausschalten(); }
};

TEST_F(EchteDialoge, MeldungMitEinemOkKnopf)
{
    // Has to exist before MessageDlg is called, since that call blocks until the box is closed. An
    // ASSERT inside the lambda leaves only the lambda, not the test, so Beantwortet is checked
    // separately afterwards.
    Dialogbeantworter beantworter([](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), u"Warnung"_s);
        EXPECT_EQ(box->text(), u"Zeile 1\nZeile 2"_s);
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        ASSERT_EQ(box->buttons().size(), 1);
        EXPECT_EQ(box->buttons().front()->text(), u"OK"_s);
        box->buttons().front()->click();
    });
    plattform::MessageDlg(u"Zeile 1\nZeile 2"_s, plattform::Meldungsart::Warnung);
    EXPECT_TRUE(beantworter.Beantwortet());
}

// A wait cursor the caller set makes way while a dialog waits for the user
// and is back afterwards, for boxes and the input dialog alike.
TEST_F(EchteDialoge, WartecursorWeichtSolangeDerDialogOffenIst)
{
    const std::vector<std::pair<std::string, std::function<void()>>> dialoge = {
        {"MessageDlg", [] { plattform::MessageDlg(u"Halt"_s, plattform::Meldungsart::Fehler); }},
        {"Fehlerbox", [] { plattform::Fehlerbox(u"Halt"_s); }},
        {"InputQuery",
         [] {
             QString wert = u"0"_s;
             plattform::InputQuery(u"Zahleingabe"_s, u"Wert: "_s, wert);
         }},
    };
    for (const auto& [name, zeigen] : dialoge) {
        SCOPED_TRACE(name);
        QApplication::setOverrideCursor(Qt::BusyCursor);
        bool ohneCursor = false;
        // Here the lambda only notes the cursor while the dialog is open; the verdict falls after
        // the call has returned.
        Dialogbeantworter beantworter([&](QWidget*) { ohneCursor = QApplication::overrideCursor() == nullptr; });
        zeigen();
        EXPECT_TRUE(beantworter.Beantwortet());
        EXPECT_TRUE(ohneCursor);
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
        QApplication::restoreOverrideCursor();
        // Override cursors form a stack. After the single restore it must be empty, otherwise the
        // dialog code has pushed one more than it removed.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

TEST_F(EchteDialoge, EingabedialogZeigtDenVorgabewertMarkiert)
{
    Dialogbeantworter beantworter([](QWidget* dialog) {
        auto* eingabe = qobject_cast<QInputDialog*>(dialog);
        ASSERT_NE(eingabe, nullptr);
        EXPECT_EQ(eingabe->inputMode(), QInputDialog::TextInput);
        EXPECT_EQ(eingabe->windowTitle(), u"Anzahl"_s);
        EXPECT_EQ(eingabe->labelText(), u"Wie viele Elemente?"_s);
        auto* feld = eingabe->findChild<QLineEdit*>();
        ASSERT_NE(feld, nullptr);
        EXPECT_EQ(feld->text(), u"0"_s);
        // The whole default is selected, so typing replaces it at once.
        EXPECT_EQ(feld->selectedText(), u"0"_s);
        EXPECT_EQ(feld->maxLength(), 255);
        // The prompt is shown as it stands, never as markup.
        auto* aufforderung = eingabe->findChild<QLabel*>();
        ASSERT_NE(aufforderung, nullptr);
        EXPECT_EQ(aufforderung->textFormat(), Qt::PlainText);
        EXPECT_EQ(Knopftexte(eingabe), (QStringList{u"OK"_s, u"Abbrechen"_s}));
        eingabe->reject();
    });
    QString wert = u"0"_s;
    plattform::InputQuery(u"Anzahl"_s, u"Wie viele Elemente?"_s, wert);
    EXPECT_TRUE(beantworter.Beantwortet());
}

TEST_F(EchteDialoge, OkUebernimmtDenGetipptenText)
{
    Dialogbeantworter beantworter([](QWidget* dialog) {
        auto* feld = dialog->findChild<QLineEdit*>();
        ASSERT_NE(feld, nullptr);
        // Without the selection the keys would be added to the default, giving 0250 instead of
        // 250.
        feld->selectAll();
        QTest::keyClicks(feld, u"250"_s);
        QAbstractButton* ok = Knopf(dialog, u"OK"_s);
        ASSERT_NE(ok, nullptr);
        ok->click();
    });
    QString wert = u"0"_s;
    EXPECT_TRUE(plattform::InputQuery(u"Anzahl"_s, u"Wie viele?"_s, wert));
    EXPECT_TRUE(beantworter.Beantwortet());
    EXPECT_EQ(wert, u"250"_s);
}

TEST_F(EchteDialoge, AltTastenTippenNichtUndDieBearbeitungskuerzelBleiben)
{
    QString nachAlt;
    QString nachEinfuegen;
    QString nachRueckgaengig;
    QString ausgeschnitten;
    // The field starts with 0 selected. Both Alt combinations must leave it so; pasting then
    // replaces it with 42 and undo brings the 0 back. A second paste gives 42 again, cutting moves
    // that to the clipboard and empties the field, and the last paste restores it before Return
    // accepts. The stages are kept in the strings above and compared once the dialog is closed.
    Dialogbeantworter beantworter([&](QWidget* dialog) {
        auto* feld = dialog->findChild<QLineEdit*>();
        ASSERT_NE(feld, nullptr);
        // Alt+Z is the accelerator of "Zahlen erzeugen" in the main window.
        QTest::keyClick(feld, Qt::Key_Z, Qt::AltModifier);
        QTest::keyClick(feld, Qt::Key_5, Qt::AltModifier | Qt::ShiftModifier);
        nachAlt = feld->text();
        QApplication::clipboard()->setText(u"42"_s);
        QTest::keyClick(feld, Qt::Key_V, Qt::ControlModifier);
        nachEinfuegen = feld->text();
        QTest::keyClick(feld, Qt::Key_Z, Qt::ControlModifier);
        nachRueckgaengig = feld->text();
        QTest::keyClick(feld, Qt::Key_V, Qt::ControlModifier);
        feld->selectAll();
        QTest::keyClick(feld, Qt::Key_X, Qt::ControlModifier);
        ausgeschnitten = QApplication::clipboard()->text();
        QTest::keyClick(feld, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(feld, Qt::Key_Return);
    });
    QString wert = u"0"_s;
    EXPECT_TRUE(plattform::InputQuery(u"Zahleingabe"_s, u"Wert?"_s, wert));
    EXPECT_TRUE(beantworter.Beantwortet());
    EXPECT_EQ(nachAlt, u"0"_s);
    EXPECT_EQ(nachEinfuegen, u"42"_s);
    EXPECT_EQ(nachRueckgaengig, u"0"_s);
    EXPECT_EQ(ausgeschnitten, u"42"_s);
    EXPECT_EQ(wert, u"42"_s);
}

TEST_F(EchteDialoge, AbbrechenLaesstDenWertStehen)
{
    Dialogbeantworter beantworter([](QWidget* dialog) {
        auto* feld = dialog->findChild<QLineEdit*>();
        ASSERT_NE(feld, nullptr);
        feld->selectAll();
        // The field must really differ from the 7 passed in, otherwise cancelling could not be
        // told from accepting.
        QTest::keyClicks(feld, u"99"_s);
        QAbstractButton* abbrechen = Knopf(dialog, u"Abbrechen"_s);
        ASSERT_NE(abbrechen, nullptr);
        abbrechen->click();
    });
    QString wert = u"7"_s;
    EXPECT_FALSE(plattform::InputQuery(u"Anzahl"_s, u"Wie viele?"_s, wert));
    EXPECT_TRUE(beantworter.Beantwortet());
    EXPECT_EQ(wert, u"7"_s);
}

// Whichever dialog it was, once it has closed the window it belonged to is
// active again and the control that had the focus has it again; a window
// manager that activates nothing after a dialog leaves the keyboard, and a
// screen reader, nowhere otherwise.
TEST_F(EchteDialoge, FokusKehrtNachJedemDialogZurueck)
{
    QWidget fenster;
    fenster.setObjectName(u"Fenster"_s);
    auto* erstes = new QLineEdit(&fenster);
    // The focus is put on the second field, so that a window which merely falls back to its first
    // control does not pass.
    auto* zweites = new QLineEdit(&fenster);
    zweites->move(0, 40);
    fenster.resize(200, 100);
    fenster.show();
    // Activation comes from the window system with a delay, and focusWidget reports nothing until
    // the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
    (void)erstes;

    const std::vector<std::pair<std::string, std::function<void()>>> dialoge = {
        {"MessageDlg", [] { plattform::MessageDlg(u"Halt"_s, plattform::Meldungsart::Warnung); }},
        {"Frage", [] { plattform::Frage(u"Ersetzen?"_s); }},
        {"InputQuery",
         [] {
             QString wert = u"0"_s;
             plattform::InputQuery(u"Zahleingabe"_s, u"Wert: "_s, wert);
         }},
        {"Datei_Waehlen Oeffnen",
         [] { plattform::Datei_Waehlen(plattform::Dateiwahl::Oeffnen, u"Feld laden"_s, u"Alle Dateien (*)"_s); }},
        {"Datei_Waehlen Speichern",
         [] {
             plattform::Datei_Waehlen(plattform::Dateiwahl::Speichern, u"Feld speichern"_s, u"Alle Dateien (*)"_s,
                                      u"feld.txt"_s);
         }},
        {"Druckdialog",
         [] {
             QPrinter drucker;
             plattform::Druckdialog(drucker, u"Arbeitsblätter drucken"_s, 2);
         }},
        // A window's own dialog, as the series window's file dialog.
        {"Dialog_Ausfuehren",
         [&fenster] {
             // A child of the window that lives only for this call, so it is destroyed long before
             // its parent.
             QDialog eigener(&fenster);
             plattform::Dialog_Ausfuehren(eigener);
         }},
    };
    for (const auto& [name, zeigen] : dialoge) {
        SCOPED_TRACE(name);
        for (const bool mitListe : {false, true}) {
            SCOPED_TRACE(mitListe ? "with a completion list open" : "");
            // Sets the starting point anew for each pass, so a focus lost in one pass does not
            // spoil the next.
            zweites->setFocus(Qt::TabFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), zweites);
            bool offen = false;
            // A completion list that stays open as the dialog closes, as
            // the file dialog's, a window of its own, can under Orca.
            QWidget liste(nullptr, Qt::Popup);
            Dialogbeantworter beantworter([&](QWidget* dialog) {
                // Waits until the dialog really has taken the activation from the window. If it
                // never did, finding the focus in the old place afterwards would prove nothing.
                offen = QTest::qWaitForWindowActive(dialog);
                if (mitListe)
                    liste.show();
                qobject_cast<QDialog*>(dialog)->reject();
            });
            zeigen();
            EXPECT_TRUE(beantworter.Beantwortet());
            EXPECT_TRUE(offen);
            // Activation and focus changes may still be queued when the call returns, so they are
            // delivered before the state is examined. The popup must be gone as well, since an
            // open one would go on receiving the keyboard input.
            QApplication::processEvents();
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
            EXPECT_EQ(QApplication::activeWindow(), &fenster);
            EXPECT_EQ(QApplication::focusWidget(), zweites);
        }
    }
}

} // namespace
