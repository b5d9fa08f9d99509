#pragma once

#include <QDialog>

class QTextBrowser;

namespace fenster {

// The program's help in a window of its own that stays open beside the main
// window: what the program does, its keys, what the red values mean and
// where the context menus are. Its text is the resource hilfe.md, which the
// README's key table follows.
class Hilfefenster final : public QDialog {
    Q_OBJECT

public:
    explicit Hilfefenster(QWidget* parent = nullptr);

    // The help's text, as Markdown.
    static QString Text();

private:
    QTextBrowser* text_ = nullptr;
};

} // namespace fenster
