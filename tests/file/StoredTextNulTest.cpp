// A NUL inside a stored text is part of the text: another program may put
// one in any text column, and no save of the ledger cuts the text there.
#include "file/LedgerFixture.h"
#include "file/LedgerLoad.h"
#include "file/LedgerSave.h"
#include "support/BooksDoor.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace vostan;

namespace {

// The tables the save writes anew from the window (its size and place) or
// from the password, whatever they held.
bool rewrittenFromElsewhere(const QString& table)
{
    return table == QLatin1String("WindowSettings") || table == QLatin1String("Security");
}

// The bytes of every text column of every table, row by row in table order
// of their texts (a sort moves rows), whatever the stored kind.
std::map<QString, QStringList> storedTexts(const QString& path)
{
    Database db;
    db.open(path, Database::Mode::ReadOnly);
    std::map<QString, QStringList> texts;
    for (const QString& table : db.tables()) {
        if (rewrittenFromElsewhere(table))
            continue;
        QStringList columns;
        Statement info = db.prepare(QStringLiteral("pragma table_info(%1)").arg(table));
        while (info.next())
            if (info.text(2).contains(QLatin1String("char"), Qt::CaseInsensitive))
                columns.append(QStringLiteral("hex(%1)").arg(info.text(1)));
        if (columns.isEmpty())
            continue;
        Statement rows = db.prepare(QStringLiteral("select %1 from %2")
                                        .arg(columns.join(QStringLiteral(" || '|' || ")), table));
        QStringList& out = texts[table];
        while (rows.next())
            out.append(rows.text(0));
        out.sort();
    }
    return texts;
}

// Puts "<text>\0Z" (or "\0Zé") into every text column of the first row of every table,
// stored as text or as a blob.
void putNuls(const QString& path, bool asBlob)
{
    Database db;
    db.open(path, Database::Mode::ReadWrite);
    for (const QString& table : db.tables()) {
        if (rewrittenFromElsewhere(table))
            continue;
        Statement info = db.prepare(QStringLiteral("pragma table_info(%1)").arg(table));
        QStringList columns;
        while (info.next())
            if (info.text(2).contains(QLatin1String("char"), Qt::CaseInsensitive))
                columns.append(info.text(1));
        for (qsizetype i = 0; i < columns.size(); ++i) {
            const QString& column = columns.at(i);
            // Every other text is not plain ASCII, which a save writes otherwise.
            const QString value =
                QStringLiteral("coalesce(%1, '') || char(0) || '%2'")
                    .arg(column, i % 2 ? QStringLiteral("Zé") : QStringLiteral("Z"));
            db.exec(
                QStringLiteral("update %1 set %2 = %3 where rowid = (select min(rowid) from %1)")
                    .arg(table, column,
                         asBlob ? QStringLiteral("cast(%1 as blob)").arg(value) : value));
        }
    }
}

} // namespace

TEST(StoredTextNul, NoSaveCutsATextAtANulInsideIt)
{
    struct Case {
        const char* name;
        std::function<QString(LedgerData& books, const QString& other)> save; // the file saved
    };
    const Case cases[] = {
        {"sorted by date and saved whole",
         [](LedgerData& books, const QString&) {
             JournalModel& cash = books.journal(JournalKind::Cash);
             std::vector<int> order;
             for (int row = cash.rowCount() - 1; row >= 0; --row)
                 order.push_back(row);
             cash.reorderRows(test::booksKey(), order);
             SaveOptions options;
             options.wholeFile = true;
             saveLedger(books, books.Document, options);
             return books.Document;
         }},
        {"another cell of the row changed and saved in place",
         [](LedgerData& books, const QString&) {
             books.journal(JournalKind::Cash).setCell(test::booksKey(), 0, Col::Debit, "1300.00");
             saveLedger(books, books.Document);
             return books.Document;
         }},
        {"saved as another file",
         [](LedgerData& books, const QString& other) {
             saveLedger(books, other);
             return other;
         }},
    };
    for (const bool asBlob : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (asBlob ? ", as blobs" : ", as texts"));
            test::TempFolder folder;
            const QString path = folder.path("Foreign.ldg");
            {
                LedgerData written;
                test::fillLedger(written);
                saveLedger(written, path);
            }
            putNuls(path, asBlob);
            std::map<QString, QStringList> expected = storedTexts(path);
            LedgerData books;
            books.ledger.open(path, Database::Mode::ReadWrite);
            books.Document = path;
            loadLedger(books.ledger, books);
            const QString saved = c.save(books, folder.path("Other.ldg"));
            books.ledger.close();
            // Each text the file held is there still, whole (a save may add
            // rows of its own, as the empty first query).
            const std::map<QString, QStringList> after = storedTexts(saved);
            for (const auto& [table, rows] : expected) {
                SCOPED_TRACE(table.toStdString());
                QStringList left = after.count(table) ? after.at(table) : QStringList();
                for (const QString& row : rows)
                    EXPECT_TRUE(left.removeOne(row)) << "lost or cut: " << row.toStdString();
            }
        }
    }
}
