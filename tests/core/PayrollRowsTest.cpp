/*
 * Holds a packed store of string rows to the behaviour of a plain list of QStringList. The first
 * test fills a store once and compares whole rows, single cells, views and both directions of
 * iteration with the source list. The second edits one store step by step, so each expectation
 * there depends on the calls before it.
 */
#include "core/PayrollRows.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace vostan;

namespace {

// Cells not set here stay empty, which leaves gaps between the filled ones. The second test tells
// its rows apart by cell 2.
QStringList payRow(const QString& date, const QString& name, const QString& ref)
{
    QStringList row(26);
    row[0] = date;
    row[1] = name;
    row[2] = ref;
    row[4] = QStringLiteral("1000.00");
    row[25] = QStringLiteral("18");
    return row;
}

} // namespace

TEST(PayrollRowsTest, EveryRowReadsBackCellForCellAsItWasPut)
{
    // Cells of every kind a packed row must keep apart: empty ones, one of
    // the characters the packing uses for lengths, a TAB and a NUL, text
    // past the basic plane, and cells longer than a length character holds.
    const QString long1(65'535, u'x');
    // 65,535 is the most one 16-bit character can count, and this cell has 70,001. The closing z
    // would be missing if the tail were cut off.
    const QString long2 = QString(70'000, u'y') + u'z';
    const QList<QStringList> cases{
        payRow("1/2/25", "Ann", "101"),
        QStringList(26),
        {QString(), QStringLiteral("a\tb"), QString(QChar(0)), QString(QChar(0xFFFF)),
         QStringLiteral("\U0001F600 Jos\u00e9")},
        {long1, QStringLiteral("after"), long2, QString()},
        {},
        {QStringLiteral("one")},
    };
    PayrollRows rows(cases);
    ASSERT_EQ(rows.size(), cases.size());
    EXPECT_EQ(rows.toList(), cases);
    for (qsizetype i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const QStringList& row = cases[i];
        EXPECT_EQ(rows.at(i), row);
        EXPECT_EQ(rows.cellCount(i), row.size());
        const PayrollRows::Cells cells = rows.cellsOf(i);
        EXPECT_EQ(cells.size(), std::min<int>(static_cast<int>(row.size()), cells.kMost));
        // Two columns past the end are read too, where QStringList::value gives an empty string;
        // an empty row is thus still read at columns 0 and 1.
        for (int column = 0; column < row.size() + 2; ++column) {
            EXPECT_EQ(rows.cell(i, column), row.value(column)) << column;
            EXPECT_EQ(rows.cellView(i, column), row.value(column)) << column;
            EXPECT_EQ(cells.value(column), row.value(column)) << column;
        }
    }
    EXPECT_EQ(rows.value(-1), QStringList());
    EXPECT_EQ(rows.value(rows.size()), QStringList());
    // Range-for and reading from the end give the same rows in order.
    QList<QStringList> walked;
    for (const QStringList& row : rows)
        walked << row;
    EXPECT_EQ(walked, cases);
    QList<QStringList> backwards;
    for (auto it = rows.crbegin(); it != rows.crend(); ++it)
        backwards.prepend(*it);
    EXPECT_EQ(backwards, cases);
}

TEST(PayrollRowsTest, RowsChangeOnlyThroughTheirOwnCalls)
{
    PayrollRows rows{payRow("1/2/25", "Ann", "101"), payRow("1/9/25", "Bob", "102")};
    rows << payRow("1/16/25", "Cy", "103");
    // The new text is longer than the old, so the cell after it is read as well, to show that it
    // kept its place.
    rows.setCell(1, 1, QStringLiteral("Bob Lee"));
    EXPECT_EQ(rows.cell(1, 1), "Bob Lee");
    EXPECT_EQ(rows.cell(1, 2), "102");
    // A cell past a short row's end lengthens it with empty cells.
    rows.append({QStringLiteral("2/1/25")});
    rows.setCell(3, 4, QStringLiteral("5.00"));
    EXPECT_EQ(rows.at(3), (QStringList{"2/1/25", "", "", "", "5.00"}));

    rows.replace(0, payRow("1/3/25", "Ann", "100"));
    rows.insert(1, payRow("1/4/25", "Dee", "99"));
    // Cell 2 now runs 100, 99, 102, 103, and the short row has moved to index 4, so this removes
    // that one.
    rows.removeAt(4);
    EXPECT_EQ(rows.size(), 4);
    rows.reorder({3, 2, 1, 0});
    QStringList refs;
    for (qsizetype i = 0; i < rows.size(); ++i)
        refs << rows.cell(i, 2);
    EXPECT_EQ(refs, (QStringList{"103", "102", "99", "100"}));
    rows.removeLast();
    EXPECT_EQ(rows.last().value(2), "99");

    PayrollRows more{payRow("3/1/25", "Eve", "200")};
    rows += more;
    EXPECT_EQ(rows.size(), 4);
    EXPECT_EQ(rows.last().value(1), "Eve");
    const PayrollRows copy = rows;
    EXPECT_EQ(copy, rows);
    // The edit must reach rows alone: if the copy shared it, the two would still compare equal.
    rows.setCell(0, 0, QStringLiteral("4/1/25"));
    EXPECT_FALSE(copy == rows);
    rows.clear();
    EXPECT_TRUE(rows.isEmpty());
}
