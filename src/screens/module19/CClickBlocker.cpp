/*
 * Switches a large collider on and off, with a delay on the way off. Start builds the inactive
 * object, Show activates it at once, and ScheduleHide only notes a time that Update later compares
 * with the clock. Update sleeps whenever no hide is pending.
 */
#include "screens/module19/CClickBlocker.h"

#include <string>

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "engine/math/Vector3.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "engine/objects/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "toolkit/UITools.h"

ENGINE_REGISTER(CClickBlocker, ENGINE_METHOD(Show), ENGINE_METHOD(ScheduleHide), ENGINE_METHOD(Hide));

namespace {

constexpr int kClickBlockerRow = 76;

// Reuses a blocker already on the hub's object, so the hub does not get a second one.
void AddClickBlocker(CManagerHub& hub) {
    CClickBlocker* blocker = hub.GetComponent<CClickBlocker>();
    if (!blocker) blocker = hub.gameObject()->AddComponent<CClickBlocker>();
    hub.SetSlot(CManagerHub::ESlot::ClickBlocker, blocker);
}

[[maybe_unused]] const bool kClickBlockerRows[] = {
    CManagerHub::AddCreationRow({kClickBlockerRow, "click blocker", &AddClickBlocker}),
};

}  // namespace

// Copies only the base: the new component starts without a blocker object and without a pending
// hide.
CClickBlocker::CClickBlocker(const CClickBlocker& other) : MonoBehaviour(other) {}

void CClickBlocker::Start() {
    engine::Transform* anchor = AppGlobals::GetUIAnchorTransform();
    // Without the anchor no object is made, and Show, Hide and ScheduleHide then have no effect on
    // screen.
    if (!anchor) return;
    engine::GameObject* go = UITools::AddChild(anchor->gameObject());
    go->set_name(std::string(kBlockerName));
    go->AddComponent<engine::BoxCollider>()->set_size(engine::Vector3(1000.0f, 1000.0f, 200.0f));
    go->SetActive(false);
    blocker_ = go;
}

bool CClickBlocker::IsShown() const {
    const engine::GameObject* go = blocker_.get();
    return go && go->activeSelf();
}

void CClickBlocker::Show() {
    if (engine::GameObject* go = blocker_.get()) go->SetActive(true);
    hidePending_ = false;
}

void CClickBlocker::ScheduleHide() {
    if (!IsShown()) return;
    hidePending_ = true;
    // A request at 10.0 hides after 10.3; a repeated one moves the time back.
    hideAt_ = engine::Time::realtimeSinceStartup() + kHideDelay;
    WakeUpdate();
}

void CClickBlocker::Hide() {
    if (engine::GameObject* go = blocker_.get()) go->SetActive(false);
    hidePending_ = false;
}

void CClickBlocker::Update() {
    if (hidePending_ && engine::Time::realtimeSinceStartup() > hideAt_) Hide();
    // Only a pending hide has anything to do, and not before its time; a new
    // request wakes the Update.
    if (hidePending_) SleepUpdate(engine::kWakeNone, hideAt_);
    else SleepUpdate(engine::kWakeNone);
}
