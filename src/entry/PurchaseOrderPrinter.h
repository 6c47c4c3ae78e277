#pragma once
// Prints a purchase order: a fresh printer seeded with the stored page
// setup, the print dialog, then the order drawn on the printer's pages.
#include "entry/PurchasePosting.h"

class QWidget;

namespace vostan {

// False when the dialog was cancelled or the printer could not be opened:
// nothing was printed then.  logoFile is drawn when it names a picture.
bool printPurchaseOrder(const PurchaseDocument& purchase, const QString& pageSetup,
                        const QString& entityData, const QString& logoFile, QWidget* parent);

} // namespace vostan
