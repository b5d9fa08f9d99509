#pragma once

#include "ablauf/aufzeichnung.h"

#include <QFontMetrics>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <vector>

namespace vorfuehrung {

// How a bar is marked for the current event.
enum class Marke : std::uint8_t { Keine, Verglichen, Getauscht, Verschoben, Gemerkt, Eingefuegt, Zugewiesen };

// What one bar shows; a bar is repainted only where this changes.
struct Balkenbild {
    ablauf::Wert Wert = 0;
    Marke Markierung = Marke::Keine;
    ablauf::Schattierung Schatten = ablauf::Schattierung::Keine;
    // Whether the part "zeige Teil" shows holds it.
    bool Im_Teil = false;
    // The index names that stand below it, one bit each, in the order of
    // the record's index names.
    std::uint32_t Namen = 0;
    // In the predict mode: named by the question asked, or chosen as an
    // answer by a click or a position typed.
    bool Gefragt = false;
    bool Gewaehlt = false;

    bool operator==(const Balkenbild&) const = default;
};

// The bar name a screen reader hears: "Feld[3] = 17", with ", verglichen"
// where it is marked, and its index names; "Hilf[2] = 7" for Hilf's row.
QString Balkenname(std::string_view bereich, std::size_t stelle, const Balkenbild& bild,
                   const std::vector<QString>& indexnamen);

// The lesson's chart, drawn from the record's text and never from its name:
// bars that fill the area, the current event's marks by colour and shape,
// the index names below the bars, each held value as a dashed line with its
// name and as a bar beside the field, the shading the text shows, the part
// it shows bracketed, Hilf as a second row where the text writes it, and a
// legend of the marks in use. Its accessible children are its bars, the
// field's and then Hilf's.
class Vorfuehrungsbild final : public QWidget {
    Q_OBJECT

public:
    explicit Vorfuehrungsbild(QWidget* parent = nullptr);

    // The state to show; the event that led to it is aufzeichnung.Bei(
    // stand.Ereignisse - 1) unless stand is at the start. Without a record
    // the chart is empty.
    void Zeigen(const ablauf::Aufzeichnung* aufzeichnung, const ablauf::Stand* stand);

    const std::vector<Balkenbild>& Balken() const { return balken_; }
    // Hilf's bars, empty where the text does not write Hilf.
    const std::vector<Balkenbild>& Hilfsbalken() const { return hilf_; }
    // The accessible name of child k: the field's bars, then Hilf's.
    QString Kindname(std::size_t k) const;
    std::size_t Kinder() const { return balken_.size() + hilf_.size(); }
    QRect Kindrechteck(std::size_t k) const;
    // Where bar i stands, in the chart's coordinates.
    QRect Balkenrechteck(std::size_t i) const;
    // The span of the bars the current event marks, or an empty rect.
    QRect Markiert() const;

    // A small chart among others goes without its legend.
    void Ohne_Legende();
    // The positions 0 … High in a row below the values, where they fit; off
    // until turned on.
    void Stellen_Zeigen(bool an);
    // Whether the positions' row is on screen.
    bool Zeigt_Stellen() const { return masse_.stellen > 0; }
    // The teacher's text step on top of the size that grows with the chart.
    void Schriftfaktor_Setzen(double faktor);
    // The predict mode's marks and their legend; the legend keeps their room
    // from the start, so that the bars stay where they are.
    void Vorhersage_Zeigen(bool an);
    void Auswahl_Setzen(const std::vector<int>& gefragt, const std::vector<int>& gewaehlt);
    // The words of the legend on screen, in its order.
    QStringList Legende() const;
    // Values wider than their bars stand digit below digit, where a digit
    // fits: a race's small lanes would otherwise show none.
    void Werte_Stapeln();
    // The pixel size of its text, which grows with its height and with its
    // font against the program's.
    int Schriftgroesse() const { return masse_.schrift; }
    // Whether the bars have room for their values below them.
    bool Zeigt_Werte() const { return masse_.balkenwerte; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // A bar's look changed; a screen reader hears its new name.
    void Balken_Geaendert(int stelle);
    // A bar was clicked.
    void Balken_Geklickt(int stelle);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    struct Masse {
        int schrift = 12;
        int legende = 0;
        QRect flaeche;
        // Hilf's row below the field, empty without it.
        QRect hilf;
        double teilung = 1;
        int breite = 1;
        int werte = 0;
        // Whether the bars have room for their values in that row; a held
        // value beside the field takes the row in any case.
        bool balkenwerte = false;
        // Where a value is wider than its bar but a digit is not, its digits
        // stand one below the other, in this many lines.
        int wertzeilen = 1;
        int zeilenhoehe = 0;
        // The widest value as drawn, or the widest digit where they stack:
        // centred on its bar, it may reach past the bar's column.
        int wertbreite = 0;
        int namen = 0;
        int namenzeilen = 1;
        // The positions' row and its text size; 0 where it is off or the
        // bars are too narrow for their numbers.
        int stellen = 0;
        int stellenschrift = 9;
        // The held values' bars beside the field.
        QRect seite;
    };

    enum class Legendenart { Marke, Schatten, Untereinander, Gehalten, Teil, Gefragt, Gewaehlt };
    struct Legendeneintrag {
        Legendenart art;
        Marke marke;
        QString text;
    };
    struct Legendenplatz {
        Legendeneintrag eintrag;
        QRect zeichen;
        QRect text;
    };
    std::vector<Legendenplatz> Legende_Legen(const QFontMetrics& metrik, int schrift) const;
    void Legende_Bilden(const ablauf::Aufzeichnung& aufzeichnung);

    Masse Ausmessen() const;
    int Hoehe_Von(ablauf::Wert wert, const QRect& flaeche) const;
    QRect Saeule(std::size_t i, const Masse& m) const;
    QRect Hilfssaeule(std::size_t i, const Masse& m) const;
    // Bar i's column with what it draws beyond it, its mark and its index
    // names, which on narrow bars reach into the columns beside it.
    QRect Umfang(const QRect& saeule, const Balkenbild& bild, const Masse& m) const;
    void Reihe_Malen(QPainter& maler, const QRect& anlass, const std::vector<Balkenbild>& reihe, const QRect& flaeche,
                     bool hilf) const;
    QString Namen_Von(std::uint32_t bits, QChar trenner) const;
    // Updates a row to bilder, repainting only the bars that changed.
    void Reihe_Setzen(std::vector<Balkenbild>& reihe, std::vector<Balkenbild>& bilder, bool hilf);
    void Auswahl_Eintragen(std::vector<Balkenbild>& bilder) const;
    bool Gezeigt(const Legendeneintrag& eintrag) const;

    std::vector<Balkenbild> balken_;
    std::vector<Balkenbild> hilf_;
    std::vector<ablauf::Gehalten> gehalten_;
    std::vector<QString> indexnamen_;
    std::vector<QString> haltende_;
    std::optional<std::pair<ablauf::Wert, ablauf::Wert>> teil_;
    const ablauf::Aufzeichnung* aufzeichnung_ = nullptr;
    ablauf::Wert kleinster_ = 0;
    ablauf::Wert groesster_ = 1;
    bool mitHilf_ = false;
    bool mitLegende_ = true;
    // Off for the race's small charts; the lesson window turns it on.
    bool stellen_ = false;
    bool vorhersage_ = false;
    double schriftfaktor_ = 1;
    std::vector<int> gefragt_;
    std::vector<int> gewaehlt_;
    bool stapeln_ = false;
    std::vector<Legendeneintrag> legende_;
    Masse masse_;
};

} // namespace vorfuehrung
