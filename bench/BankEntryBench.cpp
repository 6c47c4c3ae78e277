// The bank entry's work over a large bank journal: building the payee index
// once, then what each keystroke asks of it (the payee list, the payee's
// last row), a posting appended to an indexed journal, and the next check
// number of a new entry; and the line dialog's description look-up, which
// asks the same kind of index of the General journal.
#include "JournalGenerator.h"
#include "books/JournalModel.h"
#include "entry/BankPosting.h"
#include "entry/LineAmounts.h"
#include "ledger/FormOpening.h"
#include "support/BooksDoor.h"

#include <benchmark/benchmark.h>

using namespace vostan;

namespace {

// A journal of `count` rows with some 5,000 distinct descriptions (payees).
JournalModel& journalOf(int count)
{
    static JournalModel journal(JournalKind::Cash);
    static int filled = -1;
    if (filled != count) {
        std::vector<JournalRow> rows = bench::generateJournal(count);
        for (size_t i = 0; i < rows.size(); ++i)
            rows[i].setCell(Col::Description,
                            rows[i].cell(Col::Description) + QStringLiteral(" %1").arg(i % 5000));
        journal.resetRows(test::booksKey(), std::move(rows));
        filled = count;
    }
    return journal;
}

void BM_PayeeIndexBuild(benchmark::State& state)
{
    const JournalModel& journal = journalOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        PayeeIndex index(journal);
        benchmark::DoNotOptimize(index.lastRowOf(QStringLiteral("Rent 12")));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PayeeIndexBuild)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// One keystroke of the payee field: the list for the text typed so far and
// the look-up of the payee's account on the key's release.
void BM_PayeeKeystroke(benchmark::State& state)
{
    const JournalModel& journal = journalOf(static_cast<int>(state.range(0)));
    PayeeIndex index(journal);
    index.lastRowOf(QString());
    const QStringList typed{"N", "No", "Nor", "Northwind Traders 4"};
    int step = 0;
    for (auto _ : state) {
        const QString& text = typed.at(step++ % typed.size());
        benchmark::DoNotOptimize(index.payeesStartingWith(text));
        benchmark::DoNotOptimize(index.lastRowOf(text));
    }
}
BENCHMARK(BM_PayeeKeystroke)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

// A posted entry appended to the journal keeps the index without a rebuild.
void BM_PayeeIndexAfterPosting(benchmark::State& state)
{
    JournalModel journal(JournalKind::Cash);
    journal.resetRows(test::booksKey(), bench::generateJournal(static_cast<int>(state.range(0))));
    PayeeIndex index(journal);
    index.lastRowOf(QString());
    BankForm form;
    form.date = QStringLiteral("1/5/25");
    form.reference = QStringLiteral("1001");
    form.description = QStringLiteral("Zenith Hardware");
    form.account = QStringLiteral("601");
    form.checkAmount = QStringLiteral("12.50");
    form.title = QStringLiteral("Repairs");
    for (auto _ : state) {
        journal.appendRow(test::booksKey(), newBankRow(form));
        benchmark::DoNotOptimize(index.payeesStartingWith(QStringLiteral("Z")));
    }
}
BENCHMARK(BM_PayeeIndexAfterPosting)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

void BM_NextCheckNumber(benchmark::State& state)
{
    const JournalModel& journal = journalOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(nextCheckNumber(journal));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NextCheckNumber)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// One keystroke of the line dialog's description: the list of posted
// descriptions and, on the key's release, the account of the description.
void BM_GenLineDescriptionKeystroke(benchmark::State& state)
{
    const JournalModel& journal = journalOf(static_cast<int>(state.range(0)));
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
