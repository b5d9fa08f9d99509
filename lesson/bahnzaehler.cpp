/*
 * Paints four counts in a grid of four, two or one columns and offers them to screen readers as
 * one name. The largest counts fix the column widths and the stored cell rectangles. Setting the
 * current counts then only marks changed cells for repainting, and paintEvent draws into the
 * stored rectangles. A new width, font or set of largest counts computes the cells again.
 */
#include "lesson/bahnzaehler.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace vorfuehrung {

namespace {

const QString Namen[] = {u"Takte"_s, u"Vergleiche"_s, u"Vertauschungen"_s, u"Zuweisungen"_s};

std::int64_t Wert(const Bahnzaehler::Werte& w, std::size_t k)
{
    // The order must match Namen, since one index picks both the name and the count.
    const std::int64_t werte[] = {w.Takte, w.Vergleiche, w.Vertauschungen, w.Zuweisungen};
    return werte[k];
}

// Its counts as its name, read when asked, so a frame costs no event.
class Zaehlerzugang final : public QAccessibleWidget {
public:
    explicit Zaehlerzugang(Bahnzaehler* zaehler)
        : QAccessibleWidget(zaehler, QAccessible::StaticText)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<const Bahnzaehler*>(widget())->Text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* Zugangsfabrik(const QString& klasse, QObject* objekt)
{
    // The meta object gives the class name with its namespace, as Qt passes it in. Null leaves
    // every other object to Qt's remaining factories.
    if (objekt && objekt->isWidgetType() && klasse == QLatin1StringView(Bahnzaehler::staticMetaObject.className()))
        return new Zaehlerzugang(static_cast<Bahnzaehler*>(objekt));
    return nullptr;
}

// Registration is the initialiser of a constant, so it runs without being called from anywhere;
// the comma expression only supplies a value.
[[maybe_unused]] const bool zugangEingerichtet = (QAccessible::installFactory(&Zugangsfabrik), true);

} // namespace

Bahnzaehler::Bahnzaehler(QWidget* parent)
    : QWidget(parent)
{
    // The layout may give any width, whatever the size hint says, and asks heightForWidth for the
    // height.
    QSizePolicy politik(QSizePolicy::Ignored, QSizePolicy::Fixed);
    politik.setHeightForWidth(true);
    setSizePolicy(politik);
}

QString Bahnzaehler::Zelltext(std::size_t k, const Werte& w) const
{
    return Namen[k] + u": "_s + QString::number(Wert(w, k));
}

QString Bahnzaehler::Text() const
{
    QStringList teile;
    for (std::size_t k = 0; k < Anzahl; ++k)
        teile << Zelltext(k, werte_);
    return teile.join(u" · "_s);
}

void Bahnzaehler::Hoechstwerte_Setzen(const Werte& hoechst)
{
    if (hoechst == hoechst_)
        return;
    hoechst_ = hoechst;
    Anordnen();
    updateGeometry();
    update();
}

void Bahnzaehler::Setzen(const Werte& werte)
{
    if (werte == werte_)
        return;
    // The comparison needs the old counts, so werte_ is replaced after it. update() only schedules
    // the painting, which then reads the new ones.
    for (std::size_t k = 0; k < Anzahl; ++k)
        if (Wert(werte, k) != Wert(werte_, k))
            update(Zelle(k));
    werte_ = werte;
}

int Bahnzaehler::Zellbreite(std::size_t k) const
{
    const QFontMetrics metrik = fontMetrics();
    return metrik.horizontalAdvance(Zelltext(k, hoechst_)) + metrik.averageCharWidth();
}

std::vector<int> Bahnzaehler::Spaltenbreiten(int spalten) const
{
    std::vector<int> breiten(static_cast<std::size_t>(spalten), 0);
    for (std::size_t k = 0; k < Anzahl; ++k) {
        // With two columns cells 0 and 2 share the first and cells 1 and 3 the second.
        int& b = breiten[k % static_cast<std::size_t>(spalten)];
        b = std::max(b, Zellbreite(k));
    }
    return breiten;
}

int Bahnzaehler::Spalten_Fuer(int breite) const
{
    // The last column needs no gap after it.
    const int luecke = fontMetrics().averageCharWidth();
    // For cells 60, 80, 100 and 90 wide and a gap of 8, four columns need 330 - 8 = 322 pixels and
    // two need 100 + 90 - 8 = 182. A width of 200 therefore gives two columns.
    for (const int spalten : {4, 2}) {
        const auto breiten = Spaltenbreiten(spalten);
        if (std::accumulate(breiten.begin(), breiten.end(), 0) - luecke <= breite)
            return spalten;
    }
    return 1;
}

int Bahnzaehler::heightForWidth(int breite) const
{
    return static_cast<int>(Anzahl) / Spalten_Fuer(breite) * fontMetrics().height();
}

QSize Bahnzaehler::sizeHint() const
{
    const auto breiten = Spaltenbreiten(2);
    const int breite = std::accumulate(breiten.begin(), breiten.end(), 0);
    return {breite, heightForWidth(breite)};
}

QSize Bahnzaehler::minimumSizeHint() const
{
    // At width 0 neither grid fits, so this is the height of one column with four lines.
    return {0, heightForWidth(0)};
}

QRect Bahnzaehler::Zelle(std::size_t k) const
{
    return zellen_[k];
}

void Bahnzaehler::Anordnen()
{
    const int spalten = Spalten_Fuer(width());
    const auto breiten = Spaltenbreiten(spalten);
    const int hoehe = fontMetrics().height();
    for (std::size_t k = 0; k < Anzahl; ++k) {
        const auto s = k % static_cast<std::size_t>(spalten);
        const int z = static_cast<int>(k) / spalten;
        // The widths of the columns to the left add up to the cell's x. In two columns cell 3 has
        // s = 1 and z = 1, the right end of the second line.
        const int links = std::accumulate(breiten.begin(), breiten.begin() + static_cast<long>(s), 0);
        // The last column takes what is left, so nothing is cut short.
        const int breite = s + 1 == breiten.size() ? width() - links : breiten[s];
        zellen_[k] = {links, z * hoehe, breite, hoehe};
    }
}

void Bahnzaehler::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Anordnen();
}

void Bahnzaehler::paintEvent(QPaintEvent* event)
{
    QPainter maler(this);
    maler.setPen(palette().color(QPalette::WindowText));
    for (std::size_t k = 0; k < Anzahl; ++k) {
        const QRect zelle = Zelle(k);
        if (zelle.intersects(event->rect()))
            maler.drawText(zelle, Qt::AlignLeft | Qt::AlignVCenter, Zelltext(k, werte_));
    }
}

void Bahnzaehler::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // The stored cells were measured in the old font, and the number of lines may change with
        // the new one, so the layout is told as well.
        Anordnen();
        updateGeometry();
    }
}

} // namespace vorfuehrung
