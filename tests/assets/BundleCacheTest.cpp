/*
 * Exercises the bundle cache with real bundle files that are written to the site folder and read
 * back through file requests. Each test takes the cache from a fresh main controller, adds
 * finished requests under a name and then looks at what lookups and unloads return. Requests must
 * be pumped to the end before they are added.
 */
#include <gtest/gtest.h>

#include "AssetsFixture.h"
#include "assets/CBundleCache.h"
#include "engine/io/TextAsset.h"
#include "engine/media/AudioClip.h"
#include "support/PumpRequests.h"

namespace {

class BundleCacheTest : public AssetsFixture {
protected:
    void SetUp() override {
        mc = MakeMainController();
        cache = mc->GetBundleCache();
        ASSERT_NE(cache, nullptr);
    }
    // A finished request of a bundle file.
    std::shared_ptr<engine::WWW> Fetched(std::string_view name,
                                         const std::vector<std::pair<std::string, std::string>>& texts) {
        WriteBundle(name, texts);
        // The first character of BundlePath is cut because a right-hand path starting at the root
        // would make operator/ drop site.path().
        auto request = std::make_shared<engine::WWW>("file://" + (site.path() / BundlePath(name).substr(1)).string());
        EXPECT_TRUE(testing_support::PumpUntilDone(*request));
        return request;
    }

    CMainController* mc = nullptr;
    CBundleCache* cache = nullptr;
};

// An asset of the wrong type unloads the bundle named like it; the record
// stays, and from then on it holds nothing.
TEST_F(BundleCacheTest, AnUnloadedBundleStillKeptHoldsNothing) {
    cache->Add("clip", Fetched("clip", {{"clip", "not a sound"}}), 4);
    EXPECT_EQ(cache->LoadTyped<engine::AudioClip>("clip", 4), nullptr);
    EXPECT_TRUE(cache->Contains("clip"));
    EXPECT_EQ(cache->LoadTyped<engine::TextAsset>("clip", 4), nullptr);
    EXPECT_EQ(cache->FindBundle("clip"), nullptr);
    EXPECT_TRUE(cache->UnloadBundle("clip"));
}

TEST_F(BundleCacheTest, ASecondAddKeepsTheFirstAndTenUnloadsSweepOnce) {
    cache->Add("a", Fetched("a", {{"x", "first"}}), 5);
    cache->Add("a", Fetched("a2", {{"x", "second"}}), 5);
    EXPECT_EQ(cache->Count(), 1u);
    // The lookup goes by the asset "x", not by the bundle name, and its text tells which of the
    // two files was kept.
    EXPECT_EQ(cache->FindBundle("x")->Load<engine::TextAsset>("x")->text(), "first");
    EXPECT_TRUE(HasLine("a"));
    for (int i = 0; i < 9; ++i) cache->Add("n" + std::to_string(i), Fetched("n" + std::to_string(i), {{"y", "1"}}), 5);
    EXPECT_FALSE(cache->UnloadBundle("unknown"));
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(cache->UnloadBundle("n" + std::to_string(i)));
    EXPECT_EQ(cache->GetUnloadCount(), 9);
    // The refused "unknown" was not counted, so this is the tenth unload and the count returns
    // from 9 to 0.
    EXPECT_TRUE(cache->UnloadBundle("a"));
    EXPECT_EQ(cache->GetUnloadCount(), 0);
}

}  // namespace
