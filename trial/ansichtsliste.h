#pragma once

#include "trial/ansicht.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace versuch {

class Ansichtsliste;

// A view's place in a list of views, for as long as the token lives: its
// destruction takes the view out again. The token holds the list weakly, so
// it may outlive the model it came from, and a view that keeps its token as
// a member cannot outlive its registration.
class [[nodiscard]] Anmeldung final {
public:
    Anmeldung() = default;
    ~Anmeldung();
    Anmeldung(Anmeldung&& andere) noexcept;
    Anmeldung& operator=(Anmeldung&& andere) noexcept;
    Anmeldung(const Anmeldung&) = delete;
    Anmeldung& operator=(const Anmeldung&) = delete;

    // Takes the view out now; the token is empty afterwards.
    void Aufheben();
    explicit operator bool() const { return ansicht_ != nullptr; }

private:
    friend class Ansichtsliste;
    struct Eintraege;
    Anmeldung(std::weak_ptr<Eintraege> liste, Ansicht* ansicht);

    std::weak_ptr<Eintraege> liste_;
    Ansicht* ansicht_ = nullptr;
};

// The views that hear a model, in the order they came. A view that leaves
// during a notification is not called again, and no other view is skipped
// for it; a view that comes during one hears the rest of it.
class Ansichtsliste final {
public:
    Ansichtsliste();
    ~Ansichtsliste();
    Ansichtsliste(const Ansichtsliste&) = delete;
    Ansichtsliste& operator=(const Ansichtsliste&) = delete;

    Anmeldung Anmelden(Ansicht& ansicht);
    std::size_t Anzahl() const;

    template <typename Mitteilung>
    void Allen(Mitteilung&& mitteilung) const;

private:
    void Betreten() const;
    void Verlassen() const;
    Ansicht* An(std::size_t i) const;
    std::size_t Plaetze() const;

    std::shared_ptr<Anmeldung::Eintraege> eintraege_;
};

template <typename Mitteilung>
void Ansichtsliste::Allen(Mitteilung&& mitteilung) const
{
    struct Rundgang {
        const Ansichtsliste& liste;
        explicit Rundgang(const Ansichtsliste& l)
            : liste(l)
        {
            liste.Betreten();
        }
        ~Rundgang() { liste.Verlassen(); }
        Rundgang(const Rundgang&) = delete;
        Rundgang& operator=(const Rundgang&) = delete;
    };
    const Rundgang rundgang(*this);
    // By index: a view may come during a notification and is appended.
    for (std::size_t i = 0; i < Plaetze(); ++i)
        if (Ansicht* ansicht = An(i))
            mitteilung(*ansicht);
}

} // namespace versuch
