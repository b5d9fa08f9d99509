/*
 * Judges the drawn icons by their pixels instead of comparing them with stored pictures. Bild
 * renders an icon at a given size, scale factor and mode, Deckende keeps the nearly opaque pixels,
 * and Anteil gives the share of them that meets a colour condition. A glyph passes if its strokes
 * mostly have the expected hue and turn entirely grey when disabled. The program icon is judged by
 * its number of distinct colours, and the window by whether its buttons carry icons.
 */
#include "tests/textausgabe.h"
#include "window/glyphen.h"
#include "window/tform1.h"

#include <QImage>
#include <QPushButton>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The edge is in logical pixels: 18 at factor 2 gives a picture of 36 by 36. One common pixel
// format lets two renderings be compared directly.
QImage Bild(const QIcon& symbol, int kante, qreal faktor, QIcon::Mode modus = QIcon::Normal)
{
    return symbol.pixmap(QSize(kante, kante), faktor, modus).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The edge pixels of an antialiased stroke are left out: their colour is
// mostly the transparent background's.
std::vector<QRgb> Deckende(const QImage& bild)
{
    std::vector<QRgb> pixel;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if (qAlpha(bild.pixel(x, y)) >= 224)
                pixel.push_back(bild.pixel(x, y));
    return pixel;
}

// Strictly greater on both sides, so a grey pixel does not count as green.
bool Gruen(QRgb p)
{
    return qGreen(p) > qRed(p) && qGreen(p) > qBlue(p);
}

bool Blau(QRgb p)
{
    return qBlue(p) > qRed(p) && qBlue(p) > qGreen(p);
}

// Brown, ochre and grey all have no less red than green and no less green than blue.
bool BraunOderGrau(QRgb p)
{
    return qRed(p) >= qGreen(p) && qGreen(p) >= qBlue(p);
}

bool Grau(QRgb p)
{
    constexpr int toleranz = 16;
    // All three pairs are needed: 100, 110, 120 passes the first two with differences of 10, but
    // red and blue are 20 apart.
    return std::abs(qRed(p) - qGreen(p)) <= toleranz && std::abs(qGreen(p) - qBlue(p)) <= toleranz
        && std::abs(qRed(p) - qBlue(p)) <= toleranz;
}

double Anteil(const std::vector<QRgb>& pixel, const std::function<bool(QRgb)>& bedingung)
{
    const auto treffer = std::count_if(pixel.begin(), pixel.end(), bedingung);
    // An empty list would give 0/0, a NaN that fails the comparisons made with it.
    return static_cast<double>(treffer) / static_cast<double>(pixel.size());
}

TEST(Glyphen, SindGezeichnetInIhrerFarbeUndGrauWennGesperrt)
{
    const struct {
        const char* name;
        QIcon symbol;
        bool (*farbe)(QRgb);
    } faelle[] = {
        {"Haken", fenster::glyphen::Haken(), Gruen},
        {"Kreispfeile", fenster::glyphen::Kreispfeile(), Gruen},
        {"Fragezeichen", fenster::glyphen::Fragezeichen(), Blau},
        {"OffeneTuer", fenster::glyphen::OffeneTuer(), BraunOderGrau},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        ASSERT_FALSE(fall.symbol.isNull());
        for (const qreal faktor : {1.0, 2.0}) {
            SCOPED_TRACE(faktor);
            const QImage normal = Bild(fall.symbol, 18, faktor);
            // A missing high-resolution picture would come back at 18 pixels.
            ASSERT_EQ(normal.size(), QSize(18, 18) * faktor);
            EXPECT_EQ(qAlpha(normal.pixel(0, 0)), 0) << "background not transparent";

            const std::vector<QRgb> deckend = Deckende(normal);
            // At least a twentieth of the area: 324 / 20 = 16 pixels at factor 1, 1296 / 20 = 64
            // at factor 2. It also guarantees Anteil a list that is not empty.
            ASSERT_GE(deckend.size(), static_cast<std::size_t>(normal.width() * normal.height() / 20))
                << "hardly anything drawn";
            EXPECT_GE(Anteil(deckend, fall.farbe), 0.9);

            const QImage gesperrt = Bild(fall.symbol, 18, faktor, QIcon::Disabled);
            ASSERT_EQ(gesperrt.size(), normal.size());
            EXPECT_NE(gesperrt, normal);
            // Comparing with exactly 1.0 is sound here, since a count divided by itself gives
            // precisely that.
            EXPECT_EQ(Anteil(Deckende(gesperrt), Grau), 1.0);
        }
    }
}

TEST(Programmsymbol, HaeltSichInJederGroesseAnSechzehnFarben)
{
    const QIcon symbol = fenster::glyphen::Programmsymbol();
    for (const int kante : {32, 48, 64, 128, 256}) {
        SCOPED_TRACE(kante);
        const QImage bild = Bild(symbol, kante, 1.0);
        ASSERT_EQ(bild.size(), QSize(kante, kante));
        // Every pixel drawn counts, so a blended edge would show as a colour too.
        QSet<QRgb> farben;
        for (int y = 0; y < kante; ++y)
            for (int x = 0; x < kante; ++x)
                if (qAlpha(bild.pixel(x, y)) > 0)
                    farben.insert(bild.pixel(x, y));
        EXPECT_LE(farben.size(), 16);
        EXPECT_GE(farben.size(), 4) << "no picture to speak of";
    }
}

TEST(Fenster, TraegtDieGlyphenUndDasProgrammsymbol)
{
    // The form is not shown; the icons have to be in place once it is constructed.
    const TForm1 form;
    for (const QString& name : {u"BitBtnZahlenErzeugen"_s, u"BitBtnReset"_s, u"BitBtnInfo"_s, u"BitBtnSchliessen"_s}) {
        SCOPED_TRACE(name.toStdString());
        const auto* knopf = form.findChild<QPushButton*>(name);
        ASSERT_NE(knopf, nullptr);
        EXPECT_FALSE(knopf->icon().isNull());
        EXPECT_EQ(knopf->iconSize(), QSize(18, 18));
    }
    EXPECT_FALSE(form.windowIcon().isNull());
}

} // namespace
