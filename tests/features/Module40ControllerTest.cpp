// The module 40 controller keeps its pending entries twice (capped at 100),
// counts the distinct items the module 24 controller still holds, sets the
// slots from 40/3 and counts their countdowns down once a second.

#include <gtest/gtest.h>

#include "FeatureFixture.h"
#include "features/module24/CModule24Controller.h"
#include "features/module40/CModule40Controller.h"
#include "screens/module23/CModule23Window.h"
#include "screens/module24/CModule24Window.h"
#include "screens/module40/CModule40Panel.h"
#include "screens/module40/CModule40Window.h"
#include "ui/CImageButton.h"

namespace module40_controller_test {

using C = CModule40Controller;

std::string NewEntry(std::int32_t id, std::int16_t value, const std::string& label, const std::string& detail) {
    std::string m{char(40), char(1)};
    CPacketCodec::AppendInt32(m, id);
    CPacketCodec::AppendUInt16(m, static_cast<std::uint16_t>(value));
    m += char(label.size());
    m += label;
    m += char(detail.size());
    m += detail;
    return m;
}

std::string SlotState(std::uint8_t slot, bool done, std::int16_t seconds) {
    std::string m{char(40), char(3), char(slot), char(done ? 1 : 0)};
    CPacketCodec::AppendUInt16(m, static_cast<std::uint16_t>(seconds));
    return m;
}

// A contact record of module 24 with the id and the name.
std::string Contact(std::int32_t id, const std::string& name) {
    std::string m;
    CPacketCodec::AppendInt32(m, 1);
    CPacketCodec::AppendInt32(m, id);
    m += char(name.size());
    m += name;
    m += std::string(1 + 2 + 1 + 12 + 1, '\0');
    m += char(0);  // second text
    m += std::string(1 + 4 + 4 + 1, '\0');
    CPacketCodec::AppendDouble(m, 0.0);
    m += std::string(6, '\0');
    return m;
}

CModule40Entry Entry(std::int32_t id, const std::string& label, std::int32_t state = 0) {
    CModule40Entry e;
    e.SetValue(id);
    e.SetFirstText(label);
    e.SetSecondText(label + " detail");
    e.SetState(state);
    return e;
}

class Module40ControllerTest : public FeatureFixture {
  protected:
    void SetUp() override {
        FeatureFixture::SetUp();
        module40 = mc->GetModule40Controller();
        ASSERT_NE(module40, nullptr);
    }
    C* module40 = nullptr;
};

TEST_F(Module40ControllerTest, A40Cmd1EntryArrivesInBothListsAndTheHundredAndFirstDropsTheOldest) {
    Deliver(NewEntry(0x0A0B0C0D, -2, "Bo", "hello"));
    ASSERT_EQ(module40->GetEntries().size(), 1u);
    const CModule40Entry& e = module40->GetEntries().front();
    EXPECT_EQ(e.GetId(), 0x0A0B0C0D);
    EXPECT_EQ(e.GetEntryId(), 0xFFFE);
    EXPECT_EQ(e.GetLabel(), "Bo");
    EXPECT_EQ(e.GetDetail(), "hello");
    EXPECT_EQ(e.GetState(), 0);
    for (std::int32_t i = 1; i <= 100; ++i) module40->AddEntry(Entry(i, "P"));
    for (const auto* list : {&module40->GetEntries(), &module40->GetQueuedEntries()}) {
        ASSERT_EQ(list->size(), C::kMaxEntries);
        EXPECT_EQ(list->front().GetId(), 1);
        EXPECT_EQ(list->back().GetId(), 100);
    }
}

TEST_F(Module40ControllerTest, OpenEntriesCountOncePerItemTheContactsHold) {
    Deliver(std::string{24, 1} + Contact(1, "A") + Contact(2, "B"));
    module40->AddEntry(Entry(1, "A"));
    module40->AddEntry(Entry(1, "A"));
    module40->AddEntry(Entry(2, "B", 1));  // flagged
    module40->AddEntry(Entry(3, "C"));     // not a contact
    module40->AddEntry(Entry(2, "Other"));  // another name
    EXPECT_EQ(module40->CountOpenEntries(), 1);
    module40->AddEntry(Entry(2, "B"));
    EXPECT_EQ(module40->CountOpenEntries(), 2);
    EXPECT_TRUE(module40->HasOpenEntries());
    EXPECT_EQ(module40->CountMatching(1, "A"), 2);
    EXPECT_EQ(module40->CountMatching(0, "A"), 0);
}

TEST_F(Module40ControllerTest, ASlotStateSetsTheBadgesAndThePanelOpensOnTheSlot) {
    auto* module23 = AddWindow<CModule23Window>();
    auto* module24 = AddWindow<CModule24Window>();
    auto* panel = AddWindow<CModule40Panel>();
    // The buttons the slots switch: the profile's module 40 button, and the
    // module 24 window's text-to-one (slot 1) and text-to-all (slot 2).
    const auto button = [](CWindowBase* window, std::string_view name) {
        engine::GameObject* go = engine::GameObject::Create(std::string(name));
        go->transform()->SetParent(window->GetRoot()->transform(), false);
        return go->AddComponent<CImageButton>();
    };
    CImageButton* profileButton = button(module23, CModule23Window::kModule40Button);
    CImageButton* writeOne = button(module24, std::string(CModule24Window::kButtonPrefix) + std::string(C::kSlot1Badge));
    CImageButton* writeAll = button(module24, std::string(CModule24Window::kButtonPrefix) + std::string(C::kSlot2Badge));
    Deliver(SlotState(1, false, 300));
    EXPECT_FALSE(profileButton->enabled());
    EXPECT_FALSE(writeOne->enabled());
    EXPECT_EQ(writeOne->normalSprite, "WriteOne_off");
    EXPECT_TRUE(writeAll->enabled()) << "slot 2 untouched";
    EXPECT_TRUE(writeAll->normalSprite.empty());
    EXPECT_FALSE(module40->IsSlotDone(1, false));
    EXPECT_TRUE(module40->IsSlotDone(2, false));
    EXPECT_FALSE(module40->IsSlotDone(3, true)) << "no such slot; no window told";
    EXPECT_EQ(panel->GetSeconds(), 0);
    EXPECT_FALSE(module40->IsSlotDone(1, true));
    EXPECT_EQ(panel->GetKind(), 1);
    EXPECT_EQ(panel->GetSeconds(), 300);

    Deliver({SlotState(2, true, 61), SlotState(9, false, 5)});
    EXPECT_TRUE(writeAll->enabled());
    EXPECT_EQ(writeAll->normalSprite, "WriteAll_on");
    EXPECT_EQ(writeAll->hoverSprite, "WriteAll_down");
    EXPECT_EQ(module40->GetSlot2Countdown(), 61);
}

TEST_F(Module40ControllerTest, CountdownsStepOncePerElapsedSecondAndStopAtZero) {
    Deliver({SlotState(1, false, 3), SlotState(2, false, 1)});
    // The first step comes within a second; every later one a second after it.
    for (int i = 0; i < 12 && module40->GetSlotCountdown() == 3; ++i) Frame(0.1);
    ASSERT_EQ(module40->GetSlotCountdown(), 2);
    EXPECT_EQ(module40->GetSlot2Countdown(), 0);
    Frame(0.9);
    EXPECT_EQ(module40->GetSlotCountdown(), 2);
    Frame(0.2);
    EXPECT_EQ(module40->GetSlotCountdown(), 1);
    Frame(1.0);
    Frame(1.0);
    EXPECT_EQ(module40->GetSlotCountdown(), 0);
    EXPECT_EQ(module40->GetSlot2Countdown(), 0) << "a countdown of 0 stays 0";
}

TEST_F(Module40ControllerTest, BetweenStepsTheUpdateSleepsUntilTheNextIsDue) {
    Deliver({SlotState(1, false, 30)});
    for (int i = 0; i < 12 && module40->GetSlotCountdown() == 30; ++i) Frame(0.1);
    ASSERT_EQ(module40->GetSlotCountdown(), 29);
    Frame(0.5);
    EXPECT_TRUE(module40->updateAsleep());
    struct TStep {
        double dt;
        std::uint16_t countdown;
    } steps[] = {{0.49, 29}, {0.02, 28}, {0.1, 28}, {3.0, 27}, {0.9, 27}, {0.1, 26}};
    for (const TStep& s : steps) {
        Frame(s.dt);
        EXPECT_EQ(module40->GetSlotCountdown(), s.countdown) << s.dt;
    }
}

TEST_F(Module40ControllerTest, PresentingTheNextQueuedEntryAfterADropLeavesOtherEntriesPending) {
    auto* window = AddWindow<CModule40Window>();
    module40->AddEntry(Entry(1, "A"));
    module40->AddEntry(Entry(2, "B"));
    module40->DropFirstEntry();  // A leaves the pending list, its queued copy stays
    ASSERT_EQ(module40->GetEntries().size(), 1u);
    module40->PresentNextQueued("Shown");
    // Only A's queued copy goes; B is still pending in both lists.
    ASSERT_EQ(module40->GetEntries().size(), 1u);
    EXPECT_EQ(module40->GetEntries().front().GetId(), 2);
    ASSERT_EQ(module40->GetQueuedEntries().size(), 1u);
    EXPECT_EQ(module40->GetQueuedEntries().front().GetId(), 2);
    EXPECT_EQ(window->GetReceiverName(), "Shown");
    EXPECT_EQ(window->GetLastText(), "A detail");
    EXPECT_EQ(module40->GetStage(), 1);
}

TEST_F(Module40ControllerTest, TakingAnEntryRecordsItsTextForTheSenderAndCountsTheRest) {
    Deliver(std::string{24, 1} + Contact(1, "A"));
    auto* window = AddWindow<CModule40Window>();
    module40->AddEntry(Entry(1, "A"));
    module40->AddEntry(Entry(1, "A"));
    module40->PresentEntry(1, "A");
    EXPECT_EQ(window->GetLastText(), "A detail");
    EXPECT_EQ(window->GetMessageCount(), 1);
    EXPECT_EQ(mc->GetModule24Controller()->FindSecondText(1, "A"), "A detail");
    EXPECT_EQ(module40->CountMatching(1, "A"), 1);
}

TEST_F(Module40ControllerTest, TheRequestsHaveNoFieldsAndAResetEmptiesTheLists) {
    module40->SendCmd4();
    module40->SendCmd5();
    ASSERT_TRUE(SentCount(40, 2));
    EXPECT_EQ(Sent(40), (std::vector<std::string>{{40, 4}, {40, 5}}));
    module40->AddEntry(Entry(1, "A"));
    Deliver(SlotState(1, false, 30));
    mc->ResetGame(0);
    EXPECT_TRUE(module40->GetEntries().empty());
    EXPECT_TRUE(module40->IsSlotDone(1, false));
    EXPECT_EQ(module40->GetSlotCountdown(), 0);
}

}  // namespace module40_controller_test
