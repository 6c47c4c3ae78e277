#pragma once
// The books of the ledger the main window has open, for the windows that
// read and post to them.  The main window gives its books here while it is
// open and takes them back when it closes.  The entry, sales and payables
// windows outlive the main window that opened them (a price list stays
// open while another ledger replaces the first), so they ask here each time
// instead of keeping a reference that would outlive the books.
#include "books/LedgerData.h"

namespace vostan {

// The open ledger's books, or nullptr while no main window is open.
LedgerData* openBooks();
// The open ledger's books for a window that only reads them; with no main
// window open, the books of no ledger (every journal and record empty).
const LedgerData& openBooksOrNone();
// Called by the main window: its books while it is open, nullptr after.
void setOpenBooks(LedgerData* books);

} // namespace vostan
