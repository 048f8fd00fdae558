/*
 * Drives one prefab instance through repeated uses. The constructor spawns it hidden and records
 * the look of both labels; Init names and places it and picks the label by mode, then Show writes
 * the value and starts the motion tween from the current position. Tick counts timeLeft_ down and
 * turns it into alpha, and Release undoes all this for the next Init. Show takes timeLeft_ as the
 * full lifetime, so the time must be set before it.
 */
#include "battle/CFloatingNumber.h"

#include <charconv>
#include <vector>

#include "core/AppGlobals.h"
#include "engine/objects/Time.h"
#include "engine/objects/Transform.h"
#include "services/CCommonUtil.h"
#include "services/TSpawnOptions.h"
#include "toolkit/UILabel.h"
#include "tween/CTweenArgs.h"
#include "tween/CTweenEasing.h"
#include "tween/CTweenEngine.h"

CFloatingNumber::CFloatingNumber() {
    TSpawnOptions options;
    options.Init(true, 1, kSpawnDepth, 1, 1);
    engine::GameObject* go = AppGlobals::InstantiateUI(kPrefabName, 0, options, true);
    root_ = go;
    if (go) {
        firstLabel_ = CCommonUtil::FindChildComponent<UILabel>(go, kFirstLabelName);
        secondLabel_ = CCommonUtil::FindChildComponent<UILabel>(go, kSecondLabelName);
        KeepLook(firstLabel_.get(), firstLook_);
        KeepLook(secondLabel_.get(), secondLook_);
        go->SetActive(false);
    }
    motionType_ = 0;
    // Room for the longest names Init writes (the widest index), so that a
    // number used again never grows a name.
    std::string longest(kPrefabName);
    // The index is 16 bits wide, so at most 65535: five digits after the prefab name.
    longest.append(5, '9');
    objectName_.reserve(longest.size());
    labelName_.reserve(longest.size());
    for (engine::GameObject* named : {go, firstLabel_.get() ? firstLabel_->gameObject() : nullptr,
                                      secondLabel_.get() ? secondLabel_->gameObject() : nullptr}) {
        if (!named) continue;
        const std::string was = named->name();
        named->set_name(longest);
        named->set_name(was);
    }
}

void CFloatingNumber::KeepLook(const UILabel* label, TLabelLook& look) {
    if (!label) return;
    look.active = label->gameObject()->activeSelf();
    look.color = label->color();
    look.font = label->fontAsset();
    look.text = label->text();
}

// Undoes what Init, ApplyMode, Show and SetAlpha change on a label: name, shown state, text,
// colour and font.
void CFloatingNumber::RestoreLook(UILabel* label, std::string_view name, const TLabelLook& look) {
    if (!label) return;
    label->gameObject()->set_name(name);
    label->gameObject()->SetActive(look.active);
    label->set_color(look.color);
    label->set_font(look.font);
    if (label->text() != look.text) label->set_text(look.text);
}

void CFloatingNumber::Init(std::uint16_t index, std::int32_t motionType, std::int32_t mode, float x, float y) {
    // Written into the kept names, so that a number used again allocates nothing.
    char digits[8];
    const auto written = std::to_chars(digits, digits + sizeof digits, index);
    objectName_.assign(kPrefabName).append(digits, written.ptr);
    labelName_.assign(objectName_);
    engine::GameObject* root = root_.get();
    if (root) {
        root->set_name(objectName_);
        // Only x and y come from the caller; z is kept, so the depth survives reuse.
        engine::Vector3 p = root->transform()->localPosition();
        root->transform()->set_localPosition(engine::Vector3(x, y, p.z));
    }
    mode_ = mode;
    motionType_ = motionType;
    ApplyMode();
    UILabel* named = (mode == 1 || mode == 3) ? firstLabel_.get() : mode == 2 ? secondLabel_.get() : nullptr;
    if (named) named->gameObject()->set_name(labelName_);
}

void CFloatingNumber::SetMode(std::int32_t mode) {
    mode_ = mode;
    ApplyMode();
}

// In a mode outside 1 to 3 the first label keeps its present state and the second is hidden.
void CFloatingNumber::ApplyMode() {
    if (UILabel* first = firstLabel_.get()) {
        if (mode_ == 1 || mode_ == 3) first->gameObject()->SetActive(true);
        else if (mode_ == 2) first->gameObject()->SetActive(false);
    }
    if (UILabel* second = secondLabel_.get()) second->gameObject()->SetActive(mode_ == 2);
}

void CFloatingNumber::Show(std::int32_t value) {
    engine::GameObject* root = root_.get();
    if (!root) return;
    root->SetActive(true);
    // The time left now counts as the whole life: Tick divides by it, so the fade starts near 1
    // for whatever time was set before Show.
    lifetime_ = timeLeft_;
    UILabel* label = (mode_ == 1 || mode_ == 3) ? firstLabel_.get() : mode_ == 2 ? secondLabel_.get() : nullptr;
    if (label) label->set_text(std::to_string(value));

    const engine::Vector3 p = root->transform()->localPosition();
    // The path's points are kept between shows: once the last tween's table
    // let them go, they are written again in place.
    if (!path_ || path_.use_count() != 1) {
        // A count above 1 means a tween still holds the vector; a new one is made so that its
        // points do not change under it.
        path_ = std::make_shared<std::vector<engine::Vector3>>();
        path_->reserve(3);  // the longest motion's points
    }
    std::vector<engine::Vector3>& points = *path_;
    points.assign(1, p);
    // Offsets are from where the root stands now. Motion 3 from (100, 40) gets the points (117.5,
    // 90) and (130, 60): up to the right, then partly down again.
    switch (motionType_) {
    case 1: points.push_back(p + engine::Vector3(0.0f, 25.0f, 0.0f)); break;
    case 2: points.push_back(p + engine::Vector3(0.0f, -50.0f, 0.0f)); break;
    case 3:
        points.push_back(p + engine::Vector3(17.5f, 50.0f, 0.0f));
        points.push_back(p + engine::Vector3(30.0f, 20.0f, 0.0f));
        break;
    case 4:
        points.push_back(p + engine::Vector3(-35.0f, 50.0f, 0.0f));
        points.push_back(p + engine::Vector3(-60.0f, 30.0f, 0.0f));
        break;
    default: break;
    }
    // A single point is no path: the number then fades where it stands.
    if (points.size() < 2) return;
    using K = CTweenArgs;
    // The points are local positions, as p is, hence kIsLocal; the duration is the time left, so
    // motion and fade run equally long.
    TweenArgsRef args = CTweenEngine::MakeArgs(K::kPath, TweenVector3Array(path_), K::kEase, CTweenEasing::EaseKind::CubicOut,
                                               K::kDuration, timeLeft_, K::kFaceAlongPath, false, K::kIsLocal, true);
    CTweenEngine::TweenPositionTo(root, std::move(args));
}

void CFloatingNumber::SetAlpha(float t) {
    UILabel* first = firstLabel_.get();
    UILabel* second = secondLabel_.get();
    switch (mode_) {
    case 3:
        if (first) {
            // This mode shows the first label in the second's font with a fixed tint, and only
            // alpha varies; Release takes both back.
            if (second) first->set_font(second->fontAsset());
            first->set_color(engine::Color(1.0f, 0.8f, 1.0f, t));
        }
        break;
    case 1:
        if (first) first->set_alpha(t);
        break;
    case 2:
        if (second) second->set_alpha(t);
        break;
    default: break;
    }
}

void CFloatingNumber::Tick() {
    timeLeft_ -= engine::Time::deltaTime();
    // With a lifetime of 1.5 and 0.75 left, alpha is 0.5. Below zero nothing is set any more, and
    // the layer releases the number.
    if (root_.get() && timeLeft_ >= 0.0f && timeLeft_ <= lifetime_) SetAlpha(timeLeft_ / lifetime_);
}

bool CFloatingNumber::Release() {
    engine::GameObject* root = root_.get();
    if (!root) return false;
    // Stopped first, so that no tween of the last show goes on moving the root after the next Init
    // has placed it.
    CTweenEngine::StopTweens(root);
    root->SetActive(false);
    RestoreLook(firstLabel_.get(), kFirstLabelName, firstLook_);
    RestoreLook(secondLabel_.get(), kSecondLabelName, secondLook_);
    timeLeft_ = kLifetime;
    lifetime_ = kLifetime;
    mode_ = 0;
    motionType_ = 0;
    return true;
}

void CFloatingNumber::Destroy() {
    if (engine::GameObject* root = root_.get()) AppGlobals::DestroyUIObject(root, true);
    root_ = nullptr;
}
