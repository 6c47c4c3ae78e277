// The year-end close: as a plain computation over a ledger of a bank
// journal and general entries made in memory (account order, cleared
// balance, open items, closing trial balance, opening entry, both years'
// journals); and the whole of Ledger > Year End in the main window of the
// saved ledger-shaped books opened from their file, with its progress
// window, the close worked out and both new ledger files written, beside
// the plain close of the same opened books and one save of them to a new
// file: the close writes every row once too, split over its two files.
#include "AnsweringSeam.h"
#include "BenchWindows.h"
#include "JournalGenerator.h"
#include "OpenedLedger.h"
#include "app/App.h"
#include "books/LedgerData.h"
#include "file/LedgerSave.h"
#include "ledger/CloseYearDialog.h"
#include "ledger/LedgerWindow.h"
#include "ledger/YearEnd.h"
#include "support/BooksDoor.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <optional>

using namespace vostan;

namespace {

QString folder()
{
    static QTemporaryDir dir;
    return dir.path();
}

// Half the rows in the bank journal (about a third of them cleared), half
// posted as general entries; dates over six years from 2020, so that the
// close at the start of 2023 puts about half the rows in each year.
void fillBooks(LedgerData& data, int rows)
{
    data.InvoiceAccts = QStringLiteral("401\t120");
    data.PurchaseAccts = QStringLiteral("501\t210");
    std::vector<JournalRow> bank = bench::generateJournal(rows / 2, 1904);
    std::vector<JournalRow> general = bench::generateJournal(rows / 2, 2024);
    for (JournalRow& row : general)
        row.setCell(Col::Jnl, QStringLiteral("General"));
    data.journal(JournalKind::Cash).resetRows(test::booksKey(), std::move(bank));
    data.journal(JournalKind::General).resetRows(test::booksKey(), std::move(general));
    data.Chart.AccountChart.rows(test::booksKey()) = {{"101", "Bank Account", false, "0"},
                                                      {"301", "Owner's Capital", false, "0"}};
}

const LedgerData& books(int rows)
{
    static QMap<int, LedgerData*> made;
    LedgerData*& data = made[rows];
    if (!data) {
        data = new LedgerData;
        fillBooks(*data, rows);
    }
    return *data;
}

const YearEndChoice kChoice{QDate(2023, 1, 1), QStringLiteral("301"),
                            QStringLiteral("Owner's Capital")};

void BM_PlainCloseYearBooks(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const LedgerData& data = books(rows);
    for (auto _ : state) {
        std::optional<YearEndBooks> closed = closeYearBooks(data, kChoice);
        benchmark::DoNotOptimize(closed);
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_PlainCloseYearBooks)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// Ledger > Year End in the main window of the saved ledger-shaped books
// opened from their file (opened afresh, untimed, before each close, the
// caches cooled), the close worked out and both new ledger files written;
// beside it the plain close of the same opened books, cold.
void BM_PlainCloseYearOfOpenedLedger(benchmark::State& state)
{
    bench::plainOverOpenedLedger(
        state, 2022,
        [](const LedgerData& data) { return closeYearBooks(data, kChoice).has_value(); },
        "the books did not close");
}
BENCHMARK(BM_PlainCloseYearOfOpenedLedger)->Arg(1'000'000)->Apply(bench::repeated);

void BM_YearEndOfOpenedLedger(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const QString path = bench::ledgerFile(rows);
    QStringList written;
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<bench::OpenedLedger> books(std::in_place, path);
        // The close dialog gets the new year and the capital account, each
        // save dialog a file in the folder.
        books->answers.dialog = [](QDialog& dialog) {
            auto* close = qobject_cast<CloseYearDialog*>(&dialog);
            if (!close)
                return int(QDialog::Rejected);
            close->EditField1()->setText(QStringLiteral("1/1/2023"));
            close->AccountField()->setText(kChoice.closingAccount);
            close->TitleField()->setText(kChoice.closingTitle);
            close->OKButton()->click();
            return int(QDialog::Accepted);
        };
        books->answers.saveFile = [&written](const QString& suggested) {
            written << folder() + u'/' + suggested;
            return written.last();
        };
        written.clear();
        bench::coolCaches();
        state.ResumeTiming();

        books->window.runMenuHandler(QStringLiteral("LedgerClose"));
        QCoreApplication::processEvents();

        state.PauseTiming();
        if (!books->opened() || written.size() != 2 || books->answers.unexpected != 0 ||
            books->window.Document() != written.last())
            state.SkipWithError("the close did not write both files");
        books.reset();
        for (const QString& file : written)
            QFile::remove(file);
        state.ResumeTiming();
    }
    state.counters["file_MB"] = bench::fileMb(path);
}
BENCHMARK(BM_YearEndOfOpenedLedger)->Arg(1'000'000)->Apply(bench::repeated);

// The engine's peer: the same books written once to a new ledger file, as
// the close writes every row once too, split over its two files.
void BM_SaveAsOfOpenedLedger(benchmark::State& state)
{
    bench::OpenedLedger books(static_cast<int>(state.range(0)), 2022);
    const QString target = folder() + QStringLiteral("/SavedAs.ldg");
    books.answers.saveFile = [&target](const QString&) { return target; };
    for (auto _ : state) {
        state.PauseTiming();
        LedgerData copy;
        for (JournalKind kind : kJournalKinds)
            copy.journal(kind).resetRows(test::booksKey(),
                                         books.window.data().journal(kind).rows());
        copy.Chart = books.window.data().Chart;
        copy.PayJnl = books.window.data().PayJnl;
        bench::coolCaches();
        state.ResumeTiming();
        saveLedger(copy, target);
        state.PauseTiming();
        copy.ledger.close();
        QFile::remove(target);
        state.ResumeTiming();
    }
    state.counters["file_MB"] = bench::fileMb(books.path);
}
BENCHMARK(BM_SaveAsOfOpenedLedger)->Arg(1'000'000)->Apply(bench::repeated);

} // namespace
