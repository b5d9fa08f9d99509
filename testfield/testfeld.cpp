#include "testfield/testfeld.h"

#include "platform/fehler.h"
#include "platform/speicher.h"
#include "platform/zahlen.h"
#include "platform/zufall.h"

#include <numeric>

using namespace Qt::StringLiterals;

namespace testfeld {

void Feld_Dimensionieren(std::vector<std::int32_t>& feld, std::int32_t anzahl)
{
    if (anzahl < 0 || anzahl >= Groessengrenze)
        throw plattform::Bereichsfehler();
    const auto neu = static_cast<std::size_t>(anzahl);
    if (neu > feld.capacity())
        plattform::Speicher_Pruefen(neu * sizeof(std::int32_t));
    feld.resize(neu);
}

void Zufaellig_Fuellen(std::span<std::int32_t> feld, std::int32_t minimum, std::int32_t maximum)
{
    // The span is taken modulo 2^32; only the full 32-bit range wraps to 0,
    // which Random reads as the whole range.
    const std::uint32_t bereich = static_cast<std::uint32_t>(maximum) - static_cast<std::uint32_t>(minimum) + 1u;
    plattform::Random_Fuellen(feld, static_cast<std::uint32_t>(minimum), bereich);
}

void Aufsteigend_Fuellen(std::span<std::int32_t> feld)
{
    std::iota(feld.begin(), feld.end(), 1);
}

void Absteigend_Fuellen(std::span<std::int32_t> feld)
{
    std::iota(feld.rbegin(), feld.rend(), 1);
}

QString Meldung_AnzahlZuKlein()
{
    return u"Der Wert von Anzahl ist kleiner als 1.\n"
           u"Aus diesem Grund wird Anzahl mit dem Standardwert reinitialisiert."_s;
}

QString Meldung_MinimumGroesserMaximum()
{
    return u"Der Wert von Minimum ist größer als der Wert von Maximum.\n"
           u"Aus diesem Grund werden Minimum und Maximum mit den Standardwerten reinitialisiert."_s;
}

QString Meldung_EingabeAbgebrochen()
{
    return u"Sie haben die Zahleingabe abgebrochen."_s;
}

QString Meldung_GrafikDeaktiviert()
{
    return u"Der Wert von Anzahl ist größer als "_s + plattform::IntToStr(Grafikgrenze) + u". "_s
        + u"Eine korrekte grafische Darstellung des Feldes ist somit nicht möglich."_s + u'\n'
        + u"Aus diesem Grund wird die grafische Darstellung für den aktuellen Sortiervorgang deaktivert."_s;
}

QString Meldung_SkalierungAktiviert(Modus modus)
{
    const QString anfang = modus == Modus::Zufaellig
        ? u"Sie haben die Skalierung deaktiviert, und der Wert von Maximum ist größer als "_s
        : u"Sie haben die Skalierung deaktiviert, und wenigstens ein von Ihnen eingegebener Wert ist größer als "_s;
    return anfang + plattform::IntToStr(Hoehengrenze) + u". "_s
        + u"Eine korrekte grafische Darstellung des Feldes ist somit nicht möglich."_s + u'\n'
        + u"Aus diesem Grund wird die Skalierung für den aktuellen Sortiervorgang aktivert."_s;
}

QString Eingabeaufforderung(std::int32_t nummer, std::int32_t anzahl)
{
    return u"Bitte geben Sie Wert Nr. "_s + plattform::IntToStr(nummer) + u" von "_s + plattform::IntToStr(anzahl)
        + u" ein: "_s;
}

} // namespace testfeld
