// `ordnarium --ablauf` and its kin as a user runs them: the real program in a
// process of its own, without a display; one table of arguments, statuses
// and outputs.

#include "tests/befehlsprozess.h"
#include "tests/textausgabe.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Runs the real program once per table row and compares its exit status, standard output and
// standard error with what the row expects. A row is a Befehlsfall, and the fixture writes the
// input files for all rows into one temporary folder before the first row runs and deletes it
// after the last. The placeholders in a row's arguments become real paths just before the start,
// and the folder's path in the error output becomes DIR again before the comparison, so the
// expected texts do not depend on where the folder lies. The folder is the only state the rows
// share, and the test writes nothing to it once it is set up, so a row can run alone or in any
// order.
struct Befehlsfall {
    // Also becomes the last part of the GoogleTest name, so it must be unique in the table and
    // hold only ASCII letters, digits and underscores: "GroesserAlsEinMebibyte", not
    // "GrößerAlsEinMebibyte".
    const char* bezeichnung;
    // DIR stands for the folder of the prepared files, BEISPIEL for the
    // program's example texts.
    QStringList argumente;
    // The table uses 0 for a completed run, 2 for arguments, files or texts that are refused, and
    // 3 for an error while the procedure runs.
    int status;
    // All of standard output, compared exactly, with blanks and the last line break: an empty
    // field must give "Feld:" without a blank after it. Paths are not turned back to DIR here, so
    // a row must not expect one in this text.
    QString ausgabe;
    // All of standard error, or where it ends with …, its start.
    QString fehler = {};
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of Befehlsfall. Without it the row would be printed as the raw bytes of the
// struct.
void PrintTo(const Befehlsfall& fall, std::ostream* os)
{
    *os << fall.bezeichnung;
}

// Ends the messages about wrong arguments; errors in a file or its text come without it. The
// leading line break closes the message's own line, so the rows append this directly after the
// full stop.
const QString Hinweis = u"\nMehr mit „ordnarium --help“.\n"_s;

// By the counting rules on 4 1 3 1 2: the calls with L < R are (0,4), (0,2),
// (0,1) and (3,4), parts of 5 + 3 + 2 + 2 = 12 elements. Each such call
// assigns m, i, j and k (4), each element placed three times (Hilf[k], i or
// j, k) and copied back twice (the loop's k and Feld[k]): 4 · 4 + 5 · 12 = 76.
// The merges compare 1, 2, 1 and 3 times (each stops when a side runs out):
// 7. Nothing moves within Feld, so no swaps; one step report per merge.
const QString MergeSort_41312 = u"Zuweisungen: 76\nVertauschungen: 0\nVergleiche: 7\nSchritte: 4\nFeld: 1 1 2 3 4\n"_s;

// By hand on 4 1 3 1 2: the pairs in wrong order are 4 with 1, 3, 1 and 2, and 3 with 1 and 2,
// which makes 6 shifts. Inserting the four elements after the first takes 1, 2, 3 and 3
// comparisons: 9. With 4 assignments per inserted element and 2 per shift the sum is 4 · 4 + 6 · 2
// = 28; the row "Ereignisse" on 2 1 fits the same rule with 4 + 2 = 6. The equal 1s are not
// shifted past each other.
const QString InsertionSort_41312 =
    u"Zuweisungen: 28\nVertauschungen: 6\nVergleiche: 9\nSchritte: 4\nFeld: 1 1 2 3 4\n"_s;

// GoogleTest builds a new fixture object for each row, so what the rows share has to be static.
class AblaufBefehl : public ::testing::TestWithParam<Befehlsfall> {
protected:
    static void SetUpTestSuite()
    {
        // On the heap so that its life can end in TearDownTestSuite; the destructor of
        // QTemporaryDir removes the folder with its contents.
        ordner = new QTemporaryDir;
        // A failed ASSERT_TRUE returns from this lambda only, so the files after it are still
        // written. The QFile closes, and so flushes, when the lambda returns, which makes the
        // content complete on disk before a program is started.
        const auto schreiben = [](const QString& name, const QByteArray& inhalt) {
            QFile datei(ordner->filePath(name));
            ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
            datei.write(inhalt);
        };
        schreiben(u"textfehler.txt"_s,
                  "x := 0\nfür i von 1 bis High:\n    wenn Feld[i] < Feld[i - 1]\n        x := i\n");
        schreiben(u"laufzeitfehler.txt"_s, "x := 1\ny := 2\nmelde Schritt\nFeld[7] := 1\n");
        // The byte 0xFF occurs nowhere in UTF-8. Seven characters stand before it, hence the
        // expected position 1:8.
        schreiben(u"kein_utf8.txt"_s, "x := 1 \xff\n");
        // One swap turns 1 2 3 into 2 1 3, so the check of the properties has to stop at
        // "sortiert: nein" and leave out the other lines.
        schreiben(u"unsortiert.ablauf"_s, "tausche Feld[0] mit Feld[1]\n");
        // One byte above the limit; together with the next file it pins the limit to exactly 1
        // MiB, still accepted.
        schreiben(u"gross.txt"_s, QByteArray(1024 * 1024 + 1, '#'));
        // A single huge comment line, so the run succeeds with all counters at 0 and the field
        // unchanged.
        schreiben(u"genau_1_mib.txt"_s, QByteArray(1024 * 1024, '#'));
        schreiben(u"crlf.txt"_s,
                  "\xEF\xBB\xBF"
                  "Feld[0] := n\r\nmelde Schritt\r\n");
        QDir(ordner->path()).mkdir(u"ordner"_s);
    }
    static void TearDownTestSuite() { delete ordner; }

    static QTemporaryDir* ordner;
};

QTemporaryDir* AblaufBefehl::ordner = nullptr;

TEST_P(AblaufBefehl, StatusUndAusgaben)
{
    const Befehlsfall& fall = GetParam();
    QStringList argumente;
    // Copies each argument, since replace changes the string in place and the row is const.
    for (QString a : fall.argumente)
        argumente << a.replace(u"DIR"_s, ordner->path()).replace(u"BEISPIEL"_s, QStringLiteral(ORDNARIUM_BEISPIELE));
    const Ergebnis ergebnis = Programm_Ausfuehren(argumente);
    EXPECT_EQ(ergebnis.status, fall.status);
    EXPECT_EQ(ergebnis.ausgabe, fall.ausgabe);
    const QString fehler = QString(ergebnis.fehler).replace(ordner->path(), u"DIR"_s);
    // The mark is for messages that end in a reason the test leaves open, as for the missing file;
    // chopped(1) removes the mark itself before the comparison. An empty expectation takes the
    // other branch, so successful rows also require that standard error stays empty.
    if (fall.fehler.endsWith(u'…'))
        EXPECT_TRUE(fehler.startsWith(fall.fehler.chopped(1))) << fehler.toStdString();
    else
        EXPECT_EQ(fehler, fall.fehler);
}

// A new row needs its counters worked out independently of the program. In "AlleTrenner", for
// example, 3 1 2 0 -1 5 has 4 + 2 + 2 + 1 = 9 pairs in wrong order, hence 9 swaps, and 6 · 5 / 2 =
// 15 comparisons.
INSTANTIATE_TEST_SUITE_P(
    ablauf, AblaufBefehl,
    ::testing::Values(
        Befehlsfall{"InsertionSort",
                    {u"--verfahren"_s, u"InsertionSort"_s, u"--feld"_s, u"4 1 3 1 2"_s},
                    0,
                    InsertionSort_41312},
        Befehlsfall{"OptionenInAndererFolge",
                    {u"--feld"_s, u"4 1 3 1 2"_s, u"--verfahren"_s, u"InsertionSort"_s},
                    0,
                    InsertionSort_41312},
        Befehlsfall{"MergeSortMitHilf",
                    {u"--ablauf"_s, u"BEISPIEL/MergeSort.ablauf"_s, u"--feld"_s, u"4 1 3 1 2"_s},
                    0,
                    MergeSort_41312},
        Befehlsfall{
            "MergeSortEingebaut", {u"--verfahren"_s, u"MergeSort"_s, u"--feld"_s, u"4 1 3 1 2"_s}, 0, MergeSort_41312},
        Befehlsfall{"EigenschaftenNachDenFuenfZeilen",
                    {u"--verfahren"_s, u"HeapSort"_s, u"--feld"_s, u"4 1 3 1 2"_s, u"--eigenschaften"_s},
                    0,
                    u"Zuweisungen: 38\nVertauschungen: 7\nVergleiche: 9\nSchritte: 6\nFeld: 1 1 2 3 4\n"
                    u"sortiert: ja\nvollständig: ja\n"
                    u"stabil: nein (die beiden 1 aus Feld[1] und Feld[3] haben ihre Reihenfolge getauscht)\n"
                    u"an Ort und Stelle: ja\n"_s},
        Befehlsfall{"EigenschaftenNachDenEreignissen",
                    {u"--verfahren"_s, u"BubbleSort mit frühem Ende"_s, u"--feld"_s, u"2 1"_s, u"--eigenschaften"_s,
                     u"--ereignisse"_s},
                    0,
                    u"8\tVergleich Feld[1] = 1 mit Feld[0] = 2\n9\tTausch Feld[0] = 2 mit Feld[1] = 1\n"
                    u"11\tSchritt 2 von 2\n"
                    u"Zuweisungen: 9\nVertauschungen: 1\nVergleiche: 1\nSchritte: 1\nFeld: 1 2\n"
                    u"sortiert: ja\nvollständig: ja\nstabil: nicht prüfbar (keine gleichen Werte)\n"
                    u"an Ort und Stelle: ja\n"_s},
        Befehlsfall{"EigenschaftenUnsortiertNurDieErste",
                    {u"--ablauf"_s, u"DIR/unsortiert.ablauf"_s, u"--feld"_s, u"1 2 3"_s, u"--eigenschaften"_s},
                    0,
                    u"Zuweisungen: 3\nVertauschungen: 1\nVergleiche: 0\nSchritte: 0\nFeld: 2 1 3\n"
                    u"sortiert: nein (Feld[0] = 2 vor Feld[1] = 1)\n"_s},
        Befehlsfall{"LeeresFeld",
                    {u"--verfahren"_s, u"QuickSort"_s, u"--feld"_s, u""_s},
                    0,
                    u"Zuweisungen: 0\nVertauschungen: 0\nVergleiche: 0\nSchritte: 0\nFeld:\n"_s},
        Befehlsfall{"AlleTrenner",
                    {u"--verfahren"_s, u"BubbleSort"_s, u"--feld"_s, u" 3,1;2\t0\n-1\r\n+5 "_s},
                    0,
                    u"Zuweisungen: 48\nVertauschungen: 9\nVergleiche: 15\nSchritte: 6\nFeld: -1 0 1 2 3 5\n"_s},
        Befehlsfall{"Grenzwerte",
                    {u"--verfahren"_s, u"MinSort"_s, u"--feld"_s, u"2147483647 -2147483648"_s},
                    0,
                    u"Zuweisungen: 7\nVertauschungen: 1\nVergleiche: 1\nSchritte: 1\nFeld: -2147483648 2147483647\n"_s},
        Befehlsfall{"Ereignisse",
                    {u"--verfahren"_s, u"InsertionSort"_s, u"--feld"_s, u"2 1"_s, u"--ereignisse"_s},
                    0,
                    u"4\tMerke x = Feld[1] = 1\n5\tVergleich Feld[0] = 2 mit x = 1\n"
                    u"6\tVerschiebung Feld[0] = 2 nach Feld[1]\n7\tEinfügen x = 1 in Feld[0]\n8\tSchritt 2 von 2\n"
                    u"Zuweisungen: 6\nVertauschungen: 1\nVergleiche: 1\nSchritte: 1\nFeld: 1 2\n"_s},
        Befehlsfall{"ByteOrderMarkUndCrLf",
                    {u"--ablauf"_s, u"DIR/crlf.txt"_s, u"--feld"_s, u"0 0"_s, u"--ereignisse"_s},
                    0,
                    u"1\tZuweisung Feld[0] := 2\n2\tSchritt 2 von 2\n"
                    u"Zuweisungen: 1\nVertauschungen: 0\nVergleiche: 0\nSchritte: 1\nFeld: 2 0\n"_s},
        Befehlsfall{"GenauEinMebibyte",
                    {u"--ablauf"_s, u"DIR/genau_1_mib.txt"_s, u"--feld"_s, u"1"_s},
                    0,
                    u"Zuweisungen: 0\nVertauschungen: 0\nVergleiche: 0\nSchritte: 0\nFeld: 1\n"_s},
        Befehlsfall{"TextZeigen",
                    {u"--ablauf-zeigen"_s, u"MinSort"_s},
                    0,
                    u"# Sucht im unsortierten Rest das kleinste Element und tauscht es an den Anfang des Rests.\n"
                    u"für i von 0 bis High − 1:\n    m := i\n    für j von i + 1 bis High:\n"
                    u"        wenn Feld[j] < Feld[m]: m := j\n    tausche Feld[m] mit Feld[i]\n    melde Schritt\n"
                    u"    zeige endgültig i bis i\nzeige endgültig 0 bis High\n"_s},
        // Errors: nothing on standard output.
        Befehlsfall{"Textfehler",
                    {u"--ablauf"_s, u"DIR/textfehler.txt"_s, u"--feld"_s, u"1 2"_s},
                    2,
                    {},
                    u"DIR/textfehler.txt:3:31: Nach der Bedingung fehlt „:“.\n"_s},
        Befehlsfall{"Laufzeitfehler",
                    {u"--ablauf"_s, u"DIR/laufzeitfehler.txt"_s, u"--feld"_s, u"1 2 3 4 5 6 7"_s, u"--ereignisse"_s},
                    3,
                    {},
                    u"DIR/laufzeitfehler.txt:4: Feld[7] liegt außerhalb von Feld[0] bis Feld[6].\n"_s},
        Befehlsfall{"KeinUtf8",
                    {u"--ablauf"_s, u"DIR/kein_utf8.txt"_s, u"--feld"_s, u"1"_s},
                    2,
                    {},
                    u"DIR/kein_utf8.txt:1:8: Der Text ist hier kein gültiges UTF-8.\n"_s},
        Befehlsfall{"GroesserAlsEinMebibyte",
                    {u"--ablauf"_s, u"DIR/gross.txt"_s, u"--feld"_s, u"1"_s},
                    2,
                    {},
                    u"ordnarium: Die Datei „DIR/gross.txt“ ist größer als 1 MiB.\n"_s},
        Befehlsfall{"Ordner",
                    {u"--ablauf"_s, u"DIR/ordner"_s, u"--feld"_s, u"1"_s},
                    2,
                    {},
                    u"ordnarium: Die Datei „DIR/ordner“ ist keine gewöhnliche Datei.\n"_s},
        Befehlsfall{"FehlendeDatei",
                    {u"--ablauf"_s, u"DIR/fehlt.txt"_s, u"--feld"_s, u"1"_s},
                    2,
                    {},
                    u"ordnarium: Die Datei „DIR/fehlt.txt“ kann nicht gelesen werden: …"_s},
        Befehlsfall{"KeineZahl",
                    {u"--verfahren"_s, u"MinSort"_s, u"--feld"_s, u"1 2a"_s},
                    2,
                    {},
                    u"ordnarium: „--feld“: „2a“ ist keine ganze Zahl von -2147483648 bis 2147483647."_s + Hinweis},
        Befehlsfall{"UeberDemBereich",
                    {u"--verfahren"_s, u"MinSort"_s, u"--feld"_s, u"2147483648"_s},
                    2,
                    {},
                    u"ordnarium: „--feld“: „2147483648“ ist keine ganze Zahl von -2147483648 bis 2147483647."_s
                        + Hinweis},
        Befehlsfall{"Dezimalpunkt",
                    {u"--verfahren"_s, u"MinSort"_s, u"--feld"_s, u"1.5"_s},
                    2,
                    {},
                    u"ordnarium: „--feld“: „1.5“ ist keine ganze Zahl von -2147483648 bis 2147483647."_s + Hinweis},
        Befehlsfall{"ZweiVorzeichen",
                    {u"--verfahren"_s, u"MinSort"_s, u"--feld"_s, u"+-1"_s},
                    2,
                    {},
                    u"ordnarium: „--feld“: „+-1“ ist keine ganze Zahl von -2147483648 bis 2147483647."_s + Hinweis},
        Befehlsfall{"FeldFehlt", {u"--verfahren"_s, u"MinSort"_s}, 2, {}, u"ordnarium: Es fehlt „--feld“."_s + Hinweis},
        Befehlsfall{"WertFehlt",
                    {u"--feld"_s, u"1"_s, u"--verfahren"_s},
                    2,
                    {},
                    u"ordnarium: Der Option „--verfahren“ fehlt ihr Wert."_s + Hinweis},
        Befehlsfall{"Beides",
                    {u"--verfahren"_s, u"MinSort"_s, u"--ablauf"_s, u"x"_s, u"--feld"_s, u"1"_s},
                    2,
                    {},
                    u"ordnarium: „--ablauf“ und „--verfahren“ schließen einander aus."_s + Hinweis},
        Befehlsfall{"Zweimal",
                    {u"--verfahren"_s, u"MinSort"_s, u"--feld"_s, u"1"_s, u"--feld"_s, u"2"_s},
                    2,
                    {},
                    u"ordnarium: Die Option „--feld“ steht zweimal."_s + Hinweis},
        Befehlsfall{"UnbekannteOption",
                    {u"--verfahren"_s, u"MinSort"_s, u"--feld"_s, u"1"_s, u"--schnell"_s},
                    2,
                    {},
                    u"ordnarium: Unbekannte Option „--schnell“."_s + Hinweis},
        Befehlsfall{"UnbekanntesVerfahren",
                    {u"--verfahren"_s, u"StoogeSort"_s, u"--feld"_s, u"1"_s},
                    2,
                    {},
                    u"ordnarium: Unbekanntes Verfahren „StoogeSort“; es gibt MinSort, MaxSort, RippleSort, BubbleSort, "
                    u"InsertionSort, QuickSort, MergeSort, ShellSort, HeapSort, BubbleSort mit frühem Ende."_s
                        + Hinweis},
        Befehlsfall{"TextZeigenOhneNamen",
                    {u"--ablauf-zeigen"_s},
                    2,
                    {},
                    u"ordnarium: „--ablauf-zeigen“ nimmt genau einen Namen: MinSort, MaxSort, RippleSort, BubbleSort, "
                    u"InsertionSort, QuickSort, MergeSort, ShellSort, HeapSort, BubbleSort mit frühem Ende."_s
                        + Hinweis}),
    [](const auto& fall) { return std::string(fall.param.bezeichnung); });

} // namespace
