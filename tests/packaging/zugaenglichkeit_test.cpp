// What a screen reader gets from the window, asked through Qt's accessibility
// interfaces as an assistive technology would.

#include "tests/fenstersteuerung.h"
#include "window/tform1.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QGroupBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <string>

using namespace Qt::StringLiterals;

namespace {

QString Vorgelesen(QWidget* widget, QAccessible::Text art = QAccessible::Name)
{
    QAccessibleInterface* schnittstelle = QAccessible::queryAccessibleInterface(widget);
    return schnittstelle ? schnittstelle->text(art) : QString();
}

class Zugaenglichkeit : public FensterTest {
protected:
    std::string Diagramm() const
    {
        return Vorgelesen(c<QWidget>(u"ImgGrafik"_s), QAccessible::Description).toStdString();
    }

    void Erzeugen(int modus, const QString& anzahl, bool skalierung)
    {
        Modus(modus);
        Skalierung(skalierung);
        Text(u"LblEdtAnzahl"_s, anzahl);
        Klick(u"BitBtnZahlenErzeugen"_s);
    }
};

TEST_F(Zugaenglichkeit, JedesSteuerelementHatEinenNamen)
{
    QList<QWidget*> steuerelemente;
    for (QWidget* widget : form->findChildren<QWidget*>())
        if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget)
            || qobject_cast<QGroupBox*>(widget) || qobject_cast<QAbstractItemView*>(widget))
            steuerelemente << widget;
    ASSERT_FALSE(steuerelemente.isEmpty());
    for (QWidget* widget : steuerelemente)
        EXPECT_FALSE(Vorgelesen(widget).trimmed().isEmpty()) << widget->objectName().toStdString();
}

TEST_F(Zugaenglichkeit, NamenSindDieBeschriftungen)
{
    const struct {
        QString steuerelement;
        QString name;
    } faelle[] = {
        // Captions with an accelerator, read without its marker.
        {u"BitBtnZahlenErzeugen"_s, u"Zahlen erzeugen"_s},
        {u"BtnMaxSort"_s, u"MaxSort"_s},
        // Edits by the caption beside them, also the read-only outputs.
        {u"LblEdtAnzahl"_s, u"Anzahl"_s},
        {u"LblEdtVerzoegerung"_s, u"Verzögerung"_s},
        {u"LblEdtSortierzeit"_s, u"Sortierzeit in s"_s},
        // Lists by the caption above them.
        {u"LstBoxOriginal"_s, u"Originale Liste"_s},
        {u"RchEdtZwischenschritte"_s, u"Listung der Zwischenschritte"_s},
        {u"ImgGrafik"_s, u"Grafische Darstellung des Feldes"_s},
        {u"RadGrpTestfeld"_s, u"Testfeld"_s},
        // The heading as words, not as its spaced-out letters.
        {u"PnlUeberschrift"_s, form->windowTitle()},
    };
    for (const auto& fall : faelle)
        EXPECT_EQ(Vorgelesen(c<QWidget>(fall.steuerelement)).toStdString(), fall.name.toStdString());
}

TEST_F(Zugaenglichkeit, DiagrammBeschreibtDasGezeigteFeld)
{
    EXPECT_EQ(Diagramm(), "Balkendiagramm, leer");

    Erzeugen(3, u"7"_s, false);
    EXPECT_EQ(Diagramm(), "Balkendiagramm von 7 Werten, größter Wert 7");

    Klick(u"BitBtnReset"_s);
    EXPECT_EQ(Diagramm(), "Balkendiagramm, leer");

    Erzeugen(2, u"1"_s, true);
    EXPECT_EQ(Diagramm(), "Balkendiagramm von 1 Wert, größter Wert 1, skaliert");
}

} // namespace
