#pragma once
// The module 3 command 91 window. So far only the event it reports after it
// closes.
// joins: CModule3Sub91Window

#include <cstdint>

#include "ui/CWindowBase.h"

class CModule3Sub91Window : public CWindowBase {
    ENGINE_COMPONENT(CModule3Sub91Window, CWindowBase)
public:
    void SetFollowUpEvent(std::int32_t eventId) noexcept { followUpEvent_ = eventId; }
    std::int32_t GetFollowUpEvent() const noexcept { return followUpEvent_; }

protected:
    // Fills the hub's slot when it sits on the hub's object.
    void Awake() override;

private:
    std::int32_t followUpEvent_ = 0;
};
