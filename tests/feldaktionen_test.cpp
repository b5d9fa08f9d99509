/*
 * Drives the window's field actions (load, save, paste, drop and the shapes menu) and checks what
 * the window shows afterwards. The tests mostly take snapshots with Stand() and Testfeld_Stand(),
 * trigger an action and compare: refused input must leave the earlier snapshot, accepted input the
 * one that typing the same values gives. A file choice is queued in Dialogantworten before the
 * action that asks for it, and the collected messages are cleared between cases, since they would
 * otherwise count towards the next one. The last test switches these prepared answers off and
 * answers the real dialogs through Dialogbeantworter.
 */
#include "tests/fenstersteuerung.h"

#include "platform/dialoge.h"
#include "platform/pruefstand.h"
#include "testfield/testfeld.h"

#include "tests/dialogbeantworter.h"
#include "tests/textausgabe.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace Qt::StringLiterals;
using plattform::Dialogantworten;

namespace {

// Everything a generation decides and shows, apart from the controls of
// "Testfeld" themselves.
struct Zustand {
    QStringList original;
    QStringList sortiert;
    QStringList schritte;
    // Sorted object names of the enabled push buttons, followed by a marker if the scaling check
    // box is disabled.
    QStringList aktiv;
    bool skaliert = false;
    QString grafiktitel;
    // The accessible description of the chart, so that its content is compared as text and not by
    // pixels.
    QString beschreibung;
    QString zuweisungen;
    QString auswahl;

    // Covers each member, so a new one is compared without further work here, but Stand() has to
    // fill it.
    bool operator==(const Zustand&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it stays in the namespace of Zustand. The
// lists are cut at 200 characters and of the steps only the number is printed: two states that
// differ beyond that compare unequal though they print alike.
void PrintTo(const Zustand& z, std::ostream* aus)
{
    *aus << "original " << z.original.join(u' ').left(200).toStdString() << "; sorted "
         << z.sortiert.join(u' ').left(200).toStdString() << "; " << z.schritte.size() << " steps; enabled "
         << z.aktiv.join(u' ').toStdString() << "; scaled " << z.skaliert << "; chart " << z.grafiktitel.toStdString()
         << " / " << z.beschreibung.toStdString() << "; assignments " << z.zuweisungen.toStdString() << "; selection "
         << z.auswahl.toStdString();
}

// What "Testfeld" shows.
struct Eingaben {
    // Index of the checked radio button, 0 to 3, or -1 if none is checked.
    int modus;
    // This and the limits are kept as text, because the fields may hold something that is no
    // number.
    QString anzahl;
    QString minimum;
    QString maximum;

    bool operator==(const Eingaben&) const = default;
};

// Fixture whose helpers trigger the actions as QAction objects and read the result back from the
// widgets by object name.
class Feldaktionen : public FensterTest {
protected:
    void SetUp() override
    {
        FensterTest::SetUp();
        // Unpaced, so that the sorts before and after take no time.
        Schritte(false);
    }

    // Writes the bytes unchanged and returns the path. Calls with the same name overwrite the same
    // file. The file is closed when datei goes out of scope, so the caller can load it at once.
    // The check is an EXPECT because an ASSERT cannot be used in a function that returns a value.
    QString Datei(const std::string& inhalt, const QString& name = u"feld.txt"_s)
    {
        const QString pfad = ordner.filePath(name);
        QFile datei(pfad);
        EXPECT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
        datei.write(inhalt.data(), static_cast<qint64>(inhalt.size()));
        return pfad;
    }

    void Ausloesen(const QString& aktion) { c<QAction>(aktion)->trigger(); }

    // The path is queued first, because the file is asked for while the action is being triggered.
    void Laden(const QString& pfad)
    {
        Dialogantworten::Datei_Vormerken(pfad);
        Ausloesen(u"ActFeldLaden"_s);
    }

    void Einfuegen(const QString& text)
    {
        QGuiApplication::clipboard()->setText(text);
        Ausloesen(u"ActFeldEinfuegen"_s);
    }

    // Reads everything from the widgets and changes nothing, so it can be called before and after
    // an action.
    Zustand Stand() const
    {
        Zustand z;
        z.original = Zeilen(u"LstBoxOriginal"_s);
        z.sortiert = Zeilen(u"LstBoxSortiert"_s);
        z.schritte = Zeilen(u"RchEdtZwischenschritte"_s);
        for (QPushButton* knopf : form->findChildren<QPushButton*>())
            if (knopf->isEnabled())
                z.aktiv << knopf->objectName();
        // Sorted so that the comparison does not depend on the order of the child widgets. The
        // marker below comes after the sort and is therefore always last.
        z.aktiv.sort();
        z.skaliert = c<QCheckBox>(u"ChkBoxSkalierung"_s)->isChecked();
        if (!c<QCheckBox>(u"ChkBoxSkalierung"_s)->isEnabled())
            z.aktiv << u"(Skalierung gesperrt)"_s;
        z.grafiktitel = c<QLabel>(u"LblGrafischeDarstellung"_s)->text();
        z.beschreibung =
            QAccessible::queryAccessibleInterface(c<QWidget>(u"ImgGrafik"_s))->text(QAccessible::Description);
        z.zuweisungen = Text(u"LblEdtZuweisungen"_s);
        z.auswahl = c<QLabel>(u"LblAuswahlAusgabe"_s)->text();
        return z;
    }

    Eingaben Testfeld_Stand() const
    {
        int modus = -1;
        for (int i = 0; i < 4; ++i)
            if (c<QRadioButton>(u"RadGrpTestfeld%1"_s.arg(i))->isChecked())
                modus = i;
        return {modus, Text(u"LblEdtAnzahl"_s), Text(u"LblEdtMinimum"_s), Text(u"LblEdtMaximum"_s)};
    }

    // Some state to leave: a field generated and sorted.
    void Sortiertes_Feld()
    {
        // Leaves 1 to 6 in both lists; the test of the shapes relies on these values. The messages
        // are cleared so that later ones come from the action under test alone.
        Feld_Erzeugen(Testfeld::Aufsteigend, 6);
        Klick(u"BtnMinSort"_s);
        Dialogantworten::Meldungen_Loeschen();
    }

    // The first shape with "Anzahl" set for it alone.
    void Vorlage_Mit_Anzahl(const QString& anzahl)
    {
        // The old text goes back once the action has returned, so that a comparison of
        // Testfeld_Stand() before and after does not trip over the number set here.
        const QString vorher = Text(u"LblEdtAnzahl"_s);
        Text(u"LblEdtAnzahl"_s, anzahl);
        c<QMenu>(u"MnuVorlage"_s)->actions().constFirst()->trigger();
        Text(u"LblEdtAnzahl"_s, vorher);
    }

    // Each test has its own fixture object and so its own directory, which is removed with it.
    QTemporaryDir ordner;
};

// Empty parts are skipped because a list may end in a blank, as the one with 101 values does.
QStringList Woerter(const std::string& werte)
{
    return QString::fromStdString(werte).split(u' ', Qt::SkipEmptyParts);
}

// A loaded and a pasted field leave the window exactly as typing the same
// values under "Eigene Eingabe" does, from whatever state it was in, while
// "Testfeld" keeps what it shows and "Anzahl" shows the count.
TEST_F(Feldaktionen, LadenUndEinfuegenWieEigeneEingabe)
{
    // One row: the values, and the two settings that apply both to the typed reference and to each
    // other way in.
    struct Fall {
        const char* name;
        std::string werte;
        bool schritte;
        bool skalierung;
    };
    // The multiples of three from 3 to 303, one blank after each.
    std::string hunderteins;
    for (int i = 1; i <= 101; ++i)
        hunderteins += std::to_string(i * 3) + ' ';
    const std::vector<Fall> faelle = {
        {"klein", "3 1 2", false, false},
        {"mit Zwischenschritten", "5 4 3 9", true, false},
        {"über der Grafik ohne Skalierung", "500 3 17", false, false},
        {"über der Grafik mit Skalierung", "500 3 17", false, true},
        {"negativ", "-5 -7 -1", false, false},
        {"mehr als die Grafik fasst", hunderteins, true, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Brings the window to a plain start for the reference. The messages go before the values
        // are typed, so that what typing itself reports is kept for the comparison.
        const auto vorbereiten = [&] {
            Klick(u"BitBtnReset"_s);
            Dialogantworten::Meldungen_Loeschen();
            Schritte(fall.schritte);
            Skalierung(fall.skalierung);
        };
        vorbereiten();
        Eigenes_Feld(Woerter(fall.werte));
        // The reference comes from typing and is not written out, so the test need not repeat when
        // the chart scales, is left out or reports something.
        const Zustand erwartet = Stand();
        const std::vector<QString> erwarteteMeldungen = Meldungstexte();
        // Stops here if typing did not give the values: otherwise two equally wrong windows would
        // count as a match.
        ASSERT_EQ(erwartet.original, Woerter(fall.werte));

        // A comment line and one value per line, while the clipboard gets the same values
        // separated by blanks; both forms must give the same field.
        std::string datei = "# Beispiel\n";
        for (const QString& wort : Woerter(fall.werte))
            datei += wort.toStdString() + "\n";
        const QString pfad = Datei(datei);
        // The entries hold references to pfad and fall, which is enough because they run within
        // the same pass of the loop.
        const std::vector<std::pair<const char*, std::function<void()>>> wege = {
            {"geladen", [&] { Laden(pfad); }},
            {"eingefügt", [&] { Einfuegen(QString::fromStdString(fall.werte)); }},
            {"abgelegt",
             [&] {
                 // Both events only point to this data, so it has to outlive them.
                 QMimeData daten;
                 daten.setUrls({QUrl::fromLocalFile(pfad)});
                 // Sent directly to the window, without a real drag. Qt delivers a drop only where
                 // the enter event was accepted, so that is checked here too.
                 QDragEnterEvent eintritt(QPoint(10, 10), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
                 QCoreApplication::sendEvent(form.get(), &eintritt);
                 EXPECT_TRUE(eintritt.isAccepted());
                 QDropEvent ablage(QPointF(10, 10), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
                 QCoreApplication::sendEvent(form.get(), &ablage);
             }},
        };
        for (const auto& [weg, tun] : wege) {
            SCOPED_TRACE(weg);
            // Makes a well used window: one sorted field, a reset, then four random values from 5
            // to 77, sorted as well. Whatever the action forgets to replace, in the lists,
            // counters or buttons, then shows as a difference from the reference.
            Klick(u"BitBtnReset"_s);
            Sortiertes_Feld();
            Klick(u"BitBtnReset"_s);
            Feld_Erzeugen(Testfeld::Zufaellig, 4, u"5"_s, u"77"_s);
            Klick(u"BtnQuickSort"_s);
            // Set only now, after the sorts, so that the settings match those of the reference
            // when the values come in.
            Schritte(fall.schritte);
            Skalierung(fall.skalierung);
            Dialogantworten::Meldungen_Loeschen();
            tun();
            EXPECT_EQ(Stand(), erwartet);
            EXPECT_EQ(Meldungstexte(), erwarteteMeldungen);
            // The mode and the limits stay from the random field, only the count follows the new
            // one: "3 1 2" gives 0, 3, 5 and 77, though 4 was entered before.
            EXPECT_EQ(Testfeld_Stand(), (Eingaben{0, QString::number(erwartet.original.size()), u"5"_s, u"77"_s}));
            // A later "Zahlen erzeugen" works as before.
            Klick(u"BitBtnReset"_s);
            Klick(u"BitBtnZahlenErzeugen"_s);
            // The count taken over from the loaded field now steers the generation: after "3 1 2"
            // it makes three numbers.
            EXPECT_EQ(Zeilen(u"LstBoxOriginal"_s).size(), erwartet.original.size());
        }
    }
}

// Bad input gets its box, and the window stays as it was.
TEST_F(Feldaktionen, FehlerLassenDasFensterWieEsWar)
{
    // 5000 values take 20,000 bytes at four bytes each, well above the 1000 bytes set as available
    // in the case that uses them.
    std::string viele;
    for (int i = 0; i < 5000; ++i)
        viele += "7\n";
    struct Fall {
        const char* name;
        // Each case writes its file when it runs and not when the table is built; they share one
        // file name and would overwrite each other.
        std::function<void()> tun;
        QString meldung;
    };
    const QString fehlt = ordner.filePath(u"fehlt.txt"_s);
    // The wrong word in the first case follows six good lines, so values already read must not
    // reach the window either. In the clipboard case the comma separates as the semicolon does:
    // "6,5x" is read as 6 and 5x, and the message names only 5x.
    const std::vector<Fall> faelle = {
        {"falsches Wort", [&] { Laden(Datei("1\n2\n3\n4\n5\n6\n12a\n")); }, u"Zeile 7: „12a“ ist keine ganze Zahl."_s},
        {"leere Datei", [&] { Laden(Datei("")); }, u"Die Datei enthält keine Zahl."_s},
        {"nur Kommentar", [&] { Laden(Datei("# nichts\n\n")); }, u"Die Datei enthält keine Zahl."_s},
        {"Ordner", [&] { Laden(ordner.path()); },
         u"Die Datei „"_s + ordner.path() + u"“ kann nicht gelesen werden: Is a directory."_s},
        {"fehlende Datei", [&] { Laden(fehlt); },
         u"Die Datei „"_s + fehlt + u"“ kann nicht gelesen werden: No such file or directory."_s},
        {"zu wenig Speicher",
         [&] {
             const QString pfad = Datei(viele);
             // Set after the file is written and lifted directly after the load, so that the limit
             // applies to this one action and not to the cases that follow.
             plattform::Verfuegbaren_Speicher_Vorgeben(1000);
             Laden(pfad);
             plattform::Verfuegbaren_Speicher_Vorgeben(std::nullopt);
         },
         u"Zu wenig Arbeitsspeicher."_s},
        {"Zwischenablage mit falschem Wort", [&] { Einfuegen(u"4; 5; 6,5x"_s); },
         u"Zeile 1: „5x“ ist keine ganze Zahl."_s},
        {"leere Zwischenablage", [&] { Einfuegen(QString()); }, u"Die Zwischenablage enthält keine Zahl."_s},
        {"Datei mit Kopfzeile, gekürzt", [&] { Laden(Datei("# Ordnarium-Feld, 3 Elemente\n1\n2\n")); },
         u"Die Kopfzeile nennt 3 Elemente, die Datei enthält aber 2."_s},
        {"Vorlage, die kein Feld fasst", [&] { Vorlage_Mit_Anzahl(u"536870912"_s); }, u"Fehler bei Bereichsprüfung."_s},
        {"Vorlage ohne Speicher",
         [&] {
             // A million elements need about 4 MB against the 1000 bytes set here.
             plattform::Verfuegbaren_Speicher_Vorgeben(1000);
             Vorlage_Mit_Anzahl(u"1000000"_s);
             plattform::Verfuegbaren_Speicher_Vorgeben(std::nullopt);
         },
         u"Zu wenig Arbeitsspeicher."_s},
        {"Vorlage mit Anzahl, die keine Zahl ist", [&] { Vorlage_Mit_Anzahl(u"12a"_s); },
         u"'12a' ist kein gültiger Integerwert."_s},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Klick(u"BitBtnReset"_s);
        // There has to be a sorted field on show, or a window cleared by mistake would look the
        // same as one left alone.
        Sortiertes_Feld();
        const Zustand vorher = Stand();
        const Eingaben eingaben = Testfeld_Stand();
        fall.tun();
        // Exactly one message: a second box for the same error would fail here as well.
        EXPECT_EQ(Meldungstexte(), std::vector<QString>{fall.meldung});
        EXPECT_EQ(Stand(), vorher);
        EXPECT_EQ(Testfeld_Stand(), eingaben);
        Dialogantworten::Meldungen_Loeschen();
    }
    // A cancelled file dialog does nothing at all.
    const Zustand vorher = Stand();
    // The count must rise by one, which shows that the dialog was really asked for and that the
    // window is unchanged because of the cancel, not because the action did nothing.
    const std::size_t gestellt = Dialogantworten::Gestellte_Dateiwahlen();
    // No path stands for a cancelled dialog.
    Dialogantworten::Datei_Vormerken(std::nullopt);
    Ausloesen(u"ActFeldLaden"_s);
    EXPECT_EQ(Dialogantworten::Gestellte_Dateiwahlen(), gestellt + 1);
    EXPECT_EQ(Stand(), vorher);
    EXPECT_TRUE(Meldungstexte().empty());
}

// Saving writes the field as generated, after a sort too, and leaves the
// window as it was; without a field there is nothing to save.
TEST_F(Feldaktionen, SpeichernSchreibtDieOriginaleListe)
{
    EXPECT_FALSE(c<QAction>(u"ActFeldSpeichern"_s)->isEnabled());
    // The range reaches below zero, so that signs have to survive writing and reading too.
    Feld_Erzeugen(Testfeld::Zufaellig, 50, u"-20"_s, u"3000"_s);
    EXPECT_TRUE(c<QAction>(u"ActFeldSpeichern"_s)->isEnabled());
    // After the sort the two lists differ, so writing the sorted one would be noticed below.
    Klick(u"BtnQuickSort"_s);
    const Zustand vorher = Stand();
    const QString pfad = ordner.filePath(u"stunde.txt"_s);
    Dialogantworten::Datei_Vormerken(pfad);
    Ausloesen(u"ActFeldSpeichern"_s);
    EXPECT_TRUE(Meldungstexte().empty());
    EXPECT_EQ(Stand(), vorher);
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    // Skipping empty parts drops the one after the last line break.
    const QStringList zeilen = QString::fromUtf8(datei.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // value() gives an empty string for an empty file, where an index would run past the end.
    EXPECT_EQ(zeilen.value(0), u"# Ordnarium-Feld, 50 Elemente"_s);
    EXPECT_EQ(zeilen.mid(1), vorher.original);

    // And loads back into the same list.
    Laden(pfad);
    EXPECT_EQ(Zeilen(u"LstBoxOriginal"_s), vorher.original);

    // The directory in this path does not exist, so the file cannot be created.
    const QString unmoeglich = ordner.filePath(u"fehlt/stunde.txt"_s);
    Dialogantworten::Datei_Vormerken(unmoeglich);
    Ausloesen(u"ActFeldSpeichern"_s);
    EXPECT_EQ(Meldungstexte(),
              std::vector<QString>{u"Die Datei „"_s + unmoeglich
                                   + u"“ kann nicht gespeichert werden: No such file or directory."_s});

    Klick(u"BitBtnReset"_s);
    EXPECT_FALSE(c<QAction>(u"ActFeldSpeichern"_s)->isEnabled());
}

// The shapes with the current "Anzahl" and "Minimum", through the checks of
// "Zahlen erzeugen", and as typing the same values would leave the window.
TEST_F(Feldaktionen, VorlagenNachIhrerDefinition)
{
    struct Fall {
        testfeld::Form form;
        Testfeld modus;
        QString anzahl;
        // Empty leaves the field as the chosen mode has it.
        QString minimum;
        QStringList erwartet; // empty: checked by the condition below
        std::vector<QString> meldungen;
    };
    const auto zahlen = [](std::initializer_list<int> werte) {
        QStringList liste;
        for (const int w : werte)
            liste << QString::number(w);
        return liste;
    };
    // The saw tooth counts from 1 to 10 and starts again, so 12 elements end in 1, 2. The organ
    // pipe climbs to the middle and comes back: 10 elements give 1 to 5 and 5 to 1. The equal
    // values take "Minimum" in the random mode, 7 in the first such case, and are 1 in the
    // ascending one. With 500 the field is still made, and the message only reports that scaling
    // was switched on.
    const std::vector<Fall> faelle = {
        {testfeld::Form::Orgelpfeife, Testfeld::Zufaellig, u"10"_s, u"0"_s, zahlen({1, 2, 3, 4, 5, 5, 4, 3, 2, 1}), {}},
        {testfeld::Form::Orgelpfeife, Testfeld::Absteigend, u"1"_s, {}, zahlen({1}), {}},
        {testfeld::Form::Saegezahn,
         Testfeld::Aufsteigend,
         u"12"_s,
         {},
         zahlen({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2}),
         {}},
        {testfeld::Form::AlleGleich, Testfeld::Zufaellig, u"4"_s, u"7"_s, zahlen({7, 7, 7, 7}), {}},
        {testfeld::Form::AlleGleich, Testfeld::Aufsteigend, u"3"_s, {}, zahlen({1, 1, 1}), {}},
        {testfeld::Form::AlleGleich,
         Testfeld::Zufaellig,
         u"2"_s,
         u"500"_s,
         zahlen({500, 500}),
         {testfeld::Meldung_SkalierungAktiviert(testfeld::Modus::EigeneEingabe)}},
        {testfeld::Form::AlleGleich,
         Testfeld::EigeneEingabe,
         u"2"_s,
         {},
         {},
         {u"'variabel' ist kein gültiger Integerwert."_s}},
        {testfeld::Form::Saegezahn, Testfeld::Zufaellig, u"0"_s, u"0"_s, {}, {testfeld::Meldung_AnzahlZuKlein()}},
        {testfeld::Form::FastSortiert, Testfeld::Zufaellig, u"20"_s, u"0"_s, {}, {}},
        {testfeld::Form::WenigeWerte, Testfeld::Zufaellig, u"30"_s, u"0"_s, {}, {}},
    };
    for (const Fall& fall : faelle) {
        const QString name = QString::fromUtf8(testfeld::Zu(fall.form).Name);
        SCOPED_TRACE(name.toStdString() + ", Anzahl " + fall.anzahl.toStdString());
        Klick(u"BitBtnReset"_s);
        Sortiertes_Feld();
        // An earlier case may have switched scaling on; it has to be off for the notice in the
        // case with 500 to appear again.
        Skalierung(false);
        Modus(fall.modus);
        Text(u"LblEdtAnzahl"_s, fall.anzahl);
        if (!fall.minimum.isEmpty())
            Text(u"LblEdtMinimum"_s, fall.minimum);
        const Eingaben eingaben = Testfeld_Stand();
        // Through the menu, as the user reaches it.
        QAction* eintrag = nullptr;
        // Looked up by the name that the definition of the shape gives, which also checks that the
        // menu shows that name.
        for (QAction* a : c<QMenu>(u"MnuVorlage"_s)->actions())
            if (a->text() == name)
                eintrag = a;
        ASSERT_TRUE(eintrag);
        eintrag->trigger();
        EXPECT_EQ(Meldungstexte(), fall.meldungen);
        const QStringList liste = Zeilen(u"LstBoxOriginal"_s);
        if (!fall.erwartet.isEmpty()) {
            EXPECT_EQ(liste, fall.erwartet);
        }
        // The ending tells a refusal from a notice: after the messages about scaling or a count
        // that is too small there is a new field all the same, and the checks further down apply.
        if (fall.meldungen.size() == 1 && fall.meldungen[0].endsWith(u"Integerwert."_s)) {
            // Refused before the window let go of the field it showed.
            EXPECT_EQ(liste, zahlen({1, 2, 3, 4, 5, 6}));
            EXPECT_EQ(Zeilen(u"LstBoxSortiert"_s), zahlen({1, 2, 3, 4, 5, 6}));
            Dialogantworten::Meldungen_Loeschen();
            continue;
        }
        // "Anzahl" as corrected, if it was; the rest of "Testfeld" as it was.
        const QString anzahl = fall.anzahl == u"0"_s ? u"100"_s : fall.anzahl;
        EXPECT_EQ(Testfeld_Stand(), (Eingaben{eingaben.modus, anzahl, eingaben.minimum, eingaben.maximum}));
        EXPECT_EQ(liste.size(), anzahl.toInt());
        if (fall.form == testfeld::Form::FastSortiert) {
            // Counts the places whose value is not the one a sorted 1 to n would have there. Four
            // of the 20 are out of place, as two swaps of separate pairs leave them.
            int verschoben = 0;
            for (int i = 0; i < liste.size(); ++i)
                verschoben += liste[i].toInt() != i + 1;
            EXPECT_EQ(verschoben, 4);
        }
        if (fall.form == testfeld::Form::WenigeWerte) {
            // The 30 elements may repeat, but stay within 1 to 5.
            for (const QString& w : liste)
                EXPECT_TRUE(w.toInt() >= 1 && w.toInt() <= 5) << w.toStdString();
        }

        // Typing the same values leaves the window the same way.
        const Zustand vorlage = Stand();
        Klick(u"BitBtnReset"_s);
        Dialogantworten::Meldungen_Loeschen();
        // Off again, as it was before the shape, so that typing has to switch it on by itself
        // where the values call for it.
        Skalierung(false);
        Eigenes_Feld(liste);
        EXPECT_EQ(Stand(), vorlage);
        Dialogantworten::Meldungen_Loeschen();
    }
}

// During a run nothing of it is offered; Ctrl+Shift+V in a number field is
// left to its key filter, elsewhere it pastes.
TEST_F(Feldaktionen, TastenUndLaeufe)
{
    const QStringList aktionen = {u"ActFeldLaden"_s, u"ActFeldSpeichern"_s, u"ActFeldEinfuegen"_s, u"ActVorlage"_s};
    Feld_Erzeugen(Testfeld::Aufsteigend, 5);
    Schritte(true);
    // The steps wait 100 ms each, so the timer below, due after 50 ms, fires while the run is
    // waiting.
    Text(u"LblEdtVerzoegerung"_s, u"100"_s);
    bool gesehen = false;
    // Armed before the click, since Klick() returns only when the run is over. gesehen shows that
    // the checks in here were really made.
    QTimer::singleShot(50, form.get(), [&] {
        for (const QString& name : aktionen)
            EXPECT_FALSE(c<QAction>(name)->isEnabled()) << name.toStdString();
        // Triggered anyway, by a key that raced the update, it does nothing.
        QGuiApplication::clipboard()->setText(u"9 9 9"_s);
        c<QAction>(u"ActFeldEinfuegen"_s)->trigger();
        c<QAction>(u"ActVorlage"_s)->menu()->actions().constFirst()->trigger();
        gesehen = true;
    });
    Klick(u"BtnMaxSort"_s);
    EXPECT_TRUE(gesehen);
    // Neither the 9 9 9 from the clipboard nor a shape has replaced the field.
    EXPECT_EQ(Zeilen(u"LstBoxOriginal"_s), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}));
    for (const QString& name : aktionen)
        EXPECT_TRUE(c<QAction>(name)->isEnabled()) << name.toStdString();
    Schritte(false);

    form->activateWindow();
    // Key shortcuts are matched against the active window, so the keys below would do nothing
    // before this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QGuiApplication::clipboard()->setText(u"8, 6, 4"_s);
    for (const QString& edit : {u"LblEdtAnzahl"_s, u"LblEdtMinimum"_s, u"LblEdtMaximum"_s, u"LblEdtVerzoegerung"_s}) {
        SCOPED_TRACE(edit.toStdString());
        auto* feld = c<QLineEdit>(edit);
        const QString vorher = feld->text();
        feld->setFocus();
        QTest::keyClick(feld, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(feld->text(), vorher);
        // The clipboard holds three values, so a paste that slipped through would leave 3 here and
        // not 5.
        EXPECT_EQ(Zeilen(u"LstBoxOriginal"_s).size(), 5);
    }
    // A radio button takes no text, so the same keys reach the action from here.
    auto* radio = c<QRadioButton>(u"RadGrpTestfeld0"_s);
    radio->setFocus();
    QTest::keyClick(radio, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Zeilen(u"LstBoxOriginal"_s), (QStringList{u"8"_s, u"6"_s, u"4"_s}));

    QTest::keyClick(radio, Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(radio, Qt::Key_O, Qt::ControlModifier);
    // The total for the whole test: nothing before asks for a file, so one is from saving and one
    // from loading. Saving is possible because the paste has left a field.
    EXPECT_EQ(Dialogantworten::Gestellte_Dateiwahlen(), 2u);
}

// Offered where "Testfeld" and the original list are right-clicked.
TEST_F(Feldaktionen, InDenKontextmenues)
{
    // The help closes every context menu of the window.
    const QStringList Im_Menue{u"Feld laden…"_s, u"Feld speichern…"_s, u"Feld einfügen"_s, u"Vorlage"_s, u"Hilfe"_s};
    for (const QString& ort : {u"RadGrpTestfeld"_s, u"RadGrpTestfeld2"_s, u"LstBoxOriginal"_s}) {
        SCOPED_TRACE(ort.toStdString());
        QStringList texte;
        // With the policy checked below, Qt builds the menu from exactly these actions in this
        // order. The ampersands mark the access keys and are not part of the visible text.
        for (const QAction* aktion : c<QWidget>(ort)->actions())
            texte << aktion->text().remove(u'&');
        EXPECT_EQ(texte, Im_Menue);
        EXPECT_EQ(c<QWidget>(ort)->contextMenuPolicy(), Qt::ActionsContextMenu);
    }
    // A right-click on the list's rows and on a radio item opens that menu.
    for (QWidget* ziel : {c<QAbstractScrollArea>(u"LstBoxOriginal"_s)->viewport(),
                          static_cast<QWidget*>(c<QRadioButton>(u"RadGrpTestfeld1"_s))}) {
        SCOPED_TRACE(ziel->objectName().toStdString());
        QStringList gezeigt;
        // The menu runs its own event loop inside sendEvent(), so the timer must be set first.
        // Closing the menu lets sendEvent() return; if no menu is open, gezeigt stays empty and
        // the comparison fails.
        QTimer::singleShot(100, form.get(), [&gezeigt] {
            if (auto* menue = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                for (const QAction* aktion : menue->actions())
                    gezeigt << aktion->text().remove(u'&');
                menue->close();
            }
        });
        QContextMenuEvent klick(QContextMenuEvent::Mouse, QPoint(5, 5), ziel->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(ziel, &klick);
        EXPECT_EQ(gezeigt, Im_Menue);
    }
    QStringList formen;
    for (const QAction* aktion : c<QMenu>(u"MnuVorlage"_s)->actions())
        formen << aktion->text();
    EXPECT_EQ(formen,
              (QStringList{u"Fast sortiert"_s, u"Wenige verschiedene Werte"_s, u"Orgelpfeife"_s, u"Sägezahn"_s,
                           u"Alle gleich"_s}));
}

// After "Feld laden…", a pasted field and a paste that is refused, the
// window is active again and the control the key came from has the focus:
// the dialogs are the real ones, shown and answered as a user would.
TEST_F(Feldaktionen, FokusBleibtBeimFeldNachDemDialog)
{
    const QString pfad = Datei("4\n2\n9\n");
    struct Fall {
        const char* name;
        // Gets the widget that has the focus and sends the keys to it.
        std::function<void(QWidget*)> tun;
        QStringList original;
    };
    const std::vector<Fall> faelle = {
        {"geladen",
         [&](QWidget* ort) {
             // Must exist before the key is sent, because keyClick() returns only after the dialog
             // has closed.
             Dialogbeantworter beantworter([&](QWidget* dialog) {
                 // Typed as a user would: from Qt 6.8 on, selectFile() while
                 // the dialog is open leaves its name edit as it was.
                 auto* name = dialog->findChild<QLineEdit*>(u"fileNameEdit"_s);
                 // Leaves only this answer if it fails; the answerer still closes the dialog, and
                 // the test goes on.
                 ASSERT_NE(name, nullptr);
                 name->setText(pfad);
                 // QFileDialog makes accept() protected while QDialog has it public. The call is
                 // virtual, so the file dialog's own version still runs.
                 static_cast<QDialog*>(dialog)->accept();
             });
             QTest::keyClick(ort, Qt::Key_O, Qt::ControlModifier);
             EXPECT_TRUE(beantworter.Beantwortet());
         },
         {u"4"_s, u"2"_s, u"9"_s}},
        {"eingefügt",
         [](QWidget* ort) {
             QGuiApplication::clipboard()->setText(u"7 1"_s);
             QTest::keyClick(ort, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
         },
         {u"7"_s, u"1"_s}},
        {"abgewiesen",
         [](QWidget* ort) {
             QGuiApplication::clipboard()->setText(u"keine Zahlen"_s);
             // Return presses the default button of the message box, which ends it.
             Dialogbeantworter beantworter([](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); });
             QTest::keyClick(ort, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
             EXPECT_TRUE(beantworter.Beantwortet());
         },
         {}},
    };
    // From here on the boxes and file dialogs really open, so each case that brings one up needs
    // an answerer.
    Dialogantworten::Ausschalten();
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Empties the lists, so the refused paste is expected to leave an empty one.
        Klick(u"BitBtnReset"_s);
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        auto* ort = c<QRadioButton>(u"RadGrpTestfeld2"_s);
        ort->setFocus(Qt::TabFocusReason);
        fall.tun(ort);
        // Lets the changes of activation and focus that are still queued after the dialog arrive
        // before they are checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(Zeilen(u"LstBoxOriginal"_s), fall.original);
        EXPECT_EQ(QApplication::activeWindow(), form.get());
        EXPECT_EQ(QApplication::focusWidget(), ort);
    }
}

} // namespace
