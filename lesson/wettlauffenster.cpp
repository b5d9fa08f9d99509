#include "lesson/wettlauffenster.h"

#include "ui_wettlauffenster.h"

#include "lesson/vorfuehrung.h"
#include "lesson/vorfuehrungsbild.h"

#include "ablauf/texte.h"
#include "platform/ansage.h"
#include "platform/dialoge.h"
#include "platform/fehler.h"
#include "platform/nebenfenster.h"
#include "trial/versuch.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace vorfuehrung {

namespace {

QString Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Statements recorded between two turns of the event loop.
constexpr std::int64_t Aufnahmescheibe = 200'000;
// A race tells its lanes' events at most this often while it plays fast.
constexpr int Ansageabstand = 500;
// The shape a lane reads best in: wider than high, as the bars stand.
constexpr double Bahnform = 1.6;

const QStringList Spalten = {u"Platz"_s,      u"Verfahren"_s,      u"Takte"_s,
                             u"Vergleiche"_s, u"Vertauschungen"_s, u"Zuweisungen"_s};

} // namespace

// An error, which can only be memory for the lanes' records, ends the race
// and shows the program's error box; nothing crosses Qt's event dispatch.
template <typename Handler>
void Wettlauffenster::Abgesichert(Handler&& handler)
{
    const std::optional<QString> fehler = plattform::Fehler_Von(std::forward<Handler>(handler));
    if (!fehler)
        return;
    Ohne_Lauf({});
    plattform::Fehlerbox(*fehler);
}

template <typename Sender, typename Signal>
void Wettlauffenster::Verbinden(const Sender* sender, Signal signal, void (Wettlauffenster::*handler)())
{
    connect(sender, signal, this, [this, handler] { Abgesichert([this, handler] { (this->*handler)(); }); });
}

Wettlauffenster::Wettlauffenster(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , ui(std::make_unique<Ui::Wettlauffenster>())
{
    ui->setupUi(this);
    plattform::Programmfenster_Einrichten(*this);
    for (const auto& verfahren : sortierung::Algorithmen) {
        const QString name = Text(verfahren.Name);
        auto* wahl = findChild<QCheckBox*>(u"Chk"_s + name);
        // An algorithm the layout does not list yet takes part unticked.
        if (!wahl) {
            wahl = new QCheckBox(name, this);
            wahl->setObjectName(u"Chk"_s + name);
            ui->LayVerfahren->insertWidget(static_cast<int>(wahl_.size()), wahl);
        }
        wahl_.push_back(wahl);
        Verbinden(wahl, &QCheckBox::toggled, &Wettlauffenster::Aufstellen);
    }
    raster_ = new QGridLayout(ui->WgtBahnen);
    raster_->setContentsMargins(0, 0, 0, 0);
    ui->LblHinweis->hide();
    ui->TblErgebnis->setColumnCount(static_cast<int>(Spalten.size()));
    ui->TblErgebnis->setHorizontalHeaderLabels(Spalten);
    ui->TblErgebnis->verticalHeader()->hide();
    // Rows as high as their text, so more of the result shows below the lanes.
    ui->TblErgebnis->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    ui->TblErgebnis->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ui->TblErgebnis->horizontalHeader()->setStretchLastSection(true);
    ui->TblErgebnis->setAccessibleName(u"Ergebnis"_s);
    ui->SldTempo->setAccessibleName(u"Tempo"_s);
    // Named by its text, "Takt 43", and read by Tab.
    ui->LblUhr->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    ui->LblUhr->setFocusPolicy(Qt::TabFocus);
    for (QPushButton* knopf : {ui->BtnAnfang, ui->BtnVor, ui->BtnAbspielen, ui->BtnEnde})
        knopf->setAccessibleName(knopf->text());

    Verbinden(ui->BtnAnfang, &QPushButton::clicked, &Wettlauffenster::Anfang);
    Verbinden(ui->BtnVor, &QPushButton::clicked, &Wettlauffenster::Vor);
    Verbinden(ui->BtnAbspielen, &QPushButton::clicked, &Wettlauffenster::Abspielen_Anhalten);
    Verbinden(ui->BtnEnde, &QPushButton::clicked, &Wettlauffenster::Ende);
    Verbinden(ui->BtnKopieren, &QPushButton::clicked, &Wettlauffenster::Kopieren);
    connect(ui->SldTempo, &QSlider::valueChanged, this, &Wettlauffenster::Tempo_Geaendert);
    takt_.setTimerType(Qt::PreciseTimer);
    Verbinden(&takt_, &QTimer::timeout, &Wettlauffenster::Spieltakt);
    aufnahmetakt_.setInterval(0);
    Verbinden(&aufnahmetakt_, &QTimer::timeout, &Wettlauffenster::Aufnahme_Fortsetzen);
    letzteAnsage_.start();
    zieltakt_.setSingleShot(true);
    zieltakt_.setInterval(800);
    connect(&zieltakt_, &QTimer::timeout, this, &Wettlauffenster::Ziele_Ansagen);

    Tempo_Geaendert(ui->SldTempo->value());
    Feld_Leeren();
}

Wettlauffenster::~Wettlauffenster() = default;

void Wettlauffenster::Beobachten(versuch::Versuch& versuch)
{
    if (versuch_ == &versuch && anmeldung_)
        return;
    versuch_ = &versuch;
    anmeldung_ = versuch.Ansicht_Anmelden(*this);
    Abgesichert([this] { Abgleichen(); });
}

void Wettlauffenster::Zustand_Geaendert(versuch::Zustand, versuch::Zustand nach)
{
    if (versuch::Versuch::Original_Wechselt(nach))
        Abgesichert([this] { Abgleichen(); });
}

void Wettlauffenster::Abgleichen()
{
    if (const auto original = versuch_->Gezeigtes_Original())
        Feld_Setzen(*original);
    else
        Feld_Leeren();
}

void Wettlauffenster::Feld_Setzen(std::span<const std::int32_t> feld)
{
    if (feld.empty()) {
        Feld_Leeren();
        return;
    }
    if (feld.size() > sortierung::Wettlauf::Hoechstens) {
        hatFeld_ = false;
        feld_.clear();
        Ohne_Lauf(u"Der Wettlauf zeigt höchstens 200 Elemente."_s);
        return;
    }
    if (hatFeld_ && lauf_ && std::equal(feld.begin(), feld.end(), feld_.begin(), feld_.end()))
        return;
    feld_.assign(feld.begin(), feld.end());
    hatFeld_ = true;
    Abgesichert([this] { Aufstellen(); });
}

void Wettlauffenster::Feld_Leeren()
{
    hatFeld_ = false;
    feld_.clear();
    Ohne_Lauf(u"Kein Feld: erzeugen Sie im Hauptfenster ein Feld."_s);
}

void Wettlauffenster::Ohne_Lauf(const QString& hinweis)
{
    Anhalten();
    aufnahmetakt_.stop();
    zieltakt_.stop();
    ziele_.clear();
    lauf_.reset();
    for (const Bahnbild& b : bahnen_)
        delete b.rahmen;
    bahnen_.clear();
    spalten_ = 0;
    ui->LblHinweis->setText(hinweis);
    ui->LblHinweis->setVisible(!hinweis.isEmpty());
    for (QCheckBox* wahl : wahl_)
        wahl->setEnabled(hatFeld_);
    for (QWidget* w : std::initializer_list<QWidget*>{ui->BtnAnfang, ui->BtnVor, ui->BtnAbspielen, ui->BtnEnde,
                                                      ui->SldTempo, ui->TblErgebnis, ui->BtnKopieren})
        w->setEnabled(false);
    ui->LblUhr->clear();
    ui->TblErgebnis->setRowCount(0);
    ui->TblErgebnis->setAccessibleDescription({});
}

void Wettlauffenster::Aufstellen()
{
    if (!hatFeld_)
        return;
    std::vector<sortierung::Wettlauf::Teilnehmer> teilnehmer;
    for (std::size_t i = 0; i < wahl_.size(); ++i)
        if (wahl_[i]->isChecked())
            teilnehmer.push_back({std::string(sortierung::Algorithmen[i].Name),
                                  ablauf::Uebersetzen(ablauf::Text_Zu(sortierung::Algorithmen[i].Kennung))});
    if (teilnehmer.size() < 2) {
        Ohne_Lauf(u"Wählen Sie mindestens zwei Verfahren für den Wettlauf."_s);
        return;
    }
    Ohne_Lauf({});
    lauf_ = std::make_unique<sortierung::Wettlauf>(std::move(teilnehmer), feld_);
    // A small field is done at once; a large one goes on between events.
    aufnahmetakt_.start();
    Aufnahme_Fortsetzen();
}

void Wettlauffenster::Aufnahme_Fortsetzen()
{
    if (!lauf_) {
        aufnahmetakt_.stop();
        return;
    }
    if (!lauf_->Aufnehmen(Aufnahmescheibe))
        return;
    aufnahmetakt_.stop();
    Bahnen_Bilden();
}

void Wettlauffenster::Bahnen_Bilden()
{
    for (const auto& bahn : lauf_->Bahnen()) {
        const QString name = QString::fromStdString(bahn.Name);
        auto* rahmen = new QWidget(ui->WgtBahnen);
        rahmen->setObjectName(u"WgtBahn"_s + name);
        rahmen->setAccessibleName(u"Bahn "_s + name);
        auto* spalte = new QVBoxLayout(rahmen);
        spalte->setContentsMargins(0, 0, 0, 0);
        spalte->setSpacing(2);
        auto* titel = new QLabel(name, rahmen);
        titel->setObjectName(u"LblBahn"_s + name);
        QFont fett = titel->font();
        fett.setBold(true);
        titel->setFont(fett);
        auto* bild = new Vorfuehrungsbild(rahmen);
        bild->setObjectName(u"ImgBahn"_s + name);
        bild->Ohne_Legende();
        bild->setMinimumSize(120, 80);
        bild->setAccessibleName(name);
        auto* zaehler = new QLabel(rahmen);
        zaehler->setObjectName(u"LblZaehler"_s + name);
        zaehler->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
        zaehler->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        zaehler->setWordWrap(true);
        spalte->addWidget(titel);
        spalte->addWidget(bild, 1);
        spalte->addWidget(zaehler);
        bahnen_.push_back({rahmen, titel, bild, zaehler});
    }
    Bahnen_Anordnen(true);
    for (QWidget* w : std::initializer_list<QWidget*>{ui->SldTempo, ui->TblErgebnis})
        w->setEnabled(true);
    Spielknoepfe_Freigeben();
    // Space starts the race in a window that opens with it, and after the
    // control that had the focus went with its lane.
    QWidget* fokus = focusWidget();
    if (!fokus || !fokus->isEnabled())
        ui->BtnAbspielen->setFocus();
    Anzeigen(true);
}

void Wettlauffenster::Spielknoepfe_Freigeben()
{
    for (QWidget* w : std::initializer_list<QWidget*>{ui->BtnAnfang, ui->BtnVor, ui->BtnAbspielen, ui->BtnEnde})
        w->setEnabled(Lauf() && !gesperrt_);
}

void Wettlauffenster::Sperren(bool gesperrt)
{
    if (gesperrt_ == gesperrt)
        return;
    gesperrt_ = gesperrt;
    if (!Lauf())
        return;
    if (gesperrt) {
        Anhalten();
        lauf_->Anfang();
        Anzeigen(true);
    }
    Spielknoepfe_Freigeben();
}

void Wettlauffenster::Bahnen_Anordnen(bool immer)
{
    const int anzahl = static_cast<int>(bahnen_.size());
    if (anzahl == 0)
        return;
    // As many columns as give each lane the largest area of its shape.
    const double breite = std::max(1, ui->WgtBahnen->width());
    const double hoehe = std::max(1, ui->WgtBahnen->height());
    int spalten = 1;
    double bestes = 0;
    for (int c = 1; c <= anzahl; ++c) {
        const int zeilen = (anzahl + c - 1) / c;
        const double flaeche = std::min(breite / c / Bahnform, hoehe / zeilen);
        if (flaeche > bestes + 0.5) {
            bestes = flaeche;
            spalten = c;
        }
    }
    if (spalten == spalten_ && !immer)
        return;
    spalten_ = spalten;
    for (const Bahnbild& b : bahnen_)
        raster_->removeWidget(b.rahmen);
    for (int i = 0; i < raster_->columnCount(); ++i)
        raster_->setColumnStretch(i, 0);
    for (int i = 0; i < raster_->rowCount(); ++i)
        raster_->setRowStretch(i, 0);
    for (int i = 0; i < anzahl; ++i) {
        raster_->addWidget(bahnen_[static_cast<std::size_t>(i)].rahmen, i / spalten, i % spalten);
        raster_->setColumnStretch(i % spalten, 1);
        raster_->setRowStretch(i / spalten, 1);
    }
}

void Wettlauffenster::Anzeigen(bool ansagen)
{
    if (!Lauf())
        return;
    const auto& lanes = lauf_->Bahnen();
    std::vector<std::size_t> angekommen;
    for (std::size_t i = 0; i < bahnen_.size(); ++i) {
        const auto& bahn = lanes[i];
        Bahnbild& b = bahnen_[i];
        b.bild->Zeigen(bahn.Lauf.get(), &bahn.Jetzt);
        const QString name = QString::fromStdString(bahn.Name);
        const ablauf::Zaehlung& z = bahn.Jetzt.Zaehlerstand;
        b.name->setText(bahn.Platz ? Text(sortierung::Platztext(*bahn.Platz)) + u' ' + name : name);
        if (b.platz != bahn.Platz) {
            b.platz = bahn.Platz;
            b.bild->setAccessibleName(QString::fromStdString(sortierung::Bahnname(bahn)));
            b.rahmen->setAccessibleName(u"Bahn "_s + b.bild->accessibleName());
            if (bahn.Platz)
                angekommen.push_back(i);
        }
        b.zaehler->setText(u"Takte: "_s + QString::number(bahn.Takte) + u" · Vergleiche: "_s
                           + QString::number(z.Vergleiche) + u" · Vertauschungen: "_s
                           + QString::number(z.Vertauschungen) + u" · Zuweisungen: "_s
                           + QString::number(z.Zuweisungen));
    }
    // Several lanes can finish between two pictures of a fast race; they are
    // told by their places.
    std::stable_sort(angekommen.begin(), angekommen.end(),
                     [&](std::size_t x, std::size_t y) { return *lanes[x].Platz < *lanes[y].Platz; });
    for (const std::size_t i : angekommen)
        ziele_ << QString::fromStdString(sortierung::Zieltext(lanes[i]));
    if (lauf_->Fertig() || !Spielt())
        Ziele_Ansagen();
    else if (!ziele_.isEmpty() && !zieltakt_.isActive())
        zieltakt_.start();
    ui->LblUhr->setText(u"Takt "_s + QString::number(lauf_->Uhr()));
    if (ansagen || !Spielt() || letzteAnsage_.elapsed() >= Ansageabstand)
        Bahnen_Ansagen();
    if (lauf_->Fertig())
        Ergebnis_Zeigen();
    else if (ui->TblErgebnis->rowCount() > 0) {
        ui->TblErgebnis->setRowCount(0);
        ui->TblErgebnis->setAccessibleDescription({});
        ui->BtnKopieren->setEnabled(false);
    }
}

void Wettlauffenster::Bahnen_Ansagen()
{
    letzteAnsage_.restart();
    if (!Lauf())
        return;
    for (std::size_t i = 0; i < bahnen_.size(); ++i) {
        const auto& bahn = lauf_->Bahnen()[i];
        QString text = QString::fromStdString(bahn.Lauf->Text(bahn.Jetzt));
        // Before its first event a lane tells its counts, as the lesson's
        // chart tells where its run stands.
        if (text.isEmpty())
            text = bahnen_[i].zaehler->text();
        if (bahnen_[i].bild->accessibleDescription() != text)
            bahnen_[i].bild->setAccessibleDescription(text);
    }
}

void Wettlauffenster::Ziele_Ansagen()
{
    zieltakt_.stop();
    for (const QString& ziel : std::as_const(ziele_))
        plattform::Ansagen(ui->WgtBahnen, ziel);
    ziele_.clear();
}

void Wettlauffenster::Ergebnis_Zeigen()
{
    if (ui->TblErgebnis->rowCount() > 0)
        return;
    const auto reihe = lauf_->Nach_Platz();
    ui->TblErgebnis->setRowCount(static_cast<int>(reihe.size()));
    for (int zeile = 0; zeile < static_cast<int>(reihe.size()); ++zeile) {
        const auto& bahn = lauf_->Bahnen()[reihe[static_cast<std::size_t>(zeile)]];
        const QString werte[] = {bahn.Platz ? Text(sortierung::Platztext(*bahn.Platz)) : QString(),
                                 QString::fromStdString(bahn.Name),
                                 QString::number(bahn.Takte),
                                 QString::number(bahn.Jetzt.Zaehlerstand.Vergleiche),
                                 QString::number(bahn.Jetzt.Zaehlerstand.Vertauschungen),
                                 QString::number(bahn.Jetzt.Zaehlerstand.Zuweisungen)};
        for (int spalte = 0; spalte < static_cast<int>(std::size(werte)); ++spalte) {
            auto* zelle = new QTableWidgetItem(werte[spalte]);
            if (spalte != 1)
                zelle->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            ui->TblErgebnis->setItem(zeile, spalte, zelle);
        }
    }
    ui->TblErgebnis->setAccessibleDescription(u"Wettlauf beendet: "_s + QString::fromStdString(lauf_->Platzierung()));
    // Entered by Tab, the table starts at its first row, not after it. Set
    // past the view, which would tell a screen reader the cell as if it had
    // the focus.
    if (QItemSelectionModel* auswahl = ui->TblErgebnis->selectionModel()) {
        const QSignalBlocker sperre(auswahl);
        auswahl->setCurrentIndex(ui->TblErgebnis->model()->index(0, 0), QItemSelectionModel::NoUpdate);
    }
    plattform::Ansagen(ui->TblErgebnis, ui->TblErgebnis->accessibleDescription());
    ui->BtnKopieren->setEnabled(true);
}

void Wettlauffenster::Abspielen_Anhalten()
{
    if (!Lauf())
        return;
    if (Spielt()) {
        Anhalten();
        return;
    }
    if (lauf_->Fertig()) {
        lauf_->Anfang();
        Anzeigen(true);
    }
    beginn_ = lauf_->Uhr();
    uhr_.start();
    takt_.start();
    Abspielknopf_Setzen(*ui->BtnAbspielen, true);
    QStringList namen;
    for (const auto& bahn : lauf_->Bahnen())
        namen << QString::fromStdString(bahn.Name);
    plattform::Ansagen(ui->BtnAbspielen, u"Wettlauf läuft: "_s + namen.join(u", "_s));
}

void Wettlauffenster::Anhalten()
{
    if (!takt_.isActive())
        return;
    takt_.stop();
    Abspielknopf_Setzen(*ui->BtnAbspielen, false);
    Bahnen_Ansagen();
}

void Wettlauffenster::Spieltakt()
{
    if (!Lauf()) {
        Anhalten();
        return;
    }
    const std::int64_t soll = beginn_ + uhr_.elapsed() * ui->SldTempo->value() / 1000;
    const std::int64_t vorher = lauf_->Uhr();
    while (lauf_->Uhr() < soll && !lauf_->Fertig())
        lauf_->Takt();
    if (lauf_->Uhr() != vorher)
        Anzeigen(false);
    if (lauf_->Fertig())
        Anhalten();
}

void Wettlauffenster::Stellen(void (sortierung::Wettlauf::*schritt)())
{
    Anhalten();
    if (!Lauf())
        return;
    (lauf_.get()->*schritt)();
    Anzeigen(true);
}

void Wettlauffenster::Vor()
{
    Stellen(&sortierung::Wettlauf::Takt);
}

void Wettlauffenster::Anfang()
{
    Stellen(&sortierung::Wettlauf::Anfang);
}

void Wettlauffenster::Ende()
{
    Stellen(&sortierung::Wettlauf::Ende);
}

void Wettlauffenster::Kopieren()
{
    if (Lauf() && lauf_->Fertig())
        QApplication::clipboard()->setText(QString::fromStdString(lauf_->Ergebnis()));
}

void Wettlauffenster::Tempo_Geaendert(int tempo)
{
    ui->LblTempoWert->setText(QString::number(tempo) + u" Takte/s"_s);
    // One timer tick per clock tick while slow; at most about 60 a second
    // when fast, each taking the ticks that are due.
    takt_.setInterval(std::clamp(1000 / std::max(1, tempo), 16, 1000));
    if (Spielt() && Lauf()) {
        beginn_ = lauf_->Uhr();
        uhr_.restart();
    }
}

bool Wettlauffenster::Taste(QKeyEvent* taste)
{
    if (!Lauf() || gesperrt_
        || (taste->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    switch (taste->key()) {
    case Qt::Key_Space:
        Abspielen_Anhalten();
        return true;
    case Qt::Key_Right:
        Vor();
        return true;
    case Qt::Key_Home:
        Anfang();
        return true;
    case Qt::Key_End:
        Ende();
        return true;
    default:
        return false;
    }
}

void Wettlauffenster::keyPressEvent(QKeyEvent* event)
{
    // Only keys the focused control had no use for arrive here.
    bool genommen = false;
    Abgesichert([&] { genommen = Taste(event); });
    if (!genommen)
        QWidget::keyPressEvent(event);
}

void Wettlauffenster::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Bahnen_Anordnen(false);
}

void Wettlauffenster::hideEvent(QHideEvent* event)
{
    Anhalten();
    QWidget::hideEvent(event);
}

} // namespace vorfuehrung
