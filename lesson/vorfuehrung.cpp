#include "lesson/vorfuehrung.h"

#include "ui_vorfuehrung.h"

#include "lesson/schreibtischtest.h"
#include "lesson/wettlauffenster.h"

#include "ablauf/beispiele.h"
#include "ablauf/texte.h"
#include "arbeitsblatt/arbeitsblattdialog.h"

#include "platform/ansage.h"
#include "platform/dialoge.h"
#include "platform/fehler.h"
#include "platform/nebenfenster.h"
#include "trial/versuch.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>

#include <algorithm>
#include <cmath>
#include <exception>
#include <iterator>
#include <new>
#include <optional>

using namespace Qt::StringLiterals;

namespace vorfuehrung {

namespace {

QString Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString Zahl(std::int64_t wert)
{
    return QString::number(wert);
}

// Statements recorded between two turns of the event loop: about 10 ms of
// work.
constexpr std::int64_t Aufnahmescheibe = 200'000;
// A fast play tells the chart's description at most this often.
constexpr int Ansageabstand = 500;

} // namespace

Vorfuehrung::Vorfuehrung(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , ui(std::make_unique<Ui::Vorfuehrung>())
{
    ui->setupUi(this);
    plattform::Programmfenster_Einrichten(*this);
    plattform::Freihalten(*this, *ui->ImgVorfuehrung);
    for (const auto& verfahren : sortierung::Algorithmen) {
        const std::string_view text = ablauf::Text_Zu(verfahren.Kennung);
        ablauf::Programm programm = ablauf::Uebersetzen(text);
        const std::string idee = ablauf::Idee(text);
        texte_.push_back({Text(verfahren.Name), std::move(programm), QString::fromStdString(idee)});
    }
    for (const Lektionstext& text : texte_)
        ui->CmbVerfahren->addItem(text.Name);
    ui->LblHinweis->hide();
    ui->LstPseudocode->setSelectionMode(QAbstractItemView::SingleSelection);
    ui->LstPseudocode->setFocusPolicy(Qt::StrongFocus);
    ui->LstPseudocode->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ui->LblEreignistext->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    ui->LblIdee->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The window's title already says "Vorführung".
    ui->ImgVorfuehrung->setAccessibleName(u"Balken"_s);
    ui->LstPseudocode->setAccessibleName(u"Ablauf"_s);
    ui->SldPosition->setAccessibleName(u"Position"_s);
    ui->SldTempo->setAccessibleName(u"Tempo"_s);
    ui->CmbVerfahren->setAccessibleName(u"Verfahren"_s);
    plattform::Auswahl_Hoerbar(*ui->CmbVerfahren);

    // Clicked with the mouse, a button leaves the focus where it was, so the
    // arrow keys go on stepping; Tab still reaches every button.
    for (QPushButton* knopf : {ui->BtnAnfang, ui->BtnSchrittZurueck, ui->BtnZurueck, ui->BtnAbspielen, ui->BtnVor,
                               ui->BtnSchrittVor, ui->BtnEnde}) {
        knopf->setFocusPolicy(Qt::TabFocus);
        knopf->installEventFilter(this);
        knopf->setAccessibleName(knopf->text());
    }
    ui->ImgVorfuehrung->installEventFilter(this);
    ui->LstPseudocode->installEventFilter(this);
    ui->EdtAntwort->installEventFilter(this);
    // Their text is their name: a label named otherwise exposes no text to
    // a screen reader. The position and the counts are read by Tab as well.
    for (QLabel* anzeige :
         {ui->LblStand, ui->LblEreignistext, ui->LblZuweisungen, ui->LblVertauschungen, ui->LblVergleiche}) {
        anzeige->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
        anzeige->setFocusPolicy(Qt::TabFocus);
    }
    ui->WgtAntwort->hide();

    Verbinden(ui->CmbVerfahren, &QComboBox::currentIndexChanged, &Vorfuehrung::Verfahren_Gewaehlt);
    Verbinden(ui->BtnAbspielen, &QPushButton::clicked, &Vorfuehrung::Abspielen_Anhalten);
    Verbinden(ui->BtnVor, &QPushButton::clicked, &Vorfuehrung::Vor);
    Verbinden(ui->BtnZurueck, &QPushButton::clicked, &Vorfuehrung::Zurueck);
    Verbinden(ui->BtnSchrittVor, &QPushButton::clicked, &Vorfuehrung::Schritt_Vor);
    Verbinden(ui->BtnSchrittZurueck, &QPushButton::clicked, &Vorfuehrung::Schritt_Zurueck);
    Verbinden(ui->BtnAnfang, &QPushButton::clicked, &Vorfuehrung::Zum_Anfang);
    Verbinden(ui->BtnEnde, &QPushButton::clicked, &Vorfuehrung::Zum_Ende);
    Verbinden(ui->ChkVorhersage, &QCheckBox::toggled, &Vorfuehrung::Vorhersage_Umgeschaltet);
    Verbinden(ui->EdtAntwort, &QLineEdit::returnPressed, &Vorfuehrung::Antwort_Eingegeben);
    Verbinden(ui->BtnUeberspringen, &QPushButton::clicked, &Vorfuehrung::Ueberspringen);
    Verbinden(ui->BtnWettlauf, &QPushButton::clicked, &Vorfuehrung::Wettlauf_Oeffnen);
    Verbinden(ui->BtnSchreibtisch, &QPushButton::clicked, &Vorfuehrung::Schreibtisch_Oeffnen);
    Verbinden(ui->BtnArbeitsblaetter, &QPushButton::clicked, &Vorfuehrung::Arbeitsblaetter_Oeffnen);
    auto* drucken = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this);
    Verbinden(drucken, &QShortcut::activated, &Vorfuehrung::Arbeitsblaetter_Oeffnen);
    connect(ui->BtnJa, &QPushButton::clicked, this, [this] { Abgesichert([this] { Antworten({{}, true}); }); });
    connect(ui->BtnNein, &QPushButton::clicked, this, [this] { Abgesichert([this] { Antworten({{}, false}); }); });
    connect(ui->ImgVorfuehrung, &Vorfuehrungsbild::Balken_Geklickt, this,
            [this](int stelle) { Abgesichert([&] { Balken_Geklickt(stelle); }); });
    connect(ui->SldPosition, &QSlider::valueChanged, this, [this](int wert) {
        Abgesichert([&] {
            if (Aufzeichnung() && wert != stand_.Ereignisse)
                Gehe_Zu(wert);
        });
    });
    connect(ui->SldTempo, &QSlider::valueChanged, this, &Vorfuehrung::Tempo_Geaendert);
    connect(ui->ImgVorfuehrung, &Vorfuehrungsbild::Balken_Geaendert, this, [this](int stelle) {
        if (!isVisible() || ansagetakt_.isActive())
            return;
        QAccessibleInterface* bild = QAccessible::queryAccessibleInterface(ui->ImgVorfuehrung);
        if (QAccessibleInterface* balken = bild ? bild->child(stelle) : nullptr) {
            QAccessibleEvent ereignis(balken, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&ereignis);
        }
    });

    aufnahmetakt_.setInterval(0);
    Verbinden(&aufnahmetakt_, &QTimer::timeout, &Vorfuehrung::Aufnahme_Fortsetzen);
    spieltakt_.setTimerType(Qt::PreciseTimer);
    Verbinden(&spieltakt_, &QTimer::timeout, &Vorfuehrung::Spieltakt);
    ansagetakt_.setSingleShot(true);
    connect(&ansagetakt_, &QTimer::timeout, this, &Vorfuehrung::Beschreibung_Ansagen);
    letzteAnsage_.start();

    Tempo_Geaendert(ui->SldTempo->value());
    Titel_Setzen();
    Verfahren_Gewaehlt();
    Feld_Leeren();
}

Vorfuehrung::~Vorfuehrung()
{
    // The test closes with this window and would tell it so.
    if (schreibtisch_)
        schreibtisch_->disconnect(this);
}

void Vorfuehrung::Beobachten(versuch::Versuch& versuch)
{
    versuch_ = &versuch;
    anmeldung_ = versuch.Ansicht_Anmelden(*this);
    Abgleichen();
    if (wettlauf_)
        wettlauf_->Beobachten(versuch);
}

void Vorfuehrung::Zustand_Geaendert(versuch::Zustand, versuch::Zustand nach)
{
    if (versuch::Versuch::Original_Wechselt(nach))
        Abgesichert([this] { Abgleichen(); });
}

void Vorfuehrung::Abgleichen()
{
    if (const auto original = versuch_->Gezeigtes_Original())
        Feld_Setzen(*original);
    else
        Feld_Leeren();
}

// Every handler of the window runs inside this boundary: an error ends it and
// shows the program's error box, and nothing crosses Qt's event dispatch.
// What can fail is memory for a record; the window then shows none.
template <typename Handler>
void Vorfuehrung::Abgesichert(Handler&& handler)
{
    const std::optional<QString> fehler = plattform::Fehler_Von(std::forward<Handler>(handler));
    if (!fehler)
        return;
    Anhalten();
    aufnahmetakt_.stop();
    aufzeichnung_.reset();
    Bereit(false);
    ui->LblStand->clear();
    plattform::Fehlerbox(*fehler);
}

template <typename Sender, typename Signal>
void Vorfuehrung::Verbinden(const Sender* sender, Signal signal, void (Vorfuehrung::*handler)())
{
    connect(sender, signal, this, [this, handler] { Abgesichert([this, handler] { (this->*handler)(); }); });
}

const ablauf::Aufzeichnung* Vorfuehrung::Aufzeichnung() const
{
    return aufzeichnung_ && aufzeichnung_->Fertig() ? aufzeichnung_.get() : nullptr;
}

void Vorfuehrung::Feld_Setzen(std::span<const std::int32_t> original)
{
    if (original.empty()) {
        Feld_Leeren();
        return;
    }
    if (original.size() > Hoechstens) {
        Ohne_Feld(u"Die Vorführung zeigt höchstens 1.000 Elemente."_s);
        return;
    }
    // The same field again ("Feld wiederherstellen") keeps the place.
    if (hatFeld_ && aufzeichnung_ && std::equal(original.begin(), original.end(), feld_.begin(), feld_.end()))
        return;
    feld_.assign(original.begin(), original.end());
    hatFeld_ = true;
    Aufnehmen();
}

void Vorfuehrung::Feld_Leeren()
{
    Ohne_Feld(u"Kein Feld: erzeugen Sie im Hauptfenster ein Feld."_s);
}

void Vorfuehrung::Ohne_Feld(const QString& hinweis)
{
    Anhalten();
    hatFeld_ = false;
    feld_.clear();
    aufzeichnung_.reset();
    aufnahmetakt_.stop();
    ui->LblHinweis->setText(hinweis);
    Bereit(false);
}

void Vorfuehrung::Verfahren_Gewaehlt()
{
    // Exactly the text that runs, its idea above it.
    const Lektionstext& text = Gewaehlt();
    ui->LblIdee->setText(text.Idee);
    ui->LstPseudocode->clear();
    for (const std::string& zeile : text.Programm.Zeilen())
        ui->LstPseudocode->addItem(QString::fromStdString(zeile));
    Titel_Setzen();
    if (hatFeld_)
        Aufnehmen();
}

const Vorfuehrung::Lektionstext& Vorfuehrung::Gewaehlt() const
{
    return texte_[std::min(texte_.size() - 1, static_cast<std::size_t>(std::max(0, ui->CmbVerfahren->currentIndex())))];
}

void Vorfuehrung::Titel_Setzen()
{
    setWindowTitle(u"Vorführung – "_s + ui->CmbVerfahren->currentText());
}

void Vorfuehrung::Aufnehmen()
{
    Anhalten();
    aufzeichnung_ = std::make_unique<ablauf::Aufzeichnung>(Gewaehlt().Programm,
                                                           std::vector<ablauf::Wert>(feld_.begin(), feld_.end()));
    sammler_ = {};
    Bereit(false);
    ui->LblHinweis->hide();
    ui->LblStand->setText(u"Zeichne auf …"_s);
    aufnahmetakt_.start();
    // A small field is done at once; a large one goes on between events.
    Aufnahme_Fortsetzen();
}

void Vorfuehrung::Aufnahme_Fortsetzen()
{
    if (!aufzeichnung_) {
        aufnahmetakt_.stop();
        return;
    }
    const bool fertig = aufzeichnung_->Weiter(Aufnahmescheibe);
    sammler_.Weiter(*aufzeichnung_);
    if (!fertig)
        return;
    aufnahmetakt_.stop();
    stand_ = aufzeichnung_->Stand_Nach(0);
    ui->SldPosition->setRange(0, static_cast<int>(aufzeichnung_->Anzahl()));
    durchgang_ = sortierung::Vorhersagedurchgang(sammler_.Nehmen());
    Bereit(true);
    Neuer_Durchgang();
    Anzeigen(true);
}

void Vorfuehrung::Bereit(bool bereit)
{
    const bool mitFeld = hatFeld_;
    ui->LblHinweis->setVisible(!bereit && !mitFeld);
    ui->CmbVerfahren->setEnabled(mitFeld);
    for (QWidget* w : std::initializer_list<QWidget*>{ui->SldTempo, ui->LstPseudocode, ui->ImgVorfuehrung,
                                                      ui->ChkVorhersage, ui->BtnSchreibtisch})
        w->setEnabled(bereit);
    // The race shows the run as well.
    for (QWidget* w : std::initializer_list<QWidget*>{ui->BtnAbspielen, ui->BtnVor, ui->BtnZurueck, ui->BtnSchrittVor,
                                                      ui->BtnSchrittZurueck, ui->BtnAnfang, ui->BtnEnde,
                                                      ui->SldPosition, ui->BtnWettlauf})
        w->setEnabled(bereit && !gesperrt_);
    if (bereit) {
        // The playing keys work at once in a window that opens with its
        // record, and after the control that had the focus was disabled.
        // The worksheets need no record, so their button is the one control
        // a window without a field can focus; it gives the focus up too.
        QWidget* fokus = focusWidget();
        if (!fokus || !fokus->isEnabled() || !isActiveWindow() || fokus == ui->BtnArbeitsblaetter)
            ui->ImgVorfuehrung->setFocus();
        return;
    }
    durchgang_ = {};
    frage_.reset();
    geklickt_.clear();
    ui->LblRueckmeldung->clear();
    Fragen_Zeigen();
    ui->ImgVorfuehrung->Zeigen(nullptr, nullptr);
    ui->ImgVorfuehrung->setAccessibleDescription({});
    angesagt_.reset();
    ui->LblEreignistext->clear();
    ui->LblZuweisungen->clear();
    ui->LblVertauschungen->clear();
    ui->LblVergleiche->clear();
    if (!mitFeld)
        ui->LblStand->clear();
    ui->LstPseudocode->setCurrentRow(-1);
}

void Vorfuehrung::Gehe_Zu(std::int64_t k)
{
    const ablauf::Aufzeichnung* a = Aufzeichnung();
    if (!a)
        return;
    k = std::clamp<std::int64_t>(k, 0, a->Anzahl());
    // Single steps are undone or replayed; anything further starts from a
    // keyframe.
    if (k == stand_.Ereignisse + 1)
        a->Vor(stand_);
    else if (k == stand_.Ereignisse - 1)
        a->Zurueck(stand_);
    else if (k != stand_.Ereignisse)
        stand_ = a->Stand_Nach(k);
    Anzeigen(!Spielt());
}

void Vorfuehrung::Anzeigen(bool sofortAnsagen)
{
    const ablauf::Aufzeichnung* a = Aufzeichnung();
    if (!a)
        return;
    const ablauf::Zaehlung& z = stand_.Zaehlerstand;
    ui->LblEreignistext->setText(QString::fromStdString(a->Text(stand_)));
    ui->LblZuweisungen->setText(u"Zuweisungen: "_s + Zahl(z.Zuweisungen));
    ui->LblVertauschungen->setText(u"Vertauschungen: "_s + Zahl(z.Vertauschungen));
    ui->LblVergleiche->setText(u"Vergleiche: "_s + Zahl(z.Vergleiche));
    ui->LblStand->setText(u"Ereignis "_s + Zahl(stand_.Ereignisse) + u" von "_s + Zahl(a->Anzahl()) + u" · Schritt "_s
                          + Zahl(stand_.Schritt) + u" von "_s + Zahl(a->Schritte()));
    {
        const QSignalBlocker sperre(ui->SldPosition);
        ui->SldPosition->setValue(static_cast<int>(stand_.Ereignisse));
    }
    // Moved away from the question asked: it stays open for the next pass
    // forward.
    if (frage_ && durchgang_.Alle()[*frage_].Bei != stand_.Ereignisse) {
        frage_.reset();
        geklickt_.clear();
        ui->EdtAntwort->clear();
    }
    // The text counts its lines from 1, the list its rows from 0.
    const int zeile = stand_.Ereignisse == 0 ? -1 : a->Zeile(stand_.Ereignisse - 1) - 1;
    if (ui->LstPseudocode->currentRow() != zeile)
        ui->LstPseudocode->setCurrentRow(zeile);

    const bool jetzt = sofortAnsagen || ui->SldTempo->value() <= 2 || letzteAnsage_.elapsed() >= Ansageabstand;
    if (jetzt) {
        ansagetakt_.stop();
        Beschreibung_Ansagen();
    } else if (!ansagetakt_.isActive()) {
        ansagetakt_.start(static_cast<int>(std::max<qint64>(1, Ansageabstand - letzteAnsage_.elapsed())));
    }
    // After the event, so that a question is heard after what led to it.
    Fragen_Zeigen();
    ui->ImgVorfuehrung->Zeigen(a, &stand_);
    // Keeps the current event in view where the chart is wider than its area.
    const QRect markiert = ui->ImgVorfuehrung->Markiert();
    if (!markiert.isEmpty())
        ui->ScrVorfuehrung->ensureVisible(markiert.center().x(), 0, markiert.width() / 2 + 20, 0);
}

void Vorfuehrung::Beschreibung_Ansagen()
{
    letzteAnsage_.restart();
    const ablauf::Aufzeichnung* a = Aufzeichnung();
    if (!a) {
        ui->ImgVorfuehrung->setAccessibleDescription({});
        angesagt_.reset();
        return;
    }
    // Before the first event there is no event to tell, but where the run
    // stands.
    QString text = QString::fromStdString(a->Text(stand_));
    if (text.isEmpty())
        text = ui->LblStand->text();
    // Each event is heard once, also when playing holds on one just told.
    if (angesagt_ == stand_.Ereignisse && ui->ImgVorfuehrung->accessibleDescription() == text)
        return;
    angesagt_ = stand_.Ereignisse;
    plattform::Beschreibung_Ansagen(ui->ImgVorfuehrung, text);
}

void Vorfuehrung::Abspielen_Anhalten()
{
    const ablauf::Aufzeichnung* a = Aufzeichnung();
    if (!a)
        return;
    if (Spielt()) {
        Anhalten();
        return;
    }
    // An open question is answered or skipped before the play goes on.
    if (Gestellte_Frage())
        return;
    if (stand_.Ereignisse >= a->Anzahl()) {
        Gehe_Zu(0);
        Neuer_Durchgang();
    }
    spielbeginn_ = stand_.Ereignisse;
    spieluhr_.start();
    spieltakt_.start();
    Abspielknopf_Setzen(*ui->BtnAbspielen, true);
}

void Vorfuehrung::Anhalten()
{
    if (!spieltakt_.isActive())
        return;
    spieltakt_.stop();
    Abspielknopf_Setzen(*ui->BtnAbspielen, false);
    ansagetakt_.stop();
    Beschreibung_Ansagen();
}

void Vorfuehrung::Spieltakt()
{
    const ablauf::Aufzeichnung* a = Aufzeichnung();
    if (!a) {
        Anhalten();
        return;
    }
    const std::int64_t soll =
        std::min<std::int64_t>(a->Anzahl(), spielbeginn_ + spieluhr_.elapsed() * ui->SldTempo->value() / 1000);
    if (ui->ChkVorhersage->isChecked() && durchgang_.Halt(stand_.Ereignisse, soll)) {
        Anhalten();
        Vorwaerts(soll);
        return;
    }
    if (soll > stand_.Ereignisse) {
        if (soll - stand_.Ereignisse > 64)
            stand_ = a->Stand_Nach(soll);
        while (stand_.Ereignisse < soll)
            a->Vor(stand_);
        Anzeigen(false);
    }
    if (stand_.Ereignisse >= a->Anzahl())
        Anhalten();
}

void Vorfuehrung::Zum_Anfang()
{
    Anhalten();
    Gehe_Zu(0);
    Neuer_Durchgang();
}

void Vorfuehrung::Zum_Ende()
{
    Anhalten();
    Vorwaerts(aufzeichnung_ ? aufzeichnung_->Anzahl() : 0);
}

void Vorfuehrung::Vor()
{
    Anhalten();
    Vorwaerts(stand_.Ereignisse + 1);
}

void Vorfuehrung::Zurueck()
{
    Anhalten();
    Gehe_Zu(stand_.Ereignisse - 1);
}

void Vorfuehrung::Schritt_Vor()
{
    Anhalten();
    if (const ablauf::Aufzeichnung* a = Aufzeichnung())
        Vorwaerts(a->Naechster_Schritt(stand_));
}

void Vorfuehrung::Schritt_Zurueck()
{
    Anhalten();
    if (const ablauf::Aufzeichnung* a = Aufzeichnung())
        Gehe_Zu(a->Voriger_Schritt(stand_));
}

void Vorfuehrung::Tempo_Geaendert(int tempo)
{
    ui->LblTempoWert->setText(Zahl(tempo) + u" Ereignisse/s"_s);
    // One tick per event while slow; at most about 60 a second when fast,
    // each passing the events that are due.
    spieltakt_.setInterval(std::clamp(1000 / std::max(1, tempo), 16, 1000));
    if (Spielt()) {
        spielbeginn_ = stand_.Ereignisse;
        spieluhr_.restart();
    }
}

bool Vorfuehrung::Taste(QKeyEvent* taste)
{
    struct Belegung {
        Qt::Key taste;
        Qt::KeyboardModifier zusatz;
        void (Vorfuehrung::*handler)();
    };
    static constexpr Belegung Tasten[] = {
        {Qt::Key_Space, Qt::NoModifier, &Vorfuehrung::Abspielen_Anhalten},
        {Qt::Key_Left, Qt::NoModifier, &Vorfuehrung::Zurueck},
        {Qt::Key_Right, Qt::NoModifier, &Vorfuehrung::Vor},
        {Qt::Key_Left, Qt::ControlModifier, &Vorfuehrung::Schritt_Zurueck},
        {Qt::Key_Right, Qt::ControlModifier, &Vorfuehrung::Schritt_Vor},
        {Qt::Key_Home, Qt::NoModifier, &Vorfuehrung::Zum_Anfang},
        {Qt::Key_End, Qt::NoModifier, &Vorfuehrung::Zum_Ende},
    };
    if (!Aufzeichnung())
        return false;
    // The keypad's flag goes with the arrows and is no modifier of its own.
    const auto zusatz =
        taste->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (taste->key() == Qt::Key_T && zusatz == Qt::ControlModifier) {
        Schreibtisch_Oeffnen();
        return true;
    }
    if (gesperrt_)
        return false;
    // J and N answer a Ja/Nein question being asked, and are no key otherwise.
    if ((taste->key() == Qt::Key_J || taste->key() == Qt::Key_N) && zusatz == Qt::NoModifier) {
        const auto frage = Gestellte_Frage();
        if (!frage || frage->Art != sortierung::Fragenart::Ja_Nein)
            return false;
        Antworten({{}, taste->key() == Qt::Key_J});
        return true;
    }
    for (const Belegung& b : Tasten) {
        if (taste->key() == b.taste && zusatz == b.zusatz) {
            (this->*b.handler)();
            return true;
        }
    }
    return false;
}

void Vorfuehrung::keyPressEvent(QKeyEvent* event)
{
    bool genommen = false;
    Abgesichert([&] { genommen = Taste(event); });
    if (!genommen)
        QWidget::keyPressEvent(event);
}

bool Vorfuehrung::eventFilter(QObject* objekt, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && objekt == ui->EdtAntwort) {
        // The edit keeps its keys, but for Escape, and J and N while it is
        // empty.
        auto* taste = static_cast<QKeyEvent*>(event);
        bool genommen = false;
        if (taste->key() == Qt::Key_Escape && taste->modifiers() == Qt::NoModifier && Gestellte_Frage()) {
            Abgesichert([this] { Ueberspringen(); });
            genommen = true;
        } else if (ui->EdtAntwort->text().isEmpty() && (taste->key() == Qt::Key_J || taste->key() == Qt::Key_N)) {
            Abgesichert([&] { genommen = Taste(taste); });
        }
        if (genommen)
            return true;
        return QWidget::eventFilter(objekt, event);
    }
    if (event->type() == QEvent::KeyPress) {
        auto* taste = static_cast<QKeyEvent*>(event);
        // Space presses a focused button, which is its own use of it; the
        // chart and the lines have none for any of these keys.
        const bool knopf = qobject_cast<QPushButton*>(objekt) != nullptr;
        bool genommen = false;
        if (!(knopf && taste->key() == Qt::Key_Space))
            Abgesichert([&] { genommen = Taste(taste); });
        if (genommen)
            return true;
    }
    return QWidget::eventFilter(objekt, event);
}

void Vorfuehrung::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Schriften_Anpassen();
}

void Vorfuehrung::hideEvent(QHideEvent* event)
{
    Anhalten();
    QWidget::hideEvent(event);
}

void Vorfuehrung::Schriften_Anpassen()
{
    // The texts grow with the window, up to three times their size on a
    // maximised window at a projector.
    const double faktor = std::clamp(std::min(width() / 960.0, height() / 680.0), 1.0, 3.0);
    if (std::abs(faktor - schriftfaktor_) < 0.05)
        return;
    schriftfaktor_ = faktor;
    const QFont grund = QWidget::font();
    const auto groesse = [&](QWidget* w, double mal, bool fett) {
        QFont f = w->font();
        f.setPointSizeF(std::max(1.0, grund.pointSizeF()) * mal * faktor);
        f.setBold(fett);
        w->setFont(f);
    };
    groesse(ui->LblEreignistext, 1.5, true);
    groesse(ui->LblStand, 1.1, false);
    groesse(ui->LblIdee, 1.0, false);
    groesse(ui->LblZuweisungen, 1.2, false);
    groesse(ui->LblVertauschungen, 1.2, false);
    groesse(ui->LblVergleiche, 1.2, false);
    QFont code(u"Liberation Mono"_s);
    code.setStyleHint(QFont::Monospace);
    code.setPointSizeF(std::max(1.0, grund.pointSizeF()) * 1.1 * faktor);
    ui->LstPseudocode->setFont(code);
}

std::optional<sortierung::Frage> Vorfuehrung::Gestellte_Frage() const
{
    if (!frage_ || !Aufzeichnung())
        return std::nullopt;
    const sortierung::Frage& frage = durchgang_.Alle()[*frage_];
    if (frage.Bei != stand_.Ereignisse)
        return std::nullopt;
    return frage;
}

void Vorfuehrung::Vorwaerts(std::int64_t ziel)
{
    const ablauf::Aufzeichnung* a = Aufzeichnung();
    if (!a)
        return;
    ziel = std::clamp<std::int64_t>(ziel, stand_.Ereignisse, a->Anzahl());
    if (ui->ChkVorhersage->isChecked()) {
        if (const auto halt = durchgang_.Halt(stand_.Ereignisse, ziel)) {
            if (frage_ != halt) {
                frage_ = halt;
                geklickt_.clear();
                ui->EdtAntwort->clear();
                ui->LblRueckmeldung->clear();
            }
            Gehe_Zu(durchgang_.Alle()[*halt].Bei);
            return;
        }
    }
    Gehe_Zu(ziel);
}

void Vorfuehrung::Neuer_Durchgang()
{
    frage_.reset();
    geklickt_.clear();
    ui->EdtAntwort->clear();
    ui->LblRueckmeldung->clear();
    // The questions were found once with the record; a new pass only opens
    // them again.
    durchgang_.Neu_Beginnen();
    Fragen_Zeigen();
}

void Vorfuehrung::Vorhersage_Umgeschaltet()
{
    ui->WgtAntwort->setVisible(ui->ChkVorhersage->isChecked());
    Neuer_Durchgang();
}

void Vorfuehrung::Fragen_Zeigen()
{
    const bool an = ui->ChkVorhersage->isChecked() && Aufzeichnung();
    const auto frage = Gestellte_Frage();
    const ablauf::Aufzeichnung* a = Aufzeichnung();
    const QString fragetext =
        frage && a ? QString::fromStdString(sortierung::Fragetext(*a, *frage, stand_)) : QString();
    const bool neueFrage = ui->LblFrage->text() != fragetext;
    if (neueFrage)
        ui->LblFrage->setText(fragetext);
    const QString punkte = an ? QString::fromStdString(durchgang_.Punktestand()) : QString();
    if (ui->LblPunktestand->text() != punkte)
        ui->LblPunktestand->setText(punkte);
    const bool jaNein = frage && frage->Art == sortierung::Fragenart::Ja_Nein;
    // The controls of an answer are disabled once it is given; the focus
    // goes back to the chart, where the arrow keys go on, and not along the
    // tab chain to a button that would move the position.
    if (!frage) {
        const QWidget* fokus = focusWidget();
        if (fokus == ui->EdtAntwort || fokus == ui->BtnJa || fokus == ui->BtnNein || fokus == ui->BtnUeberspringen)
            ui->ImgVorfuehrung->setFocus(Qt::OtherFocusReason);
    }
    ui->EdtAntwort->setEnabled(frage.has_value());
    if (ui->EdtAntwort->accessibleDescription() != fragetext)
        ui->EdtAntwort->setAccessibleDescription(fragetext);
    // Two positions take the example of two.
    const QString beispiel = frage && frage->Art == sortierung::Fragenart::Tauschpaar ? u"z. B. 3 7"_s : QString();
    if (ui->EdtAntwort->placeholderText() != beispiel)
        ui->EdtAntwort->setPlaceholderText(beispiel);
    if (neueFrage && frage)
        plattform::Ansagen(ui->LblFrage, fragetext);
    ui->BtnJa->setEnabled(jaNein);
    ui->BtnNein->setEnabled(jaNein);
    ui->BtnUeberspringen->setEnabled(frage.has_value());
}

void Vorfuehrung::Antworten(const sortierung::Antwort& antwort)
{
    const ablauf::Aufzeichnung* a = Aufzeichnung();
    const auto frage = Gestellte_Frage();
    if (!a || !frage)
        return;
    const auto bewertung = sortierung::Bewerten(*a, *frage, stand_, antwort, Gewaehlt().Name.toStdString());
    if (!bewertung) {
        // Not an answer to this question: it stays asked.
        geklickt_.clear();
        Hinweis_Zeigen(*frage);
        return;
    }
    durchgang_.Beantwortet(*frage_, bewertung->Richtig);
    frage_.reset();
    geklickt_.clear();
    ui->EdtAntwort->clear();
    ui->LblRueckmeldung->setText(QString::fromStdString(bewertung->Text));
    Fragen_Zeigen();
    plattform::Ansagen(ui->LblRueckmeldung, ui->LblRueckmeldung->text() + u' ' + ui->LblPunktestand->text());
}

void Vorfuehrung::Hinweis_Zeigen(const sortierung::Frage& frage)
{
    ui->LblRueckmeldung->setText(QString::fromStdString(sortierung::Antworthinweis(frage, stand_.Feld.size())));
    plattform::Ansagen(ui->LblRueckmeldung, ui->LblRueckmeldung->text());
}

void Vorfuehrung::Antwort_Eingegeben()
{
    const auto frage = Gestellte_Frage();
    if (!frage)
        return;
    if (const auto antwort = sortierung::Antwort_Lesen(ui->EdtAntwort->text().toStdString())) {
        Antworten(*antwort);
        return;
    }
    Hinweis_Zeigen(*frage);
}

void Vorfuehrung::Ueberspringen()
{
    if (!Gestellte_Frage())
        return;
    durchgang_.Uebersprungen(*frage_);
    frage_.reset();
    geklickt_.clear();
    ui->EdtAntwort->clear();
    ui->LblRueckmeldung->clear();
    Fragen_Zeigen();
}

void Vorfuehrung::Balken_Geklickt(int stelle)
{
    const auto frage = Gestellte_Frage();
    if (!frage || frage->Art == sortierung::Fragenart::Ja_Nein)
        return;
    geklickt_.push_back(stelle);
    QStringList stellen;
    for (const int s : geklickt_)
        stellen << Zahl(s);
    ui->EdtAntwort->setText(stellen.join(u' '));
    // A pair takes a second click, the same bar again for an element with
    // itself.
    if (frage->Art == sortierung::Fragenart::Tauschpaar && geklickt_.size() < 2)
        return;
    Antworten({std::vector<std::int64_t>(geklickt_.begin(), geklickt_.end()), std::nullopt});
}

void Vorfuehrung::Wettlauf_Oeffnen()
{
    const bool neu = !wettlauf_;
    if (neu)
        wettlauf_ = new Wettlauffenster(this);
    wettlauf_->Sperren(gesperrt_);
    // The race watches the trial itself, not this window's copy.
    if (versuch_)
        wettlauf_->Beobachten(*versuch_);
    plattform::Beiseite_Zeigen(*wettlauf_, *this, plattform::Verkleinern::Ganz);
}

void Vorfuehrung::Schreibtisch_Oeffnen()
{
    const ablauf::Aufzeichnung* a = Aufzeichnung();
    if (!a)
        return;
    if (!schreibtisch_) {
        schreibtisch_ = new Schreibtischtest(this);
        connect(schreibtisch_, &Schreibtischtest::Beendet, this, [this] { Sperren(false); });
    }
    // A test that runs goes on; else a new one on the run shown.
    if (!schreibtisch_->Laeuft()) {
        Zum_Anfang();
        schreibtisch_->Beginnen(*a, Gewaehlt().Name);
    }
    Sperren(schreibtisch_->Laeuft());
    plattform::Beiseite_Zeigen(*schreibtisch_, *this);
}

void Vorfuehrung::Sperren(bool gesperrt)
{
    if (gesperrt_ == gesperrt)
        return;
    gesperrt_ = gesperrt;
    if (wettlauf_)
        wettlauf_->Sperren(gesperrt);
    if (Aufzeichnung())
        Bereit(true);
}

void Vorfuehrung::Arbeitsblaetter_Oeffnen()
{
    if (!arbeitsblaetter_)
        arbeitsblaetter_ = new arbeitsblatt::Arbeitsblattdialog(this);
    // It opens with the algorithm the lesson shows, and keeps what the user
    // chose while it stays open.
    if (!arbeitsblaetter_->isVisible())
        arbeitsblaetter_->Verfahren_Waehlen(Gewaehlt().Name.toStdString());
    plattform::Beiseite_Zeigen(*arbeitsblaetter_, *this);
}

void Abspielknopf_Setzen(QPushButton& knopf, bool spielt)
{
    const QString text = spielt ? u"Anhalten"_s : u"Abspielen"_s;
    if (knopf.text() == text)
        return;
    knopf.setText(text);
    knopf.setAccessibleName(text);
    plattform::Ansagen(&knopf, text);
}

} // namespace vorfuehrung
