/*
 * Checks three things: how file type names decide which files a dialog accepts, how a page layout
 * survives being written as text, and how pictures are looked up and kept. The type and page tests
 * compare returned values alone, while the last picture test also writes and deletes a file in a
 * temporary folder. Identity matters as much as content here: addresses show that a type is one
 * shared object, and cache keys show that a picture was not loaded twice.
 */
#include "app/DocumentTypes.h"
#include "app/PageSetup.h"
#include "app/Pictures.h"

#include "support/TestSupport.h"

#include <QFile>
#include <QImage>
#include <QPageSize>
#include <gtest/gtest.h>

using namespace vostan;

TEST(DocumentTypesTest, FiltersOfferTheirTypes)
{
    // A filter may hold several type names split by semicolons, and one match is enough: bank.QIF
    // passes "vostanDoc;TEXT" through TEXT, whose extension qif matches whatever its case, while
    // photo.png matches neither.
    struct Case {
        const char* filter;
        const char* file;
        bool accepted;
    };
    const Case cases[] = {
        {"vostanDoc;TEXT", "Books.ldg", true},
        {"vostanDoc;TEXT", "dump.sql", true},
        {"vostanDoc;TEXT", "old ledger.txt", true},
        {"vostanDoc;TEXT", "bank.QIF", true},
        {"vostanDoc;TEXT", "photo.png", false},
        {"VostanDoc", "Books.ldg", true}, // the save dialogs' capital letter
        {"VostanDoc", "notes.txt", false},
        {"special/any", "README", true}, // no extension at all
        {"special/any", "archive.tar.gz", true},
        {"text/plain", "export.csv", true},
        {"text/plain", "export.tsv", true},
        {"TEXT", "Payroll.txt", true},
        {"Image/pict", "logo.pct", true},
        {"image/pict", "logo.txt", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.filter) + " " + c.file);
        EXPECT_EQ(filterAccepts(QString::fromUtf8(c.filter), QString::fromUtf8(c.file)),
                  c.accepted);
    }
}

TEST(DocumentTypesTest, TypesAreDeclaredOnceWithTheirCodes)
{
    // Comparing addresses proves that both calls return the same object, not equal copies.
    EXPECT_EQ(&FileTypes::VostanDoc(), &FileTypes::VostanDoc());
    EXPECT_EQ(FileTypes::VostanDoc().creatorCode, QStringLiteral("LDGR"));
    EXPECT_TRUE(FileTypes::VostanDoc().exported);
    EXPECT_FALSE(FileTypes::TextPlain().exported);
    EXPECT_EQ(FileTypes::TextPlain().fileTypeCode, QStringLiteral("TEXT"));
    EXPECT_EQ(FileTypes::TextPlain().extensions,
              (QStringList{QStringLiteral("txt"), QStringLiteral("qif"), QStringLiteral("csv"),
                           QStringLiteral("tsv")}));
    // Each type in the list gives one entry, in the list's order, with its extensions turned into
    // patterns.
    EXPECT_EQ(fileFilters(QStringLiteral("vostanDoc;TEXT")),
              (QStringList{QStringLiteral("Vostan Ledger (*.ldg *.sql)"),
                           QStringLiteral("Text Files (*.txt *.qif *.csv *.tsv)")}));
    EXPECT_EQ(fileFilters(QStringLiteral("special/any")),
              QStringList{QStringLiteral("All Files (*)")});
}

TEST(PageSetupTest, TextRoundTripKeepsPaperOrientationAndMargins)
{
    const QPageLayout layouts[] = {
        QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(36, 54, 36, 54),
                    QPageLayout::Point),
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 12.5, 10, 20),
                    QPageLayout::Millimeter),
        QPageLayout(QPageSize(QSizeF(300, 500), QPageSize::Point), QPageLayout::Portrait,
                    QMarginsF(0, 0, 0, 0), QPageLayout::Point),
    };
    for (const QPageLayout& layout : layouts) {
        const QString text = pageSetupText(layout);
        SCOPED_TRACE(text.toStdString());
        // The text has to stay on one line, whatever the layout.
        EXPECT_FALSE(text.contains(QLatin1Char('\n')));
        QPageLayout back;
        ASSERT_TRUE(pageLayoutFromText(text, &back));
        // Equivalence compares the dimensions and ignores the name, so the custom 300 by 500 point
        // page need not come back under the same name.
        EXPECT_TRUE(back.pageSize().isEquivalentTo(layout.pageSize()));
        EXPECT_EQ(back.orientation(), layout.orientation());
        EXPECT_EQ(back.margins(), layout.margins());
        // Margins are plain numbers in the layout's units, so equal margins mean the same
        // distances only if the units match too: 10 mm is not 10 pt.
        EXPECT_EQ(back.units(), layout.units());
    }
    QPageLayout untouched;
    EXPECT_FALSE(pageLayoutFromText(QStringLiteral("not a page setup"), &untouched));
    // Well formed up to the margins, which give two values where four sides are needed.
    EXPECT_FALSE(pageLayoutFromText(QStringLiteral("pageSetup1;size=Letter;units=pt;margins=1,2"),
                                    &untouched));
}

TEST(PicturesTest, EveryNamedPictureLoadsAndIsShared)
{
    const char* names[] = {"Vostan64",     "LedgerPad",    "saved",        "saveme",
                           "PersonTan",    "PersonViolet", "PersonCanary", "PersonGreen",
                           "PersonOrange", "PersonAqua",   "PersonRose",   "PersonGrey",
                           "Plus",         "remove",       "SeparatorBar", "unpaid",
                           "unpaidDim",    "brownfolder",  "LaserCheck",   "LaserCheckDim",
                           "reddot",       "copperdot",    "darkdot",      "securitylock"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const QPixmap first = Pictures::byName(QString::fromLatin1(name));
        // Null pixmaps all have the cache key 0, so without this stop two failed loads would pass
        // the comparison below.
        ASSERT_FALSE(first.isNull());
        EXPECT_EQ(Pictures::byName(QString::fromLatin1(name)).cacheKey(), first.cacheKey());
    }
    EXPECT_EQ(Pictures::saved().size(), QSize(36, 36));
    EXPECT_EQ(Pictures::reddot().size(), QSize(20, 20));
    EXPECT_EQ(Pictures::Plus().size(), QSize(20, 18));
    EXPECT_EQ(Pictures::SeparatorBar().size(), QSize(15, 13));
    EXPECT_TRUE(Pictures::byName(QStringLiteral("NoSuchPicture")).isNull());
}

TEST(PicturesTest, MissingPictureIsTriedAgainAndALoadedOneIsReadOnce)
{
    test::TempFolder folder;
    PictureStore store(folder.root());
    // This miss comes before the file exists; if the store remembered it, the later lookup of the
    // same name would still return null.
    EXPECT_TRUE(store.get(QStringLiteral("badge")).isNull());

    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(folder.path(QStringLiteral("badge.png"))));
    const QPixmap loaded = store.get(QStringLiteral("badge"));
    ASSERT_FALSE(loaded.isNull());

    // Once read it is not read again: removing the file changes nothing.
    QFile::remove(folder.path(QStringLiteral("badge.png")));
    // With the file gone, an equal, non-zero key can only come from the pixmap the store kept.
    EXPECT_EQ(store.get(QStringLiteral("badge")).cacheKey(), loaded.cacheKey());
}
