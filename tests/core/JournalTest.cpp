/*
 * Checks the journal kinds, with their names, table columns and list headings, and JournalRow, the
 * packed form of one list row. Rows are built from a QStringList, from UTF-8 views or through a
 * JournalRowArena, and the tests require the same cells, mark and seconds by whichever route. Much
 * of the rest concerns ownership: rows share bytes with their copies and with the blocks of an
 * arena, so the tests change, move, reorder and destroy some rows and then read the others. The
 * last test bounds the memory a row takes.
 */
#include "core/Journal.h"

#include "core/Dates.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <vector>

using namespace vostan;

namespace {

QStringList bankRow()
{
    // Thirteen cells, one short of the longest list row, so a test can add a cell at index 13.
    // JournalRow keeps the seconds cell as given and does not work it out from the date.
    return {"1/15/2025", "Acme Hardware", "1001", "601",  "125.50", "", "Bank",
            "Repairs",   "003786825600",  "",     "memo", "",       ""};
}

QString createStatement(JournalKind kind)
{
    QStringList columns;
    for (const TableColumn& c : tableColumns(kind))
        columns.append(QStringLiteral("%1 %2").arg(QLatin1String(c.name), QLatin1String(c.type)));
    return QStringLiteral("create table %1 (%2)").arg(journalName(kind), columns.join(u','));
}

} // namespace

TEST(JournalKindTest, NamesAndLookUpIgnoringCase)
{
    // Indexed by position in kJournalKinds, so a kind added there needs its name here at the same
    // place.
    const QStringList expected{"Cash", "Sales", "General", "Purchases", "Retail", "Folios"};
    for (size_t i = 0; i < kJournalKinds.size(); ++i) {
        const JournalKind kind = kJournalKinds[i];
        EXPECT_EQ(journalName(kind), expected[static_cast<qsizetype>(i)]);
        EXPECT_EQ(journalFromName(expected[static_cast<qsizetype>(i)].toUpper()), kind);
        EXPECT_EQ(journalFromName(expected[static_cast<qsizetype>(i)].toLower()), kind);
    }
    // Only case is ignored: a trailing space or a shortened name finds nothing. "Bank" appears in
    // the Jnl cells of rows but is not the name of a journal.
    for (const char* other : {"", "Bank", "Cash ", "Payroll", "Sale"})
        EXPECT_EQ(journalFromName(QString::fromLatin1(other)), std::nullopt) << other;
}

TEST(JournalKindTest, TableColumnsMatchTheLedgerCreateStatements)
{
    const QString common =
        "TransDate Date,Description varchar,Ref varchar,Acct varchar,Debit double,Credit double,"
        "Clr Boolean,Jnl varchar,Title varchar,TaxableSales double,JobNumber varchar,";
    for (JournalKind kind : kJournalKinds) {
        const QString tail = kind == JournalKind::Sales
                                 ? QStringLiteral("FolioDate varchar,Street varchar,City varchar")
                                 : QStringLiteral("Street varchar,City varchar");
        EXPECT_EQ(createStatement(kind),
                  QStringLiteral("create table %1 (%2%3)").arg(journalName(kind), common, tail));
        // The counts agree although the columns do not. At indexes 6 to 8 the table has Clr, Jnl
        // and Title where the list has Jnl, Title and Seconds, so an index into one must not be
        // used there for the other.
        EXPECT_EQ(tableColumns(kind).size(), listColumnCount(kind));
    }
}

TEST(JournalKindTest, ListHeadingsPerJournal)
{
    const QStringList first{"Date", "Description", "Ref", "Acct"};
    const QStringList middle{"Jnl", "Title", "Seconds"};
    struct Case {
        JournalKind kind;
        QStringList headings;
    };
    // Each kind has four leading headings, two amounts and three middle ones, then four more, or
    // five for Sales: 13 or 14 in all. Columns a journal does not use keep an empty heading
    // instead of being dropped, so the count stays at 13.
    const std::vector<Case> cases{
        {JournalKind::Cash, first + QStringList{"Checks", "Deposits"} + middle +
                                QStringList{"Taxable", "Memo", "Street", "City"}},
        {JournalKind::Sales,
         first + QStringList{"Debit", "Credit"} + middle +
             QStringList{"TaxableSales", "Jobref", "FolioDate", "Street", "City"}},
        {JournalKind::Folios, first + QStringList{"Debit", "Credit"} + middle +
                                  QStringList{"TaxableSales", "Jobref", "Street", "City"}},
        {JournalKind::General,
         first + QStringList{"Debit", "Credit"} + middle + QStringList{"", "", "", ""}},
        {JournalKind::Purchases,
         first + QStringList{"Debit", "Credit"} + middle + QStringList{"", "", "", ""}},
        {JournalKind::Retail,
         first + QStringList{"Debit", "Credit"} + middle + QStringList{"", "", "", ""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(listHeadings(c.kind), c.headings) << journalName(c.kind).toStdString();
        EXPECT_EQ(listColumnCount(c.kind), c.headings.size());
    }
    // Holds eight widths, fewer than the 13 or 14 headings, so code that splits it must not expect
    // one for each column.
    EXPECT_EQ(defaultColumnWidths(), QStringLiteral("12%,25%,8%,8%,14%,14%,8%,12%"));
}

TEST(JournalRowTest, EveryCellReadsBackExactly)
{
    // A row without cells and a row with one empty cell are different and must keep their counts.
    // The cells of 200 and 20000 characters take 200 and 40000 bytes in UTF-8, as é needs two
    // bytes.
    const std::vector<QStringList> rows{
        bankRow(),
        {},
        {""},
        {"", "", "", "", "", "", "", "", "", "", "", "", "", ""},
        {"2/1/2025", "Caf\u00e9 \u20ac \U0001F4B0 \"quoted\"\ttab\nline\x1f unit", "A-7", "4010",
         "", "1,234.5", "Sales", "Caf\u00e9", "3786998400", "0.00", "", "2/3/2025", "Main St",
         "\u00c5rhus"},
        // Cells longer than one and two length bytes hold.
        {QString(200, u'x'), QString(20000, u'\u00e9'), "r"},
    };
    for (const QStringList& cells : rows) {
        const JournalRow row(cells);
        EXPECT_EQ(row.cellCount(), cells.size());
        EXPECT_EQ(row.cells(), cells);
        for (int c = 0; c < cells.size(); ++c)
            EXPECT_EQ(row.cell(c), cells[c]) << c;
        // An index past the end or below zero reads as an empty cell, so callers may ask for a
        // column that a short row lacks.
        EXPECT_EQ(row.cell(static_cast<int>(cells.size())), QString());
        EXPECT_EQ(row.cell(-1), QString());

        // The same cells given as UTF-8 make the same row.
        std::vector<QByteArray> utf8;
        for (const QString& cell : cells)
            utf8.push_back(cell.toUtf8());
        // The views point into the arrays of utf8, which must outlive the call. For the row
        // without cells the count is 0 and the pointer may be null.
        const std::vector<QByteArrayView> views(utf8.begin(), utf8.end());
        EXPECT_EQ(JournalRow::fromUtf8(views.data(), static_cast<int>(views.size())), row);
    }
}

// Rows read together keep their bytes side by side in an arena's blocks; each
// must read, compare, copy and change exactly as a row made on its own, and
// outlive the arena and the rows it was made with.
TEST(JournalRowTest, RowsMadeInAnArenaReadAndChangeAsRowsMadeAlone)
{
    const std::vector<QStringList> shapes{
        bankRow(),
        {},
        {""},
        {"2/1/2025", "Caf\u00e9 \u20ac \U0001F4B0", "A-7", "4010", "", "1,234.5", "Sales",
         "Caf\u00e9", "3786998400", "0.00", "", "2/3/2025", "Main St", "\u00c5rhus"},
        // Longer than an arena gives room for: a block of its own.
        {"1/2/25", QString(9000, u'x'), "r"},
    };
    // Enough rows to fill several of the arena's growing blocks.
    std::vector<QStringList> cells;
    // The shapes repeat every five rows, which decides what the indexes below stand for: 100, 200
    // and 300 are bank rows, 101 has no cells, and 1999 and 3999 carry the 9000-character cell.
    for (int i = 0; i < 4000; ++i) {
        QStringList row = shapes[static_cast<size_t>(i) % shapes.size()];
        if (row.size() > Col::Ref)
            row[Col::Ref] = QString::number(i);
        cells.push_back(row);
    }
    const auto fromUtf8 = [](const QStringList& row, JournalRowArena* arena) {
        std::vector<QByteArray> utf8;
        for (const QString& cell : row)
            utf8.push_back(cell.toUtf8());
        const std::vector<QByteArrayView> views(utf8.begin(), utf8.end());
        return JournalRow::fromUtf8(views.data(), static_cast<int>(views.size()), true, arena);
    };
    std::vector<JournalRow> rows;
    {
        // The arena ends with this block, before any row is read, so the rows themselves must keep
        // its memory alive.
        JournalRowArena arena;
        for (const QStringList& row : cells)
            rows.push_back(fromUtf8(row, &arena));
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        // Both sides are made with the mark set, since equality compares the mark as well as the
        // cells.
        EXPECT_EQ(rows[i], JournalRow(cells[i], true));
        EXPECT_EQ(rows[i].cells(), cells[i]);
    }

    // A copy shares the bytes until it is changed; changing it leaves the
    // row it came from, and that row's neighbours, as they were.
    JournalRow copy = rows[100];
    copy.setCell(Col::Description, QStringLiteral("Changed"));
    QStringList changed = cells[100];
    changed[Col::Description] = QStringLiteral("Changed");
    EXPECT_EQ(copy.cells(), changed);
    for (size_t i : {99, 100, 101})
        EXPECT_EQ(rows[i].cells(), cells[i]) << i;
    // Row 101 began without cells, so this write has to grow it up to Acct. Done in place, that
    // would run into the bytes of row 102.
    rows[101].setCell(Col::Acct, QStringLiteral("101"));
    EXPECT_EQ(rows[100].cells(), cells[100]);
    EXPECT_EQ(rows[102].cells(), cells[102]);

    // Rows given to themselves, and rows moved away, keep their own bytes.
    const JournalRow& self = rows[200];
    // Assigning a row to itself must not let go of its bytes before taking them again.
    rows[200] = self;
    EXPECT_EQ(rows[200].cells(), cells[200]);
    JournalRow moved = std::move(rows[300]);
    EXPECT_EQ(moved.cells(), cells[300]);

    // Copies outlive every other row made with them.
    const std::vector<JournalRow> kept{rows[0], rows[1999], rows[3999]};
    // From here only the copies in kept, and the rows copy and moved, hold any bytes. A block has
    // to last until its last holder is gone, even if that is a single row.
    rows.clear();
    EXPECT_EQ(kept[0].cells(), cells[0]);
    EXPECT_EQ(kept[1].cells(), cells[1999]);
    EXPECT_EQ(kept[2].cells(), cells[3999]);
    EXPECT_EQ(moved.cells(), cells[300]);
}

TEST(JournalRowTest, RowsTakenInAnOrderKeepTheirCellsMarksAndPlacesInTheFile)
{
    // Rows of an arena and rows of their own, some sharing their bytes with
    // a copy kept apart, enough of them to be moved on several threads.
    std::vector<JournalRow> rows;
    std::vector<QStringList> cells;
    {
        JournalRowArena arena;
        for (int i = 0; i < 120'000; ++i) {
            QStringList row = bankRow();
            row[Col::Ref] = QString::number(i);
            cells.push_back(row);
            // Every third row owns its bytes and the others share the arena, so both kinds of
            // ownership are moved side by side. Even rows are marked.
            if (i % 3 == 0) {
                rows.emplace_back(row, i % 2 == 0);
            } else {
                std::vector<QByteArray> utf8;
                for (const QString& cell : row)
                    utf8.push_back(cell.toUtf8());
                const std::vector<QByteArrayView> views(utf8.begin(), utf8.end());
                rows.push_back(JournalRow::fromUtf8(views.data(), static_cast<int>(views.size()),
                                                    i % 2 == 0, &arena));
            }
            // The id is i + 1 because 0 is what a row without a stored id returns, and row 0 must
            // be told apart from those.
            if (i % 5 == 0)
                rows.back().setStored(static_cast<quint32>(i + 1));
        }
    }
    const std::vector<JournalRow> copies{rows[0], rows[1], rows[119'999]};
    std::vector<int> order(rows.size());
    // 7919 shares no factor with 120000, so the products modulo the size reach each index exactly
    // once: 0, 7919, 15838 and so on, with 16 wrapping to 6704. A repeated index would ask for a
    // row that had already been taken.
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>((i * 7919) % order.size());

    {
        const std::vector<JournalRow> taken = JournalRow::takeInOrder(rows, order);
        // The rows are moved out and not copied, so the source is left empty and must not be
        // indexed afterwards.
        EXPECT_TRUE(rows.empty());
        ASSERT_EQ(taken.size(), order.size());
        // Looks at 121 of the 120000 rows. Steps of 997 spread them over the whole range, and so
        // over the parts that different threads may have moved.
        for (size_t k = 0; k < taken.size(); k += 997) {
            SCOPED_TRACE(k);
            const auto i = static_cast<size_t>(order[k]);
            EXPECT_EQ(taken[k].cells(), cells[i]);
            EXPECT_EQ(taken[k].mark(), i % 2 == 0);
            EXPECT_EQ(taken[k].storedId(), i % 5 == 0 ? i + 1 : 0);
        }
    }
    // Each row gave its hold on its bytes to its new place: the copies made
    // before outlive the rows taken.
    EXPECT_EQ(copies[0].cells(), cells[0]);
    EXPECT_EQ(copies[1].cells(), cells[1]);
    EXPECT_EQ(copies[2].cells(), cells[119'999]);
}

TEST(JournalRowTest, StoredCellsReadAsTheirUtf8)
{
    const JournalRow row({"1/5/25", QString::fromUtf8("Caf\u00e9"), "7", "", "1.00", "", "Bank",
                          "Rent", "0000000042", "", "memo"});
    EXPECT_EQ(row.utf8Cell(Col::Description), QByteArrayView("Caf\xc3\xa9"));
    EXPECT_EQ(row.utf8Cell(Col::Date), QByteArrayView("1/5/25"));
    EXPECT_TRUE(row.utf8Cell(Col::Acct).isEmpty());
    EXPECT_EQ(row.utf8Cell(Col::JobNumber), QByteArrayView("memo"));
    // Past the last cell, and the seconds kept as a number, read empty.
    EXPECT_TRUE(row.utf8Cell(20).isEmpty());
    // There are no stored bytes to point at for this number, so code that needs its text has to
    // call cell(), which returns it.
    EXPECT_TRUE(row.utf8Cell(Col::Seconds).isEmpty());
    EXPECT_EQ(row.seconds(), 42);
}

TEST(JournalRowTest, SecondsColumnKeepsItsTextAndNumber)
{
    struct Case {
        QString text;
        qint64 seconds;
    };
    // Text and number are separate promises: the text comes back exactly, zeros included, while
    // the number is 0 for text that is no valid key. The first two cases share the number
    // 3786825600 but differ in width, so the number alone cannot rebuild the text. Minus 86400
    // counts only in the form secondsText writes, -99999913600.
    const std::vector<Case> cases{
        {"003786825600", 3786825600},
        {"3786825600", 3786825600},
        {"0", 0},
        {"000000000000", 0},
        {"", 0},
        {secondsText(qint64(-86400)), -86400}, // before 1904
        {"-86400", 0},                         // not the form of a date before 1904
        {"12a", 0},                            // no number
        {" 42", 0},                            // not plain digits: kept as text
        {"9223372036854775807", 0},            // wider than any sort key
        {"99999999999999999999", 0},           // past any 64-bit number
    };
    for (const Case& c : cases) {
        QStringList cells = bankRow();
        cells[Col::Seconds] = c.text;
        JournalRow row(cells);
        EXPECT_EQ(row.cell(Col::Seconds), c.text);
        EXPECT_EQ(row.cells(), cells);
        EXPECT_EQ(row.seconds(), c.seconds) << c.text.toStdString();

        // The same row made by editing a cell, and below from UTF-8, must equal the one built
        // whole. Equality would fail if one route kept the seconds as text and another as a
        // number.
        JournalRow edited(bankRow());
        edited.setCell(Col::Seconds, c.text);
        EXPECT_EQ(edited, row) << c.text.toStdString();

        std::vector<QByteArray> utf8;
        for (const QString& cell : cells)
            utf8.push_back(cell.toUtf8());
        const std::vector<QByteArrayView> views(utf8.begin(), utf8.end());
        const JournalRow fromUtf8 =
            JournalRow::fromUtf8(views.data(), static_cast<int>(views.size()), true);
        EXPECT_TRUE(fromUtf8.mark());
        EXPECT_EQ(fromUtf8.seconds(), c.seconds) << c.text.toStdString();
        row.setMark(true);
        EXPECT_EQ(fromUtf8, row) << c.text.toStdString();
    }
}

TEST(JournalRowTest, SetCellReplacesOneCellAndGrowsTheRow)
{
    JournalRow row(bankRow(), true);
    row.setCell(Col::Description, QStringLiteral("Bolt Supply"));
    row.setCell(Col::Seconds, QStringLiteral("003787000000"));
    QStringList expected = bankRow();
    expected[Col::Description] = QStringLiteral("Bolt Supply");
    expected[Col::Seconds] = QStringLiteral("003787000000");
    EXPECT_EQ(row.cells(), expected);
    EXPECT_EQ(row.seconds(), 3787000000);
    EXPECT_TRUE(row.mark());

    // Index 13 is one past the thirteen cells, so the row grows by one.
    row.setCell(13, QStringLiteral("City"));
    expected << QStringLiteral("City");
    EXPECT_EQ(row.cells(), expected);

    JournalRow empty;
    // Writing past the end fills the gap with empty cells, here 0 and 1. A negative index, tried
    // below, changes nothing.
    empty.setCell(2, QStringLiteral("1001"));
    EXPECT_EQ(empty.cells(), (QStringList{"", "", "1001"}));
    EXPECT_EQ(empty.seconds(), 0);
    empty.setCell(-1, QStringLiteral("ignored"));
    EXPECT_EQ(empty.cellCount(), 3);
}

TEST(JournalRowTest, MarkIsPartOfTheRow)
{
    JournalRow row(bankRow());
    EXPECT_FALSE(row.mark());
    JournalRow marked(bankRow(), true);
    EXPECT_NE(row, marked);
    // The mark can change after the row is made, and doing so leaves the cells as they were.
    row.setMark(true);
    EXPECT_EQ(row, marked);
    EXPECT_EQ(row.cell(Col::Jnl), QStringLiteral("Bank"));
}

TEST(JournalRowTest, DragTextJoinsTheFirstEightCells)
{
    EXPECT_EQ(JournalRow(bankRow()).dragText(),
              QStringLiteral("1/15/2025\tAcme Hardware\t1001\t601\t125.50\t\tBank\tRepairs"));
    // A short row is filled up to eight cells, so the text has seven tabs whatever the row's
    // length and the receiver can split it by position. Seconds and the columns after it are left
    // out.
    EXPECT_EQ(JournalRow({"1/15/2025", "Rent"}).dragText(),
              QStringLiteral("1/15/2025\tRent\t\t\t\t\t\t"));
}

// A ledger of a million rows must stay well inside 300 MB: a row of typical
// cells, with its place in the list, must cost under 300 bytes.
TEST(JournalRowTest, TypicalRowsAreCompactInMemory)
{
    constexpr int kRows = 20000;
    const QStringList cells = bankRow();
    // Uses the counters of glibc. A large block, such as the vector's, may be mapped on its own
    // and counted in hblkhd instead of uordblks, so the two are added.
    const auto heapInUse = [] {
        const struct mallinfo2 info = mallinfo2();
        return info.uordblks + info.hblkhd;
    };
    const size_t before = heapInUse();
    std::vector<JournalRow> rows;
    // Reserved after the first measurement, so each row's place in the vector counts towards its
    // cost. Reserving the exact number keeps the spare room of a growing vector out of the result.
    rows.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
        QStringList row = cells;
        row[Col::Ref] = QString::number(1000 + i);
        rows.emplace_back(row);
    }
    const size_t perRow = (heapInUse() - before) / kRows;
    EXPECT_LT(perRow, 300u);
    EXPECT_EQ(rows.back().cell(Col::Ref), QStringLiteral("20999"));
}
