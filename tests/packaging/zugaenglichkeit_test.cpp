// What a screen reader gets from the window, asked through Qt's accessibility
// interfaces as an assistive technology would.

#include "sorting/sortierung.h"
#include "tests/fenstersteuerung.h"
#include "window/tform1.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QGroupBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Gives null for a null object and for one that Qt has no interface for. The interface belongs to
// Qt's cache, so callers must not delete it.
QAccessibleInterface* Schnittstelle(QObject* objekt)
{
    return QAccessible::queryAccessibleInterface(objekt);
}

// A missing interface reads as an empty text, so a test that expects a name fails on it instead of
// dereferencing null.
QString Vorgelesen(QObject* objekt, QAccessible::Text art = QAccessible::Name)
{
    QAccessibleInterface* schnittstelle = Schnittstelle(objekt);
    return schnittstelle ? schnittstelle->text(art) : QString();
}

// The names of the controls that label this one.
QStringList BeschriftetVon(QObject* objekt)
{
    QStringList namen;
    // relations(Label) yields pairs whose first part is the labelling interface, so its Name is
    // the caption text. The list stays empty when there is no interface or no label.
    if (QAccessibleInterface* schnittstelle = Schnittstelle(objekt))
        for (const auto& [beschriftung, art] : schnittstelle->relations(QAccessible::Label))
            namen << beschriftung->text(QAccessible::Name);
    return namen;
}

// Whether b is a caption that labels a. A group box labels all it holds,
// which does not count.
bool Beschriftet(QAccessibleInterface* a, QAccessibleInterface* b)
{
    // The role check is what leaves group boxes out: their role is Grouping, and only static text
    // counts as a caption here.
    if (b->role() != QAccessible::StaticText)
        return false;
    // The link may be reported by the control or by the caption, so both sides are asked and one
    // is enough. Each side is matched by the QObject behind the interface.
    for (const auto& [beschriftung, art] : a->relations(QAccessible::Label))
        if (beschriftung->object() == b->object())
            return true;
    for (const auto& [ziel, art] : b->relations(QAccessible::Labelled))
        if (ziel->object() == a->object())
            return true;
    return false;
}

// Every interface of the window's tree but the rows of its lists.
void Sammeln(QAccessibleInterface* schnittstelle, std::vector<QAccessibleInterface*>& alle)
{
    alle.push_back(schnittstelle);
    // The list itself is already recorded and its name still counts. Its rows are left out because
    // two rows with the same text would share a name and fail the test that compares names.
    if (schnittstelle->role() == QAccessible::List)
        return;
    for (int i = 0; i < schnittstelle->childCount(); ++i)
        if (QAccessibleInterface* kind = schnittstelle->child(i))
            Sammeln(kind, alle);
}

// Adds two shortcuts to FensterTest, which together with its header supplies the window in form,
// the widget lookup c and the input helpers.
class Zugaenglichkeit : public FensterTest {
protected:
    std::string Diagramm() const
    {
        return Vorgelesen(c<QWidget>(u"ImgGrafik"_s), QAccessible::Description).toStdString();
    }

    // Sets the scaling before the field is generated, so that generation already runs with the
    // wanted setting.
    void Erzeugen(Testfeld modus, int anzahl, bool skalierung)
    {
        Skalierung(skalierung);
        Feld_Erzeugen(modus, anzahl);
    }
};

TEST_F(Zugaenglichkeit, JedesSteuerelementHatEinenNamen)
{
    QList<QWidget*> steuerelemente;
    for (QWidget* widget : form->findChildren<QWidget*>())
        if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget)
            || qobject_cast<QGroupBox*>(widget) || qobject_cast<QAbstractItemView*>(widget))
            steuerelemente << widget;
    // Without this the loop below would pass when nothing was found.
    ASSERT_FALSE(steuerelemente.isEmpty());
    for (QWidget* widget : steuerelemente)
        EXPECT_FALSE(Vorgelesen(widget).trimmed().isEmpty()) << widget->objectName().toStdString();
}

TEST_F(Zugaenglichkeit, NameUndRolleJedesSteuerelements)
{
    using R = QAccessible::Role;
    const struct {
        QString steuerelement;
        R rolle;
        QString name;
    } faelle[] = {
        {u"Form1"_s, R::Window, u"Ordnarium (V1.6)"_s},
        // The heading as words, not as its spaced-out letters.
        {u"PnlUeberschrift"_s, R::StaticText, u"Ordnarium (V1.6)"_s},
        {u"GrpBoxEingabe"_s, R::Grouping, u"Eingabe"_s},
        {u"RadGrpTestfeld"_s, R::Grouping, u"Testfeld"_s},
        {u"RadGrpTestfeld0"_s, R::RadioButton, u"Zufällig"_s},
        {u"RadGrpTestfeld3"_s, R::RadioButton, u"Absteigend (x - 1)"_s},
        // The group boxes without a caption say what they hold.
        {u"GrpBoxZahleingaben"_s, R::Grouping, u"Zahleingaben"_s},
        {u"GrpBoxZwischenschritte"_s, R::Grouping, u"Zwischenschritte"_s},
        {u"GrpBoxSkalierung"_s, R::Grouping, u"Grafik"_s},
        {u"LblEdtAnzahl"_s, R::EditableText, u"Anzahl"_s},
        {u"LblEdtMinimum"_s, R::EditableText, u"Minimum"_s},
        {u"LblEdtMaximum"_s, R::EditableText, u"Maximum"_s},
        {u"ChkBoxZwischenschritte"_s, R::CheckBox, u"Zwischenschritte anzeigen (Zeitmessung deaktiviert)"_s},
        // The unit that stands beside the edit.
        {u"LblEdtVerzoegerung"_s, R::EditableText, u"Verzögerung in ms"_s},
        {u"ChkBoxSkalierung"_s, R::CheckBox, u"Skalierung"_s},
        // Captions with an accelerator, read without its marker.
        {u"BitBtnZahlenErzeugen"_s, R::Button, u"Zahlen erzeugen"_s},
        {u"GrpBoxVerarbeitung"_s, R::Grouping, u"Verarbeitung"_s},
        {u"BtnMaxSort"_s, R::Button, u"MaxSort"_s},
        {u"BtnShellSort"_s, R::Button, u"ShellSort"_s},
        {u"GrpBoxAusgabe"_s, R::Grouping, u"Ausgabe"_s},
        {u"LstBoxOriginal"_s, R::List, u"Originale Liste"_s},
        {u"LstBoxSortiert"_s, R::List, u"Sortierte Liste"_s},
        {u"RchEdtZwischenschritte"_s, R::List, u"Listung der Zwischenschritte"_s},
        // The caption changes with the scaling, which the description tells.
        {u"ImgGrafik"_s, R::Graphic, u"Grafische Darstellung des Feldes"_s},
        {u"LblAuswahl"_s, R::StaticText, u"Auswahl"_s},
        {u"LblAuswahlAusgabe"_s, R::StaticText, u"Noch kein Sortierlauf"_s},
        {u"LblEdtSortierzeit"_s, R::EditableText, u"Sortierzeit in s"_s},
        {u"LblEdtVertauschungen"_s, R::EditableText, u"Vertauschungen"_s},
        {u"BitBtnSchliessen"_s, R::Button, u"Schließen"_s},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.steuerelement.toStdString());
        QObject* objekt = fall.steuerelement == form->objectName() ? form.get() : c<QWidget>(fall.steuerelement);
        QAccessibleInterface* schnittstelle = Schnittstelle(objekt);
        // The lines below dereference the interface, so a missing one ends the test here, and
        // later rows are not reached.
        ASSERT_NE(schnittstelle, nullptr);
        EXPECT_EQ(schnittstelle->role(), fall.rolle);
        EXPECT_EQ(schnittstelle->text(QAccessible::Name).toStdString(), fall.name.toStdString());
    }
}

TEST_F(Zugaenglichkeit, KeineZweiSteuerelementeTeilenSichEinenNamen)
{
    // A caption and the control it labels share their name; so do the
    // window and the heading that shows its title. Nothing else may.
    std::vector<QAccessibleInterface*> alle;
    Sammeln(Schnittstelle(form.get()), alle);
    std::map<QString, std::vector<QAccessibleInterface*>> nachName;
    for (QAccessibleInterface* schnittstelle : alle)
        nachName[schnittstelle->text(QAccessible::Name)].push_back(schnittstelle);
    // count() looks without inserting, whereas operator[] would create the empty key and add a
    // group to the loop below.
    EXPECT_EQ(nachName.count(QString()), 0u) << "a control without a name";
    for (const auto& [name, gleich] : nachName) {
        for (std::size_t i = 0; i < gleich.size(); ++i) {
            // Starting at i + 1 compares each pair once and nothing with itself: three interfaces
            // of one name give the pairs 0-1, 0-2 and 1-2.
            for (std::size_t j = i + 1; j < gleich.size(); ++j) {
                QAccessibleInterface* a = gleich[i];
                QAccessibleInterface* b = gleich[j];
                // A pair with the window in it passes without a label relation, since the heading
                // repeats the window title.
                const bool titel = a->object() == form.get() || b->object() == form.get();
                // Asked in both directions because the order in gleich follows the tree walk and
                // does not tell which of the two is the caption.
                EXPECT_TRUE(titel || Beschriftet(a, b) || Beschriftet(b, a))
                    << '"' << name.toStdString() << "\" names " << a->object()->objectName().toStdString() << " and "
                    << b->object()->objectName().toStdString();
            }
        }
    }
}

TEST_F(Zugaenglichkeit, BeschriftungenSindAlsBeziehungVerbunden)
{
    // The expected text is the caption's, which may differ from the control's own name:
    // LblEdtVerzoegerung is read as "Verzögerung in ms" but labelled "Verzögerung". The row for
    // ImgGrafik counts on scaling being on without the test setting it.
    const struct {
        QString steuerelement;
        QString beschriftung;
    } faelle[] = {
        {u"LblEdtAnzahl"_s, u"Anzahl"_s},
        {u"LblEdtMinimum"_s, u"Minimum"_s},
        {u"LblEdtMaximum"_s, u"Maximum"_s},
        {u"LblEdtVerzoegerung"_s, u"Verzögerung"_s},
        {u"ImgGrafik"_s, u"Grafische Darstellung des Feldes (skaliert)"_s},
        {u"LblAuswahlAusgabe"_s, u"Auswahl"_s},
    };
    // contains() rather than equality, since a group box around the control can appear among its
    // labels too.
    for (const auto& fall : faelle)
        EXPECT_TRUE(BeschriftetVon(c<QWidget>(fall.steuerelement)).contains(fall.beschriftung))
            << fall.steuerelement.toStdString() << " is labelled by "
            << BeschriftetVon(c<QWidget>(fall.steuerelement)).join(u", "_s).toStdString();

    // The lists and their captions name each other from both sides: Qt's own
    // list interface would report neither the list's side nor the caption's.
    const struct {
        QString beschriftung;
        QString liste;
        QString text;
    } listen[] = {
        {u"LblOriginaleListe"_s, u"LstBoxOriginal"_s, u"Originale Liste"_s},
        {u"LblSortierteListe"_s, u"LstBoxSortiert"_s, u"Sortierte Liste"_s},
        {u"LblZwischenschrittListe"_s, u"RchEdtZwischenschritte"_s, u"Listung der Zwischenschritte"_s},
    };
    for (const auto& fall : listen) {
        // The caption's side must name its list and nothing else, hence the exact comparison; the
        // list's side may report further labels.
        QStringList ziele;
        for (const auto& [ziel, art] : Schnittstelle(c<QWidget>(fall.beschriftung))->relations(QAccessible::Labelled))
            ziele << ziel->object()->objectName();
        EXPECT_EQ(ziele, QStringList{fall.liste}) << fall.beschriftung.toStdString();
        EXPECT_TRUE(BeschriftetVon(c<QWidget>(fall.liste)).contains(fall.text))
            << fall.liste.toStdString() << " is labelled by "
            << BeschriftetVon(c<QWidget>(fall.liste)).join(u", "_s).toStdString();
    }
}

TEST_F(Zugaenglichkeit, DiagrammBeschreibtDasGezeigteFeld)
{
    EXPECT_EQ(Diagramm(), "Balkendiagramm, leer");

    Schritte(false);
    // A descending field of 7 elements is expected to have 7 as its largest value and to count as
    // unsorted.
    Erzeugen(Testfeld::Absteigend, 7, false);
    EXPECT_EQ(Diagramm(), "Balkendiagramm von 7 Werten, unsortiert, größter Wert 7, unskaliert");

    Klick(u"BitBtnReset"_s);
    EXPECT_EQ(Diagramm(), "Balkendiagramm, leer");

    // One element takes the singular Wert, and an ascending field is described as sorted although
    // no algorithm has run, so no "mit" follows.
    Erzeugen(Testfeld::Aufsteigend, 1, true);
    EXPECT_EQ(Diagramm(), "Balkendiagramm von 1 Wert, aufsteigend sortiert, größter Wert 1, skaliert");

    // A field that is not drawn leaves the chart blank, and says so.
    Klick(u"BitBtnReset"_s);
    // The field holds 101 elements but is not drawn, so neither its size nor its order may appear
    // in the text.
    Erzeugen(Testfeld::Aufsteigend, 101, true);
    EXPECT_EQ(Diagramm(), "Balkendiagramm, leer");
    Klick(u"BtnQuickSort"_s);
    EXPECT_EQ(Diagramm(), "Balkendiagramm, leer");
}

TEST_F(Zugaenglichkeit, DiagrammNenntDenAlgorithmusDesLaufs)
{
    QStringList algorithmen;
    // The names come from the program's own table, so an algorithm added there is tested as well;
    // it needs a button called Btn plus its name, as in BtnMaxSort.
    for (const sortierung::Verfahren& v : sortierung::Algorithmen)
        algorithmen << QString::fromUtf8(v.Name.data(), static_cast<qsizetype>(v.Name.size()));
    // With steps, the run waits and redraws at each of them; without, it
    // draws once at its end.
    for (const bool schritte : {false, true}) {
        for (const QString& algorithmus : algorithmen) {
            SCOPED_TRACE(algorithmus.toStdString() + (schritte ? " with steps" : ""));
            // Clears the previous run, so that the text after generation names no algorithm and
            // the later one must come from this round's click.
            Klick(u"BitBtnReset"_s);
            Schritte(schritte);
            // No delay, or the runs with steps would wait at each redraw.
            Text(u"LblEdtVerzoegerung"_s, u"0"_s);
            Erzeugen(Testfeld::Absteigend, 12, true);
            EXPECT_EQ(Diagramm(), "Balkendiagramm von 12 Werten, unsortiert, größter Wert 12, skaliert");
            Klick(u"Btn"_s + algorithmus);
            EXPECT_EQ(Diagramm(),
                      "Balkendiagramm von 12 Werten, aufsteigend sortiert mit " + algorithmus.toStdString()
                          + ", größter Wert 12, skaliert");
            EXPECT_EQ(Vorgelesen(c<QWidget>(u"LblAuswahlAusgabe"_s)), algorithmus);
        }
    }
    // The loop resets before a run and not after it, so the last algorithm is still shown until
    // this click.
    Klick(u"BitBtnReset"_s);
    EXPECT_EQ(Vorgelesen(c<QWidget>(u"LblAuswahlAusgabe"_s)), u"Noch kein Sortierlauf"_s);
}

} // namespace
