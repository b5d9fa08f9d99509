#include "testfield/felddatei.h"

#include "platform/ausgabedatei.h"
#include "platform/fehler.h"
#include "platform/speicher.h"
#include "platform/zahlen.h"

#include <QStringDecoder>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <new>

using namespace Qt::StringLiterals;

namespace testfeld {

namespace {

constexpr std::string_view Bom = "\xEF\xBB\xBF";

// A token longer than this is refused as a whole rather than gathered
// without end from a file that has no separators.
constexpr std::size_t Wortgrenze = std::size_t{1} << 20;

// The shown part of a refused token, so that the box stays readable.
constexpr qsizetype Gezeigt = 40;

// Files are read in pieces of this size, each parsed in a few milliseconds,
// so that the window's round of events comes often enough.
constexpr std::size_t Lesestueck = std::size_t{256} << 10;

bool Trenner(char c)
{
    return c == '\n' || c == ' ' || c == '\t' || c == ',' || c == ';' || c == '\r';
}

// Control characters cannot be shown, and a NUL would end the text a screen
// reader hears; each stands for itself as its picture (U+2400 and on).
QString Sichtbar(QString text)
{
    for (QChar& c : text) {
        if (c.unicode() < 0x20)
            c = QChar(static_cast<char16_t>(0x2400 + c.unicode()));
        else if (c.unicode() == 0x7F)
            c = QChar(static_cast<char16_t>(0x2421));
    }
    return text;
}

// The token is anfang followed by rest; both may be long, and only the start
// of the token is shown.
[[noreturn]] void Keine_Zahl(std::int64_t zeile, std::string_view anfang, std::string_view rest = {})
{
    constexpr std::size_t Bytes = 4 * static_cast<std::size_t>(Gezeigt);
    std::string kopf(anfang.substr(0, Bytes));
    kopf.append(rest.substr(0, Bytes - kopf.size()));
    // A byte order mark inside the text is shown as what it is, not dropped
    // as the decoder would at the start.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    QString gezeigt = utf8(QByteArrayView(kopf.data(), static_cast<qsizetype>(kopf.size())));
    if (gezeigt.size() > Gezeigt || anfang.size() + rest.size() > Bytes)
        gezeigt = gezeigt.left(Gezeigt) + u'…';
    throw plattform::Fehler(u"Zeile %1: \u201E%2\u201C ist keine ganze Zahl"_s.arg(zeile).arg(Sichtbar(gezeigt)));
}

QString Systemgrund(int fehler)
{
    return QString::fromLocal8Bit(std::strerror(fehler));
}

QString Grund_Keine_Datei()
{
    return u"keine gewöhnliche Datei"_s;
}

[[noreturn]] void Nicht_Lesbar(const QString& pfad, const QString& grund)
{
    throw plattform::Fehler(u"Die Datei \u201E%1\u201C kann nicht gelesen werden: %2"_s.arg(pfad, grund));
}

[[noreturn]] void Nicht_Speicherbar(const QString& pfad, const QString& grund)
{
    throw plattform::Fehler(u"Die Datei \u201E%1\u201C kann nicht gespeichert werden: %2"_s.arg(pfad, grund));
}

// Closes the descriptor on every way out.
class Deskriptor final {
public:
    explicit Deskriptor(int fd)
        : fd_(fd)
    {
    }
    ~Deskriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Deskriptor(const Deskriptor&) = delete;
    Deskriptor& operator=(const Deskriptor&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

} // namespace

Feldleser::Feldleser(std::uint64_t groesse, std::size_t grenze)
    : groesse_(groesse)
    , grenze_(grenze)
{
}

void Feldleser::Lesen(std::string_view stueck)
{
    const std::uint64_t basis = gelesen_;
    gelesen_ += stueck.size();
    if (anfang_) {
        // The first three bytes are gathered whole to see a byte order mark.
        const std::size_t dazu = std::min(stueck.size(), Bom.size() - angefangen_.size());
        angefangen_.append(stueck.substr(0, dazu));
        stueck.remove_prefix(dazu);
        if (angefangen_.size() < Bom.size() && Bom.starts_with(angefangen_))
            return;
        anfang_ = false;
        std::string beginn;
        beginn.swap(angefangen_);
        if (beginn == Bom)
            beginn.clear();
        Scannen(beginn, 0);
        Scannen(stueck, basis + dazu);
        return;
    }
    Scannen(stueck, basis);
}

void Feldleser::Scannen(std::string_view stueck, std::uint64_t basis)
{
    const char* const anfang = stueck.data();
    const char* p = anfang;
    const char* const ende = anfang + stueck.size();
    while (p < ende) {
        if (kommentar_) {
            const char* zeilenende = std::find_if(p, ende, [](char c) { return c == '\n' || c == '\r'; });
            if (kopfLesen_) {
                // A header is short; a longer first line is a comment.
                const auto laenge = static_cast<std::size_t>(zeilenende - p);
                if (kopf_.size() + laenge > 64)
                    kopfLesen_ = false;
                else
                    kopf_.append(p, laenge);
            }
            if (zeilenende == ende)
                return;
            kommentar_ = false;
            if (kopfLesen_)
                Kopf_Pruefen();
            p = zeilenende;
        }
        const char c = *p;
        if (Trenner(c)) {
            if (!angefangen_.empty()) {
                Wort(angefangen_);
                angefangen_.clear();
            }
            // A line ends at LF, CR or both together.
            zeilenanfang_ = c == '\n' || c == '\r';
            if (c == '\r' || (c == '\n' && !wagenruecklauf_))
                ++zeile_;
            wagenruecklauf_ = c == '\r';
            ++p;
            continue;
        }
        wagenruecklauf_ = false;
        if (c == '#' && zeilenanfang_) {
            kommentar_ = true;
            kopfLesen_ = zeile_ == 1 && !kopfzahl_;
            ++p;
            continue;
        }
        zeilenanfang_ = false;
        const char* w = p;
        while (w < ende && !Trenner(*w))
            ++w;
        stand_ = basis + static_cast<std::uint64_t>(w - anfang);
        const auto laenge = static_cast<std::size_t>(w - p);
        // However the text was split: a token longer than the limit is
        // refused as a whole, also one that a piece holds entirely.
        if (angefangen_.size() + laenge > Wortgrenze)
            Keine_Zahl(zeile_, angefangen_, std::string_view(p, laenge));
        if (w == ende) {
            // The token may go on in the next piece.
            angefangen_.append(p, laenge);
            return;
        }
        if (angefangen_.empty()) {
            Wort(std::string_view(p, laenge));
        } else {
            angefangen_.append(p, laenge);
            Wort(angefangen_);
            angefangen_.clear();
        }
        p = w;
    }
}

void Feldleser::Kopf_Pruefen()
{
    kopfLesen_ = false;
    // What Feld_Formatieren writes, after the "#".
    constexpr std::string_view Vorne = " Ordnarium-Feld, ";
    constexpr std::string_view Hinten = " Elemente";
    std::string_view kopf = kopf_;
    if (!kopf.starts_with(Vorne) || !kopf.ends_with(Hinten))
        return;
    kopf = kopf.substr(Vorne.size(), kopf.size() - Vorne.size() - Hinten.size());
    std::uint64_t zahl = 0;
    const auto [rest, fehler] = std::from_chars(kopf.data(), kopf.data() + kopf.size(), zahl);
    if (fehler == std::errc() && rest == kopf.data() + kopf.size() && !kopf.empty() && kopf.front() != '+')
        kopfzahl_ = zahl;
}

namespace {

// Up to nine decimal digits, nearly every token of a saved field: no sign,
// no prefix, no way out of the range, so the grammar gives just their value.
std::optional<std::int32_t> Kurze_Zahl(std::string_view wort)
{
    if (wort.empty() || wort.size() > 9)
        return std::nullopt;
    std::int32_t wert = 0;
    for (const char c : wort) {
        const auto ziffer = static_cast<unsigned char>(c - '0');
        if (ziffer > 9)
            return std::nullopt;
        wert = wert * 10 + ziffer;
    }
    return wert;
}

} // namespace

void Feldleser::Wort(std::string_view wort)
{
    std::optional<std::int32_t> wert = Kurze_Zahl(wort);
    if (!wert)
        wert = plattform::Zahl_Lesen(wort);
    if (!wert)
        Keine_Zahl(zeile_, wort);
    if (werte_.size() + 1 >= grenze_)
        throw plattform::Bereichsfehler();
    if (werte_.size() == werte_.capacity())
        Wachsen();
    werte_.push_back(*wert);
}

void Feldleser::Wachsen()
{
    std::size_t neu = std::min(std::max<std::size_t>(4096, werte_.size() * 2), grenze_);
    // Once a few thousand values are known, the length of the whole text
    // tells how many are to come, and the field is sized once for them. That
    // is a guess (a long comment misleads it), so memory that cannot hold it
    // is no reason to refuse; the field then grows as any vector does, and
    // Ende gives back what the guess took too much.
    if (groesse_ > 0 && werte_.size() >= 4096 && stand_ > 0) {
        const double geschaetzt =
            static_cast<double>(werte_.size()) * static_cast<double>(groesse_) / static_cast<double>(stand_) * 1.02
            + 4096;
        if (geschaetzt > static_cast<double>(werte_.size()) && geschaetzt < static_cast<double>(neu)) {
            neu = static_cast<std::size_t>(geschaetzt);
        } else if (geschaetzt >= static_cast<double>(neu)) {
            const auto gross = static_cast<std::size_t>(std::min(geschaetzt, static_cast<double>(grenze_)));
            if (static_cast<std::uint64_t>(gross) * sizeof(std::int32_t) <= plattform::Verfuegbarer_Speicher())
                neu = gross;
        }
    }
    plattform::Speicher_Pruefen(static_cast<std::uint64_t>(neu) * sizeof(std::int32_t));
    werte_.reserve(neu);
}

std::vector<std::int32_t> Feldleser::Ende(Herkunft herkunft, const Weiter& weiter)
{
    if (anfang_) {
        // A text shorter than a byte order mark.
        anfang_ = false;
        std::string beginn;
        beginn.swap(angefangen_);
        Scannen(beginn, 0);
    }
    if (!angefangen_.empty()) {
        Wort(angefangen_);
        angefangen_.clear();
    }
    if (kommentar_ && kopfLesen_)
        Kopf_Pruefen();
    if (werte_.empty())
        throw plattform::Fehler(herkunft == Herkunft::Datei ? Meldung_DateiOhneZahl() : Meldung_TextOhneZahl());
    if (kopfzahl_ && *kopfzahl_ != werte_.size())
        throw plattform::Fehler(Meldung_Kopfzahl(herkunft, *kopfzahl_, werte_.size()));
    // A guess that took far more than the values need would hold that memory
    // for the field's life; a copy of the right size gives it back, where
    // memory holds the copy.
    const std::size_t zuviel = werte_.capacity() - werte_.size();
    if (zuviel <= werte_.size() / 16 + 4096
        || static_cast<std::uint64_t>(werte_.size()) * sizeof(std::int32_t) > plattform::Verfuegbarer_Speicher())
        return std::move(werte_);
    std::vector<std::int32_t> genau;
    genau.reserve(werte_.size());
    In_Stuecken(werte_.size(), weiter, [&](std::size_t von, std::size_t bis) {
        genau.insert(genau.end(), werte_.begin() + static_cast<std::ptrdiff_t>(von),
                     werte_.begin() + static_cast<std::ptrdiff_t>(bis));
    });
    werte_ = std::vector<std::int32_t>();
    return genau;
}

QString Meldung_DateiOhneZahl()
{
    return u"Die Datei enthält keine Zahl"_s;
}

QString Meldung_TextOhneZahl()
{
    return u"Die Zwischenablage enthält keine Zahl"_s;
}

QString Meldung_DateiGeaendert()
{
    return u"Die Datei hat sich beim Lesen geändert"_s;
}

QString Meldung_Kopfzahl(Herkunft herkunft, std::uint64_t genannt, std::size_t gefunden)
{
    return u"Die Kopfzeile nennt %1 Elemente, %2 enthält aber %3"_s.arg(genannt)
        .arg(herkunft == Herkunft::Datei ? u"die Datei"_s : u"die Zwischenablage"_s)
        .arg(gefunden);
}

std::vector<std::int32_t> Text_Lesen(const QString& text, const std::function<void(double anteil)>& weiter)
{
    // Converted and read a slice at a time, as a file is: the text is never
    // held twice, and the window answers in between. The encoder keeps a
    // surrogate pair that a slice cuts.
    constexpr qsizetype Scheibe = static_cast<qsizetype>(Lesestueck);
    Feldleser leser(static_cast<std::uint64_t>(text.size()));
    QStringEncoder utf8(QStringConverter::Utf8);
    QByteArray stueck;
    for (qsizetype von = 0; von < text.size(); von += Scheibe) {
        const QStringView teil = QStringView(text).mid(von, std::min(Scheibe, text.size() - von));
        stueck.resize(utf8.requiredSpace(teil.size()));
        char* const ende = utf8.appendToBuffer(stueck.data(), teil);
        leser.Lesen(std::string_view(stueck.constData(), static_cast<std::size_t>(ende - stueck.constData())));
        if (weiter)
            weiter(static_cast<double>(von + teil.size()) / static_cast<double>(text.size()));
    }
    return leser.Ende(Herkunft::Zwischenablage, [&weiter](std::size_t) {
        if (weiter)
            weiter(1.0);
    });
}

std::vector<std::int32_t> Datei_Lesen(const std::filesystem::path& datei,
                                      const std::function<void(double anteil)>& weiter)
{
    const QString pfad = plattform::Anzeigename(datei);
    // Not blocking, so that a FIFO cannot hold the window; it is refused
    // below like every file that is not a regular one.
    const Deskriptor offen(::open(datei.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (offen.fd() < 0)
        Nicht_Lesbar(pfad, Systemgrund(errno));
    struct stat angaben {};
    if (::fstat(offen.fd(), &angaben) != 0)
        Nicht_Lesbar(pfad, Systemgrund(errno));
    if (S_ISDIR(angaben.st_mode))
        Nicht_Lesbar(pfad, Systemgrund(EISDIR));
    if (!S_ISREG(angaben.st_mode))
        Nicht_Lesbar(pfad, Grund_Keine_Datei());

    const auto groesse = static_cast<std::uint64_t>(angaben.st_size);
    Feldleser leser(groesse);
    const auto geaendert = [&angaben](const struct stat& jetzt) {
        return jetzt.st_size != angaben.st_size || jetzt.st_mtim.tv_sec != angaben.st_mtim.tv_sec
            || jetzt.st_mtim.tv_nsec != angaben.st_mtim.tv_nsec;
    };
    std::vector<char> puffer(Lesestueck);
    std::uint64_t gelesen = 0;
    for (;;) {
        // A piece is filled whole unless the file ends, which keeps the
        // byte order mark in the first one.
        std::size_t voll = 0;
        while (voll < puffer.size()) {
            const ssize_t n = ::read(offen.fd(), puffer.data() + voll, puffer.size() - voll);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                Nicht_Lesbar(pfad, Systemgrund(errno));
            if (n == 0)
                break;
            voll += static_cast<std::size_t>(n);
        }
        if (voll == 0)
            break;
        leser.Lesen(std::string_view(puffer.data(), voll));
        gelesen += voll;
        if (weiter)
            weiter(groesse > 0 ? std::min(1.0, static_cast<double>(gelesen) / static_cast<double>(groesse)) : 1.0);
        if (voll < puffer.size())
            break;
    }
    // A file cut or written while it was read would load as a mix of old
    // and new, or short, without a word. A file of the system's own that
    // gives its size as 0 (under /proc, say) has no size to hold to.
    struct stat danach {};
    if (::fstat(offen.fd(), &danach) != 0)
        Nicht_Lesbar(pfad, Systemgrund(errno));
    if (groesse > 0 && (gelesen != groesse || geaendert(danach)))
        throw plattform::Fehler(Meldung_DateiGeaendert());
    return leser.Ende(Herkunft::Datei, [&weiter](std::size_t) {
        if (weiter)
            weiter(1.0);
    });
}

Neues_Feld Feld_Vorbereiten(std::vector<std::int32_t> werte, const Weiter& weiter)
{
    plattform::Speicher_Pruefen(static_cast<std::uint64_t>(werte.size()) * sizeof(std::int32_t));
    auto kopie = std::make_shared<std::vector<std::int32_t>>();
    kopie->reserve(werte.size());
    std::int32_t maximum = 0;
    In_Stuecken(werte.size(), weiter, [&](std::size_t von, std::size_t bis) {
        const auto anfang = werte.begin() + static_cast<std::ptrdiff_t>(von);
        const auto ende = werte.begin() + static_cast<std::ptrdiff_t>(bis);
        kopie->insert(kopie->end(), anfang, ende);
        maximum = std::max(maximum, *std::max_element(anfang, ende));
    });
    return {std::move(werte), std::move(kopie), maximum};
}

void Feld_Formatieren(std::span<const std::int32_t> feld,
                      const std::function<void(std::string_view text, std::size_t fertig)>& schreiben)
{
    schreiben("# Ordnarium-Feld, " + std::to_string(feld.size()) + " Elemente\n", 0);
    // A quarter of the fillers' slices: formatting and writing one stays
    // well within the window's round of events.
    constexpr std::size_t Schreibstueck = Stueck / 4;
    std::string text;
    for (std::size_t von = 0; von < feld.size(); von += Schreibstueck) {
        const std::size_t bis = std::min(feld.size(), von + Schreibstueck);
        // At most 11 characters and the line feed per value.
        text.resize((bis - von) * 12);
        char* p = text.data();
        for (std::size_t k = von; k < bis; ++k) {
            p = std::to_chars(p, text.data() + text.size(), feld[k]).ptr;
            *p++ = '\n';
        }
        schreiben(std::string_view(text.data(), static_cast<std::size_t>(p - text.data())), bis);
    }
}

void Datei_Schreiben(const QString& pfad, std::span<const std::int32_t> feld,
                     const std::function<void(double anteil)>& weiter)
{
    try {
        plattform::Ausgabedatei datei(plattform::Pfad_Aus(pfad));
        Feld_Formatieren(feld, [&](std::string_view text, std::size_t fertig) {
            datei.Schreiben(text);
            if (weiter && !feld.empty())
                weiter(static_cast<double>(fertig) / static_cast<double>(feld.size()));
        });
        // The flush to the disk, on its own thread, while the progress beats.
        datei.Festschreiben(weiter ? std::function<void()>([&weiter] { weiter(1.0); }) : std::function<void()>());
    } catch (const plattform::Ausgabefehler& fehler) {
        Nicht_Speicherbar(pfad, fehler.Meldung());
    }
}

} // namespace testfeld
