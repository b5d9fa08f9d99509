#pragma once

// Included by every test that compares texts: GoogleTest finds this next to
// QString, so failures print text, not UTF-16 code units.

#include <QString>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* aus)
{
    *aus << '"' << text.toStdString() << '"';
}
