/*
 * Drives a drawer that rests at local y 0 or hangs at kDrawerPull, and runs a release step that
 * depends on the window's value and counter. No separate flag records the drawer's state: its
 * position is read afresh, so the toggle, the reset and the queries agree as long as they resolve
 * to the same object.
 */
#include "screens/status/CStatusWindow.h"

#include <string>

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "engine/math/Vector3.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "net/CRequestThrottle.h"
#include "services/CCommonUtil.h"

ENGINE_REGISTER(CStatusWindow, ENGINE_METHOD(ToggleDrawer), ENGINE_METHOD(ReportOnRelease));

// Copies the base only; the members take their initialisers, so a copy starts with counter 0 and
// no drawer set, falling back to its root.
CStatusWindow::CStatusWindow(const CStatusWindow& other) : CWindowBase(other) {}

void CStatusWindow::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub(); hub && hub->gameObject() == gameObject())
        hub->SetSlot(CManagerHub::ESlot::StatusWindow, this);
}

engine::GameObject* CStatusWindow::GetDrawer() const {
    if (engine::GameObject* drawer = drawer_.get()) return drawer;
    return GetRoot();
}

bool CStatusWindow::IsDrawerDown() const {
    const engine::GameObject* drawer = GetDrawer();
    return drawer && drawer->transform()->localPosition().y == kDrawerPull;
}

bool CStatusWindow::IsDrawerMoving() const {
    const engine::GameObject* drawer = GetDrawer();
    if (!drawer) return false;
    const float y = drawer->transform()->localPosition().y;
    // The comparison is exact: a y of -229.9 still counts as moving and makes ToggleDrawer do
    // nothing.
    return y != kDrawerPull && y != 0.0f;
}

void CStatusWindow::ResetDrawer() {
    if (engine::GameObject* drawer = GetDrawer()) drawer->transform()->set_localPosition(engine::Vector3());
}

void CStatusWindow::ToggleDrawer() {
    engine::GameObject* drawer = GetDrawer();
    if (!drawer || IsDrawerMoving()) return;
    const float y = drawer->transform()->localPosition().y;
    // The end is kDrawerPull - y: from 0 it gives -230, from -230 it gives 0.
    CCommonUtil::BeginTween(drawer, nullptr, {}, kDrawerTweenSeconds, engine::Vector3(0.0f, y, 0.0f),
                            engine::Vector3(0.0f, kDrawerPull - y, 0.0f));
}

void CStatusWindow::ReportOnRelease() {
    // A nonzero counter, such as the pin board's 1, holds the report back and leaves the throttle
    // running.
    if (value_ <= 0 || counter_ != 0) return;
    // joins: CEventManager (ReportEventToken with the value's token)
    ++reports_;
    CScreenLogger::ConsoleLog("status window reports " + std::to_string(value_));
    CManagerHub* hub = AppGlobals::GetHub();
    if (CRequestThrottle* throttle = hub ? hub->GetRequestThrottle() : nullptr; throttle && throttle->GetMode() == 1)
        throttle->StopMode();
}
