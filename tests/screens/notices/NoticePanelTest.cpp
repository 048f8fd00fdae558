// The notice panel: hidden at start with an empty label, closed by its
// button, its text set without showing it; without its content child it
// never shows a text.

#include <algorithm>

#include "../../core/CoreFixture.h"
#include "screens/notices/CNoticePanel.h"
#include "toolkit/UILabel.h"
#include "ui/CImageButton.h"

// Fixture for a panel built from bare objects. Each test puts the children in place first, adds
// CNoticePanel last and runs one frame, after which the panel must have hidden itself and looked
// up its parts.
class NoticePanelTest : public CoreFixture {
protected:
    static engine::GameObject* Child(engine::GameObject* parent, std::string_view name) {
        engine::GameObject* child = engine::GameObject::Create(std::string(name));
        child->transform()->SetParent(parent->transform(), false);
        return child;
    }
};

TEST_F(NoticePanelTest, StartsHiddenWithAnEmptyLabelAndItsButtonHidesIt) {
    engine::GameObject* go = engine::GameObject::Create("Notice");
    engine::GameObject* content = Child(go, CNoticePanel::kContentName);
    auto* label = Child(content, CNoticePanel::kLabelName)->AddComponent<UILabel>();
    // A text set beforehand shows that the panel empties the label itself.
    label->set_text("prefab text");
    auto* close = Child(content, CNoticePanel::kCloseName)->AddComponent<CImageButton>();
    auto* panel = go->AddComponent<CNoticePanel>();
    Frame();
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(label->text(), "");

    panel->SetText("notice 1");
    EXPECT_EQ(label->text(), "notice 1");
    EXPECT_FALSE(go->activeSelf()) << "the caller shows the panel";
    // The panel is shown by hand first, or the click would have nothing to hide.
    go->SetActive(true);
    close->OnClick();
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(NoticePanelTest, WithoutItsContentChildItNeverShowsAText) {
    engine::GameObject* go = engine::GameObject::Create("Notice");
    // This label hangs directly under the panel, not under a content child. The panel reaches its
    // parts through the content child, so here it finds neither label nor button, and SetText
    // leaves the stray label alone.
    auto* stray = Child(go, CNoticePanel::kLabelName)->AddComponent<UILabel>();
    auto* panel = go->AddComponent<CNoticePanel>();
    Frame();
    EXPECT_FALSE(go->activeSelf());
    panel->SetText("notice");
    EXPECT_EQ(stray->text(), "");
    EXPECT_EQ(panel->GetLabel(), nullptr);
    EXPECT_EQ(panel->GetCloseButton(), nullptr);
}

TEST_F(NoticePanelTest, ACloseChildWithoutItsButtonIsLoggedAndThePanelStaysUsable) {
    engine::GameObject* go = engine::GameObject::Create("Notice");
    engine::GameObject* content = Child(go, CNoticePanel::kContentName);
    auto* label = Child(content, CNoticePanel::kLabelName)->AddComponent<UILabel>();
    // The close child exists but carries no CImageButton. That must cost the panel no more than a
    // console line: its label is still found and filled.
    Child(content, CNoticePanel::kCloseName);
    auto* panel = go->AddComponent<CNoticePanel>();
    Frame();
    EXPECT_FALSE(go->activeSelf());
    EXPECT_TRUE(std::any_of(console.begin(), console.end(), [](const std::string& line) {
        return line.find("close child has no image button") != std::string::npos;
    }));
    panel->SetText("still works");
    EXPECT_EQ(label->text(), "still works");
}
