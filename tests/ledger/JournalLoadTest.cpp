/*
 * Checks how journal records are read from a database into a JournalModel. The tests prepare a
 * select and pass it to loadJournal with a running line count and two callbacks: one tells whether
 * the progress window shows, the other receives the progress values. Fields are taken by position
 * and not by column name, rows are added to those the model holds, and the count moves on only
 * when a visible load has run to its end.
 */
#include "ledger/JournalLoad.h"
#include "books/JournalModel.h"
#include "core/Database.h"
#include "core/Dates.h"
#include "file/LedgerLoad.h"

#include <gtest/gtest.h>

using namespace vostan;

// The test framework makes a new fixture object for each test, and with it a new in-memory
// database, so no rows carry over from one test to the next.
class JournalLoadDbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.open(QStringLiteral(":memory:"));
        // The tables agree in their first ten columns and differ in the tail: Sales has fourteen,
        // Cash lacks FolioDate and has thirteen, and Old stops after TaxableSales.
        db.exec(QStringLiteral(
            "create table Sales (TransDate date, Description text, Ref text, Acct text, Debit "
            "double, Credit double, Clr boolean, Jnl text, Title text, TaxableSales double, "
            "JobNumber text, FolioDate text, Street text, City text);"
            "create table Cash (TransDate date, Description text, Ref text, Acct text, Debit "
            "double, Credit double, Clr boolean, Jnl text, Title text, TaxableSales double, "
            "JobNumber text, Street text, City text);"
            "create table Old (TransDate date, Description text, Ref text, Acct text, Debit "
            "double, Credit double, Clr boolean, Jnl text, Title text, TaxableSales double);"));
    }

    // The line count goes in and comes out: a load continues from the value it is given. Without a
    // values list the progress values are dropped.
    void load(JournalModel& model, const QString& table, qint64& lineNumber, bool visible,
              QList<qint64>* values = nullptr)
    {
        // A bound parameter cannot stand for a table name in SQL, so the name is joined to the
        // text.
        Statement result = db.prepare(QStringLiteral("select * from ") + table);
        loadJournal(model, result, lineNumber,
                    {[visible] { return visible; },
                     [values](qint64 v) {
                         if (values)
                             values->append(v);
                     }});
    }

    Database db;
};

TEST_F(JournalLoadDbTest, FieldsAreReadByPositionWhateverTheTableHolds)
{
    db.run(QStringLiteral("insert into Sales values (?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
           {QStringLiteral("2021-03-05"), QStringLiteral("Acme-1042"), QStringLiteral("1042"),
            QStringLiteral("1200"), 250.0, 0.0, true, QStringLiteral("Sales"),
            QStringLiteral("Receivables"), 0.0, QStringLiteral("J1"), QStringLiteral("3/1/21"),
            QStringLiteral("1 Main St"), QStringLiteral("Springfield")});
    db.run(QStringLiteral("insert into Cash values (?,?,?,?,?,?,?,?,?,?,?,?,?)"),
           {QStringLiteral("2021-03-06"), QVariant(), QStringLiteral("1001"), QStringLiteral("601"),
            0.0, 99.5, false, QStringLiteral("Bank"), QStringLiteral("Rent"), 12.5,
            QStringLiteral("memo"), QStringLiteral("2 Elm"), QStringLiteral("Shelbyville")});
    db.run(QStringLiteral("insert into Old values (?,?,?,?,?,?,?,?,?,?)"),
           {QStringLiteral("2021-03-07"), QStringLiteral("Old"), QStringLiteral("1"),
            QStringLiteral("101"), 5.0, 0.0, false, QStringLiteral("Sales"), QStringLiteral("T"),
            0.0});

    JournalModel sales(JournalKind::Sales);
    qint64 count = 0;
    load(sales, QStringLiteral("Sales"), count, false);
    load(sales, QStringLiteral("Cash"), count, false); // an older Sales table: 13 columns
    load(sales, QStringLiteral("Old"), count, false);  // 10 columns
    ASSERT_EQ(sales.rowCount(), 3);

    EXPECT_EQ(sales.cell(0, Col::Debit), "250.00");
    EXPECT_TRUE(sales.row(0).mark());
    EXPECT_EQ(sales.cell(0, Col::TaxableSales), ""); // a stored 0 reads as "0"
    EXPECT_EQ(sales.cell(0, 11), "3/1/21");
    EXPECT_EQ(sales.cell(0, 13), "Springfield");

    EXPECT_EQ(sales.cell(1, Col::Description), ""); // null text
    // Debit and Credit are written with two decimals, so 99.5 becomes "99.50", while TaxableSales
    // keeps "12.5" as it is.
    EXPECT_EQ(sales.cell(1, Col::Credit), "99.50");
    EXPECT_FALSE(sales.row(1).mark());
    EXPECT_EQ(sales.cell(1, Col::TaxableSales), "12.5");
    EXPECT_EQ(sales.cell(1, 11), "2 Elm"); // Street lands in the FolioDate column
    EXPECT_EQ(sales.cell(1, 12), "Shelbyville");
    // Thirteen fields reach only to column 12; the last column is left empty rather than read past
    // the end of the record.
    EXPECT_EQ(sales.cell(1, 13), "");

    for (int column = 10; column <= 13; ++column)
        EXPECT_EQ(sales.cell(2, column), "") << column;
    // The stored 2021-03-07 is shown in the short form of the date.
    EXPECT_EQ(sales.cell(2, Col::Date), shortDate(QDate(2021, 3, 7)));
}

TEST_F(JournalLoadDbTest, LineCountCarriesOnOnlyWhileTheProgressWindowShows)
{
    for (int i = 0; i < 3; ++i)
        db.run(QStringLiteral("insert into Cash (TransDate, Debit, Credit, Clr) values "
                              "('2021-01-0%1', 1, 0, 0)")
                   .arg(i + 1));
    for (int i = 0; i < 2; ++i)
        db.run(QStringLiteral("insert into Sales (TransDate, Debit, Credit, Clr) values "
                              "('2021-02-0%1', 1, 0, 0)")
                   .arg(i + 1));
    JournalModel cash(JournalKind::Cash);
    JournalModel sales(JournalKind::Sales);
    qint64 count = 0;
    QList<qint64> bar;
    // Both loads share one count, so Cash reports 1 to 3 and Sales goes on with 4 and 5 instead of
    // starting over.
    load(cash, QStringLiteral("Cash"), count, true, &bar);
    load(sales, QStringLiteral("Sales"), count, true, &bar);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(bar, (QList<qint64>{1, 2, 3, 4, 5}));

    // With the window hidden nothing is reported and the count keeps its value, though the rows
    // are still read: the second load of Cash brings the model from three rows to six.
    qint64 hidden = 7;
    QList<qint64> none;
    load(cash, QStringLiteral("Cash"), hidden, false, &none);
    EXPECT_EQ(hidden, 7);
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(cash.rowCount(), 6); // rows already in the list stay

    qint64 empty = 4;
    // Old holds no records here, so even a visible load leaves the count at 4.
    load(cash, QStringLiteral("Old"), empty, true);
    EXPECT_EQ(empty, 4);
}

TEST_F(JournalLoadDbTest, ErrorWhileReadingKeepsRowsSoFarAndTheOldCount)
{
    // The failing record is the third: two rows are read before it and the fourth is not reached.
    for (const char* ref : {"1", "2", "boom", "4"})
        db.run(QStringLiteral("insert into Cash (TransDate, Ref, Debit, Credit, Clr) values "
                              "('2021-01-01', ?, 1, 0, 0)"),
               {QString::fromLatin1(ref)});
    // abs() of the smallest integer overflows: the database fails on that
    // record.
    Statement result = db.prepare(QStringLiteral(
        "select TransDate, Description, case when Ref = 'boom' then "
        "abs(-9223372036854775807 - 1) else Ref end, Acct, Debit, Credit, Clr, Jnl, Title, "
        "TaxableSales from Cash"));
    JournalModel cash(JournalKind::Cash);
    qint64 count = 10;
    // The progress callback is left empty, so the load has to manage without one even while the
    // window shows.
    EXPECT_THROW(loadJournal(cash, result, count, {[] { return true; }, {}}), DbError);
    // Rows added before the error are not taken back, so whoever catches it finds a partly filled
    // model.
    EXPECT_EQ(cash.rowCount(), 2);
    // Two rows were read, yet the count stays at 10 and not 12, because a load that fails does not
    // hand its count back.
    EXPECT_EQ(count, 10);
}
