// The monthly budget report's lines, the month it is for, and the budget
// edit and write-back of its window, on small ledgers built in code.
#include "reports/MonthlyBudget.h"
#include "StatementFixture.h"
#include "books/LedgerData.h"
#include "core/Numbers.h"
#include "support/QtPrinters.h"
#include "support/TypedAmountCases.h"

#include <gtest/gtest.h>

namespace vostan {
namespace {

using test::post;
using K = JournalKind;
// The trailing space is part of the symbol. It stands in front of the parentheses of a negative
// amount, so -150 is expected as "$ (150.00)".
const QString kSymbol = QStringLiteral("$ ");

// Letter case does not matter, and a name that is no month falls back to January: "Smarch" gives
// month 1. The choice carries the usual spelling of the name, not the text passed in, so the
// heading built from it reads the same however the month was typed.
TEST(BudgetMonthChoice, IsTheMonthNamedInTheYearChosen)
{
    struct Case {
        const char* name;
        int month;
        const char* monthName;
    };
    const Case cases[] = {
        {"December", 12, "December"},
        {"january", 1, "January"},
        {"MARCH", 3, "March"},
        {"Smarch", 1, "January"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BudgetMonthChoice choice = budgetMonthChoice(QLatin1String(c.name), 2024);
        EXPECT_EQ(choice.month, c.month);
        EXPECT_EQ(choice.year, 2024);
        EXPECT_EQ(choice.monthName, QLatin1String(c.monthName));
    }
    EXPECT_EQ(monthlyBudgetHeading(budgetMonthChoice("December", 2024)),
              QStringLiteral("Month's Budget:  December 2024"));
}

// Mended fault: the report year came from today's date alone, so a ledger
// of last year's rows reported nothing.  It is the year chosen, and at
// first the year of the ledger's latest row.
TEST(BudgetReportYear, IsTheChosenYearElseTheLatestRowsElseToday)
{
    // No row below is dated 2026, so a result of 2026 can only have come from this date.
    const QDate today(2026, 12, 18);
    // The latest date, 11/30/25, is neither in the first journal posted to nor in the last row
    // posted. The 2024 row and the undated one come after it and must not win. Two-digit years
    // read as 20xx here.
    const auto lastYear = [](LedgerData& ledger) {
        post(ledger, K::Cash, {"3/1/25", "Sale", "D1", "401", "", "100", "Bank", "Sales"});
        post(ledger, K::Sales, {"11/30/25", "Jones", "7", "401", "", "20", "Sales", "Sales"});
        post(ledger, K::General, {"1/2/24", "Old", "G1", "610", "5", "", "General", "Rent"});
        post(ledger, K::General, {"", "Undated", "G2", "610", "5", "", "General", "Rent"});
    };
    LedgerData plain;
    lastYear(plain);
    LedgerData spanning;
    lastYear(spanning);
    // This row lies after today, which shows that the latest year is not capped at the current
    // one.
    post(spanning, K::Purchases, {"2/1/27", "Acme", "P1", "501", "9", "", "Purchases", "Stock"});
    // Folios are no part of the report: a later folio does not move it.
    LedgerData folio;
    lastYear(folio);
    post(folio, K::Folios, {"2/1/27", "Room", "F1", "401", "", "80", "Folios", "Sales"});
    const LedgerData empty;
    struct Case {
        const char* name;
        int selected;
        const LedgerData& ledger;
        int year;
    };
    // A selected year of 0 means none is chosen, and the ledger decides. Any year chosen wins even
    // if the ledger has no row in it, as 2023 does here. The table holds references, so the
    // ledgers have to outlive it.
    const Case cases[] = {
        {"rows of last year", 0, plain, 2025}, {"a later row anywhere", 0, spanning, 2027},
        {"a later folio", 0, folio, 2025},     {"no dated row", 0, empty, 2026},
        {"a chosen year", 2023, plain, 2023},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(budgetReportYear(c.selected, c.ledger, today), c.year);
    }
}

// The month's budget is a twelfth of the annual one, and the difference is actual less budget.
// Accounts 401 and 910 count credit less debit, 610 counts debit less credit. For 401 that is 900
// - 50 = 850 against 12000 / 12 = 1000, so -150; for 910 it is 0 - 40 = -40 against 50, so -90.
TEST(MonthlyBudgetWalk, WritesTheBudgetActualAndDifferenceOfEachAccount)
{
    const QList<ChartRow> chart = {{"401", "Sales", false, "12000"},
                                   {"610", "Rent", false, "2400"},
                                   {"910", "Fees", false, "600"},
                                   {"620", "Supplies", false, "1000"}};
    struct Case {
        const char* account;
        double debit;
        double credit;
        QStringList expected;
    };
    // Account 620 nets 10 - 10 = 0 and still gets its line, with the whole month's budget of 83.33
    // as a negative difference.
    const Case cases[] = {
        {"401", 50, 900, {"401", "T", "$ 12,000.00", "$ 1,000.00", "$ 850.00", "$ (150.00)"}},
        {"610", 260, 10, {"610", "T", "$ 2,400.00", "$ 200.00", "$ 250.00", "$ 50.00"}},
        {"910", 40, 0, {"910", "T", "$ 600.00", "$ 50.00", "$ (40.00)", "$ (90.00)"}},
        {"620", 10, 10, {"620", "T", "$ 1,000.00", "$ 83.33", "$ 0.00", "$ (83.33)"}},
        // Not in the chart: no budget.
        {"630", 5, 0, {"630", "T", "$ 0.00", "$ 0.00", "$ 5.00", "$ 5.00"}},
    };
    for (const Case& c : cases) {
        // Two rows of one account in a row make a single line with their sum. The title comes from
        // the first row, so "Other title" must not appear.
        MonthlyBudgetWalk walk(chart, kSymbol);
        walk.addRow(QLatin1String(c.account), "T", c.debit, 0);
        walk.addRow(QLatin1String(c.account), "Other title", 0, c.credit);
        walk.close();
        // Blank lines and subtotals have an empty account cell; the first line with a number is
        // the account's own.
        const auto line = std::find_if(walk.lines().begin(), walk.lines().end(),
                                       [](const QStringList& l) { return !l[0].isEmpty(); });
        // This has to stop the test, since the next line dereferences the iterator.
        ASSERT_NE(line, walk.lines().end());
        EXPECT_EQ(*line, c.expected) << c.account;
    }
}

// Which captions appear depends on what follows a section, not only on the section itself. Revenue
// alone closes as "Total Revenue", but as "Net Revenue" once another section exists, even if there
// was no revenue row at all.
TEST(MonthlyBudgetWalk, WritesTheSubtotalsOfTheSectionsPresent)
{
    struct Case {
        QStringList accounts;
        QStringList captions;
    };
    // Take 401, 501, 601. The 5xx section is followed by another, so it closes as "Cost of Goods
    // Sold" with a "Gross Margin" line, while 601 is the last and closes as "Total Expenses". Add
    // 901 and the 6xx section is no longer last: it becomes "Operating Expenses" with "Operating
    // Income", and 901 closes as "Other Income & Expenses".
    const Case cases[] = {
        {{"401"}, {"Total Revenue", "Net Income"}},
        {{"401", "501"}, {"Net Revenue", "Total Expenses", "Net Income"}},
        {{"401", "501", "601"},
         {"Net Revenue", "Cost of Goods Sold", "Gross Margin", "Total Expenses", "Net Income"}},
        {{"401", "601"}, {"Net Revenue", "Total Expenses", "Net Income"}},
        {{"401", "601", "801"},
         {"Net Revenue", "Operating Expenses", "Operating Income", "Other Income & Expenses",
          "Net Income"}},
        {{"401", "501", "601", "901"},
         {"Net Revenue", "Cost of Goods Sold", "Gross Margin", "Operating Expenses",
          "Operating Income", "Other Income & Expenses", "Net Income"}},
        {{"401", "501", "801"},
         {"Net Revenue", "Cost of Goods Sold", "Gross Margin", "Other Income & Expenses",
          "Net Income"}},
        {{"401", "901"}, {"Net Revenue", "Other Income & Expenses", "Net Income"}},
        {{}, {"Total Revenue", "Net Income"}},
        {{"601"}, {"Net Revenue", "Total Expenses", "Net Income"}},
    };
    for (const Case& c : cases) {
        MonthlyBudgetWalk walk({}, kSymbol);
        // The accounts go in by ascending number, so each section is complete before the next one
        // starts. The amount of 10 plays no part in the captions.
        for (const QString& account : c.accounts)
            walk.addRow(account, "T", 10, 0);
        walk.close();
        QStringList captions;
        for (const QStringList& line : walk.lines())
            if (line[0].isEmpty() && !line[1].isEmpty())
                captions << line[1];
        EXPECT_EQ(captions, c.captions) << c.accounts.join(u',');
        // This holds for an empty walk too, where close() is called without a single row added.
        EXPECT_EQ(walk.lines().last()[1], QStringLiteral("Net Income"));
    }
}

TEST(MonthlyBudgetWalk, ClosingTotalsOfTheLastSection)
{
    MonthlyBudgetWalk walk({}, kSymbol);
    walk.addRow("401", "Sales", 0, 500);
    walk.addRow("610", "Rent", 300, 0);
    walk.close();
    const ReportRows& lines = walk.lines();
    // The indexes below count back from the end, so a shorter list must stop the test here.
    ASSERT_GE(lines.size(), 3);
    // The last three lines are the section's total, a blank line and the net income: 500 credit
    // less 300 debit leaves 200.
    EXPECT_EQ(lines[lines.size() - 3][1], QStringLiteral("Total Expenses"));
    EXPECT_EQ(lines[lines.size() - 3][4], QStringLiteral("$ 300.00"));
    EXPECT_EQ(lines.last()[4], QStringLiteral("$ 200.00"));
    // Net income has an actual amount only; its budget cells stay empty.
    EXPECT_TRUE(lines.last()[2].isEmpty());
}

// Mended: the report added March rows of every year, and capital accounts
// to the income section.
TEST(MonthlyBudget, SumsTheChosenMonthOfTheReportYearAndLeavesCapitalOut)
{
    LedgerData ledger;
    // The first and the last day of March both belong to the month: 100 + 50 = 150. Each row after
    // these two fails on one point alone: its year, its month, its capital account or its journal.
    post(ledger, K::Cash, {"3/1/25", "Sale", "D1", "401", "", "100", "Bank", "Sales"});
    post(ledger, K::Cash, {"3/31/25", "Sale", "D2", "401", "", "50", "Bank", "Sales"});
    post(ledger, K::Sales, {"3/5/24", "Old", "I1", "401", "", "999", "Sales", "Sales"});
    post(ledger, K::Cash, {"4/1/25", "Later", "D3", "401", "", "7", "Bank", "Sales"});
    post(ledger, K::General, {"3/2/25", "Owner", "G1", "301", "", "5000", "General", "Capital"});
    post(ledger, K::Folios, {"3/2/25", "Room", "F1", "401", "", "80", "Folios", "Sales"});
    const BudgetMonthChoice choice{3, 2025, "March"};
    const MonthlyBudgetReport report = monthlyBudgetReport(ledger, {}, choice, kSymbol);
    // The capital row and the folio are dated in March 2025 as well, yet neither is counted. The
    // count covers only rows that reach the report.
    EXPECT_EQ(report.monthRows, 2);
    const ReportRows& lines = report.lines;
    // With an empty chart the budget is zero, so the difference equals the actual amount.
    const ReportRows expected = {
        {"", "", "", "", "", ""},
        {"401", "Sales", "$ 0.00", "$ 0.00", "$ 150.00", "$ 150.00"},
        {"", "Total Revenue", "", "", "$ 150.00", ""},
        {"", "", "", "", "", ""},
        {"", "Net Income", "", "", "$ 150.00", ""},
    };
    EXPECT_EQ(lines, expected);
    // A month without rows counts none.
    EXPECT_EQ(monthlyBudgetReport(ledger, {}, {3, 2026, "March"}, kSymbol).monthRows, 0);
}

// Mended: "$ (1,234.50)" read as 0 once its symbol was taken off.
TEST(BudgetAmountValue, ReadsTheFormsTheWindowShowsAndUsersType)
{
    // Parentheses or a minus sign make an amount negative, with the symbol outside or inside them.
    // Text that does not read gives 0 just like an empty cell, so this function alone cannot tell
    // the two apart.
    const std::pair<const char*, double> cases[] = {
        {"$ 1,200.00", 1200},
        {"1200", 1200},
        {"(50)", -50},
        {"$ (1,234.50)", -1234.5},
        {"($ 12.00)", -12},
        {"-7.25", -7.25},
        {"", 0},
        {"abc", 0},
        {"0", 0},
        {" $ 83.33 ", 83.33},
    };
    for (const auto& [text, value] : cases)
        EXPECT_DOUBLE_EQ(budgetAmountValue(QLatin1String(text), kSymbol), value) << text;
}

// Mended: the window's difference of an edited expense line had the
// opposite sign of the report's.
TEST(EditBudget, RecomputesTheLineWithTheReportsDifference)
{
    struct Case {
        QStringList line;
        int column;
        const char* typed;
        QStringList expected;
        bool changed;
    };
    const QStringList rent{"610", "Rent", "", "", "$ 150.00", "$ 150.00"};
    const QStringList sales{"401", "Sales", "", "", "$ 150.00", "$ 150.00"};
    const QStringList total{"", "Net Revenue", "", "", "$ 150.00", ""};
    // An annual budget is divided by 12 for the month and a monthly one multiplied by 12 for the
    // year. Typing (50) for the month gives -600 a year and a difference of 150 - (-50) = 200. A
    // zero, or an edit on a line without an account, gives the line back as it was and reports no
    // change.
    const Case cases[] = {
        {rent, 2, "1200", {"610", "Rent", "$ 1,200.00", "$ 100.00", "$ 150.00", "$ 50.00"}, true},
        {sales, 2, "1200", {"401", "Sales", "$ 1,200.00", "$ 100.00", "$ 150.00", "$ 50.00"}, true},
        {rent, 3, "100", {"610", "Rent", "$ 1,200.00", "$ 100.00", "$ 150.00", "$ 50.00"}, true},
        {rent, 3, "(50)", {"610", "Rent", "$ (600.00)", "$ (50.00)", "$ 150.00", "$ 200.00"}, true},
        {rent,
         2,
         "$ 1,200.00",
         {"610", "Rent", "$ 1,200.00", "$ 100.00", "$ 150.00", "$ 50.00"},
         true},
        {rent, 2, "0", rent, false},
        {total, 2, "500", total, false},
    };
    for (const Case& c : cases) {
        const BudgetEdit edit = editBudget(c.line, c.column, QLatin1String(c.typed), kSymbol);
        EXPECT_EQ(edit.line, c.expected) << c.typed;
        EXPECT_EQ(edit.changed, c.changed) << c.typed;
    }
    // The difference comes from the unrounded month's budget.
    const BudgetEdit third =
        editBudget({"620", "Supplies", "", "", "$ 83.33", ""}, 2, "1000", kSymbol);
    EXPECT_EQ(third.line[3], QStringLiteral("$ 83.33"));
    // 83.33 less 83.3333 is slightly below zero and must show as plain zero, not as "$ (0.00)".
    EXPECT_EQ(third.line[5], QStringLiteral("$ 0.00"));
}

// Mended: a budget typed as something that is no amount became no budget
// at all (or its leading number), with no message.
TEST(EditBudget, RefusesATypedBudgetThatDoesNotRead)
{
    const QStringList rent{"610", "Rent", "$ 1,200.00", "$ 100.00", "$ 150.00", "$ 50.00"};
    // Column 2 is the annual budget and column 3 the monthly one; the refusal names the column by
    // its caption.
    for (const int column : {2, 3}) {
        const QString caption = column == 2 ? "Annual Budget" : "Monthly Budget";
        for (const QString& junk : test::unreadableAmounts()) {
            const BudgetEdit edit = editBudget(rent, column, junk, kSymbol);
            EXPECT_EQ(edit.line, rent) << "the budget it had stays: " << junk.toStdString();
            EXPECT_FALSE(edit.changed);
            EXPECT_EQ(edit.refusal, unreadableAmountMessage(caption, junk));
        }
    }
    // What reads is a budget; the window's own symbol may stand in front or
    // inside the parentheses.
    const std::pair<const char*, double> read[] = {{"(50.00)", -50.0},   {"1,234.50", 1234.5},
                                                   {"-3", -3.0},         {"$ (12.00)", -12.0},
                                                   {"($ 12.00)", -12.0}, {"$ 1,200", 1200.0}};
    for (const auto& [typed, value] : read) {
        EXPECT_EQ(typedBudgetAmount(QString::fromLatin1(typed), kSymbol), value) << typed;
        const BudgetEdit edit = editBudget(rent, 3, QString::fromLatin1(typed), kSymbol);
        EXPECT_TRUE(edit.refusal.isEmpty()) << typed;
        // The typed text is not kept as it is but written again in the report's form, so "$ 1,200"
        // becomes "$ 1,200.00".
        EXPECT_EQ(edit.line[3], budgetAmount(value, kSymbol)) << typed;
    }
    // An empty cell is no budget, as before.
    const BudgetEdit cleared = editBudget(rent, 2, "", kSymbol);
    EXPECT_TRUE(cleared.refusal.isEmpty());
    EXPECT_EQ(cleared.line[2], "");
}

// Mended: a negative budget came back from a save as 0.
TEST(BudgetWriteBack, WritesEveryAccountLineAsPlainNumberTextNegativesKept)
{
    // Account 401 stands in the chart twice; only the first of the two, at index 1, gets the
    // budget.
    const QList<ChartRow> chart = {{"610", "Rent", false, "1200.456"},
                                   {"401", "Sales", false, ""},
                                   {"401", "Second", false, ""}};
    // Lines without an account number are skipped, as are 999, which the chart does not have, and
    // 620, whose budget cell is empty.
    const ReportRows lines = {{"", "", "", "", "", ""},
                              {"610", "Rent", "$ 1,200.46", "$ 100.04", "", ""},
                              {"401", "Sales", "$ (600.00)", "$ (50.00)", "", ""},
                              {"999", "Gone", "$ 10.00", "", "", ""},
                              {"", "Net Revenue", "$ 5.00", "", "", ""},
                              {"620", "Empty", "", "", "", ""}};
    const auto writes = budgetWriteBack(lines, chart, kSymbol);
    // Each pair is a chart index and the text for it. The amount is the one shown on the line, so
    // 1200.456 comes back as 1200.46, without symbol, comma or trailing zeros.
    const std::vector<std::pair<int, QString>> expected = {{0, "1200.46"}, {1, "-600"}};
    EXPECT_EQ(writes, expected);
}

} // namespace
} // namespace vostan
