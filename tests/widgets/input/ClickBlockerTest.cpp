// The hub's click blocker: its collider under the UI anchor, and the hide
// that comes 0.3 s of real time after the request, only while it is shown.

#include <gtest/gtest.h>

#include "PointerFixture.h"
#include "engine/objects/Time.h"
#include "engine/physics/BoxCollider.h"
#include "screens/module19/CClickBlocker.h"
#include "toolkit/UIAnchor.h"

namespace {

using engine::GameObject;

class ClickBlockerTest : public PointerFixture {
protected:
    void SetUp() override {
        engine::Camera* main = MakeCamera("Main Camera");
        anchor = GameObject::Create("Anchor");
        anchor->transform()->SetParent(main->transform(), false);
        anchor->AddComponent<UIAnchor>();
        MakeHub();
        blocker = hub->GetClickBlocker();
        ASSERT_NE(blocker, nullptr);
    }
    GameObject* anchor = nullptr;
    CClickBlocker* blocker = nullptr;
};

TEST_F(ClickBlockerTest, TheHubsBlockerIsALargeInactiveColliderUnderTheAnchor) {
    GameObject* go = blocker->GetBlocker();
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->transform()->parent(), anchor->transform());
    EXPECT_EQ(go->name(), CClickBlocker::kBlockerName);
    ASSERT_NE(go->GetComponent<engine::BoxCollider>(), nullptr);
    EXPECT_EQ(go->GetComponent<engine::BoxCollider>()->size(), engine::Vector3(1000, 1000, 200));
    EXPECT_FALSE(blocker->IsShown());
}

TEST_F(ClickBlockerTest, AHideAskedWhileHiddenIsDroppedAndAShowCancelsAPendingOne) {
    blocker->ScheduleHide();
    blocker->Show();
    Seconds(1.0);
    EXPECT_TRUE(blocker->IsShown());  // the early request did not count

    blocker->ScheduleHide();
    Seconds(0.25);
    EXPECT_TRUE(blocker->IsShown());
    blocker->Show();  // a new drag: the hide is off
    Seconds(0.5);
    EXPECT_TRUE(blocker->IsShown());

    blocker->ScheduleHide();
    Seconds(0.25);
    EXPECT_TRUE(blocker->IsShown());
    Seconds(0.1);
    EXPECT_FALSE(blocker->IsShown());
}

TEST_F(ClickBlockerTest, TheBlockerSleepsUntilAHideIsAskedAndThenHidesInTheFirstFrameAfterItsTime) {
    Frame();
    EXPECT_TRUE(blocker->updateAsleep()) << "nothing pending";
    blocker->Show();
    Frame();
    EXPECT_TRUE(blocker->updateAsleep()) << "shown, no hide asked";

    blocker->ScheduleHide();
    const float hideAt = engine::Time::realtimeSinceStartup() + CClickBlocker::kHideDelay;
    Frame();
    EXPECT_TRUE(blocker->updateAsleep()) << "it waits for the due time";
    // Each frame as an Update that looked every frame would see it.
    for (bool due = false; !due;) {
        Frame(0.03);
        due = engine::Time::realtimeSinceStartup() > hideAt;
        ASSERT_EQ(blocker->IsShown(), !due) << engine::Time::realtimeSinceStartup();
    }
    EXPECT_TRUE(blocker->updateAsleep());
}

}  // namespace
