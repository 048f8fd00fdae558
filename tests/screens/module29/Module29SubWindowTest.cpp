// The module 29 sub-window with the sample content's prefab and a design
// table 18 of its own: 29/3's banner and what it moves, 29/4's row states
// (the id limit, allowed counters, other states), the stack of shown
// entries in key order with the tail and background, attachments, and the
// page buttons into the module 19 window.

#include <gtest/gtest.h>

#include "data/tables/CDataTable18.h"
#include "features/FeatureFixture.h"
#include "screens/module19/CModule19Window.h"
#include "screens/module29/CModule29SubWindow.h"
#include "services/CCommonUtil.h"
#include "ui/CImageButton.h"
#include "ui/CWindowHost.h"

namespace module29_sub_window_test {

using W = CModule29SubWindow;

std::string Banner(std::uint8_t value) { return std::string{char(29), char(3), char(value)}; }
std::string RowState(std::uint16_t id, std::uint8_t state) {
    std::string m{char(29), char(4)};
    CPacketCodec::AppendUInt16(m, id);
    m += char(state);
    return m;
}

class Module29SubWindowTest : public FeatureFixture {
protected:
    void SetUp() override {
        FeatureFixture::SetUp();
        engine::GameObject::Create("UI Root")->AddComponent<CWindowHost>();
        // Keys: row 1 9, row 2 2 (counters 3 and 7 only), row 3 5, rows 6 and 8 both 4, row 7 no number.
        LoadTable<CDataTable18>(18, R"(9
[{"id":1,"windowByte":1,"numberList":"","text":"EntryOffers","text5":"9","windowValueA":10.0,"windowValueB":20.0,"extra8":3},
 {"id":2,"windowByte":1,"numberList":"3;7","text":"EntryRanks","text5":"2","windowValueA":-8.0,"windowValueB":-30.0,"extra8":4},
 {"id":3,"windowByte":1,"numberList":"","text":"EntryGifts","text5":"5","windowValueA":0.0,"windowValueB":-10.0,"extra8":5},
 {"id":4,"windowByte":2,"numberList":"","text":"GiftMark","text5":"EntryGifts","windowValueA":40.0,"windowValueB":10.0,"extra8":0},
 {"id":6,"windowByte":1,"numberList":"","text":"EntryNote","text5":"4","windowValueA":0.0,"windowValueB":0.0,"extra8":6},
 {"id":8,"windowByte":1,"numberList":"","text":"EntryNote","text5":"4","windowValueA":0.0,"windowValueB":0.0,"extra8":6},
 {"id":7,"windowByte":1,"numberList":"","text":"EntryNote","text5":"x","windowValueA":0.0,"windowValueB":0.0,"extra8":6},
 {"id":60000,"windowByte":1,"numberList":"","text":"EntryNote","text5":"7","windowValueA":0.0,"windowValueB":0.0,"extra8":6},
 {"id":60001,"windowByte":1,"numberList":"","text":"EntryNote","text5":"8","windowValueA":0.0,"windowValueB":0.0,"extra8":6}])");
        table = CTableRegistry::GetTable18();
        window = hub->GetModule29SubWindow();
        ASSERT_NE(window, nullptr);
        window->RequestOpen();
        ASSERT_TRUE(window->IsShown()) << testing::PrintToString(Lines());
    }
    engine::GameObject* Child(std::string_view path) const { return CCommonUtil::FindChild(window->GetRoot(), path); }
    engine::Vector3 At(std::string_view path) const { return Child(path)->transform()->localPosition(); }
    float BackgroundHeight() const { return Child(W::kBackgroundName)->transform()->localScale().y; }
    std::vector<std::uint8_t> ShownKeys() const {
        std::vector<std::uint8_t> keys;
        for (const auto& entry : table->GetByteEntries()) keys.push_back(entry.first);
        return keys;
    }

    CDataTable18* table = nullptr;
    W* window = nullptr;
};

TEST_F(Module29SubWindowTest, TheBannerShowsOnceAndMovesWhatLiesBelowIt) {
    const float tailY = At(W::kTailName).y;  // below the banner
    const float backgroundY = At(W::kBackgroundName).y;  // above it
    const float height = BackgroundHeight();
    Deliver({RowState(3, 1)});
    ASSERT_EQ(ShownKeys(), std::vector<std::uint8_t>{5});
    const float laidTail = At(W::kTailName).y;
    Deliver(Banner(5));
    EXPECT_TRUE(Child(W::kBannerName)->activeSelf());
    EXPECT_EQ(At(W::kTailName).y, laidTail - 110.0f);
    EXPECT_EQ(At(W::kBackgroundName).y, backgroundY);
    EXPECT_EQ(BackgroundHeight(), 405.0f + 110.0f);
    EXPECT_TRUE(ShownKeys().empty()) << "29/3 empties the shown entries";
    EXPECT_TRUE(window->GetBannerFlag());

    Deliver(Banner(5));
    EXPECT_EQ(At(W::kTailName).y, laidTail - 110.0f) << "a second 5 moves nothing";

    // A layout keeps the banner as 29/3 left it, so hiding it moves the same children back.
    Deliver(RowState(3, 1));
    EXPECT_TRUE(Child(W::kBannerName)->activeSelf());
    const float shownTail = At(W::kTailName).y;
    for (std::uint8_t value : {0, 4, 6, 255}) {
        SCOPED_TRACE(int(value));
        Deliver(Banner(value));
        EXPECT_FALSE(Child(W::kBannerName)->activeSelf());
        EXPECT_EQ(At(W::kTailName).y, shownTail + 110.0f);
        Deliver(Banner(5));
        EXPECT_EQ(At(W::kTailName).y, shownTail);
    }
    (void)tailY;
    (void)height;
}

TEST_F(Module29SubWindowTest, RowStatesPastTheLastIdAreIgnoredAndAllowedCountersDecide) {
    Deliver({RowState(60001, 1), RowState(65535, 1)});
    EXPECT_FALSE(table->GetRow(60001)->mark);
    EXPECT_TRUE(ShownKeys().empty());
    Deliver(RowState(60000, 1));
    EXPECT_TRUE(table->GetRow(60000)->mark);
    EXPECT_EQ(ShownKeys(), std::vector<std::uint8_t>{7});
    EXPECT_FALSE(LinesWith(std::string(W::kBadKeyError)).empty()) << "row 7's key is no number";

    struct TCase {
        std::uint16_t counter;
        bool active;
    };
    for (const TCase c : {TCase{300, true}, TCase{500, false}, TCase{799, true}, TCase{0, false}}) {
        SCOPED_TRACE(c.counter);
        hub->SetCounter(c.counter);
        Deliver(RowState(2, 1));
        EXPECT_EQ(table->GetRow(2)->mark, c.active);
        EXPECT_EQ(table->GetByteEntries().count(2) != 0, c.active);
    }
    // Another state leaves the row and still lays out.
    hub->SetCounter(300);
    Deliver(RowState(2, 1));
    Deliver(RowState(2, 2));
    EXPECT_TRUE(table->GetRow(2)->mark);
    Deliver(RowState(2, 0));
    EXPECT_FALSE(table->GetRow(2)->mark);
    EXPECT_EQ(table->GetByteEntries().count(2), 0u);
}

TEST_F(Module29SubWindowTest, EntriesStackInKeyOrderWithTheTailAndBackgroundBelowThem) {
    // None: the tail at 70, a short background, all but the kept children hidden.
    Deliver(RowState(1, 0));
    EXPECT_EQ(At(W::kTailName).y, 70.0f);
    EXPECT_EQ(BackgroundHeight(), 405.0f);
    EXPECT_FALSE(Child("EntryOffers")->activeSelf());
    EXPECT_FALSE(Child("EntryNote")->activeSelf());
    EXPECT_TRUE(Child(W::kPage2ButtonName)->activeSelf()) << "under the kept title";
    EXPECT_TRUE(Child(W::kCloseButtonName)->activeSelf());
    EXPECT_TRUE(Child(W::kTitleName)->activeSelf());

    // One: the tail at -200, the entry at (x/2, y/2 + 70).
    Deliver(RowState(1, 1));
    EXPECT_TRUE(Child("EntryOffers")->activeSelf());
    EXPECT_EQ(At("EntryOffers"), engine::Vector3(5.0f, 80.0f, At("EntryOffers").z));
    EXPECT_EQ(At(W::kTailName).y, -200.0f);
    EXPECT_EQ(BackgroundHeight(), 405.0f);

    // Keys 9, 2 and 5 stand in the order 2, 5, 9, each below the one before.
    hub->SetCounter(700);
    Deliver({RowState(2, 1), RowState(3, 1)});
    ASSERT_EQ(ShownKeys(), (std::vector<std::uint8_t>{2, 5, 9}));
    const float ranks = At("EntryRanks").y, gifts = At("EntryGifts").y, offers = At("EntryOffers").y;
    EXPECT_EQ(ranks, -15.0f + 70.0f);
    // Sprites of height 60 under the fixed name: y = previous - (30 + 30 - row y) / 2.
    EXPECT_EQ(gifts, ranks - (60.0f + 10.0f) * 0.5f);
    EXPECT_EQ(offers, gifts - (60.0f - 20.0f) * 0.5f);
    EXPECT_EQ(At(W::kTailName).y, offers - 15.0f - 5.0f - 19.0f);
    EXPECT_EQ(BackgroundHeight(), At(W::kBackgroundName).y - At(W::kTailName).y + 5.0f + 20.0f + 5.0f);
    EXPECT_EQ(table->GetPositions().size(), 3u);
    // The attachment follows its active anchor.
    EXPECT_TRUE(Child("GiftMark")->activeSelf());
    EXPECT_EQ(At("GiftMark").x, At("EntryGifts").x + 20.0f);
    EXPECT_EQ(At("GiftMark").y, gifts + 5.0f);
    ASSERT_EQ(table->GetPartners().size(), 1u);

    // An inactive anchor leaves its attachment where it was, hidden.
    const engine::Vector3 mark = At("GiftMark");
    Deliver(RowState(3, 0));
    EXPECT_FALSE(Child("GiftMark")->activeSelf());
    EXPECT_EQ(At("GiftMark"), mark);
    EXPECT_TRUE(table->GetPartners().empty());
}

TEST_F(Module29SubWindowTest, OfTwoRowsWithOneKeyTheEarlierShowsAndALaterInactiveOneRemovesIt) {
    Deliver({RowState(8, 1), RowState(6, 1)});
    EXPECT_EQ(table->GetByteEntries().at(4).id, 8) << "a shown key keeps its row";
    // Rebuilt from nothing (29/3 empties them), the earlier row of the table wins the key.
    Deliver({Banner(0), RowState(6, 1)});
    EXPECT_EQ(table->GetByteEntries().at(4).id, 6);
    Deliver(RowState(8, 0));
    EXPECT_TRUE(table->GetRow(6)->mark);
    EXPECT_EQ(table->GetByteEntries().count(4), 0u) << "the later inactive row takes the key away";
}

TEST_F(Module29SubWindowTest, ThePageButtonsOpenTheModule19WindowOnTheirSubPanel) {
    // The close button closes the window; the table keeps its rows for the next opening.
    Deliver(RowState(1, 1));
    CCommonUtil::FindChildComponent<CImageButton>(window->GetRoot(), W::kCloseButtonName)->GetClickAction()();
    EXPECT_FALSE(window->IsShown());
    EXPECT_EQ(ShownKeys(), std::vector<std::uint8_t>{9});
    window->RequestOpen();
    ASSERT_TRUE(window->IsShown());
    EXPECT_TRUE(Child("EntryOffers")->activeSelf()) << "laid out again at its set-up";

    auto* module19 = AddWindow<CModule19Window>(false);
    hub->SetSlot(CManagerHub::ESlot::Module19Window, module19);
    CImageButton* page3 = CCommonUtil::FindChildComponent<CImageButton>(window->GetRoot(), W::kPage3ButtonName);
    CImageButton* page2 = CCommonUtil::FindChildComponent<CImageButton>(window->GetRoot(), W::kPage2ButtonName);
    ASSERT_NE(page2, nullptr);
    ASSERT_NE(page3, nullptr);
    page3->GetClickAction()();
    EXPECT_FALSE(module19->IsShown()) << "no third panel";
    EXPECT_EQ(module19->GetListTab(), 1);
    module19->SetTab3Enabled(true);
    page3->GetClickAction()();
    EXPECT_EQ(module19->GetListTab(), 3);
    EXPECT_TRUE(module19->IsShown());
    window->OpenModule19SubPanel2();
    EXPECT_EQ(module19->GetListTab(), 2);
}

TEST_F(Module29SubWindowTest, SortKeysSortsInPlace) {
    std::vector<std::uint8_t> keys{9, 2, 5, 2, 0};
    W::SortKeys(keys);
    EXPECT_EQ(keys, (std::vector<std::uint8_t>{0, 2, 2, 5, 9}));
}

}  // namespace module29_sub_window_test
