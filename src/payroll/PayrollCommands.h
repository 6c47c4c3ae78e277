#pragma once
// The payroll reports as the menu commands of the main window, the payroll
// entry window and the payroll report window start them, over the open
// ledger's books; the main window (or the window the command came from) is
// the dialogs' parent.
class QWidget;

namespace vostan {

struct LedgerData;

// `PayEntry.journalReport`: the payroll journal report.
void journalReport(LedgerData& books, QWidget* parent);
// `PayEntry.quarterlyReport`: the quarterly payroll report.
void quarterlyReport(LedgerData& books, QWidget* parent);
// Report > Payroll > Job Hours: the hours on jobs.
void PayrollJobHours_Action();

} // namespace vostan
