// The payroll reports over a large payroll journal: the employee summary and
// the quarterly report walk the journal once per employee; the withholding
// runs on every earnings change of the pay entry form.
#include "payroll/PayrollJournalReport.h"
#include "payroll/QuarterlyReport.h"
#include "payroll/Withholding.h"

#include <benchmark/benchmark.h>

using namespace vostan;

namespace {

// One tab-separated record of eleven fields, handed to all three benchmarks so that they run with
// the same settings.
const QString kPrefs =
    QStringLiteral("1.5\t0\t6.20\t80400\t1.45\t0.8\t7000\t1.6\t7000\t12-3456789\t6.20");

// `count` weekly paychecks of 100 employees through 2024.
const QList<QStringList>& payJournal(int count)
{
    // Holds the rows of the last size asked for, so repeated calls with one count build them once.
    // A call with another count refills the same list, which changes what an earlier returned
    // reference shows.
    static QList<QStringList> rows;
    static int filled = -1;
    if (filled != count) {
        rows.clear();
        for (int i = 0; i < count; ++i) {
            QStringList row(26);
            // Each block of 100 rows is one week: row 250 falls in week 2, on 1/19/2024. After 52
            // weeks the dates start over, so 52,000 rows give each employee ten paychecks per pay
            // date.
            const QDate date = QDate(2024, 1, 5).addDays(7 * ((i / 100) % 52));
            row[0] = QStringLiteral("%1/%2/%3").arg(date.month()).arg(date.day()).arg(date.year());
            row[1] = QStringLiteral("Employee %1").arg(i % 100);
            row[2] = QString::number(1000 + i);
            row[4] = QStringLiteral("1000.00");
            row[5] = QStringLiteral("98.00");
            row[6] = QStringLiteral("76.50");
            row[13] = QStringLiteral("40");
            rows << row;
        }
        filled = count;
    }
    return rows;
}

// The names must match the text payJournal puts in cell 1, or the summary would look for employees
// without rows.
QStringList employees()
{
    QStringList names;
    for (int i = 0; i < 100; ++i)
        names << QStringLiteral("Employee %1").arg(i);
    return names;
}

void BM_PayrollEmployeeSummary(benchmark::State& state)
{
    const PayrollRows rows = payJournal(static_cast<int>(state.range(0)));
    const QStringList names = employees();
    for (auto _ : state)
        benchmark::DoNotOptimize(employeeSummary(rows, names, 2024, kPrefs));
    // Counts journal rows, not employees, so the rate can be compared between the two sizes.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// 5,200 rows are one year of 100 employees; the second size is ten times the journal with the same
// names.
BENCHMARK(BM_PayrollEmployeeSummary)->Arg(5'200)->Arg(52'000)->Unit(benchmark::kMillisecond);

void BM_QuarterlyPayrollReport(benchmark::State& state)
{
    const PayrollRows rows = payJournal(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(quarterlyReport(4, 2024, rows, {}, kPrefs));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_QuarterlyPayrollReport)->Arg(5'200)->Arg(52'000)->Unit(benchmark::kMillisecond);

void BM_Withholding(benchmark::State& state)
{
    const PayrollRows rows = payJournal(static_cast<int>(state.range(0)));
    WithholdingTables tables;
    // Only the first of the 22 entries gets a text; the others stay empty.
    tables.Taxes = QStringList(22);
    tables.Taxes[0] = QStringLiteral("Weekly\t4300\t8600\t12900");
    tables.PayPrefs = kPrefs;
    WithholdingInput input;
    input.grossPay = QStringLiteral("1000.00");
    input.employee = QStringLiteral("Employee 7");
    // The last pay date payJournal makes, 51 weeks after 1/5/2024. Employee 7 has one row in each
    // hundred, 52 of 5,200.
    input.payDate = QStringLiteral("12/27/2024");
    for (auto _ : state)
        benchmark::DoNotOptimize(computeWithholding(tables, input, rows));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Withholding)->Arg(5'200)->Arg(52'000)->Unit(benchmark::kMillisecond);

} // namespace
