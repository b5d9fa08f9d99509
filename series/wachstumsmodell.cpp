/*
 * Presents the fits of a series as a flat, read-only Qt table of ready-made strings. Zeigen
 * rebuilds the rows from the measurements, compares them with those held in reihen_ and tells
 * attached views only what changed. The other methods just read reihen_, so text is composed in
 * Zeigen and not while a view paints.
 */
#include "series/wachstumsmodell.h"

#include "platform/text.h"

#include <QStringList>

#include <algorithm>
#include <iterator>

using namespace Qt::StringLiterals;
using plattform::Text;

namespace messreihe {

void WachstumsModell::Zeigen(std::span<const Zeile> zeilen, Messgroesse groesse, const Vermutungen& vermutungen,
                             bool urteilen)
{
    std::vector<std::pair<Reihenverfahren, Feldart>> linien;
    for (const Zeile& z : zeilen)
        if (std::ranges::find(linien, std::pair{z.algorithmus, z.art}) == linien.end())
            linien.emplace_back(z.algorithmus, z.art);
    std::vector<std::array<QString, Spalten>> reihen;
    for (const auto& [a, art] : linien) {
        const auto anpassung = Anpassen(zeilen, a, art, groesse);
        // The cells not set below stay empty strings: the class where there is no fit, and the
        // verdict where none is due. The tooltip skips such cells.
        std::array<QString, Spalten> reihe{Text(Name(a)), Text(Name_Im_Satz(art))};
        if (anpassung) {
            reihe[2] = u"Exponent "_s + Text(Exponent_Text(anpassung->Exponent));
            reihe[3] = u"wächst wie "_s + Text(Name(anpassung->klasse));
        } else {
            reihe[2] = Text(Zu_Wenige_Groessen);
        }
        const auto vermutung = std::ranges::find(vermutungen, a, &Vermutungen::value_type::first);
        if (urteilen && vermutung != vermutungen.end() && vermutung->second)
            reihe[4] = Text(Urteil(*vermutung->second, anpassung));
        reihen.push_back(std::move(reihe));
    }
    // While a series fills the table, rows come at its end and change in
    // place; told so, a view keeps its selection and a screen reader its place.
    if (reihen.size() < reihen_.size()) {
        beginResetModel();
        reihen_ = std::move(reihen);
        endResetModel();
        return;
    }
    // The new list is at least as long as the old one here, since a shorter one has returned
    // above, so i is valid in both.
    for (std::size_t i = 0; i < reihen_.size(); ++i)
        if (reihen_[i] != reihen[i]) {
            reihen_[i] = reihen[i];
            const int r = static_cast<int>(i);
            Q_EMIT dataChanged(index(r, 0), index(r, Spalten - 1));
        }
    // Qt wants the rows announced before they are added, with the last one inclusive: going from 3
    // rows to 5 announces 3 to 4. The old rows were already updated above, so only the surplus is
    // moved over.
    if (reihen.size() > reihen_.size()) {
        beginInsertRows({}, static_cast<int>(reihen_.size()), static_cast<int>(reihen.size()) - 1);
        reihen_.insert(reihen_.end(),
                       std::make_move_iterator(reihen.begin() + static_cast<std::ptrdiff_t>(reihen_.size())),
                       std::make_move_iterator(reihen.end()));
        endInsertRows();
    }
}

int WachstumsModell::rowCount(const QModelIndex& parent) const
{
    // A table has no child rows, so a valid parent gets 0; otherwise a view could take each cell
    // for the root of another table.
    return parent.isValid() ? 0 : static_cast<int>(reihen_.size());
}

int WachstumsModell::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Spalten;
}

QVariant WachstumsModell::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= Spalten)
        return {};
    const auto& reihe = reihen_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    // Screen readers get the same text as the display.
    case Qt::AccessibleTextRole:
        return reihe[static_cast<std::size_t>(index.column())];
    case Qt::ToolTipRole: {
        // The whole row as a sentence, for a cell cut short.
        QStringList teile;
        for (const QString& teil : reihe)
            if (!teil.isEmpty())
                teile << teil;
        return teile.join(u" \u00B7 "_s);
    }
    default:
        return {};
    }
}

QVariant WachstumsModell::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const QString Namen[Spalten] = {u"Algorithmus"_s, u"Feld"_s, u"Exponent"_s, u"Klasse"_s, u"Vermutung"_s};
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal && section >= 0 && section < Spalten)
        return Namen[section];
    // Other roles and the vertical header fall back to Qt's default, which numbers the rows from
    // 1.
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace messreihe
