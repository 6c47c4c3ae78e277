// Stored and listed bills, the drag text, amounts as listed, the total and
// the date order.
#include "payables/UnpaidBills.h"

#include <gtest/gtest.h>

using namespace vostan;

TEST(UnpaidBills, StoredRecordsAndListedBillsConvertBothWays)
{
    const Bill bill = billFromItem(
        u"3/1/21\tAcme Supply\t1,234.50\t611\tSupplies\tJ-17\t12 Main St\rSpringfield");
    EXPECT_EQ(bill, (Bill{"3/1/21", "Acme Supply", "J-17", "1,234.50", "611", "Supplies",
                          "12 Main St\rSpringfield"}));
    EXPECT_EQ(unpaidItem(bill),
              "3/1/21\tAcme Supply\t1,234.50\t611\tSupplies\tJ-17\t12 Main St\rSpringfield");

    // Six fields: no mailing address, written back with a seventh, empty one.
    const Bill six = billFromItem(u"1/10/21\tBaker\t.50\t601\tRent\tmemo");
    EXPECT_TRUE(six.mailing.isEmpty());
    EXPECT_EQ(unpaidItem(six), "1/10/21\tBaker\t.50\t601\tRent\tmemo\t");

    const QStringList stored{QString(), "1/15/21\tA\t1,234.50\t601\tRent\t\t", QString(),
                             "1/10/21\tB\t.50\t602\tPhone\t\t"};
    const std::vector<Bill> bills = billsFromArray(stored);
    ASSERT_EQ(bills.size(), 2u);
    EXPECT_EQ(bills[0].payee, "A");
    EXPECT_EQ(bills[1].payee, "B");
    EXPECT_EQ(billsTotalText(bills), "Total Items Pending:  1,235.00");
    EXPECT_EQ(billsTotalText({}), "Total Items Pending:  .00");
    EXPECT_EQ(arrayFromBills(QString(), bills),
              (QStringList{QString(), "1/15/21\tA\t1,234.50\t601\tRent\t\t",
                           "1/10/21\tB\t.50\t602\tPhone\t\t"}));
}

TEST(UnpaidBills, TheDragTextCarriesTheBillAndItsMarker)
{
    const Bill bill{
        "3/1/21", "Acme Supply", "J-17", "1,234.50", "611", "Supplies", "12 Main St\rSpringfield"};
    EXPECT_EQ(billDragText(bill), "3/1/21\tAcme Supply\tJ-17\t1234.50\t611\tSupplies\t"
                                  "12 Main St\rSpringfield\tfrom unpaids");
}

TEST(UnpaidBills, AmountsAreListedWithTwoDecimals)
{
    const struct {
        const char* typed;
        const char* listed;
    } cases[] = {{"1234.5", "1,234.50"}, {"1,234.5", "1,234.50"}, {"0.5", ".50"},
                 {"-20", "-20.00"},      {"abc", "abc"}, // no amount: left for Add to refuse
                 {"1e-3", "1e-3"}};
    for (const auto& c : cases)
        EXPECT_EQ(billAmountText(QString::fromLatin1(c.typed)), c.listed) << c.typed;
    EXPECT_EQ(editedAmountText(u"1,234.50"), "1234.50");
}

TEST(UnpaidBills, SortingByDateThenByPayee)
{
    std::vector<Bill> bills{{"1/15/21", "Zed", "", "1.00", "601", "T1", "addr"},
                            {"1/10/21", "Baker", "", "2.00", "602", "T2", ""},
                            {"1/15/21", "Acme", "", "3.00", "603", "T3", ""}};
    sortBillsByDate(bills);
    EXPECT_EQ(bills[0].payee, "Baker");
    EXPECT_EQ(bills[1].payee, "Acme");
    EXPECT_EQ(bills[2].payee, "Zed");
    EXPECT_EQ(bills[2].mailing, "addr");
}
