// The bank entry's postings over a ledger built in code: Enter, Replace and
// Delete, what each writes, and what each refuses without changing a row.
#include "books/ChartModel.h"
#include "entry/BankPosting.h"
#include "support/BooksDoor.h"
#include "support/BooksFixture.h"
#include "support/QtPrinters.h"

#include <functional>
#include <gtest/gtest.h>

using namespace vostan;
using test::addRow;
using test::books;
using test::snapshot;

namespace {

// Each test starts with a fresh ledger of three accounts and four bank rows: two Acme checks, a
// Baker check and a deposit. The highest check number is 1003, so a plain form posts as 1004. The
// postings are called directly on the data, with no window involved.
class BankEntryPostingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        data.Chart.AccountChart.rows(test::booksKey()) = {
            {"101", "Cash", false, {}}, {"601", "Supplies", false, {}}, {"610", "Rent", false, {}}};
        // The tenth cell, taxable sales of 3.00, is not set by form(), so the Replace test can
        // tell whether a rewrite keeps what the form does not supply.
        addRow(data, JournalKind::Cash,
               {"1/5/25", "Acme", "1001", "601", "12.50", "", "Bank", "Supplies", "", "3.00"});
        addRow(data, JournalKind::Cash,
               {"1/6/25", "Baker", "1002", "610", "800.00", "", "Bank", "Rent"});
        addRow(data, JournalKind::Cash,
               {"1/7/25", "Deposit", "Dep", "101", "", "50.00", "Bank", "Cash"}, true);
        addRow(data, JournalKind::Cash,
               {"1/8/25", "Acme", "1003", "601", "7.00", "", "Bank", "Supplies"});
    }

    BankForm form(const QString& account = "601", const QString& title = "Supplies")
    {
        BankForm f;
        f.date = "2/3/25";
        f.reference = "1004";
        f.description = "Zenith";
        f.account = account;
        f.checkAmount = "42.50";
        f.title = title;
        return f;
    }

    // Pairs a position with the row found there, as the form would hold it after loading. The
    // contents matter beside the index: when the row has moved, Replace still finds it by what it
    // held.
    LoadedBankRow loaded(int index) { return {index, bank().row(index)}; }
    JournalModel& bank() { return data.journal(JournalKind::Cash); }

    LedgerData data;
};

} // namespace

TEST_F(BankEntryPostingTest, EnterAppendsTheRowAndOffersTheNextNumber)
{
    struct Case {
        const char* name;
        const char* account;
        const char* title;
        // Chart size expected after posting. It also picks the account expected last: 4 means 615
        // was appended, 3 means 610 is still at the end.
        qsizetype chartRows;
    };
    const Case cases[] = {
        {"known account", "601", "Supplies", 3},
        {"new account joins the chart", "615", "Repairs", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp appends its four bank rows, so the ledger is emptied first; otherwise the second
        // case would start from the first one's rows plus four more.
        data = LedgerData();
        SetUp();
        const int before = bank().rowCount();
        const BankPosted posted = enterBankEntry(data, form(c.account, c.title));
        EXPECT_TRUE(posted.refusal.isEmpty());
        EXPECT_TRUE(posted.changed);
        ASSERT_EQ(bank().rowCount(), before + 1);
        EXPECT_EQ(posted.row, before);
        EXPECT_EQ(bank().cell(posted.row, Col::Ref), "1004");
        EXPECT_EQ(bank().cell(posted.row, Col::Debit), "42.50");
        // Mended: the form kept offering the number just posted.
        EXPECT_EQ(posted.nextReference, "1005");
        EXPECT_EQ(data.chart().rowCount(), c.chartRows);
        EXPECT_EQ(data.chart().rows().back().account, c.chartRows == 4 ? "615" : "610");
    }
}

TEST_F(BankEntryPostingTest, TheNextNumberIsTheHighestNumericReferencePlusOne)
{
    // A deposit under a number, and a late check of an old number.
    BankForm deposit = form();
    deposit.reference = "1010";
    // form() comes with a check amount, which has to go so that the entry is a deposit alone.
    deposit.checkAmount.clear();
    deposit.depositAmount = "5.00";
    EXPECT_EQ(enterBankEntry(data, deposit).nextReference, "1011");
    BankForm late = form();
    // 998 lies below the 1010 already posted, so the offer stays at 1011 and does not fall back to
    // 999.
    late.reference = "998";
    EXPECT_EQ(enterBankEntry(data, late).nextReference, "1011");
}

TEST_F(BankEntryPostingTest, ARefusedPostingChangesNothing)
{
    enum class Press { Enter, Replace, Delete };
    struct Case {
        const char* name;
        Press press;
        BankForm form;
        // What happens elsewhere between loading row 1 and the press.
        std::function<void(JournalModel&)> meanwhile;
        QString refusal;
    };
    BankForm incomplete = form();
    incomplete.description.clear();
    // A do-nothing step lets the loop call meanwhile unconditionally; calling an empty
    // std::function would throw.
    const auto nothing = [](JournalModel&) {};
    // Row 1 is Baker's check of 800.00. The title case is refused because account 615 is new to
    // the chart while "Rent" belongs to 610. The Delete cases carry a form just to fill the
    // struct; the loop does not pass it on.
    const Case cases[] = {
        {"Enter of an incomplete form", Press::Enter, incomplete, nothing,
         BankMessage::Description},
        {"Enter under another account's title", Press::Enter, form("615", "Rent"), nothing,
         BankMessage::TitleInUse},
        {"Replace with an incomplete form", Press::Replace, incomplete, nothing,
         BankMessage::Description},
        {"Replace of a row changed since it was loaded", Press::Replace, form(),
         [](JournalModel& bank) { bank.setCell(test::booksKey(), 1, Col::Debit, "801.00"); },
         kBankEntryGone},
        {"Replace of a row removed since it was loaded", Press::Replace, form(),
         [](JournalModel& bank) { bank.removeRowAt(test::booksKey(), 1); }, kBankEntryGone},
        {"Delete of a row cleared since it was loaded", Press::Delete, form(),
         [](JournalModel& bank) { bank.setMark(test::booksKey(), 1, true); }, kBankEntryGone},
        {"Delete of a row removed since it was loaded", Press::Delete, form(),
         [](JournalModel& bank) { bank.removeRowAt(test::booksKey(), 1); }, kBankEntryGone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data = LedgerData();
        SetUp();
        const LoadedBankRow was = loaded(1);
        c.meanwhile(bank());
        // Taken after the change made meanwhile, so the comparison at the end sees what the
        // posting did and not that change.
        const QStringList before = books(data);
        BankPosted posted;
        switch (c.press) {
        case Press::Enter:
            posted = enterBankEntry(data, c.form);
            break;
        case Press::Replace:
            posted = replaceBankEntry(data, was, c.form);
            break;
        case Press::Delete:
            posted = deleteBankEntry(data, was);
            break;
        }
        EXPECT_EQ(posted.refusal, c.refusal);
        EXPECT_FALSE(posted.changed);
        EXPECT_EQ(posted.row, -1);
        EXPECT_EQ(books(data), before);
    }
    EXPECT_EQ(deleteBankEntry(data, {}).refusal, kBankEntryGone) << "nothing loaded";
}

TEST_F(BankEntryPostingTest, ReplaceRewritesTheLoadedRowInPlaceAndKeepsItsMark)
{
    // The loaded row is reconciled and moved (the journal sorted) meanwhile.
    const LoadedBankRow was = loaded(0);
    std::vector<JournalRow> rows = bank().rows();
    std::swap(rows[0], rows[1]);
    bank().resetRows(test::booksKey(), rows);
    // Acme's row sits at index 1 after the swap. Its new mark does not stop a Replace, whereas the
    // same change makes a Delete refuse in the test above.
    bank().setMark(test::booksKey(), 1, true);
    BankForm f = form("601", "Office Supplies");
    f.reference = "1001";
    const BankPosted posted = replaceBankEntry(data, was, f);
    ASSERT_TRUE(posted.refusal.isEmpty());
    EXPECT_EQ(posted.row, 1);
    EXPECT_EQ(bank().rowCount(), 4);
    EXPECT_EQ(bank().cell(1, Col::Description), "Zenith");
    EXPECT_EQ(bank().cell(1, Col::Debit), "42.50");
    EXPECT_TRUE(bank().row(1).mark()) << "the cleared mark stays";
    EXPECT_EQ(bank().cell(1, Col::TaxableSales), "3.00");
    // The account's title changes in the chart and in every bank row of it.
    EXPECT_EQ(data.chart().row(1).title, "Office Supplies");
    // Row 3 is the other Acme check on 601, so the rename reaches it; row 0 is now Baker's on 610
    // and keeps its title.
    EXPECT_EQ(bank().cell(3, Col::Title), "Office Supplies");
    EXPECT_EQ(bank().cell(0, Col::Title), "Rent");
    // The replaced row kept 1001, so 1003 is still the highest number.
    EXPECT_EQ(posted.nextReference, "1004");
}

TEST_F(BankEntryPostingTest, DeleteRemovesTheLoadedRowOnlyWithItsQueuedCheck)
{
    // Entries read date;number;payee. Both queued checks name Acme, so the payee alone cannot
    // decide which one leaves the queue.
    data.checkList = {QString(), "1/8/25;1003;Acme", "1/5/25;1001;Acme"};
    // Another Acme check stands above; the loaded one is row 3.
    const LoadedBankRow was = loaded(3);
    const BankPosted posted = deleteBankEntry(data, was);
    ASSERT_TRUE(posted.refusal.isEmpty());
    EXPECT_TRUE(posted.changed);
    ASSERT_EQ(bank().rowCount(), 3);
    EXPECT_EQ(bank().cell(0, Col::Ref), "1001");
    EXPECT_EQ(bank().cell(2, Col::Ref), "Dep");
    EXPECT_EQ(data.checkList, (QStringList{QString(), "1/5/25;1001;Acme"}));
    // The loaded entry is gone now: a second Delete refuses.
    EXPECT_EQ(deleteBankEntry(data, was).refusal, kBankEntryGone);
}
