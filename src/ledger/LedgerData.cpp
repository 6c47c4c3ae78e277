/*
 * Makes a journal model per listed kind, at the index journal() reads.
 */
#include "ledger/LedgerData.h"

namespace vostan {

LedgerData::LedgerData()
{
    for (JournalKind kind : kJournalKinds)
        journals[static_cast<size_t>(kind)] = std::make_unique<JournalModel>(kind);
}

} // namespace vostan
