#pragma once

#include <QString>

#include <cstdint>

// The files of own algorithms: UTF-8 text with the extension ".ablauf".
namespace vorfuehrung {

// Larger files are no algorithm a class writes, and are refused before
// they are read.
inline constexpr std::int64_t Hoechste_Ablaufdatei = std::int64_t{1} << 20;

// The text of the file; throws plattform::Fehler with the message where it
// is no regular file, cannot be read, is larger than Hoechste_Ablaufdatei,
// or is no text (a NUL byte or bytes that are not UTF-8).
QString Ablaufdatei_Lesen(const QString& pfad);

// Writes the text as UTF-8, the old file replaced only once the new one is
// complete; throws plattform::Fehler with the message.
void Ablaufdatei_Schreiben(const QString& pfad, const QString& text);

// The algorithm's name a file gives: its name without ".ablauf".
QString Ablaufname(const QString& pfad);

// Whether the path names a file of this kind, by its extension.
bool Ist_Ablaufdatei(const QString& pfad);

} // namespace vorfuehrung
