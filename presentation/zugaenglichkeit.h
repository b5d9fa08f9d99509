#pragma once

#include <QAccessible>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <span>

class QWidget;

namespace darstellung {

// What the bar chart shows, in the terms a screen reader tells it.
struct Diagramminhalt {
    // The values as drawn; empty for the blank chart.
    std::span<const std::int32_t> feld = {};
    bool skaliert = false;
    // The algorithm whose run ended with this picture; empty before that.
    QStringView sortiertMit = {};
    // A selected step line, counted from 1 among schritte lines; 0 for none.
    int schritt = 0;
    int schritte = 0;
    // The run that draws it is held between two steps.
    bool angehalten = false;
};

// The chart's accessible description: "Balkendiagramm, leer", or the number
// of values, whether they stand in ascending order and by which run, the
// largest value and the scaling, after "Schritt k von N: " while a step line
// is selected and after "Lauf angehalten: " while the run is held.
QString Diagrammbeschreibung(const Diagramminhalt& inhalt);

// At most this many rows are announced when a list has been filled, however
// long it is: a screen reader needs to learn that the content changed and
// what is in view, not every row of a hundred million.
inline constexpr int AngesagteZeilenHoechstens = 64;

// Tells assistive technologies that the rows in view of a list have just
// come: one ObjectCreated event for each visible row, through the list's own
// accessible interface, whatever view it is. Qt reports a model reset to
// them as nothing at all, and appended rows only to its own table cache. The
// events go out once the view has laid out and followed its rows, at the
// next turn of the event loop.
void Sichtbare_Zeilen_Ansagen(QWidget* liste);

// Installs an interface factory of the program's own widgets. Each is the
// initialiser of a constant at namespace scope beside its factory, so that it
// is in place before any widget exists: Qt keeps the first interface it made
// for a widget.
bool Schnittstelle_Einrichten(QAccessible::InterfaceFactory fabrik);

} // namespace darstellung
