// The item notice panel: what makes a notice valid, the two lines it
// writes, and how its icon and tweens come and go.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/CItemNoticePanel.h"
#include "battle/TNoticeEntry.h"
#include "data/CTextManager.h"
#include "data/CTextTable.h"
#include "data/DesignTablesFixture.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "toolkit/TweenAlpha.h"
#include "toolkit/TweenPosition.h"
#include "toolkit/TweenScale.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "widgets/CLabelGroup.h"

namespace {

using engine::GameObject;

GameObject* Child(GameObject* parent, const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
}

template <class... T>
void AddTweens(GameObject* go) {
    (go->AddComponent<T>(), ...);
}

std::shared_ptr<UIAtlas> Atlas(const char* name, const char* firstSprite) {
    auto atlas = std::make_shared<UIAtlas>(name);
    UIAtlasSprite sprite;
    sprite.name = firstSprite;
    atlas->spriteList().push_back(sprite);
    return atlas;
}

class ItemNoticePanelTest : public DesignTablesFixture {
protected:
    void SetUp() override {
        Registry();
        GameObject* self = GameObject::Create("Notice");
        Child(self, std::string(CItemNoticePanel::kRootName));
        for (int k = 1; k <= 4; ++k)
            AddTweens<TweenAlpha, TweenAlpha, TweenScale, TweenPosition>(
                Child(self, std::string(CItemNoticePanel::kPartPrefix) + std::to_string(k)));
        AddTweens<TweenAlpha, TweenAlpha>(Child(self, std::string(CItemNoticePanel::kFirstExtraName)));
        secondExtra = Child(self, std::string(CItemNoticePanel::kSecondExtraName));
        AddTweens<TweenPosition, TweenPosition>(secondExtra);
        AddTweens<TweenPosition, TweenPosition>(Child(self, std::string(CItemNoticePanel::kThirdExtraName)));
        GameObject* holder = Child(self, "IconHolder");
        AddTweens<TweenScale, TweenScale>(holder);
        GameObject* icon = Child(holder, std::string(CItemNoticePanel::kIconName));
        icon->transform()->set_localPosition(engine::Vector3(4, 5, 6));
        icon->AddComponent<UISprite>();
        AddTweens<TweenAlpha>(icon);
        GameObject* labels = Child(self, std::string(CItemNoticePanel::kLabelsName));
        for (int i = 1; i <= 2; ++i)
            line[i] = Child(labels, std::string(CItemNoticePanel::kLabelPrefix) + std::to_string(i))->AddComponent<UILabel>();
        panel = self->AddComponent<CItemNoticePanel>();
        Frame();
    }
    void LoadTexts(std::initializer_list<std::pair<std::int32_t, std::string_view>> texts) {
        CTextTable* table = CTextManager::GetTable();
        ASSERT_NE(table, nullptr);
        table->Clear();
        int number = 0;
        for (const auto& [id, text] : texts) table->ParseLine(++number, std::to_string(id) + "=" + std::string(text));
    }

    CItemNoticePanel* panel = nullptr;
    GameObject* secondExtra = nullptr;
    UILabel* line[3] = {};
};

TEST(NoticeEntry, IsValidOnlyWithEveryNumberAtLeast1AndNoEmptyText) {
    const TNoticeEntry good{3, "Sword", 1, 1, "icon_3"};
    EXPECT_TRUE(good.IsValid());
    struct Case {
        const char* what;
        void (*spoil)(TNoticeEntry&);
    };
    const Case cases[] = {
        {"entry id 0", [](TNoticeEntry& e) { e.entryId = 0; }},
        {"no item text", [](TNoticeEntry& e) { e.itemText.clear(); }},
        {"value 0", [](TNoticeEntry& e) { e.value = 0; }},
        {"negative amount", [](TNoticeEntry& e) { e.amount = -1; }},
        {"no icon bundle", [](TNoticeEntry& e) { e.iconBundle.clear(); }},
        {"reset", [](TNoticeEntry& e) { e.Reset(); }},
    };
    for (const Case& c : cases) {
        TNoticeEntry e = good;
        c.spoil(e);
        EXPECT_FALSE(e.IsValid()) << c.what;
    }
}

TEST_F(ItemNoticePanelTest, BindingHidesTheRootAndTheLabels) {
    ASSERT_NE(panel->GetRoot(), nullptr);
    EXPECT_FALSE(panel->GetRoot()->activeSelf());
    ASSERT_NE(panel->GetLabelGroup(), nullptr);
    EXPECT_FALSE(panel->GetLabelGroup()->gameObject()->activeSelf());
    EXPECT_EQ(panel->GetIconHome(), engine::Vector3(4, 5, 6));
}

TEST_F(ItemNoticePanelTest, TheLinesJoinTheItemAndItsAmountThenTheValue) {
    LoadTexts({{CItemNoticePanel::kAmountOpenText, " ("},
               {CItemNoticePanel::kAmountText, "x{0}"},
               {CItemNoticePanel::kAmountCloseText, ")"},
               {CItemNoticePanel::kValueText, "Worth "}});
    panel->SetLines(TNoticeEntry{3, "Sword", 7, 5, "icon_3"});
    EXPECT_EQ(line[1]->text(), "Sword (x5)");
    EXPECT_EQ(line[2]->text(), "Worth 7");
    panel->Clear();
    EXPECT_EQ(line[1]->text(), "");
}

TEST_F(ItemNoticePanelTest, AHideAfterALiftPutsTheIconBackWhereItWasBound) {
    panel->ShowAndPlay();
    EXPECT_TRUE(panel->GetRoot()->activeSelf());
    panel->LiftIcon();
    EXPECT_TRUE(panel->GetLabelGroup()->gameObject()->activeSelf());
    EXPECT_EQ(panel->GetIcon()->transform()->localPosition(), engine::Vector3(4, 5, 9));
    panel->HideAndReset();
    EXPECT_FALSE(panel->GetRoot()->activeSelf());
    EXPECT_EQ(panel->GetIcon()->transform()->localPosition(), engine::Vector3(4, 5, 6));
}

TEST_F(ItemNoticePanelTest, ASpriteOfTheIconsOwnAtlasChangesNothing) {
    auto atlas = Atlas("items", "sword");
    UISprite* icon = panel->GetIcon();
    icon->set_atlas(atlas);
    icon->set_spriteName("kept");
    const engine::Quaternion before = icon->transform()->localRotation();
    GameObject* sourceObject = GameObject::Create("source");
    auto* source = sourceObject->AddComponent<UISprite>();
    source->set_atlas(atlas);
    panel->CopySprite(source);
    EXPECT_EQ(icon->spriteName(), "kept");
    EXPECT_EQ(icon->transform()->localRotation().w, before.w);

    source->set_atlas(Atlas("others", "shield"));
    panel->CopySprite(source);
    EXPECT_EQ(icon->atlasAsset(), source->atlasAsset());
    EXPECT_EQ(icon->spriteName(), "shield");
    panel->CopySprite(nullptr);  // nothing to copy
    EXPECT_EQ(icon->spriteName(), "shield");
}

TEST_F(ItemNoticePanelTest, APartWithoutItsTweensStopsThePlayThere) {
    engine::Object::DestroyImmediate(secondExtra->GetComponents<TweenPosition>().at(1));
    panel->ShowAndPlay();
    EXPECT_TRUE(panel->GetRoot()->activeSelf());
    EXPECT_TRUE(HasConsole(std::string(CItemNoticePanel::kSecondExtraName) + " lacks tween 2"));
}

}  // namespace
