#include "sales/rehashPrices.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace vostan;

// A main window closed right after its ledger opened takes its price update
// with it, often before the thread has had a chance to run.
TEST(RehashPrices, AnUpdateDestroyedJustAfterItsStartEndsCleanly)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            for (int i = 0; i < 200; ++i) {
                auto* update = new rehashPrices;
                update->start(rehashPrices::kPriority);
                delete update;
            }
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
