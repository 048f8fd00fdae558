/*
 * Checks that CResourceRegistry makes atlases with a same-named texture share a single copy and
 * lets it go when the last window using it is unregistered. The fixture builds two windows under
 * the UI root, each with a sprite whose atlas has its own "common_sheet". Windows reach the
 * registry either through RegisterUI or through the scan it makes when it starts. The tests then
 * follow the one record both atlases share: its texture, kind, atlas count and report line.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "assets/CResourceRegistry.h"
#include "core/AppGlobals.h"
#include "core/CNameRegistry.h"
#include "engine/media/Material.h"
#include "engine/media/Texture2D.h"
#include "support/WorldFixture.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UISprite.h"

using engine::GameObject;

namespace {


// Two windows from two bundles, each with its own copy of one sheet, under
// the scene's UI root.
class AtlasTextureRegistryTest : public testing_support::WorldFixture {
protected:
    // The root must carry kUIRootName for the start scan to find the windows below it. The second
    // window is inactive, so registering and scanning have to reach hidden windows too.
    void SetUp() override {
        uiRoot = GameObject::Create(std::string(CResourceRegistry::kUIRootName));
        first = Window("Shop", MakeAtlas("ShopAtlas", "common_sheet"));
        second = Window("Bag", MakeAtlas("BagAtlas", "common_sheet"));
        second->SetActive(false);
    }
    // The name registry is reached through AppGlobals and outlives a test, so the kinds set by
    // Window would otherwise carry over to the next one.
    void TearDown() override { AppGlobals::GetNameRegistry().Clear(); }

    std::shared_ptr<UIAtlas> MakeAtlas(const std::string& name, const std::string& textureName) {
        auto texture = std::make_shared<engine::Texture2D>(4, 4);
        texture->set_name(textureName);
        // The fixture keeps its own reference, so a test can still ask IsDestroyed after the atlas
        // has been moved to another texture.
        textures.push_back(texture);
        auto atlas = std::make_shared<UIAtlas>(name);
        atlas->set_texture(std::move(texture));
        return atlas;
    }
    GameObject* Window(const std::string& name, std::shared_ptr<UIAtlas> atlas) {
        GameObject* window = GameObject::Create(name);
        window->transform()->SetParent(uiRoot->transform());
        AppGlobals::GetNameRegistry().SetKind(name, CNameRegistry::kSourceBundle);
        GameObject* icon = GameObject::Create("Icon");
        icon->transform()->SetParent(window->transform());
        icon->AddComponent<UISprite>()->set_atlas(atlas);
        // Atlases and textures are pushed in the same order, so index 0 is Shop and index 1 is Bag
        // in both lists.
        atlases.push_back(std::move(atlas));
        return window;
    }
    engine::Texture* TextureOf(int i) const { return atlases[i]->spriteMaterial()->mainTexture(); }

    GameObject* uiRoot = nullptr;
    GameObject* first = nullptr;
    GameObject* second = nullptr;
    std::vector<std::shared_ptr<UIAtlas>> atlases;
    std::vector<std::shared_ptr<engine::Texture2D>> textures;
};

TEST_F(AtlasTextureRegistryTest, TwoWindowsOfOneSheetShareOneTextureUntilBothAreGone) {
    auto* registry = GameObject::Create("Registry")->AddComponent<CResourceRegistry>();
    registry->RegisterUI(first, false);
    // Read before the second window is registered, to show that the first texture is the one that
    // survives and the newcomer's duplicate is destroyed.
    engine::Texture* kept = TextureOf(0);
    registry->RegisterUI(second, false);
    EXPECT_EQ(TextureOf(1), kept);
    EXPECT_TRUE(textures[1]->IsDestroyed());
    EXPECT_FALSE(textures[0]->IsDestroyed());
    ASSERT_EQ(registry->records().size(), 1u);
    EXPECT_EQ(registry->records()[0]->kind(), CNameRegistry::kSourceBundle);
    EXPECT_EQ(registry->Report(), "atlas textures:\n1 | common_sheet | shared, atlases 2\n");

    // One atlas still uses the texture after this, so it stays. The second call removes the last
    // user: the record remains in the list with a null texture, and the report skips it.
    registry->UnregisterUI(first);
    EXPECT_EQ(registry->records()[0]->texture(), kept);
    registry->UnregisterUI(second);
    EXPECT_EQ(registry->records()[0]->texture(), nullptr);
    EXPECT_EQ(registry->Report(), "");
}

// At its start the registry takes in every window already under the UI root.
TEST_F(AtlasTextureRegistryTest, TheStartScanRegistersTheWindowsUnderTheUIRoot) {
    auto* registry = GameObject::Create("Registry")->AddComponent<CResourceRegistry>();
    // The scan runs in the component's start, which needs a frame; nothing is registered by hand
    // here.
    Frame();
    ASSERT_EQ(registry->records().size(), 1u);
    EXPECT_EQ(registry->records()[0]->atlasCount(), 2u);
    // The scan leaves the kind at 0, whereas the direct RegisterUI call in the test above recorded
    // kSourceBundle.
    EXPECT_EQ(registry->records()[0]->kind(), 0);
    EXPECT_EQ(TextureOf(0), TextureOf(1));
}

TEST_F(AtlasTextureRegistryTest, BundleTexturesAreKeptAsCopiesAndCanBeDestroyed) {
    auto* registry = GameObject::Create("Registry")->AddComponent<CResourceRegistry>();
    registry->RegisterUI(first, false);
    CAtlasTextureRec* record = registry->FindRecord(atlases[0].get());
    ASSERT_NE(record, nullptr);
    auto replacement = std::make_shared<engine::Texture2D>(4, 4);
    replacement->set_name("common_sheet");
    // For the bundle kind the record stores a copy, so its texture differs from the replacement
    // passed in.
    record->SetTextureForKind(replacement, CResourceRegistry::kKindBundle);
    EXPECT_EQ(record->isCopy(), 1);
    EXPECT_NE(record->texture(), replacement.get());
    // The copy's address is taken before the destroy call, so the check does not depend on what
    // the record holds afterwards.
    engine::Texture2D* copy = record->texture();
    registry->DestroyBundleTextures();
    EXPECT_TRUE(copy->IsDestroyed());
}

}  // namespace
