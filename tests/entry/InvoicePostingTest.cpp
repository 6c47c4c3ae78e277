/*
 * Checks how invoices and folios turn into journal rows and how those rows enter and leave a
 * JournalModel. An InvoiceDocument gives its item rows through invoiceItemRows and its discount,
 * tax, payment and balance rows through invoiceSummaryRows, while folioRows yields both sorts in
 * one call. The account numbers for the summary come in as one tab-separated text, and
 * entryBalances compares the debits and credits of the joined rows. Placing and removing work on
 * the model's rows and report each row through callbacks, so their order and the returned
 * positions are part of what is tested.
 */
#include "entry/InvoicePosting.h"

#include "core/Dates.h"
#include "entry/InvoiceTotals.h"
#include "support/BooksDoor.h"

#include <gtest/gtest.h>

using namespace vostan;

namespace {

// The totals are fixed texts that the summary rows must carry over as given. A test that needs
// debits and credits to agree overwrites them with the result of computeTotals.
InvoiceDocument sampleInvoice()
{
    InvoiceDocument inv;
    inv.date = "3/14/2026";
    inv.reference = "1045";
    inv.customer = "Smith Hardware";
    inv.job = "77";
    inv.discountPercent = "10.0";
    inv.salesDiscount = "30.00";
    inv.taxName = "Sales Tax";
    inv.taxRate = "8";
    inv.salesTax = "7.20";
    inv.taxableSale = "90.00";
    inv.paid = "12.5";
    inv.balance = "214.70";
    inv.address = "12 Main St\rSpringfield\rUSA";
    // Each line is filled by position: quantity, description, price, amount, account, title and
    // the taxable flag come first. The eighth value ends up in the folio date column of an invoice
    // row; folioRows takes the row date from the ninth, the mark from the tenth and the number of
    // the billing invoice from the last.
    inv.lines = {
        {"1.0", "Widget", "100.00", "100.00", "410", "Sales", true, "", "", false, ""},
        {"2.0", "Bolt", "100.00", "200.00", "420", "Parts", false, "3/1/2026", "", false, ""}};
    return inv;
}

// Knows just two accounts. Another number gives an empty title, which is how the discount row on
// 430 comes to have none.
QString titleOf(const QString& account)
{
    if (account == "110")
        return "Receivables";
    if (account == "240")
        return "Tax Payable";
    return {};
}

// The date is stored exactly as passed in. This matters to the removal tests, where dates are
// matched as text.
JournalRow salesRow(const QString& date, const QString& ref, const QString& description)
{
    QStringList cells(listColumnCount(JournalKind::Sales));
    cells[Col::Date] = date;
    cells[Col::Ref] = ref;
    cells[Col::Description] = description;
    return JournalRow(cells);
}

} // namespace

TEST(InvoicePosting, ItemRowsCarryTheLinesAsShown)
{
    const std::vector<JournalRow> rows = invoiceItemRows(sampleInvoice());
    ASSERT_EQ(rows.size(), 2u);
    const JournalRow& bolt = rows[1];
    // The document's four-digit year is cut to two digits in the date cell, while the folio date
    // further down keeps the text it was given.
    EXPECT_EQ(bolt.cell(Col::Date), "3/14/26");
    // Description, quantity and unit price are joined with hyphens, each as the form shows it, so
    // the quantity stays 2.0.
    EXPECT_EQ(bolt.cell(Col::Description), "Bolt-2.0-100.00");
    EXPECT_EQ(bolt.cell(Col::Ref), "1045");
    EXPECT_EQ(bolt.cell(Col::Acct), "420");
    EXPECT_EQ(bolt.cell(Col::Debit), "");
    EXPECT_EQ(bolt.cell(Col::Credit), "200.00");
    EXPECT_EQ(bolt.cell(Col::Jnl), "Sales");
    EXPECT_EQ(bolt.cell(Col::Title), "Parts");
    EXPECT_EQ(bolt.cell(Col::Seconds), secondsText(*parseDate(QStringLiteral("3/14/2026"))));
    EXPECT_EQ(bolt.cell(Col::JobNumber), "77");
    EXPECT_EQ(bolt.cell(SalesCol::FolioDate), "3/1/2026");
    EXPECT_EQ(bolt.cell(SalesCol::Street), "");
    EXPECT_EQ(rows[0].cell(SalesCol::FolioDate), "");
}

TEST(InvoicePosting, SummaryRowsFollowTheTotals)
{
    // Fields are found by place: the first is the account for the payment, the second for the
    // balance, the third for the discount and the sixth for the tax. The empty fields between must
    // stay, or the tax account would shift to another place.
    const QString accts = "101\t110\t430\t\t\t240\t6.5";
    const std::vector<JournalRow> rows = invoiceSummaryRows(sampleInvoice(), accts, titleOf);
    // The order is fixed as discount, tax, payment, balance, and the checks below index the rows
    // by it.
    ASSERT_EQ(rows.size(), 4u);
    // discount
    EXPECT_EQ(rows[0].cell(Col::Description), "Sales Discount-10.0");
    EXPECT_EQ(rows[0].cell(Col::Acct), "430");
    EXPECT_EQ(rows[0].cell(Col::Debit), "30.00");
    EXPECT_EQ(rows[0].cell(Col::Title), "");
    // tax
    EXPECT_EQ(rows[1].cell(Col::Description), "Sales Tax-8");
    EXPECT_EQ(rows[1].cell(Col::Acct), "240");
    EXPECT_EQ(rows[1].cell(Col::Credit), "7.20");
    EXPECT_EQ(rows[1].cell(Col::Debit), "");
    EXPECT_EQ(rows[1].cell(Col::TaxableSales), "90.00");
    EXPECT_EQ(rows[1].cell(Col::Title), "Tax Payable");
    // paid, amount rewritten with two decimals
    EXPECT_EQ(rows[2].cell(Col::Description), "Smith Hardware");
    EXPECT_EQ(rows[2].cell(Col::Acct), "101");
    EXPECT_EQ(rows[2].cell(Col::Debit), "12.50");
    // balance with the first two address lines
    EXPECT_EQ(rows[3].cell(Col::Acct), "110");
    EXPECT_EQ(rows[3].cell(Col::Debit), "214.70");
    EXPECT_EQ(rows[3].cell(Col::Title), "Receivables");
    EXPECT_EQ(rows[3].cell(SalesCol::Street), "12 Main St");
    EXPECT_EQ(rows[3].cell(SalesCol::City), "Springfield");
    for (const JournalRow& row : rows) {
        EXPECT_EQ(row.cell(Col::Ref), "1045");
        EXPECT_EQ(row.cell(Col::Jnl), "Sales");
        // The job number 77 belongs to the item rows; the summary rows leave the cell empty.
        EXPECT_EQ(row.cell(Col::JobNumber), "");
    }
}

TEST(InvoicePosting, OnlyAmountsAboveZeroGiveSummaryRows)
{
    InvoiceDocument inv = sampleInvoice();
    // An empty amount and 0.00 have the same effect: no row is made. The balance is then the one
    // row left.
    inv.salesDiscount = "";
    inv.salesTax = "0.00";
    inv.paid = "";
    inv.balance = "300.00";
    inv.address = "";
    // Two account fields are enough here, since neither a discount nor a tax row asks for the
    // later ones.
    std::vector<JournalRow> rows = invoiceSummaryRows(inv, "101\t110", {});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].cell(Col::Acct), "110");
    EXPECT_EQ(rows[0].cell(SalesCol::Street), "");

    // Mended: an overpaid invoice's balance in parentheses was read as zero
    // and left out, so the entry's debits exceeded its credits.  It is now
    // credited to the receivables account.
    inv.paid = "350";
    inv.balance = "(50.00)";
    rows = invoiceSummaryRows(inv, "101\t110", {});
    // The items credit 300.00 and the customer paid 350.00, so the balance row must credit the
    // other 50.00 for both sides to reach 350.00.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].cell(Col::Acct), "101");
    EXPECT_EQ(rows[0].cell(Col::Debit), "350.00");
    EXPECT_EQ(rows[1].cell(Col::Acct), "110");
    EXPECT_EQ(rows[1].cell(Col::Debit), "");
    EXPECT_EQ(rows[1].cell(Col::Credit), "50.00");
}

// Every kind of invoice the form can show posts an entry whose debits and
// credits agree: negative lines, negative discounts, overpayments.
TEST(InvoicePosting, EveryPostedInvoiceBalances)
{
    struct Case {
        const char* what;
        QList<InvoiceLine> lines;
        QString percent;
        QString rate;
        QString paid;
    };
    // In the overpaid case a line of 30.00 is credited and 50.00 is debited as paid, so the
    // balance of (20.00) has to be a credit. In the credit invoice the line is a debit of 75.00
    // and the balance a credit of the same size.
    const Case cases[] = {
        {"plain",
         {{"1.0", "A", "100.00", "100.00", "401", "", true, "", "", false, ""}},
         "10",
         "8",
         "20"},
        {"overpaid",
         {{"1.0", "A", "30.00", "30.00", "401", "", false, "", "", false, ""}},
         "",
         "",
         "50.00"},
        {"negative line",
         {{"1.0", "A", "100.00", "100.00", "401", "", true, "", "", false, ""},
          {"1.0", "Return", "-40.00", "(40.00)", "401", "", true, "", "", false, ""}},
         "5",
         "8",
         ""},
        {"negative discount",
         {{"2.0", "A", "50.00", "100.00", "401", "", true, "", "", false, ""}},
         "-5",
         "6.25",
         "12.5"},
        {"credit invoice",
         {{"1.0", "A", "-75.00", "(75.00)", "401", "", false, "", "", false, ""}},
         "",
         "",
         ""},
    };
    for (const Case& c : cases) {
        // The totals are computed from the very lines that are posted. Each amount the summary
        // rows use is then replaced in the sample, because one left over from it would upset the
        // balance.
        TotalsInput input;
        for (const InvoiceLine& line : c.lines)
            input.items.append({line.credit, line.taxable});
        input.discountPercent = c.percent;
        input.taxRate = c.rate;
        input.paid = c.paid;
        const TotalsTexts totals = computeTotals(input);
        InvoiceDocument inv = sampleInvoice();
        inv.lines = c.lines;
        inv.discountPercent = c.percent;
        inv.taxRate = c.rate;
        inv.paid = c.paid;
        inv.salesDiscount = totals.salesDiscount;
        inv.salesTax = totals.salesTax;
        inv.taxableSale = totals.taxableSale;
        inv.balance = totals.balance;
        std::vector<JournalRow> rows = invoiceItemRows(inv);
        // The returned vector lives until the loop ends, so its rows can be moved out instead of
        // copied.
        for (JournalRow& row : invoiceSummaryRows(inv, "101\t110\t430\t\t\t240", {}))
            rows.push_back(std::move(row));
        double difference = 1;
        EXPECT_TRUE(entryBalances(rows, &difference)) << c.what << " off by " << difference;
    }
    // A negative line is posted as a debit of its size.
    InvoiceDocument inv = sampleInvoice();
    // Amounts in parentheses are negative. The sign is expressed by the column, so the debit cell
    // holds plain 40.00 and the credit cell stays empty.
    inv.lines = {{"1.0", "Return", "-40.00", "(40.00)", "401", "", false, "", "", false, ""}};
    const std::vector<JournalRow> rows = invoiceItemRows(inv);
    EXPECT_EQ(rows[0].cell(Col::Debit), "40.00");
    EXPECT_EQ(rows[0].cell(Col::Credit), "");

    // Rows that do not agree are found out.
    QStringList cells(listColumnCount(JournalKind::Sales));
    cells[Col::Debit] = "10.00";
    double difference = 0;
    // A lone debit of 10.00 has no credit against it, and the whole 10 comes back through the
    // pointer.
    EXPECT_FALSE(entryBalances({JournalRow(cells)}, &difference));
    EXPECT_DOUBLE_EQ(difference, 10.0);
}

// The new rows of a replacement stand where the old entry's last row stood;
// with no old row left they go to the end, not to the top.
TEST(InvoicePosting, PlacesAnEntryWhereItsOldRowsStood)
{
    JournalModel sales(JournalKind::Sales);
    // The two rows numbered 7 are kept apart by another row, to show that an entry need not be in
    // one block to be replaced.
    for (const char* ref : {"1", "7", "2", "7", "3"})
        sales.appendRow(test::booksKey(),
                        salesRow("1/1/2026", ref, QStringLiteral("old %1").arg(ref)));
    const auto seven = [](const JournalRow& row) { return row.cell(Col::Ref) == "7"; };
    QStringList removed;
    QStringList placed;
    // The last old row stands at index 3. Once both are removed, one of them above it, that place
    // becomes index 2, so the new rows take 2 and 3 and the end, one past the last of them, is 4.
    EntryPlacement at = placeEntry(
        test::booksKey(), sales, seven,
        {salesRow("1/2/2026", "7", "new a"), salesRow("1/2/2026", "7", "new b")},
        [&](const JournalRow& r) { removed << r.cell(Col::Description); },
        [&](const JournalRow& r) { placed << r.cell(Col::Description); });
    EXPECT_EQ(removed, QStringList({"old 7", "old 7"}));
    EXPECT_EQ(placed, QStringList({"new a", "new b"}));
    EXPECT_FALSE(at.appended);
    EXPECT_EQ(at.end, 4);
    QStringList order;
    for (const JournalRow& row : sales.rows())
        order << row.cell(Col::Description);
    EXPECT_EQ(order, QStringList({"old 1", "old 2", "new a", "new b", "old 3"}));

    // Mended: with the old rows gone the new ones went to the top of the list.
    const auto nine = [](const JournalRow& row) { return row.cell(Col::Ref) == "9"; };
    // Both callbacks may be left out. No row matches 9, so there is no old place to return to and
    // the row is added at the bottom.
    at = placeEntry(test::booksKey(), sales, nine, {salesRow("1/3/2026", "9", "nine")});
    EXPECT_TRUE(at.appended);
    EXPECT_EQ(sales.cell(sales.rowCount() - 1, Col::Description), "nine");
}

TEST(InvoicePosting, RemovesEveryRowOfTheEntryIgnoringCase)
{
    JournalModel sales(JournalKind::Sales);
    sales.appendRow(test::booksKey(), salesRow("3/14/2026", "A7", "one"));
    sales.appendRow(test::booksKey(), salesRow("3/14/2026", "A8", "other"));
    sales.appendRow(test::booksKey(), salesRow("3/14/2026", "a7", "two"));
    sales.appendRow(test::booksKey(), salesRow("3/15/2026", "A7", "later"));
    EXPECT_TRUE(hasPostedEntry(sales, "3/14/2026", "a7"));
    // The number is compared without regard to case, but the date must match character for
    // character: a leading zero makes it a different entry.
    EXPECT_FALSE(hasPostedEntry(sales, "03/14/2026", "A7"));

    QStringList seen;
    // The result is the place of the last removed row in the shortened list. That row stood at
    // index 2 with one removed row above it, which gives 1, between the two rows that remain.
    const int where = removePostedEntry(test::booksKey(), sales, "3/14/2026", "A7",
                                        [&](const JournalRow& r) { seen << r.cell(1); });
    EXPECT_EQ(seen, QStringList({"one", "two"}));
    EXPECT_EQ(where, 1);
    ASSERT_EQ(sales.rowCount(), 2);
    EXPECT_EQ(sales.cell(0, Col::Description), "other");
    EXPECT_EQ(sales.cell(1, Col::Description), "later");
    // When nothing matches, the result is -1, which cannot be mistaken for a row index.
    EXPECT_EQ(removePostedEntry(test::booksKey(), sales, "1/1/2000", "1"), -1);
}

// Mended: the number followed the bottom row, so a sorted journal proposed a
// number already in use.
TEST(InvoicePosting, NextNumberIsAfterTheHighestReference)
{
    // The next number is one more than the highest whole part found, wherever it stands: 12.9
    // counts as 12 and gives 13. References that are not numbers, such as A12, are passed over,
    // and an empty journal or one with nothing above zero starts at 1.
    const struct {
        QStringList refs;
        QString next;
    } cases[] = {
        {{}, "1"},     {{"1005"}, "1006"}, {{"12.9"}, "13"},         {{"0"}, "1"},
        {{"-4"}, "1"}, {{"A12"}, "1"},     {{"7", "12", "9"}, "13"}, {{"12", "A3"}, "13"},
    };
    for (const auto& c : cases) {
        JournalModel sales(JournalKind::Sales);
        for (const QString& ref : c.refs)
            sales.appendRow(test::booksKey(), salesRow("1/1/2026", ref, "x"));
        EXPECT_EQ(nextDocumentNumber(sales), c.next) << c.refs.join(',').toStdString();
    }
}

// Mended: the summary rows took the totals the window showed for the open
// items only, while done items were posted too, so the entry did not
// balance.  They are now worked out from exactly the items posted.
TEST(InvoicePosting, FolioRowsSkipInvoicedItemsAndTotalThePostedOnes)
{
    InvoiceDocument folio;
    folio.date = "3/20/2026";
    folio.reference = "F7";
    folio.customer = "Jones";
    folio.taxName = "Sales Tax";
    folio.taxRate = "8";
    // What the window showed (the open items only) plays no part.
    folio.salesTax = "0.00";
    folio.taxableSale = "0.00";
    folio.balance = "20.00";
    folio.address = "1 Elm\rTown";
    // The middle line already carries an invoice number and is left out. The other two make 70.00,
    // of which only the 50.00 for Paint is taxable; 8 percent of that is 4.00, and the balance
    // becomes 74.00.
    folio.lines = {
        {"1.0", "Paint", "50.00", "50.00", "401", "Sales", true, "", "3/1/2026", true, ""},
        {"1.0", "Billed", "9.00", "9.00", "401", "Sales", false, "", "3/2/2026", true, "1045"},
        {"2.0", "Trim", "10.00", "20.00", "402", "Labor", false, "", "3/5/2026", false, ""}};
    const std::vector<JournalRow> rows = folioRows(folio, "101\t110\t430\t\t\t240", titleOf);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].cell(Col::Description), "Paint-1.0-50.00");
    // An item row is dated by its own line, whereas the tax row takes the date of the folio.
    EXPECT_EQ(rows[0].cell(Col::Date), "3/1/26");
    // The mark follows the line's done flag. It does not decide whether the line is posted, as the
    // open Trim line gets its row too.
    EXPECT_TRUE(rows[0].mark());
    EXPECT_EQ(rows[1].cell(Col::Description), "Trim-2.0-10.00");
    EXPECT_FALSE(rows[1].mark());
    EXPECT_EQ(rows[2].cell(Col::Description), "Sales Tax-8");
    EXPECT_EQ(rows[2].cell(Col::Date), "3/20/26");
    EXPECT_EQ(rows[2].cell(Col::Credit), "4.00");
    EXPECT_EQ(rows[2].cell(Col::TaxableSales), "50.00");
    EXPECT_EQ(rows[3].cell(Col::Acct), "110");
    EXPECT_EQ(rows[3].cell(Col::Debit), "74.00");
    EXPECT_EQ(rows[3].cell(Col::Credit), "");
    EXPECT_TRUE(entryBalances(rows));
    // In a folio row the street and the city are in columns 11 and 12.
    EXPECT_EQ(rows[3].cell(11), "1 Elm");
    EXPECT_EQ(rows[3].cell(12), "Town");
    for (const JournalRow& row : rows) {
        EXPECT_EQ(row.cell(Col::Jnl), "Folios");
        EXPECT_EQ(row.cell(Col::Ref), "F7");
    }

    JournalModel folios(JournalKind::Folios);
    for (const JournalRow& row : rows)
        folios.appendRow(test::booksKey(), row);
    folios.appendRow(test::booksKey(), salesRow("1/1/2026", "F8", "other"));
    // Every row of the number goes, whatever its date.
    EXPECT_EQ(removePostedFolio(test::booksKey(), folios, "f7"), 0);
    // The number was given as f7, so case does not matter here either, and the row with another
    // number stays.
    ASSERT_EQ(folios.rowCount(), 1);
    EXPECT_EQ(folios.cell(0, Col::Ref), "F8");

    // A balance below zero is credited to the receivables account; a zero
    // balance still gets its row.
    folio.lines = {
        {"1.0", "Refund", "-30.00", "(30.00)", "401", "Sales", false, "", "3/1/2026", true, ""}};
    // The tax rate of 8 is still set, but the refund is not taxable, so no tax row comes between
    // the item and the balance.
    std::vector<JournalRow> credit = folioRows(folio, "101\t110", {});
    ASSERT_EQ(credit.size(), 2u);
    EXPECT_EQ(credit[0].cell(Col::Debit), "30.00");
    EXPECT_EQ(credit[1].cell(Col::Credit), "30.00");
    EXPECT_EQ(credit[1].cell(Col::Debit), "");
    EXPECT_TRUE(entryBalances(credit));
    folio.lines.clear();
    credit = folioRows(folio, "101\t110", {});
    ASSERT_EQ(credit.size(), 1u);
    // Invoice summary rows drop a zero amount; a folio without items still posts its balance, as
    // 0.00 on the debit side.
    EXPECT_EQ(credit[0].cell(Col::Debit), "0.00");
}

TEST(InvoicePosting, MailingAddressFromTheLatestRowWithOne)
{
    JournalModel sales(JournalKind::Sales);
    // The customer's name goes into the description column, which is where the search looks for
    // it. The cells are copied into a list so that the address can be filled in before the row is
    // built again.
    auto add = [&](const QString& customer, const QString& street, const QString& city) {
        JournalRow row = salesRow("1/1/2026", "1", customer);
        QStringList cells(listColumnCount(JournalKind::Sales));
        for (int c = 0; c < cells.size(); ++c)
            cells[c] = row.cell(c);
        cells[SalesCol::Street] = street;
        cells[SalesCol::City] = city;
        sales.appendRow(test::booksKey(), JournalRow(cells));
    };
    // The journal is searched from the bottom up. For Smith the lowest row has no street, so a
    // search that needs one goes on to the row above it and returns that street with an empty city
    // after the separator.
    add("Smith", "1 Old Rd", "Oldtown");
    add("SMITH", "2 New Rd", "");
    add("Smith", "", "Nowhere");
    add("Jones", "9 Elm", "Elmtown");
    // The street must be there; the city may be empty.
    EXPECT_EQ(
        lastMailingAddress(sales, "smith", SalesCol::Street, SalesCol::City, SalesCol::Street),
        "2 New Rd\r");
    // Requiring the city passes over the row without one.
    EXPECT_EQ(lastMailingAddress(sales, "Smith", SalesCol::Street, SalesCol::City, SalesCol::City),
              "\rNowhere");
    // An unknown customer gives an entirely empty text, without the separator that a found address
    // has.
    EXPECT_EQ(
        lastMailingAddress(sales, "Brown", SalesCol::Street, SalesCol::City, SalesCol::Street), "");
}
