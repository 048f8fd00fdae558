// A map emptied and filled again keeps its entries: once they exist, a
// refill takes nothing from the heap, and the map reads as a plain one.

#include <gtest/gtest.h>

#include <map>

#include "battle/KeptEntries.h"
#include "battle/TTargetResult.h"
#include "support/AllocationCounter.h"

namespace {

using TResults = std::map<int, TTargetResult>;

TEST(KeptEntriesTest, RefillsTakeTheEntriesEmptiedBefore) {
    TKeptEntries<TResults> kept;
    TResults results;
    const TResults action{{1, TTargetResult{5, false}}, {6, TTargetResult{0, true}}, {3, TTargetResult{-2, false}}};
    kept.Assign(results, action);
    EXPECT_EQ(results, action);
    // A key already there keeps its first value.
    EXPECT_FALSE(kept.Add(results, 1, TTargetResult{9, true}));
    EXPECT_EQ(results.at(1).amount, 5);
    kept.Empty(results);
    EXPECT_TRUE(results.empty());

    TResults copy;
    const long before = testing_support::HeapAllocations();
    EXPECT_TRUE(kept.Add(results, 4, TTargetResult{7, false}));
    EXPECT_TRUE(kept.Add(results, 2, TTargetResult{1, true}));
    kept.Empty(results);
    kept.Assign(results, action);
    kept.Assign(results, results);
    if (testing_support::CountsAllocations()) {
        EXPECT_EQ(testing_support::HeapAllocations() - before, 0);
    }
    EXPECT_EQ(results, action);
    kept.Assign(copy, results);
    EXPECT_EQ(copy, action);
}

}  // namespace
