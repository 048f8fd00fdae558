#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "assets/CResourceRegistry.h"
#include "core/AppGlobals.h"
#include "core/CNameRegistry.h"
#include "engine/media/Material.h"
#include "engine/media/Texture2D.h"
#include "services/CCommonUtil.h"
#include "support/WorldFixture.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UIFont.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"

using engine::GameObject;

namespace {

std::shared_ptr<engine::Texture2D> MakeTexture(const std::string& name) {
    auto texture = std::make_shared<engine::Texture2D>(4, 4);
    texture->set_name(name);
    return texture;
}

std::shared_ptr<UIAtlas> MakeAtlas(const std::string& name, std::shared_ptr<engine::Texture2D> texture) {
    auto atlas = std::make_shared<UIAtlas>(name);
    atlas->set_texture(std::move(texture));
    return atlas;
}

// A window root from a bundle: an active sprite, a sprite on an inactive
// child that brings its own copy of the same sheet, and a label whose font
// draws from a second sheet.
class RegisterChildComponentsTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        registry = GameObject::Create("Registry")->AddComponent<CResourceRegistry>();
        root = GameObject::Create("WindowRoot");
        AppGlobals::GetNameRegistry().SetKind(root->name(), CNameRegistry::kSourceBundle);

        sheet = MakeTexture("sheet");
        sheetCopy = MakeTexture("sheet");
        first = MakeAtlas("Window", sheet);
        second = MakeAtlas("WindowCopy", sheetCopy);
        fontAtlas = MakeAtlas("Letters", MakeTexture("letters"));
        font = std::make_shared<UIFont>("Body");
        font->set_atlas(fontAtlas);

        GameObject* a = GameObject::Create("A");
        a->transform()->SetParent(root->transform());
        a->AddComponent<UISprite>()->set_atlas(first);
        GameObject* hidden = GameObject::Create("Hidden");
        hidden->transform()->SetParent(root->transform());
        hidden->AddComponent<UISprite>()->set_atlas(second);
        hidden->SetActive(false);
        GameObject* text = GameObject::Create("Text");
        text->transform()->SetParent(hidden->transform());
        text->AddComponent<UILabel>()->set_font(font);
    }
    void TearDown() override { AppGlobals::GetNameRegistry().Clear(); }

    void Register(bool skipLookup) {
        CCommonUtil::RegisterChildComponents<UISprite>(registry, root, true, skipLookup);
        CCommonUtil::RegisterChildComponents<UILabel>(registry, root, true, skipLookup);
    }

    CResourceRegistry* registry = nullptr;
    GameObject* root = nullptr;
    std::shared_ptr<engine::Texture2D> sheet, sheetCopy;
    std::shared_ptr<UIAtlas> first, second, fontAtlas;
    std::shared_ptr<UIFont> font;
};

class RegisterChildKindTest : public RegisterChildComponentsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RegisterChildKindTest, RegistersEveryAtlasWithTheRootsKindOrZero) {
    const bool skipLookup = GetParam();
    Register(skipLookup);
    const std::int32_t expectedKind = skipLookup ? 0 : CNameRegistry::kSourceBundle;

    CAtlasTextureRec* sheetRecord = registry->FindRecord(first.get());
    ASSERT_NE(sheetRecord, nullptr);
    EXPECT_EQ(sheetRecord->kind(), expectedKind);
    EXPECT_EQ(sheetRecord->atlasCount(), 2u);
    // The inactive sprite's duplicate sheet gives way to the first one.
    EXPECT_EQ(second->spriteMaterial()->mainTexture(), sheet.get());
    EXPECT_TRUE(sheetCopy->IsDestroyed());
    EXPECT_FALSE(sheet->IsDestroyed());

    CAtlasTextureRec* fontRecord = registry->FindRecord(fontAtlas.get());
    ASSERT_NE(fontRecord, nullptr);
    EXPECT_EQ(fontRecord->name(), "letters");
    EXPECT_EQ(fontRecord->kind(), expectedKind);
    EXPECT_EQ(fontRecord->atlasCount(), 1u);
    EXPECT_EQ(registry->records().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(LookupOrSkip, RegisterChildKindTest, ::testing::Bool());

TEST_F(RegisterChildComponentsTest, UnregisterReleasesTheKeptTexturesButKeepsTheRecords) {
    Register(false);
    CCommonUtil::RegisterChildComponents<UISprite>(registry, root, false, false);
    CCommonUtil::RegisterChildComponents<UILabel>(registry, root, false, false);

    ASSERT_EQ(registry->records().size(), 2u);
    for (const auto& record : registry->records()) {
        EXPECT_EQ(record->atlasCount(), 0u) << record->name();
        EXPECT_EQ(record->texture(), nullptr) << record->name();
    }
    // Two records left unused; far from a sweep.
    EXPECT_EQ(registry->releaseCount(), 2);
    // The bundle's textures were shared, not copies: dropping them destroys nothing.
    EXPECT_FALSE(sheet->IsDestroyed());

    // A later registration of the same key fills the same record again.
    CCommonUtil::RegisterChildComponents<UISprite>(registry, root, true, false);
    EXPECT_EQ(registry->records().size(), 2u);
    EXPECT_EQ(registry->FindRecord(first.get())->texture(), sheet.get());
}

TEST_F(RegisterChildComponentsTest, NothingWithoutRegistryOrRoot) {
    CCommonUtil::RegisterChildComponents<UISprite>(nullptr, root, true, false);
    CCommonUtil::RegisterChildComponents<UISprite>(registry, nullptr, true, false);
    EXPECT_TRUE(registry->records().empty());
}

}  // namespace
