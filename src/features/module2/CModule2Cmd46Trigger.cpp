/*
 * Remembers the latest 2/46 byte and turns it into one window opening when conditions allow.
 * OnMessage marks it pending, Update paces the attempts by the game clock, and TryOpen checks the
 * interface and route and clears the mark on success. Value outlives the opening until the next
 * message or Reset.
 */
#include "features/module2/CModule2Cmd46Trigger.h"

#include <fmt/format.h>

#include "core/AppGlobals.h"
#include "core/CLoadingController.h"
#include "core/CLoadingRoute.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "core/GameClockDue.h"
#include "net/CPacketReader.h"
#include "services/CCommonUtil.h"
#include "ui/CWindowRegistry.h"

ENGINE_REGISTER(CModule2Cmd46Trigger, ENGINE_METHOD(TryOpen), ENGINE_METHOD(Reset));

void CModule2Cmd46Trigger::Awake() {
    CMainController::RegisterPart(CMainController::EPart::Module2Cmd46Trigger, this);
}

CModule2Cmd46Trigger* CModule2Cmd46Trigger::Find() {
    CMainController* mc = AppGlobals::GetMainController();
    return mc ? mc->GetModule2Cmd46Trigger() : nullptr;
}

void CModule2Cmd46Trigger::OnMessage(std::string_view message) {
    Value = CPacketReader(message).ReadByte();
    Pending = 1;
    // Update may be sleeping with no wake time, so without this call the new message would not be
    // noticed.
    WakeUpdate();
    if (AppGlobals::IsNetLogOn()) CScreenLogger::Log(fmt::format("module 2/46: value {} kept", Value));
}

void CModule2Cmd46Trigger::Reset() {
    Pending = 0;
    Value = 0;
    Enabled = 0;
    LastCheckTime = 0.0f;
}

// Wakes Update so that a message already pending is tried without waiting for another.
void CModule2Cmd46Trigger::SetEnabled(std::uint8_t value) {
    Enabled = value;
    WakeUpdate();
}

// Nothing is tried without a pending message and enabled attempts, so the
// Update sleeps until a message or SetEnabled changes one of them; between
// attempts it sleeps until the next is due.
void CModule2Cmd46Trigger::Update() {
    try {
        if (Pending == 0 || Enabled == 0) {
            SleepUpdate(engine::kWakeNone);
            return;
        }
        if (CCommonUtil::IsTimeElapsed(LastCheckTime, kRetryInterval)) {
            TryOpen();
            // Stamped after a refused attempt too. A try at clock 100 makes the next one due at
            // 110; a message arriving at 104 wakes Update but still waits for 110.
            LastCheckTime = AppGlobals::GetGameClock();
        }
        SleepUpdate(engine::kWakeNone, GameClockDue(LastCheckTime, kRetryInterval));
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Checks Pending but not Enabled or the interval, which Update applies. Each early return leaves
// Pending set, so a later attempt can still succeed.
void CModule2Cmd46Trigger::TryOpen() {
    if (Pending == 0) return;
    CManagerHub* hub = AppGlobals::GetHub();
    if (!hub || !hub->IsUIShown()) return;
    CLoadingController* loading = hub->GetLoadingController();
    CLoadingRoute* route = loading ? loading->GetRoute() : nullptr;
    if (!route || route->GetName() != kRouteName) return;
    CWindowRegistry* registry = AppGlobals::GetWindowRegistry();
    if (!registry) return;
    registry->Open(kWindowName);
    Pending = 0;
}
