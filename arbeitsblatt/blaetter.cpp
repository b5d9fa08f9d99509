/*
 * Builds a set of worksheets and their solutions from one group of settings. Erstellen checks the
 * settings, then picks an algorithm for each sheet, fills a field from the start value, runs the
 * algorithm on it and turns the recorded run into the texts of the sheet and its solution. An
 * Ablauf holds such a run: the field at every reported step, and the counts. It comes either from
 * the built-in sorting code or from a text in the notation; the Ablaufen function of a Verfahren
 * hides which, so the rest treats both alike.
 */
#include "arbeitsblatt/blaetter.h"

#include "ablauf/ablauf.h"
#include "ablauf/beispiele.h"
#include "ablauf/texte.h"
#include "sorting/sortierung.h"
#include "testfield/fuellen.h"

#include <algorithm>
#include <random>

namespace arbeitsblatt {

namespace {

using messreihe::Feldart;

// The field at every step report of the counted run, and its counts: the
// same instance whose counts the main window shows.
Ablauf Gezaehlt(sortierung::Algorithmus algorithmus, std::span<const std::int32_t> feld)
{
    // The given field goes in as entry 0, before any report. Schritte thus has one entry more than
    // there are steps, which Erstellen subtracts again, and a field that causes no report still
    // has its first row.
    Ablauf ablauf;
    std::vector<std::int32_t> f(feld.begin(), feld.end());
    ablauf.Schritte.push_back(f);
    struct Sammler final : sortierung::Schrittmelder {
        Sammler(const std::vector<std::int32_t>& f, Ablauf& a)
            : feld(f)
            , ablauf(a)
        {
        }
        void Schritt() override { ablauf.Schritte.push_back(feld); }
        const std::vector<std::int32_t>& feld;
        Ablauf& ablauf;
    };
    // The collector refers to f, the same vector the sort is given, so each report copies the
    // field as it stands at that moment. Both f and ablauf must outlive the run.
    Sammler sammler(f, ablauf);
    const sortierung::Sortierlauf lauf{f,       ablauf.Zuweisungen, ablauf.Vertauschungen, &sammler,
                                       nullptr, &ablauf.Vergleiche};
    sortierung::Zu(algorithmus).Sortieren(lauf);
    return ablauf;
}

// The field at every step report of the text's run, which stops where a
// value no cell holds would go on the sheet.
class Schrittsammler final : public ablauf::Beobachter {
public:
    explicit Schrittsammler(Ablauf& ablauf)
        : ablauf_(ablauf)
    {
    }

    void Schritt(std::span<const ablauf::Wert> feld, const ablauf::Zaehlung&) override
    {
        // A value outside the cells' range is noted, the first one only, and clamped so that the
        // cast to 32 bits holds. The clamped row is not meant for a sheet: Ereignis throws for the
        // same step, once the line for the message is known.
        std::vector<std::int32_t> zeile;
        zeile.reserve(feld.size());
        for (const ablauf::Wert w : feld) {
            if ((w < Kleinster_Wert || w > Groesster_Wert) && !zu_gross_)
                zu_gross_ = w;
            zeile.push_back(static_cast<std::int32_t>(std::clamp<ablauf::Wert>(w, Kleinster_Wert, Groesster_Wert)));
        }
        ablauf_.Schritte.push_back(std::move(zeile));
    }

    // The step's event follows its report and knows its line.
    void Ereignis(const ablauf::Vorgang& v, const ablauf::Zaehlung&) override
    {
        if (v.Art == ablauf::Ereignisart::Schritt && zu_gross_)
            throw ablauf::Laufzeitfehler(
                v.Zeile,
                "Der Wert " + ablauf::Zahl(*zu_gross_) + " passt in keine Zelle des Blatts; dort stehen Werte von "
                    + ablauf::Zahl(Kleinster_Wert) + " bis " + ablauf::Zahl(Groesster_Wert) + ".");
    }

private:
    Ablauf& ablauf_;
    std::optional<ablauf::Wert> zu_gross_;
};

// A sheet's field holds at most twelve values: a text that runs longer than
// this is caught long before the notation's own limit.
constexpr std::int64_t Hoechste_Anweisungen = 10'000'000;

Ablauf Notiert(const ablauf::Programm& programm, std::span<const std::int32_t> feld)
{
    // Matches Gezaehlt in that the given field is entry 0, so rows are numbered alike for both
    // kinds of run. The counts are read after Ganz, when the run is over.
    Ablauf ablauf;
    ablauf.Schritte.emplace_back(feld.begin(), feld.end());
    Schrittsammler sammler(ablauf);
    ablauf::Grenzen grenzen;
    grenzen.Anweisungen = Hoechste_Anweisungen;
    ablauf::Lauf lauf(programm, {feld.begin(), feld.end()}, &sammler, true, grenzen);
    lauf.Ganz();
    ablauf.Zuweisungen = lauf.Zaehlerstand().Zuweisungen;
    ablauf.Vertauschungen = lauf.Zaehlerstand().Vertauschungen;
    ablauf.Vergleiche = lauf.Zaehlerstand().Vergleiche;
    return ablauf;
}

// The text's lines after its idea sentence, without the blank lines at its
// ends.
std::vector<std::string> Zeilen_Ohne_Idee(const ablauf::Programm& programm)
{
    const auto zeilen = programm.Zeilen();
    std::size_t von = 0;
    // Comment lines are dropped only at the top, blank ones at both ends. The lines "# Idee", "",
    // "x", "# Ende", "" leave "x" and "# Ende".
    const auto leer_oder_kommentar = [](std::string_view z, bool kommentar) {
        const std::size_t start = z.find_first_not_of(" \t");
        if (start == std::string_view::npos)
            return true;
        return kommentar && (z.substr(start).starts_with('#') || z.substr(start).starts_with("//"));
    };
    while (von < zeilen.size() && leer_oder_kommentar(zeilen[von], true))
        ++von;
    std::size_t bis = zeilen.size();
    // The bound at von keeps the range valid for a text of nothing but comments and blanks, which
    // gives an empty list; the sheet's task then mentions no box.
    while (bis > von && leer_oder_kommentar(zeilen[bis - 1], false))
        --bis;
    return {zeilen.begin() + static_cast<std::ptrdiff_t>(von), zeilen.begin() + static_cast<std::ptrdiff_t>(bis)};
}

std::vector<Verfahren> Tafel()
{
    std::vector<Verfahren> liste;
    for (const sortierung::Verfahren& v : sortierung::Algorithmen) {
        // The lines the lesson window shows and runs.
        const ablauf::Programm programm = ablauf::Uebersetzen(ablauf::Text_Zu(v.Kennung));
        const auto zeilen = programm.Zeilen();
        // The text supplies only the printed lines, kept whole here, while the run is that of the
        // built-in code. The lines are copied because programm ends with each pass of the loop,
        // and kennung is captured by value because the function outlives it.
        liste.push_back({std::string(v.Name), std::vector<std::string>(zeilen.begin(), zeilen.end()),
                         [kennung = v.Kennung](std::span<const std::int32_t> feld) { return Gezaehlt(kennung, feld); },
                         true});
    }
    // Outside the mix, so that a start value gives the sheets it gave before
    // the examples came.
    for (const ablauf::Beispiel& b : ablauf::Beispiele()) {
        liste.push_back(Aus_Text(std::string(b.Name), b.Text));
        liste.back().Im_Gemisch = false;
    }
    return liste;
}

std::string Zahl(std::int64_t wert)
{
    return std::to_string(wert);
}

std::string In_Anfuehrung(std::string_view text)
{
    return "„" + std::string(text) + "“";
}

std::string Name_Der(Aufgabe a)
{
    // The enum value serves as index, so Aufgaben must list the tasks in the order of the enum.
    return std::string(Aufgaben[static_cast<std::size_t>(a)].Name);
}

// The algorithms "Welches Verfahren war es?" chooses among, as a list in a
// sentence.
std::string Auswahl()
{
    std::string text;
    for (const Verfahren& v : Verfahrensliste()) {
        // The same test as in Verfahren_Von, so the list on the sheet names what the mix draws
        // from. An example text chosen by name is not in it.
        if (!v.Im_Gemisch)
            continue;
        if (!text.empty())
            text += ", ";
        text += v.Name;
    }
    return text;
}

Blatt Blatt_Fuer(const Einstellungen& e, int nummer, const Verfahren& verfahren, std::span<const std::int32_t> feld,
                 const Ablauf& ablauf)
{
    // With Erkennen the sheet must not give the answer away: the head, the title, the box of lines
    // and the wording of the tasks all leave the algorithm's name out.
    const bool tabelle = e.Stellt(Aufgabe::Tabelle);
    const bool zaehlen = e.Stellt(Aufgabe::Zaehlen);
    const bool erkennen = e.Stellt(Aufgabe::Erkennen);
    Blatt blatt;
    blatt.Kopf = "Blatt " + Zahl(nummer) + " von " + Zahl(e.Blaetter) + " · Startwert " + Zahl(e.Startwert);
    if (!erkennen)
        blatt.Kopf += " · " + verfahren.Name;
    // Fehler has demanded at least one task and refused Tabelle together with Erkennen, so the
    // last branch means that counting is the only task.
    if (erkennen)
        blatt.Titel = "Welches Verfahren war es?";
    else if (tabelle)
        blatt.Titel = "Schreibtischtest mit " + verfahren.Name;
    else
        blatt.Titel = "Zählen mit " + verfahren.Name;
    if (!erkennen)
        blatt.Ablauf = verfahren.Zeilen;

    const std::string mit = erkennen ? "mit dem gesuchten Verfahren" : "mit " + verfahren.Name;
    const std::string nachAblauf = blatt.Ablauf.empty() ? "" : " nach dem Ablauf im Kasten";
    if (tabelle)
        blatt.Aufgaben.push_back("Sortiere das Feld " + mit + nachAblauf
                                 + ". Trage bei jedem „melde Schritt“ das ganze Feld in die nächste Zeile ein; Zeile 1 "
                                   "ist das Feld, wie es gegeben ist.");
    if (erkennen)
        blatt.Aufgaben.push_back("Die Tabelle zeigt das Feld nach jedem Schritt eines dieser Verfahren: " + Auswahl()
                                 + ". Welches war es? Begründe deine Antwort.");
    if (zaehlen)
        blatt.Aufgaben.push_back(
            (tabelle ? std::string("Zähle dabei") : "Zähle beim Sortieren " + mit + nachAblauf)
            + " die Vertauschungen und die Vergleiche. Jeder Tausch ist eine Vertauschung, auch der eines Elements "
              "mit sich selbst, ebenso jedes Verschieben; jeder Vergleich eines Elements mit einem anderen, mit x oder "
              "mit dem Pivot ist ein Vergleich, einer von Indizes nicht.");
    // A single task stays without a number; two become "1. " and "2. ".
    if (blatt.Aufgaben.size() > 1)
        for (std::size_t i = 0; i < blatt.Aufgaben.size(); ++i)
            blatt.Aufgaben[i] = Zahl(static_cast<std::int64_t>(i + 1)) + ". " + blatt.Aufgaben[i];

    blatt.Feld = "Feld: " + Zahlen(feld);
    if (tabelle || erkennen) {
        Tabelle t;
        t.Kopf.push_back("Schritt");
        for (std::size_t i = 0; i < feld.size(); ++i)
            t.Kopf.push_back(Zahl(static_cast<std::int64_t>(i)));
        // The table has a row for every entry, so its length shows how many steps there are. Four
        // steps on six values give five rows of seven cells, the row number first. For Tabelle
        // only row 1 is filled and the other cells are empty texts; for Erkennen all are filled.
        for (std::size_t k = 0; k < ablauf.Schritte.size(); ++k) {
            std::vector<std::string> zeile{Zahl(static_cast<std::int64_t>(k + 1))};
            for (const std::int32_t wert : ablauf.Schritte[k])
                zeile.push_back(erkennen || k == 0 ? Zahl(wert) : std::string());
            t.Zeilen.push_back(std::move(zeile));
        }
        blatt.Tabelle = std::move(t);
    }
    if (erkennen) {
        blatt.Antworten.push_back("Verfahren:");
        blatt.Antworten.push_back("Begründung:");
        blatt.Antworten.push_back("");
    }
    if (zaehlen) {
        blatt.Antworten.push_back("Vertauschungen:");
        blatt.Antworten.push_back("Vergleiche:");
    }
    return blatt;
}

Loesung Loesung_Fuer(int nummer, const Verfahren& verfahren, const Ablauf& ablauf)
{
    Loesung l;
    l.Kopf = "Lösung Blatt " + Zahl(nummer);
    // Numbered from 1 like the rows of the table, so "Schritt 1" is the given field and each line
    // can be held against the same row of the sheet.
    for (std::size_t k = 0; k < ablauf.Schritte.size(); ++k)
        l.Schritte.push_back("Schritt " + Zahl(static_cast<std::int64_t>(k + 1)) + ": " + Zahlen(ablauf.Schritte[k]));
    l.Zaehlung = "Vertauschungen: " + Zahl(ablauf.Vertauschungen) + " · Vergleiche: " + Zahl(ablauf.Vergleiche)
        + " · Zuweisungen: " + Zahl(ablauf.Zuweisungen);
    l.Verfahren = "Verfahren: " + verfahren.Name;
    return l;
}

} // namespace

const std::vector<Verfahren>& Verfahrensliste()
{
    // Built at the first call and kept until the program ends, so pointers and references to its
    // entries stay valid. Tafel and what it calls must not use this function, since the list would
    // then be needed while it is still being built.
    static const std::vector<Verfahren> liste = Tafel();
    return liste;
}

Verfahren Aus_Text(std::string name, std::string_view text)
{
    // Translated once and run for every sheet; the function holds its own copy of the program. The
    // final true puts the text into the mix, which Tafel takes back for the examples.
    const ablauf::Programm programm = ablauf::Uebersetzen(text);
    return {std::move(name), Zeilen_Ohne_Idee(programm),
            [programm](std::span<const std::int32_t> feld) { return Notiert(programm, feld); }, true};
}

const Verfahren* Verfahren_Zu(std::string_view name)
{
    // The first match wins. The pointer belongs to the list; nullptr means no match, which Fehler
    // refuses and Verfahren_Von takes for the mix.
    for (const Verfahren& v : Verfahrensliste())
        if (messreihe::Namensgleich(name, v.Name))
            return &v;
    return nullptr;
}

Bereichsnutzung Bereich_Fuer(Feldart art)
{
    // A kind not named here counts as reading no part of the range: Fehler then does not check its
    // limits and the dialog disables both boxes.
    switch (art) {
    case Feldart::Zufaellig:
        return Bereichsnutzung::Ganz;
    case Feldart::AlleGleich:
        return Bereichsnutzung::Minimum;
    default:
        return Bereichsnutzung::Keine;
    }
}

std::optional<std::string> Fehler(const Einstellungen& e)
{
    // A text of the user's own takes the place of the name, which is then not looked up. The
    // checks run in order and the first broken rule gives the message; the functions below rely on
    // them, for instance on a positive number of values.
    if (!e.Eigenes && !messreihe::Namensgleich(e.Verfahren, Gemischt) && !Verfahren_Zu(e.Verfahren))
        return "Unbekanntes Verfahren " + In_Anfuehrung(e.Verfahren) + ".";
    if (e.Werte < Wenigste_Werte || e.Werte > Meiste_Werte)
        return "Ein Blatt hat " + Zahl(Wenigste_Werte) + " bis " + Zahl(Meiste_Werte) + " Werte.";
    if (e.Blaetter < 1 || e.Blaetter > Meiste_Blaetter)
        return "Es gibt 1 bis " + Zahl(Meiste_Blaetter) + " Blätter.";
    // Only the part of the range that the kind of field reads is checked:
    // the dialog leaves the other part as it was, and disabled.
    const Bereichsnutzung bereich = Bereich_Fuer(e.Art);
    const auto drin = [](std::int32_t w) { return w >= Kleinster_Wert && w <= Groesster_Wert; };
    if ((bereich != Bereichsnutzung::Keine && !drin(e.Minimum))
        || (bereich == Bereichsnutzung::Ganz && !drin(e.Maximum)))
        return "Die Werte liegen zwischen " + Zahl(Kleinster_Wert) + " und " + Zahl(Groesster_Wert) + ".";
    if (bereich == Bereichsnutzung::Ganz && e.Minimum > e.Maximum)
        return "Im Bereich ist das Minimum größer als das Maximum.";
    if (std::none_of(e.Gestellt.begin(), e.Gestellt.end(), [](bool b) { return b; }))
        return "Es ist keine Aufgabe gewählt.";
    if (e.Stellt(Aufgabe::Tabelle) && e.Stellt(Aufgabe::Erkennen))
        return In_Anfuehrung(Name_Der(Aufgabe::Tabelle)) + " und " + In_Anfuehrung(Name_Der(Aufgabe::Erkennen))
            + " gehen nicht auf ein Blatt: der eine lässt die Tabelle leer, der andere zeigt sie ausgefüllt.";
    return std::nullopt;
}

std::vector<std::int32_t> Feld(const Einstellungen& e, int blatt)
{
    // The seed also takes the number of values, so seven values are not simply the first six and
    // one more. The start value goes in as two halves because seed_seq keeps 32 bits of each
    // number: 4294967296 enters as 0 and 1. Sheets count from 0 here.
    std::vector<std::int32_t> feld(static_cast<std::size_t>(e.Werte));
    // The sheet goes into the seed, so sheet 3 is the same field whether 3
    // or 30 are made.
    std::seed_seq saat{static_cast<std::uint32_t>(e.Startwert), static_cast<std::uint32_t>(e.Startwert >> 32),
                       static_cast<std::uint32_t>(e.Werte), static_cast<std::uint32_t>(blatt)};
    testfeld::Saatquelle quelle(saat);
    messreihe::Art_Fuellen(feld, e.Art, e.Minimum, e.Maximum, quelle);
    return feld;
}

const Verfahren& Verfahren_Von(const Einstellungen& e, int blatt)
{
    // The result refers into e or into the lasting list, so e must live as long as it is used.
    if (e.Eigenes)
        return *e.Eigenes;
    if (const Verfahren* v = Verfahren_Zu(e.Verfahren))
        return *v;
    // Reached only for the mix, once Fehler has refused unknown names.
    std::vector<const Verfahren*> gemisch;
    for (const Verfahren& v : Verfahrensliste())
        if (v.Im_Gemisch)
            gemisch.push_back(&v);
    // The sheets go through the mix in turn and start over at its end: with five algorithms in it,
    // sheet 7, counted from 0, gets entry 2.
    return *gemisch[static_cast<std::size_t>(blatt) % gemisch.size()];
}

std::variant<Satz, std::string> Erstellen(const Einstellungen& e)
{
    if (const auto fehler = Fehler(e))
        return *fehler;
    Satz satz;
    satz.Loesungskopf = "Lösungen · Startwert " + Zahl(e.Startwert);
    // The first algorithm, in the order of the sheets, that reports too many
    // steps on some sheet, with the most it reports on any.
    const Verfahren* zuViele = nullptr;
    std::size_t meiste = 0;
    // The loop goes on after a run that is too long, so that the message can name the highest
    // number. Were the limit 20 and the sheets of one algorithm at 18, 23 and 21 steps, the second
    // would set zuViele and meiste would end at 23.
    for (int b = 0; b < e.Blaetter; ++b) {
        const Verfahren& verfahren = Verfahren_Von(e, b);
        const std::vector<std::int32_t> feld = Feld(e, b);
        const Ablauf ablauf = verfahren.Ablaufen(feld);
        const std::size_t schritte = ablauf.Schritte.size() - 1;
        if (schritte > Meiste_Schritte && !zuViele)
            zuViele = &verfahren;
        // Comparing addresses works because Verfahren_Von returns the same object for the same
        // algorithm, not a copy.
        if (zuViele == &verfahren)
            meiste = std::max(meiste, schritte);
        satz.Blaetter.push_back(Blatt_Fuer(e, b + 1, verfahren, feld, ablauf));
        satz.Loesungen.push_back(Loesung_Fuer(b + 1, verfahren, ablauf));
    }
    if (zuViele)
        return zuViele->Name + " meldet bei " + Zahl(e.Werte) + " Werten bis zu "
            + Zahl(static_cast<std::int64_t>(meiste)) + " Schritte; höchstens " + Zahl(Meiste_Schritte)
            + " passen auf ein Blatt.";
    return satz;
}

std::string Meldung_Dieselbe_Datei()
{
    return "Blätter und Lösungen können nicht in dieselbe Datei gehen.";
}

std::string Zahlen(std::span<const std::int32_t> werte)
{
    std::string text;
    for (const std::int32_t w : werte) {
        if (!text.empty())
            text += ' ';
        text += Zahl(w);
    }
    return text;
}

std::optional<std::string> Hinweis_Ohne_Zufall(const Einstellungen& e)
{
    // Only a hint and no refusal: Erstellen still makes the set, and under the mix the sheets
    // differ in their algorithm even with the same field.
    if (messreihe::Zufaellig(e.Art))
        return std::nullopt;
    return In_Anfuehrung(messreihe::Name(e.Art)) + " hat keinen Zufall: jedes Blatt bekommt dasselbe Feld.";
}

} // namespace arbeitsblatt
