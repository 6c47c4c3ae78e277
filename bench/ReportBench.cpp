// The work the report windows do over a whole list: the clipboard text, the
// export lines, the balance and the printed pages of 100,000 rows.
#include "reports/ReportExport.h"
#include "reports/ReportPages.h"
#include "reports/ReportRows.h"

#include <benchmark/benchmark.h>

using namespace vostan;

namespace {

// Builds rows of ten cells with the amount in cell 4 on odd rows and, in parentheses, in cell 5 on
// even ones. Row 1 holds "1001.25" in cell 4, row 0 "(1000.25)" in cell 5, and the other amount
// cell stays empty.
ReportRows reportRows(int count)
{
    ReportRows rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        // Amounts run from 1000.25 to 1996.25 and repeat after 997 rows.
        const QString amount = QString::number(1000 + i % 997) + QStringLiteral(".25");
        rows.append(QStringList{
            QStringLiteral("1/%1/25").arg(1 + i % 28), QStringLiteral("Line %1").arg(i),
            QString::number(i), QStringLiteral("601"), i % 2 ? amount : QString(),
            i % 2 ? QString() : QStringLiteral("(") + amount + u')', QStringLiteral("Bank"),
            QStringLiteral("Rent"), QStringLiteral("J7"), QString()});
    }
    return rows;
}

void BM_ReportCopyText(benchmark::State& state)
{
    const ReportRows rows = reportRows(static_cast<int>(state.range(0)));
    // 4 and 5 are the cells where reportRows puts its amounts.
    for (auto _ : state)
        benchmark::DoNotOptimize(reportCopyText(rows, {4, 5}, QStringLiteral("$ ")));
}
BENCHMARK(BM_ReportCopyText)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ReportExportLines(benchmark::State& state)
{
    const ReportRows rows = reportRows(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(exportLines(rows, 8));
}
BENCHMARK(BM_ReportExportLines)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ReportCashTotal(benchmark::State& state)
{
    const ReportRows rows = reportRows(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(cashTotalText(rows, QStringLiteral("$ ")));
}
BENCHMARK(BM_ReportCashTotal)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_TransactionPages(benchmark::State& state)
{
    // Made once ahead of the loop, so building the rows is not in the measured time.
    TransactionPrint input{QStringLiteral("Acme"), QStringLiteral("Query"),
                           QStringLiteral("$ 0.00"), reportRows(static_cast<int>(state.range(0)))};
    PageMetrics metrics;
    metrics.pageLeft = -18;
    metrics.pageTop = -18;
    // A height of 756 fits at most 60 whole lines of 12.5, so 100,000 rows at one line each spread
    // over more than 1,600 pages.
    metrics.printableHeight = 756;
    metrics.lineHeight = 12.5;
    // A flat 5 per character in place of real font measuring keeps the layout the same on every
    // machine and the cost of font look-ups out of the figure.
    metrics.textWidth = [](const QString& text) { return 5.0 * text.size(); };
    for (auto _ : state)
        benchmark::DoNotOptimize(transactionPages(input, metrics));
}
BENCHMARK(BM_TransactionPages)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
