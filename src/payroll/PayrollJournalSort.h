#pragma once
// The orders of the payroll journal pane, as the new order of its rows:
// element i is the index of the row that comes i-th.
#include "core/PayrollRows.h"
#include <QList>
#include <QStringList>
#include <vector>

namespace vostan {

// By pay date, oldest first; rows of one date by their cells in column
// order (the date text, then the name, then the reference ...).  A date that
// does not read sorts before every date.  Always ascending.
std::vector<int> payrollDateOrder(const PayrollRows& rows);

// By employee name, letter case ignored, rows of one name kept in their
// order; descending reverses the name order.
std::vector<int> payrollNameOrder(const PayrollRows& rows, bool descending);

// The sidebar rows of the employees with pay entries: each name once
// (letter case ignored; the first row from the top gives its spelling and
// account), in ascending order of "name TAB account", so that a name comes
// before a longer one that begins with it.  Empty names give no row.
QList<QStringList> payrollEmployeeRows(const PayrollRows& rows);

} // namespace vostan
