/*
 * Drives the quit prompt through injected Escape keys and direct calls, then reads back its
 * position, title sprite, button activity and the application's quit request. The constructor
 * builds the main object with the prompt's children, wakes them together and runs a frame, so a
 * test starts with a hidden prompt taken from the main controller. The quit request is
 * process-wide state, so it is cleared both before and after a test.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "core/CoreFixture.h"
#include "engine/objects/Transform.h"
#include "engine/platform/Application.h"
#include "support/InputInjector.h"
#include "toolkit/UISlider.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"
#include "ui/CQuitOnKey.h"

namespace {

using engine::KeyCode;

class QuitPromptTest : public CoreFixture {
protected:
    QuitPromptTest() {
        engine::Application::ResetQuit();
        // The main controller's object with the prompt's child, woken together.
        engine::GameObject* main = engine::GameObject::Create("Main");
        // Inactive while it is being built, so that no component wakes before the children it
        // looks up by name are there.
        main->SetActive(false);
        engine::GameObject* panel = Child(main, CQuitOnKey::kObjectName);
        panel->AddComponent<CQuitOnKey>();
        Child(panel, CQuitOnKey::kTitleName)->AddComponent<UISprite>();
        Child(panel, CQuitOnKey::kBackgroundName)->AddComponent<UISprite>();
        Child(panel, CQuitOnKey::kCancelName)->AddComponent<CImageButton>();
        Child(panel, CQuitOnKey::kQuitName)->AddComponent<CImageButton>();
        Child(panel, CQuitOnKey::kProgressBarName)->AddComponent<UISlider>();
        Child(panel, CQuitOnKey::kProgressSpriteName)->AddComponent<UISprite>();
        mc = main->AddComponent<CMainController>();
        main->SetActive(true);
        Frame();
        prompt = mc->GetQuitPrompt();
    }
    ~QuitPromptTest() override { engine::Application::ResetQuit(); }

    static engine::GameObject* Child(engine::GameObject* parent, std::string_view name) {
        engine::GameObject* go = engine::GameObject::Create(std::string(name));
        go->transform()->SetParent(parent->transform(), false);
        return go;
    }
    // Press and release get a frame each, because the prompt acts on the release; one call
    // therefore toggles it once.
    void ReleaseBack() {
        input.KeyDown(KeyCode::Escape);
        Frame();
        input.KeyUp(KeyCode::Escape);
        Frame();
    }
    float X() const { return prompt->transform()->localPosition().x; }
    static bool Active(engine::Component* c) { return c->gameObject()->activeSelf(); }

    testing_support::InputInjector input{*world};
    CMainController* mc = nullptr;
    CQuitOnKey* prompt = nullptr;
};

TEST_F(QuitPromptTest, BackKeyReleasesShowThenHideThePromptFoundBelowTheMainController) {
    ASSERT_NE(prompt, nullptr);
    EXPECT_FALSE(prompt->IsShown()) << "hidden after set-up";
    EXPECT_FLOAT_EQ(X(), CQuitOnKey::kHiddenX);
    input.KeyDown(KeyCode::Escape);
    Frame();
    EXPECT_FALSE(prompt->IsShown()) << "the press alone does nothing";
    input.KeyUp(KeyCode::Escape);
    Frame();
    EXPECT_TRUE(prompt->IsShown());
    EXPECT_EQ(prompt->GetTitle()->spriteName(), CQuitOnKey::kTitleSprite0);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    EXPECT_FLOAT_EQ(prompt->transform()->localPosition().z, -1.0f);
    EXPECT_TRUE(Active(prompt->GetQuitButton()));
    EXPECT_FALSE(Active(prompt->GetProgressBar()));
    ReleaseBack();
    EXPECT_FALSE(prompt->IsShown());
    EXPECT_FLOAT_EQ(X(), CQuitOnKey::kHiddenX);
    EXPECT_FALSE(Active(prompt->GetCancelButton()));
}

TEST_F(QuitPromptTest, ModeOneAndZeroPickTheTitleAndAnyOtherKeepsIt) {
    prompt->ShowPrompt(1);
    EXPECT_EQ(prompt->GetTitle()->spriteName(), CQuitOnKey::kTitleSprite1);
    prompt->HidePrompt();
    // Mode 2 picks no title, so the sprite chosen by mode 1 is still there although the prompt was
    // hidden in between.
    prompt->ShowPrompt(2);
    EXPECT_TRUE(prompt->IsShown());
    EXPECT_EQ(prompt->GetTitle()->spriteName(), CQuitOnKey::kTitleSprite1);
    prompt->ShowPrompt(0);
    EXPECT_EQ(prompt->GetTitle()->spriteName(), CQuitOnKey::kTitleSprite0);
}

TEST_F(QuitPromptTest, QuitActsOnlyWhileTheQuitButtonIsShown) {
    // The prompt has not been shown yet, so its quit button is inactive and the confirmation is
    // ignored.
    prompt->ConfirmQuit();
    EXPECT_FALSE(engine::Application::quitRequested());
    prompt->ShowPrompt(0);
    prompt->ConfirmQuit();
    EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(QuitPromptTest, ProgressAboveZeroMovesTheButtonsAwayAndZeroOnlySetsTheBar) {
    prompt->ShowPrompt(0);
    prompt->SetProgress(0.0f);
    EXPECT_FLOAT_EQ(prompt->GetProgressBar()->sliderValue(), 0.0f);
    EXPECT_FLOAT_EQ(prompt->GetQuitButton()->transform()->localPosition().x, CQuitOnKey::kQuitAt.x);
    EXPECT_FLOAT_EQ(prompt->GetCancelButton()->transform()->localPosition().x, CQuitOnKey::kCancelAt.x);
    EXPECT_FALSE(Active(prompt->GetProgressBar()));
    // Hiding first shows that progress alone brings the panel back: x goes from kHiddenX to 0
    // without another ShowPrompt.
    prompt->HidePrompt();
    prompt->SetProgress(0.4f);
    EXPECT_FLOAT_EQ(prompt->GetProgressBar()->sliderValue(), 0.4f);
    EXPECT_FLOAT_EQ(prompt->GetQuitButton()->transform()->localPosition().x, CQuitOnKey::kButtonsAwayAt.x);
    EXPECT_FLOAT_EQ(X(), 0.0f) << "the panel comes into view for the bar";
    EXPECT_TRUE(Active(prompt->GetProgressBar()));
    EXPECT_TRUE(Active(prompt->GetProgressSprite()));
}

TEST_F(QuitPromptTest, ThePromptSleepsThroughFramesWithoutInputAndTheReleaseActsInItsOwnFrame) {
    // Three idle frames put the prompt's update to sleep. The key must still get through: a single
    // frame follows the release, so the prompt has to react in that very frame and not one later.
    Frames(3);
    EXPECT_TRUE(prompt->updateAsleep());
    input.KeyDown(KeyCode::Escape);
    Frame();
    input.KeyUp(KeyCode::Escape);
    Frame();
    EXPECT_TRUE(prompt->IsShown());
    Frames(3);
    EXPECT_TRUE(prompt->updateAsleep());
    EXPECT_TRUE(prompt->IsShown()) << "idle frames change nothing";
}

}  // namespace
