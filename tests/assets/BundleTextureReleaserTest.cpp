// The bundle texture releaser hides an object and destroys the textures of
// its widgets that a loaded object bundle holds together with the object,
// once per hierarchy path; the kinds argument picks what is scanned, and a
// texture no loaded bundle holds is logged and kept.

#include <gtest/gtest.h>

#include <memory>

#include "AssetsFixture.h"
#include "assets/CBundleCache.h"
#include "assets/CBundleTextureReleaser.h"
#include "engine/media/Texture2D.h"
#include "support/PumpRequests.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UIFont.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "ui/CSpriteFrameAnim.h"

namespace {

class BundleTextureReleaserTest : public AssetsFixture {
protected:
    void SetUp() override {
        mc = MakeMainController();
        // The panel's bundle holds the panel and the textures of its sprite,
        // its animation and its font; the stray texture is in none.
        WriteBundle("panel", {{"Panel", "{}"}, {"SpriteTex", "x"}, {"AnimTex", "x"}, {"FontTex", "x"}});
        auto request = std::make_shared<engine::WWW>("file://" + (site.path() / BundlePath("panel").substr(1)).string());
        ASSERT_TRUE(testing_support::PumpUntilDone(*request));
        mc->GetBundleCache()->Add("panel", request, CBundleCache::kKindObjects);
        releaser = engine::GameObject::Create("Releaser")->AddComponent<CBundleTextureReleaser>();
        Frame();
    }

    static std::shared_ptr<UIAtlas> Atlas(const char* texture, std::initializer_list<const char*> sprites) {
        auto atlas = std::make_shared<UIAtlas>(std::string(texture) + "Atlas");
        auto tex = std::make_shared<engine::Texture2D>(4, 4);
        tex->set_name(texture);
        atlas->set_texture(tex);
        for (const char* s : sprites) atlas->spriteList().push_back(UIAtlasSprite{s, {0, 0, 2, 2}, {0, 0, 2, 2}});
        return atlas;
    }

    // Root/Panel(Clone) with a sprite, an inactive animated child of `frames`
    // frames, a label and a sprite of a texture no bundle holds.
    engine::GameObject* Panel(int frames) {
        engine::GameObject* root = engine::GameObject::Create("Root");
        engine::GameObject* panel = engine::GameObject::Create("Panel(Clone)");
        panel->transform()->SetParent(root->transform(), false);
        sprite = Atlas("SpriteTex", {"face"});
        Child(panel, "Face")->AddComponent<UISprite>()->set_atlas(sprite);
        std::vector<const char*> names{"run_1", "run_2", "run_3"};
        names.resize(static_cast<std::size_t>(frames));
        anim = std::make_shared<UIAtlas>("AnimAtlas");
        anim->set_texture(std::make_shared<engine::Texture2D>(4, 4));
        anim->texture()->set_name("AnimTex");
        for (const char* n : names) anim->spriteList().push_back(UIAtlasSprite{n, {0, 0, 2, 2}, {0, 0, 2, 2}});
        engine::GameObject* runner = Child(panel, "Runner");
        runner->AddComponent<UISprite>()->set_atlas(anim);
        runner->AddComponent<CSpriteFrameAnim>()->SetNamePrefix("run_");
        font = std::make_shared<UIFont>("Font");
        fontAtlas = Atlas("FontTex", {"glyphs"});
        font->set_atlas(fontAtlas);
        Child(panel, "Caption")->AddComponent<UILabel>()->set_font(font);
        stray = Atlas("StrayTex", {"dot"});
        Child(panel, "Dot")->AddComponent<UISprite>()->set_atlas(stray);
        Frame();
        runner->SetActive(false);
        return panel;
    }
    static engine::GameObject* Child(engine::GameObject* parent, const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        return go;
    }
    static bool Gone(const std::shared_ptr<UIAtlas>& atlas) { return atlas->texture()->IsDestroyed(); }

    CMainController* mc = nullptr;
    CBundleTextureReleaser* releaser = nullptr;
    std::shared_ptr<UIAtlas> sprite, anim, fontAtlas, stray;
    std::shared_ptr<UIFont> font;
};

TEST_F(BundleTextureReleaserTest, EachKindScansItsWidgetsOnly) {
    struct TCase {
        std::uint32_t kinds;
        bool sprite, anim, font;
    };
    // The animation's own sprite draws its texture too, so sprites and the
    // sprites' atlases reach it as well.
    const TCase cases[] = {
        {0, true, true, true},  {1, true, true, false},  {2, false, true, false},
        {4, true, true, false}, {8, false, false, true}, {3, false, false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.kinds);
        engine::GameObject* panel = Panel(3);
        ASSERT_TRUE(releaser->Release(panel, c.kinds));
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_EQ(Gone(sprite), c.sprite);
        EXPECT_EQ(Gone(anim), c.anim);
        EXPECT_EQ(Gone(fontAtlas), c.font);
        EXPECT_FALSE(Gone(stray));
        engine::Object::DestroyImmediate(panel->transform()->parent()->gameObject());
        releaser->Init();
    }
}

TEST_F(BundleTextureReleaserTest, APathIsReleasedOnceAndATextureOfNoBundleIsLoggedAndKept) {
    engine::GameObject* panel = Panel(3);
    EXPECT_EQ(CBundleTextureReleaser::GetObjectPath(panel, true), "Root/Panel");
    ASSERT_TRUE(releaser->ReleaseAll(panel));
    EXPECT_EQ(releaser->GetTextureBundles().at("Root//Panel/SpriteTex"), "panel");
    EXPECT_TRUE(HasLine("no loaded bundle holds texture StrayTex with object Panel"));
    EXPECT_FALSE(Gone(stray));

    // The same path again, even from another object whose name differs only
    // by the cut part.
    panel->SetActive(true);
    EXPECT_FALSE(releaser->ReleaseAll(panel));
    EXPECT_TRUE(panel->activeSelf());
    engine::GameObject* twin = Child(panel->transform()->parent()->gameObject(), "Panel");
    EXPECT_FALSE(releaser->ReleaseAll(twin));
    EXPECT_FALSE(releaser->ReleaseAll(nullptr));
}

TEST_F(BundleTextureReleaserTest, TheLastFrameOfAnAnimationIsNotVisited) {
    engine::GameObject* panel = Panel(1);
    ASSERT_TRUE(releaser->Release(panel, CBundleTextureReleaser::kAnimations));
    EXPECT_FALSE(Gone(anim)) << "a one-frame animation contributes nothing";
}

TEST_F(BundleTextureReleaserTest, APathStartsAtTheTenthAncestor) {
    engine::GameObject* parent = nullptr;
    engine::GameObject* leaf = nullptr;
    for (int i = 0; i < 12; ++i) {
        leaf = engine::GameObject::Create("n" + std::to_string(i));
        if (parent) leaf->transform()->SetParent(parent->transform(), false);
        parent = leaf;
    }
    EXPECT_EQ(CBundleTextureReleaser::GetObjectPath(leaf, true), "n1/n2/n3/n4/n5/n6/n7/n8/n9/n10/n11");
    EXPECT_EQ(CBundleTextureReleaser::GetObjectPath(leaf, false), "n1/n2/n3/n4/n5/n6/n7/n8/n9/n10/");
}

TEST_F(BundleTextureReleaserTest, WithoutTheMainControllerNothingIsReleased) {
    engine::GameObject* panel = Panel(3);
    engine::Object::DestroyImmediate(mc->gameObject());
    AppGlobals::Clear();
    refusing.Apply();
    auto* lone = engine::GameObject::Create("Lone")->AddComponent<CBundleTextureReleaser>();
    Frame();
    EXPECT_FALSE(lone->ReleaseAll(panel));
    EXPECT_TRUE(panel->activeSelf());
}

}  // namespace
