// The item line rules without a window: tidy forms, the Add button's
// conditions, the account rules of the three forms and the cells a line
// writes.
#include "entry/ItemLineRules.h"
#include "entry/LineAmounts.h"

#include "core/Numbers.h"
#include "support/TypedAmountCases.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace vostan;

namespace {

ItemLineFields line(const QString& description, const QString& quantity, const QString& amount,
                    const QString& account, const QString& title, const QString& date = {})
{
    return ItemLineFields{description, quantity, amount, account, title, date};
}

} // namespace

TEST(ItemLineRulesTest, TidiesQuantityAndPriceIntoTheirMasks)
{
    struct Case {
        const char* typed;
        const char* quantity;
        const char* price;
    };
    const Case cases[] = {
        {"", "", ""},
        {"2", "2.0", "2.00"},
        {"2.25", "2.25", "2.25"},
        {"0.125", "0.125", "0.125"},
        {"1.23456", "1.235", "1.235"},
        {"12.3456", "12.346", "12.346"},
        {"abc", "abc", "abc"}, // no figure: kept for Add to refuse
        {"  ", "0.0", "0.00"},
        {"-10", "-10.0", "-10.00"},
        {"1,234.5", "1234.5", "1234.50"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tidyQuantity(c.typed), c.quantity) << c.typed;
        EXPECT_EQ(tidyPrice(c.typed), c.price) << c.typed;
    }
    EXPECT_EQ(tidyPriceForLine(""), "0.00");
}

// Mended: a price that did not read was written as 0.00 or as its leading
// number, and a quantity as 0.0, with no message.
TEST(ItemLineRulesTest, AddRefusesFiguresThatDoNotRead)
{
    const auto typed = [](const QString& quantity, const QString& price) {
        return line("Widget", quantity, price, "401", "Sales");
    };
    for (const QString& junk : test::unreadableAmounts()) {
        EXPECT_EQ(tidyPrice(junk), junk) << junk.toStdString();
        EXPECT_EQ(itemLineProblem(typed("2", junk), "Price Each"),
                  unreadableAmountMessage("Price Each", junk))
            << junk.toStdString();
    }
    for (const test::ReadableAmount& amount : test::readableAmounts()) {
        EXPECT_EQ(tidyPrice(amount.typed), amount.shown) << amount.typed.toStdString();
        EXPECT_EQ(itemLineProblem(typed("2", amount.typed), "Price Each"), "");
    }
    // A price keeps its third decimal; a fourth is rounded away.
    EXPECT_EQ(itemLineProblem(typed("2", "4.1255"), "Price Each"), "");
    EXPECT_EQ(itemLineProblem(typed("2", ""), "Price Each"), "");
    EXPECT_EQ(itemLineProblem(typed("", "5"), "Price Each"), "");
    for (const char* quantity : {"abc", "12abc", "two"}) {
        EXPECT_EQ(tidyQuantity(quantity), quantity);
        EXPECT_EQ(itemLineProblem(typed(quantity, "5"), "Amount"),
                  QStringLiteral("The quantity \"%1\" is not a number.").arg(quantity));
    }
    EXPECT_TRUE(itemLineProblem(typed("2", "abc"), "Amount").startsWith("The Amount \"abc\""));
}

// Mended: a quantity was read by the locale alone, so "1e308" was a
// quantity, and the line went in with a 309-digit description and a
// credit of 0.00.  Every figure, and a quantity times its price, stays
// within what the books hold.
TEST(ItemLineRulesTest, AddRefusesFiguresTheBooksCannotHold)
{
    struct Case {
        const char* quantity;
        const char* price;
        QString problem;
    };
    const QString beyond = QStringLiteral(", the largest amount the books hold.");
    const Case cases[] = {
        {"1e308", "5.00", "The quantity \"1e308\" is not a number."},
        {"1.5e2", "5.00", "The quantity \"1.5e2\" is not a number."},
        {"inf", "5.00", "The quantity \"inf\" is not a number."},
        {"1000000000000", "0.001",
         "The quantity \"1000000000000\" is more than 999,999,999,999.99" + beyond},
        {"2", "1000000000000",
         "The Price Each amount \"1000000000000\" is more than "
         "999,999,999,999.99" +
             beyond},
        {"1000", "1000000000",
         "The quantity times the Price Each, 1,000,000,000,000.00, is more than "
         "999,999,999,999.99" +
             beyond},
        {"-1000", "1000000000",
         "The quantity times the Price Each, -1,000,000,000,000.00, is more than "
         "999,999,999,999.99" +
             beyond},
        {"999999999999.99", "1", ""},
        {"999999", "999999", ""},
        {"1", "999999999999.99", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.quantity) + " x " + c.price);
        EXPECT_EQ(
            itemLineProblem(line("Widget", c.quantity, c.price, "401", "Sales"), "Price Each"),
            c.problem);
    }
    // A receipts line's amount is its whole amount: nothing is multiplied.
    EXPECT_EQ(
        itemLineProblem(line("Widget", "1000", "1000000000", "401", "Sales"), "Amount", false), "");
    // The general entry's and the quantity request's quantity are read alike.
    QString refusal;
    EXPECT_FALSE(quantityDescription("Widget", "5.00", "1e308", &refusal));
    EXPECT_EQ(refusal, "The quantity \"1e308\" is not a number.");
}

TEST(ItemLineRulesTest, InventoryLineNeedsAQuantityOnlyForInvoicesAndPurchases)
{
    const ItemLineFields noQuantity = line("Widget", "", "5", "401", "Sales");
    EXPECT_FALSE(inventoryLineComplete(noQuantity, ItemForm::Invoice));
    EXPECT_FALSE(inventoryLineComplete(noQuantity, ItemForm::Purchase));
    EXPECT_TRUE(inventoryLineComplete(noQuantity, ItemForm::Receipts));
    EXPECT_TRUE(inventoryLineComplete(noQuantity, ItemForm::None));
    EXPECT_TRUE(inventoryLineComplete(line("Widget", "1", "5", "401", "Sales"), ItemForm::Invoice));
    // Blanks count as filled; each required field empty refuses.
    EXPECT_TRUE(inventoryLineComplete(line(" ", " ", " ", " ", " "), ItemForm::Invoice));
    EXPECT_FALSE(inventoryLineComplete(line("", "1", "5", "401", "Sales"), ItemForm::Receipts));
    EXPECT_FALSE(inventoryLineComplete(line("W", "1", "", "401", "Sales"), ItemForm::Receipts));
    EXPECT_FALSE(inventoryLineComplete(line("W", "1", "5", "", "Sales"), ItemForm::Receipts));
    EXPECT_FALSE(inventoryLineComplete(line("W", "1", "5", "401", ""), ItemForm::Receipts));
    EXPECT_EQ(itemFormNamed("invoice"), ItemForm::Invoice);
    EXPECT_EQ(itemFormNamed(""), ItemForm::None);
}

TEST(ItemLineRulesTest, FolioItemNeedsADateAndAQuantityOnlyWithAPrice)
{
    EXPECT_TRUE(folioItemComplete(line("Widget", "", "", "401", "Sales", "1/5/25")));
    EXPECT_FALSE(folioItemComplete(line("Widget", "", "12.5", "401", "Sales", "1/5/25")));
    EXPECT_TRUE(folioItemComplete(line("Widget", "2", "12.5", "401", "Sales", "soon")));
    EXPECT_FALSE(folioItemComplete(line("Widget", "2", "12.5", "401", "Sales", "")));
    EXPECT_FALSE(folioItemComplete(line("Widget", "2", "12.5", "401", "", "1/5/25")));
}

TEST(ItemLineRulesTest, FormsRefuseReservedAndForeignAccounts)
{
    const QString invoiceAccounts = "102\t110\t410\t\t\t220";
    const QString purchaseAccounts = "\t201\t\t609";
    struct Case {
        ItemForm form;
        const char* account;
        bool accepted;
    };
    const Case cases[] = {
        {ItemForm::Invoice, "401", true},   {ItemForm::Invoice, "210", true},
        {ItemForm::Invoice, "410", false},  {ItemForm::Invoice, "110", true},
        {ItemForm::Invoice, "220", true},   {ItemForm::Invoice, "102", false},
        {ItemForm::Invoice, "410-1", true}, {ItemForm::Invoice, "501", false},
        {ItemForm::Invoice, "199", false},  {ItemForm::Receipts, "601", false},
        {ItemForm::Receipts, "401", true},  {ItemForm::Purchase, "609", false},
        {ItemForm::Purchase, "201", true},  {ItemForm::Purchase, "501", true},
        {ItemForm::Purchase, "610", true},  {ItemForm::Purchase, "401", false},
        {ItemForm::None, "999", true},
    };
    for (const Case& c : cases) {
        const QString& settings = c.form == ItemForm::Purchase ? purchaseAccounts : invoiceAccounts;
        EXPECT_EQ(!accountRefusal(c.form, c.account, settings).has_value(), c.accepted)
            << c.account;
    }
    const auto refusal = accountRefusal(ItemForm::Purchase, "401", QString());
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text,
              "You're entering an account that is reserved or not used for this form.");
    EXPECT_EQ(refusal->detail, "Enter purchase accounts for these items.");
    EXPECT_EQ(accountRefusal(ItemForm::Receipts, "101", QString())->detail,
              "Enter income accounts for these items.");
    // Empty settings: only the class counts.
    EXPECT_FALSE(accountRefusal(ItemForm::Invoice, "401", QString()));
}

TEST(ItemLineRulesTest, InvoiceLineCarriesTheExtendedAmount)
{
    EXPECT_EQ(inventoryLineCells(line("Widget", "2.0", "12.50", "401", "Sales")),
              (QList<QString>{"2.0", "Widget", "12.50", "25.00", "401", "Sales"}));
    EXPECT_EQ(inventoryLineCells(line("Widget", "1.0", "-5.00", "401", "Sales")).at(3), "(5.00)");
    EXPECT_EQ(inventoryLineCells(line("Widget", "", "5.00", "401", "Sales")).at(3), "0.00");
}

TEST(ItemLineRulesTest, ReceiptsDescriptionCarriesQuantityAndUnitPrice)
{
    const QString accounts = "101\t110";
    struct Case {
        const char* quantity;
        const char* amount;
        const char* account;
        const char* description;
    };
    const Case cases[] = {
        {"3.0", "100.00", "401", "Widget-3.0-33.33"},
        {"", "100.00", "401", "Widget"},
        {"0.0", "100.00", "401", "Widget"},
        {"-2.0", "100.00", "401", "Widget"},
        {"3.0", "100.00", "110", "Widget"},
        {"1.25", "10.00", "401", "Widget-1.25-8.00"},
        // Kept in double precision: the unit price keeps its cents.
        {"1.0", "1234567.89", "401", "Widget-1.0-1234567.89"},
    };
    for (const Case& c : cases) {
        const ItemLineFields typed = line("Widget", c.quantity, c.amount, c.account, "Sales");
        EXPECT_EQ(receiptsDescription(typed, accounts), c.description) << c.quantity;
    }
    EXPECT_EQ(receiptsLineCells(line("Widget", "3.0", "100.00", "401", "Sales"), accounts),
              (QList<QString>{"Widget-3.0-33.33", "401", "100.00", "Sales"}));
    // Without settings there is no receivables account to collect on.
    EXPECT_EQ(receiptsDescription(line("Widget", "3.0", "9.00", "", "T"), QString()),
              "Widget-3.0-3.00");
}

TEST(ItemLineRulesTest, FolioItemIsDatedAndPricedAfterRounding)
{
    EXPECT_EQ(folioItemCells(line("Widget", "2.0", "12.50", "401", "Sales", "1/5/25")),
              (QList<QString>{"1/5/25", "2.0", "Widget", "12.50", "25.00", "401", "Sales"}));
    EXPECT_EQ(folioItemCells(line("W", "1.0", "1000.00", "401", "S", "d")).at(4), "1000.00");
    EXPECT_EQ(folioItemCells(line("W", "1.5", "-10.00", "401", "S", "d")).at(4), "(15.00)");
    EXPECT_EQ(folioItemCells(line("W", "", "0.00", "401", "S", "d")).at(4), "0.00");
}

TEST(ItemLineRulesTest, ReceiptsDescriptionSplitsOnlyItemLines)
{
    struct Case {
        const char* cell;
        const char* description;
        const char* quantity;
    };
    const Case cases[] = {
        {"Widget-3-2.50", "Widget", "3"},
        {"Widget", "Widget", ""},
        {"Widget-3-0", "Widget-3-0", ""},
        {"Widget-3", "Widget-3", ""},
    };
    for (const Case& c : cases) {
        const DescriptionAndQuantity split = splitReceiptsDescription(c.cell);
        EXPECT_EQ(split.description, c.description) << c.cell;
        EXPECT_EQ(split.quantity, c.quantity) << c.cell;
    }
}

// Mended: the requested quantity went into the description as a whole
// number (2.4 as 2) and a quantity of zero or less was passed over in
// silence; it keeps its decimals now and is refused with a message.
TEST(ItemLineRulesTest, RequestedQuantityKeepsItsDecimalsAndTheExactUnitPrice)
{
    struct Case {
        const char* description;
        const char* amount;
        const char* quantity;
        const char* result;
    };
    const Case cases[] = {
        {"Widget", "100", "3", "Widget-3.0-33.33"},
        {"Widget", "12", "2.4", "Widget-2.4-5.00"},
        {"", "100", "3", "-3.0-33.33"},
        {"Widget", "", "3", "Widget-3.0-0.00"},
        {"Widget-3.0-33.33", "100", "2", "Widget-3.0-33.33-2.0-50.00"},
        {"Widget", "-10", "2", "Widget-2.0--5.00"},
        {"Widget", "100.125", "1", "Widget-1.0-100.13"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(quantityDescription(c.description, c.amount, c.quantity), QString(c.result))
            << c.quantity;
    for (const char* none : {"0", "-2"}) {
        QString refusal;
        EXPECT_FALSE(quantityDescription("Widget", "100", none, &refusal)) << none;
        EXPECT_EQ(refusal, "The quantity must be more than zero.");
    }
    // Text that is no number is refused as such, never read by its leading
    // digits ("12abc" was 12).
    for (const char* junk : {"two words", "12abc", "1,2,3"}) {
        QString refusal;
        EXPECT_FALSE(quantityDescription("Widget", "100", junk, &refusal)) << junk;
        EXPECT_EQ(refusal, QStringLiteral("The quantity \"%1\" is not a number.").arg(junk));
    }
}

TEST(ItemLineRulesTest, ClockHoursAndPriceListDrops)
{
    EXPECT_EQ(clockHours(5400), "1.50");
    EXPECT_EQ(clockHours(0), "0.00");
    const auto drop = priceListDrop("fromPriceList\tWidget\t5.00\t3.00\t401\t501");
    ASSERT_TRUE(drop);
    EXPECT_EQ(drop->product, "Widget");
    EXPECT_EQ(drop->price, "5.00");
    EXPECT_EQ(drop->cost, "3.00");
    EXPECT_EQ(drop->incomeAccount, "401");
    EXPECT_EQ(drop->purchaseAccount, "501");
    EXPECT_FALSE(priceListDrop("fromDescriptions\tWidget\t401"));
}

// Mended: the tidied texts, already in the program's own form, were read a
// second time the locale's way, so where the decimal mark is a comma
// "1.50" could read as 150.  Typed input is read once; stored texts are
// read as written.
TEST(ItemLineRulesTest, StoredTextsReadTheSameInEveryLocale)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Typed the German way, read once by the locale.
    EXPECT_EQ(tidyQuantity("1,5"), "1.5");
    EXPECT_EQ(tidyPrice("1.234,5"), "1234.50");
    // Tidied texts are read as written.
    EXPECT_EQ(folioItemCells(line("W", "1.125", "2.00", "401", "S", "d")).at(4), "2.25");
    EXPECT_EQ(receiptsDescription(line("Widget", "1.125", "4.50", "401", "Sales"), QString()),
              "Widget-1.13-4.00");
    EXPECT_EQ(extendedAmount("1.125", "2.00"), "2.25");
    QLocale::setDefault(before);
}
