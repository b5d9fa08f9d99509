#include "window/hilfefenster.h"

#include "platform/nebenfenster.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace fenster {

Hilfefenster::Hilfefenster(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(u"Hilfe"_s);
    plattform::Programmfenster_Einrichten(*this);
    setWindowTitle(u"Ordnarium – Hilfe"_s);
    setModal(false);
    setSizeGripEnabled(true);

    text_ = new QTextBrowser(this);
    text_->setObjectName(u"TxtHilfe"_s);
    text_->setAccessibleName(u"Hilfetext"_s);
    text_->setOpenLinks(false);
    // A caret that the arrow keys move: a screen reader reads the help line
    // by line and from the caret on, where a browser's text would only
    // scroll.
    text_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse
                                   | Qt::LinksAccessibleByKeyboard | Qt::LinksAccessibleByMouse);
    text_->setMarkdown(Text());

    auto* knoepfe = new QDialogButtonBox(this);
    auto* schliessen = knoepfe->addButton(u"Schließen"_s, QDialogButtonBox::RejectRole);
    schliessen->setObjectName(u"BtnSchliessen"_s);
    schliessen->setAutoDefault(false);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_, 1);
    layout->addWidget(knoepfe);
    // Readable lines at the text's font; the placement narrows it to the
    // screen.
    const QFontMetrics masse = text_->fontMetrics();
    resize(masse.averageCharWidth() * 90, masse.lineSpacing() * 45);
    text_->setFocus();
}

QString Hilfefenster::Text()
{
    QFile datei(u":/ordnarium/hilfe.md"_s);
    // A resource that cannot be opened leaves the browser empty.
    if (!datei.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(datei.readAll());
}

} // namespace fenster
