/*
 * Exercises the display side of a sorting program: the text line written for each step, the marks
 * on values a step changed, the two list models and the list view, and the bar chart with its
 * spoken description. Models and drawing functions are checked directly, against results worked
 * out by hand or by a slower plain walk over the same text. Widgets are shown in a real window and
 * checked through their events, scroll bars and pixels. Several tests lower the memory that counts
 * as available or install a message handler; both act on the whole process and are put back before
 * the test ends. One test needs a lowered address-space limit and therefore runs in a child
 * process.
 */
#include "presentation/balkengrafik.h"
#include "presentation/schrittvergleich.h"
#include "presentation/zahlenliste.h"
#include "presentation/zugaenglichkeit.h"
#include "presentation/zwischenschritte.h"
#include "tests/adresspruefung.h"
#include "tests/kindprozess.h"
#include "tests/textausgabe.h"

#include "platform/dialoge.h"
#include "platform/fehler.h"
#include "platform/pruefstand.h"
#include "platform/speicher.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QItemSelectionModel>
#include <QPaintEvent>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Eleven characters as text, twelve with the blank behind it, which is the longest an element of a
// step line can get. Many sizes below rest on that twelve.
constexpr std::int32_t Kleinster = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Groesster = std::numeric_limits<std::int32_t>::max();

// ---------------------------------------------------------------------------
// Zwischenschrittzeile

TEST(Zwischenschrittzeile, JedeZahlMitEinemLeerzeichen)
{
    // An empty field gives an empty line, and the last number keeps its blank too. Code that reads
    // a line back can therefore count elements by counting blanks.
    const struct {
        std::vector<std::int32_t> feld;
        std::string zeile;
    } faelle[] = {
        {{}, ""},
        {{0}, "0 "},
        {{-1}, "-1 "},
        {{1, 3, 2}, "1 3 2 "},
        {{Kleinster, Groesster}, "-2147483648 2147483647 "},
        {{10, -10, 100}, "10 -10 100 "},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.zeile);
        // The limit of 1000 is far above the length of these lines, so only the content can make a
        // case fail.
        EXPECT_EQ(darstellung::Zwischenschrittzeile(fall.feld, 1000), fall.zeile);
    }
}

// The limit counts the blank after the last number as well. The two extremes take 11 + 1 + 10 + 1
// = 23 characters, so 23 is enough and 22 is refused.
TEST(Zwischenschrittzeile, HoechstlaengeGiltAufsZeichen)
{
    const struct {
        std::vector<std::int32_t> feld;
        std::size_t hoechstlaenge;
        bool passt;
    } faelle[] = {
        {{}, 0, true},
        {{5}, 0, false},
        {{5}, 1, false},
        {{5}, 2, true},
        {{1, 3, 2}, 6, true},
        {{1, 3, 2}, 5, false},
        {{1, 3, 2}, 4, false}, // the last number fits, its blank does not
        {{Kleinster, Groesster}, 23, true},
        {{Kleinster, Groesster}, 22, false},
        {{Kleinster, Groesster}, 12, false},
        {{Kleinster}, 11, false},
    };
    // Each fitting case sets its limit to the exact length of the line, which lets the limit serve
    // as the expected size too. For {1, 3, 2} that is three digits and three blanks, 6 characters.
    for (const auto& fall : faelle) {
        SCOPED_TRACE(::testing::Message() << fall.feld.size() << " elements, limit " << fall.hoechstlaenge);
        if (fall.passt) {
            EXPECT_EQ(darstellung::Zwischenschrittzeile(fall.feld, fall.hoechstlaenge).size(), fall.hoechstlaenge);
        } else {
            // Caught by hand because the message is compared as well as the type. ADD_FAILURE is
            // reached only if the call returns, so a missing exception can't pass unnoticed.
            try {
                darstellung::Zwischenschrittzeile(fall.feld, fall.hoechstlaenge);
                ADD_FAILURE() << "no error";
            } catch (const plattform::Einfuegefehler& fehler) {
                EXPECT_EQ(fehler.Meldung(), u"Fehler bei Einfügen von RichEdit-Zeile"_s);
            }
        }
    }
}

TEST(Zwischenschrittzeile, GrossesFeld)
{
    // One million elements of twelve characters give exactly 12,000,000, so the limit is met to
    // the character, and one character less has to throw.
    const std::vector<std::int32_t> feld(1'000'000, Kleinster);
    const std::string zeile = darstellung::Zwischenschrittzeile(feld, 12'000'000);
    ASSERT_EQ(zeile.size(), 12'000'000u);
    EXPECT_EQ(zeile.substr(0, 24), "-2147483648 -2147483648 ");
    EXPECT_EQ(zeile.substr(zeile.size() - 12), "-2147483648 ");
    EXPECT_THROW(darstellung::Zwischenschrittzeile(feld, 11'999'999), plattform::Einfuegefehler);
}

// ---------------------------------------------------------------------------
// What a step changed

TEST(Schrittvergleich, MarkiertWasSichGegenDieVorigeZeileGeaendertHat)
{
    // "^" under every character of a changed value.
    const struct {
        const char* name;
        // The line before and the line after a step, both in the form Zwischenschrittzeile writes,
        // with a blank after each value.
        std::string_view vorher;
        std::string_view zeile;
        // As long as zeile, with a blank under each unchanged character. The blank between two
        // changed values stays unmarked, since the marks belong to values.
        std::string_view geaendert;
    } faelle[] = {
        {"gleich", "1 2 3 ", "1 2 3 ", "      "},
        {"ein Tausch", "3 1 2 ", "1 3 2 ", "^ ^   "},
        {"Tausch am Ende", "1 2 40 30 ", "1 2 30 40 ", "    ^^ ^^ "},
        {"InsertionSort schiebt", "2 5 7 3 9 ", "2 3 5 7 9 ", "  ^ ^ ^   "},
        {"Zeile länger", "1 2 ", "1 2 3 ", "    ^ "},
        {"Zeile kürzer", "1 2 3 ", "1 2 ", "    "},
        {"nichts davor", "", "4 5 ", "^ ^ "},
        {"negative getauscht", "-1 1 ", "1 -1 ", "^ ^^ "},
        {"Minus kommt dazu", "7 5 ", "-7 5 ", "^^   "},
        {"gleiche Zeichen, andere Werte", "12 3 ", "1 23 ", "^ ^^ "},
        {"Wert ist Anfang des alten", "10 4 ", "1 4 ", "^   "},
        {"Extreme", "-2147483648 2147483647 ", "2147483647 -2147483648 ", "^^^^^^^^^^ ^^^^^^^^^^^ "},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Guards the table itself: with a mark string of another length, the comparison below
        // would fail for a reason that has nothing to do with the function tested.
        ASSERT_EQ(fall.geaendert.size(), fall.zeile.size());
        std::string markiert(fall.zeile.size(), ' ');
        // Turns the ranges into a string of marks so that a failure can be read against the line.
        // In "1 2 30 40 " the ranges 4 to 6 and 7 to 9 become "    ^^ ^^ ".
        for (const darstellung::Wertstelle& wert : darstellung::Geaenderte_Werte(fall.zeile, fall.vorher)) {
            // The range is half open, from von up to but not including bis. Both bounds are
            // asserted before use, because a bis below von would wrap to a huge length and replace
            // throws when von is past the end.
            ASSERT_LE(wert.von, wert.bis);
            ASSERT_LE(wert.bis, fall.zeile.size());
            markiert.replace(wert.von, wert.bis - wert.von, wert.bis - wert.von, '^');
        }
        EXPECT_EQ(markiert, fall.geaendert);
        // The first change, found by comparing bytes, is the first mark.
        EXPECT_EQ(darstellung::Erste_Aenderung(fall.zeile, fall.vorher), fall.geaendert.find('^'));
    }
}

TEST(Schrittvergleich, ZeilenwerteLesenDieSchrittzeileZurueck)
{
    // Covers the empty field, repeated values, negative ones and both ends of the 32-bit range,
    // since a step line must give back exactly the field it was written from.
    const std::vector<std::vector<std::int32_t>> felder = {
        {}, {0}, {4, 1, 3, 1, 2}, {-5, 10, -10}, {Kleinster, Groesster, 0}};
    for (const auto& feld : felder) {
        SCOPED_TRACE(feld.size());
        EXPECT_EQ(darstellung::Zeilenwerte(darstellung::Zwischenschrittzeile(feld, 1000)), feld);
    }
}

TEST(Schrittvergleich, HervorhebungHebtSichVomHintergrundAb)
{
    // WCAG's contrast ratio, as the text of a list is measured.
    const auto leuchtdichte = [](const QColor& farbe) {
        // Undoes the sRGB curve: small channel values lie on a straight part, the rest on a power
        // curve. The weights in the next line apply to linear light, so they can't be used on the
        // stored channel values.
        const auto linear = [](double k) { return k <= 0.04045 ? k / 12.92 : std::pow((k + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(farbe.redF()) + 0.7152 * linear(farbe.greenF()) + 0.0722 * linear(farbe.blueF());
    };
    const auto kontrast = [&](const QColor& a, const QColor& b) {
        const double la = leuchtdichte(a);
        const double lb = leuchtdichte(b);
        // The lighter colour goes on top, so the order of the arguments doesn't matter and the
        // result is at least 1. Black and white give 1.05 / 0.05 = 21, the largest ratio.
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    };
    // The second case takes its colours from the running application's palette, so what it expects
    // depends on the platform. The others are fixed and cover light, dark blue and black grounds.
    const struct {
        const char* name;
        QColor hintergrund;
        QColor text;
        bool rot; // red reaches the contrast, so nothing else marks the value
    } faelle[] = {
        {"weiße Liste", Qt::white, Qt::black, true},
        {"Auswahl dieser Plattform", QApplication::palette().color(QPalette::Highlight),
         QApplication::palette().color(QPalette::HighlightedText), true},
        {"dunkelblaue Auswahl", QColor(0, 0, 128), Qt::white, false},
        {"schwarze Liste", Qt::black, Qt::white, false},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const darstellung::Hervorhebung hervorhebung = darstellung::Hervorhebung_Waehlen(fall.hintergrund);
        // Three demands at once: the colour is readable on its ground, it differs from the
        // ordinary text, and an underline appears exactly where red isn't the colour chosen.
        EXPECT_GE(kontrast(hervorhebung.farbe, fall.hintergrund), 4.5);
        EXPECT_NE(hervorhebung.farbe, fall.text);
        EXPECT_EQ(hervorhebung.unterstrichen, !fall.rot);
    }
}

// ---------------------------------------------------------------------------
// ZeilenListe

TEST(ZeilenListe, HaengtZeilenAnUndLeert)
{
    darstellung::ZeilenListe liste;
    EXPECT_EQ(liste.rowCount(), 0);
    // An empty list has no longest line, which is told by -1 rather than by a row number a caller
    // might go on to use.
    EXPECT_EQ(liste.Laengste_Zeile(), -1);
    EXPECT_EQ(liste.Freie_Zeichen(), darstellung::ZeilenListe::Kapazitaet);

    liste.Anhaengen("1 ");
    liste.Anhaengen("10 20 ");
    liste.Anhaengen("3 ");
    ASSERT_EQ(liste.rowCount(), 3);
    EXPECT_EQ(liste.data(liste.index(0), Qt::DisplayRole).toString(), u"1 "_s);
    EXPECT_EQ(liste.data(liste.index(1), Qt::DisplayRole).toString(), u"10 20 "_s);
    EXPECT_EQ(liste.data(liste.index(2), Qt::DisplayRole).toString(), u"3 "_s);
    EXPECT_EQ(liste.Zeile(1), "10 20 ");
    EXPECT_EQ(liste.Laengste_Zeile(), 1);
    // The three lines take 2 + 6 + 2 = 10 characters. Blanks count against the capacity, and
    // nothing else is charged per line.
    EXPECT_EQ(liste.Freie_Zeichen(), darstellung::ZeilenListe::Kapazitaet - 10);

    liste.Anhaengen("100 200 300 ");
    // The new line of twelve characters overtakes the six of row 1, so the row of the longest line
    // has to be kept up to date on appending.
    EXPECT_EQ(liste.Laengste_Zeile(), 3);

    // Created only now, so the spy sees the reset from Leeren alone. One reset is enough to tell a
    // view that its rows are gone.
    QSignalSpy zurueckgesetzt(&liste, &QAbstractItemModel::modelReset);
    liste.Leeren();
    EXPECT_EQ(zurueckgesetzt.count(), 1);
    EXPECT_EQ(liste.rowCount(), 0);
    EXPECT_EQ(liste.Laengste_Zeile(), -1);
    EXPECT_EQ(liste.Freie_Zeichen(), darstellung::ZeilenListe::Kapazitaet);

    liste.Anhaengen("7 ");
    // The longest line was row 3 before the list was emptied. Had that record survived, the new
    // line would be compared with a row that no longer exists.
    EXPECT_EQ(liste.Laengste_Zeile(), 0);
}

TEST(ZeilenListe, VollerSpeicherWeistZeilenAbOhneSichZuAendern)
{
    constexpr std::size_t Rest = 4;
    darstellung::ZeilenListe liste;
    // A single line fills the list up to four characters, which brings the limit within reach
    // without millions of appends.
    liste.Anhaengen(std::string(darstellung::ZeilenListe::Kapazitaet - Rest, '1'));
    ASSERT_EQ(liste.Freie_Zeichen(), Rest);

    // Watches the announcement, not the finished insertion. A refusal has to come before the model
    // announces rows, or attached views would wait for an insertion that never ends.
    QSignalSpy eingefuegt(&liste, &QAbstractItemModel::rowsAboutToBeInserted);
    try {
        // Six characters meet four free ones. The line is refused as a whole, so row count, free
        // space and longest line must read the same afterwards.
        liste.Anhaengen("1 2 3 ");
        ADD_FAILURE() << "a line beyond the free space was taken";
    } catch (const plattform::Einfuegefehler& fehler) {
        EXPECT_EQ(fehler.Meldung(), u"Fehler bei Einfügen von RichEdit-Zeile"_s);
    }
    EXPECT_EQ(eingefuegt.count(), 0);
    EXPECT_EQ(liste.rowCount(), 1);
    EXPECT_EQ(liste.Freie_Zeichen(), Rest);
    EXPECT_EQ(liste.Laengste_Zeile(), 0);

    // A line that fills the rest exactly still fits.
    liste.Anhaengen("1 2 ");
    EXPECT_EQ(liste.rowCount(), 2);
    EXPECT_EQ(liste.Freie_Zeichen(), 0u);
    // With nothing free, even one character is too many, and the failed attempt adds no row.
    EXPECT_THROW(liste.Anhaengen("1"), plattform::Einfuegefehler);
    EXPECT_EQ(liste.rowCount(), 2);
}

TEST(ZeilenListe, IndexNenntZeichenUndElementJedesIndexpunkts)
{
    // The distance in characters between two index points of a line. Point k stands at character k
    // * A and records what lies before it, so a lookup can start there instead of at the line's
    // beginning.
    constexpr std::size_t A = darstellung::ZeilenListe::Indexabstand;
    // Twelve characters an element, so element e starts at 12 e.
    const std::vector<std::int32_t> gross(5'000, Kleinster);
    // Point 0 exists even for an empty line, and a further point only where a character stands at
    // its place. A line of exactly A characters has one point, and one of A + 1 has two. The 5,000
    // long elements make 60,000 characters and 15 points.
    const struct {
        const char* name;
        std::string zeile;
        std::size_t punkte;
    } faelle[] = {
        {"leer", "", 1},
        {"kurz", "1 3 2 ", 1},
        {"genau ein Abstand", std::string(A / 2, '7') + std::string(A / 2, ' '), 1},
        {"ein Zeichen mehr", std::string(A, ' ') + "9", 2},
        {"viele Elemente", darstellung::Zwischenschrittzeile(gross, 100'000), 15},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        darstellung::ZeilenListe liste;
        // A line in front, so that the one tested doesn't begin at the start of the list's text.
        // Positions and counts of an index point must be relative to its own line, not to the
        // whole listing.
        liste.Anhaengen("0 ");
        liste.Anhaengen(fall.zeile);
        ASSERT_EQ(liste.Zeile(1), fall.zeile);
        ASSERT_EQ(liste.Indexpunkte(1), fall.punkte);
        // Twelve counters: 0 to 9 for the digits, 10 for the minus and 11 for the blank. With the
        // width of each character, these counts give the width of a stretch of text without
        // walking through it.
        darstellung::Zeichenzahl gesamt{};
        for (const char c : fall.zeile)
            ++gesamt[c == '-' ? 10 : c == ' ' ? 11 : static_cast<std::size_t>(c - '0')];
        EXPECT_EQ(liste.Zeichen_Gesamt(1), gesamt);
        for (std::size_t k = 0; k < fall.punkte; ++k) {
            SCOPED_TRACE(k);
            const darstellung::Indexpunkt punkt = liste.Punkt(1, k);
            EXPECT_EQ(punkt.zeichen, k * A);
            // Everything before the index point, counted afresh from the text as the yardstick for
            // the stored counts. For k = 0 it is empty and the counts have to be zero.
            const std::string_view davor = std::string_view(fall.zeile).substr(0, k * A);
            // The number of blanks passed is the number of the element the point falls in, because
            // each element ends with exactly one blank. A blank standing at the point itself still
            // belongs to the element before it.
            EXPECT_EQ(punkt.element, static_cast<std::size_t>(std::count(davor.begin(), davor.end(), ' ')));
            EXPECT_EQ(punkt.anzahl[10], static_cast<std::uint32_t>(std::count(davor.begin(), davor.end(), '-')));
        }
    }
    // In the large line, the index points fall on elements 341, 682, ...
    darstellung::ZeilenListe liste;
    liste.Feld_Anhaengen(gross);
    // Twelve characters an element make the division exact up to the element the point falls into:
    // point 1 lies inside element A / 12, rounded down.
    EXPECT_EQ(liste.Punkt(0, 1).element, A / 12);
    EXPECT_EQ(liste.Punkt(0, 14).element, 14 * A / 12);
}

TEST(ZeilenListe, StelleBeiFindetDasErsteZeichenJenseitsDerKante)
{
    // Digits and blanks of different widths, in a line of many index points.
    QFont schrift(u"Liberation Sans"_s);
    // A size in pixels rather than points keeps the size of the glyphs independent of the screen's
    // resolution.
    schrift.setPixelSize(11);
    const darstellung::Zeichenbreiten breiten(schrift);
    // Runs from -10,000 to 9,999, so the line holds minus signs, each digit and elements of two to
    // seven characters with their blanks.
    std::vector<std::int32_t> feld(20'000);
    std::iota(feld.begin(), feld.end(), -10'000);
    darstellung::ZeilenListe liste;
    liste.Feld_Anhaengen(feld);
    const std::string_view zeile = liste.Zeile(0);
    // Makes sure the search has to pass many index points. A line with a single point would be
    // walked from its start and would test nothing about the index.
    ASSERT_GT(liste.Indexpunkte(0), 20u);

    const qreal gesamt = liste.Breite(0, breiten);
    // Covers places before the line, on its first edge, inside a character, deep in the line, just
    // before the end, on the end and past it.
    for (const qreal x : {-5.0, 0.0, 0.5, 1000.0, gesamt / 3, gesamt / 2 + 0.25, gesamt - 1, gesamt, gesamt + 7}) {
        SCOPED_TRACE(x);
        // Walked from the start, as without an index.
        std::size_t zeichen = 0;
        std::size_t element = 0;
        qreal links = 0;
        // A character is passed once its right edge is at or left of x, so an x exactly on an edge
        // belongs to the character that begins there. With a negative x nothing is passed; beyond
        // the end, the walk stops behind the last character.
        while (zeichen < zeile.size() && links + breiten(zeile[zeichen]) <= x) {
            links += breiten(zeile[zeichen]);
            element += zeile[zeichen] == ' ';
            ++zeichen;
        }
        const darstellung::Zeichenstelle stelle = liste.Stelle_Bei(0, x, breiten);
        EXPECT_EQ(stelle.zeichen, zeichen);
        EXPECT_EQ(stelle.element, element);
        // Character and element have to match exactly, but the position may differ by rounding,
        // since this walk adds thousands of widths one after another. The tolerance therefore
        // grows with the width of the line.
        EXPECT_NEAR(stelle.x, links, 1e-6 * gesamt);
    }
}

TEST(ZeilenListe, ElementanfangUndZeichenVorStimmenMitDerZeileUeberein)
{
    // Elements of one to eleven characters, over many index points.
    std::vector<std::int32_t> feld(30'000);
    // Spreads the lengths without a random generator. Every fifth value is shifted by about -1.07
    // billion: i = 0 gives -1,000,000 - 1,073,741,824 = -1,074,741,824, eleven characters, while i
    // = 1 gives 7,919 - 1,000,000 = -992,081. The sums stay within 32 bits.
    for (std::size_t i = 0; i < feld.size(); ++i)
        feld[i] = static_cast<std::int32_t>(i * i * 7919 % 2'000'003) - 1'000'000 + (i % 5 == 0 ? Kleinster / 2 : 0);
    darstellung::ZeilenListe liste;
    liste.Feld_Anhaengen(feld);
    const std::string_view zeile = liste.Zeile(0);
    ASSERT_GT(liste.Indexpunkte(0), 20u);

    // The first element starts at 0 and each further one behind a blank. As the last element has a
    // blank too, the list ends with one extra entry that equals the length of the line.
    std::vector<std::size_t> anfaenge = {0};
    for (std::size_t i = 0; i < zeile.size(); ++i)
        if (zeile[i] == ' ')
            anfaenge.push_back(i + 1);
    for (const std::size_t element : {std::size_t{0}, std::size_t{1}, std::size_t{340}, std::size_t{341},
                                      std::size_t{12'345}, feld.size() - 1, feld.size(), feld.size() + 3}) {
        SCOPED_TRACE(element);
        // Asking for the element after the last, or for one further out, gives the end of the line
        // instead of an error. Callers can then use the next element's start as an end without a
        // special case.
        EXPECT_EQ(liste.Elementanfang(0, element), element < anfaenge.size() ? anfaenge[element] : zeile.size());
    }
    // Takes both ends of the line and, with 4095 and 4096, two neighbouring positions, so that a
    // count that is off by one shows up as a difference in one counter.
    for (const std::size_t zeichen :
         {std::size_t{0}, std::size_t{4095}, std::size_t{4096}, std::size_t{100'001}, zeile.size() - 1, zeile.size()}) {
        SCOPED_TRACE(zeichen);
        darstellung::Zeichenzahl erwartet{};
        for (const char c : zeile.substr(0, zeichen))
            ++erwartet[c == '-' ? 10 : c == ' ' ? 11 : static_cast<std::size_t>(c - '0')];
        EXPECT_EQ(liste.Zeichen_Vor(0, zeichen), erwartet);
    }
}

TEST(ZeilenListe, FeldAnhaengenSchreibtDieSchrittzeile)
{
    const std::vector<std::int32_t> feld = {Kleinster, 0, -1, 10, Groesster};
    darstellung::ZeilenListe liste;
    liste.Feld_Anhaengen(feld);
    // An empty field is still a step: it adds a row with empty text and uses up no characters, as
    // the free space at the end of this test confirms.
    liste.Feld_Anhaengen({});
    ASSERT_EQ(liste.rowCount(), 2);
    EXPECT_EQ(liste.Zeile(0), darstellung::Zwischenschrittzeile(feld, 1000));
    EXPECT_EQ(liste.Zeile(1), "");
    EXPECT_EQ(liste.Freie_Zeichen(), darstellung::ZeilenListe::Kapazitaet - liste.Zeile(0).size());
}

// The step line of a huge field is counted, written and indexed in slices
// with a beat between them; a beat that ends the work, or empties the
// listing, leaves no part of the line behind.
TEST(ZeilenListe, FeldAnhaengenInScheibenMitTakt)
{
    std::vector<std::int32_t> feld(3'500'000);
    // The values repeat from -500 to 499. One round of 1,000 values takes 4,282 characters with
    // blanks, so the full field makes 14,987,000 characters and the first 50,000 values make
    // 214,100.
    for (std::size_t i = 0; i < feld.size(); ++i)
        feld[i] = static_cast<std::int32_t>(i % 1000) - 500;
    const std::vector<std::int32_t> klein = {4, 5, 6};

    std::vector<std::int32_t> mittel(feld.begin(), feld.begin() + 50'000);
    // Two sizes, because a long line gets a block of memory of its own and a shorter one shares a
    // block. Giving the room back after a break is a different matter in each case. schlaege is
    // the number of beats one append makes.
    const struct {
        const char* name;
        const std::vector<std::int32_t>& zeile;
        int schlaege;
    } faelle[] = {{"in einem Block für sich", feld, 12}, {"im gemeinsamen Block", mittel, 3}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        darstellung::ZeilenListe liste;
        liste.Feld_Anhaengen(klein);
        // The memory in use with only the small line in the list. After each broken append the
        // figure has to return to exactly this.
        const std::size_t belegt = liste.Belegte_Bytes();

        struct Abbruch {};
        // Breaks the append once at each beat, so the stops while counting, writing and indexing
        // are all tried. The list isn't rebuilt in between, which means anything left behind by
        // one attempt would show in the next.
        for (int bei = 1; bei <= fall.schlaege; ++bei) {
            // Counts afresh for each attempt, so that beat bei is reached at the same stage of the
            // work each time.
            int schlaege = 0;
            EXPECT_THROW(liste.Feld_Anhaengen(fall.zeile,
                                              [&] {
                                                  if (++schlaege == bei)
                                                      throw Abbruch{};
                                              }),
                         Abbruch)
                << "beat " << bei;
            EXPECT_EQ(liste.rowCount(), 1);
            EXPECT_EQ(liste.Belegte_Bytes(), belegt);
        }
        // The room given back is the room the next line takes.
        liste.Feld_Anhaengen(klein);
        EXPECT_EQ(liste.Zeile(liste.rowCount() - 1), "4 5 6 ");

        int schlaege = 0;
        liste.Feld_Anhaengen(fall.zeile, [&] { ++schlaege; });
        // The slices to count, to write and to index.
        EXPECT_EQ(schlaege, fall.schlaege);
        // Written in slices, the line has to equal the one written in a single go. The limit of
        // 100,000,000 is well above the 14,987,000 characters needed.
        EXPECT_EQ(liste.Zeile(liste.rowCount() - 1), darstellung::Zwischenschrittzeile(fall.zeile, 100'000'000));
        // Counter 11 holds the blanks. One per element means that the index pass has gone over the
        // whole line, across its slice borders.
        EXPECT_EQ(liste.Zeichen_Gesamt(liste.rowCount() - 1)[11], fall.zeile.size());

        // Emptied by a beat, as a reset in the middle of a line does.
        liste.Feld_Anhaengen(fall.zeile, [&] { liste.Leeren(); });
        EXPECT_EQ(liste.rowCount(), 0);
        liste.Feld_Anhaengen(klein);
        EXPECT_EQ(liste.rowCount(), 1);
    }

    // A field that is to replace the one shown is checked against an empty
    // listing before.
    EXPECT_NO_THROW(darstellung::Zeile_Pruefen(feld, 0));
    // Pretends that only 1000 bytes are available. The setting holds for the whole process, so it
    // has to be taken back with nullopt before anything else needs memory.
    plattform::Verfuegbaren_Speicher_Vorgeben(1000);
    EXPECT_THROW(darstellung::Zeile_Pruefen(feld, 0), std::bad_alloc);
    // The second argument counts in favour of the new line. With 64 MiB there, the field's line of
    // about 15 million characters passes, although the available memory by itself is far too
    // small.
    EXPECT_NO_THROW(darstellung::Zeile_Pruefen(feld, std::size_t{64} << 20));
    plattform::Verfuegbaren_Speicher_Vorgeben(std::nullopt);
    // One element more than Kapazitaet / 11, each with eleven characters before its blank, so the
    // line exceeds the capacity whatever the remainder of the division. Here the capacity refuses
    // it, not the memory, hence the other exception.
    const std::vector<std::int32_t> riesig(darstellung::ZeilenListe::Kapazitaet / 11 + 1, Kleinster);
    EXPECT_THROW(darstellung::Zeile_Pruefen(riesig, 0), plattform::Einfuegefehler);
}

TEST(ZeilenListe, OhneSpeicherBleibtSieWieSieWarUndGibtBeimLeerenAllesZurueck)
{
    darstellung::ZeilenListe liste;
    const std::vector<std::int32_t> feld(100'000, 12345);
    for (int i = 0; i < 100; ++i)
        liste.Feld_Anhaengen(feld);
    // About 60 MB of text and its index, in blocks of the system's.
    const std::size_t zeichen = darstellung::ZeilenListe::Kapazitaet - liste.Freie_Zeichen();
    EXPECT_GE(liste.Belegte_Bytes(), zeichen);
    // Blocks and index together may cost at most five percent more than the text. A buffer that
    // doubles as it grows could well exceed that.
    EXPECT_LE(static_cast<double>(liste.Belegte_Bytes()), 1.05 * static_cast<double>(zeichen));

    QSignalSpy eingefuegt(&liste, &QAbstractItemModel::rowsAboutToBeInserted);
    // Both ways of appending are tried with 1000 bytes available, and both need about 600,000.
    // They have to fail before rows are announced, as the spy confirms.
    plattform::Verfuegbaren_Speicher_Vorgeben(1000);
    EXPECT_THROW(liste.Feld_Anhaengen(feld), std::bad_alloc);
    EXPECT_THROW(liste.Anhaengen(std::string(600'000, '1')), std::bad_alloc);
    plattform::Verfuegbaren_Speicher_Vorgeben(std::nullopt);
    EXPECT_EQ(eingefuegt.count(), 0);
    EXPECT_EQ(liste.rowCount(), 100);
    EXPECT_EQ(darstellung::ZeilenListe::Kapazitaet - liste.Freie_Zeichen(), zeichen);

    liste.Leeren();
    // Emptying has to return the blocks at once rather than keep them for the next run, so the
    // figure falls to exactly zero.
    EXPECT_EQ(liste.Belegte_Bytes(), 0u);
}

// ---------------------------------------------------------------------------
// ZeilenAnsicht

// The region a widget has been asked to paint since it was watched.
class Malprotokoll final : public QObject {
public:
    // Records from here on only, so construct it after earlier paint events have been worked off.
    // The widget isn't owned and must outlive this object, whose destructor still calls it.
    explicit Malprotokoll(QWidget* widget)
        : widget_(widget)
    {
        widget_->installEventFilter(this);
    }
    ~Malprotokoll() override { widget_->removeEventFilter(this); }

    // The union of the regions from all paint events seen. It stays empty as long as nothing was
    // painted.
    QRegion gemalt;

protected:
    bool eventFilter(QObject*, QEvent* ereignis) override
    {
        // The type is checked before the cast, because the filter receives every event sent to the
        // widget and only paint events carry a region.
        if (ereignis->type() == QEvent::Paint)
            gemalt += static_cast<QPaintEvent*>(ereignis)->region();
        // Returning false passes the event on. Returning true would swallow it, the widget would
        // no longer paint, and the watching would change what is watched.
        return false;
    }

private:
    QWidget* widget_;
};

// What the window shows of a widget: the pixels its paints have left, which
// stay stale where nothing asked for a repaint.
QImage Gezeigt(QWidget* widget)
{
    // The screen grab takes coordinates within the window, so the widget's corner has to be mapped
    // to them. For the viewport of a view, that differs from its own origin by the frame.
    const QPoint oben = widget->mapTo(widget->window(), QPoint());
    return widget->screen()
        ->grabWindow(widget->window()->winId(), oben.x(), oben.y(), widget->width(), widget->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// What the widget shows when painted anew as a whole.
QImage Neu_Gemalt(QWidget* widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The pixels the window shows of a widget are those a whole repaint gives.
::testing::AssertionResult Zeigt_Was_Es_Malt(QWidget* widget)
{
    const QImage gezeigt = Gezeigt(widget);
    const QImage neu = Neu_Gemalt(widget);
    // Sizes come first: the loop reads both images with the coordinates of one, and pixel() is not
    // valid outside an image.
    if (gezeigt.size() != neu.size())
        return ::testing::AssertionFailure() << "the window shows " << gezeigt.width() << 'x' << gezeigt.height()
                                             << " pixels of a widget of " << neu.width() << 'x' << neu.height();
    // Stops at the first pixel that differs and names its place and both colours, which says more
    // about a stale strip than a bare inequality of two images.
    for (int y = 0; y < neu.height(); ++y)
        for (int x = 0; x < neu.width(); ++x)
            if (gezeigt.pixel(x, y) != neu.pixel(x, y))
                return ::testing::AssertionFailure() << "pixel " << x << ',' << y << " shows " << std::hex
                                                     << gezeigt.pixel(x, y) << ", a repaint gives " << neu.pixel(x, y);
    return ::testing::AssertionSuccess();
}

// The environment variable that tells the test program it is the child. The parent sets it and the
// child test skips itself without it, so both have to use this one name.
constexpr const char* KopierKind = "ORDNARIUM_KOPIEREN_KIND";

// A shown view of 200 by 120 pixels on an empty list. The view is kept small so that a few dozen
// short lines already need the scroll bar.
class Zeilenansicht : public ::testing::Test {
protected:
    void SetUp() override
    {
        ansicht.setModel(&liste);
        ansicht.resize(200, 120);
        ansicht.show();
        // Until the window is exposed, paint events may be missing and a screen grab may show
        // something else, so no test starts before that.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ansicht));
    }

    // Writes lines such as "0 0 ", "1 0 " and "2 0 ". The first number runs on across calls and
    // isn't reset when a test empties the list, so lines of one test remain distinct.
    void Zeilen_Anhaengen(int anzahl)
    {
        for (int i = 0; i < anzahl; ++i) {
            const std::int32_t feld[] = {naechste++, 0};
            liste.Anhaengen(darstellung::Zwischenschrittzeile(feld, 100));
        }
    }

    static void Ereignisse_Abarbeiten()
    {
        // Several rounds, because handling one event can post another: a layout leads to a scroll,
        // and that in turn to a paint.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    bool Sichtbar(int reihe) const
    {
        // A row counts as visible when part of it lies in the viewport, so a row cut off at the
        // edge is included.
        return ansicht.viewport()->rect().intersects(ansicht.visualRect(liste.index(reihe)));
    }

    // Declared before the view and therefore destroyed after it, so the view doesn't lose its
    // model while it still exists.
    darstellung::ZeilenListe liste;
    darstellung::ZeilenAnsicht ansicht;
    std::int32_t naechste = 0;
};

TEST_F(Zeilenansicht, FolgtDerNeuestenZeile)
{
    // One line at a time, the way a run lists its steps.
    for (int i = 0; i < 40; ++i) {
        Zeilen_Anhaengen(1);
        Ereignisse_Abarbeiten();
    }
    // Without anything to scroll, the last row would be visible whether the view follows or not,
    // and the checks below would prove nothing.
    ASSERT_GT(ansicht.verticalScrollBar()->maximum(), 0) << "the view is too tall to show the effect";
    EXPECT_TRUE(Sichtbar(liste.rowCount() - 1));
    EXPECT_FALSE(Sichtbar(0));

    // And a burst that arrives before the view lays anything out.
    Zeilen_Anhaengen(40);
    Ereignisse_Abarbeiten();
    EXPECT_TRUE(Sichtbar(liste.rowCount() - 1));
    // Following must lead to the very end of the range. Stopping a row short would leave the
    // newest line half hidden, which Sichtbar alone wouldn't notice.
    EXPECT_EQ(ansicht.verticalScrollBar()->value(), ansicht.verticalScrollBar()->maximum());
}

TEST_F(Zeilenansicht, HaengtVieleZeilenInLinearerZeitAn)
{
    // A run without waits appends every line before the view is laid out
    // once; each append must cost the same however long the list has grown.
    QElapsedTimer uhr;
    // The clock covers the appends and the single layout after them. Work that grew with the
    // length of the list would add up to billions of steps for 100,000 lines and miss the limit by
    // far.
    uhr.start();
    Zeilen_Anhaengen(100'000);
    Ereignisse_Abarbeiten();
    EXPECT_LT(uhr.elapsed(), 3000);
    EXPECT_EQ(liste.rowCount(), 100'000);
    EXPECT_TRUE(Sichtbar(99'999));
}

TEST_F(Zeilenansicht, BleibtWoDerNutzerHingescrolltHat)
{
    Zeilen_Anhaengen(40);
    Ereignisse_Abarbeiten();
    ASSERT_GT(ansicht.verticalScrollBar()->maximum(), 0);

    // Scrolling away from the end is what tells the view to stop following. From then on, new
    // lines may extend the range but must not move the position.
    ansicht.verticalScrollBar()->setValue(0);
    Ereignisse_Abarbeiten();
    for (int i = 0; i < 10; ++i) {
        Zeilen_Anhaengen(1);
        Ereignisse_Abarbeiten();
    }
    EXPECT_EQ(ansicht.verticalScrollBar()->value(), 0);
    EXPECT_TRUE(Sichtbar(0));
    EXPECT_FALSE(Sichtbar(liste.rowCount() - 1));

    // Back at the end, the view follows again.
    ansicht.verticalScrollBar()->setValue(ansicht.verticalScrollBar()->maximum());
    Ereignisse_Abarbeiten();
    Zeilen_Anhaengen(5);
    Ereignisse_Abarbeiten();
    EXPECT_TRUE(Sichtbar(liste.rowCount() - 1));
}

TEST_F(Zeilenansicht, JedeZeileIstSoBreitWieDieLaengste)
{
    // Three times twelve, 36 characters. It sits in the middle row, so neither the first nor the
    // newest line decides the width.
    const std::string laengste = "-2147483648 -2147483648 -2147483648 ";
    liste.Anhaengen("1 ");
    liste.Anhaengen(laengste);
    liste.Anhaengen("3 ");
    QStyleOptionViewItem option;
    option.font = ansicht.font();
    // Measured with the view's own font, whichever one the machine has: the
    // longest line's text and the margins the style keeps around an item's
    // text, which a plain delegate shows on a short line.
    const QFontMetricsF masse(option.font);
    const QStyledItemDelegate gewoehnlich;
    // A plain delegate measures one short line by its own text. Taking away that text's width,
    // rounded up to a whole pixel, leaves the margins of the style.
    const int kurz = gewoehnlich.sizeHint(option, liste.index(0)).width();
    const int raender = kurz - static_cast<int>(std::ceil(masse.horizontalAdvance(u"1 "_s)));
    const int noetig = static_cast<int>(std::ceil(masse.horizontalAdvance(QString::fromStdString(laengste)))) + raender;
    // Makes sure the short line really is narrower; otherwise the equal widths checked at the end
    // could come from lines that are alike anyway.
    ASSERT_LT(kurz, noetig);
    const int breite = ansicht.itemDelegate()->sizeHint(option, liste.index(1)).width();
    EXPECT_GE(breite, noetig) << "the longest line would be cut off";
    // Rounding may add a pixel, never a character.
    EXPECT_LT(breite, noetig + masse.horizontalAdvance(u'0'));
    for (int reihe = 0; reihe < 3; ++reihe) {
        SCOPED_TRACE(reihe);
        // The delegate gives each row the width of the longest line and doesn't measure the row's
        // own text, so the scroll range doesn't depend on which rows the view asks about.
        EXPECT_EQ(ansicht.itemDelegate()->sizeHint(option, liste.index(reihe)).width(), breite);
    }
}

TEST_F(Zeilenansicht, ZeichnetGeaenderteWerteInDerHervorhebungsfarbe)
{
    // A long line whose element 3 grows by five characters: the line before
    // has its element 9000 at another character, but the same element.
    std::vector<std::int32_t> lang(10'000);
    for (std::size_t i = 0; i < lang.size(); ++i)
        lang[i] = static_cast<std::int32_t>(i * 37 % 1000);
    // Only two elements differ. Element 9000 goes from 9000 * 37 % 1000 = 0 to 5, one digit to one
    // digit, while the change in element 3 moves all text behind it. Comparing by character
    // position would mark everything from there on.
    std::vector<std::int32_t> langNeu = lang;
    langNeu[3] = -123456;
    langNeu[9000] = 5;
    const struct {
        const char* name;
        std::vector<std::int32_t> vorher;
        std::vector<std::int32_t> zeile;
        // Numbers of the elements that have to be red. In the short case, -3 and 7 change places
        // at elements 1 and 2, and 8 becomes 9 at element 4.
        std::vector<std::size_t> geaendert;
        // In the long case the view starts three elements before 9000, so unchanged values are
        // seen ahead of the changed one.
        std::size_t ab; // the first element in view
    } faelle[] = {
        {"kurz", {10, -3, 7, 250, 8}, {10, 7, -3, 250, 9}, {1, 2, 4}, 0},
        {"lang, weit rechts", lang, langNeu, {3, 9000}, 8997},
    };
    const QFontMetricsF masse(ansicht.font());
    // Where the text of a row begins, the style's focus margin and one pixel. The tests that
    // compare places on the image with the text all start from it.
    const int rand = ansicht.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &ansicht) + 1;
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        liste.Leeren();
        liste.Feld_Anhaengen(fall.vorher);
        liste.Feld_Anhaengen(fall.zeile);
        Ereignisse_Abarbeiten();
        const std::string zeile = darstellung::Zwischenschrittzeile(fall.zeile, 1'000'000);
        // Where each element of the line stands, in the view's own font.
        const auto elementanfang = [&](std::size_t e) {
            std::size_t stelle = 0;
            for (std::size_t k = 0; k < e; ++k)
                stelle = zeile.find(' ', stelle) + 1;
            return stelle;
        };
        const auto x_bei = [&](std::size_t zeichen) {
            return rand + masse.horizontalAdvance(QString::fromStdString(zeile.substr(0, zeichen)));
        };
        // The scroll bar keeps the value within its range, so the short line may not scroll at
        // all. The offset actually reached is read back below and used instead of the one asked
        // for.
        ansicht.horizontalScrollBar()->setValue(static_cast<int>(x_bei(elementanfang(fall.ab))));
        Ereignisse_Abarbeiten();
        const int versatz = ansicht.horizontalScrollBar()->value();
        const QImage bild = ansicht.viewport()->grab().toImage();
        // The image is in device pixels while positions from the view and the font are not, so
        // each coordinate is multiplied by this ratio before it is used on the image.
        const qreal dpr = bild.devicePixelRatio();
        // Judges a colour loosely, since the edges of glyphs are blended with the ground. Black,
        // grey and white have equal channels and never count as red.
        const auto rot = [](const QColor& c) { return c.red() - std::max(c.green(), c.blue()) > 60; };
        const auto dunkel = [](const QColor& c) { return c.red() + c.green() + c.blue() < 3 * 160; };
        // Counts the device columns of a row that hold at least one pixel of the wanted kind. The
        // break makes a column count once however many pixels match, so the result measures width,
        // not area.
        const auto spalten = [&](int reihe, auto&& art, qreal von, qreal bis) {
            const QRect zeilenbild = ansicht.visualRect(liste.index(reihe));
            int treffer = 0;
            for (int x = std::max(0, static_cast<int>(von * dpr)); x < std::min<qreal>(bild.width(), bis * dpr); ++x)
                for (int y = static_cast<int>(zeilenbild.top() * dpr); y < (zeilenbild.bottom() + 1) * dpr; ++y)
                    if (art(bild.pixelColor(x, y))) {
                        ++treffer;
                        break;
                    }
            return treffer;
        };
        const int breite = ansicht.viewport()->width();
        EXPECT_EQ(spalten(0, rot, 0, breite), 0) << "the first line has nothing to compare with";

        // Every element that begins in view: red exactly where it changed.
        int gesehen = 0;
        int roteInWerten = 0;
        for (std::size_t e = fall.ab; e < fall.zeile.size(); ++e) {
            const std::size_t anfang = elementanfang(e);
            const std::size_t ende = zeile.find(' ', anfang);
            const qreal links = x_bei(anfang) - versatz;
            const qreal rechts = x_bei(ende) - versatz;
            // A value cut off at the right edge ends the loop. Its hidden part couldn't be judged,
            // and the values after it lie outside the view.
            if (rechts > breite)
                break;
            SCOPED_TRACE(e);
            ++gesehen;
            const bool geaendert = std::count(fall.geaendert.begin(), fall.geaendert.end(), e) > 0;
            // One pixel more on either side catches glyph edges that reach past the measured
            // width. That strip lies in the blanks, so it doesn't touch the neighbouring value.
            const int rote = spalten(1, rot, links - 1, rechts + 1);
            roteInWerten += rote;
            if (geaendert) {
                EXPECT_GT(rote, 0);
            } else {
                EXPECT_EQ(rote, 0);
                // No red could also mean nothing was drawn. Dark columns show that the unchanged
                // value is there in the ordinary text colour.
                EXPECT_GT(spalten(1, dunkel, links, rechts), 0) << "the value is not drawn";
            }
        }
        // Keeps the loop from passing without having looked at anything, for instance after
        // scrolling to the wrong place.
        EXPECT_GE(gesehen, 3);
        // And nowhere else: not in the blanks, not past the last value.
        EXPECT_EQ(spalten(1, rot, 0, breite), roteInWerten);
    }
}

// On the selected line, the changed values stand out from the selection as
// drawn, measured on the pixels: at least 4.5 : 1 (WCAG's contrast of text)
// between the most frequent colour, the selection, and the drawn glyph
// pixel furthest from it, in the platform's palette and in a dark one. They
// stay recognisable as changed: underlined wherever red gives way.
TEST_F(Zeilenansicht, GeaenderteWerteInDerAuswahlSindLesbar)
{
    const auto leuchtdichte = [](QRgb farbe) {
        // Takes channels from 0 to 255 as read from an image and scales them to 0 to 1 before
        // undoing the sRGB curve.
        const auto linear = [](int k) {
            const double v = k / 255.0;
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(qRed(farbe)) + 0.7152 * linear(qGreen(farbe)) + 0.0722 * linear(qBlue(farbe));
    };
    const auto kontrast = [&](QRgb a, QRgb b) {
        const double la = leuchtdichte(a);
        const double lb = leuchtdichte(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    };
    QPalette dunkel;
    dunkel.setColor(QPalette::Window, QColor(53, 53, 53));
    dunkel.setColor(QPalette::WindowText, Qt::white);
    dunkel.setColor(QPalette::Base, QColor(35, 35, 35));
    dunkel.setColor(QPalette::Text, Qt::white);
    dunkel.setColor(QPalette::Highlight, QColor(21, 83, 158));
    dunkel.setColor(QPalette::HighlightedText, Qt::white);
    // The same dark colours with a lighter selection and dark text on it, so that a dark palette
    // is tried with both kinds of selection.
    QPalette dunkelHelleAuswahl = dunkel;
    dunkelHelleAuswahl.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dunkelHelleAuswahl.setColor(QPalette::HighlightedText, QColor(35, 35, 35));
    const struct {
        const char* name;
        QPalette palette;
    } faelle[] = {{"die der Plattform", QApplication::palette()},
                  {"dunkel", dunkel},
                  {"dunkel, helle Auswahl", dunkelHelleAuswahl}};

    // The first value stays, the others change.
    liste.Feld_Anhaengen(std::vector<std::int32_t>{1, 2, 3, 4, 5});
    liste.Feld_Anhaengen(std::vector<std::int32_t>{1, 7, 8, 9, 60});
    // A selection may be drawn in other colours while its window is inactive, so the window has to
    // be active before its pixels are measured.
    ansicht.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ansicht));
    ansicht.setCurrentIndex(liste.index(1));
    // Leaves row 1 as the only selected row, whatever the selection was before. Only this row has
    // changed values, as row 0 has no line before it.
    ansicht.selectionModel()->select(liste.index(1), QItemSelectionModel::ClearAndSelect);
    const QFontMetricsF masse(ansicht.font());
    const int rand = ansicht.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &ansicht) + 1;
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        ansicht.setPalette(fall.palette);
        Ereignisse_Abarbeiten();
        const QImage bild = ansicht.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const qreal dpr = bild.devicePixelRatio();
        const QRect zeile = ansicht.visualRect(liste.index(1));
        // The changed values, from the second one's first pixel to the
        // last one's end; the focus frame's edges left out.
        const int links = static_cast<int>((rand + masse.horizontalAdvance(u"1 "_s)) * dpr);
        const int rechts = static_cast<int>((rand + masse.horizontalAdvance(u"1 7 8 9 60"_s)) * dpr) + 1;
        const int oben = static_cast<int>((zeile.top() + 1) * dpr);
        const int unten = static_cast<int>(zeile.bottom() * dpr);
        // Counts each colour among the changed values. Blended glyph edges add many colours, so
        // the drawn one is picked afterwards as the colour furthest from the ground.
        QHash<QRgb, int> haeufigkeit;
        for (int y = oben; y < unten; ++y)
            for (int x = links; x < rechts; ++x)
                ++haeufigkeit[bild.pixel(x, y)];
        ASSERT_FALSE(haeufigkeit.isEmpty());
        // The selection's colour as drawn: the commonest pixel of the whole
        // line, most of which lies beyond its text; among the changed values
        // alone a bold face may cover more than the ground.
        QHash<QRgb, int> zeilenpixel;
        for (int y = oben; y < unten; ++y)
            for (int x = rechts; x < bild.width() - static_cast<int>(rand * dpr); ++x)
                ++zeilenpixel[bild.pixel(x, y)];
        ASSERT_FALSE(zeilenpixel.isEmpty());
        // Starts from some colour present in the image and moves to a more frequent one. The map
        // isn't empty, as asserted above, so begin() may be read.
        QRgb auswahl = zeilenpixel.begin().key();
        for (auto it = zeilenpixel.begin(); it != zeilenpixel.end(); ++it)
            if (it.value() > zeilenpixel.value(auswahl))
                auswahl = it.key();
        // A colour against itself has the ratio 1. If nothing but the selection is found, the
        // value stays there and the test fails instead of taking the ground for text.
        double bester = 1;
        QRgb schrift = auswahl;
        for (auto it = haeufigkeit.begin(); it != haeufigkeit.end(); ++it) {
            if (kontrast(it.key(), auswahl) > bester) {
                bester = kontrast(it.key(), auswahl);
                schrift = it.key();
            }
        }
        EXPECT_GE(bester, 4.5) << "on the selection " << std::hex << auswahl;

        // Red, or a line under each changed value: below the foot of the
        // unchanged "1", a pixel row that stands out all along the "7".
        const bool rot = qRed(schrift) - std::max(qGreen(schrift), qBlue(schrift)) > 40;
        const int eins = static_cast<int>((rand + masse.horizontalAdvance(u"1"_s)) * dpr) + 1;
        // Finds the lowest row in which the unchanged "1" still stands out, which is the foot of
        // the digits. It starts at the top edge, so a "1" that isn't found leaves the whole height
        // to be searched.
        int fuss = oben;
        for (int y = oben; y < unten; ++y)
            for (int x = static_cast<int>(rand * dpr); x < eins; ++x)
                if (kontrast(bild.pixel(x, y), auswahl) >= 3)
                    fuss = y;
        const int sieben = static_cast<int>((rand + masse.horizontalAdvance(u"1 7"_s)) * dpr);
        bool unterstrichen = false;
        // Below the foot a "7" has no pixels of its own, so a row that stands out along its whole
        // width can only be an underline. The outermost columns are left out because they may be
        // blended with the ground.
        for (int y = fuss + 1; y < unten && !unterstrichen; ++y) {
            bool durchgehend = true;
            for (int x = links + 1; x < sieben - 1 && durchgehend; ++x)
                durchgehend = kontrast(bild.pixel(x, y), auswahl) >= 3;
            unterstrichen = durchgehend;
        }
        EXPECT_TRUE(rot || unterstrichen) << "drawn in " << std::hex << schrift << ", not underlined";
    }
}

TEST_F(Zeilenansicht, StrgCKopiertDieAusgewaehltenZeilenInIhrerReihenfolge)
{
    Zeilen_Anhaengen(5);
    Ereignisse_Abarbeiten();
    // A known text beforehand, so that a key press without effect is told apart from a copy that
    // worked.
    QApplication::clipboard()->setText(u"vorher"_s);

    // Selected bottom to top and with a gap.
    QItemSelectionModel* auswahl = ansicht.selectionModel();
    // Row 3 is selected before row 1, yet the copy has to come in the order of the list. Each line
    // keeps its closing blank and is followed by a line break, the last one included.
    auswahl->select(liste.index(3), QItemSelectionModel::Select);
    auswahl->select(liste.index(1), QItemSelectionModel::Select);
    ansicht.setFocus();
    QTest::keyClick(&ansicht, Qt::Key_C, Qt::ControlModifier);

    EXPECT_EQ(QApplication::clipboard()->text(), u"1 0 \n3 0 \n"_s);
}

TEST_F(Zeilenansicht, StrgCKopiertAuchLangeZeilenGanz)
{
    // Values from -400,000 to 599,999, and the same reversed in the second line. Both lines are
    // far wider than the view, so a copy taken from what is displayed would be cut short.
    std::vector<std::int32_t> feld(1'000'000);
    std::iota(feld.begin(), feld.end(), -400'000);
    liste.Feld_Anhaengen(feld);
    std::reverse(feld.begin(), feld.end());
    liste.Feld_Anhaengen(feld);
    liste.Anhaengen("1 ");
    Ereignisse_Abarbeiten();
    ansicht.setFocus();
    ansicht.selectAll();
    QTest::keyClick(&ansicht, Qt::Key_C, Qt::ControlModifier);

    const QString text = QApplication::clipboard()->text();
    const QString erwartet =
        QString::fromLatin1(liste.Zeile(0)) + u'\n' + QString::fromLatin1(liste.Zeile(1)) + u'\n' + u"1 \n"_s;
    // Size first, then equality as a plain truth value. EXPECT_EQ on the texts would print
    // millions of characters when they differ.
    ASSERT_EQ(text.size(), erwartet.size());
    EXPECT_TRUE(text == erwartet);
    EXPECT_TRUE(text.startsWith(u"-400000 -399999 "_s));
}

// Runs in a child process only, under an address-space limit that holds the
// listing but not a copy of it.
TEST_F(Zeilenansicht, KindKopiertUnterAdressraumgrenze)
{
    // In an ordinary run of the test program this test skips itself, because lowering the address
    // space would affect the whole process and the tests after it.
    if (!qEnvironmentVariableIsSet(KopierKind))
        GTEST_SKIP() << "runs as the child of EineKopieOhneSpeicherLaesstListeUndZwischenablage";
    // Switched on before the copy, so that the message it brings up can be read back through
    // Meldungen below.
    plattform::Dialogantworten::Einschalten();
    // 64 lines of a million characters.
    const std::vector<std::int32_t> feld(200'000, 1234);
    for (int i = 0; i < 64; ++i)
        liste.Feld_Anhaengen(feld);
    Ereignisse_Abarbeiten();
    QApplication::clipboard()->setText(u"vorher"_s);
    ansicht.setFocus();
    ansicht.selectAll();

    // The reserve the memory check keeps for the window, and half a copy.
    const rlimit begrenzt{Statm_Bytes(0) + (std::uint64_t{64} << 20) + (std::uint64_t{32} << 20), RLIM_INFINITY};
    ASSERT_EQ(setrlimit(RLIMIT_AS, &begrenzt), 0);
    QTest::keyClick(&ansicht, Qt::Key_C, Qt::ControlModifier);
    std::vector<QString> meldungen;
    for (const auto& m : plattform::Dialogantworten::Meldungen())
        meldungen.push_back(m.text);
    // Exactly one message, and neither the clipboard nor the list has changed. The memory has to
    // be checked before the old clipboard text is given up.
    EXPECT_EQ(meldungen, std::vector<QString>{u"Zu wenig Arbeitsspeicher."_s});
    EXPECT_EQ(QApplication::clipboard()->text(), u"vorher"_s);
    EXPECT_EQ(liste.rowCount(), 64);

    // With the limit lifted, the same key press has to work. The earlier failure may leave nothing
    // behind that blocks a later copy.
    const rlimit frei{RLIM_INFINITY, RLIM_INFINITY};
    ASSERT_EQ(setrlimit(RLIMIT_AS, &frei), 0);
    QTest::keyClick(&ansicht, Qt::Key_C, Qt::ControlModifier);
    const QString text = QApplication::clipboard()->text();
    // One line break for each of the 64 lines, 64,000,064 characters in all.
    EXPECT_EQ(text.size(), 64 * (1'000'000 + 1));
    EXPECT_TRUE(text.startsWith(u"1234 1234 "_s));
}

TEST(Zwischenschritte, EineKopieOhneSpeicherLaesstListeUndZwischenablage)
{
    if (MitAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer reserves terabytes of shadow memory and cannot run under a lowered "
                        "address-space limit";
    // The last argument names the child test by fixture and test name. It has to be changed along
    // with them, as the compiler doesn't check the string.
    Im_Kindprozess(KopierKind, u"1"_s, u"Zeilenansicht.KindKopiertUnterAdressraumgrenze"_s);
}

// Lines dropped, as after a cancelled run, take their width with them.
TEST_F(Zeilenansicht, GekuerzteZeilenNehmenIhreBreiteMit)
{
    const std::vector<std::int32_t> lang(2'000, 1234);
    const std::int32_t kurz[] = {1};
    // bleiben is the number of rows kept when the list is cut. kurzeZeile puts a short line in
    // front, and that is the row kept in the second case.
    struct Fall {
        const char* bezeichnung;
        int bleiben;
        bool kurzeZeile;
    };
    for (const Fall& fall : {Fall{"alle", 0, false}, Fall{"bis auf eine kurze", 1, true}}) {
        SCOPED_TRACE(fall.bezeichnung);
        liste.Leeren();
        if (fall.kurzeZeile)
            liste.Feld_Anhaengen(kurz);
        for (int i = 0; i < 3; ++i)
            liste.Feld_Anhaengen(lang);
        Ereignisse_Abarbeiten();
        // The long lines have 10,000 characters each, far more than the view can hold. This
        // confirms that there is a width to lose before the list is cut.
        ASSERT_GT(ansicht.horizontalScrollBar()->maximum(), 0);
        liste.Kuerzen(fall.bleiben);
        Ereignisse_Abarbeiten();
        // The width has to be found anew from the rows that remain. Keeping the largest width seen
        // so far would leave an empty stretch to scroll through.
        EXPECT_EQ(ansicht.horizontalScrollBar()->maximum(), 0);
    }
}

TEST_F(Zeilenansicht, WaagrechterBereichEndetMitDerBreitestenZeile)
{
    std::vector<std::int32_t> feld(1'000'000, 1);
    liste.Feld_Anhaengen(feld);
    // The last element grows from one character to eleven, so the second line has 2,000,010
    // characters against 2,000,000 in the first. The short third line makes sure the newest one
    // isn't the widest.
    feld.back() = Kleinster;
    liste.Feld_Anhaengen(feld);
    liste.Anhaengen("5 ");
    Ereignisse_Abarbeiten();
    const darstellung::Zeichenbreiten breiten(ansicht.font());
    ASSERT_EQ(liste.Breiteste_Zeile(breiten), 1);
    // The line and the item's margins of a few pixels.
    const QScrollBar* leiste = ansicht.horizontalScrollBar();
    // The scroll bar's maximum is the width of the content less that of the viewport, so adding
    // the viewport gives the place where the content ends.
    const qreal ende = leiste->maximum() + ansicht.viewport()->width();
    EXPECT_GE(ende, liste.Breite(1, breiten));
    EXPECT_LE(ende, liste.Breite(1, breiten) + 20);
}

TEST_F(Zeilenansicht, EineNeueZeileMaltNurSichSelbst)
{
    Zeilen_Anhaengen(3);
    Ereignisse_Abarbeiten();
    // Created after the first three rows have been painted, so it records only what the fourth one
    // causes.
    const Malprotokoll protokoll(ansicht.viewport());
    Zeilen_Anhaengen(1);
    Ereignisse_Abarbeiten();
    const QRect zeile = ansicht.visualRect(liste.index(3)) & ansicht.viewport()->rect();
    ASSERT_FALSE(zeile.isEmpty());
    // The regions have to be equal, not merely overlap: repainting more than the new row would
    // fail as well as repainting less.
    EXPECT_EQ(protokoll.gemalt, QRegion(zeile));
    EXPECT_TRUE(Zeigt_Was_Es_Malt(ansicht.viewport()));
}

TEST_F(Zeilenansicht, FolgenVerschiebtDieGezeigtenZeilenStattSieNeuZuMalen)
{
    Zeilen_Anhaengen(20);
    // A selected row moves with the rest, and rows moving under the pointer
    // show no hover that would need painting.
    ansicht.selectionModel()->select(liste.index(18), QItemSelectionModel::Select);
    QCursor::setPos(ansicht.viewport()->mapToGlobal(QPoint(20, 5)));
    // Some platforms don't let a program place the pointer. The test then stops here instead of
    // claiming something about rows under a pointer that isn't there.
    ASSERT_TRUE(ansicht.viewport()->rect().contains(ansicht.viewport()->mapFromGlobal(QCursor::pos())));
    Ereignisse_Abarbeiten();
    ASSERT_GT(ansicht.verticalScrollBar()->maximum(), 0) << "the view is too tall to show the effect";
    const int hoehe = ansicht.Zeilenhoehe();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const Malprotokoll protokoll(ansicht.viewport());
        Zeilen_Anhaengen(1);
        Ereignisse_Abarbeiten();
        ASSERT_TRUE(Sichtbar(liste.rowCount() - 1));
        // The new row and the strip the rows moved away from.
        EXPECT_GE(protokoll.gemalt.boundingRect().top(), ansicht.viewport()->height() - 2 * hoehe);
        // Painting little is only right if the moved pixels are correct, so the window is compared
        // with a complete repaint after each step.
        EXPECT_TRUE(Zeigt_Was_Es_Malt(ansicht.viewport()));
    }
}

TEST_F(Zeilenansicht, GekuerzteZeilenVerschwindenAuchVomBildschirm)
{
    // Once with few rows and once with enough to scroll. In the second case cutting to two rows
    // has to bring the view back to the top as well as clear the rows below.
    for (const int zeilen : {5, 40}) {
        SCOPED_TRACE(zeilen);
        liste.Leeren();
        Zeilen_Anhaengen(zeilen);
        Ereignisse_Abarbeiten();
        liste.Kuerzen(2);
        Ereignisse_Abarbeiten();
        EXPECT_EQ(ansicht.verticalScrollBar()->maximum(), 0);
        EXPECT_TRUE(Zeigt_Was_Es_Malt(ansicht.viewport()));
    }
}

// ---------------------------------------------------------------------------
// ZahlenListe

TEST(ZahlenListe, HaengtWerteAlsEinenBlockAn)
{
    darstellung::ZahlenListe liste;
    QSignalSpy eingefuegt(&liste, &QAbstractItemModel::rowsInserted);

    const std::int32_t erste[] = {1, -2, Kleinster};
    liste.Anhaengen(erste);
    ASSERT_EQ(liste.rowCount(), 3);
    // One signal for the whole block, whatever its length. In the recorded signal, argument 1 is
    // the first new row and argument 2 the last, both counted from 0.
    ASSERT_EQ(eingefuegt.count(), 1);
    EXPECT_EQ(eingefuegt[0][1].toInt(), 0);
    EXPECT_EQ(eingefuegt[0][2].toInt(), 2);

    const std::int32_t zweite[] = {Groesster, 0};
    liste.Anhaengen(zweite);
    ASSERT_EQ(liste.rowCount(), 5);
    ASSERT_EQ(eingefuegt.count(), 2);
    // The second block begins behind the three rows already there, so its two values are rows 3
    // and 4.
    EXPECT_EQ(eingefuegt[1][1].toInt(), 3);
    EXPECT_EQ(eingefuegt[1][2].toInt(), 4);

    const QString texte[] = {u"1"_s, u"-2"_s, u"-2147483648"_s, u"2147483647"_s, u"0"_s};
    for (int reihe = 0; reihe < 5; ++reihe) {
        SCOPED_TRACE(reihe);
        EXPECT_EQ(liste.data(liste.index(reihe), Qt::DisplayRole).toString(), texte[reihe]);
    }

    // Nothing to append is no insertion at all.
    liste.Anhaengen({});
    EXPECT_EQ(liste.rowCount(), 5);
    EXPECT_EQ(eingefuegt.count(), 2);
}

TEST(ZahlenListe, LeerenUndNeuFuellen)
{
    darstellung::ZahlenListe liste;
    // From -500,000 to 499,999, so the last row shows 499999 and a shift by one would be visible
    // there.
    std::vector<std::int32_t> werte(1'000'000);
    std::iota(werte.begin(), werte.end(), -500'000);
    liste.Anhaengen(werte);
    ASSERT_EQ(liste.rowCount(), 1'000'000);
    EXPECT_EQ(liste.data(liste.index(999'999), Qt::DisplayRole).toString(), u"499999"_s);

    QSignalSpy zurueckgesetzt(&liste, &QAbstractItemModel::modelReset);
    liste.Leeren();
    EXPECT_EQ(zurueckgesetzt.count(), 1);
    EXPECT_EQ(liste.rowCount(), 0);
    EXPECT_TRUE(liste.Werte().empty());

    const std::int32_t neu[] = {42};
    liste.Anhaengen(neu);
    // After a reset the rows count from 0 again, and none of the earlier million values may show
    // through.
    ASSERT_EQ(liste.rowCount(), 1);
    EXPECT_EQ(liste.data(liste.index(0), Qt::DisplayRole).toString(), u"42"_s);
}

TEST(ZahlenListe, ZeigtEinFeldOhneKopieUndKopiertErstBeimAnhaengen)
{
    const std::vector<std::int32_t> feld = {3, 1, 2};
    darstellung::ZahlenListe liste;
    QSignalSpy eingefuegt(&liste, &QAbstractItemModel::rowsInserted);
    liste.Feld_Zeigen(feld);
    ASSERT_EQ(liste.rowCount(), 3);
    EXPECT_EQ(eingefuegt.count(), 1);
    // The same address shows that the list refers to the caller's field and has made no copy. The
    // field must therefore stay in place and unchanged for as long as the list shows it.
    EXPECT_EQ(liste.Werte().data(), feld.data());
    EXPECT_EQ(liste.data(liste.index(2), Qt::DisplayRole).toString(), u"2"_s);

    // A second block of rows: the list holds both in a copy of its own.
    liste.Feld_Zeigen(feld);
    ASSERT_EQ(liste.rowCount(), 6);
    EXPECT_NE(liste.Werte().data(), feld.data());
    EXPECT_EQ(std::vector<std::int32_t>(liste.Werte().begin(), liste.Werte().end()),
              (std::vector<std::int32_t>{3, 1, 2, 3, 1, 2}));

    liste.Leeren();
    EXPECT_EQ(liste.rowCount(), 0);
    const std::vector<std::int32_t> kurz = {9};
    liste.Feld_Zeigen(kurz);
    EXPECT_EQ(liste.data(liste.index(0), Qt::DisplayRole).toString(), u"9"_s);
}

TEST(ZahlenListe, KopiertInStueckenUndZeigtDieZeilenErstAmEnde)
{
    using darstellung::ZahlenListe;
    // Two full slices and a rest of five values, so the last slice is a short one and its report
    // has to give the true total.
    std::vector<std::int32_t> werte(2 * ZahlenListe::Stueck + 5);
    std::iota(werte.begin(), werte.end(), -7);
    const std::int32_t vorher[] = {11, 12};
    // Into a list of its own and after a shown field, which is copied in
    // slices first without counting.
    for (const bool gezeigt : {false, true}) {
        SCOPED_TRACE(gezeigt ? "after a shown field" : "into its own rows");
        const std::vector<std::int32_t> feld(vorher, vorher + 2);
        ZahlenListe liste;
        if (gezeigt)
            liste.Feld_Zeigen(feld);
        else
            liste.Anhaengen(vorher);
        QSignalSpy eingefuegt(&liste, &QAbstractItemModel::rowsInserted);
        std::vector<std::size_t> gemeldet;
        // The callback receives the number of new values copied so far. It runs while the work is
        // unfinished, and a view may ask the list for its rows at that moment.
        liste.Anhaengen(werte, [&](std::size_t fertig) {
            // Between the slices the list has the rows it had.
            EXPECT_EQ(liste.rowCount(), 2);
            EXPECT_EQ(liste.Werte().size(), 2u);
            EXPECT_EQ(liste.data(liste.index(1), Qt::DisplayRole).toString(), u"12"_s);
            gemeldet.push_back(fertig);
        });
        // Totals rather than slice sizes. After a shown field a 0 comes first: that field is
        // copied into the list's own memory, and none of the new values is done yet.
        std::vector<std::size_t> erwartet = {ZahlenListe::Stueck, 2 * ZahlenListe::Stueck, werte.size()};
        if (gezeigt)
            erwartet.insert(erwartet.begin(), 0);
        EXPECT_EQ(gemeldet, erwartet);
        ASSERT_EQ(eingefuegt.count(), 1);
        // Two rows were there before, so the n new ones reach from row 2 to row n + 1.
        EXPECT_EQ(eingefuegt[0][1].toInt(), 2);
        EXPECT_EQ(eingefuegt[0][2].toInt(), static_cast<int>(werte.size()) + 1);
        ASSERT_EQ(liste.Werte().size(), werte.size() + 2);
        EXPECT_TRUE(std::equal(werte.begin(), werte.end(), liste.Werte().begin() + 2));
        EXPECT_EQ(liste.data(liste.index(static_cast<int>(werte.size()) + 1), Qt::DisplayRole).toString(),
                  QString::number(werte.back()));
    }
}

TEST(ZahlenListe, EinEndeWaehrendDesKopierensLaesstDieListeWieSieWar)
{
    using darstellung::ZahlenListe;
    struct Abbruch {};
    const std::vector<std::int32_t> werte(3 * ZahlenListe::Stueck, 5);
    const std::int32_t vorher[] = {1, 2, 3};
    const std::vector<std::int32_t> feld(vorher, vorher + 3);
    for (const bool gezeigt : {false, true})
        for (const bool leeren : {false, true}) {
            // Four combinations: a list with rows of its own or showing a foreign field, and a
            // break with or without emptying the list first.
            SCOPED_TRACE(::testing::Message() << (gezeigt ? "after a shown field" : "into its own rows")
                                              << (leeren ? ", emptied before the end" : ""));
            ZahlenListe liste;
            if (gezeigt)
                liste.Feld_Zeigen(feld);
            else
                liste.Anhaengen(vorher);
            QSignalSpy eingefuegt(&liste, &QAbstractItemModel::rowsInserted);
            int aufrufe = 0;
            // Ended in the second slice of the new values, as a reset or a
            // cancel in the window's events would end it.
            EXPECT_THROW(liste.Anhaengen(werte,
                                         [&](std::size_t fertig) {
                                             // Lets the report of the first slice pass, and that
                                             // of a shown field as well, then acts once two slices
                                             // are done. By then some new values are copied but
                                             // not yet shown as rows.
                                             if (fertig < 2 * ZahlenListe::Stueck || ++aufrufe > 1)
                                                 return;
                                             if (leeren)
                                                 liste.Leeren();
                                             throw Abbruch{};
                                         }),
                         Abbruch);
            // Since rows are announced only after the last slice, a break before it gives no
            // signal, and a view never learns that an append was tried.
            EXPECT_EQ(eingefuegt.count(), 0);
            // feld and vorher hold the same three values, so one expectation serves both ways of
            // filling the list.
            const std::vector<std::int32_t> bleibt = leeren ? std::vector<std::int32_t>{} : feld;
            EXPECT_EQ(liste.rowCount(), static_cast<int>(bleibt.size()));
            EXPECT_EQ(std::vector<std::int32_t>(liste.Werte().begin(), liste.Werte().end()), bleibt);
            // And the list takes values as before.
            liste.Anhaengen(vorher);
            EXPECT_EQ(liste.rowCount(), static_cast<int>(bleibt.size()) + 3);
        }
}

// ---------------------------------------------------------------------------
// Balkengrafik

TEST(Aufrunden, SchneidetAbUndZaehltEinsDazu)
{
    constexpr double Unendlich = std::numeric_limits<double>::infinity();
    // Cuts towards zero and adds one if anything was cut off, which differs from ordinary rounding
    // up for negative numbers: -1.5 becomes -1 and then 0. Values outside the 32-bit range end at
    // its limits, and not-a-number gives 0, since converting such values directly would be
    // undefined.
    const struct {
        double x;
        std::int32_t erwartet;
    } faelle[] = {
        {0.0, 0},
        {-0.0, 0},
        {2.0, 2},
        {2.1, 3},
        {0.5, 1},
        {-0.5, 1}, // truncated to zero, then one added for the cut-off half
        {-1.5, 0},
        {-2.0, -2},
        {3 + 4.42, 8},
        {224.00000000000003, 225}, // any fraction at all counts
        {2147483646.0, 2147483646},
        {2147483646.5, Groesster},
        {2147483647.5, Groesster},
        {-2147483648.0, Kleinster},
        {-2147483648.5, Kleinster + 1},
        {-2147483649.5, Kleinster},
        {1e12, Groesster},
        {-1e12, Kleinster},
        {1e300, Groesster},
        {Unendlich, Groesster},
        {-Unendlich, Kleinster},
        {std::nan(""), 0},
    };
    for (const auto& fall : faelle) {
        // Seventeen digits tell neighbouring doubles apart. With fewer, 224.00000000000003 would
        // be printed as 224 and the case couldn't be recognised.
        SCOPED_TRACE(::testing::Message() << std::setprecision(17) << fall.x);
        EXPECT_EQ(darstellung::Aufrunden(fall.x), fall.erwartet);
    }
}

TEST(Maximalwert_Ermitteln, NullZaehltAlsEins)
{
    // The result is used as a divisor in scaling, so a largest value of 0 becomes 1, and so does
    // that of an empty field. Negative largest values stay as they are, which turns the scale
    // negative.
    const struct {
        std::vector<std::int32_t> feld;
        std::int32_t erwartet;
    } faelle[] = {
        {{3, 1, 2}, 3},
        {{7}, 7},
        {{0}, 1},
        {{0, 0}, 1},
        {{-5, -3, -10}, -3},
        {{}, 1},
        {{Kleinster}, Kleinster},
        {{Kleinster, Groesster}, Groesster},
        {{-1, 0}, 1},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(::testing::PrintToString(fall.feld));
        EXPECT_EQ(darstellung::Maximalwert_Ermitteln(fall.feld), fall.erwartet);
    }
}

const QRgb Schwarz = qRgb(0, 0, 0);
const QRgb Weiss = qRgb(255, 255, 255);
const QRgb Blau = qRgb(0, 0, 255);

// Renders into an image the size of the program's chart, or of another size,
// and compares it with the blank chart plus the bars a case expects.
class Balkengrafik : public ::testing::Test {
protected:
    using Oberkanten = std::vector<std::optional<int>>;

    // The blank chart: white with a black border one pixel wide.
    QRgb Leer(int x, int y) const
    {
        // Worked out from the image's current size, because several cases put an image of another
        // size in its place.
        const bool rand = x == 0 || y == 0 || x == bild.width() - 1 || y == bild.height() - 1;
        return rand ? Schwarz : Weiss;
    }

    std::optional<int> Oberste_Blaue_Reihe(int x) const
    {
        // Searches from the top down, so the first hit is the upper end of the bar. No value means
        // that the column holds no blue at all.
        for (int y = 0; y < bild.height(); ++y)
            if (bild.pixel(x, y) == Blau)
                return y;
        return std::nullopt;
    }

    // Element i stands at x = 6 + 3 i and paints the columns x - 1 and x.
    static std::optional<std::size_t> Balken_Der_Spalte(int x)
    {
        // Columns 5 and 6 belong to element 0, column 7 is a gap, 8 and 9 belong to element 1. The
        // columns with x % 3 == 1 are the gaps, and those before 5 lie ahead of the first bar.
        if (x < 5 || x % 3 == 1)
            return std::nullopt;
        return static_cast<std::size_t>((x - 5) / 3);
    }

    // Every column is blank but for the bars: element i blue from row
    // oberkanten[i] to the bottom, or nothing where that is empty or the list
    // has no entry.
    ::testing::AssertionResult Zeigt_Balken(const Oberkanten& oberkanten) const
    {
        for (int x = 0; x < bild.width(); ++x) {
            const std::optional<std::size_t> i = Balken_Der_Spalte(x);
            // A bar that isn't there gets the image height as its upper end. No row reaches that,
            // so the column is then expected to be blank.
            const int oberkante = i && *i < oberkanten.size() ? oberkanten[*i].value_or(bild.height()) : bild.height();
            for (int y = 0; y < bild.height(); ++y) {
                // Blue wins over the border, since bars are drawn after it and reach down into the
                // lowest row.
                const QRgb erwartet = y >= oberkante ? Blau : Leer(x, y);
                if (bild.pixel(x, y) != erwartet)
                    return ::testing::AssertionFailure(::testing::Message()
                                                       << "pixel " << x << ',' << y << " is " << std::hex
                                                       << bild.pixel(x, y) << ", expected " << erwartet);
            }
        }
        return ::testing::AssertionSuccess();
    }

    QImage bild{308, 445, QImage::Format_RGB32};
};

TEST_F(Balkengrafik, LeerenZeichnetWeissMitSchwarzemRand)
{
    for (const QSize groesse : {QSize(308, 445), QSize(20, 10), QSize(3, 3)}) {
        SCOPED_TRACE(::testing::Message() << groesse.width() << 'x' << groesse.height());
        bild = QImage(groesse, QImage::Format_RGB32);
        // A colour that appears neither in the chart nor in a bar. A pixel the function leaves out
        // stays red and is found by the comparison.
        bild.fill(Qt::red);
        darstellung::Grafik_Leeren(bild);
        EXPECT_TRUE(Zeigt_Balken({}));
    }
}

TEST_F(Balkengrafik, BalkenEndenDortWoIhrWertSieHinbringt)
{
    const std::vector<std::int32_t> zwei(10, 2);
    // Unscaled, a value v in an image of height h ends at row h + 1 - v: 3 gives 443. Scaled, the
    // row is h - (v - 1) * (h - 3) / largest, rounded up by Aufrunden: 46 in {46, 24} gives 445 -
    // 45 * 442 / 46 = 12.6, so row 13. Rows above the image are cut to 0, and a row at h or beyond
    // paints nothing.
    const struct {
        const char* name;
        std::vector<std::int32_t> feld;
        bool skaliert;
        Oberkanten oberkanten;
        // The usual chart size unless a case names another, so most entries can leave it out.
        QSize groesse = {308, 445};
    } faelle[] = {
        // A bar ending at row e is 445 - e long: a value 1 paints nothing.
        {"3 1 2", {3, 1, 2}, false, {443, {}, 444}},
        {"one pixel per unit", {440, 446, 100}, false, {6, 0, 346}},
        {"cut at the top", {500, 447, Groesster}, false, {0, 0, 0}},
        {"zero and below", {0, -1, -100, Kleinster}, false, {{}, {}, {}, {}}},
        {"all 2 scaled", zwei, true, Oberkanten(10, 224)},
        {"all 1 scaled", std::vector<std::int32_t>(10, 1), true, Oberkanten(10, std::nullopt)},
        {"all 0 scaled", std::vector<std::int32_t>(10, 0), true, Oberkanten(10, std::nullopt)},
        // 445 - 23 * 442 / 46 = 224 exactly, 445 - 77 * 442 / 91 = 71.
        {"whole rows stay whole", {46, 24}, true, {13, 224}},
        {"whole rows stay whole", {91, 78}, true, {8, 71}},
        // A negative largest value turns the factor negative: bars reach
        // row 3 or above, clipped at row 0.
        {"negative scaled", {-5, -3, -10}, true, {0, 0, 0}},
        {"negative scaled", {-442}, true, {2}},
        {"negative scaled", {-221, -300}, true, {1, 0}},
        {"negative scaled", {Kleinster}, true, {3}},
        {"negative scaled", {-1, Kleinster}, true, {0, 0}},
        {"32-bit ends", {Kleinster, Groesster, 0, 1}, false, {{}, 0, {}, {}}},
        {"32-bit ends", {Kleinster, Groesster, 0, 1}, true, {{}, 4, {}, {}}},
        {"32-bit ends", {1, Kleinster}, true, {{}, {}}},
        // The 101st bar at x = 306 still fits, over nothing of the border.
        {"101 bars", std::vector<std::int32_t>(102, 2), false, Oberkanten(101, 444)},
        // The size comes from the image: x = 9 paints over the right border
        // of a 9 or 10 pixel wide one, x = 12 is past it.
        {"small image", {2, 2, 2}, false, {9, 9}, {10, 10}},
        {"small image", {2, 2, 2}, false, {9, 9}, {9, 10}},
        {"small image", {2, 1}, true, {7, {}}, {20, 10}},
        {"small image", {5}, false, {6}, {20, 10}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(::testing::Message() << fall.name << ", " << (fall.skaliert ? "scaled" : "unscaled") << ' '
                                          << ::testing::PrintToString(fall.feld));
        bild = QImage(fall.groesse, QImage::Format_RGB32);
        bild.fill(Qt::red);
        darstellung::Balken_Zeichnen(bild, fall.feld, fall.skaliert);
        EXPECT_TRUE(Zeigt_Balken(fall.oberkanten));
    }
}

TEST_F(Balkengrafik, SkaliertErreichtDerGroessteWertFastDenRand)
{
    std::vector<std::int32_t> feld(100);
    std::iota(feld.begin(), feld.end(), 1);
    darstellung::Balken_Zeichnen(bild, feld, true);

    Oberkanten oberkanten;
    // Reads the upper ends from the picture at the right-hand column of each bar, from x = 6 for
    // element 0 to x = 303 for element 99.
    for (int x = 6; x <= 303; x += 3)
        oberkanten.push_back(Oberste_Blaue_Reihe(x));
    // Checks the rest of the picture against the ends just read: both columns of each bar have to
    // agree, and gaps and border have to be untouched.
    ASSERT_TRUE(Zeigt_Balken(oberkanten));
    ASSERT_EQ(oberkanten.size(), 100u);
    EXPECT_EQ(oberkanten[0], std::nullopt);
    EXPECT_EQ(oberkanten[50], 224); // 445 - 50 * 4.42
    EXPECT_EQ(oberkanten[99], 8); // 3 + 4.42, rounded up
    // 4.42 pixels per unit: every further value ends higher.
    for (std::size_t i = 1; i < 100; ++i) {
        SCOPED_TRACE(i + 1);
        ASSERT_TRUE(oberkanten[i].has_value());
        // The first bar has no upper end to compare with, as the value 1 paints nothing, so the
        // comparison starts with the third.
        if (i > 1) {
            EXPECT_LT(*oberkanten[i], *oberkanten[i - 1]);
        }
    }
}

TEST_F(Balkengrafik, ZeichnenErsetztDasVorigeBild)
{
    const std::int32_t erstes[] = {400, 400, 400};
    const std::int32_t zweites[] = {2};
    // Three tall bars first, then a single short one. What remains of the earlier bars would show
    // both above the new one and beside it.
    darstellung::Balken_Zeichnen(bild, erstes, false);
    darstellung::Balken_Zeichnen(bild, zweites, false);
    EXPECT_TRUE(Zeigt_Balken({444}));
}

// Qt's message handler is a plain function without a place for data of its own, so it reaches the
// vector through this pointer. It is set only while the handler is installed.
std::vector<QString>* meldungen = nullptr;

void Meldung_Merken(QtMsgType, const QMessageLogContext&, const QString& text)
{
    meldungen->push_back(text);
}

TEST_F(Balkengrafik, LeeresBildBleibtUnberuehrt)
{
    std::vector<QString> gemeldet;
    meldungen = &gemeldet;
    // The handler in place before is kept and put back before the vector goes out of scope;
    // otherwise a later message would be written through a dangling pointer.
    const QtMessageHandler vorher = qInstallMessageHandler(Meldung_Merken);
    QImage nichts;
    const std::int32_t feld[] = {3, 1, 2};
    darstellung::Grafik_Leeren(nichts);
    darstellung::Balken_Zeichnen(nichts, feld, true);
    qInstallMessageHandler(vorher);
    meldungen = nullptr;
    EXPECT_TRUE(nichts.isNull());
    // Qt prints a warning when a painter is opened on a null image. An empty list shows that both
    // functions turn back before that.
    EXPECT_EQ(gemeldet, std::vector<QString>{});
}

TEST(Bildflaeche, BildFolgtDerGroesse)
{
    darstellung::Bildflaeche flaeche;
    flaeche.resize(308, 445);
    flaeche.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&flaeche));
    ASSERT_EQ(flaeche.Bild().size(), QSize(308, 445));
    // The lower right corner is border and a point in the middle is white, so the blank chart
    // exists at the widget's size before a field has been set.
    EXPECT_EQ(flaeche.Bild().pixel(307, 444), Schwarz);
    EXPECT_EQ(flaeche.Bild().pixel(150, 200), Weiss);
}

TEST(Bildflaeche, MaltNurDieGeaendertenBalkenUndZeigtDasGanzeBild)
{
    // The rows von to bis - 1 of the columns of bars i to j, as far as the
    // image reaches: only the rows between a bar's old and new top edges
    // change.
    const auto balken = [](int i, int j, int von, int bis, QSize groesse) {
        // Bar i begins at column 5 + 3 i and is two columns wide, so bars 0 to 1 cover columns 5
        // to 9. The cut with the image removes what lies outside it.
        return QRect(5 + 3 * i, von, 3 * (j - i) + 2, bis - von) & QRect(QPoint(), groesse);
    };
    const QSize gross(308, 445);
    const QSize klein(20, 10);
    // Its last bar at x = 18 covers the right border.
    const QSize randbalken(19, 10);
    struct Schritt {
        std::vector<std::int32_t> feld;
        bool skaliert;
        // What is painted; nullopt for the whole image.
        std::optional<QRect> gemalt;
    };
    // Each case starts with a whole paint and then changes the field or the scale. From {3, 1, 2}
    // to {1, 3, 2} the upper ends 443 and 445 change places, so rows 443 and 444 are painted. In
    // the scaled swap, 5 and 9 end at rows 249 and 53. A new largest value, another scale or
    // another length needs the whole image.
    const struct {
        const char* name;
        QSize groesse;
        std::vector<Schritt> schritte;
    } faelle[] = {
        {"neighbours swap",
         gross,
         {{{3, 1, 2}, false, {}},
          {{1, 3, 2}, false, balken(0, 1, 443, 445, gross)},
          {{1, 2, 3}, false, balken(1, 2, 443, 444, gross)}}},
        {"far ends swap under the same scale",
         gross,
         {{{5, 1, 2, 3, 9}, true, {}}, {{9, 1, 2, 3, 5}, true, balken(0, 4, 53, 249, gross)}}},
        // Both bars are below the bottom edge before and after.
        {"negative largest value stays", gross, {{{-5, -3, -10}, true, {}}, {{-3, -5, -10}, true, QRect()}}},
        {"a new largest value rescales every bar", gross, {{{5, 1, 2}, true, {}}, {{5, 1, 7}, true, {}}}},
        {"unscaled, one bar changes",
         gross,
         {{{5, 1, 2}, false, {}}, {{5, 1, 7}, false, balken(2, 2, 439, 444, gross)}}},
        {"the scale is switched", gross, {{{3, 1, 2}, false, {}}, {{3, 1, 2}, true, {}}}},
        {"the field shrinks", gross, {{{3, 1, 2}, false, {}}, {{3, 1}, false, {}}}},
        {"nothing changes", gross, {{{3, 1, 2}, false, {}}, {{3, 1, 2}, false, QRect()}}},
        {"past the bars that fit",
         klein,
         {{{1, 2, 3, 4, 5, 6, 7}, false, {}},
          {{1, 2, 3, 4, 5, 6, 9}, false, QRect()},
          {{1, 2, 3, 4, 8, 6, 9}, false, balken(4, 4, 3, 6, klein)}}},
        {"a bar on the border",
         randbalken,
         {{{1, 2, 3, 4, 5}, false, {}}, {{1, 2, 3, 4, 3}, false, balken(4, 4, 6, 8, randbalken)}}},
        {"as low as the border",
         QSize(20, 2),
         {{{3, 1, 2}, false, {}}, {{1, 3, 2}, false, balken(0, 1, 0, 2, {20, 2})}}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        darstellung::Bildflaeche flaeche;
        flaeche.resize(fall.groesse);
        flaeche.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&flaeche));
        for (std::size_t k = 0; k < fall.schritte.size(); ++k) {
            const Schritt& schritt = fall.schritte[k];
            SCOPED_TRACE(::testing::Message() << "step " << k);
            // A new record for each step, so that the whole paint of the first step doesn't hide
            // how little the later ones do.
            const Malprotokoll protokoll(&flaeche);
            flaeche.Balken_Vormerken(schritt.feld, schritt.skaliert);
            for (int i = 0; i < 3; ++i)
                QCoreApplication::processEvents();
            // Compares the rectangle around all that was painted. An empty QRect as expectation
            // means that no paint may happen at all.
            EXPECT_EQ(protokoll.gemalt.boundingRect(), schritt.gemalt.value_or(flaeche.rect()));
            // Drawn from nothing for comparison. However the widget gets to its image, by whole or
            // partial updates, the result has to be the same.
            QImage ganz(fall.groesse, QImage::Format_RGB32);
            darstellung::Balken_Zeichnen(ganz, schritt.feld, schritt.skaliert);
            EXPECT_TRUE(flaeche.Bild() == ganz);
            EXPECT_TRUE(Zeigt_Was_Es_Malt(&flaeche));
        }
    }
}

// ---------------------------------------------------------------------------
// Diagrammbeschreibung

TEST(Diagrammbeschreibung, SagtWasDasDiagrammZeigt)
{
    const std::vector<std::int32_t> zufaellig{5, 440, 17};
    const std::vector<std::int32_t> sortiert{1, 2, 2, 9};
    const std::vector<std::int32_t> negativ{-7, -3, -12};
    const std::vector<std::int32_t> eins{0};
    // The members stand in the order field, scaled, method, step, number of steps, held. An empty
    // field leaves out order, largest value and scale, even when a method is named, and step
    // numbers of 0 add no prefix.
    const struct {
        darstellung::Diagramminhalt inhalt;
        QString text;
    } faelle[] = {
        {{}, u"Balkendiagramm, leer"_s},
        {{{}, true, u"MinSort"}, u"Balkendiagramm, leer"_s},
        {{zufaellig, true}, u"Balkendiagramm von 3 Werten, unsortiert, größter Wert 440, skaliert"_s},
        {{zufaellig, false}, u"Balkendiagramm von 3 Werten, unsortiert, größter Wert 440, unskaliert"_s},
        // Equal neighbours are in ascending order; so is a generated series.
        {{sortiert, true}, u"Balkendiagramm von 4 Werten, aufsteigend sortiert, größter Wert 9, skaliert"_s},
        {{sortiert, false, u"QuickSort"},
         u"Balkendiagramm von 4 Werten, aufsteigend sortiert mit QuickSort, größter Wert 9, unskaliert"_s},
        // The largest value as it is, not the 1 the scaling divides by.
        {{eins, true}, u"Balkendiagramm von 1 Wert, aufsteigend sortiert, größter Wert 0, skaliert"_s},
        {{negativ, true}, u"Balkendiagramm von 3 Werten, unsortiert, größter Wert -3, skaliert"_s},
        // A selected step line leads; the rest follows the same rule.
        {{zufaellig, true, {}, 1, 12},
         u"Schritt 1 von 12: Balkendiagramm von 3 Werten, unsortiert, größter Wert 440, skaliert"_s},
        {{sortiert, true, u"MinSort", 12, 12},
         u"Schritt 12 von 12: Balkendiagramm von 4 Werten, aufsteigend sortiert mit MinSort, größter Wert 9, skaliert"_s},
        {{{}, false, {}, 1, 1}, u"Schritt 1 von 1: Balkendiagramm, leer"_s},
        // A held run says so first.
        {{zufaellig, true, {}, 0, 0, true},
         u"Lauf angehalten: Balkendiagramm von 3 Werten, unsortiert, größter Wert 440, skaliert"_s},
    };
    for (const auto& fall : faelle)
        EXPECT_EQ(darstellung::Diagrammbeschreibung(fall.inhalt), fall.text);
}

TEST(Bildflaeche, IstFuerDenBildschirmleserEinBild)
{
    darstellung::Bildflaeche flaeche;
    // The interface belongs to Qt's accessibility cache and is not deleted here.
    QAccessibleInterface* schnittstelle = QAccessible::queryAccessibleInterface(&flaeche);
    ASSERT_NE(schnittstelle, nullptr);
    EXPECT_EQ(schnittstelle->role(), QAccessible::Graphic);
    // Before a field is set, the widget already describes itself in the words Diagrammbeschreibung
    // gives for empty content.
    EXPECT_EQ(schnittstelle->text(QAccessible::Description), u"Balkendiagramm, leer"_s);
}

} // namespace
