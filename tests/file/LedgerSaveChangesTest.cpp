// Saving a ledger over its own file writes only what changed of its
// journals, and the file then holds exactly the books in memory, whatever
// was changed, removed, added or reordered, and however a save ends.
#include "books/LedgerTransaction.h"
#include "core/FileGuard.h"
#include "file/LedgerFixture.h"
#include "file/LedgerLoad.h"
#include "file/LedgerSave.h"
#include "support/BooksDoor.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

using namespace vostan;

namespace {

LedgerData reopen(const QString& path)
{
    LedgerData data;
    data.ledger.open(path, Database::Mode::ReadWrite);
    loadLedger(data.ledger, data);
    return data;
}

// Books with a number of bank rows (and of pay entries), saved to path and
// opened from it.
LedgerData savedBooks(const QString& path, int bankRows, int payRows = 0)
{
    {
        LedgerData data;
        test::fillLedger(data);
        for (int i = 0; i < bankRows; ++i)
            test::addRow(data, JournalKind::Cash,
                         {QStringLiteral("3/%1/25").arg(i % 28 + 1),
                          QStringLiteral("Payee %1").arg(i), QString::number(2000 + i), "601",
                          "12.50", "", "Bank", "Repairs"},
                         i % 3 == 0);
        for (int i = 0; i < payRows; ++i)
            data.PayJnl.rows(test::booksKey())
                .append(test::payrollRow(QStringLiteral("1/%1/25").arg(i % 28 + 1),
                                         QStringLiteral("Employee %1").arg(i % 40), "812.40"));
        saveLedger(data, path);
    }
    return reopen(path);
}

// Records every change the file's bank table takes, in order (by triggers
// of the connection: the engine runs none that a file holds).
void logBankChanges(Database& db)
{
    db.exec(QStringLiteral("create table ChangeLog (what text, id integer)"));
    db.exec(QStringLiteral("create temp trigger logInsert after insert on Cash begin "
                           "insert into ChangeLog values ('insert', new.rowid); end"));
    db.exec(QStringLiteral("create temp trigger logUpdate after update on Cash begin "
                           "insert into ChangeLog values ('update', new.rowid); end"));
    db.exec(QStringLiteral("create temp trigger logDelete after delete on Cash begin "
                           "insert into ChangeLog values ('delete', old.rowid); end"));
}

QStringList bankChanges(Database& db)
{
    QStringList changes;
    Statement rows = db.prepare(QStringLiteral("select what, id from ChangeLog"));
    while (rows.next())
        changes << rows.text(0) + QStringLiteral(" ") + rows.text(1);
    db.exec(QStringLiteral("delete from ChangeLog"));
    return changes;
}

// The pages of the file a save asks the ledger's connection for.
int pagesUsedBySave(LedgerData& books, const QString& path)
{
    sqlite3* db = books.ledger.handle();
    int used = 0;
    int highest = 0;
    for (int status : {SQLITE_DBSTATUS_CACHE_HIT, SQLITE_DBSTATUS_CACHE_MISS})
        sqlite3_db_status(db, status, &used, &highest, 1);
    saveLedger(books, path);
    int total = 0;
    for (int status : {SQLITE_DBSTATUS_CACHE_HIT, SQLITE_DBSTATUS_CACHE_MISS}) {
        sqlite3_db_status(db, status, &used, &highest, 0);
        total += used;
    }
    return total;
}

} // namespace

// A save of one change used to count every record of every journal table
// to make sure the file still held the rows it had read, and wrote every
// pay entry again.  What a save of a few changes reads and writes of the
// file is now the same, give or take a level of a table's tree, however
// many rows the journals and the payroll hold.
TEST(LedgerSaveChanges, ASaveOfAFewChangesUsesAsMuchOfTheFileAtAnySize)
{
    const struct {
        const char* name;
        void (*change)(JournalModel& bank);
    } cases[] = {
        {"a cleared mark",
         [](JournalModel& bank) { bank.setMark(test::booksKey(), 40, !bank.row(40).mark()); }},
        {"a description",
         [](JournalModel& bank) {
             bank.setCell(test::booksKey(), 40, Col::Description, QStringLiteral("Renamed"));
         }},
        {"an entry added",
         [](JournalModel& bank) {
             bank.appendRow(test::booksKey(),
                            test::journalRow({"4/1/25", "New payee", "3000", "601", "1.00", "",
                                              "Bank", "Repairs", "", "", "", ""}));
         }},
        {"an entry removed",
         [](JournalModel& bank) { bank.removeRowAt(test::booksKey(), bank.rowCount() / 2); }},
    };
    test::TempFolder folder;
    const int sizes[] = {1'000, 30'000};
    std::vector<LedgerData> books;
    for (int rows : sizes)
        books.push_back(
            savedBooks(folder.path(QStringLiteral("Books-%1.ldg").arg(rows)), rows, rows / 10));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int pages[2] = {};
        for (size_t i = 0; i < books.size(); ++i) {
            c.change(books[i].journal(JournalKind::Cash));
            pages[i] = pagesUsedBySave(books[i],
                                       folder.path(QStringLiteral("Books-%1.ldg").arg(sizes[i])));
        }
        EXPECT_LE(pages[1], pages[0] + 16)
            << pages[0] << " pages at " << sizes[0] << " rows, " << pages[1] << " at " << sizes[1];
    }
    // A changed pay entry is written.
    for (size_t i = 0; i < books.size(); ++i) {
        const QString path = folder.path(QStringLiteral("Books-%1.ldg").arg(sizes[i]));
        books[i].PayJnl.rows(test::booksKey()).setCell(7, 1, QStringLiteral("Renamed"));
        saveLedger(books[i], path);
        const LedgerData saved = reopen(path);
        test::expectSameJournals(books[i], saved);
        EXPECT_EQ(saved.PayJnl, books[i].PayJnl);
    }
}

// A change another connection committed to the file since the books were
// read (a cheaper save no longer counts the records to find out) is never
// written over in place without the question the window asks first: the
// save is refused and the file keeps what the other wrote.
TEST(LedgerSaveChanges, ASaveInPlaceIsRefusedWhenAnotherConnectionChangedTheFileSinceItWasRead)
{
    test::TempFolder folder;
    const QString path = folder.path("Books.ldg");
    LedgerData books = savedBooks(path, 20);
    {
        Database other;
        other.open(path, Database::Mode::ReadWrite);
        // Count and highest rowid as they were: only the descriptions differ.
        other.exec(QStringLiteral("update Cash set Description = 'Theirs' where rowid = 4"));
    }
    JournalModel& bank = books.journal(JournalKind::Cash);
    bank.setMark(test::booksKey(), 5, !bank.row(5).mark());
    EXPECT_THROW(saveLedger(books, path), DbError);
    EXPECT_TRUE(bank.row(5).changedSinceStored());
    EXPECT_EQ(reopen(path).journal(JournalKind::Cash).cell(3, Col::Description),
              QStringLiteral("Theirs"));

    // Books whose rowids another file gave them, handed this file's
    // connection (as a year end hands the window the file it wrote), are
    // written whole into it.
    const QString other = folder.path("Other.ldg");
    LedgerData elsewhere = savedBooks(other, 30);
    JournalModel& theirs = elsewhere.journal(JournalKind::Cash);
    theirs.removeRowAt(test::booksKey(), 3);
    saveLedger(elsewhere, other);
    elsewhere.ledger = std::move(reopen(path).ledger);
    elsewhere.fileStamp = FileStamp::of(path);
    theirs.setMark(test::booksKey(), 7, !theirs.row(7).mark());
    saveLedger(elsewhere, path);
    test::expectSameJournals(elsewhere, reopen(path));
}

TEST(LedgerSaveChanges, ASavedChangeWritesOnlyItsOwnRecords)
{
    test::TempFolder folder;
    const QString path = folder.path("Books.ldg");
    LedgerData books = savedBooks(path, 20);
    logBankChanges(books.ledger);
    JournalModel& bank = books.journal(JournalKind::Cash);

    // Rows 1 to 3 of fillLedger come first, then the twenty payees.
    bank.setMark(test::booksKey(), 5, !bank.row(5).mark());
    saveLedger(books, path);
    EXPECT_EQ(bankChanges(books.ledger), QStringList{"update 6"});

    bank.setCell(test::booksKey(), 7, Col::Description, QStringLiteral("Renamed payee"));
    bank.removeRowAt(test::booksKey(), 10);
    bank.removeRowAt(test::booksKey(), 10);
    bank.appendRow(test::booksKey(), test::journalRow({"4/1/25", "New payee", "3000", "601", "1.00",
                                                       "", "Bank", "Repairs", "", "", "", ""}));
    saveLedger(books, path);
    EXPECT_EQ(bankChanges(books.ledger),
              QStringList({"delete 11", "delete 12", "update 8", "insert 24"}));
    test::expectSameJournals(books, reopen(path));

    // Nothing changed: nothing is written.
    saveLedger(books, path);
    EXPECT_TRUE(bankChanges(books.ledger).isEmpty());
}

// A save of a few changes used to look at every row of every journal twice,
// to find what had changed and to note it written: at millions of rows that
// walk was most of the save.  A journal now keeps the rows changed since its
// table was read or written, and a save looks at those alone; anything that
// moves the table's rows about (a removal, a row placed between others, a
// sort, a removal taken back) has the next save look at every row, once.
TEST(LedgerSaveChanges, AJournalKnowsItsChangedRowsUntilItsRowsMoveAbout)
{
    const auto mark = [](LedgerData& books, int row) {
        JournalModel& bank = books.journal(JournalKind::Cash);
        bank.setMark(test::booksKey(), row, !bank.row(row).mark());
    };
    const JournalRow added = test::journalRow(
        {"4/1/25", "New payee", "3000", "601", "1.00", "", "Bank", "Repairs", "", "", "", ""});
    const struct {
        const char* name;
        std::function<void(LedgerData&)> change;
        bool known;
    } cases[] = {
        {"a cleared mark", [&](LedgerData& b) { mark(b, 5); }, true},
        {"a cell and the mark of one row, and another row",
         [&](LedgerData& b) {
             b.journal(JournalKind::Cash)
                 .setCell(test::booksKey(), 7, Col::Description, QStringLiteral("Renamed"));
             mark(b, 7);
             mark(b, 12);
         },
         true},
        {"a mark turned and turned back",
         [&](LedgerData& b) {
             mark(b, 5);
             mark(b, 5);
         },
         true},
        {"an entry added, then changed",
         [&](LedgerData& b) {
             JournalModel& bank = b.journal(JournalKind::Cash);
             bank.appendRow(test::booksKey(), added);
             bank.setCell(test::booksKey(), bank.rowCount() - 1, Col::Ref, QStringLiteral("3001"));
         },
         true},
        {"a change taken back, and made again",
         [&](LedgerData& b) {
             {
                 LedgerTransaction change(b);
                 change.setMark(JournalKind::Cash, 5, !b.journal(JournalKind::Cash).row(5).mark());
                 change.appendRow(JournalKind::Cash, added);
             }
             mark(b, 5);
         },
         true},
        {"an added entry removed",
         [&](LedgerData& b) {
             JournalModel& bank = b.journal(JournalKind::Cash);
             bank.appendRow(test::booksKey(), added);
             mark(b, 3);
             bank.removeRowAt(test::booksKey(), bank.rowCount() - 1);
         },
         true},
        {"a row removed",
         [](LedgerData& b) { b.journal(JournalKind::Cash).removeRowAt(test::booksKey(), 4); },
         false},
        {"a row placed between others",
         [&](LedgerData& b) { b.journal(JournalKind::Cash).insertRow(test::booksKey(), 2, added); },
         false},
        {"a removal taken back",
         [](LedgerData& b) {
             LedgerTransaction change(b);
             change.removeRow(JournalKind::Cash, 4);
         },
         false},
        {"a sort",
         [](LedgerData& b) {
             JournalModel& bank = b.journal(JournalKind::Cash);
             std::vector<int> order(static_cast<size_t>(bank.rowCount()));
             for (size_t i = 0; i < order.size(); ++i)
                 order[i] = static_cast<int>(i);
             std::swap(order[3], order[9]);
             bank.reorderRows(test::booksKey(), order);
         },
         false},
    };
    test::TempFolder folder;
    const QString path = folder.path("Books.ldg");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        LedgerData books = savedBooks(path, 20);
        const JournalModel& bank = books.journal(JournalKind::Cash);
        ASSERT_NE(bank.rowsTouchedSinceStored(), nullptr) << "as opened";
        EXPECT_TRUE(bank.rowsTouchedSinceStored()->empty());

        c.change(books);
        const std::vector<int>* touched = bank.rowsTouchedSinceStored();
        EXPECT_EQ(touched != nullptr, c.known);
        if (touched) {
            // Every row of the table that changed is listed, and few more.
            for (int i = 0; i < bank.stored().count; ++i)
                if (bank.row(i).changedSinceStored()) {
                    EXPECT_NE(std::find(touched->begin(), touched->end(), i), touched->end()) << i;
                }
            EXPECT_LE(touched->size(), 2u);
        }
        saveLedger(books, path);
        test::expectSameJournals(books, reopen(path));
        ASSERT_NE(bank.rowsTouchedSinceStored(), nullptr) << "as saved";
        EXPECT_TRUE(bank.rowsTouchedSinceStored()->empty());
        for (const JournalRow& row : bank.rows())
            EXPECT_FALSE(row.changedSinceStored());

        // The next save of a change after any of these writes it alone.
        logBankChanges(books.ledger);
        mark(books, 0);
        saveLedger(books, path);
        EXPECT_EQ(bankChanges(books.ledger),
                  QStringList{QStringLiteral("update %1").arg(bank.row(0).storedId())});
        test::expectSameJournals(books, reopen(path));
    }
}

TEST(LedgerSaveChanges, RowsPlacedBetweenOthersOrReorderedRewriteTheirJournal)
{
    test::TempFolder folder;
    const QString path = folder.path("Books.ldg");
    LedgerData books = savedBooks(path, 10);
    logBankChanges(books.ledger);
    JournalModel& bank = books.journal(JournalKind::Cash);

    bank.insertRow(test::booksKey(), 2,
                   test::journalRow({"1/5/25", "Placed between", "999", "601", "2.00", "", "Bank",
                                     "Repairs", "", "", "", ""}));
    saveLedger(books, path);
    EXPECT_EQ(bankChanges(books.ledger).filter(QStringLiteral("insert")).size(), bank.rowCount());
    test::expectSameJournals(books, reopen(path));

    std::vector<int> reversed;
    for (int i = bank.rowCount() - 1; i >= 0; --i)
        reversed.push_back(i);
    bank.reorderRows(test::booksKey(), reversed);
    saveLedger(books, path);
    test::expectSameJournals(books, reopen(path));
}

TEST(LedgerSaveChanges, AnySequenceOfEditsAndSavesLeavesTheFileHoldingTheBooks)
{
    test::TempFolder folder;
    const QString path = folder.path("Books.ldg");
    LedgerData books = savedBooks(path, 60);
    QRandomGenerator random(2024);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        for (int edit = 0; edit < 6; ++edit) {
            // Marks are kept only by the bank and folio journals.
            const JournalKind kind =
                random.bounded(3) == 0 ? kJournalKinds[random.bounded(6)] : JournalKind::Cash;
            JournalModel& journal = books.journal(kind);
            const int rows = journal.rowCount();
            const int at = rows > 0 ? static_cast<int>(random.bounded(rows)) : 0;
            switch (random.bounded(rows > 0 ? 9 : 2)) {
            case 0:
                test::addRow(books, kind,
                             {"5/2/25", QStringLiteral("Added %1").arg(round), "A1", "601", "3.00",
                              "", journalName(kind), "Title"});
                break;
            case 1:
                journal.insertRow(test::booksKey(), at,
                                  JournalRow(journal.rowCount() > 0
                                                 ? journal.row(0).cells()
                                                 : test::journalRow({"5/3/25", "First"}).cells()));
                break;
            case 2:
                journal.removeRowAt(test::booksKey(), at);
                break;
            case 3:
            case 4:
                journal.setCell(test::booksKey(), at, Col::Description,
                                QStringLiteral("Edit %1.%2").arg(round).arg(edit));
                break;
            case 5:
                if (kind == JournalKind::Cash || kind == JournalKind::Folios)
                    journal.setMark(test::booksKey(), at, !journal.row(at).mark());
                break;
            case 7: {
                // A change taken back: every row as it was, where it was.
                LedgerTransaction change(books);
                change.setCell(kind, at, Col::Ref, QStringLiteral("Back %1").arg(round));
                if (kind == JournalKind::Cash || kind == JournalKind::Folios)
                    change.setMark(kind, at, !journal.row(at).mark());
                change.appendRow(kind, journal.row(at));
                if (random.bounded(2) == 0)
                    change.removeRow(kind, at);
                break;
            }
            case 8: {
                // Rows added and edited in one change, some then taken out.
                LedgerTransaction change(books);
                change.appendRows(kind, {journal.row(at), journal.row(0)});
                change.setCell(kind, journal.rowCount() - 1, Col::Description,
                               QStringLiteral("Added and edited %1").arg(round));
                change.commit();
                if (random.bounded(2) == 0)
                    journal.removeRowAt(test::booksKey(), journal.rowCount() - 2);
                break;
            }
            default: {
                std::vector<int> order(static_cast<size_t>(rows));
                for (int i = 0; i < rows; ++i)
                    order[static_cast<size_t>(i)] = i;
                std::swap(order.front(), order.back());
                journal.reorderRows(test::booksKey(), order);
            }
            }
        }
        saveLedger(books, path);
        LedgerData fromFile = reopen(path);
        test::expectSameJournals(books, fromFile);
        // Now and then the books go on from the file as opened, with the
        // gaps earlier removals left in its rowids.
        if (round % 7 == 6)
            books = std::move(fromFile);
    }
}

// The rows of an opened ledger are read on several threads into shared
// blocks: a row changed, removed or kept as a copy must change or keep only
// itself, through a save and a reopening and after the books are closed.
TEST(LedgerSaveChanges, RowsReadTogetherChangeAloneAndOutliveTheBooks)
{
    test::TempFolder folder;
    const QString path = folder.path("Books.ldg");
    std::vector<JournalRow> kept;
    QList<QStringList> keptCells;
    {
        LedgerData written = savedBooks(path, 9000);
        test::addRow(
            written, JournalKind::Cash,
            {"4/2/25", QString(20000, u'\u00e9'), "L1", "601", "1.00", "", "Bank", "Long"});
        saveLedger(written, path);
    }
    {
        LedgerData books = reopen(path);
        JournalModel& bank = books.journal(JournalKind::Cash);
        ASSERT_EQ(bank.rowCount(), 9004);
        for (int i : {0, 4499, 4500, 9002, 9003}) {
            kept.push_back(bank.row(i));
            keptCells.append(bank.row(i).cells());
        }
        const QStringList before = bank.row(4501).cells();

        bank.setCell(test::booksKey(), 4500, Col::Description, QStringLiteral("Renamed payee"));
        bank.setMark(test::booksKey(), 4499, !bank.row(4499).mark());
        bank.removeRowAt(test::booksKey(), 6000);
        bank.setCell(test::booksKey(), 9002, Col::Description, QStringLiteral("Short again"));
        EXPECT_EQ(bank.row(4501).cells(), before);
        EXPECT_EQ(bank.cell(4500, Col::Description), QStringLiteral("Renamed payee"));
        for (qsizetype k = 0; k < keptCells.size(); ++k)
            EXPECT_EQ(kept[static_cast<size_t>(k)].cells(), keptCells[k]) << k;

        saveLedger(books, path);
        test::expectSameJournals(books, reopen(path));
    }
    // The books and every row read with the kept ones are gone.
    for (qsizetype k = 0; k < keptCells.size(); ++k)
        EXPECT_EQ(kept[static_cast<size_t>(k)].cells(), keptCells[k]) << k;
}

TEST(LedgerSaveChanges, AKilledSaveOfChangesLeavesTheOldOrTheNewBooksWhole)
{
    test::TempFolder folder;
    const QString original = folder.path("Original.ldg");
    savedBooks(original, 20'000);

    // Changes spread over the journal, so that the save steps many times.
    const auto change = [](LedgerData& books) {
        JournalModel& bank = books.journal(JournalKind::Cash);
        for (int i = 0; i < bank.rowCount(); i += 7)
            bank.setMark(test::booksKey(), i, !bank.row(i).mark());
        for (int i = bank.rowCount() - 1; i > 0; i -= 501)
            bank.removeRowAt(test::booksKey(), i);
        for (int i = 0; i < 300; ++i)
            bank.appendRow(test::booksKey(),
                           test::journalRow({"6/1/25", QStringLiteral("Late %1").arg(i), "L", "601",
                                             "1.00", "", "Bank", "Repairs", "", "", "", ""}));
        books.entityData = QStringLiteral("New Books");
    };
    LedgerData expectedNew = reopen(original);
    change(expectedNew);
    const LedgerData expectedOld = reopen(original);

    struct Counter {
        long calls = 0;
        long killAt = -1;
    };
    const auto saveChanged = [&](const QString& path, long killAt) {
        LedgerData books = reopen(path);
        change(books);
        books.ledger.exec(QStringLiteral("PRAGMA cache_size = 20"));
        Counter counter{0, killAt};
        sqlite3_progress_handler(
            books.ledger.handle(), 200,
            [](void* argument) {
                auto* c = static_cast<Counter*>(argument);
                if (++c->calls == c->killAt)
                    std::raise(SIGKILL);
                return 0;
            },
            &counter);
        saveLedger(books, path);
        if (killAt == 0)
            std::raise(SIGKILL);
        return counter.calls;
    };

    const QString measured = folder.path("Measured.ldg");
    ASSERT_TRUE(QFile::copy(original, measured));
    const long steps = saveChanged(measured, -1);
    ASSERT_GT(steps, 20);

    for (long killAt : {1L, steps / 3, steps * 2 / 3, steps - 1, 0L}) {
        SCOPED_TRACE(killAt);
        const QString path = folder.path(QStringLiteral("Killed-%1.ldg").arg(killAt));
        ASSERT_TRUE(QFile::copy(original, path));
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            saveChanged(path, killAt);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        const LedgerData reopened = reopen(path);
        const bool newBooks = reopened.entityData == "New Books";
        test::expectSameJournals(newBooks ? expectedNew : expectedOld, reopened);
        if (killAt == 0) {
            EXPECT_TRUE(newBooks);
        }
        if (killAt == 1) {
            EXPECT_FALSE(newBooks);
        }
    }
}
