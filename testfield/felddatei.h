#pragma once

// Fields as text, for keeping an example for the next lesson and for pasting
// a list: whole numbers in the grammar of the number fields, separated by
// line breaks, blanks, tabs, commas or semicolons. Empty lines and lines
// that start with "#" are ignored; LF, CRLF and CR line ends and a byte
// order mark are taken as well. A first line "# Ordnarium-Feld, N Elemente"
// is the count the text must hold. No widgets.

#include "testfield/fuellen.h"
#include "testfield/testfeld.h"

#include <QString>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace testfeld {

// Where a text comes from, which its messages name.
enum class Herkunft { Datei, Zwischenablage };

// Reads the text piece by piece, so that a huge file or clipboard goes in
// slices; the pieces together are the whole text, split anywhere, and the
// same text gives the same field or error however it is split. Errors are
// plattform::Fehler with the line and the token ("Zeile 7: „12a“ ist keine
// ganze Zahl"), plattform::Bereichsfehler for as many values as no field can
// hold, and std::bad_alloc when memory cannot hold them.
class Feldleser final {
public:
    // groesse, if known, is about the length of the whole text, which lets
    // the field be sized once instead of growing.
    explicit Feldleser(std::uint64_t groesse = 0, std::size_t grenze = Groessengrenze);

    void Lesen(std::string_view stueck);
    // The values, once the whole text has been read, with no more capacity
    // than they need; herkunft names the text in the errors for a text
    // without any number and for one whose first line names another count.
    // Giving back what a guess took too much is a copy, made in slices with
    // weiter after each.
    std::vector<std::int32_t> Ende(Herkunft herkunft, const Weiter& weiter = {});

private:
    void Scannen(std::string_view stueck, std::uint64_t basis);
    void Wort(std::string_view wort);
    void Wachsen();
    void Kopf_Pruefen();

    std::uint64_t groesse_;
    std::uint64_t gelesen_ = 0;
    // The bytes up to the end of the token read last.
    std::uint64_t stand_ = 0;
    std::size_t grenze_;
    std::vector<std::int32_t> werte_;
    // A token that the piece before ended in the middle of.
    std::string angefangen_;
    std::int64_t zeile_ = 1;
    bool zeilenanfang_ = true;
    // The last byte was a CR, whose LF, if it comes, ends no further line.
    bool wagenruecklauf_ = false;
    bool kommentar_ = false;
    bool anfang_ = true;
    // The first line while it may still be the header; its count once read.
    std::string kopf_;
    bool kopfLesen_ = false;
    std::optional<std::uint64_t> kopfzahl_;
};

// What a text without numbers is told, for a file and for the clipboard.
QString Meldung_DateiOhneZahl();
QString Meldung_TextOhneZahl();
// What a file is told that changed while it was read.
QString Meldung_DateiGeaendert();
// What a text is told whose header names another count than it holds.
QString Meldung_Kopfzahl(Herkunft herkunft, std::uint64_t genannt, std::size_t gefunden);

// Reads a field from the text of the clipboard, in slices; weiter, if given,
// hears the share read so far (0 to 1) after every slice and may end the
// reading by throwing. Errors are those of Feldleser.
std::vector<std::int32_t> Text_Lesen(const QString& text, const std::function<void(double anteil)>& weiter = {});

// Reads a field from a file; weiter, if given, hears the share read so far
// (0 to 1) after every slice and may end the reading by throwing. Errors are
// those of Feldleser, a plattform::Fehler naming the file and the system's
// reason when it cannot be read, or is no regular file, and
// Meldung_DateiGeaendert() when its size or time of change differ at the end
// from what they were at the start, as when it was cut or written meanwhile.
// The path keeps the system's bytes, so a name that is no UTF-8 is read as
// given.
std::vector<std::int32_t> Datei_Lesen(const std::filesystem::path& pfad,
                                      const std::function<void(double anteil)>& weiter = {});

// A field read from a file or the clipboard, made ready before the window
// lets go of the one it shows: everything that may fail for lack of memory
// is done here, so that a refusal leaves the window as it was.
struct Neues_Feld {
    std::vector<std::int32_t> werte;
    // A copy of the values, to be kept as the field as generated.
    std::shared_ptr<const std::vector<std::int32_t>> original;
    // The largest value, from 0 up, as the own entry counts it.
    std::int32_t maximum = 0;
};
// Works in slices of Stueck values and calls weiter after each, which may
// end the preparation by throwing; throws std::bad_alloc when memory cannot
// hold the copy.
Neues_Feld Feld_Vorbereiten(std::vector<std::int32_t> werte, const Weiter& weiter = {});

// The text of a saved field: a first line "# Ordnarium-Feld, N Elemente",
// then one number per line, in slices handed to schreiben
// with the number of values done.
void Feld_Formatieren(std::span<const std::int32_t> feld,
                      const std::function<void(std::string_view text, std::size_t fertig)>& schreiben);

// Saves the field under the path so that the file appears only when
// complete and an existing one is replaced in one step, never left half
// written. An existing path that is not a regular file is refused, and every
// error is a plattform::Fehler naming the file and the reason; nothing is
// left behind then. weiter hears the share written, as for reading.
void Datei_Schreiben(const QString& pfad, std::span<const std::int32_t> feld,
                     const std::function<void(double anteil)>& weiter = {});

} // namespace testfeld
