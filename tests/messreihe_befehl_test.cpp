// `ordnarium --messreihe` as a user runs it: the real program in a process of
// its own, without a display.

#include "series/messreihe.h"
#include "tests/textausgabe.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

struct Ergebnis {
    int status = -1;
    QString ausgabe;
    QString fehler;
};

QProcess* Prozess(const QStringList& argumente, QObject* eltern)
{
    auto* prozess = new QProcess(eltern);
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    // Whatever the test runs under: the series must not need it.
    umgebung.remove(u"DISPLAY"_s);
    umgebung.remove(u"WAYLAND_DISPLAY"_s);
    umgebung.remove(u"QT_QPA_PLATFORM"_s);
    prozess->setProcessEnvironment(umgebung);
    prozess->start(QStringLiteral(ORDNARIUM_PROGRAMM), QStringList{u"--messreihe"_s} + argumente);
    return prozess;
}

Ergebnis Ausfuehren(const QStringList& argumente)
{
    QObject eltern;
    QProcess* prozess = Prozess(argumente, &eltern);
    EXPECT_TRUE(prozess->waitForFinished(60'000));
    return {prozess->exitStatus() == QProcess::NormalExit ? prozess->exitCode() : -1,
            QString::fromUtf8(prozess->readAllStandardOutput()), QString::fromUtf8(prozess->readAllStandardError())};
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
        EXPECT_EQ(zellen.size(), 7) << linie.toStdString();
        if (zellen.size() != 7)
            continue;
        bool ok = true;
        // A time is a number with a decimal comma, or the mark of a size not run.
        if (zellen[6] != u"übersprungen"_s) {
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
                           u"Vergleiche"_s, u"Zeit in ms"_s}));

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
                  std::size(messreihe::AlleAlgorithmen) * std::size(messreihe::AlleFeldarten) * 3);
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

} // namespace
