#include "presentation/verzoegerung.h"

#include "platform/anwendung.h"

#include <QEventLoop>
#include <QTimer>

#include <vector>

namespace {

// Waits nest when a handler that runs during one wait starts another.
std::vector<QEventLoop*>& laufendeWartezeiten()
{
    static std::vector<QEventLoop*> liste;
    return liste;
}

class Anmeldung final {
public:
    explicit Anmeldung(QEventLoop& schleife) { laufendeWartezeiten().push_back(&schleife); }
    ~Anmeldung() { laufendeWartezeiten().pop_back(); }
    Anmeldung(const Anmeldung&) = delete;
    Anmeldung& operator=(const Anmeldung&) = delete;
};

} // namespace

void Verzoegerung_Abwarten(std::int32_t Millisekunden)
{
    if (Millisekunden <= 0 || plattform::Terminated())
        return;

    // The timer is the deadline; the loop sleeps in the event dispatcher until
    // input or the deadline arrives, so traffic does not lengthen the wait.
    QEventLoop schleife;
    QTimer frist;
    frist.setSingleShot(true);
    frist.setTimerType(Qt::PreciseTimer);
    QObject::connect(&frist, &QTimer::timeout, &schleife, &QEventLoop::quit);
    frist.start(Millisekunden);

    const Anmeldung anmeldung(schleife);
    schleife.exec();
}

namespace darstellung {

void Wartezeiten_Beenden()
{
    for (QEventLoop* schleife : laufendeWartezeiten())
        schleife->quit();
}

} // namespace darstellung
