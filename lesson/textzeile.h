#pragma once

#include <QLabel>
#include <QString>

#include <vector>

namespace vorfuehrung {

// A label for text that changes while the lesson plays: it keeps the height
// of its lines whatever it shows, so nothing around it moves when a text
// comes, goes or grows, wraps into at most that many lines and elides the
// last one instead of cutting it, and repaints only where the old or the new
// text stands. text() and the accessible name stay the whole text; with the
// focus or a selection QLabel paints it, for its caret and selection.
class Textzeile final : public QLabel {
    Q_OBJECT

public:
    explicit Textzeile(QWidget* parent = nullptr);

    // Hides QLabel::setText on purpose: through this type a new text costs
    // neither a layout nor a repaint of the whole label.
    void setText(const QString& text);
    void clear() { setText({}); }

    // The most lines the text takes; the height is kept for all of them.
    void Zeilen_Setzen(int zeilen);
    int Zeilen() const { return zeilen_; }
    // The width asked for, as wide as muster; the label shows less where the
    // layout gives less, eliding.
    void Platz_Fuer(const QString& muster);

    // The lines as drawn, with "…" where the text did not fit.
    QStringList Gezeigt() const;
    bool Gekuerzt() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return false; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    struct Zeile {
        QString text;
        QRect rechteck;
        bool gekuerzt = false;
    };
    bool Selbst_Malen() const;
    void Legen();
    std::vector<Zeile> Zeilen_Von(const QString& text) const;
    QRect Umriss() const;

    int zeilen_ = 1;
    QString muster_;
    std::vector<Zeile> gelegt_;
    QString gelegtFuer_;
};

} // namespace vorfuehrung
