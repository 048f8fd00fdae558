// The pin board: its modes, the numbered marks, the sound indicator and the
// watched sprite that brings its idle controls.

#include <gtest/gtest.h>

#include <string>

#include "battle/CBoardMark.h"
#include "battle/CBoardPin.h"
#include "battle/CPinBoard.h"
#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "scenes/CDialogueWindow.h"
#include "support/WorldFixture.h"
#include "toolkit/UISprite.h"

namespace {

using engine::GameObject;

GameObject* Child(GameObject* parent, std::string_view name) {
    GameObject* go = GameObject::Create(std::string(name));
    go->transform()->SetParent(parent->transform(), false);
    return go;
}

// Builds the scene by hand: the watched sprite and the pin board are siblings, the buttons and the
// indicator sit under the board child, and two pins stand outside that tree and reach the board
// through a pointer.
class PinBoardTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        // The globals are cleared before the hub is made and again in TearDown, so no pointer to
        // one test's objects carries over into the next.
        AppGlobals::Clear();
        hub = GameObject::Create("Hub")->AddComponent<CManagerHub>();
        Frame();
        dialogue = AppGlobals::GetDialogueWindow();
        ASSERT_NE(dialogue, nullptr) << "made with the hub";
        dialogue->SetRoot(GameObject::Create("DialogueRoot"));

        GameObject* parent = GameObject::Create("Scene");
        watched = Child(parent, CPinBoard::kWatchedSpriteName)->AddComponent<UISprite>();
        // Set before the pin board's first frame, so that the idle controls start out hidden.
        watched->set_spriteName("other");
        GameObject* self = Child(parent, "PinBoard");
        GameObject* board = Child(self, CPinBoard::kBoardName);
        // The named children are in place before the component is added and its first frame runs,
        // so they exist when it starts.
        for (auto name : {CPinBoard::kOpenButtonName, CPinBoard::kPlacingButtonName, CPinBoard::kSoundButtonName,
                          CPinBoard::kCloseButtonName, CPinBoard::kExtraName, CPinBoard::kIndicatorName})
            Child(board, name);
        Child(self, CPinBoard::kModeMarkerName);
        Child(self, CPinBoard::kMarkPrefabName);
        pinBoard = self->AddComponent<CPinBoard>();
        Frame();
        pinA = Pin("a", "sound_a");
        pinB = Pin("b", "sound_b");
    }
    void TearDown() override { AppGlobals::Clear(); }

    // A pin holds just its sound name and its board. What a press does is decided by the mode the
    // board is in at that moment.
    CBoardPin* Pin(const char* name, const char* sound) {
        auto* pin = GameObject::Create(name)->AddComponent<CBoardPin>();
        pin->soundName = sound;
        pin->board = pinBoard;
        return pin;
    }

    CManagerHub* hub = nullptr;
    CDialogueWindow* dialogue = nullptr;
    UISprite* watched = nullptr;
    CPinBoard* pinBoard = nullptr;
    CBoardPin* pinA = nullptr;
    CBoardPin* pinB = nullptr;
};

TEST_F(PinBoardTest, OpeningHidesAndSuspendsTheDialogueWindowAndEntersSoundMode) {
    pinBoard->Open();
    EXPECT_EQ(pinBoard->GetMode(), CPinBoard::kModeSound);
    EXPECT_TRUE(dialogue->IsSuspended());
    EXPECT_FALSE(dialogue->IsShown());
    pinBoard->SetPlacingMode();
    EXPECT_EQ(pinBoard->GetMode(), CPinBoard::kModePlacing);
    // Close has to undo everything Open did, from whichever mode the board is in: here it is
    // called from placing mode, not from the sound mode that Open entered.
    pinBoard->Close();
    EXPECT_EQ(pinBoard->GetMode(), CPinBoard::kModeIdle);
    EXPECT_FALSE(dialogue->IsSuspended());
    EXPECT_TRUE(dialogue->IsShown());
}

TEST_F(PinBoardTest, MarksAreNumberedOneToFiveInTurnAndCloseRemovesThem) {
    pinBoard->Open();
    pinBoard->SetPlacingMode();
    // Seven presses go past the fifth mark to show the wrap: index 5 gets 5 % 5 + 1 = 1 and index
    // 6 gets 2, while the index itself runs on from 0 to 6.
    for (int i = 0; i < 7; ++i) pinA->OnPress(true);
    ASSERT_EQ(pinBoard->GetMarkCount(), 7u);
    const int expected[] = {1, 2, 3, 4, 5, 1, 2};
    for (std::size_t i = 0; i < 7; ++i) {
        const CBoardMark* mark = pinBoard->GetMark(i);
        EXPECT_EQ(mark->GetNumber(), expected[i]);
        EXPECT_EQ(mark->GetIndex(), static_cast<int>(i));  // the count keeps growing
        // Even or odd follows the number and not the index: the marks at index 1 and index 6 both
        // carry 2, and both are even.
        EXPECT_EQ(mark->IsEven(), expected[i] % 2 == 0);
        EXPECT_EQ(mark->transform()->localScale().x, CPinBoard::kMarkScale);
    }
    // Close cleans a mark up at once, but its object lives until the next frame. That is why
    // IsCleanedUp() can still be asked through the Ref here, and why the Ref is null after
    // Frame().
    engine::Ref<CBoardMark> first(pinBoard->GetMark(0));
    pinBoard->Close();
    EXPECT_EQ(pinBoard->GetMarkCount(), 0u);
    EXPECT_TRUE(first->IsCleanedUp());
    Frame();
    EXPECT_EQ(first.get(), nullptr);  // destroyed with its object
}

TEST_F(PinBoardTest, ASoundPressShowsTheIndicatorForOneSecondRestartedByTheNext) {
    pinBoard->Open();
    pinA->OnPress(true);
    EXPECT_EQ(pinBoard->GetLastSound(), "sound_a");
    ASSERT_TRUE(pinBoard->GetIndicator()->activeSelf());
    // The second press comes at 0.6 s. At 1.2 s the first press's second would be over, so an
    // indicator still showing proves the restart. The new second ends at 1.6 s, and the check at
    // 1.7 s finds it hidden.
    Seconds(0.6);
    pinB->OnPress(true);  // another pin: the timer starts again
    EXPECT_EQ(pinBoard->GetLastSound(), "sound_b");
    Seconds(0.6);
    EXPECT_TRUE(pinBoard->GetIndicator()->activeSelf());
    Seconds(0.5);
    EXPECT_FALSE(pinBoard->GetIndicator()->activeSelf());
    EXPECT_EQ(pinBoard->GetMarkCount(), 0u);  // sound mode places nothing
}

// Open was not called, so the board is still idle: the press records no sound and places no mark.
TEST_F(PinBoardTest, InIdleModeAPressDoesNothing) {
    pinA->OnPress(true);
    EXPECT_TRUE(pinBoard->GetLastSound().empty());
    EXPECT_EQ(pinBoard->GetMarkCount(), 0u);
}

TEST_F(PinBoardTest, TheWatchedSpriteBringsAndTakesTheIdleControls) {
    EXPECT_FALSE(pinBoard->IsIdleShown());  // "other" is not the expected (empty) name
    watched->set_spriteName("");
    // The board notices a new sprite name while a frame runs, so every change of the name needs
    // one before it can be checked.
    Frame();
    EXPECT_TRUE(pinBoard->IsIdleShown());
    // Opening first makes the last step harder: when the watched name changes, the board object
    // itself must go inactive too, even though Close was not called.
    pinBoard->Open();
    watched->set_spriteName("other");
    Frame();
    EXPECT_FALSE(pinBoard->IsIdleShown());
    GameObject* board = pinBoard->transform()->Find(std::string(CPinBoard::kBoardName))->gameObject();
    EXPECT_FALSE(board->activeSelf());
}

}  // namespace
