// The help: F1 and the context menus open it beside the window, and its key
// table is the README's and names every shortcut the window has.

#include "tests/dialogbeantworter.h"
#include "tests/fenstersteuerung.h"
#include "window/hilfefenster.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QTextBrowser>
#include <QTextTable>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The first column of the first table under a heading of a Markdown text,
// its header row left out.
QStringList Tasten_Im_Abschnitt(const QString& markdown, const QString& ueberschrift)
{
    QStringList tasten;
    bool imAbschnitt = false;
    bool inTabelle = false;
    // Counts the table lines seen so far, so that the first two can be skipped.
    int zeile = 0;
    for (const QString& text : markdown.split(u'\n')) {
        if (text.startsWith(u'#')) {
            // The comparison takes in the whole line with its # signs. Another heading of whatever
            // level, a subheading included, ends the section.
            imAbschnitt = text == ueberschrift;
            continue;
        }
        if (!imAbschnitt)
            continue;
        if (!text.startsWith(u'|')) {
            // The first line without a bar ends the table, so a second table in the same section
            // is not read. Before the table, such lines are merely skipped.
            if (inTabelle)
                break;
            continue;
        }
        inTabelle = true;
        // The header and the line under it.
        if (zeile++ < 2)
            continue;
        // Field 0 is the empty piece before the leading bar, so field 1 is the first column: "| F1
        // | Hilfe |" yields "F1".
        tasten << text.section(u'|', 1, 1).trimmed();
    }
    return tasten;
}

// The cells of the first column of every table in a section, each cell's
// keys apart where it names several ("Alt+A, Alt+S").
QStringList Tasten_Im_Ganzen_Abschnitt(const QString& markdown, const QString& ueberschrift)
{
    QStringList tasten;
    bool imAbschnitt = false;
    int zeile = 0;
    for (const QString& text : markdown.split(u'\n')) {
        if (text.startsWith(u'#')) {
            imAbschnitt = text == ueberschrift;
            zeile = 0;
            continue;
        }
        if (!imAbschnitt || !text.startsWith(u'|')) {
            zeile = 0;
            continue;
        }
        if (zeile++ < 2)
            continue;
        for (const QString& taste : text.section(u'|', 1, 1).split(u',', Qt::SkipEmptyParts))
            tasten << taste.trimmed();
    }
    return tasten;
}

QString Deutsch(const QKeySequence& taste)
{
    return taste.toString(QKeySequence::PortableText)
        .replace(u"Ctrl+"_s, u"Strg+"_s)
        .replace(u"Shift+"_s, u"Umschalt+"_s)
        .replace(u"Left"_s, u"Pfeil links"_s)
        .replace(u"Right"_s, u"Pfeil rechts"_s);
}

// Every key a window offers by itself: its shortcuts and actions, and the
// Alt letters of its buttons, check boxes and labelled controls.
QStringList Kuerzel_Des_Fensters(const QWidget& fenster)
{
    QStringList tasten;
    const auto eigen = [&](const QObject* o) {
        const auto* w = qobject_cast<const QWidget*>(o);
        return w && w->window() == &fenster;
    };
    for (const QAction* aktion : fenster.findChildren<QAction*>())
        if (eigen(aktion->parent()))
            for (const QKeySequence& taste : aktion->shortcuts())
                tasten << Deutsch(taste);
    for (const QShortcut* kuerzel : fenster.findChildren<QShortcut*>())
        if (eigen(kuerzel->parent()))
            tasten << Deutsch(kuerzel->key());
    QStringList texte;
    for (const QAbstractButton* knopf : fenster.findChildren<QAbstractButton*>())
        if (eigen(knopf))
            texte << knopf->text();
    for (const QLabel* beschriftung : fenster.findChildren<QLabel*>())
        if (eigen(beschriftung) && beschriftung->buddy())
            texte << beschriftung->text();
    for (const QGroupBox* gruppe : fenster.findChildren<QGroupBox*>())
        if (eigen(gruppe))
            texte << gruppe->title();
    for (QString text : texte) {
        text.replace(u"&&"_s, QString());
        const qsizetype stelle = text.indexOf(u'&');
        if (stelle >= 0 && stelle + 1 < text.size())
            tasten << u"Alt+"_s + text.at(stelle + 1).toUpper();
    }
    tasten.removeDuplicates();
    return tasten;
}

class Hilfe : public FensterTest {
protected:
    // Gives null as long as the form has no child of this name, which is why callers check the
    // result.
    QWidget* Hilfefenster() const { return form->findChild<QWidget*>(u"Hilfe"_s); }

    QWidget* Mit_F1()
    {
        // Shortcuts are matched in the active window, so the key may be sent only once the form
        // really is active.
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QTest::keyClick(form.get(), Qt::Key_F1);
        return Hilfefenster();
    }

    // The keys the help window shows in its table, as it draws them.
    QStringList Tasten_Im_Fenster()
    {
        QWidget* hilfe = Hilfefenster();
        if (!hilfe)
            return {};
        const QTextDocument* dokument = hilfe->findChild<QTextBrowser*>(u"TxtHilfe"_s)->document();
        // Walks the text block by block until one lies inside a table, and returns from that first
        // table. Without a table the result is empty.
        for (QTextBlock block = dokument->begin(); block.isValid(); block = block.next()) {
            QTextCursor ort(block);
            if (QTextTable* tabelle = ort.currentTable()) {
                QStringList tasten;
                // Row 0 holds the column headings, which Tasten_Im_Abschnitt leaves out as well.
                for (int reihe = 1; reihe < tabelle->rows(); ++reihe) {
                    QTextCursor zelle = tabelle->cellAt(reihe, 0).firstCursorPosition();
                    // Moving the position while keeping the anchor selects the cell from its first
                    // to its last cursor position, so selectedText gives the whole content.
                    zelle.setPosition(tabelle->cellAt(reihe, 0).lastCursorPosition().position(),
                                      QTextCursor::KeepAnchor);
                    tasten << zelle.selectedText().trimmed();
                }
                return tasten;
            }
        }
        return {};
    }
};

TEST_F(Hilfe, F1OeffnetSieNebenDemFensterOhneEsZuSperren)
{
    QWidget* hilfe = Mit_F1();
    ASSERT_NE(hilfe, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(hilfe));
    EXPECT_TRUE(hilfe->isWindow());
    EXPECT_FALSE(hilfe->isModal());
    // Checked in addition to the help window's own flag, so that no other modal window can be
    // holding up the form either.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_LT(hilfe->minimumWidth(), hilfe->maximumWidth()) << "not resizable";
    EXPECT_LT(hilfe->minimumHeight(), hilfe->maximumHeight()) << "not resizable";
    EXPECT_EQ(hilfe->windowTitle(), u"Ordnarium – Hilfe"_s);
    const QString text = hilfe->findChild<QTextBrowser*>(u"TxtHilfe"_s)->toPlainText();
    for (const QString& teil : {u"Tasten"_s, u"Die roten Werte"_s, u"Kontextmenüs"_s})
        EXPECT_TRUE(text.contains(teil)) << teil.toStdString();
    // A screen reader finds the dialog by its title and reads the text.
    QAccessibleInterface* fenster = QAccessible::queryAccessibleInterface(hilfe);
    ASSERT_NE(fenster, nullptr);
    EXPECT_EQ(fenster->role(), QAccessible::Dialog);
    EXPECT_EQ(fenster->text(QAccessible::Name), u"Ordnarium – Hilfe"_s);
    QAccessibleInterface* lesbar =
        QAccessible::queryAccessibleInterface(hilfe->findChild<QTextBrowser*>(u"TxtHilfe"_s));
    // Fatal on purpose, because the lines below use both pointers.
    ASSERT_TRUE(lesbar && lesbar->textInterface());
    EXPECT_EQ(lesbar->text(QAccessible::Name), u"Hilfetext"_s);
    EXPECT_TRUE(lesbar->textInterface()->text(0, lesbar->textInterface()->characterCount()).contains(u"Strg+R"_s));

    // The main window goes on working meanwhile, and F1 again brings back
    // the same window.
    Text(u"LblEdtAnzahl"_s, u"5"_s);
    Klick(u"BitBtnZahlenErzeugen"_s);
    EXPECT_EQ(Zeilen(u"LstBoxOriginal"_s).size(), 5);
    hilfe->close();
    // The same pointer must come back after close(), so closing may hide the window but not delete
    // it. The count below rules out a second one created beside it.
    EXPECT_EQ(Mit_F1(), hilfe);
    EXPECT_TRUE(hilfe->isVisible());
    EXPECT_EQ(form->findChildren<QDialog*>(u"Hilfe"_s).size(), 1);
    QTest::mouseClick(hilfe->findChild<QPushButton*>(u"BtnSchliessen"_s), Qt::LeftButton);
    EXPECT_FALSE(hilfe->isVisible());
}

// The help has a caret that the arrow keys move, as a screen reader needs
// to read it line by line and from there on: the caret its text shows to
// assistive technologies moves a line down with Down, and to the line's end
// with End.
TEST_F(Hilfe, TextHatEineSchreibmarkeDiePfeiltastenBewegen)
{
    QWidget* hilfe = Mit_F1();
    ASSERT_NE(hilfe, nullptr);
    // Opened, it comes to the front a moment later.
    ASSERT_TRUE(QTest::qWaitFor([hilfe] { return QApplication::activeWindow() == hilfe; }));
    auto* text = hilfe->findChild<QTextBrowser*>(u"TxtHilfe"_s);
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_EQ(QApplication::focusWidget(), text);
    QAccessibleInterface* lesbar = QAccessible::queryAccessibleInterface(text);
    ASSERT_TRUE(lesbar && lesbar->textInterface());
    EXPECT_TRUE(lesbar->state().readOnly);

    const int anfang = lesbar->textInterface()->cursorPosition();
    QTest::keyClick(text, Qt::Key_Down);
    const int zeile = lesbar->textInterface()->cursorPosition();
    QTest::keyClick(text, Qt::Key_End);
    const int ende = lesbar->textInterface()->cursorPosition();
    EXPECT_GT(zeile, anfang);
    EXPECT_GT(ende, zeile);
    // Tab still leaves the text for the button.
    QTest::keyClick(text, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), hilfe->findChild<QPushButton*>(u"BtnSchliessen"_s));
}

TEST_F(Hilfe, JedesKontextmenueBietetSieAn)
{
    auto* hilfe = form->findChild<QAction*>(u"ActHilfe"_s);
    ASSERT_NE(hilfe, nullptr);
    EXPECT_EQ(hilfe->text(), u"&Hilfe"_s);
    const QStringList mitMenue{u"GrpBoxVerarbeitung"_s, u"BtnMinSort"_s, u"ImgGrafik"_s};
    for (const QString& name : mitMenue) {
        SCOPED_TRACE(name.toStdString());
        QWidget* w = c<QWidget>(name);
        // With this policy Qt builds the menu from the widget's own actions, so the help action
        // has to be added to each of these widgets.
        EXPECT_EQ(w->contextMenuPolicy(), Qt::ActionsContextMenu);
        EXPECT_TRUE(w->actions().contains(hilfe));
    }

    // From the menu of a disabled sort button, as a user chooses it.
    ASSERT_FALSE(Aktiv(u"BtnMinSort"_s));
    bool gewaehlt = false;
    // The answer is arranged before the event is sent, since the menu opens and has to be served
    // during that call.
    Beantworte<QMenu>(
        [&](QMenu* menue) {
            // A failed ASSERT leaves only this lambda. gewaehlt then stays false, and the check
            // after sendEvent fails too, as it does if no menu appears at all.
            ASSERT_EQ(menue->actions().constLast(), hilfe);
            menue->setActiveAction(hilfe);
            QTest::keyClick(menue, Qt::Key_Return);
            gewaehlt = true;
        },
        &QApplication::activePopupWidget);
    QWidget* knopf = c<QWidget>(u"BtnMinSort"_s);
    QContextMenuEvent ereignis(QContextMenuEvent::Mouse, QPoint(4, 4), knopf->mapToGlobal(QPoint(4, 4)));
    // sendEvent delivers at once and returns after handling, so the choice can be checked on the
    // next line.
    QApplication::sendEvent(knopf, &ereignis);
    EXPECT_TRUE(gewaehlt);
    ASSERT_NE(Hilfefenster(), nullptr);
    EXPECT_TRUE(Hilfefenster()->isVisible());
}

// Tooltips name the keys and menus; after a sort the locked buttons say how
// to go on, until the field is back.
TEST_F(Hilfe, TippsNennenTastenUndWieEsWeitergeht)
{
    const struct {
        const char* knopf;
        const char* tipp;
    } knoepfe[] = {
        {"BtnMinSort", "MinSort sortieren (Alt+M)"},       {"BtnMaxSort", "MaxSort sortieren (Alt+A)"},
        {"BtnRippleSort", "RippleSort sortieren (Alt+R)"}, {"BtnInsertionSort", "InsertionSort sortieren (Alt+I)"},
        {"BtnBubbleSort", "BubbleSort sortieren (Alt+B)"}, {"BtnQuickSort", "QuickSort sortieren (Alt+Q)"},
    };
    const QString gesperrt = u"Gesperrt nach dem Sortierlauf – Strg+R stellt das Feld wieder her, Reset beginnt neu"_s;
    // Checks all six buttons in one state. After a run they share a single text; otherwise each
    // shows its own with its Alt key. The trace adds the state's name to a failure.
    const auto tipps = [&](const char* zustand, bool nachDemLauf) {
        SCOPED_TRACE(zustand);
        for (const auto& k : knoepfe)
            EXPECT_EQ(c<QWidget>(QString::fromUtf8(k.knopf))->toolTip(),
                      nachDemLauf ? gesperrt : QString::fromUtf8(k.tipp));
    };
    tipps("leer", false);
    Text(u"LblEdtAnzahl"_s, u"5"_s);
    Schritte(false);
    Klick(u"BitBtnZahlenErzeugen"_s);
    tipps("erzeugt", false);
    Klick(u"BtnQuickSort"_s);
    tipps("sortiert", true);
    QTest::keyClick(form.get(), Qt::Key_R, Qt::ControlModifier);
    // Makes sure Strg+R has really unlocked the buttons before their tooltips are expected to be
    // back.
    ASSERT_TRUE(Aktiv(u"BtnMinSort"_s));
    tipps("wiederhergestellt", false);

    EXPECT_EQ(c<QWidget>(u"GrpBoxVerarbeitung"_s)->toolTip(),
              u"Rechtsklick, auch auf einen gesperrten Knopf: Messreihe… (Strg+M), Vorführung… (F5), Feld "
              u"wiederherstellen (Strg+R), "
              u"Hilfe (F1)"_s);
    const QString listung = c<QWidget>(u"RchEdtZwischenschritte"_s)->toolTip();
    EXPECT_TRUE(listung.startsWith(u"Rot: "_s)) << listung.toStdString();
    EXPECT_TRUE(listung.contains(u"Strg+C"_s)) << listung.toStdString();
    // A screen reader reads them as the descriptions.
    for (const QString& name : {u"BtnMinSort"_s, u"GrpBoxVerarbeitung"_s, u"RchEdtZwischenschritte"_s}) {
        QWidget* w = c<QWidget>(name);
        const QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(w);
        ASSERT_NE(zugang, nullptr);
        // Compared with the tooltip itself and not with a second copy of the text, so a new
        // wording needs no change here.
        EXPECT_EQ(zugang->text(QAccessible::Description), w->toolTip()) << name.toStdString();
    }
    const QString grafik = c<QWidget>(u"ImgGrafik"_s)->toolTip();
    EXPECT_TRUE(grafik.contains(u"F8"_s) && grafik.contains(u"F10"_s)) << grafik.toStdString();
}

// The README and the help name the same keys in the same order, and every
// shortcut of the window is among them, written as a German keyboard names
// it.
TEST_F(Hilfe, NenntDieTastenDesReadmeUndJedesKuerzel)
{
    QFile readme(QStringLiteral(ORDNARIUM_README));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    // The heading must match the README's line exactly. If it is renamed there, the list comes
    // back empty and the comparison below fails.
    const QStringList imReadme = Tasten_Im_Abschnitt(QString::fromUtf8(readme.readAll()), u"## Look and keyboard"_s);
    ASSERT_NE(Mit_F1(), nullptr);
    const QStringList imFenster = Tasten_Im_Fenster();
    // Without this check, two empty lists would count as equal and the test would prove nothing.
    EXPECT_FALSE(imFenster.isEmpty());
    // Joining the lists compares content and order in one step and prints both in full on failure.
    EXPECT_EQ(imReadme.join(u", "_s).toStdString(), imFenster.join(u", "_s).toStdString());

    for (const QAction* aktion : form->findChildren<QAction*>()) {
        for (const QKeySequence& taste : aktion->shortcuts()) {
            // PortableText does not depend on the system's language, so the replacements have
            // fixed words to work on: "Ctrl+R" becomes "Strg+R". A shortcut with another modifier
            // or named key may need its own replacement.
            const QString deutsch = taste.toString(QKeySequence::PortableText)
                                        .replace(u"Ctrl+"_s, u"Strg+"_s)
                                        .replace(u"Shift+"_s, u"Umschalt+"_s);
            EXPECT_TRUE(imFenster.contains(deutsch))
                << deutsch.toStdString() << " of " << aktion->objectName().toStdString();
        }
    }
    // The loop above sees only the shortcuts of QAction objects, so these entries are asked for by
    // name.
    for (const QString& taste : {u"Enter"_s, u"Esc"_s, u"Alt+Buchstabe"_s})
        EXPECT_TRUE(imFenster.contains(taste)) << taste.toStdString();
}

// The further windows have their sections in the help, and each names
// every shortcut and Alt letter its window has.
TEST_F(Hilfe, JedesFensterHatSeinenAbschnittMitAllenKuerzeln)
{
    const QString hilfe = fenster::Hilfefenster::Text();
    const auto oeffnen = [&](QWidget* von, const QString& name, const std::function<void()>& tun) -> QWidget* {
        von->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == von; }));
        tun();
        auto* fenster = form->findChild<QWidget*>(name);
        if (!fenster || !QTest::qWaitForWindowExposed(fenster)) {
            ADD_FAILURE() << "no window " << name.toStdString();
            return nullptr;
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == fenster; }));
        return fenster;
    };
    Text(u"LblEdtAnzahl"_s, u"8"_s);
    Klick(u"BitBtnZahlenErzeugen"_s);
    QWidget* lektion = oeffnen(form.get(), u"Vorfuehrung"_s, [&] { QTest::keyClick(form.get(), Qt::Key_F5); });
    ASSERT_NE(lektion, nullptr);
    auto* wettlauf = lektion->findChild<QPushButton*>(u"BtnWettlauf"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return wettlauf->isEnabled(); }));
    auto* bild = lektion->findChild<QWidget*>(u"ImgVorfuehrung"_s);
    const struct Fall {
        QWidget* fenster;
        QStringList abschnitte;
    } faelle[] = {
        {lektion, {u"## Vorführung"_s, u"## Vorhersage"_s}},
        {oeffnen(lektion, u"Wettlauf"_s, [&] { QTest::mouseClick(wettlauf, Qt::LeftButton); }), {u"## Wettlauf"_s}},
        {oeffnen(lektion, u"Schreibtischtest"_s, [&] { QTest::keyClick(bild, Qt::Key_T, Qt::ControlModifier); }),
         {u"## Schreibtischtest"_s}},
        {oeffnen(lektion, u"Arbeitsblatt"_s, [&] { QTest::keyClick(bild, Qt::Key_P, Qt::ControlModifier); }),
         {u"## Arbeitsblätter"_s}},
        {oeffnen(lektion, u"Verfahrenseditor"_s, [&] { QTest::keyClick(bild, Qt::Key_E, Qt::ControlModifier); }),
         {u"## Verfahrenseditor"_s}},
    };
    for (const Fall& fall : faelle) {
        ASSERT_NE(fall.fenster, nullptr);
        SCOPED_TRACE(fall.fenster->objectName().toStdString());
        QStringList imAbschnitt;
        for (const QString& abschnitt : fall.abschnitte) {
            const QStringList tasten = Tasten_Im_Ganzen_Abschnitt(hilfe, abschnitt);
            EXPECT_FALSE(tasten.isEmpty()) << "no keys under " << abschnitt.toStdString();
            imAbschnitt << tasten;
        }
        const QStringList kuerzel = Kuerzel_Des_Fensters(*fall.fenster);
        EXPECT_FALSE(kuerzel.isEmpty());
        for (const QString& taste : kuerzel)
            EXPECT_TRUE(imAbschnitt.contains(taste)) << taste.toStdString();
    }
    // The tempo's + and −, which the windows take as playing keys, not as
    // shortcuts.
    for (const QString& abschnitt : {u"## Vorführung"_s, u"## Wettlauf"_s}) {
        const QStringList tasten = Tasten_Im_Ganzen_Abschnitt(hilfe, abschnitt);
        EXPECT_TRUE(tasten.contains(u"+"_s) && tasten.contains(u"−"_s)) << abschnitt.toStdString();
    }
    // The help window shows them as sections of its own.
    ASSERT_NE(Mit_F1(), nullptr);
    const QString gezeigt = Hilfefenster()->findChild<QTextBrowser*>(u"TxtHilfe"_s)->toPlainText();
    for (const QString& teil : {u"Vorführung"_s, u"Vorhersage"_s, u"Wettlauf"_s, u"Schreibtischtest"_s,
                                u"Arbeitsblätter"_s, u"Verfahrenseditor"_s})
        EXPECT_TRUE(gezeigt.contains(teil)) << teil.toStdString();
}

} // namespace
