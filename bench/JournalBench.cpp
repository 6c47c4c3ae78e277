// Writing and reading whole journals through the database wrapper, and the
// memory a journal of rows takes.
#include "JournalGenerator.h"
#include "core/Database.h"
#include "core/Dates.h"
#include "core/Journal.h"
#include "core/Numbers.h"

#include <QDate>
#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <fstream>

using namespace vostan;

namespace {

// Takes the columns from tableColumns, while writeJournal binds thirteen values by position and
// readJournal reads by index, so a column added or moved there means changing both of them.
QString createStatement(JournalKind kind)
{
    QStringList columns;
    for (const TableColumn& c : tableColumns(kind))
        columns.append(QStringLiteral("%1 %2").arg(QLatin1String(c.name), QLatin1String(c.type)));
    return QStringLiteral("create table %1 (%2)").arg(journalName(kind), columns.join(u','));
}

// Writes the rows as a save writes a bank journal: one insert per row in one
// transaction, dates as ISO text, amounts as numbers.
void writeJournal(Database& db, const std::vector<JournalRow>& rows)
{
    // The create is plain, so the file must not hold this table yet; the insert and readJournal
    // name it Cash literally.
    db.exec(createStatement(JournalKind::Cash));
    Transaction transaction(db);
    Statement insert(db, QStringLiteral("insert into Cash values (?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    for (const JournalRow& row : rows) {
        const std::optional<QDate> date = parseDate(row.cell(Col::Date));
        if (!date)
            continue; // a save skips rows without a date
        // Bind positions count from 1 while the reads in readJournal count from 0: the debit bound
        // at 5 comes back through real(4), the mark bound at 7 through boolean(6).
        insert.bindText(1, isoDate(*date))
            .bindText(2, row.cell(Col::Description))
            .bindText(3, row.cell(Col::Ref))
            .bindText(4, row.cell(Col::Acct))
            .bindDouble(5, plainValue(row.cell(Col::Debit)))
            .bindDouble(6, plainValue(row.cell(Col::Credit)))
            .bindInt(7, row.mark() ? 1 : 0)
            .bindText(8, row.cell(Col::Jnl))
            .bindText(9, row.cell(Col::Title))
            .bindDouble(10, plainValue(row.cell(Col::TaxableSales)))
            .bindText(11, row.cell(Col::JobNumber))
            .bindText(12, row.cell(11))
            .bindText(13, row.cell(12));
        insert.run();
        // Frees the one prepared statement to be bound again for the next row.
        insert.reset();
    }
    transaction.commit();
}

// Zero and negative values give an empty cell, so a debit stored as 0 reads back blank.
QString amountCell(double value)
{
    return value > 0 ? formatMask(value, u"###########0.00;-###########0.00") : QString();
}

// Reads the table back into rows the way a ledger is opened.
std::vector<JournalRow> readJournal(Database& db)
{
    std::vector<JournalRow> rows;
    Statement query(db, QStringLiteral("select * from Cash"));
    QStringList cells;
    while (query.next()) {
        // A date that does not read becomes a null QDate and the row is kept, so the row count
        // still matches the table.
        const QDate date = fromIsoDate(query.text(0)).value_or(QDate());
        const QString taxable = query.text(9);
        // The cells follow the list's order, not the table's: column 6, the mark, is left out and
        // goes to the row's constructor, and the seconds, which the table does not store, are
        // worked out from the date for cell 8.
        cells = {shortDate(date),
                 query.text(1),
                 query.text(2),
                 query.text(3),
                 amountCell(query.real(4)),
                 amountCell(query.real(5)),
                 query.text(7),
                 query.text(8),
                 secondsText(date),
                 taxable == QLatin1String("0") ? QString() : taxable,
                 query.text(10),
                 query.text(11),
                 query.text(12)};
        rows.emplace_back(cells, query.boolean(6));
    }
    return rows;
}

// Adds the blocks malloc maps separately (hblkhd) to those in its arenas (uordblks); a large row
// array is usually mapped, and would be missed without the first.
size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The second number in statm is the resident size in pages, hence the page size factor; if the
// file cannot be read the result is 0.
size_t residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    size_t size = 0;
    size_t resident = 0;
    statm >> size >> resident;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

void BM_WriteJournal(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    const std::vector<JournalRow> rows = bench::generateJournal(count);
    QTemporaryDir folder;
    int run = 0;
    for (auto _ : state) {
        Database db;
        // A new file for each iteration, write0.ldg then write1.ldg, since writeJournal creates
        // its table afresh. Opening and closing the database fall within the timed part.
        db.open(QDir(folder.path()).filePath(QStringLiteral("write%1.ldg").arg(run++)));
        writeJournal(db, rows);
    }
    state.counters["rows/s"] =
        benchmark::Counter(double(count) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_ReadJournal(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    QTemporaryDir folder;
    const QString file = QDir(folder.path()).filePath(QStringLiteral("read.ldg"));
    {
        // The inner block closes the writing connection before the timed loop opens the file
        // read-only.
        Database db;
        db.open(file);
        writeJournal(db, bench::generateJournal(count));
    }
    for (auto _ : state) {
        Database db;
        db.open(file, Database::Mode::ReadOnly);
        std::vector<JournalRow> rows = readJournal(db);
        // Also trips if writeJournal skipped an undated row, so the generated rows must all have
        // dates that read.
        if (rows.size() != static_cast<size_t>(count))
            state.SkipWithError("the journal did not read back whole");
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["rows/s"] =
        benchmark::Counter(double(count) * double(state.iterations()), benchmark::Counter::kIsRate);
}

// Memory held by a journal of rows, with their places in the list.
void BM_JournalRowMemory(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Gives freed pages back to the system first; otherwise the new rows could fill pages
        // already resident and the growth would come out too small.
        malloc_trim(0);
        const size_t heapBefore = heapInUse();
        const size_t residentBefore = residentBytes();
        std::vector<JournalRow> rows = bench::generateJournal(count);
        const double heap = double(heapInUse() - heapBefore);
        // Converted before subtracting because resident memory can shrink, and an unsigned
        // difference would then wrap to a huge number.
        const double resident = double(residentBytes()) - double(residentBefore);
        state.counters["heap_MB"] = heap / (1024.0 * 1024.0);
        state.counters["rss_MB"] = resident / (1024.0 * 1024.0);
        // For example, 50,000,000 bytes of heap growth over 100,000 rows gives 500 bytes a row.
        state.counters["bytes/row"] = heap / count;
        benchmark::DoNotOptimize(rows.data());
    }
}

} // namespace

BENCHMARK(BM_JournalRowMemory)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_WriteJournal)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ReadJournal)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
