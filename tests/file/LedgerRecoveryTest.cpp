// A ledger left in the middle of a save opens with its last complete books;
// odd files are told for what they are, and a failed save leaves nothing.
#include "file/LedgerFixture.h"
#include "file/LedgerLoad.h"
#include "file/LedgerSave.h"
#include "file/TextLedgerConversion.h"
#include "support/BooksDoor.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vostan;

namespace {

constexpr int kRows = 20000;

void saveBooks(const QString& path)
{
    LedgerData books;
    test::fillLedger(books);
    books.entityData = QStringLiteral("Whole Books");
    std::vector<JournalRow> cash;
    cash.reserve(kRows);
    for (int i = 0; i < kRows; ++i)
        cash.push_back(
            test::journalRow({"3/4/24", QStringLiteral("Payee %1").arg(i), QString::number(i),
                              "601", "12.34", "", "Bank", "Repairs"}));
    books.journal(JournalKind::Cash).resetRows(test::booksKey(), std::move(cash));
    saveLedger(books, path);
}

QStringList folderEntries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

} // namespace

TEST(LedgerRecovery, LedgerLeftMidSaveOpensWithItsLastCompleteBooks)
{
    test::TempFolder folder;
    const QString path = folder.path("books.ldg");
    saveBooks(path);
    test::killMidTransaction(path);
    ASSERT_TRUE(QFileInfo::exists(path + "-journal"));

    // Was refused as damaged: the check opened the file read-only, where
    // the leftover journal cannot be rolled back.
    const LedgerFileCheck check = checkLedgerFile(path);
    EXPECT_EQ(check.kind, LedgerFileKind::Database) << check.problem.toStdString();

    LedgerData reopened;
    reopened.ledger.open(path, Database::Mode::ReadOnly);
    loadLedger(reopened.ledger, reopened);
    EXPECT_EQ(reopened.entityData, "Whole Books");
    ASSERT_EQ(reopened.journal(JournalKind::Cash).rowCount(), kRows);
    EXPECT_EQ(reopened.journal(JournalKind::Cash).cell(kRows - 1, Col::Description),
              QStringLiteral("Payee %1").arg(kRows - 1));
}

TEST(LedgerRecovery, RecoveryWithoutWriteAccessSaysSoAndChangesNothing)
{
    test::TempFolder folder;
    const QString path = folder.path("books.ldg");
    saveBooks(path);
    test::killMidTransaction(path);
    const QString journal = path + "-journal";
    ASSERT_TRUE(QFileInfo::exists(journal));
    QFile before(path);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray bytes = before.readAll();
    before.close();

    // Neither the file nor its folder may be written; the check runs as a
    // user to whom that holds (root writes whatever the permissions say).
    ASSERT_EQ(::chmod(QFile::encodeName(folder.root()).constData(), 0555), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(journal).constData(), 0444), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        if (::geteuid() == 0 && ::setuid(65534) != 0)
            _exit(3);
        const LedgerFileCheck check = checkLedgerFile(path);
        if (check.kind != LedgerFileKind::RecoveryNeedsWrite)
            _exit(1);
        const QString message = ledgerFileRefusal(path, check);
        _exit(message.contains("needs write access") && !message.contains("damaged") ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ::chmod(QFile::encodeName(folder.root()).constData(), 0700);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), bytes);
    EXPECT_TRUE(QFileInfo::exists(journal));
}

// Mended: with the file writable and only its folder read-only, the message
// said the file was not changed, while its last complete books had been put
// back into it.
TEST(LedgerRecovery, AReadOnlyFolderSaysTheBooksWerePutBack)
{
    test::TempFolder folder;
    const QString path = folder.path("books.ldg");
    saveBooks(path);
    test::killMidTransaction(path);
    const QString journal = path + "-journal";
    ASSERT_TRUE(QFileInfo::exists(journal));

    // The files are the user's own; only the folder may not be written.
    constexpr uid_t kNobody = 65534;
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), kNobody, -1), 0);
    ASSERT_EQ(::chown(QFile::encodeName(journal).constData(), kNobody, -1), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(folder.root()).constData(), 0555), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        if (::geteuid() == 0 && ::setuid(kNobody) != 0)
            _exit(3);
        const LedgerFileCheck check = checkLedgerFile(path);
        if (check.kind != LedgerFileKind::RecoveryNeedsWrite)
            _exit(1);
        const QString message = ledgerFileRefusal(path, check);
        _exit(message.contains("last complete books were put back") &&
                      !message.contains("not changed")
                  ? 0
                  : 2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ::chmod(QFile::encodeName(folder.root()).constData(), 0700);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    // Once the folder can be written the ledger opens with those books.
    LedgerData reopened;
    EXPECT_EQ(checkLedgerFile(path).kind, LedgerFileKind::Database);
    reopened.ledger.open(path, Database::Mode::ReadOnly);
    loadLedger(reopened.ledger, reopened);
    EXPECT_EQ(reopened.journal(JournalKind::Cash).rowCount(), kRows);
}

TEST(LedgerRecovery, FolderNamedAsALedgerIsToldAsAFolder)
{
    test::TempFolder folder;
    const QString path = folder.path("x.ldg");
    ASSERT_TRUE(QDir().mkpath(path));
    const LedgerFileCheck check = checkLedgerFile(path);
    EXPECT_EQ(check.kind, LedgerFileKind::Folder);
    const QString message = ledgerFileRefusal(path, check);
    EXPECT_TRUE(message.contains("is a folder, not a ledger")) << message.toStdString();
    EXPECT_FALSE(message.contains("deleted"));
}

TEST(LedgerRecovery, DatabaseOfAnotherProgramIsRefusedUntouched)
{
    test::TempFolder folder;
    const QString path = folder.path("notes.ldg");
    {
        Database db;
        db.open(path);
        db.exec(QStringLiteral("create table notes (body text)"));
        db.run(QStringLiteral("insert into notes values (?1)"), {QStringLiteral("keep me")});
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();

    const LedgerFileCheck check = checkLedgerFile(path);
    EXPECT_EQ(check.kind, LedgerFileKind::ForeignDatabase);
    EXPECT_TRUE(ledgerFileRefusal(path, check).contains("not a ledger"));

    // Nor does a Save As replace it with a ledger.
    LedgerData books;
    test::fillLedger(books);
    try {
        saveLedger(books, path);
        ADD_FAILURE() << "the other program's database was replaced";
    } catch (const DbError& error) {
        EXPECT_TRUE(error.message().contains("not a ledger")) << error.message().toStdString();
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes);
}

TEST(LedgerRecovery, SaveToAFullDiskLeavesNoWorkingFileBehind)
{
    test::TempFolder folder;
    const QString target = folder.root() + "/target";
    ASSERT_TRUE(QDir().mkpath(target));
    // The child's files may not grow past 64 KiB, as on a disk that fills
    // up during the save.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit {};
        limit.rlim_cur = limit.rlim_max = 64 * 1024;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            _exit(3);
        try {
            saveBooks(target + "/books.ldg");
        } catch (const DbError&) {
            _exit(0);
        }
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(folderEntries(target), QStringList());
}

TEST(LedgerRecovery, NameTooLongForTheWorkingFilesIsToldBeforeSaving)
{
    test::TempFolder folder;
    const QString longName = QString(246, QLatin1Char('n')) + ".ldg"; // 250 bytes: it fits
    const QString path = folder.path(longName);
    EXPECT_FALSE(fitsWorkingFiles(path));
    EXPECT_TRUE(fitsWorkingFiles(folder.path("books.ldg")));
    LedgerData books;
    test::fillLedger(books);
    try {
        saveLedger(books, path);
        FAIL() << "the save went on";
    } catch (const DbError& error) {
        EXPECT_TRUE(error.message().contains("too long")) << error.message().toStdString();
        EXPECT_TRUE(error.message().contains("Save As"));
    }
    EXPECT_EQ(folderEntries(folder.root()), QStringList());

    // A path the database cannot reach is no damaged ledger.
    QString deep = folder.root();
    while (QFile::encodeName(deep).size() < 520)
        deep += QStringLiteral("/") + QString(60, QLatin1Char('d'));
    ASSERT_TRUE(QDir().mkpath(deep));
    const QString deepPath = deep + "/books.ldg";
    {
        QFile file(deepPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("SQLite format 3", 16) + QByteArray(4080, '\0'));
    }
    const LedgerFileCheck check = checkLedgerFile(deepPath);
    EXPECT_EQ(check.kind, LedgerFileKind::NameTooLong);
    EXPECT_FALSE(ledgerFileRefusal(deepPath, check).contains("damaged"));
}

// A file whose bytes the system fails to read is told by the system's reason
// (the database would call it damaged); a file that reads whole has none.
TEST(LedgerRecovery, AReadTheSystemFailsIsToldAsSuch)
{
    test::TempFolder folder;
    const QString path = folder.path("books.ldg");
    LedgerData data;
    test::fillLedger(data);
    saveLedger(data, path);
    EXPECT_TRUE(readFailure(path).isEmpty());
    // Reading this process's memory from its start fails with an I/O error.
    EXPECT_EQ(readFailure(QStringLiteral("/proc/self/mem")),
              QString::fromLocal8Bit(std::strerror(EIO)));
    EXPECT_FALSE(readFailure(folder.path("missing.ldg")).isEmpty());
}
