/*
 * Holds the game's current state and decides whether the UI is shown, passing both on through
 * tables that other subsystems fill. A state request goes through SetGameState, which filters it,
 * stores it, runs the state entry rows and then recomputes the UI decision from the vetoes. The
 * tables and hooks are statics shared by the whole process, while the state, the vetoes and the
 * shown flag belong to the hub. Rows, hooks and vetoes are called inside try blocks, so one that
 * throws a std::exception is logged and the caller carries on.
 */
#include "core/CManagerHub.h"

#include <fmt/format.h>

#include "core/CIdleMonitor.h"
#include "core/CMainController.h"
#include "core/COrderedRows.h"
#include "core/CScreenLogger.h"

ENGINE_REGISTER(CManagerHub, ENGINE_METHOD(RefreshGameState), ENGINE_METHOD(SetGameState));

namespace {

// Made on first use, so rows can be added from any static initialiser.
COrderedRows<CManagerHub::TCreationRow>& CreationTable() {
    static COrderedRows<CManagerHub::TCreationRow> table;
    return table;
}

COrderedRows<CManagerHub::TStateEntryRow>& StateEntryTable() {
    static COrderedRows<CManagerHub::TStateEntryRow> table;
    return table;
}

COrderedRows<CManagerHub::TUIShownRow>& UIShownTable() {
    static COrderedRows<CManagerHub::TUIShownRow> table;
    return table;
}

// A single slot, not a table: setting it again replaces the earlier refresh.
CManagerHub::TMainWindowRefresh& MainWindowRefresh() {
    static CManagerHub::TMainWindowRefresh refresh;
    return refresh;
}

CManagerHub::TEventChoiceHooks& EventChoiceHooks() {
    static CManagerHub::TEventChoiceHooks hooks;
    return hooks;
}

COrderedRows<CManagerHub::TCreationRow>& StartTable() {
    static COrderedRows<CManagerHub::TCreationRow> table;
    return table;
}

COrderedRows<CManagerHub::TCreationRow>& TransientUITable() {
    static COrderedRows<CManagerHub::TCreationRow> table;
    return table;
}

}  // namespace

// Only the base is copied; the state, the vetoes and the other members of the hub are not taken
// from `other`.
CManagerHub::CManagerHub(const CManagerHub& other) : MonoBehaviour(other) {}

std::span<const CManagerHub::TCreationRow> CManagerHub::CreationRows() { return CreationTable().Rows(); }

bool CManagerHub::AddCreationRow(const TCreationRow& row) { return CreationTable().Add(row); }
std::span<const CManagerHub::TCreationRow> CManagerHub::StartRows() { return StartTable().Rows(); }
bool CManagerHub::AddStartRow(const TCreationRow& row) { return StartTable().Add(row); }
bool CManagerHub::AddTransientUIRow(const TCreationRow& row) { return TransientUITable().Add(row); }
void CManagerHub::HideTransientUI() { RunCreationRows(TransientUITable().Rows()); }

bool CManagerHub::AddStateEntryRow(const TStateEntryRow& row) { return StateEntryTable().Add(row); }

bool CManagerHub::AddUIShownRow(const TUIShownRow& row) { return UIShownTable().Add(row); }

bool CManagerHub::SetMainWindowRefresh(TMainWindowRefresh refresh) {
    MainWindowRefresh() = refresh;
    return true;
}

bool CManagerHub::SetEventChoiceHooks(TEventChoiceHooks hooks) {
    EventChoiceHooks() = hooks;
    return true;
}

void CManagerHub::SyncEventChoiceWindow(engine::GameObject* root) {
    CManagerHub* hub = AppGlobals::GetHub();
    if (!hub || !root || !EventChoiceHooks().sync) return;
    try {
        EventChoiceHooks().sync(*hub, *root);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(hub, e);
    }
}

void CManagerHub::HideGameInterface() {
    try {
        if (EventChoiceHooks().hideInterface) EventChoiceHooks().hideInterface(*this);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CManagerHub::RefreshMainWindow() {
    TMainWindowRefresh refresh = MainWindowRefresh();
    if (!refresh.run) return;
    try {
        refresh.run(*this);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CManagerHub::Awake() {
    engine::Object::DontDestroyOnLoad(gameObject());
    AppGlobals::RegisterHub(this);
    // Runs after RegisterHub, so that a row can reach this hub through AppGlobals.
    RunCreationRows(CreationRows());
    // Assigned directly, so no state entry row runs for the initial state, and a state set by a
    // creation row is overwritten.
    gameState_ = kStateInitial;
    RefreshGameState();
}

void CManagerHub::RunCreationRows(std::span<const TCreationRow> rows) {
    for (const TCreationRow& row : rows) {
        try {
            row.run(*this);
        } catch (const std::exception& e) {
            CScreenLogger::LogException(this, e);
        }
    }
}

void CManagerHub::Start() {
    // Initial data that arrived before the game scene opens main play now.
    if (CMainController* mc = AppGlobals::GetMainController())
        if (CIdleMonitor* monitor = mc->GetIdleMonitor()) monitor->TryAdvance();
    // Comes after TryAdvance, so the start rows see the state that call leaves behind.
    RunCreationRows(StartRows());
}

// Requests out of range or equal to the current state are dropped without a trace. The initial
// state can be left only for the idle timeout or the reset.
void CManagerHub::SetGameState(std::int32_t state) {
    if (state < kStateNone || state > kStateReset || state == gameState_) return;
    if (gameState_ == kStateInitial && state != kStateIdleTimeout && state != kStateReset) return;
    if (state == kStateMainPlay) {
        CMainController* mc = AppGlobals::GetMainController();
        CIdleMonitor* monitor = mc ? mc->GetIdleMonitor() : nullptr;
        // A refused main play becomes the initial state, and the entry rows then run for that one.
        // Without a controller or monitor nothing holds main play back.
        if (monitor && !monitor->AllowsMainPlay()) {
            state = kStateInitial;
            if (state == gameState_) return;
        }
    }
    const std::int32_t previous = gameState_;
    // Stored before the rows run, so they read the new state from the hub. A row that calls
    // SetGameState completes that change inside this one; the rows after it still receive the
    // outer `state` and `previous`.
    gameState_ = state;
    EnterState(state, previous);
    RefreshGameState();
}

// `firstMainPlay` is true once per run: main play, another state, then main play again gives true
// and then false, and a reset makes the next entry count as first again.
void CManagerHub::EnterState(std::int32_t state, std::int32_t previous) {
    bool firstMainPlay = false;
    if (state == kStateMainPlay) {
        if (!mainPlayEntered_) {
            mainPlayEntered_ = true;
            firstMainPlay = true;
            RefreshStateRefresher();
        }
        // Every entry: the progress page window joins here.
    } else if (state == kStateReset) {
        mainPlayEntered_ = false;
        ClearStateRefresherUnlocks();
    }
    // Every row runs for every state, so a row must pick out the states it cares about itself.
    for (const TStateEntryRow& row : StateEntryTable().Rows()) {
        try {
            row.run(*this, state, previous, firstMainPlay);
        } catch (const std::exception& e) {
            CScreenLogger::LogException(this, e);
        }
    }
}

void CManagerHub::RefreshGameState() { RefreshUI(ComputeUIShown()); }

bool CManagerHub::ComputeUIShown() const { return !AnyVeto(); }

bool CManagerHub::ComputeUIShownFor(const TEventContent* record) const {
    if (gameState_ == kStateWaitingBundle || gameState_ == kStateRouteChange) return false;
    if (AnyVeto()) return false;
    // The entry checks and the window registry's answer join with the event engine.
    return record != nullptr;
}

void CManagerHub::RefreshUI(bool shown) {
    const std::uint8_t value = shown ? 1 : 0;
    // Rows hear of changes only: a second call with true ends here. The new value is stored before
    // they run, so a nested call with the same value ends here too.
    if (value == uiShown_) return;
    uiShown_ = value;
    // The loading visuals, the prefab spawner and the dialogue window follow
    // the decision as they land.
    for (const TUIShownRow& row : UIShownTable().Rows()) {
        try {
            row.run(*this, shown);
        } catch (const std::exception& e) {
            CScreenLogger::LogException(this, e);
        }
    }
}

// An empty veto is ignored. Adding or removing one does not refresh the UI; the change shows at
// the next RefreshGameState. `hasOwner` tells a veto made without an owner, which stays in force,
// from one whose owner has since been destroyed.
void CManagerHub::AddUIVeto(engine::Object* owner, UIVeto veto) {
    if (!veto) return;
    vetoes_.push_back(TVeto{engine::Ref<engine::Object>(owner), owner != nullptr, std::move(veto)});
}

void CManagerHub::RemoveUIVetoes(const engine::Object* owner) {
    // Vetoes without an owner are kept, even when `owner` is null.
    std::erase_if(vetoes_, [owner](const TVeto& v) { return v.hasOwner && v.owner.get() == owner; });
}

// Asks each veto afresh and stops at the first that says yes. One that throws counts as no veto.
bool CManagerHub::AnyVeto() const {
    for (const TVeto& v : vetoes_) {
        if (v.hasOwner && !v.owner) continue;  // its owner is gone
        try {
            if (v.veto()) return true;
        } catch (const std::exception& e) {
            CScreenLogger::LogException(v.owner.get(), e);
        }
    }
    return false;
}

// The hundreds of the counter pick the suffix: 150 gives an empty one, 250 the prefix followed by
// 2, and 99 the prefix followed by 0.
std::string CManagerHub::GetKeySuffix() const {
    if (counter_ >= 100 && counter_ <= 199) return {};
    return fmt::format("{}{}", kKeySuffixPrefix, counter_ / 100);
}

void CManagerHub::DestroyOutsideHub(engine::Component* found) { engine::Object::Destroy(found); }
