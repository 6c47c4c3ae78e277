/*
 * Checks how journalDescriptions gathers description and account pairs from journal rows: which
 * rows count, which duplicate wins and in what order the pairs come out. The whole list is
 * compared, so order matters as much as content.
 */
#include "ledger/JournalDescriptions.h"

#include <gtest/gtest.h>

using namespace vostan;

namespace {

JournalRow row(const QString& description, const QString& account)
{
    return JournalRow({"3/5/21", description, "1", account, "1.00", "", "Bank", "T"});
}

using Entries = QList<DescriptionEntry>;

} // namespace

TEST(JournalDescriptionsTest, LastRowOfADescriptionGivesTextAndAccount)
{
    const std::vector<JournalRow> rows{row("Rent", "6100"), row("Fuel", "6200"),
                                       row("rent", "6200"), row("", "6100")};
    // The later "rent" replaces both the spelling and the account of "Rent", and the row without a
    // description gives no entry.
    EXPECT_EQ(journalDescriptions(rows, u"Cash"), (Entries{{"Fuel", "6200"}, {"rent", "6200"}}));
    EXPECT_EQ(journalDescriptions(rows, u"general").size(), 2);
    EXPECT_TRUE(journalDescriptions(rows, u"PayJnl").isEmpty());
    EXPECT_TRUE(journalDescriptions({}, u"Cash").isEmpty());
}

TEST(JournalDescriptionsTest, WhichRowsCountDependsOnTheJournal)
{
    const std::vector<JournalRow> rows{
        row("Acme", "1200"),          row("Big Sale", "4000"),      row("Nobody", ""),
        row("Letters", "A10"),        row("Widget-2-5.00", "4010"), row("Widget-1-5.00", "4010"),
        row("Gadget-1-2.00", "1010"), row("-5.00", "4010")};
    // Accounts 4000 and 4010 drop out here, while an empty account and the non-numeric A10 stay,
    // and "Gadget-1-2.00" is not cut.
    const Entries balanceSide{
        {"Acme", "1200"}, {"Gadget-1-2.00", "1010"}, {"Letters", "A10"}, {"Nobody", ""}};
    for (const char16_t* name : {u"Sales", u"Purchases", u"Folios"})
        EXPECT_EQ(journalDescriptions(rows, name), balanceSide);
    // Both Widget rows are cut at their first hyphen and merge into one; "-5.00" is cut to nothing
    // and drops out.
    EXPECT_EQ(journalDescriptions(rows, u"Retail"),
              (Entries{{"Big Sale", "4000"}, {"Widget", "4010"}}));
}

TEST(JournalDescriptionsTest, SortedByDescriptionWithPrefixesFirst)
{
    const std::vector<JournalRow> rows{row("Rent A", "6100"), row("water", "6300"),
                                       row("Rent", "6100"), row("Acme", "6000")};
    EXPECT_EQ(journalDescriptions(rows, u"Cash"),
              (Entries{{"Acme", "6000"}, {"Rent", "6100"}, {"Rent A", "6100"}, {"water", "6300"}}));
}
