#pragma once
// Shows named animations over the scene and reports a follow-up event when
// one ends. So far it only keeps what it was asked; nothing is shown yet.
// joins: CAnimationHost

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/MonoBehaviour.h"

class CAnimationHost : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CAnimationHost, engine::MonoBehaviour)
public:
    void Show(std::string_view name, std::int32_t mode);
    void SetFollowUpEvent(std::int32_t eventId) noexcept { followUpEvent_ = eventId; }
    std::int32_t GetFollowUpEvent() const noexcept { return followUpEvent_; }
    void ClearCounter() noexcept { counter_ = 0; }
    std::int32_t GetCounter() const noexcept { return counter_; }
    const std::vector<std::string>& GetRequestedNames() const noexcept { return shown_; }

protected:
    // Fills the hub's slot when it sits on the hub's object.
    void Awake() override;

private:
    std::vector<std::string> shown_;
    std::int32_t followUpEvent_ = 0;
    std::int32_t counter_ = 0;
};
