#pragma once
// One on-screen wait marker: the open waits registered under their keys and
// the marker object shown while any remain, found or made on demand and
// destroyed with the last key.

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/objects/Object.h"

class UILabel;
class UISlider;
namespace engine {
class GameObject;
}

// A wait's key: an engine object (by identity; described by its current
// name) or a text (by value).
class TWaitKey {
public:
    TWaitKey(const engine::Object* object);  // NOLINT: keys are passed as their objects
    TWaitKey(std::string_view text);         // NOLINT
    TWaitKey(const char* text) : TWaitKey(std::string_view(text)) {}  // NOLINT
    TWaitKey(const std::string& text) : TWaitKey(std::string_view(text)) {}  // NOLINT
    bool operator==(const TWaitKey& other) const noexcept;
    std::string Describe() const;

private:
    engine::Ref<engine::Object> object_;
    int objectId_ = 0;
    bool isObject_ = false;
    std::string text_;
};

class CKeyedIndicator {
public:
    // The local marker's children made visible by no one yet; hidden on creation.
    static constexpr std::string_view kProgressSliderPath = "Progress/Slider";
    static constexpr std::string_view kProgressLabelPath = "Progress/Label";
    static constexpr std::string_view kKeySeparator = "; ";
    static constexpr float kMarkerDepth = -70.0f;

    explicit CKeyedIndicator(std::string objectName) : objectName_(std::move(objectName)) {}

    const std::vector<TWaitKey>& GetKeys() const noexcept { return keys_; }
    int GetKeyCount() const noexcept { return static_cast<int>(keys_.size()); }
    const std::string& GetObjectName() const noexcept { return objectName_; }

    // The marker object: the stored one while it lives, else the window
    // host's child or the scene's active object of the marker's name, else a
    // new one from the prefab of that name; none without a prefab.
    engine::GameObject* GetObject();
    void SetObject(engine::GameObject* object);
    // The stored object exists and its own active flag is set.
    bool IsActive() const;
    void SetActive(bool active);
    // Shows the object while keys remain; destroys it with the last.
    void UpdateObject();
    void AddKey(const TWaitKey& key);
    void RemoveKey(const TWaitKey& key);
    bool HasKey(const TWaitKey& key) const;
    std::string DescribeKeys() const;

    UISlider* GetProgressSlider() const { return progressSlider_.get(); }
    UILabel* GetProgressLabel() const { return progressLabel_.get(); }

private:
    std::string objectName_;
    engine::Ref<engine::GameObject> markerObject_;
    engine::Ref<UISlider> progressSlider_;
    engine::Ref<UILabel> progressLabel_;
    std::vector<TWaitKey> keys_;
    engine::Vector3 position_{0, 0, 0};
};
