#include "core/TextIds.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vostan;

TEST(TextIdsTest, EachDistinctTextKeepsTheNumberItWasFirstGiven)
{
    // Short texts are their own keys; texts past sixteen bytes that share
    // their first sixteen, an empty text and one with a NUL are told apart
    // by their whole bytes.
    const std::vector<QByteArray> texts{"3/5/21",
                                        "",
                                        "601",
                                        "Office Depot #114",
                                        "Office Depot #115",
                                        "Office Depot #11",
                                        QByteArray("60\0"
                                                   "1",
                                                   4),
                                        "\xC3\x89mile"};
    TextIds ids;
    for (size_t i = 0; i < texts.size(); ++i) {
        bool isNew = false;
        EXPECT_EQ(ids.id(texts[i], &isNew), static_cast<int>(i)) << i;
        EXPECT_TRUE(isNew) << i;
    }
    // Enough more texts that the table grows several times over.
    for (int i = 0; i < 5000; ++i)
        ids.id(QByteArray::number(i) + "/1/2021");
    ASSERT_EQ(ids.count(), static_cast<int>(texts.size()) + 5000);
    for (size_t i = 0; i < texts.size(); ++i) {
        bool isNew = true;
        EXPECT_EQ(ids.id(texts[i], &isNew), static_cast<int>(i)) << i;
        EXPECT_FALSE(isNew) << i;
        EXPECT_EQ(ids.text(static_cast<int>(i)), texts[i]) << i;
    }
    EXPECT_EQ(ids.id("4999/1/2021"), static_cast<int>(texts.size()) + 4999);
}
