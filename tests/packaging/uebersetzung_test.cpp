// Qt's own texts in German whatever the locale; the test runs in the C locale.

#include "app/uebersetzung.h"
#include "tests/textausgabe.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The menu is built anew on each call, so the same line edit can be read before and after a
// translation is loaded. Shortcuts follow the text after a tab and are cut off: "&Undo\tCtrl+Z"
// gives "&Undo".
QStringList Menuetexte(QLineEdit& edit)
{
    // The caller owns the menu that Qt creates here.
    const std::unique_ptr<QMenu> menue(edit.createStandardContextMenu());
    QStringList texte;
    for (const QAction* aktion : menue->actions())
        if (!aktion->isSeparator())
            texte << aktion->text().section(u'\t', 0, 0);
    return texte;
}

TEST(QtUebersetzung, MachtQtsTexteDeutschUndLaesstDasGebietsschema)
{
    const QLocale vorher;
    ASSERT_EQ(vorher.decimalPoint(), u"."_s) << "the test expects the C locale";
    QLineEdit edit;
    // English text before loading proves that the German below comes from the call under test.
    ASSERT_TRUE(Menuetexte(edit).contains(u"&Undo"_s)) << "a translation is already installed";

    ASSERT_TRUE(Qt_Uebersetzung_Laden(*QApplication::instance()));

    EXPECT_EQ(Menuetexte(edit),
              (QStringList{u"&Rückgängig"_s, u"Wieder&herstellen"_s, u"&Ausschneiden"_s, u"&Kopieren"_s, u"Einf&ügen"_s,
                           u"Löschen"_s, u"Alles auswählen"_s}));
    const QDialogButtonBox knoepfe(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(knoepfe.button(QDialogButtonBox::Cancel)->text(), u"Abbrechen"_s);
    // Numbers keep the user's formatting: the locale is not switched to German.
    EXPECT_EQ(QLocale(), vorher);
    // A switch to German formatting would give "2,50" here.
    EXPECT_EQ(QLocale().toString(2.5, 'f', 2), u"2.50"_s);
}

} // namespace
