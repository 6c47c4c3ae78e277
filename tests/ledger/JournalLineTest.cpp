/*
 * Checks how a TAB-separated journal line becomes a row, and how descriptions are paired with
 * their accounts and remembered. The line holds the mark as its seventh field but the row keeps it
 * apart, so journal word and title move one column to the left. The seconds worked out from the
 * date then fill column 8, and the fields after them keep their index.
 */
#include "ledger/JournalLine.h"
#include "core/Dates.h"
#include "sales/RememberedDescriptions.h"

#include <gtest/gtest.h>

using namespace vostan;

namespace {

QString line(const QStringList& fields)
{
    return fields.join(u'\t');
}

// One field more than a Sales row takes from a line, to show that the surplus is dropped.
const QStringList kSalesLine{"3/5/21", "Acme-1042", "1042",      "1200", "250.00",
                             "",       "false",     "Sales",     "A/R",  "250.00",
                             "J-7",    "3/1/21",    "ignored 13"};

} // namespace

TEST(JournalLineTest, MarkIsSetOnlyByTheWordTrueInAnyCase)
{
    // The whole field is compared without trimming, so " true" with its leading space leaves the
    // mark unset.
    const std::pair<const char*, bool> cases[] = {{"true", true}, {"TRUE", true},  {"True", true},
                                                  {"yes", false}, {"1", false},    {" true", false},
                                                  {"", false},    {"false", false}};
    for (const auto& [mark, set] : cases) {
        const QString text = line({"3/5/21", "Rent", "1001", "601", "500", "", mark, "Bank"});
        EXPECT_EQ(journalLineRow(text, JournalKind::Cash).mark(), set) << mark;
    }
}

TEST(JournalLineTest, FieldsGoToTheirColumnsAndFolioDateOnlyInSales)
{
    const JournalRow sales = journalLineRow(line(kSalesLine), JournalKind::Sales);
    const QStringList expected{"3/5/21", "Acme-1042", "1042",
                               "1200",   "250.00",    "",
                               "Sales",  "A/R",       secondsText(QDate(2021, 3, 5)),
                               "250.00", "J-7",       "3/1/21"};
    for (int column = 0; column < expected.size(); ++column)
        EXPECT_EQ(sales.cell(column), expected.at(column)) << column;
    EXPECT_EQ(sales.cell(12), "");
    EXPECT_EQ(sales.cell(13), "");

    // The same line read as a purchase keeps the job in column 10 but leaves out the folio date.
    const JournalRow purchases = journalLineRow(line(kSalesLine), JournalKind::Purchases);
    EXPECT_EQ(purchases.cell(10), "J-7");
    EXPECT_EQ(purchases.cell(11), "");
}

TEST(JournalLineTest, ShortLineLeavesLaterColumnsEmptyAndAmountsStayAsTyped)
{
    // The nine fields end with the title. The amount is neither regrouped nor padded to two
    // decimals.
    const JournalRow row = journalLineRow(
        line({"3/5/21", "Rent", "1001", "601", "1,234.5", "", "true", "Bank", "Rent"}),
        JournalKind::Sales);
    EXPECT_EQ(row.cell(Col::Debit), "1,234.5");
    EXPECT_EQ(row.cell(Col::Title), "Rent");
    for (int column : {9, 10, 11})
        EXPECT_EQ(row.cell(column), "") << column;
}

TEST(JournalLineTest, UnreadableDateIsKeptWithoutSeconds)
{
    // The text of the date is kept for the user to see, while the seconds stay empty because no
    // date could be read from it.
    const JournalRow row = journalLineRow(line({"not a date", "Rent"}), JournalKind::General);
    EXPECT_EQ(row.cell(Col::Date), "not a date");
    EXPECT_EQ(row.cell(Col::Seconds), "");
}

TEST(JournalLineTest, RememberedDescriptionCutsItemNamesOfIncomeAndExpenseAccounts)
{
    // Accounts 601 and 4010 have the description cut at its first hyphen, so "Widget-2-5.00"
    // becomes "Widget"; 301, an empty account and "X9" leave it whole. "-lead" is cut to nothing,
    // yet the pair keeps its TAB and account.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"Rent-May", "601", "Rent\t601"},
        {"Owner-draw", "301", "Owner-draw\t301"},
        {"Widget-2-5.00", "4010", "Widget\t4010"},
        {"-lead", "601", "\t601"},
        {"A-b", "", "A-b\t"},
        {"A-b", "X9", "A-b\tX9"},
    };
    for (const auto& [description, account, pair] : cases)
        EXPECT_EQ(aDescription(QString::fromLatin1(description), QString::fromLatin1(account)),
                  QString::fromLatin1(pair))
            << description << " " << account;
}

TEST(JournalLineTest, RememberDescriptionReplacesTheSameDescriptionIgnoringCase)
{
    QStringList remembered{QString(), "rent\t600", "Fuel\t610"};
    // Only the part before the TAB is compared. The new pair takes the place of the old one, so
    // the order of the others does not change.
    rememberDescription(remembered, "Rent\t601");
    EXPECT_EQ(remembered, (QStringList{QString(), "Rent\t601", "Fuel\t610"}));

    rememberDescription(remembered, "Water\t620");
    EXPECT_EQ(remembered.last(), "Water\t620");

    // The empty head of the array is no entry, even for an empty description.
    rememberDescription(remembered, "\t101");
    EXPECT_EQ(remembered.first(), QString());
    EXPECT_EQ(remembered.last(), "\t101");
    // The head, Rent, Fuel, Water and the pair with the empty description.
    EXPECT_EQ(remembered.size(), 5);
}
