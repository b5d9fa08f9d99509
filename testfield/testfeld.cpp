/*
 * Sizes the test field, checks the entered count and bounds, decides how the chart treats a new
 * field and builds the German texts for all of this. The checks show nothing themselves: they
 * return a message together with replacement texts or a decision, and the caller acts on it.
 * Random filling goes to the overload that takes a source, with the one shared Programmquelle as
 * that source.
 */
#include "testfield/testfeld.h"

#include "platform/fehler.h"
#include "platform/speicher.h"
#include "platform/zahlen.h"
#include "platform/zufall.h"

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace testfeld {

namespace {

class Programmquelle final : public Zufallsquelle {
public:
    void Ziehen(std::span<std::int32_t> ziel, std::uint32_t basis, std::uint32_t bereich) override
    {
        plattform::Random_Fuellen(ziel, basis, bereich);
    }
};

} // namespace

Zufallsquelle& Programmzufall()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The object has no data of its own.
    static Programmquelle quelle;
    return quelle;
}

void Feld_Dimensionieren(std::vector<std::int32_t>& feld, std::int32_t anzahl, const Weiter& weiter)
{
    // The largest count let through, 536870911, takes 2147483644 bytes, just under 2^31. A
    // negative count must stop here, since the cast below would turn it into a huge size.
    if (anzahl < 0 || anzahl >= Groessengrenze)
        throw plattform::Bereichsfehler();
    const auto neu = static_cast<std::size_t>(anzahl);
    // Memory is obtained before the size changes, so a failure leaves the field as it was. With
    // the capacity reserved, the resizes below never reallocate.
    if (neu > feld.capacity()) {
        plattform::Speicher_Pruefen(neu * sizeof(std::int32_t));
        feld.reserve(neu);
    }
    if (neu <= feld.size()) {
        feld.resize(neu);
        return;
    }
    // Zeroing the new part is what takes the time, a slice at a time.
    const std::size_t alt = feld.size();
    // bis counts from the old end: growing from 100 to 350 elements calls resize(350) and then
    // weiter(250). If weiter throws, the slices done so far stay in the field.
    In_Stuecken(neu - alt, weiter, [&](std::size_t, std::size_t bis) { feld.resize(alt + bis); });
}

void Zufaellig_Fuellen(std::span<std::int32_t> feld, std::int32_t minimum, std::int32_t maximum, const Weiter& weiter)
{
    Zufaellig_Fuellen(feld, minimum, maximum, Programmzufall(), weiter);
}

std::optional<Anzahlkorrektur> Anzahl_Pruefen(std::int32_t anzahl)
{
    if (anzahl >= 1)
        return std::nullopt;
    return Anzahlkorrektur{Meldung_AnzahlZuKlein(), plattform::IntToStr(Standardanzahl)};
}

std::optional<Grenzenkorrektur> Grenzen_Pruefen(std::int32_t minimum, std::int32_t maximum)
{
    if (maximum >= minimum)
        return std::nullopt;
    // Both bounds are replaced, as one default alone could leave them crossed: 500 and 10 would
    // become 500 and 440.
    return Grenzenkorrektur{Meldung_MinimumGroesserMaximum(), plattform::IntToStr(Standardminimum),
                            plattform::IntToStr(Standardmaximum)};
}

Grafikentscheidung Grafik_Entscheiden(Modus modus, std::int32_t anzahl, std::int32_t maximum, bool skaliert)
{
    // The count is tested first, so 101 elements reaching 1000 switch the chart off and leave the
    // scaling alone. Exactly 100 elements up to exactly 440 are still drawn.
    if (anzahl > Grafikgrenze)
        return {Grafik::Aus, Meldung_GrafikDeaktiviert()};
    if (maximum > Hoehengrenze && !skaliert)
        return {Grafik::Skalierung_Einschalten, Meldung_SkalierungAktiviert(modus)};
    return {Grafik::Zeichnen, {}};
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
        + u"Eine korrekte grafische Darstellung des Feldes ist somit nicht möglich."_s
        + u'\n'
        // "deaktivert" (sic), as the message has always been spelt.
        + u"Aus diesem Grund wird die grafische Darstellung für den aktuellen Sortiervorgang deaktivert."_s;
}

QString Meldung_SkalierungAktiviert(Modus modus)
{
    const QString anfang = modus == Modus::Zufaellig
        ? u"Sie haben die Skalierung deaktiviert, und der Wert von Maximum ist größer als "_s
        : u"Sie haben die Skalierung deaktiviert, und wenigstens ein von Ihnen eingegebener Wert ist größer als "_s;
    return anfang + plattform::IntToStr(Hoehengrenze) + u". "_s
        + u"Eine korrekte grafische Darstellung des Feldes ist somit nicht möglich."_s
        + u'\n'
        // "aktivert" (sic), as the message has always been spelt.
        + u"Aus diesem Grund wird die Skalierung für den aktuellen Sortiervorgang aktivert."_s;
}

QString Eingabeaufforderung(std::int32_t nummer, std::int32_t anzahl)
{
    return u"Bitte geben Sie Wert Nr. "_s + plattform::IntToStr(nummer) + u" von "_s + plattform::IntToStr(anzahl)
        + u" ein: "_s;
}

} // namespace testfeld
