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
    // Appends the field's values without copying them, into an empty list:
    // the list then shows the field itself, which must stay as it is and
    // outlive the list until Leeren. Into a list that holds rows already,
    // the values are copied as Anhaengen does.
    void Feld_Zeigen(const std::vector<std::int32_t>& feld);
    void Leeren();

    std::span<const std::int32_t> Werte() const;

private:
    std::vector<std::int32_t> werte_;
    const std::vector<std::int32_t>* feld_ = nullptr;
    std::size_t feldZeilen_ = 0;
};

} // namespace darstellung
