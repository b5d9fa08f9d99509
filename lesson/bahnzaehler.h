#pragma once

#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <vector>

namespace vorfuehrung {

// A race lane's counts, painted rather than laid out: at a thousand ticks a
// second a label's new text would lay the window out again each frame. The
// counts stand in four, two or one columns as the width allows, arranged
// for the largest counts the lane reaches, so playing never changes its
// height. A screen reader reads the counts as one line of text.
class Bahnzaehler final : public QWidget {
    Q_OBJECT

public:
    struct Werte {
        std::int64_t Takte = 0;
        std::int64_t Vergleiche = 0;
        std::int64_t Vertauschungen = 0;
        std::int64_t Zuweisungen = 0;

        bool operator==(const Werte&) const = default;
    };

    explicit Bahnzaehler(QWidget* parent = nullptr);

    // The counts at the lane's end, which fix its arrangement.
    void Hoechstwerte_Setzen(const Werte& hoechst);
    // Repaints only where a count changed.
    void Setzen(const Werte& werte);
    const Werte& Stand() const { return werte_; }
    // "Takte: 1 · Vergleiche: 1 · Vertauschungen: 0 · Zuweisungen: 3"
    QString Text() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breite) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    static constexpr std::size_t Anzahl = 4;
    int Spalten_Fuer(int breite) const;
    int Zellbreite(std::size_t k) const;
    // Each column as wide as its widest count, in a layout of that many.
    std::vector<int> Spaltenbreiten(int spalten) const;
    QRect Zelle(std::size_t k) const;
    // The cells for the width as it is, kept so that a frame measures no
    // text.
    void Anordnen();
    QString Zelltext(std::size_t k, const Werte& w) const;

    Werte werte_;
    Werte hoechst_;
    std::array<QRect, Anzahl> zellen_{};
};

} // namespace vorfuehrung
