// The receivables and payables reports over small ledgers: which rows they
// read, the customer and vendor names, the listing of one name, the
// summaries and the monthly statement with its balance brought forward.
#include "reports/Accruals.h"
#include "IncomeFixtures.h"

#include <gtest/gtest.h>

namespace vostan {
namespace {

using test::describeLines;
using K = JournalKind;

// The literals here have to agree with the tab lists set in SetUp, where each is the second field;
// reservedAccount is tested to return exactly these two.
constexpr auto kAR = "120";
constexpr auto kAP = "210";

// GoogleTest builds a new fixture object for each test, so a test starts with no posted rows and
// sees just what it posts itself.
class Accruals : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Tab-separated account lists. The second field is the reserved account that the reports
        // run on: 120 for receivables, 210 for payables. The first field, 401, serves in later
        // tests as an account whose rows must not count.
        ledger.InvoiceAccts = QStringLiteral("401\t120\t230");
        ledger.PurchaseAccts = QStringLiteral("501\t210");
    }
    // A row on an account of a journal: date, account, debit, credit, ref,
    // description.
    void row(K journal, const QString& date, const QString& account, const QString& debit,
             const QString& credit, const QString& ref, const QString& description)
    {
        // The account title is the same throughout because no expectation here depends on it. The
        // customer or vendor name travels in the description, the last argument.
        test::post(ledger, journal, date, account, "Title", debit, credit, ref, description);
    }
    // The result is a list of row pointers, so it is gathered after the posting it should reflect
    // and not kept across further posts.
    ReportOrder rows(AccrualKind kind) const { return gatherAccrualRows(ledger, kind); }

    LedgerData ledger;
};

// Reads one field out of the gathered rows in their order. Field 2 is the reference, which lets a
// test name the rows it expects by short marks such as "S1".
QStringList fieldOfRows(const ReportOrder& rows, int n)
{
    QStringList out;
    for (const JournalRow* row : rows)
        out.append(reportField(*row, JournalSort::Date, n));
    return out;
}

// Each row that must stay out breaks one rule. For receivables F1 and P2 are on 120 but in
// journals that report does not read, S0 has no date, and R1 is on another account. For payables
// S3 is on 210 but in the sales journal. F1 and P2 are dated before the rest, so they would head
// the list if they slipped in.
TEST_F(Accruals, GatheringReadsTheFourJournalsOfEachReportInDateOrder)
{
    // S1 and A0 share the date 3/1/24, and A0 is expected first although S1 is posted first:
    // posting order across journals does not settle a tie.
    row(K::Sales, "3/1/24", kAR, "10", "", "S1", "Acme");
    row(K::Cash, "2/1/24", kAR, "", "5", "C1", "Acme");
    row(K::General, "3/1/24", kAR, "1", "", "A0", "Acme");
    row(K::Retail, "1/15/24", "105", "1", "", "R1", "Till");
    row(K::Purchases, "1/1/24", kAP, "", "7", "P1", "Supply Co");
    row(K::Folios, "1/1/24", kAR, "9", "", "F1", "Acme");
    row(K::Sales, "", kAR, "9", "", "S0", "Undated");
    row(K::Retail, "1/20/24", kAR, "", "2", "R2", "Acme");
    row(K::Purchases, "1/2/24", kAR, "3", "", "P2", "Acme");
    row(K::Retail, "1/21/24", kAP, "4", "", "R3", "Supply Co");
    row(K::Sales, "1/3/24", kAP, "", "5", "S3", "Supply Co");

    // Only the rows on the reserved account, and only of the report's four
    // journals, in date order.
    EXPECT_EQ(fieldOfRows(rows(AccrualKind::Receivables), 2),
              (QStringList{"R2", "C1", "A0", "S1"}));
    EXPECT_EQ(fieldOfRows(rows(AccrualKind::Payables), 2), (QStringList{"P1", "R3"}));
    EXPECT_EQ(reservedAccount(ledger, AccrualKind::Receivables), "120");
    EXPECT_EQ(reservedAccount(ledger, AccrualKind::Payables), "210");
}

// The same nine rows go on both reserved accounts, so the two lists differ only in their order:
// customers by last word (Jones before Smith), vendors by the whole name (Ann before Bob).
TEST_F(Accruals, NameListsHoldEachNameOnceInItsFirstSpelling)
{
    for (const char* account : {kAR, kAP}) {
        // Wrapped in a QString so that the text is compared; two const char pointers would be
        // compared by address.
        const K own = QString(account) == kAR ? K::Sales : K::Purchases;
        row(own, "1/1/24", account, "1", "", "1", "Bob Jones");
        row(K::General, "1/2/24", account, "1", "", "2", "Ann Smith");
        row(K::Cash, "1/3/24", account, "1", "", "3", "Acme");
        row(K::Cash, "1/4/24", account, "1", "", "4", "carl smith");
        // Differs from "Ann Smith" by case alone, so it adds no entry and the earlier spelling
        // stands.
        row(K::Cash, "1/5/24", account, "1", "", "5", "ANN SMITH");
        row(K::Cash, "1/6/24", account, "1", "", "6", "");
        row(K::Cash, "1/7/24", QString(account) + "-1", "1", "", "7", "Sub Account");
        // Gathering reads the retail journal, but the name lists do not: a name found just there
        // is left out, as are the blank name and the one on the sub-account.
        row(K::Retail, "1/8/24", account, "1", "", "8", "Retail Only");
        row(K::Folios, "1/8/24", account, "1", "", "9", "Folio Only");
    }
    EXPECT_EQ(accrualNames(ledger, AccrualKind::Receivables),
              (QStringList{"Acme", "Bob Jones", "Ann Smith", "carl smith"}));
    EXPECT_EQ(accrualNames(ledger, AccrualKind::Payables),
              (QStringList{"Acme", "Ann Smith", "Bob Jones", "carl smith"}));
}

TEST_F(Accruals, CustomerNamesSortByLastWordAndKeepTrailingBlanks)
{
    row(K::Sales, "1/1/24", kAR, "1", "", "1", "Zed Adams");
    row(K::Sales, "1/1/24", kAR, "1", "", "2", "Pat ");
    row(K::Sales, "1/1/24", kAR, "1", "", "3", "Pat");
    row(K::Sales, "1/1/24", kAR, "1", "", "4", "Amy Ad");
    row(K::Purchases, "1/1/24", kAR, "1", "", "5", "Vendor On AR");
    // The last word is what follows the last blank, so "Pat " has an empty one and sorts first,
    // then Ad, Adams and Pat. The trailing blank also keeps "Pat " and "Pat" apart as two names.
    EXPECT_EQ(accrualNames(ledger, AccrualKind::Receivables),
              (QStringList{"Pat ", "Amy Ad", "Zed Adams", "Pat"}));
}

// Names match whatever their case, but "Acme " with its trailing blank is another customer.
// Accounts match whole, so 120-1 is not 120. No date limit applies: the 2023 invoice is listed
// with the 2024 rows.
TEST_F(Accruals, ReceivablesListingRunsTheBalanceOfOneCustomer)
{
    row(K::Sales, "1/5/23", kAR, "1250.00", "", "101", "Acme");
    row(K::Cash, "2/1/24", kAR, "", "1270.00", "D7", "ACME");
    // With both sides filled, a receivables listing takes the debit and drops the credit: the
    // balance goes from -20 to -15, not to -18.
    row(K::General, "2/2/24", kAR, "5.00", "3.00", "J1", "acme");
    row(K::Sales, "2/3/24", kAR, "99", "", "102", "Acme ");
    row(K::Sales, "2/4/24", "120-1", "99", "", "103", "Acme");
    row(K::Sales, "2/5/24", "401", "99", "", "104", "Acme");
    const AccrualListing listing =
        accrualListing(rows(AccrualKind::Receivables), AccrualKind::Receivables, kAR, "Acme", "$ ");
    // Amounts in the two middle columns appear as they were typed, while balances and totals are
    // formatted with grouping, two decimals and parentheses for negatives. 1250 - 1270 + 5 = -15.
    const ReportRows expected{
        {"1/5/23", "Sales", "101", "", "1250.00", "", "1,250.00"},
        {"2/1/24", "Cash", "D7", "", "", "1270.00", "(20.00)"},
        {"2/2/24", "General", "J1", "", "5.00", "", "(15.00)"},
        {"", "Totals:", "", "", "$ 1,255.00", "$ 1,270.00", "$ (15.00)"},
    };
    EXPECT_EQ(listing.rows, expected) << describeLines(listing.rows);
    EXPECT_EQ(listing.balance, "$ (15.00)");
}

// The mirror of the receivables listing: credits go in the first amount column and raise the
// balance, debits go in the second and lower it. A row with both sides keeps its credit, so J2
// adds 3 and its debit of 7 is dropped: 1234.50 - 200 + 3 = 1037.50.
TEST_F(Accruals, PayablesListingTakesCreditsAsOrdersAndEmptyListingHasTotalsOnly)
{
    row(K::Purchases, "1/5/24", kAP, "", "1234.5", "P1", "Supply Co");
    row(K::Cash, "1/9/24", kAP, "200", "", "1001", "Supply Co");
    row(K::General, "1/10/24", kAP, "7", "3", "J2", "Supply Co");
    const AccrualListing listing =
        accrualListing(rows(AccrualKind::Payables), AccrualKind::Payables, kAP, "Supply Co", "$ ");
    const ReportRows expected{
        {"1/5/24", "Purchases", "P1", "", "1234.5", "", "1,234.50"},
        {"1/9/24", "Cash", "1001", "", "", "200", "1,034.50"},
        {"1/10/24", "General", "J2", "", "3", "", "1,037.50"},
        {"", "Totals:", "", "", "$ 1,237.50", "$ 200.00", "$ 1,037.50"},
    };
    EXPECT_EQ(listing.rows, expected) << describeLines(listing.rows);

    const AccrualListing none =
        accrualListing({}, AccrualKind::Payables, kAP, "Nobody", QStringLiteral("$ "));
    EXPECT_EQ(none.rows, (ReportRows{{"", "Totals:", "", "", "$ 0.00", "$ 0.00", "$ 0.00"}}));
    EXPECT_EQ(none.balance, "$ 0.00");
}

// Unlike a listing, the summary counts both sides of a row: "Even" shows 5.00 and 5.00. A blank
// name, absent from the name list, still gets its own line, so that the lines add up to the
// totals: 1 - 20 + 1200 + 0 = 1181. Here the currency symbol goes on the total alone.
TEST_F(Accruals, CustomerSummaryGroupsByNameAndTotals)
{
    row(K::Sales, "1/5/24", kAR, "1234.50", "", "1", "bob");
    row(K::Sales, "1/6/24", kAR, "10", "", "2", "Bob");
    row(K::Cash, "1/7/24", kAR, "", "44.50", "3", "BOB");
    row(K::Cash, "1/8/24", kAR, "", "20", "4", "Acme");
    row(K::General, "1/9/24", kAR, "5", "5", "5", "Even");
    row(K::Sales, "1/10/24", "120-1", "99", "", "6", "Sub");
    row(K::Sales, "1/11/24", kAR, "1", "", "7", "");
    const ReportRows summary =
        accrualSummary(rows(AccrualKind::Receivables), AccrualKind::Receivables, kAR, "$ ");
    const ReportRows expected{
        {"", "", "1.00", "0.00", "1.00"},
        {"", "Acme", "0.00", "20.00", "(20.00)"},
        {"", "bob", "1,244.50", "44.50", "1,200.00"},
        {"", "Even", "5.00", "5.00", "0.00"},
        {"", "Totals:", "1,250.50", "69.50", "$ 1,181.00"},
    };
    EXPECT_EQ(summary, expected) << describeLines(summary);
}

// "Over" is the beginning of "Over-Paid" and is posted after it, yet the two stay separate groups.
// 1234.50 + 10 makes 1244.50 for Over, and 1244.50 - 40 + 0 gives the total of 1204.50.
TEST_F(Accruals, VendorSummaryPutsTheSymbolOnEveryBalance)
{
    row(K::Purchases, "1/5/24", kAP, "", "1000", "1", "Supply Co");
    row(K::Purchases, "1/6/24", kAP, "", "250", "2", "Supply Co");
    row(K::Cash, "1/7/24", kAP, "1250", "", "3", "Supply Co");
    row(K::Cash, "1/8/24", kAP, "40", "", "4", "Over-Paid");
    row(K::Cash, "1/9/24", kAP, "", "1234.50", "5", "Over");
    row(K::General, "1/9/24", kAP, "", "10", "6", "Over");
    const ReportRows summary =
        accrualSummary(rows(AccrualKind::Payables), AccrualKind::Payables, kAP, "$ ");
    const ReportRows expected{
        {"", "Over", "1,244.50", "0.00", "$ 1,244.50"},
        {"", "Over-Paid", "0.00", "40.00", "$ (40.00)"},
        {"", "Supply Co", "1,250.00", "1,250.00", "$ 0.00"},
        {"", "Totals:", "2,494.50", "1,290.00", "$ 1,204.50"},
    };
    EXPECT_EQ(summary, expected) << describeLines(summary);
    EXPECT_EQ(accrualSummary({}, AccrualKind::Payables, kAP, "$ "),
              (ReportRows{{"", "Totals:", "0.00", "0.00", "$ 0.00"}}));
}

// The caption is given the ledger, not the gathered rows, so the cash row on 601 dates it though
// it has no place in the summary. With no rows the date is simply empty after the two blanks.
TEST_F(Accruals, SummaryCaptionTakesTheLatestRowOfAnyAccount)
{
    row(K::Sales, "1/5/24", kAR, "1", "", "1", "Acme");
    row(K::Cash, "3/9/24", "601", "5", "", "2", "Rent");
    EXPECT_EQ(accrualSummaryCaption(ledger, AccrualKind::Receivables),
              "Account Receivable Summary:  3/9/24");
    EXPECT_EQ(accrualSummaryCaption(LedgerData(), AccrualKind::Payables),
              "Account Payable Summary:  ");
}

// For March 2024 the forward balance is 100 + 50 = 150, and the payment of 120 leaves 30. The row
// of 3/1/25 checks that the year counts as well as the month.
TEST_F(Accruals, StatementBringsEarlierRowsForwardAndLeavesLaterOnesOut)
{
    row(K::Sales, "11/5/23", kAR, "100", "", "90", "Acme");
    row(K::Sales, "2/5/24", kAR, "50", "", "91", "Acme");
    row(K::Cash, "3/2/24", kAR, "", "120", "D1", "acme");
    // A debit of "0.00" is not blank, so it is the side taken and the credit of 7 is ignored; the
    // balance stays at 30.
    row(K::Sales, "3/9/24", kAR, "0.00", "7", "92", "Acme");
    row(K::General, "3/10/24", kAR, "", "", "J1", "Acme");
    row(K::Sales, "3/12/24", "401", "999", "", "93", "Acme");
    row(K::Sales, "4/1/24", kAR, "500", "", "94", "Acme");
    row(K::Sales, "3/1/25", kAR, "500", "", "95", "Acme");
    const ReportRows statement =
        customerStatement(rows(AccrualKind::Receivables), kAR, "Acme", 3, 2024, "$ ").rows;
    // The totals cover the month's own amounts without the balance brought forward, and their
    // balance cell is left blank.
    const ReportRows expected{
        {"3/1/24", "Balance Forward:", "", "", "", "", "150.00"},
        {"3/2/24", "Received On Account", "D1", "", "", "120", "30.00"},
        {"3/9/24", "Invoice", "92", "", "0.00", "", "30.00"},
        {"3/10/24", "", "J1", "", "", "", "30.00"},
        {"", "Totals:", "", "", "$ 0.00", "$ 120.00", ""},
    };
    EXPECT_EQ(statement, expected) << describeLines(statement);

    // October 2023 precedes the first row. The statement keeps its opening and totals lines, but
    // the forward balance is blank, not 0.00.
    const ReportRows empty =
        customerStatement(rows(AccrualKind::Receivables), kAR, "Acme", 10, 2023, "$ ").rows;
    EXPECT_EQ(empty, (ReportRows{{"10/1/23", "Balance Forward:", "", "", "", "", ""},
                                 {"", "Totals:", "", "", "$ 0.00", "$ 0.00", ""}}))
        << describeLines(empty);
}

TEST_F(Accruals, GroupedJournalAmountsCountInListingsAndStatements)
{
    // Mended fault: an amount written with a grouping separator (an
    // imported row, say) counted as its first digits.
    row(K::Sales, "1/5/24", kAR, "1,250.00", "", "1", "Acme");
    row(K::Cash, "2/5/24", kAR, "", "1,000.00", "2", "Acme");
    const AccrualListing listing =
        accrualListing(rows(AccrualKind::Receivables), AccrualKind::Receivables, kAR, "Acme", "$ ");
    // 1,250 - 1,000 = 250. Read only up to the comma, both amounts would be 1 and the balance 0,
    // which would also make owed() false below.
    EXPECT_EQ(listing.balance, "$ 250.00");
    const CustomerStatement statement =
        customerStatement(rows(AccrualKind::Receivables), kAR, "Acme", 2, 2024, "$ ");
    // Row 0 is the line brought forward and cell 6 its balance, here January's invoice seen from
    // February.
    EXPECT_EQ(statement.rows[0][6], "1,250.00");
    EXPECT_DOUBLE_EQ(statement.balance, 250.0);
    EXPECT_TRUE(statement.owed());
}

TEST_F(Accruals, StatementIsOwedByTheBalanceAtTheMonthsEnd)
{
    row(K::Sales, "1/5/24", kAR, "100.00", "", "1", "Acme");
    row(K::Cash, "2/5/24", kAR, "", "100.00", "2", "Acme");
    row(K::Sales, "3/5/24", kAR, "40.00", "", "3", "Acme");
    // One gathering serves the four months, since customerStatement picks the month itself. The
    // balances at their ends are 100, 0, 40 and, before the first row, 0; a zero balance is not
    // owed.
    const ReportOrder all = rows(AccrualKind::Receivables);
    EXPECT_TRUE(customerStatement(all, kAR, "Acme", 1, 2024, "$ ").owed());
    EXPECT_FALSE(customerStatement(all, kAR, "Acme", 2, 2024, "$ ").owed());
    EXPECT_TRUE(customerStatement(all, kAR, "Acme", 3, 2024, "$ ").owed());
    EXPECT_FALSE(customerStatement(all, kAR, "Acme", 12, 2023, "$ ").owed());
}

TEST_F(Accruals, SummariesOfNoRowsHoldOnlyTheirTotals)
{
    // Mended fault: an empty selection read the report's last row, past the
    // end of an empty list, for the caption's date.
    for (AccrualKind kind : {AccrualKind::Receivables, AccrualKind::Payables}) {
        const ReportRows empty = accrualSummary({}, kind, kAR, "$ ");
        // Fatal on purpose: the next line indexes row 0 and must not run on an empty list.
        ASSERT_EQ(empty.size(), 1);
        EXPECT_EQ(empty[0], QStringList({"", "Totals:", "0.00", "0.00", "$ 0.00"}));
        EXPECT_EQ(accrualSummaryCaption(LedgerData(), kind).right(3), ":  ");
    }
    // Rows on other accounts only: the same lone totals row.
    row(K::Cash, "3/9/24", "601", "5", "", "2", "Rent");
    EXPECT_EQ(
        accrualSummary(rows(AccrualKind::Receivables), AccrualKind::Receivables, kAR, "$ ").size(),
        1);
}

} // namespace
} // namespace vostan
