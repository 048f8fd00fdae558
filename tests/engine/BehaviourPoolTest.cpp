#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/objects/BehaviourPool.h"

namespace {

using engine::BehaviourPool;

// Places of mixed sizes, freed and taken again, never overlap and keep the
// alignment a script needs; sizes past the pooled range still work.
TEST(BehaviourPool, PlacesOfMixedSizesAreAlignedAndApart) {
    const std::size_t sizes[] = {8, 24, 100, 112, 500, 1024, 1025, 4000};
    std::vector<std::pair<std::byte*, std::size_t>> live;
    auto take = [&](std::size_t size) {
        auto* p = static_cast<std::byte*>(BehaviourPool::Allocate(size));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % alignof(std::max_align_t), 0u) << size;
        std::memset(p, static_cast<int>(live.size() & 0xff), size);
        live.emplace_back(p, size);
    };
    for (int round = 0; round < 40; ++round)
        for (std::size_t size : sizes) take(size);
    // Free every other place, then take as many again so the freed ones are handed out anew.
    std::vector<std::pair<std::byte*, std::size_t>> kept;
    for (std::size_t i = 0; i < live.size(); ++i) {
        if (i % 2) BehaviourPool::Free(live[i].first, live[i].second);
        else kept.push_back(live[i]);
    }
    std::vector<int> marks;
    for (std::size_t i = 0; i < live.size(); i += 2) marks.push_back(static_cast<int>(i & 0xff));
    live = kept;
    for (int round = 0; round < 20; ++round)
        for (std::size_t size : sizes) take(size);
    for (std::size_t i = 0; i < kept.size(); ++i)
        for (std::size_t b = 0; b < kept[i].second; ++b)
            ASSERT_EQ(static_cast<int>(kept[i].first[b]), marks[i]) << "place " << i << " was overwritten";
    for (std::size_t i = kept.size(); i < live.size(); ++i)
        for (std::size_t b = 0; b < live[i].second; ++b)
            ASSERT_EQ(static_cast<int>(live[i].first[b]), static_cast<int>(i & 0xff));
    for (auto& [p, size] : live) BehaviourPool::Free(p, size);
}

}  // namespace
