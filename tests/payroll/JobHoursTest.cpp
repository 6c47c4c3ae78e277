/*
 * Feeds small hand-written journals to the job hours summary and checks the lines that come back.
 * An item description reads as name, quantity and price joined by hyphens, so "Ann-8-40" is 8
 * hours of Ann at 40. Apart from one test that drives JobHoursTally directly, the tests fill a
 * Report with row() and call run(), which passes its journals and a query to jobHours. Sales and
 * Folios quantities end up in the sold figure, Purchases quantities in the purchased one.
 */
#include "payroll/JobHours.h"

#include <gtest/gtest.h>

namespace vostan {
namespace {

// The journal name is a cell of its own and is not taken from the vector the row goes into, so
// callers have to keep the two in agreement. Cells not set here stay empty.
JournalRow row(const char* date, const char* description, const char* account, const char* jnl)
{
    QStringList cells(13);
    cells[Col::Date] = QString::fromLatin1(date);
    cells[Col::Description] = QString::fromLatin1(description);
    cells[Col::Acct] = QString::fromLatin1(account);
    cells[Col::Jnl] = QString::fromLatin1(jnl);
    return JournalRow(cells);
}

JobHoursQuery query()
{
    return JobHoursQuery{QStringLiteral("401"), true, QDate(2025, 3, 1), QDate(2025, 3, 15)};
}

// run() passes pointers to these vectors in the order sales, folios, purchases; swapping two would
// move hours between journals.
struct Report {
    std::vector<JournalRow> sales, folios, purchases;
    std::vector<JobHoursLine> run(const JobHoursQuery& q = query()) const
    {
        return jobHours({&sales, &folios, &purchases}, q);
    }
};

void expectLine(const JobHoursLine& line, const char* name, const char* sold, const char* purchased,
                const char* account = "401")
{
    EXPECT_EQ(line.name, QString::fromLatin1(name));
    EXPECT_EQ(line.sold, QString::fromLatin1(sold)) << name;
    EXPECT_EQ(line.purchased, QString::fromLatin1(purchased)) << name;
    EXPECT_EQ(line.account, QString::fromLatin1(account)) << name;
}

TEST(JobHours, TotalsTheHoursOfEachEmployeeAcrossPricesAndJournals)
{
    Report report;
    // Sold is 8 + 4 at two prices plus 2 from Folios, 14.0; the 3 purchased hours stay apart.
    report.sales = {row("3/2/2025", "Ann-8-40", "401", "Sales"),
                    row("3/3/2025", "Ann-4-45", "401", "Sales")};
    report.folios = {row("3/4/2025", "Ann-2-40.00", "401", "Folios")};
    report.purchases = {row("3/5/2025", "Ann-3-30", "401", "Purchases")};
    const auto lines = report.run();
    ASSERT_EQ(lines.size(), 1u);
    expectLine(lines[0], "Ann", "14.0", "3.0");
}

TEST(JobHours, OneProductPerDescriptionAndPrice)
{
    JobHoursTally tally;
    // "40" and "40.00" are one price, so the first two calls share a product with 8 + 4 = 12 sold.
    // The price 45 opens a second product and the purchase a third, whose cost reads "40" without
    // decimals.
    tally.aProduct(QStringLiteral("Ann-8-40"), QStringLiteral("401"), QStringLiteral("Sales"));
    tally.aProduct(QStringLiteral("Ann-4-40.00"), QStringLiteral("401"), QStringLiteral("Sales"));
    tally.aProduct(QStringLiteral("Ann-4-45"), QStringLiteral("401"), QStringLiteral("Sales"));
    tally.aProduct(QStringLiteral("Ann-1-40"), QStringLiteral("401"), QStringLiteral("Purchases"));
    ASSERT_EQ(tally.products().size(), 3u);
    EXPECT_EQ(tally.products()[0].price, QStringLiteral("40.00"));
    EXPECT_EQ(tally.products()[0].sold, 12);
    EXPECT_EQ(tally.products()[2].cost, QStringLiteral("40"));
}

// Quantities used to be rounded on every addition, so 7.4 + 7.4 gave 14.
TEST(JobHours, QuantitiesAreSummedAsTheyStand)
{
    struct Case {
        std::vector<const char*> items;
        const char* hours;
    };
    // One decimal is shown at least, and more when the sum needs them: 0.25 + 0.5 gives 0.75.
    const Case cases[] = {
        {{"Bob-7.4-40"}, "7.4"},
        {{"Bob-7.6-40"}, "7.6"},
        {{"Bob-7.4-40", "Bob-7.4-40"}, "14.8"},
        {{"Bob-0.25-40", "Bob-0.5-40"}, "0.75"},
    };
    for (const Case& c : cases) {
        Report report;
        for (const char* item : c.items)
            report.sales.push_back(row("3/2/2025", item, "401", "Sales"));
        const auto lines = report.run();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].sold, QString::fromLatin1(c.hours));
    }
}

// A hyphen inside a name used to cut the name there ("Mary").
TEST(JobHours, NamesWithHyphensKeepTheirWholeName)
{
    Report report;
    report.sales = {row("3/2/2025", "Mary-Ann-8-40", "401", "Sales")};
    const auto lines = report.run();
    ASSERT_EQ(lines.size(), 1u);
    expectLine(lines[0], "Mary-Ann", "8.0", "0.0");
}

TEST(JobHours, SelectsOnlyTheAccountWithinTheRangeBothEndsIncluded)
{
    Report report;
    // The quantities are powers of two, so the sum tells which rows were taken: 1 + 2 = 3.0 means
    // just the two end days.
    report.sales = {
        row("3/1/2025", "Ann-1-40", "401", "Sales"),
        row("3/15/2025", "Ann-2-40", "401", "Sales"),
        row("2/28/2025", "Ann-4-40", "401", "Sales"),
        row("3/16/2025", "Ann-8-40", "401", "Sales"),
        row("3/5/2025", "Ann-16-40", "401-1", "Sales"),
        row("3/5/2025", "Ann-32-40", "4010", "Sales"),
        row("3/5/2025", "Ann-64-40", "402", "Sales"),
    };
    const auto lines = report.run();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].sold, QStringLiteral("3.0"));
}

// With Date Range unticked nothing used to be selected at all.
TEST(JobHours, WithoutTheRangeEveryDateIsTaken)
{
    Report report;
    report.sales = {row("1/1/2020", "Ann-1-40", "401", "Sales"),
                    row("12/31/2030", "Ann-2-40", "401", "Sales"),
                    row("not a date", "Ann-4-40", "401", "Sales")};
    JobHoursQuery q = query();
    q.rangeOn = false;
    const auto lines = report.run(q);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].sold, QStringLiteral("7.0"));
    // With the range on, a date that does not read is outside it.
    EXPECT_TRUE(report.run().empty());
}

TEST(JobHours, PassesOverLinesThatAreNotPricedItems)
{
    Report report;
    // Each row breaks the pattern in its own way: no hyphens, a zero price, a price in words, an
    // empty price, no price, and no name.
    report.sales = {
        row("3/2/2025", "Consulting", "401", "Sales"), row("3/2/2025", "Ann-8-0", "401", "Sales"),
        row("3/2/2025", "Ann-8-free", "401", "Sales"), row("3/2/2025", "Ann-8-", "401", "Sales"),
        row("3/2/2025", "Ann-8", "401", "Sales"),      row("3/2/2025", "-8-40", "401", "Sales")};
    EXPECT_TRUE(report.run().empty());
}

TEST(JobHours, NamesFoldIgnoringCaseAndComeInOrderOfName)
{
    Report report;
    report.sales = {
        row("3/2/2025", "Zed-1-40", "401", "Sales"), row("3/2/2025", "ann-2-40", "401", "Sales"),
        row("3/2/2025", "Bob-3-40", "401", "Sales"), row("3/2/2025", "Ann-4-45", "401", "Sales")};
    const auto lines = report.run();
    ASSERT_EQ(lines.size(), 3u);
    // Lower-cased because either spelling, "ann" or "Ann", may stand for the folded name.
    EXPECT_EQ(lines[0].name.toLower(), QStringLiteral("ann"));
    EXPECT_EQ(lines[0].sold, QStringLiteral("6.0"));
    EXPECT_EQ(lines[1].name, QStringLiteral("Bob"));
    EXPECT_EQ(lines[2].name, QStringLiteral("Zed"));
}

TEST(JobHours, AccountMatchIgnoresCase)
{
    Report report;
    report.sales = {row("3/2/2025", "Ann-2-40", "LAB", "Sales")};
    JobHoursQuery q = query();
    q.account = QStringLiteral("lab");
    const auto lines = report.run(q);
    ASSERT_EQ(lines.size(), 1u);
    // A lettered account is matched as text, yet the line shows it as 0.
    EXPECT_EQ(lines[0].account, QStringLiteral("0"));
}

} // namespace
} // namespace vostan
