#pragma once

#include <QString>

#include <string_view>

namespace plattform {

// The Qt-free parts of the program (the algorithm table, the series' core)
// hold their texts as UTF-8.
inline QString Text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace plattform
