/*
 * Draws the field being sorted as a bar chart and offers it to screen readers. Zeigen turns a
 * record and a state into one Balkenbild per bar and compares these with the ones held: a new set
 * of bars is measured and painted whole, otherwise just the strips that differ are repainted.
 * Ausmessen puts the geometry into masse_, from which painting, mouse clicks and accessibility
 * queries all read, so a change of size, legend or bar count needs a new Ausmessen before the next
 * paint. The accessible objects hold no data of their own but ask the chart at each query.
 */
#include "lesson/vorfuehrungsbild.h"

#include "lesson/vorfuehrung.h"
#include "lesson/wettlauffenster.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

using namespace Qt::StringLiterals;

namespace vorfuehrung {

namespace {

using sortierung::Ereignisart;
using sortierung::Schattierung;

// Margin in pixels at the left, the right and the bottom of the chart; the legend's lines start
// and wrap at it too.
constexpr int Rand = 6;

// Colours that stay apart for the common kinds of colour blindness; every
// mark has a shape of its own as well.
const QColor Balkenfarbe(0, 114, 178);
const QColor Schattenfarbe(215, 215, 215);
const QColor Untereinanderfarbe(240, 228, 160);

// Wort is spoken in Balkenname as well as written in the legend, so a changed word changes both.
struct Markenstil {
    Marke Art;
    QColor Farbe;
    QString Wort;
};

// The enum's value is the index into the table, so the rows must stand in the order in which Marke
// declares its values, and a new mark needs its row at the matching place. The table is static, so
// the returned reference stays valid.
const Markenstil& Stil(Marke marke)
{
    static const Markenstil stile[] = {
        {Marke::Keine, Balkenfarbe, {}},
        {Marke::Verglichen, QColor(230, 159, 0), u"verglichen"_s},
        {Marke::Getauscht, QColor(213, 94, 0), u"getauscht"_s},
        {Marke::Verschoben, QColor(204, 121, 167), u"verschoben"_s},
        {Marke::Gemerkt, QColor(0, 158, 115), u"gemerkt"_s},
        {Marke::Eingefuegt, QColor(0, 158, 115), u"eingefügt"_s},
    };
    return stile[static_cast<std::size_t>(marke)];
}

// The four kinds of comparison share one mark. Teil and Schritt mark no bar; for them Zeigen
// leaves the event's positions A and B unread. The switch has no default, so a compiler can warn
// when a new kind of event is not handled.
Marke Marke_Zu(Ereignisart art)
{
    switch (art) {
    case Ereignisart::Vergleich:
    case Ereignisart::Vergleich_X:
    case Ereignisart::Vergleich_Pivot_I:
    case Ereignisart::Vergleich_Pivot_J:
        return Marke::Verglichen;
    case Ereignisart::Tausch:
        return Marke::Getauscht;
    case Ereignisart::Verschieben:
        return Marke::Verschoben;
    case Ereignisart::Merken:
        return Marke::Gemerkt;
    case Ereignisart::Einfuegen:
        return Marke::Eingefuegt;
    case Ereignisart::Teil:
    case Ereignisart::Schritt:
        break;
    }
    return Marke::Keine;
}

// The shape of a mark, centred at mitte, d across.
QPainterPath Form(Marke marke, QPointF mitte, double d)
{
    QPainterPath pfad;
    const double r = d / 2;
    switch (marke) {
    case Marke::Keine:
        break;
    case Marke::Verglichen: // a triangle pointing down at the bar
        pfad.moveTo(mitte.x() - r, mitte.y() - r);
        pfad.lineTo(mitte.x() + r, mitte.y() - r);
        pfad.lineTo(mitte.x(), mitte.y() + r);
        pfad.closeSubpath();
        break;
    case Marke::Getauscht: // a diamond
        pfad.moveTo(mitte.x(), mitte.y() - r);
        pfad.lineTo(mitte.x() + r, mitte.y());
        pfad.lineTo(mitte.x(), mitte.y() + r);
        pfad.lineTo(mitte.x() - r, mitte.y());
        pfad.closeSubpath();
        break;
    case Marke::Verschoben: // a square
        // The side is 0.8 of d: with d = 10 the square reaches 4 to each side of the centre, where
        // the circle reaches 5.
        pfad.addRect(mitte.x() - r * 0.8, mitte.y() - r * 0.8, d * 0.8, d * 0.8);
        break;
    case Marke::Gemerkt:
    case Marke::Eingefuegt: // a circle
        pfad.addEllipse(mitte, r, r);
        break;
    }
    return pfad;
}

// The place in this array is the bit in Balkenbild::Namen: i is 1, j is 2, m is 4, L is 8, R is
// 16. The array indexe in Zeigen must keep the same order.
constexpr const char* Indexnamen[] = {"i", "j", "m", "L", "R"};

// The size of a bar's mark above it.
template <typename Masse>
double Markengroesse(const Masse& m)
{
    // Grows with the bars between 6 pixels and the text size. With text of 20, a spacing of 2
    // gives 3 and so 6, a spacing of 10 gives 15, and a spacing of 30 stays at 20.
    return std::max(6.0, std::min<double>(m.schrift, m.teilung * 1.5));
}

// Several indices can stand on one bar: bits 3 gives "i,j" and bits 17 gives "i,R". Umfang
// measures this same text, so its form also decides how wide a strip is repainted.
QString Namen_Von(std::uint8_t bits)
{
    QStringList namen;
    for (std::size_t b = 0; b < std::size(Indexnamen); ++b)
        if (bits & (1u << b))
            namen << QString::fromLatin1(Indexnamen[b]);
    return namen.join(u',');
}

// The bars as the accessible children of the chart.
class Balkenzugang final : public QAccessibleInterface {
public:
    Balkenzugang(Vorfuehrungsbild* bild, int stelle)
        : bild_(bild)
        , stelle_(stelle)
    {
    }

    // An assistive tool may keep this object longer than the bar exists. bild_ turns null when the
    // chart is destroyed, and stelle_ can lie past the end once a smaller field is shown; name and
    // rectangle come back empty then.
    bool isValid() const override { return bild_ && stelle_ < static_cast<int>(bild_->Balken().size()); }
    // A bar is no QObject, so Qt cannot tie the interface to an object's lifetime; Bildzugang
    // registers it and deletes it by its id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return bild_ ? bild_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(bild_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !isValid())
            return {};
        return Balkenname(static_cast<std::size_t>(stelle_), bild_->Balken()[static_cast<std::size_t>(stelle_)]);
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        // The chart's rectangle is in widget coordinates, while accessibility works in screen
        // coordinates, hence the mapping of the corner. The size stays as it is.
        const QRect r = bild_->Balkenrechteck(static_cast<std::size_t>(stelle_));
        return QRect(bild_->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::Graphic; }
    QAccessible::State state() const override
    {
        // A bar counts as invisible when no part of its strip lies in the chart's visible region,
        // for instance while it is scrolled out of view.
        QAccessible::State s;
        if (!isValid() || !bild_->visibleRegion().intersects(bild_->Balkenrechteck(static_cast<std::size_t>(stelle_))))
            s.invisible = true;
        return s;
    }

private:
    QPointer<Vorfuehrungsbild> bild_;
    int stelle_;
};

// Makes the bars' interfaces on demand and keeps their ids, so that repeated queries for one bar
// give the same object.
class Bildzugang final : public QAccessibleWidget {
public:
    explicit Bildzugang(Vorfuehrungsbild* bild)
        : QAccessibleWidget(bild, QAccessible::Graphic)
    {
    }
    ~Bildzugang() override
    {
        // The bars' interfaces were registered without an object behind them, so they stay in Qt's
        // registry until they are deleted here.
        for (const auto id : kinder_)
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return static_cast<int>(Bild()->Balken().size()); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        // An id of 0 means not yet made. Asking for bar 3 first grows the list to four entries and
        // fills just the last one. The list does not shrink with the field; entries beyond the new
        // end report themselves invalid.
        if (static_cast<std::size_t>(index) >= kinder_.size())
            kinder_.resize(static_cast<std::size_t>(index) + 1, 0);
        auto& id = kinder_[static_cast<std::size_t>(index)];
        if (!id)
            id = QAccessible::registerAccessibleInterface(new Balkenzugang(Bild(), index));
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* kind) const override
    {
        // Compares with the interfaces made so far without making new ones; an unknown child gives
        // -1.
        for (std::size_t i = 0; i < kinder_.size(); ++i)
            if (kinder_[i] && QAccessible::accessibleInterface(kinder_[i]) == kind)
                return static_cast<int>(i);
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // The point comes in screen coordinates. The search uses the bar's whole strip from below
        // the legend to the bottom edge, so a point above a short bar still finds it.
        const QPoint p = Bild()->mapFromGlobal(QPoint(x, y));
        for (int i = 0; i < childCount(); ++i)
            if (Bild()->Balkenrechteck(static_cast<std::size_t>(i)).contains(p))
                return child(i);
        return nullptr;
    }

private:
    // The cast holds because the constructor accepts nothing but a Vorfuehrungsbild.
    Vorfuehrungsbild* Bild() const { return static_cast<Vorfuehrungsbild*>(widget()); }

    mutable std::vector<QAccessible::Id> kinder_;
};

// The chart with its bars, and the lesson and race windows as windows with their titles,
// where Qt would make a plain top-level widget a filler.
QAccessibleInterface* Zugangsfabrik(const QString& klasse, QObject* objekt)
{
    // The casts below rely on the object being a widget. Returning nullptr leaves the object to
    // Qt's other ways of finding an interface.
    if (!objekt || !objekt->isWidgetType())
        return nullptr;
    if (klasse == QLatin1StringView(Vorfuehrungsbild::staticMetaObject.className()))
        return new Bildzugang(static_cast<Vorfuehrungsbild*>(objekt));
    if (klasse == QLatin1StringView(Vorfuehrung::staticMetaObject.className())
        || klasse == QLatin1StringView(Wettlauffenster::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget*>(objekt), QAccessible::Window);
    return nullptr;
}

// The initialiser installs the factory as a side effect, so no caller has to; the comma expression
// merely gives the constant its value.
[[maybe_unused]] const bool zugangEingerichtet = (QAccessible::installFactory(&Zugangsfabrik), true);

} // namespace

void Vorfuehrungsbild::Ohne_Legende()
{
    // The flag has to change before measuring: Ausmessen lays out the legend through Legende,
    // which reads it, and the height set free then goes to the bars.
    mitLegende_ = false;
    masse_ = Ausmessen();
    update();
}

std::vector<Vorfuehrungsbild::Legendeneintrag> Vorfuehrungsbild::Legende() const
{
    std::vector<Legendeneintrag> eintraege;
    if (!mitLegende_)
        return eintraege;
    // With x, Verschoben and Gemerkt pass the test and Getauscht is skipped; without x it is the
    // other way round. Verglichen passes in both cases. Eingefuegt is not in the list because it
    // shares shape, colour and entry with Gemerkt.
    for (const Marke marke : {Marke::Verglichen, Marke::Getauscht, Marke::Verschoben, Marke::Gemerkt}) {
        // Shifts, x and its insertion belong to InsertionSort, exchanges to
        // the others.
        if ((marke == Marke::Verschoben || marke == Marke::Gemerkt) != mitX_ && marke != Marke::Verglichen)
            continue;
        eintraege.push_back(
            {Legendenart::Marke, marke, marke == Marke::Gemerkt ? u"gemerkt, eingefügt"_s : Stil(marke).Wort});
    }
    eintraege.push_back({Legendenart::Schatten, Marke::Keine, legendeSchatten_});
    if (mitPivot_)
        eintraege.push_back({Legendenart::Pivot, Marke::Keine, u"Pivot"_s});
    return eintraege;
}

// Ausmessen takes the legend's height from this layout and paintEvent draws from it, so both must
// pass the same font size and metrics, or the text would run into the bars.
std::vector<Vorfuehrungsbild::Legendenplatz> Vorfuehrungsbild::Legende_Legen(const QFontMetrics& metrik,
                                                                             int schrift) const
{
    std::vector<Legendenplatz> plaetze;
    const int zeile = schrift * 8 / 5;
    int x = Rand;
    int y = 2;
    for (const Legendeneintrag& e : Legende()) {
        const int text = metrik.horizontalAdvance(e.text) + 2;
        const int breite = schrift + 4 + text;
        // The test for x > Rand keeps an entry that is too wide even for an empty line from
        // wrapping again; it stays on the line it starts.
        if (x > Rand && x + breite > width() - Rand) {
            x = Rand;
            y += zeile;
        }
        // The sign is a square of the text size, centred in the line: with text of 20 the line is
        // 32 high and the sign begins 6 below its top, with the text 24 to the right of the sign's
        // left edge.
        plaetze.push_back(
            {e, QRect(x, y + (zeile - schrift) / 2, schrift, schrift), QRect(x + schrift + 4, y, text, zeile)});
        x += breite + schrift;
    }
    return plaetze;
}

// The text read out for a bar, for example "Feld[3] = 17, verglichen, endgültig, i,j". Parts that
// do not apply are left out together with their comma.
QString Balkenname(std::size_t stelle, const Balkenbild& bild)
{
    QString name = u"Feld["_s + QString::number(stelle) + u"] = "_s + QString::number(bild.Wert);
    if (bild.Markierung != Marke::Keine)
        name += u", "_s + Stil(bild.Markierung).Wort;
    if (bild.Schatten == Schattierung::Endgueltig)
        name += u", endgültig"_s;
    else if (bild.Schatten == Schattierung::Untereinander_Sortiert)
        name += u", untereinander sortiert"_s;
    if (bild.Namen)
        name += u", "_s + Namen_Von(bild.Namen);
    return name;
}

Vorfuehrungsbild::Vorfuehrungsbild(QWidget* parent)
    : QWidget(parent)
{
    // Qt no longer clears the background with this attribute, so paintEvent must itself fill the
    // whole area it is asked to paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// If either pointer is null the chart is emptied. What is shown gets copied, so neither the record
// nor the state is needed after the call.
void Vorfuehrungsbild::Zeigen(const sortierung::Aufzeichnung* aufzeichnung, const sortierung::Stand* stand)
{
    if (!aufzeichnung || !stand) {
        balken_.clear();
        pivot_.reset();
        x_.reset();
        masse_ = Ausmessen();
        updateGeometry();
        update();
        return;
    }
    const auto algorithmus = aufzeichnung->Kennung();
    // Must be worked out before the block below overwrites the flags it compares. An emptied chart
    // has no bars, so the next state with a non-empty field counts as new.
    const bool neu = balken_.size() != stand->Feld.size()
        || mitX_ != (algorithmus == sortierung::Algorithmus::InsertionSort)
        || mitPivot_ != (algorithmus == sortierung::Algorithmus::QuickSort);
    std::vector<Balkenbild> bilder(stand->Feld.size());
    for (std::size_t i = 0; i < bilder.size(); ++i)
        bilder[i] = {stand->Feld[i], Marke::Keine, stand->Schatten[i], 0};
    // Ereignisse counts the events already applied, so the state after 3 events shows event 2 as
    // the latest. At the start there is none, and no bar gets a mark or an index name.
    if (stand->Ereignisse > 0) {
        const sortierung::Ereignis& e = aufzeichnung->Bei(stand->Ereignisse - 1);
        const Marke marke = Marke_Zu(e.Art);
        if (marke != Marke::Keine) {
            bilder[static_cast<std::size_t>(e.A)].Markierung = marke;
            // B is read as a second bar just for these three kinds. In a comparison with x or the
            // pivot, A alone is marked.
            if (e.Art == Ereignisart::Vergleich || e.Art == Ereignisart::Tausch || e.Art == Ereignisart::Verschieben)
                bilder[static_cast<std::size_t>(e.B)].Markierung = marke;
        }
        // M stands twice, once for bit 2 (m) and once for bit 3 (L). The test in the loop lets at
        // most one of the two through, and for the remaining algorithms just i and j.
        const std::int16_t indexe[] = {e.I, e.J, e.M, e.M, e.R};
        const bool quick = algorithmus == sortierung::Algorithmus::QuickSort;
        const bool auswahl =
            algorithmus == sortierung::Algorithmus::MinSort || algorithmus == sortierung::Algorithmus::MaxSort;
        for (std::size_t b = 0; b < std::size(indexe); ++b) {
            // M holds m for the selection sorts and L for QuickSort.
            if ((b == 2 && !auswahl) || (b >= 3 && !quick))
                continue;
            const auto stelle = indexe[b];
            // An index may lie outside the field, such as -1 or one past the end; it is then not
            // shown. The bits are joined with "or", so i and j on the same bar give 3.
            if (stelle >= 0 && static_cast<std::size_t>(stelle) < bilder.size())
                bilder[static_cast<std::size_t>(stelle)].Namen |= static_cast<std::uint8_t>(1u << b);
        }
    }
    if (neu) {
        mitX_ = algorithmus == sortierung::Algorithmus::InsertionSort;
        mitPivot_ = algorithmus == sortierung::Algorithmus::QuickSort;
        mitM_ = algorithmus == sortierung::Algorithmus::MinSort || algorithmus == sortierung::Algorithmus::MaxSort;
        mitLR_ = mitPivot_;
        const auto [klein, gross] = std::minmax_element(stand->Feld.begin(), stand->Feld.end());
        // Zero is kept within the range so that the bars have a base line in the chart: values
        // from 5 to 9 give 0 to 9, values from -4 to -2 give -4 to 0. A field of zeros is widened
        // to 0 to 1, since Hoehe_Von divides by the range.
        kleinster_ = stand->Feld.empty() ? 0 : std::min(0, *klein);
        groesster_ = stand->Feld.empty() ? 1 : std::max(0, *gross);
        if (groesster_ == kleinster_)
            groesster_ = kleinster_ + 1;
        const auto& lektion = sortierung::Lektion_Zu(algorithmus);
        legendeSchatten_ =
            QString::fromUtf8(lektion.Schattenregel.data(), static_cast<qsizetype>(lektion.Schattenregel.size()));
        schattenArt_ = algorithmus == sortierung::Algorithmus::InsertionSort ? Schattierung::Untereinander_Sortiert
                                                                             : Schattierung::Endgueltig;
        // The bars and the legend's text have to be in place before Ausmessen, which reads both.
        // updateGeometry follows because the minimum width depends on the number of bars.
        balken_ = std::move(bilder);
        pivot_ = stand->Pivot;
        x_ = stand->X;
        masse_ = Ausmessen();
        updateGeometry();
        update();
        // New bars altogether: one event for all of them.
        if (QAccessible::isActive()) {
            QAccessibleEvent neueBalken(this, QAccessible::ObjectReorder);
            QAccessible::updateAccessibility(&neueBalken);
        }
        return;
    }
    // Only what changed is repainted: the bars whose look differs, the bars'
    // area where the pivot line moves, and x's place beside the field.
    if (pivot_ != stand->Pivot) {
        // The old and the new line both lie in the area updated here, so one repaint removes the
        // one and draws the other.
        pivot_ = stand->Pivot;
        update(masse_.flaeche.adjusted(0, -masse_.schrift, 0, 0));
    }
    if (x_ != stand->X) {
        x_ = stand->X;
        // This place reaches from the legend to the bottom edge and so includes x's value and name
        // below its bar.
        update(masse_.x);
    }
    for (std::size_t i = 0; i < bilder.size(); ++i) {
        if (bilder[i] == balken_[i])
            continue;
        // The old extent is taken before the bar is overwritten: a mark or name that disappears
        // may have reached beyond the strip, and its remains would stay on the screen otherwise.
        const QRect vorher = Umfang(i, balken_[i], masse_);
        balken_[i] = bilder[i];
        update(vorher | Umfang(i, balken_[i], masse_));
        // Sent once the bar holds its new look; bars with a higher index may still hold the old
        // one at this moment.
        Q_EMIT Balken_Geaendert(static_cast<int>(i));
    }
}

QRect Vorfuehrungsbild::Markiert() const
{
    // Joins the full strips of the bars that carry a mark or an index name. Without such a bar the
    // result is a null rectangle.
    QRect r;
    for (std::size_t i = 0; i < balken_.size(); ++i)
        if (balken_[i].Markierung != Marke::Keine || balken_[i].Namen)
            r |= Saeule(i, masse_);
    return r;
}

QRect Vorfuehrungsbild::Balkenrechteck(std::size_t i) const
{
    return Saeule(i, masse_);
}

QSize Vorfuehrungsbild::sizeHint() const
{
    return {640, 400};
}

QSize Vorfuehrungsbild::minimumSizeHint() const
{
    // At least one pixel a bar; narrower, the chart scrolls sideways.
    const int xplatz = mitX_ ? 24 : 0;
    // For example, 500 bars without x ask for 512 pixels.
    return {static_cast<int>(balken_.size()) + 2 * Rand + xplatz, 160};
}

void Vorfuehrungsbild::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || balken_.empty())
        return;
    const double x = event->position().x() - masse_.flaeche.left();
    // Tested before the conversion, since a small negative quotient would be cut to 0: 3 pixels
    // left of the area at a spacing of 10 gives -0.3 and would hit bar 0.
    if (x < 0)
        return;
    // The gap to the right of a bar belongs to that bar, and the height of the click does not
    // matter. At a spacing of 12.5, x = 40 gives 3.2 and so bar 3. A click to the right of the
    // last bar, as on x's place, sends nothing.
    const auto stelle = static_cast<std::size_t>(x / masse_.teilung);
    if (stelle < balken_.size())
        Q_EMIT Balken_Geklickt(static_cast<int>(stelle));
}

void Vorfuehrungsbild::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    masse_ = Ausmessen();
}

// Works from the text size down: it fixes the legend's height, and the bars' area gets what the
// legend, marks, values and names leave. The result is returned, so the caller must store it in
// masse_.
Vorfuehrungsbild::Masse Vorfuehrungsbild::Ausmessen() const
{
    Masse m;
    // Text grows with the chart, so that a projected window reads from the
    // back of a room.
    m.schrift = std::clamp(height() / 28, 11, 40);
    QFont schrift = font();
    schrift.setPixelSize(m.schrift);
    const QFontMetrics metrik(schrift);
    const auto legende = Legende_Legen(metrik, m.schrift);
    m.legende = legende.empty() ? 0 : legende.back().text.bottom() + 4;
    m.namen = m.schrift + 4;
    // An empty chart is measured as if it had one bar, which keeps the division below defined.
    const int n = std::max<int>(1, static_cast<int>(balken_.size()));
    const int xplatz = mitX_ ? std::max(32, m.schrift * 3) : 0;
    const int breite = std::max(1, width() - 2 * Rand - xplatz);
    // Kept as a fraction so that the bars fill the width: 300 bars on 500 pixels get 1.67 each,
    // and Saeule spreads the rounding over them.
    m.teilung = static_cast<double>(breite) / n;
    // Gaps while the bars are wider than 3 pixels.
    m.breite = m.teilung > 3 ? std::max(1, static_cast<int>(m.teilung - std::max(1.0, m.teilung / 5)))
                             : std::max(1, static_cast<int>(m.teilung));
    int breitester = 0;
    for (const auto& b : balken_)
        breitester = std::max(breitester, metrik.horizontalAdvance(QString::number(b.Wert)));
    // Values are written under all bars or under none: the widest one, plus 2 pixels, must fit one
    // spacing.
    m.balkenwerte = breitester + 2 <= m.teilung;
    // The line is reserved for x as well, whose value is written even where the bars are too
    // narrow for theirs.
    m.werte = m.balkenwerte || mitX_ ? m.schrift + 4 : 0;
    // The room of one text height plus 4 above the area holds the mark over the tallest bar, which
    // is at most one text height across and sits 2 above it.
    const int oben = m.legende + m.schrift + 4;
    const int unten = height() - m.werte - m.namen - Rand;
    m.flaeche = QRect(Rand, oben, breite, std::max(10, unten - oben));
    if (mitX_)
        m.x = QRect(width() - Rand - xplatz + 4, m.legende, xplatz - 4, height() - m.legende);
    return m;
}

int Vorfuehrungsbild::Hoehe_Von(std::int32_t wert, const Masse& m) const
{
    // The subtraction runs in 64 bits because the distance between two 32-bit values may not fit
    // in 32. With a range of 0 to 10 and an area 200 high from y = 50, the value 10 lies at 50, 4
    // at 170 and 0 at 250.
    const double anteil = static_cast<double>(static_cast<std::int64_t>(groesster_) - wert)
        / static_cast<double>(static_cast<std::int64_t>(groesster_) - kleinster_);
    return m.flaeche.top() + static_cast<int>(std::lround(anteil * m.flaeche.height()));
}

QRect Vorfuehrungsbild::Saeule(std::size_t i, const Masse& m) const
{
    // One bar's right edge is computed like the next one's left edge, so strips of at least a
    // pixel meet without gap or overlap: a spacing of 2.5 gives 0 to 2, 2 to 5, 5 to 7. Below one
    // pixel a strip still gets width 1.
    const int links = m.flaeche.left() + static_cast<int>(std::floor(static_cast<double>(i) * m.teilung));
    const int rechts = m.flaeche.left() + static_cast<int>(std::floor(static_cast<double>(i + 1) * m.teilung));
    return QRect(links, m.legende, std::max(1, rechts - links), height() - m.legende);
}

// The strip that must be repainted for a bar, widened where its mark or names are broader. It must
// cover what paintEvent draws, so size and font here have to match those used there. At a spacing
// of 4 the mark is 6 across, and the extent becomes 10 wide. Values need no widening, as they are
// drawn just where they fit.
QRect Vorfuehrungsbild::Umfang(std::size_t i, const Balkenbild& bild, const Masse& m) const
{
    QRect r = Saeule(i, m);
    const int mitte = r.left() + m.breite / 2;
    int breite = 0;
    if (bild.Markierung != Marke::Keine)
        breite = static_cast<int>(std::ceil(Markengroesse(m))) + 2;
    if (bild.Namen) {
        QFont fett = font();
        fett.setPixelSize(m.schrift);
        fett.setBold(true);
        breite = std::max(breite, QFontMetrics(fett).horizontalAdvance(Namen_Von(bild.Namen)) + 4);
    }
    if (breite > r.width())
        r |= QRect(mitte - breite / 2 - 1, r.top(), breite + 2, r.height());
    return r;
}

void Vorfuehrungsbild::paintEvent(QPaintEvent* event)
{
    QPainter maler(this);
    const Masse& m = masse_;
    maler.fillRect(event->rect(), Qt::white);
    QFont schrift = font();
    schrift.setPixelSize(m.schrift);
    maler.setFont(schrift);
    const QFontMetrics metrik(schrift);

    // The legend: each mark's shape and colour with its word, in as many
    // lines as the width needs.
    if (event->rect().top() < m.legende) {
        for (const Legendenplatz& platz : Legende_Legen(metrik, m.schrift)) {
            const QRect r = platz.zeichen;
            switch (platz.eintrag.art) {
            case Legendenart::Marke: {
                const QPainterPath form = Form(platz.eintrag.marke, QRectF(r).center(), r.width());
                maler.fillPath(form, Stil(platz.eintrag.marke).Farbe);
                maler.strokePath(form, QPen(Qt::black, 1));
                break;
            }
            case Legendenart::Schatten:
                if (schattenArt_ == Schattierung::Endgueltig) {
                    maler.fillRect(r, Schattenfarbe);
                } else {
                    maler.fillRect(r, Untereinanderfarbe);
                    maler.fillRect(r, QBrush(QColor(150, 130, 40), Qt::BDiagPattern));
                }
                break;
            case Legendenart::Pivot:
                maler.setPen(QPen(Qt::black, 2, Qt::DashLine));
                maler.drawLine(r.left(), r.center().y(), r.right(), r.center().y());
                break;
            }
            maler.setPen(Qt::black);
            maler.drawText(platz.text, Qt::AlignVCenter, platz.eintrag.text);
        }
    }

    // The base line: positive bars rise from it and negative ones hang below it.
    const int null = Hoehe_Von(0, m);
    for (std::size_t i = 0; i < balken_.size(); ++i) {
        const QRect saeule = Saeule(i, m);
        const Balkenbild& b = balken_[i];
        // A neighbour's mark or names may reach into the strip repainted.
        if (!Umfang(i, b, m).intersects(event->rect()))
            continue;
        const QRect spalte(saeule.left(), m.flaeche.top(), saeule.width(), m.flaeche.height());
        if (b.Schatten == Schattierung::Endgueltig) {
            maler.fillRect(spalte, Schattenfarbe);
        } else if (b.Schatten == Schattierung::Untereinander_Sortiert) {
            maler.fillRect(spalte, Untereinanderfarbe);
            maler.fillRect(spalte, QBrush(QColor(150, 130, 40), Qt::BDiagPattern));
        }
        const int oben = Hoehe_Von(b.Wert, m);
        // The smaller y is the top, so the same formula serves both signs: with the base line at
        // 250, a value at 170 gives a bar from 170, 80 high. A value of 0 still gets one pixel.
        const QRect balken(saeule.left(), std::min(oben, null), m.breite, std::max(1, std::abs(null - oben)));
        maler.fillRect(balken, Stil(b.Markierung).Farbe);
        if (b.Markierung != Marke::Keine) {
            const double d = Markengroesse(m);
            // The mark sits 2 pixels above the bar's upper end, which for a negative value is the
            // base line.
            const QPointF mitte(balken.left() + m.breite / 2.0, std::min(oben, null) - d / 2 - 2);
            const QPainterPath form = Form(b.Markierung, mitte, d);
            maler.fillPath(form, Stil(b.Markierung).Farbe);
            maler.strokePath(form, QPen(Qt::black, 1));
        }
        maler.setPen(Qt::black);
        const int mittelpunkt = balken.left() + m.breite / 2;
        if (m.balkenwerte) {
            // The box is far wider than the bar and centred on it, so that the text is centred
            // without being cut at the bar's edges.
            maler.drawText(QRect(mittelpunkt - 200, m.flaeche.bottom() + 2, 400, m.werte),
                           Qt::AlignHCenter | Qt::AlignTop, QString::number(b.Wert));
        }
        if (b.Namen) {
            QFont fett = schrift;
            fett.setBold(true);
            maler.setFont(fett);
            maler.drawText(QRect(mittelpunkt - 200, m.flaeche.bottom() + 2 + m.werte, 400, m.namen),
                           Qt::AlignHCenter | Qt::AlignTop, Namen_Von(b.Namen));
            maler.setFont(schrift);
        }
    }
    if (pivot_ && !balken_.empty()) {
        // Drawn after the bars so that the line remains visible across them.
        const int y = Hoehe_Von(*pivot_, m);
        maler.setPen(QPen(Qt::black, 2, Qt::DashLine));
        maler.drawLine(m.flaeche.left(), y, m.flaeche.right(), y);
    }
    if (mitX_ && x_) {
        const QRect platz = m.x;
        // x uses the same scale and base line as the field, so its height can be compared directly
        // with the bars.
        const int oben = Hoehe_Von(*x_, m);
        const QRect balken(platz.left() + 2, std::min(oben, null), platz.width() - 4,
                           std::max(1, std::abs(null - oben)));
        maler.fillRect(balken, Stil(Marke::Gemerkt).Farbe);
        maler.setPen(Qt::black);
        maler.drawRect(balken.adjusted(0, 0, -1, -1));
        QFont fett = schrift;
        fett.setBold(true);
        maler.setFont(fett);
        // Its value where the bars have theirs, its name where theirs stand.
        const int mitte = balken.center().x();
        maler.drawText(QRect(mitte - 200, m.flaeche.bottom() + 2 + m.werte, 400, m.namen),
                       Qt::AlignHCenter | Qt::AlignTop, u"x"_s);
        maler.setFont(schrift);
        maler.drawText(QRect(mitte - 200, m.flaeche.bottom() + 2, 400, m.schrift + 4), Qt::AlignHCenter | Qt::AlignTop,
                       QString::number(*x_));
    }
}

} // namespace vorfuehrung
