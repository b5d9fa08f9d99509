#pragma once

#include "presentation/listenansicht.h"

#include <QAbstractListModel>
#include <QColor>
#include <QFont>
#include <QRawFont>
#include <QStyledItemDelegate>
#include <QTimer>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace darstellung {

// The step line of a field: each element's decimal text followed by one
// blank. Throws Einfuegefehler instead of building a line longer than
// hoechstlaenge characters.
std::string Zwischenschrittzeile(std::span<const std::int32_t> feld, std::size_t hoechstlaenge);

// The beat that long work on a step line gives after each slice, so that
// the window answers meanwhile; it may end the work by throwing.
using Zeilentakt = std::function<void()>;

// The length of the field's step line, counted in slices.
std::size_t Zeilenlaenge(std::span<const std::int32_t> feld, const Zeilentakt& takt = {});

// Whether an empty listing takes the field's step line: throws Einfuegefehler
// when it is longer than the listing holds, and std::bad_alloc when memory
// cannot hold it, counting frei as memory that emptying the listing gives
// back. For a field that is to replace the one shown, before it does.
void Zeile_Pruefen(std::span<const std::int32_t> feld, std::size_t frei, const Zeilentakt& takt = {});

// The characters a step line is made of, each with its own count: the ten
// digits, the minus sign and the blank.
constexpr int Zeichenarten = 12;
using Zeichenzahl = std::array<std::uint32_t, Zeichenarten>;

// The advance of each character a step line can hold, in one font.
class Zeichenbreiten final {
public:
    explicit Zeichenbreiten(const QFont& schrift);

    qreal operator()(char c) const;
    // The width of a text with these counts of each character.
    qreal Breite(const Zeichenzahl& anzahl) const;

    bool operator==(const Zeichenbreiten&) const = default;

private:
    std::array<qreal, Zeichenarten> breite_{};
};

// A place in a line that the line index records.
struct Indexpunkt {
    std::size_t zeichen = 0; // characters before it
    std::size_t element = 0; // number of the field element whose text holds it, from 0
    Zeichenzahl anzahl{}; // each character's count before it
};

// The character of a line at some distance from its start.
struct Zeichenstelle {
    std::size_t zeichen = 0; // its position; the line's length past the end
    std::size_t element = 0; // number of the field element whose text holds it
    qreal x = 0; // its left edge
};

// The lines of the step listing, held as plain bytes (they are digits, minus
// signs and blanks) and turned into text only for the rows that are painted.
// Lines lie back to back in large blocks mapped from the system, so a line
// costs its characters and a few dozen bytes, and emptying the listing hands
// every block back at once. Each line carries an index of what came before
// every Indexabstand-th character, which lets a paint start anywhere in a
// line of millions of characters without walking up to it.
class ZeilenListe final : public QAbstractListModel {
    Q_OBJECT

public:
    // The listing holds at most this many characters in all lines together.
    static constexpr std::size_t Kapazitaet = std::size_t{256} * 1024 * 1024;
    static constexpr std::size_t Indexabstand = 4096;

    explicit ZeilenListe(QObject* parent = nullptr);
    ~ZeilenListe() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Characters that a further line may still have.
    std::size_t Freie_Zeichen() const { return Kapazitaet - zeichen_; }
    // Throws Einfuegefehler when the line does not fit, std::bad_alloc when
    // memory cannot hold it; the listing stays as it was either way.
    void Anhaengen(std::string_view zeile);
    // Appends the step line of the field, written straight into the
    // listing's storage in slices with takt after each. Ended by takt, or
    // refused, it leaves the listing as it was.
    void Feld_Anhaengen(std::span<const std::int32_t> feld, const Zeilentakt& takt = {});
    void Leeren();
    // Drops every line after the first zeilen, as for a run that was
    // cancelled.
    void Kuerzen(int zeilen);

    std::string_view Zeile(int reihe) const;
    // The row with the most characters.
    int Laengste_Zeile() const { return laengste_; }

    // The indexed places of a line: the start, then every Indexabstand-th
    // character before its end.
    std::size_t Indexpunkte(int reihe) const;
    Indexpunkt Punkt(int reihe, std::size_t nummer) const;
    // The first character of the line that reaches beyond x, the left edge
    // of what a paint shows: found from the index and at most Indexabstand
    // characters of walking.
    Zeichenstelle Stelle_Bei(int reihe, qreal x, const Zeichenbreiten& breiten) const;
    // Each character's count in the whole line.
    const Zeichenzahl& Zeichen_Gesamt(int reihe) const;
    // Each character's count before a place of the line.
    Zeichenzahl Zeichen_Vor(int reihe, std::size_t zeichen) const;
    // Where the element with this number begins; the line's length when the
    // line has fewer elements. Found from the index and at most Indexabstand
    // characters of walking.
    std::size_t Elementanfang(int reihe, std::size_t element) const;

    // The widest line in a font and its width; -1 and 0 when there is none.
    // Remembers what it has measured, so a line appended costs one sum.
    int Breiteste_Zeile(const Zeichenbreiten& breiten) const;
    qreal Breite(int reihe, const Zeichenbreiten& breiten) const;

    // Bytes the listing has taken from the system for lines and index.
    std::size_t Belegte_Bytes() const;

private:
    struct Eintrag {
        const char* daten;
        std::uint32_t laenge;
    };
    class Speicher;
    // The listing was emptied while a line was being written.
    struct Geleert {};

    // Room for a line and its index; the line goes at the returned place.
    char* Platz(std::size_t laenge);
    void Eintragen(char* daten, std::size_t laenge, const Zeilentakt& takt = {});
    const Zeichenzahl* Index(int reihe) const;

    std::unique_ptr<Speicher> speicher_;
    std::vector<Eintrag> zeilen_;
    std::size_t zeichen_ = 0;
    int laengste_ = -1;

    mutable struct {
        std::optional<Zeichenbreiten> breiten;
        int gemessen = 0;
        int breiteste = -1;
        qreal breite = 0;
    } breiteste_;
};

// How a changed value is shown on a background: in the first of a red, a
// dark red, a yellow, black and white that stands out from it at least
// 4.5 : 1, the contrast asked of text, or in the one that stands out most.
// Where neither red does, the value is underlined as well, so that it still
// reads as changed. The contrast is the colours' own, or what gemessen
// measures of the colour as drawn there.
struct Hervorhebung {
    QColor farbe;
    bool unterstrichen = false;
};
Hervorhebung Hervorhebung_Waehlen(const QColor& hintergrund,
                                  const std::function<double(const QColor& farbe)>& gemessen = {});

// Every row of the listing is as wide as its widest line, so the view can
// keep uniform row sizes. A row draws just the characters that fall into
// the viewport, found through the line's index, which keeps painting cheap
// however long the lines are. The values that differ from the line before
// at the same element number stand out in the highlight colour, in bold
// where the bold face is as wide; they are found for the painted part
// alone, so highlighting costs no memory and little time.
class ZeilenDelegat final : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The advances of a step line's characters in the font, measured once.
    const Zeichenbreiten& Breiten(const QFont& schrift) const;

private:
    // What sizing a row takes from style and font, asked for at every line
    // a run appends.
    struct Muster {
        QFont schrift;
        const QStyle* stil;
        QSize ziffer;
        Zeichenbreiten breiten;
    };
    mutable std::optional<Muster> muster_;

    // The faces a paint draws with, measured once per font, with the glyph
    // of each character a step line holds. Glyphs placed at the advances the
    // line index counts with need no text layout, so a row costs the same
    // however many changed values break it up.
    struct Schnitte {
        QFont schrift;
        Zeichenbreiten breiten;
        QFont hervorgehoben;
        QRawFont normal{};
        QRawFont fett{};
        std::array<quint32, Zeichenarten> glyphen{};
        std::array<quint32, Zeichenarten> fettGlyphen{};
        qreal oberlaenge = 0;
        qreal hoehe = 0;
        bool glyphenGueltig = false;
    };
    const Schnitte& Schnitte_Fuer(const QFont& schrift) const;
    mutable std::optional<Schnitte> schnitte_;

    // The highlight for a row as the style draws it: chosen by the contrast
    // that the glyphs reach on the background actually drawn, which the
    // palette's colour need not be and antialiasing softens. Measured once
    // for each background and face.
    Hervorhebung Hervorhebung_Fuer(const QStyleOptionViewItem& option, const Schnitte& schnitte) const;
    struct Gemessen {
        QRgb base;
        QRgb highlight;
        QStyle::State zustand;
        const QStyle* stil;
        int hoehe;
        QFont schrift;
        Hervorhebung hervorhebung;
    };
    mutable std::vector<Gemessen> gemessen_;
};

// The read-only step listing. It follows the newest line while the user
// stays at its end, as a terminal does, and sideways its first changed value
// while the user leaves the horizontal scroll bar where the listing put it;
// it copies the selected lines.
class ZeilenAnsicht final : public Listenansicht {
    Q_OBJECT

public:
    explicit ZeilenAnsicht(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* neu) override;
    // A run has ended: the lines show from their start again, unless the
    // user has scrolled sideways during the run, which stays as it is.
    void Lauf_Beendet();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;

private:
    void Kopieren() const;
    void Nachfuehren();
    void Seitlich_Nachfuehren();

    bool amEnde_ = true;
    // Where the listing last put the horizontal scroll bar; the user has
    // scrolled sideways themselves while it stands elsewhere.
    int seitlichGesetzt_ = 0;
    QTimer nachfuehren_;
};

} // namespace darstellung
