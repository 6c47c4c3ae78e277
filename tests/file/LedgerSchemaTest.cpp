/*
 * Builds ledger databases in a temporary folder and checks that SQLite reports the tables, columns
 * and statements the schema functions promise. Some checks start from a new file filled by
 * createLedgerTables, others from hand-made older tables that resetTable must bring up to date.
 * Column names and statement text are compared as well as counts, since a table can have the right
 * number of columns under the wrong names. Employees is the special case: a new file gets twelve
 * columns, while the current shape has seventeen.
 */
#include "file/LedgerSchema.h"
#include "file/LedgerFixture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace vostan;

namespace {

// Reads back the text SQLite keeps in sqlite_master for one table. A table that does not exist
// gives an empty string, which then fails the comparison.
QString storedStatement(Database& db, const QString& table)
{
    Statement query =
        db.prepare(QStringLiteral("select sql from sqlite_master where type='table' and name=?1"));
    query.bindText(1, table);
    return query.next() ? query.text(0) : QString();
}

} // namespace

TEST(LedgerSchema, NewFileHasTheTwentySixTablesInOrderWithTheirColumnCounts)
{
    // Locals are destroyed in reverse order, so with the folder declared first the database goes
    // before the folder holding its file.
    test::TempFolder folder;
    Database db;
    db.open(folder.path("new.ldg"));
    createLedgerTables(db);

    const QStringList expectedNames = {"Cash",
                                       "Sales",
                                       "General",
                                       "Purchases",
                                       "Retail",
                                       "Folios",
                                       "PriceList",
                                       "Entity",
                                       "EntityLogo",
                                       "AccountChart",
                                       "PayrollPrefs",
                                       "PayrollTaxes",
                                       "Employees",
                                       "Payroll",
                                       "PayrollAccounts",
                                       "InvoiceAccounts",
                                       "PurchaseAccounts",
                                       "SalesTaxes",
                                       "WindowSettings",
                                       "JobList",
                                       "Descriptionary",
                                       "Queries",
                                       "Unpaids",
                                       "Security",
                                       "ChecksToPrint",
                                       "PayrollToPrint"};
    // Paired with expectedNames by position: index 12 is Employees with 12 columns, index 13
    // Payroll with 26, index 20 Descriptionary with 2. A table added or moved needs the same
    // change in both lists.
    const QList<int> expectedCounts = {13, 14, 13, 13, 13, 13, 7, 1, 1, 4, 1, 1, 12,
                                       26, 1,  1,  1,  1,  1,  1, 2, 2, 1, 1, 1, 1};
    // Order counts here: the same tables created in another sequence fail.
    EXPECT_EQ(db.tables(), expectedNames);
    for (qsizetype i = 0; i < expectedNames.size(); ++i)
        EXPECT_EQ(db.columnCount(expectedNames[i]), expectedCounts[i]) << i;
}

TEST(LedgerSchema, CreateStatementsAreStoredExactlyAsWritten)
{
    test::TempFolder folder;
    Database db;
    db.open(folder.path("new.ldg"));
    createLedgerTables(db);

    // SQLite keeps a statement as run, apart from the leading keywords.
    const std::pair<const char*, QString> statements[] = {
        {"Payroll", "create table Payroll(TransDate Date,Employee varchar,Ref varchar,Acct "
                    "varchar,Gross double,Federal double,FICA double,State double,Benefits "
                    "double,Advances double,EIC double,Net double,PayEnd date,RegHours "
                    "decimal(3.2),Regular double,OTHours decmial(3.2),Overtime double,Sales "
                    "double,Commission double,Bonus double,Other1 varchar,OtherPay1 double,Other2 "
                    "varchar,OtherPay2 double,ExemptPay double,FamExempt varchar)"},
        {"Sales", "create table Sales (TransDate Date,Description varchar,Ref varchar,Acct "
                  "varchar,Debit double,Credit double,Clr Boolean,Jnl varchar,Title "
                  "varchar,TaxableSales double,JobNumber varchar,FolioDate varchar,Street "
                  "varchar,City varchar)"},
        {"AccountChart", "create table AccountChart (Account varchar,Title varchar,Taxable "
                         "boolean,Budget double)"},
        {"Employees", "create table Employees (Employee varchar,Address varchar,City "
                      "varchar,Phone varchar,SSN varchar,Exemptions varchar,Status "
                      "varchar,HireDate varchar,PayRate varchar,ERcontact varchar,ERphone "
                      "varchar,Family varchar)"},
    };
    for (const auto& [table, statement] : statements) {
        // The skipped twelve characters are "create table", which SQLite stores in capitals. The
        // rest must agree to the letter, even in whether a space stands before the bracket, as in
        // "Sales (" but not "Payroll(".
        EXPECT_EQ(storedStatement(db, table).mid(12), statement.mid(12)) << table;
        // Employees is left out because createStatement gives its seventeen-column form, not the
        // twelve columns listed above.
        if (QLatin1String(table) != QLatin1String("Employees")) {
            EXPECT_EQ(createStatement(QString::fromLatin1(table)), statement) << table;
        }
    }
    EXPECT_EQ(createStatement(u"Employees"), employeesCreateStatement(17));

    // SQLite keeps a declared type as plain text, so spelling and letter case both count.
    // Positions start at zero: 0 is TransDate, 12 PayEnd, 13 RegHours and 15 OTHours.
    const QStringList payrollTypes = db.columnTypes("Payroll");
    EXPECT_EQ(payrollTypes.at(15), "decmial(3.2)");
    EXPECT_EQ(payrollTypes.at(13), "decimal(3.2)");
    EXPECT_EQ(payrollTypes.at(12), "date");
    EXPECT_EQ(payrollTypes.at(0), "Date");
    EXPECT_EQ(db.columnNames("Employees").last(), "Family");
    EXPECT_EQ(statementColumns(createStatement(u"Employees")).size(), 17);
}

TEST(LedgerSchema, ResetTableReplacesOutdatedShapesAndCreatesMissingTables)
{
    test::TempFolder folder;
    Database db;
    db.open(folder.path("old.ldg"));
    // Thirteen columns: FolioDate, which the current fourteen-column Sales has between JobNumber
    // and Street, is absent.
    db.exec("create table Sales (TransDate Date,Description varchar,Ref varchar,Acct "
            "varchar,Debit double,Credit double,Clr Boolean,Jnl varchar,Title varchar,"
            "TaxableSales double,JobNumber varchar,Street varchar,City varchar)");
    // Without a row in the old table, the check for emptiness at the end would prove nothing.
    db.exec("insert into Sales (Description) values ('old')");
    db.exec(employeesCreateStatement(13));
    db.exec("create table Entity (EntityData varchar)");
    // The column count of Entity is 1 before and after, so this row shows that a reset also
    // empties a table whose width does not change.
    db.exec("insert into Entity values ('kept shape')");
    // Thirteen columns, but not the current ones: inserts by name would fail.
    db.exec("create table Cash (TransDate Date,Description varchar,Ref varchar,Acct "
            "varchar,Debit double,Credit double,Clr Boolean,Jnl varchar,Title varchar,"
            "TaxableSales double,JobNumber varchar,Address varchar,City varchar)");

    resetTable(db, "Sales");
    resetTable(db, "Employees");
    resetTable(db, "Entity");
    // SalesTaxes was never created above, so the reset has to make it.
    resetTable(db, "SalesTaxes");
    resetTable(db, "Cash");

    EXPECT_EQ(db.columnCount("Sales"), 14);
    EXPECT_EQ(db.columnCount("Employees"), 17);
    EXPECT_EQ(db.columnCount("Entity"), 1);
    EXPECT_TRUE(db.hasTable("SalesTaxes"));
    // Cash has thirteen columns both before and after, so only the names can show that it was
    // replaced.
    EXPECT_EQ(db.columnNames("Cash"), currentColumns(u"Cash"));
    for (const char* table : {"Sales", "Employees", "Entity", "SalesTaxes", "Cash"})
        EXPECT_TRUE(test::tableRows(db, table).isEmpty()) << table;
    EXPECT_TRUE(hasCurrentShape(db, "Sales"));
}
