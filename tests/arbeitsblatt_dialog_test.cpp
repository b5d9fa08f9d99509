// The dialog "Arbeitsblätter": opened from the lesson window, its choices
// checked as they change, and its PDF and print read back as text.

#include "arbeitsblatt/arbeitsblattdialog.h"
#include "arbeitsblatt/blaetter.h"
#include "arbeitsblatt_pdf.h"
#include "lesson/vorfuehrung.h"
#include "platform/dialoge.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;
using plattform::Dialogantworten;

namespace {

// Drives the worksheet dialog through its own controls, found by object name, and checks the hint
// line, the messages shown and the PDFs that saving and printing produce. `Dialogantworten` stands
// in for message boxes, file choices and the print dialog: a test queues an answer, clicks, then
// looks at what was asked. That state is shared by the whole process, so it is switched on before
// a window opens and off again at the end. The last test does without the fixture and reaches the
// dialog from the lesson window by keyboard.
class Blaetter : public ::testing::Test {
protected:
    void SetUp() override
    {
        Dialogantworten::Einschalten();
        ASSERT_TRUE(ordner.isValid());
        dialog = std::make_unique<arbeitsblatt::Arbeitsblattdialog>();
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }

    // GoogleTest calls this even when SetUp failed fatally, so the prepared answers do not stay
    // switched on for the next test.
    void TearDown() override { Dialogantworten::Ausschalten(); }

    template <typename T>
    T* c(const QString& name) const
    {
        // A control that is missing ends the test, which would otherwise go
        // on to use it.
        T* w = dialog->findChild<T*>(name);
        // An ASSERT cannot be used in a function that returns a value; GoogleTest reports the
        // exception as a failure instead. `findChild` looks for type and name together, so a
        // control of another type also ends up here.
        if (!w)
            throw std::runtime_error("no " + name.toStdString());
        return w;
    }

    QString Hinweis() const { return c<QLabel>(u"LblHinweis"_s)->text(); }

    void Waehlen(const QString& combo, const QString& text)
    {
        auto* cmb = c<QComboBox>(combo);
        const int stelle = cmb->findText(text);
        // `findText` gives -1 when no entry has this text. The assertion leaves only this helper,
        // so the calling test is marked as failed but goes on.
        ASSERT_GE(stelle, 0) << text.toStdString();
        cmb->setCurrentIndex(stelle);
    }

    void Klicken(const QString& knopf) { QTest::mouseClick(c<QPushButton>(knopf), Qt::LeftButton); }

    QByteArray Inhalt(const QString& name) const
    {
        QFile datei(ordner.filePath(name));
        // A file that cannot be opened reads as empty, the same as one without content.
        return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
    }

    // Declared before `dialog` and so destroyed after it: the dialog is gone by the time the
    // directory is removed.
    QTemporaryDir ordner;
    std::unique_ptr<arbeitsblatt::Arbeitsblattdialog> dialog;
};

TEST_F(Blaetter, EineAbgelehnteWahlSagtDerDialogSofortUndFragtNachKeinerDatei)
{
    EXPECT_EQ(dialog->objectName(), u"Arbeitsblatt"_s);
    EXPECT_EQ(dialog->windowTitle(), u"Arbeitsblätter"_s);
    Waehlen(u"CmbVerfahren"_s, u"RippleSort"_s);
    c<QSpinBox>(u"SpnWerte"_s)->setValue(12);
    const QString meldung = u"RippleSort meldet bei 12 Werten bis zu 66 Schritte; höchstens 30 passen auf ein Blatt."_s;
    EXPECT_EQ(Hinweis(), meldung);
    Klicken(u"BtnPdf"_s);
    Klicken(u"BtnDrucken"_s);
    // One message for each of the two buttons, with the same text as the hint. The choice is
    // checked before anything else is asked, so neither a file choice nor a print dialog was
    // opened.
    ASSERT_EQ(Dialogantworten::Meldungen().size(), 2u);
    for (const auto& m : Dialogantworten::Meldungen()) {
        EXPECT_EQ(m.art, plattform::Meldungsart::Fehler);
        EXPECT_EQ(m.text, meldung);
    }
    EXPECT_EQ(Dialogantworten::Gestellte_Dateiwahlen(), 0u);
    EXPECT_EQ(Dialogantworten::Gestellte_Druckdialoge(), 0u);

    // Eight values bring RippleSort back within the limit of 30 steps, and the hint changes at
    // once, without a button being pressed.
    c<QSpinBox>(u"SpnWerte"_s)->setValue(8);
    EXPECT_TRUE(Hinweis().startsWith(u"1 Blatt; die Lösungen folgen auf eigenen Seiten (1 Seite)."_s))
        << Hinweis().toStdString();
    // The tasks ticked from the start do not go with this one, so ticking it alone is enough for
    // the conflict.
    c<QCheckBox>(u"ChkErkennen"_s)->setChecked(true);
    EXPECT_TRUE(Hinweis().contains(u"gehen nicht auf ein Blatt"_s)) << Hinweis().toStdString();
    // The conflict of tasks still stands, yet the hint must be exactly this sentence: an
    // unreadable start value is reported first. The upper bound is 2^64 - 1, the largest unsigned
    // 64-bit number.
    c<QLineEdit>(u"EdtStartwert"_s)->clear();
    EXPECT_EQ(Hinweis(), u"Der Startwert ist eine ganze Zahl von 0 bis 18446744073709551615."_s);
}

TEST_F(Blaetter, SpeichertDieBlaetterUndIhreLoesungenAlsPdf)
{
    ASSERT_TRUE(pdftest::Werkzeuge_Da()) << pdftest::Werkzeuge_Fehlen();
    Waehlen(u"CmbVerfahren"_s, u"InsertionSort"_s);
    c<QSpinBox>(u"SpnBlaetter"_s)->setValue(3);
    c<QLineEdit>(u"EdtStartwert"_s)->setText(u"42"_s);
    EXPECT_TRUE(Hinweis().startsWith(u"3 Blätter, jedes mit eigenem Feld; die Lösungen"_s)) << Hinweis().toStdString();
    // A name without a suffix gets ".pdf".
    Dialogantworten::Datei_Vormerken(ordner.filePath(u"blatt"_s));
    Klicken(u"BtnPdf"_s);
    EXPECT_TRUE(Dialogantworten::Meldungen().empty());
    // Three sheets and one page of solutions, in one file, make four pages.
    EXPECT_EQ(Hinweis(), u"Gespeichert: blatt.pdf (4 Seiten)."_s);
    // The settings are taken from the dialog itself, so the expected fields follow its controls.
    // The result can be empty when the choice is not valid, so it is checked before it is
    // dereferenced.
    const auto wahl = dialog->Gewaehlt();
    ASSERT_TRUE(wahl);
    const pdftest::Gelesen pdf = pdftest::Lesen(ordner.filePath(u"blatt.pdf"_s));
    ASSERT_EQ(pdf.felder.size(), 3u);
    for (int b = 0; b < 3; ++b) {
        EXPECT_EQ(pdf.felder[static_cast<std::size_t>(b)], arbeitsblatt::Feld(*wahl, b));
        EXPECT_EQ(pdftest::Schluessel(pdf, b + 1),
                  pdftest::Aus_Der_Aufzeichnung(sortierung::Algorithmus::InsertionSort,
                                                pdf.felder[static_cast<std::size_t>(b)]));
    }

    // Saving again asks before it replaces; "Nein" leaves the file alone.
    const QByteArray vorher = Inhalt(u"blatt.pdf"_s);
    c<QCheckBox>(u"ChkLoesungenGetrennt"_s)->setChecked(true);
    // A new start value gives the file other content than before. Were it replaced in spite of the
    // "Nein", the comparison of bytes below would notice.
    c<QLineEdit>(u"EdtStartwert"_s)->setText(u"43"_s);
    // Only the file is prepared, not the answer to the question; a question without a prepared
    // answer counts as "Nein".
    Dialogantworten::Datei_Vormerken(ordner.filePath(u"blatt.pdf"_s));
    Klicken(u"BtnPdf"_s);
    ASSERT_EQ(Dialogantworten::Meldungen().size(), 1u);
    EXPECT_EQ(Dialogantworten::Meldungen()[0].text, u"„blatt.pdf“ gibt es schon. Ersetzen?"_s);
    EXPECT_EQ(Inhalt(u"blatt.pdf"_s), vorher);
    EXPECT_FALSE(QFile::exists(ordner.filePath(u"blatt-loesungen.pdf"_s)));

    // Both answers have to be queued before the click, because the dialog asks for them while the
    // click is being handled.
    Dialogantworten::Frage_Vormerken(true);
    Dialogantworten::Datei_Vormerken(ordner.filePath(u"blatt.pdf"_s));
    Klicken(u"BtnPdf"_s);
    // The same four pages as before, now split in two. The second name comes from the chosen one,
    // with "-loesungen" put before the suffix.
    EXPECT_EQ(Hinweis(), u"Gespeichert: blatt.pdf (3 Seiten) und blatt-loesungen.pdf (1 Seite)."_s);
    const pdftest::Gelesen blaetter = pdftest::Lesen(ordner.filePath(u"blatt.pdf"_s));
    const pdftest::Gelesen loesungen = pdftest::Lesen(ordner.filePath(u"blatt-loesungen.pdf"_s));
    EXPECT_FALSE(blaetter.text.contains(u"Lösung"_s));
    EXPECT_TRUE(blaetter.text.contains(u"Blatt 1 von 3 · Startwert 43 · InsertionSort"_s));
    ASSERT_EQ(blaetter.felder.size(), 3u);
    // The key comes from one file and the field from the other, so this also shows that the two
    // belong together. Sheet 3 is index 2.
    EXPECT_EQ(pdftest::Schluessel(loesungen, 3),
              pdftest::Aus_Der_Aufzeichnung(sortierung::Algorithmus::InsertionSort, blaetter.felder[2]));
}

TEST_F(Blaetter, DrucktAufA4)
{
    ASSERT_TRUE(pdftest::Werkzeuge_Da()) << pdftest::Werkzeuge_Fehlen();
    Waehlen(u"CmbVerfahren"_s, u"gemischt"_s);
    // Six sheets use each of the mixed algorithms once, so the loop below can take sheet `b` for
    // entry `b` of the table.
    c<QSpinBox>(u"SpnBlaetter"_s)->setValue(6);
    // Cancelled, nothing is printed.
    Klicken(u"BtnDrucken"_s);
    // The print dialog was opened, but no answer was prepared for it, which counts as cancelling.
    EXPECT_EQ(Dialogantworten::Gestellte_Druckdialoge(), 1u);
    const QString druck = ordner.filePath(u"druck.pdf"_s);
    EXPECT_FALSE(QFile::exists(druck));

    // The prepared printer writes to this path as a PDF, so the print can be read back like a
    // saved file.
    Dialogantworten::Druck_Vormerken(druck);
    Klicken(u"BtnDrucken"_s);
    EXPECT_TRUE(Dialogantworten::Meldungen().empty());
    EXPECT_EQ(pdftest::Seitengroesse(druck), u"595 x 842 pts (A4)"_s);
    const pdftest::Gelesen pdf = pdftest::Lesen(druck);
    ASSERT_EQ(pdf.felder.size(), 6u);
    for (std::size_t b = 0; b < 6; ++b)
        EXPECT_EQ(pdftest::Schluessel(pdf, static_cast<int>(b) + 1),
                  pdftest::Aus_Der_Aufzeichnung(sortierung::Algorithmen[b].Kennung, pdf.felder[b]));
    EXPECT_TRUE(Hinweis().startsWith(u"Gedruckt: "_s)) << Hinweis().toStdString();
}

TEST_F(Blaetter, DieFeldartBestimmtDenBereichUndEineOhneZufallWirdGenannt)
{
    // What a kind of field must lead to: whether the lower and the upper bound can be edited, and
    // whether the hint says that all sheets will be alike.
    struct Fall {
        QString art;
        bool von;
        bool bis;
        bool ohneZufall;
    };
    // The four cases cover no bound, only the lower one, and both. "Zufällig" comes last, after
    // kinds that disable the bounds, and so also shows that they are enabled again.
    for (const Fall& f : {Fall{u"Orgelpfeife"_s, false, false, true}, Fall{u"Alle gleich"_s, true, false, true},
                          Fall{u"Fast sortiert"_s, false, false, false}, Fall{u"Zufällig"_s, true, true, false}}) {
        SCOPED_TRACE(f.art.toStdString());
        Waehlen(u"CmbFeldart"_s, f.art);
        EXPECT_EQ(c<QSpinBox>(u"SpnMinimum"_s)->isEnabled(), f.von);
        EXPECT_EQ(c<QSpinBox>(u"SpnMaximum"_s)->isEnabled(), f.bis);
        // Compared with the expected value instead of merely required, so the sentence must also
        // be absent for kinds that do draw at random.
        EXPECT_EQ(Hinweis().contains(u"„"_s + f.art + u"“ hat keinen Zufall: jedes Blatt bekommt dasselbe Feld."_s),
                  f.ohneZufall)
            << Hinweis().toStdString();
    }
}

TEST_F(Blaetter, PasstAufKleineBildschirmeUndJedesFeldHatSeinenNamen)
{
    // Within 1024 x 768 and 800 x 600, with room for a frame and a panel.
    for (const QSize groesse : {QSize(1000, 700), QSize(780, 540)}) {
        dialog->resize(groesse);
        // Lets the pending layout work run; without it the positions checked below could still
        // belong to the previous size.
        QCoreApplication::processEvents();
        // A window does not shrink below what its layout needs, so the resize alone proves
        // nothing; the minimum itself must fit.
        EXPECT_LE(dialog->minimumSizeHint().width(), groesse.width());
        EXPECT_LE(dialog->minimumSizeHint().height(), groesse.height());
        for (QWidget* w : dialog->findChildren<QWidget*>()) {
            // Only controls with these prefixes are checked. `findChildren` also returns the inner
            // parts of Qt's widgets, such as the line edit within a spin box, and these have names
            // of their own.
            const QString name = w->objectName();
            if (!(name.startsWith(u"Btn"_s) || name.startsWith(u"Spn"_s) || name.startsWith(u"Cmb"_s)
                  || name.startsWith(u"Chk"_s) || name.startsWith(u"Edt"_s)))
                continue;
            // A widget's position is relative to its parent, so it is converted to the dialog's
            // coordinates before the two rectangles are compared.
            const QRect r(w->mapTo(dialog.get(), QPoint(0, 0)), w->size());
            EXPECT_TRUE(dialog->rect().contains(r)) << name.toStdString();
            QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(w);
            ASSERT_TRUE(zugang) << name.toStdString();
            EXPECT_FALSE(zugang->text(QAccessible::Name).isEmpty()) << name.toStdString();
        }
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(c<QSpinBox>(u"SpnMinimum"_s))->text(QAccessible::Name),
              u"Bereich von"_s);
}

// Every letter after an "&" in the captions of a window's buttons and labels,
// with how often it is used.
std::map<QChar, int> Buchstaben(const QWidget& fenster)
{
    std::map<QChar, int> belegt;
    // Counts the letter after the first "&": in "Arbeitsb&lätter…" the sign is at index 8, so "l"
    // at index 9 is counted. Lower case makes "&L" and "&l" the same key. A caption without "&",
    // or with one at its very end, adds nothing.
    const auto zaehlen = [&](const QString& text) {
        const qsizetype stelle = text.indexOf(u'&');
        if (stelle >= 0 && stelle + 1 < text.size())
            ++belegt[text[stelle + 1].toLower()];
    };
    for (const QAbstractButton* knopf : fenster.findChildren<QAbstractButton*>())
        zaehlen(knopf->text());
    // In a label "&" marks a shortcut only when the label has a buddy to pass the focus to;
    // otherwise it is ordinary text.
    for (const QLabel* beschriftung : fenster.findChildren<QLabel*>())
        if (beschriftung->buddy())
            zaehlen(beschriftung->text());
    return belegt;
}

TEST(Arbeitsblaetter, OeffnenSichAusDerVorfuehrungMitAltLUndStrgP)
{
    Dialogantworten::Einschalten();
    vorfuehrung::Vorfuehrung fenster;
    fenster.resize(900, 600);
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    auto* verfahren = fenster.findChild<QComboBox*>(u"CmbVerfahren"_s);
    // Without a field, as the lesson window opens before "Zahlen erzeugen":
    // the sheets bring fields of their own.
    verfahren->setCurrentIndex(verfahren->findText(u"QuickSort"_s));
    auto* knopf = fenster.findChild<QPushButton*>(u"BtnArbeitsblaetter"_s);
    ASSERT_TRUE(knopf);
    EXPECT_EQ(knopf->text(), u"Arbeitsb&lätter…"_s);
    EXPECT_TRUE(knopf->isEnabled());
    const auto belegt = Buchstaben(fenster);
    // `count` on a map is only 0 or 1 and so tells that "l" is taken at all; the loop below checks
    // that it is taken just once.
    EXPECT_EQ(belegt.count(QChar(u'l')), 1u);
    // Keeps the loop from passing merely because few or no captions were found.
    EXPECT_GE(belegt.size(), 8u);
    for (const auto& [buchstabe, wie_oft] : belegt)
        EXPECT_EQ(wie_oft, 1) << QString(buchstabe).toStdString();

    // Shortcuts work only in the active window, so the test waits for that before it sends the
    // key.
    fenster.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
    QTest::keyClick(&fenster, Qt::Key_L, Qt::AltModifier);
    // A shortcut clicks the button animated, a moment later.
    ASSERT_TRUE(QTest::qWaitFor([&] { return fenster.Arbeitsblaetter() != nullptr; }, 2000));
    auto* dialog = fenster.Arbeitsblaetter();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    // The dialog starts with the algorithm chosen in the lesson window.
    EXPECT_EQ(dialog->findChild<QComboBox*>(u"CmbVerfahren"_s)->currentText(), u"QuickSort"_s);
    for (const auto& [buchstabe, wie_oft] : Buchstaben(*dialog))
        EXPECT_EQ(wie_oft, 1) << QString(buchstabe).toStdString();
    // Placed on the screen, beside the lesson window where there is room.
    EXPECT_TRUE(dialog->screen()->availableGeometry().contains(dialog->frameGeometry()));

    // Closing must only hide the dialog: the pointer is used again below, and the window is
    // expected to show the same object a second time.
    dialog->close();
    // Changed while the dialog is closed, so the check at the end shows that the algorithm is
    // passed on at each opening and not only when the dialog is first created.
    verfahren->setCurrentIndex(verfahren->findText(u"BubbleSort"_s));
    fenster.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
    QTest::keyClick(&fenster, Qt::Key_P, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    EXPECT_EQ(fenster.Arbeitsblaetter(), dialog);
    EXPECT_EQ(dialog->findChild<QComboBox*>(u"CmbVerfahren"_s)->currentText(), u"BubbleSort"_s);
    Dialogantworten::Ausschalten();
}

} // namespace
