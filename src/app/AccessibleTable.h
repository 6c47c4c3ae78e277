#pragma once
// What a screen reader finds of a table (QTableView and its kin): its
// headings and cells, as Qt lays them out, with one difference.  Qt's cell
// answers the assistive "Toggle" by selecting or deselecting the cell, so a
// check box in a cell (a bank row's cleared mark, an item's Tx tick) could
// not be turned by a screen reader at all.  Here a cell that shows a check
// box turns it on "Toggle" exactly as the space bar does, through the
// list's own handling of the key; other cells keep Qt's selection toggle.
#include <QModelIndex>

class QAbstractItemView;
class QAccessibleInterface;
class QTableView;

namespace vostan {

// The interface for a table; the accessible factory hands it out.
QAccessibleInterface* newTableAccessible(QTableView* table);

// Turns the check box of the cell at index as Space on it does; false when
// the list took no action (no check box, a disabled cell, a refused change).
bool toggleCheckCell(QAbstractItemView* view, const QModelIndex& index);

} // namespace vostan
