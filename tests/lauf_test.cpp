// Long runs and generations in the real window: it keeps answering, shows
// their progress, and "Abbrechen", Escape, Reset and closing end them.

#include "tests/fenstersteuerung.h"

#include "platform/dialoge.h"
#include "sorting/sortierung.h"
#include "trial/versuch.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QStringList Sortierknopfnamen = Sortierknoepfe();

// A 10 ms timer, started at the event loop's next turn (inside a run that the
// caller is about to start), that records the longest it had to wait.
class Abstandsmesser final {
public:
    explicit Abstandsmesser(QObject* kontext)
    {
        uhr_.start();
        QObject::connect(&zeitgeber_, &QTimer::timeout, kontext,
                         [this] { groesster_ = std::max(groesster_, uhr_.restart()); });
        QTimer::singleShot(0, kontext, [this] {
            uhr_.restart();
            zeitgeber_.start(10);
        });
    }
    void Anhalten() { zeitgeber_.stop(); }
    // The longest wait, the stretch since the last tick included.
    qint64 Groesster() const { return std::max(groesster_, uhr_.elapsed()); }
    // The longest wait between ticks alone.
    qint64 Groesster_Zwischen_Ticks() const { return groesster_; }

private:
    QElapsedTimer uhr_;
    QTimer zeitgeber_;
    qint64 groesster_ = 0;
};

class Lauf : public FensterTest {
protected:
    // A field whose warnings no test here looks at.
    void Erzeugt(Testfeld modus, int anzahl, const QString& maximum = u"440"_s)
    {
        Feld_Erzeugen(modus, anzahl, u"0"_s, maximum);
        plattform::Dialogantworten::Meldungen_Loeschen();
    }

    QProgressDialog* Fortschritt() const { return form->findChild<QProgressDialog*>(u"FortschrittDialog"_s); }

    // Starts the button's run and, after nach milliseconds inside it, does
    // what is given; returns how long the run went on after that.
    qint64 Waehrenddessen(const QString& knopf, int nach, const std::function<void()>& tun)
    {
        QElapsedTimer uhr;
        qint64 danach = -1;
        QTimer::singleShot(nach, form.get(), [&] {
            tun();
            uhr.start();
        });
        Klick(knopf);
        if (uhr.isValid())
            danach = uhr.elapsed();
        return danach;
    }

    // Generated with the field it had: every sort button and none of the
    // rest enabled, no sorted list, no figures, and a QuickSort now counts
    // exactly what it counts on the original list's values.
    void Erzeugt_Mit_Originalfeld()
    {
        for (const QString& knopf : Sortierknopfnamen)
            EXPECT_TRUE(Aktiv(knopf)) << knopf.toStdString();
        EXPECT_FALSE(Aktiv(u"BitBtnZahlenErzeugen"_s));
        EXPECT_FALSE(Aktiv(u"ChkBoxSkalierung"_s));
        EXPECT_TRUE(Zeilen(u"LstBoxSortiert"_s).isEmpty());
        EXPECT_TRUE(Text(u"LblEdtZuweisungen"_s).isEmpty());
        EXPECT_TRUE(Text(u"LblEdtSortierzeit"_s).isEmpty());
        EXPECT_TRUE(c<QLabel>(u"LblAuswahlAusgabe"_s)->text().isEmpty());
        EXPECT_FALSE(Fortschritt() && Fortschritt()->isVisible());

        std::vector<std::int32_t> feld;
        for (const QString& zeile : Zeilen(u"LstBoxOriginal"_s))
            feld.push_back(zeile.toInt());
        std::int64_t zuweisungen = 0;
        std::int64_t vertauschungen = 0;
        sortierung::QuickSort({feld, zuweisungen, vertauschungen}, 0, static_cast<std::int32_t>(feld.size()) - 1);
        Schritte(false);
        Klick(u"BtnQuickSort"_s);
        EXPECT_EQ(Text(u"LblEdtZuweisungen"_s), QString::number(zuweisungen));
        EXPECT_EQ(Text(u"LblEdtVertauschungen"_s), QString::number(vertauschungen));
        const QStringList sortiert = Zeilen(u"LstBoxSortiert"_s);
        ASSERT_EQ(sortiert.size(), static_cast<qsizetype>(feld.size()));
        for (std::size_t k = 0; k < feld.size(); ++k)
            ASSERT_EQ(sortiert[static_cast<qsizetype>(k)].toInt(), feld[k]) << "at " << k;
    }

    // Chooses an entry of the widget's context menu, as a user does.
    void Aus_Dem_Kontextmenue(QWidget* w, const QString& eintrag)
    {
        bool gewaehlt = false;
        QTimer suche;
        QObject::connect(&suche, &QTimer::timeout, form.get(), [&] {
            auto* menue = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menue)
                return;
            suche.stop();
            for (QAction* aktion : menue->actions()) {
                if (QString(aktion->text()).remove(u'&') == eintrag && aktion->isEnabled()) {
                    menue->setActiveAction(aktion);
                    QTest::keyClick(menue, Qt::Key_Return);
                    gewaehlt = true;
                    return;
                }
            }
            menue->close();
        });
        suche.start(10);
        QContextMenuEvent ereignis(QContextMenuEvent::Mouse, QPoint(4, 4), w->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(w, &ereignis);
        EXPECT_TRUE(gewaehlt) << "no enabled entry " << eintrag.toStdString();
    }

    void Leer()
    {
        for (const QString& knopf : Sortierknopfnamen)
            EXPECT_FALSE(Aktiv(knopf)) << knopf.toStdString();
        EXPECT_TRUE(Aktiv(u"BitBtnZahlenErzeugen"_s));
        EXPECT_TRUE(Zeilen(u"LstBoxOriginal"_s).isEmpty());
        EXPECT_TRUE(Zeilen(u"LstBoxSortiert"_s).isEmpty());
        EXPECT_TRUE(Zeilen(u"RchEdtZwischenschritte"_s).isEmpty());
    }
};

// The long steps-off run: the event loop is served throughout, the progress
// dialog shows what runs and how far it is, and "Abbrechen" in it ends the
// run and leaves the window as it was when the run started.
TEST_F(Lauf, LangerLaufBleibtBedienbarZeigtFortschrittUndLaesstSichAbbrechen)
{
    Schritte(false);
    Erzeugt(Testfeld::Zufaellig, 200'000);

    // Started inside the run, the timer shows how often it is served there.
    Abstandsmesser abstand(form.get());
    std::optional<QString> beschriftung;
    int wert = -1;
    const qint64 danach = Waehrenddessen(u"BtnMinSort"_s, 1500, [&] {
        QProgressDialog* dialog = Fortschritt();
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(dialog->isVisible());
        beschriftung = dialog->labelText();
        wert = dialog->value();
        abstand.Anhalten();
        dialog->findChild<QPushButton*>()->click();
    });
    abstand.Anhalten();
    ASSERT_GE(danach, 0) << "the run ended before it could be cancelled";
    EXPECT_LT(danach, 300);
    EXPECT_LT(abstand.Groesster_Zwischen_Ticks(), 100);
    ASSERT_TRUE(beschriftung);
    EXPECT_TRUE(beschriftung->startsWith(u"MinSort – 200.000 Elemente\nVergangen: 0:01, verbleibend: etwa "_s))
        << beschriftung->toStdString();
    EXPECT_GT(wert, 0);
    EXPECT_LT(wert, 1000);
    Erzeugt_Mit_Originalfeld();
}

// A large generation: sizing, filling and copying the field into the
// original list all give the event loop its turn, up to the end.
TEST_F(Lauf, GrosseErzeugungBleibtBedienbar)
{
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's checks slow every copy; a tenth of the field still
    // walks the whole path.
    constexpr int Anzahl = 5'000'000;
#else
    // Copying this many into the list took over 100 ms in one go.
    constexpr int Anzahl = 50'000'000;
#endif
    Schritte(false);
    Abstandsmesser abstand(form.get());
    Erzeugt(Testfeld::Aufsteigend, Anzahl);
    abstand.Anhalten();
    EXPECT_LT(abstand.Groesster(), 100);
    EXPECT_EQ(c<QAbstractItemView>(u"LstBoxOriginal"_s)->model()->rowCount(), Anzahl);
    EXPECT_TRUE(Aktiv(u"BtnQuickSort"_s));
}

// No dialog before a short run or a paced one: the one is over at once, the
// other is watched step by step.
TEST_F(Lauf, KeinFortschrittFuerKurzeOderGetakteteLaeufe)
{
    struct Fall {
        const char* name;
        bool schritte;
        int anzahl;
        QString verzoegerung;
        QString knopf;
    };
    for (const Fall& fall : {Fall{"kurz", false, 2000, u"50"_s, u"BtnMinSort"_s},
                             Fall{"getaktet", true, 12, u"100"_s, u"BtnBubbleSort"_s}}) {
        SCOPED_TRACE(fall.name);
        Klick(u"BitBtnReset"_s);
        Schritte(fall.schritte);
        Text(u"LblEdtVerzoegerung"_s, fall.verzoegerung);
        Erzeugt(Testfeld::Aufsteigend, fall.anzahl);
        bool gesehen = false;
        QTimer suche;
        QObject::connect(&suche, &QTimer::timeout, form.get(), [&] {
            if (Fortschritt() && Fortschritt()->isVisible())
                gesehen = true;
        });
        suche.start(10);
        QElapsedTimer uhr;
        uhr.start();
        Klick(fall.knopf);
        suche.stop();
        EXPECT_FALSE(gesehen);
        if (fall.schritte) {
            EXPECT_GE(uhr.elapsed(), 1000) << "the paced run must outlast the dialog's half second";
        }
        EXPECT_EQ(Zeilen(u"LstBoxSortiert"_s).size(), fall.anzahl);
    }
}

// Reset and closing end a long run without steps and a long unpaced run with
// them within a loose bound: Reset leaves the window empty, closing closes it.
TEST_F(Lauf, ResetUndSchliessenBeendenLangeLaeufe)
{
    struct Fall {
        const char* name;
        bool schritte;
        int anzahl;
        QString aktion;
    };
    for (const Fall& fall : {Fall{"ohne Schritte, Reset", false, 200'000, u"BitBtnReset"_s},
                             Fall{"ohne Schritte, Schliessen", false, 200'000, u"BitBtnSchliessen"_s},
                             Fall{"ungetaktete Schritte, Reset", true, 20'000, u"BitBtnReset"_s},
                             Fall{"ungetaktete Schritte, Schliessen", true, 20'000, u"BitBtnSchliessen"_s}}) {
        SCOPED_TRACE(fall.name);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        Klick(u"BitBtnReset"_s);
        Schritte(fall.schritte);
        // Values of one digit keep the step lines short.
        Erzeugt(Testfeld::Zufaellig, fall.anzahl, u"9"_s);
        const qint64 danach = Waehrenddessen(u"BtnMinSort"_s, 150, [&] { Klick(fall.aktion); });
        ASSERT_GE(danach, 0) << "the run ended before the action";
        EXPECT_LT(danach, 300);
        EXPECT_TRUE(Zeilen(u"LstBoxSortiert"_s).isEmpty());
        if (fall.aktion == u"BitBtnReset"_s) {
            EXPECT_TRUE(form->isVisible());
            Leer();
        } else {
            EXPECT_FALSE(form->isVisible());
        }
    }
}

// While a paced run goes on, the buttons that start runs are disabled, not
// merely ignored, and the focus is on none of them; Escape then cancels the
// run, which leaves the listing and the field as they were.
TEST_F(Lauf, GetakteterLaufSperrtKnoepfeUndEscapeBrichtAb)
{
    Schritte(true);
    Text(u"LblEdtVerzoegerung"_s, u"100"_s);
    Erzeugt(Testfeld::Zufaellig, 30);
    ASSERT_EQ(Zeilen(u"RchEdtZwischenschritte"_s).size(), 1);
    c<QPushButton>(u"BtnMaxSort"_s)->setFocus();

    std::vector<std::string> aktiv;
    QWidget* fokus = nullptr;
    const qint64 danach = Waehrenddessen(u"BtnMaxSort"_s, 350, [&] {
        for (const QString& name : Sortierknopfnamen + QStringList{u"BitBtnZahlenErzeugen"_s})
            if (Aktiv(name))
                aktiv.push_back(name.toStdString());
        for (const QString& name : {u"BitBtnReset"_s, u"BitBtnInfo"_s, u"BitBtnSchliessen"_s})
            EXPECT_TRUE(Aktiv(name)) << name.toStdString();
        fokus = QApplication::focusWidget();
        EXPECT_GE(Zeilen(u"RchEdtZwischenschritte"_s).size(), 3);
        QTest::keyClick(form.get(), Qt::Key_Escape);
    });
    EXPECT_TRUE(aktiv.empty()) << aktiv.front();
    for (const QString& name : Sortierknopfnamen)
        EXPECT_NE(fokus, c<QWidget>(name)) << name.toStdString();
    ASSERT_GE(danach, 0);
    EXPECT_LT(danach, 100 + 100);
    EXPECT_EQ(Zeilen(u"RchEdtZwischenschritte"_s).size(), 1);
    Erzeugt_Mit_Originalfeld();
}

// Cancelling a generation in its paced first step leaves the empty window.
TEST_F(Lauf, AbbrechenDerErzeugungLaesstLeer)
{
    Schritte(true);
    Text(u"LblEdtVerzoegerung"_s, u"5000"_s);
    Modus(Testfeld::Aufsteigend);
    Text(u"LblEdtAnzahl"_s, u"10"_s);
    const qint64 danach = Waehrenddessen(u"BitBtnZahlenErzeugen"_s, 100, [&] {
        EXPECT_FALSE(Aktiv(u"BitBtnZahlenErzeugen"_s));
        QTest::keyClick(form.get(), Qt::Key_Escape);
    });
    ASSERT_GE(danach, 0);
    EXPECT_LT(danach, 200);
    Leer();
    EXPECT_TRUE(form->windowTitle().endsWith(u" – abgebrochen"_s)) << form->windowTitle().toStdString();
}

// Ticking the box during an unpaced run lists from the next step on: the
// lines that follow are the run's last steps, ending with the sorted field.
TEST_F(Lauf, SchritteEinschaltenWaehrendEinesUngetaktetenLaufs)
{
    Schritte(false);
    Erzeugt(Testfeld::Zufaellig, 200'000, u"9"_s);
    // One step line of this field has 400,000 characters; stop once a few
    // are there.
    QTimer::singleShot(300, form.get(), [&] {
        Schritte(true);
        QTimer::singleShot(100, form.get(), [&] { Klick(u"BitBtnReset"_s); });
    });
    int zeilen = 0;
    QString ersteZeile;
    auto* liste = c<QAbstractItemView>(u"RchEdtZwischenschritte"_s)->model();
    QObject::connect(liste, &QAbstractItemModel::rowsInserted, form.get(), [&] {
        if (zeilen++ == 0)
            ersteZeile = liste->index(0, 0).data().toString();
    });
    Klick(u"BtnMinSort"_s);
    ASSERT_GE(zeilen, 2) << "no steps listed after the box was ticked";
    // MinSort has placed the smallest values in front by the time of the first
    // listed step: the line begins with a run of zeros and is not the whole
    // unsorted field.
    EXPECT_TRUE(ersteZeile.startsWith(u"0 0 0 0 0 0 0 0 "_s)) << ersteZeile.left(40).toStdString();
    EXPECT_EQ(ersteZeile.size(), 400'000);
}

// What the window does during a run is not the algorithm's time: a handler
// that holds the event loop for 700 ms inside the run leaves the sort time
// below that.
TEST_F(Lauf, SortierzeitOhneEreignisbearbeitung)
{
    Schritte(false);
    Erzeugt(Testfeld::Zufaellig, 40'000);
    bool gelaufen = false;
    QTimer::singleShot(0, form.get(), [&] {
        gelaufen = true;
        QTest::qSleep(700);
    });
    QElapsedTimer uhr;
    uhr.start();
    Klick(u"BtnMinSort"_s);
    ASSERT_TRUE(gelaufen) << "the run handled no events";
    ASSERT_GE(uhr.elapsed(), 700);
    const double sekunden = Text(u"LblEdtSortierzeit"_s).replace(u',', u'.').toDouble();
    EXPECT_LT(sekunden, static_cast<double>(uhr.elapsed() - 700) / 1000 + 0.05)
        << Text(u"LblEdtSortierzeit"_s).toStdString();
}

// F8 holds a paced run: no new line for many delays, while the window keeps
// answering and the chart's description says so. F10 then lets exactly one
// step through, and F8 again lets the run finish with the counts of a run
// that never stopped.
TEST_F(Lauf, AnhaltenEinzelschrittUndFortsetzen)
{
    Schritte(true);
    Text(u"LblEdtVerzoegerung"_s, u"20"_s);
    Erzeugt(Testfeld::Zufaellig, 30);
    std::vector<std::int32_t> feld;
    for (const QString& zeile : Zeilen(u"LstBoxOriginal"_s))
        feld.push_back(zeile.toInt());
    std::int64_t zuweisungen = 0;
    std::int64_t vertauschungen = 0;
    sortierung::BubbleSort({feld, zuweisungen, vertauschungen});

    const auto zeilen = [&] { return Zeilen(u"RchEdtZwischenschritte"_s).size(); };
    const auto beschreibung = [&] { return c<QWidget>(u"ImgGrafik"_s)->accessibleDescription(); };
    auto* einzelschritt = form->findChild<QAction*>(u"ActEinzelschritt"_s);
    ASSERT_NE(einzelschritt, nullptr);
    EXPECT_FALSE(einzelschritt->isEnabled());
    qsizetype gehalten = -1;
    qsizetype nachHalten = -1;
    qsizetype nachSchritt = -1;
    qsizetype nachSchrittSpaeter = -1;
    bool antwortet = false;
    QString angehalten;
    QTimer::singleShot(100, form.get(), [&] {
        QTest::keyClick(form.get(), Qt::Key_F8);
        // Time for the step under way to reach the point where it stops.
        QTimer::singleShot(60, form.get(), [&] {
            gehalten = zeilen();
            angehalten = beschreibung();
            EXPECT_TRUE(einzelschritt->isEnabled());
            QTimer::singleShot(0, form.get(), [&] { antwortet = true; });
            // Ten delays later: still the same line.
            QTimer::singleShot(200, form.get(), [&] {
                nachHalten = zeilen();
                QTest::keyClick(form.get(), Qt::Key_F10);
                QTimer::singleShot(120, form.get(), [&] {
                    nachSchritt = zeilen();
                    QTimer::singleShot(120, form.get(), [&] {
                        nachSchrittSpaeter = zeilen();
                        QTest::keyClick(form.get(), Qt::Key_F8);
                    });
                });
            });
        });
    });
    Klick(u"BtnBubbleSort"_s);

    ASSERT_GT(gehalten, 1) << "the run ended before it was held";
    EXPECT_TRUE(antwortet) << "the window did not answer while held";
    EXPECT_TRUE(angehalten.startsWith(u"Lauf angehalten: Balkendiagramm von 30 Werten"_s)) << angehalten.toStdString();
    EXPECT_EQ(nachHalten, gehalten);
    EXPECT_EQ(nachSchritt, gehalten + 1);
    EXPECT_EQ(nachSchrittSpaeter, gehalten + 1);
    EXPECT_EQ(zeilen(), 31) << "one line for the field and one per pass";
    EXPECT_EQ(Text(u"LblEdtZuweisungen"_s), QString::number(zuweisungen));
    EXPECT_EQ(Text(u"LblEdtVertauschungen"_s), QString::number(vertauschungen));
    EXPECT_FALSE(beschreibung().contains(u"angehalten"_s)) << beschreibung().toStdString();
    EXPECT_FALSE(einzelschritt->isEnabled());
}

// A held run ends on Escape, Reset and Schließen as a waiting one does.
TEST_F(Lauf, AngehaltenerLaufEndetWieEinWartender)
{
    enum class Ende { Escape, Reset, Schliessen };
    const struct Fall {
        const char* name;
        Ende ende;
    } faelle[] = {{"Escape", Ende::Escape}, {"Reset", Ende::Reset}, {"Schließen", Ende::Schliessen}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        Klick(u"BitBtnReset"_s);
        Schritte(true);
        Text(u"LblEdtVerzoegerung"_s, u"20"_s);
        Erzeugt(Testfeld::Zufaellig, 30);
        const qint64 danach = Waehrenddessen(u"BtnMinSort"_s, 80, [&] {
            QTest::keyClick(form.get(), Qt::Key_F8);
            QTimer::singleShot(150, form.get(), [&] {
                switch (fall.ende) {
                case Ende::Escape:
                    QTest::keyClick(form.get(), Qt::Key_Escape);
                    break;
                case Ende::Reset:
                    Klick(u"BitBtnReset"_s);
                    break;
                case Ende::Schliessen:
                    Klick(u"BitBtnSchliessen"_s);
                    break;
                }
            });
        });
        ASSERT_GE(danach, 0) << "the run ended before it was held";
        EXPECT_GE(danach, 150) << "the run was not held";
        EXPECT_LT(danach, 150 + 100);
        switch (fall.ende) {
        case Ende::Escape:
            EXPECT_EQ(Zeilen(u"RchEdtZwischenschritte"_s).size(), 1);
            Erzeugt_Mit_Originalfeld();
            break;
        case Ende::Reset:
            Leer();
            break;
        case Ende::Schliessen:
            EXPECT_FALSE(form->isVisible());
            break;
        }
    }
}

// Escape cancels a run whatever control of the window has the focus, the
// number fields included, whose key filter takes no other control key; a
// run held and let go, or still held, ends at once, with no step after the
// key.
TEST_F(Lauf, EscapeBrichtAbWoAuchDerFokusSteht)
{
    const struct Fall {
        const char* fokus;
        bool gehalten;
    } faelle[] = {
        {"LblEdtVerzoegerung", false}, {"LblEdtVerzoegerung", true},     {"LblEdtAnzahl", true},
        {"LblEdtMaximum", false},      {"ChkBoxZwischenschritte", true}, {"RadGrpTestfeld2", false},
        {"BitBtnInfo", false},         {"RchEdtZwischenschritte", true}, {"LstBoxOriginal", false},
    };
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    auto* liste = c<QAbstractItemView>(u"RchEdtZwischenschritte"_s)->model();
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(std::string(fall.fokus) + (fall.gehalten ? ", held and let go" : ""));
        Klick(u"BitBtnReset"_s);
        Schritte(true);
        Text(u"LblEdtVerzoegerung"_s, u"50"_s);
        Erzeugt(Testfeld::Zufaellig, 30);
        auto* fokus = c<QWidget>(QString::fromLatin1(fall.fokus));
        bool gedrueckt = false;
        int spaeter = 0;
        const auto zaehlen =
            QObject::connect(liste, &QAbstractItemModel::rowsInserted, form.get(), [&] { spaeter += gedrueckt; });
        QWidget* hatteFokus = nullptr;
        QElapsedTimer seit;
        const auto escape = [&] {
            fokus->setFocus(Qt::MouseFocusReason);
            hatteFokus = QApplication::focusWidget();
            QTest::keyClick(fokus, Qt::Key_Escape);
            gedrueckt = true;
            seit.start();
        };
        Waehrenddessen(u"BtnMinSort"_s, 120, [&] {
            if (!fall.gehalten) {
                escape();
                return;
            }
            // F8 F8: held after the step under way, then let go; Escape
            // then finds the run waiting again, or still held.
            QTest::keyClick(form.get(), Qt::Key_F8);
            QTimer::singleShot(200, form.get(), [&] {
                QTest::keyClick(form.get(), Qt::Key_F8);
                QTimer::singleShot(30, form.get(), escape);
            });
        });
        QObject::disconnect(zaehlen);
        EXPECT_EQ(hatteFokus, fokus);
        ASSERT_TRUE(gedrueckt) << "the run ended before Escape";
        EXPECT_LT(seit.elapsed(), 60) << "the run went on after Escape";
        EXPECT_EQ(spaeter, 0) << "steps came after Escape";
        EXPECT_TRUE(form->windowTitle().endsWith(u" – abgebrochen"_s)) << form->windowTitle().toStdString();
        Erzeugt_Mit_Originalfeld();
    }
}

// A held run says so in the window's title and the chart's caption, which
// name the keys that go on, while the chart itself is drawn as unheld; the
// cancel that ends it says so in the title until the next action.
TEST_F(Lauf, AngehaltenUndAbgebrochenStehenImTitel)
{
    const QString titel = form->windowTitle();
    auto* beschriftung = c<QLabel>(u"LblGrafischeDarstellung"_s);
    auto* grafik = c<QWidget>(u"ImgGrafik"_s);
    const QString text = beschriftung->text();
    const QString tipp = grafik->toolTip();
    Schritte(true);
    Text(u"LblEdtVerzoegerung"_s, u"20"_s);
    Erzeugt(Testfeld::Zufaellig, 30);

    QString titelGehalten;
    QString textGehalten;
    QString tippGehalten;
    bool ganzLesbar = false;
    QImage bildGehalten;
    QImage bildWeiter;
    QString titelWeiter;
    QString textWeiter;
    QString titelAbgebrochen;
    QTimer::singleShot(100, form.get(), [&] {
        QTest::keyClick(form.get(), Qt::Key_F8);
        QTimer::singleShot(60, form.get(), [&] {
            titelGehalten = form->windowTitle();
            textGehalten = beschriftung->text();
            tippGehalten = grafik->toolTip();
            ganzLesbar = beschriftung->width() >= beschriftung->sizeHint().width()
                && beschriftung->geometry().right() < beschriftung->parentWidget()->width() - 1
                && beschriftung->x() > c<QWidget>(u"RchEdtZwischenschritte"_s)->geometry().right();
            bildGehalten = grafik->grab().toImage();
            // Going on: the step under way has not drawn yet.
            QTest::keyClick(form.get(), Qt::Key_F8);
            bildWeiter = grafik->grab().toImage();
            titelWeiter = form->windowTitle();
            textWeiter = beschriftung->text();
            QTimer::singleShot(60, form.get(), [&] {
                QTest::keyClick(form.get(), Qt::Key_F8);
                QTimer::singleShot(60, form.get(), [&] {
                    QTest::keyClick(form.get(), Qt::Key_Escape);
                    titelAbgebrochen = form->windowTitle();
                });
            });
        });
    });
    Klick(u"BtnBubbleSort"_s);

    EXPECT_EQ(titelGehalten, titel + u" – angehalten"_s);
    EXPECT_EQ(textGehalten, text + u" – angehalten (F8, F10)"_s);
    EXPECT_EQ(tippGehalten, u"F8 setzt fort, F10 nächster Schritt"_s);
    EXPECT_TRUE(ganzLesbar) << "the held caption is cut off";
    ASSERT_FALSE(bildGehalten.isNull());
    EXPECT_EQ(bildGehalten, bildWeiter) << "holding changed the chart's pixels";
    EXPECT_EQ(titelWeiter, titel);
    EXPECT_EQ(textWeiter, text);
    // Cancelled while held: the caption and tooltip are back, the title
    // says what happened.
    EXPECT_EQ(form->windowTitle(), titel + u" – abgebrochen"_s);
    EXPECT_EQ(beschriftung->text(), text);
    EXPECT_EQ(grafik->toolTip(), tipp);
    Erzeugt_Mit_Originalfeld();

    // The next action clears it.
    Schritte(false);
    Klick(u"BtnMinSort"_s);
    EXPECT_FALSE(Zeilen(u"LstBoxSortiert"_s).isEmpty());
    EXPECT_EQ(form->windowTitle(), titel);
}

// "Feld wiederherstellen" after a sort puts the window back into Generated
// with the field it had, as a cancelled run does: another algorithm then
// counts what it counts on the original field. It is offered only then.
TEST_F(Lauf, FeldWiederherstellenNachDemSortieren)
{
    struct Fall {
        const char* name;
        bool schritte;
        QString knopf;
        bool ausDemMenue;
    };
    for (const Fall& fall : {Fall{"ohne Schritte, Strg+R", false, u"BtnMinSort"_s, false},
                             Fall{"mit Schritten, aus dem Kontextmenü", true, u"BtnInsertionSort"_s, true}}) {
        SCOPED_TRACE(fall.name);
        Klick(u"BitBtnReset"_s);
        Schritte(fall.schritte);
        Text(u"LblEdtVerzoegerung"_s, u"0"_s);
        Erzeugt(Testfeld::Zufaellig, 60);
        auto* aktion = form->findChild<QAction*>(u"ActFeldWiederherstellen"_s);
        ASSERT_NE(aktion, nullptr);
        EXPECT_TRUE(c<QGroupBox>(u"GrpBoxVerarbeitung"_s)->actions().contains(aktion));
        EXPECT_FALSE(aktion->isEnabled()) << "offered before a sort";
        const qsizetype erzeugt = Zeilen(u"RchEdtZwischenschritte"_s).size();

        Klick(fall.knopf);
        ASSERT_FALSE(Zeilen(u"LstBoxSortiert"_s).isEmpty());
        EXPECT_TRUE(aktion->isEnabled());
        if (fall.ausDemMenue) {
            // Of the disabled button that ran the sort.
            ASSERT_FALSE(Aktiv(fall.knopf));
            Aus_Dem_Kontextmenue(c<QWidget>(fall.knopf), u"Feld wiederherstellen"_s);
        } else {
            QTest::keyClick(form.get(), Qt::Key_R, Qt::ControlModifier);
        }
        EXPECT_FALSE(aktion->isEnabled());
        EXPECT_EQ(Zeilen(u"RchEdtZwischenschritte"_s).size(), erzeugt);
        Erzeugt_Mit_Originalfeld();
    }
}

} // namespace

namespace {

// Another window's view of the same trial, as a lesson window would hold it:
// it hears the states and the steps of the runs the main window makes, and
// shows the sorted field as the window does.
class Zuschauer final : public versuch::Ansicht {
public:
    explicit Zuschauer(versuch::Versuch& versuch)
        : versuch_(versuch)
        , anmeldung_(versuch.Ansicht_Anmelden(*this))
    {
    }
    Zuschauer(const Zuschauer&) = delete;
    Zuschauer& operator=(const Zuschauer&) = delete;

    void Zustand_Geaendert(versuch::Zustand, versuch::Zustand nach) override { zustaende.push_back(nach); }
    void Schritt_Gemeldet() override { ++schritte; }

    std::vector<versuch::Zustand> zustaende;
    int schritte = 0;
    versuch::Versuch& versuch_;

private:
    versuch::Anmeldung anmeldung_;
};

TEST_F(Lauf, EineZweiteAnsichtSiehtDemFensterZu)
{
    using versuch::Zustand;
    Zuschauer zuschauer(form->Modell());
    Schritte(true);
    Text(u"LblEdtVerzoegerung"_s, u"0"_s);
    Feld_Erzeugen(Testfeld::Absteigend, 8);
    Klick(u"BtnBubbleSort"_s);
    EXPECT_EQ(zuschauer.zustaende,
              (std::vector<Zustand>{Zustand::Erzeugung, Zustand::Erzeugt, Zustand::Lauf, Zustand::Sortiert}));
    EXPECT_EQ(zuschauer.schritte, Zeilen(u"RchEdtZwischenschritte"_s).size());
    const std::vector<std::int32_t>& feld = zuschauer.versuch_.Feld();
    QStringList sortiert;
    for (const std::int32_t wert : feld)
        sortiert << QString::number(wert);
    EXPECT_EQ(sortiert, Zeilen(u"LstBoxSortiert"_s));
    Klick(u"BitBtnReset"_s);
    EXPECT_EQ(zuschauer.zustaende.back(), Zustand::Leer);
    EXPECT_TRUE(zuschauer.versuch_.Feld().empty());
}

} // namespace
