#include "entry/InvoicePosting.h"

#include "core/Dates.h"

#include <gtest/gtest.h>

using namespace vostan;

namespace {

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
    inv.lines = {
        {"1.0", "Widget", "100.00", "100.00", "410", "Sales", true, "", "", false, ""},
        {"2.0", "Bolt", "100.00", "200.00", "420", "Parts", false, "3/1/2026", "", false, ""}};
    return inv;
}

QString titleOf(const QString& account)
{
    if (account == "110")
        return "Receivables";
    if (account == "240")
        return "Tax Payable";
    return {};
}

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
    EXPECT_EQ(bolt.cell(Col::Date), "3/14/2026");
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
    const QString accts = "101\t110\t430\t\t\t240\t6.5";
    const std::vector<JournalRow> rows = invoiceSummaryRows(sampleInvoice(), accts, titleOf);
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
        EXPECT_EQ(row.cell(Col::JobNumber), "");
    }
}

TEST(InvoicePosting, OnlyAmountsAboveZeroGiveSummaryRows)
{
    InvoiceDocument inv = sampleInvoice();
    inv.salesDiscount = "";
    inv.salesTax = "0.00";
    inv.paid = "";
    inv.balance = "300.00";
    inv.address = "";
    std::vector<JournalRow> rows = invoiceSummaryRows(inv, "101\t110", {});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].cell(Col::Acct), "110");
    EXPECT_EQ(rows[0].cell(SalesCol::Street), "");

    // Overpaid: the balance in parentheses reads as zero and writes no row.
    inv.paid = "350";
    inv.balance = "(50.00)";
    rows = invoiceSummaryRows(inv, "101\t110", {});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].cell(Col::Acct), "101");
}

TEST(InvoicePosting, RemovesEveryRowOfTheEntryIgnoringCase)
{
    JournalModel sales(JournalKind::Sales);
    sales.appendRow(salesRow("3/14/2026", "A7", "one"));
    sales.appendRow(salesRow("3/14/2026", "A8", "other"));
    sales.appendRow(salesRow("3/14/2026", "a7", "two"));
    sales.appendRow(salesRow("3/15/2026", "A7", "later"));
    EXPECT_TRUE(hasPostedEntry(sales, "3/14/2026", "a7"));
    EXPECT_FALSE(hasPostedEntry(sales, "03/14/2026", "A7"));

    QStringList seen;
    const int where = removePostedEntry(sales, "3/14/2026", "A7",
                                        [&](const JournalRow& r) { seen << r.cell(1); });
    EXPECT_EQ(seen, QStringList({"one", "two"}));
    EXPECT_EQ(where, 1);
    ASSERT_EQ(sales.rowCount(), 2);
    EXPECT_EQ(sales.cell(0, Col::Description), "other");
    EXPECT_EQ(sales.cell(1, Col::Description), "later");
    EXPECT_EQ(removePostedEntry(sales, "1/1/2000", "1"), -1);
}

// Mended: the number followed the bottom row, so a sorted journal proposed a
// number already in use.
TEST(InvoicePosting, NextNumberIsAfterTheHighestReference)
{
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
            sales.appendRow(salesRow("1/1/2026", ref, "x"));
        EXPECT_EQ(nextDocumentNumber(sales), c.next) << c.refs.join(',').toStdString();
    }
}

TEST(InvoicePosting, FolioRowsSkipInvoicedItemsAndPostACreditBalance)
{
    InvoiceDocument folio;
    folio.date = "3/20/2026";
    folio.reference = "F7";
    folio.customer = "Jones";
    folio.taxName = "Sales Tax";
    folio.taxRate = "8";
    folio.salesTax = "4.00";
    folio.taxableSale = "50.00";
    folio.balance = "(25.00)";
    folio.address = "1 Elm\rTown";
    folio.lines = {
        {"1.0", "Paint", "50.00", "50.00", "401", "Sales", true, "", "3/1/2026", true, ""},
        {"1.0", "Billed", "9.00", "9.00", "401", "Sales", false, "", "3/2/2026", true, "1045"},
        {"2.0", "Trim", "10.00", "20.00", "402", "Labor", false, "", "3/5/2026", false, ""}};
    const std::vector<JournalRow> rows = folioRows(folio, "101\t110\t430\t\t\t240", titleOf);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].cell(Col::Description), "Paint-1.0-50.00");
    EXPECT_EQ(rows[0].cell(Col::Date), "3/1/2026");
    EXPECT_TRUE(rows[0].mark());
    EXPECT_EQ(rows[1].cell(Col::Description), "Trim-2.0-10.00");
    EXPECT_FALSE(rows[1].mark());
    EXPECT_EQ(rows[2].cell(Col::Description), "Sales Tax-8");
    EXPECT_EQ(rows[2].cell(Col::Date), "3/20/2026");
    EXPECT_EQ(rows[2].cell(Col::Credit), "4.00");
    EXPECT_EQ(rows[3].cell(Col::Acct), "110");
    EXPECT_EQ(rows[3].cell(Col::Debit), "");
    EXPECT_EQ(rows[3].cell(Col::Credit), "25.00");
    EXPECT_EQ(rows[3].cell(11), "1 Elm");
    EXPECT_EQ(rows[3].cell(12), "Town");
    for (const JournalRow& row : rows) {
        EXPECT_EQ(row.cell(Col::Jnl), "Folios");
        EXPECT_EQ(row.cell(Col::Ref), "F7");
    }

    JournalModel folios(JournalKind::Folios);
    for (const JournalRow& row : rows)
        folios.appendRow(row);
    folios.appendRow(salesRow("1/1/2026", "F8", "other"));
    // Every row of the number goes, whatever its date.
    EXPECT_EQ(removePostedFolio(folios, "f7"), 0);
    ASSERT_EQ(folios.rowCount(), 1);
    EXPECT_EQ(folios.cell(0, Col::Ref), "F8");
}

TEST(InvoicePosting, MailingAddressFromTheLatestRowWithOne)
{
    JournalModel sales(JournalKind::Sales);
    auto add = [&](const QString& customer, const QString& street, const QString& city) {
        JournalRow row = salesRow("1/1/2026", "1", customer);
        QStringList cells(listColumnCount(JournalKind::Sales));
        for (int c = 0; c < cells.size(); ++c)
            cells[c] = row.cell(c);
        cells[SalesCol::Street] = street;
        cells[SalesCol::City] = city;
        sales.appendRow(JournalRow(cells));
    };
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
    EXPECT_EQ(
        lastMailingAddress(sales, "Brown", SalesCol::Street, SalesCol::City, SalesCol::Street), "");
}
