// The player information window over real tables, a real player record, the
// hub's confirm dialog and, for the requests, a scripted server on loopback.

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "data/CTextManager.h"
#include "data/DesignTablesFixture.h"
#include "data/tables/CDataTable01.h"
#include "data/tables/CDataTable29.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/PlayerPrefs.h"
#include "features/module3/CModule3Cmd69List.h"
#include "feedback/CTipItem.h"
#include "feedback/CTipManager.h"
#include "net/CNetConnection.h"
#include "player/CPlayerInfo.h"
#include "player/CUIClickSound.h"
#include "screens/player/CSessionInfoWindow.h"
#include "screens/shop/CModule27DetailWindow.h"
#include "services/CCommonUtil.h"
#include "support/ScriptedGameServer.h"
#include "toolkit/SpringPanel.h"
#include "toolkit/UIGrid.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISlider.h"
#include "ui/CConfirmDialog.h"
#include "ui/CImageButton.h"
#include "ui/CWindowHost.h"

namespace {

using W = CSessionInfoWindow;

// Items by kind: 12 (two of them), 17, 20, 21, a plain one, and one that
// table 29 lists but nobody owns.
constexpr std::uint16_t kMark7 = 1001;
constexpr std::uint16_t kKey = 1002;
constexpr std::uint16_t kPass = 1003;
constexpr std::uint16_t kVoucher = 1004;
constexpr std::uint16_t kStone = 1005;
// The digit in kMark7 and kMark9 is the item's unitValue, which the window compares with the
// player's mark value when a kind 12 item is used.
constexpr std::uint16_t kMark9 = 1006;
constexpr std::uint16_t kRelic = 1100;

// Builds one row of table 01: kind becomes the category and value the unitValue. The name goes
// into the JSON unescaped, so it must hold no quotes or backslashes. The text2 field, "about " and
// the name, is what the row's info label shows.
std::string ItemJson(std::uint16_t id, const std::string& name, int kind, int value) {
    return "{\"name\":\"" + name + "\",\"id\":" + std::to_string(id) + ",\"category\":" + std::to_string(kind) +
           ",\"unitValue\":" + std::to_string(value) + ",\"text2\":\"about " + name + "\"}";
}

// Fixture that joins the player record, the list of owned entries, the hub and its two windows.
// Tests write entries straight into the list or values into the record, open the window, and read
// its rows, labels and buttons; presses are checked through the dialog, the recorded use requests,
// the tip queue or a loopback server.
class SessionInfoWindowTest : public DesignTablesFixture {
protected:
    void SetUp() override {
        // The preferences live in the test's own data directory. They have to be open before a
        // test saves the new item keys that the window reads when it is shown, and TearDown closes
        // them again.
        ASSERT_TRUE(engine::PlayerPrefs::Open(dataDir.path()));
        session = Player();
        ASSERT_NE(session, nullptr);
        list = mainController->GetModule3Cmd69List();  // made by the start-up
        ASSERT_NE(list, nullptr);
        LoadItems({});
        engine::GameObject::Create("UI Root")->AddComponent<CWindowHost>();
        hub = engine::GameObject::Create("Hub")->AddComponent<CManagerHub>();
        // One frame passes after the hub is created and before it is asked for its window and
        // dialog.
        Frame();
        window = hub->GetSessionInfoWindow();
        ASSERT_NE(window, nullptr);
        dialog = hub->GetConfirmDialog();
        ASSERT_NE(dialog, nullptr);
    }
    void TearDown() override { engine::PlayerPrefs::Close(); }

    // The fixed items, the extra ones given, and table 29 listing the relic.
    void LoadItems(const std::vector<std::string>& extra) {
        // The fixed rows are part of every load, so a test that passes extra items still has the
        // relic and the marked items.
        std::vector<std::string> rows = {ItemJson(kMark7, "Seal", 12, 7),   ItemJson(kKey, "Key", 17, 0),
                                         ItemJson(kPass, "Pass", 20, 0),    ItemJson(kVoucher, "Voucher", 21, 0),
                                         ItemJson(kStone, "Stone", 3, 0),   ItemJson(kMark9, "Crest", 12, 9),
                                         ItemJson(kRelic, "Relic", 5, 0)};
        rows.insert(rows.end(), extra.begin(), extra.end());
        // The table text is the row count on its own line, then a JSON array; the loop puts a
        // comma before each row except the first.
        std::string text = std::to_string(rows.size()) + "\n[";
        for (std::size_t i = 0; i < rows.size(); ++i) text += (i ? "," : "") + rows[i];
        ASSERT_TRUE(Load<CDataTable01>(1, text + "]")->IsLoaded());
        // Item 1100 is marked as listed and gets a row even when nobody owns it. Item 1101 has
        // listed 0 and no entry in table 01, so it must not add a row.
        const auto* t29 = Load<CDataTable29>(29, "2\n[{\"id\":1100,\"values\":\"\",\"listed\":1},"
                                                   "{\"id\":1101,\"values\":\"\",\"listed\":0}]");
        ASSERT_TRUE(t29->IsLoaded());
    }
    // Replaces the owned entries without telling the window, so a window already open needs
    // RefreshList afterwards. The fields start with the entry id, the item id and the count. The
    // entry id is what use requests and messages carry, not the item id or the row.
    void Hold(std::initializer_list<TModule3Cmd69Entry> entries) { list->Entries().assign(entries); }

    // The mode is set before the request because the layout and the listed entries depend on it. A
    // failed assertion prints the collected lines and returns from this helper.
    void Open(std::int32_t mode = 0) {
        window->SetMode(mode);
        window->RequestOpen();
        ASSERT_TRUE(window->IsShown()) << Dump();
    }
    std::string Dump() const {
        std::string out;
        for (const auto& l : Lines()) out += l + "\n";
        for (const auto& l : console) out += l + "\n";
        return out;
    }
    engine::GameObject* Root() const { return window->GetRoot(); }
    // Row objects start at index 1, since index 0 holds a null object. An index past the end
    // throws through at().
    engine::GameObject* RowObject(std::size_t row) const { return window->GetRows().at(row).rowObject.get(); }
    template <class T>
    T* Under(engine::GameObject* parent, std::string_view path) const {
        return CCommonUtil::FindChildComponent<T>(parent, path);
    }
    // The label is read without a null check, so the row must exist and have a label of that name.
    std::string LabelText(std::size_t row, std::string_view name) const {
        return Under<UILabel>(RowObject(row), name)->text();
    }
    CImageButton* RowButton(std::size_t row, std::string_view name) const {
        return Under<CImageButton>(RowObject(row), name);
    }
    // The row showing that item; 0 when none.
    std::int32_t RowOf(std::uint16_t itemId) const {
        // The search starts at 1 to skip the placeholder, which leaves 0 free to mean that no row
        // was found. Rows hidden by a refresh are not skipped.
        for (std::size_t i = 1; i < window->GetRows().size(); ++i)
            if (window->GetRows()[i].itemId == itemId) return static_cast<std::int32_t>(i);
        return 0;
    }
    static const std::string& T(std::int32_t id) { return CTextManager::GetText(id); }
    // A null counts as inactive, so false covers both a hidden and an absent object. Only the
    // object's own flag is read: a child of a hidden parent can still answer true.
    bool Active(engine::GameObject* go) const { return go && go->activeSelf(); }
    bool Active(const engine::Component* c) const { return c && c->gameObject()->activeSelf(); }
    // Without a message UI the count is 0, so callers can compare the number before and after a
    // step.
    std::size_t TipCount() const {
        CTipManager* tips = AppGlobals::GetMessageUI();
        return tips ? tips->GetQueue().size() : 0;
    }

    CPlayerInfo* session = nullptr;
    CModule3Cmd69List* list = nullptr;
    CManagerHub* hub = nullptr;
    CSessionInfoWindow* window = nullptr;
    CConfirmDialog* dialog = nullptr;
};

TEST_F(SessionInfoWindowTest, RowsListOwnedEntriesThenTheUnownedListedItems) {
    // The three entries give the stone and the seal a row each, because the key's count is 0. With
    // the relic and the placeholder that makes 4 rows.
    Hold({{1, kStone, 4, 0}, {2, kKey, 0, 0}, {3, kMark7, 2, 0}});
    Open();
    // The zero-count entry is not owned; the relic of table 29 follows with count 0.
    ASSERT_EQ(window->GetRows().size(), 4u);
    EXPECT_EQ(window->GetRows()[0].rowObject.get(), nullptr) << "index 0 is the placeholder";
    EXPECT_EQ(window->GetRows()[1].itemId, kStone);
    EXPECT_EQ(window->GetRows()[2].itemId, kMark7);
    EXPECT_EQ(window->GetRows()[3].itemId, kRelic);
    EXPECT_EQ(window->GetRows()[3].count, 0);
    EXPECT_EQ(LabelText(1, W::kNameLabelName), T(W::kNameText) + ": Stone");
    EXPECT_EQ(LabelText(1, W::kInfoLabelName), T(W::kInfoText) + ": about Stone");
    EXPECT_EQ(LabelText(1, W::kCountLabelName), T(W::kCountText) + ": 4");
    EXPECT_NE(RowObject(1)->name(), RowObject(2)->name());
    EXPECT_FALSE(Active(CCommonUtil::FindChild(Root(), W::kRowTemplatePath))) << "the template stays hidden";

    // Fewer entries hide the extra rows; more add rows with the next indices.
    Hold({{1, kStone, 4, 0}});
    window->RefreshList();
    // Rows are reused and not removed: stone and relic now fill rows 1 and 2, and row 3 is only
    // hidden, so the size stays 4. The next step needs four entries, the relic and the
    // placeholder, which is 6.
    ASSERT_EQ(window->GetRows().size(), 4u);
    EXPECT_TRUE(Active(RowObject(1)));
    EXPECT_TRUE(Active(RowObject(2))) << "the relic moved up";
    EXPECT_FALSE(Active(RowObject(3)));
    Hold({{1, kStone, 4, 0}, {2, kKey, 1, 0}, {3, kMark7, 2, 0}, {4, kPass, 1, 0}});
    window->RefreshList();
    ASSERT_EQ(window->GetRows().size(), 6u);
    EXPECT_EQ(window->GetRows()[5].itemId, kRelic);
    EXPECT_TRUE(Active(RowObject(5)));
}

// More than 255 entries: each still has a row of its own (an 8-bit row
// counter would write entry 256 over row 1).
TEST_F(SessionInfoWindowTest, ThreeHundredEntriesGetThreeHundredRows) {
    std::vector<std::string> extra;
    for (int i = 0; i < 300; ++i) extra.push_back(ItemJson(static_cast<std::uint16_t>(5000 + i), "Item" + std::to_string(i), 3, 0));
    LoadItems(extra);
    list->Entries().clear();
    // Entry ids fit in 8 bits and so repeat: they run from 1 to 255, then from 1 to 45. Item ids
    // 5000 to 5299 and counts 1 to 300 stay unique and tell the rows apart.
    for (int i = 0; i < 300; ++i)
        list->Entries().push_back({static_cast<std::uint8_t>(i % 255 + 1), static_cast<std::uint16_t>(5000 + i), i + 1, 0});
    Open();
    ASSERT_EQ(window->GetRows().size(), 302u) << "300 entries, the relic and the placeholder";
    std::set<std::string> names;
    for (std::size_t row = 1; row <= 300; ++row) {
        // Entry i lands in row i + 1, so row 256 must show item 5255 with count 256 and row 1 must
        // still show item 5000.
        EXPECT_EQ(window->GetRows()[row].itemId, 5000 + row - 1);
        EXPECT_EQ(window->GetRows()[row].count, static_cast<std::int32_t>(row));
        names.insert(RowObject(row)->name());
    }
    // A set drops duplicates, so 300 names mean that no two rows share an object name.
    EXPECT_EQ(names.size(), 300u);
    EXPECT_EQ(LabelText(1, W::kNameLabelName), T(W::kNameText) + ": Item0");
    EXPECT_EQ(LabelText(256, W::kNameLabelName), T(W::kNameText) + ": Item255");
    EXPECT_EQ(LabelText(300, W::kNameLabelName), T(W::kNameText) + ": Item299");
    EXPECT_EQ(window->GetRows()[301].itemId, kRelic);
}

TEST_F(SessionInfoWindowTest, ModeOneListsOnlyKindTwelveAndOtherModesNothing) {
    // In mode 0 these three entries and the unowned relic make four. Mode 1 keeps just the seal
    // and the crest; the relic is of kind 5 and drops out as well. CollectEntries is called here
    // without opening the window.
    Hold({{1, kStone, 4, 0}, {2, kMark7, 1, 0}, {3, kMark9, 1, 0}});
    window->SetMode(1);
    std::vector<std::uint16_t> ids;
    for (const TModule3Cmd69Entry& e : window->CollectEntries()) ids.push_back(e.itemId);
    EXPECT_EQ(ids, (std::vector<std::uint16_t>{kMark7, kMark9}));
    window->SetMode(2);
    EXPECT_TRUE(window->CollectEntries().empty());
    window->SetMode(0);
    EXPECT_EQ(window->CollectEntries().size(), 4u);
}

TEST_F(SessionInfoWindowTest, ModeOneHidesTheSlidersAndTwoTabsMovesTheRootAndBlocksTouches) {
    Open();
    // The window is first opened in mode 0 to record the usual depth and to see the sliders shown
    // and the fourth tab hidden. It is closed before mode 1 so that the next opening lays it out
    // afresh.
    const float z = Root()->transform()->localPosition().z;
    EXPECT_TRUE(Active(Under<UISlider>(Root(), W::kBar1SliderPath)));
    EXPECT_FALSE(Active(Under<CImageButton>(Root(), W::kTabButtonNames[3])));
    window->Close();
    Open(1);
    EXPECT_FLOAT_EQ(Root()->transform()->localPosition().z, z - 15.0f);
    EXPECT_FALSE(Active(Under<UISlider>(Root(), W::kBar1SliderPath)));
    EXPECT_FALSE(Active(Under<UISlider>(Root(), W::kBar2SliderPath)));
    EXPECT_FALSE(Active(Under<CImageButton>(Root(), W::kTabButtonNames[1])));
    EXPECT_FALSE(Active(Under<CImageButton>(Root(), W::kTabButtonNames[2])));
    EXPECT_TRUE(Active(Under<CImageButton>(Root(), W::kTabButtonNames[3])));
    EXPECT_FALSE(Active(CCommonUtil::FindChild(Root(), W::kFramePath)));
    // In mode 1 the backdrop carries a collider of 800 by 600, which takes the touches that would
    // otherwise reach what lies behind the window.
    auto* blocker = CCommonUtil::FindChild(Root(), W::kBackdropPath)->GetComponent<engine::BoxCollider>();
    ASSERT_NE(blocker, nullptr);
    EXPECT_EQ(blocker->size(), engine::Vector3(800, 600, 1));

    // Its close tab closes the window and returns it to mode 0.
    Under<CImageButton>(Root(), W::kTabButtonNames[3])->OnClick();
    EXPECT_FALSE(window->IsShown());
    EXPECT_EQ(window->GetMode(), 0);
}

// A maximum of 0 counts as 1 on the label and in the fill; the fill stays in [0, 1].
TEST_F(SessionInfoWindowTest, GaugesReadAMaximumOfZeroAsOne) {
    struct TCase {
        int value, maximum;
        const char* valueText;
        const char* maximumText;
        float fill;
    };
    // The label keeps the raw value while the fill is limited: 3 of 0 is read as 3 / 1 and 12 of 8
    // is 1.5, and both fill the bar to 1. A maximum of 0 never becomes a divisor.
    const TCase cases[] = {
        {5, 10, "5", "/10", 0.5f}, {0, 0, "0", "/1", 0.0f}, {3, 0, "3", "/1", 1.0f}, {12, 8, "12", "/8", 1.0f},
    };
    Open();
    for (const TCase& c : cases) {
        session->SetStat1(c.value);
        session->SetStat2(c.maximum);
        session->SetStat3(c.value);
        session->SetStat4(c.maximum);
        window->RefreshBar1();
        window->RefreshBar2();
        // Both bars get the same numbers and must give the same result, so a single loop checks
        // the value label, the maximum label and the slider of each.
        for (auto paths : {std::array{W::kBar1ValuePath, W::kBar1MaximumPath, W::kBar1SliderPath},
                           std::array{W::kBar2ValuePath, W::kBar2MaximumPath, W::kBar2SliderPath}}) {
            EXPECT_EQ(Under<UILabel>(Root(), paths[0])->text(), c.valueText);
            EXPECT_EQ(Under<UILabel>(Root(), paths[1])->text(), c.maximumText);
            EXPECT_FLOAT_EQ(Under<UISlider>(Root(), paths[2])->sliderValue(), c.fill) << c.value << "/" << c.maximum;
        }
    }
}

TEST_F(SessionInfoWindowTest, BadgesAndAmountsFollowThePlayerRecord) {
    // This amount is above 2147483647, the largest signed 32-bit number, so the label is right
    // only if the amount stays 64 bits wide all the way to the text.
    session->SetCurrency1(4000000000LL);
    session->SetCurrency2(12);
    Open();
    EXPECT_EQ(Under<UILabel>(Root(), W::kCurrency1Path)->text(), "4000000000");
    EXPECT_EQ(Under<UILabel>(Root(), W::kCurrency2Path)->text(), "12");

    auto* label1 = Under<UILabel>(Root(), "Badges/Badge1/Label");
    auto* label2 = Under<UILabel>(Root(), "Badges/Badge2");
    engine::GameObject* badge1 = CCommonUtil::FindChild(Root(), "Badges/Badge1");
    struct TCase {
        std::uint8_t markByte;
        std::int32_t markValue;
        bool badge1Shown, badge2Shown;
        const char* text1;
        const char* text2;
    };
    // The cases run in order on one open window, and the order matters. In the third, the first
    // badge is hidden but its label keeps the "7" from the case before, while the second label is
    // emptied. A negative value hides the second badge just as 0 does.
    const TCase cases[] = {
        {0, 0, false, false, "", ""},
        {7, 31, true, true, "7", "31"},
        {0, -5, false, false, "7", ""},
        {200, 1, true, true, "200", "1"},
    };
    for (const TCase& c : cases) {
        session->StoreModule19Flag(c.markByte);
        session->StoreModule19Value(c.markValue);
        window->RefreshBadges();
        EXPECT_EQ(Active(badge1), c.badge1Shown) << int(c.markByte);
        EXPECT_EQ(Active(label2), c.badge2Shown) << c.markValue;
        EXPECT_EQ(label1->text(), c.text1);
        EXPECT_EQ(label2->text(), c.text2);
    }

    // Without badges the labels are hidden at set-up and never shown again.
    window->Close();
    // The switch is set between closing and opening because it takes effect at set-up. The record
    // still holds 200 and 1 from the last case, values that would show both badges. The labels are
    // looked up again since closing drops the old root.
    window->SetBadgesEnabled(false);
    Open();
    window->RefreshBadges();
    EXPECT_FALSE(Active(Under<UILabel>(Root(), "Badges/Badge2")));
    EXPECT_FALSE(Active(Under<UILabel>(Root(), "Badges/Badge1/Label")));
}

TEST_F(SessionInfoWindowTest, ScrollingToAnItemAimsTheSpringAtItsRow) {
    Hold({{1, kStone, 1, 0}, {2, kKey, 1, 0}, {3, kMark7, 1, 0}});
    Open();
    // A known cell height makes the target easy to work out: the seal is in row 3, two cells below
    // the first, so the spring aims 2 * 90 = 180 above the list's origin.
    Under<UIGrid>(Root(), W::kGridPath)->cellHeight = 90.0f;
    window->RefreshList();
    const engine::Vector3 origin = window->GetListOrigin();
    window->ScrollToItem(kMark7);
    SpringPanel* spring = window->GetListSpring();
    ASSERT_NE(spring, nullptr);
    EXPECT_TRUE(spring->enabled());
    EXPECT_EQ(spring->target, engine::Vector3(origin.x, origin.y + 2 * 90.0f, origin.z));
    // Unknown items and ids of 0 or less leave the spring where it was aimed.
    for (std::int32_t id : {0, -3, 4242}) {
        window->ScrollToItem(id);
        EXPECT_EQ(spring->target, engine::Vector3(origin.x, origin.y + 2 * 90.0f, origin.z));
    }
}

TEST_F(SessionInfoWindowTest, ShowScrollsToTheSavedNewItemAndClearsBothKeys) {
    Hold({{1, kStone, 1, 0}, {2, kKey, 1, 0}, {3, kMark7, 1, 0}});
    // The keys must be saved before the window opens, because showing it is what reads and clears
    // them. The key item is in row 2, so the list moves by one row height.
    CMainController::SetPrefInt(W::kNewItemCountKey, 2);
    CMainController::SetPrefInt(W::kNewItemIdKey, kKey);
    Open();
    const float rowHeight = window->GetRowHeight();
    EXPECT_EQ(window->GetListSpring()->target.y, window->GetListOrigin().y + rowHeight);
    EXPECT_EQ(CMainController::GetPrefInt(W::kNewItemCountKey), 0);
    EXPECT_EQ(CMainController::GetPrefInt(W::kNewItemIdKey), 0);
}

TEST_F(SessionInfoWindowTest, ShowScrollsToTheKindTwentyItemWhileModule48CountsAndKeepsTheKeys) {
    // The saved keys point at row 2 and the kind 20 item is in row 3. The target of two row
    // heights shows that the kind 20 item goes first, and the untouched keys show that the saved
    // item was not used up.
    Hold({{1, kStone, 1, 0}, {2, kKey, 1, 0}, {3, kPass, 1, 0}});
    CMainController::SetPrefInt(W::kNewItemCountKey, 2);
    CMainController::SetPrefInt(W::kNewItemIdKey, kKey);
    session->SetModule48Count(3);
    session->SetModule48State(0);
    Open();
    EXPECT_EQ(window->GetListSpring()->target.y, window->GetListOrigin().y + 2 * window->GetRowHeight());
    EXPECT_EQ(CMainController::GetPrefInt(W::kNewItemCountKey), 2);
    EXPECT_EQ(CMainController::GetPrefInt(W::kNewItemIdKey), kKey);
}

TEST_F(SessionInfoWindowTest, TheKindTwentyCountsKeepTheirRangeForAnExtremeModule48Count) {
    Hold({{3, kPass, 1, 0}});
    session->SetModule48State(1);
    const struct {
        // The total is the count minus the state: 5 - 1 = 4. For the smallest 32-bit number the
        // same subtraction would overflow, so the result has to stop at that number and not wrap
        // round to a large positive one.
        std::int32_t count;
        std::string total;
    } cases[] = {{5, "4"}, {std::numeric_limits<std::int32_t>::min(), "-2147483648"}};
    for (const auto& c : cases) {
        session->SetModule48Count(c.count);
        Open();
        const std::size_t row = static_cast<std::size_t>(RowOf(kPass));
        ASSERT_NE(row, 0u);
        // The spaces on both sides make the search match the whole number, so "4" is not found
        // inside a longer one.
        EXPECT_NE(LabelText(row, W::kCountLabelName).find(" " + c.total + " "), std::string::npos)
            << LabelText(row, W::kCountLabelName);
        // The window is closed and a frame run, so the next case opens it anew with its own count.
        window->RequestClose();
        Frame();
    }
}

TEST_F(SessionInfoWindowTest, ButtonsAreLaidOutByTheItemsKind) {
    Hold({{1, kStone, 1, 0}, {2, kKey, 1, 0}, {3, kPass, 1, 0}, {4, kVoucher, 1, 0}});
    session->SetModule48Count(5);
    session->SetModule48State(1);
    Open();
    // The plain item's use button marks the standard place. Rows of kinds 17 and 21 move their
    // request button there, even though for kind 17 that button is hidden.
    const engine::Vector3 usePlace = RowButton(RowOf(kStone), W::kUseButtonName)->transform()->localPosition();
    struct TCase {
        std::uint16_t item;
        bool use, request, third;
        bool requestInUsePlace;
    };
    const TCase cases[] = {
        {kStone, true, false, false, false},
        {kKey, false, false, false, true},
        {kPass, false, false, true, false},
        {kVoucher, false, true, false, true},
    };
    for (const TCase& c : cases) {
        const auto row = static_cast<std::size_t>(RowOf(c.item));
        ASSERT_NE(row, 0u);
        EXPECT_EQ(Active(RowButton(row, W::kUseButtonName)), c.use) << c.item;
        EXPECT_EQ(Active(RowButton(row, W::kRequestButtonName)), c.request) << c.item;
        EXPECT_EQ(Active(RowButton(row, W::kThirdButtonName)), c.third) << c.item;
        EXPECT_EQ(RowButton(row, W::kRequestButtonName)->transform()->localPosition() == usePlace,
                  c.requestInUsePlace)
            << c.item;
    }

    // Kind 20: the third button is enabled exactly while the module 48 flag is 0,
    // and the count line reads 1 - flag and count - flag.
    const auto pass = static_cast<std::size_t>(RowOf(kPass));
    CImageButton* third = RowButton(pass, W::kThirdButtonName);
    // With the flag at 1 the count line reads 1 - 1 = 0 and 5 - 1 = 4. Once the flag is 0, the
    // refresh turns the same button on and the line reads 1 and 5.
    EXPECT_FALSE(third->IsEnabled());
    EXPECT_EQ(third->normalSprite, W::kThirdButtonSprites[0]);
    EXPECT_EQ(third->hoverSprite, W::kThirdButtonSprites[0]);
    EXPECT_EQ(third->pressedSprite, W::kThirdButtonSprites[1]);
    EXPECT_EQ(LabelText(pass, W::kCountLabelName), "0 left today, 4 in all");
    session->SetModule48State(0);
    window->RefreshKind20Rows();
    EXPECT_TRUE(third->IsEnabled());
    EXPECT_EQ(LabelText(pass, W::kCountLabelName), "1 left today, 5 in all");
}

// Confirming a kind-21 row's question sends module 3 command 69
// sub-command 3 with the entry id, on a real connection.
TEST_F(SessionInfoWindowTest, ConfirmingAKindTwentyOneRequestSendsSubCommandThreeWithTheEntryId) {
    testing_support::ScriptedGameServer server;
    ASSERT_TRUE(AppGlobals::GetConnection()->Connect("127.0.0.1", server.Port(), 1));
    ASSERT_TRUE(server.WaitForClient());
    // The voucher has entry id 42 and sits in row 2, so the last byte of the message tells the
    // entry id from the row and the item.
    Hold({{5, kStone, 1, 0}, {42, kVoucher, 3, 0}});
    Open();
    const auto row = static_cast<std::size_t>(RowOf(kVoucher));
    RowButton(row, W::kRequestButtonName)->OnClick();
    ASSERT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->GetTextLabel()->text(), T(W::kRequestAskText) + "Voucher\n" + T(W::kCountText) + ": 3");
    EXPECT_TRUE(server.Received().empty()) << "nothing goes out before the player confirms";
    dialog->GetConfirmButton()->OnClick();
    EXPECT_EQ(window->GetSelectedRow(), 0);
    // Sending needs frames to run, and the server receives on its own side, so the loop alternates
    // a frame with a wait of up to 10 ms. It ends at the first message or after 500 rounds, about
    // five seconds of waiting at most.
    for (int i = 0; i < 500 && server.Received().empty(); ++i) {
        Frame();
        server.WaitForMessages(1, std::chrono::milliseconds(10));
    }
    ASSERT_EQ(server.Received().size(), 1u);
    // The four bytes are module 3, command 69, sub-command 3 and entry id 42.
    EXPECT_EQ(server.Received()[0].payload, std::string({3, 69, 3, 42}));
}

TEST_F(SessionInfoWindowTest, KindTwelveUsesAsksOrRefusesByTheMarkValues) {
    struct TCase {
        const char* what;
        std::uint8_t markByte;
        std::int32_t markValue;
        bool asks, uses, tip;
    };
    // The seal's unitValue is 7. A mark value of 0 lets the use through, 9 is a different mark and
    // asks first, and 7 is the same mark, where the mark byte decides: 120 still passes and 121
    // gives a tip and no use.
    const TCase cases[] = {
        {"no mark carried", 50, 0, false, true, false},
        {"another mark", 50, 9, true, false, false},
        {"the same mark, room left", 120, 7, false, true, false},
        {"the same mark, full", 121, 7, false, false, true},
    };
    Hold({{3, kMark7, 2, 0}});
    Open();
    const std::int32_t row = RowOf(kMark7);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one window and one list, so the count is put back, the dialog hidden,
        // and requests and tips are measured as differences from the numbers taken here.
        list->Entries()[0].count = 2;
        const std::size_t usesBefore = list->GetUseRequests().size();
        const std::size_t tipsBefore = TipCount();
        dialog->Hide();
        session->StoreModule19Flag(c.markByte);
        session->StoreModule19Value(c.markValue);
        window->OnUseButton(row);
        EXPECT_EQ(dialog->IsShown(), c.asks);
        if (c.asks) {
            EXPECT_EQ(dialog->GetTextLabel()->text(), T(W::kUseAskHeadText) + "Seal" + T(W::kUseAskTailText));
        }
        EXPECT_EQ(list->GetUseRequests().size() - usesBefore, c.uses ? 1u : 0u);
        EXPECT_EQ(TipCount() - tipsBefore, c.tip ? 1u : 0u);
        EXPECT_TRUE(window->GetPendingSound().empty()) << "the use sound is played and forgotten";
        // Confirming adds the one use that the press alone did not, and sets the step back to 0 so
        // that the answer cannot serve a later press.
        if (c.asks) {
            dialog->GetConfirmButton()->OnClick();
            EXPECT_EQ(list->GetUseRequests().size() - usesBefore, 1u) << "confirmed, the use goes ahead";
            EXPECT_EQ(window->GetConfirmStep(), 0);
        }
    }
}

// A cancelled question leaves nothing behind: the next press asks again
// instead of using the item unasked; a question belongs to its own row.
TEST_F(SessionInfoWindowTest, ACancelledOrForeignConfirmationNeverLetsAUseThroughUnasked) {
    Hold({{3, kMark7, 2, 0}, {4, kMark9, 2, 0}});
    // The value 5 matches neither the seal's 7 nor the crest's 9, so using either one has to ask.
    session->StoreModule19Value(5);
    Open();
    const std::int32_t seal = RowOf(kMark7);
    const std::int32_t crest = RowOf(kMark9);

    window->OnUseButton(seal);
    ASSERT_TRUE(dialog->IsShown());
    EXPECT_EQ(window->GetConfirmStep(), 1);
    EXPECT_EQ(window->GetConfirmRow(), seal);
    dialog->GetCancelButton()->OnClick();
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(window->GetConfirmStep(), 0);
    EXPECT_EQ(window->GetConfirmRow(), 0);
    // Both rows are tried after the cancel: one whose question was turned down and one that has
    // not asked yet. Neither may add a use request.
    for (std::int32_t row : {seal, crest}) {
        window->OnUseButton(row);
        EXPECT_TRUE(dialog->IsShown()) << "row " << row << " asks again";
        EXPECT_TRUE(list->GetUseRequests().empty());
        dialog->GetCancelButton()->OnClick();
    }

    // The seal's question is open when the crest is pressed: the crest asks
    // for itself, and confirming uses the crest only.
    window->OnUseButton(seal);
    window->OnUseButton(crest);
    EXPECT_EQ(window->GetConfirmRow(), crest);
    dialog->GetConfirmButton()->OnClick();
    // The 4 is the crest's entry id. The seal's question was replaced, so its entry id 3 must not
    // appear.
    EXPECT_EQ(list->GetUseRequests(), std::vector<std::int32_t>{4});
    window->OnUseButton(seal);
    EXPECT_TRUE(dialog->IsShown()) << "the crest's confirmation does not cover the seal";
    EXPECT_EQ(list->GetUseRequests(), std::vector<std::int32_t>{4});

    // Another question takes the dialog over and is answered: the seal's
    // question was never confirmed, so its next press asks again.
    int other = 0;
    // The seal's question is still open when this one replaces it. The counter proves that the new
    // question's own handler ran, and the request list must stay as it was.
    dialog->Show(nullptr, "Something else?", [&] { ++other; }, nullptr, 0);
    dialog->GetConfirmButton()->OnClick();
    EXPECT_EQ(other, 1);
    window->OnUseButton(seal);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(list->GetUseRequests(), std::vector<std::int32_t>{4});
}

TEST_F(SessionInfoWindowTest, AnUnownedRowAsksBeforeShowingTheItemsDetails) {
    Hold({{1, kStone, 1, 0}});
    Open();
    // Nobody owns the relic, so its use button leads to the item's details and not to a use. The
    // press selects the row, asks, and records no request.
    const std::int32_t relic = RowOf(kRelic);
    ASSERT_NE(relic, 0);
    EXPECT_TRUE(Active(RowButton(static_cast<std::size_t>(relic), W::kUseButtonName)));
    window->OnUseButton(relic);
    ASSERT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->GetTextLabel()->text(), T(W::kDetailsAskText));
    EXPECT_EQ(window->GetSelectedRow(), relic);
    EXPECT_TRUE(list->GetUseRequests().empty());

    // The detail window is created after the question appears but before it is confirmed, since
    // the confirmation is what fills it with the relic and anchors it to this window's root.
    auto* detail = engine::GameObject::Create("Detail")->AddComponent<CModule27DetailWindow>();
    dialog->GetConfirmButton()->OnClick();
    ASSERT_TRUE(detail->GetGoods().Data().id != 0);
    EXPECT_EQ(detail->GetGoods().Data().id, kRelic);
    EXPECT_EQ(detail->GetAnchor(), Root());
}

TEST_F(SessionInfoWindowTest, ClosingDropsTheRowsAndReopeningBuildsThemFromTheTemplate) {
    Hold({{1, kStone, 1, 0}, {2, kKey, 1, 0}});
    Open();
    // These references do not keep the row objects alive: each one reads null once its object is
    // destroyed, which is how the test sees that closing leaves none behind.
    std::vector<engine::Ref<engine::GameObject>> first;
    for (std::size_t row = 1; row < window->GetRows().size(); ++row) first.emplace_back(RowObject(row));
    // A frame runs after the close and before the checks, so objects destroyed at the end of a
    // frame are gone by then.
    window->Close();
    Frame();
    EXPECT_FALSE(window->IsShown());
    EXPECT_EQ(window->GetRoot(), nullptr);
    EXPECT_TRUE(window->GetRows().empty());
    for (const auto& row : first) EXPECT_EQ(row.get(), nullptr) << "no row object is left behind";

    Open();
    // Stone, key, relic and the placeholder make 4 again, with the row order unchanged.
    ASSERT_EQ(window->GetRows().size(), 4u);
    EXPECT_EQ(LabelText(2, W::kNameLabelName), T(W::kNameText) + ": Key");
    EXPECT_TRUE(Active(RowObject(2)));
}

TEST_F(SessionInfoWindowTest, APendingSoundIsTakenOnlyWhenNoneWaits) {
    // The window holds one waiting sound. An empty name is refused, a second name is refused while
    // the first waits, and a use press empties the place so that "bell" is then accepted.
    EXPECT_FALSE(window->SetPendingSound(""));
    EXPECT_TRUE(window->SetPendingSound("chime"));
    EXPECT_FALSE(window->SetPendingSound("bell"));
    EXPECT_EQ(window->GetPendingSound(), "chime");
    Hold({{1, kStone, 1, 0}});
    Open();
    window->OnUseButton(RowOf(kStone));
    EXPECT_TRUE(window->GetPendingSound().empty()) << "the next use press plays it";
    EXPECT_TRUE(window->SetPendingSound("bell"));
}

// The player record's setters refresh what the window shows: the gauges and
// amounts while it is shown, the badges whenever it exists.
TEST_F(SessionInfoWindowTest, ThePlayerRecordsSettersRefreshTheShownWindow) {
    Hold({{3, kPass, 1, 0}});
    session->SetModule48Count(4);
    session->SetModule48State(1);
    Open();
    // No refresh method is called in this test, so each changed label or slider comes from the
    // setter itself. The maximum of 0 is again shown as 1, and 2 of 8 fills the second bar to
    // 0.25.
    session->SetStat1(6);
    session->SetStat2(0);
    EXPECT_EQ(Under<UILabel>(Root(), W::kBar1ValuePath)->text(), "6");
    EXPECT_EQ(Under<UILabel>(Root(), W::kBar1MaximumPath)->text(), "/1");
    session->SetStat3(2);
    session->SetStat4(8);
    EXPECT_FLOAT_EQ(Under<UISlider>(Root(), W::kBar2SliderPath)->sliderValue(), 0.25f);
    session->SetCurrency1(321);
    session->SetCurrency2(654);
    EXPECT_EQ(Under<UILabel>(Root(), W::kCurrency1Path)->text(), "321");
    EXPECT_EQ(Under<UILabel>(Root(), W::kCurrency2Path)->text(), "654");
    session->SetModule19Value(77);
    EXPECT_EQ(Under<UILabel>(Root(), "Badges/Badge2")->text(), "77");
    session->SetModule19Flag(0);
    EXPECT_FALSE(Active(CCommonUtil::FindChild(Root(), "Badges/Badge1")));

    // The module 48 state message re-enables the kind-20 row's button.
    CImageButton* third = RowButton(static_cast<std::size_t>(RowOf(kPass)), W::kThirdButtonName);
    EXPECT_FALSE(third->IsEnabled());
    // State 0 takes nothing off the count, so the line goes to 1 left and 4 in all, and the button
    // is enabled without a call to RefreshKind20Rows.
    session->OnModule48State(std::string({48, 2, 0}));  // module, command, state 0
    EXPECT_TRUE(third->IsEnabled());
    EXPECT_EQ(LabelText(static_cast<std::size_t>(RowOf(kPass)), W::kCountLabelName), "1 left today, 4 in all");

    // Hidden, the gauges stay as they were.
    window->SetShown(false);
    // The label still exists under the hidden root and must keep the 6 from before, not take the
    // 9.
    session->SetStat1(9);
    EXPECT_EQ(Under<UILabel>(Root(), W::kBar1ValuePath)->text(), "6");
}

TEST_F(SessionInfoWindowTest, TheCloseButtonsClickSoundWaitsForTheNextUsePress) {
    // The result tells whether the sound was put off. With the deferred key it goes into the
    // window's waiting place, even though the window has not been opened here; once that is taken,
    // the next one is refused.
    EXPECT_TRUE(CUIClickSound::TryDeferSound(CUIClickSound::kDeferredKey, "page_turn"));
    EXPECT_EQ(window->GetPendingSound(), "page_turn");
    EXPECT_FALSE(CUIClickSound::TryDeferSound(CUIClickSound::kDeferredKey, "other")) << "one sound waits at a time";
    EXPECT_FALSE(CUIClickSound::TryDeferSound("Elsewhere_btn", "other"));
}

}  // namespace
