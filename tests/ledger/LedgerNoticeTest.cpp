// What the views and the ledger's listeners are told of a change of the
// books: nothing while it is under way or when it is taken back, and once,
// after it is kept, what it did.
#include "books/ChartModel.h"
#include "books/LedgerTransaction.h"
#include "books/PayrollModel.h"
#include "support/BooksDoor.h"
#include "support/BooksFixture.h"
#include "support/QtPrinters.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

using namespace vostan;
using test::addRow;

namespace {

// Every signal a view or a proxy follows a model's rows by.
class ModelSignals {
public:
    // Signals are matched by their text at run time, so each signature must be spelled as Qt
    // declares it. A spy on a signal that is not found records nothing, and a count of 0 would
    // then prove nothing.
    explicit ModelSignals(QAbstractItemModel* model)
    {
        for (const char* signal :
             {SIGNAL(rowsAboutToBeInserted(QModelIndex, int, int)),
              SIGNAL(rowsInserted(QModelIndex, int, int)),
              SIGNAL(rowsAboutToBeRemoved(QModelIndex, int, int)),
              SIGNAL(rowsRemoved(QModelIndex, int, int)),
              SIGNAL(rowsAboutToBeMoved(QModelIndex, int, int, QModelIndex, int)),
              SIGNAL(rowsMoved(QModelIndex, int, int, QModelIndex, int)),
              SIGNAL(dataChanged(QModelIndex, QModelIndex, QList<int>)),
              SIGNAL(modelAboutToBeReset()), SIGNAL(modelReset()),
              SIGNAL(layoutAboutToBeChanged(QList<QPersistentModelIndex>,
                                            QAbstractItemModel::LayoutChangeHint)),
              SIGNAL(layoutChanged(QList<QPersistentModelIndex>,
                                   QAbstractItemModel::LayoutChangeHint)),
              SIGNAL(headerDataChanged(Qt::Orientation, int, int))})
            m_spies.push_back(std::make_unique<QSignalSpy>(model, signal));
    }
    // Sums the signals of all the spies. One kept insertion counts at least twice, once for the
    // signal before it and once for the one after, so tests compare the sum with 0 and not with a
    // number of changes.
    int count() const
    {
        int all = 0;
        for (const auto& spy : m_spies)
            all += static_cast<int>(spy->count());
        return all;
    }

private:
    // Held by pointer, so that a spy keeps its address while the vector grows.
    std::vector<std::unique_ptr<QSignalSpy>> m_spies;
};

// The texts of one column as a model shows them to its views.
QStringList shownColumn(const QAbstractItemModel& model, int column)
{
    QStringList texts;
    // The base class matters here: its rowCount() is the one views call, and it counts the rows
    // they were told of. Called on the chart model itself, rowCount() counts the posting's rows
    // too: with one account appended and not yet kept it gives 3, while this loop runs over 2.
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.index(row, column).data().toString();
    return texts;
}

QStringList payRow(const QString& name, const QString& ref)
{
    // Blank cells for the full width first, so that the row has every payroll column and only the
    // three below hold text.
    QStringList cells(LedgerData::kPayrollColumns);
    cells[0] = QStringLiteral("1/31/25");
    cells[1] = name;
    cells[2] = ref;
    return cells;
}

// Small books whose row numbers the tests count on: two bank rows (the second with its mark set),
// one sales row, two accounts and one pay row. What the ledger tells is gathered in told and
// markShown.
class LedgerNoticeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        data.Chart.AccountChart.rows(test::booksKey()) = {{"101", "Cash", false, {}},
                                                          {"401", "Sales", true, {}}};
        addRow(data, JournalKind::Cash, {"1/5/25", "Acme", "1001", "601", "12.50", "", "Bank"});
        addRow(data, JournalKind::Cash, {"1/6/25", "Dep", "Dep", "101", "", "9.00", "Bank"}, true);
        addRow(data, JournalKind::Sales, {"1/7/25", "Pen-1-2.00", "7", "401", "", "2.00", "Sales"});
        test::payRows(data).append(payRow("Ann", "1"));
        data.payroll().setHeadings(
            QStringList(LedgerData::kPayrollColumns, QStringLiteral("Cell")));
        // The mark is cleared and the two watchers are put on only after the rows are built;
        // otherwise building them would be counted as changes, and no test could start from 0.
        data.setContentsChanged(false);
        data.changeMark().watch([this] { ++markShown; });
        listening = data.listen([this](const LedgerChanges& changes) { told.push_back(changes); });
    }

    // Every kind of change once.
    void changeEverything(LedgerTransaction& posting)
    {
        // The bank goes from Acme, Dep to Acme, New, Dep, then to New, Dep when row 0 is removed.
        // Row 1 in the next two calls is therefore Dep, not New. The expected row numbers in the
        // tests depend on this order.
        posting.insertRow(JournalKind::Cash, 1, JournalRow(QStringList{"1/9/25", "New"}));
        posting.removeRow(JournalKind::Cash, 0);
        posting.setCell(JournalKind::Cash, 1, Col::Debit, "99.00");
        posting.setMark(JournalKind::Cash, 1, false);
        // Cup is appended as row 1 and becomes row 0 once Pen is removed, leaving as many sales
        // rows as before.
        posting.appendRow(JournalKind::Sales, JournalRow(QStringList{"1/9/25", "Cup-1-3.00"}));
        posting.removeRow(JournalKind::Sales, 0);
        posting.appendAccount({"615", "Repairs", false, {}});
        posting.setAccount(0, {"101", "Cash in Bank", false, {}});
        posting.appendPayRow(payRow("Bob", "2"));
        posting.setPayCell(0, 1, "Anne");
        posting.prices().aProduct("Cup-1-3.00", "401", "Sales");
        // A change made by a pair of functions: the first does it, the second must undo exactly
        // that. Taking off the last text is enough as long as whatever was added after it has been
        // taken off first.
        posting.change([this] { data.checkList << "1/9/25;1002;Acme"; },
                       [this] { data.checkList.removeLast(); });
    }

    std::vector<QAbstractItemModel*> models()
    {
        // The index a failed check prints through SCOPED_TRACE follows this order: the journals in
        // the order of kJournalKinds, then the chart, then the payroll.
        std::vector<QAbstractItemModel*> all;
        for (JournalKind kind : kJournalKinds)
            all.push_back(&data.journal(kind));
        all.push_back(&data.chart());
        all.push_back(&data.payroll());
        return all;
    }

    LedgerData data;
    int markShown = 0;
    std::vector<LedgerChanges> told;
    // Declared last, so it is destroyed first: the listener ends while told, which its function
    // writes to, and the ledger it listens to still exist.
    LedgerListeners::Listening listening;
};

} // namespace

TEST_F(LedgerNoticeTest, ATransactionTakenBackTellsNoViewNorListener)
{
    std::vector<std::unique_ptr<ModelSignals>> spies;
    for (QAbstractItemModel* model : models())
        spies.push_back(std::make_unique<ModelSignals>(model));
    // Silence alone would not show that the books were restored, so their contents are compared as
    // well.
    const QStringList before = test::books(data);
    // Taken back at the end of its scope, and by an exception part way.
    {
        LedgerTransaction posting(data);
        changeEverything(posting);
    }
    // The exception leaves the inner scope before any commit, and unwinding destroys the posting,
    // which takes the changes back just as the plain end of scope does above.
    EXPECT_THROW(
        {
            LedgerTransaction posting(data);
            changeEverything(posting);
            throw std::runtime_error("refused part way");
        },
        std::runtime_error);
    for (size_t i = 0; i < spies.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(spies[i]->count(), 0);
    }
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(markShown, 0);
    EXPECT_EQ(test::books(data), before);
    EXPECT_EQ(shownColumn(data.payroll(), 1), QStringList{"Ann"});
}

TEST_F(LedgerNoticeTest, WhileUnderWayTheViewsReadTheRowsTheyWereTold)
{
    // Read before the posting begins, since these are the texts the views must go on showing.
    const QStringList bank = shownColumn(data.journal(JournalKind::Cash), Col::Description);
    const QStringList chart = shownColumn(data.chart(), ChartModel::TitleColumn);
    LedgerTransaction posting(data);
    changeEverything(posting);
    // The posting reads what it wrote...
    EXPECT_EQ(data.journal(JournalKind::Cash).rowCount(), 2);
    // cell() reads the rows as the posting has left them, so row 0 is already New; index().data()
    // below still gives Acme for the same row.
    EXPECT_EQ(data.journal(JournalKind::Cash).cell(0, Col::Description), "New");
    EXPECT_EQ(data.chart().rowCount(), 3);
    // ...while the views read, row for row, what they were told before.
    EXPECT_EQ(shownColumn(data.journal(JournalKind::Cash), Col::Description), bank);
    // To the views row 1 is still the old Dep, with a blank debit and its mark set, although the
    // posting has written 99.00 there and cleared the mark.
    EXPECT_EQ(data.journal(JournalKind::Cash).index(1, Col::Debit).data().toString(), "");
    EXPECT_EQ(data.journal(JournalKind::Cash).index(1, Col::Jnl).data(Qt::CheckStateRole),
              QVariant(Qt::Checked));
    EXPECT_EQ(shownColumn(data.journal(JournalKind::Sales), Col::Description),
              QStringList{"Pen-1-2.00"});
    EXPECT_EQ(shownColumn(data.chart(), ChartModel::TitleColumn), chart);
    EXPECT_EQ(shownColumn(data.payroll(), 1), QStringList{"Ann"});
    // The bank held three rows for a moment, after the insertion and before the removal. The views
    // know of two, so row 2 has no index.
    EXPECT_FALSE(data.journal(JournalKind::Cash).index(2, 0).isValid());
}

TEST_F(LedgerNoticeTest, AKeptTransactionTellsOnceWhatItDid)
{
    {
        LedgerTransaction posting(data);
        changeEverything(posting);
        EXPECT_TRUE(told.empty());
        EXPECT_EQ(markShown, 0);
        posting.commit();
    }
    // Stops the test here if nothing was told, since front() of an empty vector is undefined.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(markShown, 1);
    const LedgerChanges& changes = told.front();
    // Bank: "New" put in, "Dep" rewritten (now row 1), "Acme" taken out.
    EXPECT_EQ(changes.journal(JournalKind::Cash), (RowChanges{{0}, {1}, 1, false}));
    // Added and changed rows are numbered as they stand after the commit, while removed rows are
    // only counted. Cup was appended as row 1 but is told as row 0, because Pen went.
    EXPECT_EQ(changes.journal(JournalKind::Sales), (RowChanges{{0}, {}, 1, false}));
    EXPECT_FALSE(changes.journal(JournalKind::General).any());
    EXPECT_EQ(changes.chart, (RowChanges{{2}, {0}, 0, false}));
    EXPECT_EQ(changes.payroll, (RowChanges{{1}, {0}, 0, false}));
    EXPECT_TRUE(changes.prices);
    EXPECT_TRUE(changes.balances);
    EXPECT_TRUE(changes.records);

    // Nothing done tells nothing; a change of one journal tells only it.
    {
        // An empty commit must add nothing to told. The size of 2 checked below covers both
        // blocks: none from this one, one from the next.
        LedgerTransaction nothing(data);
        nothing.commit();
    }
    {
        LedgerTransaction posting(data);
        posting.appendRow(JournalKind::General, JournalRow(QStringList{"1/9/25", "Adj"}));
        posting.commit();
    }
    ASSERT_EQ(told.size(), 2u);
    // Compared whole, so every member not set here must have been told as in a fresh
    // LedgerChanges: no other journal, chart or payroll row comes along.
    LedgerChanges general;
    general.journal(JournalKind::General).added = {0};
    EXPECT_EQ(told.back(), general);

    // A record alone (a window's list written through) is told as such.
    storeRecord(data, &LedgerData::JobList, QStringList{QString(), "7\tBaker"});
    ASSERT_EQ(told.size(), 3u);
    LedgerChanges records;
    records.records = true;
    EXPECT_EQ(told.back(), records);

    // A listener whose Listening went is told no more.
    listening = {};
    {
        LedgerTransaction posting(data);
        posting.appendRow(JournalKind::General, JournalRow(QStringList{"1/9/25", "Adj"}));
        posting.commit();
    }
    // The row was kept, but told stays at 3 because the listener had ended before the posting.
    EXPECT_EQ(told.size(), 3u);
}

TEST_F(LedgerNoticeTest, ViewsFollowTheKeptRowsStepByStep)
{
    // A sorting proxy places every row it is told of by reading it, and the
    // tester checks each signal against the rows read before and after it.
    JournalModel& bank = data.journal(JournalKind::Cash);
    // Two digits, Row 00 to Row 29, so that the order of the texts is also the order of the
    // numbers. With Acme and Dep the bank now has 32 rows.
    for (int i = 0; i < 30; ++i)
        addRow(data, JournalKind::Cash,
               {"1/8/25", QStringLiteral("Row %1").arg(i, 2, 10, QChar(u'0')), "", "601", "1.00"});
    told.clear(); // the rows built are told as a posting's are
    QAbstractItemModelTester tester(&bank, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSortFilterProxyModel sorted;
    sorted.setSourceModel(&bank);
    sorted.sort(Col::Description);
    QAbstractItemModelTester chartTester(&data.chart(),
                                         QAbstractItemModelTester::FailureReportingMode::Fatal);
    {
        LedgerTransaction posting(data);
        // Row 5 is Row 03, and after its removal Row 04 takes its place, so the same number
        // removes two different rows.
        posting.removeRow(JournalKind::Cash, 5);
        posting.removeRow(JournalKind::Cash, 5);
        posting.insertRow(JournalKind::Cash, 0, JournalRow(QStringList{"1/9/25", "Aaa first"}));
        // After the two removals and the insertion at the top, row 10 is Row 09. Its new text
        // sends it to the far end of the sorted proxy.
        posting.setCell(JournalKind::Cash, 10, Col::Description, "Zzz moved");
        for (int i = 0; i < 3; ++i)
            posting.appendRow(JournalKind::Cash,
                              JournalRow(QStringList{"1/9/25", QStringLiteral("Tail %1").arg(i)}));
        // The model counts the posting's own rows here: 32 - 2 + 1 + 3 = 34, so this removes row
        // 32, the second of the three tails.
        posting.removeRow(JournalKind::Cash, bank.rowCount() - 2); // "Tail 1"
        posting.appendAccount({"615", "Repairs", false, {}});
        posting.commit();
    }
    QStringList expected = shownColumn(bank, Col::Description);
    ASSERT_EQ(expected.size(), 33);
    EXPECT_EQ(expected.front(), "Aaa first");
    EXPECT_EQ(expected.back(), "Tail 2");
    // QString's own order is by character code, as is the proxy's sorting unless it is made
    // locale-aware or case-insensitive, so both lists must agree.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shownColumn(sorted, Col::Description), expected);
    EXPECT_EQ(shownColumn(data.chart(), ChartModel::TitleColumn),
              (QStringList{"Cash", "Sales", "Repairs"}));
    ASSERT_EQ(told.size(), 1u);
    // Aaa first is row 0, Tail 0 is row 31 and Tail 2 is row 32. Tail 1 came and went within the
    // posting, so it is neither added nor among the 2 removed.
    EXPECT_EQ(told.front().journal(JournalKind::Cash).added, (std::vector<int>{0, 31, 32}));
    EXPECT_EQ(told.front().journal(JournalKind::Cash).removed, 2);
}

TEST_F(LedgerNoticeTest, ATransactionBegunInsideAnotherIsKeptOrTakenBackWithIt)
{
    ModelSignals bank(&data.journal(JournalKind::Cash));
    const QStringList before = test::books(data);
    {
        LedgerTransaction outer(data);
        outer.appendRow(JournalKind::Sales, JournalRow(QStringList{"1/9/25", "Cup"}));
        {
            LedgerTransaction inner(data);
            inner.appendRow(JournalKind::Cash, JournalRow(QStringList{"1/9/25", "Inner"}));
            // The inner commit only hands its changes to the outer transaction; nothing is told
            // and nothing is final yet.
            inner.commit();
        }
        EXPECT_TRUE(told.empty());
        // The outer one is not kept: the inner one's row goes with it.
    }
    EXPECT_EQ(test::books(data), before);
    EXPECT_EQ(bank.count(), 0);
    EXPECT_TRUE(told.empty());

    {
        LedgerTransaction outer(data);
        {
            LedgerTransaction inner(data);
            inner.appendRow(JournalKind::Cash, JournalRow(QStringList{"1/9/25", "Inner"}));
            inner.commit();
        }
        // Still silent after the inner commit, since the views hear of the row only through the
        // outer one below.
        EXPECT_EQ(bank.count(), 0);
        outer.commit();
    }
    ASSERT_EQ(told.size(), 1u);
    // The row lands after Acme and Dep, hence 2.
    EXPECT_EQ(told.front().journal(JournalKind::Cash).added, std::vector<int>{2});
    EXPECT_GT(bank.count(), 0);
}

TEST_F(LedgerNoticeTest, AnEditInAJournalsListIsToldOnceAndTheViewsSeeIt)
{
    JournalModel& bank = data.journal(JournalKind::Cash);
    QSortFilterProxyModel shown;
    shown.setSourceModel(&bank);
    QSignalSpy rewritten(&bank, &QAbstractItemModel::dataChanged);

    // An edit made outside any posting is kept and told at once, without a commit by the caller.
    EXPECT_TRUE(bank.setData(bank.index(0, Col::Description), "Acme Ltd"));
    ASSERT_EQ(told.size(), 1u);
    LedgerChanges cell;
    cell.journal(JournalKind::Cash).changed = {0};
    // Told for any edit of a bank row, even of its description, which holds no amount.
    cell.balances = true;
    EXPECT_EQ(told.back(), cell);
    EXPECT_EQ(rewritten.count(), 1);
    EXPECT_EQ(shownColumn(shown, Col::Description), (QStringList{"Acme Ltd", "Dep"}));
    EXPECT_EQ(markShown, 1);

    // The cleared mark, turned in the list, likewise.
    EXPECT_TRUE(bank.setData(bank.index(1, Col::Jnl), Qt::Unchecked, Qt::CheckStateRole));
    ASSERT_EQ(told.size(), 2u);
    // The same expected value is used again: only the row differs, and balances stays set for a
    // turned mark too.
    cell.journal(JournalKind::Cash).changed = {1};
    EXPECT_EQ(told.back(), cell);
    EXPECT_EQ(shown.index(1, Col::Jnl).data(Qt::CheckStateRole), QVariant(Qt::Unchecked));

    // Made while a posting is under way, the edit is part of it: taken back
    // with it, and never told.
    const QStringList before = test::books(data);
    {
        LedgerTransaction posting(data);
        posting.appendRow(JournalKind::Cash, JournalRow(QStringList{"1/9/25", "New"}));
        // setData() accepts the edit and returns true, although it lasts only if the posting
        // around it is kept.
        EXPECT_TRUE(bank.setData(bank.index(0, Col::Debit), "1.00"));
    }
    EXPECT_EQ(test::books(data), before);
    EXPECT_EQ(told.size(), 2u);
    // One signal for each of the two kept edits, and none for the edit that was taken back.
    EXPECT_EQ(rewritten.count(), 2);
}

// An edit in a journal's list changes the ledger the journal went with
// when the ledger's values were moved into another place.
TEST(LedgerMovedNotice, AnEditInAJournalsListChangesTheLedgerItMovedTo)
{
    // On the heap, so that the ledger moved from can be destroyed while the test goes on.
    auto first = std::make_unique<LedgerData>();
    addRow(*first, JournalKind::Cash, {"1/5/25", "Acme", "1001", "601", "12.50", "", "Bank"});
    LedgerData moved(std::move(*first));
    // With the source gone, a journal still tied to it would reach a destroyed ledger on the edit
    // below.
    first.reset();
    int toldMoved = 0;
    // Listening starts after the move, so the count holds the edit alone.
    const auto listening = moved.listen([&toldMoved](const LedgerChanges&) { ++toldMoved; });
    JournalModel& bank = moved.journal(JournalKind::Cash);
    EXPECT_TRUE(bank.setData(bank.index(0, Col::Description), "Acme Ltd"));
    EXPECT_EQ(toldMoved, 1);
    EXPECT_TRUE(moved.contentsChanged());

    LedgerData assigned;
    // Move assignment is tried apart from the move constructor above: here the target already has
    // journals of its own, and the edit must reach the ledger assigned to.
    assigned = std::move(moved);
    int toldAssigned = 0;
    const auto listeningAssigned =
        assigned.listen([&toldAssigned](const LedgerChanges&) { ++toldAssigned; });
    JournalModel& sameBank = assigned.journal(JournalKind::Cash);
    EXPECT_TRUE(sameBank.setData(sameBank.index(0, Col::Description), "Acme"));
    EXPECT_EQ(toldAssigned, 1);
    EXPECT_EQ(sameBank.cell(0, Col::Description), "Acme");
}
