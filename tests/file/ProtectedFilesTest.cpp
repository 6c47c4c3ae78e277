// What a protected ledger leaves on the disk: its file, its journal, the
// temporary file of a save and its clear-text export are its owner's alone,
// and what a save cut short leaves beside it is removed by the next open.
#include "file/LedgerFixture.h"
#include "file/LedgerSave.h"
#include "file/LedgerSecurity.h"
#include "file/SaveLeftovers.h"
#include "file/SaveRecordFixture.h"
#include "file/TextLedgerFixture.h"
#include "file/TextLedgerWriter.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vostan;

namespace {

constexpr mode_t kGroupAndOthers = 077;

mode_t modeOf(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return 07777;
    return info.st_mode & 07777;
}

void setMode(const QString& path, mode_t mode)
{
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

SaveOptions protectedSave(const QString& password)
{
    SaveOptions options;
    options.passwordRecord = [](const QString& text) { return passwordRecord(text); };
    options.passphrase = ledgerPassphrase(password);
    return options;
}

QStringList entries(const test::TempFolder& folder)
{
    return QDir(folder.root()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// A plain ledger file of everyday permissions, saved and open in books.
void plainLedger(LedgerData& books, const QString& path)
{
    test::fillLedger(books);
    saveLedger(books, path, protectedSave(QString()));
    setMode(path, 0644);
}

} // namespace

// Mended: Save As of a protected ledger and a password set on a 0644 ledger
// left the encrypted file readable by every user.
TEST(ProtectedFiles, AProtectedLedgerIsItsOwnersAloneAfterEveryKindOfSave)
{
    struct Case {
        const char* name;
        std::function<void(LedgerData&, const QString& own, const QString& other)> save;
        bool ownFile;
    };
    const Case cases[] = {
        {"Save As of a protected ledger",
         [](LedgerData& books, const QString&, const QString& other) {
             books.password = "Key 1";
             saveLedger(books, other, protectedSave("Key 1"));
         },
         false},
        {"a password set on a plain ledger",
         [](LedgerData& books, const QString& own, const QString&) {
             books.password = "Key 1";
             saveLedger(books, own, protectedSave("Key 1"));
         },
         true},
        {"a save in place of a protected file left readable",
         [](LedgerData& books, const QString& own, const QString&) {
             books.password = "Key 1";
             saveLedger(books, own, protectedSave("Key 1"));
             setMode(own, 0644);
             books.entityData = "Changed Co";
             saveLedger(books, own, protectedSave("Key 1"));
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder folder;
        const QString own = folder.path("Books.ldg");
        const QString other = folder.path("Other.ldg");
        LedgerData books;
        plainLedger(books, own);
        // An umask that lets everyone read, as many desktops have.
        const mode_t mask = ::umask(022);
        c.save(books, own, other);
        ::umask(mask);
        const QString saved = c.ownFile ? own : other;
        EXPECT_EQ(modeOf(saved) & kGroupAndOthers, 0u) << std::oct << modeOf(saved);
        EXPECT_NE(modeOf(saved) & S_IRUSR, 0u);
        EXPECT_FALSE(test::readFile(saved).startsWith("SQLite format 3"));
        // Nothing else is left beside the ledgers.
        EXPECT_EQ(entries(folder),
                  c.ownFile ? QStringList{"Books.ldg"} : QStringList({"Books.ldg", "Other.ldg"}));
    }
}

// Mended: the journal of a protected ledger was made readable by everyone.
TEST(ProtectedFiles, TheJournalOfAProtectedLedgerIsItsOwnersAlone)
{
    test::TempFolder folder;
    const QString own = folder.path("Books.ldg");
    LedgerData books;
    test::fillLedger(books);
    books.password = "Key 1";
    saveLedger(books, own, protectedSave("Key 1"));
    // A protected file of an earlier build, left readable by everyone.
    setMode(own, 0644);
    books.entityData = "Changed Co";
    saveLedger(books, own, protectedSave("Key 1"));
    Transaction transaction(books.ledger);
    books.ledger.exec(QStringLiteral("delete from Cash"));
    const QString journal = own + QStringLiteral("-journal");
    ASSERT_TRUE(QFile::exists(journal));
    EXPECT_EQ(modeOf(journal) & kGroupAndOthers, 0u) << std::oct << modeOf(journal);
}

TEST(ProtectedFiles, RemovingThePasswordLeavesTheFileItsOwnersAlone)
{
    test::TempFolder folder;
    const QString own = folder.path("Books.ldg");
    LedgerData books;
    test::fillLedger(books);
    books.password = "Key 1";
    saveLedger(books, own, protectedSave("Key 1"));
    ASSERT_EQ(modeOf(own) & kGroupAndOthers, 0u);
    books.password.clear();
    saveLedger(books, own, protectedSave(QString()));
    // Removing the password does not open the books to other users.
    EXPECT_EQ(modeOf(own) & kGroupAndOthers, 0u);
    EXPECT_TRUE(test::readFile(own).startsWith("SQLite format 3"));
}

// Mended: a save that set, changed or removed a password wrote its
// temporary copy of the books readable by everyone.
TEST(ProtectedFiles, AFailureBeforeTheRenameLeavesNoOtherFileAndTheLedgerAsItWas)
{
    for (const char* password : {"Key 1", ""}) {
        SCOPED_TRACE(password);
        test::TempFolder folder;
        const QString own = folder.path("Books.ldg");
        LedgerData books;
        test::fillLedger(books);
        books.password = "Old key";
        saveLedger(books, own, protectedSave("Old key"));
        const QByteArray before = test::readFile(own);

        books.password = QString::fromLatin1(password);
        SaveOptions options = protectedSave(books.password);
        mode_t modeAtRename = 0;
        options.beforeRename = [&](const QString& temporary) {
            modeAtRename = modeOf(temporary);
            throw DbError(QStringLiteral("The disk was pulled out."), 10);
        };
        EXPECT_THROW(saveLedger(books, own, options), DbError);
        EXPECT_EQ(modeAtRename & kGroupAndOthers, 0u) << std::oct << modeAtRename;
        EXPECT_EQ(entries(folder), QStringList{"Books.ldg"});
        EXPECT_EQ(test::readFile(own), before);
    }
}

// Mended: a kill between the writing and the rename left a copy of the
// books beside the ledger, in the clear after a password was removed.
TEST(ProtectedFiles, TheOpenRemovesWhatASaveCutShortLeftAndOnlyThat)
{
    test::TempFolder folder;
    const QString own = folder.path("Books.ldg");
    {
        LedgerData books;
        test::fillLedger(books);
        books.password = "Key 1";
        saveLedger(books, own, protectedSave("Key 1"));
    }
    // A save that removes the password, killed just before its rename.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        LedgerData books;
        books.ledger.open(own, Database::Mode::ReadWrite, ledgerPassphrase("Key 1"));
        test::fillLedger(books);
        books.filePassword = "Key 1";
        SaveOptions options = protectedSave(QString());
        options.beforeRename = [](const QString&) { std::raise(SIGKILL); };
        saveLedger(books, own, options);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    QStringList left = entries(folder);
    left.removeAll("Books.ldg");
    ASSERT_EQ(left.size(), 1) << left.join(' ').toStdString();
    const QString copy = folder.path(left.first());
    // The plain copy of the books was never readable by others.
    EXPECT_TRUE(test::readFile(copy).startsWith("SQLite format 3"));
    EXPECT_EQ(modeOf(copy) & kGroupAndOthers, 0u) << std::oct << modeOf(copy);

    // Files of other names, another program's or a live save's, stay.
    const QStringList others = {"Books.ldg.bak", "Books.ldg.1234567", "Books.ldgX.abcdef",
                                "Other.ldg.abcdef"};
    for (const QString& name : others)
        test::writeFile(folder.path(name), QByteArray("SQLite format 3\0", 16));
    // A save at work, noted as such, holds a lock on its temporary file.
    const QString live = folder.path("Books.ldg.Live01");
    test::writeFile(live, QByteArray("SQLite format 3\0", 16));
    ASSERT_TRUE(test::noteAsKilledSave(live));
    const int fd = ::open(QFile::encodeName(live).constData(), O_RDWR);
    ASSERT_GE(fd, 0);
    const pid_t holder = fork();
    ASSERT_NE(holder, -1);
    if (holder == 0) {
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        ::fcntl(fd, F_SETLK, &lock);
        ::pause();
        _exit(0);
    }
    ::close(fd);
    // Give the holder its lock.
    for (int i = 0; i < 100; ++i) {
        struct flock probe {};
        probe.l_type = F_WRLCK;
        probe.l_whence = SEEK_SET;
        const int check = ::open(QFile::encodeName(live).constData(), O_RDONLY);
        ::fcntl(check, F_GETLK, &probe);
        ::close(check);
        if (probe.l_type != F_UNLCK)
            break;
        ::usleep(10000);
    }

    // Too young a file may belong to a save at work: it stays.
    EXPECT_TRUE(removeSaveLeftovers(own, std::chrono::seconds(3600)).isEmpty());
    const QStringList removed = removeSaveLeftovers(own, std::chrono::seconds(0));
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    EXPECT_EQ(removed, QStringList{left.first()});
    QStringList expected = others;
    expected << "Books.ldg"
             << "Books.ldg.Live01";
    expected.sort();
    EXPECT_EQ(entries(folder), expected);
    EXPECT_TRUE(leftoversRemovedText(removed).contains(left.first()));
}

// Mended: the clear-text export of a protected ledger, which warns that it
// holds the payroll data, was readable by every user.
TEST(ProtectedFiles, TheTextExportOfAProtectedLedgerIsItsOwnersAlone)
{
    for (const char* password : {"Key 1", ""}) {
        SCOPED_TRACE(password);
        test::TempFolder folder;
        LedgerData books;
        test::fillLedger(books);
        books.password = QString::fromLatin1(password);
        const mode_t mask = ::umask(022);
        QString error;
        const bool written =
            writeTextLedgerFile(folder.path("Books.txt"), books, QStringLiteral("740"), &error);
        ::umask(mask);
        ASSERT_TRUE(written) << error.toStdString();
        const mode_t mode = modeOf(folder.path("Books.txt"));
        EXPECT_EQ((mode & kGroupAndOthers) == 0, books.password.size() > 0) << std::oct << mode;
    }
    // An earlier export that every user may read is replaced by one that
    // only its owner may.
    test::TempFolder folder;
    const QString path = folder.path("Books.txt");
    test::writeFile(path, "an earlier export\n");
    setMode(path, 0644);
    LedgerData books;
    test::fillLedger(books);
    books.password = QStringLiteral("Key 1");
    ASSERT_TRUE(writeTextLedgerFile(path, books, QStringLiteral("740"), nullptr));
    EXPECT_EQ(modeOf(path) & kGroupAndOthers, 0u) << std::oct << modeOf(path);
    EXPECT_EQ(entries(folder), QStringList{"Books.txt"});
}
