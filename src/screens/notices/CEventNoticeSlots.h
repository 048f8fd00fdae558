#pragma once
// Four notice lines that events fill with a table-05 text and a value. So
// far it keeps the events handed to it; nothing is shown or run yet.
// joins: CEventNoticeSlots

#include <cstdint>
#include <vector>

#include "engine/objects/MonoBehaviour.h"

class TEventContent;

class CEventNoticeSlots : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CEventNoticeSlots, engine::MonoBehaviour)
public:
    void AddNotice(const TEventContent& record);
    const std::vector<std::int32_t>& GetNoticeEvents() const noexcept { return events_; }

protected:
    // Fills the hub's slot when it sits on the hub's object.
    void Awake() override;

private:
    std::vector<std::int32_t> events_;
};
