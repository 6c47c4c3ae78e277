// The withholding tables in the ledger file: every one of the 21 elements
// is written and read back in its place.
#include "file/LedgerLoad.h"
#include "file/LedgerSave.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace vostan;

TEST(PayrollTablesFile, EveryTableElementComesBackInItsPlace)
{
    test::TempFolder folder;
    LedgerData books;
    for (int e = 0; e < PersonnelStore::kStoredTaxElements; ++e)
        books.Personnel.Taxes[e] = e == 0 ? QStringLiteral("Monthly\t4300\t8600\t12900")
                                          : QStringLiteral("%1\t1\t2\t3\t4\t5\t6\t7").arg(e * 1000);
    books.Personnel.Taxes[21] = QStringLiteral("spare");
    books.Personnel.PayPrefs = QStringLiteral("1.5\t2");
    saveLedger(books, folder.path("Books.ldg"));

    LedgerData reopened;
    reopened.ledger.open(folder.path("Books.ldg"), Database::Mode::ReadWrite);
    loadLedger(reopened.ledger, reopened);
    for (int e = 0; e < PersonnelStore::kStoredTaxElements; ++e)
        EXPECT_EQ(reopened.Personnel.Taxes[e], books.Personnel.Taxes[e]) << e;
    // The spare element is never stored.
    EXPECT_EQ(reopened.Personnel.Taxes[21], "");
}
