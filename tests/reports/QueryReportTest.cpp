// The query report's walks over the journal rows: which rows each query
// lists and in what order, the date range, the folio rule, the bank check
// marks and totals, and the account detail report's period, sections, cash
// account section and grand totals.
#include "reports/QueryReport.h"

#include "books/LedgerData.h"
#include "core/Dates.h"

#include <gtest/gtest.h>

namespace vostan {
namespace {

struct Line {
    QString date;
    QString description;
    QString ref;
    QString account;
    QString debit;
    QString credit;
    QString word;
    QString title;
    QString jobMemo{};
    QString column11{};
    bool cleared = false;
};

JournalRow rowOf(const Line& l)
{
    const std::optional<QDate> date = parseDate(l.date);
    QStringList cells{l.date,    l.description, l.ref,
                      l.account, l.debit,       l.credit,
                      l.word,    l.title,       date ? secondsText(*date) : QString(),
                      QString(), l.jobMemo,     l.column11,
                      QString()};
    return JournalRow(cells, l.cleared);
}

class QueryReportTest : public ::testing::Test {
protected:
    void post(JournalKind kind, const Line& line) { ledger.journal(kind).appendRow(rowOf(line)); }

    QueryListing run(QueryMatch match, const QString& text, const QueryRange& range = {})
    {
        return queryListing(ledger, {match, text, range, ledger.InvoiceAccts});
    }
    static QStringList column(const QueryListing& listing, int c)
    {
        QStringList texts;
        for (const QueryLine& line : listing.lines)
            texts << line.cells.value(c);
        return texts;
    }

    AccountDetail detail(DetailInputs in)
    {
        in.invoiceAccts = ledger.InvoiceAccts;
        in.currency = QStringLiteral("$ ");
        if (!in.today.isValid())
            in.today = QDate(2024, 3, 14);
        return accountDetail(ledger, in);
    }

    LedgerData ledger;
};

using K = JournalKind;

TEST_F(QueryReportTest, DescriptionQueryMatchesUpToTheHyphenAcrossJournalsInDateOrder)
{
    post(K::Cash, {"1/9/24", "ACME", "9", "201", "12.50", "", "Bank", "Payables"});
    post(K::Sales, {"1/3/24", "Acme-2-10.00", "S1", "401", "", "5.00", "Sales", "Sales"});
    post(K::General, {"1/9/24", "acme", "10", "601", "7.50", "", "General", "Rent"});
    post(K::General, {"1/2/24", "Acme ", "G2", "601", "1.00", "", "General", "Rent"});
    post(K::General, {"1/2/24", "Smith-Jones", "G3", "601", "1.00", "", "General", "Rent"});

    const QueryListing acme = run(QueryMatch::Description, "acme");
    EXPECT_EQ(column(acme, 0), QStringList({"1/3/24", "1/9/24", "1/9/24"}));
    // The whole description is shown; reference 10 sorts before 9.
    EXPECT_EQ(column(acme, 1), QStringList({"Acme-2-10.00", "acme", "ACME"}));
    EXPECT_EQ(column(acme, 2), QStringList({"S1", "10", "9"}));
    EXPECT_DOUBLE_EQ(acme.debitTotal, 20.0);
    EXPECT_DOUBLE_EQ(acme.creditTotal, 5.0);
    EXPECT_EQ(acme.lines[0].cells, QStringList({"1/3/24", "Acme-2-10.00", "S1", "401", "", "5.00",
                                                "Sales", "Sales", "", ""}));

    EXPECT_EQ(run(QueryMatch::Description, "Smith").lines.size(), 1);
    EXPECT_TRUE(run(QueryMatch::Description, "Smith-Jones").lines.isEmpty());
    EXPECT_TRUE(run(QueryMatch::Description, "Nobody").lines.isEmpty());
    EXPECT_TRUE(run(QueryMatch::Description, "").lines.isEmpty());
}

TEST_F(QueryReportTest, DateRangeIncludesBothEnds)
{
    for (const char* date : {"12/31/23", "1/1/24", "1/31/24", "2/1/24"})
        post(K::General, {date, "Rent", "G", "601", "1.00", "", "General", "Rent"});
    const QueryRange january = queryRange(true, "1/1/24", "1/31/24");
    ASSERT_TRUE(january.active);
    EXPECT_EQ(column(run(QueryMatch::Description, "Rent", january), 0),
              QStringList({"1/1/24", "1/31/24"}));

    // A ticked range whose ends are not both dates is invalid (the report
    // refuses it rather than running over every date); an unticked box
    // applies no range and is no fault.
    EXPECT_FALSE(queryRange(true, "1/1/24", "soon").active);
    EXPECT_TRUE(queryRange(true, "1/1/24", "soon").invalid);
    EXPECT_TRUE(queryRange(true, "", "1/31/24").invalid);
    EXPECT_FALSE(queryRange(true, "1/1/24", "1/31/24").invalid);
    EXPECT_FALSE(queryRange(false, "1/1/24", "1/31/24").active);
    EXPECT_FALSE(queryRange(false, "x", "y").invalid);
    EXPECT_EQ(run(QueryMatch::Description, "Rent", queryRange(true, "x", "1/31/24")).lines.size(),
              4);
}

TEST_F(QueryReportTest, BankRowsCarryTheirClearedMarkAndFolioRowsFollowTheInvoiceAccounts)
{
    ledger.InvoiceAccts = QStringLiteral("105\t120\t410");
    post(K::Cash, {"1/2/24", "Widget", "1", "601", "3.00", "", "Bank", "", "", "", true});
    post(K::Cash, {"1/3/24", "Widget", "2", "601", "4.00", "", "Bank", "", "", "", false});
    post(K::Cash, {"1/4/24", "Widget", "3", "105", "", "9.00", "Cash", ""});
    // Folio rows: income account, empty debit, not done: left out ...
    post(K::Folios, {"1/5/24", "Widget", "F1", "401", "", "2.00", "Folios", "", "", "", false});
    // ... unless on an invoice account, or with a debit, or done.
    post(K::Folios, {"1/5/24", "Widget", "F2", "120", "", "2.00", "Folios", "", "", "", false});
    post(K::Folios, {"1/5/24", "Widget", "F3", "401", "2.00", "", "Folios", "", "", "", false});
    post(K::Folios, {"1/5/24", "Widget", "F4", "401", "", "2.00", "Folios", "", "", "", true});

    const QueryListing listing = run(QueryMatch::Description, "Widget");
    EXPECT_EQ(column(listing, 2), QStringList({"1", "2", "3", "F2", "F3", "F4"}));
    EXPECT_EQ(listing.lines[0].cleared, std::optional<bool>(true));
    EXPECT_EQ(listing.lines[1].cleared, std::optional<bool>(false));
    EXPECT_FALSE(listing.lines[2].cleared.has_value());
    EXPECT_FALSE(listing.lines[3].cleared.has_value());

    // A journal query for the folios keeps the same rule.
    EXPECT_EQ(column(run(QueryMatch::Journal, "folios"), 2), QStringList({"F2", "F3", "F4"}));
}

TEST_F(QueryReportTest, FolioRuleReadsTheDoneMarkNotTheStreet)
{
    // Mended fault: the folio rule read the street cell (column 11) in place
    // of the done mark, so a done item whose street reads "false" was left
    // out and an unfinished item with an empty street was listed.
    post(K::Folios, {"1/5/24", "Job", "F1", "401", "", "2.00", "Folios", "", "", "false", true});
    post(K::Folios, {"1/5/24", "Job", "F2", "401", "", "2.00", "Folios", "", "", "", false});
    EXPECT_EQ(column(run(QueryMatch::Description, "Job"), 2), QStringList{"F1"});

    DetailInputs in;
    in.text = "Jan";
    in.selectedYear = 2024;
    QStringList refs;
    for (const QStringList& row : detail(in).rows)
        if (row.value(6) == "Folios")
            refs << row.value(2);
    EXPECT_EQ(refs, QStringList{"F1"});
}

TEST_F(QueryReportTest, AccountQueryMatchesTheWholeAccountAndLeavesTheFoliosOut)
{
    post(K::General, {"1/2/24", "a", "G1", "101", "1.00", "", "General", ""});
    post(K::General, {"1/3/24", "b", "G2", "101-1", "2.00", "", "General", ""});
    post(K::Purchases, {"1/4/24", "c", "P1", "101-a", "", "3.00", "Purchases", ""});
    post(K::Folios, {"1/5/24", "d", "F1", "101", "4.00", "", "Folios", ""});
    EXPECT_EQ(column(run(QueryMatch::Account, "101"), 2), QStringList{"G1"});
    EXPECT_EQ(column(run(QueryMatch::Account, "101-1"), 2), QStringList{"G2"});
    EXPECT_EQ(column(run(QueryMatch::Account, "101-A"), 2), QStringList{"P1"});
    EXPECT_TRUE(run(QueryMatch::Account, " 101").lines.isEmpty());
}

TEST_F(QueryReportTest, JournalAndJobMemoQueries)
{
    post(K::Cash, {"1/2/24", "a", "1", "601", "1.00", "", "Bank", "", "12"});
    post(K::General, {"1/3/24", "b", "2", "601", "1.00", "", "Trial Balance", "", "12-A"});
    post(K::General, {"1/4/24", "c", "3", "601", "1.00", "", "General", "", "12-"});
    post(K::General, {"1/5/24", "d", "4", "601", "1.00", "", "General", "", "120"});
    post(K::General, {"1/6/24", "e", "5", "601", "1.00", "", "General", "", "A-12"});
    post(K::General, {"1/7/24", "f", "6", "601", "1.00", "", "General", "", " 12"});
    post(K::General, {"1/8/24", "g", "7", "601", "1.00", "", "Bank", "", "ACME"});

    EXPECT_EQ(column(run(QueryMatch::JobMemo, "12"), 2), QStringList({"1", "2", "3"}));
    EXPECT_EQ(column(run(QueryMatch::JobMemo, "12"), 8), QStringList({"12", "12-A", "12-"}));
    EXPECT_TRUE(run(QueryMatch::JobMemo, "12-A").lines.isEmpty());
    EXPECT_EQ(column(run(QueryMatch::JobMemo, "acme"), 2), QStringList{"7"});

    const QueryListing bank = run(QueryMatch::Journal, "bank");
    EXPECT_EQ(column(bank, 2), QStringList({"1", "7"}));
    for (const QueryLine& line : bank.lines)
        EXPECT_TRUE(line.cleared.has_value());
    EXPECT_TRUE(run(QueryMatch::Journal, "Trial").lines.isEmpty());
    EXPECT_EQ(column(run(QueryMatch::Journal, "trial balance"), 2), QStringList{"2"});
}

TEST(QueryReportCodes, FieldCodesMonthCodesAndAmounts)
{
    EXPECT_EQ(queryMatchOf("description"), QueryMatch::Description);
    EXPECT_EQ(queryMatchOf("JOBMEMO"), QueryMatch::JobMemo);
    EXPECT_FALSE(queryMatchOf("Date").has_value());
    EXPECT_FALSE(queryMatchOf("Range").has_value());
    EXPECT_EQ(detailMonthOf("mar"), 3);
    EXPECT_EQ(detailMonthOf("DEC"), 12);
    EXPECT_EQ(detailMonthOf("All"), 13);
    EXPECT_EQ(detailMonthOf("January"), 0);
    EXPECT_EQ(reportAmount(100 - 250, "$ "), "$ (150.00)");
    EXPECT_EQ(reportAmount(1234567.5, "$ "), "$ 1,234,567.50");
    EXPECT_EQ(reportAmount(0, "$ "), "$ 0.00");
}

TEST_F(QueryReportTest, AccountDetailPeriods)
{
    struct Case {
        const char* text;
        int selectedYear;
        QString lastBank;
        QDate today;
        QString caption;
        QDate end;
    };
    const QDate march14(2024, 3, 14);
    const Case cases[] = {
        {"Mar", 2024, "", march14, "Month:  March 2024", QDate(2024, 3, 31)},
        {"feb", 2024, "", march14, "Month:  February 2024", QDate(2024, 2, 29)},
        {"Feb", 2023, "", march14, "Month:  February 2023", QDate(2023, 2, 28)},
        {"DEC", 2023, "", march14, "Month:  December 2023", QDate(2023, 12, 31)},
        {"All", 2022, "", march14, "Year to Date:  2022", QDate(2022, 3, 14)},
        {"All", 0, "6/30/23", march14, "Year to Date:  2023", QDate(2023, 6, 30)},
        {"All", 0, "", march14, "Year to Date:  2024", march14},
        {"All", 2023, "", QDate(2024, 2, 29), "Year to Date:  2023", QDate(2023, 2, 28)},
        {"January", 2024, "", march14, "Month:   2024", QDate(2023, 12, 31)},
    };
    for (const Case& c : cases) {
        DetailInputs in;
        in.text = c.text;
        in.selectedYear = c.selectedYear;
        in.lastBankDate = c.lastBank;
        in.today = c.today;
        const AccountDetail report = detail(in);
        EXPECT_TRUE(report.listed) << c.text;
        EXPECT_EQ(report.caption, c.caption) << c.text;
        EXPECT_EQ(report.periodEnd, c.end) << c.text;
    }

    DetailInputs ranged;
    ranged.text = "Mar";
    ranged.range = queryRange(true, "1/1/24", "1/31/24");
    const AccountDetail report = detail(ranged);
    EXPECT_EQ(report.caption,
              "From " + shortDate(QDate(2024, 1, 1)) + " to " + shortDate(QDate(2024, 1, 31)));
    EXPECT_EQ(report.periodEnd, QDate(2024, 1, 31));

    DetailInputs noYear;
    noYear.text = "All";
    noYear.selectedYear = -3;
    EXPECT_FALSE(detail(noYear).listed);
}

TEST_F(QueryReportTest, AccountDetailSelectsTheMonthOfTheYear)
{
    for (const char* date : {"2/29/24", "3/1/24", "3/31/24", "4/1/24", "3/15/23", "soon"})
        post(K::General, {date, date, "G", "601", "1.00", "", "General", "Rent"});
    DetailInputs in;
    in.text = "Mar";
    in.selectedYear = 2024;
    QStringList dates;
    for (const QStringList& row : detail(in).rows)
        if (row.value(2) == "G")
            dates << row.value(0);
    EXPECT_EQ(dates, QStringList({"3/1/24", "3/31/24"}));

    // Mended fault: "All" ("Year to Date") listed the rows of every year; it
    // lists the report year's.
    in.text = "All";
    dates.clear();
    for (const QStringList& row : detail(in).rows)
        if (row.value(2) == "G")
            dates << row.value(0);
    EXPECT_EQ(dates, QStringList({"2/29/24", "3/1/24", "3/31/24", "4/1/24"}));
}

TEST_F(QueryReportTest, AccountDetailLayoutWithSectionsCashAccountAndGrandTotals)
{
    ledger.InvoiceAccts = QStringLiteral("105\t120");
    post(K::Cash, {"3/2/24", "Owner", "D1", "301", "", "1000", "Bank", "Capital"});
    post(K::Cash, {"3/5/24", "Rent", "1001", "601", "400.00", "", "Bank", "Rent"});
    post(K::Cash, {"3/6/24", "Both", "1002", "601", "50.00", "7.00", "bank", "rent exp"});
    post(K::Cash, {"3/9/24", "Deposit", "CS1", "105", "", "250.00", "Cash", "Cash on Hand"});
    post(K::General, {"3/3/24", "Adjust", "G1", "1010", "", "20.00", "General", "Other"});
    post(K::General, {"3/3/24", "Adjust", "G1", "101", "20.00", "", "General", "Bank Acct"});

    DetailInputs in;
    in.text = "Mar";
    in.selectedYear = 2024;
    const AccountDetail report = detail(in);
    const QString end = shortDate(QDate(2024, 3, 31));
    using R = QStringList;
    const ReportRows expected{
        R(10),
        R{"101", "Cash Account", "", "", "", "", "", "", "", ""},
        R{end, "Total Deposits", "SUM", "101", "$ 1,257.00", "", "Bank", "Cash Account", "", ""},
        R{end, "Total Checks", "SUM", "101", "", "$ 450.00", "Bank", "Cash Account", "", ""},
        R{"101", "Totals for Cash Account", "", "", "$ 1,257.00", "$ 450.00", "", "$ 807.00", "",
          ""},
        R(10),
        R{"101", "Bank Acct", "", "", "", "", "", "", "", ""},
        R{"3/3/24", "Adjust", "G1", "101", "20.00", "", "General", "Bank Acct", "", ""},
        R{"101", "Totals for Bank Acct", "", "", "$ 20.00", "$ 0.00", "", "$ 20.00", "", ""},
        R(10),
        R{"1010", "Other", "", "", "", "", "", "", "", ""},
        R{"3/3/24", "Adjust", "G1", "1010", "", "20.00", "General", "Other", "", ""},
        R{"1010", "Totals for Other", "", "", "$ 0.00", "$ 20.00", "", "$ (20.00)", "", ""},
        R(10),
        R{"105", "Cash on Hand", "", "", "", "", "", "", "", ""},
        R{"3/9/24", "Deposit", "CS1", "105", "", "250.00", "Cash", "Cash on Hand", "", ""},
        R{"105", "Totals for Cash on Hand", "", "", "$ 0.00", "$ 250.00", "", "$ (250.00)", "", ""},
        R(10),
        R{"301", "Capital", "", "", "", "", "", "", "", ""},
        R{"3/2/24", "Owner", "D1", "301", "", "1000", "Bank", "Capital", "", ""},
        R{"301", "Totals for Capital", "", "", "$ 0.00", "$ 1,000.00", "", "$ (1,000.00)", "", ""},
        R(10),
        R{"601", "Rent", "", "", "", "", "", "", "", ""},
        R{"3/5/24", "Rent", "1001", "601", "400.00", "", "Bank", "Rent", "", ""},
        R{"3/6/24", "Both", "1002", "601", "50.00", "7.00", "bank", "rent exp", "", ""},
        R{"601", "Totals for Rent", "", "", "$ 450.00", "$ 7.00", "", "$ 443.00", "", ""},
        R(10),
        R{"", "Total Debits & Credits:", "", "", "$ 1,727.00", "$ 1,727.00", "", "$ 0.00", "", ""},
    };
    EXPECT_EQ(report.rows, expected);
    EXPECT_DOUBLE_EQ(report.debitTotal, 1727.0);
    EXPECT_DOUBLE_EQ(report.creditTotal, 1727.0);
}

TEST_F(QueryReportTest, OnlyTheBankJournalMakesTheCashSection)
{
    // Mended fault: the cash section took every row whose journal word was
    // "Bank" (or "Cash" with the description "Deposit"), so a general entry
    // whose word the user typed as "Bank" was counted as cash a second time
    // and a check with a deposit amount left the grand totals out of balance.
    post(K::Cash, {"3/5/24", "Rent", "1001", "601", "400.00", "", "Bank", "Rent"});
    post(K::Cash, {"3/6/24", "Refund", "1002", "601", "50.00", "7.00", "Bank", "Rent"});
    post(K::Cash, {"2/6/24", "Earlier", "1000", "601", "99.00", "", "Bank", "Rent"});
    post(K::General, {"3/7/24", "Typed", "G1", "601", "30.00", "", "Bank", "Rent"});
    post(K::General, {"3/7/24", "Typed", "G1", "201", "", "30.00", "Bank", "Payables"});
    post(K::General, {"3/8/24", "Deposit", "G2", "105", "", "5.00", "Cash", "Cash on Hand"});
    post(K::General, {"3/8/24", "Deposit", "G2", "401", "5.00", "", "Cash", "Sales"});

    DetailInputs in;
    in.text = "Mar";
    in.selectedYear = 2024;
    const AccountDetail report = detail(in);
    EXPECT_EQ(report.rows[2].value(4), "$ 7.00");   // Total Deposits
    EXPECT_EQ(report.rows[3].value(5), "$ 450.00"); // Total Checks
    EXPECT_EQ(report.rows.last().value(7), "$ 0.00");
    EXPECT_DOUBLE_EQ(report.debitTotal, report.creditTotal);
}

TEST_F(QueryReportTest, AccountDetailWithNothingSelectedStillShowsCashAndGrandTotals)
{
    post(K::General, {"5/3/24", "Adjust", "G1", "601", "20.00", "", "General", "Rent"});
    DetailInputs in;
    in.text = "Mar";
    in.selectedYear = 2024;
    const AccountDetail report = detail(in);
    ASSERT_EQ(report.rows.size(), 8);
    EXPECT_EQ(report.rows[5],
              QStringList({"", "Totals for ", "", "", "$ 0.00", "$ 0.00", "", "$ 0.00", "", ""}));
    EXPECT_EQ(report.rows[6], QStringList(10));
    EXPECT_EQ(report.rows[7].value(1), "Total Debits & Credits:");
    EXPECT_EQ(report.rows[7].value(7), "$ 0.00");
}

TEST_F(QueryReportTest, AccountDetailRowsWithoutAccountJoinTheFirstSection)
{
    post(K::General, {"3/3/24", "No account", "G0", "", "5.00", "", "General", ""});
    post(K::General, {"3/3/24", "Adjust", "G1", "601", "20.00", "", "General", "Rent"});
    post(K::General, {"3/4/24", "Adjust", "G2", "601", "1.00", "", "General", "Rent"});
    DetailInputs in;
    in.text = "Mar";
    in.selectedYear = 2024;
    const ReportRows rows = detail(in).rows;
    // Below the cash section: the row without account, then the section.
    EXPECT_EQ(rows[5].value(2), "G0");
    EXPECT_EQ(rows[6], QStringList(10));
    EXPECT_EQ(rows[7].value(0), "601");
    EXPECT_EQ(rows[8].value(2), "G1");
    EXPECT_EQ(rows[9].value(2), "G2");
    EXPECT_EQ(rows[10].value(1), "Totals for Rent");
    EXPECT_EQ(rows[10].value(4), "$ 26.00");
}

} // namespace
} // namespace vostan
