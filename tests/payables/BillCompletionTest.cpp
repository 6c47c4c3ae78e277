// What the Unpaid Bills entry row offers while the payee or the account is
// typed.
#include "payables/BillCompletion.h"

#include <gtest/gtest.h>

using namespace vostan;

namespace {

// Each pair becomes one row in the order given, so a pair's position is the index that
// latestPayeeRow is expected to return.
std::vector<JournalRow> bank(const std::vector<std::pair<QString, QString>>& rows)
{
    std::vector<JournalRow> out;
    for (const auto& [description, account] : rows) {
        // The list is sized up front because assigning through an index needs an existing element;
        // cells other than the two set below stay empty.
        QStringList cells(13);
        cells[Col::Description] = description;
        cells[Col::Acct] = account;
        out.emplace_back(cells);
    }
    return out;
}

// List order matters here too: accountOfTitle answers with a position in this list, not with an
// account number.
QList<ChartRow> chart(const std::vector<std::pair<QString, QString>>& accounts)
{
    QList<ChartRow> rows;
    for (const auto& [number, title] : accounts)
        rows.append(ChartRow{number, title, false, QString()});
    return rows;
}

} // namespace

TEST(BillCompletion, PayeeFirstLetterIsUpperCasedOnly)
{
    EXPECT_EQ(payeeText(u"acme"), "Acme");
    EXPECT_EQ(payeeText(u"aCME"), "ACME");
    EXPECT_EQ(payeeText(u""), "");
}

TEST(BillCompletion, PayeesAreTheDistinctBankDescriptionsBeginningWithTheText)
{
    const auto rows = bank({{"Acme Supply", "611"},
                            {"ACME SUPPLY", "612"},
                            {"Acme Tools", "613"},
                            {"Baker\tmore", "601"},
                            {"", "600"}});
    // Rows 0 and 1 both match but differ only in letter case, so they merge into one entry that
    // keeps the first spelling.
    EXPECT_EQ(payeeCandidates(rows, u"acme s"), QStringList{"Acme Supply"});
    EXPECT_EQ(payeeCandidates(rows, u"Acme"), (QStringList{"Acme Supply", "Acme Tools"}));
    EXPECT_EQ(payeeCandidates(rows, u"ba"), QStringList{"Baker"}); // up to the TAB
    // Empty text is a prefix of every description, yet it must offer nothing rather than the whole
    // list.
    EXPECT_TRUE(payeeCandidates(rows, u"").isEmpty());
    // The payee's latest row: the one nearest the end, any letter case.
    EXPECT_EQ(latestPayeeRow(rows, u"acme supply"), 1);
    EXPECT_EQ(latestPayeeRow(rows, u"Zed"), -1);
}

TEST(BillCompletion, AccountNumbersListTitlesAndShowTheExactAccountsTitle)
{
    const auto accounts = chart({{"101", "Cash"}, {"102", "Petty Cash"}, {"110", "Receivables"}});
    // "10" begins 101 and 102 but not 110, so Receivables stays out of the titles.
    AccountCompletion typed = accountCompletion(accounts, u"10");
    EXPECT_EQ(typed.titles, (QStringList{"Cash", "Petty Cash"}));
    EXPECT_EQ(typed.title, QString()); // a longer number follows: emptied
    typed = accountCompletion(accounts, u"101");
    EXPECT_EQ(typed.titles, QStringList{"Cash"});
    EXPECT_EQ(typed.title, QStringLiteral("Cash"));
    typed = accountCompletion(accounts, u"9");
    EXPECT_TRUE(typed.titles.isEmpty());
    // No value differs from the empty string expected above: an empty string clears the title,
    // while no value leaves it alone.
    EXPECT_FALSE(typed.title.has_value()); // the title field keeps its text

    // 1010 after 101 also begins with 101: the title field ends empty.
    EXPECT_EQ(accountCompletion(chart({{"101", "Cash"}, {"1010", "Petty"}}), u"101").title,
              QString());
}

TEST(BillCompletion, TitlesLeadToTheirAccountNearestTheEnd)
{
    const auto accounts = chart({{"101", "Cash"}, {"102", "Petty Cash"}, {"105", "Cash"}});
    EXPECT_EQ(accountOfTitle(accounts, u"petty cash"), 1);
    // Part of a title is not enough; the whole title must match, though letter case may differ.
    EXPECT_EQ(accountOfTitle(accounts, u"Petty"), -1);
    // Cash stands at positions 0 and 2, and the later one wins.
    EXPECT_EQ(accountOfTitle(accounts, u"Cash"), 2);
    EXPECT_EQ(accountCompletion(accounts, u"10").titles, (QStringList{"Cash", "Petty Cash"}));

    EXPECT_TRUE(accountReadsAsNumber(u"101"));
    EXPECT_TRUE(accountReadsAsNumber(u""));
    EXPECT_FALSE(accountReadsAsNumber(u"101-1"));
    EXPECT_FALSE(accountReadsAsNumber(u"Petty Cash"));
}
