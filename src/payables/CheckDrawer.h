#pragma once
// Printing a check of the queue of checks to print: the check is printed
// from the bank-journal row that carries its reference, through the Check
// Template window, and then leaves the queue.
class QWidget;

namespace vostan {

class LedgerWindow;

// Prints the queued check shown in drawer row `row` (queue position
// row + 1).  With no row selected (row below 0), or no bank row carrying
// its reference, shows "Please select a check in the drawer to print." and
// changes nothing.  A cancelled print dialog leaves the check queued.  After
// a print the check leaves the queue, the counter on the checks-to-print
// icon shows the checks left (the dot hides at none) and the ledger is
// marked changed.  True when the check was printed and dequeued.
bool printQueuedCheck(LedgerWindow& ledger, int row, QWidget* parent);

} // namespace vostan
