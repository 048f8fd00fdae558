// A recorded battle over a loopback connection: the start, a round header,
// two actions and the result in one payload, played by the hub's battle
// controller to its result and closed; and malformed module 10 payloads.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "BattleSlotPanels.h"
#include "services/CCommonUtil.h"
#include "assets/CBundleCache.h"
#include "assets/CDownloadManager.h"
#include "assets/CStartupDataSequence.h"
#include "battle/CBattleController.h"
#include "battle/CLineupPanel.h"
#include "battle/CBattleLog.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable12.h"
#include "features/module3/CItemGainQueue.h"
#include "support/TableBundles.h"
#include "core/CMainController.h"
#include "battle/CBattleUnitView.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "engine/bundles/BundleWriter.h"
#include "engine/bundles/Prefab.h"
#include "engine/lib/DateTime.h"
#include "net/CPacketCodec.h"
#include "net/CNetClient.h"
#include "net/CNetConnection.h"
#include "net/NetFixture.h"
#include "support/AllocationCounter.h"
#include "support/PumpRequests.h"
#include "support/TestBattleMessages.h"
#include "battle/figures/CClipTable.h"
#include "battle/figures/CShaderFxPanel.h"
#include "battle/figures/CSceneObjectController.h"
#include "engine/objects/Behaviour.h"
#include "engine/physics/BoxCollider.h"
#include "scenes/CSceneActionRelay.h"
#include "engine/media/Camera.h"
#include "toolkit/UIAnchor.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISlider.h"
#include "toolkit/UIWidget.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"
#include "ui/CWindowHost.h"

namespace {

using C = CPacketCodec;
using namespace testing_support;

class RecordedBattleTest : public NetFixture {
protected:
    void SetUp() override {
        MakeConnection();
        engine::GameObject::Create("UI Root")->AddComponent<CWindowHost>();
        hub = MakeHub();
        battle = battle_test::FreshController(hub);
        mc->GetStartupDataSequence()->SetStep(CStartupDataSequence::kDone);
        Frame();
        ASSERT_NE(battle->GetBattleRoot(), nullptr) << "the battle screen prefab";
        ASSERT_TRUE(connection->Connect("127.0.0.1", server.Port(), 3));
        ASSERT_TRUE(server.WaitForClient());
        server.SendKeyBoard(testing_support::ScriptedGameServer::TKeyBoard{});
        ASSERT_TRUE(FramesUntil([&] { return connection->GetClient()->GetKey() != 0; }));
        // From here the wall clock moves only with the frames.
        clockMs = engine::DateTime::UtcNowUnixMilliseconds();
        engine::DateTime::SetNowSource([this] { return clockMs; });
    }
    void TearDown() override { engine::DateTime::SetNowSource(nullptr); }

    // Frames of 1/60 s; the wall clock moves with them.
    void Play(int frames) {
        for (int i = 0; i < frames; ++i) {
            clockMs += 17;
            Frame(1.0 / 60.0);
        }
    }
    bool Sent(const std::string& payload) {
        return FramesUntil(
            [&] {
                for (const auto& r : server.Received())
                    if (r.payload == payload) return true;
                return false;
            },
            0.0);
    }
    void Deliver(const std::string& payload) {
        server.Send(payload);
        const std::size_t before = battle->GetActionHistory().size();
        FramesUntil([&] { return battle->IsBattleShown() || battle->GetActionHistory().size() != before; }, 0.0);
    }

    // The on-screen log, for the failure messages.
    static std::string Log() {
        std::string out;
        if (CScreenLogger* logger = AppGlobals::GetLogger())
            for (std::size_t i = 0; i < logger->lineCount(); ++i) out += logger->line(i).text + "\n";
        return out;
    }

    std::int64_t clockMs = 1'000'000;
    CManagerHub* hub = nullptr;
    CBattleController* battle = nullptr;
};

TEST_F(RecordedBattleTest, ARecordedBattlePlaysToItsResultAndEnds) {
    Deliver(kRecorded);
    ASSERT_TRUE(battle->IsBattleShown()) << Log();
    EXPECT_TRUE(Sent(C::EncodeByte(10) + C::EncodeByte(3) + C::EncodeByte(0))) << "the ready request";
    ASSERT_NE(battle->GetUnitView(0), nullptr);
    EXPECT_EQ(battle->GetUnitView(0)->GetViewSlot(), 1);
    EXPECT_EQ(battle->GetUnitView(5), nullptr) << "the second side joins at the first action";
    EXPECT_EQ(battle->GetUnitView(0)->GetHp(), 100);
    EXPECT_EQ(battle->GetActionHistory().size(), 2u);
    EXPECT_TRUE(battle->IsResultReceived());
    EXPECT_EQ(battle->GetPlayerSide(), 1);
    EXPECT_FALSE(battle->IsIntroDone()) << "the intro gates playback";
    EXPECT_EQ(battle->GetActionQueue().size(), 2u);

    // Speed button 11 during playback asks for speed 2.
    battle->ButtonClicked(CBattleController::kButtonSpeed2);
    EXPECT_TRUE(Sent(C::EncodeByte(10) + C::EncodeByte(5) + C::EncodeByte(2)));

    // The intro, the two actions (each hold ends by its figure or, at the
    // latest, by the watchdog) and the result.
    for (int i = 0; i < 60 * 40 && battle->GetPhase() != 5; ++i) Play(1);
    EXPECT_TRUE(battle->IsIntroDone());
    EXPECT_TRUE(battle->GetActionQueue().empty());
    EXPECT_EQ(battle->GetPhase(), 5);
    Play(60);
    // Final lives are those of the result's section 3.
    ASSERT_NE(battle->GetUnitView(5), nullptr) << Log();
    EXPECT_EQ(battle->GetUnitView(5)->GetHp(), 0);
    EXPECT_EQ(battle->GetUnitView(0)->GetHp(), 100);
}

TEST_F(RecordedBattleTest, TheScreensTwoGaugesShowTheSideTotals) {
    // Left: 50 of 100 and 10 of 40 (sum 60, mean ratio 0.375); right: 80 of 100.
    Deliver(Start({{.slot = 1, .name = "A", .hp = 50}, {.slot = 2, .name = "B", .hp = 10, .maxHp = 40},
                   {.slot = 6, .name = "C", .hp = 80}},
                  {}));
    ASSERT_TRUE(battle->IsBattleShown()) << Log();
    engine::GameObject* root = battle->GetBattleRoot();
    const auto label = [root](std::string_view path) { return CCommonUtil::FindChildComponent<UILabel>(root, path); };
    const auto fill = [root](std::string_view path) { return CCommonUtil::FindChildComponent<UISprite>(root, path); };
    ASSERT_NE(label("GaugeA/Label"), nullptr);
    ASSERT_NE(label("GaugeB/Label"), nullptr);
    EXPECT_EQ(label("GaugeA/Label")->text(), "60");
    EXPECT_FLOAT_EQ(fill("GaugeA/Fill")->fillAmount(), 0.375f);
    EXPECT_EQ(label("GaugeB/Label")->text(), "80");
    EXPECT_FLOAT_EQ(fill("GaugeB/Fill")->fillAmount(), 0.8f);
    battle->GetUnitView(5)->SetHp(20);
    EXPECT_EQ(label("GaugeB/Label")->text(), "20") << "every change of life reaches the gauge";
}

TEST_F(RecordedBattleTest, ABattleStartingWhileAnOfferWithoutItsRowIsHeldPlaysToItsResult) {
    // The offer's panel never opened (no table row), so it has no closing to play.
    battle->OnBattleMessage(C::EncodeByte(10) + C::EncodeByte(12) + C::EncodeUInt16(7) + C::EncodeByte(2) +
                            C::EncodeInt32(1) + C::EncodeInt32(5) + C::EncodeInt32(9) + C::EncodeInt32(1800));
    CLineupPanel* panel = battle->GetLineupPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->HasOffer());
    ASSERT_FALSE(panel->HasRow());
    Deliver(kRecorded);
    ASSERT_TRUE(battle->IsBattleShown()) << Log();
    for (int i = 0; i < 60 * 40 && !battle->IsResultShown(); ++i) Play(1);
    EXPECT_TRUE(battle->IsIntroDone());
    EXPECT_TRUE(battle->GetActionQueue().empty());
    EXPECT_TRUE(battle->IsResultShown()) << Log();
}

TEST_F(RecordedBattleTest, TheCloseButtonEndsTheBattleOnceTheResultButtonsAreUp) {
    Deliver(kRecorded);
    battle->ButtonClicked(CBattleController::kButtonSpeed2);
    for (int i = 0; i < 60 * 40 && !battle->IsResultShown(); ++i) Play(1);
    ASSERT_TRUE(battle->IsResultShown()) << "the result panel's reveal reaches its buttons\n" << Log();
    battle->ButtonClicked(CBattleController::kButtonClose);
    EXPECT_EQ(battle->GetPhase(), 1);
    EXPECT_TRUE(battle->GetActionQueue().empty());
    EXPECT_TRUE(battle->GetActionHistory().empty());
    EXPECT_FALSE(battle->IsBattleShown());
    EXPECT_TRUE(Sent(C::EncodeByte(10) + C::EncodeByte(5) + C::EncodeByte(1))) << "speed 1 again at the end";
}

TEST_F(RecordedBattleTest, AWaitingItemGainHoldsTheCloseUntilTheGainQueueHasShownIt) {
    CItemGainQueue* queue = mc->GetItemGainQueue();
    ASSERT_NE(queue, nullptr);
    Deliver(kRecorded);
    for (int i = 0; i < 60 * 40 && !battle->IsResultShown(); ++i) Play(1);
    ASSERT_TRUE(battle->IsResultShown()) << Log();
    queue->Add(3, 1, 42);
    battle->ButtonClicked(CBattleController::kButtonClose);
    EXPECT_EQ(battle->GetPhase(), 8);
    EXPECT_TRUE(battle->IsBattleShown()) << "the gain shows first";
    EXPECT_TRUE(queue->IsShowing());
    queue->RemoveGain(42);
    queue->Next();
    EXPECT_EQ(battle->GetPhase(), 1);
    EXPECT_FALSE(battle->IsBattleShown());
}

TEST_F(RecordedBattleTest, AReplayReproducesTheSameFinalState) {
    Deliver(kRecorded);
    for (int i = 0; i < 60 * 40 && !battle->IsResultShown(); ++i) Play(1);
    ASSERT_TRUE(battle->IsResultShown()) << "the result panel's reveal reaches its buttons\n" << Log();
    ASSERT_NE(battle->GetUnitView(5), nullptr);
    const std::int32_t left = battle->GetUnitView(0)->GetHp(), right = battle->GetUnitView(5)->GetHp();
    const std::size_t history = battle->GetActionHistory().size();
    battle->ButtonClicked(CBattleController::kButtonReplay);
    EXPECT_EQ(battle->GetPhase(), 7);
    EXPECT_TRUE(battle->IsReplaying());
    EXPECT_EQ(battle->GetActionHistory().size(), history) << "the replay leaves the history as it is";
    for (int i = 0; i < 60 * 40 && battle->GetPhase() != 5; ++i) Play(1);
    EXPECT_EQ(battle->GetPhase(), 5);
    Play(60);
    ASSERT_NE(battle->GetUnitView(5), nullptr);
    EXPECT_EQ(battle->GetUnitView(0)->GetHp(), left);
    EXPECT_EQ(battle->GetUnitView(5)->GetHp(), right);
}

TEST_F(RecordedBattleTest, AHoldThatNoAnimationEndsIsReleasedOnTheEleventhSecondChange) {
    Deliver(kRecorded);
    battle->SetPlaybackEnabled(false);
    ASSERT_FALSE(battle->IsPlayEnabled());
    for (int second = 1; second <= 10; ++second) {
        clockMs += 1000;
        Frame(0.0);
        EXPECT_FALSE(battle->IsPlayEnabled()) << "second " << second;
    }
    clockMs += 1000;
    Frame(0.0);
    EXPECT_TRUE(battle->IsPlayEnabled());
    EXPECT_EQ(battle->GetIdleSeconds(), 0);
}

TEST_F(RecordedBattleTest, TheWatchdogStartsAfreshWithEveryBattle) {
    // The first battle ends while a hold has counted seven seconds.
    Deliver(kRecorded);
    battle->SetPlaybackEnabled(false);
    for (int second = 1; second <= 7; ++second) {
        clockMs += 1000;
        Frame(0.0);
    }
    ASSERT_EQ(battle->GetIdleSeconds(), 7);
    battle->EndBattle();
    EXPECT_EQ(battle->GetIdleSeconds(), 0);
    EXPECT_EQ(battle->GetPendingHolds(), 0);

    Deliver(kRecorded);
    ASSERT_TRUE(battle->IsBattleShown());
    EXPECT_EQ(battle->GetIdleSeconds(), 0);
    EXPECT_EQ(battle->GetPendingHolds(), 0);
    battle->SetPlaybackEnabled(false);
    for (int second = 1; second <= 10; ++second) {
        clockMs += 1000;
        Frame(0.0);
        EXPECT_FALSE(battle->IsPlayEnabled()) << "second " << second << " of the second battle";
    }
    clockMs += 1000;
    Frame(0.0);
    EXPECT_TRUE(battle->IsPlayEnabled()) << "released on the eleventh";
}

// Malformed module 10 payloads: each leaves the battle able to finish and
// the bytes after the bad record are not taken for records of their own.
TEST_F(RecordedBattleTest, MalformedPayloadsLeaveTheBattleAbleToFinish) {
    struct TCase {
        const char* what;
        std::string payload;
    };
    std::string truncated = Actions({{1, 6, -30, 50}});
    truncated.resize(truncated.size() - 3);
    const TCase cases[] = {
        {"duplicate round header", RoundHeader(1) + RoundHeader(1)},
        {"nine reward items", Result(1, {{1, 100}, {6, 0}}, 9)},
        {"slots 0 and 11 in a start list",
         Start({{.slot = 0, .name = "A"}, {.slot = 11, .name = "B"}, {.slot = 2, .name = "C"}}, {})},
        {"truncated action", truncated},
    };
    for (const TCase& c : cases) {
        battle->EndBattle();
        Deliver(Start({{.slot = 1, .name = "Left"}}, {{.slot = 6, .name = "Right"}}));
        ASSERT_TRUE(battle->IsBattleShown()) << c.what;
        const std::size_t history = battle->GetActionHistory().size();
        // A valid action list follows the bad record in the same payload.
        battle->OnBattleMessage(c.payload + Actions({{1, 6, -10, 90}}));
        if (std::string(c.what) == "truncated action") {
            EXPECT_EQ(battle->GetActionHistory().size(), history) << c.what << ": nothing misread after a cut record";
        } else if (std::string(c.what) != "nine reward items") {
            EXPECT_EQ(battle->GetActionHistory().size(), history + 1) << c.what << ": the next record is read whole";
        }
        for (int i = 0; i < 60 * 40 && !battle->GetActionQueue().empty(); ++i) Play(1);
        EXPECT_TRUE(battle->GetActionQueue().empty()) << c.what;
    }
}

}  // namespace

namespace {

// The stand-in server's duel fixture is the recorded battle, from readable lines.
TEST(BattleFixtureTest, TheDuelFixtureReadsAsTheRecordedBattle) {
    const char* content = std::getenv("CLIENT_CONTENT_DIR");
    ASSERT_NE(content, nullptr);
    std::ifstream in(std::filesystem::path(content) / "devserver" / "battles" / "duel.txt");
    ASSERT_TRUE(in);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(testing_support::BattleFromText(text), testing_support::kRecorded);
    EXPECT_THROW(testing_support::BattleFromText("unit 1 11 Far 1 1\n"), std::runtime_error);
    EXPECT_THROW(testing_support::BattleFromText("charge 1\n"), std::runtime_error);
}

}  // namespace

namespace {

// The battle's story on the console under the battle log switch, and the
// outcome kept for the client's last line with the switch on or off.
TEST_F(RecordedBattleTest, TheBattleLogTellsTheBattleAndKeepsItsOutcome) {
    // The recorded actions' row, so that they are played and not dropped.
    CTableRegistry* registry = CTableRegistry::Get();
    DeliverTableBundle(registry, dataDir.path(), "battle_rows",
                       {{"design12", R"(1
{"name":"Strike","id":1,"partCount":1,"pair1":"12|4","pair2":"","pair3":"","pair4":"","pair5":""})"}});
    ASSERT_TRUE(registry->GetLoader<CDataTable12>(12)->Load());
    struct TCase {
        bool logOn;
        std::uint8_t outcome;
        const char* kept;
    };
    for (const TCase c : {TCase{true, 1, "won in 1 round"}, TCase{false, 0, "lost in 1 round"}}) {
        SCOPED_TRACE(c.kept);
        battle->EndBattle();
        mc->battleLog = c.logOn;
        // The console keeps every line; the on-screen log only its last ones.
        CScreenLogger::SetConsoleEnabled(true);
        const std::size_t before = console.size();
        Deliver(Start({{.slot = 1, .name = "Left", .hp = 100}}, {kRight}) + RoundHeader(1, {kRight}) +
                Actions({{1, 6, -30, 50}, {1, 6, -50, 0}}) + Result(c.outcome, {{1, 100}, {6, 0}}));
        for (int i = 0; i < 60 * 40 && !battle->IsResultShown(); ++i) Play(1);
        ASSERT_TRUE(battle->IsResultShown()) << Log();
        EXPECT_EQ(CBattleLog::Outcome(), c.kept);
        const std::vector<std::string>& lines = console;
        std::vector<std::string> told;
        // The story's lines among the battle's other ones.
        for (std::size_t i = before; i < lines.size(); ++i)
            for (const char* start : {"battle: starts", "battle: round", "battle: won", "battle: lost"})
                if (const std::size_t at = lines[i].find(start); at != std::string::npos) told.push_back(lines[i].substr(at));
        if (!c.logOn) {
            EXPECT_TRUE(told.empty()) << ::testing::PrintToString(told);
            continue;
        }
        const std::vector<std::string> story = {
            "battle: starts; side 1: Left (slot 1) life 100/100; side 2: Right (slot 6) life 80/100",
            "battle: round 1",
            "battle: round 1, Left (slot 1) on Right (slot 6) -30, life 50/100, no status",
            "battle: round 1, Left (slot 1) on Right (slot 6) -50, life 0/100, no status",
            "battle: won in 1 round; side 1: Left (slot 1) life 100/100; side 2: Right (slot 6) life 0/100",
        };
        EXPECT_EQ(told, story);
    }
}

// Once a battle has been played, the action frames of the next take nothing
// from the heap: its figures start from the clips and amounts the last
// battle's figures left, the floating numbers and their tweens are used
// again. The frames that build figures (the sides', the summoned one at the
// first summoning action) are not counted.
TEST_F(RecordedBattleTest, TheActionFramesOfALaterBattleAllocateNothing) {
    if (!CountsAllocations()) GTEST_SKIP() << "this build does not count allocations";
    // The figures' clips and the action rows as the client's table bundle has them.
    const char* content = std::getenv("CLIENT_CONTENT_DIR");
    ASSERT_NE(content, nullptr);
    const auto table = [content](const char* name) {
        std::ifstream in(std::filesystem::path(content) / "bundles" / "tables" / (std::string(name) + ".txt"));
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    CTableRegistry* registry = CTableRegistry::Get();
    DeliverTableBundle(registry, dataDir.path(), "battle_rows",
                       {{"design12", table("design12")}, {"clip_table", table("clip_table")}});
    ASSERT_TRUE(registry->GetLoader<CDataTable12>(12)->Load());
    ASSERT_NE(CManagerHub::GetClipTable(), nullptr);
    ASSERT_GT(CManagerHub::GetClipTable()->Count(), 0u);
    // The toolkit's anchor the figures lay their paths in, as the client's scene has it.
    auto* camera = engine::GameObject::Create("Main Camera");
    camera->AddComponent<engine::Camera>();
    auto* anchor = engine::GameObject::Create(std::string(AppGlobals::kUIAnchorName));
    anchor->transform()->SetParent(camera->transform(), false);
    anchor->AddComponent<UIAnchor>();
    ASSERT_NE(AppGlobals::GetUIAnchorTransform(), nullptr);
    // The units' model from the client's bundles, as the first battle's
    // download leaves it: a falling unit's figure breaks up only with it.
    {
        const std::string model = "model_0";
        std::ifstream in(std::filesystem::path(content) / "bundles" / model / (model + ".prefab"));
        engine::BundleWriter writer;
        writer.Add(model, engine::Prefab::kTypeName,
                   std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
        writer.SetMain(model);
        auto request = testing_support::LoadedBundle(writer, dataDir.path() / (model + ".bundle"));
        ASSERT_NE(request, nullptr);
        CBundleCache::Get()->Add(model, request, CBattleController::kModelBundleKind);
    }
    // Two units trading summoning blows; in the second case the last one
    // fells the right unit, whose figure breaks into pieces that fade.
    const TUnitSpec left{.slot = 1, .name = "Left", .hp = 1000, .maxHp = 1000};
    const TUnitSpec right{.slot = 6, .name = "Right", .hp = 1000, .maxHp = 1000};
    std::vector<testing_support::TActionSpec> blows;
    for (int i = 0; i < 12; ++i)
        blows.push_back(i % 2 == 0 ? testing_support::TActionSpec{1, 6, -3, 1000 - 3 * (i / 2 + 1)}
                                   : testing_support::TActionSpec{6, 1, -3, 1000 - 3 * (i / 2 + 1)});
    std::vector<testing_support::TActionSpec> felling = blows;
    felling.push_back({1, 6, -(1000 - 18), 0});
    struct TFallCase {
        const char* battle;
        std::string payload;
        bool falls;
    };
    const TFallCase fallCases[] = {
        {"nobody falls", Start({left}, {right}) + RoundHeader(1, {right}) + Actions(blows) +
                             Result(1, {{1, 1000 - 18}, {6, 1000 - 18}}),
         false},
        {"the right unit falls", Start({left}, {right}) + RoundHeader(1, {right}) + Actions(felling) +
                                     Result(1, {{1, 1000 - 18}, {6, 0}}),
         true},
    };
    // The figures by their objects' ids: a view built anew may stand where
    // the last one stood in memory.
    const auto figures = [this] {
        std::vector<int> out;
        const auto id = [](const CBattleUnitView* view) {
            const engine::GameObject* go = view ? view->GetUnitObject() : nullptr;
            return go ? go->GetInstanceID() : 0;
        };
        for (int i = 0; i < CBattleController::kViewCount; ++i) out.push_back(id(battle->GetUnitView(i)));
        out.push_back(id(battle->GetSummonView()));
        return out;
    };
    // The pieces a fallen figure broke into, while they are there.
    const auto pieces = [this] {
        std::size_t out = 0;
        for (int i = 0; i < CBattleController::kViewCount; ++i) {
            const CBattleUnitView* view = battle->GetUnitView(i);
            const engine::GameObject* model = view ? view->GetModelObject() : nullptr;
            if (const auto* fx = model ? model->GetComponent<CShaderFxPanel>() : nullptr) out += fx->pieces().size();
        }
        return out;
    };
    for (const TFallCase& c : fallCases) {
        for (const char* run : {"first battle", "second battle"}) {
            SCOPED_TRACE(std::string(c.battle) + ", " + run);
            battle->OnBattleMessage(c.payload);
            int actionFrames = 0;
            long allocations = 0;
            std::size_t mostPieces = 0;
            for (int i = 0; i < 60 * 120 && battle->GetPhase() != 5; ++i) {
                const std::size_t queued = battle->GetActionQueue().size();
                const std::vector<int> before = figures();
                const bool downloadingBefore = mc->GetDownloadManager()->GetWorkCount() > 0;
                const long counted = HeapAllocations();
                Play(1);
                const long made = HeapAllocations() - counted;
                // A download's transfer (the test world serves none) is not the battle's.
                const bool downloading = downloadingBefore || mc->GetDownloadManager()->GetWorkCount() > 0;
                if (figures() != before || battle->GetActionQueue().size() >= queued || downloading) continue;
                ++actionFrames;
                allocations += made;
                mostPieces = std::max(mostPieces, pieces());
            }
            ASSERT_EQ(battle->GetPhase(), 5) << Log();
            EXPECT_GE(actionFrames, 10);
            EXPECT_EQ(mostPieces > 0, c.falls) << "pieces of a fallen figure";
            if (std::string_view(run) == "second battle") {
                EXPECT_EQ(allocations, 0) << "in " << actionFrames << " action frames";
            }
            // The battle's last numbers fade out before the next starts.
            battle->CloseAndRefresh();
            Play(3 * 60);
        }
    }
}

// Every part of a figure's tree as a user or the figure's next move would
// meet it: names, active flags, placement, components, what the widgets show
// and where the figure's move stands.
std::string TreeState(engine::GameObject* go, int depth = 0) {
    std::string out = fmt::format("{:{}}{} active {} layer {}\n", "", depth * 2, go->name(), go->activeSelf(), go->layer());
    const engine::Transform* t = go->transform();
    const engine::Vector3 p = t->localPosition(), k = t->localScale();
    const engine::Quaternion r = t->localRotation();
    out += fmt::format("  at {} {} {} turn {} {} {} {} scale {} {} {}\n", p.x, p.y, p.z, r.x, r.y, r.z, r.w, k.x, k.y,
                       k.z);
    for (const auto& c : go->components()) {
        out += fmt::format("  {}", c->GetClass().name());
        if (const auto* b = dynamic_cast<const engine::Behaviour*>(c.get())) out += fmt::format(" enabled {}", b->enabled());
        if (const auto* w = dynamic_cast<const UIWidget*>(c.get())) {
            const engine::Color& col = w->color();
            out += fmt::format(" depth {} colour {} {} {} {} pivot {} flag {}", w->depth(), col.r, col.g, col.b, col.a,
                               static_cast<int>(w->pivot()), w->visibleFlag());
        }
        if (const auto* sprite = dynamic_cast<const UISprite*>(c.get()))
            out += fmt::format(" sprite '{}' atlas {} fill {}", sprite->spriteName(),
                               static_cast<const void*>(sprite->atlasAsset().get()), sprite->fillAmount());
        if (const auto* label = dynamic_cast<const UILabel*>(c.get())) out += fmt::format(" text '{}'", label->text());
        if (const auto* slider = dynamic_cast<const UISlider*>(c.get())) out += fmt::format(" value {}", slider->sliderValue());
        if (const auto* box = dynamic_cast<const engine::BoxCollider*>(c.get()))
            out += fmt::format(" box {} {} {} at {} {} {}", box->size().x, box->size().y, box->size().z, box->center().x,
                               box->center().y, box->center().z);
        if (const auto* soc = dynamic_cast<const CSceneObjectController*>(c.get())) {
            const engine::Vector3& home = soc->GetHomePosition();
            out += fmt::format(" state {} playing {} arrived {} kind {} side {} facing {} home {} {} {} clip '{}' frame {} "
                               "progress {} points {} follower {} amounts {} action {} restarts {} loss '{}' gain '{}'",
                               soc->GetState(), soc->IsPlaying(), soc->HasArrived(), soc->GetKind(), soc->GetSide(),
                               soc->GetReferenceSide(), home.x, home.y, home.z, soc->GetClipName(), soc->GetFrameIndex(),
                               soc->GetProgress(), soc->GetPoints().size(), soc->GetFollower() != nullptr,
                               soc->GetAmounts().size(), soc->GetLastAction(), soc->GetRestartCount(),
                               soc->GetLossEffectName(), soc->GetGainEffectName());
        }
        out += "\n";
    }
    for (int i = 0; i < t->childCount(); ++i) out += TreeState(t->GetChild(i)->gameObject(), depth + 1);
    return out;
}

// The battle's summoned figure is one view: parked between actions, it comes
// back for the next action exactly as it was built, whatever its move left.
TEST_F(RecordedBattleTest, TheSummonedFigureComesBackForEachActionAsItWasBuilt) {
    CBattleUnitView target(battle_test::Unit(6, 100, 100));
    CBattleUnitView summon(TBattleUnit{});
    engine::GameObject* figure = summon.GetUnitObject();
    ASSERT_NE(figure, nullptr) << Log();
    auto* soc = figure->GetComponent<CSceneObjectController>();
    ASSERT_NE(soc, nullptr);
    soc->SetSide(0);
    soc->SetReferenceSide(1);
    summon.KeepBuiltState();
    const std::string built = TreeState(figure);

    // Parked at each step of its move: before its clip ends, on its way home
    // and idling there.
    for (const int frames : {5, 40, 600}) {
        SCOPED_TRACE(frames);
        const CSceneObjectController::AmountMap none;
        hub->GetSceneActionRelay()->PlayAction(figure, target.GetUnitObject(), "attack", "", &none, 0, false);
        Play(frames);
        EXPECT_NE(TreeState(figure), built) << "the move changed the figure";
        summon.Park();
        EXPECT_TRUE(summon.IsParked());
        EXPECT_FALSE(figure->activeSelf()) << "a parked figure is not shown";
        Play(1);
        summon.Unpark();
        EXPECT_EQ(TreeState(figure), built);
    }
    summon.Destroy();
    target.Destroy();
}

}  // namespace
