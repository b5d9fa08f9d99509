// The lesson window read from the back row: the predict row as large as the
// counts, the positions under the bars, the chosen and the asked bars
// marked, no text cut, and a chart that stays where it is.

#include "lesson/codezeilen.h"
#include "lesson/schriftstufe.h"
#include "lesson/textzeile.h"
#include "lesson/vorfuehrung.h"
#include "lesson/vorfuehrungsbild.h"
#include "tests/bildvergleich.h"

#include "ablauf/texte.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include <memory>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using vorfuehrung::Textzeile;
using vorfuehrung::Vorfuehrung;
using vorfuehrung::Vorfuehrungsbild;

class Lesbar : public ::testing::Test {
protected:
    void SetUp() override
    {
        fenster = std::make_unique<Vorfuehrung>();
        fenster->resize(1024, 768);
        fenster->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster.get()));
    }
    void TearDown() override { vorfuehrung::Schriftstufe::Programmweit().Setzen(0); }

    template <typename T>
    T* c(const QString& name) const
    {
        T* w = fenster->findChild<T*>(name);
        if (!w)
            throw std::runtime_error("no " + name.toStdString());
        return w;
    }
    Vorfuehrungsbild* Bild() const { return c<Vorfuehrungsbild>(u"ImgVorfuehrung"_s); }
    QString Text(const QString& label) const { return c<QLabel>(label)->text(); }
    double Groesse(const QString& label) const { return c<QLabel>(label)->font().pointSizeF(); }

    void Verfahren(const QString& name)
    {
        auto* cmb = c<QComboBox>(u"CmbVerfahren"_s);
        cmb->setCurrentIndex(cmb->findText(name));
    }
    void Feld(const std::vector<std::int32_t>& werte)
    {
        fenster->Feld_Setzen(werte);
        ASSERT_TRUE(QTest::qWaitFor([&] { return fenster->Aufzeichnung() != nullptr; }));
    }
    void Vor() { QTest::mouseClick(c<QPushButton>(u"BtnVor"_s), Qt::LeftButton); }
    void Klick(int stelle)
    {
        QTest::mouseClick(Bild(), Qt::LeftButton, {},
                          Bild()->Balkenrechteck(static_cast<std::size_t>(stelle)).center());
    }
    QString Balken(int i) const
    {
        QAccessibleInterface* bild = QAccessible::queryAccessibleInterface(Bild());
        return bild && bild->child(i) ? bild->child(i)->text(QAccessible::Name) : QString();
    }
    // Where bar i stands in the window.
    QRect Balkenort(std::size_t i) const
    {
        const QRect r = Bild()->Balkenrechteck(i);
        return {Bild()->mapTo(fenster.get(), r.topLeft()), r.size()};
    }

    std::unique_ptr<Vorfuehrung> fenster;
};

const std::vector<std::int32_t> Zwoelf = {12, 25, 7, 3, 19, 8, 30, 14, 5, 22, 17, 9};

TEST_F(Lesbar, VorhersagezeileSoGrossWieDieZaehlerUndMitDerTextstufe)
{
    Verfahren(u"MinSort"_s);
    Feld({5, 2, 9, 2});
    c<QCheckBox>(u"ChkVorhersage"_s)->setChecked(true);
    Vor();
    Klick(3);
    Klick(0);
    ASSERT_FALSE(Text(u"LblRueckmeldung"_s).isEmpty());
    const QStringList zeile = {u"LblFrage"_s, u"LblRueckmeldung"_s, u"LblPunktestand"_s};
    for (const QSize groesse : {QSize(1024, 768), QSize(1900, 1000)}) {
        SCOPED_TRACE(groesse.width());
        fenster->resize(groesse);
        QCoreApplication::processEvents();
        for (const QString& name : zeile)
            EXPECT_GE(Groesse(name), Groesse(u"LblZuweisungen"_s)) << name.toStdString();
        // The feedback takes the row beside the answer's controls, not a
        // narrow column, and reads whole.
        EXPECT_GT(c<QWidget>(u"LblRueckmeldung"_s)->width(), fenster->width() / 2);
        EXPECT_FALSE(c<Textzeile>(u"LblRueckmeldung"_s)->Gekuerzt());
        EXPECT_FALSE(c<Textzeile>(u"LblFrage"_s)->Gekuerzt());
    }
    // Within 800 x 600 the question still reads whole.
    fenster->resize(780, 540);
    QCoreApplication::processEvents();
    EXPECT_EQ(Text(u"LblFrage"_s), u"Welche zwei Elemente werden als Nächstes getauscht?"_s);
    EXPECT_FALSE(c<Textzeile>(u"LblFrage"_s)->Gekuerzt());
    fenster->resize(1900, 1000);
    QCoreApplication::processEvents();
    // Maximised, the row grows as the event line does.
    const double gross = Groesse(u"LblFrage"_s) / Groesse(u"LblEreignistext"_s);
    fenster->resize(1024, 768);
    QCoreApplication::processEvents();
    EXPECT_NEAR(Groesse(u"LblFrage"_s) / Groesse(u"LblEreignistext"_s), gross, 0.05);

    // Ctrl+Plus and Ctrl+Minus scale every text of the window in steps,
    // wherever the focus is; the steps end.
    auto* bild = Bild();
    std::vector<double> vorher;
    const QStringList texte = {u"LblEreignistext"_s, u"LblFrage"_s, u"LblRueckmeldung"_s, u"LblPunktestand"_s,
                               u"LblZuweisungen"_s,  u"LblStand"_s, u"LblIdee"_s};
    for (const QString& name : texte)
        vorher.push_back(Groesse(name));
    const double code = c<QWidget>(u"LstPseudocode"_s)->font().pointSizeF();
    QTest::keyClick(bild, Qt::Key_Plus, Qt::ControlModifier);
    for (qsizetype k = 0; k < texte.size(); ++k)
        EXPECT_NEAR(Groesse(texte[k]), vorher[static_cast<std::size_t>(k)] * 1.2, 0.2) << texte[k].toStdString();
    EXPECT_NEAR(c<QWidget>(u"LstPseudocode"_s)->font().pointSizeF(), code * 1.2, 0.2);
    c<QWidget>(u"EdtAntwort"_s)->setFocus();
    QTest::keyClick(c<QWidget>(u"EdtAntwort"_s), Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(c<QWidget>(u"EdtAntwort"_s), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(vorfuehrung::Schriftstufe::Programmweit().Stufe(), -1);
    EXPECT_NEAR(Groesse(u"LblFrage"_s), vorher[1] / 1.2, 0.2);
    for (int k = 0; k < 20; ++k)
        QTest::keyClick(bild, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(vorfuehrung::Schriftstufe::Programmweit().Stufe(), vorfuehrung::Schriftstufe::Kleinste);
}

TEST_F(Lesbar, StellenUnterDenBalkenWoPlatzIst)
{
    Feld(Zwoelf);
    auto* stellen = c<QCheckBox>(u"ChkStellen"_s);
    EXPECT_TRUE(stellen->isChecked());
    EXPECT_TRUE(Bild()->Zeigt_Stellen());
    // Its Alt letter is no other control's in the window.
    QStringList buchstaben;
    for (const QAbstractButton* knopf : fenster->findChildren<QAbstractButton*>())
        if (const qsizetype k = knopf->text().indexOf(u'&'); k >= 0)
            buchstaben << knopf->text().at(k + 1).toLower();
    for (const QLabel* label : fenster->findChildren<QLabel*>())
        if (const qsizetype k = label->text().indexOf(u'&'); k >= 0 && label->buddy())
            buchstaben << label->text().at(k + 1).toLower();
    EXPECT_EQ(buchstaben.count(u"z"_s), 1) << buchstaben.join(u' ').toStdString();
    const QRect mit = Balkenort(0);
    stellen->click();
    EXPECT_FALSE(stellen->isChecked());
    EXPECT_FALSE(Bild()->Zeigt_Stellen());
    // The room it took goes to the bars.
    EXPECT_GE(Balkenort(0).height(), mit.height());
    stellen->setChecked(true);
    EXPECT_TRUE(Bild()->Zeigt_Stellen());
    // Where the bars are narrower than their numbers, the row goes.
    Feld(std::vector<std::int32_t>(1000, 3));
    EXPECT_FALSE(Bild()->Zeigt_Stellen());
}

TEST_F(Lesbar, GewaehlteUndGefragteBalkenSindMarkiertUndDieFrageBleibt)
{
    Verfahren(u"MinSort"_s);
    Feld({5, 2, 9, 2});
    c<QCheckBox>(u"ChkVorhersage"_s)->setChecked(true);
    EXPECT_TRUE(Bild()->Legende().contains(u"gewählt"_s));
    Vor();
    EXPECT_EQ(Text(u"LblFrage"_s), u"Welche zwei Elemente werden als Nächstes getauscht?"_s);
    Klick(3);
    EXPECT_EQ(Balken(3), u"Feld[3] = 2, gewählt"_s);
    EXPECT_FALSE(Balken(0).contains(u"gewählt"_s));
    Klick(0);
    // Answered: the question, its feedback and the two chosen bars stay
    // until the next event.
    EXPECT_EQ(Text(u"LblFrage"_s), u"Welche zwei Elemente werden als Nächstes getauscht?"_s);
    EXPECT_FALSE(Text(u"LblRueckmeldung"_s).isEmpty());
    EXPECT_TRUE(Balken(0).endsWith(u", gewählt"_s));
    EXPECT_TRUE(Balken(3).endsWith(u", gewählt"_s));
    Vor();
    EXPECT_EQ(Text(u"LblFrage"_s), QString());
    EXPECT_EQ(Text(u"LblRueckmeldung"_s), QString());
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(Balken(i).contains(u"gewählt"_s)) << i;

    // A Ja/Nein question marks the two elements it names.
    Verfahren(u"RippleSort"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fenster->Aufzeichnung() != nullptr; }));
    Vor();
    EXPECT_EQ(Text(u"LblFrage"_s), u"Wird Feld[0] = 5 mit Feld[1] = 2 getauscht?"_s);
    EXPECT_EQ(Balken(0), u"Feld[0] = 5, gefragt"_s);
    EXPECT_EQ(Balken(1), u"Feld[1] = 2, gefragt"_s);
    EXPECT_FALSE(Balken(2).contains(u"gefragt"_s));
    QTest::keyClick(Bild(), Qt::Key_J);
    EXPECT_EQ(Text(u"LblRueckmeldung"_s), u"Richtig."_s);
    EXPECT_EQ(Text(u"LblFrage"_s), u"Wird Feld[0] = 5 mit Feld[1] = 2 getauscht?"_s);
    EXPECT_TRUE(Balken(0).endsWith(u", gefragt"_s));
    Vor();
    EXPECT_FALSE(Balken(0).contains(u"gefragt"_s));
    // Without the predict mode, nothing is marked and the legend says none.
    c<QCheckBox>(u"ChkVorhersage"_s)->setChecked(false);
    EXPECT_FALSE(Bild()->Legende().contains(u"gewählt"_s));
}

// Every line the pseudocode shows fits its list, wrapped where need be.
void Code_Passt(const QListWidget& liste)
{
    const int breite = liste.viewport()->width() - 4;
    const QFontMetrics metrik(liste.font());
    for (int k = 0; k < liste.count(); ++k) {
        const QString zeile = liste.item(k)->text();
        const QStringList teile = vorfuehrung::Codezeilen::Umbrechen(zeile, liste.font(), breite);
        for (const QString& teil : teile)
            EXPECT_LE(metrik.horizontalAdvance(teil), breite) << teil.toStdString();
        EXPECT_EQ(teile.join(QString()).simplified().remove(u' '), zeile.simplified().remove(u' '));
        const QRect r = liste.visualItemRect(liste.item(k));
        EXPECT_GE(r.height(), metrik.lineSpacing() * static_cast<int>(teile.size())) << zeile.toStdString();
    }
}

TEST_F(Lesbar, KeinTextAbgeschnitten)
{
    auto* liste = c<QListWidget>(u"LstPseudocode"_s);
    // RippleSort at 960 px and InsertionSort at 1024 x 768, where the
    // longest lines were cut.
    const struct Fall {
        QString verfahren;
        QSize groesse;
        QString zeile;
    } faelle[] = {{u"RippleSort"_s, {960, 680}, u"tausche Feld[i] mit Feld[j]"_s},
                  {u"InsertionSort"_s, {1024, 768}, u"j := j − 1"_s}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.verfahren.toStdString());
        Verfahren(fall.verfahren);
        Feld(Zwoelf);
        fenster->resize(fall.groesse);
        QCoreApplication::processEvents();
        ASSERT_FALSE(liste->findItems(fall.zeile, Qt::MatchContains).isEmpty());
        Code_Passt(*liste);
    }

    // At the minimum size: the chart whole in its area, its values shown, and
    // every text drawn whole or elided, never cut.
    Verfahren(u"QuickSort"_s);
    Feld(Zwoelf);
    for (int k = 0; k < 5; ++k)
        Vor();
    c<QCheckBox>(u"ChkVorhersage"_s)->setChecked(true);
    fenster->resize(fenster->minimumSizeHint());
    QCoreApplication::processEvents();
    EXPECT_LE(fenster->width(), 800);
    EXPECT_LE(fenster->height(), 600);
    auto* flaeche = c<QScrollArea>(u"ScrVorfuehrung"_s);
    EXPECT_GE(flaeche->viewport()->height(), Bild()->height());
    EXPECT_GE(Bild()->height(), Bild()->minimumSizeHint().height());
    EXPECT_TRUE(Bild()->Zeigt_Stellen());
    Code_Passt(*liste);
    for (const Textzeile* zeile : fenster->findChildren<Textzeile*>()) {
        SCOPED_TRACE(zeile->objectName().toStdString());
        if (!zeile->isVisible() || zeile->text().isEmpty())
            continue;
        const QFontMetrics metrik(zeile->font());
        const QStringList gezeigt = zeile->Gezeigt();
        ASSERT_FALSE(gezeigt.isEmpty());
        EXPECT_LE(static_cast<int>(gezeigt.size()), zeile->Zeilen());
        EXPECT_LE(static_cast<int>(gezeigt.size()) * metrik.lineSpacing(), zeile->contentsRect().height());
        for (const QString& teil : gezeigt)
            EXPECT_LE(metrik.horizontalAdvance(teil), zeile->contentsRect().width()) << teil.toStdString();
        if (zeile->Gekuerzt()) {
            EXPECT_TRUE(gezeigt.last().endsWith(u'…'));
        }
    }
    for (const QAbstractButton* knopf : fenster->findChildren<QAbstractButton*>()) {
        if (!knopf->isVisible())
            continue;
        const QString text = QString(knopf->text()).remove(u'&');
        EXPECT_LE(knopf->fontMetrics().horizontalAdvance(text), knopf->width()) << text.toStdString();
    }
}

TEST_F(Lesbar, BalkenBleibenWoSieSindWennEreignisUndVorhersageKommen)
{
    Verfahren(u"RippleSort"_s);
    Feld(Zwoelf);
    QCoreApplication::processEvents();
    const QRect anfang = Balkenort(0);
    c<QCheckBox>(u"ChkVorhersage"_s)->setChecked(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(Balkenort(0), anfang);
    Vor();
    ASSERT_FALSE(Text(u"LblFrage"_s).isEmpty());
    QTest::keyClick(Bild(), Qt::Key_J);
    Vor();
    QCoreApplication::processEvents();
    ASSERT_FALSE(Text(u"LblEreignistext"_s).isEmpty());
    EXPECT_EQ(Balkenort(0), anfang);
    c<QCheckBox>(u"ChkVorhersage"_s)->setChecked(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(Balkenort(0), anfang);
}

TEST_F(Lesbar, LegendeNenntJedeSchattierungAufDemSchirm)
{
    Verfahren(u"InsertionSort"_s);
    Feld(Zwoelf);
    QTest::mouseClick(c<QPushButton>(u"BtnEnde"_s), Qt::LeftButton);
    ASSERT_EQ(fenster->Aktueller_Stand().Ereignisse, fenster->Aufzeichnung()->Anzahl());
    for (int i = 0; i < static_cast<int>(Zwoelf.size()); ++i)
        EXPECT_TRUE(Balken(i).contains(u", endgültig"_s)) << Balken(i).toStdString();
    EXPECT_TRUE(Bild()->Legende().contains(u"endgültig"_s));
    EXPECT_TRUE(Bild()->Legende().contains(u"untereinander sortiert"_s));
}

// No step of the text size pushes the window off its screen or elides the
// counts: the steps up end where the window is full.
TEST_F(Lesbar, TextstufenPassenInsFenster)
{
    Feld(Zwoelf);
    c<QCheckBox>(u"ChkVorhersage"_s)->setChecked(true);
    auto& stufe = vorfuehrung::Schriftstufe::Programmweit();
    double vorher = 0;
    for (int k = vorfuehrung::Schriftstufe::Kleinste; k <= vorfuehrung::Schriftstufe::Groesste; ++k) {
        SCOPED_TRACE(k);
        stufe.Setzen(k);
        QCoreApplication::processEvents();
        EXPECT_EQ(fenster->size(), QSize(1024, 768));
        EXPECT_LE(fenster->minimumSizeHint().height(), fenster->screen()->availableGeometry().height());
        for (const QString& name :
             {u"LblZuweisungen"_s, u"LblVertauschungen"_s, u"LblVergleiche"_s, u"LblPunktestand"_s})
            EXPECT_FALSE(c<Textzeile>(name)->Gekuerzt()) << name.toStdString();
        // Never smaller for a step up.
        EXPECT_GE(Groesse(u"LblFrage"_s), vorher - 0.01);
        vorher = Groesse(u"LblFrage"_s);
    }
    EXPECT_GT(vorher, Groesse(u"LblStand"_s));
}

// A long text elides its last line, a short one not; a text set through
// QLabel itself is drawn as well, not the one before it.
TEST(Textzeile, KuerztDieLetzteZeileUndFolgtJedemText)
{
    Textzeile zeile;
    zeile.resize(200, 60);
    zeile.Zeilen_Setzen(2);
    zeile.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&zeile));
    const QString lang = u"Vergleich Feld[10] = 17 mit Feld[11] = 9: größer, also tauschen die beiden jetzt"_s;
    zeile.setText(lang);
    EXPECT_EQ(zeile.text(), lang);
    EXPECT_EQ(zeile.Gezeigt().size(), 2);
    EXPECT_TRUE(zeile.Gekuerzt());
    EXPECT_TRUE(zeile.Gezeigt().last().endsWith(u'…'));
    EXPECT_EQ(zeile.toolTip(), lang);
    zeile.setText(u"Richtig."_s);
    EXPECT_EQ(zeile.Gezeigt(), QStringList{u"Richtig."_s});
    EXPECT_FALSE(zeile.Gekuerzt());
    EXPECT_EQ(zeile.toolTip(), QString());
    // The height stays that of two lines whatever it shows.
    EXPECT_EQ(zeile.sizeHint().height(), 2 * zeile.fontMetrics().lineSpacing());
    static_cast<QLabel&>(zeile).setText(u"Falsch."_s);
    zeile.grab();
    EXPECT_EQ(zeile.Gezeigt(), QStringList{u"Falsch."_s});
}

std::string Beispieltext(const char* datei)
{
    QFile f(QStringLiteral(ORDNARIUM_BEISPIELE "/") + QString::fromLatin1(datei));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << datei;
    return f.readAll().toStdString();
}

// What moves leaves nothing behind: a held value's dashed line with its name
// beside the field (QuickSort's pivot), and the bracket of a part whose end
// has no index name (HeapSort's "zeige Teil k bis letzter"). After every few
// events the chart on screen equals the chart painted whole.
TEST(Vorfuehrungsbild, KeineResteVonLinienUndKlammern)
{
    const struct Fall {
        const char* name;
        std::string text;
    } faelle[] = {{"QuickSort", std::string(ablauf::Text_Zu(sortierung::Algorithmus::QuickSort))},
                  {"HeapSort", Beispieltext("HeapSort.ablauf")}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        ablauf::Aufzeichnung lauf(ablauf::Uebersetzen(fall.text),
                                  std::vector<ablauf::Wert>(Zwoelf.begin(), Zwoelf.end()));
        lauf.Ganz();
        QWidget fenster;
        auto* bild = new Vorfuehrungsbild(&fenster);
        bild->setGeometry(0, 0, 480, 300);
        fenster.resize(480, 300);
        fenster.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
        ablauf::Stand stand = lauf.Stand_Nach(0);
        bild->Zeigen(&lauf, &stand);
        int verglichen = 0;
        while (stand.Ereignisse < lauf.Anzahl()) {
            lauf.Vor(stand);
            bild->Zeigen(&lauf, &stand);
            QCoreApplication::processEvents();
            if (stand.Ereignisse % 3 != 0)
                continue;
            ASSERT_TRUE(Abweichung_Vom_Ganzen(fenster, *bild).isEmpty()) << "after event " << stand.Ereignisse;
            ++verglichen;
        }
        EXPECT_GT(verglichen, 5);
    }
}

} // namespace
