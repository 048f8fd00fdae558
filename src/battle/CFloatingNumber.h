#pragma once
// One number rising from a unit during battle playback: an instance of the
// number prefab with two labels, moved along a short path by its motion type
// and faded out over its lifetime, then destroyed by its layer.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/objects/GameObject.h"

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

    float GetTimeLeft() const noexcept { return timeLeft_; }
    void SetTimeLeft(float value) noexcept { timeLeft_ = value; }
    std::int32_t GetMode() const noexcept { return mode_; }
    std::int32_t GetMotionType() const noexcept { return motionType_; }
    void SetMotionType(std::int32_t value) noexcept { motionType_ = value; }
    engine::GameObject* GetRoot() const noexcept { return root_.get(); }
    const std::string& GetObjectName() const noexcept { return objectName_; }

private:
    std::string objectName_;
    std::string labelName_;
    engine::Ref<engine::GameObject> root_;
    engine::Ref<UILabel> firstLabel_;
    engine::Ref<UILabel> secondLabel_;
    float timeLeft_ = kLifetime;
    float lifetime_ = kLifetime;
    std::int32_t mode_ = 0;
    std::int32_t motionType_ = 0;
};
