// A group record fills the list row it is given: the widgets of its display
// mode, the countdown text and colour, the progress and the item text.

#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"
#include "player/CGroupInfo.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISlider.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"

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

    engine::GameObject* root = nullptr;
    CGroupInfo group;
};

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
