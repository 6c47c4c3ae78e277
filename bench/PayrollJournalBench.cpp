// The payroll journal pane of the main window over 5,200 and 52,000 pay
// rows: filling it as an open does, and its Date and Name heading sorts,
// beside a plain copy of the rows and a plain stable sort of the same keys.
// Offscreen, with the pane shown.  And the two heading sorts in the main
// window of an opened ledger beside the plain orders of its pay rows.
#include "JournalGenerator.h"
#include "OpenedLedger.h"
#include "app/App.h"
#include "books/LedgerData.h"
#include "core/Dates.h"
#include "file/OpenFile.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PayrollList.h"
#include "payroll/PayrollJournalSort.h"
#include "support/BooksDoor.h"

#include <QCoreApplication>
#include <QDate>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <map>
#include <numeric>
#include <random>

using namespace vostan;

namespace {

// A weekly payroll of a hundred employees over ten years, in shuffled order.
QList<QStringList> payRows(int count)
{
    QList<QStringList> rows = bench::generatePayroll(count);
    std::mt19937 random(1904);
    std::shuffle(rows.begin(), rows.end(), random);
    return rows;
}

const QList<QStringList>& cachedRows(int count)
{
    static std::map<int, QList<QStringList>> cache;
    auto found = cache.find(count);
    if (found == cache.end())
        found = cache.emplace(count, payRows(count)).first;
    return found->second;
}

// The main window with the payroll pane in view, closed again afterwards.
class PayrollPane {
public:
    PayrollPane() : window(LedgerWindow::instance())
    {
        window.show();
        window.selectJournal(QStringLiteral("PayJnl"));
    }
    ~PayrollPane()
    {
        window.data().PayJnl.rows(test::booksKey()).clear();
        fillPayrollList(window.data());
        window.setContentsChanged(false);
        window.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    PayrollPane(const PayrollPane&) = delete;
    PayrollPane& operator=(const PayrollPane&) = delete;

    App app;
    LedgerWindow& window;
};

// A fresh copy of the rows, detached, as a load leaves them.
QList<QStringList> freshRows(int count)
{
    QList<QStringList> rows;
    rows.reserve(count);
    for (const QStringList& row : cachedRows(count)) {
        QStringList cells;
        cells.reserve(row.size());
        for (const QString& cell : row)
            cells << QString(cell.constData(), cell.size());
        rows << cells;
    }
    return rows;
}

void BM_PayrollPaneFill(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    PayrollPane pane;
    LedgerWindow& window = pane.window;
    for (auto _ : state) {
        state.PauseTiming();
        window.data().PayJnl.rows(test::booksKey()) = freshRows(count);
        state.ResumeTiming();
        fillPayrollList(window.data());
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window.PayJnl()->model()->rowCount());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void headingSort(benchmark::State& state, int column)
{
    const int count = static_cast<int>(state.range(0));
    PayrollPane pane;
    LedgerWindow& window = pane.window;
    for (auto _ : state) {
        state.PauseTiming();
        window.data().PayJnl.rows(test::booksKey()) = freshRows(count);
        fillPayrollList(window.data());
        QCoreApplication::processEvents();
        state.ResumeTiming();
        window.PayJnl_SortColumn(column);
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window.PayJnl()->model()->rowCount());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_PayrollDateHeadingSort(benchmark::State& state)
{
    headingSort(state, 0);
}

void BM_PayrollNameHeadingSort(benchmark::State& state)
{
    headingSort(state, 1);
}

// Baseline: the rows copied cell by cell into a vector.
void BM_PlainPayrollRowsCopy(benchmark::State& state)
{
    const QList<QStringList>& rows = cachedRows(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<std::vector<QString>> copy;
        copy.reserve(static_cast<size_t>(rows.size()));
        for (const QStringList& row : rows)
            copy.emplace_back(row.begin(), row.end());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetItemsProcessed(state.iterations() * rows.size());
}

// Baseline: std::stable_sort of the rows' indexes on their dates, read once,
// and of the same rows on their names.
void BM_PlainPayrollStableSort(benchmark::State& state)
{
    const QList<QStringList>& rows = cachedRows(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<qint64> keys;
        keys.reserve(static_cast<size_t>(rows.size()));
        for (const QStringList& row : rows) {
            const std::optional<QDate> date = parseDate(row[0]);
            keys.push_back(date ? date->toJulianDay() : 0);
        }
        std::vector<int> order(keys.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [&keys](int a, int b) { return keys[a] < keys[b]; });
        benchmark::DoNotOptimize(order.data());
    }
    state.SetItemsProcessed(state.iterations() * rows.size());
}

// The Date and Name heading sorts of the payroll pane in the main window of
// the saved ledger-shaped books of a million rows opened from their file
// (52,000 pay rows), each from the rows in the order the file gave them
// (put back, untimed, before each run) with the caches cooled, to the pane
// shown in its new order; beside them the plain orders of the same rows.
// The Name heading sorts the other way round at each click.
void payrollSortOfOpenedLedger(benchmark::State& state, int column)
{
    bench::OpenedLedger books(static_cast<int>(state.range(0)), 2024);
    LedgerWindow& window = books.window;
    window.selectJournal(QStringLiteral("PayJnl"));
    const PayrollRows asRead = window.data().PayJnl.rows();
    books.time(
        state,
        [&] {
            state.PauseTiming();
            window.data().PayJnl.rows(test::booksKey()) = asRead;
            fillPayrollList(window.data());
            QCoreApplication::processEvents();
            bench::coolCaches();
            state.ResumeTiming();
            window.PayJnl_SortColumn(column);
        },
        [&] {
            return asRead.size() > 1000 && window.PayJnl()->model()->rowCount() == asRead.size();
        },
        "the pane was not sorted");
}

void BM_PayrollDateHeadingSortOfOpenedLedger(benchmark::State& state)
{
    payrollSortOfOpenedLedger(state, 0);
}
BENCHMARK(BM_PayrollDateHeadingSortOfOpenedLedger)->Arg(1'000'000)->Apply(bench::repeated);

void BM_PayrollNameHeadingSortOfOpenedLedger(benchmark::State& state)
{
    payrollSortOfOpenedLedger(state, 1);
}
BENCHMARK(BM_PayrollNameHeadingSortOfOpenedLedger)->Arg(1'000'000)->Apply(bench::repeated);

void BM_PlainPayrollOrdersOfOpenedLedger(benchmark::State& state)
{
    const bool byName = state.range(1) != 0;
    bench::plainOverOpenedLedger(
        state, 2024,
        [byName](const LedgerData& data) {
            const PayrollRows& rows = data.PayJnl.rows();
            const std::vector<int> order =
                byName ? payrollNameOrder(rows, false) : payrollDateOrder(rows);
            return order.size() == static_cast<size_t>(rows.size()) && rows.size() > 1000;
        },
        "rows went missing");
}
BENCHMARK(BM_PlainPayrollOrdersOfOpenedLedger)
    ->Args({1'000'000, 0})
    ->Args({1'000'000, 1})
    ->Apply(bench::repeated);

} // namespace

BENCHMARK(BM_PayrollPaneFill)->Arg(5200)->Arg(52000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PayrollDateHeadingSort)->Arg(5200)->Arg(52000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PayrollNameHeadingSort)->Arg(5200)->Arg(52000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainPayrollRowsCopy)->Arg(5200)->Arg(52000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainPayrollStableSort)->Arg(5200)->Arg(52000)->Unit(benchmark::kMillisecond);
