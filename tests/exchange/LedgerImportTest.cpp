// Importing another ledger file: what it brings, with every column of its
// employees and payroll rows, and the refusal of a file that is no ledger or
// holds a value that does not read.
#include "exchange/LedgerImport.h"
#include "../file/LedgerFixture.h"
#include "file/LedgerSave.h"
#include "support/BooksDoor.h"
#include "support/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

namespace vostan {
namespace {

// Saves a filled ledger to a temporary folder, reads it back with readLedgerFile and, in the first
// test, joins it to open books with appendLedgerImport. Reading and appending are separate steps:
// the read yields either a source to append or an error text, so the target is touched only after
// ok() has been checked. The refusal tests damage a saved file through SQL, or write one of
// another kind, and compare the error.
TEST(LedgerImport, AppendsJournalsEmployeesPayrollJobsAndBills)
{
    test::TempFolder folder;
    const QString path = folder.path("other.ldg");
    {
        // The source lives only in this block, so everything found in the target later must have
        // travelled through the file.
        LedgerData source;
        test::fillLedger(source);
        // A negative payroll amount and the later employee columns are kept.
        source.PayJnl.rows(test::booksKey()).setCell(0, 10, "-3.00");
        saveLedger(source, path);
    }
    const LedgerImport read = readLedgerFile(path);
    // Must stop the test on failure, since a refused read can leave source null and it is
    // dereferenced below.
    ASSERT_TRUE(read.ok()) << read.error.toStdString();

    LedgerData target;
    // The target starts with entries of its own, so the checks can tell appending from replacing.
    target.JobList = {"", "J-0\tOld"};
    test::addRow(target, JournalKind::Cash,
                 {"1/1/25", "Opening", "D0", "301", "", "5.00", "Bank", "Cap"});
    appendLedgerImport(*read.source, target);

    // One opening row plus three imported ones; row 1 below is therefore the first imported row,
    // after the target's own row 0.
    EXPECT_EQ(target.journal(JournalKind::Cash).rowCount(), 4);
    EXPECT_EQ(target.journal(JournalKind::Cash).row(1).cell(Col::Description), "Acme Rent");
    // Mended: the folios stayed behind.
    EXPECT_EQ(target.journal(JournalKind::Folios).rowCount(), 1);
    ASSERT_EQ(target.Personnel.Data.size(), 2);
    EXPECT_EQ(target.Personnel.Data[0][16], "Pat Doe field 16");
    ASSERT_EQ(target.PayJnl.size(), 1);
    EXPECT_EQ(target.PayJnl[0][10], "-3.00");
    EXPECT_EQ(target.PayJnl[0][25], "Y");
    // Existing jobs keep their place ahead of the imported ones, and the joined list holds a
    // single blank entry.
    EXPECT_EQ(target.JobList, (QStringList{"", "J-0\tOld", "J-1\tKitchen", "J-7\tRoof"}));
    EXPECT_EQ(target.unpaidbills, (QStringList{"", "bill one", "bill two"}));
}

// Mended: a date or an amount that did not read was kept as text or taken
// as 0, and a ledger without one of its tables (or of a journal's columns)
// imported what it had.
TEST(LedgerImport, RefusesATableOrValueThatDoesNotRead)
{
    struct Case {
        const char* name;
        const char* change; // SQL run on the saved source
        // A default QString is null, which compares equal to an empty one, so {} matches an error
        // left unset.
        QString refusal;    // empty: imported
    };
    // Row numbers in the messages count from 1. An absent date is judged by column: NULL is
    // refused for a folio's TransDate but accepted for PayEnd. SQLite reads 1e999 as infinity,
    // hence the "Inf" in that message.
    const Case cases[] = {
        {"a date that is no date", "UPDATE Cash SET TransDate = 'not a date' WHERE Ref = '1002'",
         "Cash, row 3: the date \"not a date\" does not read as a date."},
        {"an amount that is text", "UPDATE Cash SET Debit = 'abc' WHERE Ref = 'D1'",
         "Cash, row 2: the Debit \"abc\" is not a number."},
        {"a grouped amount kept as text", "UPDATE Sales SET TaxableSales = '1,000.50'",
         "Sales, row 1: the TaxableSales \"1,000.50\" is not a number."},
        {"a folio without a date", "UPDATE Folios SET TransDate = NULL",
         "Folios, row 1: the date \"\" does not read as a date."},
        {"a payroll amount that is text", "UPDATE Payroll SET Net = 'lots'",
         "Payroll, row 1: the Net \"lots\" is not a number."},
        {"a payroll date that is no date", "UPDATE Payroll SET PayEnd = 'soon'",
         "Payroll, row 1: the PayEnd \"soon\" does not read as a date."},
        {"an amount beyond any the books hold", "UPDATE Purchases SET Debit = 1e13",
         "Purchases, row 1: the Debit \"10000000000000.0\" is larger than any amount the books "
         "hold."},
        {"an infinite payroll amount", "UPDATE Payroll SET Gross = 1e999",
         "Payroll, row 1: the Gross \"Inf\" is larger than any amount the books hold."},
        {"a journal without its amounts", "ALTER TABLE Cash DROP COLUMN Credit",
         "The ledger's Cash table has no Credit column."},
        {"a payroll journal without its pay", "ALTER TABLE Payroll DROP COLUMN Net",
         "The ledger's Payroll table has no Net column."},
        {"a journal of an older shape", "ALTER TABLE General DROP COLUMN City", {}},
        {"a missing journal", "DROP TABLE Folios", "The ledger has no Folios table."},
        {"two missing tables", "DROP TABLE Payroll; DROP TABLE Unpaids",
         "The ledger has no Payroll, Unpaids tables."},
        {"blank amounts read as empty", "UPDATE Cash SET Credit = '' WHERE Ref = '1001'", {}},
        {"no period end", "UPDATE Payroll SET PayEnd = NULL", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder and ledger for each case keep one case's dropped tables or columns out of
        // the next.
        test::TempFolder folder;
        const QString path = folder.path("other.ldg");
        {
            LedgerData source;
            test::fillLedger(source);
            saveLedger(source, path);
            // Declared after source, so it closes first; both are gone before the file is read.
            Database db;
            db.open(path);
            db.exec(QString::fromLatin1(c.change));
        }
        const LedgerImport read = readLedgerFile(path);
        EXPECT_EQ(read.error, c.refusal);
        // Ties ok() to the error text: a read succeeds exactly when no refusal is expected.
        EXPECT_EQ(read.ok(), c.refusal.isEmpty());
    }

    test::TempFolder folder;
    const QString foreign = folder.path("other.db");
    {
        // A real database with an unrelated table gets its own message, unlike the plain text file
        // in the next test.
        Database db;
        db.open(foreign);
        db.exec(QStringLiteral("CREATE TABLE Notes (Body varchar)"));
    }
    EXPECT_EQ(readLedgerFile(foreign).error, "This database is not a Vostan ledger.");
}

TEST(LedgerImport, RefusesAFileThatIsNoLedger)
{
    test::TempFolder folder;
    const QString path = folder.path("notes.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("1/2/22\tRent\t1001\t601\t5\t\tfalse\tBank\tRent\n");
    // Closing flushes QFile's buffer; otherwise the reader could meet an empty file.
    file.close();
    const LedgerImport read = readLedgerFile(path);
    EXPECT_EQ(read.error, "Vostan cannot import this file.");
    EXPECT_EQ(read.source, nullptr);

    EXPECT_FALSE(readLedgerFile(folder.path("gone.ldg")).ok());
    // The two spellings differ only by "./", so comparing the path strings would not be enough.
    EXPECT_TRUE(isSameFile(path, folder.path("./notes.txt")));
    EXPECT_FALSE(isSameFile(path, folder.path("gone.ldg")));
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
        // Runs on the connection that saveLedger left open on the saved file. The tables and rows
        // stay as saved, so the trigger alone causes the refusal.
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
