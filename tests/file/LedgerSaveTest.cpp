/*
 * Checks what a save leaves in the file, in memory and in the folder. The tests build books in
 * memory, save them under a temporary folder, then read the raw tables over the connection the
 * save left open, or load the file into a second LedgerData with reopen() and compare the two.
 * That second connection sees only what was committed, which is how the rollback test tells the
 * file's state from the memory's. Failed saves are provoked by temporary triggers, by a target
 * that is no ledger and by folder permissions. Several tests save the same books more than once,
 * so the order of their saves matters: each starts from the file and connection the one before it
 * left.
 */
#include "file/LedgerSave.h"
#include "file/LedgerFixture.h"
#include "file/LedgerLoad.h"
#include "file/LedgerSchema.h"
#include "support/BooksDoor.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace vostan;
using test::addRow;
using test::tableRows;

namespace {

// Opens a saved file on its own connection and loads it into a new ledger.
void reopen(const QString& path, LedgerData& into)
{
    into.ledger.open(path, Database::Mode::ReadWrite);
    loadLedger(into.ledger, into);
    into.Document = path;
}

// A file that cannot be opened gives an empty array, just as an empty file does, so a test that
// must tell the two apart has to check for existence as well.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(LedgerSave, EveryTableComesBackAfterSaveAndReopen)
{
    test::TempFolder folder;
    LedgerData books;
    test::fillLedger(books);
    saveLedger(books, folder.path("Books.ldg"));
    // The first save gives untitled books their path and leaves them connected to the new file.
    // The later tests rely on this when they read tables through books.ledger straight after
    // saving.
    EXPECT_EQ(books.Document, folder.path("Books.ldg"));
    EXPECT_TRUE(books.ledger.isOpen());

    LedgerData reopened;
    reopen(folder.path("Books.ldg"), reopened);
    test::expectSameBooks(books, reopened);

    // A second save onto the same file rewrites the tables without growing them.
    test::fillLedger(books); // same records again; journals doubled in memory
    // The three Cash rows are now six in memory. The file must hold those six: a save that added
    // them to the rows already there would leave nine.
    saveLedger(books, folder.path("Books.ldg"));
    LedgerData again;
    reopen(folder.path("Books.ldg"), again);
    test::expectSameBooks(books, again);
}

TEST(LedgerSave, StoredFormsOfDatesAmountsMarksAndRecords)
{
    test::TempFolder folder;
    LedgerData books;
    test::fillLedger(books);
    // The mark is passed as true on purpose, to show that the save drops it for this journal. The
    // amounts carry a thousands comma and accounting brackets, so that the stored numbers prove
    // they were parsed rather than copied as text.
    addRow(books, JournalKind::General,
           {"3/1/25", "Marked", "G2", "101", "1,234.50", "(2.00)", "General", "Bank"}, true);
    saveLedger(books, folder.path("Books.ldg"));
    Database& db = books.ledger;

    QStringList cash = tableRows(db, "Cash");
    // An ASSERT, because the lines below index the list and would read past its end if a row were
    // missing. The same is done for the payroll rows.
    ASSERT_EQ(cash.size(), 3);
    // Columns are joined with bars, in table order. The typed 1/5/25 is stored as 2025-01-05, the
    // amount as a real number and the mark as 1.
    EXPECT_EQ(cash[0], "2025-01-05|Acme Rent|1001|601|1200.0|0.0|1|Bank|Rent|0.0|J-7|12 Main "
                       "St|Springfield");
    // Fields count from 0, so after date, description, reference and account, field 4 is the
    // debit; field 6 is the mark.
    EXPECT_EQ(cash[2].section('|', 4, 4), "-15.0");
    // General rows never keep a mark; grouped and parenthesised amounts keep their figure.
    EXPECT_EQ(tableRows(db, "General").last(),
              "2025-03-01|Marked|G2|101|1234.5|-2.0|0|General|Bank|0.0|||");
    // Only the leading date takes the year-first form. The 1/30/25 further along the row is stored
    // as it was typed.
    EXPECT_EQ(tableRows(db, "Sales").first(), "2025-02-01|Invoice 7|7|120|107.5|0.0|0|Sales|"
                                              "Receivables|100.0|J-1|1/30/25|4 Elm|Shelbyville");
    EXPECT_EQ(tableRows(db, "Folios").first().section('|', 6, 6), "1");
    EXPECT_EQ(tableRows(db, "AccountChart"),
              QStringList({"101|Bank Account|0|0.0", "401|Sales|1|1200.5"}));
    EXPECT_EQ(tableRows(db, "ChecksToPrint"),
              QStringList({"check layout", "1/5/25;1001;Acme Rent"}));
    EXPECT_EQ(tableRows(db, "Queries"), QStringList({"|", "Rent|Description", "601|Account"}));
    // The tabs belong to one stored text: such a record is kept whole in a single column, while
    // bars mark the breaks between columns.
    EXPECT_EQ(tableRows(db, "JobList"), QStringList({"J-1\tKitchen", "J-7\tRoof"}));
    EXPECT_EQ(tableRows(db, "PayrollAccounts"), QStringList({"701", "210\t220\t230"}));
    EXPECT_EQ(tableRows(db, "PayrollTaxes").size(), 21);
    EXPECT_EQ(tableRows(db, "PayrollTaxes").first(), "52\t4300\t8600");
    EXPECT_EQ(tableRows(db, "Employees").size(), 2);
    // Books with payroll have the wide employees table. Books that never had any get twelve
    // columns, as a later test checks, so the count tells which form of the table the save made.
    EXPECT_EQ(db.columnCount("Employees"), 17);
    const QStringList payroll = tableRows(db, "Payroll");
    ASSERT_EQ(payroll.size(), 1);
    EXPECT_EQ(payroll[0].section('|', 0, 4), "2025-01-15|Pat Doe|2001|101|1000.0");
    // The hour columns have numeric affinity: 40.0 is kept as 40.
    EXPECT_EQ(payroll[0].section('|', 12, 13), "2025-01-14|40");
    EXPECT_EQ(tableRows(db, "Security"), QStringList({""}));
    EXPECT_TRUE(tableRows(db, "Descriptionary").isEmpty());
}

// Each date can be in one of three states: it parses and is stored year first, it does not parse
// and is stored as typed, or it is empty. No state may cost the row its other fields, so the
// amounts and descriptions are checked too.
TEST(LedgerSave, UnparsableDateTextIsKeptAndTheRowIsNotDropped)
{
    test::TempFolder folder;
    LedgerData books;
    addRow(books, JournalKind::Cash, {"1/5/25", "First", "1", "601", "10.00", "", "Bank", "Rent"});
    addRow(books, JournalKind::Cash,
           {"sometime", "Odd date", "2", "601", "11.00", "", "Bank", "Rent"});
    addRow(books, JournalKind::Cash, {"", "No date", "3", "601", "12.00", "", "Bank", "Rent"});
    QStringList pay = test::payrollRow("next week", "Pat Doe", "100.00");
    pay[12] = "pay end unknown";
    // Changing the pay rows goes through rows() with the key from booksKey(); reading them, as
    // PayJnl[0][0] does below, needs none.
    books.PayJnl.rows(test::booksKey()).append(pay);
    QStringList noPayEnd = test::payrollRow("1/15/25", "Lee Roe", "90.00");
    books.PayJnl.rows(test::booksKey()).append(noPayEnd);
    saveLedger(books, folder.path("Books.ldg"));

    EXPECT_EQ(tableRows(books.ledger, "Cash").size(), 3);
    const QStringList payroll = tableRows(books.ledger, "Payroll");
    ASSERT_EQ(payroll.size(), 2);
    EXPECT_EQ(payroll[0].section('|', 12, 12), "pay end unknown");
    // An empty pay end goes into the table as NULL, not as text, and the load must turn that NULL
    // back into an empty cell.
    EXPECT_EQ(payroll[1].section('|', 12, 12), "NULL");

    LedgerData reopened;
    reopen(folder.path("Books.ldg"), reopened);
    const JournalModel& cash = reopened.journal(JournalKind::Cash);
    ASSERT_EQ(cash.rowCount(), 3);
    EXPECT_EQ(cash.cell(1, Col::Date), "sometime");
    EXPECT_EQ(cash.cell(1, Col::Description), "Odd date");
    EXPECT_EQ(cash.cell(2, Col::Date), "");
    EXPECT_EQ(cash.cell(2, Col::Debit), "12.00");
    ASSERT_EQ(reopened.PayJnl.size(), 2);
    EXPECT_EQ(reopened.PayJnl[0][0], "next week");
    EXPECT_EQ(reopened.PayJnl[0][12], "pay end unknown");
    EXPECT_EQ(reopened.PayJnl[1][12], "");
}

// An empty list of rates is a real state of the books, not a record that was never set, so the
// save has to delete the old rows. The next test covers the records for which empty means the
// opposite.
TEST(LedgerSave, RemovingTheLastSalesTaxRateEmptiesTheTable)
{
    test::TempFolder folder;
    LedgerData books;
    test::fillLedger(books);
    saveLedger(books, folder.path("Books.ldg"));
    // Makes sure there was something to remove; without it the check for an empty table could pass
    // on a file that never held rates.
    ASSERT_EQ(tableRows(books.ledger, "SalesTaxes").size(), 2);

    books.SalesTaxRates.clear();
    saveLedger(books, folder.path("Books.ldg"));
    EXPECT_TRUE(tableRows(books.ledger, "SalesTaxes").isEmpty());

    LedgerData reopened;
    reopen(folder.path("Books.ldg"), reopened);
    EXPECT_TRUE(reopened.SalesTaxRates.isEmpty());
}

TEST(LedgerSave, UnsetRecordsAndUnsetPayrollLeaveTheirTablesAlone)
{
    test::TempFolder folder;
    LedgerData books;
    test::fillLedger(books);
    saveLedger(books, folder.path("Books.ldg"));

    // Opened again with the records unset in memory, and saved in place.
    LedgerData plain;
    reopen(folder.path("Books.ldg"), plain);
    // From here to the pay rows, each cleared member is one whose emptiness tells the save to keep
    // what the file has. The Cash journal and the members after it are written as they stand, even
    // when empty.
    plain.InvoiceAccts.clear();
    plain.PurchaseAccts.clear();
    plain.Personnel = PersonnelStore();
    plain.PayJnl.rows(test::booksKey()).clear();
    plain.journal(JournalKind::Cash).clear(test::booksKey());
    plain.LogoFile.clear();
    plain.entityData.clear();
    plain.checkLayout.clear();
    plain.checkList = {""};
    plain.windowSettings = "w";
    saveLedger(plain, folder.path("Books.ldg"));
    Database& db = plain.ledger;
    // The expected text comes from books, which still holds the records, since plain has just
    // cleared its own.
    EXPECT_EQ(tableRows(db, "InvoiceAccounts"), QStringList({books.InvoiceAccts}));
    EXPECT_EQ(tableRows(db, "PurchaseAccounts"), QStringList({books.PurchaseAccts}));
    EXPECT_EQ(tableRows(db, "PayrollPrefs"), QStringList({books.Personnel.PayPrefs}));
    EXPECT_EQ(tableRows(db, "Employees").size(), 2);
    // The single pay row of the first save is still there although PayJnl is empty in memory. An
    // emptied Cash journal, by contrast, empties its table.
    EXPECT_EQ(tableRows(db, "Payroll").size(), 1);
    // Everything else is rewritten from memory.
    EXPECT_TRUE(tableRows(db, "Cash").isEmpty());
    EXPECT_TRUE(tableRows(db, "EntityLogo").isEmpty());
    EXPECT_EQ(tableRows(db, "Entity"), QStringList({""}));
    EXPECT_EQ(tableRows(db, "ChecksToPrint"), QStringList({""}));
    EXPECT_EQ(tableRows(db, "WindowSettings"), QStringList({"w"}));

    // A new ledger without payroll keeps the twelve-column employees table.
    LedgerData fresh;
    saveLedger(fresh, folder.path("Fresh.ldg"));
    EXPECT_EQ(fresh.ledger.columnCount("Employees"), 12);
}

TEST(LedgerSave, EmployeesWithoutPayrollPreferencesAreStillSaved)
{
    // Employees brought in without payroll preferences would otherwise be
    // lost at the next open.
    test::TempFolder folder;
    LedgerData books;
    // Only the employee rows are set and PayPrefs stays empty. The save must therefore not take
    // missing preferences alone as a sign that there is no personnel to write.
    books.Personnel.Data = {test::employeeRow("Pat Doe")};
    saveLedger(books, folder.path("Books.ldg"));
    LedgerData reopened;
    reopen(folder.path("Books.ldg"), reopened);
    EXPECT_EQ(reopened.Personnel.Data, books.Personnel.Data);
}

TEST(LedgerSave, FailedInsertRollsBackAndTheFileKeepsItsBooks)
{
    test::TempFolder folder;
    const QString path = folder.path("Books.ldg");
    LedgerData books;
    test::fillLedger(books);
    saveLedger(books, path);
    // A temporary trigger lives in this connection, not in the file, so the reopened ledger never
    // meets it. It stays in force for the later saves over the same connection. The text given to
    // raise() becomes the error's message.
    books.ledger.exec("create temp trigger refuse before insert on General "
                      "when new.Description = 'boom' "
                      "begin select raise(abort, 'refused by the ledger'); end");

    // Three changes are waiting: the entity record, a Cash row the trigger lets through and a
    // General row it refuses. The first two show whether work done before the failure is undone.
    books.entityData = "Changed Co";
    addRow(books, JournalKind::Cash,
           {"4/1/25", "New check", "1003", "601", "5.00", "", "Bank", "Rent"});
    addRow(books, JournalKind::General,
           {"4/2/25", "boom", "G9", "690", "1.00", "", "General", "X"});
    try {
        saveLedger(books, path);
        FAIL() << "the save reported success";
    } catch (const DbError& error) {
        EXPECT_EQ(error.message(), "refused by the ledger");
    }

    // Cash, written before the failing table, is back as it was too.
    LedgerData reopened;
    // A second connection is needed here: books still holds the failed changes in memory, so only
    // a fresh load shows what the file kept.
    reopen(path, reopened);
    EXPECT_EQ(reopened.entityData, "Acme Co\t1 Main St\tSpringfield");
    EXPECT_EQ(reopened.journal(JournalKind::Cash).rowCount(), 3);
    EXPECT_EQ(reopened.journal(JournalKind::General).rowCount(), 1);
    // The connection is usable for the next save.
    books.journal(JournalKind::General).removeRowAt(test::booksKey(), 1);
    // The refused row had to go first, as the trigger is still active. The new check was rolled
    // back in the file but must still count as unsaved in memory, so this save brings Cash from
    // three rows to four.
    saveLedger(books, path);
    EXPECT_EQ(tableRows(books.ledger, "Cash").size(), 4);
}

TEST(LedgerSave, SaveAsToANewFileCarriesThePriceListAndLeavesNoTemporaryFile)
{
    test::TempFolder folder;
    LedgerData books;
    test::fillLedger(books);
    saveLedger(books, folder.path("Books.ldg"));
    // Written straight to the table, because the price list is kept in the file and not loaded as
    // rows in memory. A save to another path therefore has to carry it over from the old file.
    books.ledger.exec("insert into PriceList values ('Paper','2.5','1.25','4','10','401','510')");
    books.ledger.exec("insert into Descriptionary values ('Paper','510')");

    saveLedger(books, folder.path("Copy.ldg"));
    EXPECT_EQ(books.Document, folder.path("Copy.ldg"));
    EXPECT_EQ(books.ledger.path(), folder.path("Copy.ldg"));
    EXPECT_EQ(tableRows(books.ledger, "PriceList"), QStringList({"Paper|2.5|1.25|4|10|401|510"}));
    // The row put into Descriptionary above is deliberately not carried: a saved copy starts with
    // that table empty.
    EXPECT_TRUE(tableRows(books.ledger, "Descriptionary").isEmpty());
    // entryList sorts by name, so the exact list can be compared; a leftover working file beside
    // the two ledgers would make it longer.
    EXPECT_EQ(QDir(folder.root()).entryList(QDir::Files), QStringList({"Books.ldg", "Copy.ldg"}));

    LedgerData copy;
    reopen(folder.path("Copy.ldg"), copy);
    test::expectSameBooks(books, copy);
}

TEST(LedgerSave, SaveAsOntoAnotherLedgerReplacesItWhole)
{
    // Rewriting the other file in place would keep its employees, accounts
    // and price list, the tables this ledger leaves unset: two books mixed.
    test::TempFolder folder;
    const QString otherPath = folder.path("Other.ldg");
    LedgerData other;
    test::fillLedger(other);
    // The target differs from the saving books wherever mixing would show: it has employees in the
    // wide table, accounts and a price for Ink, while the books saved over it have none of these.
    saveLedger(other, otherPath);
    other.ledger.exec("insert into PriceList (Description, Price) values ('Ink','9')");
    other.ledger.close();
    ASSERT_TRUE(
        QFile::setPermissions(otherPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));

    LedgerData books;
    saveLedger(books, folder.path("Books.ldg"));
    books.ledger.exec("insert into PriceList (Description, Price) values ('Paper','2.5')");
    books.entityData = "Books Co";
    saveLedger(books, otherPath);

    EXPECT_EQ(books.Document, otherPath);
    LedgerData reopened;
    reopen(otherPath, reopened);
    test::expectSameBooks(books, reopened);
    // Ink is gone and Paper has come from the saving ledger's own file. The NULLs are the columns
    // its insert left out, carried over as NULL and not as empty text.
    EXPECT_EQ(tableRows(reopened.ledger, "PriceList"),
              QStringList({"Paper|2.5|NULL|NULL|NULL|NULL|NULL"}));
    EXPECT_EQ(reopened.ledger.columnCount("Employees"), 12);
    // The replacing file takes on the access rights of the one it replaces, group reading
    // included. On Unix, Qt reports the current user's rights beside the owner's, so both sets are
    // expected although only the owner's were set.
    EXPECT_EQ(QFile::permissions(otherPath), QFile::ReadOwner | QFile::WriteOwner |
                                                 QFile::ReadGroup | QFile::ReadUser |
                                                 QFile::WriteUser);
    EXPECT_EQ(QDir(folder.root()).entryList(QDir::Files), QStringList({"Books.ldg", "Other.ldg"}));
}

TEST(LedgerSave, SaveAsOntoAFileThatIsNoLedgerIsRefusedAndChangesNothing)
{
    test::TempFolder folder;
    const QString notes = folder.path("notes.ldg");
    {
        QFile file(notes);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Date\tDescription\n1/5/25\tRent\n");
    }
    LedgerData books;
    test::fillLedger(books);
    try {
        saveLedger(books, notes);
        FAIL() << "the save reported success";
    } catch (const DbError& error) {
        EXPECT_EQ(error.message(), "Not connected.");
    }
    // Byte for byte the same: the refusal has to come before anything is written to the target.
    // The books must also stay untitled and unconnected, or a later plain save would aim at this
    // file.
    EXPECT_EQ(fileBytes(notes), QByteArray("Date\tDescription\n1/5/25\tRent\n"));
    EXPECT_TRUE(books.Document.isEmpty());
    EXPECT_FALSE(books.ledger.isOpen());
}

// Mended: a save into a folder that cannot be written showed the database's
// bare "unable to open" message.
TEST(LedgerSave, AFolderThatCannotBeWrittenIsNamed)
{
    test::TempFolder folder;
    const QString own = folder.path("books.ldg");
    {
        LedgerData books;
        test::fillLedger(books);
        saveLedger(books, own);
    }
    constexpr uid_t kNobody = 65534;
    // The child will run as this user and must own the ledger to open it for writing. That leaves
    // the folder as the only obstacle. Passing -1 keeps the group as it is.
    ASSERT_EQ(::chown(QFile::encodeName(own).constData(), kNobody, -1), 0);
    // Mode 0555 lets the folder be listed and entered, but no file can be created in it.
    ASSERT_EQ(::chmod(QFile::encodeName(folder.root()).constData(), 0555), 0);
    const QByteArray before = fileBytes(own);
    // Giving up root cannot be undone within a process, so it happens in a child. The child leaves
    // by _exit, which skips destructors and the test framework's own shutdown, and reports through
    // its exit code.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // root writes whatever the permissions say: the saves run as nobody.
        if (::geteuid() == 0 && ::setuid(kNobody) != 0)
            _exit(3);
        int named = 0;
        LedgerData books;
        try {
            reopen(own, books);
        } catch (const DbError&) {
            _exit(4);
        }
        // The first path is a save in place, the second a save to a new file. Both need the
        // folder, and both must say so.
        for (const QString& path : {own, folder.path("copy.ldg")}) {
            try {
                saveLedger(books, path);
            } catch (const DbError& error) {
                named += error.message().contains("cannot be written") ? 1 : 0;
            }
        }
        // 0 means both saves failed with the expected wording, 1 that at least one did not. 3 and
        // 4 mean the child never got as far as saving: it could not change user or could not open
        // the ledger.
        _exit(named == 2 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ::chmod(QFile::encodeName(folder.root()).constData(), 0700);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(fileBytes(own), before);
    EXPECT_FALSE(QFileInfo::exists(folder.path("copy.ldg")));
}

TEST(LedgerSave, PasswordIsStoredOnlyInItsHashedForm)
{
    test::TempFolder folder;
    LedgerData books;
    books.password = "Secret";
    // With a password set but no passwordRecord function to turn it into its stored form, the save
    // must throw before it creates a file.
    EXPECT_THROW(saveLedger(books, folder.path("Books.ldg")), DbError);
    EXPECT_FALSE(QFile::exists(folder.path("Books.ldg")));

    SaveOptions options;
    // The function is handed the plain password and its result is what gets stored. It returns
    // only the length, so "Secret" gives hash-of-6-letters and the password itself cannot reach
    // the file through it.
    options.passwordRecord = [](const QString& password) {
        return QStringLiteral("hash-of-%1-letters").arg(password.size());
    };
    saveLedger(books, folder.path("Books.ldg"), options);
    EXPECT_EQ(tableRows(books.ledger, "Security"), QStringList({"hash-of-6-letters"}));
    EXPECT_FALSE(fileBytes(folder.path("Books.ldg")).contains("Secret"));
}

TEST(LedgerSave, WindowSettingsAreTheRecordBuiltAtSaving)
{
    test::TempFolder folder;
    LedgerData books;
    books.windowSettings = "as opened";
    SaveOptions options;
    // A record given in the options is written in place of the one in the books, and the books
    // keep theirs. Without it, books.windowSettings is what gets written.
    options.windowSettings = "800\t500\t12%\t12\t500\t190\t610";
    saveLedger(books, folder.path("Books.ldg"), options);
    EXPECT_EQ(tableRows(books.ledger, "WindowSettings"),
              QStringList({"800\t500\t12%\t12\t500\t190\t610"}));
    EXPECT_EQ(books.windowSettings, "as opened");
}

TEST(LedgerSave, NewLedgerIsEmptyUntitledAndKeepsItsJournalModels)
{
    LedgerData books;
    test::fillLedger(books);
    books.Document = "/somewhere/Books.ldg";
    // The address is kept to compare after the reset: makeNewLedger must empty the existing
    // journal models, not replace them, or pointers to them held elsewhere would dangle.
    const JournalModel* cash = &books.journal(JournalKind::Cash);
    makeNewLedger(books);

    EXPECT_EQ(&books.journal(JournalKind::Cash), cash);
    EXPECT_EQ(cash->rowCount(), 0);
    EXPECT_TRUE(books.Document.isEmpty());
    EXPECT_FALSE(books.ledger.isOpen());
    EXPECT_TRUE(books.PayJnl.isEmpty());
    EXPECT_TRUE(books.Personnel.Data.isEmpty());
    EXPECT_TRUE(books.entityData.isEmpty());
    EXPECT_EQ(books.accountArraySize, 1);
    EXPECT_EQ(books.checkList, QStringList({""}));
    EXPECT_TRUE(books.SalesTaxRates.isEmpty());
    EXPECT_TRUE(books.password.isEmpty());
}

TEST(LedgerSave, PriceListChangesReachTheFileOnlyInTheirSavesTransaction)
{
    test::TempFolder folder;
    const QString path = folder.path("Books.ldg");
    LedgerData books;
    // The text reads as name, quantity and price: two of Paper at 2.50, stored below as price 2.50
    // and quantity 2.0.
    test::fillLedger(books);
    // Changes made before the first save wait for it.
    books.pendingPrices.aProduct("Paper-2-2.50", "401", "Sales");
    saveLedger(books, path);
    EXPECT_EQ(tableRows(books.ledger, "PriceList"),
              QStringList({"Paper|2.50|NULL|2.0|NULL|401|NULL"}));
    EXPECT_TRUE(books.pendingPrices.isEmpty());

    // A posting's change stays out of the file until the save.
    books.pendingPrices.aProduct("Paper-3-2.50", "401", "Sales");
    books.pendingPrices.aProduct("boom-1-1.00", "401", "Sales");
    EXPECT_EQ(tableRows(books.ledger, "PriceList"),
              QStringList({"Paper|2.50|NULL|2.0|NULL|401|NULL"}));
    books.ledger.exec("create temp trigger refuse before insert on PriceList "
                      "when new.Description = 'boom' "
                      "begin select raise(abort, 'refused by the ledger'); end");
    // The waiting changes are three more Paper and a new product, boom, whose insert the trigger
    // refuses.
    EXPECT_THROW(saveLedger(books, path), DbError);
    // The failed save took back the whole price list change and kept it.
    EXPECT_EQ(tableRows(books.ledger, "PriceList"),
              QStringList({"Paper|2.50|NULL|2.0|NULL|401|NULL"}));
    EXPECT_EQ(books.pendingPrices.size(), 2u);

    books.ledger.exec("drop trigger refuse");
    // The retry applies both changes once: Paper goes from 2.0 to 5.0. Had the failed try left its
    // 3 in the table, this would give 8.0.
    saveLedger(books, path);
    EXPECT_EQ(
        tableRows(books.ledger, "PriceList"),
        QStringList({"Paper|2.50|NULL|5.0|NULL|401|NULL", "boom|1.00|NULL|1.0|NULL|401|NULL"}));
    EXPECT_TRUE(books.pendingPrices.isEmpty());

    // Save As carries the file's price list and the waiting changes.
    books.pendingPrices.deleteProduct("boom-1-1.00", "401", "Sales");
    saveLedger(books, folder.path("Copy.ldg"));
    EXPECT_EQ(
        tableRows(books.ledger, "PriceList"),
        QStringList({"Paper|2.50|NULL|5.0|NULL|401|NULL", "boom|1.00|NULL|0.0|NULL|401|NULL"}));
    EXPECT_TRUE(books.pendingPrices.isEmpty());
    LedgerData original;
    reopen(path, original);
    // The first file still shows 1.0, since the waiting change was applied only to the copy.
    EXPECT_EQ(tableRows(original.ledger, "PriceList").last(), "boom|1.00|NULL|1.0|NULL|401|NULL");
}
