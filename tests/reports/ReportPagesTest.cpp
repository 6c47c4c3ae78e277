/*
 * Checks the printed layout of five kinds of report without a printer or a real font. Each test
 * passes hand-made rows and fixed page measurements to a layout function, then reads the returned
 * document, whose pages hold text, rule and band items with their positions. Small helpers pick
 * items out by text or kind, so expectations are plain coordinates, with y growing down the page.
 * The default page is tall enough for one-page layouts, and heights near 200 force a page break.
 */
#include "reports/ReportPages.h"
#include "books/JournalModel.h"
#include "support/BooksDoor.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>
#include <optional>

namespace vostan {
namespace {

// A page whose paper corner lies 18 points up and left of the printable
// area, a line height with a fraction (so that every move drops it), and
// texts 5 points a character wide.
PageMetrics metrics(int printableHeight = 1000)
{
    PageMetrics m;
    m.pageLeft = -18;
    m.pageTop = -18;
    m.printableHeight = printableHeight;
    // Baselines advance by 12, not 12.5, as in 30, 42, 54; where a layout moves two line heights
    // at once, the step is the full 25.
    m.lineHeight = 12.5;
    // A fixed width per character makes right-aligned positions easy to work out: "(1,000.00)" has
    // 10 characters, so it is 50 wide and starts at 490 to end at 540.
    m.textWidth = [](const QString& text) { return 5.0 * text.size(); };
    return m;
}

// Returns a copy of the first item whose text matches exactly. When a figure is printed twice on a
// page, the one added first is found, so tests should look up distinct texts or count on that
// order.
std::optional<PrintItem> findText(const PrintPage& page, const QString& text)
{
    for (const PrintItem& item : page.items)
        if (item.kind == PrintItem::Kind::Text && item.text == text)
            return item;
    return std::nullopt;
}

// The position of a text, (-1, -1) when it is not on the page.
std::pair<double, double> at(const PrintPage& page, const QString& text)
{
    const std::optional<PrintItem> item = findText(page, text);
    // No expected position is negative, so a missing text shows up as an ordinary mismatch and the
    // rest of the test still runs.
    return item ? std::pair{item->x, item->y} : std::pair{-1.0, -1.0};
}

// Heights come in the order the rules were added to the page, so comparing the whole list checks
// their number and sequence as well as their positions.
std::vector<double> rules(const PrintPage& page)
{
    std::vector<double> ys;
    for (const PrintItem& item : page.items)
        if (item.kind == PrintItem::Kind::Rule)
            ys.push_back(item.y);
    return ys;
}

// Returns whole items, since the tests look at a band's colour, place and size.
std::vector<PrintItem> bands(const PrintPage& page)
{
    std::vector<PrintItem> found;
    for (const PrintItem& item : page.items)
        if (item.kind == PrintItem::Kind::Band)
            found.push_back(item);
    return found;
}

using Ys = std::vector<double>;
using Pos = std::pair<double, double>;

// ---------------------------------------------------------------------------
// Statement

TEST(ReportPagesTest, TrialBalanceHeadingsRowsAndTheRuleAboveItsTotal)
{
    // The last row has an empty first cell, which is what sets it apart as a total and earns it a
    // rule above.
    StatementPrint input{"Acme Books",
                         "Trial Balance:  March 2025",
                         "Trial Balance",
                         {{"101", "Cash Account", "1,000.00", "", "1,000.00"},
                          {"401", "Sales", "", "1,000.00", "(1,000.00)"},
                          {"", "Total Debits & Credits", "$ 1,000.00", "$ 1,000.00", "$ 0.00"}}};
    const PrintDocument doc = statementPages(input, metrics());
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_EQ(doc.fontName, "Times");
    // The page is a reference into the document, so the document has to be kept in a named
    // variable for as long as the page is read.
    const PrintPage& page = doc.pages[0];
    EXPECT_EQ(at(page, "Acme Books"), Pos(36, 30));
    EXPECT_EQ(at(page, "Trial Balance:  March 2025"), Pos(36, 42));
    EXPECT_EQ(at(page, "Account"), Pos(96, 54));
    EXPECT_EQ(at(page, "Debits"), Pos(345, 54));
    EXPECT_EQ(at(page, "Credits"), Pos(420, 54));
    EXPECT_EQ(at(page, "Balance"), Pos(500, 54));
    // The first row stands 12 under the header rule at 57, and the second follows at 81. The rule
    // above the total comes 3 below that, at 84, and the total 12 further down at 96, so a ruled
    // line stands 15 below its predecessor.
    EXPECT_EQ(at(page, "101"), Pos(36, 69));
    EXPECT_EQ(at(page, "Cash Account"), Pos(96, 69));
    EXPECT_EQ(at(page, "(1,000.00)"), Pos(490, 81));
    EXPECT_EQ(at(page, "Total Debits & Credits"), Pos(96, 96));
    // Header rule, the rule above the total, the closing double rule.
    EXPECT_EQ(rules(page), (Ys{57, 84, 99, 102}));
    // Each rule spans the full width, from the left margin at 36 to the right edge at 540 where
    // the figures end.
    for (const PrintItem& item : page.items)
        if (item.kind == PrintItem::Kind::Rule) {
            EXPECT_EQ(item.x, 36);
            EXPECT_EQ(item.x2, 540);
        }
}

TEST(ReportPagesTest, StatementHeadingLineDependsOnTheReportKind)
{
    struct Case {
        const char* kind;
        const char* first;
        const char* debit;
        double ruleY;
    };
    // A null pointer means that the heading is not checked for that kind. Receivables and payables
    // have a heading line at 54 and so a rule at 57; the other two have no line below the caption
    // at 42, which moves the rule up to 45. The lower-case "receivables" must be recognised too.
    const std::vector<Case> cases{
        {"receivables", "Customer", "Invoices", 57},
        {"Payables", "Vendor", "Purchases", 57},
        {"Income Statement", nullptr, nullptr, 45},
        {"Sales Tax Report", nullptr, "Amount", 45},
    };
    for (const Case& c : cases) {
        // No rows are passed, so what is left on the page is the header and the closing rules.
        const PrintDocument doc = statementPages({"Acme", "Caption", c.kind, {}}, metrics());
        const PrintPage& page = doc.pages[0];
        if (c.first) {
            EXPECT_EQ(at(page, c.first), Pos(96, 54)) << c.kind;
        }
        // The sales tax report is handled apart because its headings share the caption's line
        // instead of taking one of their own.
        if (c.debit && QString(c.kind) == "Sales Tax Report") {
            EXPECT_EQ(at(page, "Amount"), Pos(430, 42)) << "on the caption's baseline";
            EXPECT_EQ(at(page, "Tax"), Pos(525, 42));
        } else if (c.debit) {
            EXPECT_EQ(at(page, c.debit).second, 54) << c.kind;
        }
        // An empty statement: the header rule and the double rule 3 and 6 below.
        EXPECT_EQ(rules(page), (Ys{c.ruleY, c.ruleY + 3, c.ruleY + 6})) << c.kind;
    }
}

TEST(ReportPagesTest, StatementRulesAboveTotalLinesByKind)
{
    struct Case {
        const char* kind;
        ReportRows rows;
        Ys rules;
    };
    // Heights follow from 12 between lines and 3 from a line to the rule under it. In the balance
    // sheet, "Assets" stands at 57 and "Cash" at 69, the rule comes at 72, and the next lines
    // stand at 84, 96 and 108, with the double rule at 111 and 114.
    const std::vector<Case> cases{
        // Two blank-first-cell lines: only the first gets a rule; a first
        // line with an empty first cell gets none.
        {"Balance Sheet",
         {{"", "Assets"}, {"101", "Cash"}, {"", "Total Assets"}, {"", ""}, {"201", "Loan"}},
         {45, 72, 111, 114}},
        // Receivables: "Totals:" gets its rule even under a matching first cell.
        {"Receivables", {{"", "Acme"}, {"", "Totals:"}}, {57, 72, 87, 90}},
        // Payables: a "Totals:" line after an empty first cell gets none.
        {"Payables", {{"", "Acme"}, {"", "Totals:"}}, {57, 84, 87}},
        // Sales tax: "Total Purchases:" under "Total Sales:" gets none; the
        // line under "Summary" never gets one.
        {"Sales Tax Report",
         {{"1/5/25", "Sale"},
          {"", "Total Sales:"},
          {"", "Total Purchases:"},
          {"Summary", ""},
          {"", "Total Sales:"}},
         {45, 60, 111, 114}},
    };
    for (const Case& c : cases) {
        const PrintDocument doc = statementPages({"Acme", "Caption", c.kind, c.rows}, metrics());
        EXPECT_EQ(rules(doc.pages[0]), c.rules) << c.kind;
    }
}

TEST(ReportPagesTest, StatementContinuesOnANewPageUnderTheHeaderLines)
{
    ReportRows rows;
    // Ten accounts, 100 to 109, take the baselines 69 to 177 and fill the first page.
    for (int i = 0; i < 10; ++i)
        rows.append(QStringList{QString("10%1").arg(i), "Account"});
    rows.append(QStringList{"", "Total"}); // its rule belongs to the foot of page 1
    rows.append(QStringList{"", "After"});
    // Page bottom: 200 - 12.5 = 187.5, fraction dropped: 187.
    const PrintDocument doc =
        statementPages({"Acme", "Caption", "Trial Balance", rows}, metrics(200));
    ASSERT_EQ(doc.pages.size(), 2u);
    EXPECT_EQ(at(doc.pages[0], "109"), Pos(36, 177));
    // The rule at 180 still fits, but the total itself would stand at 192, past the bottom at 187,
    // so it moves to the next page without its rule. The closing double rule is left for the last
    // page.
    EXPECT_EQ(rules(doc.pages[0]), (Ys{57, 180}));
    const PrintPage& next = doc.pages[1];
    EXPECT_EQ(at(next, "Acme"), Pos(36, 30));
    EXPECT_EQ(at(next, "Caption"), Pos(36, 42));
    EXPECT_FALSE(findText(next, "Debits")) << "no heading line on a continuation page";
    EXPECT_EQ(at(next, "Total"), Pos(96, 70)) << "two line heights under the rule";
    EXPECT_EQ(at(next, "After"), Pos(96, 82));
    // The header rule is at 45 here because no heading line is printed, and the moved total gets
    // no second rule above it.
    EXPECT_EQ(rules(next), (Ys{45, 85, 88}));
}

// ---------------------------------------------------------------------------
// Transaction report

TEST(ReportPagesTest, TransactionReportBandsColumnsGroupRulesAndBalance)
{
    // The rows cover the cases that change the layout: an ordinary line, a totals line without a
    // journal word, a blank line, and two lines sharing a date.
    TransactionPrint input{"Acme Books",
                           "Account Detail:  601",
                           "$ 300.00",
                           {{"1/5/25", "Rent", "1001", "601", "500.00", "", "Bank", "Rent"},
                            {"", "Totals for 601", "", "", "$ 500.00", "", "", "Cash Account"},
                            {"", "", "", "", "", "", "", ""},
                            {"1/6/25", "Sale", "S1", "401", "", "200.00", "Sales", "Income"},
                            {"1/6/25", "Sale 2", "S2", "401", "", "100.00", "Sales", "Income"}}};
    const PrintDocument doc = transactionPages(input, metrics());
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_EQ(doc.fontName, "Helvetica Neue");
    const PrintPage& page = doc.pages[0];
    EXPECT_EQ(at(page, "Acme Books"), Pos(36, 30));
    EXPECT_EQ(at(page, "Account Detail:  601"), Pos(36, 42));
    EXPECT_EQ(at(page, "Date"), Pos(36, 54));
    EXPECT_EQ(at(page, "Description"), Pos(86, 54));
    EXPECT_EQ(at(page, "Ref"), Pos(266, 54));
    EXPECT_EQ(at(page, "Acct"), Pos(326, 54));
    EXPECT_EQ(at(page, "Debit"), Pos(384, 54));
    EXPECT_EQ(at(page, "Credit"), Pos(451, 54));
    EXPECT_EQ(at(page, "Jnl"), Pos(506, 54));

    EXPECT_EQ(at(page, "1/5/25"), Pos(36, 69));
    // The figure ends at 414, as it is 30 wide, while the journal word starts at the same x as its
    // heading.
    EXPECT_EQ(at(page, "500.00"), Pos(384, 69));
    EXPECT_EQ(at(page, "Bank"), Pos(506, 69));
    EXPECT_FALSE(findText(page, "Rent").has_value() && at(page, "Rent").first == 498)
        << "a line with a journal word prints no title";
    // Twelve characters are 60 wide, so the title starts at 498 to end at the right edge, 558.
    EXPECT_EQ(at(page, "Cash Account"), Pos(498, 81)) << "title right-aligned when no word";
    EXPECT_EQ(at(page, "1/6/25").second, 108);

    // Rules: header; under the blank line; under the first of the group;
    // above and under the next line of that date; closing rule; double rule.
    EXPECT_EQ(rules(page), (Ys{57, 96, 111, 114, 129, 132, 150, 153}));

    const std::vector<PrintItem> b = bands(page);
    // One band for each of the five rows and one for the balance; the count is asserted first
    // because the checks below index the list.
    ASSERT_EQ(b.size(), 6u);
    EXPECT_EQ(b[0].color, kStripeColor);
    EXPECT_EQ(b[0].x, 36);
    // A band starts one line height above the baseline, moved down by 2: 69 - 12.5 + 2 = 58.5.
    // Band heights keep the half point that text positions drop.
    EXPECT_EQ(b[0].y, 58.5);
    EXPECT_EQ(b[0].width, 522);
    EXPECT_EQ(b[0].height, 12.5);
    // Totals colour takes the place of the stripe pattern for this row, but the row still counts,
    // so the next one, index 2, is striped.
    EXPECT_EQ(b[1].color, kTotalColor);
    EXPECT_EQ(b[2].color, kStripeColor);
    EXPECT_EQ(b[3].color, QColor(255, 255, 255));
    EXPECT_EQ(b[5].color, kTotalColor) << "the closing balance band";
    EXPECT_EQ(b[5].y, 147 - 12.5 + 2);
    EXPECT_EQ(at(page, "Balance:"), Pos(96, 147));
    EXPECT_EQ(at(page, "$ 300.00"), Pos(518, 147));
}

TEST(ReportPagesTest, EmptyTransactionReportPrintsHeaderAndBalanceOnly)
{
    const PrintDocument doc = transactionPages({"Acme", "Query", "0.00", {}}, metrics());
    const PrintPage& page = doc.pages[0];
    // With no rows, the closing rule comes 3 under the header rule, at 60. The balance stands 15
    // below it at 75, and the double rule follows at 78 and 81.
    EXPECT_EQ(rules(page), (Ys{57, 60, 78, 81}));
    EXPECT_EQ(at(page, "Balance:"), Pos(96, 75));
    // The balance text is printed as given, here without a symbol, and ends at 558: four
    // characters take 20.
    EXPECT_EQ(at(page, "0.00"), Pos(538, 75));
}

TEST(ReportPagesTest, TransactionStripesFollowTheRowIndexAcrossPages)
{
    ReportRows rows;
    // Twelve rows at 12 points each, starting at 69, are two more than fit above the bottom of
    // this page.
    for (int i = 0; i < 12; ++i)
        rows.append(QStringList{QString("1/%1/25").arg(i + 1), QString("Line %1").arg(i)});
    const PrintDocument doc = transactionPages({"Acme", "Query", "$ 0.00", rows}, metrics(200));
    ASSERT_EQ(doc.pages.size(), 2u);
    // Page 1 holds rows 0 to 9; row 10 opens page 2 one line under its rule.
    EXPECT_EQ(at(doc.pages[1], "Line 10"), Pos(86, 69));
    EXPECT_EQ(at(doc.pages[1], "Date"), Pos(36, 54)) << "headings repeated";
    const std::vector<PrintItem> b = bands(doc.pages[1]);
    // Asks for at least two bands, since the closing balance adds one of its own after the two
    // rows.
    ASSERT_GE(b.size(), 2u);
    EXPECT_EQ(b[0].color, kStripeColor) << "row 10 is even";
    EXPECT_EQ(b[1].color, QColor(255, 255, 255));
}

// ---------------------------------------------------------------------------
// Customer statement

ReceivablesPrint customerStatement(bool mail)
{
    // Shared input for the customer statement tests; the flag switches between the mailed form
    // with letterhead and the plain one, with all other data the same.
    ReceivablesPrint input;
    input.entity = "Acme Books";
    input.customer = "Baker Co";
    input.theReport = "Receivables";
    input.mailAsStatement = mail;
    // Four tab-separated fields: name, street, city and phone. The letterhead prints one line for
    // each and puts "Phone:" before the last.
    input.entityData = "Acme Books\t1 Main St\tSpringfield, IL\t555-1234";
    input.street = "9 Elm St";
    input.city = "Shelbyville";
    input.today = "Saturday, March 1, 2025";
    // Seven cells to a row, the last being the running balance. The totals row starts with an
    // empty cell and is the one that should get a rule above it.
    input.rows = {{"3/1/25", "Balance Forward:", "", "", "", "", "100.00"},
                  {"3/5/25", "Invoice", "1001", "", "50.00", "", "150.00"},
                  {"", "Totals:", "", "", "$ 50.00", "$ 0.00", ""}};
    return input;
}

TEST(ReportPagesTest, MailStatementCarriesLetterheadTitleAndAddress)
{
    const PrintDocument doc = receivablesPages(customerStatement(true), metrics());
    const PrintPage& page = doc.pages[0];
    // The left margin is 54 in this layout, not the 36 of the statement and transaction reports.
    EXPECT_EQ(at(page, "Acme Books"), Pos(54, 30));
    EXPECT_EQ(at(page, "1 Main St"), Pos(54, 42));
    EXPECT_EQ(at(page, "Springfield, IL"), Pos(54, 54));
    EXPECT_EQ(at(page, "Phone:555-1234"), Pos(54, 66));
    // Gaps are whole lines of 12: the date comes two lines under the phone number at 66, the title
    // three further down at 126, the customer three more at 162, and the headings four lines below
    // the city at 234.
    EXPECT_EQ(at(page, "Saturday, March 1, 2025"), Pos(54, 90));
    EXPECT_EQ(at(page, "Statement of Account"), Pos(54, 126));
    EXPECT_EQ(at(page, "Baker Co"), Pos(54, 162));
    EXPECT_EQ(at(page, "9 Elm St"), Pos(54, 174));
    EXPECT_EQ(at(page, "Shelbyville"), Pos(54, 186));
    EXPECT_EQ(at(page, "Date"), Pos(54, 234));
    EXPECT_EQ(at(page, "Journal"), Pos(114, 234));
    EXPECT_EQ(at(page, "Ref"), Pos(234, 234));
    EXPECT_EQ(at(page, "Invoices"), Pos(335, 234));
    EXPECT_EQ(at(page, "Balance Forward:"), Pos(114, 249));
    // Right-aligned to 540: six characters take 30, so the figure starts at 510.
    EXPECT_EQ(at(page, "150.00"), Pos(510, 261));
    // Heading rule; exactly one rule above "Totals:"; the double rule.
    EXPECT_EQ(rules(page), (Ys{237, 264, 279, 282}));
    EXPECT_EQ(at(page, "Totals:"), Pos(114, 276));
}

TEST(ReportPagesTest, PlainStatementStartsAtThePrintableTop)
{
    const PrintDocument doc = receivablesPages(customerStatement(false), metrics());
    const PrintPage& page = doc.pages[0];
    // The letterhead data is filled in here as well, so it is the flag that must keep the title
    // and the street off the page.
    EXPECT_FALSE(findText(page, "Statement of Account"));
    EXPECT_FALSE(findText(page, "1 Main St"));
    // Without the letterhead the date starts at 24 and the customer follows on the next line; the
    // headings stand two lines below, at 60, with their rule at 63.
    EXPECT_EQ(at(page, "Saturday, March 1, 2025"), Pos(54, 24));
    EXPECT_EQ(at(page, "Baker Co"), Pos(54, 36));
    EXPECT_EQ(at(page, "Date"), Pos(54, 60));
    EXPECT_EQ(rules(page).front(), 63);

    // The same input with another report name and no rows shows which parts depend on the name.
    ReceivablesPrint other = customerStatement(false);
    other.theReport = "Payables";
    other.rows = {};
    const PrintDocument bareDoc = receivablesPages(other, metrics());
    const PrintPage& bare = bareDoc.pages[0];
    EXPECT_FALSE(findText(bare, "Date")) << "headings only for receivables";
    // Without headings the header rule moves up to 51, 15 under the customer at 36, and the double
    // rule follows directly at 54 and 57.
    EXPECT_EQ(rules(bare), (Ys{51, 54, 57}));
}

TEST(ReportPagesTest, StatementPagesContinueWithNameAndCustomerOnly)
{
    ReceivablesPrint input = customerStatement(false);
    input.rows.clear();
    // The references R0 to R11 are the only texts in this input that start with "R", which the
    // search below relies on.
    for (int i = 0; i < 12; ++i)
        input.rows.append(
            QStringList{QString("3/%1/25").arg(i + 1), "Invoice", QString("R%1").arg(i)});
    const PrintDocument doc = receivablesPages(input, metrics(200));
    ASSERT_EQ(doc.pages.size(), 2u);
    const PrintPage& next = doc.pages[1];
    EXPECT_EQ(at(next, "Acme Books"), Pos(54, 30));
    EXPECT_EQ(at(next, "Baker Co"), Pos(54, 42));
    EXPECT_FALSE(findText(next, "Date"));
    // Two header lines and no headings put the rule at 45, just 3 under the customer's name.
    EXPECT_EQ(rules(next).front(), 45);
    // Finds the first reference on the page without fixing which row opens it. It is a copy in an
    // optional, so the case of no match can be asserted before the value is read.
    const std::optional<PrintItem> first = [&]() -> std::optional<PrintItem> {
        for (const PrintItem& item : next.items)
            if (item.kind == PrintItem::Kind::Text && item.text.startsWith("R"))
                return item;
        return std::nullopt;
    }();
    ASSERT_TRUE(first);
    // Two full line heights under the rule: 45 + 25 = 70, as on a continued statement page.
    EXPECT_EQ(first->y, 70);
}

TEST(ReportPagesTest, MailingAddressIsTheLowestInvoiceRowWithAStreet)
{
    // An invoice row keeps the customer's name in cell 1, the street in cell 12 and the city in
    // cell 13. The list is created with 14 empty cells so that these indexes exist.
    JournalModel sales(JournalKind::Sales);
    auto add = [&](const char* name, const char* street, const char* city) {
        QStringList cells(14);
        cells[1] = name;
        cells[12] = street;
        cells[13] = city;
        sales.appendRow(test::booksKey(), JournalRow(cells));
    };
    // Three rows match "BAKER CO" when case is ignored. The lowest of them has no street and is
    // passed over, so the second row wins over the older address in the first, and the row of
    // another customer is not considered.
    add("Baker Co", "1 Old Rd", "Oldtown");
    add("baker co", "9 Elm St", "Shelbyville");
    add("Baker Co", "", "");
    add("Other", "5 Side St", "Elsewhere");
    const MailingAddress address = customerAddress(sales, "BAKER CO");
    EXPECT_EQ(address.street, "9 Elm St");
    EXPECT_EQ(address.city, "Shelbyville");
    // An unknown customer gives an empty address rather than an error.
    EXPECT_TRUE(customerAddress(sales, "Nobody").street.isEmpty());
}

// ---------------------------------------------------------------------------
// Vendor account detail

TEST(ReportPagesTest, PayablesHeaderHeadingsAndTheRuleAboveTotals)
{
    // The last row, with its empty first cell and "Totals:", should be set off by a rule.
    PayablesPrint input{"Acme Books",
                        "Supply House",
                        "Saturday, March 1, 2025",
                        {{"3/1/25", "General", "P1", "", "200.00", "", "200.00"},
                         {"3/9/25", "Bank", "1002", "", "", "150.00", "50.00"},
                         {"", "Totals:", "", "", "200.00", "150.00", "50.00"}}};
    const PrintDocument doc = payablesPages(input, metrics());
    const PrintPage& page = doc.pages[0];
    // A fixed title, the date and the vendor stand on successive lines at 36, 48 and 60. The
    // headings come two lines lower at 84, with their rule at 87.
    EXPECT_EQ(at(page, "Account Detail"), Pos(54, 36));
    EXPECT_EQ(at(page, "Saturday, March 1, 2025"), Pos(54, 48));
    EXPECT_EQ(at(page, "Supply House"), Pos(54, 60));
    EXPECT_EQ(at(page, "Vendor"), Pos(114, 84));
    EXPECT_EQ(at(page, "Purchases"), Pos(330, 84));
    EXPECT_EQ(at(page, "General"), Pos(114, 99));
    // "200.00" is printed more than once on this page; the lookup returns the first, the purchase
    // of the first row, which ends at 380.
    EXPECT_EQ(at(page, "200.00"), Pos(350, 99));
    EXPECT_EQ(at(page, "Payments"), Pos(415, 84));
    EXPECT_EQ(at(page, "Balance"), Pos(500, 84));
    EXPECT_FALSE(findText(page, "Acme Books")) << "business name only on later pages";
    // The rows stand at 99 and 111, the rule above the totals at 114, the totals at 126 and the
    // double rule 3 and 6 below.
    EXPECT_EQ(rules(page), (Ys{87, 114, 129, 132}));
    EXPECT_EQ(at(page, "Totals:"), Pos(114, 126));

    const PrintDocument empty = payablesPages({"Acme", "Vendor", "today", {}}, metrics());
    // An empty account still prints its headings, followed at once by the double rule.
    EXPECT_EQ(rules(empty.pages[0]), (Ys{87, 90, 93}));
}

TEST(ReportPagesTest, PayablesContinuationAndTheRowAtTheBottomLimit)
{
    PayablesPrint input{"Acme Books", "Supply House", "today", {}};
    // Ten rows are more than the short page holds, and the references C0 to C9 tell which row
    // ended up on which page.
    for (int i = 0; i < 10; ++i)
        input.rows.append(
            QStringList{QString("3/%1/25").arg(i + 1), "Bank", QString("C%1").arg(i)});
    // Rows stand at 99, 111, 123, ... 171, 183; the limit 196 - 12.5 is 183.
    const PrintDocument doc = payablesPages(input, metrics(196));
    ASSERT_EQ(doc.pages.size(), 2u);
    // The lookup answers -1 for a text that is not on the page. C7 would stand exactly at 183, so
    // a row needs a baseline above the limit, not on it, to stay.
    EXPECT_EQ(at(doc.pages[0], "C7").second, -1) << "a baseline at the limit moves on";
    EXPECT_EQ(at(doc.pages[0], "C6").second, 171);
    const PrintPage& next = doc.pages[1];
    EXPECT_EQ(at(next, "Acme Books"), Pos(54, 30));
    EXPECT_EQ(at(next, "Supply House"), Pos(54, 42));
    // The row that did not fit opens the next page, two full line heights under the header rule at
    // 45.
    EXPECT_EQ(at(next, "C7"), Pos(234, 70));
}

// ---------------------------------------------------------------------------
// Inventory volume detail

TEST(ReportPagesTest, InventoryColumnsBandsAndNoClosingLines)
{
    // The second row is a totals line, recognised by its description, and should differ from the
    // first in band colour alone.
    InventoryPrint input{"Acme Books",
                         "Inventory Volume by Customer/Vendor",
                         {{"Baker Co", "Widget", "401", "12", "", "120.00", "60.00"},
                          {"", "Totals for Baker Co", "", "12", "", "120.00", "60.00"}}};
    const PrintDocument doc = inventoryPages(input, metrics());
    ASSERT_EQ(doc.pages.size(), 1u);
    const PrintPage& page = doc.pages[0];
    EXPECT_EQ(at(page, "Source"), Pos(36, 54));
    EXPECT_EQ(at(page, "Description"), Pos(136, 54));
    EXPECT_EQ(at(page, "Acct"), Pos(280, 54));
    EXPECT_EQ(at(page, "Qty Sold"), Pos(321, 54));
    EXPECT_EQ(at(page, "Qty Purch"), Pos(376, 54));
    EXPECT_EQ(at(page, "Income"), Pos(451, 54));
    EXPECT_EQ(at(page, "Cost"), Pos(533, 54));
    EXPECT_EQ(at(page, "Widget"), Pos(136, 69));
    EXPECT_EQ(at(page, "401"), Pos(280, 69));
    // Figures are right-aligned under their headings: "12" is 10 wide and ends at 366, "120.00"
    // ends at 486 and "60.00" at 558.
    EXPECT_EQ(at(page, "12"), Pos(356, 69));
    EXPECT_EQ(at(page, "120.00"), Pos(456, 69));
    EXPECT_EQ(at(page, "60.00"), Pos(533, 69));
    // The header rule is the only one: this report has no rule above totals, no closing double
    // rule and no balance line.
    EXPECT_EQ(rules(page), (Ys{57}));
    const std::vector<PrintItem> b = bands(page);
    // One band for each row and none after them, unlike the transaction report with its balance
    // band.
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0].color, kStripeColor);
    EXPECT_EQ(b[1].color, kTotalColor);

    // A report without rows still yields one page with the header, so the page can be indexed
    // below.
    const PrintDocument empty = inventoryPages({"Acme", "Caption", {}}, metrics());
    ASSERT_EQ(empty.pages.size(), 1u);
    EXPECT_EQ(rules(empty.pages[0]), (Ys{57}));
    EXPECT_TRUE(bands(empty.pages[0]).empty());
}

TEST(ReportPagesTest, InventoryNewPageRepeatsTheHeaderBlock)
{
    InventoryPrint input{"Acme", "Caption", {}};
    // Rows 0 to 9 take the baselines 69 to 177, which leaves the eleventh for the second page.
    for (int i = 0; i < 11; ++i)
        input.rows.append(QStringList{"Baker Co", QString("Item %1").arg(i)});
    const PrintDocument doc = inventoryPages(input, metrics(200));
    ASSERT_EQ(doc.pages.size(), 2u);
    const PrintPage& next = doc.pages[1];
    // Column headings are printed again on the new page, so the rows keep the same distance from
    // the header as on page 1.
    EXPECT_EQ(at(next, "Source"), Pos(36, 54));
    EXPECT_EQ(at(next, "Item 10"), Pos(136, 69)) << "where the first row of page 1 stood";
    EXPECT_EQ(bands(next)[0].color, kStripeColor);
}

} // namespace
} // namespace vostan
