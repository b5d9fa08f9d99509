#pragma once

// Reading the system clipboard and what is dragged onto a window, which
// another program may fill with far more than the window could hold.

#include <QString>

class QMimeData;

namespace plattform {

// The clipboard's text, or an empty one when it holds none. The toolkit
// reads the whole text at once; when memory cannot hold it, this throws
// std::bad_alloc, so a caller inside an error boundary refuses with the
// program's message instead of ending in the toolkit.
QString Zwischenablage_Text();

// The one local file a drag carries, or an empty text. What memory cannot
// hold of another program's drag is no file.
QString Gezogene_Datei(const QMimeData* daten);

} // namespace plattform
