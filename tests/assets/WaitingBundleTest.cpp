// A bundle the game waits for: the request goes out, the wait indicator
// keeps the interface busy, the hub keeps the mode, and the wait ends with the
// download, whether it arrived or failed.

#include <gtest/gtest.h>

#include "AssetsFixture.h"
#include "assets/CBundleCache.h"
#include "assets/CDownloadManager.h"
#include "assets/CStartupDataSequence.h"
#include "core/CIdleMonitor.h"
#include "engine/bundles/BundleWriter.h"
#include "engine/bundles/Prefab.h"
#include "engine/io/WWW.h"
#include "feedback/CWaitIndicator.h"

namespace {

class WaitingBundleTest : public AssetsFixture {
protected:
    void SetUp() override {
        mc = MakeMainController();
        hub = MakeHub();
        manager = mc->GetDownloadManager();
        ASSERT_NE(manager, nullptr);
        mc->GetStartupDataSequence()->SetStep(CStartupDataSequence::kDone);
        manager->SetBaseAddress(false, Base());
        wait = AppGlobals::GetWaitIndicator();
        ASSERT_NE(wait, nullptr);
    }

    CMainController* mc = nullptr;
    CManagerHub* hub = nullptr;
    CDownloadManager* manager = nullptr;
    CWaitIndicator* wait = nullptr;
};

TEST_F(WaitingBundleTest, TheWaitLastsAsLongAsTheDownloadArrivedOrFailed) {
    WriteBundle("scene_here", {{"main", "x"}});
    server.SetStatus(BundlePath("scene_gone"), 404);
    manager->SetMaxAttempts(1);
    for (const char* name : {"scene_here", "scene_gone"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(mc->OpenWaitingBundle(name, 8, 4, 0));
        EXPECT_TRUE(wait->IsBusy());
        EXPECT_FALSE(hub->IsUIShown()) << "the interface waits with the game";
        EXPECT_EQ(hub->GetWaitMode(), 4);
        EXPECT_EQ(mc->GetWaitingBundles(), std::vector<std::string>{name});
        ASSERT_TRUE(FramesUntil([&] { return !wait->IsBusy(); }));
        EXPECT_TRUE(mc->GetWaitingBundles().empty());
        EXPECT_TRUE(hub->IsUIShown());
    }
    EXPECT_EQ(server.RequestCount(BundlePath("scene_here")), 1);
}

// In main play the game waits in state 5 and goes on in state 4 once the
// last bundle it waited for has ended.
TEST_F(WaitingBundleTest, MainPlayWaitsInStateFiveUntilTheLastBundleEnds) {
    // Main play without the idle monitor's conditions.
    engine::Object::DestroyImmediate(mc->GetIdleMonitor());
    hub->SetGameState(CManagerHub::kStateIdleTimeout);
    hub->SetGameState(CManagerHub::kStateMainPlay);
    ASSERT_EQ(hub->GetGameState(), CManagerHub::kStateMainPlay);
    WriteBundle("scene_one", {{"main", "1"}});
    WriteBundle("scene_two", {{"main", "2"}});
    ASSERT_TRUE(mc->OpenWaitingBundle("scene_one", 8, 4, 0));
    ASSERT_TRUE(mc->OpenWaitingBundle("scene_two", 8, 4, 0));
    EXPECT_EQ(hub->GetGameState(), CManagerHub::kStateWaitingBundle);
    ASSERT_TRUE(FramesUntil([&] { return mc->GetWaitingBundles().size() < 2; }));
    if (!mc->GetWaitingBundles().empty()) {
        EXPECT_EQ(hub->GetGameState(), CManagerHub::kStateWaitingBundle) << "one is still awaited";
        EXPECT_TRUE(wait->IsBusy());
    }
    ASSERT_TRUE(FramesUntil([&] { return mc->GetWaitingBundles().empty(); }));
    EXPECT_EQ(hub->GetGameState(), CManagerHub::kStateMainPlay);
    EXPECT_FALSE(wait->IsBusy());
}

// What play took with a release mark while it waited for a bundle is let
// go when main play goes on from that wait, and only then.
TEST_F(WaitingBundleTest, BundlesMarkedDuringTheWaitAreReleasedWhenMainPlayGoesOn) {
    engine::Object::DestroyImmediate(mc->GetIdleMonitor());
    hub->SetGameState(CManagerHub::kStateIdleTimeout);
    hub->SetGameState(CManagerHub::kStateMainPlay);
    CBundleCache* cache = mc->GetBundleCache();
    ASSERT_NE(cache, nullptr);
    for (const char* pack : {"probe_pack", "other_pack"}) {
        engine::BundleWriter writer;
        writer.Add(std::string(pack) + "_probe", engine::Prefab::kTypeName, "{}");
        writer.WriteTo(site.path() / BundlePath(pack).substr(1));
        auto request = std::make_shared<engine::WWW>(Base() + BundlePath(pack).substr(1));
        ASSERT_TRUE(FramesUntil([&] { return request->isDone(); }));
        cache->Add(pack, request, CBundleCache::kKindObjects);
    }
    WriteBundle("scene_one", {{"main", "1"}});
    ASSERT_TRUE(mc->OpenWaitingBundle("scene_one", 8, 4, 0));
    ASSERT_NE(cache->LoadAsset("probe_pack_probe", true), nullptr);
    ASSERT_TRUE(FramesUntil([&] { return hub->GetGameState() == CManagerHub::kStateMainPlay; }));
    EXPECT_FALSE(cache->Contains("probe_pack"));
    EXPECT_TRUE(cache->Contains("scene_one")) << "the awaited bundle itself is kept";

    // Main play entered from anywhere else keeps the marked bundles.
    ASSERT_NE(cache->LoadAsset("other_pack_probe", true), nullptr);
    hub->SetGameState(CManagerHub::kStateIdleTimeout);
    hub->SetGameState(CManagerHub::kStateMainPlay);
    EXPECT_TRUE(cache->Contains("other_pack"));
}

TEST_F(WaitingBundleTest, ARefusedRequestStartsNoWait) {
    EXPECT_FALSE(mc->OpenWaitingBundle("", 8, 4, 0));
    EXPECT_FALSE(mc->OpenWaitingBundle("../outside", 8, 4, 0));
    EXPECT_FALSE(wait->IsBusy());
    EXPECT_TRUE(mc->GetWaitingBundles().empty());
    EXPECT_EQ(hub->GetGameState(), CManagerHub::kStateInitial);
    // A download of a name nobody waits for ends no wait of another.
    mc->EndBundleWait("never_asked");
    EXPECT_FALSE(wait->IsBusy());
}

}  // namespace
