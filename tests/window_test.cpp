/*
 * Drives the main window of a sorting demonstration through its real widgets, which are looked up
 * by object name, and checks what a user would see after clicks, keystrokes and timers. A typical
 * test sets the inputs with Text, Modus, Schritte and Skalierung, generates numbers, starts a sort
 * and then compares lists, counters and recorded messages, with Erwarte_Zustand covering the
 * enabled controls. Messages and number prompts go to the Dialogantworten queue; the tests at the
 * end switch it off and operate real Qt dialogs instead. A click on a generate or sort button
 * returns only when that action has ended, so whatever must happen during a paced run is scheduled
 * with a timer before the click.
 */
#include "tests/dialogbeantworter.h"
#include "tests/fenstersteuerung.h"
#include "window/tform1.h"

#include "platform/anwendung.h"
#include "platform/dialoge.h"
#include "platform/pruefstand.h"
#include "platform/speicher.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QHash>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;
using plattform::Dialogantworten;

namespace {

// This list must not contain BtnShellSort: Erwarte_Zustand expects the buttons listed here to be
// enabled after a generation, while it expects that one to be disabled in each state.
const QStringList SortierButtons = Sortierknoepfe();

// The dialogs are answered through the platform layer unless a test switches
// that off.
class Fenster : public FensterTest {
protected:
    // Generating leads from Leer to Erzeugt, a completed sort from there to Sortiert, and a reset
    // from either back to Leer. A cancelled or failed generation does not reach Erzeugt, and a
    // sort run that fails at a step stays in Erzeugt.
    enum class Zustand { Leer, Erzeugt, Sortiert };
    // The three states differ in which controls can be used and what is shown.
    void Erwarte_Zustand(Zustand zustand) const
    {
        const bool leer = zustand == Zustand::Leer;
        // Generating and scaling are open only while the window is empty, so a test that wants a
        // second field or another scaling has to click BitBtnReset first.
        EXPECT_EQ(Aktiv(u"BitBtnZahlenErzeugen"_s), leer);
        EXPECT_EQ(Aktiv(u"ChkBoxSkalierung"_s), leer);
        // The sort buttons work in Erzeugt alone. After a completed run they are disabled like in
        // the empty window, so a field is sorted once per generation.
        for (const QString& name : SortierButtons)
            EXPECT_EQ(Aktiv(name), zustand == Zustand::Erzeugt) << name.toStdString();
        EXPECT_FALSE(Aktiv(u"BtnShellSort"_s));
        for (const QString& name : {u"BitBtnReset"_s, u"BitBtnInfo"_s, u"BitBtnSchliessen"_s})
            EXPECT_TRUE(Aktiv(name));
        if (leer) {
            EXPECT_TRUE(Zeilen(u"LstBoxOriginal"_s).isEmpty());
            EXPECT_TRUE(Zeilen(u"RchEdtZwischenschritte"_s).isEmpty());
        }
        // The result side has to be blank in Erzeugt as well as in Leer, which also covers a run
        // that was broken off. For Sortiert nothing is checked here, because the expected values
        // depend on the field; the tests compare them themselves.
        if (zustand != Zustand::Sortiert) {
            EXPECT_TRUE(Zeilen(u"LstBoxSortiert"_s).isEmpty());
            EXPECT_EQ(Text(u"LblEdtZuweisungen"_s), QString());
        }
    }

    // The blank chart: white with a black border.
    bool Grafik_Leer() const
    {
        // Renders the widget into an image, so the check sees the pixels really painted. The loops
        // leave out the outermost pixel on each side: at a device pixel ratio of 1 the 308 x 445
        // chart is scanned for x from 1 to 306 and y from 1 to 443. The first pixel that is not
        // white ends the search, and the border is then sampled at two opposite corners.
        const QImage bild = c<QWidget>(u"ImgGrafik"_s)->grab().toImage();
        for (int x = 1; x < bild.width() - 1; ++x)
            for (int y = 1; y < bild.height() - 1; ++y)
                if (bild.pixelColor(x, y) != Qt::white)
                    return false;
        return bild.pixelColor(0, 0) == Qt::black && bild.pixelColor(bild.width() - 1, bild.height() - 1) == Qt::black;
    }
};

// ---------------------------------------------------------------- start-up

struct Steuerelement {
    const char* name;
    // Compared with inherits(), so a base class is enough here: "QWidget" accepts whatever widget
    // class draws the chart.
    const char* klasse;
    // Object name of the direct parent widget. The positions in geometrie are relative to it, so
    // moving a control into another group box changes both fields.
    const char* container;
    QRect geometrie;
    // The family the control asks for, not the font found for it on the machine. The test of the
    // font substitution looks at the latter.
    const char* schriftart;
    int pixel;
    bool fett;
};

// Every control of the window: its kind, its container, its place there and
// its font (character height in pixels).
const Steuerelement Inventar[] = {
    {"PnlUeberschrift", "QLabel", "Form1", {13, 13, 985, 44}, "Arial", 20, true},
    {"GrpBoxEingabe", "QGroupBox", "Form1", {13, 75, 261, 312}, "Arial", 11, true},
    {"RadGrpTestfeld", "QGroupBox", "GrpBoxEingabe", {13, 24, 235, 81}, "Arial", 11, false},
    {"GrpBoxZahleingaben", "QGroupBox", "GrpBoxEingabe", {13, 111, 235, 65}, "Arial", 11, true},
    {"LblEdtAnzahl", "QLineEdit", "GrpBoxZahleingaben", {13, 33, 59, 22}, "Arial", 11, false},
    {"LblEdtMinimum", "QLineEdit", "GrpBoxZahleingaben", {88, 33, 59, 22}, "Arial", 11, false},
    {"LblEdtMaximum", "QLineEdit", "GrpBoxZahleingaben", {163, 33, 59, 22}, "Arial", 11, false},
    {"GrpBoxZwischenschritte", "QGroupBox", "GrpBoxEingabe", {13, 182, 235, 66}, "Arial", 11, false},
    {"ChkBoxZwischenschritte", "QCheckBox", "GrpBoxZwischenschritte", {13, 13, 137, 45}, "Arial", 9, false},
    {"LblEdtVerzoegerung", "QLineEdit", "GrpBoxZwischenschritte", {163, 33, 39, 22}, "Arial", 11, false},
    {"LblMillisekunden", "QLabel", "GrpBoxZwischenschritte", {208, 36, 14, 14}, "Arial", 11, false},
    {"GrpBoxSkalierung", "QGroupBox", "GrpBoxEingabe", {152, 254, 96, 43}, "Arial", 11, false},
    {"ChkBoxSkalierung", "QCheckBox", "GrpBoxSkalierung", {13, 17, 75, 17}, "Arial", 11, false},
    {"BitBtnZahlenErzeugen", "QPushButton", "GrpBoxEingabe", {13, 268, 124, 28}, "Arial", 11, false},
    {"GrpBoxVerarbeitung", "QGroupBox", "Form1", {13, 405, 261, 134}, "Arial", 11, true},
    {"BtnMinSort", "QPushButton", "GrpBoxVerarbeitung", {13, 26, 73, 28}, "Arial", 11, false},
    {"BtnRippleSort", "QPushButton", "GrpBoxVerarbeitung", {13, 92, 73, 28}, "Arial", 11, false},
    {"BtnInsertionSort", "QPushButton", "GrpBoxVerarbeitung", {175, 26, 73, 28}, "Arial", 11, false},
    {"BtnBubbleSort", "QPushButton", "GrpBoxVerarbeitung", {13, 59, 73, 28}, "Arial", 11, false},
    {"BtnQuickSort", "QPushButton", "GrpBoxVerarbeitung", {93, 59, 73, 28}, "Arial", 11, false},
    {"BtnShellSort", "QPushButton", "GrpBoxVerarbeitung", {175, 59, 73, 28}, "Arial", 11, false},
    {"BtnMaxSort", "QPushButton", "GrpBoxVerarbeitung", {93, 26, 73, 28}, "Arial", 11, false},
    {"GrpBoxAusgabe", "QGroupBox", "Form1", {286, 75, 713, 502}, "Arial", 11, true},
    {"LblOriginaleListe", "QLabel", "GrpBoxAusgabe", {13, 24, 68, 14}, "Arial", 11, false},
    {"LstBoxOriginal", "darstellung::Listenansicht", "GrpBoxAusgabe", {13, 44, 72, 381}, "Arial", 11, false},
    {"LblSortierteListe", "QLabel", "GrpBoxAusgabe", {98, 24, 67, 14}, "Arial", 11, false},
    {"LstBoxSortiert", "darstellung::Listenansicht", "GrpBoxAusgabe", {98, 44, 72, 381}, "Arial", 11, false},
    {"LblZwischenschrittListe", "QLabel", "GrpBoxAusgabe", {182, 24, 142, 14}, "Arial", 11, false},
    {"RchEdtZwischenschritte", "darstellung::ZeilenAnsicht", "GrpBoxAusgabe", {182, 44, 196, 381}, "Arial", 11, false},
    {"LblGrafischeDarstellung", "QLabel", "GrpBoxAusgabe", {392, 24, 206, 14}, "Arial", 11, false},
    {"ImgGrafik", "QWidget", "GrpBoxAusgabe", {392, 44, 308, 445}, "Arial", 11, true},
    {"LblAuswahl", "QLabel", "GrpBoxAusgabe", {334, 450, 44, 14}, "Arial", 11, false},
    {"LblAuswahlAusgabe", "QLabel", "GrpBoxAusgabe", {374, 469, 4, 18}, "Arial", 15, true},
    {"LblEdtSortierzeit", "QLineEdit", "GrpBoxAusgabe", {13, 467, 72, 22}, "Arial", 11, false},
    {"LblEdtZuweisungen", "QLineEdit", "GrpBoxAusgabe", {98, 467, 72, 22}, "Arial", 11, false},
    {"LblEdtVertauschungen", "QLineEdit", "GrpBoxAusgabe", {182, 467, 72, 22}, "Arial", 11, false},
    {"BitBtnReset", "QPushButton", "Form1", {13, 549, 80, 27}, "MS Sans Serif", 10, false},
    {"BitBtnInfo", "QPushButton", "Form1", {95, 549, 90, 27}, "MS Sans Serif", 10, false},
    {"BitBtnSchliessen", "QPushButton", "Form1", {188, 549, 85, 27}, "MS Sans Serif", 10, false},
};

// Walks through Inventar and compares each entry with the widget of that name. The name, parent,
// position and font have to agree together, since the other tests find their controls by these
// names alone.
TEST_F(Fenster, HatJedesSteuerelementMitNameArtUndPlatz)
{
    EXPECT_EQ(form->objectName(), u"Form1"_s);
    EXPECT_STREQ(form->metaObject()->className(), "TForm1");
    EXPECT_TRUE(form->isWindow());
    EXPECT_EQ(form->size(), QSize(1010, 590));
    // Ties the table to its expected length, so that a row lost while editing fails here instead
    // of silently leaving a control unchecked.
    EXPECT_EQ(std::size(Inventar), 39u);
    for (const Steuerelement& s : Inventar) {
        SCOPED_TRACE(s.name);
        QWidget* widget = form->findChild<QWidget*>(QString::fromLatin1(s.name));
        // Ends the test at the first missing control, because the lines below dereference the
        // pointer. The trace above puts the control's name into the failure message.
        ASSERT_NE(widget, nullptr);
        EXPECT_TRUE(widget->inherits(s.klasse));
        EXPECT_EQ(widget->parentWidget()->objectName(), QString::fromLatin1(s.container));
        // Labels grow to the right to show their whole caption.
        if (qobject_cast<QLabel*>(widget) && widget->objectName() != u"PnlUeberschrift"_s
            && widget->objectName() != u"LblAuswahlAusgabe"_s) {
            EXPECT_EQ(widget->pos(), s.geometrie.topLeft());
            EXPECT_EQ(widget->height(), s.geometrie.height());
            EXPECT_GE(widget->width(), s.geometrie.width());
        } else {
            // LblAuswahlAusgabe is compared exactly because it is still empty at this point. It
            // keeps its right edge and grows to the left: 374 + 4 = 378, the edge that Sortierlauf
            // checks again once a name is shown.
            EXPECT_EQ(widget->geometry(), s.geometrie);
        }
        EXPECT_EQ(widget->font().family(), QString::fromLatin1(s.schriftart));
        EXPECT_EQ(widget->font().pixelSize(), s.pixel);
        EXPECT_EQ(widget->font().bold(), s.fett);
    }
    QFont fenster = form->font();
    EXPECT_EQ(fenster.family(), u"MS Sans Serif"_s);
    EXPECT_EQ(fenster.pixelSize(), 10);
    EXPECT_EQ(c<QLabel>(u"PnlUeberschrift"_s)->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    // The caption labels of the labelled edits are Arial 11 as well.
    EXPECT_EQ(c<QLabel>(u"LblEdtAnzahl_Beschriftung"_s)->font().family(), u"Arial"_s);
    EXPECT_EQ(c<QLabel>(u"LblEdtAnzahl_Beschriftung"_s)->font().pixelSize(), 11);
    EXPECT_FALSE(c<QLabel>(u"LblEdtSortierzeit_Beschriftung"_s)->font().bold());
}

TEST_F(Fenster, LaesstSichMaximierenUndBehaeltDieSteuerelementeAmPlatz)
{
    const Qt::WindowFlags knoepfe = Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
        | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
    // Masks the flags first, so that other flags of the window do not matter and only the five
    // title bar hints have to be present.
    EXPECT_EQ(form->windowFlags() & knoepfe, knoepfe);
    // Window managers offer maximise only to a window that can grow; it never
    // shrinks below its layout.
    EXPECT_EQ(form->minimumSize(), QSize(1010, 590));
    EXPECT_GT(form->maximumWidth(), 1010);
    EXPECT_GT(form->maximumHeight(), 590);

    // Remembers where each named control stands in window coordinates. mapTo is needed because
    // pos() is relative to the parent and would miss a group box that moved with its contents.
    // Nameless widgets are left out since the object name is the key of the hash.
    QHash<QString, QRect> plaetze;
    // Qt's own parts of a control share their names.
    for (const QWidget* w : form->findChildren<QWidget*>())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(u"qt_"_s))
            plaetze.insert(w->objectName(), QRect(w->mapTo(form.get(), QPoint()), w->size()));
    form->showMaximized();
    // The window system may apply the new size later, so the test lets events run until it has
    // arrived. It must stop if the window did not grow: the comparison below would then pass
    // without having shown anything.
    ASSERT_TRUE(QTest::qWaitFor([this] { return form->width() > 1010 && form->height() > 590; }));
    for (const QWidget* w : form->findChildren<QWidget*>()) {
        if (plaetze.contains(w->objectName())) {
            EXPECT_EQ(QRect(w->mapTo(form.get(), QPoint()), w->size()), plaetze[w->objectName()])
                << w->objectName().toStdString();
        }
    }
    // The client area beyond the layout has the window's background.
    const QImage bild = form->grab().toImage();
    // The point (5, 5) lies in the margin before the first control at (13, 13). The other points
    // lie to the right of the 1010 x 590 layout, below it, and in the far corner of the maximised
    // window.
    const QColor hintergrund = form->palette().color(QPalette::Window);
    EXPECT_EQ(bild.pixelColor(5, 5), hintergrund);
    for (const QPoint p : {QPoint(1020, 300), QPoint(500, 600), QPoint(bild.width() - 1, bild.height() - 1)})
        EXPECT_EQ(bild.pixelColor(p), hintergrund) << p.x() << "," << p.y();

    form->showNormal();
    EXPECT_TRUE(QTest::qWaitFor([this] { return form->size() == QSize(1010, 590); }));
}

TEST_F(Fenster, ErsetztFehlendeSchriftenDurchMassgleiche)
{
    // Substitution takes place only where the wanted family is missing, and it needs its
    // replacement to be present. On other machines there is nothing to test, so the test is
    // skipped rather than failed.
    if (QFontDatabase::families().contains(u"Arial"_s))
        GTEST_SKIP() << "Arial itself is installed";
    if (!QFontDatabase::families().contains(u"Liberation Sans"_s))
        GTEST_SKIP() << "fonts-liberation is not installed";
    // QFontInfo reports the font actually used, whereas QFont::family() would still return the
    // requested name. Liberation Sans has the same character widths as Arial, which keeps captions
    // within the fixed layout.
    EXPECT_EQ(QFontInfo(c<QWidget>(u"LblEdtAnzahl"_s)->font()).family(), u"Liberation Sans"_s);
    EXPECT_EQ(QFontInfo(c<QWidget>(u"BitBtnReset"_s)->font()).family(), u"Liberation Sans"_s);
}

TEST_F(Fenster, ListenzeilenSindVierzehnPixelHoch)
{
    Schritte(false);
    Klick(u"BitBtnZahlenErzeugen"_s);
    // Takes the distance between the tops of rows 0 and 1, so that the frame and margins of the
    // view cancel out. The default count of 100 supplies the two rows this needs.
    auto* liste = c<QAbstractItemView>(u"LstBoxOriginal"_s);
    EXPECT_EQ(liste->visualRect(liste->model()->index(1, 0)).top()
                  - liste->visualRect(liste->model()->index(0, 0)).top(),
              14);
}

TEST_F(Fenster, BeschriftetJedesEingabefeldMitSeinemBuddy)
{
    const std::pair<QString, QString> felder[] = {
        {u"LblEdtAnzahl"_s, u"Anzahl"_s},
        {u"LblEdtMinimum"_s, u"Minimum"_s},
        {u"LblEdtMaximum"_s, u"Maximum"_s},
        {u"LblEdtVerzoegerung"_s, u"Verzögerung"_s},
        {u"LblEdtSortierzeit"_s, u"Sortierzeit in s"_s},
        {u"LblEdtZuweisungen"_s, u"Zuweisungen"_s},
        {u"LblEdtVertauschungen"_s, u"Vertauschungen"_s},
    };
    // Finds the caption from the edit's side by looking for the label whose buddy is that edit.
    // This proves the link itself, which a lookup of the label by its own name would not.
    for (const auto& [name, beschriftung] : felder) {
        SCOPED_TRACE(name.toStdString());
        auto* edit = c<QLineEdit>(name);
        QLabel* gefunden = nullptr;
        for (QLabel* label : form->findChildren<QLabel*>())
            if (label->buddy() == edit)
                gefunden = label;
        ASSERT_NE(gefunden, nullptr);
        EXPECT_EQ(gefunden->text(), beschriftung);
        // QRect::bottom() is the last row inside the label, so 1 leads to the first row below it
        // and 3 is the gap. For an edit at y = 33 the label therefore ends in row 29.
        EXPECT_EQ(gefunden->geometry().bottom() + 1 + 3, edit->y());
        EXPECT_EQ(gefunden->x(), edit->x());
    }
    for (const QString& name : {u"LblEdtSortierzeit"_s, u"LblEdtZuweisungen"_s, u"LblEdtVertauschungen"_s}) {
        EXPECT_TRUE(c<QLineEdit>(name)->isReadOnly());
        // The three result fields are read-only and must not accept the focus by Tab, otherwise
        // they would turn up between the inputs in the tab order.
        EXPECT_FALSE(c<QWidget>(name)->focusPolicy() & Qt::TabFocus);
    }
}

TEST_F(Fenster, StartetImLeerenZustand)
{
    EXPECT_EQ(form->windowTitle(), u"Ordnarium (V1.6)"_s);
    EXPECT_EQ(c<QLabel>(u"PnlUeberschrift"_s)->text(), u"O  r  d  n  a  r  i  u  m   (V 1 . 6)"_s);
    // Checks the start values against the limits used later: 100 numbers and a maximum of 440 are
    // the largest values that generate without a warning, so a click on the untouched window shows
    // no message.
    Erwarte_Zustand(Zustand::Leer);
    EXPECT_TRUE(Grafik_Leer());
    EXPECT_EQ(c<QLabel>(u"LblAuswahlAusgabe"_s)->text(), QString());
    EXPECT_EQ(Text(u"LblEdtAnzahl"_s), u"100"_s);
    EXPECT_EQ(Text(u"LblEdtMinimum"_s), u"0"_s);
    EXPECT_EQ(Text(u"LblEdtMaximum"_s), u"440"_s);
    EXPECT_EQ(Text(u"LblEdtVerzoegerung"_s), u"50"_s);
    EXPECT_TRUE(c<QCheckBox>(u"ChkBoxZwischenschritte"_s)->isChecked());
    EXPECT_TRUE(c<QCheckBox>(u"ChkBoxSkalierung"_s)->isChecked());
    EXPECT_EQ(c<QLabel>(u"LblGrafischeDarstellung"_s)->text(), u"Grafische Darstellung des Feldes (skaliert)"_s);

    auto* gruppe = c<QGroupBox>(u"RadGrpTestfeld"_s);
    EXPECT_EQ(gruppe->title(), u"Testfeld"_s);
    const QList<QRadioButton*> eintraege = gruppe->findChildren<QRadioButton*>();
    ASSERT_EQ(eintraege.size(), 4);
    const QStringList texte = {u"Zufällig"_s, u"Eigene Eingabe"_s, u"Aufsteigend (1 - x)"_s, u"Absteigend (x - 1)"_s};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(eintraege[i]->text(), texte[i]);
        // Exactly the first item is chosen, and it also has the focus below. Tests that need
        // random numbers rely on this and do not call Modus.
        EXPECT_EQ(eintraege[i]->isChecked(), i == 0);
    }
    EXPECT_EQ(QApplication::focusWidget(), eintraege[0]);
}

// ---------------------------------------------------------------- input panel

TEST_F(Fenster, TestfeldWahlStelltDieGrenzenUm)
{
    auto* minimum = c<QLineEdit>(u"LblEdtMinimum"_s);
    auto* maximum = c<QLineEdit>(u"LblEdtMaximum"_s);
    const auto beschriftung = [this](QLineEdit* edit) {
        for (QLabel* label : form->findChildren<QLabel*>())
            if (label->buddy() == edit)
                return label;
        return static_cast<QLabel*>(nullptr);
    };
    struct Fall {
        Testfeld modus;
        QString min;
        QString max;
        bool aktiv;
    };
    // Zufaellig comes last because the window starts with it, and choosing the current item
    // changes nothing. Coming from another item, the bounds have to return to 0 and 440 and become
    // editable again.
    for (const Fall& fall : {Fall{Testfeld::EigeneEingabe, u"variabel"_s, u"variabel"_s, false},
                             Fall{Testfeld::Aufsteigend, u"1"_s, u"s. Anzahl"_s, false},
                             Fall{Testfeld::Absteigend, u"1"_s, u"s. Anzahl"_s, false},
                             Fall{Testfeld::Zufaellig, u"0"_s, u"440"_s, true}}) {
        SCOPED_TRACE(static_cast<int>(fall.modus));
        // Overwrites both bounds before each change. Aufsteigend and Absteigend show the same
        // texts, so without the 12 and 34 the second of them would pass even if the change had no
        // effect.
        Text(u"LblEdtMinimum"_s, u"12"_s);
        Text(u"LblEdtMaximum"_s, u"34"_s);
        Modus(fall.modus);
        EXPECT_EQ(minimum->text(), fall.min);
        EXPECT_EQ(maximum->text(), fall.max);
        EXPECT_EQ(minimum->isEnabled(), fall.aktiv);
        EXPECT_EQ(maximum->isEnabled(), fall.aktiv);
        EXPECT_EQ(beschriftung(minimum)->isEnabled(), fall.aktiv);
        EXPECT_EQ(beschriftung(maximum)->isEnabled(), fall.aktiv);
    }
    // Choosing the item that is already chosen changes nothing.
    Text(u"LblEdtMinimum"_s, u"12"_s);
    // The 12 was typed after Zufaellig had been chosen, so it would turn into 0 if the repeated
    // choice ran the switch again.
    Modus(Testfeld::Zufaellig);
    EXPECT_EQ(minimum->text(), u"12"_s);
    EXPECT_EQ(Text(u"LblEdtAnzahl"_s), u"100"_s);
}

// Each box starts checked, so it is switched off first and then on again; that way both directions
// are real changes. The delay field, its caption and its unit label have to follow the step box
// together.
TEST_F(Fenster, SchrittUndSkalierungsboxSchaltenIhreNachbarn)
{
    Schritte(false);
    EXPECT_FALSE(Aktiv(u"LblEdtVerzoegerung"_s));
    EXPECT_FALSE(Aktiv(u"LblMillisekunden"_s));
    EXPECT_FALSE(Aktiv(u"LblEdtVerzoegerung_Beschriftung"_s));
    Schritte(true);
    EXPECT_TRUE(Aktiv(u"LblEdtVerzoegerung"_s));
    EXPECT_TRUE(Aktiv(u"LblMillisekunden"_s));
    EXPECT_TRUE(Aktiv(u"LblEdtVerzoegerung_Beschriftung"_s));

    Skalierung(false);
    EXPECT_EQ(c<QLabel>(u"LblGrafischeDarstellung"_s)->text(), u"Grafische Darstellung des Feldes"_s);
    Skalierung(true);
    EXPECT_EQ(c<QLabel>(u"LblGrafischeDarstellung"_s)->text(), u"Grafische Darstellung des Feldes (skaliert)"_s);
}

// ---------------------------------------------------------------- keyboard

TEST_F(Fenster, ZahlenfelderNehmenGetipptNurZiffern)
{
    for (const QString& name : {u"LblEdtAnzahl"_s, u"LblEdtMinimum"_s, u"LblEdtMaximum"_s, u"LblEdtVerzoegerung"_s}) {
        SCOPED_TRACE(name.toStdString());
        auto* edit = c<QLineEdit>(name);
        edit->setFocus();
        edit->setText(u"12"_s);
        edit->end(false);
        // None of these characters may arrive, and that includes the minus sign. Negative bounds
        // are accepted by the generation, but the tests set them as text because they cannot be
        // typed.
        QTest::keyClicks(edit, u"-,a x+$"_s);
        EXPECT_EQ(edit->text(), u"12"_s);
        QTest::keyClicks(edit, u"34"_s);
        QTest::keyClick(edit, Qt::Key_Backspace);
        EXPECT_EQ(edit->text(), u"123"_s);
        // Keys that type no character keep working.
        QTest::keyClick(edit, Qt::Key_Home);
        // The cursor stands before "123" after Home, so Delete leaves "23". End and Left then move
        // it between the two digits, where the 9 gives "293". The test thus proves cursor movement
        // as well as deletion.
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClick(edit, Qt::Key_Left);
        QTest::keyClicks(edit, u"9"_s);
        EXPECT_EQ(edit->text(), u"293"_s);
        // Copy, paste, cut, undo and select all do nothing here.
        QApplication::clipboard()->setText(u"77"_s);
        for (const Qt::Key taste : {Qt::Key_A, Qt::Key_C, Qt::Key_V, Qt::Key_X, Qt::Key_Z})
            QTest::keyClick(edit, taste, Qt::ControlModifier);
        // The clipboard holds 77 and no key combination has changed the field, so neither the
        // paste nor the cut took effect. The cursor still stands behind the 9, which the next
        // insertion depends on.
        EXPECT_EQ(edit->text(), u"293"_s);
        EXPECT_FALSE(edit->hasSelectedText());
        // Pasting with Shift+Insert still inserts, unfiltered.
        QApplication::clipboard()->setText(u"-5"_s);
        QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
        // The clipboard text lands at the cursor between 29 and 3, giving "29" + "-5" + "3". Such
        // text can only be judged when the numbers are generated, since the key filter does not
        // see it.
        EXPECT_EQ(edit->text(), u"29-53"_s);
        // Ctrl+Backspace would delete the whole word before the cursor.
        QTest::keyClick(edit, Qt::Key_Backspace, Qt::ControlModifier);
        EXPECT_EQ(edit->text(), u"29-53"_s);
    }
}

// Sends composed text, which reaches an edit as input method events and not as key presses, so the
// filter for typed keys would not catch it.
TEST_F(Fenster, ZahlenfelderFilternTextVonEingabemethoden)
{
    struct Uebergabe {
        QString vorschau; // the preedit shown while composing
        QString text; // the committed text
    };
    // A dead circumflex, a compose sequence and an input method's commits.
    const Uebergabe folge[] = {{u"^"_s, {}}, {{}, u"^"_s},  {u"´"_s, {}}, {{}, u"´a"_s}, {{}, u"-"_s},
                               {{}, u"4"_s}, {{}, u"5x"_s}, {u"6"_s, {}}, {{}, u"67"_s}};
    for (const QString& name : {u"LblEdtAnzahl"_s, u"LblEdtMinimum"_s, u"LblEdtMaximum"_s, u"LblEdtVerzoegerung"_s}) {
        SCOPED_TRACE(name.toStdString());
        auto* edit = c<QLineEdit>(name);
        edit->setFocus();
        edit->setText(u"123"_s);
        edit->end(false);
        for (const Uebergabe& schritt : folge) {
            QInputMethodEvent ereignis(schritt.vorschau, {});
            // A step carries either a preview or a commit. The preview never becomes part of
            // text(); a commit is taken or refused as a whole. Starting from 123, "4" and "67" are
            // added, while "5x" is dropped together with its valid digit, so the result is 123467.
            ereignis.setCommitString(schritt.text);
            QApplication::sendEvent(edit, &ereignis);
        }
        EXPECT_EQ(edit->text(), u"123467"_s);
    }
}

// Steps are off, so generating and sorting finish within the key press and the state can be
// checked on the next line. The test goes through the states in order, because Enter can only be
// seen to generate while the window is empty.
TEST_F(Fenster, EnterKlicktDenStandardknopfOderDenFokussiertenKnopf)
{
    Schritte(false);
    Modus(Testfeld::Aufsteigend);
    Text(u"LblEdtAnzahl"_s, u"4"_s);
    QTest::keyClick(c<QLineEdit>(u"LblEdtAnzahl"_s), Qt::Key_Return);
    EXPECT_EQ(Zeilen(u"LstBoxOriginal"_s).size(), 4);
    Erwarte_Zustand(Zustand::Erzeugt);

    // The default button is disabled now: Enter in an edit does nothing.
    QTest::keyClick(c<QLineEdit>(u"LblEdtAnzahl"_s), Qt::Key_Return);
    EXPECT_EQ(Zeilen(u"LstBoxOriginal"_s).size(), 4);

    // Enter on a focused button clicks that one.
    c<QPushButton>(u"BtnBubbleSort"_s)->setFocus();
    QTest::keyClick(c<QPushButton>(u"BtnBubbleSort"_s), Qt::Key_Return);
    EXPECT_EQ(c<QLabel>(u"LblAuswahlAusgabe"_s)->text(), u"BubbleSort"_s);

    c<QPushButton>(u"BitBtnReset"_s)->setFocus();
    // Enter on the number pad is a key of its own in Qt, Key_Enter instead of Key_Return, and has
    // to click the focused button just the same.
    QTest::keyClick(c<QPushButton>(u"BitBtnReset"_s), Qt::Key_Enter, Qt::KeypadModifier);
    Erwarte_Zustand(Zustand::Leer);

    // From a radio item, a check box or a list box Enter generates; from the
    // step listing it does not.
    auto* listung = c<QAbstractItemView>(u"RchEdtZwischenschritte"_s);
    listung->setFocus();
    QTest::keyClick(listung, Qt::Key_Return);
    // The window must still be empty here for the next check to mean anything: the generate button
    // is enabled only in this state, so the Enter on the check box can show its effect.
    Erwarte_Zustand(Zustand::Leer);
    auto* schritte = c<QCheckBox>(u"ChkBoxZwischenschritte"_s);
    QTest::keyClick(schritte, Qt::Key_Return);
    Erwarte_Zustand(Zustand::Erzeugt);
    Klick(u"BitBtnReset"_s);
    // The reset before this line kept the chosen mode and the count, so the Enter from the list
    // box generates the same four numbers once more.
    QTest::keyClick(c<QAbstractItemView>(u"LstBoxOriginal"_s), Qt::Key_Return);
    Erwarte_Zustand(Zustand::Erzeugt);
}

TEST_F(Fenster, BeschleunigerMitAltUndAufKnoepfenOhne)
{
    Schritte(false);
    Modus(Testfeld::Absteigend);
    Text(u"LblEdtAnzahl"_s, u"5"_s);
    form->activateWindow();
    // Shortcuts are delivered only to the active window, and activation is up to the window
    // system. Without this wait the Alt key below could go nowhere.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form.get(), Qt::Key_Z, Qt::AltModifier);
    // A shortcut clicks the button animated, a moment later.
    EXPECT_TRUE(QTest::qWaitFor([this] { return Aktiv(u"BtnMinSort"_s); }, 2000));
    Erwarte_Zustand(Zustand::Erzeugt);

    // A plain letter in an edit is typed, not an accelerator.
    auto* anzahl = c<QLineEdit>(u"LblEdtAnzahl"_s);
    anzahl->setFocus();
    // The digit filter refuses the letter. If it reached a sort button the window would change to
    // Sortiert, so the unchanged state shows that no run was started.
    QTest::keyClick(anzahl, Qt::Key_Q);
    Erwarte_Zustand(Zustand::Erzeugt);

    // On a button it is one: "a" is the accelerator of "M&axSort".
    c<QPushButton>(u"BtnMinSort"_s)->setFocus();
    // Unlike the Alt shortcut, this click takes effect inside the key press, which is why the
    // result is compared at once without waiting.
    QTest::keyClick(c<QPushButton>(u"BtnMinSort"_s), Qt::Key_A);
    EXPECT_EQ(c<QLabel>(u"LblAuswahlAusgabe"_s)->text(), u"MaxSort"_s);
    Erwarte_Zustand(Zustand::Sortiert);
}

// Presses Tab as often as the expected order has entries and notes where the focus lands each
// time. The steps are switched off only for the generation, which would otherwise wait.
TEST_F(Fenster, TabBesuchtDieEingabenUndKnoepfeInIhrerReihenfolge)
{
    Schritte(false);
    Modus(Testfeld::Aufsteigend);
    Text(u"LblEdtAnzahl"_s, u"3"_s);
    Klick(u"BitBtnZahlenErzeugen"_s);
    Schritte(true);
    // Choosing Zufaellig after generating makes the two bounds usable again, and Schritte(true)
    // does the same for the delay. Tab skips disabled controls, so these fields would otherwise be
    // missing from the sequence.
    Modus(Testfeld::Zufaellig);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    c<QWidget>(u"RadGrpTestfeld0"_s)->setFocus();
    // "Zahlen erzeugen" and "Skalierung" are disabled after a generation.
    const QStringList erwartet = Tabfolge_Nach_Dem_Erzeugen();
    QStringList besucht;
    for (int i = 0; i < erwartet.size(); ++i) {
        // The key goes to whichever widget has the focus now, as a real key press would. Sending
        // it to a fixed widget would not follow the chain.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        besucht << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(besucht, erwartet);
}

// An action that disables the button it was started from leaves the focus
// with the window: Enter and Space then start nothing, and Tab goes on from
// where the button stood.
struct FokusNachAktion {
    enum Ausloeser { Maus, Leertaste, Eingabetaste };
    const char* knopf;
    Ausloeser ausloeser;
    // Where Tab continues once the button is disabled. After generating that is BtnMinSort, the
    // first usable sort button; after a sort run the sort buttons are disabled too, and
    // BitBtnReset comes next.
    const char* naechsterNachTab;
};

// GoogleTest finds this function through the argument's namespace, so it has to stay beside the
// type. It replaces the byte dump that would otherwise describe the parameter in a failure.
void PrintTo(const FokusNachAktion& fall, std::ostream* aus)
{
    *aus << fall.knopf << (fall.ausloeser == FokusNachAktion::Maus ? " mouse" : " key");
}

class FokusNachDeaktivierung : public FensterTest, public ::testing::WithParamInterface<FokusNachAktion> {};

// Starts an action by mouse or key, then checks three things in turn: the window itself has the
// focus, Enter and Space start nothing from there, and Tab continues at the expected control.
TEST_P(FokusNachDeaktivierung, BleibtBeimFensterUndTabGehtVonDortWeiter)
{
    const FokusNachAktion& fall = GetParam();
    Schritte(false);
    Modus(Testfeld::Aufsteigend);
    Text(u"LblEdtAnzahl"_s, u"3"_s);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    const QString knopfName = QString::fromLatin1(fall.knopf);
    // The sort buttons need a generated field before they can be pressed. When the generate button
    // is itself under test the field must still be missing, as that button would be disabled after
    // a first click.
    if (knopfName != u"BitBtnZahlenErzeugen"_s)
        Klick(u"BitBtnZahlenErzeugen"_s);
    auto* knopf = c<QPushButton>(knopfName);
    switch (fall.ausloeser) {
    case FokusNachAktion::Maus:
        // A click moves the focus from the edit onto the button before it acts.
        c<QLineEdit>(u"LblEdtAnzahl"_s)->setFocus();
        QTest::mouseClick(knopf, Qt::LeftButton);
        break;
    case FokusNachAktion::Leertaste:
        knopf->setFocus();
        QTest::keyClick(knopf, Qt::Key_Space);
        break;
    case FokusNachAktion::Eingabetaste:
        knopf->setFocus();
        QTest::keyClick(knopf, Qt::Key_Return);
        break;
    }
    // If the button stayed enabled it would rightly keep the focus, and the checks below would say
    // nothing about a disabled one. The test stops here in that case.
    ASSERT_FALSE(knopf->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), form.get());

    const QString auswahl = c<QLabel>(u"LblAuswahlAusgabe"_s)->text();
    const QStringList original = Zeilen(u"LstBoxOriginal"_s);
    // The label with the name of the sort and the original list are compared after each key: a new
    // sort would change the first, a new generation the second, and a moved focus shows in the
    // third check.
    for (const Qt::Key taste : {Qt::Key_Return, Qt::Key_Space}) {
        QTest::keyClick(form.get(), taste);
        EXPECT_EQ(c<QLabel>(u"LblAuswahlAusgabe"_s)->text(), auswahl);
        EXPECT_EQ(Zeilen(u"LstBoxOriginal"_s), original);
        EXPECT_EQ(QApplication::focusWidget(), form.get());
    }
    QTest::keyClick(form.get(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(fall.naechsterNachTab));
}

INSTANTIATE_TEST_SUITE_P(
    Fenster, FokusNachDeaktivierung,
    ::testing::Values(FokusNachAktion{"BitBtnZahlenErzeugen", FokusNachAktion::Leertaste, "BtnMinSort"},
                      FokusNachAktion{"BitBtnZahlenErzeugen", FokusNachAktion::Maus, "BtnMinSort"},
                      FokusNachAktion{"BitBtnZahlenErzeugen", FokusNachAktion::Eingabetaste, "BtnMinSort"},
                      FokusNachAktion{"BtnMinSort", FokusNachAktion::Leertaste, "BitBtnReset"},
                      FokusNachAktion{"BtnMinSort", FokusNachAktion::Maus, "BitBtnReset"},
                      FokusNachAktion{"BtnBubbleSort", FokusNachAktion::Leertaste, "BitBtnReset"},
                      FokusNachAktion{"BtnQuickSort", FokusNachAktion::Eingabetaste, "BitBtnReset"},
                      FokusNachAktion{"BtnMaxSort", FokusNachAktion::Leertaste, "BitBtnReset"}));

// ---------------------------------------------------------------- generation

TEST_F(Fenster, ErzeugtAufUndAbsteigendeReihenOhneWarnung)
{
    Schritte(false);
    Text(u"LblEdtAnzahl"_s, u"5"_s);
    Modus(Testfeld::Aufsteigend);
    Klick(u"BitBtnZahlenErzeugen"_s);
    EXPECT_EQ(Zeilen(u"LstBoxOriginal"_s), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}));
    Erwarte_Zustand(Zustand::Erzeugt);
    EXPECT_FALSE(Grafik_Leer());

    Klick(u"BitBtnReset"_s);
    Modus(Testfeld::Absteigend);
    Klick(u"BitBtnZahlenErzeugen"_s);
    EXPECT_EQ(Zeilen(u"LstBoxOriginal"_s), (QStringList{u"5"_s, u"4"_s, u"3"_s, u"2"_s, u"1"_s}));
    // The recorded messages cover the whole test, so this one line vouches for both generations.
    EXPECT_TRUE(Dialogantworten::Meldungen().empty());
}

TEST_F(Fenster, ErzeugtZufallswerteInnerhalbDerGrenzen)
{
    Schritte(false);
    Text(u"LblEdtMinimum"_s, u"-3"_s);
    Text(u"LblEdtMaximum"_s, u"4"_s);
    Klick(u"BitBtnZahlenErzeugen"_s);
    const QStringList werte = Zeilen(u"LstBoxOriginal"_s);
    ASSERT_EQ(werte.size(), 100);
    for (const QString& wert : werte) {
        EXPECT_GE(wert.toInt(), -3);
        EXPECT_LE(wert.toInt(), 4);
    }

    Klick(u"BitBtnReset"_s);
    Text(u"LblEdtMinimum"_s, u"7"_s);
    Text(u"LblEdtMaximum"_s, u"7"_s);
    Klick(u"BitBtnZahlenErzeugen"_s);
    // Equal bounds are a valid range with one value and not an error; only a minimum above the
    // maximum is. Each of the 100 numbers must then be 7.
    EXPECT_EQ(Zeilen(u"LstBoxOriginal"_s), QStringList(100, u"7"_s));
}

// This range holds 2147483647 + 2147483648 + 1 = 4294967296 values, one more than the largest
// unsigned 32-bit number. A range size computed in 32 bits would wrap to 0.
TEST_F(Fenster, ZiehtAusDemGanzenBereichWennDieGrenzenIhnUmspannen)
{
    Schritte(false);
    Text(u"LblEdtMinimum"_s, u"-2147483648"_s);
    Text(u"LblEdtMaximum"_s, u"2147483647"_s);
    Klick(u"BitBtnZahlenErzeugen"_s);
    const QStringList werte = Zeilen(u"LstBoxOriginal"_s);
    ASSERT_EQ(werte.size(), 100);
    int negativ = 0;
    for (const QString& wert : werte)
        negativ += wert.startsWith(u'-');
    // About half of the numbers should be negative: 50 expected with a standard deviation of 5.
    // The limits lie eight deviations away, so an even draw practically never fails here, while
    // one stuck on a single sign does.
    EXPECT_GT(negativ, 10);
    EXPECT_LT(negativ, 90);
}

TEST_F(Fenster, SetztUngueltigeAnzahlUndGrenzenAufDieStandardwerte)
{
    Schritte(false);
    Text(u"LblEdtAnzahl"_s, u"0"_s);
    Text(u"LblEdtMinimum"_s, u"10"_s);
    Text(u"LblEdtMaximum"_s, u"5"_s);
    Klick(u"BitBtnZahlenErzeugen"_s);

    // Both faults are reported in one click, the count before the bounds, and the generation then
    // carries on with the defaults. The size has to be asserted because the lines below index into
    // the list.
    ASSERT_EQ(Dialogantworten::Meldungen().size(), 2u);
    EXPECT_EQ(Dialogantworten::Meldungen()[0].titel, u"Fehler"_s);
    EXPECT_EQ(Dialogantworten::Meldungen()[0].art, plattform::Meldungsart::Fehler);
    EXPECT_EQ(Meldungstexte(),
              (std::vector<QString>{
                  u"Der Wert von Anzahl ist kleiner als 1.\n"
                  u"Aus diesem Grund wird Anzahl mit dem Standardwert reinitialisiert."_s,
                  u"Der Wert von Minimum ist größer als der Wert von Maximum.\n"
                  u"Aus diesem Grund werden Minimum und Maximum mit den Standardwerten reinitialisiert."_s}));
    EXPECT_EQ(Text(u"LblEdtAnzahl"_s), u"100"_s);
    EXPECT_EQ(Text(u"LblEdtMinimum"_s), u"0"_s);
    EXPECT_EQ(Text(u"LblEdtMaximum"_s), u"440"_s);
    const QStringList werte = Zeilen(u"LstBoxOriginal"_s);
    ASSERT_EQ(werte.size(), 100);
    for (const QString& wert : werte)
        EXPECT_TRUE(wert.toInt() >= 0 && wert.toInt() <= 440) << wert.toStdString();
    Erwarte_Zustand(Zustand::Erzeugt);
}

TEST_F(Fenster, GibtDieGrafikUeberHundertElementenAufUndWartetDannNicht)
{
    Text(u"LblEdtAnzahl"_s, u"101"_s);
    // Not a number, but a field the chart cannot show never reads it.
    Text(u"LblEdtVerzoegerung"_s, u"x"_s);
    Klick(u"BitBtnZahlenErzeugen"_s);
    EXPECT_EQ(Zeilen(u"LstBoxOriginal"_s).size(), 101);
    ASSERT_EQ(Dialogantworten::Meldungen().size(), 1u);
    EXPECT_EQ(Dialogantworten::Meldungen()[0].titel, u"Warnung"_s);
    EXPECT_EQ(Dialogantworten::Meldungen()[0].art, plattform::Meldungsart::Warnung);
    EXPECT_EQ(Dialogantworten::Meldungen()[0].text,
              u"Der Wert von Anzahl ist größer als 100. Eine korrekte grafische Darstellung des Feldes ist somit "
              u"nicht möglich.\nAus diesem Grund wird die grafische Darstellung für den aktuellen Sortiervorgang "
              u"deaktivert."_s);
    EXPECT_TRUE(Grafik_Leer());

    Klick(u"BtnRippleSort"_s);
    // RippleSort lists a line for each comparison: 101 * 100 / 2 = 5050, plus the line of the
    // unsorted field. The same rule gives the ten lines for five numbers in Sortierlauf.
    EXPECT_EQ(Zeilen(u"RchEdtZwischenschritte"_s).size(), 1 + 101 * 100 / 2);
    // The only message is still the warning from the generation. The delay "x" would have added a
    // conversion error if one of the 5050 steps had read it.
    EXPECT_EQ(Dialogantworten::Meldungen().size(), 1u);
    EXPECT_TRUE(Grafik_Leer());
    Erwarte_Zustand(Zustand::Sortiert);
}

struct Skalierungsfall {
    Testfeld modus;
    QStringList eingaben; // own entries, or the bounds "Minimum", "Maximum"
    // Position of the scaling box before the generation. A warning can only be expected where this
    // is false.
    bool skaliert;
    // The warning up to its limit, which the test completes with "440" and the common ending. An
    // empty optional means that no message may appear.
    std::optional<QString> warnungsanfang;
};

void PrintTo(const Skalierungsfall& fall, std::ostream* aus)
{
    *aus << "Modus " << static_cast<int>(fall.modus) << ": " << fall.eingaben.join(u' ').toStdString();
}

class Skalierungswarnung : public Fenster, public ::testing::WithParamInterface<Skalierungsfall> {};

TEST_P(Skalierungswarnung, SchaltetDieSkalierungNurUeber440Ein)
{
    const Skalierungsfall& fall = GetParam();
    Schritte(false);
    Skalierung(fall.skaliert);
    if (fall.modus == Testfeld::Zufaellig) {
        Text(u"LblEdtMinimum"_s, fall.eingaben[0]);
        Text(u"LblEdtMaximum"_s, fall.eingaben[1]);
        Klick(u"BitBtnZahlenErzeugen"_s);
    } else {
        Eigenes_Feld(fall.eingaben);
    }
    Erwarte_Zustand(Zustand::Erzeugt);
    // Reads as an implication: if a warning is expected, the box must have been switched on. Where
    // none is expected its position is not checked.
    EXPECT_TRUE(c<QCheckBox>(u"ChkBoxSkalierung"_s)->isChecked() || !fall.warnungsanfang);
    if (!fall.warnungsanfang) {
        EXPECT_TRUE(Dialogantworten::Meldungen().empty());
        return;
    }
    ASSERT_EQ(Dialogantworten::Meldungen().size(), 1u);
    EXPECT_EQ(Dialogantworten::Meldungen()[0].titel, u"Warnung"_s);
    EXPECT_EQ(Dialogantworten::Meldungen()[0].text,
              *fall.warnungsanfang
                  + u"440. Eine korrekte grafische Darstellung des Feldes ist somit nicht möglich.\n"
                    u"Aus diesem Grund wird die Skalierung für den aktuellen Sortiervorgang aktivert."_s);
    EXPECT_EQ(c<QLabel>(u"LblGrafischeDarstellung"_s)->text(), u"Grafische Darstellung des Feldes (skaliert)"_s);
}

// The limit itself still passes: 440 gives no warning and 500 does. For random numbers the maximum
// entered is what counts and not the numbers drawn, so the outcome does not depend on chance.
INSTANTIATE_TEST_SUITE_P(
    Fenster, Skalierungswarnung,
    ::testing::Values(
        Skalierungsfall{Testfeld::Zufaellig,
                        {u"0"_s, u"500"_s},
                        false,
                        u"Sie haben die Skalierung deaktiviert, und der Wert von Maximum ist größer als "_s},
        Skalierungsfall{Testfeld::Zufaellig, {u"0"_s, u"500"_s}, true, std::nullopt},
        Skalierungsfall{Testfeld::Zufaellig, {u"0"_s, u"440"_s}, false, std::nullopt},
        Skalierungsfall{Testfeld::EigeneEingabe,
                        {u"3"_s, u"600"_s},
                        false,
                        u"Sie haben die Skalierung deaktiviert, und wenigstens ein von Ihnen eingegebener Wert ist "
                        u"größer als "_s},
        // The largest entry starts from 0, so negative entries never exceed it.
        Skalierungsfall{Testfeld::EigeneEingabe, {u"-5"_s, u"-3"_s}, false, std::nullopt}));

// The field is read with hexadecimal prefixes, signs and a leading blank: " +$1F" is 1 * 16 + 15 =
// 31 and "0x10" is 16. The original list shows the converted decimal values, not the text that was
// entered.
TEST_F(Fenster, FragtJedenEigenenWertAbUndNimmtHexUndVorzeichen)
{
    Schritte(false);
    Eigenes_Feld({u" +$1F"_s, u"-7"_s, u"0x10"_s});
    EXPECT_EQ(Dialogantworten::Gestellte_Eingaben(), 3u);
    EXPECT_EQ(Dialogantworten::Letzte_Aufforderung(), u"Bitte geben Sie Wert Nr. 3 von 3 ein: "_s);
    EXPECT_EQ(Zeilen(u"LstBoxOriginal"_s), (QStringList{u"31"_s, u"-7"_s, u"16"_s}));
    Erwarte_Zustand(Zustand::Erzeugt);
}

TEST_F(Fenster, AbbruchDerEingabeSetztDasFensterZurueck)
{
    Modus(Testfeld::EigeneEingabe);
    Text(u"LblEdtAnzahl"_s, u"5"_s);
    Dialogantworten::Eingabe_Vormerken(u"1"_s);
    Dialogantworten::Eingabe_Vormerken(u"2"_s);
    // An empty optional stands for pressing cancel. It arrives at the third of five prompts, so
    // exactly three are asked, and the two values already entered must not show up anywhere.
    Dialogantworten::Eingabe_Vormerken(std::nullopt);
    Klick(u"BitBtnZahlenErzeugen"_s);
    EXPECT_EQ(Dialogantworten::Gestellte_Eingaben(), 3u);
    ASSERT_EQ(Dialogantworten::Meldungen().size(), 1u);
    EXPECT_EQ(Dialogantworten::Meldungen()[0].titel, u"Warnung"_s);
    EXPECT_EQ(Dialogantworten::Meldungen()[0].text, u"Sie haben die Zahleingabe abgebrochen."_s);
    Erwarte_Zustand(Zustand::Leer);
    EXPECT_TRUE(Grafik_Leer());
    EXPECT_EQ(Text(u"LblEdtAnzahl"_s), u"5"_s);
}

struct Konvertierungsfall {
    const char* bezeichnung;
    QString anzahl;
    // Own entries in the order of the prompts. If the list is empty the test stays in the random
    // mode and the fault lies in anzahl.
    QStringList eingaben;
    QString meldung;
};

void PrintTo(const Konvertierungsfall& fall, std::ostream* aus)
{
    *aus << fall.bezeichnung;
}

class Konvertierungsfehler : public Fenster, public ::testing::WithParamInterface<Konvertierungsfall> {};

TEST_P(Konvertierungsfehler, ZeigtDieFehlerboxUndBleibtLeer)
{
    const Konvertierungsfall& fall = GetParam();
    Schritte(false);
    if (!fall.eingaben.isEmpty())
        Modus(Testfeld::EigeneEingabe);
    for (const QString& eingabe : fall.eingaben)
        Dialogantworten::Eingabe_Vormerken(eingabe);
    Text(u"LblEdtAnzahl"_s, fall.anzahl);
    Klick(u"BitBtnZahlenErzeugen"_s);
    ASSERT_EQ(Dialogantworten::Meldungen().size(), 1u);
    // Conversion errors carry the application's title, in contrast to the count and bound checks,
    // which use "Fehler".
    EXPECT_EQ(Dialogantworten::Meldungen()[0].titel, plattform::Anwendungstitel());
    EXPECT_EQ(Dialogantworten::Meldungen()[0].art, plattform::Meldungsart::Fehler);
    EXPECT_EQ(Dialogantworten::Meldungen()[0].text, fall.meldung);
    Erwarte_Zustand(Zustand::Leer);
    // The faulty text stays in the field for correction. This differs from a count below 1, which
    // is replaced by the default.
    EXPECT_EQ(Text(u"LblEdtAnzahl"_s), fall.anzahl);
}

// 2147483648 is one above the largest 32-bit integer and fails the conversion. 536870912 does
// convert and is refused only by the range check, hence the other message. The names at the front
// become parts of test names, so they may contain only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Fenster, Konvertierungsfehler,
    ::testing::Values(
        Konvertierungsfall{"LeereAnzahl", u""_s, {}, u"'' ist kein gültiger Integerwert."_s},
        Konvertierungsfall{"AnzahlUeber32Bit", u"2147483648"_s, {}, u"'2147483648' ist kein gültiger Integerwert."_s},
        Konvertierungsfall{"Dezimalkomma", u"2"_s, {u"1"_s, u"1,5"_s}, u"'1,5' ist kein gültiger Integerwert."_s},
        Konvertierungsfall{"GroessteAnzahl", u"536870912"_s, {}, u"Fehler bei Bereichsprüfung."_s}),
    [](const auto& fall) { return std::string(fall.param.bezeichnung); });

TEST_F(Fenster, MeldetZuWenigSpeicherUndBleibtBenutzbar)
{
    Schritte(false);
    Text(u"LblEdtAnzahl"_s, u"1000000"_s);
    // Pretends that one million bytes are free. A million integers do not fit into that, so the
    // generation is refused without the machine really running short.
    plattform::Verfuegbaren_Speicher_Vorgeben(1'000'000);
    Klick(u"BitBtnZahlenErzeugen"_s);
    ASSERT_EQ(Dialogantworten::Meldungen().size(), 1u);
    EXPECT_EQ(Dialogantworten::Meldungen()[0].titel, plattform::Anwendungstitel());
    EXPECT_EQ(Dialogantworten::Meldungen()[0].text, u"Zu wenig Arbeitsspeicher."_s);
    Erwarte_Zustand(Zustand::Leer);

    // Lifts the preset, and the same click then succeeds with the unchanged count. This shows that
    // the failure left nothing behind that needs a reset.
    plattform::Verfuegbaren_Speicher_Vorgeben(std::nullopt);
    Klick(u"BitBtnZahlenErzeugen"_s);
    EXPECT_EQ(Zeilen(u"LstBoxOriginal"_s).size(), 1000000);
    Erwarte_Zustand(Zustand::Erzeugt);
}

TEST_F(Fenster, HaengtNachEinemAbgebrochenenErzeugenAnDieListeAn)
{
    Modus(Testfeld::Aufsteigend);
    Text(u"LblEdtAnzahl"_s, u"3"_s);
    Text(u"LblEdtVerzoegerung"_s, u""_s);
    Klick(u"BitBtnZahlenErzeugen"_s);
    EXPECT_EQ(Meldungstexte(), std::vector<QString>{u"'' ist kein gültiger Integerwert."_s});
    // The numbers were already listed when the first step read the empty delay and failed. The
    // list is therefore filled although the generate button is still enabled, a mixture for which
    // Erwarte_Zustand has no state.
    EXPECT_EQ(Zeilen(u"LstBoxOriginal"_s).size(), 3);
    EXPECT_TRUE(Aktiv(u"BitBtnZahlenErzeugen"_s));
    EXPECT_FALSE(Aktiv(u"BtnMinSort"_s));

    Text(u"LblEdtVerzoegerung"_s, u"0"_s);
    Klick(u"BitBtnZahlenErzeugen"_s);
    // The second attempt adds to what the first one left: 3 + 3 rows in the list and one more step
    // line. Only a reset empties them.
    EXPECT_EQ(Zeilen(u"LstBoxOriginal"_s), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"1"_s, u"2"_s, u"3"_s}));
    EXPECT_EQ(Zeilen(u"RchEdtZwischenschritte"_s), (QStringList{u"1 2 3 "_s, u"1 2 3 "_s}));
    Erwarte_Zustand(Zustand::Erzeugt);
}

TEST_F(Fenster, MeldetEineZuLangeSchrittzeile)
{
    // 40 million numbers of mostly eight and nine characters with their
    // blanks exceed what the step listing holds.
    Modus(Testfeld::Aufsteigend);
    // Written out with a blank after each, the numbers from 1 to 40000000 come to 348,888,897
    // characters in a single line.
    Text(u"LblEdtAnzahl"_s, u"40000000"_s);
    Klick(u"BitBtnZahlenErzeugen"_s);
    // Looks at the last message only, because a count above 100 has already caused the warning
    // about the chart.
    EXPECT_EQ(Meldungstexte().back(), u"Fehler bei Einfügen von RichEdit-Zeile."_s);
    EXPECT_EQ(Zeilen(u"RchEdtZwischenschritte"_s).size(), 0);
    EXPECT_TRUE(Aktiv(u"BitBtnZahlenErzeugen"_s));
    Klick(u"BitBtnReset"_s);
    Erwarte_Zustand(Zustand::Leer);
}

// ---------------------------------------------------------------- sort runs

struct Lauffall {
    QString button;
    QString name;
    // Kept as text because it is compared with the content of the field. The same holds for the
    // number of swaps.
    QString zuweisungen;
    QString vertauschungen;
    QStringList schritte; // the step lines after the one of the unsorted field
};

void PrintTo(const Lauffall& fall, std::ostream* aus)
{
    *aus << fall.name.toStdString();
}

class Sortierlauf : public Fenster, public ::testing::WithParamInterface<Lauffall> {};

TEST_P(Sortierlauf, ZaehltListetUndSperrt)
{
    const Lauffall& fall = GetParam();
    // Has to come before the field is generated, since the generation waits at its first step as
    // well. With 0 the steps are listed without a pause.
    Text(u"LblEdtVerzoegerung"_s, u"0"_s);
    Eigenes_Feld({u"4"_s, u"1"_s, u"3"_s, u"1"_s, u"2"_s});
    Klick(fall.button);

    EXPECT_EQ(c<QLabel>(u"LblAuswahlAusgabe"_s)->text(), fall.name);
    EXPECT_EQ(Text(u"LblEdtZuweisungen"_s), fall.zuweisungen);
    EXPECT_EQ(Text(u"LblEdtVertauschungen"_s), fall.vertauschungen);
    // While steps are listed the time would mostly measure the waiting, and the field shows dashes
    // in its place.
    EXPECT_EQ(Text(u"LblEdtSortierzeit"_s), u"---"_s);
    EXPECT_EQ(Zeilen(u"LstBoxOriginal"_s), (QStringList{u"4"_s, u"1"_s, u"3"_s, u"1"_s, u"2"_s}));
    EXPECT_EQ(Zeilen(u"LstBoxSortiert"_s), (QStringList{u"1"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s}));
    EXPECT_EQ(Zeilen(u"RchEdtZwischenschritte"_s), QStringList{u"4 1 3 1 2 "_s} + fall.schritte);
    Erwarte_Zustand(Zustand::Sortiert);
    EXPECT_TRUE(Dialogantworten::Meldungen().empty());
    // The name grows leftwards from the label's right edge.
    const QLabel* auswahl = c<QLabel>(u"LblAuswahlAusgabe"_s);
    // QRect::right() is the last column inside the label, so 1 more gives the edge: 378, the same
    // for short and long names.
    EXPECT_EQ(auswahl->geometry().right() + 1, 378);
    EXPECT_GE(auswahl->width(), auswahl->sizeHint().width());
}

// The field 4 1 3 1 2 has a duplicate. MinSort's 35 is made up of 5 for each of 4 passes, 10
// comparisons and 5 new minima. RippleSort and BubbleSort swap 6 times, once for each pair in the
// wrong order. Lines repeat where a step changed nothing: BubbleSort lists five passes though the
// field is sorted after the second.
INSTANTIATE_TEST_SUITE_P(
    Fenster, Sortierlauf,
    ::testing::Values(Lauffall{u"BtnMinSort"_s,
                               u"MinSort"_s,
                               u"35"_s,
                               u"4"_s,
                               {u"1 4 3 1 2 "_s, u"1 1 3 4 2 "_s, u"1 1 2 4 3 "_s, u"1 1 2 3 4 "_s}},
                      Lauffall{u"BtnMaxSort"_s,
                               u"MaxSort"_s,
                               u"34"_s,
                               u"4"_s,
                               {u"2 1 3 1 4 "_s, u"2 1 1 3 4 "_s, u"1 1 2 3 4 "_s, u"1 1 2 3 4 "_s}},
                      Lauffall{u"BtnRippleSort"_s,
                               u"RippleSort"_s,
                               u"32"_s,
                               u"6"_s,
                               {u"1 4 3 1 2 "_s, u"1 4 3 1 2 "_s, u"1 4 3 1 2 "_s, u"1 4 3 1 2 "_s, u"1 3 4 1 2 "_s,
                                u"1 1 4 3 2 "_s, u"1 1 4 3 2 "_s, u"1 1 3 4 2 "_s, u"1 1 2 4 3 "_s, u"1 1 2 3 4 "_s}},
                      Lauffall{u"BtnBubbleSort"_s,
                               u"BubbleSort"_s,
                               u"33"_s,
                               u"6"_s,
                               {u"1 3 1 2 4 "_s, u"1 1 2 3 4 "_s, u"1 1 2 3 4 "_s, u"1 1 2 3 4 "_s, u"1 1 2 3 4 "_s}},
                      Lauffall{u"BtnInsertionSort"_s,
                               u"InsertionSort"_s,
                               u"28"_s,
                               u"6"_s,
                               {u"1 4 3 1 2 "_s, u"1 3 4 1 2 "_s, u"1 1 3 4 2 "_s, u"1 1 2 3 4 "_s}},
                      Lauffall{u"BtnQuickSort"_s,
                               u"QuickSort"_s,
                               u"36"_s,
                               u"5"_s,
                               {u"2 1 3 1 4 "_s, u"2 1 1 3 4 "_s, u"1 1 2 3 4 "_s, u"1 1 2 3 4 "_s, u"1 1 2 3 4 "_s}}),
    [](const auto& fall) { return fall.param.name.toStdString(); });

TEST_F(Fenster, ZeigtDieSortierzeitNurOhneZwischenschritte)
{
    Schritte(false);
    Modus(Testfeld::Absteigend);
    Klick(u"BitBtnZahlenErzeugen"_s);
    Klick(u"BtnQuickSort"_s);
    // Accepts either decimal sign, as it depends on the locale of the machine. The time itself
    // varies, so only its form is checked, while the counters are fixed by the descending field.
    static const QRegularExpression sekunden(u"^\\d+[.,]\\d\\d$"_s);
    EXPECT_TRUE(sekunden.match(Text(u"LblEdtSortierzeit"_s)).hasMatch()) << Text(u"LblEdtSortierzeit"_s).toStdString();
    EXPECT_EQ(Text(u"LblEdtZuweisungen"_s), u"1135"_s);
    EXPECT_EQ(Text(u"LblEdtVertauschungen"_s), u"112"_s);
    EXPECT_TRUE(Zeilen(u"RchEdtZwischenschritte"_s).isEmpty());
}

TEST_F(Fenster, SchreibtDieSortierzeitMitDenZiffernNullBisNeun)
{
    const QLocale vorher;
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    Schritte(false);
    Modus(Testfeld::Absteigend);
    Klick(u"BitBtnZahlenErzeugen"_s);
    Klick(u"BtnQuickSort"_s);
    // The default locale belongs to the whole process. It is restored before the first check, so
    // the following tests see the former one whatever the outcome here.
    QLocale::setDefault(vorher);
    // Arabic digits would read "\u0660\u066B\u0660\u0660".
    static const QRegularExpression sekunden(u"^[0-9]+\u066B[0-9][0-9]$"_s);
    EXPECT_TRUE(sekunden.match(Text(u"LblEdtSortierzeit"_s)).hasMatch()) << Text(u"LblEdtSortierzeit"_s).toStdString();
    EXPECT_EQ(Text(u"LblEdtZuweisungen"_s), u"1135"_s);
}

TEST_F(Fenster, BehaeltDieZaehlerEinesAbgebrochenenLaufs)
{
    Eigenes_Feld({u"3"_s, u"1"_s, u"2"_s});
    // Set only after the field exists, because the generation reads the delay too and would fail
    // with this text. The run then breaks off at the first step it lists.
    Text(u"LblEdtVerzoegerung"_s, u"5x"_s);
    Klick(u"BtnMinSort"_s);
    EXPECT_EQ(Meldungstexte().back(), u"'5x' ist kein gültiger Integerwert."_s);
    // The run stopped at its first step: the field is partly sorted, nothing
    // of the result is shown and the sort buttons stay usable.
    EXPECT_EQ(Zeilen(u"RchEdtZwischenschritte"_s), (QStringList{u"3 1 2 "_s, u"1 3 2 "_s}));
    EXPECT_TRUE(Zeilen(u"LstBoxSortiert"_s).isEmpty());
    EXPECT_EQ(Text(u"LblEdtZuweisungen"_s), QString());
    Erwarte_Zustand(Zustand::Erzeugt);

    // 8 assignments and 1 swap of the first pass, then a full MinSort of
    // 1 3 2 (14 and 2) on top.
    Text(u"LblEdtVerzoegerung"_s, u"0"_s);
    Klick(u"BtnMinSort"_s);
    // The first pass counted 5 for itself, 2 comparisons and 1 new minimum, which makes 8; with
    // the 14 of the second run that is 22. Counters cleared at the start of a run would show 14.
    EXPECT_EQ(Text(u"LblEdtZuweisungen"_s), u"22"_s);
    EXPECT_EQ(Text(u"LblEdtVertauschungen"_s), u"3"_s);
    EXPECT_EQ(Zeilen(u"LstBoxSortiert"_s), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
}

TEST_F(Fenster, SetztEineNegativeVerzoegerungZurueckUndLaeuftWeiter)
{
    Eigenes_Feld({u"2"_s, u"1"_s});
    Text(u"LblEdtVerzoegerung"_s, u"-5"_s);
    Klick(u"BtnMinSort"_s);
    // Two numbers need a single MinSort step, so the message comes once. The run goes on with the
    // default of 50, in contrast to a delay that is not a number, which ends it.
    EXPECT_EQ(Meldungstexte(),
              std::vector<QString>{u"Der Wert von Verzögerung ist kleiner als 0.\n"
                                   u"Aus diesem Grund wird Verzögerung mit dem Standardwert "
                                   u"reinitialisiert."_s});
    EXPECT_EQ(Text(u"LblEdtVerzoegerung"_s), u"50"_s);
    Erwarte_Zustand(Zustand::Sortiert);
}

TEST_F(Fenster, ResetBehaeltDieEingabenUndLeertDieAusgaben)
{
    Text(u"LblEdtVerzoegerung"_s, u"0"_s);
    Modus(Testfeld::Aufsteigend);
    Text(u"LblEdtAnzahl"_s, u"7"_s);
    // Must happen before the generation, which disables the box. The numbers 1 to 7 stay below
    // 440, so switching the scaling off causes no warning.
    Skalierung(false);
    Klick(u"BitBtnZahlenErzeugen"_s);
    Klick(u"BtnBubbleSort"_s);
    Erwarte_Zustand(Zustand::Sortiert);

    Klick(u"BitBtnReset"_s);
    Erwarte_Zustand(Zustand::Leer);
    EXPECT_TRUE(Grafik_Leer());
    EXPECT_EQ(Text(u"LblEdtSortierzeit"_s), QString());
    EXPECT_EQ(Text(u"LblEdtVertauschungen"_s), QString());
    EXPECT_EQ(c<QLabel>(u"LblAuswahlAusgabe"_s)->text(), QString());
    EXPECT_TRUE(c<QRadioButton>(u"RadGrpTestfeld2"_s)->isChecked());
    EXPECT_EQ(Text(u"LblEdtAnzahl"_s), u"7"_s);
    EXPECT_EQ(Text(u"LblEdtVerzoegerung"_s), u"0"_s);
    EXPECT_FALSE(c<QCheckBox>(u"ChkBoxSkalierung"_s)->isChecked());
    EXPECT_TRUE(c<QCheckBox>(u"ChkBoxZwischenschritte"_s)->isChecked());

    // The counters start again from 0.
    Klick(u"BitBtnZahlenErzeugen"_s);
    EXPECT_EQ(Zeilen(u"LstBoxOriginal"_s).size(), 7);
    Klick(u"BtnBubbleSort"_s);
    // A sorted field leaves BubbleSort nothing to swap, and 7 * 8 / 2 = 28 remains; the 33 in
    // Sortierlauf is 5 * 6 / 2 plus 3 for each of 6 swaps. Counters that survived the reset would
    // show 56.
    EXPECT_EQ(Text(u"LblEdtZuweisungen"_s), u"28"_s);
}

TEST_F(Fenster, ZeigtDieInformation)
{
    Klick(u"BitBtnInfo"_s);
    ASSERT_EQ(Dialogantworten::Meldungen().size(), 1u);
    const auto& meldung = Dialogantworten::Meldungen()[0];
    EXPECT_EQ(meldung.titel, u"Informationen"_s);
    EXPECT_EQ(meldung.art, plattform::Meldungsart::Information);
    const QStringList zeilen = meldung.text.split(u'\n');
    ASSERT_EQ(zeilen.size(), 10);
    EXPECT_EQ(zeilen[0], u"Ordnarium (V1.6)"_s);
    EXPECT_EQ(zeilen[1], u"Demonstrations- und Analyseprogramm zu diversen Sortieralgorithmen."_s);
    // Checks only which lines of the text are blank and which are filled, so the wording below the
    // second line can change without touching this test.
    for (const int leer : {2, 4, 8})
        EXPECT_TRUE(zeilen[leer].isEmpty());
    for (const int text : {3, 5, 6, 7, 9})
        EXPECT_FALSE(zeilen[text].isEmpty());
}

TEST_F(Fenster, SchliessenBeendetDasFenster)
{
    Klick(u"BitBtnSchliessen"_s);
    EXPECT_FALSE(form->isVisible());
}

// ---------------------------------------------------------------- pacing

TEST_F(Fenster, WartetDieVerzoegerungJeSchritt)
{
    Modus(Testfeld::Aufsteigend);
    Text(u"LblEdtAnzahl"_s, u"11"_s);
    Klick(u"BitBtnZahlenErzeugen"_s);
    // Started after the generation, whose own first step also waits 50 ms and would otherwise be
    // counted.
    QElapsedTimer uhr;
    uhr.start();
    Klick(u"BtnMinSort"_s);
    // Ten steps at 50 ms.
    EXPECT_GE(uhr.elapsed(), 480);
    EXPECT_LT(uhr.elapsed(), 2000);
    // One line for the unsorted field and one for each of the ten passes over 11 numbers. The
    // lower time limit of 480 leaves 20 ms for timers that fire slightly early.
    EXPECT_EQ(Zeilen(u"RchEdtZwischenschritte"_s).size(), 11);
}

TEST_F(Fenster, LiestDieVerzoegerungBeiJedemSchritt)
{
    Eigenes_Feld({u"5"_s, u"4"_s, u"3"_s, u"2"_s, u"1"_s, u"0"_s});
    Text(u"LblEdtVerzoegerung"_s, u"400"_s);
    // Fires while the first step is waiting, which works only because that wait lets events
    // through. Five steps at 400 ms would take 2000 ms; with the delay read anew they stay below
    // the 1200 allowed.
    QTimer::singleShot(50, form.get(), [this] { Text(u"LblEdtVerzoegerung"_s, u"0"_s); });
    QElapsedTimer uhr;
    uhr.start();
    Klick(u"BtnInsertionSort"_s);
    // Only the step that was waiting when the text changed waits 400 ms.
    EXPECT_GE(uhr.elapsed(), 380);
    EXPECT_LT(uhr.elapsed(), 1200);
    Erwarte_Zustand(Zustand::Sortiert);
}

TEST_F(Fenster, HoertAufZuMeldenWennDieSchritteAbgewaehltWerden)
{
    Modus(Testfeld::Absteigend);
    Text(u"LblEdtAnzahl"_s, u"20"_s);
    Klick(u"BitBtnZahlenErzeugen"_s);
    QTimer::singleShot(120, form.get(), [this] { Schritte(false); });
    Klick(u"BtnMinSort"_s);
    const auto zeilen = Zeilen(u"RchEdtZwischenschritte"_s).size();
    EXPECT_GT(zeilen, 1);
    // A run over 20 numbers that listed its steps to the end would have 1 + 19 = 20 lines. Fewer
    // lines together with the sorted state show that it finished silently after the box was
    // cleared.
    EXPECT_LT(zeilen, 20);
    // Whether a time is shown depends on the box at the end of the run and not at its start.
    EXPECT_NE(Text(u"LblEdtSortierzeit"_s), u"---"_s);
    Erwarte_Zustand(Zustand::Sortiert);
}

// ---------------------------------------------------------------- input during a paced run

TEST_F(Fenster, ResetWaehrendEinesLaufsBeendetIhnSpurlos)
{
    Modus(Testfeld::Absteigend);
    Text(u"LblEdtAnzahl"_s, u"6"_s);
    Text(u"LblEdtVerzoegerung"_s, u"0"_s);
    Klick(u"BitBtnZahlenErzeugen"_s);
    // The delay is raised only now so that the generation did not wait. The run then stands in its
    // first wait when the reset arrives after 100 ms.
    Text(u"LblEdtVerzoegerung"_s, u"1000"_s);
    QTimer::singleShot(100, form.get(), [this] { Klick(u"BitBtnReset"_s); });
    QElapsedTimer uhr;
    uhr.start();
    Klick(u"BtnMinSort"_s);
    // Five steps would wait five seconds; the run ends within the first.
    EXPECT_LT(uhr.elapsed(), 900);
    EXPECT_TRUE(Dialogantworten::Meldungen().empty());
    Erwarte_Zustand(Zustand::Leer);
    EXPECT_TRUE(Grafik_Leer());
    EXPECT_EQ(c<QLabel>(u"LblAuswahlAusgabe"_s)->text(), QString());
    EXPECT_EQ(Text(u"LblEdtSortierzeit"_s), QString());

    // The next cycle starts from clean counters.
    Text(u"LblEdtVerzoegerung"_s, u"0"_s);
    Klick(u"BitBtnZahlenErzeugen"_s);
    Klick(u"BtnMinSort"_s);
    // MinSort on 6 .. 1: 5 * 16 / 2 for the passes and comparisons, plus 36 / 4 new minima.
    EXPECT_EQ(Text(u"LblEdtZuweisungen"_s), u"49"_s);
    // One line for the field and five for the passes; a line left over from the run that was
    // broken off would make it more.
    EXPECT_EQ(Zeilen(u"RchEdtZwischenschritte"_s).size(), 6);
}

TEST_F(Fenster, ResetWaehrendDesErstenSchrittsBeendetDasErzeugen)
{
    Modus(Testfeld::Aufsteigend);
    Text(u"LblEdtAnzahl"_s, u"4"_s);
    Text(u"LblEdtVerzoegerung"_s, u"2000"_s);
    // Placed before the click because the generation does not return until its first step is over.
    // The reset has to cut that wait of 2000 ms short.
    QTimer::singleShot(100, form.get(), [this] { Klick(u"BitBtnReset"_s); });
    QElapsedTimer uhr;
    uhr.start();
    Klick(u"BitBtnZahlenErzeugen"_s);
    EXPECT_LT(uhr.elapsed(), 1000);
    Erwarte_Zustand(Zustand::Leer);

    Text(u"LblEdtVerzoegerung"_s, u"0"_s);
    Klick(u"BitBtnZahlenErzeugen"_s);
    EXPECT_EQ(Zeilen(u"LstBoxOriginal"_s).size(), 4);
    Erwarte_Zustand(Zustand::Erzeugt);
}

TEST_F(Fenster, IgnoriertWeitereLaeufeWaehrendEinesLaufs)
{
    Eigenes_Feld({u"3"_s, u"1"_s, u"2"_s});
    // The run waits 50 ms at its first step, so both clicks fall into it. If one of them took
    // effect, the name, the counters or the step lines below would differ.
    QTimer::singleShot(20, form.get(), [this] {
        Klick(u"BtnMaxSort"_s);
        Klick(u"BtnQuickSort"_s);
    });
    Klick(u"BtnMinSort"_s);
    EXPECT_EQ(c<QLabel>(u"LblAuswahlAusgabe"_s)->text(), u"MinSort"_s);
    // The count of a single undisturbed MinSort over 3 1 2: 5 for each of 2 passes, 3 comparisons
    // and 2 new minima.
    EXPECT_EQ(Text(u"LblEdtZuweisungen"_s), u"15"_s);
    EXPECT_EQ(Text(u"LblEdtVertauschungen"_s), u"2"_s);
    EXPECT_EQ(Zeilen(u"RchEdtZwischenschritte"_s), (QStringList{u"3 1 2 "_s, u"1 3 2 "_s, u"1 2 3 "_s}));
    EXPECT_EQ(Zeilen(u"LstBoxSortiert"_s).size(), 3);
}

TEST_F(Fenster, IgnoriertErneutesErzeugenWaehrendDesErstenSchritts)
{
    Modus(Testfeld::Aufsteigend);
    Text(u"LblEdtAnzahl"_s, u"3"_s);
    Text(u"LblEdtVerzoegerung"_s, u"100"_s);
    QTimer::singleShot(20, form.get(), [this] { Klick(u"BitBtnZahlenErzeugen"_s); });
    Klick(u"BitBtnZahlenErzeugen"_s);
    // A second generation that got through would append to the list, giving six rows and two step
    // lines as after a failed first attempt.
    EXPECT_EQ(Zeilen(u"LstBoxOriginal"_s).size(), 3);
    EXPECT_EQ(Zeilen(u"RchEdtZwischenschritte"_s).size(), 1);
    Erwarte_Zustand(Zustand::Erzeugt);
}

// The close ends the run at its wait and the window right after it: nobody
// is left to see the rest of the run.
TEST_F(Fenster, SchliessenWaehrendEinesLaufsBeendetIhnUndDasFenster)
{
    Modus(Testfeld::Absteigend);
    Text(u"LblEdtAnzahl"_s, u"6"_s);
    Text(u"LblEdtVerzoegerung"_s, u"0"_s);
    Klick(u"BitBtnZahlenErzeugen"_s);
    Text(u"LblEdtVerzoegerung"_s, u"1000"_s);
    // The timer's function writes to this local by reference. That holds because it runs inside
    // the click below, before the test function returns.
    bool sichtbarNachDemSchliessen = false;
    QTimer::singleShot(100, form.get(), [this, &sichtbarNachDemSchliessen] {
        Klick(u"BitBtnSchliessen"_s);
        // Read directly after the close click: the window is still there, because the run has to
        // leave its wait and return before the window goes.
        sichtbarNachDemSchliessen = form->isVisible();
    });
    QElapsedTimer uhr;
    uhr.start();
    Klick(u"BtnMinSort"_s);
    EXPECT_TRUE(sichtbarNachDemSchliessen);
    // 100 ms pass until the timer fires and another 100 are allowed for ending the run, far less
    // than the single wait of 1000 ms.
    EXPECT_LT(uhr.elapsed(), 100 + 100);
    // The closed run must not fill in its result on the way out, even though the window no longer
    // shows it.
    EXPECT_TRUE(Zeilen(u"LstBoxSortiert"_s).isEmpty());
    EXPECT_FALSE(form->isVisible());
}

// ---------------------------------------------------------------- the real dialogs

TEST_F(Fenster, EchteDialogeFragenDenWertAbUndMeldenDenFehler)
{
    Dialogantworten::Ausschalten();
    Modus(Testfeld::EigeneEingabe);
    Text(u"LblEdtAnzahl"_s, u"1"_s);
    QString titel;
    QString aufforderung;
    QString vorgabe;
    QStringList knoepfe;
    QString boxtitel;
    QString boxtext;
    QStringList boxknoepfe;
    // Registered before the click, since the modal dialog blocks the click until it is answered.
    // The function only collects what it sees; the comparisons follow after the click, when both
    // dialogs are gone.
    Beantworte<QInputDialog>([&](QInputDialog* dialog) {
        titel = dialog->windowTitle();
        aufforderung = dialog->labelText();
        // Reads the selection and not the text: the proposed 0 has to be selected so that typing
        // replaces it. Otherwise the entry would become a mixture of the 0 and "zwei".
        vorgabe = dialog->findChild<QLineEdit*>()->selectedText();
        for (const QPushButton* knopf : dialog->findChildren<QPushButton*>())
            knoepfe << knopf->text();
        QTest::keyClicks(dialog->findChild<QLineEdit*>(), u"zwei"_s);
        // The message box appears after the input dialog is accepted but still within the same
        // click. Its answer has to be prepared here, before accept().
        Beantworte<QMessageBox>([&](QMessageBox* box) {
            boxtitel = box->windowTitle();
            boxtext = box->text();
            for (const QAbstractButton* knopf : box->buttons())
                boxknoepfe << knopf->text();
            box->buttons().constFirst()->click();
        });
        dialog->accept();
    });
    Klick(u"BitBtnZahlenErzeugen"_s);
    EXPECT_EQ(titel, u"Zahleingabe"_s);
    EXPECT_EQ(aufforderung, u"Bitte geben Sie Wert Nr. 1 von 1 ein: "_s);
    EXPECT_EQ(vorgabe, u"0"_s);
    // The order of dialog buttons depends on the platform's style, so the captions are sorted
    // before they are compared.
    knoepfe.sort();
    EXPECT_EQ(knoepfe, (QStringList{u"Abbrechen"_s, u"OK"_s}));
    EXPECT_EQ(boxtitel, plattform::Anwendungstitel());
    EXPECT_EQ(boxtext, u"'zwei' ist kein gültiger Integerwert."_s);
    EXPECT_EQ(boxknoepfe, QStringList{u"OK"_s});
    Erwarte_Zustand(Zustand::Leer);
}

TEST_F(Fenster, FehlerboxZeigtEingefuegtesMarkupWieEsSteht)
{
    Dialogantworten::Ausschalten();
    // One text looks like a tag and the other like an entity. Shown as rich text the first would
    // appear as a bold 5 and the second as "<".
    for (const QString& eingefuegt : {u"<b>5</b>"_s, u"&lt;"_s}) {
        SCOPED_TRACE(eingefuegt.toStdString());
        Text(u"LblEdtAnzahl"_s, eingefuegt);
        // Starts with a value that differs from the expected one, so the test also fails if the
        // box never appears.
        Qt::TextFormat format = Qt::AutoText;
        QString gezeigt;
        Beantworte<QMessageBox>([&](QMessageBox* box) {
            format = box->textFormat();
            // This is the name Qt itself gives to the label inside a message box. Reading that
            // label checks the text displayed and not merely the one handed to the box.
            if (const auto* beschriftung = box->findChild<QLabel*>(u"qt_msgbox_label"_s))
                gezeigt = beschriftung->text();
            box->buttons().constFirst()->click();
        });
        Klick(u"BitBtnZahlenErzeugen"_s);
        EXPECT_EQ(format, Qt::PlainText);
        EXPECT_EQ(gezeigt, u"'"_s + eingefuegt + u"' ist kein gültiger Integerwert."_s);
    }
}

TEST_F(Fenster, AbbruchwarnungGehoertZumHauptfenster)
{
    Dialogantworten::Ausschalten();
    Modus(Testfeld::EigeneEingabe);
    Text(u"LblEdtAnzahl"_s, u"2"_s);
    QString text;
    QWidget* eigentuemer = nullptr;
    Beantworte<QInputDialog>([&](QInputDialog* dialog) {
        Beantworte<QMessageBox>([&](QMessageBox* box) {
            text = box->text();
            // The warning has to belong to the main window, not to the input dialog that was just
            // cancelled and is about to disappear.
            eigentuemer = box->parentWidget();
            box->buttons().constFirst()->click();
        });
        // Stands for pressing cancel and triggers the warning, so the answer to the warning has to
        // be registered above it.
        dialog->reject();
    });
    Klick(u"BitBtnZahlenErzeugen"_s);
    EXPECT_EQ(text, u"Sie haben die Zahleingabe abgebrochen."_s);
    EXPECT_EQ(eigentuemer, form.get());
    Erwarte_Zustand(Zustand::Leer);
}

} // namespace
