// Which accounts the Cash Paid Out dialog takes, and the titles its
// account pop-up offers.
#include "entry/PaidOutRules.h"

#include <gtest/gtest.h>

using namespace vostan;

namespace {

// Receivables 110, sales discounts 410, short or over 609, sales refunds 411,
// sales tax payable 220.
const QString kAccounts = "101\t110\t410\t609\t411\t220\t6.5\tVAToff\tnoFolioDates";

} // namespace

// A typed number gets one of three verdicts while it is still being entered. Partial means it may
// yet become an account named in the account text, so the field has to wait; Accepted and Refused
// judge the number as it stands.
TEST(PaidOutAccountRules, AcceptRefuseOrWaitForTheWholeNumber)
{
    using enum PaidOutAccount;
    struct Case {
        QString typed;
        QString accounts;
        PaidOutAccount expected;
    };
    // With the accounts given, 2 and 22 wait because 220 is named, while 221 can no longer become
    // it. 412 fails the same way beside 410 and 411. A 6 is accepted at once, 609 is refused as a
    // whole number, and 6090 passes, so the refusal must not be a prefix test. 1 is refused
    // although 110 and 101 begin with it. Without accounts there is nothing to wait for, so 401 is
    // accepted outright.
    const Case cases[] = {
        {"2", kAccounts, Partial},    {"22", kAccounts, Partial},
        {"220", kAccounts, Accepted}, {"221", kAccounts, Refused},
        {"4", kAccounts, Partial},    {"41", kAccounts, Partial},
        {"410", kAccounts, Accepted}, {"411", kAccounts, Accepted},
        {"412", kAccounts, Refused},  {"42", kAccounts, Refused},
        {"6", kAccounts, Accepted},   {"60", kAccounts, Accepted},
        {"609", kAccounts, Refused},  {"6090", kAccounts, Accepted},
        {"1", kAccounts, Refused},    {"3", kAccounts, Refused},
        {"a", kAccounts, Refused},    {" ", kAccounts, Refused},
        {"110", kAccounts, Refused},  {"101", kAccounts, Refused},
        {"501", kAccounts, Accepted}, {"401", "", Accepted},
        {"3", "", Refused},           {"9", "", Accepted},
    };
    // The message tells the two account texts apart because 3 stands in the table under both.
    for (const Case& c : cases)
        EXPECT_EQ(paidOutAccount(c.typed, c.accounts), c.expected)
            << c.typed.toStdString() << " with " << (c.accounts.isEmpty() ? "no" : "the")
            << " invoice accounts";
}

TEST(PaidOutAccountRules, RefusalNamesWhatAPaidOutMayUse)
{
    EXPECT_EQ(paidOutAccountRefusal(),
              "You're entering an account that is not used for this part of the form.");
    EXPECT_EQ(paidOutAccountRefusalDetail(),
              "Enter expense, discount or refund accounts for purchase items.");
}

TEST(PaidOutAccountOffers, TitlesOfMatchingNumbersOnceInChartOrder)
{
    // The rows vary what the offers must cope with: 501 and 601 differ in the case of their titles
    // alone, 610 has no title, and 401 begins with 4 without being the discounts or the refunds
    // account.
    const QList<ChartRow> chart{{"220", "Tax Payable", false, {}},
                                {"221", "Wages Payable", false, {}},
                                {"401", "Sales", false, {}},
                                {"410", "Discounts", false, {}},
                                {"411", "Refunds", false, {}},
                                {"501", "Supplies", false, {}},
                                {"601", "supplies", false, {}},
                                {"609", "Short and Over", false, {}},
                                {"610", "", false, {}}};
    // 610 matches but has no title to offer, and supplies is spelled as 601 has it, not as 501.
    EXPECT_EQ(paidOutAccountOffers(chart, "6", kAccounts),
              QStringList({"supplies", "Short and Over"}));
    // Sales on 401 stays out: under 4 the offers are the discounts and refunds accounts.
    EXPECT_EQ(paidOutAccountOffers(chart, "4", kAccounts), QStringList({"Discounts", "Refunds"}));
    EXPECT_EQ(paidOutAccountOffers(chart, "41", kAccounts), QStringList({"Discounts", "Refunds"}));
    EXPECT_EQ(paidOutAccountOffers(chart, "2", kAccounts),
              QStringList({"Tax Payable", "Wages Payable"}));
    // With no account text no account in 4 is named, so even 410 and 411 have nothing to offer.
    EXPECT_TRUE(paidOutAccountOffers(chart, "4", "").isEmpty());
    EXPECT_TRUE(paidOutAccountOffers(chart, "", kAccounts).isEmpty());
    // 501 and 601 share a title: it is offered once.
    const QList<ChartRow> shared{{"501", "Supplies", false, {}}, {"601", "Supplies", false, {}}};
    EXPECT_EQ(paidOutAccountOffers(shared, "6", kAccounts), QStringList({"Supplies"}));
}
