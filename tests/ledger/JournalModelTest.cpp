#include "ledger/JournalModel.h"

#include <gtest/gtest.h>

using namespace vostan;

TEST(JournalModelTest, ReorderTakesOnlyAReorderingOfEveryRow)
{
    JournalModel model(JournalKind::General);
    for (const char* d : {"a", "b", "c"})
        model.appendRow(JournalRow({"3/1/21", d}));
    const auto descriptions = [&model] {
        QStringList out;
        for (int r = 0; r < model.rowCount(); ++r)
            out << model.cell(r, Col::Description);
        return out;
    };
    model.reorderRows({0, 0, 1});
    model.reorderRows({2, 1});
    model.reorderRows({0, 1, 3});
    EXPECT_EQ(descriptions(), (QStringList{"a", "b", "c"}));
    model.reorderRows({2, 0, 1});
    EXPECT_EQ(descriptions(), (QStringList{"c", "a", "b"}));
}
