#include "testfield/fuellen.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace testfeld {

namespace {

// Full-range draws, taken from the source a batch at a time.
class Ziehungen final {
public:
    explicit Ziehungen(Zufallsquelle& quelle)
        : quelle_(quelle)
    {
    }

    std::uint32_t Naechste()
    {
        if (pos_ == vorrat_.size()) {
            quelle_.Ziehen(vorrat_, 0, 0);
            pos_ = 0;
        }
        return static_cast<std::uint32_t>(vorrat_[pos_++]);
    }

private:
    Zufallsquelle& quelle_;
    std::array<std::int32_t, 4096> vorrat_{};
    std::size_t pos_ = vorrat_.size();
};

void Fast_Sortiert_Fuellen(std::span<std::int32_t> feld, Zufallsquelle& quelle, const Weiter& weiter)
{
    // k disjoint pairs among n places are k places chosen among n - k
    // "slots", each chosen slot widened to a pair: chosen in one pass with
    // selection sampling, every arrangement of the pairs is equally likely.
    const std::size_t n = feld.size();
    const std::size_t paare = Vertauschte_Paare(n);
    const std::uint64_t plaetze = n - paare;
    Ziehungen ziehungen(quelle);
    std::size_t gewaehlt = 0;
    std::uint64_t besucht = 0;
    std::size_t p = 0;
    // The slices are those of the other fillers; a pair across a border
    // is reported with the slice after it.
    for (std::size_t bis = std::min(n, Stueck); p < n; bis = std::min(n, bis + Stueck)) {
        while (p < bis) {
            const std::uint64_t offen = paare - gewaehlt;
            // Chosen with probability offen / (plaetze - besucht), in 64-bit
            // integers: both sides stay below 2^62.
            if (offen > 0 && std::uint64_t{ziehungen.Naechste()} * (plaetze - besucht) < (offen << 32)) {
                feld[p] = static_cast<std::int32_t>(p + 2);
                feld[p + 1] = static_cast<std::int32_t>(p + 1);
                p += 2;
                ++gewaehlt;
            } else {
                feld[p] = static_cast<std::int32_t>(p + 1);
                ++p;
            }
            ++besucht;
            if (gewaehlt == paare) {
                // The rest is in order: no more draws.
                std::iota(feld.begin() + static_cast<std::ptrdiff_t>(p),
                          feld.begin() + static_cast<std::ptrdiff_t>(std::max(p, bis)),
                          static_cast<std::int32_t>(p + 1));
                p = std::max(p, bis);
            }
        }
        if (weiter)
            weiter(bis);
    }
}

} // namespace

Saatquelle::Saatquelle(std::seed_seq& saat)
    : quelle_(saat)
{
}

void Saatquelle::Ziehen(std::span<std::int32_t> ziel, std::uint32_t basis, std::uint32_t bereich)
{
    // The full range, 0, takes the high 32 bits as they are.
    const std::uint64_t faktor = bereich == 0 ? std::uint64_t{1} << 32 : bereich;
    for (std::int32_t& element : ziel)
        element = static_cast<std::int32_t>(basis + static_cast<std::uint32_t>(((quelle_() >> 32) * faktor) >> 32));
}

void Zufaellig_Fuellen(std::span<std::int32_t> feld, std::int32_t minimum, std::int32_t maximum, Zufallsquelle& quelle,
                       const Weiter& weiter)
{
    // The span is taken modulo 2^32; only the full 32-bit range wraps to 0,
    // which the source reads as the whole range.
    const std::uint32_t bereich = static_cast<std::uint32_t>(maximum) - static_cast<std::uint32_t>(minimum) + 1u;
    In_Stuecken(feld.size(), weiter, [&](std::size_t von, std::size_t bis) {
        quelle.Ziehen(feld.subspan(von, bis - von), static_cast<std::uint32_t>(minimum), bereich);
    });
}

void Aufsteigend_Fuellen(std::span<std::int32_t> feld, const Weiter& weiter)
{
    In_Stuecken(feld.size(), weiter, [&](std::size_t von, std::size_t bis) {
        std::iota(feld.begin() + static_cast<std::ptrdiff_t>(von), feld.begin() + static_cast<std::ptrdiff_t>(bis),
                  static_cast<std::int32_t>(von + 1));
    });
}

void Absteigend_Fuellen(std::span<std::int32_t> feld, const Weiter& weiter)
{
    const std::size_t n = feld.size();
    In_Stuecken(n, weiter, [&](std::size_t von, std::size_t bis) {
        for (std::size_t k = von; k < bis; ++k)
            feld[k] = static_cast<std::int32_t>(n - k);
    });
}

void In_Stuecken(std::size_t n, const Weiter& weiter,
                 const std::function<void(std::size_t von, std::size_t bis)>& fuellen)
{
    for (std::size_t von = 0; von < n;) {
        const std::size_t bis = std::min(n, von + Stueck);
        fuellen(von, bis);
        von = bis;
        if (weiter)
            weiter(von);
    }
}

const Formeintrag& Zu(Form form)
{
    return Formen[static_cast<std::size_t>(form)];
}

std::size_t Vertauschte_Paare(std::size_t n)
{
    return n < 2 ? 0 : (n + 9) / 10;
}

void Form_Fuellen(std::span<std::int32_t> feld, Form form, std::int32_t wert, Zufallsquelle& quelle,
                  const Weiter& weiter)
{
    const std::size_t n = feld.size();
    switch (form) {
    case Form::FastSortiert:
        Fast_Sortiert_Fuellen(feld, quelle, weiter);
        break;
    case Form::WenigeWerte:
        Zufaellig_Fuellen(feld, 1, 5, quelle, weiter);
        break;
    case Form::Orgelpfeife:
        In_Stuecken(n, weiter, [&](std::size_t von, std::size_t bis) {
            for (std::size_t i = von; i < bis; ++i)
                feld[i] = static_cast<std::int32_t>(std::min(i + 1, n - i));
        });
        break;
    case Form::Saegezahn:
        In_Stuecken(n, weiter, [&](std::size_t von, std::size_t bis) {
            for (std::size_t i = von; i < bis; ++i)
                feld[i] = static_cast<std::int32_t>(i % 10 + 1);
        });
        break;
    case Form::AlleGleich:
        In_Stuecken(n, weiter, [&](std::size_t von, std::size_t bis) {
            std::fill(feld.begin() + static_cast<std::ptrdiff_t>(von), feld.begin() + static_cast<std::ptrdiff_t>(bis),
                      wert);
        });
        break;
    }
}

} // namespace testfeld
