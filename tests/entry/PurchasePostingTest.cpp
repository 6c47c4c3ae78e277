// The record logic of a purchase: its totals, the rows it posts, the
// refusals before a post, reading a posted purchase back, and the account
// rule and tidy forms of the purchase item dialog.
#include "entry/PurchasePosting.h"

#include "core/Numbers.h"
#include "entry/ItemLineRules.h"
#include "support/BooksDoor.h"

#include <gtest/gtest.h>

using namespace vostan;

namespace {

// In order: cash, accounts payable, discounts, short or over, returns, tax account and rate. The
// rate is empty.
const QString kPurchaseAccts = "102\t201\t510\t609\t511\t220\t";
// Its tax account is 240 where the purchase accounts have 220, so an expected 240 proves that tax
// rows are posted by the invoice accounts.
const QString kInvoiceAccts = "101\t110\t410\t\t\t240\t6";

// The debit is passed in as text and not worked out from quantity and price, so a test can give
// any amount. The title is made from the number, which lets a posted title be traced to its line.
PurchaseLine line(const QString& qty, const QString& description, const QString& price,
                  const QString& debit, const QString& account, bool taxable = false,
                  const QString& job = {})
{
    return {qty, description, price, debit, account, "Title " + account, taxable, job};
}

// The purchase with its totals as the window would show them.
PurchaseDocument totalled(PurchaseDocument purchase)
{
    // Posting works from the figures held in the document. After changing a line, the rate or the
    // payment, a test has to total the purchase again before asking for its rows.
    const TotalsTexts totals = purchaseTotals(purchase);
    purchase.totalSale = totals.totalSale;
    purchase.salesDiscount = totals.salesDiscount;
    purchase.netSale = totals.netSale;
    purchase.taxableSale = totals.taxableSale;
    purchase.salesTax = totals.salesTax;
    purchase.balance = totals.balance;
    return purchase;
}

PurchaseDocument samplePurchase()
{
    // Paper alone is taxable and alone has a job, so a mark or job that strays to another line
    // shows up. The rate of 5 differs from the 6 in the invoice accounts, so the purchase's own
    // rate must be the one used.
    PurchaseDocument purchase;
    purchase.date = "3/14/2026";
    purchase.reference = "42";
    purchase.supplier = "Acme Supply";
    purchase.lines = {line("2.0", "Paper", "50.00", "100.00", "501", true, "J7"),
                      line("1.0", "Freight", "50.00", "50.00", "620")};
    purchase.discountPercent = "10";
    purchase.taxName = "VAT Tax";
    purchase.taxRate = "5";
    purchase.paid = "20.00";
    return totalled(purchase);
}

// Knows accounts payable and answers every other number with an empty title.
QString titleOf(const QString& account)
{
    return account == "201" ? "Accounts Payable" : QString();
}

// Keeps the order of the rows and includes empty cells, so one comparison checks the count, the
// order and the contents.
QStringList column(const std::vector<JournalRow>& rows, int col)
{
    QStringList cells;
    for (const JournalRow& row : rows)
        cells << row.cell(col);
    return cells;
}

// Adds up one money column. Empty cells add nothing, and the sum is rounded to cents so that
// binary fractions do not make equal sides differ.
double side(const std::vector<JournalRow>& rows, int col)
{
    double sum = 0;
    for (const JournalRow& row : rows)
        sum += plainValue(row.cell(col));
    return roundCents(sum);
}

} // namespace

TEST(PurchaseTotals, DerivesEveryFigureOfTheTotalsBlock)
{
    PurchaseDocument purchase = samplePurchase();
    // The lines make 150.00 and 10 percent of it is 15.00, leaving 135.00 net. The discount also
    // reduces the taxable 100.00 to 90.00, whose tax at 5 percent is 4.50. The balance is 135.00 +
    // 4.50 - 20.00 = 119.50.
    TotalsTexts totals = purchaseTotals(purchase);
    EXPECT_EQ(totals.itemCount, "2 item(s)");
    EXPECT_EQ(totals.totalSale, "150.00");
    EXPECT_EQ(totals.salesDiscount, "15.00");
    EXPECT_EQ(totals.netSale, "135.00");
    EXPECT_EQ(totals.taxableSale, "90.00");
    EXPECT_EQ(totals.salesTax, "4.50");
    EXPECT_EQ(totals.balance, "119.50");

    // 139.50 is due and 200.00 paid; the 60.50 too much is shown in parentheses, not with a minus.
    purchase.paid = "200.00";
    EXPECT_EQ(purchaseTotals(purchase).balance, "(60.50)");

    // No rate: no tax line, and the balance is net less paid.
    purchase.taxRate.clear();
    purchase.paid = "20.00";
    totals = purchaseTotals(purchase);
    EXPECT_EQ(totals.salesTax, "");
    EXPECT_EQ(totals.balance, "115.00");

    // An empty purchase.
    PurchaseDocument empty;
    empty.paid = "20.00";
    totals = purchaseTotals(empty);
    // With no lines the total is still written as 0.00, while the discount stays empty. The
    // payment alone makes the balance negative.
    EXPECT_EQ(totals.itemCount, "0 item(s)");
    EXPECT_EQ(totals.totalSale, "0.00");
    EXPECT_EQ(totals.salesDiscount, "");
    EXPECT_EQ(totals.balance, "(20.00)");
}

// Mended: an amount in parentheses read as 0, so a returned item or a
// negative discount left the balance due apart from the rows posted.
TEST(PurchaseTotals, AmountsInParenthesesCountAsNegative)
{
    PurchaseDocument purchase;
    // 100.00 less the returned 8.00 gives 92.00.
    purchase.lines = {line("1.0", "Paper", "100.00", "100.00", "501", true),
                      line("-2.0", "Return", "4.00", "(8.00)", "501", true)};
    TotalsTexts totals = purchaseTotals(purchase);
    EXPECT_EQ(totals.totalSale, "92.00");
    EXPECT_EQ(totals.balance, "92.00");

    // A discount of -10 percent is a surcharge: -9.20 taken from 92.00 gives 101.20. Both lines
    // are taxable, so the taxable amount rises with the net even though no rate is set.
    purchase.discountPercent = "-10";
    totals = purchaseTotals(purchase);
    EXPECT_EQ(totals.salesDiscount, "(9.20)");
    EXPECT_EQ(totals.netSale, "101.20");
    EXPECT_EQ(totals.taxableSale, "101.20");
}

TEST(PurchaseRows, ItemRowsCarryTheLineAsTheListHoldsIt)
{
    const std::vector<JournalRow> rows =
        purchaseRows(samplePurchase(), kPurchaseAccts, kInvoiceAccts, titleOf);
    // An ASSERT, since front() on an empty vector would be undefined.
    ASSERT_GE(rows.size(), 2u);
    const JournalRow& paper = rows.front();
    // The year is cut to two digits in the row, so a later search for the entry has to use that
    // form.
    EXPECT_EQ(paper.cell(Col::Date), "3/14/26");
    // Description, quantity and price share one cell, joined by hyphens. Reopening takes them
    // apart again, so the order and the separator must agree with postedPurchase.
    EXPECT_EQ(paper.cell(Col::Description), "Paper-2.0-50.00");
    EXPECT_EQ(paper.cell(Col::Ref), "42");
    EXPECT_EQ(paper.cell(Col::Acct), "501");
    EXPECT_EQ(paper.cell(Col::Debit), "100.00");
    EXPECT_EQ(paper.cell(Col::Credit), "");
    EXPECT_EQ(paper.cell(Col::Jnl), "Purchases");
    EXPECT_EQ(paper.cell(Col::Title), "Title 501");
    // Although Paper is taxable, the taxable amount belongs on the tax row and not on the item.
    EXPECT_EQ(paper.cell(Col::TaxableSales), "");
    EXPECT_EQ(paper.cell(Col::JobNumber), "J7");
    // The test does not fix this value, so it checks merely that there is one.
    EXPECT_FALSE(paper.cell(Col::Seconds).isEmpty());

    PurchaseDocument blank;
    // An item line is written even at 0.00, unlike a summary row, and an empty description leaves
    // its hyphen in front so that quantity and price keep their places.
    blank.lines = {line("2", "", "3.50", "0.00", "501")};
    EXPECT_EQ(
        purchaseRows(blank, kPurchaseAccts, kInvoiceAccts, titleOf).front().cell(Col::Description),
        "-2-3.50");
}

TEST(PurchaseRows, SummaryRowsFollowInOrderWithTheirAccounts)
{
    PurchaseDocument purchase = samplePurchase();
    purchase.address = "12 Main St\rSpringfield\rUSA";
    const std::vector<JournalRow> rows =
        purchaseRows(purchase, kPurchaseAccts, kInvoiceAccts, titleOf);
    // Two items, then discount, tax, cash paid and accounts payable. The debits 100.00 + 50.00 +
    // 4.50 and the credits 15.00 + 20.00 + 119.50 both come to 154.50.
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(column(rows, Col::Description),
              QStringList({"Paper-2.0-50.00", "Freight-1.0-50.00", "Purchases Discount-10",
                           "VAT Tax-5", "Acme Supply", "Acme Supply"}));
    EXPECT_EQ(column(rows, Col::Acct), QStringList({"501", "620", "510", "240", "102", "201"}));
    EXPECT_EQ(column(rows, Col::Debit), QStringList({"100.00", "50.00", "", "4.50", "", ""}));
    EXPECT_EQ(column(rows, Col::Credit), QStringList({"", "", "15.00", "", "20.00", "119.50"}));
    // The tax row records the 90.00 that the tax was worked out on.
    EXPECT_EQ(rows[3].cell(Col::TaxableSales), "90.00");
    EXPECT_EQ(rows[5].cell(Col::Title), "Accounts Payable");
    // The address is split at its carriage returns over cells from 11 on, and goes on the payable
    // row; the cash row with the same supplier stays without it.
    EXPECT_EQ(rows[5].cell(11), "12 Main St");
    EXPECT_EQ(rows[5].cell(12), "Springfield");
    EXPECT_EQ(rows[4].cell(11), "");
    EXPECT_EQ(rows[4].cell(Col::TaxableSales), "");
}

TEST(PurchaseRows, ZeroAmountsWriteNoSummaryRow)
{
    PurchaseDocument purchase;
    purchase.supplier = "Acme";
    // The line is not taxable, so the rate of 6 yields no tax and must produce no tax row.
    purchase.lines = {line("1", "Paper", "107.00", "107.00", "501")};
    purchase.paid = "107.00";
    purchase.taxRate = "6";
    std::vector<JournalRow> rows =
        purchaseRows(totalled(purchase), kPurchaseAccts, kInvoiceAccts, titleOf);
    // Fully paid, nothing taxable: the item and the paid row only.
    EXPECT_EQ(column(rows, Col::Acct), QStringList({"501", "102"}));

    purchase.paid.clear();
    // Totalled again because the payment was cleared: the whole 107.00 is now owed, and the
    // payable row takes the place of the cash row.
    rows = purchaseRows(totalled(purchase), kPurchaseAccts, kInvoiceAccts, titleOf);
    EXPECT_EQ(column(rows, Col::Acct), QStringList({"501", "201"}));

    EXPECT_TRUE(purchaseRows(PurchaseDocument{}, kPurchaseAccts, kInvoiceAccts, titleOf).empty());
}

// Mended: an overpaid purchase, a returned item or a negative discount left
// the entry unbalanced, since their amounts read as 0.
TEST(PurchaseRows, EveryPurchaseBalances)
{
    struct Case {
        const char* what;
        QList<PurchaseLine> lines;
        QString discount;
        QString rate;
        QString paid;
    };
    // Part paid: 107.00 less 10.70 is 96.30, tax 5.78, and 62.08 remains after 40.00, so both
    // sides come to 112.78. Returned item: 92.00 with 5.52 tax leaves 97.52 owed, and with the
    // 8.00 credited for Ink both sides come to 105.52. All returned: credits of 30.00 and 1.50
    // face a payable debit of 31.50.
    const std::vector<Case> cases{
        {"unpaid", {line("1", "Paper", "107.00", "107.00", "501", true)}, "", "6", ""},
        {"part paid", {line("1", "Paper", "107.00", "107.00", "501", true)}, "10", "6", "40"},
        {"overpaid", {line("1", "Paper", "107.00", "107.00", "501")}, "", "", "120.00"},
        {"returned item",
         {line("1", "Paper", "100.00", "100.00", "501", true),
          line("-2.0", "Ink", "4.00", "(8.00)", "620", true)},
         "",
         "6",
         ""},
        {"negative discount",
         {line("1", "Paper", "100.00", "100.00", "501", true)},
         "-10",
         "6",
         ""},
        {"all returned", {line("-1", "Paper", "30.00", "(30.00)", "501", true)}, "", "5", ""},
    };
    for (const Case& c : cases) {
        PurchaseDocument purchase;
        purchase.supplier = "Acme";
        purchase.lines = c.lines;
        purchase.discountPercent = c.discount;
        purchase.taxRate = c.rate;
        purchase.paid = c.paid;
        const std::vector<JournalRow> rows =
            purchaseRows(totalled(purchase), kPurchaseAccts, kInvoiceAccts, titleOf);
        EXPECT_DOUBLE_EQ(side(rows, Col::Debit), side(rows, Col::Credit)) << c.what;
        // A negative amount has to change sides and be written as a positive one. Parentheses in a
        // cell would mean that it stayed in its usual column.
        for (const JournalRow& row : rows) {
            EXPECT_FALSE(row.cell(Col::Debit).startsWith(u'(')) << c.what;
            EXPECT_FALSE(row.cell(Col::Credit).startsWith(u'(')) << c.what;
        }
    }

    PurchaseDocument overpaid;
    overpaid.supplier = "Acme";
    overpaid.lines = {line("1", "Paper", "107.00", "107.00", "501")};
    overpaid.paid = "120.00";
    const std::vector<JournalRow> rows =
        purchaseRows(totalled(overpaid), kPurchaseAccts, kInvoiceAccts, titleOf);
    // Item, cash and payable. The 120.00 paid exceeds the 107.00 debit by 13.00, which is debited
    // to accounts payable instead of credited.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].cell(Col::Acct), "201");
    EXPECT_EQ(rows[2].cell(Col::Debit), "13.00");
}

// Mended: a tax row went to an empty account, and a Replace that wrote no
// row deleted the posted purchase.
TEST(PurchasePost, RefusesATaxWithoutItsAccountAndAReplacementOfNothing)
{
    const PurchaseDocument purchase = samplePurchase();
    // The sample bears 4.50 of tax and the invoice accounts are empty. The 220 in the purchase
    // accounts does not stand in for the missing number.
    std::optional<PostRefusal> refusal =
        purchasePostRefusal(purchase, kPurchaseAccts, QString(), false);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->text, "The sales tax payable account is not set.");
    EXPECT_FALSE(purchasePostRefusal(purchase, kPurchaseAccts, kInvoiceAccts, false));

    // Six TABs set the purchase accounts, yet name none of them.
    refusal = purchasePostRefusal(purchase, "\t\t\t\t\t\t", kInvoiceAccts, false);
    ASSERT_TRUE(refusal.has_value());
    // The tax account is present in the invoice accounts, so the discount of 15.00 is what lacks
    // an account first; the cash and payable accounts are missing too, but one refusal is
    // returned.
    EXPECT_EQ(refusal->text, "The purchases discounts account is not set.");

    // The last argument says whether a posted purchase is being replaced. A new purchase without
    // rows is let through, but as a replacement it would remove the old rows and put nothing in
    // their place.
    EXPECT_FALSE(purchasePostRefusal(PurchaseDocument{}, kPurchaseAccts, kInvoiceAccts, false));
    refusal = purchasePostRefusal(PurchaseDocument{}, kPurchaseAccts, kInvoiceAccts, true);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->text, "This purchase has nothing to post.");
}

// Mended: reopening took only class 5 and 6 debits as item lines, so a line
// on the accounts payable or sales tax account vanished on Replace.
TEST(PostedPurchase, EveryLineTheFormAcceptsComesBack)
{
    PurchaseDocument purchase = samplePurchase();
    // These two lines use the payable and tax accounts themselves, so an account number cannot
    // decide whether a row is an item or a summary row. The return adds an item posted on the
    // credit side.
    purchase.lines.append(line("1.0", "Deposit", "30.00", "30.00", "201"));
    purchase.lines.append(line("1.0", "Tax adjustment", "2.00", "2.00", "220"));
    purchase.lines.append(line("-1.0", "Return", "5.00", "(5.00)", "620"));
    purchase.address = "12 Main St\rSpringfield";
    // Totalled a second time, since the three added lines bring the total from 150.00 to 177.00.
    purchase = totalled(purchase);
    JournalModel journal(JournalKind::Purchases);
    // A row of another purchase, with its own date and reference, which must not appear among the
    // lines read back.
    journal.appendRow(test::booksKey(),
                      JournalRow(QStringList{"3/1/2026", "Other", "41", "501", "9.00"}));
    for (JournalRow& row : purchaseRows(purchase, kPurchaseAccts, kInvoiceAccts, titleOf))
        journal.appendRow(test::booksKey(), std::move(row));

    // The rows carry the date as every row shows one.
    const PurchaseDocument back = postedPurchase(journal, "3/14/26", "42", kPurchaseAccts);
    // Stops the test on a difference in length, because the loop below indexes both lists with one
    // counter.
    ASSERT_EQ(back.lines.size(), purchase.lines.size());
    for (int i = 0; i < back.lines.size(); ++i) {
        // A negative quantity's minus reads as a hyphen of the description:
        // the returned line keeps its amount and account only.
        if (!purchase.lines[i].qty.startsWith(u'-')) {
            EXPECT_EQ(back.lines[i].qty, purchase.lines[i].qty) << i;
            EXPECT_EQ(back.lines[i].description, purchase.lines[i].description) << i;
            EXPECT_EQ(back.lines[i].price, purchase.lines[i].price) << i;
        }
        // The return was written as a credit of 5.00 and has to come back as (5.00), so the side
        // of the row restores the sign.
        EXPECT_EQ(back.lines[i].debit, purchase.lines[i].debit) << i;
        EXPECT_EQ(back.lines[i].account, purchase.lines[i].account) << i;
        EXPECT_EQ(back.lines[i].jobRef, purchase.lines[i].jobRef) << i;
    }
    EXPECT_EQ(back.supplier, "Acme Supply");
    // The percentage is posted within the description Purchases Discount-10, and the tax name and
    // rate within VAT Tax-5.
    EXPECT_EQ(back.discountPercent, "10");
    EXPECT_EQ(back.salesDiscount, purchase.salesDiscount);
    EXPECT_EQ(back.taxName, "VAT Tax");
    EXPECT_EQ(back.taxRate, "5");
    EXPECT_EQ(back.salesTax, purchase.salesTax);
    EXPECT_EQ(back.paid, "20.00");
    EXPECT_EQ(back.balance, purchase.balance);
    // The address cells are joined again with carriage returns, the form in which the document
    // holds them.
    EXPECT_EQ(back.address, "12 Main St\rSpringfield");
    // The key is compared ignoring case; another date matches nothing.
    EXPECT_EQ(postedPurchase(journal, "3/15/26", "42", kPurchaseAccts).lines.size(), 0);
}

TEST(PurchaseItemRules, TheAccountRuleOfTheForm)
{
    const QString accounts = "102\t201\t510\t609\t511\t220\t6";
    // Classes 5 and 6 are open except for 510, 511 and 609, which the purchase accounts name. 201
    // and 220 pass by being named there as the payable and tax accounts, while 102 is named too
    // and is still refused.
    const std::vector<std::pair<const char*, bool>> cases{
        {"201", true},  {"220", true},  {"510", false}, {"511", false}, {"609", false},
        {"102", false}, {"401", false}, {"601", true},  {"501", true},
    };
    // A refusal holds a value when the account is not allowed, so acceptance is the absence of
    // one.
    for (const auto& [account, accepted] : cases)
        EXPECT_EQ(!accountRefusal(ItemForm::Purchase, account, accounts).has_value(), accepted)
            << account;
    // No purchase accounts: only the class counts.
    EXPECT_FALSE(accountRefusal(ItemForm::Purchase, "510", QString()).has_value());
    // Without the purchase accounts nothing marks 201 as the payable account, and class 2 alone is
    // not accepted.
    EXPECT_TRUE(accountRefusal(ItemForm::Purchase, "201", QString()).has_value());
    EXPECT_EQ(accountRefusal(ItemForm::Purchase, "401", accounts)->detail,
              "Enter purchase accounts for these items.");
}

TEST(PurchaseItemRules, QuantityTidyingAndTheAddButton)
{
    // A whole quantity gains one decimal and a longer one is rounded to two; empty stays empty and
    // does not become 0.
    EXPECT_EQ(purchaseQuantityText("2"), "2.0");
    EXPECT_EQ(purchaseQuantityText("1.239"), "1.24");
    EXPECT_EQ(purchaseQuantityText(""), "");
    // Prices keep up to three decimals, one more than amounts, so 4.125 is left as it is.
    EXPECT_EQ(tidyPrice("3.14159"), "3.142");
    EXPECT_EQ(tidyPrice("4.125"), "4.125");
    // 1.24 times 3.142 is 3.89608, rounded to cents as 3.90. A negative product is put in
    // parentheses, as in the debits of returned items.
    EXPECT_EQ(extendedAmount("1.24", "3.142"), "3.90");
    EXPECT_EQ(extendedAmount("-2.0", "4.00"), "(8.00)");

    // A line may have neither quantity nor price, or a quantity alone, but a price without a
    // quantity is incomplete.
    EXPECT_TRUE(purchaseLineComplete("Paper", "", "", "501", "Supplies"));
    EXPECT_FALSE(purchaseLineComplete("Paper", "", "2.50", "501", "Supplies"));
    EXPECT_TRUE(purchaseLineComplete("Paper", "3", "", "501", "Supplies"));
    EXPECT_FALSE(purchaseLineComplete("Paper", "3", "2.50", "501", ""));
    // A single space passes as description and as title: these fields are tested for being empty,
    // not for being blank.
    EXPECT_TRUE(purchaseLineComplete(" ", "3", "2.50", "501", " "));
}
