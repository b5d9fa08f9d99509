// The installed icons are files, the window's icon is drawn in code; these
// checks keep the three pictures the same. After changing the drawing,
// rewrite the PNG with the symbol_schreiben target and redraw the SVG.

#include "tests/textausgabe.h"
#include "window/glyphen.h"

#include <QColor>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace Qt::StringLiterals;

namespace {

const QString PngDatei = QString::fromUtf8(ORDNARIUM_SYMBOL_PNG);
const QString SvgDatei = QString::fromUtf8(ORDNARIUM_SYMBOL_SVG);

QImage Gezeichnet()
{
    return fenster::glyphen::Programmsymbol()
        .pixmap(QSize(32, 32), 1.0)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

// The first pixel in which two pictures differ, as text, or nothing.
std::optional<std::string> Abweichung(const QImage& ist, const QImage& soll)
{
    if (ist.size() != soll.size())
        return "size " + std::to_string(ist.width()) + "x" + std::to_string(ist.height());
    for (int y = 0; y < soll.height(); ++y)
        for (int x = 0; x < soll.width(); ++x)
            if (ist.pixel(x, y) != soll.pixel(x, y))
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is "
                    + QColor::fromRgba(ist.pixel(x, y)).name(QColor::HexArgb).toStdString() + ", expected "
                    + QColor::fromRgba(soll.pixel(x, y)).name(QColor::HexArgb).toStdString();
    return std::nullopt;
}

// Paints an SVG made only of filled rectangles, the form the icon keeps to.
// Any element or attribute beyond that form is reported rather than skipped,
// since skipping it would let the files drift apart unnoticed.
QImage SvgAlsBild(QIODevice& datei, QString& fehler)
{
    const QHash<QString, QStringList> erlaubt{
        {u"svg"_s, {u"width"_s, u"height"_s, u"viewBox"_s, u"shape-rendering"_s}},
        {u"title"_s, {}},
        {u"g"_s, {u"id"_s}},
        {u"rect"_s, {u"id"_s, u"x"_s, u"y"_s, u"width"_s, u"height"_s, u"fill"_s}},
    };
    QImage bild(32, 32, QImage::Format_ARGB32);
    bild.fill(Qt::transparent);
    QPainter maler(&bild);
    QXmlStreamReader xml(&datei);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QString name = xml.name().toString();
        const QXmlStreamAttributes attribute = xml.attributes();
        if (!erlaubt.contains(name)) {
            fehler = u"element "_s + name;
            continue;
        }
        for (const QXmlStreamAttribute& a : attribute)
            if (!erlaubt[name].contains(a.name()))
                fehler = name + u" with attribute "_s + a.name();
        if (name == u"svg" && attribute.value("viewBox"_L1) != u"0 0 32 32")
            fehler = u"viewBox is not 0 0 32 32"_s;
        if (name != u"rect")
            continue;
        const QColor farbe = QColor::fromString(attribute.value("fill"_L1));
        if (!farbe.isValid())
            fehler = u"rect without a plain fill colour"_s;
        maler.fillRect(QRectF(attribute.value("x"_L1).toDouble(), attribute.value("y"_L1).toDouble(),
                              attribute.value("width"_L1).toDouble(), attribute.value("height"_L1).toDouble()),
                       farbe);
    }
    if (xml.hasError())
        fehler = xml.errorString();
    return bild;
}

TEST(Programmsymbol, PngGleichtDemGezeichnetenSymbol)
{
    QImage png;
    ASSERT_TRUE(png.load(PngDatei)) << PngDatei.toStdString();
    const auto abweichung = Abweichung(png.convertToFormat(QImage::Format_ARGB32), Gezeichnet());
    EXPECT_FALSE(abweichung) << PngDatei.toStdString() << ": " << *abweichung;
}

TEST(Programmsymbol, SvgZeigtDasselbeBild)
{
    QFile svg(SvgDatei);
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly)) << SvgDatei.toStdString();
    QString fehler;
    const QImage bild = SvgAlsBild(svg, fehler);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.toStdString();
    const auto abweichung = Abweichung(bild, Gezeichnet());
    EXPECT_FALSE(abweichung) << SvgDatei.toStdString() << ": " << *abweichung;
}

// The comparison itself must see a change of a single pixel, or the two
// checks above would pass on any picture.
TEST(Programmsymbol, AbweichungFindetEinEinzelnesPixel)
{
    const QImage soll = Gezeichnet();
    QImage ist = soll;
    ist.setPixel(20, 9, qRgb(255, 0, 0));
    EXPECT_EQ(Abweichung(ist, soll), "pixel (20, 9) is #ffff0000, expected #ffffffff");
    EXPECT_FALSE(Abweichung(soll, soll));
}

} // namespace
