// The module 19 auto trigger answers whether the next automatic round may
// start: never with the mode off or before its set-up; first it spends the
// recovery items the player's values call for (10001 below the first
// threshold) and waits for them; its
// delayed callback runs a second after the window asks, once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Module19FamilyFixture.h"
#include "features/module19/CModule19AutoTrigger.h"

namespace {

class Module19AutoTriggerTest : public Module19FamilyFixture {
protected:
    void SetUp() override {
        Module19FamilyFixture::SetUp();
        trigger = CModule19AutoTrigger::Find();
        ASSERT_NE(trigger, nullptr) << "on the module 19 window's object";
        trigger->Init();
        ASSERT_TRUE(trigger->IsInitialised());
        data = AppGlobals::GetAccountSettings();
        ASSERT_NE(data, nullptr);
        // Slot 3 holds two 10001 (the fixture's table 01 has no row for it,
        // so the list sends no use of its own), slot 4 one 10002.
        Hold({{3, 10001, 2, 0}, {4, 10002, 1, 0}});
    }
    // The item uses (3/69/1) sent so far.
    std::vector<std::string> Uses() {
        Frames(3);
        return Sent(3, 69);
    }

    CModule19AutoTrigger* trigger = nullptr;
    CAccountSettings* data = nullptr;
};

TEST_F(Module19AutoTriggerTest, WithTheModeOffOrBeforeItsSetUpNothingStartsAndNoItemIsUsed) {
    trigger->SetUseItems(true);
    Session().SetStat1(1);
    EXPECT_FALSE(trigger->TryTrigger(nullptr));
    trigger->ResetState();
    data->SetAutoMode(true, false);
    EXPECT_FALSE(trigger->TryTrigger(nullptr)) << "not initialised";
    EXPECT_TRUE(Uses().empty());
}

TEST_F(Module19AutoTriggerTest, AFirstValueBelowTheThresholdSpendsItem10001AndWaitsForIt) {
    data->SetAutoMode(true, false);
    trigger->SetUseItems(true);
    Session().SetStat3(500);
    FreeWaitIndicator();
    // The window's selection: entry 701 costs 5 of the first value.
    window->SelectEntry(TModule19Entry{701, 0, 0, 0});
    struct TCase {
        std::int32_t stat1;
        bool used;
    };
    for (const TCase c : {TCase{15, false}, TCase{14, true}}) {
        Session().SetStat1(c.stat1);
        EXPECT_EQ(trigger->TryTrigger(nullptr), !c.used) << c.stat1 << ": a start unless items wait";
        EXPECT_EQ(trigger->GetItemsUsed(), c.used) << c.stat1;
    }
    EXPECT_TRUE(data->IsAutoMode()) << "a wait for items leaves the mode on";
    list->Entries().clear();
    EXPECT_TRUE(trigger->TryTrigger(nullptr)) << "nothing to spend: the start is asked for";
    EXPECT_FALSE(trigger->GetItemsUsed());
}

TEST_F(Module19AutoTriggerTest, ASelectionThatCanNoLongerBeUsedStopsTheMode) {
    data->SetAutoMode(true, false);
    FreeWaitIndicator();
    window->SelectEntry(TModule19Entry{701, 0, 0, 0});
    Session().SetStat1(4);
    EXPECT_FALSE(trigger->TryTrigger(nullptr));
    EXPECT_FALSE(data->IsAutoMode());
}

TEST_F(Module19AutoTriggerTest, TheDelayedCallbackRunsASecondAfterTheEventAndOnlyOnce) {
    int ran = 0;
    trigger->SetCallback([&] { ++ran; });
    trigger->OnEvent(nullptr, CModule19AutoTrigger::kEventCallback);
    Seconds(0.5);
    trigger->OnEvent(nullptr, CModule19AutoTrigger::kEventCallback);
    Seconds(0.55);
    EXPECT_EQ(ran, 1);
    Seconds(0.5);
    EXPECT_EQ(ran, 1) << "the second run finds no callback";
}

TEST_F(Module19AutoTriggerTest, TheStopButtonAndAStopFromOutsideTurnTheModeOff) {
    data->SetAutoMode(true, false);
    trigger->OnStopClicked();
    EXPECT_FALSE(data->IsAutoMode());
    data->SetAutoMode(true, false);
    trigger->Stop(nullptr);
    EXPECT_FALSE(data->IsAutoMode());
}

}  // namespace
