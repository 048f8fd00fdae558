// The module 37 window on its sample prefab against the scripted server:
// the state display and its countdowns, the model's bundle, paging by
// buttons and swipes, placing items, the refill dialog, the boost panel, the
// collect button and the level-up dialog.

#include <gtest/gtest.h>

#include "assets/CStartupDataSequence.h"
#include "data/tables/CDataTable07.h"
#include "data/tables/CDataTable10.h"
#include "engine/lib/DateTime.h"
#include "engine/objects/Transform.h"
#include "engine/platform/PlayerPrefs.h"
#include "features/Module19FamilyFixture.h"
#include "features/module37/CModule37Controller.h"
#include "player/CPlayerInfo.h"
#include "player/CUnlockTree.h"
#include "screens/module37/CModule37Window.h"
#include "services/CCommonUtil.h"
#include "support/InputInjector.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"

namespace module37_window_test {

using W = CModule37Window;

// Runs the window on a clock the test sets, a small item table and recorded message boxes. A test
// typically builds the entry table with Entries, shows an entry, calls the window's handlers
// directly and then compares labels, tips or the requests that reached the server.
class Module37WindowTest : public Module19FamilyFixture {
protected:
    void SetUp() override {
        // Set before the base SetUp, so that whatever starts there already reads the fixed clock.
        // The function holds this fixture and is therefore taken out again in TearDown.
        engine::DateTime::SetNowSource([this] { return now; });
        Module19FamilyFixture::SetUp();
        engine::Resources::SetRoot(std::filesystem::path(std::getenv("CLIENT_CONTENT_DIR")) / "resources");
        // Durations are minutes. Items 11 to 13 differ in what blocks them: 12 needs a gauge of
        // 31, 13 costs 5000, more than the 1000 held. Item 14 lasts long enough to leave the
        // integer range. The names end in a space because the detail view puts the value right
        // behind them.
        LoadTable(CDataTable10::kTableName, R"(7
[{"name":"Seed ","id":11,"type":1,"requiredGauge":0,"value":3,"price":5,"animationId":1,"duration":0},
 {"name":"Sprout ","id":12,"type":1,"requiredGauge":31,"value":5,"price":8,"animationId":2,"duration":1.5},
 {"name":"Bud ","id":13,"type":1,"requiredGauge":0,"value":1,"price":5000,"animationId":2,"duration":2},
 {"name":"Feed ","id":2000,"type":2,"requiredGauge":0,"value":4,"price":3,"animationId":1,"duration":10},
 {"name":"Tonic ","id":2001,"type":2,"requiredGauge":0,"value":7,"price":4,"animationId":2,"duration":20},
 {"name":"Huge ","id":14,"type":1,"duration":10000000000},
 {"name":"Spare ","id":15,"type":2,"duration":3}])");
        ASSERT_TRUE(CTableRegistry::GetTable10()->Load());
        // The texts are reduced to the shortest recognisable form. Pieces that are joined to
        // something else, such as the slash, the question mark and " refused", keep just what the
        // joined label needs.
        LoadTexts({{W::kCountdownText, "{0}:{1}:{2}"}, {W::kMaxPrefixText, "/"}, {W::kNoDataText, "no data"},
                   {W::kGaugeShortText, "gauge low"}, {W::kCurrency2ShortText, "currency 2 low"},
                   {W::kQueueFullText, "queue full"}, {W::kRefillCostText, "cost {0}"},
                   {W::kCurrencyHeldText, "held {0}"}, {W::kGaugeFullText, "full"},
                   {W::kCurrency1ShortText, "currency 1 low"}, {W::kBoostTimeText, "T"}, {W::kHoursText, "h"},
                   {W::kMinutesText, "m"}, {W::kSecondsText, "s"}, {W::kBoostRefillCostText, "boost cost {0}"},
                   {W::kCollectRefusedText, " refused"}, {W::kCollectEmptyText, "queue empty"},
                   {W::kLevelUpCostText, "level {0}"}, {W::kLevelUpCostTail, "?"},
                   {W::kRefillAllAskText, "all?"}, {W::kItemCountText, "x{0}"}, {W::kRequirementText, "needs {0}"},
                   {W::kPriceText, "price {0}"}, {W::kDurationText, "{0} min"}});
        module37 = mc->GetModule37Controller();
        ASSERT_NE(module37, nullptr);
        window = hub->GetModule37Window();
        ASSERT_NE(window, nullptr);
        player = AppGlobals::GetSession();
        ASSERT_NE(player, nullptr);
        // Enough for the cheap items and the refills; tests about a shortage set their own amount.
        player->SetCurrency1(1000);
        player->SetCurrency2(1000);
        // Not the start-up data sequence's retry boxes (its downloads fail here).
        AppGlobals::SetMessageBoxHandler([this](engine::GameObject* anchor, std::string_view text,
                                                std::function<void()> ok, int) {
            if (anchor && anchor->GetComponent<CStartupDataSequence>()) return;
            boxes.emplace_back(text);
            // The box is not answered here. Its confirmation is kept, so a test decides whether
            // and when to run it, and a later box replaces it.
            confirm = std::move(ok);
        });
    }
    // The handler and the clock both refer to this fixture, so they are removed before it goes
    // away. The resource root is reset after the base has finished.
    void TearDown() override {
        AppGlobals::SetMessageBoxHandler(nullptr);
        engine::DateTime::SetNowSource(nullptr);
        Module19FamilyFixture::TearDown();
        engine::Resources::SetRoot({});
    }

    // One entry as the server would send it. The defaults give a usable entry, so a test names
    // just the fields it is about; designated initializers must keep the order of declaration.
    struct TRecord {
        int slot = 1;
        int kind = 5;
        int grade = 30;
        int gradeLimit = 100;
        // Seconds left for the item at the front of the queue. The window reads the 16 bits as
        // unsigned, so a negative number here stands for 32768 and more.
        std::int16_t head = 0;
        std::vector<std::int16_t> queue = {};
        int actionAllowed = 0;
    };
    // Writes a record in the order the controller reads it. The grade's limit comes before limits
    // A and B, the grade itself after them, so the two must not be put side by side. Amount A of
    // 15 and limit A of 60 are what the gauge labels show as "15" and "/60".
    static std::string Record(const TRecord& r) {
        std::string m = Msg({r.slot, r.kind, r.gradeLimit});
        m += U32Bytes(60) + U32Bytes(80);  // limits A and B
        m += Msg({r.grade});
        m += U32Bytes(15) + U32Bytes(20);  // amounts A and B
        U16(m, static_cast<std::uint16_t>(r.head));
        U16(m, 7);
        U16(m, 8);
        // The last byte tells how many two-byte keys follow. As records stand back to back in the
        // message, a wrong count would shift the reading of all records after it.
        m += Msg({1, 2, r.actionAllowed, static_cast<int>(r.queue.size())});
        for (std::int16_t v : r.queue) U16(m, static_cast<std::uint16_t>(v));
        return m;
    }
    // A fresh table with these records (the selection back to 1).
    void Entries(const std::vector<TRecord>& records) {
        // Without the reset, entries of an earlier case that the new message does not name could
        // remain in the table.
        module37->ResetEntries();
        std::string m = Msg({37, 6});
        I32(m, 300);
        for (const TRecord& r : records) m += Record(r);
        module37->HandleMessage(m);
    }
    void Open() {
        window->RequestOpen();
        ASSERT_TRUE(window->IsShown()) << testing::PrintToString(Lines());
    }
    // Looks below the current root, which is null while the window is closed.
    engine::GameObject* Child(std::string_view path) const { return CCommonUtil::FindChild(window->GetRoot(), path); }
    std::string Label(std::string_view path) const {
        UILabel* label = CCommonUtil::FindChildComponent<UILabel>(window->GetRoot(), path);
        return label ? label->text() : "(none)";
    }
    // Joined like the countdown over the model, so that both can be compared with the same string.
    std::string Totals() const {
        return Label("State/TotalHours") + ":" + Label("State/TotalMinutes") + ":" + Label("State/TotalSeconds");
    }
    // The clock moves before the frame, so that frame sees a changed second and the countdowns
    // take one step.
    void NextSecond() {
        now += 1000;
        Frame();
    }
    // The requests of module 37 the server received, waited for.
    std::vector<std::string> Sent37(int command, std::size_t count) {
        // Waits until the given number has arrived, then returns the whole list, so a surplus
        // request that has arrived fails the comparison as well.
        SentUntil(37, command, count);
        return Sent(37, command);
    }

    CModule37Controller* module37 = nullptr;
    W* window = nullptr;
    CPlayerInfo* player = nullptr;
    std::vector<std::string> boxes;
    std::function<void()> confirm;
    // Milliseconds, starting on a full minute: 1,700,000,040 is divisible by 60.
    std::int64_t now = 1'700'000'040'000;
};

// Entry 2 has kind 0 and counts as empty, 0 and 11 lie outside the range; in these cases the
// selection stays on 1. Entry 10 is the upper end and is accepted.
TEST_F(Module37WindowTest, ShowStateTakesOnlyKeyedEntriesOneToTen) {
    Entries({{.slot = 1, .kind = 5}, {.slot = 2, .kind = 0}, {.slot = 10, .kind = 6, .grade = 40}});
    Open();
    EXPECT_EQ(window->GetSelectedIndex(), 1);
    EXPECT_EQ(Label("Info/GaugeAValue"), "15");
    EXPECT_EQ(Label("Info/GaugeAMax"), "/60");
    for (int index : {0, 11, 2}) {
        window->ShowState(index);
        EXPECT_EQ(window->GetSelectedIndex(), 1) << index;
    }
    window->ShowState(10);
    EXPECT_EQ(window->GetSelectedIndex(), 10);
    EXPECT_EQ(Label("Info/GaugeCValue"), "40");
    // The number at the end of the sprite name is the entry's kind.
    EXPECT_EQ(CCommonUtil::FindChildComponent<UISprite>(window->GetRoot(), "Info/PageArea/PageSprite")->spriteName(),
              "m37_page_6");
}

// The front item is covered by the seconds in head, so its own duration is not added. In the first
// case 70 + 0 + 90 = 160, and the zero keys add nothing. In the second, 15 minutes give 10 + 900 =
// 910.
TEST_F(Module37WindowTest, QueueTotalsAddTheDurationsBehindTheHead) {
    struct TCase {
        int kind;
        std::vector<std::int16_t> queue = {};
        std::int16_t head;
        int current;
        int total;
    } cases[] = {
        {5, {0, 11, 12, 0}, 70, 70, 160},  // 0 and 1.5 minutes at positions 2 and 3
        {4, {11, 2000}, 10, 10, 910},      // key 2000 lasts 15 minutes on value type 4
        {5, {11, 2000}, 10, 10, 610},      // and its own 10 elsewhere
        {5, {}, 0, 0, 0},
    };
    // The window is already open when the table is replaced, so ShowState is what brings the new
    // entry's countdowns in.
    Open();
    for (const TCase& c : cases) {
        Entries({{.slot = 1, .kind = c.kind, .head = c.head, .queue = c.queue}});
        window->ShowState(1);
        EXPECT_EQ(window->GetCurrentCountdown(), c.current) << c.kind;
        EXPECT_EQ(window->GetTotalCountdown(), c.total) << c.kind;
    }
    EXPECT_EQ(Label("State/Model/Countdown"), "00:00:00");
    EXPECT_EQ(Totals(), "00:00:00");
}

// Item 14 lasts 10,000,000,000 minutes, far more than 32 bits of seconds can hold, and counts as
// INT32_MAX. The sum is formed unsigned, 5 + 2147483647 = 2147483652, and its low 16 bits, 4, are
// the total.
TEST_F(Module37WindowTest, ADurationBeyondTheIntegerRangeDoesNotOverflowTheTotal) {
    Open();
    Entries({{.slot = 1, .kind = 5, .head = 5, .queue = {11, 14}}});
    window->ShowState(1);
    EXPECT_EQ(window->GetCurrentCountdown(), 5);
    EXPECT_EQ(window->GetTotalCountdown(), static_cast<std::uint16_t>(5u + static_cast<std::uint32_t>(INT32_MAX)));
}

// A single queued item makes the total equal to the current countdown. The head of 36005 does not
// fit a signed 16-bit number and is passed as its negative twin; a second later 36004 must read as
// 10:00:04, which proves the unsigned reading.
TEST_F(Module37WindowTest, CountdownsTickOncePerChangedSecondWithTheirFillText) {
    struct TCase {
        std::int16_t head;
        const char* shown;
    } cases[] = {{std::int16_t(36005 - 65536), "10:00:04"}, {3600, "00:59:59"}, {11, "00:00:10"}};
    Open();
    for (const TCase& c : cases) {
        Entries({{.slot = 1, .kind = 5, .head = c.head, .queue = {11}}});
        window->ShowState(1);
        NextSecond();
        EXPECT_EQ(Label("State/Model/Countdown"), c.shown);
        EXPECT_EQ(Totals(), c.shown);
        Frame();  // the same second: no second step
        EXPECT_EQ(Label("State/Model/Countdown"), c.shown);
    }
}

// The entry arrives while the window has no root and its update sleeps. Opening has to wake it in
// time for the first changed second to count: from 11 to 10.
TEST_F(Module37WindowTest, WithoutARootTheUpdateSleepsAndTheOpenedWindowCountsInItsFirstSecond) {
    Entries({{.slot = 1, .kind = 5, .head = 11, .queue = {11}}});
    Frame();
    EXPECT_TRUE(window->updateAsleep());
    Open();
    window->ShowState(1);
    NextSecond();
    EXPECT_EQ(Label("State/Model/Countdown"), "00:00:10");
}

// Showing the same entry twice must not start a second request, so the lines naming the bundle are
// counted before and after. The failure is reported by hand; it clears the pending name and leaves
// no model behind.
TEST_F(Module37WindowTest, AModelOutsideTheResourcesIsRequestedOnceAndAFailureOnlyForgetsIt) {
    Open();
    Entries({{.slot = 1, .kind = 5, .head = 30, .queue = {11}}});
    window->ShowState(1);
    EXPECT_EQ(window->GetPendingModelName(), "m37model_1_5");
    const std::size_t requests = LinesWith("m37model_1_5").size();
    window->ShowState(1);  // the same name: neither cancelled nor asked again
    EXPECT_EQ(window->GetPendingModelName(), "m37model_1_5");
    EXPECT_EQ(LinesWith("m37model_1_5").size(), requests);
    window->OnModelBundleFailed();
    EXPECT_EQ(window->GetPendingModelName(), "");
    EXPECT_EQ(window->GetModelObject(), nullptr);
}

// From 3 the steps run to 7, over the end to 1, back over the start to 7 and on to 3. Entries
// without a record are passed over.
TEST_F(Module37WindowTest, NextAndPreviousSkipEmptyEntriesAndWrap) {
    Entries({{.slot = 1}, {.slot = 3}, {.slot = 7}});
    Open();
    window->ShowState(3);
    struct TStep {
        bool next;
        int expected;
    } steps[] = {{true, 7}, {true, 1}, {false, 7}, {false, 3}};
    for (const TStep& s : steps) {
        if (s.next) window->ShowNextEntry();
        else window->ShowPreviousEntry();
        EXPECT_TRUE(window->IsBusy());
        window->ShowNextEntry();  // ignored while the slide runs
        // Longer than the slide. If the second call had been taken, the selection would be one
        // entry further than expected.
        Seconds(0.55);
        EXPECT_FALSE(window->IsBusy());
        EXPECT_EQ(window->GetSelectedIndex(), s.expected);
    }
}

// With entry 4 alone there is no other entry to turn to, so both directions must leave the window
// idle instead of sliding back to the same page.
TEST_F(Module37WindowTest, OneKeyedEntryHasNoPagingAndNoSlide) {
    Entries({{.slot = 4}});
    window->ResetSelectedIndex();
    Open();
    EXPECT_FALSE(Child("Info/NextButton")->activeSelf()) << "paging shows with more than one entry";
    window->ShowState(4);
    window->ShowNextEntry();
    window->ShowPreviousEntry();
    EXPECT_FALSE(window->IsBusy());
}

// A move to the left turns to the next entry, a move to the right to the previous one, which from
// 1 wraps to 7. At 35 the page slides back, so the window is busy although the selection stays.
// Without any movement there is nothing to slide.
TEST_F(Module37WindowTest, SwipesTurnFromAFifthOfThePageAndSnapBackBelowIt) {
    testing_support::InputInjector input{*world};
    // The page sprite is 180 wide: a fifth is 36.
    struct TCase {
        float dx;
        int expected;
        bool busyAfterRelease;
    } cases[] = {{-36.0f, 3, true}, {36.0f, 7, true}, {-35.0f, 1, true}, {0.0f, 1, false}};
    Entries({{.slot = 1}, {.slot = 3}, {.slot = 7}});
    Open();
    for (const TCase& c : cases) {
        window->ShowState(1);
        // The press has to pass through a frame before the handler is called, so that the input
        // already reports the pointer there as the start of the swipe.
        input.Press({400.0f, 300.0f});
        Frame();
        window->OnPageAreaPress();
        input.Release({400.0f + c.dx, 300.0f});
        Frame();
        EXPECT_FALSE(window->IsPagePressed()) << c.dx;
        EXPECT_EQ(window->IsBusy(), c.busyAfterRelease) << c.dx;
        Seconds(0.55);
        EXPECT_FALSE(window->IsBusy());
        EXPECT_EQ(window->GetSelectedIndex(), c.expected) << c.dx;
    }
}

// The turn is still sliding when the finger goes up. The press must end all the same, or the page
// would go on following the pointer after the slide.
TEST_F(Module37WindowTest, AReleaseDuringASlideEndsThePressSoThePageStopsFollowing) {
    testing_support::InputInjector input{*world};
    Entries({{.slot = 1}, {.slot = 3}});
    Open();
    window->ShowNextEntry();
    input.Press({400.0f, 300.0f});
    Frame();
    window->OnPageAreaPress();
    input.Release({390.0f, 300.0f});
    Frame();
    EXPECT_TRUE(window->IsBusy());
    EXPECT_FALSE(window->IsPagePressed());
}

// The limits themselves are outside: 15 and 197 for x and 115 for y fail, while 16, 196.9 and
// 114.9 are still in.
TEST_F(Module37WindowTest, TheDropZoneIsOpenOnAllFourSides) {
    struct TCase {
        float x, y;
        bool inside;
    } cases[] = {{16, 24, true}, {15, 24, false}, {197, 50, false}, {196.9f, 114.9f, true}, {100, 115, false}};
    for (const TCase& c : cases) EXPECT_EQ(W::IsInDropZone(c.x, c.y), c.inside) << c.x << "," << c.y;
}

// Each refused case breaks one condition: grade 30 against the 31 item 12 needs, 1000 held against
// a price of 5000, and eight items in the queue. With seven queued there is room for one more, and
// the item is sent.
TEST_F(Module37WindowTest, PlacingChecksTheEntryTheGaugeTheCurrencyAndTheQueue) {
    Open();
    struct TCase {
        TRecord record;
        int key;
        const char* tip;  // none: sent
    } cases[] = {
        {{.slot = 1, .kind = 5, .grade = 30}, 12, "gauge low"},
        {{.slot = 1, .kind = 5, .grade = 40}, 13, "currency 2 low"},
        {{.slot = 1, .kind = 5, .queue = {11, 11, 11, 11, 11, 11, 11, 11}}, 11, "queue full"},
        {{.slot = 1, .kind = 5, .queue = {11, 11, 11, 11, 11, 11, 11}}, 11, nullptr},
    };
    std::size_t sent = 0;
    for (const TCase& c : cases) {
        Entries({c.record});
        window->ShowState(1);
        // Taken before the attempt, so the check sees that this very case added one tip and does
        // not mistake an older one for it.
        const std::size_t tips = Tips().size();
        window->PlaceItem(c.key);
        if (c.tip) {
            ASSERT_EQ(Tips().size(), tips + 1);
            EXPECT_EQ(Tips().back(), c.tip);
        } else {
            ++sent;
        }
    }
    const auto placed = Sent37(1, sent);
    ASSERT_EQ(placed.size(), 1u);
    // Entry 1, then item key 11 as two bytes with the low one first. The size check above shows
    // that the refused cases sent nothing.
    EXPECT_EQ(placed[0], Msg({37, 1, 1, 11, 0}));
}

TEST_F(Module37WindowTest, TwoTapsPlaceAnItemAndTheAutoButtonSendsTheRememberedOne) {
    Entries({{.slot = 2, .kind = 5}});
    LoadTable(CDataTable07::kTableName, R"(1
{"id":15005,"name":"Auto","key2":15005})");
    ASSERT_TRUE(CTableRegistry::GetTable07()->Load());
    // The unlock is set after its table is loaded and before the window opens, so the auto button
    // is available from the start.
    player->GetUnlockTree().SetUnlocked(W::kAutoUnlock, true, false);
    Open();
    window->ShowState(2);
    EXPECT_EQ(window->GetRememberedItem(2), 0);
    window->OnItemClick(2000);
    // With no remembered item the first tap arms it through the auto button
    // and, armed now, places it.
    EXPECT_EQ(window->GetRememberedItem(2), 2000);
    EXPECT_EQ(window->GetArmedItemKey(), 2000);
    // Now that an item is remembered, the first tap on another one just arms and marks it; the
    // second tap places it.
    window->OnItemClick(11);
    EXPECT_EQ(window->GetArmedItemKey(), 11);
    EXPECT_TRUE(Child("State/List1/Row1/Marker")->activeSelf());
    window->OnItemClick(11);
    window->OnAutoPlace();
    // 0xD0, 0x07 is 2000 with the low byte first, so the two placings arrive in the order of the
    // taps. The auto request then carries 11: the item remembered for entry 2 has moved on from
    // 2000.
    EXPECT_EQ(Sent37(1, 2), (std::vector<std::string>{Msg({37, 1, 2, 0xD0, 0x07}), Msg({37, 1, 2, 11, 0})}));
    EXPECT_EQ(Sent37(13, 1), (std::vector<std::string>{Msg({37, 13, 2, 11, 0})}));
}

// The entry keeps its kind but has its filled flag taken away. Click, press and refill must then
// stop at the tip, before anything is armed, held, remembered or opened.
TEST_F(Module37WindowTest, OnAnEntryWithoutDataItemsOnlyTip) {
    Entries({{.slot = 1}});
    Open();
    module37->ResetEntries();
    Entries({{.slot = 1, .kind = 5}});
    // A kind without the filled flag: the table is built again and only the kind set.
    const_cast<TModule37Entry&>(module37->GetEntryList()[1]).filled = false;
    window->OnItemClick(11);
    window->OnItemPress(11);
    window->OnRefillButton();
    EXPECT_EQ(Tips(), (std::vector<std::string>{"no data"})) << "one tip of a text shows at a time";
    EXPECT_EQ(window->GetArmedItemKey(), 0);
    EXPECT_EQ(window->GetHeldItemKey(), 0);
    EXPECT_EQ(window->GetRememberedItem(1), 0);
    EXPECT_FALSE(window->IsDialogOpen());
}

// The tonic's value is 7, and 7 * 1.5 = 10.5 is shown as 10. Durations keep a fraction where there
// is one, as in 1.5, and show none for 20.
TEST_F(Module37WindowTest, ValueTypeThreeRaisesTheTonicsValueByHalf) {
    Entries({{.slot = 1, .kind = 3}});
    Open();
    window->ShowItemDetail(2001);
    EXPECT_EQ(Label("Detail/Name"), "Tonic 10");
    EXPECT_EQ(Label("Detail/Duration"), "20 min");
    window->ShowItemDetail(12);
    EXPECT_EQ(Label("Detail/Duration"), "1.5 min");
}

// The costs fit 1.8 for a point missing up to 100: 100 points give 180, 90 give 162, and a single
// point, 1.8, is shown as 2. Holding exactly the cost is enough.
TEST_F(Module37WindowTest, RefillCostsAndShortages) {
    Open();
    struct TCase {
        int grade;
        std::uint32_t currency;
        const char* cost;
        bool sent;
    } cases[] = {{99, 1, "cost 2", false}, {99, 2, "cost 2", true}, {0, 180, "cost 180", true}, {10, 161, "cost 162", false}};
    std::size_t sent = 0;
    for (const TCase& c : cases) {
        Entries({{.slot = 1, .kind = 5, .grade = c.grade}});
        player->SetCurrency1(c.currency);
        window->OnRefillButton();
        EXPECT_EQ(Label("RefillDialog/CostLabel"), c.cost);
        EXPECT_TRUE(window->IsDialogOpen());
        window->ConfirmRefill();
        // The dialog closes after a confirmation whether the request went out or the currency was
        // short.
        EXPECT_FALSE(window->IsDialogOpen());
        EXPECT_FALSE(Child("RefillDialog")->activeSelf());
        if (c.sent) ++sent;
        else EXPECT_EQ(Tips().back(), "currency 1 low");
    }
    EXPECT_EQ(Sent37(7, sent).size(), sent);
    // At the limit there is nothing to refill, so the button gives a tip and opens no dialog.
    Entries({{.slot = 1, .kind = 5, .grade = 100}});
    window->OnRefillButton();
    EXPECT_EQ(Tips().back(), "full");
    EXPECT_FALSE(window->IsDialogOpen());
}

// Entry 1 lacks one point and entry 4 is full, so the panel can show a refill, a shortage and a
// refusal in one run. Between them lie empty entries, which the step to the neighbour passes over.
TEST_F(Module37WindowTest, TheBoostPanelShowsItsEntryAndRefills) {
    Entries({{.slot = 1, .kind = 5, .grade = 99}, {.slot = 4, .kind = 6, .grade = 100}});
    module37->HandleMessage(Msg({37, 4, 12, 1, 0, 0, 0, 0}));  // no timer yet
    Open();
    window->OpenBoostPanel();
    EXPECT_TRUE(Child("BoostPanel")->activeSelf());
    EXPECT_EQ(Label("BoostPanel/GaugeValue"), "99");
    EXPECT_EQ(Label("BoostPanel/GaugeMax"), "/100");
    EXPECT_FALSE(Child("BoostPanel/ItemPart")->activeSelf()) << "no item 10012";
    EXPECT_FLOAT_EQ(Child("BoostPanel/ItemButton")->transform()->localPosition().x, 103.5f);
    // A shortage keeps the boost refill dialog open.
    player->SetCurrency1(1);
    window->OpenBoostRefillDialog();
    EXPECT_EQ(Label("BoostPanel/BoostRefillDialog/CostLabel"), "boost cost 2");
    window->ConfirmBoostRefill();
    EXPECT_EQ(Tips().back(), "currency 1 low");
    EXPECT_TRUE(Child("BoostPanel/BoostRefillDialog")->activeSelf());
    // Exactly the cost. The dialog left open by the shortage can be confirmed again without
    // reopening, and the refill goes out as the same command 7 the ordinary dialog uses.
    player->SetCurrency1(2);
    window->ConfirmBoostRefill();
    EXPECT_FALSE(Child("BoostPanel/BoostRefillDialog")->activeSelf());
    EXPECT_EQ(Sent37(7, 1), (std::vector<std::string>{Msg({37, 7, 1})}));
    // A boost item needs one in the bag.
    window->OnUseBoostItem(2);
    // The next entry is full: the boost item only tips, whatever the bag holds.
    window->ShowBoostNeighbour(1);
    // The neighbour is shown after the slide, so the entry index is read when it has ended.
    Seconds(0.55);
    EXPECT_EQ(window->GetBoostEntryIndex(), 4);
    window->OnUseBoostItem(2);
    EXPECT_EQ(Tips().back(), "full");
    // Neither attempt to use the boost item sent a request: the first had no item in the bag, the
    // second met a full entry.
    EXPECT_TRUE(Sent(37, 10).empty());
    window->CloseBoostPanel();
    EXPECT_FALSE(window->IsDialogOpen());
}

// With both grades at 0 the request goes out without a question, one grade of 40 brings the box up
// first, and with both at 100 there is nothing to refill and a tip appears.
TEST_F(Module37WindowTest, RefillAllAsksOnlyWhenAGaugeHasStarted) {
    Open();
    struct TCase {
        std::vector<TRecord> records;
        bool asked;
        bool sent;
    } cases[] = {
        {{{.slot = 1, .grade = 0}, {.slot = 2, .grade = 0}}, false, true},
        {{{.slot = 1, .grade = 0}, {.slot = 2, .grade = 40}}, true, true},
        {{{.slot = 1, .grade = 100}, {.slot = 2, .grade = 100}}, false, false},
    };
    std::size_t sent = 0;
    for (const TCase& c : cases) {
        module37->ResetEntries();
        Entries(c.records);
        boxes.clear();
        window->OnRefillAll();
        EXPECT_EQ(boxes.size(), c.asked ? 1u : 0u);
        // Where a box was shown, the request depends on its confirmation, so the kept function is
        // run here.
        if (c.asked) confirm();
        if (c.sent) ++sent;
        else EXPECT_EQ(Tips().back(), "full");
    }
    EXPECT_EQ(Sent37(11, sent).size(), sent);
}

// The message carries minutes and the text is made from seconds: 60 minutes are 3600 s and read
// 1h0m0s. Zero gives an empty text, not a row of zeros. No window is opened, as the text comes
// from a static function.
TEST_F(Module37WindowTest, TheBoostCountdownTextSpellsHoursOnlyWhenThereAreAny) {
    struct TCase {
        std::uint32_t minutesSelector;
        int extraSeconds;
        const char* text;
    } cases[] = {{0, 0, ""}, {1, 0, "T1m0s"}, {60, 0, "T1h0m0s"}};
    Entries({{.slot = 1}});
    for (const TCase& c : cases) {
        std::string m = Msg({37, 4, 12, 1});
        m += U32Bytes(c.minutesSelector);
        module37->HandleMessage(m);
        EXPECT_EQ(W::FormatCountdownText(1), c.text);
    }
    // 3725 s and 59 s, reached by the controller's own countdown.
    module37->HandleMessage(Msg({37, 4, 12, 1}) + U32Bytes(63));  // 3780 s
    // A tick counts when its second differs from the one before, so the argument changes each
    // time. 55 steps take 3780 down to 3725, which is 3600 + 2 * 60 + 5.
    for (int s = 0; s < 55; ++s) module37->Tick(static_cast<std::uint8_t>(s + 1));
    EXPECT_EQ(W::FormatCountdownText(1), "T1h2m5s");
    module37->HandleMessage(Msg({37, 4, 12, 1}) + U32Bytes(1));
    // One step from 60 to 59 s. The hours are left out, but the minutes are written even at 0.
    module37->Tick(57);
    EXPECT_EQ(W::FormatCountdownText(1), "T0m59s");
}

// The empty queue is reported although the count of 2 would allow collecting; with an item queued
// and a count of 0 the refusal names the entry by its caption. When both are there, the request
// carries the entry's number.
TEST_F(Module37WindowTest, CollectNeedsACountAndAQueuedItem) {
    Open();
    Entries({{.slot = 1, .kind = 5, .actionAllowed = 2}});
    window->ShowState(1);
    window->OnCollect();
    EXPECT_EQ(Tips().back(), "queue empty");
    Entries({{.slot = 1, .kind = 5, .queue = {11}, .actionAllowed = 0}});
    window->ShowState(1);
    window->OnCollect();
    EXPECT_EQ(Tips().back(), Label("EntryCaption") + " refused");
    Entries({{.slot = 1, .kind = 5, .queue = {11}, .actionAllowed = 2}});
    window->ShowState(1);
    window->OnCollect();
    EXPECT_EQ(Sent37(14, 1), (std::vector<std::string>{Msg({37, 14, 1})}));
}

// The cost is 30 * (level + 1): 30 at level 0, 300 at level 9. At level 10 the label would read
// 330, but the button is hidden and confirming sends nothing, even with 1000 held.
TEST_F(Module37WindowTest, LevelUpCostsThirtyALevelAndStopsAtTen) {
    Open();
    struct TCase {
        int level;
        std::uint32_t currency;
        const char* cost;
        bool sent;
        bool buttonShown;
    } cases[] = {{0, 30, "level 30?", true, true}, {0, 29, "level 30?", false, true},
                 {9, 300, "level 300?", true, true}, {10, 1000, "level 330?", false, false}};
    std::size_t sent = 0;
    for (const TCase& c : cases) {
        player->SetModule37Tier(static_cast<std::uint8_t>(c.level));
        // Setting the tier on the player is followed by this call, which brings the level-up
        // button in line with it.
        CModule37Controller::UpdateTierParts();
        EXPECT_EQ(Child("LevelUpButton")->activeSelf(), c.buttonShown) << c.level;
        player->SetCurrency1(c.currency);
        window->OpenLevelUpDialog();
        EXPECT_EQ(Label("LevelUpDialog/CostLabel"), c.cost);
        window->ConfirmLevelUp();
        // The dialog closes in all four cases, sent or not.
        EXPECT_FALSE(Child("LevelUpDialog")->activeSelf());
        if (c.sent) ++sent;
    }
    EXPECT_EQ(Sent37(12, sent).size(), sent);
}

// Closing gives up the bundle still being waited for and the root, but the selected entry belongs
// to the window object and outlives both. Resetting the table is what puts it back to 1.
TEST_F(Module37WindowTest, CloseDropsThePendingModelAndTheSelectionSurvives) {
    Entries({{.slot = 1}, {.slot = 3, .head = 5, .queue = {12}}});
    Open();
    window->ShowState(3);
    EXPECT_FALSE(window->GetPendingModelName().empty());
    window->Close();
    EXPECT_EQ(window->GetPendingModelName(), "");
    EXPECT_EQ(window->GetRoot(), nullptr);
    EXPECT_EQ(window->GetSelectedIndex(), 3);
    module37->ResetEntries();
    EXPECT_EQ(window->GetSelectedIndex(), 1);
}

// No frame and no ShowState follow the setters, so the open window must be told of the change by
// the setters themselves.
TEST_F(Module37WindowTest, TheCurrencySettersRefreshTheLabels) {
    Entries({{.slot = 1}});
    Open();
    player->SetCurrency1(4321);
    player->SetCurrency2(99);
    EXPECT_EQ(Label("Currency/Currency1"), "4321");
    EXPECT_EQ(Label("Currency/Currency2"), "99");
}

}  // namespace module37_window_test
