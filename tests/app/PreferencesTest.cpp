/*
 * Checks the preferences from text lines to values and back, and the file that holds them.
 * readPreferenceLines and preferenceLines convert between lines and PreferenceValues without
 * touching the disk; readPreferencesFile and writePreferencesFile move those lines to and from a
 * file. The remaining tests cover failure: a write that runs out of room, paths that are no
 * ordinary file, and an older file that must not replace a newer one.
 */
#include "app/Preferences.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace vostan;

namespace {

// Empty strings stay as entries of their own, which matters where unset colours are expected.
QStringList colours(std::initializer_list<const char*> entries)
{
    QStringList list;
    for (const char* e : entries)
        list.append(QString::fromUtf8(e));
    return list;
}

QString fileText(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
}

// Truncates what was there and makes no folders, so the parent must exist. The file is closed on
// return and can be read at once. A failed ASSERT leaves this helper but not the test that called
// it.
void writeText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

// The lines to read, followed by the values expected from them.
struct ReadCase {
    const char* title;
    QStringList lines;
    bool progressFlag;
    QStringList transactionColors;
    QString defaultData;
    QString PageSetup;
};

TEST(PreferencesTest, ReadsTheLinesIntoTheValues)
{
    const std::vector<ReadCase> cases{
        {"three fields: colours off and nine empty entries",
         {QStringLiteral("barsOff\tfalse\tcolorsOff"), QStringLiteral("/l/a.ldg"),
          QStringLiteral("Deprecated")},
         false,
         colours({"colorsOff", "", "", "", "", "", "", "", "", ""}),
         QStringLiteral("/l/a.ldg"),
         QString()},
        {"one field: colours off, the list keeps one entry",
         {QStringLiteral("barsOff")},
         false,
         colours({"colorsOff"}),
         QString(),
         QString()},
        {"bars word compared ignoring case",
         {QStringLiteral("BARSOFF\tfalse")},
         false,
         colours({"colorsOff"}),
         QString(),
         QString()},
        {"any other word switches bars on",
         {QStringLiteral("barsOn\tfalse")},
         true,
         colours({"colorsOff"}),
         QString(),
         QString()},
        {"an empty line 1: bars on, colours off",
         {QString()},
         true,
         colours({"colorsOff"}),
         QString(),
         QString()},
        {"fourteen fields: fields 13 and 14 not read",
         {QStringLiteral(
             "barsOn\tfalse\tcolorsOn\t1,1,1\t2,2,2\t3,3,3\t4,4,4\t5,5,5\t6,6,6\t7,7,7\t8,8,"
             "8\t9,9,9\textra\tmore")},
         true,
         colours({"colorsOn", "1,1,1", "2,2,2", "3,3,3", "4,4,4", "5,5,5", "6,6,6", "7,7,7",
                  "8,8,8", "9,9,9"}),
         QString(),
         QString()},
        {"page setup over three lines comes back as one text",
         {QStringLiteral("barsOn\tfalse"), QString(), QStringLiteral("Deprecated"),
          QStringLiteral("part1;"), QStringLiteral("part2;"), QStringLiteral("part3")},
         true,
         colours({"colorsOff"}),
         QString(),
         QStringLiteral("part1;part2;part3")},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.title);
        // Fresh for each case, so a value left unset by one cannot be hidden by the case before
        // it.
        PreferenceValues values;
        readPreferenceLines(c.lines, values);
        EXPECT_EQ(values.progressFlag, c.progressFlag);
        EXPECT_EQ(values.transactionColors, c.transactionColors);
        EXPECT_EQ(values.defaultData, c.defaultData);
        EXPECT_EQ(values.PageSetup, c.PageSetup);
    }
}

TEST(PreferencesTest, WriteBuildsTheFourLines)
{
    PreferenceValues values;
    values.progressFlag = true;
    values.transactionColors = colours({"colorsOn", "10,20,30", "40,50,60"});
    values.defaultData = QStringLiteral("/home/u/Books 2026.ldg");
    // Must not reach the file: the third line is the fixed word whatever this holds.
    values.addressData = QStringLiteral("something old");
    values.PageSetup = QStringLiteral("pageSetup1;size=Letter");
    const QStringList lines = preferenceLines(values);
    // Stops the test here, as the lines are indexed below.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("barsOn\tfalse\tcolorsOn\t10,20,30\t40,50,60"));
    EXPECT_EQ(lines[1], values.defaultData);
    EXPECT_EQ(lines[2], QStringLiteral("Deprecated"));
    EXPECT_EQ(lines[3], values.PageSetup);

    values.progressFlag = false;
    EXPECT_TRUE(preferenceLines(values)[0].startsWith(QStringLiteral("barsOff\tfalse\t")));
}

TEST(PreferencesTest, FileRoundTripKeepsEveryValueInUtf8)
{
    test::TempFolder folder;
    const QString path = folder.path(QStringLiteral("Vostan/Preferences"));
    PreferenceValues written;
    written.progressFlag = false;
    // The word and nine colours, the full ten entries. A shorter list could come back padded with
    // empty ones and would not compare equal.
    written.transactionColors = colours({"colorsOn", "255,0,0", "0,255,0", "0,0,255", "1,1,1",
                                         "2,2,2", "3,3,3", "4,4,4", "5,5,5", "6,6,6"});
    written.defaultData = QStringLiteral("/home/zoë/Bücher/Kassa €.ldg");
    written.PageSetup = QStringLiteral("pageSetup1;size=A4;orientation=landscape");
    QString error;
    ASSERT_TRUE(writePreferencesFile(path, preferenceLines(written), &error))
        << error.toStdString();
    // Looks at the file's bytes directly; a writer and reader sharing the same wrong encoding
    // would pass the round trip alone.
    EXPECT_TRUE(fileText(path).contains(QStringLiteral("Bücher/Kassa €.ldg")));

    QStringList lines;
    ASSERT_TRUE(readPreferencesFile(path, &lines));
    PreferenceValues read;
    readPreferenceLines(lines, read);
    EXPECT_EQ(read.progressFlag, written.progressFlag);
    EXPECT_EQ(read.transactionColors, written.transactionColors);
    EXPECT_EQ(read.defaultData, written.defaultData);
    // Never set before writing; the value read is the third line's fixed word.
    EXPECT_EQ(read.addressData, QStringLiteral("Deprecated"));
    EXPECT_EQ(read.PageSetup, written.PageSetup);
}

TEST(PreferencesTest, FailedWriteLeavesThePreviousFileWhole)
{
    test::TempFolder folder;
    const QString path = folder.path(QStringLiteral("Preferences"));
    writeText(path, "barsOff\tfalse\tcolorsOff\n/old.ldg\nDeprecated\n\n");

    PreferenceValues values;
    values.defaultData = QString(4000, QLatin1Char('x')); // longer than the limit below

    // The file-size limit makes every write past 64 bytes fail, as a full
    // disk would.
    struct rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    // By default SIGXFSZ ends the process when the limit is passed. Ignored, it lets the write
    // return an error that the code under test can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Lowers the soft limit alone. The hard limit stays, so the old value can be set again without
    // special rights.
    small.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &small);
    QString error;
    const bool written = writePreferencesFile(path, preferenceLines(values), &error);
    // The limit holds for the whole process, so it is lifted before any expectation can write
    // output or a later test can write files.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_FALSE(error.isEmpty());
    // The old text must survive to the last byte, which writing straight over the file could not
    // promise.
    EXPECT_EQ(fileText(path),
              QStringLiteral("barsOff\tfalse\tcolorsOff\n/old.ldg\nDeprecated\n\n"));
}

// A preferences file that would hold the start-up (a FIFO) or never end
// (a device) is not read; a regular file of the same name is.
TEST(PreferencesTest, OnlyARegularFileIsRead)
{
    test::TempFolder folder;
    const QString fifo = folder.path(QStringLiteral("Vostan Prefs"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A marker: a refused read must leave the caller's list as it was, neither emptied nor partly
    // filled.
    QStringList lines{QStringLiteral("kept")};
    for (const QString& path : {fifo, QStringLiteral("/dev/zero"), folder.root()}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(readPreferencesFile(path, &lines));
        EXPECT_EQ(lines, QStringList{QStringLiteral("kept")});
    }
    const QString large = folder.path(QStringLiteral("Large Prefs"));
    // Being regular is not enough: 2 MiB, 2097152 bytes, is already too large to be read as
    // preferences.
    writeText(large, QByteArray(2 * 1024 * 1024, 'x'));
    EXPECT_FALSE(readPreferencesFile(large, &lines));
    const QString plain = folder.path(QStringLiteral("Plain Prefs"));
    writeText(plain, "barsOff\n/old.ldg\n");
    ASSERT_TRUE(readPreferencesFile(plain, &lines));
    // The lines replace the marker instead of following it, and the final newline adds no empty
    // third line.
    EXPECT_EQ(lines, QStringList({QStringLiteral("barsOff"), QStringLiteral("/old.ldg")}));
}

TEST(PreferencesTest, OlderFileMovesToTheNewPlaceOnce)
{
    test::TempFolder folder;
    const QString older = folder.path(QStringLiteral("config/Vostan Prefs"));
    const QString path = folder.path(QStringLiteral("data/Vostan/Preferences"));
    // writeText cannot create the folder, so it is made first.
    QDir().mkpath(folder.path(QStringLiteral("config")));
    writeText(older, "barsOff\n");

    EXPECT_TRUE(moveOlderPreferences(older, path));
    // The file is moved, not copied, so a later start finds nothing left to move.
    EXPECT_FALSE(QFile::exists(older));
    EXPECT_EQ(fileText(path), QStringLiteral("barsOff\n"));

    // A file already at the new place is the newer one: it stays.
    writeText(older, "barsOn\n");
    EXPECT_FALSE(moveOlderPreferences(older, path));
    EXPECT_EQ(fileText(path), QStringLiteral("barsOff\n"));
}
