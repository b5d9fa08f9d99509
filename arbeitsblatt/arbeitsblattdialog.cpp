/*
 * Lets the user choose a set of worksheets, says in a label what it would hold or why it is
 * refused, and saves or prints it. Each change of a choice runs Pruefen, which reads the widgets
 * through Gewaehlt and builds the whole set just to word the hint. Saving and printing do not
 * reuse that set: they build it again through Erstellt, which turns a refusal into an exception.
 * The slots run inside Fehlergrenze, where such exceptions end up.
 */
#include "arbeitsblatt/arbeitsblattdialog.h"

#include "ui_arbeitsblattdialog.h"

#include "arbeitsblatt/blattdruck.h"
#include "platform/ausgabedatei.h"
#include "platform/dialoge.h"
#include "platform/fehler.h"
#include "platform/nebenfenster.h"
#include "platform/text.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QRegularExpressionValidator>

#include <random>

using namespace Qt::StringLiterals;
using plattform::Text;

namespace arbeitsblatt {

namespace {

// The error box adds the full stop of its own.
plattform::Fehler Fehler_Aus(std::string_view meldung)
{
    QString text = Text(meldung);
    if (text.endsWith(u'.'))
        text.chop(1);
    return plattform::Fehler(text);
}

QString Seitenzahl(int seiten)
{
    return QString::number(seiten) + (seiten == 1 ? u" Seite"_s : u" Seiten"_s);
}

QString Blattzahl(int blaetter)
{
    return QString::number(blaetter) + (blaetter == 1 ? u" Blatt"_s : u" Blätter"_s);
}

} // namespace

Arbeitsblattdialog::Arbeitsblattdialog(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::Arbeitsblattdialog>())
{
    ui->setupUi(this);
    plattform::Programmfenster_Einrichten(*this);
    // Verfahren_Waehlen and Gewaehlt go by the text of an entry, not its index, so the entries
    // must read exactly as the names in the list do.
    for (const Verfahren& v : Verfahrensliste())
        ui->CmbVerfahren->addItem(Text(v.Name));
    ui->CmbVerfahren->addItem(Text(Gemischt));
    // The enum value is kept as item data, so reading the choice back does not depend on the order
    // of the entries.
    for (const messreihe::Feldart art : messreihe::AlleFeldarten)
        ui->CmbFeldart->addItem(Text(messreihe::Name(art)), static_cast<int>(art));
    // The boxes get the same limits that Fehler checks. A minimum above the maximum can still be
    // entered here and is left for Fehler to refuse.
    ui->SpnWerte->setRange(Wenigste_Werte, Meiste_Werte);
    ui->SpnBlaetter->setRange(1, Meiste_Blaetter);
    for (QSpinBox* feld : {ui->SpnMinimum, ui->SpnMaximum})
        feld->setRange(Kleinster_Wert, Groesster_Wert);
    // Twenty digits are as many as the largest 64-bit number has. 99999999999999999999 passes here
    // and is still too large, so Gewaehlt has to check the conversion as well.
    ui->EdtStartwert->setValidator(
        new QRegularExpressionValidator(QRegularExpression(u"[0-9]{1,20}"_s), ui->EdtStartwert));
    ui->CmbVerfahren->setAccessibleName(u"Verfahren"_s);
    ui->CmbFeldart->setAccessibleName(u"Feldart"_s);
    ui->SpnWerte->setAccessibleName(u"Werte je Feld"_s);
    ui->SpnMinimum->setAccessibleName(u"Bereich von"_s);
    ui->SpnMaximum->setAccessibleName(u"Bereich bis"_s);
    ui->SpnBlaetter->setAccessibleName(u"Blätter"_s);
    ui->EdtStartwert->setAccessibleName(u"Startwert"_s);

    // Connected only after the combo boxes are filled: the first addItem changes the current index
    // and would run Pruefen on a dialog that is half set up.
    const auto pruefen = [this] { plattform::Fehlergrenze([this] { Pruefen(); }); };
    connect(ui->CmbVerfahren, &QComboBox::currentIndexChanged, this, pruefen);
    connect(ui->CmbFeldart, &QComboBox::currentIndexChanged, this, pruefen);
    for (QSpinBox* feld : {ui->SpnWerte, ui->SpnMinimum, ui->SpnMaximum, ui->SpnBlaetter})
        connect(feld, &QSpinBox::valueChanged, this, pruefen);
    connect(ui->EdtStartwert, &QLineEdit::textChanged, this, pruefen);
    for (QCheckBox* wahl : {ui->ChkTabelle, ui->ChkZaehlen, ui->ChkErkennen, ui->ChkLoesungenGetrennt})
        connect(wahl, &QCheckBox::toggled, this, pruefen);
    connect(ui->BtnNeuerStartwert, &QPushButton::clicked, this,
            [this] { plattform::Fehlergrenze([this] { Neuer_Startwert(); }); });
    connect(ui->BtnPdf, &QPushButton::clicked, this, &Arbeitsblattdialog::Speichern);
    connect(ui->BtnDrucken, &QPushButton::clicked, this, &Arbeitsblattdialog::Drucken);
    connect(ui->BtnSchliessen, &QPushButton::clicked, this, &QDialog::close);

    // The new text already runs Pruefen through textChanged, but only if it differs from the old
    // one; the call after it fills the hint in either case.
    Neuer_Startwert();
    Pruefen();
}

// Defined here because the header only declares Ui::Arbeitsblattdialog, and the unique_ptr needs
// the complete type to delete it.
Arbeitsblattdialog::~Arbeitsblattdialog() = default;

void Arbeitsblattdialog::Verfahren_Waehlen(std::string_view name)
{
    // The match is exact and case-sensitive. A name the box does not hold leaves the choice as it
    // was.
    const int stelle = ui->CmbVerfahren->findText(Text(name));
    if (stelle >= 0)
        ui->CmbVerfahren->setCurrentIndex(stelle);
}

std::optional<Einstellungen> Arbeitsblattdialog::Gewaehlt() const
{
    Einstellungen e;
    e.Verfahren = ui->CmbVerfahren->currentText().toStdString();
    e.Werte = ui->SpnWerte->value();
    e.Art = static_cast<messreihe::Feldart>(ui->CmbFeldart->currentData().toInt());
    e.Minimum = ui->SpnMinimum->value();
    e.Maximum = ui->SpnMaximum->value();
    e.Blaetter = ui->SpnBlaetter->value();
    // Box k fills Gestellt[k], so the boxes must stand in the order of Aufgaben; the assertion
    // compares only the number of entries, not their order.
    const QCheckBox* aufgaben[] = {ui->ChkTabelle, ui->ChkZaehlen, ui->ChkErkennen};
    static_assert(std::size(aufgaben) == std::size(Aufgaben), "a check box for every task");
    for (std::size_t k = 0; k < std::size(aufgaben); ++k)
        e.Gestellt[k] = aufgaben[k]->isChecked();
    bool zahl = false;
    // The conversion fails for an empty field and for numbers above 18446744073709551615. Its 0 is
    // then discarded, so it is not mistaken for a start value of 0.
    e.Startwert = ui->EdtStartwert->text().toULongLong(&zahl);
    if (!zahl)
        return std::nullopt;
    return e;
}

Satz Arbeitsblattdialog::Erstellt() const
{
    // The callers go on with a complete set or not at all: both a missing start value and a
    // refusal by Erstellen leave as an exception.
    const std::optional<Einstellungen> e = Gewaehlt();
    if (!e)
        throw plattform::Fehler(u"Der Startwert ist eine ganze Zahl von 0 bis 18446744073709551615"_s);
    auto erstellt = Erstellen(*e);
    if (const auto* fehler = std::get_if<std::string>(&erstellt))
        throw Fehler_Aus(*fehler);
    return std::move(std::get<Satz>(erstellt));
}

void Arbeitsblattdialog::Neuer_Startwert()
{
    // Draws 1 to 99999, though larger numbers can be typed in. Setting the text updates the hint
    // by way of textChanged.
    std::random_device zufall;
    ui->EdtStartwert->setText(QString::number(std::uniform_int_distribution<std::uint64_t>(1, 99'999)(zufall)));
}

void Arbeitsblattdialog::Pruefen()
{
    const std::optional<Einstellungen> e = Gewaehlt();
    // Read from the box and not from e, which is empty while the start value is invalid; the range
    // boxes must follow the kind of field even then.
    const Bereichsnutzung bereich =
        Bereich_Fuer(static_cast<messreihe::Feldart>(ui->CmbFeldart->currentData().toInt()));
    ui->SpnMinimum->setEnabled(bereich != Bereichsnutzung::Keine);
    ui->SpnMaximum->setEnabled(bereich == Bereichsnutzung::Ganz);
    QString hinweis;
    if (!e) {
        hinweis = u"Der Startwert ist eine ganze Zahl von 0 bis 18446744073709551615."_s;
    } else if (const auto erstellt = Erstellen(*e); const auto* fehler = std::get_if<std::string>(&erstellt)) {
        hinweis = Text(*fehler);
    } else {
        // Three sheets with random fields and one page of solutions read "3 Blätter, jedes mit
        // eigenem Feld; die Lösungen folgen auf eigenen Seiten (1 Seite)." The part about the
        // fields is dropped for a single sheet and for kinds without randomness.
        const Satz& satz = std::get<Satz>(erstellt);
        const int blaetter = static_cast<int>(satz.Blaetter.size());
        const auto ohneZufall = Hinweis_Ohne_Zufall(*e);
        hinweis = Blattzahl(blaetter) + (ohneZufall || blaetter == 1 ? u""_s : u", jedes mit eigenem Feld"_s)
            + (ui->ChkLoesungenGetrennt->isChecked() ? u"; die Lösungen in einer eigenen Datei ("_s
                                                     : u"; die Lösungen folgen auf eigenen Seiten ("_s)
            + Seitenzahl(Seiten(satz, Teil::Loesungen)) + u")."_s;
        if (ohneZufall)
            hinweis += u' ' + Text(*ohneZufall);
    }
    ui->LblHinweis->setText(hinweis);
}

void Arbeitsblattdialog::Speichern()
{
    plattform::Fehlergrenze([this] {
        // A choice that is refused is refused before a file is asked for.
        Erstellt();
        const auto pfad = plattform::Datei_Waehlen(plattform::Dateiwahl::Speichern, u"Arbeitsblätter speichern"_s,
                                                   u"PDF-Dateien (*.pdf)"_s, u"arbeitsblaetter.pdf"_s);
        if (pfad)
            Speichern_Unter(*pfad);
    });
}

bool Arbeitsblattdialog::Speichern_Unter(const QString& pfad)
{
    // Becomes true only as the last step, so a refusal, a "no" to replacing files and an exception
    // all return false.
    bool gespeichert = false;
    plattform::Fehlergrenze([&] {
        const Satz satz = Erstellt();
        // "klasse" becomes "klasse.pdf", while "klasse.txt" stays as it is. The solutions go
        // beside it: "klasse.b.pdf" gets "klasse.b-loesungen.pdf", since completeBaseName cuts
        // only the last suffix.
        const QString blattPfad = QFileInfo(pfad).suffix().isEmpty() ? pfad + u".pdf"_s : pfad;
        const QFileInfo info(blattPfad);
        const bool getrennt = ui->ChkLoesungenGetrennt->isChecked();
        const QString loesungPfad =
            getrennt ? info.dir().filePath(info.completeBaseName() + u"-loesungen.pdf"_s) : QString();
        const std::filesystem::path blattZiel = plattform::Pfad_Aus(blattPfad);
        const std::filesystem::path loesungZiel = getrennt ? plattform::Pfad_Aus(loesungPfad) : std::filesystem::path();
        // Two different names can still lead to one file, for example through a link, and the
        // solutions would then replace the sheets.
        if (getrennt && plattform::Dieselbe_Datei(blattZiel, loesungZiel))
            throw Fehler_Aus(Meldung_Dieselbe_Datei());
        QStringList vorhanden;
        // Without a separate file loesungZiel is empty and is passed over, so the question names
        // one file or two.
        for (const auto& [name, ziel] : {std::pair{&blattPfad, &blattZiel}, std::pair{&loesungPfad, &loesungZiel}})
            if (!ziel->empty() && plattform::Vorhanden(*ziel))
                vorhanden << u"„"_s + QFileInfo(*name).fileName() + u"“"_s;
        if (!vorhanden.isEmpty()
            && !plattform::Frage(
                vorhanden.join(u" und "_s)
                + (vorhanden.size() == 1 ? u" gibt es schon. Ersetzen?"_s : u" gibt es schon. Beide ersetzen?"_s)))
            return;

        // Both PDFs are finished in memory before an output file is opened, so an error while
        // drawing them touches no file.
        const QByteArray blaetter = Pdf(satz, getrennt ? Teil::Blaetter : Teil::Alles);
        const QByteArray loesungen = getrennt ? Pdf(satz, Teil::Loesungen) : QByteArray();
        const auto bytes = [](const QByteArray& daten) {
            return std::string_view(daten.constData(), static_cast<std::size_t>(daten.size()));
        };
        // A file that cannot be written is named in the message.
        const auto mitName = [](const QString& name, const auto& schritt) {
            try {
                schritt();
            } catch (const plattform::Ausgabefehler& f) {
                throw plattform::Fehler(u"„"_s + QFileInfo(name).fileName() + u"“ kann nicht geschrieben werden: "_s
                                        + f.Meldung());
            }
        };
        // Both are written in full before either appears.
        std::optional<plattform::Ausgabedatei> blattDatei;
        // Optional so that emplace can open the file inside mitName, which adds its name to an
        // error. It stays empty when the solutions are part of the sheets' PDF.
        std::optional<plattform::Ausgabedatei> loesungDatei;
        mitName(blattPfad, [&] { blattDatei.emplace(blattZiel); });
        if (getrennt)
            mitName(loesungPfad, [&] { loesungDatei.emplace(loesungZiel); });
        mitName(blattPfad, [&] { blattDatei->Schreiben(bytes(blaetter)); });
        if (loesungDatei)
            mitName(loesungPfad, [&] { loesungDatei->Schreiben(bytes(loesungen)); });
        // Reached only once both files are open and written, so an error with the solutions up to
        // here comes before the sheets are committed.
        mitName(blattPfad, [&] { blattDatei->Festschreiben(); });
        if (loesungDatei)
            mitName(loesungPfad, [&] { loesungDatei->Festschreiben(); });
        const int seiten = Seiten(satz, getrennt ? Teil::Blaetter : Teil::Alles);
        ui->LblHinweis->setText(u"Gespeichert: "_s + info.fileName() + u" ("_s + Seitenzahl(seiten) + u')'
                                + (getrennt ? u" und "_s + QFileInfo(loesungPfad).fileName() + u" ("_s
                                           + Seitenzahl(Seiten(satz, Teil::Loesungen)) + u')'
                                            : QString())
                                + u'.');
        gespeichert = true;
    });
    return gespeichert;
}

void Arbeitsblattdialog::Drucken()
{
    plattform::Fehlergrenze([this] {
        const Satz satz = Erstellt();
        QPrinter drucker(QPrinter::HighResolution);
        drucker.setDocName(u"Arbeitsblätter"_s);
        // With full page on, the origin is the corner of the paper and not that of the printable
        // area.
        drucker.setFullPage(true);
        Seite_Einrichten(drucker);
        if (!plattform::Druckdialog(drucker, u"Arbeitsblätter drucken"_s, Seiten(satz, Teil::Alles)))
            return;
        // The sheets are A4 whatever the printer offered first.
        Seite_Einrichten(drucker);
        // QPrinter gives 0 for both pages when no range is set, which stands for the whole
        // document. The result is the number of pages that the message reports.
        const int seiten = Zeichnen(drucker, satz, Teil::Alles, drucker.fromPage(), drucker.toPage());
        ui->LblHinweis->setText(u"Gedruckt: "_s + Seitenzahl(seiten) + u'.');
    });
}

} // namespace arbeitsblatt
