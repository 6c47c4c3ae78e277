// The trial balance's lines over a small ledger: every line and total of a
// month, the year to date and all dates, and the rules for what counts
// towards the bank account's line.
#include "reports/TrialBalance.h"

#include "reports/StatementFixture.h"
#include "reports/UnreadDates.h"

#include <gtest/gtest.h>

namespace vostan {
namespace {

using test::addStatementFixture;
using test::post;
using K = JournalKind;

// The prefix goes before the sign, so an expected negative amount reads "$ (300.00)", with the
// parentheses inside.
const QString kDollar = QStringLiteral("$ ");

// Turns a test's word into the bounds of a period. The result is dereferenced without a check, so
// the word has to be one that statementPeriod reads, such as "Jan", "feb" or "All".
StatementPeriod period(const QString& word, int year)
{
    return *statementPeriod(StatementKind::TrialBalance, word, year);
}

// Collects the ledger's rows into a work list and sums that list into the lines of the period. The
// list is built anew on each call, so a test may post more rows between two runs and compare the
// reports.
TrialBalanceReport run(const LedgerData& ledger, const QString& word, int year,
                       bool yearToDate = false)
{
    return trialBalanceReport(collectStatementRows(ledger), period(word, year), yearToDate,
                              kDollar);
}

TEST(TrialBalance, MonthOfTheFixtureLineByLine)
{
    LedgerData ledger;
    addStatementFixture(ledger);
    const TrialBalanceReport report = run(ledger, "Jan", 2025);
    // The bank line is the other side of the bank journal: the deposits 1,000.00 + 250.00 are its
    // debits, the checks 400.00 + 75.50 its credits. Sales adds the invoice's 1,200.00 to the cash
    // sheet's 250.00, without the folio's 99.00. Account 105 comes to zero and still keeps its
    // line.
    const ReportRows expected{
        {"101", "Cash Account", "$ 1,250.00", "$ 475.50", "$ 774.50"},
        {"105", "Cash on Hand", "$ 250.00", "$ 250.00", "$ 0.00"},
        {"120", "Accounts Receivable", "$ 1,200.00", "$ 0.00", "$ 1,200.00"},
        {"201", "Accounts Payable", "$ 0.00", "$ 300.00", "$ (300.00)"},
        {"301", "Owner Capital", "$ 0.00", "$ 1,000.00", "$ (1,000.00)"},
        {"401", "Sales", "$ 0.00", "$ 1,450.00", "$ (1,450.00)"},
        {"601", "Rent Expense", "$ 400.00", "$ 0.00", "$ 400.00"},
        {"620", "Supplies Expense", "$ 75.50", "$ 0.00", "$ 75.50"},
        {"630", "Purchases", "$ 300.00", "$ 0.00", "$ 300.00"},
        {"", "Total Debits & Credits", "$ 3,475.50", "$ 3,475.50", "$ 0.00"},
    };
    EXPECT_EQ(report.rows, expected);
    EXPECT_EQ(report.caption, "Trial Balance:  January 2025");
    EXPECT_TRUE(report.show);
}

TEST(TrialBalance, PostingsToTheCashAccountKeepTheirOwnLineBesideTheBankLine)
{
    LedgerData ledger;
    addStatementFixture(ledger);
    const TrialBalanceReport report = run(ledger, "feb", 2025);
    // February has no bank journal row, so the bank line stands at zero. The interest posted to
    // 101 from the general journal gets a second 101 line and is not added to the first, so the
    // account number alone does not identify a line.
    const ReportRows expected{
        {"101", "Cash Account", "$ 0.00", "$ 0.00", "$ 0.00"},
        {"101", "Cash Account", "$ 50.00", "$ 0.00", "$ 50.00"},
        {"410", "Interest Income", "$ 0.00", "$ 50.00", "$ (50.00)"},
        {"", "Total Debits & Credits", "$ 50.00", "$ 50.00", "$ 0.00"},
    };
    EXPECT_EQ(report.rows, expected);
    EXPECT_EQ(report.caption, "Trial Balance:  February 2025");
}

TEST(TrialBalance, YearToDateRunsFromJanuaryFirstToTheLastDay)
{
    LedgerData ledger;
    addStatementFixture(ledger);
    const TrialBalanceReport report = run(ledger, "Feb", 2025, true);
    // January and February 2025; the opening entry of 2024 stays out.
    const ReportRows expected{
        {"101", "Cash Account", "$ 1,250.00", "$ 475.50", "$ 774.50"},
        {"101", "Cash Account", "$ 50.00", "$ 0.00", "$ 50.00"},
        {"105", "Cash on Hand", "$ 250.00", "$ 250.00", "$ 0.00"},
        {"120", "Accounts Receivable", "$ 1,200.00", "$ 0.00", "$ 1,200.00"},
        {"201", "Accounts Payable", "$ 0.00", "$ 300.00", "$ (300.00)"},
        {"301", "Owner Capital", "$ 0.00", "$ 1,000.00", "$ (1,000.00)"},
        {"401", "Sales", "$ 0.00", "$ 1,450.00", "$ (1,450.00)"},
        {"410", "Interest Income", "$ 0.00", "$ 50.00", "$ (50.00)"},
        {"601", "Rent Expense", "$ 400.00", "$ 0.00", "$ 400.00"},
        {"620", "Supplies Expense", "$ 75.50", "$ 0.00", "$ 75.50"},
        {"630", "Purchases", "$ 300.00", "$ 0.00", "$ 300.00"},
        {"", "Total Debits & Credits", "$ 3,525.50", "$ 3,525.50", "$ 0.00"},
    };
    EXPECT_EQ(report.rows, expected);
    EXPECT_EQ(report.caption, "Trial Balance for the year to date: Feb 28, 2025");
}

TEST(TrialBalance, AllDatesSpanTheEarliestToTheLatestRow)
{
    LedgerData ledger;
    addStatementFixture(ledger);
    // The year-to-date flag and the year 2025 are both passed, yet All overrides them: the row of
    // 12/31/24 is counted and the caption gives the span of the dates.
    const TrialBalanceReport report = run(ledger, "All", 2025, true);
    // The twelve lines of the year to date and one more for account 150, from the 2024 opening
    // entry. It sorts in at index 4 and moves 301 to index 6, where 500.00 joins the 1,000.00 of
    // January.
    ASSERT_EQ(report.rows.size(), 13);
    EXPECT_EQ(report.rows[4], (QStringList{"150", "Equipment", "$ 500.00", "$ 0.00", "$ 500.00"}));
    EXPECT_EQ(report.rows[6],
              (QStringList{"301", "Owner Capital", "$ 0.00", "$ 1,500.00", "$ (1,500.00)"}));
    EXPECT_EQ(report.rows.last(),
              (QStringList{"", "Total Debits & Credits", "$ 4,025.50", "$ 4,025.50", "$ 0.00"}));
    EXPECT_EQ(report.caption, "Trial Balance from 12/31/24 to 2/5/25");
    EXPECT_TRUE(report.show);
}

TEST(TrialBalance, MonthWithoutPostingsShowsOnlyTheBankAndTotalLines)
{
    LedgerData ledger;
    addStatementFixture(ledger);
    const TrialBalanceReport report = run(ledger, "Jul", 2025);
    const ReportRows expected{
        {"101", "Cash Account", "$ 0.00", "$ 0.00", "$ 0.00"},
        {"", "Total Debits & Credits", "$ 0.00", "$ 0.00", "$ 0.00"},
    };
    EXPECT_EQ(report.rows, expected);
    EXPECT_EQ(report.caption, "Trial Balance:  July 2025");
}

TEST(TrialBalance, AllDatesWithNoReadableDateStillCountsItsRows)
{
    LedgerData ledger;
    // The text "someday" does not read as a date, so this row has no place in time. The folio
    // below has a readable date, but the caption must not take its span from a folio.
    post(ledger, K::General, {"someday", "Note", "G1", "601", "10.00", "", "General", "Rent"});
    post(ledger, K::Folios, {"1/5/25", "Room", "F1", "401", "", "9.00", "Folios", "Sales"});
    const TrialBalanceReport report = run(ledger, "All", 2025);
    EXPECT_TRUE(report.show);
    EXPECT_EQ(report.caption, "Trial Balance");
    const ReportRows expected{
        {"101", "Cash Account", "$ 0.00", "$ 0.00", "$ 0.00"},
        {"601", "Rent", "$ 10.00", "$ 0.00", "$ 10.00"},
        {"", "Total Debits & Credits", "$ 10.00", "$ 0.00", "$ 10.00"},
    };
    EXPECT_EQ(report.rows, expected);
    EXPECT_FALSE(run(LedgerData(), "All", 2025).show) << "no row at all: nothing to show";
}

// Mended: an invoice whose date did not read (posted as typed, or kept so
// from an older file) was left out of the trial balance for All without a
// word.  All counts it; a month cannot place it, and the rows are named.
TEST(TrialBalance, AllCountsRowsWhoseDatesDoNotReadAndAMonthNamesThem)
{
    LedgerData ledger;
    addStatementFixture(ledger);
    // Both reports are taken before the unreadable rows are posted, as the baselines for the
    // comparisons below.
    const TrialBalanceReport allBefore = run(ledger, "All", 2025);
    const TrialBalanceReport januaryBefore = run(ledger, "Jan", 2025);
    post(ledger, K::Sales,
         {"18/12/2026", "Widget-2-100.00", "1043", "401", "", "200.00", "Sales", "Sales"});
    post(ledger, K::Sales,
         {"18/12/2026", "Smith", "1043", "120", "200.00", "", "Sales", "Accounts Receivable"});
    post(ledger, K::General, {"6/31/25", "Fix", "G7", "601", "5.00", "", "General", "Rent"});

    // The invoice adds 200.00 to each side. The one-sided row of June 31, a day that does not
    // exist, adds 5.00 to the debits: 4,025.50 + 205.00 = 4,230.50 against 4,225.50.
    const TrialBalanceReport all = run(ledger, "All", 2025);
    EXPECT_EQ(all.rows.last(),
              (QStringList{"", "Total Debits & Credits", "$ 4,230.50", "$ 4,225.50", "$ 5.00"}));
    EXPECT_EQ(allBefore.rows.last(),
              (QStringList{"", "Total Debits & Credits", "$ 4,025.50", "$ 4,025.50", "$ 0.00"}));
    EXPECT_EQ(all.caption, allBefore.caption) << "the span is that of the dates that read";

    EXPECT_EQ(run(ledger, "Jan", 2025).rows, januaryBefore.rows);
    // The notice is worked out from the ledger, not from the report, so it has to be given the
    // journals that the statement reads. Rows that share journal, reference and date text are
    // named once with their count, which makes two items of three rows.
    const UnreadDatesNotice notice = unreadDatesNotice(unreadDates(ledger, kStatementJournals));
    EXPECT_EQ(notice.headline, "3 rows are not in this report: their dates do not read as dates.");
    EXPECT_EQ(notice.detail, "Sales 1043 \"18/12/2026\" (2 rows); General G7 \"6/31/25\".");
}

TEST(TrialBalance, BankLineTakesBankWordsAndCashDepositsIgnoringCase)
{
    struct Case {
        K journal;
        const char* word;
        const char* description;
        bool counts;
    };
    // Mended fault: a row of another journal that the user gave the word
    // "Bank" (or "Cash" and the description "Deposit") was counted on the
    // bank line as well, where the account detail and the year end did not
    // count it; it is one side of an entry that balances on its own.
    const Case cases[] = {
        {K::Cash, "Bank", "Check", true},       {K::Cash, "bank", "Check", true},
        {K::Cash, "Cash", "Deposit", true},     {K::Cash, "cash", "DEPOSIT", true},
        {K::Cash, "Cash", "Cash sales", false}, {K::Cash, "General", "Deposit", false},
        {K::Cash, "Sales", "Deposit", false},   {K::General, "Bank", "Check", false},
        {K::General, "Cash", "Deposit", false}, {K::Retail, "Cash", "Deposit", false},
    };
    // A fresh ledger for each case holds one credit of 80.00 to account 501, which gives three
    // lines: bank, 501 and totals. A credit in the bank journal is a deposit, so it shows on the
    // bank line as a debit, in column 2. A row kept off the bank line still counts for its own
    // account, hence 80.00 in the total credits.
    for (const Case& c : cases) {
        LedgerData ledger;
        post(ledger, c.journal, {"3/4/24", c.description, "X", "501", "", "80.00", c.word, "Fees"});
        const TrialBalanceReport report = run(ledger, "Mar", 2024);
        ASSERT_EQ(report.rows.size(), 3) << c.word;
        EXPECT_EQ(report.rows[0][2], c.counts ? "$ 80.00" : "$ 0.00") << c.word << c.description;
        EXPECT_EQ(report.rows[2][3], "$ 80.00") << c.word;
    }
}

TEST(TrialBalance, CheckAgainstAnExpenseBalancesAgainstTheBankLine)
{
    LedgerData ledger;
    post(ledger, K::Cash, {"5/3/24", "Phone", "77", "610", "50.00", "", "Bank", "Telephone"});
    const TrialBalanceReport report = run(ledger, "May", 2024);
    // One bank journal row feeds two lines: its check amount is a debit of 610 and, turned round,
    // a credit of the bank line. That is why a single posting balances here.
    const ReportRows expected{
        {"101", "Cash Account", "$ 0.00", "$ 50.00", "$ (50.00)"},
        {"610", "Telephone", "$ 50.00", "$ 0.00", "$ 50.00"},
        {"", "Total Debits & Credits", "$ 50.00", "$ 50.00", "$ 0.00"},
    };
    EXPECT_EQ(report.rows, expected);
}

TEST(TrialBalance, PeriodBoundsAreInclusive)
{
    LedgerData ledger;
    // The amounts are powers of two, so a sum tells exactly which rows were counted.
    post(ledger, K::General, {"12/31/23", "a", "1", "601", "1.00", "", "General", "Rent"});
    post(ledger, K::General, {"1/1/24", "b", "2", "601", "2.00", "", "General", "Rent"});
    post(ledger, K::General, {"3/1/24", "c", "3", "601", "4.00", "", "General", "Rent"});
    post(ledger, K::General, {"3/31/24", "d", "4", "601", "8.00", "", "General", "Rent"});
    post(ledger, K::General, {"4/1/24", "e", "5", "601", "16.00", "", "General", "Rent"});
    post(ledger, K::General, {"3/15/23", "f", "6", "601", "32.00", "", "General", "Rent"});
    EXPECT_EQ(run(ledger, "Mar", 2024, true).rows[1][2], "$ 14.00");
    EXPECT_EQ(run(ledger, "Mar", 2024, false).rows[1][2], "$ 12.00");
    EXPECT_EQ(run(ledger, "Mar", 2023, false).rows[1][2], "$ 32.00");
}

TEST(TrialBalance, AccountLinesTakeTheFirstTitleAndSkipUnreadableDates)
{
    LedgerData ledger;
    // Entered out of date order: the title comes from the earliest row.
    post(ledger, K::General, {"6/20/24", "late", "2", "520", "5.00", "", "General", "Later"});
    // This earliest row decides the title although its own is empty: the line stays blank and does
    // not fall back on "Later".
    post(ledger, K::General, {"6/10/24", "early", "1", "520", "", "", "General", ""});
    post(ledger, K::General, {"6/31/24", "bad", "3", "520", "100.00", "", "General", "Bad"});
    // 101-1 is an account of its own. It does not join the bank line, and it gets a line without
    // an amount on either side.
    post(ledger, K::General, {"6/12/24", "sub", "4", "101-1", "", "", "General", "Petty"});
    const TrialBalanceReport report = run(ledger, "Jun", 2024);
    const ReportRows expected{
        {"101", "Cash Account", "$ 0.00", "$ 0.00", "$ 0.00"},
        {"101-1", "Petty", "$ 0.00", "$ 0.00", "$ 0.00"},
        {"520", "", "$ 5.00", "$ 0.00", "$ 5.00"},
        {"", "Total Debits & Credits", "$ 5.00", "$ 0.00", "$ 5.00"},
    };
    EXPECT_EQ(report.rows, expected);
}

// Many accounts over many days, each account's rows entered latest first:
// far more pairs of an account and a day than rows, so that the work list
// orders each account's rows by date on their own.
TEST(TrialBalance, AccountLinesTakeTheEarliestTitleWhenAccountsAndDaysOutnumberTheRows)
{
    LedgerData ledger;
    // The early rows fall on days 0 to 119 and the late ones on days 200 to 319: 240 rows against
    // 120 x 240 = 28,800 pairs.
    constexpr int kAccounts = 120;
    const QDate first(2024, 1, 1);
    const auto date = [&first](int day) { return first.addDays(day).toString(u"M/d/yy"); };
    for (int a = 0; a < kAccounts; ++a) {
        const QString account = QString::number(5001 + a);
        post(ledger, K::General,
             {date(a + 200), "late", "2", account, "2.00", "", "General", "Late"});
        post(ledger, K::Sales, {date(a), "early", "1", account, "1.00", "", "Sales", "Early"});
    }
    const TrialBalanceReport report = run(ledger, "All", 2024);
    ASSERT_EQ(report.rows.size(), kAccounts + 2);
    for (int a = 0; a < kAccounts; ++a) {
        SCOPED_TRACE(a);
        // The late row was posted first and in another journal, so the title "Early" cannot come
        // from the order of entry. The two debits give 2.00 + 1.00 = 3.00.
        const QStringList expected{QString::number(5001 + a), "Early", "$ 3.00", "$ 0.00",
                                   "$ 3.00"};
        EXPECT_EQ(report.rows[a + 1], expected);
    }
    EXPECT_EQ(report.rows.last().value(2), "$ 360.00");
}

TEST(TrialBalance, AccountsFollowTheReportOrderIgnoringLetterCase)
{
    LedgerData ledger;
    post(ledger, K::General, {"6/10/24", "x", "1", "B2", "1.00", "", "General", "Bee"});
    post(ledger, K::General, {"6/11/24", "x", "2", "a1", "2.00", "", "General", "Small"});
    post(ledger, K::General, {"6/10/24", "x", "3", "A1", "4.00", "", "General", "Capital"});
    // Of two rows of one day the one with the lower reference gives the title.
    post(ledger, K::Sales, {"6/12/24", "x", "B", "520", "", "8.00", "Sales", "Second"});
    post(ledger, K::General, {"6/12/24", "x", "A", "520", "", "16.00", "General", "First"});
    const TrialBalanceReport report = run(ledger, "Jun", 2024);
    // a1 and A1 share one line of 2.00 + 4.00, with the spelling and title of the row of 6/10,
    // although a1 was posted before it. Account numbers that begin with a digit come before those
    // that begin with a letter. The entries are one-sided, so the totals differ: 7.00 - 24.00 =
    // -17.00.
    const ReportRows expected{
        {"101", "Cash Account", "$ 0.00", "$ 0.00", "$ 0.00"},
        {"520", "First", "$ 0.00", "$ 24.00", "$ (24.00)"},
        {"A1", "Capital", "$ 6.00", "$ 0.00", "$ 6.00"},
        {"B2", "Bee", "$ 1.00", "$ 0.00", "$ 1.00"},
        {"", "Total Debits & Credits", "$ 7.00", "$ 24.00", "$ (17.00)"},
    };
    EXPECT_EQ(report.rows, expected);
}

} // namespace
} // namespace vostan
