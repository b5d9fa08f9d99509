#pragma once

#include <atomic>

namespace sortierung {

// Why a run is to end. A close outweighs a reset, and a reset a cancel: the
// later request wins over the earlier one only where it goes further.
enum class Ende { Keines, Abgebrochen, Zurueckgesetzt, Geschlossen };

// The one way to ask a run to stop. Whoever runs the algorithm checks it at
// its heartbeats: the window on its own thread between rounds of event
// handling, the series from its worker thread. Setting it is safe from any
// thread, and from a signal handler.
class Abbruchmarke final {
public:
    void Setzen(Ende grund = Ende::Abgebrochen)
    {
        Ende bisher = grund_.load(std::memory_order_relaxed);
        while (grund > bisher && !grund_.compare_exchange_weak(bisher, grund, std::memory_order_relaxed)) {
        }
        gesetzt_.store(true, std::memory_order_release);
    }
    void Loeschen()
    {
        gesetzt_.store(false, std::memory_order_relaxed);
        grund_.store(Ende::Keines, std::memory_order_relaxed);
    }
    // Keines until the token is set.
    Ende Grund() const { return Gesetzt() ? grund_.load(std::memory_order_relaxed) : Ende::Keines; }
    bool Gesetzt() const { return gesetzt_.load(std::memory_order_acquire); }
    // Whether it is set, for code that needs no reason and takes a flag.
    const std::atomic<bool>& Flagge() const { return gesetzt_; }

private:
    std::atomic<Ende> grund_{Ende::Keines};
    std::atomic<bool> gesetzt_{false};
    static_assert(std::atomic<Ende>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
                  "set from signal handlers");
};

} // namespace sortierung
