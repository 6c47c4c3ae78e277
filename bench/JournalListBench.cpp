// Loading, sorting and report rows of large journals, beside a plain sort of
// the same rows for scale.  The rows are the generator's: hundreds a day,
// deposits sharing their reference, so that the sorts meet ties.
#include "JournalGenerator.h"
#include "books/JournalModel.h"
#include "books/LedgerData.h"
#include "core/Database.h"
#include "core/Dates.h"
#include "file/LedgerLoad.h"
#include "ledger/JnlBox.h"
#include "ledger/JournalHost.h"
#include "ledger/JournalLoad.h"
#include "ledger/JournalSorts.h"
#include "support/BooksDoor.h"

#include <QRandomGenerator>
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <string_view>

using namespace vostan;

namespace {

// The draws in makeRecords use bounded(8) for this array and the next, so both must keep at least
// eight entries.
const char* const kDescriptions[] = {"Acme Supply",   "Rent",         "Payroll", "Deposit",
                                     "Widget-2-5.00", "Office Depot", "Fuel",    "Utilities"};
const char* const kAccounts[] = {"101", "1200", "2100", "4010", "5000", "601", "6100", "8100"};

// Records of about ten years of postings, in random order.
std::vector<StoredJournalRecord> makeRecords(qint64 count)
{
    // A fixed seed gives the same records in each run, so timings of different runs compare like
    // with like.
    QRandomGenerator random(7);
    std::vector<StoredJournalRecord> records;
    records.reserve(static_cast<size_t>(count));
    const QDate first(2015, 1, 1);
    for (qint64 i = 0; i < count; ++i) {
        StoredJournalRecord r;
        // bounded leaves out its upper limit, so the offsets run from 0 to 3649 and the last
        // possible date is December 28, 2024.
        r.transDate = isoDate(first.addDays(random.bounded(3650)));
        r.description = QString::fromLatin1(kDescriptions[random.bounded(8)]);
        r.ref = QString::number(1000 + random.bounded(100000));
        r.acct = QString::fromLatin1(kAccounts[random.bounded(8)]);
        (random.bounded(2) ? r.debit : r.credit) = random.bounded(1000000) / 100.0;
        // The conditional above chooses the field that takes the amount, so a record gets a debit
        // or a credit from 0.00 to 9999.99, not both.
        r.clr = random.bounded(2) == 1;
        r.jnl = QStringLiteral("Bank");
        r.title = QStringLiteral("Account title");
        r.taxableSales = 0.0;
        r.jobNumber = QStringLiteral("memo");
        records.push_back(std::move(r));
    }
    return records;
}

// Generates the rows of each size once and hands out the kept copy. Callers take the reference
// before their timed loop or while timing is paused, so generation stays out of the results. A
// std::map does not move its elements when others are added, so a reference stays good after a
// later call with another size.
const std::vector<JournalRow>& cachedRows(qint64 count)
{
    static std::map<qint64, std::vector<JournalRow>> cache;
    auto found = cache.find(count);
    if (found == cache.end())
        found = cache.emplace(count, bench::generateJournal(static_cast<int>(count))).first;
    return found->second;
}

// Times reading a whole table into a model. The table is filled before the loop, in memory, so
// neither disk access nor the inserts count. Each pass includes making the model, preparing the
// query and destroying both again.
void BM_LoadFromDatabase(benchmark::State& state)
{
    Database db;
    db.open(QStringLiteral(":memory:"));
    db.exec(QStringLiteral(
        "create table Cash (TransDate date, Description text, Ref text, Acct text, Debit double, "
        "Credit double, Clr boolean, Jnl text, Title text, TaxableSales double, JobNumber text, "
        "Street text, City text)"));
    {
        // One transaction around all the inserts spares a commit for each row. The block ends the
        // statement and the transaction before the first query is timed.
        Transaction transaction(db);
        Statement insert =
            db.prepare(QStringLiteral("insert into Cash values (?,?,?,?,?,?,?,?,?,?,?,?,?)"));
        for (const StoredJournalRecord& r : makeRecords(state.range(0))) {
            // The values go in by position and must follow the column order of the create
            // statement above.
            insert.bindAll({r.transDate, r.description, r.ref, r.acct, r.debit, r.credit, r.clr,
                            r.jnl, r.title, 0.0, r.jobNumber, QString(), QString()});
            insert.run();
            // SQLite takes new bindings for a statement that has been run only after a reset.
            insert.reset();
        }
        transaction.commit();
    }
    for (auto _ : state) {
        // A fresh model for each pass, so that the rows are loaded into an empty one.
        JournalModel model(JournalKind::Cash);
        Statement result = db.prepare(QStringLiteral("select * from Cash"));
        qint64 lineNumber = 0;
        loadJournal(model, result, lineNumber, {});
        benchmark::DoNotOptimize(model.rowCount());
    }
    // Rows over all passes, from which the library reports rows per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The list-mode sort: the order of the rows and their rewriting in place.
void sortBenchmark(benchmark::State& state, JournalSort sort)
{
    JournalModel model(JournalKind::Cash);
    for (auto _ : state) {
        state.PauseTiming();
        // The pass before left the model sorted. Without this reset, each pass but the first would
        // time the sorting of rows already in order. The copying is kept out of the timing.
        model.resetRows(test::booksKey(), cachedRows(state.range(0)));
        state.ResumeTiming();
        // The order is worked out from the rows first and then applied to them; both steps are
        // timed.
        model.reorderRows(test::booksKey(), sortedOrder(model.rows(), sort));
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// With dates drawn from 2191 days, a million rows put about 456 on each date, so the comparison
// often has to go beyond the date.
void BM_SortByDate(benchmark::State& state)
{
    sortBenchmark(state, JournalSort::Date);
}

// The generator uses six accounts, so a million rows leave about 167,000 tied on each.
void BM_SortByAccount(benchmark::State& state)
{
    sortBenchmark(state, JournalSort::Account);
}

// Report mode: the texts of every row, as the reports collect them.
void BM_ReportRows(benchmark::State& state)
{
    const std::vector<JournalRow>& rows = cachedRows(state.range(0));
    for (auto _ : state) {
        // The list is made anew in each pass because appendReportRows adds to what it is given. It
        // starts with one empty entry, as the host's report list below does.
        QStringList report{QString()};
        appendReportRows(rows, JournalSort::Account, report);
        benchmark::DoNotOptimize(report.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// For scale: a plain std::sort of the same rows on their seconds.
void BM_PlainSort(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // The sort changes its input, so each pass needs its own unsorted copy, taken while timing
        // is paused.
        std::vector<JournalRow> rows = cachedRows(state.range(0));
        state.ResumeTiming();
        std::sort(rows.begin(), rows.end(), [](const JournalRow& a, const JournalRow& b) {
            return a.seconds() < b.seconds();
        });
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// For scale: std::stable_sort of the rows on the Date sort's first key,
// their seconds, read from the rows in the same run; ties stay in list order.
void BM_PlainStableSortOfTheDateKeys(benchmark::State& state)
{
    const std::vector<JournalRow>& rows = cachedRows(state.range(0));
    // The sort moves these small keys and leaves the rows where they are; index tells which row a
    // key came from.
    struct Key {
        qint64 seconds;
        int index;
    };
    for (auto _ : state) {
        std::vector<Key> keys;
        // Gathering the keys is part of the timed work, as the sort cannot start without them.
        keys.reserve(rows.size());
        for (size_t i = 0; i < rows.size(); ++i)
            keys.push_back({rows[i].seconds(), static_cast<int>(i)});
        std::stable_sort(keys.begin(), keys.end(),
                         [](const Key& a, const Key& b) { return a.seconds < b.seconds; });
        benchmark::DoNotOptimize(keys.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A main window that answers what the list asks while it paints and sorts.
class BenchHost : public JournalHost {
public:
    // The host owns the books, and the benchmarks below take the list's model from here, so host
    // and list look at the same journal.
    LedgerData data;
    QStringList report{QString()};
    QStringList final;
    // The one answer that changes: setSortFromMenu stores it and sortFromMenu gives it back.
    bool listMode = false;
    LedgerData& ledgerData() override { return data; }
    void setEditEnabled(bool) override {}
    qint64 lineNumber() const override { return 0; }
    void setLineNumber(qint64) override {}
    bool openProgressVisible() override { return false; }
    void setOpenProgressValue(qint64) override {}
    bool sortFromMenu() const override { return listMode; }
    void setSortFromMenu(bool on) override { listMode = on; }
    bool closeYear() const override { return false; }
    QStringList& reportArray() override { return report; }
    QStringList& finalArray() override { return final; }
    // Progress is reported as off and the progress calls do nothing, so no progress window adds to
    // the timings.
    bool progressFlag() const override { return false; }
    void showProgress(const QString&, const QString&, qint64) override {}
    void setProgressValue(qint64) override {}
    void closeProgress() override {}
    void markChanged() override {}
    void showFindMessage(const QString&) override {}
    QStringList transactionColors() const override
    {
        // Ten entries: a word first, then nine triples of numbers with commas between them.
        return {"colorsOn",    "200,220,255", "255,220,220", "230,230,200", "220,255,220",
                "255,230,200", "200,255,255", "255,210,230", "220,220,220", "220,220,220"};
    }
    void raiseWindow() override {}
    bool cashForm() override { return false; }
    bool invoiceForm() override { return false; }
    bool generalForm() override { return false; }
    bool purchaseForm() override { return false; }
    bool receiptsForm() override { return false; }
    bool folioForm() override { return false; }
    void setBankEntryDescription(const QString&, const QString&) override {}
    void setInvoiceCustomer(const QString&) override {}
    void setPurchaseSupplier(const QString&) override {}
    void setFolioCustomer(const QString&) override {}
    void showGeneralItem(const QString&, const QString&) override {}
    void showReceiptsItem(const QString&, const QString&) override {}
    bool removeUnpaidBill(LedgerTransaction&, const QString&) override { return false; }
    void addSidebarDescription(const QString&, const QString&, const QString&) override {}
    QString rowDragText(JournalKind, int) override { return {}; }
};

// The journal list on screen: jumping to a place in the list and painting
// the rows that show there.
void BM_ScrollAndPaint(benchmark::State& state)
{
    // Declared before the box, which is given references to the host and its model, so that the
    // box is destroyed first.
    BenchHost host;
    JournalModel& cash = host.data.journal(JournalKind::Cash);
    cash.resetRows(test::booksKey(), cachedRows(state.range(0)));
    JnlBox box(cash, host);
    // A fixed size keeps the area painted the same in each pass.
    box.resize(900, 600);
    box.show();
    QRandomGenerator random(3);
    for (auto _ : state) {
        // Positions run from 0 to one less than the row count, in the same sequence each run
        // because of the fixed seed.
        box.setScrollPosition(
            static_cast<int>(random.bounded(static_cast<quint32>(state.range(0)))));
        // grab paints into a pixmap at once, so the painting falls inside the pass instead of
        // waiting for the event loop.
        benchmark::DoNotOptimize(box.viewport()->grab());
    }
}

// A click on the Date heading of a list that shows its rows.
void BM_HeadingClickSort(benchmark::State& state)
{
    BenchHost host;
    JournalModel& cash = host.data.journal(JournalKind::Cash);
    JnlBox box(cash, host);
    box.resize(900, 600);
    box.show();
    for (auto _ : state) {
        state.PauseTiming();
        // Each click must meet unsorted rows and one selected row, so both are put back while
        // timing is paused.
        cash.resetRows(test::booksKey(), cachedRows(state.range(0)));
        box.selectOnly(5);
        state.ResumeTiming();
        // Calls the handler directly, without a mouse event; the grab after it adds the repainting
        // to the time.
        box.Event_SortColumn(Col::Date);
        benchmark::DoNotOptimize(box.viewport()->grab());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_ScrollAndPaint)->Arg(1000000)->Unit(benchmark::kMillisecond);
// Two sizes ten times apart show how the cost grows: a linear one tenfold, an n log n one about
// twelvefold.
BENCHMARK(BM_HeadingClickSort)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFromDatabase)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByDate)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByAccount)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportRows)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSort)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainStableSortOfTheDateKeys)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
