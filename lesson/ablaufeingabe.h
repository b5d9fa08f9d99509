#pragma once

#include <QPlainTextEdit>
#include <QSyntaxHighlighter>

class QPaintEvent;
class QResizeEvent;

namespace vorfuehrung {

// The text of an algorithm as a class types it: line numbers at its side,
// so that a message's line is found at once, and a new line after one that
// ends in ":" indented one step further, as the notation's blocks are.
class Ablaufeingabe final : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit Ablaufeingabe(QWidget* parent = nullptr);

    // One step of indentation, in spaces.
    static constexpr int Einrueckung = 4;

    int Randbreite() const;
    void Rand_Zeichnen(QPaintEvent* event);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Rand_Anpassen();
    void Rand_Verschieben(const QRect& bereich, int dy);

    QWidget* rand_;
};

// Colours the notation's reserved words, its numbers and its comments.
class Ablauffarben final : public QSyntaxHighlighter {
public:
    explicit Ablauffarben(QTextDocument* dokument);

protected:
    void highlightBlock(const QString& text) override;
};

} // namespace vorfuehrung
