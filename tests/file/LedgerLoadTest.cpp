/*
 * Checks how stored records become an open ledger, from single amounts and journal records up to
 * whole databases with older or missing tables. The database tests create tables, fill them by SQL
 * or by a save, run a load and compare the resulting cells. Several then save the loaded books and
 * load them again, to show that bringing a file up to date changes its tables but not its
 * contents. Others cover the progress counts, a journal long enough to be read in blocks, and the
 * choice of the report year.
 */
#include "file/LedgerLoad.h"
#include "core/Dates.h"
#include "file/LedgerFixture.h"
#include "file/LedgerSave.h"
#include "file/LedgerSchema.h"
#include "support/BooksDoor.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace vostan;
using test::addRow;
using test::tableRows;

namespace {

// A file made by hand, table by table, as older programs left them.
struct OldFile {
    // The folder is declared before the database so that it is destroyed after it: the file is
    // closed before its folder goes away.
    test::TempFolder folder;
    Database db;
    OldFile() { db.open(folder.path("old.ldg")); }
};

} // namespace

TEST(LedgerLoad, AmountsShowTheirSignAndOnlyZeroStaysEmpty)
{
    struct Case {
        double value;
        const char* shown;
    };
    // Emptiness is decided after rounding to cents, so 0.004 shows nothing while -0.5 keeps its
    // sign. The double nearest to 2.675 lies slightly below it, and plain two-place formatting
    // would give 2.67, so the expected 2.68 pins down rounding by the decimal value. Large amounts
    // get neither grouping marks nor an exponent.
    const Case cases[] = {
        {0.0, ""},   {1234.5, "1234.50"}, {-12.5, "-12.50"}, {1234567.891, "1234567.89"},
        {0.004, ""}, {-0.5, "-0.50"},     {2.675, "2.68"}};
    for (const Case& c : cases)
        EXPECT_EQ(loadedAmountText(c.value), c.shown) << c.value;
}

TEST(LedgerLoad, JournalRecordBecomesItsListRow)
{
    StoredJournalRecord record;
    record.transDate = "2025-01-05";
    record.description = "Invoice 7";
    record.ref = "7";
    record.acct = "120";
    record.debit = 107.5;
    record.credit = -3;
    record.clr = true;
    record.jnl = "Sales";
    record.title = "Receivables";
    record.taxableSales = 0.0;
    record.jobNumber = "J-1";
    record.folioDate = "1/30/25";
    record.street = "4 Elm";
    record.city = "Shelbyville";

    const JournalRow sales = journalRowFromRecord(JournalKind::Sales, record);
    // Cell 8 is not stored in the record but worked out from the date. Zero taxable sales give an
    // empty cell 9, and a Sales row has the folio date at cell 11 before the address.
    EXPECT_EQ(sales.cells(), QStringList({"1/5/25", "Invoice 7", "7", "120", "107.50", "-3.00",
                                          "Sales", "Receivables", secondsText(QDate(2025, 1, 5)),
                                          "", "J-1", "1/30/25", "4 Elm", "Shelbyville"}));
    EXPECT_TRUE(sales.mark());
    EXPECT_EQ(sales.seconds(), totalSeconds(QDate(2025, 1, 5)));

    // Taxable sales show without forced decimals, "80" and not "80.00", unlike debit and credit.
    record.taxableSales = 80.0;
    // The same record read for another journal drops the folio date, so the street moves up to
    // cell 11 and the row has 13 cells instead of 14.
    const JournalRow cash = journalRowFromRecord(JournalKind::Cash, record);
    EXPECT_EQ(cash.cell(Col::TaxableSales), "80");
    EXPECT_EQ(cash.cell(11), "4 Elm");
    EXPECT_EQ(cash.cell(12), "Shelbyville");
    EXPECT_EQ(cash.cellCount(), 13);

    // Dates other programs wrote: with a time, or as the user types them.
    for (const char* stored : {"2025-01-05 00:00:00", "1/5/2025"}) {
        record.transDate = stored;
        const JournalRow row = journalRowFromRecord(JournalKind::Cash, record);
        EXPECT_EQ(row.cell(Col::Date), "1/5/25") << stored;
        EXPECT_EQ(row.seconds(), totalSeconds(QDate(2025, 1, 5))) << stored;
    }
    // A text that is no date stays in the cell as it was stored, and only the seconds are left
    // empty, so the user's text is not lost.
    record.transDate = "sometime";
    const JournalRow odd = journalRowFromRecord(JournalKind::Cash, record);
    EXPECT_EQ(odd.cell(Col::Date), "sometime");
    EXPECT_EQ(odd.cell(Col::Seconds), "");
}

TEST(LedgerLoad, OlderJournalShapesLoadEachValueUnderItsHeading)
{
    OldFile old;
    // A Sales table of 13 columns, without FolioDate.
    old.db.exec("create table Sales (TransDate Date,Description varchar,Ref varchar,Acct "
                "varchar,Debit double,Credit double,Clr Boolean,Jnl varchar,Title varchar,"
                "TaxableSales double,JobNumber varchar,Street varchar,City varchar)");
    // The values are bound by position in the 13-column table, where the street is the twelfth
    // column. A load that went by position would put "9 Oak" into cell 11, the folio date. It has
    // to arrive in cell 12.
    old.db.run("insert into Sales values (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13)",
               {"2019-03-04", "Invoice", "12", "120", 50.0, 0.0, 0, "Sales", "Receivables", 0.0,
                "J-2", "9 Oak", "Ogdenville"});
    // A Cash table of 11 columns, without the address.
    old.db.exec("create table Cash (TransDate Date,Description varchar,Ref varchar,Acct "
                "varchar,Debit double,Credit double,Clr Boolean,Jnl varchar,Title varchar,"
                "TaxableSales double,JobNumber varchar)");
    old.db.run("insert into Cash values (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11)",
               {"2019-03-05", "Check", "101", "601", 20.0, 0.0, 1, "Bank", "Rent", 0.0, "J-3"});

    LedgerData books;
    const LoadResult result = loadLedger(old.db, books);
    // Just these two tables exist in the file, so the count also shows that absent journals add no
    // rows and do not stop the load.
    EXPECT_EQ(result.rowsLoaded, 2);
    const JournalModel& sales = books.journal(JournalKind::Sales);
    ASSERT_EQ(sales.rowCount(), 1);
    EXPECT_EQ(sales.cell(0, 11), "");
    EXPECT_EQ(sales.cell(0, 12), "9 Oak");
    EXPECT_EQ(sales.cell(0, 13), "Ogdenville");
    const JournalModel& cash = books.journal(JournalKind::Cash);
    ASSERT_EQ(cash.rowCount(), 1);
    EXPECT_EQ(cash.cell(0, Col::JobNumber), "J-3");
    EXPECT_EQ(cash.cell(0, 11), "");
    EXPECT_TRUE(cash.row(0).mark());

    // The next save brings both tables to their current shape.
    saveLedgerTables(old.db, books);
    EXPECT_EQ(old.db.columnCount("Sales"), 14);
    EXPECT_EQ(old.db.columnCount("Cash"), 13);
    // A second load from the rewritten tables must give the same rows, including the empty cells
    // that stand for columns the old tables did not have.
    LedgerData again;
    loadLedger(old.db, again);
    test::expectSameJournals(books, again);
}

TEST(LedgerLoad, OlderEmployeesShapesFillTheirColumnsAndLeaveTheRestEmpty)
{
    for (int columns : {11, 12, 13, 17}) {
        SCOPED_TRACE(columns);
        OldFile old;
        // The 11-column shape is made from the 12-column statement by taking out Family. If that
        // text no longer matched, the table would keep 12 columns and the insert of 11 values
        // below would not fit it.
        QString statement = employeesCreateStatement(columns == 11 ? 12 : columns);
        if (columns == 11)
            statement.replace(",Family varchar", "");
        old.db.exec(statement);
        QStringList values = test::employeeRow("Pat Doe").mid(0, columns);
        QVariantList bound;
        QStringList places;
        for (int i = 0; i < columns; ++i) {
            bound.append(values[i]);
            places.append(QStringLiteral("?%1").arg(i + 1));
        }
        old.db.run("insert into Employees values (" + places.join(',') + ")", bound);

        PersonnelStore store;
        // Employees is the only table in this file, so the payroll store has to load without the
        // tax and preference tables.
        loadPayrollStore(old.db, store);
        ASSERT_EQ(store.Data.size(), 1);
        QStringList expected = test::employeeRow("Pat Doe");
        // Columns the table does not have must come back empty: for a table of 13, the cells from
        // index 13 on. Clearing gives null strings, which QString treats as equal to empty ones.
        for (int i = columns; i < PersonnelStore::kEmployeeColumns; ++i)
            expected[i].clear();
        EXPECT_EQ(store.Data[0], expected);
    }
}

TEST(LedgerLoad, BuilderFileWithTwentyColumnPayrollLoadsAndIsBroughtUpToDate)
{
    OldFile old;
    // The current tables are created first and then cut back to the older state, so that only the
    // differences need spelling out.
    createLedgerTables(old.db);
    // The builder's file: Employees of 11 columns, Payroll of 20, and no
    // SalesTaxes, ChecksToPrint or PayrollToPrint.
    old.db.exec("drop table Payroll");
    old.db.exec("create table Payroll(TransDate Date,Employee varchar,Ref varchar,Acct "
                "varchar,Gross double,Federal double,FICA double,State double,Benefits "
                "double,Advances double,EIC double,Net double,PayEnd date,RegHours "
                "decimal(3.2),Regular double,OTHours decmial(3.2),Overtime double,Sales "
                "double,Commission double,Bonus double)");
    // Columns not named here, such as FICA and State, stay null, and Net is bound as null on
    // purpose. Null and zero amounts both load as empty cells, as the checks on cells 11 and 19
    // show.
    old.db.run("insert into Payroll (TransDate,Employee,Ref,Acct,Gross,Federal,Net,PayEnd,"
               "RegHours,Bonus) values (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10)",
               {"2020-06-30", "Pat Doe", "2001", "101", 1234.5, -20.0, QVariant(), "2020-06-27",
                40.0, 0.0});
    for (const char* table : {"SalesTaxes", "ChecksToPrint", "PayrollToPrint"})
        old.db.exec(QStringLiteral("drop table ") + table);
    // The seventh field, 7.5, is the rate that the load is expected to turn into "VAT Tax-7.5".
    old.db.run("insert into InvoiceAccounts values (?1)",
               {"120\t401\t210\t410\t420\t430\t7.5\tvatON"});
    old.db.exec("insert into PayrollPrefs values ('Weekly')");

    LedgerData books;
    loadLedger(old.db, books);
    ASSERT_EQ(books.PayJnl.size(), 1);
    const QStringList& pay = books.PayJnl[0];
    EXPECT_EQ(pay[0], "6/30/20");
    EXPECT_EQ(pay[1], "Pat Doe");
    EXPECT_EQ(pay[4], "1234.50");
    EXPECT_EQ(pay[5], "-20.00");
    EXPECT_EQ(pay[11], "");
    EXPECT_EQ(pay[12], "6/27/20");
    EXPECT_EQ(pay[13], "40.00");
    EXPECT_EQ(pay[19], "");
    // These cells have no column in the twenty-column table, yet the row must still be 26 wide,
    // because the code that uses it indexes them directly.
    for (int i = 20; i < 26; ++i)
        EXPECT_EQ(pay[i], "") << i;
    // Without a SalesTaxes table the rate comes from the invoice accounts.
    EXPECT_EQ(books.SalesTaxRates, QStringList({"VAT Tax-7.5"}));
    // No journal has rows here, so the year comes from the pay entry of 6/30/20.
    EXPECT_EQ(books.selectedYear, 2020);

    saveLedgerTables(old.db, books);
    EXPECT_EQ(old.db.columnCount("Payroll"), 26);
    EXPECT_EQ(old.db.columnCount("Employees"), 17);
    for (const char* table : {"SalesTaxes", "ChecksToPrint", "PayrollToPrint"})
        EXPECT_TRUE(old.db.hasTable(table)) << table;
    LedgerData again;
    loadLedger(old.db, again);
    EXPECT_EQ(again.PayJnl, books.PayJnl);
    // The table exists after the save, and an existing table without rows gives no rate at all, so
    // this passes only if the save wrote the derived rate into it.
    EXPECT_EQ(again.SalesTaxRates, QStringList({"VAT Tax-7.5"}));
}

TEST(LedgerLoad, SettingsRecordsFollowTheirLayouts)
{
    OldFile old;
    createLedgerTables(old.db);
    // The two columns are joined by a tab, and an empty first column keeps its tab: ('',
    // 'Account') loads as "\tAccount". The wholly empty first record becomes the plain empty entry
    // at index 0.
    for (const char* row : {"('', '')", "('Rent', 'Description')", "('', 'Account')"})
        old.db.exec(QStringLiteral("insert into Queries values ") + row);
    // The first empty record is the entry at index 0. The one between the two bills is kept as
    // well, so the later bill stays at index 3.
    for (const char* row : {"''", "'bill one'", "''", "'bill two'"})
        old.db.exec(QStringLiteral("insert into Unpaids values (") + row + ")");
    // The first record of each print table is its layout and the rest are the entries. With the
    // layout alone, checkList holds just its empty opening entry.
    old.db.exec("insert into ChecksToPrint values ('layout')");
    old.db.exec("insert into PayrollToPrint values ('pay layout')");
    old.db.exec("insert into PayrollToPrint values ('1/15/25;2001;Pat Doe')");
    // One record fills PayExpAccts and leaves PayAccruals empty, since that would come from a
    // second record.
    old.db.exec("insert into PayrollAccounts values ('701')");
    old.db.exec("insert into InvoiceAccounts values ('120')");
    for (const char* row :
         {"0\t100\t200\t300\t400\t500", "1\t2\t3\t4\t5\t", "Single", "1\t2\t3\t4\t5\t6\t7"})
        old.db.run("insert into PayrollTaxes values (?1)", {QString::fromUtf8(row)});

    LedgerData books;
    const LoadResult result = loadLedger(old.db, books);
    EXPECT_FALSE(result.windowSettingsMissing);
    EXPECT_EQ(books.queryArray, QStringList({"", "Rent\tDescription", "\tAccount"}));
    EXPECT_EQ(books.unpaidbills, QStringList({"", "bill one", "", "bill two"}));
    EXPECT_EQ(books.checkLayout, "layout");
    EXPECT_EQ(books.checkList, QStringList({""}));
    EXPECT_EQ(books.paycheckList, QStringList({"", "1/15/25;2001;Pat Doe"}));
    EXPECT_EQ(books.PayExpAccts, "701");
    EXPECT_EQ(books.PayAccruals, "");
    // The SalesTaxes table exists without rows: no rate, seeded or not.
    EXPECT_TRUE(books.SalesTaxRates.isEmpty());
    // A tax record of six fields is widened to eight by repeating its last field, here 500. In the
    // next record the sixth field is empty, so the repeats are empty too. Records of one or seven
    // fields stay as they are.
    EXPECT_EQ(books.Personnel.Taxes[0], "0\t100\t200\t300\t400\t500\t500\t500");
    EXPECT_EQ(books.Personnel.Taxes[1], "1\t2\t3\t4\t5\t\t\t");
    EXPECT_EQ(books.Personnel.Taxes[2], "Single");
    EXPECT_EQ(books.Personnel.Taxes[3], "1\t2\t3\t4\t5\t6\t7");
    EXPECT_EQ(books.Personnel.Taxes[4], "");
    EXPECT_TRUE(books.descriptionArray.isEmpty());
    EXPECT_EQ(books.currentJournal, "Cash");

    // The flag depends on the table itself: above, the table existed without rows and the flag was
    // false.
    old.db.exec("drop table WindowSettings");
    EXPECT_TRUE(loadLedger(old.db, books).windowSettingsMissing);
}

TEST(LedgerLoad, ProgressCountsEveryJournalAndPayrollRow)
{
    test::TempFolder folder;
    LedgerData books;
    test::fillLedger(books);
    // Saving to a path leaves books.ledger open on that file, which is why the counts and the load
    // below can use it.
    saveLedger(books, folder.path("Books.ldg"));

    const qint64 total = openingRowCount(books.ledger);
    EXPECT_EQ(total, 9); // eight journal rows and one pay entry
    QList<qint64> seen;
    LedgerData reopened;
    const LoadResult result =
        loadLedger(books.ledger, reopened, [&seen](qint64 loaded) { seen.append(loaded); });
    EXPECT_EQ(result.rowsLoaded, total);
    // The callback runs once for each row with the running total, from 1 to 9. This must be an
    // assertion that stops the test, because first() and last() may not be called on an empty
    // list.
    ASSERT_EQ(seen.size(), total);
    EXPECT_EQ(seen.first(), 1);
    EXPECT_EQ(seen.last(), total);

    // Folios holds one of the nine rows. Without its table the count drops to 8 instead of
    // failing, so the total still fits what a load would report.
    books.ledger.exec("drop table Folios");
    EXPECT_EQ(openingRowCount(books.ledger), 8);
}

TEST(LedgerLoad, LongJournalLoadsEveryRowInStoredOrder)
{
    // More records than are read and converted at a time, so that several
    // blocks pass through the reading and the conversion.
    Database db;
    db.open(":memory:");
    // The recursive query numbers the rows from 1, and each column is worked out from that number,
    // so the value expected in a row can be computed without keeping a copy. The title with a
    // letter beyond ASCII checks that the text is decoded properly.
    db.exec("create table General (TransDate date, Description varchar, Ref varchar, Acct "
            "varchar, Debit double, Credit double, Clr Boolean, Jnl varchar, Title varchar, "
            "TaxableSales double, JobNumber varchar, Street varchar, City varchar);"
            "with recursive n(i) as (select 1 union all select i + 1 from n where i < 150000) "
            "insert into General select date('2020-01-01', '+' || (i % 700) || ' days'), "
            "'Line ' || i, i, '4010', i % 3, 0, i % 2, 'GJ', 'Café', 0, '', '', '' from n;");
    LedgerData data;
    qint64 loaded = 0;
    // The loader adds to the counter it is given, so the counter has to start at zero.
    loadJournalTable(db, data.journal(JournalKind::General), loaded);
    const JournalModel& general = data.journal(JournalKind::General);
    ASSERT_EQ(general.rowCount(), 150000);
    EXPECT_EQ(loaded, 150000);
    // The numbers chosen are the first and last rows and the pairs on either side of 65536 and
    // 131072, where a row lost or repeated at a join would show. Row 150000 is at index 149999:
    // its debit is 150000 % 3 = 0, so the cell is empty, and its date is 150000 % 700 = 200 days
    // after the first.
    for (int i : {1, 65536, 65537, 131072, 131073, 150000}) {
        const int row = i - 1;
        EXPECT_EQ(general.cell(row, Col::Description), QStringLiteral("Line %1").arg(i));
        EXPECT_EQ(general.cell(row, Col::Debit), i % 3 ? QStringLiteral("%1.00").arg(i % 3) : "");
        EXPECT_EQ(general.row(row).mark(), i % 2 == 1);
        EXPECT_EQ(general.cell(row, Col::Title), "Café");
        const QDate date = QDate(2020, 1, 1).addDays(i % 700);
        EXPECT_EQ(general.cell(row, Col::Date), shortDate(date));
        EXPECT_EQ(general.cell(row, Col::Seconds), secondsText(date));
    }
}

TEST(LedgerLoad, ReportYearComesFromTheFirstJournalWithRows)
{
    struct Case {
        const char* name;
        std::vector<std::pair<JournalKind, const char*>> lastDates;
        const char* payrollDate;
        int year;
    };
    // The order of the journals decides, not the latest date or the order of adding: Cash with
    // 2018 wins over Sales with 2019, and Purchases with 2017 over General with 2019, though
    // General is added first. Payroll counts when the journals are empty, and books without rows
    // give 0.
    const std::vector<Case> cases = {
        {"bank before sales",
         {{JournalKind::Cash, "3/1/18"}, {JournalKind::Sales, "3/1/19"}},
         "",
         2018},
        {"purchases before general",
         {{JournalKind::General, "3/1/19"}, {JournalKind::Purchases, "3/1/17"}},
         "",
         2017},
        {"payroll only", {}, "6/30/21", 2021},
        {"folios last", {{JournalKind::Folios, "1/2/16"}}, "", 2016},
        {"nothing", {}, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LedgerData books;
        for (const auto& [kind, date] : c.lastDates)
            addRow(books, kind, {date, "row"});
        // An empty text means that the case has no pay entry.
        if (*c.payrollDate)
            books.PayJnl.rows(test::booksKey())
                .append(test::payrollRow(c.payrollDate, "Pat", "1.00"));
        EXPECT_EQ(reportYear(books), c.year);
    }
}

TEST(LedgerLoad, NamesTheTablesTheFileLacksAndLoadsTheRest)
{
    OldFile old;
    createLedgerTables(old.db);
    LedgerData books;
    test::fillLedger(books);
    // The rows go into the old file's own database, not into books.ledger, so dropping tables
    // there leaves books untouched as the expected side.
    saveLedgerTables(old.db, books);
    for (const QString& table : {LedgerTable::kEmployees, LedgerTable::kJobList})
        old.db.exec(QStringLiteral("drop table ") + table);

    LedgerData loaded;
    const LoadResult result = loadLedger(old.db, loaded);
    // The names are compared as an ordered list, so the load has to report Employees before
    // JobList whatever order they were dropped in.
    EXPECT_EQ(result.missingTables, QStringList({LedgerTable::kEmployees, LedgerTable::kJobList}));
    EXPECT_TRUE(loaded.Personnel.Data.isEmpty());
    // Even without its table the job list keeps the empty entry at index 0, so code that counts
    // jobs from 1 works on it unchanged.
    EXPECT_EQ(loaded.JobList, QStringList{QString()});
    // Everything else is read as saved.
    test::expectSameJournals(books, loaded);
    EXPECT_EQ(loaded.PayJnl, books.PayJnl);
    EXPECT_EQ(loaded.unpaidbills, books.unpaidbills);
}
