// The module 17 controller keeps the server's records and presents them in
// its reveal window one step at a time; a presentation that cannot run
// finishes at once and hands its callback on, and 17/6 hands the item
// window back the value it had when its record list began.

#include <gtest/gtest.h>

#include "Module17Fixture.h"
#include "data/tables/CUiLayoutTable.h"
#include "engine/objects/Transform.h"
#include "features/module26/CModule26Controller.h"
#include "screens/inventory/CModule17ItemWindow.h"
#include "screens/module17/CModule17ResultWindow.h"
#include "screens/module26/CModule26Window.h"

namespace {

// Records reach the controller as 17/1 or 17/6 messages and build up in two separate states, one
// for the reveal window and one for the item window. A 17/2 message with a sub-command, or a
// direct Begin or Resume, then acts on what has been gathered. A finish record has to come before
// a presentation can run. Most tests call the controller directly and check right after the call;
// only the first goes through the scripted server and waits for frames.
class Module17ControllerTest : public Module17Fixture {
protected:
    void SetUp() override {
        Module17Fixture::SetUp();
        // The records in the tests name these two entries by unique id and item id: 2 with 102, 5
        // with 104.
        inventory->OnInventoryMessage(FullList({{.uniqueId = 2, .itemId = 102}, {.uniqueId = 5, .itemId = 104}}, false));
    }
    static std::string Control(std::uint8_t sub) { return Message(2, std::string{char(sub)}); }
};

TEST_F(Module17ControllerTest, TheServersRecordsArePresentedOneStepEachThenTheWindowCloses) {
    // The window and its slot template are in place before the records arrive, so the window can
    // take its first step as soon as the presentation starts.
    CModule17RevealWindow* window = PlaceRevealWindow();
    DeliverSlotTemplate();
    Connect();
    server.Send(Message(1, SlotRecord(2, 102)));
    // A value record belongs to the slot record before it: the 3 shows up as the reveal value of
    // item 102.
    server.Send(Message(1, ValueRecord(3)));
    server.Send(Message(1, FinishRecord()));
    server.Send(Control(2));
    ASSERT_TRUE(FramesUntil([&] { return window->GetRevealCount() == 1; }));
    EXPECT_TRUE(controller->GetActiveValue());
    EXPECT_EQ(window->GetShownItemId(), 102);
    EXPECT_EQ(window->GetRevealValue(), 3);
    EXPECT_EQ(window->transform()->localPosition(), engine::Vector3(0.0f, 0.0f, -50.0f));
    // Steps count from 1, the index of the first record.
    EXPECT_EQ(controller->GetStep(), 1);
    EXPECT_EQ(controller->GetCurrentSlot().ItemId, 102);

    controller->Step();  // past the last record
    EXPECT_FALSE(controller->GetActiveValue());
    EXPECT_FALSE(window->gameObject()->activeSelf());
    EXPECT_EQ(controller->GetStatePhase(), 0);
    EXPECT_EQ(controller->GetStep(), 0);
}

TEST_F(Module17ControllerTest, APresentationThatCannotRunFinishesAtOnceAndHandsItsCallbackOn) {
    struct TCase {
        const char* name;
        bool complete;     // the state holds a finished record
        bool records;      // ... with a record in it
        bool window;       // the reveal window is there
        bool tableAlive;   // design table 32 is there
        bool alreadyAsked; // the window's row is asked for already: the table refuses
    };
    // Each row breaks one condition. In the rows without a window the controller has to ask table
    // 32 for one, which is where the request can fail.
    const TCase cases[] = {
        {"a state not complete", false, true, true, true, false},
        {"table 32 refuses the request", true, true, false, true, true},
        {"a complete state without records", true, false, true, true, false},
        // Last: the table stays gone.
        {"no table 32 to make the window", true, true, false, false, false},
    };
    DeliverSlotTemplate();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case ends with a presentation still running; without the reset this case's
        // Begin would be ignored as busy.
        controller->ResetAll();
        if (c.records) controller->HandleMessage(Message(1, SlotRecord(2, 102)));
        if (c.complete) controller->HandleMessage(Message(1, FinishRecord()));
        CModule17RevealWindow* window = c.window ? PlaceRevealWindow() : nullptr;
        // Empties the hub's slot, so that a window placed by an earlier case is not found. The
        // type is spelled out because nullptr gives nothing to deduce it from.
        if (!c.window) hub->SetSlot<CModule17RevealWindow>(CManagerHub::ESlot::Module17RevealWindow, nullptr);
        CUiLayoutTable* table = CUiLayoutTable::Find();
        ASSERT_NE(table, nullptr);
        // Find returns nothing from here on, so a case after this one would stop at the assertion
        // above.
        if (!c.tableAlive) engine::Object::DestroyImmediate(table);
        // Asks for the row ahead of the controller, whose own request is then the second one and
        // is refused.
        if (c.alreadyAsked) table->SpawnOrDefer(CModule17Controller::WindowRow());
        // The fade and the wait are started by hand, so that the checks below prove the early
        // finish clears them.
        hub->GetScreenEffects()->ShowFadeDefault(true);
        AppGlobals::GetWaitIndicator()->BeginWait(controller);

        int calls = 0;
        controller->Begin([&] { ++calls; });
        // Checked with no frame in between: the callback runs inside Begin.
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(controller->GetActiveValue());
        EXPECT_FALSE(FadeShown());
        EXPECT_EQ(LocalWaits(), 0);
        EXPECT_EQ(context->GetFinishCallback(), nullptr);
        // A later presentation is not shut out.
        GiveRecord(2, 102, 1);
        // With a window placed by hand no request to table 32 is needed, so this works even after
        // the case that destroyed the table.
        PlaceRevealWindow();
        controller->Begin(nullptr);
        EXPECT_TRUE(controller->GetActiveValue());
        if (window) engine::Object::DestroyImmediate(window->gameObject());
    }
}

TEST_F(Module17ControllerTest, ABeginWhileBusyIsIgnoredAndTheFirstCallbackWaits) {
    GiveRecord(2, 102, 1);
    PlaceRevealWindow();  // no slot template yet: the window steps once it can
    int first = 0, second = 0;
    controller->Begin([&] { ++first; });
    ASSERT_TRUE(controller->GetActiveValue());
    // The second callback is dropped, not queued: it is not called when the first presentation
    // finishes.
    controller->Begin([&] { ++second; });
    EXPECT_TRUE(controller->GetActiveValue());
    controller->Finish();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(Module17ControllerTest, ResumePresentsACompleteStateWithTheWaitingCallback) {
    GiveRecord(2, 102, 1);
    PlaceRevealWindow();
    int calls = 0;
    // Only stores the callback; Resume starts the presentation with it, and it is called at the
    // finish.
    controller->SetCallback([&] { ++calls; });
    controller->Resume();
    EXPECT_TRUE(controller->GetActiveValue());
    EXPECT_EQ(calls, 0);
    controller->Finish();
    EXPECT_EQ(calls, 1);
    // Nothing complete: the end, and the callback goes on at once.
    controller->SetCallback([&] { ++calls; });
    // The finish above used up the state, so Resume has nothing to present and calls the new
    // callback before it returns.
    controller->Resume();
    EXPECT_EQ(calls, 2);
}

TEST_F(Module17ControllerTest, TheLargestRecordValueIsCappedAtFive) {
    EXPECT_EQ(controller->GetMaxRecordValue(), 0);
    GiveRecord(2, 102, 2);
    EXPECT_EQ(controller->GetMaxRecordValue(), 2);
    // The value 9 is read back as 5, while the 2 before it came through unchanged.
    GiveRecord(5, 104, 9);
    EXPECT_EQ(controller->GetMaxRecordValue(), 5);
}

TEST_F(Module17ControllerTest, RecordsArrivingWhileThePlayerIsBusyWaitInTheContext) {
    // A gain on show is what makes the player busy here. Records then go to the context's own
    // list, and the controller's state stays empty.
    queue->SetShowing(true);
    ASSERT_TRUE(context->IsBlocked());
    GiveRecord(2, 102, 4);
    EXPECT_EQ(controller->GetState().GetEntryCount(), 0);
    EXPECT_EQ(context->GetControllerRecords().GetRecordValue(1), 4);
    queue->SetShowing(false);
    EXPECT_FALSE(context->IsBlocked());
}

TEST_F(Module17ControllerTest, TheWindowRecordsHandTheItemWindowTheValueItHadWhenTheyBegan) {
    auto* window = engine::GameObject::Create("ItemWindow")->AddComponent<CModule17ItemWindow>();
    window->Attach(engine::GameObject::Create("ItemWindowRoot"), false);
    ASSERT_EQ(hub->GetModule17ItemWindow(), window);

    window->SetCost(40);
    // The first 17/6 record of a list takes a copy of the window's cost, 40 here.
    controller->HandleMessage(Message(6, SlotRecord(2, 102)));
    EXPECT_EQ(controller->GetItemWindowValue(), 40);
    // Changed in the middle of the list: the value kept is still the one from the first record,
    // and it is the finish record that settles the cost to 0.
    window->SetCost(90);
    controller->HandleMessage(Message(6, FinishRecord()));
    EXPECT_EQ(window->GetCost(), 0);  // the 40 kept came back: the execute's cost is settled
    EXPECT_EQ(controller->GetItemWindowValue(), 0);
    EXPECT_EQ(controller->GetWindowState().GetEntryCount(), 2);

    // A list begun at cost 0 settles nothing.
    window->SetCost(0);
    controller->HandleMessage(Message(6, SlotRecord(5, 104)));
    // The list has already kept 0, so this later 90 is not touched by the finish.
    window->SetCost(90);
    controller->HandleMessage(Message(6, FinishRecord()));
    EXPECT_EQ(window->GetCost(), 90);
    // Only the window state took them.
    EXPECT_EQ(controller->GetState().GetEntryCount(), 0);
}

TEST_F(Module17ControllerTest, SubCommandOneHandsTheRecordsToTheOpenModule26Window) {
    GiveRecord(2, 102, 3);
    auto* module26 = engine::GameObject::Create("Module26")->AddComponent<CModule26Controller>();
    auto* window = engine::GameObject::Create("Module26Window")->AddComponent<CModule26Window>();
    hub->SetSlot(CManagerHub::ESlot::Module26Controller, module26);
    hub->SetSlot(CManagerHub::ESlot::Module26Window, window);
    // The window exists but has no root yet, which counts as not open. The records must survive
    // this call, since the same ones are handed over below.
    controller->HandleMessage(Control(1));
    EXPECT_TRUE(module26->GetGainRecords().empty());  // the window is not open

    window->Attach(engine::GameObject::Create("Module26Root"), false);
    controller->HandleMessage(Control(1));
    ASSERT_EQ(module26->GetGainRecords().size(), 2u);  // placeholder first
    // Index 0 is the placeholder, so the record's slot and its value 3 are found at index 1.
    EXPECT_EQ(module26->GetGainRecords()[1].slot.UniqueId, 2);
    EXPECT_EQ(module26->GetGainRecords()[1].value, 3);
    controller->HandleMessage(Control(7));  // outside 1 to 4: nothing
    EXPECT_FALSE(controller->GetActiveValue());
}

TEST_F(Module17ControllerTest, SubCommandThreeHidesTheItemWindowAndTheResultWindowPresents) {
    auto* window = engine::GameObject::Create("ItemWindow")->AddComponent<CModule17ItemWindow>();
    window->Attach(engine::GameObject::Create("ItemWindowRoot"), false);
    // Shown first, so that the hiding by sub-command 3 can be seen.
    window->SetShown(true);
    auto* result = engine::GameObject::Create("ResultWindow")->AddComponent<CModule17ResultWindow>();
    hub->SetSlot<CWindowBase>(CManagerHub::ESlot::Module17ResultWindow, result);
    controller->HandleMessage(Control(3));
    EXPECT_FALSE(window->IsShown());
    EXPECT_EQ(result->GetPresentCount(), 1);
}

TEST_F(Module17ControllerTest, ALostConnectionClosesTheWindowAndDropsBothStatesAndTheCallback) {
    CModule17RevealWindow* window = PlaceRevealWindow();
    GiveRecord(2, 102, 1);
    // Leaves an unfinished record in the item window's state, so that both states have something
    // to drop.
    controller->HandleMessage(Message(6, SlotRecord(5, 104)));
    int calls = 0;
    controller->Begin([&] { ++calls; });
    ASSERT_TRUE(controller->GetActiveValue());
    // Unlike Finish, this forgets the callback without calling it, so calls stays 0.
    controller->CloseAndReset();
    EXPECT_FALSE(window->gameObject()->activeSelf());
    EXPECT_FALSE(controller->GetActiveValue());
    EXPECT_EQ(controller->GetCallback(), nullptr);
    EXPECT_EQ(controller->GetWindowState().GetPhase(), 0);
    EXPECT_EQ(controller->GetStatePhase(), 0);
    EXPECT_EQ(calls, 0);
}

}  // namespace
