#pragma once
// The module 27 window. So far the value an event gives it and the
// refreshes the module 27 controller asks of it.
// joins: CModule27Window

#include <cstdint>

#include "player/TModule27Entry.h"

#include "ui/CWindowBase.h"

class CModule27Window : public CWindowBase {
    ENGINE_COMPONENT(CModule27Window, CWindowBase)
public:
    void SetValue(std::int32_t value) noexcept { value_ = value; }
    std::int32_t GetValue() const noexcept { return value_; }
    // joins: CModule27Window (rebuilds its rows from the controller's entries)
    void RefreshRows() noexcept { ++rowRefreshes_; }
    // joins: CModule27Window (rebuilds its whole list)
    void Rebuild() noexcept { ++rebuilds_; }
    // joins: CModule27Window (shows the entry on its row)
    void ShowRowEntry(const TModule27Entry& entry) { lastRowEntry_ = entry; }
    std::int32_t GetRowRefreshes() const noexcept { return rowRefreshes_; }
    std::int32_t GetRebuilds() const noexcept { return rebuilds_; }
    const TModule27Entry& GetLastRowEntry() const noexcept { return lastRowEntry_; }

protected:
    // Fills the hub's slot when it sits on the hub's object.
    void Awake() override;

private:
    std::int32_t value_ = 0;
    std::int32_t rowRefreshes_ = 0;
    std::int32_t rebuilds_ = 0;
    TModule27Entry lastRowEntry_;
};
