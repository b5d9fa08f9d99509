/*
 * Decides from the arguments whether a mode without a window runs or the window opens. Modus_Zu
 * looks for a mode's word among the options; if one is found, its function gets all the arguments
 * and its result is the exit status. Otherwise Fenster_Lesen sorts them into Qt's options and at
 * most one file, and the caller receives that order to start the window with. The table Modi
 * drives both the choice and the help, so its row order matters twice. The table of Qt's options
 * keeps their values from being mistaken for modes or files.
 */
#include "app/befehlszeile.h"

#include "app/ablauf_befehl.h"
#include "app/arbeitsblatt_befehl.h"
#include "app/ausgabe.h"
#include "app/messreihe_befehl.h"
#include "app/optionen.h"
#include "ordnarium/version.h"

#include <QStringView>

#include <algorithm>
#include <array>
#include <string_view>

using namespace Qt::StringLiterals;

namespace {

// The options QApplication takes out of its command line (Qt 6.4 to 6.8),
// each also with two dashes. The X11 ones are Qt's only under xcb; they are
// passed on every platform, where Qt leaves them unused.
struct Qt_Option {
    std::string_view name;
    // Whether the option takes a value, either after "=" or as the next argument.
    bool wert;
};

constexpr Qt_Option QtOptionen[] = {
    {"-platform", true},
    {"-platformpluginpath", true},
    {"-platformtheme", true},
    {"-plugin", true},
    {"-qwindowgeometry", true},
    {"-qwindowtitle", true},
    {"-qwindowicon", true},
    {"-reverse", false},
    {"-session", true},
    {"-testability", false},
    {"-qmljsdebugger", true},
    {"-style", true},
    {"-stylesheet", true},
    {"-widgetcount", false},
    {"-geometry", true},
    {"-title", true},
    {"-icon", true},
    {"-display", true},
    {"-name", true},
    {"-visual", true},
    {"-nograb", false},
    {"-dograb", false},
};

// The option an argument names, "--platform" as "-platform", with the value
// given after "=".
struct Optionswort {
    // Points into QtOptionen; null when the argument is none of Qt's options.
    const Qt_Option* option = nullptr;
    // A view into the argument that was read, so it must not outlive that string.
    std::optional<std::string_view> wert;
};

// Strips one of two dashes and splits at the first "=": "--platform=offscreen" gives the entry
// "-platform" and the value "offscreen". A value on an option that takes none, as in "-reverse=1",
// leaves option null, so the argument counts as unknown.
Optionswort Qt_Option_Lesen(std::string_view argument)
{
    Optionswort wort;
    if (argument.starts_with("--"))
        argument.remove_prefix(1);
    if (const std::size_t gleich = argument.find('='); gleich != std::string_view::npos) {
        wort.wert = argument.substr(gleich + 1);
        argument = argument.substr(0, gleich);
    }
    const auto* option = std::ranges::find(QtOptionen, argument, &Qt_Option::name);
    if (option != std::end(QtOptionen) && (option->wert || !wort.wert))
        wort.option = option;
    return wort;
}

// A lone "-" is not an option and passes as a file name.
bool Ist_Option(std::string_view argument)
{
    return argument.size() > 1 && argument.front() == '-';
}

// The arguments before "--" that are options, without the values of Qt's:
// where a mode's word may stand.
std::vector<std::string_view> Optionsworte(const std::vector<std::string>& argumente)
{
    std::vector<std::string_view> worte;
    for (std::size_t i = 0; i < argumente.size() && argumente[i] != "--"; ++i) {
        if (!Ist_Option(argumente[i]))
            continue;
        worte.emplace_back(argumente[i]);
        const Optionswort wort = Qt_Option_Lesen(argumente[i]);
        // Skips the value that follows a Qt option. In "-title --help" the second word is a window
        // title and must not start the help.
        if (wort.option && wort.option->wert && !wort.wert)
            ++i;
    }
    return worte;
}

// The arguments go unused; the parameter is there because the table of modes needs one signature
// for all.
int Hilfe_Ausgeben(const std::vector<std::string>&)
{
    return Ausgeben(Hilfe().toStdString()) ? 0 : 1;
}

int Version_Ausgeben(const std::vector<std::string>&)
{
    return Ausgeben(QString(Versionstext() + u'\n').toStdString()) ? 0 : 1;
}

int Messreihe(const std::vector<std::string>& argumente)
{
    const auto gelesen = Messreihe_Lesen(argumente);
    if (const auto* fehler = std::get_if<QString>(&gelesen)) {
        Fehler_Ausgeben(*fehler + Hilfehinweis);
        return 2;
    }
    // "--messreihe --help" ends up here, since this mode stands before the help in the table. The
    // flags lead back to the same output as the plain options.
    const Messreihenauftrag& auftrag = std::get<Messreihenauftrag>(gelesen);
    if (auftrag.hilfe)
        return Hilfe_Ausgeben(argumente);
    if (auftrag.version)
        return Version_Ausgeben(argumente);
    return Messreihe_Ausfuehren(auftrag);
}

int Arbeitsblaetter(const std::vector<std::string>& argumente)
{
    const auto gelesen = Arbeitsblatt_Lesen(argumente);
    if (const auto* fehler = std::get_if<QString>(&gelesen)) {
        Fehler_Ausgeben(*fehler + Hilfehinweis);
        return 2;
    }
    const Arbeitsblattauftrag& auftrag = std::get<Arbeitsblattauftrag>(gelesen);
    if (auftrag.hilfe)
        return Hilfe_Ausgeben(argumente);
    return Arbeitsblatt_Ausfuehren(auftrag);
}

// The modes that need no display, tried in this order before the window: the
// first one whose word is among the options runs with all the arguments and
// reads them itself.
struct Modus {
    // A mode with a single word leaves the second place empty, and the search passes over it.
    std::array<std::string_view, 2> worte;
    int (*ausfuehren)(const std::vector<std::string>& argumente);
    // After "ordnarium " in the usage; empty where another row's line names
    // it.
    std::u16string_view aufruf;
    // Tells about the program rather than doing work: listed after the
    // window in the usage.
    bool auskunft = false;
    // What the help says of it after the usage, if anything.
    QString (*hilfe)() = nullptr;
};

constexpr Modus Modi[] = {
    {{"--messreihe"}, Messreihe, u"--messreihe [Optionen]", false, Messreihe_Hilfe},
    {{"--arbeitsblatt"}, Arbeitsblaetter, u"--arbeitsblatt --pdf DATEI [Optionen]", false, Arbeitsblatt_Hilfe},
    // After the worksheets, whose own option --verfahren is.
    {{"--ablauf", "--verfahren"},
     Ablauf_Ausfuehren,
     u"--ablauf DATEI | --verfahren NAME  --feld \"ZAHLEN\" [--ereignisse]",
     false,
     Ablauf_Hilfe},
    {{"--ablauf-zeigen"}, Ablauf_Zeigen, u"--ablauf-zeigen NAME"},
    {{"--help", "-h"}, Hilfe_Ausgeben, u"--help | --version", true},
    {{"--version"}, Version_Ausgeben, {}, true},
};

constexpr std::u16string_view Fensteraufruf = u"[DATEI]";

// The order of the table decides, not that of the command line: "--verfahren NAME --arbeitsblatt"
// still makes worksheets. Null means that the window is wanted.
const Modus* Modus_Zu(const std::vector<std::string>& argumente)
{
    const std::vector<std::string_view> worte = Optionsworte(argumente);
    for (const Modus& modus : Modi)
        for (const std::string_view wort : modus.worte)
            if (!wort.empty() && std::ranges::find(worte, wort) != worte.end())
                return &modus;
    return nullptr;
}

QString Aufrufzeile(std::u16string_view aufruf, bool erste)
{
    return (erste ? u"Aufruf: "_s : u"       "_s) + u"ordnarium "_s + QStringView(aufruf).toString() + u'\n';
}

int Fenster_Verweigern(const QString& meldung)
{
    Fehler_Ausgeben(meldung + Hilfehinweis);
    return 2;
}

} // namespace

// The pointers lead into the strings of qt, so the order must stay alive and its list unchanged
// while they are in use. The closing null is not an argument: the count to pass on is one less
// than the size.
std::vector<char*> Fensterauftrag::Qt_Argumente()
{
    std::vector<char*> zeiger;
    for (std::string& argument : qt)
        zeiger.push_back(argument.data());
    zeiger.push_back(nullptr);
    return zeiger;
}

std::variant<Fensterauftrag, QString> Fenster_Lesen(const std::vector<std::string>& argumente)
{
    Fensterauftrag auftrag;
    bool nurNamen = false;
    for (std::size_t i = 0; i < argumente.size(); ++i) {
        const std::string& argument = argumente[i];
        // Only the first "--" is a separator. After it everything is a file name, even a word with
        // a leading dash.
        if (!nurNamen && argument == "--") {
            nurNamen = true;
        } else if (!nurNamen && Ist_Option(argument)) {
            const Optionswort wort = Qt_Option_Lesen(argument);
            if (!wort.option)
                return optionen::Unbekannte_Option(QString::fromLocal8Bit(argument));
            // Qt reads a value only as the next argument.
            auftrag.qt.emplace_back(argument.substr(0, argument.find('=')));
            // "--style=fusion" thus becomes the two arguments "--style" and "fusion". A value in
            // the next argument is taken whatever it looks like, and i moves past it so that it is
            // not read again as a file.
            if (wort.wert) {
                auftrag.qt.emplace_back(*wort.wert);
            } else if (wort.option->wert) {
                if (i + 1 >= argumente.size())
                    return optionen::Fehlender_Wert(QString::fromLocal8Bit(argument));
                auftrag.qt.push_back(argumente[++i]);
            }
        } else if (auftrag.datei) {
            return u"Es kann nur eine Datei geladen werden."_s;
        } else {
            auftrag.datei = std::filesystem::path(argument);
        }
    }
    return auftrag;
}

// Names a mode by the first word of its row, so "-h" yields "--help" and "--verfahren" yields
// "--ablauf".
std::optional<std::string> Modus_Waehlen(const std::vector<std::string>& argumente)
{
    if (const Modus* modus = Modus_Zu(argumente))
        return std::string(modus->worte.front());
    return std::nullopt;
}

QString Versionstext()
{
    return u"Ordnarium " ORDNARIUM_VERSION ""_s;
}

QString Hilfe()
{
    QString aufruf;
    // Two passes over the table put the working modes first, then the window, then the modes that
    // inform. The line added while aufruf is still empty gets the heading.
    for (const bool auskunft : {false, true}) {
        for (const Modus& modus : Modi)
            if (modus.auskunft == auskunft && !modus.aufruf.empty())
                aufruf += Aufrufzeile(modus.aufruf, aufruf.isEmpty());
        if (!auskunft)
            aufruf += Aufrufzeile(Fensteraufruf, aufruf.isEmpty());
    }
    QString abschnitte;
    for (const Modus& modus : Modi)
        if (modus.hilfe)
            abschnitte += modus.hilfe();
    return aufruf + u'\n' + abschnitte;
}

std::variant<int, Fensterauftrag> Befehlszeile_Ausfuehren(int argc, char* argv[])
{
    // Leaves out the program name. With an argc of 0 both ends of the range coincide and the list
    // is empty.
    const std::vector<std::string> argumente(argv + std::min(argc, 1), argv + argc);
    if (const Modus* modus = Modus_Zu(argumente))
        return modus->ausfuehren(argumente);
    auto gelesen = Fenster_Lesen(argumente);
    if (const auto* fehler = std::get_if<QString>(&gelesen))
        return Fenster_Verweigern(*fehler);
    auto& auftrag = std::get<Fensterauftrag>(gelesen);
    // Qt takes the first argument for the program's name, so it must stand in front. It is
    // inserted before Qt_Argumente is called, as a later insertion would invalidate the pointers.
    auftrag.qt.insert(auftrag.qt.begin(), argc > 0 ? argv[0] : "ordnarium");
    // auftrag is a reference into gelesen, so without the move the order would be copied.
    return std::move(auftrag);
}
