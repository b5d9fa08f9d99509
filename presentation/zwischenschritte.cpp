#include "presentation/zwischenschritte.h"

#include "presentation/schrittvergleich.h"

#include "platform/dialoge.h"
#include "platform/fehler.h"
#include "platform/speicher.h"

#include <QApplication>
#include <QClipboard>
#include <QGlyphRun>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>

#include <sys/mman.h>
#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

using namespace Qt::StringLiterals;

namespace darstellung {

namespace {

// No element takes more than 12 characters ("-2147483648 ").
constexpr std::size_t HoechstensJeElement = 12;

constexpr int Minus = 10;
constexpr int Leer = 11;

constexpr std::array<std::uint8_t, 256> Arten = [] {
    // Anything else counts as a digit zero; step lines hold nothing else.
    std::array<std::uint8_t, 256> arten{};
    for (int c = '0'; c <= '9'; ++c)
        arten[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c - '0');
    arten[static_cast<unsigned char>('-')] = Minus;
    arten[static_cast<unsigned char>(' ')] = Leer;
    return arten;
}();

int Art(char c)
{
    return Arten[static_cast<unsigned char>(c)];
}

std::size_t Punkte(std::size_t laenge)
{
    return laenge == 0 ? 1 : (laenge - 1) / ZeilenListe::Indexabstand + 1;
}

// A line's index follows its characters, on the next four-byte boundary.
std::size_t Indexbeginn(std::size_t laenge)
{
    return (laenge + alignof(Zeichenzahl) - 1) / alignof(Zeichenzahl) * alignof(Zeichenzahl);
}

std::size_t Bedarf(std::size_t laenge)
{
    return Indexbeginn(laenge) + Punkte(laenge) * sizeof(Zeichenzahl);
}

// A step line is written this many elements at a time, each slice a few
// milliseconds, with the beat in between.
constexpr std::size_t Zeilenstueck = std::size_t{1} << 20;

// Hands tun(von, bis) the slices of 0 to n, with the beat after each.
template <typename Tun>
void In_Scheiben(std::size_t n, std::size_t scheibe, const Zeilentakt& takt, Tun&& tun)
{
    for (std::size_t von = 0; von < n; von += scheibe) {
        tun(von, std::min(n, von + scheibe));
        if (takt)
            takt();
    }
}

} // namespace

std::size_t Zeilenlaenge(std::span<const std::int32_t> feld, const Zeilentakt& takt)
{
    char puffer[HoechstensJeElement];
    std::size_t laenge = 0;
    In_Scheiben(feld.size(), Zeilenstueck, takt, [&](std::size_t von, std::size_t bis) {
        for (const std::int32_t wert : feld.subspan(von, bis - von))
            laenge += static_cast<std::size_t>(std::to_chars(puffer, puffer + sizeof puffer, wert).ptr - puffer) + 1;
    });
    return laenge;
}

std::string Zwischenschrittzeile(std::span<const std::int32_t> feld, std::size_t hoechstlaenge)
{
    // A field that fits in that many is built without checks on the way.
    std::string zeile;
    zeile.reserve(std::min(feld.size() * HoechstensJeElement, hoechstlaenge));
    char puffer[HoechstensJeElement];
    for (const std::int32_t wert : feld) {
        const auto ende = std::to_chars(puffer, puffer + sizeof puffer, wert).ptr;
        *ende = ' ';
        const auto laenge = static_cast<std::size_t>(ende + 1 - puffer);
        if (laenge > hoechstlaenge - zeile.size())
            throw plattform::Einfuegefehler();
        zeile.append(puffer, laenge);
    }
    return zeile;
}

Zeichenbreiten::Zeichenbreiten(const QFont& schrift)
{
    const QFontMetricsF masse(schrift);
    for (char c = '0'; c <= '9'; ++c)
        breite_[static_cast<std::size_t>(Art(c))] = masse.horizontalAdvance(QLatin1Char(c));
    breite_[Minus] = masse.horizontalAdvance(QLatin1Char('-'));
    breite_[Leer] = masse.horizontalAdvance(QLatin1Char(' '));
}

qreal Zeichenbreiten::operator()(char c) const
{
    return breite_[static_cast<std::size_t>(Art(c))];
}

qreal Zeichenbreiten::Breite(const Zeichenzahl& anzahl) const
{
    qreal summe = 0;
    for (std::size_t i = 0; i < breite_.size(); ++i)
        summe += breite_[i] * anzahl[i];
    return summe;
}

// Blocks mapped from the system rather than the heap: the allocator keeps
// freed heap memory for reuse, which after a full listing would keep
// hundreds of megabytes in the process until it ends.
class ZeilenListe::Speicher final {
public:
    Speicher() = default;
    Speicher(const Speicher&) = delete;
    Speicher& operator=(const Speicher&) = delete;

    ~Speicher()
    {
        for (const Block& block : bloecke_)
            munmap(block.anfang, block.groesse);
    }

    char* Platz(std::size_t bytes)
    {
        bytes = (bytes + Ausrichtung - 1) / Ausrichtung * Ausrichtung;
        // A long line gets a block of its own, so the rest of a shared
        // block that it would not fit in is never left empty for it.
        if (bytes > Blockgroesse / 16) {
            Block& eigen = Abbilden(bytes);
            eigen.benutzt = bytes;
            letzter_ = Vergeben{eigen.anfang, bytes, true};
            return eigen.anfang;
        }
        if (!aktuell_ || aktuell_->groesse - aktuell_->benutzt < bytes)
            aktuell_ = &Abbilden(Blockgroesse);
        char* platz = aktuell_->anfang + aktuell_->benutzt;
        aktuell_->benutzt += bytes;
        letzter_ = Vergeben{platz, bytes, false};
        return platz;
    }

    // Gives back the room that the last call of Platz handed out.
    void Zuruecknehmen(const char* platz)
    {
        if (!letzter_ || letzter_->platz != platz)
            return;
        if (letzter_->eigen) {
            munmap(bloecke_.back().anfang, bloecke_.back().groesse);
            bloecke_.pop_back();
        } else if (aktuell_) {
            aktuell_->benutzt -= letzter_->bytes;
        }
        letzter_.reset();
    }

    std::size_t Belegt() const
    {
        std::size_t summe = 0;
        for (const Block& block : bloecke_)
            summe += block.groesse;
        return summe;
    }

private:
    static constexpr std::size_t Blockgroesse = std::size_t{4} * 1024 * 1024;
    static constexpr std::size_t Ausrichtung = alignof(Zeichenzahl);

    struct Block {
        char* anfang;
        std::size_t groesse;
        std::size_t benutzt;
    };

    Block& Abbilden(std::size_t groesse)
    {
        const auto seite = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        groesse = (groesse + seite - 1) / seite * seite;
        plattform::Speicher_Pruefen(groesse);
        if (bloecke_.size() == bloecke_.capacity()) {
            // The list of blocks moves when it grows, and with it the
            // current block.
            const std::ptrdiff_t stelle = aktuell_ ? aktuell_ - bloecke_.data() : -1;
            bloecke_.reserve(std::max<std::size_t>(16, 2 * bloecke_.capacity()));
            aktuell_ = stelle >= 0 ? bloecke_.data() + stelle : nullptr;
        }
        void* anfang = mmap(nullptr, groesse, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (anfang == MAP_FAILED)
            throw std::bad_alloc();
        return bloecke_.emplace_back(Block{static_cast<char*>(anfang), groesse, 0});
    }

    std::vector<Block> bloecke_;
    Block* aktuell_ = nullptr;
    // What Platz handed out last: in a block of its own or in the current.
    struct Vergeben {
        const char* platz;
        std::size_t bytes;
        bool eigen;
    };
    std::optional<Vergeben> letzter_;
};

ZeilenListe::ZeilenListe(QObject* parent)
    : QAbstractListModel(parent)
    , speicher_(std::make_unique<Speicher>())
{
}

ZeilenListe::~ZeilenListe() = default;

int ZeilenListe::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(zeilen_.size());
}

QVariant ZeilenListe::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
        return {};
    const std::string_view zeile = Zeile(index.row());
    return QString::fromLatin1(zeile.data(), static_cast<qsizetype>(zeile.size()));
}

std::string_view ZeilenListe::Zeile(int reihe) const
{
    const Eintrag& eintrag = zeilen_[static_cast<std::size_t>(reihe)];
    return {eintrag.daten, eintrag.laenge};
}

char* ZeilenListe::Platz(std::size_t laenge)
{
    if (zeilen_.size() == zeilen_.capacity()) {
        const std::size_t neu = std::max<std::size_t>(64, 2 * zeilen_.capacity());
        plattform::Speicher_Pruefen(neu * sizeof(Eintrag));
        zeilen_.reserve(neu);
    }
    return speicher_->Platz(Bedarf(laenge));
}

void ZeilenListe::Eintragen(char* daten, std::size_t laenge, const Zeilentakt& takt)
{
    auto* index = reinterpret_cast<Zeichenzahl*>(daten + Indexbeginn(laenge));
    Zeichenzahl anzahl{};
    std::size_t bisPunkt = Indexabstand;
    // About as many characters as a slice of elements writes.
    In_Scheiben(laenge, 4 * Zeilenstueck, takt, [&](std::size_t von, std::size_t bis) {
        for (std::size_t i = von; i < bis; ++i) {
            if (bisPunkt == 0) {
                *index++ = anzahl;
                bisPunkt = Indexabstand;
            }
            --bisPunkt;
            ++anzahl[static_cast<std::size_t>(Art(daten[i]))];
        }
    });
    *index = anzahl;

    const int reihe = rowCount();
    beginInsertRows({}, reihe, reihe);
    zeilen_.push_back({daten, static_cast<std::uint32_t>(laenge)});
    zeichen_ += laenge;
    if (laengste_ < 0 || laenge > Zeile(laengste_).size())
        laengste_ = reihe;
    endInsertRows();
}

void ZeilenListe::Anhaengen(std::string_view zeile)
{
    if (zeile.size() > Freie_Zeichen())
        throw plattform::Einfuegefehler();
    char* daten = Platz(zeile.size());
    std::memcpy(daten, zeile.data(), zeile.size());
    Eintragen(daten, zeile.size());
}

void ZeilenListe::Feld_Anhaengen(std::span<const std::int32_t> feld, const Zeilentakt& takt)
{
    const std::size_t laenge = Zeilenlaenge(feld, takt);
    if (laenge > Freie_Zeichen())
        throw plattform::Einfuegefehler();
    const Speicher* const speicher = speicher_.get();
    char* daten = Platz(laenge);
    // The beat lets the window handle input, a reset among it, which
    // empties the listing and its storage with the room taken here.
    const Zeilentakt schlag = [&] {
        if (takt)
            takt();
        if (speicher_.get() != speicher)
            throw Geleert{};
    };
    try {
        char* stelle = daten;
        In_Scheiben(feld.size(), Zeilenstueck, schlag, [&](std::size_t von, std::size_t bis) {
            for (const std::int32_t wert : feld.subspan(von, bis - von)) {
                stelle = std::to_chars(stelle, stelle + HoechstensJeElement, wert).ptr;
                *stelle++ = ' ';
            }
        });
        Eintragen(daten, laenge, schlag);
    } catch (const Geleert&) {
        // The line goes with the others it would have joined.
        return;
    } catch (...) {
        if (speicher_.get() == speicher)
            speicher_->Zuruecknehmen(daten);
        throw;
    }
}

void Zeile_Pruefen(std::span<const std::int32_t> feld, std::size_t frei, const Zeilentakt& takt)
{
    const std::size_t laenge = Zeilenlaenge(feld, takt);
    if (laenge > ZeilenListe::Kapazitaet)
        throw plattform::Einfuegefehler();
    if (Bedarf(laenge) > plattform::Verfuegbarer_Speicher() + frei)
        throw std::bad_alloc();
}

void ZeilenListe::Leeren()
{
    beginResetModel();
    speicher_ = std::make_unique<Speicher>();
    std::vector<Eintrag>().swap(zeilen_);
    zeichen_ = 0;
    laengste_ = -1;
    breiteste_ = {};
    endResetModel();
#if defined(__GLIBC__)
    // What the line table took from the heap goes back as well.
    malloc_trim(0);
#endif
}

const Zeichenzahl* ZeilenListe::Index(int reihe) const
{
    const Eintrag& eintrag = zeilen_[static_cast<std::size_t>(reihe)];
    return reinterpret_cast<const Zeichenzahl*>(eintrag.daten + Indexbeginn(eintrag.laenge));
}

std::size_t ZeilenListe::Indexpunkte(int reihe) const
{
    return Punkte(Zeile(reihe).size());
}

Indexpunkt ZeilenListe::Punkt(int reihe, std::size_t nummer) const
{
    if (nummer == 0)
        return {};
    const Zeichenzahl& anzahl = Index(reihe)[nummer - 1];
    return {nummer * Indexabstand, anzahl[Leer], anzahl};
}

const Zeichenzahl& ZeilenListe::Zeichen_Gesamt(int reihe) const
{
    return Index(reihe)[Indexpunkte(reihe) - 1];
}

Zeichenstelle ZeilenListe::Stelle_Bei(int reihe, qreal x, const Zeichenbreiten& breiten) const
{
    // The last indexed place that ends left of x, then character by
    // character from there.
    std::size_t unten = 0;
    std::size_t oben = Indexpunkte(reihe);
    while (oben - unten > 1) {
        const std::size_t mitte = unten + (oben - unten) / 2;
        if (breiten.Breite(Punkt(reihe, mitte).anzahl) < x)
            unten = mitte;
        else
            oben = mitte;
    }
    const Indexpunkt punkt = Punkt(reihe, unten);
    const std::string_view zeile = Zeile(reihe);
    Zeichenstelle stelle{punkt.zeichen, punkt.element, breiten.Breite(punkt.anzahl)};
    while (stelle.zeichen < zeile.size() && stelle.x + breiten(zeile[stelle.zeichen]) <= x) {
        stelle.x += breiten(zeile[stelle.zeichen]);
        if (zeile[stelle.zeichen] == ' ')
            ++stelle.element;
        ++stelle.zeichen;
    }
    return stelle;
}

Zeichenzahl ZeilenListe::Zeichen_Vor(int reihe, std::size_t zeichen) const
{
    const std::string_view zeile = Zeile(reihe);
    zeichen = std::min(zeichen, zeile.size());
    const Indexpunkt punkt = Punkt(reihe, std::min(zeichen / Indexabstand, Indexpunkte(reihe) - 1));
    Zeichenzahl anzahl = punkt.anzahl;
    for (std::size_t i = punkt.zeichen; i < zeichen; ++i)
        ++anzahl[static_cast<std::size_t>(Art(zeile[i]))];
    return anzahl;
}

std::size_t ZeilenListe::Elementanfang(int reihe, std::size_t element) const
{
    if (element == 0)
        return 0;
    // The last indexed place inside an element before the one sought.
    std::size_t unten = 0;
    std::size_t oben = Indexpunkte(reihe);
    while (oben - unten > 1) {
        const std::size_t mitte = unten + (oben - unten) / 2;
        if (Punkt(reihe, mitte).element < element)
            unten = mitte;
        else
            oben = mitte;
    }
    const Indexpunkt punkt = Punkt(reihe, unten);
    const std::string_view zeile = Zeile(reihe);
    std::size_t gezaehlt = punkt.element;
    for (std::size_t i = punkt.zeichen; i < zeile.size(); ++i)
        if (zeile[i] == ' ' && ++gezaehlt == element)
            return i + 1;
    return zeile.size();
}

qreal ZeilenListe::Breite(int reihe, const Zeichenbreiten& breiten) const
{
    return breiten.Breite(Zeichen_Gesamt(reihe));
}

int ZeilenListe::Breiteste_Zeile(const Zeichenbreiten& breiten) const
{
    if (breiteste_.breiten != breiten)
        breiteste_ = {breiten, 0, -1, 0};
    for (; breiteste_.gemessen < rowCount(); ++breiteste_.gemessen) {
        const qreal breite = Breite(breiteste_.gemessen, breiten);
        if (breiteste_.breiteste < 0 || breite > breiteste_.breite) {
            breiteste_.breiteste = breiteste_.gemessen;
            breiteste_.breite = breite;
        }
    }
    return breiteste_.breiteste;
}

std::size_t ZeilenListe::Belegte_Bytes() const
{
    return speicher_->Belegt() + zeilen_.capacity() * sizeof(Eintrag);
}

void ZeilenListe::Kuerzen(int zeilen)
{
    if (zeilen < 0 || zeilen >= rowCount())
        return;
    beginRemoveRows({}, zeilen, rowCount() - 1);
    // The dropped lines' bytes stay in their blocks until the listing is
    // emptied; the capacity counts only the lines that remain.
    for (auto z = zeilen_.begin() + zeilen; z != zeilen_.end(); ++z)
        zeichen_ -= z->laenge;
    zeilen_.erase(zeilen_.begin() + zeilen, zeilen_.end());
    if (laengste_ >= zeilen) {
        laengste_ = -1;
        for (std::size_t r = 0; r < zeilen_.size(); ++r)
            if (laengste_ < 0 || zeilen_[r].laenge > zeilen_[static_cast<std::size_t>(laengste_)].laenge)
                laengste_ = static_cast<int>(r);
    }
    if (breiteste_.gemessen > zeilen)
        breiteste_ = {};
    endRemoveRows();
}

namespace {

QStyle* Stil(const QStyleOptionViewItem& option)
{
    return option.widget ? option.widget->style() : QApplication::style();
}

// The horizontal space the style keeps on either side of an item's text.
int Textrand(const QStyleOptionViewItem& option)
{
    return Stil(option)->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
}

// WCAG's relative luminance of a colour.
double Leuchtdichte(const QColor& farbe)
{
    const auto linear = [](double kanal) {
        return kanal <= 0.04045 ? kanal / 12.92 : std::pow((kanal + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(farbe.redF()) + 0.7152 * linear(farbe.greenF()) + 0.0722 * linear(farbe.blueF());
}

double Kontrast(const QColor& a, const QColor& b)
{
    const double la = Leuchtdichte(a);
    const double lb = Leuchtdichte(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

Hervorhebung Hervorhebung_Waehlen(const QColor& hintergrund, const std::function<double(const QColor& farbe)>& gemessen)
{
    static const QColor Farben[] = {QColor(0xb4, 0x00, 0x00), QColor(0x40, 0x00, 0x00), QColor(0xff, 0xe1, 0x4d),
                                    QColor(Qt::black), QColor(Qt::white)};
    constexpr std::size_t Rote = 2;
    constexpr double Textkontrast = 4.5;
    const auto kontrast = [&](const QColor& farbe) {
        return gemessen ? gemessen(farbe) : Kontrast(farbe, hintergrund);
    };
    std::size_t beste = 0;
    double besterKontrast = 0;
    for (std::size_t i = 0; i < std::size(Farben); ++i) {
        const double k = kontrast(Farben[i]);
        if (k >= Textkontrast) {
            beste = i;
            break;
        }
        if (k > besterKontrast) {
            beste = i;
            besterKontrast = k;
        }
    }
    return {Farben[beste], beste >= Rote};
}

namespace {

// The row's background as the style draws it, its focus frame included.
void Zeilengrund_Zeichnen(const QStyle& stil, const QStyleOptionViewItem& option, QPainter& maler)
{
    stil.drawPrimitive(QStyle::PE_PanelItemViewItem, &option, &maler, option.widget);
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect fokus;
        fokus.QStyleOption::operator=(option);
        fokus.rect = option.rect;
        fokus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        fokus.backgroundColor = option.palette.color(
            QPalette::Normal, (option.state & QStyle::State_Selected) ? QPalette::Highlight : QPalette::Window);
        stil.drawPrimitive(QStyle::PE_FrameFocusRect, &fokus, &maler, option.widget);
    }
}

} // namespace

Hervorhebung ZeilenDelegat::Hervorhebung_Fuer(const QStyleOptionViewItem& option, const Schnitte& schnitte) const
{
    const QStyle::State zustand =
        option.state & (QStyle::State_Selected | QStyle::State_Active | QStyle::State_Enabled | QStyle::State_HasFocus);
    const QPalette::ColorGroup gruppe = !(zustand & QStyle::State_Enabled) ? QPalette::Disabled
        : (zustand & QStyle::State_Active)                                 ? QPalette::Normal
                                                                           : QPalette::Inactive;
    const QStyle* stil = Stil(option);
    const QRgb base = option.palette.color(gruppe, QPalette::Base).rgb();
    const QRgb highlight = option.palette.color(gruppe, QPalette::Highlight).rgb();
    const int hoehe = option.rect.height();
    for (const Gemessen& g : gemessen_)
        if (g.base == base && g.highlight == highlight && g.zustand == zustand && g.stil == stil && g.hoehe == hoehe
            && g.schrift == schnitte.hervorgehoben)
            return g.hervorhebung;

    // A row of digits in each colour, drawn as a row is, on the background
    // the style draws behind a row in this state; the glyphs stand at
    // quarter-pixel offsets as a line's advances put them. The contrast is
    // that of the pixel furthest from the background there, at the offset
    // where it is least.
    const QString ziffern = u"0123456789-"_s;
    const QFontMetricsF masse(schnitte.hervorgehoben);
    const int rand = 10;
    QStyleOptionViewItem probe = option;
    probe.rect = QRect(0, 0, static_cast<int>(masse.horizontalAdvance(ziffern)) + 2 * rand, std::max(hoehe, 8));
    QImage grund(probe.rect.size(), QImage::Format_RGB32);
    grund.fill(option.palette.color(gruppe, QPalette::Base));
    {
        QPainter maler(&grund);
        Zeilengrund_Zeichnen(*stil, probe, maler);
    }
    const qreal grundlinie = (probe.rect.height() - schnitte.hoehe) / 2 + schnitte.oberlaenge;
    const auto gemessen = [&](const QColor& farbe) {
        double schlechtester = std::numeric_limits<double>::max();
        for (const qreal versatz : {0.0, 0.25, 0.5, 0.75}) {
            QImage bild = grund.copy();
            {
                QPainter maler(&bild);
                maler.setFont(schnitte.hervorgehoben);
                maler.setPen(farbe);
                maler.drawText(QPointF(rand + versatz, grundlinie), ziffern);
            }
            double bester = 1;
            for (int y = 0; y < bild.height(); ++y)
                for (int x = 0; x < bild.width(); ++x)
                    bester = std::max(bester, Kontrast(bild.pixelColor(x, y), grund.pixelColor(x, y)));
            schlechtester = std::min(schlechtester, bester);
        }
        return schlechtester;
    };
    const Hervorhebung hervorhebung =
        Hervorhebung_Waehlen(grund.pixelColor(grund.width() / 2, grund.height() / 2), gemessen);
    // Styles and palettes change seldom; a handful of entries covers the
    // states a view paints in.
    if (gemessen_.size() >= 8)
        gemessen_.clear();
    gemessen_.push_back({base, highlight, zustand, stil, hoehe, schnitte.hervorgehoben, hervorhebung});
    return hervorhebung;
}

const ZeilenDelegat::Schnitte& ZeilenDelegat::Schnitte_Fuer(const QFont& schrift) const
{
    if (!schnitte_ || schnitte_->schrift != schrift) {
        QFont fett = schrift;
        fett.setBold(true);
        const Zeichenbreiten breiten(schrift);
        // Bold only where it keeps every value in its place.
        Schnitte neu{schrift, breiten, Zeichenbreiten(fett) == breiten ? fett : schrift};
        neu.normal = QRawFont::fromFont(neu.schrift);
        neu.fett = QRawFont::fromFont(neu.hervorgehoben);
        // In the order of the character kinds: digits, minus, blank.
        const QString zeichen = u"0123456789- "_s;
        const QList<quint32> normal = neu.normal.glyphIndexesForString(zeichen);
        const QList<quint32> fettGlyphen = neu.fett.glyphIndexesForString(zeichen);
        neu.glyphenGueltig = neu.normal.isValid() && neu.fett.isValid() && normal.size() == Zeichenarten
            && fettGlyphen.size() == Zeichenarten
            && std::none_of(normal.begin(), normal.begin() + Leer, [](quint32 g) { return g == 0; })
            && std::none_of(fettGlyphen.begin(), fettGlyphen.begin() + Leer, [](quint32 g) { return g == 0; });
        if (neu.glyphenGueltig) {
            std::copy(normal.begin(), normal.end(), neu.glyphen.begin());
            std::copy(fettGlyphen.begin(), fettGlyphen.end(), neu.fettGlyphen.begin());
        }
        const QFontMetricsF masse(schrift);
        neu.oberlaenge = masse.ascent();
        neu.hoehe = masse.ascent() + masse.descent();
        schnitte_ = std::move(neu);
    }
    return *schnitte_;
}

QSize ZeilenDelegat::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* liste = qobject_cast<const ZeilenListe*>(index.model());
    if (!liste || liste->rowCount() == 0)
        return QStyledItemDelegate::sizeHint(option, index);
    // The style sizes a one-digit item, which gives the row height and the
    // margins; the widest line's own width replaces the digit's.
    const QStyle* stil = Stil(option);
    if (!muster_ || muster_->stil != stil || muster_->schrift != option.font) {
        QStyleOptionViewItem ziffer = option;
        ziffer.features |= QStyleOptionViewItem::HasDisplay;
        ziffer.text = u"0"_s;
        muster_ =
            Muster{option.font, stil, stil->sizeFromContents(QStyle::CT_ItemViewItem, &ziffer, QSize(), option.widget),
                   Zeichenbreiten(option.font)};
    }
    const Zeichenbreiten& breiten = muster_->breiten;
    QSize groesse = muster_->ziffer;
    const qreal zeile = liste->Breite(liste->Breiteste_Zeile(breiten), breiten);
    // A full listing of one line at a large font could pass what a widget
    // coordinate holds; its end is then out of reach, not out of range.
    constexpr qreal Hoechstbreite = 1 << 30;
    groesse.rwidth() += static_cast<int>(std::min(Hoechstbreite, std::ceil(zeile - breiten('0'))));
    return groesse;
}

const Zeichenbreiten& ZeilenDelegat::Breiten(const QFont& schrift) const
{
    return Schnitte_Fuer(schrift).breiten;
}

namespace {

// The characters of a row that a paint draws, from the first to the one
// beyond the last inside the visible part, with the changed values among
// them counted from wertanfang.
struct Ausschnitt {
    std::string_view zeile;
    std::size_t anfang = 0;
    std::size_t ende = 0;
    qreal x = 0;
    std::size_t wertanfang = 0;
    std::vector<Wertstelle> geaendert;
};

// The changed values among those painted, compared whole: from the start of
// the first painted value to the end of the last.
void Geaenderte_Finden(const ZeilenListe& liste, int reihe, std::size_t element, Ausschnitt& a)
{
    a.wertanfang = a.anfang;
    if (reihe == 0)
        return;
    while (a.wertanfang > 0 && a.zeile[a.wertanfang - 1] != ' ')
        --a.wertanfang;
    std::size_t wertende = a.ende;
    while (wertende < a.zeile.size() && a.zeile[wertende - 1] != ' ')
        ++wertende;
    const std::string_view vorher = liste.Zeile(reihe - 1);
    const std::size_t dort = liste.Elementanfang(reihe - 1, element);
    a.geaendert = Geaenderte_Werte(a.zeile.substr(a.wertanfang, wertende - a.wertanfang), vorher.substr(dort));
}

// Every character at the place the line index gives it, in one run of
// glyphs for each face, and the changed values underlined where the
// highlight asks for it. Schnitte is the delegate's measured faces.
template <typename Schnitte>
void Glyphen_Zeichnen(QPainter& maler, const QStyleOptionViewItem& option, const Schnitte& schnitte,
                      const Ausschnitt& a, const QColor& text, const Hervorhebung& hervorhebung)
{
    const Zeichenbreiten& breiten = schnitte.breiten;
    const qreal grundlinie = option.rect.top() + (option.rect.height() - schnitte.hoehe) / 2 + schnitte.oberlaenge;
    QList<quint32> glyphen[2];
    QList<QPointF> orte[2];
    // The stretches to underline, one per changed value.
    std::vector<std::pair<qreal, qreal>> striche;
    bool imStrich = false;
    qreal lauf = a.x;
    auto wert = a.geaendert.begin();
    for (std::size_t i = a.anfang; i < a.ende; ++i) {
        const char c = a.zeile[i];
        const int art = Art(c);
        while (wert != a.geaendert.end() && a.wertanfang + wert->bis <= i)
            ++wert;
        const bool hervor = wert != a.geaendert.end() && a.wertanfang + wert->von <= i;
        if (art != Leer) {
            glyphen[hervor].append(hervor ? schnitte.fettGlyphen[static_cast<std::size_t>(art)]
                                          : schnitte.glyphen[static_cast<std::size_t>(art)]);
            orte[hervor].append(QPointF(lauf, grundlinie));
        }
        const bool strich = hervor && art != Leer && hervorhebung.unterstrichen;
        if (strich && imStrich)
            striche.back().second = lauf + breiten(c);
        else if (strich)
            striche.emplace_back(lauf, lauf + breiten(c));
        imStrich = strich;
        lauf += breiten(c);
    }
    for (const bool hervor : {false, true}) {
        if (glyphen[hervor].isEmpty())
            continue;
        QGlyphRun glyphenlauf;
        glyphenlauf.setRawFont(hervor ? schnitte.fett : schnitte.normal);
        glyphenlauf.setGlyphIndexes(glyphen[hervor]);
        glyphenlauf.setPositions(orte[hervor]);
        maler.setPen(hervor ? hervorhebung.farbe : text);
        maler.drawGlyphRun(QPointF(), glyphenlauf);
    }
    if (striche.empty())
        return;
    // Solid, on whole pixels, and inside the row.
    const qreal dicke = std::max<qreal>(1, std::round(schnitte.fett.lineThickness()));
    const qreal y = std::min(std::round(grundlinie + std::max<qreal>(1, schnitte.fett.underlinePosition())),
                             option.rect.bottom() + 1 - dicke);
    for (const auto& [von, bis] : striche)
        maler.fillRect(QRectF(std::round(von), y, std::round(bis) - std::round(von), dicke), hervorhebung.farbe);
}

// A font without these glyphs, run by run through the text layout.
template <typename Schnitte>
void Text_Zeichnen(QPainter& maler, const QStyleOptionViewItem& option, const Schnitte& schnitte, const Ausschnitt& a,
                   const QColor& text, const Hervorhebung& hervorhebung)
{
    const qreal rechterRand = option.rect.right() + 1;
    qreal lauf = a.x;
    const auto zeichnen = [&](std::size_t von, std::size_t bis, bool hervor) {
        if (bis <= von)
            return;
        QFont schrift = hervor ? schnitte.hervorgehoben : schnitte.schrift;
        schrift.setUnderline(hervor && hervorhebung.unterstrichen);
        maler.setFont(schrift);
        maler.setPen(hervor ? hervorhebung.farbe : text);
        const QString teil = QString::fromLatin1(a.zeile.data() + von, static_cast<qsizetype>(bis - von));
        const QRectF feld(lauf, option.rect.top(), rechterRand - lauf, option.rect.height());
        maler.drawText(feld, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, teil);
        for (std::size_t i = von; i < bis; ++i)
            lauf += schnitte.breiten(a.zeile[i]);
    };
    std::size_t bisher = a.anfang;
    for (const Wertstelle& wert : a.geaendert) {
        const std::size_t von = std::clamp(a.wertanfang + wert.von, a.anfang, a.ende);
        const std::size_t bis = std::clamp(a.wertanfang + wert.bis, a.anfang, a.ende);
        zeichnen(bisher, von, false);
        zeichnen(von, bis, true);
        bisher = std::max(bisher, bis);
    }
    zeichnen(bisher, a.ende, false);
}

} // namespace

void ZeilenDelegat::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* liste = qobject_cast<const ZeilenListe*>(index.model());
    if (!liste || !index.isValid() || index.row() >= liste->rowCount()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The focus frame goes under the text: a style may tint its inside,
    // which over the glyphs would soften them.
    Zeilengrund_Zeichnen(*Stil(option), option, *painter);

    // Only the part of the row inside the viewport and the painted region.
    QRectF sichtbar = option.rect;
    if (const auto* ansicht = qobject_cast<const QAbstractScrollArea*>(option.widget))
        sichtbar &= QRectF(ansicht->viewport()->rect());
    if (painter->hasClipping())
        sichtbar &= painter->clipBoundingRect();
    const int reihe = index.row();
    const Schnitte& schnitte = Schnitte_Fuer(option.font);
    const Zeichenbreiten& breiten = schnitte.breiten;
    Ausschnitt a;
    a.zeile = liste->Zeile(reihe);
    const qreal links = option.rect.left() + Textrand(option);
    const Zeichenstelle stelle = liste->Stelle_Bei(reihe, sichtbar.left() - links, breiten);
    a.x = links + stelle.x;
    a.anfang = stelle.zeichen;
    a.ende = a.anfang;
    for (qreal rechts = a.x; a.ende < a.zeile.size() && rechts <= sichtbar.right(); ++a.ende)
        rechts += breiten(a.zeile[a.ende]);
    if (a.ende <= a.anfang)
        return;

    const QPalette::ColorGroup gruppe = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
        : (option.state & QStyle::State_Active)                                 ? QPalette::Normal
                                                                                : QPalette::Inactive;
    const bool gewaehlt = option.state & QStyle::State_Selected;
    Geaenderte_Finden(*liste, reihe, stelle.element, a);

    painter->save();
    const QColor text = option.palette.color(gruppe, gewaehlt ? QPalette::HighlightedText : QPalette::Text);
    const Hervorhebung hervorhebung = Hervorhebung_Fuer(option, schnitte);
    if (schnitte.glyphenGueltig)
        Glyphen_Zeichnen(*painter, option, schnitte, a, text, hervorhebung);
    else
        Text_Zeichnen(*painter, option, schnitte, a, text, hervorhebung);
    painter->restore();
}

ZeilenAnsicht::ZeilenAnsicht(QWidget* parent)
    : Listenansicht(parent)
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setItemDelegate(new ZeilenDelegat(this));
    // The scroll bars change with every new line; filling their own
    // background spares the group box and the window behind them a repaint
    // at every step.
    for (QWidget* teil : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (teil != viewport())
            teil->setAutoFillBackground(true);
    nachfuehren_.setSingleShot(true);
    nachfuehren_.setInterval(0);
    connect(&nachfuehren_, &QTimer::timeout, this, &ZeilenAnsicht::Nachfuehren);
}

void ZeilenAnsicht::setModel(QAbstractItemModel* neu)
{
    if (QAbstractItemModel* alt = model())
        disconnect(alt, nullptr, this, nullptr);
    Listenansicht::setModel(neu);
    if (!neu)
        return;
    // Whether the user was at the end is decided before the row arrives,
    // while the scroll range still ends at the row before it.
    connect(neu, &QAbstractItemModel::rowsAboutToBeInserted, this, [this] {
        const QScrollBar* leiste = verticalScrollBar();
        amEnde_ = leiste->value() >= leiste->maximum();
    });
    connect(neu, &QAbstractItemModel::modelReset, this, [this] {
        amEnde_ = true;
        seitlichGesetzt_ = 0;
    });
}

void ZeilenAnsicht::Nachfuehren()
{
    scrollToBottom();
    Seitlich_Nachfuehren();
}

void ZeilenAnsicht::Seitlich_Nachfuehren()
{
    const auto* liste = qobject_cast<const ZeilenListe*>(model());
    QScrollBar* leiste = horizontalScrollBar();
    if (!liste || liste->rowCount() < 2 || leiste->value() != seitlichGesetzt_)
        return;
    const int reihe = liste->rowCount() - 1;
    const std::string_view zeile = liste->Zeile(reihe);
    const std::size_t anfang = Erste_Aenderung(zeile, liste->Zeile(reihe - 1));
    if (anfang == std::string_view::npos)
        return;
    const std::size_t ende = std::min(zeile.find(' ', anfang), zeile.size());

    // The new line may be the widest; the range has to know it first.
    executeDelayedItemsLayout();
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // Asked at every paced step: the widths the rows are painted with.
    const auto* delegat = qobject_cast<const ZeilenDelegat*>(itemDelegate());
    const Zeichenbreiten breiten = delegat ? delegat->Breiten(option.font) : Zeichenbreiten(option.font);
    const qreal links = Textrand(option) + breiten.Breite(liste->Zeichen_Vor(reihe, anfang));
    qreal rechts = links;
    for (std::size_t i = anfang; i < ende; ++i)
        rechts += breiten(zeile[i]);
    const int sicht = viewport()->width();
    if (links < leiste->value() || rechts > leiste->value() + sicht) {
        // Into the middle, so that the changes near it show without a jump
        // at every step.
        const qreal mitte = (links + rechts - sicht) / 2;
        leiste->setValue(static_cast<int>(std::clamp<qreal>(mitte, leiste->minimum(), leiste->maximum())));
    }
    seitlichGesetzt_ = leiste->value();
}

void ZeilenAnsicht::Lauf_Beendet()
{
    // Following the last line, still due, goes first.
    if (nachfuehren_.isActive()) {
        nachfuehren_.stop();
        Nachfuehren();
    }
    QScrollBar* leiste = horizontalScrollBar();
    if (leiste->value() != seitlichGesetzt_)
        return;
    leiste->setValue(leiste->minimum());
    seitlichGesetzt_ = leiste->value();
}

void ZeilenAnsicht::rowsInserted(const QModelIndex& parent, int start, int end)
{
    Listenansicht::rowsInserted(parent, start, end);
    // Once per paced step, or once after a run that does not wait.
    if (amEnde_)
        nachfuehren_.start();
}

void ZeilenAnsicht::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        Kopieren();
        return;
    }
    // Enter here is not meant for the window's default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    Listenansicht::keyPressEvent(event);
}

void ZeilenAnsicht::Kopieren() const
{
    const auto* liste = qobject_cast<const ZeilenListe*>(model());
    if (!liste)
        return;
    // The rows by ranges, not as a list of indexes: a full listing can hold
    // a hundred million lines.
    std::vector<std::pair<int, int>> bereiche;
    for (const QItemSelectionRange& bereich : selectionModel()->selection())
        bereiche.emplace_back(bereich.top(), bereich.bottom());
    std::sort(bereiche.begin(), bereiche.end());
    // Each row once, where ranges overlap.
    int weiter = 0;
    for (auto& [oben, unten] : bereiche) {
        oben = std::max(oben, weiter);
        weiter = std::max(weiter, unten + 1);
    }
    std::uint64_t laenge = 0;
    for (const auto& [oben, unten] : bereiche)
        for (int reihe = oben; reihe <= unten; ++reihe)
            laenge += liste->Zeile(reihe).size() + 1;
    try {
        // One byte per character, as the lines are held: their characters
        // are ASCII and so their own UTF-8. The check comes first, since a
        // copy of a full listing is as large as the listing itself.
        plattform::Speicher_Pruefen(laenge);
        QByteArray text;
        text.reserve(static_cast<qsizetype>(laenge));
        for (const auto& [oben, unten] : bereiche) {
            for (int reihe = oben; reihe <= unten; ++reihe) {
                const std::string_view zeile = liste->Zeile(reihe);
                text.append(zeile.data(), static_cast<qsizetype>(zeile.size()));
                text.append('\n');
            }
        }
        auto daten = std::make_unique<QMimeData>();
        // Both names share the one buffer; X11 asks for either.
        daten->setData(u"text/plain;charset=utf-8"_s, text);
        daten->setData(u"text/plain"_s, text);
        QApplication::clipboard()->setMimeData(daten.release());
    } catch (const std::bad_alloc&) {
        // The listing and the clipboard stay as they were.
        plattform::Fehlerbox(plattform::Speichermangel_Meldung());
    }
}

} // namespace darstellung
