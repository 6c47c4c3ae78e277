// The income statement's logic: the period of a choice, the rows it reads
// and their order, the section walk, the closing lines, the percentages of
// net revenue and the currency amounts, line by line.
#include "reports/IncomeStatement.h"

#include "IncomeFixtures.h"
#include "books/LedgerData.h"
#include "core/Journal.h"
#include "ledger/JournalSorts.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

using namespace vostan;
using test::describeLines;
using test::post;

namespace {

// The short names keep the posted rows readable as a table. The first five kinds are the ones
// whose rows the statement takes in; Folios is here so that a row posted there can be shown to
// stay out.
constexpr JournalKind Cash = JournalKind::Cash;
constexpr JournalKind Sales = JournalKind::Sales;
constexpr JournalKind General = JournalKind::General;
constexpr JournalKind Purchases = JournalKind::Purchases;
constexpr JournalKind Retail = JournalKind::Retail;
constexpr JournalKind Folios = JournalKind::Folios;

// Builds an expected account line of five cells: account, title, two amount columns and the
// percentage. Income accounts (4xx) carry their amount in c3, later sections in c2, so an amount
// given in the wrong argument fails the comparison even when its value is right.
QStringList line(const QString& account, const QString& title, const QString& c2, const QString& c3,
                 const QString& c4 = QString())
{
    return {account, title, c2, c3, c4};
}

// The separator line must have five cells like the others, because the comparison covers list
// length too. The cells are null strings, which QString treats as equal to empty ones.
QStringList blank()
{
    return QStringList(5);
}

// Captions have no account, leave column 2 empty and put their total in column 3, whichever
// section they close. Without a percent argument the last cell is expected to be empty, as when
// there is no net revenue to divide by.
QStringList caption(const QString& text, const QString& amount, const QString& percent = {})
{
    return {QString(), text, QString(), amount, percent};
}

// Runs the entire calculation, from choosing rows to formatting. The space belongs to the currency
// prefix, and parentheses come after it, which is why a negative amount reads "$ (300.00)".
ReportRows statementOf(const LedgerData& ledger, const IncomePeriod& period)
{
    return incomeStatementLines(ledger, period, QStringLiteral("$ "));
}

// The period is expected to be the one with month 13 and no end date, so rows are limited by year
// alone.
IncomePeriod wholeYear(int year)
{
    return incomePeriod(QStringLiteral("All"), false, year);
}

// Every section: income with a discount, cost of goods, operating and
// payroll expenses, other income and other expense, in journals of every
// kind, among bank, payable and capital rows that take no part.
void fullLedger(LedgerData& l)
{
    post(l, Sales, "1/15/24", "401", "Sales", "", "10000.00");
    post(l, Sales, "1/15/24", "110", "Accounts Receivable", "10000.00", "");
    post(l, Retail, "2/3/24", "401", "Sales", "", "2000.00");
    post(l, General, "3/1/24", "401", "Sales", "500.00", "");
    post(l, Sales, "1/20/24", "410", "Sales Discounts", "300.00", "");
    post(l, Purchases, "1/5/24", "501", "Purchases", "4000.00", "");
    post(l, Purchases, "2/5/24", "501", "Purchases", "", "250.00");
    post(l, Purchases, "1/5/24", "210", "Accounts Payable", "", "4000.00");
    post(l, Cash, "1/31/24", "601", "Rent", "1200.00", "");
    post(l, Cash, "2/10/24", "605", "Supplies", "345.67", "");
    post(l, General, "1/31/24", "701", "Wages", "2000.00", "");
    post(l, Cash, "3/31/24", "801", "Interest Income", "", "120.00");
    post(l, Cash, "3/31/24", "901", "Interest Expense", "80.00", "");
    post(l, General, "1/1/24", "301", "Capital", "", "5000.00");
}

// With no 4xx account the revenue section is still captioned, at 0.00, and the result goes
// negative step by step: -1,000 after goods, -1,500 after rent, -1,450 after interest. No
// percentage can be given on a base of zero.
void noSalesLedger(LedgerData& l)
{
    post(l, Purchases, "4/1/24", "501", "Purchases", "1000.00", "");
    post(l, Cash, "4/2/24", "601", "Rent", "500.00", "");
    post(l, Cash, "4/3/24", "801", "Interest Income", "", "50.00");
}

// The last account is an operating expense, so no later section closes this one: the caption
// becomes "Total Expenses" instead of "Operating Expenses", and Net Income follows without an
// Operating Income line. 5,000 - 1,250.50 = 3,749.50.
void noCostOfGoodsLedger(LedgerData& l)
{
    post(l, Sales, "5/1/24", "401", "Sales", "", "5000.00");
    post(l, Cash, "5/2/24", "601", "Rent", "1000.00", "");
    post(l, Cash, "5/3/24", "602", "Utilities", "250.50", "");
}

// The first row is already in the last section. The statement goes from a zero Net Revenue
// straight to the other income, with no captions for the sections skipped between them.
void onlyOtherIncomeLedger(LedgerData& l)
{
    post(l, Cash, "6/1/24", "801", "Interest Income", "", "75.25");
    post(l, Cash, "6/2/24", "802", "Rental Income", "", "24.75");
}

// Net revenue is settled when the walk leaves the income section, which never happens here. The
// closing therefore writes "Total Revenue", and the percentages stay empty although income is
// 150.00.
void onlyIncomeLedger(LedgerData& l)
{
    post(l, Sales, "7/1/24", "401", "Sales", "", "100.00");
    post(l, Retail, "7/2/24", "402", "Service Income", "", "50.00");
}

// Ending among cost of goods uses the same "Total Expenses" caption as ending among operating
// expenses, and no Gross Margin line appears: 800 - 300 = 500 goes directly to Net Income.
void incomeAndCostOfGoodsLedger(LedgerData& l)
{
    post(l, Sales, "8/1/24", "401", "Sales", "", "800.00");
    post(l, Purchases, "8/2/24", "501", "Purchases", "200.00", "");
    post(l, Purchases, "8/3/24", "502", "Freight In", "100.00", "");
}

// Going from goods to other income closes the goods section with its margin but adds no operating
// captions. The interest of 10.00 is 0.0005% of revenue, so it must show as "0.00%" and not as an
// empty cell.
void largeCostOfGoodsLedger(LedgerData& l)
{
    post(l, Sales, "9/1/24", "401", "Sales", "", "2000000.00");
    post(l, Purchases, "9/2/24", "501", "Purchases", "1234567.50", "");
    post(l, Cash, "9/3/24", "801", "Interest Income", "", "10.00");
}

// A debit of 1,000 on an income account makes net revenue -1,000. Dividing by it flips signs: the
// 125 expense gives (12.50%), while the loss of 1,125 gives a positive 112.50%.
void refundsOnlyLedger(LedgerData& l)
{
    post(l, General, "10/1/24", "401", "Sales", "1000.00", "");
    post(l, Cash, "10/2/24", "601", "Rent", "125.00", "");
}

// The third decimal of 10.004 separates the shown amount from the base. The line shows 10.00, and
// 10.00 / 10.004 is 99.96%. The loss is 113.446, shown as 113.45; 113.45 / 10.004 gives 1134.05%,
// where the unrounded loss would give 1134.01%.
void tinyRevenueLedger(LedgerData& l)
{
    post(l, Sales, "11/1/24", "401", "Sales", "", "10.004");
    post(l, Cash, "11/2/24", "601", "Rent", "123.45", "");
}

// The parameter is unnamed because nothing is posted; the function exists so that the empty case
// fits the same table as the others.
void emptyLedger(LedgerData&) {}

// Rows exist, but none belongs to an income statement account, so the expected lines equal those
// of the empty ledger.
void onlyBalanceSheetLedger(LedgerData& l)
{
    post(l, Cash, "1/2/24", "101", "Cash", "100.00", "");
    post(l, General, "1/2/24", "301", "Capital", "", "100.00");
}

} // namespace

TEST(IncomeStatementPeriod, ChoicesGiveMonthNameEndAndCaption)
{
    // The caption is derived from the period, so one row of the table checks both incomePeriod and
    // incomeCaption. For "All" the name is empty and the end is a null QDate, written as {}.
    struct Case {
        QString choice;
        bool ytd;
        int year;
        int month;
        QString name;
        QDate end;
        QString caption;
    };
    // February appears in a leap year and in a common year to pin the ends 29 and 28. A single
    // month is captioned with its full name after two spaces, a year to date with the short name
    // and the end date. The year 12024 shows that five digits pass through unchanged.
    const std::vector<Case> cases{
        {"All", false, 2024, 13, "", {}, "Income Statement: Year to Date Totals 2024"},
        // The box left ticked before "All" was chosen does not count.
        {"All", true, 2024, 13, "", {}, "Income Statement: Year to Date Totals 2024"},
        {"Jan", false, 2024, 1, "January", {2024, 1, 31}, "Income Statement:  January 2024"},
        {"Feb",
         true,
         2024,
         2,
         "February",
         {2024, 2, 29},
         "Income Statement for the year to date: Feb 29, 2024"},
        {"Feb",
         true,
         2023,
         2,
         "February",
         {2023, 2, 28},
         "Income Statement for the year to date: Feb 28, 2023"},
        {"Apr", false, 2025, 4, "April", {2025, 4, 30}, "Income Statement:  April 2025"},
        {"Sep", false, 12024, 9, "September", {12024, 9, 30}, "Income Statement:  September 12024"},
        {"Dec",
         true,
         2024,
         12,
         "December",
         {2024, 12, 31},
         "Income Statement for the year to date: Dec 31, 2024"},
        {"Dec", false, 1999, 12, "December", {1999, 12, 31}, "Income Statement:  December 1999"},
    };
    // In calendar order, since the loop below takes the choice for a month from index month - 1.
    const QStringList abbreviations{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (const Case& c : cases) {
        const IncomePeriod p = incomePeriod(c.choice, c.ytd, c.year);
        const std::string what = c.choice.toStdString() + " " + std::to_string(c.year);
        EXPECT_EQ(p.month, c.month) << what;
        EXPECT_EQ(p.monthName, c.name) << what;
        EXPECT_EQ(p.end, c.end) << what;
        EXPECT_EQ(incomeCaption(p), c.caption) << what;
    }
    // Every month ends on its last day by the date arithmetic.
    for (int month = 1; month <= 12; ++month) {
        const IncomePeriod p = incomePeriod(abbreviations[month - 1], false, 2024);
        EXPECT_EQ(p.month, month);
        // Works out the last day separately from the table: the first of the month, one month on,
        // one day back. For February 2024 that is March 1 less a day, the 29th.
        EXPECT_EQ(p.end, QDate(2024, month, 1).addMonths(1).addDays(-1)) << month;
    }
}

TEST(IncomeStatementRows, PeriodAndClassDecideWhichRowsAreRead)
{
    // Each description names its row's role, and the expected lists are made of these names. The
    // dates sit on the edges: the last day of one year, the first of the next, and a leap day.
    // "2/30/24" and the empty date yield no valid day and belong to no period, while the bank,
    // capital, letter and leading-blank accounts fail on the account alone.
    LedgerData l;
    post(l, Cash, "1/15/24", "601", "Rent", "100.00", "", "1001", "Jan rent");
    post(l, Cash, "2/29/24", "601", "Rent", "100.00", "", "1002", "Feb rent");
    post(l, Cash, "3/1/24", "601", "Rent", "100.00", "", "1003", "Mar rent");
    post(l, Cash, "12/31/24", "601", "Rent", "100.00", "", "1004", "Dec rent");
    post(l, Cash, "12/31/23", "601", "Rent", "100.00", "", "999", "Old rent");
    post(l, Cash, "1/1/25", "601", "Rent", "100.00", "", "1005", "Next rent");
    post(l, Cash, "2/30/24", "601", "Rent", "100.00", "", "1006", "Bad date");
    post(l, Cash, "", "601", "Rent", "100.00", "", "1007", "No date");
    post(l, Cash, "1/20/24", "101", "Cash", "", "500.00", "Dep", "Bank row");
    post(l, Cash, "1/20/24", "301", "Capital", "", "500.00", "Dep", "Capital row");
    post(l, Cash, "1/20/24", "A10", "Letter", "", "500.00", "Dep", "Letter account");
    post(l, Cash, "1/20/24", " 401", "Blank", "", "500.00", "Dep", "Blank account");
    post(l, Folios, "1/10/24", "401", "Sales", "", "50.00", "F1", "Folio sale");
    post(l, Sales, "2/10/24", "401", "Sales", "", "300.00", "5001", "Invoice");

    // The descriptions are listed in reading order, not posting order: "Invoice" is posted last
    // but comes first, since account 401 precedes 601.
    struct Case {
        QString choice;
        bool ytd;
        int year;
        QStringList descriptions;
    };
    // The pairs with and without year to date differ only in where the period starts: for February
    // the ticked box adds "Jan rent". "Folio sale" is missing from every list, although its
    // account and date would qualify it. The last case has no rows in its year and must give an
    // empty list.
    const std::vector<Case> cases{
        {"All", false, 2024, {"Invoice", "Jan rent", "Feb rent", "Mar rent", "Dec rent"}},
        {"All", true, 2024, {"Invoice", "Jan rent", "Feb rent", "Mar rent", "Dec rent"}},
        {"Feb", false, 2024, {"Invoice", "Feb rent"}},
        {"Feb", true, 2024, {"Invoice", "Jan rent", "Feb rent"}},
        {"Dec", true, 2024, {"Invoice", "Jan rent", "Feb rent", "Mar rent", "Dec rent"}},
        {"Dec", false, 2024, {"Dec rent"}},
        {"Dec", false, 2023, {"Old rent"}},
        {"Mar", true, 2022, {}},
    };
    for (const Case& c : cases) {
        QStringList read;
        for (const JournalRow* row : incomeRows(l, incomePeriod(c.choice, c.ytd, c.year)))
            read << row->cell(Col::Description);
        EXPECT_EQ(read, c.descriptions) << c.choice.toStdString() << " " << c.ytd << " " << c.year;
    }
}

TEST(IncomeStatementRows, RowsComeInAccountOrderThenDateThenReference)
{
    // Rows are posted out of order and across journals, so neither posting order nor journal order
    // could pass. The March row on 410 has the title "Discounts", which sorts before "Sales
    // Discounts", yet it must follow the February rows: the date decides before the title. 410-2
    // precedes 4100 because a hyphen sorts before a digit.
    LedgerData l;
    post(l, Retail, "3/1/24", "410", "Discounts", "", "1.00", "7", "march");
    post(l, Sales, "1/9/24", "4100", "Other Sales", "", "1.00", "1", "4100");
    post(l, Cash, "1/9/24", "410-2", "Sub two", "", "1.00", "1", "410-2");
    post(l, General, "1/9/24", "410-1", "Sub one", "", "1.00", "1", "410-1");
    post(l, Sales, "2/1/24", "410", "Sales Discounts", "", "1.00", "B", "feb B");
    post(l, Cash, "2/1/24", "410", "Sales Discounts", "", "1.00", "A", "feb A");
    post(l, Purchases, "1/2/24", "401", "Sales", "", "1.00", "9", "401");
    // One date and account: references in character order ("10" before
    // "9"), and where the references are the same, the description decides.
    post(l, General, "5/5/24", "601", "Rent", "1.00", "", "9", "ref 9");
    post(l, General, "5/5/24", "601", "Rent", "1.00", "", "10", "ref 10");
    post(l, General, "5/5/24", "601", "Rent", "1.00", "", "INV-000123", "zeta");
    post(l, Cash, "5/5/24", "601", "Rent", "1.00", "", "INV-000123", "alpha");
    // This reference differs from INV-000123 only in its tenth character, so a comparison that
    // stopped at a shorter prefix would treat the two as equal and let the description decide,
    // putting "alpha" first.
    post(l, Cash, "5/5/24", "601", "Rent", "1.00", "", "INV-000122", "earlier long ref");
    post(l, Cash, "5/5/24", "601", "Rent", "1.00", "", "Ümlaut", "non-ASCII ref");
    // The report order ignores letter case first: "a" before "B", and the
    // spellings 610a and 610A of one account stand together by date.
    post(l, General, "6/6/24", "610", "Misc", "1.00", "", "B", "ref B");
    post(l, General, "6/6/24", "610", "Misc", "1.00", "", "a", "ref a");
    post(l, Cash, "7/2/24", "610A", "Misc A", "1.00", "", "1", "610A later");
    post(l, Cash, "7/1/24", "610a", "Misc a", "1.00", "", "1", "610a earlier");
    post(l, Cash, "7/3/24", "610a", "Misc a", "1.00", "", "1", "610a latest");
    QStringList read;
    for (const JournalRow* row : incomeRows(l, wholeYear(2024)))
        read << row->cell(Col::Description);
    // The three spellings of 610a come out by date, July 1, 2 and 3, with the upper-case one in
    // the middle. Grouping by exact spelling would pull it out of that place.
    EXPECT_EQ(read,
              (QStringList{"401", "feb A", "feb B", "march", "410-1", "410-2", "4100", "ref 10",
                           "ref 9", "earlier long ref", "alpha", "zeta", "non-ASCII ref", "ref a",
                           "ref B", "610a earlier", "610A later", "610a latest"}));
    // In the statement the spellings make one line, under the first.
    const ReportRows lines = statementOf(l, wholeYear(2024));
    // Three debits of 1.00 make 3.00, and the seven income credits above make net revenue 7.00, so
    // the share is 3 / 7 = 42.86%. Only this line is looked for, as the others are not the subject
    // here.
    EXPECT_TRUE(lines.contains(line("610a", "Misc a", "$ 3.00", "", "42.86%")))
        << describeLines(lines);
}

TEST(IncomeStatementRows, OrderIsTheReportOrderOfTheWholeTexts)
{
    // Many rows sharing accounts (in two spellings), dates and references,
    // spread over the five journals: the rows come in the order that sorting
    // their whole report texts gives.
    std::mt19937 random(7);
    // The list mixes spellings, a hyphen, a longer number and an inner space, places where
    // comparing account by account could part from comparing whole texts. Every entry starts with
    // a digit from 4 to 9, so each row posted here is one the statement reads.
    const QStringList accounts{"401", "401-1", "4010", "410A", "410a", "501", "601", "6 01", "901"};
    const QStringList refs{"1",           "10",          "9",    "a",  "B",
                           "INV-0001234", "INV-0001235", "Ümit", "kK", ""};
    const QStringList dates{"1/1/24", "1/2/24", "2/29/24", "12/31/24"};
    // Folios is left out because its rows are not read, while the expected list below takes every
    // journal named here.
    const std::array<JournalKind, 5> journals{Cash, Sales, General, Purchases, Retail};
    LedgerData l;
    // The seed fixes the random sequence, but C++ leaves the evaluation order of arguments open,
    // so the ledger may differ between compilers. That does no harm, since the expected order is
    // computed from the same ledger. Six hundred rows over so few values give many ties on
    // account, date and reference.
    for (int i = 0; i < 600; ++i) {
        post(l, journals[random() % journals.size()], dates[random() % dates.size()],
             accounts[random() % accounts.size()], QStringLiteral("T%1").arg(random() % 3),
             QString::number(random() % 50), QString(), refs[random() % refs.size()],
             QStringLiteral("d%1").arg(random() % 4));
    }
    // Builds the reference result the slow way: the full report text of every row, then one sort.
    // All four dates lie in 2024, so no period check is needed. Calling front() requires a
    // non-empty account, which every entry of the list is.
    QStringList expected;
    for (JournalKind kind : journals)
        for (const JournalRow& row : l.journal(kind).rows())
            if (row.cell(Col::Acct).front() != u' ')
                expected << reportRow(row, JournalSort::Account);
    sortReportTexts(expected);
    QStringList read;
    // Compares texts, not row pointers: two rows with identical report texts may come in either
    // order without failing the test.
    for (const JournalRow* row : incomeRows(l, wholeYear(2024)))
        read << reportRow(*row, JournalSort::Account);
    EXPECT_EQ(read, expected);
}

TEST(IncomeStatementLines, EachAccountIsSummedUnderItsFirstRowInTheReportOrder)
{
    // The statement sums each account's rows as it reads them and looks
    // only for the row that comes first in the report order: its lines are
    // those of the walk over every row in that order.  Rows here tie on
    // account (in two spellings), date and reference and differ in their
    // titles, so that taking any other row first shows in the lines.
    std::mt19937 random(11);
    // 8ß and 8SS become alike under full upper-casing, though they differ in length. Whether they
    // count as one account must come out the same in the statement and in the walk.
    const QStringList accounts{"401", "401-1", "4010", "410A", "410a", "501",
                               "601", "6 01",  "8ß",   "8SS",  "901"};
    const QStringList refs{"1", "10", "9", "a", "B", "INV-0001234", "Ümit", "kK", ""};
    // The 2023 date puts some rows outside the period. If the statement let such a row into a sum,
    // or took its title as the first one, it would part from the walk, which gets only the rows
    // incomeRows selects.
    const QStringList dates{"1/1/24", "1/2/24", "2/29/24", "12/31/24", "1/1/23"};
    const std::array<JournalKind, 5> journals{Cash, Sales, General, Purchases, Retail};
    for (int ledger = 0; ledger < 20; ++ledger) {
        SCOPED_TRACE(ledger);
        LedgerData l;
        const int rows = 1 + static_cast<int>(random() % 300);
        for (int i = 0; i < rows; ++i) {
            // Gives an empty cell about a third of the time and otherwise an amount from 0.00 to
            // 1999.99. Debit and credit are drawn separately, so a row may have both, one or
            // neither. The lambda holds the generator by reference and so advances the shared
            // sequence.
            const auto cents = [&] {
                return random() % 3 == 0 ? QString()
                                         : QString::number((random() % 200000) / 100.0, 'f', 2);
            };
            post(l, journals[random() % journals.size()], dates[random() % dates.size()],
                 accounts[random() % accounts.size()], QStringLiteral("T%1").arg(random() % 5),
                 cents(), cents(), refs[random() % refs.size()],
                 QStringLiteral("d%1").arg(random() % 3));
        }
        // Replays the statement by its plain definition, feeding every row in report order.
        // close() has to come before the lines are taken, because the last account is still
        // pending until then and would be missing along with the closing captions.
        IncomeWalk walk;
        for (const JournalRow* row : incomeRows(l, wholeYear(2024)))
            walk.addRow(row->cell(Col::Acct), row->cell(Col::Title), row->cell(Col::Debit),
                        row->cell(Col::Credit));
        walk.close();
        ReportRows expected = walk.takeLines();
        // Percentages must precede currency: they are worked out from the amounts in the cells,
        // which at this stage are plain numbers with a leading minus, and addCurrency then
        // rewrites those cells with the prefix and parentheses.
        addPercentages(expected, walk.netRevenue);
        addCurrency(expected, QStringLiteral("$ "));
        const ReportRows lines = statementOf(l, wholeYear(2024));
        // The comparison is on formatted text. Adding the same amounts in another order can change
        // the last binary digits of a sum, which two decimals normally hide.
        EXPECT_EQ(lines, expected) << describeLines(lines) << "\n" << describeLines(expected);
    }
}

TEST(IncomeStatementLines, EveryLineOfTheStatementForEachLedger)
{
    // A builder fills a fresh ledger, so no case sees another's rows, and the whole statement is
    // compared, so an extra or missing blank line fails as well.
    struct Case {
        const char* what;
        std::function<void(LedgerData&)> build;
        ReportRows expected;
    };
    // The cases differ in which section comes last, since that decides the closing captions:
    // "Total Revenue" after income alone, "Total Expenses" after goods or expenses, "Other Income
    // & Expenses" after other items. A ledger without usable rows still yields a line with no
    // account and a 0.00 amount before the totals.
    const std::vector<Case> cases{
        {"every section",
         fullLedger,
         {blank(),
          line("401", "Sales", "", "$ 11,500.00", "102.68%"),
          line("410", "Sales Discounts", "", "$ (300.00)", "(2.68%)"),
          caption("Net Revenue", "$ 11,200.00", "100.00%"),
          blank(),
          line("501", "Purchases", "$ 3,750.00", "", "33.48%"),
          caption("Cost of Goods Sold", "$ 3,750.00", "33.48%"),
          blank(),
          caption("Gross Margin", "$ 7,450.00", "66.52%"),
          blank(),
          line("601", "Rent", "$ 1,200.00", "", "10.71%"),
          line("605", "Supplies", "$ 345.67", "", "3.09%"),
          line("701", "Wages", "$ 2,000.00", "", "17.86%"),
          caption("Operating Expenses", "$ 3,545.67", "31.66%"),
          blank(),
          caption("Operating Income", "$ 3,904.33", "34.86%"),
          blank(),
          line("801", "Interest Income", "$ 120.00", "", "1.07%"),
          line("901", "Interest Expense", "$ (80.00)", "", "(0.71%)"),
          caption("Other Income & Expenses", "$ 40.00", "0.36%"),
          blank(),
          caption("Net Income", "$ 3,944.33", "35.22%")}},
        {"no sales: net revenue 0, no percentages",
         noSalesLedger,
         {blank(), caption("Net Revenue", "$ 0.00"), blank(),
          line("501", "Purchases", "$ 1,000.00", ""), caption("Cost of Goods Sold", "$ 1,000.00"),
          blank(), caption("Gross Margin", "$ (1,000.00)"), blank(),
          line("601", "Rent", "$ 500.00", ""), caption("Operating Expenses", "$ 500.00"), blank(),
          caption("Operating Income", "$ (1,500.00)"), blank(),
          line("801", "Interest Income", "$ 50.00", ""),
          caption("Other Income & Expenses", "$ 50.00"), blank(),
          caption("Net Income", "$ (1,450.00)")}},
        {"no cost of goods, ending among expenses",
         noCostOfGoodsLedger,
         {blank(), line("401", "Sales", "", "$ 5,000.00", "100.00%"),
          caption("Net Revenue", "$ 5,000.00", "100.00%"), blank(),
          line("601", "Rent", "$ 1,000.00", "", "20.00%"),
          line("602", "Utilities", "$ 250.50", "", "5.01%"),
          caption("Total Expenses", "$ 1,250.50", "25.01%"), blank(),
          caption("Net Income", "$ 3,749.50", "74.99%")}},
        {"only other income",
         onlyOtherIncomeLedger,
         {blank(), caption("Net Revenue", "$ 0.00"), blank(),
          line("801", "Interest Income", "$ 75.25", ""),
          line("802", "Rental Income", "$ 24.75", ""),
          caption("Other Income & Expenses", "$ 100.00"), blank(),
          caption("Net Income", "$ 100.00")}},
        {"only income: no caption from the walk, no percentages",
         onlyIncomeLedger,
         {blank(), line("401", "Sales", "", "$ 100.00"),
          line("402", "Service Income", "", "$ 50.00"), caption("Total Revenue", "$ 150.00"),
          blank(), caption("Net Income", "$ 150.00")}},
        {"ending among cost of goods",
         incomeAndCostOfGoodsLedger,
         {blank(), line("401", "Sales", "", "$ 800.00", "100.00%"),
          caption("Net Revenue", "$ 800.00", "100.00%"), blank(),
          line("501", "Purchases", "$ 200.00", "", "25.00%"),
          line("502", "Freight In", "$ 100.00", "", "12.50%"),
          caption("Total Expenses", "$ 300.00", "37.50%"), blank(),
          caption("Net Income", "$ 500.00", "62.50%")}},
        {"cost of goods ended by other income, thousands throughout",
         largeCostOfGoodsLedger,
         {blank(), line("401", "Sales", "", "$ 2,000,000.00", "100.00%"),
          caption("Net Revenue", "$ 2,000,000.00", "100.00%"), blank(),
          line("501", "Purchases", "$ 1,234,567.50", "", "61.73%"),
          caption("Cost of Goods Sold", "$ 1,234,567.50", "61.73%"), blank(),
          caption("Gross Margin", "$ 765,432.50", "38.27%"), blank(),
          line("801", "Interest Income", "$ 10.00", "", "0.00%"),
          caption("Other Income & Expenses", "$ 10.00", "0.00%"), blank(),
          caption("Net Income", "$ 765,442.50", "38.27%")}},
        {"negative net revenue turns every percentage",
         refundsOnlyLedger,
         {blank(), line("401", "Sales", "", "$ (1,000.00)", "100.00%"),
          caption("Net Revenue", "$ (1,000.00)", "100.00%"), blank(),
          line("601", "Rent", "$ 125.00", "", "(12.50%)"),
          caption("Total Expenses", "$ 125.00", "(12.50%)"), blank(),
          caption("Net Income", "$ (1,125.00)", "112.50%")}},
        {"percentages from the two-decimal amounts, no separator above 1000%",
         tinyRevenueLedger,
         {blank(), line("401", "Sales", "", "$ 10.00", "99.96%"),
          caption("Net Revenue", "$ 10.00", "99.96%"), blank(),
          line("601", "Rent", "$ 123.45", "", "1234.01%"),
          caption("Total Expenses", "$ 123.45", "1234.01%"), blank(),
          caption("Net Income", "$ (113.45)", "(1134.05%)")}},
        {"no row selected",
         emptyLedger,
         {blank(), line("", "", "", "$ 0.00"), caption("Total Revenue", "$ 0.00"), blank(),
          caption("Net Income", "$ 0.00")}},
        {"only balance-sheet accounts",
         onlyBalanceSheetLedger,
         {blank(), line("", "", "", "$ 0.00"), caption("Total Revenue", "$ 0.00"), blank(),
          caption("Net Income", "$ 0.00")}},
    };
    for (const Case& c : cases) {
        LedgerData ledger;
        c.build(ledger);
        const ReportRows lines = statementOf(ledger, wholeYear(2024));
        EXPECT_EQ(lines, c.expected) << c.what << "\n" << describeLines(lines);
    }
}

TEST(IncomeStatementLines, AnAccountsRowsMakeOneLineTitledByItsFirstRow)
{
    // The January 15 row titles account 601 "Office Rent", although it is posted second and in
    // another journal. Its sum is 300 + 1,000 - 50 = 1,250. The 2023 row is dated earlier still,
    // so reading it would change both title and amount. 410-1 and 410-2 stay separate lines
    // because the whole account text counts, not its leading digits.
    LedgerData l;
    post(l, Cash, "3/1/24", "601", "Rent", "300.00", "");
    post(l, General, "1/15/24", "601", "Office Rent", "1000.00", "");
    post(l, General, "2/15/24", "601", "Rent", "", "50.00");
    post(l, Cash, "2/20/23", "601", "Rent", "999.00", ""); // another year: no part
    post(l, Sales, "1/2/24", "410-1", "Discounts East", "20.00", "");
    post(l, Sales, "1/2/24", "410-2", "Discounts West", "", "5.00");
    post(l, Sales, "1/3/24", "401", "Sales", "", "2000.00");
    post(l, Cash, "4/4/24", "901", "Loss on Sale", "1234.50", "");
    const ReportRows lines = statementOf(l, wholeYear(2024));
    // Without a 5xx account the statement has neither Cost of Goods Sold nor Gross Margin. Net
    // revenue is 2,000 - 20 + 5 = 1,985, then 735 after rent and -499.50 after the loss, which is
    // 25.16% of 1,985 in parentheses.
    const ReportRows expected{
        blank(),
        line("401", "Sales", "", "$ 2,000.00", "100.76%"),
        line("410-1", "Discounts East", "", "$ (20.00)", "(1.01%)"),
        line("410-2", "Discounts West", "", "$ 5.00", "0.25%"),
        caption("Net Revenue", "$ 1,985.00", "100.00%"),
        blank(),
        line("601", "Office Rent", "$ 1,250.00", "", "62.97%"),
        caption("Operating Expenses", "$ 1,250.00", "62.97%"),
        blank(),
        caption("Operating Income", "$ 735.00", "37.03%"),
        blank(),
        line("901", "Loss on Sale", "$ (1,234.50)", "", "(62.19%)"),
        caption("Other Income & Expenses", "$ (1,234.50)", "(62.19%)"),
        blank(),
        caption("Net Income", "$ (499.50)", "(25.16%)"),
    };
    EXPECT_EQ(lines, expected) << describeLines(lines);
}

TEST(IncomeStatementLines, WalkStateAndWorkingAmountsBeforeTheClosing)
{
    // The walk writes its amounts with a leading minus; the closing turns
    // them into parentheses.
    IncomeWalk walk;
    walk.addRow("401", "Sales", "1234.50", "");
    walk.addRow("901", "Interest", "1234.50", "");
    // Adding the 901 row closed account 401 and the income section. The new account is only
    // gathered so far: its 1,234.50 shows in accountDebits but not yet in runningResult. The
    // amounts can be compared exactly because 1234.5 has an exact binary form.
    EXPECT_EQ(walk.section, "Other");
    EXPECT_EQ(walk.netRevenue, -1234.5);
    EXPECT_EQ(walk.runningResult, -1234.5);
    EXPECT_EQ(walk.currentAccount, "901");
    EXPECT_EQ(walk.accountDebits, 1234.5);
    const ReportRows& lines = walk.lines();
    // The four lines are the opening blank, account 401, Net Revenue and a blank. An assertion
    // that ends the test is used here because the checks below index into the list.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[1], line("401", "Sales", "", "-1,234.50"));
    EXPECT_EQ(lines[2], caption("Net Revenue", "-1,234.50"));
    // Closing writes the pending account at index 4, then its caption, a blank and the net result:
    // -1,234.50 - 1,234.50 = -2,469.00.
    walk.close();
    EXPECT_EQ(walk.lines()[4], line("901", "Interest", "-1,234.50", ""));
    EXPECT_EQ(walk.lines()[5], caption("Other Income & Expenses", "-1,234.50"));
    EXPECT_EQ(walk.lines()[7], caption("Net Income", "-2,469.00"));

    // Account numbers that differ only in letter case are one account.
    IncomeWalk cased;
    cased.addRow("410a", "Lower", "", "5");
    cased.addRow("410A", "Upper", "", "7");
    // The first spelling keeps the title, and both credits add up, 5 + 7 = 12. A single line, the
    // opening blank, shows that the second row did not end the account.
    EXPECT_EQ(cased.currentTitle, "Lower");
    EXPECT_EQ(cased.accountCredits, 12);
    EXPECT_EQ(cased.lines().size(), 1);
}

TEST(IncomeStatementLines, MonthAndYearToDateStatementsReadTheirPeriodOnly)
{
    LedgerData l;
    post(l, Sales, "1/31/24", "401", "Sales", "", "100.00");
    post(l, Sales, "2/29/24", "401", "Sales", "", "200.00");
    post(l, Sales, "3/1/24", "401", "Sales", "", "400.00");
    // Takes column 3 of the last line, which is Net Income. Calling last() needs a non-empty list;
    // that holds even for the 2023 period without rows, since the closing lines are written
    // anyway.
    const auto netIncome = [&](const IncomePeriod& p) { return statementOf(l, p).last()[3]; };
    // The three amounts are 100, 200 and 400, so each total tells which months were read: 200 is
    // February alone, 300 adds January, 700 is all three.
    EXPECT_EQ(netIncome(incomePeriod("Feb", false, 2024)), "$ 200.00");
    EXPECT_EQ(netIncome(incomePeriod("Feb", true, 2024)), "$ 300.00");
    EXPECT_EQ(netIncome(incomePeriod("Mar", true, 2024)), "$ 700.00");
    EXPECT_EQ(netIncome(incomePeriod("Mar", true, 2023)), "$ 0.00");
}

TEST(IncomeStatementLines, PercentagesAndCurrencyOnTheirOwn)
{
    // The third line has amounts in both columns, which shows which one the percentage follows.
    // The amounts are in the walk's working form, with a leading minus and thousands separators.
    ReportRows lines{blank(), line("601", "Rent", "0.00", ""), line("", "X", "12.50", "-25.00"),
                     caption("Total", "1,234.50")};
    // A base of zero leaves the percentage cells empty, so the same lines can be used again with a
    // base of 100, where each percentage equals its amount.
    addPercentages(lines, 0);
    EXPECT_EQ(lines[1][4], "");
    addPercentages(lines, 100);
    EXPECT_EQ(lines[0][4], "");
    EXPECT_EQ(lines[1][4], "0.00%");
    EXPECT_EQ(lines[2][4], "(25.00%)"); // column 3 has the last word
    // The thousands separator is understood when the amount is read but not written in the
    // percentage.
    EXPECT_EQ(lines[3][4], "1234.50%");
    // The prefix is put on exactly as given, here without a space. A leading minus becomes
    // parentheses inside it, and empty cells get no prefix, so the blank line stays blank.
    addCurrency(lines, "€");
    EXPECT_EQ(lines[1][2], "€0.00");
    EXPECT_EQ(lines[2][3], "€(25.00)");
    EXPECT_EQ(lines[3][3], "€1,234.50");
    EXPECT_EQ(lines[0], blank());
}

TEST(IncomeStatementLines, IncomeThatNetsToNothingInCentsGivesNoPercentages)
{
    // 0.10 + 0.20 - 0.30 is not exactly zero in binary arithmetic: the net
    // revenue reads 0.00 and must not become the base of percentages, nor
    // show as a negative zero.
    LedgerData l;
    post(l, Sales, "4/1/24", "401", "Sales", "", "0.10");
    post(l, Sales, "4/2/24", "401", "Sales", "", "0.20");
    post(l, General, "4/3/24", "401", "Sales", "0.30", "");
    post(l, Cash, "4/4/24", "601", "Rent", "50.00", "");
    // Dividing the rent by the tiny remainder, about 5.6e-17, would print a percentage of some
    // twenty digits. The expected lines have no percentages at all, just as when there is no
    // income.
    const ReportRows lines = statementOf(l, wholeYear(2024));
    const ReportRows expected{
        blank(), line("401", "Sales", "", "$ 0.00"), caption("Net Revenue", "$ 0.00"),
        blank(), line("601", "Rent", "$ 50.00", ""), caption("Total Expenses", "$ 50.00"),
        blank(), caption("Net Income", "$ (50.00)")};
    EXPECT_EQ(lines, expected) << describeLines(lines);
}
