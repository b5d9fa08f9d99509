#include "trial/ansichtsliste.h"

#include <algorithm>
#include <utility>

namespace versuch {

// A view that leaves is first only blanked out: the list is closed up once no
// notification is going through it, so that no index moves under one.
struct Anmeldung::Eintraege {
    std::vector<Ansicht*> ansichten;
    int rundgaenge = 0;

    void Aufraeumen()
    {
        if (rundgaenge == 0)
            std::erase(ansichten, nullptr);
    }
};

Anmeldung::Anmeldung(std::weak_ptr<Eintraege> liste, Ansicht* ansicht)
    : liste_(std::move(liste))
    , ansicht_(ansicht)
{
}

Anmeldung::~Anmeldung()
{
    Aufheben();
}

Anmeldung::Anmeldung(Anmeldung&& andere) noexcept
    : liste_(std::move(andere.liste_))
    , ansicht_(std::exchange(andere.ansicht_, nullptr))
{
}

Anmeldung& Anmeldung::operator=(Anmeldung&& andere) noexcept
{
    if (this != &andere) {
        Aufheben();
        liste_ = std::move(andere.liste_);
        ansicht_ = std::exchange(andere.ansicht_, nullptr);
    }
    return *this;
}

void Anmeldung::Aufheben()
{
    Ansicht* const ansicht = std::exchange(ansicht_, nullptr);
    const std::shared_ptr<Eintraege> liste = liste_.lock();
    liste_.reset();
    if (!ansicht || !liste)
        return;
    // The same view may be registered twice; each token stands for one place.
    const auto platz = std::find(liste->ansichten.begin(), liste->ansichten.end(), ansicht);
    if (platz != liste->ansichten.end())
        *platz = nullptr;
    liste->Aufraeumen();
}

Ansichtsliste::Ansichtsliste()
    : eintraege_(std::make_shared<Anmeldung::Eintraege>())
{
}

Ansichtsliste::~Ansichtsliste() = default;

Anmeldung Ansichtsliste::Anmelden(Ansicht& ansicht)
{
    eintraege_->ansichten.push_back(&ansicht);
    return Anmeldung(eintraege_, &ansicht);
}

std::size_t Ansichtsliste::Anzahl() const
{
    return static_cast<std::size_t>(std::count_if(eintraege_->ansichten.begin(), eintraege_->ansichten.end(),
                                                  [](const Ansicht* a) { return a != nullptr; }));
}

void Ansichtsliste::Betreten() const
{
    ++eintraege_->rundgaenge;
}

void Ansichtsliste::Verlassen() const
{
    --eintraege_->rundgaenge;
    eintraege_->Aufraeumen();
}

Ansicht* Ansichtsliste::An(std::size_t i) const
{
    return eintraege_->ansichten[i];
}

std::size_t Ansichtsliste::Plaetze() const
{
    return eintraege_->ansichten.size();
}

} // namespace versuch
