/*
 * Edits an algorithm's text with a column of line numbers beside it, and colours it. The column is
 * a child widget that hands its size and its painting back to the editor, since the editor knows
 * which blocks are visible. Signals for a changed block count and for scrolling keep the two in
 * step, and a resize places the column anew. Return is handled by hand so that indentation carries
 * on. The key handler and the highlighter find a comment's start with the same function, so
 * neither takes the words of a comment for code.
 */
#include "lesson/ablaufeingabe.h"

#include "ablauf/ablauf.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBlock>

using namespace Qt::StringLiterals;

namespace vorfuehrung {

namespace {

class Zeilenrand final : public QWidget {
public:
    explicit Zeilenrand(Ablaufeingabe& eingabe)
        : QWidget(&eingabe)
        , eingabe_(eingabe)
    {
        setObjectName(u"RndZeilen"_s);
        setAccessibleName(u"Zeilennummern"_s);
    }

    QSize sizeHint() const override { return {eingabe_.Randbreite(), 0}; }

protected:
    void paintEvent(QPaintEvent* event) override { eingabe_.Rand_Zeichnen(event); }

private:
    // The editor is also the parent and deletes this widget, so the reference holds whenever the
    // column is painted.
    Ablaufeingabe& eingabe_;
};

// Where a line's comment begins, "#" or "//", or -1.
qsizetype Kommentarbeginn(const QString& zeile)
{
    const qsizetype raute = zeile.indexOf(u'#');
    const qsizetype striche = zeile.indexOf(u"//"_s);
    // If one mark is missing its index is -1, so the larger value is the mark that exists, or -1
    // for neither. With both present the earlier one counts: "a // b # c" has them at 2 and 7 and
    // gives 2.
    if (raute < 0 || striche < 0)
        return std::max(raute, striche);
    return std::min(raute, striche);
}

} // namespace

Ablaufeingabe::Ablaufeingabe(QWidget* parent)
    : QPlainTextEdit(parent)
    , rand_(new Zeilenrand(*this))
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab leaves the editor instead of typing a tab character, so the keyboard alone can get out
    // of it.
    setTabChangesFocus(true);
    QFont code(u"Liberation Mono"_s);
    code.setStyleHint(QFont::Monospace);
    setFont(code);
    connect(this, &QPlainTextEdit::blockCountChanged, this, &Ablaufeingabe::Rand_Anpassen);
    connect(this, &QPlainTextEdit::updateRequest, this, &Ablaufeingabe::Rand_Verschieben);
    // The signal comes only when the count changes, so the margin for the first, empty block is
    // set here.
    Rand_Anpassen();
}

int Ablaufeingabe::Randbreite() const
{
    const int ziffern = static_cast<int>(QString::number(std::max(1, blockCount())).size());
    return 8 + fontMetrics().horizontalAdvance(u'9') * std::max(2, ziffern);
}

void Ablaufeingabe::Rand_Anpassen()
{
    setViewportMargins(Randbreite(), 0, 0, 0);
    // A screen reader reads how far the numbers go; the caret's line is
    // told by the window beside the text.
    const QString beschreibung = u"Zeilen 1 bis "_s + QString::number(blockCount());
    // Full repaints lead here too, with the count unchanged, and need not set the same description
    // again.
    if (rand_->accessibleDescription() != beschreibung)
        rand_->setAccessibleDescription(beschreibung);
}

void Ablaufeingabe::Rand_Verschieben(const QRect& bereich, int dy)
{
    // dy is how far the text scrolled, in pixels; moving the column by as much keeps each number
    // beside its line. With 0 only the height of the changed area is painted again.
    if (dy != 0)
        rand_->scroll(0, dy);
    else
        rand_->update(0, bereich.y(), rand_->width(), bereich.height());
    if (bereich.contains(viewport()->rect()))
        Rand_Anpassen();
}

void Ablaufeingabe::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    const QRect innen = contentsRect();
    // The scroll area passes its viewport's resizing to this handler, so a margin that
    // Rand_Anpassen widens also widens the column.
    rand_->setGeometry(QRect(innen.left(), innen.top(), Randbreite(), innen.height()));
}

void Ablaufeingabe::Rand_Zeichnen(QPaintEvent* event)
{
    QPainter maler(rand_);
    maler.fillRect(event->rect(), palette().color(QPalette::AlternateBase));
    // The text's own colour: the placeholder grey is too faint to read from
    // the back of a room.
    maler.setPen(palette().color(QPalette::Text));
    // Block positions are in viewport coordinates. They fit the column unchanged, because only the
    // left margin is set and both begin at the same height. From here each block's top is the
    // bottom of the one before.
    QTextBlock block = firstVisibleBlock();
    int oben = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    int unten = oben + qRound(blockBoundingRect(block).height());
    while (block.isValid() && oben <= event->rect().bottom()) {
        if (block.isVisible() && unten >= event->rect().top())
            maler.drawText(0, oben, rand_->width() - 4, fontMetrics().height(), Qt::AlignRight,
                           QString::number(block.blockNumber() + 1));
        block = block.next();
        oben = unten;
        unten = oben + qRound(blockBoundingRect(block).height());
    }
}

void Ablaufeingabe::keyPressEvent(QKeyEvent* event)
{
    // Enter on the keypad carries the keypad flag, which is masked out; Return with Shift or Ctrl
    // stays with the base class.
    const bool neueZeile = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (!neueZeile) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    // The new line starts where the one before starts, one step further in
    // after a ":" that opens a block; a comment's ":" opens none.
    QTextCursor cursor = textCursor();
    const QString vorher = cursor.block().text().left(cursor.positionInBlock());
    qsizetype einzug = 0;
    while (einzug < vorher.size() && vorher[einzug] == u' ')
        ++einzug;
    const qsizetype kommentar = Kommentarbeginn(vorher);
    // For "  wenn a: # b:" the comment begins at 10, the code left is "wenn a:", and the new line
    // gets 2 + 4 = 6 blanks. "x # a:" leaves "x" and gets none.
    const QString code = (kommentar < 0 ? vorher : vorher.left(kommentar)).trimmed();
    if (code.endsWith(u':'))
        einzug += Einrueckung;
    cursor.beginEditBlock();
    cursor.insertText(u"\n"_s + QString(einzug, u' '));
    cursor.endEditBlock();
    setTextCursor(cursor);
}

Ablauffarben::Ablauffarben(QTextDocument* dokument)
    : QSyntaxHighlighter(dokument)
{
}

void Ablauffarben::highlightBlock(const QString& text)
{
    static const QRegularExpression Wort(u"[\\p{L}_][\\p{L}\\p{N}_]*"_s);
    // The look behind keeps digits inside a name out: in "a12 12" only the second 12 is a number.
    static const QRegularExpression Zahl(u"(?<![\\p{L}\\p{N}_])\\p{Nd}+"_s);
    static const QStringList Woerter = [] {
        QStringList w;
        for (const std::string_view s : ablauf::Schluesselwoerter())
            w << QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
        return w;
    }();
    // Dark enough to read on the light ground of a projector, each told
    // apart from the text also by its weight or slant.
    QTextCharFormat schluessel;
    schluessel.setForeground(QColor(0x00, 0x33, 0x99));
    schluessel.setFontWeight(QFont::Bold);
    QTextCharFormat zahl;
    zahl.setForeground(QColor(0x8b, 0x00, 0x8b));
    QTextCharFormat kommentar;
    kommentar.setForeground(QColor(0x2e, 0x6b, 0x2e));
    kommentar.setFontItalic(true);

    const qsizetype raute = Kommentarbeginn(text);
    // Words and numbers are sought only before the comment, so the comment's colour never lies
    // over theirs.
    const QString code = raute < 0 ? text : text.left(raute);
    for (auto it = Wort.globalMatch(code); it.hasNext();) {
        const auto treffer = it.next();
        if (Woerter.contains(treffer.captured()))
            setFormat(static_cast<int>(treffer.capturedStart()), static_cast<int>(treffer.capturedLength()),
                      schluessel);
    }
    for (auto it = Zahl.globalMatch(code); it.hasNext();) {
        const auto treffer = it.next();
        setFormat(static_cast<int>(treffer.capturedStart()), static_cast<int>(treffer.capturedLength()), zahl);
    }
    if (raute >= 0)
        setFormat(static_cast<int>(raute), static_cast<int>(text.size() - raute), kommentar);
}

} // namespace vorfuehrung
