#pragma once
// The bank balance: the cash balance over the bank journal's cleared rows
// only (the rows whose mark is set).
#include "core/Journal.h"

#include <vector>

namespace vostan {

double bankBalance(const std::vector<JournalRow>& rows);

} // namespace vostan
