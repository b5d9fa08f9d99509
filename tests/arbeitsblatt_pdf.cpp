/*
 * Reads a worksheet PDF back through poppler's command-line tools and builds, without the PDF, the
 * key lines a sheet should carry. Lesen turns the file into text and number rows; Schluessel then
 * cuts one sheet's key out of that text. Aus_Der_Aufzeichnung words its lines the same way from a
 * recorded run, so the two vectors compare directly. The font and page size checks start their own
 * tool on the path. A tool that fails marks the running test as failed and yields empty text, with
 * which the caller goes on.
 */
#include "arbeitsblatt_pdf.h"

#include "ablauf/aufzeichnung.h"
#include "ablauf/texte.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace pdftest {

namespace {

QString Ausgabe(const QString& programm, const QStringList& argumente)
{
    QProcess prozess;
    prozess.start(programm, argumente);
    // waitForFinished also returns false when the program could not be started, so a missing tool
    // lands here as well as one that runs past 60 seconds.
    if (!prozess.waitForFinished(60'000) || prozess.exitStatus() != QProcess::NormalExit || prozess.exitCode() != 0) {
        ADD_FAILURE() << programm.toStdString() << " " << argumente.join(u' ').toStdString() << ": "
                      << prozess.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(prozess.readAllStandardOutput());
}

std::string Zahlen(const std::vector<std::int32_t>& werte)
{
    std::string text;
    for (const std::int32_t w : werte)
        text += (text.empty() ? "" : " ") + std::to_string(w);
    return text;
}

} // namespace

bool Werkzeuge_Da()
{
    for (const QString& werkzeug : {u"pdftotext"_s, u"pdffonts"_s, u"pdfinfo"_s})
        if (QStandardPaths::findExecutable(werkzeug).isEmpty())
            return false;
    return true;
}

std::string Werkzeuge_Fehlen()
{
    return "pdftotext, pdffonts and pdfinfo are missing (Debian package poppler-utils; scripts/install-deps.sh test "
           "installs it)";
}

Gelesen Lesen(const QString& pdf)
{
    Gelesen g;
    // -raw keeps the order in which the text was drawn, so a key stays in one
    // piece whichever column it stands in.
    g.text = Ausgabe(u"pdftotext"_s, {u"-raw"_s, u"-enc"_s, u"UTF-8"_s, pdf, u"-"_s});
    // A page begins with a form feed; here it is a line break like any.
    g.text.replace(u'\f', u'\n');
    for (const QString& zeile : g.text.split(u'\n')) {
        // The prefix is six characters long, hence mid(6): "Feld: 3 -1 7" becomes {3, -1, 7}.
        // toInt gives 0 for a piece that is no number.
        if (!zeile.startsWith(u"Feld: "_s))
            continue;
        std::vector<std::int32_t> feld;
        for (const QString& zahl : zeile.mid(6).split(u' ', Qt::SkipEmptyParts))
            feld.push_back(zahl.toInt());
        g.felder.push_back(std::move(feld));
    }
    return g;
}

std::vector<std::string> Schluessel(const Gelesen& pdf, int blatt)
{
    std::vector<std::string> zeilen;
    bool drin = false;
    for (const QString& zeile : pdf.text.split(u'\n')) {
        // Compares the whole line, so sheet 1 does not match the heading of sheet 12. Without the
        // heading the result stays empty.
        if (zeile == u"Lösung Blatt "_s + QString::number(blatt)) {
            drin = true;
            continue;
        }
        if (!drin)
            continue;
        zeilen.push_back(zeile.toStdString());
        if (zeile.startsWith(u"Verfahren: "_s))
            break;
    }
    return zeilen;
}

QStringList Fonts_Nicht_Eingebettet(const QString& pdf)
{
    QStringList fehlend;
    const QStringList zeilen = Ausgabe(u"pdffonts"_s, {pdf}).split(u'\n', Qt::SkipEmptyParts);
    // Two lines of header; then name, type (which may hold blanks), encoding,
    // emb, sub, uni and the object's number and generation.
    for (qsizetype i = 2; i < zeilen.size(); ++i) {
        // Counted from the end because the type may hold blanks: generation, number, uni and sub
        // come last, so emb is fifth from the end.
        const QStringList teile = zeilen[i].split(u' ', Qt::SkipEmptyParts);
        if (teile.size() < 7 || teile[teile.size() - 5] != u"yes"_s)
            fehlend << teile.value(0);
    }
    // Header only, or no output at all: an empty list would otherwise read as "all fonts
    // embedded".
    if (zeilen.size() <= 2)
        fehlend << u"keine Schrift"_s;
    return fehlend;
}

QString Seitengroesse(const QString& pdf)
{
    for (const QString& zeile : Ausgabe(u"pdfinfo"_s, {pdf}).split(u'\n'))
        if (zeile.startsWith(u"Page size:"_s))
            return zeile.mid(10).trimmed();
    return {};
}

std::vector<std::string> Aus_Der_Aufzeichnung(sortierung::Algorithmus algorithmus,
                                              const std::vector<std::int32_t>& feld)
{
    ablauf::Aufzeichnung a(ablauf::Uebersetzen(ablauf::Text_Zu(algorithmus)), {feld.begin(), feld.end()});
    a.Ganz();
    std::vector<std::string> zeilen;
    ablauf::Stand s = a.Stand_Nach(0);
    // Captures s by reference, so the same lambda gives the new field after s is replaced in the
    // loop.
    const auto werte = [&] { return std::vector<std::int32_t>(s.Feld.begin(), s.Feld.end()); };
    zeilen.push_back("Schritt 1: " + Zahlen(werte()));
    // Naechster_Schritt handing back the current event count means that no further step report
    // follows.
    for (std::int64_t k = a.Naechster_Schritt(s); k != s.Ereignisse; k = a.Naechster_Schritt(s)) {
        s = a.Stand_Nach(k);
        zeilen.push_back("Schritt " + std::to_string(s.Schritt) + ": " + Zahlen(werte()));
    }
    // Taken at the end of the recording, not at the last step report, so that work done after that
    // report is counted too.
    const ablauf::Zaehlung ende = a.Stand_Nach(a.Anzahl()).Zaehlerstand;
    zeilen.push_back("Vertauschungen: " + std::to_string(ende.Vertauschungen) + " · Vergleiche: "
                     + std::to_string(ende.Vergleiche) + " · Zuweisungen: " + std::to_string(ende.Zuweisungen));
    zeilen.push_back("Verfahren: " + std::string(sortierung::Name(algorithmus)));
    return zeilen;
}

} // namespace pdftest
