#pragma once
// The payroll reports as the menu commands of the main window, the payroll
// entry window and the payroll report window start them.
namespace vostan {

class LedgerWindow;

// `PayEntry.journalReport`: the payroll journal report.
void journalReport(LedgerWindow& window);
// `PayEntry.quarterlyReport`: the quarterly payroll report.
void quarterlyReport(LedgerWindow& window);

} // namespace vostan
