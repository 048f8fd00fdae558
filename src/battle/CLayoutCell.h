#pragma once
// One cell of a layout of the layout grid panel: the icon it shows, the
// unlock entry and stages that make it visible, and where it sits.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Vector2.h"

class CLayoutCell {
public:
    void Init(std::int32_t iconNumber, std::int32_t unlockId, std::span<const std::uint8_t> stages,
              std::int32_t rotationY, std::int32_t rotationZ, std::int32_t x, std::int32_t y);
    // Dropping a cell clears its stages.
    void Drop() { stages_.clear(); }

    std::int32_t GetIconNumber() const noexcept { return iconNumber_; }
    void SetIconNumber(std::int32_t value) noexcept { iconNumber_ = value; }
    // Below 1: never shown.
    std::int32_t GetUnlockId() const noexcept { return unlockId_; }
    void SetUnlockId(std::int32_t value) noexcept { unlockId_ = value; }
    const std::vector<std::uint8_t>& GetStages() const noexcept { return stages_; }
    void SetStages(std::vector<std::uint8_t> stages) { stages_ = std::move(stages); }
    // The local position; each coordinate truncated when set.
    engine::Vector2 GetPosition() const noexcept {
        return engine::Vector2(static_cast<float>(x_), static_cast<float>(y_));
    }
    void SetPosition(const engine::Vector2& position) noexcept {
        x_ = static_cast<std::int32_t>(position.x);
        y_ = static_cast<std::int32_t>(position.y);
    }
    std::int32_t GetRotationY() const noexcept { return rotationY_; }
    void SetRotationY(std::int32_t value) noexcept { rotationY_ = value; }
    std::int32_t GetRotationZ() const noexcept { return rotationZ_; }
    void SetRotationZ(std::int32_t value) noexcept { rotationZ_ = value; }

private:
    std::int32_t iconNumber_ = 0;
    std::int32_t unlockId_ = 0;
    std::vector<std::uint8_t> stages_;
    std::int32_t x_ = 0;
    std::int32_t y_ = 0;
    std::int32_t rotationY_ = 0;
    std::int32_t rotationZ_ = 0;
};
