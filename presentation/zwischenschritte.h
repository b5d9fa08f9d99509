#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <QStyledItemDelegate>
#include <QTimer>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace darstellung {

// The step line of a field: each element's decimal text followed by one
// blank. Throws Einfuegefehler instead of building a line longer than
// hoechstlaenge characters.
std::string Zwischenschrittzeile(std::span<const std::int32_t> feld, std::size_t hoechstlaenge);

// The lines of the step listing, held as plain bytes (they are digits, minus
// signs and blanks) and turned into text only for the rows that are painted.
class ZeilenListe final : public QAbstractListModel {
    Q_OBJECT

public:
    // The listing holds at most this many characters in all lines together.
    static constexpr std::size_t Kapazitaet = std::size_t{256} * 1024 * 1024;

    explicit ZeilenListe(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Characters that a further line may still have.
    std::size_t Freie_Zeichen() const { return Kapazitaet - zeichen_; }
    // Throws Einfuegefehler when the line does not fit.
    void Anhaengen(std::string zeile);
    void Leeren();
    // Drops every line after the first zeilen, as for a run that was
    // cancelled.
    void Kuerzen(int zeilen);

    const std::string& Zeile(int reihe) const { return zeilen_[static_cast<std::size_t>(reihe)]; }
    // The row with the most characters, which sizes the listing's width.
    int Laengste_Zeile() const { return laengste_; }

private:
    std::vector<std::string> zeilen_;
    std::size_t zeichen_ = 0;
    int laengste_ = -1;
};

// Every row of the listing is as wide as its longest line, so the view can
// keep uniform row sizes. Lines hold only digits, minus signs and blanks, so
// their widths are sums of a dozen advances and no line is ever laid out as
// a whole: a row draws just the characters that fall into the viewport, which
// keeps painting cheap however long the lines are.
class ZeilenDelegat final : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The read-only step listing. It follows the newest line while the user
// stays at its end, as a terminal does, and copies the selected lines.
class ZeilenAnsicht final : public QListView {
    Q_OBJECT

public:
    explicit ZeilenAnsicht(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* neu) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Kopieren() const;

    bool amEnde_ = true;
    QTimer nachfuehren_;
};

} // namespace darstellung
