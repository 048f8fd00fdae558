// The chat's text field: releasing Enter selects it while it is not
// selected; a submit hands the line without its codes to the text list.

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "toolkit/UILabel.h"
#include "toolkit/UITextList.h"
#include "ui/CChatInputBox.h"

namespace {

class ChatInputBoxTest : public UiFixture {
protected:
    void SetUp() override {
        engine::GameObject* go = engine::GameObject::Create("ChatInput");
        go->AddComponent<UILabel>();
        box = go->AddComponent<CChatInputBox>();
        Frame();
    }
    void ReleaseEnter() {
        input->KeyDown(engine::KeyCode::Return);
        Frame();
        input->KeyUp(engine::KeyCode::Return);
        Frame();
    }
    CChatInputBox* box = nullptr;
};

TEST_F(ChatInputBoxTest, TheFieldSleepsWithoutInputAndAnEnterReleaseSelectsItInItsFrame) {
    Frames(3);
    EXPECT_TRUE(box->updateAsleep());
    ReleaseEnter();
    EXPECT_TRUE(box->selected());
    box->set_selected(false);
    Frames(3);
    EXPECT_TRUE(box->updateAsleep());
    EXPECT_FALSE(box->selected()) << "idle frames select nothing";
    input->KeyDown(engine::KeyCode::Return);
    Frame();
    EXPECT_FALSE(box->selected()) << "the press alone does nothing";
    input->KeyUp(engine::KeyCode::Return);
    Frame();
    EXPECT_TRUE(box->selected());
}

}  // namespace
