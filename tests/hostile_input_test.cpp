// Every number field of the window and the own-entry dialog, fed by paste with
// texts a user might paste by accident or on purpose. Each one either is a
// whole number, which the field then acts on, or gives the conversion message;
// none crashes, hangs or leaves the window unusable.

#include "tests/fenstersteuerung.h"
#include "window/tform1.h"

#include "platform/dialoge.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

using namespace Qt::StringLiterals;
using plattform::Dialogantworten;

namespace {

struct Eingabe {
    // Ends up in the test's name, so it must be unique in the table and consist of letters, digits
    // and underscores only.
    const char* bezeichnung;
    QString text;
    // What the text means as a whole number, if anything.
    std::optional<std::int32_t> wert;
};

constexpr std::int32_t Kleinste = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Groesste = std::numeric_limits<std::int32_t>::max();

// A row pairs a text with the number it must be read as. A hexadecimal prefix, be it $, 0x or x,
// admits the full 32-bit pattern, so $FFFFFFFF has all bits set and means -1, whereas the decimal
// 2147483648 is out of range. Blanks are accepted in front but not behind, and digits other than 0
// to 9 do not count.
const Eingabe Eingaben[] = {
    {"Leer", u""_s, std::nullopt},
    {"Leerzeichen", u"   "_s, std::nullopt},
    {"Plus", u"+"_s, std::nullopt},
    {"Minus", u"-"_s, std::nullopt},
    {"Dollar", u"$"_s, std::nullopt},
    {"NullX", u"0x"_s, std::nullopt},
    {"UnterDemBereich", u"-2147483649"_s, std::nullopt},
    {"UeberDemBereich", u"2147483648"_s, std::nullopt},
    {"HexOhneVorsatz", u"FFFFFFFF"_s, std::nullopt},
    {"HexDollar", u"$FFFFFFFF"_s, -1},
    {"Hex0x", u"0xFFFFFFFF"_s, -1},
    {"HexKleinX", u"xffffffff"_s, -1},
    {"HexNeunStellen", u"$100000000"_s, std::nullopt},
    {"KleinsteHex", u"-0x80000000"_s, Kleinste},
    {"KleinsteDezimal", u"  -2147483648"_s, Kleinste},
    {"Groesste", u"2147483647"_s, Groesste},
    {"BlankUndPlus", u" +12"_s, 12},
    {"BlankDahinter", u"12 "_s, std::nullopt},
    {"HunderttausendZeichen", QString(100'000, u'9'), std::nullopt},
    {"Griechisch", u"\u03A9\u03BC\u03AD\u03B3\u03B1"_s, std::nullopt},
    {"ArabischIndischeZiffern", u"\u0661\u0662\u0663"_s, std::nullopt},
    {"VolleBreite", u"\uFF11\uFF12"_s, std::nullopt},
    {"Tabulator", u"\t7"_s, std::nullopt},
    {"Nullzeichen", u"7"_s + QChar(u'\0'), std::nullopt},
    {"Escape", u"\u001B7"_s, std::nullopt},
};

// The place a text is pasted into. A new value needs a case in Zielname and in the test's switch,
// and an entry in the instantiation at the end.
enum class Ziel { Anzahl, Minimum, Maximum, Verzoegerung, Eingabedialog };

const char* Zielname(Ziel ziel)
{
    switch (ziel) {
    case Ziel::Anzahl:
        return "Anzahl";
    case Ziel::Minimum:
        return "Minimum";
    case Ziel::Maximum:
        return "Maximum";
    case Ziel::Verzoegerung:
        return "Verzoegerung";
    case Ziel::Eingabedialog:
        return "Eingabedialog";
    }
    return "";
}

// Callers pass what the edit holds, not what was pasted, because the message quotes the text after
// it has been cut to the edit's length.
QString Konvertierungsmeldung(const QString& text)
{
    return u"'"_s + text + u"' ist kein gültiger Integerwert."_s;
}

const QString MinimumGroesserMaximum =
    u"Der Wert von Minimum ist größer als der Wert von Maximum.\n"
    u"Aus diesem Grund werden Minimum und Maximum mit den Standardwerten reinitialisiert."_s;

void Einfuegen(QLineEdit* feld, const QString& text)
{
    feld->setFocus();
    // The paste must replace the old content. Without the selection it would be inserted into the
    // default value already there.
    feld->selectAll();
    QApplication::clipboard()->setText(text);
    // Shift+Insert takes the text through the edit's own paste handling, as a user's paste would
    // go.
    QTest::keyClick(feld, Qt::Key_Insert, Qt::ShiftModifier);
}

class FeindlicheEingabe : public FensterTest, public ::testing::WithParamInterface<std::tuple<Ziel, Eingabe>> {
protected:
    QLineEdit* Edit(const QString& name) const { return c<QLineEdit>(name); }
    bool Erzeugt() const
    {
        // After a generation the sort buttons are open and the generate button is locked. Leer
        // tests the exact opposite, so a window with both open or both locked satisfies neither.
        return c<QPushButton>(u"BtnMinSort"_s)->isEnabled() && !c<QPushButton>(u"BitBtnZahlenErzeugen"_s)->isEnabled();
    }
    bool Leer() const
    {
        return !c<QPushButton>(u"BtnMinSort"_s)->isEnabled() && c<QPushButton>(u"BitBtnZahlenErzeugen"_s)->isEnabled();
    }
    void Werte_Im_Bereich(std::int64_t von, std::int64_t bis) const
    {
        for (const QString& zeile : Zeilen(u"LstBoxOriginal"_s)) {
            // Both limits are inclusive. In 64 bits, the extremes of the 32-bit range compare
            // without overflow.
            const std::int64_t wert = zeile.toLongLong();
            EXPECT_TRUE(wert >= von && wert <= bis) << wert << " outside " << von << " .. " << bis;
        }
    }

    // The real input dialog, fed by paste, and the real boxes, recorded and
    // closed as they come.
    std::vector<QString> Eigene_Eingabe(const QString& text, QString& imDialog)
    {
        // With recording off, the click opens real modal dialogs. The caller has to switch
        // recording on again afterwards.
        Dialogantworten::Ausschalten();
        std::vector<QString> boxen;
        QTimer waechter;
        // Klick does not return while a modal dialog is open, but the dialog's event loop keeps
        // the timer running, so the answers come from here. The captured locals stay valid because
        // the timer is stopped before the function returns.
        QObject::connect(&waechter, &QTimer::timeout, form.get(), [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* dialog = qobject_cast<QInputDialog*>(modal)) {
                auto* feld = dialog->findChild<QLineEdit*>();
                Einfuegen(feld, text);
                // Read back before accepting, as the edit may have shortened the text.
                imDialog = feld->text();
                dialog->accept();
            } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                // The text is taken before the click, which closes the box.
                boxen.push_back(box->text());
                box->buttons().constFirst()->click();
            }
        });
        // The timer repeats, and a tick serves at most one window: first the input dialog, then on
        // a later tick the message that may follow it.
        waechter.start(5);
        Klick(u"BitBtnZahlenErzeugen"_s);
        waechter.stop();
        return boxen;
    }
};

TEST_P(FeindlicheEingabe, GibtDieRichtigeMeldungUndLaesstDasFensterBenutzbar)
{
    const auto& [ziel, eingabe] = GetParam();
    // Steps are on only for the delay, the one case that deals with a paced run.
    c<QCheckBox>(u"ChkBoxZwischenschritte"_s)->setChecked(ziel == Ziel::Verzoegerung);
    const std::optional<std::int32_t> wert = eingabe.wert;

    switch (ziel) {
    case Ziel::Anzahl: {
        c<QRadioButton>(u"RadGrpTestfeld2"_s)->click();
        QLineEdit* anzahl = Edit(u"LblEdtAnzahl"_s);
        Einfuegen(anzahl, eingabe.text);
        // The edit keeps as much of a long text as it can take.
        EXPECT_EQ(anzahl->text(), eingabe.text.left(anzahl->maxLength()));
        Klick(u"BitBtnZahlenErzeugen"_s);
        if (!wert) {
            // Comparing the whole list also demands that there is exactly one message.
            EXPECT_EQ(Meldungstexte(), std::vector<QString>{Konvertierungsmeldung(anzahl->text())});
            EXPECT_TRUE(Leer());
            EXPECT_TRUE(Zeilen(u"LstBoxOriginal"_s).isEmpty());
        } else if (*wert < 1) {
            EXPECT_EQ(Meldungstexte(),
                      std::vector<QString>{u"Der Wert von Anzahl ist kleiner als 1.\n"
                                           u"Aus diesem Grund wird Anzahl mit dem Standardwert "
                                           u"reinitialisiert."_s});
            // A count below 1, such as -1, does not stop the generation: the edit goes back to 100
            // and a field of that size is made.
            EXPECT_EQ(anzahl->text(), u"100"_s);
            EXPECT_EQ(Zeilen(u"LstBoxOriginal"_s).size(), 100);
            EXPECT_TRUE(Erzeugt());
        } else if (*wert >= 536'870'912) {
            // Of the table's values only 2147483647 gets here. The count is refused, not replaced,
            // and the window stays as before a generation.
            EXPECT_EQ(Meldungstexte(), std::vector<QString>{u"Fehler bei Bereichsprüfung."_s});
            EXPECT_TRUE(Leer());
        } else {
            EXPECT_TRUE(Meldungstexte().empty());
            EXPECT_EQ(Zeilen(u"LstBoxOriginal"_s).size(), *wert);
            EXPECT_TRUE(Erzeugt());
        }
        break;
    }
    case Ziel::Minimum:
    case Ziel::Maximum: {
        Edit(u"LblEdtAnzahl"_s)->setText(u"20"_s);
        QLineEdit* grenze = Edit(ziel == Ziel::Minimum ? u"LblEdtMinimum"_s : u"LblEdtMaximum"_s);
        Einfuegen(grenze, eingabe.text);
        EXPECT_EQ(grenze->text(), eingabe.text.left(grenze->maxLength()));
        Klick(u"BitBtnZahlenErzeugen"_s);
        // The other bound keeps its default, 0 or 440. So -1 is a valid minimum but turns the
        // range round as a maximum, 2147483647 does the reverse, and 12 fits either way, giving 12
        // to 440 or 0 to 12.
        const bool verkehrt = wert && (ziel == Ziel::Minimum ? *wert > 440 : *wert < 0);
        if (!wert) {
            EXPECT_EQ(Meldungstexte(), std::vector<QString>{Konvertierungsmeldung(grenze->text())});
            EXPECT_TRUE(Leer());
            EXPECT_TRUE(Zeilen(u"LstBoxOriginal"_s).isEmpty());
        } else if (verkehrt) {
            EXPECT_EQ(Meldungstexte(), std::vector<QString>{MinimumGroesserMaximum});
            // Both bounds return to their defaults, including the one that was not touched.
            EXPECT_EQ(Edit(u"LblEdtMinimum"_s)->text(), u"0"_s);
            EXPECT_EQ(Edit(u"LblEdtMaximum"_s)->text(), u"440"_s);
            Werte_Im_Bereich(0, 440);
            EXPECT_TRUE(Erzeugt());
        } else {
            // "Skalierung" is ticked, so no bound gives a warning.
            EXPECT_TRUE(Meldungstexte().empty());
            if (ziel == Ziel::Minimum)
                Werte_Im_Bereich(*wert, 440);
            else
                Werte_Im_Bereich(0, *wert);
            EXPECT_EQ(Zeilen(u"LstBoxOriginal"_s).size(), 20);
            EXPECT_TRUE(Erzeugt());
        }
        break;
    }
    case Ziel::Verzoegerung: {
        c<QRadioButton>(u"RadGrpTestfeld2"_s)->click();
        Edit(u"LblEdtAnzahl"_s)->setText(u"3"_s);
        QLineEdit* verzoegerung = Edit(u"LblEdtVerzoegerung"_s);
        Einfuegen(verzoegerung, eingabe.text);
        EXPECT_EQ(verzoegerung->text(), eingabe.text.left(verzoegerung->maxLength()));
        // A long delay would hold the first step; a reset ends it.
        const bool wartet = wert && *wert > 1000;
        if (wartet)
            QTimer::singleShot(100, form.get(), [this] { Klick(u"BitBtnReset"_s); });
        QElapsedTimer uhr;
        uhr.start();
        Klick(u"BitBtnZahlenErzeugen"_s);
        // Holds for every input: a huge delay is cut off after about 100 ms, and the shorter ones
        // have only three numbers to pace.
        EXPECT_LT(uhr.elapsed(), 1000);
        if (!wert) {
            EXPECT_EQ(Meldungstexte(), std::vector<QString>{Konvertierungsmeldung(verzoegerung->text())});
            EXPECT_TRUE(Leer());
            // Unlike a bad count or bound, a bad delay leaves the three numbers and their first
            // listing line in place, although the buttons are back in the state before a
            // generation.
            EXPECT_EQ(Zeilen(u"LstBoxOriginal"_s), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
            EXPECT_EQ(Zeilen(u"RchEdtZwischenschritte"_s), QStringList{u"1 2 3 "_s});
        } else if (*wert < 0) {
            EXPECT_EQ(Meldungstexte(),
                      std::vector<QString>{u"Der Wert von Verzögerung ist kleiner als 0.\n"
                                           u"Aus diesem Grund wird Verzögerung mit dem "
                                           u"Standardwert reinitialisiert."_s});
            EXPECT_EQ(verzoegerung->text(), u"50"_s);
            EXPECT_TRUE(Erzeugt());
        } else if (wartet) {
            EXPECT_TRUE(Meldungstexte().empty());
            EXPECT_TRUE(Leer());
            // Here the reset has cleared the list, in contrast to the conversion error above.
            EXPECT_TRUE(Zeilen(u"LstBoxOriginal"_s).isEmpty());
        } else {
            EXPECT_TRUE(Meldungstexte().empty());
            EXPECT_TRUE(Erzeugt());
        }
        break;
    }
    case Ziel::Eingabedialog: {
        c<QRadioButton>(u"RadGrpTestfeld1"_s)->click();
        // One number means one input dialog, so a single pasted text answers the whole generation.
        Edit(u"LblEdtAnzahl"_s)->setText(u"1"_s);
        QString imDialog;
        const std::vector<QString> boxen = Eigene_Eingabe(eingabe.text, imDialog);
        // The dialog's edit takes at most 255 characters.
        EXPECT_EQ(imDialog, eingabe.text.left(255));
        if (!wert) {
            // The message quotes the shortened text: of the 100,000 nines, 255 remain.
            EXPECT_EQ(boxen, std::vector<QString>{Konvertierungsmeldung(imDialog)});
            EXPECT_TRUE(Leer());
        } else {
            EXPECT_TRUE(boxen.empty());
            EXPECT_EQ(Zeilen(u"LstBoxOriginal"_s), QStringList{QString::number(*wert)});
            EXPECT_TRUE(Erzeugt());
        }
        // Needed before the common part below, whose clicks and message check count on recorded
        // boxes.
        Dialogantworten::Einschalten();
        break;
    }
    }

    // Whatever happened, the next test cycle works on a clean field.
    Dialogantworten::Meldungen_Loeschen();
    Klick(u"BitBtnReset"_s);
    c<QCheckBox>(u"ChkBoxZwischenschritte"_s)->setChecked(false);
    // This mode gives 4 3 2 1, so every element has to move for the sorted list to come out right.
    c<QRadioButton>(u"RadGrpTestfeld3"_s)->click();
    Edit(u"LblEdtAnzahl"_s)->setText(u"4"_s);
    Klick(u"BitBtnZahlenErzeugen"_s);
    Klick(u"BtnQuickSort"_s);
    // Covers this second cycle alone, since the messages of the first were deleted above.
    EXPECT_TRUE(Meldungstexte().empty());
    EXPECT_EQ(Zeilen(u"LstBoxOriginal"_s), (QStringList{u"4"_s, u"3"_s, u"2"_s, u"1"_s}));
    EXPECT_EQ(Zeilen(u"LstBoxSortiert"_s), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s}));
}

// Combines five places with 25 texts into 125 tests. The names join both parts, as in Anzahl_Leer,
// so a failure shows the place and the text at once.
INSTANTIATE_TEST_SUITE_P(JedesFeld, FeindlicheEingabe,
                         ::testing::Combine(::testing::Values(Ziel::Anzahl, Ziel::Minimum, Ziel::Maximum,
                                                              Ziel::Verzoegerung, Ziel::Eingabedialog),
                                            ::testing::ValuesIn(Eingaben)),
                         [](const auto& fall) {
                             return std::string(Zielname(std::get<0>(fall.param))) + "_"
                                 + std::get<1>(fall.param).bezeichnung;
                         });

} // namespace
