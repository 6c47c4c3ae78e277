#include "entry/InvoiceTotals.h"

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
        {"parenthesised credit adds nothing but counts; minus subtracts",
         {{{"(40.00)", true}, {"-50.00", false}, {"100.00", false}}, "", "", ""},
         {"3 item(s)", "50.00", "", "50.00", "0.00", "", "50.00"}},
        {"negative discount shows in parentheses and reads as zero",
         {{{"100.00", true}, {"200.00", false}}, "-5", "", ""},
         {"2 item(s)", "300.00", "(15.00)", "300.00", "105.00", "", "300.00"}},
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
    EXPECT_EQ(typedAmountText("abc"), "0.00");
    EXPECT_EQ(percentFromAmount("10.00", "300.00"), "3.33");
    // No total: no percent rather than an infinite one.
    EXPECT_EQ(percentFromAmount("10.00", "0.00"), "");
}
