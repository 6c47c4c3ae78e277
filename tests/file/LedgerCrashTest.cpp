// A save killed at any moment leaves a sound file holding either the books
// it held before or the books being saved, never a mix of the two.
#include "file/LedgerFixture.h"
#include "file/LedgerLoad.h"
#include "file/LedgerSave.h"
#include "file/TextLedgerConversion.h"
#include "support/BooksDoor.h"
#include "support/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace vostan;

namespace {

constexpr int kOldRows = 30000;
constexpr int kNewRows = 45000;

// Books told apart by their business record and their row counts.
void fillBooks(LedgerData& data, const QString& name, int rows)
{
    test::fillLedger(data);
    data.entityData = name;
    std::vector<JournalRow> cash;
    cash.reserve(static_cast<size_t>(rows));
    for (int i = 0; i < rows; ++i) {
        cash.push_back(
            test::journalRow({QStringLiteral("%1/%2/24").arg(i % 12 + 1).arg(i % 28 + 1),
                              name + QStringLiteral(" payee %1").arg(i), QString::number(i), "601",
                              "12.34", "", "Bank", "Repairs", "", "", "Street", "City"}));
    }
    data.journal(JournalKind::Cash).resetRows(test::booksKey(), std::move(cash));
    data.journal(JournalKind::General).resetRows(test::booksKey(), {});
    for (int i = 0; i < rows / 10; ++i)
        test::addRow(data, JournalKind::General,
                     {"2/2/24", name, QString::number(i), "690", "1.00", "", "General", "X"});
}

struct Counter {
    long calls = 0;
    long killAt = -1;
};

int countStep(void* argument)
{
    auto* counter = static_cast<Counter*>(argument);
    if (++counter->calls == counter->killAt)
        std::raise(SIGKILL);
    return 0;
}

// Saves the new books over the file, counting the database's steps, and
// kills the process at step killAt (after the save when it is 0).
long saveNewBooks(const QString& path, long killAt)
{
    LedgerData books;
    fillBooks(books, QStringLiteral("New Books"), kNewRows);
    books.ledger.open(path, Database::Mode::ReadWrite);
    // A small page cache makes the save write pages into the file long
    // before it commits, which is where a kill can do harm.
    books.ledger.exec(QStringLiteral("PRAGMA cache_size = 20"));
    Counter counter;
    counter.killAt = killAt;
    sqlite3_progress_handler(books.ledger.handle(), 200, countStep, &counter);
    saveLedger(books, path);
    if (killAt == 0)
        std::raise(SIGKILL);
    return counter.calls;
}

} // namespace

TEST(LedgerCrash, KilledSaveLeavesTheOldOrTheNewBooksWhole)
{
    test::TempFolder folder;
    const QString original = folder.path("Original.ldg");
    {
        LedgerData old;
        fillBooks(old, QStringLiteral("Old Books"), kOldRows);
        saveLedger(old, original);
    }

    // A save run to its end here tells how many steps a whole save takes.
    const QString measured = folder.path("Measured.ldg");
    ASSERT_TRUE(QFile::copy(original, measured));
    const long steps = saveNewBooks(measured, -1);
    ASSERT_GT(steps, 100);

    const long killPoints[] = {1, steps / 10, steps / 2, steps * 9 / 10, steps - 1, 0};
    for (long killAt : killPoints) {
        SCOPED_TRACE(killAt);
        const QString path = folder.path(QStringLiteral("Killed-%1.ldg").arg(killAt));
        ASSERT_TRUE(QFile::copy(original, path));

        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            saveNewBooks(path, killAt);
            _exit(0); // not reached: the save is killed
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), SIGKILL);

        // The open's file check takes a killed save for what it is, and
        // recovers the books rather than calling the ledger damaged.
        const LedgerFileCheck fileCheck = checkLedgerFile(path);
        EXPECT_EQ(fileCheck.kind, LedgerFileKind::Database) << fileCheck.problem.toStdString();

        LedgerData reopened;
        reopened.ledger.open(path, Database::Mode::ReadWrite);
        Statement check = reopened.ledger.prepare(QStringLiteral("pragma integrity_check"));
        ASSERT_TRUE(check.next());
        EXPECT_EQ(check.text(0), "ok");
        loadLedger(reopened.ledger, reopened);

        const bool oldBooks = reopened.entityData == "Old Books";
        const int rows = oldBooks ? kOldRows : kNewRows;
        EXPECT_TRUE(oldBooks || reopened.entityData == "New Books");
        EXPECT_EQ(reopened.journal(JournalKind::Cash).rowCount(), rows);
        EXPECT_EQ(reopened.journal(JournalKind::General).rowCount(), rows / 10);
        EXPECT_EQ(reopened.journal(JournalKind::Cash).cell(rows - 1, Col::Description),
                  reopened.entityData + QStringLiteral(" payee %1").arg(rows - 1));
        // Killed after its commit, the save has written the new books.
        if (killAt == 0) {
            EXPECT_FALSE(oldBooks);
        }
        if (killAt == 1) {
            EXPECT_TRUE(oldBooks);
        }
    }
}
