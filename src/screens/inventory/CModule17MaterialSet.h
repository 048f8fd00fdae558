#pragma once
// The five material slots of the module 17 item window (index 1 to 5;
// element 0 stays empty): binds them to the prefab's material children,
// empties them, re-applies their states when the main item changes, and
// writes their positions into the window's requests.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/objects/Object.h"
#include "screens/inventory/CModule17MaterialSlot.h"

class CModule17ItemWindow;

class CModule17MaterialSet {
public:
    static constexpr std::size_t kSlots = 6;
    static constexpr std::string_view kChildPattern = "Material{}";
    using TSlots = std::array<std::unique_ptr<CModule17MaterialSlot>, kSlots>;

    void Init(CModule17ItemWindow* window);
    void BindObjects(engine::GameObject* root);
    void ShowPlaceholders();
    void RefreshAll();
    void OnMainSlotChanged(CModule17ItemWindow* window, std::int32_t flag);
    // 17/4 for every filled slot, in index order.
    void SendAdds() const;
    // byte n, then n positions (0 for an empty slot); empty without slots.
    std::string EncodePositions() const;
    const TSlots* GetSlots() const { return created_ ? &slots_ : nullptr; }
    CModule17MaterialSlot* GetSlot(std::int32_t index) const;
    bool IsValidIndex(std::int32_t index) const noexcept {
        return created_ && index >= 0 && index < static_cast<std::int32_t>(kSlots);
    }
    void Release();

private:
    TSlots slots_{};
    bool created_ = false;
    engine::Ref<CModule17ItemWindow> window_;
    engine::Ref<engine::GameObject> root_;
};
