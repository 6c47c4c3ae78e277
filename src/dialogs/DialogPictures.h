#pragma once
// The pictures the common dialogs show on their icon canvases.
#include <QPixmap>

namespace vostan {

// The application icon at 64 × 64, loaded once: the resource
// ":/pictures/Vostan64.png" when the application carries it, otherwise the
// application's window icon.
QPixmap Vostan64();

// The ledger pad picture of the server connection dialog, loaded once from
// ":/pictures/LedgerPad.png", falling back to the application icon.
QPixmap LedgerPad();

} // namespace vostan
