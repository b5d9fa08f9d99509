#include "platform/ausgabedatei.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <future>
#include <limits>
#include <memory>
#include <string>
#include <system_error>
#include <thread>

using namespace Qt::StringLiterals;

namespace plattform {

namespace {

namespace fs = std::filesystem;

QString Systemgrund(int fehler)
{
    return QString::fromLocal8Bit(std::strerror(fehler));
}

[[noreturn]] void Systemfehler(int fehler)
{
    throw Ausgabefehler(Systemgrund(fehler));
}

// The path a write lands on: links at its end followed, as far as they lead,
// and the folders resolved.
fs::path Aufloesen(const fs::path& pfad)
{
    std::error_code fehler;
    fs::path p = fs::absolute(pfad, fehler);
    if (fehler)
        return pfad;
    // As many links as the kernel itself follows before it gives up.
    for (int i = 0; i < 40; ++i) {
        struct stat info {};
        if (::lstat(p.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            break;
        const fs::path ziel = fs::read_symlink(p, fehler);
        if (fehler)
            break;
        p = ziel.is_absolute() ? ziel : p.parent_path() / ziel;
    }
    const fs::path aufgeloest = fs::weakly_canonical(p, fehler);
    return fehler ? p.lexically_normal() : aufgeloest;
}

// The permissions a new file gets: the kernel reports the umask without
// changing it, unlike umask(), which would race with other threads.
mode_t Neue_Rechte()
{
    std::ifstream status("/proc/self/status");
    std::string schluessel;
    while (status >> schluessel) {
        if (schluessel == "Umask:") {
            std::string oktal;
            status >> oktal;
            return static_cast<mode_t>(0666 & ~std::stoul(oktal, nullptr, 8));
        }
        status.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    return 0644;
}

} // namespace

Ausgabefehler::Ausgabefehler(QString grund)
    : Fehler(std::move(grund))
{
}

Ausgabedatei::Ausgabedatei(const std::filesystem::path& pfad)
    : ziel_(Aufloesen(pfad))
{
    struct stat vorhanden {};
    if (::stat(ziel_.c_str(), &vorhanden) == 0) {
        if (!S_ISREG(vorhanden.st_mode))
            throw Ausgabefehler(u"keine gewöhnliche Datei"_s);
        // The rename would replace a file the user may not write, as long as
        // the folder lets them; a write-protected file is meant to stay.
        if (::access(ziel_.c_str(), W_OK) != 0)
            Systemfehler(errno);
        ersetzt_ = true;
    } else if (errno != ENOENT) {
        Systemfehler(errno);
    }
    // Hidden beside the file, so the rename stays within one file system;
    // the name is cut so that the suffix still fits the longest name.
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on the
    // concatenation at -O3.
    std::string muster = ".";
    muster.append(ziel_.filename().string(), 0, 200);
    muster.append(".XXXXXX");
    std::string voll = (ziel_.parent_path() / muster).string();
    fd_ = ::mkostemp(voll.data(), O_CLOEXEC);
    if (fd_ < 0)
        Systemfehler(errno);
    versteckt_ = voll;
    const mode_t rechte = ersetzt_ ? (vorhanden.st_mode & 07777) : Neue_Rechte();
    if (::fchmod(fd_, rechte) != 0) {
        const int fehler = errno;
        ::close(fd_);
        ::unlink(versteckt_.c_str());
        fd_ = -1;
        Systemfehler(fehler);
    }
}

Ausgabedatei::~Ausgabedatei()
{
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(versteckt_.c_str());
    }
}

void Ausgabedatei::Schreiben(std::string_view daten)
{
    if (fd_ < 0)
        throw Ausgabefehler(u"bereits geschrieben"_s);
    while (!daten.empty()) {
        const ssize_t geschrieben = ::write(fd_, daten.data(), daten.size());
        if (geschrieben < 0) {
            if (errno == EINTR)
                continue;
            Systemfehler(errno);
        }
        daten.remove_prefix(static_cast<std::size_t>(geschrieben));
    }
}

namespace {

// The error of fsync on the descriptor, or 0.
int Synchronisieren(int fd)
{
    return ::fsync(fd) == 0 ? 0 : errno;
}

// The same on a thread of its own, with warten called meanwhile. The thread
// has a descriptor of its own, so that it may outlive a save that warten
// ended.
int Synchronisieren(int fd, const std::function<void()>& warten)
{
    const int kopie = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (kopie < 0)
        return Synchronisieren(fd);
    auto ergebnis = std::make_shared<std::promise<int>>();
    std::future<int> fertig = ergebnis->get_future();
    try {
        std::thread([kopie, ergebnis] {
            const int fehler = Synchronisieren(kopie);
            ::close(kopie);
            ergebnis->set_value(fehler);
        }).detach();
    } catch (const std::system_error&) {
        // No thread to be had: the flush blocks, as it would anyway.
        ::close(kopie);
        return Synchronisieren(fd);
    }
    while (fertig.wait_for(std::chrono::milliseconds(2)) != std::future_status::ready)
        warten();
    return fertig.get();
}

} // namespace

void Ausgabedatei::Festschreiben(const std::function<void()>& warten)
{
    if (fd_ < 0)
        throw Ausgabefehler(u"bereits geschrieben"_s);
    // On disk before the name points to it, so a crash leaves the old file
    // or the new one, never an empty one.
    const int synchron = warten ? Synchronisieren(fd_, warten) : Synchronisieren(fd_);
    if (synchron != 0 && synchron != EINVAL)
        Systemfehler(synchron);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
        const int fehler = errno;
        ::unlink(versteckt_.c_str());
        Systemfehler(fehler);
    }
    if (::rename(versteckt_.c_str(), ziel_.c_str()) != 0) {
        const int fehler = errno;
        ::unlink(versteckt_.c_str());
        Systemfehler(fehler);
    }
}

bool Dieselbe_Datei(const std::filesystem::path& a, const std::filesystem::path& b)
{
    struct stat infoA {};
    struct stat infoB {};
    if (::stat(a.c_str(), &infoA) == 0 && ::stat(b.c_str(), &infoB) == 0)
        return infoA.st_dev == infoB.st_dev && infoA.st_ino == infoB.st_ino;
    return Aufloesen(a) == Aufloesen(b);
}

bool Vorhanden(const std::filesystem::path& pfad)
{
    struct stat info {};
    return ::stat(pfad.c_str(), &info) == 0;
}

std::filesystem::path Pfad_Aus(const QString& name)
{
    return std::filesystem::path(QFile::encodeName(name).toStdString());
}

QString Anzeigename(const std::filesystem::path& pfad)
{
    return QFile::decodeName(QByteArray::fromStdString(pfad.string()));
}

} // namespace plattform
