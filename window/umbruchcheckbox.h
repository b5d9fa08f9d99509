#pragma once

#include <QCheckBox>

namespace fenster {

// A check box whose caption wraps onto further lines within its width, which
// QCheckBox cannot do; the whole box, caption included, takes the click.
class UmbruchCheckBox final : public QCheckBox {
    Q_OBJECT

public:
    using QCheckBox::QCheckBox;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    QRect Textbereich() const;
};

} // namespace fenster
