#pragma once
// The module 19 window's row of pips: the first ones full, the rest spent,
// laid out 30 units apart from a template pip of the window's layout, and
// the sprite animation with which one full pip turns into a spent one.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/objects/Object.h"

namespace engine {
class GameObject;
}

class CPipRow {
public:
    using Callback = std::function<void()>;

    static constexpr std::string_view kFullSprite = "pip_full";
    static constexpr std::string_view kSpentSprite = "pip_spent";
    static constexpr std::string_view kSpendFramePrefix = "pip_spend_";
    static constexpr int kSpendFramesPerSecond = 5;
    static constexpr float kSpacing = 30.0f;

    // Enables the row when both objects exist; both are kept hidden.
    void Init(engine::GameObject* templatePip, engine::GameObject* marker);
    // `count` pips, the first `full` of them full; surplus pips are hidden and kept.
    void Show(std::int32_t count, std::int32_t full);
    // Every pip's image button gets the handler.
    void SetClickHandler(const Callback& handler);
    // Lowers the full count (not below 0) and gives that pip's world
    // position (its local one when the pip is not made yet).
    engine::Vector3 TakePip();
    // Spends pip fullCount with the marker's animation, then the callback.
    void PlaySpend(Callback callback);
    void Clear() { pips_.clear(); }

    bool IsEnabled() const noexcept { return enabled_; }
    std::int32_t GetFullCount() const noexcept { return fullCount_; }
    const std::vector<engine::Ref<engine::GameObject>>& GetPips() const noexcept { return pips_; }
    engine::Vector3 PipPosition(std::int32_t i) const { return origin_ + engine::Vector3(kSpacing * i, 0, 0); }

private:
    void OnSpendDone();

    bool enabled_ = false;
    engine::Ref<engine::GameObject> template_;
    engine::Ref<engine::GameObject> marker_;
    engine::Vector3 origin_{-303.0f, -200.0f, 0.0f};
    std::int32_t fullCount_ = 0;
    std::vector<engine::Ref<engine::GameObject>> pips_;
    Callback spendCallback_;
    // The animation's end reaches the row only while the row lives.
    std::shared_ptr<char> life_ = std::make_shared<char>();
};
