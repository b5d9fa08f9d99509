#include "lesson/vorfuehrung.h"

#include "ui_vorfuehrung.h"

#include "lesson/ablaufablage.h"
#include "lesson/bedienung.h"
#include "lesson/codezeilen.h"
#include "lesson/schreibtischtest.h"
#include "lesson/schriftstufe.h"
#include "lesson/tempo.h"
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
#include <QLayout>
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

QString Zahl(std::int64_t wert)
{
    return QString::number(wert);
}

QString Zaehlertext(QStringView name, std::int64_t wert)
{
    return name + u": "_s + Zahl(wert);
}

QString Standtext(std::int64_t ereignis, std::int64_t ereignisse, std::int64_t schritt, std::int64_t schritte)
{
    return u"Ereignis "_s + Zahl(ereignis) + u" von "_s + Zahl(ereignisse) + u" · Schritt "_s + Zahl(schritt)
        + u" von "_s + Zahl(schritte);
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
    Liste_Fuellen();
    ui->LblHinweis->hide();
    ui->LstPseudocode->setSelectionMode(QAbstractItemView::SingleSelection);
    ui->LstPseudocode->setFocusPolicy(Qt::StrongFocus);
    // Long lines wrap with an indent rather than scroll out of view.
    ui->LstPseudocode->setItemDelegate(new Codezeilen(*ui->LstPseudocode));
    ui->LstPseudocode->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui->LstPseudocode->setWordWrap(true);
    ui->LstPseudocode->setResizeMode(QListView::Adjust);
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
    ui->LstPseudocode->viewport()->installEventFilter(this);
    ui->EdtAntwort->installEventFilter(this);
    Bedienelemente_Einrichten(*this, *this);
    Rillenklick_Einrichten(*ui->SldPosition);
    Rillenklick_Einrichten(*ui->SldTempo);
    // The answer's row keeps its room while hidden, so the chart stays where
    // it is when the predict mode comes on.
    QSizePolicy antwortraum = ui->WgtAntwort->sizePolicy();
    antwortraum.setRetainSizeWhenHidden(true);
    ui->WgtAntwort->setSizePolicy(antwortraum);
    // Their text is their name: a label named otherwise exposes no text to
    // a screen reader. The position and the counts are read by Tab as well.
    for (QLabel* anzeige :
         {ui->LblStand, ui->LblEreignistext, ui->LblZuweisungen, ui->LblVertauschungen, ui->LblVergleiche}) {
        anzeige->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
        anzeige->setFocusPolicy(Qt::TabFocus);
    }
    ui->WgtAntwort->hide();
    Schrifttasten_Einrichten(*this);
    connect(&Schriftstufe::Programmweit(), &Schriftstufe::Geaendert, this, [this] {
        schriftfaktor_ = 0;
        Schriften_Anpassen();
    });
    connect(ui->ChkStellen, &QCheckBox::toggled, ui->ImgVorfuehrung, &Vorfuehrungsbild::Stellen_Zeigen);
    ui->ImgVorfuehrung->Stellen_Zeigen(ui->ChkStellen->isChecked());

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
    Verbinden(ui->BtnBearbeiten, &QPushButton::clicked, &Vorfuehrung::Bearbeiten_Geklickt);
    auto* bearbeiten = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_E), this);
    Verbinden(bearbeiten, &QShortcut::activated, &Vorfuehrung::Bearbeiten_Geklickt);
    Ablaufdateien_Annehmen(*this, [this](const QString& pfad) { Abgesichert([&] { Bearbeiten(pfad); }); });
    auto* drucken = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this);
    Verbinden(drucken, &QShortcut::activated, &Vorfuehrung::Arbeitsblaetter_Oeffnen);
    connect(ui->BtnJa, &QPushButton::clicked, this, [this] { Abgesichert([this] { Antworten({{}, true}); }); });
    connect(ui->BtnNein, &QPushButton::clicked, this, [this] { Abgesichert([this] { Antworten({{}, false}); }); });
    connect(ui->ImgVorfuehrung, &Vorfuehrungsbild::Balken_Geklickt, this,
            [this](int stelle) { Abgesichert([&] { Balken_Geklickt(stelle); }); });
    connect(ui->SldPosition, &QSlider::valueChanged, this, [this](int wert) {
        Abgesichert([&] {
            if (!Aufzeichnung() || wert == stand_.Ereignisse)
                return;
            Gehe_Zu(wert);
            // A play goes on from the new place, not from where its clock
            // had got to.
            if (Spielt()) {
                spielbeginn_ = stand_.Ereignisse;
                spieluhr_.restart();
            }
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
    Liste_Fuellen();
    ui->BtnBearbeiten->setEnabled(true);
    Abgleichen();
    if (wettlauf_)
        wettlauf_->Beobachten(versuch);
}

void Vorfuehrung::Zustand_Geaendert(versuch::Zustand, versuch::Zustand nach)
{
    if (versuch::Versuch::Original_Wechselt(nach))
        Abgesichert([this] { Abgleichen(); });
}

void Vorfuehrung::Verfahren_Geaendert()
{
    Abgesichert([this] { Liste_Fuellen(); });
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
    // Both timers stop before the record goes, and Bereit(false) takes it away from the chart
    // before the error box appears. LblStand is cleared separately, because Bereit leaves it alone
    // while there is a field.
    Anhalten();
    aufnahmetakt_.stop();
    aufzeichnung_.reset();
    Bereit(false);
    ui->LblStand->clear();
    plattform::Fehlerbox(*fehler);
}

// Connects a signal to a member function through Abgesichert. The lambda takes no parameters, so
// Qt drops the signal's arguments, and clicked(bool) or currentIndexChanged(int) fit the same
// handler type.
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
    // The separators carry no text, so the item's data says which it is.
    const int nummer = ui->CmbVerfahren->currentData().toInt();
    return texte_[std::min(texte_.size() - 1, static_cast<std::size_t>(std::max(0, nummer)))];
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
    bool fertig = false;
    try {
        fertig = aufzeichnung_->Weiter(Aufnahmescheibe);
    } catch (const ablauf::Laufzeitfehler&) {
        // The record ends at the fault; Anzeigen names it there.
        fertig = true;
    }
    sammler_.Weiter(*aufzeichnung_);
    if (!fertig)
        return;
    aufnahmetakt_.stop();
    stand_ = aufzeichnung_->Stand_Nach(0);
    {
        // A shorter record than the last would clamp the slider's value and
        // so move the new one to its end.
        const QSignalBlocker sperre(ui->SldPosition);
        ui->SldPosition->setRange(0, static_cast<int>(aufzeichnung_->Anzahl()));
    }
    durchgang_ = sortierung::Vorhersagedurchgang(sammler_.Nehmen());
    // The counts only grow: the last event's texts are the widest, and
    // their room is kept from the start so that nothing moves while playing.
    const ablauf::Zaehlung& z = aufzeichnung_->Stand_Nach(aufzeichnung_->Anzahl()).Zaehlerstand;
    ui->LblZuweisungen->Platz_Fuer(Zaehlertext(u"Zuweisungen", z.Zuweisungen));
    ui->LblVertauschungen->Platz_Fuer(Zaehlertext(u"Vertauschungen", z.Vertauschungen));
    ui->LblVergleiche->Platz_Fuer(Zaehlertext(u"Vergleiche", z.Vergleiche));
    ui->LblStand->Platz_Fuer(Standtext(aufzeichnung_->Anzahl(), aufzeichnung_->Anzahl(), aufzeichnung_->Schritte(),
                                       aufzeichnung_->Schritte()));
    Bereit(true);
    Neuer_Durchgang();
    Anzeigen(true);
    Bildraum_Sichern();
    Eigenschaften_Pruefen();
    Q_EMIT Aufgezeichnet();
}

void Vorfuehrung::Bereit(bool bereit)
{
    const bool mitFeld = hatFeld_;
    if (!bereit)
        Fokus_Halten(*this,
                     {ui->SldTempo, ui->LstPseudocode, ui->ImgVorfuehrung, ui->ChkVorhersage, ui->BtnSchreibtisch,
                      ui->BtnAbspielen, ui->BtnVor, ui->BtnZurueck, ui->BtnSchrittVor, ui->BtnSchrittZurueck,
                      ui->BtnAnfang, ui->BtnEnde, ui->SldPosition, ui->BtnWettlauf});
    else if (gesperrt_)
        Fokus_Halten(*this,
                     {ui->BtnAbspielen, ui->BtnVor, ui->BtnZurueck, ui->BtnSchrittVor, ui->BtnSchrittZurueck,
                      ui->BtnAnfang, ui->BtnEnde, ui->SldPosition, ui->BtnWettlauf});
    ui->LblHinweis->setVisible(!bereit && !mitFeld);
    // Without a field the hint is all there is to read: it keeps the focus
    // the disabled controls gave up, so a screen reader speaks it.
    if (ui->LblHinweis->isVisibleTo(this) && (!focusWidget() || focusWidget() == this))
        ui->LblHinweis->setFocus(Qt::OtherFocusReason);
    ui->CmbVerfahren->setEnabled(mitFeld);
    // Own algorithms live in the trial.
    ui->BtnBearbeiten->setEnabled(versuch_ != nullptr);
    for (QWidget* w : std::initializer_list<QWidget*>{ui->SldTempo, ui->LstPseudocode, ui->ImgVorfuehrung,
                                                      ui->ChkVorhersage, ui->BtnSchreibtisch})
        w->setEnabled(bereit);
    // A hand trace checks a run to its end, which a run that stopped at a
    // fault has not.
    if (bereit && aufzeichnung_ && aufzeichnung_->Fehler())
        ui->BtnSchreibtisch->setEnabled(false);
    // The race shows the run as well.
    for (QWidget* w : std::initializer_list<QWidget*>{ui->BtnAbspielen, ui->BtnVor, ui->BtnZurueck, ui->BtnSchrittVor,
                                                      ui->BtnSchrittZurueck, ui->BtnAnfang, ui->BtnEnde,
                                                      ui->SldPosition, ui->BtnWettlauf})
        w->setEnabled(bereit && !gesperrt_);
    if (bereit) {
        // The playing keys work at once in a window that opens with its
        // record, and after the control that had the focus was disabled.
        // The worksheets and the editor need no record, so their buttons are
        // the controls a window without a field can focus; they give the
        // focus up too.
        QWidget* fokus = focusWidget();
        if (!fokus || fokus == this || !fokus->isEnabled() || !isActiveWindow() || fokus == ui->BtnArbeitsblaetter
            || fokus == ui->BtnBearbeiten)
            ui->ImgVorfuehrung->setFocus();
        return;
    }
    durchgang_ = {};
    frage_.reset();
    gezeigt_.reset();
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
    eigenschaften_.clear();
    ui->LblEigenschaften->clear();
    ui->LblEigenschaften->hide();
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
    // At the end of a run that stopped at a fault, the fault is the event.
    const auto& fehler = a->Fehler();
    const bool amFehler = fehler && stand_.Ereignisse == a->Anzahl();
    ui->LblEreignistext->setText(amFehler ? Fehlertext(*fehler) : QString::fromStdString(a->Text(stand_)));
    ui->LblZuweisungen->setText(Zaehlertext(u"Zuweisungen", z.Zuweisungen));
    ui->LblVertauschungen->setText(Zaehlertext(u"Vertauschungen", z.Vertauschungen));
    ui->LblVergleiche->setText(Zaehlertext(u"Vergleiche", z.Vergleiche));
    ui->LblStand->setText(Standtext(stand_.Ereignisse, a->Anzahl(), stand_.Schritt, a->Schritte()));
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
    // The question answered goes with its feedback at the next event.
    if (gezeigt_ && durchgang_.Alle()[*gezeigt_].Bei != stand_.Ereignisse) {
        gezeigt_.reset();
        geklickt_.clear();
        ui->LblRueckmeldung->clear();
    }
    // The text counts its lines from 1, the list its rows from 0.
    const int zeile = amFehler   ? fehler->Zeile() - 1
        : stand_.Ereignisse == 0 ? -1
                                 : a->Zeile(stand_.Ereignisse - 1) - 1;
    if (ui->LstPseudocode->currentRow() != zeile)
        ui->LstPseudocode->setCurrentRow(zeile);

    const bool jetzt = sofortAnsagen || Ereignisse_Je_Sekunde() <= 2 || letzteAnsage_.elapsed() >= Ansageabstand;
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
    // The event line as shown: the event, or the fault a run stopped at.
    // Before the first event there is none to tell, but where the run stands.
    QString text = ui->LblEreignistext->text();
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

// Does nothing unless a play is running, so any handler may call it first. It ends with a
// description, because a fast play may have held the last one back.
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
        std::min<std::int64_t>(a->Anzahl(), spielbeginn_ + spieluhr_.elapsed() * Ereignisse_Je_Sekunde() / 1000);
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

// Going back to the start also begins a new round of questions, unlike moving there with Zurueck
// or the slider.
void Vorfuehrung::Zum_Anfang()
{
    Anhalten();
    Gehe_Zu(0);
    Neuer_Durchgang();
}

// Goes through Vorwaerts, so with predictions switched on it stops at the next open question
// instead of passing it.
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
    // Questions hold up only the way forward, so going back uses Gehe_Zu directly.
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

int Vorfuehrung::Ereignisse_Je_Sekunde() const
{
    return Tempo_Bei(ui->SldTempo->value());
}

void Vorfuehrung::Tempo_Geaendert(int stufe)
{
    const int tempo = Tempo_Bei(stufe);
    const QString text = Tempotext(tempo, u"Ereignis/s"_s, u"Ereignisse/s"_s);
    ui->LblTempoWert->setText(text);
    // The slider's own value is the stop, which says nothing aloud.
    ui->SldTempo->setAccessibleDescription(text);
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
    // The tempo's keys work while the play is locked too: they show
    // nothing of the record.
    if (const int richtung = Tempotaste(*taste)) {
        Tempo_Stufen(*ui->SldTempo, richtung);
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
    // Stays false when the handler fails, so the key is then passed on as unused.
    bool genommen = false;
    Abgesichert([&] { genommen = Taste(event); });
    if (!genommen)
        QWidget::keyPressEvent(event);
}

bool Vorfuehrung::eventFilter(QObject* objekt, QEvent* event)
{
    // The lines show where the program runs; a click there moves nothing,
    // below the lines neither, and the wheel still scrolls.
    if (objekt == ui->LstPseudocode->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            return true;
        default:
            return QWidget::eventFilter(objekt, event);
        }
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(objekt, event);
    auto* taste = static_cast<QKeyEvent*>(event);
    bool genommen = false;
    if (objekt == ui->EdtAntwort) {
        // The edit keeps its keys, but for Escape, and J and N while it is
        // empty.
        if (taste->key() == Qt::Key_Escape && taste->modifiers() == Qt::NoModifier && Gestellte_Frage()) {
            Abgesichert([this] { Ueberspringen(); });
            genommen = true;
        } else if (ui->EdtAntwort->text().isEmpty() && (taste->key() == Qt::Key_J || taste->key() == Qt::Key_N)) {
            Abgesichert([&] { genommen = Taste(taste); });
        }
    } else if (objekt == ui->LstPseudocode) {
        Abgesichert([&] { genommen = Taste(taste) || Ablauftaste(*taste); });
    } else if (auto* w = qobject_cast<QWidget*>(objekt); w && !Behaelt_Taste(*w, *taste)) {
        // The chart, and of the buttons, sliders, check boxes and the closed
        // combo box every key they have no use for.
        Abgesichert([&] { genommen = Taste(taste); });
    }
    return genommen || QWidget::eventFilter(objekt, event);
}

bool Vorfuehrung::Ablauftaste(const QKeyEvent& taste)
{
    // The lines' own keys would move the current line away from the one
    // that runs; Up and Down, Page Up and Page Down scroll them instead.
    QScrollBar* leiste = ui->LstPseudocode->verticalScrollBar();
    switch (taste.key()) {
    case Qt::Key_Up:
        leiste->triggerAction(QAbstractSlider::SliderSingleStepSub);
        return true;
    case Qt::Key_Down:
        leiste->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        return true;
    case Qt::Key_PageUp:
        leiste->triggerAction(QAbstractSlider::SliderPageStepSub);
        return true;
    case Qt::Key_PageDown:
        leiste->triggerAction(QAbstractSlider::SliderPageStepAdd);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Space:
    case Qt::Key_Select:
        return true;
    default:
        // A letter would search the lines and go to the one it starts.
        return !taste.text().isEmpty() && taste.text().front().isPrint();
    }
}

void Vorfuehrung::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Schriften_Anpassen();
}

void Vorfuehrung::hideEvent(QHideEvent* event)
{
    // Otherwise the play timer would keep running in a window nobody sees.
    Anhalten();
    QWidget::hideEvent(event);
}

void Vorfuehrung::Schriften_Anpassen()
{
    // The texts grow with the window, up to three times their size on a
    // maximised window at a projector, and with the teacher's text step.
    const double stufe = Schriftstufe::Programmweit().Faktor();
    const double wachsen = Fensterfaktor(size());
    double faktor = wachsen * stufe;
    // Short windows give the chart the room of a second line.
    const bool hoch = height() >= 560 * std::max(1.0, stufe);
    ui->LblEreignistext->Zeilen_Setzen(hoch ? 2 : 1);
    // A wrong answer's feedback explains the rule as well, beside the
    // answer's controls.
    ui->LblRueckmeldung->Zeilen_Setzen(hoch ? 3 : 1);
    ui->LblIdee->Zeilen_Setzen(hoch ? 3 : 2);
    if (std::abs(faktor - schriftfaktor_) < 0.05)
        return;
    // The steps up end where the window would no longer fit its screen, or
    // the counts and the predict row no longer beside each other.
    const int frei = screen() ? screen()->availableGeometry().height() - 40 : height();
    const double untergrenze = std::min(wachsen, faktor);
    // Measured without the window taking each try as its minimum size.
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    for (;;) {
        Schriften_Setzen(faktor);
        // The nested rows measure their new texts only once laid out.
        layout()->activate();
        const int breite = layout()->contentsRect().width();
        // The question and the feedback keep at least a third of a row.
        const int frage = ui->ChkVorhersage->sizeHint().width() + ui->LblPunktestand->sizeHint().width();
        const bool passt = minimumSizeHint().height() <= std::max(frei, 300)
            && ui->LayZaehler->sizeHint().width() <= breite && frage <= breite * 2 / 3
            && ui->WgtAntwort->sizeHint().width() <= breite * 2 / 3;
        if (passt || faktor / 1.2 < untergrenze * 0.999)
            break;
        faktor /= 1.2;
    }
    layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
    schriftfaktor_ = faktor;
    Bildraum_Sichern();
}

void Vorfuehrung::Schriften_Setzen(double faktor)
{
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
    // The class answers from the back row: the question, the feedback and
    // the score a little larger than the counters, the question bold, and
    // all of them growing as the event line does.
    groesse(ui->LblFrage, 1.3, true);
    groesse(ui->LblRueckmeldung, 1.3, false);
    groesse(ui->LblPunktestand, 1.3, true);
    groesse(ui->LblTempoWert, 1.0, false);
    groesse(ui->LblHinweis, 1.2, false);
    QFont code(u"Liberation Mono"_s);
    code.setStyleHint(QFont::Monospace);
    code.setPointSizeF(std::max(1.0, grund.pointSizeF()) * 1.1 * faktor);
    ui->LstPseudocode->setFont(code);
    ui->ImgVorfuehrung->Schriftfaktor_Setzen(faktor / Fensterfaktor(size()));
    Bildraum_Sichern();
}

void Vorfuehrung::Bildraum_Sichern()
{
    // The scroll area would give the chart less than it needs for its value
    // row; the texts around it give way instead. Room for the scroll bar
    // only where the bars are more than the area is wide.
    const QSize bild = ui->ImgVorfuehrung->minimumSizeHint();
    const bool rollt = bild.width() > ui->ScrVorfuehrung->viewport()->width();
    const int leiste = rollt ? ui->ScrVorfuehrung->horizontalScrollBar()->sizeHint().height() : 0;
    ui->ScrVorfuehrung->setMinimumHeight(bild.height() + 2 * ui->ScrVorfuehrung->frameWidth() + leiste);
}

// frage_ is an index into the questions of durchgang_, and its question counts as asked only while
// the position is the one it belongs to. The result is a copy, so callers can go on using it after
// frage_ is reset.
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
                gezeigt_ = halt;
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
    gezeigt_.reset();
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
    ui->ImgVorfuehrung->Vorhersage_Zeigen(ui->ChkVorhersage->isChecked());
    Neuer_Durchgang();
}

void Vorfuehrung::Fragen_Zeigen()
{
    const bool an = ui->ChkVorhersage->isChecked() && Aufzeichnung();
    const auto frage = Gestellte_Frage();
    const ablauf::Aufzeichnung* a = Aufzeichnung();
    // The question answered at this event stays in view with its feedback.
    std::optional<sortierung::Frage> sichtbar = frage;
    if (!sichtbar && an && gezeigt_ && durchgang_.Alle()[*gezeigt_].Bei == stand_.Ereignisse)
        sichtbar = durchgang_.Alle()[*gezeigt_];
    const QString fragetext =
        sichtbar && a ? QString::fromStdString(sortierung::Fragetext(*a, *sichtbar, stand_)) : QString();
    std::vector<int> gefragt;
    if (sichtbar && sichtbar->Art == sortierung::Fragenart::Ja_Nein)
        gefragt = {sichtbar->A, sichtbar->B};
    ui->ImgVorfuehrung->Auswahl_Setzen(gefragt, sichtbar ? geklickt_ : std::vector<int>{});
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
    // The edit describes only the question it takes an answer to.
    const QString offen = frage ? fragetext : QString();
    if (ui->EdtAntwort->accessibleDescription() != offen)
        ui->EdtAntwort->setAccessibleDescription(offen);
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
        Fragen_Zeigen();
        return;
    }
    durchgang_.Beantwortet(*frage_, bewertung->Richtig);
    frage_.reset();
    // The positions answered stay marked beside the feedback.
    geklickt_.assign(antwort.Stellen.begin(), antwort.Stellen.end());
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
    gezeigt_.reset();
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
    Fragen_Zeigen();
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
    if (!a || a->Fehler())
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
