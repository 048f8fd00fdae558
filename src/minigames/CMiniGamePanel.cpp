/*
 * Opens a mini-game by kind or prefab name and holds its object until that object is switched off.
 * Open checks the kind, OpenKind makes the prefab or asks for its bundle, and Attach finds the
 * game component that the commands go to. kind_ links these steps, also for OpenByName, which gets
 * no kind of its own. Hiding the object is what ends a game: its disable step reports the result,
 * then Update sees it inactive and Reset destroys it.
 */
#include "minigames/CMiniGamePanel.h"

#include <string>

#include "assets/sound/CSoundManager.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "engine/objects/ClassInfo.h"
#include "engine/objects/GameObject.h"
#include "events/CEventManager.h"
#include "events/CEventToken.h"
#include "minigames/IMiniGame.h"
#include "services/TSpawnOptions.h"

ENGINE_REGISTER(CMiniGamePanel);

namespace {

void MiniGameDebugLine(std::string_view text) {
    if (AppGlobals::DebugFlag) CScreenLogger::Log(text);
}

template <class... Parts>
std::string MiniGameLine(std::string_view head, const Parts&... parts) {
    std::string line(head);
    (line.append(parts), ...);
    return line;
}

}  // namespace

const CMiniGamePanel::TKindRow* CMiniGamePanel::FindKind(std::int32_t kind) const noexcept {
    for (const TKindRow& row : kinds_)
        if (row.kind == kind) return &row;
    return nullptr;
}

// Only a panel on the hub's own object takes the slot; one placed elsewhere stays unregistered.
void CMiniGamePanel::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub(); hub && hub->gameObject() == gameObject())
        hub->SetSlot(CManagerHub::ESlot::MiniGamePanel, this);
}

// A game that isn't an engine component leaves gameComponent_ null in SetGame and so counts as no
// game.
IMiniGame* CMiniGamePanel::GetGame() const noexcept { return gameComponent_ ? game_ : nullptr; }

void CMiniGamePanel::SetGame(IMiniGame* game) noexcept {
    game_ = game;
    gameComponent_ = dynamic_cast<engine::Component*>(game);
}

void CMiniGamePanel::Open(std::int32_t kind) {
    if (kind > 6) {
        MiniGameDebugLine(MiniGameLine(kHighKindLine, std::to_string(kind)));
        return;
    }
    // The music is read before the busy test: a second opening overwrites it.
    if (CMainController* mc = AppGlobals::GetMainController())
        if (CSoundManager* sound = mc->GetSoundManager()) savedMusic_ = sound->GetCurrentMusicName();
    OpenKind(kind);
}

void CMiniGamePanel::OpenKind(std::int32_t kind) {
    if (GetGame()) {
        MiniGameDebugLine(kBusyLine);
        return;
    }
    const TKindRow* row = FindKind(kind);
    if (!row) {
        CScreenLogger::Log(MiniGameLine(kNoKindLine, std::to_string(kind)));
        return;
    }
    // Stored before the prefab is tried: when only the bundle is opened here, OpenByName still
    // reads the kind from this field.
    kind_ = kind;
    if (Instantiate(row->prefabName)) {
        AddSupport(*row);
        Attach(row->prefabName);
        return;
    }
    MiniGameDebugLine(MiniGameLine(kFetchLine, row->prefabName));
    if (CMainController* mc = AppGlobals::GetMainController())
        mc->OpenWaitingBundle(row->prefabName, kBundleCode, kBundleMode, kBundleValue);
}

void CMiniGamePanel::OpenByName(std::string_view name) {
    if (name.empty()) {
        Reset();
        return;
    }
    if (!Instantiate(name)) {
        MiniGameDebugLine(MiniGameLine(kNoPrefabLine, name));
        Reset();
        return;
    }
    MiniGameDebugLine(MiniGameLine(kOpenedLine, name));
    if (const TKindRow* row = FindKind(kind_)) AddSupport(*row);
    Attach(name);
}

// instance_ is replaced even by a null result. The wake is needed because Update puts itself to
// sleep while there is no object or the object is active.
engine::GameObject* CMiniGamePanel::Instantiate(std::string_view name) {
    TSpawnOptions options;
    options.Init(true, 1, kSpawnZ, 1, 1);
    engine::GameObject* go = AppGlobals::InstantiateUI(name, 1, options, true);
    instance_ = engine::Ref<engine::GameObject>(go);
    WakeUpdate();
    return go;
}

// A class name that isn't registered is skipped. The second component is added only if absent, so
// a prefab that already carries it doesn't get two.
void CMiniGamePanel::AddSupport(const TKindRow& row) {
    engine::GameObject* go = instance_.get();
    if (!go) return;
    if (!row.supportAlways.empty() && engine::ClassInfo::Find(row.supportAlways))
        go->AddComponent(row.supportAlways);
    if (!row.supportIfMissing.empty() && engine::ClassInfo::Find(row.supportIfMissing) &&
        !go->GetComponent(row.supportIfMissing))
        go->AddComponent(row.supportIfMissing);
}

// The component of the row's class must also implement IMiniGame. If it doesn't, or is missing,
// Reset destroys the instance just made, so no object stays open without a game to control it.
bool CMiniGamePanel::Attach(std::string_view prefabName) {
    const TKindRow* row = FindKind(kind_);
    if (!row) {
        CScreenLogger::Log(MiniGameLine(kNoKindLine, std::to_string(kind_)));
        return false;
    }
    engine::GameObject* go = instance_.get();
    engine::Component* component = go ? go->GetComponent(row->gameClass) : nullptr;
    auto* game = dynamic_cast<IMiniGame*>(component);
    if (!game) {
        MiniGameDebugLine(MiniGameLine(kNoGameLine, prefabName));
        Reset();
        return false;
    }
    SetGame(game);
    MiniGameDebugLine(MiniGameLine(kOpenedLine, prefabName));
    return true;
}

bool CMiniGamePanel::IsIdle(bool logWhenIdle) const {
    if (GetGame()) return false;
    if (logWhenIdle) CScreenLogger::Log(kIdleLine);
    return true;
}

void CMiniGamePanel::SetGameVisible(bool visible) {
    if (IsIdle(AppGlobals::DebugFlag != 0)) return;
    if (engine::GameObject* go = instance_.get()) go->SetActive(visible);
}

void CMiniGamePanel::RunCommandA() {
    if (IsIdle(AppGlobals::DebugFlag != 0)) return;
    GetGame()->Restart();
}

void CMiniGamePanel::RunCommandB() {
    if (IsIdle(AppGlobals::DebugFlag != 0)) return;
    GetGame()->Close();
}

void CMiniGamePanel::Update() {
    engine::GameObject* go = instance_.get();
    // Only the game object's switching off is acted on: a scene change, or a
    // new instance (Instantiate wakes this).
    if (!go || go->activeSelf()) {
        SleepUpdate(engine::kWakeOnScene);
        return;
    }
    // Has to come before Reset, which clears the game pointer and destroys the object.
    if (IMiniGame* game = GetGame()) game->TogglePause();
    Reset();
}

// lastKind_ and lastResult_ are left alone, so the last outcome can still be read after the game
// is gone.
void CMiniGamePanel::Reset() {
    reportCode_ = 0;
    if (engine::GameObject* go = instance_.get()) AppGlobals::DestroyUIObject(go, true);
    instance_ = nullptr;
    kind_ = 0;
    SetGame(nullptr);
    result_ = 0;
}

// Reads kind_ and reportCode_, which Reset sets to 0, so the report has to come before the
// teardown. The music played here is the one the panel saved in Open, not the game's own saved
// name.
void CMiniGamePanel::ReportResult(std::int32_t result) {
    result_ = result;
    lastKind_ = kind_;
    lastResult_ = result;
    AppGlobals::PlayMusic(savedMusic_);
    if (CEventManager* manager = AppGlobals::GetUIManager()) manager->ReportEventToken(CEventToken::Make(reportCode_));
}
