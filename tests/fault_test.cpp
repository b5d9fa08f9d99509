// Faults from outside the program's own logic: memory that runs out, a window
// closed while a run waits, an error in a handler that runs during another
// handler's wait, and memory that a long session must not lose.

#include "tests/adresspruefung.h"
#include "tests/fenstersteuerung.h"
#include "tests/kindprozess.h"
#include "window/tform1.h"

#include "platform/dialoge.h"
#include "platform/pruefstand.h"
#include "platform/speicher.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;
using plattform::Dialogantworten;

namespace {

constexpr const char* KindVariable = "ORDNARIUM_FAULT_CHILD";

using Steuerung = Fenstersteuerung;

// The tests make their own windows, some of them two.
class Fehlerfall : public PlattformTest {};

// ---------------------------------------------------------------- memory that runs out

// Runs in a child process only: there the address space is capped a little
// above what the process already uses, so that sizing a large field really
// fails in the allocator, not only in the program's own estimate.
TEST_F(Fehlerfall, KindMitBegrenztemAdressraum)
{
    if (!qEnvironmentVariableIsSet(KindVariable))
        GTEST_SKIP() << "runs as the child of SpeichermangelImAllokatorZeigtDieBoxUndLaesstDasFensterBenutzbar";

    TForm1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    Steuerung s(form);
    s.Schritte(false);

    QFile statm(u"/proc/self/statm"_s);
    ASSERT_TRUE(statm.open(QIODevice::ReadOnly));
    const std::uint64_t belegt = statm.readAll().split(' ').at(0).toULongLong() * std::uint64_t(sysconf(_SC_PAGESIZE));
    const rlim_t grenze = belegt + 256ull * 1024 * 1024;
    const rlimit begrenzt{grenze, grenze};
    ASSERT_EQ(setrlimit(RLIMIT_AS, &begrenzt), 0);

    // 400 million bytes of elements: beyond the cap, within what the
    // program's own check lets through on any ordinary machine.
    plattform::Verfuegbaren_Speicher_Vorgeben(std::uint64_t{1} << 40);
    s.Feld_Erzeugen(Testfeld::Aufsteigend, 100'000'000);
    EXPECT_EQ(Meldungstexte(), std::vector<QString>{u"Zu wenig Arbeitsspeicher."_s});
    EXPECT_TRUE(s.Aktiv(u"BitBtnZahlenErzeugen"_s));
    EXPECT_FALSE(s.Aktiv(u"BtnMinSort"_s));
    EXPECT_EQ(s.Zeilen(u"LstBoxOriginal"_s).size(), 0);

    Dialogantworten::Meldungen_Loeschen();
    s.Feld_Erzeugen(Testfeld::Absteigend, 5);
    s.Klick(u"BtnMinSort"_s);
    EXPECT_TRUE(Meldungstexte().empty());
    EXPECT_EQ(s.Zeilen(u"LstBoxSortiert"_s).size(), 5);
    EXPECT_EQ(s.Text(u"LblEdtVertauschungen"_s), u"4"_s);
}

TEST_F(Fehlerfall, SpeichermangelImAllokatorZeigtDieBoxUndLaesstDasFensterBenutzbar)
{
    if (MitAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer reserves terabytes of shadow memory and cannot run under a lowered "
                        "address-space limit";
    Im_Kindprozess(KindVariable, u"1"_s, u"Fehlerfall.KindMitBegrenztemAdressraum"_s, 60'000);
}

std::uint64_t Belegter_Adressraum()
{
    QFile statm(u"/proc/self/statm"_s);
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return statm.readAll().split(' ').at(0).toULongLong() * std::uint64_t(sysconf(_SC_PAGESIZE));
}

// Under an address-space limit that holds the field but not its list, the
// program's own check stops the list that does not fit, before the toolkit
// could fail on it where nothing catches the failure; with room for one
// list, the sorted one needs none.
TEST_F(Fehlerfall, KindUnterAdressraumgrenzeOhneVorgabe)
{
    if (!qEnvironmentVariableIsSet(KindVariable))
        GTEST_SKIP() << "runs as the child of FeldPasstListenNichtUnterDerAdressraumgrenze";

    constexpr std::uint64_t Elemente = 20'000'000;
    constexpr std::uint64_t Liste = Elemente * sizeof(std::int32_t);
    // What the check keeps back for the window, and a little for the
    // toolkit's own allocations on the way.
    constexpr std::uint64_t Reserve = std::uint64_t{64} << 20;
    constexpr std::uint64_t Spiel = std::uint64_t{16} << 20;
    const struct {
        const char* name;
        // Arrays of the field's size that fit, and half of one more.
        std::uint64_t passen;
        bool sortieren;
    } faelle[] = {
        {"Feld, nicht die originale Liste", 1, false},
        {"Feld und originale Liste, die sortierte zeigt das Feld", 2, true},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Dialogantworten::Meldungen_Loeschen();
        auto form = std::make_unique<TForm1>();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        Steuerung s(*form);
        s.Schritte(false);

        const rlimit begrenzt{Belegter_Adressraum() + Reserve + fall.passen * Liste + Liste / 2 + Spiel, RLIM_INFINITY};
        ASSERT_EQ(setrlimit(RLIMIT_AS, &begrenzt), 0);
        s.Feld_Erzeugen(Testfeld::Aufsteigend, static_cast<int>(Elemente));
        if (fall.sortieren) {
            // Only the notice that the chart is off for a field this large.
            EXPECT_EQ(Meldungstexte().size(), 1u);
            Dialogantworten::Meldungen_Loeschen();
            EXPECT_EQ(s.c<QAbstractItemView>(u"LstBoxOriginal"_s)->model()->rowCount(), static_cast<int>(Elemente));
            // The sorted list shows the field itself and needs no room.
            s.Klick(u"BtnQuickSort"_s);
            EXPECT_TRUE(Meldungstexte().empty());
            EXPECT_FALSE(s.Aktiv(u"BtnQuickSort"_s));
            EXPECT_EQ(s.c<QAbstractItemView>(u"LstBoxSortiert"_s)->model()->rowCount(), static_cast<int>(Elemente));
        } else {
            EXPECT_EQ(Meldungstexte(), std::vector<QString>{u"Zu wenig Arbeitsspeicher."_s});
            EXPECT_FALSE(s.Aktiv(u"BtnMinSort"_s));
            EXPECT_EQ(s.c<QAbstractItemView>(u"LstBoxOriginal"_s)->model()->rowCount(), 0);
        }
        // The painted window still works within the limit.
        form->repaint();

        const rlimit frei{RLIM_INFINITY, RLIM_INFINITY};
        ASSERT_EQ(setrlimit(RLIMIT_AS, &frei), 0);
        Dialogantworten::Meldungen_Loeschen();
        s.Klick(u"BitBtnReset"_s);
        s.Feld_Erzeugen(Testfeld::Absteigend, 5);
        s.Klick(u"BtnMinSort"_s);
        EXPECT_TRUE(Meldungstexte().empty());
        EXPECT_EQ(s.Zeilen(u"LstBoxSortiert"_s), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}));
    }
}

TEST_F(Fehlerfall, FeldPasstListenNichtUnterDerAdressraumgrenze)
{
    if (MitAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer reserves terabytes of shadow memory and cannot run under a lowered "
                        "address-space limit";
    Im_Kindprozess(KindVariable, u"1"_s, u"Fehlerfall.KindUnterAdressraumgrenzeOhneVorgabe"_s, 120'000);
}

// Runs in a child process only. A generation that memory refuses gives back
// its field, so one of half its size fits where the field and its list of
// the first would not have. The limit is the address space or, with the
// child variable set to "daten", the data segment, which the allocator
// meets first on a machine whose address space is free.
TEST_F(Fehlerfall, KindErzeugtNachAbgelehnterErzeugung)
{
    if (!qEnvironmentVariableIsSet(KindVariable))
        GTEST_SKIP() << "runs as the child of EineAbgelehnteErzeugungGibtIhrenSpeicherZurueck";
    const bool daten = qEnvironmentVariable(KindVariable) == u"daten"_s;

    TForm1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    Steuerung s(form);
    s.Schritte(false);

    constexpr std::uint64_t Erste = 20'000'000;
    constexpr std::uint64_t Feld = Erste * sizeof(std::int32_t);
    // Room for the check's reserve and one and a quarter fields of the first
    // size: its field fits but not its list, and a field and list of half
    // its size fit only once the first field has gone.
    constexpr std::uint64_t Reserve = std::uint64_t{64} << 20;
    const rlimit begrenzt{Statm_Bytes(daten ? 5 : 0) + Reserve + Feld + Feld / 4, RLIM_INFINITY};
    ASSERT_EQ(setrlimit(daten ? RLIMIT_DATA : RLIMIT_AS, &begrenzt), 0);

    s.Feld_Erzeugen(Testfeld::Aufsteigend, static_cast<int>(Erste));
    EXPECT_EQ(Meldungstexte(), std::vector<QString>{u"Zu wenig Arbeitsspeicher."_s});
    EXPECT_EQ(s.Zeilen(u"LstBoxOriginal"_s).size(), 0);
    Dialogantworten::Meldungen_Loeschen();
    s.Feld_Erzeugen(Testfeld::Aufsteigend, static_cast<int>(Erste / 2));
    // Only the notice that a field this large is not charted.
    const std::vector<QString> hinweis = Meldungstexte();
    ASSERT_EQ(hinweis.size(), 1u);
    EXPECT_NE(hinweis.front(), u"Zu wenig Arbeitsspeicher."_s);
    EXPECT_EQ(s.c<QAbstractItemView>(u"LstBoxOriginal"_s)->model()->rowCount(), static_cast<int>(Erste / 2));
    EXPECT_TRUE(s.Aktiv(u"BtnQuickSort"_s));
}

TEST_F(Fehlerfall, EineAbgelehnteErzeugungGibtIhrenSpeicherZurueck)
{
    if (MitAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer reserves terabytes of shadow memory and cannot run under a lowered "
                        "address-space limit";
    for (const QString& grenze : {u"adressraum"_s, u"daten"_s}) {
        SCOPED_TRACE(grenze.toStdString());
        Im_Kindprozess(KindVariable, grenze, u"Fehlerfall.KindErzeugtNachAbgelehnterErzeugung"_s);
    }
}

// Runs in a child process only. A field loaded or pasted under a limit that
// holds its values but not the copy kept as the field as generated is
// refused before the window lets go of the field it shows.
TEST_F(Fehlerfall, KindLaedtUnterAdressraumgrenze)
{
    if (!qEnvironmentVariableIsSet(KindVariable))
        GTEST_SKIP() << "runs as the child of EinAbgelehntesLadenLaesstDasFeldStehen";
    constexpr std::uint64_t Werte = 5'000'000;
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(u"feld.txt"_s);
    {
        QFile datei(pfad);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        const QByteArray sieben = QByteArray("7\n").repeated(static_cast<qsizetype>(Werte));
        datei.write(sieben);
    }
    QApplication::clipboard()->setText(QString(u"7 "_s).repeated(static_cast<qsizetype>(Werte)));

    TForm1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    Steuerung s(form);
    s.Schritte(false);
    s.Feld_Erzeugen(Testfeld::Aufsteigend, 100);
    Dialogantworten::Meldungen_Loeschen();
    const QStringList original = s.Zeilen(u"LstBoxOriginal"_s);

    // The check's reserve, the values and half of their copy.
    constexpr std::uint64_t Reserve = std::uint64_t{64} << 20;
    const rlimit begrenzt{Statm_Bytes(0) + Reserve + Werte * 4 * 3 / 2, RLIM_INFINITY};
    ASSERT_EQ(setrlimit(RLIMIT_AS, &begrenzt), 0);
    for (const QString& weg : {u"laden"_s, u"einfügen"_s}) {
        SCOPED_TRACE(weg.toStdString());
        if (weg == u"laden"_s) {
            Dialogantworten::Datei_Vormerken(pfad);
            s.c<QAction>(u"ActFeldLaden"_s)->trigger();
        } else {
            s.c<QAction>(u"ActFeldEinfuegen"_s)->trigger();
        }
        EXPECT_EQ(Meldungstexte(), std::vector<QString>{u"Zu wenig Arbeitsspeicher."_s});
        Dialogantworten::Meldungen_Loeschen();
        EXPECT_EQ(s.Zeilen(u"LstBoxOriginal"_s), original);
        EXPECT_EQ(s.Text(u"LblEdtAnzahl"_s), u"100"_s);
        EXPECT_TRUE(s.Aktiv(u"BtnMinSort"_s));
    }
    s.Klick(u"BtnMinSort"_s);
    EXPECT_TRUE(Meldungstexte().empty());
    EXPECT_EQ(s.Zeilen(u"LstBoxSortiert"_s).size(), 100);
}

TEST_F(Fehlerfall, EinAbgelehntesLadenLaesstDasFeldStehen)
{
    if (MitAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer reserves terabytes of shadow memory and cannot run under a lowered "
                        "address-space limit";
    Im_Kindprozess(KindVariable, u"1"_s, u"Fehlerfall.KindLaedtUnterAdressraumgrenze"_s);
}

// Another program owns the clipboard with a text that Qt's X clipboard
// reader cannot hold under the paster's address-space limit: the paste is
// refused with the program's message and the window stays as it was, where
// the allocation in the reader had ended the program. On X only, with two
// children: the owner, and the paster under the limit.
constexpr const char* BesitzerVariable = "ORDNARIUM_CLIPBOARD_OWNER";
constexpr qsizetype Zwischenablagewerte = 5'000'000;

TEST_F(Fehlerfall, KindBesitztDieZwischenablage)
{
    if (!qEnvironmentVariableIsSet(BesitzerVariable))
        GTEST_SKIP() << "runs as the child of EineZuGrosseZwischenablageWirdAbgelehnt";
    QString text;
    for (qsizetype i = 1; i <= Zwischenablagewerte; ++i)
        text += QString::number(i) + u'\n';
    QApplication::clipboard()->setText(text);
    std::fputs("bereit\n", stdout);
    std::fflush(stdout);
    // Serves the clipboard until the parent ends it.
    QEventLoop schleife;
    QTimer::singleShot(120'000, &schleife, &QEventLoop::quit);
    schleife.exec();
}

TEST_F(Fehlerfall, KindFuegtUnterAdressraumgrenzeEin)
{
    if (!qEnvironmentVariableIsSet(KindVariable))
        GTEST_SKIP() << "runs as the child of EineZuGrosseZwischenablageWirdAbgelehnt";
    TForm1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    Steuerung s(form);
    s.Schritte(false);
    s.Feld_Erzeugen(Testfeld::Aufsteigend, 100);
    Dialogantworten::Meldungen_Loeschen();
    const QStringList original = s.Zeilen(u"LstBoxOriginal"_s);
    // The check's reserve and 60 MB: room for the 39 MB the owner sends,
    // not for the text Qt converts them to beside them.
    constexpr std::uint64_t Reserve = std::uint64_t{64} << 20;
    const rlimit begrenzt{Statm_Bytes(0) + Reserve + (std::uint64_t{60} << 20), RLIM_INFINITY};
    ASSERT_EQ(setrlimit(RLIMIT_AS, &begrenzt), 0);
    s.c<QAction>(u"ActFeldEinfuegen"_s)->trigger();
    EXPECT_EQ(Meldungstexte(), std::vector<QString>{u"Zu wenig Arbeitsspeicher."_s});
    EXPECT_EQ(s.Zeilen(u"LstBoxOriginal"_s), original);
    EXPECT_TRUE(s.Aktiv(u"BtnMinSort"_s));
}

TEST_F(Fehlerfall, EineZuGrosseZwischenablageWirdAbgelehnt)
{
    if (MitAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer reserves terabytes of shadow memory and cannot run under a lowered "
                        "address-space limit";
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "needs an X server, as xvfb-run gives one";
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    QProcess besitzer;
    QProcessEnvironment fuerBesitzer = umgebung;
    fuerBesitzer.insert(QString::fromLatin1(BesitzerVariable), u"1"_s);
    besitzer.setProcessEnvironment(fuerBesitzer);
    besitzer.start(QCoreApplication::applicationFilePath(),
                   {u"--gtest_filter=Fehlerfall.KindBesitztDieZwischenablage"_s});
    ASSERT_TRUE(besitzer.waitForStarted());
    QElapsedTimer uhr;
    uhr.start();
    QByteArray ausgabe;
    while (!ausgabe.contains("bereit") && uhr.elapsed() < 60'000 && besitzer.state() == QProcess::Running) {
        besitzer.waitForReadyRead(1000);
        ausgabe += besitzer.readAllStandardOutput();
    }
    ASSERT_TRUE(ausgabe.contains("bereit")) << ausgabe.toStdString();

    QProcess kind;
    QProcessEnvironment fuerKind = umgebung;
    fuerKind.insert(QString::fromLatin1(KindVariable), u"1"_s);
    kind.setProcessEnvironment(fuerKind);
    kind.setProcessChannelMode(QProcess::MergedChannels);
    kind.start(QCoreApplication::applicationFilePath(),
               {u"--gtest_filter=Fehlerfall.KindFuegtUnterAdressraumgrenzeEin"_s});
    ASSERT_TRUE(kind.waitForFinished(120'000));
    const QString bericht = QString::fromLocal8Bit(kind.readAll());
    besitzer.kill();
    besitzer.waitForFinished();
    EXPECT_EQ(kind.exitStatus(), QProcess::NormalExit) << bericht.toStdString();
    EXPECT_EQ(kind.exitCode(), 0) << bericht.toStdString();
    EXPECT_TRUE(bericht.contains(u"[  PASSED  ] 1 test"_s)) << bericht.toStdString();
}

// ---------------------------------------------------------------- closing during a run

// The close ends the run in its wait and the program right after it.
TEST_F(Fehlerfall, SchliessenWaehrendEinesLaufsBeendetDasProgrammSofort)
{
    TForm1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    Steuerung s(form);
    s.Text(u"LblEdtVerzoegerung"_s, u"0"_s);
    s.Feld_Erzeugen(Testfeld::Absteigend, 8);
    // Seven steps of two seconds each, if nothing ended the waits.
    s.Text(u"LblEdtVerzoegerung"_s, u"2000"_s);

    qsizetype sortiertBeimEnde = -1;
    QObject::connect(qApp, &QGuiApplication::lastWindowClosed, &form,
                     [&] { sortiertBeimEnde = s.Zeilen(u"LstBoxSortiert"_s).size(); });
    QTimer::singleShot(0, &form, [&] { s.Klick(u"BtnMaxSort"_s); });
    QTimer::singleShot(150, &form, [&] { s.Klick(u"BitBtnSchliessen"_s); });
    // Safety net only: the program is expected to end long before.
    QTimer::singleShot(30'000, qApp, [] { QCoreApplication::exit(1); });

    // As the program entry does: the event loop runs until the window closes.
    QElapsedTimer uhr;
    uhr.start();
    const int ergebnis = QApplication::exec();
    EXPECT_EQ(ergebnis, 0);
    EXPECT_LT(uhr.elapsed(), 150 + 100);
    EXPECT_EQ(sortiertBeimEnde, 0) << "the run went on after the close";
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(s.Text(u"LblEdtVertauschungen"_s).isEmpty());
}

// ---------------------------------------------------------------- errors during a wait

struct Verschachtelt {
    const char* bezeichnung;
    QString anzahl;
    std::optional<std::uint64_t> speicher;
    QString meldung;
};

class FehlerImWarten : public Fehlerfall, public ::testing::WithParamInterface<Verschachtelt> {};

// A second window's handler fails while the first one's run waits: the error
// ends that handler alone and the run goes on to its right result.
TEST_P(FehlerImWarten, BeendetNurDenHandlerInDemEsAuftrat)
{
    TForm1 erstes;
    TForm1 zweites;
    erstes.show();
    zweites.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&zweites));
    Steuerung a(erstes);
    Steuerung b(zweites);

    a.Text(u"LblEdtVerzoegerung"_s, u"0"_s);
    a.Feld_Erzeugen(Testfeld::Absteigend, 5);
    a.Text(u"LblEdtVerzoegerung"_s, u"60"_s);
    b.Schritte(false);
    b.Modus(Testfeld::Aufsteigend);
    b.Text(u"LblEdtAnzahl"_s, GetParam().anzahl);

    bool imWarten = false;
    QTimer::singleShot(30, &erstes, [&] {
        imWarten = a.Zeilen(u"LstBoxSortiert"_s).isEmpty();
        plattform::Verfuegbaren_Speicher_Vorgeben(GetParam().speicher);
        b.Klick(u"BitBtnZahlenErzeugen"_s);
        plattform::Verfuegbaren_Speicher_Vorgeben(std::nullopt);
    });
    a.Klick(u"BtnInsertionSort"_s);

    EXPECT_TRUE(imWarten);
    EXPECT_EQ(Meldungstexte(), std::vector<QString>{GetParam().meldung});
    EXPECT_TRUE(b.Aktiv(u"BitBtnZahlenErzeugen"_s));
    EXPECT_EQ(b.Zeilen(u"LstBoxOriginal"_s).size(), 0);
    // InsertionSort on 5 .. 1.
    EXPECT_EQ(a.Zeilen(u"LstBoxSortiert"_s).size(), 5);
    EXPECT_EQ(a.Text(u"LblEdtZuweisungen"_s), u"36"_s);
    EXPECT_EQ(a.Text(u"LblEdtVertauschungen"_s), u"10"_s);
    EXPECT_EQ(a.Zeilen(u"RchEdtZwischenschritte"_s).size(), 5);
    EXPECT_FALSE(a.Aktiv(u"BtnMinSort"_s));
}

INSTANTIATE_TEST_SUITE_P(
    ZweitesFenster, FehlerImWarten,
    ::testing::Values(Verschachtelt{"Konvertierungsfehler", u"zwei"_s, std::nullopt,
                                    u"'zwei' ist kein gültiger Integerwert."_s},
                      Verschachtelt{"Speichermangel", u"1000000"_s, 1000, u"Zu wenig Arbeitsspeicher."_s},
                      Verschachtelt{"Bereichsfehler", u"536870912"_s, std::nullopt, u"Fehler bei Bereichsprüfung."_s}),
    [](const auto& fall) { return std::string(fall.param.bezeichnung); });

// ---------------------------------------------------------------- memory over many cycles

std::uint64_t Residenter_Speicher()
{
    QFile statm(u"/proc/self/statm"_s);
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return statm.readAll().split(' ').at(1).toULongLong() * std::uint64_t(sysconf(_SC_PAGESIZE));
}

TEST_F(Fehlerfall, HundertTestzyklenLassenDenSpeicherFlach)
{
    TForm1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    Steuerung s(form);
    s.Text(u"LblEdtVerzoegerung"_s, u"0"_s);

    // A large field without steps and a charted one with every step listed,
    // so that a lost field, list or listing would add up quickly.
    auto zyklus = [&s] {
        s.Schritte(false);
        s.Feld_Erzeugen(Testfeld::Absteigend, 20'000);
        s.Klick(u"BtnQuickSort"_s);
        s.Klick(u"BitBtnReset"_s);
        s.Schritte(true);
        s.Feld_Erzeugen(Testfeld::Zufaellig, 60);
        s.Klick(u"BtnBubbleSort"_s);
        s.Klick(u"BitBtnReset"_s);
        Dialogantworten::Meldungen_Loeschen();
    };
    for (int i = 0; i < 10; ++i)
        zyklus();
    const std::uint64_t vorher = Residenter_Speicher();
    for (int i = 0; i < 100; ++i)
        zyklus();
    const std::uint64_t nachher = Residenter_Speicher();
    EXPECT_EQ(s.Zeilen(u"LstBoxOriginal"_s).size(), 0);
    EXPECT_EQ(s.Zeilen(u"RchEdtZwischenschritte"_s).size(), 0);

    if (MitAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer holds freed memory in quarantine, so the resident size says nothing "
                        "here; LeakSanitizer checks the cycles at exit instead";
    ASSERT_GT(vorher, 0u);
    // One lost field of 20,000 elements per cycle alone would add 8 MB.
    EXPECT_LT(nachher, vorher + vorher / 20) << "resident " << vorher << " bytes before, " << nachher << " after";
}

} // namespace
