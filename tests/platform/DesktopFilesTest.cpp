// The desktop entry and the ledger's MIME type that the install puts in the
// system's folders: both must pass the freedesktop tools, and agree.
#include "support/QtPrinters.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// The path starts from the test source folder fixed at build time, so the tests find the files
// whatever the working directory is.
QString desktopFile(const QString& name)
{
    return QDir(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../desktop")).absoluteFilePath(name);
}

// The exit code means something only when finished is true, so callers assert that first.
struct ToolRun {
    bool finished = false;
    int exitCode = -1;
    QString output;
};

ToolRun runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    ToolRun result;
    // A tool that fails to start, runs for more than a minute or crashes counts as not finished.
    // The exit status is read only after the wait has succeeded.
    result.finished =
        process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit;
    result.exitCode = process.exitCode();
    // Standard output comes first and error output after it, not in the order in which they were
    // written.
    result.output =
        QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
    return result;
}

TEST(DesktopFilesTest, DesktopEntryValidatesAndOpensLedgers)
{
    const QString tool = QStandardPaths::findExecutable("desktop-file-validate");
    if (tool.isEmpty())
        GTEST_SKIP() << "desktop-file-validate is not installed (scripts/setup.sh installs it)";
    const ToolRun validation = runTool(tool, {desktopFile("vostan.desktop")});
    ASSERT_TRUE(validation.finished);
    EXPECT_EQ(validation.exitCode, 0) << validation.output;
    // The validator can print warnings and still exit with 0, so any text at all fails the test.
    EXPECT_TRUE(validation.output.trimmed().isEmpty()) << validation.output;

    QSettings entry(desktopFile("vostan.desktop"), QSettings::IniFormat);
    entry.beginGroup("Desktop Entry");
    EXPECT_TRUE(entry.value("Exec").toString().contains("%f")) << "ledgers are opened by path";
    // The list is split at its semicolons so that the type has to match a whole entry, not just
    // part of a longer name.
    EXPECT_TRUE(
        entry.value("MimeType").toString().split(';').contains("application/x-vostan-ledger"));
}

TEST(DesktopFilesTest, LedgerMimeTypeBuildsIntoAMimeDatabase)
{
    const QString tool = QStandardPaths::findExecutable("update-mime-database");
    if (tool.isEmpty())
        GTEST_SKIP() << "update-mime-database is not installed (scripts/setup.sh installs it)";
    vostan::test::TempFolder folder;
    // The tool reads its sources from a packages folder below the one it is given. The folder has
    // to exist before the copy, because QFile::copy does not create it.
    ASSERT_TRUE(QDir(folder.root()).mkpath("packages"));
    ASSERT_TRUE(
        QFile::copy(desktopFile("vostan-ledger.xml"), folder.path("packages/vostan-ledger.xml")));

    // The tool reports a file it cannot read on its error output but still
    // succeeds, so its output is checked as well as the database it built.
    const ToolRun update = runTool(tool, {folder.root()});
    ASSERT_TRUE(update.finished);
    EXPECT_EQ(update.exitCode, 0) << update.output;
    EXPECT_FALSE(update.output.contains("Failed", Qt::CaseInsensitive)) << update.output;
    EXPECT_FALSE(update.output.contains("error", Qt::CaseInsensitive)) << update.output;

    QFile globs(folder.path("globs2"));
    ASSERT_TRUE(globs.open(QIODevice::ReadOnly));
    // Lines in globs2 begin with a weight, so the type and pattern are looked for inside the text.
    EXPECT_TRUE(QString::fromUtf8(globs.readAll()).contains("application/x-vostan-ledger:*.ldg"));
    QFile types(folder.path("types"));
    ASSERT_TRUE(types.open(QIODevice::ReadOnly));
    // The types file lists one type per line, so here a whole line must match.
    EXPECT_TRUE(
        QString::fromUtf8(types.readAll()).split('\n').contains("application/x-vostan-ledger"));
}

} // namespace
