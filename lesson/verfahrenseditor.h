#pragma once

#include "ablauf/ablauf.h"

#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>
#include <utility>

namespace Ui {
class Verfahrenseditor;
}

class QLabel;

namespace versuch {
class Versuch;
}

namespace vorfuehrung {

class Vorfuehrung;

// Where a class writes or changes an algorithm in the notation: checked as
// it is typed, shown in the lesson window as one of the program's own, and
// kept in ".ablauf" files. The built-in texts are never changed here: what
// the editor shows of one is a copy under a name of its own.
class Verfahrenseditor final : public QWidget {
    Q_OBJECT

public:
    // The pause after typing before the text is checked.
    static constexpr int Pruefpause = 500;

    // Both outlive the editor, which is the lesson window's child.
    Verfahrenseditor(Vorfuehrung& lektion, versuch::Versuch& versuch);
    ~Verfahrenseditor() override;

    // Starts with that text under that name, unchanged; eigen where it is an
    // own algorithm already shown under that name.
    void Beginnen(const QString& name, const QString& text, bool eigen);
    // Opens the file after asking about unsaved changes; false where the
    // file was refused or the user cancelled. Opening never runs the text.
    bool Datei_Oeffnen(const QString& pfad);
    // Asks about unsaved changes, and saves them where the user wants:
    // true where the editor may close.
    bool Schliessen_Erlaubt();
    bool Geaendert() const { return geaendert_; }

    // The handlers of the buttons, for the keys as well.
    void Pruefen();
    void Vorfuehren();
    void Oeffnen();
    bool Speichern();
    bool Speichern_Unter();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* objekt, QEvent* event) override;

private:
    template <typename Handler>
    void Abgesichert(Handler&& handler);
    template <typename Sender, typename Signal>
    void Verbinden(const Sender* sender, Signal signal, void (Verfahrenseditor::*handler)());
    // The translated text, or nothing where it has a fault, which is then
    // marked and named.
    std::optional<ablauf::Programm> Uebersetzt();
    void Text_Geaendert();
    void Aenderung(bool geaendert);
    void Titel_Setzen();
    void Meldung(const QString& text, bool ansagen);
    void Fehler_Markieren(std::int32_t zeile, std::int32_t spalte);
    void Zum_Fehler();
    void Position_Zeigen();
    void Aufgezeichnet();
    bool Schreiben(const QString& pfad);

    std::unique_ptr<Ui::Verfahrenseditor> ui;
    Vorfuehrung& lektion_;
    versuch::Versuch& versuch_;
    QTimer pruefTakt_;
    std::optional<QString> pfad_;
    bool geaendert_ = false;
    // Filled in by the editor itself, not by the user.
    bool setzt_ = false;
    // The own algorithm this editor last showed, which it replaces without
    // asking.
    QString gezeigt_;
    // Waiting for the lesson window's record of what it showed.
    bool wartet_ = false;
    // Line and column of the fault named, from 1.
    std::optional<std::pair<std::int32_t, std::int32_t>> fehlerort_;
};

// Sets the label's text and has a screen reader say it.
void Ansagen(QLabel& label, const QString& text);

} // namespace vorfuehrung
