#pragma once
// The hub's maker of floating numbers: spawns them where the battle asks and
// ticks them each frame, putting back at most one expired number per frame.
// A number put back is hidden and kept for the next spawn instead of being
// destroyed, so that a battle's numbers are made once, not once per hit.

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/CFloatingNumber.h"
#include "engine/objects/MonoBehaviour.h"

class CFloatingNumberLayer : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CFloatingNumberLayer, engine::MonoBehaviour)
public:
    CFloatingNumberLayer() = default;
    CFloatingNumberLayer(const CFloatingNumberLayer& other);

    void Spawn(std::int32_t value, std::int32_t motionType, std::int32_t mode, float x, float y);

    std::size_t GetCount() const noexcept { return numbers_.size(); }
    const CFloatingNumber* GetNumber(std::size_t index) const noexcept {
        return index < numbers_.size() ? numbers_[index].get() : nullptr;
    }
    std::uint16_t GetIndex() const noexcept { return index_; }
    void SetIndex(std::uint16_t value) noexcept { index_ = value; }

    // Numbers put back and waiting for the next spawn.
    std::size_t GetSpareCount() const noexcept { return spare_.size(); }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::vector<std::unique_ptr<CFloatingNumber>> numbers_;
    std::vector<std::unique_ptr<CFloatingNumber>> spare_;
    std::uint16_t index_ = 0;
};
