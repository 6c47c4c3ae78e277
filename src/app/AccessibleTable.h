#pragma once
// What a screen reader finds of a table (QTableView and its kin): its
// headings and cells, as Qt lays them out, with one difference.  Qt's cell
// answers the assistive "Toggle" by selecting or deselecting the cell, so a
// check box in a cell (a bank row's cleared mark, an item's Tx tick) could
// not be turned by a screen reader at all.  Here a cell that shows a check
// box turns it on "Toggle" exactly as the space bar does, through the
// list's own handling of the key; other cells keep Qt's selection toggle.
#include <QAccessibleInterface>
#include <QModelIndex>

class QAbstractItemView;
class QTableView;
class QWidget;

namespace vostan {

// A part of a widget that is no object of its own and holds no parts (a
// list's heading or cell, a page tab): it stands under its widget, in the
// widget's window.
class WidgetPartAccessible : public QAccessibleInterface {
public:
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

protected:
    // The widget the part belongs to; none once it has gone.
    virtual QWidget* owner() const = 0;
};

// The interface for a table; the accessible factory hands it out.
QAccessibleInterface* newTableAccessible(QTableView* table);

// Turns the check box of the cell at index as Space on it does; false when
// the list took no action (no check box, a disabled cell, a refused change).
bool toggleCheckCell(QAbstractItemView* view, const QModelIndex& index);

} // namespace vostan
