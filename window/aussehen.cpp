#include "window/aussehen.h"

#include "ui_tform1.h"

#include "ordnarium/version.h"
#include "presentation/zugaenglichkeit.h"
#include "window/glyphen.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace fenster {

namespace {

constexpr QStringView Version = u"" ORDNARIUM_VERSION;

// Letter-spacing, as the heading has it: "Ordnarium" becomes
// "O  r  d  n  a  r  i  u  m".
QString Mit_Zeichenabstand(QStringView text, QStringView abstand)
{
    QString ergebnis;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i > 0)
            ergebnis += abstand;
        ergebnis += text[i];
    }
    return ergebnis;
}

// Fonts by pixel height, which a Designer file cannot express. Controls not
// named here take their container's font.
struct Schrift {
    const char* steuerelement;
    int pixel;
    bool fett;
};

constexpr Schrift ArialSchriften[] = {
    {"PnlUeberschrift", 20, true},
    {"GrpBoxEingabe", 11, true},
    {"RadGrpTestfeld", 11, false},
    {"GrpBoxZwischenschritte", 11, false},
    {"ChkBoxZwischenschritte", 9, false},
    {"GrpBoxSkalierung", 11, false},
    {"BitBtnZahlenErzeugen", 11, false},
    {"GrpBoxVerarbeitung", 11, true},
    {"BtnShellSort", 11, false},
    {"GrpBoxAusgabe", 11, true},
    {"LblOriginaleListe", 11, false},
    {"LstBoxOriginal", 11, false},
    {"LblSortierteListe", 11, false},
    {"LstBoxSortiert", 11, false},
    {"LblZwischenschrittListe", 11, false},
    {"RchEdtZwischenschritte", 11, false},
    {"LblGrafischeDarstellung", 11, false},
    {"LblAuswahl", 11, false},
    {"LblAuswahlAusgabe", 15, true},
};

QFont Arial(int pixel, bool fett)
{
    QFont schrift(u"Arial"_s);
    schrift.setPixelSize(pixel);
    schrift.setBold(fett);
    return schrift;
}

// The main window, TForm1, is announced as the program's window with its
// title, where Qt would make a plain top-level widget a filler. Its class is
// named here rather than included, which would make this file and the
// window's depend on each other.
QAccessibleInterface* Fensterschnittstelle(const QString& klasse, QObject* objekt)
{
    if (klasse == u"TForm1" && objekt && objekt->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(objekt), QAccessible::Window);
    return nullptr;
}

[[maybe_unused]] const bool fensterschnittstelleEingerichtet =
    darstellung::Schnittstelle_Einrichten(&Fensterschnittstelle);

} // namespace

void Bearbeitbar(QLineEdit* feld, bool an)
{
    feld->setEnabled(an);
    // A labelled edit greys its caption along with itself.
    for (QLabel* beschriftung : feld->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (beschriftung->buddy() == feld)
            beschriftung->setEnabled(an);
}

QString Fenstertitel()
{
    return u"Ordnarium (V"_s + Version + u')';
}

QString Ueberschrift()
{
    return Mit_Zeichenabstand(u"Ordnarium", u"  ") + u"   (V "_s + Mit_Zeichenabstand(Version, u" ") + u')';
}

QString Infotext()
{
    return u"Ordnarium (V"_s + Version
        + u")\n"_s
          u"Demonstrations- und Analyseprogramm zu diversen Sortieralgorithmen.\n"
          u"\n"
          u"Geschrieben von den Entwicklern des Ordnarium-Projekts, frei nutzbar unter der MIT-Lizenz.\n"
          u"\n"
          u"Wählen Sie unter \u201ETestfeld\u201C die Art des Feldes und erzeugen Sie die Zahlen.\n"
          u"Sortieren Sie das Feld dann mit einem der sechs Algorithmen und vergleichen Sie\n"
          u"Zuweisungen, Vertauschungen und Zeit; \u201EReset\u201C bereitet den nächsten Versuch vor.\n"
          u"\n"
          u"Hinweise und Fehlerberichte nimmt das Ordnarium-Projekt gern entgegen."_s;
}

void Glyphen_Setzen(QWidget& fenster, Ui::TForm1& ui)
{
    ui.BitBtnZahlenErzeugen->setIcon(glyphen::Haken());
    ui.BitBtnReset->setIcon(glyphen::Kreispfeile());
    ui.BitBtnInfo->setIcon(glyphen::Fragezeichen());
    ui.BitBtnSchliessen->setIcon(glyphen::OffeneTuer());
    for (QPushButton* knopf : {ui.BitBtnZahlenErzeugen, ui.BitBtnReset, ui.BitBtnInfo, ui.BitBtnSchliessen})
        knopf->setIconSize(QSize(18, 18));
    fenster.setWindowIcon(glyphen::Programmsymbol());
}

void Schriften_Setzen(QWidget& fenster, Ui::TForm1& ui, std::span<QPushButton* const> sortierknoepfe)
{
    // Where a font is missing, fontconfig picks a metric-compatible one for
    // Arial; the old bitmap face has none, so the closest sans face stands in.
    QFont::insertSubstitution(u"MS Sans Serif"_s, u"Liberation Sans"_s);
    QFont fensterschrift(u"MS Sans Serif"_s);
    fensterschrift.setPixelSize(10);
    fenster.setFont(fensterschrift);

    for (const Schrift& s : ArialSchriften)
        fenster.findChild<QWidget*>(QLatin1StringView(s.steuerelement))->setFont(Arial(s.pixel, s.fett));
    for (QPushButton* knopf : sortierknoepfe)
        knopf->setFont(Arial(11, false));
    // Labelled edits and their captions.
    for (QLineEdit* edit : fenster.findChildren<QLineEdit*>()) {
        edit->setFont(Arial(11, false));
        for (QLabel* label : edit->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (label->buddy() == edit)
                label->setFont(Arial(11, false));
    }

    // Labels size themselves to their caption, keeping their left edge, so
    // that no caption is cut off where the substitute font runs wider.
    for (QLabel* label : fenster.findChildren<QLabel*>()) {
        if (label == ui.PnlUeberschrift || label == ui.LblAuswahlAusgabe)
            continue;
        if (label->sizeHint().width() > label->width())
            label->resize(label->sizeHint().width(), label->height());
    }

    QPalette ueberschrift = ui.PnlUeberschrift->palette();
    ueberschrift.setColor(QPalette::WindowText, QColor(0, 0, 128));
    ui.PnlUeberschrift->setPalette(ueberschrift);
}

void Zugaengliche_Namen_Setzen(QWidget& fenster, Ui::TForm1& ui)
{
    // Screen readers announce a control by its caption, without the
    // accelerator marker.
    for (QAbstractButton* knopf : fenster.findChildren<QAbstractButton*>())
        knopf->setAccessibleName(QString(knopf->text()).remove(u'&'));
    for (QGroupBox* gruppe : fenster.findChildren<QGroupBox*>())
        gruppe->setAccessibleName(gruppe->title());
    // Without a caption, Qt would name a group box after the one around it.
    ui.GrpBoxZahleingaben->setAccessibleName(u"Zahleingaben"_s);
    ui.GrpBoxZwischenschritte->setAccessibleName(u"Zwischenschritte"_s);
    ui.GrpBoxSkalierung->setAccessibleName(u"Grafik"_s);
    // The captions above the outputs label them, as the edits' captions do;
    // the buddy link is what gives a control its labelled-by relation.
    for (const auto& [beschriftung, feld] : {std::pair<QLabel*, QWidget*>{ui.LblOriginaleListe, ui.LstBoxOriginal},
                                             {ui.LblSortierteListe, ui.LstBoxSortiert},
                                             {ui.LblZwischenschrittListe, ui.RchEdtZwischenschritte},
                                             {ui.LblGrafischeDarstellung, ui.ImgGrafik},
                                             {ui.LblAuswahl, ui.LblAuswahlAusgabe}})
        beschriftung->setBuddy(feld);
    for (const QLabel* beschriftung : fenster.findChildren<QLabel*>())
        if (QWidget* feld = beschriftung->buddy())
            feld->setAccessibleName(beschriftung->text());
    // The selection label is named by what it shows (Auswahl_Anzeigen).
    Auswahl_Anzeigen(*ui.LblAuswahlAusgabe, ui.LblAuswahlAusgabe->text());
    // The chart's caption changes with the scaling, which its description tells.
    ui.ImgGrafik->setAccessibleName(u"Grafische Darstellung des Feldes"_s);
    // The unit stands beside the edit, not in its caption.
    ui.LblEdtVerzoegerung->setAccessibleName(u"Verzögerung in ms"_s);
    // The letter-spaced heading would be read out letter by letter.
    ui.PnlUeberschrift->setAccessibleName(fenster.windowTitle());
}

void Auswahl_Anzeigen(QLabel& auswahl, const QString& name)
{
    // The label is right-aligned and sized to its text, so a longer name
    // grows to the left of its fixed right edge.
    const int rechts = auswahl.geometry().right();
    auswahl.setText(name);
    // Empty, the label would be announced by the name of its group box.
    auswahl.setAccessibleName(name.isEmpty() ? u"Noch kein Sortierlauf"_s : name);
    const int breite = name.isEmpty() ? 4 : std::max(4, auswahl.sizeHint().width());
    auswahl.setGeometry(rechts - breite + 1, auswahl.y(), breite, auswahl.height());
}

} // namespace fenster
