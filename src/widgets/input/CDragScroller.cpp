/*
 * Scrolls its object vertically by pointer drag or wheel, both of which go through MoveBy. Start
 * routes presses on the content to BeginDrag and sets the limit from the content's height.
 * BeginDrag fixes the starting height and pointer, Update feeds in the steps, and MoveBy clamps
 * the new height and tweens to it. The distance travelled since the press decides whether the
 * click blocker is raised.
 */
#include "widgets/input/CDragScroller.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "engine/objects/Fields.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Input.h"
#include "engine/platform/KeyCode.h"
#include "screens/module19/CClickBlocker.h"
#include "services/CCommonUtil.h"

ENGINE_REGISTER(CDragScroller, ENGINE_METHOD(BeginDrag), ENGINE_METHOD(RefreshLimit));
ENGINE_FIELDS(CDragScroller, ENGINE_FIELD(target));

namespace {

constexpr int kTriggerOnPress = 3;

// Null when there is no hub, so callers test the result each time.
CClickBlocker* Blocker() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetClickBlocker() : nullptr;
}

}  // namespace

CDragScroller::CDragScroller(const CDragScroller& other) : MonoBehaviour(other), target(other.target) {}

void CDragScroller::Start() {
    try {
        engine::GameObject* content = target.get();
        if (!content) return;
        CCommonUtil::SetButtonMessage(content, 0, gameObject(), kBeginDragMethod, kTriggerOnPress);
        // Content with a collider can receive the press message, so a drag then has to begin on
        // it; otherwise a press anywhere starts one.
        if (content->GetComponent<engine::BoxCollider>()) needsPressOnTarget_ = true;
        RefreshLimit();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CDragScroller::BeginDrag() {
    pressed_ = true;
    // Read from the object itself, since an unfinished tween may have left it short of the last
    // currentY_.
    currentY_ = transform()->localPosition().y;
    lastPoint_ = CCommonUtil::GetMouseLocalPoint();
}

// A content scale of 1000 gives a limit of 1000 - 384 = 616. A later change of scale counts only
// after another call.
void CDragScroller::RefreshLimit() {
    if (engine::GameObject* content = target.get()) limit_ = content->transform()->localScale().y - kViewHeight;
}

void CDragScroller::MoveBy(float dy) {
    // Counts both directions and ignores clamping: 20 up and 20 down make 40, which is past
    // kBlockTravel although the pointer is back where it began.
    travel_ += std::fabs(dy);
    // Clamped to 0 at the bottom first, then to the limit at the top.
    currentY_ = std::min(std::max(currentY_ + dy, 0.0f), limit_);
    const engine::Vector3 here = transform()->localPosition();
    if (here.y == currentY_) return;
    if (travel_ > kBlockTravel)
        if (CClickBlocker* blocker = Blocker()) blocker->Show();
    CCommonUtil::BeginTween(gameObject(), nullptr, {}, kTweenSeconds, here, engine::Vector3(here.x, currentY_, here.z));
}

void CDragScroller::Update() {
    try {
        using engine::Input;
        using engine::KeyCode;
        if (!target || (needsPressOnTarget_ && !pressed_)) return;
        if (Input::GetKeyDown(KeyCode::Mouse0)) {
            if (!needsPressOnTarget_) BeginDrag();
            travel_ = 0.0f;
        }
        if (Input::GetKey(KeyCode::Mouse0)) {
            const engine::Vector3 p = CCommonUtil::GetMouseLocalPoint();
            MoveBy(p.y - lastPoint_.y);
            // Each step is measured from the previous frame, so the same movement is not added
            // twice.
            lastPoint_ = p;
        }
        if (Input::GetKeyUp(KeyCode::Mouse0)) {
            pressed_ = false;
            // Hiding is scheduled and not done here, so the blocker is not taken down within the
            // release handling itself.
            if (CClickBlocker* blocker = Blocker()) blocker->ScheduleHide();
        }
        const float a = Input::GetAxis(Input::kAxisScrollWheel);
        if (a == 0.0f) return;
        // An axis value of 0.1 moves 100 units.
        MoveBy(a * kWheelUnits);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}
