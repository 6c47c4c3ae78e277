// Not a test of its own: ctest books_door_refuses_other_writers compiles
// this file and expects the compiler to refuse it.  A writer outside the
// books, the loaders and LedgerTransaction cannot make the books' key, and
// so cannot write a journal's rows, the chart or the payroll journal.
#include "books/ChartModel.h"
#include "books/LedgerData.h"
#include "books/PayrollModel.h"

namespace vostan {

void writeAroundTheTransaction(LedgerData& data)
{
    data.journal(JournalKind::Cash).appendRow(BooksKey(), JournalRow());
    data.chart().appendRow(BooksKey(), ChartRow{});
    data.PayJnl.rows(BooksKey()).append(QStringList());
    data.chart().sortByNumber(BooksKey());
    data.payroll().reorderRows(BooksKey(), {});
}

} // namespace vostan
