// The cash sheet's record logic: its figures, the cash on hand before a
// date, the rows a posted sheet becomes, finding, removing and reading back
// a posted sheet, and its printed report.
#include "entry/ReceiptsPosting.h"
#include "core/Numbers.h"
#include "ledger/Balances.h"
#include "support/BooksDoor.h"
#include "support/StoredAmountCases.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace vostan;

namespace {

// Tab-separated settings, read by position. The tests below show the first field used as cash on
// hand (101), the fourth as short and over (609) and the sixth as the sales tax account (220), so
// moving a field changes which account a posted row lands on.
const QString kAccounts = "101\t110\t410\t609\t411\t220\t6.5\tVAToff\tnoFolioDates";

// The worked example: receipts 100.00 (taxable) and 250.50, paid-outs 20.00
// and 5.25, previous cash 150.00, deposit 400.00.
CashSheetFigures workedExample()
{
    // With no count set, the expected ending cash is 150.00 + 350.50 - 25.25 - 400.00 = 75.25, the
    // figure several tests below start from. Changing an amount here means reworking their
    // expected values too.
    CashSheetFigures figures;
    figures.receipts = {{"Widget-2-50.00", "401", "100.00", "Sales", true},
                        {"Smith", "110", "250.50", "Receivables", false}};
    figures.paidOuts = {{"Post Office", "620", "20.00"}, {"Cleaner", "640", "5.25"}};
    figures.previousCash = 150;
    figures.deposit = "400.00";
    return figures;
}

// Stands in for the chart of accounts when rows are built. Receipt lines bring their own title, so
// this is needed only for paid-outs and for the total, short and deposit rows. An account not
// listed, such as 640, gives an empty title.
QString title(const QString& account)
{
    if (account == "101")
        return "Cash on Hand";
    if (account == "609")
        return "Short and Over";
    if (account == "620")
        return "Postage";
    return {};
}

// Builds a journal row from just the columns these tests care about and leaves the rest empty. The
// journal word and the kind are separate arguments: the word is the text in the row, while the
// kind only sets how many cells the row has.
JournalRow row(const QString& date, const QString& description, const QString& ref,
               const QString& account, const QString& debit, const QString& credit,
               const QString& word = "Cash", JournalKind kind = JournalKind::Retail)
{
    QStringList cells(listColumnCount(kind));
    cells[Col::Date] = date;
    cells[Col::Description] = description;
    cells[Col::Ref] = ref;
    cells[Col::Acct] = account;
    cells[Col::Debit] = debit;
    cells[Col::Credit] = credit;
    cells[Col::Jnl] = word;
    return JournalRow(cells);
}

// Picks cells in the order the columns are given, so one comparison can check several columns and
// a failure prints them together.
QStringList cellsOf(const JournalRow& r, std::initializer_list<int> columns)
{
    QStringList out;
    for (int c : columns)
        out << r.cell(c);
    return out;
}

// Debits less credits of the rows, a bracketed amount negative.
double imbalance(const std::vector<JournalRow>& rows)
{
    double sum = 0;
    for (const JournalRow& r : rows)
        sum += sheetAmount(r.cell(Col::Debit)) - sheetAmount(r.cell(Col::Credit));
    // Rounding to cents removes the residue of adding binary fractions, which lets callers compare
    // the result with exactly 0.
    return roundCents(sum);
}

} // namespace

// ---------------------------------------------------------------------------
// Figures

TEST(CashSheetTotals, WorkedExampleGivesEveryFigure)
{
    // An absent endCash means the sheet leaves the ending cash field alone because the user typed
    // a count there. A present value is text to show in that field.
    struct Case {
        const char* what;
        std::optional<double> counted;
        std::optional<QString> endCash;
        QString shortOver;
    };
    // The expected cash is 75.25 in each case and shortOver is that less the count: 75.25 - 70 =
    // 5.25 short, and 75.25 - 80 = -4.75, shown in brackets as over. Without a count the expected
    // cash becomes the ending cash, so nothing is short.
    const Case cases[] = {
        {"not counted: the ending cash is worked out", std::nullopt, QString("75.25"), "0.00"},
        {"counted 70: short", 70.0, std::nullopt, "5.25"},
        {"counted 80: over", 80.0, std::nullopt, "(4.75)"},
        {"counted exactly", 75.25, std::nullopt, "0.00"},
        // A count of 0.00 is a count: the whole expected cash is short.
        {"counted 0.00", 0.0, std::nullopt, "75.25"},
    };
    for (const Case& c : cases) {
        CashSheetFigures figures = workedExample();
        figures.counted = c.counted;
        const CashSheetTotals totals = cashSheetTotals(figures);
        EXPECT_EQ(totals.totalReceipts, "350.50") << c.what;
        EXPECT_EQ(totals.taxableSales, "100.00") << c.what;
        EXPECT_EQ(totals.purchases, "25.25") << c.what;
        EXPECT_EQ(totals.available, "500.50") << c.what;
        EXPECT_EQ(totals.endCash, c.endCash) << c.what;
        EXPECT_EQ(totals.shortOver, c.shortOver) << c.what;
    }
}

TEST(CashSheetTotals, EmptySheetShowsZerosAndThePreviousCash)
{
    CashSheetFigures figures;
    // A negative opening balance shows that the available cash can go below zero and is then
    // written in brackets, not with a minus sign.
    figures.previousCash = -12;
    const CashSheetTotals totals = cashSheetTotals(figures);
    EXPECT_EQ(totals.totalReceipts, "0.00");
    EXPECT_EQ(totals.taxableSales, "0.00");
    EXPECT_EQ(totals.purchases, "0.00");
    EXPECT_EQ(totals.available, "(12.00)");
    // The optional holds an empty string here, which differs from holding nothing: with no deposit
    // and no count, the ending cash field is to be blanked.
    EXPECT_EQ(totals.endCash, QString());
    EXPECT_EQ(totals.shortOver, "");
}

// The ending figures depend on the deposit, so until one is entered they can't be worked out.
// Blank deposit text therefore has to be told apart from a typed zero.
TEST(CashSheetTotals, WithoutADepositTheEndingFiguresWaitButATypedCountStays)
{
    CashSheetFigures figures = workedExample();
    figures.deposit.clear();
    EXPECT_EQ(cashSheetTotals(figures).endCash, QString());
    figures.counted = 70.0;
    const CashSheetTotals counted = cashSheetTotals(figures);
    // Holding no value is what keeps the typed 70 in place. An empty string here would wipe the
    // user's count.
    EXPECT_FALSE(counted.endCash.has_value());
    EXPECT_EQ(counted.shortOver, "");
    // A deposit of 0 is a deposit.
    figures.deposit = "0";
    // The count has to go first, because a counted sheet gives no ending cash at all. Then 500.50
    // - 25.25 - 0 = 475.25.
    figures.counted.reset();
    EXPECT_EQ(cashSheetTotals(figures).endCash, QString("475.25"));
}

// When a posted sheet is opened again there is no count to compare with, so the short already
// posted is taken off the expected cash: 75.25 - 5.25 = 70.00. The same 5.25 is shown again as the
// short, so the difference isn't lost.
TEST(CashSheetTotals, ReopenedSheetKeepsItsPostedShort)
{
    CashSheetFigures figures = workedExample();
    figures.previousShort = 5.25;
    const CashSheetTotals totals = cashSheetTotals(figures);
    EXPECT_EQ(totals.endCash, QString("70.00"));
    EXPECT_EQ(totals.shortOver, "5.25");
}

TEST(CashSheetTotals, BracketedAndGroupedAmountsKeepTheirValue)
{
    // A refund line shown in brackets is a negative amount, not 0.
    CashSheetFigures figures;
    // Only the refund is flagged taxable, so the taxable figure is -5.00 alone while the total is
    // -5.00 + 1234.50. The grouped input also shows that commas are read but not written back into
    // totals.
    figures.receipts = {{"Refund", "411", "(5.00)", "Refunds", true},
                        {"Sale", "401", "1,234.50", "Sales", false}};
    const CashSheetTotals totals = cashSheetTotals(figures);
    EXPECT_EQ(totals.totalReceipts, "1229.50");
    EXPECT_EQ(totals.taxableSales, "(5.00)");
    // Text that isn't a number, and an empty cell, count as zero instead of stopping the sum.
    EXPECT_EQ(sheetAmount("abc"), 0.0);
    EXPECT_EQ(sheetAmount(""), 0.0);
}

// The result is previous cash plus receipts less the amount in the last argument: 100 + 350 - 20 =
// 430, and -50 + 0 - 20 = -70, again bracketed when negative.
TEST(CashSheetTotals, EqualsSignGivesTheCashBeforeTheDeposit)
{
    EXPECT_EQ(expectedEndingCash("350.00", 100, "20.00"), "430.00");
    EXPECT_EQ(expectedEndingCash("0.00", -50, "20.00"), "(70.00)");
}

// ---------------------------------------------------------------------------
// Cash on hand before a date

TEST(CashOnHand, CountsTheCashAccountOfEarlierDatesOnly)
{
    JournalModel bank(JournalKind::Cash);
    JournalModel retail(JournalKind::Retail);
    JournalModel general(JournalKind::General);
    // The rows on cash dated before 3/5 add up across the three journals: 200.00 - 12.50 - 150.00
    // + (10.00 - 4.00) = 43.50. The both-sided row is there so that a reader taking just one side
    // of a row would get a different sum.
    retail.appendRow(test::booksKey(),
                     row("3/1/25", "Total Cash Collections", "1", "101", "200.00", ""));
    retail.appendRow(test::booksKey(),
                     row("3/1/25", "Petty Cash Disbursements", "1", "101", "", "12.50"));
    bank.appendRow(test::booksKey(),
                   row("3/1/25", "Deposit", "1", "101", "", "150.00", "Cash", JournalKind::Cash));
    general.appendRow(test::booksKey(),
                      row("3/4/25", "Both sides", "G1", "101", "10.00", "4.00", "General"));
    general.appendRow(test::booksKey(),
                      row("3/9/25", "On the day", "G2", "101", "99.00", "", "General"));
    general.appendRow(test::booksKey(),
                      row("3/10/25", "Later", "G3", "101", "1000.00", "", "General"));
    // This row and the next are dated before every cutoff used below. If 101-1 were matched by
    // prefix, or the account ignored, even the "before everything" case would stop being 0.
    general.appendRow(test::booksKey(),
                      row("2/1/25", "Sub-account", "G4", "101-1", "7.00", "", "General"));
    general.appendRow(test::booksKey(),
                      row("2/1/25", "Other account", "G5", "620", "7.00", "", "General"));
    // A date that can't be read can't be placed before a cutoff, so this 3.00 is left out of the
    // dated cases and counted only when no date is given.
    general.appendRow(test::booksKey(), row("soon", "No date", "G6", "101", "3.00", "", "General"));
    const QList<const JournalModel*> journals{&bank, &retail, &general};

    // An absent date asks for the whole balance. A given date is an exclusive limit, so a sheet
    // doesn't count its own day's rows in its opening cash.
    struct Case {
        const char* what;
        std::optional<QDate> before;
        double balance;
    };
    // Moving the limit from 3/9 to 3/10 brings in the 99.00 row: 43.50 + 99.00 = 142.50. With no
    // limit the 1000.00 and 3.00 rows join as well, giving 1145.50.
    const Case cases[] = {
        {"day after the sheet and the both-sided row", QDate(2025, 3, 5), 43.5},
        {"a row on the sheet's own date does not count", QDate(2025, 3, 9), 43.5},
        {"the day before counts", QDate(2025, 3, 10), 142.5},
        // Dates compare as dates: 3/10 is after 3/9 although "3/10" < "3/9".
        {"before everything", QDate(2025, 3, 1), 0},
        {"no date: every row, the undated one too", std::nullopt, 1145.5},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(cashOnHandBefore(journals, "101", c.before), c.balance) << c.what;
    EXPECT_DOUBLE_EQ(cashOnHandBefore(journals, "999", std::nullopt), 0);
}

// A credit on the cash account lowers the cash on hand, and the balance isn't held at zero when
// credits exceed debits. The mask then shows such a balance in brackets.
TEST(CashOnHand, MoreCreditsThanDebitsGiveANegativeBalance)
{
    JournalModel bank(JournalKind::Cash);
    bank.appendRow(test::booksKey(),
                   row("1/2/25", "Deposit", "4", "101", "", "80.00", "Cash", JournalKind::Cash));
    EXPECT_DOUBLE_EQ(cashOnHandBefore({&bank}, "101", QDate(2025, 2, 1)), -80);
    EXPECT_EQ(formatMask(-12.5, kPreviousCashMask), "(12.50)");
}

TEST(CashOnHand, ReadsEveryStoredCellAsTheMainWindowsBalanceDoes)
{
    // Mended fault: the cash sheet read journal cells with the plain
    // reader, so a stored "1,234.50" counted as 1 while the main window's
    // balance counted 1,234.50.
    for (const test::StoredAmount& c : test::storedAmounts()) {
        // Names the stored text in any failure inside the loop, since the expectations alone show
        // only numbers.
        SCOPED_TRACE(c.cell.toStdString());
        JournalModel bank(JournalKind::Cash);
        bank.appendRow(test::booksKey(),
                       row("1/2/25", "Deposit", "4", "101", "", c.cell, "Cash", JournalKind::Cash));
        // The same credit has opposite signs in the two figures: a deposit takes cash out of the
        // drawer but adds to the main window's balance. Their sizes must agree for each stored
        // spelling.
        EXPECT_DOUBLE_EQ(cashOnHandBefore({&bank}, "101", std::nullopt), -c.value);
        EXPECT_DOUBLE_EQ(cashBalance(bank), c.value);
        JournalModel retail(JournalKind::Retail);
        retail.appendRow(test::booksKey(), row("1/2/25", "Collections", "1", "101", c.cell, ""));
        // The retail row holds the amount on the debit side, so both columns are checked to use
        // the same reading of stored text.
        EXPECT_DOUBLE_EQ(cashOnHandBefore({&retail}, "101", std::nullopt), c.value);
    }
}

// ---------------------------------------------------------------------------
// Posting

TEST(CashSheetRows, SevenRowsInTheirOrderThenDepositAndShortPair)
{
    CashSheet sheet;
    sheet.date = "3/9/25";
    sheet.reference = "12";
    sheet.receipts = {{"Widget-2-50.00", "401", "100.00", "Sales", true},
                      {"Gum", "402", "3.75", "Candy", false},
                      {"Smith", "110", "250.50", "Receivables", false}};
    sheet.paidOuts = {{"Post Office", "620", "20.00"}, {"Cleaner", "640", "5.25"}};
    sheet.deposit = "250.00";
    sheet.shortOver = "12.50";
    // Each group of lines is followed by its own total on cash on hand. The receipts come to
    // 100.00 + 3.75 + 250.50 = 354.25, debited to 101, and the paid-outs to 25.25, credited to it.
    const CashSheetRows rows = cashSheetRows(sheet, kAccounts, title);

    const int columns[] = {Col::Description, Col::Acct,  Col::Debit,
                           Col::Credit,      Col::Title, Col::TaxableSales};
    // The taxable column stays empty throughout, although one sale is taxable, because no line
    // here is on account 220 to carry the figure.
    const QList<QStringList> expected{
        {"Widget-2-50.00", "401", "", "100.00", "Sales", ""},
        {"Gum", "402", "", "3.75", "Candy", ""},
        {"Smith", "110", "", "250.50", "Receivables", ""},
        {"Total Cash Collections", "101", "354.25", "", "Cash on Hand", ""},
        {"Post Office", "620", "20.00", "", "Postage", ""},
        {"Cleaner", "640", "5.25", "", "", ""},
        {"Petty Cash Disbursements", "101", "", "25.25", "Cash on Hand", ""},
        {"Short (Over)", "609", "12.50", "", "Short and Over", ""},
        {"Short (Over)", "101", "", "12.50", "Cash on Hand", ""},
    };
    // A wrong count ends the test here, before the loop could index past the end of the rows.
    ASSERT_EQ(rows.retail.size(), static_cast<size_t>(expected.size()));
    for (int i = 0; i < expected.size(); ++i) {
        const JournalRow& r = rows.retail[static_cast<size_t>(i)];
        QStringList cells;
        for (int c : columns)
            cells << r.cell(c);
        EXPECT_EQ(cells, expected[i]) << "row " << i;
        EXPECT_EQ(cellsOf(r, {Col::Date, Col::Ref, Col::Jnl}),
                  QStringList({"3/9/25", "12", "Cash"}));
        // Only presence is checked, so the test doesn't depend on what is stored there.
        EXPECT_FALSE(r.cell(Col::Seconds).isEmpty());
        EXPECT_FALSE(r.mark());
    }
    // Both sides come to 392.00: debits 354.25 + 25.25 + 12.50 and credits 354.25 + 25.25 + 12.50.
    // The deposit is outside this sum because it is returned separately for the cash journal.
    EXPECT_EQ(imbalance(rows.retail), 0);

    // The value has to be confirmed before it is dereferenced below.
    ASSERT_TRUE(rows.deposit.has_value());
    EXPECT_EQ(
        cellsOf(*rows.deposit, {Col::Date, Col::Description, Col::Ref, Col::Acct, Col::Debit,
                                Col::Credit, Col::Jnl, Col::Title}),
        QStringList({"3/9/25", "Deposit", "12", "101", "", "250.00", "Cash", "Cash on Hand"}));
}

TEST(CashSheetRows, ShortOrOverTakesItsSideFromTheLabel)
{
    // Each expected pair is debit then credit. An empty list stands for a label that posts no
    // rows, which is why the loop tests it before comparing cells.
    struct Case {
        QString label;
        QStringList shortRow;
        QStringList cashRow;
    };
    // A short debits 609 and credits cash, and an over swaps the sides with the brackets dropped.
    // A zero in either spelling, or a blank label, moves no money and writes nothing.
    const Case cases[] = {
        {"12.50", {"12.50", ""}, {"", "12.50"}},
        {"(12.50)", {"", "12.50"}, {"12.50", ""}},
        {"0.00", {}, {}},
        {"(0.00)", {}, {}},
        {"", {}, {}},
    };
    for (const Case& c : cases) {
        CashSheet sheet;
        sheet.date = "3/9/25";
        sheet.reference = "1";
        sheet.shortOver = c.label;
        const CashSheetRows rows = cashSheetRows(sheet, kAccounts, title);
        if (c.shortRow.isEmpty()) {
            EXPECT_TRUE(rows.retail.empty()) << c.label.toStdString();
            continue;
        }
        // Without receipts or paid-outs there are no total rows either, so the short pair is all
        // that is left and its rows sit at 0 and 1.
        ASSERT_EQ(rows.retail.size(), 2u) << c.label.toStdString();
        EXPECT_EQ(cellsOf(rows.retail[0], {Col::Debit, Col::Credit}), c.shortRow);
        EXPECT_EQ(cellsOf(rows.retail[1], {Col::Debit, Col::Credit}), c.cashRow);
        EXPECT_FALSE(rows.deposit.has_value());
    }
}

TEST(CashSheetRows, ZeroOrNegativeDepositWritesNoDepositRow)
{
    // A deposit row needs an amount above zero. Text such as "abc" reads as 0 and so falls under
    // the same rule as a blank.
    for (const QString deposit : {"", "0", "0.00", "-5.00", "abc"}) {
        CashSheet sheet;
        sheet.deposit = deposit;
        EXPECT_FALSE(cashSheetRows(sheet, kAccounts, title).deposit.has_value())
            << deposit.toStdString();
    }
}

TEST(CashSheetRows, TaxableSalesAreWrittenOnceOnTheTaxAccount)
{
    // Two lines on the sales-tax-payable account used to carry the whole
    // taxable total each, counting it twice.
    CashSheet sheet;
    sheet.receipts = {{"Sale", "401", "100.00", "Sales", true},
                      {"Tax", "220", "6.50", "Tax Payable", false},
                      {"Tax again", "220", "1.00", "Tax Payable", false}};
    // The taxable total of 100.00 goes on the first receipt line whose account is 220, not on the
    // sale that produced it. Later lines on that account stay blank, so adding up the column gives
    // the true figure.
    const CashSheetRows rows = cashSheetRows(sheet, kAccounts, title);
    EXPECT_EQ(rows.retail[0].cell(Col::TaxableSales), "");
    EXPECT_EQ(rows.retail[1].cell(Col::TaxableSales), "100.00");
    EXPECT_EQ(rows.retail[2].cell(Col::TaxableSales), "");
}

TEST(CashSheetRows, NegativeOrZeroTotalsStillBalance)
{
    // Refunds above the day's sales: the total goes to the other side of
    // cash on hand, so debits and credits stay equal.
    CashSheet sheet;
    sheet.receipts = {{"Refund", "411", "(30.00)", "Refunds", false},
                      {"Sale", "401", "10.00", "Sales", false},
                      {"Nothing", "401", "", "Sales", false}};
    sheet.paidOuts = {{"Correction", "620", "-3.00"}};
    const CashSheetRows rows = cashSheetRows(sheet, kAccounts, title);
    // Three receipts and their total, then one paid-out and its total, make six rows.
    ASSERT_EQ(rows.retail.size(), 6u);
    // A receipt line keeps its credit column and its bracketed text; only the total changes sides.
    // The receipts sum to -30.00 + 10.00 = -20.00, so cash is credited 20.00 instead of debited.
    EXPECT_EQ(rows.retail[0].cell(Col::Credit), "(30.00)");
    // A line with no amount still gets a row, and its cell stays blank instead of turning into
    // 0.00.
    EXPECT_EQ(rows.retail[2].cell(Col::Credit), "");
    EXPECT_EQ(cellsOf(rows.retail[3], {Col::Description, Col::Debit, Col::Credit}),
              QStringList({"Total Cash Collections", "", "20.00"}));
    // The paid-out keeps -3.00 as its debit, so the total becomes a 3.00 debit to cash and the two
    // cancel.
    EXPECT_EQ(cellsOf(rows.retail[5], {Col::Description, Col::Debit, Col::Credit}),
              QStringList({"Petty Cash Disbursements", "3.00", ""}));
    EXPECT_EQ(imbalance(rows.retail), 0);

    CashSheet empty;
    empty.receipts = {{"Nothing", "401", "0.00", "Sales", false}};
    const CashSheetRows zero = cashSheetRows(empty, kAccounts, title);
    // A receipts total of zero writes no cash row, while the line itself is kept, with its 0.00 as
    // typed.
    ASSERT_EQ(zero.retail.size(), 1u);
    EXPECT_EQ(zero.retail[0].cell(Col::Credit), "0.00");
}

// ---------------------------------------------------------------------------
// Finding and removing

TEST(PostedCashSheets, OnlyRowsOfTheCashWordWithThatDateTextAndNumberMatch)
{
    // "a", "e" and "f" belong to the sheet. The others each differ in one way: "b" in the journal
    // word, "c" in the number, "d" in how the date is written. "e" shows that the word matches
    // whatever its case.
    JournalModel retail(JournalKind::Retail);
    retail.appendRow(test::booksKey(), row("3/9/25", "a", "12", "401", "", "1.00"));
    retail.appendRow(test::booksKey(), row("3/9/25", "b", "12", "401", "", "1.00", "Sales"));
    retail.appendRow(test::booksKey(), row("3/9/25", "c", "13", "401", "", "1.00"));
    retail.appendRow(test::booksKey(), row("03/09/25", "d", "12", "401", "", "1.00"));
    retail.appendRow(test::booksKey(), row("3/9/25", "e", "12", "101", "2.00", "", "CASH"));
    retail.appendRow(test::booksKey(), row("3/9/25", "f", "12", "101", "2.00", ""));
    EXPECT_TRUE(hasPostedCashSheet(retail, "3/9/25", "12"));
    // Dates are compared as text here, unlike in the cash balance, so the same day written with a
    // four-digit year isn't found.
    EXPECT_FALSE(hasPostedCashSheet(retail, "3/9/2025", "12"));

    QStringList removed;
    // The result is the place where the last removed row stood at that moment, so earlier removals
    // have already shifted it. The callback is handed the removed rows in journal order.
    const int where = removeCashSheetRows(test::booksKey(), retail, "3/9/25", "12",
                                          [&](const JournalRow& r) { removed << r.cell(1); });
    EXPECT_EQ(removed, QStringList({"a", "e", "f"}));
    EXPECT_EQ(where, 3); // "f" stood at index 3 once "a" and "e" had gone
    QStringList left;
    for (const JournalRow& r : retail.rows())
        left << r.cell(1);
    EXPECT_EQ(left, QStringList({"b", "c", "d"}));
    // Nothing is left to match, so the result is -1. This call also shows that the callback may be
    // left out.
    EXPECT_EQ(removeCashSheetRows(test::booksKey(), retail, "3/9/25", "12"), -1);
}

// A round trip: rows built from a sheet go into the two journals and are read back into the
// sheet's parts. It ties the two directions together, so a change to the row layout in one must be
// matched in the other.
TEST(PostedCashSheets, ReadsBackWhatPostingWrote)
{
    CashSheet sheet;
    sheet.date = "3/9/25";
    sheet.reference = "12";
    sheet.receipts = {{"Widget-2-50.00", "401", "100.00", "Sales", true},
                      {"Refund", "411", "(5.00)", "Refunds", false}};
    sheet.paidOuts = {{"Post Office", "620", "20.00"}};
    sheet.deposit = "60.00";
    sheet.shortOver = "(4.75)";
    CashSheetRows rows = cashSheetRows(sheet, kAccounts, title);
    JournalModel retail(JournalKind::Retail);
    JournalModel bank(JournalKind::Cash);
    // Only the retail vector is moved from; the deposit in the same struct stays usable for the
    // next lines.
    retail.appendRows(test::booksKey(), std::move(rows.retail));
    // The mark on the journal row is what is read back as depositCleared. It has to be set before
    // the row is added to the bank journal.
    rows.deposit->setMark(true);
    bank.appendRow(test::booksKey(), *rows.deposit);

    const PostedCashSheet posted = postedCashSheet(retail, bank, "3/9/25", "12", kAccounts);
    EXPECT_TRUE(posted.found);
    // Just the two typed lines come back. The cash total and the short pair sit in the same
    // journal under the same date and number, and must not be taken for receipts.
    ASSERT_EQ(posted.receipts.size(), 2);
    EXPECT_EQ(posted.receipts[0].description, "Widget-2-50.00");
    EXPECT_EQ(posted.receipts[0].amount, "100.00");
    EXPECT_EQ(posted.receipts[0].title, "Sales");
    EXPECT_EQ(posted.receipts[1].amount, "(5.00)");
    ASSERT_EQ(posted.paidOuts.size(), 1);
    EXPECT_EQ(posted.paidOuts[0].account, "620");
    EXPECT_EQ(posted.paidOuts[0].amount, "20.00");
    EXPECT_EQ(posted.purchases, "20.00");
    // An over posts 4.75 as a credit on 609 and comes back as a negative shortage, matching the
    // brackets on the sheet's label.
    EXPECT_DOUBLE_EQ(posted.shortage, -4.75);
    EXPECT_EQ(posted.deposit, "60.00");
    EXPECT_TRUE(posted.depositCleared);

    // A number that was never posted gives found as false, even though the date has a sheet.
    EXPECT_FALSE(postedCashSheet(retail, bank, "3/9/25", "13", kAccounts).found);
}
