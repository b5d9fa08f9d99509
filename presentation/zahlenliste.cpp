#include "presentation/zahlenliste.h"

#include "platform/fehler.h"
#include "platform/speicher.h"
#include "platform/zahlen.h"

#include <limits>

namespace darstellung {

ZahlenListe::ZahlenListe(QObject* parent)
    : QAbstractListModel(parent)
{
}

int ZahlenListe::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(werte_.size());
}

QVariant ZahlenListe::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
        return {};
    return plattform::IntToStr(werte_[static_cast<std::size_t>(index.row())]);
}

void ZahlenListe::Anhaengen(std::span<const std::int32_t> werte)
{
    if (werte.empty())
        return;
    // Reserve first, so a failed allocation leaves model and view agreeing.
    const std::size_t alt = werte_.size();
    // Rows are counted in int; lists that failed generations keep appending
    // to must not pass that.
    if (werte.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) - alt)
        throw plattform::Bereichsfehler();
    // The view computes its rows' places, so the values are all there is.
    plattform::Speicher_Pruefen((alt + werte.size()) * sizeof(std::int32_t));
    werte_.reserve(alt + werte.size());
    beginInsertRows({}, static_cast<int>(alt), static_cast<int>(alt + werte.size() - 1));
    werte_.insert(werte_.end(), werte.begin(), werte.end());
    endInsertRows();
}

void ZahlenListe::Leeren()
{
    beginResetModel();
    std::vector<std::int32_t>().swap(werte_);
    endResetModel();
}

} // namespace darstellung
