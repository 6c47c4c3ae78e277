#pragma once
// A cell of a list or table whose text its column cuts short ("Acme Sup…")
// shows the whole text in a tip when the pointer rests on it, as a label
// too narrow for its caption would.  A cell whose model gives a tip of its
// own keeps that tip, and a cell shown whole shows the list's own tip.  One
// rule for every list of the program.
#include <QString>

class QAbstractItemView;
class QModelIndex;

namespace vostan::platform {

// From now on every list and table of the application shows its cut texts
// whole in their tips.
void installCutTextTips();

// The text of the cell when its column shows it cut, else empty.
QString cutText(const QAbstractItemView& view, const QModelIndex& index);

} // namespace vostan::platform
