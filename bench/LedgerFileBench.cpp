// Opening (every table loaded) and saving a ledger of a million journal
// rows, and beside them the same "select *" and the same one-transaction
// inserts done by the sqlite3 command-line shell on the same file.
#include "JournalGenerator.h"
#include "books/LedgerData.h"
#include "core/Database.h"
#include "core/Dates.h"
#include "core/Numbers.h"
#include "file/LedgerLoad.h"
#include "file/LedgerSave.h"
#include "file/LedgerSchema.h"
#include "support/BooksDoor.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace vostan;

namespace {

// A ledger whose journals hold `rows` rows together, five in six of them
// in the bank journal and the rest in the general journal, with the
// settings records of an ordinary ledger.
void fillBooks(LedgerData& data, int rows)
{
    std::vector<JournalRow> generated = bench::generateJournal(rows);
    const auto split = generated.begin() + static_cast<std::ptrdiff_t>(rows / 6 * 5);
    std::vector<JournalRow> general(split, generated.end());
    generated.erase(split, generated.end());
    data.journal(JournalKind::Cash).resetRows(test::booksKey(), std::move(generated));
    data.journal(JournalKind::General).resetRows(test::booksKey(), std::move(general));
    data.entityData = QStringLiteral("Acme Co\t1 Main St\tSpringfield");
    data.windowSettings =
        QStringLiteral("740\t480\t12%,25%,8%,8%,14%,14%,8%,12%\t11\t480\t184\t556");
    data.Chart.AccountChart.rows(test::booksKey()) = {{"101", "Bank Account", false, "0"},
                                                      {"401", "Sales", true, "0"}};
}

QString benchFolder()
{
    static QTemporaryDir dir;
    return dir.path();
}

// A saved ledger of `rows` rows, made once per size.
QString savedLedger(int rows)
{
    const QString path = benchFolder() + QStringLiteral("/saved-%1.ldg").arg(rows);
    if (!QFile::exists(path)) {
        LedgerData data;
        fillBooks(data, rows);
        saveLedger(data, path);
    }
    return path;
}

bool runShell(const QStringList& arguments, const QString& input = {})
{
    QProcess shell;
    shell.setStandardOutputFile(QProcess::nullDevice());
    if (!input.isEmpty())
        shell.setStandardInputFile(input);
    shell.start(QStringLiteral("sqlite3"), arguments);
    return shell.waitForFinished(-1) && shell.exitStatus() == QProcess::NormalExit &&
           shell.exitCode() == 0;
}

void BM_SaveLedgerNewFile(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    LedgerData data;
    fillBooks(data, rows);
    const QString path = benchFolder() + QStringLiteral("/new.ldg");
    for (auto _ : state) {
        state.PauseTiming();
        data.ledger.close();
        QFile::remove(path);
        state.ResumeTiming();
        saveLedger(data, path);
    }
    state.counters["rows"] = rows;
}

// Every journal written whole over the ledger's own file: its rows were
// put in place anew (as after a load from elsewhere), so none of them is
// known to the file.
void BM_SaveLedgerInPlace(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    LedgerData data;
    fillBooks(data, rows);
    const QString path = benchFolder() + QStringLiteral("/inplace.ldg");
    saveLedger(data, path);
    for (auto _ : state) {
        state.PauseTiming();
        for (JournalKind kind : {JournalKind::Cash, JournalKind::General}) {
            std::vector<JournalRow> same = data.journal(kind).rows();
            data.journal(kind).resetRows(test::booksKey(), std::move(same));
        }
        state.ResumeTiming();
        saveLedger(data, path);
    }
    state.counters["rows"] = rows;
}

// One cleared mark changed, then File > Save.
void BM_SaveOneChangedMark(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    LedgerData data;
    fillBooks(data, rows);
    const QString path = benchFolder() + QStringLiteral("/onemark.ldg");
    saveLedger(data, path);
    JournalModel& bank = data.journal(JournalKind::Cash);
    int row = 0;
    for (auto _ : state) {
        row = (row + 7919) % bank.rowCount();
        bank.setMark(test::booksKey(), row, !bank.row(row).mark());
        saveLedger(data, path);
    }
    state.counters["rows"] = rows;
}

void BM_OpenLedger(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const QString path = savedLedger(rows);
    for (auto _ : state) {
        LedgerData data;
        data.ledger.open(path, Database::Mode::ReadWrite);
        const qint64 total = openingRowCount(data.ledger);
        const LoadResult result = loadLedger(data.ledger, data);
        benchmark::DoNotOptimize(total);
        if (result.rowsLoaded != rows)
            state.SkipWithError("not every row was loaded");
    }
    state.counters["rows"] = rows;
}

// The shell reads the same journal tables of the same file.
void BM_ShellSelectAll(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const QString path = savedLedger(rows);
    for (auto _ : state) {
        if (!runShell({QStringLiteral("-batch"), path,
                       QStringLiteral("select * from Cash; select * from General;")}))
            state.SkipWithError("sqlite3 failed");
    }
    state.counters["rows"] = rows;
}

// The shell runs one transaction of the same inserts into the same tables
// of a new file: the create statements, then one insert per row.
void BM_ShellInsertOneTransaction(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    LedgerData data;
    fillBooks(data, rows);
    const QString script = benchFolder() + QStringLiteral("/inserts-%1.sql").arg(rows);
    {
        QFile file(script);
        if (!file.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot write the script");
            return;
        }
        auto quoted = [](const QString& text) {
            return QByteArray("'") + text.toUtf8().replace("'", "''") + "'";
        };
        file.write("BEGIN;\n");
        for (const LedgerTableShape& table : ledgerTables())
            file.write(table.createStatement.toUtf8() + ";\n");
        for (JournalKind kind : {JournalKind::Cash, JournalKind::General}) {
            const QByteArray head = "insert into " + journalName(kind).toUtf8() + " values (";
            for (const JournalRow& row : data.journal(kind).rows()) {
                QByteArray line = head;
                line += quoted(dateToStore(row.cell(Col::Date))) + ',' +
                        quoted(row.cell(Col::Description)) + ',' + quoted(row.cell(Col::Ref)) +
                        ',' + quoted(row.cell(Col::Acct)) + ',' +
                        QByteArray::number(readAmount(row.cell(Col::Debit)), 'g', 17) + ',' +
                        QByteArray::number(readAmount(row.cell(Col::Credit)), 'g', 17) + ',' +
                        (row.mark() ? "1" : "0") + ',' + quoted(row.cell(Col::Jnl)) + ',' +
                        quoted(row.cell(Col::Title)) + ",0," + quoted(row.cell(Col::JobNumber)) +
                        ",'','');\n";
                file.write(line);
            }
        }
        file.write("COMMIT;\n");
    }
    const QString target = benchFolder() + QStringLiteral("/shell.ldg");
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(target);
        state.ResumeTiming();
        if (!runShell({QStringLiteral("-batch"), target}, script))
            state.SkipWithError("sqlite3 failed");
    }
    state.counters["rows"] = rows;
}

} // namespace

BENCHMARK(BM_SaveLedgerNewFile)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SaveLedgerInPlace)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_SaveOneChangedMark)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(BM_ShellInsertOneTransaction)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenLedger)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ShellSelectAll)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
