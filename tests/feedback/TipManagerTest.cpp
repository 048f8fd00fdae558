/*
 * Plays tips through CTipManager and reads the result from its lists and labels. Plain tips stand
 * in one queue and show one after another, each with an empty label until its turn; amount tips
 * have a list of their own and show at once. A tip flagged to wait for the end of a battle holds
 * up the queue behind it, but not the amount tips. When both lists are empty the update sleeps
 * until a new tip wakes it.
 */
#include <gtest/gtest.h>

#include <string>

#include "services/CCommonUtil.h"
#include "battle/CBattleController.h"
#include "core/CoreFixture.h"
#include "feedback/CAmountTipHelper.h"
#include "feedback/CTipItem.h"
#include "feedback/CTipManager.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"

namespace {

class TipManagerTest : public CoreFixture {
protected:
    TipManagerTest() {
        MakeMainController();
        tips = AppGlobals::GetMessageUI();
    }
    // The text on screen of the queue's element i ("" once it is gone).
    std::string Shown(std::size_t i) const {
        // A missing element, a missing label and a tip still waiting all read as "", so the tests
        // check the queue's length as well.
        if (i >= tips->GetQueue().size()) return "";
        CTipItem* item = tips->GetQueue()[i].get();
        UILabel* label = item ? item->GetTextLabel() : nullptr;
        return label ? label->text() : "";
    }
    std::size_t Queued() const { return tips->GetQueue().size(); }

    CTipManager* tips = nullptr;
};

TEST_F(TipManagerTest, TwoTipsOfOneFrameShowOneAfterTheOther) {
    ASSERT_NE(tips, nullptr);
    tips->ShowPlainTip("first");
    tips->ShowPlainTip("second");
    ASSERT_EQ(Queued(), 2u);
    Frame();
    EXPECT_EQ(Shown(0), "first");
    EXPECT_EQ(Shown(1), "") << "waits behind the first with an empty label";
    CTipItem* first = tips->GetQueue()[0].get();
    // The panel is destroyed together with its tip. The Ref turns false then, so the loop keeps
    // the last alpha it could read.
    engine::Ref<UIPanel> panel(first->GetTipObject()->GetComponent<UIPanel>());
    float lastAlpha = 1.0f;
    int frames = 1;
    // The limit of 600 turns a queue that never moves into a failed check instead of an endless
    // loop.
    while (Queued() == 2 && frames < 600) {
        if (panel) lastAlpha = panel->alpha();
        Frame();
        ++frames;
    }
    // About 1.8 s at 60 frames a second; the fade of the last 0.2 s leaves it near 0.4.
    EXPECT_NEAR(frames, 110, 4);
    EXPECT_NEAR(lastAlpha, 0.4f, 0.06f);
    EXPECT_EQ(Shown(0), "") << "the second starts only in the frame after the first was removed";
    Frame();
    EXPECT_EQ(Shown(0), "second");
}

TEST_F(TipManagerTest, ADuplicateIsDroppedUntilTheFirstIsGone) {
    tips->ShowPlainTip("saved");
    tips->ShowPlainTip("other");
    tips->ShowPlainTip("saved");
    // Four calls leave two elements: the second "saved" and the empty text are both dropped.
    tips->ShowPlainTip("");
    EXPECT_EQ(Queued(), 2u);
    tips->ShowAmountTip(5, 4, "saved", {0, 0, 0}, {1, 1, 1});
    EXPECT_EQ(tips->GetAmountTips().size(), 1u) << "amount tips are not compared";
    // A tip lasts about 1.8 s, so after 2 s "other" is in front and no "saved" is left to match a
    // new one.
    Seconds(2.0);
    EXPECT_EQ(Shown(0), "other");
    tips->ShowPlainTip("saved");
    EXPECT_EQ(Queued(), 2u);
}

TEST_F(TipManagerTest, ATipHeldDuringBattleWaitsWhileTheBattleViewIsShown) {
    CManagerHub* hub = MakeHub();
    // Placed on the hub's own object, where the hub finds it. On any other controller the flag set
    // below would not reach the hub.
    auto* battle = CCommonUtil::GetOrAddComponent<CBattleController>(hub->gameObject());
    ASSERT_EQ(hub->GetBattleController(), battle);
    battle->SetBattleShown(true);
    tips->ShowTip("held", true);
    // Has no flag itself, yet it may not overtake the held tip: both are still queued after 3 s,
    // longer than a tip lasts.
    tips->ShowPlainTip("later");
    tips->ShowAmountTip(-3, 4, "", {0, 0, 0}, {1, 1, 1});
    Seconds(3.0);
    EXPECT_EQ(Queued(), 2u);
    EXPECT_FALSE(tips->GetQueue()[0]->IsStarted());
    EXPECT_TRUE(tips->GetAmountTips().empty()) << "amount tips ran meanwhile";
    battle->SetBattleShown(false);
    Frame();
    EXPECT_EQ(Shown(0), "held");

    // Without the flag the battle view does not delay a tip.
    Seconds(4.0);
    battle->SetBattleShown(true);
    // The 4 s were enough for both earlier tips at about 1.8 s each, so this one stands at the
    // front of the queue.
    tips->ShowPlainTip("plain");
    Frame();
    EXPECT_EQ(Shown(0), "plain");
}

TEST_F(TipManagerTest, AmountTipTexts) {
    struct TCase {
        int amount;
        const char* name;
        const char* text;  // nullptr: nothing shown
    };
    // Zero shows nothing, a negative amount shows the bare number, and a positive one puts the
    // name and a plus sign before it.
    const TCase cases[] = {{0, "Gold", nullptr}, {-5, "Gold", "-5"}, {5, "Gold", "Gold+5"}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.amount);
        tips->ShowAmountTip(c.amount, 2, c.name, {10, 20, 0}, {16, 16, 1});
        if (!c.text) {
            EXPECT_TRUE(tips->GetAmountTips().empty());
            continue;
        }
        ASSERT_EQ(tips->GetAmountTips().size(), 1u);
        CTipItem* item = tips->GetAmountTips()[0].get();
        EXPECT_EQ(item->GetTextLabel()->text(), c.text) << "shown at once";
        // The second argument of ShowAmountTip is the label's pivot, given as its number.
        EXPECT_EQ(item->GetTextLabel()->pivot(), UIWidget::Pivot(2));
        // Long enough for the tip to end, so the next case finds the list empty again.
        Seconds(2.1);
        EXPECT_TRUE(tips->GetAmountTips().empty());
    }
}

TEST_F(TipManagerTest, TheAmountTipHelperShowsItsTipBesideTheMainWindowOnlyWhenThereIsOne) {
    CAmountTipHelper::ShowAmountTipAt(7);
    EXPECT_TRUE(tips->GetAmountTips().empty()) << "no hub";
    CManagerHub* hub = MakeHub();
    ASSERT_NE(hub->GetMainWindow(), nullptr);
    CAmountTipHelper::ShowAmountTipAt(7);
    ASSERT_EQ(tips->GetAmountTips().size(), 1u);
    CTipItem* item = tips->GetAmountTips()[0].get();
    EXPECT_EQ(item->GetTextLabel()->text(), std::string(CAmountTipHelper::kCaption) + "+7");
    EXPECT_EQ(item->GetTextLabel()->pivot(), UIWidget::Pivot(5));
    EXPECT_EQ(item->GetTipObject()->transform()->localPosition(), engine::Vector3(-192.5f, -150.0f, -80.0f));
}

TEST_F(TipManagerTest, ATipDestroyedFromOutsideLeavesTheQueueGoingOn) {
    tips->ShowPlainTip("a");
    tips->ShowPlainTip("b");
    Frame();
    // The manager is not told. It has to notice the loss, drop the element and start "b" within
    // three frames.
    engine::Object::Destroy(tips->GetQueue()[0]->GetTipObject());
    Frames(3);
    EXPECT_EQ(Shown(0), "b");
}

TEST_F(TipManagerTest, WithNoTipTheUpdateSleepsAndEachKindOfTipStartsInItsFirstFrame) {
    Frame();
    EXPECT_TRUE(tips->updateAsleep());
    tips->ShowPlainTip("queued");
    Frame();
    EXPECT_EQ(Shown(0), "queued");
    Seconds(2.0);
    ASSERT_EQ(Queued(), 0u);
    EXPECT_TRUE(tips->updateAsleep());

    tips->ShowAmountTip(5, 4, "gold", {0, 0, 0}, {1, 1, 1});
    ASSERT_EQ(tips->GetAmountTips().size(), 1u);
    // The call itself wakes the update, before a frame has run.
    EXPECT_FALSE(tips->updateAsleep());
    Seconds(3.0);
    EXPECT_TRUE(tips->GetAmountTips().empty());
    EXPECT_TRUE(tips->updateAsleep());
}

TEST_F(TipManagerTest, ATextIdWithoutTextShowsNothing) {
    // An id with no text adds nothing to the queue, not even an empty tip.
    tips->ShowTipById(987654);
    EXPECT_EQ(Queued(), 0u);
}

}  // namespace
