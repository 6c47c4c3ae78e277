// The memory a bookkeeper's sitting holds at its peak: a ledger of a
// million journal rows opened, sorted, reported on, searched and saved
// after one change, beside the size of its file.
#include "JournalGenerator.h"
#include "file/LedgerLoad.h"
#include "file/LedgerSave.h"
#include "ledger/JournalSorts.h"
#include "ledger/LedgerData.h"
#include "reports/QuickSearch.h"
#include "reports/StatementPeriod.h"
#include "reports/StatementRows.h"
#include "reports/TrialBalance.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fstream>
#include <string>

using namespace vostan;

namespace {

// The process's resident set: now, and its peak since the last reset.
qint64 statusKilobytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::stoll(line.substr(std::string(field).size()));
    return 0;
}

void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

void BM_SittingPeakMemory(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("books.ldg"));
    {
        LedgerData data;
        std::vector<JournalRow> generated = bench::generateJournal(rows);
        const auto split = generated.begin() + static_cast<std::ptrdiff_t>(rows / 6 * 5);
        std::vector<JournalRow> general(split, generated.end());
        generated.erase(split, generated.end());
        data.journal(JournalKind::Cash).resetRows(std::move(generated));
        data.journal(JournalKind::General).resetRows(std::move(general));
        saveLedger(data, path);
    }
    const double fileMb = static_cast<double>(QFileInfo(path).size()) / (1024.0 * 1024.0);
    for (auto _ : state) {
        resetPeak();
        const double before = static_cast<double>(statusKilobytes("VmRSS:")) / 1024.0;
        LedgerData data;
        data.ledger.open(path, Database::Mode::ReadWrite);
        loadLedger(data.ledger, data);
        const double afterOpen = static_cast<double>(statusKilobytes("VmHWM:")) / 1024.0 - before;
        JournalModel& bank = data.journal(JournalKind::Cash);
        bank.reorderRows(sortedOrder(bank.rows(), JournalSort::Account));
        bank.reorderRows(sortedOrder(bank.rows(), JournalSort::Date));
        const StatementPeriod period = *statementPeriod(StatementKind::TrialBalance, u"Dec", 2024);
        benchmark::DoNotOptimize(
            trialBalanceReport(collectStatementRows(data), period, true, QStringLiteral("$ ")));
        benchmark::DoNotOptimize(descriptionSearch(data, QStringLiteral("rent")));
        bank.setMark(0, !bank.row(0).mark());
        saveLedger(data, path);
        const double peak = static_cast<double>(statusKilobytes("VmHWM:")) / 1024.0 - before;
        state.counters["file_MB"] = fileMb;
        state.counters["open_MB"] = afterOpen;
        state.counters["peak_MB"] = peak;
        state.counters["peak_to_file"] = peak / fileMb;
    }
}
BENCHMARK(BM_SittingPeakMemory)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
