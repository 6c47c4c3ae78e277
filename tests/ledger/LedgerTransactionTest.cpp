// The one change of the books a posting makes: kept whole on commit, taken
// back whole otherwise, rows, marks, chart and price list alike.
#include "books/LedgerTransaction.h"
#include "books/AmountCells.h"
#include "books/ChartModel.h"
#include "support/BooksDoor.h"
#include "support/BooksFixture.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace vostan;
using test::addRow;
using test::books;

namespace {

// Books with two bank rows, one sales row and two accounts, all marked as already written, so that
// a test can tell a row restored from one merely written again with the same texts.
class LedgerTransactionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        data.Chart.AccountChart.rows(test::booksKey()) = {{"101", "Cash", false, {}},
                                                          {"401", "Sales", true, {}}};
        addRow(data, JournalKind::Cash, {"1/5/25", "Acme", "1001", "601", "12.50", "", "Bank"});
        addRow(data, JournalKind::Cash, {"1/6/25", "Dep", "Dep", "101", "", "9.00", "Bank"}, true);
        addRow(data, JournalKind::Sales, {"1/7/25", "Pen-1-2.00", "7", "401", "", "2.00", "Sales"});
        // As a save leaves them: every row where it stands in the file.
        for (JournalKind kind : kJournalKinds)
            data.journal(kind).setWrittenWhole(test::booksKey());
    }

    // Every kind of change once.
    void changeEverything(LedgerTransaction& posting)
    {
        // Acme, Dep becomes New, Dep over these two calls, so row 1 in the next two is Dep, whose
        // mark was set in SetUp.
        posting.insertRow(JournalKind::Cash, 1, JournalRow(QStringList{"1/9/25", "New"}));
        posting.removeRow(JournalKind::Cash, 0);
        posting.setCell(JournalKind::Cash, 1, Col::Debit, "99.00");
        posting.setMark(JournalKind::Cash, 1, false);
        posting.appendRow(JournalKind::Sales, JournalRow(QStringList{"1/9/25", "Cup-1-3.00"}));
        posting.removeRow(JournalKind::Sales, 0);
        posting.appendAccount({"615", "Repairs", false, {}});
        posting.setAccount(0, {"101", "Cash in Bank", false, {}});
        posting.prices().aProduct("Cup-1-3.00", "401", "Sales");
        posting.change([this] { data.checkList << "1/9/25;1002;Acme"; },
                       [this] { data.checkList.removeLast(); });
        // Records go three ways: a whole list replaced, one edited in place by a function, and a
        // plain number put through the same call as the list.
        posting.putRecord(&LedgerData::SalesTaxRates, QStringList{"City-6.5"});
        posting.editRecord(&LedgerData::Personnel,
                           [](PersonnelStore& store) { store.Data.append({"Ann Lee"}); });
        posting.putRecord(&LedgerData::selectedYear, 2031);
    }

    LedgerData data;
};

} // namespace

TEST_F(LedgerTransactionTest, WithoutCommitEveryChangeIsTakenBack)
{
    const QStringList before = books(data);
    // A copy, not a reference, because the posting changes the rows themselves and the comparison
    // needs them as they were.
    const std::vector<JournalRow> bankBefore = data.journal(JournalKind::Cash).rows();
    {
        LedgerTransaction posting(data);
        changeEverything(posting);
        // Asked before the end of the scope: the posting counts as changed as soon as something is
        // done, kept or not.
        EXPECT_TRUE(posting.changed());
    }
    EXPECT_EQ(books(data), before);
    EXPECT_TRUE(data.pendingPrices.isEmpty());
    // A fresh check list already holds one blank text, so that is what must be left once the added
    // one is removed.
    EXPECT_EQ(data.checkList, QStringList{QString()});
    EXPECT_TRUE(data.SalesTaxRates.isEmpty());
    EXPECT_TRUE(data.Personnel.Data.isEmpty());
    EXPECT_EQ(data.selectedYear, 0);
    // The rows are back where they stand in the file, so the next save
    // writes nothing of them.
    const std::vector<JournalRow>& bank = data.journal(JournalKind::Cash).rows();
    // The loop below indexes both vectors by the same number, so unequal sizes must stop the test
    // first.
    ASSERT_EQ(bank.size(), bankBefore.size());
    for (size_t i = 0; i < bank.size(); ++i) {
        SCOPED_TRACE(i);
        // Equal texts would not be enough. Acme was removed and Dep rewritten, and both must come
        // back with the id they were stored under and not count as changed.
        EXPECT_EQ(bank[i].storedId(), bankBefore[i].storedId());
        EXPECT_FALSE(bank[i].changedSinceStored());
    }
}

TEST_F(LedgerTransactionTest, AnExceptionPartWayLeavesNoPartOfTheChange)
{
    const QStringList before = books(data);
    // The row is already appended when the function given to change() throws, so commit() is never
    // reached and the row must go as well.
    EXPECT_THROW(
        {
            LedgerTransaction posting(data);
            posting.appendRow(JournalKind::General, JournalRow(QStringList{"1/9/25", "Half"}));
            posting.change([] { throw std::runtime_error("disk full"); }, [] {});
            posting.commit();
        },
        std::runtime_error);
    EXPECT_EQ(books(data), before);
}

TEST_F(LedgerTransactionTest, CommitKeepsEveryChange)
{
    {
        LedgerTransaction posting(data);
        changeEverything(posting);
        posting.commit();
    }
    const JournalModel& bank = data.journal(JournalKind::Cash);
    ASSERT_EQ(bank.rowCount(), 2);
    EXPECT_EQ(bank.cell(0, Col::Description), "New");
    EXPECT_EQ(bank.cell(1, Col::Debit), "99.00");
    // Dep began with its mark set, so a false here shows that the change of mark was kept.
    EXPECT_FALSE(bank.row(1).mark());
    EXPECT_EQ(data.journal(JournalKind::Sales).cell(0, Col::Description), "Cup-1-3.00");
    ASSERT_EQ(data.chart().rowCount(), 3);
    EXPECT_EQ(data.chart().row(0).title, "Cash in Bank");
    EXPECT_EQ(data.chart().row(2).account, "615");
    EXPECT_EQ(data.pendingPrices.size(), 1u);
    // The blank text the list begins with, and the one added.
    EXPECT_EQ(data.checkList.size(), 2);
    EXPECT_EQ(data.SalesTaxRates, QStringList{"City-6.5"});
    ASSERT_EQ(data.Personnel.Data.size(), 1);
    EXPECT_EQ(data.Personnel.Data.at(0), QStringList{"Ann Lee"});
    EXPECT_EQ(data.selectedYear, 2031);
}

TEST_F(LedgerTransactionTest, ARecordEditThatThrowsPartWayChangesNothing)
{
    // Set on the ledger directly, not by a posting, so that contentsChanged() is still false when
    // it is checked below.
    data.JobList = {QString(), "7\tBaker"};
    EXPECT_THROW(
        {
            LedgerTransaction posting(data);
            posting.editRecord(&LedgerData::JobList, [](QStringList& jobs) {
                // The append comes before the throw, so an edit that wrote straight through would
                // leave 8 Cole in the list.
                jobs.append("8\tCole");
                throw std::runtime_error("refused");
            });
        },
        std::runtime_error);
    EXPECT_EQ(data.JobList, (QStringList{QString(), "7\tBaker"}));
    EXPECT_FALSE(data.contentsChanged());

    // A record stored as it stands is no change either.
    LedgerTransaction same(data);
    // The value equals the one already held, so even after commit() the posting reports no change.
    same.putRecord(&LedgerData::JobList, QStringList{QString(), "7\tBaker"});
    same.commit();
    EXPECT_FALSE(same.changed());
}

TEST_F(LedgerTransactionTest, WhatAWindowShowsOfAChangeFollowsOnlyWhenItIsKept)
{
    // Declared outside the scopes, because the functions given to whenKept() hold a reference to
    // it and run as late as the outer commit.
    QStringList followed;
    {
        LedgerTransaction posting(data);
        posting.putRecord(&LedgerData::JobList, QStringList{QString(), "7\tBaker"});
        // Never runs: the posting ends without a commit, so the function is dropped along with the
        // change.
        posting.whenKept([&] { followed << "taken back"; });
    }
    EXPECT_TRUE(followed.isEmpty());
    {
        // One begun inside another follows when the outer one is kept.
        LedgerTransaction outer(data);
        {
            LedgerTransaction inner(data);
            inner.putRecord(&LedgerData::JobList, QStringList{QString(), "8\tCole"});
            // The inner commit does not run this; it waits for the outer one.
            inner.whenKept([&] { followed << "inner"; });
            inner.commit();
        }
        EXPECT_TRUE(followed.isEmpty());
        outer.whenKept([&] { followed << "outer"; });
        outer.commit();
    }
    // The functions run in the order they were given, the inner one first since it was registered
    // before the outer one.
    EXPECT_EQ(followed, (QStringList{"inner", "outer"}));
    EXPECT_EQ(data.JobList, (QStringList{QString(), "8\tCole"}));
}

TEST_F(LedgerTransactionTest, NothingDoneIsNoChange)
{
    LedgerTransaction posting(data);
    posting.commit();
    EXPECT_FALSE(posting.changed());
}

// An amount reaches the books in one form, whichever way it is written: a
// posting's row, an import's rows or one cell (an edit in a list).  The
// form is what an open gives back, so that the books read the same before
// and after a save.
TEST_F(LedgerTransactionTest, AmountsAreStoredInTheFormAnOpenGivesBack)
{
    struct Case {
        const char* written;
        const char* stored;
    };
    // Dollar signs, blanks and thousands commas are dropped, and brackets mean a negative amount:
    // $ (1,234.50) gives -1234.50. Amounts get two decimals, so 12.5 gives 12.50. Whatever comes
    // to zero is stored blank, 0.004 included since it rounds to 0.00, and so is text that is no
    // number.
    const Case cases[] = {
        {"(30.00)", "-30.00"},
        {"1,000.00", "1000.00"},
        {"$ (1,234.50)", "-1234.50"},
        {"12.5", "12.50"},
        {"-0.00", ""},
        {"0.00", ""},
        {"0.004", ""},
        {"abc", ""},
        {"", ""},
        {"1234.50", "1234.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        // A fresh ledger for each case, so every row checked is row 0. Inside the loop its name
        // hides the books() function used by the other tests.
        LedgerData books;
        {
            LedgerTransaction posting(books);
            // The written text also goes into the description, which must come back untouched:
            // only the debit and credit columns are put into the stored form.
            posting.appendRow(JournalKind::Retail,
                              JournalRow(QStringList{"3/3/25", c.written, "7", "402", c.written,
                                                     c.written, "Cash"}));
            posting.appendRows(JournalKind::Cash, {JournalRow(QStringList{"3/3/25", "Dep", "7",
                                                                          "105", "", c.written})});
            posting.appendRow(JournalKind::General, JournalRow(QStringList{"3/3/25", "Edit"}));
            // The row appended just before has no amounts, so the credit checked below can only
            // come from this single-cell edit.
            posting.setCell(JournalKind::General, 0, Col::Credit, c.written);
            posting.commit();
        }
        const JournalRow& row = books.journal(JournalKind::Retail).row(0);
        EXPECT_EQ(row.cell(Col::Debit), c.stored);
        EXPECT_EQ(row.cell(Col::Credit), c.stored);
        EXPECT_EQ(row.cell(Col::Description), c.written) << "only the amounts are amounts";
        EXPECT_EQ(books.journal(JournalKind::Cash).row(0).cell(Col::Credit), c.stored);
        EXPECT_EQ(books.journal(JournalKind::General).row(0).cell(Col::Credit), c.stored);
        // The same conversion without a ledger: reading the text as an amount and writing it back
        // must give the form the books store.
        EXPECT_EQ(amountCell(cellAmount(QString::fromUtf8(c.written))), c.stored);
    }
}
