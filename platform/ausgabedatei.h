#pragma once

// Files the program writes as a whole: a table, a picture, a field. Paths are
// the system's bytes, so a name that is no UTF-8 is written as given.

#include "platform/fehler.h"

#include <QString>

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

namespace plattform {

// What keeps a file from being written: the reason alone, such as "keine
// gewöhnliche Datei" or the system's "Permission denied"; the caller names
// the file and what it was for.
class Ausgabefehler final : public Fehler {
public:
    explicit Ausgabefehler(QString grund);
};

// A file that appears under its name only once it is complete. It is written
// under a hidden name in the same folder and then renamed over the name in
// one step, so a reader sees the old file or the whole new one, never a part;
// one never committed leaves nothing behind. A replaced file keeps its
// permissions, a new one gets those the umask allows. A symbolic link is
// followed, also one whose target does not exist yet, as the shell's ">"
// does, so the link stays and its target is written.
class Ausgabedatei final {
public:
    // Throws Ausgabefehler, before anything is written, when the path exists
    // and is not a regular file (a device, a FIFO, a socket, a directory:
    // renaming over it would destroy it, and writing into it is not what
    // saving means), when it is a file the user may not write, or when the
    // hidden file cannot be created.
    explicit Ausgabedatei(const std::filesystem::path& pfad);
    ~Ausgabedatei();
    Ausgabedatei(const Ausgabedatei&) = delete;
    Ausgabedatei& operator=(const Ausgabedatei&) = delete;

    // Both throw Ausgabefehler; after Festschreiben the file is on disk
    // under its name. Flushing a large file to the disk can take a good
    // part of a second: given warten, Festschreiben leaves the flush to a
    // thread of its own and calls warten every few milliseconds until it is
    // done, so that the window goes on answering. A throw from warten ends
    // the save as any error does; the flush then finishes on its own thread
    // on a file that no name points to any more.
    void Schreiben(std::string_view daten);
    void Festschreiben(const std::function<void()>& warten = {});

    // Where the file goes, with links followed.
    const std::filesystem::path& Ziel() const { return ziel_; }

private:
    std::filesystem::path ziel_;
    std::filesystem::path versteckt_;
    int fd_ = -1;
    bool ersetzt_ = false;
};

// Whether two paths name one file: by device and inode where both exist,
// otherwise by the absolute path with every link and "." or ".." resolved.
bool Dieselbe_Datei(const std::filesystem::path& a, const std::filesystem::path& b);

// Whether something exists under the path, a link followed.
bool Vorhanden(const std::filesystem::path& pfad);

// The path of a name that a dialog returns, in the system's bytes, and a
// path as text for messages (a byte that is no UTF-8 shows as "�" there).
std::filesystem::path Pfad_Aus(const QString& name);
QString Anzeigename(const std::filesystem::path& pfad);

} // namespace plattform
