#include "window/feldaktionen.h"

#include "ui_tform1.h"

#include "platform/ausgabedatei.h"
#include "platform/dialoge.h"
#include "platform/zahlen.h"
#include "presentation/laufsteuerung.h"
#include "presentation/zahlenliste.h"
#include "series/messreihendialog.h"
#include "testfield/felddatei.h"
#include "testfield/testfeld.h"
#include "window/tform1.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString Dateifilter = u"Textdateien (*.txt);;Alle Dateien (*)"_s;

QString Text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// The one local file a drag carries, or an empty text.
QString Gezogene_Datei(const QMimeData* daten)
{
    if (!daten || !daten->hasUrls() || daten->urls().size() != 1 || !daten->urls().constFirst().isLocalFile())
        return {};
    return daten->urls().constFirst().toLocalFile();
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

    connect(fenster_.steuerung_, &darstellung::Laufsteuerung::Aktiv_Geaendert, this, &Feldaktionen::Aktualisieren);
    connect(fenster_.originale_, &QAbstractItemModel::modelReset, this, &Feldaktionen::Aktualisieren);
    connect(fenster_.originale_, &QAbstractItemModel::rowsInserted, this, &Feldaktionen::Aktualisieren);
    connect(fenster_.originale_, &QAbstractItemModel::rowsRemoved, this, &Feldaktionen::Aktualisieren);
    Aktualisieren();
}

void Feldaktionen::Aktualisieren()
{
    const bool frei = !fenster_.steuerung_->Aktiv();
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
            if (!Gezogene_Datei(ziehen->mimeData()).isEmpty() && !fenster_.steuerung_->Aktiv()) {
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

bool TForm1::Feld_Vorhanden() const
{
    return !Feld.empty() && static_cast<std::size_t>(originale_->rowCount()) >= Feld.size();
}

void TForm1::Feld_Laden_Waehlen()
{
    Fehlergrenze_Aufrufen([this] {
        if (steuerung_->Aktiv())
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
    const QString text = QGuiApplication::clipboard()->text();
    Feld_Uebernehmen(u"Feld einfügen"_s,
                     [&text](const std::function<void(double)>&) { return testfeld::Text_Lesen(text); });
}

void TForm1::Feld_Uebernehmen(const QString& name, const Feldquelle& lesen)
{
    Fehlergrenze_Aufrufen([&] {
        if (steuerung_->Aktiv())
            return;
        std::vector<std::int32_t> werte;
        {
            // The window stays as it was until the values are read: an error
            // or a cancel leaves it so.
            const auto lauf = steuerung_->Beginnen(Startknoepfe());
            if (!lauf)
                return;
            lauf->Fortschritt_Zeigen(name, -1);
            werte = lesen([this](double anteil) { steuerung_->Puls(anteil); });
        }
        // The generation follows at once, with no round of events between.
        steuerung_->Takt_Fortsetzen();
        BitBtnResetClick();
        ui->LblEdtAnzahl->setText(plattform::IntToStr(static_cast<std::int64_t>(werte.size())));
        Feld = std::move(werte);
        Vorgegeben_Erzeugen(std::nullopt);
    });
}

void TForm1::Vorlage_Erzeugen(testfeld::Form form)
{
    Fehlergrenze_Aufrufen([&] {
        if (steuerung_->Aktiv())
            return;
        BitBtnResetClick();
        Vorgegeben_Erzeugen(form);
    });
}

void TForm1::Vorgegeben_Erzeugen(std::optional<testfeld::Form> form)
{
    vorgabe_ = Vorgabe{form};
    BitBtnZahlenErzeugenClick();
    vorgabe_.reset();
}

std::int32_t TForm1::Vorgabe_Fuellen(const testfeld::Weiter& gefuellt)
{
    if (const auto form = vorgabe_->form) {
        const std::int32_t wert =
            *form == testfeld::Form::AlleGleich ? plattform::StrToInt(ui->LblEdtMinimum->text()) : 0;
        testfeld::Form_Fuellen(Feld, *form, wert, testfeld::Programmzufall(), gefuellt);
    }
    std::int32_t maximum = 0;
    testfeld::In_Stuecken(
        Feld.size(), [this](std::size_t) { steuerung_->Pruefen(); },
        [&](std::size_t von, std::size_t bis) {
            maximum = std::max(maximum,
                               *std::max_element(Feld.begin() + static_cast<std::ptrdiff_t>(von),
                                                 Feld.begin() + static_cast<std::ptrdiff_t>(bis)));
        });
    return maximum;
}

void TForm1::Feld_Speichern()
{
    Fehlergrenze_Aufrufen([this] {
        if (steuerung_->Aktiv() || !Feld_Vorhanden())
            return;
        const auto pfad =
            plattform::Datei_Waehlen(plattform::Dateiwahl::Speichern, u"Feld speichern"_s, Dateifilter, u"feld.txt"_s);
        if (!pfad)
            return;
        // The field as generated, whatever a sort has made of Feld since.
        const std::span<const std::int32_t> werte = originale_->Werte().last(Feld.size());
        // Saving changes nothing in the window: the controls it disables
        // while it writes come back as they were.
        std::vector<std::pair<QWidget*, bool>> zustand;
        for (QWidget* knopf : Startknoepfe())
            zustand.emplace_back(knopf, knopf->isEnabled());
        {
            const auto lauf = steuerung_->Beginnen(Startknoepfe());
            if (!lauf)
                return;
            lauf->Fortschritt_Zeigen(u"Feld speichern"_s, static_cast<std::int64_t>(werte.size()));
            testfeld::Datei_Schreiben(*pfad, werte, [this](double anteil) { steuerung_->Puls(anteil); });
        }
        for (const auto& [knopf, an] : zustand)
            knopf->setEnabled(an);
    });
}
