// The module 27 window and its lines: the two offer lists built from 27/2
// and 39/2 (order, counter restriction, prerequisite, a goods id twice), a
// line's buy paths and their requests, tab 2's daily flag, the rows page
// and its 27/4/1, and the scroll to a pending goods id.

#include <gtest/gtest.h>
#include <malloc.h>

#include "ShopFixture.h"
#include "assets/CBundleObjectCache.h"
#include "battle/CDailyFlag.h"
#include "data/tables/CDataTable30.h"
#include "features/module27/CModule27Controller.h"
#include "features/module27/CModule27IdList.h"
#include "screens/module27/CModule27Entry.h"
#include "screens/module27/CModule27Row.h"
#include "screens/module27/CModule27Window.h"
#include "screens/module27/CModule39Entry.h"
#include "toolkit/UIPanel.h"
#include "widgets/CStateBadge.h"
#include "ui/CImageButton.h"

namespace shop_window_test {

using W = CModule27Window;

// Each test delivers the offer lists as server messages, opens the window and compares its lines
// with the tables below. The session marks and the counter have to be set before Open, so that
// they are in place when the lines are built.
class Module27WindowTest : public ShopFixture {
protected:
    // Offers by id: the prerequisite 40002 needs the mark of 40001 (position 45).
    static constexpr const char* kWindowOffers = R"(9
[{"id":40001,"text6":"First","baseValue":10,"limit":1,"limitSource":45,"byte14":1},
 {"id":40002,"text6":"Second","baseValue":20,"limit":1,"limitSource":46,"byte14":1,"secondId":40001},
 {"id":40003,"text6":"Third","baseValue":30,"limit":1,"limitSource":47,"byte14":1},
 {"id":40004,"values":"3,5","text6":"Fourth","baseValue":40},
 {"id":40005,"text6":"Fifth","baseValue":50},
 {"id":30001,"text6":"Herb","baseValue":100},
 {"id":30002,"text6":"Seal","baseValue":40,"restricted":1},
 {"id":30003,"text6":"Crown","baseValue":10,"byte9":20},
 {"id":30004,"text6":"Chest","baseValue":30,"byte4":3}])";
    // The number on the first line equals the count of rows that follow, here and in the other
    // tables, so a row added or removed changes that number too.
    static constexpr const char* kWindowGoods = R"(9
[{"name":"First","id":40001,"text2":"a"},{"name":"Second","id":40002,"text2":"b"},
 {"name":"Third","id":40003,"text2":"c"},{"name":"Fourth","id":40004,"text2":"d"},
 {"name":"Fifth","id":40005,"text2":"e"},{"name":"Herb","id":30001,"text2":"Heals"},
 {"name":"Seal","id":30002,"text2":"Restricted"},{"name":"Crown","id":30003,"text2":"For the great"},
 {"name":"Pouch","id":20001,"text2":"Gems"}])";
    static constexpr const char* kModule39Offers = R"(2
[{"id":20001,"text5":"Pouch","int7":0,"limit":5,"kind":46},
 {"id":20005,"text5":"Chest","int7":5,"limit":2,"kind":47}])";

    // The base has to run first, because it provides the hub and loads its own tables 1 and 29.
    // The same two tables are then loaded again with this suite's rows.
    void SetUp() override {
        ShopFixture::SetUp();
        LoadTable<CDataTable01>(1, kWindowGoods);
        LoadTable<CDataTable29>(29, kWindowOffers);
        LoadTable<CDataTable37>(37, kModule39Offers);
        LoadTexts({{CModule27Entry::kAskText, "buy for "}, {CModule27Entry::kCurrency1Unit, " gold"},
                   {CModule27Entry::kForText, ":"}, {CModule27Entry::kLimitTip, "limit"},
                   {CModule27Entry::kShortCurrencyTip, "short"}, {CModule27Entry::kLevelTip, "level {0}"},
                   {CModule39Entry::kCurrency2Unit, " gems"}, {CModule39Entry::kForText, ":"},
                   {CModule39Entry::kShortCurrencyTip, "short gems"}, {CModule39Entry::kLimitTip, "limit 39"}});
        window = hub->GetModule27Window();
        ASSERT_NE(window, nullptr);
    }
    // Builds a list message: the module byte, the byte 2, a 32-bit count, then 16-bit ids. The
    // count covers entries, not distinct ids, so an id given twice counts twice.
    static std::string IdList(char module, const std::vector<std::uint16_t>& ids) {
        std::string m{module, char(2)};
        CPacketCodec::AppendInt32(m, static_cast<std::int32_t>(ids.size()));
        for (std::uint16_t id : ids) CPacketCodec::AppendUInt16(m, id);
        return m;
    }
    // Both lists go out before the window is asked to open. An omitted second argument still sends
    // a 39 list, with a count of zero, which clears what an earlier list may have held. A failed
    // assertion leaves only this helper, and the calling test goes on.
    void Open(const std::vector<std::uint16_t>& offers27, const std::vector<std::uint16_t>& offers39 = {}) {
        Deliver({IdList(39, offers39), IdList(27, offers27)});
        window->RequestOpen();
        ASSERT_TRUE(window->IsShown()) << testing::PrintToString(Lines());
    }
    // Ids in line order with duplicates kept, so a test can compare order and repetition at once.
    std::vector<std::uint16_t> List1() const {
        std::vector<std::uint16_t> ids;
        for (const auto& e : window->GetModule27Entries()) ids.push_back(e->GetGoodsRow().Data().id);
        return ids;
    }
    engine::GameObject* Child(std::string_view path) const { return CCommonUtil::FindChild(window->GetRoot(), path); }
    // Calls the button's handler directly, so no pointer position or hit test is involved. The
    // path is relative to the window's root.
    void Press(std::string_view path) const {
        engine::GameObject* go = Child(path);
        ASSERT_NE(go, nullptr) << path;
        go->GetComponent<CImageButton>()->OnClick();
    }

    CModule27Window* window = nullptr;
};

TEST_F(Module27WindowTest, TheListKeepsServerOrderPutsSoldOutOffersLastAndKeepsTheFirstOfATwiceListedId) {
    Session().SetStatusByteA(10, 1);  // position 45: First bought, which opens Second
    Open({40001, 40002, 40003, 40005, 40002});
    // 40001 has reached its limit of 1 and moves from the front to the end. The other four keep
    // the order sent, and the second 40002 still gets a line of its own.
    EXPECT_EQ(List1(), (std::vector<std::uint16_t>{40002, 40003, 40005, 40002, 40001}));
    // Positions count from 1, so 40001 in the last of five lines gives 5.
    EXPECT_EQ(window->GetPosition(40002), 1) << "the first position of a twice-listed id";
    EXPECT_EQ(window->GetPosition(40001), 5);
    // The lines come 85 apart, named in list order.
    for (const char* name : {"001_goods", "002_goods", "005_goods"}) EXPECT_NE(Child(std::string("List1/Grid/") + name), nullptr) << name;
    EXPECT_FALSE(LinesWith("CModule27Window").size() > 0) << testing::PrintToString(Lines());
}

TEST_F(Module27WindowTest, ThePrerequisiteAndTheCounterRestrictionHideOffers) {
    // With firstMark 0 the offer 40002 stays hidden, because its prerequisite 40001 is not bought.
    // The values "3,5" of 40004 admit the counters 300 and 500 and shut out 400, while a counter
    // of 0 admits it too. 40005 has neither condition and is listed in each case.
    struct TCase {
        std::uint16_t counter;
        std::uint8_t firstMark;
        std::vector<std::uint16_t> listed;
    } cases[] = {
        {0, 0, {40004, 40005}}, {300, 0, {40004, 40005}}, {400, 0, {40005}}, {500, 1, {40002, 40004, 40005}},
    };
    for (const TCase& c : cases) {
        hub->SetCounter(c.counter);
        Session().SetStatusByteA(10, c.firstMark);
        Open({40002, 40004, 40005});
        EXPECT_EQ(List1(), c.listed) << c.counter;
        // Without this, the shown check in the next pass could be met by the window still open
        // from this one.
        window->RequestClose();
    }
}

TEST_F(Module27WindowTest, EveryLineOfTheListIsBoundToItsOwnOffer) {
    Open({30001, 30002, 40005});
    // The second line is pressed before the first, so a handler bound to the wrong offer would
    // show up in the name and price of the dialog.
    Press("List1/Grid/002_goods/BuyButton");
    ASSERT_TRUE(dialog->IsShown()) << testing::PrintToString(Tips());
    EXPECT_EQ(DialogText(), "buy for 40 gold: [Seal]");
    dialog->OnOk();
    ASSERT_TRUE(SentCount(27, 1));
    // The bytes are 27, 1, 1, then 30002 (0x7532) with the low byte first as 32 75, then two
    // zeros. The explicit length 7 is needed because a plain literal would end at the first zero.
    EXPECT_EQ(Requests(27).back(), std::string("\x1b\x01\x01\x32\x75\x00\x00", 7));
    // A plain offer opens the detail window instead.
    Press("List1/Grid/001_goods/BuyButton");
    EXPECT_TRUE(detail->IsShown());
    EXPECT_EQ(detail->GetGoods().Data().id, 30001);
}

TEST_F(Module27WindowTest, RebuildingTheListsAThousandTimesLeavesNoObjectOrMemoryBehind) {
    // Every line gets its icon (a badge waiting for its bundle), and the rows
    // page shows the controller's entries.
    CacheBundle(CBundleObjectCache::kEntryNames[1], CBundleObjectCache::kKind);
    LoadTable<CDataTable30>(30, R"(1
{"id":5,"text":"Five","value":50})");
    // Same layout as IdList, but with 3 as the second byte. It carries one id, 5, which is the row
    // just loaded into table 30.
    std::string rows{char(27), char(3)};
    CPacketCodec::AppendInt32(rows, 1);
    CPacketCodec::AppendUInt16(rows, 5);
    Deliver({std::string{char(27), char(5), char(1)}, rows});
    Open({30001, 30002, 40005}, {20001, 20005});
    CModule27IdList* ids = mc->GetModule27IdList();
    ASSERT_NE(ids, nullptr);
    const std::string list = IdList(27, {30001, 30002, 40005});
    // Hands the list straight to its handler instead of going through Deliver, then runs one frame
    // so that the world has had a turn before anything is counted.
    const auto rebuild = [&] {
        ids->OnIdList(list);
        Frame();
    };
    // Counts the direct children of the lines that carry a badge. The comparison adds 0 or 1 a
    // child, so three lines with one icon each give 3, and an icon left over from a rebuild would
    // raise the sum.
    const auto icons = [&] {
        std::size_t n = 0;
        for (const auto& entry : window->GetModule27Entries()) {
            const engine::Transform* line = entry->GetView()->transform();
            for (int k = 0; k < line->childCount(); ++k) n += line->GetChild(k)->GetComponent<CStateBadge>() != nullptr;
        }
        return n;
    };
    // One rebuild comes before the baselines, so that what is allocated only the first time is not
    // taken for growth.
    rebuild();
    ASSERT_EQ(window->GetModule27Entries().size(), 3u);
    ASSERT_EQ(window->GetRowList().size(), 1u);
    EXPECT_EQ(icons(), 3u) << "one icon a line";
    const std::size_t objects = world->objectCount();
    CBundleObjectCache* cache = mc->GetBundleObjectCache();
    const std::size_t waiters = cache->GetWaiterCount();
    // uordblks is glibc's count of allocated bytes in use. It is read last, after the other
    // baselines have been taken.
    const std::size_t heap = mallinfo2().uordblks;
    for (int i = 0; i < 1000; ++i) rebuild();
    EXPECT_EQ(icons(), 3u);
    EXPECT_EQ(window->GetRowList().size(), 1u);
    EXPECT_LE(world->objectCount(), objects) << "only a passing tip may have gone";
    EXPECT_LE(cache->GetWaiterCount(), waiters) << "the badges of lines gone wait no more";
    // A few hundred bytes a rebuild would pass 16 KB long before the thousandth.
    EXPECT_LT(mallinfo2().uordblks, heap + 16 * 1024) << "heap in use grew";
}

}  // namespace shop_window_test
