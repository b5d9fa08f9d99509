#include "window/feldaktionen.h"

#include "ui_tform1.h"

#include "platform/ausgabedatei.h"
#include "platform/dialoge.h"
#include "platform/fehler.h"
#include "platform/speicher.h"
#include "platform/text.h"
#include "platform/zahlen.h"
#include "platform/zwischenablage.h"
#include "presentation/zahlenliste.h"
#include "presentation/zwischenschritte.h"
#include "testfield/felddatei.h"
#include "testfield/testfeld.h"
#include "trial/versuch.h"
#include "window/kontextmenue.h"
#include "window/tform1.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

#include <algorithm>

using namespace Qt::StringLiterals;
using plattform::Text;

namespace {

const QString Dateifilter = u"Textdateien (*.txt);;Alle Dateien (*)"_s;

// The one local file a drag carries, or an empty text. Another program's
// drag may carry far more than names; what memory cannot hold is no file.
QString Gezogene_Datei(const QMimeData* daten)
{
    QString pfad;
    plattform::Fehler_Von([&] {
        if (!daten || !daten->hasUrls())
            return;
        const QList<QUrl> adressen = daten->urls();
        if (adressen.size() == 1 && adressen.constFirst().isLocalFile())
            pfad = adressen.constFirst().toLocalFile();
    });
    return pfad;
}

bool Einfuegetaste(const QKeyEvent& taste)
{
    return taste.keyCombination() == QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_V);
}

} // namespace

namespace fenster {

Feldaktionen::Feldaktionen(TForm1& fenster)
    : QObject(&fenster)
    , fenster_(fenster)
{
    const auto neu = [this](const QString& text, const QString& name, QKeySequence taste) {
        auto* aktion = new QAction(text, &fenster_);
        aktion->setObjectName(name);
        aktion->setShortcut(taste);
        fenster_.addAction(aktion);
        return aktion;
    };
    laden_ = neu(u"Feld &laden…"_s, u"ActFeldLaden"_s, QKeySequence(Qt::CTRL | Qt::Key_O));
    speichern_ = neu(u"Feld &speichern…"_s, u"ActFeldSpeichern"_s, QKeySequence(Qt::CTRL | Qt::Key_S));
    einfuegen_ = neu(u"Feld &einfügen"_s, u"ActFeldEinfuegen"_s, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    connect(laden_, &QAction::triggered, &fenster_, &TForm1::Feld_Laden_Waehlen);
    connect(speichern_, &QAction::triggered, &fenster_, &TForm1::Feld_Speichern);
    connect(einfuegen_, &QAction::triggered, &fenster_, &TForm1::Feld_Einfuegen);

    vorlagen_ = new QMenu(u"&Vorlage"_s, &fenster_);
    vorlagen_->setObjectName(u"MnuVorlage"_s);
    for (const testfeld::Formeintrag& eintrag : testfeld::Formen) {
        QAction* form = vorlagen_->addAction(Text(eintrag.Name));
        form->setObjectName(u"ActVorlage"_s + Text(eintrag.Bezeichner));
        connect(form, &QAction::triggered, &fenster_, [this, f = eintrag.form] { fenster_.Vorlage_Erzeugen(f); });
    }
    vorlage_ = vorlagen_->menuAction();
    vorlage_->setObjectName(u"ActVorlage"_s);

    // Offered as "Messreihe…" is: in the menus of the group and of its radio
    // items, and of the list the field appears in.
    Ui::TForm1& ui = *fenster_.ui;
    QWidget* liste = ui.LstBoxOriginal;
    liste->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (QAction* aktion : {laden_, speichern_, einfuegen_, vorlage_}) {
        Im_Kontextmenue_Anbieten(ui.RadGrpTestfeld, aktion);
        liste->addAction(aktion);
    }

    // The number fields keep Ctrl+Shift+V for their key filter, which drops it.
    for (QLineEdit* edit : {ui.LblEdtAnzahl, ui.LblEdtMinimum, ui.LblEdtMaximum, ui.LblEdtVerzoegerung})
        edit->installEventFilter(this);
    fenster_.setAcceptDrops(true);
    fenster_.installEventFilter(this);

    fenster_.versuch_->Ansicht_Anmelden(*this);
    connect(fenster_.originale_, &QAbstractItemModel::modelReset, this, &Feldaktionen::Aktualisieren);
    connect(fenster_.originale_, &QAbstractItemModel::rowsInserted, this, &Feldaktionen::Aktualisieren);
    connect(fenster_.originale_, &QAbstractItemModel::rowsRemoved, this, &Feldaktionen::Aktualisieren);
    Aktualisieren();
}

Feldaktionen::~Feldaktionen()
{
    fenster_.versuch_->Ansicht_Abmelden(*this);
}

void Feldaktionen::Zustand_Geaendert(versuch::Zustand, versuch::Zustand)
{
    Aktualisieren();
}

void Feldaktionen::Seitenlauf_Setzen(bool laeuft)
{
    seitenlauf_ = laeuft;
    Aktualisieren();
}

bool Feldaktionen::Frei() const
{
    switch (fenster_.versuch_->Stand()) {
    case versuch::Zustand::Leer:
    case versuch::Zustand::Erzeugt:
    case versuch::Zustand::Sortiert:
        return !seitenlauf_;
    case versuch::Zustand::Erzeugung:
    case versuch::Zustand::Lauf:
    case versuch::Zustand::Angehalten:
    case versuch::Zustand::Geschlossen:
        break;
    }
    return false;
}

void Feldaktionen::Aktualisieren()
{
    const bool frei = Frei();
    for (QAction* aktion : {laden_, einfuegen_, vorlage_})
        aktion->setEnabled(frei);
    speichern_->setEnabled(frei && fenster_.Feld_Vorhanden());
}

bool Feldaktionen::eventFilter(QObject* objekt, QEvent* ereignis)
{
    switch (ereignis->type()) {
    case QEvent::ShortcutOverride:
        if (objekt != &fenster_ && Einfuegetaste(*static_cast<QKeyEvent*>(ereignis))) {
            ereignis->accept();
            return true;
        }
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove:
        if (objekt == &fenster_) {
            auto* ziehen = static_cast<QDropEvent*>(ereignis);
            if (!Gezogene_Datei(ziehen->mimeData()).isEmpty() && Frei()) {
                ziehen->acceptProposedAction();
                return true;
            }
        }
        break;
    case QEvent::Drop:
        if (objekt == &fenster_) {
            auto* ablegen = static_cast<QDropEvent*>(ereignis);
            const QString pfad = Gezogene_Datei(ablegen->mimeData());
            if (!pfad.isEmpty()) {
                ablegen->acceptProposedAction();
                fenster_.Feld_Laden(plattform::Pfad_Aus(pfad));
                return true;
            }
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(objekt, ereignis);
}

} // namespace fenster

// Locks the controls that start a generation or run as a generation does,
// and ends, as the trial's state then has them.
class TForm1::Seitenlauf final {
public:
    explicit Seitenlauf(TForm1& fenster)
        : fenster_(fenster)
        , lauf_(fenster.versuch_->Steuerung().Beginnen())
    {
        if (!lauf_)
            return;
        fenster_.Steuerung_Abgleichen(versuch::Zustand::Erzeugung);
        fenster_.feldaktionen_->Seitenlauf_Setzen(true);
    }
    ~Seitenlauf()
    {
        if (!lauf_)
            return;
        lauf_.reset();
        fenster_.feldaktionen_->Seitenlauf_Setzen(false);
        fenster_.Steuerung_Abgleichen(fenster_.versuch_->Stand());
    }
    Seitenlauf(const Seitenlauf&) = delete;
    Seitenlauf& operator=(const Seitenlauf&) = delete;

    versuch::Laufsteuerung::Lauf* operator->() const { return lauf_.get(); }
    explicit operator bool() const { return lauf_ != nullptr; }

private:
    TForm1& fenster_;
    std::unique_ptr<versuch::Laufsteuerung::Lauf> lauf_;
};

bool TForm1::Feld_Vorhanden() const
{
    const versuch::Zustand zustand = versuch_->Stand();
    const auto original = versuch_->Original();
    return (zustand == versuch::Zustand::Erzeugt || zustand == versuch::Zustand::Sortiert) && original
        && !original->empty();
}

void TForm1::Feld_Laden_Waehlen()
{
    Fehlergrenze_Aufrufen([this] {
        if (versuch_->Aktiv())
            return;
        if (const auto pfad = plattform::Datei_Waehlen(plattform::Dateiwahl::Oeffnen, u"Feld laden"_s, Dateifilter))
            Feld_Laden(plattform::Pfad_Aus(*pfad));
    });
}

void TForm1::Feld_Laden(const std::filesystem::path& pfad)
{
    Feld_Uebernehmen(u"Feld laden"_s, [&pfad](const std::function<void(double)>& weiter) {
        return testfeld::Datei_Lesen(pfad, weiter);
    });
}

void TForm1::Feld_Einfuegen()
{
    // Read inside the error boundary: the toolkit's reader allocates the
    // whole text, which memory may not hold.
    Feld_Uebernehmen(u"Feld einfügen"_s, [](const std::function<void(double)>& weiter) {
        return testfeld::Text_Lesen(plattform::Zwischenablage_Text(), weiter);
    });
}

void TForm1::Feld_Uebernehmen(const QString& name, const Feldquelle& lesen)
{
    Fehlergrenze_Aufrufen([&] {
        if (versuch_->Aktiv())
            return;
        testfeld::Neues_Feld feld;
        {
            // The window stays as it was until the new field is ready: an
            // error or a cancel while reading or preparing leaves it so. The
            // file dialog or the drop before took time of the first beat.
            versuch_->Steuerung().Takt_Ab_Ruhe();
            const Seitenlauf lauf(*this);
            if (!lauf)
                return;
            lauf->Fortschritt_Zeigen(name, -1);
            const auto pulsieren = [this](double anteil) { versuch_->Steuerung().Puls(anteil); };
            std::vector<std::int32_t> werte = lesen(pulsieren);
            const auto anzahl = static_cast<double>(werte.size());
            feld = testfeld::Feld_Vorbereiten(
                std::move(werte), [&](std::size_t fertig) { pulsieren(static_cast<double>(fertig) / anzahl); });
            if (ui->ChkBoxZwischenschritte->isChecked())
                darstellung::Zeile_Pruefen(feld.werte, zwischenschritte_->Belegte_Bytes(),
                                           [this] { versuch_->Steuerung().Pruefen(); });
        }
        // The generation follows at once, with no round of events between.
        versuch_->Steuerung().Takt_Fortsetzen();
        BitBtnResetClick();
        ui->LblEdtAnzahl->setText(plattform::IntToStr(static_cast<std::int64_t>(feld.werte.size())));
        vorgabe_ = Vorgabe{std::nullopt, std::move(feld)};
        BitBtnZahlenErzeugenClick();
        vorgabe_.reset();
    });
}

void TForm1::Vorlage_Erzeugen(testfeld::Form form)
{
    Fehlergrenze_Aufrufen([&] {
        if (versuch_->Aktiv())
            return;
        // What the generation would refuse is refused before the window
        // lets go of the field it shows: a count or "Minimum" that is no
        // number, a count no field can hold, and one that memory cannot
        // hold with its copy, once the field shown has gone.
        const std::int32_t anzahl = plattform::StrToInt(ui->LblEdtAnzahl->text());
        if (form == testfeld::Form::AlleGleich)
            plattform::StrToInt(ui->LblEdtMinimum->text());
        if (anzahl >= testfeld::Groessengrenze)
            throw plattform::Bereichsfehler();
        if (anzahl > 0) {
            const auto original = versuch_->Original();
            const std::uint64_t frei =
                (versuch_->Feld().size() + (original ? original->size() : 0)) * sizeof(std::int32_t);
            if (std::uint64_t{2} * static_cast<std::uint64_t>(anzahl) * sizeof(std::int32_t)
                > plattform::Verfuegbarer_Speicher() + frei)
                throw std::bad_alloc();
        }
        BitBtnResetClick();
        vorgabe_ = Vorgabe{form, {}};
        BitBtnZahlenErzeugenClick();
        vorgabe_.reset();
    });
}

std::int32_t TForm1::Vorgabe_Fuellen()
{
    const auto form = vorgabe_->form;
    if (!form)
        return vorgabe_->feld.maximum;
    const std::int32_t wert = *form == testfeld::Form::AlleGleich ? plattform::StrToInt(ui->LblEdtMinimum->text()) : 0;
    versuch_->Form_Fuellen(*form, wert);
    const std::span<const std::int32_t> feld = versuch_->Feld();
    std::int32_t maximum = 0;
    testfeld::In_Stuecken(
        feld.size(), [this](std::size_t) { versuch_->Steuerung().Pruefen(); },
        [&](std::size_t von, std::size_t bis) {
            maximum = std::max(maximum,
                               *std::max_element(feld.begin() + static_cast<std::ptrdiff_t>(von),
                                                 feld.begin() + static_cast<std::ptrdiff_t>(bis)));
        });
    return maximum;
}

void TForm1::Feld_Speichern()
{
    Fehlergrenze_Aufrufen([this] {
        if (versuch_->Aktiv() || !Feld_Vorhanden())
            return;
        const auto pfad =
            plattform::Datei_Waehlen(plattform::Dateiwahl::Speichern, u"Feld speichern"_s, Dateifilter, u"feld.txt"_s);
        if (!pfad)
            return;
        // The field as generated, whatever a sort has made of the field since;
        // the trial keeps it while the file is written.
        const auto original = versuch_->Original();
        const Seitenlauf lauf(*this);
        if (!lauf)
            return;
        lauf->Fortschritt_Zeigen(u"Feld speichern"_s, static_cast<std::int64_t>(original->size()));
        testfeld::Datei_Schreiben(*pfad, *original, [this](double anteil) { versuch_->Steuerung().Puls(anteil); });
    });
}
