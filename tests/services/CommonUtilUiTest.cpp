/*
 * Checks the CCommonUtil helpers that work on UI components: sprite and label setters, atlas copy,
 * lookup and release, the drag set-up of a window and the slider steps. Each test builds a small
 * object tree in the fixture's world, calls the static helper and reads the components back. The
 * names given to child objects matter, since the atlas copy pairs the objects of two trees by
 * their path under the root.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "services/CCommonUtil.h"
#include "support/WorldFixture.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UIDragObject.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISlicedSprite.h"
#include "toolkit/UISlider.h"
#include "toolkit/UISprite.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Gives every sprite an inner rectangle equal to its outer one, so these tests never tell the two
// apart.
std::shared_ptr<UIAtlas> MakeAtlas(const std::string& name, std::vector<std::pair<std::string, engine::Rect>> sprites) {
    auto atlas = std::make_shared<UIAtlas>(name);
    for (auto& [spriteName, outer] : sprites) {
        UIAtlasSprite s;
        s.name = spriteName;
        s.outer = outer;
        s.inner = outer;
        atlas->spriteList().push_back(s);
    }
    return atlas;
}

class CommonUtilUiTest : public testing_support::WorldFixture {
protected:
    // The parent must not be null, as its transform is read without a check.
    static GameObject* Child(GameObject* parent, const char* name) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        return go;
    }
};

TEST_F(CommonUtilUiTest, SetSpriteNameSizesTheSpriteAndKeepsItsDepth) {
    auto* sprite = GameObject::Create("icon")->AddComponent<UISprite>();
    // The atlas is passed as a temporary, so the sprite's own hold on it has to keep it alive for
    // the size lookup.
    sprite->set_atlas(MakeAtlas("items", {{"sword", engine::Rect(0, 0, 40, 24)}}));
    sprite->transform()->set_localPosition(Vector3(10, 20, -0.5f));
    CCommonUtil::SetSpriteName(sprite, "sword");
    EXPECT_EQ(sprite->spriteName(), "sword");
    // The outer rectangle's width and height become the scale, here 40 by 24, with z set to 1.
    EXPECT_EQ(sprite->transform()->localScale(), Vector3(40, 24, 1));
    EXPECT_EQ(sprite->transform()->localPosition(), Vector3(10, 20, -0.5f));
    // An empty name changes nothing; a missing sprite is tolerated.
    CCommonUtil::SetSpriteName(sprite, "");
    EXPECT_EQ(sprite->spriteName(), "sword");
    CCommonUtil::SetSpriteName(nullptr, "sword");
}

TEST_F(CommonUtilUiTest, SetLabelTextMovesTheLabelInDepth) {
    auto* label = GameObject::Create("caption")->AddComponent<UILabel>();
    label->transform()->set_localPosition(Vector3(1, 2, -3));
    CCommonUtil::SetLabelText(label, "Lv.32", -0.25f);
    EXPECT_EQ(label->text(), "Lv.32");
    // The offset is added to the present z and does not replace it: -3 + -0.25 = -3.25. The x and
    // y stay as they were.
    EXPECT_EQ(label->transform()->localPosition(), Vector3(1, 2, -3.25f));
}

TEST_F(CommonUtilUiTest, AtlasHelpersFindCopyAndRelease) {
    auto items = MakeAtlas("items", {{"sword", engine::Rect(0, 0, 8, 8)}});
    auto frames = MakeAtlas("frames", {{"border", engine::Rect(0, 0, 8, 8)}});

    GameObject* templateRoot = GameObject::Create("template");
    Child(templateRoot, "icon")->AddComponent<UISprite>()->set_atlas(items);
    Child(templateRoot, "frame")->AddComponent<UISlicedSprite>()->set_atlas(frames);

    GameObject* row = GameObject::Create("row");
    GameObject* hidden = Child(row, "icon");
    // Switched off so that the copy, the lookup and the release below must all reach inactive
    // children too.
    hidden->SetActive(false);
    auto* icon = hidden->AddComponent<UISprite>();
    auto* frame = Child(row, "frame")->AddComponent<UISlicedSprite>();
    auto* stray = Child(row, "nowhere")->AddComponent<UISprite>();

    CCommonUtil::CopyMissingAtlases(row, templateRoot);
    EXPECT_EQ(icon->atlas(), items.get());
    EXPECT_EQ(frame->atlas(), nullptr);  // sliced sprites are the Alt form's
    EXPECT_EQ(stray->atlas(), nullptr);  // nothing at that path in the template
    CCommonUtil::CopyMissingAtlasesAlt(row, templateRoot);
    EXPECT_EQ(frame->atlas(), frames.get());

    // No sprite here was given a sprite name, so the lookup has to go through the sprite lists of
    // the atlases in use.
    EXPECT_EQ(CCommonUtil::FindAtlasWithSprite(row, "border"), frames);
    EXPECT_EQ(CCommonUtil::FindAtlasWithSprite(row, "sword"), items);  // from an inactive sprite
    EXPECT_EQ(CCommonUtil::FindAtlasWithSprite(row, "shield"), nullptr);

    // The locals still hold both atlases, so this shows only that the sprites let go of them,
    // plain and sliced alike.
    CCommonUtil::ReleaseSpriteAtlases(row);
    EXPECT_EQ(icon->atlas(), nullptr);
    EXPECT_EQ(frame->atlas(), nullptr);
}

TEST_F(CommonUtilUiTest, AddCollidedChildGivesTheRootADragObjectAndFlagsItsBackground) {
    GameObject* root = GameObject::Create("BagWindow");
    auto* background = Child(root, "Background")->AddComponent<UISprite>();
    CCommonUtil::AddCollidedChild(root, 0);
    // The second call must find the drag object already there; adding another would make the count
    // below 2.
    CCommonUtil::AddCollidedChild(root, 0);
    EXPECT_EQ(root->GetComponents<UIDragObject>().size(), 1u);
    EXPECT_EQ(background->flag(), 1);

    // Without that child only the component is added.
    GameObject* bare = GameObject::Create("Popup");
    CCommonUtil::AddCollidedChild(bare);
    EXPECT_NE(bare->GetComponent<UIDragObject>(), nullptr);
    CCommonUtil::AddCollidedChild(nullptr);
}

TEST_F(CommonUtilUiTest, SliderHelpers) {
    GameObject* bar = GameObject::Create("bar");
    GameObject* fg = Child(bar, "fg");
    fg->transform()->set_localScale(Vector3(200, 20, 1));
    GameObject* thumb = Child(bar, "thumb");
    auto* slider = bar->AddComponent<UISlider>();
    // The foreground's scale and the full size are both 200 wide. Keep them equal, because the
    // thumb's far end is expected at x = 200 whichever of the two it comes from.
    slider->foreground = fg->transform();
    slider->thumb = thumb->transform();
    slider->set_fullSize(engine::Vector2(200, 20));

    struct Case {
        float value;
        int step;
    };
    // With four steps a boundary value belongs to the step below it: 0.25 is still step 0, while
    // 0.26 x 4 = 1.04 already falls in step 1. The value 0 also counts as step 0 and does not drop
    // to -1.
    const Case cases[] = {{0.0f, 0}, {0.25f, 0}, {0.26f, 1}, {0.5f, 1}, {0.75f, 2}, {1.0f, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        slider->set_sliderValue(c.value);
        EXPECT_EQ(CCommonUtil::GetSliderStep(slider, 4), c.step);
    }
    // -1 stands for no answer, both for a step count of 1 and for a null slider.
    EXPECT_EQ(CCommonUtil::GetSliderStep(slider, 1), -1);
    EXPECT_EQ(CCommonUtil::GetSliderStep(nullptr, 4), -1);

    // Exactly one half still snaps to the start; only a value above it goes to the far end.
    slider->set_sliderValue(0.5f);
    CCommonUtil::SnapSliderThumb(slider);
    EXPECT_FLOAT_EQ(thumb->transform()->localPosition().x, 0.0f);
    slider->set_sliderValue(0.51f);
    CCommonUtil::SnapSliderThumb(slider);
    EXPECT_FLOAT_EQ(thumb->transform()->localPosition().x, 200.0f);
    // The thumb returns to 0 although the slider was last set to 0.51, so the value passed in
    // decides and not the slider's own.
    CCommonUtil::SnapSliderThumb(slider, 0.1f);
    EXPECT_FLOAT_EQ(thumb->transform()->localPosition().x, 0.0f);
}

}  // namespace
