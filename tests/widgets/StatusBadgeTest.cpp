// The status badge: the reserve against its maximum, the count of item
// 10078, and a tap with none held.

#include "../net/NetFixture.h"
#include "features/module3/CModule3Cmd69List.h"
#include "feedback/CTipItem.h"
#include "feedback/CTipManager.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"
#include "widgets/CStatusBadge.h"

// Builds a badge with its button, labels and sprite, feeds it reserve values and held items, and
// reads the result back from the labels, the sprite name and the tip queue. The children carry the
// names the badge publishes and exist before the CStatusBadge is added. Each test runs a frame
// first, then changes the data and calls the refresh or the click itself, so no further frame is
// needed between steps.
class StatusBadgeTest : public NetFixture {
protected:
    void SetUp() override {
        MakeConnection();
        LoadTexts({{1600015, "part {0}"}, {1600016, "full {0}"}, {1000019, "+"}, {100294, "none held"}});
        engine::GameObject* go = engine::GameObject::Create("Badge");
        go->AddComponent<CImageButton>();
        value = AddChild<UILabel>(go, CStatusBadge::kValueLabelName);
        state = AddChild<UISprite>(go, CStatusBadge::kStateSpriteName);
        count = AddChild<UILabel>(go, CStatusBadge::kCountLabelName);
        badge = go->AddComponent<CStatusBadge>();
    }
    template <class T>
    static T* AddChild(engine::GameObject* parent, std::string_view name) {
        engine::GameObject* child = engine::GameObject::Create(std::string(name));
        child->transform()->SetParent(parent->transform(), false);
        return child->AddComponent<T>();
    }
    void Hold(std::int32_t n) {
        auto& entries = mc->GetModule3Cmd69List()->Entries();
        // Clearing first makes each call set the amount instead of adding to it. Zero leaves the
        // list without an entry, not with an entry of amount 0.
        entries.clear();
        if (n > 0) entries.push_back({1, static_cast<std::uint16_t>(CStatusBadge::kItemId), n, 0});
    }
    static std::size_t TipsOf(const std::string& text) {
        // Counts exact matches over the whole queue and skips empty references. Without a message
        // UI the result is 0.
        std::size_t n = 0;
        if (CTipManager* tips = AppGlobals::GetMessageUI())
            for (const auto& ref : tips->GetQueue())
                if (const CTipItem* item = ref.get(); item && item->GetText() == text) ++n;
        return n;
    }
    CStatusBadge* badge = nullptr;
    UILabel* value = nullptr;
    UILabel* count = nullptr;
    UISprite* state = nullptr;
};

TEST_F(StatusBadgeTest, TheValueTextAndSpriteFollowTheReserveAgainstItsMaximum) {
    struct TCase {
        std::int32_t current, maximum;
        const char* text;
        std::string_view sprite;
    };
    // The number shown is the reserve divided by ten and cut down: 125 gives 12 and 9 gives 0.
    // Only the case where the reserve equals its maximum takes text 1600016 and the full sprite.
    const TCase cases[] = {{125, 150, "part 12", CStatusBadge::kPartSprite},
                           {150, 150, "full 15", CStatusBadge::kFullSprite},
                           {9, 150, "part 0", CStatusBadge::kPartSprite}};
    Frame();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.text);
        Session().SetReserve(c.current);
        Session().SetReserveMax(c.maximum);
        badge->RefreshValue();
        EXPECT_EQ(value->text(), c.text);
        EXPECT_EQ(state->spriteName(), c.sprite);
    }
}

TEST_F(StatusBadgeTest, HundredOrMoreItemsShowNinetyNineAndTheSuffix) {
    struct TCase {
        std::int32_t held;
        const char* shown;
    };
    // 99 is the last amount shown as it is. From 100 on the label stays at 99 followed by text
    // 1000019, here "+".
    const TCase cases[] = {{0, "0"}, {99, "99"}, {100, "99+"}, {250, "99+"}};
    Frame();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.held);
        Hold(c.held);
        badge->RefreshItemCount();
        EXPECT_EQ(count->text(), c.shown);
    }
}

TEST_F(StatusBadgeTest, ATapWithNoneHeldShowsTheTipAndUsesNothing) {
    Frame();
    Hold(0);
    badge->GetComponent<CImageButton>()->OnClick();
    EXPECT_EQ(TipsOf("none held"), 1u);
    Hold(3);
    badge->GetComponent<CImageButton>()->OnClick();
    // The first tip is still queued, so the count stays at 1. A second tip from this click would
    // make it 2.
    EXPECT_EQ(TipsOf("none held"), 1u) << "with items held the tap asks the item list instead";
}
