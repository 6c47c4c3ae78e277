/*
 * Checks that JournalModel refuses a row order that is not a complete permutation, and that it
 * offers its headings in full words under a separate role. Changing rows takes the key from
 * test::booksKey(); reading them does not.
 */
#include "books/JournalModel.h"
#include "support/BooksDoor.h"

#include <gtest/gtest.h>

using namespace vostan;

TEST(JournalModelTest, ReorderTakesOnlyAReorderingOfEveryRow)
{
    JournalModel model(JournalKind::General);
    for (const char* d : {"a", "b", "c"})
        model.appendRow(test::booksKey(), JournalRow({"3/1/21", d}));
    const auto descriptions = [&model] {
        QStringList out;
        for (int r = 0; r < model.rowCount(); ++r)
            out << model.cell(r, Col::Description);
        return out;
    };
    // The first order repeats a row, the second leaves one out and the third names a row that does
    // not exist. Carrying one out would lose or double rows, so the list stays as it was.
    model.reorderRows(test::booksKey(), {0, 0, 1});
    model.reorderRows(test::booksKey(), {2, 1});
    model.reorderRows(test::booksKey(), {0, 1, 3});
    EXPECT_EQ(descriptions(), (QStringList{"a", "b", "c"}));
    // Each number is the old index of the row that comes to that place, so 2 first brings "c" to
    // the top.
    model.reorderRows(test::booksKey(), {2, 0, 1});
    EXPECT_EQ(descriptions(), (QStringList{"c", "a", "b"}));
}

// A screen reader hears the headings in words, the hidden columns' too; the
// headings shown stay as they are.
TEST(JournalModelTest, HeadingsAreSpokenInWords)
{
    const vostan::JournalModel sales(vostan::JournalKind::Sales);
    QStringList shown;
    QStringList spoken;
    for (int column = 0; column < sales.columnCount(); ++column) {
        shown << sales.headerData(column, Qt::Horizontal).toString();
        spoken << sales.headerData(column, Qt::Horizontal, Qt::AccessibleTextRole).toString();
    }
    EXPECT_EQ(shown.mid(2, 2), (QStringList{"Ref", "Acct"}));
    EXPECT_EQ(spoken, (QStringList{"Date", "Description", "Reference", "Account", "Debit", "Credit",
                                   "Journal", "Title", "Sort key", "Taxable sales", "Job reference",
                                   "Folio date", "Street", "City"}));
}
