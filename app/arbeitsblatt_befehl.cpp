/*
 * Turns the options of the worksheet mode into an order and carries that order out.
 * Arbeitsblatt_Lesen fills the order option by option, then checks what only shows once all of
 * them are read. Arbeitsblatt_Ausfuehren goes from checks to lasting effects: it reads a text file
 * if one is named, makes the sheets in memory, opens the output files, starts Qt, and only then
 * lays out and commits the PDFs. That order has to stay, since statuses 2 and 3 promise that
 * nothing was written. Help and refusals take their word lists from the same tables.
 */
#include "app/arbeitsblatt_befehl.h"

#include "app/ablauf_befehl.h"
#include "app/ausgabe.h"
#include "app/optionen.h"

#include "ablauf/verfahrensliste.h"
#include "arbeitsblatt/blattdruck.h"
#include "platform/ausgabedatei.h"
#include "platform/text.h"

#include <QGuiApplication>
#include <QStringList>

#include <cstdio>
#include <random>

using namespace Qt::StringLiterals;
using plattform::Text;

namespace {

std::string Utf8(const QString& text)
{
    return text.toStdString();
}

using optionen::Ganzzahl;

// "1-99", "-5-20": the lower bound may carry a sign, the upper one too
// after the dash.
std::optional<std::pair<std::int32_t, std::int32_t>> Bereich_Lesen(std::string_view text)
{
    // The search starts at the second character so that a leading sign is not taken for the
    // separator: "-5-20" splits at index 2 into "-5" and "20", "-9--5" into "-9" and "-5". For an
    // empty text the start lies past the end, which yields npos and so no range.
    const std::size_t strich = text.find('-', 1);
    if (strich == std::string_view::npos)
        return std::nullopt;
    // Only the form is checked here. "20-5" comes back as the pair 20 and 5, and the caller
    // refuses it along with bounds outside the permitted values.
    const auto von = Ganzzahl<std::int32_t>(text.substr(0, strich));
    const auto bis = Ganzzahl<std::int32_t>(text.substr(strich + 1));
    if (!von || !bis)
        return std::nullopt;
    return std::pair{*von, *bis};
}

// Read from the table at each call, so a new entry turns up in the help and in the refusal for
// --verfahren without a change here. The word for the mixed choice is not added here; both callers
// append it themselves.
QStringList Verfahrensnamen()
{
    QStringList namen;
    for (const arbeitsblatt::Verfahren& v : arbeitsblatt::Verfahrensliste())
        namen << Text(v.Name);
    return namen;
}

QStringList Feldartnamen()
{
    QStringList namen;
    for (const messreihe::Feldart art : messreihe::AlleFeldarten)
        namen << Text(messreihe::Kennung(art));
    return namen;
}

// In table order, which is also the order of the flags in Gestellt.
QStringList Aufgabennamen()
{
    QStringList namen;
    for (const arbeitsblatt::Aufgabeneintrag& a : arbeitsblatt::Aufgaben)
        namen << Text(a.Kennung);
    return namen;
}

// Drawn from 1 to 99999 although the option takes the full 64 bits: a user who wants the same
// fields again has to copy at most five digits from the sheet.
std::uint64_t Neuer_Startwert()
{
    std::random_device zufall;
    return std::uniform_int_distribution<std::uint64_t>(1, 99'999)(zufall);
}

} // namespace

QString Arbeitsblatt_Hilfe()
{
    const QString vorher = u"\n"
                           u"Mit --arbeitsblatt schreibt ordnarium Arbeitsblätter zum Schreibtischtest als\n"
                           u"PDF (A4), ohne Fenster: jedes Blatt mit eigenem Feld, danach die Lösungen auf\n"
                           u"eigenen Seiten oder in einer zweiten Datei. Derselbe Startwert und dieselben\n"
                           u"Optionen ergeben dieselben Felder.\n"
                           u"\n"
                           u"Optionen von --arbeitsblatt:\n"_s;
    // The limits in these texts are written out, as they are in the refusals of
    // Arbeitsblatt_Lesen, while the checks use the constants of arbeitsblatt. Whoever changes a
    // constant must change both texts too.
    const QString zahlen = u"  --anzahl N             Werte je Feld, 3 bis 12 (Vorgabe: 6)\n"
                           u"  --blaetter N           Blätter, 1 bis 40 (Vorgabe: 1)\n"
                           u"  --startwert N          Startwert der Zufallsfelder, 0 bis 18446744073709551615\n"
                           u"                         (Vorgabe: ein neuer; jedes Blatt nennt ihn)\n"_s;
    const QString bereich = u"  --bereich MIN-MAX      Werte der Zufallsfelder, -99 bis 999 (Vorgabe: 1-99);\n"
                            u"                         alle-gleich nimmt MIN\n"_s;
    const QString nachher = u"                         (Vorgabe: tabelle,zaehlen); tabelle und erkennen\n"
                            u"                         schließen einander aus\n"
                            u"  --pdf DATEI            die Blätter, und ohne --loesungen die Lösungen danach\n"
                            u"  --loesungen DATEI      die Lösungen in eine eigene Datei\n"
                            u"\n"
                            u"Mehr als 30 Schritte auf einem Blatt werden abgelehnt, bevor etwas geschrieben\n"
                            u"ist. Die Dateien erscheinen erst vollständig, wie die der Messreihe.\n"
                            u"\n"
                            u"Rückgabewerte von --arbeitsblatt: 0 fertig, 1 Schreibfehler am Ende,\n"
                            u"2 ungültige Optionen, abgelehnte Wahl, Text oder Ausgabedatei, 3 Fehler\n"
                            u"während des Texts (bei 2 und 3 ist nichts geschrieben).\n"_s;
    return vorher
        + Listenoption(u"  --verfahren NAME"_s, Verfahrensnamen() << Text(arbeitsblatt::Gemischt),
                       u"\n                         (Vorgabe: gemischt, die sechs im Wechsel)\n"_s)
        + u"  --ablauf DATEI         statt --verfahren ein eigener Text in der Notation\n"
          u"                         (UTF-8, höchstens 1 MiB), benannt nach DATEI ohne .ablauf\n"_s
        + zahlen
        + Listenoption(u"  --feldart ART"_s, Feldartnamen(), u"\n                         (Vorgabe: zufaellig)\n"_s)
        + bereich + Listenoption(u"  --aufgaben LISTE"_s, Aufgabennamen(), u", durch Kommas getrennt\n"_s) + nachher;
}

// Stops at the first argument it cannot accept, so a request for help among invalid options still
// ends in a message. Except for --ablauf, an option given again replaces its earlier value.
std::variant<Arbeitsblattauftrag, QString> Arbeitsblatt_Lesen(const std::vector<std::string>& argumente)
{
    Arbeitsblattauftrag auftrag;
    arbeitsblatt::Einstellungen& e = auftrag.einstellungen;
    // These two record that an option was given, which the settings cannot tell: they hold a
    // default procedure from the start, and 0 is a valid start value.
    bool startwert = false;
    bool verfahren = false;
    for (std::size_t i = 0; i < argumente.size(); ++i) {
        auto [roh, rohwert] = optionen::Zerlegen(argumente[i]);
        const QString name = Text(roh);
        // The word that chose the mode is still among the arguments and is skipped. With a value,
        // as in "--arbeitsblatt=x", it falls through to the list below and is refused as unknown.
        if (name == u"--arbeitsblatt"_s && !rohwert)
            continue;
        if ((name == u"--help"_s || name == u"-h"_s) && !rohwert) {
            auftrag.hilfe = true;
            continue;
        }
        static const QStringList mitWert = {u"--verfahren"_s, u"--anzahl"_s,  u"--blaetter"_s, u"--startwert"_s,
                                            u"--feldart"_s,   u"--bereich"_s, u"--aufgaben"_s, u"--pdf"_s,
                                            u"--loesungen"_s, u"--ablauf"_s};
        // An option needs an entry in this list as well as a branch below. Without the entry it is
        // refused here, before its branch is reached.
        if (!mitWert.contains(name)) {
            if (name.startsWith(u'-'))
                return optionen::Unbekannte_Option(name);
            return optionen::Unerwartetes_Argument(name);
        }
        rohwert = optionen::Wert_Nehmen(argumente, i, rohwert);
        if (!rohwert)
            return optionen::Fehlender_Wert(name);
        // The decoded value serves comparisons and messages. File names are taken from rohwert
        // instead, because decoding could change bytes that are not valid text.
        const QString w = Text(*rohwert);
        const std::string wert = Utf8(w);
        const auto ungueltig = [&](const QString& erwartet) -> QString {
            return u"Ungültiger Wert „"_s + w + u"“ für „"_s + name + u"“: erwartet "_s + erwartet + u'.';
        };
        if (name == u"--verfahren"_s) {
            if (!messreihe::Namensgleich(wert, arbeitsblatt::Gemischt) && !arbeitsblatt::Verfahren_Zu(wert))
                return ungueltig(Verfahrensnamen().join(u", "_s) + u" oder gemischt"_s);
            e.Verfahren = wert;
            verfahren = true;
        } else if (name == u"--ablauf"_s) {
            // Two texts are refused rather than letting the second win.
            if (auftrag.ablauf)
                return u"Die Option „--ablauf“ steht zweimal."_s;
            if (rohwert->empty())
                return ungueltig(u"einen Dateinamen"_s);
            auftrag.ablauf = std::string(*rohwert);
        } else if (name == u"--anzahl"_s) {
            const auto n = Ganzzahl<int>(wert);
            if (!n || *n < arbeitsblatt::Wenigste_Werte || *n > arbeitsblatt::Meiste_Werte)
                return ungueltig(u"eine ganze Zahl von 3 bis 12"_s);
            e.Werte = *n;
        } else if (name == u"--blaetter"_s) {
            const auto n = Ganzzahl<int>(wert);
            if (!n || *n < 1 || *n > arbeitsblatt::Meiste_Blaetter)
                return ungueltig(u"eine ganze Zahl von 1 bis 40"_s);
            e.Blaetter = *n;
        } else if (name == u"--startwert"_s) {
            const auto n = Ganzzahl<std::uint64_t>(wert);
            if (!n)
                return ungueltig(u"eine ganze Zahl von 0 bis 18446744073709551615"_s);
            e.Startwert = *n;
            startwert = true;
        } else if (name == u"--feldart"_s) {
            const auto art = messreihe::Feldart_Lesen(wert);
            if (!art)
                return ungueltig(Feldartnamen().join(u", "_s));
            e.Art = *art;
        } else if (name == u"--bereich"_s) {
            const auto bereich = Bereich_Lesen(wert);
            if (!bereich || bereich->first > bereich->second || bereich->first < arbeitsblatt::Kleinster_Wert
                || bereich->second > arbeitsblatt::Groesster_Wert)
                return ungueltig(u"MIN-MAX mit -99 ≤ MIN ≤ MAX ≤ 999"_s);
            e.Minimum = bereich->first;
            e.Maximum = bereich->second;
        } else if (name == u"--aufgaben"_s) {
            // The given list replaces the default selection instead of adding to it. Empty parts
            // are dropped, so "tabelle,,zaehlen" counts as two tasks, and a task named twice just
            // sets its flag again.
            e.Gestellt.fill(false);
            const QStringList teile = w.split(u',', Qt::SkipEmptyParts);
            for (const QString& teil : teile) {
                bool bekannt = false;
                // The index k is used for the table and for the flags alike, so Aufgaben and
                // Gestellt must keep the same order and length.
                for (std::size_t k = 0; k < std::size(arbeitsblatt::Aufgaben); ++k) {
                    if (messreihe::Namensgleich(Utf8(teil.trimmed()), arbeitsblatt::Aufgaben[k].Kennung)) {
                        e.Gestellt[k] = true;
                        bekannt = true;
                    }
                }
                if (!bekannt)
                    return ungueltig(Aufgabennamen().join(u", "_s) + u", durch Kommas getrennt"_s);
            }
            // Reached with no parts for an empty value or one of commas alone; the loop above then
            // had nothing to refuse, and no task would be set.
            if (teile.isEmpty())
                return ungueltig(Aufgabennamen().join(u", "_s) + u", durch Kommas getrennt"_s);
        } else if (name == u"--pdf"_s || name == u"--loesungen"_s) {
            if (w.isEmpty())
                return ungueltig(u"einen Dateinamen"_s);
            (name == u"--pdf"_s ? auftrag.pdf : auftrag.loesungen) = std::string(*rohwert);
        }
    }
    // Help comes before the checks on the whole order, so that "--arbeitsblatt --help" works
    // without --pdf.
    if (auftrag.hilfe)
        return auftrag;
    if (auftrag.pdf.empty())
        return u"Die Option „--pdf DATEI“ fehlt."_s;
    // Checked after the loop because the two options may come in either order.
    if (auftrag.ablauf && verfahren)
        return u"„--ablauf“ und „--verfahren“ schließen einander aus."_s;
    // Looks at the settings together, for combinations that no single option can reveal while it
    // is read.
    if (const auto fehler = arbeitsblatt::Fehler(e))
        return Text(*fehler);
    // Drawn last, once nothing can be refused any more. A given start value is kept, 0 included.
    if (!startwert)
        e.Startwert = Neuer_Startwert();
    return auftrag;
}

int Arbeitsblatt_Ausfuehren(const Arbeitsblattauftrag& auftrag)
{
    // A copy, because the order is const and the procedure made from the text file has to be added
    // to the settings.
    arbeitsblatt::Einstellungen einstellungen = auftrag.einstellungen;
    if (auftrag.ablauf) {
        const std::string& pfad = *auftrag.ablauf;
        const auto text = Ablaufdatei_Lesen(pfad);
        if (const auto* fehler = std::get_if<QString>(&text)) {
            Fehler_Ausgeben(*fehler);
            return 2;
        }
        const std::string name = Ablaufname(pfad);
        // The algorithm is named after its file, so the file name has to pass the rules for names.
        // This is tested before the text is parsed; the message begins with the path, since
        // renaming the file is the cure.
        if (const auto fehler = ablauf::Verfahrensliste().Namensfehler(name)) {
            Fehler_Ausgeben(QString::fromLocal8Bit(pfad) + u": "_s + Text(*fehler));
            return 2;
        }
        // Errors in the wording of the text surface here, with a position in the file. Errors that
        // arise only while it runs come from Erstellen further down and give status 3 instead of
        // 2.
        try {
            einstellungen.Eigenes = std::make_shared<const arbeitsblatt::Verfahren>(
                arbeitsblatt::Aus_Text(name, std::get<std::string>(text)));
        } catch (const ablauf::Textfehler& f) {
            Textfehler_Ausgeben(pfad, f);
            return 2;
        }
    }
    // Every sheet is made, and its steps counted, before any file is opened.
    std::variant<arbeitsblatt::Satz, std::string> erstellt;
    try {
        erstellt = arbeitsblatt::Erstellen(einstellungen);
    } catch (const ablauf::Laufzeitfehler& f) {
        Laufzeitfehler_Ausgeben(*auftrag.ablauf, f);
        return 3;
    }
    // A refusal comes back as a string in place of the sheets, for example when a sheet needs more
    // steps than are allowed.
    if (const auto* fehler = std::get_if<std::string>(&erstellt)) {
        Fehler_Ausgeben(Text(*fehler));
        return 2;
    }
    const arbeitsblatt::Satz& satz = std::get<arbeitsblatt::Satz>(erstellt);

    // With no second path the key goes into the first file. With one, the two paths are compared
    // before either is opened, so that sheets and key cannot end up competing for one file.
    const bool getrennt = !auftrag.loesungen.empty();
    if (getrennt && plattform::Dieselbe_Datei(auftrag.pdf, auftrag.loesungen)) {
        Fehler_Ausgeben(Text(arbeitsblatt::Meldung_Dieselbe_Datei()));
        return 2;
    }
    std::optional<plattform::Ausgabedatei> blaetter;
    std::optional<plattform::Ausgabedatei> loesungen;
    // Both files are opened before anything is laid out. If the second path is refused, the
    // function returns without Festschreiben having been called on the first. The entry for the
    // key stays empty when it has no path, which is the same condition as getrennt being false.
    for (const auto& [pfad, datei] : {std::pair{&auftrag.pdf, &blaetter}, std::pair{&auftrag.loesungen, &loesungen}}) {
        if (pfad->empty())
            continue;
        try {
            datei->emplace(*pfad);
        } catch (const plattform::Ausgabefehler& f) {
            Fehler_Ausgeben(Dateiname(*pfad) + u" kann nicht geschrieben werden: "_s + f.Meldung());
            return 2;
        }
    }

    // Laying out text needs fonts, not a screen. Qt gets none of the
    // arguments, which it could take for its own.
    int qtArgc = 1;
    // Qt wants writable argument strings, hence an array and not a literal. It also keeps
    // references to the count and the vector, so both must live as long as anwendung.
    char programm[] = "ordnarium";
    char* qtArgv[] = {programm, nullptr};
    // Has to be set before the application object exists, because its constructor picks the
    // platform plugin. A value from the user's environment is overwritten.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication anwendung(qtArgc, qtArgv);
    int status = 0;
    // Writes and commits one file. A failure is reported and remembered in status but does not end
    // the run, so the key is still attempted when the sheets fail, and its success does not set
    // the status back to 0.
    const auto schreiben = [&status](plattform::Ausgabedatei& datei, const std::filesystem::path& pfad,
                                     const QByteArray& daten) {
        try {
            datei.Schreiben(std::string_view(daten.constData(), static_cast<std::size_t>(daten.size())));
            datei.Festschreiben();
        } catch (const plattform::Ausgabefehler& f) {
            Fehler_Ausgeben(Dateiname(pfad) + u" konnte nicht geschrieben werden: "_s + f.Meldung());
            status = 1;
        }
    };
    // Pdf is called only here, after the application object, since laying out text depends on it.
    schreiben(*blaetter, auftrag.pdf,
              arbeitsblatt::Pdf(satz, getrennt ? arbeitsblatt::Teil::Blaetter : arbeitsblatt::Teil::Alles));
    if (getrennt)
        schreiben(*loesungen, auftrag.loesungen, arbeitsblatt::Pdf(satz, arbeitsblatt::Teil::Loesungen));
    return status;
}
