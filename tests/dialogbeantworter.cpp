/*
 * A 10 ms timer polls for a visible widget of the wanted kind; a match or the timeout stops it and
 * ends in Enden.
 */
#include "tests/dialogbeantworter.h"

#include <utility>

Dialogbeantworter::Dialogbeantworter(std::function<void(QWidget*)> antwort, const QMetaObject& art, Finden finden)
    : antwort_(std::move(antwort))
    , art_(art)
    , finden_(finden)
{
    uhr_.start();
    QObject::connect(&takt_, &QTimer::timeout, this, [this] { Nachsehen(); });
    takt_.start(10);
}

void Dialogbeantworter::Nachsehen()
{
    QWidget* dialog = finden_();
    if (dialog && dialog->isVisible() && art_.cast(dialog)) {
        // Stopped first: an answer that runs a nested event loop would otherwise let the next tick
        // answer again.
        takt_.stop();
        beantwortet_ = true;
        antwort_(dialog);
        if (dialog->isVisible())
            dialog->close();
        Enden();
    } else if (uhr_.elapsed() > 5000) {
        takt_.stop();
        Enden();
    }
}

void Dialogbeantworter::Enden()
{
    // Deferred, because the timer's callback is still running on this object.
    if (loeschen_)
        deleteLater();
}
