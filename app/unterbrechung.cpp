/*
 * Makes SIGINT and SIGTERM set one static mark, handed out read-only; the handler does no more, as
 * little is allowed inside one.
 */
#include "app/unterbrechung.h"

#include <csignal>

namespace {

sortierung::Abbruchmarke unterbrochen;

extern "C" void Unterbrechen(int)
{
    unterbrochen.Setzen();
}

} // namespace

void Unterbrechung_Abfangen()
{
    struct sigaction aktion = {};
    aktion.sa_handler = Unterbrechen;
    sigemptyset(&aktion.sa_mask);
    sigaction(SIGINT, &aktion, nullptr);
    sigaction(SIGTERM, &aktion, nullptr);
}

const sortierung::Abbruchmarke& Unterbrechung()
{
    return unterbrochen;
}
