// The job records, the rows of the Job List beside the posted folios, the
// write-back of the job rows, the suggested job number and the names offered
// from the remembered descriptions.
#include "sales/Jobs.h"

#include <gtest/gtest.h>

using namespace vostan;

namespace {

// Makes a posted folio row in which the reference, the description and the account vary; the date,
// the debit and the journal name are fixed.
JournalRow folioRow(const QString& ref, const QString& customer, const QString& account)
{
    // The Col values index straight into this list, so it needs its full length before a cell is
    // set; cells not set stay empty.
    QStringList cells(13);
    cells[Col::Date] = QStringLiteral("1/5/21");
    cells[Col::Description] = customer;
    cells[Col::Ref] = ref;
    cells[Col::Acct] = account;
    cells[Col::Debit] = QStringLiteral("100.00");
    cells[Col::Jnl] = QStringLiteral("Folios");
    return JournalRow(cells);
}

} // namespace

TEST(Jobs, ReadsTheNumberAndTheNameOfAStoredJob)
{
    EXPECT_EQ(readJob(u"101\tSmith remodel"), (JobRow{"101", "Smith remodel", false}));
    EXPECT_EQ(readJob(u"104"), (JobRow{"104", "", false}));
    // The name ends at the second tab, so a third field is dropped.
    EXPECT_EQ(readJob(u"105\tJones\textra"), (JobRow{"105", "Jones", false}));
    EXPECT_EQ(jobItem(JobRow{"101", "Smith remodel", false}), "101\tSmith remodel");
}

TEST(Jobs, ListsTheJobsThenTheFoliosOnTheReceivablesAccount)
{
    const QStringList jobs{QString(), "101\tSmith remodel", "102\tJones"};
    const std::vector<JournalRow> folios{folioRow("5001", "Acme", "120"),
                                         folioRow("5001", "Widget line", "401"),
                                         folioRow("5002", "Baker", "120")};
    // The empty first entry of the jobs gives no row. Folio 5001 has two rows, but the one on 401
    // is passed over, so it is listed once, as Acme.
    const std::vector<JobRow> rows = jobListRows(jobs, folios, u"120");
    const std::vector<JobRow> expected{{"101", "Smith remodel", false},
                                       {"102", "Jones", false},
                                       {"5001", "Acme", true},
                                       {"5002", "Baker", true}};
    EXPECT_EQ(rows, expected);
}

TEST(Jobs, WritesBackOnlyTheJobRowsInListOrder)
{
    const std::vector<JobRow> rows{
        {"5001", "Acme", true}, {"101", "Smith remodel", false}, {"102", "Jones", false}};
    // The stored list begins with an empty entry, and the row flagged true, a folio, is not
    // written back.
    EXPECT_EQ(jobListFromRows(rows), (QStringList{QString(), "101\tSmith remodel", "102\tJones"}));
    EXPECT_EQ(jobListFromRows({}), QStringList{QString()});
}

TEST(Jobs, SuggestsOneMoreThanTheLargestNumber)
{
    // Digits before a letter count (12B gives 12 + 1 = 13), a fraction is dropped (7.5 gives 7 + 1
    // = 8), and with no positive number the suggestion is 1.
    const struct {
        std::vector<QString> numbers;
        qint64 expected;
    } cases[] = {
        {{"101", "102", "5001", "5002"}, 5003},
        {{}, 1},
        {{"A-7", "12B"}, 13},
        {{"7.5"}, 8},
        {{"-4", "Dep"}, 1},
    };
    for (const auto& c : cases) {
        std::vector<JobRow> rows;
        for (const QString& number : c.numbers)
            rows.push_back(JobRow{number, QString(), false});
        EXPECT_EQ(suggestedJobNumber(rows), c.expected) << c.numbers.size();
    }
}

TEST(Jobs, OffersTheRememberedNamesThatBeginWithTheTypedText)
{
    const QStringList remembered{"Beta\t601", "alpha rentals\t401", "Acme Supply\t110",
                                 "ACME SUPPLY\t111"};
    // Names are sorted and compared ignoring case; of two spellings of one name the first
    // remembered is offered.
    EXPECT_EQ(matchingNames(remembered, u"A"), (QStringList{"Acme Supply", "alpha rentals"}));
    EXPECT_EQ(matchingNames(remembered, u"ACME S"), QStringList{"Acme Supply"});
    EXPECT_TRUE(matchingNames(remembered, u"Acme Supply Co").isEmpty());
    // Empty text offers nothing, although any name begins with it.
    EXPECT_TRUE(matchingNames(remembered, u"").isEmpty());
    EXPECT_TRUE(matchingNames(QStringList{QString()}, u"a").isEmpty());
}
