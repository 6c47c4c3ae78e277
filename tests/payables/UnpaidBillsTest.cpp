// Stored and listed bills, the drag text, amounts as listed, the total and
// the date order.
#include "payables/UnpaidBills.h"

#include <gtest/gtest.h>

using namespace vostan;

TEST(UnpaidBills, StoredRecordsAndListedBillsConvertBothWays)
{
    // The stored record and Bill order their fields differently: the memo is sixth in the record
    // but third in Bill, ahead of the amount. Address lines are parted by \r, which keeps them
    // inside one tab-separated field.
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

    // Empty entries are skipped wherever they stand, so these four entries yield two bills, in
    // stored order.
    const QStringList stored{QString(), "1/15/21\tA\t1,234.50\t601\tRent\t\t", QString(),
                             "1/10/21\tB\t.50\t602\tPhone\t\t"};
    const std::vector<Bill> bills = billsFromArray(stored);
    ASSERT_EQ(bills.size(), 2u);
    EXPECT_EQ(bills[0].payee, "A");
    EXPECT_EQ(bills[1].payee, "B");
    // 1,234.50 + .50 = 1,235.00; a total below one is written without a leading zero.
    EXPECT_EQ(billsTotalText(bills), "Total Items Pending:  1,235.00");
    EXPECT_EQ(billsTotalText({}), "Total Items Pending:  .00");
    // The array starts with an empty entry again, but the blank between the bills is not restored:
    // four entries come back as three.
    EXPECT_EQ(arrayFromBills(QString(), bills),
              (QStringList{QString(), "1/15/21\tA\t1,234.50\t601\tRent\t\t",
                           "1/10/21\tB\t.50\t602\tPhone\t\t"}));
}

TEST(UnpaidBills, TheDragTextCarriesTheBillAndItsMarker)
{
    const Bill bill{
        "3/1/21", "Acme Supply", "J-17", "1,234.50", "611", "Supplies", "12 Main St\rSpringfield"};
    // The drag text follows Bill's order, not the stored one, and drops the thousands comma, so
    // billFromItem would misread it. The marker comes last.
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
    // Text that is not taken as an amount comes back unchanged, and that includes exponent
    // notation such as 1e-3.
    for (const auto& c : cases)
        EXPECT_EQ(billAmountText(QString::fromLatin1(c.typed)), c.listed) << c.typed;
    EXPECT_EQ(editedAmountText(u"1,234.50"), "1234.50");
}

TEST(UnpaidBills, SortingByDateThenByPayee)
{
    // Two bills share 1/15/21 and start with Zed ahead of Acme, so only the payee comparison can
    // put them right.
    std::vector<Bill> bills{{"1/15/21", "Zed", "", "1.00", "601", "T1", "addr"},
                            {"1/10/21", "Baker", "", "2.00", "602", "T2", ""},
                            {"1/15/21", "Acme", "", "3.00", "603", "T3", ""}};
    sortBillsByDate(bills);
    EXPECT_EQ(bills[0].payee, "Baker");
    EXPECT_EQ(bills[1].payee, "Acme");
    EXPECT_EQ(bills[2].payee, "Zed");
    // The address has to travel with its bill when the rows change places.
    EXPECT_EQ(bills[2].mailing, "addr");
}

TEST(UnpaidBills, RowsAreColouredByAccountClassOrStriped)
{
    // Entry 0 switches the colours on or off; the others are found by the account's first digit,
    // so 611 takes entry 6.
    QStringList colours(10);
    colours[0] = QStringLiteral("colorsOn");
    colours[6] = QStringLiteral("10,20,30");
    const QColor stripe(242, 234, 211);
    EXPECT_EQ(billCellFill(colours, 0, 2, u"611", false), QColor(10, 20, 30));
    EXPECT_EQ(billCellFill(colours, 2, 2, u"", false), stripe); // below the last bill
    EXPECT_EQ(billCellFill(colours, 2, 2, u"", true), QColor(206, 229, 227));
    // An account that does not start with a digit has no class, so the row gets no fill at all,
    // not even a stripe.
    EXPECT_FALSE(billCellFill(colours, 0, 2, u"X1", false).has_value());

    colours[0] = QStringLiteral("colorsOff");
    // With colours off the account is ignored: even rows take the stripe and odd rows are white,
    // counting from 0.
    EXPECT_EQ(billCellFill(colours, 0, 1, u"611", false), stripe);
    EXPECT_EQ(billCellFill(colours, 1, 1, u"611", false), QColor(255, 255, 255));
    EXPECT_EQ(billCellFill(colours, 4, 1, u"", false), stripe); // striped below too
    // A first entry that is neither colorsOn nor colorsOff yields no fill.
    EXPECT_FALSE(billCellFill({QStringLiteral("other")}, 0, 1, u"611", false).has_value());
}

TEST(UnpaidBills, ADropOnTheCheckQueueIsToldByItsMarker)
{
    const QString bill = billDragText(Bill{"3/1/21", "Acme", "", "5.00", "601", "Rent", ""});
    // The marker inside the text outranks the second argument, so a bill is still a bill when that
    // argument names the cash journal.
    EXPECT_EQ(checkprintDropOf(bill, u""), CheckprintDrop::Bill);
    EXPECT_EQ(checkprintDropOf(bill, u"fromCashJournal"), CheckprintDrop::Bill);
    // A bank row carries no marker of its own; only the second argument tells it from other text.
    EXPECT_EQ(checkprintDropOf(u"1/5/21\tAcme\t1001", u"fromCashJournal"), CheckprintDrop::Check);
    EXPECT_EQ(checkprintDropOf(u"fromPayJnl\t1/5/21\tAnn\t2001", u"fromPayrollJournal"),
              CheckprintDrop::Paycheck);
    EXPECT_EQ(checkprintDropOf(u"fromDescriptions\tAcme\t601", u"fromDescriptions\tAcme\t601"),
              CheckprintDrop::Other);

    // The queue entry keeps date, number and payee and leaves out the account and amount. With the
    // payee last, the first two semicolons still part the fields even when the name holds one.
    // Paycheck text opens with its marker, so its fields sit one place further along.
    const PrintQueueItem check = checkItemOf(u"1/5/21\tAcme; Sons\t1001\t601\t5.00");
    EXPECT_EQ(check.toString(), "1/5/21;1001;Acme; Sons"); // nothing escaped
    EXPECT_EQ(paycheckItemOf(u"fromPayJnl\t1/5/21\tAnn Lee\t2001").toString(),
              "1/5/21;2001;Ann Lee");
}
