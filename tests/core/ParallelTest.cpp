#include "core/Parallel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

using namespace vostan;

namespace {

struct Item {
    int key;
    int index;
    bool operator==(const Item&) const = default;
};

bool itemLess(const Item& a, const Item& b)
{
    return a.key != b.key ? a.key < b.key : a.index < b.index;
}

} // namespace

TEST(ParallelTest, ALargeSortOnThreadsGivesTheOrderOfOneSort)
{
    // Most items share one of a few keys, as the rows of a day share their
    // date, and some keys are rare: the ranges the threads sort are uneven.
    for (const int keys : {1, 7, 5000, 1'000'000}) {
        SCOPED_TRACE(keys);
        std::mt19937 random(3);
        std::vector<Item> items;
        for (int i = 0; i < 400'000; ++i)
            items.push_back({static_cast<int>(random() % static_cast<unsigned>(keys)), i});
        std::shuffle(items.begin(), items.end(), random);
        std::vector<Item> expected = items;
        std::sort(expected.begin(), expected.end(), itemLess);
        parallelSort(items, itemLess);
        EXPECT_EQ(items, expected);
    }
    std::vector<Item> few{{2, 0}, {1, 1}};
    parallelSort(few, itemLess);
    EXPECT_EQ(few, (std::vector<Item>{{1, 1}, {2, 0}}));
}
