#pragma once
// Adding the rows of a journal line file to the open ledger, all at once,
// as appending them to their lists one by one would: each journal's rows
// after its own rows in file order, an account the chart lacks added to it
// with the row's title, the description of each bank row remembered with
// its account, and the item lines of invoices and purchases counted in the
// price list at the next save.
#include "exchange/JournalLines.h"

namespace vostan {

struct LedgerData;

void appendJournalImport(LedgerData& data, LineImport&& import);

} // namespace vostan
