// A lesson as a blind student takes it, by keyboard only, under the screen
// reader Orca itself: what Orca says is read from its debug log by
// orca_lauf.py. The texts expected are made by the same functions the
// windows use, on the same field.
#include "ablauf/aufzeichnung.h"
#include "ablauf/texte.h"
#include "sorting/sortierung.h"
#include "sorting/vorhersage.h"
#include "sorting/wettlauf.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Runs a lesson through a child process and checks what came out of it. The test first works out
// the texts to expect in its own process, from recordings and a race over this field, then hands
// the runner a list of key steps cut into sections by marks. The runner's output is sorted back
// into those sections, and each is searched for its texts in order. The same values are typed into
// the dialogs, and their count also stands as a literal in the steps and in the expected "von 3"
// texts, so these change together.
const std::vector<std::int32_t> Feld = {3, 1, 2};

std::unique_ptr<ablauf::Aufzeichnung> Aufnahme(sortierung::Algorithmus algorithmus)
{
    auto a = std::make_unique<ablauf::Aufzeichnung>(ablauf::Uebersetzen(ablauf::Text_Zu(algorithmus)),
                                                    std::vector<ablauf::Wert>(Feld.begin(), Feld.end()));
    a->Ganz();
    return a;
}

std::string Verfahrensname(sortierung::Algorithmus algorithmus)
{
    return std::string(sortierung::Name(algorithmus));
}

// What Orca said, by the marks of the scenario.
struct Gehoert {
    // Filled in order of arrival; the key is the last mark read before the text.
    std::map<std::string, std::vector<std::string>> abschnitte;
    std::string ausgabe;

    // An unknown mark gives an empty string, so a section in which nothing was heard fails in
    // In_Reihenfolge with a readable message.
    std::string Abschnitt(const std::string& marke) const
    {
        const auto it = abschnitte.find(marke);
        std::string text;
        if (it != abschnitte.end())
            for (const std::string& s : it->second)
                text += s + '\n';
        return text;
    }
};

// The texts appear in this order in the section.
void In_Reihenfolge(const std::string& abschnitt, const std::vector<std::string>& texte)
{
    // The search resumes behind the last hit: other speech may lie between two texts, and a text
    // listed twice must be heard twice. A miss leaves the position alone, so the remaining texts
    // are still checked.
    std::size_t ab = 0;
    for (const std::string& t : texte) {
        const std::size_t da = abschnitt.find(t, ab);
        EXPECT_NE(da, std::string::npos) << "nicht gehört (oder nicht an dieser Stelle): " << t << "\nin:\n"
                                         << abschnitt;
        if (da != std::string::npos)
            ab = da + t.size();
    }
}

TEST(OrcaSzenario, EineLektionIstHoerbar)
{
    using sortierung::Algorithmus;
    const auto min = Aufnahme(Algorithmus::MinSort);
    const auto max = Aufnahme(Algorithmus::MaxSort);

    // The predict mode on MaxSort: the first two questions, one answered
    // right, one wrong.
    const std::vector<sortierung::Frage> fragen = sortierung::Fragen(*max);
    // Fatal, because fragen[0] and fragen[1] are indexed below.
    ASSERT_GE(fragen.size(), 2u);
    const auto antwort = [](const sortierung::Frage& f, bool richtig) {
        // With f.Ja false, the right answer compares false with true and gives "Nein", the wrong
        // one gives "Ja".
        if (f.Art == sortierung::Fragenart::Ja_Nein)
            return std::string(f.Ja == richtig ? "Ja" : "Nein");
        // The remainder keeps the wrong index inside the field and still different from f.A: with
        // three values, 2 becomes 0.
        if (f.Art == sortierung::Fragenart::Einfuegestelle)
            return std::to_string(richtig ? f.A : (f.A + 1) % Feld.size());
        if (richtig)
            return std::to_string(f.A) + ' ' + std::to_string(f.B);
        // A pair that is not the one exchanged.
        for (std::size_t x = 0; x < Feld.size(); ++x)
            if (x != f.A && x != f.B)
                return std::to_string(x) + ' ' + std::to_string(x);
        // Not reached with three values, since A and B rule out at most two indices: for 0 and 2
        // the loop returns "1 1".
        return std::string("0 0");
    };
    const auto lesen = [](const std::string& text) { return *sortierung::Antwort_Lesen(text); };
    sortierung::Vorhersagedurchgang durchgang(fragen);
    std::vector<std::string> frage, urteil, punkte;
    for (std::size_t i = 0; i < 2; ++i) {
        const ablauf::Stand s = max->Stand_Nach(fragen[i].Bei);
        frage.push_back(sortierung::Fragetext(*max, fragen[i], s));
        const auto b = sortierung::Bewerten(*max, fragen[i], s, lesen(antwort(fragen[i], i == 0)),
                                            Verfahrensname(Algorithmus::MaxSort));
        ASSERT_TRUE(b);
        // Makes sure that the answer built as right or wrong is also judged so, before its texts
        // serve as expectation.
        ASSERT_EQ(b->Richtig, i == 0);
        urteil.push_back(b->Text);
        // Entered before the score is read, so that each score text already counts this answer.
        durchgang.Beantwortet(i, b->Richtig);
        punkte.push_back(durchgang.Punktestand());
    }

    // The race's four lanes as the window ticks them.
    std::vector<sortierung::Wettlauf::Teilnehmer> teilnehmer;
    for (const Algorithmus a :
         {Algorithmus::MinSort, Algorithmus::BubbleSort, Algorithmus::InsertionSort, Algorithmus::QuickSort})
        teilnehmer.push_back({Verfahrensname(a), ablauf::Uebersetzen(ablauf::Text_Zu(a))});
    sortierung::Wettlauf lauf(std::move(teilnehmer), Feld);
    // The condition does the work: Aufnehmen is called until it returns true, and only then is the
    // race brought to its end.
    while (!lauf.Aufnehmen(1'000'000)) {
    }
    lauf.Ende();

    // A mark goes before the keys whose speech belongs to it.
    QStringList schritte = {// "Eigene Eingabe", three values typed into the dialogs.
                            u"marke:erzeugen"_s, u"Down"_s, u"Tab"_s, u"ctrl+a"_s, u"text:3"_s, u"alt+z"_s};
    for (const std::int32_t w : Feld)
        schritte << u"text:"_s + QString::number(w) << u"Return"_s;
    schritte << u"marke:vorfuehrung"_s << u"F5"_s;
    // Three steps to the right, matching events 1 to 3 expected below.
    schritte << u"marke:ereignisse"_s << u"Right"_s << u"Right"_s << u"Right"_s;
    schritte << u"marke:verfahren"_s << u"alt+v"_s << u"Down"_s;
    schritte << u"marke:richtig"_s << u"alt+h"_s << u"End"_s << u"alt+a"_s
             << u"text:"_s + QString::fromStdString(antwort(fragen[0], true)) << u"Return"_s;
    schritte << u"marke:falsch"_s << u"End"_s << u"alt+a"_s
             << u"text:"_s + QString::fromStdString(antwort(fragen[1], false)) << u"Return"_s;
    // The last step names the opening words of the closing line expected from the race; both must
    // stay alike.
    schritte << u"marke:wettlauf"_s << u"alt+w"_s << u"space"_s << u"bis:60:Wettlauf beendet"_s;

    QProcess orca;
    // Standard output is parsed line by line, so error messages must not mix into it.
    orca.setProcessChannelMode(QProcess::SeparateChannels);
    // The two macros must expand to plain string literals: the neighbouring u"" and ""_s join with
    // them into one QString literal.
    orca.start(u"python3"_s,
               QStringList{u"" ORCA_LAUF ""_s, u"--warten"_s, u"1.0"_s, u"--gesamt"_s, u"240"_s,
                           u"" ORDNARIUM_PROGRAMM ""_s, u"--"_s}
                   + schritte);
    ASSERT_TRUE(orca.waitForStarted(10'000));
    // Waits 20 seconds longer than the 240 passed as --gesamt.
    if (!orca.waitForFinished(260'000)) {
        // Asked to end, the runner ends what it started.
        orca.terminate();
        orca.waitForFinished(20'000);
        FAIL() << "orca_lauf.py kam nicht zum Ende";
    }
    const QString fehler = QString::fromUtf8(orca.readAllStandardError());
    // Exit code 77 means skipped, with the reason on standard error; it has to be tested before
    // the check for 0, which would turn it into a failure.
    if (orca.exitCode() == 77)
        GTEST_SKIP() << fehler.trimmed().toStdString();
    ASSERT_EQ(orca.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(orca.exitCode(), 0) << fehler.toStdString();

    Gehoert gehoert;
    std::string marke = "(start)";
    // Two fields starting with MARKE open a section; three fields with a non-empty last one add
    // that text to it. Other lines, such as the empty piece after the final newline, are kept only
    // in ausgabe.
    for (const QString& zeile : QString::fromUtf8(orca.readAllStandardOutput()).split(u'\n')) {
        const QStringList teile = zeile.split(u'\t');
        gehoert.ausgabe += zeile.toStdString() + '\n';
        if (teile.size() == 2 && teile[0] == u"MARKE"_s)
            marke = teile[1].toStdString();
        else if (teile.size() == 3 && !teile[2].isEmpty())
            gehoert.abschnitte[marke].push_back(teile[2].toStdString());
    }
    SCOPED_TRACE("Orca sagte:\n" + gehoert.ausgabe);

    In_Reihenfolge(gehoert.Abschnitt("erzeugen"), {"Wert Nr. 1 von 3", "Wert Nr. 3 von 3"});
    In_Reihenfolge(
        gehoert.Abschnitt("vorfuehrung"),
        {"Vorführung – " + Verfahrensname(Algorithmus::MinSort), "Ereignis 0 von " + std::to_string(min->Anzahl())});
    std::vector<std::string> ereignisse;
    for (std::int64_t k = 1; k <= 3; ++k)
        ereignisse.push_back(min->Text(min->Stand_Nach(k)));
    In_Reihenfolge(gehoert.Abschnitt("ereignisse"), ereignisse);
    In_Reihenfolge(gehoert.Abschnitt("verfahren"),
                   {Verfahrensname(Algorithmus::MinSort), Verfahrensname(Algorithmus::MaxSort)});
    In_Reihenfolge(gehoert.Abschnitt("richtig"), {frage[0], urteil[0], punkte[0]});
    In_Reihenfolge(gehoert.Abschnitt("falsch"), {frage[1], urteil[1], punkte[1]});
    // After an answer the focus goes back to the chart, past the buttons
    // that would move the position.
    for (const char* m : {"richtig", "falsch"})
        EXPECT_EQ(gehoert.Abschnitt(m).find("Anfang"), std::string::npos) << m;

    std::vector<std::string> wettlauf = {"Wettlauf läuft"};
    // Nach_Platz yields indices into Bahnen, so the finish texts are expected by place and not in
    // the order in which the lanes were added.
    std::vector<std::size_t> reihe = lauf.Nach_Platz();
    for (const std::size_t i : reihe)
        wettlauf.push_back(sortierung::Zieltext(lauf.Bahnen()[i]));
    wettlauf.push_back("Wettlauf beendet: " + lauf.Platzierung());
    In_Reihenfolge(gehoert.Abschnitt("wettlauf"), wettlauf);
}

} // namespace
