// Random input on the real window, checked against a model of its own.
//
// The model sees every generation, sort run and reset as it starts and ends
// (the window's own handlers are wrapped, not replaced) and every step line as
// it is listed; it predicts the messages of a generation from the inputs at
// the moment it starts and the counts of a run from an independent
// implementation of the six algorithms. Whenever the window is idle its state,
// lists and statistics are compared with the model.
//
// ORDNARIUM_MONKEY_ACTIONS sets the number of actions, ORDNARIUM_MONKEY_SEED
// replays a run; the seed is printed at the start.

#include "tests/fenstersteuerung.h"
#include "window/tform1.h"

#include "platform/dialoge.h"
#include "platform/fehler.h"
#include "platform/zahlen.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <vector>

using namespace Qt::StringLiterals;
using plattform::Dialogantworten;

namespace {

using Werte = std::vector<std::int32_t>;

// ---------------------------------------------------------------- reference algorithms

struct Stand {
    Werte feld;
    // Counted as fixed charges per step of the algorithm, not as the C++ assignments made here.
    // The charges have to match the window's own counts, because the totals are compared with its
    // text fields.
    std::int64_t zuweisungen = 0;
    std::int64_t vertauschungen = 0;
};

// Every reported step with the counts at that moment, and the end of the run.
struct Protokoll {
    // One entry for each Melden call, in order. The window is expected to list one step line per
    // entry, so the index of a line is also the index of its report.
    std::vector<Stand> berichte;
    Stand ende;
};

// Runs one algorithm on a copy of the field and stores the field and both counts at each report.
// The counts build up in s_ and the reports in p_, and neither is cleared, so an object serves for
// a single Lauf.
class Referenz final {
public:
    explicit Referenz(Werte feld) { s_.feld = std::move(feld); }

    Protokoll Lauf(const QString& name)
    {
        const int n = static_cast<int>(s_.feld.size());
        if (name == u"MinSort")
            MinSort(n);
        else if (name == u"MaxSort")
            MaxSort(n);
        else if (name == u"RippleSort")
            RippleSort(n);
        else if (name == u"BubbleSort")
            BubbleSort(n);
        else if (name == u"InsertionSort")
            InsertionSort(n);
        else if (name == u"QuickSort")
            QuickSort(0, n - 1);
        else
            ADD_FAILURE() << "unknown algorithm " << name.toStdString();
        // Taken after the algorithm returns, since the last report need not be the end: a field of
        // one number gives QuickSort no report at all, and the end is then the starting field with
        // both counts 0.
        p_.ende = s_;
        return p_;
    }

private:
    std::int32_t& f(int i) { return s_.feld[static_cast<std::size_t>(i)]; }
    void Melden() { p_.berichte.push_back(s_); }
    // Counts a swap even when a and b are the same place, as MinSort does when the minimum already
    // stands at i. The caller passes the charge because QuickSort adds 5 for a swap and its two
    // index moves, the others 3.
    void Tauschen(int a, int b, int zuweisungen)
    {
        std::swap(f(a), f(b));
        s_.zuweisungen += zuweisungen;
        ++s_.vertauschungen;
    }

    void MinSort(int n)
    {
        // Each round costs 2, plus 1 per comparison, 1 per new minimum and 3 for the swap. For 4 1
        // 3 1 2 that is 8 + 10 + 5 + 12 = 35. The strict comparison keeps the first of equal
        // minima, and a different choice would change both the counts and the step lines.
        for (int i = 0; i + 1 < n; ++i) {
            int m = i;
            s_.zuweisungen += 2;
            for (int j = i + 1; j < n; ++j) {
                ++s_.zuweisungen;
                if (f(j) < f(m)) {
                    m = j;
                    ++s_.zuweisungen;
                }
            }
            Tauschen(m, i, 3);
            Melden();
        }
    }

    void MaxSort(int n)
    {
        // The mirror of MinSort, searching from the right. With equal maxima the rightmost is
        // kept: 2 2 1 swaps places 1 and 2 first and gives 2 1 2, then 1 2 2, for 15 assignments
        // and 2 swaps.
        for (int i = n - 1; i >= 1; --i) {
            int m = i;
            s_.zuweisungen += 2;
            for (int j = i - 1; j >= 0; --j) {
                ++s_.zuweisungen;
                if (f(j) > f(m)) {
                    m = j;
                    ++s_.zuweisungen;
                }
            }
            Tauschen(m, i, 3);
            Melden();
        }
    }

    void RippleSort(int n)
    {
        // Swaps as soon as a smaller number is found and reports after every comparison, whether
        // it swapped or not. Five numbers give 4 + 3 + 2 + 1 = 10 reports, and 4 + 10 + 6 * 3 = 32
        // assignments for 4 1 3 1 2.
        for (int i = 0; i + 1 < n; ++i) {
            ++s_.zuweisungen;
            for (int j = i + 1; j < n; ++j) {
                ++s_.zuweisungen;
                if (f(i) > f(j))
                    Tauschen(i, j, 3);
                Melden();
            }
        }
    }

    void BubbleSort(int n)
    {
        // The loop goes down to i = 0 although that round compares nothing. It still costs one
        // assignment and makes one report, so the single number 7 gives 1 assignment and 1 report,
        // and five numbers give 5 reports.
        for (int i = n - 1; i >= 0; --i) {
            ++s_.zuweisungen;
            for (int j = 0; j < i; ++j) {
                ++s_.zuweisungen;
                if (f(j + 1) < f(j))
                    Tauschen(j, j + 1, 3);
            }
            Melden();
        }
    }

    void InsertionSort(int n)
    {
        for (int i = 1; i < n; ++i) {
            const std::int32_t x = f(i);
            int j = i - 1;
            // Three assignments open a round and one more puts x in its place, so a round costs 4
            // even if nothing moves. Each shift adds 2 and counts as a swap: 4 1 3 1 2 needs 4 * 4
            // + 6 * 2 = 28.
            s_.zuweisungen += 3;
            // The test j >= 0 has to come first, because f(-1) would read outside the field when x
            // is smaller than everything before it.
            while (j >= 0 && f(j) > x) {
                f(j + 1) = f(j);
                --j;
                s_.zuweisungen += 2;
                ++s_.vertauschungen;
            }
            f(j + 1) = x;
            ++s_.zuweisungen;
            Melden();
        }
    }

    void QuickSort(int L, int R)
    {
        // An empty or single range costs nothing and reports nothing. This also ends the recursion
        // and covers calls where the bounds have crossed, such as L = 3 and R = 2.
        if (L >= R)
            return;
        // The pivot is copied by value because the swaps may move it. Its place is part of the
        // prediction: 4 1 3 1 2 takes the 3 at index 2, and another choice would give other step
        // lines.
        const std::int32_t p = f((L + R) / 2);
        int i = L;
        int j = R;
        s_.zuweisungen += 3;
        do {
            while (f(i) < p) {
                ++i;
                ++s_.zuweisungen;
            }
            while (f(j) > p) {
                --j;
                ++s_.zuweisungen;
            }
            // Equal numbers are swapped too, and so is a place with itself when i and j meet. 1 1
            // 1 therefore makes 2 swaps and 2 reports and costs 3 + 5 + 5 = 13. With i < j the
            // loop would not end once i and j met on the pivot.
            if (i <= j) {
                Tauschen(i, j, 5);
                ++i;
                --j;
                Melden();
            }
        } while (i <= j);
        QuickSort(L, j);
        QuickSort(i, R);
    }

    Stand s_;
    Protokoll p_;
};

std::string Zeile(const Werte& feld)
{
    // Every number is followed by a space, the last one included. The result is compared with the
    // window's step lines character by character, so the space at the end has to stay.
    std::string zeile;
    for (const std::int32_t wert : feld)
        zeile += std::to_string(wert) + ' ';
    return zeile;
}

// The window's sort buttons, by their algorithms' names.
QStringList Algorithmen_Der_Knoepfe()
{
    QStringList namen;
    for (const TForm1::Sortierknopf& knopf : TForm1::Sortierknoepfe())
        namen << QString::fromUtf8(sortierung::Name(knopf.Algorithmus));
    return namen;
}

// Serves both to choose sort buttons and to check which are enabled. A button is found by putting
// "Btn" before the name, so the names here must agree with the widgets' object names.
const QStringList Algorithmen = Algorithmen_Der_Knoepfe();

// A wrong model would report faults that are not there, so it is held to the
// worked values of the algorithms first.
TEST(Referenzmodell, ZaehltWieDieBekanntenWerte)
{
    struct Fall {
        Werte feld;
        QString name;
        std::int64_t zuweisungen;
        std::int64_t vertauschungen;
        std::size_t berichte;
    };
    // The same five numbers go through all six algorithms; the remaining rows hold the edges: a
    // single number, equal numbers throughout, and equal maxima.
    const Fall faelle[] = {
        {{4, 1, 3, 1, 2}, u"MinSort"_s, 35, 4, 4},
        {{4, 1, 3, 1, 2}, u"MaxSort"_s, 34, 4, 4},
        {{4, 1, 3, 1, 2}, u"RippleSort"_s, 32, 6, 10},
        {{4, 1, 3, 1, 2}, u"BubbleSort"_s, 33, 6, 5},
        {{4, 1, 3, 1, 2}, u"InsertionSort"_s, 28, 6, 4},
        {{4, 1, 3, 1, 2}, u"QuickSort"_s, 36, 5, 5},
        {{7}, u"BubbleSort"_s, 1, 0, 1},
        {{7}, u"QuickSort"_s, 0, 0, 0},
        {{1, 1, 1}, u"QuickSort"_s, 13, 2, 2},
        {{2, 2, 1}, u"MaxSort"_s, 15, 2, 2},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name.toStdString());
        const Protokoll p = Referenz(fall.feld).Lauf(fall.name);
        EXPECT_EQ(p.ende.zuweisungen, fall.zuweisungen);
        EXPECT_EQ(p.ende.vertauschungen, fall.vertauschungen);
        EXPECT_EQ(p.berichte.size(), fall.berichte);
        EXPECT_TRUE(std::is_sorted(p.ende.feld.begin(), p.ende.feld.end()));
    }
    // Sortedness and totals could hold with a wrong order of steps, so two intermediate fields are
    // checked as well. Pivot 3 first swaps the outer 4 and 2, then the 3 and the second 1.
    const Protokoll quick = Referenz({4, 1, 3, 1, 2}).Lauf(u"QuickSort"_s);
    EXPECT_EQ(Zeile(quick.berichte[0].feld), "2 1 3 1 4 ");
    EXPECT_EQ(Zeile(quick.berichte[1].feld), "2 1 1 3 4 ");
}

// ---------------------------------------------------------------- the monkey

std::uint64_t Umgebungszahl(const char* name, std::uint64_t vorgabe)
{
    bool ok = false;
    const qulonglong wert = qEnvironmentVariable(name).toULongLong(&ok);
    // An unset, empty or unreadable variable gives the default, while a readable 0 is taken as it
    // is; as a number of actions it means that the monkey does nothing.
    return ok ? wert : vorgabe;
}

// Generating leads from Leer to Erzeugt and a finished run on to Sortiert; a reset leads back to
// Leer from anywhere. A run ended by an unreadable delay stays in Erzeugt, so the field can be
// sorted again, and a cancelled generation ends in Leer.
enum class Zustand { Leer, Erzeugt, Sortiert };

// A generation or run on the stack of the GUI thread.
struct Handler {
    // Ignoriert stands for a click that the window should not act on. It is put on the stack all
    // the same, because the callback at the end of every handler removes one entry.
    enum class Art { Erzeugen, Sortieren, Ignoriert } art = Art::Ignoriert;
    // The number of message boxes shown before the handler began, so that its own boxes can be
    // picked out of the common list when it ends.
    std::size_t meldungenVorher = 0;
    bool ueberholt = false; // a reset came during its wait
    int aktionen = 0; // actions taken during its waits

    // Generation: what the model expects from the inputs at its start.
    enum class Ausgang { Erfolg, Fehler, Abbruch } ausgang = Ausgang::Erfolg;
    // The boxes in the order in which they have to appear. A generation can correct several inputs
    // before it fails, so there may be more than one.
    std::vector<QString> meldungen;
    int modus = 0;
    std::int32_t anzahl = 0;
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
    Werte eigene;
    // Set once the inputs have passed and the numbers are in the original list. A generation that
    // fails later, at its delay, still leaves those rows behind.
    bool gelistet = false;
    bool schrittzeile = false;
    bool anzahlZurueck = false;
    bool grenzenZurueck = false;
    bool verzoegerungZurueck = false;
    bool skalierungAn = false;

    // Run.
    QString name;
    // Worked out completely before the window's handler starts; step lines and the end of the run
    // are then checked against it.
    Protokoll protokoll;
    std::int64_t zuweisungenVorher = 0;
    std::int64_t vertauschungenVorher = 0;
    // Step lines seen so far, which makes it the index of the next expected report. After an
    // aborted run, the report before it is the state the field was left in.
    std::size_t zeilen = 0;
};

QString Konvertierungsmeldung(const QString& text)
{
    return u"'"_s + text + u"' ist kein gültiger Integerwert."_s;
}

const QString VerzoegerungNegativ = u"Der Wert von Verzögerung ist kleiner als 0.\n"
                                    u"Aus diesem Grund wird Verzögerung mit dem Standardwert reinitialisiert."_s;

// Handeln draws actions one after another and checks the window after each. A click that starts a
// generation or run returns only when it is over, and during its waits takt_ calls
// Im_Lauf_Handeln, which acts inside it. The callbacks around the window's slots keep stapel_ and
// the model up to date, so model and window move together whichever way an action was triggered.
class Affe final : private Fenstersteuerung {
public:
    Affe(TForm1& form, std::uint64_t saat)
        : Fenstersteuerung(form)
        , form_(form)
        , zufall_(saat)
    {
        // Named first: clang-format versions disagree on how to break a call
        // with two lambdas in it.
        const auto erzeugenBeginnt = [this] { Erzeugen_Beginnt(); };
        // The callbacks hold this, while their connections belong to form_ and outlast the Affe,
        // so the Affe has to live as long as buttons of the form are clicked.
        const auto erzeugenEndet = [this] { Erzeugen_Endet(); };
        const auto resetBeginnt = [this] { Reset_Beginnt(); };
        // Nothing to do here: a reset puts no entry on the stack, and the model is already cleared
        // before the window's handler runs.
        const auto resetEndet = [] {};
        Umleiten(u"BitBtnZahlenErzeugen"_s, &TForm1::BitBtnZahlenErzeugenClick, erzeugenBeginnt, erzeugenEndet);
        Umleiten(u"BitBtnReset"_s, &TForm1::BitBtnResetClick, resetBeginnt, resetEndet);
        for (const TForm1::Sortierknopf& knopf : TForm1::Sortierknoepfe()) {
            const QString name = QString::fromUtf8(sortierung::Name(knopf.Algorithmus));
            const auto beginnt = [this, name] { Lauf_Beginnt(name); };
            const auto endet = [this] { Lauf_Endet(); };
            Umleiten(u"Btn"_s + name, knopf.Klick, beginnt, endet);
        }

        // The signal arrives while the window is still inside the step that added the row, so the
        // line is checked against the handler that is running at that moment.
        QObject::connect(Liste(u"RchEdtZwischenschritte"_s), &QAbstractItemModel::rowsInserted, &form_,
                         [this](const QModelIndex&, int erste, int letzte) { Schrittzeilen(erste, letzte); });

        // Input while a generation or run waits comes from this timer.
        takt_.setInterval(1);
        QObject::connect(&takt_, &QTimer::timeout, &form_, [this] { Im_Lauf_Handeln(); });
        takt_.start();
    }

    // Actions taken during waits count towards the limit too, so the total can end above it. The
    // first failure stops everything, since a model that no longer agrees with the window would
    // only produce further failures.
    void Handeln(std::uint64_t bis)
    {
        while (aktionen_ < bis && !::testing::Test::HasFailure()) {
            Aktion(false);
            Ruhezustand_Pruefen();
        }
        if (::testing::Test::HasFailure()) {
            std::cout << "monkey: the last actions were\n";
            for (const std::string& eintrag : verlauf_)
                std::cout << "  " << eintrag << '\n';
        }
    }

    std::uint64_t Aktionen() const { return aktionen_; }
    std::uint64_t Laeufe() const { return laeufe_; }
    std::uint64_t Erzeugungen() const { return erzeugungen_; }
    std::uint64_t Laeufe_Abgebrochen() const { return laeufeAbgebrochen_; }
    std::uint64_t Laeufe_Zurueckgesetzt() const { return laeufeZurueckgesetzt_; }
    std::uint64_t Im_Warten() const { return imWarten_; }

private:
    QAbstractItemModel* Liste(const QString& name) const { return c<QAbstractItemView>(name)->model(); }
    bool Angehakt(const QString& name) const { return c<QCheckBox>(name)->isChecked(); }

    // Qt calls the slots of a signal in the order in which they were connected. Taking the
    // window's slot off and putting it back between the two callbacks gives the order before,
    // handler, after. The slot is called directly, so the last callback comes only when the
    // handler has returned, waits included.
    template <typename Vorher, typename Nachher>
    void Umleiten(const QString& knopf, void (TForm1::*slot)(), Vorher vorher, Nachher nachher)
    {
        auto* button = c<QPushButton>(knopf);
        QObject::disconnect(button, &QPushButton::clicked, &form_, slot);
        QObject::connect(button, &QPushButton::clicked, &form_, vorher);
        QObject::connect(button, &QPushButton::clicked, &form_, slot);
        QObject::connect(button, &QPushButton::clicked, &form_, nachher);
    }

    // Gives 0 to n - 1. n must be at least 1, because 0 - 1 wraps round to the largest size_t and
    // the result would then be useless as an index.
    std::size_t Zufall(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(zufall_); }
    bool Chance(int prozent) { return Zufall(100) < static_cast<std::size_t>(prozent); }
    template <typename T>
    const T& Wahl(const std::vector<T>& auswahl)
    {
        // Returns a reference into the list, which therefore must not be empty and must outlive
        // the use; the lists passed in are static.
        return auswahl[Zufall(auswahl.size())];
    }

    // ------------------------------------------------------------ model events

    std::optional<std::int32_t> Zahl(const QString& text)
    {
        try {
            // The platform's own conversion decides what is a number, so the model does not check
            // the conversion itself, only what the window makes of its result.
            return plattform::StrToInt(text);
        } catch (const plattform::Konvertierungsfehler&) {
            return std::nullopt;
        }
    }

    void Erzeugen_Beginnt()
    {
        Handler h;
        h.meldungenVorher = Dialogantworten::Meldungen().size();
        EXPECT_FALSE(Laufend()) << "generation started during a run";
        // With a handler still on the stack the click came after a reset, before the old wait has
        // unwound, and the window should ignore it. With an empty stack the button should have
        // been disabled, which is a failure.
        if (!stapel_.empty() || zustand_ != Zustand::Leer) {
            EXPECT_FALSE(stapel_.empty()) << "generation started outside the state Empty";
            stapel_.push_back(h);
            return;
        }
        h.art = Handler::Art::Erzeugen;
        ++erzeugungen_;
        // Must happen before the window's handler runs, because that one puts default values into
        // the text fields and uses up queued answers.
        Erzeugen_Vorhersagen(h);
        stapel_.push_back(std::move(h));
    }

    // The generation as the program is known to do it, from the inputs now.
    void Erzeugen_Vorhersagen(Handler& h)
    {
        // Gives nothing back, so that the calls below can record the error and leave the
        // prediction in a single return statement.
        auto fehler = [&h](const QString& text) {
            h.meldungen.push_back(Konvertierungsmeldung(text));
            h.ausgang = Handler::Ausgang::Fehler;
        };
        const std::optional<std::int32_t> anzahl = Zahl(Text(u"LblEdtAnzahl"_s));
        if (!anzahl)
            return fehler(Text(u"LblEdtAnzahl"_s));
        h.anzahl = *anzahl;
        // The generation goes on with the default after this message. An input of -3 becomes 100,
        // which is not above 100, so the message about the graphics does not follow.
        if (h.anzahl < 1) {
            h.meldungen.push_back(u"Der Wert von Anzahl ist kleiner als 1.\n"
                                  u"Aus diesem Grund wird Anzahl mit dem Standardwert reinitialisiert."_s);
            h.anzahl = 100;
            h.anzahlZurueck = true;
        }
        // Comes before anything is listed, so gelistet stays false and the original list must not
        // change. It also keeps such a count away from the loop over own entries.
        if (h.anzahl >= 536'870'912) {
            h.meldungen.push_back(u"Fehler bei Bereichsprüfung."_s);
            h.ausgang = Handler::Ausgang::Fehler;
            return;
        }
        // The modes are told apart by the checks in Erzeugen_Endet: 0 draws numbers between the
        // bounds, 1 takes own entries, 2 counts up from 1 and 3 counts down to 1.
        for (int i = 0; i < 4; ++i)
            if (c<QRadioButton>(u"RadGrpTestfeld%1"_s.arg(i))->isChecked())
                h.modus = i;
        // The largest value for the scaling check. In modes 2 and 3 it is the count itself; there
        // it can exceed 440 only with more than 100 numbers, where the scaling is not looked at.
        // That is why the scaling message has texts for modes 0 and 1 only.
        std::int32_t maximum = h.anzahl;
        switch (h.modus) {
        case 0: {
            const auto minimum = Zahl(Text(u"LblEdtMinimum"_s));
            if (!minimum)
                return fehler(Text(u"LblEdtMinimum"_s));
            const auto hoechstens = Zahl(Text(u"LblEdtMaximum"_s));
            if (!hoechstens)
                return fehler(Text(u"LblEdtMaximum"_s));
            h.minimum = *minimum;
            h.maximum = *hoechstens;
            // Swapped bounds are replaced as a pair: 500 and 440 become 0 and 440. The new maximum
            // is not above 440, so no scaling message follows.
            if (h.maximum < h.minimum) {
                h.meldungen.push_back(
                    u"Der Wert von Minimum ist größer als der Wert von Maximum.\n"
                    u"Aus diesem Grund werden Minimum und Maximum mit den Standardwerten reinitialisiert."_s);
                h.minimum = 0;
                h.maximum = 440;
                h.grenzenZurueck = true;
            }
            // The bound that was entered counts, not the largest number drawn. A maximum of 500
            // asks for scaling even if every number turns out small.
            maximum = h.maximum;
            break;
        }
        case 1:
            maximum = 0;
            for (std::int32_t i = 0; i < h.anzahl; ++i) {
                // An empty queue counts as a cancelled box, just like a queued cancel. With a
                // count of 5 and three readable answers, all three are used up and the fourth box
                // cancels the generation.
                if (antworten_.empty() || !antworten_.front()) {
                    if (!antworten_.empty())
                        antworten_.pop_front();
                    h.meldungen.push_back(u"Sie haben die Zahleingabe abgebrochen."_s);
                    h.ausgang = Handler::Ausgang::Abbruch;
                    return;
                }
                const QString antwort = *antworten_.front();
                // Removed before the conversion, because an unreadable answer is used up as well.
                // Otherwise antworten_ would no longer match the queue of the dialogs.
                antworten_.pop_front();
                const auto wert = Zahl(antwort);
                if (!wert)
                    return fehler(antwort);
                h.eigene.push_back(*wert);
                maximum = std::max(maximum, *wert);
            }
            break;
        default:
            break;
        }
        h.gelistet = true;
        bool grafik = true;
        // Above 100 the graphics are off, and then neither the scaling nor the delay matters: the
        // scaling check is skipped by the else, the delay by the test of grafik below.
        if (h.anzahl > 100) {
            grafik = false;
            h.meldungen.push_back(u"Der Wert von Anzahl ist größer als 100. Eine korrekte grafische Darstellung des "
                                  u"Feldes ist somit nicht möglich.\nAus diesem Grund wird die grafische Darstellung "
                                  u"für den aktuellen Sortiervorgang deaktivert."_s);
        } else if (maximum > 440 && !Angehakt(u"ChkBoxSkalierung"_s)) {
            h.skalierungAn = true;
            h.meldungen.push_back(
                (h.modus == 0 ? u"Sie haben die Skalierung deaktiviert, und der Wert von Maximum ist "
                                u"größer als 440. "_s
                              : u"Sie haben die Skalierung deaktiviert, und wenigstens ein von Ihnen "
                                u"eingegebener Wert ist größer als 440. "_s)
                + u"Eine korrekte grafische Darstellung des Feldes ist somit nicht möglich.\n"
                  u"Aus diesem Grund wird die Skalierung für den aktuellen Sortiervorgang aktivert."_s);
        }
        if (Angehakt(u"ChkBoxZwischenschritte"_s)) {
            h.schrittzeile = true;
            // Without graphics the delay is not read, so an unreadable text in its field causes no
            // message. With graphics it is read after the numbers were listed, and an error here
            // leaves the rows in place.
            if (grafik) {
                const auto d = Zahl(Text(u"LblEdtVerzoegerung"_s));
                if (!d)
                    return fehler(Text(u"LblEdtVerzoegerung"_s));
                if (*d < 0) {
                    h.meldungen.push_back(VerzoegerungNegativ);
                    h.verzoegerungZurueck = true;
                }
            }
        }
        grafikAktiv_ = grafik;
    }

    // The boxes a handler showed, without the information boxes that input
    // during its waits asked for.
    std::vector<QString> Meldungen_Seit(std::size_t vorher) const
    {
        std::vector<QString> texte;
        const auto& alle = Dialogantworten::Meldungen();
        for (std::size_t i = vorher; i < alle.size(); ++i)
            if (alle[i].titel != u"Informationen")
                texte.push_back(alle[i].text);
        return texte;
    }

    void Erzeugen_Endet()
    {
        // Handlers end in the reverse order of their start, since an inner one runs inside a wait
        // of the outer. The last entry therefore belongs to the handler that is ending.
        Handler h = std::move(stapel_.back());
        stapel_.pop_back();
        // After a reset the model already describes the emptied window, so the remains of this
        // generation must not be written into it.
        if (h.art != Handler::Art::Erzeugen || h.ueberholt)
            return;

        const std::vector<QString> meldungen = Meldungen_Seit(h.meldungenVorher);
        EXPECT_EQ(meldungen, h.meldungen) << "generation " << erzeugungen_;
        // Input during the wait of the first step may have changed the texts since.
        const bool unberuehrt = h.aktionen == 0;
        if (unberuehrt && h.anzahlZurueck) {
            EXPECT_EQ(Text(u"LblEdtAnzahl"_s), u"100"_s);
        }
        if (unberuehrt && h.grenzenZurueck) {
            EXPECT_EQ(Text(u"LblEdtMinimum"_s), u"0"_s);
            EXPECT_EQ(Text(u"LblEdtMaximum"_s), u"440"_s);
        }
        if (unberuehrt && h.verzoegerungZurueck) {
            EXPECT_EQ(Text(u"LblEdtVerzoegerung"_s), u"50"_s);
        }
        if (unberuehrt && h.skalierungAn) {
            EXPECT_TRUE(Angehakt(u"ChkBoxSkalierung"_s));
        }

        // A cancelled generation clears the window like a reset, including rows left over from
        // earlier failed generations.
        if (h.ausgang == Handler::Ausgang::Abbruch) {
            Modell_Zuruecksetzen();
            return;
        }
        if (!h.gelistet)
            return;
        const QStringList original = Zeilen(u"LstBoxOriginal"_s);
        // Rows add up over failed generations, because a failure keeps the state Empty and the
        // next attempt appends. Five rows from a generation that failed at its delay and three new
        // ones make 8.
        originalZeilen_ += h.anzahl;
        if (original.size() != originalZeilen_) {
            ADD_FAILURE() << "original list has " << original.size() << " rows, expected " << originalZeilen_;
            return;
        }
        if (h.ausgang != Handler::Ausgang::Erfolg)
            return;

        Werte feld;
        // Only the last rows belong to this generation. With 8 rows and a count of 3 these are the
        // indices 5 to 7.
        for (qsizetype i = original.size() - h.anzahl; i < original.size(); ++i)
            feld.push_back(original[i].toInt());
        for (std::size_t i = 0; i < feld.size(); ++i) {
            const auto nummer = static_cast<std::int32_t>(i);
            switch (h.modus) {
            case 0:
                EXPECT_TRUE(feld[i] >= h.minimum && feld[i] <= h.maximum) << feld[i];
                break;
            case 1:
                EXPECT_EQ(feld[i], h.eigene[i]);
                break;
            case 2:
                EXPECT_EQ(feld[i], nummer + 1);
                break;
            default:
                EXPECT_EQ(feld[i], h.anzahl - nummer);
                break;
            }
        }
        // Copied before the move below empties the source. erzeugtesFeld_ keeps the numbers as
        // they were generated, while feld_ changes with every run.
        erzeugtesFeld_ = feld;
        feld_ = std::move(feld);
        zustand_ = Zustand::Erzeugt;
    }

    void Reset_Beginnt()
    {
        // Runs before the window's own reset. The marked handlers are still waiting further up the
        // call stack; when they return, their end callbacks only take their entries off. A step
        // line that still arrives from them is a failure.
        for (Handler& h : stapel_)
            h.ueberholt = true;
        Modell_Zuruecksetzen();
    }

    // A generation or run is in progress that no reset has overtaken.
    bool Laufend() const
    {
        return std::any_of(stapel_.begin(), stapel_.end(),
                           [](const Handler& h) { return h.art != Handler::Art::Ignoriert && !h.ueberholt; });
    }

    void Modell_Zuruecksetzen()
    {
        // Queued answers are left alone, because neither a reset nor a cancelled generation takes
        // them out of the queue of the dialogs.
        zustand_ = Zustand::Leer;
        feld_.clear();
        erzeugtesFeld_.clear();
        zuweisungen_ = 0;
        vertauschungen_ = 0;
        originalZeilen_ = 0;
        schrittZeilen_ = 0;
        auswahl_.clear();
        grafikAktiv_ = true;
    }

    void Lauf_Beginnt(const QString& name)
    {
        Handler h;
        h.meldungenVorher = Dialogantworten::Meldungen().size();
        // A disabled button cannot be clicked, and while a run or generation
        // is in progress every sort button is disabled; after a reset in its
        // wait one can be clicked before the run has unwound, and is ignored.
        EXPECT_FALSE(Laufend()) << "a sort button worked during a run";
        if (!stapel_.empty() || zustand_ != Zustand::Erzeugt) {
            EXPECT_EQ(zustand_, Zustand::Erzeugt) << "a sort button worked outside the state Generated";
            stapel_.push_back(h);
            return;
        }
        h.art = Handler::Art::Sortieren;
        h.name = name;
        // Starts from the field as it is now. After an aborted run that is the partly sorted
        // field, not the one that was generated.
        h.protokoll = Referenz(feld_).Lauf(name);
        // The counts go on from an aborted run instead of starting at 0, so the old values are
        // kept as the base for this run's own.
        h.zuweisungenVorher = zuweisungen_;
        h.vertauschungenVorher = vertauschungen_;
        ++laeufe_;
        auswahl_ = name;
        stapel_.push_back(std::move(h));
    }

    void Lauf_Endet()
    {
        Handler h = std::move(stapel_.back());
        stapel_.pop_back();
        if (h.art != Handler::Art::Sortieren)
            return;
        if (h.ueberholt) {
            ++laeufeZurueckgesetzt_;
            return;
        }

        std::vector<QString> meldungen = Meldungen_Seit(h.meldungenVorher);
        const QStringList sortiert = Zeilen(u"LstBoxSortiert"_s);
        // A generated field has at least one number, so a finished run always fills the sorted
        // list. The list was empty when the run began, which makes it a reliable sign of the end.
        const bool beendet = !sortiert.isEmpty();
        if (!beendet) {
            // Only an unreadable delay ends a run before its end.
            if (meldungen.empty() || meldungen.back() != Konvertierungsmeldung(Text(u"LblEdtVerzoegerung"_s))) {
                ADD_FAILURE() << h.name.toStdString() << " ended without its result or a conversion error";
                return;
            }
            // The conversion error belongs to the abort and is removed. What remains may only be
            // notices about a negative delay, of which a run can show several, since the delay can
            // be changed while it waits.
            meldungen.pop_back();
            ++laeufeAbgebrochen_;
        }
        for (const QString& meldung : meldungen) {
            EXPECT_EQ(meldung, VerzoegerungNegativ);
        }

        // An aborted run stops at the last step it listed. The line is listed before its delay is
        // read, so there is at least one. MinSort on 4 1 3 1 2 stopped after one line leaves 1 4 3
        // 1 2 with 10 assignments and 1 swap.
        const Stand& stand = beendet ? h.protokoll.ende : h.protokoll.berichte.at(h.zeilen - 1);
        feld_ = stand.feld;
        zuweisungen_ = h.zuweisungenVorher + stand.zuweisungen;
        vertauschungen_ = h.vertauschungenVorher + stand.vertauschungen;
        if (beendet) {
            zustand_ = Zustand::Sortiert;
            // With steps switched on at the end of the run the window shows "---" instead of a
            // time. The box can be toggled during the run, so its state at the start would not do.
            zeitMitSchritten_ = Angehakt(u"ChkBoxZwischenschritte"_s);
        }
    }

    void Schrittzeilen(int erste, int letzte)
    {
        const QAbstractItemModel* modell = Liste(u"RchEdtZwischenschritte"_s);
        for (int r = erste; r <= letzte; ++r) {
            const std::string zeile = modell->index(r, 0).data().toString().toStdString();
            // Counted before any check, so that the expected number of rows stays right even for a
            // line that is reported as a failure.
            ++schrittZeilen_;
            Handler* h = nullptr;
            // The innermost handler that is not ignored gets the line.
            for (std::size_t k = stapel_.size(); k-- > 0;)
                if (stapel_[k].art != Handler::Art::Ignoriert) {
                    h = &stapel_[k];
                    break;
                }
            if (!h || h->ueberholt) {
                ADD_FAILURE() << "a step line outside a generation or run: " << zeile;
                continue;
            }
            // The numbers are not in the model yet, as they are read only when the generation
            // ends. The line is therefore compared with the rows just added to the original list.
            if (h->art == Handler::Art::Erzeugen) {
                const QStringList original = Zeilen(u"LstBoxOriginal"_s);
                Werte feld;
                for (qsizetype i = original.size() - h->anzahl; i < original.size(); ++i)
                    feld.push_back(original[i].toInt());
                EXPECT_TRUE(h->schrittzeile);
                EXPECT_EQ(zeile, Zeile(feld)) << "first step line of a generation";
                continue;
            }
            // Guards the index below; without it a surplus step line would read past the end of
            // the reports.
            if (h->zeilen >= h->protokoll.berichte.size()) {
                ADD_FAILURE() << h->name.toStdString() << " listed more steps than it reports";
                continue;
            }
            EXPECT_EQ(zeile, Zeile(h->protokoll.berichte[h->zeilen].feld))
                << h->name.toStdString() << " step " << h->zeilen + 1;
            ++h->zeilen;
        }
    }

    // ------------------------------------------------------------ checks when idle

    void Ruhezustand_Pruefen()
    {
        SCOPED_TRACE("after action " + std::to_string(aktionen_));
        // Called after an action has fully returned, so no handler is waiting and the state alone
        // decides which controls are enabled.
        const bool leer = zustand_ == Zustand::Leer;
        EXPECT_EQ(Aktiv(u"BitBtnZahlenErzeugen"_s), leer);
        EXPECT_EQ(Aktiv(u"ChkBoxSkalierung"_s), leer);
        for (const QString& name : Algorithmen) {
            EXPECT_EQ(Aktiv(u"Btn"_s + name), zustand_ == Zustand::Erzeugt) << name.toStdString();
        }
        EXPECT_FALSE(Aktiv(u"BtnShellSort"_s));
        for (const QString& name : {u"BitBtnReset"_s, u"BitBtnInfo"_s, u"BitBtnSchliessen"_s}) {
            EXPECT_TRUE(Aktiv(name));
        }

        const QStringList original = Zeilen(u"LstBoxOriginal"_s);
        EXPECT_EQ(original.size(), originalZeilen_);
        const QStringList sortiert = Zeilen(u"LstBoxSortiert"_s);
        EXPECT_EQ(c<QLabel>(u"LblAuswahlAusgabe"_s)->text(), auswahl_);
        // A generation that failed at its first step leaves that line.
        EXPECT_EQ(Liste(u"RchEdtZwischenschritte"_s)->rowCount(), schrittZeilen_);

        // Also true after an aborted run: its counts are kept in the model but not shown, and
        // appear only as part of the totals of the next finished run.
        if (zustand_ != Zustand::Sortiert) {
            EXPECT_TRUE(sortiert.isEmpty());
            for (const QString& name : {u"LblEdtSortierzeit"_s, u"LblEdtZuweisungen"_s, u"LblEdtVertauschungen"_s}) {
                EXPECT_EQ(Text(name), QString()) << name.toStdString();
            }
            return;
        }

        // A sorted permutation of the field that was generated.
        Werte erwartet = erzeugtesFeld_;
        std::sort(erwartet.begin(), erwartet.end());
        Werte gezeigt;
        for (const QString& zeile : sortiert)
            gezeigt.push_back(zeile.toInt());
        // Two comparisons with different aims: the first finds numbers lost or changed since the
        // generation, the second a difference between the window and the reference run.
        EXPECT_EQ(gezeigt, erwartet);
        EXPECT_EQ(gezeigt, feld_);
        EXPECT_EQ(Text(u"LblEdtZuweisungen"_s), QString::number(zuweisungen_));
        EXPECT_EQ(Text(u"LblEdtVertauschungen"_s), QString::number(vertauschungen_));
        if (zeitMitSchritten_) {
            EXPECT_EQ(Text(u"LblEdtSortierzeit"_s), u"---"_s);
        } else
            EXPECT_TRUE(QRegularExpression(u"^\\d+[.,]\\d\\d$"_s).match(Text(u"LblEdtSortierzeit"_s)).hasMatch())
                << Text(u"LblEdtSortierzeit"_s).toStdString();
    }

    // ------------------------------------------------------------ actions

    QString Anzahltext()
    {
        // Mostly small counts, so that runs stay short, mixed with texts for the other branches of
        // the prediction: 0 and -3 lead to the default, 101 turns the graphics off, 536870912 hits
        // the range check, and others are no numbers at all.
        static const std::vector<QString> texte = {
            u"1"_s,          u"2"_s,
            u"3"_s,          u"4"_s,
            u"5"_s,          u"6"_s,
            u"8"_s,          u"10"_s,
            u"12"_s,         u"16"_s,
            u"20"_s,         u"0"_s,
            u"-3"_s,         u"101"_s,
            u""_s,           u" "_s,
            u"+"_s,          u"-"_s,
            u"$"_s,          u"0x"_s,
            u"$A"_s,         u"0x0c"_s,
            u"  +7"_s,       u"-2147483649"_s,
            u"2147483648"_s, u"$FFFFFFFF"_s,
            u"abc"_s,        u"\uFF11\uFF12"_s,
            u"536870912"_s,  u"2147483647"_s,
            u"3 "_s,         u"\t3"_s,
            u"1,5"_s,        QString(3000, u'9'),
        };
        return Wahl(texte);
    }

    QString Grenztext()
    {
        static const std::vector<QString> texte = {
            u"0"_s,   u"440"_s, u"-5"_s,          u"7"_s,          u"500"_s,       u"1000"_s,
            u"10"_s,  u"5"_s,   u"-2147483648"_s, u"2147483647"_s, u""_s,          u"abc"_s,
            u"$10"_s, u"x1F"_s, u"-0x80000000"_s, u"\u0663"_s,     u"$FFFFFFFF"_s,
        };
        return Wahl(texte);
    }

    QString Verzoegerungstext()
    {
        // Repeated entries raise their weight: 0 and 1 stand here twice each. Short delays keep
        // the waits brief, while the rare texts make a run show a notice or end early.
        static const std::vector<QString> haeufig = {u"0"_s, u"1"_s, u"2"_s, u"3"_s, u"1"_s, u"0"_s, u" 1"_s, u"$2"_s};
        static const std::vector<QString> selten = {u"-5"_s, u""_s, u"abc"_s, u"99999999999"_s, u"+"_s, u"1 "_s};
        return Chance(85) ? Wahl(haeufig) : Wahl(selten);
    }

    std::optional<QString> Antwort()
    {
        static const std::vector<QString> texte = {
            u"0"_s,   u"-5"_s,   u"-3"_s, u"3"_s,   u"600"_s, u"440"_s, u"17"_s,          u" +9"_s,
            u"$1F"_s, u"0X10"_s, u"x7"_s, u"1,5"_s, u""_s,    u"abc"_s, u"-2147483648"_s, u"2147483647"_s,
        };
        // No value stands for a cancelled box, which ends a generation however many answers are
        // queued behind it.
        if (Chance(3))
            return std::nullopt;
        return Wahl(texte);
    }

    void Einfuegen(const QString& edit, const QString& text)
    {
        auto* feld = c<QLineEdit>(edit);
        Merken(u"paste '"_s + text.left(20) + u"' into "_s + edit);
        if (!feld->isEnabled())
            return;
        feld->setFocus();
        feld->selectAll();
        QApplication::clipboard()->setText(text);
        // Pasting is the way to get signs and letters into a field whose key filter accepts only
        // digits when typing. The selection made before lets the paste replace the old text, so
        // the field must then hold exactly the pasted one.
        QTest::keyClick(feld, Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(feld->text(), text) << "pasted into " << edit.toStdString();
    }

    void Klicken(const QString& name)
    {
        auto* knopf = c<QPushButton>(name);
        if (knopf->isEnabled())
            QTest::mouseClick(knopf, Qt::LeftButton);
    }

    void Blockierend(const std::function<void()>& aktion)
    {
        // A counter, because an action taken during a wait can be a blocking one as well. The
        // timer acts only while it is above 0.
        ++blockierend_;
        aktion();
        --blockierend_;
    }

    void Merken(const QString& was)
    {
        verlauf_.push_back(std::to_string(aktionen_) + (stapel_.empty() ? " " : " (waiting) ") + was.toStdString());
        // Keeps the last 40 actions, which is what Handeln prints after a failure.
        if (verlauf_.size() > 40)
            verlauf_.pop_front();
    }

    void Aktion(bool imLauf)
    {
        ++aktionen_;
        // Buttons most often, so that many runs start; no accelerators or
        // queued answers while a wait is in progress.
        static const std::vector<double> gewichte = {8, 1, 1, 1, 1.5, 1, 1.5, 1, 1.5, 1, 0.3};
        // The index of a weight is the number of its case in the switch. Leaving off the last two
        // weights rules out cases 9 and 10, so a new action has to be placed with that in mind.
        // When idle, a button is chosen in 8 of 18.8 parts, about 43 percent.
        static const std::vector<double> imWarten = {8, 1, 1, 1, 1.5, 1, 1.5, 1, 1.5};
        const std::vector<double>& auswahl = imLauf ? imWarten : gewichte;
        const std::size_t art = std::discrete_distribution<std::size_t>(auswahl.begin(), auswahl.end())(zufall_);
        switch (art) {
        case 0: { // an enabled button
            QStringList knoepfe = {u"BitBtnZahlenErzeugen"_s, u"BitBtnReset"_s, u"BitBtnInfo"_s};
            for (const QString& name : Algorithmen)
                knoepfe << u"Btn"_s + name;
            QStringList aktiv;
            for (const QString& name : knoepfe) {
                if (Laufend() && name != u"BitBtnReset" && name != u"BitBtnInfo") {
                    EXPECT_FALSE(Aktiv(name)) << name.toStdString() << " is enabled during a run";
                }
                // Reset is held back to one chance in five, as it would otherwise throw away most
                // generated fields before they are sorted. In the state Sortiert it is the only
                // way to a new generation and is offered without that limit.
                if (Aktiv(name) && (name != u"BitBtnReset" || zustand_ == Zustand::Sortiert || Chance(20)))
                    aktiv << name;
            }
            if (aktiv.isEmpty())
                break;
            const QString name = aktiv[static_cast<qsizetype>(Zufall(static_cast<std::size_t>(aktiv.size())))];
            const std::size_t vorher = Dialogantworten::Meldungen().size();
            Merken(u"click "_s + name);
            Blockierend([&] { Klicken(name); });
            if (name == u"BitBtnInfo") {
                EXPECT_EQ(Dialogantworten::Meldungen().size(), vorher + 1);
                EXPECT_EQ(Dialogantworten::Meldungen().back().titel, u"Informationen"_s);
            }
            break;
        }
        case 1:
            Merken(u"toggle steps"_s);
            c<QCheckBox>(u"ChkBoxZwischenschritte"_s)->click();
            break;
        case 2:
            Merken(u"toggle scaling"_s);
            if (Aktiv(u"ChkBoxSkalierung"_s))
                c<QCheckBox>(u"ChkBoxSkalierung"_s)->click();
            break;
        case 3: {
            const auto modus = Zufall(4);
            Merken(u"mode %1"_s.arg(modus));
            c<QRadioButton>(u"RadGrpTestfeld%1"_s.arg(modus))->click();
            break;
        }
        case 4:
            Einfuegen(u"LblEdtAnzahl"_s, Anzahltext());
            break;
        case 5:
            Einfuegen(Chance(50) ? u"LblEdtMinimum"_s : u"LblEdtMaximum"_s, Grenztext());
            break;
        case 6:
            Einfuegen(u"LblEdtVerzoegerung"_s, Verzoegerungstext());
            break;
        case 7: { // typed: the key filter lets only digits through
            static const QStringList edits = {u"LblEdtAnzahl"_s, u"LblEdtMinimum"_s, u"LblEdtMaximum"_s,
                                              u"LblEdtVerzoegerung"_s};
            auto* feld = c<QLineEdit>(edits[static_cast<qsizetype>(Zufall(4))]);
            if (!feld->isEnabled())
                break;
            feld->setFocus();
            const QString vorher = feld->text();
            feld->selectAll();
            QString getippt;
            // At most two digits, so that "Anzahl" stays small.
            for (std::size_t i = 0, n = 1 + Zufall(2); i < n; ++i)
                getippt += u"0123456789-+$x ,a"_s[static_cast<qsizetype>(Zufall(17))];
            Merken(u"type '"_s + getippt + u"' into "_s + feld->objectName());
            QTest::keyClicks(feld, getippt);
            // If the filter rejects every key, the selected old text stays, and it may hold signs
            // from an earlier paste. A character other than a digit is therefore a failure only if
            // it was not there before.
            for (const QChar zeichen : feld->text()) {
                if (!zeichen.isDigit()) {
                    EXPECT_TRUE(vorher.contains(zeichen)) << "typed into a number field: " << getippt.toStdString();
                }
            }
            break;
        }
        case 8: { // Enter where the focus is
            static const QStringList ziele = {
                u"LblEdtAnzahl"_s, u"LblEdtVerzoegerung"_s, u"ChkBoxZwischenschritte"_s, u"RadGrpTestfeld0"_s,
                u"BitBtnReset"_s,  u"BtnQuickSort"_s,       u"RchEdtZwischenschritte"_s, u"LstBoxOriginal"_s};
            auto* ziel = c<QWidget>(ziele[static_cast<qsizetype>(Zufall(static_cast<std::size_t>(ziele.size())))]);
            if (!ziel->isEnabled())
                break;
            // When idle, Enter on the reset button is thinned out to 30 percent, for the same
            // reason as the click; during a wait it is always carried out.
            if (qobject_cast<QPushButton*>(ziel) == c<QPushButton>(u"BitBtnReset"_s) && !imLauf && !Chance(30))
                break;
            ziel->setFocus();
            Merken(u"Enter on "_s + ziel->objectName());
            // Enter may trigger a button and so start a generation or run, which is why it counts
            // as blocking even when the focus is on a text field.
            Blockierend([&] { QTest::keyClick(ziel, Qt::Key_Return); });
            break;
        }
        case 9: { // own entries for the next generations
            for (std::size_t i = 0, n = Zufall(8); i < n; ++i) {
                const std::optional<QString> antwort = Antwort();
                Merken(u"queue answer "_s + antwort.value_or(u"(cancel)"_s));
                // Both queues receive the same answers in the same order. The prediction takes
                // from this one, the window's input boxes from the other.
                antworten_.push_back(antwort);
                Dialogantworten::Eingabe_Vormerken(antwort);
            }
            break;
        }
        default: { // an Alt accelerator; the click comes animated, a moment later
            static const std::vector<std::pair<Qt::Key, QString>> tasten = {
                {Qt::Key_Z, u"BitBtnZahlenErzeugen"_s}, {Qt::Key_M, u"BtnMinSort"_s},
                {Qt::Key_A, u"BtnMaxSort"_s},           {Qt::Key_R, u"BtnRippleSort"_s},
                {Qt::Key_I, u"BtnInsertionSort"_s},     {Qt::Key_B, u"BtnBubbleSort"_s},
                {Qt::Key_Q, u"BtnQuickSort"_s},
            };
            const auto& gewaehlt = Wahl(tasten);
            const Qt::Key taste = gewaehlt.first;
            const QString& name = gewaehlt.second;
            auto* knopf = c<QPushButton>(name);
            if (!knopf->isEnabled())
                break;
            // The shortcut reaches the button only in an active window. If the window cannot be
            // activated, the action is dropped without counting as a failure.
            form_.activateWindow();
            if (!QTest::qWaitForWindowActive(&form_))
                break;
            Merken(u"Alt accelerator for "_s + name);
            Blockierend([&] {
                QTest::keyClick(&form_, taste, Qt::AltModifier);
                // The click is delivered by the event loop that runs in this wait, so a run
                // started by it is over before the wait returns and the idle checks begin.
                EXPECT_TRUE(QTest::qWaitFor([knopf] { return !knopf->isDown(); }, 2000));
            });
            break;
        }
        }
        // The two queues must have the same length after every action. A difference means that a
        // generation asked for more or fewer entries than predicted.
        EXPECT_EQ(Dialogantworten::Offene_Eingaben(), antworten_.size());
    }

    // One action per tick while a generation or run waits; a run that goes on
    // too long is reset, so that every run ends in a moment.
    void Im_Lauf_Handeln()
    {
        // Without a blocking action or a handler on the stack nothing is waiting. imTakt_ keeps
        // ticks out that arrive while an action of an earlier tick is itself blocking, so that
        // actions do not pile up inside each other.
        if (blockierend_ == 0 || imTakt_ || stapel_.empty() || ::testing::Test::HasFailure())
            return;
        imTakt_ = true;
        ++imWarten_;
        // The outermost handler counts the ticks of the whole wait. The reference must not be used
        // after Aktion, which may add to stapel_ and so move its elements.
        Handler& aussen = stapel_.front();
        // From the 61st tick on the wait is ended by a reset. Once that has marked the handler,
        // further ticks take ordinary actions again until the handler has unwound.
        if (++aussen.aktionen > 60 && !aussen.ueberholt) {
            Merken(u"reset a long wait"_s);
            QTest::mouseClick(c<QPushButton>(u"BitBtnReset"_s), Qt::LeftButton);
        } else {
            Aktion(true);
        }
        imTakt_ = false;
    }

    TForm1& form_;
    std::mt19937_64 zufall_;
    QTimer takt_;
    int blockierend_ = 0;
    bool imTakt_ = false;
    std::uint64_t aktionen_ = 0;
    std::uint64_t laeufe_ = 0;
    std::uint64_t erzeugungen_ = 0;
    std::uint64_t laeufeAbgebrochen_ = 0;
    std::uint64_t laeufeZurueckgesetzt_ = 0;
    std::uint64_t imWarten_ = 0;

    // The innermost handler is at the back. One that is not ignored is added only to an empty
    // stack, so it can stand nowhere but at the front.
    std::vector<Handler> stapel_;
    // The model's copy of the answers queued for input boxes, with no value for a cancel.
    std::deque<std::optional<QString>> antworten_;
    std::deque<std::string> verlauf_;

    // The model of the window.
    Zustand zustand_ = Zustand::Leer;
    Werte feld_;
    Werte erzeugtesFeld_;
    // Totals since the last reset, aborted runs included, as the window shows them after a
    // finished run.
    std::int64_t zuweisungen_ = 0;
    std::int64_t vertauschungen_ = 0;
    qsizetype originalZeilen_ = 0;
    int schrittZeilen_ = 0;
    QString auswahl_;
    bool grafikAktiv_ = true;
    bool zeitMitSchritten_ = false;
};

using Affentest = FensterTest;

TEST_F(Affentest, HaeltDemFensterStandUndZeigtNurRichtigeErgebnisse)
{
    // A fixed default seed makes an ordinary run draw the same random numbers each time; what
    // happens during waits also depends on when the timer fires.
    const std::uint64_t saat = Umgebungszahl("ORDNARIUM_MONKEY_SEED", 20240611);
    const std::uint64_t aktionen = Umgebungszahl("ORDNARIUM_MONKEY_ACTIONS", 3000);
    std::cout << "monkey: seed " << saat << ", " << aktionen << " actions"
              << " (replay with ORDNARIUM_MONKEY_SEED=" << saat << ")" << std::endl;
    SCOPED_TRACE("ORDNARIUM_MONKEY_SEED=" + std::to_string(saat));

    Affe affe(*form, saat);
    QElapsedTimer uhr;
    uhr.start();
    affe.Handeln(aktionen);
    std::cout << "monkey: " << affe.Aktionen() << " actions, " << affe.Erzeugungen() << " generations, "
              << affe.Laeufe() << " sort runs (" << affe.Laeufe_Abgebrochen() << " ended by a conversion error, "
              << affe.Laeufe_Zurueckgesetzt() << " by a reset), " << affe.Im_Warten() << " actions during waits, in "
              << uhr.elapsed() << " ms" << std::endl;
    // Actions during waits can carry the total past the limit, so only a lower bound holds. A
    // total below it means that a failure stopped the monkey early.
    EXPECT_GE(affe.Aktionen(), aktionen);
    EXPECT_TRUE(form->isVisible());
}

} // namespace
