/*
 * Keeps an account's play switches in step with the device's saved preferences and runs the auto
 * mode as a small set of numbered actions. RunAction moves between waiting and running: action 1
 * sends a request that action 2 turns into auto mode, and action 5 starts a run that action 6
 * counts off. Both pairs share requestPending_, so the second action of a pair does nothing unless
 * that flag is set. The item list, the hub and its windows are looked up afresh at each use, and
 * an absent one makes that step a no-op or a "none" answer.
 */
#include "assets/CAccountSettings.h"

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable01.h"
#include "engine/platform/PlayerPrefs.h"
#include "features/module19/CModule19AutoTrigger.h"
#include "features/module19/CModule19Controller.h"
#include "features/module3/CModule3Cmd69List.h"
#include "net/CNetConnection.h"
#include "player/CPlayerInfo.h"
#include "screens/module19/CModule19Window.h"
#include "screens/settings/CSettingsWindow.h"

ENGINE_REGISTER(CAccountSettings, ENGINE_METHOD(ResetAll));

namespace {

CModule3Cmd69List* ItemList() {
    CMainController* mc = AppGlobals::GetMainController();
    return mc ? mc->GetModule3Cmd69List() : nullptr;
}

bool Holds(std::int32_t id) {
    const CModule3Cmd69List* list = ItemList();
    return list && list->SumCount(id) > 0;
}

CModule19Window* Module19Window() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetModule19Window() : nullptr;
}

}  // namespace

// For account "42" and name "autoContinue" the key is "42_autoContinue". Without a session the
// account part is empty and the key is "_autoContinue", so the session must be there before the
// switches are loaded or set.
std::string CAccountSettings::AccountKey(std::string_view name) {
    const CPlayerInfo* session = AppGlobals::GetSession();
    return (session ? session->accountId : std::string()) + "_" + std::string(name);
}

void CAccountSettings::SetSwitch(std::uint8_t& field, bool on, std::string_view key) {
    const std::uint8_t value = on ? 1 : 0;
    // An unchanged value causes no write and no save.
    if (field == value) return;
    field = value;
    engine::PlayerPrefs::SetInt(AccountKey(key), value);
    engine::PlayerPrefs::Save();
}

void CAccountSettings::SetSwitchA(bool on) { SetSwitch(switchA_, on, kSwitchAKey); }
void CAccountSettings::SetSwitchB(bool on) { SetSwitch(switchB_, on, kSwitchBKey); }
void CAccountSettings::SetSwitchC(bool on) { SetSwitch(switchC_, on, kSwitchCKey); }

// Each value goes through its setter, so a fallback that changes a switch is also saved under the
// account's key.
void CAccountSettings::LoadSwitches() {
    using engine::PlayerPrefs;
    defaultsApplied_ = 0;
    struct TSwitch {
        std::string_view key;
        void (CAccountSettings::*set)(bool);
        bool fallback;
    };
    static constexpr TSwitch kSwitches[] = {{kSwitchAKey, &CAccountSettings::SetSwitchA, true},
                                            {kSwitchBKey, &CAccountSettings::SetSwitchB, false},
                                            {kSwitchCKey, &CAccountSettings::SetSwitchC, true}};
    for (const TSwitch& s : kSwitches) {
        const std::string key = AccountKey(s.key);
        // HasKey tells a switch saved as off from one that was not saved; both could read as 0
        // through GetInt alone.
        if (PlayerPrefs::HasKey(key)) {
            (this->*s.set)(PlayerPrefs::GetInt(key) != 0);
        } else {
            (this->*s.set)(s.fallback);
            // One absent key is enough to set this mark.
            defaultsApplied_ = 1;
        }
    }
}

const TModule3Cmd69Entry* CAccountSettings::GetListEntry(std::int32_t itemId) {
    const CModule3Cmd69List* list = ItemList();
    return list ? list->FindByItemId(itemId) : nullptr;
}

bool CAccountSettings::HasItem10002() {
    const TModule3Cmd69Entry* entry = GetListEntry(kFullRecoveryItem);
    return entry && entry->count > 0;
}

bool CAccountSettings::HasItem20002() {
    const TModule3Cmd69Entry* entry = GetListEntry(kPartRecoveryItem);
    return entry && entry->count > 0;
}

// Stores the choice in chosenItemIndex_ and returns false, with index 0, when none of the items is
// held.
bool CAccountSettings::ChooseModule19Item() {
    chosenItemIndex_ = 0;
    if (!ItemList()) return false;
    std::int32_t candidate = 0;
    // The loop runs to the end on purpose of order: a later position replaces an earlier one.
    // Holding 20008 and 20009 gives index 2; adding 20004 gives 3.
    for (std::size_t i = 0; i < kModule19ItemIds.size(); ++i)
        if (Holds(kModule19ItemIds[i])) candidate = static_cast<std::int32_t>(i);
    if (candidate <= 0) return false;
    chosenItemIndex_ = candidate;
    return true;
}

std::int32_t CAccountSettings::GetChosenItemIndex() {
    // The choice is made again at each call, so the index follows the current item list and 0
    // means no item.
    ChooseModule19Item();
    return chosenItemIndex_;
}

std::int32_t CAccountSettings::HeldItemsCode() const {
    if (!ItemList()) return 0;
    const bool a = Holds(kModule19ItemIds[1]);
    const bool b = Holds(kModule19ItemIds[2]);
    const bool c = Holds(kModule19ItemIds[3]);
    // Singles by position, then the pairs 1+2, 1+3, 2+3, then all three.
    static constexpr std::int32_t kCodes[8] = {0, 1, 2, 4, 3, 5, 6, 7};
    // The three answers form a bit mask that picks the code. Holding only 20004 gives mask 4 and
    // code 3; holding 20008 and 20009 gives mask 3 and code 4.
    return kCodes[(a ? 1 : 0) | (b ? 2 : 0) | (c ? 4 : 0)];
}

void CAccountSettings::SetPositionFlag(bool value, std::size_t position) {
    // A position out of range is ignored here and reads as false in GetPositionFlag.
    if (position < kPositionCount) positionFlags_[position] = value;
}

bool CAccountSettings::GetPositionFlag(std::size_t position) const {
    return position < kPositionCount && positionFlags_[position];
}

void CAccountSettings::Start() {
    if (CManagerHub* hub = AppGlobals::GetHub())
        module19Controller_ = engine::Ref<CModule19Controller>(hub->GetModule19Controller());
    ResetAll();
}

// Clears the run state and asks the settings window to close. The three saved switches, value2_,
// flagA_ and flagB_ keep their values.
void CAccountSettings::ResetAll() {
    requestPending_ = 0;
    autoMode_ = 0;
    remainingRuns_ = 0;
    value3_ = 0;
    // Starts at 1, so the flag at position 0 outlives a reset.
    for (std::size_t i = 1; i < kPositionCount; ++i) positionFlags_[i] = false;
    if (CSettingsWindow* window = SettingsWindow()) window->RequestClose();
}

void CAccountSettings::SetAutoMode(bool on, bool notify) {
    // The mode must be stored before NotifyModule19, which passes the current autoMode_ to the
    // window.
    autoMode_ = on ? 1 : 0;
    if (!on) remainingRuns_ = 0;
    if (notify) NotifyModule19();
    if (CModule19Window* window = Module19Window()) window->RefreshSideButtonB();
}

void CAccountSettings::NotifyModule19() {
    if (CModule19Window* window = Module19Window()) window->RequestRefresh(autoMode_ != 0);
}

void CAccountSettings::UpdateSettingsWindow() {
    if (CSettingsWindow* window = SettingsWindow()) window->Refresh();
}

CSettingsWindow* CAccountSettings::SettingsWindow() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetSettingsWindow() : nullptr;
}

CModule19AutoTrigger* CAccountSettings::GetCountView() {
    CManagerHub* hub = AppGlobals::GetHub();
    CModule19Window* window = hub ? hub->GetModule19Window() : nullptr;
    return window ? window->GetAutoTrigger() : nullptr;
}

void CAccountSettings::ShowCount(std::int32_t count) {
    if (CModule19AutoTrigger* view = GetCountView()) view->SetCountText(count);
}

// Both bounds are exclusive: with bounds 5 and 4, a value of 3 may go on and a value of 4 may not.
bool CAccountSettings::CanAutoContinue(std::int32_t value, std::int32_t bound1, std::int32_t bound2) const {
    return autoMode_ && flagB_ && switchA_ && value > 0 && value < bound1 && bound2 > 0 && value < bound2;
}

// Spends items to bridge the gap between the two values. On success either usedFull is true and
// count stays -1, or count holds the number of part items used.
bool CAccountSettings::UseRecoveryItems(std::int32_t from, std::int32_t to, bool& usedFull, std::int32_t& count) {
    usedFull = false;
    count = -1;
    if (to < 1 || to < from) return false;
    // Taken in 64 bits, since a very negative start value could overflow a 32-bit difference.
    const std::int64_t need = static_cast<std::int64_t>(to) - from;
    CModule3Cmd69List* list = ItemList();
    const auto useFull = [&] {
        if (!list || list->SumCount(kFullRecoveryItem) < 1) return false;
        list->SetValue(kFullRecoveryItem, kUseMode);
        usedFull = true;
        return true;
    };
    const auto usePart = [&] {
        const CDataTable01* table = CTableRegistry::GetTable01();
        const std::int64_t amount = table ? table->GetUnitValue(static_cast<std::uint16_t>(kPartRecoveryItem)) : 0;
        if (amount < 1) return false;
        // Rounds up, so the last item may overshoot: a need of 50 with 20 per item gives (50 + 19)
        // / 20 = 3. A need of 0 gives 0 and no part item is used.
        const std::int64_t n = (need + amount - 1) / amount;
        if (n < 1) return false;
        // All or nothing: part items are spent only when enough are held for the whole gap. With
        // too few, one full item is tried instead.
        if (list && list->SumCount(kPartRecoveryItem) >= n) {
            for (std::int64_t i = 0; i < n; ++i) list->SetValue(kPartRecoveryItem, kUseMode);
            count = static_cast<std::int32_t>(n);
            return true;
        }
        return HasItem10002() && useFull();
    };
    enum class EItem { None, Full, Part };
    EItem preferred = EItem::None;
    // Switch C alone prefers the part item and takes the full one only when no part item is held.
    if (switchC_) preferred = HasItem20002() ? EItem::Part : HasItem10002() ? EItem::Full : EItem::None;
    // Switch B is looked at first and turns that order round: full before part, whatever switch C
    // says.
    if (switchB_) {
        if (HasItem10002()) return useFull();
        if (HasItem20002()) return usePart();
    }
    if (preferred == EItem::Full) return useFull();
    if (preferred == EItem::Part) return usePart();
    return false;
}

bool CAccountSettings::CountRecoveryItemsNeeded(std::int32_t current, std::int32_t target, std::int32_t& kind,
                                                std::int32_t& count) {
    bool full = false;
    // This really spends the items; it is no dry run, so a second call can spend more.
    const bool used = UseRecoveryItems(current, target, full, count);
    kind = full ? 1 : 0;
    return used;
}

void CAccountSettings::RunAction(std::int32_t kind) {
    switch (kind) {
        case 1: {
            if (!ChooseModule19Item()) return;
            // Cleared before sending, so the layout code of an earlier answer does not linger
            // while the new one is awaited.
            flagA_ = 0;
            // Three raw bytes: module, command and the held-items code. Holding only 20009 sends
            // 19, 31, 2.
            message_.assign({static_cast<char>(kModule), static_cast<char>(kCmdRequest),
                             static_cast<char>(HeldItemsCode())});
            if (CNetConnection* connection = AppGlobals::GetConnection()) connection->SendPacketDefault(message_);
            requestPending_ = 1;
            return;
        }
        case 2:
            if (!requestPending_) return;
            autoMode_ = 1;
            remainingRuns_ = 0;
            requestPending_ = 0;
            if (CSettingsWindow* window = SettingsWindow()) window->RequestOpen();
            return;
        case 3:
            if (!autoMode_) return;
            NotifyModule19();
            if (CModule19AutoTrigger* view = GetCountView()) {
                // With no runs left the view gets -1 instead of 0, and its state sprite is set to
                // false.
                view->SetCountText(remainingRuns_ > 0 ? remainingRuns_ : -1);
                view->SetStateSprite(remainingRuns_ > 0);
            }
            if (CModule19Window* window = Module19Window()) window->RefreshSideButtonB();
            return;
        case 4:
            SetAutoMode(false, true);
            return;
        case 5:
            // The pending check keeps a repeated action 5 from using a second run item before
            // action 6 has come.
            if (requestPending_ || remainingRuns_ <= 0) return;
            requestPending_ = 1;
            autoMode_ = 0;
            if (CModule3Cmd69List* list = ItemList()) list->SetValue(kRunItem, kUseMode);
            return;
        case 6:
            if (!requestPending_) return;
            // Runs are counted off here and not in action 5: with 3 left, action 5 leaves 3 and
            // action 6 makes it 2.
            --remainingRuns_;
            requestPending_ = 0;
            // Set again before NotifyModule19, because action 5 had switched it off for the length
            // of the run.
            autoMode_ = 1;
            NotifyModule19();
            ShowCount(remainingRuns_);
            return;
        case 7:
            ResetAll();
            return;
        default:
            return;
    }
}
