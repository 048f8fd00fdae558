// A group record fills the list row it is given: the widgets of its display
// mode, the countdown text and colour, the progress and the item text.

#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "assets/CAssetStore.h"
#include "core/CManagerHub.h"
#include "data/tables/CDataTable21.h"
#include "engine/objects/GameObject.h"
#include "player/CGroupInfo.h"
#include "player/TGroupMemberRow.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISlider.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"
#include "widgets/CAssetRequestList.h"
#include "widgets/CItemIcon.h"

namespace {

constexpr std::int32_t kLocalId = 1001;

class GroupRowViewTest : public PlayerFixture {
  protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        Session().playerId = kLocalId;
        LoadTexts({{CGroupInfo::kCountdownSeparatorText, ":"},
                   {CGroupInfo::kProgressSeparatorText, "/"},
                   {CGroupInfo::kItemCountText, " x{0}"},
                   {CGroupInfo::kMarkedPrefixText, "*"}});
        MakeHub();
        root = MakeRow();
        group.Set(9, 0, "Harbour", 0, 0, false, 3600, 101, 10, 4, 2, false, 5, 0, 0, "Later", true,
                  "Open");
    }

    template <class T>
    static T* Add(engine::GameObject* parent, const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        return go->AddComponent<T>();
    }
    static engine::GameObject* Node(engine::GameObject* parent, const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        return go;
    }

    static engine::GameObject* MakeRow() {
        engine::GameObject* row = engine::GameObject::Create("GroupRow");
        Add<CImageButton>(row, "ButtonA");
        engine::GameObject* joined = Node(row, "Joined");
        Add<CImageButton>(joined, "Action");
        Add<UILabel>(joined, "Rank");
        Add<UISprite>(joined, "Mark");
        Add<UISprite>(joined, "Top");
        Add<UILabel>(joined, "Note");
        engine::GameObject* timed = Node(row, "Timed");
        Add<UILabel>(timed, "Countdown");
        UISlider* slider = Add<UISlider>(timed, "Progress");
        Add<UILabel>(slider->gameObject(), "ProgressText");
        Add<UISprite>(timed, "Bar");
        Add<UISprite>(timed, "Mark");
        Add<UILabel>(row, "Item");
        Add<UILabel>(row, "Name");
        Add<UISprite>(row, "Extra");
        Add<UISprite>(row, "Select");
        Add<UILabel>(row, "Status");
        return row;
    }

    static bool Shown(const auto& widget) { return widget && widget->gameObject()->activeSelf(); }

    void AddMember(std::int32_t id, std::int32_t rank, bool confirmed) {
        group.Members.push_back(std::make_shared<TGroupMember>());
        group.Members.back()->Set(id, 0, "m", rank, 0, false, confirmed, false);
    }

    // The shared item views the hub's asset request list hands out once the
    // widget prefab has arrived: `count` of them pooled in the asset store,
    // each with the four marker parts and the member rows' badge child.
    static void ProvideItemViews(int count) {
        CAssetRequestList* requests = CAssetRequestList::Find();
        ASSERT_NE(requests, nullptr);
        requests->OnBundleLoaded(CItemIcon::kWidgetPrefabName);
        for (int i = 0; i < count; ++i) {
            engine::GameObject* view = engine::GameObject::Create("ItemView");
            for (const std::string_view name :
                 {CItemIcon::kMarkerAName, CItemIcon::kMarkerBName, CItemIcon::kMarkerCName, CItemIcon::kMarkerDName,
                  TGroupMemberRow::kBadgeChildName})
                Node(view, std::string(name).c_str());
            view->AddComponent<UIPanel>();
            view->AddComponent<CItemIcon>();
            CAssetStore::Find()->Return(CItemIcon::kWidgetPrefabName, view);
        }
    }
    static bool PartShown(engine::GameObject* view, std::string_view name) {
        const engine::Transform* part = view->transform()->Find(name);
        return part && part->gameObject()->activeSelf();
    }
    void LoadTable21(const std::string& text) {
        testing_support::DeliverTableBundle(mc->GetTableRegistry(), dataDir.path(), "design21_bundle",
                                            {{std::string(CDataTable21::kTableName), text}});
        ASSERT_TRUE(CTableRegistry::GetTable21()->Load());
    }

    engine::GameObject* root = nullptr;
    CGroupInfo group;
};

TEST_F(GroupRowViewTest, TheRowFetchesItsItemPanelAndShowsTheItemAndTheEntrysParts) {
    LoadTable21(R"(3
[{"id":5,"group":11005,"groupValue":3},{"id":6,"group":11005,"groupValue":2},{"id":7,"group":12000,"groupValue":9}])");
    ProvideItemViews(1);
    group.SetRoot(root);
    group.Marked = true;
    group.SetMode(2);
    engine::GameObject* view = group.GetItemPanelObject();
    ASSERT_NE(view, nullptr);
    CItemIcon* panel = group.GetItemPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(view->transform()->parent(), root->transform());
    EXPECT_EQ(view->transform()->localPosition(), engine::Vector3(-163.0f, 0.0f, -2.0f));
    EXPECT_TRUE(view->activeSelf());
    EXPECT_EQ(panel->GetItemId(), 101);
    struct TStep {
        std::int32_t entryKey;
        bool marked;
        bool kind2, kind3, category;
    } steps[] = {
        {5, true, false, true, true},
        {6, true, true, false, true},
        {6, false, true, false, false},   // not marked: no category part
        {7, true, true, false, false},    // another kind keeps both kind parts; another category hides it
        {99, false, true, false, false},  // no entry row: the three parts keep their state
    };
    for (const TStep& s : steps) {
        group.EntryKey = s.entryKey;
        group.Marked = s.marked;
        group.Refresh();
        EXPECT_EQ(PartShown(view, CItemIcon::kMarkerAName), s.marked) << s.entryKey;
        EXPECT_EQ(PartShown(view, CItemIcon::kMarkerBName), s.kind2) << s.entryKey;
        EXPECT_EQ(PartShown(view, CItemIcon::kMarkerCName), s.kind3) << s.entryKey;
        EXPECT_EQ(PartShown(view, CItemIcon::kMarkerDName), s.category) << s.entryKey;
    }
    EXPECT_EQ(group.GetItemPanelObject(), view);  // fetched once

    // Without a root the panel goes back: its record leaves the request list.
    ASSERT_EQ(CAssetRequestList::Find()->GetRequests().size(), 1u);
    group.SetRoot(nullptr);
    EXPECT_EQ(group.GetItemPanelObject(), nullptr);
    EXPECT_TRUE(CAssetRequestList::Find()->GetRequests().empty());
}

TEST_F(GroupRowViewTest, AMemberRowShowsTheMembersItemInAFetchedPanelWithTheBadge) {
    ProvideItemViews(1);
    engine::GameObject* row = engine::GameObject::Create("MemberRow");
    for (const char* name : {"Name", "Rank", "Value"}) Add<UILabel>(row, name);
    TGroupMemberRow member;
    auto shown = std::make_shared<TGroupMember>();
    shown->Set(7, 0, "Ana", 3, 0, false, false, false);
    shown->ItemId = 0x10000 + 102;  // the low 16 bits name the item
    member.Bind(row, 1, shown);
    engine::GameObject* view = member.itemPanelObject.get();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->transform()->parent(), row->transform());
    EXPECT_EQ(view->transform()->localPosition(), engine::Vector3(-98.0f, 1.0f, 0.0f));
    ASSERT_NE(member.itemPanel.get(), nullptr);
    EXPECT_EQ(member.itemPanel->GetItemId(), 102);
    ASSERT_NE(member.badge.get(), nullptr);
    EXPECT_EQ(member.badge->name(), TGroupMemberRow::kBadgeName);

    // No second view is free: the row logs it and still shows the member.
    TGroupMemberRow other;
    engine::GameObject* second = engine::GameObject::Create("MemberRow2");
    for (const char* name : {"Name", "Rank", "Value"}) Add<UILabel>(second, name);
    other.Bind(second, 2, shown);
    EXPECT_EQ(other.itemPanelObject.get(), nullptr);
    EXPECT_TRUE(HasLine(std::string(TGroupMemberRow::kNoPanelText)));
    EXPECT_EQ(second->transform()->Find("Name")->gameObject()->GetComponent<UILabel>()->text(), "Ana");
}

TEST_F(GroupRowViewTest, TheCountdownDropsTheDayAndTurnsYellowInTheLastTenMinutesOfAnHour) {
    struct TCase {
        std::int32_t seconds;
        const char* text;
        bool yellow;
    };
    group.SetRoot(root);
    for (const TCase c :
         {TCase{90061, "01:01:01", true}, TCase{599, "00:09:59", true},
          TCase{600, "00:10:00", false}, TCase{3600 + 300, "01:05:00", true},
          TCase{2 * 3600 + 5 * 60, "02:05:00", true}, TCase{15 * 60, "00:15:00", false}}) {
        group.SecondsLeft = c.seconds;
        group.SetMode(1);
        UILabel* label = group.GetWidgets().countdownLabel.get();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), c.text) << c.seconds;
        EXPECT_EQ(label->color() == engine::Color::yellow, c.yellow) << c.seconds;
        EXPECT_EQ(label->color() == engine::Color::white, !c.yellow) << c.seconds;
    }
    EXPECT_EQ(group.GetWidgets().countdownLabel->transform()->localPosition().z, -10.0f);
}

TEST_F(GroupRowViewTest, ListModesShowTheTimedPartsTheProgressAndTheItem) {
    group.SetRoot(root);
    group.Marked = true;
    group.SetMode(2);
    const auto& w = group.GetWidgets();
    EXPECT_TRUE(Shown(w.countdownLabel));
    EXPECT_TRUE(Shown(w.progressSlider));
    EXPECT_TRUE(Shown(w.statusLabel));
    EXPECT_TRUE(Shown(w.nameLabel));
    EXPECT_FALSE(Shown(w.rankLabel));
    EXPECT_FALSE(Shown(w.actionButton));
    EXPECT_FALSE(Shown(w.sprite4));
    EXPECT_FLOAT_EQ(w.progressSlider->sliderValue(), 0.4f);
    EXPECT_EQ(w.progressLabel->text(), "4/10");
    EXPECT_EQ(w.itemLabel->text(), "*Potion x2");
    EXPECT_EQ(w.nameLabel->text(), "Harbour");
    EXPECT_EQ(w.statusLabel->text(), "Open");

    // An empty goal fills nothing.
    group.Progress = 0;
    group.ProgressMax = 0;
    group.Refresh();
    EXPECT_EQ(w.progressSlider->sliderValue(), 0.0f);
    EXPECT_EQ(w.progressLabel->text(), "0/0");
}

TEST_F(GroupRowViewTest, TheJoinedModeFollowsThePlayersOwnMemberRecord) {
    group.SetRoot(root);
    const auto& w = group.GetWidgets();
    // Without the player among the members: nothing of the player's shows.
    AddMember(7, 3, false);
    group.SetMode(3);
    EXPECT_TRUE(Shown(w.rankLabel));
    EXPECT_FALSE(Shown(w.actionButton));
    EXPECT_FALSE(Shown(w.topMarker));
    EXPECT_FALSE(Shown(w.statusLabel));
    EXPECT_FALSE(Shown(w.countdownLabel));
    EXPECT_EQ(w.rankLabel->text(), "5");

    struct TCase {
        std::int32_t ownRank;
        bool confirmed;
        bool action;
        bool top;
    };
    for (const TCase c : {TCase{9, false, true, true}, TCase{2, true, false, false}}) {
        group.Members.clear();
        AddMember(7, 3, false);
        AddMember(kLocalId, c.ownRank, c.confirmed);
        group.SetMode(3);
        EXPECT_EQ(Shown(w.actionButton), c.action) << c.ownRank;
        EXPECT_EQ(Shown(w.statusLabel), !c.action) << c.ownRank;
        EXPECT_EQ(Shown(w.noteLabel), !c.action) << c.ownRank;
        EXPECT_EQ(Shown(w.topMarker), c.top) << c.ownRank;
        EXPECT_EQ(group.OwnRankValue, c.ownRank);
        EXPECT_EQ(w.rankLabel->text(), std::to_string(c.ownRank));
        EXPECT_EQ(w.noteLabel->text(), "Later");
    }
}

TEST_F(GroupRowViewTest, ModeZeroHidesEverythingButStillFillsTheTexts) {
    group.SetRoot(root);
    group.SetMode(0);
    const auto& w = group.GetWidgets();
    for (const bool shown :
         {Shown(w.buttonA), Shown(w.nameLabel), Shown(w.itemLabel), Shown(w.statusLabel),
          Shown(w.countdownLabel), Shown(w.selectionSprite), Shown(w.progressSlider)})
        EXPECT_FALSE(shown);
    EXPECT_EQ(w.nameLabel->text(), "Harbour");

    group.SetSelected(true);
    EXPECT_EQ(w.selectionSprite->spriteName(), CGroupInfo::kSelectedSprite);
    group.ShowSelected(false);
    EXPECT_TRUE(group.IsSelected());
    EXPECT_EQ(w.selectionSprite->spriteName(), CGroupInfo::kNormalSprite);

    // Without a root the row lets go of every widget.
    group.SetRoot(nullptr);
    EXPECT_EQ(group.GetWidgets().nameLabel.get(), nullptr);
    EXPECT_EQ(group.GetMode(), 0);
    group.SetMode(3);
    group.Reset();
    EXPECT_EQ(group.GetMode(), 3);
}

}  // namespace
