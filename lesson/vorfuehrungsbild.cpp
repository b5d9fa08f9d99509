/*
 * Paints one state of a recorded run as a bar chart and offers each bar to assistive technology as
 * an accessible child. Zeigen turns a record and a state into one Balkenbild per element; a new
 * record or another length replaces the bars, while a further state of the same record goes
 * through Reihe_Setzen, which repaints the strips that differ. Positions come from masse_, which
 * Ausmessen derives from size, fonts, legend and bars. Painting, clicks and accessible rectangles
 * read that same masse_, so a change to the layout has to be measured before the repaint.
 */
#include "lesson/vorfuehrungsbild.h"

#include "lesson/vorfuehrung.h"
#include "lesson/wettlauffenster.h"
#include "platform/fokusrahmen.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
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

using ablauf::Ereignisart;
using ablauf::Schattierung;

// The margin in pixels left and right of the bars and below the lowest row.
constexpr int Rand = 6;

// Colours that stay apart for the common kinds of colour blindness; every
// mark has a shape of its own as well.
const QColor Balkenfarbe(0, 114, 178);
const QColor Schattenfarbe(215, 215, 215);
// Painted with a diagonal hatch on top, in the columns and in the legend, so it differs from the
// grey by pattern as well as by hue.
const QColor Untereinanderfarbe(240, 228, 160);
// The predict mode's frames: the elements a question names dashed, those
// chosen as the answer solid and thicker, in a colour no mark has.
const QColor Gefragtfarbe(40, 40, 40);
const QColor Gewaehltfarbe(117, 112, 179);
const QColor Stellenfarbe(70, 70, 70);

void Rahmen_Malen(QPainter& maler, const QRect& r, bool gewaehlt)
{
    const int dicke = gewaehlt ? 3 : 2;
    // Flat caps keep the dashes at their length; square ones would lengthen each by half the pen's
    // width at either end and eat into the gaps.
    maler.setPen(QPen(gewaehlt ? Gewaehltfarbe : Gefragtfarbe, dicke, gewaehlt ? Qt::SolidLine : Qt::DashLine,
                      Qt::FlatCap, Qt::MiterJoin));
    maler.setBrush(Qt::NoBrush);
    // The pen is centred on the outline, so the outline moves in by half the thickness and the
    // stroke stays within r. With 3 pixels it moves in by 1.5 and covers the outermost 3. Umfang
    // therefore needs no allowance for frames.
    maler.drawRect(QRectF(r).adjusted(dicke / 2.0, dicke / 2.0, -dicke / 2.0, -dicke / 2.0));
}

struct Markenstil {
    Marke Art;
    QColor Farbe;
    QString Wort;
};

const Markenstil& Stil(Marke marke)
{
    // The lookup below uses the mark's number as the index and does not compare Art. The rows must
    // keep the order of Marke's enumerators without a gap; a new mark needs its row at the
    // matching place, or marks get a wrong colour or an index past the end.
    static const Markenstil stile[] = {
        {Marke::Keine, Balkenfarbe, {}},
        {Marke::Verglichen, QColor(230, 159, 0), u"verglichen"_s},
        {Marke::Getauscht, QColor(213, 94, 0), u"getauscht"_s},
        {Marke::Verschoben, QColor(204, 121, 167), u"verschoben"_s},
        {Marke::Gemerkt, QColor(0, 158, 115), u"gemerkt"_s},
        {Marke::Eingefuegt, QColor(0, 158, 115), u"eingefügt"_s},
        {Marke::Zugewiesen, QColor(86, 180, 233), u"zugewiesen"_s},
    };
    return stile[static_cast<std::size_t>(marke)];
}

Marke Marke_Zu(Ereignisart art)
{
    // There is no default label, so a compiler that checks switches over enumerations can point
    // out a kind added later. Teil and Schritt end as Keine, for which Zeigen marks no bar.
    switch (art) {
    case Ereignisart::Vergleich:
        return Marke::Verglichen;
    case Ereignisart::Tausch:
        return Marke::Getauscht;
    case Ereignisart::Verschiebung:
        return Marke::Verschoben;
    case Ereignisart::Merken:
        return Marke::Gemerkt;
    case Ereignisart::Einfuegen:
        return Marke::Eingefuegt;
    case Ereignisart::Zuweisung:
        return Marke::Zugewiesen;
    case Ereignisart::Teil:
    case Ereignisart::Schritt:
        break;
    }
    return Marke::Keine;
}

QString Text(std::string_view text)
{
    // A view need not end in a null character, so its length is passed along.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Index names beyond this many are not drawn.
constexpr std::size_t Hoechste_Namen = 32;
// Names sharing a bar stack up to this many lines; more share the last.
constexpr int Hoechste_Namenzeilen = 4;

// The shape of a mark, centred at mitte, d across.
QPainterPath Form(Marke marke, QPointF mitte, double d)
{
    QPainterPath pfad;
    const double r = d / 2;
    switch (marke) {
    case Marke::Keine:
        // The path stays empty, and filling or stroking it draws nothing.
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
        // The side is 0.8 d: for d = 10 the square runs from 4 left of the centre to 4 right of
        // it.
        pfad.addRect(mitte.x() - r * 0.8, mitte.y() - r * 0.8, d * 0.8, d * 0.8);
        break;
    case Marke::Zugewiesen: // a triangle pointing up
        pfad.moveTo(mitte.x() - r, mitte.y() + r);
        pfad.lineTo(mitte.x() + r, mitte.y() + r);
        pfad.lineTo(mitte.x(), mitte.y() - r);
        pfad.closeSubpath();
        break;
    case Marke::Gemerkt:
    case Marke::Eingefuegt: // a circle
        pfad.addEllipse(mitte, r, r);
        break;
    }
    return pfad;
}

// The size of a bar's mark above it.
template <typename Masse>
double Markengroesse(const Masse& m)
{
    // As large as the text, but at most one and a half bar steps and at least 6 pixels. With text
    // of 20 and a step of 10 it is 15; with a step of 2 it is 6. Over narrow bars a mark thus
    // covers its neighbours' strips too, which Umfang allows for.
    return std::max(6.0, std::min<double>(m.schrift, m.teilung * 1.5));
}

// The bars as the accessible children of the chart.
class Balkenzugang final : public QAccessibleInterface {
public:
    Balkenzugang(Vorfuehrungsbild* bild, int stelle)
        : bild_(bild)
        , stelle_(stelle)
    {
    }

    // A client may keep this interface after the chart is gone or has fewer bars, so text, rect
    // and state ask here before they read a bar.
    bool isValid() const override { return bild_ && stelle_ < static_cast<int>(bild_->Kinder()); }
    // A bar is not a QObject; it is identified by its parent and its position.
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
        return bild_->Kindname(static_cast<std::size_t>(stelle_));
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect r = bild_->Kindrechteck(static_cast<std::size_t>(stelle_));
        // Kindrechteck answers in the chart's coordinates, but accessibility clients expect the
        // screen's.
        return QRect(bild_->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::Graphic; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        // The visible region is clipped by the parent widgets, so a bar scrolled out of view
        // counts as invisible. The validity test has to come first, as bild_ may be null.
        if (!isValid() || !bild_->visibleRegion().intersects(bild_->Kindrechteck(static_cast<std::size_t>(stelle_))))
            s.invisible = true;
        return s;
    }

private:
    // Becomes null by itself when the chart is destroyed.
    QPointer<Vorfuehrungsbild> bild_;
    int stelle_;
};

// Creates the interface of a bar when it is first asked for, registers it with Qt and keeps its
// id, so that the same bar answers with the same interface afterwards.
class Bildzugang final : public QAccessibleWidget {
public:
    explicit Bildzugang(Vorfuehrungsbild* bild)
        : QAccessibleWidget(bild, QAccessible::Graphic)
    {
    }
    ~Bildzugang() override
    {
        // Registered interfaces belong to Qt's cache until they are deleted by id; without this
        // they would stay behind when the chart goes.
        for (const auto id : kinder_)
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return static_cast<int>(Bild()->Kinder()); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        // An id of 0 means not created yet. If bar 5 is asked for first, slots 0 to 4 are filled
        // with 0 and get their interfaces later.
        if (static_cast<std::size_t>(index) >= kinder_.size())
            kinder_.resize(static_cast<std::size_t>(index) + 1, 0);
        // The reference is taken after the resize, which may move the elements.
        auto& id = kinder_[static_cast<std::size_t>(index)];
        if (!id)
            id = QAccessible::registerAccessibleInterface(new Balkenzugang(Bild(), index));
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* kind) const override
    {
        // Searches the interfaces handed out so far; one that did not come from child() gives -1.
        for (std::size_t i = 0; i < kinder_.size(); ++i)
            if (kinder_[i] && QAccessible::accessibleInterface(kinder_[i]) == kind)
                return static_cast<int>(i);
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // Clients ask with screen coordinates, while the bars' rectangles are relative to the
        // chart.
        const QPoint p = Bild()->mapFromGlobal(QPoint(x, y));
        for (int i = 0; i < childCount(); ++i)
            if (Bild()->Kindrechteck(static_cast<std::size_t>(i)).contains(p))
                return child(i);
        return nullptr;
    }

private:
    // The cast relies on Zugangsfabrik, which creates this class for a Vorfuehrungsbild and
    // nothing else.
    Vorfuehrungsbild* Bild() const { return static_cast<Vorfuehrungsbild*>(widget()); }

    // Mutable because child() is const by Qt's interface and still has to remember what it
    // created.
    mutable std::vector<QAccessible::Id> kinder_;
};

// The chart with its bars, and the lesson and race windows as windows with their titles,
// where Qt would make a plain top-level widget a filler.
QAccessibleInterface* Zugangsfabrik(const QString& klasse, QObject* objekt)
{
    // A null result means that this factory has nothing for the object and leaves it to Qt's other
    // ways of finding an interface.
    if (!objekt || !objekt->isWidgetType())
        return nullptr;
    if (klasse == QLatin1StringView(Vorfuehrungsbild::staticMetaObject.className()))
        return new Bildzugang(static_cast<Vorfuehrungsbild*>(objekt));
    if (klasse == QLatin1StringView(Vorfuehrung::staticMetaObject.className())
        || klasse == QLatin1StringView(Wettlauffenster::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget*>(objekt), QAccessible::Window);
    return nullptr;
}

// Initialised for its side effect: the factory is installed along with the program's static
// objects, without a call from any window. The comma expression supplies the value for the
// constant.
[[maybe_unused]] const bool zugangEingerichtet = (QAccessible::installFactory(&Zugangsfabrik), true);

} // namespace

void Vorfuehrungsbild::Ohne_Legende()
{
    // The flag keeps Legende_Bilden from filling the list again with the next record. Measuring
    // with an empty legend gives its height to the bars.
    mitLegende_ = false;
    legende_.clear();
    masse_ = Ausmessen();
    update();
}

void Vorfuehrungsbild::Werte_Stapeln()
{
    // This permits stacking and does not force it: Ausmessen puts the digits below one another
    // when the values do not fit side by side and the stack leaves enough height.
    stapeln_ = true;
    masse_ = Ausmessen();
    update();
}

// Only the marks the text can make, so the legend stays as it is while the
// record plays.
void Vorfuehrungsbild::Legende_Bilden(const ablauf::Aufzeichnung& a)
{
    // Emptied before the flag is tested, so a chart without a legend keeps an empty list.
    legende_.clear();
    if (!mitLegende_)
        return;
    const auto marke = [&](Marke m, QString text) { legende_.push_back({Legendenart::Marke, m, std::move(text)}); };
    if (a.Hat(Ereignisart::Vergleich))
        marke(Marke::Verglichen, Stil(Marke::Verglichen).Wort);
    if (a.Hat(Ereignisart::Tausch))
        marke(Marke::Getauscht, Stil(Marke::Getauscht).Wort);
    if (a.Hat(Ereignisart::Verschiebung))
        marke(Marke::Verschoben, Stil(Marke::Verschoben).Wort);
    // Taking and inserting share their shape and colour.
    if (a.Hat(Ereignisart::Merken) && a.Hat(Ereignisart::Einfuegen))
        marke(Marke::Gemerkt, u"gemerkt, eingefügt"_s);
    else if (a.Hat(Ereignisart::Merken))
        marke(Marke::Gemerkt, Stil(Marke::Gemerkt).Wort);
    else if (a.Hat(Ereignisart::Einfuegen))
        marke(Marke::Eingefuegt, Stil(Marke::Eingefuegt).Wort);
    if (a.Hat(Ereignisart::Zuweisung))
        marke(Marke::Zugewiesen, Stil(Marke::Zugewiesen).Wort);
    if (a.Zeigt(ablauf::Anzeige::Endgueltig))
        legende_.push_back({Legendenart::Schatten, Marke::Keine, u"endgültig"_s});
    if (a.Zeigt(ablauf::Anzeige::Sortiert))
        legende_.push_back({Legendenart::Untereinander, Marke::Keine, u"untereinander sortiert"_s});
    if (a.Zeigt(ablauf::Anzeige::Teil))
        legende_.push_back({Legendenart::Teil, Marke::Keine, u"Teil"_s});
    // One entry for each name in haltende_, which Zeigen therefore has to fill before it calls
    // this.
    for (const QString& name : haltende_)
        legende_.push_back({Legendenart::Gehalten, Marke::Keine, name});
    // Entered outside the predict mode too, where Gezeigt hides them. Their place is thus part of
    // the measured height from the start, and switching the mode moves no bar.
    legende_.push_back({Legendenart::Gefragt, Marke::Keine, u"gefragt"_s});
    legende_.push_back({Legendenart::Gewaehlt, Marke::Keine, u"gewählt"_s});
}

bool Vorfuehrungsbild::Gezeigt(const Legendeneintrag& eintrag) const
{
    return vorhersage_ || (eintrag.art != Legendenart::Gefragt && eintrag.art != Legendenart::Gewaehlt);
}

QStringList Vorfuehrungsbild::Legende() const
{
    QStringList texte;
    for (const Legendeneintrag& e : legende_)
        if (Gezeigt(e))
            texte << e.text;
    return texte;
}

void Vorfuehrungsbild::Stellen_Zeigen(bool an)
{
    if (stellen_ == an)
        return;
    stellen_ = an;
    masse_ = Ausmessen();
    // The row of positions counts in minimumSizeHint, so the layout has to ask for the size again.
    updateGeometry();
    update();
}

void Vorfuehrungsbild::Schriftfaktor_Setzen(double faktor)
{
    if (faktor == schriftfaktor_)
        return;
    schriftfaktor_ = faktor;
    masse_ = Ausmessen();
    // The smallest height grows with the factor: at 1.5 the text there is 17 pixels instead of 11.
    updateGeometry();
    update();
}

void Vorfuehrungsbild::Vorhersage_Zeigen(bool an)
{
    if (vorhersage_ == an)
        return;
    vorhersage_ = an;
    // The legend's strip is enough and nothing is measured again, because the two entries that
    // appear or go already have their place.
    update(0, 0, width(), masse_.legende);
    // Leaving the mode also takes the frames off the bars; Auswahl_Setzen repaints those that had
    // one.
    if (!an)
        Auswahl_Setzen({}, {});
}

void Vorfuehrungsbild::Auswahl_Eintragen(std::vector<Balkenbild>& bilder) const
{
    // Old frames are removed first, since Auswahl_Setzen passes a copy of the bars on show. Zeigen
    // calls this for each state, so the frames stay while the values change.
    for (Balkenbild& b : bilder)
        b.Gefragt = b.Gewaehlt = false;
    // Positions outside the field are skipped. The test for negative numbers comes before the
    // cast, which would turn them into huge ones.
    for (const int i : gefragt_)
        if (i >= 0 && static_cast<std::size_t>(i) < bilder.size())
            bilder[static_cast<std::size_t>(i)].Gefragt = true;
    for (const int i : gewaehlt_)
        if (i >= 0 && static_cast<std::size_t>(i) < bilder.size())
            bilder[static_cast<std::size_t>(i)].Gewaehlt = true;
}

void Vorfuehrungsbild::Auswahl_Setzen(const std::vector<int>& gefragt, const std::vector<int>& gewaehlt)
{
    if (gefragt == gefragt_ && gewaehlt == gewaehlt_)
        return;
    gefragt_ = gefragt;
    gewaehlt_ = gewaehlt;
    // Reihe_Setzen finds what to repaint by comparing old and new bars. Changing balken_ directly
    // would leave it no difference to find.
    std::vector<Balkenbild> bilder = balken_;
    Auswahl_Eintragen(bilder);
    Reihe_Setzen(balken_, bilder, false);
}

std::vector<Vorfuehrungsbild::Legendenplatz> Vorfuehrungsbild::Legende_Legen(const QFontMetrics& metrik,
                                                                             int schrift) const
{
    // Ausmessen takes the legend's height from these places and paintEvent draws at them, so both
    // must pass the same font. Hidden entries are placed as well.
    std::vector<Legendenplatz> plaetze;
    // With text of 10 a line is 16 high and the symbol sits 3 below its top. A text 50 wide makes
    // the entry 10 + 4 + 52 = 66 wide, and the next one starts 76 further on.
    const int zeile = schrift * 8 / 5;
    int x = Rand;
    int y = 2;
    for (const Legendeneintrag& e : legende_) {
        const int text = metrik.horizontalAdvance(e.text) + 2;
        const int breite = schrift + 4 + text;
        // An entry moves to a new line only when something already stands on this one, so one
        // wider than the chart takes a line of its own without leaving an empty line before it.
        if (x > Rand && x + breite > width() - Rand) {
            x = Rand;
            y += zeile;
        }
        plaetze.push_back(
            {e, QRect(x, y + (zeile - schrift) / 2, schrift, schrift), QRect(x + schrift + 4, y, text, zeile)});
        x += breite + schrift;
    }
    return plaetze;
}

QString Balkenname(std::string_view bereich, std::size_t stelle, const Balkenbild& bild,
                   const std::vector<QString>& indexnamen)
{
    // Builds the spoken name in a fixed order: place and value, mark, shading, index names,
    // frames. An example is "Feld[3] = 17, verglichen, endgültig, i,j, gefragt".
    QString name = Text(bereich) + u'[' + QString::number(stelle) + u"] = "_s + QString::number(bild.Wert);
    if (bild.Markierung != Marke::Keine)
        name += u", "_s + Stil(bild.Markierung).Wort;
    if (bild.Schatten == Schattierung::Endgueltig)
        name += u", endgültig"_s;
    else if (bild.Schatten == Schattierung::Untereinander_Sortiert)
        name += u", untereinander sortiert"_s;
    QStringList namen;
    // Bit k of Namen belongs to name k. The limit of 32 keeps the shift within the width of the
    // number; a larger shift would be undefined.
    for (std::size_t k = 0; k < indexnamen.size() && k < Hoechste_Namen; ++k)
        if (bild.Namen & (1u << k))
            namen << indexnamen[k];
    if (!namen.isEmpty())
        name += u", "_s + namen.join(u',');
    if (bild.Gefragt)
        name += u", gefragt"_s;
    if (bild.Gewaehlt)
        name += u", gewählt"_s;
    return name;
}

QString Vorfuehrungsbild::Namen_Von(std::uint32_t bits, QChar trenner) const
{
    QStringList namen;
    for (std::size_t k = 0; k < indexnamen_.size() && k < Hoechste_Namen; ++k)
        if (bits & (1u << k))
            namen << indexnamen_[k];
    // Only the stacked form is shortened. Of six names, the first three get a line each and the
    // other three share the fourth, joined by commas, which agrees with the number of lines
    // Ausmessen reserves.
    if (trenner == u'\n' && namen.size() > Hoechste_Namenzeilen) {
        const QString rest = namen.mid(Hoechste_Namenzeilen - 1).join(u',');
        namen = namen.mid(0, Hoechste_Namenzeilen - 1);
        namen << rest;
    }
    return namen.join(trenner);
}

QString Vorfuehrungsbild::Kindname(std::size_t k) const
{
    // Children are numbered through both rows, the field first: with 8 bars in the field, child 10
    // is Hilf[2]. Bars of Hilf get no index names, because Zeigen enters those in the field alone.
    if (k < balken_.size())
        return Balkenname("Feld", k, balken_[k], indexnamen_);
    return Balkenname("Hilf", k - balken_.size(), hilf_[k - balken_.size()], {});
}

QRect Vorfuehrungsbild::Kindrechteck(std::size_t k) const
{
    return k < balken_.size() ? Saeule(k, masse_) : Hilfssaeule(k - balken_.size(), masse_);
}

Vorfuehrungsbild::Vorfuehrungsbild(QWidget* parent)
    : QWidget(parent)
{
    // Qt then does not clear the background before painting, so paintEvent has to cover the whole
    // area it is asked for and starts by filling it white.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void Vorfuehrungsbild::Zeigen(const ablauf::Aufzeichnung* aufzeichnung, const ablauf::Stand* stand)
{
    // Without a record or a state the chart is emptied. Resetting aufzeichnung_ makes the next
    // record count as new, even if it is the one shown before.
    if (!aufzeichnung || !stand) {
        aufzeichnung_ = nullptr;
        balken_.clear();
        hilf_.clear();
        gehalten_.clear();
        teil_.reset();
        masse_ = Ausmessen();
        updateGeometry();
        update();
        return;
    }
    const ablauf::Aufzeichnung& a = *aufzeichnung;
    // A different length counts as new as well, because Reihe_Setzen compares the rows element by
    // element and needs them equally long.
    const bool neu = aufzeichnung_ != aufzeichnung || balken_.size() != stand->Feld.size();
    const std::size_t n = stand->Feld.size();
    const bool mitHilf = a.Schreibt_Hilf();
    std::vector<Balkenbild> bilder(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Both ends belong to the part: 2 and 5 cover bars 2, 3, 4 and 5. If the first lies above
        // the second, no bar is in it.
        const bool imTeil = stand->Teil && static_cast<ablauf::Wert>(i) >= stand->Teil->first
            && static_cast<ablauf::Wert>(i) <= stand->Teil->second;
        bilder[i] = {stand->Feld[i], Marke::Keine, stand->Schatten[i], imTeil, 0};
    }
    // The row for Hilf is as long as the field, and stays empty when the record does not write to
    // Hilf.
    std::vector<Balkenbild> hilf(mitHilf ? n : 0);
    for (std::size_t i = 0; i < hilf.size(); ++i)
        hilf[i].Wert = stand->Hilf[i];
    // An index variable without a value, or one that has run past the field, has no bar to stand
    // under.
    for (std::size_t k = 0; k < stand->Indizes.size() && k < Hoechste_Namen; ++k)
        if (stand->Indizes[k] != ablauf::Kein_Index && stand->Indizes[k] < n)
            bilder[stand->Indizes[k]].Namen |= 1u << k;
    Auswahl_Eintragen(bilder);
    if (stand->Ereignisse > 0) {
        // A state after k events shows the mark of the last of them, number k - 1. Before the
        // first event there is none to mark.
        const ablauf::Ereignisdaten d = a.Daten(stand->Ereignisse - 1);
        const Marke marke = Marke_Zu(d.Art);
        const auto markieren = [&](ablauf::Bereich ort, std::uint16_t stelle) {
            auto& reihe = ort == ablauf::Bereich::Hilf ? hilf : bilder;
            // Also covers an event in Hilf while its row is empty.
            if (stelle < reihe.size())
                reihe[stelle].Markierung = marke;
        };
        if (marke != Marke::Keine) {
            // An operand that is not an element of an array has no bar, so one event may mark two
            // bars, one or none.
            if (d.A_Element)
                markieren(d.OrtA, d.A);
            if (d.B_Element)
                markieren(d.OrtB, d.B);
        }
    }
    if (neu) {
        aufzeichnung_ = aufzeichnung;
        mitHilf_ = mitHilf;
        indexnamen_.clear();
        for (const std::string& name : a.Indexnamen())
            indexnamen_.push_back(QString::fromStdString(name));
        haltende_.clear();
        for (const std::string& name : a.Haltende())
            haltende_.push_back(QString::fromStdString(name));
        // The range comes from the record and not from this state, so the scale stays put while
        // the record plays.
        std::tie(kleinster_, groesster_) = a.Wertebereich();
        // Hoehe_Von divides by the difference. If all values are 5, the range becomes 5 to 6.
        if (groesster_ == kleinster_)
            groesster_ = kleinster_ + 1;
        // The order counts from here: the legend reads haltende_, and Ausmessen then reads legend,
        // names and bars, so it comes last.
        Legende_Bilden(a);
        balken_ = std::move(bilder);
        hilf_ = std::move(hilf);
        gehalten_ = stand->Gehaltene;
        teil_ = stand->Teil;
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
    // Only what changed is repainted: the bars whose look differs, the
    // field's area where a held value's line moves, and the held values'
    // place beside the field.
    if (gehalten_ != stand->Gehaltene) {
        gehalten_ = stand->Gehaltene;
        // The whole width: the line's pen reaches past the field's edge,
        // and its name above it.
        update(QRect(0, masse_.flaeche.top() - masse_.schrift - 6, width(),
                     masse_.flaeche.height() + 2 * masse_.schrift + 12));
        // A held value's name, centred below its bar beside the field, may be
        // wider than its place there.
        QFont fett = font();
        fett.setPixelSize(masse_.schrift);
        fett.setBold(true);
        const QFontMetrics metrik(fett);
        // Half of the widest name plus 2 pixels: a name 40 wide adds 22 on the left.
        int ueberstand = 0;
        for (const QString& name : haltende_)
            ueberstand = std::max(ueberstand, metrik.horizontalAdvance(name) / 2 + 2);
        update(masse_.seite.adjusted(-ueberstand, 0, 0, 0));
    }
    // No repaint is needed for this alone: the bracket is drawn from each bar's Im_Teil, which
    // Reihe_Setzen compares.
    teil_ = stand->Teil;
    Reihe_Setzen(balken_, bilder, false);
    Reihe_Setzen(hilf_, hilf, true);
}

// Takes over the bars that differ, repaints their strips and reports each one. Both rows must have
// the same length. For the neighbours at i = 0, i - 1 wraps round to the largest number and fails
// the size test.
void Vorfuehrungsbild::Reihe_Setzen(std::vector<Balkenbild>& reihe, std::vector<Balkenbild>& bilder, bool hilf)
{
    for (std::size_t i = 0; i < bilder.size(); ++i) {
        if (bilder[i] == reihe[i])
            continue;
        const QRect saeule = hilf ? Hilfssaeule(i, masse_) : Saeule(i, masse_);
        // Measured before the bar is overwritten and united with the new extent below: a name that
        // disappears may have been wider than anything drawn after it, and would leave its ends on
        // the screen.
        const QRect vorher = Umfang(saeule, reihe[i], masse_);
        // Where the part begins or ends anew, its neighbours' ends of the
        // bracket come or go as well.
        if (reihe[i].Im_Teil != bilder[i].Im_Teil)
            for (const std::size_t k : {i - 1, i + 1})
                if (k < reihe.size())
                    update(Umfang(hilf ? Hilfssaeule(k, masse_) : Saeule(k, masse_), reihe[k], masse_));
        reihe[i] = bilder[i];
        update(vorher | Umfang(saeule, reihe[i], masse_));
        // Sent after the bar has been replaced, with the numbering Kindname uses. A listener sees
        // this bar's new look, while later ones in the row may still have the old.
        Q_EMIT Balken_Geaendert(static_cast<int>(hilf ? balken_.size() + i : i));
    }
}

QRect Vorfuehrungsbild::Markiert() const
{
    // Stays a null rectangle when no bar has a mark or an index name.
    QRect r;
    for (std::size_t i = 0; i < balken_.size(); ++i)
        if (balken_[i].Markierung != Marke::Keine || balken_[i].Namen)
            r |= Saeule(i, masse_);
    for (std::size_t i = 0; i < hilf_.size(); ++i)
        if (hilf_[i].Markierung != Marke::Keine)
            r |= Hilfssaeule(i, masse_);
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
    const int seite = static_cast<int>(haltende_.size()) * 24;
    // The rows of text at the smallest size the chart gives them, a legend
    // of up to two lines, and a little room for the bars.
    const int schrift = std::clamp(static_cast<int>(std::lround(11 * schriftfaktor_)), 8, 96);
    // With text of 11 a line is 17 high, so the legend gets 2 * 17 + 4 = 38.
    const int legende = legende_.empty() ? 0 : 2 * (schrift * 8 / 5) + 4;
    const int namenzeilen = std::clamp(static_cast<int>(indexnamen_.size()), 1, Hoechste_Namenzeilen);
    const int stellen = stellen_ ? std::max(8, schrift * 3 / 4) + 3 : 0;
    // The same rows as in Ausmessen, so a change there belongs here too. With text of 11, no
    // legend, no positions and one line of names, this is 15 + 7 + 15 + 13 + 2 + 6 = 58; with the
    // bars the height is 88, and with Hilf 148.
    const int zeilen =
        legende + (schrift + 4) + (schrift / 2 + 2) + (schrift + 4) + stellen + namenzeilen * (schrift + 2) + 2 + Rand;
    const int balken = 30;
    return {static_cast<int>(balken_.size()) + 2 * Rand + seite,
            zeilen + balken + (mitHilf_ ? 2 * (schrift + 4) + balken : 0)};
}

void Vorfuehrungsbild::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || balken_.empty())
        return;
    const double x = event->position().x() - masse_.flaeche.left();
    // Leaves out the left margin and the row of Hilf. A negative x must not reach the cast to an
    // unsigned number.
    if (x < 0 || (mitHilf_ && event->position().y() >= Hilfssaeule(0, masse_).top()))
        return;
    // The whole column counts, also above a short bar: with a step of 20, x = 45 is bar 2. A click
    // to the right of the last bar gives a number too large and is dropped by the next test.
    const auto stelle = static_cast<std::size_t>(x / masse_.teilung);
    if (stelle < balken_.size())
        Q_EMIT Balken_Geklickt(static_cast<int>(stelle));
}

void Vorfuehrungsbild::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Qt repaints a resized widget by itself, so measuring is enough.
    masse_ = Ausmessen();
}

void Vorfuehrungsbild::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        masse_ = Ausmessen();
        update();
    }
}

Vorfuehrungsbild::Masse Vorfuehrungsbild::Ausmessen() const
{
    Masse m;
    // Text grows with the chart, so that a projected window reads from the
    // back of a room.
    // The teacher's step from the lesson window, or a window that sets a
    // larger text step on its own font, as the race does with Ctrl+Plus: the
    // chart's text grows by the same step.
    const double programm = QApplication::font().pointSizeF();
    // A font sized in pixels reports a point size of -1, and the step is then 1. A chart font of
    // 15 points in a program with 10 gives 1.5.
    const double stufe = programm > 0 && font().pointSizeF() > 0 ? font().pointSizeF() / programm : 1.0;
    // A height of 560 gives 20, and with a factor of 1.5 it becomes 30. The inner limits hold for
    // the height alone, the outer ones for the result after both factors.
    m.schrift =
        std::clamp(static_cast<int>(std::lround(std::clamp(height() / 28, 11, 40) * schriftfaktor_ * stufe)), 6, 96);
    QFont schrift = font();
    schrift.setPixelSize(m.schrift);
    const QFontMetrics metrik(schrift);
    const auto legende = Legende_Legen(metrik, m.schrift);
    // The last entry stands in the lowest line, so its lower edge is that of the whole legend.
    m.legende = legende.empty() ? 0 : legende.back().text.bottom() + 4;
    m.namenzeilen = std::clamp(static_cast<int>(indexnamen_.size()), 1, Hoechste_Namenzeilen);
    m.namen = m.namenzeilen * (m.schrift + 2) + 2;
    // At least 1, so that an empty chart does not divide by zero.
    const int n = std::max<int>(1, static_cast<int>(balken_.size()));
    const int seite = static_cast<int>(haltende_.size()) * std::max(32, m.schrift * 3);
    const int breite = std::max(1, width() - 2 * Rand - seite);
    // Kept as a fraction so that the bars fill the whole width. The gap is a fifth of it, at least
    // 1 pixel: a step of 10 leaves bars of 8, a step of 4 bars of 3. At 2.5 there is no gap and
    // the bar is 2 wide.
    m.teilung = static_cast<double>(breite) / n;
    // Gaps while the bars are wider than 3 pixels.
    m.breite = m.teilung > 3 ? std::max(1, static_cast<int>(m.teilung - std::max(1.0, m.teilung / 5)))
                             : std::max(1, static_cast<int>(m.teilung));
    int breitester = 0;
    for (const auto* reihe : {&balken_, &hilf_})
        for (const auto& b : *reihe)
            breitester = std::max(breitester, metrik.horizontalAdvance(QString::number(b.Wert)));
    m.balkenwerte = breitester + 2 <= m.teilung;
    m.wertbreite = breitester;
    m.zeilenhoehe = metrik.ascent() + 1;
    // The second attempt, for values too wide for their bars: one character per line. Three
    // characters at a line height of 15 need 45 pixels, which a quarter of the height must hold,
    // so the chart has to be at least 180 high.
    if (!m.balkenwerte && stapeln_ && !balken_.empty()) {
        int ziffer = 0;
        for (const QChar z : u"0123456789-"_s)
            ziffer = std::max(ziffer, metrik.horizontalAdvance(z));
        // Counts characters, so the minus sign takes a line as well: -12 needs three.
        qsizetype stellen = 1;
        for (const auto* reihe : {&balken_, &hilf_})
            for (const auto& b : *reihe)
                stellen = std::max(stellen, QString::number(b.Wert).size());
        // A gap between the columns of digits, and the bars keep the most
        // of the height.
        m.balkenwerte = ziffer + 2 <= m.teilung && static_cast<int>(stellen) * m.zeilenhoehe <= height() / 4;
        if (m.balkenwerte) {
            m.wertzeilen = static_cast<int>(stellen);
            m.wertbreite = ziffer;
        }
    }
    // Held values are written in this row too, so it is kept for them even when the bars' own
    // values do not fit.
    m.werte = m.balkenwerte || seite > 0 ? std::max(m.schrift, m.wertzeilen * m.zeilenhoehe) + 4 : 0;
    m.stellenschrift = std::max(8, m.schrift * 3 / 4);
    if (stellen_ && !balken_.empty()) {
        QFont klein = font();
        klein.setPixelSize(m.stellenschrift);
        // The last position has the most digits: if 99 fits under a bar, so do all the others of a
        // field of 100.
        const int stelle = QFontMetrics(klein).horizontalAdvance(QString::number(balken_.size() - 1));
        if (stelle + 2 <= m.teilung)
            m.stellen = m.stellenschrift + 3;
    }
    const int teilzeile = m.schrift / 2 + 2;
    // A mark is at most m.schrift across and ends 2 pixels above its bar, so this row holds it
    // even over the tallest one.
    const int marken = m.schrift + 4;
    const int oben = m.legende + marken;
    // With Hilf, both rows at the same scale: equal heights.
    const int fest = oben + teilzeile + m.werte + m.stellen + m.namen + Rand + (mitHilf_ ? marken + m.werte : 0);
    // What the rows of text leave over goes to the bars: of 400 pixels with 100 taken, one row
    // gets 300 and two get 150 each. In a chart that is too low they still get 10.
    const int hoehe = std::max(10, (height() - fest) / (mitHilf_ ? 2 : 1));
    m.flaeche = QRect(Rand, oben, breite, hoehe);
    if (mitHilf_)
        m.hilf =
            QRect(Rand, m.flaeche.bottom() + 1 + teilzeile + m.werte + m.stellen + m.namen + marken, breite, hoehe);
    if (seite > 0)
        m.seite = QRect(width() - Rand - seite + 4, m.legende, seite - 4,
                        m.flaeche.bottom() + teilzeile + m.werte + m.stellen + m.namen - m.legende + 2);
    return m;
}

int Vorfuehrungsbild::Hoehe_Von(ablauf::Wert wert, const QRect& flaeche) const
{
    // Linear from the largest value at the top to the smallest at the bottom. For a range of 0 to
    // 10 in an area from 50 and 200 high, 10 lies at 50, 5 at 150 and 0 at 250. Subtracting as
    // double keeps far-apart values from overflowing. Zeigen ensures that the two ends differ.
    const double anteil = (static_cast<double>(groesster_) - static_cast<double>(wert))
        / (static_cast<double>(groesster_) - static_cast<double>(kleinster_));
    return flaeche.top() + static_cast<int>(std::lround(anteil * flaeche.height()));
}

QRect Vorfuehrungsbild::Saeule(std::size_t i, const Masse& m) const
{
    // Both edges are rounded down from the same formula, so strips meet without gap or overlap: a
    // step of 2.5 gives 0 to 2, 2 to 5 and 5 to 7.
    const int links = m.flaeche.left() + static_cast<int>(std::floor(static_cast<double>(i) * m.teilung));
    const int rechts = m.flaeche.left() + static_cast<int>(std::floor(static_cast<double>(i + 1) * m.teilung));
    // The strip covers marks, values and names along with the bar. It ends at the lower edge of
    // the chart or, with Hilf, above the line that holds its title.
    const int unten = mitHilf_ ? m.hilf.top() - m.schrift - 4 : height();
    return QRect(links, m.legende, std::max(1, rechts - links), std::max(1, unten - m.legende));
}

QRect Vorfuehrungsbild::Hilfssaeule(std::size_t i, const Masse& m) const
{
    const QRect feld = Saeule(i, m);
    // Begins directly below the field's strip and so takes in the title line and the marks above
    // the bars of Hilf.
    const int oben = feld.bottom() + 1;
    return QRect(feld.left(), oben, feld.width(), std::max(1, height() - oben));
}

QRect Vorfuehrungsbild::Umfang(const QRect& saeule, const Balkenbild& bild, const Masse& m) const
{
    // The strip, widened by whatever sticks out at its sides. Reihe_Setzen repaints this area and
    // Reihe_Malen uses it to choose the bars to draw, so anything drawn wider than its strip has
    // to be counted here, or remains of it stay on the screen.
    QRect r = saeule;
    const int mitte = r.left() + m.breite / 2;
    int breite = 0;
    if (bild.Markierung != Marke::Keine)
        breite = static_cast<int>(std::ceil(Markengroesse(m))) + 2;
    if (bild.Namen) {
        QFont fett = font();
        fett.setPixelSize(m.schrift);
        fett.setBold(true);
        const QFontMetrics metrik(fett);
        for (const QString& zeile : Namen_Von(bild.Namen, u'\n').split(u'\n'))
            breite = std::max(breite, metrik.horizontalAdvance(zeile) + 4);
    }
    if (m.balkenwerte)
        breite = std::max(breite, m.wertbreite + 2);
    // Centred on the bar like the drawing: a name 46 wide makes 50, and the area reaches from 26
    // left of the middle over 52 pixels.
    if (breite > 0)
        r |= QRect(mitte - breite / 2 - 1, r.top(), breite + 2, r.height());
    return r;
}

void Vorfuehrungsbild::Reihe_Malen(QPainter& maler, const QRect& anlass, const std::vector<Balkenbild>& reihe,
                                   const QRect& flaeche, bool hilf) const
{
    const Masse& m = masse_;
    const QFont schrift = maler.font();
    // The line the bars stand on. With negative values in the range it lies above the lower edge,
    // and negative bars hang down from it.
    const int null = Hoehe_Von(0, flaeche);
    const int teilzeile = m.schrift / 2 + 2;
    for (std::size_t i = 0; i < reihe.size(); ++i) {
        const QRect saeule = hilf ? Hilfssaeule(i, m) : Saeule(i, m);
        const Balkenbild& b = reihe[i];
        // A neighbour's mark or names may reach into the strip repainted.
        if (!Umfang(saeule, b, m).intersects(anlass))
            continue;
        // The shading fills the whole strip including the gap, and is painted before the bar,
        // which it would otherwise cover.
        const QRect spalte(saeule.left(), flaeche.top(), saeule.width(), flaeche.height());
        if (b.Schatten == Schattierung::Endgueltig) {
            maler.fillRect(spalte, Schattenfarbe);
        } else if (b.Schatten == Schattierung::Untereinander_Sortiert) {
            maler.fillRect(spalte, Untereinanderfarbe);
            maler.fillRect(spalte, QBrush(QColor(150, 130, 40), Qt::BDiagPattern));
        }
        const int oben = Hoehe_Von(b.Wert, flaeche);
        // Starts at the higher of the two ends, so it holds for negative values too. A value of 0
        // still gets a line of 1 pixel.
        const QRect balken(saeule.left(), std::min(oben, null), m.breite, std::max(1, std::abs(null - oben)));
        maler.fillRect(balken, Stil(b.Markierung).Farbe);
        if (b.Gefragt || b.Gewaehlt) {
            // As high as the row and not as the bar, so the frame of a small value is as easy to
            // see as that of a large one.
            const QRect rahmen(saeule.left(), flaeche.top(), m.breite, flaeche.height());
            if (b.Gefragt)
                Rahmen_Malen(maler, rahmen, false);
            // On a bar with both frames, the solid one moves in by 2 pixels, the thickness of the
            // dashed one, and both stay visible.
            if (b.Gewaehlt)
                Rahmen_Malen(maler, b.Gefragt ? rahmen.adjusted(2, 2, -2, -2) : rahmen, true);
        }
        if (b.Markierung != Marke::Keine) {
            const double d = Markengroesse(m);
            // Leaves 2 pixels between mark and bar: with d = 12 and the bar's top at 100, the mark
            // reaches from 86 to 98.
            const QPointF mitte(balken.left() + m.breite / 2.0, std::min(oben, null) - d / 2 - 2);
            const QPainterPath form = Form(b.Markierung, mitte, d);
            maler.fillPath(form, Stil(b.Markierung).Farbe);
            maler.strokePath(form, QPen(Qt::black, 1));
        }
        // The part shown: a bracket under its bars, closed at its ends.
        if (b.Im_Teil) {
            const int y = flaeche.bottom() + teilzeile / 2 + 1;
            // An end is where the neighbour is missing or outside the part; a part of one bar has
            // both. Between the ends, the line runs 1 pixel past its strip to meet the next piece.
            const bool anfang = i == 0 || !reihe[i - 1].Im_Teil;
            const bool ende = i + 1 == reihe.size() || !reihe[i + 1].Im_Teil;
            maler.setPen(QPen(Qt::black, 2));
            maler.drawLine(saeule.left() + (anfang ? 1 : 0), y, saeule.right() + (ende ? -1 : 1), y);
            if (anfang)
                maler.drawLine(saeule.left() + 1, y - teilzeile / 2, saeule.left() + 1, y);
            if (ende)
                maler.drawLine(saeule.right() - 1, y - teilzeile / 2, saeule.right() - 1, y);
        }
        maler.setPen(Qt::black);
        // The text boxes below are far wider than a bar and centred on it, so a text wider than
        // its bar is not cut off.
        const int mittelpunkt = balken.left() + m.breite / 2;
        const int werte = flaeche.bottom() + 2 + teilzeile;
        if (m.balkenwerte && m.wertzeilen == 1) {
            maler.drawText(QRect(mittelpunkt - 200, werte, 400, m.werte), Qt::AlignHCenter | Qt::AlignTop,
                           QString::number(b.Wert));
        } else if (m.balkenwerte) {
            const QString zahl = QString::number(b.Wert);
            for (qsizetype k = 0; k < zahl.size(); ++k)
                maler.drawText(QRect(mittelpunkt - 50, werte + static_cast<int>(k) * m.zeilenhoehe, 100, m.zeilenhoehe),
                               Qt::AlignHCenter | Qt::AlignTop, zahl.mid(k, 1));
        }
        // Positions stand under the field alone. Font and pen are put back afterwards, because the
        // names and the next bar draw with them.
        if (m.stellen > 0 && !hilf) {
            QFont klein = schrift;
            klein.setPixelSize(m.stellenschrift);
            maler.setFont(klein);
            maler.setPen(Stellenfarbe);
            maler.drawText(QRect(mittelpunkt - 200, werte + m.werte, 400, m.stellen), Qt::AlignHCenter | Qt::AlignTop,
                           QString::number(i));
            maler.setPen(Qt::black);
            maler.setFont(schrift);
        }
        if (b.Namen) {
            QFont fett = schrift;
            fett.setBold(true);
            maler.setFont(fett);
            maler.drawText(QRect(mittelpunkt - 200, werte + m.werte + m.stellen, 400, m.namen),
                           Qt::AlignHCenter | Qt::AlignTop, Namen_Von(b.Namen, u'\n'));
            maler.setFont(schrift);
        }
    }
}

void Vorfuehrungsbild::paintEvent(QPaintEvent* event)
{
    // Declared before the painter and therefore destroyed after it, when painting on the widget
    // has ended.
    const plattform::Fokusrahmen rahmen(*this);
    QPainter maler(this);
    const Masse& m = masse_;
    maler.fillRect(event->rect(), Qt::white);
    QFont schrift = font();
    schrift.setPixelSize(m.schrift);
    maler.setFont(schrift);
    QFont fett = schrift;
    fett.setBold(true);
    // Must be the font Ausmessen measured with, or the legend would break its lines differently
    // from the height reserved for it.
    const QFontMetrics metrik(schrift);

    // The legend: each mark's shape and colour with its word, in as many
    // lines as the width needs.
    if (event->rect().top() < m.legende) {
        for (const Legendenplatz& platz : Legende_Legen(metrik, m.schrift)) {
            // A hidden entry leaves its place empty, and the others do not move.
            if (!Gezeigt(platz.eintrag))
                continue;
            const QRect r = platz.zeichen;
            switch (platz.eintrag.art) {
            case Legendenart::Marke: {
                const QPainterPath form = Form(platz.eintrag.marke, QRectF(r).center(), r.width());
                maler.fillPath(form, Stil(platz.eintrag.marke).Farbe);
                maler.strokePath(form, QPen(Qt::black, 1));
                break;
            }
            case Legendenart::Schatten:
                maler.fillRect(r, Schattenfarbe);
                break;
            case Legendenart::Untereinander:
                maler.fillRect(r, Untereinanderfarbe);
                maler.fillRect(r, QBrush(QColor(150, 130, 40), Qt::BDiagPattern));
                break;
            case Legendenart::Gehalten:
                // The same pen as the held values' lines in the chart.
                maler.setPen(QPen(Qt::black, 2, Qt::DashLine));
                maler.drawLine(r.left(), r.center().y(), r.right(), r.center().y());
                break;
            case Legendenart::Gefragt:
                Rahmen_Malen(maler, r, false);
                break;
            case Legendenart::Gewaehlt:
                Rahmen_Malen(maler, r, true);
                break;
            case Legendenart::Teil:
                maler.setPen(QPen(Qt::black, 2));
                maler.drawLine(r.left() + 1, r.center().y(), r.right() - 1, r.center().y());
                maler.drawLine(r.left() + 1, r.top() + 2, r.left() + 1, r.center().y());
                maler.drawLine(r.right() - 1, r.top() + 2, r.right() - 1, r.center().y());
                break;
            }
            // The symbols above may have left a wide or dashed pen behind.
            maler.setPen(Qt::black);
            maler.drawText(platz.text, Qt::AlignVCenter, platz.eintrag.text);
        }
    }

    // The bars come before the held values, whose lines have to run across them.
    Reihe_Malen(maler, event->rect(), balken_, m.flaeche, false);
    if (mitHilf_) {
        Reihe_Malen(maler, event->rect(), hilf_, m.hilf, true);
        maler.setPen(Qt::black);
        maler.setFont(fett);
        maler.drawText(QRect(m.hilf.left(), m.hilf.top() - m.schrift - 4, 400, m.schrift + 4),
                       Qt::AlignLeft | Qt::AlignVCenter, u"Hilf"_s);
        maler.setFont(schrift);
    }
    if (balken_.empty())
        return;
    // Each held value as a dashed line at its value with its name, and as
    // a bar beside the field in its own place.
    const int null = Hoehe_Von(0, m.flaeche);
    // Equal shares in the order of haltende_, which is fixed for a record, so a held value keeps
    // its place while others come and go.
    const int platzbreite = haltende_.empty() ? 0 : m.seite.width() / static_cast<int>(haltende_.size());
    for (const ablauf::Gehalten& g : gehalten_) {
        const QString name = Text(g.Name);
        const int y = Hoehe_Von(g.Inhalt, m.flaeche);
        maler.setPen(QPen(Qt::black, 2, Qt::DashLine));
        maler.drawLine(m.flaeche.left(), y, m.flaeche.right(), y);
        maler.setPen(Qt::black);
        maler.setFont(fett);
        maler.drawText(QRect(m.flaeche.right() - 400, y - m.schrift - 4, 398, m.schrift + 2),
                       Qt::AlignRight | Qt::AlignBottom, name);
        maler.setFont(schrift);
        const auto platz = std::find(haltende_.begin(), haltende_.end(), name);
        // A name without a place of its own keeps its line in the field but gets no bar beside it.
        if (platz == haltende_.end())
            continue;
        const int links = m.seite.left() + static_cast<int>(platz - haltende_.begin()) * platzbreite;
        // Grows from the same zero line as the field's bars, so the heights can be compared. A
        // place of 30 gives a bar of 24, with 2 pixels before it and 4 after.
        const QRect balken(links + 2, std::min(y, null), std::max(1, platzbreite - 6), std::max(1, std::abs(null - y)));
        maler.fillRect(balken, Stil(Marke::Gemerkt).Farbe);
        // An outline drawn with a pen of 1 pixel comes out one larger than its rectangle; the
        // reduced size puts it on the bar's own edge.
        maler.drawRect(balken.adjusted(0, 0, -1, -1));
        // Its value where the bars have theirs, its name where theirs stand.
        const int mitte = balken.center().x();
        // The row Reihe_Malen uses for the bars' values, below the space for the bracket.
        const int werte = m.flaeche.bottom() + 2 + m.schrift / 2 + 2;
        maler.drawText(QRect(mitte - 200, werte, 400, m.schrift + 4), Qt::AlignHCenter | Qt::AlignTop,
                       QString::number(g.Inhalt));
        maler.setFont(fett);
        maler.drawText(QRect(mitte - 200, werte + m.werte + m.stellen, 400, m.namen), Qt::AlignHCenter | Qt::AlignTop,
                       name);
        maler.setFont(schrift);
    }
}

} // namespace vorfuehrung
