// The one-shot relay: the key-input panel spawns an effect, its frames play
// once, the caller hears of the end, and the panel destroys the object and
// cools down for 15 s of real time.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../core/CoreFixture.h"
#include "battle/CKeyInputPanel.h"
#include "core/CManagerHub.h"
#include "engine/objects/Time.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UISprite.h"
#include "widgets/CSpriteAnimRelay.h"

namespace {

// The tests have the hub's key-input panel spawn effects and follow them to their end. This helper
// makes an atlas of three frames whose names share the "burst_" prefix passed to SpawnEffect. The
// panel starts a spawned effect in the next frame, its relay plays the frames once and reports to
// the caller, and the panel then removes the object and begins its cool-down. Simulated time
// drives all of this, so the tests have to step frames before they check.
std::shared_ptr<UIAtlas> RelayFrames() {
    auto atlas = std::make_shared<UIAtlas>("fx");
    for (const char* name : {"burst_01", "burst_02", "burst_03"}) {
        UIAtlasSprite s;
        s.name = name;
        s.outer = engine::Rect(0, 0, 8, 8);
        s.inner = s.outer;
        atlas->spriteList().push_back(s);
    }
    return atlas;
}

}  // namespace

class SpriteAnimRelayTest : public CoreFixture {
protected:
    void SetUp() override {
        hub = MakeHub();
        panel = hub->GetKeyInputPanel();
        ASSERT_NE(panel, nullptr) << "the hub's creation rows make it";
    }
    CManagerHub* hub = nullptr;
    CKeyInputPanel* panel = nullptr;
    std::vector<std::pair<int, std::string>> calls;
};

TEST_F(SpriteAnimRelayTest, TheEffectPlaysOnceThenThePanelDestroysItAndCoolsDown) {
    // The second pass begins while the panel still cools down from the first, so the cool-down
    // must not hold back SpawnEffect.
    for (const bool keepVisible : {false, true}) {
        SCOPED_TRACE(keepVisible);
        calls.clear();
        // The callback captures `go` by reference, and `go` gets its value only when SpawnEffect
        // returns. This works because the callback runs in a later frame, not inside the call.
        engine::GameObject* go = panel->SpawnEffect(
            RelayFrames(), "burst_", keepVisible, 30, [&](int code, std::string_view text) {
                // The text comes as a view, so it is copied to outlast the callback.
                calls.emplace_back(code, std::string(text));
                // The object is still there when the caller hears of the end.
                EXPECT_EQ(go->activeSelf(), keepVisible);
            },
            "key-q");
        // The reference turns empty once the object is destroyed, so the check below can use it
        // where the raw pointer would dangle.
        engine::Ref<engine::GameObject> ref(go);
        ASSERT_EQ(panel->GetEffects().size(), 1u);
        Frame();
        auto* relay = go->GetComponent<CSpriteAnimRelay>();
        ASSERT_NE(relay->GetSprite(), nullptr);
        const float before = engine::Time::realtimeSinceStartup();
        Seconds(1.0);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0], std::make_pair(0, std::string("key-q")));
        EXPECT_FALSE(ref) << "destroyed by the panel";
        EXPECT_TRUE(panel->GetEffects().empty());
        // `before` was read ahead of the play and the cool-down starts at its end, so the limit
        // must lie beyond `before` plus the full length.
        EXPECT_GT(panel->GetCoolDownUntil(), before + CKeyInputPanel::kCoolDownSeconds);
        EXPECT_TRUE(panel->IsCoolingDown());
    }
}

TEST_F(SpriteAnimRelayTest, ThePanelSleepsWithNothingToStartAndASpawnStartsItsPlayInTheNextFrame) {
    Frame();
    EXPECT_TRUE(panel->updateAsleep());
    engine::GameObject* go = panel->SpawnEffect(RelayFrames(), "burst_", false, 30, {}, "key-w");
    // The spawn itself has to wake the panel, or no update would come to start the play. One frame
    // starts it, and with nothing left to start the panel is asleep again after the next.
    EXPECT_FALSE(panel->updateAsleep());
    Frame();
    EXPECT_EQ(go->GetComponent<CSpriteAnimRelay>()->GetCallbackArg(), "key-w") << "started in this frame";
    Frame();
    EXPECT_TRUE(panel->updateAsleep());
}

TEST_F(SpriteAnimRelayTest, AnObjectWithoutASpriteKeepsOnlyTheVisibleSwitch) {
    auto* relay = engine::GameObject::Create("bare")->AddComponent<CSpriteAnimRelay>();
    bool called = false;
    relay->Play("burst_", true, 30, [&](int, std::string_view) { called = true; }, "arg");
    EXPECT_TRUE(relay->GetKeepVisible());
    // Play stores the visible switch, but without a sprite it goes no further: the argument is not
    // kept and the callback never runs.
    EXPECT_TRUE(relay->GetCallbackArg().empty());
    Seconds(1.0);
    EXPECT_FALSE(called);
    EXPECT_EQ(panel->GetCoolDownUntil(), 0.0f);
}

TEST_F(SpriteAnimRelayTest, ReleasingTakesTheNewestEntryOfTheObject) {
    engine::GameObject* first = panel->SpawnEffect(RelayFrames(), "burst_", false, 30, {}, "a");
    engine::GameObject* second = panel->SpawnEffect(RelayFrames(), "burst_", false, 30, {}, "b");
    // The entry is found by the object and not by the text, so the second effect stays although
    // the text matches neither.
    panel->ReleaseEffect("ignored", first);
    ASSERT_EQ(panel->GetEffects().size(), 1u);
    EXPECT_EQ(panel->GetEffects()[0].object.get(), second);
    EXPECT_FALSE(first->activeSelf());
    // An object the panel does not hold changes no entry but restarts the cool-down.
    panel->ReleaseEffect("x", nullptr);
    EXPECT_EQ(panel->GetEffects().size(), 1u);
    EXPECT_TRUE(panel->IsCoolingDown());
}
