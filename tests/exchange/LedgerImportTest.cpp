// Importing another ledger file: what it brings, with every column of its
// employees and payroll rows, and the refusal of a file that is no ledger.
#include "exchange/LedgerImport.h"
#include "../file/LedgerFixture.h"
#include "file/LedgerSave.h"
#include "support/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

namespace vostan {
namespace {

TEST(LedgerImport, AppendsJournalsEmployeesPayrollJobsAndBills)
{
    test::TempFolder folder;
    const QString path = folder.path("other.ldg");
    {
        LedgerData source;
        test::fillLedger(source);
        // A negative payroll amount and the later employee columns are kept.
        source.PayJnl[0][10] = "-3.00";
        saveLedger(source, path);
    }
    LedgerImport read = readLedgerFile(path);
    ASSERT_TRUE(read.ok()) << read.error.toStdString();

    LedgerData target;
    target.JobList = {"", "J-0\tOld"};
    test::addRow(target, JournalKind::Cash,
                 {"1/1/25", "Opening", "D0", "301", "", "5.00", "Bank", "Cap"});
    appendLedgerImport(*read.source, target);

    EXPECT_EQ(target.journal(JournalKind::Cash).rowCount(), 4);
    EXPECT_EQ(target.journal(JournalKind::Cash).row(1).cell(Col::Description), "Acme Rent");
    EXPECT_EQ(target.journal(JournalKind::Folios).rowCount(), 0); // folios never come
    ASSERT_EQ(target.Personnel.Data.size(), 2);
    EXPECT_EQ(target.Personnel.Data[0][16], "Pat Doe field 16");
    ASSERT_EQ(target.PayJnl.size(), 1);
    EXPECT_EQ(target.PayJnl[0][10], "-3.00");
    EXPECT_EQ(target.PayJnl[0][25], "Y");
    EXPECT_EQ(target.JobList, (QStringList{"", "J-0\tOld", "J-1\tKitchen", "J-7\tRoof"}));
    EXPECT_EQ(target.unpaidbills, (QStringList{"", "bill one", "bill two"}));
}

TEST(LedgerImport, RefusesAFileThatIsNoLedger)
{
    test::TempFolder folder;
    const QString path = folder.path("notes.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("1/2/22\tRent\t1001\t601\t5\t\tfalse\tBank\tRent\n");
    file.close();
    const LedgerImport read = readLedgerFile(path);
    EXPECT_EQ(read.error, "Vostan cannot import this file.");
    EXPECT_EQ(read.source, nullptr);

    const LedgerImport missing = readLedgerFile(folder.path("gone.ldg"));
    EXPECT_TRUE(missing.missing);
}

// Mended: another ledger's trigger ran inside the open ledger's books.
TEST(LedgerImport, ALedgerWhoseSchemaHoldsMoreThanALedgersTablesIsRefused)
{
    test::TempFolder folder;
    const QString path = folder.path("other.ldg");
    {
        LedgerData source;
        test::fillLedger(source);
        saveLedger(source, path);
        source.ledger.exec("create trigger falsify after insert on Cash begin delete from Cash; "
                           "end");
    }
    const LedgerImport read = readLedgerFile(path);
    EXPECT_FALSE(read.ok());
    EXPECT_EQ(read.source, nullptr);
    EXPECT_TRUE(read.error.contains("trigger")) << read.error.toStdString();
}

} // namespace
} // namespace vostan
