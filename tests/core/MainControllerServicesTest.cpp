/*
 * Tests the services that hang on the main controller and the hub: game reset, chat, server text,
 * logging, tracing, and the making and destroying of UI objects. Server messages are built as byte
 * strings, a module byte and a command byte followed by the payload, and given to
 * CNetDispatcher::Route just as received ones would be. Most checks then read the shared state in
 * AppGlobals, the hub or the log. Since log lines stay for the length of a test, the order of the
 * cases inside a loop matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "assets/CBundleCache.h"
#include "engine/bundles/BundleWriter.h"
#include "engine/bundles/Prefab.h"
#include "support/PumpRequests.h"
#include "PlayerInfoFixture.h"
#include "core/CIdleMonitor.h"
#include "login/CPanelController.h"
#include "login/CSceneFlow.h"
#include "engine/objects/Transform.h"
#include "net/CNetConnection.h"
#include "player/CNetMsgHandlers.h"
#include "net/CPacketCodec.h"
#include "player/CPlayerInfo.h"
#include "player/CUnlockTree.h"
#include "screens/chat/CChatLogList.h"
#include "screens/chat/CDragListScreen.h"
#include "services/CSignedWebRequest.h"
#include "services/TSpawnOptions.h"
#include "net/CRequestThrottle.h"
#include "support/ChatScene.h"
#include "support/ScriptedGameServer.h"
#include "support/TestEventMessages.h"
#include "toolkit/UIFont.h"
#include "toolkit/UILabel.h"
#include "ui/CTextPopup.h"
#include "ui/CWindowHost.h"

namespace {

using C = CPacketCodec;
using player_info_fixture::Text;

class MainControllerServices : public CoreFixture {
protected:
    void SetUp() override {
        // The main controller is made first, so it already exists when the hub wakes.
        mc = MakeMainController();
        hub = MakeHub();
    }
    // Builds the two bytes that start a message. Each number must fit in a byte, as the casts
    // would cut a larger one.
    static std::string Head(int module, int command) {
        return C::EncodeByte(static_cast<std::uint8_t>(module)) + C::EncodeByte(static_cast<std::uint8_t>(command));
    }
    CMainController* mc = nullptr;
    CManagerHub* hub = nullptr;
};

TEST_F(MainControllerServices, TheBuiltManagersAreCreatedAndReachable) {
    EXPECT_NE(mc->GetResourceRegistry(), nullptr);
    ASSERT_NE(hub->GetRequestLimiter(), nullptr);
    EXPECT_EQ(hub->GetRequestLimiter()->GetMode(), 0);
    // The getter must answer the component on the hub's own object, not a second one.
    EXPECT_EQ(hub->GetSignedWebRequest(), hub->GetComponent<CSignedWebRequest>());
    EXPECT_NE(hub->GetSignedWebRequest(), nullptr);
}

TEST_F(MainControllerServices, ResetGameRunsItsStepsInOrderAndReturnsSessionAndConnectionToTheStart) {
    std::vector<int> numbers;
    std::vector<std::string> names;
    for (const auto& step : CMainController::ResetSteps()) {
        numbers.push_back(step.number);
        names.emplace_back(step.name);
    }
    // Steps that share a number pass this check; only a number lower than the one before it fails.
    EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
    // Fixes the complete list and its order, so adding, renaming or moving a reset step means
    // changing this list as well. The connection and the idle monitor come last, after the stores
    // are emptied.
    EXPECT_EQ(names, (std::vector<std::string>{"every registered window hidden", "local player record",
                                               "local player's bag", "group lists", "daily flag", "event runner",
                                               "unlock goal button", "module 49 store", "module 42 lists",
                                               "module 12 request", "module 19 controller", "module 3/69 item list",
                                               "module 24 lists", "module 37 controller", "module 40 entries",
                                               "module 19 window list tab", "module 17 controller and context",
                                               "module 2/46 trigger", "item gain queue", "module 3 entry store",
                                               "module 33 state", "module 42 window lists", "options window code data",
                                               "module 14 window lists", "command panel status", "music stopped",
                                               "connection closed", "idle monitor"}));

    // A local server gives the connection a real peer, so the later check that it is closed starts
    // from a connection that was open.
    testing_support::ScriptedGameServer server;
    CNetConnection* connection = AppGlobals::GetConnection();
    ASSERT_TRUE(connection->Connect("127.0.0.1", server.Port(), 1));
    mc->GetIdleMonitor()->MarkActivity(CIdleMonitor::kChannelInventory);
    mc->GetIdleMonitor()->MarkActivity(CIdleMonitor::kChannelMarkLists);
    mc->GetIdleMonitor()->MarkActivity(CIdleMonitor::kChannelUnlockTree);
    // The last data the monitor waits for; it fills the session's player id and brings the hub to
    // state 4.
    player_info_fixture::Deliver();
    ASSERT_EQ(AppGlobals::GetSession()->playerId, 99001);
    ASSERT_EQ(hub->GetGameState(), 4);
    // The unlock list: group 1 with bits 0x81 holds serials 1 and 8.
    const std::string unlockList = testing_support::UnlockListMessage({1, 8});
    CPacketReader unlocks(unlockList);
    CNetDispatcher::Route(*connection, unlocks);
    AppGlobals::GetSession()->GetUnlockTree().SetValue(7, 3, false);
    // Without this the check for an empty tree after the reset would prove nothing.
    ASSERT_FALSE(AppGlobals::GetSession()->GetUnlockTree().GetEntries().empty());

    mc->ResetGame(3);
    EXPECT_EQ(AppGlobals::GetSession()->playerId, 0);
    EXPECT_TRUE(AppGlobals::GetSession()->GetUnlockTree().GetEntries().empty()) << "the record's unlock tree too";
    EXPECT_FALSE(connection->IsConnected());
    EXPECT_FALSE(mc->GetIdleMonitor()->HasActivity(CIdleMonitor::kChannelPlayerInfo));
    // The front end's ending: the login form (panel 3) is up and the game state is 7.
    EXPECT_EQ(hub->GetGameState(), 7);
    // ASSERT is used because the following lines go through these pointers.
    ASSERT_NE(mc->GetSceneFlow(), nullptr);
    ASSERT_NE(mc->GetSceneFlow()->GetPanelController(), nullptr);
    EXPECT_EQ(mc->GetSceneFlow()->GetPanelController()->GetPanelType(), CPanelController::kViewLogin);
    EXPECT_FALSE(mc->GetSceneFlow()->GetLoginReplyFlag());
}

TEST_F(MainControllerServices, ChatLinesReachTheHubsChatScreen) {
    engine::GameObject* root = testing_support::ChatScreenPrefab()->Instantiate();
    Frame();
    auto* chat = root->GetComponent<CDragListScreen>();
    // The screen was not handed to the hub by the test; one frame after it is made the hub must
    // know it.
    ASSERT_EQ(hub->GetChatScreen(), chat);
    CNetConnection* connection = AppGlobals::GetConnection();
    // All three have the same start: a number, a name and a text. The third goes to a command with
    // another handler and must add no chat line.
    const std::string messages[] = {
        Head(22, 1) + C::EncodeInt32(0) + Text("Ann") + Text("hello"),
        Head(22, 5) + C::EncodeInt32(0) + Text("Bob") + Text("psst") + C::EncodeInt32(99001),
        Head(22, 7) + C::EncodeInt32(0) + Text("Sys") + Text("other handler"),
    };
    for (const std::string& m : messages) {
        CPacketReader reader(m);
        CNetDispatcher::Route(*connection, reader);
    }
    // A text cut short ends the dispatch with the read's error; nothing reaches the screen.
    const std::string cut = Head(22, 3) + C::EncodeInt32(0) + Text("Cut") + C::EncodeByte(9) + "short";
    CPacketReader reader(cut);
    EXPECT_ANY_THROW(CNetDispatcher::Route(*connection, reader));
    // Type 1 has no format of its own; type 5 is a system line.
    const auto& lines = chat->GetLogList()->paragraphs();
    // Four messages were routed and two lines are kept: command 7 belongs elsewhere and the cut
    // one threw before adding anything.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "hello");
    EXPECT_NE(lines[1].text.find("psst"), std::string::npos);
    EXPECT_TRUE(chat->IsUnread());
}

TEST_F(MainControllerServices, TheServerTextSetsTheDeveloperSwitchAndTheDownloadAddress) {
    struct TCase {
        std::string text;
        bool developer;
        std::string mode;
        std::string address;
        bool refused;
    } cases[] = {
        {"{DEV-7|1|https://cdn.example/b/}", true, "DEV-7", "https://cdn.example/b/", false},
        {"xx{live|1|http://10.0.0.2/}yy", false, "live", "http://10.0.0.2/", false},
        {"live", false, "live", "", false},
        {"{live|1|file:///etc/}", false, "live", "", true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.text);
        // The switch is process-wide and the first case turns it on, so it is put back before each
        // one.
        AppGlobals::SetDeveloperHostOn(false);
        CMainController* fresh = mc;
        fresh->ApplyServerText(c.text);
        EXPECT_EQ(AppGlobals::IsFixedServerMode(), c.developer);
        EXPECT_EQ(fresh->GetServerMode(), c.mode);
        // An empty address means that none is expected; the cases share one controller, which may
        // still hold the address of an earlier case.
        if (!c.address.empty()) {
            EXPECT_EQ(fresh->GetDownloadBaseAddress(), c.address);
        }
        // Looks through all lines kept so far, so the refused case has to be the last row; a row
        // after it would find its line again.
        EXPECT_EQ(HasLine("refused download address"), c.refused);
    }
}

TEST_F(MainControllerServices, TheServerTextOfTheKeyBoardMessageIsApplied) {
    const std::string text = "{dev|1|https://cdn.example/}";
    // One length byte precedes the text, which limits it to 255 bytes.
    std::string m = Head(2, 52) + C::EncodeByte(static_cast<std::uint8_t>(text.size())) + text;
    CPacketReader reader(m);
    CNetDispatcher::Route(*AppGlobals::GetConnection(), reader);
    // Lower-case "dev" turns the switch on, just as "DEV-7" does in the cases above.
    EXPECT_TRUE(AppGlobals::IsDeveloperHostOn());
    EXPECT_EQ(mc->GetDownloadBaseAddress(), "https://cdn.example/");
}

TEST_F(MainControllerServices, MessagesWithoutAUseAreLoggedWithTheNetworkLogOnly) {
    // The payload is one byte and a 16-bit number, low byte first, so 0xab and 7 are logged as "ab
    // 07 00". The two head bytes are not part of the dump.
    const std::string m = Head(2, 36) + C::EncodeByte(0xab) + C::EncodeUInt16(7);
    // Off has to come first: the line logged in the second turn stays, and would be found by a
    // later turn that expects none.
    for (bool on : {false, true}) {
        AppGlobals::SetOverlaySwitch(mc->netLog, on);
        CPacketReader reader(m);
        CNetDispatcher::Route(*AppGlobals::GetConnection(), reader);
        EXPECT_EQ(HasLine("info: module 2 command 36: [ab 07 00]"), on);
    }
}

// A request the downloads refuse (a name that could leave the bundle
// folder) or a missing hub starts no wait and changes nothing.
TEST_F(MainControllerServices, WaitingForABundleSceneIsRefusedWithoutAnAcceptedRequestOrAHub) {
    EXPECT_FALSE(mc->OpenWaitingBundle("../scene_a", 5, 3, 0));
    // State 2 and wait mode 0 are the values a fresh hub has, so the refused call left no
    // half-begun wait behind.
    EXPECT_EQ(hub->GetGameState(), 2);
    EXPECT_EQ(hub->GetWaitMode(), 0);
    EXPECT_TRUE(mc->GetWaitingBundles().empty());
    // Takes effect at once, so the next call already runs without a hub. The pointer is not used
    // after this.
    engine::Object::DestroyImmediate(hub->gameObject());
    EXPECT_FALSE(mc->OpenWaitingBundle("scene_a", 5, 3, 0));
    EXPECT_TRUE(mc->GetWaitingBundles().empty());
}

TEST_F(MainControllerServices, TheClientTagIsItsLengthTheTextAndThree) {
    const std::string tag = AppGlobals::BuildClientTag();
    // The two extra bytes are the length in front and the byte 3 at the end.
    ASSERT_EQ(tag.size(), AppGlobals::kClientTag.size() + 2);
    // Plain char may be signed; the cast keeps a length above 127 from comparing as negative.
    EXPECT_EQ(static_cast<unsigned char>(tag.front()), AppGlobals::kClientTag.size());
    EXPECT_EQ(tag.substr(1, AppGlobals::kClientTag.size()), AppGlobals::kClientTag);
    EXPECT_EQ(tag.back(), '\x03');
}

TEST_F(MainControllerServices, TracesRunOnlyWhileTheTraceSwitchIsOn) {
    // The fixture switches console output off, and the trace is read from the captured console
    // lines.
    CScreenLogger::SetConsoleEnabled(true);
    AppGlobals::TraceStart("off", 1);
    AppGlobals::TraceStop();
    mc->traceSwitch = true;
    AppGlobals::TraceStart("load", 2);
    AppGlobals::TraceStop();
    // Two start and stop pairs ran and one line came out, so the pair made with the switch off
    // left nothing, not even an empty trace.
    ASSERT_EQ(console.size(), 1u) << testing::PrintToString(console);
    // TestBody is the function in which GoogleTest places the test's code, so the line names the
    // caller of the trace.
    EXPECT_NE(console[0].find("TestBody"), std::string::npos) << console[0];
    EXPECT_NE(console[0].find("[2] load"), std::string::npos) << console[0];
}

TEST_F(MainControllerServices, ObjectsAreMadeAndFoundUnderTheWindowHost) {
    auto* host = engine::GameObject::Create("UI Root")->AddComponent<CWindowHost>();
    engine::GameObject* prefab = engine::GameObject::Create("Row(Clone)");
    // Position and scale differ from the defaults, so it shows which of them each way of
    // instantiating keeps.
    prefab->transform()->set_localPosition({3, 4, 5});
    prefab->transform()->set_localScale({2, 2, 2});

    engine::GameObject* child = AppGlobals::InstantiateChild(prefab, 5, host->gameObject()->transform(), -1.0f);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->name(), "Row(Clone)");
    // The last argument replaces z only: (3, 4, 5) becomes (3, 4, -1). The scale is set to 1 and
    // the name keeps its suffix.
    EXPECT_EQ(child->transform()->localPosition(), (engine::Vector3{3, 4, -1}));
    EXPECT_EQ(child->transform()->localScale(), (engine::Vector3{1, 1, 1}));
    EXPECT_EQ(child->layer(), 5);

    engine::GameObject* placed = AppGlobals::InstantiateUnderUIRoot(prefab, 0, -7.0f);
    ASSERT_NE(placed, nullptr);
    // No parent was passed; the call finds the window host by itself. Unlike InstantiateChild it
    // keeps the scale of 2.
    EXPECT_EQ(placed->transform()->parent(), host->gameObject()->transform());
    EXPECT_EQ(placed->transform()->localPosition(), (engine::Vector3{3, 4, -7}));
    EXPECT_EQ(placed->transform()->localScale(), (engine::Vector3{2, 2, 2}));

    engine::GameObject* clone = AppGlobals::CloneUnderWindowHost(prefab, 0, 0);
    ASSERT_NE(clone, nullptr);
    // This way of cloning removes the "(Clone)" suffix.
    EXPECT_EQ(clone->name(), "Row");
    engine::GameObject* found = nullptr;
    // The prefab and the other two copies are all named "Row(Clone)", so only an exact match on
    // "Row" leads to this clone.
    EXPECT_TRUE(AppGlobals::ObjectExists("Row", found));
    EXPECT_EQ(found, clone);
    EXPECT_FALSE(AppGlobals::ObjectExists("Nowhere", found));
    // A failed search clears the result, so the object found before does not remain in it.
    EXPECT_EQ(found, nullptr);

    // A null prefab, an empty name and an unknown name each give null, not an exception.
    EXPECT_EQ(AppGlobals::InstantiateChild(nullptr, 0, host->gameObject()->transform(), 0), nullptr);
    EXPECT_EQ(AppGlobals::InstantiateUI("", 0, TSpawnOptions{}, false), nullptr);
    EXPECT_EQ(AppGlobals::InstantiateUI("NoSuchWindow", 0, TSpawnOptions{}, false), nullptr);
}

// An object destroyed with unregistering takes the bundle of its name out of
// the bundle cache; without unregistering the bundle stays for the next copy.
TEST_F(MainControllerServices, DestroyingAnUnregisteredObjectUnloadsTheBundleOfItsName) {
    engine::GameObject::Create("UI Root")->AddComponent<CWindowHost>();
    CBundleCache* cache = mc->GetBundleCache();
    ASSERT_NE(cache, nullptr);
    engine::BundleWriter writer;
    // The entry, the prefab's own name and the main entry all use the name under which the bundle
    // is put in the cache below.
    writer.Add("BundledBadge", engine::Prefab::kTypeName, R"({"name": "BundledBadge", "components": []})");
    writer.SetMain("BundledBadge");
    auto request = testing_support::LoadedBundle(writer, dataDir.path() / "BundledBadge.bundle");
    ASSERT_NE(request, nullptr);
    cache->Add("BundledBadge", request, CBundleCache::kKindObjects);
    TSpawnOptions fromBundles;
    fromBundles.Init(true, 1, 0.0f, 0, 1);

    engine::GameObject* kept = AppGlobals::InstantiateUI("BundledBadge", 0, fromBundles, false);
    ASSERT_NE(kept, nullptr);
    AppGlobals::DestroyUIObject(kept, false);
    // The object is gone but the bundle is still there, which lets the next InstantiateUI succeed.
    EXPECT_TRUE(cache->Contains("BundledBadge"));

    engine::GameObject* released = AppGlobals::InstantiateUI("BundledBadge", 0, fromBundles, false);
    ASSERT_NE(released, nullptr);
    // Only a name that is the bundle's counts: copies keep their suffix
    // unless their owner names them.
    AppGlobals::DestroyUIObject(released, true);
    EXPECT_TRUE(cache->Contains("BundledBadge"));
    released = AppGlobals::InstantiateUI("BundledBadge", 0, fromBundles, false);
    ASSERT_NE(released, nullptr);
    // Gives the copy the exact name of the bundle, the one difference from the attempt before.
    released->set_name("BundledBadge");
    AppGlobals::DestroyUIObject(released, true);
    EXPECT_FALSE(cache->Contains("BundledBadge"));
    // The same call worked while the bundle was cached, so the object came from that bundle and
    // from nowhere else.
    EXPECT_EQ(AppGlobals::InstantiateUI("BundledBadge", 0, fromBundles, false), nullptr);
}

// Labels of instantiated UI without a font, and the text popup's label, get
// the main controller's default font; a label with a font keeps it.
TEST_F(MainControllerServices, LabelsOfInstantiatedUIAndTheTextPopupGetTheDefaultFont) {
    auto mine = std::make_shared<UIFont>("Mine");
    // Set before any UI is made, since the labels receive their font when they are instantiated.
    UIFont::SetDefaultFont(mine);
    // The default font is static and would outlast the test. A destructor clears it even when a
    // failed ASSERT leaves the function early.
    struct Restore {
        ~Restore() { UIFont::SetDefaultFont(nullptr); }
    } restore;
    ASSERT_EQ(mc->GetDefaultFont(), mine);
    engine::GameObject::Create("UI Root")->AddComponent<CWindowHost>();

    engine::GameObject* box = AppGlobals::InstantiateUI("MessageBox", 0, TSpawnOptions{}, false);
    ASSERT_NE(box, nullptr);
    const std::vector<UILabel*> labels = box->GetComponentsInChildren<UILabel>(true);
    // An empty list would let the loop below pass without checking a label, and front() needs at
    // least one.
    ASSERT_FALSE(labels.empty());
    for (const UILabel* label : labels) EXPECT_EQ(label->fontAsset(), mine) << label->gameObject()->name();

    auto own = std::make_shared<UIFont>("Own");
    labels.front()->set_font(own);
    // Asks for the default font on a label that already has one; only a label without a font may
    // be changed.
    mc->GiveDefaultFont(labels.front());
    EXPECT_EQ(labels.front()->fontAsset(), own);

    auto* popup = engine::GameObject::Create("Popup")->AddComponent<CTextPopup>();
    // The popup has its label only once it has been through a frame.
    Frame();
    ASSERT_NE(popup->GetLabel(), nullptr);
    EXPECT_EQ(popup->GetLabel()->fontAsset(), mine);
}

}  // namespace
