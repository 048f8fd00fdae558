#pragma once
// One number rising from a unit during battle playback: an instance of the
// number prefab with two labels, moved along a short path by its motion type
// and faded out over its lifetime, then put back by its layer for the next
// number (Release) or destroyed with it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/objects/GameObject.h"

class UIFont;
class UILabel;

class CFloatingNumber {
public:
    static constexpr std::string_view kPrefabName = "FloatingNumber";
    static constexpr std::string_view kFirstLabelName = "ValueLabel";
    static constexpr std::string_view kSecondLabelName = "AltValueLabel";
    static constexpr float kLifetime = 1.5f;
    static constexpr float kSpawnDepth = -62.0f;

    CFloatingNumber();

    void Init(std::uint16_t index, std::int32_t motionType, std::int32_t mode, float x, float y);
    void SetMode(std::int32_t mode);
    void ApplyMode();
    void Show(std::int32_t value);
    void SetAlpha(float t);
    void Tick();
    void Destroy();
    // Hides the instance and gives it back the look the prefab gave it (the
    // labels' names, shown states, colours, fonts and texts, no tween), so
    // that Init and Show make of it what they make of a new one. False when
    // the instance is gone (destroyed with its parent) and cannot be used.
    bool Release();

    float GetTimeLeft() const noexcept { return timeLeft_; }
    void SetTimeLeft(float value) noexcept { timeLeft_ = value; }
    std::int32_t GetMode() const noexcept { return mode_; }
    std::int32_t GetMotionType() const noexcept { return motionType_; }
    void SetMotionType(std::int32_t value) noexcept { motionType_ = value; }
    engine::GameObject* GetRoot() const noexcept { return root_.get(); }
    const std::string& GetObjectName() const noexcept { return objectName_; }

private:
    // A label as the prefab made it.
    struct TLabelLook {
        bool active = false;
        engine::Color color;
        std::shared_ptr<UIFont> font;
        std::string text;
    };
    static void KeepLook(const UILabel* label, TLabelLook& look);
    static void RestoreLook(UILabel* label, std::string_view name, const TLabelLook& look);

    std::string objectName_;
    std::string labelName_;
    engine::Ref<engine::GameObject> root_;
    // The points of the path of the last show, held by its tween's table while it runs.
    std::shared_ptr<std::vector<engine::Vector3>> path_;
    engine::Ref<UILabel> firstLabel_;
    engine::Ref<UILabel> secondLabel_;
    TLabelLook firstLook_;
    TLabelLook secondLook_;
    float timeLeft_ = kLifetime;
    float lifetime_ = kLifetime;
    std::int32_t mode_ = 0;
    std::int32_t motionType_ = 0;
};
