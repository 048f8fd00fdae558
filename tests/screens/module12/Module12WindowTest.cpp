// The module 12 window on its prefab against the scripted server, which
// confirms each placement with its own fields: the partner that entry 1's
// recipe names, chosen by grade and level and never entry 1's own slot, the
// cost and its colour, the sort tabs, the start with its currency check,
// the availability from module 46 and the result sequence.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "assets/CBundleCache.h"
#include "data/tables/CDataTable19.h"
#include "engine/bundles/BundleWriter.h"
#include "engine/bundles/Prefab.h"
#include "engine/io/Resources.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "features/FeatureFixture.h"
#include "features/module12/CModule12Controller.h"
#include "feedback/CWaitIndicator.h"
#include "player/CItemIconList.h"
#include "screens/module12/CModule12Window.h"
#include "support/InputInjector.h"
#include "support/Module12PlacementAnswer.h"
#include "support/PumpRequests.h"
#include "toolkit/UIButtonMessage.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "widgets/CItemSlot.h"

namespace module12_window_test {

using W = CModule12Window;

// 301 (class 2) combines with its partner 302 (class 3) into 303; 305 is
// its own partner; 304 has no recipe. They all show icon 9.
constexpr const char* kRecipeItems = R"(5
[{"id":301,"valueA":9,"name":"Ore","itemClass":2,"listValue":9},
 {"id":302,"valueA":9,"name":"Coal","itemClass":3},
 {"id":303,"valueA":9,"name":"Ingot","itemClass":4},
 {"id":304,"valueA":9,"name":"Stone","itemClass":1},
 {"id":305,"valueA":9,"name":"Twin","itemClass":1,"listValue":10}])";
// An item reaches its row through its listValue: 301 has 9, so row 9 gives the partner 302 and the
// result 303. Item 305 has 10, and row 10 names 305 twice, which is how an item becomes its own
// partner.
constexpr const char* kTable19 = R"(2
[{"id":9,"first1":301,"first2":302,"first3":303},{"id":10,"first1":305,"first2":305,"first3":303}])";

// Holds the window on its instantiated prefab, with the tables, texts and scripted answers in
// place before a test begins. Tests speak to the client in two directions: Deliver plays a server
// message in, and Sent12 reads back what the client sent. Both message boxes and sent requests
// pile up over a test, so checks compare against an earlier count.
class Module12WindowTest : public FeatureFixture {
  protected:
    // The data comes first, then the window, then its prefab. Attach has to precede BindEvents and
    // every use of Part, as the parts are looked up through the window.
    void SetUp() override {
        FeatureFixture::SetUp();
        LoadItems(kRecipeItems);
        LoadTable<CDataTable19>(19, kTable19);
        LoadTexts({{W::kTextNeedCurrency, "Buy more?"}, {CModule12Controller::kTextNeedsTwo, "Two first"}});
        // A payload that AnswerModule12Placement has no reply for gets an empty list, so the
        // server stays silent on it instead of failing.
        server.SetResponder([](std::string_view payload) {
            return testing_support::AnswerModule12Placement(payload).value_or(std::vector<std::string>{});
        });
        // Only the text is kept. The callback is dropped, so no test ever presses a button of the
        // box, and whatever happens after it happens without an answer.
        AppGlobals::SetMessageBoxHandler([this](engine::GameObject*, std::string_view text, std::function<void()>, int) {
            boxes.emplace_back(text);
        });
        DeliverSlotTemplate();
        // Ends the waits one key at a time, taking the first key anew on each turn because EndWait
        // changes the list being walked.
        CWaitIndicator* indicator = mc->GetWaitIndicator();
        while (indicator->GetLocalWaitCount() > 0) indicator->EndWait(indicator->GetLocalWait().GetKeys()[0]);
        window = hub->GetModule12Window();
        ASSERT_NE(window, nullptr) << "the hub's creation row makes it";
        controller = AppGlobals::GetModule12Controller();
        ASSERT_NE(controller, nullptr);
        engine::Resources::SetRoot(std::filesystem::path(std::getenv("CLIENT_CONTENT_DIR")) / "resources");
        // The items' icon is cached, so no failing download empties a slot showing it midway.
        CacheItemIcon(9);
        auto prefab = engine::Resources::Load<engine::Prefab>("UI/CModule12Window");
        ASSERT_TRUE(prefab);
        root = prefab->Instantiate();
        window->Attach(root, true);
        window->BindEvents();
        Frames(2);
    }
    // The handler set in SetUp captures this fixture, so it is taken out before the fixture goes
    // away; a box shown later would otherwise write into a dead vector.
    void TearDown() override {
        AppGlobals::SetMessageBoxHandler(nullptr);
        FeatureFixture::TearDown();
    }
    engine::GameObject* Part(std::string_view path) const { return window->Part(path); }
    // Reads the part's own flag, not that of its parents: a part can count as active inside a
    // hidden panel. A path that finds nothing counts as inactive.
    bool Active(std::string_view path) const {
        engine::GameObject* go = Part(path);
        return go && go->activeSelf();
    }
    // The path must name an existing part, as the result of Part is used unchecked.
    UILabel* Label(std::string_view path) const { return Part(path)->GetComponent<UILabel>(); }
    // The module 12 requests the server has, in order: a probe of the
    // client's own is waited for first.
    std::vector<std::string> Sent12() {
        // Packets arrive in the order they were sent, so once the server holds this probe it also
        // holds each module 12 request sent before it. Module 99 keeps the probes out of the list
        // returned below.
        connection->SendPacket(std::string{char(99), char(1)}, true);
        ++probes_;
        EXPECT_TRUE(FramesUntil([&] { return Sent(char(99)).size() == probes_; }, 0));
        Deliver(std::vector<std::string>{});
        // This is the whole list since the start of the test, not just the new requests. Callers
        // take its size before an action and compare afterwards.
        return Sent(12);
    }
    // Entry 1 takes the bag slot at the position: the placement and its
    // confirmation, and the partner request that follows it.
    void PlaceInEntry1(std::uint16_t position, std::uint8_t count = 1) {
        // Delivered as if the server had confirmed it, without a request from the window. The
        // fields are 12, 2, the position, the entry and the count, the same layout that Placement
        // builds for the client's request.
        std::string m{char(12), char(2)};
        CPacketCodec::AppendUInt16(m, position);
        m += char(1);
        m += char(count);
        Deliver(m);
    }
    // Builds the expected request for comparison with what was sent; for instance Placement(3, 1,
    // 1) asks for bag position 3 in entry 1 with a count of 1.
    static std::string Placement(std::uint16_t position, std::uint8_t entry, std::uint8_t count) {
        std::string m{char(12), char(2)};
        CPacketCodec::AppendUInt16(m, position);
        m += char(entry);
        m += char(count);
        return m;
    }

    W* window = nullptr;
    CModule12Controller* controller = nullptr;
    // Set once in SetUp and not updated when the window closes. After a close, ask
    // window->GetRoot() instead.
    engine::GameObject* root = nullptr;
    std::vector<std::string> boxes;
    // Probes sent so far. It has to grow with each probe, because Sent(99) also returns the
    // earlier ones.
    std::size_t probes_ = 0;
};

// Grade decides first and level only breaks a tie. In the second case slot 4 wins with grade 1
// despite level 9, over slot 3 with grade 2 and level 3. In the last case slot 6 has the lowest
// grade, 0, but sits in entry 1, so slot 7 with grade 4 is asked for.
TEST_F(Module12WindowTest, ThePartnerIsTheLowestGradeThenLevelAndNeverEntryOnesOwnSlot) {
    const struct {
        const char* name;
        std::vector<TWireSlot> slots;
        std::uint16_t entryOne;
        std::uint16_t requested;  // 0: none qualifies, the request fails
        const char* count;
    } cases[] = {
        {"two of grade 2: the lower level",
         {{.uniqueId = 1, .itemId = 301}, {.uniqueId = 2, .itemId = 302, .level = 5, .grade = 2},
          {.uniqueId = 3, .itemId = 302, .level = 3, .grade = 2}},
         1, 3, "2"},
        {"a grade 1 wins whatever its level",
         {{.uniqueId = 1, .itemId = 301}, {.uniqueId = 2, .itemId = 302, .level = 5, .grade = 2},
          {.uniqueId = 3, .itemId = 302, .level = 3, .grade = 2}, {.uniqueId = 4, .itemId = 302, .level = 9, .grade = 1}},
         1, 4, "3"},
        {"grade 99 and above never qualify",
         {{.uniqueId = 1, .itemId = 301}, {.uniqueId = 2, .itemId = 302, .grade = 99},
          {.uniqueId = 3, .itemId = 302, .grade = 120}},
         1, 0, "2"},
        {"its own partner: entry 1's slot is left out, also from the count",
         {{.uniqueId = 6, .itemId = 305, .count = 2, .grade = 0}, {.uniqueId = 7, .itemId = 305, .count = 3, .grade = 4}},
         6, 7, "4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A full list names the slots it changes: the last case's are emptied first.
        std::vector<TWireSlot> empty;
        // Runs to 7, the highest uniqueId in the cases. A case with a higher one must raise this
        // bound, or its slot would leak into the cases after it.
        for (std::uint16_t n = 1; n <= 7; ++n) empty.push_back({.uniqueId = n, .itemId = 0});
        inventory->OnInventoryMessage(FullList(empty, false));
        inventory->OnInventoryMessage(FullList(c.slots, false));
        // The braces make a string of the two bytes 12 and 4; with parentheses it would be twelve
        // copies of byte 4.
        Deliver(std::string{12, 4});  // both entries empty
        const std::size_t before = Sent12().size();
        PlaceInEntry1(c.entryOne);
        std::vector<std::string> sent = Sent12();
        if (c.requested == 0) {
            EXPECT_EQ(sent.size(), before) << "position 0: nothing sent";
            EXPECT_TRUE(Active("EntryMarker2"));
            EXPECT_EQ(Part("EntryMarker2")->GetComponent<UISprite>()->spriteName(), W::kMarkerSprites[3]);
            EXPECT_TRUE(Active("EntryLabel2"));
            EXPECT_TRUE(Active("ShortageLabel"));
            EXPECT_TRUE(Active("ClearButton"));
            EXPECT_FALSE(Active("StartButton"));
            continue;
        }
        ASSERT_EQ(sent.size(), before + 1);
        // The request carries the count of the slot itself: in the last case slot 7 holds 3, so
        // Placement(7, 2, 3) is expected.
        const TItemSlot partner = inventory->GetSlot(c.requested);
        EXPECT_EQ(sent.back(), Placement(c.requested, 2, partner.Count));
        EXPECT_EQ(Label("Entry2/CountLabel")->text(), c.count);
        // The confirmation of entry 2 marks it as asked for by the window.
        ASSERT_TRUE(FramesUntil([&] { return !window->IsAwaitingPartner(); }, 0));
        // Sprite 4 marks a partner that was found and confirmed, against sprite 3 when none
        // qualifies.
        EXPECT_EQ(Part("EntryMarker2")->GetComponent<UISprite>()->spriteName(), W::kMarkerSprites[4]);
        EXPECT_TRUE(Active("Entry2/CountLabel"));
        EXPECT_TRUE(Active("StartButton"));
        EXPECT_EQ(window->GetPreviewSlot()->GetItemId(), 303) << "the recipe's result";
    }
}

// Classes 2 and 3 add up to a cost of 5, shown as 5000. The currencies 4999 and 5000 sit on either
// side of the limit, which itself still counts as affordable.
TEST_F(Module12WindowTest, TheCostIsTheClassesModulo256InThousandsRedWhileUnaffordable) {
    inventory->OnInventoryMessage(FullList({{.uniqueId = 1, .itemId = 301}, {.uniqueId = 2, .itemId = 302}}, false));
    Session().SetCurrency2(4999);
    PlaceInEntry1(1);
    EXPECT_EQ(window->GetCost(), 5) << "class 2 + class 3";
    EXPECT_EQ(Label("ValuePanel/CostLabel")->text(), "5000");
    EXPECT_EQ(Label("ValuePanel/CurrencyLabel")->text(), "4999");
    // The green channel tells the two colours apart: 0 in red, 1 in white.
    EXPECT_EQ(Label("ValuePanel/CostLabel")->color().g, 0.0f) << "red";
    Session().SetCurrency2(5000);
    // No frame runs between the change and this check, so the refresh has to happen within
    // SetCurrency2.
    EXPECT_EQ(Label("ValuePanel/CurrencyLabel")->text(), "5000") << "the record refreshes the label";
    EXPECT_EQ(Label("ValuePanel/CostLabel")->color().g, 1.0f) << "white at exactly the cost";

    // Below the cost the box asks first; the start request follows either way.
    Session().SetCurrency2(4999);
    ASSERT_TRUE(FramesUntil([&] { return !window->IsAwaitingPartner(); }, 0));
    // Counted only after the partner is confirmed, so that its request is already included and the
    // one extra request is the start.
    const std::size_t before = Sent12().size();
    window->OnStartPressed();
    EXPECT_EQ(std::count(boxes.begin(), boxes.end(), "Buy more?"), 1);
    std::vector<std::string> sent = Sent12();
    ASSERT_EQ(sent.size(), before + 1);
    EXPECT_EQ(sent.back(), (std::string{12, 1, 0, 0}));
    Session().SetCurrency2(5000);
    window->OnStartPressed();
    EXPECT_EQ(std::count(boxes.begin(), boxes.end(), "Buy more?"), 1) << "enough: no box";

    // Both entries emptied: 12/4's reply sets the cost back to 0.
    Deliver(std::string{12, 4});
    EXPECT_EQ(Label("ValuePanel/CostLabel")->text(), "0");
    const std::size_t tips = Tips().size();
    // With the cost at 0 and 5000 in hand the currency cannot be what stops the start; the empty
    // entries are.
    window->OnStartPressed();
    EXPECT_EQ(Tips().size(), tips + 1) << "two first: nothing sent";
}

TEST_F(Module12WindowTest, TheTabsSortByTheirKeysAndModule46MakesTheWindowAvailable) {
    // Index 0 is a filler so that keys[n] belongs to tab n. The order is not the tabs' own: tab 1
    // sorts by key 4, tab 2 by key 1.
    const std::int32_t keys[] = {0, 4, 1, 2, 3, 5, 6};
    for (std::int32_t n = 1; n <= 6; ++n) {
        UIButtonMessage* message = Part("SortTab" + std::to_string(n))->GetComponent<UIButtonMessage>();
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->value, keys[n]) << "tab " << n;
        window->SelectSortTab(message->value);
        EXPECT_EQ(controller->GetViewMode(), keys[n]);
    }
    window->Close();
    ASSERT_EQ(window->GetRoot(), nullptr) << "released by its close";
    window->OpenIfAvailable();
    EXPECT_EQ(window->GetRoot(), nullptr) << "not before module 46 says so";
    // The two messages differ in their last byte alone, and that byte switches the availability on
    // and off.
    Deliver(std::string{46, 1, 0, 1});
    EXPECT_TRUE(window->IsAvailable());
    Deliver(std::string{46, 1, 0, 0});
    EXPECT_FALSE(window->IsAvailable());
}

// The first Show has neither a filled entry nor a marked item and must stay silent; the second has
// both and must send two requests, the emptying before the placement. The other way round, the
// emptying would also remove the new item.
TEST_F(Module12WindowTest, AShowEmptiesTheEntriesAndTakesTheBagsMarkedItemIntoEntryOne) {
    inventory->OnInventoryMessage(
        FullList({{.uniqueId = 1, .itemId = 301}, {.uniqueId = 2, .itemId = 302}, {.uniqueId = 3, .itemId = 304}}, false));
    window->Show();
    EXPECT_TRUE(Sent12().empty()) << "nothing to empty, nothing marked";
    PlaceInEntry1(1);
    inventory->SetPendingUsePosition(3);
    window->Show();
    std::vector<std::string> sent = Sent12();
    // The stand-in confirms the placement, and the partner request that
    // follows may be sent before the probe's answer or after it.
    while (!sent.empty() && sent.back().starts_with(std::string{12, 5})) sent.pop_back();
    // The partner request for item 301, the emptying and the placement. The check also guards the
    // index size() - 2 below.
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ(sent[sent.size() - 2], (std::string{12, 4})) << "an entry holds an item";
    EXPECT_EQ(sent.back(), Placement(3, 1, 1));
    // Position 0 means nothing is marked; the mark is used up, so another Show does not place the
    // item again.
    EXPECT_EQ(inventory->GetPendingUsePosition(), 0);
}

// Walks the modes in order: idle during the fly, processing, result, and idle again on a release.
// SetResult and OnProcessingDone are called directly in place of the server's reply and the end of
// the animation.
TEST_F(Module12WindowTest, AResultFliesInIsProcessedAndGlowsUntilTheNextRelease) {
    inventory->OnInventoryMessage(FullList({{.uniqueId = 1, .itemId = 301}, {.uniqueId = 2, .itemId = 302}}, false));
    PlaceInEntry1(1);
    ASSERT_TRUE(FramesUntil([&] { return !window->IsAwaitingPartner(); }, 0));
    // What reply 12/1 with result 3 calls.
    window->SetResult(303);
    EXPECT_EQ(window->GetResult(), 303);
    EXPECT_TRUE(Active("ResultPanel"));
    EXPECT_TRUE(Active("Sparkle"));
    EXPECT_FALSE(Active("Processing"));
    // GetResult already gives 303 while the slot still shows 301, so the two must not be taken for
    // the same value.
    EXPECT_EQ(window->GetResultSlot()->GetItemId(), 301) << "first the item being combined";
    EXPECT_EQ(window->GetMode(), W::kModeIdle);
    Frames(50, 1.0 / 60.0);
    EXPECT_EQ(window->GetMode(), W::kModeIdle) << "the fly takes a second";
    // 50 frames at 1/60 are about 0.83 seconds, still short of the fly's one second; 15 more make
    // about 1.08 and pass it.
    Frames(15, 1.0 / 60.0);
    EXPECT_EQ(window->GetMode(), W::kModeProcessing);
    EXPECT_FALSE(Active("Sparkle"));
    EXPECT_TRUE(Active("Processing"));
    // From 0.85 it grows back to full size over two seconds.
    const float scale = window->GetResultSlot()->transform()->localScale().x;
    // Only a range is checked: at most about 0.08 of the two seconds have passed, so the slot has
    // barely begun to grow.
    EXPECT_GE(scale, W::kResultScale);
    EXPECT_LT(scale, 1.0f);
    window->OnProcessingDone();
    EXPECT_EQ(window->GetMode(), W::kModeResult);
    EXPECT_TRUE(Active("Glow"));
    EXPECT_TRUE(Active("ResultFrame"));
    EXPECT_FALSE(Active("Processing"));
    window->SetMode(W::kModeResult);  // already applied: nothing
    EXPECT_TRUE(Active("Glow"));
    testing_support::InputInjector input{*world};
    input.Press({100.0f, 100.0f});
    Frames(2);
    EXPECT_EQ(window->GetMode(), W::kModeResult) << "a press is not yet a release";
    input.Release({100.0f, 100.0f});
    Frames(2);
    EXPECT_EQ(window->GetMode(), W::kModeIdle);
    EXPECT_FALSE(Active("ResultPanel"));
}

// The update may sleep while there is nothing to follow, but a change of mode or an input must
// wake it, or the release that ends the result would be missed.
TEST_F(Module12WindowTest, TheUpdateSleepsOutsideTheResultAndInItUntilInput) {
    Frame();
    EXPECT_TRUE(window->updateAsleep()) << "idle";
    window->OnProcessingDone();
    // Checked before a frame runs: entering the result must wake the update by itself.
    EXPECT_FALSE(window->updateAsleep());
    Frames(2);
    EXPECT_TRUE(window->updateAsleep()) << "the result waits for input";
    testing_support::InputInjector input{*world};
    input.Press({100.0f, 100.0f});
    // Press and release fall between two frames here, so a single frame has to notice both.
    input.Release({100.0f, 100.0f});
    Frame();
    EXPECT_EQ(window->GetMode(), W::kModeIdle) << "the release is seen in its frame";
    window->SetMode(W::kModeResult);
    input.Press({100.0f, 100.0f});
    input.Release({100.0f, 100.0f});
    Frame();
    EXPECT_EQ(window->GetMode(), W::kModeIdle) << "a result set from outside wakes it too";
}

}  // namespace module12_window_test
