#include "entry/InvoiceTotals.h"

#include "support/StoredAmountCases.h"
#include "support/TypedAmountCases.h"

#include <gtest/gtest.h>

using namespace vostan;

namespace {

struct TotalsCase {
    const char* what;
    TotalsInput input;
    TotalsTexts expected;
};

} // namespace

TEST(InvoiceTotals, RecomputesTheBlock)
{
    const TotalsCase cases[] = {
        {"empty invoice", {{}, "", "", ""}, {"0 item(s)", "0.00", "", "0.00", "0.00", "", "0.00"}},
        {"discount, tax and payment",
         {{{"100.00", true}, {"200.00", false}}, "10", "8", "50"},
         {"2 item(s)", "300.00", "30.00", "270.00", "90.00", "7.20", "227.20"}},
        {"percent derived from an amount governs",
         {{{"300.00", false}}, "3.33", "", ""},
         {"1 item(s)", "300.00", "9.99", "290.01", "0.00", "", "290.01"}},
        {"rate of zero shows a zero tax",
         {{{"10.00", true}}, "", "0", ""},
         {"1 item(s)", "10.00", "", "10.00", "10.00", "0.00", "10.00"}},
        {"overpaid balance in parentheses",
         {{{"30.00", false}}, "", "", "50.00"},
         {"1 item(s)", "30.00", "", "30.00", "0.00", "", "(20.00)"}},
        // Mended: a line shown as (40.00) was read as 0 and left out of the totals.
        {"negative lines subtract, in parentheses or with a minus sign",
         {{{"(40.00)", true}, {"-50.00", false}, {"100.00", false}}, "", "", ""},
         {"3 item(s)", "10.00", "", "10.00", "(40.00)", "", "10.00"}},
        {"negative discount shows in parentheses and adds to the net",
         {{{"100.00", true}, {"200.00", false}}, "-5", "", ""},
         {"2 item(s)", "300.00", "(15.00)", "315.00", "105.00", "", "315.00"}},
    };
    for (const TotalsCase& c : cases) {
        const TotalsTexts t = computeTotals(c.input);
        EXPECT_EQ(t.itemCount, c.expected.itemCount) << c.what;
        EXPECT_EQ(t.totalSale, c.expected.totalSale) << c.what;
        EXPECT_EQ(t.salesDiscount, c.expected.salesDiscount) << c.what;
        EXPECT_EQ(t.netSale, c.expected.netSale) << c.what;
        EXPECT_EQ(t.taxableSale, c.expected.taxableSale) << c.what;
        EXPECT_EQ(t.salesTax, c.expected.salesTax) << c.what;
        EXPECT_EQ(t.balance, c.expected.balance) << c.what;
    }
}

TEST(InvoiceTotals, RewritesTypedFields)
{
    EXPECT_EQ(discountPercentText("10"), "10.0");
    EXPECT_EQ(discountPercentText("2.5"), "2.5");
    EXPECT_EQ(discountPercentText("1.236"), "1.24");
    EXPECT_EQ(typedAmountText("50"), "50.00");
    // Text that is no amount stays as typed, for Post to refuse.
    for (const QString& junk : test::unreadableAmounts()) {
        EXPECT_EQ(typedAmountText(junk), junk) << junk.toStdString();
        EXPECT_EQ(discountPercentText(junk), junk) << junk.toStdString();
    }
    for (const test::ReadableAmount& amount : test::readableAmounts())
        EXPECT_EQ(typedAmountText(amount.typed), amount.shown) << amount.typed.toStdString();
    EXPECT_EQ(percentFromAmount("10.00", "300.00"), "3.33");
    // No total: no percent rather than an infinite one.
    EXPECT_EQ(percentFromAmount("10.00", "0.00"), "");
    EXPECT_EQ(percentFromAmount("10.00", ""), "");
    // Amounts shown in parentheses keep their sign.
    EXPECT_EQ(percentFromAmount("10.00", "(200.00)"), "-5.0");
}

TEST(InvoiceTotals, ItemAmountsReadAsTheFiguresTheyShow)
{
    // Mended fault: a grouped item amount ("1,234.50") counted as 1.
    for (const test::StoredAmount& c : test::storedAmounts()) {
        SCOPED_TRACE(c.cell.toStdString());
        const TotalsTexts t = computeTotals({{{c.cell, true}}, "", "", "", false});
        EXPECT_EQ(t.totalSale, formatMask(c.value, u"######0.00;(######0.00)"));
    }
}

TEST(InvoiceTotals, FolioKindsChooseTheItems)
{
    // kind, invoiced, done -> counted
    const struct {
        int kind;
        bool invoiced;
        bool done;
        bool counted;
    } cases[] = {
        // Mended: "All Folio Items" counted invoiced items, which their
        // invoice already carries, so the folio's balance held them twice.
        {0, true, true, false},  {0, false, false, true}, {3, false, false, true},
        {3, false, true, false}, {3, true, false, false}, {7, false, false, true},
        {10, false, true, true}, {10, true, true, false}, {12, false, false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(folioItemCounted(c.kind, c.invoiced, c.done), c.counted)
            << c.kind << ' ' << c.invoiced << ' ' << c.done;
}

TEST(InvoiceTotals, FolioTotalsDropDiscountAndTaxOverNothingAndTakeNoPayment)
{
    TotalsInput nothing{{{"50.00", true}, {"-50.00", false}}, "10", "8", "20", true};
    TotalsTexts t = computeTotals(nothing);
    EXPECT_EQ(t.totalSale, "0.00");
    EXPECT_EQ(t.salesDiscount, "");
    EXPECT_EQ(t.salesTax, "");
    EXPECT_EQ(t.balance, "0.00");

    TotalsInput some{{{"100.00", true}}, "10", "8", "20", true};
    t = computeTotals(some);
    EXPECT_EQ(t.salesDiscount, "10.00");
    EXPECT_EQ(t.salesTax, "7.20");
    // The typed payment plays no part in a folio.
    EXPECT_EQ(t.balance, "97.20");

    // A negative total is not 0.00: discount and tax are shown, in parentheses.
    TotalsInput negative{{{"-100.00", true}}, "10", "8", "", true};
    t = computeTotals(negative);
    EXPECT_EQ(t.totalSale, "(100.00)");
    EXPECT_EQ(t.salesDiscount, "(10.00)");
    EXPECT_EQ(t.balance, "(97.20)");
}

// Mended: a tax rate was read by its leading number alone, so a rate of
// "1e308" (typed, or stored in the rates list) made an infinite tax that
// was shown and posted.  Totals the books cannot hold are shown empty and
// refused, naming the field that makes them.
TEST(InvoiceTotals, FiguresBeyondTheBooksAreLeftEmptyAndNamed)
{
    const TotalsCaptions captions{"Sales Discount percent", "Sales tax rate"};
    const struct {
        const char* what;
        TotalsInput input;
        QString problem; // empty: every figure is held
        QString salesTax;
        QString balance;
    } cases[] = {
        {"a rate as the rates list may keep it",
         {{{"100.00", true}}, "", "7,25%", ""},
         "",
         "7.00",
         "107.00"},
        {"a rate with three decimals", {{{"100.00", true}}, "", "8.875", ""}, "", "8.88", "108.88"},
        {"an overflowing rate",
         {{{"100.00", true}}, "", "1e308", ""},
         amountBeyondMessage("The Sales tax rate \"1e308\""),
         "",
         ""},
        // Read as 0 by the plain reading: no tax, but refused all the same.
        {"a rate past any double",
         {{{"100.00", true}}, "", "1e400", ""},
         amountBeyondMessage("The Sales tax rate \"1e400\""),
         "0.00",
         "100.00"},
        {"a rate that is no number",
         {{{"100.00", true}}, "", "abc", ""},
         "The Sales tax rate \"abc\" is not a number.",
         "0.00",
         "100.00"},
        {"a rate that is held making a tax that is not",
         {{{"999999999.00", true}}, "", "999999", ""},
         amountBeyondMessage("The Sales tax rate \"999999\" makes a tax that"),
         "",
         ""},
        {"an overflowing rate over untaxed items",
         {{{"100.00", false}}, "", "1e20", ""},
         amountBeyondMessage("The Sales tax rate \"1e20\""),
         "0.00",
         "100.00"},
        {"a discount that is held making one that is not",
         {{{"999999999.00", false}}, "999999", "", ""},
         amountBeyondMessage("The Sales Discount percent \"999999\" makes a discount that"),
         "",
         ""},
        {"items adding up past the largest",
         {{{"999999999999.99", false}, {"999999999999.99", false}}, "", "", ""},
         amountBeyondMessage("The total of the items"),
         "",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(totalsProblem(c.input, captions), c.problem);
        const TotalsTexts t = computeTotals(c.input);
        EXPECT_EQ(t.salesTax, c.salesTax);
        EXPECT_EQ(t.balance, c.balance);
        for (const QString& shown :
             {t.totalSale, t.salesDiscount, t.netSale, t.taxableSale, t.salesTax, t.balance}) {
            EXPECT_FALSE(shown.contains(u"inf", Qt::CaseInsensitive)) << shown.toStdString();
            EXPECT_LE(shown.size(), 18) << shown.toStdString();
        }
    }
}
