#include "lesson/wettlauffenster.h"

#include "ui_wettlauffenster.h"

#include "lesson/bahnzaehler.h"
#include "lesson/bedienung.h"
#include "lesson/schriftstufe.h"
#include "lesson/tempo.h"
#include "lesson/vorfuehrung.h"
#include "lesson/vorfuehrungsbild.h"
#include "lesson/wettlaufwahl.h"

#include "ablauf/texte.h"
#include "platform/ansage.h"
#include "platform/dialoge.h"
#include "platform/fehler.h"
#include "platform/nebenfenster.h"
#include "trial/versuch.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFontInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QShortcut>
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
    // A string_view need not end in a zero byte, so its length goes along.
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
// How long "kopiert" stands beside the button.
constexpr int Kopiertdauer = 2000;
// The lanes' names, counts and clock against the window's text, as the
// lesson window's counters stand.
constexpr double Zaehlergroesse = 1.2;

// A cell of the result that sorts by its number, not its text: "10." after
// "9.", and a lane that failed after every place.
class Zahlzelle final : public QTableWidgetItem {
public:
    Zahlzelle(const QString& text, double schluessel)
        : QTableWidgetItem(text)
    {
        setData(Qt::UserRole, schluessel);
        setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    bool operator<(const QTableWidgetItem& andere) const override
    {
        return data(Qt::UserRole).toDouble() < andere.data(Qt::UserRole).toDouble();
    }
};

} // namespace

// An error, which can only be memory for the lanes' records, ends the race
// and shows the program's error box; nothing crosses Qt's event dispatch.
template <typename Handler>
void Wettlauffenster::Abgesichert(Handler&& handler)
{
    const std::optional<QString> fehler = plattform::Fehler_Von(std::forward<Handler>(handler));
    if (!fehler)
        return;
    // The race ends before the box opens, so the timer has stopped and no tick works on the race
    // while the message stands.
    Ohne_Lauf({});
    plattform::Fehlerbox(*fehler);
}

// The lambda takes no arguments, so the bool that toggled and clicked send is dropped and a
// handler without parameters fits. With this as context, the connection ends with the window.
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
    wahl_ = std::make_unique<Wettlaufwahl>(*this, *ui->LayWeitere, [this](QCheckBox& box) {
        Verbinden(&box, &QCheckBox::toggled, &Wettlauffenster::Aufstellen);
        // A box that comes with an own algorithm follows the keys' rule of
        // the others: Tab only, and the play's keys reach the window.
        box.setFocusPolicy(Qt::TabFocus);
        box.installEventFilter(this);
    });
    // Without a trial, the six and the shipped examples.
    static const ablauf::Verfahrensliste grundliste;
    wahl_->Abgleichen(grundliste);
    raster_ = new QGridLayout(ui->WgtBahnen);
    raster_->setContentsMargins(0, 0, 0, 0);
    ui->LblHinweis->hide();
    ui->TblErgebnis->setColumnCount(static_cast<int>(Spalten.size()));
    ui->TblErgebnis->setHorizontalHeaderLabels(Spalten);
    ui->TblErgebnis->verticalHeader()->hide();
    ui->TblErgebnis->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ui->TblErgebnis->horizontalHeader()->setStretchLastSection(false);
    ui->TblErgebnis->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    ui->TblErgebnis->setSortingEnabled(true);
    ui->TblErgebnis->setAccessibleName(u"Ergebnis"_s);
    ui->SldTempo->setAccessibleName(u"Tempo"_s);
    // Named by its text, "Takt 43", and read by Tab.
    ui->LblUhr->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    ui->LblUhr->setFocusPolicy(Qt::TabFocus);
    // Clicked with the mouse, a playing button leaves the focus where it
    // was, so Space goes on playing; Tab still reaches every button.
    for (QPushButton* knopf : {ui->BtnAnfang, ui->BtnVor, ui->BtnAbspielen, ui->BtnEnde}) {
        knopf->setAccessibleName(knopf->text());
        knopf->setFocusPolicy(Qt::TabFocus);
    }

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
    kopiert_.setSingleShot(true);
    kopiert_.setInterval(Kopiertdauer);
    connect(&kopiert_, &QTimer::timeout, this, &Wettlauffenster::Kopiert_Loeschen);
    zieltakt_.setSingleShot(true);
    zieltakt_.setInterval(800);
    connect(&zieltakt_, &QTimer::timeout, this, &Wettlauffenster::Ziele_Ansagen);

    auto& stufe = Schriftstufe::Programmweit();
    Schrifttasten_Einrichten(*this);
    connect(&stufe, &Schriftstufe::Geaendert, this, [this] { Schriften_Anpassen(true); });
    Schriften_Anpassen(true);

    Bedienelemente_Einrichten(*this, *this);
    Rillenklick_Einrichten(*ui->SldTempo);
    Tempo_Geaendert(ui->SldTempo->value());
    Feld_Leeren();
}

// Defined here, where the generated Ui class is complete, as unique_ptr needs it to delete ui.
Wettlauffenster::~Wettlauffenster() = default;

void Wettlauffenster::Beobachten(versuch::Versuch& versuch)
{
    if (versuch_ == &versuch && anmeldung_)
        return;
    versuch_ = &versuch;
    anmeldung_ = versuch.Ansicht_Anmelden(*this);
    wahl_->Abgleichen(versuch.Verfahren());
    Abgesichert([this] { Abgleichen(); });
}

void Wettlauffenster::Zustand_Geaendert(versuch::Zustand, versuch::Zustand nach)
{
    if (versuch::Versuch::Original_Wechselt(nach))
        Abgesichert([this] { Abgleichen(); });
}

void Wettlauffenster::Verfahren_Geaendert()
{
    Abgesichert([this] {
        const bool anders = wahl_->Abgleichen(versuch_->Verfahren());
        wahl_->Freigeben(hatFeld_);
        // A ticked own algorithm that changed or closed races anew.
        if (anders)
            Aufstellen();
    });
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
        // hatFeld_ must be cleared before Ohne_Lauf, which enables the tick boxes by it.
        hatFeld_ = false;
        feld_.clear();
        Ohne_Lauf(u"Der Wettlauf zeigt höchstens 200 Elemente."_s);
        return;
    }
    // The same field again leaves a race as it stands, even while it plays. Without a race the
    // build is tried again. The four-iterator form of equal also compares the lengths, so a
    // shorter field is not taken for a match.
    if (hatFeld_ && lauf_ && std::equal(feld.begin(), feld.end(), feld_.begin(), feld_.end()))
        return;
    feld_.assign(feld.begin(), feld.end());
    hatFeld_ = true;
    // This call does not come through Verbinden, so it brings its own guard against errors.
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
    Fokus_Halten(
        *this,
        {ui->BtnAnfang, ui->BtnVor, ui->BtnAbspielen, ui->BtnEnde, ui->SldTempo, ui->TblErgebnis, ui->BtnKopieren});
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
    wahl_->Freigeben(hatFeld_);
    for (QWidget* w : std::initializer_list<QWidget*>{ui->BtnAnfang, ui->BtnVor, ui->BtnAbspielen, ui->BtnEnde,
                                                      ui->SldTempo, ui->TblErgebnis, ui->BtnKopieren})
        w->setEnabled(false);
    ui->LblUhr->clear();
    Kopiert_Loeschen();
    ui->TblErgebnis->setRowCount(0);
    ui->TblErgebnis->setAccessibleDescription({});
}

void Wettlauffenster::Aufstellen()
{
    if (!hatFeld_)
        return;
    std::vector<sortierung::Wettlauf::Teilnehmer> teilnehmer;
    std::vector<QString> kennungen;
    for (const Wettlaufwahl::Wahl* w : wahl_->Gewaehlt()) {
        try {
            teilnehmer.push_back({w->Name, ablauf::Uebersetzen(w->Text)});
        } catch (const ablauf::Textfehler& f) {
            // An own text with a fault races too, and stops at once.
            teilnehmer.push_back(
                {w->Name, ablauf::Uebersetzen({}),
                 "Zeile " + std::to_string(f.Zeile()) + ", Spalte " + std::to_string(f.Spalte()) + ": " + f.Meldung()});
        }
        kennungen.push_back(w->Kennung);
    }
    if (teilnehmer.size() < 2) {
        Ohne_Lauf(u"Wählen Sie mindestens zwei Verfahren für den Wettlauf."_s);
        return;
    }
    Ohne_Lauf({});
    lauf_ = std::make_unique<sortierung::Wettlauf>(std::move(teilnehmer), feld_);
    kennungen_ = std::move(kennungen);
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
    // All lanes arrange their counts alike, so lanes side by side keep one
    // height.
    Bahnzaehler::Werte hoechst;
    for (const auto& bahn : lauf_->Bahnen()) {
        const ablauf::Zaehlung& ende = bahn.Lauf->Gesamt();
        hoechst.Takte = std::max(hoechst.Takte, bahn.Gesamt);
        hoechst.Vergleiche = std::max(hoechst.Vergleiche, ende.Vergleiche);
        hoechst.Vertauschungen = std::max(hoechst.Vertauschungen, ende.Vertauschungen);
        hoechst.Zuweisungen = std::max(hoechst.Zuweisungen, ende.Zuweisungen);
    }
    for (std::size_t i = 0; i < lauf_->Bahnen().size(); ++i) {
        const auto& bahn = lauf_->Bahnen()[i];
        const QString name = QString::fromStdString(bahn.Name);
        const QString kennung = kennungen_[i];
        auto* rahmen = new QWidget(ui->WgtBahnen);
        rahmen->setObjectName(u"WgtBahn"_s + kennung);
        rahmen->setAccessibleName(u"Bahn "_s + name);
        auto* spalte = new QVBoxLayout(rahmen);
        spalte->setContentsMargins(0, 0, 0, 0);
        spalte->setSpacing(2);
        auto* titel = new QLabel(name, rahmen);
        titel->setObjectName(u"LblBahn"_s + kennung);
        titel->setTextFormat(Qt::PlainText);
        auto* bild = new Vorfuehrungsbild(rahmen);
        bild->setObjectName(u"ImgBahn"_s + kennung);
        bild->Ohne_Legende();
        bild->Werte_Stapeln();
        bild->setMinimumSize(120, 56);
        bild->setAccessibleName(name);
        auto* zaehler = new Bahnzaehler(rahmen);
        zaehler->setObjectName(u"LblZaehler"_s + kennung);
        zaehler->Hoechstwerte_Setzen(hoechst);
        spalte->addWidget(titel);
        spalte->addWidget(bild, 1);
        spalte->addWidget(zaehler);
        bahnen_.push_back({rahmen, titel, bild, zaehler});
    }
    Bahnen_Anordnen(true);
    Schriften_Anpassen(true);
    for (QWidget* w : std::initializer_list<QWidget*>{ui->SldTempo, ui->TblErgebnis})
        w->setEnabled(true);
    Spielknoepfe_Freigeben();
    // Space starts the race in a window that opens with it, and after the
    // control that had the focus went with its lane.
    QWidget* fokus = focusWidget();
    if (!fokus || fokus == this || !fokus->isEnabled())
        ui->BtnAbspielen->setFocus();
    Anzeigen(true);
}

void Wettlauffenster::Spielknoepfe_Freigeben()
{
    const bool frei = Lauf() && !gesperrt_;
    if (!frei)
        Fokus_Halten(*this, {ui->BtnAnfang, ui->BtnVor, ui->BtnAbspielen, ui->BtnEnde});
    for (QWidget* w : std::initializer_list<QWidget*>{ui->BtnAnfang, ui->BtnVor, ui->BtnAbspielen, ui->BtnEnde})
        w->setEnabled(frei);
    if (frei && focusWidget() == this)
        ui->BtnAbspielen->setFocus();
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

// Places the lanes in the grid. Unless immer is set, nothing moves while the best number of
// columns stays the same, which keeps resizing cheap.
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
    // flaeche is the height a lane of the wanted shape can reach. With 3 lanes in 800 by 400, one
    // column gives min(500, 133) = 133, two give min(250, 200) = 200 and three give min(167, 400)
    // = 167, so two columns win.
    for (int c = 1; c <= anzahl; ++c) {
        // Rounded up: 3 lanes in 2 columns need (3 + 1) / 2 = 2 rows.
        const int zeilen = (anzahl + c - 1) / c;
        const double flaeche = std::min(breite / c / Bahnform, hoehe / zeilen);
        // A gain of half a pixel or less does not count, so near ties keep the fewer columns.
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
    // The grid keeps its former rows and columns even when they are empty. Their old stretch would
    // still claim space, so it is set back to 0 before the new cells get theirs.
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
        // Only a lane that reaches its place lays its title out again.
        const QString titel = bahn.Platz ? Text(sortierung::Platztext(*bahn.Platz)) + u' ' + name
            : bahn.Ausgeschieden         ? u"Fehler: "_s + name
                                         : name;
        if (b.name->text() != titel) {
            b.name->setText(titel);
            b.name->setToolTip(bahn.Ausgeschieden ? Text(*bahn.Fehler) : QString());
        }
        if (b.platz != bahn.Platz) {
            b.platz = bahn.Platz;
            b.bild->setAccessibleName(QString::fromStdString(sortierung::Bahnname(bahn)));
            b.rahmen->setAccessibleName(u"Bahn "_s + b.bild->accessibleName());
            if (bahn.Platz)
                angekommen.push_back(i);
        }
        b.zaehler->Setzen({bahn.Takte, z.Vergleiche, z.Vertauschungen, z.Zuweisungen});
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
        QString text = bahn.Ausgeschieden ? u"Fehler: "_s + Text(*bahn.Fehler)
                                          : QString::fromStdString(bahn.Lauf->Text(bahn.Jetzt));
        // Before its first event a lane tells its counts, as the lesson's
        // chart tells where its run stands.
        if (text.isEmpty())
            text = bahnen_[i].zaehler->Text();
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
    // Rows go in unsorted; the table then sorts them by the column last
    // chosen, by place at first.
    QTableWidget& tabelle = *ui->TblErgebnis;
    tabelle.setSortingEnabled(false);
    tabelle.setRowCount(static_cast<int>(reihe.size()));
    for (int zeile = 0; zeile < static_cast<int>(reihe.size()); ++zeile) {
        const auto& bahn = lauf_->Bahnen()[reihe[static_cast<std::size_t>(zeile)]];
        const ablauf::Zaehlung& z = bahn.Jetzt.Zaehlerstand;
        const auto zahl = [](std::int64_t n) { return new Zahlzelle(QString::number(n), static_cast<double>(n)); };
        const double platz = bahn.Platz ? *bahn.Platz : static_cast<double>(reihe.size()) + 1;
        auto* platzzelle = new Zahlzelle(Text(sortierung::Platzspalte(bahn)), platz);
        if (bahn.Fehler)
            platzzelle->setToolTip(Text(*bahn.Fehler));
        QTableWidgetItem* zellen[] = {platzzelle,
                                      new QTableWidgetItem(QString::fromStdString(bahn.Name)),
                                      zahl(bahn.Takte),
                                      zahl(z.Vergleiche),
                                      zahl(z.Vertauschungen),
                                      zahl(z.Zuweisungen)};
        for (int spalte = 0; spalte < static_cast<int>(std::size(zellen)); ++spalte)
            tabelle.setItem(zeile, spalte, zellen[spalte]);
    }
    tabelle.setSortingEnabled(true);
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

// Does nothing while the timer is idle, so callers need not ask first.
void Wettlauffenster::Anhalten()
{
    if (!takt_.isActive())
        return;
    takt_.stop();
    Abspielknopf_Setzen(*ui->BtnAbspielen, false);
    // The throttle may have held back the latest events, so the state at which play stops is
    // always announced.
    Bahnen_Ansagen();
}

void Wettlauffenster::Spieltakt()
{
    if (!Lauf()) {
        Anhalten();
        return;
    }
    const std::int64_t soll = beginn_ + uhr_.elapsed() * Tempo_Bei(ui->SldTempo->value()) / 1000;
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
    if (!Lauf() || !lauf_->Fertig())
        return;
    QApplication::clipboard()->setText(QString::fromStdString(lauf_->Ergebnis()));
    ui->LblKopiert->setText(u"kopiert"_s);
    kopiert_.start();
}

void Wettlauffenster::Kopiert_Loeschen()
{
    kopiert_.stop();
    ui->LblKopiert->clear();
}

void Wettlauffenster::Tabelle_Bemessen()
{
    QTableWidget& tabelle = *ui->TblErgebnis;
    // Rows as high as their text, so the result takes little room.
    const int zeile = tabelle.fontMetrics().height() + 6;
    tabelle.verticalHeader()->setDefaultSectionSize(zeile);
    const int zeilen = std::max<int>(2, static_cast<int>(bahnen_.size()));
    const int hoehe = tabelle.horizontalHeader()->sizeHint().height() + zeilen * zeile + 2 * tabelle.frameWidth();
    // Many own algorithms would leave the lanes no room: beyond a third of
    // the window the table scrolls.
    tabelle.setFixedHeight(std::max(80, std::min(hoehe, height() / 3)));
}

void Wettlauffenster::Schriften_Anpassen(bool immer)
{
    const double stufe = Schriftstufe::Programmweit().Faktor();
    const double faktor = Fensterfaktor(size()) * stufe;
    if (!immer && std::abs(faktor - schriftfaktor_) < 0.05)
        return;
    schriftfaktor_ = faktor;
    // The size as shown, also where the program's font is given in pixels.
    const double grund = std::max(1.0, QFontInfo(QApplication::font()).pointSizeF());
    QFont ganz = QApplication::font();
    ganz.setPointSizeF(grund * stufe);
    setFont(ganz);
    QFont gross = ganz;
    gross.setPointSizeF(grund * Zaehlergroesse * faktor);
    ui->LblUhr->setFont(gross);
    // The clock's width stays the same up to its last tick.
    std::int64_t letzter = 0;
    if (Lauf())
        for (const auto& bahn : lauf_->Bahnen())
            letzter = std::max(letzter, bahn.Gesamt);
    ui->LblUhr->setMinimumWidth(QFontMetrics(gross).horizontalAdvance(u"Takt "_s + QString::number(letzter)) + 4);
    for (const Bahnbild& b : bahnen_) {
        b.zaehler->setFont(gross);
        QFont fett = gross;
        fett.setBold(true);
        b.name->setFont(fett);
    }
    Tabelle_Bemessen();
}

void Wettlauffenster::Tempo_Geaendert(int stufe)
{
    const int tempo = Tempo_Bei(stufe);
    const QString text = Tempotext(tempo, u"Takt/s"_s, u"Takte/s"_s);
    ui->LblTempoWert->setText(text);
    // The slider's own value is the stop, which says nothing aloud.
    ui->SldTempo->setAccessibleDescription(text);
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
    if (const int richtung = Tempotaste(*taste); richtung && Lauf()) {
        Tempo_Stufen(*ui->SldTempo, richtung);
        return true;
    }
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
    // A used key stays accepted and goes no further; the base class ignores the others, so they
    // pass on to a parent.
    if (!genommen)
        QWidget::keyPressEvent(event);
}

bool Wettlauffenster::eventFilter(QObject* objekt, QEvent* event)
{
    // The buttons, the slider and the lanes' check boxes pass on the keys
    // they have no use for before they see them: a check box's arrows only
    // move the focus.
    if (event->type() == QEvent::KeyPress) {
        auto* taste = static_cast<QKeyEvent*>(event);
        bool genommen = false;
        if (auto* w = qobject_cast<QWidget*>(objekt); w && !Behaelt_Taste(*w, *taste))
            Abgesichert([&] { genommen = Taste(taste); });
        if (genommen)
            return true;
    }
    return QWidget::eventFilter(objekt, event);
}

void Wettlauffenster::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Schriften_Anpassen(false);
    Tabelle_Bemessen();
    Bahnen_Anordnen(false);
}

void Wettlauffenster::hideEvent(QHideEvent* event)
{
    // A hidden window does not play on; the race stays where it stopped and can be resumed.
    Anhalten();
    QWidget::hideEvent(event);
}

} // namespace vorfuehrung
