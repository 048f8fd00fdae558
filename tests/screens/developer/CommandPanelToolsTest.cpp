// The command panel's operations that act in the client: the event handler
// index range, the popups' mini-games and screen-effect modes, the effect
// check boxes, the sound number, the reset, the game result, the bundle
// effect from the asset fields, the slot list and hub windows, the linked
// record's flag, the module 19 trigger's switch and the table 13 reload.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/CBundleEffectSpawner.h"
#include "core/CMainController.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable13.h"
#include "engine/io/Resources.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "events/CEventManager.h"
#include "events/CEventRunner.h"
#include "features/FeatureFixture.h"
#include "features/module19/CModule19AutoTrigger.h"
#include "login/CPanelController.h"
#include "login/CSceneFlow.h"
#include "minigames/CEffectSpot.h"
#include "minigames/CGameResultReporter.h"
#include "minigames/CMiniGamePanel.h"
#include "minigames/CParticlePreset.h"
#include "player/CPlayerInfo.h"
#include "scenes/CScreenEffects.h"
#include "screens/developer/CCommandPanel.h"
#include "screens/inventory/CSlotListWindow.h"
#include "screens/module19/CModule19Window.h"
#include "screens/module24/CModule24Window.h"
#include "support/TableBundles.h"
#include "toolkit/UICheckbox.h"
#include "toolkit/UIInput.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPopupList.h"
#include "ui/CWindowBase.h"
#include "ui/CWindowHost.h"

// Stands for the window that shows the linked record: it writes down what it was asked.
class PanelLinkedRecordWindow : public CWindowBase {
    ENGINE_COMPONENT(PanelLinkedRecordWindow, CWindowBase)
public:
    // Neither override calls the base class, so no real window opens. Both write to one list,
    // which therefore keeps the order of the calls as well.
    void RequestOpen() override { asked.push_back("open"); }
    void RequestClose() override { asked.push_back("close"); }
    std::vector<std::string> asked;
};
ENGINE_REGISTER(PanelLinkedRecordWindow);

namespace command_panel_tools_test {

using P = CCommandPanel;

// Unlike a fixture that makes the panel on demand, this one has it ready before each test body, so
// the tests use the pointer directly.
class CommandPanelToolsTest : public FeatureFixture {
  protected:
    void SetUp() override {
        FeatureFixture::SetUp();
        engine::Resources::SetRoot(std::filesystem::path(std::getenv("CLIENT_CONTENT_DIR")) / "resources");
        // The flag and the resource root both come before GetOnlineComponent, which needs the
        // first to pass the gate and the second to find the prefab.
        AppGlobals::SetDebugFlag(1);
        panel = mc->GetOnlineComponent();
        // A fatal failure in SetUp keeps the test body from running, so no test meets a null
        // panel.
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override {
        // The flag outlives the fixture's objects, so it is put back for the tests that follow.
        AppGlobals::SetDebugFlag(0);
        FeatureFixture::TearDown();
    }
    template <class T>
    T* HubPart() {
        // A part the hub already carries is reused. Adding a second of the same type could leave
        // the test preparing one component while the panel works on the other.
        engine::GameObject* h = hub->gameObject();
        T* part = h->GetComponent<T>();
        return part ? part : h->AddComponent<T>();
    }
    void Type(std::string_view path, std::string_view text) {
        UIInput* input = panel->Input(path);
        ASSERT_NE(input, nullptr) << path;
        input->set_text(std::string(text));
    }
    std::string Text(std::string_view path) { return panel->Input(path)->text(); }
    void Check(std::string_view path, bool on) { panel->Checkbox(path)->set_isChecked(on); }

    P* panel = nullptr;
};

TEST_F(CommandPanelToolsTest, TheEventHandlerRunsOnlyForAnIndexAboveZeroAndBelowTheCallbacks) {
    CEventManager* events =
        engine::GameObject::Create(std::string(CEventManager::kObjectName))->AddComponent<CEventManager>();
    // The manager gets a frame to start before its runner is asked for.
    Frame();
    CEventRunner* runner = events->GetRunner();
    ASSERT_NE(runner, nullptr);
    // This must stay a reference: the handlers put in below have to land in the runner's own list,
    // not in a copy.
    std::vector<EventContentHandler>& handlers = runner->GetActionHandlers();
    const auto count = static_cast<std::int32_t>(handlers.size());
    // More than two entries are needed for 0, 1 and count - 1 to be three different handlers.
    ASSERT_GT(count, 2);
    std::vector<std::string> heard;
    // Index 0 gets a recording handler too, so running it by mistake would show up in the list and
    // not pass unnoticed.
    for (std::int32_t i : {0, 1, count - 1})
        handlers[static_cast<std::size_t>(i)] = EventContentHandler([&heard, i](TEventContent& e, std::int32_t branch) {
            // Each call is written as index, first and last number, first and last text, then
            // branch, for example "1:4,-2,alpha,omega,1". Reading the outermost fields shows that
            // the numbers and texts are not shifted.
            heard.push_back(std::to_string(i) + ":" + std::to_string(e.ParamA) + "," + std::to_string(e.ParamE) +
                            "," + e.Text1 + "," + e.Text5 + "," + std::to_string(branch));
            return 0;
        });
    Type("Event/Number1", "4");
    Type("Event/Number5", "-2");
    Type("Event/Text1", "alpha");
    Type("Event/Text5", "omega");
    // 0, -1 and count must stay silent. The two valid indexes come last, so the list also shows
    // that a refused index does not block later runs.
    for (std::int32_t index : {0, -1, count, 1, count - 1}) {
        Type("Event/Index", std::to_string(index));
        panel->RunEventHandler();
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"1:4,-2,alpha,omega,1",
                                               std::to_string(count - 1) + ":4,-2,alpha,omega,1"}));
    EXPECT_EQ(panel->GetEventIndex(), count - 1);
}

TEST_F(CommandPanelToolsTest, ThePopupTextsPickMiniGamesOneToSixAndScreenModesFourOneTwoThreeFive) {
    CMiniGamePanel* games = HubPart<CMiniGamePanel>();
    games->SetKinds({});  // no kind opens: each start names its kind in the log
    UIPopupList* gamePopup = panel->Popup("MiniGame/Choice");
    ASSERT_NE(gamePopup, nullptr);
    for (std::size_t k = 0; k < P::kMiniGameTexts.size(); ++k) {
        gamePopup->set_selection(std::string(P::kMiniGameTexts[k]));
        panel->StartMiniGame();
        // Kinds count from 1 while the texts count from 0, so text 0 must log kind 1. Exactly one
        // line per kind also rules out a double start.
        EXPECT_EQ(LinesWith(std::string(CMiniGamePanel::kNoKindLine) + std::to_string(k + 1)).size(), 1u) << k;
    }
    // The count is taken after the loop, so one more line of any kind would show that the unknown
    // text started something.
    const std::size_t before = LinesWith(std::string(CMiniGamePanel::kNoKindLine)).size();
    gamePopup->set_selection("game 7");
    panel->StartMiniGame();
    EXPECT_EQ(LinesWith(std::string(CMiniGamePanel::kNoKindLine)).size(), before) << "an unknown text starts nothing";

    CScreenEffects* effects = HubPart<CScreenEffects>();
    // The hub must return this very component, or the checks below would watch one that the panel
    // does not change.
    ASSERT_EQ(hub->GetScreenEffects(), effects);
    UIPopupList* modePopup = panel->Popup("ScreenEffect/Mode");
    // The texts are not in mode order: the first gives 4, the second 1, and the fifth 5.
    const std::int32_t modes[] = {4, 1, 2, 3, 5};
    for (std::size_t k = 0; k < P::kScreenEffectTexts.size(); ++k) {
        // Kind 0 and token 77 are put back before each choice. A choice that did nothing would
        // leave kind 0, and one that kept the old token would leave 77.
        effects->SetMode(0, 77);
        modePopup->set_selection(std::string(P::kScreenEffectTexts[k]));
        panel->ApplyScreenEffect();
        EXPECT_EQ(effects->GetKind(), modes[k]) << P::kScreenEffectTexts[k];
        EXPECT_EQ(effects->GetPendingToken(), 0) << "the panel's mode carries no token";
    }
}

TEST_F(CommandPanelToolsTest, TheFirstCheckedEffectBoxChoosesThePresetAndTheFixedButtonTakesItAway) {
    HubPart<CEffectSpot>();
    // The window host has to exist before the holder is built, since the holder is placed under
    // it.
    engine::GameObject::Create("UI Root")->AddComponent<CWindowHost>();
    CWindowHost* host = AppGlobals::GetWindowHost();
    ASSERT_NE(host, nullptr);
    // The holder and the effect below it carry the names from CParticlePresetBase, and both are in
    // place before the preset component is added.
    engine::GameObject* holder = engine::GameObject::Create(std::string(CParticlePresetBase::kHolderName));
    holder->transform()->SetParent(host->transform(), false);
    engine::GameObject::Create(std::string(CParticlePresetBase::kEffectName))
        ->transform()
        ->SetParent(holder->transform(), false);
    auto* preset = holder->AddComponent<CParticlePreset>();
    engine::Transform* effect = holder->transform()->Find(CParticlePresetBase::kEffectName);
    // The boxes are tried in the order A, B, C: all three checked gives preset 0, B and C give 1.
    // With none checked the result is 2, the same as for C alone.
    const struct {
        bool a, b, c;
        std::size_t preset;
    } cases[] = {{true, true, true, 0}, {true, false, false, 0}, {false, true, true, 1}, {false, false, true, 2},
                 {false, false, false, 2}};
    for (const auto& c : cases) {
        Check("Effect/A", c.a);
        Check("Effect/B", c.b);
        Check("Effect/C", c.c);
        panel->PlayChosenEffect();
        EXPECT_TRUE(holder->activeSelf());
        // The effect's position tells which preset was applied, because it must equal that
        // preset's entry in Positions.
        EXPECT_EQ(effect->localPosition(), preset->Positions[c.preset]) << c.a << c.b << c.c;
    }
    panel->PlayFixedEffect();
    EXPECT_FALSE(holder->activeSelf());
}

TEST_F(CommandPanelToolsTest, ASoundNumberThatDoesNotParsePlaysAtZeroAndGetsTheFixedTextBack) {
    Type("Sound/Name", "click");
    // The whole text has to be a number: "1.2.3" is not read as 1.2 but replaced, like an empty
    // field. A text that parses stays as typed.
    for (const auto& [typed, after] : {std::pair{"abc", "1.0"}, {"", "1.0"}, {"1.2.3", "1.0"}, {"2.5", "2.5"}}) {
        Type("Sound/Number", typed);
        panel->PlaySoundFromFields();
        EXPECT_EQ(Text("Sound/Number"), after) << typed;
    }
}

TEST_F(CommandPanelToolsTest, TheResetButtonResetsTheGameForReasonThree) {
    UILabel* status = panel->GetStatusLabel();
    ASSERT_NE(status, nullptr);
    // A foreign text is put in first, so finding the bare prefix afterwards proves that the reset
    // rewrote the line.
    status->set_text("busy");
    panel->ResetGameFromPanel();
    EXPECT_EQ(status->text(), P::kStatusPrefix) << "the reset steps ran";
    CSceneFlow* flow = mc->GetSceneFlow();
    // The flow and its panel controller are looked up after the reset, so what is checked is the
    // state it leaves behind.
    ASSERT_NE(flow, nullptr);
    ASSERT_NE(flow->GetPanelController(), nullptr);
    EXPECT_EQ(flow->GetPanelController()->GetPanelType(), CPanelController::kViewLogin) << "the front end shows the panel of reason 3";
}

TEST_F(CommandPanelToolsTest, TheReportFieldsReachTheResultReporterAsItsEventId) {
    ASSERT_NE(hub->GetGameResultReporter(), nullptr) << "made with the hub";
    // The event manager must be there and have had a frame, because the proof below is a warning
    // from its runner.
    engine::GameObject::Create(std::string(CEventManager::kObjectName))->AddComponent<CEventManager>();
    Frame();
    Type("Report/X", "1x");
    // No event has this id, so the runner logs it as unknown. The number in that line shows that
    // the field's value arrived as the event id.
    Type("Report/Value", "4321");
    Type("Report/Text", "movie");
    panel->ReportResult();
    EXPECT_EQ(Text("Report/X"), "0") << "read as the panel reads numbers";
    EXPECT_EQ(LinesWith(std::string(CEventRunner::kUnknownEventWarning) + "4321").size(), 1u);
    panel->ReportResultText();
    // The search text has no number this time, so a warning for any id would raise the count above
    // 1.
    EXPECT_EQ(LinesWith(std::string(CEventRunner::kUnknownEventWarning)).size(), 1u) << "the text reports nothing";
}

TEST_F(CommandPanelToolsTest, TheAssetFieldsOrTheirPlaceholdersQueueABundleEffect) {
    CBundleEffectSpawner* spawner = hub->GetBundleEffectSpawner();
    ASSERT_NE(spawner, nullptr);
    // The spawner's default parent is made by name and given a frame before anything is queued.
    engine::GameObject::Create(std::string(CBundleEffectSpawner::kDefaultParentName));
    Frame();
    // The bundle is cached under the placeholder's name, because that is the name the empty name
    // field falls back to.
    CacheBundle(P::kAssetNamePlaceholder, CBundleEffectSpawner::kBundleKind);
    Type(P::kAssetNamePath, "");
    Type(P::kAssetNumberPath, "");
    // With both fields empty the request takes the placeholder name and 12 for fps. The next one
    // changes only the number, to 7.
    panel->EnqueueNamedAsset();
    Type(P::kAssetNumberPath, "7");
    panel->EnqueueNamedAsset();
    Type(P::kAssetNumberPath, "seven");
    // A number that does not parse throws here, unlike in the panel's signed fields, where it
    // becomes 0. The count of 2 below shows that nothing was queued for it.
    EXPECT_THROW(panel->EnqueueNamedAsset(), std::exception);
    ASSERT_EQ(spawner->GetRequestCount(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const TEffectRequest& r = spawner->GetRequest(i);
        EXPECT_EQ(r.name, P::kAssetNamePlaceholder);
        EXPECT_EQ(r.fps, i == 0 ? 12 : 7);
        EXPECT_FALSE(r.keepVisible);
        EXPECT_EQ(r.position, engine::Vector3(0.0f, 0.0f, -1.0f));
    }
}

TEST_F(CommandPanelToolsTest, TheWindowButtonsOpenTheSlotListAndTheHubWindowAndReopenTheLinkedRecordWindow) {
    auto* slots = HubPart<CSlotListWindow>();
    hub->SetSlot(CManagerHub::ESlot::SlotListWindow, slots);
    // 70000 does not fit in 16 bits. Cut down it would be 4464, so the expected 0 shows that a
    // number out of range is treated like a text that is no number.
    for (const auto& [typed, id] : {std::pair{"12", 12}, {"70000", 0}, {"x", 0}}) {
        Type(P::kSlotListPath, typed);
        // The window is first opened with another id and mode, so a button that did nothing would
        // leave 99 and 0 behind.
        slots->Open(99, 0);
        panel->OpenSlotListWindow();
        EXPECT_EQ(slots->GetRequestId(), id) << typed;
        EXPECT_EQ(slots->GetOpenMode(), 1) << typed;
    }

    CWindowBase* child = AppGlobals::GetHubChildWindow();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child, static_cast<CWindowBase*>(hub->GetModule24Window()));

    // No linked record: only the window is asked again; with one its flag flips each time.
    auto* window = hub->gameObject()->AddComponent<PanelLinkedRecordWindow>();
    // The test window is passed as its base class, and the panel's requests reach the recording
    // overrides through the virtual calls.
    hub->SetSlot(CManagerHub::ESlot::LinkedRecordWindow, static_cast<CWindowBase*>(window));
    panel->TogglePlayerLinkedFlag();
    // The session takes over the record through the unique_ptr. A new record starts with flag 0,
    // so the first toggle gives 1 and the second 0.
    Session().SetLinkedRecord(std::make_unique<CPlayerInfo::TLinkedRecord>());
    panel->TogglePlayerLinkedFlag();
    EXPECT_EQ(Session().GetLinkedRecord()->flag, 1);
    panel->TogglePlayerLinkedFlag();
    EXPECT_EQ(Session().GetLinkedRecord()->flag, 0);
    // Three toggles give three pairs, the first of them without a record. Close comes before open
    // each time, so the window is opened anew.
    EXPECT_EQ(window->asked, (std::vector<std::string>{"close", "open", "close", "open", "close", "open"}));
}

TEST_F(CommandPanelToolsTest, TheModule19FlagBoxSwitchesTheWindowTriggersItemUse) {
    auto* window = HubPart<CModule19Window>();
    hub->SetSlot(CManagerHub::ESlot::Module19Window, window);
    auto* trigger = engine::GameObject::Create("Trigger")->AddComponent<CModule19AutoTrigger>();
    // The trigger is initialised and handed to the window before the box is touched, because the
    // panel reaches it through the window in the hub's slot.
    trigger->Init();
    window->SetAutoTrigger(trigger);
    // The panel is hidden when it is made, so it is shown and given a frame before its box is
    // used.
    panel->ToggleVisible();
    Frame();
    UICheckbox* box = panel->Checkbox("Module19/Flag");
    ASSERT_NE(box, nullptr);
    // No method of the panel is called here: the change of the box itself has to carry the switch
    // to the trigger, in both directions.
    box->set_isChecked(true);
    EXPECT_TRUE(trigger->GetUseItems());
    box->set_isChecked(false);
    EXPECT_FALSE(trigger->GetUseItems());
}

TEST_F(CommandPanelToolsTest, TheTable13ButtonReadsTheTableAgainFromItsBundle) {
    LoadTable<CDataTable13>(13, R"(1
{"key":5,"unlockId":1,"iconNumber":1,"name":"first"})");
    // The same pointer is read before and after the reload, so the new rows must land in this
    // table object.
    CDataTable13* table = CTableRegistry::GetTable13();
    ASSERT_NE(table, nullptr);
    // A newer text of the table arrives; only the reload reads it.
    testing_support::DeliverTableBundle(mc->GetTableRegistry(), dataDir.path(), "tables_13_again",
                                        {{std::string(CDataTable13::kTableName), R"(1
{"key":6,"unlockId":1,"iconNumber":1,"name":"second"})"}});
    // Key 5 is still there after the delivery, which shows that the arrival of a newer text alone
    // changes nothing.
    ASSERT_EQ(table->GetRowsByKey()->count(5), 1u);
    panel->ReloadTable13();
    // The old row must be gone: the reload replaces the rows and does not add to them.
    EXPECT_EQ(table->GetRowsByKey()->count(5), 0u);
    // This has to be an ASSERT, since at(6) below throws if the row is missing.
    ASSERT_EQ(table->GetRowsByKey()->count(6), 1u);
    EXPECT_EQ(table->GetRowsByKey()->at(6).name, "second");
}

}  // namespace command_panel_tools_test
