// The flag panel: opened by the main window's message button, closing the
// shown windows; its badges from the controllers, the record and the saved
// counter; any of its buttons closes it.

#include <gtest/gtest.h>

#include "core/CoreFixture.h"
#include "engine/platform/PlayerPrefs.h"
#include "features/module24/CModule24Controller.h"
#include "player/CNetMsgHandlers.h"
#include "player/CPlayerInfo.h"
#include "screens/main/CFlagPanelWindow.h"
#include "screens/main/CMainWindow.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "engine/objects/Transform.h"
#include "ui/CWindowHost.h"

namespace {

// These tests open the flag panel the way a player does, by a click message to the main window's
// button, and then read its numbered badges and its shown state. The constructor sets up the saved
// preferences, the controller, the window host and the hub in that order. Badge values come from
// the saved counter and the player record, both reached through the main controller. The panel's
// root is used after OpenFromMainWindow has run, since the helper is what opens the panel and
// checks that the root exists.
class FlagPanelWindowTest : public CoreFixture {
protected:
    FlagPanelWindowTest() {
        engine::PlayerPrefs::Open(dataDir.path());
        mc = MakeMainController();
        engine::GameObject::Create("UI Root")->AddComponent<CWindowHost>();
        hub = MakeHub();
        panel = hub->GetFlagPanelWindow();
    }
    // A derived destructor runs before its base's, so the preferences are closed while the
    // fixture's data directory still exists.
    ~FlagPanelWindowTest() override { engine::PlayerPrefs::Close(); }

    void OpenFromMainWindow() {
        ASSERT_NE(hub->GetMainWindow(), nullptr);
        engine::GameObject* message = CCommonUtil::FindChild(hub->GetMainWindow()->GetRoot(), "MessageButton");
        ASSERT_NE(message, nullptr);
        // Main play shows the main window and its message button.
        hub->GetMainWindow()->SetVisible(true);
        message->SendMessage("OnClick");
        Frame();
        ASSERT_NE(panel->GetRoot(), nullptr);
    }
    engine::GameObject* Badge(int n) const {
        return CCommonUtil::FindChild(panel->GetRoot(), "Badge" + std::to_string(n));
    }
    std::string BadgeText(int n) const {
        auto* label = CCommonUtil::FindChildComponent<UILabel>(Badge(n), CFlagPanelWindow::kBadgeLabelName);
        return label ? label->text() : "<none>";
    }

    CMainController* mc = nullptr;
    CManagerHub* hub = nullptr;
    CFlagPanelWindow* panel = nullptr;
};

TEST_F(FlagPanelWindowTest, TheMessageButtonOpensItAndAFeatureButtonClosesIt) {
    ASSERT_NE(panel, nullptr);

    OpenFromMainWindow();
    EXPECT_TRUE(panel->IsShown());
    EXPECT_FALSE(Badge(1)->activeSelf());
    EXPECT_FALSE(Badge(2)->activeSelf());
    EXPECT_FALSE(Badge(3)->activeSelf());
    engine::Transform* button = panel->GetRoot()->transform()->Find("Buttons/Button7");
    ASSERT_NE(button, nullptr);
    button->gameObject()->SendMessage("OnClick");
    EXPECT_FALSE(panel->IsShown());
}

TEST_F(FlagPanelWindowTest, TheSavedCounterAndThePlayersExtraCountMakeBadgeFive) {
    struct TCase {
        std::int32_t saved, extraCount;
        std::uint8_t extraFlag;
        bool shown;
        const char* text;
    };
    // The extra count adds one, whatever its size, and only while the flag is 0: saved 0 with
    // count 3 gives "1", and saved 2 with count 1 gives "3". With the flag at 1 nothing is added,
    // so the sum is 0 and the badge is hidden.
    const TCase cases[] = {{0, 3, 0, true, "1"}, {0, 3, 1, false, ""}, {2, 0, 0, true, "2"}, {2, 1, 0, true, "3"}};
    CPlayerInfo& player = mc->GetNetMsgHandlers()->GetLocalSession();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.text);
        // The counter and the record are set before the panel opens, because the badge is read
        // right after opening.
        CMainController::SetPrefInt(CFlagPanelWindow::kCounterKey, c.saved);
        player.SetExtraCount(c.extraCount);
        player.SetExtraFlag(c.extraFlag);
        OpenFromMainWindow();
        EXPECT_EQ(Badge(5)->activeSelf(), c.shown);
        if (c.shown) {
            EXPECT_EQ(BadgeText(5), c.text);
        }
        // Closing and running a frame lets the next case open the panel afresh with its own
        // values.
        panel->RequestClose();
        Frame();
    }
}

TEST_F(FlagPanelWindowTest, TheRecordsFifthStatShowsBadgeTwoWhileThepanelIsShown) {
    OpenFromMainWindow();
    // Setting the stat updates the badge at once, without a frame. The text is "1" although the
    // stat is 4, so the badge does not print the stat itself.
    mc->GetNetMsgHandlers()->GetLocalSession().SetStat5(4);
    EXPECT_TRUE(Badge(2)->activeSelf());
    EXPECT_EQ(BadgeText(2), "1");
    // This call acts on badge 5, and the false hides it even though a text is passed along.
    panel->SetBadge(false, "anything");
    EXPECT_FALSE(Badge(5)->activeSelf());
}

}  // namespace
