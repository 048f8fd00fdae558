// Module 18: the step state opens, refreshes and closes the module 18 window
// from the server's messages, asks past a complete gate with 18/1, and the
// choice popup sends 18/2 and 18/3.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CIdleMonitor.h"
#include "core/CLoadingController.h"
#include "core/CLoadingRoute.h"
#include "core/CManagerHub.h"
#include "data/tables/CDataTable02.h"
#include "data/tables/CDataTable05.h"
#include "data/tables/CDataTable07.h"
#include "data/tables/CDataTable20.h"
#include "engine/objects/GameObject.h"
#include "features/module18/CModule18State.h"
#include "feedback/CWaitIndicator.h"
#include "player/CUnlockTree.h"
#include "player/PlayerFixture.h"
#include "screens/module18/CModule18Popup.h"
#include "screens/module18/CModule18Window.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "ui/CWindowHost.h"

namespace {

// Step 1 offers entries 10000 and 10002 (then none); step 2 needs the
// unlock row 9, which the player does not hold; step 3 has a gate (7).
constexpr const char* kSteps = R"(3
[{"seq":1,"id":0,"groupValue1":10000,"groupA1":51,"groupValue2":10002,"groupA2":52,"groupValue3":0,"groupValue4":10016},
 {"seq":2,"id":9,"groupValue1":10016,"groupA1":51},
 {"seq":3,"id":0,"groupValue1":10030,"groupA1":51}])";
// The gate row (step 3, gate 7) names unlock entry 44 in its first 16-bit field.
constexpr const char* kUnlocks = R"(3
[{"id":9,"name":"Needs","key2":9,"prerequisite1":8},
 {"id":20,"name":"Gate","key2":44,"pairKeyA":3,"pairKeyB":7},
 {"id":44,"name":"Entry","key2":1}])";
// The step rows point at these keys through their groupA fields. The placeholder takes the
// session's name, so key 52 reads "Take it, Ada." in the popup.
constexpr const char* kTexts = R"(2
[{"key":51,"text":"Well met, {name}."},{"key":52,"text":"Take it, {name}."}])";
constexpr const char* kNames = R"(4
[{"name":"Lantern","id":10000},{"name":"Compass","id":10002},{"name":"Map","id":10016},{"name":"Key","id":10030}])";

// Builds a six-byte message: 0x12 (module 18), the step and the gate as 16-bit values with the low
// byte first, and the mask of taken entries. Step(3, 7, 0) gives 12 03 00 07 00 00.
std::string Step(int step, int gate, int taken) {
    return std::string{'\x12', static_cast<char>(step & 0xFF), static_cast<char>(step >> 8),
                       static_cast<char>(gate & 0xFF), static_cast<char>(gate >> 8), static_cast<char>(taken)};
}

// Brings the hub into main play with the interface shown, the main route set and a client
// connected. The tests can then change one condition at a time and watch the window, the popup and
// the payloads at the server.
class Module18Test : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        Session().SetName("Ada");
        engine::GameObject::Create("UI Root")->AddComponent<CWindowHost>();
        LoadTable(CDataTable20::kTableName, kSteps);
        LoadTable(CDataTable07::kTableName, kUnlocks);
        LoadTable(CDataTable05::kTableName, kTexts);
        LoadTable(CDataTable02::kTableName, kNames);
        // These three tables load directly because the Load helper used for the last one removes
        // all delivered bundles. Calling the helper earlier would take away the texts of tables
        // still to be read.
        ASSERT_TRUE(CTableRegistry::GetTable07()->Load());
        ASSERT_TRUE(CTableRegistry::GetTable05()->Load());
        ASSERT_TRUE(CTableRegistry::GetTable02()->Load());
        Load(CTableRegistry::GetTable20());
        hub = MakeHub();
        CIdleMonitor* monitor = mc->GetIdleMonitor();
        // Activity is marked on every monitor channel before the advance, and the hub must then
        // stand in main play.
        for (int channel = 0; channel < CIdleMonitor::kChannelCount; ++channel) monitor->MarkActivity(channel);
        monitor->TryAdvance();
        ASSERT_EQ(hub->GetGameState(), CManagerHub::kStateMainPlay);
        ASSERT_TRUE(hub->IsUIShown());
        window = hub->GetModule18Window();
        popup = hub->GetModule18Popup();
        ASSERT_NE(window, nullptr);
        ASSERT_NE(popup, nullptr);
        route = engine::GameObject::Create("Route")->AddComponent<CLoadingRoute>();
        // The window opens on the main route alone, so without this name the tests that expect an
        // open window would fail.
        route->SetName(std::string(CModule18Window::kMainRouteName));
        hub->GetLoadingController()->SetRoute(route);
        server.SetKeyBoardOnAccept(testing_support::ScriptedGameServer::TKeyBoard{});
        ASSERT_TRUE(connection->Connect("127.0.0.1", server.Port(), 3));
        ASSERT_TRUE(server.WaitForClient());
        ASSERT_TRUE(FramesUntil([&] { return connection->IsConnected(); }));
        // The start-up's table download and the connection hold the wait indicator for a few frames.
        ASSERT_TRUE(FramesUntil([] {
            const CWaitIndicator* wait = AppGlobals::GetWaitIndicator();
            return !wait || !wait->IsBusy();
        }));
        // The state is worked out again once the wait indicator is free. The interface has to be
        // shown at this point, since a hidden one closes the window.
        hub->RefreshGameState();
        ASSERT_TRUE(hub->IsUIShown());
    }

    // The text is read by the table's next load; the bundle goes with it.
    void LoadTable(std::string_view name, const char* text) {
        // Each table gets a bundle of its own, named after it, and the name is remembered so that
        // Load can remove it from the store after reading.
        testing_support::DeliverTableBundle(mc->GetTableRegistry(), dataDir.path(), "m18_" + std::string(name),
                                            {{std::string(name), text}});
        pending.push_back("m18_" + std::string(name));
    }
    template <class T>
    void Load(T* table) {
        // On a failed load the assertion leaves only this helper. The bundles then stay in the
        // store and in the pending list.
        ASSERT_TRUE(table->Load());
        for (const std::string& bundle : pending) mc->GetTableRegistry()->BundleTextStore()->Remove(bundle);
        pending.clear();
    }
    std::vector<std::string> pending;

    void Receive(const std::string& message) {
        // The message goes straight to the state, not through the socket. The one frame afterwards
        // lets the window and its badges settle before they are looked at.
        Session().GetModule18State().OnModule18Message(message);
        Frame();
    }

    // The module 18 payloads the client sent, after the frames that send them.
    std::vector<std::string> Sent(std::size_t count) {
        // The outcome of the wait is dropped on purpose: if too few payloads arrive, the caller's
        // check of the size reports it.
        FramesUntil([&] { return Module18Payloads().size() >= count; }, 0);
        return Module18Payloads();
    }
    // Looks through everything the server has received since the connection, so counts add up over
    // a test and are not reset between steps.
    std::vector<std::string> Module18Payloads() const {
        std::vector<std::string> out;
        for (const auto& m : server.Received())
            if (!m.payload.empty() && m.payload[0] == '\x12') out.push_back(m.payload);
        return out;
    }

    // One flag for each badge place, in order. A place without an object counts as hidden, just
    // like an inactive object.
    std::vector<bool> BadgesShown() const {
        std::vector<bool> shown;
        for (const TModule18Badge& b : window->GetBadges()) shown.push_back(b.object && b.object->activeSelf());
        return shown;
    }

    CManagerHub* hub = nullptr;
    CModule18Window* window = nullptr;
    CModule18Popup* popup = nullptr;
    CLoadingRoute* route = nullptr;
};

TEST_F(Module18Test, AnOpenStepOnTheMainRouteOpensTheWindowWithItsBadges105UnitsApart) {
    Receive(Step(1, 0, 0));
    ASSERT_NE(window->GetRoot(), nullptr);
    EXPECT_TRUE(window->GetRoot()->activeSelf());
    // Row 1 has 10000, 10002, 0 and 10016 in its four places. Reading stops at the 0, so 10016 in
    // the fourth place is not counted.
    EXPECT_EQ(window->GetEntryCount(), 2) << "an entry id 0 ends the list";
    EXPECT_EQ(BadgesShown(), (std::vector<bool>{true, true, false, false}));
    const auto& badges = window->GetBadges();
    // The first y minus the second must equal the spacing, so the badges run downwards in entry
    // order.
    EXPECT_FLOAT_EQ(badges[0].object->transform()->localPosition().y - badges[1].object->transform()->localPosition().y,
                    CModule18Window::kBadgeSpacing);
    EXPECT_EQ(badges[1].object->GetComponent<UISprite>()->spriteName(), "m18_pic_10002");
}

TEST_F(Module18Test, TheWindowFollowsTheStepAndTheRoute) {
    struct Case {
        const char* what;
        std::string message;
        bool routeIsMain;
        bool open;
    };
    // The first case uses a step that would open on the main route, so only the route can keep it
    // closed. The other three stay on the main route, so only the step can. None of them opens the
    // window, and the cases can share it.
    const std::vector<Case> cases = {
        {"another route keeps it closed", Step(1, 0, 0), false, false},
        {"an unmet prerequisite keeps it closed", Step(2, 0, 0), true, false},
        {"a gate keeps it closed", Step(3, 7, 0), true, false},
        {"a step without a row keeps it closed", Step(7, 0, 0), true, false},
    };
    for (const Case& c : cases) {
        // The route is named before the message arrives, because receiving the message already
        // decides whether the window opens.
        route->SetName(c.routeIsMain ? std::string(CModule18Window::kMainRouteName) : "Harbour");
        Receive(c.message);
        EXPECT_EQ(window->GetRoot() != nullptr, c.open) << c.what;
    }
}

TEST_F(Module18Test, TheLastStepAndAHiddenInterfaceCloseTheWindow) {
    Receive(Step(1, 0, 0));
    ASSERT_NE(window->GetRoot(), nullptr);
    // The row array holds the three rows and the empty row 0.
    Receive(Step(4, 0, 0));
    // With a length of 4 the valid row numbers are 0 to 3, so step 4 is past the end. The window
    // was open just before, so the message must actively close it.
    EXPECT_EQ(window->GetRoot(), nullptr);

    Receive(Step(1, 0, 0));
    ASSERT_NE(window->GetRoot(), nullptr);
    hub->RefreshUI(false);
    EXPECT_EQ(window->GetRoot(), nullptr);
    // No message is sent again: the state keeps step 1 while the interface is hidden and opens the
    // window from it when the interface returns.
    hub->RefreshUI(true);
    EXPECT_NE(window->GetRoot(), nullptr);
}

TEST_F(Module18Test, ACompleteGateAsksTheServerOnEveryEvaluation) {
    // Step 3 and gate 7 match the unlock row with id 20 through its pair keys. That row's key2,
    // 44, names the entry whose unlocking counts.
    Receive(Step(3, 7, 0));
    EXPECT_TRUE(Module18Payloads().empty()) << "the gate's entry 44 is not unlocked";
    Session().GetUnlockTree().SetValue(44, 1, false);
    Session().GetModule18State().CheckReady();
    Frames(3);
    EXPECT_TRUE(Module18Payloads().empty()) << "a value entry is not complete";
    // Unlocks the gate row's own id. If the lookup used the row id instead of key2, a request
    // would go out here.
    Session().GetUnlockTree().SetUnlocked(20, true, false);
    Session().GetModule18State().CheckReady();
    Frames(3);
    EXPECT_TRUE(Module18Payloads().empty()) << "the gate row's own id is not its entry";
    Session().GetUnlockTree().SetUnlocked(44, true, false);
    Session().GetModule18State().CheckReady();
    // Both calls evaluate the gate, and each sends its own 18/1. The request is not limited to
    // once, which is why two payloads are awaited.
    Session().GetModule18State().Refresh();
    const std::vector<std::string> sent = Sent(2);
    ASSERT_GE(sent.size(), 2u);
    for (const std::string& m : sent) EXPECT_EQ(m, std::string("\x12\x01", 2));
    EXPECT_EQ(window->GetRoot(), nullptr) << "the step opens only with the server's gate 0";
}

TEST_F(Module18Test, ThePopupsButtonsSendTheChoiceCancelAndTakeTheEntry) {
    Receive(Step(1, 0, 1));
    ASSERT_NE(window->GetRoot(), nullptr);
    EXPECT_EQ(BadgesShown(), (std::vector<bool>{false, true, false, false})) << "taken mask 1 hides the first";

    // Selections count from zero, so 1 is the second entry, 10002.
    window->SelectEntry(1);
    ASSERT_NE(popup->GetRoot(), nullptr);
    EXPECT_EQ(popup->GetEntryId(), 10002);
    EXPECT_EQ(popup->GetText(), "Take it, Ada.");
    EXPECT_EQ(BadgesShown(), (std::vector<bool>{false, false, false, false})) << "the chosen badge disappears";
    // Cancelling tells the server nothing. Only the two payloads of the later button presses are
    // found at the end of the test.
    popup->OnSecondButton();
    EXPECT_EQ(window->GetSelected(), CModule18Window::kNoSelection);
    EXPECT_EQ(BadgesShown(), (std::vector<bool>{false, true, false, false})) << "cancel shows it again";

    window->SelectEntry(1);
    popup->OnFirstButton();
    // The entry is selected anew because the third button acts on the current selection and the
    // first button has already been used on the earlier one.
    window->SelectEntry(1);
    popup->OnThirdButton();
    const std::vector<std::string> sent = Sent(2);
    ASSERT_EQ(sent.size(), 2u);
    // 10002 is 0x2712 and is sent low byte first, so the bytes after the command are 12 and 27.
    EXPECT_EQ(sent[0], std::string("\x12\x02\x12\x27", 4)) << "18/2 with entry 10002";
    EXPECT_EQ(sent[1], std::string("\x12\x03\x03", 3)) << "(1 << 1) + mask 1";
}

TEST_F(Module18Test, TakingTheThirdEntryWithMaskOneSendsFive) {
    // A lone row is written as a bare object after the row count, not as an array. Its third place
    // is filled this time, which gives three entries.
    LoadTable(CDataTable20::kTableName, R"(1
{"seq":1,"id":0,"groupValue1":10000,"groupA1":51,"groupValue2":10002,"groupA2":52,"groupValue3":10016,"groupA3":51})");
    Load(CTableRegistry::GetTable20());
    // One row: the row array's length is 2, so step 1 is open.
    Receive(Step(1, 0, 1));
    ASSERT_EQ(window->GetEntryCount(), 3);
    window->SelectEntry(2);
    ASSERT_EQ(popup->GetEntryId(), 10016);
    popup->OnThirdButton();
    const std::vector<std::string> sent = Sent(1);
    ASSERT_EQ(sent.size(), 1u);
    // The third entry has index 2, so its bit is 1 << 2 = 4. Together with the mask 1 already
    // received that makes 5.
    EXPECT_EQ(sent[0], std::string("\x12\x03\x05", 3));
}

TEST_F(Module18Test, AShortMessageKeepsTheEarlierStep) {
    Receive(Step(1, 0, 1));
    std::string cut = Step(3, 7, 0);
    // Only the mask byte is missing, so the step and the gate could still be read in full. The
    // state must not store them until the whole message has been read.
    cut.pop_back();
    EXPECT_ANY_THROW(Session().GetModule18State().OnModule18Message(cut));
    const CModule18Data& data = Session().GetModule18State().GetData();
    EXPECT_EQ(data.StepId, 1);
    EXPECT_EQ(data.GateId, 0);
    EXPECT_EQ(data.TakenMask, 1);
}

TEST_F(Module18Test, ASecondSelectionWhileThePopupIsLoadedShowsTheNewEntry) {
    Receive(Step(1, 0, 0));
    window->SelectEntry(0);
    ASSERT_NE(popup->GetRoot(), nullptr);
    EXPECT_EQ(popup->GetEntryId(), 10000);
    // No button is pressed in between. The popup already has its root, so the second selection
    // must refresh the id, the name and the picture in place.
    window->SelectEntry(1);
    EXPECT_EQ(popup->GetEntryId(), 10002);
    const UILabel* name = popup->GetRoot()->transform()->Find("NameLabel")->gameObject()->GetComponent<UILabel>();
    EXPECT_EQ(name->text(), "Compass");
    const UISprite* picture = popup->GetRoot()->transform()->Find("Picture")->gameObject()->GetComponent<UISprite>();
    EXPECT_EQ(picture->spriteName(), "m18_pic_10002");
}

TEST_F(Module18Test, OnlyFourEntryIdsHaveAPicture) {
    for (const int id : {10000, 10002, 10016, 10030})
        EXPECT_TRUE(CModule18Popup::IsPictureId(static_cast<std::uint16_t>(id))) << id;
    // These are neighbours of the valid ids and the two ends of the 16-bit range, so a check by
    // range instead of by exact id would fail.
    for (const int id : {10001, 9999, 10031, 0, 65535})
        EXPECT_FALSE(CModule18Popup::IsPictureId(static_cast<std::uint16_t>(id))) << id;
}

}  // namespace
