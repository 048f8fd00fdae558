// The guide controller: which reported tokens start an item lesson, the
// allowed list, a failing step ending the lesson with the gate disarmed, the
// server's guide flags (module 34 and the player information) blocking the
// dialog lessons, a dialog lesson's answers on the wire, and what an
// interrupted lesson does when it may go on.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../core/PlayerInfoFixture.h"
#include "GuideFixture.h"
#include "engine/io/Resources.h"
#include "engine/objects/Errors.h"
#include "net/CNetDispatcher.h"
#include "net/CPacketReader.h"
#include "screens/inventory/CModule17ItemWindow.h"
#include "screens/main/CGuideOverlay.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "support/TestPlayerMessages.h"

namespace {

class GuideControllerTest : public GuideFixture {
  protected:
    // The caption the overlay's caption box shows; empty while it is hidden.
    std::string ShownCaption() const {
        const CGuideOverlay* overlay = hub->GetGuideOverlay();
        const auto* label = CCommonUtil::FindChildComponent<UILabel>(overlay->GetView(), CGuideOverlay::kCaptionLabelName);
        return overlay->IsCaptionShown() && label ? label->text() : std::string();
    }
    void Fill(std::vector<TWireSlot> slots) {
        inventory->OnInventoryMessage(FullList(slots, false));
    }
    // Every slot free.
    void Room() { inventory->Reset(); }
    // Every one of the 50 usable slots taken; `item` in the first one.
    void FillBag(std::uint16_t item) {
        std::vector<TWireSlot> slots;
        for (std::uint16_t n = 1; n <= 50; ++n)
            slots.push_back({.uniqueId = n, .itemId = n == 1 ? item : std::uint16_t(101)});
        Fill(slots);
    }
    void Route(const std::string& message) {
        CPacketReader reader(message);
        CNetDispatcher::Route(*connection, reader);
    }
    static std::string Module34(std::uint8_t command, std::uint8_t flags) {
        return command == 1 ? testing_support::GuideFlagsMessage(flags)
                            : std::string{char(34), char(command), char(flags)};
    }
    void MakeBothDialogLessonsReady() {
        CDialogState* state = guide->GetDialogState();
        state->gate4.condA = state->gate4.condC = true;
        state->gate5.condA = state->gate5.condC = state->gate5.condD = true;
    }
    int SentAnswers(std::uint8_t answer) {
        const std::string wanted{char(34), char(1), char(answer)};
        const auto received = server.Received();
        return static_cast<int>(std::count_if(received.begin(), received.end(),
                                              [&](const auto& r) { return r.payload == wanted; }));
    }
};

TEST_F(GuideControllerTest, AReportedTokenStartsTheLessonOfItsCodeOnlyWithRoomOrTheLessonItem) {
    struct Case {
        const char* name;
        bool guideSwitch;
        std::string token;
        std::uint16_t bagItem;  // 0: the bag has free slots; else a full bag holding it
        std::int32_t mode;      // the lesson started; 0 none
    };
    const Case cases[] = {
        {"switch off", false, TokenOf(1), 0, 0},
        {"first code, room", true, TokenOf(1), 0, 1},
        {"second code, room", true, TokenOf(2), 0, 2},
        {"first code, full bag without its item", true, TokenOf(1), 101, 0},
        {"first code, full bag with its item", true, TokenOf(1), 20003, 1},
        {"third code, full bag with its item", true, TokenOf(3), 20001, 3},
        {"third code, full bag with another lesson's item", true, TokenOf(3), 20003, 0},
        {"a code of no lesson", true, CEventToken::Make(12345), 0, 0},
        {"a token that does not parse", true, "not a number", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        guide->Finish();
        if (c.bagItem)
            FillBag(c.bagItem);
        else
            Room();
        mc->guideSwitch = c.guideSwitch;
        guide->CheckToken(c.token);
        EXPECT_EQ(guide->GetMode(), c.mode);
        EXPECT_EQ(guide->IsActive(), c.mode != 0);
        EXPECT_EQ(hub->GetGuideOverlay()->GetView() != nullptr, c.mode != 0);
    }

    // A lesson running: another code starts nothing.
    Room();
    guide->Finish();
    guide->CheckToken(TokenOf(1));
    guide->CheckToken(TokenOf(2));
    EXPECT_EQ(guide->GetMode(), 1);
}

TEST_F(GuideControllerTest, TheAllowedListHoldsEachObjectOnceAndStepsWithoutALessonOnlyCount) {
    engine::GameObject* a = engine::GameObject::Create("A");
    guide->AllowObject(a);
    guide->AllowObject(a);
    guide->AllowObject(nullptr);
    EXPECT_TRUE(guide->IsAllowed(a));
    EXPECT_FALSE(guide->IsAllowed(nullptr));
    EXPECT_EQ(guide->CountAllowed(), 1u);

    guide->AdvanceStep();
    guide->AdvanceStep();
    EXPECT_EQ(guide->GetStep(), 2);
    EXPECT_EQ(guide->GetMode(), 0);
    EXPECT_FALSE(AppGlobals::inputGateOn);
    EXPECT_EQ(guide->CountAllowed(), 1u) << "only the step changes";
    EXPECT_TRUE(CGuideController::IsGuideItem(20001));
    EXPECT_FALSE(CGuideController::IsGuideItem(20003));
}

TEST_F(GuideControllerTest, AStepThatFailsEndsTheLessonWithTheGateDisarmed) {
    // The third lesson needs the module 17 item window from its third step on:
    // here the hub has lost it.
    FillBag(20001);
    ASSERT_NE(hub->GetModule17ItemWindow(), nullptr);
    engine::Object::DestroyImmediate(hub->GetModule17ItemWindow()->gameObject());
    guide->CheckToken(TokenOf(3));
    ASSERT_EQ(guide->GetMode(), 3);
    guide->AdvanceStep();
    guide->AdvanceStep();
    ASSERT_TRUE(AppGlobals::inputGateOn) << "step 2 armed the gate";
    guide->AdvanceStep();
    EXPECT_FALSE(AppGlobals::inputGateOn);
    EXPECT_FALSE(CUiBinding::GuideRestricted);
    EXPECT_FALSE(guide->IsActive());
    EXPECT_EQ(guide->GetMode(), 0);
    Frame();
    EXPECT_EQ(hub->GetGuideOverlay()->GetView(), nullptr) << "the overlay is closed";
    EXPECT_TRUE(HasLine(std::string(CGuideController::kStepFailed)));

    // The overlay gone in the middle of a lesson: its next step fails and
    // the lesson still ends.
    Room();
    guide->CheckToken(TokenOf(1));
    guide->AdvanceStep();
    ASSERT_EQ(guide->GetStep(), 1);
    engine::Object::DestroyImmediate(hub->GetGuideOverlay());
    guide->AdvanceStep();
    EXPECT_FALSE(guide->IsActive());
    EXPECT_FALSE(AppGlobals::inputGateOn);

    // Without an overlay nothing starts, and ending again is harmless.
    guide->CheckToken(TokenOf(1));
    EXPECT_FALSE(guide->IsActive());
    guide->Finish();
}

TEST_F(GuideControllerTest, GuideFlagsThreeBlockBothDialogLessonsAndFlagsZeroFreeThem) {
    MakeBothDialogLessonsReady();
    CDialogState* state = guide->GetDialogState();
    EXPECT_FALSE(state->IsReady(4)) << "mode 4 starts out blocked until the first flags";

    Route(Module34(1, 3));
    EXPECT_EQ(guide->GetServerFlags(), 3);
    EXPECT_TRUE(state->gate4.blocked);
    EXPECT_TRUE(state->gate5.blocked);
    guide->TryStartAll();
    EXPECT_FALSE(guide->IsActive());
    EXPECT_EQ(guide->GetMode(), 0);

    Route(Module34(2, 0));
    EXPECT_EQ(guide->GetServerFlags(), 3) << "other commands are ignored";

    // The player information's guide byte is the same flags.
    testing_support::TTestPlayer player;
    player.guideFlags = 0;
    player_info_fixture::Deliver(testing_support::PlayerInfoMessage(player));
    EXPECT_EQ(guide->GetServerFlags(), 0);
    player.guideFlags = 2;
    player_info_fixture::Deliver(testing_support::PlayerInfoMessage(player));
    EXPECT_EQ(guide->GetServerFlags(), 2);
    EXPECT_FALSE(state->gate4.blocked);
    EXPECT_TRUE(state->gate5.blocked);

    Route(Module34(1, 0));
    MakeBothDialogLessonsReady();
    // The overlay's view still loading: the lesson is active once it is ready.
    const std::filesystem::path resources = engine::Resources::root();
    engine::Resources::SetRoot(dataDir.path());
    guide->TryStartAll();
    engine::Resources::SetRoot(resources);
    EXPECT_EQ(guide->GetMode(), 4) << "with both ready, mode 4 starts";
    EXPECT_FALSE(guide->IsActive());
    EXPECT_FALSE(state->gate5.condA);
    EXPECT_FALSE(state->gate5.condC);
    EXPECT_FALSE(state->gate5.condD);
    EXPECT_FALSE(state->gate5.blocked) << "clearing keeps the blocked flag";
    ASSERT_TRUE(hub->GetGuideOverlay()->GetReadyCallback());
    hub->GetGuideOverlay()->GetReadyCallback()();
    EXPECT_TRUE(guide->IsActive());
}

TEST_F(GuideControllerTest, TheDialogLessonsSendTheAnswersAndADeclineOnlyAfterTheFirst) {
    ASSERT_TRUE(connection->Connect("127.0.0.1", server.Port(), 1));
    LoadTexts({{CDialogState::kCaptionMode4First, "Try it"},
               {CDialogState::kCaptionMode4Second, "Done"}});
    Route(Module34(1, 0));
    MakeBothDialogLessonsReady();
    guide->TryStartAll();
    ASSERT_EQ(guide->GetMode(), 4);
    guide->AdvanceStep();
    EXPECT_EQ(ShownCaption(), "Try it");
    guide->AdvanceStep();
    ASSERT_TRUE(FramesUntil([&] { return SentAnswers(CDialogState::kAccept) == 1; }, 0));
    ASSERT_TRUE(hub->GetGuideOverlay()->GetPendingStep())
        << "the overlay holds the dialog's continuation";
    hub->GetGuideOverlay()->GetPendingStep()();
    EXPECT_EQ(guide->GetStep(), 3);
    guide->AdvanceStep();
    EXPECT_EQ(ShownCaption(), "Done");
    guide->AdvanceStep();
    EXPECT_FALSE(guide->IsActive());
    EXPECT_EQ(guide->GetMode(), 0);
    EXPECT_FALSE(hub->GetGuideOverlay()->GetPendingStep());

    CDialogState* state = guide->GetDialogState();
    state->Decline();  // the first after the state was made
    state->Decline();
    ASSERT_TRUE(FramesUntil([&] { return SentAnswers(CDialogState::kDecline) == 1; }, 0));
    state->Decline();
    ASSERT_TRUE(FramesUntil([&] { return SentAnswers(CDialogState::kDecline) == 2; }, 0));

    // A mode 5 lesson that ends makes the next decline silent again.
    state->gate4.condA = false;
    guide->TryStartMode(5);
    ASSERT_EQ(guide->GetMode(), 5);
    guide->AdvanceStep();
    guide->AdvanceStep();
    EXPECT_FALSE(guide->IsActive());
    state->Decline();
    state->Decline();
    ASSERT_TRUE(FramesUntil([&] { return SentAnswers(CDialogState::kDecline) == 3; }, 0));
    EXPECT_EQ(SentAnswers(CDialogState::kDecline), 3);
}

TEST_F(GuideControllerTest,
       AnInterruptedLessonRestartsOnlyWhenTheSlotListCanStillTakeTheLessonItem) {
    // Bag slots 1 to 5 hold 20002, 20002, 20001, 20001 and 30001 (the bag
    // has room besides); the front positions of list A name them.
    const std::string bag = FullList({{.uniqueId = 1, .itemId = 20002},
                                      {.uniqueId = 2, .itemId = 20002},
                                      {.uniqueId = 3, .itemId = 20001},
                                      {.uniqueId = 4, .itemId = 20001},
                                      {.uniqueId = 5, .itemId = 30001}},
                                     false);
    struct Case {
        const char* name;
        std::vector<std::uint16_t> front;
        bool restarted;
    };
    const Case cases[] = {
        {"room and no item of the lesson item's family", {0, 1, 0}, true},
        {"no free front position", {1, 2, 3, 4, 5}, false},
        {"an item of the lesson item's family", {0, 5}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        guide->Finish();
        Room();
        inventory->OnInventoryMessage(bag);
        guide->CheckToken(TokenOf(1));
        guide->AdvanceStep();
        guide->AdvanceStep();
        ASSERT_EQ(guide->GetStep(), 2);
        for (std::int32_t p = 1; p <= 5; ++p)
            slotList->SetPositionEntry(0, p, p <= static_cast<std::int32_t>(c.front.size()) ? c.front[p - 1] : 0);
        guide->ContinueOrFinish();
        EXPECT_EQ(guide->IsActive(), c.restarted);
        EXPECT_EQ(guide->GetStep(), c.restarted ? 1 : 2);
        EXPECT_EQ(AppGlobals::inputGateOn, c.restarted)
            << "an end disarms the gate; a restart leaves it";
    }

    // A held continuation waits for its release.
    guide->Finish();
    guide->CheckToken(TokenOf(1));
    guide->SetContinueHeld(true);
    guide->ContinueOrFinish();
    EXPECT_EQ(guide->GetStep(), 0);
    guide->SetContinueRequested(true);
    for (std::int32_t p = 1; p <= 5; ++p) slotList->SetPositionEntry(0, p, 0);
    guide->ContinueOrFinish();
    EXPECT_EQ(guide->GetStep(), 1);
}

TEST_F(GuideControllerTest, TheThirdLessonSetsTheItemWindowsGuideFlagsAndEndsThroughItsCloseButton) {
    auto* window = engine::GameObject::Create("ItemWindow")->AddComponent<CModule17ItemWindow>();
    Room();
    guide->CheckToken(TokenOf(3));
    ASSERT_EQ(guide->GetMode(), 3);

    // What holds once step n has run (the window's flags only ever get set
    // by the lesson; the window's own uses clear them).
    struct Step {
        bool gateOn;
        bool waiting;
        bool expectsMain;
        bool expectsMaterial;
        bool inputLocked;
    };
    const Step steps[] = {
        {false, false, false, false, false},  // 1 caption
        {true, false, false, false, false},   // 2 button B allowed
        {true, true, false, false, false},    // 3 the window waits
        {false, true, false, false, false},   // 4 caption
        {true, true, true, false, false},     // 5 the main item expected
        {false, true, true, false, false},    // 6 caption
        {true, true, true, true, false},      // 7 the guide's material expected
        {true, true, true, true, true},       // 8 the execute button pointed at
        {false, true, true, true, true},      // 9 the window waits again
        {false, true, true, true, true},      // 10 caption
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE("step " + std::to_string(i + 1));
        guide->AdvanceStep();
        ASSERT_EQ(guide->GetStep(), static_cast<std::int32_t>(i + 1));
        EXPECT_EQ(AppGlobals::inputGateOn, s.gateOn);
        EXPECT_EQ(window->IsGuideWaiting(), s.waiting);
        EXPECT_EQ(window->GuideExpectsMain(), s.expectsMain);
        EXPECT_EQ(window->GuideExpectsMaterial(), s.expectsMaterial);
        EXPECT_EQ(window->IsInputLocked(), s.inputLocked);
    }
    EXPECT_TRUE(CGuideController::IsGuideMaterialItem(20001));
    EXPECT_FALSE(CGuideController::IsGuideMaterialItem(10001));

    guide->AdvanceStep();
    EXPECT_EQ(guide->GetStep(), 11);
    EXPECT_FALSE(guide->IsActive());
    EXPECT_FALSE(AppGlobals::inputGateOn);
}

}  // namespace
