#pragma once

#include "sorting/aufzeichnung.h"

#include <QFontMetrics>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <vector>

namespace vorfuehrung {

// How a bar is marked for the current event.
enum class Marke : std::uint8_t { Keine, Verglichen, Getauscht, Verschoben, Gemerkt, Eingefuegt };

// What one bar shows; a bar is repainted only where this changes.
struct Balkenbild {
    std::int32_t Wert = 0;
    Marke Markierung = Marke::Keine;
    sortierung::Schattierung Schatten = sortierung::Schattierung::Keine;
    // The index names that stand below it, one bit each: i, j, m, L, R.
    std::uint8_t Namen = 0;

    bool operator==(const Balkenbild&) const = default;
};

// The bar name a screen reader hears: "Feld[3] = 17", with ", verglichen"
// where it is marked.
QString Balkenname(std::size_t stelle, const Balkenbild& bild);

// The lesson's chart: bars that fill the area, the current event's marks by
// colour and shape, the index names below the bars, the pivot as a line,
// the shading of final positions, InsertionSort's x beside the field, and
// a legend. Its accessible children are its bars.
class Vorfuehrungsbild final : public QWidget {
    Q_OBJECT

public:
    explicit Vorfuehrungsbild(QWidget* parent = nullptr);

    // The state to show; the event that led to it is aufzeichnung.Bei(
    // stand.Ereignisse - 1) unless stand is at the start. Without a record
    // the chart is empty.
    void Zeigen(const sortierung::Aufzeichnung* aufzeichnung, const sortierung::Stand* stand);

    const std::vector<Balkenbild>& Balken() const { return balken_; }
    // Where bar i stands, in the chart's coordinates.
    QRect Balkenrechteck(std::size_t i) const;
    // The span of the bars the current event marks, or an empty rect.
    QRect Markiert() const;

    // A small chart among others goes without its legend.
    void Ohne_Legende();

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
    void mousePressEvent(QMouseEvent* event) override;

private:
    struct Masse {
        int schrift = 12;
        int legende = 0;
        QRect flaeche;
        double teilung = 1;
        int breite = 1;
        int werte = 0;
        // Whether the bars have room for their values in that row; x's
        // value beside the field takes the row in any case.
        bool balkenwerte = false;
        int namen = 0;
        QRect x;
    };

    enum class Legendenart { Marke, Schatten, Pivot };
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
    std::vector<Legendeneintrag> Legende() const;
    std::vector<Legendenplatz> Legende_Legen(const QFontMetrics& metrik, int schrift) const;

    Masse Ausmessen() const;
    int Hoehe_Von(std::int32_t wert, const Masse& m) const;
    QRect Saeule(std::size_t i, const Masse& m) const;
    // Bar i's column with what it draws beyond it, its mark and its index
    // names, which on narrow bars reach into the columns beside it.
    QRect Umfang(std::size_t i, const Balkenbild& bild, const Masse& m) const;

    std::vector<Balkenbild> balken_;
    std::optional<std::int32_t> pivot_;
    std::optional<std::int32_t> x_;
    std::int32_t kleinster_ = 0;
    std::int32_t groesster_ = 1;
    bool mitX_ = false;
    bool mitPivot_ = false;
    bool mitM_ = false;
    bool mitLR_ = false;
    bool mitLegende_ = true;
    QString legendeSchatten_;
    sortierung::Schattierung schattenArt_ = sortierung::Schattierung::Endgueltig;
    Masse masse_;
};

} // namespace vorfuehrung
