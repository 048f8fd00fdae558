/*
 * Checks how the shared bundle objects are requested and how long bundle names are kept for the
 * badges that wait on them. A badge registers its bundle name with the cache, an arriving bundle
 * refreshes the matching badges, and a release pass drops the names that no live waiter still
 * carries. Passes come from the clock, from a direct call or from an arrival, and the release
 * count adds up across them.
 */
#include <gtest/gtest.h>

#include "AssetsFixture.h"
#include "assets/CBundleObjectCache.h"
#include "assets/CStartupDataSequence.h"
#include "engine/io/Resources.h"
#include "widgets/CStateBadge.h"

namespace {

// A badge that keeps waiting while told to.
class CWaitingBadge : public CStateBadge {
    ENGINE_COMPONENT(CWaitingBadge, CStateBadge)
public:
    // The result decides whether the badge goes on waiting: true keeps it among the cache's
    // waiters, false lets the cache drop it after this refresh.
    bool Refresh() override {
        ++refreshes;
        return keepWaiting;
    }
    bool keepWaiting = false;
    int refreshes = 0;
};
ENGINE_REGISTER(CWaitingBadge);

class BundleObjectCacheTest : public AssetsFixture {
protected:
    void SetUp() override {
        mc = MakeMainController();
        // With the start-up sequence already done, its own downloads do not mix with the requests
        // counted here.
        mc->GetStartupDataSequence()->SetStep(CStartupDataSequence::kDone);
        mc->GetDownloadManager()->SetBaseAddress(false, Base());
        cache = mc->GetBundleObjectCache();
        ASSERT_NE(cache, nullptr);
    }
    CWaitingBadge* Badge(const std::string& bundle, bool hold = false) {
        auto* badge = engine::GameObject::Create("badge " + bundle)->AddComponent<CWaitingBadge>();
        badge->bundleName = bundle;
        badge->holdFlag = hold ? 1 : 0;
        // The name must be set before this call, since the cache records it here. Tests that
        // change bundleName afterwards leave the recorded name without a waiter.
        cache->AddWaiter(badge);
        return badge;
    }

    CMainController* mc = nullptr;
    CBundleObjectCache* cache = nullptr;
};

TEST_F(BundleObjectCacheTest, OnlyTheThreeEntriesAreAskedForAndEachOnlyOnce) {
    server.SetStatus(BundlePath(CBundleObjectCache::kEntryNames[0]), 404);
    mc->GetDownloadManager()->SetMaxAttempts(1);
    EXPECT_EQ(cache->GetObject("not_shared"), nullptr);
    EXPECT_FALSE(mc->GetDownloadManager()->IsKnown("not_shared", true));
    const std::string name(CBundleObjectCache::kEntryNames[0]);
    EXPECT_EQ(cache->GetObject(name), nullptr);
    // Waits until the failed download has left the manager as well, so that the count read next is
    // final.
    ASSERT_TRUE(FramesUntil([&] { return server.RequestCount(BundlePath(name)) > 0 &&
                                         mc->GetDownloadManager()->GetWorkCount() == 0; }));
    const int asked = server.RequestCount(BundlePath(name));
    EXPECT_EQ(cache->GetObject(name), nullptr);
    Frames(5);
    EXPECT_EQ(server.RequestCount(BundlePath(name)), asked);
    EXPECT_TRUE(cache->FindEntry(name)->requested);
}

// Unheld names go every 30 s of real time; a waiter with the hold flag keeps
// them all until it is gone.
TEST_F(BundleObjectCacheTest, AReleasePassEveryThirtySecondsUnloadsWhatNoLiveWaiterNames) {
    CWaitingBadge* holder = Badge("held_by_flag", true);
    CWaitingBadge* gone = Badge("orphan");
    engine::Object::DestroyImmediate(gone->gameObject());
    // The pass at 30 s keeps even "orphan", whose badge is gone, because of the holder's flag. The
    // next stops are at 56 s, before the second pass, and at 62 s, after it.
    Seconds(31.0);
    EXPECT_EQ(cache->GetNames(), (std::vector<std::string>{"held_by_flag", "orphan"}));

    engine::Object::DestroyImmediate(holder->gameObject());
    Seconds(25.0);
    EXPECT_EQ(cache->GetNames().size(), 2u);
    // Between passes its Update sleeps; the next pass still comes on time.
    EXPECT_TRUE(cache->updateAsleep());
    Seconds(6.0);
    EXPECT_TRUE(cache->GetNames().empty());
    EXPECT_EQ(cache->GetReleaseCount(), 2);
    EXPECT_EQ(cache->GetWaiterCount(), 0u);
}

TEST_F(BundleObjectCacheTest, TheSeventeenthReleaseSweepsUnusedAssets) {
    // Renaming after registration leaves 16 recorded names that no badge carries, so one pass
    // releases them all and the count stands at 16. The next release is the seventeenth, which
    // sweeps and sets the count back to 0.
    for (int i = 0; i < 16; ++i) Badge("b" + std::to_string(i))->bundleName = "renamed";
    cache->ReleasePass();
    EXPECT_EQ(cache->GetReleaseCount(), 16);
    const auto sweeps = engine::Resources::unloadUnusedAssetsCount();
    Badge("last")->bundleName = "renamed";
    cache->ReleasePass();
    EXPECT_EQ(cache->GetReleaseCount(), 0);
    EXPECT_EQ(engine::Resources::unloadUnusedAssetsCount(), sweeps + 1);
}

// Arrivals compare names in lower case; a pass runs at once at exactly 20 names.
TEST_F(BundleObjectCacheTest, AnArrivalRefreshesItsWaitersAndTwentyNamesReleaseAtOnce) {
    CWaitingBadge* waits = Badge("Icons");
    waits->keepWaiting = true;
    CWaitingBadge* done = Badge("icons");
    CWaitingBadge* other = Badge("other");
    cache->OnBundleLoaded("ICONS");
    EXPECT_EQ(waits->refreshes, 1);
    EXPECT_EQ(done->refreshes, 1);
    EXPECT_EQ(other->refreshes, 0);
    // Of three waiters only "done" left: "waits" asked to stay and "other" was not matched.
    EXPECT_EQ(cache->GetWaiterCount(), 2u);

    // Names are recorded with their case, so "Icons", "icons" and "other" make three, and 17 more
    // reach exactly 20. The pass then drops the 17 renamed ones and "icons", whose badge no longer
    // waits.
    for (int i = 0; i < 17; ++i) Badge("n" + std::to_string(i))->bundleName = "renamed";
    ASSERT_EQ(cache->GetNames().size(), 20u);
    cache->OnBundleLoaded("unrelated");
    EXPECT_EQ(cache->GetNames(), (std::vector<std::string>{"Icons", "other"}));
}

}  // namespace
