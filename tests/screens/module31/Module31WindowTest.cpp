// The module 31 window on its prefab over a small unlock table: which rows
// each tab lists and counts, the clones' places and names, the categories
// the second tab's rows inherit (a cycle included), the two buttons' second
// clicks (31/1, the module 3/103 window, the short-currency window), the
// main window's first badge and the list's scrolling.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "data/tables/CDataTable01.h"
#include "data/tables/CDataTable07.h"
#include "data/tables/CDataTable08.h"
#include "engine/bundles/Prefab.h"
#include "engine/io/Resources.h"
#include "engine/media/Camera.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/Collider.h"
#include "features/module3/CModule3Cmd69List.h"
#include "features/FeatureFixture.h"
#include "player/CUnlockTree.h"
#include "screens/main/CMainWindow.h"
#include "screens/module3/CModule3Cmd103Window.h"
#include "screens/module31/CModule31NodeView.h"
#include "screens/module31/CModule31Window.h"
#include "support/InputInjector.h"
#include "support/WorldFixture.h"
#include "toolkit/UICamera.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "widgets/CAssetRequestList.h"
#include "widgets/CIdOverlay.h"
#include "widgets/CItemIcon.h"
#include "ui/CWindowHost.h"
#include "ui/CWindowRegistry.h"

namespace module31_window_test {

using W = CModule31Window;
using V = CModule31NodeView;

// Category lives in key3, the currency need in thresholdB, the order in
// requiredLevel, list-hidden in closed.
//  1 cat 1, unlocked; 2 cat 1 after 1, open, needs 3 of the currency; 3 cat
//  0 open, order 5;
//  4 hidden; 5 cat 0 after 1 and the locked 9; 9 cat 0 open, needs 3 of the
//  currency; 6 cat 0 unlocked after 1.
//  Rows 3 and 6 carry reward row 50 (three items), row 9 reward 51 (no row).
//  Inheritance: 20 after 21 and 22 (both cat 0, no prerequisites); 23 after
//  21, 22 and 24; 25 after 20; 30 and 31 after each other (a cycle).
constexpr const char* kTable07 = R"(14
[{"id":1,"name":"Root","key3":1,"requiredLevel":1},
 {"id":2,"name":"Second","prerequisite1":1,"key3":1,"thresholdB":3,"requiredLevel":1},
 {"id":3,"name":"Free","requiredLevel":5,"windowValue":50},
 {"id":4,"name":"Hidden","closed":1},
 {"id":5,"name":"Blocked","prerequisite1":1,"prerequisite2":9},
 {"id":9,"name":"Costly","thresholdB":3,"requiredLevel":1,"windowValue":51},
 {"id":6,"name":"Used","prerequisite1":1,"windowValue":50},
 {"id":20,"name":"Two","prerequisite1":21,"prerequisite2":22,"closed":1},
 {"id":21,"name":"A","closed":1},
 {"id":22,"name":"B","closed":1},
 {"id":23,"name":"Three","prerequisite1":21,"prerequisite2":22,"prerequisite3":24,"closed":1},
 {"id":24,"name":"C","closed":1},
 {"id":30,"name":"LoopA","prerequisite1":31,"closed":1},
 {"id":31,"name":"LoopB","prerequisite1":30,"closed":1}])";

// Fixture for the window tests. SetUp loads the tables and the player's state and takes the window
// from the hub, but leaves it without its prefab. A test can therefore set counts or flags first
// and call Open when it wants the load to act on them, or leave Open out where the logic needs no
// objects.
class Module31WindowTest : public FeatureFixture {
  protected:
    void SetUp() override {
        FeatureFixture::SetUp();
        LoadTable<CDataTable07>(7, kTable07);
        LoadTable<CDataTable08>(8, R"(1
{"id":50,"idA1":1001,"flagA1":1,"idA2":1002,"flagA2":1,"idA3":1003,"flagA3":1})");
        LoadItems(R"(3
[{"id":1001,"name":"Rope"},{"id":1002,"name":"Sail"},{"id":1003,"name":"Oar"}])");
        // Level 10 meets the order 5 of row 3, so that row counts as open, and it stays below the
        // cap of 20, which the main window's badge depends on.
        Session().SetLevel(10);
        Session().SetLevelCap(20);
        // Unlocking row 1 fulfils the only prerequisite of rows 2 and 6 but just one of row 5's
        // two, so row 5 stays out of the lists until row 9 is unlocked too.
        Session().GetUnlockTree().SetUnlocked(1, true, false);
        Session().GetUnlockTree().SetUnlocked(6, true, false);
        window = hub->GetModule31Window();
        ASSERT_NE(window, nullptr) << "the hub's creation row makes it";
        // Set before any test calls Open, whose load of "UI/CModule31Window" is resolved under
        // this root.
        engine::Resources::SetRoot(std::filesystem::path(std::getenv("CLIENT_CONTENT_DIR")) / "resources");
    }
    // Makes a new prefab instance on each call and points root at the newest one, so anything
    // looked up under an earlier root belongs to the old instance. Attach comes before Init. A
    // failed ASSERT here leaves only this helper; the test body that called it goes on.
    void Open() {
        auto prefab = engine::Resources::Load<engine::Prefab>("UI/CModule31Window");
        ASSERT_TRUE(prefab);
        root = prefab->Instantiate();
        window->Attach(root, true);
        window->Init();
    }
    // The listed rows' ids, in build order.
    std::vector<int> Listed() const {
        std::vector<int> ids;
        for (const auto& e : window->GetEntries()) ids.push_back(e->GetRow()->id);
        return ids;
    }
    // Searches only the entries of the tab now shown, so a row of the other tab gives null until
    // ShowTab switches to it. The entry stays owned by the window's list; look it up again after a
    // tab change or reload instead of keeping the pointer.
    CModule31NodeView* EntryOf(int id) const {
        for (const auto& e : window->GetEntries())
            if (e->GetRow()->id == id) return e.get();
        return nullptr;
    }
    // The id must be in the loaded table 7, because the result of GetRow is dereferenced at once.
    static const TDataTable07Row* Row(int id) { return &CTableRegistry::GetTable07()->GetRow(id)->Data(); }

    // Belongs to the hub, not to the fixture; root below is null until the first Open.
    W* window = nullptr;
    engine::GameObject* root = nullptr;
};

TEST_F(Module31WindowTest, EachTabListsAndCountsTheRowsWhosePrerequisitesAreUnlocked) {
    window->CountOpenEntries();
    EXPECT_EQ(window->GetTab1Open(), 1) << "row 2";
    EXPECT_EQ(window->GetTab2Open(), 2) << "rows 3 and 9; 5 waits for 9, 4 is hidden, 6 is unlocked";
    Open();
    EXPECT_EQ(window->GetCurrentTab(), 2) << "both counts above 0";
    // Build order follows the table, where 9 stands before 6, and not the required level: row 3
    // with order 5 comes before row 9 with order 1.
    EXPECT_EQ(Listed(), (std::vector<int>{3, 9, 6}));
    engine::GameObject* first = EntryOf(3)->GetRoot();
    engine::GameObject* second = EntryOf(9)->GetRoot();
    engine::GameObject* third = EntryOf(6)->GetRoot();
    // The names carry the sort keys as differences. Order 5 gives 999 - 5 = 994, order 1 gives 998
    // and order 0 gives 999; category 1 gives 99 - 1 = 98, and 99 stands where there is none. The
    // first entry built has no "_c" ending, the later ones do.
    EXPECT_EQ(first->name(), "A_open_99-994") << "no inherited category, order 5";
    EXPECT_EQ(second->name(), "A_open_99-998_c");
    EXPECT_EQ(third->name(), "B_done_99_98-999_c") << "inherits category 1 from row 1";
    // The heights are sorted first, so this checks only that the three places lie 100 apart, not
    // which row has which place.
    std::vector<float> ys;
    for (engine::GameObject* go : {first, second, third}) ys.push_back(go->transform()->localPosition().y);
    std::sort(ys.begin(), ys.end());
    EXPECT_FLOAT_EQ(ys[2] - ys[1], 100.0f);
    EXPECT_FLOAT_EQ(ys[1] - ys[0], 100.0f);
    EXPECT_EQ(root->transform()->Find("Header/Tab1/Badge/Count")->gameObject()->GetComponent<UILabel>()->text(), "1");
    EXPECT_EQ(root->transform()->Find("Header/Tab2/Badge/Count")->gameObject()->GetComponent<UILabel>()->text(), "2");

    window->ShowTab(1);
    EXPECT_EQ(Listed(), (std::vector<int>{1, 2}));
    EXPECT_EQ(EntryOf(2)->GetRoot()->name(), "A_open_98_c");
    EXPECT_TRUE(EntryOf(2)->IsSelected()) << "tab 1 selects the last open entry";

    // Row 9 unlocked: row 5 shows, and a reload keeps the tab.
    Session().GetUnlockTree().SetUnlocked(9, true, false);
    // Rows 2, 3 and 5 are open at this point, so both tabs have open rows and a first load would
    // pick tab 2. Staying on tab 1 shows that the reload keeps the current tab instead of choosing
    // again.
    hub->ReloadModule31Window();
    EXPECT_EQ(window->GetCurrentTab(), 1);
    window->ShowTab(2);
    EXPECT_EQ(Listed(), (std::vector<int>{3, 5, 9, 6}));
    // The count is still 2 although the list grew to four: row 9 left the open rows when it was
    // unlocked, and row 5 joined them.
    EXPECT_EQ(window->GetTab2Open(), 2) << "rows 3 and 5";
}

TEST_F(Module31WindowTest, TheLoadOpensTheSecondTabWhenAskedOrWhenBothTabsHaveOpenRows) {
    struct TCase {
        bool openOnTab2;
        int tab1Open;
        int tab2Open;
        int tab;
    };
    // The counts are the ones the last count left, not the rows'.
    const TCase cases[] = {{false, 0, 0, 1}, {false, 1, 0, 1}, {false, 0, 1, 1}, {true, 0, 0, 2}, {false, 1, 1, 2}};
    // The three setters must run before Open, since the load reads them to choose the tab. The
    // table's own rows would give 1 and 2 and so lead to tab 2 in every case. Open rows in the
    // second tab alone, 0 and 1, still give tab 1.
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.openOnTab2 << " " << c.tab1Open << " " << c.tab2Open);
        window->SetOpenOnTab2(c.openOnTab2);
        window->SetTab1Open(c.tab1Open);
        window->SetTab2Open(c.tab2Open);
        Open();
        EXPECT_EQ(window->GetCurrentTab(), c.tab);
        EXPECT_FALSE(window->GetOpenOnTab2()) << "used up by the load";
    }
}

TEST_F(Module31WindowTest, ARowShowsItsRewardItemsOnceUnlockedAndEmptyPlaceholdersBefore) {
    // The icon widget's bundle is cached before the request list is told that it has loaded, and
    // both happen before Open, so the reward views can carry a CItemIcon when the cases read it.
    CacheBundle(std::string(CItemIcon::kWidgetPrefabName), CItemIcon::kRequestKind);
    CAssetRequestList::Find()->OnBundleLoaded(CItemIcon::kWidgetPrefabName);
    Open();
    auto view = [this](int k) { return root->transform()->Find(fmt::format("Content/Details/Reward{}", k)); };
    ASSERT_NE(view(1), nullptr);
    ASSERT_NE(view(2), nullptr);
    auto icon = [&](int k) { return view(k)->gameObject()->GetComponent<CItemIcon>(); };
    struct TCase {
        int id;
        bool shown;
        std::uint16_t item1;
        std::uint16_t item2;
    };
    const TCase cases[] = {
        {6, true, 1001, 1002},  // unlocked: the first two items
        {3, true, 0, 0},        // not unlocked: two of the three as empty placeholders
        {9, false, 0, 0},       // no reward row: a warning, nothing shown
    };
    // The order of the cases matters: row 9 comes last, after two rows that showed both views, so
    // it proves that a missing reward row hides them again. SelectEntry takes the entry's index,
    // not the row id.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.id);
        window->SelectEntry(EntryOf(c.id)->GetIndex());
        EXPECT_EQ(view(1)->gameObject()->activeSelf(), c.shown);
        EXPECT_EQ(view(2)->gameObject()->activeSelf(), c.shown);
        if (c.shown) {
            EXPECT_EQ(icon(1)->GetItemId(), c.item1);
            EXPECT_EQ(icon(2)->GetItemId(), c.item2);
        }
    }
    EXPECT_FALSE(LinesWith(std::string(W::kMissingRewardText) + "51").empty());
}

TEST_F(Module31WindowTest, UnlockedRowsGetTheDeveloperButtonWhileIdsShowAndItSendsCommand11) {
    AppGlobals::SetDebugFlag(1);
    CIdOverlay* overlay = hub->GetIdOverlay();
    ASSERT_NE(overlay, nullptr);
    ASSERT_NE(overlay->GetTemplate(), nullptr);
    Open();
    overlay->SetShowIds(true);
    auto button = [this](int id) { return EntryOf(id)->GetRoot()->transform()->Find(V::kDeveloperButtonName); };
    ASSERT_NE(button(6), nullptr) << "row 6 is unlocked";
    EXPECT_EQ(button(3), nullptr) << "row 3 is not";
    EXPECT_EQ(button(6)->localPosition(), engine::Vector3(100.0f, -80.0f, -3.0f));
    EntryOf(6)->OnDeveloperButton();
    ASSERT_TRUE(SentCount(1, 1));
    // The length is given because the bytes contain zeros; built from the bare literal, the string
    // would end after its fourth byte. That fourth byte, 6, is the row's id.
    EXPECT_EQ(Sent(1)[0], std::string("\x01\x0B\x19\x06\x00\x00\x00\x00\x00\x00\x00", 11));
    overlay->SetShowIds(false);
    // A frame runs before the lookup, so the removal need not take effect within the SetShowIds
    // call itself.
    Frames(1);
    EXPECT_EQ(button(6), nullptr) << "switched off: taken away";
    // Calls the handler directly although the button is gone, so the handler itself has to refuse
    // while ids are off. The count of 1 is the message sent earlier.
    EntryOf(6)->OnDeveloperButton();
    EXPECT_TRUE(SentCount(1, 1)) << "nothing more while ids are off";
}

TEST_F(Module31WindowTest, ARowTheServerUnlocksWhileIdsShowGetsItsDeveloperButtonAtOnce) {
    AppGlobals::SetDebugFlag(1);
    CIdOverlay* overlay = hub->GetIdOverlay();
    ASSERT_NE(overlay, nullptr);
    Open();
    overlay->SetShowIds(true);
    auto button = [this](int id) { return EntryOf(id)->GetRoot()->transform()->Find(V::kDeveloperButtonName); };
    ASSERT_EQ(button(3), nullptr);
    // The third byte is the row's id, the only difference from the second message below. No frame
    // runs between OnModule7 and the check, so the button has to be added within that call.
    const std::string unlock3("\x07\x01\x03\x00\x01\x01", 6);
    Session().GetUnlockTree().OnModule7(unlock3);
    EXPECT_NE(button(3), nullptr);

    overlay->SetShowIds(false);
    Frames(1);
    const std::string unlock9("\x07\x01\x09\x00\x01\x01", 6);
    Session().GetUnlockTree().OnModule7(unlock9);
    EXPECT_EQ(button(9), nullptr) << "ids off: no button";
}

TEST_F(Module31WindowTest, ACategoryZeroRowInheritsFromItsPrerequisitesAndACycleGivesNone) {
    struct TCase {
        int id;
        int inherited;
    };
    const TCase cases[] = {
        {3, -1},   // no prerequisite
        {6, 1},    // one prerequisite of category 1
        {20, 0},   // two category-0 prerequisites without one of their own
        {23, -1},  // three such prerequisites
        {30, -1},  // a cycle of the table
    };
    // Needs no prefab, only the table. The result 0 is a category passed on, while -1 means none:
    // two category-0 prerequisites give 0 but three give -1. For rows 30 and 31, which name each
    // other, the call must also come to an end.
    for (const TCase& c : cases) EXPECT_EQ(W::InheritedCategory(Row(c.id)), c.inherited) << c.id;
    EXPECT_EQ(W::InheritedCategory(nullptr), -1);
}

TEST_F(Module31WindowTest, TheSecondClickActsTheSecondButtonSendsOrOpensTheModule3Window) {
    Open();
    CModule31NodeView* used = EntryOf(6);
    ASSERT_NE(used, nullptr);
    // The load may already have selected this entry; clearing that makes the next click a first
    // one, which only selects.
    used->SetSelected(false);
    used->OnSecondButton(used->GetIndex());
    EXPECT_TRUE(used->IsSelected()) << "the first click selects";

    CModule3Cmd103Window* cells = hub->GetModule3Cmd103Window();
    ASSERT_NE(cells, nullptr);
    // The limit lies between 4 and 5. At 4 the click opens the module 3 window and sends nothing
    // for module 31; at 5 the same click sends the request. The entry stays selected in between,
    // so both count as second clicks.
    Session().SetStat1(4);
    used->OnSecondButton(used->GetIndex());
    EXPECT_EQ(cells->GetFlag(), 1);
    EXPECT_EQ(cells->GetMode(), 1);
    EXPECT_TRUE(Sent(31).empty());

    Session().SetStat1(5);
    used->OnSecondButton(used->GetIndex());
    ASSERT_TRUE(SentCount(31, 1));
    EXPECT_EQ(Sent(31)[0], std::string("\x1F\x01\x06\x00\x00\x00", 6));
    EXPECT_FALSE(window->IsShown()) << "closed after the request";
}

TEST_F(Module31WindowTest, TheFirstButtonOpensTheShortWindowOnlyWhileTheCurrencyIsShort) {
    // Rows 9 (no category, needs 3 of the currency) and 2 (category 1, the
    // same need, which a category row is not held against).
    struct TCase {
        int id;
        int tab;
        int held;
        bool shortWindow;
    };
    const TCase cases[] = {
        {9, 2, 0, true},
        {9, 2, 2, true},
        {9, 2, 3, false},
        {2, 1, 0, false},
    };
    engine::GameObject::Create("UI Root")->AddComponent<CWindowHost>();
    CModule3Cmd69List* list = CModule3Cmd69List::Find();
    ASSERT_NE(list, nullptr);
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.id << ", " << c.held << " held");
        CWindowRegistry* registry = AppGlobals::GetWindowRegistry();
        // A short window left by the case before would be taken for this case's result, so it is
        // closed first.
        if (registry->FindEntry(W::kShortWindowName)) registry->CloseWindow(W::kShortWindowName);
        list->Entries().assign(1, TModule3Cmd69Entry{1, W::kCurrencyItem, c.held, 0});
        Session().SetStat1(0);
        // A passed check closes the window, so the case after it needs a fresh load: the one with
        // 3 held closes it and row 2 then opens it again. After a short case it is still shown and
        // is used as it is.
        if (!window->IsShown()) Open();
        window->ShowTab(c.tab);
        CModule31NodeView* entry = EntryOf(c.id);
        ASSERT_NE(entry, nullptr);
        // Selecting the entry beforehand makes the single click below count as the second one,
        // which acts.
        entry->SetSelected(true);
        entry->OnFirstButton(entry->GetIndex());
        const CWindowRegistry::TEntry* opened = registry->FindEntry(W::kShortWindowName);
        EXPECT_EQ(opened != nullptr && opened->shown, c.shortWindow);
        EXPECT_EQ(window->IsShown(), c.shortWindow) << "a passed check reports the token and closes";
    }
}

TEST_F(Module31WindowTest, UsingTheCurrencyItemOpensTheWindowOnItsSecondTab) {
    engine::GameObject::Create("UI Root")->AddComponent<CWindowHost>();
    LoadTable<CDataTable01>(1, R"(1
{"name":"Token","id":21000,"category":40})");
    CModule3Cmd69List* list = CModule3Cmd69List::Find();
    ASSERT_NE(list, nullptr);
    list->Entries().assign(1, TModule3Cmd69Entry{1, W::kCurrencyItem, 2, 0});
    // With 1 and 0 open rows a plain load would choose tab 1, so ending on tab 2 can only come
    // from using the item.
    window->SetTab1Open(1);
    window->SetTab2Open(0);
    list->UseSlot(1);
    // Frames are run until the window shows, as UseSlot need not have opened it by the time it
    // returns.
    ASSERT_TRUE(FramesUntil([this] { return window->IsShown(); }));
    EXPECT_EQ(window->GetCurrentTab(), 2) << "the first tab alone has open rows";
    EXPECT_FALSE(window->GetOpenOnTab2());
}

TEST_F(Module31WindowTest, TheMainWindowsFirstBadgeCountsTheSecondTabWhileTheFirstAllows) {
    engine::GameObject::Create("UI Root")->AddComponent<CWindowHost>();
    CMainWindow* main = hub->GetMainWindow();
    ASSERT_NE(main, nullptr);
    // Loaded again now that the window host is there.
    main->LoadWindow();
    main->RequestOpen();
    ASSERT_NE(main->GetRoot(), nullptr);
    // Gives "hidden" both for a label that is not found and for one switched off, so a wrong path
    // would look like a hidden badge; the two "2" checks rule that out.
    auto badge = [main]() -> std::string {
        engine::Transform* t = main->GetRoot()->transform()->Find("FirstBadgeButton/BadgeLabel");
        if (!t || !t->gameObject()->activeSelf()) return "hidden";
        return t->gameObject()->GetComponent<UILabel>()->text();
    };
    hub->RefreshMainWindow();
    EXPECT_EQ(badge(), "2") << "below the cap";
    Session().SetLevel(20);
    hub->RefreshMainWindow();
    EXPECT_EQ(badge(), "hidden") << "at the cap with row 2 open";
    // Unlocking row 2 brings the first tab's open count to 0 and leaves the second's at rows 3 and
    // 9, so the badge returns although the level is still at the cap.
    Session().GetUnlockTree().SetUnlocked(2, true, false);
    hub->RefreshMainWindow();
    EXPECT_EQ(badge(), "2") << "the first tab has none open";
}

TEST_F(Module31WindowTest, ADragScrollsTheListToItsLastRowAndTheLoadPutsItBackAtItsStart) {
    // Ten open rows of the second tab: more than the list's clip range shows.
    std::string rows = "10\n[";
    // Ids 100 to 109 ask for levels 1 to 10, all met at level 10, and without key3 they fall under
    // category 0, the second tab.
    for (int i = 0; i < 10; ++i)
        rows += (i ? "," : "") + std::string(R"({"id":)") + std::to_string(100 + i) +
                R"(,"name":"Row","requiredLevel":)" + std::to_string(i + 1) + "}";
    LoadTable<CDataTable07>(7, rows + "]");
    testing_support::WorldFixture::MakeUiCameraObject()->AddComponent<UICamera>();
    // The first tab has no open rows in this table, so without the flag the load would choose tab
    // 1.
    window->SetOpenOnTab2(true);
    Open();
    ASSERT_EQ(window->GetEntries().size(), 10u);
    Frames(2);
    engine::Transform* list = root->transform()->Find("Content/List");
    ASSERT_NE(list, nullptr);
    UIPanel* panel = list->GetComponent<UIPanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->clipping(), UIPanel::kNone);
    auto centre = [](engine::GameObject* go) { return go->GetComponent<engine::Collider>()->bounds().center; };
    engine::GameObject* fourth = nullptr;
    engine::GameObject* last = nullptr;
    for (const auto& e : window->GetEntries()) {
        engine::GameObject* go = e->GetRoot();
        // Rows lie 100 apart from 0 downwards, so the fourth is at -300 and the tenth, the lowest,
        // at -900.
        if (go->transform()->localPosition().y == -300.0f) fourth = go;
        if (!last || go->transform()->localPosition().y < last->transform()->localPosition().y) last = go;
    }
    ASSERT_NE(fourth, nullptr);
    EXPECT_TRUE(panel->IsVisible(centre(fourth)));
    EXPECT_FALSE(panel->IsVisible(centre(last))) << "below the clip range";
    // Scrolling moves the list and shifts the clip range by the same amount the other way, so this
    // sum must be the same after the drag.
    const float sum = list->localPosition().y + panel->clipRange().y;

    // Held at the fourth row and pulled up 540 pixels.
    testing_support::InputInjector input{*world};
    const engine::Vector3 from = UICamera::FindCameraForLayer(fourth->layer())->WorldToScreenPoint(centre(fourth));
    input.Press({from.x, from.y});
    Frames(2);
    // Ten moves of 54 pixels with a frame after each make up the 540, so the drag arrives as
    // steady motion and not as one jump.
    for (int step = 1; step <= 10; ++step) {
        input.Move({from.x, from.y + 54.0f * static_cast<float>(step)});
        Frames(1);
    }
    input.Release({from.x, from.y + 540.0f});
    // Leaves time for any movement after the release to settle before the position is read.
    Seconds(2.0);
    EXPECT_GT(list->localPosition().y, W::kListY + 500.0f);
    EXPECT_NEAR(list->localPosition().y + panel->clipRange().y, sum, 0.01f) << "the clip range moves the other way";
    EXPECT_TRUE(panel->IsVisible(centre(last))) << "the last row is reached";

    // Showing the tab that is already shown still resets the scroll, and the list and the clip
    // range must go back together or the rows would be cut at the wrong place.
    window->ShowTab(2);
    EXPECT_FLOAT_EQ(list->localPosition().y, W::kListY);
    EXPECT_FLOAT_EQ(panel->clipRange().y, W::kListClipY);
    EXPECT_FALSE(panel->IsVisible(centre(last)));
}

}  // namespace module31_window_test
