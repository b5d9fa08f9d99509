/*
 * Keeps each error's message as a QString for the error box and as UTF-8 bytes for what(), and
 * turns the exception being handled into such a text.
 */
#include "platform/fehler.h"

#include <new>
#include <utility>

using namespace Qt::StringLiterals;

namespace plattform {

// utf8_ is converted from the member because the parameter is already moved from; this needs
// meldung_ declared before utf8_.
Fehler::Fehler(QString meldung)
    : meldung_(std::move(meldung))
    , utf8_(meldung_.toUtf8())
{
}

const char* Fehler::what() const noexcept
{
    return utf8_.constData();
}

Konvertierungsfehler::Konvertierungsfehler(const QString& text)
    : Fehler(u"'%1' ist kein gültiger Integerwert"_s.arg(text))
{
}

Bereichsfehler::Bereichsfehler()
    : Fehler(u"Fehler bei Bereichsprüfung"_s)
{
}

Einfuegefehler::Einfuegefehler()
    : Fehler(u"Fehler bei Einfügen von RichEdit-Zeile"_s)
{
}

QString Speichermangel_Meldung()
{
    return u"Zu wenig Arbeitsspeicher"_s;
}

QString Aktuelle_Fehlermeldung()
{
    try {
        // Rethrows to sort by type; the handlers for Fehler and std::bad_alloc must precede the
        // one for std::exception, their base.
        throw;
    } catch (const Fehler& e) {
        return e.Meldung();
    } catch (const std::bad_alloc&) {
        return Speichermangel_Meldung();
    } catch (const std::exception& e) {
        // The program's own texts are UTF-8, the library's plain ASCII.
        return QString::fromUtf8(e.what());
    } catch (...) {
        return u"Unbekannter Fehler"_s;
    }
}

} // namespace plattform
