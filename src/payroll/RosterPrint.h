#pragma once
// `PayEntry.printRoster`: the employee roster through the print dialog, or
// the refusal while no payroll has been entered.
class QWidget;

namespace vostan {

struct LedgerData;

// Returns false when it was refused or the print dialog was cancelled; the
// refusal is shown over parent.
bool printRoster(const LedgerData& books, QWidget* parent);

} // namespace vostan
