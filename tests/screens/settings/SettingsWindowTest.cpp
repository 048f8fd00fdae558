// The repeat-mode settings window: page 1's entry groups by layout code and
// recovery item, the count limit on its buttons, page 2's value panels by
// layout number, the exclusive item switches and the two confirm buttons.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/CAccountSettings.h"
#include "core/CMainController.h"
#include "engine/platform/PlayerPrefs.h"
#include "features/FeatureFixture.h"
#include "features/module19/CModule19Controller.h"
#include "features/module3/CModule3Cmd69List.h"
#include "screens/settings/CSettingsWindow.h"
#include "services/CCommonUtil.h"
#include "support/Module3Cmd69Holding.h"
#include "toolkit/UICheckbox.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "ui/CImageButton.h"
#include "ui/CWindowHost.h"

namespace {

// Opens the settings window over prepared account settings and held items, then checks which parts
// are active and what a press writes back. The window stays closed until Open, so that a test can
// first put the layout code, the flags and the holding in place. Mode 1 is page 1, and modes 2 and
// 3 are page 2 with sub-page A or B. Presses end in the shared settings object, which the tests
// read directly.
class SettingsWindowTest : public FeatureFixture {
protected:
    void SetUp() override {
        FeatureFixture::SetUp();
        engine::GameObject::Create("UI Root")->AddComponent<CWindowHost>();
        window = hub->GetSettingsWindow();
        ASSERT_NE(window, nullptr);
        settings = hub->GetModule19Controller()->GetData();
        ASSERT_NE(settings, nullptr);
        list = mc->GetModule3Cmd69List();
        ASSERT_NE(list, nullptr);
    }
    // Takes pairs of item id and count. The count of 10001 limits the entry buttons, and an item
    // such as 20009 picks page 1's group.
    void Hold(std::initializer_list<std::pair<std::uint16_t, std::int32_t>> held) {
        testing_support::HoldModule3Cmd69(*list, held);
    }
    void Open() {
        window->RequestOpen();
        // A failed assertion leaves this helper but not the test that called it.
        ASSERT_TRUE(window->IsShown()) << testing::PrintToString(errors);
    }
    engine::GameObject* Find(std::string_view path) const { return CCommonUtil::FindChild(window->GetRoot(), path); }
    bool Active(std::string_view path) const {
        const engine::GameObject* go = Find(path);
        // Hidden parents count too, and a path that does not exist is also reported as inactive. A
        // mistyped path would therefore pass a check for false.
        return go && go->activeInHierarchy();
    }
    CImageButton* Button(std::string_view path) const {
        engine::GameObject* go = Find(path);
        return go ? go->GetComponent<CImageButton>() : nullptr;
    }

    CSettingsWindow* window = nullptr;
    CAccountSettings* settings = nullptr;
    CModule3Cmd69List* list = nullptr;
};

TEST_F(SettingsWindowTest, LayoutCodesPickPageOnesGroupAndTheCountBar) {
    struct TCase {
        std::uint8_t code;
        const char* group;
        bool countBar;
    };
    // Codes 4 and 6 bring their own group, and 5 and 7 the list without the count bar. The others
    // follow the recovery item, here 20009 and thus Group02.
    const TCase cases[] = {
        {0, "Group02", true}, {1, "Group02", true}, {2, "Group02", true}, {3, "Group02", true},
        {4, "Group04", true}, {5, "ListGroup", false}, {6, "Group03", true}, {7, "ListGroup", false},
        {8, "Group02", true},
    };
    // The best recovery item is the second: its group number is 2.
    Hold({{10001, 5}, {20009, 1}});
    for (const TCase& c : cases) {
        SCOPED_TRACE(int(c.code));
        settings->SetFlagA(c.code);
        Open();
        EXPECT_EQ(window->GetMode(), 1);
        ASSERT_FALSE(window->GetShownEntries().empty());
        for (const CSettingsEntry& entry : window->GetShownEntries())
            EXPECT_EQ(entry.group->gameObject()->name(), c.group);
        // The 5 held do not shorten the group: it keeps its 20 entries, and those above the count
        // are disabled instead.
        EXPECT_EQ(window->GetShownEntries().size(), 20u);
        EXPECT_TRUE(window->GetShownEntries().front().group->gameObject()->activeSelf());
        EXPECT_EQ(Active("Page1/CountBar"), c.countBar);
        window->RequestClose();
        EXPECT_TRUE(window->GetEntries().empty());
    }
}

TEST_F(SettingsWindowTest, ButtonsAboveTheCountAreDisabledAndAChoiceSetsTheTarget) {
    Hold({{10001, 5}, {20008, 2}});
    Open();
    const std::string group = "Page1/Grid/Group01/";
    EXPECT_TRUE(Active(group + "Entry01"));
    // The limit is inclusive: with 5 held, 5 can be pressed and 6 cannot.
    for (int id : {1, 5}) EXPECT_TRUE(Button(group + CSettingsWindow::Numbered("Entry", id))->IsEnabled()) << id;
    for (int id : {6, 20}) EXPECT_FALSE(Button(group + CSettingsWindow::Numbered("Entry", id))->IsEnabled()) << id;
    Button(group + "Entry05")->OnClick();
    EXPECT_TRUE(Button(group + "Entry05")->IsSelected());
    EXPECT_EQ(settings->GetTargetValue(), 5);
    EXPECT_EQ(CCommonUtil::FindChildComponent<UILabel>(window->GetRoot(), "Page1/LabelPanel/TargetLabel")->text(), "5");
    // Confirm 2 keeps the target (a running repeat is only redrawn); confirm 1 stops it.
    Button("Page1/CountBar/Confirm2")->OnClick();
    EXPECT_FALSE(window->IsShown());
    EXPECT_EQ(settings->GetTargetValue(), 5);
    Open();
    Button("Page1/CountBar/Confirm1")->OnClick();
    EXPECT_FALSE(window->IsShown());
    EXPECT_EQ(settings->GetTargetValue(), 0);
}

TEST_F(SettingsWindowTest, WithoutARecoveryItemNoGroupShowsAndTheCountBarDoes) {
    Hold({{10001, 5}});
    Open();
    EXPECT_TRUE(window->GetShownEntries().empty());
    // Page 1 stays up without a recovery item. Its four groups are hidden, while the count bar
    // remains.
    for (int g = 1; g <= 4; ++g) EXPECT_FALSE(Active("Page1/Grid/" + CSettingsWindow::Numbered("Group", g))) << g;
    EXPECT_TRUE(Active("Page1/CountBar"));
    EXPECT_TRUE(Active("Page1"));
    EXPECT_FALSE(Active("Page2"));
}

TEST_F(SettingsWindowTest, PageTwoShowsThePanelOfTheLayoutNumber) {
    // Indexed by the layout code: codes 6, 7 and 8 share the layouts 3, 5 and 0 with the codes 3,
    // 5 and 0.
    constexpr int kNumbers[] = {0, 1, 2, 3, 4, 5, 3, 5, 0};
    for (int code = 0; code <= 8; ++code) EXPECT_EQ(CSettingsWindow::LayoutForCode(code), kNumbers[code]) << code;
    // 20002 is listed with a count of 0, which counts as not held, so SwitchB stays hidden.
    Hold({{10001, 7}, {10002, 1}, {20002, 0}});
    settings->SetFlagB(true);
    settings->SetSwitchA(true);  // sub-page B
    for (std::uint8_t code : {1, 6, 0}) {
        SCOPED_TRACE(int(code));
        settings->SetFlagA(code);
        settings->SetTargetValue(10);
        Open();
        EXPECT_EQ(window->GetMode(), 3);
        EXPECT_FALSE(Active("Page1"));
        EXPECT_TRUE(Active("Page2/Display/SubB"));
        EXPECT_FALSE(Active("Page2/Display/SubA"));
        const std::vector<engine::Ref<CImageButton>>& buttons = window->GetValueButtons(true);
        // Layout 0 has no value buttons. Codes 1 and 6 lead to panels 1 and 3, with three buttons
        // each.
        if (code == 0) {
            EXPECT_TRUE(buttons.empty());
        } else {
            ASSERT_EQ(buttons.size(), 3u);
            EXPECT_EQ(buttons.front()->gameObject()->transform()->parent()->gameObject()->name(),
                      CSettingsWindow::Numbered("Panel", CSettingsWindow::LayoutForCode(code)));
            for (const auto& b : buttons) EXPECT_EQ(b->IsSelected(), b->id == 10) << b->gameObject()->name();
        }
        // Only the item that is held shows its switch.
        EXPECT_TRUE(Active("Page2/Display/SubB/SwitchA"));
        EXPECT_FALSE(Active("Page2/Display/SubB/SwitchB"));
        window->RequestClose();
    }
}

TEST_F(SettingsWindowTest, TheItemSwitchesExcludeEachOtherAndAreSaved) {
    Hold({{10001, 7}, {10002, 1}, {20002, 1}});
    settings->SetFlagB(true);
    settings->SetSwitchA(false);  // sub-page A first
    settings->SetFlagA(2);
    Open();
    EXPECT_EQ(window->GetMode(), 2);
    // The button changes the sub-page and the stored SwitchA together. As that setting picks the
    // sub-page at opening, the window comes back on the same one.
    Button("Page2/Display/SubA/ToSubB")->OnClick();
    EXPECT_EQ(window->GetMode(), 3);
    EXPECT_TRUE(settings->GetSwitchA());
    // The names are shifted: the checkbox called SwitchA writes the settings' SwitchB, and the one
    // called SwitchB writes SwitchC. The settings' own SwitchA is the sub-page.
    auto* a = CCommonUtil::FindChildComponent<UICheckbox>(window->GetRoot(), "Page2/Display/SubB/SwitchA");
    auto* b = CCommonUtil::FindChildComponent<UICheckbox>(window->GetRoot(), "Page2/Display/SubB/SwitchB");
    Frame();
    // Switching one box off switches the other on, so exactly one of the two is on after each
    // step.
    for (bool on : {false, true, false}) {
        a->set_isChecked(on);
        EXPECT_EQ(settings->GetSwitchB(), on);
        EXPECT_EQ(settings->GetSwitchC(), !on);
        EXPECT_EQ(b->isChecked(), !on);
        // The value is stored at once under the account's key. The default of -1 keeps a missing
        // entry apart from a stored 0.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(CAccountSettings::AccountKey(CAccountSettings::kSwitchBKey), -1), on ? 1 : 0);
    }
    b->set_isChecked(true);
    EXPECT_FALSE(settings->GetSwitchB());
    EXPECT_TRUE(settings->GetSwitchC());
    Button("Page2/Display/SubB/ToSubA")->OnClick();
    EXPECT_EQ(window->GetMode(), 2);
    EXPECT_FALSE(settings->GetSwitchA());
}

TEST_F(SettingsWindowTest, TheAccountSettingsOpenRefreshAndCloseTheWindow) {
    Hold({{10001, 7}, {20004, 1}});
    settings->RunAction(1);  // the repeat request goes out
    ASSERT_TRUE(settings->IsRequestPending());
    settings->RunAction(2);  // the server confirmed it
    EXPECT_TRUE(window->IsShown());
    // The count drops from 7 to 2 while the window is open. UpdateSettingsWindow carries that over
    // to the buttons, so entry 3 now lies above the limit. Group03 comes from item 20004.
    Hold({{10001, 2}, {20004, 1}});
    settings->UpdateSettingsWindow();
    EXPECT_FALSE(Button("Page1/Grid/Group03/Entry03")->IsEnabled());
    settings->ResetAll();
    EXPECT_FALSE(window->IsShown());
    EXPECT_TRUE(errors.empty()) << testing::PrintToString(errors);
}

}  // namespace
