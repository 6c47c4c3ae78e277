#pragma once
// Prints a sales document (an invoice or a folio document) or the cash
// sheet report as one job through the print dialog, starting from the
// stored page setup.
#include "sales/CashSheetReport.h"
#include "sales/SalesDocument.h"

class QWidget;

namespace vostan {

// False when the dialog was cancelled or the printer could not be opened:
// nothing was printed.
bool printSalesDocument(const SalesDocument& document, const QString& pageSetup,
                        const QString& logoFile, QWidget* parent);

// The cash sheet report; no logo.  False when the dialog was cancelled.
bool printCashSheetReport(const CashSheetReport& report, const QString& pageSetup, QWidget* parent);

} // namespace vostan
