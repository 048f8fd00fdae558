// The named asset caches: which operations destroy what they hold.

#include <gtest/gtest.h>

#include <memory>

#include "battle/CAudioClipCache.h"
#include "battle/CTextureList.h"
#include "engine/media/AudioClip.h"
#include "engine/media/Texture2D.h"
#include "support/WorldFixture.h"

namespace {

using engine::AudioClip;
using engine::Texture2D;

// The tests share ownership of every asset they check, so an asset outlives its removal from a
// container. IsDestroyed() therefore reports an explicit destroy and not the end of the last
// reference.
class NamedAssetCachesTest : public testing_support::WorldFixture {
protected:
    static std::shared_ptr<AudioClip> Clip(const char* name) { return AudioClip::Create(name, 100, 1, 8000); }
    static std::shared_ptr<Texture2D> Texture() { return std::make_shared<Texture2D>(2, 2); }
};

TEST_F(NamedAssetCachesTest, ClipCacheKeepsTheFirstClipAndOnlyRemoveDestroys) {
    CAudioClipCache cache;
    auto first = Clip("a");
    auto second = Clip("b");
    cache.AddIfAbsent("hit", first);
    // The key is taken, so the second clip is neither stored nor destroyed.
    cache.AddIfAbsent("hit", second);
    EXPECT_EQ(cache.Get("hit"), first);
    EXPECT_EQ(cache.Get(""), nullptr);
    EXPECT_EQ(cache.Get("miss"), nullptr);

    cache.Clear();
    EXPECT_EQ(cache.Get("hit"), nullptr);
    EXPECT_FALSE(first->IsDestroyed());  // a clear only lets go

    // Clear has freed the key, so the same clip can be stored again. The empty and the unknown key
    // that follow must leave it untouched.
    cache.AddIfAbsent("hit", first);
    cache.Remove("");
    cache.Remove("miss");
    EXPECT_FALSE(first->IsDestroyed());
    // Remove destroys the clip even though the test still holds a reference to it.
    cache.Remove("hit");
    EXPECT_TRUE(first->IsDestroyed());
    EXPECT_EQ(cache.Get("hit"), nullptr);
    EXPECT_FALSE(second->IsDestroyed());
}

TEST_F(NamedAssetCachesTest, TextureListStoresAKeyOnceAndDestroysOnClear) {
    CTextureList list;
    auto a = Texture();
    auto b = Texture();
    // Add returns the position of the key. Adding "a" again gives back 0 and raises neither count,
    // so both stay at 2.
    EXPECT_EQ(list.Add("a", a), 0);
    EXPECT_EQ(list.Add("b", b), 1);
    EXPECT_EQ(list.Add("a", Texture()), 0);  // the first position, nothing stored
    EXPECT_EQ(list.GetCount(), 2u);
    EXPECT_EQ(list.GetAddedCount(), 2);
    EXPECT_EQ(list.IndexOf("b"), 1);
    EXPECT_EQ(list.IndexOf("c"), -1);
    EXPECT_EQ(list.Get("b"), b);
    EXPECT_EQ(list.Get(""), nullptr);

    list.Clear();
    EXPECT_TRUE(a->IsDestroyed());
    EXPECT_TRUE(b->IsDestroyed());
    EXPECT_EQ(list.GetCount(), 0u);
    EXPECT_EQ(list.GetAddedCount(), 0);
    EXPECT_EQ(list.IndexOf("a"), -1);
}

TEST_F(NamedAssetCachesTest, TextureListClearGivesUpOnAFirstEntryThatIsNoTexture) {
    CTextureList list;
    // The list accepts assets of other types, but Get hands out textures only. The clip goes in
    // first because its position decides what Clear can reach.
    auto notTexture = Clip("sound");
    auto texture = Texture();
    list.Add("sound", notTexture);
    list.Add("tex", texture);
    EXPECT_EQ(list.Get("sound"), nullptr);  // held, but not a texture

    // Compare the previous test, where textures at the front were destroyed. Here the clip at
    // position 0 blocks the work, and the texture at position 1 leaves the list alive.
    list.Clear();
    EXPECT_EQ(list.GetCount(), 0u);  // emptied after the rounds ran out
    EXPECT_FALSE(notTexture->IsDestroyed());
    EXPECT_FALSE(texture->IsDestroyed());  // never reached behind the first entry
}

}  // namespace
