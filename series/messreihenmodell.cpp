/*
 * Feeds the rows of a series to Qt's item views as a table without children. Rows enter one at a
 * time at the end and leave all at once, and both changes run between the begin and end calls that
 * keep attached views in step. Every cell is worked out on request from the one row vector:
 * counts, size and time are formatted here for German readers, the remaining texts come from the
 * function that also fills the CSV.
 */
#include "series/messreihenmodell.h"

#include "platform/text.h"
#include "series/tabelle.h"

#include <QLocale>

using namespace Qt::StringLiterals;
using plattform::Text;

namespace messreihe {

void MessreihenModell::Anhaengen(const messreihe::Zeile& zeile)
{
    const int neu = static_cast<int>(zeilen_.size());
    // First and last are inclusive, so one row gives the same number twice: with three rows
    // stored, both are 3. The announcement must precede the push_back, since views still rely on
    // the old row count until then.
    beginInsertRows({}, neu, neu);
    zeilen_.push_back(zeile);
    endInsertRows();
}

void MessreihenModell::Leeren()
{
    beginResetModel();
    zeilen_.clear();
    endResetModel();
}

int MessreihenModell::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(zeilen_.size());
}

int MessreihenModell::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : messreihe::Spaltenzahl;
}

QVariant MessreihenModell::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const messreihe::Zeile& zeile = zeilen_[static_cast<std::size_t>(index.row())];
    const auto spalte = static_cast<Spalte>(index.column());
    const bool zahl = spalte != Spalte::Algorithmus && spalte != Spalte::Feld && spalte != Spalte::Hinweis;
    switch (role) {
    case Qt::ToolTipRole:
        if (zeile.Fehler && spalte == Spalte::Zeit)
            return Text(*zeile.Fehler);
        return {};
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: {
        const QLocale deutsch(QLocale::German, QLocale::Germany);
        // Tested before the skipped case, so that a failed row that also counts as not measured
        // shows its failure in the time column.
        if (zeile.Fehler && spalte == Spalte::Zeit)
            // Heard with its message: a screen reader has no tooltip.
            return role == Qt::AccessibleTextRole ? Text(messreihe::Fehlgeschlagen) + u": "_s + Text(*zeile.Fehler)
                                                  : Text(messreihe::Fehlgeschlagen);
        // The size stays visible because it is known without a run; on screen the counts stay
        // blank and only the time column says why.
        if (!zeile.Gemessen && zahl && spalte != Spalte::Groesse)
            // A screen reader would read an empty cell as nothing at all.
            return spalte == Spalte::Zeit || role == Qt::AccessibleTextRole ? Text(messreihe::Uebersprungen)
                                                                            : QString();
        switch (spalte) {
        case Spalte::Groesse:
            // Grouped for reading: 10000 appears as 10.000 here, but as 10000 in the CSV.
            return deutsch.toString(zeile.Groesse);
        case Spalte::Zuweisungen:
            return deutsch.toString(static_cast<qlonglong>(zeile.Zaehlungen.Zuweisungen));
        case Spalte::Vertauschungen:
            return deutsch.toString(static_cast<qlonglong>(zeile.Zaehlungen.Vertauschungen));
        case Spalte::Vergleiche:
            return deutsch.toString(static_cast<qlonglong>(zeile.Zaehlungen.Vergleiche));
        case Spalte::Zeit:
            return deutsch.toString(zeile.Millisekunden, 'f', 4);
        default:
            return Text(messreihe::Zelle(zeile, spalte));
        }
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(zahl ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant MessreihenModell::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Row headers fall through to the base class, which numbers them from 1.
    if (orientation == Qt::Horizontal && section >= 0 && section < messreihe::Spaltenzahl)
        return Text(messreihe::Spaltenname(static_cast<Spalte>(section)));
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace messreihe
