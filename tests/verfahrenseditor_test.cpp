/*
 * Drives the algorithm editor of the lesson window through its real widgets, with key presses,
 * clicks and drops, and reads the results back from labels, lists and window titles. The fixture
 * opens the main window, enters a fixed field, opens the lesson window and waits for its first
 * recording; a test then opens the editor, puts in a name and a text and has it checked, shown,
 * saved or closed. Expected results often come from running the same text directly through the
 * ablauf functions, so window and interpreter are compared with each other. Dialogs are answered
 * from a queue, so an answer has to be queued before the action that asks for it.
 */
#include "lesson/ablaufdatei.h"
#include "lesson/verfahrenseditor.h"
#include "lesson/vorfuehrung.h"

#include "ablauf/aufzeichnung.h"
#include "ablauf/beispiele.h"
#include "ablauf/eigenschaften.h"
#include "ablauf/texte.h"
#include "fenstersteuerung.h"
#include "platform/dialoge.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QUrl>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

using namespace Qt::StringLiterals;
using plattform::Dialogantworten;
using plattform::Speicherantwort;
using vorfuehrung::Verfahrenseditor;
using vorfuehrung::Vorfuehrung;

namespace {

// The length is passed along because a string_view need not end in a null character.
QString Q(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The same numbers as SetUp enters as the field, so a run started directly here can be compared
// with the one the lesson window recorded. Change both together.
const std::vector<ablauf::Wert> Werte = {4, 1, 3, 1, 2};

// Types the text key by key, umlauts and "≥" too, which QTest's own typing
// takes for ASCII only.
void Tippen(QWidget* w, const QString& text)
{
    for (const QChar zeichen : text) {
        // A line break goes in as the Return key, so the editor's own handling of a new line, with
        // its indentation, takes part.
        if (zeichen == u'\n') {
            QTest::keyClick(w, Qt::Key_Return);
            continue;
        }
        // The key code is left unknown, as the edit takes what it inserts from the event's text.
        // sendEvent delivers before it returns, so the event may live on the stack.
        QKeyEvent druck(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(zeichen));
        QCoreApplication::sendEvent(w, &druck);
        QKeyEvent los(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(zeichen));
        QCoreApplication::sendEvent(w, &los);
    }
}

// Each test gets a fresh lesson window with a finished recording of the field 4, 1, 3, 1, 2. The
// helpers reach the controls by object name, so renaming a control breaks tests at run time and
// not at compile time.
class Editor : public FensterTest {
protected:
    void SetUp() override
    {
        // The base class comes first, since the lines below already use the main window in form.
        FensterTest::SetUp();
        Eigenes_Feld({u"4"_s, u"1"_s, u"3"_s, u"1"_s, u"2"_s});
        form->findChild<QAction*>(u"ActVorfuehrung"_s)->trigger();
        lektion = form->findChild<Vorfuehrung*>(u"Vorfuehrung"_s);
        ASSERT_NE(lektion, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(lektion));
        // The recording is not there at once, so the event loop runs until it is; tests may then
        // use it without a check of their own.
        ASSERT_TRUE(QTest::qWaitFor([&] { return lektion->Aufzeichnung() != nullptr; }));
    }

    // Returns null if the click opened no editor, which the callers check before going on. EXPECT
    // is used inside because ASSERT returns without a value and so does not compile in a function
    // that returns one.
    Verfahrenseditor* Bearbeiten()
    {
        QTest::mouseClick(lektion->findChild<QPushButton*>(u"BtnBearbeiten"_s), Qt::LeftButton);
        Verfahrenseditor* e = lektion->Editor();
        if (e) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(e));
        }
        return e;
    }

    // Throws instead of returning null, so a missing control ends the test with its name in the
    // message and not with a crash at the first use. That also works in helpers that return a
    // value, where ASSERT cannot stand.
    template <typename T>
    T* In(QWidget* fenster, const QString& name) const
    {
        T* w = fenster->findChild<T*>(name);
        if (!w)
            throw std::runtime_error("no " + name.toStdString());
        return w;
    }

    // Replaces the editor's text as a paste would and its name as typed.
    void Setzen(Verfahrenseditor* e, const QString& name, const QString& text)
    {
        auto* edit = In<QLineEdit>(e, u"EdtName"_s);
        // With everything selected, the first typed character replaces the old name. An empty name
        // types nothing, so the Delete key below has to remove the selection.
        edit->selectAll();
        Tippen(edit, name);
        if (name.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        // Goes past the key handling, so no indentation is added and the text stays exactly as
        // given.
        In<QPlainTextEdit>(e, u"EdtAblauf"_s)->setPlainText(text);
    }

    QString Meldung(Verfahrenseditor* e) const { return In<QLabel>(e, u"LblMeldung"_s)->text(); }

    // The entries in the order of the box. A separator has no text and shows up as an empty
    // string, which the expected lists have to contain too.
    QStringList Liste() const
    {
        QStringList namen;
        auto* cmb = In<QComboBox>(lektion, u"CmbVerfahren"_s);
        for (int i = 0; i < cmb->count(); ++i)
            namen << cmb->itemText(i);
        return namen;
    }

    // Found as a child of the main window, which owns it; the fixture never deletes it.
    Vorfuehrung* lektion = nullptr;
};

TEST_F(Editor, ListetDieSechsDieBeispieleUndEigeneUnterTrennern)
{
    QStringList erwartet;
    for (const auto& v : sortierung::Algorithmen)
        erwartet << Q(v.Name);
    // Stands for the separator between the built-in algorithms and the examples.
    erwartet << QString();
    for (const auto& b : ablauf::Beispiele())
        erwartet << Q(b.Name);
    EXPECT_EQ(Liste(), erwartet);

    // An own algorithm comes after a further separator, and the choice
    // stays where it was.
    In<QComboBox>(lektion, u"CmbVerfahren"_s)->setCurrentIndex(2);
    Verfahrenseditor* e = Bearbeiten();
    ASSERT_NE(e, nullptr);
    // Showing the untouched copy is enough to enter it in the list; it needs no change and no
    // file.
    In<QPushButton>(e, u"BtnVorfuehren"_s)->click();
    // Entry 2, the third one, is RippleSort, so the copy carries that name with the suffix. The
    // empty string is the separator that appears with the first own algorithm.
    erwartet << QString() << u"RippleSort (geändert)"_s;
    EXPECT_EQ(Liste(), erwartet);
    EXPECT_EQ(lektion->Gewaehlter_Name(), u"RippleSort (geändert)"_s);
    EXPECT_EQ(lektion->windowTitle(), u"Vorführung – RippleSort (geändert)"_s);
}

TEST_F(Editor, OeffnetEineKopieDesGewaehltenUndZeigtUngespeichertesImTitel)
{
    In<QComboBox>(lektion, u"CmbVerfahren"_s)->setCurrentText(u"MergeSort"_s);
    // Ctrl+E in the lesson window, as the button.
    QTest::keyClick(lektion, Qt::Key_E, Qt::ControlModifier);
    Verfahrenseditor* e = lektion->Editor();
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(e));
    EXPECT_EQ(e->objectName(), u"Verfahrenseditor"_s);
    EXPECT_EQ(In<QLineEdit>(e, u"EdtName"_s)->text(), u"MergeSort (geändert)"_s);
    EXPECT_EQ(In<QPlainTextEdit>(e, u"EdtAblauf"_s)->toPlainText(), Q(ablauf::Beispiel_Namens("MergeSort")->Text));
    EXPECT_EQ(e->windowTitle(), u"Verfahren – MergeSort (geändert)"_s);
    EXPECT_EQ(Meldung(e), u"Der Text ist in Ordnung."_s);

    // Two typed characters are enough to mark the text as unsaved, which the title shows with an
    // asterisk.
    Tippen(In<QPlainTextEdit>(e, u"EdtAblauf"_s), u"# "_s);
    EXPECT_EQ(e->windowTitle(), u"Verfahren – MergeSort (geändert)*"_s);

    // It fits the small screens, and every control has its key.
    for (const QSize bildschirm : {QSize(1024, 768), QSize(800, 600)})
        EXPECT_TRUE(e->minimumSizeHint().width() <= bildschirm.width() - 20
                    && e->minimumSizeHint().height() <= bildschirm.height() - 60);
    for (const QString& knopf : {u"BtnPruefen"_s, u"BtnVorfuehren"_s, u"BtnOeffnen"_s, u"BtnSpeichern"_s,
                                 u"BtnSpeichernUnter"_s, u"BtnSchliessen"_s})
        EXPECT_TRUE(In<QPushButton>(e, knopf)->text().contains(u'&')) << knopf.toStdString();
}

TEST_F(Editor, MarkiertEinenFehlerNachDerPauseMitZeileUndSpalte)
{
    Verfahrenseditor* e = Bearbeiten();
    ASSERT_NE(e, nullptr);
    auto* text = In<QPlainTextEdit>(e, u"EdtAblauf"_s);
    struct Fall {
        QString getippt;
    };
    // Typed, so a ":" at a line's end indents the next.
    for (const Fall& fall : {Fall{u"x := 1 +"_s}, Fall{u"wenn Feld[0] > 1:\ntausche Feld[0] mit 3"_s},
                             Fall{u"für i von 0 bis High:\nx := i @ 2"_s}, Fall{u"solange 1 < 2\nx := 1"_s}}) {
        SCOPED_TRACE(fall.getippt.toStdString());
        // The wait is longer than the checking pause, so the mark and message of the case before
        // are gone before the next one is typed. An empty text counts as correct.
        text->clear();
        QTest::qWait(Verfahrenseditor::Pruefpause + 100);
        ASSERT_EQ(Meldung(e), u"Der Text ist in Ordnung."_s);
        Tippen(text, fall.getippt);
        // Not while typing: only after the pause.
        EXPECT_TRUE(text->extraSelections().isEmpty());
        // The mark is the sign that the delayed check has run; the message and the position are
        // only read after it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !text->extraSelections().isEmpty(); }, 2000));

        // Stay 0 if the translation throws nothing, so the check after the catch tells a case
        // without a fault from a wrong position.
        int zeile = 0;
        int spalte = 0;
        QString meldung;
        try {
            // Translates what the edit really holds, including the indentation it added while
            // typing. The expected column therefore moves along with it, which a fixed number in
            // the case would not.
            ablauf::Uebersetzen(text->toPlainText().toStdString());
        } catch (const ablauf::Textfehler& f) {
            zeile = f.Zeile();
            spalte = f.Spalte();
            meldung = QString::fromStdString(f.Meldung());
        }
        ASSERT_GT(zeile, 0) << "the case has a fault";
        EXPECT_EQ(Meldung(e), u"Zeile %1, Spalte %2: %3"_s.arg(zeile).arg(spalte).arg(meldung));
        const QTextCursor markiert = text->extraSelections().constFirst().cursor;
        EXPECT_EQ(markiert.block().blockNumber(), zeile - 1);

        // A double click on the message puts the cursor at the fault.
        text->moveCursor(QTextCursor::Start);
        QTest::mouseDClick(In<QLabel>(e, u"LblMeldung"_s), Qt::LeftButton);
        EXPECT_EQ(text->textCursor().blockNumber(), zeile - 1);
        EXPECT_EQ(text->textCursor().positionInBlock(), spalte - 1);
    }
    // After a ":" the next line is indented one step further, and a comment's
    // ":" opens no block.
    text->clear();
    // The first colon indents the next line by four spaces and the second by eight. The line after
    // "# so:" stays at eight, where a colon that opened a block would have made it twelve.
    Tippen(text, u"für i von 0 bis High:\nwenn Feld[i] > 0:\nx := i\n# so:\ny := 1"_s);
    EXPECT_EQ(text->toPlainText(),
              u"für i von 0 bis High:\n    wenn Feld[i] > 0:\n        x := i\n        # so:\n        y := 1"_s);
}

TEST_F(Editor, VorfuehrenZeigtDenTextMitDenGezaehltenWertenUndEigenschaften)
{
    Verfahrenseditor* e = Bearbeiten();
    ASSERT_NE(e, nullptr);
    const std::string_view quelle = ablauf::Beispiel_Namens("MergeSort")->Text;
    Setzen(e, u"Mischen"_s, Q(quelle));
    // F5 in the editor.
    QTest::keyClick(e, Qt::Key_F5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return lektion->Aufzeichnung() != nullptr; }));
    EXPECT_EQ(lektion->Gewaehlter_Name(), u"Mischen"_s);

    // Runs the same text on the same values without any window; its counters are the yardstick for
    // the recording and for the label.
    ablauf::Lauf direkt(ablauf::Uebersetzen(quelle), Werte);
    direkt.Ganz();
    EXPECT_EQ(lektion->Aufzeichnung()->Gesamt(), direkt.Zaehlerstand());
    // The label shows the counters at the current event, so only at the last one do they equal the
    // totals of the direct run.
    lektion->Gehe_Zu(lektion->Aufzeichnung()->Anzahl());
    EXPECT_EQ(In<QLabel>(lektion, u"LblZuweisungen"_s)->text(),
              u"Zuweisungen: "_s + QString::number(direkt.Zaehlerstand().Zuweisungen));

    const std::vector<std::string> eigenschaften = ablauf::Eigenschaften(ablauf::Uebersetzen(quelle), Werte);
    // A run that ends sorted gives four lines. The size is asserted first because the next lines
    // index into the vector.
    ASSERT_EQ(eigenschaften.size(), 4u);
    EXPECT_EQ(eigenschaften[2], "stabil: ja");
    EXPECT_EQ(eigenschaften[3], "an Ort und Stelle: nein (benutzt Hilf)");
    QStringList zeilen;
    for (const std::string& z : eigenschaften)
        zeilen << QString::fromStdString(z);
    // The editor's message and the lesson window's label have to show the same lines, joined by
    // line breaks.
    EXPECT_EQ(Meldung(e), zeilen.join(u'\n'));
    EXPECT_EQ(In<QLabel>(lektion, u"LblEigenschaften"_s)->text(), zeilen.join(u"\n"_s));

    // A closed lesson window opens again to show it.
    lektion->close();
    In<QPushButton>(e, u"BtnVorfuehren"_s)->click();
    EXPECT_TRUE(lektion->isVisible());
    EXPECT_TRUE(e->isVisible());

    // An unsorted end names only that.
    Setzen(e, u"Mischen"_s, u"tausche Feld[0] mit Feld[1]\n"_s);
    In<QPushButton>(e, u"BtnVorfuehren"_s)->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return lektion->Aufzeichnung() != nullptr; }));
    // One exchange turns 4, 1, 3, 1, 2 into 1, 4, 3, 1, 2, which is not sorted, so a single line
    // is left and stability is not mentioned.
    const auto unsortiert = ablauf::Eigenschaften(ablauf::Uebersetzen("tausche Feld[0] mit Feld[1]\n"), Werte);
    ASSERT_EQ(unsortiert.size(), 1u);
    EXPECT_EQ(Meldung(e), QString::fromStdString(unsortiert[0]));
    EXPECT_TRUE(Meldung(e).startsWith(u"sortiert: nein ("_s));
    EXPECT_FALSE(Meldung(e).contains(u"stabil"_s));

    // Without a field nothing plays, and the editor says so.
    Klick(u"BitBtnReset"_s);
    // The same text that played before is put back, so the different message can only come from
    // the missing field.
    Setzen(e, u"Mischen"_s, Q(quelle));
    In<QPushButton>(e, u"BtnVorfuehren"_s)->click();
    EXPECT_EQ(Meldung(e), u"Der Text ist in Ordnung; die Vorführung hat kein Feld, das sie zeigen kann."_s);
}

TEST_F(Editor, EinFehlerImLaufBehaeltDieEreignisseBisDorthin)
{
    Verfahrenseditor* e = Bearbeiten();
    ASSERT_NE(e, nullptr);
    const QString text = u"tausche Feld[0] mit Feld[1]\nmelde Schritt\nx := Feld[n]\nmelde Schritt\n"_s;
    Setzen(e, u"Fehlerhaft"_s, text);
    In<QPushButton>(e, u"BtnVorfuehren"_s)->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return lektion->Aufzeichnung() != nullptr; }));
    const ablauf::Aufzeichnung* a = lektion->Aufzeichnung();
    ASSERT_TRUE(a->Fehler().has_value());
    EXPECT_EQ(a->Fehler()->Zeile(), 3);

    // The same text recorded directly stops after the same events.
    ablauf::Aufzeichnung direkt(ablauf::Uebersetzen(text.toStdString()), Werte);
    // The fault is thrown to the caller, yet the recording counts as finished and keeps its
    // events. The window relies on both to play up to the fault.
    EXPECT_THROW(direkt.Ganz(), ablauf::Laufzeitfehler);
    EXPECT_TRUE(direkt.Fertig());
    EXPECT_EQ(a->Anzahl(), direkt.Anzahl());
    EXPECT_EQ(a->Anzahl(), 2) << "the exchange and the step";

    const QString fehler = vorfuehrung::Fehlertext(*a->Fehler());
    EXPECT_TRUE(fehler.startsWith(u"Fehler in Zeile 3: "_s));
    EXPECT_EQ(Meldung(e), fehler);
    auto* zeilen = In<QListWidget>(lektion, u"LstPseudocode"_s);
    // Stepping up to the fault: the exchange, the step, then the fault.
    lektion->Gehe_Zu(1);
    EXPECT_EQ(In<QLabel>(lektion, u"LblEreignistext"_s)->text(), Q(a->Text(lektion->Aktueller_Stand())));
    // Only the first two values of 4, 1, 3, 1, 2 have changed places.
    EXPECT_EQ(lektion->Aktueller_Stand().Feld, (std::vector<ablauf::Wert>{1, 4, 3, 1, 2}));
    EXPECT_EQ(zeilen->currentRow(), 0);
    lektion->Gehe_Zu(2);
    // Position 2 is the last one, so the fault's text stands here in place of the step's.
    EXPECT_EQ(In<QLabel>(lektion, u"LblEreignistext"_s)->text(), fehler);
    EXPECT_EQ(zeilen->currentRow(), 2);
    // A run that broke off has no result whose properties could be named.
    EXPECT_TRUE(In<QLabel>(lektion, u"LblEigenschaften"_s)->text().isEmpty());
    EXPECT_TRUE(Dialogantworten::Meldungen().empty()) << "no error box";
    // No hand trace of a run without an end, by button or by key.
    EXPECT_FALSE(In<QPushButton>(lektion, u"BtnSchreibtisch"_s)->isEnabled());
    QTest::keyClick(In<QWidget>(lektion, u"ImgVorfuehrung"_s), Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(lektion->Schreibtisch(), nullptr);
}

TEST_F(Editor, NamenWerdenGeprueftUndEinVergebenerErstNachFrageErsetzt)
{
    Verfahrenseditor* e = Bearbeiten();
    ASSERT_NE(e, nullptr);
    const QString text = Q(ablauf::Text_Zu(sortierung::Algorithmus::MinSort));
    // Each name breaks one rule: only blanks, a built-in name and an example's name in other
    // capitals, a forbidden character, and one character too many.
    struct Fall {
        QString name;
        QString meldung;
    };
    for (const Fall& fall : {Fall{u"   "_s, u"Das Verfahren braucht einen Namen."_s},
                             Fall{u"minsort"_s, u"Der Name „MinSort“ ist schon vergeben."_s},
                             Fall{u"heapsort"_s, u"Der Name „HeapSort“ ist schon vergeben."_s},
                             Fall{u"a;b"_s, u"Der Name darf kein „;“ enthalten."_s},
                             Fall{QString(41, u'ä'), u"Der Name ist länger als 40 Zeichen."_s}}) {
        SCOPED_TRACE(fall.name.toStdString());
        // Taken anew for each case, to show that a refused name leaves no entry behind.
        const QStringList vorher = Liste();
        Setzen(e, fall.name, text);
        In<QPushButton>(e, u"BtnVorfuehren"_s)->click();
        EXPECT_EQ(Meldung(e), fall.meldung);
        EXPECT_EQ(Liste(), vorher);
    }

    // Forty characters are a name.
    Setzen(e, QString(40, u'ä'), text);
    In<QPushButton>(e, u"BtnVorfuehren"_s)->click();
    // The limit counts characters and not bytes: forty "ä" take 80 bytes in UTF-8 and are still
    // accepted.
    EXPECT_TRUE(Liste().contains(QString(40, u'ä')));

    // The editor replaces what it showed itself; another of that name only
    // after the question.
    Setzen(e, u"Eins"_s, text);
    In<QPushButton>(e, u"BtnVorfuehren"_s)->click();
    Setzen(e, u"Zwei"_s, text);
    In<QPushButton>(e, u"BtnVorfuehren"_s)->click();
    // Earlier messages would otherwise be counted in the size check below.
    Dialogantworten::Meldungen_Loeschen();
    // Differs from the entry "Eins" only in its capital, so it also shows that own names are
    // compared without regard to case.
    Setzen(e, u"eins"_s, u"tausche Feld[0] mit Feld[1]"_s);
    Dialogantworten::Frage_Vormerken(false);
    In<QPushButton>(e, u"BtnVorfuehren"_s)->click();
    ASSERT_EQ(Dialogantworten::Meldungen().size(), 1u);
    EXPECT_EQ(Dialogantworten::Meldungen()[0].text, u"Das eigene Verfahren „Eins“ gibt es schon. Ersetzen?"_s);
    EXPECT_TRUE(Liste().contains(u"Eins"_s));
    // After a no, nothing has been replaced and the choice stays on the one shown last.
    EXPECT_EQ(lektion->Gewaehlter_Name(), u"Zwei"_s);
    Dialogantworten::Frage_Vormerken(true);
    In<QPushButton>(e, u"BtnVorfuehren"_s)->click();
    // After a yes, the entry takes the new spelling and the old one is gone, so the number of own
    // algorithms is unchanged.
    EXPECT_TRUE(Liste().contains(u"eins"_s));
    EXPECT_FALSE(Liste().contains(u"Eins"_s));
    EXPECT_EQ(lektion->Gewaehlter_Name(), u"eins"_s);

    // Three own ones exist by now: the forty "ä", "eins" and "Zwei". Nine more make twelve. The
    // start value is read once and i rises with each pass, so no name repeats and no question
    // about replacing comes up.
    for (int i = Liste().size(); Liste().filter(u"Nr. "_s).size() < 9; ++i) {
        Setzen(e, u"Nr. "_s + QString::number(i), text);
        In<QPushButton>(e, u"BtnVorfuehren"_s)->click();
    }
    // Twelve own ones are kept; a thirteenth asks to close the oldest first.
    const QStringList voll = Liste();
    // The first name accepted in this test, and so the oldest of the twelve.
    const QString aeltestes = QString(40, u'ä');
    Dialogantworten::Meldungen_Loeschen();
    Setzen(e, u"Dreizehn"_s, text);
    // No answer has been queued for this question; the checks below expect that to count as a
    // refusal, which leaves the list as it was.
    In<QPushButton>(e, u"BtnVorfuehren"_s)->click();
    ASSERT_EQ(Dialogantworten::Meldungen().size(), 1u);
    EXPECT_EQ(Dialogantworten::Meldungen()[0].text,
              u"Es sind schon 12 eigene Verfahren offen. Das älteste, „"_s + aeltestes
                  + u"“, schließen und „Dreizehn“ zeigen?"_s);
    EXPECT_EQ(Meldung(e), u"Es sind schon 12 eigene Verfahren offen; schließe zuerst eines."_s);
    EXPECT_EQ(Liste(), voll);
    Dialogantworten::Frage_Vormerken(true);
    In<QPushButton>(e, u"BtnVorfuehren"_s)->click();
    EXPECT_FALSE(Liste().contains(aeltestes));
    // The new one goes to the end and the oldest makes room for it, so the limit of twelve holds.
    EXPECT_EQ(Liste().back(), u"Dreizehn"_s);
    EXPECT_EQ(lektion->Gewaehlter_Name(), u"Dreizehn"_s);
}

TEST_F(Editor, FragtVorDemSchliessenNachUngespeichertenAenderungen)
{
    // Removes the folder and what was written into it when the test ends.
    QTemporaryDir ordner;
    Verfahrenseditor* e = Bearbeiten();
    ASSERT_NE(e, nullptr);
    Tippen(In<QPlainTextEdit>(e, u"EdtAblauf"_s), u"# neu\n"_s);
    const QString frage = u"Änderungen an „MinSort (geändert)“ speichern?"_s;

    // Abbrechen keeps it open, from its button and from the program's end.
    Dialogantworten::Speicherantwort_Vormerken(Speicherantwort::Abbrechen);
    In<QPushButton>(e, u"BtnSchliessen"_s)->click();
    EXPECT_TRUE(e->isVisible());
    ASSERT_EQ(Dialogantworten::Meldungen().size(), 1u);
    EXPECT_EQ(Dialogantworten::Meldungen().back().text, frage);
    Dialogantworten::Speicherantwort_Vormerken(Speicherantwort::Abbrechen);
    // Closing the main window puts the same question, and the editor's refusal has to keep the
    // whole program open.
    form->close();
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(e->isVisible());

    // Speichern asks for the file and closes once it is written.
    const QString pfad = ordner.filePath(u"mein"_s);
    Dialogantworten::Speicherantwort_Vormerken(Speicherantwort::Speichern);
    // Two dialogs follow from the one click, first the question and then the choice of file, so
    // both answers are queued before it.
    Dialogantworten::Datei_Vormerken(pfad);
    In<QPushButton>(e, u"BtnSchliessen"_s)->click();
    EXPECT_FALSE(e->isVisible());
    // The chosen path has no extension; "mein" is written as "mein.ablauf".
    EXPECT_TRUE(QFile::exists(pfad + u".ablauf"_s));

    // Verwerfen closes without writing.
    Bearbeiten();
    // Uses the pointer from before the closing, so closing the editor must hide it and not delete
    // it.
    Tippen(In<QPlainTextEdit>(e, u"EdtAblauf"_s), u"# noch\n"_s);
    Dialogantworten::Speicherantwort_Vormerken(Speicherantwort::Verwerfen);
    In<QPushButton>(e, u"BtnSchliessen"_s)->click();
    EXPECT_FALSE(e->isVisible());
    // The one choice of file belongs to the saving above; discarding has asked for none.
    EXPECT_EQ(Dialogantworten::Gestellte_Dateiwahlen(), 1u);
}

TEST_F(Editor, SpeichertUndOeffnetDieselbeDatei)
{
    QTemporaryDir ordner;
    Verfahrenseditor* e = Bearbeiten();
    ASSERT_NE(e, nullptr);
    // The umlauts show that the file is written in UTF-8, and the missing line break at the end
    // that saving adds one.
    const QString text = u"# Äußerst kurz: tauscht die ersten beiden.\ntausche Feld[0] mit Feld[1]"_s;
    Setzen(e, u"Kurz"_s, text);
    const QString pfad = ordner.filePath(u"kurz.ablauf"_s);
    Dialogantworten::Datei_Vormerken(pfad);
    QTest::keyClick(e, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(datei.readAll()), text + u'\n');
    EXPECT_EQ(e->windowTitle(), u"Verfahren – Kurz"_s);
    // Ctrl+S now writes there without asking.
    Tippen(In<QPlainTextEdit>(e, u"EdtAblauf"_s), u"x"_s);
    // Taking the typed character back restores the text, yet the title still reports a change.
    QTest::keyClick(In<QPlainTextEdit>(e, u"EdtAblauf"_s), Qt::Key_Backspace);
    EXPECT_EQ(e->windowTitle(), u"Verfahren – Kurz*"_s);
    QTest::keyClick(e, Qt::Key_S, Qt::ControlModifier);
    // Still the one choice from the first saving, so the second has reused its path.
    EXPECT_EQ(Dialogantworten::Gestellte_Dateiwahlen(), 1u);
    EXPECT_EQ(e->windowTitle(), u"Verfahren – Kurz"_s);

    Setzen(e, u"Anders"_s, u"melde Schritt"_s);
    // Name and text were changed after the last saving, so opening first asks about them and only
    // then for the file.
    Dialogantworten::Speicherantwort_Vormerken(Speicherantwort::Verwerfen);
    Dialogantworten::Datei_Vormerken(pfad);
    QTest::keyClick(e, Qt::Key_O, Qt::ControlModifier);
    // The name comes from the file name in its small letters, and not from the "Kurz" under which
    // it was saved.
    EXPECT_EQ(In<QLineEdit>(e, u"EdtName"_s)->text(), u"kurz"_s);
    EXPECT_EQ(In<QPlainTextEdit>(e, u"EdtAblauf"_s)->toPlainText(), text + u'\n');
    EXPECT_FALSE(Liste().contains(u"kurz"_s)) << "opening never runs it";
}

TEST_F(Editor, EineDateiDieKeinTextOderZuGrossIstWirdAbgelehnt)
{
    QTemporaryDir ordner;
    Verfahrenseditor* e = Bearbeiten();
    ASSERT_NE(e, nullptr);
    Setzen(e, u"Bleibt"_s, u"melde Schritt"_s);
    struct Fall {
        const char* name;
        // Raw bytes with their length. The case "null" states its 16 bytes because the constructor
        // would otherwise stop at the null character and the file would be ordinary text.
        QByteArray inhalt;
        QString grund;
    };
    const QByteArray zeile = "# eine Zeile Kommentar, damit die Datei wächst\n";
    QByteArray gross;
    // Stops at the first size above the limit. A line has 48 bytes, as "ä" takes two, so 21,846
    // lines make 1,048,608 bytes, 32 more than 1 MiB.
    while (gross.size() <= vorfuehrung::Hoechste_Ablaufdatei)
        gross += zeile;
    // The literal for "latin1" is split before the "e" because a hexadecimal escape takes every
    // hexadecimal digit that follows and would swallow it.
    for (const Fall& fall : {Fall{"gross", gross, u"größer als 1 MiB"_s},
                             Fall{"null", QByteArray("melde Schritt\n\0\n", 16), u"keine Textdatei"_s},
                             Fall{"latin1",
                                  QByteArray("# Gr\xf6\xdf"
                                             "e\nmelde Schritt\n"),
                                  u"keine Textdatei in UTF-8"_s}}) {
        SCOPED_TRACE(fall.name);
        const QString pfad = ordner.filePath(QString::fromLatin1(fall.name) + u".ablauf"_s);
        QFile datei(pfad);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write(fall.inhalt);
        // Writes the buffered bytes out before the editor opens the file by its path.
        datei.close();
        Dialogantworten::Meldungen_Loeschen();
        // The name and text set above are unsaved, so each attempt to open asks about them first.
        Dialogantworten::Speicherantwort_Vormerken(Speicherantwort::Verwerfen);
        Dialogantworten::Datei_Vormerken(pfad);
        In<QPushButton>(e, u"BtnOeffnen"_s)->click();
        ASSERT_FALSE(Dialogantworten::Meldungen().empty());
        const auto& box = Dialogantworten::Meldungen().back();
        EXPECT_EQ(box.art, plattform::Meldungsart::Fehler);
        EXPECT_TRUE(box.text.contains(u"kann nicht geöffnet werden: "_s + fall.grund)) << box.text.toStdString();
        // Although discarding was allowed, a file that is refused must leave the name and the text
        // in place.
        EXPECT_EQ(In<QLineEdit>(e, u"EdtName"_s)->text(), u"Bleibt"_s);
        EXPECT_EQ(In<QPlainTextEdit>(e, u"EdtAblauf"_s)->toPlainText(), u"melde Schritt"_s);
    }

    // Exactly 1 MiB is still an algorithm's file.
    const QString pfad = ordner.filePath(u"grenze.ablauf"_s);
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    // One byte below the limit plus the line break gives exactly 1 MiB. The cut falls 15 bytes
    // into a line, after "# eine Zeile Ko"; another text in zeile could let it split the "ä" and
    // make the file invalid UTF-8.
    datei.write(gross.left(vorfuehrung::Hoechste_Ablaufdatei - 1) + '\n');
    datei.close();
    // Counted in bytes again, so reading has neither dropped nor added anything.
    EXPECT_EQ(vorfuehrung::Ablaufdatei_Lesen(pfad).toUtf8().size(), vorfuehrung::Hoechste_Ablaufdatei);
}

// Dropped on the main window or the lesson window, or named on the command
// line, a file opens the lesson window and the editor, and runs nothing.
TEST_F(Editor, EineGezogeneOderGenannteDateiOeffnetDenEditor)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(u"gezogen.ablauf"_s);
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write("tausche Feld[0] mit Feld[1]\n");
    datei.close();
    const QStringList vorher = Liste();
    // Kept because the main window must take the dropped file as an algorithm and leave its own
    // field alone.
    const QStringList feld = Zeilen(u"LstBoxOriginal"_s);

    struct Weg {
        const char* name;
        // Held as a function, so that each way runs only after the loop has closed the windows.
        std::function<void()> oeffnen;
    };
    // Sends the two events of a drop by hand, the entering and the release. Both are handled
    // before sendEvent returns, so the data on the stack outlives them.
    const auto ablegen = [&](QWidget* ziel) {
        QMimeData daten;
        daten.setUrls({QUrl::fromLocalFile(pfad)});
        QDragEnterEvent ziehen(QPoint(10, 10), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(ziel, &ziehen);
        EXPECT_TRUE(ziehen.isAccepted());
        QDropEvent fallen(QPointF(10, 10), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(ziel, &fallen);
    };
    for (const Weg& weg :
         {Weg{"Hauptfenster", [&] { ablegen(form.get()); }}, Weg{"Vorführung", [&] { ablegen(lektion); }},
          Weg{"Befehlszeile", [&] { form->Ablauf_Oeffnen(pfad); }}}) {
        SCOPED_TRACE(weg.name);
        if (lektion->Editor())
            lektion->Editor()->close();
        // Closed so that the opening has to bring it back; only as the target of the drop does it
        // have to stay open.
        if (std::string_view(weg.name) != "Vorführung")
            lektion->close();
        weg.oeffnen();
        EXPECT_TRUE(lektion->isVisible());
        Verfahrenseditor* e = lektion->Editor();
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(e->isVisible());
        EXPECT_EQ(In<QLineEdit>(e, u"EdtName"_s)->text(), u"gezogen"_s);
        EXPECT_EQ(e->windowTitle(), u"Verfahren – gezogen"_s);
        EXPECT_EQ(Liste(), vorher) << "opening never runs it";
        EXPECT_EQ(Zeilen(u"LstBoxOriginal"_s), feld) << "nor reads it as a field";
        // The editor has to lie wholly on the screen, its frame and title bar included.
        EXPECT_TRUE(e->screen()->availableGeometry().contains(e->frameGeometry()));
    }
}

TEST_F(Editor, TextZeilennummernUndMeldungSindLesbar)
{
    Verfahrenseditor* e = Bearbeiten();
    ASSERT_NE(e, nullptr);
    // An object without an accessible interface gives an empty string, so it fails the checks
    // below instead of crashing them.
    const auto gelesen = [](QObject* o, QAccessible::Text art = QAccessible::Name) {
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(o);
        return i ? i->text(art) : QString();
    };
    for (QWidget* w : e->findChildren<QWidget*>())
        if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)) {
            // Names the control in the failure, as the loop runs over all children of the editor.
            EXPECT_FALSE(gelesen(w).isEmpty()) << w->objectName().toStdString();
        }
    auto* text = In<QPlainTextEdit>(e, u"EdtAblauf"_s);
    EXPECT_EQ(gelesen(text), u"Text"_s);
    EXPECT_EQ(gelesen(text, QAccessible::Value), text->toPlainText());
    QWidget* rand = In<QWidget>(e, u"RndZeilen"_s);
    EXPECT_EQ(gelesen(rand), u"Zeilennummern"_s);
    // The range follows the number of blocks in the text, so a count that is out of date would
    // show here.
    EXPECT_EQ(gelesen(rand, QAccessible::Description),
              u"Zeilen 1 bis "_s + QString::number(text->document()->blockCount()));

    text->setPlainText(u"x := 1 +"_s);
    // The button checks at once, so the message can be read without waiting for the pause after
    // typing.
    In<QPushButton>(e, u"BtnPruefen"_s)->click();
    EXPECT_TRUE(gelesen(In<QLabel>(e, u"LblMeldung"_s)).startsWith(u"Zeile 1, Spalte "_s));
    EXPECT_EQ(gelesen(In<QLabel>(e, u"LblPosition"_s)), In<QLabel>(e, u"LblPosition"_s)->text());
}

} // namespace
