#pragma once
// The four module 35 options as flags: the low four bits of the local
// player's module 35 value, with the first forced on once the player's grade
// is high enough. The module 27 windows read them; module 35 command 2
// refreshes them.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/objects/MonoBehaviour.h"

class CModule35View : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CModule35View, engine::MonoBehaviour)
public:
    static constexpr std::int32_t kSlotCount = 4;

    // Element 0 unused; 1 to 4 are the option slots.
    std::array<bool, 5>& GetFlags() noexcept { return flags_; }
    void ClearFlags() noexcept { flags_.fill(false); }
    // Options 1, 2, 3 and 10 (slots 1 to 4); false for any other number.
    bool IsFlagSet(std::int32_t option) const noexcept;
    void Refresh() { RefreshFrom(false); }
    // The message carries no field the view reads.
    void OnModule35Cmd2(std::string_view message);
    bool GetRefreshDetailWindow() const noexcept { return refreshDetailWindow_; }
    void SetRefreshDetailWindow(bool on) noexcept { refreshDetailWindow_ = on; }

    static bool IsValidSlot(std::int32_t slot) noexcept { return slot >= 1 && slot <= kSlotCount; }
    static std::int32_t SlotNumber(std::int32_t slot) noexcept { return IsValidSlot(slot) ? slot : 0; }
    static std::int32_t SlotToOption(std::int32_t slot) noexcept;
    static std::int32_t OptionToSlot(std::int32_t option) noexcept;
    static std::int32_t IndexToOption(std::int32_t index) noexcept;
    // The grade plus, for each set option bit, that option's number minus 1.
    // Throws NullReferenceError without a local player record.
    static std::int32_t GetEffectiveGrade();

protected:
    void OnEnable() override { ClearFlags(); }
    void OnDisable() override { ClearFlags(); }

private:
    void RefreshFrom(bool fromMessage);

    bool refreshDetailWindow_ = true;
    std::array<bool, 5> flags_{};
};
