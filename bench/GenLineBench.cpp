// The line dialog's description look-up over a large general journal: the
// list of posted descriptions for the text typed so far and the account of
// the description on the key's release.
#include "JournalGenerator.h"
#include "entry/LineAmounts.h"
#include "ledger/JournalModel.h"

#include <benchmark/benchmark.h>

using namespace vostan;

namespace {

// A general journal of `count` rows with some 5,000 distinct descriptions.
JournalModel& generalOf(int count)
{
    static JournalModel journal(JournalKind::General);
    static int filled = -1;
    if (filled != count) {
        std::vector<JournalRow> rows = bench::generateJournal(count);
        for (size_t i = 0; i < rows.size(); ++i)
            rows[i].setCell(Col::Description,
                            rows[i].cell(Col::Description) + QStringLiteral(" %1").arg(i % 5000));
        journal.resetRows(std::move(rows));
        filled = count;
    }
    return journal;
}

void BM_GenLineDescriptionKeystroke(benchmark::State& state)
{
    const JournalModel& journal = generalOf(static_cast<int>(state.range(0)));
    descriptionChoices(journal, QStringLiteral("N")); // the dialog's first keystroke
    const QStringList typed{"N", "No", "Nor", "Northwind Traders 4"};
    int step = 0;
    for (auto _ : state) {
        const QString& text = typed.at(step++ % typed.size());
        benchmark::DoNotOptimize(descriptionChoices(journal, text));
        benchmark::DoNotOptimize(postedAccount(journal, text));
    }
}
BENCHMARK(BM_GenLineDescriptionKeystroke)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

} // namespace
