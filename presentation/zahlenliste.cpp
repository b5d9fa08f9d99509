#include "presentation/zahlenliste.h"

#include "platform/fehler.h"
#include "platform/speicher.h"
#include "platform/zahlen.h"

#include <algorithm>
#include <limits>

namespace darstellung {

ZahlenListe::ZahlenListe(QObject* parent)
    : QAbstractListModel(parent)
{
}

std::span<const std::int32_t> ZahlenListe::Werte() const
{
    if (feld_)
        return std::span(*feld_).first(std::min(feldZeilen_, feld_->size()));
    return std::span(werte_).first(werte_.size() - ausstehend_);
}

int ZahlenListe::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(feld_ ? feldZeilen_ : werte_.size() - ausstehend_);
}

QVariant ZahlenListe::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
        return {};
    // A shown field that shrank under the list shows no stale memory.
    const std::span<const std::int32_t> werte = Werte();
    const auto reihe = static_cast<std::size_t>(index.row());
    if (reihe >= werte.size())
        return {};
    return plattform::IntToStr(werte[reihe]);
}

void ZahlenListe::Anhaengen(std::span<const std::int32_t> werte, const Weiter& weiter)
{
    if (werte.empty())
        return;
    // Copies in slices into room reserved before, counting them in
    // kopiert; weiter hears of the values appended so far, none while a
    // shown field is copied. The window's events between the slices see
    // the rows there were before.
    const auto kopieren = [&weiter](std::span<const std::int32_t> von, std::vector<std::int32_t>& nach,
                                    std::size_t& kopiert, bool angehaengt) {
        for (std::size_t i = 0; i < von.size(); i += Stueck) {
            const std::span<const std::int32_t> stueck = von.subspan(i, std::min(Stueck, von.size() - i));
            nach.insert(nach.end(), stueck.begin(), stueck.end());
            kopiert += stueck.size();
            if (weiter)
                weiter(angehaengt ? kopiert : 0);
        }
    };
    if (feld_) {
        // More rows after a shown field: the list takes its own copy first.
        const std::span<const std::int32_t> gezeigt = Werte();
        plattform::Speicher_Pruefen((gezeigt.size() + werte.size()) * sizeof(std::int32_t));
        std::vector<std::int32_t> kopie;
        kopie.reserve(gezeigt.size() + werte.size());
        std::size_t kopiert = 0;
        kopieren(gezeigt, kopie, kopiert, false);
        werte_ = std::move(kopie);
        feld_ = nullptr;
        geteilt_.reset();
        feldZeilen_ = 0;
    }
    // Reserve first, so a failed allocation leaves model and view agreeing.
    const std::size_t alt = werte_.size();
    // Rows are counted in int; lists that failed generations keep appending
    // to must not pass that.
    if (werte.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) - alt)
        throw plattform::Bereichsfehler();
    // The view computes its rows' places, so the values are all there is.
    plattform::Speicher_Pruefen((alt + werte.size()) * sizeof(std::int32_t));
    werte_.reserve(alt + werte.size());
    const std::uint64_t geleert = geleert_;
    try {
        ausstehend_ = 0;
        kopieren(werte, werte_, ausstehend_, true);
    } catch (...) {
        // Unless the list was emptied meanwhile, it drops what it copied.
        if (geleert_ == geleert)
            werte_.resize(alt);
        ausstehend_ = 0;
        throw;
    }
    beginInsertRows({}, static_cast<int>(alt), static_cast<int>(alt + werte.size() - 1));
    ausstehend_ = 0;
    endInsertRows();
}

void ZahlenListe::Feld_Zeigen(const std::vector<std::int32_t>& feld)
{
    if (feld.empty())
        return;
    if (feld_ || !werte_.empty()) {
        Anhaengen(feld);
        return;
    }
    if (feld.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw plattform::Bereichsfehler();
    beginInsertRows({}, 0, static_cast<int>(feld.size() - 1));
    feld_ = &feld;
    feldZeilen_ = feld.size();
    endInsertRows();
}

void ZahlenListe::Teilen(std::shared_ptr<const std::vector<std::int32_t>> werte, const Weiter& weiter)
{
    if (!werte || werte->empty())
        return;
    if (feld_ || !werte_.empty()) {
        Anhaengen(*werte, weiter);
        return;
    }
    Feld_Zeigen(*werte);
    geteilt_ = std::move(werte);
}

void ZahlenListe::Leeren()
{
    beginResetModel();
    std::vector<std::int32_t>().swap(werte_);
    ausstehend_ = 0;
    ++geleert_;
    feld_ = nullptr;
    geteilt_.reset();
    feldZeilen_ = 0;
    endResetModel();
}

} // namespace darstellung
