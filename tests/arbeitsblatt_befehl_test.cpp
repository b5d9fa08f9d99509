// `ordnarium --arbeitsblatt` as a teacher runs it: the real program in a
// process of its own, without a display, and its PDF read back as text with
// pdftotext, the way a search or a copy sees it.

#include "arbeitsblatt/blaetter.h"
#include "arbeitsblatt_pdf.h"
#include "tests/befehlsprozess.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Starts the real program in its worksheet mode and judges it from outside: by exit status, by
// what it writes to its output and error streams, and by the files it leaves. Each test works in a
// temporary directory of its own, puts input texts there where it needs them, runs the program and
// reads the PDF back. Expected keys are computed from the fields found in the PDF rather than from
// fixed lists, so a sheet and its key are checked against each other. Status 0 stands for success,
// 2 for a rejected choice or text, 3 for an error while a text runs.
Ergebnis Ausfuehren(const QStringList& argumente)
{
    return Programm_Ausfuehren(QStringList{u"--arbeitsblatt"_s} + argumente);
}

// GoogleTest builds a new fixture for each test, so the directory starts empty, and the destructor
// of `ordner` removes it with its files. A fatal failure in SetUp keeps the test body from
// running.
class Befehl : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ordner.isValid());
        ASSERT_TRUE(pdftest::Werkzeuge_Da()) << pdftest::Werkzeuge_Fehlen();
    }

    QString Pfad(const QString& name) const { return ordner.filePath(name); }
    bool Schreiben(const QString& name, const QByteArray& inhalt) const
    {
        QFile datei(Pfad(name));
        // `write` returns the number of bytes taken, or -1 on an error, so a short write counts as
        // a failure too. The local QFile closes when it goes out of scope, before the program is
        // started on the file.
        return datei.open(QIODevice::WriteOnly) && datei.write(inhalt) == inhalt.size();
    }

    QTemporaryDir ordner;
};

TEST_F(Befehl, JedesBlattsFeldStehtImPdfUndSeinSchluesselIstDieAufzeichnung)
{
    const Ergebnis e = Ausfuehren({u"--verfahren"_s, u"gemischt"_s, u"--anzahl"_s, u"7"_s, u"--blaetter"_s, u"12"_s,
                                   u"--startwert"_s, u"42"_s, u"--pdf"_s, Pfad(u"blatt.pdf"_s)});
    ASSERT_EQ(e.status, 0) << e.fehler.toStdString();
    const pdftest::Gelesen pdf = pdftest::Lesen(Pfad(u"blatt.pdf"_s));
    // Must be fatal: the loop below takes its length from this list, so an empty one would pass
    // without checking a sheet.
    ASSERT_EQ(pdf.felder.size(), 12u);
    // These settings have to repeat the numbers of the command line above; `Feld` then computes in
    // this process what the other process should have drawn.
    arbeitsblatt::Einstellungen wahl;
    wahl.Werte = 7;
    wahl.Blaetter = 12;
    wahl.Startwert = 42;
    for (std::size_t b = 0; b < pdf.felder.size(); ++b) {
        SCOPED_TRACE("Blatt " + std::to_string(b + 1));
        // "gemischt" deals out the first six algorithms in turn and then begins again: sheet 1 (b
        // = 0) and sheet 7 (b = 6) both get entry 0, sheet 8 gets entry 1.
        const auto& verfahren = sortierung::Algorithmen[b % 6];
        EXPECT_TRUE(pdf.text.contains(u"Blatt "_s + QString::number(b + 1) + u" von 12 · Startwert 42 · "_s
                                      + QString::fromUtf8(verfahren.Name.data())));
        // The same start value gives the same field again.
        EXPECT_EQ(pdf.felder[b], arbeitsblatt::Feld(wahl, static_cast<int>(b)));
        // Keys are looked up by the printed sheet number, which counts from 1, while `b` counts
        // from 0.
        EXPECT_EQ(pdftest::Schluessel(pdf, static_cast<int>(b) + 1),
                  pdftest::Aus_Der_Aufzeichnung(verfahren.Kennung, pdf.felder[b]));
    }
    // The text is real text in fonts the file carries.
    EXPECT_EQ(pdftest::Fonts_Nicht_Eingebettet(Pfad(u"blatt.pdf"_s)), QStringList());
    // A4 is 210 x 297 mm; at 72 points to 25.4 mm that is 595 x 842 points, rounded.
    EXPECT_EQ(pdftest::Seitengroesse(Pfad(u"blatt.pdf"_s)), u"595 x 842 pts (A4)"_s);

    // The same choice again, now written as `--option=value`. Both spellings must be read alike,
    // and a second process must arrive at the same fields.
    const Ergebnis nochmal = Ausfuehren({u"--verfahren=gemischt"_s, u"--anzahl=7"_s, u"--blaetter=12"_s,
                                         u"--startwert=42"_s, u"--pdf"_s, Pfad(u"nochmal.pdf"_s)});
    ASSERT_EQ(nochmal.status, 0);
    EXPECT_EQ(pdftest::Lesen(Pfad(u"nochmal.pdf"_s)).felder, pdf.felder);
}

TEST_F(Befehl, DieLoesungenGehenInEineEigeneDatei)
{
    const Ergebnis e =
        Ausfuehren({u"--verfahren"_s, u"BubbleSort"_s, u"--blaetter"_s, u"3"_s, u"--feldart"_s, u"orgelpfeife"_s,
                    u"--pdf"_s, Pfad(u"blatt.pdf"_s), u"--loesungen"_s, Pfad(u"loesung.pdf"_s)});
    ASSERT_EQ(e.status, 0) << e.fehler.toStdString();
    const pdftest::Gelesen blaetter = pdftest::Lesen(Pfad(u"blatt.pdf"_s));
    const pdftest::Gelesen loesungen = pdftest::Lesen(Pfad(u"loesung.pdf"_s));
    // Without `--anzahl` a field has six values. This kind rises and falls again without chance,
    // so all three sheets carry the same field.
    EXPECT_EQ(blaetter.felder, (std::vector<std::vector<std::int32_t>>(3, {1, 2, 3, 3, 2, 1})));
    EXPECT_FALSE(blaetter.text.contains(u"Lösung"_s));
    // No field may be recognised in the solutions file; it holds the keys alone, and the loop
    // below finds them by sheet number.
    EXPECT_TRUE(loesungen.felder.empty());
    // The key names the start value that gives its sheets again.
    EXPECT_TRUE(loesungen.text.startsWith(u"Lösungen · Startwert "_s)) << loesungen.text.left(40).toStdString();
    for (int b = 1; b <= 3; ++b)
        EXPECT_EQ(pdftest::Schluessel(loesungen, b),
                  pdftest::Aus_Der_Aufzeichnung(sortierung::Algorithmus::BubbleSort, {1, 2, 3, 3, 2, 1}));
}

TEST_F(Befehl, WelchesVerfahrenVerschweigtDenNamenImKopf)
{
    const Ergebnis e = Ausfuehren({u"--verfahren"_s, u"gemischt"_s, u"--blaetter"_s, u"6"_s, u"--startwert"_s, u"5"_s,
                                   u"--aufgaben"_s, u"erkennen,zaehlen"_s, u"--pdf"_s, Pfad(u"e.pdf"_s)});
    ASSERT_EQ(e.status, 0) << e.fehler.toStdString();
    const pdftest::Gelesen pdf = pdftest::Lesen(Pfad(u"e.pdf"_s));
    // Splitting matters: `contains` on a list compares whole lines, so a heading that went on with
    // " · BubbleSort" would not match. A search in the undivided text would accept it.
    const QStringList zeilen = pdf.text.split(u'\n');
    for (int b = 1; b <= 6; ++b)
        EXPECT_TRUE(zeilen.contains(u"Blatt "_s + QString::number(b) + u" von 6 · Startwert 5"_s)) << b;
    EXPECT_EQ(pdf.text.count(u"Welches Verfahren war es?"_s), 6);
    // Nor do the algorithm's lines give it away.
    EXPECT_FALSE(pdf.text.contains(u"melde Schritt"_s));
}

TEST_F(Befehl, EinEigenerTextStattDesVerfahrens)
{
    ASSERT_TRUE(Schreiben(u"drei.ablauf"_s, "# Nur drei Schritte.\nfür i von 1 bis 3: melde Schritt\n"));
    const Ergebnis e = Ausfuehren({u"--ablauf"_s, Pfad(u"drei.ablauf"_s), u"--blaetter"_s, u"2"_s, u"--startwert"_s,
                                   u"9"_s, u"--pdf"_s, Pfad(u"blatt.pdf"_s)});
    ASSERT_EQ(e.status, 0) << e.fehler.toStdString();
    const pdftest::Gelesen pdf = pdftest::Lesen(Pfad(u"blatt.pdf"_s));
    ASSERT_EQ(pdf.felder.size(), 2u);
    // A text of one's own is named after its file without the suffix, here "drei", and that name
    // takes the algorithm's place in the heading.
    EXPECT_TRUE(pdf.text.contains(u"Blatt 2 von 2 · Startwert 9 · drei"_s));
    EXPECT_TRUE(pdf.text.contains(u"für i von 1 bis 3: melde Schritt"_s));
    // The line beginning with "#" is a comment of the text and is left out of the printed box.
    EXPECT_FALSE(pdf.text.contains(u"Nur drei Schritte."_s));

    // An error while it runs: status 3, its line, and no file.
    ASSERT_TRUE(Schreiben(u"kaputt.ablauf"_s, "melde Schritt\nx := 1 div 0\n"));
    const Ergebnis kaputt = Ausfuehren({u"--ablauf"_s, Pfad(u"kaputt.ablauf"_s), u"--pdf"_s, Pfad(u"k.pdf"_s)});
    EXPECT_EQ(kaputt.status, 3);
    EXPECT_EQ(kaputt.fehler, Pfad(u"kaputt.ablauf"_s) + u":2: Division durch null.\n"_s);
    EXPECT_FALSE(QFile::exists(Pfad(u"k.pdf"_s)));
}

// A long line in the box makes its type smaller, down to a size that still
// reads; what is longer still ends in "…" instead of running out of the box.
TEST_F(Befehl, LangeZeilenImKasten)
{
    ASSERT_TRUE(Ausfuehren({u"--verfahren"_s, u"HeapSort"_s, u"--pdf"_s, Pfad(u"heap.pdf"_s)}).status == 0);
    EXPECT_TRUE(
        pdftest::Lesen(Pfad(u"heap.pdf"_s)).text.contains(u"wenn c < letzter und Feld[c + 1] > Feld[c]: c := c + 1"_s));
    // Builds "x := 0 + 1 + … + 40", 197 characters: 6 for the start, 9 terms of 4 and 31 terms of
    // 5.
    QByteArray lang = "x := 0";
    for (int i = 1; i <= 40; ++i)
        lang += " + " + QByteArray::number(i);
    ASSERT_TRUE(Schreiben(u"lang.ablauf"_s, lang + "\nmelde Schritt\n"));
    const Ergebnis e = Ausfuehren({u"--ablauf"_s, Pfad(u"lang.ablauf"_s), u"--pdf"_s, Pfad(u"lang.pdf"_s)});
    ASSERT_EQ(e.status, 0) << e.fehler.toStdString();
    const QString text = pdftest::Lesen(Pfad(u"lang.pdf"_s)).text;
    EXPECT_TRUE(text.contains(u"x := 0 + 1 + 2"_s));
    EXPECT_TRUE(text.contains(u"…"_s));
    // The beginning of the line must survive and its last term must be gone, which shows that the
    // cut falls at the end.
    EXPECT_FALSE(text.contains(u"+ 40"_s));
}

TEST_F(Befehl, EineAbgelehnteWahlOderAusgabeSchreibtNichts)
{
    ASSERT_TRUE(Schreiben(u"eigen.ablauf"_s, "melde Schritt\n"));
    ASSERT_TRUE(Schreiben(u"textfehler.ablauf"_s, "wenn 1 < 2 x := 1\n"));
    ASSERT_TRUE(Schreiben(u"HeapSort.ablauf"_s, "melde Schritt\n"));
    // An existing file with known content is the target of most cases, so a run that opens it for
    // writing before it has checked its choice is noticed.
    QFile alt(Pfad(u"alt.pdf"_s));
    ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
    alt.write("alt");
    alt.close();
    ASSERT_TRUE(QDir(ordner.path()).mkdir(u"ordner.pdf"_s));
    struct Fall {
        QStringList argumente;
        QString meldung;
    };
    const QString ziel = Pfad(u"alt.pdf"_s);
    // Each case pairs arguments with a part of the message they must cause. In the first, 66 is 12
    // · 11 / 2, well over the 30 steps that fit. "50-10" has its minimum above its maximum. In
    // textfehler.ablauf the condition "1 < 2" ends in column 10, so the colon is missed at 1:11.
    // HeapSort.ablauf is a valid text whose name collides with a built-in algorithm. The last case
    // spells one path in two ways, which a plain comparison of strings would take for two files.
    const Fall faelle[] = {
        {{u"--verfahren"_s, u"RippleSort"_s, u"--anzahl"_s, u"12"_s, u"--pdf"_s, ziel},
         u"RippleSort meldet bei 12 Werten bis zu 66 Schritte; höchstens 30 passen auf ein Blatt."_s},
        {{u"--anzahl"_s, u"13"_s, u"--pdf"_s, ziel}, u"erwartet eine ganze Zahl von 3 bis 12"_s},
        {{u"--blaetter"_s, u"41"_s, u"--pdf"_s, ziel}, u"erwartet eine ganze Zahl von 1 bis 40"_s},
        {{u"--bereich"_s, u"50-10"_s, u"--pdf"_s, ziel}, u"MIN-MAX"_s},
        {{u"--verfahren"_s, u"StoogeSort"_s, u"--pdf"_s, ziel}, u"„StoogeSort“"_s},
        {{u"--aufgaben"_s, u"tabelle,erkennen"_s, u"--pdf"_s, ziel}, u"gehen nicht auf ein Blatt"_s},
        {{u"--aufgaben"_s, u"raten"_s, u"--pdf"_s, ziel}, u"tabelle, zaehlen, erkennen"_s},
        {{u"--ablauf"_s, Pfad(u"fehlt.ablauf"_s), u"--pdf"_s, ziel}, u"fehlt.ablauf“ kann nicht gelesen werden"_s},
        {{u"--ablauf"_s, Pfad(u"eigen.ablauf"_s), u"--verfahren"_s, u"MinSort"_s, u"--pdf"_s, ziel},
         u"„--ablauf“ und „--verfahren“ schließen einander aus."_s},
        {{u"--ablauf"_s, Pfad(u"textfehler.ablauf"_s), u"--pdf"_s, ziel},
         Pfad(u"textfehler.ablauf"_s) + u":1:11: Nach der Bedingung fehlt „:“."_s},
        {{u"--ablauf"_s, Pfad(u"HeapSort.ablauf"_s), u"--pdf"_s, ziel},
         Pfad(u"HeapSort.ablauf"_s) + u": Der Name „HeapSort“ ist schon vergeben."_s},
        {{u"--anzahl"_s, u"6"_s}, u"Die Option „--pdf DATEI“ fehlt."_s},
        {{u"--pdf"_s, u"/dev/null"_s}, u"keine gewöhnliche Datei"_s},
        {{u"--pdf"_s, Pfad(u"ordner.pdf"_s)}, u"keine gewöhnliche Datei"_s},
        {{u"--pdf"_s, ziel, u"--loesungen"_s, ordner.path() + u"/./alt.pdf"_s},
         u"Blätter und Lösungen können nicht in dieselbe Datei gehen."_s},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.argumente.join(u' ').toStdString());
        const Ergebnis e = Ausfuehren(f.argumente);
        EXPECT_EQ(e.status, 2);
        EXPECT_TRUE(e.fehler.contains(f.meldung)) << e.fehler.toStdString();
        // Opened and closed anew for each case: a QFile that is still open refuses another `open`,
        // and the content has to be read after this run.
        ASSERT_TRUE(alt.open(QIODevice::ReadOnly));
        EXPECT_EQ(alt.readAll(), "alt");
        alt.close();
        // Hidden entries are listed as well, so a temporary file left behind would show. QDir
        // sorts by name and ignores case by default, which puts HeapSort.ablauf between "eigen"
        // and "ordner".
        EXPECT_EQ(QDir(ordner.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  (QStringList{u"alt.pdf"_s, u"eigen.ablauf"_s, u"HeapSort.ablauf"_s, u"ordner.pdf"_s,
                               u"textfehler.ablauf"_s}));
    }
}

TEST_F(Befehl, HilfeNenntJedeOption)
{
    // Help counts as success: status 0, with the text on the output stream, not the error stream.
    const Ergebnis e = Ausfuehren({u"--help"_s});
    EXPECT_EQ(e.status, 0);
    for (const QString& option : {u"--verfahren"_s, u"--anzahl"_s, u"--blaetter"_s, u"--startwert"_s, u"--feldart"_s,
                                  u"--bereich"_s, u"--aufgaben"_s, u"--pdf"_s, u"--loesungen"_s, u"--ablauf"_s})
        EXPECT_TRUE(e.ausgabe.contains(option)) << option.toStdString();
    // Goes through the table itself, so an algorithm added there must appear in the help too.
    // `fromUtf8` gets only a pointer here and reads up to the terminating null, which `Name` must
    // therefore have.
    for (const auto& v : sortierung::Algorithmen)
        EXPECT_TRUE(e.ausgabe.contains(QString::fromUtf8(v.Name.data()))) << v.Name;
}

} // namespace
