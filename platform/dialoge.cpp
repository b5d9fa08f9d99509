#include "platform/dialoge.h"

#include "platform/anwendung.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <deque>

using namespace Qt::StringLiterals;

namespace plattform {

namespace {

struct Skript {
    bool an = false;
    std::deque<std::optional<QString>> eingaben;
    std::deque<bool> fragen;
    std::deque<Speicherantwort> speicherantworten;
    std::size_t gestellt = 0;
    QString letzteAufforderung;
    std::vector<Dialogantworten::Meldung> meldungen;
    std::deque<std::optional<QString>> dateien;
    std::size_t dateiwahlen = 0;
    std::deque<std::optional<QString>> drucke;
    std::size_t druckdialoge = 0;
};

Skript& skript()
{
    static Skript s;
    return s;
}

// The window of the program the user acted in last.
class Handlungen final : public QObject {
public:
    using QObject::QObject;

    QPointer<QWidget> fenster;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override
    {
        switch (ereignis->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Drop:
            if (auto* widget = qobject_cast<QWidget*>(objekt))
                fenster = widget->window();
            break;
        default:
            break;
        }
        return QObject::eventFilter(objekt, ereignis);
    }
};

QPointer<Handlungen> handlungen;

bool Hauptfensterart(const QWidget& fenster)
{
    return fenster.isVisible() && fenster.windowType() == Qt::Window && !qobject_cast<const QDialog*>(&fenster);
}

// A dialog or menu the user acted in has closed by now: the box belongs to
// the window it came from. Without input seen, the active window takes it;
// right after a dialog has closed no window is active yet, and a box without
// an owner would belong to a hidden helper window of Qt's, so a window of
// the program takes it then.
QWidget* Eigentuemer()
{
    for (QWidget* fenster = handlungen ? handlungen->fenster.data() : nullptr; fenster;
         fenster = fenster->parentWidget() ? fenster->parentWidget()->window() : nullptr)
        if (fenster->isVisible())
            return fenster;
    if (QWidget* aktiv = QApplication::activeWindow(); aktiv && aktiv->isVisible())
        return aktiv;
    for (QWidget* fenster : QApplication::topLevelWidgets())
        if (Hauptfensterart(*fenster) && !fenster->parentWidget())
            return fenster;
    for (QWidget* fenster : QApplication::topLevelWidgets())
        if (Hauptfensterart(*fenster))
            return fenster;
    return nullptr;
}

// The box stands above its window, but in the middle of the screen, where
// the class looks for it, wherever that window is.
class Meldungsbox final : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* ereignis) override
    {
        QMessageBox::showEvent(ereignis);
        if (const QScreen* bildschirm = parentWidget() ? parentWidget()->screen() : screen()) {
            QRect ort = frameGeometry();
            ort.moveCenter(bildschirm->availableGeometry().center());
            move(ort.topLeft());
        }
    }
};

// A key combination with Alt is meant for a button, never as text; on X11 Qt
// would type its letter. The editing shortcuts with Ctrl keep working.
class OhneAltText final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override
    {
        if (ereignis->type() == QEvent::KeyPress) {
            const auto* taste = static_cast<const QKeyEvent*>(ereignis);
            if ((taste->modifiers() & Qt::AltModifier) && !taste->text().isEmpty() && taste->text().front().isPrint())
                return true;
        }
        return QObject::eventFilter(objekt, ereignis);
    }
};

// A dialog waits for the user, however busy the window behind it is: for as
// long as it is open, the override cursors the caller set are taken off and
// then put back as they were.
class Cursor_Frei final {
public:
    Cursor_Frei()
    {
        while (const QCursor* cursor = QApplication::overrideCursor()) {
            gehoben_.push_back(*cursor);
            QApplication::restoreOverrideCursor();
        }
    }
    ~Cursor_Frei()
    {
        for (auto cursor = gehoben_.rbegin(); cursor != gehoben_.rend(); ++cursor)
            QApplication::setOverrideCursor(*cursor);
    }
    Cursor_Frei(const Cursor_Frei&) = delete;
    Cursor_Frei& operator=(const Cursor_Frei&) = delete;

private:
    std::vector<QCursor> gehoben_;
};

// Qt's widgets take no notice of a window becoming active while a popup is
// open: the window then has the keyboard on the screen, while Qt knows of no
// active window and gives no widget the focus.
void Aktivierung_Nachholen(QWidget* fenster)
{
    if (!fenster || !fenster->windowHandle() || QGuiApplication::focusWindow() != fenster->windowHandle()
        || QApplication::activeWindow() == fenster || QApplication::activePopupWidget())
        return;
    // Deprecated in favour of activateWindow(), which asks the window
    // manager, and the window manager has nothing left to do here.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(fenster);
    QT_WARNING_POP
}

QMessageBox::Icon Symbol(Meldungsart art)
{
    switch (art) {
    case Meldungsart::Fehler:
        return QMessageBox::Critical;
    case Meldungsart::Warnung:
        return QMessageBox::Warning;
    case Meldungsart::Information:
        return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

void Box_Zeigen(const QString& titel, const QString& text, Meldungsart art)
{
    QWidget* eigentuemer = Eigentuemer();
    if (skript().an) {
        // Recorded, the box still gives its window the focus, as when shown.
        const Fokus_Zurueck zurueck(eigentuemer);
        skript().meldungen.push_back({titel, text, art, eigentuemer});
        return;
    }
    Meldungsbox box(Symbol(art), titel, text, QMessageBox::NoButton, eigentuemer);
    // The texts may carry what the user pasted; it is shown as it stands.
    box.setTextFormat(Qt::PlainText);
    QPushButton* ok = box.addButton(u"OK"_s, QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    // The messages break their lines where they mean to; Qt would wrap them
    // again at half the screen's width. A spacer as wide as the longest line
    // lets them stand, up to what fits on the screen.
    if (auto* beschriftung = box.findChild<QLabel*>(u"qt_msgbox_label"_s)) {
        int breite = 0;
        for (const QString& zeile : text.split(u'\n'))
            breite = std::max(breite,
                              beschriftung->fontMetrics().horizontalAdvance(zeile)
                                  + 2 * beschriftung->fontMetrics().averageCharWidth());
        if (const QScreen* bildschirm = box.screen())
            breite = std::min(breite, bildschirm->availableGeometry().width() * 3 / 4);
        if (auto* raster = qobject_cast<QGridLayout*>(box.layout()))
            raster->addItem(new QSpacerItem(breite, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), raster->rowCount(),
                            raster->columnCount() - 1);
    }
    Dialog_Ausfuehren(box);
}

} // namespace

int Dialog_Ausfuehren(QDialog& dialog)
{
    const Cursor_Frei frei;
    const Fokus_Zurueck zurueck(dialog.parentWidget());
    const int ergebnis = dialog.exec();
    // A popup still open belongs to the dialog, since nothing else could be
    // used while it was open: the file dialog's completion list can stay
    // open when Enter in the file name closes the dialog (it does under
    // Orca), and keeps Qt from seeing the window become active again.
    while (QWidget* popup = QApplication::activePopupWidget())
        if (!popup->close())
            break;
    return ergebnis;
}

Fokus_Zurueck::Fokus_Zurueck(QWidget* fenster)
    : fenster_(fenster ? fenster->window() : nullptr)
    , fokus_(fenster_ ? fenster_->focusWidget() : nullptr)
{
}

Fokus_Zurueck::~Fokus_Zurueck()
{
    if (!fenster_ || !fenster_->isVisible())
        return;
    // Qt itself activates no window when a dialog closes; the window
    // manager may or may not.
    fenster_->activateWindow();
    Aktivierung_Nachholen(fenster_);
    if (fokus_ && fokus_->isVisible() && fokus_->isEnabled() && fokus_->window() == fenster_)
        fokus_->setFocus(Qt::ActiveWindowFocusReason);
}

void Handlungen_Verfolgen()
{
    if (handlungen || !qApp)
        return;
    handlungen = new Handlungen(qApp);
    qApp->installEventFilter(handlungen);
}

void MessageDlg(const QString& text, Meldungsart art)
{
    switch (art) {
    case Meldungsart::Fehler:
        Box_Zeigen(u"Fehler"_s, text, art);
        break;
    case Meldungsart::Warnung:
        Box_Zeigen(u"Warnung"_s, text, art);
        break;
    case Meldungsart::Information:
        Box_Zeigen(u"Informationen"_s, text, art);
        break;
    }
}

void Fehlerbox(const QString& meldung)
{
    Box_Zeigen(Anwendungstitel(), meldung + u'.', Meldungsart::Fehler);
}

namespace {

// A test's answer to a question, given beforehand, or ohne where none is;
// the question is noted as a box would have shown it.
template <typename Antwort>
Antwort Vorgegeben(std::deque<Antwort>& antworten, Antwort ohne, const QString& text, QWidget* eigentuemer)
{
    const Fokus_Zurueck zurueck(eigentuemer);
    skript().meldungen.push_back({u"Frage"_s, text, Meldungsart::Warnung, eigentuemer});
    if (antworten.empty())
        return ohne;
    const Antwort antwort = antworten.front();
    antworten.pop_front();
    return antwort;
}

} // namespace

bool Frage(const QString& text)
{
    Skript& s = skript();
    QWidget* eigentuemer = Eigentuemer();
    if (s.an)
        return Vorgegeben(s.fragen, false, text, eigentuemer);
    Meldungsbox box(QMessageBox::Question, u"Frage"_s, text, QMessageBox::NoButton, eigentuemer);
    box.setTextFormat(Qt::PlainText);
    QPushButton* ja = box.addButton(u"&Ja"_s, QMessageBox::YesRole);
    QPushButton* nein = box.addButton(u"&Nein"_s, QMessageBox::NoRole);
    // Replacing is what cannot be undone, so Enter alone does not do it.
    box.setDefaultButton(nein);
    box.setEscapeButton(nein);
    Dialog_Ausfuehren(box);
    return box.clickedButton() == ja;
}

Speicherantwort Speichern_Fragen(const QString& text)
{
    Skript& s = skript();
    QWidget* eigentuemer = Eigentuemer();
    if (s.an)
        return Vorgegeben(s.speicherantworten, Speicherantwort::Abbrechen, text, eigentuemer);
    Meldungsbox box(QMessageBox::Question, u"Frage"_s, text, QMessageBox::NoButton, eigentuemer);
    box.setTextFormat(Qt::PlainText);
    QPushButton* speichern = box.addButton(u"&Speichern"_s, QMessageBox::AcceptRole);
    QPushButton* verwerfen = box.addButton(u"&Verwerfen"_s, QMessageBox::DestructiveRole);
    QPushButton* abbrechen = box.addButton(u"Abbrechen"_s, QMessageBox::RejectRole);
    box.setDefaultButton(speichern);
    box.setEscapeButton(abbrechen);
    Dialog_Ausfuehren(box);
    if (box.clickedButton() == speichern)
        return Speicherantwort::Speichern;
    return box.clickedButton() == verwerfen ? Speicherantwort::Verwerfen : Speicherantwort::Abbrechen;
}

bool InputQuery(const QString& titel, const QString& aufforderung, QString& wert)
{
    Skript& s = skript();
    if (s.an) {
        ++s.gestellt;
        s.letzteAufforderung = aufforderung;
        if (s.eingaben.empty())
            return false;
        const std::optional<QString> antwort = s.eingaben.front();
        s.eingaben.pop_front();
        if (!antwort)
            return false;
        wert = *antwort;
        return true;
    }

    QInputDialog dialog(Eigentuemer());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(titel);
    dialog.setLabelText(aufforderung);
    dialog.setTextValue(wert);
    dialog.setOkButtonText(u"OK"_s);
    dialog.setCancelButtonText(u"Abbrechen"_s);
    if (auto* beschriftung = dialog.findChild<QLabel*>())
        beschriftung->setTextFormat(Qt::PlainText);
    OhneAltText ohneAlt;
    if (auto* feld = dialog.findChild<QLineEdit*>()) {
        feld->setMaxLength(255);
        feld->installEventFilter(&ohneAlt);
    }
    if (Dialog_Ausfuehren(dialog) != QDialog::Accepted)
        return false;
    wert = dialog.textValue();
    return true;
}

std::optional<QString> Datei_Waehlen(Dateiwahl art, const QString& titel, const QString& filter,
                                     const QString& vorschlag)
{
    Skript& s = skript();
    if (s.an) {
        ++s.dateiwahlen;
        if (s.dateien.empty())
            return std::nullopt;
        const bool gewaehlt = s.dateien.front().has_value();
        const QString pfad = s.dateien.front().value_or(QString());
        s.dateien.pop_front();
        return gewaehlt ? std::optional<QString>(pfad) : std::nullopt;
    }

    // Qt's own dialog, which its German translation covers whatever desktop
    // the program runs on.
    QFileDialog dialog(Eigentuemer(), titel);
    dialog.setObjectName(art == Dateiwahl::Oeffnen ? u"DlgOeffnen"_s : u"DlgSpeichern"_s);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(filter);
    if (art == Dateiwahl::Oeffnen) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setLabelText(QFileDialog::Accept, u"Öffnen"_s);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setLabelText(QFileDialog::Accept, u"Speichern"_s);
        if (!vorschlag.isEmpty())
            dialog.selectFile(vorschlag);
    }
    dialog.setLabelText(QFileDialog::Reject, u"Abbrechen"_s);
    if (Dialog_Ausfuehren(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

bool Druckdialog(QPrinter& drucker, const QString& titel, int seiten)
{
    Skript& s = skript();
    if (s.an) {
        ++s.druckdialoge;
        if (s.drucke.empty())
            return false;
        const std::optional<QString> pfad = s.drucke.front();
        s.drucke.pop_front();
        if (!pfad)
            return false;
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(*pfad);
        return true;
    }
    QPrintDialog dialog(&drucker, Eigentuemer());
    dialog.setObjectName(u"DlgDrucken"_s);
    dialog.setWindowTitle(titel);
    dialog.setMinMax(1, std::max(1, seiten));
    return Dialog_Ausfuehren(dialog) == QDialog::Accepted;
}

void Dialogantworten::Einschalten()
{
    skript() = Skript{};
    skript().an = true;
}

void Dialogantworten::Ausschalten()
{
    skript() = Skript{};
}

bool Dialogantworten::Eingeschaltet()
{
    return skript().an;
}

void Dialogantworten::Eingabe_Vormerken(std::optional<QString> antwort)
{
    skript().eingaben.push_back(std::move(antwort));
}

void Dialogantworten::Datei_Vormerken(std::optional<QString> pfad)
{
    skript().dateien.push_back(std::move(pfad));
}

std::size_t Dialogantworten::Gestellte_Dateiwahlen()
{
    return skript().dateiwahlen;
}

void Dialogantworten::Druck_Vormerken(std::optional<QString> pdfPfad)
{
    skript().drucke.push_back(std::move(pdfPfad));
}

std::size_t Dialogantworten::Gestellte_Druckdialoge()
{
    return skript().druckdialoge;
}

void Dialogantworten::Frage_Vormerken(bool ja)
{
    skript().fragen.push_back(ja);
}

void Dialogantworten::Speicherantwort_Vormerken(Speicherantwort antwort)
{
    skript().speicherantworten.push_back(antwort);
}

std::size_t Dialogantworten::Offene_Eingaben()
{
    return skript().eingaben.size();
}

std::size_t Dialogantworten::Gestellte_Eingaben()
{
    return skript().gestellt;
}

QString Dialogantworten::Letzte_Aufforderung()
{
    return skript().letzteAufforderung;
}

const std::vector<Dialogantworten::Meldung>& Dialogantworten::Meldungen()
{
    return skript().meldungen;
}

void Dialogantworten::Meldungen_Loeschen()
{
    skript().meldungen.clear();
}

} // namespace plattform
