// The module 29 exchange list against the scripted server: what 29/1 puts
// in the store (sections of every type, dropped entries, refreshing and
// clearing replies), 29/2's schedule row, the tabs' places and the page
// builder's rows, texts and badge.

#include <gtest/gtest.h>

#include "assets/CBundleCache.h"
#include "assets/CBundleObjectCache.h"
#include "core/CDownloadRouter.h"
#include "core/CMainController.h"
#include "data/tables/CDataTable01.h"
#include "engine/bundles/BundleWriter.h"
#include "engine/bundles/Prefab.h"
#include "engine/objects/Transform.h"
#include "features/module3/CModule3Cmd69List.h"
#include "screens/main/CMainWindow.h"
#include "support/PumpRequests.h"
#include "data/tables/CDataTable17.h"
#include "data/tables/CDataTable29.h"
#include "features/FeatureFixture.h"
#include "features/module3/CModule3Cmd69List.h"
#include "player/CSlotInfoView.h"
#include "screens/module19/CModule19Window.h"
#include "screens/ranking/CModule42ListWindow.h"
#include "ui/CWindowRegistry.h"
#include "screens/module29/CModule29RowView.h"
#include "screens/module29/CModule29Window.h"
#include "services/CCommonUtil.h"
#include "toolkit/UICheckbox.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"
#include "ui/CWindowHost.h"
#include "widgets/CStateBadge.h"

namespace module29_window_test {

using W = CModule29Window;

// A 29/1 reply written section by section.
class DataMessage {
public:
    // The header is four bytes: 29, 1, the refresh flag and a group count that starts at 0.
    // Group() raises that last byte in place, so it must stay at index 3. With no groups added,
    // the message is a complete, empty reply.
    explicit DataMessage(bool refresh) { m_ = {char(29), char(1), char(refresh ? 1 : 0), char(0)}; }
    // The section count is taken from the caller and not checked against the Section() calls that
    // follow, so keep the two in step by hand. No expectation here depends on the 77.
    DataMessage& Group(std::uint8_t sections) {
        ++m_[3];
        CPacketCodec::AppendUInt16(m_, 77);
        m_ += char(sections);
        return *this;
    }
    // The entry count is also written as given. That lets a test declare more entries than it
    // appends, as the short reply does, or declare four for an unknown type that carries none.
    DataMessage& Section(std::uint8_t type, std::uint8_t count) {
        CPacketCodec::AppendUInt16(m_, 88);
        m_ += char(type);
        m_ += char(count);
        return *this;
    }
    // The order of the fields is the wire order. Kind 2 is resolved as an item (101 becomes
    // Potion) and kind 1 through table 1 (10005 becomes Badge). A currency or price of 0 makes an
    // entry the store drops.
    DataMessage& Offer(std::uint8_t state, std::int32_t currency, std::int32_t price, std::uint8_t kind,
                       std::int32_t id, std::int32_t count, bool marked = false) {
        m_ += char(state);
        CPacketCodec::AppendInt32(m_, currency);
        CPacketCodec::AppendInt32(m_, price);
        m_ += char(kind);
        CPacketCodec::AppendInt32(m_, id);
        CPacketCodec::AppendInt32(m_, count);
        m_ += char(marked ? 1 : 0);
        return *this;
    }
    // The page list is preceded by its length in one byte, so at most 255 ids fit. An entry of
    // kind 0 is not stored, yet its ids still have to be read past for the next section to parse.
    DataMessage& Display(std::uint8_t kind, std::int32_t currency, const std::vector<std::int32_t>& pages) {
        m_ += char(kind);
        CPacketCodec::AppendInt32(m_, currency);
        m_ += char(pages.size());
        for (std::int32_t p : pages) CPacketCodec::AppendInt32(m_, p);
        return *this;
    }
    DataMessage& Byte(std::uint8_t value) {
        m_ += char(value);
        return *this;
    }
    DataMessage& RowPercent(std::uint8_t percent, std::int32_t row) {
        m_ += char(percent);
        CPacketCodec::AppendInt32(m_, row);
        return *this;
    }
    // Each entry repeats the key of its page. A key of 0 drops the entry, while from and to may
    // both be 0.
    DataMessage& Reward(std::int32_t key, std::int32_t from, std::int32_t to, std::uint8_t kind, std::int32_t id,
                        std::int32_t count) {
        for (std::int32_t v : {key, from, to}) CPacketCodec::AppendInt32(m_, v);
        m_ += char(kind);
        CPacketCodec::AppendInt32(m_, id);
        CPacketCodec::AppendInt32(m_, count);
        return *this;
    }
    const std::string& Bytes() const { return m_; }

private:
    std::string m_;
};

// Id 0 stands for no schedule. Any other id is looked up in table 17, and one that is not found
// there clears the schedule as well.
std::string Schedule(std::uint16_t id) {
    std::string m{char(29), char(2)};
    CPacketCodec::AppendUInt16(m, id);
    return m;
}

class Module29WindowTest : public FeatureFixture {
protected:
    // The window is fetched but not opened here. Tests of the store alone can then run without a
    // root, and those that look at rows, tabs or labels call Open() themselves.
    void SetUp() override {
        FeatureFixture::SetUp();
        engine::GameObject::Create("UI Root")->AddComponent<CWindowHost>();
        LoadTable<CDataTable01>(1, R"(3
[{"name":"Gold","id":10002,"category":1},
 {"name":"Badge","id":10005,"category":1},
 {"name":"Token","id":30001,"category":22}])");
        // Row 3 is kind 1 with an effect, row 4 kind 2, and row 5 kind 1 without an effect. The
        // kind also picks the period text: kind 1 shows text4, as in <spring>, and kind 2 the two
        // dates, as in (May 1-May 9).
        LoadTable<CDataTable17>(17, R"(3
[{"id":3,"text1":"fx_basic","windowByte":1,"text3":"May 1","text4":"spring","text5":"May 9"},
 {"id":4,"text1":"0","windowByte":2,"text3":"May 1","text4":"spring","text5":"May 9"},
 {"id":5,"text1":"0","windowByte":1,"text3":"","text4":"summer","text5":""}])");
        // Each text is a short, distinct marker, so an expected label shows which pieces were
        // joined and in what order. A range from 2 to 10, for example, reads as "rank " + 2 + "-"
        // + 10 + " pts".
        LoadTexts({{W::kCountJoinText, " x"}, {W::kRangeJoinText, "-"}, {W::kRangeTailText, " pts"},
                   {W::kState1Text, "new"}, {W::kState2Text, "sold"}, {W::kRangeHeadText, "rank "},
                   {W::kPeriodHead, "<"}, {W::kPeriodTail, ">"}, {W::kPeriodRangeHead, "("},
                   {W::kPeriodRangeTail, ")"}, {W::kBalanceText, " you have "}, {W::kBalanceTail, "."},
                   {W::kStandingText, "standing "}, {W::kNoStandingText, "none"}});
        window = hub->GetModule29Window();
        ASSERT_NE(window, nullptr);
    }

    // ASSERT_TRUE returns from its function without a value, so this helper has to stay void. A
    // failure leaves only the helper, and the calling test carries on.
    void Open() {
        window->RequestOpen();
        ASSERT_TRUE(window->IsShown()) << testing::PrintToString(Lines());
    }
    engine::GameObject* Child(std::string_view path) const { return CCommonUtil::FindChild(window->GetRoot(), path); }
    // A missing label gives "(none)" rather than an empty string, so an expectation of "" proves
    // that the label exists and has no text.
    std::string Label(engine::GameObject* row, std::string_view name) const {
        UILabel* label = CCommonUtil::FindChildComponent<UILabel>(row, name);
        return label ? label->text() : "(none)";
    }
    // The template is also the first visible row: one offer fills it without a clone, and further
    // offers get clones named 002_row, 003_row and so on. The path is searched below the window's
    // root, so the window must be open.
    engine::GameObject* TemplateRow() const { return Child("List/Grid/001_row"); }

    // A prefab's bundle in the bundle cache, as its download leaves it.
    void CacheBundle(const std::string& name, const std::string& prefab) {
        // One name serves as the entry, the main asset and the cache key, so a lookup by the
        // prefab's name finds the bundle.
        engine::BundleWriter writer;
        writer.Add(name, engine::Prefab::kTypeName, prefab);
        writer.SetMain(name);
        auto request = testing_support::LoadedBundle(writer, dataDir.path() / (name + ".bundle"));
        ASSERT_NE(request, nullptr);
        CBundleCache::Get()->Add(name, request, W::kEffectBundleKind);
    }

    CModule29Window* window = nullptr;
};

// Two groups are sent, so that anything counted per group instead of per reply would show up in
// the page numbers.
TEST_F(Module29WindowTest, AReplyFillsTheStoreBySectionTypeAndDropsIncompleteEntries) {
    DataMessage m(false);
    // Offer 102 has a price of 0 and is dropped, leaving one offer on page 1. The three type 5
    // bytes overwrite one another, so the table percent ends at 30.
    m.Group(4)
        .Section(1, 2).Offer(1, 10002, 50, 2, 101, 1).Offer(0, 10002, 0, 2, 102, 1)
        .Section(2, 2).Display(0, 10002, {1, 2}).Display(1, 10005, {3})
        .Section(5, 3).Byte(10).Byte(20).Byte(30)
        .Section(3, 4);  // an unknown type: its header only
    // This type 1 section holds only an offer with currency 0, so page 2 exists but is empty. The
    // row percent of 0 and the reward with key 0 are dropped too, leaving row 8 at 40 and one
    // reward under key 12.
    m.Group(4)
        .Section(1, 1).Offer(0, 0, 5, 2, 101, 1)
        .Section(6, 2).RowPercent(0, 7).RowPercent(40, 8)
        .Section(7, 1).Byte(90)
        .Section(14, 2).Reward(0, 1, 2, 1, 10005, 1).Reward(12, 0, 0, 2, 103, 4);
    Deliver(m.Bytes());

    ASSERT_EQ(window->GetOfferPages().size(), 2u) << testing::PrintToString(Lines());
    const CModule29OfferPage& first = window->GetOfferPages().at(1);
    EXPECT_EQ(first.GetCurrencyId(), 10002);
    ASSERT_EQ(first.GetOffers().size(), 1u);
    EXPECT_EQ(first.GetOffers()[0].goodsId, 101);
    EXPECT_EQ(first.GetOffers()[0].state, 1);
    const CModule29OfferPage& second = window->GetOfferPages().at(2);
    EXPECT_EQ(second.GetCurrencyId(), 0) << "groups do not restart the count; an empty page is kept";
    EXPECT_TRUE(second.GetOffers().empty());
    ASSERT_EQ(window->GetCurrencyDisplays().size(), 1u);
    EXPECT_EQ(window->GetCurrencyDisplays()[0].currencyId, 10005);
    EXPECT_EQ(window->GetCurrencyDisplays()[0].pageIds, std::vector<std::int32_t>{3});
    EXPECT_EQ(window->GetTablePercent(), 30);
    EXPECT_EQ(window->GetItemValuePercent(), 90);
    ASSERT_EQ(window->GetRowPercents().size(), 1u);
    ASSERT_NE(window->FindRowPercent(8), nullptr);
    EXPECT_EQ(window->FindRowPercent(8)->percent, 40);
    EXPECT_EQ(window->FindRowPercent(7), nullptr);
    // Range pages are numbered on their own from 1, not after the offer pages.
    ASSERT_EQ(window->GetRangePages().size(), 1u);
    const CModule29RangePage& range = window->GetRangePages().at(1);
    EXPECT_EQ(range.GetKey(), 12);
    ASSERT_EQ(range.GetRewards().size(), 1u) << "a zero key drops the entry; from and to may be 0";
    EXPECT_EQ(range.GetRewards()[0].goodsCount, 4);
    EXPECT_EQ(window->FindPageOfCurrency(10002), 1);
    EXPECT_EQ(window->FindPageOfCurrency(777), -1);

    // A refreshing reply replaces the pages and adds to the lists.
    DataMessage r(true);
    // The reply has one offer section and no type 5 or 14. The pages shrink to one and the range
    // pages vanish, the two lists grow from one entry to two, and the table percent stays at 30.
    r.Group(3).Section(1, 1).Offer(0, 10005, 9, 1, 10002, 2).Section(2, 1).Display(1, 10002, {}).Section(6, 1)
        .RowPercent(25, 9);
    Deliver(r.Bytes());
    ASSERT_EQ(window->GetOfferPages().size(), 1u);
    EXPECT_EQ(window->GetOfferPages().at(1).GetCurrencyId(), 10005);
    EXPECT_TRUE(window->GetRangePages().empty());
    EXPECT_EQ(window->GetCurrencyDisplays().size(), 2u);
    EXPECT_EQ(window->GetRowPercents().size(), 2u);
    EXPECT_EQ(window->GetTablePercent(), 30) << "kept by a refreshing reply";
    EXPECT_TRUE(LinesWith("CModule29Window").empty()) << "no root: the build does nothing";

    // The module 27 prices follow the percentages.
    CDataTable29Row row;
    TDataTable29Row value;
    value.id = 9;
    value.baseValue = 200;
    row.SetData(value);
    // Row 9 has its own 25 percent, which would make 200 into 50. The table percent of 30 takes
    // precedence and gives 200 * 30 / 100 = 60.
    EXPECT_EQ(row.GetCurrentValue(), 60) << "the table percent wins";

    // A plain reply clears all but the schedule.
    Deliver(Schedule(3));
    // No groups at all: the clearing comes from the refresh flag being 0, not from anything in the
    // body. With the percentages gone, the price below returns to its base value of 200.
    Deliver(DataMessage(false).Bytes());
    EXPECT_TRUE(window->GetOfferPages().empty());
    EXPECT_TRUE(window->GetCurrencyDisplays().empty());
    EXPECT_TRUE(window->GetRowPercents().empty());
    EXPECT_EQ(window->GetTablePercent(), 0);
    EXPECT_EQ(row.GetCurrentValue(), 200);
    EXPECT_TRUE(window->GetScheduleRow().has_value());
}

TEST_F(Module29WindowTest, AShortReplyIsLoggedAndKeepsWhatCameBefore) {
    // The section announces two offers and carries one, so the reading runs out of bytes inside
    // the second. The first offer was read in full but is lost with its unfinished page.
    std::string m = DataMessage(false).Group(1).Section(1, 2).Offer(0, 10002, 5, 2, 101, 1).Bytes();
    Deliver(m);
    EXPECT_FALSE(LinesWith("CModule29Window").empty());
    ASSERT_EQ(window->GetOfferPages().size(), 0u) << "the page is stored only once its entries are read";
}

TEST_F(Module29WindowTest, TheScheduleRowFollows29Slash2AndAChangeClosesTheOpenWindow) {
    struct TCase {
        std::uint16_t id;
        bool kept;
        bool closes;
        bool button;
    };
    Open();
    // The order of the cases matters, since each is judged against the schedule the one before it
    // left. Id 0 closes nothing only because 99 has already cleared the schedule.
    const TCase cases[] = {
        {3, true, true, true},    // a new row of kind 1
        {3, true, false, true},   // the same id: nothing closes
        {4, true, true, false},   // kind 2: no button
        {99, false, true, false}, // not in table 17: all cleared
        {0, false, false, false}, // no schedule, already none
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.id);
        // A case that changed the schedule has closed the window, so it is opened again to let the
        // next case show whether it closes.
        if (!window->IsShown()) Open();
        // A plain reply clears the store and sets the table percent to 15 afresh, so the value
        // checked below can only come from this case. It survives a kept schedule and falls to 0
        // when the schedule is cleared.
        Deliver(DataMessage(false).Group(1).Section(5, 1).Byte(15).Bytes());
        Deliver(Schedule(c.id));
        EXPECT_EQ(window->GetScheduleRow().has_value(), c.kept);
        if (c.kept) {
            EXPECT_EQ(window->GetScheduleRow()->id, c.id);
        }
        EXPECT_EQ(window->GetTablePercent(), c.kept ? 15 : 0);
        EXPECT_EQ(!window->IsShown(), c.closes);
        EXPECT_EQ(window->IsEntryButtonVisible(), c.button);
    }
    Deliver(Schedule(5));
    EXPECT_TRUE(window->IsEntryButtonVisible());
    // Nothing is delivered between the two checks. The visibility is worked out at each call from
    // the schedule and the module 19 window, not remembered from the last reply.
    CModule19Window* module19 = AddWindow<CModule19Window>(true);
    hub->SetSlot(CManagerHub::ESlot::Module19Window, module19);
    EXPECT_FALSE(window->IsEntryButtonVisible()) << "hidden while the module 19 window shows";
}

TEST_F(Module29WindowTest, TheSchedulesEffectDecoratesTheMainWindowsButtonOnce) {
    // A main window whose module 29 button is a sprite of its own.
    auto* main = engine::GameObject::Create("Main")->AddComponent<CMainWindow>();
    hub->SetSlot(CManagerHub::ESlot::MainWindow, main);
    engine::GameObject* button = engine::GameObject::Create("Module29Button");
    // A position away from the origin makes the later check meaningful: the effect's (1, 1, -4) is
    // local to the button and must not depend on where the button stands.
    button->transform()->set_localPosition(engine::Vector3(420.0f, -20.0f, -3.0f));
    main->SetModule29Indicator(button->AddComponent<UISprite>());
    // The effect's bundle (table 17 row 3 names fx_basic) is in the cache.
    CacheBundle("fx_basic", R"({"name": "fx_basic", "components": [{"type": "UISprite"}]})");

    Deliver(Schedule(5));  // kind 1 without an effect: the button is left as it is
    EXPECT_EQ(main->GetModule29Effect(), nullptr);
    Deliver(Schedule(3));
    EXPECT_FALSE(button->activeSelf()) << "hidden while its effect is on its way";
    EXPECT_TRUE(mc->GetDownloadRouter().Knows(W::kEffectBundleKind, W::kEffectBundleCode));
    window->OnEntryEffectLoaded("fx_basic");  // as the arrival of bundle code 26 hands it over
    ASSERT_NE(main->GetModule29Effect(), nullptr) << testing::PrintToString(Lines());
    engine::GameObject* effect = main->GetModule29Effect();
    EXPECT_EQ(effect->transform()->parent(), button->transform());
    EXPECT_EQ(effect->transform()->localPosition(), engine::Vector3(1.0f, 1.0f, -4.0f));
    EXPECT_TRUE(button->activeSelf()) << "shown for a kind 1 schedule";
    // The same schedule again: the effect is there, the button only refreshed.
    button->SetActive(false);
    Deliver(Schedule(3));
    EXPECT_EQ(main->GetModule29Effect(), effect);
    EXPECT_TRUE(button->activeSelf());
    // The child count shows that no second effect was attached; comparing the pointer alone would
    // miss an extra clone.
    EXPECT_EQ(button->transform()->childCount(), 1);
    // A kind 2 schedule takes the button away at the next refresh.
    Deliver(Schedule(4));
    main->RefreshModule29Indicator();
    EXPECT_FALSE(button->activeSelf());
}

TEST_F(Module29WindowTest, VisibleTabsStand105ApartFromTheLeftWithoutGaps) {
    Open();
    DataMessage m(true);
    m.Group(4).Section(1, 1).Offer(0, 10002, 5, 2, 101, 1).Section(1, 0).Section(1, 1).Offer(0, 10002, 5, 2, 102, 1)
        .Section(14, 1).Reward(3, 1, 5, 2, 101, 1);
    Deliver(m.Bytes());
    // Indexed by tab number, so entry 0 is unused and entry 2 belongs to the hidden tab. Places go
    // by visible tabs: the first at -150, the next at -150 + 105 = -45, the third at -45 + 105 =
    // 60.
    const float x[] = {0, -150.0f, 0, -45.0f, 60.0f};
    for (std::int32_t n : {1, 3, 4}) {
        UICheckbox* tab = window->GetTab(n);
        ASSERT_NE(tab, nullptr);
        EXPECT_TRUE(tab->gameObject()->activeSelf()) << n;
        EXPECT_EQ(tab->transform()->localPosition(), engine::Vector3(x[n], 88.0f, -1.0f)) << n;
        EXPECT_EQ(tab->isChecked(), n == 1);
    }
    EXPECT_FALSE(window->GetTab(2)->gameObject()->activeSelf()) << "a page without offers keeps its tab hidden";
    // Page 2 had offers and now has none: its tab stays and takes the place of the tab before it.
    m = DataMessage(true);
    m.Group(2).Section(1, 1).Offer(0, 10002, 5, 2, 101, 1).Section(1, 1).Offer(0, 10002, 5, 2, 102, 1);
    Deliver(m.Bytes());
    // With offers on both pages tab 2 takes the second place. This state must come first, because
    // the next reply tests a tab that is already showing when its page becomes empty.
    EXPECT_EQ(window->GetTab(2)->transform()->localPosition().x, -45.0f);
    m = DataMessage(true);
    m.Group(2).Section(1, 1).Offer(0, 10002, 5, 2, 101, 1).Section(1, 0);
    Deliver(m.Bytes());
    EXPECT_TRUE(window->GetTab(2)->gameObject()->activeSelf());
    EXPECT_EQ(window->GetTab(2)->transform()->localPosition().x, -150.0f);
    Deliver(DataMessage(true).Group(1).Section(1, 1).Offer(0, 10002, 5, 2, 101, 1).Bytes());
    EXPECT_FALSE(window->GetTab(2)->gameObject()->activeSelf()) << "no page 2 at all";
    EXPECT_FALSE(window->GetTab(4)->gameObject()->activeSelf());
    // Pages run from 1 to 4, so numbers just outside on either side leave the built page as it
    // was.
    window->SelectPage(0);
    window->SelectPage(5);
    EXPECT_EQ(window->GetBuiltPage(), 1);
}

TEST_F(Module29WindowTest, OneRowPerShownOfferWithItsTextsAndClonesSeventyApart) {
    const std::string badge(W::kBadgeName);
    CacheBundle(badge, R"({"name": ")" + badge + R"(", "components": [{"type": "UISprite"}]})");
    // The object cache is told by hand that the badge's bundle is there. This comes before any
    // build, so that the rows have a badge object to clone.
    mc->GetBundleObjectCache()->OnBundleLoaded(badge);
    Deliver(Schedule(3));  // before the opening: a new schedule closes the window
    Open();
    ASSERT_FALSE(TemplateRow()->activeSelf()) << "nothing shows until data arrive";
    // The balance is read while the page is built, so the entry has to be in the list before the
    // reply is delivered. Its 37 turns up in the info label below.
    mc->GetModule3Cmd69List()->Entries().push_back(TModule3Cmd69Entry{1, 10002, 37, 0});
    DataMessage m(true);
    // Four offers give three rows. The skipped one leaves no gap: the third offer becomes 002_row,
    // one step of 70 below the template.
    m.Group(1).Section(1, 4)
        .Offer(1, 10002, 50, 2, 101, 2, true)
        .Offer(0, 10002, 60, 2, 999, 1)    // no such item: skipped
        .Offer(2, 10002, 70, 1, 10005, 3)  // a goods-table thing
        .Offer(5, 10002, 80, 3, 1234, 1);  // an unknown kind: made, goods left as they are
    Deliver(m.Bytes());
    ASSERT_EQ(window->GetRowViews().size(), 3u) << testing::PrintToString(Lines());
    engine::GameObject* first = TemplateRow();
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(window->GetRowViews()[0]->GetRowObject(), first);
    EXPECT_EQ(Label(first, "Goods"), "Potion x2");
    EXPECT_EQ(Label(first, "Price"), "Gold x50");
    EXPECT_EQ(Label(first, "State"), "[ff4040]new");
    EXPECT_TRUE(window->GetRowViews()[0]->GetMarkSprite()->gameObject()->activeSelf());
    EXPECT_TRUE(window->GetRowViews()[0]->GetButton()->gameObject()->activeSelf());

    engine::GameObject* second = window->GetRowViews()[1]->GetRowObject();
    EXPECT_EQ(second->name(), "002_row");
    EXPECT_EQ(second->transform()->localPosition().y, first->transform()->localPosition().y - 70.0f);
    EXPECT_EQ(Label(second, "Goods"), "Badge x3");
    EXPECT_EQ(Label(second, "State"), "[ff4040]sold");
    EXPECT_FALSE(window->GetRowViews()[1]->GetMarkSprite()->gameObject()->activeSelf());
    EXPECT_FALSE(window->GetRowViews()[1]->GetButton()->gameObject()->activeSelf()) << "a goods row opens nothing";
    ASSERT_NE(window->GetRowViews()[1]->GetStateBadge(), nullptr);
    EXPECT_EQ(window->GetRowViews()[1]->GetStateBadge()->GetItemId(), 10005) << "a goods row shows its badge";
    EXPECT_FALSE(window->GetRowViews()[0]->GetBadgeClone()->activeSelf()) << "an item row hides it";

    engine::GameObject* third = window->GetRowViews()[2]->GetRowObject();
    EXPECT_EQ(third->name(), "003_row");
    EXPECT_EQ(Label(third, "Goods"), "") << "an unknown kind leaves the goods as the template was";
    EXPECT_EQ(Label(third, "Price"), "Gold x80");
    EXPECT_TRUE(CCommonUtil::FindChild(third, "State")->activeSelf());
    EXPECT_EQ(Label(third, "State"), "") << "state 5 keeps the text it had";

    EXPECT_EQ(Label(Child("Info"), "PeriodLabel"), "<spring>");
    EXPECT_EQ(Label(Child("Info"), "InfoLabel"), "[ffd200]Gold[-] you have [ffd200]37[-].");
    EXPECT_EQ(Child("List")->transform()->localPosition().y, 54.0f);

    // An item row opens the item information.
    window->GetRowViews()[0]->OnClick();
    CSlotInfoView* info = CSlotInfoView::Find();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetSlot().ItemId, 101);
}

TEST_F(Module29WindowTest, ABuildWithOneOfferMakesNoCloneAndFiveBuildsKeepOneBadge) {
    // The badge object the builds clone, from its bundle.
    const std::string badge(W::kBadgeName);
    CacheBundle(badge, R"({"name": ")" + badge + R"(", "components": [{"type": "UISprite"}]})");
    mc->GetBundleObjectCache()->OnBundleLoaded(badge);
    Deliver(Schedule(4));
    Open();
    Deliver(DataMessage(true).Group(1).Section(1, 1).Offer(0, 10002, 50, 2, 101, 1).Bytes());
    ASSERT_EQ(window->GetRowViews().size(), 1u);
    // The template is the only child of the grid, so a single offer is shown without cloning.
    EXPECT_EQ(TemplateRow()->transform()->parent()->childCount(), 1);
    EXPECT_FALSE(CCommonUtil::FindChild(TemplateRow(), "State")->activeSelf());
    EXPECT_EQ(Label(Child("Info"), "PeriodLabel"), "(May 1-May 9)");
    // The delivery built the page once, and these four selections bring it to five builds.
    for (int i = 0; i < 4; ++i) window->SelectPage(1);
    Frame();
    int badges = 0;
    engine::Transform* anchor = Child("Info/BadgeAnchor")->transform();
    for (int i = 0; i < anchor->childCount(); ++i)
        if (anchor->GetChild(i)->gameObject()->GetComponent<CStateBadge>()) ++badges;
    EXPECT_EQ(badges, 1) << "one badge under the anchor serves every build";
    // This expects the badge to be the anchor's first child; the loop above would count it at any
    // index.
    CStateBadge* shown = anchor->GetChild(0)->gameObject()->GetComponent<CStateBadge>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetItemId(), 10002) << "the page's currency";
}

TEST_F(Module29WindowTest, TheRangePageShowsRangesAndTheStandingAndFallsBackToPageOne) {
    Deliver(Schedule(3));
    Open();
    Deliver(DataMessage(true).Group(1).Section(1, 1).Offer(0, 10002, 50, 2, 101, 1).Bytes());
    // Without a range page the selection turns to page 1 and logs a warning. A missing offer page
    // is treated differently further down: its rows are removed and no other page is shown.
    window->SelectPage(4);
    EXPECT_EQ(window->GetCurrentPage(), 1) << "no range page: page 1 instead";
    EXPECT_FALSE(LinesWith(std::string(W::kNoRangePageWarning)).empty());

    DataMessage m(true);
    // Both rewards share key 5 and land on one range page. The first has from equal to to and
    // shows a single number, "rank 1 pts"; the second shows both ends.
    m.Group(2).Section(1, 1).Offer(0, 10002, 50, 2, 101, 1).Section(14, 2).Reward(5, 1, 1, 2, 102, 1)
        .Reward(5, 2, 10, 1, 10005, 2);
    Deliver(m.Bytes());
    mc->GetModule42Controller()->SetValueA(0);
    window->SelectPage(4);
    ASSERT_EQ(window->GetRowViews().size(), 2u);
    EXPECT_EQ(Label(window->GetRowViews()[0]->GetRowObject(), "Price"), "rank 1 pts");
    EXPECT_EQ(Label(window->GetRowViews()[1]->GetRowObject(), "Price"), "rank 2-10 pts");
    EXPECT_EQ(Label(Child("Info"), "InfoLabel"), "standing [ffd200]none");
    // The standing is written into the label during a build, so the page is selected again after
    // the value changes. A value of 0 reads as none.
    mc->GetModule42Controller()->SetValueA(12);
    window->SelectPage(4);
    EXPECT_EQ(Label(Child("Info"), "InfoLabel"), "standing [ffd200]12");
    // A selected page that does not exist: the old rows go, the failure is logged.
    window->SelectPage(2);
    EXPECT_TRUE(window->GetRowViews().empty());
    EXPECT_FALSE(LinesWith("no offer page 2").empty());
}

TEST_F(Module29WindowTest, APendingCurrencyPicksItsPageOnTheNextReply) {
    Open();
    // The currency is only remembered here. The next reply looks up its page, finds 10005 on page
    // 2, builds that page and resets the pending value to 0.
    window->SetPendingCurrency(10005);
    DataMessage m(true);
    m.Group(2).Section(1, 1).Offer(0, 10002, 5, 2, 101, 1).Section(1, 1).Offer(0, 10005, 5, 2, 102, 1);
    Deliver(m.Bytes());
    EXPECT_EQ(window->GetCurrentPage(), 2);
    EXPECT_EQ(window->GetBuiltPage(), 2);
    EXPECT_EQ(window->GetPendingCurrency(), 0);
    // The pending value is reset even when no page matches, so a miss is not tried again on later
    // replies.
    window->SetPendingCurrency(4242);
    Deliver(m.Bytes());
    EXPECT_EQ(window->GetCurrentPage(), 2) << "no page of that currency: unchanged";
    EXPECT_EQ(window->GetPendingCurrency(), 0);
}

TEST_F(Module29WindowTest, EachSetUpAsksForTheDataOnce) {
    Open();
    ASSERT_TRUE(SentCount(29, 1));
    // The request is the two command bytes with nothing after them.
    EXPECT_EQ(Sent(29)[0], std::string({char(29), char(1)}));
    window->RequestClose();
    EXPECT_FALSE(window->IsShown());
    Open();
    // The count runs over the whole test, so 2 means that the second opening sent exactly one more
    // request.
    EXPECT_TRUE(SentCount(29, 2));
}

TEST_F(Module29WindowTest, TheModule42ListWindowsOpeningShowsTheRangePageAndItsCloseGoesBack) {
    CModule42ListWindow* list = hub->GetModule42ListWindow();
    // The hub may not hold a list window yet. One is then added unopened and put in its slot,
    // where the module 29 window can reach it when it closes.
    if (!list) {
        list = AddWindow<CModule42ListWindow>(false);
        hub->SetSlot(CManagerHub::ESlot::Module42ListWindow, list);
    }
    list->ReturnFromModule29 = true;
    // The mode given to the registry selects page 4. No reply has arrived, so there is no range
    // page yet, and the current page still stays at 4 instead of turning to page 1.
    AppGlobals::GetWindowRegistry()->OpenWindow(W::StaticClass().name(), CModule42ListWindow::kModule29OpenMode);
    ASSERT_TRUE(window->IsShown());
    EXPECT_EQ(window->GetCurrentPage(), 4);
    window->RequestClose();
    EXPECT_FALSE(window->IsShown());
    EXPECT_FALSE(list->ReturnFromModule29) << "the list window is opened again and the flag cleared";
}

}  // namespace module29_window_test
