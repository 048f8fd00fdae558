#pragma once
// The panel that owns pixel-accurate press targets (they find it on their
// grandparent). In mode 1 each taken press puts a walking figure under the
// pointer; in mode 2 it only keeps the pressed target's name, as nothing is
// known to open from it.

#include <cstdint>
#include <string>

#include "engine/objects/MonoBehaviour.h"

class CPixelPressTarget;

class CPressPanel : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CPressPanel, engine::MonoBehaviour)
public:
    static constexpr std::int32_t kModeFigures = 1;
    static constexpr std::int32_t kModeNames = 2;
    static constexpr std::int32_t kKinds = 5;
    static constexpr float kFigureScale = 0.5f;

    CPressPanel() = default;
    CPressPanel(const CPressPanel& other) = default;

    void OnTargetPressed(CPixelPressTarget* target);

    std::int32_t mode = kModeFigures;
    // Copied under the pointer for each figure; set on the scene object.
    engine::Ref<engine::GameObject> figurePrefab;

    std::int32_t GetFigureCount() const noexcept { return figures_; }
    const std::string& GetPressedName() const noexcept { return pressedName_; }

private:
    std::int32_t figures_ = 0;
    std::string pressedName_;
};
