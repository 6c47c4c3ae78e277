// The memory of the program through a bookkeeper's sitting, as the process's
// own resident size (VmRSS, and its peak VmHWM, from /proc/self/status):
// a ledger of 100,000 or a million journal rows opened in the main window
// as File > Open opens it, then sorted by date and by account from the
// list's headings, the trial balance and the balance sheet made in the
// statement window (left open), searched, saved after one change, exported
// from the Export Settings window and a month of bank rows brought in with
// File > Import.  The file is written by a child process, so that no row of
// its making stays in this one, and the sitting itself runs in a process of
// its own, started for it.  Figures in MB and as multiples of the
// file's size.
#include "AnsweringSeam.h"
#include "BenchLocale.h"
#include "BenchWindows.h"
#include "JournalGenerator.h"
#include "ProcessMemory.h"
#include "app/App.h"
#include "books/LedgerData.h"
#include "exchange/ExportSelect.h"
#include "exchange/ImportPrefs.h"
#include "exchange/JournalExport.h"
#include "file/LedgerSave.h"
#include "file/OpenFile.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "reports/Financials.h"
#include "reports/QuickSearch.h"
#include "reports/ReportDialog.h"
#include "support/BooksDoor.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace vostan;

using bench::resetPeak;
using bench::statusMb;

namespace {

// Books of `rows` rows, five in six in the bank journal and the rest
// general entries, with a weekly payroll of a hundred employees (52 pay
// entries for every thousand rows), saved as a ledger file; and a month of
// bank rows exported as the program writes them, to import.
void writeBooks(int rows, const QString& ledger, const QString& monthCsv)
{
    LedgerData data;
    std::vector<JournalRow> generated = bench::generateJournal(rows);
    const auto split = generated.begin() + static_cast<std::ptrdiff_t>(rows / 6 * 5);
    std::vector<JournalRow> general(split, generated.end());
    generated.erase(split, generated.end());
    for (JournalRow& row : general)
        row.setCell(Col::Jnl, QStringLiteral("General"));
    data.journal(JournalKind::Cash).resetRows(test::booksKey(), std::move(generated));
    data.journal(JournalKind::General).resetRows(test::booksKey(), std::move(general));
    data.PayJnl.rows(test::booksKey()) = bench::generatePayroll(rows / 1000 * 52);
    data.windowSettings =
        QStringLiteral("740\t480\t12%,25%,8%,8%,14%,14%,8%,12%\t11\t480\t184\t556");
    data.Chart.AccountChart.rows(test::booksKey()) = {{"101", "Bank Account", false, "0"},
                                                      {"401", "Sales", false, "0"},
                                                      {"601", "Repairs", false, "0"}};
    saveLedger(data, ledger);

    LedgerData month;
    month.journal(JournalKind::Cash)
        .resetRows(test::booksKey(), bench::generateJournal(rows / 72, 1957));
    ExportSettings settings;
    settings.format = ExportFormat::Csv;
    settings.selection = QStringLiteral("All");
    QSaveFile file(monthCsv);
    if (file.open(QIODevice::WriteOnly))
        writeJournalExport(file, month, exportRows(month, settings), settings);
    file.commit();
}

// The books written by a child process.
bool writeBooksApart(int rows, const QString& ledger, const QString& monthCsv)
{
    const pid_t child = fork();
    if (child == 0) {
        writeBooks(rows, ledger, monthCsv);
        _exit(QFileInfo::exists(ledger) && QFileInfo::exists(monthCsv) ? 0 : 1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// The sitting measured in a process of its own, started for it: in this
// one, books that other benchmarks made and keep would count as the
// sitting's.  The figures are read from its report.
constexpr const char* kApart = "VOSTAN_SITTING_APART";

void measureApart(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        QProcess run;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kApart), QStringLiteral("1"));
        run.setProcessEnvironment(environment);
        run.setProcessChannelMode(QProcess::SeparateChannels);
        run.setStandardErrorFile(QProcess::nullDevice());
        run.start(
            QCoreApplication::applicationFilePath(),
            {QStringLiteral("--benchmark_filter=^BM_SittingMemory/%1/").arg(rows),
             QStringLiteral("--benchmark_format=json"),
             QStringLiteral("--locale=%1").arg(QString::fromStdString(bench::benchLocaleName()))});
        if (!run.waitForFinished(-1) || run.exitCode() != 0) {
            state.SkipWithError("the sitting's process failed");
            break;
        }
        const QJsonArray results = QJsonDocument::fromJson(run.readAllStandardOutput())
                                       .object()
                                       .value("benchmarks")
                                       .toArray();
        const QJsonObject result = results.isEmpty() ? QJsonObject() : results.first().toObject();
        if (result.isEmpty() || result.value("error_occurred").toBool()) {
            const std::string message =
                result.value("error_message").toString(QStringLiteral("no report")).toStdString();
            state.SkipWithError(message.c_str());
            break;
        }
        for (const char* counter :
             {"start_MB", "open_MB", "open_peak_MB", "sorted_MB", "session_MB", "peak_MB",
              "file_MB", "open_x_file", "session_x_file", "peak_x_file"})
            state.counters[counter] = result.value(QLatin1String(counter)).toDouble();
    }
}

void BM_SittingMemory(benchmark::State& state)
{
    if (!qEnvironmentVariableIsSet(kApart)) {
        measureApart(state);
        return;
    }
    const int rows = static_cast<int>(state.range(0));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("books.ldg"));
    const QString monthCsv = folder.filePath(QStringLiteral("month.csv"));
    const QString exported = folder.filePath(QStringLiteral("export.csv"));
    if (!writeBooksApart(rows, path, monthCsv)) {
        state.SkipWithError("the books were not written");
        return;
    }
    const double fileMb = static_cast<double>(QFileInfo(path).size()) / (1024.0 * 1024.0);
    App app;
    for (auto _ : state) {
        state.counters["start_MB"] = statusMb("VmRSS:");
        resetPeak();
        app.opening().openFlag = true;
        app.opening().openData = path;
        LedgerWindow& window = LedgerWindow::instance();
        openFile(window);
        QCoreApplication::processEvents();
        LedgerData& data = window.data();
        if (data.journal(JournalKind::Cash).rowCount() != rows / 6 * 5) {
            state.SkipWithError("the ledger did not open");
            break;
        }
        state.counters["open_MB"] = statusMb("VmRSS:");
        state.counters["open_peak_MB"] = statusMb("VmHWM:");

        window.Cash()->Event_SortColumn(Col::Date);
        window.Cash()->Event_SortColumn(Col::Acct);
        QCoreApplication::processEvents();
        state.counters["sorted_MB"] = statusMb("VmRSS:");
        // Report > Trial Balance and Report > Balance Sheet at December's
        // end, the period dialog answered as a user answers it.
        bench::AnsweringSeam answers;
        answers.dialog = [](QDialog& shown) {
            if (auto* period = qobject_cast<ReportDialog*>(&shown)) {
                period->PopupMenu1()->setCurrentIndex(11);
                period->Report()->click();
                return int(QDialog::Accepted);
            }
            if (auto* chooser = qobject_cast<ImportPrefs*>(&shown)) {
                chooser->RadioButton4()->setChecked(true);
                chooser->ImportButton()->click();
                return int(QDialog::Accepted);
            }
            return int(QDialog::Rejected);
        };
        answers.saveFile = [&exported](const QString&) { return exported; };
        answers.openFile = [&monthCsv] { return monthCsv; };
        window.selectedYear() = 2024;
        window.runMenuHandler(QStringLiteral("ReportTrialBalance"));
        QCoreApplication::processEvents();
        window.runMenuHandler(QStringLiteral("ReportBalanceSheet"));
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(descriptionSearch(data, QStringLiteral("rent")));
        JournalModel& bank = data.journal(JournalKind::Cash);
        bank.setMark(test::booksKey(), 0, !bank.row(0).mark());
        writeLedger(window, path);

        // File > Export in CSV of every journal, then File > Import of the
        // month's bank rows.
        ExportSelect& settings = ExportSelect::instance();
        settings.FormatSelector()->setCurrentIndex(settings.FormatSelector()->findText("CSV"));
        settings.journal2()->click();
        settings.PushButton2()->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const int before = data.journal(JournalKind::Cash).rowCount();
        window.runMenuHandler(QStringLiteral("FileImport"));
        if (!QFileInfo::exists(exported) || data.journal(JournalKind::Cash).rowCount() == before ||
            answers.unexpected != 0)
            state.SkipWithError("the statements, the export or the import went astray");
        QCoreApplication::processEvents();
        const double session = statusMb("VmRSS:");
        const double peak = statusMb("VmHWM:");
        state.counters["session_MB"] = session;
        state.counters["peak_MB"] = peak;
        state.counters["file_MB"] = fileMb;
        state.counters["open_x_file"] = state.counters["open_MB"] / fileMb;
        state.counters["session_x_file"] = session / fileMb;
        state.counters["peak_x_file"] = peak / fileMb;

        state.PauseTiming();
        delete Financials::current();
        bench::closeMainWindow(app, window);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SittingMemory)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
