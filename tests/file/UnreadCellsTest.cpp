// A ledger from another program whose journals hold cells that do not read
// (an amount that is a word, binary data or an infinity, a date that is no
// date): the open names them as the import does, and no save changes what
// the file holds for a row the user did not change.
#include "file/LedgerFixture.h"
#include "file/LedgerLoad.h"
#include "file/LedgerSave.h"
#include "support/BooksDoor.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vostan;
using test::addRow;

namespace {

// Five bank rows, the latest first, so that a sort by date moves them all.
void fiveBankRows(LedgerData& books)
{
    const char* const dates[] = {"1/9/25", "1/8/25", "1/7/25", "1/6/25", "1/5/25"};
    for (int i = 0; i < 5; ++i)
        addRow(books, JournalKind::Cash,
               {dates[i], QStringLiteral("Row %1").arg(i + 1), QString::number(1001 + i), "601",
                "10.00", "", "Bank", "Rent"});
}

// What another program wrote into rows 2 to 5.
void writeForeignCells(const QString& path)
{
    Database db;
    db.open(path, Database::Mode::ReadWrite);
    db.exec("update Cash set Debit = 'abc' where rowid = 2");
    db.exec("update Cash set Debit = 0, Credit = x'00ff10' where rowid = 3");
    db.exec("update Cash set Debit = 9e999 where rowid = 4");
    db.exec("update Cash set TransDate = 'not a date', Debit = -9e999 where rowid = 5");
}

// Each bank record by its description: the stored kind and value of its
// date, Debit and Credit.
QStringList storedCells(const QString& path)
{
    Database db;
    db.open(path, Database::Mode::ReadOnly);
    QStringList rows;
    Statement query = db.prepare(
        "select Description || '|' || TransDate || '|' || typeof(Debit) || ':' || quote(Debit) "
        "|| '|' || typeof(Credit) || ':' || quote(Credit) from Cash order by Description");
    while (query.next())
        rows.append(query.text(0));
    return rows;
}

const QStringList kForeign{
    "Row 1|2025-01-09|real:10.0|real:0.0",      "Row 2|2025-01-08|text:'abc'|real:0.0",
    "Row 3|2025-01-07|real:0.0|blob:X'00FF10'", "Row 4|2025-01-06|real:9.0e+999|real:0.0",
    "Row 5|not a date|real:-9.0e+999|real:0.0",
};

class UnreadCellsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        LedgerData written;
        fiveBankRows(written);
        saveLedger(written, path());
        written.ledger.close();
        writeForeignCells(path());
        ASSERT_EQ(storedCells(path()), kForeign);
    }

    QString path() const { return folder.path("Foreign.ldg"); }

    LoadResult open(LedgerData& books)
    {
        books.ledger.open(path(), Database::Mode::ReadWrite);
        books.Document = path();
        return loadLedger(books.ledger, books);
    }

    test::TempFolder folder;
};

} // namespace

// Mended: such cells were read as 0 (or blank) without a word.
TEST_F(UnreadCellsFile, TheOpenNamesEachCellThatDoesNotRead)
{
    LedgerData books;
    const LoadResult loaded = open(books);
    EXPECT_EQ(loaded.unread.count, 5);
    EXPECT_EQ(loaded.unread.named,
              (QStringList{
                  "Cash, row 2: the Debit \"abc\" is not a number.",
                  "Cash, row 3: the Credit holds binary data, not a number.",
                  "Cash, row 4: the Debit \"Inf\" is larger than any amount the books hold.",
                  "Cash, row 5: the date \"not a date\" does not read as a date.",
                  "Cash, row 5: the Debit \"-Inf\" is larger than any amount the books hold.",
              }));
    // Every row is there; what does not read shows as no amount.
    const JournalModel& cash = books.journal(JournalKind::Cash);
    ASSERT_EQ(cash.rowCount(), 5);
    for (int row : {1, 2, 3, 4})
        EXPECT_EQ(cash.cell(row, Col::Debit), "") << row;
    EXPECT_EQ(cash.cell(4, Col::Date), "not a date");
}

// Mended: Sort by Date and Save stored such amounts as 0.0.
TEST_F(UnreadCellsFile, NoSaveChangesWhatTheFileHeldForAnUnchangedRow)
{
    struct Case {
        const char* name;
        std::function<QString(LedgerData& books, const QString& other)> save; // the file saved
    };
    const Case cases[] = {
        {"sorted by date and saved whole",
         [](LedgerData& books, const QString&) {
             books.journal(JournalKind::Cash).reorderRows(test::booksKey(), {4, 3, 2, 1, 0});
             saveLedger(books, books.Document);
             return books.Document;
         }},
        {"marks turned, only the changed rows written",
         [](LedgerData& books, const QString&) {
             for (int row = 0; row < 5; ++row)
                 books.journal(JournalKind::Cash).setMark(test::booksKey(), row, true);
             saveLedger(books, books.Document);
             return books.Document;
         }},
        {"saved as another file, then saved again",
         [](LedgerData& books, const QString& other) {
             saveLedger(books, other);
             books.journal(JournalKind::Cash).reorderRows(test::booksKey(), {1, 0, 2, 3, 4});
             saveLedger(books, other);
             return other;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        LedgerData books;
        open(books);
        const QString saved = c.save(books, folder.path("Other.ldg"));
        books.ledger.close();
        EXPECT_EQ(storedCells(saved), kForeign);
        LedgerData again;
        EXPECT_EQ(open(again).unread.count, 5);
    }
}

// The user's own change of such a row is what the file then holds.
TEST_F(UnreadCellsFile, ARowTheUserChangedIsWrittenAsItIsNow)
{
    LedgerData books;
    open(books);
    JournalModel& cash = books.journal(JournalKind::Cash);
    cash.setCell(test::booksKey(), 1, Col::Debit, "12.00");
    cash.reorderRows(test::booksKey(), {4, 3, 2, 1, 0});
    saveLedger(books, books.Document);
    books.ledger.close();
    QStringList expected = kForeign;
    expected[1] = "Row 2|2025-01-08|real:12.0|real:0.0";
    EXPECT_EQ(storedCells(path()), expected);
}

TEST(UnreadCellsText, NamesTheFirstFewAndCountsTheRest)
{
    UnreadCells cells;
    for (int i = 1; i <= 7; ++i)
        cells.add([i] { return QStringLiteral("line %1").arg(i); });
    EXPECT_EQ(cells.count, 7);
    EXPECT_EQ(cells.text(), "line 1\nline 2\nline 3\nline 4\nline 5\n… and 2 more.");
}
