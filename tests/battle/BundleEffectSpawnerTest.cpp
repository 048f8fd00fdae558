/*
 * Takes the effect spawner through the life of a request: accepted once a default parent exists,
 * held without an instance until its bundle is reported, then placed under that parent with a
 * handle that reports the end. The tests play the loader's part by calling the loaded and failed
 * handlers themselves. Outcomes arrive through callbacks that all write to one list, 0 for an
 * effect that finished and 1 for one that could not be shown. A frame has to pass after the
 * default parent is made, since the spawner finds it in its own update.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "BattleSlotPanels.h"
#include "services/CCommonUtil.h"
#include "battle/CBattleController.h"
#include "battle/CBundleEffectSpawner.h"
#include "battle/CLineupPanel.h"
#include "core/CoreFixture.h"
#include "engine/objects/Time.h"
#include "engine/objects/Transform.h"
#include "engine/media/Texture2D.h"
#include "scenes/CEffectHandle.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UISprite.h"
#include "ui/CSpriteFrameAnim.h"
#include "ui/CWindowHost.h"

namespace {

// The spawner belongs to the hub and is only fetched here, so each test first checks or relies on
// it being there.
class BundleEffectSpawnerTest : public CoreFixture {
protected:
    BundleEffectSpawnerTest() {
        MakeMainController();
        engine::GameObject::Create("UI Root")->AddComponent<CWindowHost>();
        hub = MakeHub();
        battle_test::FreshController(hub);
        spawner = hub->GetBundleEffectSpawner();
    }

    // The callback holds `this`, so it may only be called while the fixture lives. Results are
    // appended in the order they are reported.
    TEffectRequest::Callback Record() {
        return [this](std::int32_t result, const std::string& name) { heard.emplace_back(result, name); };
    }

    CManagerHub* hub = nullptr;
    CBundleEffectSpawner* spawner = nullptr;
    std::vector<std::pair<std::int32_t, std::string>> heard;
};

// The default parent is looked for every frame until found, however it
// comes to be findable: made, renamed, or switched on (under a parent too).
TEST_F(BundleEffectSpawnerTest, TheDefaultParentIsFoundTheFrameAfterItBecomesFindable) {
    ASSERT_NE(spawner, nullptr);
    const std::string name(CBundleEffectSpawner::kDefaultParentName);
    struct TCase {
        const char* what;
        engine::GameObject* (*prepare)(const std::string& name);  // not findable yet
        void (*reveal)(engine::GameObject* go, const std::string& name);
    };
    // The lambdas capture nothing, which lets them convert to the plain function pointers of
    // TCase. The first one names its return type because a bare nullptr would otherwise give it a
    // type that does not convert.
    const TCase cases[] = {
        {"made", [](const std::string&) -> engine::GameObject* { return nullptr; },
         [](engine::GameObject*, const std::string& n) { engine::GameObject::Create(n); }},
        {"renamed", [](const std::string&) { return engine::GameObject::Create("Elsewhere"); },
         [](engine::GameObject* go, const std::string& n) { go->set_name(n); }},
        {"switched on", [](const std::string& n) {
             engine::GameObject* go = engine::GameObject::Create(n);
             go->SetActive(false);
             return go;
         },
         [](engine::GameObject* go, const std::string&) { go->SetActive(true); }},
        {"its parent switched on", [](const std::string& n) {
             // The child's own switch stays on and only the holder is off, so the search has to
             // respect the parents' state. The holder is returned because it is the object to
             // reveal.
             engine::GameObject* parent = engine::GameObject::Create("Holder");
             engine::GameObject::Create(n)->transform()->SetParent(parent->transform());
             parent->SetActive(false);
             return parent;
         },
         [](engine::GameObject* go, const std::string&) { go->SetActive(true); }},
    };
    for (const TCase& c : cases) {
        engine::GameObject* go = c.prepare(name);
        // Several frames without a result let the spawner look, find nothing and go to sleep
        // before the scene changes.
        for (int i = 0; i < 3; ++i) Frame();
        EXPECT_EQ(spawner->GetDefaultParent(), nullptr) << c.what;
        // Asleep between sweeps: the scene change wakes it to look again.
        EXPECT_TRUE(spawner->updateAsleep()) << c.what;
        c.reveal(go, name);
        // One frame must be enough: the change wakes the sleeping spawner and the same frame's
        // search finds the object.
        Frame();
        engine::GameObject* found = spawner->GetDefaultParent();
        ASSERT_NE(found, nullptr) << c.what;
        EXPECT_EQ(found->name(), name) << c.what;
        // Gone again: the next one is looked for anew.
        engine::Object::DestroyImmediate(found->transform()->root()->gameObject());
        Frame();
        // The spawner must not keep a pointer to the destroyed parent.
        EXPECT_EQ(spawner->GetDefaultParent(), nullptr) << c.what;
    }
}

TEST_F(BundleEffectSpawnerTest, RequestsWaitForTheirBundleAndArePlacedWhenItArrives) {
    ASSERT_NE(spawner, nullptr);
    EXPECT_FALSE(spawner->Spawn("SparkEffect", 12, 1, 2, 3)) << "no default parent yet";
    EXPECT_FALSE(spawner->Spawn("", 12, 1, 2, 3));
    engine::GameObject* layer = engine::GameObject::Create(std::string(CBundleEffectSpawner::kDefaultParentName));
    // Lets the spawner find the new parent; until then it refuses requests.
    Frame();
    ASSERT_EQ(spawner->GetDefaultParent(), layer);

    ASSERT_TRUE(spawner->Spawn("SparkEffect", 12, Record(), nullptr, 1, 2, 3));
    // Same name but another rate and position, so the later checks can tell that each request
    // keeps its own values.
    ASSERT_TRUE(spawner->Spawn("SparkEffect", 8, Record(), nullptr, 4, 5, 6));
    EXPECT_TRUE(spawner->HasPendingRequest("SparkEffect"));
    // The request is listed at once, but its instance stays null until the bundle is reported.
    EXPECT_EQ(spawner->GetRequest(0).instance.get(), nullptr);

    spawner->OnBundleLoaded("SparkEffect");
    ASSERT_EQ(spawner->GetRequestCount(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        engine::GameObject* effect = spawner->GetRequest(i).instance.get();
        ASSERT_NE(effect, nullptr) << i;
        EXPECT_EQ(effect->transform()->parent(), layer->transform());
        EXPECT_NE(effect->GetComponent<CEffectHandle>(), nullptr);
    }
    EXPECT_FLOAT_EQ(spawner->GetRequest(1).instance->transform()->localPosition().y, 5.0f);
    EXPECT_EQ(spawner->GetRequest(1).instance->GetComponent<CEffectHandle>()->GetFps(), 8);
    // Two requests were served by the bundle, yet its name is recorded once.
    EXPECT_EQ(spawner->GetLoadedBundles(), std::vector<std::string>{"SparkEffect"});

    // The first effect finishes: its callback hears 0 and the next sweep waits.
    spawner->GetRequest(0).instance->GetComponent<CEffectHandle>()->Complete();
    // Completing an effect removes its request at once, so the second request moves up to index 0.
    ASSERT_EQ(spawner->GetRequestCount(), 1u);
    EXPECT_EQ(heard, (std::vector<std::pair<std::int32_t, std::string>>{{0, "SparkEffect"}}));
    // The sweep time is set ahead of the present by 15 s, which holds the next automatic sweep
    // back.
    EXPECT_NEAR(spawner->GetLastSweep(), engine::Time::realtimeSinceStartup() + 15.0f, 0.01f);

    // A bundle still carried by a request survives the sweep.
    spawner->SweepUnusedBundles();
    // The remaining SparkEffect request keeps the name in the list although the sweep is called
    // directly.
    EXPECT_EQ(spawner->GetLoadedBundles().size(), 1u);
}

// Failure goes by name: both callers of the failed bundle hear 1, one call each, while the
// SparkEffect request waits on untouched.
TEST_F(BundleEffectSpawnerTest, AFailedBundleDropsEveryRequestOfItsName) {
    engine::GameObject::Create(std::string(CBundleEffectSpawner::kDefaultParentName));
    Frame();
    ASSERT_TRUE(spawner->Spawn("NoSuchEffect", 12, Record(), nullptr, 0, 0, 0));
    ASSERT_TRUE(spawner->Spawn("NoSuchEffect", 12, Record(), nullptr, 0, 0, 0));
    ASSERT_TRUE(spawner->Spawn("SparkEffect", 12, Record(), nullptr, 0, 0, 0));
    spawner->OnBundleFailed("NoSuchEffect");
    EXPECT_EQ(spawner->GetRequestCount(), 1u);
    EXPECT_EQ(heard, (std::vector<std::pair<std::int32_t, std::string>>{{1, "NoSuchEffect"}, {1, "NoSuchEffect"}}));

    // An effect that cannot be placed after its bundle came is dropped too.
    heard.clear();
    ASSERT_TRUE(spawner->Spawn("MissingEffect", 12, Record(), nullptr, 0, 0, 0));
    // The bundle is reported as loaded, but there is no such effect to create, so the caller hears
    // 1 just as for a failed load.
    spawner->OnBundleLoaded("MissingEffect");
    EXPECT_EQ(heard, (std::vector<std::pair<std::int32_t, std::string>>{{1, "MissingEffect"}}));
}

// The handle plays the effect's frames once at its rate; at the end the
// effect is hidden unless it stays visible, and the callback hears 0.
TEST_F(BundleEffectSpawnerTest, AnEffectsHandlePlaysItsFramesOnceAndReportsTheEnd) {
    auto texture = std::make_shared<engine::Texture2D>(8, 8);
    // Three sprites share the prefix and one does not, so ending on flash_3 also shows that
    // "other" was left out of the sequence.
    auto atlas = UIAtlas::FromDescription("FlashAtlas", R"({"texture":"t","sprites":[
        {"name":"flash_1","x":0,"y":0,"w":4,"h":4},{"name":"flash_2","x":0,"y":0,"w":4,"h":4},
        {"name":"flash_3","x":0,"y":0,"w":4,"h":4},{"name":"other","x":0,"y":0,"w":2,"h":2}]})", texture);
    for (const bool keepVisible : {false, true}) {
        SCOPED_TRACE(keepVisible ? "kept visible" : "hidden at the end");
        // Both passes use the same list, so the first pass's result has to go before the second
        // starts.
        heard.clear();
        engine::GameObject* effect = engine::GameObject::Create("Flash");
        auto* sprite = effect->AddComponent<UISprite>();
        sprite->set_atlas(atlas);
        effect->AddComponent<CSpriteFrameAnim>()->SetNamePrefix("flash_");
        Frame();
        effect->AddComponent<CEffectHandle>()->Init("", keepVisible, 10, Record(), "Flash");
        Frames(2);
        EXPECT_TRUE(heard.empty()) << "three frames at ten a second are still playing";
        EXPECT_TRUE(effect->activeSelf());
        // Three frames at ten a second take about 0.3 s. The limit of 120 frames makes a handle
        // that never ends fail the next check instead of looping forever.
        for (int i = 0; i < 120 && heard.empty(); ++i) Frame();
        EXPECT_EQ(heard, (std::vector<std::pair<std::int32_t, std::string>>{{0, "Flash"}}));
        EXPECT_EQ(sprite->spriteName(), "flash_3");
        EXPECT_EQ(effect->activeSelf(), keepVisible);
        // Time goes on after the end to show that the animation does not start over and report a
        // second time.
        Frames(20);
        EXPECT_EQ(heard.size(), 1u) << "it ends once";
    }
}

// The default parent is present, so a missing parent cannot be the reason the list stays empty:
// the panel's bundle name is passed over, where another name would be recorded.
TEST_F(BundleEffectSpawnerTest, ANameTheLineUpPanelClaimsIsNotTheSpawners) {
    engine::GameObject::Create(std::string(CBundleEffectSpawner::kDefaultParentName));
    Frame();
    spawner->OnBundleLoaded(CLineupPanel::kPanelBundle);
    EXPECT_TRUE(spawner->GetLoadedBundles().empty());
}

}  // namespace
