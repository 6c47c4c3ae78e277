// The query report's walks over the journal rows: which rows each query
// lists and in what order, the date range, the folios left out, the bank
// check marks and totals, and the account detail report's period, sections, cash
// account section and grand totals.
#include "reports/QueryReport.h"

#include "books/LedgerData.h"
#include "core/Dates.h"
#include "core/Numbers.h"
#include "reports/StatementFixture.h"
#include "reports/TrialBalance.h"
#include "support/BooksDoor.h"

#include <gtest/gtest.h>

namespace vostan {
namespace {

// Rows written as brace lists are turned into journal rows, stored in an in-memory ledger and read
// back through the query listing and the account detail report, whose cells, captions and totals
// are compared with worked results. A Line passes through rowOf and post into the fixture's
// ledger; run and detail then read that same ledger, so a test must post its rows before it asks
// for a report. GoogleTest builds a new fixture for each test, so no rows carry over from one to
// the next. Two helpers near the end reduce the account detail and the trial balance to comparable
// text, to check one report against the other.
struct Line {
    QString date;
    QString description;
    QString ref;
    QString account;
    QString debit;
    QString credit;
    QString word;
    QString title;
    // The defaults let a test stop after the title. The mark comes last, so a test that sets it
    // must also write out the job memo and column 11, as in {..., "Bank", "", "", "", true}.
    QString jobMemo{};
    QString column11{};
    bool cleared = false;
};

// Keeps the date twice, as the text given and as seconds. Both come from the one field, so a test
// cannot make them disagree by accident.
JournalRow rowOf(const Line& l)
{
    // Text that is no date, such as "soon", leaves the seconds cell empty while the date cell
    // keeps the text. The account detail tests rely on this for a row that belongs to no month.
    const std::optional<QDate> date = parseDate(l.date);
    // The order is the journal's own thirteen columns, not that of a query line: the job memo is
    // cell 10 here, but the tests read it from cell 8 of a listing.
    QStringList cells{l.date,    l.description, l.ref,
                      l.account, l.debit,       l.credit,
                      l.word,    l.title,       date ? secondsText(*date) : QString(),
                      QString(), l.jobMemo,     l.column11,
                      QString()};
    return JournalRow(cells, l.cleared);
}

class QueryReportTest : public ::testing::Test {
protected:
    // The kind picks the journal that stores the row, while the line's word is plain text in a
    // cell. Nothing here makes them agree, and several tests depend on that, posting general
    // entries whose word is "Bank".
    void post(JournalKind kind, const Line& line)
    {
        ledger.journal(kind).appendRow(test::booksKey(), rowOf(line));
    }

    // Without a range argument the query gets a default QueryRange, which leaves the rows of all
    // dates in.
    QueryListing run(QueryMatch match, const QString& text, const QueryRange& range = {})
    {
        return queryListing(ledger, {match, text, range});
    }
    // Collects one cell per listed line, in listing order, so one comparison checks both which
    // rows were found and how they were sorted. A cell past the end of a line reads as empty text.
    static QStringList column(const QueryListing& listing, int c)
    {
        QStringList texts;
        for (const QueryLine& line : listing.lines)
            texts << line.cells.value(c);
        return texts;
    }

    // Takes its inputs by value because it fills them in before the report runs. The currency is
    // overwritten on each call, while a day set by the test is kept.
    AccountDetail detail(DetailInputs in)
    {
        in.currency = QStringLiteral("$ ");
        // A default QDate is invalid, so a test that names no day gets 3/14/24. Without this the
        // outcome could depend on the day the tests are run.
        if (!in.today.isValid())
            in.today = QDate(2024, 3, 14);
        return accountDetail(ledger, in);
    }

    LedgerData ledger;
};

using K = JournalKind;

// Five rows in three journals, posted out of date order. Upper and lower case are treated alike,
// but "Acme " with its trailing blank is a different name and must stay out.
TEST_F(QueryReportTest, DescriptionQueryMatchesUpToTheHyphenAcrossJournalsInDateOrder)
{
    post(K::Cash, {"1/9/24", "ACME", "9", "201", "12.50", "", "Bank", "Payables"});
    post(K::Sales, {"1/3/24", "Acme-2-10.00", "S1", "401", "", "5.00", "Sales", "Sales"});
    post(K::General, {"1/9/24", "acme", "10", "601", "7.50", "", "General", "Rent"});
    post(K::General, {"1/2/24", "Acme ", "G2", "601", "1.00", "", "General", "Rent"});
    post(K::General, {"1/2/24", "Smith-Jones", "G3", "601", "1.00", "", "General", "Rent"});

    // "Acme-2-10.00" is cut at its first hyphen and so counts as "Acme". The two rows of 1/9/24
    // tie on the date and are then ordered by reference as text, where "10" comes before "9"
    // although 9 was posted first.
    const QueryListing acme = run(QueryMatch::Description, "acme");
    EXPECT_EQ(column(acme, 0), QStringList({"1/3/24", "1/9/24", "1/9/24"}));
    // The whole description is shown; reference 10 sorts before 9.
    EXPECT_EQ(column(acme, 1), QStringList({"Acme-2-10.00", "acme", "ACME"}));
    EXPECT_EQ(column(acme, 2), QStringList({"S1", "10", "9"}));
    // 12.50 + 7.50 from the two rows of 1/9/24. Had "Acme " matched as well, its 1.00 would make
    // this 21.00.
    EXPECT_DOUBLE_EQ(acme.debitTotal, 20.0);
    EXPECT_DOUBLE_EQ(acme.creditTotal, 5.0);
    // A query line has ten cells, against thirteen in the journal row: the seconds used for dating
    // are not passed on.
    EXPECT_EQ(acme.lines[0].cells, QStringList({"1/3/24", "Acme-2-10.00", "S1", "401", "", "5.00",
                                                "Sales", "Sales", "", ""}));

    // The row's description is cut at the hyphen but the text asked for is not. "Smith" therefore
    // finds "Smith-Jones", while the full "Smith-Jones" is compared with "Smith" and finds
    // nothing. Empty text finds nothing either, rather than acting as a prefix of everything.
    EXPECT_EQ(run(QueryMatch::Description, "Smith").lines.size(), 1);
    EXPECT_TRUE(run(QueryMatch::Description, "Smith-Jones").lines.isEmpty());
    EXPECT_TRUE(run(QueryMatch::Description, "Nobody").lines.isEmpty());
    EXPECT_TRUE(run(QueryMatch::Description, "").lines.isEmpty());
}

TEST_F(QueryReportTest, DateRangeIncludesBothEnds)
{
    // The outer two dates miss January by one day on either side, so an end that is off by a day
    // changes the result.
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
    // The listing looks at whether the range is active, not at whether it is invalid, so all four
    // rows come back here. A caller that wants a bad range refused has to test the invalid flag
    // before running the query.
    EXPECT_EQ(run(QueryMatch::Description, "Rent", queryRange(true, "x", "1/31/24")).lines.size(),
              4);
}

TEST_F(QueryReportTest, BankRowsCarryTheirClearedMarkAndFolioRowsAreNeverListed)
{
    // The accounts are separated by tabs. Of the folio rows below, F2 uses an account from this
    // list, F3 is a debit and F4 carries the cleared mark, so leaving folios out is checked across
    // the differences that could let one slip through.
    ledger.InvoiceAccts = QStringLiteral("105\t120\t410");
    post(K::Cash, {"1/2/24", "Widget", "1", "601", "3.00", "", "Bank", "", "", "", true});
    post(K::Cash, {"1/3/24", "Widget", "2", "601", "4.00", "", "Bank", "", "", "", false});
    post(K::Cash, {"1/4/24", "Widget", "3", "105", "", "9.00", "Cash", ""});
    // Mended fault: a folio's charge to receivables and its done items were
    // listed while its open items were not, so a query's balance counted
    // one side of an entry that is not yet in the books.
    post(K::Folios, {"1/5/24", "Widget", "F1", "401", "", "2.00", "Folios", "", "", "", false});
    post(K::Folios, {"1/5/24", "Widget", "F2", "120", "", "2.00", "Folios", "", "", "", false});
    post(K::Folios, {"1/5/24", "Widget", "F3", "401", "2.00", "", "Folios", "", "", "", false});
    post(K::Folios, {"1/5/24", "Widget", "F4", "401", "", "2.00", "Folios", "", "", "", true});

    const QueryListing listing = run(QueryMatch::Description, "Widget");
    EXPECT_EQ(column(listing, 2), QStringList({"1", "2", "3"}));
    // The mark has three states: true, false, or no value for a row that is not a bank row. Row 3
    // is in the same cash journal but its word is "Cash", so it has none; testing the optional for
    // a value is not the same as testing the mark.
    EXPECT_EQ(listing.lines[0].cleared, std::optional<bool>(true));
    EXPECT_EQ(listing.lines[1].cleared, std::optional<bool>(false));
    EXPECT_FALSE(listing.lines[2].cleared.has_value());
    // 3.00 + 4.00. With the folio rows counted the totals would be 9.00 and 15.00.
    EXPECT_DOUBLE_EQ(listing.debitTotal, 7.0);
    EXPECT_DOUBLE_EQ(listing.creditTotal, 9.0);

    // Asking for the folios by their own journal word does not bring them back, although four rows
    // carry it.
    EXPECT_TRUE(run(QueryMatch::Journal, "folios").lines.isEmpty());
}

// Unlike descriptions and job memos, an account is not cut at its hyphen: "101" must not find
// "101-1" or "101-a". Case is ignored, so "101-A" finds "101-a", but a leading blank in the text
// asked for is kept and spoils the match.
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

// Each reference from 1 to 7 stands for one form of job memo, so a failure shows which form went
// wrong.
TEST_F(QueryReportTest, JournalAndJobMemoQueries)
{
    post(K::Cash, {"1/2/24", "a", "1", "601", "1.00", "", "Bank", "", "12"});
    post(K::General, {"1/3/24", "b", "2", "601", "1.00", "", "Trial Balance", "", "12-A"});
    post(K::General, {"1/4/24", "c", "3", "601", "1.00", "", "General", "", "12-"});
    post(K::General, {"1/5/24", "d", "4", "601", "1.00", "", "General", "", "120"});
    post(K::General, {"1/6/24", "e", "5", "601", "1.00", "", "General", "", "A-12"});
    post(K::General, {"1/7/24", "f", "6", "601", "1.00", "", "General", "", " 12"});
    post(K::General, {"1/8/24", "g", "7", "601", "1.00", "", "Bank", "", "ACME"});

    // The part before the hyphen is compared whole: "12", "12-A" and "12-" all give "12". "120" is
    // longer, "A-12" gives "A", and " 12" keeps its blank, so these three stay out.
    EXPECT_EQ(column(run(QueryMatch::JobMemo, "12"), 2), QStringList({"1", "2", "3"}));
    EXPECT_EQ(column(run(QueryMatch::JobMemo, "12"), 8), QStringList({"12", "12-A", "12-"}));
    EXPECT_TRUE(run(QueryMatch::JobMemo, "12-A").lines.isEmpty());
    EXPECT_EQ(column(run(QueryMatch::JobMemo, "acme"), 2), QStringList{"7"});

    // Rows 1 and 7 come from the cash and the general journal. The query goes by the word in the
    // row, wherever the row is stored.
    const QueryListing bank = run(QueryMatch::Journal, "bank");
    EXPECT_EQ(column(bank, 2), QStringList({"1", "7"}));
    // Row 7 is a general entry whose word is "Bank", and it has a mark too. The word decides
    // whether a line has one, not the journal.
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
    // Months are known by their three letters in either case and give 1 to 12; "All" gives 13 and
    // text not recognised gives 0. The full name "January" is not recognised.
    EXPECT_EQ(detailMonthOf("mar"), 3);
    EXPECT_EQ(detailMonthOf("DEC"), 12);
    EXPECT_EQ(detailMonthOf("All"), 13);
    EXPECT_EQ(detailMonthOf("January"), 0);
    // A negative amount is shown in brackets after the currency text, without a minus sign: 100 -
    // 250 gives (150.00).
    EXPECT_EQ(reportAmount(100 - 250, "$ "), "$ (150.00)");
    EXPECT_EQ(reportAmount(1234567.5, "$ "), "$ 1,234,567.50");
    EXPECT_EQ(reportAmount(0, "$ "), "$ 0.00");
}

// The ledger stays empty throughout, so the captions and end dates come from the inputs alone.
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
    // A selected year other than 0 is used as given. With 0, "All" falls back to the last bank
    // date, and to today if that is empty. With a year, "All" moves today into that year, and
    // 2/29/24 becomes 2/28/23 because 2023 has no such day.
    const QDate march14(2024, 3, 14);
    const Case cases[] = {
        {"Mar", 2024, "", march14, "Month:  March 2024", QDate(2024, 3, 31)},
        {"feb", 2024, "", march14, "Month:  February 2024", QDate(2024, 2, 29)},
        {"Feb", 2023, "", march14, "Month:  February 2023", QDate(2023, 2, 28)},
        {"DEC", 2023, "", march14, "Month:  December 2023", QDate(2023, 12, 31)},
        // With no rows "All" names no dates; its cash rows keep the day.
        {"All", 2022, "", march14, "All Dates", QDate(2022, 3, 14)},
        {"All", 0, "6/30/23", march14, "All Dates", QDate(2023, 6, 30)},
        {"All", 0, "", march14, "All Dates", march14},
        {"All", 2023, "", QDate(2024, 2, 29), "All Dates", QDate(2023, 2, 28)},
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

    // An active range takes precedence over the month: the text says "Mar", yet the caption and
    // the end of the period are January's.
    DetailInputs ranged;
    ranged.text = "Mar";
    ranged.range = queryRange(true, "1/1/24", "1/31/24");
    const AccountDetail report = detail(ranged);
    EXPECT_EQ(report.caption,
              "From " + shortDate(QDate(2024, 1, 1)) + " to " + shortDate(QDate(2024, 1, 31)));
    EXPECT_EQ(report.periodEnd, QDate(2024, 1, 31));

    // A negative year gives a report that is not listed, even for "All".
    DetailInputs noYear;
    noYear.text = "All";
    noYear.selectedYear = -3;
    EXPECT_FALSE(detail(noYear).listed);
}

TEST_F(QueryReportTest, AccountDetailSelectsTheMonthOfTheYear)
{
    // The rows surround March 2024: the days just before and after it, its first and last day, the
    // same month a year earlier, and a date that cannot be read.
    for (const char* date : {"2/29/24", "3/1/24", "3/31/24", "4/1/24", "3/15/23", "soon"})
        post(K::General, {date, date, "G", "601", "1.00", "", "General", "Rent"});
    DetailInputs in;
    in.text = "Mar";
    in.selectedYear = 2024;
    QStringList dates;
    // The report mixes headings and totals with the entries. The reference "G" picks out the
    // posted rows, as the sums are marked "SUM" or have no reference.
    for (const QStringList& row : detail(in).rows)
        if (row.value(2) == "G")
            dates << row.value(0);
    EXPECT_EQ(dates, QStringList({"3/1/24", "3/31/24"}));

    // Mended fault: "All" listed only the report year's rows, so on a ledger
    // of several years every total left the other years out.  It lists
    // every row, one whose date does not read too (as the trial balance
    // counts it), and its caption names the dates it spans.
    post(K::Cash, {"12/30/22", "Old check", "900", "601", "8.00", "", "Bank", "Rent"});
    // The selected year is still 2024, so the rows of 2022 and 2023 show that "All" does not
    // narrow by it.
    in.text = "All";
    const AccountDetail all = detail(in);
    dates.clear();
    for (const QStringList& row : all.rows)
        if (row.value(2) == "G" || row.value(2) == "900")
            dates << row.value(0);
    // The check of 12/30/22 was posted last but is listed by its date. The row without a readable
    // date comes before the dated ones.
    EXPECT_EQ(dates, QStringList({"soon", "12/30/22", "3/15/23", "2/29/24", "3/1/24", "3/31/24",
                                  "4/1/24"}));
    EXPECT_EQ(all.caption, "All Dates:  " + shortDate(QDate(2022, 12, 30)) + " to " +
                               shortDate(QDate(2024, 4, 1)));
    // With dated rows present the period ends on the latest of them, not on the fixed day of
    // 3/14/24.
    EXPECT_EQ(all.periodEnd, QDate(2024, 4, 1));
    EXPECT_EQ(all.rows[3].value(5), "$ 8.00"); // Total Checks of every year
    // Six general rows of 1.00 and the check of 8.00. The credit of 8.00 is the cash section's
    // other side of that check; the general rows were posted with one side each, so the two totals
    // differ here.
    EXPECT_DOUBLE_EQ(all.debitTotal, 6.0 + 8.0);
    EXPECT_DOUBLE_EQ(all.creditTotal, 8.0);
}

// The general entry for 1010 is posted before the one for 101, and account 301 before 105, so the
// section order cannot come from the order of posting.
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
    // Accounts are sorted as text, which puts 1010 between 101 and 105. Deposits are 1000 + 7 +
    // 250 = 1,257.00 and checks 400 + 50 = 450.00, leaving 807.00. The general entry on account
    // 101 keeps a section of its own below the cash section. Account 601 takes its title from its
    // first row, so "rent exp" does not change it. Entries show amounts as posted ("1000"), while
    // totals are formatted.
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
    // 1,257 + 20 + 450 in debits against 450 + 20 + 250 + 1,000 + 7 in credits. The cash section
    // supplies the missing side of the cash journal's rows, which is what makes the two equal.
    EXPECT_DOUBLE_EQ(report.debitTotal, 1727.0);
    EXPECT_DOUBLE_EQ(report.creditTotal, 1727.0);
}

// Each account's debits and credits as the account detail's totals rows
// show them ("Totals for Cash Account" as account 101), in text order.
QStringList detailTotals(const ReportRows& rows)
{
    // The prefix "Totals for " leaves out the last row of the report, whose text begins "Total
    // Debits". Amounts stay as formatted text, so both reports must use the same currency text to
    // compare equal.
    QStringList totals;
    for (const QStringList& row : rows)
        if (row.value(1).startsWith(u"Totals for "))
            totals << row.value(0) + " " + row.value(4) + " " + row.value(5);
    totals.sort();
    return totals;
}

// The same of the trial balance's account lines.
QStringList trialTotals(const ReportRows& rows)
{
    QStringList totals;
    // Rows with an empty first cell are passed over. The amounts are in cells 2 and 3 here,
    // against 4 and 5 in the account detail.
    for (const QStringList& row : rows)
        if (!row.value(0).isEmpty())
            totals << row.value(0) + " " + row.value(2) + " " + row.value(3);
    totals.sort();
    return totals;
}

TEST_F(QueryReportTest, AccountDetailAgreesWithTheTrialBalanceWhateverTheFolios)
{
    // Mended fault: a folio item not yet invoiced left its charge to
    // receivables in the account detail without the sale on the other side,
    // so the report did not balance and receivables stood 390.00 above the
    // trial balance.  A folio counts in neither, done items and all.
    test::addStatementFixture(ledger);
    ledger.InvoiceAccts = QStringLiteral("105\t120\t430\t440\t450\t230");
    // The folio balances by itself: 390.00 + 60.00 + 4.50 = 454.50. Dropping just some of its
    // rows, say the done one or those on the listed accounts, would put the report out of balance
    // or away from the trial balance.
    post(K::Folios, {"1/6/25", "Dinner-1-390.00", "F2", "401", "", "390.00", "Folios", "Sales"});
    post(K::Folios,
         {"1/6/25", "Wine-1-60.00", "F2", "401", "", "60.00", "Folios", "Sales", "", "", true});
    post(K::Folios, {"1/6/25", "Sales Tax-1", "F2", "230", "", "4.50", "Folios", "Tax"});
    post(K::Folios, {"1/6/25", "Room 12", "F2", "120", "454.50", "", "Folios", "Receivable"});

    for (const char* month : {"Jan", "Feb", "All"}) {
        SCOPED_TRACE(month);
        DetailInputs in;
        in.text = month;
        in.selectedYear = 2025;
        const AccountDetail report = detail(in);
        // The trial balance is built from the same ledger, month and year. Its currency text must
        // equal the one detail() sets, because the amounts are compared as text.
        const TrialBalanceReport trial =
            trialBalanceReport(collectStatementRows(ledger),
                               *statementPeriod(StatementKind::TrialBalance, QString(month), 2025),
                               false, QStringLiteral("$ "));
        EXPECT_EQ(detailTotals(report.rows), trialTotals(trial.rows));
        EXPECT_EQ(report.rows.last().value(4), trial.rows.last().value(2));
        EXPECT_EQ(report.rows.last().value(5), trial.rows.last().value(3));
        // The sums are doubles and may differ in their last bits after adding in a different
        // order, so they are compared in whole cents.
        EXPECT_EQ(roundCents(report.debitTotal), roundCents(report.creditTotal));
    }
}

TEST_F(QueryReportTest, OnlyTheBankJournalMakesTheCashSection)
{
    // Mended fault: the cash section took every row whose journal word was
    // "Bank" (or "Cash" with the description "Deposit"), so a general entry
    // whose word the user typed as "Bank" was counted as cash a second time
    // and a check with a deposit amount left the grand totals out of balance.
    post(K::Cash, {"3/5/24", "Rent", "1001", "601", "400.00", "", "Bank", "Rent"});
    // One row with both amounts: its 50.00 belongs to the checks and its 7.00 to the deposits.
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
    // The 7.00 of check 1002 alone. The general entries worded "Bank" would raise this to 37.00
    // and the checks to 480.00; the February check would add 99.00 if the month were ignored.
    EXPECT_EQ(report.rows[2].value(4), "$ 7.00");   // Total Deposits
    EXPECT_EQ(report.rows[3].value(5), "$ 450.00"); // Total Checks
    EXPECT_EQ(report.rows.last().value(7), "$ 0.00");
    // Both sides come to 492.00: 7 + 480 + 5 in debits and 450 + 7 + 30 + 5 in credits.
    EXPECT_DOUBLE_EQ(report.debitTotal, report.creditTotal);
}

TEST_F(QueryReportTest, AccountDetailWithNothingSelectedStillShowsCashAndGrandTotals)
{
    post(K::General, {"5/3/24", "Adjust", "G1", "601", "20.00", "", "General", "Rent"});
    DetailInputs in;
    in.text = "Mar";
    in.selectedYear = 2024;
    const AccountDetail report = detail(in);
    // Stops the test if the count is wrong, since the indexes below would then run past the end of
    // the list.
    ASSERT_EQ(report.rows.size(), 8);
    // No account section was opened, but the closing totals row is written all the same, with an
    // empty account and title. It follows the cash totals directly, without a blank row between
    // them.
    EXPECT_EQ(report.rows[5],
              QStringList({"", "Totals for ", "", "", "$ 0.00", "$ 0.00", "", "$ 0.00", "", ""}));
    EXPECT_EQ(report.rows[6], QStringList(10));
    EXPECT_EQ(report.rows[7].value(1), "Total Debits & Credits:");
    EXPECT_EQ(report.rows[7].value(7), "$ 0.00");
}

TEST_F(QueryReportTest, AccountDetailRowsWithoutAccountJoinTheFirstSection)
{
    // An empty account sorts before "601", so this row is met before a section has been opened.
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
    // 5.00 + 20.00 + 1.00: the row without an account gets no totals row of its own, and its
    // amount is carried into the first section's totals.
    EXPECT_EQ(rows[10].value(4), "$ 26.00");
}

} // namespace
} // namespace vostan
