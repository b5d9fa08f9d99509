// The class's own algorithms in the series, from the main window: their
// check boxes follow the trial's list while the dialog is open, they count
// as the interpreter counts on the series' fields, and a text that fails
// ends its own rows only.

#include "ablauf/ablauf.h"
#include "series/messreihe.h"
#include "series/messreihendialog.h"
#include "series/tabelle.h"
#include "tests/fenstersteuerung.h"
#include "trial/versuch.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;
using messreihe::MessreiheDialog;

namespace {

// InsertionSort written out in the notation.
constexpr const char* Einfuegen = "für i von 1 bis High:\n"
                                  "    x := Feld[i]; j := i − 1\n"
                                  "    solange j ≥ 0 und Feld[j] > x:\n"
                                  "        Feld[j + 1] := Feld[j]; j := j − 1\n"
                                  "    Feld[j + 1] := x\n";
// Runs on fields of up to 50 elements and fails on larger ones.
constexpr const char* Kaputt = "wenn n > 50: Feld[n] := 1\n";

class EigeneInDerMessreihe : public FensterTest {
protected:
    MessreiheDialog* Oeffnen()
    {
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QTest::keySequence(form.get(), QKeySequence(Qt::CTRL | Qt::Key_M));
        auto* dialog = form->findChild<MessreiheDialog*>(u"DlgMessreihe"_s);
        if (!dialog || !dialog->isVisible())
            throw std::runtime_error("the series did not open");
        return dialog;
    }

    template <typename T>
    static T* In(const QWidget* d, const QString& name)
    {
        T* w = d->findChild<T*>(name);
        if (!w)
            throw std::runtime_error("no " + name.toStdString());
        return w;
    }

    static QStringList Eigene_Namen(const QWidget* d)
    {
        QStringList namen;
        for (int i = 1; const auto* box = d->findChild<QCheckBox*>(u"ChkReiheEigenes"_s + QString::number(i)); ++i)
            namen << box->accessibleName();
        return namen;
    }

    // Ticks only the boxes named, by their object names, and the fields.
    static void Nur(const QWidget* d, const QStringList& boxen)
    {
        for (QCheckBox* box : d->findChildren<QCheckBox*>())
            if (box->objectName().startsWith(u"Chk"_s) && box->objectName() != u"ChkFormeln"_s
                && box->objectName() != u"ChkFaelle"_s)
                box->setChecked(boxen.contains(box->objectName()));
    }

    versuch::Versuch& Modell() { return form->Modell(); }
};

// What the series' table shows of a row, by its cells.
struct Tabellenzeile {
    QString algorithmus;
    QString feld;
    int groesse;
    QString zuweisungen;
    QString vertauschungen;
    QString vergleiche;
    QString zeit;
    QString hinweis;
    QString zeittipp;
};

std::vector<Tabellenzeile> Tabelle_Lesen(const QAbstractItemModel* m)
{
    using messreihe::Spalte;
    const auto zelle = [m](int zeile, Spalte spalte, int rolle = Qt::DisplayRole) {
        return m->index(zeile, static_cast<int>(spalte)).data(rolle).toString();
    };
    std::vector<Tabellenzeile> zeilen;
    for (int z = 0; z < m->rowCount(); ++z)
        zeilen.push_back({zelle(z, Spalte::Algorithmus), zelle(z, Spalte::Feld),
                          QLocale(QLocale::German).toInt(zelle(z, Spalte::Groesse)), zelle(z, Spalte::Zuweisungen),
                          zelle(z, Spalte::Vertauschungen), zelle(z, Spalte::Vergleiche), zelle(z, Spalte::Zeit),
                          zelle(z, Spalte::Hinweis), zelle(z, Spalte::Zeit, Qt::ToolTipRole)});
    return zeilen;
}

// The counts the notation's interpreter gives for the text on the series'
// field of that kind and size, as the table writes them.
std::vector<QString> Gezaehlt(const char* text, messreihe::Feldart art, int n, std::uint64_t startwert)
{
    std::vector<std::int32_t> feld(static_cast<std::size_t>(n));
    EXPECT_TRUE(messreihe::Feld_Fuellen(feld, art, startwert, 0));
    ablauf::Lauf lauf(ablauf::Uebersetzen(text), {feld.begin(), feld.end()});
    lauf.Ganz();
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    const ablauf::Zaehlung& z = lauf.Zaehlerstand();
    return {deutsch.toString(static_cast<qlonglong>(z.Zuweisungen)),
            deutsch.toString(static_cast<qlonglong>(z.Vertauschungen)),
            deutsch.toString(static_cast<qlonglong>(z.Vergleiche))};
}

// Ticked through the dialog, an own text runs beside the six; the one that
// fails at 100 elements ends there with "Fehler", and the series goes on
// with the algorithms after it.
TEST_F(EigeneInDerMessreihe, ZaehltWieDerInterpreterUndEinFehlerEndetNurSeineZeilen)
{
    Modell().Eigenes_Setzen("kaputt", Kaputt);
    MessreiheDialog* d = Oeffnen();
    auto* kaputt = In<QCheckBox>(d, u"ChkReiheEigenes1"_s);
    EXPECT_EQ(kaputt->text(), u"kaputt"_s);
    EXPECT_EQ(kaputt->accessibleName(), u"kaputt"_s);
    // Off at first, as the shipped examples are.
    EXPECT_FALSE(kaputt->isChecked());
    EXPECT_TRUE(kaputt->toolTip().contains(u"Interpreter"_s));
    // Shown while the dialog is open, it comes after the first.
    Modell().Eigenes_Setzen("einfügen", Einfuegen);
    EXPECT_EQ(Eigene_Namen(d), (QStringList{u"kaputt"_s, u"einfügen"_s}));

    In<QLineEdit>(d, u"EdtGroessen"_s)->setText(u"10, 100"_s);
    In<QSpinBox>(d, u"SpnWiederholungen"_s)->setValue(1);
    Nur(d,
        {u"ChkReiheEigenes1"_s, u"ChkReiheEigenes2"_s, u"ChkInsertionSort"_s, u"ChkZufaellig"_s, u"ChkAbsteigend"_s});
    QTest::mouseClick(In<QPushButton>(d, u"BtnStarten"_s), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([d] { return !d->Laeuft(); }, 30'000));

    const auto zeilen = Tabelle_Lesen(In<QTableView>(d, u"TblMessreihe"_s)->model());
    std::map<QString, std::vector<Tabellenzeile>> je;
    for (const Tabellenzeile& z : zeilen)
        je[z.algorithmus].push_back(z);
    ASSERT_EQ(zeilen.size(), 4u + 2u + 4u);
    // The six first, then the own ones in the order they were made.
    EXPECT_EQ(zeilen[0].algorithmus, u"InsertionSort"_s);
    EXPECT_EQ(zeilen[4].algorithmus, u"kaputt"_s);
    EXPECT_EQ(zeilen[6].algorithmus, u"einfügen"_s);

    const std::uint64_t startwert = static_cast<std::uint64_t>(In<QSpinBox>(d, u"SpnStartwert"_s)->value());
    ASSERT_EQ(je[u"einfügen"_s].size(), 4u);
    for (const Tabellenzeile& z : je[u"einfügen"_s]) {
        SCOPED_TRACE(z.feld.toStdString() + " " + std::to_string(z.groesse));
        const auto art = messreihe::Feldart_Lesen(z.feld.toStdString());
        ASSERT_TRUE(art);
        EXPECT_EQ((std::vector<QString>{z.zuweisungen, z.vertauschungen, z.vergleiche}),
                  Gezaehlt(Einfuegen, *art, z.groesse, startwert));
        EXPECT_EQ(z.hinweis, u"interpretiert"_s);
    }
    // InsertionSort as compiled counts the same, and carries no note.
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(je[u"InsertionSort"_s][i].zuweisungen, je[u"einfügen"_s][i].zuweisungen);
        EXPECT_EQ(je[u"InsertionSort"_s][i].hinweis, QString());
    }

    const auto& fehler = je[u"kaputt"_s];
    ASSERT_EQ(fehler.size(), 2u);
    EXPECT_EQ(fehler[0].groesse, 10);
    EXPECT_EQ(fehler[0].zuweisungen, u"0"_s);
    EXPECT_NE(fehler[0].zeit, u"Fehler"_s);
    EXPECT_EQ(fehler[1].groesse, 100);
    EXPECT_EQ(fehler[1].zeit, u"Fehler"_s);
    EXPECT_EQ(fehler[1].hinweis, u"interpretiert"_s);
    EXPECT_EQ(fehler[1].zeittipp, u"Zeile 1: Feld[100] liegt außerhalb von Feld[0] bis Feld[99]."_s);

    const QString status = In<QLabel>(d, u"LblStatus"_s)->text();
    EXPECT_TRUE(status.startsWith(u"Messreihe beendet: 10\u00a0Zeilen"_s)) << status.toStdString();
    EXPECT_TRUE(status.endsWith(u" „kaputt“ endete mit einem Fehler."_s)) << status.toStdString();
    EXPECT_TRUE(Meldungstexte().empty());
}

// The boxes follow the trial's list while the dialog is open: a tick and a
// guess stay with a name that remains, also when its text is replaced, and
// Tab reaches the boxes where they stand.
TEST_F(EigeneInDerMessreihe, DieBoxenFolgenDerListe)
{
    MessreiheDialog* d = Oeffnen();
    EXPECT_TRUE(Eigene_Namen(d).isEmpty());
    EXPECT_FALSE(In<QWidget>(d, u"BerEigene"_s)->isVisible());

    Modell().Eigenes_Setzen("erstes", Einfuegen);
    ASSERT_EQ(Eigene_Namen(d), QStringList{u"erstes"_s});
    EXPECT_TRUE(In<QWidget>(d, u"BerEigene"_s)->isVisible());
    In<QCheckBox>(d, u"ChkReiheEigenes1"_s)->setChecked(true);
    In<QComboBox>(d, u"CmbVermutungEigenes1"_s)->setCurrentIndex(3);
    // A name with "&" keeps it: no Alt key is made of it.
    Modell().Eigenes_Setzen("Tom & Jerry", Kaputt);
    ASSERT_EQ(Eigene_Namen(d), (QStringList{u"erstes"_s, u"Tom & Jerry"_s}));
    EXPECT_EQ(In<QCheckBox>(d, u"ChkReiheEigenes2"_s)->text(), u"Tom && Jerry"_s);
    EXPECT_TRUE(In<QCheckBox>(d, u"ChkReiheEigenes1"_s)->isChecked());
    EXPECT_EQ(In<QComboBox>(d, u"CmbVermutungEigenes1"_s)->currentIndex(), 3);
    EXPECT_EQ(In<QComboBox>(d, u"CmbVermutungEigenes1"_s)->accessibleName(), u"Vermutung für erstes"_s);

    // The chain that Tab follows, from the last example's guess on.
    QStringList besucht;
    for (QWidget* w = In<QWidget>(d, u"CmbVermutungBubbleSortMitFruehemEnde"_s); besucht.size() < 5;) {
        w = w->nextInFocusChain();
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(d) && w->isEnabled() && !w->focusProxy()
            && !w->objectName().startsWith(u"qt_"_s))
            besucht << w->objectName();
    }
    EXPECT_EQ(besucht,
              (QStringList{u"ChkReiheEigenes1"_s, u"CmbVermutungEigenes1"_s, u"ChkReiheEigenes2"_s,
                           u"CmbVermutungEigenes2"_s, u"SpnStartwert"_s}));

    // Replaced under the same name, ignoring case: still ticked.
    Modell().Eigenes_Setzen("Erstes", Kaputt);
    EXPECT_EQ(Eigene_Namen(d), (QStringList{u"Erstes"_s, u"Tom & Jerry"_s}));
    EXPECT_TRUE(In<QCheckBox>(d, u"ChkReiheEigenes1"_s)->isChecked());
    EXPECT_EQ(In<QComboBox>(d, u"CmbVermutungEigenes1"_s)->currentIndex(), 3);
    // Closed, it leaves; the one after it moves up with its own tick and
    // keeps the focus.
    In<QCheckBox>(d, u"ChkReiheEigenes2"_s)->setFocus();
    Modell().Eigenes_Entfernen("erstes");
    EXPECT_EQ(Eigene_Namen(d), QStringList{u"Tom & Jerry"_s});
    EXPECT_FALSE(In<QCheckBox>(d, u"ChkReiheEigenes1"_s)->isChecked());
    EXPECT_EQ(d->focusWidget(), In<QCheckBox>(d, u"ChkReiheEigenes1"_s));
    EXPECT_EQ(d->findChild<QComboBox*>(u"CmbVermutungEigenes2"_s), nullptr);
    // Of the guesses, those of the six, the four examples and the one own.
    int vermutungen = 0;
    for (const QComboBox* c : d->findChildren<QComboBox*>())
        vermutungen += c->objectName().startsWith(u"CmbVermutung"_s) ? 1 : 0;
    EXPECT_EQ(vermutungen, 6 + 4 + 1);
    // The last one closed, the focus goes to the row before it.
    Modell().Eigenes_Entfernen("Tom & Jerry");
    EXPECT_TRUE(Eigene_Namen(d).isEmpty());
    EXPECT_FALSE(In<QWidget>(d, u"BerEigene"_s)->isVisible());
    EXPECT_EQ(d->focusWidget(), In<QWidget>(d, u"CmbVermutungBubbleSortMitFruehemEnde"_s));
}

// A text that does not translate is listed, says why, and stops a series
// that has it ticked before anything runs.
TEST_F(EigeneInDerMessreihe, EinTextfehlerHaeltDieReiheVorDemStart)
{
    Modell().Eigenes_Setzen("falsch", "wenn x\n");
    MessreiheDialog* d = Oeffnen();
    const QString meldung = u"Der Text von „falsch“ hat einen Fehler in Zeile 1, Spalte 6: Hier wird eine "
                            u"Bedingung erwartet."_s;
    auto* falsch = In<QCheckBox>(d, u"ChkReiheEigenes1"_s);
    EXPECT_EQ(falsch->accessibleDescription(), meldung);
    EXPECT_EQ(d->findChild<QComboBox*>(u"CmbVermutungEigenes1"_s), nullptr);

    In<QLineEdit>(d, u"EdtGroessen"_s)->setText(u"10"_s);
    Nur(d, {u"ChkReiheEigenes1"_s, u"ChkMinSort"_s, u"ChkZufaellig"_s});
    QTest::mouseClick(In<QPushButton>(d, u"BtnStarten"_s), Qt::LeftButton);
    EXPECT_FALSE(d->Laeuft());
    EXPECT_EQ(Meldungstexte(), std::vector<QString>{meldung});
    EXPECT_EQ(In<QTableView>(d, u"TblMessreihe"_s)->model()->rowCount(), 0);
}

} // namespace
