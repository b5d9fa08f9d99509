/*
 * Offers loading, saving and pasting a field and generating one from a template, by shortcut,
 * context menu and dropped file. File, clipboard and drop meet in Uebernehmen, which reads and
 * prepares the values, then resets the trial and generates through the input panel; a template
 * takes a shorter path with its own check. Each of these handlers runs inside Grenze and gives way
 * while the trial is active. The object registers as a view of the trial, so that a change of
 * state enables or disables the actions.
 */
#include "window/feldaktionen.h"

#include "lesson/ablaufdatei.h"

#include "platform/ausgabedatei.h"
#include "platform/dialoge.h"
#include "platform/fehler.h"
#include "platform/text.h"
#include "platform/zahlen.h"
#include "platform/zwischenablage.h"
#include "presentation/zwischenschritte.h"
#include "testfield/felddatei.h"
#include "testfield/testfeld.h"
#include "trial/versuch.h"
#include "window/eingabetafel.h"
#include "window/fehlergrenze.h"
#include "window/kontextmenue.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>

#include <algorithm>

using namespace Qt::StringLiterals;
using plattform::Text;

namespace {

const QString Dateifilter = u"Textdateien (*.txt);;Alle Dateien (*)"_s;

// The field's file a drag carries: an algorithm's file goes to the editor,
// not into the field.
QString Gezogene_Datei(const QMimeData* daten)
{
    // An algorithm's file yields an empty path, just as a drag without a file does. The event
    // filter then leaves the event alone and it travels on.
    const QString pfad = plattform::Gezogene_Datei(daten);
    return vorfuehrung::Ist_Ablaufdatei(pfad) ? QString() : pfad;
}

bool Einfuegetaste(const QKeyEvent& taste)
{
    // Compares the whole combination, modifiers included: plain Ctrl+V does not match and stays an
    // ordinary paste in the edits.
    return taste.keyCombination() == QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_V);
}

} // namespace

namespace fenster {

Feldaktionen::Feldaktionen(QWidget& fenster, versuch::Versuch& versuch, Eingabetafel& eingabe, const Orte& orte)
    : fenster_(fenster)
    , versuch_(versuch)
    , eingabe_(eingabe)
    , schritte_(*orte.schritte)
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
    connect(laden_, &QAction::triggered, this, &Feldaktionen::Laden_Waehlen);
    connect(speichern_, &QAction::triggered, this, &Feldaktionen::Speichern);
    connect(einfuegen_, &QAction::triggered, this, &Feldaktionen::Einfuegen);

    vorlagen_ = new QMenu(u"&Vorlage"_s, &fenster_);
    vorlagen_->setObjectName(u"MnuVorlage"_s);
    // One menu entry for each shape in the table; a new shape there appears here without further
    // code.
    for (const testfeld::Formeintrag& eintrag : testfeld::Formen) {
        QAction* form = vorlagen_->addAction(Text(eintrag.Name));
        form->setObjectName(u"ActVorlage"_s + Text(eintrag.Bezeichner));
        // The shape is copied into the lambda, since the loop's reference is gone by the time the
        // entry is chosen.
        connect(form, &QAction::triggered, this, [this, f = eintrag.form] { Vorlage_Erzeugen(f); });
    }
    // The submenu's own action stands for the whole menu: disabling it in Aktualisieren blocks the
    // templates together.
    vorlage_ = vorlagen_->menuAction();
    vorlage_->setObjectName(u"ActVorlage"_s);

    // Offered as "Messreihe…" is: in the menus of the group and of its radio
    // items, and of the list the field appears in.
    orte.liste->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Both menus share the same action objects, so enabling or disabling one takes effect in both
    // places.
    for (QAction* aktion : {laden_, speichern_, einfuegen_, vorlage_}) {
        Im_Kontextmenue_Anbieten(orte.testfeld, aktion);
        orte.liste->addAction(aktion);
    }

    // The edits are watched for the paste shortcut, the window for drags and drops; eventFilter
    // tells them apart by the object.
    for (QLineEdit* edit : orte.zahlfelder)
        edit->installEventFilter(this);
    fenster_.setAcceptDrops(true);
    fenster_.installEventFilter(this);

    // Registered only now, because Zustand_Geaendert touches the actions created above. The call
    // after it sets their first state, for which no change is announced.
    anmeldung_ = versuch_.Ansicht_Anmelden(*this);
    Aktualisieren();
}

Feldaktionen::~Feldaktionen() = default;

void Feldaktionen::Zustand_Geaendert(versuch::Zustand, versuch::Zustand)
{
    Aktualisieren();
}

bool Feldaktionen::Frei() const
{
    // Asks the trial's own transition rule whether reading may start in the current state; no
    // following state means it may not. Nothing is changed by asking.
    return versuch::Folgezustand(versuch_.Aktueller_Zustand(), versuch::Anlass::Lesen).has_value();
}

void Feldaktionen::Aktualisieren()
{
    const bool frei = Frei();
    for (QAction* aktion : {laden_, einfuegen_, vorlage_})
        aktion->setEnabled(frei);
    // Saving has its own condition, as it needs a field that can be saved and not a trial free to
    // read a new one.
    speichern_->setEnabled(versuch_.Speicherbar());
}

void Feldaktionen::Grenze(const std::function<void()>& handler)
{
    Fehlergrenze(fenster_, versuch_, handler);
}

bool Feldaktionen::eventFilter(QObject* objekt, QEvent* ereignis)
{
    switch (ereignis->type()) {
    case QEvent::ShortcutOverride:
        // Accepting this event tells Qt to deliver the keys to the focused edit as a normal key
        // press instead of triggering the action. The window is left out, because accepting there
        // would keep the shortcut from ever firing.
        if (objekt != &fenster_ && Einfuegetaste(*static_cast<QKeyEvent*>(ereignis))) {
            ereignis->accept();
            return true;
        }
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove:
        if (objekt == &fenster_) {
            // Enter and move events both derive from QDropEvent, so one cast serves the two cases.
            auto* ziehen = static_cast<QDropEvent*>(ereignis);
            // Accepted only while a field may be read, so that the pointer shows beforehand
            // whether a drop will be taken.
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
                // The state may have changed since the drag entered; Uebernehmen checks again and
                // ignores the file while the trial is active.
                Laden(plattform::Pfad_Aus(pfad));
                return true;
            }
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(objekt, ereignis);
}

void Feldaktionen::Laden_Waehlen()
{
    Grenze([this] {
        // Spares the user a file dialog whose choice could not be used. Uebernehmen repeats the
        // check once the dialog has closed.
        if (versuch_.Aktiv())
            return;
        if (const auto pfad = plattform::Datei_Waehlen(plattform::Dateiwahl::Oeffnen, u"Feld laden"_s, Dateifilter))
            Laden(plattform::Pfad_Aus(*pfad));
    });
}

void Feldaktionen::Laden(const std::filesystem::path& pfad)
{
    // The path is captured by reference, which holds because Uebernehmen calls the reader before
    // it returns.
    Uebernehmen(u"Feld laden"_s,
                [&pfad](const std::function<void(double)>& weiter) { return testfeld::Datei_Lesen(pfad, weiter); });
}

void Feldaktionen::Einfuegen()
{
    // Read inside the error boundary: the toolkit's reader allocates the
    // whole text, which memory may not hold.
    Uebernehmen(u"Feld einfügen"_s, [](const std::function<void(double)>& weiter) {
        return testfeld::Text_Lesen(plattform::Zwischenablage_Text(), weiter);
    });
}

void Feldaktionen::Uebernehmen(const QString& name, const Werteleser& lesen)
{
    Grenze([&] {
        if (versuch_.Aktiv())
            return;
        // The trial stays as it was until the new field is ready: an error or
        // a cancel while reading or preparing leaves it so.
        std::optional<testfeld::Neues_Feld> werte =
            versuch_.Feld_Lesen(name, [&](const std::function<void(double)>& weiter) {
                std::vector<std::int32_t> gelesen = lesen(weiter);
                // Taken before the vector is moved into Feld_Vorbereiten, after which its size can
                // no longer be relied on. It turns the count of finished elements into a fraction:
                // 200 of 800 reports 0.25.
                const auto anzahl = static_cast<double>(gelesen.size());
                testfeld::Neues_Feld feld = testfeld::Feld_Vorbereiten(
                    std::move(gelesen), [&](std::size_t fertig) { weiter(static_cast<double>(fertig) / anzahl); });
                // Needed only when intermediate steps are shown: the new field is measured
                // together with the bytes the step list already holds. The callback lets the trial
                // step in during a long check.
                if (versuch_.Zwischenschritte())
                    darstellung::Zeile_Pruefen(feld.werte, schritte_.Belegte_Bytes(), [this] { versuch_.Pruefen(); });
                return feld;
            });
        // Empty when the reading was given up; the trial and the panel are then untouched.
        if (!werte)
            return;
        // The window empties itself as "Reset" does.
        versuch_.Zuruecksetzen();
        // Werte_Vorgeben writes the new count into the panel, so it runs only here, after reading
        // has succeeded and the trial has been reset.
        eingabe_.Erzeugen(versuch_, eingabe_.Werte_Vorgeben(std::move(*werte)));
    });
}

void Feldaktionen::Vorlage_Erzeugen(testfeld::Form form)
{
    Grenze([&] {
        if (versuch_.Aktiv())
            return;
        // What the generation would refuse is refused before the trial lets
        // go of the field it has.
        versuch::Vorgabe vorgabe = eingabe_.Form_Vorgeben(form);
        // Only an exception from this check keeps the two calls below from running; Grenze then
        // ends the handler with the old field still in place.
        versuch_.Vorlage_Pruefen(vorgabe);
        versuch_.Zuruecksetzen();
        eingabe_.Erzeugen(versuch_, std::move(vorgabe));
    });
}

void Feldaktionen::Speichern()
{
    Grenze([this] {
        // Asked again although the action is disabled in such states, so the handler does not
        // depend on the action being up to date.
        if (versuch_.Aktiv() || !versuch_.Speicherbar())
            return;
        const auto pfad =
            plattform::Datei_Waehlen(plattform::Dateiwahl::Speichern, u"Feld speichern"_s, Dateifilter, u"feld.txt"_s);
        if (!pfad)
            return;
        // The trial lends its original values and a progress function to the writer, which puts
        // them into the chosen file. The path is known to be set here, since a cancelled dialog
        // has already returned.
        versuch_.Feld_Speichern(u"Feld speichern"_s,
                                [&](std::span<const std::int32_t> original, const std::function<void(double)>& weiter) {
                                    testfeld::Datei_Schreiben(*pfad, original, weiter);
                                });
    });
}

} // namespace fenster
