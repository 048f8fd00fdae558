#pragma once
// The module 40 controller. Only its unread count so far.
// joins: CModule40Controller

#include "engine/objects/MonoBehaviour.h"

class CModule40Controller : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CModule40Controller, engine::MonoBehaviour)
public:
    bool HasUnread() const noexcept { return unread_ > 0; }
    void SetUnreadCount(int count) noexcept { unread_ = count; }

protected:
    void Awake() override;

private:
    int unread_ = 0;
};
