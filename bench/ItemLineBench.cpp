// The item dialogs' description completion and the price summary over a
// million posted sales rows: building the name index once, then each
// keystroke's choices and look-up, and one summary run; and the account
// and title completion of one keystroke over a chart of 2,000 accounts.
#include "books/LedgerData.h"
#include "entry/BankPosting.h"
#include "entry/ItemNameIndex.h"
#include "entry/LineAmounts.h"
#include "sales/PriceSummaryTally.h"
#include "support/BooksDoor.h"

#include <QRandomGenerator>
#include <benchmark/benchmark.h>

using namespace vostan;

namespace {

constexpr int kRows = 1'000'000;

// A million sales rows over 20,000 items at a few prices each.
void fillSales(JournalModel& sales)
{
    QRandomGenerator random(11);
    std::vector<JournalRow> rows;
    rows.reserve(kRows);
    QStringList cells(listColumnCount(JournalKind::Sales));
    for (int i = 0; i < kRows; ++i) {
        cells[Col::Date] =
            QStringLiteral("%1/%2/2024").arg(1 + random.bounded(12)).arg(1 + random.bounded(28));
        cells[Col::Description] = QStringLiteral("Item %1-%2-%3.00")
                                      .arg(random.bounded(20000))
                                      .arg(1 + random.bounded(9))
                                      .arg(1 + random.bounded(4));
        cells[Col::Acct] = QStringLiteral("401");
        cells[Col::Title] = QStringLiteral("Sales");
        cells[Col::Jnl] = QStringLiteral("Sales");
        rows.emplace_back(cells);
    }
    sales.appendRows(test::booksKey(), std::move(rows));
}

LedgerData& ledger()
{
    static LedgerData* data = [] {
        auto* made = new LedgerData;
        fillSales(made->journal(JournalKind::Sales));
        return made;
    }();
    return *data;
}

void BM_ItemNameIndexBuild(benchmark::State& state)
{
    const LedgerData& data = ledger();
    for (auto _ : state) {
        ItemNameIndex index(
            {&data.journal(JournalKind::Sales), &data.journal(JournalKind::Retail)});
        index.refresh();
        benchmark::DoNotOptimize(index.lookUp(QStringLiteral("Item 1")));
    }
}
BENCHMARK(BM_ItemNameIndexBuild)->Unit(benchmark::kMillisecond);

void BM_ItemNameKeystroke(benchmark::State& state)
{
    const LedgerData& data = ledger();
    ItemNameIndex index({&data.journal(JournalKind::Sales), &data.journal(JournalKind::Retail)});
    index.refresh();
    for (auto _ : state) {
        benchmark::DoNotOptimize(index.choices(QStringLiteral("item 123")));
        benchmark::DoNotOptimize(index.choices(QStringLiteral("Item 1234-5")));
        benchmark::DoNotOptimize(index.lookUp(QStringLiteral("Item 12345")));
    }
}
BENCHMARK(BM_ItemNameKeystroke)->Unit(benchmark::kMicrosecond);

void BM_PriceSummaryRun(benchmark::State& state)
{
    const LedgerData& data = ledger();
    for (auto _ : state) {
        const ProductTallies tallies =
            tallyJournals(data, ReportPeriod::from(QStringLiteral("All"), false, 2024));
        benchmark::DoNotOptimize(summaryLines(tallies, false));
        benchmark::DoNotOptimize(tallies.sortedProductList());
    }
}
BENCHMARK(BM_PriceSummaryRun)->Unit(benchmark::kMillisecond);

// A chart of 2,000 accounts over the nine classes, a few hundred sharing a
// title.
QList<ChartRow> bigChart()
{
    QList<ChartRow> chart;
    for (int i = 0; i < 2000; ++i)
        chart.append({QStringLiteral("%1%2").arg(1 + i % 9).arg(100 + i / 9),
                      QStringLiteral("Account title %1").arg(i % 1700), i % 3 == 0, QString()});
    return chart;
}

// One keystroke in the account box (a class digit lists a whole class),
// one in the title field, and one title chosen from the list.
void BM_AccountCompletionKeystroke(benchmark::State& state)
{
    const QList<ChartRow> chart = bigChart();
    for (auto _ : state) {
        benchmark::DoNotOptimize(completeAccountNumber(chart, QStringLiteral("4")));
        benchmark::DoNotOptimize(completeAccountNumber(chart, QStringLiteral("4150")));
        benchmark::DoNotOptimize(titleCompletion(chart, QStringLiteral("Account title 16")));
        benchmark::DoNotOptimize(lastAccountTitled(chart, QStringLiteral("Account title 5")));
    }
}
BENCHMARK(BM_AccountCompletionKeystroke)->Unit(benchmark::kMicrosecond);

} // namespace
