#pragma once
// `PayEntry.printRoster`: the employee roster through the print dialog, or
// the refusal while no payroll has been entered.
namespace vostan {

class LedgerWindow;

// Returns false when it was refused or the print dialog was cancelled.
bool printRoster(LedgerWindow& window);

} // namespace vostan
