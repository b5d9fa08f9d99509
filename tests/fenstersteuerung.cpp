/*
 * Operates a TForm1 for the tests by the object names of its controls, and supplies the fixtures
 * that give a test its window. An action looks its control up afresh through c<T>(), which records
 * a test failure when the name is unknown, and then does to the widget what a user would.
 * FensterTest joins both halves: it switches dialog recording on, builds the form, points the
 * helper at it and shows it, and TearDown takes this apart again.
 */
#include "tests/fenstersteuerung.h"

#include "platform/anwendung.h"
#include "platform/dialoge.h"
#include "platform/pruefstand.h"
#include "platform/speicher.h"
#include "sorting/sortierung.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;
using plattform::Dialogantworten;

Fenstersteuerung::Fenstersteuerung(TForm1& form)
    : fenster_(&form)
{
}

void Fenstersteuerung::Steuern(TForm1* form)
{
    fenster_ = form;
}

void Fenstersteuerung::Klick(const QString& name)
{
    QTest::mouseClick(c<QPushButton>(name), Qt::LeftButton);
}

void Fenstersteuerung::Text(const QString& edit, const QString& text)
{
    c<QLineEdit>(edit)->setText(text);
}

QString Fenstersteuerung::Text(const QString& edit) const
{
    return c<QLineEdit>(edit)->text();
}

void Fenstersteuerung::Modus(Testfeld modus)
{
    // The mode's numeric value is the suffix of the object name, so the value 2 clicks
    // RadGrpTestfeld2. Reordering the enum therefore means renaming the buttons.
    c<QRadioButton>(u"RadGrpTestfeld%1"_s.arg(static_cast<int>(modus)))->click();
}

void Fenstersteuerung::Feld_Erzeugen(Testfeld modus, int anzahl, const QString& minimum, const QString& maximum)
{
    Modus(modus);
    Text(u"LblEdtAnzahl"_s, QString::number(anzahl));
    if (modus == Testfeld::Zufaellig) {
        Text(u"LblEdtMinimum"_s, minimum);
        Text(u"LblEdtMaximum"_s, maximum);
    }
    Klick(u"BitBtnZahlenErzeugen"_s);
}

void Fenstersteuerung::Schritte(bool an)
{
    c<QCheckBox>(u"ChkBoxZwischenschritte"_s)->setChecked(an);
}

void Fenstersteuerung::Skalierung(bool an)
{
    c<QCheckBox>(u"ChkBoxSkalierung"_s)->setChecked(an);
}

QStringList Fenstersteuerung::Zeilen(const QString& ansicht) const
{
    QStringList zeilen;
    const QAbstractItemModel* modell = c<QAbstractItemView>(ansicht)->model();
    for (int r = 0; r < modell->rowCount(); ++r)
        zeilen << modell->index(r, 0).data().toString();
    return zeilen;
}

bool Fenstersteuerung::Aktiv(const QString& name) const
{
    return c<QWidget>(name)->isEnabled();
}

void Fenstersteuerung::Eigenes_Feld(const QStringList& werte)
{
    Modus(Testfeld::EigeneEingabe);
    Text(u"LblEdtAnzahl"_s, QString::number(werte.size()));
    // The answers must be queued before the click, because the dialogs that use them up open while
    // the click is being handled.
    for (const QString& wert : werte)
        Dialogantworten::Eingabe_Vormerken(wert);
    Klick(u"BitBtnZahlenErzeugen"_s);
}

QStringList Sortierknoepfe()
{
    QStringList namen;
    // Relies on the naming rule "Btn" plus the algorithm's name, as in BtnMinSort.
    for (const TForm1::Sortierknopf& knopf : TForm1::Sortierknoepfe())
        namen << u"Btn"_s + QString::fromUtf8(sortierung::Name(knopf.Algorithmus));
    return namen;
}

QStringList Tabfolge_Nach_Dem_Erzeugen()
{
    return {u"LblEdtAnzahl"_s,       u"LblEdtMinimum"_s,    u"LblEdtMaximum"_s,  u"ChkBoxZwischenschritte"_s,
            u"LblEdtVerzoegerung"_s, u"BtnMinSort"_s,       u"BtnRippleSort"_s,  u"BtnInsertionSort"_s,
            u"BtnBubbleSort"_s,      u"BtnQuickSort"_s,     u"BtnMaxSort"_s,     u"BitBtnReset"_s,
            u"BitBtnInfo"_s,         u"BitBtnSchliessen"_s, u"RadGrpTestfeld0"_s};
}

std::vector<QString> Meldungstexte()
{
    std::vector<QString> texte;
    for (const auto& meldung : Dialogantworten::Meldungen())
        texte.push_back(meldung.text);
    return texte;
}

void PlattformTest::SetUp()
{
    Dialogantworten::Einschalten();
}

void PlattformTest::TearDown()
{
    // Withdraws a memory figure the test may have set, so that it cannot carry over into the next
    // one.
    plattform::Verfuegbaren_Speicher_Vorgeben(std::nullopt);
    Dialogantworten::Ausschalten();
}

void FensterTest::SetUp()
{
    PlattformTest::SetUp();
    form = std::make_unique<TForm1>();
    Steuern(form.get());
    form->show();
    // If this fails, GoogleTest skips the test body but still runs TearDown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
}

void FensterTest::TearDown()
{
    // The form goes while dialogs are still recorded; the helper's pointer is cleared next so that
    // it does not dangle.
    form.reset();
    Steuern(nullptr);
    PlattformTest::TearDown();
}
