#pragma once

#include <QString>

#include <functional>

class QMimeData;
class QWidget;

namespace vorfuehrung {

// Lets the window take one ".ablauf" file dropped on it, which oeffnen gets
// as a path; every other drop goes on to what else the window takes.
void Ablaufdateien_Annehmen(QWidget& fenster, std::function<void(const QString& pfad)> oeffnen);

// The path of the one local ".ablauf" file that the drop carries, or
// empty.
QString Gezogenes_Verfahren(const QMimeData* daten);

} // namespace vorfuehrung
