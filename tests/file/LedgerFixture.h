/*
 * Builds ledgers in memory, compares two of them table by table, reads a table's raw records as
 * text, and leaves a file as a killed writer would. The usual path is to fill one LedgerData with
 * fillLedger, save it, load the file into a second one and hand both to expectSameBooks. The row
 * builders give rows in the shape a load produces, so their cells can be compared directly with
 * loaded ones.
 */
#pragma once
// Ledgers built in code for the file tests, and readers of what a file holds.
#include "books/LedgerData.h"
#include "core/Database.h"
#include "core/Dates.h"
#include "core/Journal.h"
#include "support/BooksDoor.h"
#include "support/BooksFixture.h"
#include "support/QtPrinters.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace vostan::test {

// A journal row as a loaded ledger shows it: cells 0 to 7, then taxable
// sales, job and the address cells; the hidden seconds follow the date.
inline JournalRow journalRow(const QStringList& cells, bool mark = false)
{
    // The input has no cell for the seconds, so its cell 8 ends up as cell 9 of the row. A short
    // input is padded first: {"1/5/25", "Rent"} becomes those two cells, six empty ones and the
    // seconds, nine in all.
    QStringList full = cells.mid(0, 8);
    while (full.size() < 8)
        full.append(QString());
    const std::optional<QDate> date = parseDate(full.at(0));
    // A date that does not parse still gets an empty cell here, otherwise the cells after it would
    // move one place to the left.
    full.append(date ? secondsText(*date) : QString());
    full.append(cells.mid(8));
    return JournalRow(full, mark);
}

inline QStringList payrollRow(const QString& date, const QString& employee, const QString& gross)
{
    // The row starts at full width with empty cells, so callers can set later columns by index, as
    // fillLedger does up to 25.
    QStringList row(LedgerData::kPayrollColumns);
    row[0] = date;
    row[1] = employee;
    row[2] = QStringLiteral("2001");
    row[3] = QStringLiteral("101");
    row[4] = gross;
    return row;
}

inline QStringList employeeRow(const QString& name)
{
    QStringList row;
    // Each cell names its own index, such as "Pat Doe field 3", so a value that lands in the wrong
    // column shows in a comparison.
    for (int i = 0; i < PersonnelStore::kEmployeeColumns; ++i)
        row.append(QStringLiteral("%1 field %2").arg(name).arg(i));
    row[0] = name;
    return row;
}

// A ledger with something in every table a save writes.
inline void fillLedger(LedgerData& data)
{
    // Cells here are given at their loaded positions, unlike in journalRow: cell 8 is an empty
    // place for the seconds, so the job is cell 10 and the street cell 11. LedgerLoadTest expects
    // nine rows in all, eight journal rows and one pay entry, so adding a row here changes that
    // count.
    addRow(data, JournalKind::Cash,
           {"1/5/25", "Acme Rent", "1001", "601", "1200.00", "", "Bank", "Rent", "", "", "J-7",
            "12 Main St", "Springfield"},
           true);
    addRow(data, JournalKind::Cash,
           {"1/6/25", "Deposit", "D1", "401", "", "350.25", "Bank", "Sales"});
    addRow(data, JournalKind::Cash,
           {"1/7/25", "Refund reversal", "1002", "601", "-15.00", "", "Bank", "Rent"});
    // A Sales row has one cell more than the others: the date at cell 11 pushes street and city to
    // cells 12 and 13.
    addRow(data, JournalKind::Sales,
           {"2/1/25", "Invoice 7", "7", "120", "107.50", "", "Sales", "Receivables", "", "100",
            "J-1", "1/30/25", "4 Elm", "Shelbyville"});
    addRow(data, JournalKind::General,
           {"2/2/25", "Depreciation", "G1", "690", "50.00", "", "Adjusting", "Depreciation"});
    addRow(data, JournalKind::Purchases,
           {"2/3/25", "Paper-10-2.5", "P1", "510", "25.00", "", "Purchases", "Supplies"});
    addRow(data, JournalKind::Retail,
           {"2/4/25", "Cash sales", "S1", "401", "", "80.00", "Cash", "Sales", "", "80"});
    addRow(data, JournalKind::Folios,
           {"2/5/25", "Room-1-90", "F1", "410", "", "90.00", "Folios", "Rooms"}, true);

    // Cells 20 to 25 go beyond the twenty columns of the older Payroll table, so a round trip also
    // covers the later columns.
    QStringList pay = payrollRow("1/15/25", "Pat Doe", "1000.00");
    pay[5] = "120.00";
    pay[11] = "803.50";
    pay[12] = "1/14/25";
    pay[13] = "40.00";
    pay[20] = "Tips";
    pay[21] = "12.00";
    pay[22] = "Mileage";
    pay[23] = "3.25";
    pay[24] = "1.00";
    pay[25] = "Y";
    data.PayJnl.rows(test::booksKey()).append(pay);

    data.Chart.AccountChart.rows(test::booksKey()) = {{"101", "Bank Account", false, "0"},
                                                      {"401", "Sales", true, "1200.5"}};
    data.Personnel.PayPrefs = QStringLiteral("Weekly\t7.65\t6.2");
    data.Personnel.Taxes[0] = QStringLiteral("52\t4300\t8600");
    data.Personnel.Taxes[1] = QStringLiteral("Single");
    // The gap between slots 1 and 20 makes a round trip prove that a record keeps its slot number.
    data.Personnel.Taxes[20] = QStringLiteral("1\t2\t3\t4\t5\t6\t7\t8");
    data.Personnel.Data = {employeeRow("Pat Doe"), employeeRow("Lee Roe")};

    data.entityData = QStringLiteral("Acme Co\t1 Main St\tSpringfield");
    data.LogoFile = QStringLiteral("/home/acme/logo.png");
    data.InvoiceAccts = QStringLiteral("120\t401\t210\t410\t420\t430\t7.5\tVAToff");
    data.PurchaseAccts = QStringLiteral("510\t210\t520");
    data.SalesTaxRates = {"State-6", "City-1.5"};
    data.windowSettings = QStringLiteral("740\t480\t12%,25%\t11\t480\t184\t556");
    // The lists that start with an empty entry hold their records from index 1, which is also the
    // form a load gives them.
    data.JobList = {"", "J-1\tKitchen", "J-7\tRoof"};
    data.queryArray = {"", "Rent\tDescription", "601\tAccount"};
    data.unpaidbills = {"", "bill one", "bill two"};
    data.checkLayout = QStringLiteral("check layout");
    data.checkList = {"", "1/5/25;1001;Acme Rent"};
    data.paycheckLayout = QStringLiteral("paycheck layout");
    data.paycheckList = {"", "1/15/25;2001;Pat Doe"};
    data.PayExpAccts = QStringLiteral("701");
    data.PayAccruals = QStringLiteral("210\t220\t230");
}

inline void expectSameJournals(const LedgerData& expected, const LedgerData& actual)
{
    for (JournalKind kind : kJournalKinds) {
        const auto& want = expected.journal(kind).rows();
        const auto& got = actual.journal(kind).rows();
        // The sizes must agree before got is indexed by the positions of want. A failed assertion
        // leaves only this helper, so expectSameBooks goes on to compare the other tables.
        ASSERT_EQ(want.size(), got.size()) << journalName(kind).toStdString();
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(want[i].cells(), got[i].cells()) << journalName(kind).toStdString();
            EXPECT_EQ(want[i].mark(), got[i].mark()) << journalName(kind).toStdString();
        }
    }
}

// Every table a save writes, as the open ledger holds it.
inline void expectSameBooks(const LedgerData& expected, const LedgerData& actual)
{
    expectSameJournals(expected, actual);
    EXPECT_EQ(expected.PayJnl, actual.PayJnl);
    EXPECT_EQ(expected.Chart.AccountChart, actual.Chart.AccountChart);
    EXPECT_EQ(expected.Personnel.PayPrefs, actual.Personnel.PayPrefs);
    EXPECT_EQ(expected.Personnel.Taxes, actual.Personnel.Taxes);
    EXPECT_EQ(expected.Personnel.Data, actual.Personnel.Data);
    EXPECT_EQ(expected.entityData, actual.entityData);
    EXPECT_EQ(expected.LogoFile, actual.LogoFile);
    EXPECT_EQ(expected.InvoiceAccts, actual.InvoiceAccts);
    EXPECT_EQ(expected.PurchaseAccts, actual.PurchaseAccts);
    EXPECT_EQ(expected.SalesTaxRates, actual.SalesTaxRates);
    EXPECT_EQ(expected.windowSettings, actual.windowSettings);
    EXPECT_EQ(expected.JobList, actual.JobList);
    EXPECT_EQ(expected.queryArray, actual.queryArray);
    EXPECT_EQ(expected.unpaidbills, actual.unpaidbills);
    EXPECT_EQ(expected.checkLayout, actual.checkLayout);
    EXPECT_EQ(expected.checkList, actual.checkList);
    EXPECT_EQ(expected.paycheckLayout, actual.paycheckLayout);
    EXPECT_EQ(expected.paycheckList, actual.paycheckList);
    EXPECT_EQ(expected.PayExpAccts, actual.PayExpAccts);
    EXPECT_EQ(expected.PayAccruals, actual.PayAccruals);
}

// The rows of a table as texts, columns joined by "|".
inline QStringList tableRows(Database& db, const QString& table)
{
    QStringList rows;
    // The table name is joined into the statement as it stands, and without an "order by" the rows
    // come in whatever order SQLite returns them. A null reads as "NULL", which keeps it apart
    // from an empty text.
    Statement query = db.prepare(QStringLiteral("select * from ") + table);
    while (query.next()) {
        QStringList cells;
        for (int i = 0; i < query.columnCount(); ++i)
            cells.append(query.isNull(i) ? QStringLiteral("NULL") : query.text(i));
        rows.append(cells.join(u'|'));
    }
    return rows;
}

// In a child process: deletes the journals' rows with a tiny page cache, so
// that changed pages reach the file before any commit, and is killed there,
// leaving the file beside its journal as a crash in the middle of a save.
inline void killMidTransaction(const QString& path)
{
    // The fork comes before the database is opened, because an SQLite connection must not be
    // carried across a fork.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        Database db;
        db.open(path, Database::Mode::ReadWrite);
        db.exec(QStringLiteral("PRAGMA cache_size = 2"));
        db.exec(QStringLiteral("begin"));
        db.exec(QStringLiteral("delete from Cash"));
        db.exec(QStringLiteral("delete from General"));
        db.exec(QStringLiteral("update Entity set EntityData = 'Half Books'"));
        // SIGKILL cannot be caught, so no destructor runs and nothing is rolled back or committed.
        // The _exit below is reached only if the signal could not be raised, and the parent then
        // fails on WIFSIGNALED.
        std::raise(SIGKILL);
        _exit(0);
    }
    int status = 0;
    // Waiting for the child means that its file locks are gone and the file no longer changes when
    // the caller opens it.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
}

} // namespace vostan::test
