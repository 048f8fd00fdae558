// The runner against a loopback server: a reported token whose condition asks
// the server sends the five-byte module 6 request, the wait indicator shows
// after three seconds, and the server's decision runs the branch and queues
// its successor, which starts only in main play.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../net/NetFixture.h"
#include "assets/sound/CAudioClipStore.h"
#include "assets/sound/CSoundManager.h"
#include "core/CIdleMonitor.h"
#include "support/TableBundles.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable07.h"
#include "core/CManagerHub.h"
#include "engine/gui/GUI.h"
#include "engine/objects/GameObject.h"
#include "events/CEventManager.h"
#include "events/CEventRunner.h"
#include "events/CEventToken.h"
#include "events/CMessageHandlerTable.h"
#include "events/CStateRefresher.h"
#include "feedback/CWaitIndicator.h"
#include "net/CRequestThrottle.h"
#include "scenes/CDialogueWindow.h"
#include "player/CUnlockTree.h"
#include "support/InputInjector.h"
#include "support/TestEventMessages.h"

namespace {

constexpr std::int32_t kAskServer = 40;   // a condition that asks the server
constexpr std::int32_t kRecordAction = 41;
constexpr std::int32_t kEndAction = 42;   // answers -1

// Gives each test a fresh manager and runner whose server condition and two recording actions are
// bound by hand. A test installs events, enters main play, reports a token and lets frames pass,
// because reporting queues an event and a frame starts it. What ran is then read from ran, and
// what is still to come from the runner's queue.
class EventRunnerTest : public NetFixture {
protected:
    void SetUp() override {
        MakeConnection();
        // The id and the name both go into the key that scrambles tokens and requests, so they are
        // set before the first token is made. The server messages below are built with the same
        // 4242 and Ayla; other values would decode to another id.
        Session().playerId = 4242;
        Session().SetName("Ayla");
        hub = MakeHub();
        manager = engine::GameObject::Create(std::string(CEventManager::kObjectName))->AddComponent<CEventManager>();
        Frame();
        runner = manager->GetRunner();
        ASSERT_NE(runner, nullptr);
        // Returns 5, the code that selects no branch and leaves the runner waiting. RequestEvent
        // has by then noted the id as pending, so that the decision can clear it later.
        runner->SetConditionHandler(kAskServer, EventConditionHandler([this](TEventContent& e) {
                                        runner->GetHandlerTable()->RequestEvent(e.Id);
                                        return 5;
                                    }));
        // Returning 0 lets the runner go on to queue the event's successor, while the -1 of the
        // other handler ends the chain after its entry has been recorded.
        auto record = [this](TEventContent& e, std::int32_t branch) {
            ran.push_back({e.Id, branch});
            return 0;
        };
        runner->SetActionHandler(kRecordAction, EventContentHandler(record));
        runner->SetActionHandler(kEndAction, EventContentHandler([this](TEventContent& e, std::int32_t branch) {
                                     ran.push_back({e.Id, branch});
                                     return -1;
                                 }));
    }

    void Install(std::vector<TEventContent> rows) {
        manager->InstallEvents(static_cast<std::int32_t>(rows.size()), &rows);
    }

    // Left out, the second action and successor are 0. Branches 2 and 4 then find no successor,
    // and code 4 falls back to the event's own id.
    static TEventContent Event(std::int32_t id, std::int32_t condition, std::int32_t action1, std::int32_t next1,
                               std::int32_t action2 = 0, std::int32_t next2 = 0) {
        TEventContent e;
        e.Id = id;
        e.ConditionNo = condition;
        e.Action1No = action1;
        e.Next1 = next1;
        e.Action2No = action2;
        e.Next2 = next2;
        return e;
    }

    // Reaches main play by way of the idle timeout after one trigger of the idle monitor, and
    // checks that the hub took the state. A failed ASSERT here returns from this helper alone; the
    // calling test runs on.
    void EnterMainPlay() {
        mc->GetIdleMonitor()->TriggerOnce();
        hub->SetGameState(CManagerHub::kStateIdleTimeout);
        hub->SetGameState(CManagerHub::kStateMainPlay);
        ASSERT_EQ(hub->GetGameState(), CManagerHub::kStateMainPlay);
    }

    // The three steps build on one another: the client connects, the server accepts it, and frames
    // run until the connection itself reports the link. Tests that look at what the server
    // received need this first, as the runner can also wait with no link at all.
    void Connect() {
        ASSERT_TRUE(connection->Connect("127.0.0.1", server.Port(), 3));
        ASSERT_TRUE(server.WaitForClient());
        ASSERT_TRUE(FramesUntil([&] { return connection->IsConnected(); }, 0));
    }

    std::string Token(std::int32_t id) { return CEventToken::Make(id); }

    struct TRan {
        std::int32_t id;
        std::int32_t branch;
        bool operator==(const TRan&) const = default;
    };
    CManagerHub* hub = nullptr;
    CEventManager* manager = nullptr;
    CEventRunner* runner = nullptr;
    std::vector<TRan> ran;
};

TEST_F(EventRunnerTest, AServerConditionRequestsWaitsAndRunsTheDecidedBranch) {
    Install({Event(500, kAskServer, kRecordAction, 501), Event(501, 0, 1, 0)});
    runner->SetActionHandler(1, EventContentHandler([this](TEventContent& e, std::int32_t b) {
                                 ran.push_back({e.Id, b});
                                 return 0;
                             }));
    Connect();
    EnterMainPlay();

    ASSERT_TRUE(manager->ReportEventToken(Token(500)));
    Frame(0);
    // The request: module 6 and the scrambled id, nothing else.
    ASSERT_TRUE(FramesUntil([&] { return !server.Received().empty(); }, 0));
    const std::string request = server.Received().back().payload;
    ASSERT_EQ(request.size(), 5u);
    EXPECT_EQ(testing_support::DecodeEventRequest(request, 4242, "Ayla"), 500);
    EXPECT_NE(testing_support::DecodeEventRequest(request, 4243, "Ayla"), 500);  // tied to the player
    EXPECT_EQ(runner->GetRunState(), CEventRunner::kStateWaiting);
    EXPECT_EQ(manager->GetPendingRequests(), std::vector<std::int32_t>{500});

    CWaitIndicator* wait = AppGlobals::GetWaitIndicator();
    ASSERT_NE(wait, nullptr);
    // The delay is three seconds: after 2.5 the indicator holds no key, and after 2.5 + 1.0 = 3.5
    // it holds one.
    Seconds(2.5);
    EXPECT_EQ(wait->GetServerWait().GetKeyCount(), 0);
    Seconds(1.0);
    EXPECT_EQ(wait->GetServerWait().GetKeyCount(), 1);

    // Reported again while pending: branch 0, no second request.
    manager->ReportEventToken(Token(500));
    Frame();
    EXPECT_TRUE(ran.empty());

    // The decision leaves main play out of the picture: branch 1 runs now,
    // its successor waits for main play.
    hub->SetGameState(CManagerHub::kStateWaitingBundle);
    server.Send(testing_support::EventDecisionMessage(500, 1, 4242, "Ayla"));
    ASSERT_TRUE(FramesUntil([&] { return !ran.empty(); }, 0)) << testing::PrintToString(Lines());
    EXPECT_EQ(ran, (std::vector<TRan>{{500, 1}}));
    EXPECT_TRUE(manager->GetPendingRequests().empty());
    EXPECT_EQ(runner->GetReportedEvents(), std::deque<std::int32_t>{501});
    EXPECT_EQ(wait->GetServerWait().GetKeyCount(), 0);
    // Three more frames outside main play must leave 501 in the queue; the first frame after the
    // state returns runs it.
    Frames(3);
    EXPECT_EQ(ran.size(), 1u);
    hub->SetGameState(CManagerHub::kStateMainPlay);
    ASSERT_EQ(hub->GetGameState(), CManagerHub::kStateMainPlay);
    Frame();
    EXPECT_EQ(ran, (std::vector<TRan>{{500, 1}, {501, 1}}));
    EXPECT_EQ(server.Received().size(), 1u);
}

TEST_F(EventRunnerTest, TheServerWaitTimesOutButTheRunnerKeepsWaitingUntilAReset) {
    Install({Event(600, kAskServer, kRecordAction, 0)});
    EnterMainPlay();
    manager->ReportEventToken(Token(600));
    Frame();
    ASSERT_EQ(runner->GetRunState(), CEventRunner::kStateWaiting);
    CWaitIndicator* wait = AppGlobals::GetWaitIndicator();
    Seconds(10);
    EXPECT_EQ(wait->GetServerWait().GetKeyCount(), 1);
    // 10 + 10.5 = 20.5 seconds in all. The indicator's key shows at 10 and is gone by 20.5, and
    // the start time goes back to 0, yet the state stays waiting: the end of the display is not
    // the end of the wait.
    Seconds(10.5);
    EXPECT_EQ(wait->GetServerWait().GetKeyCount(), 0);
    EXPECT_EQ(runner->GetWaitStart(), 0.0f);
    EXPECT_EQ(runner->GetRunState(), CEventRunner::kStateWaiting);
    EXPECT_TRUE(runner->IsBusy());
    // The return to the start (as after a lost connection) ends the wait.
    mc->ResetGame(1);
    // The reset clears three things together: the state, the list of pending ids and the busy
    // answer. A request left pending would make a later report of 600 count as a repeat.
    EXPECT_EQ(runner->GetRunState(), CEventRunner::kStateIdle);
    EXPECT_TRUE(manager->GetPendingRequests().empty());
    EXPECT_FALSE(runner->IsBusy());
}

TEST_F(EventRunnerTest, IdleTheManagerSleepsAndAReportOrAServerWaitBringsItBackInTime) {
    Install({Event(700, 0, 1, 0), Event(701, kAskServer, kRecordAction, 0)});
    runner->SetActionHandler(1, EventContentHandler([this](TEventContent& e, std::int32_t b) {
                                 ran.push_back({e.Id, b});
                                 return 0;
                             }));
    EnterMainPlay();
    Frame();
    // With nothing queued the manager stops its updates. A report therefore has to wake it, or the
    // event would stay in the queue.
    EXPECT_TRUE(manager->updateAsleep());
    manager->ReportEventToken(Token(700));
    Frame();
    ASSERT_EQ(ran.size(), 1u) << "run in the frame after the report";
    EXPECT_TRUE(manager->updateAsleep());

    manager->ReportEventToken(Token(701));
    Frame();
    ASSERT_EQ(runner->GetRunState(), CEventRunner::kStateWaiting);
    EXPECT_TRUE(manager->updateAsleep()) << "asleep until the wait indicator is due";
    const float start = runner->GetWaitStart();
    CWaitIndicator* wait = AppGlobals::GetWaitIndicator();
    ASSERT_NE(wait, nullptr);
    // Steps one frame at a time to catch the very frame in which the key appears. The cap of 400
    // keeps a missing indicator from looping for good.
    for (int i = 0; i < 400 && wait->GetServerWait().GetKeyCount() == 0; ++i) Frame();
    const float waited = AppGlobals::GetGameClock() - start;
    EXPECT_GE(waited, CEventRunner::kWaitIndicatorDelay);
    // Together the two limits put waited from the delay up to, but not including, the delay plus
    // one frame. With a delay of 3 seconds the frame before was still under 3.
    EXPECT_LT(waited - kFrame, CEventRunner::kWaitIndicatorDelay) << "shown in the first frame past the delay";
    EXPECT_FALSE(manager->updateAsleep()) << "the wait is watched every frame from then on";
}

TEST_F(EventRunnerTest, BranchesQueueTheirSuccessorsOnePerFrame) {
    // 700: local first action, so branch 1 at once; 710 repeats itself
    // through code 4; 720 ends the chain with -1; 730's action lies in the
    // empty upper half of the action array.
    Install({Event(700, 0, 1, 701), Event(701, 0, 1, 0), Event(720, 0, 211, 721), Event(721, 0, 0, 0),
             Event(730, 0, 0, 0)});
    runner->SetActionHandler(1, EventContentHandler([this](TEventContent& e, std::int32_t b) {
                                 ran.push_back({e.Id, b});
                                 return 0;
                             }));
    runner->SetActionHandler(211, EventContentHandler([this](TEventContent& e, std::int32_t b) {
                                   ran.push_back({e.Id, b});
                                   return -1;
                               }));
    EnterMainPlay();

    // Not in main play: nothing starts, nothing is lost.
    hub->SetGameState(CManagerHub::kStateWaitingBundle);
    // The same id is queued twice; reports of an event that is not pending at the server are not
    // merged.
    manager->ReportEventToken(Token(700));
    manager->ReportEventToken(Token(700));
    Frames(2);
    EXPECT_TRUE(ran.empty());
    hub->SetGameState(CManagerHub::kStateMainPlay);
    Frame();
    EXPECT_EQ(ran, (std::vector<TRan>{{700, 1}}));
    Frame();
    Frame();
    // The queue after each frame, starting from 700, 700: the first run appends 701 and leaves
    // 700, 701; the second leaves 701, 701; the third leaves 701. The fourth frame runs that one,
    // which makes four entries and an idle runner.
    EXPECT_EQ(ran, (std::vector<TRan>{{700, 1}, {700, 1}, {701, 1}}));
    Frame();
    EXPECT_EQ(ran.size(), 4u);
    EXPECT_EQ(runner->GetRunState(), CEventRunner::kStateIdle);

    ran.clear();
    manager->ReportEventToken(Token(720));
    Frames(3);
    EXPECT_EQ(ran, (std::vector<TRan>{{720, 1}}));
    EXPECT_TRUE(runner->GetReportedEvents().empty());
    EXPECT_EQ(runner->GetRunState(), CEventRunner::kStateIdle);

    // Branch code 4 without Next2 requeues the event itself.
    runner->RunEvent(Token(730), 4);
    EXPECT_EQ(runner->GetReportedEvents(), std::deque<std::int32_t>{730});
    runner->Reset();

    // Action numbers 301 to 600 pass the check and find nothing; the
    // successor is still queued.
    Install({Event(740, 0, 450, 741), Event(741, 0, 0, 0), Event(750, 0, 601, 741)});
    runner->RunEvent(Token(740), 1);
    EXPECT_EQ(runner->GetReportedEvents(), std::deque<std::int32_t>{741});
    runner->Reset();
    // The action array has indexes 0 to 600, so 601 fails the check and the event ends before its
    // successor 741 is queued. 450 above is inside the array and merely finds an empty slot.
    runner->RunEvent(Token(750), 1);
    EXPECT_TRUE(runner->GetReportedEvents().empty());
}

TEST_F(EventRunnerTest, TokensOfUnknownEventsAndNonNumbersAreRefused) {
    Install({Event(800, 0, 0, 0)});
    EXPECT_FALSE(manager->ReportEventToken(Token(801)));
    EXPECT_FALSE(manager->ReportEventToken("12ab"));
    EXPECT_FALSE(manager->ReportEventToken(""));
    EXPECT_FALSE(manager->ReportEventToken(Token(0)));
    EXPECT_TRUE(manager->ReportEventToken(Token(800)));
    // Another player's token names another id.
    EXPECT_FALSE(manager->ReportEventToken(CEventToken::Encode(800, CEventToken::KeyFor(4243, "Ayla"))));
    // None of the refused tokens left a trace in the queue. No frame runs in this test, so 800 is
    // still there.
    EXPECT_EQ(runner->GetReportedEvents(), std::deque<std::int32_t>{800});
    TEventContent e;
    EXPECT_TRUE(manager->DecodeEventToken(Token(800), e));
    EXPECT_EQ(e.Id, 800);
}

TEST_F(EventRunnerTest, TheEntryCheckBlocksTheRunnerAndHidesTheInterface) {
    // 900 is blocked by its condition number 19 and 901 by its action number 21; 902 has action 3
    // and stays enabled, so both fields are looked at.
    Install({Event(900, 19, 0, 0), Event(901, 0, 21, 0), Event(902, 0, 3, 0)});
    EXPECT_FALSE(CManagerHub::IsTokenEventEnabled(Token(900)));
    EXPECT_FALSE(CManagerHub::IsTokenEventEnabled(Token(901)));
    EXPECT_TRUE(CManagerHub::IsTokenEventEnabled(Token(902)));
    EXPECT_FALSE(CManagerHub::IsTokenEventEnabled("x"));
    manager->ReportEventToken(Token(902));
    // A queued event does not by itself make the runner busy. No frame runs between the reports,
    // and it is the blocked 900 that changes the answer.
    EXPECT_FALSE(runner->IsBusy());
    manager->ReportEventToken(Token(900));
    EXPECT_TRUE(runner->IsBusy());
}

}  // namespace

namespace {

TEST_F(EventRunnerTest, RunEventTokenRefusesWhileTheHubWaitsForABundleOrChangesRoute) {
    Install({Event(950, 0, 1, 0)});
    EnterMainPlay();
    for (std::int32_t state : {CManagerHub::kStateWaitingBundle, CManagerHub::kStateRouteChange}) {
        hub->SetGameState(state);
        ASSERT_EQ(hub->GetGameState(), state);
        EXPECT_FALSE(manager->RunEventToken(Token(950))) << state;
    }
    EXPECT_TRUE(runner->GetReportedEvents().empty());
    hub->SetGameState(CManagerHub::kStateMainPlay);
    EXPECT_FALSE(manager->RunEventToken(Token(951)));
    EXPECT_FALSE(manager->RunEventToken("not a token"));
    EXPECT_TRUE(manager->RunEventToken(Token(950)));
    // Success means queued, not run: with no frame after the call, 950 is still in the queue. The
    // refused calls before it added nothing.
    EXPECT_EQ(runner->GetReportedEvents(), std::deque<std::int32_t>{950});
}

TEST_F(EventRunnerTest, AResultRequestSendsModule9BeforeTheModule6Request) {
    Connect();
    // No event is installed here, so a request needs an id and no table row. Of 0x102 just the low
    // byte goes out: 0x102 & 0xFF = 0x02, giving the payload 09 02 07.
    manager->RequestEventWithResult(960, 0x102, 7);
    ASSERT_TRUE(FramesUntil([&] { return server.Received().size() >= 2; }, 0));
    const auto received = server.Received();
    EXPECT_EQ(received[0].payload, std::string({'\x09', '\x02', '\x07'}));
    EXPECT_EQ(testing_support::DecodeEventRequest(received[1].payload, 4242, "Ayla"), 960);
    // Asking again only renews the pending time.
    manager->RequestEvent(960);
    EXPECT_EQ(manager->GetPendingRequests(), std::vector<std::int32_t>{960});
    // Ids and times are kept side by side, so one entry in each shows that the second request
    // replaced the time instead of adding a pair.
    EXPECT_EQ(manager->GetPendingTimes().size(), 1u);
}

TEST_F(EventRunnerTest, ADecisionForAnUnknownEventRunsNothingButClearsItsRequest) {
    Install({Event(970, kAskServer, kRecordAction, 0)});
    manager->RequestEvent(971);
    ASSERT_EQ(manager->GetPendingRequests(), std::vector<std::int32_t>{971});
    manager->OnModule6Command1(testing_support::EventDecisionMessage(971, 1, 4242, "Ayla"));
    EXPECT_TRUE(manager->GetPendingRequests().empty());
    EXPECT_TRUE(ran.empty());
    // A cut message is logged and changes nothing.
    manager->RequestEvent(970);
    std::string cut = testing_support::EventDecisionMessage(970, 1, 4242, "Ayla");
    cut.pop_back();
    manager->OnModule6Command1(cut);
    EXPECT_TRUE(ran.empty());
    // The message one byte short is rejected before the pending list is touched, so 970 can still
    // be decided by a complete one.
    EXPECT_EQ(manager->GetPendingRequests(), std::vector<std::int32_t>{970});
    EXPECT_TRUE(HasLine("event decision failed"));
    // Branch 5 from the server puts the runner back into waiting.
    manager->OnModule6Command1(testing_support::EventDecisionMessage(970, 5, 4242, "Ayla"));
    EXPECT_EQ(runner->GetRunState(), CEventRunner::kStateWaiting);
}

}  // namespace

namespace {

TEST_F(EventRunnerTest, Action77TakesTheUnlockTreesPendingGainOnEitherBranch) {
    // The second branch keys the follow-up to the first action as well.
    Install({Event(980, 0, 77, 0), Event(981, 0, 77, 0, 5, 0), Event(982, 0, 5, 0, 77, 0)});
    // 980 has 77 as its first action and takes branch 1. 981 takes branch 2, whose action is 5,
    // and the gain is still taken because Action1No is 77.
    const std::pair<std::int32_t, std::int32_t> cases[] = {{980, 1}, {981, 2}};
    for (auto [id, branch] : cases) {
        Session().GetUnlockTree().SetPendingGainId(12);
        runner->RunEvent(Token(id), branch);
        EXPECT_EQ(Session().GetUnlockTree().GetPendingGainId(), 0) << id;
    }
    Session().GetUnlockTree().SetPendingGainId(12);
    runner->RunEvent(Token(982), 2);
    // 982 has the two actions the other way round: branch 2 selects 77 itself, but Action1No is 5,
    // so the gain of 12 stays.
    EXPECT_EQ(Session().GetUnlockTree().GetPendingGainId(), 12);
}

// The dialogue line's voice stops when the next event starts, not before.
TEST_F(EventRunnerTest, ANewEventStopsTheDialogueVoice) {
    Install({Event(740, 0, kEndAction, 0)});
    CDialogueWindow* dialogue = AppGlobals::GetDialogueWindow();
    ASSERT_NE(dialogue, nullptr);
    dialogue->SetVoiceName("voice_10");
    EnterMainPlay();
    hub->SetGameState(CManagerHub::kStateWaitingBundle);
    manager->ReportEventToken(Token(740));
    Frame();
    EXPECT_EQ(dialogue->GetVoiceName(), "voice_10") << "the event waits for main play";
    hub->SetGameState(CManagerHub::kStateMainPlay);
    Frame();
    EXPECT_TRUE(dialogue->GetVoiceName().empty());
}

// An event with a row in design table 7 asks for its sound's numbered bundle
// when it starts, and the sound plays once the bundle is kept; an event
// without a row asks for nothing.
TEST_F(EventRunnerTest, AStartingEventPlaysTheSoundItsTableRowGives) {
    testing_support::DeliverTableBundle(mc->GetTableRegistry(), dataDir.path(), "tables",
                                        {{"design07", "1\n{\"id\":740,\"name\":\"gate\"}"}});
    ASSERT_TRUE(CTableRegistry::GetTable07()->Load());
    Install({Event(740, 0, kEndAction, 0), Event(741, 0, kEndAction, 0)});
    CAudioClipStore* clips = mc->GetSoundManager()->GetClipStore();
    const std::string bundle = std::string(CAudioClipStore::kNumberedPrefix) + "740";
    EnterMainPlay();
    // 741 goes first, while no bundle has been asked for; after 740 the name would be set and an
    // empty one could no longer be checked.
    manager->ReportEventToken(Token(741));
    Frame();
    EXPECT_TRUE(clips->GetNumberedBundle().empty());
    manager->ReportEventToken(Token(740));
    Frame();
    EXPECT_EQ(clips->GetNumberedBundle(), bundle);
    EXPECT_EQ(clips->GetWaitingEventSound(), bundle);
}

// A condition that fails (branch 2) ends the automatic repetition when its
// number is one the throttle stops on; any other number leaves it running.
TEST_F(EventRunnerTest, AFailedListedConditionEndsTheAutomaticMode) {
    constexpr std::int32_t kListed = 201;
    constexpr std::int32_t kUnlisted = 43;
    for (std::int32_t condition : {kListed, kUnlisted})
        runner->SetConditionHandler(condition, EventConditionHandler([](TEventContent&) { return 2; }));
    // Both conditions return 2, so the recording action sits in the second slot; the first is 0
    // and would leave no entry in ran.
    Install({Event(750, kListed, 0, 0, kRecordAction, 0), Event(751, kUnlisted, 0, 0, kRecordAction, 0)});
    CRequestThrottle* throttle = hub->GetRequestLimiter();
    ASSERT_NE(throttle, nullptr);
    EnterMainPlay();
    const std::pair<std::int32_t, std::int32_t> cases[] = {{751, 1}, {750, 0}};
    for (auto [id, modeAfter] : cases) {
        // ToggleMode switches, so it is called just when the mode is not 1 already. After 751 the
        // mode is still 1 and the second round leaves it alone.
        if (throttle->GetMode() != 1) throttle->ToggleMode(1);
        manager->ReportEventToken(Token(id));
        Frame();
        EXPECT_EQ(throttle->GetMode(), modeAfter) << id;
    }
    EXPECT_EQ(ran, (std::vector<TRan>{{751, 2}, {750, 2}}));
}

// With the debug flag the developer menu shows the runner's state, and its
// button returns a runner waiting for the server to idle.
TEST_F(EventRunnerTest, TheDeveloperMenuShowsTheRunStateAndResetsAWaitingRunner) {
    // Sets the flag for the length of the test; the destructor clears it even when an ASSERT
    // returns early, so later tests start without it.
    struct TDebugFlag {
        TDebugFlag() { AppGlobals::SetDebugFlag(1); }
        ~TDebugFlag() { AppGlobals::SetDebugFlag(0); }
    } debug;
    testing_support::InputInjector input{*world};
    Install({Event(760, kAskServer, kRecordAction, 0)});
    EnterMainPlay();
    manager->ReportEventToken(Token(760));
    Frame();
    ASSERT_EQ(runner->GetRunState(), CEventRunner::kStateWaiting);
    // Looks through the draw calls of the latest frame alone, so each answer belongs to the last
    // Frame() before it. Gives the rectangle of the first call with exactly this text, or nothing.
    auto drawn = [](const std::string& text) -> std::optional<engine::Rect> {
        for (const engine::GuiDrawCall& call : engine::GUI::DrawnThisFrame())
            if (call.text == text) return call.rect;
        return std::nullopt;
    };
    EXPECT_TRUE(drawn("Event runner state: " + std::to_string(CEventRunner::kStateWaiting)));
    const std::optional<engine::Rect> reset = drawn("Reset event runner");
    ASSERT_TRUE(reset);
    input.Click(testing_support::InputInjector::GuiPoint(reset->x + reset->width / 2, reset->y + reset->height / 2));
    Frame();
    EXPECT_EQ(runner->GetRunState(), CEventRunner::kStateIdle);
    EXPECT_TRUE(drawn("Event runner state: " + std::to_string(CEventRunner::kStateIdle))) << "in the click's own frame";
    EXPECT_TRUE(manager->GetPendingRequests().empty());
    Frame();
    EXPECT_TRUE(drawn("Event runner state: " + std::to_string(CEventRunner::kStateIdle)));
    // Frames with nothing new draw the menu as it stood; a new state shows in its own frame.
    Frames(2);
    EXPECT_TRUE(drawn("Event runner state: " + std::to_string(CEventRunner::kStateIdle)));
    EXPECT_EQ(drawn("Reset event runner"), reset);
    manager->ReportEventToken(Token(760));
    Frame();
    ASSERT_EQ(runner->GetRunState(), CEventRunner::kStateWaiting);
    EXPECT_TRUE(drawn("Event runner state: " + std::to_string(CEventRunner::kStateWaiting)));
    EXPECT_FALSE(drawn("Event runner state: " + std::to_string(CEventRunner::kStateIdle)));
}

}  // namespace
