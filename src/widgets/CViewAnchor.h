#pragma once
// The view anchor of the main controller. Only the keyed list that module 3
// commands 63 to 66 fill so far; its entry count is the main window's count.
// joins: CViewAnchor

#include <cstdint>
#include <map>

#include "engine/objects/MonoBehaviour.h"

class CViewAnchor : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CViewAnchor, engine::MonoBehaviour)
public:
    using TKeyedList = std::map<std::int32_t, std::int32_t>;
    const TKeyedList& GetTarget() const noexcept { return target_; }
    TKeyedList& GetTarget() noexcept { return target_; }

protected:
    void Awake() override;

private:
    TKeyedList target_;
};
