// The year-end close over ledgers of a hundred thousand and a million
// journal rows: the books alone (account order, cleared balance, open items,
// closing trial balance, opening entry, both years' journals), and the whole
// of Ledger > Year End in the main window with its progress window, the
// close worked out and both new ledger files written.  Beside them, as the
// baseline of the same run, one Save As of the same books to a new file: the
// close writes every row once too, split over its two files.  The window's
// close and the Save As run once: --benchmark_repetitions=3 gives three
// figures of each.
#include "AnsweringSeam.h"
#include "BenchWindows.h"
#include "JournalGenerator.h"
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

// The books saved once as the ledger file the window has open.
QString ledgerFile(int rows)
{
    const QString path = folder() + QStringLiteral("/Books-%1.ldg").arg(rows);
    if (!QFile::exists(path)) {
        LedgerData copy;
        for (JournalKind kind : kJournalKinds)
            copy.journal(kind).resetRows(test::booksKey(), books(rows).journal(kind).rows());
        copy.InvoiceAccts = books(rows).InvoiceAccts;
        copy.PurchaseAccts = books(rows).PurchaseAccts;
        copy.Chart = books(rows).Chart;
        saveLedger(copy, path);
    }
    return path;
}

const YearEndChoice kChoice{QDate(2023, 1, 1), QStringLiteral("301"),
                            QStringLiteral("Owner's Capital")};

void BM_CloseYearBooks(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const LedgerData& data = books(rows);
    for (auto _ : state) {
        std::optional<YearEndBooks> closed = closeYearBooks(data, kChoice);
        benchmark::DoNotOptimize(closed);
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_CloseYearBooks)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_YearEndInWindow(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const LedgerData& source = books(rows);
    const QString path = ledgerFile(rows);
    App app;
    app.preferences().progressFlag = true;
    // The close dialog gets the new year and the capital account, each save
    // dialog a file in the folder.
    bench::AnsweringSeam answers;
    answers.dialog = [](QDialog& dialog) {
        auto* close = qobject_cast<CloseYearDialog*>(&dialog);
        if (!close)
            return int(QDialog::Rejected);
        close->EditField1()->setText(QStringLiteral("1/1/2023"));
        close->AccountField()->setText(kChoice.closingAccount);
        close->TitleField()->setText(kChoice.closingTitle);
        close->OKButton()->click();
        return int(QDialog::Accepted);
    };
    QStringList written;
    answers.saveFile = [&written](const QString& suggested) {
        written << folder() + u'/' + suggested;
        return written.last();
    };
    for (auto _ : state) {
        state.PauseTiming();
        // The window has the books open from their file, nothing unsaved.
        LedgerWindow& window = LedgerWindow::instance();
        for (JournalKind kind : kJournalKinds)
            window.data().journal(kind).resetRows(test::booksKey(), source.journal(kind).rows());
        window.data().InvoiceAccts = source.InvoiceAccts;
        window.data().PurchaseAccts = source.PurchaseAccts;
        window.data().Chart = source.Chart;
        window.ledger().open(path, Database::Mode::ReadWrite);
        window.Document() = path;
        window.setContentsChanged(false);
        written.clear();
        state.ResumeTiming();

        window.closeBooks();

        state.PauseTiming();
        if (written.size() != 2 || answers.unexpected != 0 || window.Document() != written.last())
            state.SkipWithError("the close did not write both files");
        for (const QString& file : written)
            QFile::remove(file);
        // The next close gets a fresh window, as File > Open gives it.
        bench::closeMainWindow(app, window);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_YearEndInWindow)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The baseline: the same books written once to a new ledger file.
void BM_SaveAsOfTheSameBooks(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const LedgerData& source = books(rows);
    const QString path = folder() + QStringLiteral("/SavedAs-%1.ldg").arg(rows);
    for (auto _ : state) {
        state.PauseTiming();
        LedgerData copy;
        for (JournalKind kind : kJournalKinds)
            copy.journal(kind).resetRows(test::booksKey(), source.journal(kind).rows());
        copy.Chart = source.Chart;
        state.ResumeTiming();
        saveLedger(copy, path);
        state.PauseTiming();
        copy.ledger.close();
        QFile::remove(path);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_SaveAsOfTheSameBooks)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
