/*
 * Drives forms::OrderIndex with a seeded random mix of appends and removals and checks it against
 * a vector of live slots kept in append order. Count, Position and SlotAt are 1-based over live
 * slots only. After Clear, Append starts again at slot 0.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/forms/OrderIndex.h"

// Positions after random removals agree with a plain list, across the index's growth steps.
TEST(OrderIndex, AgreesWithAPlainListThroughGrowthAndRemovals) {
    forms::OrderIndex index;
    std::vector<std::size_t> live;  // slots in order
    std::mt19937 rng(7);
    for (int round = 0; round < 3000; ++round) {
        // About two rounds in three append. An empty list always appends, so Kill is only given a
        // live slot.
        if (live.empty() || rng() % 3 != 0) {
            live.push_back(index.Append());
        } else {
            const std::size_t at = rng() % live.size();
            index.Kill(live[at]);
            live.erase(live.begin() + static_cast<std::ptrdiff_t>(at));
        }
        if (round % 97 == 0 || round > 2990) {
            ASSERT_EQ(index.Count(), static_cast<long>(live.size()));
            for (std::size_t i = 0; i < live.size(); ++i) {
                ASSERT_EQ(index.Position(live[i]), static_cast<long>(i + 1)) << round;
                ASSERT_EQ(index.SlotAt(static_cast<long>(i + 1)), live[i]) << round;
            }
        }
    }
    index.Clear();
    EXPECT_EQ(index.Count(), 0);
    EXPECT_EQ(index.Append(), 0u);
}
