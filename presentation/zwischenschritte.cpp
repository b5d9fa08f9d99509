#include "presentation/zwischenschritte.h"

#include "platform/fehler.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>
#include <charconv>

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

QSize ZeilenDelegat::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* liste = qobject_cast<const ZeilenListe*>(index.model());
    if (!liste || liste->Laengste_Zeile() < 0)
        return QStyledItemDelegate::sizeHint(option, index);
    return QStyledItemDelegate::sizeHint(option, index.siblingAtRow(liste->Laengste_Zeile()));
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
