#pragma once

#include "series/messreihe.h"

#include <QAbstractTableModel>

#include <vector>

namespace messreihe {

// The rows of a series for a QTableView, filled row by row as they arrive.
// The counts show German digit grouping; the CSV holds them plain.
class MessreihenModell final : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    void Anhaengen(const messreihe::Zeile& zeile);
    void Leeren();
    const std::vector<messreihe::Zeile>& Zeilen() const { return zeilen_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<messreihe::Zeile> zeilen_;
};

} // namespace messreihe
