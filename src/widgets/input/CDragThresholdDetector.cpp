/*
 * Watches one press at a time and runs the owner's callback when the pointer strays too far from
 * the press point. The owner calls Reset, sets threshold and callback, then enables reading;
 * Update does nothing until then. CheckPointer notes the press, measures while the button is held
 * and rearms on release.
 */
#include "widgets/input/CDragThresholdDetector.h"

#include <exception>

#include "core/CScreenLogger.h"
#include "engine/platform/Input.h"
#include "engine/platform/KeyCode.h"
#include "services/CCommonUtil.h"

ENGINE_REGISTER(CDragThresholdDetector, ENGINE_METHOD(Reset), ENGINE_METHOD(Fire));

// A copy starts reset: a callback belongs to the owner that set it.
CDragThresholdDetector::CDragThresholdDetector(const CDragThresholdDetector& other) : MonoBehaviour(other) {}

void CDragThresholdDetector::Reset() {
    pressPoint_ = engine::Vector3();
    pressed_ = fired_ = enabled_ = false;
    callback = nullptr;
    threshold = 0.0f;
}

void CDragThresholdDetector::Fire() {
    if (!callback) return;
    // Dropped first: a callback that sets a new one keeps it.
    std::function<void()> run = std::move(callback);
    // A moved-from std::function has no specified content, so it is emptied explicitly.
    callback = nullptr;
    run();
}

void CDragThresholdDetector::Update() {
    try {
        CheckPointer();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CDragThresholdDetector::CheckPointer() {
    if (!enabled_) return;
    using engine::Input;
    using engine::KeyCode;
    const engine::Vector3 p = CCommonUtil::GetMouseLocalPoint();
    if (Input::GetKeyDown(KeyCode::Mouse0) && !pressed_) {
        pressPoint_ = p;
        pressed_ = true;
    }
    if (Input::GetKey(KeyCode::Mouse0) && pressed_) {
        // This is the straight distance from the press point, not the path length. With a
        // threshold of 20, an offset of (12, 16, 0) measures exactly 20 and does not fire yet.
        const float d = (p - pressPoint_).magnitude();
        if (threshold > 0.0f && d > threshold && !fired_) {
            Fire();
            fired_ = true;
        }
    }
    if (Input::GetKeyUp(KeyCode::Mouse0) && pressed_) {
        // Ready for the next press, but Fire has dropped the callback, so the owner sets a new one
        // to be told again.
        pressed_ = false;
        fired_ = false;
    }
}
