// The shared text popup: its prefab is built hidden at start, a show keeps
// one text and one callback, and the close button runs that callback once.

#include <gtest/gtest.h>

#include "WidgetsFixture.h"
#include "support/WorldFixture.h"
#include "engine/objects/GameObject.h"
#include "toolkit/UILabel.h"
#include "ui/CImageButton.h"
#include "ui/CTextPopup.h"

namespace {

class TextPopupTest : public WidgetsFixture {
protected:
    void SetUp() override {
        WidgetsFixture::SetUp();
        popup = engine::GameObject::Create("Popup")->AddComponent<CTextPopup>();
        Frame();
        ASSERT_NE(popup->GetRoot(), nullptr);
    }
    // The close button as the player presses it.
    void Close() {
        const auto& onClick = popup->GetCloseButton()->GetOnClick();
        ASSERT_TRUE(onClick);
        onClick(0);
    }
    CTextPopup* popup = nullptr;
};

TEST_F(TextPopupTest, ItStartsHiddenAndShowsItsText) {
    EXPECT_FALSE(popup->IsShown());
    popup->ShowText("Saved", nullptr);
    EXPECT_TRUE(popup->IsShown());
    EXPECT_EQ(popup->GetLabel()->text(), "Saved");
    Close();
    EXPECT_FALSE(popup->IsShown()) << "no callback: closing only hides";
}

TEST_F(TextPopupTest, ASecondShowReplacesTextAndCallbackAndClosingRunsOnlyTheSecondOnce) {
    int first = 0, second = 0;
    popup->ShowText("one", [&] { ++first; });
    popup->ShowText("two", [&] { ++second; });
    EXPECT_EQ(popup->GetLabel()->text(), "two");
    Close();
    Close();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(TextPopupTest, HidingForgetsTheCallbackWithoutRunningIt) {
    int runs = 0;
    popup->ShowText("one", [&] { ++runs; });
    popup->Hide();
    EXPECT_FALSE(popup->IsShown());
    EXPECT_FALSE(popup->HasCallback());
    Close();
    EXPECT_EQ(runs, 0);
}

TEST_F(TextPopupTest, APopupTheCallbackShowsAgainStaysOnScreen) {
    int runs = 0;
    popup->ShowText("lost", [&] { popup->ShowText("lost again", [&] { ++runs; }); });
    Close();
    EXPECT_TRUE(popup->IsShown());
    EXPECT_EQ(popup->GetLabel()->text(), "lost again");
    Close();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(popup->IsShown());
}

// Without a main controller nothing can be loaded: every show is a no-op.
class TextPopupWithoutPrefabTest : public testing_support::WorldFixture {};

TEST_F(TextPopupWithoutPrefabTest, EveryShowIsANoOp) {
    auto* lone = engine::GameObject::Create("Popup")->AddComponent<CTextPopup>();
    Frame();
    EXPECT_EQ(lone->GetRoot(), nullptr);
    lone->ShowText("Saved", [] {});
    EXPECT_FALSE(lone->IsShown());
    EXPECT_FALSE(lone->HasCallback());
}

}  // namespace
