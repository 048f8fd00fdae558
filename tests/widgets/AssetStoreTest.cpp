// The asset store's pools: objects given back wait inactive under the
// storage and are handed out again; objects the engine destroyed meanwhile
// are skipped. The named texture list adds each name once.

#include <gtest/gtest.h>

#include "assets/CAssetStore.h"
#include "core/CoreFixture.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "widgets/CNamedTextureList.h"

namespace {

class AssetStoreTest : public CoreFixture {
protected:
    void SetUp() override {
        MakeHub();
        store = CAssetStore::Find();
        ASSERT_NE(store, nullptr);
        ASSERT_NE(store->GetStorage(), nullptr);
    }
    CAssetStore* store = nullptr;
};

TEST_F(AssetStoreTest, GivenBackObjectsAreHandedOutAgainSkippingDestroyedOnes) {
    EXPECT_EQ(store->Get("icon_1"), nullptr);
    ASSERT_NE(store->FindPool("icon_1"), nullptr);  // the pool was made

    engine::GameObject* first = engine::GameObject::Create("First");
    engine::GameObject* second = engine::GameObject::Create("Second");
    store->Return("icon_1", first);
    store->Return("icon_1", second);
    EXPECT_FALSE(second->activeSelf());
    EXPECT_EQ(second->transform()->parent(), store->GetStorage()->transform());

    engine::Object::DestroyImmediate(second);
    engine::GameObject* got = store->Get("icon_1");
    EXPECT_EQ(got, first);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(store->Get("icon_1"), nullptr);

    engine::GameObject* loose = engine::GameObject::Create("Loose");
    store->Return("", loose);
    EXPECT_TRUE(loose->activeSelf());
    EXPECT_EQ(store->FindPool(""), nullptr);

    store->Drop("nothing");
    store->Return("icon_1", first);
    engine::Ref<engine::GameObject> pooled(first);
    store->Drop("icon_1");
    EXPECT_EQ(store->FindPool("icon_1"), nullptr);
    Frame();
    EXPECT_EQ(pooled.get(), nullptr);  // destroyed with its pool
}

TEST_F(AssetStoreTest, TheNamedTextureListAddsEachNameOnceAndLooksMissingTexturesUpAgain) {
    CNamedTextureList list;
    CNamedTextureEntry* a = list.Add("banner");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->index, 0);
    EXPECT_EQ(list.Add("banner"), nullptr);
    EXPECT_EQ(list.Add(""), nullptr);
    EXPECT_EQ(list.Count(), 1u);
    EXPECT_EQ(list.Find("banner"), a);
    EXPECT_EQ(list.GetAt(1), nullptr);
    EXPECT_EQ(list.GetAt(-1), nullptr);
    EXPECT_EQ(list.GetTextureByName("banner"), nullptr);  // no bundle cache holds it
    EXPECT_TRUE(a->IsMissing());
}

}  // namespace
