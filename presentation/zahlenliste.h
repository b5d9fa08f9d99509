#pragma once

#include <QAbstractListModel>

#include <cstdint>
#include <functional>
#include <memory>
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

    // Values are copied in slices of this many, and weiter, if given, is
    // called after each with the number copied so far, so that copying a
    // huge field can keep its window alive or be ended by an exception from
    // weiter. The rows appear at once when all values are there.
    static constexpr std::size_t Stueck = std::size_t{1} << 20;
    using Weiter = std::function<void(std::size_t fertig)>;

    // Appends the values as new rows; throws std::bad_alloc and leaves the
    // list as it was when memory cannot hold them, and so does an exception
    // from weiter. Weiter may empty the list, and must then throw, as the
    // values may have gone with it.
    void Anhaengen(std::span<const std::int32_t> werte, const Weiter& weiter = {});
    // Appends the field's values without copying them, into an empty list:
    // the list then shows the field itself, which must stay as it is and
    // outlive the list until Leeren. Into a list that holds rows already,
    // the values are copied as Anhaengen does.
    void Feld_Zeigen(const std::vector<std::int32_t>& feld);
    // The same for values the list then keeps alive itself until Leeren.
    void Teilen(std::shared_ptr<const std::vector<std::int32_t>> werte, const Weiter& weiter = {});
    void Leeren();

    std::span<const std::int32_t> Werte() const;

private:
    // Values copied into werte_ that are not rows yet.
    std::size_t ausstehend_ = 0;
    // Counts the times the list was emptied.
    std::uint64_t geleert_ = 0;
    std::vector<std::int32_t> werte_;
    const std::vector<std::int32_t>* feld_ = nullptr;
    std::shared_ptr<const std::vector<std::int32_t>> geteilt_;
    std::size_t feldZeilen_ = 0;
};

} // namespace darstellung
