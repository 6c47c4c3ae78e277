// Save As of a ledger opened from a plain file that is still as it was read
// starts from a copy of that file and writes into it what changed; the file
// it makes holds exactly what writing the whole ledger makes, and anything
// the copy cannot stand for is written whole.
#include "file/LedgerFixture.h"
#include "file/LedgerLoad.h"
#include "file/LedgerSave.h"
#include "file/LedgerSchema.h"
#include "support/BooksDoor.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

using namespace vostan;

namespace {

// The books of path as File > Open reads them.
void openBooks(LedgerData& data, const QString& path)
{
    // The connection stays open inside data for as long as the books live, so a test that reads or
    // alters the same path meanwhile does it through a second connection.
    data.ledger.open(path, Database::Mode::ReadWrite);
    loadLedger(data.ledger, data);
    // The path and the stamp tie the books to the file as it was just read. They are set right
    // after the load because the fallback case that alters the file later needs a stamp from
    // before that change.
    data.Document = QFileInfo(path).absoluteFilePath();
    data.fileStamp = FileStamp::of(path);
}

// A ledger file with something in every table, remembered descriptions and
// a price list.
void writeBooks(const QString& path)
{
    {
        LedgerData data;
        test::fillLedger(data);
        // Gives rows from "3/1/25", "Payee 0", "2000" to "3/12/25", "Payee 11", "2011", with the
        // last argument true for i = 0, 3, 6 and 9. The tests address bank rows by index, up to 8
        // after a removal, so fewer rows would put those indexes at risk.
        for (int i = 0; i < 12; ++i)
            test::addRow(data, JournalKind::Cash,
                         {QStringLiteral("3/%1/25").arg(i + 1), QStringLiteral("Payee %1").arg(i),
                          QString::number(2000 + i), "601", "12.50", "", "Bank", "Repairs"},
                         i % 3 == 0);
        data.pendingPrices.aProduct("Paper-2-2.50", "401", "Sales");
        saveLedger(data, path);
        // Goes straight into the saved file by SQL, behind the back of the books. A whole write
        // leaves this table empty, as the fallback test checks, so a copy has to clear the row it
        // inherits to match one.
        data.ledger.exec("insert into Descriptionary values ('Remembered payee', '601')");
    }
}

// Everything a file holds: its schema and header settings, and every row of
// every table in rowid order, each cell as its type and its quoted value.
QStringList fileContents(const QString& path)
{
    Database db;
    db.open(path, Database::Mode::ReadOnly);
    QStringList contents;
    // These settings live in the database header, where no table row would show a difference. Each
    // becomes a line such as "user_version=0", the form the fallback test searches for.
    for (const char* pragma : {"encoding", "user_version", "application_id", "auto_vacuum"}) {
        Statement value = db.prepare(QStringLiteral("PRAGMA ") + QLatin1String(pragma));
        contents << QLatin1String(pragma) + u'=' + (value.next() ? value.text(0) : QString());
    }
    QStringList tables;
    {
        // Sorted by name because two files with the same schema may have created their tables in a
        // different order. quote() turns a null sql into the text NULL, and the leading type gives
        // lines that start with "table " or "index ", which the fallback test matches.
        Statement rows =
            db.prepare("select type, name, tbl_name, quote(sql) from sqlite_master order by name");
        while (rows.next()) {
            contents << rows.text(0) + u' ' + rows.text(1) + u' ' + rows.text(2) + u' ' +
                            rows.text(3);
            if (rows.text(0) == QLatin1String("table"))
                tables << rows.text(1);
        }
    }
    for (const QString& table : tables) {
        const QStringList columns = db.columnNames(table);
        QStringList cells;
        // The type keeps apart values that would print alike: the text 12 gives text:'12', the
        // integer gives integer:12, and a null gives null:NULL where an empty text gives text:''.
        for (const QString& column : columns)
            cells << QStringLiteral("typeof(%1) || ':' || quote(%1)").arg(column);
        // The rowid sets the order but is not itself selected, so a file with gaps in its ids
        // still equals one numbered without gaps, as long as the rows come in the same order.
        // Table and column names go in unquoted and must be plain identifiers.
        Statement rows = db.prepare(QStringLiteral("select %1 from %2 order by rowid")
                                        .arg(cells.join(QStringLiteral(" || '|' || ")), table));
        while (rows.next())
            contents << table + u' ' + rows.text(0);
    }
    return contents;
}

// Tells the two ways of saving apart, which fileContents cannot: a copied file keeps the gaps of
// removed rows, while a whole write numbers them from 1 on. The table name is put into the SQL as
// it stands.
QList<qint64> rowids(const QString& path, const QString& table)
{
    Database db;
    db.open(path, Database::Mode::ReadOnly);
    QList<qint64> ids;
    Statement rows = db.prepare(QStringLiteral("select rowid from %1 order by rowid").arg(table));
    while (rows.next())
        ids << rows.integer(0);
    return ids;
}

// The ids SQLite gives to rows inserted one after another into an empty table: 3 gives 1, 2, 3,
// and 0 gives an empty list.
QList<qint64> oneTo(qint64 count)
{
    QList<qint64> ids;
    for (qint64 id = 1; id <= count; ++id)
        ids << id;
    return ids;
}

using Change = std::function<void(LedgerData&)>;

// The change is run twice, on two sets of books opened from the same file, so it must depend on
// nothing but the books handed to it and give the same result each time.
struct ChangeCase {
    const char* name;
    Change change;
};

const std::vector<ChangeCase>& changeCases()
{
    static const std::vector<ChangeCase> cases = {
        {"nothing", [](LedgerData&) {}},
        {"a bank row added",
         [](LedgerData& data) {
             test::addRow(data, JournalKind::Cash,
                          {"4/1/25", "New payee", "3000", "601", "1.00", "", "Bank", "Repairs"});
         }},
        {"a row edited",
         [](LedgerData& data) {
             data.journal(JournalKind::Cash)
                 .setCell(test::booksKey(), 6, Col::Description, QStringLiteral("Renamed"));
             data.journal(JournalKind::Sales)
                 .setCell(test::booksKey(), 0, Col::Debit, QStringLiteral("99.00"));
         }},
        {"a row removed",
         [](LedgerData& data) {
             data.journal(JournalKind::Cash).removeRowAt(test::booksKey(), 2);
         }},
        {"a row placed between others",
         [](LedgerData& data) {
             // The original's ids run 1, 2, 3 without a gap, so none is free between the first two
             // rows. The new row must still come second in rowid order, which appending it to the
             // copied table would not achieve.
             data.journal(JournalKind::Cash)
                 .insertRow(test::booksKey(), 1,
                            test::journalRow({"1/5/25", "Between", "999", "601", "2.00", "", "Bank",
                                              "Repairs", "", "", "", ""}));
         }},
        {"a journal sorted",
         [](LedgerData& data) {
             // Passes the old indexes from last to first; no row is added or lost, so only the
             // order of the stored rows can show the change.
             JournalModel& bank = data.journal(JournalKind::Cash);
             std::vector<int> reversed;
             for (int i = bank.rowCount() - 1; i >= 0; --i)
                 reversed.push_back(i);
             bank.reorderRows(test::booksKey(), reversed);
         }},
        {"every bank row removed",
         [](LedgerData& data) {
             JournalModel& bank = data.journal(JournalKind::Cash);
             while (bank.rowCount() > 0)
                 bank.removeRowAt(test::booksKey(), 0);
         }},
        {"the chart changed",
         [](LedgerData& data) {
             // One row is added and one removed, so the chart keeps its row count and a comparison
             // of counts alone would miss the change.
             QList<ChartRow>& chart = data.Chart.AccountChart.rows(test::booksKey());
             chart.append({"950", "Suspense", true, "10.00"});
             chart.removeFirst();
         }},
        {"payroll rows added",
         [](LedgerData& data) {
             data.PayJnl.rows(test::booksKey())
                 .append(test::payrollRow("2/15/25", "Pat Doe", "1100.00"));
             data.Personnel.Data.append(test::employeeRow("Lee Roe"));
         }},
        {"payroll emptied",
         [](LedgerData& data) {
             // Rows that the copied file brings along must go when the books no longer have them;
             // writing only the rows present would leave them in place.
             data.Personnel.PayPrefs.clear();
             data.Personnel.Data.clear();
             data.PayJnl.rows(test::booksKey()) = PayrollRows();
         }},
        {"prices pending",
         [](LedgerData& data) {
             // The file already holds what writeBooks saved for "Paper-2-2.50", so new prices are
             // written beside stored ones. The save must also leave pendingPrices empty, which the
             // test checks after each case.
             data.pendingPrices.aProduct("Paper-3-2.50", "401", "Sales");
             data.pendingPrices.aProduct("Ink-1-9.00", "401", "Sales");
         }},
        {"records and lists changed",
         [](LedgerData& data) {
             data.entityData = QStringLiteral("Other Books Inc");
             data.InvoiceAccts.clear();
             data.PurchaseAccts.clear();
             data.SalesTaxRates.append(QStringLiteral("County\t1.5"));
             data.JobList.append(QStringLiteral("J-9"));
             data.LogoFile.clear();
         }},
        {"window settings",
         [](LedgerData& data) { data.windowSettings = QStringLiteral("other window settings"); }},
    };
    return cases;
}

} // namespace

// Each change is made to two separately opened sets of books; one is saved the ordinary way, the
// other with wholeFile set, and the two files must agree in content. Contents are compared rather
// than bytes, since pages may be laid out differently in a copy.
TEST(LedgerSaveAsCopy, SaveAsOfAChangedLedgerWritesWhatTheWholeWriteWrites)
{
    test::TempFolder folder;
    const QString original = folder.path("Books.ldg");
    writeBooks(original);
    const QStringList originalContents = fileContents(original);
    for (const ChangeCase& changeCase : changeCases()) {
        SCOPED_TRACE(changeCase.name);
        const QString copied = folder.path("Copied.ldg");
        const QString whole = folder.path("Whole.ldg");
        // Clears the files of the previous case, so each save makes a new file instead of
        // replacing one. On the first round there is nothing to remove and the false result is
        // ignored.
        QFile::remove(copied);
        QFile::remove(whole);
        LedgerData books;
        openBooks(books, original);
        changeCase.change(books);
        // One set of books cannot serve both saves: the first save points Document at its own
        // target and empties pendingPrices, so the second would start from a different state.
        LedgerData sameBooks;
        openBooks(sameBooks, original);
        changeCase.change(sameBooks);

        saveLedger(books, copied);
        SaveOptions wholeWrite;
        wholeWrite.wholeFile = true;
        saveLedger(sameBooks, whole, wholeWrite);

        EXPECT_EQ(fileContents(copied), fileContents(whole));
        EXPECT_EQ(books.Document, QFileInfo(copied).absoluteFilePath());
        EXPECT_TRUE(books.pendingPrices.isEmpty());
        // The file the books were read from is left as it was.
        EXPECT_EQ(fileContents(original), originalContents);
        LedgerData fromCopy;
        openBooks(fromCopy, copied);
        test::expectSameJournals(books, fromCopy);
    }
}

TEST(LedgerSaveAsCopy, ACopiedLedgerKeepsItsRowidsAndLaterSavesWriteTheRightRows)
{
    test::TempFolder folder;
    const QString original = folder.path("Books.ldg");
    writeBooks(original);
    QList<qint64> originalIds = rowids(original, "Cash");
    // The gap checked further down proves a copy only if the original had none, so the numbering
    // is made certain first.
    ASSERT_EQ(originalIds, oneTo(originalIds.size()));

    LedgerData books;
    openBooks(books, original);
    // Index 4 is the row with rowid 5. A copy then holds 1, 2, 3, 4, 6 and so on, where a whole
    // write would hold 1, 2, 3, 4, 5.
    books.journal(JournalKind::Cash).removeRowAt(test::booksKey(), 4);
    const QString copy = folder.path("Copy.ldg");
    saveLedger(books, copy);
    // Started from the file's pages: the removed row leaves its gap, where
    // a whole write would number the rows anew.
    originalIds.removeAt(4);
    EXPECT_EQ(rowids(copy, "Cash"), originalIds);

    // The journals now know the new file's rows: a Save after edits writes
    // those rows, and the file holds the books.
    JournalModel& bank = books.journal(JournalKind::Cash);
    // The two edits lie on either side of the gap: index 3 is rowid 4, but index 8 is now rowid
    // 10. A save that took the id to be the index plus one would delete the wrong row for the
    // second.
    bank.setCell(test::booksKey(), 3, Col::Description, QStringLiteral("Edited after Save As"));
    bank.removeRowAt(test::booksKey(), 8);
    test::addRow(books, JournalKind::Cash,
                 {"5/1/25", "Added after Save As", "4000", "601", "3.00", "", "Bank", "Repairs"});
    test::addRow(books, JournalKind::General,
                 {"5/2/25", "Accrual", "G2", "690", "7.00", "", "Adjusting", "Accrual"});
    saveLedger(books, copy);
    LedgerData reopened;
    openBooks(reopened, copy);
    test::expectSameBooks(books, reopened);
    // The save was of changes only: the rows kept their ids.
    EXPECT_EQ(rowids(copy, "Cash").first(), originalIds.first());

    // And a second Save As from the new file copies it again.
    const QString again = folder.path("Again.ldg");
    saveLedger(books, again);
    // Equal ids, gaps included, show that the second Save As also started from the file's pages; a
    // whole write would have closed the gaps.
    EXPECT_EQ(rowids(again, "Cash"), rowids(copy, "Cash"));
    LedgerData fromAgain;
    openBooks(fromAgain, again);
    test::expectSameBooks(books, fromAgain);
}

// Each case puts one obstacle in the way of copying, either in the file before it is read or in
// the books and options afterwards. The ids in the target then show which way the save went, and a
// reload shows that the books survived it.
TEST(LedgerSaveAsCopy, WhatTheCopyCannotStandForIsWrittenWhole)
{
    struct Fallback {
        const char* name;
        // Made to the file before it is opened.
        std::function<void(const QString& path)> beforeOpening;
        // Made to the books (or their file) once opened.
        std::function<void(LedgerData&, SaveOptions&)> afterOpening;
    };
    // Uses a connection of its own that ends with the call. Both user_version and WAL mode are
    // stored in the file, so they are still in force when the books are opened later.
    const auto onFile = [](const QString& path, const char* sql) {
        Database db;
        db.open(path, Database::Mode::ReadWrite);
        db.exec(QString::fromLatin1(sql));
    };
    const std::vector<Fallback> fallbacks = {
        {"a table no ledger has",
         [&](const QString& path) { onFile(path, "create table Extra (x varchar)"); },
         [](LedgerData&, SaveOptions&) {}},
        {"a table of an older shape",
         [&](const QString& path) {
             Database db;
             db.open(path, Database::Mode::ReadWrite);
             // Dropping the table also drops its rows, so the books are loaded without them. The
             // final comparison is with the books as loaded, so this loss does not count as a
             // difference.
             db.exec("drop table Employees");
             db.exec(employeesCreateStatement(12));
         },
         [](LedgerData&, SaveOptions&) {}},
        {"an index",
         [&](const QString& path) { onFile(path, "create index Payees on Cash (Description)"); },
         [](LedgerData&, SaveOptions&) {}},
        {"a header setting of its own",
         [&](const QString& path) { onFile(path, "PRAGMA user_version = 7"); },
         [](LedgerData&, SaveOptions&) {}},
        {"a write-ahead-log file",
         [&](const QString& path) { onFile(path, "PRAGMA journal_mode = WAL"); },
         [](LedgerData&, SaveOptions&) {}},
        {"a new password", [](const QString&) {},
         [](LedgerData& data, SaveOptions& options) {
             // Only password is set, so it differs from filePassword; the failure test below sets
             // both alike to avoid this fallback. The record made here for "secret" is "secret#".
             data.password = QStringLiteral("secret");
             options.passwordRecord = [](const QString& text) { return text + u'#'; };
         }},
        {"the file changed by someone else since it was read", [](const QString&) {},
         [&](LedgerData& data, SaveOptions&) {
             // Runs after openBooks has taken the stamp, so the file no longer matches it. The
             // target must hold the books as they were read, not the text written here.
             onFile(data.Document, "update Entity set EntityData = 'Written elsewhere'");
         }},
        {"the whole file asked for", [](const QString&) {},
         [](LedgerData&, SaveOptions& options) { options.wholeFile = true; }},
    };
    for (const Fallback& fallback : fallbacks) {
        SCOPED_TRACE(fallback.name);
        // A folder for each case keeps an altered original, and any file left by a save, from
        // reaching the next one.
        test::TempFolder folder;
        const QString original = folder.path("Books.ldg");
        writeBooks(original);
        fallback.beforeOpening(original);
        LedgerData books;
        openBooks(books, original);
        // Without a removed row a copy would also be numbered 1 to n, and the check of the ids
        // could not tell it from a whole write.
        books.journal(JournalKind::Cash).removeRowAt(test::booksKey(), 4);
        SaveOptions options;
        fallback.afterOpening(books, options);
        const QString target = folder.path("Target.ldg");
        saveLedger(books, target, options);
        // Written whole: the rows are numbered anew, and no table, index or
        // setting of the old file comes along.
        EXPECT_EQ(rowids(target, "Cash"), oneTo(books.journal(JournalKind::Cash).rowCount()));
        const QStringList contents = fileContents(target);
        EXPECT_TRUE(contents.contains(QStringLiteral("user_version=0")));
        EXPECT_TRUE(rowids(target, "Descriptionary").isEmpty());
        for (const QString& line : contents) {
            EXPECT_FALSE(line.startsWith(QStringLiteral("index "))) << line.toStdString();
            EXPECT_FALSE(line.startsWith(QStringLiteral("table Extra "))) << line.toStdString();
        }
        LedgerData reopened;
        openBooks(reopened, target);
        test::expectSameBooks(books, reopened);
        // The pattern needs a second dot after the name, so it finds working files beside the
        // target but not Target.ldg itself; hidden ones are included.
        EXPECT_TRUE(QDir(folder.root())
                        .entryList({QStringLiteral("Target.ldg.*")}, QDir::Files | QDir::Hidden)
                        .isEmpty());
    }
}

TEST(LedgerSaveAsCopy, AProtectedLedgerIsWrittenWhole)
{
    test::TempFolder folder;
    const QString original = folder.path("Books.ldg");
    const QByteArray passphrase("a passphrase of the test");
    SaveOptions options;
    options.passphrase = passphrase;
    {
        LedgerData data;
        test::fillLedger(data);
        for (int i = 0; i < 6; ++i)
            test::addRow(data, JournalKind::Cash,
                         {"3/1/25", QStringLiteral("Payee %1").arg(i), "2000", "601", "1.00", "",
                          "Bank", "Repairs"});
        saveLedger(data, original, options);
    }
    LedgerData books;
    // Opened by hand because openBooks passes no passphrase. Document and the stamp are still set
    // below as openBooks would, which leaves the passphrase as what sets this ledger apart from
    // one that can be copied.
    books.ledger.open(original, Database::Mode::ReadWrite, passphrase);
    loadLedger(books.ledger, books);
    books.journal(JournalKind::Cash).removeRowAt(test::booksKey(), 2);
    books.Document = original;
    books.fileStamp = FileStamp::of(original);
    const QString target = folder.path("Target.ldg");
    saveLedger(books, target, options);
    Database db;
    db.open(target, Database::Mode::ReadOnly, passphrase);
    // rowids() opens without a passphrase, so the ids are read here through the protected
    // connection. With index 2 removed, a copy would give 1, 2, 4 where a whole write gives 1, 2,
    // 3.
    Statement ids = db.prepare("select rowid from Cash order by rowid");
    QList<qint64> got;
    while (ids.next())
        got << ids.integer(0);
    EXPECT_EQ(got, oneTo(books.journal(JournalKind::Cash).rowCount()));
}

// Makes a save fail at two points and checks both sides each time: the ledger already at the
// target keeps its contents, and the books still belong to the file they came from, so the user
// can go on working or save again.
TEST(LedgerSaveAsCopy, ASaveAsThatFailsLeavesTheTargetAndNoTemporaryFile)
{
    test::TempFolder folder;
    const QString original = folder.path("Books.ldg");
    writeBooks(original);
    const QString target = folder.path("Target.ldg");
    {
        // Another ledger at the name chosen, which a failed save must keep.
        LedgerData other;
        test::addRow(other, JournalKind::Cash, {"1/1/25", "Other books"});
        saveLedger(other, target);
    }
    const QStringList before = fileContents(target);

    // The write into the copy fails part way (its password record cannot
    // be made), and the rename of a complete copy fails.
    struct Failure {
        const char* name;
        std::function<void(LedgerData&, SaveOptions&)> make;
    };
    const std::vector<Failure> failures = {
        {"the write",
         [](LedgerData& data, SaveOptions& options) {
             // Both are set alike so that the password does not count as new, which would force a
             // whole write. The callback then throws while the save is under way.
             data.password = data.filePassword = QStringLiteral("kept");
             options.passwordRecord = [](const QString&) -> QString {
                 throw DbError(QStringLiteral("no record"), 1);
             };
             test::addRow(data, JournalKind::Cash, {"6/1/25", "Before the failure"});
         }},
        {"the rename",
         [](LedgerData&, SaveOptions& options) {
             // The hook throws once the new file is ready but before it takes the target's name,
             // the last moment at which the old target can still be kept.
             options.beforeRename = [](const QString&) {
                 throw DbError(QStringLiteral("cut short"), 1);
             };
         }},
    };
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.name);
        LedgerData books;
        openBooks(books, original);
        SaveOptions options;
        failure.make(books, options);
        EXPECT_THROW(saveLedger(books, target, options), DbError);
        EXPECT_EQ(fileContents(target), before);
        // Document and the open connection must both stay with the original; if either had moved
        // to the target, a later save would work on a file these books were never written to.
        EXPECT_EQ(books.Document, QFileInfo(original).absoluteFilePath());
        EXPECT_EQ(books.ledger.path(), original);
        // The pattern also matches Target.ldg, which must exist, so the filter keeps only names
        // with a further dot after it.
        EXPECT_TRUE(QDir(folder.root())
                        .entryList({QStringLiteral("Target.ldg*")}, QDir::Files | QDir::Hidden)
                        .filter(QStringLiteral("Target.ldg."))
                        .isEmpty());
    }
}
