/*
 * Lets the user write a procedure as text, check it, save it and have the lesson window show it.
 * Typing restarts a timer; its timeout, like the check and show commands, goes through Uebersetzt,
 * which yields a program or marks the fault. Vorfuehren hands the text to versuch_, sets wartet_
 * and calls the lesson window, whose Aufgezeichnet signal brings the result back, possibly before
 * that call returns. geaendert_ and pfad_ tie the text to its file: closing the window or opening
 * a file asks Schliessen_Erlaubt first, while Beginnen replaces the text without asking.
 */
#include "lesson/verfahrenseditor.h"

#include "ui_verfahrenseditor.h"

#include "lesson/ablaufdatei.h"
#include "lesson/ablaufeingabe.h"
#include "lesson/vorfuehrung.h"

#include "ablauf/verfahrensliste.h"
#include "platform/dialoge.h"
#include "platform/fehler.h"
#include "platform/nebenfenster.h"
#include "trial/versuch.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QShortcut>
#include <QTextBlock>

#include <algorithm>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace vorfuehrung {

namespace {

const QString Dateifilter = u"Verfahren (*.ablauf);;Alle Dateien (*)"_s;

// The position in the block of a column as the notation counts them: one
// for each character, four for a tab.
int Position_In_Zeile(const QString& zeile, std::int32_t spalte)
{
    // With a tab before an x, column 5 gives index 1, the x; column 3, inside the tab, gives 1 as
    // well. A column past the end gives the line's length. A surrogate pair is one column but two
    // QChars, so the index moves by two and does not stop between its halves.
    std::int32_t s = 1;
    qsizetype i = 0;
    while (i < zeile.size() && s < spalte) {
        s += zeile[i] == u'\t' ? 4 : 1;
        i += zeile[i].isHighSurrogate() && i + 1 < zeile.size() ? 2 : 1;
    }
    return static_cast<int>(i);
}

} // namespace

void Ansagen(QLabel& label, const QString& text)
{
    label.setText(text);
    label.setAccessibleName(text);
    // A hidden label still takes the text and the name, but there is nothing to announce.
    if (!label.isVisible())
        return;
    QAccessibleEvent ereignis(&label, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&ereignis);
}

Verfahrenseditor::Verfahrenseditor(Vorfuehrung& lektion, versuch::Versuch& versuch)
    : QWidget(&lektion, Qt::Window)
    , ui(std::make_unique<Ui::Verfahrenseditor>())
    , lektion_(lektion)
    , versuch_(versuch)
{
    ui->setupUi(this);
    plattform::Programmfenster_Einrichten(*this);
    new Ablauffarben(ui->EdtAblauf->document());
    ui->EdtName->setAccessibleName(u"Name"_s);
    ui->EdtAblauf->setAccessibleName(u"Text"_s);
    ui->LblMeldung->installEventFilter(this);

    pruefTakt_.setSingleShot(true);
    pruefTakt_.setInterval(Pruefpause);
    Verbinden(&pruefTakt_, &QTimer::timeout, &Verfahrenseditor::Pruefen);
    Verbinden(ui->EdtAblauf, &QPlainTextEdit::textChanged, &Verfahrenseditor::Text_Geaendert);
    // textEdited comes only from the user's typing, so the setText in Beginnen does not mark a
    // change. The name is no part of the text that is checked, so the timer stays as it is.
    connect(ui->EdtName, &QLineEdit::textEdited, this, [this] { Aenderung(true); });
    Verbinden(ui->EdtAblauf, &QPlainTextEdit::cursorPositionChanged, &Verfahrenseditor::Position_Zeigen);
    Verbinden(ui->BtnPruefen, &QPushButton::clicked, &Verfahrenseditor::Pruefen);
    Verbinden(ui->BtnVorfuehren, &QPushButton::clicked, &Verfahrenseditor::Vorfuehren);
    Verbinden(ui->BtnOeffnen, &QPushButton::clicked, &Verfahrenseditor::Oeffnen);
    // Speichern and Speichern_Unter return bool, which Verbinden does not take. They need no
    // Abgesichert here, as the file dialog and the writing run inside an error boundary of their
    // own.
    connect(ui->BtnSpeichern, &QPushButton::clicked, this, [this] { Speichern(); });
    connect(ui->BtnSpeichernUnter, &QPushButton::clicked, this, [this] { Speichern_Unter(); });
    connect(ui->BtnSchliessen, &QPushButton::clicked, this, &QWidget::close);
    connect(&lektion_, &Vorfuehrung::Aufgezeichnet, this, [this] { Abgesichert([this] { Aufgezeichnet(); }); });

    // The window's own keys: the main window's Ctrl+O and Ctrl+S do not
    // reach a window of its own.
    struct Taste {
        QKeySequence folge;
        void (Verfahrenseditor::*handler)();
    };
    const Taste tasten[] = {
        {QKeySequence(Qt::Key_F5), &Verfahrenseditor::Vorfuehren},
        {QKeySequence(Qt::Key_F8), &Verfahrenseditor::Zum_Fehler},
        {QKeySequence(Qt::CTRL | Qt::Key_O), &Verfahrenseditor::Oeffnen},
    };
    for (const Taste& t : tasten)
        Verbinden(new QShortcut(t.folge, this), &QShortcut::activated, t.handler);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this), &QShortcut::activated, this,
            [this] { Speichern(); });
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), this), &QShortcut::activated, this,
            [this] { Speichern_Unter(); });
    // No signal has fired yet, so title and position get their first values here.
    Titel_Setzen();
    Position_Zeigen();
}

// Defined here because destroying the unique_ptr's object needs the complete Ui type.
Verfahrenseditor::~Verfahrenseditor() = default;

template <typename Handler>
void Verfahrenseditor::Abgesichert(Handler&& handler)
{
    plattform::Fehlergrenze(std::forward<Handler>(handler));
}

template <typename Sender, typename Signal>
void Verfahrenseditor::Verbinden(const Sender* sender, Signal signal, void (Verfahrenseditor::*handler)())
{
    // With this as context object the connection ends with the editor. The error boundary sits
    // inside the slot, since an exception must not travel through Qt's event delivery.
    connect(sender, signal, this, [this, handler] { Abgesichert([this, handler] { (this->*handler)(); }); });
}

void Verfahrenseditor::Beginnen(const QString& name, const QString& text, bool eigen)
{
    // setPlainText emits textChanged; the flag keeps Text_Geaendert from taking this for the
    // user's edit.
    setzt_ = true;
    ui->EdtName->setText(name);
    ui->EdtAblauf->setPlainText(text);
    setzt_ = false;
    pfad_.reset();
    // The name of an own procedure counts as already shown, so Vorfuehren replaces it without
    // asking. Any other text starts with no such name.
    gezeigt_ = eigen ? name : QString();
    // A recording still on its way belongs to the previous text and must not write its result
    // under the new one.
    wartet_ = false;
    Aenderung(false);
    Pruefen();
}

bool Verfahrenseditor::Datei_Oeffnen(const QString& pfad)
{
    // Stays false when the user cancels or reading the file fails.
    bool geoeffnet = false;
    Abgesichert([&] {
        if (!Schliessen_Erlaubt())
            return;
        // Read whole before anything changes: a refused file leaves the
        // editor as it was.
        const QString text = Ablaufdatei_Lesen(pfad);
        Beginnen(Ablaufname(pfad), text, false);
        // Only after Beginnen, which resets the path.
        pfad_ = pfad;
        geoeffnet = true;
    });
    return geoeffnet;
}

// True when the text may be dropped: it is unchanged, has just been saved, or the user gives it
// up. A save that fails or is cancelled in the file dialog counts as no, so the text stays.
bool Verfahrenseditor::Schliessen_Erlaubt()
{
    if (!geaendert_)
        return true;
    const QString frage = u"Änderungen an \u201E"_s + ui->EdtName->text() + u"\u201C speichern?"_s;
    switch (plattform::Speichern_Fragen(frage)) {
    case plattform::Speicherantwort::Speichern:
        return Speichern();
    case plattform::Speicherantwort::Verwerfen:
        Aenderung(false);
        return true;
    case plattform::Speicherantwort::Abbrechen:
        break;
    }
    return false;
}

void Verfahrenseditor::closeEvent(QCloseEvent* event)
{
    // Starts as false, so that an error while asking or saving keeps the window open.
    bool erlaubt = false;
    Abgesichert([&] { erlaubt = Schliessen_Erlaubt(); });
    if (erlaubt) {
        // A check still pending would otherwise run after the window has closed.
        pruefTakt_.stop();
        QWidget::closeEvent(event);
    } else {
        event->ignore();
    }
}

bool Verfahrenseditor::eventFilter(QObject* objekt, QEvent* event)
{
    if (objekt == ui->LblMeldung && event->type() == QEvent::MouseButtonDblClick) {
        Abgesichert([this] { Zum_Fehler(); });
        // The double click ends here and does not reach the label.
        return true;
    }
    return QWidget::eventFilter(objekt, event);
}

void Verfahrenseditor::Text_Geaendert()
{
    if (setzt_)
        return;
    Aenderung(true);
    // Starting a running timer begins its interval anew, so the check waits until the typing has
    // paused for Pruefpause.
    pruefTakt_.start();
}

void Verfahrenseditor::Aenderung(bool geaendert)
{
    geaendert_ = geaendert;
    Titel_Setzen();
}

void Verfahrenseditor::Titel_Setzen()
{
    setWindowTitle(u"Verfahren – "_s + ui->EdtName->text() + (geaendert_ ? u"*"_s : QString()));
}

void Verfahrenseditor::Meldung(const QString& text, bool ansagen)
{
    // The comparison has to come before the label is set. An unchanged message takes the silent
    // branch, so repeated checks of the same fault are not read out again.
    if (ansagen && text != ui->LblMeldung->text())
        Ansagen(*ui->LblMeldung, text);
    else {
        ui->LblMeldung->setText(text);
        ui->LblMeldung->setAccessibleName(text);
    }
}

std::optional<ablauf::Programm> Verfahrenseditor::Uebersetzt()
{
    // This call does the check the timer was waiting for. The old mark and fault place go first,
    // so that after a success neither is left over.
    pruefTakt_.stop();
    ui->EdtAblauf->setExtraSelections({});
    fehlerort_.reset();
    // Only a Textfehler is handled here as part of normal editing; other exceptions go on to the
    // caller.
    try {
        return ablauf::Uebersetzen(ui->EdtAblauf->toPlainText().toStdString());
    } catch (const ablauf::Textfehler& fehler) {
        Fehler_Markieren(fehler.Zeile(), fehler.Spalte());
        Meldung(QString::fromStdString(fehler.what()), true);
    }
    return std::nullopt;
}

void Verfahrenseditor::Pruefen()
{
    // Success is not announced, as this also runs after pauses in typing; a fault has already been
    // reported by Uebersetzt.
    if (Uebersetzt())
        Meldung(u"Der Text ist in Ordnung."_s, false);
}

void Verfahrenseditor::Fehler_Markieren(std::int32_t zeile, std::int32_t spalte)
{
    // Kept in the notation's own line and column; Zum_Fehler converts it afresh against the text
    // as it then stands.
    fehlerort_ = {zeile, spalte};
    QTextDocument* dokument = ui->EdtAblauf->document();
    const QTextBlock block = dokument->findBlockByNumber(std::max(0, zeile - 1));
    if (!block.isValid())
        return;
    const QString text = block.text();
    // In "a = foo1 + b", column 5 gives von 4 and bis 8, marking foo1; column 10 marks the plus
    // sign alone. Column 13 lies past the end, so von steps back to 11 and the b is marked. On an
    // empty line both stay 0 and nothing is underlined.
    int von = Position_In_Zeile(text, spalte);
    // The word at the place, or the one character there; a fault at the
    // end of the line marks its last character.
    int bis = von;
    while (bis < text.size() && (text[bis].isLetterOrNumber() || text[bis] == u'_'))
        ++bis;
    if (bis == von)
        bis = std::min(static_cast<int>(text.size()), von + 1);
    if (bis == von && von > 0)
        --von;
    QTextEdit::ExtraSelection markierung;
    markierung.cursor = QTextCursor(dokument);
    markierung.cursor.setPosition(block.position() + von);
    // Setting the position and then moving with KeepAnchor selects the range from von up to, but
    // not including, bis.
    markierung.cursor.setPosition(block.position() + bis, QTextCursor::KeepAnchor);
    markierung.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    markierung.format.setUnderlineColor(QColor(0xc0, 0x00, 0x00));
    markierung.format.setFontUnderline(true);
    ui->EdtAblauf->setExtraSelections({markierung});
}

void Verfahrenseditor::Zum_Fehler()
{
    if (!fehlerort_)
        return;
    const QTextBlock block = ui->EdtAblauf->document()->findBlockByNumber(std::max(0, fehlerort_->first - 1));
    // The text may have been edited since the last check, so the line can be gone by now.
    if (!block.isValid())
        return;
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + Position_In_Zeile(block.text(), fehlerort_->second));
    ui->EdtAblauf->setTextCursor(cursor);
    ui->EdtAblauf->setFocus(Qt::OtherFocusReason);
}

void Verfahrenseditor::Position_Zeigen()
{
    const QTextCursor cursor = ui->EdtAblauf->textCursor();
    // Qt counts blocks and positions from 0, the display from 1.
    ui->LblPosition->setText(u"Zeile "_s + QString::number(cursor.blockNumber() + 1) + u", Spalte "_s
                             + QString::number(cursor.positionInBlock() + 1));
}

void Verfahrenseditor::Vorfuehren()
{
    const std::optional<ablauf::Programm> programm = Uebersetzt();
    if (!programm)
        return;
    const QString name = ui->EdtName->text();
    const std::string text = ui->EdtAblauf->toPlainText().toStdString();
    const ablauf::Verfahrensliste& liste = versuch_.Verfahren();
    if (const auto fehler = liste.Namensfehler(name.toStdString(), true)) {
        Meldung(QString::fromStdString(*fehler), true);
        return;
    }
    // An entry of this name is replaced without a question only if it is the one this editor last
    // showed or was opened with. Case is ignored, so going from "Sort" to "sort" does not ask.
    const ablauf::Listeneintrag* da = liste.Finden(name.toStdString());
    if (da && gezeigt_.compare(name, Qt::CaseInsensitive) != 0
        && !plattform::Frage(u"Das eigene Verfahren \u201E"_s + QString::fromStdString(da->Name)
                             + u"\u201C gibt es schon. Ersetzen?"_s)) {
        Meldung(u"Nicht vorgeführt: der Name ist schon vergeben."_s, true);
        return;
    }
    // A thirteenth takes the place of the oldest, once the class agrees.
    if (!da && liste.Eigene() >= ablauf::Verfahrensliste::Hoechste_Eigene) {
        // The list is searched from the front, so the first own entry is taken as the oldest. One
        // exists, because the count has just reached the limit. Replacing an entry of the same
        // name adds none and skips this step.
        const auto aeltestes =
            std::ranges::find(liste.Eintraege(), ablauf::Herkunft::Eigen, &ablauf::Listeneintrag::Art);
        const QString alt = QString::fromStdString(aeltestes->Name);
        if (plattform::Frage(u"Es sind schon 12 eigene Verfahren offen. Das älteste, \u201E"_s + alt
                             + u"\u201C, schließen und \u201E"_s + name + u"\u201C zeigen?"_s))
            versuch_.Eigenes_Entfernen(aeltestes->Name);
    }
    try {
        versuch_.Eigenes_Setzen(name.toStdString(), text);
    } catch (const std::invalid_argument& fehler) {
        Meldung(QString::fromStdString(fehler.what()), true);
        return;
    }
    // Name, flag and message must all be set before Verfahren_Zeigen: Aufgezeichnet can run inside
    // that call, compares against gezeigt_, and writes a result that a later message here would
    // overwrite.
    gezeigt_ = name;
    // A small field is recorded at once, within the call.
    wartet_ = true;
    Meldung(u"Wird vorgeführt …"_s, false);
    // Afterwards a cleared wartet_ means the result is already in. If it is still set and there is
    // a field, the recording comes later through the signal.
    lektion_.Verfahren_Zeigen(name);
    // Without a field it can show, the lesson window records nothing.
    if (wartet_ && !lektion_.Hat_Feld()) {
        wartet_ = false;
        Meldung(u"Der Text ist in Ordnung; die Vorführung hat kein Feld, das sie zeigen kann."_s, true);
    }
    // The editor outlives a closed lesson window; showing the text opens it
    // again where the main window would open it.
    if (lektion_.isVisible())
        lektion_.raise();
    else if (const QWidget* haupt = lektion_.parentWidget())
        plattform::Beiseite_Zeigen(lektion_, *haupt, plattform::Verkleinern::Ganz);
    else
        lektion_.show();
}

void Verfahrenseditor::Aufgezeichnet()
{
    // The lesson window also signals recordings nobody here asked for, or of another procedure
    // chosen there meanwhile. Those are passed over, and wartet_ stays set for the right one.
    if (!wartet_ || lektion_.Gewaehlter_Name().compare(gezeigt_, Qt::CaseInsensitive) != 0)
        return;
    const ablauf::Aufzeichnung* a = lektion_.Aufzeichnung();
    if (!a)
        return;
    // Cleared before reporting, so that later recordings of the same procedure leave the message
    // alone.
    wartet_ = false;
    if (a->Fehler()) {
        Meldung(Fehlertext(*a->Fehler()), true);
        return;
    }
    QStringList zeilen;
    for (const std::string& zeile : lektion_.Eigenschaften())
        zeilen << QString::fromStdString(zeile);
    Meldung(zeilen.join(u'\n'), true);
}

void Verfahrenseditor::Oeffnen()
{
    const auto pfad = plattform::Datei_Waehlen(plattform::Dateiwahl::Oeffnen, u"Verfahren öffnen"_s, Dateifilter);
    // The question about unsaved changes comes only now, after a file has been chosen; a cancelled
    // dialog changes nothing.
    if (pfad)
        Datei_Oeffnen(*pfad);
}

bool Verfahrenseditor::Speichern()
{
    // A text that has no file yet needs a place first.
    if (!pfad_)
        return Speichern_Unter();
    return Schreiben(*pfad_);
}

bool Verfahrenseditor::Speichern_Unter()
{
    // Stays false when the dialog is cancelled or fails, which in turn keeps Schliessen_Erlaubt
    // from letting the text go.
    bool gespeichert = false;
    Abgesichert([&] {
        const auto gewaehlt = plattform::Datei_Waehlen(plattform::Dateiwahl::Speichern, u"Verfahren speichern"_s,
                                                       Dateifilter, ui->EdtName->text() + u".ablauf"_s);
        if (!gewaehlt)
            return;
        QString pfad = *gewaehlt;
        if (!Ist_Ablaufdatei(pfad) && !pfad.contains(u'.'))
            pfad += u".ablauf"_s;
        gespeichert = Schreiben(pfad);
    });
    return gespeichert;
}

bool Verfahrenseditor::Schreiben(const QString& pfad)
{
    const bool gespeichert = plattform::Fehlergrenze([&] {
        // A copy, so the added line end goes into the file and not into the editor.
        QString text = ui->EdtAblauf->toPlainText();
        // A text file ends its last line.
        if (!text.isEmpty() && !text.endsWith(u'\n'))
            text += u'\n';
        Ablaufdatei_Schreiben(pfad, text);
    });
    // Only a successful write changes the path and clears the mark. After a failure the text still
    // counts as unsaved, and the next save goes to the former file, if there was one.
    if (gespeichert) {
        pfad_ = pfad;
        Aenderung(false);
    }
    return gespeichert;
}

} // namespace vorfuehrung
