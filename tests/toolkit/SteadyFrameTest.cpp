/*
 * Warms a scene up for ten frames, then compares the allocation counter before and after thirty
 * more.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "ToolkitFixture.h"
#include "UiScene.h"

// Both are defined in AllocationCounter.cpp; the declarations must keep the same types, as the
// linker joins them by name.
extern std::atomic<long> g_toolkitTestAllocations;
extern const bool g_toolkitCountsAllocations;

class SteadyFrameTest : public ToolkitFixture {};

TEST_F(SteadyFrameTest, AFrameOfAnIdleUiWithTheDispatcherAllocatesNothing) {
    if (!g_toolkitCountsAllocations) GTEST_SKIP() << "allocations are not counted in this build";
    MakeCamera();
    toolkit_testing::BuildUiScene(10, 300);
    input->MouseMove(At(-300, -200));  // over a collider: hover, raycasts every frame
    Frames(10);
    const long before = g_toolkitTestAllocations.load();
    Frames(30);
    EXPECT_EQ(g_toolkitTestAllocations.load() - before, 0);
}
