/*
 * Feeds text to CTimedTextPopup, which cuts it into lines of 24 characters, keeps the newest five
 * and sizes its background to them. The popup starts hidden, shows itself when text is added, and
 * closes on its button or five seconds after the last text, dropping its lines.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/CoreFixture.h"
#include "engine/objects/Transform.h"
#include "feedback/CTimedTextPopup.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"

namespace {

class TimedTextPopupTest : public CoreFixture {
protected:
    TimedTextPopupTest() {
        MakeMainController();
        engine::GameObject* go = engine::GameObject::Create("Popup");
        button = go->AddComponent<CImageButton>();
        background = Child(go, "Background")->AddComponent<UISprite>();
        label = Child(go, "Text")->AddComponent<UILabel>();
        label->transform()->set_localScale({18, 18, 1});
        popup = go->AddComponent<CTimedTextPopup>();
        popup->Bind();
    }
    static engine::GameObject* Child(engine::GameObject* parent, const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        return go;
    }
    CImageButton* button = nullptr;
    UISprite* background = nullptr;
    UILabel* label = nullptr;
    CTimedTextPopup* popup = nullptr;
};

TEST_F(TimedTextPopupTest, LongTextIsCutIntoLinesAndTheBoxGrowsWithThem) {
    EXPECT_FALSE(popup->gameObject()->activeSelf()) << "starts hidden";
    popup->AddText(std::string(60, 'a'));
    EXPECT_TRUE(popup->IsPopupShown());
    // 60 characters make lines of 24, 24 and 12.
    ASSERT_EQ(popup->GetLines().size(), 3u);
    EXPECT_EQ(popup->GetLines()[0], std::string(24, 'a') + "\n");
    EXPECT_EQ(popup->GetLines()[2], std::string(12, 'a') + "\n");
    EXPECT_EQ(label->text(), std::string(24, 'a') + "\n" + std::string(24, 'a') + "\n" + std::string(12, 'a'))
        << "the separator goes from the last line only";
    // Three lines give a height of 90, five times the label's scale of 18 set in the fixture.
    EXPECT_FLOAT_EQ(background->transform()->localScale().y, 18.0f * 5);
    // 96 characters add four lines to the three. Seven exceed the limit by two, so both full lines
    // of a's go.
    popup->AddText(std::string(24 * 4, 'b'));
    EXPECT_EQ(popup->GetLines().size(), 5u);
    EXPECT_EQ(popup->GetLines()[0], std::string(12, 'a') + "\n") << "the oldest lines went first";
}

TEST_F(TimedTextPopupTest, ClosesFiveSecondsAfterTheLastTextOrOnItsButton) {
    Frame();
    popup->AddText("hello");
    Seconds(4.0);
    // Restarts the five seconds: the popup is still open at 8 s, would close at 9 s, and is
    // checked again at 9.5 s.
    popup->AddText("again");
    Seconds(4.0);
    EXPECT_TRUE(popup->IsPopupShown());
    Seconds(1.5);
    EXPECT_FALSE(popup->IsPopupShown());
    EXPECT_TRUE(popup->GetLines().empty());
    popup->AddText("new");
    EXPECT_EQ(popup->GetLines().size(), 1u);
    button->GetClickAction()();
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

}  // namespace
