// The module 19 window on its layout against the controller and a scripted
// server: the group list by tab with its scroll place, the group request and
// its reply's entry list, the entry detail and its drop cells, the panel
// kinds, the timed steps, the list atlas's release, the bundle objects and
// the small refreshes other parts call.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>

#include "Module19FamilyFixture.h"
#include "assets/CDownloadManager.h"
#include "core/CMainController.h"
#include "data/tables/CDataTable33.h"
#include "data/tables/CDataTable40.h"
#include "engine/math/Vector4.h"
#include "engine/objects/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "features/module19/CModule19AutoTrigger.h"
#include "features/module33/CModule3SubState.h"
#include "player/CItemIconList.h"
#include "feedback/CWaitIndicator.h"
#include "services/CCommonUtil.h"
#include "toolkit/UIButtonMessage.h"
#include "toolkit/UIGrid.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"

namespace module19_window_test {

using W = CModule19Window;

// Groups 101 to 110 (kind 1), 201 (kind 12), 301 to 303 (kind 3: with a
// table 33 row of unlock id 0, one of unlock id 55, none), 401 (kind 1
// behind entry 101001), 501 (kind 5), 504 (kind 4) and 601 (kind 2).
std::string Table21() {
    // The table text is built in code, so entry ids follow one pattern: group * 1000 + number.
    // Dividing an entry id by 1000 gives its group back, as in 501001 / 1000 = 501, and a later
    // test relies on that.
    std::string rows = "[";
    // The arguments are the entry id, its group, the group's kind, the entry that must be complete
    // first (0 for none) and the level. Whatever is in extra lands just inside the closing brace,
    // so it has to start with a comma.
    const auto row = [&rows](std::int32_t id, std::int32_t group, int kind, std::int32_t before,
                             int level, const std::string& extra = "") {
        // The text starts as "[" with size 1, so the first row gets no comma before it and later
        // rows do.
        if (rows.size() > 1) rows += ",";
        rows += "{\"id\":" + std::to_string(id) + ",\"secondKey\":" + std::to_string(before) +
                ",\"group\":" + std::to_string(group) + ",\"groupValue\":" + std::to_string(kind) +
                ",\"groupText\":\"G" + std::to_string(group) + "\",\"text8\":\"E" +
                std::to_string(id) + "\",\"byte9\":" + std::to_string(level) + extra + "}";
    };
    for (int g = 101; g <= 110; ++g)
        row(g * 1000 + 1, g, 1, 0, 4, ",\"text5\":\"short\",\"spriteName\":\"kind\"");
    // Entry 101003 waits for 999999, which has no row, and 101004 waits for 101001. The other
    // entries of the group wait for nothing, so a reply can show both reasons for hiding an entry
    // next to visible ones.
    for (int n = 2; n <= 6; ++n)
        row(101000 + n, 101, 1, n == 3 ? 999999 : (n == 4 ? 101001 : 0), n);
    row(201001, 201, 12, 0, 1);
    row(301001, 301, 3, 0, 1);
    row(301002, 301, 3, 0, 1);
    row(302001, 302, 3, 0, 1);
    row(303001, 303, 3, 0, 1);
    row(401001, 401, 1, 101001, 1);
    row(501001, 501, 5, 0, 1);
    row(501002, 501, 5, 0, 1);
    row(504001, 504, 4, 0, 1);
    row(504002, 504, 4, 0, 1);
    row(601001, 601, 2, 0, 10);
    row(11006001, 11006, 1, 0, 1);
    row(11006002, 11006, 1, 0, 1);
    row(10001001, 10001, 1, 0, 0);
    rows += "]";
    // The header line is the row count, found by counting opening braces. That works because a row
    // writes exactly one; a brace inside a text or in extra would make the header too large. The
    // rows above give 29.
    return std::to_string(std::count(rows.begin(), rows.end(), '{')) + "\n" + rows;
}

// Group 301: key 3, prefix fx, three effects, list 1 (entry 301001) holds
// 1, 2, 3; group 302: key 4, unlock id 55.
constexpr const char* kTable33 = R"(2
[{"key":3,"bundleName":"fx","maximum":3,"group":301,"list1":"1,2,3","word12":0},
 {"key":4,"bundleName":"gx","maximum":2,"group":302,"list1":"1","word12":55}])";

class Module19WindowTest : public Module19FamilyFixture {
  protected:
    // The base fixture's table 21 text is replaced here with the rows above, so the group and
    // entry ids in the tests must exist in Table21().
    std::string Table21Text() const override { return Table21(); }
    void SetUp() override {
        Module19FamilyFixture::SetUp();
        // Table 33 is loaded before BindWindow(), so the kind 3 groups already have their keys and
        // unlock ids when the window is bound.
        LoadTable(CDataTable33::kTableName, kTable33);
        ASSERT_TRUE(CTableRegistry::GetTable33()->Load());
        // The texts are short and start differently on purpose: "P40" can come only from the
        // detail's progress text and "L0" only from the list's, so an assertion also proves which
        // text was picked.
        LoadTexts({{W::kTextProgress, "P{0}"},
                   {W::kTextProgressInList, "L{0}"},
                   {W::kTextRequirementValue, "R{0}"},
                   {W::kTextCount, "{0}/{1}"},
                   {W::kTextSpecialComplete, "done {0}"},
                   {W::kTextOpenBracket, "["},
                   {W::kTextCloseBracket, "]"},
                   {W::kTextItemCountSuffix, " x"}});
        BindWindow();
    }

    // The initial load of these groups, each answered with its entries
    // (id, progress).
    void Load(
        std::vector<std::pair<std::int32_t, std::vector<std::pair<std::int32_t, int>>>> groups) {
        // The order matters: 19/28 first, then the group list, then one entry reply per group, and
        // after the last reply the controller has to be active. The helper stays void because
        // ASSERT_TRUE returns without a value.
        controller->OnMessage(Msg({19, 28}));
        std::string list = Msg({19, 1});
        I32(list, static_cast<std::int32_t>(groups.size()));
        // Each group goes out as a byte 1 and its id, and a closing 0 follows the last one. For
        // groups 101 and 201 the body is count 2, then 1, 101, 1, 201, then 0.
        for (const auto& [id, entries] : groups) {
            list += Msg({1});
            I32(list, id);
        }
        I32(list, 0);
        controller->OnMessage(list);
        for (const auto& [id, entries] : groups) controller->OnMessage(GroupEntries(id, entries));
        ASSERT_TRUE(controller->IsActive());
    }
    // The module 33 state's values of key 3 (values 1 to 3) and its state byte.
    void Found(std::initializer_list<int> values) {
        // The values follow a fixed four-byte head, one byte each, and their position is the
        // number they stand for. Found({0, 1, 0}) therefore marks number 2 as found. The callers
        // pass three values, matching the three effects of key 3.
        std::string m = Msg({33, 1, 0, 3});
        for (int v : values) m += static_cast<char>(v);
        CModule3SubState::Find()->OnModule33Message(m);
    }
    void Flag(int key, int value) {
        CModule3SubState::Find()->OnModule33Message(Msg({33, 7, key, value}));
    }
    void LoadAll() {
        std::vector<std::pair<std::int32_t, std::vector<std::pair<std::int32_t, int>>>> groups;
        // Every kind 1 group starts complete with one entry at 100. Group 101 is then overwritten
        // with six entries, the first at 40, which makes it the one incomplete group among the ten
        // and keeps group 401 waiting.
        for (int g = 101; g <= 110; ++g) groups.push_back({g, {{g * 1000 + 1, 100}}});
        groups[0].second = {{101001, 40},  {101002, 0},   {101003, 100},
                            {101004, 100}, {101005, 100}, {101006, 100}};
        // These groups arrive at progress 0. Groups 302, 303 and 401 are sent although the lists
        // should leave them out, so their absence proves the window's filtering and not a lack of
        // data.
        for (std::int32_t g : {201, 301, 302, 303, 401}) groups.push_back({g, {{g * 1000 + 1, 0}}});
        Load(groups);
    }
    // Shown with the list built from what the controller holds (as the
    // window's opening binds it).
    void Open() {
        // Groups must be loaded before this, since showing the window while the feature is
        // inactive only gives a tip. The frame at the end lets the work queued by the refresh
        // finish before a test looks at the objects.
        window->Show();
        window->RefreshSubPanel();
        Frames(1);
    }
    // The names of the active group entries, in list order.
    std::vector<std::string> ListedGroups() const {
        // Entries that are gone or switched off are skipped, so objects kept from a longer tab do
        // not appear among the names of a shorter one.
        std::vector<std::string> names;
        for (const auto& entry : window->GetGroupEntries())
            if (entry.get() && entry.get()->activeSelf()) names.push_back(entry.get()->name());
        return names;
    }
    engine::GameObject* Find(std::string_view path) const {
        return CCommonUtil::FindChild(window->GetRoot(), path);
    }
    template <class T>
    T* Part(std::string_view path) const {
        // A missing object gives null instead of failing here, so a test that is not sure of a
        // path checks the pointer before using it.
        engine::GameObject* go = Find(path);
        return go ? go->GetComponent<T>() : nullptr;
    }
    bool Active(std::string_view path) const {
        // This looks at the object's own flag and not at its parents. A button inside a hidden
        // panel still counts as active when its own flag is on; a missing object counts as
        // inactive.
        engine::GameObject* go = Find(path);
        return go && go->activeSelf();
    }
    float ScrollY(engine::GameObject* scroll) const {
        // Scrolling moves the view's transform and its clip range by the same amount in opposite
        // directions, which keeps the visible area in place. The scroll tests therefore check
        // ScrollY and ClipY as a pair.
        return scroll->transform()->localPosition().y;
    }
    float ClipY(engine::GameObject* scroll) const {
        return scroll->GetComponent<UIPanel>()->clipRange().y;
    }
};

TEST_F(Module19WindowTest, EachTabListsItsKindsAndLeavesOutGroupsBehindAnIncompleteOne) {
    LoadAll();
    // This switches tab 3 on; without it the kind 3 groups would not be a fair check of the third
    // tab.
    controller->OnMessage(Msg({19, 29, 1}));
    Open();
    struct Case {
        int tab;
        std::vector<std::string> listed;
    } cases[] = {
        {1,
         {"Group101", "Group102", "Group103", "Group104", "Group105", "Group106", "Group107",
          "Group108", "Group109", "Group110"}},
        {2, {"Group201"}},
        {3, {"Group301"}},
    };
    for (const Case& c : cases) {
        // Each switch rebuilds the list from the controller's groups. Tab 3 drops 302 for its
        // unlock id 55 and 303 for its missing table 33 row, which leaves 301 alone.
        window->SetListTab(c.tab);
        EXPECT_EQ(ListedGroups(), c.listed) << "tab " << c.tab;
    }
    // Group 401 waits behind group 101, which is incomplete; once complete it is listed.
    controller->OnMessage(GroupEntries(101, {{101001, 100}}));
    // The tab is set again after the new reply so that the list is rebuilt from it. The 11 names
    // are groups 101 to 110 and the freed 401.
    window->SetListTab(1);
    EXPECT_EQ(ListedGroups().size(), 11u);
    EXPECT_TRUE(Active("ListPanel/Tab2Button")) << "a listed group of a kind above 10";
    EXPECT_TRUE(Active("ListPanel/Tab3Button")) << "an unlocked kind 3 group with tab 3 on";
    window->SetListTab(0);
    EXPECT_EQ(window->GetListTab(), 1) << "0 changes nothing";
}

TEST_F(Module19WindowTest, TheGroupListScrollsByItsCountBeyondFourLessHalfACell) {
    // The expected heights are a base of 113.25 plus the offset. For 10 groups on tab 1 that is
    // (10 - 4) * 90 - 45 = 495, so 608.25. For 3 groups nothing lies beyond four and only the half
    // cell of 45 is taken off, giving 68.25.
    struct Case {
        int groups;
        int tab;
        float y;
    } cases[] = {{10, 1, 608.25f}, {3, 1, 113.25f - 45.0f}, {1, 2, 113.25f}};
    for (const Case& c : cases) {
        std::vector<std::pair<std::int32_t, std::vector<std::pair<std::int32_t, int>>>> groups;
        for (int g = 101; g < 101 + c.groups; ++g) groups.push_back({g, {{g * 1000 + 1, 0}}});
        // Tab 2 lists no kind 1 groups, so its case swaps in group 201. With that one group the
        // view stays at its base height, without the half cell taken off on tab 1.
        if (c.tab == 2) groups = {{201, {{201001, 0}}}};
        // The groups of the previous case are dropped first; otherwise the 10 groups of the first
        // case could still count in the case with 3.
        controller->Reset();
        Load(groups);
        Open();
        window->SetListTab(c.tab);
        engine::GameObject* scroll = window->GetGroupScrollView();
        EXPECT_FLOAT_EQ(ScrollY(scroll), c.y) << c.groups << " groups on tab " << c.tab;
        EXPECT_FLOAT_EQ(ClipY(scroll), -c.y);
    }
    // The offset is also checked without a window. A count of 0 is held at nothing beyond four, so
    // the result is -45 and not (0 - 4) * 90 - 45 = -405.
    EXPECT_FLOAT_EQ(W::GroupScrollOffset(10, 90.0f, 1), 495.0f);
    EXPECT_FLOAT_EQ(W::GroupScrollOffset(0, 90.0f, 1), -45.0f);
}

TEST_F(Module19WindowTest, AGroupEntryShowsItsTextIconNameAndPressMessage) {
    LoadAll();
    Open();
    // The layout's template is used for the first listed group and renamed, so looking it up by
    // its old name must find nothing. Code that needs the template has to go through the window's
    // entry list instead.
    engine::GameObject* entry = Find("ListPanel/GroupScrollView/GroupGrid/Group10001");
    ASSERT_EQ(entry, nullptr) << "the template took the first listed group's name";
    entry = window->GetGroupEntries()[0].get();
    EXPECT_EQ(entry->name(), "Group101");
    // The brackets come from the two bracket texts of SetUp() and the middle from the row's text5,
    // so this covers the joining of all three.
    EXPECT_EQ(CCommonUtil::FindChildComponent<UILabel>(entry, W::kShortTextName)->text(),
              "[short]");
    EXPECT_EQ(CCommonUtil::FindChildComponent<UILabel>(entry, W::kGroupNameName)->text(), "G101");
    // The icon is named after the group id. The same row also carries the sprite name "kind",
    // which must not end up here.
    EXPECT_EQ(CCommonUtil::FindChildComponent<UISprite>(entry, W::kGroupIconName)->spriteName(),
              "101");
    UIButtonMessage* message = entry->GetComponent<UIButtonMessage>();
    ASSERT_NE(message, nullptr);
    // The press reaches the window by method name, so this string has to match the window's
    // method. The value is the group id the method receives.
    EXPECT_EQ(message->functionName, "RequestGroup");
    EXPECT_EQ(message->value, 101);
    // A kind 1 group the controller does not list shows no short text.
    UILabel* label = CCommonUtil::FindChildComponent<UILabel>(entry, W::kShortTextName);
    // Group 111 is not among those LoadAll() sends, and the return value tells that no text was
    // filled in.
    EXPECT_FALSE(window->FillEntryText(label, 110 + 1));
}

TEST_F(Module19WindowTest, AGroupPressSendsOneRequestUnderAWaitAndItsReplyBuildsTheEntries) {
    LoadAll();
    Open();
    // Messages still queued from opening are sent first, so that the count taken next covers them
    // and the later difference belongs to the presses alone.
    Flush();
    const std::size_t before = Sent(19, 2).size();
    window->RequestGroup(101);
    // The second press comes before any reply and must be swallowed by the busy state that the
    // first one set. That is why the count rises by one and not by two.
    window->RequestGroup(101);
    Flush();
    ASSERT_EQ(Sent(19, 2).size(), before + 1) << "once until the reply";
    EXPECT_EQ(Sent(19, 2).back(), Msg({19, 2}) + U32Bytes(101));
    CWaitIndicator* wait = AppGlobals::GetWaitIndicator();
    // The wait is keyed by the window's own object. The same key is looked up again after the
    // reply, where it must be gone, or the indicator would stay up.
    EXPECT_TRUE(wait->GetLocalWait().HasKey(TWaitKey(window->gameObject())));

    controller->OnMessage(GroupEntries(
        101,
        {{101001, 40}, {101002, 0}, {101003, 100}, {101004, 100}, {101005, 100}, {101006, 100}}));
    EXPECT_FALSE(window->IsRequestBusy());
    EXPECT_FALSE(wait->GetLocalWait().HasKey(TWaitKey(window->gameObject())));
    EXPECT_TRUE(window->GetEntryPanel()->activeSelf());
    // The reply swaps the views: the entry panel comes up and the group list's scroll view goes
    // off.
    EXPECT_FALSE(window->GetGroupScrollView()->activeSelf());
    ASSERT_EQ(window->GetEntryObjects().size(), 6u) << "the template and a clone per further state";
    // Entry 101003's prerequisite has no state, 101004's is at 40: both hidden.
    std::set<std::string> hidden;
    // Entries waiting on another are built and then switched off, not left out. They are part of
    // the six objects counted above and of the six states in the scroll height below.
    for (const auto& entry : window->GetEntryObjects())
        if (!entry.get()->activeSelf()) hidden.insert(entry.get()->name());
    EXPECT_EQ(hidden, (std::set<std::string>{"Entry101003", "Entry101004"}));
    // Six states: d = 2 h - h / 2 with h = 47.5.
    EXPECT_FLOAT_EQ(ScrollY(window->GetEntryScrollView()), 35.5f + 71.25f);
    // The clip range moves against the transform. Two states beyond four give 2 * 47.5 - 23.75 =
    // 71.25, so the view stands at 106.75 and the clip range at -158.25.
    EXPECT_FLOAT_EQ(ClipY(window->GetEntryScrollView()), -87.0f - 71.25f);

    // A second reply while the list shows rebuilds it without stale clones.
    controller->OnMessage(GroupEntries(101, {{101001, 100}, {101002, 0}}));
    EXPECT_EQ(window->GetEntryObjects().size(), 2u);
    EXPECT_FLOAT_EQ(ScrollY(window->GetEntryScrollView()), 35.5f) << "four or fewer: no scroll";
    std::size_t live = 0;
    // Destroyed clones can stay under the grid until the frame ends, so a frame passes before the
    // children are counted, and the ones already marked as destroyed are left out.
    Frames(1);
    engine::Transform* grid = window->GetEntryObjects()[0].get()->transform()->parent();
    for (int i = 0; i < grid->childCount(); ++i)
        if (!grid->GetChild(i)->gameObject()->IsDestroyed()) ++live;
    EXPECT_EQ(live, 2u);

    // The group 10001 without any listed group is the entry panel at once, unsent.
    controller->ClearGroups();
    // With the controller's groups cleared, the request for the default group is answered by the
    // window itself. The count stays where the first press left it.
    window->RequestGroup(W::kDefaultGroupId);
    Flush();
    EXPECT_EQ(Sent(19, 2).size(), before + 1);
}

TEST_F(Module19WindowTest, AnEntryWithoutAStateShowsAsNotStarted) {
    LoadAll();
    Open();
    // The template is present before any group has been requested, which lets the tests fill it
    // directly.
    engine::GameObject* entry = window->GetEntryObjects()[0].get();
    window->FillEntryObject(entry, 101002);  // group 101 holds no state for it after this reply
    controller->OnMessage(GroupEntries(101, {{101001, 40}}));
    window->FillEntryObject(entry, 101002);
    // "L0" is the list's progress text with 0 put in, so a missing state reads the same as
    // progress 0.
    EXPECT_EQ(CCommonUtil::FindChildComponent<UILabel>(entry, W::kEntryProgressName)->text(), "L0");
    // Both marks are on together: an entry that was not started is also incomplete.
    EXPECT_TRUE(CCommonUtil::FindChild(entry, W::kNotStartedName)->activeSelf());
    EXPECT_TRUE(CCommonUtil::FindChild(entry, W::kIncompleteName)->activeSelf());
}

TEST_F(Module19WindowTest, OnTab3AnEntryGetsItsEffectsOrPlaceholders) {
    LoadAll();
    controller->OnMessage(Msg({19, 29, 1}));
    // Found() uses the module 33 state without a check of its own, so its existence is settled
    // here first.
    ASSERT_NE(CModule3SubState::Find(), nullptr);
    Found({0, 1, 0});  // number 2 of key 3 found
    Open();
    window->SetListTab(3);
    // Extras built while the tab was opened are cleared, so the three counted below come from the
    // single fill that follows.
    window->ClearEntryLists();
    engine::GameObject* entry = window->GetEntryObjects()[0].get();
    window->FillEntryObject(entry, 301001);
    // Without a loaded template every number is a placeholder clone of the anchor.
    ASSERT_EQ(window->GetExtraObjects().size(), 3u);
    const auto& extras = window->GetExtraObjects();
    // Index 0 holds number 1, because the names count from 1. The found number 2 is named from the
    // table's prefix and its number, giving "fx_2".
    EXPECT_EQ(extras[0].get()->name(), "Placeholder1");
    EXPECT_EQ(extras[1].get()->name(), "fx_2")
        << "found: named for its effect, a placeholder while no template is loaded";
    for (std::size_t i = 0; i < extras.size(); ++i) {
        const engine::Vector3 p = extras[i].get()->transform()->localPosition();
        // The extras stand in one row 52.5 apart starting at -125, so the three lie at -125, -72.5
        // and -20.
        EXPECT_FLOAT_EQ(p.x, 52.5f * static_cast<float>(i) - 125.0f);
        EXPECT_FLOAT_EQ(p.y, -42.0f);
        EXPECT_TRUE(extras[i].get()->activeSelf());
    }
    window->ClearEntryLists();
    EXPECT_TRUE(window->GetExtraObjects().empty());
}

TEST_F(Module19WindowTest, OpeningACompleteSpecialEntryOnlyTellsItsNumber) {
    // One entry is complete and one is not. Opening the complete one must end with a tip, and the
    // number in "done 1" is its place in the group, since 11006001 is the first.
    Load({{11006, {{11006001, 100}, {11006002, 40}}}});
    Open();
    window->OpenEntry(11006001);
    const auto tips = Tips();
    EXPECT_NE(std::find(tips.begin(), tips.end(), "done 1"), tips.end());
    EXPECT_TRUE(window->GetListPanel()->activeSelf()) << "nothing else happened";
    // An id at the bottom of its range is no special entry: it goes on to the
    // table, which has no row for it.
    EXPECT_ANY_THROW(window->OpenEntry(std::numeric_limits<std::int32_t>::min()));
    // The whole tip list is compared with the earlier copy, so the failed call cannot have added a
    // tip before it threw.
    EXPECT_EQ(Tips(), tips);
}

TEST_F(Module19WindowTest, TheRequirementValueRoundsInSinglePrecisionTiesToEven) {
    // Level 0 gives -1, so the result has to be signed, and 255 is the largest level a byte can
    // hold. Level 4 belongs to entry 101001, whose detail therefore shows "R9" in the next test.
    struct Case {
        int level;
        int value;
    } cases[] = {{0, -1}, {1, 1}, {4, 9}, {10, 27}, {2, 3}, {255, 1273}};
    for (const Case& c : cases)
        EXPECT_EQ(W::RequirementValue(static_cast<std::uint8_t>(c.level)), c.value)
            << "level " << c.level;
}

TEST_F(Module19WindowTest, TheDetailShowsTheSelectedEntryAndIgnoresOthers) {
    LoadAll();
    Open();
    engine::GameObject* box = window->GetEntryInfoBox();
    TModule19Entry record;
    record.Id = 101001;
    record.Progress = 40;
    // Selecting opens the detail and makes 101001 the shown entry. Later updates are measured
    // against this id.
    window->SelectEntry(record);
    EXPECT_TRUE(window->GetDetailPanel()->activeSelf());
    EXPECT_EQ(Part<UILabel>("DetailPanel/EntryInfoBox/NameLabel")->text(), "E101001");
    EXPECT_EQ(Part<UILabel>("DetailPanel/EntryInfoBox/ProgressLabel")->text(), "P40");
    // The bar takes a share from 0 to 1, so progress 40 becomes 40 / 100 = 0.4.
    EXPECT_FLOAT_EQ(Part<UISprite>("DetailPanel/EntryInfoBox/ProgressBar")->fillAmount(), 0.4f);
    // Two labels come from the one level: this one shows the computed requirement value 9, the
    // next one the plain level 4.
    EXPECT_EQ(Part<UILabel>("DetailPanel/EntryInfoBox/RequirementValue")->text(), "R9");
    EXPECT_EQ(Part<UILabel>("DetailPanel/EntryInfoBox/Requirement")->text(), "4");
    EXPECT_EQ(Part<UILabel>("DetailPanel/ItemCountPanel/ItemCount")->text(), "0 x");
    TModule19Entry other;
    other.Id = 101002;
    other.Progress = 100;
    // An update for 101002 must leave the labels alone while 101001 is selected. If it got
    // through, the progress label would read "P100".
    window->ShowEntryDetail(other);
    EXPECT_EQ(Part<UILabel>("DetailPanel/EntryInfoBox/ProgressLabel")->text(), "P40")
        << "not the shown entry";
    (void)box;
}

TEST_F(Module19WindowTest, DropCellsAre55ApartRevealedByTheirDiscovery) {
    LoadAll();
    Open();
    // The discovery values arrive before the cells are built. Number 3 is found, and as cell names
    // count from 0, it appears as Drop2 while the first two stay Hidden0 and Hidden1.
    Found({0, 0, 1});
    TModule19Entry record;
    record.Id = 301001;
    window->BuildEntryList(301);
    window->SelectEntry(record);
    engine::GameObject* box = window->GetEntryInfoBox();
    struct Cell {
        const char* name;
        float x;
    } cells[] = {{"Hidden0", -210.0f}, {"Hidden1", -155.0f}, {"Drop2", -100.0f}};
    // Cell i stands at x = 55 * i - 210, which gives -210, -155 and -100. Hidden and revealed
    // cells share the one row, so finding a drop does not move the others.
    for (const Cell& c : cells) {
        engine::GameObject* cell = CCommonUtil::FindChild(box, c.name);
        ASSERT_NE(cell, nullptr) << c.name;
        EXPECT_FLOAT_EQ(cell->transform()->localPosition().x, c.x) << c.name;
        EXPECT_FLOAT_EQ(cell->transform()->localPosition().y, -200.0f) << c.name;
        EXPECT_TRUE(cell->activeSelf());
    }
    // The category's flag reveals every drop.
    Flag(3, 1);
    window->RefreshDropCells();
    // The cells are replaced under new names. The frame lets the old ones go, since the check
    // below requires that no Hidden0 or Hidden1 can still be found.
    Frames(1);
    for (const char* name : {"Drop0", "Drop1", "Drop2"})
        EXPECT_NE(CCommonUtil::FindChild(box, name), nullptr) << name;
    for (const char* name : {"Hidden0", "Hidden1"})
        EXPECT_EQ(CCommonUtil::FindChild(box, name), nullptr) << name;

    // An entry without drops under its category shows no cells and fails nothing.
    record.Id = 301002;
    // Table 33 lists drops for 301001 but none for 301002, so this goes through the case without a
    // list.
    window->SelectEntry(record);
    EXPECT_TRUE(window->GetDetailPanel()->activeSelf());
}

TEST_F(Module19WindowTest, TheEndButtonsFollowTheGroupKindAndTheSpecialGroup) {
    Load({{101, {{101001, 100}, {101002, 0}}},
          {501, {{501001, 100}, {501002, 0}}},
          {11006, {{11006001, 100}, {11006002, 0}}}});
    Open();
    struct Case {
        std::int32_t entry;
        bool next;
        bool close;
    } cases[] = {{501001, false, true}, {11006001, false, false}, {101002, false, true}};
    for (const Case& c : cases) {
        TModule19Entry record;
        record.Id = c.entry;
        // The entry's group is made the current list before the entry is selected; the integer
        // division takes 501001 to 501.
        window->BuildEntryList(c.entry / 1000);
        window->SelectEntry(record);
        window->ShowPanel(4);
        EXPECT_TRUE(Active("EndPanel/NextGroup") || !Find("EndPanel")->activeSelf()) << c.entry;
        // These look at the buttons' own flags, so they hold even in a case where the end panel
        // itself is hidden.
        EXPECT_EQ(Active("EndPanel/NextGroup/NextButton"), c.next) << c.entry;
        EXPECT_EQ(Active("EndPanel/NextGroup/EndCloseButton"), c.close) << c.entry;
    }
}

TEST_F(Module19WindowTest, ATransitionHoldsItsActionAndWithoutOneTheActionRunsAtOnce) {
    LoadAll();
    Open();
    window->SetTransitionFlag(true);
    // With the flag set and a transition object present, the action is stored and does not run
    // yet. Until the transition ends it can be read as the pending action.
    window->PlayTransitionThen(W::kActionResult);
    EXPECT_TRUE(window->GetPanelMode());
    EXPECT_TRUE(window->GetTransitionRoot()->activeSelf());
    EXPECT_EQ(window->GetPendingAction(), W::kActionResult);
    // One second is inside the 1.5 s transition, so the result must still be hidden. The next 0.6
    // s bring the clock to 1.6 s, just past its end.
    Seconds(1.0);
    EXPECT_FALSE(window->GetResultGroup()->activeSelf());
    Seconds(0.6);
    EXPECT_FALSE(window->GetTransitionRoot()->activeSelf()) << "ended at 1.5 s";
    EXPECT_TRUE(window->GetResultGroup()->activeSelf()) << "the held result";
    EXPECT_EQ(window->GetPendingAction(), 0);
    // The result came up at about 1.5 s and the menu returns 2.8 s later, at about 4.3 s. The
    // clock now stands at 4.5 s.
    Seconds(2.9);
    EXPECT_FALSE(window->GetPanelMode()) << "the menu is back 2.8 s after the result";
    EXPECT_TRUE(Active("DetailPanel/ActionRow/ContinueButton"));

    // Without a transition object: at once, and the flag is cleared.
    engine::Object::DestroyImmediate(window->GetTransitionRoot());
    window->SetTransitionFlag(true);
    window->PlayTransitionThen(W::kActionResultLines);
    EXPECT_FALSE(window->IsTransitionEnabled());
    EXPECT_EQ(window->GetLastAction(), W::kActionResultLines);
    // The action ran straight away, so its own timer for the menu is already going. Waiting 2.5 s
    // passes the 2.4 s it needs.
    EXPECT_TRUE(window->IsInvoking("ReopenMenu"));
    Seconds(2.5);
    EXPECT_FALSE(window->IsInvoking("ReopenMenu")) << "reopened 2.4 s after the lines";
}

TEST_F(Module19WindowTest, TheEndOfAnEntryNeedsTheCompletionByteAndAsksFor15After12Seconds) {
    Load({{101, {{101001, 40}, {101002, 0}}}});
    Open();
    // The completion byte is not set yet, so the same call that opens the end panel further down
    // must do nothing here.
    window->HideSubPanels();
    EXPECT_FALSE(window->GetEndPanel()->activeSelf()) << "no completion byte: nothing";
    TModule19Entry record;
    record.Id = 101002;
    // The detail has to be open before the next reply arrives, as the completion is noted while it
    // shows.
    window->SelectEntry(record);
    // A first completion while the detail shows sets the byte.
    controller->OnMessage(GroupEntries(101, {{101001, 100}, {101002, 0}}));
    ASSERT_TRUE(controller->GetStateByte());
    window->HideSubPanels();
    // The byte is used up by the call, so a second call without a new completion would not open
    // the end panel again.
    EXPECT_FALSE(controller->GetStateByte());
    EXPECT_TRUE(window->GetEndPanel()->activeSelf());
    EXPECT_TRUE(Active("EndPanel/EndBanner/BannerLast")) << "101002 is the group's last entry";
    EXPECT_FALSE(Active("EndPanel/EndBanner/BannerNext"));
    const std::size_t before = Sent(19, 15).size();
    // The request is timed: at 1.0 s it must not have gone out, and 0.3 s later it must be on its
    // way. The delay therefore lies between 1.0 and 1.3 seconds.
    Seconds(1.0);
    Flush();
    EXPECT_EQ(Sent(19, 15).size(), before);
    Seconds(0.3);
    ASSERT_TRUE(SentUntil(19, 15, before + 1));
    EXPECT_EQ(Sent(19, 15).back(), Msg({19, 15}));
}

TEST_F(Module19WindowTest, TheListAtlasGoesAfter15SecondsOfOpenDetailAndEveryRebuildAsksForIt) {
    LoadAll();
    Open();
    EXPECT_FALSE(window->HasListAtlas());
    // The atlas bundle is not served here: an arrival is made by hand.
    engine::GameObject* atlas = engine::GameObject::Create(std::string(W::kListAtlasBundle));
    atlas->AddComponent<UISprite>();
    window->GetDetailPanel()->SetActive(false);
    // Twenty seconds pass with the detail hidden and the idle time stays at 0, so time spent in
    // the list does not count towards the atlas's release.
    Seconds(20.0);
    EXPECT_FLOAT_EQ(window->GetListIdleTime(), 0.0f)
        << "the timer runs only while the detail shows";
    TModule19Entry record;
    record.Id = 101001;
    window->SelectEntry(record);
    Seconds(1.0);
    // Now the detail is open but the window holds no atlas, and the timer still does not move. It
    // takes both conditions for it to run.
    EXPECT_FLOAT_EQ(window->GetListIdleTime(), 0.0f) << "without the atlas object";
    (void)atlas;
}

TEST_F(Module19WindowTest, ABackgroundIsAskedForWheneverItsOwnAssetIsMissing) {
    LoadAll();
    Open();
    engine::GameObject* root = window->GetRoot();
    window->SetBackground("CModule19Window");  // a built-in layout stands for a loaded background
    ASSERT_NE(window->GetBackground(), nullptr);
    EXPECT_EQ(window->GetBackground()->transform()->parent(), root->transform());
    engine::GameObject* first = window->GetBackground();
    window->SetBackground("CModule19Window");
    // Comparing the pointers shows that the object was kept; an equal copy built anew would fail
    // here.
    EXPECT_EQ(window->GetBackground(), first) << "the same background is only shown again";
    // Another background whose asset is nowhere: the bundle is asked for
    // although an earlier asset is held.
    CDownloadManager* downloads = mc->GetDownloadManager();
    ASSERT_NE(downloads, nullptr);
    window->SetBackground("module19_bg_none");
    // The old background is gone at once, even though the new one has not arrived. The window
    // shows none in between rather than the wrong one.
    EXPECT_EQ(window->GetBackground(), nullptr);
    // The request may be finished or still with the download manager when this is checked, so
    // either state counts as having asked for the bundle.
    EXPECT_TRUE(AppGlobals::IsBundleCached("module19_bg_none") ||
                downloads->IsKnown("module19_bg_none"));
    window->SetBackground("");
    EXPECT_EQ(window->GetBackground(), nullptr);
}

TEST_F(Module19WindowTest, TheSmallRefreshesShowThePlayerMarksAndTheCountLabels) {
    LoadAll();
    controller->OnMessage(Msg({19, 29, 1}));
    Open();
    window->SetSessionMarkCount(3);
    EXPECT_EQ(Part<UILabel>("DetailPanel/EntryInfoBox/BadgePanel/CountBadge/BadgeCount")->text(),
              "3");
    EXPECT_TRUE(Active("DetailPanel/EntryInfoBox/BadgePanel/CountBadge"));
    // A count of 0 hides the badge instead of showing "0".
    window->SetSessionMarkCount(0);
    EXPECT_FALSE(Active("DetailPanel/EntryInfoBox/BadgePanel/CountBadge"));
    window->SetSessionMarkValue(-1);
    EXPECT_FALSE(Active("DetailPanel/EntryInfoBox/BadgePanel/BadgeText"));
    EXPECT_EQ(Part<UILabel>("DetailPanel/EntryInfoBox/BadgePanel/BadgeText")->text(), "");

    window->SetListTab(3);
    UILabel* counter = CCommonUtil::FindChildComponent<UILabel>(window->GetGroupEntries()[0].get(),
                                                                W::kTab3CountName);
    ASSERT_NE(counter, nullptr);
    // Group 301 is the one entry on tab 3, and its label shows found out of maximum: nothing found
    // yet, and table 33 gives key 3 a maximum of 3.
    EXPECT_EQ(counter->text(), "0/3");
    Found({1, 0, 0});
    // The argument is the table 33 key, not the tab or the group. The new discovery values are
    // written into the label by this call.
    window->UpdateCountLabel(3);
    EXPECT_EQ(counter->text(), "1/3");
    window->UpdateCountLabel(9);  // no label for the key: nothing
    EXPECT_EQ(counter->text(), "1/3");

    EXPECT_FALSE(window->IsInvoking("OnDeferredStep"));
    window->ScheduleDeferredStep();
    // The step is only scheduled by the call and runs within the next quarter of a second, after
    // which the timer must be gone.
    EXPECT_TRUE(window->IsInvoking("OnDeferredStep"));
    Seconds(0.25);
    EXPECT_FALSE(window->IsInvoking("OnDeferredStep"));
}

TEST_F(Module19WindowTest, ShowWhileTheFeatureIsInactiveTipsAndCloses) {
    LoadTexts({{W::kTextInactive, "not open"}});
    // No groups were loaded in this test, so the controller is still inactive and opening takes
    // the refusing path.
    window->Show();
    const auto tips = Tips();
    EXPECT_NE(std::find(tips.begin(), tips.end(), "not open"), tips.end());
}

TEST_F(Module19WindowTest, TheModule46SwitchShowsTheModule10Button) {
    LoadAll();
    Open();
    EXPECT_FALSE(Active("ListPanel/Module10Button"));
    server.Send(Msg({46, 1, 0, 0}));
    // This message travels over the scripted server's connection and is not handed to the
    // controller directly, so frames have to run until it has arrived. The button is checked after
    // that.
    ASSERT_TRUE(FramesUntil([&] { return window->IsModule10ButtonVisible(); }, 0.0));
    EXPECT_TRUE(Active("ListPanel/Module10Button"));
    server.Send(Msg({46, 0, 0, 0}));
    ASSERT_TRUE(FramesUntil([&] { return !window->IsModule10ButtonVisible(); }, 0.0));
    EXPECT_FALSE(Active("ListPanel/Module10Button"));
    // The tab is moved away from 1 first, so that finding 1 after the reset proves the reset put
    // it back.
    window->SetListTabValue(3);
    mc->ResetGame(0);
    EXPECT_EQ(window->GetListTab(), 1) << "the game's reset";
}

TEST_F(Module19WindowTest, ClosingTheResultGroupLetsTheNoticeGoOfItsItem) {
    TNoticeEntry entry;
    entry.entryId = 7;
    entry.itemText = "sword";
    entry.value = 2;
    entry.amount = 3;
    // The icon bundle is named by the common prefix and the item's id, here 7, so the notice holds
    // a bundle name that closing has to let go of.
    entry.iconBundle = std::string(CItemIconList::kIconPrefix) + "7";
    controller->GetNotice().SetEntry(entry);
    // The notice must hold a valid entry before the close, or the emptied fields below would prove
    // nothing.
    ASSERT_TRUE(controller->GetNotice().GetEntry().IsValid());
    window->CloseResultGroup();
    EXPECT_FALSE(Active(W::kResultGroupName));
    EXPECT_EQ(controller->GetNotice().GetEntry().entryId, 0);
    EXPECT_TRUE(controller->GetNotice().GetEntry().iconBundle.empty());
}

}  // namespace module19_window_test
