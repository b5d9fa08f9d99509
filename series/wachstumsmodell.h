#pragma once

#include "series/messreihe.h"
#include "series/tabelle.h"
#include "series/wachstum.h"

#include <QAbstractTableModel>
#include <QString>

#include <array>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace messreihe {

// The table "Wachstum": one row per algorithm and kind of field of a series,
// with the fit of the figure shown and the verdict on the guess for that
// algorithm. A row reads "InsertionSort · zufällig · Exponent 1,99 · wächst
// wie n²" and then the verdict.
class WachstumsModell final : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    using Vermutungen = std::vector<std::pair<Reihenverfahren, std::optional<Klasse>>>;

    // Verdicts only where urteilen is set, once the series has ended.
    void Zeigen(std::span<const Zeile> zeilen, Messgroesse groesse, const Vermutungen& vermutungen, bool urteilen);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    static constexpr int Spalten = 5;
    std::vector<std::array<QString, Spalten>> reihen_;
};

} // namespace messreihe
