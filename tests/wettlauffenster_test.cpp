#include "lesson/bahnzaehler.h"
#include "lesson/schriftstufe.h"
#include "lesson/vorfuehrung.h"
#include "lesson/vorfuehrungsbild.h"
#include "lesson/wettlauffenster.h"

#include "testfield/felddatei.h"
#include "trial/versuch.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QCheckBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using vorfuehrung::Wettlauffenster;

// The race on its own, watching a trial, at the size of a small classroom
// screen.
class Wettlauf : public ::testing::Test {
protected:
    void SetUp() override
    {
        fenster = std::make_unique<Wettlauffenster>();
        fenster->resize(1024, 768);
        fenster->Beobachten(versuch);
        fenster->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster.get()));
    }
    void TearDown() override
    {
        fenster.reset();
        vorfuehrung::Schriftstufe::Programmweit().Setzen(0);
    }

    // The answers of a window that asks nothing: the values come as read.
    struct Stumm final : versuch::Erzeugungsfragen {
        void Begonnen() override {}
        QString Anzahl_Korrigieren(const testfeld::Anzahlkorrektur& k) override { return k.Anzahl; }
        std::pair<QString, QString> Grenzen_Korrigieren(const testfeld::Grenzenkorrektur& k) override
        {
            return {k.Minimum, k.Maximum};
        }
        std::optional<QString> Wert_Erfragen(std::int32_t, std::int32_t) override { return std::nullopt; }
        void Eingabe_Abgebrochen(const QString&) override {}
        void Feld_Erzeugt() override {}
        bool Skaliert() override { return false; }
        void Grafik_Aus(const QString&) override {}
        void Skalierung_Einschalten(const QString&) override {}
        void Grafik_Zeichnen() override {}
    };

    void Feld(const std::vector<std::int32_t>& werte)
    {
        versuch.Zuruecksetzen();
        Stumm fragen;
        versuch::Vorgabe vorgabe;
        vorgabe.Anzahl = QString::number(werte.size());
        vorgabe.Werte = testfeld::Feld_Vorbereiten(werte);
        ASSERT_TRUE(versuch.Erzeugen(std::move(vorgabe), fragen));
        ASSERT_TRUE(QTest::qWaitFor([&] { return fenster->Lauf() != nullptr; }));
    }

    template <typename T>
    T* c(const QString& name) const
    {
        T* w = fenster->findChild<T*>(name);
        if (!w)
            throw std::runtime_error("no " + name.toStdString());
        return w;
    }

    void Alle_Sechs()
    {
        for (const QString& name : {u"ChkMaxSort"_s, u"ChkRippleSort"_s})
            c<QCheckBox>(name)->setChecked(true);
        ASSERT_TRUE(fenster->Lauf());
        ASSERT_EQ(fenster->Lauf()->Bahnen().size(), 6U);
        QCoreApplication::processEvents();
    }

    void Bild(const char* datei)
    {
        if (std::getenv("WETTLAUF_BILDER"))
            fenster->grab().save(QString::fromUtf8(std::getenv("WETTLAUF_BILDER")) + u'/' + QString::fromUtf8(datei));
    }

    versuch::Versuch versuch;
    std::unique_ptr<Wettlauffenster> fenster;
};

std::vector<std::int32_t> Gemischt(int n, int groesster)
{
    std::vector<std::int32_t> werte(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        werte[static_cast<std::size_t>(i)] = 1 + (i * 7919 + 11) % groesster;
    return werte;
}

TEST_F(Wettlauf, Bild)
{
    Feld(Gemischt(24, 999));
    Alle_Sechs();
    Bild("anfang.png");
    QTest::mouseClick(c<QPushButton>(u"BtnVor"_s), Qt::LeftButton);
    for (int i = 0; i < 30; ++i)
        QTest::mouseClick(c<QPushButton>(u"BtnVor"_s), Qt::LeftButton);
    Bild("mitte.png");
    QTest::mouseClick(c<QPushButton>(u"BtnEnde"_s), Qt::LeftButton);
    Bild("ende.png");
}

} // namespace
