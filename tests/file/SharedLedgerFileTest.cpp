// A ledger file that someone else opens, writes, moves, locks or puts a log
// beside while it is open here: the user hears of it before anything of
// theirs or of the other's is written over, and an open that is not saved
// leaves every file as it was.
#include "app/AppFixture.h"
#include "core/FileGuard.h"
#include "core/FsPath.h"
#include "file/LedgerFixture.h"
#include "file/LedgerLoad.h"
#include "file/LedgerSave.h"
#include "file/SaveRecordFixture.h"
#include "file/TextLedgerFixture.h"
#include "support/BooksDoor.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMap>
#include <sqlcipher/sqlite3.h>

#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vostan;
using test::DialogResponder;

namespace {

// Every file of a folder and its bytes.
QMap<QString, QByteArray> folderBytes(const QString& folder)
{
    QMap<QString, QByteArray> files;
    for (const QString& name : test::folderEntries(folder))
        files.insert(name, QCryptographicHash::hash(test::readFile(QDir(folder).filePath(name)),
                                                    QCryptographicHash::Sha256));
    return files;
}

// The descriptions of a ledger file's bank journal, read by a fresh load.
QStringList cashDescriptions(const QString& path)
{
    LedgerData data;
    data.ledger.open(path, Database::Mode::ReadOnly);
    loadLedger(data.ledger, data);
    QStringList descriptions;
    const JournalModel& cash = data.journal(JournalKind::Cash);
    for (int row = 0; row < cash.rowCount(); ++row)
        descriptions.append(cash.cell(row, Col::Description));
    return descriptions;
}

// What a question or a message said.
QString said(const DialogResponder::Request& request)
{
    return request.text + u' ' + request.labels.join(u' ');
}

JournalRow bankEntry(const QString& description)
{
    return test::journalRow({"3/1/25", description, "2001", "601", "10.00", "", "Bank", "Rent"});
}

// Another copy of the program: a process of its own that holds the ledger's
// lock from its start until it is killed, as a crash would end it.
class OtherCopy {
public:
    explicit OtherCopy(const QString& path)
    {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            FileLock lock;
            const char locked = lock.acquire(path) == FileLock::Result::Locked ? 'y' : 'n';
            (void)!::write(ready[1], &locked, 1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char locked = 0;
        m_locked = ::read(ready[0], &locked, 1) == 1 && locked == 'y';
        ::close(ready[0]);
    }
    ~OtherCopy() { kill(); }
    bool holdsTheLock() const { return m_locked; }
    void kill()
    {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    bool m_locked = false;
};

// What another copy of the program finds when it tries to take the lock.
FileLock::Result lockInAnotherProcess(const QString& path)
{
    const pid_t child = ::fork();
    if (child == 0) {
        FileLock lock;
        ::_exit(static_cast<int>(lock.acquire(path)));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return static_cast<FileLock::Result>(WEXITSTATUS(status));
}

// In a process of its own: the books of the file at path with one bank entry
// more, saved in place as another copy of the program saves them.
void saveEntryInAnotherProcess(const QString& path, const QString& description)
{
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        LedgerData other;
        other.ledger.open(path, Database::Mode::ReadWrite);
        loadLedger(other.ledger, other);
        try {
            other.journal(JournalKind::Cash).appendRow(test::booksKey(), bankEntry(description));
            saveLedger(other, path);
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// A ledger in write-ahead-log mode whose last entry is only in its log: the
// process that wrote it was killed before the log went into the file.  With
// a page size, the file is first rewritten with pages of that size.
void makeLedgerWithLog(const QString& path, const QString& loggedDescription, int pageSize = 0)
{
    {
        LedgerData data;
        test::fillLedger(data);
        saveLedger(data, path);
    }
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        try {
            Database db;
            db.open(path, Database::Mode::ReadWrite);
            if (pageSize > 0)
                db.exec(QStringLiteral("PRAGMA page_size = %1; VACUUM").arg(pageSize));
            db.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
            db.exec(QStringLiteral("insert into Cash select * from Cash where rowid = 1"));
            db.run(QStringLiteral("update Cash set Description = ?1 where rowid = "
                                  "(select max(rowid) from Cash)"),
                   {loggedDescription});
            // Killed with the connection open: the log stays as it is.
            std::raise(SIGKILL);
        } catch (...) {
            ::_exit(1);
        }
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(QFileInfo::exists(path + QStringLiteral("-wal")));
    QFile::remove(path + QStringLiteral("-shm"));
}

// Another program's connection to the ledger file, in a process of its own,
// as the sqlite3 shell holds one: it runs sql, then keeps the connection
// open until it is killed, or closes it.
class OtherProgram {
public:
    OtherProgram(const QString& path, const char* sql, bool keepsConnection)
    {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            sqlite3* db = nullptr;
            char ran = 'n';
            if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE,
                                nullptr) == SQLITE_OK &&
                sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK)
                ran = 'y';
            if (!keepsConnection)
                sqlite3_close(db);
            (void)!::write(ready[1], &ran, 1);
            if (!keepsConnection)
                ::_exit(0);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char ran = 0;
        m_ran = ::read(ready[0], &ran, 1) == 1 && ran == 'y';
        ::close(ready[0]);
        if (!keepsConnection)
            end();
    }
    ~OtherProgram() { end(); }
    bool ran() const { return m_ran; }

private:
    void end()
    {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

    pid_t m_pid = -1;
    bool m_ran = false;
};

// The descriptions of a ledger file's bank journal as the engine reads the
// file, as any other program reads it: with whatever log lies beside it.
QStringList engineCashDescriptions(const QString& path)
{
    QStringList descriptions;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* rows = nullptr;
        if (sqlite3_prepare_v2(db, "select Description from Cash order by rowid", -1, &rows,
                               nullptr) == SQLITE_OK) {
            while (sqlite3_step(rows) == SQLITE_ROW)
                descriptions.append(
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(rows, 0))));
        } else {
            descriptions.append(QString::fromUtf8(sqlite3_errmsg(db)));
        }
        sqlite3_finalize(rows);
    }
    sqlite3_close(db);
    return descriptions;
}

QStringList shownCashDescriptions(const LedgerData& data)
{
    QStringList shown;
    const JournalModel& cash = data.journal(JournalKind::Cash);
    for (int row = 0; row < cash.rowCount(); ++row)
        shown.append(cash.cell(row, Col::Description));
    return shown;
}

class SharedLedgerFileTest : public test::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        setLedgerLoader(nullptr);
        installLedgerWriter();
        startUp();
    }

    LedgerWindow& main()
    {
        LedgerWindow* window = LedgerWindow::current();
        EXPECT_NE(window, nullptr);
        return *window;
    }

    QString makeLedgerFile(const QString& name)
    {
        LedgerData data;
        test::fillLedger(data);
        const QString path = folder.path(name);
        saveLedger(data, path);
        return path;
    }

    void openThroughMenu(const QString& path,
                         std::initializer_list<DialogResponder::Answer> answers = {})
    {
        responder.queue(DialogResponder::chooseFile(path));
        responder.queue(answers);
        app->_FileOpen_Action();
        test::processDeletes();
    }

    // A bank entry typed into the open ledger.
    void addEntry(const QString& description)
    {
        main()
            .data()
            .journal(JournalKind::Cash)
            .appendRow(test::booksKey(), bankEntry(description));
        main().setContentsChanged(true);
    }

    // The question a save asked, answered by pressing button.
    DialogResponder::Request saveAnswering(const QString& button, bool saveAs = false,
                                           bool* saved = nullptr)
    {
        responder.queue(DialogResponder::pressButton(button));
        const bool written = main().SaveFile(main().title(), saveAs);
        if (saved)
            *saved = written;
        for (const DialogResponder::Request& request : responder.requests())
            if (request.buttons.contains(QStringLiteral("Save As...")))
                return request;
        ADD_FAILURE() << "the save asked nothing";
        return {};
    }
};

} // namespace

TEST_F(SharedLedgerFileTest, AnOpenLedgerIsLockedUntilItsWindowLetsItGo)
{
    const QString path = makeLedgerFile(QStringLiteral("Books.ldg"));
    EXPECT_EQ(lockInAnotherProcess(path), FileLock::Result::Locked);
    openThroughMenu(path);
    ASSERT_EQ(main().Document(), path);
    EXPECT_EQ(lockInAnotherProcess(path), FileLock::Result::HeldElsewhere);

    // A first save of a new ledger locks the file it makes.
    app->_FileNew_Action();
    test::processDeletes();
    EXPECT_EQ(lockInAnotherProcess(path), FileLock::Result::Locked) << "closed here";
    addEntry(QStringLiteral("First"));
    const QString fresh = folder.path(QStringLiteral("Fresh.ldg"));
    responder.queue(DialogResponder::chooseFile(fresh));
    ASSERT_TRUE(main().SaveFile(main().title(), false));
    EXPECT_EQ(lockInAnotherProcess(fresh), FileLock::Result::HeldElsewhere);
}

TEST_F(SharedLedgerFileTest, LedgerOpenInAnotherCopyOpensReadOnlyAndIsNotWrittenOver)
{
    const QString path = makeLedgerFile(QStringLiteral("Books.ldg"));
    OtherCopy other(path);
    ASSERT_TRUE(other.holdsTheLock());

    // Cancelled: nothing opens.
    openThroughMenu(path, {DialogResponder::pressButton(QStringLiteral("Cancel"))});
    ASSERT_FALSE(responder.requests().empty());
    EXPECT_TRUE(said(responder.last()).contains(QLatin1String("is open in another copy")))
        << describe(responder.last()).toStdString();
    EXPECT_TRUE(main().Document().isEmpty());

    openThroughMenu(path, {DialogResponder::pressButton(QStringLiteral("Open Read-Only"))});
    ASSERT_EQ(main().Document(), path);
    EXPECT_TRUE(main().data().readOnly);
    const QByteArray before = test::readFile(path);
    addEntry(QStringLiteral("AAA"));
    bool saved = true;
    const auto refused = saveAnswering(QStringLiteral("Cancel"), false, &saved);
    EXPECT_FALSE(saved);
    EXPECT_TRUE(said(refused).contains(QLatin1String("opened read-only")))
        << describe(refused).toStdString();
    EXPECT_EQ(test::readFile(path), before);
    EXPECT_TRUE(main().ContentsChanged());

    // Save As from the question writes another file, and the ledger moves there.
    const QString copy = folder.path(QStringLiteral("Mine.ldg"));
    responder.queue({DialogResponder::pressButton(QStringLiteral("Save As...")),
                     DialogResponder::chooseFile(copy)});
    ASSERT_TRUE(main().SaveFile(main().title(), false));
    EXPECT_EQ(main().Document(), copy);
    EXPECT_TRUE(cashDescriptions(copy).contains(QStringLiteral("AAA")));
    EXPECT_EQ(test::readFile(path), before);

    // Once the other copy is gone (a crash releases its lock too), the
    // ledger opened read-only may be saved into its own file.
    openThroughMenu(path, {DialogResponder::pressButton(QStringLiteral("Open Read-Only"))});
    ASSERT_TRUE(main().data().readOnly);
    other.kill();
    addEntry(QStringLiteral("BBB"));
    ASSERT_TRUE(main().SaveFile(main().title(), false));
    EXPECT_TRUE(cashDescriptions(path).contains(QStringLiteral("BBB")));
    EXPECT_EQ(lockInAnotherProcess(path), FileLock::Result::HeldElsewhere);
}

TEST_F(SharedLedgerFileTest, SaveAsksBeforeWritingOverWhatSomeoneElseWroteIntoTheFile)
{
    const struct {
        const char* name;
        bool copiedOver; // false: another copy saves an entry into the file
    } cases[] = {{"another copy saves in place", false}, {"a file copied over it", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = makeLedgerFile(QStringLiteral("Books.ldg"));
        openThroughMenu(path);
        ASSERT_EQ(main().Document(), path);
        addEntry(QStringLiteral("AAA"));
        if (c.copiedOver) {
            LedgerData other;
            test::fillLedger(other);
            other.journal(JournalKind::Cash)
                .appendRow(test::booksKey(), bankEntry(QStringLiteral("BBB")));
            const QString otherPath = folder.path(QStringLiteral("Other.ldg"));
            saveLedger(other, otherPath);
            other.ledger.close();
            // In place, as cp writes: the same file with new bytes.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(test::readFile(otherPath));
        } else {
            saveEntryInAnotherProcess(path, QStringLiteral("BBB"));
        }
        ASSERT_TRUE(cashDescriptions(path).contains(QStringLiteral("BBB")));

        bool saved = true;
        const auto asked = saveAnswering(QStringLiteral("Cancel"), false, &saved);
        EXPECT_FALSE(saved);
        EXPECT_TRUE(said(asked).contains(QLatin1String("was changed by someone else")))
            << describe(asked).toStdString();
        EXPECT_TRUE(asked.buttons.contains(QStringLiteral("Replace")));
        EXPECT_TRUE(cashDescriptions(path).contains(QStringLiteral("BBB")));
        EXPECT_FALSE(cashDescriptions(path).contains(QStringLiteral("AAA")));

        // Replace, chosen, writes the books shown here whole.
        responder.queue(DialogResponder::pressButton(QStringLiteral("Replace")));
        ASSERT_TRUE(main().SaveFile(main().title(), false));
        const QStringList written = cashDescriptions(path);
        EXPECT_TRUE(written.contains(QStringLiteral("AAA")));
        EXPECT_FALSE(written.contains(QStringLiteral("BBB")));
        EXPECT_EQ(written.size(), main().data().journal(JournalKind::Cash).rowCount());

        // A save of the ledger's own changes asks nothing.
        addEntry(QStringLiteral("CCC"));
        const std::size_t asks = responder.requests().size();
        ASSERT_TRUE(main().SaveFile(main().title(), false));
        EXPECT_EQ(responder.requests().size(), asks);
        app->_FileNew_Action();
        test::processDeletes();
        QFile::remove(path);
    }
}

TEST_F(SharedLedgerFileTest, LedgerGoneFromWhereItWasOpenedIsSavedOnlyUnderANameChosenAgain)
{
    enum class Gone { Deleted, Moved, ReplacedByRename };
    const struct {
        const char* name;
        Gone how;
    } cases[] = {{"deleted", Gone::Deleted},
                 {"moved away", Gone::Moved},
                 {"replaced by a rename", Gone::ReplacedByRename}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = makeLedgerFile(QStringLiteral("Books.ldg"));
        const QString aside = folder.path(QStringLiteral("Aside.ldg"));
        openThroughMenu(path);
        ASSERT_EQ(main().Document(), path);
        addEntry(QStringLiteral("AAA"));
        switch (c.how) {
        case Gone::Deleted:
            ASSERT_TRUE(QFile::remove(path));
            break;
        case Gone::Moved:
            ASSERT_TRUE(QFile::rename(path, aside));
            break;
        case Gone::ReplacedByRename: {
            const QString other = makeLedgerFile(QStringLiteral("Other.ldg"));
            ASSERT_EQ(
                ::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()),
                0);
            break;
        }
        }
        const QByteArray there = test::readFile(path);

        bool saved = true;
        const auto refused = saveAnswering(QStringLiteral("Cancel"), false, &saved);
        EXPECT_FALSE(saved);
        EXPECT_TRUE(said(refused).contains(QLatin1String("is no longer where it was opened from")))
            << describe(refused).toStdString();
        EXPECT_EQ(test::readFile(path), there);

        // Save As to the same name, chosen anew, writes the books there.
        responder.queue({DialogResponder::pressButton(QStringLiteral("Save As...")),
                         DialogResponder::chooseFile(path)});
        ASSERT_TRUE(main().SaveFile(main().title(), false));
        EXPECT_EQ(main().Document(), path);
        EXPECT_TRUE(cashDescriptions(path).contains(QStringLiteral("AAA")));
        EXPECT_FALSE(main().ContentsChanged());
        if (c.how == Gone::Moved) {
            EXPECT_FALSE(cashDescriptions(aside).contains(QStringLiteral("AAA")));
        }
        app->_FileNew_Action();
        test::processDeletes();
        QFile::remove(path);
        QFile::remove(aside);
    }
}

TEST_F(SharedLedgerFileTest, FileMadeReadOnlyAfterOpeningIsNotWritten)
{
    const QString path = makeLedgerFile(QStringLiteral("Books.ldg"));
    openThroughMenu(path);
    ASSERT_EQ(main().Document(), path);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    const QByteArray before = test::readFile(path);
    addEntry(QStringLiteral("AAA"));
    bool saved = true;
    const auto refused = saveAnswering(QStringLiteral("Cancel"), false, &saved);
    EXPECT_FALSE(saved);
    EXPECT_TRUE(said(refused).contains(QLatin1String("is read-only")))
        << describe(refused).toStdString();
    EXPECT_EQ(test::readFile(path), before);
    EXPECT_TRUE(main().ContentsChanged());
    ::chmod(QFile::encodeName(path).constData(), 0644);
}

TEST_F(SharedLedgerFileTest, LedgerWithALogOpensWithItAndChangesNothingUntilSaved)
{
    const QString path = folder.path(QStringLiteral("Logged.ldg"));
    makeLedgerWithLog(path, QStringLiteral("Only in the log"));
    const auto before = folderBytes(folder.root());

    openThroughMenu(path);
    ASSERT_EQ(main().Document(), path);
    EXPECT_TRUE(main().data().journal(JournalKind::Cash).rowCount() > 0);
    const JournalModel& cash = main().data().journal(JournalKind::Cash);
    EXPECT_EQ(cash.cell(cash.rowCount() - 1, Col::Description), QStringLiteral("Only in the log"));
    // Closed without saving: the ledger, its log and the folder as they were.
    app->_FileNew_Action();
    test::processDeletes();
    EXPECT_EQ(folderBytes(folder.root()), before);

    // A save writes the log's entry into the file, and the log goes.
    openThroughMenu(path);
    addEntry(QStringLiteral("AAA"));
    ASSERT_TRUE(main().SaveFile(main().title(), false));
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-wal")));
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-shm")));
    const QStringList saved = cashDescriptions(path);
    EXPECT_TRUE(saved.contains(QStringLiteral("Only in the log")));
    EXPECT_TRUE(saved.contains(QStringLiteral("AAA")));
    // The file is saved in place from now on.
    addEntry(QStringLiteral("BBB"));
    ASSERT_TRUE(main().SaveFile(main().title(), false));
    EXPECT_TRUE(cashDescriptions(path).contains(QStringLiteral("BBB")));
}

// Another program writing a ledger in write-ahead-log mode keeps what it
// commits in the log until the log goes into the file: a save asks before
// writing over it wherever it is, and the log goes only on a yes.
TEST_F(SharedLedgerFileTest, SaveAsksBeforeWritingOverWhatAnotherProgramKeptInTheLog)
{
    const struct {
        const char* name;
        bool keepsConnection;
    } cases[] = {{"the other program keeps its connection: its row is in the log", true},
                 {"the other program closed: its row went into the file", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = makeLedgerFile(QStringLiteral("Books.ldg"));
        ASSERT_TRUE(OtherProgram(path, "pragma journal_mode = wal", false).ran());
        openThroughMenu(path);
        ASSERT_EQ(main().Document(), path);
        OtherProgram other(path,
                           "insert into Cash select * from Cash where rowid = 1;"
                           "update Cash set Description = 'BBB' where rowid = last_insert_rowid()",
                           c.keepsConnection);
        ASSERT_TRUE(other.ran());
        ASSERT_EQ(QFileInfo::exists(path + QStringLiteral("-wal")), c.keepsConnection);
        addEntry(QStringLiteral("AAA"));

        // Lost without a word, seen with the row only in the log.
        bool saved = true;
        const auto asked = saveAnswering(QStringLiteral("Cancel"), false, &saved);
        EXPECT_FALSE(saved);
        EXPECT_TRUE(said(asked).contains(QLatin1String("was changed by someone else")))
            << describe(asked).toStdString();
        QStringList there = engineCashDescriptions(path);
        EXPECT_TRUE(there.contains(QStringLiteral("BBB"))) << there.join(u',').toStdString();
        EXPECT_FALSE(there.contains(QStringLiteral("AAA")));

        // Replace, chosen, writes the books shown here whole, and no log
        // beside the file changes them for the next reader.
        responder.queue(DialogResponder::pressButton(QStringLiteral("Replace")));
        ASSERT_TRUE(main().SaveFile(main().title(), false));
        EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-wal")));
        there = engineCashDescriptions(path);
        EXPECT_EQ(there, shownCashDescriptions(main().data()));
        EXPECT_TRUE(there.contains(QStringLiteral("AAA")));
        app->_FileNew_Action();
        test::processDeletes();
        QFile::remove(path);
    }
}

// The engine applies any log it finds beside a file: a log that is not the
// ledger's own (beside a ledger that keeps none, or of pages of another
// size) is never read into the books, and a save sets it aside under a name
// of its own, so that the next reader of the file reads the books saved.
TEST_F(SharedLedgerFileTest, LogNotTheLedgersOwnIsNeverAppliedAndASaveSetsItAside)
{
    const struct {
        const char* name;
        bool ledgerKeepsLog;
        int logPageSize;
    } cases[] = {{"beside a ledger that keeps no log", false, 0},
                 {"of pages of another size beside a ledger that keeps a log", true, 8192}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString logged = folder.path(QStringLiteral("Logged.ldg"));
        makeLedgerWithLog(logged, QStringLiteral("From the other ledger"), c.logPageSize);
        const QString path = makeLedgerFile(QStringLiteral("Books.ldg"));
        if (c.ledgerKeepsLog) {
            ASSERT_TRUE(OtherProgram(path, "pragma journal_mode = wal", false).ran());
        }
        const QStringList own = cashDescriptions(path);
        const QString log = path + QStringLiteral("-wal");
        ASSERT_TRUE(QFile::copy(logged + QStringLiteral("-wal"), log));
        const QByteArray logBytes = test::readFile(log);
        const auto before = folderBytes(folder.root());

        openThroughMenu(path);
        ASSERT_EQ(main().Document(), path);
        EXPECT_EQ(shownCashDescriptions(main().data()), own);
        app->_FileNew_Action();
        test::processDeletes();
        EXPECT_EQ(folderBytes(folder.root()), before);

        // Saved: the ledger's own books and the new entry, nothing of the
        // log, which is kept whole under a name that says what it is.
        openThroughMenu(path);
        addEntry(QStringLiteral("AAA"));
        const std::size_t asked = responder.requests().size();
        responder.queue(DialogResponder::acknowledge());
        ASSERT_TRUE(main().SaveFile(main().title(), false));
        EXPECT_FALSE(QFileInfo::exists(log));
        QStringList added = test::folderEntries(folder.root());
        for (const QString& name : before.keys())
            added.removeOne(name);
        ASSERT_EQ(added.size(), 1) << added.join(u',').toStdString();
        EXPECT_EQ(test::readFile(folder.path(added.first())), logBytes);
        ASSERT_EQ(responder.requests().size(), asked + 1);
        const DialogResponder::Request told = responder.last();
        EXPECT_TRUE((told.text + u' ' + told.detail).contains(added.first()))
            << describe(told).toStdString();
        EXPECT_EQ(engineCashDescriptions(path), own + QStringList{QStringLiteral("AAA")});
        app->_FileNew_Action();
        test::processDeletes();
        for (const QString& name : test::folderEntries(folder.root()))
            QFile::remove(folder.path(name));
    }
}

// Save As over another ledger replaces it whole: the log it kept beside it
// goes with it, and the next reader of the file reads the books saved.
TEST_F(SharedLedgerFileTest, SaveAsOverALedgerWithALogLeavesNothingOfTheLog)
{
    const QString target = folder.path(QStringLiteral("Old.ldg"));
    makeLedgerWithLog(target, QStringLiteral("Only in the old log"));
    const QString path = makeLedgerFile(QStringLiteral("Books.ldg"));
    openThroughMenu(path);
    addEntry(QStringLiteral("AAA"));
    responder.queue(DialogResponder::chooseFile(target));
    ASSERT_TRUE(main().SaveFile(main().title(), true));
    ASSERT_EQ(main().Document(), target);
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("-wal")));
    EXPECT_EQ(engineCashDescriptions(target), shownCashDescriptions(main().data()));
}

namespace {

// In a process of its own: Save As of books to path, killed by the system
// once a file it writes would grow past limit bytes.
void killedSaveAs(const QString& path, rlim_t limit, const QString& password)
{
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        LedgerData books;
        test::fillLedger(books);
        std::vector<JournalRow> rows;
        for (int i = 0; i < 20000; ++i)
            rows.push_back(
                test::journalRow({"1/5/25", QStringLiteral("Payee %1").arg(i), QString::number(i),
                                  "601", "12.34", "", "Bank", "Repairs"}));
        books.journal(JournalKind::Cash).resetRows(test::booksKey(), std::move(rows));
        books.password = password;
        SaveOptions options;
        options.passwordRecord = [](const QString& p) { return p + QStringLiteral("-record"); };
        options.passphrase = password.toUtf8();
        const rlimit size{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &size);
        ::signal(SIGXFSZ, SIG_DFL);
        try {
            saveLedger(books, path, options);
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the save was not cut short";
}

// A file-size limit that kills a save at its rollback journal's first page:
// above the record of the saves at work, which every test program running
// beside this one shares and which a save writes first, and below a page.
constexpr rlim_t kAtTheJournalsFirstPage = 3584;

// Sets a file's time a minute back, as a leftover of an earlier session has it.
void age(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                                 QFileDevice::FileModificationTime));
}

} // namespace

TEST_F(SharedLedgerFileTest, OpeningALedgerRemovesWhatAKilledSaveAsLeftInItsFolderAndOnlyThat)
{
    const QString books = makeLedgerFile(QStringLiteral("Books.ldg"));
    // What the user keeps there: a whole copy under a name of the save's
    // shape, and a text.
    const QString copy = folder.path(QStringLiteral("Books.ldg.backup"));
    ASSERT_TRUE(QFile::copy(books, copy));
    ASSERT_EQ(::chmod(QFile::encodeName(copy).constData(), 0600), 0);
    test::writeFile(folder.path(QStringLiteral("Notes.ldg.abc123")), "notes");
    // Kept for long: no age makes them anything but the user's.
    age(copy);
    age(folder.path(QStringLiteral("Notes.ldg.abc123")));
    const QStringList kept = test::folderEntries(folder.root());

    const struct {
        const char* name;
        rlim_t limit;
        const char* password;
    } cases[] = {{"plain, as it notes its file", 0, ""},
                 {"plain, at the journal's first write", kAtTheJournalsFirstPage, ""},
                 {"protected, at the journal's first write", kAtTheJournalsFirstPage, "secret"},
                 {"plain, mid-write", 256 * 1024, ""},
                 {"protected, mid-write", 256 * 1024, "secret"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        killedSaveAs(folder.path(QStringLiteral("New [1] *.ldg")), c.limit,
                     QString::fromUtf8(c.password));
        QStringList left = test::folderEntries(folder.root());
        for (const QString& name : kept)
            left.removeOne(name);
        // Killed as it notes its file, before the file is made, a save
        // leaves nothing.
        if (c.limit == 0) {
            EXPECT_TRUE(left.isEmpty()) << left.join(u' ').toStdString();
            continue;
        }
        ASSERT_FALSE(left.isEmpty()) << "the killed save left nothing to remove";
        for (const QString& name : left)
            age(folder.path(name));

        openThroughMenu(books, {DialogResponder::pressButton(QStringLiteral("OK"))});
        ASSERT_EQ(main().Document(), books);
        EXPECT_EQ(test::folderEntries(folder.root()), kept);
        EXPECT_TRUE(responder.last().labels.join(u' ').contains(left.first()))
            << describe(responder.last()).toStdString();
        app->_FileNew_Action();
        test::processDeletes();
    }

    // A save over a ledger of a name with wildcard characters, killed at its
    // journal's first write, is cleaned up by that ledger's own open.
    const QString odd = folder.path(QStringLiteral("Books [2025] *.dat"));
    ASSERT_TRUE(QFile::copy(books, odd));
    const QStringList before = test::folderEntries(folder.root());
    killedSaveAs(odd, kAtTheJournalsFirstPage, QString());
    QStringList left = test::folderEntries(folder.root());
    for (const QString& name : before)
        left.removeOne(name);
    ASSERT_FALSE(left.isEmpty());
    for (const QString& name : left)
        age(folder.path(name));
    openThroughMenu(odd, {DialogResponder::pressButton(QStringLiteral("OK"))});
    ASSERT_EQ(main().Document(), odd);
    EXPECT_EQ(test::folderEntries(folder.root()), before);
}

// A ledger only read while another copy holds it once removed what lay
// beside it as if it were the ledger's own open.
TEST_F(SharedLedgerFileTest, AReadOnlyOpenRemovesNothingBesideTheLedger)
{
    const QString path = makeLedgerFile(QStringLiteral("Books.ldg"));
    // What a save killed in the other copy left, noted as its own: the
    // other copy's open, not this one, removes it.
    const QString leftover = folder.path(QStringLiteral("Books.ldg.Kq3Zx8"));
    test::writeFile(leftover, QByteArray());
    ASSERT_TRUE(test::noteAsKilledSave(leftover));
    age(leftover);
    const QStringList before = test::folderEntries(folder.root());
    OtherCopy other(path);
    ASSERT_TRUE(other.holdsTheLock());

    openThroughMenu(path, {DialogResponder::pressButton(QStringLiteral("Open Read-Only"))});
    ASSERT_EQ(main().Document(), path);
    ASSERT_TRUE(main().data().readOnly);
    EXPECT_EQ(test::folderEntries(folder.root()), before);
    for (const DialogResponder::Request& request : responder.requests())
        EXPECT_FALSE(said(request).contains(QLatin1String("were removed")) ||
                     said(request).contains(QLatin1String("was removed")))
            << describe(request).toStdString();
    EXPECT_TRUE(test::recordNotes(leftover));
}

namespace {

// A path named by its bytes, as the system hands it over on a command line.
QString pathOfBytes(const QString& root, const QByteArray& tail)
{
    return fromFsBytes(toFsBytes(root) + '/' + tail);
}

// Sets a file's time a minute back by its bytes.
void ageBytes(const QString& path)
{
    struct timespec times[2] = {{std::time(nullptr) - 60, 0}, {std::time(nullptr) - 60, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, toFsBytes(path).constData(), times, 0), 0);
}

} // namespace

// A Latin-1 "é" is the byte 0xE9, which is not UTF-8: folder and ledger of
// such names open, save in place and save as under their own bytes, are
// locked and cleaned, and show their names readably.
TEST_F(SharedLedgerFileTest, LedgerWhoseNamesAreNotUtf8IsReadAndWrittenByItsOwnBytes)
{
    ASSERT_EQ(
        ::mkdir(toFsBytes(folder.path(QStringLiteral("caf"))).append('\xe9').constData(), 0700), 0);
    ASSERT_EQ(::mkdir((toFsBytes(folder.root()) + "/d\xe9p\xf4t").constData(), 0700), 0);
    const QString cafe = pathOfBytes(folder.root(), "caf\xe9");
    const QString path = pathOfBytes(folder.root(), "caf\xe9/L\xe9.ldg");
    // The ledger is made under a plain name and given its bytes by the system.
    const QString plain = makeLedgerFile(QStringLiteral("Plain.ldg"));
    ASSERT_EQ(::rename(QFile::encodeName(plain).constData(), toFsBytes(path).constData()), 0);
    // What a save cut short left beside it.
    const QString leftover = pathOfBytes(folder.root(), "caf\xe9/L\xe9.ldg.Ab12Cd");
    const int fd = ::open(toFsBytes(leftover).constData(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    ::close(fd);
    ASSERT_TRUE(test::noteAsKilledSave(leftover));
    ageBytes(leftover);

    openThroughMenu(path, {DialogResponder::pressButton(QStringLiteral("OK"))});
    ASSERT_EQ(main().Document(), path);
    EXPECT_EQ(main().windowTitle(), QStringLiteral("Lé"));
    EXPECT_TRUE(said(responder.last()).contains(QStringLiteral("Lé.ldg.Ab12Cd")))
        << describe(responder.last()).toStdString();
    EXPECT_EQ(fsEntries(cafe), QStringList{fsFileName(path)});
    EXPECT_EQ(lockInAnotherProcess(path), FileLock::Result::HeldElsewhere);

    // Two saves in place: the second finds the file as the first left it.
    for (const char* entry : {"AAA", "BBB"}) {
        SCOPED_TRACE(entry);
        addEntry(QString::fromUtf8(entry));
        const std::size_t asked = responder.requests().size();
        ASSERT_TRUE(main().SaveFile(main().title(), false));
        EXPECT_EQ(responder.requests().size(), asked) << describe(responder.last()).toStdString();
        EXPECT_TRUE(cashDescriptions(path).contains(QString::fromUtf8(entry)));
    }
    EXPECT_EQ(fsEntries(cafe), QStringList{fsFileName(path)});

    // Save As into another folder of such a name: the chooser starts in the
    // ledger's own folder, by its bytes (it once started in the program's
    // working folder).
    const QString copy = pathOfBytes(folder.root(), "d\xe9p\xf4t/R\xe9sum\xe9.ldg");
    addEntry(QStringLiteral("CCC"));
    responder.queue(DialogResponder::chooseFile(copy));
    const std::size_t beforeSaveAs = responder.requests().size();
    ASSERT_TRUE(main().SaveFile(main().title(), true));
    ASSERT_GT(responder.requests().size(), beforeSaveAs);
    const DialogResponder::Request& chooser = responder.requests().at(beforeSaveAs);
    EXPECT_EQ(chooser.kind, DialogResponder::Kind::SaveFile);
    EXPECT_EQ(toFsBytes(chooser.folder), toFsBytes(cafe) + "/L\xc3\xa9.ldg");
    EXPECT_EQ(main().Document(), copy);
    EXPECT_EQ(main().windowTitle(), QStringLiteral("Résumé"));
    EXPECT_EQ(fsEntries(fsFolder(copy)), QStringList{fsFileName(copy)});
    EXPECT_TRUE(cashDescriptions(copy).contains(QStringLiteral("CCC")));
    EXPECT_EQ(lockInAnotherProcess(copy), FileLock::Result::HeldElsewhere);
    EXPECT_EQ(lockInAnotherProcess(path), FileLock::Result::Locked);

    // A second Save As starts in the folder the ledger is in now.
    responder.queue(DialogResponder::cancelFileChooser());
    const std::size_t beforeSecond = responder.requests().size();
    EXPECT_FALSE(main().SaveFile(main().title(), true));
    ASSERT_GT(responder.requests().size(), beforeSecond);
    EXPECT_EQ(toFsBytes(fsFolder(responder.requests().at(beforeSecond).folder)),
              toFsBytes(fsFolder(copy)));

    // Reopened, each holds what was saved into it.
    openThroughMenu(path);
    ASSERT_EQ(main().Document(), path);
    const QStringList saved = cashDescriptions(path);
    EXPECT_TRUE(saved.contains(QStringLiteral("AAA")) && saved.contains(QStringLiteral("BBB")));
    EXPECT_FALSE(saved.contains(QStringLiteral("CCC")));

    // Qt's removal of the test's folder passes over these names.
    app->_FileNew_Action();
    test::processDeletes();
    for (const QString& file : {path, copy})
        fsRemove(file);
    ::rmdir(toFsBytes(cafe).constData());
    ::rmdir(toFsBytes(fsFolder(copy)).constData());
}

// What a killed Save As left in a folder goes once a file chooser shows that
// folder, before any ledger there is opened; a folder not shown keeps its own.
TEST_F(SharedLedgerFileTest, AChooserShowingAFolderRemovesWhatAKilledSaveAsLeftThereAndOnlyThat)
{
    ASSERT_TRUE(QDir(folder.root()).mkdir(QStringLiteral("shown")));
    ASSERT_TRUE(QDir(folder.root()).mkdir(QStringLiteral("other")));
    const QString shown = folder.path(QStringLiteral("shown"));
    const QString other = folder.path(QStringLiteral("other"));
    // What the user keeps there: a whole copy under a name of the save's
    // shape, and a text.
    const QString books = makeLedgerFile(QStringLiteral("Books.ldg"));
    const QString copy = shown + QStringLiteral("/Books.ldg.backup");
    ASSERT_TRUE(QFile::copy(books, copy));
    ASSERT_EQ(::chmod(QFile::encodeName(copy).constData(), 0600), 0);
    test::writeFile(shown + QStringLiteral("/Notes.ldg.abc123"), "notes");
    const QStringList kept = test::folderEntries(shown);

    const struct {
        const char* name;
        bool saveAs;
    } cases[] = {{"the Open chooser", false}, {"the Save As chooser", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        killedSaveAs(shown + QStringLiteral("/New *.ldg"), kAtTheJournalsFirstPage, QString());
        killedSaveAs(other + QStringLiteral("/New.ldg"), kAtTheJournalsFirstPage, QString());
        for (const QString& where : {shown, other})
            for (const QString& name : test::folderEntries(where))
                age(where + u'/' + name);
        const QStringList otherLeft = test::folderEntries(other);
        ASSERT_GT(test::folderEntries(shown).size(), kept.size()) << "the save left nothing";
        ASSERT_FALSE(otherLeft.isEmpty());

        responder.queue(
            {DialogResponder::goIntoFolder(shown), DialogResponder::cancelFileChooser()});
        if (c.saveAs)
            EXPECT_FALSE(main().SaveFile(main().title(), true));
        else
            app->_FileOpen_Action();
        EXPECT_EQ(test::folderEntries(shown), kept);
        EXPECT_EQ(test::folderEntries(other), otherLeft);
        for (const QString& name : otherLeft)
            QFile::remove(other + u'/' + name);
    }
}
