/*
 * Drives the main window through a real main controller and hub, mostly by changing the local
 * player's session and reading the labels, gauges and active flags of named parts back. Session
 * setters reach the window directly, while the count button and the badges change when their
 * refresh methods are called. The fixture builds the controller, the window host and the hub in
 * that order, and the tests share the window the hub holds. Animation tests step frames under an
 * upper limit, so a play that never ends fails instead of hanging.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/CDailyFlag.h"
#include "core/CIdleMonitor.h"
#include "core/CoreFixture.h"
#include "core/PlayerInfoFixture.h"
#include "data/CTextManager.h"
#include "data/CTextTable.h"
#include "engine/media/Animation.h"
#include "engine/media/AnimationClip.h"
#include "engine/objects/Transform.h"
#include "engine/platform/PlayerPrefs.h"
#include "features/module24/CModule24Controller.h"
#include "player/CNetMsgHandlers.h"
#include "player/CPlayerInfo.h"
#include "screens/group/CGroupWindow.h"
#include "player/CGroupInfo.h"
#include "support/TableBundles.h"
#include "assets/CStartupDataSequence.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable03.h"
#include "player/CGroupListHandler.h"
#include "screens/main/CMainWindow.h"
#include "screens/module14/CModule14Window.h"
#include "services/CCommonUtil.h"
#include "services/CGameFormula.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISlider.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"
#include "ui/CWindowHost.h"
#include "features/module3/CModule3EntryStore.h"

namespace {

// Fixture whose helpers look parts up by name under the window's root on each call, so they follow
// `window` when a test replaces it.
class MainWindowTest : public CoreFixture {
protected:
    MainWindowTest() {
        mc = MakeMainController();
        // The game scene's UI root carries the window host.
        engine::GameObject::Create("UI Root")->AddComponent<CWindowHost>();
        // Made after the controller and the window host. The main window is already there when
        // MakeHub returns, still hidden.
        hub = MakeHub();
        window = hub->GetMainWindow();
    }

    // The name may be a path such as "CountButton/CountLabel", which tells apart equally named
    // children of different parts.
    engine::GameObject* Part(std::string_view name) const {
        return CCommonUtil::FindChild(window->GetRoot(), name);
    }
    template <class T>
    T* PartOf(std::string_view name) const {
        engine::GameObject* go = Part(name);
        return go ? go->GetComponent<T>() : nullptr;
    }
    std::string Text(std::string_view name) const {
        UILabel* label = PartOf<UILabel>(name);
        EXPECT_NE(label, nullptr) << name;
        return label ? label->text() : std::string("<none>");
    }
    // -1 lies outside a slider's range of 0 to 1, so a missing gauge cannot match an expected
    // fill.
    float Fill(std::string_view name) const {
        UISlider* slider = PartOf<UISlider>(name);
        EXPECT_NE(slider, nullptr) << name;
        return slider ? slider->sliderValue() : -1.0f;
    }
    // Reads the part's own flag and ignores its parents, so parts can count as active while the
    // root is hidden. A missing part is reported as a failure, which keeps a misspelt name from
    // passing an EXPECT_FALSE.
    bool Active(std::string_view name) const {
        engine::GameObject* go = Part(name);
        EXPECT_NE(go, nullptr) << name;
        return go && go->activeSelf();
    }
    CPlayerInfo& Local() { return mc->GetNetMsgHandlers()->GetLocalSession(); }
    // Clears the table first, so a test sees just the texts it lists. Each pair goes in as an
    // "id=text" line with line numbers from 1. A failed ASSERT here leaves this helper but not the
    // calling test.
    static void LoadTexts(std::initializer_list<std::pair<std::int32_t, std::string_view>> texts) {
        CTextTable* table = CTextManager::GetTable();
        ASSERT_NE(table, nullptr);
        table->Clear();
        int number = 0;
        for (const auto& [id, text] : texts) table->ParseLine(++number, std::to_string(id) + "=" + std::string(text));
    }

    // Marks the three channels as active before the player info is delivered; with these in place
    // the delivery moves the hub into the main play state, which the first test asserts.
    void EnterMainPlay() {
        CIdleMonitor* monitor = mc->GetIdleMonitor();
        monitor->MarkActivity(CIdleMonitor::kChannelInventory);
        monitor->MarkActivity(CIdleMonitor::kChannelMarkLists);
        monitor->MarkActivity(CIdleMonitor::kChannelUnlockTree);
        player_info_fixture::Deliver();
    }

    CMainController* mc = nullptr;
    CManagerHub* hub = nullptr;
    CMainWindow* window = nullptr;
};

TEST_F(MainWindowTest, TheHubLoadsItHiddenAndTheFirstEntryIntoMainPlayShowsThePlayersValues) {
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->GetRoot(), nullptr);
    EXPECT_FALSE(window->GetRoot()->activeSelf());
    // The set-up hid the badges, the alternate texts and the shortcut.
    for (std::string_view hidden : {"AlternateLabel", "ExpTextLabel", "GroupShortcutButton", "Module29Indicator",
                                    "Placeholder", "CountButton", "NoticeMarker"})
        EXPECT_FALSE(Active(hidden)) << hidden;
    // The two scales matter for the experience text: the normal one is used while levels remain,
    // the small one at the maximum level.
    EXPECT_FLOAT_EQ(window->GetNormalLabelScale(), 34.0f);
    EXPECT_FLOAT_EQ(window->GetSmallLabelScale(), 33.0f);

    EnterMainPlay();
    ASSERT_EQ(hub->GetGameState(), CManagerHub::kStateMainPlay);
    EXPECT_TRUE(window->GetRoot()->activeSelf());
    EXPECT_EQ(Text("NameLabel"), "Hero");
    EXPECT_EQ(Text("LevelLabel"), "3");
    EXPECT_EQ(Text("Currency1Label"), std::to_string(Local().GetCurrency1()));
    EXPECT_EQ(Text("Stat1Label"), std::to_string(Local().GetStat1()));

    // A later change goes straight to the labels.
    Local().SetName("Other");
    Local().SetCurrency2(4321);
    EXPECT_EQ(Text("NameLabel"), "Other");
    EXPECT_EQ(Text("Currency2Label"), "4321");
}

TEST_F(MainWindowTest, GaugesFollowTheirLabelsAndAZeroMaximumCountsAsOne) {
    LoadTexts({{CMainWindow::kMaximumPrefixText, "/ "}});
    // The maximum is set before the value, so the gauge ends at 50 / 200 = 0.25.
    Local().SetStat2(200);
    Local().SetStat1(50);
    EXPECT_FLOAT_EQ(Fill("Gauge1"), 0.25f);
    EXPECT_EQ(Text("Stat2Label"), "/ 200");
    // The maximum's gauge reads the value back from the value label.
    PartOf<UILabel>("Stat1Label")->set_text("100");
    Local().SetStat2(400);
    EXPECT_FLOAT_EQ(Fill("Gauge1"), 0.25f);
    // Text that does not parse keeps the old fill of 0.25. Using the session's 50 against the new
    // maximum of 100 would give 0.5.
    PartOf<UILabel>("Stat1Label")->set_text("lots");
    Local().SetStat2(100);
    EXPECT_FLOAT_EQ(Fill("Gauge1"), 0.25f) << "a label that is no number leaves the gauge";

    // A maximum of 0 is taken as 1, which avoids a division by zero: 0 / 1 gives 0, and 5 / 1 is
    // cut to a full gauge. 30 of 10 is cut to 1 in the same way.
    struct TCase {
        int value, maximum;
        float fill;
    } cases[] = {{0, 0, 0.0f}, {5, 0, 1.0f}, {30, 10, 1.0f}, {3, 4, 0.75f}};
    for (const TCase& c : cases) {
        Local().SetStat4(static_cast<std::uint16_t>(c.maximum));
        Local().SetStat3(static_cast<std::uint16_t>(c.value));
        EXPECT_FLOAT_EQ(Fill("Gauge2"), c.fill) << c.value << " of " << c.maximum;
    }
    // The experience gauge follows the same rule: 9 over a maximum counted as 1 is cut to 1.
    Local().SetExpToNextLevel(0);
    Local().SetExp(9);
    EXPECT_FLOAT_EQ(Fill("ExpGauge"), 1.0f);

    window->ShowPercent(40);
    EXPECT_EQ(Text("PercentLabel"), "40/100");
    EXPECT_FLOAT_EQ(Fill("PercentGauge"), 0.4f);
}

TEST_F(MainWindowTest, TheExperienceTextNamesWhatIsLeftOrTheMaximumLevel) {
    LoadTexts({{CMainWindow::kExpTextFormat, "{0} to go"}, {CMainWindow::kExpTextAtMaximum, "top"}});
    engine::Transform* t = Part("ExpTextLabel")->transform();
    Local().SetLevel(3);
    // At level 3 the text counts towards the sum for level 4, so setting the experience 7 below
    // that sum must leave "7 to go".
    const auto needed = static_cast<std::uint32_t>(CGameFormula::SumStepCosts(4));
    Local().SetExp(needed - 7);
    EXPECT_EQ(Text("ExpTextLabel"), "7 to go");
    EXPECT_FLOAT_EQ(t->localScale().x, 34.0f);
    // 50 past the sum must not give a negative or wrapped number, so the remainder stops at 0.
    Local().SetExp(needed + 50);
    EXPECT_EQ(Text("ExpTextLabel"), "0 to go") << "experience past the sum shows 0";
    // Level 150 selects the text for the maximum level, whatever the experience is. The experience
    // is set afterwards so that the label is written with the new level in place.
    Local().SetLevel(150);
    Local().SetExp(3);
    EXPECT_EQ(Text("ExpTextLabel"), "top");
    EXPECT_FLOAT_EQ(t->localScale().x, 33.0f);
    EXPECT_FLOAT_EQ(t->localScale().y, 33.0f);
}

TEST_F(MainWindowTest, TheCountButtonShowsItsCountFromFiftyAndPlaysItsAttentionTwice) {
    // The store may not be on the controller yet, so the test adds it to the same object when the
    // getter gives null.
    CModule3EntryStore* store = mc->GetModule3EntryStore();
    if (!store) store = mc->gameObject()->AddComponent<CModule3EntryStore>();
    window->SetVisible(true);
    window->RefreshCountButton();
    EXPECT_FALSE(Active("CountButton")) << "an empty list hides it";

    // With 49 entries the button is visible but its label stays empty. The entry with key 49 is
    // the fiftieth and brings up "50/100".
    for (int i = 0; i < 49; ++i) store->GetEntries()[i] = TModule3Entry{};
    window->RefreshCountButton();
    EXPECT_TRUE(Active("CountButton"));
    EXPECT_EQ(Text("CountButton/CountLabel"), "");
    store->GetEntries()[49] = TModule3Entry{};
    window->RefreshCountButton();
    EXPECT_EQ(Text("CountButton/CountLabel"), "50/100");

    // Two refreshes with entries have run by now and the counter is still 2: a refresh sets the
    // number of plays and does not add to it.
    EXPECT_EQ(window->GetAttentionPlaysLeft(), 2);
    // Each play runs to its end; after two the animation stays still.
    for (int frame = 0; frame < 600 && window->GetAttentionPlaysLeft() > 0; ++frame) Frame(1.0 / 60);
    EXPECT_EQ(window->GetAttentionPlaysLeft(), 0);
    Frames(30);
    // The playing flag stays set after the last play, so it does not tell whether plays remain;
    // the counter does. A refresh clears the flag, and the next frame sets it again when it starts
    // a play.
    EXPECT_TRUE(window->IsAttentionPlaying());
    EXPECT_EQ(window->GetAttentionPlaysLeft(), 0);
    EXPECT_TRUE(window->updateAsleep()) << "nothing left to start";
    window->RefreshCountButton();
    EXPECT_EQ(window->GetAttentionPlaysLeft(), 2) << "a refresh with entries gives two more plays";
    EXPECT_FALSE(window->IsAttentionPlaying());
    Frame();
    EXPECT_TRUE(window->IsAttentionPlaying()) << "the next frame starts the play";
}

TEST_F(MainWindowTest, LayoutsHideAndRestoreTheirParts) {
    // Without a root nothing happens, not even the badge refresh.
    auto* loose = engine::GameObject::Create("Loose")->AddComponent<CMainWindow>();
    loose->SetVisible(true);
    loose->SetCompactMode(true);
    EXPECT_EQ(loose->GetRoot(), nullptr);

    // Compact mode shows the root at its own depth and hides the listed parts. Leaving it restores
    // the parts and the normal depth but hides the root, so the checks after it rely on Active
    // reading each part's own flag.
    window->SetVisible(true);
    window->SetCompactMode(true);
    EXPECT_TRUE(window->GetRoot()->activeSelf());
    EXPECT_FLOAT_EQ(window->GetRoot()->transform()->localPosition().z, CMainWindow::kCompactDepth);
    for (std::string_view part : {"Currency1Label", "Currency2Label", "MessageButton", "LevelLabel", "StatusFrame",
                                  "MenuButton2", "NameLabel"})
        EXPECT_FALSE(Active(part)) << part;
    window->SetCompactMode(false);
    EXPECT_FALSE(window->GetRoot()->activeSelf()) << "leaving compact mode hides the window";
    EXPECT_FLOAT_EQ(window->GetRoot()->transform()->localPosition().z, CMainWindow::kNormalDepth);
    for (std::string_view part : {"Currency1Label", "Currency2Label", "MessageButton", "LevelLabel", "StatusFrame",
                                  "MenuButton2", "NameLabel", "SideButton"})
        EXPECT_TRUE(Active(part)) << part;

    // Entering this layout brings up the alternate label and hides menu button 9. Leaving it gives
    // the menu button back but does not force the optional parts on.
    window->EnterModule19Layout();
    EXPECT_TRUE(Active("AlternateLabel"));
    EXPECT_FALSE(Active("MenuButton9"));
    window->LeaveModule19Layout();
    EXPECT_FALSE(Active("GroupShortcutButton"));
    EXPECT_FALSE(Active("Module29Indicator"));
    EXPECT_FALSE(Active("Module37Button")) << "the module 37 button follows its controller's mode";
    EXPECT_TRUE(Active("MenuButton9"));

    // EnsureShown also puts the window into the minimal layout, without level label and status
    // frame; LeaveMinimalLayout is its counterpart and brings both back.
    window->EnsureShown();
    EXPECT_FALSE(Active("LevelLabel"));
    EXPECT_FALSE(Active("StatusFrame"));
    window->LeaveMinimalLayout();
    EXPECT_TRUE(Active("LevelLabel"));
    EXPECT_TRUE(Active("StatusFrame"));
}

TEST_F(MainWindowTest, TheNewsBadgeCountsItsSourcesAndTheGroupBadgeShowsOne) {
    auto* module14 = hub->gameObject()->AddComponent<CModule14Window>();
    // The window is added by hand and registered in the hub's slot, so that the badge can reach
    // its unlocked entries through the hub.
    hub->SetSlot(CManagerHub::ESlot::Module14Window, module14);
    ASSERT_NE(mc->GetDailyFlag(), nullptr) << "the start-up adds the daily flag";
    // The daily flag is one of the badge's sources, so it is cleared to start from a count of
    // zero.
    mc->GetDailyFlag()->SetPending(false);
    window->SetVisible(true);
    window->Refresh();
    EXPECT_FALSE(Active("NewsBadge")) << "no source: hidden";

    CModule24Controller* module24 = mc->GetModule24Controller();
    if (!module24) module24 = mc->gameObject()->AddComponent<CModule24Controller>();
    // An unseen request while the contacts have room.
    module24->SetUnseenCount(1);
    Local().SetStat5(2);
    // Entry 1 is marked seen before entry 2 is added, so just entry 2 is still unseen when the
    // badge is refreshed.
    module14->AddUnlocked(1);
    module14->MarkAllSeen();
    module14->AddUnlocked(2);
    engine::PlayerPrefs::SetInt(CMainWindow::kNewsPrefKey, 1);
    Local().SetExtraCount(1);
    window->Refresh();
    EXPECT_TRUE(Active("NewsBadge"));
    EXPECT_EQ(Text("NewsBadge/NewsCount"), "5");
    // With the other sources unchanged, a pending daily flag adds exactly one: 5 becomes 6.
    mc->GetDailyFlag()->SetPending(true);
    window->Refresh();
    EXPECT_EQ(Text("NewsBadge/NewsCount"), "6");

    CGroupWindow* group = hub->GetGroupWindow();
    ASSERT_NE(group, nullptr);
    window->RefreshGroupBadge();
    EXPECT_FALSE(Active("GroupButton/BadgeSprite"));
    // Four groups of type 9 (kind 1) with a marked notice of the special
    // range, and three own groups the player has not claimed.
    mc->GetStartupDataSequence()->SetStep(CStartupDataSequence::kDone);
    CTableRegistry* registry = mc->GetTableRegistry();
    // The row ties group type 9 to kind 1. The groups below are made with type 9, and
    // CountGroupNotices(1) finds them through this row.
    testing_support::DeliverTableBundle(registry, dataDir.path(), "table03_bundle",
                                        {{"design03", R"(1
{"id":9,"int2":1})"}});
    ASSERT_TRUE(registry->GetLoader<CDataTable03>(3)->Load()) << testing::PrintToString(Lines());
    CGroupListHandler* groups = mc->GetGroupListHandler();
    ASSERT_NE(groups, nullptr);
    // Must equal the member id given to the own groups below; that match is what makes the player
    // a member of groups 5 to 7.
    Local().playerId = 77;
    // Ids 1 to 4 go into the general list and 5 to 7 into the member list, which gives the counts
    // of 4 and 3 asserted below.
    for (std::int32_t id = 1; id <= 7; ++id) {
        auto entry = std::make_shared<CGroupInfo>();
        entry->Set(id, 0, "G", 0, 9, true, 60, 0, 0, 0, 0, false, 0, 0, CGroupWindow::kSpecialNoticeFirst + 1, "",
                   false, "");
        if (id <= 4) {
            groups->GetGroups().push_back(entry);
        } else {
            entry->Members.push_back(std::make_shared<TGroupMember>());
            entry->Members.back()->Set(77, 0, "Me", 1, 0, false, false, false);
            groups->GetMemberGroups().push_back(entry);
        }
    }
    // Both counts are pinned before the badge is refreshed, so a mistake in the set-up shows here
    // and not as a wrong badge.
    ASSERT_EQ(CGroupWindow::CountGroupNotices(1), 4);
    ASSERT_EQ(CGroupWindow::CountGroupNotices(5), 3);
    window->RefreshGroupBadge();
    EXPECT_TRUE(Active("GroupButton/BadgeSprite"));
    // The label stays at 1 although 4 + 3 notices are waiting, so it is not their sum.
    EXPECT_EQ(Text("GroupButton/BadgeLabel"), "1");
    EXPECT_EQ(PartOf<UISprite>("GroupButton/BadgeSprite")->spriteName(), CMainWindow::kGroupBadgeSprites[0]);
    // The sprite depends on which notices exist: the first one is used while the own groups have
    // some, the second when just the kind 1 groups are left.
    groups->GetMemberGroups().clear();
    window->RefreshGroupBadge();
    EXPECT_EQ(PartOf<UISprite>("GroupButton/BadgeSprite")->spriteName(), CMainWindow::kGroupBadgeSprites[1]);
    EXPECT_EQ(CMainWindow::CountGroupNoticeKinds(), 1);
}

TEST_F(MainWindowTest, TheSideButtonsIntroEndsOnceAndMovesItToRest) {
    EXPECT_TRUE(window->IsIntroDone()) << "a side button without an animation keeps the flag";
    const float x = Part("SideButton")->transform()->localPosition().x;
    Frames(3);
    EXPECT_FLOAT_EQ(Part("SideButton")->transform()->localPosition().x, x);

    // A window whose side button carries an intro.
    engine::Object::DestroyImmediate(hub->gameObject());
    // The old hub is destroyed at once, which leaves `hub` and `window` dangling until both are
    // assigned again below. The clip lasts half a second, about 30 steps of 1/60 s, well inside
    // the limit of 120.
    auto clip = std::make_shared<engine::AnimationClip>("intro", 0.5f);
    hub = MakeHub();
    window = hub->GetMainWindow();
    engine::GameObject* side = Part("SideButton");
    auto* intro = side->AddComponent<engine::Animation>();
    intro->AddClip(clip, "intro");
    intro->set_clip(clip);
    // The hub loaded the window before the animation was added, so the load step is repeated by
    // hand. It now finds the intro and clears the done flag.
    window->OnWindowLoaded();
    EXPECT_FALSE(window->IsIntroDone());
    window->SetVisible(true);
    for (int frame = 0; frame < 120 && !window->IsIntroDone(); ++frame) Frame(1.0 / 60);
    EXPECT_TRUE(window->IsIntroDone());
    EXPECT_FLOAT_EQ(side->transform()->localPosition().x, CMainWindow::kSideButtonRestX);
    // The animation component is removed once the intro is over, so nothing is left to move the
    // button away from its rest position.
    EXPECT_EQ(side->GetComponent<engine::Animation>(), nullptr);
}

}  // namespace
