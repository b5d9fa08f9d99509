/*
 * Reads and writes the text of algorithm files and recognises them by their extension. Reading
 * goes from the cheap checks on the file's entry to the checks on its bytes, and each failure ends
 * in one German message built from the display name and a reason. Writing turns the output class's
 * errors into the same exception type, so callers have one kind to catch.
 */
#include "lesson/ablaufdatei.h"

#include "platform/ausgabedatei.h"
#include "platform/fehler.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace vorfuehrung {

namespace {

[[noreturn]] void Nicht_Lesbar(const QString& pfad, const QString& grund)
{
    // The two-argument arg fills both places in one pass, so a "%2" within a file name is not
    // replaced by the reason.
    throw plattform::Fehler(u"Die Datei \u201E%1\u201C kann nicht geöffnet werden: %2"_s.arg(pfad, grund));
}

} // namespace

QString Ablaufdatei_Lesen(const QString& pfad)
{
    const QString name = plattform::Anzeigename(plattform::Pfad_Aus(pfad));
    const QFileInfo info(pfad);
    if (!info.exists())
        Nicht_Lesbar(name, u"nicht vorhanden"_s);
    if (!info.isFile())
        Nicht_Lesbar(name, u"keine gewöhnliche Datei"_s);
    const auto zuGross = [&] { Nicht_Lesbar(name, u"größer als 1 MiB"_s); };
    // Refuses by the reported size before opening; the bytes actually read are checked again
    // below. Exactly 1048576 bytes still pass, as read asks for one more to tell the difference.
    if (info.size() > Hoechste_Ablaufdatei)
        zuGross();
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        Nicht_Lesbar(name, datei.errorString());
    // A file that grew since it was looked at is still read no further than
    // the limit.
    const QByteArray bytes = datei.read(Hoechste_Ablaufdatei + 1);
    // A failing read may just return fewer bytes, so the error state has to be asked for
    // separately.
    if (datei.error() != QFileDevice::NoError)
        Nicht_Lesbar(name, datei.errorString());
    if (bytes.size() > Hoechste_Ablaufdatei)
        zuGross();
    // A NUL byte is valid UTF-8, so the decoder below would let it through.
    if (bytes.contains('\0'))
        Nicht_Lesbar(name, u"keine Textdatei"_s);
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoder works only when its result is converted to a QString. Declared as auto, text
    // would not be decoded yet when hasError is asked.
    QString text = utf8(bytes);
    if (utf8.hasError())
        Nicht_Lesbar(name, u"keine Textdatei in UTF-8"_s);
    return text;
}

void Ablaufdatei_Schreiben(const QString& pfad, const QString& text)
{
    try {
        plattform::Ausgabedatei datei(plattform::Pfad_Aus(pfad));
        const QByteArray bytes = text.toUtf8();
        datei.Schreiben(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        // Reached only after the write went through; an Ausgabefehler leaves the block before it.
        datei.Festschreiben();
    } catch (const plattform::Ausgabefehler& fehler) {
        throw plattform::Fehler(u"Die Datei \u201E%1\u201C kann nicht gespeichert werden: %2"_s.arg(
            plattform::Anzeigename(plattform::Pfad_Aus(pfad)), fehler.Meldung()));
    }
}

QString Ablaufname(const QString& pfad)
{
    const QString datei = QFileInfo(pfad).fileName();
    // ".ablauf" has 7 characters: "sort.ablauf" becomes "sort", "SORT.ABLAUF" becomes "SORT", and
    // "liste.txt" stays whole.
    return Ist_Ablaufdatei(datei) ? datei.chopped(7) : datei;
}

bool Ist_Ablaufdatei(const QString& pfad)
{
    return pfad.endsWith(u".ablauf"_s, Qt::CaseInsensitive);
}

} // namespace vorfuehrung
