// File > Save of a few changes in the main window, on a ledger opened from
// its file as File > Open opens it (the saved ledger-shaped books of 100,000,
// one million and three million journal rows), each beside the sqlite3
// shell making the same change to the same file (a copy of it) in the same
// run:
//  - k cleared marks of the bank journal turned (k = 1, 100, 10,000, the
//    rows spread evenly over the journal; and 10,000 rows next to each
//    other), the first clicked in the bank journal list, the others in one
//    change of the books through the transaction a click makes, beside the
//    shell's update of the same k records in one statement;
//  - one bank entry posted as the bank entry window posts it, beside the
//    shell's insert of one record into the same table.
// Each repetition opens the ledger afresh, makes the change and times the
// save alone, with the processor's caches first filled with other work, as
// after the user's clicks.  Run in each locale with --every_locale; five
// repetitions, the median and the least of them.
#include "AnsweringSeam.h"
#include "BenchWindows.h"
#include "EngineShell.h"
#include "LedgerBooks.h"
#include "OpenedLedger.h"
#include "app/App.h"
#include "books/LedgerData.h"
#include "books/LedgerTransaction.h"
#include "core/Database.h"
#include "core/FileGuard.h"
#include "entry/BankPosting.h"
#include "file/OpenFile.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

using namespace vostan;

namespace {

QString folder()
{
    static QTemporaryDir dir;
    return dir.path();
}

// A copy of the saved books of this size to change again and again, made
// once per size and name: the window's and the shell's are copies of one
// file.
QString workingCopy(int rows, const QString& name)
{
    const QString path = folder() + QStringLiteral("/%1-%2.ldg").arg(name).arg(rows);
    if (!QFile::exists(path))
        QFile::copy(bench::savedBooksFile(folder(), rows), path);
    return path;
}

qint64 bankRecords(const QString& path)
{
    Database db;
    db.open(path, Database::Mode::ReadOnly);
    Statement count = db.prepare(QStringLiteral("select count(*) from Cash"));
    return count.next() ? count.integer(0) : 0;
}

// Which bank rows a save of k marks turns, from the first row on: spread
// evenly over the journal (so that more rows lie between them, and more of
// the file's pages hold them, the larger the ledger), or the k rows next to
// each other, as a reconciliation clears a run of checks.
enum class Marks { Spread, Adjacent };

qint64 markStep(qint64 bankRows, int k, Marks marks)
{
    return marks == Marks::Spread ? std::max<qint64>(1, bankRows / k) : 1;
}

std::vector<int> markedRows(qint64 bankRows, int k, Marks marks)
{
    std::vector<int> rows;
    const qint64 step = markStep(bankRows, k, marks);
    for (qint64 row = 0; row < bankRows && static_cast<int>(rows.size()) < k; row += step)
        rows.push_back(static_cast<int>(row));
    return rows;
}

// The main window holding the ledger of path, opened as File > Open opens
// it and showing the bank journal; closed when it goes.
class OpenedLedger {
public:
    explicit OpenedLedger(const QString& path)
    {
        installLedgerWriter();
        m_app.opening().openFlag = true;
        m_app.opening().openData = path;
        m_window = &LedgerWindow::instance();
        openFile(*m_window);
        m_window->selectJournal(QStringLiteral("Cash"));
        QCoreApplication::processEvents();
        m_opened = FileStamp::of(path);
    }
    ~OpenedLedger() { bench::closeMainWindow(m_app, *m_window); }
    OpenedLedger(const OpenedLedger&) = delete;
    OpenedLedger& operator=(const OpenedLedger&) = delete;

    LedgerWindow& window() { return *m_window; }
    LedgerData& data() { return m_window->data(); }
    bool isOpen() const { return !m_window->data().ledger.path().isEmpty(); }

    // File > Save, timed; refused when it asked anything, left the books
    // marked changed, or wrote another file in the ledger's place (a save
    // of the whole ledger, not of its changes).
    void save(benchmark::State& state)
    {
        // What the change left for the window to draw is drawn before the
        // user gets to the menu.
        QCoreApplication::processEvents();
        bench::coolCaches();
        state.ResumeTiming();
        m_window->runMenuHandler(QStringLiteral("FileSave"));
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (m_answers.unexpected != 0 || data().contentsChanged() ||
            !m_opened.sameFile(FileStamp::of(data().Document)))
            state.SkipWithError("the save did not write the changes into the ledger's file");
    }

private:
    App m_app;
    bench::AnsweringSeam m_answers;
    LedgerWindow* m_window = nullptr;
    FileStamp m_opened;
};

// A click on the cleared mark of a bank row, on its check box in the list.
void clickMark(JnlBox& list, int row)
{
    const QModelIndex index = list.model()->index(row, Col::Jnl);
    list.scrollTo(index);
    const QPoint box = JnlBox::markCellParts(list.visualRect(index)).check.center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, box);
}

// Whether the file holds the marks the bank journal shows for these rows
// (their records rowid row + 1, as a file written whole numbers them).
bool fileHoldsMarks(const QString& path, const JournalModel& bank, const std::vector<int>& rows)
{
    Database db;
    db.open(path, Database::Mode::ReadOnly);
    Statement mark = db.prepare(QStringLiteral("select Clr from Cash where rowid = ?1"));
    for (int row : rows) {
        mark.bindInt(1, row + 1);
        if (!mark.next() || (mark.integer(0) != 0) != bank.row(row).mark())
            return false;
        mark.reset();
    }
    return true;
}

void saveClearedMarks(benchmark::State& state, Marks marks)
{
    const int rows = static_cast<int>(state.range(0));
    const int k = static_cast<int>(state.range(1));
    const QString path = workingCopy(rows, QStringLiteral("marks"));
    OpenedLedger opened(path);
    if (!opened.isOpen()) {
        state.SkipWithError("the ledger did not open");
        return;
    }
    JnlBox& list = *opened.window().Cash();
    JournalModel& bank = opened.data().journal(JournalKind::Cash);
    const std::vector<int> marked = markedRows(bank.rowCount(), k, marks);
    for (auto _ : state) {
        state.PauseTiming();
        const bool before = bank.row(marked.front()).mark();
        clickMark(list, marked.front());
        if (bank.row(marked.front()).mark() == before) {
            state.SkipWithError("the click did not turn the mark");
            break;
        }
        // The rest in one change of the books, through the transaction a
        // click makes: the window works out the bank balance again after
        // every change, which ten thousand clicks would repeat as often.
        if (marked.size() > 1) {
            LedgerTransaction change(opened.data());
            for (size_t i = 1; i < marked.size(); ++i)
                change.setMark(JournalKind::Cash, marked[i], !bank.row(marked[i]).mark());
            change.commit();
        }
        opened.save(state);
        state.ResumeTiming();
    }
    if (!fileHoldsMarks(path, bank, marked))
        state.SkipWithError("the file does not hold the marks turned");
    state.counters["rows"] = rows;
    state.counters["changed"] = static_cast<double>(marked.size());
}

// The shell turns the same marks (the records of the same rows) of its copy
// of the same file in one statement.
void shellUpdateClearedMarks(benchmark::State& state, Marks marks)
{
    if (!bench::shellAvailable()) {
        state.SkipWithError("sqlite3 is not installed");
        return;
    }
    const int rows = static_cast<int>(state.range(0));
    const int k = static_cast<int>(state.range(1));
    const QString path = workingCopy(rows, QStringLiteral("shell-marks"));
    const qint64 bankRows = bankRecords(path);
    const std::vector<int> marked = markedRows(bankRows, k, marks);
    const qint64 step = markStep(bankRows, k, marks);
    const QString update =
        QStringLiteral("with recursive marked(id) as (select 1 union all select id + %1 from "
                       "marked limit %2) update Cash set Clr = 1 - Clr where rowid in marked")
            .arg(step)
            .arg(marked.size());
    for (auto _ : state) {
        if (!bench::runShell({QStringLiteral("-batch"), path, update}))
            state.SkipWithError("sqlite3 failed");
    }
    state.counters["rows"] = rows;
    state.counters["changed"] = static_cast<double>(marked.size());
}

// A check posted as the bank entry window posts it, shown in the list as
// the window shows it, then File > Save.
void BM_SaveOneAddedEntryInMainWindow(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const QString path = workingCopy(rows, QStringLiteral("entry"));
    OpenedLedger opened(path);
    if (!opened.isOpen()) {
        state.SkipWithError("the ledger did not open");
        return;
    }
    JournalModel& bank = opened.data().journal(JournalKind::Cash);
    BankForm form;
    form.date = bank.cell(bank.rowCount() - 1, Col::Date);
    form.reference = QStringLiteral("90001");
    form.description = QStringLiteral("Zenith Hardware");
    form.account = bank.cell(0, Col::Acct);
    form.checkAmount = QStringLiteral("12.50");
    form.title = bank.cell(0, Col::Title);
    const qint64 before = bankRecords(path);
    for (auto _ : state) {
        state.PauseTiming();
        const BankPosted posted = enterBankEntry(opened.data(), form);
        if (!posted.refusal.isEmpty()) {
            state.SkipWithError("the entry was refused");
            break;
        }
        opened.window().showJournalRow(JournalKind::Cash, posted.row);
        opened.save(state);
        state.ResumeTiming();
    }
    if (bankRecords(path) != before + static_cast<qint64>(state.iterations()))
        state.SkipWithError("the file does not hold the entry");
    state.counters["rows"] = rows;
}

// The shell adds one record to the same table of its copy of the same file.
void BM_ShellInsertOneEntry(benchmark::State& state)
{
    if (!bench::shellAvailable()) {
        state.SkipWithError("sqlite3 is not installed");
        return;
    }
    const int rows = static_cast<int>(state.range(0));
    const QString path = workingCopy(rows, QStringLiteral("shell-entry"));
    for (auto _ : state) {
        if (!bench::runShell({QStringLiteral("-batch"), path,
                              QStringLiteral("insert into Cash select * from Cash where rowid = %1")
                                  .arg(rows / 20)}))
            state.SkipWithError("sqlite3 failed");
    }
    state.counters["rows"] = rows;
}

// Each figure is measured right after its peer, size by size, so that the
// machine's load moves little between the two.
[[maybe_unused]] const bool registered = [] {
    for (int rows : {100'000, 1'000'000, 3'000'000}) {
        for (int k : {1, 100, 10'000}) {
            benchmark::RegisterBenchmark("BM_SaveClearedMarksInMainWindow", saveClearedMarks,
                                         Marks::Spread)
                ->Args({rows, k})
                ->Apply(bench::repeated);
            benchmark::RegisterBenchmark("BM_ShellUpdateClearedMarks", shellUpdateClearedMarks,
                                         Marks::Spread)
                ->Args({rows, k})
                ->Apply(bench::repeated);
        }
        benchmark::RegisterBenchmark("BM_SaveAdjacentClearedMarksInMainWindow", saveClearedMarks,
                                     Marks::Adjacent)
            ->Args({rows, 10'000})
            ->Apply(bench::repeated);
        benchmark::RegisterBenchmark("BM_ShellUpdateAdjacentClearedMarks", shellUpdateClearedMarks,
                                     Marks::Adjacent)
            ->Args({rows, 10'000})
            ->Apply(bench::repeated);
        benchmark::RegisterBenchmark("BM_SaveOneAddedEntryInMainWindow",
                                     BM_SaveOneAddedEntryInMainWindow)
            ->Arg(rows)
            ->Apply(bench::repeated);
        benchmark::RegisterBenchmark("BM_ShellInsertOneEntry", BM_ShellInsertOneEntry)
            ->Arg(rows)
            ->Apply(bench::repeated);
    }
    return true;
}();

} // namespace
