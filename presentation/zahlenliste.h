#pragma once

#include <QAbstractListModel>

#include <cstdint>
#include <span>
#include <vector>

namespace darstellung {

// A list box's items: one stored value per row, formatted only when a row is
// shown, so that fields of millions of elements list at once.
class ZahlenListe final : public QAbstractListModel {
    Q_OBJECT

public:
    explicit ZahlenListe(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Appends the values as new rows; throws std::bad_alloc and leaves the
    // list as it was when memory cannot hold them.
    void Anhaengen(std::span<const std::int32_t> werte);
    void Leeren();

    std::span<const std::int32_t> Werte() const { return werte_; }

private:
    std::vector<std::int32_t> werte_;
};

} // namespace darstellung
