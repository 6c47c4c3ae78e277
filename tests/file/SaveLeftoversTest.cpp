// What a save cut short leaves beside a ledger is removed by the next open
// of the ledger and by the next look at its folder, and nothing else is: a
// user's file of the same shape stays, whatever its age.
#include "file/SaveLeftovers.h"
#include "core/TextFiles.h"
#include "exchange/JournalExport.h"
#include "file/LedgerFixture.h"
#include "file/LedgerSave.h"
#include "file/LedgerSecurity.h"
#include "file/SaveRecordFixture.h"
#include "file/TextLedgerConversion.h"
#include "file/TextLedgerFixture.h"
#include "file/TextLedgerWriter.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>

#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vostan;

namespace {

SaveOptions saveOptions(const QString& password)
{
    SaveOptions options;
    options.passwordRecord = [](const QString& text) { return passwordRecord(text); };
    options.passphrase = ledgerPassphrase(password);
    return options;
}

// Sets a file's time an hour back, as a leftover of an earlier session or a
// copy kept for long has it.
void age(const QString& path)
{
    const struct timespec times[2] = {{std::time(nullptr) - 3600, 0},
                                      {std::time(nullptr) - 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, toFsBytes(path).constData(), times, 0), 0);
}

// A whole copy of a ledger, its owner's alone and old: what a user keeps.
void keepCopy(const QString& ledger, const QString& copy)
{
    ASSERT_TRUE(QFile::copy(ledger, copy));
    ASSERT_EQ(::chmod(toFsBytes(copy).constData(), 0600), 0);
    age(copy);
}

enum class Stop {
    MidWrite,     // the file system refuses to let the file grow further
    BeforeRename, // killed with the file complete, just before its rename
};

enum class Books {
    New,        // fresh books saved over a ledger file (Save As)
    OwnFileBare // the ledger's own books saved without their password
};

// Runs a save in a child process and kills it part way, leaving what such
// a save leaves.
void cutShortSave(const QString& target, Stop stop, Books books, const QString& password)
{
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        LedgerData data;
        SaveOptions options = saveOptions(password);
        if (books == Books::OwnFileBare) {
            data.ledger.open(target, Database::Mode::ReadWrite, ledgerPassphrase(password));
            data.filePassword = password;
            options = saveOptions(QString());
        } else {
            data.password = password;
        }
        test::fillLedger(data);
        std::vector<JournalRow> rows;
        for (int i = 0; i < 20000; ++i)
            rows.push_back(
                test::journalRow({"1/5/25", QStringLiteral("Payee %1").arg(i), QString::number(i),
                                  "601", "12.34", "", "Bank", "Repairs"}));
        data.journal(JournalKind::Cash).resetRows(test::booksKey(), std::move(rows));
        if (stop == Stop::MidWrite) {
            const rlimit size{256 * 1024, 256 * 1024};
            ::setrlimit(RLIMIT_FSIZE, &size);
            ::signal(SIGXFSZ, SIG_DFL);
        } else {
            options.beforeRename = [](const QString&) { std::raise(SIGKILL); };
        }
        try {
            saveLedger(data, target, options);
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the save was not cut short";
}

// The names in after that are not in before.
QStringList added(const QStringList& before, const QStringList& after)
{
    QStringList names = after;
    for (const QString& name : before)
        names.removeOne(name);
    return names;
}

} // namespace

TEST(SaveLeftovers, WhatASaveCutShortLeftGoesAtTheOpenAndAtTheFolderCleanupAndNothingElse)
{
    enum class Cleanup { Open, Folder };
    const struct {
        const char* name;
        Stop stop;
        Books books;
        const char* password;
    } cases[] = {
        {"Save As, mid-write", Stop::MidWrite, Books::New, ""},
        {"protected Save As, mid-write", Stop::MidWrite, Books::New, "secret"},
        {"Save As, complete, before its rename", Stop::BeforeRename, Books::New, ""},
        {"protected Save As, complete, before its rename", Stop::BeforeRename, Books::New,
         "secret"},
        {"password removed, complete, before its rename", Stop::BeforeRename, Books::OwnFileBare,
         "secret"},
    };
    for (const auto& c : cases) {
        for (const Cleanup cleanup : {Cleanup::Open, Cleanup::Folder}) {
            SCOPED_TRACE(std::string(c.name) +
                         (cleanup == Cleanup::Open ? ", the open" : ", the folder cleanup"));
            test::PrivateHome home;
            test::TempFolder folder;
            const QString books = folder.path(QStringLiteral("Books.ldg"));
            {
                LedgerData data;
                test::fillLedger(data);
                data.password = QString::fromUtf8(c.password);
                saveLedger(data, books, saveOptions(data.password));
            }
            // What the user keeps beside it, of the shape of a save's file.
            keepCopy(books, folder.path(QStringLiteral("Books.ldg.backup")));
            keepCopy(books, folder.path(QStringLiteral("Books.ldg.abc123")));
            const QStringList kept = test::folderEntries(folder.root());

            cutShortSave(books, c.stop, c.books, QString::fromUtf8(c.password));
            const QStringList left = added(kept, test::folderEntries(folder.root()));
            ASSERT_FALSE(left.isEmpty()) << "the killed save left nothing to remove";
            const QString temporary = folder.path(left.first());
            EXPECT_TRUE(test::recordNotes(temporary)) << left.first().toStdString();
            for (const QString& name : left)
                age(folder.path(name));

            const QStringList removed = cleanup == Cleanup::Open
                                            ? removeSaveLeftovers(books)
                                            : removeFolderSaveLeftovers(folder.root());
            EXPECT_EQ(test::folderEntries(folder.root()), kept);
            QStringList sorted = removed;
            sorted.sort();
            EXPECT_EQ(sorted, left);
            // Its note goes with it.
            EXPECT_FALSE(test::recordNotes(temporary));
        }
    }
}

TEST(SaveLeftovers, FilesOfTheSavesShapeThatNoSaveNotedStayWhateverTheirAge)
{
    test::PrivateHome home;
    test::TempFolder folder;
    const QString books = folder.path(QStringLiteral("Books.ldg"));
    {
        LedgerData data;
        test::fillLedger(data);
        saveLedger(data, books);
    }
    // A save's file that the user removed, and a copy of theirs that they
    // then renamed to that very name: the record's note is of the file that
    // is gone.
    const QString reused = folder.path(QStringLiteral("Books.ldg.Re5use"));
    const QString mine = folder.path(QStringLiteral("Mine.ldg"));
    keepCopy(books, mine);
    test::writeFile(reused, QByteArray());
    ASSERT_TRUE(test::noteAsKilledSave(reused));
    ASSERT_TRUE(QFile::remove(reused));
    ASSERT_TRUE(QFile::rename(mine, reused));

    // Of these, a save cut short leaves the empty ones and those with a
    // journal beside them in just this shape: none of them is the
    // program's all the same, as no save noted it.
    enum class Contents { Copy, Empty, Bytes };
    const struct {
        const char* name;
        Contents contents;
        mode_t mode;
    } lookalikes[] = {
        {"Books.ldg.abc123", Contents::Copy, 0600},
        {"New.ldg.Xy12Zw", Contents::Copy, 0600},
        {"Books.dat.q1w2e3", Contents::Copy, 0600},
        {"Books.ldg.shared", Contents::Copy, 0644},
        {"Other.ldg.000512", Contents::Bytes, 0600},
        {"Books.ldg.backup", Contents::Empty, 0600},
        {"Books.ldg.oldpay", Contents::Copy, 0600},
        {"Books.ldg.oldpay-journal", Contents::Empty, 0600},
        {"Books.ldg.emptyj", Contents::Empty, 0600},
        {"Books.ldg.emptyj-journal", Contents::Empty, 0600},
        {"Books.ldg.single-journal", Contents::Empty, 0600},
        {"Export.txt.Tx7Tx7", Contents::Empty, 0600},
    };
    for (const auto& file : lookalikes) {
        const QString path = folder.path(QString::fromUtf8(file.name));
        if (file.contents == Contents::Copy)
            ASSERT_TRUE(QFile::copy(books, path));
        else
            test::writeFile(path, file.contents == Contents::Empty ? QByteArray()
                                                                   : QByteArray(512, '\x5a'));
        ASSERT_EQ(::chmod(toFsBytes(path).constData(), file.mode), 0);
        age(path);
    }
    const QStringList before = test::folderEntries(folder.root());

    EXPECT_TRUE(removeSaveLeftovers(books, std::chrono::seconds(0)).isEmpty());
    EXPECT_TRUE(removeFolderSaveLeftovers(folder.root(), std::chrono::seconds(0)).isEmpty());
    EXPECT_EQ(test::folderEntries(folder.root()), before);

    // The note of the file that is gone leaves the record at its next change.
    ASSERT_TRUE(test::recordNotes(reused));
    const QString other = folder.path(QStringLiteral("Other.ldg.Zz9Zz9"));
    test::writeFile(other, QByteArray());
    {
        SaveRecordMark mark;
        ASSERT_TRUE(mark.record(other));
        EXPECT_TRUE(test::recordNotes(other));
        EXPECT_FALSE(test::recordNotes(reused));
    }
    EXPECT_FALSE(test::recordNotes(other));
}

TEST(SaveLeftovers, WithoutARecordToReadNothingGoes)
{
    test::PrivateHome home;
    test::TempFolder folder;
    const QString books = folder.path(QStringLiteral("Books.ldg"));
    {
        LedgerData data;
        test::fillLedger(data);
        saveLedger(data, books);
    }
    // A complete file a save noted, and files of the shape a save leaves
    // before its end that no save noted: an empty one, one with its journal.
    const QString complete = folder.path(QStringLiteral("Books.ldg.C0mplt"));
    keepCopy(books, complete);
    ASSERT_TRUE(test::noteAsKilledSave(complete));
    const QString empty = folder.path(QStringLiteral("Books.ldg.E3mpty"));
    test::writeFile(empty, QByteArray());
    const QString journalled = folder.path(QStringLiteral("Books.ldg.J0urnl"));
    keepCopy(books, journalled);
    test::writeFile(journalled + QStringLiteral("-journal"), QByteArray(512, '\0'));
    for (const QString& path : {empty, journalled, journalled + QStringLiteral("-journal")}) {
        ASSERT_EQ(::chmod(toFsBytes(path).constData(), 0600), 0);
        age(path);
    }
    const QStringList all = test::folderEntries(folder.root());

    // The record made something that cannot be read as it.
    const QByteArray record = toFsBytes(saveRecordPath());
    ASSERT_EQ(::rename(record.constData(), (record + ".kept").constData()), 0);
    ASSERT_EQ(::symlink((record + ".kept").constData(), record.constData()), 0);

    EXPECT_TRUE(removeSaveLeftovers(books, std::chrono::seconds(0)).isEmpty());
    EXPECT_TRUE(removeFolderSaveLeftovers(folder.root(), std::chrono::seconds(0)).isEmpty());
    EXPECT_EQ(test::folderEntries(folder.root()), all);

    // With the record readable again, the noted file goes, and only it.
    ASSERT_EQ(::unlink(record.constData()), 0);
    ASSERT_EQ(::rename((record + ".kept").constData(), record.constData()), 0);
    EXPECT_EQ(removeFolderSaveLeftovers(folder.root(), std::chrono::seconds(0)),
              QStringList{QStringLiteral("Books.ldg.C0mplt")});
    QStringList left = all;
    left.removeOne(QStringLiteral("Books.ldg.C0mplt"));
    EXPECT_EQ(test::folderEntries(folder.root()), left);
}

// A killed export leaves its temporary file (a protected ledger's books in
// the clear) beside its target; it was once left there for good.
TEST(SaveLeftovers, WhatAKilledExportLeftGoesAtTheNextLookAtItsFolder)
{
    const auto protectedBooks = [](LedgerData& data) {
        test::fillLedger(data);
        data.password = QStringLiteral("secret");
        std::vector<JournalRow> rows;
        for (int i = 0; i < 20000; ++i)
            rows.push_back(
                test::journalRow({"1/5/25", QStringLiteral("Payee %1").arg(i), QString::number(i),
                                  "601", "12.34", "", "Bank", "Repairs"}));
        data.journal(JournalKind::Cash).resetRows(test::booksKey(), std::move(rows));
    };
    const struct {
        const char* name;
        std::function<void(const LedgerData&, const QString& target)> exportThenDie;
    } cases[] = {
        {"the older-format text, killed part way",
         [](const LedgerData& data, const QString& target) {
             writeTextLedgerFile(target, data, QString(), nullptr, [](qint64 count) {
                 if (count >= 10000)
                     std::raise(SIGKILL);
             });
         }},
        {"a CSV of the journals, killed before its rename",
         [](const LedgerData& data, const QString& target) {
             // As the export window writes it.
             ExportSettings settings;
             settings.format = ExportFormat::Csv;
             settings.selection = QStringLiteral("All");
             FsSaveFile file(target);
             if (file.open(FileReaders::OwnerOnly) &&
                 writeJournalExport(file.device(), data, exportRows(data, settings), settings))
                 std::raise(SIGKILL);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::PrivateHome home;
        test::TempFolder folder;
        const QString target = folder.path(QStringLiteral("Export.txt"));
        // A text of the user's of the same shape, kept for long.
        const QString mine = folder.path(QStringLiteral("Export.txt.backup"));
        test::writeFile(mine, "my notes");
        ASSERT_EQ(::chmod(toFsBytes(mine).constData(), 0600), 0);
        age(mine);
        const QStringList kept = test::folderEntries(folder.root());

        ASSERT_TRUE(test::killedPartWay([&] {
            LedgerData data;
            protectedBooks(data);
            c.exportThenDie(data, target);
        })) << "the export was not cut short";
        const QStringList left = added(kept, test::folderEntries(folder.root()));
        ASSERT_EQ(left.size(), 1) << left.join(u' ').toStdString();
        const QString temporary = folder.path(left.first());
        EXPECT_GT(QFileInfo(temporary).size(), 0) << "the export wrote nothing before its end";
        EXPECT_TRUE(test::recordNotes(temporary));
        age(temporary);

        EXPECT_EQ(removeFolderSaveLeftovers(folder.root()), left);
        EXPECT_EQ(test::folderEntries(folder.root()), kept);
        EXPECT_FALSE(test::recordNotes(temporary));
    }
}

// A save notes its file's name before it makes the file: killed between
// the two, or before the file's own note takes the place of that plan, it
// leaves an empty file that the next look removes.  A file that is not
// empty under a planned name is not the one planned.
TEST(SaveLeftovers, AFileKilledAsItWasMadeGoesByItsPlannedNote)
{
    test::PrivateHome home;
    test::TempFolder folder;
    const QString planned = folder.path(QStringLiteral("Books.ldg.Pl4nnd"));
    const QString taken = folder.path(QStringLiteral("Books.ldg.T4ken1"));
    for (const QString& path : {planned, taken})
        ASSERT_TRUE(test::killedPartWay([&] {
            SaveRecordMark mark;
            if (mark.plan(path)) {
                test::writeFile(path, QByteArray());
                std::raise(SIGKILL);
            }
        }));
    // The second file is someone's now, under the name planned.
    test::writeFile(taken, "someone's text");
    for (const QString& path : {planned, taken})
        age(path);
    EXPECT_EQ(removeFolderSaveLeftovers(folder.root()),
              QStringList{QStringLiteral("Books.ldg.Pl4nnd")});
    EXPECT_EQ(test::folderEntries(folder.root()), QStringList{QStringLiteral("Books.ldg.T4ken1")});
    EXPECT_TRUE(test::saveRecordText().isEmpty()) << test::saveRecordText().toStdString();
}

TEST(SaveLeftovers, ASaveNotesItsFileWhileItWritesAndLeavesNoNoteBehind)
{
    test::PrivateHome home;
    test::TempFolder folder;
    const QString books = folder.path(QStringLiteral("Books.ldg"));
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "a save that fails" : "a save that succeeds");
        LedgerData data;
        test::fillLedger(data);
        SaveOptions options;
        bool notedWhileWritten = false;
        options.beforeRename = [&](const QString& temporary) {
            notedWhileWritten = test::recordNotes(temporary);
            if (fails)
                throw DbError(QStringLiteral("The disk is full."), 13);
        };
        try {
            saveLedger(data, books, options);
            EXPECT_FALSE(fails);
        } catch (const DbError&) {
            EXPECT_TRUE(fails);
        }
        EXPECT_TRUE(notedWhileWritten);
        EXPECT_EQ(test::folderEntries(folder.root()), QStringList{QStringLiteral("Books.ldg")});
        EXPECT_TRUE(test::saveRecordText().isEmpty()) << test::saveRecordText().toStdString();
    }
}

TEST(SaveLeftovers, AConversionNotesTheFileItWritesAndLeavesNoNoteBehind)
{
    test::PrivateHome home;
    test::TempFolder folder;
    const QString textPath = folder.path(QStringLiteral("Books"));
    test::writeFile(textPath, test::textLedger(test::wholeLedgerLines()));
    QStringList written;
    bool noted = true;
    ConversionOptions options;
    options.progress = [&](qint64) {
        for (const QString& name : test::folderEntries(folder.root()))
            if (name.startsWith(QLatin1String("Books.ldg.")) &&
                !name.endsWith(QLatin1String("-journal"))) {
                written.append(name);
                noted = noted && test::recordNotes(folder.path(name));
            }
    };
    ASSERT_TRUE(convertTextLedger(textPath, options).ok());
    EXPECT_FALSE(written.isEmpty());
    EXPECT_TRUE(noted);
    EXPECT_TRUE(test::saveRecordText().isEmpty()) << test::saveRecordText().toStdString();
}

TEST(SaveLeftovers, ASaveGoesOnWhenItsRecordCannotBeWritten)
{
    test::PrivateHome home;
    // A file where the program's data folder would be.
    ASSERT_TRUE(QDir().mkpath(fsFolder(fsFolder(saveRecordPath()))));
    test::writeFile(fsFolder(saveRecordPath()), "in the way");
    test::TempFolder folder;
    const QString books = folder.path(QStringLiteral("Books.ldg"));
    LedgerData data;
    test::fillLedger(data);
    saveLedger(data, books);
    EXPECT_EQ(test::folderEntries(folder.root()), QStringList{QStringLiteral("Books.ldg")});
    EXPECT_EQ(data.Document, books);
    EXPECT_FALSE(data.ledger.tables().isEmpty());
}

TEST(SaveLeftovers, SavesInManyProcessesAtOnceKeepEachOthersNotes)
{
    test::PrivateHome home;
    test::TempFolder folder;
    constexpr int kProcesses = 8;
    constexpr int kFilesEach = 6;
    QStringList paths;
    for (int i = 0; i < kProcesses * kFilesEach; ++i) {
        paths.append(folder.path(QStringLiteral("Books%1.ldg.ab%2cd").arg(i).arg(i % 10)));
        test::writeFile(paths.last(), QByteArray());
    }
    // The children start together, at a byte each reads from one pipe.
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            ::close(start[1]);
            char go = 0;
            if (::read(start[0], &go, 1) != 1)
                ::_exit(2);
            bool all = true;
            for (int f = 0; f < kFilesEach; ++f)
                all = (new SaveRecordMark)->record(paths.at(p * kFilesEach + f)) && all;
            ::_exit(all ? 0 : 1);
        }
        children.push_back(child);
    }
    ::close(start[0]);
    ASSERT_EQ(::write(start[1], QByteArray(kProcesses, 'g').constData(), kProcesses), kProcesses);
    ::close(start[1]);
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    for (const QString& path : paths)
        EXPECT_TRUE(test::recordNotes(path)) << path.toStdString();
}
