#include "presentation/zwischenschritte.h"

#include "platform/fehler.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <charconv>
#include <cmath>

using namespace Qt::StringLiterals;

namespace darstellung {

std::string Zwischenschrittzeile(std::span<const std::int32_t> feld, std::size_t hoechstlaenge)
{
    // No element takes more than 12 characters ("-2147483648 "), so a field
    // that fits in that many is built without checks on the way.
    constexpr std::size_t hoechstensJeElement = 12;
    std::string zeile;
    zeile.reserve(std::min(feld.size() * hoechstensJeElement, hoechstlaenge));
    char puffer[hoechstensJeElement];
    for (const std::int32_t wert : feld) {
        const auto ende = std::to_chars(puffer, puffer + sizeof puffer, wert).ptr;
        *ende = ' ';
        const auto laenge = static_cast<std::size_t>(ende + 1 - puffer);
        if (laenge > hoechstlaenge - zeile.size())
            throw plattform::Einfuegefehler();
        zeile.append(puffer, laenge);
    }
    return zeile;
}

ZeilenListe::ZeilenListe(QObject* parent)
    : QAbstractListModel(parent)
{
}

int ZeilenListe::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(zeilen_.size());
}

QVariant ZeilenListe::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
        return {};
    return QString::fromLatin1(Zeile(index.row()));
}

void ZeilenListe::Anhaengen(std::string zeile)
{
    if (zeile.size() > Freie_Zeichen())
        throw plattform::Einfuegefehler();
    const int reihe = rowCount();
    // Grow ahead of the insertion, so that a failed allocation leaves model
    // and view agreeing; doubling keeps appends amortised constant.
    if (zeilen_.size() == zeilen_.capacity())
        zeilen_.reserve(std::max<std::size_t>(64, 2 * zeilen_.capacity()));
    beginInsertRows({}, reihe, reihe);
    zeichen_ += zeile.size();
    if (laengste_ < 0 || zeile.size() > zeilen_[static_cast<std::size_t>(laengste_)].size())
        laengste_ = reihe;
    zeilen_.push_back(std::move(zeile));
    endInsertRows();
}

void ZeilenListe::Leeren()
{
    beginResetModel();
    std::vector<std::string>().swap(zeilen_);
    zeichen_ = 0;
    laengste_ = -1;
    endResetModel();
}

void ZeilenListe::Kuerzen(int zeilen)
{
    if (zeilen < 0 || zeilen >= rowCount())
        return;
    beginRemoveRows({}, zeilen, rowCount() - 1);
    for (auto z = zeilen_.begin() + zeilen; z != zeilen_.end(); ++z)
        zeichen_ -= z->size();
    zeilen_.erase(zeilen_.begin() + zeilen, zeilen_.end());
    if (laengste_ >= zeilen) {
        laengste_ = -1;
        for (std::size_t r = 0; r < zeilen_.size(); ++r)
            if (laengste_ < 0 || zeilen_[r].size() > zeilen_[static_cast<std::size_t>(laengste_)].size())
                laengste_ = static_cast<int>(r);
    }
    endRemoveRows();
}

namespace {

// The advance of each character a step line can hold.
class Zeichenbreiten final {
public:
    explicit Zeichenbreiten(const QFont& schrift)
    {
        const QFontMetricsF masse(schrift);
        for (char c = '0'; c <= '9'; ++c)
            breite_[static_cast<unsigned char>(c)] = masse.horizontalAdvance(QLatin1Char(c));
        breite_[static_cast<unsigned char>('-')] = masse.horizontalAdvance(QLatin1Char('-'));
        breite_[static_cast<unsigned char>(' ')] = masse.horizontalAdvance(QLatin1Char(' '));
    }

    qreal operator()(char c) const { return breite_[static_cast<unsigned char>(c) & 0x7f]; }

    qreal Zeile(const std::string& zeile) const
    {
        qreal summe = 0;
        for (const char c : zeile)
            summe += (*this)(c);
        return summe;
    }

private:
    qreal breite_[128] = {};
};

QStyle* Stil(const QStyleOptionViewItem& option)
{
    return option.widget ? option.widget->style() : QApplication::style();
}

// The horizontal space the style keeps on either side of an item's text.
int Textrand(const QStyleOptionViewItem& option)
{
    return Stil(option)->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
}

} // namespace

QSize ZeilenDelegat::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* liste = qobject_cast<const ZeilenListe*>(index.model());
    if (!liste || liste->Laengste_Zeile() < 0)
        return QStyledItemDelegate::sizeHint(option, index);
    // The style sizes a one-digit item, which gives the row height and the
    // margins; the longest line's own width replaces the digit's.
    QStyleOptionViewItem muster = option;
    muster.features |= QStyleOptionViewItem::HasDisplay;
    muster.text = u"0"_s;
    QSize groesse = Stil(option)->sizeFromContents(QStyle::CT_ItemViewItem, &muster, QSize(), option.widget);
    const Zeichenbreiten breiten(option.font);
    const qreal zeile = breiten.Zeile(liste->Zeile(liste->Laengste_Zeile()));
    groesse.rwidth() += static_cast<int>(std::ceil(zeile - breiten('0')));
    return groesse;
}

void ZeilenDelegat::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* liste = qobject_cast<const ZeilenListe*>(index.model());
    if (!liste || !index.isValid() || index.row() >= liste->rowCount()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyle* stil = Stil(option);
    stil->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, option.widget);

    // Only the part of the row inside the viewport and the painted region.
    QRectF sichtbar = option.rect;
    if (const auto* ansicht = qobject_cast<const QAbstractScrollArea*>(option.widget))
        sichtbar &= QRectF(ansicht->viewport()->rect());
    if (painter->hasClipping())
        sichtbar &= painter->clipBoundingRect();
    const int rand = Textrand(option);
    const std::string& zeile = liste->Zeile(index.row());
    const Zeichenbreiten breiten(option.font);
    qreal x = option.rect.left() + rand;
    std::size_t anfang = 0;
    while (anfang < zeile.size() && x + breiten(zeile[anfang]) < sichtbar.left()) {
        x += breiten(zeile[anfang]);
        ++anfang;
    }
    std::size_t ende = anfang;
    for (qreal rechts = x; ende < zeile.size() && rechts <= sichtbar.right(); ++ende)
        rechts += breiten(zeile[ende]);

    if (ende > anfang) {
        const QPalette::ColorGroup gruppe = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
            : (option.state & QStyle::State_Active)                                 ? QPalette::Normal
                                                                                    : QPalette::Inactive;
        const bool gewaehlt = option.state & QStyle::State_Selected;
        painter->save();
        painter->setFont(option.font);
        painter->setPen(option.palette.color(gruppe, gewaehlt ? QPalette::HighlightedText : QPalette::Text));
        const QString teil = QString::fromLatin1(zeile.data() + anfang, static_cast<qsizetype>(ende - anfang));
        const QRectF feld(x, option.rect.top(), option.rect.right() + 1 - x, option.rect.height());
        painter->drawText(feld, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, teil);
        painter->restore();
    }

    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect fokus;
        fokus.QStyleOption::operator=(option);
        fokus.rect = option.rect;
        fokus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        fokus.backgroundColor = option.palette.color(
            QPalette::Normal, (option.state & QStyle::State_Selected) ? QPalette::Highlight : QPalette::Window);
        stil->drawPrimitive(QStyle::PE_FrameFocusRect, &fokus, painter, option.widget);
    }
}

ZeilenAnsicht::ZeilenAnsicht(QWidget* parent)
    : QListView(parent)
{
    setUniformItemSizes(true);
    // Laid out in one pass, so that following the newest line lands on it
    // however many lines came since the last layout.
    setLayoutMode(QListView::SinglePass);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTextElideMode(Qt::ElideNone);
    setWordWrap(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setItemDelegate(new ZeilenDelegat(this));
    // The scroll bars change with every new line; filling their own
    // background spares the group box and the window behind them a repaint
    // at every step.
    for (QWidget* teil : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (teil != viewport())
            teil->setAutoFillBackground(true);
    nachfuehren_.setSingleShot(true);
    nachfuehren_.setInterval(0);
    connect(&nachfuehren_, &QTimer::timeout, this, &QAbstractItemView::scrollToBottom);
}

void ZeilenAnsicht::setModel(QAbstractItemModel* neu)
{
    if (QAbstractItemModel* alt = model())
        disconnect(alt, nullptr, this, nullptr);
    QListView::setModel(neu);
    if (!neu)
        return;
    // Whether the user was at the end is decided before the row arrives: the
    // scroll bar's range grows only once the view has laid the row out.
    connect(neu, &QAbstractItemModel::rowsAboutToBeInserted, this, [this] {
        const QScrollBar* leiste = verticalScrollBar();
        amEnde_ = leiste->value() >= leiste->maximum();
    });
    // Scrolling lays the whole list out, so it waits until the event loop
    // runs: once per paced step, or once after a run that does not wait.
    connect(neu, &QAbstractItemModel::rowsInserted, this, [this] {
        if (amEnde_)
            nachfuehren_.start();
    });
    connect(neu, &QAbstractItemModel::modelReset, this, [this] { amEnde_ = true; });
}

void ZeilenAnsicht::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        Kopieren();
        return;
    }
    // Enter here is not meant for the window's default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

void ZeilenAnsicht::Kopieren() const
{
    const auto* liste = qobject_cast<const ZeilenListe*>(model());
    if (!liste)
        return;
    QModelIndexList auswahl = selectionModel()->selectedRows();
    std::sort(auswahl.begin(), auswahl.end());
    QString text;
    for (const QModelIndex& index : std::as_const(auswahl)) {
        text += QString::fromLatin1(liste->Zeile(index.row()));
        text += u'\n';
    }
    QApplication::clipboard()->setText(text);
}

} // namespace darstellung
