#pragma once
// Drag text between the program's own windows.  It travels under a private
// MIME type, so that drops from other applications are refused; some drag
// sources also leave it in the drop item, which the drop handler prefers.
#include <QString>
#include <optional>

class QMimeData;

namespace vostan {

inline constexpr char kDragMimeType[] = "application/x-vostan-drag";

// New drag data carrying the text under the private type.
QMimeData* makeDragData(const QString& text);
// The text of drag data from this program; nothing for anything else.
std::optional<QString> dragText(const QMimeData* data);
bool isOwnDrag(const QMimeData* data);

// `App.aDropItem`: the text of the drag in progress, set by drag sources
// that want the drop to use it.  Cleared when the drag ends.  The
// application object hands its property in as the one store (nullptr goes
// back to a store of this file's own, for code running without it).
void useDropItemStore(QString* store);
QString dropItem();
void setDropItem(const QString& text);
// Returns the drop item and empties it.
QString takeDropItem();

// The text a drop uses: the drop item when it holds one (emptying it),
// otherwise the drag's own text.
QString droppedText(const QString& dragItemText);

} // namespace vostan
