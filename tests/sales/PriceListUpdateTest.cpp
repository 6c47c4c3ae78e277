/*
 * Checks aProduct and deleteProduct, which count one item text into or out of the PriceList table
 * of an open ledger. Sales, Folios and Cash rows share a product's price and sold quantity, while
 * Purchases rows have a product of their own with a cost and a purchased quantity. The tests call
 * these functions directly on a database and then compare the stored rows, in which NULL marks the
 * fields of the other side.
 */
#include "sales/PriceListUpdate.h"
#include "file/LedgerFixture.h"
#include "file/LedgerSchema.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace vostan;

namespace {

// The folder comes first so that it outlives the database whose file it holds.
struct PriceListFile {
    test::TempFolder folder;
    Database db;
    PriceListFile()
    {
        db.open(folder.path("prices.ldg"));
        db.exec(createStatement(u"PriceList"));
    }
    QStringList rows() { return test::tableRows(db, "PriceList"); }
};

} // namespace

TEST(PriceListUpdate, SalesAddToTheProductOfTheSamePriceOrAddANewOne)
{
    PriceListFile file;
    aProduct(file.db, "Widget-2-10.50", "401", "Sales");
    aProduct(file.db, "Widget-3-10.50", "402", "sales"); // words ignore case
    aProduct(file.db, "Widget-1-9.99", "401", "Folios");
    // The three words count on the same side: 2 + 3 + 0.25 = 5.25. The account stays 401 from the
    // first row, though a later one named 402.
    aProduct(file.db, "Widget-0.25-10.50", "401", "Cash");
    EXPECT_EQ(file.rows(), QStringList({"Widget|10.50|NULL|5.25|NULL|401|NULL",
                                        "Widget|9.99|NULL|1.0|NULL|401|NULL"}));
}

TEST(PriceListUpdate, PurchasesCountTheirOwnCostAndQuantity)
{
    PriceListFile file;
    aProduct(file.db, "Widget-2-10.50", "401", "Sales");
    aProduct(file.db, "Widget-10-10.50", "510", "Purchases");
    aProduct(file.db, "Widget-5-10.50", "510", "Purchases");
    // The same name and figure on the purchase side does not touch the sale: 2.0 stays, and 10 + 5
    // = 15.0 is counted beside it.
    EXPECT_EQ(file.rows(), QStringList({"Widget|10.50|NULL|2.0|NULL|401|NULL",
                                        "Widget|NULL|10.50|NULL|15.0|NULL|510"}));
}

TEST(PriceListUpdate, RowsWithoutAPriceOrAnotherJournalLeaveThePriceListAlone)
{
    PriceListFile file;
    // A price must be present and above zero; missing, empty, zero and negative ones are passed
    // over.
    for (const char* description :
         {"Deposit", "Widget-2", "Widget-2-0", "Widget-2--1", "Widget-2-"})
        aProduct(file.db, description, "401", "Sales");
    aProduct(file.db, "Widget-2-10.50", "690", "General");
    aProduct(file.db, "Widget-2-10.50", "690", "");
    EXPECT_TRUE(file.rows().isEmpty());
}

TEST(PriceListUpdate, DeleteProductTakesAwayFromTheFirstMatchingProductOnly)
{
    PriceListFile file;
    aProduct(file.db, "Widget-3-10.00", "401", "Sales");
    aProduct(file.db, "Widget-3-10.00", "401", "Sales");
    // The account plays no part in the match: 999 still takes 3 from the 6 counted on 401.
    deleteProduct(file.db, "Widget-3-10.00", "999", "Sales");
    EXPECT_EQ(file.rows(), QStringList({"Widget|10.00|NULL|3.0|NULL|401|NULL"}));
    // 3 - 3 - 3 = -3, with Cash and Folios taken from the sales side.
    deleteProduct(file.db, "Widget-3-10.00", "", "Cash");
    deleteProduct(file.db, "Widget-3-10.00", "", "Folios");
    // The count goes below zero and the product stays.
    EXPECT_EQ(file.rows(), QStringList({"Widget|10.00|NULL|-3.0|NULL|401|NULL"}));
    // Nothing is created for an item never counted, nor for another side.
    deleteProduct(file.db, "Gadget-1-5.00", "401", "Sales");
    deleteProduct(file.db, "Widget-1-10.00", "510", "Purchases");
    EXPECT_EQ(file.rows(), QStringList({"Widget|10.00|NULL|-3.0|NULL|401|NULL"}));
}

TEST(PriceListUpdate, ALedgerWithoutFileOrTableCountsNothingAndRaisesNothing)
{
    // Posting must go on without a price list, so a database never opened and one without the
    // table are both passed over without an exception.
    Database unsaved;
    EXPECT_NO_THROW(aProduct(unsaved, "Widget-1-10.00", "401", "Sales"));
    test::TempFolder folder;
    Database noTable;
    noTable.open(folder.path("bare.ldg"));
    EXPECT_NO_THROW(aProduct(noTable, "Widget-1-10.00", "401", "Sales"));
    EXPECT_NO_THROW(deleteProduct(noTable, "Widget-1-10.00", "401", "Sales"));
}

TEST(PriceListUpdate, AProductNamedWithAHyphenKeepsItsQuantityAndPrice)
{
    // Mended fault: "T-shirt-2-10.00" was counted as the product "T" at the
    // price 2 with no quantity.
    PriceListFile file;
    aProduct(file.db, "T-shirt-2-10.00", "401", "Sales");
    aProduct(file.db, "T-shirt-1-10.00", "401", "Sales");
    // A text written by hand with a fourth part keeps its first three.
    aProduct(file.db, "Widget-3-4.00-blue", "401", "Sales");
    EXPECT_EQ(file.rows(), QStringList({"T-shirt|10.00|NULL|3.0|NULL|401|NULL",
                                        "Widget|4.00|NULL|3.0|NULL|401|NULL"}));
}
