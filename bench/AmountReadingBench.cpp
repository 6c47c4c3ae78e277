// Reading a million stored amount cells as the reports and the save do: the
// one stored-amount reader beside the plain leading-number reader it must
// keep up with on the program's own plain cells ("1234.50"), and on the
// grouped cells that imports bring.
#include "core/Numbers.h"

#include <QByteArray>
#include <QString>
#include <benchmark/benchmark.h>

#include <vector>

namespace {

std::vector<QString> amountCells(int count, bool grouped)
{
    std::vector<QString> cells;
    cells.reserve(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k) {
        // The cells run from 1000.00 up and repeat in steps: k = 1 gives 1001.26, k = 996 gives
        // 2245.02 and k = 997 drops back to 1000.03. Every value is positive and at least 1000, so
        // the grouped mask has a thousands separator to write in each cell and its parenthesised
        // form for negatives is not used.
        const double value = 1000.0 + (k % 997) * 1.25 + (k % 7) * 0.01;
        cells.push_back(grouped ? vostan::formatMask(value, u"###,###,##0.00;(###,###,##0.00)")
                                : vostan::formatMask(value, u"0.00"));
    }
    return cells;
}

// The reader is a template parameter so that each lambda can be inlined into the loop, with no
// indirect call added to a cell's time. The cells are formatted before the timed loop, which
// leaves only the reading in the figure.
template <typename Read> void readCells(benchmark::State& state, bool grouped, Read read)
{
    const std::vector<QString> cells = amountCells(static_cast<int>(state.range(0)), grouped);
    for (auto _ : state) {
        double sum = 0;
        for (const QString& cell : cells)
            sum += read(cell);
        // Without a use of the sum the compiler could drop the reads as dead work.
        benchmark::DoNotOptimize(sum);
    }
    // Total cells read over all iterations, from which the library works out cells per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <typename Read> void readUtf8Cells(benchmark::State& state, Read read)
{
    std::vector<QByteArray> cells;
    // The conversion to UTF-8 is done ahead of the timed loop; inside it each cell is passed as a
    // view, which copies no bytes.
    for (const QString& cell : amountCells(static_cast<int>(state.range(0)), false))
        cells.push_back(cell.toUtf8());
    for (auto _ : state) {
        double sum = 0;
        for (const QByteArray& cell : cells)
            sum += read(QByteArrayView(cell));
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PlainValueOfPlainCells(benchmark::State& state)
{
    readCells(state, false, [](const QString& cell) { return vostan::plainValue(cell); });
}
void BM_ReadAmountOfPlainCells(benchmark::State& state)
{
    readCells(state, false, [](const QString& cell) { return vostan::readAmount(cell); });
}
void BM_PlainValueOfPlainUtf8Cells(benchmark::State& state)
{
    readUtf8Cells(state, [](QByteArrayView cell) { return vostan::plainValue(cell); });
}
void BM_ReadAmountOfPlainUtf8Cells(benchmark::State& state)
{
    readUtf8Cells(state, [](QByteArrayView cell) { return vostan::readAmount(cell); });
}
void BM_ReadAmountOfGroupedCells(benchmark::State& state)
{
    readCells(state, true, [](const QString& cell) { return vostan::readAmount(cell); });
}

} // namespace

BENCHMARK(BM_PlainValueOfPlainCells)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAmountOfPlainCells)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainValueOfPlainUtf8Cells)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAmountOfPlainUtf8Cells)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAmountOfGroupedCells)->Arg(1000000)->Unit(benchmark::kMillisecond);
