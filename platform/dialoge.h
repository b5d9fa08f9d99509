#pragma once

#include "platform/fehler.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class QDialog;
class QPrinter;

namespace plattform {

enum class Meldungsart { Fehler, Warnung, Information };

// The boxes and dialogs belong to the window whose action caused them: the
// window of the program that last took a key, a click or a drop, or, when
// that was a dialog that has closed since, the window it belonged to. A box
// is stacked above that window and centred on the screen, and the window has
// the focus again once the box has closed. Until the first call the program
// watches no input, and a box belongs to the active window.
void Handlungen_Verfolgen();

// Once a dialog or a window of its own that stood before a window has closed,
// that window is active again and the control that had its focus has it
// again. Made before the dialog shows; its end gives the focus back.
// Dialog_Ausfuehren does this for every modal dialog.
class Fokus_Zurueck final {
public:
    explicit Fokus_Zurueck(QWidget* fenster);
    ~Fokus_Zurueck();
    Fokus_Zurueck(const Fokus_Zurueck&) = delete;
    Fokus_Zurueck& operator=(const Fokus_Zurueck&) = delete;

private:
    QPointer<QWidget> fenster_;
    QPointer<QWidget> fokus_;
};

// Runs a modal dialog of the program and gives its result: every dialog
// waits for the user through here, those below and any other. A wait cursor
// the caller set gives way to the normal one meanwhile; once the dialog has
// closed, its window has the focus back (Fokus_Zurueck).
int Dialog_Ausfuehren(QDialog& dialog);

// A modal message box with one "OK" button; "\n" in the text starts a new line.
// While it waits for the user, a wait cursor that the caller set gives way
// to the normal one and comes back afterwards.
void MessageDlg(const QString& text, Meldungsart art);

// The modal text input dialog: "OK" stores the edit's text in wert and gives
// true, "Abbrechen" or closing the dialog gives false. It lifts the wait
// cursor as MessageDlg does.
bool InputQuery(const QString& titel, const QString& aufforderung, QString& wert);

// A modal question with "Ja" and "Nein": true for "Ja"; Escape or closing
// the box answers "Nein". It lifts the wait cursor as MessageDlg does.
bool Frage(const QString& text);

enum class Speicherantwort { Speichern, Verwerfen, Abbrechen };
// The question before changes not yet saved are lost, with "Speichern",
// "Verwerfen" and "Abbrechen"; Escape or closing the box answers
// "Abbrechen". It lifts the wait cursor as MessageDlg does.
Speicherantwort Speichern_Fragen(const QString& text);

// The application's error box for an error that ended an event handler.
void Fehlerbox(const QString& meldung);

// The boundary of every event handler: an error ends the handler and shows
// the error box, once the handler has been left; no error crosses Qt's event
// dispatch. False when an error ended it.
template <typename Handler>
bool Fehlergrenze(Handler&& handler)
{
    const std::optional<QString> fehler = Fehler_Von(std::forward<Handler>(handler));
    if (fehler)
        Fehlerbox(*fehler);
    return !fehler;
}

enum class Dateiwahl { Oeffnen, Speichern };

// The file dialog in German, for a file to read or to write: the path chosen,
// or nothing when the user cancels. vorschlag is the name offered for saving.
std::optional<QString> Datei_Waehlen(Dateiwahl art, const QString& titel, const QString& filter,
                                     const QString& vorschlag = {});

// The platform's print dialog for the printer, for a document of that many
// pages: true once the user chose to print, with the printer set as chosen.
bool Druckdialog(QPrinter& drucker, const QString& titel, int seiten);

// Lets tests answer the dialogs above without showing them, the way a user
// would, and records every box that would have been shown.
class Dialogantworten final {
public:
    struct Meldung {
        QString titel;
        QString text;
        // The error box of a handler is recorded as Fehler.
        Meldungsart art;
        // The window the box would have belonged to.
        QPointer<QWidget> fenster;
    };

    // While on, no dialog is shown: boxes are recorded and the input dialog
    // takes the queued answers (nullopt cancels). An input dialog with no
    // answer queued is cancelled.
    static void Einschalten();
    static void Ausschalten();
    static bool Eingeschaltet();

    static void Eingabe_Vormerken(std::optional<QString> antwort);
    // The next file dialog's path; nullopt, or none queued, cancels it.
    static void Datei_Vormerken(std::optional<QString> pfad);
    static std::size_t Gestellte_Dateiwahlen();
    // The next print dialog prints into a PDF file under that path, as a
    // printer that writes files would; nullopt, or none queued, cancels it.
    static void Druck_Vormerken(std::optional<QString> pdfPfad);
    static std::size_t Gestellte_Druckdialoge();
    // The answer to the next question; a question with none queued is
    // answered "Nein". Questions are recorded among the boxes, as Warnung
    // with the title "Frage".
    static void Frage_Vormerken(bool ja);
    // The answer to the next Speichern_Fragen; with none queued it is
    // "Abbrechen", which loses nothing. Recorded as Frage is.
    static void Speicherantwort_Vormerken(Speicherantwort antwort);
    static std::size_t Offene_Eingaben();
    static std::size_t Gestellte_Eingaben();
    static QString Letzte_Aufforderung();

    static const std::vector<Meldung>& Meldungen();
    static void Meldungen_Loeschen();
};

} // namespace plattform
