/*
 * Lets a scene with a hovering pointer settle for ten frames, then requires thirty further frames
 * to leave the heap allocation count unchanged; where the build counts none, the test skips
 * itself.
 */
#include <gtest/gtest.h>

#include "ToolkitFixture.h"
#include "UiScene.h"
#include "support/AllocationCounter.h"

class IdleUiFrameTest : public ToolkitFixture {};

TEST_F(IdleUiFrameTest, AFrameOfAnIdleUiWithTheDispatcherAllocatesNothing) {
    if (!testing_support::CountsAllocations()) GTEST_SKIP() << "allocations are not counted in this build";
    MakeCamera();
    toolkit_testing::BuildUiScene(10, 300);
    input->MouseMove(At(-300, -200));  // over a collider: hover, raycasts every frame
    Frames(10);
    const long before = testing_support::HeapAllocations();
    Frames(30);
    EXPECT_EQ(testing_support::HeapAllocations() - before, 0);
}
