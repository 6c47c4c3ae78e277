/*
 * Checks that file names which are not valid UTF-8 can be carried in a QString and still reach the
 * right file. Names are built as raw bytes, turned into paths by fromFsBytes, passed through the
 * fs functions and compared again as bytes from toFsBytes. The tests that touch the disk work
 * below a test::TempFolder and empty it with removeTree before it goes out of scope. The last test
 * goes the other way, from a name as displayed to the entry it stands for.
 */
#include "core/FsPath.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vostan;

namespace {

// Qt's own folder walk passes over names that are not UTF-8, so that the
// temporary folder would keep them.
void removeTree(const QString& path)
{
    // Contents go first, since rmdir removes only an empty folder. Results are not checked, so a
    // failed removal passes silently.
    if (fsIsFolder(path)) {
        for (const QString& entry : fsEntries(path))
            removeTree(path + u'/' + entry);
        ::rmdir(toFsBytes(path).constData());
    } else {
        fsRemove(path);
    }
}

void makeFile(const QByteArray& path)
{
    // Opens the raw bytes directly, so the name on disk does not depend on the conversions under
    // test. O_EXCL makes a name that already exists fail. The assertion below leaves only this
    // helper, and the calling test runs on.
    const int fd = ::open(path.constData(), O_CREAT | O_WRONLY | O_EXCL, 0600);
    ASSERT_GE(fd, 0) << path.toHex().toStdString();
    ::close(fd);
}

} // namespace

TEST(FsPathTest, EveryByteOfANameComesBackAndUtf8ReadsAsItself)
{
    // A hex escape takes in any hex digits that follow it, so a new case with a letter from a to f
    // after an escaped byte must split the literal there.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"ASCII", "/tmp/Books.ldg"},
        {"UTF-8", "/tmp/caf\xc3\xa9/L\xc3\xa9.ldg"},
        {"four-byte UTF-8", "\xf0\x9f\x93\x92.ldg"},
        {"Latin-1", "/tmp/caf\xe9/L\xe9.ldg"},
        {"UTF-8 and Latin-1 side by side", "\xc3\xa9\xe9"},
        {"a sequence cut short", "a\xe2\x82"},
        {"an overlong slash", "\xc0\xaf"},
        {"an encoded surrogate", "\xed\xa0\x80"},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80"},
        {"bytes that never begin UTF-8", "\xff\xfe\x80"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = fromFsBytes(c.bytes);
        EXPECT_EQ(toFsBytes(path).toHex(), c.bytes.toHex());
        const QString utf8 = QString::fromUtf8(c.bytes);
        // Tells valid UTF-8 by a round trip: Qt decodes a bad byte such as E9 to U+FFFD, which
        // encodes as EF BF BD and no longer matches.
        if (utf8.toUtf8() == c.bytes)
            EXPECT_EQ(path, utf8);
        else
            EXPECT_NE(path, utf8) << "a name that is not UTF-8 must not read as Qt's lossy text";
    }
}

TEST(FsPathTest, ANameThatIsNotUtf8ReadsWithItsLatin1Letters)
{
    EXPECT_EQ(readablePath(fromFsBytes("/tmp/caf\xe9/L\xe9.ldg")),
              QStringLiteral("/tmp/café/Lé.ldg"));
    EXPECT_EQ(readablePath(fromFsBytes("caf\xc3\xa9")), QStringLiteral("café"));
    // Byte 85 is a control code in Latin-1, not a letter, so it is shown as U+FFFD.
    EXPECT_EQ(readablePath(fromFsBytes("a\x85z")), QStringLiteral("a\uFFFDz"));
    EXPECT_EQ(fsFileName(fromFsBytes("/tmp/caf\xe9/L\xe9.ldg")), fromFsBytes("L\xe9.ldg"));
}

TEST(FsPathTest, FilesOfSuchNamesAreMadeFoundCopiedRenamedAndRemoved)
{
    test::TempFolder folder;
    const QByteArray root = toFsBytes(folder.root());
    ASSERT_EQ(::mkdir((root + "/caf\xe9").constData(), 0700), 0);
    const QString cafe = fromFsBytes(root + "/caf\xe9");
    const QString ledger = cafe + u'/' + fromFsBytes("L\xe9.ldg");

    // Named after the ledger, so it lies in the same folder and the later rename stays within one
    // file system.
    FsTemporaryFile temporary(ledger + u'.');
    ASSERT_TRUE(temporary.open()) << temporary.errorString().toStdString();
    EXPECT_TRUE(fsIsFile(temporary.fileName()));
    EXPECT_EQ(fsPermissions(temporary.fileName()),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    QFile file;
    ASSERT_TRUE(fsOpen(file, temporary.fileName(), QIODevice::WriteOnly));
    file.write("books");
    // Closing writes out the buffered bytes, which the copy and its size of 5 depend on.
    file.close();
    ASSERT_TRUE(fsRename(temporary.fileName(), ledger));
    // After the rename the file is the ledger, and no longer the temporary's to delete when it
    // goes out of scope.
    temporary.setAutoRemove(false);
    ASSERT_TRUE(fsCopy(ledger, ledger + QStringLiteral(".copy")));
    EXPECT_EQ(fsEntries(cafe),
              (QStringList{fsFileName(ledger), fsFileName(ledger) + QStringLiteral(".copy")}));
    EXPECT_EQ(fsSize(ledger + QStringLiteral(".copy")), 5);
    EXPECT_EQ(fsCanonical(ledger), fsAbsolute(ledger));
    EXPECT_TRUE(fsRemove(ledger + QStringLiteral(".copy")));
    EXPECT_EQ(fsEntries(cafe), QStringList{fsFileName(ledger)});
    removeTree(cafe);
}

// A file chooser gives back a name as Qt read it (U+FFFD for each byte that
// is not UTF-8) or as the user typed it ("é"): the folder's entries say which
// file it is, when only one of them reads so.
TEST(FsPathTest, AChosenNameIsTheOneEntryThatReadsAsIt)
{
    test::TempFolder folder;
    const QByteArray root = toFsBytes(folder.root());
    ASSERT_EQ(::mkdir((root + "/caf\xe9").constData(), 0700), 0);
    makeFile(root + "/caf\xe9/L\xe9.ldg");
    makeFile(root + "/caf\xe9/x\xe8.ldg");
    makeFile(root + "/caf\xe9/x\xe9.ldg");
    const QString base = folder.root();
    const QString ledger = fromFsBytes(root + "/caf\xe9/L\xe9.ldg");
    // The folder and the file name are matched separately, so the folder is found even when the
    // file is new or ambiguous. Both x files decode to x, U+FFFD and .ldg, so that name fits two
    // entries and is kept, while a typed xé fits only the one with byte E9.
    const struct {
        const char* name;
        QString chosen;
        QString expected;
    } cases[] = {
        {"typed as read", base + QStringLiteral("/café/Lé.ldg"), ledger},
        {"as Qt decodes it", base + QStringLiteral("/caf\uFFFD/L\uFFFD.ldg"), ledger},
        {"exactly", ledger, ledger},
        {"a new file in such a folder", base + QStringLiteral("/café/New.ldg"),
         fromFsBytes(root + "/caf\xe9/New.ldg")},
        {"the one entry that reads as typed", base + QStringLiteral("/café/xé.ldg"),
         fromFsBytes(root + "/caf\xe9/x\xe9.ldg")},
        {"two entries read alike: left as given", base + QStringLiteral("/café/x\uFFFD.ldg"),
         fromFsBytes(root + "/caf\xe9") + QStringLiteral("/x\uFFFD.ldg")},
        {"no such folder", base + QStringLiteral("/cafe/Lé.ldg"),
         base + QStringLiteral("/cafe/Lé.ldg")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(toFsBytes(resolveChosenPath(c.chosen)).toHex(), toFsBytes(c.expected).toHex());
    }
    removeTree(fromFsBytes(root + "/caf\xe9"));
}
