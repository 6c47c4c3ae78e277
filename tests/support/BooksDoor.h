#pragma once
// The tests' and benchmarks' door to the books' storage: the key that
// writes a journal's rows, the chart's accounts and the payroll journal's
// rows directly, so that a fixture can build books row by row and a test can
// reach a model's own calls.  The program itself has no such door: it
// changes the books through a LedgerTransaction.
#include "books/BooksKey.h"
#include "books/LedgerData.h"

namespace vostan {

struct BooksTestDoor {
    static BooksKey key() { return BooksKey(); }
};

namespace test {

inline BooksKey booksKey()
{
    return BooksTestDoor::key();
}

// The payroll journal's rows, to be written.
inline PayrollRows& payRows(LedgerData& data)
{
    return data.PayJnl.rows(booksKey());
}

} // namespace test
} // namespace vostan
