/*
 * Ties one marker object to a list of wait keys. AddKey and RemoveKey change the list and pass on
 * to UpdateObject, which fetches the marker through GetObject and shows it, or hides and destroys
 * it once the list is empty. GetObject stores what it finds or makes, and UpdateObject clears that
 * reference with the last key, so a later wait looks the marker up anew.
 */
#include "feedback/CKeyedIndicator.h"

#include <algorithm>

#include "core/AppGlobals.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "services/CCommonUtil.h"
#include "services/TSpawnOptions.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISlider.h"
#include "ui/CWindowHost.h"

// The instance id is stored beside the reference, so the key still compares equal after the object
// is destroyed; null objects share the id 0.
TWaitKey::TWaitKey(const engine::Object* object)
    : object_(const_cast<engine::Object*>(object)), objectId_(object ? object->GetInstanceID() : 0),
      isObject_(true) {}

TWaitKey::TWaitKey(std::string_view text) : text_(text) {}

bool TWaitKey::operator==(const TWaitKey& other) const noexcept {
    // A text key never equals an object key, even when the text is the object's name.
    if (isObject_ != other.isObject_) return false;
    return isObject_ ? objectId_ == other.objectId_ : text_ == other.text_;
}

std::string TWaitKey::Describe() const {
    if (!isObject_) return text_;
    if (const engine::Object* object = object_.get()) return object->name();
    return "null";
}

engine::GameObject* CKeyedIndicator::GetObject() {
    if (engine::GameObject* stored = markerObject_.get()) return stored;
    engine::GameObject* found = nullptr;
    if (CWindowHost* host = AppGlobals::GetWindowHost()) found = host->FindChildObject(objectName_);
    if (!found) found = engine::GameObject::Find(objectName_);
    if (!found) {
        TSpawnOptions options;
        options.Init(false, 1, kMarkerDepth, 1, 1);
        found = AppGlobals::InstantiateUI(objectName_, 0, options, false);
        if (!found) return nullptr;
        found->set_name(objectName_);
        const engine::Vector3 p = found->transform()->localPosition();
        // An x of 0 is taken as no position stored yet. A prefab at (12, 30, 0) gives (12, 30,
        // -70), which later creations reuse.
        if (position_.x == 0.0f) position_ = engine::Vector3(p.x, p.y, kMarkerDepth);
        found->transform()->set_localPosition(position_);
        progressSlider_ = CCommonUtil::FindChildComponent<UISlider>(found, kProgressSliderPath);
        progressLabel_ = CCommonUtil::FindChildComponent<UILabel>(found, kProgressLabelPath);
        if (UISlider* slider = progressSlider_.get()) slider->gameObject()->SetActive(false);
        if (UILabel* label = progressLabel_.get()) label->gameObject()->SetActive(false);
    }
    markerObject_ = found;
    return found;
}

void CKeyedIndicator::SetObject(engine::GameObject* object) { markerObject_ = object; }

bool CKeyedIndicator::IsActive() const {
    const engine::GameObject* go = markerObject_.get();
    return go && go->activeSelf();
}

void CKeyedIndicator::SetActive(bool active) {
    if (engine::GameObject* go = markerObject_.get()) go->SetActive(active);
}

void CKeyedIndicator::UpdateObject() {
    engine::GameObject* go = GetObject();
    if (!go) return;
    const bool shown = !keys_.empty();
    if (go->activeSelf() != shown) go->SetActive(shown);
    if (!shown) {
        CCommonUtil::DestroyObject(go, false);
        markerObject_ = nullptr;
    }
}

void CKeyedIndicator::AddKey(const TWaitKey& key) {
    // Keys are not counted: adding the same key twice stores it once, and a single RemoveKey ends
    // that wait.
    if (!HasKey(key)) keys_.push_back(key);
    UpdateObject();
}

void CKeyedIndicator::RemoveKey(const TWaitKey& key) {
    auto it = std::find(keys_.begin(), keys_.end(), key);
    if (it == keys_.end()) return;
    keys_.erase(it);
    UpdateObject();
}

bool CKeyedIndicator::HasKey(const TWaitKey& key) const {
    return std::find(keys_.begin(), keys_.end(), key) != keys_.end();
}

std::string CKeyedIndicator::DescribeKeys() const {
    std::string out;
    // The separator follows each key, the last included: the keys a and b give "a; b; ".
    for (const TWaitKey& key : keys_) {
        out += key.Describe();
        out += kKeySeparator;
    }
    return out;
}
