// The module 24 window through the scripted server: the first tab and its
// request, the rows from the controller's lists, the buttons by tab and
// selection, the removal question and its limit, the request badge, the
// time label and the close callback.

#include <gtest/gtest.h>

#include "core/AppGlobals.h"
#include "engine/objects/Transform.h"
#include "engine/platform/PlayerPrefs.h"
#include "features/FeatureFixture.h"
#include "features/Module24Wire.h"
#include "features/module24/CModule24Controller.h"
#include "screens/module23/CModule23Window.h"
#include "screens/module24/CModule24Window.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "ui/CConfirmDialog.h"
#include "ui/CWindowHost.h"
#include "widgets/CItemIcon.h"

namespace module24_window_test {

using W = CModule24Window;
using module24_wire::Message;
using module24_wire::TWireEntry;

// Checks the module 24 window from both ends: server messages go in through Deliver, and what the
// window shows or sends is read back through its widget tree, Sent and Tips. The lists belong to
// the controller, so a test may deliver one before or after the window opens. The helpers look
// rows up by name, because list order is the controller's business, while SelectRow and
// ViewRowPlayer take row numbers that start at 1 and GetRow takes an index that starts at 0. The
// player id, the debug flag and the saved preferences decide what several of the calls do.
class Module24WindowTest : public FeatureFixture {
protected:
    // Texts, item rows and the window host are in place before the hub is asked for the window.
    // Player id 500 matters later, as the saved unseen count is keyed by it.
    void SetUp() override {
        FeatureFixture::SetUp();
        LoadTexts({{100208, "Remove "}, {100209, "?"}, {100211, "now"}, {100212, " s"}, {100264, "Not today"}});
        LoadItems(R"(2
[{"id":10000,"name":"Face"},{"id":31,"name":"Crown"}])");
        engine::GameObject::Create("UI Root")->AddComponent<CWindowHost>();
        Session().playerId = 500;
        window = hub->GetModule24Window();
        ASSERT_NE(window, nullptr);
        module24 = mc->GetModule24Controller();
        ASSERT_NE(module24, nullptr);
    }
    engine::GameObject* Child(std::string_view name) const {
        auto* t = CCommonUtil::FindChildComponent<engine::Transform>(window->GetRoot(), name);
        return t ? t->gameObject() : nullptr;
    }
    bool Active(std::string_view path) const {
        engine::GameObject* go = Child(path);
        return go && go->activeSelf();
    }
    // The numbered buttons shown, in order.
    std::vector<int> Buttons() const {
        std::vector<int> out;
        // Button numbers start at 1 and index kButtonNames directly, so entry 0 of that array is
        // not looked up.
        for (int n = 1; n <= W::kButtonCount; ++n)
            if (Active(W::kButtonNames[static_cast<std::size_t>(n)])) out.push_back(n);
        return out;
    }
    // The active row that shows the name (the controller orders its lists).
    engine::GameObject* RowOf(std::string_view name) const {
        for (std::size_t i = 0; i < window->GetRowCount(); ++i) {
            engine::GameObject* row = window->GetRow(i);
            UILabel* label = CCommonUtil::FindChildComponent<UILabel>(row, W::kRowName);
            // Rows are pooled, so a row left over from a longer list can still carry an old name.
            // Only an active row counts as a match, which is why a null result can also mean that
            // the entry is hidden.
            if (row && row->activeSelf() && label && label->text() == name) return row;
        }
        return nullptr;
    }
    std::string RowText(std::string_view name, std::string_view child) const {
        UILabel* label = CCommonUtil::FindChildComponent<UILabel>(RowOf(name), child);
        // A missing row or label gives "(none)", which keeps it apart from a label that is there
        // but empty.
        return label ? label->text() : "(none)";
    }
    std::uint16_t RowIcon(std::string_view name) const {
        engine::GameObject* row = RowOf(name);
        return row ? row->GetComponentInChildren<CItemIcon>(true)->GetItemId() : 0;
    }
    void Open() {
        window->RequestOpen();
        ASSERT_TRUE(window->IsShown()) << testing::PrintToString(Lines());
    }

    W* window = nullptr;
    CModule24Controller* module24 = nullptr;
};

TEST_F(Module24WindowTest, OpeningShowsTheContactsAndAsksForThemUnlessRequestsWait) {
    Open();
    EXPECT_EQ(window->GetCurrentTab(), W::kContactTab);
    EXPECT_EQ(Buttons(), (std::vector<int>{2, 11}));
    window->Close();
    // A new request waiting (saved for this player) opens the request tab instead.
    engine::PlayerPrefs::SetInt(std::string(CModule24Controller::kOwnerKey) + "500", 500);
    engine::PlayerPrefs::SetInt(CModule24Controller::kUnseenKey, 1);
    Open();
    EXPECT_EQ(window->GetCurrentTab(), W::kRequestTab);
    EXPECT_EQ(module24->GetUnseenCount(), 0) << "the request tab clears the count";
    ASSERT_TRUE(SentCount(24, 2));
    // One request per opening, in order: the contact list (24/1) from the first, the request list
    // (24/2) from the second.
    EXPECT_EQ(Sent(24), (std::vector<std::string>{{24, 1}, {24, 2}}));
}

TEST_F(Module24WindowTest, RowsShowTheEntriesAndTheirPortraitsAndTimes) {
    Open();
    // Each entry covers one case. Order bytes 29 and 30 sit on either side of the time limit: 29
    // halves to 14 and gets the "<" text, 30 halves to 15 and gets the ">" text. Title 999 matches
    // no loaded item.
    Deliver(Message(1, {{.id = 1, .name = "Ann", .contactCount = 4, .orderByte = 0, .title = 0},
                        {.id = 2, .name = "Bo", .orderByte = 29},
                        {.id = 3, .name = "Cy", .orderByte = 30},
                        {.id = 4, .name = "Di", .title = 999}}));
    ASSERT_EQ(window->GetRowCount(), 4u);
    EXPECT_EQ(window->GetRow(0)->name(), "Row001");
    EXPECT_EQ(window->GetRow(3)->name(), "Row004");
    EXPECT_EQ(RowText("Ann", W::kRowFill), "4/30");
    EXPECT_EQ(RowIcon("Ann"), 10000) << "portrait 0";
    EXPECT_EQ(RowIcon("Bo"), 31);
    // Times: halved on arrival; 0 has its own text, below 15 prefix A, else B.
    EXPECT_EQ(RowText("Ann", W::kRowTime), "now");
    EXPECT_EQ(RowText("Bo", W::kRowTime), "<14 s");
    EXPECT_EQ(RowText("Cy", W::kRowTime), ">15 s");
    EXPECT_EQ(RowOf("Di"), nullptr) << "a portrait without an item row";
    UILabel* count = CCommonUtil::FindChildComponent<UILabel>(window->GetRoot(), W::kCountLabel);
    // The total counts all four delivered entries, including Di, whose row is not shown.
    EXPECT_EQ(count->text(), "4/");
    // A shorter list leaves the extra rows of the pool inactive.
    Deliver(Message(1, {{.id = 1, .name = "Ann"}}));
    EXPECT_EQ(window->GetRowCount(), 4u);
    EXPECT_NE(RowOf("Ann"), nullptr);
    for (std::size_t i = 1; i < 4; ++i) EXPECT_FALSE(window->GetRow(i)->activeSelf());
}

TEST_F(Module24WindowTest, TheButtonsFollowTheTabAndTheSelection) {
    Open();
    Deliver({Message(1, {{.id = 1, .name = "Ann"}}), Message(2, {{.id = 7, .name = "Req"}})});
    struct TCase {
        int tab;
        int row;  // 0: no press
        std::vector<int> shown;
    };
    // The cases run in this order on one window, and the selection carries over. Row 1 chosen in
    // the second case is still selected in the third, although SelectTab(1) runs in between, so
    // the same press clears it.
    const TCase cases[] = {
        {1, 0, {2, 11}},
        {1, 1, {2, 3, 11, 12}},
        {1, 1, {2, 11}},  // a second press deselects
        {3, 0, {2, 9, 10}},
        {3, 1, {1, 2, 5, 9, 10}},
        {2, 0, {2, 7}},
    };
    for (const TCase& c : cases) {
        window->SelectTab(c.tab);
        if (c.tab == W::kRequestTab) Deliver(Message(2, {{.id = 7, .name = "Req"}}));
        if (c.row != 0) window->SelectRow(c.row);
        EXPECT_EQ(Buttons(), c.shown) << "tab " << c.tab << " row " << c.row;
    }
    // Row 1 was selected on tab 3 in the case before last, so the move to tab 2 has dropped it; -1
    // stands for no selection.
    EXPECT_EQ(window->GetSelectedRow(), -1);
    // Tab 2's candidate view after 24/13 (outside the requests' rate limit).
    Seconds(3);
    window->OnButton(7);
    EXPECT_EQ(Buttons(), (std::vector<int>{2, 6, 7}));
    EXPECT_FALSE(Active(W::kSearchPanel));
}

TEST_F(Module24WindowTest, RemovalAsksFirstUnlessTheLimitIsReached) {
    Open();
    Deliver(Message(1, {{.id = 1, .name = "Ann"}}));
    window->SelectRow(1);
    window->OnButton(3);
    CConfirmDialog* dialog = hub->GetConfirmDialog();
    ASSERT_TRUE(dialog && dialog->IsShown());
    // The question is built from text 100208, a "<", the row's name and text 100209.
    EXPECT_EQ(dialog->GetTextLabel()->text(), "Remove <Ann?");
    window->RemoveSelectedConfirmed();
    // The first message is the list request from opening the window, so the removal is the second.
    // Just its two leading bytes are compared here.
    ASSERT_TRUE(SentCount(24, 2));
    EXPECT_EQ(Sent(24)[1].substr(0, 2), (std::string{24, 3}));

    // With the flag at 3 the limit is reached: the same button now gives tip 100264 in place of
    // the question.
    Session().SetModule24FlagB(3);
    window->SelectRow(1);
    window->OnButton(3);
    EXPECT_EQ(Tips().back(), "Not today");
    AppGlobals::SetDebugFlag(1);
    // "Not today" is still the last tip from the press before, so the number of tips is compared
    // instead of the newest text.
    const std::size_t tips = Tips().size();
    window->OnButton(3);
    AppGlobals::SetDebugFlag(0);
    EXPECT_EQ(Tips().size(), tips) << "the debug flag lifts the limit";
}

TEST_F(Module24WindowTest, TheRequestBadgeHidesAtThirtyContacts) {
    Open();
    engine::GameObject* badge = Child(W::kRequestBadge);
    // The badge depends on two numbers, the waiting requests and the contacts held. The same call
    // with 2 is made before and after the list fills, so the thirty contacts alone make the
    // difference.
    window->UpdateRequestBadge(2);
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_EQ(CCommonUtil::FindChildComponent<UILabel>(window->GetRoot(), W::kRequestBadgeLabel)->text(), "2");
    std::vector<TWireEntry> full;
    for (int i = 1; i <= 30; ++i) full.push_back({.id = i, .name = "C" + std::to_string(i)});
    Deliver(Message(1, full));
    window->UpdateRequestBadge(2);
    EXPECT_FALSE(badge->activeSelf());
}

TEST_F(Module24WindowTest, ARowOpensItsPlayerInTheProfileAndTheCloseCallbackRunsOnce) {
    // The list arrives while the window is still closed; the row is there on opening because the
    // controller has kept the entry.
    Deliver(Message(1, {{.id = 1, .name = "Ann"}}));
    int closes = 0;
    window->OpenWithCloseCallback([&] { ++closes; });
    window->ViewRowPlayer(1);
    CModule23Window* profile = hub->GetModule23Window();
    EXPECT_EQ(profile->GetViewMode(), CModule23Window::kFromModule24Window);
    ASSERT_NE(profile->GetSubject(), nullptr);
    EXPECT_EQ(profile->GetSubject()->playerId, 1);
    EXPECT_EQ(profile->GetSubject()->GetName(), "Ann");
    EXPECT_EQ(window->GetSelectedRow(), 1);
    // The profile shows over the list; leaving it closes both.
    EXPECT_TRUE(window->IsShown());
    // Leaving the profile also closes the list behind it, and that close runs the callback and
    // puts the profile back on the local player's own record.
    profile->OnLeaveButton();
    EXPECT_FALSE(window->IsShown());
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(profile->GetViewMode(), CModule23Window::kOwn);
    EXPECT_EQ(profile->GetSubject(), &Session());
    // A plain reopening does not bring the callback back, so this second close leaves the count at
    // 1.
    window->RequestOpen();
    window->Close();
    EXPECT_EQ(closes, 1);
}

}  // namespace module24_window_test
