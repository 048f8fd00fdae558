// The module 3 entry window on its sample layout: one row per entry of the
// store (copies of the row template, the last entry on the template), the
// count against 100, each row's name, count and grade, and the bytes of the
// take, item action and take-all requests with their room checks, read back
// from the scripted server, which answers a take for its key.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "Module17Fixture.h"
#include "data/tables/CDataTable01.h"
#include "data/tables/CDataTable35.h"
#include "engine/bundles/Prefab.h"
#include "engine/io/Resources.h"
#include "features/module3/CModule3Cmd69List.h"
#include "features/module3/CModule3EntryStore.h"
#include "screens/module3/CModule3SubEntry.h"
#include "screens/module3/CModule3SubWindow.h"
#include "services/CCommonUtil.h"
#include "support/EntryKeyAnswer.h"
#include "toolkit/UILabel.h"
#include "ui/CConfirmDialog.h"
#include "ui/CImageButton.h"
#include "ui/CTextPopup.h"
#include "screens/inventory/CPromptPopup.h"

namespace module3_sub_window_test {

struct TEntryFields {
    std::int32_t key;
    std::uint8_t kind;
    std::uint16_t id;
    std::uint8_t count;
    std::uint8_t grade = 0;
};

std::string List(const std::vector<TEntryFields>& entries) {
    std::string m{char(3), char(60)};
    CPacketCodec::AppendInt32(m, static_cast<std::int32_t>(entries.size()));
    for (const TEntryFields& e : entries) {
        CPacketCodec::AppendInt32(m, e.key);
        m += char(e.kind);
        CPacketCodec::AppendUInt16(m, e.id);
        m += char(e.count);
        m += char(e.grade);
    }
    return m;
}

std::string Bytes(std::initializer_list<int> bytes) {
    std::string out;
    for (int b : bytes) out += static_cast<char>(b);
    return out;
}

class Module3SubWindowTest : public Module17Fixture {
protected:
    void SetUp() override {
        Module17Fixture::SetUp();
        LoadTexts({{CModule3SubWindow::kCountSeparatorText, "/"},
                   {CModule3SubEntry::kKindTextIds[1], "[row]"},
                   {CModule3SubEntry::kKindTextIds[2], "[item]"},
                   {1800003, "a"},
                   {1600012, "b"},
                   {1800004, "c"},
                   {1800005, "e"},
                   {1800028, "d"},
                   {CModule3SubEntry::kActionQuestionHead, "Give away"},
                   {CModule3SubEntry::kActionQuestionCount, "count"}});
        LoadTable<CDataTable01>(1, R"(3
[{"name":"Gold","id":6},
 {"name":"Gold pack","id":7,"byte3":5,"word4":6,"unitValue":1000},
 {"name":"Lost pack","id":8,"byte3":5,"word4":99,"unitValue":10}])");
        LoadTable<CDataTable35>(35, R"(3
[{"id":1,"text":"Common"},{"id":2,"text":"Rare"},{"id":3,"text":"Epic"}])");
        store = mc->GetModule3EntryStore();
        list = mc->GetModule3Cmd69List();
        popup = hub->GetTextPopup();
        window = hub->GetModule3SubWindow();
        ASSERT_NE(store, nullptr);
        ASSERT_NE(list, nullptr);
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(window, nullptr) << "the hub's creation row makes it";
        Frame();
        server.SetResponder([](std::string_view payload) {
            return testing_support::AnswerEntryKey(payload).value_or(std::vector<std::string>{});
        });
        Connect();
        engine::Resources::SetRoot(std::filesystem::path(std::getenv("CLIENT_CONTENT_DIR")) / "resources");
        auto prefab = engine::Resources::Load<engine::Prefab>("UI/CModule3SubWindow");
        ASSERT_TRUE(prefab);
        root = prefab->Instantiate();
        window->Attach(root, false);
    }
    void Open(const std::vector<TEntryFields>& entries) {
        store->HandleMessage(List(entries));
        window->BindEvents();
        window->Init();
        window->Show();
    }
    // Bag slots 1..used filled with potions.
    void FillBag(std::uint16_t used) {
        std::vector<TWireSlot> slots;
        for (std::uint16_t n = 1; n <= CInventory::kBaseCapacity; ++n)
            slots.push_back({.uniqueId = n, .itemId = std::uint16_t(n <= used ? 101 : 0)});
        inventory->OnInventoryMessage(FullList(slots, false));
        ASSERT_EQ(inventory->CountFreeSlots(), CInventory::kBaseCapacity - used);
    }
    // The window opened on the entries with `bagUsed` bag slots and
    // `listEntries` places of the module 3 command 69 list taken, no popup
    // shown and the receiver's pending flag clear.
    void OpenWithRoom(const std::vector<TEntryFields>& entries, std::uint16_t bagUsed, std::size_t listEntries) {
        FillBag(bagUsed);
        list->Entries().assign(listEntries, TModule3Cmd69Entry{});
        popup->Hide();
        receiver->SetPending(false);
        Open(entries);
    }
    engine::GameObject* Row(std::int32_t key) const {
        return CCommonUtil::FindChild(root, "ScrollPanel/Grid/Row" + std::to_string(key));
    }
    std::string RowText(std::int32_t key, std::string_view label) const {
        UILabel* l = CCommonUtil::FindChildComponent<UILabel>(Row(key), label);
        return l ? l->text() : "<none>";
    }
    void Click(engine::GameObject* object, std::string_view button) {
        CImageButton* b = CCommonUtil::FindChildComponent<CImageButton>(object, button);
        ASSERT_NE(b, nullptr) << button;
        b->OnClick();
    }
    // The module 3 requests sent since the last call, after a probe went
    // through (requests are sent in order).
    std::vector<std::string> Sent3() {
        connection->SendPacket(Bytes({99, 1}), true);
        ++probes_;
        // A wait for the peer alone: the game clock stands still however
        // long the loopback takes, so no heartbeat falls due meanwhile.
        EXPECT_TRUE(FramesUntil([&] { return SentOfModule(char(99)).size() == probes_; }, 0));
        std::vector<std::string> all = SentOfModule(char(3));
        std::vector<std::string> fresh(all.begin() + static_cast<std::ptrdiff_t>(seen_), all.end());
        seen_ = all.size();
        return fresh;
    }
    // Whether the bag's notice showed in the hub's prompt popup since the
    // last call (it is dismissed again).
    bool BagNoticeShown() {
        CPromptPopup* prompt = hub->GetPromptPopup();
        if (!prompt || !prompt->IsOpen()) return false;
        prompt->Hide();
        return true;
    }

    CModule3EntryStore* store = nullptr;
    CModule3Cmd69List* list = nullptr;
    CTextPopup* popup = nullptr;
    CModule3SubWindow* window = nullptr;
    engine::GameObject* root = nullptr;
    std::size_t seen_ = 0;
    std::size_t probes_ = 0;
};

TEST_F(Module3SubWindowTest, RowsAreCopiesOfTheTemplateAndTheLastEntryTakesTheTemplateItself) {
    Open({});
    engine::GameObject* rowTemplate = window->GetRowTemplate();
    ASSERT_NE(rowTemplate, nullptr);
    const struct {
        std::vector<TEntryFields> entries;
        const char* count;
    } cases[] = {
        {{}, "0/100"},
        {{{5, 2, 101, 1}}, "1/100"},
        {{{5, 2, 101, 1}, {6, 2, 102, 1}, {9, 1, 6, 2}}, "3/100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        Open(c.entries);
        EXPECT_EQ(CCommonUtil::FindChildComponent<UILabel>(root, CModule3SubWindow::kCountLabelName)->text(), c.count);
        ASSERT_EQ(window->GetRows().size(), c.entries.size());
        for (const TEntryFields& e : c.entries) ASSERT_NE(Row(e.key), nullptr) << e.key;
        if (!c.entries.empty()) {
            EXPECT_EQ(Row(c.entries.back().key), rowTemplate) << "the last entry is on the template";
            EXPECT_TRUE(rowTemplate->activeSelf());
        }
        window->Close();
        Frame();  // destruction at the end of the frame
        EXPECT_TRUE(window->GetRows().empty());
        EXPECT_FALSE(rowTemplate->IsDestroyed()) << "the template is never destroyed";
        EXPECT_FALSE(rowTemplate->activeSelf());
        for (const TEntryFields& e : c.entries) {
            if (e.key != c.entries.back().key) {
                EXPECT_EQ(Row(e.key), nullptr) << "copy " << e.key << " destroyed";
            }
        }
    }
    // An empty list gives the take-all button its disabled look and sends nothing.
    Open({});
    CImageButton* takeAll = CCommonUtil::FindChildComponent<CImageButton>(root, CModule3SubWindow::kTakeAllButtonName);
    EXPECT_EQ(takeAll->normalSprite, takeAll->disabledSprite);
    EXPECT_EQ(takeAll->pressedSprite, takeAll->disabledSprite);
    takeAll->OnClick();
    EXPECT_TRUE(Sent3().empty());
    Open({{5, 2, 101, 1}});
    EXPECT_EQ(takeAll->normalSprite, CModule3SubWindow::kTakeAllSprite);
}

TEST_F(Module3SubWindowTest, ARowShowsItsNameCountAndGradeAndOnlyItemsOfferTheItemAction) {
    Open({{1, 2, 101, 3, 2},
          {2, 1, 7, 3, 0},    // a multiple of Gold: 3 x 1000
          {3, 1, 6, 4, 3},
          {4, 1, 6, 1, 4},    // grade 4 is the row array's length: shown as grade 1
          {5, 1, 8, 2, 1}});  // a multiple of a row that is missing
    const struct {
        std::int32_t key;
        const char* name;
        const char* count;
        const char* grade;
        std::uint8_t storedGrade;
        bool action;
    } rows[] = {
        {1, "Potion", "3", "Rare", 2, true},   {2, "Gold", "3000", "Common", 1, false},
        {3, "Gold", "4", "Epic", 3, false},    {4, "Gold", "1", "Common", 1, false},
        {5, "", "", "Common", 1, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.key);
        EXPECT_EQ(RowText(r.key, CModule3SubEntry::kNameLabelName), r.name);
        EXPECT_EQ(RowText(r.key, CModule3SubEntry::kCountLabelName), r.count);
        EXPECT_EQ(RowText(r.key, CModule3SubEntry::kGradeLabelName), r.grade);
        EXPECT_EQ(store->GetEntries().at(r.key).Grade, r.storedGrade) << "the cell writes the grade back";
        EXPECT_EQ(CCommonUtil::FindChild(Row(r.key), CModule3SubEntry::kActionButtonName)->activeSelf(), r.action);
    }
}

TEST_F(Module3SubWindowTest, ATakeChecksTheRoomForItsEntryAndSendsItsKeyKindAndId) {
    const std::string noRoomItem = "[item]abc[item]e";
    const std::string noRoomRow = "[row]abc[row]e";
    struct TCase {
        const char* name;
        TEntryFields entry;
        std::uint16_t bagUsed;
        std::size_t listEntries;
        std::string popupText;  // empty: none
        bool bagNotice;
        bool sent;
    };
    const TCase cases[] = {
        {"three items, two free slots", {7, 2, 101, 3}, 48, 0, noRoomItem, false, false},
        {"three items, three free slots", {7, 2, 101, 3}, 47, 0, "", false, true},
        {"a full bag shows only its notice", {7, 2, 101, 1}, 50, 0, "", true, false},
        {"a table row with the list full", {7, 1, 6, 1}, 50, 50, noRoomRow, false, false},
        {"a table row with the list past full", {7, 1, 6, 1}, 50, 51, noRoomRow, false, false},
        {"a table row with one place left", {7, 1, 6, 1}, 50, 49, "", false, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        OpenWithRoom({c.entry}, c.bagUsed, c.listEntries);
        Click(Row(c.entry.key), CModule3SubEntry::kTakeButtonName);
        // Read before the frames below, in which the server's answer may
        // already clear it.
        const bool pending = receiver->IsPending();
        EXPECT_EQ(popup->IsShown() ? popup->GetText() : std::string(), c.popupText);
        EXPECT_EQ(BagNoticeShown(), c.bagNotice);
        const std::vector<std::string> sent = Sent3();
        if (!c.sent) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1u) << testing::PrintToString(Lines());
        EXPECT_EQ(sent[0], Bytes({3, 63, 2, 7, 0, 0, 0, c.entry.kind, c.entry.id, 0}));
        EXPECT_TRUE(pending);
        // The server's 3/63 for the key takes the row away.
        ASSERT_TRUE(FramesUntil([&] { return store->GetEntries().empty(); }));
        EXPECT_TRUE(window->GetRows().empty());
    }
}

TEST_F(Module3SubWindowTest, TheItemActionAsksFirstAndSendsTheKeyOnceConfirmed) {
    Open({{300, 2, 102, 2}});
    Click(Row(300), CModule3SubEntry::kActionButtonName);
    CConfirmDialog* dialog = hub->GetConfirmDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(Sent3().empty()) << "nothing before the answer";
    dialog->OnOk();
    EXPECT_EQ(Sent3(), std::vector<std::string>{Bytes({3, 66, 2, 0x2c, 1, 0, 0})});
    ASSERT_TRUE(FramesUntil([&] { return store->GetEntries().empty(); })) << "the server's 3/66 removes it";
}

TEST_F(Module3SubWindowTest, TakeAllNeedsRoomForEveryItemAndOneListPlacePerStartedBlockOfARow) {
    const std::string noRoom = "abcde";
    struct TCase {
        const char* name;
        std::vector<TEntryFields> entries;
        std::uint16_t bagUsed;
        std::size_t listEntries;
        std::string popupText;
        bool bagNotice;
        bool sent;
    };
    const TCase cases[] = {
        {"200 and 100 of one row need one place", {{1, 1, 6, 200}, {2, 1, 6, 100}}, 0, 49, "", false, true},
        {"two rows need two places", {{1, 1, 6, 200}, {2, 1, 7, 100}}, 0, 49, noRoom, false, false},
        {"five items, four free slots", {{1, 2, 101, 2}, {2, 2, 102, 3}}, 46, 0, noRoom, false, false},
        {"five items, a full bag", {{1, 2, 101, 2}, {2, 2, 102, 3}}, 50, 0, "", true, false},
        {"five items, five free slots", {{1, 2, 101, 2}, {2, 2, 102, 3}}, 45, 0, "", false, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        OpenWithRoom(c.entries, c.bagUsed, c.listEntries);
        queue->Add(6, 1, 1);
        context->QueueItemGain(2, 6, 1);
        CCommonUtil::FindChildComponent<CImageButton>(root, CModule3SubWindow::kTakeAllButtonName)->OnClick();
        const bool pending = receiver->IsPending();
        EXPECT_EQ(popup->IsShown() ? popup->GetText() : std::string(), c.popupText);
        EXPECT_EQ(BagNoticeShown(), c.bagNotice);
        EXPECT_EQ(Sent3(), c.sent ? std::vector<std::string>{Bytes({3, 64})} : std::vector<std::string>{});
        EXPECT_EQ(pending, c.sent);
        EXPECT_EQ(queue->GetGains().empty(), c.sent) << "the queued gains go with a take-all";
        EXPECT_EQ(context->GetPendingItemGains().empty(), c.sent);
        queue->Reset();
        context->ClearItemGains();
    }
}

TEST_F(Module3SubWindowTest, TheStoresChangesRebuildTheRowsOnlyWhileTheWindowHasItsRoot) {
    Open({{1, 2, 101, 1}, {2, 2, 102, 1}});
    ASSERT_EQ(window->GetRows().size(), 2u);
    store->HandleMessage(List({{1, 2, 101, 1}, {2, 2, 102, 1}, {3, 1, 6, 1}}));
    EXPECT_EQ(window->GetRows().size(), 3u);
    EXPECT_EQ(RowText(3, CModule3SubEntry::kNameLabelName), "Gold");
    window->Close();
    window->ReleaseRoot();
    store->HandleMessage(List({{1, 2, 101, 1}}));
    EXPECT_TRUE(window->GetRows().empty());
}

TEST_F(Module3SubWindowTest, ARowNeverKeepsAKeyBelowOneAndItsRequestsThenCarryZero) {
    TModule3Entry record{2, 101, 1, 1};
    engine::GameObject* row = engine::GameObject::Create("Row");
    auto cell = std::make_shared<CModule3SubEntry>();
    cell->Init(row, &record, 0);
    cell->SetKey(-4);
    EXPECT_EQ(cell->GetKey(), 0);
    FillBag(0);
    cell->Take();
    EXPECT_EQ(Sent3(), (std::vector<std::string>{Bytes({3, 63, 2, 0, 0, 0, 0, 2, 101, 0})}));
    cell->SetKey(12);
    EXPECT_EQ(cell->GetKey(), 12);
}

}  // namespace module3_sub_window_test
