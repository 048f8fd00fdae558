// A run of a module 19 entry against the controller and a scripted server:
// the start's refusal steps, the token flight before the start request (and
// its retry without a token), the result popup of sub-commands 6, 19 and
// 22, the end panel that a completed entry raises and its ways out, the
// gains that bring up its buttons, the transition that holds a step behind
// the gain queue, and the check before a further run.

#include <gtest/gtest.h>

#include "Module19FamilyFixture.h"
#include "core/CLoadingController.h"
#include "core/CLoadingRoute.h"
#include "core/CMainController.h"
#include "data/tables/CItemTable.h"
#include "engine/objects/Transform.h"
#include "features/module19/CModule19AutoTrigger.h"
#include "features/module3/CItemGainQueue.h"
#include "screens/group/CGroupWindow.h"
#include "screens/module10/CModule10Window.h"
#include "screens/module17/CModule17Window.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"
#include "widgets/CPrefabSpawnEntry.h"
#include "widgets/CPrefabSpawner.h"

namespace {

using W = CModule19Window;

// Shared ground for the run tests: group 7 is loaded and shown, then the tests drive the window
// through its own methods, controller messages and simulated time. The helpers build on one
// another and have an order: an entry is selected before it is completed, and a gain is queued
// only after the completion. Counts of sent messages grow over a whole test, so a repeated check
// compares against the earlier total.
class Module19RunTest : public Module19FamilyFixture {
protected:
    // The base set-up runs first because the steps after it use its window, controller and
    // session. The no-line-up text is loaded for every test here, since several of them recognise
    // the start check by that tip.
    void SetUp() override {
        Module19FamilyFixture::SetUp();
        LoadTexts({{W::kTextNoSlots, "No line-up"}});
        LoadGroupAndShow(7, {{701, 40}, {702, 0}, {703, 0}});
        ASSERT_TRUE(controller->IsActive());
        // 30 covers the cost of entry 701, so the value check passes unless a test lowers it.
        Session().SetStat1(30);
    }

    // The detail panel shows the entry (as opening it does).
    void Select(std::int32_t id, int progress = 40) {
        window->SelectEntry(TModule19Entry{id, 0, 0, static_cast<std::uint8_t>(progress)});
    }
    // The current route carries a sprite: the token the flight clones.
    void GiveToken() {
        // The sprite sits on a child of the route object. Until this helper has run, or once the
        // route is set to null again, a flight finds nothing to clone and has to wait.
        engine::GameObject* route = engine::GameObject::Create("RunRoute");
        route->AddComponent<CLoadingRoute>();
        engine::GameObject* token = engine::GameObject::Create("Token");
        token->AddComponent<UISprite>();
        token->transform()->SetParent(route->transform(), false);
        hub->GetLoadingController()->SetRoute(route->GetComponent<CLoadingRoute>());
    }
    // Reads the object's own switch, not its parents', so a child can count as active under a
    // hidden parent. A path that finds nothing gives false, the same as a hidden object.
    bool Active(std::string_view path) const {
        engine::GameObject* go = CCommonUtil::FindChild(window->GetRoot(), path);
        return go && go->activeSelf();
    }
    // A missing label gives "(none)", which keeps it apart from a label whose text is empty.
    std::string Text(std::string_view path) const {
        UILabel* label = CCommonUtil::FindChildComponent<UILabel>(window->GetRoot(), path);
        return label ? label->text() : std::string("(none)");
    }
    // The entry completes while its detail shows: the completion byte is set.
    void Complete(std::int32_t id) {
        // The message is the two command bytes, the entry id as 32 bits, then three bytes. The
        // closing assertion makes a test stop trusting its arrangement when the byte did not get
        // set, for instance because another entry is selected.
        std::string m = Msg({19, 9});
        I32(m, id);
        m += Msg({0, 0, 100});
        controller->OnMessage(m);
        ASSERT_TRUE(controller->GetStateByte());
    }
    // Sub-command 22 carries the amount before the value, the reverse of sub-commands 6 and 19, so
    // the parameters follow that order.
    void Result22(std::int32_t amount, std::int32_t value) {
        std::string m = Msg({19, 22});
        I32(m, amount);
        I32(m, value);
        controller->OnMessage(m);
    }
    // The entry completes with one gain queued and the transition on.
    CItemGainQueue& CompleteWithAGainQueued() {
        // The third argument of Add, 77, is the key by which the tests later remove this gain.
        // With the transition flag on and one gain waiting, a following step has both an animation
        // and a queue to get past. The reference is to the main controller's own queue, not a
        // copy.
        Select(701);
        Complete(701);
        CItemGainQueue* queue = mc->GetItemGainQueue();
        EXPECT_NE(queue, nullptr);
        queue->Add(30001, 1, 77);
        window->SetTransitionFlag(true);
        return *queue;
    }
    // Flushes first so that a start still on its way is counted. The result is the total since the
    // test began, which is why an unchanged count proves that no further start went out.
    std::size_t Starts() {
        Flush();
        return Sent(19, 3).size();
    }
};

// The step number tells how far the checks got, so each row breaks one condition and leaves the
// earlier ones intact. A row for a later check would report a smaller step if an earlier
// arrangement leaked into it, which is why the loop ends with a full reset.
TEST_F(Module19RunTest, TryStartRefusesByStepAndStartsTheFlightOnlyWhenEveryCheckPasses) {
    GiveToken();
    enum EArrange { kBusyWait, kBusyWindow, kRequestWaits, kResultShown, kEncounterShown, kShort, kNothing };
    struct TCase {
        const char* what;
        EArrange arrange;
        std::int32_t step;
        bool started;
    } cases[] = {
        {"the wait indicator is busy", kBusyWait, 1, false},
        {"the window is busy", kBusyWindow, 3, false},
        {"a start request waits", kRequestWaits, 4, false},
        {"the result group shows with the completion byte", kResultShown, 5, false},
        {"the encounter shows with the completion byte", kEncounterShown, 6, false},
        {"the first value is below the entry's cost", kShort, 7, false},
        {"every check passes", kNothing, 8, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        Select(701);
        switch (c.arrange) {
            case kBusyWait: AppGlobals::GetWaitIndicator()->BeginWait(TWaitKey("busy")); break;
            case kBusyWindow: window->SetPanelMode(true); break;
            case kRequestWaits: controller->SetEnterPending(1); break;
            case kResultShown:
                // The group is shown before the completion arrives, so the byte is set while the
                // result is already on screen. The encounter row uses the same order with the
                // model holder.
                window->GetResultGroup()->SetActive(true);
                Complete(701);
                break;
            case kEncounterShown:
                window->GetModelHolder()->SetActive(true);
                Complete(701);
                break;
            // 4 is too little for entry 701 while the usual 30 is enough, so this row differs from
            // the passing one only in the value.
            case kShort: Session().SetStat1(4); break;
            case kNothing: break;
        }
        // No row expects 0, so a match also proves that the call wrote the step, even when it
        // refused.
        std::int32_t step = 0;
        EXPECT_EQ(window->TryStart(step), c.started);
        EXPECT_EQ(step, c.step);
        // The busy flag is on after a successful start, at step 3 because the arrangement set it,
        // and at steps 5 and 6 after a completion. Refusals at steps 1, 4 and 7 must leave the
        // window free, or the next press would be refused as busy.
        EXPECT_EQ(window->GetPanelMode(), c.started || c.step == 3 || c.step == 5 || c.step == 6);
        // Back to an idle window for the next case.
        AppGlobals::GetWaitIndicator()->EndWait(TWaitKey("busy"));
        controller->SetEnterPending(0);
        controller->ClearCompletionShown();
        window->CloseEndPanel();
        window->GetResultGroup()->SetActive(false);
        window->GetModelHolder()->SetActive(false);
        window->SetPanelMode(false);
        window->CancelInvoke();
        Session().SetStat1(30);
        // The entries are sent again because a completion changes the controller's record of 701;
        // this brings its progress back to 40 for the next row.
        controller->OnMessage(GroupEntries(7, {{701, 40}, {702, 0}, {703, 0}}));
    }
}

TEST_F(Module19RunTest, ABusyWaitInTheAutomaticModeLeavesTheStartForTheWaitsEnd) {
    Select(701);
    AppGlobals::GetWaitIndicator()->BeginWait(TWaitKey("busy"));
    std::int32_t step = 0;
    EXPECT_FALSE(window->TryStart(step));
    EXPECT_EQ(window->GetRefreshPending(), 0) << "outside the automatic mode nothing is kept";
    // The wait is still running, so only the mode differs between the two calls. Both refuse, but
    // the second also sets the pending mark that lets the start be taken up later.
    AppGlobals::GetAccountSettings()->SetAutoMode(true, false);
    EXPECT_FALSE(window->TryStart(step));
    EXPECT_EQ(step, 1);
    EXPECT_EQ(window->GetRefreshPending(), 1);
}

TEST_F(Module19RunTest, TheTokenFlightSendsTheStartAfter1Point8SecondsAndFadesAfterItsHold) {
    GiveToken();
    Select(701);
    window->OnStartButton();
    // The clone is fetched once and its alpha is read again after the start has gone out, so it
    // has to outlive the request at least that long.
    engine::GameObject* token = window->GetStartEffect();
    ASSERT_NE(token, nullptr);
    EXPECT_TRUE(window->GetPanelMode());
    Seconds(1.0);
    EXPECT_FLOAT_EQ(token->GetComponent<UISprite>()->alpha(), 1.0f) << "held for a second";
    EXPECT_EQ(Starts(), 0u);
    // 1.0 s and 0.85 s make 1.85 s, just past the 1.8 s at which the start is sent. The check
    // before this one shows that nothing goes out early.
    Seconds(0.85);
    ASSERT_TRUE(SentUntil(19, 3, 1));
    EXPECT_EQ(Sent(19, 3).back(), Msg({19, 3}) + U32Bytes(701));
    // The busy flag is released as the request leaves, and the pending mark takes over. A further
    // press is then refused at step 4 instead of step 3 until that mark is cleared.
    EXPECT_FALSE(window->GetPanelMode());
    // The fade starts from 1 and multiplies by 0.6, so ten frames give about 0.006, under the
    // limit, while nine give about 0.0101. The 0.85 s after the hold leave room for that.
    EXPECT_LT(token->GetComponent<UISprite>()->alpha(), 0.01f) << "0.6 of its alpha each frame";
    EXPECT_TRUE(controller->IsEnterPending());
}

TEST_F(Module19RunTest, WithNothingToCountOrFadeTheWindowSleepsAndATokenFlightWakesIt) {
    GiveToken();
    Select(701);
    // One frame lets the update run, find no work and put itself to sleep. A new kind of per-frame
    // work has to wake the window as the flight does, or it stands still.
    Frame();
    EXPECT_TRUE(window->updateAsleep());
    window->OnStartButton();
    EXPECT_FALSE(window->updateAsleep());
    Seconds(1.85);
    // The fade runs in the per-frame update, so a nearly invisible token shows that the window
    // really was updated after waking.
    EXPECT_LT(window->GetStartEffect()->GetComponent<UISprite>()->alpha(), 0.01f);
}

TEST_F(Module19RunTest, PressesWithoutATokenMakeOneStartAndAFinishingFlightKeepsItsFollowUp) {
    Select(701);
    // Each press meets a flight that cannot begin yet. The presses must share one waiting retry;
    // if each kept its own, the token's arrival would bring three starts.
    for (int i = 0; i < 3; ++i) window->OnStartButton();
    Seconds(2.0);
    EXPECT_EQ(Starts(), 0u) << "no token: the flight waits";
    GiveToken();
    // Long enough for the waiting retry to notice the token and for the 1.8 s flight after it.
    Seconds(4.0);
    EXPECT_EQ(Starts(), 1u) << "three presses, one start";

    // Sub-command 14's flight ends the run; its retry must not start one.
    controller->SetEnterPending(0);
    // Taking the route away removes the token source again, so the next flight also has to go
    // through the retry. The pending mark was cleared just before, so it cannot be what holds back
    // a second start.
    hub->GetLoadingController()->SetRoute(nullptr);
    controller->OnMessage(Msg({19, 14}));
    Seconds(2.0);
    GiveToken();
    Seconds(4.0);
    // The total stays at the one start of the first half. The retry has to remember which
    // follow-up its flight had, because falling back to the usual one would make this 2.
    EXPECT_EQ(Starts(), 1u);
    EXPECT_EQ(window->GetStartEffect(), nullptr) << "the finish destroys the token";
    EXPECT_FALSE(window->GetPanelMode());
}

// The order of the two numbers depends on the sub-command. 6 and 19 send value then amount, so 5
// and 9 show as value 5 and amount 9; 22 sends amount then value, so 7 and 3 show as value 3 and
// amount 7. An amount of 0 still opens the popup but lights none of the kind marks. KindAC is
// shared by sub-commands 6 and 22.
TEST_F(Module19RunTest, TheResultPopupShowsTheValueAndOneOfThreeAmounts) {
    struct TCase {
        std::string message;
        std::string value, amount;
        bool a, ac, b, c;
    } cases[] = {
        {Msg({19, 6}) + U32Bytes(5) + U32Bytes(0), "5", "0", false, false, false, false},
        {Msg({19, 6}) + U32Bytes(5) + U32Bytes(9), "5", "9", true, true, false, false},
        {Msg({19, 19}) + U32Bytes(4) + U32Bytes(8), "4", "8", false, false, true, false},
        {Msg({19, 22}) + U32Bytes(7) + U32Bytes(3), "3", "7", false, true, false, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.value + "/" + c.amount);
        controller->OnMessage(c.message);
        EXPECT_TRUE(Active("ResultPopup"));
        EXPECT_EQ(Text("ResultPopup/ValueLabel"), c.value);
        EXPECT_EQ(Text("ResultPopup/AmountLabel"), c.amount);
        EXPECT_EQ(Active("ResultPopup/KindA"), c.a);
        EXPECT_EQ(Active("ResultPopup/KindAC"), c.ac);
        EXPECT_EQ(Active("ResultPopup/KindB"), c.b);
        EXPECT_EQ(Active("ResultPopup/KindC"), c.c);
        // Waiting out the popup also leaves the next row with a hidden one, so its first check
        // cannot pass on what the last row left behind.
        Seconds(1.5);
        EXPECT_FALSE(Active("ResultPopup")) << "gone after 1.4 s";
    }
    window->SetPanelMode(true);
    controller->OnMessage(cases[1].message);
    EXPECT_FALSE(Active("ResultPopup")) << "ignored while busy";
}

TEST_F(Module19RunTest, ACompletedEntrysResultRaisesTheEndPanelAndItsGainsBringItsButtons) {
    Select(701);
    // The completion has to come before the result message: the byte it sets is what turns an
    // ordinary result into the end of the entry.
    Complete(701);
    Result22(30, 5);
    EXPECT_TRUE(Active("EndPanel"));
    EXPECT_TRUE(Active("EndPanel/EndBanner/BannerNext")) << "701 is not the group's last entry";
    // The button group stays hidden until the answer to the 19/15 request has been handled, so the
    // player cannot leave before the gains have been dealt with.
    EXPECT_FALSE(Active("EndPanel/NextGroup"));
    Seconds(1.3);
    ASSERT_TRUE(SentUntil(19, 15, 1));
    // The refresh's gains: none wait, so the module 17 presenter ends at once.
    controller->OnMessage(Msg({19, 15, 0, 0}));
    // With no gains to present, the answer finishes the whole chain within the same call: the
    // window is freed and the buttons appear with no frame in between.
    EXPECT_FALSE(window->GetPanelMode());
    EXPECT_TRUE(Active("EndPanel/NextGroup"));
    EXPECT_TRUE(Active("EndPanel/NextGroup/NextButton")) << "703 follows 701";
    EXPECT_TRUE(Active("EndPanel/NextGroup/EndCloseButton"));
    EXPECT_TRUE(Active("EndPanel/NextGroup/EndLeaveButton"));
}

TEST_F(Module19RunTest, TheEndPanelIsLeftByNextCloseOrLeave) {
    struct TCase {
        const char* what;
        // Plain function pointers are enough because the lambdas capture nothing; the window is
        // passed in.
        void (*action)(W&);
        std::int32_t entryAfter;
        bool detail, list;
    } cases[] = {
        {"next: the following entry", [](W& w) { w.OnNextButton(); }, 703, true, false},
        {"close: the same entry", [](W& w) { w.CloseEndPanel(); }, 701, true, false},
        {"leave: the group list", [](W& w) { w.LeaveEntry(); }, 701, false, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The list is hidden by hand so that, if it is active afterwards, the way out must have
        // shown it. Only leaving does.
        window->GetListPanel()->SetActive(false);
        Select(701);
        Complete(701);
        // Here the end panel comes up without any result message: with the completion byte set,
        // closing the sub-panels is enough.
        window->HideSubPanels();
        ASSERT_TRUE(Active("EndPanel"));
        c.action(*window);
        EXPECT_FALSE(Active("EndPanel"));
        EXPECT_FALSE(Active("EndPanel/EndBanner"));
        EXPECT_FALSE(window->GetPanelMode());
        // Next moves the selection from 701 to 703. Closing and leaving both keep 701 and differ
        // only in whether the detail or the list is shown.
        EXPECT_EQ(window->GetSelectedId(), c.entryAfter);
        EXPECT_EQ(window->IsDetailPanelActive(), c.detail);
        EXPECT_EQ(Active("ListPanel"), c.list);
        window->CancelInvoke();
        controller->OnMessage(GroupEntries(7, {{701, 40}, {702, 0}, {703, 0}}));
    }
}

TEST_F(Module19RunTest, AHeldStepWaitsBehindTheGainQueueWhoseEndRaisesTheEndPanel) {
    CItemGainQueue& queue = CompleteWithAGainQueued();
    // The step itself is empty, so whatever happens after the transition comes from the completion
    // and the queue.
    window->PlayTransitionThen(W::kActionNone);
    Seconds(1.6);
    EXPECT_FALSE(window->IsTransitionEnabled());
    EXPECT_FALSE(Active("EndPanel")) << "only the queue's end raises it";
    // The gain is removed first, so Next finds the queue empty and reports its end. That report,
    // not the passing of time, raises the panel.
    queue.RemoveGain(77);
    queue.Next();
    EXPECT_TRUE(Active("EndPanel"));
}

TEST_F(Module19RunTest, TheLastEntryOfItsGroupIsTheLastInTheControllersOrder) {
    // Entry 801 separates two kinds of not found: an unknown group gives false, while a known
    // group that lacks the entry gives true, as the erased 702 shows below.
    struct TCase {
        std::int32_t id;
        bool last;
    } cases[] = {{701, false}, {703, true}, {801, false}};
    for (const TCase& c : cases) {
        Select(c.id);
        EXPECT_EQ(window->IsLastEntryOfGroup(), c.last) << c.id << (c.id == 801 ? ": a group the controller does not know" : "");
    }
    // An entry the group does not hold counts as its last.
    controller->GetGroups()[7].erase(702);
    window->SelectEntry(TModule19Entry{702, 0, 0, 0});
    EXPECT_TRUE(window->IsLastEntryOfGroup());
}

TEST_F(Module19RunTest, ValidateStartWithoutALineUpTipsAndInTheAutomaticModeStops) {
    // -1 is not a result the test expects, so reading 0 proves that the refusal wrote the outcome.
    std::int32_t outcome = -1;
    EXPECT_FALSE(window->ValidateStart(outcome));
    EXPECT_EQ(outcome, 0);
    EXPECT_EQ(Tips().back(), "No line-up");
    // The stop is measured as a difference because Flush itself sends a 19/12 message as its
    // marker. One real stop therefore raises the count by two.
    const std::size_t stops = Sent(19, 12).size();
    AppGlobals::GetAccountSettings()->SetAutoMode(true, false);
    EXPECT_FALSE(window->ValidateStart(outcome));
    Flush();
    EXPECT_EQ(Sent(19, 12).size(), stops + 2) << "the stop and the flush marker";
    EXPECT_TRUE(Sent(19, 7).empty());
}

TEST_F(Module19RunTest, AnEncounterShowsItsPlayerAndItsRequestGoesOutByTheButtonOrAfterTheAutomaticDelay) {
    // The part of prefabSpec before the comma, scout_model, is the name under which the spawned
    // model is looked up below.
    LoadTable(CItemTable::kTableName, R"(1
{"id":10000,"name":"Scout","prefabSpec":"scout_model,Body"})");
    ASSERT_TRUE(mc->GetTableRegistry()->ItemTable()->Load());
    LoadTexts({{W::kTextEncounterSent, "Request sent"}, {W::kTextNoEncounterText, "Someone passes"}});
    Select(701);
    // Unit 0 stands for 10000; an empty second text for the fixed one.
    window->BeginEncounter(77, 0, "Rival", "");
    CPrefabSpawnEntry* model = hub->GetPrefabSpawner()->GetOrCreate("scout_model", false);
    ASSERT_NE(model, nullptr);
    EXPECT_FLOAT_EQ(model->Z, -6.0f);
    // The model's depth is already set when BeginEncounter returns, so the bundle can be given up
    // here; the checks that follow read only labels, the button and messages.
    AppGlobals::CancelBundle("scout_model");
    EXPECT_TRUE(window->IsEncounterShown());
    EXPECT_EQ(window->GetEncounterUnitId(), 10000);
    EXPECT_EQ(Text("ModelHolder/EncounterName"), "Rival");
    EXPECT_EQ(Text("ModelHolder/EncounterText"), "Someone passes");
    CImageButton* request =
        CCommonUtil::FindChildComponent<CImageButton>(window->GetRoot(), "DetailPanel/ActionRow/RequestButton");
    ASSERT_NE(request, nullptr);
    ASSERT_TRUE(request->gameObject()->activeSelf());

    // One press does everything: it sends the request, shows the tip, ends the encounter and hides
    // the button, so the same encounter cannot be requested twice.
    request->OnClick();
    ASSERT_TRUE(SentUntil(24, 4, 1));
    EXPECT_EQ(Sent(24, 4).back(), Msg({24, 4}) + U32Bytes(0) + U32Bytes(77));
    EXPECT_EQ(Tips().back(), "Request sent");
    EXPECT_FALSE(window->IsEncounterShown());
    EXPECT_FALSE(request->gameObject()->activeSelf());

    // The automatic mode presses it a second after it shows.
    AppGlobals::GetAccountSettings()->SetAutoMode(true, false);
    window->BeginEncounter(78, 0, "Other", "Hello");
    AppGlobals::CancelBundle("scout_model");
    // After 0.8 s the count is still the one request from the button; the further 0.4 s make 1.2
    // s, past the one-second delay, and bring the second.
    Seconds(0.8);
    Flush();
    EXPECT_EQ(Sent(24, 4).size(), 1u);
    Seconds(0.4);
    ASSERT_TRUE(SentUntil(24, 4, 2));
    EXPECT_EQ(Sent(24, 4).back(), Msg({24, 4}) + U32Bytes(0) + U32Bytes(78));
}

TEST_F(Module19RunTest, TheBannerSlidesOutThenTheRunIsCheckedAndItCanSlideAgain) {
    // The second round starts from whatever the first left behind, so it fails if the banner's
    // position or the busy flag is not restored.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        // The tip of the last round has gone (a tip is not queued twice).
        ASSERT_TRUE(FramesUntil([&] { return Tips().empty(); }));
        controller->OnMessage(Msg({19, 13}));
        EXPECT_TRUE(Active("SlidePanel"));
        EXPECT_TRUE(window->GetPanelMode());
        EXPECT_EQ(refill->GetFlag(), 1) << "the refill window may open for the check";
        // In, out in 0.7 s and gone (the second time it comes in at once).
        ASSERT_TRUE(FramesUntil([&] { return !Active("SlidePanel"); }));
        EXPECT_FALSE(window->GetPanelMode());
        // No line-up is set, so the check ends in its tip and no run begins. The tip thus serves
        // as the sign that the check was reached.
        ASSERT_FALSE(Tips().empty()) << "the check ran";
        EXPECT_EQ(Tips().back(), "No line-up");
        EXPECT_TRUE(window->IsEntryButtonsShown()) << "panel 1";
    }
}

TEST_F(Module19RunTest, AnEntryUpdateGoesBackToTheFirstTab) {
    // Starting on tab 2 makes the change visible; from tab 1 the test would pass without any
    // switch.
    window->SetListTabValue(2);
    controller->OnMessage(Msg({19, 20, 1, 3}));
    EXPECT_EQ(window->GetListTab(), 1);
}

TEST_F(Module19RunTest, ARecordWaitsBehindTheGainsOfATransition) {
    CItemGainQueue& queue = CompleteWithAGainQueued();
    std::string record = Msg({19, 10});
    U16(record, 0);
    controller->OnMessage(record);
    // The window turns busy as soon as the record arrives, although the record itself has to wait
    // for the transition and then for the gains.
    EXPECT_TRUE(window->GetPanelMode());
    Seconds(1.6);
    EXPECT_FALSE(Active("PresentBlocker")) << "the record presenter is not asked";
    EXPECT_FALSE(Active("EndPanel")) << "the gains show first";
    queue.RemoveGain(77);
    // The end of the queue has to carry on with the waiting record; otherwise the end panel would
    // not come up and the run would stay unfinished.
    queue.Next();
    EXPECT_TRUE(Active("EndPanel")) << "the gains' end finishes the record";
}

TEST_F(Module19RunTest, AfterTheGainsTheAutomaticModeGoesOnToTheNextEntryOutsideTheMapsGroups) {
    controller->OnMessage(GroupEntries(9, {{10001001, 40}}));
    struct TCase {
        const char* what;
        std::int32_t entry;
        bool autoAfter;
        std::int32_t selectedAfter;
    } cases[] = {
        {"group 7 (kind 1): the trigger resets for the next entry", 701, true, 703},
        {"group 9 (kind 4): the account stops the automatic mode", 10001001, false, 10001001},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Set again for each row, because the row for group 9 is meant to end with the mode off.
        AppGlobals::GetAccountSettings()->SetAutoMode(true, false);
        window->OpenEntryOrDeferA(c.entry);
        ASSERT_EQ(window->GetSelectedId(), c.entry);
        // The answer holds no gains, so the step after them follows at once. For 701 the mode
        // stays on and the selection moves to 703; for 10001001 the mode goes off and the
        // selection stays.
        controller->OnMessage(Msg({19, 15, 0, 0}));
        EXPECT_EQ(AppGlobals::GetAccountSettings()->IsAutoMode(), c.autoAfter);
        EXPECT_EQ(window->GetSelectedId(), c.selectedAfter);
        window->CancelInvoke();
    }
}

TEST_F(Module19RunTest, LeavingAnEntryOfAMapGroupGoesBackToTheMap) {
    controller->OnMessage(GroupEntries(9, {{10001001, 40}}));
    window->OpenEntryOrDeferA(10001001);
    // The same call brings an entry of group 7 back to the list inside this window. For a map
    // group the window closes and the map window takes over.
    window->LeaveEntry();
    EXPECT_FALSE(window->IsShown());
    ASSERT_NE(hub->GetModule10Window(), nullptr);
    EXPECT_NE(hub->GetModule10Window()->GetRoot(), nullptr) << "the map opened";
}

TEST_F(Module19RunTest, TheModule17WindowOpensOnlyWhenBothBytesAreSetAndItsCloseFreesTheWindow) {
    CModule17Window* module17 = hub->GetModule17Window();
    ASSERT_NE(module17, nullptr);
    Select(701);
    // An entry has to be queued, because a presenter with nothing to show ends at once and would
    // look the same as one that was not opened.
    module17->AddEntry(99, 1, 0);
    // Both half-set messages must leave the queued entry alone, since the full message after them
    // still needs it.
    for (const std::string& halfSet : {Msg({19, 27, 1, 0}), Msg({19, 27, 0, 1})}) {
        controller->OnMessage(halfSet);
        EXPECT_FALSE(module17->IsPresenting());
        EXPECT_FALSE(window->GetPanelMode());
    }
    controller->OnMessage(Msg({19, 27, 1, 1}));
    EXPECT_TRUE(module17->IsPresenting());
    EXPECT_TRUE(window->GetPanelMode());
    // The single entry has been shown, so Next runs out of entries, and the end of the
    // presentation clears the busy flag.
    module17->Next();
    EXPECT_FALSE(module17->IsPresenting());
    EXPECT_FALSE(window->GetPanelMode());
}

TEST_F(Module19RunTest, TheStateFlagsReportOnlyChangesAndTheSecondSideButtonFollowsTheFirstInTheAutomaticMode) {
    CGroupWindow* group = hub->GetGroupWindow();
    ASSERT_NE(group, nullptr);
    // The pending mark makes the group window answer that the side button should show, which the
    // last check of the flags relies on.
    group->SetHasPending(true);
    window->SetMenuShown(false);
    window->SetResultShown(true);
    EXPECT_FALSE(window->IsSidePanelActive()) << "a result without the menu hides the side button";
    // The button is switched on by hand against the state just reported. If repeating the same
    // value reported again, the button would be hidden once more.
    window->SetSidePanelActive(true);
    window->SetResultShown(true);
    EXPECT_TRUE(window->IsSidePanelActive()) << "the same value reports nothing";
    window->SetResultShown(false);
    window->SetMenuShown(true);
    window->SetResultShown(true);
    EXPECT_TRUE(window->IsSidePanelActive()) << "with the menu shown the group window decides";

    CImageButton* second = window->GetSideButtonB();
    ASSERT_NE(second, nullptr);
    struct TCase {
        bool autoMode;
        bool first;
        bool second;
    } cases[] = {{false, true, false}, {true, true, true}, {true, false, false}};
    // The second button shows only when the mode is automatic and the first is shown. Between the
    // first two rows only the mode changes, and the second button must still appear; between the
    // last two only the first button changes.
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "automatic " << c.autoMode << ", first shown " << c.first);
        AppGlobals::GetAccountSettings()->SetAutoMode(c.autoMode, false);
        window->SetSidePanelActive(c.first);
        EXPECT_EQ(second->gameObject()->activeSelf(), c.second);
    }
}

}  // namespace
