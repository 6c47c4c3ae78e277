#pragma once
// Prints a sales document (an invoice or a folio document) as one job
// through the print dialog, starting from the stored page setup, with
// the ledger's logo on every page.
#include "sales/SalesDocument.h"

class QWidget;

namespace vostan {

// False when the dialog was cancelled or the printer could not be opened:
// nothing was printed.
bool printSalesDocument(const SalesDocument& document, const QString& pageSetup,
                        const QString& logoFile, QWidget* parent);

} // namespace vostan
