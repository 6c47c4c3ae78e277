#pragma once
// What the payroll windows share of the open ledger and of the common
// dialogs: the payroll store, the chart of accounts, the payroll journal's
// rows (a posting's transaction tells the list over them), the changed
// mark, the two-line messages and questions, and the bands the entry forms
// paint.
#include "books/LedgerData.h"

#include <QString>

class QPainter;
class QWidget;

namespace vostan::payroll {

// The open ledger's books; an empty main window is made when none is open.
LedgerData& books();
PersonnelStore& store();
// The payroll journal rows (26 cells each).
const PayrollRows& payJournal();

// The chart of accounts of the open ledger.
QList<ChartRow> chartRows();
void appendChartRow(const ChartRow& row);

// A two-line message, waited for.
void showMessage(QWidget* parent, const QString& headline, const QString& detail);
// A two-line OK/Cancel question asked with a fresh PayMessage whose OK
// button reads okCaption; returns "OK", "Cancel", or empty when the dialog
// ended otherwise.  With keepByDefault (a question whose OK throws work
// away) Return presses Cancel.
QString ask(QWidget* parent, const QString& headline, const QString& detail,
            const QString& okCaption = QStringLiteral("OK"), bool keepByDefault = false);

// The bands of the employee and payroll entry windows: a header band of
// headerHeight with a rule below it, a rule 33 above the bottom and a footer
// band from 25 above the bottom, in the appearance's band colour.
void paintFormBands(QPainter& painter, const QWidget& window, int headerHeight);

} // namespace vostan::payroll
