// File > Export and File > Import of the journals, beside the sqlite3 shell
// doing the same work on the same rows in the same run: "sqlite3 -csv"
// writing the rows of the ledger file, and ".import" reading the very file
// the program's export wrote.  Each runs with a hundred thousand and a
// million rows, in English (United States), the C locale and German, whose
// dates read by different paths (numbers with slashes, month names, numbers
// with dots).  The import is timed twice: the reading of the file and the
// adding of its rows alone, and the whole File > Import of the main window
// (chooser, file, reading, adding, the lists and the balance brought up to
// date).
//
// The export is also run as the user runs it, from the Export Settings
// window's Export button with the main window's books: "kept_mb" is how much
// the process's resident size stays above its size before the export once
// the export is over.
//
// The import's counters: "peak_x_file" is the most the process's resident
// size rose above its size before the import (the rows it adds included), in
// units of the file's size; "file_mb" the file's size; File > Import's
// "process_peak_mb" the process's own peak resident size, all it holds
// counted, the books the benchmark made the file from among it.
//
// Each benchmark runs once: --benchmark_repetitions=3 gives three figures of
// each, on a shared machine the least and the median of them to quote.
#include "AnsweringSeam.h"
#include "BenchWindows.h"
#include "JournalGenerator.h"
#include "OpenedLedger.h"
#include "app/App.h"
#include "books/LedgerData.h"
#include "core/Database.h"
#include "exchange/ExportSelect.h"
#include "exchange/ImportPrefs.h"
#include "exchange/ImportText.h"
#include "exchange/JournalExport.h"
#include "exchange/JournalImport.h"
#include "exchange/JournalLines.h"
#include "file/LedgerSave.h"
#include "ledger/LedgerWindow.h"
#include "platform/DialogSeam.h"
#include "support/BooksDoor.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>

using namespace vostan;

namespace {

QString folder()
{
    static QTemporaryDir dir;
    return dir.path();
}

QLocale localeOf(int which)
{
    switch (which) {
    case 0:
        return QLocale(QLocale::English, QLocale::UnitedStates);
    case 1:
        return QLocale::c();
    default:
        return QLocale(QLocale::German, QLocale::Germany);
    }
}

const char* localeName(int which)
{
    static const char* const names[] = {"en_US", "C", "de_DE"};
    return names[which];
}

// Sets the locale for one benchmark and puts the one of the run (--locale)
// back after it, so that the benchmarks after it run in that one.
class LocaleForRun {
public:
    explicit LocaleForRun(int which) { QLocale::setDefault(localeOf(which)); }
    ~LocaleForRun() { QLocale::setDefault(m_before); }
    LocaleForRun(const LocaleForRun&) = delete;
    LocaleForRun& operator=(const LocaleForRun&) = delete;

private:
    const QLocale m_before;
};

// Books of `rows` rows: five in six in the bank journal, the rest general
// entries; dates as the locale writes them.
void fillBooks(LedgerData& data, int rows)
{
    std::vector<JournalRow> generated = bench::generateJournal(rows);
    const auto split = generated.begin() + static_cast<std::ptrdiff_t>(rows / 6 * 5);
    std::vector<JournalRow> general(split, generated.end());
    generated.erase(split, generated.end());
    for (JournalRow& row : general)
        row.setCell(Col::Jnl, QStringLiteral("General"));
    data.journal(JournalKind::Cash).resetRows(test::booksKey(), std::move(generated));
    data.journal(JournalKind::General).resetRows(test::booksKey(), std::move(general));
    data.Chart.AccountChart.rows(test::booksKey()) = {{"101", "Bank Account", false, "0"},
                                                      {"401", "Sales", true, "0"}};
}

struct Books {
    LedgerData data;
    QString ledgerFile;
};

// The books of one size and locale, made once, and saved as a ledger file.
Books& books(int rows, int locale)
{
    static QMap<QPair<int, int>, Books*> made;
    Books*& books = made[{rows, locale}];
    if (!books) {
        books = new Books;
        fillBooks(books->data, rows);
        books->ledgerFile = folder() + QStringLiteral("/books-%1-%2.ldg").arg(rows).arg(locale);
        saveLedger(books->data, books->ledgerFile);
    }
    return *books;
}

ExportSettings exportSettings(ExportFormat format)
{
    ExportSettings settings;
    settings.format = format;
    settings.selection = QStringLiteral("All");
    return settings;
}

bool exportTo(const QString& path, const LedgerData& data, ExportFormat format)
{
    const ExportSettings settings = exportSettings(format);
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           writeJournalExport(file, data, exportRows(data, settings), settings) && file.commit();
}

// The program's own export of the books, written once.
QString exportedFile(int rows, int locale, ExportFormat format)
{
    const QString path = folder() + QStringLiteral("/export-%1-%2.%3")
                                        .arg(rows)
                                        .arg(locale)
                                        .arg(format == ExportFormat::Csv ? "csv" : "txt");
    if (!QFile::exists(path))
        exportTo(path, books(rows, locale).data, format);
    return path;
}

bool runShell(const QStringList& arguments, const QString& input, const QString& output)
{
    QProcess shell;
    shell.setStandardOutputFile(output.isEmpty() ? QProcess::nullDevice() : output);
    shell.setStandardErrorFile(QProcess::nullDevice());
    if (!input.isEmpty())
        shell.setStandardInputFile(input);
    shell.start(QStringLiteral("sqlite3"), arguments);
    return shell.waitForFinished(-1) && shell.exitStatus() == QProcess::NormalExit &&
           shell.exitCode() == 0;
}

// The process's resident size and its peak, in bytes, from the kernel.
qint64 statusBytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return 0;
}

void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

void BM_ExportJournals(benchmark::State& state, ExportFormat format)
{
    const int rows = static_cast<int>(state.range(0));
    const int locale = static_cast<int>(state.range(1));
    LocaleForRun inLocale(locale);
    Books& source = books(rows, locale);
    const QString path = folder() + QStringLiteral("/out.%1").arg(rows);
    for (auto _ : state) {
        if (!exportTo(path, source.data, format))
            state.SkipWithError("the export failed");
    }
    state.counters["rows"] = rows;
    state.SetLabel(localeName(locale));
}

void BM_ExportCsv(benchmark::State& state)
{
    BM_ExportJournals(state, ExportFormat::Csv);
}

// File > Export in CSV of every journal, from the Export button of the
// Export Settings window to the file written, the main window holding the
// books.
void BM_ExportCsvInWindow(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const int locale = static_cast<int>(state.range(1));
    LocaleForRun inLocale(locale);
    const LedgerData& source = books(rows, locale).data;
    App app;
    LedgerWindow& window = LedgerWindow::instance();
    for (JournalKind kind : kJournalKinds)
        window.data().journal(kind).resetRows(test::booksKey(), source.journal(kind).rows());
    const QString path = folder() + QStringLiteral("/window-out.%1.csv").arg(rows);
    bench::AnsweringSeam answers;
    answers.saveFile = [&path](const QString&) { return path; };
    double kept = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ExportSelect& settings = ExportSelect::instance();
        settings.FormatSelector()->setCurrentIndex(settings.FormatSelector()->findText("CSV"));
        settings.journal2()->click();
        QCoreApplication::processEvents();
        const qint64 before = statusBytes("VmRSS:");
        state.ResumeTiming();

        settings.PushButton2()->click();

        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        kept = std::max(kept, double(statusBytes("VmRSS:") - before) / (1024 * 1024));
        if (answers.unexpected != 0 || QFileInfo(path).size() == 0)
            state.SkipWithError("the export was not written");
        QFile::remove(path);
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
    state.counters["kept_mb"] = kept;
    state.SetLabel(localeName(locale));
    bench::closeMainWindow(app, window);
}

// The baseline: the shell writes the same rows of the ledger file as CSV.
void BM_ShellExportCsv(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const int locale = static_cast<int>(state.range(1));
    LocaleForRun inLocale(locale);
    const QString ledger = books(rows, locale).ledgerFile;
    const QString path = folder() + QStringLiteral("/shell-out.%1").arg(rows);
    for (auto _ : state) {
        if (!runShell({QStringLiteral("-csv"), ledger,
                       QStringLiteral("select * from Cash; select * from General;")},
                      {}, path))
            state.SkipWithError("sqlite3 failed");
    }
    state.counters["rows"] = rows;
    state.SetLabel(localeName(locale));
}

void BM_ImportJournals(benchmark::State& state, ExportFormat format)
{
    const int rows = static_cast<int>(state.range(0));
    const int locale = static_cast<int>(state.range(1));
    LocaleForRun inLocale(locale);
    const QString path = exportedFile(rows, locale, format);
    const LineFormat lines = format == ExportFormat::Csv ? LineFormat::Csv : LineFormat::Tab;
    double peakRatio = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto target = std::make_unique<LedgerData>();
        target->Chart.AccountChart.rows(test::booksKey()) = {{"101", "Bank Account", false, "0"}};
        // Memory freed by the runs before goes back to the system, so that
        // this run's own needs show in the resident size.
        malloc_trim(0);
        const qint64 before = statusBytes("VmRSS:");
        resetPeak();
        state.ResumeTiming();

        // As File > Import reads it: in pieces, then every row added at once.
        QFile file;
        QString error;
        if (!openImportFile(file, path, error)) {
            state.SkipWithError("the file does not open");
            break;
        }
        JournalLineReader reader(lines);
        QByteArray piece(1 << 20, Qt::Uninitialized);
        for (qint64 read; (read = file.read(piece.data(), piece.size())) > 0;)
            reader.feed(QByteArrayView(piece.constData(), read));
        LineImport imported = reader.finish();
        if (!imported.ok()) {
            state.SkipWithError(imported.error.toStdString().c_str());
            break;
        }
        appendJournalImport(*target, std::move(imported));

        state.PauseTiming();
        peakRatio = std::max(peakRatio, double(statusBytes("VmHWM:") - before) /
                                            double(QFileInfo(path).size()));
        if (target->journal(JournalKind::Cash).rowCount() +
                target->journal(JournalKind::General).rowCount() !=
            rows)
            state.SkipWithError("rows went missing");
        target.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
    state.counters["peak_x_file"] = peakRatio;
    state.counters["file_mb"] = double(QFileInfo(path).size()) / (1024 * 1024);
    state.SetLabel(localeName(locale));
}

void BM_ImportCsv(benchmark::State& state)
{
    BM_ImportJournals(state, ExportFormat::Csv);
}

void BM_ImportText(benchmark::State& state)
{
    BM_ImportJournals(state, ExportFormat::Text);
}

// Answers File > Import as a user would: the format chosen in the chooser,
// then the file; any other dialog (a refusal) is a failure of the run.
class ImportAnswers final : public platform::DialogSeam {
public:
    ImportAnswers(ImportFormat format, QString path) : m_format(format), m_path(std::move(path))
    {
        install(this);
    }
    ~ImportAnswers() override { install(nullptr); }
    ImportAnswers(const ImportAnswers&) = delete;
    ImportAnswers& operator=(const ImportAnswers&) = delete;

    int exec(QDialog& dialog) override
    {
        auto* chooser = qobject_cast<ImportPrefs*>(&dialog);
        if (!chooser) {
            failed = true;
            return 0;
        }
        (m_format == ImportFormat::Csv ? chooser->RadioButton4() : chooser->RadioButton3())
            ->setChecked(true);
        chooser->ImportButton()->click();
        return 0;
    }
    void message(QWidget*, const QString&, const QString&) override { failed = true; }
    QString openFileName(QWidget*, const QString&, const QString&, const QStringList&) override
    {
        return m_path;
    }
    QString saveFileName(QWidget*, const QString&, const QString&, const QStringList&) override
    {
        failed = true;
        return {};
    }

    bool failed = false;

private:
    ImportFormat m_format;
    QString m_path;
};

// The whole of File > Import on a shown main window with an empty ledger:
// what the user waits for between choosing the file and seeing its rows.
void BM_FileImportJournals(benchmark::State& state, ExportFormat format)
{
    const int rows = static_cast<int>(state.range(0));
    const int locale = static_cast<int>(state.range(1));
    LocaleForRun inLocale(locale);
    const QString path = exportedFile(rows, locale, format);
    App app;
    LedgerWindow& window = LedgerWindow::instance();
    window.show();
    QCoreApplication::processEvents();
    ImportAnswers answers(format == ExportFormat::Csv ? ImportFormat::Csv : ImportFormat::Text,
                          path);
    double peakRatio = 0;
    double processPeak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (JournalKind kind : kJournalKinds)
            window.data().journal(kind).clear(test::booksKey());
        window.data().descriptionArray.clear();
        window.setContentsChanged(false);
        QCoreApplication::processEvents();
        malloc_trim(0);
        const qint64 before = statusBytes("VmRSS:");
        resetPeak();
        state.ResumeTiming();

        window.runMenuHandler(QStringLiteral("FileImport"));
        QCoreApplication::processEvents();

        state.PauseTiming();
        peakRatio = std::max(peakRatio, double(statusBytes("VmHWM:") - before) /
                                            double(QFileInfo(path).size()));
        processPeak = std::max(processPeak, double(statusBytes("VmHWM:")) / (1024 * 1024));
        if (answers.failed || window.data().journal(JournalKind::Cash).rowCount() +
                                      window.data().journal(JournalKind::General).rowCount() !=
                                  rows)
            state.SkipWithError("the import was refused or rows went missing");
        state.ResumeTiming();
    }
    bench::closeMainWindow(app, window);
    state.counters["rows"] = rows;
    state.counters["peak_x_file"] = peakRatio;
    state.counters["process_peak_mb"] = processPeak;
    state.counters["file_mb"] = double(QFileInfo(path).size()) / (1024 * 1024);
    state.SetLabel(localeName(locale));
}

void BM_FileImportCsv(benchmark::State& state)
{
    BM_FileImportJournals(state, ExportFormat::Csv);
}

void BM_FileImportText(benchmark::State& state)
{
    BM_FileImportJournals(state, ExportFormat::Text);
}

// The baseline: the shell's ".import" of the same file into a new table.
void BM_ShellImportCsv(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const int locale = static_cast<int>(state.range(1));
    LocaleForRun inLocale(locale);
    const QString path = exportedFile(rows, locale, ExportFormat::Csv);
    const QString script = folder() + QStringLiteral("/import-%1-%2.sql").arg(rows).arg(locale);
    {
        QFile file(script);
        if (!file.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot write the script");
            return;
        }
        file.write("CREATE TABLE t(c1,c2,c3,c4,c5,c6,c7,c8,c9,c10,c11);\n.import --csv " +
                   QFile::encodeName(path) + " t\n");
    }
    const QString target = folder() + QStringLiteral("/shell-import.db");
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(target);
        state.ResumeTiming();
        if (!runShell({QStringLiteral("-batch"), target}, script, {}))
            state.SkipWithError("sqlite3 failed");
    }
    state.counters["rows"] = rows;
    state.SetLabel(localeName(locale));
}

// File > Export in CSV of every journal of the saved ledger-shaped books
// opened in the main window, in the locale of the run, from the Export
// button of the Export Settings window to the file written, the caches
// cooled before each run; beside it the plain export of the same opened
// books and the shell writing the same journals of the same file as CSV.
void BM_ExportCsvOfOpenedLedger(benchmark::State& state)
{
    bench::OpenedLedger books(static_cast<int>(state.range(0)), 2024);
    const QString path = folder() + QStringLiteral("/opened-out.csv");
    books.answers.saveFile = [&path](const QString&) { return path; };
    ExportSelect& settings = ExportSelect::instance();
    books.time(
        state,
        [&] {
            state.PauseTiming();
            settings.FormatSelector()->setCurrentIndex(settings.FormatSelector()->findText("CSV"));
            settings.journal2()->click();
            QCoreApplication::processEvents();
            bench::coolCaches();
            state.ResumeTiming();
            settings.PushButton2()->click();
        },
        [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            const bool written = QFileInfo(path).size() > 0;
            QFile::remove(path);
            return written;
        },
        "the export was not written");
}
BENCHMARK(BM_ExportCsvOfOpenedLedger)->Arg(1'000'000)->Apply(bench::repeated);

void BM_PlainExportCsvOfOpenedLedger(benchmark::State& state)
{
    const QString path = folder() + QStringLiteral("/opened-plain-out.csv");
    bench::plainOverOpenedLedger(
        state, 2024,
        [&path](const LedgerData& data) {
            const bool written = exportTo(path, data, ExportFormat::Csv);
            QFile::remove(path);
            return written;
        },
        "the export failed");
}
BENCHMARK(BM_PlainExportCsvOfOpenedLedger)->Arg(1'000'000)->Apply(bench::repeated);

void BM_ShellExportCsvOfOpenedLedger(benchmark::State& state)
{
    const QString ledger = bench::ledgerFile(static_cast<int>(state.range(0)));
    const QString path = folder() + QStringLiteral("/opened-shell-out.csv");
    LedgerData names;
    QString script;
    for (JournalKind kind : kJournalKinds)
        script += QStringLiteral("select * from %1;").arg(names.journal(kind).name());
    for (auto _ : state) {
        state.PauseTiming();
        bench::coolCaches();
        state.ResumeTiming();
        if (!runShell({QStringLiteral("-csv"), ledger, script}, {}, path))
            state.SkipWithError("sqlite3 failed");
    }
    QFile::remove(path);
    state.counters["file_MB"] = bench::fileMb(ledger);
}
BENCHMARK(BM_ShellExportCsvOfOpenedLedger)->Arg(1'000'000)->Apply(bench::repeated);

void sizesAndLocales(benchmark::internal::Benchmark* bench)
{
    for (int rows : {100000, 1000000})
        for (int locale : {0, 1, 2})
            bench->Args({rows, locale});
    bench->Unit(benchmark::kMillisecond)->Iterations(1);
}

} // namespace

BENCHMARK(BM_ExportCsv)->Apply(sizesAndLocales);
BENCHMARK(BM_ExportCsvInWindow)->Apply(sizesAndLocales);
BENCHMARK(BM_ShellExportCsv)->Apply(sizesAndLocales);
BENCHMARK(BM_ImportCsv)->Apply(sizesAndLocales);
BENCHMARK(BM_ImportText)->Apply(sizesAndLocales);
BENCHMARK(BM_FileImportCsv)->Apply(sizesAndLocales);
BENCHMARK(BM_FileImportText)->Apply(sizesAndLocales);
BENCHMARK(BM_ShellImportCsv)->Apply(sizesAndLocales);
